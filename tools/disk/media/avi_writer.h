// Video clips of the demo disk: Motion-JPEG AVI files (every frame a JPEG made by code) with
// an optional PCM sound track, the form the viewer's media window plays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "wave_writer.h"

namespace lexo::disk::media {

struct AviClip {
  std::int32_t width = 320;
  std::int32_t height = 240;
  int framesPerSecond = 12;
  std::vector<std::vector<std::uint8_t>> frames;  // JPEG files of width x height
  std::optional<Pcm> sound;
};

// RIFF "AVI " with the header list, one "MJPG" video stream (and one PCM audio stream), the
// frames (each followed by its share of the sound) and an "idx1" index.
std::vector<std::uint8_t> EncodeAvi(const AviClip& clip);

}  // namespace lexo::disk::media
