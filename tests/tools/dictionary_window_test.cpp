// The dictionary window on three small dictionary titles: look-up by base form and by the word,
// the "not found" notice, tab marks, indexes past the dictionaries, a search cancelled from the
// yield, hyperlinks outside the title, journal records, hit steps with no hit in the article,
// and the rules for words and picture names.
#include "tools/dictionary_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "article/topic_pane_window.h"
#include "mv/compiler.h"
#include "objects/folder_object.h"
#include "objects/topic_list_object.h"
#include "objects/word_wheel_list.h"
#include "search/object_access.h"
#include "search/search_journal.h"
#include "shell/title_set.h"
#include "support/dialog_fixture.h"
#include "tools/dictionary_words.h"

namespace lexo::testing {
namespace {

using plat::cp1251::FromUtf8;
using plat::cp1251::ToUtf8;

// One dictionary entry: Compile writes the context as the topic's context string, the word as both
// its title and its key in the |c wheel, and the body as the topic text.
struct Headword {
  const char* context;
  const char* word;  // UTF-8; "\u0098" stands for the soft-mark byte
  const char* body;
};

// Dictionary 0 holds a word form, dictionary 1 its base form; МАРАФОН is in 1 and 2.
const std::vector<std::vector<Headword>>& Dictionaries() {
  // Built once and shared by every test; the outer index is the dictionary slot, so titles_[i],
  // wheels_[i], tab Ti and pane PANEi all refer to Dictionaries()[i].
  static const std::vector<std::vector<Headword>> dictionaries = {
      {
          {"a_avtogol", "АВТОГОЛ", "Гол в свои ворота. См. {jump a_gol}ГОЛ{/jump}."},
          {"a_gol", "ГОЛ", "Мяч в воротах. Гол засчитан, гол записан."},
          {"a_elka", "ЕЛКА", "Дерево у арены."},
          {"a_finish", "ФИНИШ", "Конец дистанции."},
          {"a_shtanga", "ШТАНГА\u0098", "Снаряд тяжелоатлета."},
          {"a_chempiony", "ЧЕМПИОНЫ", "Победители всех турниров."},
      },
      {
          {"b_beg", "БЕГ", "Лёгкая атлетика."},
          {"b_marafon", "МАРАФОН", "Бег на длинную дистанцию: футбол не при чём."},
          {"b_futbol", "ФУТБОЛ", "Игра с мячом; футбол любят все."},
          {"b_chempion", "ЧЕМПИОН", "Победитель турнира."},
      },
      {
          {"c_arena", "АРЕНА", "Место игр."},
          {"c_marafon", "МАРАФОН", "Селение в Греции."},
      },
  };
  return dictionaries;
}

// Open replaces %PANES% with the pane names; the folder's three tabs T0..T2 and the objects EDIT,
// FOLDER, FIND, NEXT and PREV are the ones the tests look up by name.
constexpr const char* kSection = R"([DICTIONARY]
SIZE={20,30,600,400}
BACKGROUND=bk_dic.bmp
BACKDIC=side.bmp
BACKDICTOPIC=pane
SUBWINDOW=%PANES%
NOBJECT=11
OBJECTS=EDIT,LIST0,LIST1,LIST2,LISTFIND,FOLDER,GO,FIND,NEXT,PREV,DUMMY
EDIT="EDIT","EDIT","",{8,24,180,44},{2,2,170,18},""
LIST0="LISTHW","LIST0","",{8,50,180,300},{0,0,172,250},"",0,,
LIST1="LISTHW","LIST1","",{8,50,180,300},{0,0,172,250},"",0,,
LIST2="LISTHW","LIST2","",{8,50,180,300},{0,0,172,250},"",0,,
LISTFIND="LISTTP","LISTFIND","",{8,50,180,300},{0,0,172,250},"",0,,
FOLDER="FOLDER","FOLDER","",{190,340,590,380},"strip.bmp",1,0,64,20,3,T0,T1,T2
GO="BUTTON","GO","GO",{8,310,48,330},"b.bmp",0,0
FIND="CHANGE","FIND","SET",{52,310,72,330},"c.bmp",0,0
NEXT="BUTTON","NEXT","NEXT",{120,310,146,330},"b.bmp",0,0
PREV="BUTTON","PREV","PREV",{150,310,176,330},"b.bmp",0,0
DUMMY="STATIC","DUMMY","",{0,0,1,1},{0,0,1,1},""
[SUBFOLDER]
T0={0,20,60,40},{0,0,60,20},"tab.bmp",0,20
T1={60,20,120,40},{0,0,60,20},"tab.bmp",60,20
T2={120,20,180,40},{0,0,60,20},"tab.bmp",120,20
[TOPIC]
PANE0={0,0,300,200},{1,1,299,199},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
PANE1={0,0,300,200},{1,1,299,199},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
PANE2={0,0,300,200},{1,1,299,199},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
[PANE]
PN_HEAD={0,0,0,0},""
PN_BODY={0,0,0,0},""
[SCROLLER]
SC_TV={0,0,14,100},{0,14,14,86},"track.bmp",,UP,,DN,TH
SC_TH={0,0,100,14},{14,0,86,14},"track.bmp",,LT,,RT,THH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
LT={0,0,14,14},"arrow.bmp",0,0
RT={86,0,100,14},"arrow.bmp",0,0
THH={14,0,30,14},"arrow.bmp",0,0
)";

// The owner: keeps copies of the journal pairs it was sent (their records live only while
// the message is sent).
class DictionaryOwner : public TestOwner {
 public:
  // Only WM_XNOTIFY with first parameter 549 is copied into pairs; every message, that one
  // included, still goes on to TestOwner, so its reports list fills as usual.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XNOTIFY && first == 549) pairs.push_back(JournalPairOf(second));
    return TestOwner::OnMessage(code, first, second);
  }
  std::vector<JournalPair> pairs;
};

class DictionaryTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The base fixture's owner is dropped; every window here is created with dictionaryOwner_
    // instead.
    owner_.reset();
    dictionaryOwner_ = std::make_unique<DictionaryOwner>();
    // Compiled in order, so titles_ and wheels_ get one entry per dictionary at the same index.
    for (std::size_t i = 0; i < Dictionaries().size(); ++i) Compile(i);
    // Rows 0..97 share one colour, then three 16-row bands follow; for y = 130, (130 - 98) / 16 =
    // 2 gives ColumnColour(2), and the picture is 98 + 48 = 146 rows high.
    WriteBmp(Data("side.bmp"), 184, 98 + 16 * 3, [](int, int y) {
      return y < 98 ? plat::Colour{0x102030} : ColumnColour((y - 98) / 16);
    });
    // The plain name is the one the section gives; the indexed ones bk_dic0..bk_dic2 are what
    // PanelPicture is expected to name for each dictionary.
    for (const char* name : {"bk_dic.bmp", "bk_dic0.bmp", "bk_dic1.bmp", "bk_dic2.bmp"}) {
      WriteBmp(Data(name), 600, 400, [](int, int) { return plat::Colour{0xE0E0D0}; });
    }
    for (const char* name : {"pane0.bmp", "pane1.bmp", "pane2.bmp"}) {
      WriteBmp(Data(name), 40, 40, [](int, int) { return plat::Colour{0xFFFFF0}; });
    }
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return plat::Colour{0xD0D0D0}; });
    WriteFaceSkin(Data("arrow.bmp"), 14, 14, 4);
    WriteFaceSkin(Data("b.bmp"), 40, 20, 4);
    WriteFaceSkin(Data("c.bmp"), 20, 20, 7);
    WriteFaceSkin(Data("tab.bmp"), 180, 20, 1, 4);
    WriteBmp(Data("strip.bmp"), 64, 20, [](int, int) { return plat::Colour{0x808080}; });
  }
  void TearDown() override {
    // The window goes first because its sources hold these title and wheel handles; each wheel is
    // closed before the title it was opened from.
    window_.reset();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
      MVWordWheelClose(wheels_[i]);
      MVTitleClose(titles_[i]);
    }
    // Puts the shared message pump and cancel flag into the same state after every test, whatever
    // the test set them to.
    SetMessagePump(nullptr);
    SearchCancelFlag() = 1;
    dictionaryOwner_.reset();
    DialogTest::TearDown();
  }

  // For index 0 the source gets, after the wheel line, blocks such as "@topic a_gol / title: ГОЛ /
  // key |c: ГОЛ / body: ... / @end", and the result is Dic1.m14 in the host folder.
  void Compile(std::size_t index) {
    std::string source = "@wordwheel |c\n\n";
    for (const Headword& h : Dictionaries()[index]) {
      source += std::string("@topic ") + h.context + "\ntitle: " + h.word + "\nkey |c: " + h.word +
                "\nbody:\n" + h.body + "\n@end\n\n";
    }
    std::string name = "Dic" + std::to_string(index + 1) + ".m14";
    std::vector<mv::compiler::Diagnostic> diagnostics;
    // A failed ASSERT here returns only from Compile, so SetUp goes on; a title that fails to open
    // is never pushed, which keeps titles_ and wheels_ the same length.
    ASSERT_TRUE(mv::compiler::CompileTitleText(source, name + ".mvs", folder_->Host(),
                                               folder_->Host() + "/" + name, {}, diagnostics));
    HMVTITLE title = hMVTitleOpenEx(Data(name).c_str(), TitleYield, 0);
    ASSERT_NE(title, 0u);
    titles_.push_back(title);
    wheels_.push_back(hMVWordWheelOpenTitle(title, "|c"));
  }

  // The pane list decides how many dictionaries the window uses: with "PANE0" Count() is 1 even
  // though three sources are passed.
  DictionaryWindow& Open(const char* panes = "PANE0,PANE1,PANE2") {
    std::string text = kSection;
    // 7 is the length of "%PANES%".
    text.replace(text.find("%PANES%"), 7, panes);
    Describe(text);
    PopupCreateInfo record;
    record.file = Description();
    record.section = kDictionarySection;
    record.titles.title = titles_[0];
    std::vector<DictionarySource> sources;
    for (std::size_t i = 0; i < titles_.size(); ++i) sources.push_back({titles_[i], wheels_[i]});
    window_ = std::make_unique<DictionaryWindow>(record, dictionaryOwner_.get(), sources);
    window_->PlaceWindow();
    window_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    // Reports from opening are cleared so each test sees only its own; the owner's journal pairs
    // are not cleared here.
    dictionaryOwner_->reports.clear();
    return *window_;
  }

  // The field holds code page 1251 text; it is converted so tests can compare it with UTF-8
  // literals.
  std::string Edit() const { return ToUtf8(window_->EditText()); }
  int TabLevel(int tab) const {
    auto* folder = dynamic_cast<FolderObject*>(window_->FindObject("FOLDER"));
    // -1 stands for a missing folder or tab and cannot be mistaken for a level; levels combine
    // kCurrent with the mark 2 by bitwise or.
    return folder && folder->Tab(tab) ? folder->Tab(tab)->Level() : -1;
  }
  std::string PaneTopic(int index) const {
    TopicPaneWindow* pane = window_->Pane(index);
    // An empty name means no article is shown in that pane.
    if (!pane || !pane->View() || !pane->View()->Body()) return {};
    return ToUtf8(pane->View()->Body()->Name());
  }
  // The word of every 380 the owner got (each block freed here, as the main window does).
  std::vector<std::string> NotFound() {
    // Run first, so posted notices have reached the owner before the reports are scanned.
    Run();
    std::vector<std::string> words;
    for (const Report& r : dictionaryOwner_->reports) {
      if (r.code != dictionary_notify::kWordNotFound) continue;
      auto* block = reinterpret_cast<WordNotFoundBlock*>(r.value);
      words.push_back(ToUtf8(block->word.data()));
      delete block;
    }
    dictionaryOwner_->reports.clear();
    return words;
  }
  // The send is synchronous; the Run afterwards delivers whatever the window posted while handling
  // it.
  void Notify(std::uint32_t code, SecondParam value = 0) {
    plat::SendMessage(window_->Handle(), WM_XNOTIFY, code, value);
    Run();
  }

  std::vector<HMVTITLE> titles_;
  std::vector<HMVWW> wheels_;
  std::unique_ptr<DictionaryOwner> dictionaryOwner_;
  std::unique_ptr<DictionaryWindow> window_;
};

// Each case starts on dictionary 1; current is where the look-up should land. "чемпионы" with base
// "чемпион" lands on ЧЕМПИОН in 1; with no base, or a base no dictionary holds, the word itself is
// found in 0; "ёлка" finds ЕЛКА; an empty word with base "арена" lands on 2; "абракадабра" stays
// on 0 and is reported as not found.
TEST_F(DictionaryTest, LookUpPrefersTheBaseFormAndFallsBackToTheWord) {
  struct Case {
    const char* word;
    const char* base;
    int current;
    const char* edit;
    const char* shown;
    std::vector<std::string> notFound;
  };
  const Case cases[] = {
      {"чемпионы", "чемпион", 1, "ЧЕМПИОН", "ЧЕМПИОН", {}},
      {"чемпионы", "", 0, "ЧЕМПИОНЫ", "ЧЕМПИОНЫ", {}},
      {"ЧемпионЫ", "нет такого", 0, "ЧЕМПИОНЫ", "ЧЕМПИОНЫ", {}},
      {"ёлка", "", 0, "ЕЛКА", "ЕЛКА", {}},
      {"штанга", "", 0, "ШТАНГА", "", {}},
      {"", "арена", 2, "АРЕНА", "АРЕНА", {}},
      {"абракадабра", "", 0, "АБРАКАДАБРА", "", {"абракадабра"}},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // Starting every case from dictionary 1 makes a result of 0 or 2 show that the look-up moved
    // the window.
    window_->SwitchTo(1);
    window_->LookUpWord(FromUtf8(c.word), FromUtf8(c.base));
    EXPECT_EQ(window_->Current(), c.current);
    EXPECT_EQ(Edit(), c.edit);
    // An empty shown skips the pane check: ШТАНГА is found, but its title carries the soft mark,
    // so its name differs from the field text.
    if (*c.shown) {
      EXPECT_EQ(PaneTopic(c.current), c.shown);
    }
    EXPECT_EQ(NotFound(), c.notFound);
  }
  Run();
  Snap("dictionary_lookup");
}

TEST_F(DictionaryTest, TabsAreMarkedWhereTheCurrentEntryIsTheTypedWord) {
  Open();
  // МАРАФОН is not in dictionary 0, so the window moves to 1, the first that holds it; tab 2 is
  // marked because it holds the word too.
  window_->LookUpWord(FromUtf8("марафон"), "");
  EXPECT_EQ(window_->Current(), 1);
  EXPECT_EQ(TabLevel(0), TabObject::kNormal);
  EXPECT_EQ(TabLevel(1), TabObject::kCurrent | 2);
  EXPECT_EQ(TabLevel(2), 2);
  Run();
  Snap("dictionary_marked_tabs");
  // A dictionary chosen from the menu while the window is hidden: the word stays, and so do the
  // marks of the dictionaries that hold it.
  window_->ShowTool(0);
  // Switching while the window is hidden; the checks after showing it again confirm that the typed
  // word and the marks survived.
  window_->SwitchTo(0);
  window_->ShowTool(static_cast<int>(plat::ShowMode::Show));
  Run();
  EXPECT_EQ(Edit(), "МАРАФОН");
  EXPECT_EQ(TabLevel(0), TabObject::kCurrent);
  EXPECT_EQ(TabLevel(1), 2);
  EXPECT_EQ(TabLevel(2), 2);
  // With one dictionary nothing is marked.
  window_.reset();
  Open("PANE0");
  window_->LookUpWord(FromUtf8("гол"), "");
  EXPECT_EQ(TabLevel(0), TabObject::kCurrent);
}

TEST_F(DictionaryTest, APressOnALinkOfTheShownArticleJumpsToItsHeadword) {
  Open();
  window_->LookUpWord(FromUtf8("автогол"), "");
  ASSERT_EQ(PaneTopic(0), "АВТОГОЛ");
  // The window is the active one, as when the reader works in it.
  Click(window_->Handle(), {300, 100});
  Run();
  TopicPaneWindow* pane = window_->Pane(0);
  ASSERT_NE(pane, nullptr);
  TopicPaneObject* body = pane->View()->Body();
  plat::Window child = pane->BodyChild()->Handle();
  // The link ГОЛ: the first point over a hotspot of the body.
  std::optional<plat::Point> link;
  plat::Rect area = plat::ClientRect(child);
  for (int y = 0; y < area.Height() && !link; y += 2) {
    for (int x = 0; x < area.Width() && !link; x += 2) {
      if (body->IsOverHotspot({x, y})) link = plat::Point{x, y};
    }
  }
  ASSERT_TRUE(link);
  // The point comes from the child's client area, so the click goes to the child window, not to
  // the dialog.
  Click(child, *link);
  Run();
  EXPECT_EQ(PaneTopic(0), "ГОЛ");
  EXPECT_EQ(Edit(), "ГОЛ");
}

TEST_F(DictionaryTest, IndexesPastTheDictionariesChangeNothing) {
  // With one pane there is one dictionary, so every index or tab other than 0 lies past the end.
  Open("PANE0");
  ASSERT_EQ(window_->Count(), 1);
  auto* folder = dynamic_cast<FolderObject*>(window_->FindObject("FOLDER"));
  ASSERT_NE(folder, nullptr);
  // 1, 2 and 3 lie past the end and -1 before the start; none of them changes Current().
  for (int index : {1, 2, 3, -1}) window_->SwitchTo(index);
  EXPECT_EQ(window_->Current(), 0);
  for (int tab : {1, 2, 0, 2}) {
    folder->ShowPage(tab);
    // Each tab page is shown on the folder itself and notice 53 is sent with the folder as sender;
    // the window must stay on 0.
    Notify(53, SenderParam(folder));
    EXPECT_EQ(window_->Current(), 0);
  }
  for (int i = 0; i < 3; ++i) {
    plat::SetFocus(window_->Handle());
    // Ctrl+Right pressed three times with the window focused; each press leaves the window on 0.
    plat::headless::KeyDown(plat::key::kControl);
    plat::headless::KeyPress(plat::key::kRight);
    plat::headless::KeyUp(plat::key::kControl);
    Run();
    EXPECT_EQ(window_->Current(), 0);
  }
  // No switch happened, so no journal pair was sent.
  EXPECT_TRUE(dictionaryOwner_->pairs.empty());
}

TEST_F(DictionaryTest, ACancelInTheYieldLeavesNoHitsAnywhere) {
  Open();
  SetTextOf(window_->FindObject("EDIT"), FromUtf8("футбол"));
  window_->Search();
  // A first search with no pump finds hits in dictionary 1, whose articles contain "футбол".
  EXPECT_NE(window_->Hits(1), 0u);
  // The pump runs during the search's yield and sets the cancel flag, so the second search is
  // cancelled partway through.
  SetMessagePump([] { SearchCancelFlag() = 1; });
  window_->Search();
  for (int i = 0; i < window_->Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(window_->Hits(i), 0u);
    EXPECT_EQ(window_->HighlightsOf(i), nullptr);
    TopicPaneWindow* pane = window_->Pane(i);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->View()->Body()->Highlights(), nullptr);
  }
  // The window leaves the flag at 1 after the cancel.
  EXPECT_EQ(SearchCancelFlag(), 1);
}

TEST_F(DictionaryTest, SearchModeStepsOnlyThroughHitsOfTheShownArticle) {
  Open();
  // Checking FIND and sending 1007 puts the window into search mode; later, unchecking it and
  // sending 1007 again leaves search mode.
  SetChecked(window_->FindObject("FIND"), true);
  Notify(1007);
  ASSERT_TRUE(window_->InSearchMode());
  SetTextOf(window_->FindObject("EDIT"), FromUtf8("гол"));
  // "гол" appears more than once in dictionary 0 (АВТОГОЛ and the ГОЛ article), so at least two
  // highlights are expected; at the first one PREV is off and NEXT is on.
  Notify(1001);
  EXPECT_NE(window_->Hits(0), 0u);
  EXPECT_GE(window_->HighlightCount(), 2);
  EXPECT_TRUE(IsEnabled(window_->FindObject("NEXT")));
  EXPECT_FALSE(IsEnabled(window_->FindObject("PREV")));
  Run();
  Snap("dictionary_search_mode");
  // Hits only in another dictionary: the shown one has none, both steps are off.
  SetTextOf(window_->FindObject("EDIT"), FromUtf8("футбол"));
  Notify(1001);
  EXPECT_EQ(window_->Hits(0), 0u);
  EXPECT_NE(window_->Hits(1), 0u);
  // Tab 1 gets the mark 2 because dictionary 1 has hits.
  EXPECT_EQ(TabLevel(1), 2);
  EXPECT_FALSE(IsEnabled(window_->FindObject("NEXT")));
  EXPECT_FALSE(IsEnabled(window_->FindObject("PREV")));
  // With no highlights in the shown article, notice 1005 leaves the position at 0.
  Notify(1005);
  EXPECT_EQ(window_->HighlightPosition(), 0);
  // Switching to the dictionary that has them shows its results.
  window_->SwitchTo(1);
  EXPECT_GT(window_->HighlightCount(), 0);
  // Leaving search mode forgets every hit.
  SetChecked(window_->FindObject("FIND"), false);
  Notify(1007);
  EXPECT_FALSE(window_->InSearchMode());
  for (int i = 0; i < window_->Count(); ++i) EXPECT_EQ(window_->Hits(i), 0u);
}

TEST_F(DictionaryTest, AHyperlinkOutsideTheTitleChangesNothingAndWritesNothing) {
  Open();
  window_->LookUpWord(FromUtf8("автогол"), "");
  std::string before = PaneTopic(0);
  window_->SetRecordFlag(true);
  // -1 and 0x7FFFFFF0 are addresses outside the title: the pane stays as it was, and nothing is
  // written even though recording is on.
  for (std::int32_t address : {-1, 0x7FFFFFF0}) window_->Jump(address);
  EXPECT_EQ(PaneTopic(0), before);
  EXPECT_TRUE(dictionaryOwner_->pairs.empty());
  // A real one moves the pane, the list and the field, and is written.
  window_->SetRecordFlag(true);
  window_->Jump(vaMVConvertContextString(titles_[0], "a_gol"));
  EXPECT_EQ(PaneTopic(0), "ГОЛ");
  EXPECT_EQ(Edit(), "ГОЛ");
  ASSERT_EQ(dictionaryOwner_->pairs.size(), 1u);
  const JournalPair& pair = dictionaryOwner_->pairs[0];
  EXPECT_EQ(pair.before.payload[0], dictionary::action::kJumpBefore);
  EXPECT_EQ(pair.after.payload[0], dictionary::action::kJumpAfter);
  EXPECT_EQ(ToUtf8(pair.before.text),
            "Окно словарей. Гипертекстовый переход внутри словаря (ГОЛ).");
}

TEST_F(DictionaryTest, JournalRecordsNameTheDictionarySlotAndCarryTheirPayload) {
  Open();
  auto* folder = dynamic_cast<FolderObject*>(window_->FindObject("FOLDER"));
  // Showing page 2 and sending 53 with the folder as sender moves the window from 0 to 2, and that
  // switch is the first pair.
  folder->ShowPage(2);
  Notify(53, SenderParam(folder));
  EXPECT_EQ(window_->Current(), 2);
  SetTextOf(window_->FindObject("EDIT"), FromUtf8("гол"));
  // Outside search mode GO writes nothing, which is why only two pairs are expected.
  Notify(1001);  // GO outside search mode: nothing
  SetChecked(window_->FindObject("FIND"), true);
  Notify(1007);
  Notify(1001);
  ASSERT_EQ(dictionaryOwner_->pairs.size(), 2u);
  const JournalPair& switched = dictionaryOwner_->pairs[0];
  for (const JournalRecord* r : {&switched.before, &switched.after}) {
    EXPECT_EQ(r->kind, kJournalToolDialog);
    EXPECT_EQ(r->subKind, 0);
    EXPECT_EQ(r->dialog, kDictionaryToolSlot);
    EXPECT_EQ(r->payload.size(), dictionary::kPayloadSize);
  }
  // The before record carries 6 and the slot switched from (0); the after record carries 7 and the
  // slot switched to (2).
  EXPECT_EQ(switched.before.payload[0], 6);
  EXPECT_EQ(switched.before.payload[1], 0);
  EXPECT_EQ(switched.after.payload[0], 7);
  EXPECT_EQ(switched.after.payload[1], 2);
  EXPECT_EQ(ToUtf8(switched.before.text), "Окно словарей. Переход в другой словарь (из 0 в 2).");
  const JournalPair& searched = dictionaryOwner_->pairs[1];
  EXPECT_EQ(searched.before.payload[0], 3);
  EXPECT_EQ(searched.after.payload[0], 4);
  EXPECT_EQ(searched.after.payload[2], 6);
  // The query as typed.
  std::string query = FromUtf8("гол");
  // 8 header bytes, then the query bytes, then 4 trailing bytes: 3 + 12 = 15 for this query, just
  // as "ab" gives 14 in the payload test below.
  ASSERT_EQ(searched.after.payload.size(), query.size() + 12);
  // The query sits at offset 8 in code page 1251 bytes, which is why it is compared with
  // FromUtf8("гол").
  EXPECT_EQ(std::string(searched.after.payload.begin() + 8,
                        searched.after.payload.begin() + 8 + static_cast<long>(query.size())),
            query);
  EXPECT_EQ(ToUtf8(searched.before.text), "Окно словарей. Поиск по заданному слову, (гол).");
}

TEST_F(DictionaryTest, TheSideColumnShowsTheCurrentDictionarysRow) {
  Open();
  plat::Rect client = plat::ClientRect(window_->Handle());
  // Right of the lists, inside the column.
  const plat::Point inRows{184, 130};
  ASSERT_LT(inRows.y, client.bottom - 3);
  // Taken out of order (0, 2, 1), so a column that only steps forward would fail.
  for (int index : {0, 2, 1}) {
    SCOPED_TRACE(index);
    window_->SwitchTo(index);
    // The whole window is invalidated and repainted before the pixel is read.
    window_->Invalidate(nullptr, true);
    Run();
    EXPECT_EQ(At(window_->Handle(), inRows), ColumnColour(index));
    EXPECT_EQ(window_->PanelPicture(), Data("bk_dic" + std::to_string(index) + ".bmp"));
  }
}

// ---- the rules without a window ----

TEST(DictionaryWords, SameWordIgnoresCaseTheSoftMarkAndYo) {
  // Each pair is compared in code page 1251, after FromUtf8.
  struct Case {
    const char* left;
    const char* right;
    bool same;
  };
  const Case cases[] = {
      {"гол", "ГОЛ", true},
      {"ШТАНГА\u0098", "штанга", true},
      {"\u0098ГОЛ", "гол", true},
      // Only the first mark is dropped.
      {"ГО\u0098Л\u0098", "ГОЛ\u0098", false},
      {"ёлка", "ЕЛКА", true},
      {"ЕЛКА", "Ёлка", true},
      {"ГОЛ", "ГОЛЫ", false},
      {"", "", true},
      {"БЕГ", "БЕК", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " / " + c.right);
    EXPECT_EQ(dictionary::SameWord(FromUtf8(c.left), FromUtf8(c.right)), c.same);
  }
  // The text itself keeps its Ё.
  EXPECT_EQ(ToUtf8(dictionary::NormalizeHeadword(FromUtf8("ёлка"))), "ЁЛКА");
}

TEST(DictionaryWords, PictureStemsCutAtTheLastDotOfTheFileName) {
  struct Case {
    const char* path;
    const char* stem;
  };
  const Case cases[] = {
      {"C:\\LEXO\\Data\\Interf\\bk_dic.bmp", "C:\\LEXO\\Data\\Interf\\bk_dic"},
      {"\\home\\a.b\\lexoview-0.1\\Data\\Interf\\bk_dic.bmp",
       "\\home\\a.b\\lexoview-0.1\\Data\\Interf\\bk_dic"},
      {"/home/a.b/lexoview-0.1/Data/bk.dic.bmp", "/home/a.b/lexoview-0.1/Data/bk.dic"},
      {"\\home\\v0.1\\Data\\bk_dic", "\\home\\v0.1\\Data\\bk_dic"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dictionary::PictureStem(c.path), c.stem);
  }
  // The index and ".bmp" are appended to the stem: "bk_dic" with 2 gives "bk_dic2.bmp".
  EXPECT_EQ(dictionary::IndexedPicture("\\v0.1\\bk_dic", 2), "\\v0.1\\bk_dic2.bmp");
}

TEST(DictionaryWords, PayloadsAreTwelveBytesAndShortOnesAreRefused) {
  // The first three values take one byte each, a zero byte follows, then the 32-bit value least
  // significant byte first (0x01020304 gives 4, 3, 2, 1), then four zero bytes.
  auto plain = dictionary::Payload(10, 2, 6, 0x01020304);
  EXPECT_EQ(plain, (std::vector<unsigned char>{10, 2, 6, 0, 4, 3, 2, 1, 0, 0, 0, 0}));
  // A query goes in at offset 8, before the four zero bytes, so "ab" makes 14 bytes.
  auto query = dictionary::Payload(4, 1, 6, 7, "ab");
  EXPECT_EQ(query, (std::vector<unsigned char>{4, 1, 6, 0, 7, 0, 0, 0, 'a', 'b', 0, 0, 0, 0}));
  dictionary::DecodedPayload decoded;
  ASSERT_TRUE(dictionary::DecodePayload(query, decoded));
  EXPECT_EQ(decoded.query, "ab");
  EXPECT_EQ(decoded.selection, 7);
  // Any payload shorter than 12 bytes is refused, whatever its contents.
  for (std::size_t size : {0u, 1u, 11u}) {
    EXPECT_FALSE(dictionary::DecodePayload(std::vector<unsigned char>(size, 4), decoded));
  }
}

}  // namespace
}  // namespace lexo::testing
