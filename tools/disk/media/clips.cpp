// Clip scenes: each frame is drawn from the scene's time, encoded as JPEG and gathered into a
// Motion-JPEG AVI. Speeds and distances are plain numbers chosen to look right at 12 frames/s.
#include "clips.h"
#include "name_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "common/draw_kit.h"
#include "image_ops.h"
#include "jpeg_writer.h"
#include "look.h"
#include "paint_text.h"
#include "pictograms.h"
#include "sounds.h"

namespace lexo::disk::media {
namespace {

constexpr JpegSettings kFrameJpeg{.quality = 82, .fullColour = false};
constexpr plat::Colour kSky = plat::MakeColour(206, 226, 234);
constexpr plat::Colour kLane = plat::MakeColour(238, 226, 214);

plat::Rect Box(double left, double top, double right, double bottom) {
  return {static_cast<std::int32_t>(std::lround(left)), static_cast<std::int32_t>(std::lround(top)),
          static_cast<std::int32_t>(std::lround(right)),
          static_cast<std::int32_t>(std::lround(bottom))};
}

// Stands full of people: rows of small dots in a few colours, moving with the camera at half
// its speed (they are farther away than the track).
void Stands(DrawKit& kit, double scroll, std::int32_t top, std::int32_t bottom) {
  kit.Fill({0, top, kClipSize.width, bottom}, look::kSage);
  const plat::Colour people[] = {look::kCream, look::kDarkRed, look::kDeepTeal, look::kWhite,
                                 look::kGrey};
  for (std::int32_t y = top + 4, row = 0; y < bottom - 3; y += 6, ++row) {
    double start = -std::fmod(scroll * 0.5, 6.0) - (row % 2) * 3;
    for (double x = start; x < kClipSize.width + 6; x += 6) {
      auto seat = static_cast<long>(std::floor((x + scroll * 0.5) / 6)) + row * 7;
      kit.Disc({x, static_cast<double>(y)}, 1.8, people[((seat * 37) % 5 + 5) % 5]);
    }
  }
}

// The low wall before the stands with the games' name on it.
void Boards(plat::DeviceBitmap& frame, double scroll, std::int32_t top, std::int32_t bottom) {
  DrawKit(frame).Fill({0, top, kClipSize.width, bottom}, look::kTeal);
  const double spacing = 140;
  for (double x = -std::fmod(scroll, spacing); x < kClipSize.width + spacing; x += spacing)
    PutText(frame, "АГОНИАДЫ", Box(x, top, x + spacing, bottom),
            {.pixels = 12, .bold = true, .colour = look::kCream}, Align::Centre);
}

// A figure of the pictograms standing on `ground` (its feet's line) at x, `height` pixels tall.
void Figure(DrawKit& kit, std::string_view motion, double x, double ground, double height,
            double phase, plat::Colour ink, plat::Colour under) {
  double box = height / 0.92;
  DrawMotion(kit, motion, Box(x - box / 2, ground - box * 0.95, x + box / 2, ground + box * 0.05),
             phase, ink, under);
}

// A copy of the frame at `seconds`.
plat::DeviceBitmap Still(const std::vector<plat::DeviceBitmap>& frames, double seconds) {
  auto index =
      std::min(frames.size() - 1, static_cast<std::size_t>(seconds * kClipFramesPerSecond));
  return Crop(frames[index], {0, 0, kClipSize.width, kClipSize.height});
}

AviClip Encode(const std::vector<plat::DeviceBitmap>& frames, std::optional<Pcm> sound) {
  AviClip clip;
  clip.width = kClipSize.width;
  clip.height = kClipSize.height;
  clip.framesPerSecond = kClipFramesPerSecond;
  for (const plat::DeviceBitmap& frame : frames)
    clip.frames.push_back(EncodeJpeg(frame, kFrameJpeg));
  clip.sound = std::move(sound);
  return clip;
}

// ---- the relay baton exchange ----

// Positions in metres along the track: the incoming runner at a steady pace, the outgoing one
// starting from a mark when the incoming one reaches it and catching up speed; the baton passes
// when they are an arm's length apart, and the incoming runner then slows down.
struct Relay {
  static constexpr double kMark = 92, kZone = 100, kStart = 1.26, kExchange = 2.21;
  static double Incoming(double t) {
    if (t <= kExchange) return 80 + 9.5 * t;
    double after = std::min(t - kExchange, 2.0);
    return 80 + 9.5 * kExchange + 9.5 * after - 1.2 * after * after;
  }
  static double Outgoing(double t) {
    double s = std::max(0.0, t - kStart);
    return s <= 2 ? kZone + 2.5 * s * s : kZone + 10 + 10 * (s - 2);
  }
};

Clip RelayClip() {
  const int count = 6 * kClipFramesPerSecond;
  const double scale = 20;  // pixels a metre
  const double lead = 0.6;  // the clip starts this long after the scene
  std::vector<plat::DeviceBitmap> frames;
  for (int i = 0; i < count; ++i) {
    double t = lead + static_cast<double>(i) / kClipFramesPerSecond;
    double a = Relay::Incoming(t), b = Relay::Outgoing(t);
    bool passed = t >= Relay::kExchange;
    // The camera keeps both runners in view until the exchange, then drifts on with the new one.
    double together = (a + b) / 2;
    double follow = std::clamp((t - Relay::kExchange) / 0.8, 0.0, 1.0);
    double camera = together + (b + 1 - together) * follow;
    double scroll = camera * scale;
    auto X = [&](double metres) { return kClipSize.width / 2.0 + (metres - camera) * scale; };
    plat::DeviceBitmap frame(kClipSize.width, kClipSize.height);
    DrawKit kit(frame);
    kit.VerticalGradient({0, 0, kClipSize.width, 40}, plat::MakeColour(188, 214, 226), kSky);
    Stands(kit, scroll, 40, 112);
    Boards(frame, scroll, 112, 128);
    kit.Fill({0, 128, kClipSize.width, 214}, look::kTrack);
    kit.Fill({0, 214, kClipSize.width, 240}, look::kGrass);
    kit.Fill({0, 150, kClipSize.width, 152}, look::kWhite);
    kit.Fill({0, 208, kClipSize.width, 210}, look::kWhite);
    // The exchange zone: its start and end marks across the lane, the check mark on the track.
    for (double m : {Relay::kZone, Relay::kZone + 20}) {
      kit.Fill(Box(X(m) - 2, 152, X(m) + 2, 208), plat::MakeColour(236, 200, 60));
    }
    kit.Fill(Box(X(Relay::kMark) - 1, 196, X(Relay::kMark) + 5, 206), look::kWhite);
    // Distant runner first (the outgoing one stands a little farther in the lane), then the near
    // one.
    double bPhase = b / 4.2, aPhase = a / 4.2;
    bool bRunning = t > Relay::kStart;
    Figure(kit, bRunning ? "run" : "crouch", X(b), 196, 64, bRunning ? bPhase : 0, look::kDeepTeal,
           look::kTrack);
    Figure(kit, "run", X(a), 204, 70, aPhase, look::kDarkRed, look::kTrack);
    // The baton: in the incoming runner's hand, then in the outgoing runner's.
    double handX = passed ? X(b) + 4 : X(a) + 10, handY = passed ? 168 : 172;
    kit.Line({handX - 6, handY}, {handX + 6, handY - 3}, 4, plat::MakeColour(236, 200, 60));
    PutText(frame, "Зона передачи эстафеты", {6, 216, 260, 236},
            {.pixels = 12, .bold = true, .colour = look::kCream});
    frames.push_back(std::move(frame));
  }
  Clip clip;
  clip.poster = Still(frames, Relay::kExchange - 0.7);
  clip.avi = Encode(frames, MakeSound("relay"));
  return clip;
}

// ---- 400 m in lanes, from above ----

// A point of lane `lane` (0 = the inside lane) `s` metres after the finish line, running
// anticlockwise; the track's home straight is at the bottom.
PointF LanePoint(int lane, double s, double cx, double cy, double scale) {
  const double straight = 84.39, radius = 36.8 + lane * 1.22;
  const double bend = std::numbers::pi * radius;
  const double length = 2 * straight + 2 * bend;
  s = std::fmod(std::fmod(s, length) + length, length);
  double x, y;  // metres, y up, the left bend's centre at the origin
  if (s < bend) {
    double a = -std::numbers::pi / 2 + s / radius;
    x = straight + radius * std::cos(a);
    y = radius * std::sin(a);
  } else if (s < bend + straight) {
    x = straight - (s - bend);
    y = radius;
  } else if (s < 2 * bend + straight) {
    double a = std::numbers::pi / 2 + (s - bend - straight) / radius;
    x = radius * std::cos(a);
    y = radius * std::sin(a);
  } else {
    x = s - 2 * bend - straight;
    y = -radius;
  }
  return {cx + (x - straight / 2) * scale, cy - y * scale};
}

double LaneLength(int lane) {
  return 2 * 84.39 + 2 * std::numbers::pi * (36.8 + lane * 1.22);
}

Clip LanesClip() {
  const int count = 7 * kClipFramesPerSecond;
  const double scale = 1.62, cx = 160, cy = 124;
  std::vector<plat::DeviceBitmap> frames;
  for (int i = 0; i < count; ++i) {
    // Half a second of standing at the start, five and a half seconds of running, a second after.
    double t = static_cast<double>(i) / kClipFramesPerSecond;
    double run = std::clamp((t - 0.5) / 5.5, 0.0, 1.0);
    plat::DeviceBitmap frame(kClipSize.width, kClipSize.height);
    DrawKit kit(frame);
    kit.Fill({0, 0, kClipSize.width, kClipSize.height}, look::kCream);
    auto ring = [&](double radius, plat::Colour colour) {
      std::vector<PointF> outline;
      for (int k = 0; k < 96; ++k) {
        double a = 2 * std::numbers::pi * k / 96;
        double x = (a < std::numbers::pi / 2 || a > 3 * std::numbers::pi / 2 ? 84.39 : 0) +
                   radius * std::cos(a);
        outline.push_back({cx + (x - 84.39 / 2) * scale, cy - radius * std::sin(a) * scale});
      }
      kit.Polygon(outline, colour);
    };
    ring(36.5 + 8 * 1.22, look::kTrack);
    ring(36.5, look::kGrass);
    // The finish line across all lanes.
    PointF f0 = LanePoint(0, 0, cx, cy, scale), f7 = LanePoint(7, 0, cx, cy, scale);
    kit.Line({f0.x, f0.y - 2}, {f7.x, f7.y + 2}, 2, look::kWhite);
    for (int lane = 0; lane < 8; ++lane) {
      double start = LaneLength(lane) - 400;
      PointF mark = LanePoint(lane, start, cx, cy, scale);
      kit.Disc(mark, 1.6, look::kWhite);
      PointF p = LanePoint(lane, start + 400 * run, cx, cy, scale);
      kit.Disc(p, 6, look::kCream);
      kit.Disc(p, 5.2, lane % 2 ? look::kDeepTeal : look::kDarkRed);
      PutText(frame, std::to_string(lane + 1), Box(p.x - 6, p.y - 6, p.x + 6, p.y + 6),
              {.pixels = 9, .bold = true, .colour = look::kCream}, Align::Centre);
    }
    PutText(frame, run < 1 ? "400 м: старт с забеганием" : "Все пробежали по 400 м",
            {0, 4, kClipSize.width, 24}, {.pixels = 14, .bold = true, .colour = look::kDeepTeal},
            Align::Centre);
    PutText(frame, "финиш", Box(f0.x + 6, f7.y + 4, f0.x + 60, f7.y + 18),
            {.pixels = 11, .italic = true, .colour = look::kInk});
    frames.push_back(std::move(frame));
  }
  Clip clip;
  clip.poster = Still(frames, 2.0);
  clip.avi = Encode(frames, std::nullopt);
  return clip;
}

// ---- the finish of a 100 m race ----

// The last metres of a race: the camera runs with the leader, past the line and on while the
// runners slow down; the board counts the race time until the first runner is through.
Clip SprintClip() {
  const int count = 7 * kClipFramesPerSecond;
  const double scale = 18;                                  // pixels a metre
  const double finishTimes[] = {10.12, 9.98, 9.92, 10.05};  // far lane to near lane
  const double start = 4.6;                                 // race time of the clip's first frame
  auto distance = [&](int lane, double t) {
    // Even pace to the line, then slowing to a stop within some 12 m.
    double speed = 100 / finishTimes[lane];
    double d = speed * t;
    if (d <= 100) return d;
    return 100 + 12 * (1 - std::exp(-(d - 100) / 12));
  };
  const double winner = *std::min_element(std::begin(finishTimes), std::end(finishTimes));
  std::vector<plat::DeviceBitmap> frames;
  for (int i = 0; i < count; ++i) {
    double t = start + static_cast<double>(i) / kClipFramesPerSecond;
    double leader = 0;
    for (int lane = 0; lane < 4; ++lane) leader = std::max(leader, distance(lane, t));
    double camera = leader - 2;  // metres at the frame's middle
    auto X = [&](double metres) { return kClipSize.width / 2.0 + (metres - camera) * scale; };
    plat::DeviceBitmap frame(kClipSize.width, kClipSize.height);
    DrawKit kit(frame);
    kit.VerticalGradient({0, 0, kClipSize.width, 30}, plat::MakeColour(188, 214, 226), kSky);
    Stands(kit, camera * scale, 30, 84);
    Boards(frame, camera * scale, 84, 98);
    kit.Fill({0, 98, kClipSize.width, 230}, look::kTrack);
    kit.Fill({0, 230, kClipSize.width, 240}, look::kGrass);
    const double laneFeet[] = {132, 160, 190, 222};
    for (double y : {108.0, 140.0, 168.0, 198.0, 229.0})
      kit.Fill(Box(0, y, kClipSize.width, y + 1.5), look::kWhite);
    kit.Fill(Box(X(100) - 2, 108, X(100) + 2, 229), look::kWhite);
    // Distance marks every 10 m before the line.
    for (int m = 10; m < 100; m += 10) kit.Fill(Box(X(m) - 1, 226, X(m) + 1, 229), look::kWhite);
    const plat::Colour vests[] = {look::kInk, look::kDeepTeal, look::kDarkRed, look::kTeal};
    for (int lane = 0; lane < 4; ++lane) {
      double d = distance(lane, t);
      Figure(kit, "run", X(d), laneFeet[lane], 52 + lane * 6, d / 4.4, vests[lane], look::kTrack);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", std::min(t, winner));
    std::string board = text;
    std::replace(board.begin(), board.end(), '.', ',');
    kit.Fill({238, 6, 314, 28}, look::kInk);
    PutText(frame, board, {238, 6, 314, 28},
            {.pixels = 16, .bold = true, .colour = plat::MakeColour(250, 200, 60)}, Align::Centre);
    frames.push_back(std::move(frame));
  }
  Clip clip;
  clip.poster = Still(frames, winner - start - 0.05);
  clip.avi = Encode(frames, MakeSound("crowd"));
  return clip;
}

// ---- a ski jump, the camera following the jumper ----

// The hill's profile in metres (x along, y down from the top of the in-run).
double HillDepth(double x) {
  if (x < 0) return 0;
  if (x < 90) return x * 0.62;                // the in-run at about 32 degrees
  if (x < 96) return 55.8 + (x - 90) * 0.18;  // the take-off table
  const double start = 96, drop = 56.9;
  double u = x - start;
  if (u < 150)
    return drop + 4 + u * 0.55 * std::min(1.0, u / 40) -
           std::max(0.0, u - 100) * 0.4 * (u - 100) / 50;
  return drop + 4 + 150 * 0.55 - 20 + (u - 150) * 0.02;
}

Clip SkiJumpClip() {
  const int count = 8 * kClipFramesPerSecond;
  const double scale = 4.6;
  std::vector<plat::DeviceBitmap> frames;
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kClipFramesPerSecond;
    // In-run until 2.6 s, flight until 5.6 s, then the landing and the out-run.
    double x, y;
    std::string_view pose;
    if (t < 2.6) {
      x = 10 + 36 * t * t / 2.6 / 2.6 * 2.2;
      y = HillDepth(x);
      pose = "crouch";
    } else if (t < 5.6) {
      double f = (t - 2.6) / 3.0;
      x = 96 + f * 110;
      double ground = HillDepth(x);
      double table = HillDepth(96);
      y = std::min(ground, table + (ground - table) * f * 0.7 - 6 * std::sin(f * std::numbers::pi));
      pose = "jump";
    } else {
      x = 206 + (t - 5.6) * 18;
      y = HillDepth(x);
      pose = "telemark";
    }
    double cx = x, cy = y;
    plat::DeviceBitmap frame(kClipSize.width, kClipSize.height);
    DrawKit kit(frame);
    kit.VerticalGradient({0, 0, kClipSize.width, kClipSize.height}, plat::MakeColour(176, 206, 226),
                         kSky);
    // Far hills and fir trees move slower than the slope.
    for (int k = -2; k < 8; ++k) {
      double hx = k * 90 - std::fmod(cx * scale * 0.3, 90.0);
      std::vector<PointF> hill = {{hx - 60, 260},
                                  {hx - 30, 200},
                                  {hx + 45, 120 - (k % 3) * 14.0},
                                  {hx + 120, 200},
                                  {hx + 150, 260}};
      kit.Polygon(hill, plat::MakeColour(150, 178, 190));
    }
    auto X = [&](double mx) { return 160 + (mx - cx) * scale; };
    auto Y = [&](double my) { return 130 + (my - cy) * scale; };
    std::vector<PointF> slope;
    for (double mx = cx - 60; mx <= cx + 60; mx += 1) slope.push_back({X(mx), Y(HillDepth(mx))});
    slope.push_back({X(cx + 60), 400});
    slope.push_back({X(cx - 60), 400});
    kit.Polygon(slope, plat::MakeColour(244, 248, 250));
    for (std::size_t k = 0; k + 3 < slope.size(); ++k)
      kit.Line(slope[k], slope[k + 1], 2, plat::MakeColour(120, 150, 170));
    // Distance marks along the landing hill.
    for (int m = 100; m <= 220; m += 10) {
      kit.Line({X(m), Y(HillDepth(m))}, {X(m), Y(HillDepth(m)) - 8}, 2,
               m == 186 ? look::kDarkRed : look::kDeepTeal);
    }
    Figure(kit, pose, 160, Y(cy) + 2, 46, t, look::kDeepTeal, plat::MakeColour(244, 248, 250));
    frames.push_back(std::move(frame));
  }
  Clip clip;
  clip.poster = Still(frames, 3.6);
  clip.avi = Encode(frames, std::nullopt);
  return clip;
}

struct ClipScene {
  std::string_view name;
  Clip (*make)();
};

constexpr std::array kClips = {
    ClipScene{"vid_relay", RelayClip},
    ClipScene{"flash_400m", LanesClip},
    ClipScene{"vid_sprint", SprintClip},
    ClipScene{"vid_skijump", SkiJumpClip},
};

constexpr auto kClipNames = NamesOf(kClips);

}  // namespace

std::span<const std::string_view> ClipNames() {
  return kClipNames;
}

std::optional<Clip> MakeClip(std::string_view stem) {
  for (const ClipScene& scene : kClips)
    if (scene.name == stem) return scene.make();
  return std::nullopt;
}

std::vector<plat::DeviceBitmap> MotionFrames(std::string_view motion, plat::Size size, int count) {
  std::vector<plat::DeviceBitmap> frames;
  for (int i = 0; i < count; ++i) {
    plat::DeviceBitmap frame(size.width, size.height);
    DrawKit kit(frame);
    kit.Fill({0, 0, size.width, size.height}, look::kPale);
    if (!DrawMotion(kit, motion, {0, 0, size.width, size.height}, static_cast<double>(i) / count,
                    look::kTeal, look::kPale))
      return {};
    frames.push_back(std::move(frame));
  }
  return frames;
}

std::vector<plat::DeviceBitmap> KeyedMotionFrames(std::string_view motion, plat::Size size,
                                                  int count) {
  std::vector<plat::DeviceBitmap> frames = MotionFrames(motion, size, count);
  auto distance = [](plat::Colour a, plat::Colour b) {
    int r = plat::RedOf(a) - plat::RedOf(b);
    int g = plat::GreenOf(a) - plat::GreenOf(b);
    int bl = plat::BlueOf(a) - plat::BlueOf(b);
    return r * r + g * g + bl * bl;
  };
  const plat::Pixel figure = plat::ToPixel(look::kTeal);
  const plat::Pixel ground = plat::ToPixel(look::kPale);
  // A smoothed edge pixel goes to whichever colour covers most of it.
  for (plat::DeviceBitmap& frame : frames) {
    for (std::int32_t y = 0; y < frame.Height(); ++y) {
      plat::Pixel* row = frame.Row(y);
      for (std::int32_t x = 0; x < frame.Width(); ++x) {
        plat::Colour c = plat::FromPixel(row[x]);
        row[x] = distance(c, look::kTeal) < distance(c, look::kPale) ? figure : ground;
      }
    }
  }
  return frames;
}

std::vector<plat::DeviceBitmap> MakeAnimation(std::string_view stem) {
  if (stem == "anim_runner") return MotionFrames("run", {160, 160}, 8);
  return {};
}

}  // namespace lexo::disk::media
