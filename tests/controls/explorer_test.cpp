// The explorer: choose propagation, opening and closing, the double-click rule, row lookups,
// hints, the node notifications, its object scroll bar and the EXPLORER key.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "plat/profile.h"

namespace lexo::testing {
namespace {

namespace key = plat::key;

// 1 (2 (21, 22), 3, 4), 5 (6, 7), 9 (10)
constexpr const char* kBody =
    "BEGIN:\n"
    "{3\n1 \"Агониады\"\n5 \"Виды спорта\"\n9 \"Футбол\"\n"
    "1 {3\n2 \"Летние игры\"\n3 \"Зимние игры\"\n4 \"События\"\n"
    "2 {2\n21 \"Москва, 1980\"\n22 \"Атланта, 1996\"\n"
    "5 {2\n6 \"Летние виды\"\n7 \"Зимние виды\"\n"
    "9 {1\n10 \"Чемпионаты мира\"\n";

// Adds the explorer under test and the helpers that turn node ids into rows, points and key
// presses.
class ExplorerTest : public ControlsTest {
 protected:
  void TearDown() override {
    // The explorer is destroyed before the fixture's teardown removes the owner window it reports
    // to.
    explorer_.reset();
    ControlsTest::TearDown();
  }
  Explorer& Make(std::string_view description = {}, plat::Rect frame = {10, 10, 250, 170},
                 ExplorerScroller scroller = {}) {
    // An empty description stands for the plain header followed by kBody.
    std::string text = description.empty() ? PlainHeader() + kBody : std::string(description);
    explorer_ = MakeExplorer(text, frame, std::move(scroller));
    Run();
    // The creation traffic is cleared, so each test sees only the messages it causes.
    listOwner_->heard.clear();
    return *explorer_;
  }
  ObjectListWindow& List() { return *explorer_->List(); }
  // Gives the node's listIndex. The id must be a node of the tree.
  int RowOf(int nodeId) { return explorer_->Tree().Find(nodeId)->listIndex; }
  std::vector<int> Rows() {
    std::vector<int> out;
    // Gives the node id of every row, top to bottom. Rows() reads [1, 5, 9] while every group is
    // closed.
    for (int row = 0; row < List().Count(); ++row) out.push_back(explorer_->NodeAtRow(row)->nodeId);
    return out;
  }
  void KeyOn(int nodeId, int virtualKey) {
    // The key goes to the node's row. SendMessage handles it before returning, so the tree is
    // updated by the next line.
    List().SetCurrentRow(RowOf(nodeId), current_mode::kJustVisible);
    plat::SendMessage(List().Handle(), plat::msg::kKeyDown,
                      static_cast<plat::FirstParam>(virtualKey), 0);
  }
  void Open(int nodeId) { KeyOn(nodeId, key::kRight); }
  void Choose(int nodeId) { KeyOn(nodeId, key::kSpace); }
  std::vector<int> Chosen() {
    std::vector<int> out;
    // The walk runs in tree order, so the results read like the expected vectors, for example {1,
    // 2, 21, 22, 3, 4}.
    explorer_->Tree().Walk([&](TreeNode& node) {
      if (node.selected) out.push_back(node.nodeId);
      return true;
    });
    return out;
  }
  std::vector<int> Marked() {
    std::vector<int> out;
    explorer_->Tree().Walk([&](TreeNode& node) {
      if (node.marked) out.push_back(node.nodeId);
      return true;
    });
    return out;
  }
  std::vector<int> Reported(std::uint32_t code) {
    std::vector<int> out;
    // Keeps each message's first parameter, which carries the node id.
    for (const Heard& h : listOwner_->Of(code)) out.push_back(static_cast<int>(h.first));
    return out;
  }
  plat::Point RowPoint(int nodeId, int x) {
    plat::Rect rect = List().RowRect(RowOf(nodeId));
    // The point is in the list's client coordinates: x pixels in from the row's left edge, at half
    // the row's height.
    return {rect.left + x, rect.top + rect.Height() / 2};
  }

  std::unique_ptr<Explorer> explorer_;
};

TEST_F(ExplorerTest, StartsWithTheTopLevelRowsAndRowZeroCurrent) {
  Explorer& explorer = Make();
  EXPECT_EQ(Rows(), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(List().CurrentRow(), 0);
  EXPECT_TRUE(explorer.IsActive());
  // Loading the description writes Struct.bin into the data folder.
  EXPECT_TRUE(plat::FileExists(Data("Struct.bin")));
  // The list reports to the explorer, not to listOwner_.
  EXPECT_EQ(List().OwnerWindow(), explorer.Handle());
}

TEST_F(ExplorerTest, OpeningShowsOnlyTheDirectChildrenEachClosed) {
  Explorer& explorer = Make();
  Open(1);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(explorer.Tree().Find(2)->open, 0);
  EXPECT_EQ(explorer.Tree().Find(21)->visible, 0);
  EXPECT_EQ(explorer.Tree().Find(2)->depth, 1);
  // The three new children sit between 1 and 5, so 5 moves from row 1 to row 4.
  EXPECT_EQ(RowOf(5), 4);
  EXPECT_EQ(RowOf(9), 5);
  // The owner heard the row's state before the change, then the change.
  ASSERT_EQ(listOwner_->Of(kListGroupToggled).size(), 1u);
  // The first parameter 1 is the group and the second, 0, its state before the change; the
  // criteria message then names kListGroupToggled.
  EXPECT_EQ(listOwner_->Of(kListGroupToggled)[0], (Heard{kListGroupToggled, 1, 0}));
  ASSERT_EQ(listOwner_->Of(WM_XCRITERIA).size(), 1u);
  EXPECT_EQ(listOwner_->Of(WM_XCRITERIA)[0], (Heard{WM_XCRITERIA, kListGroupToggled, 0}));
  Open(2);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 21, 22, 3, 4, 5, 9}));
  // Closing hides everything below, closed.
  KeyOn(1, key::kLeft);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(explorer.Tree().Find(2)->open, 0);
  EXPECT_EQ(explorer.Tree().Find(21)->visible, 0);
  // Closing 1 takes away five rows, so 9 returns to row 2. The current row stays on node 1.
  EXPECT_EQ(RowOf(9), 2);
  EXPECT_EQ(List().CurrentRow(), 0);
}

// ---- choose propagation ----

// Steps: 'o' opens a group, 'x' closes it, 'c' chooses or unchooses a row (Space on it).
struct ChooseCase {
  const char* name;
  // Each step is an action letter, 'o', 'x' or 'c', together with a node id.
  std::vector<std::pair<char, int>> steps;
  // Passed to SetQuiet before the first step.
  bool quiet;
  std::vector<int> reported;  // 0x0464 during the last step
  // Expected chosen and marked nodes, in the tree's walk order.
  std::vector<int> chosen;
  std::vector<int> marked;
};

class Propagation : public ExplorerTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(Propagation, KeepsGroupsAndTheirRowsConsistent) {
  const ChooseCase& c = GetParam();
  Explorer& explorer = Make();
  explorer.SetQuiet(c.quiet);
  for (auto [action, id] : c.steps) {
    // The log is cleared before each step, so `reported` and the criteria check cover only the
    // last step.
    listOwner_->heard.clear();
    if (action == 'o') {
      Open(id);
    } else if (action == 'x') {
      KeyOn(id, key::kLeft);
    } else {
      Choose(id);
    }
  }
  EXPECT_EQ(Reported(kListRowChosen), c.reported) << c.name;
  EXPECT_EQ(Chosen(), c.chosen) << c.name;
  EXPECT_EQ(Marked(), c.marked) << c.name;
  // The rows on screen show what the tree holds.
  for (int row = 0; row < List().Count(); ++row) {
    TreeNode* node = explorer.NodeAtRow(row);
    // The list's entries must agree with the tree, both for the rows the last step changed and for
    // the others.
    EXPECT_EQ(List().Entry(row)->Selected(), node->selected != 0) << c.name << " " << node->nodeId;
    EXPECT_EQ(List().Entry(row)->Marked(), node->marked != 0) << c.name << " " << node->nodeId;
  }
  // However many rows the last step reported, only one criteria message follows, naming
  // kListRowChosen.
  EXPECT_EQ(Reported(WM_XCRITERIA), (std::vector<int>{static_cast<int>(kListRowChosen)}));
}

// One worked case: choosing open group 1 chooses 1, 2, 3 and 4. Unchoosing 3 then reports 3 and
// then 1, unchooses 1 and marks it, while 2 and 4 stay chosen. In the case where a group is chosen
// after 21, 21 is not reported, because it was already chosen.
const ChooseCase kChooseCases[] = {
    {"an open group reports each shown row below it; hidden ones keep their state",
     {{'o', 1}, {'c', 1}},
     false,
     {1, 2, 3, 4},
     {1, 2, 3, 4},
     {}},
    {"a closed group changes only itself", {{'c', 5}}, false, {5}, {5}, {}},
    {"quiet: only the row itself is reported", {{'o', 1}, {'c', 1}}, true, {1}, {1, 2, 3, 4}, {}},
    {"unchoosing one row of a chosen group unchooses the group and marks it",
     {{'o', 1}, {'c', 1}, {'c', 3}},
     false,
     {3, 1},
     {2, 4},
     {1}},
    {"a row deep down marks every group above it",
     {{'o', 1}, {'o', 2}, {'c', 21}},
     false,
     {21},
     {21},
     {1, 2}},
    {"marking stops at a chosen group",
     {{'o', 1}, {'c', 2}, {'o', 2}, {'c', 21}},
     false,
     {21},
     {2, 21},
     {1}},
    {"the last row unchosen clears the marks",
     {{'o', 1}, {'o', 2}, {'c', 21}, {'c', 21}},
     false,
     {21},
     {},
     {}},
    {"choosing a group clears the marks below it",
     {{'o', 1}, {'o', 2}, {'c', 21}, {'c', 1}},
     false,
     {1, 2, 22, 3, 4},
     {1, 2, 21, 22, 3, 4},
     {}},
    {"unchoosing a group with a hidden chosen row leaves it marked",
     {{'o', 1}, {'o', 2}, {'c', 21}, {'x', 2}, {'c', 1}, {'c', 1}},
     false,
     {1, 2, 3, 4},
     {21},
     {1}},
};

INSTANTIATE_TEST_SUITE_P(Explorer, Propagation, ::testing::ValuesIn(kChooseCases));

TEST_F(ExplorerTest, SetChosenPropagatesWithoutTellingAnyone) {
  Explorer& explorer = Make();
  Open(1);
  listOwner_->heard.clear();
  // SetChosen returns 1 when it finds the node and 0 for an unknown id such as 99. Either way the
  // owner hears nothing.
  EXPECT_EQ(explorer.SetChosen(1, 1), 1);
  EXPECT_EQ(Chosen(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(explorer.SetChosen(3, 0), 1);
  EXPECT_EQ(Chosen(), (std::vector<int>{2, 4}));
  EXPECT_EQ(Marked(), (std::vector<int>{1}));
  EXPECT_TRUE(listOwner_->heard.empty());
  EXPECT_EQ(explorer.SetChosen(99, 1), 0);
}

TEST_F(ExplorerTest, AGroupOpenedLaterShowsItsMarkFromBelow) {
  Explorer& explorer = Make();
  explorer.SetChosen(21, 1);  // hidden two levels down
  Open(1);
  // A row chosen while still hidden marks both of its groups once they are shown; its sibling
  // group 3 stays unmarked.
  EXPECT_TRUE(List().Entry(RowOf(2))->Marked());
  EXPECT_TRUE(List().Entry(RowOf(1))->Marked());
  EXPECT_FALSE(List().Entry(RowOf(3))->Marked());
}

// ---- the double click ----

TEST_F(ExplorerTest, ADoubleClickOpensOnlyGroupsWithoutASwitch) {
  // GROUPPREFIX takes the place of GROUPCHECKER, so groups in this list have no open-close switch.
  Make(
      "ITEMSTRUCT: 200,16,TEXT\nGROUPSTRUCT: 200,16,TEXT\n"
      "GROUPPREFIX: \"group.bmp\",12,14\n" +
      std::string(kBody));
  auto doubleClick = [&](int nodeId) {
    // x 40 is inside the row's text area, converted to screen coordinates for the headless
    // pointer.
    plat::Point at = OnScreen(List().Handle(), RowPoint(nodeId, 40));
    plat::headless::Click(at);
    plat::headless::Click(at);
    Run();
  };
  doubleClick(1);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 9}));
  EXPECT_TRUE(listOwner_->Of(kListDoubleClick).empty());
  // On a group without a switch, the double click opens it and reports a toggle instead of a
  // double click.
  EXPECT_EQ(Reported(kListGroupToggled), (std::vector<int>{1}));
  doubleClick(3);
  EXPECT_EQ(Reported(kListDoubleClick), (std::vector<int>{3}));
  // On the leaf 3, the owner gets the double click with node 3 and 0.
  EXPECT_EQ(listOwner_->Of(kListDoubleClick)[0].second, 0);
}

TEST_F(ExplorerTest, ADoubleClickOnAGroupWithASwitchGoesToTheOwner) {
  Make();
  plat::Point at = OnScreen(List().Handle(), RowPoint(1, 100));
  plat::headless::Click(at);
  plat::headless::Click(at);
  Run();
  // With a switch, the group stays closed and the double click goes to the owner as node 1.
  EXPECT_EQ(Rows(), (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(Reported(kListDoubleClick), (std::vector<int>{1}));
}

// A child without an entry leaves no gap, so later rows report their own nodes.
TEST_F(ExplorerTest, ARowWithoutAnEntryLeavesNoGapBehind) {
  // Node 3 is listed without text, so it gets no entry and stays hidden. The rows are 1, 2, 4, 5,
  // 8, which puts 4 at row 2 and 8 at row 4.
  Make(PlainHeader() +
       "BEGIN:\n{2\n1 \"Группа\"\n8 \"После\"\n1 {4\n2 \"Первый\"\n3\n4 \"Третий\"\n5 "
       "\"Четвёртый\"\n");
  Open(1);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 4, 5, 8}));
  EXPECT_EQ(RowOf(4), 2);
  EXPECT_EQ(RowOf(8), 4);
  EXPECT_EQ(explorer_->Tree().Find(3)->visible, 0);
  listOwner_->heard.clear();
  Click(List().Handle(), RowPoint(4, 100));
  ASSERT_EQ(listOwner_->Of(kListPress).size(), 1u);
  // A click on row 2 reports node 4, not the 3 its position among the children would suggest.
  EXPECT_EQ(listOwner_->Of(kListPress)[0].first, 4u);
  Click(List().Handle(), RowPoint(8, 100));
  EXPECT_EQ(listOwner_->Of(kListPress)[1].first, 8u);
}

// ---- lookups ----

TEST_F(ExplorerTest, RevealOpensEveryClosedGroupAbove) {
  Explorer& explorer = Make(PlainHeader() + kBody + "21 {1\n30 \"Финал\"\n");
  // Reveal returns 1 and opens 1, 2 and 21 so that 30 is shown, at depth 3, as the current row.
  EXPECT_EQ(explorer.Reveal(30, current_mode::kJustVisible, -1), 1);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 21, 30, 22, 3, 4, 5, 9}));
  EXPECT_EQ(List().CurrentRow(), RowOf(30));
  EXPECT_EQ(explorer.Tree().Find(30)->depth, 3);
  EXPECT_EQ(explorer.Tree().Find(21)->open, 1);
  // The switches on screen show the groups open.
  EntryStruct* group = List().Entry(RowOf(2));
  // A negative column means the entry has no group switch.
  int column = group->FindColumn(column_type::kGroupChecker);
  ASSERT_GE(column, 0);
  EXPECT_TRUE(static_cast<CheckerColumn&>(*group->Column(column)).Open());
  // An unknown id returns 0.
  EXPECT_EQ(explorer.Reveal(77, current_mode::kJustVisible, -1), 0);
}

TEST_F(ExplorerTest, RevealLooksAmongTheParentsChildrenFirst) {
  Explorer& explorer =
      Make(PlainHeader() + "BEGIN:\n{2\n1 \"A\"\n2 \"B\"\n1 {1\n7 \"x\"\n2 {1\n7 \"y\"\n");
  // Id 7 is under both groups. With 2 as the third argument, the copy under 2 is chosen.
  EXPECT_EQ(explorer.Reveal(7, current_mode::kJustVisible, 2), 1);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(explorer.NodeAtRow(List().CurrentRow())->parent->nodeId, 2);
  // With -1 there is no parent hint, and the copy under 1 is found.
  EXPECT_EQ(explorer.Reveal(7, current_mode::kJustVisible, -1), 1);
  EXPECT_EQ(explorer.NodeAtRow(List().CurrentRow())->parent->nodeId, 1);
}

TEST_F(ExplorerTest, NextAndPreviousFollowReadingOrder) {
  Explorer& explorer = Make();
  struct Case {
    int id, next, previous;
  };
  // NextId walks depth-first through the whole tree, closed groups included: 1, 2, 21, 22, 3, 4,
  // 5, 6, 7, 9, 10. The previous column is the list of expected answers as they stand.
  const Case cases[] = {
      {1, 2, -1}, {2, 21, -1}, {21, 22, -1}, {22, 3, 21}, {3, 4, 22},
      {4, 5, 3},  {5, 6, 4},   {6, 7, 4},    {7, 9, 6},   {10, -1, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(explorer.NextId(c.id), c.next) << c.id;
    EXPECT_EQ(explorer.PreviousId(c.id), c.previous) << c.id;
  }
  EXPECT_EQ(explorer.NextId(77), -1);
  EXPECT_EQ(explorer.PreviousId(77), -1);
  // Row 1 holds node 5, so an id of -1 asks about the current row: next is 6 and previous is 4.
  List().SetCurrentRow(1, current_mode::kJustVisible);  // row of 5
  EXPECT_EQ(explorer.NextId(-1), 6);
  EXPECT_EQ(explorer.PreviousId(-1), 4);
}

TEST_F(ExplorerTest, AHintOnlyForTextThatDoesNotFit) {
  Explorer& explorer = Make(PlainHeader() +
                                "BEGIN:\n{2\n1 \"Кратко\"\n2 \"Очень длинное название рубрики, "
                                "которое не помещается в узком списке\"\n",
                            {10, 10, 150, 110});
  FloatingItemRequest request;
  // With no row under the pointer there is no hint.
  EXPECT_EQ(explorer.HintFor(request), 0);  // nothing hot
  MoveTo(List().Handle(), RowPoint(1, 60));
  // The short text fits, so no hint is given.
  EXPECT_EQ(explorer.HintFor(request), 0);
  MoveTo(List().Handle(), RowPoint(2, 60));
  ASSERT_EQ(explorer.HintFor(request), 1);
  EXPECT_EQ(plat::cp1251::ToUtf8(request.text).substr(0, 10), "Очень");
  EXPECT_EQ(request.textColour, 0x141414u);
  EXPECT_EQ(request.backColour, kNoColour);
  // The hint starts 16 pixels in from the row's left edge, in screen coordinates, so it overlays
  // the text that did not fit.
  plat::Point textLeft = plat::ClientToScreen(List().Handle(), {List().RowRect(1).left + 16, 0});
  EXPECT_EQ(request.itemRect.left, textLeft.x);
  // Wider than 150 pixels, so the full text fits on one line; the height is the 16-pixel row.
  EXPECT_GT(request.itemRect.Width(), 150);
  EXPECT_EQ(request.itemRect.Height(), 16);
}

// ---- the owner hears rows by number ----

TEST_F(ExplorerTest, TheListsRowNumbersBecomeNodeNumbers) {
  Make();
  MoveTo(List().Handle(), RowPoint(5, 100));
  Click(List().Handle(), RowPoint(5, 100));
  TreeNode* five = explorer_->Tree().Find(5);
  auto node = reinterpret_cast<plat::SecondParam>(five);
  // The second parameter of kListPointerEntered is the TreeNode pointer itself, not an id.
  EXPECT_EQ(listOwner_->Of(kListPointerEntered)[0], (Heard{kListPointerEntered, 0, node}));
  EXPECT_EQ(listOwner_->Of(kListHover)[0], (Heard{kListHover, 1, 5}));
  EXPECT_EQ(Reported(kListPress), (std::vector<int>{5}));
  // Two row-changing messages come from one click, with first parameters 1 and then 5.
  EXPECT_EQ(Reported(kListRowChanging), (std::vector<int>{1, 5}));
  plat::SendMessage(List().Handle(), plat::msg::kKeyDown, key::kEnter, 0);
  EXPECT_EQ(Reported(kListEnter), (std::vector<int>{5}));
  plat::SendMessage(List().Handle(), plat::msg::kKeyDown, key::kEscape, 0);
  // Enter is turned into kListEnter; Escape reaches the owner as the single key press it hears.
  EXPECT_EQ(listOwner_->Of(plat::msg::kKeyDown).size(), 1u);
}

TEST_F(ExplorerTest, TheOwnerMayVetoTheCursor) {
  Make();
  // The owner answers 1 to a row-changing message whose second parameter has 1 in its low 16 bits,
  // and the click then leaves the current row unchanged.
  listOwner_->veto = 1;
  Click(List().Handle(), RowPoint(9, 100));
  EXPECT_EQ(List().CurrentRow(), 0);
}

TEST_F(ExplorerTest, CheckBoxesMarkTheirColumnsOnTheRow) {
  Make(
      "ITEMSTRUCT: 200,16,CHECKER,TEXT\n"
      "ITEM: \"close.bmp\",\"open.bmp\",16,14|\"\",150,16\n"
      "BEGIN:\n{2\n1 \"Первая\"\n2 \"Вторая\"\n");
  // x 8 lies inside the 16-pixel checker, which is column 0.
  Click(List().Handle(), RowPoint(2, 8));
  TreeNode* two = explorer_->Tree().Find(2);
  EXPECT_EQ(two->markedColumns, (std::vector<int>{0}));
  ASSERT_EQ(listOwner_->Of(kListChecker).size(), 1u);
  EXPECT_EQ(listOwner_->Of(kListChecker)[0], (Heard{kListChecker, 2, 1}));
  // After a rebuild, the checker is drawn from markedColumns.
  explorer_->Rebuild();
  EXPECT_TRUE(static_cast<CheckerColumn&>(*List().Entry(1)->Column(0)).Open());
  // The wait is longer than a double click, so the next click toggles the box off again.
  Wait(600);  // not a double click
  Click(List().Handle(), RowPoint(2, 8));
  EXPECT_TRUE(two->markedColumns.empty());
}

// ---- sources ----

TEST_F(ExplorerTest, AMissingFileGivesAnExplorerWithoutRows) {
  auto explorer = std::make_unique<Explorer>(Data("missing.txt"), ExplorerScroller{},
                                             folder_->Path(), plat::Rect{0, 0, 100, 100},
                                             listOwner_->Handle(), listOwner_->Handle());
  // Without a file there is no list, and every lookup below gives 0 or -1.
  EXPECT_FALSE(explorer->List());
  EXPECT_EQ(explorer->SetChosen(1, 1), 0);
  EXPECT_EQ(explorer->Reveal(1, 0, -1), 0);
  EXPECT_EQ(explorer->NextId(-1), -1);
  EXPECT_EQ(explorer->PreviousId(1), -1);
  FloatingItemRequest request;
  EXPECT_EQ(explorer->HintFor(request), 0);
}

TEST_F(ExplorerTest, ATextBlockAsksTheOwnerForRowNumbers) {
  listOwner_->rowNumber = [](const char** cursor) -> std::int32_t {
    // Reads up to the colon and moves the cursor past it, giving 100 for an entry that starts with
    // 'a', 200 otherwise, and 0 when there is no colon.
    const char* colon = std::strchr(*cursor, ':');
    if (!colon) return 0;
    std::int32_t number = **cursor == 'a' ? 100 : 200;
    *cursor = colon + 1;
    return number;
  };
  std::string text = PlainHeader() + "BEGIN:\n{3\na_ctx:\"Первая\"\nb_ctx:\"Вторая\"\nend\n";
  for (char& ch : text) {
    // In the block form, lines are separated by '^' instead of newlines.
    if (ch == '\n') ch = '^';
  }
  explorer_ = std::make_unique<Explorer>(Block(text), 0, ExplorerScroller{}, folder_->Path(),
                                         plat::Rect{10, 10, 250, 170}, listOwner_->Handle(),
                                         listOwner_->Handle());
  // The row numbers come from the owner's answers, not from the text, and the "end" line adds no
  // row.
  EXPECT_EQ(Rows(), (std::vector<int>{100, 200}));
  Snap("explorer_text_block");
}

TEST_F(ExplorerTest, AnEmptyExplorerIsFilledByItsOwner) {
  explorer_ =
      std::make_unique<Explorer>(ExplorerScroller{}, folder_->Path(), plat::Rect{0, 0, 100, 100},
                                 listOwner_->Handle(), listOwner_->Handle());
  // A list exists with no rows and an empty tree, ready for the owner to fill.
  ASSERT_TRUE(explorer_->List());
  EXPECT_EQ(explorer_->List()->Count(), 0);
  EXPECT_TRUE(explorer_->Tree().IsEmpty());
}

// ---- the object scroll bar ----

constexpr const char* kPanel = R"([SCROLLER]
SC_EXPL={0,0,14,160},{0,14,14,146},4,56,4,"track.bmp",,BS_LU,,BS_LD,BS_R
[BUTTON]
BS_LU={0,0,14,14},"arrow.bmp",0,0
BS_LD={0,146,14,160},"arrow.bmp",0,0
BS_R={0,14,14,34},"thumb.bmp",0,0
[PANEL]
EXPLORER={20,10,260,170},{4,2,0,0},"tree.txt",SC_EXPL
NOSCROLLER={20,10,260,170},{4,2,0,0},"tree.txt",
)";

class ExplorerKeyTest : public ExplorerTest {
 protected:
  void SetUp() override {
    ExplorerTest::SetUp();
    // Four 14-pixel arrow frames and four 20-pixel thumb frames. The track's darker top and bottom
    // 4 pixels around 56 lighter ones match "4,56,4" in SC_EXPL.
    WriteFaceSkin(Data("arrow.bmp"), 14, 14, 4);
    WriteFaceSkin(Data("thumb.bmp"), 14, 20, 4);
    WriteBmp(Data("track.bmp"), 14, 64, [](int, int y) {
      return y < 4 || y >= 60 ? plat::Colour{0x305030} : plat::Colour{0x80B080};
    });
    WriteDescription(Description(), kPanel);
    WriteDescription(Data("tree.txt"), PlainHeader() + kBody);
  }
  std::unique_ptr<Explorer> FromKey(const char* key) {
    // Reads the PANEL key's value, up to 512 characters, from the description just written.
    std::string value = plat::Profile(Description()).ReadString("PANEL", key, "", 512);
    auto explorer =
        MakeExplorerFromKey(value, Description(), listOwner_->Handle(), listOwner_->Handle());
    Run();
    return explorer;
  }
};

TEST_F(ExplorerKeyTest, TheKeyPlacesTheTreeSetsTheMarginsAndMakesTheScrollBar) {
  explorer_ = FromKey("EXPLORER");
  ASSERT_TRUE(explorer_ && explorer_->List());
  EXPECT_EQ(plat::MapRect({}, listOwner_->Handle(), plat::WindowRect(explorer_->Handle())),
            (plat::Rect{20, 10, 260, 170}));
  // Margins {4, 2, 0, 0} become {4, 2, 240, 160}: the zeros take the explorer's width, 260 - 20,
  // and height, 170 - 10.
  EXPECT_EQ(List().Margins(), (plat::Rect{4, 2, 240, 160}));
  ASSERT_TRUE(List().GetObjectScrollBar());
  EXPECT_FALSE(List().SystemScrollBar());
  EXPECT_FALSE(List().GetObjectScrollBar()->Shown());  // three rows fit
}

TEST_F(ExplorerKeyTest, TheObjectScrollBarNarrowsAndWidensTheList) {
  explorer_ = FromKey("EXPLORER");
  ObjectScrollBar& bar = *List().GetObjectScrollBar();
  Open(1);
  Open(2);
  Open(5);
  // The open rows are 1, 2, 21, 22, 3, 4, 5, 6, 7, 9 and 10, and 11 × 16 = 176 pixels is more than
  // 158.
  Open(9);  // 11 rows of 16 in 158 pixels: the bar shows
  Run();
  EXPECT_TRUE(bar.Shown());
  // The shown bar takes 14 pixels off the right margin and sits in that strip.
  EXPECT_EQ(List().Margins().right, 240 - 14);
  EXPECT_EQ(plat::MapRect({}, List().Handle(), plat::WindowRect(bar.Handle())),
            (plat::Rect{226, 0, 240, 160}));
  Snap("explorer_object_scroll_bar_shown");
  // The scroller moves the list.
  List().SetTopRow(0);
  // The point (7, 153) falls on BS_LD, the lower arrow at {0, 146, 14, 160}, which scrolls one
  // row.
  Click(bar.Handle(), {7, 153});
  Run();
  EXPECT_EQ(List().TopRow(), 1);
  KeyOn(1, key::kLeft);
  Run();
  // Closing 1 leaves six rows, 96 pixels, which fit, so the bar hides and the margin returns to
  // 240.
  EXPECT_FALSE(bar.Shown());
  EXPECT_EQ(List().Margins().right, 240);
  Snap("explorer_object_scroll_bar_hidden");
}

TEST_F(ExplorerKeyTest, AnEmptyScrollerKeyKeepsThePlatformsBar) {
  explorer_ = FromKey("NOSCROLLER");
  ASSERT_TRUE(explorer_ && explorer_->List());
  // NOSCROLLER names no scroller, so the list keeps the platform's scroll bar.
  EXPECT_FALSE(List().GetObjectScrollBar());
  EXPECT_TRUE(List().SystemScrollBar());
}

}  // namespace
}  // namespace lexo::testing
