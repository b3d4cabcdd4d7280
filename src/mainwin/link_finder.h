// Finding a link of a shown article by what it says or where it leads, so that scripted runs
// click links by name rather than by pixel.
#pragma once

#include <optional>
#include <string_view>

#include "mv/compat_display.h"
#include "plat/geometry.h"

namespace lexo {

// The screen rectangle of the first piece of the first
// link of the display whose shown text equals `text` (code page 1251), or with `byTarget` whose
// target (a context string, a context string after '@', or a command text) equals it. Only a
// piece inside the display's rectangle counts: the link must be in view.
std::optional<plat::Rect> FindLinkInDisplay(LPMV display, std::string_view text, bool byTarget);

}  // namespace lexo
