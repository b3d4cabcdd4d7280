// The find-in-article window: its query inside the owner's article, the counter and steps, an
// empty query, closing, and where it opens.
#include "search/find_in_article_dialog.h"

#include <gtest/gtest.h>

#include "objects/radio_group_object.h"
#include "search/object_access.h"
#include "search/panel_fixture.h"

namespace lexo::testing {
namespace {

// Description section for the find window, appended to the panel sections in SetUp so that its
// RADIO can name the W1 and W2 buttons of [BUTTON]. EDIT takes the query, RADIO picks the match
// mode, LING is a checker, SET runs the query, PREV and NEXT step through hits, and STATIC shows
// the counter.
constexpr const char* kSimpleWord = R"(
[SIMPLEWORD]
NOBJECT=7
OBJECTS=EDIT,RADIO,SET,LING,PREV,NEXT,STATIC
EDIT="EDIT","EDIT","",{10,10,220,30},{2,2,208,18},""
RADIO="RADIO","RADIO","",{10,40,0,0},2,W1,W2
SET="BUTTON","SET","SET",{10,70,50,90},"b.bmp",0,0
LING="CHANGE","LING","",{60,70,80,90},"c.bmp",0,0
PREV="BUTTON","PREV","PREV",{100,70,140,90},"b.bmp",0,0
NEXT="BUTTON","NEXT","NEXT",{150,70,190,90},"b.bmp",0,0
STATIC="STATIC","STATIC","",{10,100,100,120},{0,0,90,20},""
)";

class FindInArticleTest : public SearchPanelTest {
 protected:
  // currentTopic is set before the window is built, so any kCurrentTopic notification the window
  // sends while searching is answered with topic 7.
  void SetUp() override {
    SearchPanelTest::SetUp();
    // Record reads Description(), so the section has to be described with SIMPLEWORD appended
    // before Record looks it up.
    Describe(std::string(kPanelSections) + kSimpleWord);
    PopupCreateInfo record = Record("SIMPLEWORD");
    dialog_->currentTopic = 7;
    window_ = std::make_unique<FindInArticleDialog>(record, dialog_->Handle());
    plat::ShowWindow(window_->Handle(), plat::ShowMode::Normal);
    Run();
  }
  void TearDown() override {
    // The window goes first, while its owner dialog_ still exists; the base TearDown resets
    // dialog_.
    window_.reset();
    SearchPanelTest::TearDown();
  }
  // Converts the UTF-8 query to cp1251 before setting it. It then sets LING and the RADIO choice,
  // and only then clears the dialog's records and clicks SET. As a result, the reports hold only
  // what the click causes.
  void Search(std::string_view utf8, bool morph, int choice = 0) {
    SetTextOf(window_->FindObject("EDIT"), plat::cp1251::FromUtf8(utf8));
    SetChecked(window_->FindObject("LING"), morph);
    dynamic_cast<RadioGroupObject*>(window_->FindObject("RADIO"))
        ->Select(choice, DrawContext::None());
    dialog_->Clear();
    ClickObject(*window_, "SET");
  }
  // Reads as "current / total", for example "1 / 3", and is empty when there are no hits.
  std::string Counter() { return TextOf(window_->FindObject("STATIC")); }
  bool Enabled(const char* name) { return IsEnabled(window_->FindObject(name)); }

  std::unique_ptr<FindInArticleDialog> window_;
};

// No query has run yet, so there is nothing to step through and both step buttons start disabled.
TEST_F(FindInArticleTest, OpensBesideTheOwnerWithStepsDisabled) {
  plat::Rect owner = plat::WindowRect(dialog_->Handle());
  plat::Rect rect = plat::WindowRect(window_->Handle());
  EXPECT_EQ(rect.left, owner.left + 352);
  EXPECT_EQ(rect.top, owner.top + 145);
  EXPECT_EQ(rect.Width(), 231);
  EXPECT_EQ(rect.Height(), 138);
  EXPECT_FALSE(Enabled("PREV"));
  EXPECT_FALSE(Enabled("NEXT"));
}

TEST_F(FindInArticleTest, QueryInTheShownArticleShowsTheFirstHit) {
  Search("чемпион тренер победа", true);
  // 207 first, then the article's topic, the hits and the first hit shown.
  std::vector<std::uint32_t> codes = dialog_->Codes();
  // Guards the index reads below.
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0], 207u);
  EXPECT_EQ(codes[1], 205u);
  EXPECT_EQ(codes[2], 201u);
  EXPECT_EQ(codes[3], 535u);
  ASSERT_NE(window_->Highlights(), nullptr);
  int count = lMVTopicHighlightCount(window_->Highlights());
  EXPECT_EQ(count, 3);
  // The first value reported under 535 is the address of highlight 0, which is the first hit
  // shown.
  EXPECT_EQ(dialog_->ValuesOf(535)[0], addrMVTopicHighlightAddress(window_->Highlights(), 0));
  EXPECT_EQ(Counter(), "1 / 3");
  EXPECT_FALSE(Enabled("PREV"));
  EXPECT_TRUE(Enabled("NEXT"));
  // Cleared so that ValuesOf(540) holds only the two steps. Those steps report 1 and 2, and the
  // counter reads each of them plus one, ending at "3 / 3".
  dialog_->Clear();
  ClickObject(*window_, "NEXT");
  ClickObject(*window_, "NEXT");
  EXPECT_EQ(dialog_->ValuesOf(540), (std::vector<plat::SecondParam>{1, 2}));
  EXPECT_EQ(Counter(), "3 / 3");
  // NEXT is disabled on the last hit, just as PREV was on the first.
  EXPECT_FALSE(Enabled("NEXT"));
  ClickObject(*window_, "PREV");
  EXPECT_EQ(Counter(), "2 / 3");
}

// Uses RADIO choice 1 with LING off. The stepper counts two words per match, one per query word,
// so the single place where both words occur reads "1 / 1".
TEST_F(FindInArticleTest, NearCountsMatchesOfAllItsWords) {
  Search("тренер чемпиона", false, 1);
  ASSERT_NE(window_->Highlights(), nullptr);
  EXPECT_EQ(window_->Stepper().WordsPerMatch(), 2);
  EXPECT_EQ(Counter(), "1 / 1");
  EXPECT_FALSE(Enabled("NEXT"));
}

// The second query's highlights replace the first's. An empty query then drops the highlights and
// the hit list, disables both steps and hands the owner a single 201 whose value is 0.
TEST_F(FindInArticleTest, SecondQueryReplacesTheFirstAndEmptyQueryClears) {
  Search("чемпион", true);
  ASSERT_NE(window_->Highlights(), nullptr);
  Search("победа", true);
  ASSERT_NE(window_->Highlights(), nullptr);
  EXPECT_EQ(Counter(), "1 / 1");
  Search("", true);
  EXPECT_EQ(window_->Highlights(), nullptr);
  EXPECT_EQ(window_->HitList(), 0u);
  EXPECT_EQ(dialog_->ValuesOf(201), (std::vector<plat::SecondParam>{0}));
  EXPECT_FALSE(Enabled("NEXT"));
  EXPECT_FALSE(Enabled("PREV"));
}

// A word that matches nothing leaves no hit list and an empty counter, and sends no 535.
TEST_F(FindInArticleTest, NothingFoundLeavesNoHits) {
  Search("абракадабра", true);
  EXPECT_EQ(window_->HitList(), 0u);
  EXPECT_EQ(Counter(), "");
  EXPECT_FALSE(dialog_->Got(535));
}

TEST_F(FindInArticleTest, CloseClearsHidesAndTellsTheOwner) {
  // Counts the topic lists alive before the search, so the check after closing shows that the
  // search's lists were all freed.
  std::int32_t live = lMVTopicListLiveCount();
  Search("чемпион", true);
  dialog_->Clear();
  plat::SendMessage(window_->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_EQ(TextOf(window_->FindObject("EDIT")), "");
  EXPECT_EQ(Counter(), "");
  EXPECT_EQ(window_->Highlights(), nullptr);
  EXPECT_TRUE(dialog_->Got(519));
  // The window is hidden, not destroyed: FindObject above still answers through it.
  EXPECT_FALSE(plat::IsWindowVisible(window_->Handle()));
  EXPECT_EQ(lMVTopicListLiveCount(), live);
}

// ArticleChanged drops the hits, the counter and NEXT, but EDIT keeps the cp1251 query so that it
// can be run again.
TEST_F(FindInArticleTest, ArticleChangeDropsHitsButKeepsTheText) {
  Search("чемпион", true);
  window_->ArticleChanged();
  EXPECT_EQ(window_->Highlights(), nullptr);
  EXPECT_EQ(Counter(), "");
  EXPECT_FALSE(Enabled("NEXT"));
  EXPECT_EQ(TextOf(window_->FindObject("EDIT")), plat::cp1251::FromUtf8("чемпион"));
}

}  // namespace
}  // namespace lexo::testing
