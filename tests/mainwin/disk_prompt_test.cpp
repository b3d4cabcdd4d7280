// Finding disk 1 when the main screen is entered: found at once beside the program, found in a
// stored folder, picked by the reader in the prompt, or the prompt cancelled; and the watch that
// asks for the disk back once it is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/modal_message.h"
#include "mainwin/command_table.h"
#include "plat/message_box.h"
#include "plat/mount_watch.h"
#include "shell/folders.h"
#include "shell/product.h"
#include "shell/qrm.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::Probe;
using testing::ViewerTest;

class DiskPromptTest : public ViewerTest {
 protected:
  void StartLayoutB() {
    ViewerOptions options;
    options.programFolder = testing::DemoProgramFolder("disk-b/program");
    StartViewer(options);
  }
  static std::string Disk1B() { return testing::DemoProgramFolder("disk-b/disk1"); }
  // Clicks the prompt's object from inside its loop: the pointer arrives, then the click.
  static void ClickInPrompt(plat::Point client) {
    plat::Window prompt = plat::FindWindow(kSelectDiskClassName);
    ASSERT_TRUE(prompt);
    plat::Point at = plat::ClientToScreen(prompt, client);
    plat::headless::MovePointer(at);
    plat::headless::Click(at);
  }
  // Centres of the prompt's buttons in its client area (DISK1MESSAGE).
  static constexpr plat::Point kBrowse{255, 143};
  static constexpr plat::Point kCancel{359, 143};
};

TEST_F(DiskPromptTest, LayoutAFindsTheDiskBesideTheProgram) {
  StartViewer();
  Probe probe;
  bool ranInside = false;
  probe.Later([&] { ranInside = true; });
  EXPECT_EQ(Main()->EnterMainScreen(1), 1);
  EXPECT_FALSE(ranInside);  // no prompt ran a loop
  EXPECT_EQ(Main()->CurrentDisk(), 1);
  EXPECT_EQ(DiskDir(), testing::DemoProgramFolder());
  EXPECT_EQ(DiskDataDir(), testing::DemoProgramFolder() + "Data\\");
  EXPECT_NE(Titles().mainTitle, 0u);
  // Start-up told the start-up library once with everything, the disk change once more.
  ASSERT_GE(QrmCalls().size(), 2u);
  EXPECT_TRUE(QrmCalls()[QrmCalls().size() - 2].withResources);
  EXPECT_FALSE(QrmCalls().back().withResources);
  EXPECT_EQ(QrmCalls().back().diskFolder, DiskDir());
  Main()->RunCommand(command::kArticle);
  Run();
  EXPECT_FALSE(Main()->InTitleScreen());
  EXPECT_TRUE(plat::IsWindowVisible(Main()->SectionMenu()->Handle()));
  EXPECT_FALSE(plat::IsWindowVisible(Main()->TitleMenu()->Handle()));
  Snap("main_screen");
  // And back.
  Main()->RunCommand(command::kTitul);
  Run();
  EXPECT_TRUE(Main()->InTitleScreen());
  EXPECT_TRUE(plat::IsWindowVisible(Main()->TitleMenu()->Handle()));
}

TEST_F(DiskPromptTest, LayoutBWithAStoredFolderAsksNothing) {
  Settings().Write(Settings::DiskFolderKey(1), Disk1B());
  StartLayoutB();
  Probe probe;
  bool ranInside = false;
  probe.Later([&] { ranInside = true; });
  EXPECT_EQ(Main()->EnterMainScreen(1), 1);
  EXPECT_FALSE(ranInside);
  EXPECT_EQ(DiskDir(), Disk1B());
}

TEST_F(DiskPromptTest, LayoutBPromptsAndTakesTheFolderThePromptBrowsedTo) {
  StartLayoutB();
  Probe probe;
  bool prompted = false;
  probe.Later([&] {
    prompted = static_cast<bool>(plat::FindWindow(kSelectDiskClassName));
    SnapNow("disk_prompt");
    plat::headless::AnswerNextChooser(Disk1B());
    ClickInPrompt(kBrowse);
  });
  EXPECT_EQ(Main()->EnterMainScreen(1), 1);
  EXPECT_TRUE(prompted);
  EXPECT_FALSE(plat::FindWindow(kSelectDiskClassName));
  EXPECT_EQ(DiskDir(), Disk1B());
  EXPECT_EQ(Settings().ReadString(Settings::DiskFolderKey(1)), Disk1B());
  EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
}

TEST_F(DiskPromptTest, LayoutBCancelledStaysOnTheTitleScreen) {
  StartLayoutB();
  std::string before = DiskDir();
  Probe probe;
  probe.Later([&] { ClickInPrompt(kCancel); });
  EXPECT_EQ(Main()->EnterMainScreen(1), 0);
  EXPECT_EQ(DiskDir(), before);
  // Asked again by the command; Escape cancels this time.
  probe.Later([&] { plat::headless::KeyPress(plat::key::kEscape); });
  Main()->RunCommand(command::kArticle);
  Run();
  EXPECT_TRUE(Main()->InTitleScreen());
  EXPECT_EQ(Main()->Mode(), main_mode::kTitle);
}

TEST_F(DiskPromptTest, RemovalWatchAsksUntilTheDiskIsBack) {
  struct Case {
    const char* name;
    bool removal;     // removal-complete, else arrival
    bool diskSet;     // a current disk
    bool inProgress;  // a disk change under way
    int boxesBeforeBack;
    int expectedBoxes;
  };
  const Case cases[] = {
      {"gone twice", true, true, false, 2, 2},      {"still there", true, true, false, 0, 0},
      {"arrival", false, true, false, 2, 0},        {"no disk yet", true, false, false, 2, 0},
      {"change under way", true, true, true, 2, 0},
  };
  testing::TempFolder disk;
  ASSERT_TRUE(disk.WriteFile("disk1.id", ""));
  StartViewer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDiskFolder(disk.Path());
    std::filesystem::path marker = disk.HostPath("disk1.id");
    if (c.boxesBeforeBack > 0) std::filesystem::remove(marker);
    CurrentDiskNumber() = c.diskSet ? 1 : 0;
    DiskChangeInProgress() = c.inProgress;
    int boxes = 0;
    // Each box waits once with the marker still gone; after the k-th the disk is back.
    plat::headless::SetModalScript([&](const plat::ModalView& view) {
      if (view.kind != plat::ModalView::Kind::MessageBox) return false;
      ++boxes;
      EXPECT_NE(view.text.find('1'), std::string::npos);
      EXPECT_EQ(view.caption, kProductTitle);
      if (boxes == c.boxesBeforeBack) std::ofstream(marker).put('\n');
      return false;
    });
    plat::SendMessage(
        Main()->Handle(), plat::msg::kDeviceChange,
        c.removal ? plat::device_event::kRemovalComplete : plat::device_event::kArrival);
    plat::headless::SetModalScript(nullptr);
    EXPECT_EQ(boxes, c.expectedBoxes);
    if (!std::filesystem::exists(marker)) std::ofstream(marker).put('\n');
  }
  DiskChangeInProgress() = false;
  CurrentDiskNumber() = 0;
}

}  // namespace
}  // namespace lexo
