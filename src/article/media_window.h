// The media window (embedded class QRSTMCI): plays a clip of the disk in the area a topic gives
// it, with a 24-pixel control strip below the picture. Sounds show their waveform, videos and
// animation strips their frames on the layer's clock; a clip it cannot play shows an honest
// still instead. Big windows and dialogs drive it with the messages below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "article/media_clip.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "window/media_messages.h"

namespace lexo {

inline constexpr int kMediaBarHeight = 24;
inline constexpr const char* kMediaBarResource = "?mediabar";

enum class MediaState { Stopped, Playing, Paused };

// What a media window shows, for tests and for the windows that hold one.
struct MediaWindowFacts {
  ClipKind kind = ClipKind::Unplayable;
  MediaState state = MediaState::Stopped;
  std::uint32_t positionMs = 0;
  std::uint32_t durationMs = 0;
  int frame = -1;  // the frame on show, -1 none
  std::string file;
  std::string problem;
};

// Nothing when the window is not a media window.
std::optional<MediaWindowFacts> MediaWindowFactsOf(plat::Window window);

// The parts of the control strip in the window's client coordinates.
struct MediaBarLayout {
  plat::Rect bar;
  plat::Rect play;
  plat::Rect stop;
  plat::Rect track;  // the groove the thumb runs in
  plat::Rect time;
};
MediaBarLayout MediaBarOf(const plat::Rect& client);
// "0:07 / 0:32".
std::string MediaTimeText(std::uint32_t positionMs, std::uint32_t durationMs);

plat::Window MakeMediaWindow(plat::Window parent, std::string_view parameter,
                             const plat::Rect& frame);

}  // namespace lexo
