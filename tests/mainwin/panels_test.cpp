// The panels of the real viewer on the demo disk: the sponsor window at start-up, the
// statistics windows opened by number, the options dialog from its command, and the
// advertisement bar of the title screen.
#include <gtest/gtest.h>

#include "mainwin/command_table.h"
#include "objects/button_object.h"
#include "objects/radio_group_object.h"
#include "plat/cp1251.h"
#include "plat/message_params.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "stats/viewer/agon_stat_window.h"
#include "stats/viewer/sponsor_window.h"
#include "stats/viewer/wfc_stat_window.h"
#include "tools/button_collection.h"
#include "tools/options_dialog.h"
#include "tools/panel_factory.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class PanelsTest : public ViewerTest {
 protected:
  // The main screen of disk 1. Finding the disk makes the executable's folder the program
  // folder again; inside a test that is not the demo's, so it is put back.
  void EnterDisk() {
    ASSERT_EQ(Main()->EnterMainScreen(1), 1);
    SetProgramFolder(testing::DemoProgramFolder());
  }
};

TEST_F(PanelsTest, TheSponsorWindowOpensAtStartUpAndClosesItselfAfterTenSeconds) {
  dismissSponsor_ = false;
  StartViewer();
  MainWindow& w = *Main();
  auto* sponsor = dynamic_cast<SponsorWindow*>(w.Panel());
  ASSERT_NE(sponsor, nullptr);
  EXPECT_EQ(w.GetCurrentPanel(), &sponsor->AsCurrentPanel());
  EXPECT_TRUE(plat::IsWindowVisible(sponsor->Handle()));
  EXPECT_FALSE(plat::IsWindowEnabled(w.Handle()));
  SnapNow("sponsor");
  for (int i = 0; i < 99; ++i) Wait(100);
  EXPECT_NE(w.Panel(), nullptr);
  Wait(200);
  Wait(10);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_EQ(w.GetCurrentPanel(), nullptr);
  EXPECT_TRUE(plat::IsWindowEnabled(w.Handle()));
  EXPECT_TRUE(w.InTitleScreen());
}

TEST_F(PanelsTest, ASponsorButtonOpensItsArticlesHub) {
  dismissSponsor_ = false;
  StartViewer();
  MainWindow& w = *Main();
  ASSERT_NE(w.Panel(), nullptr);
  ClickAt(ObjectCentre(*w.Panel(), w.Panel()->FindObject("3")));
  Wait(10);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_FALSE(w.InTitleScreen());
  EXPECT_EQ(w.Mode(), main_mode::kEncyclopedia);
}

TEST_F(PanelsTest, TheGamesStatisticsOpenOverTheMainScreen) {
  StartViewer();
  MainWindow& w = *Main();
  EnterDisk();
  ASSERT_EQ(w.OpenPanel(panel_id::kGamesStatistics, "AGONSTAT", 0, 0), 1);
  auto* games = dynamic_cast<AgonStatWindow*>(w.Panel());
  ASSERT_NE(games, nullptr);
  EXPECT_TRUE(games->DatabaseOpen());
  EXPECT_EQ(games->Page(), 1);
  EXPECT_EQ(w.GetCurrentPanel(), &games->AsCurrentPanel());
  EXPECT_FALSE(plat::IsWindowEnabled(w.Handle()));
  games->OnNotify(notify::kActionBase + action::kGo, 0);
  Run();
  games->Invalidate(nullptr, true);
  Run();
  SnapNow("agonstat");
  // Closing: the title screen answers the question at once and the panel goes.
  ClickAt(ObjectCentre(*games, games->FindObject("CLOSE")));
  Wait(10);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_TRUE(plat::IsWindowEnabled(w.Handle()));
}

TEST_F(PanelsTest, FootballStatisticsAndAPlainPanelOpenByNumber) {
  StartViewer();
  MainWindow& w = *Main();
  EnterDisk();
  ASSERT_EQ(w.OpenPanel(panel_id::kFootballStatistics, "WFCSTAT", 0, 0), 1);
  EXPECT_NE(dynamic_cast<WFCStatWindow*>(w.Panel()), nullptr);
  // Any other number is a plain described panel of inter.txt; the old one goes first.
  ASSERT_EQ(w.OpenPanel(77, "TOURE", 2, 3), 1);
  ASSERT_NE(w.Panel(), nullptr);
  EXPECT_STREQ(w.Panel()->ClassName(), "xInteractiveWindow");
  EXPECT_EQ(w.Panel()->Section(), "TOURE");
  EXPECT_EQ(w.Panel()->Parameter(), 2);
  EXPECT_NE(w.Panel()->FindObject("TL"), nullptr);
  SnapNow("toure_panel");
}

TEST_F(PanelsTest, WithoutTheLibraryThereIsNoStatisticsPanel) {
  StartViewer();
  MainWindow& w = *Main();
  std::string kept = ProgramDir();
  SetProgramFolder(settings_->Path());  // a folder without AGON.DLL
  EXPECT_EQ(w.OpenPanel(panel_id::kGamesStatistics, "AGONSTAT", 0, 0), 0);
  SetProgramFolder(kept);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_EQ(w.GetCurrentPanel(), nullptr);
  EXPECT_TRUE(plat::IsWindowEnabled(w.Handle()));
}

TEST_F(PanelsTest, TheOptionsCommandShowsTheLiveOptions) {
  StartViewer();
  MainWindow& w = *Main();
  ASSERT_NE(w.Options(), nullptr);
  EXPECT_FALSE(plat::IsWindowVisible(w.Options()->Handle()));
  EXPECT_EQ(w.Options()->Flags(), 1u | 4 | 16 | 64);
  w.RunCommand(command::kOption);
  Run();
  EXPECT_TRUE(plat::IsWindowVisible(w.Options()->Handle()));
  SnapNow("options");
}

TEST_F(PanelsTest, TheSavedTextSizeReachesTheMainWindow) {
  Settings().Write("SetFontSize", "2");
  StartViewer();
  EXPECT_EQ(Main()->TextZoom(), 80);
}

TEST_F(PanelsTest, TheAdvertisementBarLeadsToTheGamesHubs) {
  StartViewer();
  MainWindow& w = *Main();
  ButtonCollection* bar = w.AdvertBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(bar->Handle()));
  plat::Rect frame = plat::MapRect(bar->Handle(), w.Handle(), plat::ClientRect(bar->Handle()));
  EXPECT_EQ(frame, (plat::Rect{1, 568, 799, 598}));
  // The winter button as its release reports it (clicks on the child bar are not delivered to
  // its buttons in the headless run yet).
  bar->OnNotify(notify::kActionBase + action::kGo,
                reinterpret_cast<plat::SecondParam>(bar->FindObject("1")));
  Wait(10);
  EXPECT_FALSE(w.InTitleScreen());
  EXPECT_FALSE(plat::IsWindowVisible(bar->Handle()));
}

}  // namespace
}  // namespace lexo
