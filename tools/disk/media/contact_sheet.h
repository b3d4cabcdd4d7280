// Contact sheets of the media for people to look at: pictures read back from the disk through
// the viewer's own readers, laid out in a grid with their names, sizes and depths, written as PNG.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plat/device_bitmap.h"

namespace lexo::disk::media {

struct SheetEntry {
  std::string label;  // UTF-8
  std::string info;   // size and depth
  plat::DeviceBitmap picture;
};

struct SheetLayout {
  std::int32_t width = 1200;
  std::int32_t cell = 220;  // pictures wider or taller are scaled down to this
  double magnify = 1;       // small pictures (thumbnails) may be shown larger as well
};

plat::DeviceBitmap ComposeSheet(std::string_view title, std::vector<SheetEntry>& entries,
                          const SheetLayout& layout);

// A JPEG or BMP file through the viewer's picture reader; nothing when it does not read.
std::optional<plat::DeviceBitmap> ReadPicture(std::span<const std::uint8_t> bytes, bool jpeg,
                                        std::string* info = nullptr);

}  // namespace lexo::disk::media
