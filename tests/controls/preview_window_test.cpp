// Preview windows on the headless screen: anchoring in an area, fitting a height, the short
// line centred, the wheel, the scroller, the routing of notifications and presses to the owner,
// and what a preview without a title does.
#include "controls/preview_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "article/article_window_fixture.h"
#include "article/display_glue.h"
#include "mv/display.h"
#include "plat/clipboard.h"
#include "plat/cp1251.h"
#include "plat/message_params.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// Three panes, two of which name scrollers. SC_PREV is 14 wide and 100 high, and the tests
// subtract those 14 pixels from the pane's width when the scroller shows.
constexpr const char* kDescription = R"([PANE]
PANE_N_PREVIEW={0,0,0,0},""
PANE_S_PREVIEW={0,0,0,0},"",SC_PREV
PANE_S_BARE={0,0,0,0},"",NOSUCH
[SCROLLER]
SC_PREV={0,0,14,100},{0,14,14,86},8,48,8,"track.bmp",,UP,,DN,TH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
)";

// Both bands of each test picture use this one colour, so any pixel inside a shown picture should
// be near it.
constexpr plat::Colour kPictureColour = plat::MakeColour(30, 120, 200);

// Pictures (JPEG, as titles hold them) of 120 x 30, 120 x 80 and 120 x 400 in heading and body,
// one short line, a long text, and a picture that is a command hotspot.
std::string PreviewSource() {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "Строка " + std::to_string(i) + " подписи.\n\n";
  return "@style body face=\"Arial Cyr\" size=11\n"
         "@topic p30\ntitle: Низкая\nheading:\n{pict \"Pict\\\\p30.jpg\"}\nbody:\n{pict "
         "\"Pict\\\\p30.jpg\"}\n@end\n"
         "@topic p80\ntitle: Средняя\nheading:\n{pict \"Pict\\\\p80.jpg\"}\nbody:\n{pict "
         "\"Pict\\\\p80.jpg\"}\n@end\n"
         "@topic p400\ntitle: Высокая\nheading:\n{pict \"Pict\\\\p400.jpg\"}\nbody:\n{pict "
         "\"Pict\\\\p400.jpg\"}\n@end\n"
         "@topic short\ntitle: Короткая\nbody:\n[body]Да.\n@end\n"
         "@topic long\ntitle: Длинная\nbody:\n[body]" +
         longText +
         "@end\n"
         "@topic poster\ntitle: Плакат\nheading:\n{pict \"Pict\\\\p80.jpg\" "
         "link=\"$m_vid\"}\n@end\n";
}

// JPEG keeps a plain colour within a few steps per channel.
bool Near(plat::Colour a, plat::Colour b) {
  // Allows 8 steps per channel, enough for JPEG's drift on a plain colour.
  auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
  return close(plat::RedOf(a), plat::RedOf(b)) && close(plat::GreenOf(a), plat::GreenOf(b)) &&
         close(plat::BlueOf(a), plat::BlueOf(b));
}

class PreviewTest : public ArticleTest {
 protected:
  // Writes the three JPEGs under Pict, the scroller's track and arrow bitmaps and the description,
  // installs the display glue, and compiles the title, requiring a non-zero result before any
  // preview is built.
  void SetUp() override {
    ArticleTest::SetUp();
    for (int height : {30, 80, 400}) {
      Write("Pict/p" + std::to_string(height) + ".jpg",
            TwoBandJpeg(120, height, kPictureColour, kPictureColour));
    }
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 14, 14, 4);
    Describe(kDescription);
    InstallTopicDisplayGlue();
    ASSERT_NE(Compile(PreviewSource(), "media.m14"), 0u);
    owner = std::make_unique<ArticleOwner>();
  }
  // The previews are reset before the owner they were built with; the glue is removed before the
  // base fixture tears down.
  void TearDown() override {
    north.reset();
    south.reset();
    owner.reset();
    RemoveTopicDisplayGlue();
    ArticleTest::TearDown();
  }

  // A picture preview anchored in the 400x300 area; allowing it lets ShowPane actually show it.
  PreviewNWindow& MakeNorth(HMVTITLE title) {
    north = std::make_unique<PreviewNWindow>(*owner, plat::Rect{0, 0, 400, 300}, nullptr,
                                             "{0,0,0,0},\"\"", title, pane_kind::kPicture);
    north->SetAllowed(1);
    return *north;
  }
  // The default description gives the south preview the SC_PREV scroller; passing nullptr builds
  // one without a description.
  PreviewSWindow& MakeSouth(const char* description = "{0,0,0,0},\"\",SC_PREV") {
    south = std::make_unique<PreviewSWindow>(*owner, std::nullopt, nullptr, description,
                                             Description(), title_, 0, 50, 100);
    south->SetAllowed(1);
    return *south;
  }
  // The client rect in the parent's coordinates, so it can be compared directly with area rects.
  static plat::Rect Frame(const DefaultWindowClass& window) {
    return plat::MapRect(window.Handle(), plat::ParentOf(window.Handle()),
                         plat::ClientRect(window.Handle()));
  }
  // Reads only the window's own visible style bit, not whether its parent shows.
  static bool Visible(plat::Window window) {
    return (plat::StyleOf(window) & plat::window_style::kVisible) != 0;
  }

  std::unique_ptr<ArticleOwner> owner;
  std::unique_ptr<PreviewNWindow> north;
  std::unique_ptr<PreviewSWindow> south;
};

TEST(PreviewPlacement, AnchorsInTheArea) {
  // Against a 400x300 area, 300x100 content leaves 100 pixels spare across and 200 down.
  const plat::Rect area{0, 0, 400, 300};
  const plat::Size content{300, 100};
  struct Case {
    int mode;
    std::optional<plat::Rect> place;
  };
  // The rect's bottom is top + height − 1, so 100-high content ends at 99. Centring across gives
  // 100 / 2 = 50. Mode 5 centres down at (300 − 99) / 2 = 100, and mode 6 puts the top at 201 so
  // the bottom is 300. Modes 0, 2, 3 and 8 give no rect.
  const Case cases[] = {
      {1, plat::Rect{0, 0, 300, 99}},
      {4, plat::Rect{50, 0, 350, 99}},
      {5, plat::Rect{50, 100, 350, 199}},
      {6, plat::Rect{50, 201, 350, 300}},
      {7, plat::Rect{100, 0, 400, 99}},
      {9, plat::Rect{100, 201, 400, 300}},
      {0, std::nullopt},
      {2, std::nullopt},
      {3, std::nullopt},
      {8, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreviewRectInArea(c.mode, area, content), c.place) << "mode " << c.mode;
  }
  // Odd differences truncate toward zero, also when the content is larger than the area.
  EXPECT_EQ(PreviewRectInArea(5, {10, 10, 111, 61}, {50, 20}), (plat::Rect{35, 26, 85, 45}));
  EXPECT_EQ(PreviewRectInArea(4, {0, 0, 100, 50}, {141, 10}), (plat::Rect{-20, 0, 121, 9}));
  // Content measured 0 high gives a window 0 high, never -1.
  EXPECT_EQ(PreviewRectInArea(1, area, {0, 0}), (plat::Rect{0, 0, 0, 0}));
}

TEST(PreviewPlacement, FittedHeights) {
  struct Case {
    int content, minimum, maximum, height;
  };
  // The height is the content clamped to [minimum, maximum]: 30 rises to 50, 400 falls to 100, and
  // with a minimum of 0 a content of 10 stays 10.
  const Case cases[] = {{30, 50, 100, 50}, {80, 50, 100, 80},   {400, 50, 100, 100},
                        {50, 50, 100, 50}, {100, 50, 100, 100}, {10, 0, 125, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(FittedPreviewHeight(c.content, c.minimum, c.maximum), c.height) << c.content;
  }
}

TEST_F(PreviewTest, ClassesAndHiddenPane) {
  MakeNorth(title_);
  MakeSouth();
  EXPECT_EQ(plat::ClassNameOf(north->Handle()), "xPreviewNWindow");
  // The south preview registers under the north class name, though its ClassName reports its own
  // name.
  EXPECT_EQ(plat::ClassNameOf(south->Handle()), "xPreviewNWindow");
  EXPECT_STREQ(south->ClassName(), "xPreviewSWindow");
  EXPECT_EQ(plat::ClassNameOf(north->PaneWindow()->Handle()), "xPanePreviewWindowClassName");
  EXPECT_FALSE(Visible(north->Handle()));
  EXPECT_FALSE(Visible(north->PaneWindow()->Handle()));
  // Showing the preview shows its pane too.
  ASSERT_EQ(north->ShowContext("p80", preview_anchor::kTopLeft), 1);
  EXPECT_EQ(north->ShowPane(1), 1);
  EXPECT_TRUE(Visible(north->Handle()));
  EXPECT_TRUE(Visible(north->PaneWindow()->Handle()));
  Run();
  plat::Rect frame = Frame(*north);
  // A point 10 pixels into the frame, read in owner coordinates, must show the picture's colour.
  EXPECT_TRUE(Near(At(owner->Handle(), {frame.left + 10, frame.top + 10}), kPictureColour));
  Snap("preview_north_picture");
}

TEST_F(PreviewTest, ShowPlacesByModeAndModeZeroKeepsThePlace) {
  MakeNorth(title_);
  ASSERT_EQ(north->ShowContext("p80", preview_anchor::kBottomRight), 1);
  plat::Size content = north->Pane()->ContentSize();
  EXPECT_GE(content.width, 120);
  EXPECT_GE(content.height, 80);
  // Mode 9 (bottom right) of the 400x300 area with the measured content is where the window must
  // land.
  plat::Rect expected = *PreviewRectInArea(9, {0, 0, 400, 300}, content);
  EXPECT_EQ(Frame(*north), expected);
  // The pane fills the preview from its own origin.
  EXPECT_EQ(Frame(*north->PaneWindow()), (plat::Rect{0, 0, expected.Width(), expected.Height()}));
  // Mode 0 changes the content, neither the place nor the size.
  ASSERT_EQ(north->ShowContext("p400", preview_anchor::kNone), 1);
  EXPECT_EQ(Frame(*north), expected);
  // A context the title does not have answers 0 and leaves the window where it was.
  EXPECT_EQ(north->ShowContext("nosuch", preview_anchor::kTopLeft), 0);
  EXPECT_EQ(Frame(*north), expected);
  north->SetArea({10, 20, 410, 320}, preview_anchor::kTopLeft);
  EXPECT_EQ(Frame(*north).left, 10);
  EXPECT_EQ(Frame(*north).top, 20);
}

// Every anchor on the real window, in an area of odd width as the article view's: the window
// and its pane get the content's width and one pixel less than its height; the centred anchors
// truncate the half difference; the unused anchors leave the window where it was.
TEST_F(PreviewTest, EachAnchorPlacesTheWindowInTheArea) {
  MakeNorth(title_);
  // The area is 237 wide and 207 high, so the centring divisions are odd and truncate.
  const plat::Rect area{128, 40, 365, 247};
  north->SetArea(area, preview_anchor::kNone);
  ASSERT_EQ(north->ShowContext("p80", preview_anchor::kTopLeft), 1);
  const plat::Size content = north->Pane()->ContentSize();
  const int cw = content.width;
  const int ch = content.height;
  ASSERT_GT(cw, 0);
  ASSERT_LT(cw, area.Width());
  const int centred = area.left + (area.Width() - cw) / 2;
  struct Case {
    int mode;
    int left, top;
  };
  const Case cases[] = {
      {preview_anchor::kTopLeft, area.left, area.top},
      {preview_anchor::kTopCentre, centred, area.top},
      {preview_anchor::kCentre, centred, area.top + (area.Height() - ch + 1) / 2},
      {preview_anchor::kBottomCentre, centred, area.bottom - ch + 1},
      {preview_anchor::kTopRight, area.right - cw, area.top},
      {preview_anchor::kBottomRight, area.right - cw, area.bottom - ch + 1},
  };
  for (const Case& c : cases) {
    north->SetArea(area, c.mode);
    EXPECT_EQ(Frame(*north), (plat::Rect{c.left, c.top, c.left + cw, c.top + ch - 1}))
        << "mode " << c.mode;
    EXPECT_EQ(Frame(*north->PaneWindow()), (plat::Rect{0, 0, cw, ch - 1})) << "mode " << c.mode;
  }
  // Mode 4 with the content's width even or odd: the half difference is truncated.
  north->SetArea({0, 0, cw + 7, 300}, preview_anchor::kTopCentre);
  EXPECT_EQ(Frame(*north).left, 3);
  north->SetArea({0, 0, cw + 8, 300}, preview_anchor::kTopCentre);
  EXPECT_EQ(Frame(*north).left, 4);
  const plat::Rect placed = Frame(*north);
  // These modes have no rect, so the window keeps the place the last valid mode gave it.
  for (int mode : {preview_anchor::kNone, 2, 3, 8}) {
    north->SetArea(area, mode);
    EXPECT_EQ(Frame(*north), placed) << "mode " << mode;
  }
}

TEST_F(PreviewTest, WithoutTitleOrDescriptionNothingShows) {
  struct Case {
    const char* name;
    HMVTITLE title;
    const char* description;
  };
  // A null title and a null description each leave the preview blank: ShowContext and ShowPane
  // return 0 and the window stays hidden.
  const Case cases[] = {{"no title", 0, "{0,0,0,0},\"\""}, {"no description", title_, nullptr}};
  for (const Case& c : cases) {
    PreviewNWindow preview(*owner, plat::Rect{0, 0, 200, 200}, nullptr, c.description, c.title,
                           pane_kind::kPicture);
    preview.SetAllowed(1);
    EXPECT_EQ(preview.ShowContext("p80", 1), 0) << c.name;
    EXPECT_EQ(preview.IsBlank(), 1) << c.name;
    EXPECT_EQ(preview.ShowPane(1), 0) << c.name;
    EXPECT_FALSE(Visible(preview.Handle())) << c.name;
  }
}

TEST_F(PreviewTest, AllowingAndShowing) {
  MakeNorth(title_);
  ASSERT_EQ(north->ShowContext("p30", 1), 1);
  north->SetAllowed(0);
  EXPECT_EQ(north->ShowPane(1), 1);  // not allowed: nothing, yet 1
  EXPECT_FALSE(Visible(north->Handle()));
  north->SetAllowed(1);
  EXPECT_EQ(north->ShowPane(1), 1);
  EXPECT_TRUE(Visible(north->Handle()));
  north->SetAllowed(0);  // disallowing hides
  EXPECT_FALSE(Visible(north->Handle()));
  north->SetAllowed(1);
  north->ShowPane(1);
  // Hiding by ShowPane(0) does not withdraw the permission, which stays 1.
  EXPECT_EQ(north->ShowPane(0), 1);
  EXPECT_FALSE(Visible(north->Handle()));
  EXPECT_EQ(north->Allowed(), 1);
}

TEST_F(PreviewTest, FitHeightBetweenMinimumAndMaximum) {
  struct Case {
    const char* context;
    bool scroller;
  };
  const Case cases[] = {{"p30", false}, {"p80", false}, {"p400", true}};
  for (const Case& c : cases) {
    MakeSouth();
    ASSERT_EQ(south->ShowContext(c.context, 0), 1) << c.context;
    // The frame must keep top 20 and get width 160, with its height fitted to the content's height
    // at that width between 50 and 100.
    south->FitHeight({10, 20, 160, 125}, 50, 100);
    int content = south->Pane()->HeightAt(160);
    EXPECT_EQ(Frame(*south).top, 20) << c.context;
    EXPECT_EQ(Frame(*south).Width(), 160) << c.context;
    EXPECT_EQ(Frame(*south).Height(), FittedPreviewHeight(content, 50, 100)) << c.context;
    // Only p400, taller than the 100-pixel maximum, needs the scroller.
    EXPECT_EQ(south->Scroller()->IsVisible(), c.scroller) << c.context;
    if (c.scroller) {
      plat::Rect pane = Frame(*south->PaneWindow());
      EXPECT_EQ(pane.Height(), 100) << c.context;
      // The scroller takes the 14 right-hand pixels, so the pane is 146 wide and the scroller's
      // left edge is at 146.
      EXPECT_EQ(pane.Width(), 160 - 14) << c.context;
      EXPECT_EQ(south->Scroller()->GetBounds().left, 160 - 14) << c.context;
      // The thumb can move: the range is in pixels of the hidden part.
      EXPECT_EQ(south->Scroller()->Maximum(), south->Pane()->ContentSize().height - 100);
    }
  }
  // The heights come from the pictures: 30 < 50 < 80 < 100 < 400.
  MakeSouth();
  south->ShowContext("p30", 0);
  south->FitHeight({0, 0, 160, 125}, 50, 100);
  EXPECT_EQ(Frame(*south).Height(), 50);
}

TEST_F(PreviewTest, AShortLineIsCentredAtTheTop) {
  MakeSouth();
  ASSERT_EQ(south->ShowContext("short", 0), 1);
  south->FitHeight({0, 0, 200, 125}, 0, 125);
  plat::Size content = south->Pane()->ContentSize();
  // The one-line topic is below the short-content height and narrower than 200, which is the case
  // where the pane is centred across at the top.
  ASSERT_LT(content.height, PreviewSWindow::kShortContentHeight);
  ASSERT_LT(content.width, 200);
  plat::Rect pane = Frame(*south->PaneWindow());
  // The pane is sized to the content and centred: left is (200 − width) / 2, truncated.
  EXPECT_EQ(pane, (plat::Rect{(200 - content.width) / 2, 0,
                              (200 - content.width) / 2 + content.width, content.height}));
  // Without a description the same line fills the preview.
  south.reset();
  MakeSouth(nullptr);
  // Without a description the preview shows nothing for the same topic.
  EXPECT_EQ(south->ShowContext("short", 0), 0);
}

TEST_F(PreviewTest, WheelScrollsWholeNotchesOnly) {
  MakeSouth();
  south->SetActive(1);
  ASSERT_EQ(south->ShowContext("long", 0), 1);
  south->FitHeight({0, 0, 200, 125}, 50, 100);
  ASSERT_TRUE(south->Scroller()->IsVisible());
  auto wheel = [&](int delta) {
    plat::SendMessage(south->PaneWindow()->Handle(), plat::msg::kMouseWheel,
                      plat::WheelParam(0, delta), 0);
  };
  // 60 is less than one notch, so neither the pane nor the scroller moves.
  wheel(-60);
  EXPECT_EQ(south->Pane()->ScrollPosition(true), 0);
  EXPECT_EQ(south->Scroller()->GetPosition(), 0);
  // Three notches move the pane, and the scroller follows to the same position.
  wheel(-360);
  int afterThree = south->Pane()->ScrollPosition(true);
  EXPECT_GT(afterThree, 0);
  EXPECT_EQ(south->Scroller()->GetPosition(), afterThree);
  // Three notches are three lines down.
  south->Pane()->Scroll(mv::scroll_code::kPosition, 0, true, DrawContext::None());
  int lines = 0;
  for (int i = 0; i < 3; ++i) {
    lines = south->Pane()->Scroll(mv::scroll_code::kLineDown, 0, true, DrawContext::None());
  }
  EXPECT_EQ(lines, afterThree);
  // A part notch upward is dropped as well, so the position stays.
  wheel(60);  // back less than a notch: nothing moves
  EXPECT_EQ(south->Pane()->ScrollPosition(true), afterThree);
  south->ShowPane(1);
  Run();
  Snap("preview_south_scrolled");
}

TEST_F(PreviewTest, ScrollerActionsScrollThePane) {
  MakeSouth();
  ASSERT_EQ(south->ShowContext("long", 0), 1);
  south->FitHeight({0, 0, 200, 125}, 50, 100);
  ScrollerObject& scroller = *south->Scroller();
  struct Case {
    int action;
    bool moves;
  };
  // Each action changes the scroller, and the pane only follows when kScrollerMoved arrives with
  // this scroller as sender, after which both positions must match.
  const Case cases[] = {{scroller_action::kLineForward, true},
                        {scroller_action::kPageForward, true},
                        {scroller_action::kLineBack, true}};
  for (const Case& c : cases) {
    int before = south->Pane()->ScrollPosition(true);
    scroller.DoAction(c.action, DrawContext::None());
    south->OnNotify(notify::kScrollerMoved, SenderParam(&scroller));
    EXPECT_NE(south->Pane()->ScrollPosition(true), before) << c.action;
    EXPECT_EQ(scroller.GetPosition(), south->Pane()->ScrollPosition(true)) << c.action;
  }
  // A thumb drag only notes itself; another sender is ignored.
  int before = south->Pane()->ScrollPosition(true);
  scroller.DoAction(scroller_action::kThumbDrag, DrawContext::None());
  // A thumb drag leaves the thumb flag clear and, with the notifications below, moves nothing.
  EXPECT_FALSE(south->ThumbFlag());
  south->OnNotify(notify::kScrollerMoved, SenderParam(&scroller));
  // A sender that is not the scroller is ignored.
  south->OnNotify(notify::kScrollerMoved, 12345);
  EXPECT_EQ(south->Pane()->ScrollPosition(true), before);
}

TEST_F(PreviewTest, NorthPassesPaneEventsToTheOwner) {
  MakeNorth(title_);
  // Drops whatever the owner heard while the preview was built.
  owner->Take();
  struct Case {
    std::uint32_t code;
    bool passed;
  };
  // The north preview passes codes 100 to 103, 106 and 108 to the owner with the parameter
  // unchanged, and swallows 104, 107 and 109.
  const Case cases[] = {{100, true}, {101, true},  {102, true},  {103, true}, {106, true},
                        {108, true}, {104, false}, {107, false}, {109, false}};
  for (const Case& c : cases) {
    SendNotify(north->PaneWindow()->Handle(), static_cast<int>(c.code), 77);
    std::vector<Report> got = owner->Take();
    std::vector<Report> want;
    if (c.passed) want.push_back({c.code, 77});
    EXPECT_EQ(got, want) << c.code;
  }
}

TEST_F(PreviewTest, SouthOnNotifyTable) {
  MakeSouth();
  owner->Take();
  struct Case {
    std::uint32_t code;
    bool passed;
  };
  // The south preview differs: it also swallows 103 and 108, and the press request 530.
  const Case cases[] = {{100, true},  {101, true},  {102, true},  {106, true},
                        {103, false}, {108, false}, {530, false}, {107, false}};
  for (const Case& c : cases) {
    SendNotify(south->Handle(), static_cast<int>(c.code), 77);
    std::vector<Report> got = owner->Take();
    std::vector<Report> want;
    if (c.passed) want.push_back({c.code, 77});
    EXPECT_EQ(got, want) << c.code;
  }
  // 81 puts the pane's text on the clipboard.
  const char* text = "Подпись";
  // Code 81 takes a text pointer and puts that text on the clipboard.
  SendNotify(south->Handle(), 81, reinterpret_cast<SecondParam>(text));
  EXPECT_EQ(plat::ClipboardText().value_or(""), text);
}

TEST_F(PreviewTest, PressInAnInactivePaneActivatesThroughTheParent) {
  MakeNorth(title_);
  MakeSouth();
  for (PreviewNWindow* preview :
       {static_cast<PreviewNWindow*>(north.get()), static_cast<PreviewNWindow*>(south.get())}) {
    ASSERT_EQ(preview->ShowContext("p80", 0), 1);
    preview->MoveTo(0, 0, 150, 90, 1);
    // The pane is sized to 150x90 as well, so the press at (5, 5) lands inside it.
    plat::MoveWindow(preview->PaneWindow()->Handle(), {0, 0, 150, 90}, false);
    preview->ShowPane(1);
  }
  owner->Take();
  plat::SendMessage(north->PaneWindow()->Handle(), plat::msg::kLeftDown, 0,
                    plat::PointParam({5, 5}));
  // In the inactive north pane a press asks the owner with 530 and the north preview as sender;
  // the south pane's press asks nothing.
  EXPECT_EQ(owner->Take(),
            (std::vector<Report>{{530, SenderParam<DefaultWindowClass>(north.get())}}));
  plat::SendMessage(south->PaneWindow()->Handle(), plat::msg::kLeftDown, 0,
                    plat::PointParam({5, 5}));
  EXPECT_TRUE(owner->Take().empty());
  // An active pane does not ask.
  north->SetActive(1);
  plat::SendMessage(north->PaneWindow()->Handle(), plat::msg::kLeftDown, 0,
                    plat::PointParam({5, 5}));
  plat::SendMessage(north->PaneWindow()->Handle(), plat::msg::kLeftUp, 0, plat::PointParam({5, 5}));
  EXPECT_TRUE(owner->Take().empty());
}

TEST_F(PreviewTest, HotspotsAndFollowing) {
  MakeNorth(title_);
  ASSERT_EQ(north->ShowContext("poster", preview_anchor::kTopLeft), 1);
  // (5, 5) lies on the poster picture, whose link makes it a hotspot.
  EXPECT_TRUE(north->HotspotAt(5, 5).has_value());
  owner->Take();
  EXPECT_EQ(north->FollowHotspot(), 1);
  std::vector<Report> got = owner->Take();
  ASSERT_EQ(got.size(), 1u);
  // Following reports code 101 to the owner, and the pane keeps the link text.
  EXPECT_EQ(got[0].code, 101u);
  EXPECT_EQ(north->Pane()->LastHotspotText(), "$m_vid");
  // A picture without a hotspot is not followed.
  ASSERT_EQ(north->ShowContext("p80", preview_anchor::kTopLeft), 1);
  EXPECT_FALSE(north->HotspotAt(5, 5).has_value());
  EXPECT_EQ(north->FollowHotspot(), 0);
}

TEST_F(PreviewTest, OwnsItsWindowsOnly) {
  MakeNorth(title_);
  MakeSouth();
  EXPECT_EQ(north->OwnsWindow(north->Handle()), 1);
  EXPECT_EQ(north->OwnsWindow(north->PaneWindow()->Handle()), 1);
  EXPECT_EQ(north->OwnsWindow(south->Handle()), 0);
  EXPECT_EQ(north->OwnsWindow(owner->Handle()), 0);
  // A null handle is not owned.
  EXPECT_EQ(north->OwnsWindow({}), 0);
}

TEST_F(PreviewTest, TitlesGoAndComeBack) {
  MakeNorth(title_);
  ASSERT_EQ(north->ShowContext("p80", preview_anchor::kTopLeft), 1);
  north->ReleaseTitle();
  EXPECT_FALSE(north->Pane()->HasDisplay());
  north->RestoreTitle(title_);
  EXPECT_TRUE(north->Pane()->HasDisplay());
  // Restored, the pane shows the p80 topic again, named by its title line in cp1251.
  EXPECT_EQ(north->Pane()->Name(), "Средняя"_cp);
}

TEST_F(PreviewTest, FramedSouthDrawsItsFrameAndTiles) {
  // Frame picture: left column red, right column green, top piece blue, bottom piece yellow.
  WriteBmp(Data("frame.bmp"), 102, 50, [](int x, int) {
    if (x == 0) return plat::MakeColour(255, 0, 0);
    if (x == 1) return plat::MakeColour(0, 255, 0);
    return x < 52 ? plat::MakeColour(0, 0, 255) : plat::MakeColour(255, 255, 0);
  });
  WriteBmp(Data("tile.bmp"), 8, 8, [](int, int) { return plat::MakeColour(128, 128, 128); });
  // A 180x120 framed south preview using that picture, with 120 as both fitting bounds.
  south = std::make_unique<PreviewSWindow>(*owner, plat::Rect{0, 0, 180, 120}, "frame.bmp",
                                           "{0,0,0,0},\"\",SC_PREV", Description(), title_, 0, 120,
                                           120);
  south->SetBackground(Data("tile.bmp"));
  south->SetAllowed(1);
  ASSERT_EQ(south->ShowContext("short", 0), 1);
  south->MoveTo(20, 30, 180, 120, 1);
  south->Layout();
  south->ShowPane(1);
  Run();
  plat::Window w = south->Handle();
  // The left edge paints red and the right edge at 179 green, the top row blue and the bottom row
  // at 119 yellow.
  EXPECT_EQ(At(w, {0, 60}), plat::MakeColour(255, 0, 0));
  EXPECT_EQ(At(w, {179, 60}), plat::MakeColour(0, 255, 0));
  EXPECT_EQ(At(w, {90, 0}), plat::MakeColour(0, 0, 255));
  EXPECT_EQ(At(w, {90, 119}), plat::MakeColour(255, 255, 0));
  // The background from x 3 on; the pane (short line at the top) lies over it.
  EXPECT_EQ(At(w, {5, 100}), plat::MakeColour(128, 128, 128));
  Snap("preview_south_framed");
}

}  // namespace
}  // namespace lexo::testing
