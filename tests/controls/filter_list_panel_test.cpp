// The filter list panel on the headless screen: filter codes from the combo boxes with and
// without NONEFILTR, pages of a folder kept in step and switched, the find field, GO and the
// report, and showing and closing the way big windows do.
#include "controls/filter_list_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/folder_object.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "shell/journal.h"
#include "support/dialog_fixture.h"
#include "support/private_disk.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// Six rows of a chronology: year;event;country; numbers (country, then kind); label.
struct Row {
  // Row text with three semicolon-separated fields; SetUp writes it as one line of chron.txt.
  const char* text;
  // Two codes per row. Combo 1's code is checked against the first and combo 2's against the
  // second. For example, filter codes 2 and 201 leave only the row "2;201;".
  const char* numbers;
  // The last row's label is empty, so selecting that row turns GO off.
  const char* label;
};
// Row order is what the tests count by: row 3 is the only 1958 row, row 4 is 1960, and rows 1 and
// 2 share 1956.
const Row kRows[] = {
    {"1952;Хельсинки;Финляндия;", "3;201;", "g_s1952"},
    {"1956;Мельбурн;Австралия;", "1;201;", "g_s1956"},
    {"1956;Кортина-д'Ампеццо;Италия;", "2;202;", "g_w1956"},
    {"1958;Футбол;Швеция;", "4;203;", "wc1958"},
    {"1960;Рим;Италия;", "2;201;", "g_s1960"},
    {"1962;Футбол;Чили;", "5;203;", ""},
};
// Must equal the number of kRows entries: it sizes both views in chron.ord and is the row count
// with no filter.
constexpr int kRowCount = 6;

// The item lists for COMBOITEMS, one section per combo. A chosen item's index becomes the code:
// combo 1 item 2 gives 2, combo 2 item 3 gives 203.
constexpr const char* kCombos = R"([COMBO1]
NITEMS=3
C0=Все
C1=Австралия
C2=Италия
[COMBO2]
NITEMS=4
C0=Все
C1=Летние
C2=Зимние
C3=Футбол
)";

// ONE: a list with two filters, views, find and GO. PAGES: the same rows on two pages.
constexpr const char* kDescription = R"([ONE]
SIZE={640,480,640,480}
NONEFILTR=0
FINDITEM={0,1}
COMBOITEMS=combo.ini
NOBJECT=6
OBJECTS=COMBO1,COMBO2,RADIO1,EDIT,GO,LIST
COMBO1="COMBO","COMBO1","",{20,36,260,56},"",CB_TEXT,CB_BTN,CB_LIST
COMBO2="COMBO","COMBO2","",{280,36,520,56},"",CB_TEXT,CB_BTN,CB_LIST
RADIO1="RADIO","RADIO1","",{20,88,0,0},2,R_A,R_B
EDIT="EDIT","EDIT","",{380,90,500,110},{4,2,116,18},"",
GO="BUTTON","GO","GO",{532,34,620,58},"",0,0,"","Перейти",
LIST="MLIST","LIST","GO",{30,124,610,300},{4,0,560,170},"",1,0,10,0,MV,,0,3,{0,0,60,0},{60,0,400,0},{400,0,560,0},"chron.txt","chron.ord","chron.num","chron.lab"
[NOGO]
COMBOITEMS=combo.ini
NOBJECT=2
OBJECTS=COMBO1,LIST
COMBO1="COMBO","COMBO1","",{20,36,260,56},"",CB_TEXT,CB_BTN,CB_LIST
LIST="MLIST","LIST","",{10,60,410,250},{4,0,380,170},"",1,0,10,0,MV,,0,3,{0,0,60,0},{60,0,300,0},{300,0,380,0},"chron.txt","chron.ord","chron.num","chron.lab"
[PAGES]
SIZE={640,480,640,480}
SINHROSELECTION=1
COMBOITEMS=combo.ini
NOBJECT=8
OBJECTS=FOLDER,COMBO1,COMBO2,RADIO1,RADIO2,GO,LIST1,LIST2
FOLDER="FOLDER","FOLDER","",{20,8,266,32},"",1,0,64,24,2,TAB1,TAB2
COMBO1="COMBO","COMBO1","",{20,36,260,56},"",CB_TEXT,CB_BTN,CB_LIST
COMBO2="COMBO","COMBO2","",{20,36,260,56},"",CB_TEXT,CB_BTN,CB_LIST
RADIO1="RADIO","RADIO1","",{20,88,0,0},2,R_A,R_B
RADIO2="RADIO","RADIO2","",{20,88,0,0},2,R_A,R_B
GO="BUTTON","GO","GO",{532,34,620,58},"",0,0,"","Перейти",
LIST1="MLIST","LIST1","GO",{30,124,610,300},{4,0,560,170},"",1,0,10,0,MV,,0,2,{0,0,60,0},{60,0,560,0},"chron.txt","chron.ord","chron.num","chron.lab"
LIST2="MLIST","LIST2","GO",{30,124,610,300},{4,0,560,170},"",1,0,10,0,MV,,1,2,{0,0,400,0},{400,0,560,0},"chron.txt","chron.ord","chron.num","chron.lab"
[BUTTON]
CB_BTN={0,0,16,20},"",0,0,
R_A={0,0,110,24},"",0,0,"","По годам",
R_B={116,0,226,24},"",24,0,"","По странам",
[EDIT]
CB_TEXT={0,0,224,20},{4,0,223,20},"",
[LIST]
CB_LIST={0,20,240,140},{4,4,222,116},"",0,,
[SCROLLER]
MV={566,0,580,170},{0,0,14,170},"",,,,,
[SUBFOLDER]
TAB1={0,0,120,24},{0,0,120,24},"",0,24
TAB2={124,0,244,24},{0,0,120,24},"",120,24
)";

// The panel's owner: records what it is told, the label texts and journal pairs as they come.
class PanelOwner : public DefaultWindowClass {
 public:
  // A real, visible popup gives the panel an owner handle that can be disabled while the panel
  // shows and enabled again afterwards.
  PanelOwner() : DefaultWindowClass("xPanelOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xPanelOwner", "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    {0, 0, 800, 600}, {});
  }
  // Returns the same class name that the constructor registered and created the window with.
  const char* ClassName() const override { return "xPanelOwner"; }
  // Only WM_XNOTIFY is recorded; every other message gets the default handling.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
    // The first parameter carries the notice code. The second carries whatever that notice points
    // at.
    auto notice = static_cast<std::uint32_t>(first);
    // Tooltips hidden as the panel hides are the dialog base's business.
    if (notice != notify::kHideTooltip) codes.push_back(notice);
    // Copied into a std::string straight away, so nothing keeps the pointer after the call.
    if (notice == filter_notify::kGoToLabel)
      labels.emplace_back(reinterpret_cast<const char*>(second));
    // The second parameter points at two record pointers. Both are dereferenced and copied, so
    // later checks see the values as they were sent.
    if (notice == filter_notify::kJournalPair) {
      const auto* pair = reinterpret_cast<const JournalRecord* const*>(second);
      pairs.push_back({*pair[0], *pair[1]});
    }
    // Only this notice gets a non-zero answer that the test can change; answering 0 keeps the
    // panel open.
    if (notice == filter_notify::kMayClose) return mayClose;
    return 0;
  }
  // Every notice except the tooltip one, in arrival order; tests clear it before the step they
  // check.
  std::vector<std::uint32_t> codes;
  std::vector<std::string> labels;
  std::vector<std::pair<JournalRecord, JournalRecord>> pairs;
  // The default of 1 lets a close go through.
  Answer mayClose = 1;
};

// Writes the chronology files and the combo item file before each test, so every panel reads the
// same six rows.
class FilterPanelTest : public DialogTest {
 protected:
  // The base SetUp runs first, since Data() and WriteDescription depend on the fixture it
  // prepares.
  void SetUp() override {
    DialogTest::SetUp();
    // Each row adds one line to each of the first three files. views receives the binary view
    // orders.
    std::string items, numbers, labels, views;
    for (const Row& row : kRows) {
      // A row gets line k in all three text files, so its text, codes and label stay aligned by
      // index.
      items += std::string(row.text) + "\r\n";
      numbers += std::string(row.numbers) + "\r\n";
      labels += std::string(row.label) + "\r\n";
    }
    // Appends an int as four bytes, lowest first; for example, 5 becomes 05 00 00 00.
    auto put = [&views](int value) {
      for (int b = 0; b < 4; ++b) views += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    // Two views of 24 bytes each: the first is 0 to 5, the second 5 to 0. chron.ord ends up 48
    // bytes long.
    for (int i = 0; i < kRowCount; ++i) put(i);       // as written
    for (int i = kRowCount - 1; i >= 0; --i) put(i);  // backwards
    // Only the item text needs converting from UTF-8 to cp1251; codes and labels are plain ASCII.
    plat::WriteWholeFile(Data("chron.txt"), plat::cp1251::FromUtf8(items));
    plat::WriteWholeFile(Data("chron.num"), numbers);
    plat::WriteWholeFile(Data("chron.lab"), labels);
    plat::WriteWholeFile(Data("chron.ord"), views);
    WriteDescription(Data("combo.ini"), kCombos);
    owner = std::make_unique<PanelOwner>();
  }
  // The panel goes first because it was created with the owner's handle; both go before the base
  // teardown.
  void TearDown() override {
    panel.reset();
    owner.reset();
    DialogTest::TearDown();
  }
  // Rewrites the section header with extraKeys right after it, so NONEFILTR=1 lands ahead of the
  // NONEFILTR=0 already there. The section must be in kDescription, otherwise replace throws
  // std::out_of_range.
  FilterListPanel& Open(const std::string& section, std::string_view extraKeys = {}) {
    std::string description = kDescription;
    if (!extraKeys.empty()) {
      std::string head = "[" + section + "]\n";
      description.replace(description.find(head), head.size(), head + std::string(extraKeys));
    }
    Describe(description);
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    // The third argument comes back as the journal payload, for example "=ONE". Calling Open again
    // replaces and destroys any earlier panel.
    panel = std::make_unique<FilterListPanel>(record, owner->Handle(), "=" + section);
    return *panel;
  }
  // Selects the item in the list part and sends kChosen the way the combo would. Unlike the demo
  // fixture, it leaves the text part alone.
  void Choose(int combo, int item) {
    ComboObject* box =
        dynamic_cast<ComboObject*>(panel->FindObject("COMBO" + std::to_string(combo)));
    ASSERT_NE(box, nullptr);
    box->ListPart().SelectItem(item, DrawContext::None());
    panel->OnNotify(combo_notify::kChosen, SenderParam(box));
  }
  // Null if no object has that name or the object isn't a multi-column list.
  MultiColumnListObject* List(std::string_view name) const {
    return dynamic_cast<MultiColumnListObject*>(panel->FindObject(name));
  }
  // Only for sections that have a GO object (ONE and PAGES); NOGO has none.
  int GoState() const { return panel->FindObject("GO")->State(); }

  std::unique_ptr<PanelOwner> owner;
  std::unique_ptr<FilterListPanel> panel;
};

TEST_F(FilterPanelTest, KindSizeAndStart) {
  Open("ONE");
  EXPECT_EQ(panel->Kind(), kFilterListKind);
  EXPECT_EQ(panel->Tag(), kFilterListKind);
  EXPECT_EQ(panel->ComboCount(), 2);
  // Taken from FINDITEM={0,1} in section ONE.
  EXPECT_EQ(panel->FindParams(), (std::array<std::int32_t, 2>{0, 1}));
  // As wide as the list with its margin on both sides, 480 high with GO.
  plat::Rect frame = plat::WindowRect(panel->Handle());
  EXPECT_EQ(frame.Width(), 610 + 30);
  EXPECT_EQ(frame.Height(), 480);
  // GO selects the first row at once; it has a label, so GO is on.
  EXPECT_EQ(panel->ActiveList()->CurrentItem(), 0);
  EXPECT_EQ(GoState(), object_state::kNormal);
  EXPECT_EQ(panel->ActiveList()->ItemCount(), kRowCount);
  // NOGO has no SIZE, so the frame follows its list: height is the list's bottom 250 plus one,
  // width is the right edge 410 plus the left 10.
  Open("NOGO");
  EXPECT_EQ(plat::WindowRect(panel->Handle()).Height(), 250 + 1);
  EXPECT_EQ(plat::WindowRect(panel->Handle()).Width(), 410 + 10);
}

TEST_F(FilterPanelTest, FilterCodesFromTheCombos) {
  struct Step {
    int combo, item;
    int code1, code2;
    int rows;
  };
  // The steps run in order on one panel, so each keeps the earlier choices. In step 2, combo 1 is
  // still on item 2, and only "2;201;" matches.
  const Step steps[] = {
      {1, 2, 2, 0, 2},    // Италия: two rows
      {2, 1, 2, 201, 1},  // and the summer games: Рим
      {1, 0, 0, 201, 3},  // item 0 drops the country filter
      {2, 3, 0, 203, 2},  // football only
      {2, 0, 0, 0, kRowCount},
  };
  Open("ONE");
  for (const Step& s : steps) {
    Choose(s.combo, s.item);
    // The streamed combo/item pair names the failing step.
    EXPECT_EQ(panel->FilterCode(1), s.code1) << s.combo << "/" << s.item;
    EXPECT_EQ(panel->FilterCode(2), s.code2) << s.combo << "/" << s.item;
    EXPECT_EQ(panel->ActiveList()->ItemCount(), s.rows) << s.combo << "/" << s.item;
  }
}

// NONEFILTR=1 is inserted ahead of the section's NONEFILTR=0.
TEST_F(FilterPanelTest, NoneFilterMakesItemZeroAFilter) {
  Open("ONE", "NONEFILTR=1\n");
  EXPECT_TRUE(panel->NoneFilter());
  // Item 0 of both combo boxes filters by code 0 (combo 1) and 200 (combo 2): no row has them.
  EXPECT_EQ(panel->ActiveCodes(), (std::vector<std::int32_t>{0, 0}));
  // No row has 0 as its first code, so the list starts out empty.
  EXPECT_EQ(panel->ActiveList()->ItemCount(), 0);
  // Choosing combo 1 changes only the first entry; the second stays as it was.
  Choose(1, 2);
  EXPECT_EQ(panel->ActiveCodes(), (std::vector<std::int32_t>{2, 0}));
  Choose(2, 0);
  EXPECT_EQ(panel->FilterCode(2), 200);
}

// Row indexes refer to the unfiltered list in its first view.
TEST_F(FilterPanelTest, FindByYearSelectsTheRow) {
  Open("ONE");
  auto* edit = dynamic_cast<TextFieldObject*>(panel->FindObject("EDIT"));
  ASSERT_NE(edit, nullptr);
  struct Case {
    const char* year;
    int row;
  };
  // 1957 is in no row, and the match lands on row 3 (1958), the next later year. 1956 picks row 1,
  // the first of its two rows.
  const Case cases[] = {{"1958", 3}, {"1957", 3}, {"1956", 1}, {"1960", 4}};
  for (const Case& c : cases) {
    edit->SetText(c.year, DrawContext::None());
    // The notice is sent by hand, because SetText with DrawContext::None does not produce it here.
    panel->OnNotify(text_field_notify::kChanged, SenderParam(edit));
    EXPECT_EQ(panel->ActiveList()->CurrentItem(), c.row) << c.year;
  }
  // A filter empties the field.
  Choose(1, 2);
  EXPECT_EQ(edit->Text(), "");
}

// Row 5 is the only row with an empty label.
TEST_F(FilterPanelTest, GoNeedsALabelAndReportsIt) {
  Open("ONE");
  MultiColumnListObject* list = panel->ActiveList();
  list->SelectItem(5, DrawContext::None());  // the row without a label
  panel->OnNotify(list_notify::kSelectionChanged, SenderParam(list));
  EXPECT_EQ(GoState(), object_state::kDisabled);
  // With no label there is nothing to report, and the owner receives no label.
  EXPECT_FALSE(panel->ReportChoice());
  EXPECT_TRUE(owner->labels.empty());
  list->SelectItem(4, DrawContext::None());
  panel->OnNotify(list_notify::kSelectionChanged, SenderParam(list));
  EXPECT_EQ(GoState(), object_state::kNormal);
  // The panel is shown first so the checks below can see GO hide it and re-enable the owner.
  panel->Show(5);
  owner->codes.clear();
  // Stands in for the action notice that clicking GO would send.
  panel->OnNotify(notify::kActionBase + 1, SenderParam(panel->FindObject("GO")));
  // Exactly two notices, in this order, and the selected row's label arrives with them.
  EXPECT_EQ(owner->codes, (std::vector<std::uint32_t>{507, 534}));
  EXPECT_EQ(owner->labels, (std::vector<std::string>{"g_s1960"}));
  EXPECT_FALSE(plat::IsWindowVisible(panel->Handle()));
  EXPECT_TRUE(plat::IsWindowEnabled(owner->Handle()));
}

// No row has 1 and 203 together, so the list is empty and GO has no row to act on.
TEST_F(FilterPanelTest, AFilterThatEmptiesTheListTurnsGoOff) {
  Open("ONE");
  Choose(1, 1);  // Австралия
  Choose(2, 3);  // and football: nothing
  EXPECT_EQ(panel->ActiveList()->ItemCount(), 0);
  EXPECT_EQ(GoState(), object_state::kDisabled);
}

TEST_F(FilterPanelTest, PagesKeepTheSelectionAndSwitchClearsFilters) {
  Open("PAGES");
  // Set by SINHROSELECTION=1 in section PAGES.
  EXPECT_TRUE(panel->SyncSelection());
  MultiColumnListObject* first = List("LIST1");
  MultiColumnListObject* second = List("LIST2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(panel->ActiveList(), first);
  // COMBO1 and COMBO2 share one rectangle, as do RADIO1 and RADIO2. Only page 0's objects show at
  // the start.
  EXPECT_TRUE(second->IsHidden());
  EXPECT_TRUE(panel->FindObject("COMBO2")->IsHidden());
  EXPECT_TRUE(panel->FindObject("RADIO2")->IsHidden());
  // Selecting a row on one page selects it on the other.
  first->SelectItem(3, DrawContext::None());
  panel->OnNotify(list_notify::kSelectionChanged, SenderParam(first));
  EXPECT_EQ(second->CurrentItem(), 3);
  // A filter on page 0, then page 1 with its combo on item 2: only that combo's code stays,
  // counted from 200 for the second page.
  Choose(1, 2);
  EXPECT_EQ(panel->FilterCode(1), 2);
  // Changed without a kChosen notice, so the panel reads this item only when page 1 becomes
  // active.
  dynamic_cast<ComboObject*>(panel->FindObject("COMBO2"))
      ->ListPart()
      .SelectItem(2, DrawContext::None());
  auto* folder = dynamic_cast<FolderObject*>(panel->FindObject("FOLDER"));
  ASSERT_NE(folder, nullptr);
  folder->SelectPage(1, DrawContext::None());
  panel->OnNotify(notify::kFolderPage, SenderParam(folder));
  EXPECT_EQ(panel->ActiveList(), second);
  EXPECT_EQ(panel->ActiveCombo(), panel->FindObject("COMBO2"));
  EXPECT_EQ(panel->ActiveRadio(), panel->FindObject("RADIO2"));
  // The page switch drops page 0's filter. Page 1's combo on item 2 gives 202.
  EXPECT_EQ(panel->FilterCode(1), 0);
  EXPECT_EQ(panel->FilterCode(2), 202);
  EXPECT_TRUE(first->IsHidden());
  EXPECT_FALSE(second->IsHidden());
  // Back to page 0 with its combo on item 0: no filter at all.
  dynamic_cast<ComboObject*>(panel->FindObject("COMBO1"))
      ->ListPart()
      .SelectItem(0, DrawContext::None());
  folder->SelectPage(0, DrawContext::None());
  panel->OnNotify(notify::kFolderPage, SenderParam(folder));
  // With combo 1 on item 0 and no NONEFILTR, there is no code left to filter by.
  EXPECT_EQ(panel->ActiveCodes(), (std::vector<std::int32_t>{}));
}

TEST_F(FilterPanelTest, ShowAndCloseLikeABigWindow) {
  Open("ONE");
  panel->Show(5);
  EXPECT_TRUE(plat::IsWindowVisible(panel->Handle()));
  // The owner stays disabled for as long as the panel shows.
  EXPECT_FALSE(plat::IsWindowEnabled(owner->Handle()));
  // Showing journals exactly one pair. Its second record carries the name given to the
  // constructor.
  ASSERT_EQ(owner->pairs.size(), 1u);
  EXPECT_EQ(owner->pairs[0].first.kind, kJournalPopup);
  EXPECT_EQ(owner->pairs[0].first.subKind, 0);
  EXPECT_TRUE(owner->pairs[0].first.payload.empty());
  EXPECT_EQ(owner->pairs[0].second.subKind, kJournalPopupNamed);
  EXPECT_EQ(owner->pairs[0].second.PayloadText(), "=ONE");
  // The owner refuses: the panel stays, nothing journalled.
  owner->mayClose = 0;
  owner->codes.clear();
  panel->OnClose(0, 0);
  EXPECT_TRUE(plat::IsWindowVisible(panel->Handle()));
  // On refusal only this notice arrives, and no journal pair is added.
  EXPECT_EQ(owner->codes, (std::vector<std::uint32_t>{309}));
  EXPECT_EQ(owner->pairs.size(), 1u);
  owner->mayClose = 1;
  owner->codes.clear();
  panel->OnClose(0, 0);
  // When the owner agrees, three notices arrive in this order. A second pair is journalled, the
  // reverse of the first: the name comes first and subKind 0 second.
  EXPECT_EQ(owner->codes, (std::vector<std::uint32_t>{309, 549, 310}));
  EXPECT_TRUE(plat::IsWindowEnabled(owner->Handle()));
  ASSERT_EQ(owner->pairs.size(), 2u);
  EXPECT_EQ(owner->pairs[1].first.PayloadText(), "=ONE");
  EXPECT_EQ(owner->pairs[1].second.subKind, 0);
}

// Item 1 of the radio group selects the second view in chron.ord, which runs 5 down to 0.
TEST_F(FilterPanelTest, RadioChoosesTheViewOrder) {
  Open("ONE");
  auto* radio = dynamic_cast<RadioGroupObject*>(panel->FindObject("RADIO1"));
  ASSERT_NE(radio, nullptr);
  radio->Select(1, DrawContext::None());
  panel->OnNotify(notify::kSelectionChanged, SenderParam(radio));
  // Backwards: the last row comes first.
  EXPECT_EQ(MultiColumnListObject::FieldOf(panel->ActiveList()->ItemText(0), 0), "1962");
}

// COMBOITEMS points at a file that doesn't exist.
TEST_F(FilterPanelTest, MissingItemFileGivesEmptyCombos) {
  Open("ONE", "COMBOITEMS=nosuch.ini\n");
  auto* combo = dynamic_cast<ComboObject*>(panel->FindObject("COMBO1"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->ListPart().ItemCount(), 0);
  // Choosing item 0 of an empty combo leaves the code at 0, and all rows stay listed.
  Choose(1, 0);
  EXPECT_EQ(panel->FilterCode(1), 0);
  EXPECT_EQ(panel->ActiveList()->ItemCount(), kRowCount);
}

// The demo disk's panels: the chronology narrowed and found in, and the two pages of 1t_f2.
class DemoFilterPanels : public DialogTest {
 protected:
  // Each test gets its own copy of the demo disk. Its paths are converted to program form and end
  // in a backslash.
  void SetUp() override {
    DialogTest::SetUp();
    disk_ = std::make_unique<PrivateDisk>();
    diskDir_ = plat::ToProgramPath(disk_->Disk1().string()) + "\\";
    SetFolders(std::nullopt, diskDir_, diskDir_ + "Data\\");
    owner = std::make_unique<PanelOwner>();
  }
  // The disk is removed last, after everything that was opened from it.
  void TearDown() override {
    panel.reset();
    owner.reset();
    DialogTest::TearDown();
    disk_.reset();
  }
  // Reads the section from the disk's it.txt, names the panel "=s,s", then shows it and runs the
  // loop so it is laid out before any check.
  FilterListPanel& Open(const std::string& section) {
    PopupCreateInfo record;
    record.file = diskDir_ + "it.txt";
    record.section = section;
    panel =
        std::make_unique<FilterListPanel>(record, owner->Handle(), "=" + section + "," + section);
    panel->Show(5);
    Run();
    return *panel;
  }
  // Also puts the item's text into the text part, as a real choice would show it.
  void Choose(int combo, int item) {
    auto* box = dynamic_cast<ComboObject*>(panel->FindObject("COMBO" + std::to_string(combo)));
    ASSERT_NE(box, nullptr);
    box->ListPart().SelectItem(item, DrawContext::None());
    box->TextPart().SetText(box->ListPart().ItemText(item), DrawContext::None());
    panel->OnNotify(combo_notify::kChosen, SenderParam(box));
  }

  std::unique_ptr<PrivateDisk> disk_;
  std::string diskDir_;
  std::unique_ptr<PanelOwner> owner;
  std::unique_ptr<FilterListPanel> panel;
};

TEST_F(DemoFilterPanels, ChronologyNarrowedByKindAndFoundByYear) {
  Open("1t_f1");
  MultiColumnListObject* list = panel->ActiveList();
  ASSERT_NE(list, nullptr);
  int all = list->ItemCount();
  // Loose bounds: only the demo data fixes the exact counts.
  EXPECT_GT(all, 60);
  auto* country = dynamic_cast<ComboObject*>(panel->FindObject("COMBO1"));
  ASSERT_NE(country, nullptr);
  EXPECT_GT(country->ListPart().ItemCount(), 20);
  EXPECT_EQ(country->ListPart().ItemText(0), "Все"_cp);
  // Item 3 of combo 2 gives 203, the same rule as in the synthetic combos.
  Choose(2, 3);  // football
  EXPECT_EQ(panel->FilterCode(2), 203);
  EXPECT_GT(list->ItemCount(), 5);
  EXPECT_LT(list->ItemCount(), all);
  auto* edit = dynamic_cast<TextFieldObject*>(panel->FindObject("EDIT"));
  ASSERT_NE(edit, nullptr);
  // DrawContext::Own draws the change, because a snapshot follows.
  edit->SetText("1958", DrawContext::Own());
  panel->OnNotify(text_field_notify::kChanged, SenderParam(edit));
  // The search runs within the football rows that remain after filtering.
  EXPECT_EQ(MultiColumnListObject::FieldOf(list->ItemText(list->CurrentItem()), 0), "1958");
  EXPECT_TRUE(list->HasRowLabel());
  // Forces a full repaint and runs the loop so the snapshot shows the current state.
  panel->Invalidate(nullptr, true);
  Run();
  Snap("filter_panel_filtered");
  EXPECT_TRUE(panel->ReportChoice());
  EXPECT_EQ(owner->labels, (std::vector<std::string>{"wc1958"}));
}

TEST_F(DemoFilterPanels, TwoPagesOverTheSameRows) {
  Open("1t_f2");
  EXPECT_TRUE(panel->SyncSelection());
  auto* folder = dynamic_cast<FolderObject*>(panel->FindObject("FOLDER"));
  ASSERT_NE(folder, nullptr);
  // With SyncSelection on, row 10 selected on page 0 must still be current on LIST2 after the
  // switch.
  panel->ActiveList()->SelectItem(10, DrawContext::None());
  panel->OnNotify(list_notify::kSelectionChanged, SenderParam(panel->ActiveList()));
  folder->SelectPage(1, DrawContext::None());
  panel->OnNotify(notify::kFolderPage, SenderParam(folder));
  EXPECT_EQ(panel->ActiveList(), panel->FindObject("LIST2"));
  EXPECT_EQ(panel->ActiveList()->CurrentItem(), 10);
  panel->Invalidate(nullptr, true);
  Run();
  Snap("filter_panel_second_page");
}

}  // namespace
}  // namespace lexo::testing
