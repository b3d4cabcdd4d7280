/*
 * Checks how Bitmap and CappedBitmap copy pieces of a skin onto a 16×12 white canvas. Every skin
 * pixel carries its own column in red and its row in green, so SourceColumns and SourceRows read
 * back which source column or row landed at each target spot, with -1 for untouched paper. The
 * tests cover whole-bitmap blits, tiling with cut edges and zero sizes, capped drawing across and
 * down, a table of degenerate sizes, mask composition, captures from a bitmap or a canvas, and
 * loading by resource name or by file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/canvas.h"
#include "plat/image_compare.h"
#include "support/skin_folder.h"
#include "support/temp_folder.h"
#include "window/bitmap.h"
#include "window/picture_files.h"

namespace lexo {
namespace {

// A target pixel still equal to this counts as not drawn; skin pixels never match it, because
// their blue is 0x40.
constexpr plat::Colour kPaper = 0xFFFFFF;

// A skin whose every pixel says where it came from: red = column, green = row.
Bitmap Skin(int width, int height) {
  plat::DeviceBitmap pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Column and row are cast to 8 bits, so the readback only holds for skins under 256 pixels
      // on a side.
      pixels.Row(y)[x] = plat::ToPixel(
          plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x40));
    }
  }
  Bitmap skin;
  skin.Adopt(std::move(pixels));
  return skin;
}

// Column of the skin that was drawn at each x of a row (-1 where nothing was drawn).
std::vector<int> SourceColumns(const plat::DeviceBitmap& target, int y) {
  std::vector<int> out;
  for (int x = 0; x < target.Width(); ++x) {
    plat::Colour c = target.ColourAt(x, y);
    out.push_back(c == kPaper ? -1 : plat::RedOf(c));
  }
  return out;
}

std::vector<int> SourceRows(const plat::DeviceBitmap& target, int x) {
  std::vector<int> out;
  for (int y = 0; y < target.Height(); ++y) {
    plat::Colour c = target.ColourAt(x, y);
    out.push_back(c == kPaper ? -1 : plat::GreenOf(c));
  }
  return out;
}

class SkinDrawing : public ::testing::Test {
 protected:
  // canvas_ is made over target_, so target_ must be declared first to be built first.
  SkinDrawing() : target_(16, 12), canvas_(plat::Canvas::ForBitmap(target_)) {
    target_.Fill(kPaper);
  }
  plat::DeviceBitmap target_;
  plat::Canvas canvas_;
};

TEST_F(SkinDrawing, BlitMinusOneMeansTheWholeBitmap) {
  Bitmap skin = Skin(3, 2);
  // -1 sizes take the whole 3×2 bitmap, drawn at (1, 1): columns 1..3 of rows 1..2, six pixels in
  // all.
  skin.Blit(canvas_, 1, 1, -1, -1, 0, 0);
  EXPECT_EQ(SourceColumns(target_, 1),
            (std::vector<int>{-1, 0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(plat::CountPixelsNot(target_.Surface(), {0, 0, 16, 12}, kPaper), 6);
}

TEST_F(SkinDrawing, TileCutsTheLastColumnAndRow) {
  Bitmap skin = Skin(6, 6);
  // A 10×7 area at (1, 1) filled with the 3×2 piece at source (2, 1): 10 = 3 + 3 + 3 + 1 and 7 = 2
  // + 2 + 2 + 1, so the last tile keeps only its first column and row.
  skin.Tile(canvas_, 1, 1, 10, 7, 2, 1, 3, 2);
  EXPECT_EQ(SourceColumns(target_, 1),
            (std::vector<int>{-1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, -1, -1, -1, -1, -1}));
  EXPECT_EQ(SourceRows(target_, 1), (std::vector<int>{-1, 1, 2, 1, 2, 1, 2, 1, -1, -1, -1, -1}));
}

TEST_F(SkinDrawing, TileOfZeroRunsToTheBitmapEdge) {
  Bitmap skin = Skin(6, 6);
  // Source x 4 with tile width 0 takes columns 4..5, up to the skin's right edge; nine columns
  // give 4, 5 four times and a cut 4.
  skin.Tile(canvas_, 0, 0, 9, 1, 4, 0, 0, 0);
  EXPECT_EQ(SourceColumns(target_, 0),
            (std::vector<int>{4, 5, 4, 5, 4, 5, 4, 5, 4, -1, -1, -1, -1, -1, -1, -1}));
}

// A capped skin: columns 0-1 left cap, 2-4 middle, 5-6 right cap.
class CappedSkin : public SkinDrawing {
 protected:
  CappedSkin() {
    // The file only has to exist until CappedBitmap has read it, which happens here in the
    // constructor.
    testing::TempFolder folder;
    std::string path = folder.HostPath("capped_skin.bmp").string();
    testing::BmpLayout parameters;
    parameters.width = 7;
    parameters.height = 4;
    parameters.colour = [](int x, int y) {
      return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x40);
    };
    EXPECT_TRUE(testing::WriteBytes(path, testing::MakeBmp(parameters)));
    // 2 and 3 give two-pixel caps and a three-pixel middle; the right cap is what remains of the
    // width, 7 - 5 = 2.
    skin_ = CappedBitmap(path, false, 2, 3);
  }
  CappedBitmap skin_;
};

TEST_F(CappedSkin, AcrossRepeatsTheMiddleAndEndsWithTheRightCap) {
  ASSERT_FALSE(skin_.IsEmpty());
  // 13 = 2 + 3 × 3 + 2, so three whole middle copies fit and the right cap ends at x 13; the zero
  // height draws all four skin rows, as SourceRows at x 3 shows.
  skin_.DrawAcross(canvas_, 1, 0, 13, 0, 0);
  EXPECT_EQ(SourceColumns(target_, 0),
            (std::vector<int>{-1, 0, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 6, -1, -1}));
  EXPECT_EQ(SourceRows(target_, 3), (std::vector<int>{0, 1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(CappedSkin, AcrossNarrowerThanBothCapsOverlapsThem) {
  // Width 3 is under the caps' combined 4, so no middle is drawn at all.
  skin_.DrawAcross(canvas_, 2, 0, 3, 2, 1);
  // Left cap at 2..3, right cap ending at 5 drawn over it.
  EXPECT_EQ(SourceColumns(target_, 0),
            (std::vector<int>{-1, -1, 0, 5, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(plat::GreenOf(target_.ColourAt(2, 0)), 1);  // rows from srcY
  EXPECT_EQ(target_.ColourAt(2, 2), kPaper);            // h rows only
}

TEST_F(CappedSkin, DownRepeatsTheMiddleRows) {
  // Row 0 top cap, rows 1-2 middle, rows 3-5 bottom cap; the last middle copy is cut.
  CappedBitmap tall;
  testing::TempFolder folder;
  std::string path = folder.HostPath("tall_skin.bmp").string();
  testing::BmpLayout parameters;
  parameters.width = 2;
  parameters.height = 6;
  parameters.colour = [](int x, int y) {
    return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x40);
  };
  ASSERT_TRUE(testing::WriteBytes(path, testing::MakeBmp(parameters)));
  tall = CappedBitmap(path, false, 1, 2);
  // Nine rows from y 1: one top-cap row, three bottom-cap rows at the end, and five middle rows
  // between them, which are two whole copies and one cut to a single row.
  tall.DrawDown(canvas_, 0, 1, 0, 9, 0);
  EXPECT_EQ(SourceRows(target_, 0), (std::vector<int>{-1, 0, 1, 2, 1, 2, 1, 3, 4, 5, -1, -1}));
}

// Sizes that come from broken or missing skins and description lines never divide by zero
// or loop; they draw what the rules say or nothing.
struct DegenerateCase {
  const char* name;
  std::function<void(const Bitmap& skin, const CappedBitmap& capped, plat::Canvas&)> draw;
  std::int64_t inked;  // pixels drawn
};

// Each case draws on the fixture's white canvas, and the count of non-white pixels is compared
// with the table.
class DegenerateSizes : public SkinDrawing, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateSizes, ReturnAndDrawWhatTheRuleSays) {
  Bitmap skin = Skin(6, 4);
  // Default-made, so it holds no picture; the cases that need an empty capped skin use it.
  CappedBitmap zeroMiddle;  // empty
  GetParam().draw(skin, zeroMiddle, canvas_);
  EXPECT_EQ(plat::CountPixelsNot(target_.Surface(), {0, 0, 16, 12}, kPaper), GetParam().inked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DegenerateSizes,
    ::testing::Values(DegenerateCase{"EmptyBitmapTile",
                                     [](const Bitmap&, const CappedBitmap&, plat::Canvas& dc) {
                                       // A default Bitmap has no pixels, so even tiling with every
                                       // size at 0 draws nothing.
                                       Bitmap().Tile(dc, 0, 0, 16, 12, 0, 0, 0, 0);
                                     },
                                     0},
                      DegenerateCase{
                          "EmptyBitmapAcrossAndDown",
                          [](const Bitmap&, const CappedBitmap& empty, plat::Canvas& dc) {
                            empty.DrawAcross(dc, 0, 0, 16, 0, 0);
                            empty.DrawDown(dc, 0, 0, 0, 12, 0);
                          },
                          0},
                      DegenerateCase{"TileZeroWithSourcePastTheEdge",
                                     [](const Bitmap& skin, const CappedBitmap&, plat::Canvas& dc) {
                                       // Source x 6 equals the skin's width, so running to the
                                       // edge leaves zero columns: nothing is drawn, and the call
                                       // must still return.
                                       skin.Tile(dc, 0, 0, 16, 12, 6, 0, 0, 0);
                                     },
                                     0},
                      DegenerateCase{"TileNegativeFromAFrameLine",
                                     [](const Bitmap& skin, const CappedBitmap&, plat::Canvas& dc) {
                                       // A negative tile width draws nothing.
                                       skin.Tile(dc, 0, 0, 16, 12, 0, 0, -5, 4);
                                     },
                                     0},
                      DegenerateCase{"ListWithoutNumbersTilesToTheBottom",
                                     [](const Bitmap& skin, const CappedBitmap&, plat::Canvas& dc) {
                                       // Tile height 0 from source row 1 takes rows 1..3 down to
                                       // the skin's bottom, repeated over the whole 6×10 area: 60
                                       // pixels.
                                       skin.Tile(dc, 0, 0, 6, 10, 0, 1, 6,
                                                 0);  // tile height 0: rows 1..3
                                     },
                                     60},
                      DegenerateCase{"ScrollTrackTileZero",
                                     [](const Bitmap& skin, const CappedBitmap&, plat::Canvas& dc) {
                                       // Tile sizes 0 mean the whole skin, repeated over a 4×12
                                       // strip at x 2: 48 pixels.
                                       skin.Tile(dc, 2, 0, 4, 12, 0, 0, 0, 0);
                                     },
                                     48},
                      DegenerateCase{"ZeroSizedRectangle",
                                     [](const Bitmap& skin, const CappedBitmap&, plat::Canvas& dc) {
                                       // A zero target width, and a Blit whose sizes are 0 rather
                                       // than -1; both draw nothing.
                                       skin.Tile(dc, 0, 0, 0, 5, 0, 0, 2, 2);
                                       skin.Blit(dc, 0, 0, 0, 0, 0, 0);
                                     },
                                     0}),
    [](const auto& info) { return info.param.name; });

// Only mask pixels 1 and 3 are set to white, the others are left as made, so the result takes the
// front at 1 and 3 and the back elsewhere.
TEST(SkinCapture, ComposeTakesTheForegroundWhereTheMaskIsWhite) {
  plat::DeviceBitmap back(4, 1), mask(4, 1), front(4, 1);
  back.Fill(0x112233);
  front.Fill(0xA0B0C0);
  mask.Row(0)[1] = plat::ToPixel(0xFFFFFF);
  mask.Row(0)[3] = plat::ToPixel(0xFFFFFF);
  Bitmap b, m, f, result;
  b.Adopt(std::move(back));
  m.Adopt(std::move(mask));
  f.Adopt(std::move(front));
  plat::Canvas screen;
  // A 4×1 result, with each of back, mask and front read from its own origin (0, 0).
  ASSERT_TRUE(result.Compose(screen, 4, 1, b, 0, 0, m, 0, 0, f, 0, 0));
  const plat::Colour expected[] = {0x112233, 0xA0B0C0, 0x112233, 0xA0B0C0};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(result.Device()->ColourAt(x, 0), expected[x]) << x;
}

TEST(SkinCapture, CapturesCopyAnAreaOfAContextOrABitmap) {
  Bitmap skin = Skin(8, 8);
  Bitmap piece;
  // A 4×2 piece from (2, 3): its first pixel carries column 2 and row 3.
  ASSERT_TRUE(piece.CaptureFromBitmap(skin, 2, 3, 4, 2));
  EXPECT_EQ(piece.Width(), 4);
  EXPECT_EQ(piece.Device()->ColourAt(0, 0), plat::MakeColour(2, 3, 0x40));
  plat::Canvas canvas = plat::Canvas::ForBitmap(*skin.Device());
  Bitmap fromDc;
  // A 3×3 piece from (5, 5) on a canvas over the skin, so its pixel (2, 2) is skin pixel (7, 7).
  ASSERT_TRUE(fromDc.CaptureFromDC(canvas, 5, 5, 3, 3));
  EXPECT_EQ(fromDc.Device()->ColourAt(2, 2), plat::MakeColour(7, 7, 0x40));
  // A zero width fails and drops the earlier capture, leaving the bitmap empty.
  EXPECT_FALSE(fromDc.CaptureFromDC(canvas, 0, 0, 0, 3));
  EXPECT_TRUE(fromDc.IsEmpty());
}

TEST(SkinLoading, ResourceNamesAndFilesAndFailures) {
  testing::SkinFolder skins;
  skins.Resource("MAINBUT", 5, 2, 0x00FF00);
  std::string file = skins.Skin("Interf\\MAINBUT.bmp", 5, 2, 0x00FF00);
  Bitmap bitmap;
  // A name with '?' loads with the default second argument, matching the upper-case MAINBUT
  // entries.
  EXPECT_TRUE(bitmap.Load("Interf\\?mainbut"));
  EXPECT_EQ(bitmap.Width(), 5);
  // A failed load leaves the bitmap empty, not holding the previous picture.
  EXPECT_FALSE(bitmap.Load("?nosuch"));
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_FALSE(bitmap.Load("?mainbut", false));  // not a resource then, and no such file
  // With false, a plain path to the file loads it.
  EXPECT_TRUE(bitmap.Load(file, false));
  EXPECT_EQ(bitmap.Height(), 2);
}

}  // namespace
}  // namespace lexo
