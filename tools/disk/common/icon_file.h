// Icon (.ico) and cursor (.cur) files: a directory of images, each a 40-byte header with the
// height doubled, 32-bit pixels (blue, green, red, alpha) bottom-up and a 1-bit AND mask.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "plat/device_bitmap.h"

namespace lexo::disk {

struct IconImage {
  const plat::DeviceBitmap* pixels = nullptr;  // colour; alpha from `opaque`
  std::vector<bool> opaque;                    // one per pixel, rows top-down
  std::uint16_t hotX = 0;                      // cursors only
  std::uint16_t hotY = 0;
};

// `cursor` false: an icon file; true: a cursor file (hot spots in the directory).
std::vector<std::uint8_t> EncodeIconFile(std::span<const IconImage> images, bool cursor);

struct IconEntry {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  int bitCount = 0;
};

// The directory of an icon or cursor file, checked against the image data it points at.
std::optional<std::vector<IconEntry>> ParseIconFile(std::span<const std::uint8_t> bytes,
                                                    bool cursor);

}  // namespace lexo::disk
