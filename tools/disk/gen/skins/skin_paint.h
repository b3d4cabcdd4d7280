// Shared pieces of the painters: the states a face column stands for, the faces of each
// behaviour kind, face backgrounds of each look, glyphs, and labels that must fit.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "common/draw_kit.h"
#include "common/faces.h"
#include "skin_spec.h"

namespace lexo::disk {

// Paints the face background of a look ("push", "bar", "menu", "title", "sub", "label", "tool",
// "tab") for a state into the rectangle.
void PaintFaceBackground(DrawKit& kit, const Style& style, std::string_view look, FaceState state,
                         const plat::Rect& rect);
// The text colour of a look in a state.
plat::Colour FaceTextColour(const Style& style, std::string_view look, FaceState state);

// A glyph drawn centred in the rectangle: close, open, plus, minus, up, down, left, right, check,
// dot, question, minimize, maximize, restore, grip, collapse, expand, undo, redo, mark, system,
// first, last, prev, next. False for an unknown name.
bool DrawGlyph(DrawKit& kit, std::string_view name, const plat::Rect& rect, plat::Colour colour);

// The font for a label: the look's face at `pixelHeight`, one size smaller when the text does
// not fit `maxWidth`. Null (after reporting sheet and row) when it still does not fit.
std::shared_ptr<const plat::Font> FitLabel(const PaintRequest& request, std::size_t row,
                                           std::string_view text, int maxWidth, int pixelHeight,
                                           bool bold, bool serif = false);

// Draws a one-line label in the rectangle with the row's hot letter underlined; `align` 0 left
// (with `indent`), 1 centre. Returns false when it does not fit (already reported).
bool DrawFaceLabel(const PaintRequest& request, plat::DeviceBitmap& bitmap, std::size_t row,
                   const plat::Rect& rect, plat::Colour colour, int pixelHeight, bool bold,
                   int align, int indent, bool serif = false);

}  // namespace lexo::disk
