// Files of the program's resources that are not pictures: the icon, the cursors and the two
// short sounds.
#include <cmath>
#include <numbers>

#include "common/icon_file.h"
#include "common/wave_file.h"
#include "painters.h"
#include "skin_paint.h"

namespace lexo::disk::painters {
namespace {

// A picture with a coverage layer: what is drawn in the colour layer shows where coverage
// is over one half.
struct Layered {
  plat::DeviceBitmap colour;
  plat::DeviceBitmap cover;
  Layered(int w, int h) : colour(w, h), cover(w, h) {}
  // One flag per pixel in row-major order, true where the low byte of cover is 128 or more.
  std::vector<bool> Opaque() const {
    std::vector<bool> out;
    for (int y = 0; y < cover.Height(); ++y) {
      for (int x = 0; x < cover.Width(); ++x) out.push_back((cover.PixelAt(x, y) & 0xFF) >= 128);
    }
    return out;
  }
};

// Draws the program's sign: a teal disc with a cream laurel ring and a ball.
void Sign(DrawKit& colour, DrawKit& cover, const Style& s, double size) {
  PointF c{size / 2, size / 2};
  double r = size / 2 - 0.5;
  // Only cover marks opacity. The colour layer has a dark rim max(1, size/16) wide (2 at 32, 1 at
  // 16), a teal face, a cream ring at 0.62 r and a centre dot.
  cover.Disc(c, r, 0xFFFFFF);
  colour.Disc(c, r, s.Colour("teal_dark"));
  colour.Disc(c, r - std::max(1.0, size / 16), s.Colour("teal"));
  colour.Ring(c, r * 0.62, std::max(1.2, size / 12), s.Colour("cream"));
  colour.Disc(c, r * 0.28, s.Colour("frame"));
}

// Cursor shapes: arrows with a white body and a dark outline; hands as a pointing glove.
void CursorShape(DrawKit& colour, DrawKit& cover, const Style& s, const std::string& shape) {
  const plat::Colour ink = 0x000000, body = 0xFFFFFF;
  // A double-headed arrow: a wider white body under a black one.
  auto doubleArrow = [&](PointF a, PointF b) {
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // u is the unit direction from a to b and p its perpendicular. Each head's tip is pushed 0.3
    // size past the end and its base lies size back, spanning size each side. For leftright, b =
    // (29, 16) gives a tip at x 31.55 and a base at x 20.5 from y 7.5 to 24.5.
    double ux = dx / len, uy = dy / len, px = -uy, py = ux;
    auto heads = [&](DrawKit& kit, double size, double width, plat::Colour c) {
      kit.Line(a, b, width, c);
      for (auto [tip, dir] : {std::pair{a, -1.0}, std::pair{b, 1.0}}) {
        PointF pts[] = {{tip.x + dir * ux * size * 0.3, tip.y + dir * uy * size * 0.3},
                        {tip.x - dir * ux * size + px * size, tip.y - dir * uy * size + py * size},
                        {tip.x - dir * ux * size - px * size, tip.y - dir * uy * size - py * size}};
        kit.Polygon(pts, c);
      }
    };
    // Drawn three times: the wide arrow into cover, the same in white into colour, then a thinner
    // black arrow on top, so the black arrow keeps a white outline.
    heads(cover, 8.5, 6, 0xFFFFFF);
    heads(colour, 8.5, 6, body);
    heads(colour, 6, 2, ink);
  };
  if (shape == "leftright") {
    doubleArrow({3, 16}, {29, 16});
  } else if (shape == "updown") {
    doubleArrow({16, 3}, {16, 29});
  } else if (shape == "diagonal1") {
    doubleArrow({5, 5}, {27, 27});
  } else if (shape == "diagonal2") {
    doubleArrow({27, 5}, {5, 27});
  } else if (shape == "hand") {
    // A pointing hand: finger up from a palm.
    PointF palm[] = {{9, 15}, {24, 15}, {25, 27}, {20, 31}, {12, 31}, {8, 24}};
    PointF finger[] = {{12, 2}, {16, 2}, {16, 16}, {12, 16}};
    // Both layers get the full hand, white in cover for opacity and black in colour as the
    // outline.
    for (DrawKit* kit : {&cover, &colour}) {
      plat::Colour c = kit == &cover ? 0xFFFFFF : ink;
      kit->Polygon(palm, c);
      kit->Polygon(finger, c);
    }
    PointF palmIn[] = {{10, 16.5},   {23, 16.5},   {23.8, 26.5},
                       {19.5, 29.7}, {12.5, 29.7}, {9.4, 23.6}};
    PointF fingerIn[] = {{13, 3}, {15, 3}, {15, 17}, {13, 17}};
    // Slightly smaller white shapes leave a black outline, and two short lines separate the
    // fingers.
    colour.Polygon(palmIn, body);
    colour.Polygon(fingerIn, body);
    for (double x : {17.5, 21.0}) colour.Line({x, 16}, {x, 21}, 1, ink);
  } else {
    // Arrow.
    PointF outline[] = {{1, 1}, {1, 24}, {7, 19}, {11, 29}, {15, 27}, {11, 18}, {19, 18}};
    PointF inside[] = {{2.2, 3.5}, {2.2, 21.5}, {7.3, 17.2}, {11.5, 27},
                       {13.6, 26}, {9.6, 16.8}, {16.5, 16.8}};
    // The outline fills cover and is black in colour; the inset white polygon leaves a black edge.
    cover.Polygon(outline, 0xFFFFFF);
    colour.Polygon(outline, ink);
    colour.Polygon(inside, body);
  }
  (void)s;
}

}  // namespace

void PaintSign(const Style& style, int size, plat::DeviceBitmap& colour,
               plat::DeviceBitmap& cover) {
  // Both output bitmaps are replaced by new size by size bitmaps before drawing.
  colour = plat::DeviceBitmap(size, size);
  cover = plat::DeviceBitmap(size, size);
  DrawKit colourKit(colour), coverKit(cover);
  Sign(colourKit, coverKit, style, size);
}

bool Icon(const PaintRequest& request, SkinImage& image) {
  std::vector<Layered> layers;
  // Two sizes, 32 then 16, in that order in the images passed to EncodeIconFile.
  for (int size : {32, 16}) {
    Layered layer(size, size);
    DrawKit colour(layer.colour), cover(layer.cover);
    Sign(colour, cover, request.style, size);
    layers.push_back(std::move(layer));
  }
  std::vector<IconImage> images;
  std::vector<std::vector<bool>> masks;
  for (auto& layer : layers) masks.push_back(layer.Opaque());
  for (std::size_t i = 0; i < layers.size(); ++i)
    images.push_back({&layers[i].colour, masks[i], 0, 0});
  image.bytes = EncodeIconFile(images, false);
  return true;
}

bool Cursor(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  Layered layer(32, 32);
  DrawKit colour(layer.colour), cover(layer.cover);
  CursorShape(colour, cover, request.style, skin.Param("shape", "arrow"));
  std::vector<int> hot = skin.IntListParam("hot");
  // The hot spot must be exactly two numbers, each 0 to 31; the check also keeps the uint16_t
  // casts below lossless.
  if (hot.size() != 2 || hot[0] < 0 || hot[0] >= 32 || hot[1] < 0 || hot[1] >= 32) {
    request.error(skin.place, "a cursor needs hot=X,Y inside 32x32");
    return false;
  }
  std::vector<bool> mask = layer.Opaque();
  IconImage one{&layer.colour, mask, static_cast<std::uint16_t>(hot[0]),
                static_cast<std::uint16_t>(hot[1])};
  image.bytes = EncodeIconFile(std::span(&one, 1), true);
  return true;
}

bool Wave(const PaintRequest& request, SkinImage& image) {
  const SkinSpec& skin = request.skin;
  constexpr std::uint32_t kRate = 22050;
  const int milliseconds = skin.IntParam("ms", 30);
  // The count truncates: 30 ms at 22050 Hz gives 661 samples.
  const std::size_t count = kRate * static_cast<std::size_t>(milliseconds) / 1000;
  std::vector<float> samples(count);
  NoiseSource noise(static_cast<std::uint32_t>(skin.IntParam("seed", 7)));
  std::string sound = skin.Param("sound", "click");
  float low = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double t = double(i) / kRate;
    double progress = double(i) / count;
    if (sound == "click") {
      // The click decays as exp(-220 t), to about 0.11 after 10 ms, over a 2200 Hz tone with added
      // noise.
      double envelope = std::exp(-t * 220);
      samples[i] = static_cast<float>(
          envelope * (0.6 * std::sin(2 * std::numbers::pi * 2200 * t) + 0.3 * noise.Next()));
    } else {
      // A swoosh: noise through a one-pole filter whose cut-off sweeps down, rising then fading.
      double envelope =
          std::sin(std::numbers::pi * progress) * std::sin(std::numbers::pi * progress);
      // k falls from 0.35 to 0.05 across the sound, lowering the cut-off. low carries over from
      // sample to sample, which is why it lives outside the loop.
      double k = 0.35 - 0.3 * progress;
      low += static_cast<float>(k) * (noise.Next() - low);
      samples[i] = static_cast<float>(envelope * low * 1.6);
    }
  }
  image.bytes = EncodeWave(samples, kRate);
  return true;
}

}  // namespace lexo::disk::painters
