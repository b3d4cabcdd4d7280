// The fixed colours of the window roles.
#include "plat/system_colour.h"

namespace plat {

// Each listed role maps to one fixed value. Nothing here reads settings or depends on a window.
Colour SystemColour(SystemColourRole role) {
  switch (role) {
    case SystemColourRole::WindowBackground:
      return 0x00FFFFFF;
    case SystemColourRole::WindowText:
      return 0x00000000;
    case SystemColourRole::Highlight:
      return 0x00D77800;
    case SystemColourRole::HighlightText:
      return 0x00FFFFFF;
    case SystemColourRole::GreyText:
      return 0x00A0A0A0;
  }
  // Reached only for a role value outside the listed enumerators, such as an integer cast into the
  // enum; that role gets 0.
  return 0;
}

}  // namespace plat
