// The product's name: the window text of every dialog and the title drawn into the caption
// pictures. Code page 1251.
#pragma once

#include <string_view>

#include "plat/cp1251.h"

namespace lexo {
namespace product_text {
using namespace plat::cp1251::literals;
inline constexpr std::string_view kTitle = "Агониады. Энциклопедия спорта"_cp;
}  // namespace product_text

inline constexpr std::string_view kProductTitle = product_text::kTitle;

}  // namespace lexo
