// The colours the system answers for window roles: what lists and fields use where a
// description gives no colour of its own.
#pragma once

#include "plat/colour.h"

namespace plat {

enum class SystemColourRole { WindowBackground, WindowText, Highlight, HighlightText, GreyText };
Colour SystemColour(SystemColourRole role);

}  // namespace plat
