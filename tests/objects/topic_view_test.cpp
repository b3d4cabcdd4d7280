// Topic views and panes on a window of their own: hotspots as notifications, layout with
// scrollers, wheel and key scrolling, pixel scrolling that paints only the uncovered strip,
// selection, and titles released and attached again.
#include "objects/topic_view.h"

#include "mv/display_fixture.h"
#include "objects/object_fixture.h"
#include "plat/image_compare.h"
#include "plat/message_params.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

// The title compiled for every test: "links" has one hotspot of each kind the tests click, two
// pictures and an embedded window, "plain" is long enough to need the vertical scroller, "nohead"
// and "nobody" each lack one pane, and "wide" holds an unbreakable line that overflows a narrow
// body.
const std::string kViewTitle = R"(
@caption "Виды"
@style h1 face="Times New Roman Cyr" size=18 bold
@style body face="Times New Roman Cyr" size=11

@topic links
title: Ссылки
heading:
[h1]Ссылки
body:
[body]Прыжок: {jump plain}Прыжок{/jump}.

[body]Решётка: {link "#media"}Решётка{/link}.

[body]Угол: {link "<panel"}Угол{/link}.

[body]Вопрос: {link "?pop"}Вопрос{/link}.

[body]Черта: {link "_run"}Черта{/link}.

[body]Доллар: {link "$pic_k,BIGPIC"}Доллар{/link}.

[body]Картинка: {pict "!pic_40x30.jpg" align=inline hot=206}

[body]Карта: {pict "!map_80x40.jpg" align=inline area="0,0,80,40:$map"}

[body]Простой текст в конце.

[body]{ew XTESTBOX "окно" 60x20}
@end

@topic plain
title: Простая
heading:
[h1]Простая статья
body:
)" + [] {
  // Forty numbered paragraphs make the body of "plain" much taller than 300 pixels; the scroll
  // test looks up "номер 30" and "номер 32" by their text, so the count must not drop below 32.
  std::string body;
  for (int i = 1; i <= 40; ++i) {
    body += "[body]Абзац номер " + std::to_string(i) + " простой статьи, в нём несколько слов.\n\n";
  }
  return body;
}() + R"(@end

@topic nohead
title: Без заголовка
body:
[body]Только текст.
@end

@topic nobody
title: Без текста
heading:
[h1]Только заголовок
@end

@topic wide
title: Широкая
body:
[nowrap]Очень длинная строка без переносов, которая не помещается в узкую область статьи никак.
@end
)";

// Every MakeView lays out against this rectangle; it matches the first two rectangles of the
// description MakeView builds.
constexpr plat::Rect kOuter{0, 0, 400, 300};

class TopicViewTest : public ObjectScreen {
 protected:
  // The title is built and opened once per test, then the skins and the description that the
  // scroller and button keys read are written, and a 400x300 host window is made at (10,10).
  void SetUp() override {
    ObjectScreen::SetUp();
    displaytest::InstallPictures();
    auto folder = mvtest::SharedFolder("views");
    titlePath_ = mvtest::Build(folder, "views.m14", kViewTitle);
    title_ = hMVTitleOpen(titlePath_.c_str());
    // The skins are solid bitmaps, so a capture depends only on where the scrollers and buttons
    // land. The track is 14 wide, the arrows are 14x14 and the thumb is 20x20.
    WriteSolidSkin(DataPath("track.bmp"), 14, 100, 0xC0C0C0);
    WriteSolidSkin(DataPath("arrow.bmp"), 14, 14, 0x808080);
    WriteSolidSkin(DataPath("thumb.bmp"), 20, 20, 0x202020);
    // Both scrollers are 14 pixels thick, which is why the layout tests expect a body to end 14
    // pixels short of the inner rectangle whenever a scroller shows.
    WriteDescription(R"([PANE]
PN_HEAD={0,0,10,10},""
PN_BODY={0,0,10,10},""
[SCROLLER]
SC_TV={0,0,14,100},{0,14,14,86},4,32,4,"track.bmp",,UP,,DN,TH
SC_TH={0,0,100,14},{14,0,86,14},4,32,4,"track.bmp",,LT,,RT,THH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
LT={0,0,14,14},"arrow.bmp",0,0
RT={86,0,100,14},"arrow.bmp",0,0
TH={0,14,14,34},"thumb.bmp",0,0
THH={14,0,34,14},"thumb.bmp",0,0
)");
    host_ = std::make_unique<ObjectHost>(plat::Rect{10, 10, 410, 310});
  }
  // The view goes before the host window it draws on, and both go before the title they read is
  // closed. The PICT procedures are cleared so that later tests start without them.
  void TearDown() override {
    view_.reset();
    host_.reset();
    if (title_) MVTitleClose(title_);
    MVIMAGEInstallImageProcs("PICT", nullptr, nullptr, nullptr, 0);
    ObjectScreen::TearDown();
  }

  // Builds the view with empty heading and body windows, goes to the context, lays it out in inner
  // and runs the message loop, so the panes are painted before a test reads pixels. A second call
  // replaces view_ and the host's object list, destroying the previous view.
  TopicViewObject& MakeView(const char* context, plat::Rect inner = kOuter,
                            const char* keys = "PN_HEAD,PN_BODY,SC_TV,SC_TH") {
    std::string description = "{0,0,400,300},{0,0,400,300},\"\"," + std::string(keys);
    view_ =
        std::make_unique<TopicViewObject>(host_->Handle(), plat::Window{}, plat::Window{},
                                          description.c_str(), Description(), DataPath(""), title_);
    host_->objects = {view_.get()};
    view_->GoToContext(context);
    view_->MoveViews(kOuter, inner, true, true);
    Run();
    return *view_;
  }

  // The pane's text is searched in cp1251, so the UTF-8 literals of the tests are converted first.
  plat::Point PointOf(TopicPaneObject& pane, const char* utf8) {
    return displaytest::PointOfText(pane.Display(), plat::cp1251::FromUtf8(utf8));
  }
  // The top-left point of the n-th picture of the pane.
  plat::Point PicturePoint(TopicPaneObject& pane, std::size_t n) {
    const auto& layout = displaytest::LayoutOf(pane.Display());
    if (n >= layout.pictures.size()) return {-1000, -1000};
    auto engine = mv::DisplayOfHandle(pane.Display());
    plat::Rect r = layout.pictures[n].rect;
    return {engine->Rect().left + r.left + 3,
            engine->Rect().top - engine->ScrollPositionY() + r.top + 3};
  }
  // A press and a release at the same point in the same window, which a hotspot needs before it is
  // followed.
  void Click(plat::Point p) {
    view_->MouseDown(p.x, p.y, host_->Handle(), 1);
    view_->MouseUp(p.x, p.y, host_->Handle(), 1);
  }
  // Reads the host's pixels one by one into a bitmap the size of client, so two captures of the
  // same rectangle can go through CompareImages.
  plat::DeviceBitmap Capture(const plat::Rect& client) {
    plat::DeviceBitmap out(client.Width(), client.Height());
    for (int y = 0; y < client.Height(); ++y) {
      for (int x = 0; x < client.Width(); ++x) {
        out.Row(y)[x] = plat::ToPixel(host_->At({client.left + x, client.top + y}));
      }
    }
    return out;
  }

  std::string titlePath_;
  HMVTITLE title_ = 0;
  std::unique_ptr<ObjectHost> host_;
  std::unique_ptr<TopicViewObject> view_;
};

// Per the cases: kind 1 gives 100 whatever the text. Kind 0 picks its code by the first character
// ('#' 102, '<' 105, '?' 104, '_' 107, anything else or empty 101). "x#" shows that only the first
// character counts. Kinds 125 and 206 give 103 and 108, and kind 7 gives 0.
TEST(HotspotCodes, KindsAndPrefixes) {
  struct Case {
    std::int32_t kind;
    const char* text;
    std::uint32_t code;
  };
  const Case cases[] = {
      {1, "", 100},     {1, "#x", 100},     {0, "#media", 102}, {0, "<x", 105},
      {0, "?pop", 104}, {0, "_run", 107},   {0, "$pic", 101},   {0, "", 101},
      {0, "x#", 101},   {125, "$map", 103}, {206, "", 108},     {7, "#x", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HotspotCode(c.kind, c.text), c.code) << c.kind << " " << c.text;
  }
}

TEST_F(TopicViewTest, AClickOnAHotspotPostsItsCodeWithThePane) {
  TopicViewObject& view = MakeView("links");
  TopicPaneObject& body = *view.Body();
  struct Case {
    const char* text;
    std::uint32_t code;
    const char* hotspotText;
  };
  // Each text is the link word followed by its period, which occurs only at the link. The point
  // therefore lands on the hotspot, not on the label before the colon. The last case is plain
  // text, which must post nothing.
  const Case cases[] = {
      {"Прыжок.", 100, "plain"},     {"Решётка.", 102, "#media"}, {"Угол.", 105, "<panel"},
      {"Вопрос.", 104, "?pop"},      {"Черта.", 107, "_run"},     {"Доллар.", 101, "$pic_k,BIGPIC"},
      {"Простой текст", 0, nullptr},
  };
  for (const Case& c : cases) {
    Click(PointOf(body, c.text));
    auto codes = host_->Take();
    if (c.code == 0) {
      EXPECT_TRUE(codes.empty()) << c.text;
      continue;
    }
    ASSERT_EQ(codes.size(), 1u) << c.text;
    EXPECT_EQ(codes[0], c.code) << c.text;
    EXPECT_EQ(body.LastHotspotText(), c.hotspotText) << c.text;
  }
  // The picture with hot=206 and the area of the map picture post the codes HotspotCode gives for
  // kinds 206 and 125. HotspotPoint keeps the clicked point, and (-1,-1) lies in no pane.
  plat::Point picture = PicturePoint(body, 0);
  Click(picture);
  EXPECT_EQ(host_->Take(), std::vector<std::uint32_t>{108});
  plat::Point area = PicturePoint(body, 1);
  Click(area);
  EXPECT_EQ(host_->Take(), std::vector<std::uint32_t>{103});
  EXPECT_EQ(body.HotspotPoint(), area);
  Click({-1, -1});
  EXPECT_TRUE(host_->Take().empty());
}

// A release follows a hotspot only when the press was on the same one; a selection dragged
// onto a link follows nothing.
TEST_F(TopicViewTest, AReleaseAwayFromThePressedHotspotFollowsNothing) {
  TopicViewObject& view = MakeView("links");
  TopicPaneObject& body = *view.Body();
  plat::Window w = host_->Handle();
  plat::Point jump = PointOf(body, "Прыжок.");
  plat::Point hash = PointOf(body, "Решётка.");
  plat::Point text = PointOf(body, "Простой текст");
  struct Case {
    const char* what;
    plat::Point press, release;
  };
  const Case cases[] = {
      {"link to another link", jump, hash},
      {"link to text", jump, text},
      {"text to link", text, jump},
  };
  // All three drags run on one view without clearing, so the selection checked after the loop is
  // the one the drags left.
  for (const Case& c : cases) {
    view.MouseDown(c.press.x, c.press.y, w, 1);
    view.MouseMove(c.release.x, c.release.y, 0, w, 1);
    view.MouseUp(c.release.x, c.release.y, w, 1);
    EXPECT_TRUE(host_->Take().empty()) << c.what;
  }
  // The drag selected text.
  EXPECT_TRUE(body.HasSelection());
  EXPECT_FALSE(body.SelectionText().empty());
}

TEST_F(TopicViewTest, RightReleaseAsksForTheMenu) {
  TopicViewObject& view = MakeView("links");
  plat::Point p = PointOf(*view.Body(), "Простой текст");
  // A right release over plain text asks for the menu with 109; no hotspot is needed.
  view.RightUp(p.x, p.y, host_->Handle(), 1);
  EXPECT_EQ(host_->Take(), std::vector<std::uint32_t>{109});
}

TEST_F(TopicViewTest, LayoutPlacesPanesAndScrollers) {
  struct Case {
    const char* what;
    const char* context;
    plat::Rect inner;
    bool heading, body, vertical, horizontal;
  };
  // The last case gives the heading the whole 20-pixel height: the body is empty and no scroller
  // shows, even though "plain" is long.
  const Case cases[] = {
      {"short article", "nohead", kOuter, false, true, false, false},
      {"heading only", "nobody", kOuter, true, false, false, false},
      {"long article", "plain", kOuter, true, true, true, false},
      {"wide line", "wide", {0, 0, 120, 300}, false, true, false, true},
      {"no room below the heading", "plain", {0, 0, 400, 20}, true, false, false, false},
  };
  for (const Case& c : cases) {
    TopicViewObject& view = MakeView(c.context, c.inner);
    plat::Rect heading = view.Heading()->GetBounds();
    plat::Rect body = view.Body()->GetBounds();
    EXPECT_EQ(!heading.IsEmpty(), c.heading) << c.what;
    EXPECT_EQ(!body.IsEmpty(), c.body) << c.what;
    EXPECT_EQ(view.VerticalScroller()->IsVisible(), c.vertical) << c.what;
    EXPECT_EQ(view.HorizontalScroller()->IsVisible(), c.horizontal) << c.what;
    EXPECT_LE(heading.Height(), c.inner.Height()) << c.what;
    if (c.heading && c.body) {
      EXPECT_EQ(body.top, heading.bottom) << c.what;
    }
    plat::Size content = view.Body()->ContentSize();
    if (c.vertical) {
      // The vertical scroller starts where the body ends, and its maximum is the hidden height.
      // For example, content 900 high in a body 300 high gives 600.
      EXPECT_EQ(body.right, c.inner.right - 14) << c.what;
      EXPECT_EQ(view.VerticalScroller()->Maximum(), content.height - body.Height()) << c.what;
      EXPECT_EQ(view.VerticalScroller()->GetBounds().left, body.right) << c.what;
    }
    if (c.horizontal) {
      EXPECT_EQ(body.bottom, c.inner.bottom - 14) << c.what;
      EXPECT_EQ(view.HorizontalScroller()->Maximum(), content.width - body.Width()) << c.what;
    }
    // An empty heading counts 2 and an empty body counts 4: "nohead" and "wide" give 2, "nobody"
    // gives 4. A body with no room, as in the last case, still counts 0, because emptiness is
    // judged by content and not by space.
    EXPECT_EQ(view.EmptyPanes(), (c.heading || std::string(c.context) == "plain" ? 0 : 2) +
                                     (std::string(c.context) == "nobody" ? 4 : 0))
        << c.what;
  }
}

// Measuring the heading at another width (as the article view does before it places the
// frames) leaves the pane laid out and painted as it was.
TEST_F(TopicViewTest, AHeadingMeasuredAtAnotherWidthStaysLaidOutAtItsOwn) {
  TopicViewObject& view = MakeView("plain");
  plat::Rect heading = view.Heading()->GetBounds();
  ASSERT_FALSE(heading.IsEmpty());
  plat::Rect laidOut = mv::DisplayOfHandle(view.Heading()->Display())->Rect();
  plat::DeviceBitmap before = Capture(heading);
  // Each measurement, including one at the pane's own width, must leave the display rectangle and
  // the repainted pixels unchanged. A pane left laid out at the measured width would paint
  // differently from the capture taken before.
  for (int width : {60, heading.Width(), 900}) {
    SCOPED_TRACE(width);
    EXPECT_GT(view.HeadingHeight(width), 0);
    EXPECT_EQ(mv::DisplayOfHandle(view.Heading()->Display())->Rect(), laidOut);
    plat::Invalidate(host_->Handle(), nullptr, true);
    Run();
    plat::DeviceBitmap after = Capture(heading);
    plat::ImageDifference difference = plat::CompareImages(
        before.ConstSurface(), after.ConstSurface(), {0, 0, heading.Width(), heading.Height()});
    EXPECT_TRUE(difference.Same()) << difference.pixels << " pixels";
  }
  // A narrower measure wraps the heading onto more lines.
  EXPECT_GT(view.HeadingHeight(60), view.HeadingHeight(heading.Width()));
}

TEST_F(TopicViewTest, MissingPaneKeysAndTitlesLeaveTheViewEmpty) {
  // Without the heading key the heading stays empty and counts 2. The view with unknown keys and
  // no title is undescribed: GoToContext returns 0, both panes count as empty (2+4=6) and the
  // wheel is refused.
  TopicViewObject& view = MakeView("plain", kOuter, "NOPE,PN_BODY,SC_TV,SC_TH");
  EXPECT_TRUE(view.Heading()->GetBounds().IsEmpty());
  EXPECT_EQ(view.EmptyPanes(), 2);
  TopicViewObject undescribed(host_->Handle(), {}, {}, "{0,0,10,10},{0,0,10,10},\"\",A,B,C,D",
                              Description(), DataPath(""), 0);
  EXPECT_FALSE(undescribed.IsDescribed());
  EXPECT_EQ(undescribed.GoToContext("plain"), 0);
  EXPECT_EQ(undescribed.EmptyPanes(), 6);
  EXPECT_EQ(undescribed.Wheel(-120), 0);
}

TEST_F(TopicViewTest, WheelScrollsALinePerNotch) {
  TopicViewObject& view = MakeView("plain");
  plat::Window w = host_->Handle();
  // A delta of -60 alone leaves the body at 0. After a further -360 the position equals three
  // kLineDown steps from the top, so the half notch left over adds no fourth line. Then +360
  // brings it back to 0.
  view.Notify(w, notify::kWheel, static_cast<plat::SecondParam>(plat::WheelParam(0, -60)), 1);
  EXPECT_EQ(view.Body()->ScrollPosition(true), 0);
  view.Notify(w, notify::kWheel, static_cast<plat::SecondParam>(plat::WheelParam(0, -360)), 1);
  int wheeled = view.Body()->ScrollPosition(true);
  view.Scroll(mv::scroll_code::kTop, 0, true, DrawContext::Own());
  for (int i = 0; i < 3; ++i) view.Scroll(mv::scroll_code::kLineDown, 0, true, DrawContext::Own());
  EXPECT_GT(wheeled, 0);
  EXPECT_EQ(view.Body()->ScrollPosition(true), wheeled);
  EXPECT_EQ(view.VerticalScroller()->GetPosition(), wheeled);
  view.Notify(w, notify::kWheel, static_cast<plat::SecondParam>(plat::WheelParam(0, 360)), 1);
  EXPECT_EQ(view.Body()->ScrollPosition(true), 0);
}

TEST_F(TopicViewTest, KeysAndScrollerMovesScrollTheBody) {
  TopicViewObject& view = MakeView("plain");
  plat::Window w = host_->Handle();
  // Each key is tried from the top. End finishes at the scroller's maximum and Home returns to 0.
  // KeyDown returns 1 for the keys it used, and Left returns 0 in this view.
  for (int key : {plat::key::kDown, plat::key::kPageDown, plat::key::kEnd}) {
    view.Scroll(mv::scroll_code::kTop, 0, true, DrawContext::Own());
    EXPECT_EQ(view.KeyDown(key, w, 1), 1);
    EXPECT_GT(view.Body()->ScrollPosition(true), 0) << key;
  }
  EXPECT_EQ(view.Body()->ScrollPosition(true), view.VerticalScroller()->Maximum());
  EXPECT_EQ(view.KeyDown(plat::key::kHome, w, 1), 1);
  EXPECT_EQ(view.Body()->ScrollPosition(true), 0);
  EXPECT_EQ(view.KeyDown(plat::key::kLeft, w, 1), 0);
  // The scroller reports a new position: the body follows it.
  view.VerticalScroller()->SetPosition(57, DrawContext::None());
  view.Notify(w, notify::kScrollerMoved,
              reinterpret_cast<plat::SecondParam>(view.VerticalScroller()), 1);
  EXPECT_EQ(view.Body()->ScrollPosition(true), 57);
}

// Scrolling moves the pixels and paints the uncovered strip: the window then equals a full
// repaint at the new position.
TEST_F(TopicViewTest, ScrolledPixelsEqualAFullRepaint) {
  TopicViewObject& view = MakeView("plain");
  plat::Rect body = view.Body()->GetBounds();
  // After each scroll the capture holds the moved pixels plus the strip painted for the new lines.
  // A full repaint of the same rectangle must match it pixel for pixel, so a wrong offset or a
  // missing strip shows as a difference.
  for (int code : {mv::scroll_code::kLineDown, mv::scroll_code::kPageDown, mv::scroll_code::kLineUp,
                   mv::scroll_code::kBottom}) {
    view.Scroll(code, 0, true, DrawContext::Own());
    Run();
    plat::DeviceBitmap scrolled = Capture(body);
    plat::Invalidate(host_->Handle(), nullptr, true);
    Run();
    plat::DeviceBitmap full = Capture(body);
    plat::ImageDifference difference = plat::CompareImages(
        scrolled.ConstSurface(), full.ConstSurface(), {0, 0, body.Width(), body.Height()});
    EXPECT_TRUE(difference.Same()) << code << ": " << difference.pixels << " pixels";
  }
  // The drag and the screenshot leave an image of a scrolled body with a selection; nothing is
  // asserted on it.
  view.Scroll(mv::scroll_code::kPageUp, 0, true, DrawContext::Own());
  plat::Point from = PointOf(*view.Body(), "номер 30");
  plat::Point to = PointOf(*view.Body(), "номер 32");
  view.MouseDown(from.x, from.y, host_->Handle(), 1);
  view.MouseMove(to.x, to.y, 0, host_->Handle(), 1);
  view.MouseUp(to.x, to.y, host_->Handle(), 1);
  Run();
  plat::headless::ScreenshotWindow(host_->Handle(), ShotPath("topic_view_scrolled.png"));
}

TEST_F(TopicViewTest, DoubleClickSelectsAWordAndShiftExtends) {
  TopicViewObject& view = MakeView("plain");
  TopicPaneObject& body = *view.Body();
  plat::Window w = host_->Handle();
  // The double click selects only "номер" and marks the body alone in the flags; the view reports
  // the body's text. With Shift held, the click on "простой статьи" extends from the start of the
  // word, so the selection begins with "номер 1 ". Run lets the Shift press be processed before
  // the click.
  plat::Point word = PointOf(body, "номер 1 ");
  EXPECT_EQ(view.DoubleClick(word.x, word.y, w), 1);
  EXPECT_EQ(body.SelectionText(), plat::cp1251::FromUtf8("номер"));
  EXPECT_EQ(view.SelectionText(), body.SelectionText());
  EXPECT_EQ(body.SelectionFlags(), pane_bit::kBody);
  plat::Point later = PointOf(body, "простой статьи");
  view.MouseUp(word.x, word.y, w, 1);
  plat::headless::KeyDown(plat::key::kShift);
  Run();
  view.MouseDown(later.x, later.y, w, 1);
  view.MouseUp(later.x, later.y, w, 1);
  plat::headless::KeyUp(plat::key::kShift);
  EXPECT_EQ(body.SelectionText().rfind(plat::cp1251::FromUtf8("номер 1 "), 0), 0u)
      << plat::cp1251::ToUtf8(body.SelectionText());
  view.ClearSelection(DrawContext::Own());
  EXPECT_EQ(body.SelectionFlags(), 0);
  EXPECT_EQ(view.SelectionText(), "");
}

// A disk change: the panes forget the title and come back at the same place and magnifier.
TEST_F(TopicViewTest, TitlesReleasedAndAttachedKeepThePlace) {
  // The magnifier, scroll position and address are recorded before the title is released. While
  // released, the body has no display, GoToContext fails with 0 and the position reads 0. After
  // the title is reopened and attached, all three values return.
  TopicViewObject& view = MakeView("plain");
  view.SetMagnifier(120);
  view.Scroll(mv::scroll_code::kPageDown, 0, true, DrawContext::Own());
  int position = view.Body()->ScrollPosition(true);
  std::int32_t pixels = 0;
  std::int32_t address = view.Body()->Address(&pixels);
  view.ReleaseTitles();
  EXPECT_FALSE(view.Body()->HasDisplay());
  EXPECT_EQ(view.GoToContext("nohead"), 0);
  EXPECT_EQ(view.Body()->ScrollPosition(true), 0);
  MVTitleClose(title_);
  title_ = hMVTitleOpen(titlePath_.c_str());
  view.AttachTitles(title_);
  ASSERT_TRUE(view.Body()->HasDisplay());
  EXPECT_EQ(view.Body()->Magnifier(), 120);
  EXPECT_EQ(view.Body()->Address(nullptr), address);
  EXPECT_EQ(view.Body()->ScrollPosition(true), position);
}

// A reset relayout keeps the embedded windows: the address is not set again.
TEST_F(TopicViewTest, MoveViewsWithResetKeepsEmbeddedWindows) {
  // Resizing with reset keeps the same embedded window handle and address, while the body narrows
  // to 300 less the 14-pixel scroller. Going to another topic destroys that window.
  TopicViewObject& view = MakeView("links");
  plat::Window box = view.Body()->EmbeddedWindow({});
  ASSERT_TRUE(plat::IsWindow(box));
  std::int32_t address = view.Body()->Address(nullptr);
  view.MoveViews(kOuter, {0, 0, 300, 250}, true, true);
  EXPECT_EQ(view.Body()->Address(nullptr), address);
  EXPECT_EQ(view.Body()->GetBounds().right, 300 - 14);
  EXPECT_TRUE(plat::IsWindow(box));
  EXPECT_EQ(view.Body()->EmbeddedWindow({}), box);
  // A new topic makes new windows.
  view.GoToContext("plain");
  EXPECT_FALSE(plat::IsWindow(box));
}

TEST_F(TopicViewTest, PanesInChildWindowsTakeTheirWindowsRectangles) {
  // Two visible children of the host serve as the heading and body windows. Their client
  // rectangles, mapped into host coordinates, show where the panes went, and the body's bounds are
  // relative to its own window, so they start at (0,0). The split layout gives the heading its
  // 40-high frame and the body the full 300.
  plat::WindowCreateInfo create;
  create.className = "xPaneTest";
  plat::RegisterWindowClass({"xPaneTest", 0, std::nullopt, plat::Brush::Null(), nullptr});
  create.style = plat::window_style::kChild | plat::window_style::kVisible;
  create.parent = host_->Handle();
  plat::Window headingChild = plat::CreateWindow(create);
  plat::Window bodyChild = plat::CreateWindow(create);
  TopicViewObject view(host_->Handle(), headingChild, bodyChild,
                       "{0,0,400,300},{0,0,400,300},\"\",PN_HEAD,PN_BODY,SC_TV,SC_TH",
                       Description(), DataPath(""), title_);
  view.GoToContext("plain");
  view.MoveViews(kOuter, {1, 1, 399, 299}, true, false);
  plat::Rect heading = plat::MapRect(headingChild, host_->Handle(), plat::ClientRect(headingChild));
  plat::Rect body = plat::MapRect(bodyChild, host_->Handle(), plat::ClientRect(bodyChild));
  EXPECT_EQ(heading.top, 1);
  EXPECT_EQ(body.top, heading.bottom);
  EXPECT_EQ(body.right, 399 - 14);
  EXPECT_EQ(view.Body()->GetBounds(), (plat::Rect{0, 0, body.Width(), body.Height()}));
  // Split form: the heading fills its own frame.
  view.MoveSplitViews(kOuter, {0, 0, 400, 300}, {0, 0, 300, 40}, true, false);
  heading = plat::MapRect(headingChild, host_->Handle(), plat::ClientRect(headingChild));
  EXPECT_EQ(heading.Height(), 40);
  EXPECT_EQ(view.Body()->GetBounds().Height(), 300);
  plat::DestroyWindow(headingChild);
  plat::DestroyWindow(bodyChild);
}

}  // namespace
}  // namespace lexo::testing

namespace lexo::testing {
namespace {

// What the pane menu is built from: s names the panes with a selection, u the empty ones
// (4 the body, 2 the heading), whichever pane asks.
TEST_F(TopicViewTest, MenuFlagsNameSelectedAndEmptyPanes) {
  struct Case {
    const char* context;
    bool selectBody, selectHeading;
    int s, u;
  };
  // s is the sum of 4 for a selected body and 2 for a selected heading. u adds the same values for
  // empty panes. Both panes must report the same pair, for example 4 and 2 for "nohead" with the
  // body selected.
  const Case cases[] = {
      {"plain", false, false, 0, 0}, {"plain", true, false, 4, 0},  {"plain", false, true, 2, 0},
      {"plain", true, true, 6, 0},   {"nohead", true, false, 4, 2}, {"nobody", false, true, 2, 4},
  };
  for (const Case& c : cases) {
    TopicViewObject& view = MakeView(c.context);
    if (c.selectBody) view.Body()->SelectAll(DrawContext::None());
    if (c.selectHeading) view.Heading()->SelectAll(DrawContext::None());
    for (TopicPaneObject* pane : {view.Body(), view.Heading()}) {
      EXPECT_EQ(pane->SelectionFlags(), c.s) << c.context << c.selectBody << c.selectHeading;
      EXPECT_EQ(pane->SecondFlags(), c.u) << c.context;
    }
  }
}

}  // namespace
}  // namespace lexo::testing
