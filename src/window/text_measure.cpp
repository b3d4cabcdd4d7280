// Word-wrapped text measured as list cells and tooltips lay it out, and fonts made by point
// size.
#include "window/text_measure.h"

#include "plat/cp1251.h"

namespace lexo {

// Null arguments or a length of 0 or less return 0 and leave size alone. Without kMeasureWordBreak
// the size is the one-line extent; with it, size->width is the width available and only the height
// is written.
int MeasureText(const plat::Canvas* dc, const char* text, int length, plat::Size* size,
                std::uint32_t flags) {
  if (!dc || !text || !size || length <= 0) return 0;
  std::string_view all(text, static_cast<std::size_t>(length));
  if (!(flags & kMeasureWordBreak)) {
    *size = dc->TextExtent(all);
    return 1;
  }
  std::int32_t available = size->width;
  std::int32_t height = 0;
  std::int32_t lineWidth = 0;
  bool lineEmpty = true;
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    auto ch = static_cast<unsigned char>(all[i]);
    // A piece ends after each character that is not a letter or digit, that character included, or
    // at the text's end. Example: width 100 and pieces 30, 30 and 50 wide: 30+30 fits, 60+50 does
    // not, so the height is two piece heights.
    bool ends = !plat::cp1251::IsAlphaNumeric(ch) || i + 1 == all.size();
    if (!ends) continue;
    plat::Size piece = dc->TextExtent(all.substr(start, i + 1 - start));
    start = i + 1;
    if (lineEmpty) {
      // The first piece of a line stays on it, however wide.
      height += piece.height;
      lineWidth = piece.width;
      lineEmpty = false;
    } else if (lineWidth + piece.width > available) {
      height += piece.height;
      lineWidth = piece.width;
    } else {
      lineWidth += piece.width;
    }
  }
  size->height = height;
  return 1;
}

std::int32_t PointsToPixels(std::int32_t points) {
  // Other sizes scale by the screen's vertical DPI over 72: 18 points at 96 DPI gives 24 pixels.
  switch (points) {
    case 8:
      return 11;
    case 10:
      return 13;
    case 12:
      return 16;
    default:
      return plat::MulDivRound(points, plat::ScreenDpiY(), 72);
  }
}

plat::FontDescription PointFontDescription(std::string_view face, std::int32_t points,
                                           std::uint32_t style, std::uint32_t precision) {
  plat::FontDescription parameters;
  // Negative, as in UiFont, for character height; a precision whose low byte is zero becomes 6.
  parameters.height = -PointsToPixels(points);
  parameters.weight = (style & font_style::kBold) ? 700 : 400;
  parameters.italic = (style & font_style::kItalic) != 0;
  parameters.underline = (style & font_style::kUnderline) != 0;
  parameters.charset = 1;
  parameters.precision = static_cast<std::uint8_t>((precision & 0xFF) ? precision & 0xFF : 6);
  parameters.face = std::string(face);
  return parameters;
}

std::shared_ptr<const plat::Font> CreatePointFont(std::string_view face, std::int32_t points,
                                                  std::uint32_t style, std::uint32_t precision) {
  return plat::Font::Create(PointFontDescription(face, points, style, precision));
}

}  // namespace lexo
