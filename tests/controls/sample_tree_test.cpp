// The trees of the generated demo disk: SAMPLETREE1-3 opened as dialogs with their explorers
// built from their EXPLORER keys, checked, opened and scrolled by mouse and keys, and the
// see-also list over a text block whose rows the owner numbers. They run on a private copy of
// the disk, so the tree files the explorers write never land in the build's disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "controls_fixture.h"
#include "dialogs/popup_window.h"
#include "plat/profile.h"
#include "plat/scroll_bar.h"
#include "shell/folders.h"
#include "support/private_disk.h"

namespace lexo::testing {
namespace {

namespace key = plat::key;

class SampleTrees : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    disk_ = std::make_unique<PrivateDisk>();
    diskDir_ = plat::ToProgramPath(disk_->Disk1().string()) + "\\";
    SetFolders(std::nullopt, diskDir_, diskDir_ + "Data\\");
  }
  void TearDown() override {
    explorer_.reset();
    dialog_.reset();
    ControlsTest::TearDown();
    disk_.reset();
  }

  Explorer& Open(const std::string& section) {
    PopupCreateInfo record;
    record.file = diskDir_ + "samples.txt";
    record.section = section;
    dialog_ = std::make_unique<PopupWindow>(nullptr, record, listOwner_->Handle());
    plat::ShowWindow(dialog_->Handle(), plat::ShowMode::Normal);
    std::string value = plat::Profile(record.file).ReadString(section, "EXPLORER", "", 512);
    explorer_ = MakeExplorerFromKey(value, record.file, dialog_->Handle(), listOwner_->Handle());
    EXPECT_TRUE(explorer_ && explorer_->List()) << section;
    Run();
    listOwner_->heard.clear();
    return *explorer_;
  }
  ObjectListWindow& List() { return *explorer_->List(); }
  int RowOf(int id) { return explorer_->Tree().Find(id)->listIndex; }
  plat::Point At(int id, int column) {
    EntryStruct& entry = *List().Entry(RowOf(id));
    plat::Rect row = List().RowRect(RowOf(id));
    const ListColumn& cell = *entry.Column(column);
    return {row.left + cell.X() + cell.Width() / 2, row.top + row.Height() / 2};
  }
  plat::Point Switch(int id) {
    EntryStruct& entry = *List().Entry(RowOf(id));
    return At(id, entry.FindColumn(column_type::kGroupChecker));
  }
  plat::Point Box(int id) {
    EntryStruct& entry = *List().Entry(RowOf(id));
    return At(id, entry.FindColumn(column_type::kSelectChecker));
  }
  plat::Point Text(int id) {
    EntryStruct& entry = *List().Entry(RowOf(id));
    return At(id, entry.FindColumn(column_type::kText));
  }
  void ClickOn(plat::Point client) {
    Click(List().Handle(), client);
    Wait(600);  // the next click is not a double click
  }
  void DoubleClickOn(plat::Point client) {
    plat::Point at = OnScreen(List().Handle(), client);
    plat::headless::MovePointer(at);
    plat::headless::Click(at);
    plat::headless::Click(at);
    Run();
    Wait(600);
  }
  void KeyOn(int id, int virtualKey) {
    ClickOn(Text(id));
    plat::headless::KeyPress(virtualKey);
    Run();
  }
  std::vector<int> Rows() {
    std::vector<int> out;
    for (int row = 0; row < List().Count(); ++row) out.push_back(explorer_->NodeAtRow(row)->nodeId);
    return out;
  }
  std::string StructBin() const { return diskDir_ + "Data\\Struct.bin"; }

  std::unique_ptr<PrivateDisk> disk_;
  std::string diskDir_;
  std::unique_ptr<PopupWindow> dialog_;
  std::unique_ptr<Explorer> explorer_;
};

TEST_F(SampleTrees, SearchRubricsOpenCheckAndScrollWithTheObjectScrollBar) {
  Explorer& explorer = Open("SAMPLETREE1");
  EXPECT_EQ(Rows(), (std::vector<int>{1, 5, 9, 13, 17, 20}));
  EXPECT_TRUE(plat::FileExists(StructBin()));
  ObjectScrollBar* bar = List().GetObjectScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->Shown());
  int wide = List().Margins().right;

  ClickOn(Switch(1));  // a click on the switch
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 9, 13, 17, 20}));
  KeyOn(13, key::kRight);  // the Right key
  KeyOn(5, key::kRight);
  EXPECT_EQ(Rows().size(), 15u);
  // A double click on a group with a switch is the owner's.
  DoubleClickOn(Text(9));
  EXPECT_EQ(listOwner_->Of(kListDoubleClick).size(), 1u);
  EXPECT_EQ(Rows().size(), 15u);

  ClickOn(Box(2));         // chosen by a click
  KeyOn(14, key::kSpace);  // and by Space
  EXPECT_TRUE(explorer.Tree().Find(2)->selected);
  EXPECT_TRUE(explorer.Tree().Find(14)->selected);
  EXPECT_TRUE(explorer.Tree().Find(1)->marked);
  EXPECT_TRUE(explorer.Tree().Find(13)->marked);
  EXPECT_TRUE(List().Entry(RowOf(13))->Marked());

  // Fifteen rows of 18 pixels do not fit 226: the bar shows and the list gives it room.
  EXPECT_TRUE(bar->Shown());
  EXPECT_EQ(List().Margins().right, wide - bar->Width());
  ListWindow& list = List();
  list.SetTopRow(0);
  Run();
  Snap("sample_tree1_rubrics");
  plat::Rect barRect = plat::MapRect({}, bar->Handle(), plat::WindowRect(bar->Handle()));
  Click(bar->Handle(), {7, barRect.Height() - 7});
  Run();
  EXPECT_EQ(list.TopRow(), 1);
  // Closing a group brings everything back into view.
  list.SetTopRow(0);
  KeyOn(5, key::kLeft);
  KeyOn(13, key::kLeft);
  KeyOn(1, key::kLeft);
  EXPECT_FALSE(bar->Shown());
  EXPECT_EQ(List().Margins().right, wide);
  Snap("sample_tree1_rubrics_closed");
}

TEST_F(SampleTrees, TheSampleTreeScrollsWithItsSkinnedScrollBar) {
  Explorer& explorer = Open("SAMPLETREE2");
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
  ScrollBar* bar = List().SkinScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(List().SystemScrollBar());
  EXPECT_FALSE(plat::IsWindowVisible(bar->Handle()));
  // The second block for row 3 gave it four children.
  EXPECT_EQ(explorer.Tree().Find(3)->ChildCount(), 4);
  // Row 4 has no choose box; row 13 no item prefix.
  EXPECT_LT(List().Entry(RowOf(4))->FindColumn(column_type::kSelectChecker), 0);

  ClickOn(Switch(1));
  KeyOn(11, key::kRight);
  ClickOn(Switch(3));
  EXPECT_EQ(Rows(), (std::vector<int>{1, 11, 111, 112, 113, 12, 13, 2, 3, 31, 32, 33, 34, 4}));
  EXPECT_LT(List().Entry(RowOf(13))->FindColumn(column_type::kItemPrefix), 0);
  EXPECT_GE(List().Entry(RowOf(12))->FindColumn(column_type::kItemPrefix), 0);
  EXPECT_TRUE(plat::IsWindowVisible(bar->Handle()));
  EXPECT_EQ(bar->MaxPos(), List().MaxTopRow() + 1);

  ClickOn(Box(112));
  KeyOn(32, key::kSpace);
  EXPECT_TRUE(explorer.Tree().Find(11)->marked);
  List().SetTopRow(0);
  List().SetCurrentRow(RowOf(12), current_mode::kJustVisible);
  MoveTo(List().Handle(), Text(111));  // a hot frame
  Run();
  Snap("sample_tree2_skinned_bar");

  // The down arrow scrolls by one row, the track below the thumb by a page.
  plat::Rect barRect = plat::ClientRect(bar->Handle());
  Click(bar->Handle(), {7, barRect.Height() - 7});
  EXPECT_EQ(List().TopRow(), 1);
  Click(bar->Handle(), {7, barRect.Height() - 20});
  EXPECT_GT(List().TopRow(), 1);
  Wait(300);
}

TEST_F(SampleTrees, MediaRubricsOpenByDoubleClickAndScrollWithThePlatformsBar) {
  Explorer& explorer = Open("SAMPLETREE3");
  EXPECT_EQ(Rows(), (std::vector<int>{1, 7, 10, 12, 13, 14, 15, 16}));
  plat::Window bar = List().SystemScrollBar();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(List().SkinScrollBar());
  EXPECT_FALSE(List().GetObjectScrollBar());
  EXPECT_FALSE(plat::IsWindowVisible(bar));
  // No switches: a double click opens a group, a second one closes it.
  DoubleClickOn(Text(1));
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16}));
  DoubleClickOn(Text(7));
  EXPECT_EQ(Rows().size(), 15u);
  EXPECT_TRUE(listOwner_->Of(kListDoubleClick).empty());
  ClickOn(Box(8));
  EXPECT_TRUE(explorer.Tree().Find(7)->marked);
  EXPECT_TRUE(plat::IsWindowVisible(bar));
  EXPECT_EQ(plat::ScrollBarStateOf(bar).maximum, List().MaxTopRow());
  List().SetTopRow(0);
  Run();
  Snap("sample_tree3_platform_bar");
  plat::Rect barRect = plat::ClientRect(bar);
  Click(bar, {barRect.Width() / 2, barRect.Height() - 5});
  EXPECT_EQ(List().TopRow(), 1);
  DoubleClickOn(Text(7));
  EXPECT_EQ(Rows().size(), 13u);
}

TEST_F(SampleTrees, TheSeeAlsoListOverATextBlockNumberedByItsOwner) {
  std::string text =
      "BACKGROUND: 0xffffff, 0x704020,,,, 0x704020\n"
      "ITEMSTRUCT: 300,12,TEXT\n"
      "GROUPCHECKER:\"Interf\\close.bmp\",\"Interf\\open.bmp\",16,14\n"
      "ITEMPREFIX: \"\",16,14\n"
      "SPACE: 4\n"
      "ITEM: ,300,14,\"PragmaticaTVB\",8,0,0,,ffffff,,0,,ffffff,,\"Arial Cyr\",8,0,0,,ffffff,,0,,"
      "ffffff,,\n"
      "BEGIN:\n{14\n";
  const char* titles[] = {"XXII Летние Агониады (Москва, 1980)",
                          "Лёгкая атлетика",
                          "Бег на 100 метров: все финалы летних Агониад и их победители",
                          "Плавание",
                          "Фигурное катание",
                          "Хоккей с шайбой",
                          "Футбол",
                          "Чемпионаты мира по футболу",
                          "Стадион Лужники",
                          "Города летних Агониад",
                          "История Агониад",
                          "Спортсмены",
                          "Рекордсмены",
                          "Обзорные статьи"};
  for (int i = 0; i < 14; ++i) {
    text += "ctx_" + std::to_string(i) + ":\"" + titles[i] + "\"\n";
  }
  std::vector<std::string> asked;
  listOwner_->rowNumber = [&](const char** cursor) -> std::int32_t {
    const char* colon = std::strchr(*cursor, ':');
    if (!colon) return 0;
    std::string context(*cursor, colon);
    asked.push_back(context);
    *cursor = colon + 1;
    return 500 + std::stoi(context.substr(4));
  };
  ExplorerScroller scroller;
  scroller.value =
      "{0, 0,  14, 193}, {1,1, 14, 192 }, 0, 64,  0, \"Interf\\s_14.bmp\",, BS_LU,, BS_LD, BS_R";
  scroller.file = diskDir_ + "datanew.txt";
  explorer_ = std::make_unique<Explorer>(Block(text), 0, scroller, DiskDataDir(),
                                         plat::Rect{40, 30, 360, 250}, listOwner_->Handle(),
                                         listOwner_->Handle());
  ASSERT_TRUE(explorer_->List());
  explorer_->List()->SetMargins(3, 7, 0, 0);
  Run();
  EXPECT_EQ(asked.size(), 14u);
  EXPECT_EQ(Rows().front(), 500);
  EXPECT_EQ(Rows().back(), 513);
  ASSERT_TRUE(List().GetObjectScrollBar());
  EXPECT_TRUE(List().GetObjectScrollBar()->Shown());
  // The current row: white on the background colour; a long row asks for a hint.
  List().SetCurrentRow(RowOf(501), current_mode::kJustVisible);
  MoveTo(List().Handle(), Text(502));
  FloatingItemRequest request;
  EXPECT_EQ(explorer_->HintFor(request), 1);
  EXPECT_EQ(request.textColour, 0u);
  MoveTo(List().Handle(), Text(503));
  EXPECT_EQ(explorer_->HintFor(request), 0);
  Run();
  Snap("see_also_list");
  DoubleClickOn(Text(506));
  ASSERT_EQ(listOwner_->Of(kListDoubleClick).size(), 1u);
  EXPECT_EQ(listOwner_->Of(kListDoubleClick)[0].first, 506u);
}

TEST_F(SampleTrees, NoTreeFileLandsInTheBuildsDisk) {
  // Other test programs may run the viewer on the build's disk meanwhile: what counts is that
  // this tree's file is written in the test's own folder, not there.
  const std::filesystem::path shared =
      std::filesystem::path(LEXO_BUILD_DIR) / "disk" / "Data" / "Struct.bin";
  std::error_code none;
  auto before = std::filesystem::last_write_time(shared, none);
  bool existed = std::filesystem::exists(shared);
  Open("SAMPLETREE2");
  EXPECT_TRUE(plat::FileExists(StructBin()));
  if (existed) {
    EXPECT_EQ(std::filesystem::last_write_time(shared, none), before);
  } else {
    EXPECT_FALSE(std::filesystem::exists(shared));
  }
}

}  // namespace
}  // namespace lexo::testing
