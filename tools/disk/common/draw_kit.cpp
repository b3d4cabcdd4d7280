// Anti-aliased shapes by coverage: distances to segments and circles for strokes and discs,
// exact horizontal span coverage on four sub-rows for polygons.
#include "draw_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "plat/canvas.h"

namespace lexo::disk {
namespace {

// The result is rounded to nearest, so t = 0.5 between 0 and 255 gives 128.
std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Coverage of a pixel whose centre lies `distance` outside an edge (negative: inside).
double EdgeCoverage(double distance) {
  // A pixel centre lying exactly on the edge gets 0.5. For example, 0.2 outside gives 0.3, and 0.5
  // or more inside gives 1.
  return std::clamp(0.5 - distance, 0.0, 1.0);
}

double SegmentDistance(PointF p, PointF a, PointF b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  // The projection is clamped to the segment, so the nearest point may be an end point. A
  // zero-length segment measures distance to point `a`.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

plat::Colour Mix(plat::Colour a, plat::Colour b, double t) {
  // t is clamped, so t <= 0 gives `a` and t >= 1 gives `b`.
  t = std::clamp(t, 0.0, 1.0);
  return plat::MakeColour(Lerp(plat::RedOf(a), plat::RedOf(b), t),
                          Lerp(plat::GreenOf(a), plat::GreenOf(b), t),
                          Lerp(plat::BlueOf(a), plat::BlueOf(b), t));
}

void DrawKit::Blend(std::int32_t x, std::int32_t y, plat::Colour colour, double alpha) {
  // Pixels outside the bitmap and zero coverage are ignored, which lets the shape routines scan
  // boxes that spill past the edges.
  if (x < 0 || y < 0 || x >= target_.Width() || y >= target_.Height() || alpha <= 0) return;
  plat::Pixel& p = target_.Row(y)[x];
  // Full coverage replaces the pixel instead of mixing it.
  if (alpha >= 1) {
    p = plat::ToPixel(colour);
    return;
  }
  p = plat::ToPixel(Mix(plat::FromPixel(p), colour, alpha));
}

void DrawKit::Fill(const plat::Rect& rect, plat::Colour colour) {
  // The rectangle is clipped to the bitmap, so callers may pass one that extends past it.
  plat::Rect r = rect.Intersect({0, 0, target_.Width(), target_.Height()});
  plat::Pixel pixel = plat::ToPixel(colour);
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    std::fill(target_.Row(y) + r.left, target_.Row(y) + r.right, pixel);
}

void DrawKit::VerticalGradient(const plat::Rect& rect, plat::Colour top, plat::Colour bottom) {
  for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
    // t runs from 0 on the first row to 1 on the last, and a single row takes `top`. For example,
    // height 5 gives t = 0, .25, .5, .75, 1.
    double t = rect.Height() > 1 ? double(y - rect.top) / (rect.Height() - 1) : 0;
    Fill({rect.left, y, rect.right, y + 1}, Mix(top, bottom, t));
  }
}

void DrawKit::HorizontalGradient(const plat::Rect& rect, plat::Colour left, plat::Colour right) {
  for (std::int32_t x = rect.left; x < rect.right; ++x) {
    double t = rect.Width() > 1 ? double(x - rect.left) / (rect.Width() - 1) : 0;
    Fill({x, rect.top, x + 1, rect.bottom}, Mix(left, right, t));
  }
}

void DrawKit::Bevel(const plat::Rect& rect, plat::Colour light, plat::Colour dark) {
  if (rect.IsEmpty()) return;
  // Dark is drawn after light, so the top-right and bottom-left corner pixels end up dark.
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, light);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, light);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, dark);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, dark);
}

void DrawKit::Frame(const plat::Rect& rect, plat::Colour colour) {
  Bevel(rect, colour, colour);
}

void DrawKit::Line(PointF from, PointF to, double width, plat::Colour colour) {
  double half = width / 2;
  // The box is padded by half the width plus one pixel so the anti-aliased fringe is included.
  auto x0 = static_cast<std::int32_t>(std::floor(std::min(from.x, to.x) - half - 1));
  auto x1 = static_cast<std::int32_t>(std::ceil(std::max(from.x, to.x) + half + 1));
  auto y0 = static_cast<std::int32_t>(std::floor(std::min(from.y, to.y) - half - 1));
  auto y1 = static_cast<std::int32_t>(std::ceil(std::max(from.y, to.y) + half + 1));
  for (std::int32_t y = y0; y <= y1; ++y) {
    for (std::int32_t x = x0; x <= x1; ++x) {
      // Distance is measured from the pixel centre; subtracting half the width makes it the
      // distance outside the stroke's edge.
      double d = SegmentDistance({x + 0.5, y + 0.5}, from, to);
      Blend(x, y, colour, EdgeCoverage(d - half));
    }
  }
}

void DrawKit::Disc(PointF centre, double radius, plat::Colour colour) {
  auto x0 = static_cast<std::int32_t>(std::floor(centre.x - radius - 1));
  auto x1 = static_cast<std::int32_t>(std::ceil(centre.x + radius + 1));
  auto y0 = static_cast<std::int32_t>(std::floor(centre.y - radius - 1));
  auto y1 = static_cast<std::int32_t>(std::ceil(centre.y + radius + 1));
  for (std::int32_t y = y0; y <= y1; ++y) {
    for (std::int32_t x = x0; x <= x1; ++x) {
      double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y);
      Blend(x, y, colour, EdgeCoverage(d - radius));
    }
  }
}

void DrawKit::Ring(PointF centre, double radius, double width, plat::Colour colour) {
  Arc(centre, radius, width, 0, 360, colour);
}

void DrawKit::Arc(PointF centre, double radius, double width, double fromDegrees, double toDegrees,
                  plat::Colour colour) {
  double half = width / 2;
  double outer = radius + half + 1;
  // A sweep of 360 degrees or more is drawn as a whole ring with no caps.
  bool full = toDegrees - fromDegrees >= 360;
  auto normal = [](double degrees) {
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
  };
  double start = normal(fromDegrees);
  double sweep = toDegrees - fromDegrees;
  for (auto y = static_cast<std::int32_t>(std::floor(centre.y - outer));
       y <= static_cast<std::int32_t>(std::ceil(centre.y + outer)); ++y) {
    for (auto x = static_cast<std::int32_t>(std::floor(centre.x - outer));
         x <= static_cast<std::int32_t>(std::ceil(centre.x + outer)); ++x) {
      double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      // Coverage comes from the distance to the circle of `radius`, which puts the band's centre
      // on that circle.
      double coverage = EdgeCoverage(std::abs(std::hypot(dx, dy) - radius) - half);
      if (coverage <= 0) continue;
      if (!full) {
        // Angles run counter-clockwise from +x. Because y grows downward, dy is negated.
        double angle = normal(std::atan2(-dy, dx) * 180 / std::numbers::pi);
        // A pixel whose offset from the start exceeds the sweep lies outside the arc. For example,
        // for an arc from 90 to 180, a pixel at 200 has offset 110 > 90.
        if (normal(angle - start) > sweep) {
          // Round caps: distance to the nearer end point.
          auto endPoint = [&](double degrees) {
            double r = degrees * std::numbers::pi / 180;
            return PointF{centre.x + radius * std::cos(r), centre.y - radius * std::sin(r)};
          };
          PointF a = endPoint(fromDegrees), b = endPoint(toDegrees);
          double d = std::min(std::hypot(x + 0.5 - a.x, y + 0.5 - a.y),
                              std::hypot(x + 0.5 - b.x, y + 0.5 - b.y));
          // Outside the sweep, cap coverage replaces the band coverage, giving round ends.
          coverage = EdgeCoverage(d - half);
        }
      }
      Blend(x, y, colour, coverage);
    }
  }
}

void DrawKit::Polygon(std::span<const PointF> points, plat::Colour colour) {
  if (points.size() < 3) return;
  double minY = points[0].y, maxY = points[0].y, minX = points[0].x, maxX = points[0].x;
  for (const PointF& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  auto left = static_cast<std::int32_t>(std::floor(minX));
  auto right = static_cast<std::int32_t>(std::ceil(maxX));
  // One coverage slot per pixel column from `left` to `right`, both inclusive.
  std::vector<double> coverage(static_cast<std::size_t>(right - left + 1));
  std::vector<double> crossings;
  constexpr int kSubRows = 4;
  for (auto y = static_cast<std::int32_t>(std::floor(minY));
       y <= static_cast<std::int32_t>(std::ceil(maxY)); ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0);
    for (int s = 0; s < kSubRows; ++s) {
      // Four sample lines sit at the centres of the sub-rows: y+0.125, y+0.375, y+0.625 and
      // y+0.875.
      double sy = y + (s + 0.5) / kSubRows;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        PointF a = points[i], b = points[(i + 1) % points.size()];
        // The half-open test counts a vertex lying on the sample line only once, and skips
        // horizontal edges, which would divide by zero.
        if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
          crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings are paired in turn, so fill follows the even-odd rule.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        double x0 = crossings[i], x1 = crossings[i + 1];
        for (auto x = static_cast<std::int32_t>(std::floor(x0)); x < x1; ++x) {
          // Each sub-row adds the span's overlap with the pixel column, divided by 4. For example,
          // a span from 2.25 to 5.5 gives pixel 2 an overlap of 0.75, which adds 0.1875.
          double overlap = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
          if (overlap > 0 && x >= left && x <= right) {
            coverage[static_cast<std::size_t>(x - left)] += overlap / kSubRows;
          }
        }
      }
    }
    for (std::int32_t x = left; x <= right; ++x) {
      // The value is capped at 1 in case spans from separate crossing pairs overlap the same
      // pixel.
      Blend(x, y, colour, std::min(1.0, coverage[static_cast<std::size_t>(x - left)]));
    }
  }
}

void DrawKit::RoundedRect(const plat::Rect& rect, double radius, plat::Colour colour) {
  std::vector<PointF> outline;
  const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // The radius is limited to half the shorter side, so corners never cross.
  radius = std::min({radius, (r - l) / 2, (b - t) / 2});
  auto corner = [&](double cx, double cy, double fromDegrees) {
    // Each corner is nine points over 90 degrees. The corners run top-right, top-left,
    // bottom-left, bottom-right, making one closed outline for Polygon.
    for (int i = 0; i <= 8; ++i) {
      double a = (fromDegrees + i * 90.0 / 8) * std::numbers::pi / 180;
      outline.push_back({cx + radius * std::cos(a), cy - radius * std::sin(a)});
    }
  };
  corner(r - radius, t + radius, 0);
  corner(l + radius, t + radius, 90);
  corner(l + radius, b - radius, 180);
  corner(r - radius, b - radius, 270);
  Polygon(outline, colour);
}

std::shared_ptr<const plat::Font> InterfaceFont(std::int32_t pixelHeight, bool bold, bool italic) {
  plat::FontDescription d;
  d.height = -pixelHeight;
  d.weight = bold ? 700 : 400;
  d.italic = italic;
  d.face = "Arial Cyr";
  return plat::Font::Create(d);
}

std::shared_ptr<const plat::Font> TitleFont(std::int32_t pixelHeight, bool bold, bool italic) {
  plat::FontDescription d;
  d.height = -pixelHeight;
  d.weight = bold ? 700 : 400;
  d.italic = italic;
  d.face = "Times New Roman Cyr";
  return plat::Font::Create(d);
}

std::int32_t DrawText(plat::DeviceBitmap& bitmap, const std::shared_ptr<const plat::Font>& font,
                      std::string_view text, plat::Rect rect, plat::Colour colour,
                      std::uint32_t flags) {
  plat::Canvas canvas = plat::Canvas::ForBitmap(bitmap);
  canvas.SelectFont(font);
  canvas.SetTextColour(colour);
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  // Passing kNoPrefix makes '&' draw as itself.
  canvas.DrawText(text, rect, flags | plat::text_format::kNoPrefix);
  // The returned width is the font's extent of the whole text, independent of `rect`, the flags or
  // any clipping.
  return font->Extent(text).width;
}

plat::Size MeasureText(const std::shared_ptr<const plat::Font>& font, std::string_view text) {
  return font->Extent(text);
}

void DrawHotText(plat::DeviceBitmap& bitmap, const std::shared_ptr<const plat::Font>& font,
                 std::string_view text, int hotIndex, plat::Point at, plat::Colour colour) {
  std::string marked;
  // An '&' goes before the hot character and every literal '&' is doubled, since the DrawText call
  // below does not pass kNoPrefix. For example, "Save & exit" with hotIndex 0 becomes "&Save &&
  // exit".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<int>(i) == hotIndex) marked += '&';
    if (text[i] == '&') marked += '&';
    marked += text[i];
  }
  plat::Canvas canvas = plat::Canvas::ForBitmap(bitmap);
  canvas.SelectFont(font);
  canvas.SetTextColour(colour);
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  // A wide, tall rectangle with kNoClip lets the single line run from `at` without being cut.
  plat::Rect rect{at.x, at.y, at.x + 4000, at.y + 400};
  canvas.DrawText(marked, rect, plat::text_format::kSingleLine | plat::text_format::kNoClip);
}

}  // namespace lexo::disk
