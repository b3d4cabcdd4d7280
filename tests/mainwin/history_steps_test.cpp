// Back and forward through the main window on the demo disk: article changes recorded as
// pairs and in the history window, steps replayed with the journal off, UNDO/REDO following
// the journal, and replay refusing records that are not what their kind says (wrong tool
// slots, places that are not 12 bytes, names without terminators).
#include <gtest/gtest.h>

#include "mainwin/command_table.h"
#include "mainwin/requests.h"
#include "objects/list_object.h"
#include "plat/cp1251.h"
#include "plat/library.h"
#include "shell/history_dialog.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
using testing::ViewerTest;

// The plain navigator, with the places it was sent to and a name the test chooses.
class RecordingNavigator : public ArticleNavigator {
 public:
  bool ShowPlace(const ArticlePlace& place) override {
    shown.push_back(place);
    return ArticleNavigator::ShowPlace(place);
  }
  std::string CurrentName() const override {
    return name ? *name : ArticleNavigator::CurrentName();
  }
  std::vector<ArticlePlace> shown;
  std::optional<std::string> name;
};

// A tool window that notes the records handed back to it.
class RecordingTool : public ToolDialog {
 public:
  RecordingTool(PopupCreateInfo& record, DefaultWindowClass* owner)
      : ToolDialog("xRecordingTool", record, owner) {}
  void RestoreState(const JournalRecord& record) override { restored.push_back(record.dialog); }
  std::vector<int> restored;
};

class HistoryStepsTest : public ViewerTest {
 protected:
  void EnterArticles() {
    StartViewer();
    Main()->SetNavigator(&navigator_);
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    ASSERT_TRUE(stub_.IsLoaded());
    stub_.Find<void()>("JrnlStubReset")();
    ClearRecordedRequests();
  }
  void TearDown() override {
    if (Main()) Main()->SetNavigator(nullptr);
    ViewerTest::TearDown();
  }
  int Deletes() { return *stub_.Find<int>("JrnlStubDeletes"); }
  std::string LastText() { return stub_.Find<char>("JrnlStubLastText"); }
  int ItemState(int command) {
    MenuPanel* menu = Main()->SectionMenu();
    for (int i = 0; i < menu->ItemCount(); ++i) {
      if (menu->ItemAt(i).command == command) return menu->Objects()[i].object->State();
    }
    return -1;
  }
  bool UndoEnabled() { return ItemState(command::kUndo) == object_state::kNormal; }
  bool RedoEnabled() { return ItemState(command::kRedo) == object_state::kNormal; }
  void Step(bool back) {
    Main()->Send(WM_XNOTIFY, notify::kHistoryStep, back ? 1 : 0);
    Run();
  }

  RecordingNavigator navigator_;
  plat::Library stub_ = plat::Library::Load("JrnlLib.dll");
};

TEST_F(HistoryStepsTest, ThreeChangesTwoStepsBackAndANewChange) {
  EnterArticles();
  Journal& journal = *Main()->History();
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));  // the first article leaves nothing
  EXPECT_EQ(journal.Count(), 0);
  ASSERT_TRUE(Main()->GoToContext("sp_swimming"));
  ASSERT_TRUE(Main()->GoToContext("sp_gymnastics"));
  ASSERT_TRUE(Main()->GoToContext("sp_wrestling"));
  EXPECT_EQ(journal.Count(), 3);
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  HistoryDialog* history = Main()->GetHistoryDialog();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->VisitedCount(), 3);

  int gymnastics = navigator_.CurrentTopic();
  Step(true);
  Step(true);
  EXPECT_EQ(journal.Position(), 1);
  EXPECT_TRUE(UndoEnabled());
  EXPECT_TRUE(RedoEnabled());
  // The second step went back to the place swimming was left from: the places replayed are
  // exact, and replay added nothing anywhere.
  ASSERT_EQ(navigator_.shown.size(), 2u);
  EXPECT_NE(navigator_.CurrentTopic(), gymnastics);
  EXPECT_EQ(journal.Count(), 3);
  EXPECT_EQ(history->VisitedCount(), 3);

  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  EXPECT_EQ(Deletes(), 4);
  EXPECT_EQ(journal.Count(), 2);
  EXPECT_FALSE(RedoEnabled());
  EXPECT_TRUE(UndoEnabled());
}

TEST_F(HistoryStepsTest, AJumpToTheShownTopicMakesNoEntry) {
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  EXPECT_EQ(Main()->History()->Count(), 0);
  EXPECT_FALSE(Main()->GoToContext("no_such_context"));
  EXPECT_EQ(Main()->History()->Count(), 0);
}

TEST_F(HistoryStepsTest, UndoAndRedoFollowTheJournalState) {
  EnterArticles();
  struct Row {
    const char* step;
    int state;
    bool undo, redo;
  };
  const Row rows[] = {
      {"start", 3, false, false},  {"add", 4, true, false},     {"add", 2, true, false},
      {"back", 1, true, true},     {"back", 0, false, true},    {"forward", 1, true, true},
      {"forward", 2, true, false}, {"forward", 2, true, false},
  };
  const char* contexts[] = {"sp_athletics", "sp_swimming", "sp_gymnastics"};
  int next = 0;
  ASSERT_TRUE(Main()->GoToContext(contexts[next++]));
  for (const Row& row : rows) {
    std::string step = row.step;
    if (step == "add") {
      ASSERT_TRUE(Main()->GoToContext(contexts[next++]));
    }
    if (step == "back") Step(true);
    if (step == "forward") Step(false);
    EXPECT_EQ(Main()->History()->State(), row.state) << step;
    EXPECT_EQ(UndoEnabled(), row.undo) << step << " " << row.state;
    EXPECT_EQ(RedoEnabled(), row.redo) << step << " " << row.state;
  }
  // The title menu keeps both disabled.
  Main()->RunCommand(command::kTitul);
  Run();
  MenuPanel* title = Main()->TitleMenu();
  for (int i = 0; i < title->ItemCount(); ++i) {
    int c = title->ItemAt(i).command;
    if (c == command::kUndo || c == command::kRedo) {
      EXPECT_EQ(title->Objects()[i].object->State(), object_state::kDisabled);
    }
  }
}

TEST_F(HistoryStepsTest, LongArticleNamesAreCutToTheTextField) {
  EnterArticles();
  std::string prefix("Текстовое окно. Уход с топика "_cp);
  for (std::size_t length : {0u, 200u, 255u}) {
    navigator_.name = std::string(length, '\xE0');  // "а" in code page 1251
    ASSERT_TRUE(Main()->GoToContext(length % 2 ? "sp_swimming" : "sp_athletics"));
    ASSERT_TRUE(Main()->GoToContext(length % 2 ? "sp_athletics" : "sp_swimming"));
    std::string text = LastText();
    EXPECT_LE(text.size(), 255u) << length;
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_EQ(text.size(), std::min<std::size_t>(prefix.size() + length, 255));
  }
  // The payloads after the cut texts read back whole: each step lands on an exact place.
  navigator_.shown.clear();
  ArticlePlace before = navigator_.CurrentPlace();
  Step(true);
  ASSERT_EQ(navigator_.shown.size(), 1u);
  EXPECT_NE(navigator_.shown[0].address, -1);
  Step(false);
  ASSERT_EQ(navigator_.shown.size(), 2u);
  EXPECT_EQ(navigator_.shown[1], before);
}

TEST_F(HistoryStepsTest, ABigWindowOpenedAndClosedComesBackByItsWholeName) {
  EnterArticles();
  // Whole links of the demo disk: a picture, a table and a scheme; the journal keeps them
  // without terminators.
  for (std::string link :
       {"$m_t_100m,BIGPIC", "*t_100m,BIGTABLE", "$m_scheme_decathlon,BIGSCHEME"}) {
    SCOPED_TRACE(link);
    Main()->FollowLink(link);
    Run();
    EXPECT_EQ(Main()->BigWindowName(), link);
    DefaultWindowClass* window = Main()->BigWindowObject();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(window->Handle()));
    EXPECT_FALSE(plat::IsWindowEnabled(Main()->Handle()));
    // The reader closes it: the window journals its closing and 310 deletes it.
    plat::SendMessage(window->Handle(), plat::msg::kClose, 0, 0);
    Run();
    EXPECT_EQ(Main()->BigWindowObject(), nullptr);
    EXPECT_TRUE(Main()->BigWindowName().empty());
    Step(true);  // before the close: open again
    EXPECT_EQ(Main()->BigWindowName(), link);
    ASSERT_NE(Main()->BigWindowObject(), nullptr);
    EXPECT_TRUE(plat::IsWindowVisible(Main()->BigWindowObject()->Handle()));
    Step(true);  // before the opening: closed, the main window enabled again
    EXPECT_EQ(Main()->BigWindowObject(), nullptr);
    EXPECT_TRUE(Main()->BigWindowName().empty());
    EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
    Step(false);
    EXPECT_EQ(Main()->BigWindowName(), link);
    ASSERT_NE(Main()->BigWindowObject(), nullptr);
    Step(false);
    EXPECT_EQ(Main()->BigWindowObject(), nullptr);
    EXPECT_TRUE(Main()->BigWindowName().empty());
  }
}

TEST_F(HistoryStepsTest, ALinkToNoTopicOpensNothingAndJournalsNothing) {
  EnterArticles();
  bool undo = UndoEnabled();
  Main()->FollowLink("$m_nothing_here,BIGPIC");
  Run();
  EXPECT_EQ(Main()->BigWindowObject(), nullptr);
  EXPECT_TRUE(Main()->BigWindowName().empty());
  EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
  EXPECT_EQ(UndoEnabled(), undo);
}

TEST_F(HistoryStepsTest, ToolRecordsReachOnlyFilledSlotsOfTheTable) {
  EnterArticles();
  PopupCreateInfo record;
  std::vector<std::unique_ptr<RecordingTool>> tools;
  for (int slot : {0, 4, 7}) {
    tools.push_back(std::make_unique<RecordingTool>(record, Main()));
    Main()->SetToolDialog(slot, tools.back().get(), false);
  }
  for (int field : {0, 4, 7, 3, 9, 11, 200, -1, 8}) {
    JournalRecord replayed;
    replayed.kind = kJournalToolDialog;
    replayed.subKind = kJournalFullText;
    replayed.dialog = field;
    Main()->ReplayRecord(replayed);
  }
  EXPECT_EQ(tools[0]->restored, std::vector<int>{0});
  EXPECT_EQ(tools[1]->restored, std::vector<int>{4});
  EXPECT_EQ(tools[2]->restored, std::vector<int>{7});
  for (int slot : {0, 4, 7}) Main()->SetToolDialog(slot, nullptr, false);
}

TEST_F(HistoryStepsTest, OnlyATwelveBytePlaceMovesTheView) {
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  ArticlePlace there = navigator_.CurrentPlace();
  for (std::size_t size : {0u, 11u, 12u, 13u, 24u}) {
    navigator_.shown.clear();
    JournalRecord replayed;
    replayed.kind = kJournalArticle;
    std::vector<unsigned char> bytes = there.EncodeBytes();
    bytes.resize(size, 0);
    replayed.payload = bytes;
    Main()->ReplayRecord(replayed);
    EXPECT_EQ(navigator_.shown.size(), size == 12 ? 1u : 0u) << size;
  }
}

TEST_F(HistoryStepsTest, TheHistoryWindowTakesTheReaderBack) {
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  ArticlePlace athletics = navigator_.CurrentPlace();
  ASSERT_TRUE(Main()->GoToContext("sp_swimming"));
  ASSERT_TRUE(Main()->GoToContext("sp_gymnastics"));
  // Ctrl+H in the article section, with the keys at the main window (the find dialog that
  // opened with the section had them).
  plat::SetFocus(Main()->Handle());
  plat::headless::KeyDown(plat::key::kControl);
  plat::headless::KeyPress('H');
  plat::headless::KeyUp(plat::key::kControl);
  Run();
  HistoryDialog* history = Main()->GetHistoryDialog();
  ASSERT_EQ(Main()->ShownToolDialog(), history);
  ASSERT_TRUE(plat::IsWindowVisible(history->Handle()));
  auto* list = dynamic_cast<ListObject*>(history->FindObject("LIST"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->ItemCount(), 2);
  // The oldest entry is the article left first.
  ClickAt(plat::ClientToScreen(
      history->Handle(), {list->ItemRect().left + 20,
                          list->ItemRect().top + list->RowHeight() + list->RowHeight() / 2 + 3}));
  EXPECT_EQ(history->SelectedVisited(), athletics);
  SnapNow("history_window");
  ClickAt(ObjectCentre(*history, history->FindObject("GO")));
  EXPECT_EQ(navigator_.CurrentPlace().address, athletics.address);
  EXPECT_EQ(Main()->History()->Count(), 3);
}

}  // namespace
}  // namespace lexo
