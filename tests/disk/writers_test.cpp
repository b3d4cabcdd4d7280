// The writers read back by the program's own readers, and every skin of the tables at the size
// its table promises.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/bmp_writer.h"
#include "common/faces.h"
#include "common/icon_file.h"
#include "common/wave_file.h"
#include "gen/skins/skin_set.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/sound.h"
#include "window/dib.h"

namespace lexo::disk {
namespace {

using plat::cp1251::literals::operator""_cp;

// Views the vector as the byte span the readers take. The span must not outlive v.
std::span<const std::uint8_t> Bytes(const std::vector<std::uint8_t>& v) {
  return v;
}

// Each channel is a linear function of x and y, wrapped to 8 bits by the cast. For example, pixel
// (40, 3) gets 280 → 24, 15 and 129. Neighbouring pixels differ, so a swapped or shifted row or
// column shows up.
plat::DeviceBitmap Gradient(int w, int h) {
  plat::DeviceBitmap bitmap(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bitmap.Row(y)[x] =
          plat::MakePixel(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                          static_cast<std::uint8_t>((x + y) * 3));
    }
  }
  return bitmap;
}

TEST(BmpWriterTest, TwentyFourBitPicturesReadBackPixelForPixel) {
  plat::DeviceBitmap bitmap = Gradient(13, 7);  // odd width: rows padded to 4 bytes
  auto file = EncodeBmp24(bitmap);
  lexo::Dib dib;
  ASSERT_TRUE(dib.LoadBmp(Bytes(file)));
  EXPECT_EQ(dib.Width(), 13);
  EXPECT_EQ(dib.Height(), 7);
  plat::DeviceBitmap back = dib.ToDevice();
  for (int y = 0; y < 7; ++y) {
    // Only the low 24 bits are compared, so any byte above the colour in the read-back pixel is
    // ignored.
    for (int x = 0; x < 13; ++x)
      EXPECT_EQ(back.PixelAt(x, y) & 0xFFFFFF, bitmap.PixelAt(x, y)) << x << "," << y;
  }
  // Bytes 8 and 9 of a BMP file header are the second reserved field. The 24-bit writer leaves it
  // zero, while the 8-bit writer below stores its tile count there.
  EXPECT_EQ(file[8], 0);
  EXPECT_EQ(file[9], 0);
}

TEST(BmpWriterTest, EightBitStripsCarryTheirTileCountAndPalette) {
  struct Case {
    int width, height;
    std::uint16_t tiles;
  };
  // The rows cover a wide strip with 8 tiles, a tall one with zero tiles, and a 61-wide one whose
  // rows of one-byte pixels are padded to a multiple of four.
  for (const Case c : {Case{3200, 20, 8}, Case{14, 64, 0}, Case{61, 3, 1}}) {
    plat::DeviceBitmap bitmap = Gradient(c.width, c.height);
    IndexedImage indexed = Quantize(bitmap);
    ASSERT_LE(indexed.palette.size(), 256u);
    auto file = EncodeBmp8(indexed, c.tiles);
    EXPECT_EQ(plat::ReadLittle16(&file[8]), c.tiles);
    // Offset 10 holds where the pixels start. Together with the size check below, it means headers
    // and palette end exactly at kBmp8PixelOffset and nothing follows the last row.
    EXPECT_EQ(plat::ReadLittle32(&file[10]), kBmp8PixelOffset);
    EXPECT_EQ(file.size(), kBmp8PixelOffset + plat::DibStride(c.width, 8) * c.height);
    lexo::Dib dib;
    ASSERT_TRUE(dib.LoadBmp(Bytes(file)));
    EXPECT_EQ(dib.Info()->bitCount, 8);
    EXPECT_EQ(dib.Width(), c.width);
    // Every pixel is its palette colour.
    plat::DeviceBitmap back = dib.ToDevice();
    // Samples every third row and every seventeenth column, which keeps the 3200-wide strip quick
    // while still touching every case.
    for (int y = 0; y < c.height; y += 3) {
      for (int x = 0; x < c.width; x += 17) {
        EXPECT_EQ(back.PixelAt(x, y) & 0xFFFFFF, plat::ToPixel(indexed.palette[indexed.At(x, y)]));
      }
    }
  }
}

// Two colours fit the palette exactly, so the odd pixel keeps its own colour's index. The
// conditional accepts either order ChoosePalette puts them in.
TEST(BmpWriterTest, FewColoursKeepTheirExactValues) {
  plat::DeviceBitmap bitmap(4, 2);
  bitmap.Fill(plat::MakeColour(40, 112, 94));
  bitmap.Row(1)[3] = plat::MakePixel(148, 19, 0);
  auto palette = ChoosePalette(bitmap);
  EXPECT_EQ(palette.size(), 2u);
  EXPECT_EQ(Quantize(bitmap, palette).At(3, 1), palette[0] == plat::MakeColour(148, 19, 0) ? 0 : 1);
}

// Every mask entry is true, and both hot spots are zero for an icon. The same bytes parsed with
// the cursor flag set must fail.
TEST(IconWriterTest, IconsAndCursorsParseWithTheirSizesAndHotSpots) {
  plat::DeviceBitmap big = Gradient(32, 32), small = Gradient(16, 16);
  std::vector<bool> bigMask(32 * 32, true), smallMask(16 * 16, true);
  IconImage images[] = {{&big, bigMask, 0, 0}, {&small, smallMask, 0, 0}};
  auto icon = EncodeIconFile(images, false);
  auto entries = ParseIconFile(Bytes(icon), false);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[1].width, 16);
  EXPECT_EQ((*entries)[0].bitCount, 32);
  EXPECT_FALSE(ParseIconFile(Bytes(icon), true)) << "an icon is not a cursor";

  // A single 32 x 32 cursor whose hot spot (14, 2) must survive the round trip.
  IconImage cursor{&big, bigMask, 14, 2};
  auto file = EncodeIconFile(std::span(&cursor, 1), true);
  auto hot = ParseIconFile(Bytes(file), true);
  ASSERT_TRUE(hot);
  EXPECT_EQ((*hot)[0].hotX, 14);
  EXPECT_EQ((*hot)[0].hotY, 2);
  // Cutting 10 bytes off the end must make the parser reject the file.
  file.resize(file.size() - 10);
  EXPECT_FALSE(ParseIconFile(Bytes(file), true)) << "a cut file";
}

TEST(WaveWriterTest, WavesPlayForTheirLength) {
  // 22050 / 2 = 11025 samples at 22050 per second lasts 500 ms, and WaveDuration reports it in
  // milliseconds.
  std::vector<float> samples(22050 / 2, 0.25f);  // 500 ms
  auto wave = EncodeWave(samples, 22050);
  auto duration = plat::WaveDuration(Bytes(wave));
  ASSERT_TRUE(duration);
  EXPECT_EQ(*duration, 500u);
}

// Every skin the tables describe is painted at the size its line promises: faces side by side
// (by the behaviour kind), rows one under another; single pictures at their size.
TEST(SkinTablesTest, EverySkinHasItsPromisedSize) {
  namespace fs = std::filesystem;
  const fs::path demo = fs::path(LEXO_SOURCE_DIR) / "demo";
  std::vector<std::string> errors;
  SkinError error = [&](const SourcePlace& place, std::string_view message) {
    errors.push_back(Located(place, message));
  };
  int painted = 0;
  // Both folders are painted with the one style from skins/style.txt. Only the folder that holds
  // the skin lines changes.
  for (const char* folder : {"skins", "resources"}) {
    auto set = LoadSkinSet(
        demo / "skins" / "style.txt", demo / folder, [](const fs::path& p) { return p.string(); },
        error);
    ASSERT_TRUE(set) << (errors.empty() ? "" : errors[0]);
    for (const auto& skin : set->skins) {
      auto image = PaintSkin(skin, set->style, error);
      ASSERT_TRUE(image) << skin.path << ": " << (errors.empty() ? "" : errors.back());
      // A painter that returns file bytes instead of a bitmap has no bitmap size to check here.
      if (!image->bytes.empty()) continue;  // icons, cursors, waves: checked by their readers
      int width = skin.width, height = skin.height;
      // Worked example: with 2 labels and glyphs "a,b,c", rows is 2 and glyphRows is 3, so height
      // is 3 × skin.height. Width is the widest row times the number of faces of the skin's kind.
      if (skin.painter == "button") {
        // A button without labels still paints one row.
        std::size_t rows = std::max<std::size_t>(skin.labels.size(), 1);
        int widest = 0;
        for (std::size_t r = 0; r < rows; ++r) widest = std::max(widest, skin.RowWidth(r));
        width = static_cast<int>(FacesOfKind(skin.Param("kind", "BUTTON")).size()) * widest;
        std::string glyphs = skin.Param("glyphs");
        std::size_t glyphRows =
            glyphs.empty() ? 0 : std::count(glyphs.begin(), glyphs.end(), ',') + 1;
        height = static_cast<int>(std::max(rows, glyphRows)) * skin.height;
      } else if (skin.painter == "mask") {
        width *= 2;
      } else if (skin.painter == "winbutton") {
        // Frames are stacked downward, 4 when the skin gives no count.
        height *= skin.IntParam("frames", 4);
      } else if (skin.painter == "tabs") {
        // One tab width per label across and one row per level down, 2 levels by default, as
        // tab_skin_test reads them.
        width *= static_cast<int>(std::max<std::size_t>(skin.labels.size(), 1));
        height *= skin.IntParam("levels", 2);
      }
      EXPECT_EQ(image->bitmap.Width(), width) << skin.path;
      EXPECT_EQ(image->bitmap.Height(), height) << skin.path;
      ++painted;
    }
  }
  // errors.front() is evaluated only when the expectation fails, that is only when errors is
  // non-empty.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Guards against a set that loads but lists almost no skins, which would otherwise pass without
  // checking anything.
  EXPECT_GT(painted, 50);
}

TEST(SkinTablesTest, ALabelThatDoesNotFitStopsWithSheetAndRow) {
  Style style;
  // Parse messages are dropped. Only the panel colour is needed for the paint below.
  style.Parse("colour panel 1 2 3\n", "style.txt", [](const SourcePlace&, std::string_view) {});
  SkinSpec skin;
  skin.path = "Data/Interf/tiny.bmp";
  skin.painter = "button";
  skin.width = 40;
  skin.height = 20;
  skin.params["look"] = "menu";
  skin.labels = {{std::string("ОК"_cp), -1, 0, {"labels.tsv", 3, 0}},
                 {std::string("Очень длинная надпись"_cp), 0, 0, {"labels.tsv", 4, 0}}};
  std::vector<std::string> errors;
  auto image = PaintSkin(skin, style, [&](const SourcePlace& place, std::string_view message) {
    errors.push_back(Located(place, message));
  });
  EXPECT_FALSE(image);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("labels.tsv:4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("tiny.bmp row 1 does not fit"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lexo::disk
