// The article dialog on a small panel title and see-also title: its three SUBWINDOW variants and
// their sizes, an event string split between the previews and the topic pane, the pane's closing,
// and a see-also title that is missing.
#include "article/article_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "article/article_window_fixture.h"
#include "article/display_glue.h"
#include "plat/cp1251.h"
#include "plat/message_params.h"

namespace lexo::testing {
namespace {

namespace ad = article_dialog;
using namespace plat::cp1251::literals;

// The four dialog sections differ in SUBWINDOW: TL_ART names both previews, TL_ART_T leaves the
// picture entry empty, TL_ART_0 has none, and TL_ART_NOSA points M14SALSO at a file that SetUp
// never writes.
constexpr const char* kDialogs = R"([TL_ART]
SIZE={0,0,600,353}
M14SALSO=seealso.m14
SUBWINDOW=PN_ARTPIC,PN_ARTTXT
NOBJECT=2
OBJECTS=GO,SEEALSO
GO="BUTTON","GO","GO",{10,320,110,344},"btn.bmp",0,0,
SEEALSO="BUTTON","SEEALSO","SET",{480,320,580,344},"btn.bmp",0,0,
[TL_ART_T]
SIZE={0,0,576,300}
M14SALSO=seealso.m14
SUBWINDOW=,PN_ARTTXT
NOBJECT=1
OBJECTS=SEEALSO
SEEALSO="BUTTON","SEEALSO","SET",{460,272,560,296},"btn.bmp",0,0,
[TL_ART_0]
SIZE={0,0,576,300}
M14SALSO=seealso.m14
NOBJECT=1
OBJECTS=SEEALSO
SEEALSO="BUTTON","SEEALSO","SET",{460,272,560,296},"btn.bmp",0,0,
[TL_ART_NOSA]
SIZE={0,0,576,300}
M14SALSO=missing.m14
SUBWINDOW=,PN_ARTTXT
NOBJECT=1
OBJECTS=SEEALSO
SEEALSO="BUTTON","SEEALSO","SET",{460,272,560,296},"btn.bmp",0,0,
[PANE]
PN_ARTPIC={0,0,320,240},""
PN_ARTTXT={0,0,252,319},"",SC_TV
PN_H={0,0,0,0},""
PN_B={0,0,0,0},""
[TOPIC]
TOPIC_N_SBG={0,0,251,299},{3,21,248,296},"",PN_H,PN_B,SC_TV,
[SCROLLER]
SC_TV={0,0,14,100},{0,14,14,86},"track.bmp",,UP,,DN,TH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
)";

// The narrow and wide topics put a picture above a styled heading; SetUp writes their files with
// those sizes and colours.
constexpr const char* kPanelTitle = R"(@style pichead face="Times New Roman Cyr" size=16 bold
@style piccap face="Arial Cyr" size=8 italic
@topic ev1
title: Событие
heading:
Первые игры
body:
Текст о событии.
@end
@topic narrow
title: Узкая
heading:
[piccap align=center]{pict Pict\narrow.jpg}

[pichead]Кубок Жюля Риме
body:
Текст об узкой картинке.
@end
@topic wide
title: Широкая
heading:
[piccap align=center]{pict Pict\wide.jpg}

[pichead]Кубок Жюля Риме
body:
Текст о широкой картинке.
@end
)";

// The see-also title holds only ev1, so any other topic name is missing from it.
constexpr const char* kSeeAlsoTitle = R"(@topic ev1
title: Смотри также
heading:
См. также
body:
Связанные статьи.
@end
)";

class ArticleDialogTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 16, 16, 4);
    WriteFaceSkin(Data("btn.bmp"), 100, 24, 4);
    Write("Pict/narrow.jpg", TwoBandJpeg(137, 180, kDiskTop, kDiskTop));
    Write("Pict/wide.jpg", TwoBandJpeg(220, 151, kDiskBottom, kDiskBottom));
    Describe(kDialogs);
    // Compile closes the handle title_ held, so title_ ends up as the panel title's handle while
    // seealso.m14 stays on disk for the dialog.
    ASSERT_NE(Compile(kSeeAlsoTitle, "seealso.m14"), 0u);
    ASSERT_NE(Compile(kPanelTitle), 0u);
    InstallTopicDisplayGlue();
    panel = std::make_unique<ArticleOwner>();
  }
  // The dialog is destroyed first, while the panel whose handle it was given still exists; the
  // glue is removed after both.
  void TearDown() override {
    dialog.reset();
    panel.reset();
    RemoveTopicDisplayGlue();
    ArticleTest::TearDown();
  }
  ArticleDialog& Open(const char* section) {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    record.titles.title = title_;
    // The new dialog is built before the assignment destroys any earlier one.
    dialog = std::make_unique<ArticleDialog>(panel->Handle(), record);
    return *dialog;
  }
  int State(const char* object) const {
    InterfaceObject* o = dialog->FindObject(object);
    // Returns -1 when the section has no such object.
    return o ? o->State() : -1;
  }

  std::unique_ptr<ArticleOwner> panel;
  std::unique_ptr<ArticleDialog> dialog;
};

TEST_F(ArticleDialogTest, SubwindowVariantsAndSizes) {
  struct Case {
    const char* section;
    bool picture;
    bool text;
    plat::Size size;
  };
  const Case cases[] = {
      {"TL_ART", true, true, ad::kSizeWithPicture},
      {"TL_ART_T", false, true, ad::kSize},
      {"TL_ART_0", false, false, ad::kSize},
  };
  for (const Case& c : cases) {
    ArticleDialog& d = Open(c.section);
    EXPECT_EQ(d.Tag(), ad::kTag) << c.section;
    EXPECT_EQ(d.PicturePreview() != nullptr, c.picture) << c.section;
    EXPECT_EQ(d.TextPreview() != nullptr, c.text) << c.section;
    ASSERT_NE(d.TopicPane(), nullptr) << c.section;
    plat::Rect frame = plat::WindowRect(d.Handle());
    EXPECT_EQ(frame.Width(), c.size.width) << c.section;
    EXPECT_EQ(frame.Height(), c.size.height) << c.section;
    // It cannot be made smaller.
    plat::MinMaxInfo info{};
    // The minimum tracking size equals the opened size.
    plat::SendMessage(d.Handle(), plat::msg::kGetMinMaxInfo, 0,
                      reinterpret_cast<plat::SecondParam>(&info));
    EXPECT_EQ(info.minimumTrackSize.x, c.size.width) << c.section;
    EXPECT_EQ(info.minimumTrackSize.y, c.size.height) << c.section;
    if (c.text) {
      plat::Rect area = plat::MapRect(d.TextPreview()->Handle(), d.Handle(),
                                      plat::ClientRect(d.TextPreview()->Handle()));
      // The text preview's left edge depends on whether a picture preview sits beside it.
      int expected = c.picture ? ad::kTextBesidePicture.left : ad::kTextWithSeeAlso.left;
      EXPECT_EQ(area.left, expected) << c.section;
    }
    d.ShowData("ev1");
    d.Show(static_cast<int>(plat::ShowMode::Show));
    Run();
    Snap(std::string("article_dialog_") + c.section);
  }
}

TEST_F(ArticleDialogTest, TheTopicPaneTakesThePartBeforeTheSemicolon) {
  ArticleDialog& d = Open("TL_ART_T");
  // The pane takes ev1 from before the semicolon; ev1 is in the see-also title, so the pane is
  // allowed and its heading is that topic's title.
  d.ShowData("ev1;Первые игры");
  EXPECT_EQ(d.TopicPane()->Allowed(), 1);
  EXPECT_EQ(d.TopicPane()->View()->Heading()->Name(), std::string("Смотри также"_cp));
  EXPECT_EQ(State("SEEALSO"), object_state::kNormal);
  // A string the see-also title lacks disables SEEALSO.
  d.ShowData("nothing;ev1");
  EXPECT_EQ(d.TopicPane()->Allowed(), 0);
  EXPECT_EQ(State("SEEALSO") & object_state::kDisabled, object_state::kDisabled);
}

TEST_F(ArticleDialogTest, AMissingSeeAlsoTitleLeavesSeeAlsoDisabled) {
  ArticleDialog& d = Open("TL_ART_NOSA");
  // missing.m14 was never written, so no see-also title is open.
  EXPECT_EQ(d.SeeAlsoTitle(), 0u);
  d.ShowData("ev1");
  EXPECT_EQ(State("SEEALSO") & object_state::kDisabled, object_state::kDisabled);
}

TEST_F(ArticleDialogTest, ClosingThePaneWithoutTextPreviewClosesTheDialog) {
  struct Case {
    const char* section;
    bool dialogCloses;
  };
  const Case cases[] = {{"TL_ART_0", true}, {"TL_ART_T", false}};
  for (const Case& c : cases) {
    ArticleDialog& d = Open(c.section);
    d.ShowData("ev1");
    // Showing the pane disables the dialog until the pane closes.
    SendNotify(d.Handle(), article_dialog_notify::kShowPane, 0);
    EXPECT_TRUE(d.PaneShown()) << c.section;
    EXPECT_FALSE(plat::IsWindowEnabled(d.Handle())) << c.section;
    // Clears earlier reports, so only those caused by the close are checked.
    panel->Take();
    plat::SendMessage(d.TopicPane()->Handle(), plat::msg::kClose, 0, 0);
    EXPECT_FALSE(d.PaneShown()) << c.section;
    EXPECT_TRUE(plat::IsWindowEnabled(d.Handle())) << c.section;
    bool told = false;
    for (const Report& r : panel->Take()) {
      if (r.code == article_dialog_notify::kClosed) told = true;
    }
    // kClosed is reported only for TL_ART_0, the section without a text preview.
    EXPECT_EQ(told, c.dialogCloses) << c.section;
  }
}

// The picture preview takes its content's own size, whatever was shown before: as wide as its
// picture (a heading beside a narrow one wraps), the picture at its left edge, and no blank
// band under the heading.
TEST_F(ArticleDialogTest, ThePicturePreviewTakesItsContentsOwnSize) {
  struct Case {
    const char* context;
    int pictureWidth;
    int pictureHeight;
    plat::Colour colour;
  };
  // narrow comes twice, so the third case checks that showing wide in between does not change
  // narrow's size.
  const Case cases[] = {{"narrow", 137, 180, kDiskTop},
                        {"wide", 220, 151, kDiskBottom},
                        {"narrow", 137, 180, kDiskTop}};
  ArticleDialog& d = Open("TL_ART");
  d.Show(static_cast<int>(plat::ShowMode::Show));
  std::map<std::string, plat::Size> sizes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    d.ShowData(c.context);
    Run();
    PreviewNWindow* preview = d.PicturePreview();
    ASSERT_TRUE(plat::IsWindowVisible(preview->Handle()));
    plat::Rect client = plat::ClientRect(preview->Handle());
    EXPECT_EQ(client.Width(), c.pictureWidth);
    // The client is taller than the picture because the heading lies below it.
    EXPECT_GT(client.Height(), c.pictureHeight);
    for (int x : {1, c.pictureWidth / 2, c.pictureWidth - 2}) {
      // Row 10 is in each picture's top band; each file uses one colour for both bands.
      EXPECT_TRUE(NearJpegColour(At(preview->Handle(), {x, 10}), c.colour)) << x;
    }
    // Rows under the heading's last ink: only its descent and the paragraph's spacing.
    int blank = 0;
    // Blank rows are counted from the bottom up, stopping at the first row with a non-white pixel
    // or at the picture's height.
    for (int y = client.bottom - 1; y > c.pictureHeight; --y, ++blank) {
      bool ink = false;
      for (int x = 0; x < client.Width() && !ink; ++x) {
        ink = At(preview->Handle(), {x, y}) != plat::MakeColour(255, 255, 255);
      }
      if (ink) break;
    }
    EXPECT_LT(blank, 8) << "of " << client.Height();
    plat::Size size{client.Width(), client.Height()};
    // emplace fails for a context already seen, and the stored size is then compared.
    auto [at, first] = sizes.emplace(c.context, size);
    if (!first) {
      EXPECT_EQ(size, at->second);
    }
    Snap(std::string("article_dialog_picture_") + c.context);
  }
}

}  // namespace
}  // namespace lexo::testing
