// The find dialog on small titles: panels built from SUBWINDOW, the combination of every
// criterion into the title list, counter and steps with wrap-around, reset by name, quick
// filters and persons, roll-up, panel placement, restores from the journal and list.txt.
#include "search/find_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mv/topic_list.h"
#include "objects/radio_group_object.h"
#include "objects/word_wheel_list.h"
#include "search/object_access.h"
#include "search/panel_fixture.h"
#include "shell/folders.h"

namespace lexo::testing {
namespace {

using Topics = std::set<int>;

// SIZE is 232 by 413, the size of bk_find.bmp. SUBWINDOW names the panel kinds to build. OBJECTS
// lists exactly the 22 names that NOBJECT counts. The RESET and SET words decide how each CHANGE
// or BUTTON object acts on the criteria.
constexpr const char* kFindSection = R"(
[FIND]
SIZE={20,30,232,413}
SUBWINDOW=FINDWORD,FINDTIME,FINDRUBR,FINDMED
NOBJECT=22
OBJECTS=EDIT,LIST,STATIC,PREV,NEXT,GO,RADIO,FINDWORD,FINDRUBR,FINDMED,FINDPERS,ALL,summer,winter,107,WPERS,FILTR,HELP5,COLLAPS,EXPAND,FINDMULTYRUBR,FINDTIME
EDIT="EDIT","EDIT","",{8,21,150,41},{2,2,140,18},""
LIST="LISTHW","LIST","",{8,96,224,176},{0,0,216,80},"",0,,
STATIC="STATIC","STATIC","",{8,374,150,394},{2,2,140,18},"",
PREV="BUTTON","PREV","PREV",{159,374,185,394},"s.bmp",0,0
NEXT="BUTTON","NEXT","NEXT",{202,374,228,394},"s.bmp",0,0
GO="BUTTON","GO","GO",{8,346,48,366},"b.bmp",0,0
RADIO="RADIO","RADIO","",{8,48,0,0},3,K1,K2,K3
FINDWORD="ESCAPE","FINDWORD","",{8,76,28,92},"c.bmp",0,0
FINDRUBR="ESCAPE","FINDRUBR","",{30,76,50,92},"c.bmp",0,0
FINDMED="ESCAPE","FINDMED","",{52,76,72,92},"c.bmp",0,0
FINDPERS="ESCAPE","FINDPERS","",{74,76,94,92},"c.bmp",0,0
ALL="CHANGE","ALL","RESET",{96,76,116,96},"c.bmp",0,0
summer="CHANGE","summer","SET",{8,300,28,320},"c.bmp",0,0
winter="CHANGE","winter","SET",{30,300,50,320},"c.bmp",0,0
107="CHANGE","107","SET",{52,300,72,320},"c.bmp",0,0
WPERS="CHANGE","WPERS","HELP2",{74,300,94,320},"c.bmp",0,0
FILTR="CHANGE","FILTR","HELP1",{96,300,116,320},"c.bmp",0,2
HELP5="BUTTON","HELP5","HELP5",{60,346,100,366},"b.bmp",0,0
COLLAPS="BUTTON","COLLAPS","COLLAPS",{172,2,190,20},"s.bmp",0,0
EXPAND="BUTTON","EXPAND","EXPAND",{150,2,168,20},"s.bmp",0,0
FINDMULTYRUBR="BUTTON","FINDMULTYRUBR","RESET",{120,346,160,366},"b.bmp",0,0
FINDTIME="BUTTON","FINDTIME","RESET",{170,346,210,366},"b.bmp",0,0
)";

// Fixture that writes the skins and backgrounds, describes the panel sections plus FIND, and opens
// a word wheel on the main title. It then builds the FindDialog over the fixture's owner dialog.
class FindDialogTest : public SearchPanelTest {
 protected:
  void SetUp() override {
    SearchPanelTest::SetUp();
    WriteFaceSkin(Data("s.bmp"), 26, 20, 4);
    std::filesystem::create_directories(folder_->HostPath("Interf"));
    // bk_find matches the full 232 by 413 dialog. bk_fnds is 232 by 71, the rolled-up size the
    // roll-up test expects.
    WriteBmp(Data("Interf/bk_find.bmp"), 232, 413, [](int, int) { return plat::Colour{0xD0E0D0}; });
    WriteBmp(Data("Interf/bk_fnds.bmp"), 232, 71, [](int, int) { return plat::Colour{0xC0D0E0}; });
    Describe(std::string(kPanelSections) + kFindSection);
    SetProgramFolder(folder_->Path());
    wheel_ = hMVWordWheelOpenTitle(titles_->main, "|a");
    PopupCreateInfo record = Record("FIND");
    record.titles.indexWheel = wheel_;
    record.tableFile = SearchTitles().Tra();
    record.tableStride = 1;
    find_ = std::make_unique<FindDialog>(record, dialog_.get());
    plat::ShowWindow(find_->Handle(), plat::ShowMode::Normal);
    Run();
    // Clearing the owner after Run drops what construction sent, so each test sees only the
    // messages its own actions cause.
    dialog_->Clear();
  }
  void TearDown() override {
    find_.reset();
    // The wheel is closed only after the dialog that was given it has been destroyed.
    MVWordWheelClose(wheel_);
    SearchPanelTest::TearDown();
  }
  std::string Counter() { return TextOf(find_->FindObject("STATIC")); }
  bool Lit(const char* name) { return IsChecked(find_->FindObject(name)); }
  bool Enabled(const char* name) { return IsEnabled(find_->FindObject(name)); }
  WordWheelListObject& List() { return *find_->List(); }
  // The topics of the rows the list shows.
  Topics Shown() {
    Topics topics;
    for (int row = 0; row < List().ItemCount(); ++row) {
      topics.insert(lMVTopicOfAddr(titles_->main, List().RowAddress(row)));
    }
    return topics;
  }
  // The word criterion from group files: any list of topics, even an empty one.
  void WordCriterion(std::vector<std::int32_t> topics, int group = 3) {
    // The topics go into sg<group>.grp and an empty list into sga<group>.grp. Restoring the
    // matching WordCondition then makes the word panel take these topics as its criterion.
    ASSERT_TRUE(mv::Group{topics}.Write(folder_->Path() + "sg" + std::to_string(group) + ".grp"));
    ASSERT_TRUE(mv::Group{{}}.Write(folder_->Path() + "sga" + std::to_string(group) + ".grp"));
    ASSERT_TRUE(find_->Words()->RestoreFromJournal(WordCondition{group, ""}.Encode()));
    Run();
  }
  void Search(std::string_view utf8) {
    SetTextOf(find_->Words()->FindObject("EDIT"), plat::cp1251::FromUtf8(utf8));
    // LING is checked so the search covers word forms.
    SetChecked(find_->Words()->FindObject("LING"), true);
    // A kEnter notice sent with the panel's EDIT as sender is what starts the panel's search.
    plat::SendMessage(find_->Words()->Handle(), WM_XNOTIFY, search_notify::kEnter,
                      SenderParam(find_->Words()->FindObject("EDIT")));
    Run();
  }
  void Toggle(const char* name) {
    // Run after the click lets the notices the click caused be handled before the test checks
    // anything.
    ClickObject(*find_, name);
    Run();
  }

  HMVWW wheel_ = 0;
  std::unique_ptr<FindDialog> find_;
};

TEST_F(FindDialogTest, BuildsThePanelsOfItsKindsAndStartsUnfiltered) {
  EXPECT_NE(find_->Words(), nullptr);
  EXPECT_NE(find_->Rubrics(), nullptr);
  EXPECT_NE(find_->Media(), nullptr);
  EXPECT_EQ(find_->OpenPanelCode(), panel_code::kNone);
  // With no criterion, all 10 entries of the small titles are listed.
  EXPECT_EQ(find_->EntryCount(), 10);
  EXPECT_EQ(Counter(), "0 / 10");
  EXPECT_FALSE(Enabled("GO"));
  EXPECT_TRUE(find_->FindObject("EXPAND")->IsHidden());
  EXPECT_EQ(List().ItemCount(), 10);
  EXPECT_EQ(find_->FilterMode(), 1);  // FILTR is described checked
}

TEST(SearchKinds, NamesByPosition) {
  // Kinds follow position in the name table, with gaps such as 11 for FINDEXPRESSMENU. ALL, the
  // empty string and the lowercase name all give 0.
  const std::pair<const char*, int> cases[] = {
      {"FINDEMPTY", 0}, {"FINDWORD", 1}, {"FINDRUBR", 2},         {"FINDMULTYRUBR", 3},
      {"FINDMED", 4},   {"FINDTIME", 5}, {"FINDEXPRESSMENU", 11}, {"ALL", 0},
      {"", 0},          {"findword", 0},
  };
  for (auto [name, kind] : cases) EXPECT_EQ(SearchKindOf(name), kind) << name;
}

TEST_F(FindDialogTest, WordsNarrowTheListAndLightTheirIndicator) {
  Search("чемпионами");
  EXPECT_EQ(Shown(), (Topics{0, 1, 2, 6, 7}));
  EXPECT_EQ(Counter(), "0 / 5");
  EXPECT_TRUE(Lit("FINDWORD"));
  EXPECT_TRUE(Lit("ALL"));
  EXPECT_FALSE(Lit("FINDRUBR"));
  // After a non-empty result the last value sent with 581 is 0; the empty result below ends with
  // 3.
  EXPECT_EQ(dialog_->ValuesOf(581).back(), 0);
  EXPECT_TRUE(dialog_->Got(201));
  EXPECT_EQ(SearchCancelFlag(), 1);
}

TEST_F(FindDialogTest, EveryCriterionNarrowsInItsOrder) {
  Search("чемпион");  // {0,1,2,6,7}
  // Each criterion intersects the current list: rubric 37 keeps {0,7}, summer leaves it unchanged,
  // and media 0 cuts it to {0}.
  find_->Rubrics()->RestoreFromJournal(EncodeNumbers(std::vector<std::int32_t>{37}));
  EXPECT_EQ(Shown(), (Topics{0, 7}));  // persons
  EXPECT_TRUE(Lit("FINDRUBR"));
  Toggle("summer");
  EXPECT_EQ(Shown(), (Topics{0, 7}));
  EXPECT_TRUE(Lit("FINDPERS"));
  find_->Media()->RestoreFromJournal(EncodeNumbers(std::vector<std::int32_t>{0}));  // pict
  EXPECT_EQ(Shown(), (Topics{0}));
  EXPECT_TRUE(Lit("FINDMED"));
  EXPECT_EQ(Counter(), "0 / 1");
  // An empty result: the owner hears 3.
  Toggle("WPERS");
  Toggle("summer");
  Toggle("winter");
  EXPECT_EQ(List().ItemCount(), 0);
  EXPECT_EQ(dialog_->ValuesOf(581).back(), 3);
}

TEST_F(FindDialogTest, QuickFiltersRebuildInTableOrderAndPersonsLeaveTeamsOut) {
  Toggle("summer");
  EXPECT_EQ(Shown(), SearchTitlesFixture::Tagged("summer"));
  // Quick filters join as a union: summer plus winter shows both tag sets, and turning summer off
  // leaves only winter.
  Toggle("winter");
  Topics both = SearchTitlesFixture::Tagged("summer");
  for (int t : SearchTitlesFixture::Tagged("winter")) both.insert(t);
  EXPECT_EQ(Shown(), both);
  Toggle("summer");
  EXPECT_EQ(Shown(), SearchTitlesFixture::Tagged("winter"));
  EXPECT_TRUE(Lit("FINDPERS"));
  Toggle("winter");
  // FINDPERS lights while any quick filter is on. With all of them off the list is back to the
  // full 10.
  EXPECT_FALSE(Lit("FINDPERS"));
  EXPECT_EQ(Counter(), "0 / 10");
  Toggle("WPERS");
  // WPERS limits the list to person topics, which leaves the team topics out. It does not light
  // the word indicator.
  EXPECT_EQ(Shown(), SearchTitlesFixture::Tagged("person"));
  EXPECT_TRUE(Lit("FINDPERS"));
  EXPECT_FALSE(Lit("FINDWORD"));
}

TEST_F(FindDialogTest, ResetByNameAndAltQ) {
  // The count of live topic lists is taken before any criterion, so the reset can be shown to
  // destroy every list the criteria made.
  std::int32_t live = lMVTopicListLiveCount();
  Search("чемпион");
  Toggle("summer");
  Toggle("WPERS");
  find_->Rubrics()->RestoreFromJournal(EncodeNumbers(std::vector<std::int32_t>{37}));
  // FINDMULTYRUBR and FINDTIME carry RESET, yet the word hits and the rubric list are still set
  // afterwards.
  Toggle("FINDMULTYRUBR");  // a kind that resets nothing
  Toggle("FINDTIME");
  EXPECT_NE(find_->Words()->ArticleHits(), 0u);
  EXPECT_NE(find_->Rubrics()->RubricList(), 0u);
  plat::SendMessage(find_->Handle(), plat::msg::kSystemKeyDown, 81, 0);  // Alt+Q
  Run();
  EXPECT_EQ(find_->Words()->ArticleHits(), 0u);
  EXPECT_EQ(find_->Rubrics()->RubricList(), 0u);
  EXPECT_EQ(find_->QuickFilters(), 0u);
  EXPECT_EQ(find_->Persons(), 0u);
  EXPECT_FALSE(Lit("summer"));
  EXPECT_FALSE(Lit("WPERS"));
  for (const char* indicator : {"FINDWORD", "FINDRUBR", "FINDMED", "FINDPERS", "ALL"}) {
    EXPECT_FALSE(Lit(indicator)) << indicator;
  }
  EXPECT_EQ(Counter(), "0 / 10");
  EXPECT_EQ(List().ItemCount(), 10);
  // Equal live counts show the reset freed every topic list that the criteria had built.
  EXPECT_EQ(lMVTopicListLiveCount(), live);
}

// NEXT and PREV over lists of 0, 1 and 3 entries from every selection.
struct StepCase {
  int size;
  int selected;  // -1 none
  bool next;
  int expected;  // selection after the step, -1 none
  bool wrapped;  // 581 before the go request
};

TEST_F(FindDialogTest, StepsWrapAndNameTheShownEntry) {
  // NEXT from no selection goes to the first row and PREV to the last. NEXT from the last row
  // wraps to 0, and PREV from row 0 wraps to the last, both reported as wrapped. In a one-row list
  // either step from row 0 wraps back to 0. An empty list stays without a selection.
  const StepCase cases[] = {
      {0, -1, true, -1, false}, {0, -1, false, -1, false},                            //
      {1, -1, true, 0, false},  {1, 0, true, 0, true},     {1, -1, false, 0, false},  //
      {1, 0, false, 0, true},                                                         //
      {3, -1, true, 0, false},  {3, 0, true, 1, false},    {3, 1, true, 2, false},    //
      {3, 2, true, 0, true},    {3, -1, false, 2, false},  {3, 2, false, 1, false},   //
      {3, 1, false, 0, false},  {3, 0, false, 2, true},
  };
  // The lists are picked by size: no topics, {4}, and {1,3,5}.
  const std::vector<std::int32_t> lists[] = {{}, {4}, {1, 3, 5}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.size << " " << c.selected << (c.next ? " NEXT" : " PREV"));
    // The criterion is rebuilt for each case, so the previous case's selection does not carry
    // over.
    WordCriterion(lists[c.size == 0 ? 0 : c.size == 1 ? 1 : 2]);
    ASSERT_EQ(List().ItemCount(), c.size);
    if (c.selected >= 0) List().SelectItem(c.selected, DrawContext::Own());
    // Clearing right before the step limits the 535 and 581 checks to this step only.
    dialog_->Clear();
    Toggle(c.next ? "NEXT" : "PREV");
    int selected = List().Selection().empty() ? -1 : List().Selection().front();
    EXPECT_EQ(selected, c.expected);
    if (c.expected < 0) {
      EXPECT_FALSE(dialog_->Got(535));
      // On an empty list no 535 is sent, and the button just pressed is disabled.
      EXPECT_FALSE(Enabled(c.next ? "NEXT" : "PREV"));
      continue;
    }
    // The field names the selected row, which is in view; the owner is asked to show it.
    EXPECT_EQ(TextOf(find_->FindObject("EDIT")), List().ItemText(c.expected));
    EXPECT_GE(c.expected, List().TopRow());
    EXPECT_LT(c.expected, List().TopRow() + List().VisibleRows());
    EXPECT_EQ(Counter(), std::to_string(c.expected + 1) + " / " + std::to_string(c.size));
    ASSERT_EQ(dialog_->ValuesOf(535).size(), 1u);
    // Exactly one 535 is sent, and it carries the selected row's address.
    EXPECT_EQ(dialog_->ValuesOf(535)[0], List().RowAddress(c.expected));
    EXPECT_EQ(dialog_->Got(581), c.wrapped);
    if (c.next) {
      // After a step the button used stays enabled unless the selection is at its end. For
      // example, NEXT on three rows from row 1 reaches row 2 and disables NEXT.
      EXPECT_EQ(Enabled("NEXT"), c.expected != c.size - 1);
    } else {
      EXPECT_EQ(Enabled("PREV"), c.expected != 0);
    }
  }
}

TEST_F(FindDialogTest, PanelsOpenBesideTheDialogAndFollowIt) {
  auto* radio = dynamic_cast<RadioGroupObject*>(find_->FindObject("RADIO"));
  ASSERT_NE(radio, nullptr);
  struct Case {
    int choice;
    int code;
    plat::Size size;
  };
  // Radio choices 1, 2 and 0 open panel codes 202, 203 and 201, with the size each panel is
  // expected to have.
  const Case cases[] = {{1, 202, {349, 310}}, {2, 203, {201, 252}}, {0, 201, {242, 138}}};
  // Room on the screen for every panel at the dialog's right edge.
  plat::MoveWindow(find_->Handle(), {40, 50, 272, 463}, true);
  Run();
  for (const Case& c : cases) {
    // The row is selected without drawing, and the kRadioChosen notice then stands in for the
    // reader's click.
    radio->Select(c.choice, DrawContext::None());
    plat::SendMessage(find_->Handle(), WM_XNOTIFY, search_notify::kRadioChosen,
                      SenderParam(static_cast<InterfaceObject*>(radio)));
    Run();
    EXPECT_EQ(find_->OpenPanelCode(), c.code);
    PopupWindow* panel = find_->PanelOf(c.code);
    plat::Rect dialog = plat::WindowRect(find_->Handle());
    // Each panel sits at the dialog's right edge, 20 below its top, at its own size. With the
    // dialog at {40,50,272,463} the panel's top-left is (272,70).
    EXPECT_EQ(plat::WindowRect(panel->Handle()),
              (plat::Rect{dialog.right, dialog.top + 20, dialog.right + c.size.width,
                          dialog.top + 20 + c.size.height}));
    EXPECT_TRUE(plat::IsWindowVisible(panel->Handle()));
    // Opening one panel hides every other panel.
    for (const Case& other : cases) {
      if (other.code != c.code) {
        EXPECT_FALSE(plat::IsWindowVisible(find_->PanelOf(other.code)->Handle()));
      }
    }
  }
  plat::MoveWindow(find_->Handle(), {100, 50, 332, 463}, true);
  Run();
  // Moving the dialog to left 100 moves the open word panel to left 332, still at top 70.
  EXPECT_EQ(plat::WindowRect(find_->Words()->Handle()).left, 332);
  EXPECT_EQ(plat::WindowRect(find_->Words()->Handle()).top, 70);
  // Near the screen's right edge the panel is pulled back onto the screen, buttons and all.
  plat::MoveWindow(find_->Handle(),
                   {plat::WorkArea().right - 240, 50, plat::WorkArea().right - 8, 463}, true);
  Run();
  // Near the screen's right edge the panel's right edge is clamped to the work area, and its top
  // is unchanged.
  EXPECT_EQ(plat::WindowRect(find_->Words()->Handle()).right, plat::WorkArea().right);
  EXPECT_EQ(plat::WindowRect(find_->Words()->Handle()).top, 70);
  // The panel's CLOSE closes it and leaves the radio row without a choice.
  ClickObject(*find_->Words(), "CLOSE");
  Run();
  EXPECT_EQ(find_->OpenPanelCode(), panel_code::kNone);
  // A current choice of -1 means the radio row has no choice.
  EXPECT_EQ(radio->GetCurrent(), -1);
  EXPECT_FALSE(plat::IsWindowVisible(find_->Words()->Handle()));
}

TEST_F(FindDialogTest, RollsUpWhenTheFocusLeavesAndUnrollsOnReturn) {
  Toggle("COLLAPS");
  EXPECT_EQ(find_->AutoCollapse(), 1);
  plat::Rect before = plat::WindowRect(find_->Handle());
  plat::ShowWindow(dialog_->Handle(), plat::ShowMode::NormalNoActivate);
  plat::SetFocus(dialog_->Handle());
  Run();
  ASSERT_TRUE(find_->RolledUp());
  plat::Rect rolled = plat::WindowRect(find_->Handle());
  // Rolling up keeps the left and top and shrinks the dialog to 232 by 71.
  EXPECT_EQ(rolled, (plat::Rect{before.left, before.top, before.left + 232, before.top + 71}));
  EXPECT_FALSE(find_->FindObject("EXPAND")->IsHidden());
  EXPECT_TRUE(find_->FindObject("LIST")->IsHidden());
  EXPECT_TRUE(find_->FindObject("FINDWORD")->IsHidden());
  // In the strip PREV keeps its left edge of 159 but moves up from 374 to 21, and NEXT keeps its
  // left edge of 202.
  EXPECT_EQ(find_->FindObject("PREV")->GetBounds().left, 159);
  EXPECT_EQ(find_->FindObject("PREV")->GetBounds().top, 21);
  EXPECT_EQ(find_->FindObject("NEXT")->GetBounds().left, 202);
  Snap("find_rolled");
  plat::SetFocus(find_->Handle());
  Run();
  EXPECT_FALSE(find_->RolledUp());
  // Unrolling gives back the full height of 413 and PREV's top of 374.
  EXPECT_EQ(plat::WindowRect(find_->Handle()).Height(), 413);
  EXPECT_EQ(find_->FindObject("PREV")->GetBounds().top, 374);
  EXPECT_TRUE(find_->FindObject("EXPAND")->IsHidden());
  EXPECT_FALSE(find_->FindObject("LIST")->IsHidden());
}

TEST_F(FindDialogTest, JournalRecordsGoBackToTheirPanel) {
  // Rubric 37 is restored first, so the before record holds that node alone.
  find_->Rubrics()->RestoreFromJournal(EncodeNumbers(std::vector<std::int32_t>{37}));
  // The reader checks a second node; undo hands back the before record.
  find_->Rubrics()->Tree()->SetChosen(39, 1);
  dialog_->Clear();
  plat::SendMessage(find_->Rubrics()->Handle(), kTreeNodeChecked, 39, 1);
  plat::SendMessage(find_->Rubrics()->Handle(), kTreeAfterChange, kTreeNodeChecked, 1);
  Run();
  // One node change makes exactly one journal pair.
  ASSERT_EQ(dialog_->pairs.size(), 1u);
  JournalPair pair = dialog_->pairs[0];
  EXPECT_EQ(pair.before.dialog, kFindDialogSlot);
  Topics both = SearchTitlesFixture::Tagged("person");
  for (int t : SearchTitlesFixture::Tagged("place")) both.insert(t);
  EXPECT_EQ(Shown(), both);
  // The before record brings back node 37 alone and the person topics. The after record adds node
  // 39 again, giving persons plus places.
  find_->RestoreState(pair.before);
  Run();
  EXPECT_EQ(find_->Rubrics()->CheckedNodes(), (std::vector<std::int32_t>{37}));
  EXPECT_EQ(Shown(), SearchTitlesFixture::Tagged("person"));
  find_->RestoreState(pair.after);
  Run();
  EXPECT_EQ(Shown(), both);
  // Records of other panels or of other shapes change nothing.
  JournalRecord odd = pair.before;
  // 204 is not one of the panel codes 201 to 203. The media record with payload {1,2,3} is the
  // other shape, and neither record changes the list.
  odd.subKind = 204;
  find_->RestoreState(odd);
  odd.subKind = panel_code::kMedia;
  odd.payload = {1, 2, 3};
  find_->RestoreState(odd);
  EXPECT_EQ(Shown(), both);
}

TEST_F(FindDialogTest, ResultListFileBytes) {
  // list.txt starts with a header holding the count and CRLF. Each row then gives its text, a tab
  // and "d" plus its topic with CRLF, then that data again with LF. Topics {1,3} give a header
  // ending in "2\r\n".
  WordCriterion({1, 3});
  std::string path = folder_->Path() + "list.txt";
  find_->WriteResultList(false);
  std::string expected = plat::cp1251::FromUtf8("Число найденных статей ") + "2\r\n";
  for (int row = 0; row < 2; ++row) {
    int topic = lMVTopicOfAddr(titles_->main, List().RowAddress(row));
    std::string data = "d" + std::to_string(topic);
    expected += List().ItemText(row) + "\t" + data + "\r\n" + data + "\n";
  }
  EXPECT_EQ(plat::ReadWholeFile(path), expected);
  List().SelectItem(1, DrawContext::Own());
  // AppendSelected adds one "ITEM: " line for the selected row to the end of the file.
  find_->AppendSelected();
  int topic = lMVTopicOfAddr(titles_->main, List().RowAddress(1));
  expected += "ITEM: " + List().ItemText(1) + "\td" + std::to_string(topic) + "\n";
  EXPECT_EQ(plat::ReadWholeFile(path), expected);
  // Writing with true starts with the same header and also includes article text.
  find_->WriteResultList(true);
  std::string full = plat::ReadWholeFile(path).value_or("");
  EXPECT_EQ(full.rfind(plat::cp1251::FromUtf8("Число найденных статей ") + "2\r\n", 0), 0u);
  EXPECT_NE(full.find(plat::cp1251::FromUtf8("пятикратный")), std::string::npos);
}

}  // namespace
}  // namespace lexo::testing
