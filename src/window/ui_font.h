// The interface font every window and object draws its texts with unless a description or a
// dialog gives another: "Arial Cyr", character height 11, Russian character set.
#pragma once

#include <memory>

#include "plat/font.h"

namespace lexo {

inline constexpr std::uint8_t kRussianCharset = 204;

// Made on first use and kept for the life of the process.
const std::shared_ptr<const plat::Font>& UiFont();

}  // namespace lexo
