// Pictogram drawings. Each sport is a scene in a 100 x 100 box (y grows downwards): figures
// given by their joints, and gear made of lines, discs, rings and polygons.
#include "pictograms.h"
#include "name_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace lexo::disk::media {
namespace {

// Limb widths in box units.
constexpr double kTorso = 12.5;
constexpr double kUpperArm = 8.0;
constexpr double kForearm = 7.0;
constexpr double kThigh = 10.0;
constexpr double kShin = 8.5;
constexpr double kHead = 7.5;
// A near limb or head is first drawn this much wider on each side in the ground colour, so a thin
// gap separates it from whatever lies behind.
constexpr double kGap = 2.4;  // the ground-coloured rim round near limbs

// The far limbs are drawn behind the torso and the near limbs in front of it. Every point is in
// the 100 x 100 box units.
struct Figure {
  PointF head, neck, hip;
  PointF farElbow, farHand, nearElbow, nearHand;
  PointF farKnee, farFoot, nearKnee, nearFoot;
};

// Box units to pixels.
class Scene {
 public:
  Scene(DrawKit& kit, const plat::Rect& box, plat::Colour ink, plat::Colour ground)
      : kit_(kit), ink_(ink), ground_(ground) {
    // The 100-unit square is scaled to the box's shorter side and centred along the longer one.
    // For example, a box 200 wide and 100 high gives scale 1, x0 at left + 50 and y0 at top.
    scale_ = std::min(box.Width(), box.Height()) / 100.0;
    x0_ = box.left + (box.Width() - 100 * scale_) / 2;
    y0_ = box.top + (box.Height() - 100 * scale_) / 2;
  }

  PointF At(PointF p) const { return {x0_ + p.x * scale_, y0_ + p.y * scale_}; }
  double Units(double w) const { return w * scale_; }
  plat::Colour Ink() const { return ink_; }
  plat::Colour Ground() const { return ground_; }

  // A rounded bar between two points.
  void Bar(PointF a, PointF b, double width, plat::Colour colour) {
    kit_.Line(At(a), At(b), Units(width), colour);  // the kit's lines have round ends
  }
  // These overloads use the scene's ink colour. Line makes the same kit call as the ink Bar.
  void Bar(PointF a, PointF b, double width) { Bar(a, b, width, ink_); }
  void Line(PointF a, PointF b, double width) { kit_.Line(At(a), At(b), Units(width), ink_); }
  void Disc(PointF c, double r, plat::Colour colour) { kit_.Disc(At(c), Units(r), colour); }
  void Disc(PointF c, double r) { Disc(c, r, ink_); }
  void Ring(PointF c, double r, double width) { kit_.Ring(At(c), Units(r), Units(width), ink_); }
  // The from and to angles go to the kit unchanged. Waves pass 0 to 180 and 180 to 360, and
  // Fencing passes 270 to 90.
  void Arc(PointF c, double r, double width, double from, double to) {
    kit_.Arc(At(c), Units(r), Units(width), from, to, ink_);
  }
  void Polygon(std::initializer_list<PointF> points, plat::Colour colour) {
    std::vector<PointF> pixels;
    for (PointF p : points) pixels.push_back(At(p));
    kit_.Polygon(pixels, colour);
  }
  void Polygon(std::initializer_list<PointF> points) { Polygon(points, ink_); }
  // Takes a vector rather than an initializer list, for outlines built at run time such as the
  // bouncing ball.
  void Shape(const std::vector<PointF>& points, plat::Colour colour) {
    std::vector<PointF> pixels;
    for (PointF p : points) pixels.push_back(At(p));
    kit_.Polygon(pixels, colour);
  }
  // A limb in two parts with a ground-coloured rim first when it lies in front.
  void Limb(PointF from, PointF joint, PointF end, double upper, double lower, bool near) {
    if (near) {
      // The rim starts part-way from the root joint, so the limb stays joined to the body.
      PointF start{from.x + (joint.x - from.x) * 0.45, from.y + (joint.y - from.y) * 0.45};
      // Each ground-coloured bar is 2 * kGap wider than the limb, so kGap of rim shows on either
      // side of the ink drawn over it.
      Bar(start, joint, upper + 2 * kGap, ground_);
      Bar(joint, end, lower + 2 * kGap, ground_);
    }
    // The ink goes over the rim and always starts at the root joint, so any rim left past the limb
    // shows only where it crosses earlier strokes.
    Bar(from, joint, upper);
    Bar(joint, end, lower);
  }

  // Strokes are drawn in order from back to front: far arm, far leg, torso, near leg, torso again,
  // near arm, head. Changing the order lets rims cut into parts that should stay whole.
  void Person(const Figure& f, bool gapHead = true) {
    Limb(f.neck, f.farElbow, f.farHand, kUpperArm, kForearm, false);
    Limb(f.hip, f.farKnee, f.farFoot, kThigh, kShin, false);
    Bar(f.neck, f.hip, kTorso);
    Limb(f.hip, f.nearKnee, f.nearFoot, kThigh, kShin, true);
    Bar(f.neck, f.hip, kTorso);  // the torso stays whole over the near thigh's rim
    Limb(f.neck, f.nearElbow, f.nearHand, kUpperArm, kForearm, true);
    // The head's rim cuts it free of the neck and of any limb drawn earlier. Every caller here
    // keeps the default gapHead.
    if (gapHead) Disc(f.head, kHead + kGap, ground_);
    Disc(f.head, kHead);
  }

 private:
  DrawKit& kit_;
  plat::Colour ink_, ground_;
  double scale_ = 1, x0_ = 0, y0_ = 0;
};

// Bars of thin waves across the box at a height, as water.
void Waves(Scene& s, double y, double from, double to, double width) {
  // Each 10-unit step draws one wavelength as two half-circles of radius 2.5, one with each bulge.
  // Only the start of a step is checked against `to`, so from 8 to 96 gives nine waves and the
  // last one runs from 88 to 98.
  for (double x = from; x < to - 0.1; x += 10) {
    s.Arc({x + 2.5, y}, 2.5, width, 0, 180);
    s.Arc({x + 7.5, y}, 2.5, width, 180, 360);
  }
}

void Athletics(Scene& s) {
  s.Person({.head = {60, 15},
            .neck = {56, 27},
            .hip = {47, 52},
            .farElbow = {43, 38},
            .farHand = {33, 45},
            .nearElbow = {68, 37},
            .nearHand = {75, 27},
            .farKnee = {37, 67},
            .farFoot = {23, 74},
            .nearKnee = {64, 62},
            .nearFoot = {61, 84}});
}

void Swimming(Scene& s) {
  s.Person({.head = {40, 52},
            .neck = {49, 52},
            .hip = {76, 57},
            .farElbow = {40, 62},
            .farHand = {32, 64},
            .nearElbow = {52, 30},
            .nearHand = {30, 33},
            .farKnee = {87, 60},
            .farFoot = {96, 64},
            .nearKnee = {88, 55},
            .nearFoot = {98, 52}});
  // The waves are drawn after the swimmer, so the two rows of water at y 62 and 76 lie over the
  // lower arm and body.
  Waves(s, 62, 8, 96, 3.0);
  Waves(s, 76, 14, 90, 3.0);
}

void Gymnastics(Scene& s) {
  // On the rings, holding the cross.
  s.Line({18, 2}, {22, 34}, 2.2);
  s.Line({82, 2}, {78, 34}, 2.2);
  s.Ring({22, 39}, 5.5, 2.6);
  s.Ring({78, 39}, 5.5, 2.6);
  s.Person({.head = {50, 27},
            .neck = {50, 38},
            .hip = {50, 64},
            .farElbow = {36, 39},
            .farHand = {24, 39},
            .nearElbow = {64, 39},
            .nearHand = {76, 39},
            .farKnee = {48, 78},
            .farFoot = {48, 93},
            .nearKnee = {52, 78},
            .nearFoot = {52, 93}});
}

void Football(Scene& s) {
  s.Person({.head = {40, 14},
            .neck = {42, 26},
            .hip = {45, 52},
            .farElbow = {58, 33},
            .farHand = {68, 40},
            .nearElbow = {30, 36},
            .nearHand = {22, 30},
            .farKnee = {40, 70},
            .farFoot = {36, 90},
            .nearKnee = {60, 64},
            .nearFoot = {74, 76}});
  // The ball sits beyond the near foot at (74, 76), and it is drawn last so it stays whole.
  s.Disc({84, 84}, 8);
}

void Basketball(Scene& s) {
  // The hoop on its board, and a player rising to it.
  s.Line({92, 8}, {92, 40}, 3);
  s.Line({78, 26}, {92, 26}, 2.5);
  s.Polygon({{74, 24}, {88, 24}, {86, 27}, {76, 27}});
  s.Person({.head = {42, 26},
            .neck = {44, 38},
            .hip = {44, 63},
            .farElbow = {52, 26},
            .farHand = {58, 16},
            .nearElbow = {54, 30},
            .nearHand = {62, 20},
            .farKnee = {36, 76},
            .farFoot = {40, 93},
            .nearKnee = {54, 74},
            .nearFoot = {48, 88}});
  // The ball at (64, 10) is drawn after the player, just above the hands at y 16 and 20.
  s.Disc({64, 10}, 6.5);
}

void Volleyball(Scene& s) {
  // The net and a player striking over it.
  for (double y = 34; y <= 54; y += 6.5) s.Line({78, y}, {98, y}, 1.2);
  for (double x = 78; x <= 98; x += 5) s.Line({x, 34}, {x, 54}, 1.2);
  s.Line({78, 33}, {98, 33}, 2.6);
  s.Line({78, 34}, {78, 96}, 2.4);
  s.Person({.head = {42, 24},
            .neck = {44, 36},
            .hip = {42, 61},
            .farElbow = {34, 28},
            .farHand = {30, 19},
            .nearElbow = {56, 24},
            .nearHand = {62, 12},
            .farKnee = {34, 74},
            .farFoot = {36, 91},
            .nearKnee = {52, 72},
            .nearFoot = {46, 86}});
  s.Disc({70, 8}, 6);
}

void Boxing(Scene& s) {
  s.Person({.head = {46, 16},
            .neck = {46, 28},
            .hip = {44, 55},
            .farElbow = {58, 42},
            .farHand = {64, 30},
            .nearElbow = {62, 32},
            .nearHand = {80, 28},
            .farKnee = {32, 71},
            .farFoot = {24, 90},
            .nearKnee = {56, 72},
            .nearFoot = {62, 90}});
  s.Disc({66, 28}, 7.5);
  // A ground disc 0.5 larger than the glove is drawn first, which outlines the near glove against
  // the near forearm under it.
  s.Disc({82, 27}, 8.0, s.Ground());
  s.Disc({82, 27}, 7.5);
}

void Wrestling(Scene& s) {
  // Two wrestlers locked head to head.
  s.Person({.head = {62, 30},
            .neck = {68, 38},
            .hip = {84, 56},
            .farElbow = {56, 46},
            .farHand = {44, 44},
            .nearElbow = {54, 36},
            .nearHand = {40, 34},
            .farKnee = {88, 74},
            .farFoot = {92, 92},
            .nearKnee = {78, 74},
            .nearFoot = {76, 92}});
  s.Person({.head = {38, 30},
            .neck = {32, 38},
            .hip = {16, 56},
            .farElbow = {44, 50},
            .farHand = {58, 48},
            .nearElbow = {46, 40},
            .nearHand = {62, 40},
            .farKnee = {12, 74},
            .farFoot = {8, 92},
            .nearKnee = {22, 74},
            .nearFoot = {24, 92}});
}

void Weightlifting(Scene& s) {
  s.Person({.head = {50, 30},
            .neck = {50, 42},
            .hip = {50, 66},
            .farElbow = {38, 29},
            .farHand = {31, 17},
            .nearElbow = {62, 29},
            .nearHand = {69, 17},
            .farKnee = {40, 80},
            .farFoot = {37, 95},
            .nearKnee = {60, 80},
            .nearFoot = {63, 95}});
  // The bar passes through both hands at y 17. The plates stand as short vertical bars at x 10,
  // 16, 84 and 90.
  s.Bar({8, 16}, {92, 16}, 2.6);
  for (double x : {10.0, 16.0, 84.0, 90.0}) s.Bar({x, 6}, {x, 26}, 5);
}

void Fencing(Scene& s) {
  s.Person({.head = {42, 28},
            .neck = {40, 40},
            .hip = {34, 62},
            .farElbow = {28, 34},
            .farHand = {22, 24},
            .nearElbow = {54, 42},
            .nearHand = {66, 40},
            .farKnee = {18, 76},
            .farFoot = {6, 90},
            .nearKnee = {54, 72},
            .nearFoot = {56, 90}});
  // The blade runs from the near hand at (66, 40) to (98, 33). The arc from 270 to 90 sits on the
  // hand as the guard.
  s.Line({66, 40}, {98, 33}, 1.6);
  s.Arc({67, 40}, 3.5, 1.6, 270, 90);
}

void Rowing(Scene& s) {
  // A sculler leaning back at the finish of the stroke.
  s.Polygon({{2, 72}, {98, 72}, {90, 80}, {12, 80}});
  s.Person({.head = {34, 30},
            .neck = {38, 41},
            .hip = {52, 62},
            .farElbow = {44, 56},
            .farHand = {32, 56},
            .nearElbow = {46, 54},
            .nearHand = {30, 54},
            .farKnee = {68, 54},
            .farFoot = {80, 66},
            .nearKnee = {70, 52},
            .nearFoot = {82, 66}});
  // The oar runs from the hands down to its blade polygon and crosses the hull drawn before the
  // sculler.
  s.Line({30, 54}, {6, 92}, 2.4);
  s.Polygon({{2, 92}, {10, 88}, {14, 94}, {6, 98}});
  Waves(s, 88, 20, 98, 2.2);
}

void Cycling(Scene& s) {
  // The wheel rings have radius 16 at x 22 and 78. The frame lines join the hubs, and the rider is
  // drawn over them.
  s.Ring({22, 76}, 16, 3.2);
  s.Ring({78, 76}, 16, 3.2);
  s.Line({22, 76}, {44, 76}, 2.6);
  s.Line({44, 76}, {38, 50}, 2.6);
  s.Line({38, 50}, {72, 48}, 2.6);
  s.Line({44, 76}, {72, 48}, 2.6);
  s.Line({72, 48}, {78, 76}, 2.6);
  s.Line({22, 76}, {38, 50}, 2.2);
  s.Person({.head = {68, 24},
            .neck = {60, 32},
            .hip = {38, 44},
            .farElbow = {70, 42},
            .farHand = {76, 46},
            .nearElbow = {68, 40},
            .nearHand = {76, 48},
            .farKnee = {52, 60},
            .farFoot = {40, 78},
            .nearKnee = {56, 54},
            .nearFoot = {50, 72}});
}

void IceHockey(Scene& s) {
  s.Person({.head = {40, 16},
            .neck = {44, 28},
            .hip = {40, 54},
            .farElbow = {52, 42},
            .farHand = {58, 52},
            .nearElbow = {56, 36},
            .nearHand = {64, 46},
            .farKnee = {26, 66},
            .farFoot = {16, 82},
            .nearKnee = {56, 68},
            .nearFoot = {52, 88}});
  // The stick runs from near the near elbow down to its blade at y 88. The small rectangle is the
  // puck, and the two short lines mark the ice under the skates.
  s.Line({56, 40}, {74, 86}, 2.8);
  s.Bar({72, 88}, {88, 88}, 3.6);
  s.Polygon({{88, 86}, {96, 86}, {96, 90}, {88, 90}});
  s.Line({10, 84}, {24, 84}, 1.8);
  s.Line({44, 91}, {60, 91}, 1.8);
}

void FigureSkating(Scene& s) {
  // The spiral: one leg raised behind, arms spread.
  s.Person({.head = {30, 26},
            .neck = {36, 36},
            .hip = {54, 50},
            .farElbow = {26, 44},
            .farHand = {14, 50},
            .nearElbow = {46, 28},
            .nearHand = {56, 18},
            .farKnee = {72, 42},
            .farFoot = {90, 34},
            .nearKnee = {56, 70},
            .nearFoot = {56, 90}});
  s.Line({48, 93}, {66, 93}, 1.8);
}

void AlpineSkiing(Scene& s) {
  // A racer in the tuck on a slope, poles under the arms.
  s.Polygon({{0, 96}, {100, 62}, {100, 100}, {0, 100}}, s.Ground());
  s.Person({.head = {56, 34},
            .neck = {48, 42},
            .hip = {32, 50},
            .farElbow = {56, 50},
            .farHand = {62, 46},
            .nearElbow = {54, 52},
            .nearHand = {64, 50},
            .farKnee = {46, 62},
            .farFoot = {38, 77},
            .nearKnee = {48, 64},
            .nearFoot = {42, 78}});
  s.Line({62, 48}, {20, 58}, 1.6);
  // The ski is parallel to the slope edge, with a slope of -25/74 against -34/100, and lies about
  // 4.6 units above it. At x 10 the edge is at y 92.6 and the ski at 88.
  s.Bar({10, 88}, {84, 63}, 2.6);
}

void CrossCountry(Scene& s) {
  s.Person({.head = {54, 16},
            .neck = {52, 28},
            .hip = {44, 52},
            .farElbow = {40, 40},
            .farHand = {30, 50},
            .nearElbow = {62, 36},
            .nearHand = {68, 30},
            .farKnee = {34, 66},
            .farFoot = {22, 80},
            .nearKnee = {58, 66},
            .nearFoot = {60, 84}});
  s.Line({68, 30}, {52, 92}, 1.6);
  s.Line({30, 50}, {10, 86}, 1.6);
  s.Bar({36, 86}, {90, 86}, 2.6);
  s.Bar({4, 82}, {46, 82}, 2.6);
}

void SkiJumping(Scene& s) {
  // In flight: body leaning over the skis spread in a V.
  s.Person({.head = {68, 28},
            .neck = {58, 34},
            .hip = {36, 50},
            .farElbow = {46, 46},
            .farHand = {36, 56},
            .nearElbow = {48, 48},
            .nearHand = {40, 60},
            .farKnee = {26, 58},
            .farFoot = {18, 64},
            .nearKnee = {28, 60},
            .nearFoot = {22, 68}});
  s.Bar({6, 70}, {86, 40}, 2.4);
  s.Bar({8, 76}, {92, 56}, 2.4);
}

void SpeedSkating(Scene& s) {
  s.Person({.head = {68, 30},
            .neck = {58, 36},
            .hip = {36, 44},
            .farElbow = {46, 46},
            .farHand = {32, 44},
            .nearElbow = {66, 52},
            .nearHand = {72, 64},
            .farKnee = {20, 58},
            .farFoot = {6, 66},
            .nearKnee = {50, 62},
            .nearFoot = {44, 82}});
  s.Line({34, 85}, {60, 85}, 1.8);
  s.Line({0, 69}, {14, 63}, 1.8);
}

void Biathlon(Scene& s) {
  // Reuses the whole cross-country skier and then draws the rifle over the back.
  CrossCountry(s);
  // The rifle carried on the back, barrel up.
  s.Bar({40, 14}, {50, 40}, 5.6, s.Ground());
  s.Bar({41, 15}, {49, 38}, 3.0);
  s.Bar({46, 30}, {50, 40}, 4.4);
}

void Bobsleigh(Scene& s) {
  // The bob with four helmets in an ice channel.
  s.Polygon({{8, 58}, {80, 58}, {94, 64}, {90, 74}, {14, 74}, {6, 68}});
  for (double x : {22.0, 38.0, 54.0, 70.0}) {
    // Each helmet gets a 0.6-unit ground rim, which separates it from the hull and from the helmet
    // before it.
    s.Disc({x, 52}, 7.8, s.Ground());
    s.Disc({x, 52}, 7.2);
  }
  s.Bar({10, 80}, {88, 80}, 2.4);
  // The banked wall of the ice channel behind.
  s.Bar({4, 40}, {60, 36}, 2.0);
  s.Bar({60, 36}, {96, 28}, 2.0);
}

struct Drawing {
  std::string_view name;
  void (*draw)(Scene&);
};

// DrawPictogram searches this table in order by name, and PictogramSports lists the names in the
// same order.
constexpr std::array kDrawings = {
    Drawing{"athletics", Athletics},
    Drawing{"swimming", Swimming},
    Drawing{"gymnastics", Gymnastics},
    Drawing{"football", Football},
    Drawing{"basketball", Basketball},
    Drawing{"volleyball", Volleyball},
    Drawing{"boxing", Boxing},
    Drawing{"wrestling", Wrestling},
    Drawing{"weightlifting", Weightlifting},
    Drawing{"fencing", Fencing},
    Drawing{"rowing", Rowing},
    Drawing{"cycling", Cycling},
    Drawing{"icehockey", IceHockey},
    Drawing{"figureskating", FigureSkating},
    Drawing{"alpineskiing", AlpineSkiing},
    Drawing{"crosscountry", CrossCountry},
    Drawing{"skijumping", SkiJumping},
    Drawing{"speedskating", SpeedSkating},
    Drawing{"biathlon", Biathlon},
    Drawing{"bobsleigh", Bobsleigh},
};

// The names are gathered at compile time into a static array, so the span handed out stays valid
// for the whole program.
constexpr auto kSports = NamesOf(kDrawings);

// ---- figures in motion ----

PointF Toward(PointF from, double degrees, double length) {
  // 0 degrees points down, positive angles swing forward (to the right).
  double a = degrees * std::numbers::pi / 180;
  return {from.x + length * std::sin(a), from.y + length * std::cos(a)};
}

// A runner's stride: legs and arms swinging in opposition, the body bobbing twice a cycle.
Figure Runner(double phase, double lean = 14) {
  const double a = 2 * std::numbers::pi * phase;
  // The hip rises from 50 to 47.5 twice a cycle, because |cos a| peaks at phases 0 and 0.5.
  PointF hip{50, 50 - 2.5 * std::abs(std::cos(a))};
  // Tilting 180 - lean from straight up leans the body forward to the right. At hip (50, 50) with
  // lean 14, the neck lands near (56.0, 25.7).
  PointF neck = Toward(hip, 180 - lean, 25);
  PointF head = Toward(neck, 180 - lean, 11);
  auto leg = [&](double p, PointF& knee, PointF& foot) {
    double thigh = 40 * std::sin(p);
    // The knee bends by 12 degrees plus up to 70 more while -cos(p + 0.6) is positive, and that
    // extra is cut to 60% once sin(p) reaches 0.5. The foot then points at thigh - bend, so the
    // shin folds backwards. At p = 0 the thigh is at 0, the bend is 12 and the foot points at -12
    // degrees.
    double bend = 12 + 70 * std::max(0.0, -std::cos(p + 0.6)) * (std::sin(p) < 0.5 ? 1 : 0.6);
    knee = Toward(hip, thigh, 20);
    foot = Toward(knee, thigh - bend, 20);
  };
  auto arm = [&](double p, PointF& elbow, PointF& hand) {
    // An arm swings opposite to the leg with the same phase. The forearm is bent 95 degrees
    // forward from the upper arm.
    double upper = -38 * std::sin(p);
    elbow = Toward(neck, upper, 15);
    hand = Toward(elbow, upper + 95, 13);
  };
  Figure f{};
  f.head = head;
  f.neck = neck;
  f.hip = hip;
  // The far leg and arm run half a cycle behind the near ones, which gives the alternating stride.
  leg(a, f.nearKnee, f.nearFoot);
  leg(a + std::numbers::pi, f.farKnee, f.farFoot);
  arm(a, f.nearElbow, f.nearHand);
  arm(a + std::numbers::pi, f.farElbow, f.farHand);
  return f;
}

void MoveRun(Scene& s, double phase) {
  s.Person(Runner(phase));
}

// Front crawl from the side, the swimmer heading right: the body level, the head turning with
// the stroke, one arm sweeping over the water while the other pulls under it.
void MoveSwim(Scene& s, double phase) {
  const double a = 2 * std::numbers::pi * phase;
  Figure f{};
  f.neck = {52, 52};
  f.hip = {26, 56};
  f.head = {62, 51 + std::sin(a) * 1.5};
  auto arm = [&](double p, PointF& elbow, PointF& hand) {
    // A full turn a cycle round the shoulder: over the water forward, under it back.
    double angle = 180 - std::fmod(p * 180 / std::numbers::pi, 360.0);
    elbow = Toward(f.neck, angle, 14);
    hand = Toward(elbow, angle - 15, 13);
  };
  arm(a, f.nearElbow, f.nearHand);
  arm(a + std::numbers::pi, f.farElbow, f.farHand);
  // The legs flutter three times per stroke. They point back at -84 and -96 degrees, about level,
  // and the kick swings them in opposite directions, 1.5 times as far at the feet.
  double kick = 7 * std::sin(3 * a);
  f.nearKnee = Toward(f.hip, -84 + kick, 13);
  f.nearFoot = Toward(f.nearKnee, -84 + kick * 1.5, 13);
  f.farKnee = Toward(f.hip, -96 - kick, 13);
  f.farFoot = Toward(f.farKnee, -96 - kick * 1.5, 13);
  s.Person(f);
  Waves(s, 62, 0, 100, 3.0);
  Waves(s, 76, 6, 96, 3.0);
}

// A speed skater in the deep crouch: the legs take turns to push out backwards, one arm swings
// with them, the other rests on the back.
void MoveSkate(Scene& s, double phase) {
  const double a = 2 * std::numbers::pi * phase;
  const double t = (std::sin(a) + 1) / 2;  // 0: the near leg pushes, 1: the far one
  auto mix = [](PointF p, PointF q, double k) {
    return PointF{p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k};
  };
  // These end poses match the legs of the still SpeedSkating drawing, so t slides each leg between
  // the pushing pose and the pose under the body.
  const PointF pushKnee{20, 58}, pushFoot{6, 66}, underKnee{50, 62}, underFoot{44, 82};
  Figure f{};
  f.head = {68, 30};
  f.neck = {58, 36};
  f.hip = {36, 44};
  f.farElbow = {46, 46};
  f.farHand = {32, 44};
  f.nearKnee = mix(pushKnee, underKnee, t);
  f.nearFoot = mix(pushFoot, underFoot, t);
  f.farKnee = mix(underKnee, pushKnee, t);
  f.farFoot = mix(underFoot, pushFoot, t);
  // Only the near arm swings with the legs. The far arm keeps the still drawing's pose resting on
  // the back.
  f.nearElbow = mix(PointF{66, 52}, PointF{46, 52}, t);
  f.nearHand = mix(PointF{72, 64}, PointF{30, 58}, t);
  s.Person(f);
  s.Line({f.nearFoot.x - 8, f.nearFoot.y + 3}, {f.nearFoot.x + 12, f.nearFoot.y + 3}, 1.6);
  s.Line({f.farFoot.x - 8, f.farFoot.y + 3}, {f.farFoot.x + 12, f.farFoot.y + 3}, 1.6);
}

// The classical stride of a cross-country skier with poles.
void MoveSki(Scene& s, double phase) {
  // Over phase 0 to 1 the runner runs from 0.25 to 0.75, which is half its stride, with a stronger
  // lean of 18.
  Figure f = Runner(phase * 0.5 + 0.25, 18);
  // Legs glide rather than lift: flatten the knees.
  for (auto [knee, foot] :
       {std::pair{&f.nearKnee, &f.nearFoot}, std::pair{&f.farKnee, &f.farFoot}}) {
    // Only the runner's horizontal foot spread is kept. The knee goes halfway out at 19 below the
    // hip, and the foot goes down to y 88, so the legs stay low.
    double dx = foot->x - f.hip.x;
    *knee = {f.hip.x + dx * 0.5, f.hip.y + 19};
    *foot = {f.hip.x + dx, 88};
  }
  s.Person(f);
  // The poles slant back from the hands to y 90, 12 units further left. The skis are 44 units
  // long, centred under each foot at y 91 and 93.
  s.Line(f.nearHand, {f.nearHand.x - 12, 90}, 1.4);
  s.Line(f.farHand, {f.farHand.x - 12, 90}, 1.4);
  s.Bar({f.nearFoot.x - 22, 91}, {f.nearFoot.x + 22, 91}, 2.2);
  s.Bar({f.farFoot.x - 22, 93}, {f.farFoot.x + 22, 93}, 2.2);
}

// A ski jumper in flight, gently rocking.
void MoveJump(Scene& s, double phase) {
  // The rock of ±2 lifts the head and neck. It also tilts both skis, since the tails move by -rock
  // and the tips by +rock.
  double rock = 2 * std::sin(2 * std::numbers::pi * phase);
  Figure f{.head = {70, 30 + rock},
           .neck = {60, 36 + rock},
           .hip = {38, 50},
           .farElbow = {46, 48},
           .farHand = {36, 58},
           .nearElbow = {48, 50},
           .nearHand = {40, 62},
           .farKnee = {27, 58},
           .farFoot = {18, 64},
           .nearKnee = {29, 60},
           .nearFoot = {22, 68}};
  s.Person(f);
  s.Bar({6, 72 - rock}, {86, 42 + rock}, 2.4);
  s.Bar({8, 78 - rock}, {92, 58 + rock}, 2.4);
}

// A torch's flame flickering over its cup.
void MoveFlame(Scene& s, double phase) {
  const double a = 2 * std::numbers::pi * phase;
  s.Polygon({{38, 62}, {62, 62}, {56, 72}, {44, 72}});
  s.Bar({50, 72}, {50, 96}, 7);
  // Three tongues with widths 11, 8 and 5 are stacked. The middle one is in the ground colour and
  // hollows out the first, and the inked third sits inside that hollow. At phase 0 the outer tip
  // is at (50, 22).
  for (int k = 0; k < 3; ++k) {
    double sway = 5 * std::sin(a + k * 2.1), height = 38 + 8 * std::sin(2 * a + k);
    double width = 11 - 3 * k;
    PointF tip{50 + sway, 60 - height + k * 8};
    s.Polygon({{50 - width, 60},
               {50 - width * 0.7, 50.0 - k * 4},
               tip,
               {50 + width * 0.7, 50.0 - k * 4},
               {50 + width, 60}},
              k == 1 ? s.Ground() : s.Ink());
  }
}

// A ball bouncing on the ground, squashed at the bottom of its path.
void MoveBall(Scene& s, double phase) {
  // One bounce per cycle: h is 0 at phases 0 and 1 and 1 at 0.5, so the centre runs from y 84 up
  // to 24.
  double h = std::abs(std::sin(std::numbers::pi * phase));
  double y = 84 - 60 * h;
  // Below h 0.12 the ball is widened by 1.25 - 2h and flattened by the same factor, giving radii
  // 12.5 by 8 at h 0. At h 0.12 the factor is 1.01, so the change back to a round ball is smooth.
  double squash = h < 0.12 ? 1.25 - h * 2 : 1.0;
  s.Polygon({{10, 94}, {90, 94}, {90, 97}, {10, 97}});
  std::vector<PointF> ball;
  // A 32-point ellipse stands in for the ball. It goes through Shape because the points are built
  // at run time.
  for (int i = 0; i < 32; ++i) {
    double t = 2 * std::numbers::pi * i / 32;
    ball.push_back({50 + 10 * squash * std::cos(t), y + 10 / squash * std::sin(t)});
  }
  s.Shape(ball, s.Ink());
}

// The in-run crouch of a ski jumper, skis parallel under him.
void MoveCrouch(Scene& s, double) {
  // Still pose: the phase is ignored, and the same holds for the telemark.
  Figure f{.head = {66, 44},
           .neck = {58, 48},
           .hip = {36, 58},
           .farElbow = {40, 68},
           .farHand = {26, 70},
           .nearElbow = {42, 70},
           .nearHand = {28, 72},
           .farKnee = {56, 70},
           .farFoot = {44, 86},
           .nearKnee = {58, 72},
           .nearFoot = {46, 88}};
  s.Person(f);
  s.Bar({14, 90}, {90, 90}, 2.4);
}

// The landing: one ski forward, knees bent, arms out.
void MoveTelemark(Scene& s, double) {
  Figure f{.head = {54, 18},
           .neck = {52, 30},
           .hip = {48, 54},
           .farElbow = {36, 36},
           .farHand = {24, 34},
           .nearElbow = {64, 36},
           .nearHand = {76, 32},
           .farKnee = {36, 70},
           .farFoot = {34, 88},
           .nearKnee = {62, 68},
           .nearFoot = {60, 88}};
  s.Person(f);
  s.Bar({6, 91}, {84, 91}, 2.4);
  s.Bar({24, 93}, {98, 93}, 2.4);
}

struct Motion {
  std::string_view name;
  void (*draw)(Scene&, double);
};

constexpr std::array kMotions = {
    Motion{"run", MoveRun},   Motion{"swim", MoveSwim},     Motion{"skate", MoveSkate},
    Motion{"ski", MoveSki},   Motion{"jump", MoveJump},     Motion{"flame", MoveFlame},
    Motion{"ball", MoveBall}, Motion{"crouch", MoveCrouch}, Motion{"telemark", MoveTelemark},
};

constexpr auto kMotionNames = NamesOf(kMotions);

}  // namespace

std::span<const std::string_view> PictogramSports() {
  return kSports;
}

// Searches the table by name in order, building a fresh Scene for the box on each call. An unknown
// name returns false and draws nothing.
bool DrawPictogram(DrawKit& kit, std::string_view sport, const plat::Rect& box, plat::Colour figure,
                   plat::Colour ground) {
  for (const Drawing& drawing : kDrawings) {
    if (drawing.name != sport) continue;
    Scene scene(kit, box, figure, ground);
    drawing.draw(scene);
    return true;
  }
  return false;
}

std::span<const std::string_view> MotionNames() {
  return kMotionNames;
}

bool DrawMotion(DrawKit& kit, std::string_view motion, const plat::Rect& box, double phase,
                plat::Colour figure, plat::Colour ground) {
  for (const Motion& m : kMotions) {
    if (m.name != motion) continue;
    Scene scene(kit, box, figure, ground);
    // Only the fractional part of the phase is passed on, so 1.3 becomes 0.3 and -0.25 becomes
    // 0.75. Every motion therefore sees a phase in [0, 1), and the swimmer's fmod never gets a
    // negative value.
    m.draw(scene, phase - std::floor(phase));
    return true;
  }
  return false;
}

}  // namespace lexo::disk::media
