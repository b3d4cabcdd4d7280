// The article views in the real viewer on the demo disk: where each view's windows go for each
// layout size and number of views, the views added and closed, a band dragged with the mouse,
// zoom for every view and the strip's scroll objects.
#include "mainwin/article_views.h"

#include <fstream>

#include "article/article_window.h"
#include "article/thumbnail_strip.h"
#include "controls/media_button_bar.h"
#include "mainwin/internet_bars.h"
#include "mainwin/viewer_fixture.h"
#include "shell/settings.h"

namespace lexo::testing {
namespace {

class ArticleViewsTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Views(), nullptr);
    ASSERT_EQ(Views()->Count(), 1);
  }
  ArticleViews* Views() const { return Main()->Views(); }
  int AreaTop() const { return Main()->SectionMenu()->PanelRect().Height() + kViewAreaTopGap; }
  int ClientHeight() const { return plat::ClientRect(Main()->Handle()).Height(); }
  plat::Rect Body(int index) const {
    return Views()->At(index).article->FrameRect(article_frame::kBody);
  }
};

TEST_F(ArticleViewsTest, EachLayoutSizePlacesTheBodyAndTheRule) {
  struct Case {
    int command;
    int bodyLeft;
    bool ruleShown;
  };
  const Case cases[] = {{view_command::kShowMedium, 131, false},
                        {view_command::kShowBig, 3, false},
                        {view_command::kShowSmall, 366, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Main()->RunViewCommand(c.command));
    Run();
    const ArticleView& view = Views()->At(0);
    EXPECT_EQ(view.rect, (plat::Rect{0, AreaTop(), plat::ClientRect(Main()->Handle()).Width(),
                                     ClientHeight()}));
    plat::Rect body = Body(0);
    EXPECT_EQ(body.left, c.bodyLeft);
    EXPECT_EQ(body.top, view.rect.top + view.headingHeight);
    EXPECT_EQ(body.bottom, view.rect.bottom - 3);
    EXPECT_GE(view.headingHeight, kMinHeadingHeight);
    InterfaceObject* rule = Main()->FindObject("FRAME");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->IsVisible(), c.ruleShown);
    if (c.ruleShown) {
      EXPECT_EQ(rule->GetBounds().right, body.left);
    }
    // The tool bar sits beside the heading, as high as it.
    plat::Rect bar = plat::MapRect(view.toolBar->Handle(), Main()->Handle(),
                                   plat::ClientRect(view.toolBar->Handle()));
    EXPECT_EQ(bar, (plat::Rect{365, view.rect.top, view.rect.right - 1, body.top}));
  }
  SnapNow("views_layout_sizes");
}

TEST_F(ArticleViewsTest, ViewsAreAddedUpToFourAndClosed) {
  for (int count = 2; count <= 4; ++count) {
    ASSERT_TRUE(Views()->AddView());
    Run();
    ASSERT_EQ(Views()->Count(), count);
    int height = (ClientHeight() - AreaTop()) / count;
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(::testing::Message() << i << " of " << count);
      EXPECT_EQ(Views()->At(i).rect.top, AreaTop() + i * height);
      EXPECT_EQ(Views()->At(i).rect.Height(), height);
      Arrangement a = ArrangementFor(i, count);
      EXPECT_EQ(Views()->At(i).separators, a.separators);
      EXPECT_EQ(Views()->SeparatorBand(Views()->At(i), band::kBottom),
                (plat::Rect{3, Body(i).bottom - 3, Body(i).right, Body(i).bottom}));
    }
  }
  EXPECT_FALSE(Views()->AddView());
  EXPECT_EQ(Views()->Count(), 4);
  SnapNow("views_four");
  Views()->MakeCurrent(2);
  Views()->CloseCurrent();
  Run();
  EXPECT_EQ(Views()->Count(), 3);
  EXPECT_EQ(Views()->CurrentIndex(), 0);
  EXPECT_EQ(Views()->At(1).separators, separator::kBottom);
  Views()->CloseOthers();
  Run();
  ASSERT_EQ(Views()->Count(), 1);
  EXPECT_EQ(Views()->At(0).separators, 0);
  EXPECT_EQ(Views()->SeparatorBand(Views()->At(0), band::kBottom), plat::Rect{});
}

TEST_F(ArticleViewsTest, ABandDraggedInTheColumnMovesTheBoundary) {
  ASSERT_TRUE(Views()->AddView());
  Run();
  plat::Rect band = Views()->SeparatorBand(Views()->At(0), band::kBottom);
  ASSERT_FALSE(band.IsEmpty());
  int bottomBefore = Views()->At(0).rect.bottom;
  int lastBottom = Views()->At(1).rect.bottom;
  plat::Point start = Screen({200, band.top + 1});
  plat::headless::MovePointer(start);
  Run();
  EXPECT_EQ(plat::CurrentCursor(), plat::ProgramCursor(kBandCursorResource));
  plat::headless::Press(start);
  Run();
  EXPECT_TRUE(Views()->Dragging());
  plat::headless::MovePointer({start.x, start.y + 40});
  Run();
  plat::headless::MovePointer({start.x, start.y + 60});
  Run();
  SnapNow("views_band_drag");
  plat::headless::Release({start.x, start.y + 60});
  Run();
  EXPECT_FALSE(Views()->Dragging());
  EXPECT_EQ(Views()->At(0).rect.bottom, bottomBefore + 60);
  EXPECT_EQ(Views()->At(1).rect.top, bottomBefore + 60);
  EXPECT_EQ(Views()->At(1).rect.bottom, lastBottom);
}

TEST_F(ArticleViewsTest, ABandOverTheArticleIsCaughtInEveryLayoutSize) {
  ASSERT_TRUE(Views()->AddView());
  Run();
  for (int size : {layout_size::kSmall, layout_size::kMedium, layout_size::kLarge}) {
    SCOPED_TRACE(size);
    Views()->SetLayoutSize(size);
    Run();
    plat::Rect band = Views()->SeparatorBand(Views()->At(0), band::kBottom);
    ASSERT_FALSE(band.IsEmpty());
    const int bottomBefore = Views()->At(0).rect.bottom;
    plat::Rect body = Body(0);
    plat::Point start = Screen({(body.left + body.right) / 2, band.top + 1});
    // Over the body, where the article window and its body pane lie on the band.
    plat::Window under = plat::WindowAtPoint(start);
    ASSERT_TRUE(under == Views()->At(0).article->Handle() ||
                plat::ParentOf(under) == Views()->At(0).article->Handle());
    Wait(plat::kDoubleClickTime + 100);
    plat::headless::MovePointer(start);
    Run();
    EXPECT_EQ(plat::CurrentCursor(), plat::ProgramCursor(kBandCursorResource));
    plat::headless::Press(start);
    Run();
    EXPECT_TRUE(Views()->Dragging());
    plat::headless::MovePointer({start.x, start.y - 20});
    Run();
    plat::headless::MovePointer({start.x, start.y - 30});
    Run();
    plat::headless::Release({start.x, start.y - 30});
    Run();
    EXPECT_FALSE(Views()->Dragging());
    EXPECT_EQ(Views()->At(0).rect.bottom, bottomBefore - 30);
    EXPECT_EQ(Views()->At(1).rect.top, bottomBefore - 30);
  }
}

TEST_F(ArticleViewsTest, ZoomReachesEveryView) {
  ASSERT_TRUE(Views()->AddView());
  for (int command :
       {view_command::kFontSmall, view_command::kFontBig, view_command::kFontMedium}) {
    ASSERT_TRUE(Main()->RunViewCommand(command));
    Run();
    int expected = command == view_command::kFontSmall ? 80
                   : command == view_command::kFontBig ? 120
                                                       : 100;
    for (int i = 0; i < Views()->Count(); ++i) {
      EXPECT_EQ(Views()->At(i).article->Magnifier(), expected) << command;
    }
  }
}

// The article the encyclopedia opens on shows its strip beside the body, each entry's picture
// on screen where the strip says it is (the large layout's body covers the column).
TEST_F(ArticleViewsTest, TheFirstArticleShowsItsStrip) {
  // As opened (the small layout), then in the medium one.
  const int commands[] = {0, view_command::kShowMedium};
  for (int command : commands) {
    SCOPED_TRACE(command);
    if (command != 0) {
      ASSERT_TRUE(Main()->RunViewCommand(command));
    }
    Run();
    plat::UpdateNow(Main()->Handle());
    const ArticleView& view = Views()->At(0);
    const ThumbnailStrip& strip = *view.strip;
    ASSERT_GE(strip.Count(), 2);
    ASSERT_TRUE(strip.IsShown());
    EXPECT_TRUE(view.stripPlaced);
    for (int i = 0; i < strip.Count(); ++i) {
      SCOPED_TRACE(i);
      const Bitmap& picture = strip.Entry(i).bitmap;
      ASSERT_FALSE(picture.IsEmpty()) << strip.Entry(i).picture;
      plat::Rect place = strip.EntryRect(i);
      if (place.IsEmpty()) continue;  // scrolled out of sight
      for (plat::Point at : {plat::Point{10, 10}, plat::Point{25, 40}}) {
        EXPECT_EQ(plat::headless::PixelAt(Screen({place.left + at.x, place.top + at.y})),
                  picture.Device()->ColourAt(at.x, at.y));
      }
    }
  }
  SnapNow("views_first_article_strip");
}

// A link to the other disk changes the titles: the strip reads that disk's icon title, and the
// first disk's again on the way back.
TEST_F(ArticleViewsTest, TheStripReadsTheIconTitleOfTheDiskInUse) {
  Settings().Write(Settings::DiskFolderKey(2), DemoProgramFolder() + "Disk2\\");
  struct Step {
    const char* link;
    int disk;
    std::vector<std::string> links;
  };
  const Step steps[] = {
      {"-2d2_archive", 2, {"m_vid_sprint", "m_vid_skijump"}},
      {"-1topic_welcome",
       1,
       {"m_pic_athletics", "m_map_summerhosts", "m_snd_fanfare", "m_vid_relay", "m_pic_football"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.link);
    Main()->FollowLink(s.link);
    Run();
    ASSERT_EQ(Main()->CurrentDisk(), s.disk);
    const ThumbnailStrip& strip = *Views()->At(0).strip;
    std::vector<std::string> links;
    for (int i = 0; i < strip.Count(); ++i) {
      links.push_back(strip.Entry(i).link);
      EXPECT_FALSE(strip.Entry(i).bitmap.IsEmpty()) << strip.Entry(i).picture;
    }
    EXPECT_EQ(links, s.links);
    EXPECT_TRUE(strip.IsShown());
  }
}

// A second disk that carries the first one's titles without their outlines: a move there keeps
// the topic number, and the outline button must still follow the disk in use.
TEST_F(ArticleViewsTest, TheOutlineButtonFollowsAMoveToAnotherDisk) {
  namespace fs = std::filesystem;
  const fs::path first = fs::path(LEXO_BUILD_DIR) / "disk";
  const fs::path second = fs::path(::testing::TempDir()) / "views_disk2";
  fs::remove_all(second);
  fs::create_directories(second);
  for (const fs::directory_entry& entry : fs::directory_iterator(first)) {
    const std::string name = entry.path().filename().string();
    if (name == "Outline.m14" || name == "disk1.id" || name == "Disk2") continue;
    fs::create_symlink(entry.path(), second / name);
  }
  std::ofstream(second / "disk2.id") << "2\n";
  Settings().Write(Settings::DiskFolderKey(2), plat::ToProgramPath(second.string()) + "\\");
  struct Step {
    const char* link;
    int disk;
    int outlineState;
  };
  const Step steps[] = {
      {"-2topic_welcome", 2, 2},
      {"-1topic_welcome", 1, 0},
  };
  ASSERT_EQ(Views()->CurrentTopicNumber(), 0);
  ASSERT_EQ(Views()->At(0).toolBar->ObjectState(view_notify::kOutline), 0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.link);
    Main()->FollowLink(s.link);
    Run();
    ASSERT_EQ(Main()->CurrentDisk(), s.disk);
    EXPECT_EQ(Views()->CurrentTopicNumber(), 0);
    EXPECT_EQ(Views()->At(0).toolBar->ObjectState(view_notify::kOutline), s.outlineState);
    InterfaceObject* button = Views()->At(0).toolBar->FindObject("OUTLINE");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->State(), s.outlineState);
  }
  fs::remove_all(second);
}

// The first view's close, full-screen and side-by-side buttons follow the number of views from
// the start: a lone view has no close or full-screen button.
TEST_F(ArticleViewsTest, EachBarShowsTheButtonsOfItsArrangement) {
  auto stateOf = [&](int view, const char* name) {
    InterfaceObject* object = Views()->At(view).toolBar->FindObject(name);
    return object ? object->State() : -1;
  };
  struct Row {
    int views;
    int close;  // the state of CLOSE and FULL
    int duble;
  };
  const Row rows[] = {{1, 2, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 2}};
  for (const Row& row : rows) {
    while (Views()->Count() < row.views) ASSERT_TRUE(Views()->AddView());
    Run();
    SCOPED_TRACE(row.views);
    EXPECT_EQ(stateOf(0, "CLOSE"), row.close);
    EXPECT_EQ(stateOf(0, "FULL"), row.close);
    EXPECT_EQ(stateOf(0, "DUBLE"), row.duble);
  }
  // Back to one view: its buttons go again.
  Views()->CloseOthers();
  Run();
  EXPECT_EQ(stateOf(0, "CLOSE"), 2);
  EXPECT_EQ(stateOf(0, "FULL"), 2);
}

// Every view's bar, the added ones too: close, full-screen and side-by-side follow the number of
// views, the outline and see-also buttons the article the view shows. An added view starts on
// the first topic, whatever the current view shows.
TEST_F(ArticleViewsTest, EveryBarFollowsItsArrangementAndItsArticle) {
  auto stateOf = [&](int view, const char* name) {
    InterfaceObject* object = Views()->At(view).toolBar->FindObject(name);
    return object ? object->State() : -1;
  };
  Run();
  const std::int32_t firstTopic = Views()->At(0).article->TopicNumber();
  const int firstOutline = stateOf(0, "OUTLINE");
  const int firstSeeAlso = stateOf(0, "SEEALSO");
  struct Topic {
    const char* context;
    int outline;  // the state of OUTLINE and SEEALSO
  };
  const Topic topics[] = {{"g_s1980", 0}, {"ev_bern1954", 2}};
  struct Row {
    int views;
    int close;  // the state of CLOSE and FULL
    int duble;
  };
  const Row rows[] = {{1, 2, 0}, {2, 0, 0}, {4, 0, 2}};
  for (const Topic& topic : topics) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << topic.context << ", " << row.views << " views");
      Views()->CloseOthers();
      ASSERT_TRUE(Views()->GoToContext(topic.context, false));
      while (Views()->Count() < row.views) ASSERT_TRUE(Views()->AddView());
      Run();
      for (int i = 0; i < row.views; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stateOf(i, "CLOSE"), row.close);
        EXPECT_EQ(stateOf(i, "FULL"), row.close);
        EXPECT_EQ(stateOf(i, "DUBLE"), row.duble);
        const int outline = i == 0 ? topic.outline : firstOutline;
        if (i > 0) {
          EXPECT_EQ(Views()->At(i).article->TopicNumber(), firstTopic);
        }
        EXPECT_EQ(stateOf(i, "OUTLINE"), outline);
        EXPECT_EQ(stateOf(i, "SEEALSO"), i == 0 ? topic.outline : firstSeeAlso);
        EXPECT_EQ(stateOf(i, "FIND"), 0);
        EXPECT_TRUE(plat::IsWindowVisible(Views()->At(i).toolBar->Handle()));
      }
    }
  }
  // A view made current and moved refreshes its own bar; the others keep theirs.
  Views()->CloseOthers();
  ASSERT_TRUE(Views()->GoToContext("g_s1980", false));
  ASSERT_TRUE(Views()->AddView());
  Views()->MakeCurrent(1);
  ASSERT_TRUE(Views()->GoToContext("ev_bern1954", false));
  Run();
  EXPECT_EQ(stateOf(0, "OUTLINE"), 0);
  EXPECT_EQ(stateOf(1, "OUTLINE"), 2);
  EXPECT_EQ(stateOf(1, "SEEALSO"), 2);
}

// The large internet bar goes right under the heading when the column left of the body is empty,
// and to the view's bottom under a strip: the city article has no strip, its games do.
TEST_F(ArticleViewsTest, TheLargeBarFollowsTheColumnOfEachArticle) {
  struct Step {
    const char* context;
    bool strip;
  };
  const Step steps[] = {{"v_moscow", false},
                        {"g_s1980", true},
                        {"v_moscow", false},
                        {"ev_bern1954", false},
                        {"topic_welcome", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.context);
    ASSERT_TRUE(Views()->GoToContext(s.context, false));
    Run();
    const ArticleView& view = Views()->At(0);
    EXPECT_EQ(view.strip->Count() > 0, s.strip);
    ASSERT_NE(view.largeBar, nullptr);
    ASSERT_TRUE(view.largeBarPlaced);
    EXPECT_TRUE(plat::IsWindowVisible(view.largeBar->Handle()));
    plat::Rect bar = plat::MapRect(view.largeBar->Handle(), Main()->Handle(),
                                   plat::ClientRect(view.largeBar->Handle()));
    EXPECT_EQ(bar.top, s.strip ? view.rect.bottom - kBarBottomOffset
                               : view.rect.top + view.headingHeight + kStripGap);
    if (s.strip) {
      EXPECT_GE(bar.top, view.strip->EntryRect(strip_rect::kWhole).bottom);
    }
  }
  SnapNow("views_bar_under_strip");
}

// A strip too long for its view shows its four scroll objects under its rows, where the large
// bar would go: the bar is left out rather than laid over them, so they stay in reach.
TEST_F(ArticleViewsTest, TheLargeBarNeverCoversTheStripsScrollObjects) {
  struct Step {
    const char* context;
    bool arrows;
  };
  const Step steps[] = {{"topic_new2001_17767", true}, {"g_s1980", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.context);
    ASSERT_TRUE(Views()->GoToContext(s.context, false));
    Run();
    const ArticleView& view = Views()->At(0);
    ASSERT_EQ(view.strip->ArrowsShown(), s.arrows);
    plat::Rect bar = plat::MapRect(view.largeBar->Handle(), Main()->Handle(),
                                   plat::ClientRect(view.largeBar->Handle()));
    EXPECT_EQ(view.largeBarPlaced, !s.arrows);
    EXPECT_EQ(plat::IsWindowVisible(view.largeBar->Handle()), !s.arrows);
    for (const char* name : ThumbnailStrip::kScrollObjectNames) {
      InterfaceObject* object = Main()->FindObject(name);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->IsVisible(), s.arrows) << name;
      if (!s.arrows) continue;
      // What the screen shows at the object's centre is the main window's, not the bar's.
      plat::Rect r = object->GetBounds();
      plat::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      EXPECT_EQ(plat::WindowAtPoint(Screen(centre)), Main()->Handle()) << name;
      EXPECT_FALSE(bar.Contains(centre) && view.largeBarPlaced) << name;
    }
  }
}

// FULL and DUBLE ask the main window first and then take their normal face again, unless the new
// arrangement hid them: FULL of the view left alone, DUBLE of the fourth view's bars.
TEST_F(ArticleViewsTest, APressedBarButtonStaysHiddenWhenItsRequestHidIt) {
  struct Row {
    int viewsBefore;
    int action;  // of the bar's objects: 2 FULL, 3 DUBLE
    const char* button;
    int viewsAfter;
    int state;
  };
  const Row rows[] = {{2, 2, "FULL", 1, 2}, {3, 3, "DUBLE", 4, 2}, {2, 3, "DUBLE", 3, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.button << " with " << row.viewsBefore << " views");
    Views()->CloseOthers();
    while (Views()->Count() < row.viewsBefore) ASSERT_TRUE(Views()->AddView());
    Run();
    MediaButtonBar& bar = *Views()->At(0).toolBar;
    bar.OnNotify(notify::kActionBase + row.action, 0);
    Run();
    ASSERT_EQ(Views()->Count(), row.viewsAfter);
    for (int i = 0; i < row.viewsAfter; ++i) {
      InterfaceObject* object = Views()->At(i).toolBar->FindObject(row.button);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->State(), row.state) << i;
    }
  }
}

TEST_F(ArticleViewsTest, TheStripScrollsByItsObjects) {
  ASSERT_TRUE(Views()->GoToContext("topic_new2001_17767", false));
  Run();
  ThumbnailStrip& strip = *Views()->At(0).strip;
  ASSERT_TRUE(strip.IsShown());
  ASSERT_TRUE(strip.ArrowsShown());
  std::intptr_t answer = 0;
  struct Step {
    std::uint32_t code;
    int firstRow;
  };
  const int last = strip.RowCount() - strip.VisibleRows();
  const Step steps[] = {{view_notify::kStripRowDown, 1},    {view_notify::kStripBottom, last},
                        {view_notify::kStripRowDown, last}, {view_notify::kStripRowUp, last - 1},
                        {view_notify::kStripTop, 0},        {view_notify::kStripRowUp, 0}};
  for (const Step& s : steps) {
    ASSERT_TRUE(Views()->Notify(s.code, 0, answer));
    EXPECT_EQ(strip.FirstRow(), s.firstRow) << s.code;
  }
  // Only the current view's strip shows the scroll objects.
  ASSERT_TRUE(Views()->AddView());
  Run();
  EXPECT_FALSE(Views()->At(1).strip->ArrowsShown());
}

}  // namespace
}  // namespace lexo::testing

namespace lexo::testing {
namespace {

// A large screen that the main window fills: the views grow with it.
class LargeScreenViewsTest : public ViewerTest {
 protected:
  void SetUp() override {
    screen_ = {1600, 1200};
    ViewerTest::SetUp();
    ViewerOptions options;
    options.fillWorkArea = true;
    StartInArticles(options);
  }
};

TEST_F(LargeScreenViewsTest, TheArticleFillsTheWindow) {
  ArticleViews* views = Main()->Views();
  ASSERT_NE(views, nullptr);
  plat::Rect client = plat::ClientRect(Main()->Handle());
  ASSERT_GT(client.Width(), 1000);
  plat::Rect body = views->At(0).article->FrameRect(article_frame::kBody);
  EXPECT_EQ(body.right, client.right - 3);
  EXPECT_EQ(body.bottom, client.bottom - 3);
  SnapNow("views_large_screen");
}

}  // namespace
}  // namespace lexo::testing

namespace lexo::testing {
namespace {

// Drop-downs of the menu bars over the article: once closed, nothing of them stays on screen.
class DropDownOverArticleTest : public ViewerTest {
 protected:
  static int ItemIndex(MenuPanel& bar, std::string_view name) {
    for (int i = 0; i < bar.ItemCount(); ++i) {
      if (bar.Objects()[i].name == name) return i;
    }
    return -1;
  }
  // Opens the bar's drop-down by a click on its item; its rectangle on the screen.
  plat::Rect OpenDropDown(MenuPanel& bar, std::string_view name) {
    const int index = ItemIndex(bar, name);
    EXPECT_GE(index, 0) << name;
    if (index < 0) return {};
    MenuPanel* sub = bar.SubPanel(index);
    ClickAt(ObjectCentre(bar, bar.Objects()[index].object.get()));
    EXPECT_TRUE(plat::IsWindowVisible(sub->Handle()));
    dropDown_ = sub->Handle();
    return plat::MapRect(sub->Handle(), {}, plat::ClientRect(sub->Handle()));
  }
  // The area shows the windows under it as they paint themselves afresh.
  void ExpectRepainted(const plat::Rect& area) {
    EXPECT_FALSE(plat::IsWindowVisible(dropDown_));
    for (plat::Point at : {plat::Point{area.left + 20, area.top + 15}, CentreOf(area)}) {
      plat::Window under = plat::WindowAtPoint(at);
      EXPECT_NE(plat::ClassNameOf(under), kMenuPanelClassName) << at.x << "," << at.y;
    }
    std::vector<plat::Colour> shown = Pixels(area);
    for (plat::Window w : plat::TopLevelWindows()) RepaintTree(w);
    std::vector<plat::Colour> fresh = Pixels(area);
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != fresh[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
  static void RepaintTree(plat::Window window) {
    plat::Invalidate(window, nullptr, true);
    plat::UpdateNow(window);
    for (plat::Window child : plat::ChildrenOf(window)) RepaintTree(child);
  }
  static std::vector<plat::Colour> Pixels(const plat::Rect& area) {
    std::vector<plat::Colour> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x)
        pixels.push_back(plat::headless::PixelAt({x, y}));
    }
    return pixels;
  }
  plat::Window dropDown_;
};

// The tour's path: a drop-down of the title menu is opened and left, then the encyclopedia
// opens; the article's heading lies where the drop-down was.
TEST_F(DropDownOverArticleTest, ATitleMenuDropDownGoesWithTheTitleScreen) {
  StartViewer();
  const plat::Rect area = OpenDropDown(*Main()->TitleMenu(), "DICTIONARIES");
  ASSERT_FALSE(area.IsEmpty());
  plat::headless::KeyPress(plat::key::kEscape);
  Run();
  Main()->ShowArticleView(false);
  Run();
  plat::Rect heading = Main()->Views()->At(0).article->FrameRect(article_frame::kHeading);
  ASSERT_TRUE(area.Intersect(plat::MapRect(Main()->Handle(), {}, heading)).Width() > 0);
  ExpectRepainted(area);
  SnapNow("drop_down_left_for_the_article");
}

// A drop-down of the section menu opened over the article and closed by a click on the article.
TEST_F(DropDownOverArticleTest, ASectionMenuDropDownClosedOverTheArticle) {
  StartViewer();
  Main()->ShowArticleView(false);
  Run();
  MenuPanel& bar = *Main()->SectionMenu();
  const int index = ItemIndex(bar, "DICTIONARIES");
  ASSERT_GE(index, 0);
  const plat::Rect sub = bar.SubPanel(index)->PanelRect();
  const plat::Point corner = Screen({sub.left, sub.top});
  const plat::Rect expected{corner.x, corner.y, corner.x + sub.Width(), corner.y + sub.Height()};
  std::vector<plat::Colour> before = Pixels(expected);
  const plat::Rect area = OpenDropDown(bar, "DICTIONARIES");
  ASSERT_EQ(area, expected);
  ASSERT_NE(Pixels(area), before);
  plat::Rect body = Main()->Views()->At(0).article->FrameRect(article_frame::kBody);
  ClickAt(Screen({body.right - 40, body.bottom - 40}));
  Run();
  ExpectRepainted(area);
  EXPECT_EQ(Pixels(area), before);
}

}  // namespace
}  // namespace lexo::testing
