// What a JPEG says about itself before its pixels are decoded.
#pragma once

#include <optional>

#include "plat/geometry.h"
#include "window/dib.h"

namespace lexo {

// The size the header gives, read without decoding any pixel; none when the header is
// unreadable or the size beyond what a picture may have. A full decode gives exactly this size.
std::optional<plat::Size> ReadJpegSize(ByteReader& source);

}  // namespace lexo
