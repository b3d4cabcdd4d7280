// Text for the media painters: UTF-8 strings of the sources drawn through the kit's fonts,
// with the few placements the pictures need (left, centred, right in a box; one line).
#pragma once

#include <memory>
#include <string_view>

#include "common/draw_kit.h"

namespace lexo::disk::media {

enum class Align { Left, Centre, Right };

struct TextStyle {
  std::int32_t pixels = 13;
  bool bold = false;
  bool italic = false;
  bool serif = false;
  plat::Colour colour = 0;

  std::shared_ptr<const plat::Font> Font() const;
};

// One line of UTF-8 text in the box, vertically centred; returns its width.
std::int32_t PutText(plat::DeviceBitmap& bitmap, std::string_view utf8, const plat::Rect& box,
                     const TextStyle& style, Align align = Align::Left);
// Word-wrapped text from the box's top; returns the height used.
std::int32_t PutParagraph(plat::DeviceBitmap& bitmap, std::string_view utf8, const plat::Rect& box,
                          const TextStyle& style, Align align = Align::Left);
plat::Size TextSize(std::string_view utf8, const TextStyle& style);

}  // namespace lexo::disk::media
