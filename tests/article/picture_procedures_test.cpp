// The "PICT" procedures: pictures from the disk and from the title, the blank picture for
// everything unreadable, the request's slots, and pictures shared between displays.
#include "article/picture_procedures.h"

#include <filesystem>

#include "article/article_fixture.h"
#include "article/article_window.h"
#include "article/article_window_fixture.h"
#include "mv/display.h"
#include "plat/input.h"
#include "support/headless_screen.h"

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
    return plat::FromPixel(pixels->Device()->Row(y)[x]);
  }
};

bool Near(plat::Colour a, plat::Colour b, int tolerance = 24) {
  auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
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
      {"cut in the middle, file", "cut.jpg", 64, 64, kCutTop},
      {"cut in the middle, stored", "!cut.jpg", 64, 64, kCutTop},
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
  EXPECT_EQ(plat::FromPixel(target.Row(5)[5]), 0x000000u);
  EXPECT_TRUE(Near(plat::FromPixel(target.Row(25)[5]), kDiskBottom));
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
  // Laid out, not yet drawn: nothing is decoded. Both draws then share one decode.
  EXPECT_TRUE(disk->Picture().IsEmpty());
  plat::DeviceBitmap target(300, 400);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  fMVApplyToDC(first, &canvas, &rect);
  EXPECT_EQ(disk->Picture().Width(), 40);
  const plat::DeviceBitmap* decoded = disk->Picture().Device();
  fMVApplyToDC(second, &canvas, &rect);
  EXPECT_EQ(disk->Picture().Device(), decoded);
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

// ---- pictures drawn through an article's body pane ----

// A sound noisy JPEG, so that its scan fills most of the file.
Bytes NoisyJpeg(int width, int height) {
  return MakeJpeg(
      width, height, 3,
      [](int x, int y) {
        auto noise = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 97);
        return plat::MakeColour(static_cast<std::uint8_t>(120 + noise), noise,
                                static_cast<std::uint8_t>(200 - noise));
      },
      90);
}

// The offset just past the first segment with the marker, 0 when there is none.
std::size_t PastSegment(const Bytes& jpeg, std::uint8_t marker) {
  for (std::size_t i = 2; i + 3 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) {
      return i + 2 + (static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3]);
    }
  }
  return 0;
}

// Every picture kind an article may name, the pictures one under another; the last one lies
// far below the first screen.
const char* const kDrawnPictures = R"(
@style body face="Times New Roman Cyr" size=11
@topic pictures
title: Картинки
body:
[body]Начало.

{pict "Pict\\good.jpg"}

{pict "Pict\\scanless.jpg"}

{pict "Pict\\corrupt.jpg"}

{pict "Pict\\refused.jpg"}

{pict "Pict\\removed.jpg"}

{pict "Pict\\zero.jpg"}

@FILLER@
{pict "Pict\\far.jpg"}

Конец.
@end
)";

class PicturesInAnArticle : public ArticleOwnerTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Prepare("TOPICMV", {170, 60, 600, 500});
    Bytes noisy = NoisyJpeg(64, 48);
    Write("Pict/good.jpg", TwoBandJpeg(40, 30, kDiskTop, kDiskBottom));
    // The frame and scan headers, not one byte of the scan.
    std::size_t scan = PastSegment(noisy, 0xDA);
    ASSERT_GT(scan, 0u);
    Write("Pict/scanless.jpg", Bytes(noisy.begin(), noisy.begin() + static_cast<long>(scan)));
    // Bytes of the scan's middle overwritten.
    Bytes corrupt = noisy;
    for (std::size_t i = scan + (corrupt.size() - scan) / 2, n = 0; n < 24; ++i, ++n) {
      corrupt[i] = static_cast<std::uint8_t>(0x35 + n * 11);
    }
    Write("Pict/corrupt.jpg", corrupt);
    // A sound scan followed by a second frame header: the reader stops with an error after
    // every row is read.
    std::size_t frame = PastSegment(noisy, 0xC0);
    ASSERT_GT(frame, 0u);
    std::size_t frameStart = 0;
    for (std::size_t i = 2; i < frame; ++i) {
      if (noisy[i] == 0xFF && noisy[i + 1] == 0xC0) frameStart = i;
    }
    Bytes refused(noisy.begin(), noisy.end() - 2);
    refused.insert(refused.end(), noisy.begin() + static_cast<long>(frameStart),
                   noisy.begin() + static_cast<long>(frame));
    refused.insert(refused.end(), {0xFF, 0xD9});
    Write("Pict/refused.jpg", refused);
    Write("Pict/removed.jpg", noisy);
    Write("Pict/zero.jpg", {});
    Write("Pict/far.jpg", TwoBandJpeg(40, 30, kStoredTop, kStoredBottom));
    std::string filler;
    for (int i = 0; i < 80; ++i) filler += "Строка " + std::to_string(i) + " длинной статьи.\n\n";
    std::string source = kDrawnPictures;
    source.replace(source.find("@FILLER@"), 8, filler);
    ASSERT_NE(Compile(source, "pictures.m14"), 0u);
    record.titles.title = title_;
    InstallTopicPictureProcedures();
  }
  void TearDown() override {
    article.reset();
    MVIMAGEInstallImageProcs("PICT", nullptr, nullptr, nullptr, 0);
    ArticleOwnerTest::TearDown();
  }

  TopicPaneObject& Body() { return *article->BodyPane(); }
  const mv::display::Layout& BodyLayout() {
    return *mv::DisplayOfHandle(Body().Display())->Layout();
  }
  // The picture's box on the screen, the body scrolled to its top.
  plat::Rect OnScreenBox(const mv::display::PlacedPicture& placed) {
    auto engine = mv::DisplayOfHandle(Body().Display());
    plat::Point corner = plat::ClientToScreen(article->BodyPaneWindow()->Handle(),
                                              {engine->Rect().left, engine->Rect().top});
    return placed.rect.Offset(corner.x - engine->ScrollPositionX(),
                              corner.y - engine->ScrollPositionY());
  }
  StoredPicture* Stored(const std::string& name) {
    return store_.Find(TopicPictureKey(name, title_));
  }

  std::unique_ptr<ArticleWindow> article;
};

// Each picture is laid out at its header's size and decoded on its first draw. Sound data shows
// what the reader makes of it, pixel for pixel; data that fails after the header shows the
// blank picture in the box the header gave, so nothing below it moves; a file with no header
// is the blank 240 x 200 picture at once.
TEST_F(PicturesInAnArticle, DecodedOnTheirFirstDrawAtTheSizeLaidOut) {
  struct Case {
    const char* what;
    std::string name;
    int width, height;
    bool readerFails;  // a whole read of the file, as the reader does it now, fails
  };
  const Case cases[] = {
      {"sound", "Pict\\good.jpg", 40, 30, false},
      {"cut after its headers", "Pict\\scanless.jpg", 64, 48, false},
      {"corrupt middle", "Pict\\corrupt.jpg", 64, 48, false},
      {"an error after every row", "Pict\\refused.jpg", 64, 48, true},
      {"removed before it was drawn", "Pict\\removed.jpg", 64, 48, true},
      {"zero bytes", "Pict\\zero.jpg", 240, 200, true},
  };
  // Laid out while the window is hidden: sizes known, nothing decoded.
  article = std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, 0);
  article->SetFrameRects({170, 100, 770, 560}, {170, 60, 770, 100});
  Run();
  const auto& placed = BodyLayout().pictures;
  ASSERT_EQ(placed.size(), std::size(cases) + 1);
  std::vector<plat::Rect> laidOut;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    laidOut.push_back(placed[i].rect);
    EXPECT_EQ(placed[i].rect.Width(), c.width) << c.what;
    EXPECT_EQ(placed[i].rect.Height(), c.height) << c.what;
    StoredPicture* stored = Stored(c.name);
    ASSERT_NE(stored, nullptr) << c.what;
    // Only a picture without a header is made at once (the blank one).
    EXPECT_EQ(stored->Picture().IsEmpty(), c.width != Dib::kBlankWidth) << c.what;
  }
  plat::Size content = Body().ContentSize();
  ASSERT_TRUE(std::filesystem::remove(folder_->Host() + "/Pict/removed.jpg"));

  article->Show(5);
  article->SetActive(1);
  Run();
  plat::headless::Screenshot(ShotPath("article_pictures_first_draw.png"));
  plat::DeviceBitmap screen = plat::headless::CaptureScreen();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Dib read = ReadTopicPicture(c.name, title_);
    EXPECT_EQ(read.IsEmpty(), c.readerFails) << c.what;
    plat::DeviceBitmap expected(c.width, c.height);
    expected.Fill(0xFFFFFF);
    if (!read.IsEmpty()) expected = read.ToDevice();
    EXPECT_TRUE(AreaMatches(screen, OnScreenBox(BodyLayout().pictures[i]), expected)) << c.what;
    EXPECT_FALSE(Stored(c.name)->Picture().IsEmpty()) << c.what;
  }
  // Drawing moved nothing, and a relayout keeps every box.
  EXPECT_EQ(Body().ContentSize(), content);
  article->SetFrameRects({170, 100, 700, 560}, {170, 60, 700, 100});
  article->SetFrameRects({170, 100, 770, 560}, {170, 60, 770, 100});
  Run();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(BodyLayout().pictures[i].rect, laidOut[i]) << cases[i].what;
  }
  EXPECT_EQ(Body().ContentSize(), content);
}

// A picture never scrolled to is never decoded; the first draw of it decodes it.
TEST_F(PicturesInAnArticle, APictureBelowTheScreenWaitsForItsDraw) {
  article = std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, 0);
  article->SetFrameRects({170, 100, 770, 560}, {170, 60, 770, 100});
  article->Show(5);
  article->SetActive(1);
  Run();
  StoredPicture* far = Stored("Pict\\far.jpg");
  ASSERT_NE(far, nullptr);
  EXPECT_TRUE(far->Picture().IsEmpty());
  EXPECT_FALSE(Stored("Pict\\good.jpg")->Picture().IsEmpty());
  plat::SetCursor(plat::CursorShape::IBeam);
  plat::SendMessage(article->Handle(), plat::msg::kKeyDown, plat::key::kEnd, 0);
  Run();
  EXPECT_EQ(far->Picture().Width(), 40);
  // The wait cursor shown while it decoded is gone again.
  EXPECT_EQ(plat::CurrentCursor(), plat::CursorShape::IBeam);
  plat::DeviceBitmap screen = plat::headless::CaptureScreen();
  plat::Rect box = OnScreenBox(BodyLayout().pictures.back());
  EXPECT_TRUE(AreaMatches(screen, box, ReadTopicPicture("Pict\\far.jpg", title_).ToDevice()));
}

}  // namespace
}  // namespace lexo::testing
