// Clips and animation strips drawn frame by frame: a relay baton exchange, 400 m runners in
// their lanes, the finish of a 100 m race, a ski jump; a running figure for the animation.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "avi_writer.h"
#include "plat/device_bitmap.h"

namespace lexo::disk::media {

inline constexpr plat::Size kClipSize{320, 240};
inline constexpr int kClipFramesPerSecond = 12;

struct Clip {
  AviClip avi;
  plat::DeviceBitmap poster;  // a frame that shows what the clip is about
};

std::span<const std::string_view> ClipNames();
// By stem (vid_relay, flash_400m, vid_sprint, vid_skijump); nothing for an unknown one.
std::optional<Clip> MakeClip(std::string_view stem);

// The frames of an animation strip by stem (anim_runner); empty for an unknown one.
std::vector<plat::DeviceBitmap> MakeAnimation(std::string_view stem);

// Frames of `count` cells of `size` with a motion of the pictograms on the look's pale ground.
std::vector<plat::DeviceBitmap> MotionFrames(std::string_view motion, plat::Size size, int count);

// The same frames for showing over another picture, which takes the place of the ground's
// colour: every pixel is exactly the figure's colour or the ground's, never a blend of the two,
// so no pale fringe shows round the figure.
std::vector<plat::DeviceBitmap> KeyedMotionFrames(std::string_view motion, plat::Size size,
                                                  int count);

}  // namespace lexo::disk::media
