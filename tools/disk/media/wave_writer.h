// Sounds of the demo disk: mono 16-bit PCM samples made by code, written as RIFF WAVE files.
#pragma once

#include <cstdint>
#include <vector>

namespace lexo::disk::media {

inline constexpr int kSampleRate = 22050;

struct Pcm {
  int rate = kSampleRate;
  std::vector<std::int16_t> samples;  // mono

  double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// A canonical 44-byte-header PCM WAVE file.
std::vector<std::uint8_t> EncodeWave(const Pcm& pcm);

}  // namespace lexo::disk::media
