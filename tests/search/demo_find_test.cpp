// The find dialog of the generated demo disk: its sections, skins and titles together, with the
// word panel searching word forms, the rubric panel and the rolled-up strip, and screenshots of
// each to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "objects/word_wheel_list.h"
#include "plat/path.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "search/object_access.h"
#include "search/panel_fixture.h"
#include "shell/folders.h"
#include "support/headless_screen.h"
#include "support/private_disk.h"

namespace lexo::testing {
namespace {

// Fixture for the generated demo disk. It skips when that disk is absent. Otherwise it opens the
// disk's main and media titles and a word wheel, and shows a FindDialog built from the disk's FIND
// section over a 300 by 500 owner panel.
class DemoFindTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The built datanew.txt is checked before anything is copied, so machines without the demo
    // disk skip the test instead of failing it.
    if (!std::filesystem::exists(std::filesystem::path(LEXO_BUILD_DIR) / "disk" / "datanew.txt")) {
      GTEST_SKIP() << "no demo disk built";
    }
    // A private copy: the rubric tree writes its tree file into the data folder.
    copy_ = std::make_unique<PrivateDisk>();
    // The trailing backslash lets every file name below simply be appended to disk_.
    disk_ = plat::ToProgramPath(copy_->Disk1().string()) + "\\";
    SetFolders(std::nullopt, disk_, disk_ + "Data\\");
    SetProgramFolder(folder_->Path());
    title_ = hMVTitleOpen((disk_ + "lexo.m14").c_str());
    media_ = hMVTitleOpen((disk_ + "Media.m14").c_str());
    wheel_ = hMVWordWheelOpenTitle(title_, "|a");
    // The wheel goes into the record as the third title, so the fixture cannot go on without it.
    ASSERT_NE(wheel_, 0u);
    owner_ = std::make_unique<PanelDialog>();
    plat::MoveWindow(owner_->Handle(), {0, 0, 300, 500}, false);
    PopupCreateInfo record;
    record.file = disk_ + "datanew.txt";
    record.section = "FIND";
    // The titles are in the order main title, media title, word wheel, with a trailing zero after
    // them.
    record.titles = {title_, media_, wheel_, 0};
    record.tableFile = disk_ + "a.tra";
    record.tableStride = 1;
    find_ = std::make_unique<FindDialog>(record, owner_.get());
    find_->PlaceWindow();
    plat::ShowWindow(find_->Handle(), plat::ShowMode::Normal);
    // Run drains pending messages, so placement and the first title list are done before any test
    // looks at them.
    Run();
  }
  void TearDown() override {
    // The dialog goes before its owner, and the wheel before the titles it was opened from.
    find_.reset();
    owner_.reset();
    if (wheel_) MVWordWheelClose(wheel_);
    if (media_) MVTitleClose(media_);
    if (title_) MVTitleClose(title_);
    DialogTest::TearDown();
    // The private copy is released last, after every handle opened on it has been closed.
    copy_.reset();
  }
  // The STATIC object holds the counter as "selected / total", for example "0 / 12" before
  // anything is selected.
  std::string Counter() { return TextOf(find_->FindObject("STATIC")); }

  std::unique_ptr<PrivateDisk> copy_;
  std::string disk_;
  HMVTITLE title_ = 0;
  HMVTITLE media_ = 0;
  HMVWW wheel_ = 0;
  std::unique_ptr<PanelDialog> owner_;
  std::unique_ptr<FindDialog> find_;
};

TEST_F(DemoFindTest, WordFormsNarrowTheTitleListAndThePanelsOpenBeside) {
  EXPECT_NE(find_->Words(), nullptr);
  EXPECT_NE(find_->Rubrics(), nullptr);
  EXPECT_NE(find_->Media(), nullptr);
  const int entries = find_->EntryCount();
  // With no criterion and no selection, the counter shows zero over the full entry count.
  EXPECT_EQ(Counter(), "0 / " + std::to_string(entries));
  // LING is described checked: a new reader gets word forms.
  EXPECT_TRUE(IsChecked(find_->Words()->FindObject("LING")));

  // Room on the screen for every panel at the dialog's right edge.
  plat::MoveWindow(find_->Handle(), {20, 40, 252, 453}, true);
  Run();
  Click(find_->Handle(), {43, 59});  // the radio row's first member: the word panel
  ASSERT_EQ(find_->OpenPanelCode(), panel_code::kWord);
  WordPanel& words = *find_->Words();
  SetTextOf(words.FindObject("EDIT"), plat::cp1251::FromUtf8("чемпионами"));
  plat::SendMessage(words.Handle(), WM_XNOTIFY, search_notify::kEnter,
                    SenderParam(words.FindObject("EDIT")));
  Run();
  // The same query is run with word forms on and then off. The dialog's total must equal the
  // word-form count, which is larger, so the panel really searched forms because LING was checked.
  SetMorph(1);
  HMVTL forms = hMVTopicListFromQuery(title_, 1, plat::cp1251::FromUtf8("чемпионами").c_str(), 0, 1,
                                      nullptr, nullptr);
  // The word-form switch is set back to 0 right after the query that needs it.
  SetMorph(0);
  HMVTL surface = hMVTopicListFromQuery(title_, 1, plat::cp1251::FromUtf8("чемпионами").c_str(), 0,
                                        1, nullptr, nullptr);
  const int found = lMVTopicListLength(forms);
  EXPECT_GT(found, lMVTopicListLength(surface));
  EXPECT_GE(found, 15);
  // These two lists were made by the test itself, so the test destroys them.
  MVTopicListDestroy(forms);
  MVTopicListDestroy(surface);
  EXPECT_EQ(Counter(), "0 / " + std::to_string(found));
  EXPECT_TRUE(IsChecked(find_->FindObject("FINDWORD")));
  plat::Rect dialog = plat::WindowRect(find_->Handle());
  // The word panel docks at the dialog's right edge, 20 below its top.
  EXPECT_EQ(plat::WindowRect(words.Handle()).left, dialog.right);
  EXPECT_EQ(plat::WindowRect(words.Handle()).top, dialog.top + 20);
  Click(find_->Handle(), {215, 384});  // NEXT
  // NEXT with nothing selected selects the first entry, so the counter becomes "1 / found".
  EXPECT_EQ(Counter(), "1 / " + std::to_string(found));
  Snap("search_find_words");
  plat::headless::Screenshot(ShotPath("search_find_words.png"));

  Click(find_->Handle(), {115, 59});  // rubrics
  ASSERT_EQ(find_->OpenPanelCode(), panel_code::kRubric);
  ASSERT_NE(find_->Rubrics()->Tree(), nullptr);
  // Marking the node as chosen sends no notice by itself. The two messages stand in for the tree's
  // check and after-change notices, so the rubric panel recomputes.
  find_->Rubrics()->Tree()->SetChosen(10, 1);  // world championships
  plat::SendMessage(find_->Rubrics()->Handle(), kTreeNodeChecked, 10, 1);
  plat::SendMessage(find_->Rubrics()->Handle(), kTreeAfterChange, kTreeNodeChecked, 1);
  Run();
  EXPECT_TRUE(IsChecked(find_->FindObject("FINDRUBR")));
  plat::headless::Screenshot(ShotPath("search_find_rubrics.png"));

  Click(find_->Handle(), {187, 59});  // media
  ASSERT_EQ(find_->OpenPanelCode(), panel_code::kMedia);
  plat::headless::Screenshot(ShotPath("search_find_media.png"));
}

TEST_F(DemoFindTest, RolledUpStrip) {
  // COLLAPS only turns on AutoCollapse. The strip rolls up once focus moves to another window, so
  // the owner is shown without activation and then given focus.
  Click(find_->Handle(), {181, 11});  // COLLAPS
  ASSERT_EQ(find_->AutoCollapse(), 1);
  plat::ShowWindow(owner_->Handle(), plat::ShowMode::NormalNoActivate);
  plat::SetFocus(owner_->Handle());
  Run();
  ASSERT_TRUE(find_->RolledUp());
  plat::headless::Screenshot(ShotPath("search_find_rolled.png"));
}

}  // namespace
}  // namespace lexo::testing
