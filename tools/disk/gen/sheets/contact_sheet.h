// Contact sheets: pictures laid out in a grid on a neutral ground, each with its name, size
// and depth under it; large pictures are scaled down to fit their cell.
#pragma once

#include <string>
#include <vector>

#include "plat/device_bitmap.h"

namespace lexo::disk {

struct SheetItem {
  std::string caption;  // code page 1251
  plat::DeviceBitmap picture;
  std::string detail;  // e.g. "800x42, 24-bit"
};

// Pages of at most `maxHeight` pixels, `width` wide, with a title line on top.
std::vector<plat::DeviceBitmap> ComposeContactSheet(const std::string& title,
                                                    const std::vector<SheetItem>& items,
                                                    int width = 1400, int maxHeight = 3000);

// A copy magnified `factor` times (nearest neighbour), for small skins.
plat::DeviceBitmap Magnify(const plat::DeviceBitmap& picture, int factor);

// A downscaled copy (area averaging) no larger than the box; the picture itself when it fits.
plat::DeviceBitmap FitInto(const plat::DeviceBitmap& picture, int maxWidth, int maxHeight);

}  // namespace lexo::disk
