// The find dialogs of the article views in the real viewer on the demo disk: one find dialog and
// one find-in-article window per view, the word search's hits on the body pane, steps through
// the result list from the menu, the result menu items, the find window's steps, article and
// disk changes, and the reduced section's narrower dialog.
#include <gtest/gtest.h>

#include "article/article_window.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mv/compat.h"
#include "objects/radio_group_object.h"
#include "objects/topic_view.h"
#include "objects/word_wheel_list.h"
#include "plat/cp1251.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "search/object_access.h"
#include "shell/title_set.h"
#include "viewer_fixture.h"
#include "window/private_messages.h"

namespace lexo::testing {
namespace {

class FindGlueTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Main()->Views(), nullptr);
    ASSERT_NE(Main()->CurrentFindDialog(), nullptr);
  }
  ArticleViews& Views() const { return *Main()->Views(); }
  FindDialog& Find() const { return *Main()->CurrentFindDialog(); }
  FindInArticleDialog& FindWindow() const { return *Main()->CurrentFindWindow(); }
  TopicPaneObject* Body() const { return Views().Current()->article->View()->Body(); }
  std::string Counter() const { return TextOf(Find().FindObject("STATIC")); }
  Answer Notify(std::uint32_t code, SecondParam value = 0) {
    Answer answer = Main()->Send(WM_XNOTIFY, code, value);
    Run();
    return answer;
  }
  // The word panel's query as the reader types it and presses Enter.
  void SearchWords(std::string_view utf8) {
    Find().OpenPanel(panel_code::kWord, true);
    Run();
    WordPanel& words = *Find().Words();
    SetTextOf(words.FindObject("EDIT"), plat::cp1251::FromUtf8(utf8));
    plat::SendMessage(words.Handle(), WM_XNOTIFY, search_notify::kEnter,
                      SenderParam(words.FindObject("EDIT")));
    Run();
  }
  // The number of hits of the body pane's highlights inside the shown topic.
  int HitsInShownTopic() const {
    MVHGLOBAL shown = Body()->Highlights();
    if (!shown) return 0;
    MVHGLOBAL inTopic = hMVHighlightsInTopic(shown, Views().Current()->article->TopicNumber());
    if (!inTopic) return 0;
    const int count = lMVTopicHighlightCount(inTopic);
    MVGlobalFree(inTopic);
    return count;
  }
  int MenuState(int command) const {
    MenuPanel* menu = Main()->SectionMenu();
    for (int i = 0; i < menu->ItemCount(); ++i) {
      if (menu->ItemAt(i).command == command) return menu->Objects()[i].object->State();
    }
    return -1;
  }
};

TEST_F(FindGlueTest, EveryViewHasItsOwnFindDialogAndSlotZeroFollowsTheCurrentView) {
  FindDialog* first = Main()->CurrentFindDialog();
  EXPECT_EQ(Main()->ToolDialogAt(tool_slot::kFind), first);
  EXPECT_GT(first->EntryCount(), 0);
  EXPECT_EQ(Counter(), "0 / " + std::to_string(first->EntryCount()));

  Main()->RunCommand(command::kFind);
  Run();
  EXPECT_EQ(Main()->ShownToolDialog(), first);
  EXPECT_TRUE(plat::IsWindowVisible(first->Handle()));
  Snap("find_opened");

  Notify(view_notify::kAddView);
  ASSERT_EQ(Views().Count(), 2);
  FindDialog* second = Views().At(1).find.get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(Views().At(1).findInArticle, nullptr);
  Views().MakeCurrent(1);
  EXPECT_EQ(Main()->ToolDialogAt(tool_slot::kFind), second);

  // The shown find dialog closes with its view; nothing points at it afterwards.
  Views().MakeCurrent(0);
  Notify(view_notify::kCloseView);
  ASSERT_EQ(Views().Count(), 1);
  EXPECT_EQ(Main()->ShownToolDialog(), nullptr);
  EXPECT_EQ(Main()->ToolDialogAt(tool_slot::kFind), second);
  Main()->RunCommand(command::kFind);
  Run();
  EXPECT_EQ(Main()->ShownToolDialog(), second);
}

TEST_F(FindGlueTest, TheResultCodeSetsTheMenuItemsOfTheResultList) {
  ASSERT_NE(Main()->SectionMenu(), nullptr);
  // The find dialog sends 0 for a list with entries and 3 for an empty one.
  struct Row {
    SecondParam value;
    int next;
    int previous;
  };
  const Row rows[] = {{3, 1, 1}, {0, 0, 0}, {kResultsNoNext, 1, 0}, {kResultsNoPrev, 0, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(Notify(search_notify::kResultsChanged, row.value), 1);
    EXPECT_EQ(MenuState(command::kNextArticle), row.next);
    EXPECT_EQ(MenuState(command::kPrevArticle), row.previous);
  }
}

TEST_F(FindGlueTest, WordFormsLightTheShownArticleAndTheMenuStepsThroughTheResults) {
  Main()->RunCommand(command::kFind);
  Run();
  SearchWords("чемпионами");
  const int found = Find().List()->ItemCount();
  ASSERT_GE(found, 15);
  EXPECT_EQ(Counter(), "0 / " + std::to_string(found));
  EXPECT_EQ(MenuState(command::kNextArticle), 0);
  // The body pane holds its own copy of the query's hits.
  ASSERT_NE(Body()->Highlights(), nullptr);

  Main()->RunCommand(command::kNextArticle);
  Run();
  EXPECT_EQ(Counter(), "1 / " + std::to_string(found));
  const std::int32_t firstTopic = Views().Current()->article->TopicNumber();
  EXPECT_GT(HitsInShownTopic(), 0);
  Main()->RunCommand(command::kNextArticle);
  Run();
  EXPECT_EQ(Counter(), "2 / " + std::to_string(found));
  EXPECT_NE(Views().Current()->article->TopicNumber(), firstTopic);
  EXPECT_GT(HitsInShownTopic(), 0);
  Snap("find_hits");
  Main()->RunCommand(command::kPrevArticle);
  Run();
  EXPECT_EQ(Counter(), "1 / " + std::to_string(found));
  EXPECT_EQ(Views().Current()->article->TopicNumber(), firstTopic);
  EXPECT_EQ(plat::FocusWindow(), Main()->Handle());

  // Alt+Q: everything reset, the hits leave the pane.
  plat::SendMessage(Find().Handle(), plat::msg::kSystemKeyDown, 'Q', 0);
  Run();
  EXPECT_EQ(Counter(), "0 / " + std::to_string(Find().EntryCount()));
  EXPECT_EQ(Body()->Highlights(), nullptr);
}

TEST_F(FindGlueTest, TheFindWindowStepsThroughTheHitsOfTheShownArticle) {
  Main()->GoToContext("history_agon");
  Run();
  Notify(538);
  FindInArticleDialog& window = FindWindow();
  ASSERT_TRUE(plat::IsWindowVisible(window.Handle()));
  plat::Rect main = plat::WindowRect(Main()->Handle());
  EXPECT_EQ(plat::WindowRect(window.Handle()).left, main.left + kFindInArticleOffset.x);
  EXPECT_EQ(plat::WindowRect(window.Handle()).top, main.top + kFindInArticleOffset.y);

  SetTextOf(window.FindObject("EDIT"), plat::cp1251::FromUtf8("агониады"));
  window.RunQuery();
  Run();
  const int count = window.Stepper().Count();
  ASSERT_GT(count, 2);
  EXPECT_EQ(TextOf(window.FindObject("STATIC")), "1 / " + std::to_string(count));
  // The pane shows the article's hits and scrolls to each one stepped to.
  EXPECT_EQ(HitsInShownTopic(), count);
  const int top = Body()->ScrollPosition(true);
  for (int i = 1; i < count; ++i) window.Next();
  Run();
  EXPECT_EQ(TextOf(window.FindObject("STATIC")),
            std::to_string(count) + " / " + std::to_string(count));
  EXPECT_GT(Body()->ScrollPosition(true), top);
  EXPECT_FALSE(IsEnabled(window.FindObject("NEXT")));
  Snap("find_window_last_hit");
  for (int i = 1; i < count; ++i) window.Prev();
  Run();
  EXPECT_EQ(TextOf(window.FindObject("STATIC")), "1 / " + std::to_string(count));

  // Another article: the hits go, the typed text stays.
  Main()->GoToContext("sp_swimming");
  Run();
  EXPECT_EQ(TextOf(window.FindObject("STATIC")), "");
  EXPECT_EQ(window.Stepper().Count(), 0);
  EXPECT_EQ(TextOf(window.FindObject("EDIT")), plat::cp1251::FromUtf8("агониады"));

  // A second 538 gives the shown window the focus.
  Notify(538);
  EXPECT_EQ(plat::FocusWindow(), window.Handle());
}

TEST_F(FindGlueTest, ADiskChangeHandsTheTitlesBackAndTakesTheNewOnes) {
  SearchWords("чемпионами");
  const int entries = Find().EntryCount();
  Main()->ReattachTitles();
  Run();
  EXPECT_EQ(Find().EntryCount(), entries);
  EXPECT_EQ(Counter(), "0 / " + std::to_string(entries));
  EXPECT_EQ(Find().List()->ItemCount(), entries);
  // The new titles search again.
  SearchWords("чемпионами");
  EXPECT_GE(Find().List()->ItemCount(), 15);
  EXPECT_LT(Find().List()->ItemCount(), entries);
}

TEST_F(FindGlueTest, TheReducedSectionSearchesWordsOnlyAndRecordsGetNoFindDialog) {
  ArticleView reduced;
  Main()->BuildFindDialogs(reduced, main_mode::kReduced);
  ASSERT_NE(reduced.find, nullptr);
  ASSERT_NE(reduced.findInArticle, nullptr);
  auto* radio = dynamic_cast<RadioGroupObject*>(reduced.find->FindObject("RADIO"));
  ASSERT_NE(radio, nullptr);
  ASSERT_EQ(radio->MemberCount(), 3);
  EXPECT_TRUE(IsEnabled(radio->Member(0)));
  EXPECT_FALSE(IsEnabled(radio->Member(1)));
  EXPECT_FALSE(IsEnabled(radio->Member(2)));
  EXPECT_FALSE(IsEnabled(reduced.find->FindObject("WPERS")));
  EXPECT_FALSE(IsEnabled(reduced.find->FindObject("107")));
  ASSERT_NE(reduced.find->Words(), nullptr);
  EXPECT_FALSE(IsEnabled(reduced.find->Words()->FindObject("ADD")));
  // The encyclopedia's own dialog keeps every choice.
  EXPECT_TRUE(IsEnabled(Find().FindObject("WPERS")));

  ArticleView records;
  Main()->BuildFindDialogs(records, main_mode::kRecords);
  EXPECT_EQ(records.find, nullptr);
  EXPECT_EQ(records.findInArticle, nullptr);
}

}  // namespace
}  // namespace lexo::testing
