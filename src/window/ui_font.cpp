// The one interface font, made when first asked for.
#include "window/ui_font.h"

namespace lexo {

const std::shared_ptr<const plat::Font>& UiFont() {
  static const std::shared_ptr<const plat::Font> font = [] {
    plat::FontDescription description;
    description.face = "Arial Cyr";
    description.height = -11;  // character height, not cell height
    description.charset = kRussianCharset;
    return plat::Font::Create(description);
  }();
  return font;
}

}  // namespace lexo
