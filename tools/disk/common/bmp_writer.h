// BMP files as the disk needs them: 24-bit pictures, and 8-bit pictures with a 256-entry
// palette and the pixels at byte 1078, where long strips carry their tile count in the file
// header's second reserved word (bytes 8-9; 0 in every other file).
#pragma once

#include <cstdint>
#include <vector>

#include "plat/colour.h"
#include "plat/device_bitmap.h"

namespace lexo::disk {

// An 8-bit picture: one palette index a pixel, rows top-down.
struct IndexedImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> indexes;
  std::vector<plat::Colour> palette;  // up to 256 colours

  std::uint8_t& At(std::int32_t x, std::int32_t y) {
    return indexes[static_cast<std::size_t>(y) * width + x];
  }
};

inline constexpr std::uint32_t kBmpFileHeaderSize = 14;
inline constexpr std::uint32_t kBmp8PixelOffset = 14 + 40 + 256 * 4;  // 1078

std::vector<std::uint8_t> EncodeBmp24(const plat::DeviceBitmap& bitmap);
// `tileCount` 0 for an ordinary picture; a strip gives 1 or more, its length divisible by it.
std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image, std::uint16_t tileCount = 0);

// A palette of at most `colours` entries for a bitmap: its own colours when they fit, else a
// median cut of them. The same pixels always give the same palette.
std::vector<plat::Colour> ChoosePalette(const plat::DeviceBitmap& bitmap,
                                        std::size_t colours = 256);
// Each pixel as the index of the nearest palette colour.
IndexedImage Quantize(const plat::DeviceBitmap& bitmap, const std::vector<plat::Colour>& palette);
// Both at once.
IndexedImage Quantize(const plat::DeviceBitmap& bitmap);

}  // namespace lexo::disk
