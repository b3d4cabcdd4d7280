// The criterion panels and the find dialog on the headless screen: a description file with the
// search sections written by the test, checker skins, the search titles, and a dialog window
// that records what the panels report (journal pairs copied while they are valid).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "search/search_codes.h"
#include "search/search_fixture.h"
#include "search/search_journal.h"
#include "shell/title_set.h"
#include "support/dialog_fixture.h"

namespace lexo::testing {

// The panels' sections. Checkers are CHANGE objects 20 x 20; buttons 40 x 20.
inline constexpr const char* kPanelSections = R"([BUTTON]
W1={0,0,60,20},"r.bmp",0,0
W2={70,0,130,20},"r.bmp",0,0
K1={0,0,40,20},"r.bmp",0,0
K2={45,0,85,20},"r.bmp",0,0
K3={90,0,130,20},"r.bmp",0,0
[SCROLLER]
SC_EXPL={0,0,14,200},{0,14,14,186},4,56,4,"track.bmp",,,,,
[FINDWORD]
SIZE={242,138,242,138}
NOBJECT=8
OBJECTS=RADIO,EDIT,GO,LING,ADD,CLOSE,RESET,COLLAPS
RADIO="RADIO","RADIO","",{10,10,0,0},2,W1,W2
EDIT="EDIT","EDIT","",{10,40,230,60},{2,2,218,18},""
GO="CHANGE","GO","GO",{10,70,30,90},"c.bmp",0,0
LING="CHANGE","LING","",{40,70,60,90},"c.bmp",0,0
ADD="CHANGE","ADD","",{70,70,90,90},"c.bmp",0,0
CLOSE="BUTTON","CLOSE","CLOSE",{100,100,140,120},"b.bmp",0,0
RESET="BUTTON","RESET","RESET",{150,100,190,120},"b.bmp",0,0
COLLAPS="BUTTON","COLLAPS","COLLAPS",{200,100,240,120},"b.bmp",0,0
[FINDMED]
SIZE={201,252,201,252}
GROUPS=pict,video,sound,map,
NOBJECT=9
OBJECTS=SET1,SET2,SET3,SET4,All,SETALL,RESET,CLOSE,SET5
SET1="CHANGE","SET1","SET",{10,10,30,30},"c.bmp",0,0
SET2="CHANGE","SET2","SET",{10,40,30,60},"c.bmp",0,0
SET3="CHANGE","SET3","SET",{10,70,30,90},"c.bmp",0,0
SET4="CHANGE","SET4","SET",{10,100,30,120},"c.bmp",0,0
SET5="CHANGE","SET5","SET",{10,130,30,150},"c.bmp",0,0
All="CHANGE","All","SET",{100,10,120,30},"c.bmp",0,0
SETALL="BUTTON","SETALL","COLLAPS",{100,40,140,60},"b.bmp",0,0
RESET="BUTTON","RESET","RESET",{100,70,140,90},"b.bmp",0,0
CLOSE="BUTTON","CLOSE","CLOSE",{100,100,140,120},"b.bmp",0,0
[FINDRUBR]
SIZE={349,310,349,310}
EXPLORER={4,24,345,300},{0,0,320,276},"rubr.txt",SC_EXPL
NOBJECT=2
OBJECTS=RESET,CLOSE
RESET="BUTTON","RESET","RESET",{4,2,44,22},"b.bmp",0,0
CLOSE="BUTTON","CLOSE","CLOSE",{300,2,340,22},"b.bmp",0,0
)";

// Rubric tree written to rubr.txt, the file named by FINDRUBR's EXPLORER. The top level holds
// nodes 36 and 39, and node 36 holds nodes 37 and 38. The rubric tests check nodes 37, 38 and 39.
inline constexpr const char* kRubricTree =
    "ITEMSTRUCT: 200,16,TEXT\n"
    "GROUPSTRUCT: 200,16,TEXT\n"
    "ITEM: \"\",200,16,\"Arial Cyr\",8,0,0x141414\n"
    "GROUPITEM: \"\",200,16,\"Arial Cyr\",8,2,0x141414\n"
    "GROUPCHECKER: \"close.bmp\",\"open.bmp\",16,14\n"
    "SELECTCHECKER: \"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14\n"
    "BEGIN:\n"
    "{2\n36 \"Люди и события\"\n39 \"Места\"\n"
    "36 {2\n37 \"Спортсмены\"\n38 \"События\"\n";

// The panels' dialog: records codes and values, copies journal pairs, counts criteria changes
// and answers 205 with a topic.
class PanelDialog : public TestOwner {
 public:
  // WM_XCRITERIA is only counted and returns 0 without reaching TestOwner. Journal pairs fall
  // through to TestOwner after being copied. Current-topic queries are recorded here and answered
  // with currentTopic instead of reaching TestOwner.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XCRITERIA) {
      ++criteriaChanges;
      return 0;
    }
    // The pair is read out of second while the message is still being handled. A zero second
    // carries no pair and is skipped.
    if (code == WM_XNOTIFY && first == search_notify::kJournalPair && second) {
      pairs.push_back(JournalPairOf(second));
    }
    if (code == WM_XNOTIFY && first == search_notify::kCurrentTopic) {
      // The report is stored under the notification kind in first, not under WM_XNOTIFY, so
      // ValuesOf can find it by that kind.
      reports.push_back({static_cast<std::uint32_t>(first), second});
      return currentTopic;
    }
    return TestOwner::OnMessage(code, first, second);
  }
  // Returns the values of one code in arrival order, and an empty vector when the code never came.
  std::vector<plat::SecondParam> ValuesOf(std::uint32_t code) const {
    std::vector<plat::SecondParam> values;
    for (const Report& r : reports) {
      if (r.code == code) values.push_back(r.value);
    }
    return values;
  }
  // currentTopic is left as it is, so a topic set in SetUp survives the Clear calls made by tests.
  void Clear() {
    reports.clear();
    pairs.clear();
    criteriaChanges = 0;
  }

  std::vector<JournalPair> pairs;
  int criteriaChanges = 0;
  Answer currentTopic = 0;
};

class SearchPanelTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Each skin matches its objects' sizes: c.bmp is 20 x 20 for checkers, b.bmp is 40 x 20 for
    // buttons, and r.bmp is 60 x 20 for the radio's W1 and W2.
    WriteFaceSkin(Data("c.bmp"), 20, 20, 7);
    WriteFaceSkin(Data("b.bmp"), 40, 20, 4);
    WriteFaceSkin(Data("r.bmp"), 60, 20, 7);
    WriteFaceSkin(Data("close.bmp"), 16, 14, 1);
    WriteFaceSkin(Data("open.bmp"), 16, 14, 1);
    WriteFaceSkin(Data("ch_off.bmp"), 16, 14, 1);
    WriteFaceSkin(Data("ch_on.bmp"), 16, 14, 1);
    WriteFaceSkin(Data("ch_mark.bmp"), 16, 14, 1);
    // Track for SC_EXPL, 14 pixels wide like the scroller's rect.
    WriteBmp(Data("track.bmp"), 14, 64, [](int, int) { return plat::Colour{0x80B080}; });
    WriteDescription(Data("rubr.txt"), kRubricTree);
    Describe(kPanelSections);
    dialog_ = std::make_unique<PanelDialog>();
    titles_ = std::make_unique<OpenSearchTitles>();
  }
  void TearDown() override {
    // Released in reverse order of creation, before the base fixture tears down the screen.
    titles_.reset();
    dialog_.reset();
    DialogTest::TearDown();
  }
  // A creation record for a section of the test's description.
  PopupCreateInfo Record(const char* section) {
    // Carries the section name, the described file and both title handles that a panel needs to
    // build itself.
    PopupCreateInfo record;
    record.section = section;
    record.file = Description();
    record.titles.title = titles_->main;
    record.titles.mediaTitle = titles_->media;
    return record;
  }
  // Clicks an object of a window in its middle.
  void ClickObject(PopupWindow& window, const char* name) {
    InterfaceObject* object = window.FindObject(name);
    // A failed ASSERT here ends only this helper; the calling test carries on.
    ASSERT_NE(object, nullptr) << name;
    plat::Rect b = object->GetBounds();
    // The window is shown first, so a window hidden earlier still takes the click.
    plat::ShowWindow(window.Handle(), plat::ShowMode::Normal);
    // For SET at {10,70,50,90}, the click lands at (30,80).
    Click(window.Handle(), {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  }

  std::unique_ptr<PanelDialog> dialog_;
  std::unique_ptr<OpenSearchTitles> titles_;
};

}  // namespace lexo::testing
