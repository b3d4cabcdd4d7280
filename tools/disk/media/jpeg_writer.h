// JPEG files of the demo disk's pictures: a bitmap drawn in memory becomes baseline JPEG bytes
// that the viewer's JPEG reader opens. Same pixels and settings give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/device_bitmap.h"

namespace lexo::disk::media {

struct JpegSettings {
  int quality = 88;
  // Full-resolution colour keeps thin coloured lines and small text clean; the default
  // halves the colour planes, which is right for photograph-like frames.
  bool fullColour = false;
};

// Empty for an empty bitmap.
std::vector<std::uint8_t> EncodeJpeg(const plat::DeviceBitmap& bitmap, const JpegSettings& settings = {});

}  // namespace lexo::disk::media
