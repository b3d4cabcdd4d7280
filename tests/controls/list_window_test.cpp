// The list window: layout, keys, scroll messages, the scroll bars' ranges, presses and hover,
// removal around the cursor, and what it paints.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "plat/scroll_bar.h"

namespace lexo::testing {
namespace {

namespace key = plat::key;
namespace sc = plat::scroll_code;

// Every row that Row builds is 16 pixels high, and the layout and scroll expectations are reckoned
// in this unit: 160 pixels hold exactly ten rows, and 100 pixels hold six whole rows plus 4 pixels
// of a seventh.
constexpr int kRowHeight = 16;

// Builds a ListWindow whose messages go to listOwner_, which records each one in `heard`, so a
// test can compare the exact sequence of codes and parameters the list reported.
class ListTest : public ControlsTest {
 protected:
  // The list goes first because its entries hold raw pointers to the nodes in nodes_. Resetting it
  // before clearing nodes_ keeps those pointers valid while the entries are destroyed, and both go
  // before the base fixture tears down the owner window.
  void TearDown() override {
    list_.reset();
    nodes_.clear();
    ControlsTest::TearDown();
  }

  // A row: a choose box, for a group a group switch in front, and a text.
  std::unique_ptr<EntryStruct> Row(int number, bool group = false) {
    // The entry is 200 pixels wide. It holds a 16-pixel choose box followed by a 150-pixel text,
    // so the painting test finds the text part running from x 16 to x 165.
    auto entry = std::make_unique<EntryStruct>(200, kRowHeight);
    auto box = std::make_unique<SelectCheckerColumn>();
    box->ReadValue("\"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14", folder_->Path());
    entry->AddColumn(std::move(box));
    auto text = std::make_unique<TextColumn>();
    // The text is converted to cp1251 before being parsed, because the column's value is read in
    // that encoding; the number gives each row distinct text.
    std::string value = plat::cp1251::FromUtf8("\"Строка ") + std::to_string(number) +
                        "\",150,16,\"Arial Cyr\",8,0,0x141414";
    text->ReadValue(value.c_str(), "");
    entry->AddColumn(std::move(text));
    // For a group row the switch is inserted in front, so it becomes the first column at x 0..15
    // and pushes the choose box right. A press at x 8 on a group row therefore hits the switch,
    // not the box.
    if (group) {
      auto checker = std::make_unique<CheckerColumn>(column_type::kGroupChecker);
      checker->ReadValue("\"close.bmp\",\"open.bmp\",16,14", folder_->Path());
      entry->InsertFront(std::move(checker));
    }
    auto node = std::make_unique<TreeNode>();
    // The node's id is the row number, so a test can tell which entry ended up where; for example,
    // the insertion test checks that entry 7 carries id 52.
    node->nodeId = number;
    entry->SetNode(node.get());
    // nodes_ keeps ownership because the entry only stores node.get(); the node must outlive the
    // entry.
    nodes_.push_back(std::move(node));
    return entry;
  }

  // A list of `rows` rows in a window `height` high, reporting to the owner window.
  ListWindow& MakeList(int rows, int height, bool noPartialRow = false, int groupEvery = 0) {
    list_ =
        std::make_unique<ListWindow>(10, 10, 220, height, listOwner_->Handle(), 100, 20, kNoColour);
    list_->SetOwnerWindow(listOwner_->Handle());
    list_->SetNoPartialRow(noPartialRow);
    // The list id 7 is reported in the high word of the second parameter of owner messages, which
    // is why expectations read 7 << 16, with the new state in the low word.
    list_->SetListId(7);
    // A list that is not active ignores the mouse (see AnInactiveListIgnoresTheMouseButPaints), so
    // every list starts active.
    list_->SetActive(1);
    for (int i = 0; i < rows; ++i) {
      // A groupEvery of 0 turns groups off; the && also avoids a modulo by zero. With 5, rows 0,
      // 5, 10 and so on become group rows.
      list_->InsertEntry(Row(i, groupEvery && i % groupEvery == 0), false, false);
    }
    // Relayout runs once after all rows are in, so LastRow, AllFit, MaxTopRow and the scroll bar
    // reflect the full count. Run then pumps the pending messages before a test inspects the
    // window.
    list_->Relayout();
    Run();
    return *list_;
  }

  // Sends the key synchronously, so the cursor, top row and owner messages are already updated
  // when the call returns.
  Answer Key(int virtualKey) {
    return plat::SendMessage(list_->Handle(), plat::msg::kKeyDown,
                             static_cast<plat::FirstParam>(virtualKey), 0);
  }
  void Scroll(std::uint32_t code, int position = 0) {
    plat::SendMessage(list_->Handle(), plat::msg::kVerticalScroll,
                      plat::ScrollParam(code, position), 0);
  }
  // Gives a point x pixels into the row at its vertical middle. An x of 8 lands in the 16-pixel
  // choose box (or the group switch), and 60 or 100 lands in the text.
  plat::Point RowPoint(int row, int x) const {
    plat::Rect rect = list_->RowRect(row);
    return {rect.left + x, rect.top + rect.Height() / 2};
  }

  std::unique_ptr<ListWindow> list_;
  std::vector<std::unique_ptr<TreeNode>> nodes_;
};

// ---- layout ----

struct LayoutCase {
  const char* name;
  int rows;
  int height;
  bool noPartialRow;
  // The index of the last row shown at least partly, or only wholly when noPartialRow is set; it
  // is -1 for an empty list.
  int lastRow;
  bool allFit;
  // The highest top row, which equals the row count minus the number of whole rows that fit.
  int maxTop;
};

class Layouts : public ListTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, VisibleRowsAndTheScrollRange) {
  const LayoutCase& c = GetParam();
  ListWindow& list = MakeList(c.rows, c.height, c.noPartialRow);
  EXPECT_EQ(list.LastRow(), c.lastRow) << c.name;
  EXPECT_EQ(list.AllFit(), c.allFit) << c.name;
  EXPECT_EQ(list.MaxTopRow(), c.maxTop) << c.name;
}

// Traced: 10 rows of 16 in 160 fill it exactly, so rows 0..9 show, all fit, and the top stays at
// 0. At 159 row 9 shows 15 of its 16 pixels, so it counts unless noPartialRow, but nothing fits
// wholly and maxTop is 10 − 9 = 1. With 30 rows in 100, six whole rows use 96 pixels, so lastRow
// is 6 (or 5 when whole rows only) and maxTop is 30 − 6 = 24. A single 16-pixel row in a 10-pixel
// window still counts as shown.
const LayoutCase kLayoutCases[] = {
    {"exactly ten rows", 10, 160, false, 9, true, 0},
    {"one pixel short shows a partial row", 10, 159, false, 9, false, 1},
    {"one pixel short without partial rows", 10, 159, true, 8, false, 1},
    {"more rows than room", 30, 100, false, 6, false, 24},
    {"more rows than room, whole rows only", 30, 100, true, 5, false, 24},
    {"a single tall row stays visible", 1, 10, true, 0, false, 0},
    {"no rows", 0, 100, false, -1, true, 0},
};

INSTANTIATE_TEST_SUITE_P(List, Layouts, ::testing::ValuesIn(kLayoutCases));

TEST_F(ListTest, SpacingCountsBetweenRowsOnly) {
  ListWindow& list = MakeList(5, 100);
  ListAppearance look;
  look.spacing = 5;
  list.SetSpace(look);
  // 5 rows of 16 with 4 gaps of 5 = 100.
  EXPECT_EQ(list.LastRow(), 4);
  EXPECT_TRUE(list.AllFit());
  // Row 1 starts 16 + 5 = 21 pixels below row 0, so spacing sits between rows, not after the last
  // one.
  EXPECT_EQ(list.RowRect(1).top - list.RowRect(0).top, kRowHeight + 5);
}

TEST_F(ListTest, MarginsBoundTheRows) {
  ListWindow& list = MakeList(10, 160);
  list.SetMargins(4, 8, 0, 0);  // right and bottom kept
  // The zeros keep the right and bottom margins at the window's own edges of 220 and 160.
  EXPECT_EQ(list.Margins(), (plat::Rect{4, 8, 220, 160}));
  // Rows start at the top margin, so row 0 spans y 8 to 8 + 16 = 24.
  EXPECT_EQ(list.RowRect(0), (plat::Rect{4, 8, 220, 24}));
  // Ten rows now end at 168, past the 160-pixel window: row 9 is partly shown, so LastRow stays 9
  // while AllFit turns false.
  EXPECT_EQ(list.LastRow(), 9);
  EXPECT_FALSE(list.AllFit());
  // x 3 lies left of the 4-pixel margin, so no row is hit; y 25 falls inside row 1 (24..40).
  EXPECT_EQ(list.RowAt({3, 10}), -1);
  EXPECT_EQ(list.RowAt({5, 25}), 1);
}

// ---- scroll bars ----

TEST_F(ListTest, ThePlatformScrollBarGetsTheRangeUpToTheLastTopRow) {
  // 30 rows in 100 pixels give six whole rows, so the platform bar's range is 0..24, matching
  // MaxTopRow.
  ListWindow& list = MakeList(30, 100);
  plat::Window bar = list.SystemScrollBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(plat::ScrollBarStateOf(bar).minimum, 0);
  EXPECT_EQ(plat::ScrollBarStateOf(bar).maximum, 24);
  EXPECT_TRUE(plat::IsWindowVisible(bar));
  // The bar sits on the list's right edge.
  EXPECT_EQ(plat::WindowRect(bar).right, plat::WindowRect(list.Handle()).right);
  list.SetTopRow(5);
  EXPECT_EQ(plat::ScrollPosition(bar), 5);
  // Everything fits: the bar goes.
  while (list.Count() > 3) list.DeleteEntry(0, true);
  EXPECT_FALSE(plat::IsWindowVisible(bar));
}

TEST_F(ListTest, AScrollerLineGivesASkinnedBarWithTheRangeOneLonger) {
  ListWindow& list = MakeList(30, 100);
  // The scroller line places the skinned bar at x 206, 14 wide and 100 high, as GetPlacement
  // confirms below, and replaces the platform bar.
  list.SetScroller("206,0,14,100,1,\"sb_up.bmp\",\"sb_dn.bmp\",\"sb_th.bmp\",\"sb_tr.bmp\"",
                   folder_->Path());
  EXPECT_FALSE(list.SystemScrollBar());
  ScrollBar* bar = list.SkinScrollBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Id(), kListScrollBarId);
  EXPECT_EQ(bar->MinPos(), 0);
  // For the same 30 rows the skinned bar's maximum is 25, one above the platform bar's 24.
  EXPECT_EQ(bar->MaxPos(), 25);
  EXPECT_TRUE(plat::IsWindowVisible(bar->Handle()));
  EXPECT_EQ(bar->GetPlacement(), (plat::Placement{206, 0, 14, 100}));
  list.SetTopRow(4);
  EXPECT_EQ(bar->GetPos(), 4);
  while (list.Count() > 6) list.DeleteEntry(0, true);
  EXPECT_FALSE(plat::IsWindowVisible(bar->Handle()));
}

// ---- scroll messages ----

struct ScrollCase {
  const char* name;
  int top;
  std::uint32_t code;
  int position;
  int expectedTop;
};

class ScrollMessages : public ListTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollMessages, MoveTheTopRow) {
  const ScrollCase& c = GetParam();
  // 40 rows of 16 in 160 pixels show ten rows, so the top row can go from 0 to 30.
  ListWindow& list = MakeList(40, 160);  // ten rows visible
  list.SetTopRow(c.top);
  Scroll(c.code, c.position);
  EXPECT_EQ(list.TopRow(), c.expectedTop) << c.name;
}

// Traced with ten rows shown: page up moves the top by 9 (25 → 16, or 3 → 0 clamped), and page
// down moves it by 10 (5 → 15, or 28 clamped to 30). Thumb tracking takes the given position, top
// goes to 0, and thumb position and bottom leave the top row unchanged.
const ScrollCase kScrollCases[] = {
    {"line up", 5, sc::kLineUp, 0, 4},
    {"line up at the top", 0, sc::kLineUp, 0, 0},
    {"line down", 5, sc::kLineDown, 0, 6},
    {"page up from 3 with ten rows shown goes to the top", 3, sc::kPageUp, 0, 0},
    {"page up from 25", 25, sc::kPageUp, 0, 16},
    {"page down shows the next ten", 5, sc::kPageDown, 0, 15},
    {"page down stops where the end shows", 28, sc::kPageDown, 0, 30},
    {"thumb tracking", 5, sc::kThumbTrack, 17, 17},
    {"top", 12, sc::kTop, 0, 0},
    {"thumb position changes nothing", 12, sc::kThumbPosition, 3, 12},
    {"bottom changes nothing", 12, sc::kBottom, 0, 12},
};

INSTANTIATE_TEST_SUITE_P(List, ScrollMessages, ::testing::ValuesIn(kScrollCases));

// ---- keys ----

struct KeyCase {
  const char* name;
  int key;
  int current;
  int top;
  bool multiChoice;
  Answer veto;
  int expectedCurrent;
  int expectedTop;
  // These are only the message codes, in order. A cursor move yields two kListRowChanging
  // messages, one carrying the old row and one the new, as the mouse test shows in detail.
  std::vector<std::uint32_t> codes;  // what the owner heard
};

class Keys : public ListTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, MoveTheCursorAndTellTheOwner) {
  const KeyCase& c = GetParam();
  ListWindow& list = MakeList(40, 160, false, 5);  // rows 0, 5, 10 ... are groups
  list.SetMultiChoice(c.multiChoice);
  // The cursor is placed before the top row is set, so the test controls the top row independently
  // of where the cursor is.
  list.SetCurrentRow(c.current, current_mode::kJustVisible);
  list.SetTopRow(c.top);
  // Clears the messages that setting up the list produced, so only the key's messages are
  // compared.
  listOwner_->heard.clear();
  // The owner's answer to kListRowChanging; 1 refuses the move, though both messages are still
  // sent.
  listOwner_->veto = c.veto;
  Key(c.key);
  EXPECT_EQ(list.CurrentRow(), c.expectedCurrent) << c.name;
  EXPECT_EQ(list.TopRow(), c.expectedTop) << c.name;
  std::vector<std::uint32_t> codes;
  for (const Heard& h : listOwner_->heard) codes.push_back(h.code);
  EXPECT_EQ(codes, c.codes) << c.name;
}

// Traced: down from 9 with the top at 0 moves the cursor to row 10, just below the ten visible
// rows, so the top goes to 1. Page keys move only the top row, by 9 (20 → 11, 0 → 9), are clamped
// at 30, and send nothing. Escape and F1 are passed to the owner as kKeyDown. Right opens the
// closed group on row 5 and does nothing on leaf row 4, and left on a closed group does nothing.
const KeyCase kKeyCases[] = {
    {"down", key::kDown, 3, 0, true, 0, 4, 0, {kListRowChanging, kListRowChanging}},
    {"down vetoed", key::kDown, 3, 0, true, 1, 3, 0, {kListRowChanging, kListRowChanging}},
    {"down past the window scrolls it",
     key::kDown,
     9,
     0,
     true,
     0,
     10,
     1,
     {kListRowChanging, kListRowChanging}},
    {"down on the last row", key::kDown, 39, 30, true, 0, 39, 30, {}},
    {"up", key::kUp, 3, 0, true, 0, 2, 0, {kListRowChanging, kListRowChanging}},
    {"up above the window scrolls it",
     key::kUp,
     10,
     10,
     true,
     0,
     9,
     9,
     {kListRowChanging, kListRowChanging}},
    {"up on row 0", key::kUp, 0, 0, true, 0, 0, 0, {}},
    {"page up moves only the top row", key::kPageUp, 25, 20, true, 0, 25, 11, {}},
    {"page down moves only the top row", key::kPageDown, 3, 0, true, 0, 3, 9, {}},
    {"page down near the end", key::kPageDown, 3, 28, true, 0, 3, 30, {}},
    {"space chooses", key::kSpace, 3, 0, true, 0, 3, 0, {kListRowChosen}},
    {"space without multiple choice does nothing", key::kSpace, 3, 0, false, 0, 3, 0, {}},
    {"enter", key::kEnter, 3, 0, true, 0, 3, 0, {kListEnter}},
    {"escape goes to the owner", key::kEscape, 3, 0, true, 0, 3, 0, {plat::msg::kKeyDown}},
    {"F1 goes to the owner", key::kF1, 3, 0, true, 0, 3, 0, {plat::msg::kKeyDown}},
    {"right opens a closed group", key::kRight, 5, 0, true, 0, 5, 0, {kListGroupToggled}},
    {"right on a leaf", key::kRight, 4, 0, true, 0, 4, 0, {}},
    {"left on a closed group", key::kLeft, 5, 0, true, 0, 5, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(List, Keys, ::testing::ValuesIn(kKeyCases));

TEST_F(ListTest, LeftAndRightSwitchAGroupAndReportItsNewState) {
  ListWindow& list = MakeList(10, 160, false, 5);
  list.SetCurrentRow(5, current_mode::kJustVisible);
  Key(key::kRight);
  // The second right press finds the group open, so no message is sent and only two toggles are
  // expected.
  Key(key::kRight);  // already open: nothing
  Key(key::kLeft);
  auto toggles = listOwner_->Of(kListGroupToggled);
  ASSERT_EQ(toggles.size(), 2u);
  // After opening, the low word is 1; after closing it is 0. The first parameter is the group's
  // row, 5.
  EXPECT_EQ(toggles[0], (Heard{kListGroupToggled, 5, (7 << 16) | 1}));
  EXPECT_EQ(toggles[1], (Heard{kListGroupToggled, 5, 7 << 16}));
}

TEST_F(ListTest, SpaceReportsTheNewChosenState) {
  ListWindow& list = MakeList(10, 160);
  list.SetCurrentRow(2, current_mode::kJustVisible);
  Key(key::kSpace);
  Key(key::kSpace);
  auto chosen = listOwner_->Of(kListRowChosen);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0], (Heard{kListRowChosen, 2, (7 << 16) | 1}));
  EXPECT_EQ(chosen[1], (Heard{kListRowChosen, 2, 7 << 16}));
  // Two spaces choose and then unchoose row 2, so it ends up not selected and the second report's
  // low word is 0.
  EXPECT_FALSE(list.Entry(2)->Selected());
}

// ---- rows coming and going ----

struct RemovalCase {
  const char* name;
  int current;
  int removed;
  int expectedCurrent;
};

class Removals : public ListTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removals, MoveTheCursorUpWhenAtOrAboveIt) {
  const RemovalCase& c = GetParam();
  ListWindow& list = MakeList(10, 160);
  list.SetCurrentRow(c.current, current_mode::kJustVisible);
  // DeleteEntry returns 1 for a row inside the list and 0 for row 10 of a 10-row list.
  EXPECT_EQ(list.DeleteEntry(c.removed, true), c.removed < 10 ? 1 : 0);
  EXPECT_EQ(list.CurrentRow(), c.expectedCurrent) << c.name;
}

// Removing the current row or a row above it moves the cursor up one (4 → 3). A row below leaves
// it alone, row 0 keeps the cursor at 0 because it cannot go lower, and an index past the end
// changes nothing.
const RemovalCase kRemovalCases[] = {
    {"the current row", 4, 4, 3},     {"a row above", 4, 1, 3},       {"a row below", 4, 6, 4},
    {"row 0 while current", 0, 0, 0}, {"outside the rows", 4, 10, 4},
};

INSTANTIATE_TEST_SUITE_P(List, Removals, ::testing::ValuesIn(kRemovalCases));

TEST_F(ListTest, InsertingAtOrBeforeTheCursorMovesItDown) {
  ListWindow& list = MakeList(5, 160);
  list.SetCurrentRow(2, current_mode::kJustVisible);
  // Inserting at the cursor's row 2 pushes the current entry down, so the cursor follows it to 3,
  // and the insert returns the index used.
  EXPECT_EQ(list.InsertEntryAt(2, Row(50), true), 2);
  EXPECT_EQ(list.CurrentRow(), 3);
  // Row 4 is past the cursor at 3, so the cursor stays.
  EXPECT_EQ(list.InsertEntryAt(4, Row(51), true), 4);
  EXPECT_EQ(list.CurrentRow(), 3);
  // At the count the entry is appended; past it, refused.
  EXPECT_EQ(list.InsertEntryAt(list.Count(), Row(52), true), 7);
  // After the append the count is 8, so index 9 is out of range and refused with -1.
  EXPECT_EQ(list.InsertEntryAt(list.Count() + 1, Row(53), true), -1);
  EXPECT_EQ(list.Entry(7)->Node()->nodeId, 52);
}

TEST_F(ListTest, SortedInsertionFollowsTheLowerCaseText) {
  // A separate list with 16-pixel entries; its rows are inserted with both flags set, which here
  // yields an order sorted by text.
  list_ = std::make_unique<ListWindow>(0, 0, 200, 100, listOwner_->Handle(), 10, 5, kNoColour);
  for (const char* word : {"Футбол", "бег", "Альпинизм", "хоккей", "Бокс"}) {
    auto entry = std::make_unique<EntryStruct>(100, 16);
    auto text = std::make_unique<TextColumn>();
    text->ReadValue(("\"" + plat::cp1251::FromUtf8(word) + "\",100,16").c_str(), "");
    entry->AddColumn(std::move(text));
    list_->InsertEntry(std::move(entry), true, true);
  }
  std::vector<std::string> order;
  for (int i = 0; i < list_->Count(); ++i) {
    order.push_back(
        plat::cp1251::ToUtf8(static_cast<const TextColumn&>(*list_->Entry(i)->Column(0)).Text()));
  }
  // The comparison ignores case: "бег" comes before "Бокс", and "Футбол" before "хоккей", though
  // the capitals and small letters differ.
  EXPECT_EQ(order, (std::vector<std::string>{"Альпинизм", "бег", "Бокс", "Футбол", "хоккей"}));
}

// ---- the mouse ----

TEST_F(ListTest, APressOnAChooseBoxChoosesMovesTheCursorAndTakesTheFocus) {
  ListWindow& list = MakeList(10, 160);
  // x 8 of row 3 hits the choose box, so one press produces a press report, the choice, and the
  // cursor move from row 0 to 3.
  Click(list.Handle(), RowPoint(3, 8));
  std::vector<std::uint32_t> codes;
  for (const Heard& h : listOwner_->heard) {
    // Hover and pointer enter/leave messages come from the pointer passing over rows, so they are
    // filtered out to compare only the press's consequences.
    if (h.code != kListHover && h.code != kListPointerEntered && h.code != kListPointerLeft) {
      codes.push_back(h.code);
    }
  }
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{kListPress, kListRowChosen, kListRowChanging,
                                               kListRowChanging}));
  EXPECT_EQ(listOwner_->Of(kListPress)[0], (Heard{kListPress, 3, 7 << 16}));
  // The first kListRowChanging carries the old row 0 with low word 0; the second carries the new
  // row 3 with low word 1.
  EXPECT_EQ(listOwner_->Of(kListRowChanging)[0], (Heard{kListRowChanging, 0, 7 << 16}));
  EXPECT_EQ(listOwner_->Of(kListRowChanging)[1], (Heard{kListRowChanging, 3, (7 << 16) | 1}));
  EXPECT_TRUE(list.Entry(3)->Selected());
  EXPECT_EQ(list.CurrentRow(), 3);
  EXPECT_EQ(plat::FocusWindow(), list.Handle());
}

TEST_F(ListTest, AVetoKeepsTheCursorWhileThePressStillArrives) {
  ListWindow& list = MakeList(10, 160);
  // The veto refuses the cursor move from row 0 to 6, but the press is still reported once.
  listOwner_->veto = 1;
  Click(list.Handle(), RowPoint(6, 100));
  EXPECT_EQ(list.CurrentRow(), 0);
  EXPECT_EQ(listOwner_->Of(kListPress).size(), 1u);
}

TEST_F(ListTest, WithoutMultipleChoiceABoxPressOnlyMovesTheCursor) {
  ListWindow& list = MakeList(10, 160);
  list.SetMultiChoice(false);
  Click(list.Handle(), RowPoint(2, 8));
  EXPECT_FALSE(list.Entry(2)->Selected());
  EXPECT_TRUE(listOwner_->Of(kListRowChosen).empty());
  EXPECT_EQ(list.CurrentRow(), 2);
}

TEST_F(ListTest, AGroupSwitchPressReportsTheNewState) {
  ListWindow& list = MakeList(10, 160, false, 5);
  // On group row 5 x 8 hits the group switch, which toggles the group open (low word 1) and does
  // not choose the row.
  Click(list.Handle(), RowPoint(5, 8));
  ASSERT_EQ(listOwner_->Of(kListGroupToggled).size(), 1u);
  EXPECT_EQ(listOwner_->Of(kListGroupToggled)[0], (Heard{kListGroupToggled, 5, (7 << 16) | 1}));
  EXPECT_TRUE(listOwner_->Of(kListRowChosen).empty());
}

TEST_F(ListTest, HoverTakesTheCaptureOnceAndReleasesItOutside) {
  ListWindow& list = MakeList(10, 160);
  // Entering row 1 takes the mouse capture and makes row 1 the hot entry. The owner hears
  // pointer-entered with the list id 7 and the node pointer, then hover 1.
  MoveTo(list.Handle(), RowPoint(1, 60));
  EXPECT_EQ(plat::CaptureWindow(), list.Handle());
  EXPECT_EQ(list.HotEntry(), list.Entry(1));
  auto data = reinterpret_cast<plat::SecondParam>(list.Entry(1)->Node());
  EXPECT_EQ(listOwner_->heard,
            (std::vector<Heard>{{kListPointerEntered, 7, data}, {kListHover, 1, data}}));
  listOwner_->heard.clear();
  MoveTo(list.Handle(), RowPoint(2, 60));
  auto next = reinterpret_cast<plat::SecondParam>(list.Entry(2)->Node());
  // Moving to another row first reports leaving the old row (hover 0), then entering the new one,
  // each with its own node pointer.
  EXPECT_EQ(listOwner_->heard, (std::vector<Heard>{{kListPointerLeft, 7, data},
                                                   {kListHover, 0, data},
                                                   {kListPointerEntered, 7, next},
                                                   {kListHover, 1, next}}));
  listOwner_->heard.clear();
  // A point left of the list releases the capture and clears the hot entry, with leave reports for
  // row 2's node.
  MoveTo(list.Handle(), {-5, 40});
  EXPECT_NE(plat::CaptureWindow(), list.Handle());
  EXPECT_EQ(list.HotEntry(), nullptr);
  EXPECT_EQ(listOwner_->heard,
            (std::vector<Heard>{{kListPointerLeft, 7, next}, {kListHover, 0, next}}));
}

TEST_F(ListTest, AnInactiveListIgnoresTheMouseButPaints) {
  ListWindow& list = MakeList(10, 160);
  list.SetActive(0);
  Click(list.Handle(), RowPoint(3, 8));
  EXPECT_TRUE(listOwner_->heard.empty());
  EXPECT_EQ(list.CurrentRow(), 0);
  plat::Rect row = list.RowRect(3);
  // Though it ignores the press, the inactive list still paints row 3's box, in its unchosen
  // image.
  EXPECT_EQ(At(list.Handle(), {row.left + 8, row.top + 8}), kit::kBoxOff);
}

TEST_F(ListTest, ADoubleClickReportsTheRow) {
  ListWindow& list = MakeList(10, 160);
  // Both clicks go to the same screen point, so the second is taken as a double click. Run
  // delivers the queued input, and exactly one double-click report carrying row 4 arrives.
  plat::Point at = OnScreen(list.Handle(), RowPoint(4, 60));
  plat::headless::Click(at);
  plat::headless::Click(at);
  Run();
  ASSERT_EQ(listOwner_->Of(kListDoubleClick).size(), 1u);
  EXPECT_EQ(listOwner_->Of(kListDoubleClick)[0], (Heard{kListDoubleClick, 4, 7 << 16}));
}

TEST_F(ListTest, TheWheelScrollsThreeRowsANotch) {
  ListWindow& list = MakeList(40, 160);
  list.Focus();
  // A negative delta of one notch scrolls down three rows from the top, so the top row becomes 3.
  plat::SendMessage(list.Handle(), plat::msg::kMouseWheel, plat::WheelParam(0, -plat::kWheelNotch),
                    0);
  EXPECT_EQ(list.TopRow(), 3);
}

// ---- painting ----

TEST_F(ListTest, TheCurrentRowFillAndTheHotFrameCoverTheTextPart) {
  ListWindow& list = MakeList(10, 160);
  ListAppearance look;
  look.backgroundColour = 0xF0F0F0;
  look.currentColour = 0x704020;
  look.frameColour = 0x0000FF;
  list.SetBackground(look);
  // The hot frame is expected to be on without being set here.
  EXPECT_TRUE(list.FrameHot());
  list.SetCurrentRow(2, current_mode::kJustVisible);
  // The pointer over row 5 makes it the hot row, so both the current fill on row 2 and the hot
  // frame on row 5 can be checked in one paint.
  MoveTo(list.Handle(), RowPoint(5, 60));
  Run();
  plat::Rect current = list.RowRect(2);
  plat::Rect hot = list.RowRect(5);
  // The text part starts after the 16-pixel box and runs to the row's end (16 + 150).
  EXPECT_EQ(At(list.Handle(), {current.left + 8, current.top + 1}), kit::kBoxOff);
  // The fill covers x 16..165 of the current row; x 167 lies past the text part and shows the
  // plain background.
  EXPECT_EQ(At(list.Handle(), {current.left + 17, current.top + 1}), 0x704020u);
  EXPECT_EQ(At(list.Handle(), {current.left + 165, current.top + 1}), 0x704020u);
  EXPECT_EQ(At(list.Handle(), {current.left + 167, current.top + 1}), 0xF0F0F0u);
  // The frame outlines the same text part: its left edge at x 16, its top edge on the row's first
  // line, and its right edge at x 165. The box at x 15 keeps its own image.
  EXPECT_EQ(At(list.Handle(), {hot.left + 16, hot.top + 1}), 0x0000FFu);
  EXPECT_EQ(At(list.Handle(), {hot.left + 100, hot.top}), 0x0000FFu);
  EXPECT_EQ(At(list.Handle(), {hot.left + 165, hot.top + 1}), 0x0000FFu);
  EXPECT_EQ(At(list.Handle(), {hot.left + 15, hot.top + 8}), kit::kBoxOff);
  Snap("list_current_fill_and_hot_frame");
}

TEST_F(ListTest, TreeLinesRunThroughTheCellsOfALevel) {
  // Starts empty so each row can be built with its own depth: (level, is group) gives a group at
  // level 0, two leaves at level 1, and a leaf back at level 0.
  ListWindow& list = MakeList(0, 160);
  std::vector<std::pair<int, bool>> rows = {{0, true}, {1, false}, {1, false}, {0, false}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto entry = Row(static_cast<int>(i), rows[i].second);
    for (int level = 0; level < rows[i].first; ++level) {
      auto cell = std::make_unique<BitmapColumn>(column_type::kEmpty);
      // Each level adds an empty 16x16 cell in front, so level-1 rows start their switch or box at
      // x 16.
      cell->SetSize(16, 16);
      entry->InsertFront(std::move(cell));
    }
    entry->Node()->depth = rows[i].first;
    list.InsertEntry(std::move(entry), false, true);
  }
  // Lines are drawn alone on a white 220x160 bitmap with a one-pixel black pen, so any black pixel
  // comes from PaintTreeLines.
  plat::DeviceBitmap pixels(220, 160);
  pixels.Fill(0xFFFFFF);
  plat::Canvas canvas = plat::Canvas::ForBitmap(pixels);
  canvas.SelectPen(plat::Pen::Solid(1, 0));
  list.PaintTreeLines(canvas);
  // Row 0's switch at x 0..15: across to its right edge, down to row 3's middle.
  EXPECT_EQ(pixels.ColourAt(12, 8), 0u);
  EXPECT_EQ(pixels.ColourAt(8, 30), 0u);
  EXPECT_EQ(pixels.ColourAt(8, 55), 0u);
  // Row 3's middle is y 56, so the vertical line reaches y 55 and stops before y 58.
  EXPECT_EQ(pixels.ColourAt(8, 58), 0xFFFFFFu);
  // Row 1's indentation cell reaches row 2; row 2's has no row after it at its level.
  EXPECT_EQ(pixels.ColourAt(12, 24), 0u);
  EXPECT_EQ(pixels.ColourAt(12, 40), 0u);
}

}  // namespace
}  // namespace lexo::testing
