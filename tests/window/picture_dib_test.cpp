/*
 * Checks Dib's BMP and JPEG readers against files built in memory, comparing the decoded pixels
 * through ExpectPixels with the function that made them. A table of broken BMP headers must give
 * either an empty picture or the right pixels. Other tests cover top-down rows, old core headers,
 * RLE8 and RLE4 expansion, and run-length data that points outside the image. The JPEG tests check
 * row padding, grey output through an index table, CMYK, damaged and cut streams and a failing
 * source. Then come LoadFile from disk and by '!' name inside a title, and the rest of Dib: the
 * blank picture, palettes and draw offsets.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "plat/canvas.h"
#include "plat/image_compare.h"
#include "support/temp_folder.h"
#include "window/dib.h"
#include "window/picture_files.h"

namespace lexo {
namespace {

using testing::BmpLayout;
using testing::Bytes;
using testing::MakeBmp;
using testing::MakeJpeg;

// Each channel depends on x or y, so swapped or shifted rows and columns show; channels stay in
// byte range for x up to 6 and y up to 4, and larger values wrap through the casts.
plat::Colour Gradient(int x, int y) {
  return plat::MakeColour(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                          static_cast<std::uint8_t>(200 - x * 10));
}

// The DIB drawn into a fresh bitmap and compared with what the source function says.
void ExpectPixels(const Dib& dib, int width, int height,
                  const std::function<plat::Colour(int, int)>& colour, int tolerance = 0) {
  // Size is checked on the DIB and on its device conversion before any pixel is read, so a wrong
  // size stops the test instead of reading past the picture.
  ASSERT_FALSE(dib.IsEmpty());
  ASSERT_EQ(dib.Width(), width);
  ASSERT_EQ(dib.Height(), height);
  plat::DeviceBitmap device = dib.ToDevice();
  ASSERT_EQ(device.Width(), width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      plat::Colour want = colour(x, y);
      plat::Colour got = device.ColourAt(x, y);
      // The three low bytes are compared one at a time; each channel may differ by at most
      // tolerance, and 0 means exact.
      for (int shift = 0; shift < 24; shift += 8) {
        ASSERT_LE(std::abs(static_cast<int>(want >> shift & 0xFF) -
                           static_cast<int>(got >> shift & 0xFF)),
                  tolerance)
            << "at " << x << "," << y;
      }
    }
  }
}

// ---- BMP headers from the disk are not trusted ----

struct HeaderCase {
  const char* name;
  std::function<void(BmpLayout&)> change;
  std::function<void(Bytes&)> cut;  // applied to the finished file
  bool loads;
};

class BmpHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BmpHeader, GivesAnEmptyPictureOrTheRightPixels) {
  const HeaderCase& c = GetParam();
  BmpLayout parameters;
  parameters.colour = Gradient;
  if (c.change) c.change(parameters);
  Bytes file = MakeBmp(parameters);
  if (c.cut) c.cut(file);
  Dib dib;
  // Each case says whether the load succeeds.
  EXPECT_EQ(dib.LoadBmp(file), c.loads);
  // A failed load must leave nothing behind: neither the DIB nor its device conversion has pixels.
  if (!c.loads) {
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_TRUE(dib.ToDevice().IsEmpty());
    return;
  }
  // A negative height marks top-down rows; the picture is still that many rows tall.
  int height = parameters.height < 0 ? -parameters.height : parameters.height;
  ExpectPixels(dib, parameters.width, height, Gradient);
}

// A case edits the layout, the finished bytes, or both. A wrong stated image size still loads. Bad
// width, height, bit count, planes, compression or colour count fails, as do pixels or a table
// that do not fit the file.
INSTANTIATE_TEST_SUITE_P(
    Table, BmpHeader,
    ::testing::Values(
        HeaderCase{"Plain", nullptr, nullptr, true},
        HeaderCase{"ZeroWidth", [](BmpLayout& s) { s.width = 0; }, nullptr, false},
        HeaderCase{"NegativeWidth",
                   [](BmpLayout& s) {
                     s.width = -4;
                     s.colour = nullptr;
                   },
                   nullptr, false},
        HeaderCase{"ZeroHeight", [](BmpLayout& s) { s.height = 0; }, nullptr, false},
        HeaderCase{"HugeWidth",
                   [](BmpLayout& s) {
                     // 0x40000000 pixels across, backed by only 64 bytes of pixel data and no
                     // colour function.
                     s.width = 0x40000000;
                     s.colour = nullptr;
                     s.pixels = Bytes(64, 0);
                   },
                   nullptr, false},
        HeaderCase{"WrapsThirtyTwoBits",
                   [](BmpLayout& s) {
                     // 65536 × 65536 = 2^32 pixels, which is 0 when the product is kept in 32
                     // bits.
                     s.width = 65536;
                     s.height = 65536;
                     s.colour = nullptr;
                     s.pixels = Bytes(64, 0);
                   },
                   nullptr, false},
        HeaderCase{"ColoursUsedAllOnes", [](BmpLayout& s) { s.coloursUsed = 0xFFFFFFFF; }, nullptr,
                   false},
        HeaderCase{"MoreColoursThanEightBitsHold",
                   [](BmpLayout& s) {
                     s.bitCount = 8;
                     // 257 table entries where 8-bit pixels can only index 256.
                     s.coloursUsed = 257;
                     s.colour = nullptr;
                     s.pixels = Bytes(64, 0);
                   },
                   nullptr, false},
        HeaderCase{"BitCountSeven", [](BmpLayout& s) { s.bitCount = 7; }, nullptr, false},
        HeaderCase{"TwoPlanes", [](BmpLayout& s) { s.planes = 2; }, nullptr, false},
        HeaderCase{"UnknownCompression", [](BmpLayout& s) { s.compression = 3; }, nullptr, false},
        HeaderCase{"OffsetPastTheEnd", [](BmpLayout& s) { s.pixelOffsetDelta = 100000; }, nullptr,
                   false},
        HeaderCase{"PixelsCutByOneByte", nullptr, [](Bytes& f) { f.pop_back(); }, false},
        HeaderCase{"ColourTableCut",
                   [](BmpLayout& s) {
                     s.bitCount = 8;
                     s.coloursUsed = 200;
                     s.colour = nullptr;
                     s.fileHeader = false;
                   },
                   nullptr, false},
        HeaderCase{"StatedSizeTooSmall", [](BmpLayout& s) { s.imageSize = 3; }, nullptr, true},
        HeaderCase{"StatedSizeBeyondTheFile", [](BmpLayout& s) { s.imageSize = 0x7FFFFFFF; },
                   nullptr, true},
        HeaderCase{"TopDown", [](BmpLayout& s) { s.height = -3; }, nullptr, true},
        HeaderCase{"NoFileHeader", [](BmpLayout& s) { s.fileHeader = false; }, nullptr, true},
        HeaderCase{"TooShortForAnything", nullptr, [](Bytes& f) { f.resize(10); }, false},
        HeaderCase{"HeaderCut", nullptr, [](Bytes& f) { f.resize(30); }, false}),
    [](const auto& info) { return info.param.name; });

TEST(BmpReader, TopDownRowsAreStoredBottomUp) {
  BmpLayout parameters;
  parameters.height = -3;
  parameters.colour = Gradient;
  Dib dib;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters)));
  // A top-down file still reports a positive height.
  EXPECT_EQ(dib.Info()->height, 3);
  // The last stored row is the top one.
  auto view = plat::DibView::Parse(dib.Block());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->PixelAt(1, 0), plat::ToPixel(Gradient(1, 0)));
}

TEST(BmpReader, OldCoreHeaderWithThreeByteColoursIsConverted) {
  BmpLayout parameters;
  parameters.coreHeader = true;
  parameters.bitCount = 8;
  parameters.width = 5;
  parameters.height = 2;
  // 256 entries, each with its own red and green, so a wrong index or a misread three-byte entry
  // gives a different colour.
  for (int i = 0; i < 256; ++i) parameters.table.push_back(plat::MakeColour(i, 255 - i, 7));
  parameters.index = [](int x, int y) { return static_cast<std::uint8_t>(x + 10 * y); };
  // The same picture with and without the 14-byte file header in front.
  for (bool fileHeader : {true, false}) {
    parameters.fileHeader = fileHeader;
    Dib dib;
    ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters))) << fileHeader;
    // The old header comes back as the 40-byte info header.
    EXPECT_EQ(dib.Info()->size, 40u);
    EXPECT_EQ(dib.ColourCount(), 256u);
    // 13 = 3 + 10 × 1, so PixelAt counts y from the top, just as the index function does.
    EXPECT_EQ(dib.PixelAt(3, 1), 13);
    EXPECT_EQ(dib.PixelAt(3, 0), 3);
    EXPECT_EQ(dib.PixelAt(5, 0), 0);   // outside
    EXPECT_EQ(dib.PixelAt(-1, 0), 0);  // outside
    ExpectPixels(dib, 5, 2, [](int x, int y) {
      int i = x + 10 * y;
      return plat::MakeColour(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7);
    });
  }
}

Bytes Rle8Rows() {
  // Row 0 (bottom): absolute run 1, 1, 1, 2, 1 (padded to an even count); end of line.
  // Row 1: delta (1, 0), run of 2 x index 2; end of bitmap.
  return {0, 5, 1, 1, 1, 2, 1, 0, 0, 0, 0, 2, 1, 0, 2, 2, 0, 1};
}

TEST(BmpReader, RunLengthEightBitDataIsExpandedNotReadAsRows) {
  BmpLayout parameters;
  parameters.width = 5;
  parameters.height = 2;
  parameters.bitCount = 8;
  parameters.compression = plat::kDibRle8;
  parameters.table = {0xFFFFFF, 0x0000FF, 0x00FF00};
  parameters.coloursUsed = 3;
  parameters.pixels = Rle8Rows();
  Dib dib;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters)));
  // After loading, compression reads 0: the pixels are kept expanded.
  EXPECT_EQ(dib.Info()->compression, 0u);
  // Top row is stored row 1.
  const int top[] = {0, 2, 2, 0, 0};
  // The bottom row is the absolute run exactly, with the padding byte not drawn.
  const int bottom[] = {1, 1, 1, 2, 1};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(dib.PixelAt(x, 0), top[x]) << x;
    EXPECT_EQ(dib.PixelAt(x, 1), bottom[x]) << x;
  }
}

TEST(BmpReader, RunLengthFourBitDataIsExpanded) {
  BmpLayout parameters;
  parameters.width = 4;
  parameters.height = 1;
  parameters.bitCount = 4;
  parameters.compression = plat::kDibRle4;
  parameters.table = {0x000000, 0xFFFFFF};
  parameters.coloursUsed = 2;
  parameters.pixels = {4, 0x10, 0, 1};  // four pixels alternating 1, 0
  Dib dib;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters)));
  // Index 1 is the table's second entry, white, which lands on even x.
  ExpectPixels(dib, 4, 1, [](int x, int) { return x % 2 == 0 ? 0xFFFFFFu : 0u; });
}

TEST(BmpReader, BrokenRunLengthDataNeverWritesOutside) {
  BmpLayout parameters;
  parameters.width = 3;
  parameters.height = 2;
  parameters.bitCount = 8;
  parameters.compression = plat::kDibRle8;
  parameters.table = {0, 0xFFFFFF};
  parameters.coloursUsed = 2;
  // Runs longer than the row, a delta far off, an absolute run past the data.
  parameters.pixels = {200, 1, 0, 2, 250, 250, 0, 200, 1};
  Dib dib;
  // Loading still succeeds.
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters)));
  // PixelAt's y 1 is the bottom row, the one stored first, so the 200-long first run reached at
  // least to x 2.
  EXPECT_EQ(dib.PixelAt(2, 1), 1);
}

// ---- JPEG ----

TEST(JpegReader, ThreeWideColourImageHasTwelveByteRows) {
  Dib dib;
  testing::MemoryReader reader(MakeJpeg(3, 2, 3, [](int, int) { return 0x2080C0u; }));
  ASSERT_TRUE(dib.LoadJpeg(reader));
  EXPECT_TRUE(dib.IsJpeg());
  auto info = dib.Info();
  EXPECT_EQ(info->bitCount, 24);
  // 3 pixels × 3 bytes = 9, padded to 12 for four-byte rows; two rows make 24.
  EXPECT_EQ(info->imageSize, 24u);  // two rows of 12 bytes
  // The block is the 40-byte header followed at once by the pixels, with no colour table.
  EXPECT_EQ(dib.Block().size(), 40u + 24u);
  ExpectPixels(
      dib, 3, 2, [](int, int) { return 0x2080C0u; }, 6);
}

// Grey pictures come out as 8-bit indexes; the colour table must hold the quantiser's own
// levels, not a 0..255 ramp, or white shows as 235.
TEST(JpegReader, GreyPicturesKeepTheirTrueGreys) {
  auto flat = [](int x, int) {
    const std::uint8_t levels[] = {0, 128, 200, 255};
    std::uint8_t v = levels[x / 8];
    return plat::MakeColour(v, v, v);
  };
  Dib dib;
  // Quality 100 with one component, and the band edges fall on 8-pixel block boundaries, so only
  // rounding is left: tolerance 2.
  testing::MemoryReader blocks(MakeJpeg(32, 8, 1, flat, 100));
  ASSERT_TRUE(dib.LoadJpeg(blocks));
  EXPECT_EQ(dib.Info()->bitCount, 8);
  // The 256-entry table is checked through the pixels it gives, in ExpectPixels below.
  EXPECT_EQ(dib.ColourCount(), 256u);
  ExpectPixels(dib, 32, 8, flat, 2);

  // A steep gradient also carries the error of the fast integer transform (a few levels).
  auto ramp = [](int x, int) {
    auto v = static_cast<std::uint8_t>(x * 17);
    return plat::MakeColour(v, v, v);
  };
  testing::MemoryReader gradient(MakeJpeg(16, 1, 1, ramp, 100));
  ASSERT_TRUE(dib.LoadJpeg(gradient));
  ExpectPixels(dib, 16, 1, ramp, 6);
  // x 15 gives 15 × 17 = 255, which must come back exactly white.
  EXPECT_EQ(dib.ToDevice().ColourAt(15, 0), 0xFFFFFFu);
}

TEST(JpegReader, CmykIsConvertedToColour) {
  Dib dib;
  auto colour = [](int x, int) { return x < 8 ? 0x0000FFu : 0xFF0000u; };
  testing::MemoryReader reader(MakeJpeg(16, 8, 4, colour, 100));
  ASSERT_TRUE(dib.LoadJpeg(reader));
  EXPECT_EQ(dib.Info()->bitCount, 24);
  plat::DeviceBitmap device = dib.ToDevice();
  // Only the top four bits of each channel are compared, allowing small conversion differences.
  EXPECT_EQ(device.ColourAt(2, 2) & 0xF0F0F0, 0x0000F0u);
  EXPECT_EQ(device.ColourAt(13, 2) & 0xF0F0F0, 0xF00000u);
}

Bytes WithHugeSize(Bytes jpeg) {
  // The first SOF0 marker: FF C0, length, precision, height, width.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After FF C0 come a two-byte length and a precision byte, then height and width, two bytes
      // each; all four set to 0xFF ask for 65535 × 65535.
      jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0xFF;
      break;
    }
  }
  return jpeg;
}

struct CorruptJpeg {
  const char* name;
  std::function<Bytes(const Bytes&)> damage;
  bool loads;
};

class JpegDamage : public ::testing::TestWithParam<CorruptJpeg> {};

TEST_P(JpegDamage, FailsQuietlyOrShowsWhatItHas) {
  Bytes good = MakeJpeg(32, 32, 3, Gradient);
  Dib dib;
  testing::MemoryReader reader(GetParam().damage(good));
  // Whatever the result, emptiness must match it: a failed load leaves nothing.
  EXPECT_EQ(dib.LoadJpeg(reader), GetParam().loads);
  EXPECT_EQ(dib.IsEmpty(), !GetParam().loads);
}

// A stream cut at two-thirds still loads, keeping the rows read before the cut; each other damage
// fails.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegDamage,
    ::testing::Values(
        CorruptJpeg{"Empty", [](const Bytes&) { return Bytes{}; }, false},
        CorruptJpeg{"StartMarkerOnly",
                    [](const Bytes&) {
                      return Bytes{0xFF, 0xD8};
                    },
                    false},
        CorruptJpeg{"HeaderOnly", [](const Bytes& b) { return Bytes(b.begin(), b.begin() + 120); },
                    false},
        CorruptJpeg{"GarbageAfterStart",
                    [](const Bytes&) {
                      Bytes b{0xFF, 0xD8};
                      for (int i = 0; i < 5000; ++i) b.push_back(static_cast<std::uint8_t>(i * 37));
                      return b;
                    },
                    false},
        CorruptJpeg{"NotAJpeg", [](const Bytes&) { return Bytes(300, 'x'); }, false},
        CorruptJpeg{"HugeSize", [](const Bytes& b) { return WithHugeSize(b); }, false},
        CorruptJpeg{"CutInTheMiddle",
                    [](const Bytes& b) {
                      return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() * 2 / 3));
                    },
                    true}),
    [](const auto& info) { return info.param.name; });

TEST(JpegReader, CutFileShowsItsTopRows) {
  // Noisy blue above, noisy red below, so that the rows and not the tables fill the file.
  auto colour = [](int x, int y) {
    // The noise stays in 0..60, so blue is 190..250 in the top half and red is 190..250 in the
    // bottom half.
    auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 61);
    return y < 32 ? plat::MakeColour(noise, noise, static_cast<std::uint8_t>(190 + noise))
                  : plat::MakeColour(static_cast<std::uint8_t>(190 + noise), noise, noise);
  };
  Bytes good = MakeJpeg(64, 64, 3, colour, 90);
  Dib dib;
  testing::MemoryReader reader(
      Bytes(good.begin(), good.begin() + static_cast<long>(good.size() * 3 / 5)));
  ASSERT_TRUE(dib.LoadJpeg(reader));
  plat::DeviceBitmap device = dib.ToDevice();
  // The full height is kept even though the data ends early.
  ASSERT_EQ(device.Height(), 64);
  for (int x = 0; x < 64; x += 9) {
    plat::Colour c = device.ColourAt(x, 3);
    EXPECT_GT(plat::BlueOf(c), 150) << x;
    EXPECT_LT(plat::RedOf(c), 100) << x;
  }
}

TEST(JpegReader, ReadErrorOfTheSourceFailsTheRead) {
  // The reader is built with a second argument of 0, and the load must report failure.
  testing::MemoryReader reader(MakeJpeg(16, 16, 3, Gradient), 0);
  Dib dib;
  EXPECT_FALSE(dib.LoadJpeg(reader));
}

TEST(DibLoadFile, JpegNamesFromDiskOrFromTheTitle) {
  Bytes jpeg = MakeJpeg(8, 8, 3, [](int, int) { return 0x808080u; });
  testing::TempFolder folder;
  // An upper-case extension on disk is still read as JPEG.
  std::string path = folder.HostPath("picture.JPG").string();
  ASSERT_TRUE(testing::WriteBytes(path, jpeg));
  testing::MemoryTitle title;
  title.Add("inside.jpg", jpeg);
  // A start marker followed by a lone 0xFF byte: a title entry that cannot load.
  title.Add("broken.jpg", Bytes{0xFF, 0xD8, 0xFF});

  Dib dib;
  EXPECT_TRUE(dib.LoadFile(path));
  EXPECT_TRUE(dib.IsJpeg());
  // A leading '!' looks the name up in the title passed as the second argument.
  EXPECT_TRUE(dib.LoadFile("!inside.jpg", &title));
  EXPECT_EQ(dib.Width(), 8);
  EXPECT_FALSE(dib.LoadFile("!broken.jpg", &title));
  // A failed load empties the Dib even right after a good one.
  EXPECT_TRUE(dib.IsEmpty());
  EXPECT_FALSE(dib.LoadFile("!missing.jpg", &title));
  // Missing files fail for both the .jpg and the .bmp extension.
  EXPECT_FALSE(dib.LoadFile(folder / "no_such_picture.jpg"));
  EXPECT_FALSE(dib.LoadFile(folder / "no_such_picture.bmp"));
}

// ---- the rest of Dib ----

TEST(Dib, BlankIsWhiteTwoFortyByTwoHundred) {
  Dib dib;
  dib.MakeBlank();
  auto info = dib.Info();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, 240);
  EXPECT_EQ(info->height, 200);
  EXPECT_EQ(info->bitCount, 24);
  // 720 = 240 × 3 bytes, already a multiple of four, times 200 rows.
  EXPECT_EQ(info->imageSize, 720u * 200u);  // filled in by Info
  // The stored header keeps 0 for the image size; only Info fills it in.
  EXPECT_EQ(plat::ReadDibHeader(dib.Block())->imageSize, 0u);
  ExpectPixels(dib, 240, 200, [](int, int) { return 0xFFFFFFu; });
}

TEST(Dib, PaletteFromTheTableOrTheFixedCube) {
  BmpLayout eight;
  eight.bitCount = 8;
  eight.table = {0x010203, 0x040506};
  eight.coloursUsed = 2;
  eight.index = [](int, int) { return std::uint8_t{1}; };
  Dib dib;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(eight)));
  auto palette = dib.MakePalette();
  ASSERT_TRUE(palette);
  // With a colour table, the palette is that table as given, two entries.
  EXPECT_EQ(palette->entries, (std::vector<plat::Colour>{0x010203, 0x040506}));

  BmpLayout colour;
  colour.colour = Gradient;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(colour)));
  palette = dib.MakePalette();
  ASSERT_TRUE(palette);
  // With no table, a 256-colour cube: entry 255 is (224, 224, 192) and entry 9 is (32, 32, 0), so
  // red takes the low three bits, green the next three and blue the top two, in steps of 32, 32
  // and 64.
  ASSERT_EQ(palette->entries.size(), 256u);
  EXPECT_EQ(palette->entries[0], 0u);
  EXPECT_EQ(palette->entries[255], plat::MakeColour(7 * 32, 7 * 32, 3 * 64));
  EXPECT_EQ(palette->entries[9], plat::MakeColour(32, 32, 0));
}

TEST(Dib, DrawCountsTheSourceFromTheTop) {
  BmpLayout parameters;
  parameters.width = 6;
  parameters.height = 5;
  parameters.colour = [](int x, int y) {
    return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9);
  };
  Dib dib;
  ASSERT_TRUE(dib.LoadBmp(MakeBmp(parameters)));
  plat::DeviceBitmap target(10, 10);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  // A 2×2 piece from source (3, 1), with y counted from the top, placed at (1, 1); target pixels
  // outside it keep the 0 they were made with.
  dib.Draw(canvas, 1, 1, 2, 2, 3, 1);
  EXPECT_EQ(target.ColourAt(1, 1), plat::MakeColour(3, 1, 9));
  EXPECT_EQ(target.ColourAt(2, 2), plat::MakeColour(4, 2, 9));
  EXPECT_EQ(target.ColourAt(3, 3), 0u);
  dib.DrawInRect(canvas, {4, 3, 6, 4});
  // Target (4, 3) shows source (4, 3): the rectangle gives both where to draw and which source
  // pixels to take.
  EXPECT_EQ(target.ColourAt(4, 3), plat::MakeColour(4, 3, 9));
  dib.Draw(canvas, 0, 5, 0, 0, 0, 0);  // zero sizes: the whole image
  // Drawn whole at (0, 5), so target (5, 9) is source (5, 4).
  EXPECT_EQ(target.ColourAt(5, 9), plat::MakeColour(5, 4, 9));
}

}  // namespace
}  // namespace lexo
