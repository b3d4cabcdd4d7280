// Start-up and shutdown of the viewer in process: one copy per reader, two runs leaving nothing
// behind, the loop waiting instead of spinning, and a quit taken by a long title operation.
#include <gtest/gtest.h>

#include "article/article_window.h"
#include "article/thumbnail_strip.h"
#include "mainwin/article_views.h"
#include "plat/cp1251.h"
#include "plat/profile.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class CountingPanel : public CurrentPanel {
 public:
  int IdleStep() override {
    ++steps;
    return animating ? 1 : 0;
  }
  int steps = 0;
  bool animating = true;
};

// Ends the loop after a time on the clock.
class QuitTimer : public testing::Probe {
 public:
  explicit QuitTimer(std::uint32_t ms, int code) : code_(code) {
    plat::StartTimer(Handle(), 1, ms);
  }
  Answer OnTimer(FirstParam, SecondParam) override {
    plat::StopTimer(Handle(), 1);
    plat::PostQuit(code_);
    return 0;
  }

 private:
  int code_;
};

TEST_F(ViewerTest, ASecondCopyEndsAtOnceAndMakesNoWindow) {
  auto held = plat::SingleInstanceLock::Acquire(std::string(kMarkerWindowText) + ":" +
                                                plat::cp1251::ToUtf8(plat::SettingsFolder()));
  ASSERT_TRUE(held);
  ViewerOptions options;
  options.programFolder = testing::DemoProgramFolder();
  options.headless = true;
  Viewer second;
  EXPECT_EQ(second.Start(options), kExitFailure);
  EXPECT_FALSE(plat::FindWindow(kMainWindowClassName));
  EXPECT_FALSE(plat::FindWindow(kMarkerClassName));
}

TEST_F(ViewerTest, TwoRunsInOneProcessLeaveNothingBehind) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    StartViewer();
    EXPECT_TRUE(plat::FindWindow(kMarkerClassName, kMarkerWindowText));
    EXPECT_NE(viewer_->PictureTitle(), 0u);
    ASSERT_EQ(Main()->EnterMainScreen(1), 1);
    EXPECT_NE(Titles().mainTitle, 0u);
    viewer_->Shutdown();
    EXPECT_TRUE(plat::TopLevelWindows().empty());
    EXPECT_EQ(Titles().mainTitle, 0u);
    EXPECT_EQ(Current().title, 0u);
    EXPECT_EQ(ProcessPictureStore(), nullptr);
    EXPECT_EQ(CurrentDiskNumber(), 0);
    viewer_.reset();
  }
}

TEST_F(ViewerTest, AnIdleLoopWaitsInsteadOfSpinning) {
  StartViewer();
  std::uint32_t start = plat::TickCount();
  QuitTimer quit(10000, 5);
  EXPECT_EQ(viewer_->Loop(), 5);
  EXPECT_GE(plat::TickCount() - start, 10000u);
  // One wait per timer that came due (the caret's and tooltips' at most), not one per turn.
  EXPECT_LT(viewer_->IdleWaits(), 100);
  EXPECT_EQ(viewer_->StepWaits(), 0);
}

TEST_F(ViewerTest, AnAnimatingPanelGetsItsIdleSteps) {
  StartViewer();
  CountingPanel panel;
  Main()->SetCurrentPanel(&panel);
  QuitTimer quit(1000, 6);
  EXPECT_EQ(viewer_->Loop(), 6);
  EXPECT_GT(panel.steps, 0);
  EXPECT_GT(viewer_->StepWaits(), 0);
  Main()->SetCurrentPanel(nullptr);
}

TEST_F(ViewerTest, AQuitTakenDuringALongTitleOperationEndsTheLoop) {
  StartViewer();
  plat::PostQuit(9);
  EXPECT_EQ(TitleYield(), 1);  // the pump takes the quit and posts it again
  EXPECT_EQ(viewer_->Loop(), 9);
}

TEST_F(ViewerTest, ExitFlagsAreRestoredWhenSettingsAreNotSaved) {
  Settings settings;
  settings.WriteFlag(kSetSaveSettingsOnExit, false);
  settings.WriteFlag(kSetPlayIntro, false);
  settings.Write(std::string(kFirstTopic.key), "1234");
  StartViewer();
  Settings().WriteFlag(kSetPlayIntro, true);  // as the options dialog would
  viewer_->Shutdown();
  EXPECT_EQ(Settings().Read(kSetPlayIntro), 0);
  EXPECT_EQ(Settings().Read(kFirstTopic), "1234");
}

// The main window leaves its children out of its erase and paint: repainting it alone (a
// menu closing, the strip scrolled) never fills the article's panes a second time, and the
// panes are not asked to paint again.
TEST_F(ViewerTest, TheMainWindowsRepaintLeavesTheArticlePanesAlone) {
  StartInArticles();
  ASSERT_NE(Main()->Views(), nullptr);
  const ArticleView& view = Main()->Views()->At(0);
  ASSERT_TRUE(view.article && view.strip && view.strip->IsShown());
  plat::Window body = view.article->BodyPaneWindow()->Handle();
  plat::Rect pane = plat::ClientRect(body);
  ASSERT_FALSE(pane.IsEmpty());
  constexpr plat::Colour kPoison = plat::MakeColour(255, 0, 255);
  {
    plat::ScreenCanvas screen;
    screen->FillRect({0, 0, screen_.width, screen_.height}, plat::Brush::Solid(kPoison));
  }
  plat::Invalidate(Main()->Handle(), nullptr, true);
  Run();
  const plat::Point inside[] = {
      {2, 2}, {pane.right / 2, pane.bottom / 2}, {pane.right - 3, pane.bottom - 3}};
  for (plat::Point at : inside) {
    EXPECT_EQ(plat::headless::PixelAt(plat::ClientToScreen(body, at)), kPoison)
        << at.x << ", " << at.y;
  }
  // The main window's own part, the strip among it, is painted again.
  plat::Point entry = CentreOf(view.strip->EntryRect(0));
  EXPECT_NE(plat::headless::PixelAt(Screen(entry)), kPoison);
  plat::Rect first = view.strip->EntryRect(0);
  EXPECT_NE(plat::headless::PixelAt(Screen({first.left - 2, first.top + 10})), kPoison);
}

}  // namespace
}  // namespace lexo
