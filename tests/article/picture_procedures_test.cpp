// The "PICT" procedures: pictures from the disk and from the title, the blank picture for
// everything unreadable, the request's slots, and pictures shared between displays.
#include "article/picture_procedures.h"

#include "article/article_fixture.h"
#include "plat/input.h"

namespace lexo::testing {
namespace {

const char* const kPictureTitle = R"(
@caption "Картинки"
@baggage stored.jpg = stored.jpg
@baggage cut.jpg = cut.jpg
@baggage empty.jpg = empty.jpg
@baggage header.jpg = header.jpg
@baggage garbage.jpg = garbage.jpg

@topic welcome
title: Картинки
heading:
Картинки
body:
Снимок с диска: {pict "Pict\\disk.jpg" align=center}

Снимок из тома: {pict "!stored.jpg" align=center}
@end
)";

class PictureProcedures : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Compile(kPictureTitle);
    InstallTopicPictureProcedures();
  }
  void TearDown() override {
    MVIMAGEInstallImageProcs("PICT", nullptr, nullptr, nullptr, 0);
    ArticleTest::TearDown();
  }

  struct Loaded {
    int answer = 0;
    MVIMAGELOADREQUEST request;
  };
  Loaded Load(const std::string& name, int print = 0) {
    Loaded loaded;
    loaded.request.name = name.c_str();
    loaded.request.title = title_;
    loaded.request.print = print;
    loaded.answer = LoadTopicPicture(&loaded.request);
    loaded.request.name = nullptr;
    return loaded;
  }
  static plat::Colour PixelOf(const Loaded& loaded, int x, int y) {
    const Bitmap* pixels = TopicPicturePixels(loaded.request.picture);
    if (!pixels || !pixels->Device()) return 0x123456;
    return plat::ToColour(pixels->Device()->Row(y)[x]);
  }
};

bool Near(plat::Colour a, plat::Colour b) {
  auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
  return close(plat::RedOf(a), plat::RedOf(b)) && close(plat::GreenOf(a), plat::GreenOf(b)) &&
         close(plat::BlueOf(a), plat::BlueOf(b));
}

constexpr plat::Colour kWhite = 0xFFFFFF;

// Every name loads (answer 1); what cannot be read is the blank 240 x 200 white picture, and a
// JPEG cut short still shows its top rows.
TEST_F(PictureProcedures, LoadGivesThePictureOrTheBlankOne) {
  struct Case {
    const char* what;
    std::string name;
    int width, height;
    plat::Colour top;  // at (1, 1)
  };
  const Case cases[] = {
      {"disk JPEG", "Pict\\disk.jpg", 40, 30, kDiskTop},
      {"disk JPEG, other letter case", "PICT\\DISK.JPG", 40, 30, kDiskTop},
      {"stored JPEG", "!stored.jpg", 32, 24, kStoredTop},
      {"a BMP under a picture name", "Pict\\bitmap.jpg", 240, 200, kWhite},
      {"missing file", "Pict\\none.jpg", 240, 200, kWhite},
      {"missing stored file", "!none.jpg", 240, 200, kWhite},
      {"empty file", "empty.jpg", 240, 200, kWhite},
      {"empty stored file", "!empty.jpg", 240, 200, kWhite},
      {"header only, file", "header.jpg", 240, 200, kWhite},
      {"header only, stored", "!header.jpg", 240, 200, kWhite},
      {"garbage after SOI, file", "garbage.jpg", 240, 200, kWhite},
      {"garbage after SOI, stored", "!garbage.jpg", 240, 200, kWhite},
      {"cut in the middle, file", "cut.jpg", 64, 48, kDiskTop},
      {"cut in the middle, stored", "!cut.jpg", 64, 48, kDiskTop},
      {"empty name", "", 240, 200, kWhite},
  };
  for (const Case& c : cases) {
    Loaded loaded = Load(c.name);
    EXPECT_EQ(loaded.answer, 1) << c.what;
    ASSERT_NE(loaded.request.picture, nullptr) << c.what;
    EXPECT_EQ(loaded.request.width, c.width) << c.what;
    EXPECT_EQ(loaded.request.height, c.height) << c.what;
    EXPECT_TRUE(Near(PixelOf(loaded, 1, 1), c.top))
        << c.what << ": " << std::hex << PixelOf(loaded, 1, 1);
    EXPECT_EQ(FreeTopicPicture(loaded.request.picture), 1) << c.what;
  }
  // Nothing is left claimed.
  EXPECT_EQ(store_.PictureCount(), 0u);
}

TEST_F(PictureProcedures, LoadCopiesThePrintFlagAndRestoresTheCursor) {
  plat::SetCursor(plat::CursorShape::IBeam);
  for (int print : {0, 1, 2}) {
    Loaded loaded = Load("Pict\\disk.jpg", print);
    EXPECT_EQ(loaded.request.printCopy, print);
    EXPECT_EQ(plat::CurrentCursor(), plat::CursorShape::IBeam);
    FreeTopicPicture(loaded.request.picture);
  }
}

// Draw copies the asked part to the same place of a canvas whose origin is the picture's.
TEST_F(PictureProcedures, DrawCopiesThePartAsked) {
  Loaded loaded = Load("Pict\\disk.jpg");
  plat::DeviceBitmap target(40, 30);
  target.Fill(0x000000);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  plat::Rect part{0, 20, 40, 30};
  EXPECT_EQ(DrawTopicPicture(&canvas, loaded.request.picture, 0, &part), 1);
  EXPECT_EQ(plat::ToColour(target.Row(5)[5]), 0x000000u);
  EXPECT_TRUE(Near(plat::ToColour(target.Row(25)[5]), kDiskBottom));
  FreeTopicPicture(loaded.request.picture);
}

// Two displays of one article decode each picture once and share it; deleting the displays
// releases every claim.
TEST_F(PictureProcedures, DisplaysShareDecodedPicturesAndReleaseThem) {
  plat::Rect rect{0, 0, 300, 400};
  std::int32_t va = vaMVConvertContextString(title_, "welcome");
  LPMV first = lpMVNew(title_, kMVRegionBody);
  LPMV second = lpMVNew(title_, kMVRegionBody);
  for (LPMV display : {first, second}) {
    ASSERT_TRUE(fMVSetAddress(display, va, 1));
    ASSERT_TRUE(fMVRealize(display, &rect));
  }
  ASSERT_EQ(store_.PictureCount(), 2u);
  StoredPicture* disk = store_.Find(TopicPictureKey("Pict\\disk.jpg", title_));
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->Claimants(), 2u);
  EXPECT_EQ(disk->Picture().Width(), 40);
  // A relayout at another width loads nothing anew.
  plat::Rect narrow{0, 0, 200, 400};
  fMVRealize(first, &narrow);
  EXPECT_EQ(disk->Claimants(), 2u);
  MVDelete(first);
  EXPECT_EQ(disk->Claimants(), 1u);
  MVDelete(second);
  EXPECT_EQ(store_.PictureCount(), 0u);
}

// Without a store every load decodes a picture of its own.
TEST_F(PictureProcedures, WithoutAStoreEachLoadOwnsItsPicture) {
  SetProcessPictureStore(nullptr);
  Loaded a = Load("!stored.jpg");
  Loaded b = Load("!stored.jpg");
  EXPECT_NE(TopicPicturePixels(a.request.picture), TopicPicturePixels(b.request.picture));
  EXPECT_EQ(a.request.width, 32);
  FreeTopicPicture(a.request.picture);
  FreeTopicPicture(b.request.picture);
  SetProcessPictureStore(&store_);
}

TEST_F(PictureProcedures, StoredNamesAreKeyedByTheirTitle) {
  EXPECT_EQ(TopicPictureKey("!x.jpg", 0), "");
  EXPECT_NE(TopicPictureKey("!x.jpg", title_).find("|!x.jpg"), std::string::npos);
  EXPECT_EQ(TopicPictureKey("Pict\\x.jpg", title_), folder_->Path() + "Pict\\x.jpg");
}

}  // namespace
}  // namespace lexo::testing
