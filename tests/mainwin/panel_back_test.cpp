// The way back to a panel on the demo disk: a panel's go request hides it for an article, the
// views' BACK buttons take the panel's kind, and BACK shows the panel again.
#include <gtest/gtest.h>

#include "controls/media_button_bar.h"
#include "mainwin/article_views.h"
#include "plat/message_params.h"
#include "tools/panel_factory.h"
#include "tools/panel_window.h"
#include "viewer_fixture.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

using testing::ViewerTest;

constexpr int kBackDisabled = 2;

class PanelBackTest : public ViewerTest {
 protected:
  static MediaButtonBar* Bar(MainWindow& w) {
    return w.Views() && w.Views()->Current() ? w.Views()->Current()->toolBar.get() : nullptr;
  }
  // What BACK of the current view's bar sends when it is released.
  static void PressBack(MainWindow& w) {
    plat::SendMessage(w.Handle(), WM_XNOTIFY, bar_request::kBack,
                      reinterpret_cast<plat::SecondParam>(Bar(w)));
    plat::headless::RunPending();
  }
};

TEST_F(PanelBackTest, BackShowsThePanelAnArticleRequestHid) {
  StartViewer();
  MainWindow& w = *Main();
  struct Case {
    const char* name;
    int id;
    const char* section;
    int backKind;  // BACK's picture row: a timeline 3, the interactive article panel 1
  } cases[] = {
      {"timeline", panel_id::kFirstTimeline, "TIMELINE1", 3},
      {"article panel", panel_id::kArticlePanel, "PANARTICLE", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(w.OpenPanel(c.id, c.section, 0, 0), 1);
    Run();
    PanelWindow* panel = w.Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Go(507, reinterpret_cast<plat::SecondParam>("g_s1896")), 1);
    Run();
    EXPECT_FALSE(plat::IsWindowVisible(panel->Handle()));
    EXPECT_TRUE(plat::IsWindowEnabled(w.Handle()));
    MediaButtonBar* bar = Bar(w);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BackKind(), c.backKind);
    EXPECT_EQ(bar->BackState(), 0);
    SnapNow(std::string("back_enabled_") + c.section);

    PressBack(w);
    EXPECT_EQ(w.Panel(), panel);
    EXPECT_TRUE(plat::IsWindowVisible(panel->Handle()));
    EXPECT_FALSE(plat::IsWindowEnabled(w.Handle()));
    EXPECT_EQ(bar->BackState(), kBackDisabled);

    // Again from the panel shown again: the same way back.
    ASSERT_EQ(panel->Go(507, reinterpret_cast<plat::SecondParam>("g_s1896")), 1);
    Run();
    EXPECT_EQ(bar->BackState(), 0);
    panel->Show(panel_show::kShow);
    panel->OnClose(0, 0);
    Run();
  }
}

// BACK already disabled (no panel was left for an article) shows nothing.
TEST_F(PanelBackTest, ADisabledBackShowsNoPanel) {
  StartViewer();
  MainWindow& w = *Main();
  ASSERT_EQ(w.OpenPanel(panel_id::kFirstTimeline, "TIMELINE1", 0, 0), 1);
  Run();
  PanelWindow* panel = w.Panel();
  ASSERT_NE(panel, nullptr);
  // Refused (an unknown article): the panel stays up and BACK keeps its state.
  ASSERT_EQ(panel->Go(507, reinterpret_cast<plat::SecondParam>("no_such_article")), 0);
  Run();
  panel->Show(panel_show::kHide);
  Run();
  MediaButtonBar* bar = Bar(w);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->BackState(), kBackDisabled);
  PressBack(w);
  EXPECT_FALSE(plat::IsWindowVisible(panel->Handle()));
}

}  // namespace
}  // namespace lexo
