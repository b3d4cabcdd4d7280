// A small drawing kit on plat::DeviceBitmap pixels for the disk's skins and pictures: blended
// fills, gradients, 1-px bevels, anti-aliased lines, discs, rings, arcs and polygons, and text
// through plat's canvas and fonts. Coordinates are pixels; shapes take fractional positions, with
// pixel (x, y) covering [x, x+1) x [y, y+1).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "plat/canvas.h"
#include "plat/colour.h"
#include "plat/device_bitmap.h"
#include "plat/font.h"
#include "plat/geometry.h"

namespace lexo::disk {

struct PointF {
  double x = 0;
  double y = 0;
};

// a + (b − a) · t per channel, t in [0, 1].
plat::Colour Mix(plat::Colour a, plat::Colour b, double t);

class DrawKit {
 public:
  explicit DrawKit(plat::DeviceBitmap& target) : target_(target) {}

  plat::DeviceBitmap& Target() { return target_; }

  // `alpha` 0..1 of `colour` over what is there; outside the bitmap nothing happens.
  void Blend(std::int32_t x, std::int32_t y, plat::Colour colour, double alpha);
  void Fill(const plat::Rect& rect, plat::Colour colour);
  void VerticalGradient(const plat::Rect& rect, plat::Colour top, plat::Colour bottom);
  void HorizontalGradient(const plat::Rect& rect, plat::Colour left, plat::Colour right);
  // A 1-px raised (light top-left, dark bottom-right) or sunken frame inside the rectangle.
  void Bevel(const plat::Rect& rect, plat::Colour light, plat::Colour dark);
  void Frame(const plat::Rect& rect, plat::Colour colour);

  void Line(PointF from, PointF to, double width, plat::Colour colour);
  void Disc(PointF centre, double radius, plat::Colour colour);
  void Ring(PointF centre, double radius, double width, plat::Colour colour);
  // Degrees counter-clockwise from the positive x axis (y grows downwards on screen).
  void Arc(PointF centre, double radius, double width, double fromDegrees, double toDegrees,
           plat::Colour colour);
  // Even-odd filled polygon.
  void Polygon(std::span<const PointF> points, plat::Colour colour);
  void RoundedRect(const plat::Rect& rect, double radius, plat::Colour colour);

 private:
  plat::DeviceBitmap& target_;
};

// Fonts of the look: the interface face (Liberation Sans through "Arial Cyr") and the title
// face (Liberation Serif through "Times New Roman Cyr"), by pixel height.
std::shared_ptr<const plat::Font> InterfaceFont(std::int32_t pixelHeight, bool bold = false,
                                                bool italic = false);
std::shared_ptr<const plat::Font> TitleFont(std::int32_t pixelHeight, bool bold = false,
                                            bool italic = false);

// Text in code page 1251 drawn transparently into the bitmap. `flags` are plat::text_format
// flags. Returns the width of the text.
std::int32_t DrawText(plat::DeviceBitmap& bitmap, const std::shared_ptr<const plat::Font>& font,
                      std::string_view text, plat::Rect rect, plat::Colour colour,
                      std::uint32_t flags);
// The width and height of one line.
plat::Size MeasureText(const std::shared_ptr<const plat::Font>& font, std::string_view text);
// Draws one line with the character at `hotIndex` underlined (−1: none); `at` is the cell's
// top-left corner.
void DrawHotText(plat::DeviceBitmap& bitmap, const std::shared_ptr<const plat::Font>& font,
                 std::string_view text, int hotIndex, plat::Point at, plat::Colour colour);

}  // namespace lexo::disk
