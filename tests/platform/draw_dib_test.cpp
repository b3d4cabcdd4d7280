/*
 * Builds packed DIBs in memory at several depths and checks that DeviceBitmap::FromDib reads each
 * one pixel for pixel, with the top row first. It also checks that DibView::Parse refuses
 * truncated, run-length and oversized images while FromDib still expands RLE8, that ToDib writes
 * back the same bottom-up padded rows, and that WritePng produces a PNG file. PackedDib makes
 * every test input: a test describes its pixels through a callback and compares what the library
 * reads or writes against that description.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "plat/device_bitmap.h"
#include "plat/dib_format.h"
#include "plat/png_writer.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A packed DIB with a 40-byte header; `pixel(x, y)` writes the stored value of a pixel
// counted from the top.
Bytes PackedDib(int width, int height, int bits, const std::vector<Colour>& table,
                const std::function<std::uint32_t(int, int)>& value) {
  auto stride = static_cast<std::size_t>(DibStride(width, bits));
  // The vector starts zero-filled: the 1- and 4-bit cases OR bits into it, and the fourth byte of
  // each table entry and the row padding stay zero.
  Bytes out(kDibHeaderSize + table.size() * 4 + stride * static_cast<std::size_t>(height));
  DibHeader h;
  h.width = width;
  h.height = height;
  h.bitCount = static_cast<std::uint16_t>(bits);
  h.coloursUsed = static_cast<std::uint32_t>(table.size());
  WriteDibHeader(h, out.data());
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Table entries are stored blue, green, red, then the untouched zero byte.
    out[kDibHeaderSize + 4 * i] = BlueOf(table[i]);
    out[kDibHeaderSize + 4 * i + 1] = GreenOf(table[i]);
    out[kDibHeaderSize + 4 * i + 2] = RedOf(table[i]);
  }
  std::uint8_t* rows = out.data() + kDibHeaderSize + table.size() * 4;
  for (int y = 0; y < height; ++y) {
    // With a positive height, DIB rows are stored bottom-up, so top row y goes to stored row
    // height - 1 - y.
    std::uint8_t* row = rows + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = value(x, y);
      switch (bits) {
        case 1:
          // The most significant bit holds the leftmost pixel: x = 9 sets bit 6 of byte 1.
          row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8));
          break;
        case 4:
          // An even x fills the high nibble and an odd x the low one, so x = 12 in a 13-pixel row
          // sets only the high half of byte 6.
          row[x / 2] |= static_cast<std::uint8_t>((v & 15) << (x % 2 ? 0 : 4));
          break;
        case 8:
          row[x] = static_cast<std::uint8_t>(v);
          break;
        case 16:
          WriteLittle16(row + 2 * x, static_cast<std::uint16_t>(v));
          break;
        case 24:
          // The low byte is stored first, so for a value built as x << 16 | y << 8 | 7 the bytes
          // are 7, y, x.
          row[3 * x] = static_cast<std::uint8_t>(v);
          row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
          row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
          break;
        case 32:
          WriteLittle32(row + 4 * x, v);
          break;
      }
    }
  }
  return out;
}

// One row of the depth table: the stored value callback feeds PackedDib, and the colour callback
// gives what ColourAt must return for the same pixel.
struct DepthCase {
  const char* name;
  int bits;
  std::vector<Colour> table;
  std::function<std::uint32_t(int, int)> value;
  std::function<Colour(int, int)> colour;
};

class DibDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DibDepth, ConvertsEveryPixelWithTheTopRowFirst) {
  const DepthCase& c = GetParam();
  // A width of 13 is not a multiple of 8 or 2, so partial bytes and row padding are exercised at
  // the low depths.
  Bytes dib = PackedDib(13, 3, c.bits, c.table, c.value);
  DeviceBitmap bitmap = DeviceBitmap::FromDib(dib);
  ASSERT_FALSE(bitmap.IsEmpty());
  // Whatever the source depth, the result reports 24 bits.
  EXPECT_EQ(bitmap.NominalBits(), 24);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(bitmap.ColourAt(x, y), c.colour(x, y)) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DibDepth,
    ::testing::Values(
        DepthCase{"One",
                  1,
                  {0x000000, 0xFFFFFF},
                  [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); },
                  [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFu : 0u; }},
        DepthCase{"Four",
                  4,
                  {0x0000FF, 0x00FF00, 0xFF0000},
                  [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 3); },
                  [](int x, int y) {
                    const Colour t[] = {0x0000FF, 0x00FF00, 0xFF0000};
                    return t[(x + y) % 3];
                  }},
        // Indexes past the table read as black.
        DepthCase{"EightPastTheTable",
                  8,
                  {0x123456},
                  [](int x, int) { return static_cast<std::uint32_t>(x % 2 ? 200 : 0); },
                  [](int x, int) { return x % 2 ? 0u : 0x123456u; }},
        DepthCase{"Sixteen",
                  16,
                  {},
                  [](int x, int) { return static_cast<std::uint32_t>(x % 2 ? 0x7C00 : 0x001F); },
                  [](int x, int) { return x % 2 ? 0x0000FFu : 0xFF0000u; }},
        DepthCase{"TwentyFour",
                  24,
                  {},
                  [](int x, int y) { return static_cast<std::uint32_t>(x << 16 | y << 8 | 7); },
                  [](int x, int y) {
                    return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      7);
                  }},
        DepthCase{"ThirtyTwo",
                  32,
                  {},
                  [](int x, int y) {
                    // The top byte set to 0xFF must not reach the colour.
                    return static_cast<std::uint32_t>(0xFF000000u | x << 16 | y << 8 | 9);
                  },
                  [](int x, int y) {
                    return MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      9);
                  }}),
    [](const auto& info) { return info.param.name; });

TEST(DibParse, RefusesWhatDoesNotFit) {
  Bytes good = PackedDib(4, 4, 24, {}, [](int, int) { return 0u; });
  EXPECT_TRUE(DibView::Parse(good));
  // Dropping the last byte leaves the final row short, which is enough to refuse.
  Bytes cut(good.begin(), good.end() - 1);
  EXPECT_FALSE(DibView::Parse(cut));
  Bytes rle = good;
  // Offset 16 of the 40-byte header is the compression field, and Parse accepts only uncompressed
  // data.
  WriteLittle32(rle.data() + 16, kDibRle8);
  EXPECT_FALSE(DibView::Parse(rle));
  Bytes wide = good;
  // Offset 4 is the width; at 0x7FFFFFFF the rows cannot fit the buffer, so FromDib gives an empty
  // bitmap.
  WriteLittle32(wide.data() + 4, 0x7FFFFFFF);
  EXPECT_FALSE(DibView::Parse(wide));
  EXPECT_TRUE(DeviceBitmap::FromDib(wide).IsEmpty());
  // Twelve bytes are shorter than the header itself.
  EXPECT_TRUE(DeviceBitmap::FromDib(Bytes(12, 0)).IsEmpty());
}

TEST(DibParse, RunLengthDibsAreExpandedByFromDib) {
  Bytes dib = PackedDib(4, 1, 8, {0x000000, 0xFFFFFF}, [](int, int) { return 0u; });
  // This keeps the header and the two 4-byte table entries and drops the uncompressed row, so that
  // RLE data can follow.
  dib.resize(kDibHeaderSize + 8);
  WriteLittle32(dib.data() + 16, kDibRle8);
  // RLE8 pairs: two pixels of index 1, two of index 0, then 0,1 ends the bitmap, so columns 0 and
  // 1 are white and columns 2 and 3 are black.
  Bytes data{2, 1, 2, 0, 0, 1};
  dib.insert(dib.end(), data.begin(), data.end());
  DeviceBitmap bitmap = DeviceBitmap::FromDib(dib);
  ASSERT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.ColourAt(1, 0), 0xFFFFFFu);
  EXPECT_EQ(bitmap.ColourAt(2, 0), 0u);
}

TEST(BitmapReadBack, TwentyFourBitRowsBottomUpPadded) {
  Bytes dib = PackedDib(3, 2, 24, {}, [](int x, int y) {
    return static_cast<std::uint32_t>(x * 0x10 + y * 0x1000 + 0x050000);
  });
  DeviceBitmap bitmap = DeviceBitmap::FromDib(dib);
  Bytes back = bitmap.ToDib(24);
  ASSERT_EQ(back.size(), dib.size());
  EXPECT_EQ(ReadDibHeader(back)->imageSize, 24u);  // two rows of 9 bytes padded to 12
  // Everything after the header must match byte for byte, including the zero padding of each row.
  EXPECT_TRUE(std::equal(back.begin() + kDibHeaderSize, back.end(), dib.begin() + kDibHeaderSize));
}

TEST(BitmapReadBack, EightBitsOnlyWithTheSourceTable) {
  std::vector<Colour> table = {0x000000, 0x0000FF, 0x00FF00};
  Bytes dib =
      PackedDib(5, 2, 8, table, [](int x, int) { return static_cast<std::uint32_t>(x % 3); });
  DeviceBitmap bitmap = DeviceBitmap::FromDib(dib);
  Bytes back = bitmap.ToDib(8);
  ASSERT_FALSE(back.empty());
  auto view = DibView::Parse(back);
  ASSERT_TRUE(view);
  // An 8-bit write always carries a full 256-entry table, and the indices of the source table
  // survive.
  EXPECT_EQ(view->TableEntries(), 256u);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(view->IndexAt(x, 1), x % 3);
  DeviceBitmap colour(2, 2);
  // A bitmap built from a size has no source table, so an 8-bit write gives nothing; an empty
  // bitmap gives nothing at any depth.
  EXPECT_TRUE(colour.ToDib(8).empty());
  EXPECT_TRUE(DeviceBitmap().ToDib(24).empty());
}

TEST(PngWriter, WritesAPngFile) {
  DeviceBitmap bitmap(7, 5);
  bitmap.Fill(0x3366FF);
  lexo::testing::TempFolder folder;
  std::string path = folder.HostPath("written.png").string();
  ASSERT_TRUE(WritePng(path, bitmap));
  auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  // Bytes 1 to 3 of the PNG signature spell "PNG".
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  EXPECT_FALSE(WritePng(path, DeviceBitmap()));
  EXPECT_FALSE(WritePng("/no/such/folder/x.png", bitmap));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace plat
