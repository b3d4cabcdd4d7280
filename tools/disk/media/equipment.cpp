// Drawings of equipment with the measures the rules fix: the football, the ice hockey puck,
// the men's javelin, discus and shot, the basketball ring, the volleyball net and a hurdle of
// the 110 m race.
#include <array>
#include <cmath>
#include <numbers>

#include "plan_parts.h"

namespace lexo::disk::media::plans {
namespace {

// The full sheet; every drawing coordinate below is in this sheet's pixels, and Canvas maps it
// down for the icon.
constexpr plat::Size kSheet{560, 400};

// Notes under the drawing, one a line.
void Notes(plat::DeviceBitmap& bitmap, std::initializer_list<std::string_view> lines) {
  std::int32_t y = bitmap.Height() - 22 - 20 * static_cast<std::int32_t>(lines.size() - 1);
  for (std::string_view line : lines) {
    PutText(bitmap, line, {24, y - 9, bitmap.Width() - 24, y + 9},
            {.pixels = 14, .colour = look::kInk}, Align::Centre);
    y += 20;
  }
}

// A picture on its own: the sheet for the big one, or the thumbnail's paper with the drawing
// scaled into it through `unit`.
struct Canvas {
  plat::DeviceBitmap bitmap;
  // At maps a point of the sheet drawing to the bitmap. For Full, unit 1 and zero offsets make it
  // the identity.
  double unit;  // pixels per drawing unit (the big sheet's pixel)
  double dx, dy;
  PointF At(double x, double y) const { return {dx + x * unit, dy + y * unit}; }
};

// For the icon, the caller's unit and offsets fit the sheet drawing onto the small paper. For
// example, Ball's 0.16, -19, -5 take the centre (280, 190) to (25.8, 25.4).
Canvas Start(std::string_view title, Detail detail, double iconUnit, double iconDx, double iconDy) {
  if (detail == Detail::Icon) return {IconPaper(look::kCream), iconUnit, iconDx, iconDy};
  return {Paper(kSheet, title).bitmap, 1, 0, 0};
}

// Five-sided patches of a ball seen face on: the middle one and five cut by the rim.
void BallPatches(DrawKit& kit, PointF c, double r) {
  // Corners lie at `turn` plus multiples of 72 degrees, each `size` from the centre, and the shape
  // is filled in ink.
  auto pentagon = [&](PointF centre, double size, double turn) {
    std::vector<PointF> points;
    for (int i = 0; i < 5; ++i) {
      double a = turn + i * 2 * std::numbers::pi / 5;
      points.push_back({centre.x + size * std::cos(a), centre.y + size * std::sin(a)});
    }
    kit.Polygon(points, look::kInk);
  };
  // The middle patch has radius 0.3 r with a corner pointing up. The outer ones are centred at
  // 0.86 r, 36 degrees off the seams, each turned by its own angle, and their corners reach 1.1 r
  // from the ball's centre.
  pentagon(c, r * 0.3, -std::numbers::pi / 2);
  for (int i = 0; i < 5; ++i) {
    double a = -std::numbers::pi / 2 + std::numbers::pi / 5 + i * 2 * std::numbers::pi / 5;
    PointF p{c.x + r * 0.86 * std::cos(a), c.y + r * 0.86 * std::sin(a)};
    pentagon(p, r * 0.24, a);
  }
  // Seams from the middle patch outwards.
  for (int i = 0; i < 5; ++i) {
    // Seams leave from the middle patch's corners, at 0.3 r along the same angles, and stop at
    // 0.62 r. Their width is at least 0.6 px so they still show in the icon.
    double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
    kit.Line({c.x + r * 0.3 * std::cos(a), c.y + r * 0.3 * std::sin(a)},
             {c.x + r * 0.62 * std::cos(a), c.y + r * 0.62 * std::sin(a)}, std::max(0.6, r * 0.02),
             look::kInk);
  }
}

}  // namespace

// The outline is a slightly larger ink disc painted under the white one: 2 units wider, but never
// less than 1 px.
Plan Ball(const StatsData&, Detail detail) {
  Canvas c = Start("Футбольный мяч", detail, 0.16, -19, -5);
  DrawKit kit(c.bitmap);
  PointF centre = c.At(280, 190);
  double r = 110 * c.unit;
  kit.Disc(centre, r + std::max(1.0, 2 * c.unit), look::kInk);
  kit.Disc(centre, r, look::kWhite);
  BallPatches(kit, centre, r);
  // The bitmap moves into the plan, so everything drawn after this goes to plan.bitmap. The icon
  // stops here without notes or areas.
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  Notes(plan.bitmap, {"Окружность 68–70 см, масса 410–450 г"});
  plan.areas.push_back({Round(170, 80, 390, 300), "sp_football"});
  return plan;
}

Plan Puck(const StatsData&, Detail detail) {
  Canvas c = Start("Хоккейная шайба", detail, 0.17, -22, -4);
  DrawKit kit(c.bitmap);
  // A cylinder seen from above at an angle: the side, then the top face.
  const double rx = 120, ry = 44, side = 64;
  PointF top = c.At(280, 150), bottom = c.At(280, 150 + side);
  std::vector<PointF> body;
  for (int i = 0; i <= 36; ++i) {
    double a = std::numbers::pi * i / 36;
    body.push_back({top.x + rx * c.unit * std::cos(a), bottom.y + ry * c.unit * std::sin(a)});
  }
  body.push_back({top.x - rx * c.unit, top.y});
  body.push_back({top.x + rx * c.unit, top.y});
  kit.Polygon(body, plat::MakeColour(40, 40, 42));
  std::vector<PointF> face;
  for (int i = 0; i < 48; ++i) {
    double a = 2 * std::numbers::pi * i / 48;
    face.push_back({top.x + rx * c.unit * std::cos(a), top.y + ry * c.unit * std::sin(a)});
  }
  kit.Polygon(face, plat::MakeColour(70, 70, 74));
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  // Lengths here are not multiplied by unit; that holds because this point is only reached for
  // Full, where unit is 1.
  Dimension(plan.bitmap, {top.x - rx, top.y + side + ry + 8}, {top.x + rx, top.y + side + ry + 8},
            -18, "7,62 см");
  Dimension(plan.bitmap, {top.x + rx + 6, top.y}, {top.x + rx + 6, top.y + side}, 30, "2,54 см");
  Notes(plan.bitmap, {"Вулканизированная резина, масса 156–170 г"});
  plan.areas.push_back({Round(160, 100, 400, 260), "sp_icehockey"});
  return plan;
}

Plan Javelin(const StatsData&, Detail detail) {
  Canvas c = Start("Копьё (мужское)", detail, 1, 0, 0);
  DrawKit kit(c.bitmap);
  // Icon unit is 1, so the icon is drawn from its own coordinates rather than by scaling the sheet
  // drawing.
  if (detail == Detail::Icon) {
    kit.Line({4, 52}, {47, 5}, 2.4, look::kDeepTeal);
    kit.Line({22, 32}, {28, 25.5}, 4, look::kDarkRed);
    kit.Line({44.5, 7.7}, {47, 5}, 1.2, look::kInk);
    return {std::move(c.bitmap), {}};
  }
  // Drawn across the sheet at a slant: a shaft thickest near the grip, a metal point.
  PointF tail{40, 270}, tip{520, 150};
  const int steps = 60;
  for (int i = 0; i < steps; ++i) {
    double t0 = static_cast<double>(i) / steps, t1 = static_cast<double>(i + 1) / steps;
    // The thickness runs 2.5 + 5.5 sin(pi min(1, 1.15 t)). It peaks at 8 near t = 0.43 and is back
    // to 2.5 from t = 0.87 on, so the grey point (t1 > 0.93) stays thin.
    double thick = 2.5 + 5.5 * std::sin(std::numbers::pi * std::min(1.0, t0 * 1.15));
    PointF a{tail.x + (tip.x - tail.x) * t0, tail.y + (tip.y - tail.y) * t0};
    PointF b{tail.x + (tip.x - tail.x) * t1, tail.y + (tip.y - tail.y) * t1};
    kit.Line(a, b, thick, t1 > 0.93 ? look::kGrey : look::kDeepTeal);
  }
  // The cord grip round the centre of gravity.
  PointF g0{tail.x + (tip.x - tail.x) * 0.52, tail.y + (tip.y - tail.y) * 0.52};
  PointF g1{tail.x + (tip.x - tail.x) * 0.58, tail.y + (tip.y - tail.y) * 0.58};
  kit.Line(g0, g1, 11, look::kDarkRed);
  Plan plan{std::move(c.bitmap), {}};
  Dimension(plan.bitmap, tail, tip, -30, "2,6–2,7 м");
  Callout(plan.bitmap, {(g0.x + g1.x) / 2, (g0.y + g1.y) / 2 - 4}, {300, 90, 460, 106},
          "обмотка (место хвата)");
  Notes(plan.bitmap, {"Масса мужского копья — 800 г"});
  plan.areas.push_back({Round(40, 140, 520, 280), "sp_athletics"});
  return plan;
}

Plan Discus(const StatsData&, Detail detail) {
  Canvas c = Start("Диск (мужской)", detail, 0.2, -30, -10);
  DrawKit kit(c.bitmap);
  // The discus in three-quarter view: rim, body and the metal centre.
  PointF centre = c.At(280, 180);
  const double rx = 150 * c.unit, ry = 70 * c.unit;
  std::vector<PointF> edge, body, plate;
  for (int i = 0; i < 64; ++i) {
    double a = 2 * std::numbers::pi * i / 64;
    // The rim ellipse is the body moved down 10 units and painted first, so only a grey crescent
    // shows under the brown body. The metal plate has 0.35 of the body's radii.
    edge.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a) + 10 * c.unit});
    body.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    plate.push_back({centre.x + rx * 0.35 * std::cos(a), centre.y + ry * 0.35 * std::sin(a)});
  }
  kit.Polygon(edge, look::kGrey);
  kit.Polygon(body, plat::MakeColour(120, 84, 50));
  kit.Polygon(plate, look::kSilver);
  kit.Ring(centre, 4 * c.unit + 1, 1, look::kInk);
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  Dimension(plan.bitmap, {centre.x - rx, centre.y + ry + 16}, {centre.x + rx, centre.y + ry + 16},
            -14, "219–221 мм");
  Notes(plan.bitmap, {"Масса мужского диска — 2 кг"});
  plan.areas.push_back({Round(130, 110, 430, 270), "sp_athletics"});
  return plan;
}

Plan Shot(const StatsData&, Detail detail) {
  Canvas c = Start("Ядро", detail, 0.2, -31, -10);
  DrawKit kit(c.bitmap);
  PointF centre = c.At(280, 180);
  const double r = 100 * c.unit;
  // Shading by concentric discs towards a highlight up and left.
  for (int i = 0; i < 24; ++i) {
    double t = i / 23.0;
    PointF p{centre.x - r * 0.35 * t, centre.y - r * 0.35 * t};
    kit.Disc(p, r * (1 - 0.85 * t),
             Mix(plat::MakeColour(48, 50, 52), plat::MakeColour(170, 172, 176), t));
  }
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  Notes(plan.bitmap, {"Масса ядра: 7,26 кг у мужчин, 4 кг у женщин"});
  plan.areas.push_back({Round(180, 80, 380, 280), "sp_athletics"});
  return plan;
}

Plan Hoop(const StatsData&, Detail detail) {
  Canvas c = Start("Баскетбольное кольцо", detail, 0.14, -14, -2);
  DrawKit kit(c.bitmap);
  // u scales widths as At scales points; each width has a floor so thin lines do not vanish in the
  // icon.
  auto u = [&](double v) { return v * c.unit; };
  // Side view from the court: the post and arm, the board, the ring with its net, the floor.
  PointF floor0 = c.At(60, 360), floor1 = c.At(520, 360);
  kit.Line(floor0, floor1, std::max(1.0, u(3)), look::kInk);
  kit.Line(c.At(120, 360), c.At(120, 70), std::max(1.5, u(10)), look::kGrey);
  kit.Line(c.At(120, 80), c.At(300, 80), std::max(1.5, u(8)), look::kGrey);
  kit.Fill(Round(c.At(300, 40).x, c.At(300, 40).y, c.At(310, 150).x, c.At(310, 150).y),
           look::kDeepTeal);
  PointF ring = c.At(350, 120);
  // The ring is 80 units wide, centred at (350, 120), and the arm joins the board to its near
  // edge. Net strings start every 20 units on the ring and end 11 apart, 60 below, so the net
  // narrows to about half.
  kit.Line({ring.x - u(40), ring.y}, {ring.x + u(40), ring.y}, std::max(1.0, u(4)), look::kDarkRed);
  kit.Line(c.At(310, 120), {ring.x - u(40), ring.y}, std::max(1.0, u(3)), look::kDarkRed);
  for (int i = 0; i <= 4; ++i) {
    double x = ring.x - u(40) + i * u(20);
    kit.Line({x, ring.y}, {ring.x - u(22) + i * u(11), ring.y + u(60)}, std::max(0.6, u(1.5)),
             look::kGrey);
  }
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  Dimension(plan.bitmap, {440, 360}, {440, 120}, -20, "3,05 м");
  Dimension(plan.bitmap, {ring.x - 40, ring.y}, {ring.x + 40, ring.y}, 22, "Ø 45 см");
  Notes(plan.bitmap, {"Верх кольца — на высоте 3,05 м от пола"});
  plan.areas.push_back({Round(280, 30, 420, 200), "sp_basketball"});
  return plan;
}

Plan Net(const StatsData&, Detail detail) {
  Canvas c = Start("Волейбольная сетка", detail, 0.09, 0.5, 6);
  DrawKit kit(c.bitmap);
  auto u = [&](double v) { return v * c.unit; };
  // The mesh has 8 rows (110 to 180) and 43 columns (70 to 490) at 10-unit spacing. The white band
  // is filled and framed after the mesh, so it covers the top row.
  const double floorY = 360, top = 110, netHeight = 70;
  kit.Line(c.At(20, floorY), c.At(540, floorY), std::max(1.0, u(3)), look::kInk);
  for (double x : {60.0, 500.0})
    kit.Line(c.At(x, floorY), c.At(x, top - 20), std::max(1.5, u(8)), look::kGrey);
  // The mesh between the white bands.
  for (double y = top; y <= top + netHeight; y += 10)
    kit.Line(c.At(70, y), c.At(490, y), std::max(0.5, u(1)), look::kInk);
  for (double x = 70; x <= 490; x += 10)
    kit.Line(c.At(x, top), c.At(x, top + netHeight), std::max(0.5, u(1)), look::kInk);
  kit.Fill(
      Round(c.At(66, top - 4).x, c.At(66, top - 4).y, c.At(494, top + 4).x, c.At(494, top + 4).y),
      look::kWhite);
  kit.Frame(
      Round(c.At(66, top - 4).x, c.At(66, top - 4).y, c.At(494, top + 4).x, c.At(494, top + 4).y),
      look::kInk);
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  Dimension(plan.bitmap, {520, floorY}, {520, top - 4}, 18, "2,43 м (мужчины)");
  Dimension(plan.bitmap, {70, top}, {70, top + netHeight}, 18, "1 м");
  Notes(plan.bitmap, {"Высота сетки: 2,43 м у мужчин, 2,24 м у женщин"});
  plan.areas.push_back({Round(60, 90, 500, 190), "sp_volleyball"});
  return plan;
}

Plan Hurdle(const StatsData&, Detail detail) {
  Canvas c = Start("Барьер для бега на 110 м", detail, 0.11, -3, 8);
  DrawKit kit(c.bitmap);
  auto u = [&](double v) { return v * c.unit; };
  // As the runner sees it: two uprights on their feet and the striped top board.
  const double floorY = 350, top = 150, left = 170, right = 390;
  kit.Line(c.At(40, floorY), c.At(520, floorY), std::max(1.0, u(3)), look::kInk);
  for (double x : {left, right}) {
    kit.Line(c.At(x, floorY), c.At(x, top + 20), std::max(1.5, u(7)), look::kGrey);
    kit.Fill(Round(c.At(x - 14, floorY - 8).x, c.At(x - 14, floorY - 8).y, c.At(x + 14, floorY).x,
                   c.At(x + 14, floorY).y),
             look::kGrey);
  }
  // The board reaches 10 past each upright: 240 units in 7 stripes of about 34.3. Even stripes are
  // ink, so with an odd count both ends are ink; the frame goes on last, over the stripes.
  const int stripes = 7;
  for (int i = 0; i < stripes; ++i) {
    double x0 = left - 10 + i * (right - left + 20) / stripes,
           x1 = left - 10 + (i + 1) * (right - left + 20) / stripes;
    kit.Fill(Round(c.At(x0, top).x, c.At(x0, top).y, c.At(x1, top + 22).x, c.At(x1, top + 22).y),
             i % 2 ? look::kWhite : look::kInk);
  }
  kit.Frame(Round(c.At(left - 10, top).x, c.At(left - 10, top).y, c.At(right + 10, top + 22).x,
                  c.At(right + 10, top + 22).y),
            look::kInk);
  Plan plan{std::move(c.bitmap), {}};
  if (detail == Detail::Icon) return plan;
  // Measured from the floor to the board's top edge, in sheet pixels, which is valid only because
  // the icon has returned already.
  Dimension(plan.bitmap, {440, floorY}, {440, top}, 20, "1,067 м");
  Notes(plan.bitmap, {"10 барьеров: первый в 13,72 м от старта, далее через 9,14 м"});
  plan.areas.push_back({Round(150, 140, 410, 360), "sp_athletics"});
  return plan;
}

}  // namespace lexo::disk::media::plans
