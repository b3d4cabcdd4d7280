// Box-filter resampling with fractional edges, pasting and cropping.
#include "image_ops.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lexo::disk::media {
namespace {

// For each output index, the source spans it covers with their weights.
struct Tap {
  std::int32_t index;
  double weight;
};

// Builds, for each of the `to` output positions, the source indices and weights that feed it, and
// each list's weights add up to 1. Shrinking (ratio 1 or more) takes the box of width `ratio`
// under the output pixel. For example, 5 to 2 gives ratio 2.5, so output 0 covers 0..2.5 as taps
// (0, 0.4), (1, 0.4), (2, 0.2).
std::vector<std::vector<Tap>> Taps(std::int32_t from, std::int32_t to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  double ratio = static_cast<double>(from) / to;
  for (std::int32_t o = 0; o < to; ++o) {
    double start = o * ratio, end = (o + 1) * ratio;
    if (ratio < 1) {
      // Enlarging: interpolate between the two nearest source pixels.
      double centre = (o + 0.5) * ratio - 0.5;
      auto left = static_cast<std::int32_t>(std::floor(centre));
      double t = centre - left;
      taps[o].push_back({std::clamp(left, 0, from - 1), 1 - t});
      taps[o].push_back({std::clamp(left + 1, 0, from - 1), t});
      continue;
    }
    for (auto i = static_cast<std::int32_t>(std::floor(start)); i < end && i < from; ++i) {
      double weight = std::min<double>(end, i + 1) - std::max<double>(start, i);
      // Drops slivers left by floating-point error where `end` falls just past a whole index.
      if (weight > 1e-9) taps[o].push_back({i, weight / ratio});
    }
  }
  return taps;
}

}  // namespace

plat::DeviceBitmap Resample(const plat::DeviceBitmap& source, std::int32_t width, std::int32_t height) {
  if (source.IsEmpty() || width <= 0 || height <= 0) return {};
  auto columns = Taps(source.Width(), width);
  auto rows = Taps(source.Height(), height);
  // Horizontal pass into floats, then vertical.
  std::vector<double> middle(static_cast<std::size_t>(width) * source.Height() * 3);
  for (std::int32_t y = 0; y < source.Height(); ++y) {
    const plat::Pixel* in = source.Row(y);
    for (std::int32_t x = 0; x < width; ++x) {
      double r = 0, g = 0, b = 0;
      for (const Tap& t : columns[x]) {
        plat::Pixel p = in[t.index];
        // Channels are unpacked as red in bits 16-23, green in 8-15 and blue in 0-7.
        r += ((p >> 16) & 0xFF) * t.weight;
        g += ((p >> 8) & 0xFF) * t.weight;
        b += (p & 0xFF) * t.weight;
      }
      double* out = &middle[(static_cast<std::size_t>(y) * width + x) * 3];
      out[0] = r, out[1] = g, out[2] = b;
    }
  }
  plat::DeviceBitmap result(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    plat::Pixel* out = result.Row(y);
    for (std::int32_t x = 0; x < width; ++x) {
      double c[3] = {0, 0, 0};
      for (const Tap& t : rows[y]) {
        const double* in = &middle[(static_cast<std::size_t>(t.index) * width + x) * 3];
        for (int k = 0; k < 3; ++k) c[k] += in[k] * t.weight;
      }
      auto channel = [](double v) {
        // Rounds to the nearest integer and clamps, so the weighted sum always fits a byte.
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      };
      out[x] = plat::MakePixel(channel(c[0]), channel(c[1]), channel(c[2]));
    }
  }
  return result;
}

void Paste(plat::DeviceBitmap& target, const plat::DeviceBitmap& source, plat::Point at) {
  for (std::int32_t y = 0; y < source.Height(); ++y) {
    std::int32_t ty = at.y + y;
    // Clips pixel by pixel, so `at` may be negative or lie partly past the target's edges.
    if (ty < 0 || ty >= target.Height()) continue;
    for (std::int32_t x = 0; x < source.Width(); ++x) {
      std::int32_t tx = at.x + x;
      if (tx >= 0 && tx < target.Width()) target.Row(ty)[tx] = source.Row(y)[x];
    }
  }
}

plat::DeviceBitmap Crop(const plat::DeviceBitmap& source, const plat::Rect& rect) {
  // Parts of `rect` outside the picture are dropped, and the copy has the size of what remains.
  plat::Rect area = rect.Intersect({0, 0, source.Width(), source.Height()});
  plat::DeviceBitmap out(area.Width(), area.Height());
  for (std::int32_t y = 0; y < area.Height(); ++y)
    std::copy_n(source.Row(area.top + y) + area.left, area.Width(), out.Row(y));
  return out;
}

}  // namespace lexo::disk::media
