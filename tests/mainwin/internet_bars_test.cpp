// The button bars of the real viewer on the demo disk: the title screen's advertisement bar
// once the sponsor window has gone, and the article view's internet bars.
#include <gtest/gtest.h>

#include "article/article_window.h"
#include "article/topic_pane_window.h"
#include "mainwin/article_views.h"
#include "objects/button_object.h"
#include "objects/topic_view.h"
#include "plat/effects.h"
#include "plat/message_params.h"
#include "tools/button_collection.h"
#include "tools/panel_factory.h"
#include "tools/timeline_panel.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class BarsTest : public ViewerTest, public ::testing::WithParamInterface<bool> {
 protected:
  static int FaceOf(const PopupWindow& bar, const char* name) {
    auto* button = dynamic_cast<const ButtonObject*>(bar.FindObject(name));
    return button ? button->GetFace() : -1;
  }
};

// The sponsor window disables the main window while it is up; the bar below must answer the
// pointer again once the window has closed itself, and after a reader closed it.
// The parameter: the window closed itself on its timer (else the reader closed it).
using AdvertBarTest = BarsTest;

TEST_P(AdvertBarTest, AnswersThePointerAfterTheSponsorWindow) {
  bool timedOut = GetParam();
  dismissSponsor_ = !timedOut;
  StartViewer();
  MainWindow& w = *Main();
  if (timedOut) {
    ASSERT_NE(w.Panel(), nullptr);
    Wait(10100);
    Wait(10);
    ASSERT_EQ(w.Panel(), nullptr);
  }
  ButtonCollection* bar = w.AdvertBar();
  ASSERT_NE(bar, nullptr);
  const InterfaceObject* winter = bar->FindObject("1");
  ASSERT_NE(winter, nullptr);
  plat::Point centre = ObjectCentre(*bar, winter);
  Wait(plat::kDoubleClickTime + 100);
  plat::headless::MovePointer(centre);
  Run();
  EXPECT_NE(FaceOf(*bar, "1"), button_face::kNormal);
  EXPECT_NE(bar->Part().HoverPicture(), nullptr);
  SnapNow(timedOut ? "advert_hover" : "advert_hover_dismissed");
  plat::headless::Click(centre);
  Run();
  Wait(10);
  EXPECT_FALSE(w.InTitleScreen());
}

// The bar keeps the pointer while one of its buttons is lit; a press that goes straight to a
// title object, with no move of its own first, still finds that object hot.
TEST_F(BarsTest, APressBesideTheLitBarReachesTheTitleObject) {
  StartViewer();
  MainWindow& w = *Main();
  ButtonCollection* bar = w.AdvertBar();
  ASSERT_NE(bar, nullptr);
  plat::headless::MovePointer(ObjectCentre(*bar, bar->FindObject("0")));
  Run();
  ASSERT_NE(bar->Part().HoverPicture(), nullptr);
  const InterfaceObject* encyclopedia = w.TitleObjects().Find("ENCYCLOPEDIA");
  ASSERT_NE(encyclopedia, nullptr);
  plat::Point target = ObjectCentre(w, encyclopedia);
  // Queued together, as a script or a quick hand sends them.
  plat::headless::MovePointer(target);
  plat::headless::Click(target);
  Run();
  Wait(300);
  EXPECT_FALSE(w.InTitleScreen());
  EXPECT_EQ(bar->Part().HoverPicture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SponsorClosed, AdvertBarTest, ::testing::Bool());

// The article view's internet bar: a button lights up under the pointer, and each leads where
// it says: the encyclopedia's own pages, its portal in the browser, the yellow pages.
TEST_F(BarsTest, TheInternetBarOpensThePagesThePortalAndTheYellowPages) {
  StartViewer();
  MainWindow& w = *Main();
  w.ShowArticleView(false);
  Run();
  ASSERT_NE(w.Views(), nullptr);
  struct Case {
    const char* button;
    const char* panelSection;  // the panel it opens, or none
    bool browser;              // an address handed to the browser
  } cases[] = {
      {"0", "QRSITE", false},
      {"1", nullptr, true},
      {"2", "YELLOW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (w.Panel()) w.Panel()->OnClose(0, 0);
    Run();
    ASSERT_EQ(w.Panel(), nullptr);
    ArticleView* view = w.Views()->Current();
    ASSERT_NE(view, nullptr);
    ButtonCollection* bar = view->largeBar && plat::IsWindowVisible(view->largeBar->Handle())
                                ? view->largeBar.get()
                                : view->smallBar.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(plat::IsWindowVisible(bar->Handle()));
    const InterfaceObject* button = bar->FindObject(c.button);
    ASSERT_NE(button, nullptr);
    plat::Point centre = ObjectCentre(*bar, button);
    Wait(plat::kDoubleClickTime + 100);
    plat::headless::MovePointer(centre);
    Run();
    EXPECT_NE(FaceOf(*bar, c.button), button_face::kNormal);
    if (c.button[0] == '0') SnapNow("internet_bar_hover");
    plat::headless::ClearRecordedEffects();
    plat::headless::Click(centre);
    Run();
    Wait(10);
    // The press is over: the button is no longer lit behind what it opened.
    EXPECT_EQ(FaceOf(*bar, c.button), button_face::kNormal);
    EXPECT_EQ(bar->Part().HoverPicture(), nullptr);
    if (c.panelSection) {
      ASSERT_NE(w.Panel(), nullptr);
      EXPECT_EQ(w.Panel()->Section(), c.panelSection);
      EXPECT_TRUE(plat::IsWindowVisible(w.Panel()->Handle()));
      EXPECT_FALSE(plat::IsWindowEnabled(w.Handle()));
    } else {
      EXPECT_EQ(w.Panel(), nullptr);
    }
    bool browsed = false;
    for (const plat::Effect& e : plat::headless::RecordedEffects()) {
      if (e.kind == plat::EffectKind::OpenUrl) browsed = !e.target.empty();
    }
    EXPECT_EQ(browsed, c.browser);
  }
}

// A timeline panel's event names an article of the main title (507): the panel steps aside
// for it and the main window takes the reader; a name the title lacks brings the panel back.
TEST_F(BarsTest, APanelsArticleRequestReachesTheMainWindow) {
  StartViewer();
  MainWindow& w = *Main();
  struct Case {
    const char* context;
    bool taken;
  } cases[] = {
      {"g_s1896", true},
      {"no_such_article", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    ASSERT_EQ(w.OpenPanel(panel_id::kFirstTimeline, "TIMELINE1", 1, 0), 1);
    Run();
    auto* panel = dynamic_cast<TimelinePanel*>(w.Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(plat::IsWindowEnabled(w.Handle()));
    int answer = panel->Go(507, reinterpret_cast<plat::SecondParam>(c.context));
    Run();
    EXPECT_EQ(answer, c.taken ? 1 : 0);
    EXPECT_EQ(plat::IsWindowVisible(panel->Handle()), !c.taken);
    EXPECT_EQ(plat::IsWindowEnabled(w.Handle()), c.taken);
    if (c.taken) {
      ASSERT_NE(w.Views(), nullptr);
      std::string data = w.Views()->Current()->article->View()->Body()->Data();
      EXPECT_EQ(data.substr(0, data.find(';')), c.context);
      SnapNow("panel_article");
    }
    if (w.Panel()) {
      w.Panel()->OnClose(0, 0);
      Run();
    }
  }
}

}  // namespace
}  // namespace lexo
