// Placement of UTF-8 text through the kit's code page 1251 text drawing.
#include "paint_text.h"

#include "plat/canvas.h"
#include "plat/cp1251.h"

namespace lexo::disk::media {
namespace {

std::uint32_t AlignFlags(Align align) {
  switch (align) {
    case Align::Centre:
      return plat::text_format::kCentre;
    case Align::Right:
      return plat::text_format::kRight;
    case Align::Left:
      break;
  }
  return 0;
}

}  // namespace

// A serif style takes TitleFont and any other takes InterfaceFont, both with the style's pixel
// size, bold and italic flags.
std::shared_ptr<const plat::Font> TextStyle::Font() const {
  return serif ? TitleFont(pixels, bold, italic) : InterfaceFont(pixels, bold, italic);
}

// The UTF-8 text is turned into code page 1251 before the kit draws it, and DrawText's result is
// returned as it is. Because kNoClip is set, a line longer than the box is drawn past its edges
// rather than cut.
std::int32_t PutText(plat::DeviceBitmap& bitmap, std::string_view utf8, const plat::Rect& box,
                     const TextStyle& style, Align align) {
  using namespace plat::text_format;
  return DrawText(bitmap, style.Font(), plat::cp1251::FromUtf8(utf8), box, style.colour,
                  AlignFlags(align) | kSingleLine | kVerticalCentre | kNoPrefix | kNoClip);
}

std::int32_t PutParagraph(plat::DeviceBitmap& bitmap, std::string_view utf8, const plat::Rect& box,
                          const TextStyle& style, Align align) {
  using namespace plat::text_format;
  // The text is converted once, so the measuring pass and the drawing pass work on the same bytes.
  std::string text = plat::cp1251::FromUtf8(utf8);
  // The measuring pass may change the rectangle it is given, so it gets a copy and the caller's
  // box stays as it was.
  plat::Rect measure = box;
  plat::Canvas canvas = plat::Canvas::ForBitmap(bitmap);
  canvas.SelectFont(style.Font());
  // With kCalculateRect this call only measures the word-wrapped text, and the height it returns
  // is the value PutParagraph gives back.
  std::int32_t height = canvas.DrawText(text, measure, kWordBreak | kNoPrefix | kCalculateRect);
  // This second call does the actual drawing with the alignment applied. Its return value is
  // dropped, because the height already came from the measuring pass.
  DrawText(bitmap, style.Font(), text, box, style.colour,
           AlignFlags(align) | kWordBreak | kNoPrefix);
  return height;
}

plat::Size TextSize(std::string_view utf8, const TextStyle& style) {
  // The measure is taken on the converted text, the same string PutText draws.
  return MeasureText(style.Font(), plat::cp1251::FromUtf8(utf8));
}

}  // namespace lexo::disk::media
