// Encodes BMP files for the disk and reduces true-colour drawings to 8-bit palettes.
#include "bmp_writer.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "plat/dib_format.h"

namespace lexo::disk {
namespace {

// The header's file-size field is taken from `out.size()`, so `out` must already be sized to the
// whole file before this call. The tile count goes into the second reserved word, and the first
// reserved word is always 0.
void PutFileHeader(std::vector<std::uint8_t>& out, std::uint32_t pixelOffset,
                   std::uint16_t tileCount) {
  out[0] = 'B';
  out[1] = 'M';
  plat::WriteLittle32(&out[2], static_cast<std::uint32_t>(out.size()));
  plat::WriteLittle16(&out[6], 0);
  plat::WriteLittle16(&out[8], tileCount);
  plat::WriteLittle32(&out[10], pixelOffset);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const plat::DeviceBitmap& bitmap) {
  const std::int32_t width = bitmap.Width();
  const std::int32_t height = bitmap.Height();
  const auto stride = static_cast<std::size_t>(plat::DibStride(width, 24));
  const std::uint32_t offset = kBmpFileHeaderSize + plat::kDibHeaderSize;
  // The buffer starts zero-filled, so row padding past `width * 3` and header fields not set below
  // stay 0.
  std::vector<std::uint8_t> out(offset + stride * static_cast<std::size_t>(height), 0);
  // 24-bit pictures never carry a tile count.
  PutFileHeader(out, offset, 0);
  plat::DibHeader header;
  header.width = width;
  header.height = height;
  header.bitCount = 24;
  header.imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height));
  header.xPixelsPerMetre = header.yPixelsPerMetre = 3780;
  plat::WriteDibHeader(header, &out[kBmpFileHeaderSize]);
  for (std::int32_t y = 0; y < height; ++y) {
    // BMP rows are stored bottom-up, so source row y lands in file row `height - 1 - y`. For
    // example, with height 10, row 0 becomes the last row in the file.
    std::uint8_t* row = &out[offset + stride * static_cast<std::size_t>(height - 1 - y)];
    const plat::Pixel* source = bitmap.Row(y);
    for (std::int32_t x = 0; x < width; ++x) {
      plat::Pixel p = source[x];
      // Red sits in bits 16-23 (see Channel below), so the three bytes are written blue, green,
      // red, as BMP expects.
      row[x * 3 + 0] = static_cast<std::uint8_t>(p);
      row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp8(const IndexedImage& image, std::uint16_t tileCount) {
  const auto stride = static_cast<std::size_t>(plat::DibStride(image.width, 8));
  // The pixels always start at 1078, since the palette table is always sized for 256 entries
  // however few colours the image has.
  std::vector<std::uint8_t> out(kBmp8PixelOffset + stride * static_cast<std::size_t>(image.height),
                                0);
  PutFileHeader(out, kBmp8PixelOffset, tileCount);
  plat::DibHeader header;
  header.width = image.width;
  header.height = image.height;
  header.bitCount = 8;
  header.imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(image.height));
  header.xPixelsPerMetre = header.yPixelsPerMetre = 3780;
  // The count is always 256 to match the fixed-size table. Table entries past the palette's end
  // stay zero, and palette colours past 256 are not written.
  header.coloursUsed = 256;
  plat::WriteDibHeader(header, &out[kBmpFileHeaderSize]);
  std::uint8_t* table = &out[kBmpFileHeaderSize + plat::kDibHeaderSize];
  for (std::size_t i = 0; i < image.palette.size() && i < 256; ++i) {
    plat::Colour c = image.palette[i];
    // Each table entry is blue, green, red, with the fourth byte left 0.
    table[i * 4 + 0] = plat::BlueOf(c);
    table[i * 4 + 1] = plat::GreenOf(c);
    table[i * 4 + 2] = plat::RedOf(c);
  }
  for (std::int32_t y = 0; y < image.height; ++y) {
    // Each row is copied as `width` indexes, flipped bottom-up as in the 24-bit case. `indexes`
    // must hold `width * height` entries.
    std::copy_n(&image.indexes[static_cast<std::size_t>(y) * image.width], image.width,
                &out[kBmp8PixelOffset + stride * static_cast<std::size_t>(image.height - 1 - y)]);
  }
  return out;
}

namespace {

// One distinct pixel value and the number of pixels that have it.
struct ColourCount {
  plat::Pixel pixel;
  std::uint64_t count;
};

// Channel 0 is red (bits 16-23), 1 is green and 2 is blue. For example, channel 2 shifts by 0.
int Channel(plat::Pixel p, int channel) {
  return static_cast<int>((p >> (16 - 8 * channel)) & 0xFF);
}

// Median cut over a weighted histogram: the box with the widest channel range (weighted by its
// pixel count) is split at its weighted median until there are enough boxes.
std::vector<plat::Colour> MedianCut(std::vector<ColourCount> colours, std::size_t wanted) {
  struct Box {
    std::size_t begin, end;
  };
  // Returns the largest max-minus-min over the three channels and stores that channel in `widest`.
  // Because the comparison is strict, a tie keeps the earlier channel.
  auto rangeOf = [&](const Box& box, int& widest) {
    int best = -1;
    for (int channel = 0; channel < 3; ++channel) {
      int low = 255, high = 0;
      for (std::size_t i = box.begin; i < box.end; ++i) {
        int v = Channel(colours[i].pixel, channel);
        low = std::min(low, v);
        high = std::max(high, v);
      }
      if (high - low > best) {
        best = high - low;
        widest = channel;
      }
    }
    return best;
  };
  // Boxes are index ranges into `colours`. A split re-sorts only inside its own box, so the other
  // boxes' ranges stay valid.
  std::vector<Box> boxes{{0, colours.size()}};
  while (boxes.size() < wanted) {
    std::size_t pick = boxes.size();
    double pickScore = 0;
    int pickChannel = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      // A box holding a single colour cannot be split.
      if (boxes[b].end - boxes[b].begin < 2) continue;
      int channel = 0;
      int range = rangeOf(boxes[b], channel);
      std::uint64_t weight = 0;
      for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i) weight += colours[i].count;
      // The score is the channel range times the box's pixel count. Because `pickScore` starts at
      // 0, a box whose range is 0 is never picked.
      double score = static_cast<double>(range) * static_cast<double>(weight);
      if (range > 0 && score > pickScore) {
        pickScore = score;
        pick = b;
        pickChannel = channel;
      }
    }
    // No box could be split, so the palette may end up with fewer than `wanted` colours.
    if (pick == boxes.size()) break;
    Box box = boxes[pick];
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
              colours.begin() + static_cast<std::ptrdiff_t>(box.end),
              [&](const ColourCount& a, const ColourCount& b) {
                int va = Channel(a.pixel, pickChannel), vb = Channel(b.pixel, pickChannel);
                // Ties on the channel are broken by pixel value, so the order, and with it the
                // palette, is the same on every run.
                return va != vb ? va < vb : a.pixel < b.pixel;
              });
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    std::uint64_t running = 0;
    // The split is the first index at which the running count reaches half the total. It stays
    // between begin+1 and end-1, so neither half is empty. For example, counts 5,1,1,1 (total 8)
    // give running 5 at the first element, 10 >= 8, so the split is begin+1: [5] and [1,1,1].
    std::size_t split = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
      running += colours[i].count;
      split = i + 1;
      if (running * 2 >= total) break;
    }
    boxes[pick] = {box.begin, split};
    boxes.push_back({split, box.end});
  }
  std::vector<plat::Colour> palette;
  for (const Box& box : boxes) {
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      for (int c = 0; c < 3; ++c) sum[c] += Channel(colours[i].pixel, c) * double(colours[i].count);
      weight += double(colours[i].count);
    }
    // This is a count-weighted mean rounded to nearest. The weight is above 0 because every box is
    // non-empty and every count is at least 1.
    auto mean = [&](int c) { return static_cast<std::uint8_t>(sum[c] / weight + 0.5); };
    palette.push_back(plat::MakeColour(mean(0), mean(1), mean(2)));
  }
  // Two boxes can average to the same colour. Duplicates are removed here, which is another way
  // the palette can come out smaller.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  return palette;
}

}  // namespace

std::vector<plat::Colour> ChoosePalette(const plat::DeviceBitmap& bitmap, std::size_t colours) {
  std::unordered_map<plat::Pixel, std::uint64_t> histogram;
  for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
    const plat::Pixel* row = bitmap.Row(y);
    // Pixels are counted after `kPixelMask`, so bits it clears do not make colours distinct.
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) ++histogram[row[x] & plat::kPixelMask];
  }
  std::vector<ColourCount> counted;
  counted.reserve(histogram.size());
  for (const auto& [pixel, count] : histogram) counted.push_back({pixel, count});
  // The vector is sorted by pixel so that both the exact palette and the median-cut input are
  // independent of the unordered_map's iteration order.
  std::sort(counted.begin(), counted.end(),
            [](const ColourCount& a, const ColourCount& b) { return a.pixel < b.pixel; });
  // When the distinct colours fit, the palette is exactly those colours in ascending pixel order.
  if (counted.size() <= colours) {
    std::vector<plat::Colour> exact;
    for (const auto& c : counted) exact.push_back(plat::FromPixel(c.pixel));
    return exact;
  }
  return MedianCut(std::move(counted), colours);
}

IndexedImage Quantize(const plat::DeviceBitmap& bitmap, const std::vector<plat::Colour>& palette) {
  IndexedImage image;
  image.width = bitmap.Width();
  image.height = bitmap.Height();
  image.palette = palette;
  image.indexes.resize(static_cast<std::size_t>(image.width) * image.height);
  std::unordered_map<plat::Pixel, std::uint8_t> cache;
  for (std::int32_t y = 0; y < image.height; ++y) {
    const plat::Pixel* row = bitmap.Row(y);
    for (std::int32_t x = 0; x < image.width; ++x) {
      plat::Pixel p = row[x] & plat::kPixelMask;
      auto found = cache.find(p);
      if (found == cache.end()) {
        int best = 0;
        long bestDistance = -1;
        // The nearest colour is chosen by squared RGB distance. On a tie the earlier, strictly
        // smaller-distance rule keeps the lower index. With an empty palette every pixel gets
        // index 0.
        for (std::size_t i = 0; i < palette.size(); ++i) {
          plat::Pixel q = plat::ToPixel(palette[i]);
          long distance = 0;
          for (int c = 0; c < 3; ++c) {
            long d = Channel(p, c) - Channel(q, c);
            distance += d * d;
          }
          if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
          }
        }
        // The index is cached per distinct pixel, so the palette is scanned once per colour rather
        // than once per pixel.
        found = cache.emplace(p, static_cast<std::uint8_t>(best)).first;
      }
      image.At(x, y) = found->second;
    }
  }
  return image;
}

IndexedImage Quantize(const plat::DeviceBitmap& bitmap) {
  return Quantize(bitmap, ChoosePalette(bitmap));
}

}  // namespace lexo::disk
