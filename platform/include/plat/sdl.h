// The SDL2 backend: one host window is the program's screen, scaled by a whole factor, with
// sound, the host clipboard and cursors. Only the program and its tests link it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plat/geometry.h"
#include "plat/sound.h"

namespace plat::sdl {

inline constexpr Size kDefaultScreen{1024, 768};
inline constexpr Size kMinimumScreen{800, 600};
inline constexpr int kMaximumScale = 4;

struct StartOptions {
  std::optional<int> scale;  // 1..kMaximumScale; otherwise from the display's density
  std::optional<Size> size;  // program pixels; otherwise the default fitted to the display
  std::string title = "LexoView";
};

// Opens the host window and starts windowing on it with the real clock and the SDL sound output;
// every request to the host reaches it. False, with the reason, when no display opens.
bool Start(const StartOptions& options, std::string& reason);
// Ends windowing and closes the host window.
void Stop();

// The scale for a display of that density whose usable area is `usable` host pixels: the
// requested one when given, else (dpi + 24) / 96, lowered until the minimum screen fits.
int ChooseScale(float dpi, Size usable, std::optional<int> requested);
// The program screen for that scale: `requested`, else the default reduced to the usable area,
// never below the minimum.
Size ChooseScreen(Size usable, int scale, std::optional<Size> requested);

// A sound output over SDL audio ($SDL_AUDIODRIVER is honoured); silent without a device.
std::unique_ptr<SoundOutput> CreateSoundOutput();

// For tests: the host pixels last presented (rows of 0x00RRGGBB, host width), and the rectangle
// the last present uploaded, in program pixels.
struct PresentRecord {
  Size hostSize;
  std::vector<std::uint32_t> pixels;
  Rect lastUpload;
  int presents = 0;
};
const PresentRecord& Presented();
// The scale in use, and the host window's SDL id (0 when none is open).
int Scale();
std::uint32_t HostWindowId();

}  // namespace plat::sdl
