// Contact sheets: pictures laid out in a grid on a neutral ground, each with its name, size
// and depth under it; large pictures are scaled down to fit their cell.
#pragma once

#include <string>
#include <vector>

#include "plat/bitmap.h"

namespace lexo::disk {

struct SheetItem {
  std::string caption;  // code page 1251
  plat::Bitmap picture;
  std::string detail;  // e.g. "800x42, 24-bit"
};

// Pages of at most `maxHeight` pixels, `width` wide, with a title line on top.
std::vector<plat::Bitmap> ComposeContactSheet(const std::string& title,
                                              const std::vector<SheetItem>& items, int width = 1400,
                                              int maxHeight = 3000);

// A copy magnified `factor` times (nearest neighbour), for small skins.
plat::Bitmap Magnify(const plat::Bitmap& picture, int factor);

// A downscaled copy (area averaging) no larger than the box; the picture itself when it fits.
plat::Bitmap FitInto(const plat::Bitmap& picture, int maxWidth, int maxHeight);

}  // namespace lexo::disk
