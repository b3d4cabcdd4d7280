// The drawing table, the shared helpers of the drawings, and the plans of sports grounds drawn
// to scale: a football pitch, an ice hockey rink, a 50 m pool, an athletics stadium and the
// profile of a ski jump.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "name_table.h"
#include "plan_parts.h"

namespace lexo::disk::media {
namespace plans {
namespace {

// Colour of every marking on the football pitch: lines, circles, spots, goal frames, corner arcs,
// and the dimensions drawn over the grass.
constexpr plat::Colour kLine = look::kWhite;

// Metres to pixels: origin and scale of a ground drawn flat on the sheet.
struct Scale {
  // x0 and y0 are the pixel position of the ground's (0, 0) point; pixels is pixels per metre. For
  // example, the full-size pitch uses {57.5, 78, 5}, so u = 105 m lands at x = 57.5 + 525 = 582.5.
  double x0, y0, pixels;
  // Maps a ground position in metres to pixels, with u along the ground and v across it. v grows
  // downward, as screen y does, so negative v lies above the origin.
  PointF At(double u, double v) const { return {x0 + u * pixels, y0 + v * pixels}; }
  double Length(double metres) const { return metres * pixels; }
};

}  // namespace

plat::Rect Round(double left, double top, double right, double bottom) {
  return {static_cast<std::int32_t>(std::lround(left)), static_cast<std::int32_t>(std::lround(top)),
          static_cast<std::int32_t>(std::lround(right)),
          static_cast<std::int32_t>(std::lround(bottom))};
}

// The title band is y 10..40 and the sage rule is y 42..43, so `top` is fixed at 52, just below
// them. The fill comes before the frame so the red rule stays visible.
Sheet Paper(plat::Size size, std::string_view title) {
  Sheet sheet{plat::DeviceBitmap(size.width, size.height), 52};
  DrawKit kit(sheet.bitmap);
  kit.Fill({0, 0, size.width, size.height}, look::kCream);
  kit.Frame({0, 0, size.width, size.height}, look::kDarkRed);
  PutText(sheet.bitmap, title, {18, 10, size.width - 18, 40},
          {.pixels = 19, .bold = true, .serif = true, .colour = look::kDeepTeal});
  kit.Fill({18, 42, size.width - 18, 43}, look::kSage);
  return sheet;
}

// 51 x 57 is the thumbnail size; the whole bitmap is one flat colour, and the callers draw their
// miniature straight onto it.
plat::DeviceBitmap IconPaper(plat::Colour colour) {
  plat::DeviceBitmap bitmap(51, 57);
  DrawKit(bitmap).Fill({0, 0, 51, 57}, colour);
  return bitmap;
}

// n is the unit normal to the left of a -> b in screen coordinates (y down). For a horizontal a =
// (0, 0), b = (100, 0), n = (0, -1): a positive offset lifts the measure above the segment and a
// negative one puts it below. An offset of 0 lays the measure on the segment itself.
void Dimension(plat::DeviceBitmap& bitmap, PointF a, PointF b, double offset,
               std::string_view label, plat::Colour colour, plat::Colour paper) {
  DrawKit kit(bitmap);
  double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // Under one pixel apart, the direction cannot be normalised, so nothing is drawn.
  if (length < 1) return;
  double ux = dx / length, uy = dy / length;
  PointF n{uy, -ux};  // left of a -> b on the screen
  // The extension lines run on the offset's side, from 3 px off the measured point to 4 px past
  // the dimension line.
  double reach = offset + (offset >= 0 ? 4 : -4);
  PointF a1{a.x + n.x * offset, a.y + n.y * offset}, b1{b.x + n.x * offset, b.y + n.y * offset};
  kit.Line({a.x + n.x * 3 * (offset >= 0 ? 1 : -1), a.y + n.y * 3 * (offset >= 0 ? 1 : -1)},
           {a.x + n.x * reach, a.y + n.y * reach}, 1, colour);
  kit.Line({b.x + n.x * 3 * (offset >= 0 ? 1 : -1), b.y + n.y * 3 * (offset >= 0 ? 1 : -1)},
           {b.x + n.x * reach, b.y + n.y * reach}, 1, colour);
  kit.Line(a1, b1, 1, colour);
  // Each head is a triangle whose tip sits on an end of the dimension line. Its base lies 8 px
  // back toward the other end and is 6 px wide (3 px each way along n).
  auto arrow = [&](PointF tip, double sx, double sy) {
    std::array<PointF, 3> head = {tip, PointF{tip.x + sx * 8 + n.x * 3, tip.y + sy * 8 + n.y * 3},
                                  PointF{tip.x + sx * 8 - n.x * 3, tip.y + sy * 8 - n.y * 3}};
    kit.Polygon(head, colour);
  };
  arrow(a1, ux, uy);
  arrow(b1, -ux, -uy);
  // The label is centred on the middle of the dimension line. Its box is widened by 3 px on each
  // side and filled with `paper`, which breaks the line under the text.
  TextStyle style{.pixels = 12, .colour = colour};
  plat::Size size = TextSize(label, style);
  PointF mid{(a1.x + b1.x) / 2, (a1.y + b1.y) / 2};
  plat::Rect box = Round(mid.x - size.width / 2.0 - 3, mid.y - size.height / 2.0,
                         mid.x + size.width / 2.0 + 3, mid.y + size.height / 2.0);
  kit.Fill(box, paper);
  PutText(bitmap, label, box, style, Align::Centre);
}

// The leader runs from the middle of the box's left edge (its right edge for Align::Right) to
// `to`, which gets a dot of radius 2.2. The framed background takes the text's width plus 6 px
// from that edge, not the width of `box`.
void Callout(plat::DeviceBitmap& bitmap, PointF to, plat::Rect box, std::string_view label,
             Align align) {
  DrawKit kit(bitmap);
  double x = align == Align::Right ? box.right : box.left;
  kit.Line({x, (box.top + box.bottom) / 2.0}, to, 1, look::kInk);
  kit.Disc(to, 2.2, look::kInk);
  TextStyle style{.pixels = 12, .colour = look::kInk};
  plat::Size size = TextSize(label, style);
  plat::Rect back = box;
  if (align == Align::Right) {
    back.left = box.right - size.width - 6;
  } else {
    back.right = box.left + size.width + 6;
  }
  kit.Fill(back, look::kCream);
  kit.Frame(back, look::kSage);
  PutText(bitmap, label, {back.left + 3, back.top, back.right - 3, back.bottom}, style);
}

// Stats are not used. The icon maps 105 m onto 49 px (about 0.467 px per metre), from x = 1 to 50;
// 68 m becomes about 31.7 px down from y = 12.5. The full sheet uses 5 px per metre, giving 525 x
// 340 px on the 640 x 470 paper.
Plan Pitch(const StatsData&, Detail detail) {
  const bool icon = detail == Detail::Icon;
  Plan plan;
  Scale m{};
  if (icon) {
    plan.bitmap = IconPaper(look::kGrass);
    m = {1.0, 12.5, 49.0 / 105};
  } else {
    Sheet sheet = Paper({640, 470}, "Футбольное поле");
    plan.bitmap = std::move(sheet.bitmap);
    m = {57.5, 78, 5};
  }
  DrawKit kit(plan.bitmap);
  // Markings are 1 px wide on the thumbnail and 2 px on the sheet.
  const double w = icon ? 1.0 : 2.0;
  // Grass in mown stripes, a margin round the lines.
  plat::Rect grass =
      Round(m.x0 - m.Length(3), m.y0 - m.Length(3), m.x0 + m.Length(108), m.y0 + m.Length(71));
  // The icon paper is already grass colour, so only the sheet needs the 3 m margin filled.
  if (!icon) kit.Fill(grass, look::kGrass);
  // 105 m divided into 20 strips gives 5.25 m each. Every even strip (s = 0, 2, ..., 18) is
  // repainted lighter, which makes ten stripes between the touchlines.
  for (int s = 0; s < 20; s += 2)
    kit.Fill(Round(m.x0 + m.Length(s * 5.25), m.y0, m.x0 + m.Length((s + 1) * 5.25),
                   m.y0 + m.Length(68)),
             plat::MakeColour(100, 160, 104));
  auto line = [&](double u0, double v0, double u1, double v1) {
    kit.Line(m.At(u0, v0), m.At(u1, v1), w, kLine);
  };
  // Draws a rectangle as four joined lines in ground metres.
  auto box = [&](double u0, double v0, double u1, double v1) {
    line(u0, v0, u1, v0);
    line(u1, v0, u1, v1);
    line(u1, v1, u0, v1);
    line(u0, v1, u0, v0);
  };
  box(0, 0, 105, 68);
  line(52.5, 0, 52.5, 68);
  // The centre circle has a 9.15 m radius.
  kit.Ring(m.At(52.5, 34), m.Length(9.15), w, kLine);
  // The spot radius is at least 1.2 px. On the icon, 0.3 m is only about 0.14 px, so 1.2 is used;
  // on the sheet it is 1.5 px.
  kit.Disc(m.At(52.5, 34), std::max(1.2, m.Length(0.3)), kLine);
  // The penalty arc is centred on the spot, 11 m from the goal line. The area's edge at 16.5 m is
  // 5.5 m from the spot, so the circle meets it at acos(5.5 / 9.15), about 53 degrees either side
  // of the arc's centre angle.
  const double arc =
      std::acos(5.5 / 9.15) * 180 / std::numbers::pi;  // the arc outside the penalty area
  // Side 0 is the left goal line at u = 0; side 1 is the right one at u = 105. `in` is +1 or -1
  // and points into the field.
  for (int side = 0; side < 2; ++side) {
    double goal = side == 0 ? 0 : 105, in = side == 0 ? 1 : -1;
    // The penalty area is 40.32 m wide (34 ± 20.16) and 16.5 m deep; the goal area is 18.32 m wide
    // and 5.5 m deep.
    box(goal, 34 - 20.16, goal + in * 16.5, 34 + 20.16);
    box(goal, 34 - 9.16, goal + in * 5.5, 34 + 9.16);
    kit.Disc(m.At(goal + in * 11, 34), std::max(1.2, m.Length(0.3)), kLine);
    // The left arc is centred on angle 0 and the right arc on 180, so both bulge toward the centre
    // line.
    double centre = side == 0 ? 0 : 180;
    kit.Arc(m.At(goal + in * 11, 34), m.Length(9.15), w, centre - arc, centre + arc, kLine);
    // The goal behind the line.
    plat::Rect net =
        Round(std::min(m.At(goal, 0).x, m.At(goal - in * 2, 0).x), m.At(0, 34 - 3.66).y,
              std::max(m.At(goal, 0).x, m.At(goal - in * 2, 0).x), m.At(0, 34 + 3.66).y);
    if (!icon) kit.Frame(net, kLine);
  }
  if (!icon) {
    // Each corner gets a quarter circle of 1 m. Its start angle turns it into the field.
    for (auto [u, v, from] :
         {std::tuple{0.0, 0.0, 270.0}, {105.0, 0.0, 180.0}, {0.0, 68.0, 0.0}, {105.0, 68.0, 90.0}})
      kit.Arc(m.At(u, v), m.Length(1), w, from, from + 90, kLine);
  }
  // The ball on the centre spot.
  kit.Disc(m.At(52.5, 34), icon ? 2.6 : 6, look::kWhite);
  kit.Ring(m.At(52.5, 34), icon ? 2.6 : 6, 1, look::kInk);
  // The thumbnail stops here, so it carries no dimensions, callouts or clickable areas.
  if (icon) return plan;

  Dimension(plan.bitmap, m.At(0, 68), m.At(105, 68), -26, "105 м");
  Dimension(plan.bitmap, m.At(105, 0), m.At(105, 68), 26, "68 м");
  // Measures drawn over the grass use the marking colour, with grass as their label background.
  Dimension(plan.bitmap, m.At(0, 34 + 20.16), m.At(16.5, 34 + 20.16), -14, "16,5 м", kLine,
            look::kGrass);
  // With offset 0, the measure lies on v = 47 from u = 94 to the goal line: the 11 m to the
  // penalty spot.
  Dimension(plan.bitmap, m.At(94, 34 + 13), m.At(105, 34 + 13), 0, "11 м", kLine, look::kGrass);
  Dimension(plan.bitmap, m.At(52.5, 34), m.At(52.5 + 9.15, 34), -14, "9,15 м", kLine, look::kGrass);
  Callout(plan.bitmap, m.At(12, 34 - 18), Round(m.x0 + 20, m.y0 - 24, m.x0 + 200, m.y0 - 8),
          "штрафная площадь");
  Callout(plan.bitmap, m.At(100, 34 - 7),
          Round(m.x0 + m.Length(105) - 220, m.y0 - 24, m.x0 + m.Length(105), m.y0 - 8),
          "вратарская площадь", Align::Right);
  // The clickable areas are a 20 px square on the ball, linked to the ball picture, and the whole
  // playing field, linked to the football topic.
  plan.areas.push_back({Round(m.At(52.5, 34).x - 10, m.At(52.5, 34).y - 10, m.At(52.5, 34).x + 10,
                              m.At(52.5, 34).y + 10),
                        "$m_equip_ball,BIGPIC"});
  plan.areas.push_back(
      {Round(m.x0, m.y0, m.x0 + m.Length(105), m.y0 + m.Length(68)), "sp_football"});
  return plan;
}

// The rink is 60 x 30 m. The icon uses 0.8 px per metre, giving 48 x 24 px from (1.5, 16.5); the
// sheet uses 9 px per metre, giving 540 x 270 px from (50, 80).
Plan Rink(const StatsData&, Detail detail) {
  const bool icon = detail == Detail::Icon;
  Plan plan;
  Scale m{};
  if (icon) {
    plan.bitmap = IconPaper(look::kPale);
    m = {1.5, 16.5, 48.0 / 60};
  } else {
    Sheet sheet = Paper({640, 430}, "Хоккейная площадка");
    plan.bitmap = std::move(sheet.bitmap);
    m = {50, 80, 9};
  }
  DrawKit kit(plan.bitmap);
  const double corner = 8.5;
  plat::Rect ice = Round(m.x0, m.y0, m.x0 + m.Length(60), m.y0 + m.Length(30));
  // An ink rounded rectangle 3 px larger is painted first, then the ice over it, which leaves a 3
  // px board all round.
  kit.RoundedRect({ice.left - 3, ice.top - 3, ice.right + 3, ice.bottom + 3}, m.Length(corner) + 3,
                  look::kInk);
  kit.RoundedRect(ice, m.Length(corner), look::kIce);
  const plat::Colour red = plat::MakeColour(196, 48, 40), blue = plat::MakeColour(40, 84, 160);
  const double thin = icon ? 0.8 : 2, thick = icon ? 1.6 : 4.5;
  // `inset` is how far the rounded corner of radius 8.5 m cuts into the ends of a line across the
  // rink at u, so lines near the ends stop at the boards. For u = 4, the inset is 8.5 - sqrt(72.25
  // - 20.25), about 1.29 m. Between the corners it is 0.
  auto across = [&](double u, double width, plat::Colour colour) {
    double inset = u < corner ? corner - std::sqrt(corner * corner - (corner - u) * (corner - u))
                   : u > 60 - corner
                       ? corner - std::sqrt(corner * corner - (u - 60 + corner) * (u - 60 + corner))
                       : 0;
    kit.Line(m.At(u, inset + 0.2), m.At(u, 30 - inset - 0.2), width, colour);
  };
  // The goal lines are 4 m from each end, the centre red line is at 30 m, and the blue lines are
  // 7.75 m either side of it.
  across(4, thin, red);
  across(56, thin, red);
  across(30, thick, red);
  across(22.25, thick, blue);
  across(37.75, thick, blue);
  // Face-off circles and spots; the goal creases.
  kit.Ring(m.At(30, 15), m.Length(4.5), thin, blue);
  kit.Disc(m.At(30, 15), m.Length(0.3) + 0.5, blue);
  // The four end-zone face-off circles sit 20 m from the centre line and 7.5 m in from each side.
  for (double u : {10.0, 50.0})
    for (double v : {7.5, 22.5}) {
      kit.Ring(m.At(u, v), m.Length(4.5), thin, red);
      kit.Disc(m.At(u, v), m.Length(0.3) + 0.5, red);
    }
  // These are the neutral-zone spots, with no circles.
  for (double u : {24.0, 36.0})
    for (double v : {7.5, 22.5}) kit.Disc(m.At(u, v), m.Length(0.3) + 0.5, red);
  // The goal creases are half circles of 1.8 m on the goal lines, each opening toward the centre.
  kit.Arc(m.At(4, 15), m.Length(1.8), thin, -90, 90, blue);
  kit.Arc(m.At(56, 15), m.Length(1.8), thin, 90, 270, blue);
  // Each goal is a red block 1.1 m deep behind the goal line and 1.83 m wide (15 ± 0.915).
  for (double u : {4.0, 56.0}) {
    double back = u < 30 ? u - 1.1 : u + 1.1;
    kit.Fill(Round(std::min(m.At(u, 0).x, m.At(back, 0).x), m.At(0, 15 - 0.915).y,
                   std::max(m.At(u, 0).x, m.At(back, 0).x), m.At(0, 15 + 0.915).y),
             red);
  }
  // The thumbnail ends here, without the puck, the labels or the areas.
  if (icon) return plan;
  // The puck at the centre spot.
  kit.Disc(m.At(30, 15), 5, look::kInk);
  Dimension(plan.bitmap, m.At(0, 30), m.At(60, 30), -26, "60 м");
  Dimension(plan.bitmap, m.At(60, 0), m.At(60, 30), 24, "30 м");
  Callout(plan.bitmap, m.At(22.25, 2), Round(m.x0 + 60, m.y0 - 26, m.x0 + 250, m.y0 - 10),
          "синяя линия");
  Callout(plan.bitmap, m.At(30, 28),
          Round(m.x0 + m.Length(60) - 180, m.y0 + m.Length(30) + 34, m.x0 + m.Length(60) - 40,
                m.y0 + m.Length(30) + 50),
          "центральная красная линия", Align::Right);
  Callout(plan.bitmap, m.At(56, 16.5),
          Round(m.x0 + m.Length(60) - 170, m.y0 - 26, m.x0 + m.Length(60), m.y0 - 10),
          "площадь ворот", Align::Right);
  Callout(plan.bitmap, m.At(10, 22.5 + 4.5),
          Round(m.x0, m.y0 + m.Length(30) + 34, m.x0 + 180, m.y0 + m.Length(30) + 50),
          "круг вбрасывания");
  // The puck area is an 18 px square around the centre spot; the whole ice rectangle links to the
  // hockey topic.
  PointF puck = m.At(30, 15);
  plan.areas.push_back(
      {Round(puck.x - 9, puck.y - 9, puck.x + 9, puck.y + 9), "$m_equip_puck,BIGPIC"});
  plan.areas.push_back({ice, "sp_icehockey"});
  return plan;
}

// The pool is 50 x 25 m. The icon uses 0.96 px per metre (48 x 24 px); the sheet uses 10 px per
// metre (500 x 250 px from (64, 86)).
Plan Pool(const StatsData&, Detail detail) {
  const bool icon = detail == Detail::Icon;
  Plan plan;
  Scale m{};
  if (icon) {
    plan.bitmap = IconPaper(look::kPale);
    m = {1.5, 16.5, 48.0 / 50};
  } else {
    Sheet sheet = Paper({640, 420}, "Плавательный бассейн 50 м");
    plan.bitmap = std::move(sheet.bitmap);
    m = {64, 86, 10};
  }
  DrawKit kit(plan.bitmap);
  plat::Rect water = Round(m.x0, m.y0, m.x0 + m.Length(50), m.y0 + m.Length(25));
  // A 6 px sage deck surrounds the water on the sheet only.
  if (!icon)
    kit.Fill({water.left - 6, water.top - 6, water.right + 6, water.bottom + 6}, look::kSage);
  kit.Fill(water, look::kWater);
  const plat::Colour dark = plat::MakeColour(34, 60, 80);
  // There are eight lanes of 2.5 m with ropes at v = 2.5 to 22.5, which leaves 2.5 m of water
  // outside each edge rope.
  const double lane = 2.5;
  // Lane marks on the bottom: a line down the middle of each lane ending in a T 2 m from the wall.
  for (int i = 0; i < 8; ++i) {
    // v is the middle of lane i: 3.75 m for lane 1, down to 21.25 m for lane 8.
    double v = lane * (i + 1) + lane / 2;
    kit.Line(m.At(2, v), m.At(48, v), icon ? 0.7 : m.Length(0.25), dark);
    if (!icon) {
      kit.Line(m.At(2, v - 0.5), m.At(2, v + 0.5), m.Length(0.25), dark);
      kit.Line(m.At(48, v - 0.5), m.At(48, v + 0.5), m.Length(0.25), dark);
    }
  }
  // Lane ropes in colours.
  for (int i = 0; i <= 8; ++i) {
    double v = lane * (i + 1);
    for (double u = 0; u < 50; u += 1) {
      bool end = u < 5 || u >= 45;
      kit.Line(m.At(u + 0.15, v), m.At(u + 0.85, v), icon ? 0.8 : 2.4,
               end ? plat::MakeColour(196, 48, 40)
                   : (static_cast<int>(u) % 2 ? look::kWhite : plat::MakeColour(230, 200, 60)));
    }
  }
  if (icon) return plan;
  // Backstroke flags 5 m from each wall and the false-start rope 15 m from the start.
  for (double u : {5.0, 45.0})
    for (double v = -0.6; v < 25.6; v += 1.3)
      kit.Line(m.At(u, v), m.At(u, v + 0.6), 1.5, look::kDarkRed);
  for (double v = -0.6; v < 25.6; v += 0.7)
    kit.Line(m.At(15, v), m.At(15, v + 0.35), 1.5, look::kInk);
  // Each lane number is centred 3.2 m before the start wall on its lane's middle line, so lane 1
  // is the top lane.
  for (int i = 0; i < 8; ++i) {
    PointF at = m.At(-3.2, lane * (i + 1) + lane / 2);
    PutText(plan.bitmap, std::to_string(i + 1), Round(at.x - 10, at.y - 8, at.x + 10, at.y + 8),
            {.pixels = 12, .bold = true, .colour = look::kInk}, Align::Centre);
  }
  Dimension(plan.bitmap, m.At(0, 25), m.At(50, 25), -28, "50 м");
  Dimension(plan.bitmap, m.At(50, 0), m.At(50, 25), 28, "25 м");
  // Both measures run along the top edge, where a positive offset goes upward. Offsets of 14 and
  // 30 px stack the 5 m and 15 m measures without overlap.
  Dimension(plan.bitmap, m.At(0, 0), m.At(5, 0), 14, "5 м");
  Dimension(plan.bitmap, m.At(0, 0), m.At(15, 0), 30, "15 м");
  Callout(plan.bitmap, m.At(45, -0.6),
          Round(m.x0 + m.Length(50) - 200, m.y0 - 40, m.x0 + m.Length(50), m.y0 - 24),
          "флажки для плывущих на спине", Align::Right);
  Callout(plan.bitmap, m.At(30, 3.75),
          Round(m.x0 + m.Length(50) - 130, m.y0 + m.Length(25) + 30, m.x0 + m.Length(50) - 20,
                m.y0 + m.Length(25) + 46),
          "8 дорожек", Align::Right);
  // A band of water from v = 10 to 15 m links to the swimming picture; the whole water links to
  // the swimming topic.
  plan.areas.push_back({Round(m.x0, m.y0 + m.Length(10), m.x0 + m.Length(50), m.y0 + m.Length(15)),
                        "$m_pic_swimming,BIGPIC"});
  plan.areas.push_back({water, "sp_swimming"});
  return plan;
}

Plan Stadium(const StatsData&, Detail detail) {
  const bool icon = detail == Detail::Icon;
  Plan plan;
  // The standard 400 m track: straights of 84.39 m and bends of 36.5 m radius, 8 lanes of
  // 1.22 m; u along the straights from the start of the home straight's bend, v across.
  const double straight = 84.39, radius = 36.5, lanes = 8, laneWidth = 1.22;
  // outer = 36.5 + 8 × 1.22 = 46.26 m, so the whole oval is 84.39 + 2 × 46.26 = 176.91 m long. u =
  // 0 and u = straight are the centres of the two bends.
  const double outer = radius + lanes * laneWidth;
  Scale m{};
  if (icon) {
    plan.bitmap = IconPaper(look::kPale);
    // The icon fits 176.91 m into 49 px (about 0.277 px per metre). The origin is placed one bend
    // radius in from x = 1, at the icon's mid-height.
    double s = 49.0 / (straight + 2 * outer);
    m = {1 + outer * s, 28.5, s};
  } else {
    Sheet sheet = Paper({640, 430}, "Легкоатлетический стадион");
    plan.bitmap = std::move(sheet.bitmap);
    double s = 3.2;
    // At 3.2 px per metre the oval is about 566 px wide and is centred on the 640 px sheet, with
    // its top edge at y = 66.
    m = {(640 - (straight + 2 * outer) * s) / 2 + outer * s, 66 + outer * s, s};
  }
  DrawKit kit(plan.bitmap);
  // Builds the outline from two half circles of 37 points each, about (0, 0) and (straight, 0).
  // The polygon's closing edges between them form the straights.
  auto oval = [&](double r, plat::Colour colour) {
    std::vector<PointF> points;
    for (int i = 0; i <= 36; ++i) {
      double a = std::numbers::pi / 2 + std::numbers::pi * i / 36;
      points.push_back(m.At(r * std::cos(a), -r * std::sin(a)));
    }
    for (int i = 0; i <= 36; ++i) {
      double a = -std::numbers::pi / 2 + std::numbers::pi * i / 36;
      points.push_back(m.At(straight + r * std::cos(a), -r * std::sin(a)));
    }
    kit.Polygon(points, colour);
  };
  // The layers are painted from the outside in, each over the last: a sage rim 1.5 m beyond the
  // track, the track, then the grass infield.
  oval(outer + 1.5, look::kSage);
  oval(outer, look::kTrack);
  oval(radius, look::kGrass);
  const double w = icon ? 0.6 : 1.0;
  // Only the seven inner lane dividers are drawn; the inner and outer edges show as the change of
  // colour.
  for (int i = 1; i < lanes; ++i) {
    double r = radius + i * laneWidth;
    kit.Line(m.At(0, -r), m.At(straight, -r), w, look::kWhite);
    kit.Line(m.At(0, r), m.At(straight, r), w, look::kWhite);
    kit.Arc(m.At(0, 0), m.Length(r), w, 90, 270, look::kWhite);
    kit.Arc(m.At(straight, 0), m.Length(r), w, -90, 90, look::kWhite);
  }
  if (icon) return plan;
  // Finish line at the end of the home straight; the 100 m start at the straight's extension.
  kit.Line(m.At(straight, radius), m.At(straight, outer), 2, look::kWhite);
  // Field events inside: long jump runway and pit along the back straight, high jump fan,
  // shot and discus circles, the javelin runway towards a bend.
  plat::Colour sand = plat::MakeColour(226, 206, 150), apron = plat::MakeColour(200, 176, 150);
  // The long jump runway is 1.2 m wide, from u = 8 to 58, near the back straight. The 9 m sand pit
  // follows it.
  kit.Fill(Round(m.At(8, -radius + 4).x, m.At(8, -radius + 4).y, m.At(58, -radius + 5.2).x,
                 m.At(58, -radius + 5.2).y),
           apron);
  kit.Fill(Round(m.At(58, -radius + 3).x, m.At(58, -radius + 3).y, m.At(67, -radius + 6).x,
                 m.At(67, -radius + 6).y),
           sand);
  // The high jump fan in the D at the left end: a sector of the apron.
  std::vector<PointF> fan = {m.At(-4, 0)};
  for (int i = 0; i <= 16; ++i) {
    double a = (125 + 110.0 * i / 16) * std::numbers::pi / 180;
    fan.push_back(m.At(-4 + 26 * std::cos(a), -26 * std::sin(a)));
  }
  kit.Polygon(fan, apron);
  // The shot circle has a 1.07 m radius and the discus circle 1.25 m. The discus cage arc spans
  // 120..420 degrees, which leaves 60 degrees open.
  PointF shot = m.At(24, 12), discus = m.At(60, 12);
  kit.Disc(shot, m.Length(1.07), apron);
  kit.Ring(shot, m.Length(1.07), 1.2, look::kWhite);
  kit.Disc(discus, m.Length(1.25), apron);
  kit.Arc(discus, m.Length(3.5), 1.2, 120, 420, look::kInk);
  kit.Fill(Round(m.At(70, 11).x, m.At(70, 11).y, m.At(100, 13).x, m.At(100, 13).y), apron);
  // Hurdles on the home straight.
  for (int i = 0; i < 10; ++i) {
    double u = straight - 110 + 13.72 + 9.14 * i;
    if (u < 0) continue;
    kit.Line(m.At(u, radius + 0.2), m.At(u, outer - 0.2), 1.6, look::kWhite);
  }
  // The labels sit at fixed pixel rows: y 52..68 above the oval and 376..392 below it. The sheet
  // scale never changes, so these do not move.
  Callout(plan.bitmap, m.At(40, -radius + 4.6), Round(190, 52, 400, 68),
          "прыжки в длину и тройной");
  Callout(plan.bitmap, m.At(-18, -6), Round(20, 52, 150, 68), "прыжки в высоту");
  Callout(plan.bitmap, shot, Round(190, 376, 330, 392), "толкание ядра");
  Callout(plan.bitmap, discus, Round(345, 376, 480, 392), "метание диска");
  Callout(plan.bitmap, m.At(96, 12), Round(490, 52, 620, 68), "метание копья", Align::Right);
  Callout(plan.bitmap, m.At(straight, outer - 2), Round(500, 376, 620, 392), "финиш", Align::Right);
  Callout(plan.bitmap, m.At(straight - 40, radius + 5), Round(20, 376, 170, 392), "барьеры 110 м");
  Dimension(plan.bitmap, m.At(0, -radius + 14), m.At(straight, -radius + 14), 0, "84,39 м",
            look::kWhite, look::kGrass);
  Dimension(plan.bitmap, m.At(straight, 0), m.At(straight + radius, 0), 0, "R 36,5 м", look::kWhite,
            look::kGrass);
  plan.areas.push_back(
      {Round(shot.x - 10, shot.y - 10, shot.x + 10, shot.y + 10), "$m_equip_shot,BIGPIC"});
  plan.areas.push_back({Round(discus.x - 14, discus.y - 14, discus.x + 14, discus.y + 14),
                        "$m_equip_discus,BIGPIC"});
  plan.areas.push_back({Round(m.At(70, 9).x, m.At(70, 9).y, m.At(100, 15).x, m.At(100, 15).y),
                        "$m_equip_javelin,BIGPIC"});
  // The hurdle area covers the last 100 m of the home straight across all lanes.
  plan.areas.push_back({Round(m.At(straight - 100, radius).x, m.At(0, radius).y,
                              m.At(straight, 0).x, m.At(0, outer).y),
                        "$m_equip_hurdle,BIGPIC"});
  // The area spans the whole track, from the outer edge of one bend to the other.
  plan.areas.push_back(
      {Round(m.At(-outer, 0).x, m.At(0, -outer).y, m.At(straight + outer, 0).x, m.At(0, outer).y),
       "sp_athletics"});
  return plan;
}

// Stats are not used. The profile is laid out in the sheet's 640 x 430 pixel space; the icon
// squeezes it by separate x and y factors into 51 x 57.
Plan SkiJump(const StatsData& stats, Detail detail) {
  const bool icon = detail == Detail::Icon;
  Plan plan;
  if (icon) {
    plan.bitmap = IconPaper(plat::MakeColour(214, 228, 236));
  } else {
    plan.bitmap = Paper({640, 430}, "Профиль трамплина").bitmap;
  }
  DrawKit kit(plan.bitmap);
  const double sx = icon ? 51 / 640.0 : 1, sy = icon ? 57 / 430.0 : 1;
  auto P = [&](double x, double y) { return PointF{x * sx, y * sy}; };
  // The profile: tower and inrun, the take-off table, the landing hill bending into the outrun.
  std::vector<PointF> hill = {P(30, 92),   P(66, 92),   P(150, 152), P(188, 178), P(204, 184),
                              P(214, 186), P(262, 212), P(320, 262), P(380, 316), P(430, 350),
                              P(480, 372), P(540, 382), P(626, 384), P(626, 418), P(30, 418)};
  kit.Polygon(hill, icon ? look::kWhite : plat::MakeColour(236, 242, 246));
  // Only the slope is stroked (12 segments); the two closing edges are not.
  for (std::size_t i = 0; i + 1 < 13; ++i)
    kit.Line(hill[i], hill[i + 1], icon ? 1.2 : 2.5, look::kDeepTeal);
  // The grey block above the inrun start is the tower.
  kit.Fill(plans::Round(30 * sx, 60 * sy, 48 * sx, 92 * sy), look::kGrey);
  // The flight: a curve from the table to the K point, and the jumper on it.
  PointF table = P(214, 186), kPoint = P(430, 350);
  std::vector<PointF> flight;
  for (int i = 0; i <= 20; ++i) {
    double t = i / 20.0;
    double x = table.x + (kPoint.x - table.x) * t;
    double y = table.y + (kPoint.y - table.y) * t * t * 0.9 + (kPoint.y - table.y) * t * 0.1 -
               26 * sy * std::sin(t * std::numbers::pi);
    flight.push_back({x, y});
  }
  // Every other of the 20 segments is drawn, which gives 10 dashes.
  for (std::size_t i = 0; i + 1 < flight.size(); i += 2)
    kit.Line(flight[i], flight[i + 1], icon ? 0.8 : 1.5, look::kDarkRed);
  // The K-point mark is a short slanted stroke, 12 px wide and 20 px tall before scaling, across
  // the hill.
  kit.Line({kPoint.x - 6 * sx, kPoint.y - 10 * sy}, {kPoint.x + 6 * sx, kPoint.y + 10 * sy},
           icon ? 1.5 : 3, look::kDarkRed);
  if (icon) return plan;
  Callout(plan.bitmap, P(110, 124), Round(120, 80, 220, 96), "разгон");
  Callout(plan.bitmap, P(210, 186), Round(240, 150, 360, 166), "стол отрыва");
  Callout(plan.bitmap, P(330, 270), Round(360, 222, 530, 238), "гора приземления");
  Callout(plan.bitmap, kPoint, Round(470, 300, 600, 316), "K-точка");
  Callout(plan.bitmap, P(560, 383), Round(440, 398, 600, 414), "зона остановки", Align::Right);
  PutText(plan.bitmap, "Нормальный трамплин — K90, большой — K120", Round(30, 56, 620, 74),
          {.pixels = 12, .italic = true, .colour = look::kGrey}, Align::Right);
  (void)stats;
  // flight[10] is the curve at t = 0.5. A 40 px square there links to the ski-jumping picture.
  PointF mid = flight[10];
  plan.areas.push_back(
      {Round(mid.x - 20, mid.y - 20, mid.x + 20, mid.y + 20), "$m_pic_skijumping,BIGPIC"});
  plan.areas.push_back({Round(30, 52, 626, 418), "sp_skijumping"});
  return plan;
}

}  // namespace plans

namespace {

using PlanPainter = Plan (*)(const StatsData&, Detail);

// Captureless lambdas convert to PlanPainter, so a single PersonCard can serve several entries,
// each bound to one person.
struct Drawing {
  std::string_view name;
  PlanPainter paint;
};

constexpr std::array kDrawings = {
    Drawing{"map_pitch", plans::Pitch},
    Drawing{"map_rink", plans::Rink},
    Drawing{"map_pool", plans::Pool},
    Drawing{"map_stadium", plans::Stadium},
    Drawing{"map_skijump", plans::SkiJump},
    Drawing{"map_summerhosts", plans::SummerHosts},
    Drawing{"map_winterhosts", plans::WinterHosts},
    Drawing{"map_wcfinals", plans::FinalCities},
    Drawing{"scheme_decathlon", plans::Decathlon},
    Drawing{"scheme_wc1998", plans::Bracket1998},
    Drawing{"equip_ball", plans::Ball},
    Drawing{"equip_puck", plans::Puck},
    Drawing{"equip_javelin", plans::Javelin},
    Drawing{"equip_discus", plans::Discus},
    Drawing{"equip_shot", plans::Shot},
    Drawing{"equip_hoop", plans::Hoop},
    Drawing{"equip_net", plans::Net},
    Drawing{"equip_hurdle", plans::Hurdle},
    Drawing{"card_louis",
            [](const StatsData& s, Detail d) { return plans::PersonCard("louis", s, d); }},
    Drawing{"card_owens",
            [](const StatsData& s, Detail d) { return plans::PersonCard("owens", s, d); }},
    Drawing{"card_zatopek",
            [](const StatsData& s, Detail d) { return plans::PersonCard("zatopek", s, d); }},
    Drawing{"card_bikila",
            [](const StatsData& s, Detail d) { return plans::PersonCard("bikila", s, d); }},
    Drawing{"card_borzov",
            [](const StatsData& s, Detail d) { return plans::PersonCard("borzov", s, d); }},
    Drawing{"card_lewis",
            [](const StatsData& s, Detail d) { return plans::PersonCard("lewis", s, d); }},
};

// Built at compile time from the table. Its order follows kDrawings.
constexpr auto kNames = NamesOf(kDrawings);

}  // namespace

std::span<const std::string_view> PlanNames() {
  return kNames;
}

// This is a linear search on the exact stem, and the first matching entry wins. An unknown stem
// returns nullopt, and so does a painter that returns an empty bitmap.
std::optional<Plan> PaintPlan(std::string_view stem, const StatsData& stats, Detail detail) {
  for (const Drawing& d : kDrawings) {
    if (d.name != stem) continue;
    Plan plan = d.paint(stats, detail);
    if (plan.bitmap.IsEmpty()) return std::nullopt;
    return plan;
  }
  return std::nullopt;
}

}  // namespace lexo::disk::media
