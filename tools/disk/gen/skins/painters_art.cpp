// Artwork of the title screen and its neighbours, drawn from shapes: the title pictures, the
// collages of the title objects, the quiet background, the advertisement bar and its
// pictures. Figures are pictograms of our own (no emblem of any real organisation).
#include <cmath>
#include <numbers>
#include <string>

#include "painters.h"
#include "plat/cp1251.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

using plat::cp1251::literals::operator""_cp;

constexpr double kPi = std::numbers::pi;

// A pictogram figure from a head and limbs; angles in degrees from straight down.
struct Pose {
  double torso;        // lean of the torso from vertical (positive: forward, to the right)
  // Each limb is two absolute angles in Step's convention. The first runs from the root to the
  // joint, the second from the joint to the end; the second is not relative to the first.
  double armFront[2];  // upper arm, forearm
  double armBack[2];
  double legFront[2];  // thigh, shin
  double legBack[2];
};

// Moves `length` from `from` along a direction measured from straight down, turning towards +x as
// degrees grow: 0 gives (x, y + length) and 90 gives (x + length, y). A negative length walks the
// opposite way, which Figure uses to go upwards.
PointF Step(PointF from, double length, double degrees) {
  double r = degrees * kPi / 180;
  return {from.x + length * std::sin(r), from.y + length * std::cos(r)};
}

// Builds the figure up from the hip. The torso is 0.42 size, the head sits 0.16 size beyond the
// neck, the arms are two 0.2-size segments from near the neck and the legs two 0.25-size segments
// from the hip. Line widths scale with size.
void Figure(DrawKit& kit, PointF hip, double size, const Pose& pose, plat::Colour colour) {
  double limb = size * 0.13;
  PointF neck = Step(hip, -size * 0.42, -pose.torso);
  // Keeps the sideways offset but forces the neck above the hip whatever the lean, by taking the
  // vertical distance as absolute and subtracting it; the head gets the same treatment below.
  neck = {hip.x + (neck.x - hip.x), hip.y - std::abs(neck.y - hip.y)};
  PointF head = Step(neck, -size * 0.16, -pose.torso);
  head = {neck.x + (head.x - neck.x), neck.y - std::abs(head.y - neck.y)};
  kit.Line(hip, neck, limb * 1.2, colour);
  kit.Disc(head, size * 0.11, colour);
  auto limbs = [&](PointF root, const double* angles, double length) {
    PointF joint = Step(root, length, angles[0]);
    PointF end = Step(joint, length, angles[1]);
    kit.Line(root, joint, limb, colour);
    kit.Line(joint, end, limb * 0.9, colour);
    return end;
  };
  PointF shoulder = Step(neck, size * 0.05, 180 - pose.torso);
  // Only 30% of the sideways offset is kept and the vertical part is pushed downwards, so the
  // shoulder stays just below the neck even under a strong lean.
  shoulder = {neck.x + (shoulder.x - neck.x) * 0.3, neck.y + std::abs(shoulder.y - neck.y)};
  limbs(shoulder, pose.armFront, size * 0.2);
  limbs(shoulder, pose.armBack, size * 0.2);
  limbs(hip, pose.legFront, size * 0.25);
  limbs(hip, pose.legBack, size * 0.25);
}

// Values are torso lean, then front arm, back arm, front leg and back leg, each limb as two
// absolute angles.
const Pose kRunner{18, {-60, -150}, {60, 20}, {-70, 10}, {40, 100}};
const Pose kSkier{35, {-40, -10}, {50, 30}, {-25, 30}, {-10, 40}};
const Pose kKicker{-8, {-80, -40}, {80, 60}, {-60, -100}, {5, 5}};
const Pose kSkater{45, {70, 60}, {100, 80}, {-30, 20}, {60, 100}};
const Pose kJumper{60, {-120, -150}, {-110, -140}, {-100, -60}, {-80, -20}};

void Stadium(DrawKit& kit, PointF centre, double width, double height, int lanes,
             plat::Colour colour) {
  for (int lane = 0; lane < lanes; ++lane) {
    // Each lane shrinks width and height by 14, so the straights keep their length. For 300 by 92,
    // lane 0 has r = 46 and straight = 104, lane 1 has r = 39 and straight = 104 again;
    // half-circle ends join them.
    double w = width - lane * 14, h = height - lane * 14;
    double r = h / 2;
    double straight = w / 2 - r;
    kit.Line({centre.x - straight, centre.y - r}, {centre.x + straight, centre.y - r}, 1.3, colour);
    kit.Line({centre.x - straight, centre.y + r}, {centre.x + straight, centre.y + r}, 1.3, colour);
    kit.Arc({centre.x + straight, centre.y}, r, 1.3, -90, 90, colour);
    kit.Arc({centre.x - straight, centre.y}, r, 1.3, 90, 270, colour);
  }
}

// One half of a laurel wreath round `centre`: a stem along the circle from the bottom up and
// leaves in pairs along it, pointing up the stem.
void Laurel(DrawKit& kit, PointF centre, double radius, bool right, plat::Colour colour) {
  // side mirrors the half, -1 to the left and +1 to the right. theta is measured from the bottom
  // of the circle, so at(0) lies directly below centre.
  const double side = right ? 1 : -1;
  auto at = [&](double theta) {
    return PointF{centre.x + side * radius * std::sin(theta), centre.y + radius * std::cos(theta)};
  };
  // Forty segments of 3.6 degrees draw the stem from 15 to 159 degrees, leaving gaps at the bottom
  // and top between the halves. The 1.2 floor on the width keeps small wreaths visible.
  for (int i = 0; i < 40; ++i) {
    double a = (15 + i * 3.6) * kPi / 180, b = (15 + (i + 1) * 3.6) * kPi / 180;
    kit.Line(at(a), at(b), std::max(1.2, radius / 28), colour);
  }
  const double length = radius * 0.24, width = radius * 0.09;
  // Seven leaf pairs at 30, 49, and so on up to 144 degrees, one leaf of each pair on either side
  // of the stem.
  for (int i = 0; i < 7; ++i) {
    double theta = (30 + i * 19) * kPi / 180;
    PointF p = at(theta);
    // tangent is the derivative of at() with respect to theta, the direction the stem grows, and
    // normal points away from centre; mixing them by 0.6 tilts each leaf.
    PointF tangent{side * std::cos(theta), -std::sin(theta)};
    PointF normal{side * std::sin(theta), std::cos(theta)};
    for (double out : {-1.0, 1.0}) {
      // The leaf leans 35 degrees away from the stem, outwards or inwards.
      double lean = 0.6;
      PointF axis{tangent.x + out * lean * normal.x, tangent.y + out * lean * normal.y};
      double n = std::hypot(axis.x, axis.y);
      // Normalising the axis keeps the leaf length independent of the tilt.
      axis = {axis.x / n, axis.y / n};
      PointF across{-axis.y, axis.x};
      // The leaf centre lies 0.55 length along the axis and u reaches back by the same amount, so
      // the base of the leaf touches the stem point p.
      PointF mid{p.x + axis.x * length * 0.55, p.y + axis.y * length * 0.55};
      std::vector<PointF> leaf;
      for (int k = 0; k < 16; ++k) {
        double t = k / 16.0 * 2 * kPi;
        // The factor 1 - 0.35 cos t narrows the half towards the outer end and widens the half
        // near the stem, so each leaf tapers to its tip.
        double u = std::cos(t) * length * 0.55, v = std::sin(t) * width * (1 - 0.35 * std::cos(t));
        leaf.push_back({mid.x + axis.x * u + across.x * v, mid.y + axis.y * u + across.y * v});
      }
      kit.Polygon(leaf, colour);
    }
  }
}

// A ring made of the outer disc minus a paper disc 1.6 smaller, a pentagon of radius 0.42 r with
// its first corner pointing straight up, and a seam from each corner out to 0.95 r.
void Ball(DrawKit& kit, PointF c, double r, plat::Colour colour, plat::Colour paper) {
  kit.Disc(c, r, colour);
  kit.Disc(c, r - 1.6, paper);
  std::vector<PointF> pentagon;
  for (int i = 0; i < 5; ++i) {
    double a = (-90 + i * 72) * kPi / 180;
    pentagon.push_back({c.x + r * 0.42 * std::cos(a), c.y + r * 0.42 * std::sin(a)});
  }
  kit.Polygon(pentagon, colour);
  for (int i = 0; i < 5; ++i) {
    double a = (-90 + i * 72) * kPi / 180;
    kit.Line(pentagon[i], {c.x + r * 0.95 * std::cos(a), c.y + r * 0.95 * std::sin(a)}, 1.2,
             colour);
  }
}

// Six arms 60 degrees apart, each with side branches at 55% and 80% of its length, leaning 45
// degrees either way and 0.22 r long.
void Snowflake(DrawKit& kit, PointF c, double r, plat::Colour colour) {
  for (int i = 0; i < 6; ++i) {
    double a = i * kPi / 3;
    PointF end{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    kit.Line(c, end, 2, colour);
    for (double t : {0.55, 0.8}) {
      PointF at{c.x + r * t * std::cos(a), c.y + r * t * std::sin(a)};
      for (double side : {-1.0, 1.0}) {
        double b = a + side * kPi / 4;
        kit.Line(at, {at.x + r * 0.22 * std::cos(b), at.y + r * 0.22 * std::sin(b)}, 1.6, colour);
      }
    }
  }
}

// Twelve rays 30 degrees apart, each from r + 4 to r + 12, so the sun reaches r + 12 from its
// centre on every side.
void Sun(DrawKit& kit, PointF c, double r, plat::Colour colour) {
  kit.Disc(c, r, colour);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    kit.Line({c.x + (r + 4) * std::cos(a), c.y + (r + 4) * std::sin(a)},
             {c.x + (r + 12) * std::cos(a), c.y + (r + 12) * std::sin(a)}, 2.2, colour);
  }
}

void Stopwatch(DrawKit& kit, PointF c, double r, plat::Colour colour, plat::Colour paper) {
  kit.Disc(c, r, colour);
  kit.Disc(c, r - 3, paper);
  // The crown is an 8-pixel-wide bar from r + 8 above the centre down into the rim.
  kit.Fill({static_cast<int>(c.x - 4), static_cast<int>(c.y - r - 8), static_cast<int>(c.x + 4),
            static_cast<int>(c.y - r + 1)},
           colour);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    kit.Line({c.x + (r - 8) * std::cos(a), c.y + (r - 8) * std::sin(a)},
             {c.x + (r - 4) * std::cos(a), c.y + (r - 4) * std::sin(a)}, 1.5, colour);
  }
  // The hand runs along (0.6, -0.8), a unit vector up and to the right; with r = 42 it is 32 long
  // and ends at (c.x + 19.2, c.y - 25.6).
  kit.Line(c, {c.x + (r - 10) * 0.6, c.y - (r - 10) * 0.8}, 2.4, colour);
  kit.Disc(c, 3, colour);
}

// The capital sits 8 pixels above top and is 12 wider than the shaft; the base sits 8 below bottom
// and is 16 wider. Five flutes are placed at the centres of five equal strips, each width / 7
// thick.
void Column(DrawKit& kit, double x, double top, double bottom, double width, plat::Colour colour) {
  kit.Fill({static_cast<int>(x - width / 2 - 6), static_cast<int>(top - 8),
            static_cast<int>(x + width / 2 + 6), static_cast<int>(top)},
           colour);
  kit.Fill({static_cast<int>(x - width / 2 - 8), static_cast<int>(bottom),
            static_cast<int>(x + width / 2 + 8), static_cast<int>(bottom + 8)},
           colour);
  for (int i = 0; i < 5; ++i) {
    double fx = x - width / 2 + (i + 0.5) * width / 5;
    kit.Line({fx, top + 2}, {fx, bottom - 2}, width / 7, colour);
  }
}

void Globe(DrawKit& kit, PointF c, double r, plat::Colour colour) {
  kit.Ring(c, r, 2, colour);
  for (int i = -2; i <= 2; ++i) {
    double y = c.y + i * r / 3;
    // half is the half-chord at that height: sqrt(r² - dy²), so the parallels at dy = ±2r/3 are
    // about 0.75 r each way.
    double half = std::sqrt(std::max(0.0, r * r - (y - c.y) * (y - c.y)));
    kit.Line({c.x - half, y}, {c.x + half, y}, 1, colour);
  }
  // Each meridian is a half-ellipse r·k wide and full height, traced in 24 steps on the right and
  // mirrored about c.x; the straight central line completes the set.
  for (double k : {0.3, 0.7}) {
    std::vector<PointF> meridian;
    for (int i = 0; i <= 24; ++i) {
      double a = -kPi / 2 + i * kPi / 24;
      meridian.push_back({c.x + r * k * std::cos(a), c.y + r * std::sin(a)});
    }
    for (std::size_t i = 0; i + 1 < meridian.size(); ++i) {
      kit.Line(meridian[i], meridian[i + 1], 1, colour);
      kit.Line({2 * c.x - meridian[i].x, meridian[i].y},
               {2 * c.x - meridian[i + 1].x, meridian[i + 1].y}, 1, colour);
    }
  }
  kit.Line({c.x, c.y - r}, {c.x, c.y + r}, 1, colour);
}

// Two mirrored pages. Each outer polygon dips 6 pixels at the top of the spine, and a paper
// polygon inset 2 to 3 pixels leaves the cover as an edge. Five text lines rise 3 pixels towards
// the outer edge in a colour mixed halfway.
void Book(DrawKit& kit, PointF c, double w, double h, plat::Colour colour, plat::Colour paper) {
  for (double side : {-1.0, 1.0}) {
    PointF pts[] = {{c.x, c.y - h / 2 + 6},
                    {c.x + side * w / 2, c.y - h / 2},
                    {c.x + side * w / 2, c.y + h / 2 - 6},
                    {c.x, c.y + h / 2}};
    kit.Polygon(pts, colour);
    PointF inner[] = {{c.x + side * 2, c.y - h / 2 + 8},
                      {c.x + side * (w / 2 - 3), c.y - h / 2 + 3},
                      {c.x + side * (w / 2 - 3), c.y + h / 2 - 9},
                      {c.x + side * 2, c.y + h / 2 - 3}};
    kit.Polygon(inner, paper);
    for (int line = 1; line < 6; ++line) {
      double y = c.y - h / 2 + 8 + line * (h - 20) / 6;
      kit.Line({c.x + side * 8, y}, {c.x + side * (w / 2 - 9), y - 3}, 1, Mix(colour, paper, 0.5));
    }
  }
}

// A disc body, a mouthpiece bar from the centre to 2.2 r on the right across the upper part, and a
// ring at the upper left.
void Whistle(DrawKit& kit, PointF c, double r, plat::Colour colour) {
  kit.Disc(c, r, colour);
  kit.Fill({static_cast<int>(c.x), static_cast<int>(c.y - r), static_cast<int>(c.x + r * 2.2),
            static_cast<int>(c.y - r * 0.2)},
           colour);
  kit.Ring({c.x - r * 1.3, c.y - r * 0.9}, r * 0.45, 2, colour);
}

// The common frame of a collage: paper, a teal rule at the top, the caption at the bottom left.
void CollageFrame(DrawKit& kit, const Style& s, plat::DeviceBitmap& bitmap,
                  std::string_view caption) {
  // A gradient from cream to a cream and sage mix, a 3-pixel teal rule along the top and a 1-pixel
  // sage line down the right edge.
  kit.VerticalGradient({0, 0, bitmap.Width(), bitmap.Height()}, s.Colour("cream"),
                       Mix(s.Colour("cream"), s.Colour("sage"), 0.45));
  kit.Fill({0, 0, bitmap.Width(), 3}, s.Colour("teal"));
  kit.Fill({bitmap.Width() - 1, 0, bitmap.Width(), bitmap.Height()}, s.Colour("sage"));
  auto font = TitleFont(20, true, true);
  // The caption box is fixed at y 112 to 140 from x 18, whatever the bitmap height.
  DrawText(bitmap, font, caption, {18, 112, bitmap.Width() - 10, 140}, s.Colour("teal_dark"),
           plat::text_format::kSingleLine);
}

// index picks the picture, and indices 2 to 5 share a year ruler with different ornaments. Any
// unlisted index, including a negative one or anything above 9, falls to the football picture. A
// skin without labels gets an empty caption.
bool Collage(const PaintRequest& request, SkinImage& image, int index) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  std::string caption = skin.labels.empty() ? std::string() : skin.labels[0].text;
  CollageFrame(kit, s, image.bitmap, caption);
  const plat::Colour ink = s.Colour("teal_dark");
  const plat::Colour soft = Mix(s.Colour("sage"), s.Colour("cream"), 0.3);
  const plat::Colour paper = s.Colour("cream");
  const plat::Colour red = s.Colour("frame");
  switch (index) {
    case 0:  // the encyclopedia: a book among the sports
      Book(kit, {110, 62}, 150, 84, ink, paper);
      Figure(kit, {270, 72}, 70, kRunner, ink);
      Ball(kit, {350, 80}, 17, ink, paper);
      Figure(kit, {420, 70}, 70, kSkier, soft);
      break;
    case 1: {  // dictionaries: letters
      const std::string_view letters[] = {"А"_cp, "Б"_cp, "В"_cp};
      for (int i = 0; i < 3; ++i) {
        auto font = TitleFont(60 - i * 8, true);
        // Boxes are 80 pixels square, stepping 95 right and 8 down while the font shrinks 60, 52,
        // 44. The first box is ink lettered in paper, the others soft lettered in ink.
        plat::Rect box{30 + i * 95, 22 + i * 8, 110 + i * 95, 102 + i * 8};
        kit.RoundedRect(box, 8, i == 0 ? ink : soft);
        DrawText(image.bitmap, font, letters[i], box, i == 0 ? paper : ink,
                 plat::text_format::kSingleLine | plat::text_format::kCentre |
                     plat::text_format::kVerticalCentre);
      }
      break;
    }
    case 2:  // chronology: a ruler of years
    case 3:
    case 4:
    case 5: {
      // A 3-pixel baseline from x 20 to 460 with 23 ticks every 20 pixels. Every fifth tick (x =
      // 20, 120, 220, 320, 420) starts at y 74 instead of 80, so it is 6 pixels taller.
      kit.Fill({20, 88, 460, 91}, ink);
      for (int i = 0; i <= 22; ++i) {
        int x = 20 + i * 20;
        kit.Fill({x, i % 5 == 0 ? 74 : 80, x + 1, 88}, ink);
      }
      // By index: 2 gets a soft column, a sun at 230 and a snowflake at 380; 3 an ink column and a
      // wreath; 4 a sun at 90 and a runner; 5 a snowflake at 110 and a skater.
      if (index == 2 || index == 3) Column(kit, 80, 26, 70, 34, index == 3 ? ink : soft);
      if (index == 2 || index == 4) Sun(kit, {index == 4 ? 90.0 : 230.0, 42}, 14, red);
      if (index == 4) Figure(kit, {250, 50}, 56, kRunner, ink);
      if (index == 2 || index == 5) Snowflake(kit, {index == 5 ? 110.0 : 380.0, 44}, 24, ink);
      if (index == 5) Figure(kit, {270, 48}, 56, kSkater, ink);
      // The comma operator draws both halves of the wreath under the one condition.
      if (index == 3) Laurel(kit, {260, 48}, 30, false, ink), Laurel(kit, {260, 48}, 30, true, ink);
      break;
    }
    case 6:  // records: a stopwatch
      Stopwatch(kit, {110, 60}, 42, ink, paper);
      Figure(kit, {300, 62}, 70, kJumper, soft);
      break;
    case 7:  // legends: a laurel wreath
      Laurel(kit, {240, 58}, 44, false, ink);
      Laurel(kit, {240, 58}, 44, true, ink);
      break;
    case 8:  // stadiums
      Stadium(kit, {240, 58}, 300, 92, 4, ink);
      kit.Fill({200, 40, 280, 76}, soft);
      break;
    case 9:  // rules: a whistle and a card
      Whistle(kit, {120, 60}, 20, ink);
      kit.RoundedRect({260, 24, 300, 84}, 4, red);
      kit.RoundedRect({320, 30, 360, 90}, 4, s.Colour("gold"));
      break;
    default:  // the football world championships: a globe and a ball
      Globe(kit, {120, 60}, 48, ink);
      Ball(kit, {300, 62}, 34, ink, paper);
      Figure(kit, {390, 66}, 64, kKicker, soft);
      break;
  }
  return true;
}

// The title picture: the product name over a quiet field, a stadium in line art, and the panel
// colour under the title objects (right) and the labels (left).
bool TitlePicture(const PaintRequest& request, SkinImage& image) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  const int w = skin.width, h = skin.height;
  kit.VerticalGradient({0, 0, w, h}, Mix(s.Colour("cream"), s.Colour("white"), 0.3),
                       s.Colour("cream"));
  // The title menu covers the top 23 rows of the area.
  kit.Fill({0, 0, w, 23}, s.Colour("bar_bottom"));
  // The stadium is centred at (250, 270) with five lanes, drawn in a sage and cream mix so it
  // stays in the background.
  Stadium(kit, {250, 270}, 460, 190, 5, Mix(s.Colour("sage"), s.Colour("cream"), 0.35));
  // Right column behind the title objects.
  kit.Fill({480, 110, w, h}, s.Colour("titul_panel"));
  // Each panel gets a 3-pixel teal rule along its top edge.
  kit.Fill({480, 110, w, 113}, s.Colour("teal"));
  // Left panel behind the labels.
  kit.Fill({16, 176, 316, h}, s.Colour("titul_panel"));
  kit.Fill({16, 176, 316, 179}, s.Colour("teal"));
  Laurel(kit, {715, 66}, 34, false, s.Colour("teal"));
  Laurel(kit, {715, 66}, 34, true, s.Colour("teal"));
  // labels[0] is the title and labels[1] the subtitle; a missing label draws as empty text.
  std::string title = skin.labels.size() > 0 ? skin.labels[0].text : std::string();
  std::string subtitle = skin.labels.size() > 1 ? skin.labels[1].text : std::string();
  // The second argument to Size is the value passed in for a style that has no such entry.
  auto big = TitleFont(s.Size("product", 58), true);
  auto small = TitleFont(s.Size("product_sub", 28), false, true);
  DrawText(image.bitmap, big, title, {34, 36, w, 110}, s.Colour("teal_dark"),
           plat::text_format::kSingleLine);
  DrawText(image.bitmap, small, subtitle, {38, 108, w, 150}, s.Colour("frame"),
           plat::text_format::kSingleLine);
  return true;
}

// The same cream field and right panel from x 480 as the full title picture, with no stadium,
// wreath or text, plus a 2-pixel teal line at the bottom.
bool TitlePictureLow(const PaintRequest& request, SkinImage& image) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.Fill({0, 0, skin.width, skin.height}, s.Colour("cream"));
  kit.Fill({480, 0, skin.width, skin.height}, s.Colour("titul_panel"));
  kit.Fill({0, skin.height - 2, skin.width, skin.height}, s.Colour("teal"));
  return true;
}

// A quiet backdrop for windows larger than the title area: a soft diagonal weave darkening
// towards the edges. Not meant to tile.
bool Backdrop(const PaintRequest& request, SkinImage& image) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  const plat::Colour light = s.Colour("panel");
  const plat::Colour dark = s.Colour("sage");
  const double cx = skin.width / 2.0, cy = skin.height / 2.0;
  for (int y = 0; y < skin.height; ++y) {
    plat::Pixel* row = image.bitmap.Row(y);
    for (int x = 0; x < skin.width; ++x) {
      // d is the distance from the centre, with each axis scaled by its half-size and the result
      // divided by √2. It is 0 at the centre, 1 at each corner and about 0.71 at the middle of an
      // edge.
      double d = std::hypot((x - cx) / cx, (y - cy) / cy) / std::sqrt(2.0);
      // Two sets of 12-pixel diagonal stripes; where their indices sum to an even number the weave
      // adds 0.06, giving a diamond check. Adding 4096 keeps x - y non-negative for rows up to x +
      // 4096, so integer division truncates the same way on both sides of the diagonal.
      double weave = ((x + y) / 12 + (x - y + 4096) / 12) % 2 == 0 ? 0.06 : 0.0;
      // At a corner the factor is 0.8, or 0.86 with the weave, so the edges never reach the pure
      // dark colour.
      row[x] = plat::ToPixel(Mix(light, dark, std::min(1.0, d * 0.8 + weave)));
    }
  }
  image.eightBit = true;
  return true;
}

// The advertisement bar and its hover pictures.
bool AdvertBar(const PaintRequest& request, SkinImage& image) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  // A teal gradient with a 1-pixel light line on top. The label is optional and starts 10 pixels
  // in, centred vertically.
  kit.VerticalGradient({0, 0, skin.width, skin.height}, s.Colour("teal"), s.Colour("teal_dark"));
  kit.Fill({0, 0, skin.width, 1}, s.Colour("teal_light"));
  if (!skin.labels.empty()) {
    auto font = InterfaceFont(12, false, true);
    DrawText(image.bitmap, font, skin.labels[0].text, {10, 0, skin.width, skin.height},
             s.Colour("cream"),
             plat::text_format::kSingleLine | plat::text_format::kVerticalCentre);
  }
  return true;
}

bool AdvertPicture(const PaintRequest& request, SkinImage& image) {
  const Style& s = request.style;
  const SkinSpec& skin = request.skin;
  image.bitmap = plat::DeviceBitmap(skin.width, skin.height);
  DrawKit kit(image.bitmap);
  kit.VerticalGradient({0, 0, skin.width, skin.height}, s.Colour("cream"), s.Colour("panel"));
  kit.Frame({0, 0, skin.width, skin.height}, s.Colour("gold"));
  // Any season other than winter, including a missing one, draws the sun.
  bool winter = skin.Param("season", "summer") == "winter";
  if (winter) {
    Snowflake(kit, {13, skin.height / 2.0}, 9, s.Colour("teal_dark"));
  } else {
    Sun(kit, {13, skin.height / 2.0}, 4, s.Colour("frame"));
  }
  if (!skin.labels.empty()) {
    // The label must fit the width less 34 pixels, the 28-pixel column before the text plus a
    // margin. If FitLabel yields no font, the painter fails.
    auto font = FitLabel(request, 0, skin.labels[0].text, skin.width - 34, 12, true);
    if (!font) return false;
    DrawText(image.bitmap, font, skin.labels[0].text, {28, 0, skin.width, skin.height},
             s.Colour("teal_dark"),
             plat::text_format::kSingleLine | plat::text_format::kVerticalCentre);
  }
  return true;
}

}  // namespace

// Dispatches on the skin's name parameter; collage reads index with a default of 0. An unknown or
// missing name is reported at the skin's place and the painter returns false.
bool Artwork(const PaintRequest& request, SkinImage& image) {
  std::string name = request.skin.Param("name");
  if (name == "titul") return TitlePicture(request, image);
  if (name == "titul_low") return TitlePictureLow(request, image);
  if (name == "backdrop") return Backdrop(request, image);
  if (name == "advert_bar") return AdvertBar(request, image);
  if (name == "advert") return AdvertPicture(request, image);
  if (name == "collage") return Collage(request, image, request.skin.IntParam("index", 0));
  request.error(request.skin.place, "no artwork '" + name + "'");
  return false;
}

}  // namespace lexo::disk::painters
