// Saving a shown picture: the file name a picture's name suggests, and the bitmap file bytes
// of its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/dib.h"

namespace lexo {

struct PictureSaving {
  bool asBitmap = false;  // BMP bytes of the pixels; otherwise a copy of the JPEG file
  std::string suggested;  // the file name offered
  std::string source;     // the file copied for JPEG saving, relative to the disk
};

// A name with a backslash names a file (the source is the part after the last ';'); one with
// a '?' a built-in bitmap, saved as ".bmp"; anything else is saved under its own name.
PictureSaving PlanPictureSaving(std::string_view name);

// A bitmap file: 8-bit pictures with their 256-entry palette, every other depth as 24 bits.
// Empty when the picture is.
std::vector<std::uint8_t> BitmapFileBytes(const Dib& picture);

}  // namespace lexo
