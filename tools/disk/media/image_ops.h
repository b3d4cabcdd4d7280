// Whole-picture operations of the media painters: area-averaging scaling (previews and
// thumbnails of drawn pictures) and copying one bitmap into another.
#pragma once

#include "plat/device_bitmap.h"
#include "plat/geometry.h"

namespace lexo::disk::media {

// The picture scaled to width x height, each output pixel the average of the source area it
// covers (smooth when shrinking, blocky never).
plat::DeviceBitmap Resample(const plat::DeviceBitmap& source, std::int32_t width, std::int32_t height);

// `source` copied with its top-left corner at `at`, clipped to the target.
void Paste(plat::DeviceBitmap& target, const plat::DeviceBitmap& source, plat::Point at);

// A copy of part of a picture.
plat::DeviceBitmap Crop(const plat::DeviceBitmap& source, const plat::Rect& rect);

}  // namespace lexo::disk::media
