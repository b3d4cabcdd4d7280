// Device bitmaps: 32-bit pixel memory that canvases draw into and read from.
#include "plat/device_bitmap.h"

#include <cstdlib>
#include <limits>

#include "plat/dib_format.h"

namespace plat {

// Sizes that are not positive or that exceed the side or pixel limits return before anything is
// set, leaving the bitmap without pixels; the product is taken in 64 bits so that large sides
// cannot overflow an int.
DeviceBitmap::DeviceBitmap(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

DeviceBitmap DeviceBitmap::FromDib(std::span<const std::uint8_t> packed) {
  auto header = ReadDibHeader(packed);
  if (!header) return {};
  // Compressed rows are expanded into a plain DIB first.
  std::vector<std::uint8_t> expanded;
  // Only bottom-up images with the plain header size and the bit count matching their compression
  // are expanded; the header and colour table are copied as they are, the rows are decoded after
  // them, and the header is rewritten as uncompressed so that DibView::Parse accepts the result.
  if (header->compression == kDibRle8 || header->compression == kDibRle4) {
    bool fourBit = header->compression == kDibRle4;
    if (header->size != kDibHeaderSize || header->bitCount != (fourBit ? 4 : 8) ||
        header->width <= 0 || header->height <= 0 || header->width > kMaxImageSide ||
        header->height > kMaxImageSide) {
      return {};
    }
    std::uint32_t entries = DibTableEntries(*header);
    if (entries > (fourBit ? 16u : 256u)) return {};
    std::size_t prefix = kDibHeaderSize + std::size_t{entries} * 4;
    if (prefix > packed.size()) return {};
    std::int64_t stride = DibStride(header->width, header->bitCount);
    expanded.resize(prefix + static_cast<std::size_t>(stride * header->height));
    std::copy(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(prefix),
              expanded.begin());
    ExpandRle(packed.subspan(prefix), fourBit, header->width, header->height,
              std::span(expanded).subspan(prefix), stride);
    DibHeader plain = *header;
    plain.compression = kDibUncompressed;
    plain.imageSize = static_cast<std::uint32_t>(stride * header->height);
    WriteDibHeader(plain, expanded.data());
    // packed now points into expanded, which lives until the function returns, so the view parsed
    // below stays valid.
    packed = expanded;
  }
  auto view = DibView::Parse(packed);
  if (!view) return {};
  // The constructor checks the size limits again; an empty result means the view's size was
  // refused.
  DeviceBitmap bitmap(view->Width(), view->Height());
  if (bitmap.IsEmpty()) return {};
  for (std::int32_t y = 0; y < bitmap.height_; ++y) {
    view->ConvertRow(y, 0, bitmap.width_, bitmap.Row(y));
  }
  // Only an 8-bit source keeps its colour table, which later lets ToDib write an 8-bit copy with
  // the same palette.
  if (view->BitCount() == 8) {
    for (std::uint32_t i = 0; i < view->TableEntries(); ++i) {
      bitmap.sourceTable_.push_back(view->TableColour(i));
    }
  }
  return bitmap;
}

void DeviceBitmap::Fill(Colour colour) {
  std::fill(pixels_.begin(), pixels_.end(), ToPixel(colour));
}

std::vector<std::uint8_t> DeviceBitmap::ToDib(int bitCount) const {
  if (IsEmpty()) return {};
  // Only 24-bit output, or 8-bit output when a source table was kept, is produced; any other
  // request gives an empty vector.
  if (bitCount != 24 && (bitCount != 8 || sourceTable_.empty())) return {};
  std::int64_t stride = DibStride(width_, bitCount);
  // An 8-bit image always gets a full 256-entry table, and entries past the source table are left
  // zero.
  std::size_t tableBytes = bitCount == 8 ? 1024 : 0;
  std::vector<std::uint8_t> out(kDibHeaderSize + tableBytes +
                                static_cast<std::size_t>(stride * height_));
  DibHeader h;
  h.width = width_;
  h.height = height_;
  h.bitCount = static_cast<std::uint16_t>(bitCount);
  h.imageSize = static_cast<std::uint32_t>(stride * height_);
  h.coloursUsed = bitCount == 8 ? 256 : 0;
  WriteDibHeader(h, out.data());
  std::uint8_t* bits = out.data() + kDibHeaderSize + tableBytes;
  if (bitCount == 8) {
    std::uint8_t* table = out.data() + kDibHeaderSize;
    for (std::size_t i = 0; i < sourceTable_.size() && i < 256; ++i) {
      table[4 * i] = BlueOf(sourceTable_[i]);
      table[4 * i + 1] = GreenOf(sourceTable_[i]);
      table[4 * i + 2] = RedOf(sourceTable_[i]);
    }
  }
  Pixel lastPixel = 0;
  std::uint8_t lastIndex = 0;
  bool haveLast = false;
  // Picks the table entry with the smallest sum of channel differences: with entries (255,0,0) and
  // (0,0,255), the colour (200,0,50) scores 105 against 405 and gets index 0. Ties keep the lower
  // index, and a pixel equal to the previous one reuses its index without searching.
  auto indexOf = [&](Pixel p) {
    if (haveLast && p == lastPixel) return lastIndex;
    Colour c = FromPixel(p);
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < sourceTable_.size() && i < 256; ++i) {
      Colour t = sourceTable_[i];
      int distance = std::abs(RedOf(t) - RedOf(c)) + std::abs(GreenOf(t) - GreenOf(c)) +
                     std::abs(BlueOf(t) - BlueOf(c));
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
        if (distance == 0) break;
      }
    }
    lastPixel = p;
    lastIndex = static_cast<std::uint8_t>(best);
    haveLast = true;
    return lastIndex;
  };
  for (std::int32_t y = 0; y < height_; ++y) {
    const Pixel* row = Row(y);
    // Rows are written bottom-up, as a positive height declares, so row 0 goes to the last stored
    // row.
    std::uint8_t* out_row = bits + (height_ - 1 - y) * stride;
    for (std::int32_t x = 0; x < width_; ++x) {
      if (bitCount == 24) {
        // The pixel's low byte is blue, then come green and red, which is the byte order of a
        // 24-bit row.
        out_row[3 * x] = static_cast<std::uint8_t>(row[x]);
        out_row[3 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
        out_row[3 * x + 2] = static_cast<std::uint8_t>(row[x] >> 16);
      } else {
        out_row[x] = indexOf(row[x]);
      }
    }
  }
  return out;
}

PixelSurface DeviceBitmap::Surface() {
  return ConstSurface();
}

PixelSurface DeviceBitmap::ConstSurface() const {
  if (IsEmpty()) return {};
  // The stride is counted in pixels and equals the width; Surface hands out the same writable
  // pointer through this const path.
  return {const_cast<Pixel*>(pixels_.data()), width_, height_, width_};
}

}  // namespace plat
