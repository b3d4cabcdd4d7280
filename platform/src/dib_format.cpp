// Reading and writing the packed device-independent bitmap layout: headers, colour tables
// and padded rows, checked against the block they come in.
#include "plat/dib_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace plat {

// Assembles the value byte by byte, so the result is the same on any host byte order.
std::uint16_t ReadLittle16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t ReadLittle32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteLittle16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteLittle32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Only the length is checked and no field is validated, so callers must check the values they use.
std::optional<DibHeader> ReadDibHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kDibHeaderSize) return std::nullopt;
  const std::uint8_t* p = bytes.data();
  DibHeader h;
  h.size = ReadLittle32(p);
  h.width = static_cast<std::int32_t>(ReadLittle32(p + 4));
  h.height = static_cast<std::int32_t>(ReadLittle32(p + 8));
  h.planes = ReadLittle16(p + 12);
  h.bitCount = ReadLittle16(p + 14);
  h.compression = ReadLittle32(p + 16);
  h.imageSize = ReadLittle32(p + 20);
  h.xPixelsPerMetre = static_cast<std::int32_t>(ReadLittle32(p + 24));
  h.yPixelsPerMetre = static_cast<std::int32_t>(ReadLittle32(p + 28));
  h.coloursUsed = ReadLittle32(p + 32);
  h.coloursImportant = ReadLittle32(p + 36);
  return h;
}

void WriteDibHeader(const DibHeader& h, std::uint8_t* p) {
  WriteLittle32(p, h.size);
  WriteLittle32(p + 4, static_cast<std::uint32_t>(h.width));
  WriteLittle32(p + 8, static_cast<std::uint32_t>(h.height));
  WriteLittle16(p + 12, h.planes);
  WriteLittle16(p + 14, h.bitCount);
  WriteLittle32(p + 16, h.compression);
  WriteLittle32(p + 20, h.imageSize);
  WriteLittle32(p + 24, static_cast<std::uint32_t>(h.xPixelsPerMetre));
  WriteLittle32(p + 28, static_cast<std::uint32_t>(h.yPixelsPerMetre));
  WriteLittle32(p + 32, h.coloursUsed);
  WriteLittle32(p + 36, h.coloursImportant);
}

// A non-zero coloursUsed wins; otherwise paletted formats get 2^bitCount entries, such as 16 for 4
// bits, and 16, 24 and 32 bits get none.
std::uint32_t DibTableEntries(const DibHeader& header) {
  if (header.coloursUsed != 0) return header.coloursUsed;
  if (header.bitCount >= 1 && header.bitCount <= 8) return 1u << header.bitCount;
  return 0;
}

void ExpandRle(std::span<const std::uint8_t> data, bool fourBit, std::int32_t width,
               std::int32_t height, std::span<std::uint8_t> rows, std::int64_t stride) {
  // Zero-filling first means pixels skipped by a delta, or left over when the data ends early,
  // come out as index 0.
  std::fill(rows.begin(), rows.end(), std::uint8_t{0});
  // Refuses to write when the rows buffer cannot hold stride * height bytes.
  if (width <= 0 || height <= 0 || stride * height > static_cast<std::int64_t>(rows.size())) {
    return;
  }
  std::int32_t x = 0;
  std::int32_t y = 0;  // stored row, from the bottom
  // Writes one pixel index and advances x; a write outside the width or height is dropped but
  // still advances x. At 4 bits an even x fills the high nibble and an odd x the low one.
  auto put = [&](std::uint8_t value) {
    if (x < width && y < height) {
      std::uint8_t* row = rows.data() + y * stride;
      if (fourBit) {
        std::uint8_t& byte = row[x / 2];
        byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F))
                       : static_cast<std::uint8_t>((byte & 0x0F) | (value << 4));
      } else {
        row[x] = value;
      }
    }
    ++x;
  };
  std::size_t i = 0;
  // Decoding stops when fewer than two bytes remain or every row has been filled.
  while (i + 1 < data.size() && y < height) {
    std::uint8_t count = data[i];
    std::uint8_t value = data[i + 1];
    i += 2;
    if (count > 0) {  // a run
      // A run repeats its value; at 4 bits it alternates the value's two nibbles, so count 5 with
      // value 0x12 gives 1, 2, 1, 2, 1. Pixels past the width are dropped together with the rest
      // of the run.
      for (int k = 0; k < count && x < width; ++k) {
        put(fourBit ? static_cast<std::uint8_t>((k & 1) ? value & 0x0F : value >> 4) : value);
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (i + 1 >= data.size()) return;
      // The two bytes move the position right and up by unsigned amounts; put drops any pixel that
      // then lands outside the image.
      x += data[i];
      y += data[i + 1];
      i += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      // Absolute data takes one byte per pixel, or half a byte per pixel rounded up, and the read
      // position then moves to the next even offset: 3 pixels at 8 bits use 3 bytes and advance 4,
      // and 5 pixels at 4 bits use 3 bytes and advance 4.
      std::size_t bytes = fourBit ? (value + 1u) / 2 : value;
      if (i + bytes > data.size()) return;
      for (int k = 0; k < value; ++k) {
        std::uint8_t b = data[i + (fourBit ? k / 2 : k)];
        put(fourBit ? static_cast<std::uint8_t>((k & 1) ? b & 0x0F : b >> 4) : b);
      }
      i += (bytes + 1) & ~std::size_t{1};
    }
  }
}

std::optional<DibView> DibView::Parse(std::span<const std::uint8_t> packed) {
  auto header = ReadDibHeader(packed);
  if (!header || header->size != kDibHeaderSize) return std::nullopt;
  const DibHeader& h = *header;
  if (h.planes != 1 || h.compression != kDibUncompressed) return std::nullopt;
  switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return std::nullopt;
  }
  std::int64_t width = h.width;
  // A negative height marks rows stored top-down; its magnitude, taken in 64 bits, is the height.
  std::int64_t height = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      width * height > kMaxImagePixels) {
    return std::nullopt;
  }
  std::uint32_t entries = DibTableEntries(h);
  // A table may have at most 256 entries and no more than a paletted format can index; formats
  // above 8 bits may still carry one, and it is skipped over.
  if (entries > 256 || (h.bitCount <= 8 && entries > (1u << h.bitCount))) return std::nullopt;
  std::int64_t stride = DibStride(width, h.bitCount);
  std::int64_t tableBytes = static_cast<std::int64_t>(entries) * 4;
  // Checks in 64 bits that the header, the table and every padded row fit inside the block.
  std::int64_t need = kDibHeaderSize + tableBytes + stride * height;
  if (need > static_cast<std::int64_t>(packed.size())) return std::nullopt;

  DibView view;
  view.header_ = h;
  view.height_ = static_cast<std::int32_t>(height);
  view.topDown_ = h.height < 0;
  view.stride_ = stride;
  view.tableEntries_ = entries;
  // The view keeps raw pointers into packed, so those bytes must outlive it.
  view.table_ = packed.data() + kDibHeaderSize;
  view.bits_ = view.table_ + tableBytes;
  return view;
}

// Entries are stored as blue, green, red and an unused byte; an index past the table gives 0.
Colour DibView::TableColour(std::uint32_t index) const {
  if (index >= tableEntries_) return 0;
  const std::uint8_t* e = table_ + 4 * index;
  return MakeColour(e[2], e[1], e[0]);
}

const std::uint8_t* DibView::RowBytes(std::int32_t yFromTop) const {
  // Maps a row counted from the top to its stored row, reversing the order for bottom-up images.
  std::int32_t stored = topDown_ ? yFromTop : height_ - 1 - yFromTop;
  return bits_ + stored * stride_;
}

std::uint8_t DibView::IndexAt(std::int32_t x, std::int32_t yFromTop) const {
  if (x < 0 || yFromTop < 0 || x >= Width() || yFromTop >= height_) return 0;
  const std::uint8_t* row = RowBytes(yFromTop);
  switch (header_.bitCount) {
    case 1:
      // One-bit pixels are packed most significant bit first: x = 10 reads byte 1 and shifts right
      // by 5.
      return static_cast<std::uint8_t>(row[x >> 3] >> (7 - (x & 7)) & 1);
    case 4:
      // At 4 bits the even pixel is the high nibble.
      return static_cast<std::uint8_t>((x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
    case 8:
      return row[x];
    default:
      return 0;
  }
}

// Points out of range give 0; a point inside goes through ConvertRow as a one-pixel row.
Pixel DibView::PixelAt(std::int32_t x, std::int32_t yFromTop) const {
  Pixel out = 0;
  if (x < 0 || yFromTop < 0 || x >= Width() || yFromTop >= height_) return 0;
  ConvertRow(yFromTop, x, 1, &out);
  return out;
}

// firstX and count are not checked here; callers keep them inside the row, as PixelAt and FromDib
// do.
void DibView::ConvertRow(std::int32_t yFromTop, std::int32_t firstX, std::int32_t count,
                         Pixel* out) const {
  const std::uint8_t* row = RowBytes(yFromTop);
  // One loop per pixel format: pictures convert a whole row at a time.
  switch (header_.bitCount) {
    case 1:
    case 4:
    case 8: {
      std::array<Pixel, 256> table{};
      // Table slots beyond the header's entry count stay 0, so indices outside the table convert
      // to pixel 0.
      for (std::uint32_t i = 0; i < tableEntries_; ++i) table[i] = ToPixel(TableColour(i));
      for (std::int32_t i = 0; i < count; ++i) out[i] = table[IndexAt(firstX + i, yFromTop)];
      return;
    }
    case 16: {
      // Five-bit channels, with bit 15 ignored, are widened by repeating their top bits: 31
      // becomes 255 and 16 becomes 132.
      auto expand = [](unsigned five) { return static_cast<std::uint8_t>(five << 3 | five >> 2); };
      for (std::int32_t i = 0; i < count; ++i) {
        std::uint16_t v = ReadLittle16(row + 2 * (firstX + i));
        out[i] = MakePixel(expand(v >> 10 & 31), expand(v >> 5 & 31), expand(v & 31));
      }
      return;
    }
    case 24: {
      const std::uint8_t* in = row + 3 * static_cast<std::ptrdiff_t>(firstX);
      std::int32_t i = 0;
      if constexpr (std::endian::native == std::endian::little) {
        // Blue, green, red loaded as one word is the device pixel; the last pixel of a row
        // is read byte by byte so the load never passes the row's end.
        for (; i + 1 < count; ++i, in += 3) {
          std::uint32_t word;
          std::memcpy(&word, in, sizeof word);
          out[i] = word & kPixelMask;
        }
      }
      for (; i < count; ++i, in += 3) out[i] = MakePixel(in[2], in[1], in[0]);
      return;
    }
    case 32: {
      const std::uint8_t* in = row + 4 * static_cast<std::ptrdiff_t>(firstX);
      // The fourth byte of each 32-bit pixel is ignored.
      for (std::int32_t i = 0; i < count; ++i, in += 4) out[i] = MakePixel(in[2], in[1], in[0]);
      return;
    }
    default:
      std::fill(out, out + count, Pixel{0});
  }
}

}  // namespace plat
