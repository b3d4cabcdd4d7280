// The main window's answers to notifications on the demo disk (a table over its codes), the
// hit numbers of 540, the answers panels rely on before a go, the keyboard of the main screen,
// and disk changes with a pending disk.
#include <gtest/gtest.h>

#include "article/outline_window.h"
#include "controls/media_button_bar.h"
#include "dialogs/modal_message.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/requests.h"
#include "objects/list_object.h"
#include "plat/effects.h"
#include "plat/message_params.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "shell/folders.h"
#include "shell/history_dialog.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "support/probe.h"
#include "tools/see_also_dialog.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

// The plain navigator with stored search hits.
class HitNavigator : public ArticleNavigator {
 public:
  // HitCount returns a fixed 3, so the valid hit indices are 0 to 2; the 540 test relies on this
  // to see which numbers reach ShowHit.
  int HitCount() const override { return 3; }
  // Records each index it is asked to show and always reports success, so the test can compare the
  // exact sequence of accepted hit numbers afterwards.
  bool ShowHit(int index) override {
    shown.push_back(index);
    return true;
  }
  // Indices passed to ShowHit, in call order; empty until the main window forwards a hit.
  std::vector<int> shown;
};

// Fixture for the notification tests: it puts the viewer in the article section and gives helpers
// that send notifications and read back the requests, messages and effects they leave.
class NotifyTest : public ViewerTest {
 protected:
  // Starts the viewer, enters the encyclopedia mode through the article command and opens
  // sp_athletics, then wipes every record so each test sees only what its own steps produce.
  void EnterArticles() {
    StartViewer();
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    Main()->GoToContext("sp_athletics");
    Clear();
  }
  // Empties all four recorders (target requests, shown messages, platform effects, modal records);
  // rows call it before each step so their expectations compare against that step's output alone.
  static void Clear() {
    ClearRecordedRequests();
    ClearShownMessages();
    plat::headless::ClearRecordedEffects();
    plat::headless::ClearModalRecords();
  }
  // Sends WM_XNOTIFY with the code as first parameter and drains the loop before returning, so
  // anything the code posts has been recorded by the time the caller checks.
  Answer Notify(std::uint32_t code, SecondParam value = 0) {
    Answer answer = Main()->Send(WM_XNOTIFY, code, value);
    Run();
    return answer;
  }
  // Passes a C string through the second parameter as a pointer; the string must outlive the
  // Notify call, which the literals used here do.
  static SecondParam Text(const char* text) { return reinterpret_cast<SecondParam>(text); }
  // Keeps only the target names of the recorded requests, in order, so a row can compare them with
  // a short list such as {"previews"}.
  static std::vector<std::string> Targets() {
    std::vector<std::string> out;
    for (const TargetRequest& r : RecordedRequests()) out.push_back(r.target);
    return out;
  }
  // Counts recorded effects of one kind; each matching comparison adds 1.
  static int Count(plat::EffectKind kind) {
    int n = 0;
    for (const plat::Effect& e : plat::headless::RecordedEffects()) n += e.kind == kind;
    return n;
  }
};

// One row of the table: the code and second parameter sent, the answer expected, the target
// requests it must record in order, and the one message section it must show.
struct NotifyCase {
  std::uint32_t code;
  SecondParam value;
  Answer answer;
  std::vector<std::string> requests;
  const char* message;  // shown message section, or null
};

// Sends every row in turn on one article and checks its answer, requests and message, and that the
// main window stays enabled in the article section.
TEST_F(NotifyTest, EveryCodeOfTheTableAnswersAndActs) {
  EnterArticles();
  // No media beside the article: a picture hotspot takes the strip's way, not the preview's.
  Main()->FollowLink("#no_such_media");
  Run();
  // Static so the address held in rectParam stays valid for every row that passes it.
  static const plat::Rect rect{0, 0, 10, 10};
  const auto rectParam = reinterpret_cast<SecondParam>(&rect);
  // Rows run in order over shared state, so later rows depend on earlier ones: 555 steps back over
  // the article 520 opened.
  const NotifyCase rows[] = {
      {1, rectParam, 1, {}, nullptr},
      {15, 0, 1, {}, nullptr},
      {104, Text("?pop_marathon"), 1, {}, nullptr},
      {351, 0, 1, {}, nullptr},
      {108, 0, 1, {"previews"}, nullptr},
      {201, 0, 1, {}, nullptr},
      {452, 0, 1, {}, nullptr},
      {206, 0, 0, {}, nullptr},
      {209, 0, 1, {}, nullptr},
      {213, 0, 1, {}, nullptr},
      {212, 0, 1, {}, "MESS_8CD"},
      {533, 0, 1, {}, "MESS_8CD"},
      {242, Text(""), 1, {}, nullptr},
      // Only an article window's selection is looked up; any other value is not one.
      {242, Text("бег"), 1, {}, nullptr},
      {250, 0, 1, {}, nullptr},
      // Links to no media topic: asked for, nothing opens (the demo disk's open and close).
      {303, Text("$p_2,BIGPIC"), 1, {"bigwindow"}, nullptr},
      {304, 3, 1, {"bigwindow"}, nullptr},
      {306, 0, 0, {}, nullptr},
      {307, 0, 1, {}, nullptr},
      {308, 0, 1, {"close"}, nullptr},
      {309, 0, 1, {}, nullptr},
      {311, 0, 1, {"panel-again"}, nullptr},
      {523, 0, 1, {"panel-again"}, nullptr},
      {312, 0, 1, {}, nullptr},
      {371, 0, 1, {"bookmarks"}, nullptr},
      {505, 0, 1, {}, nullptr},
      {380, 0, 1, {}, "DICMESS"},
      {420, 0, 1, {}, nullptr},
      {420, 6, 1, {}, "MESS_8CD"},
      {502, 0, 1, {}, nullptr},
      {506, 0, 1, {}, nullptr},
      {510, 0, 1, {}, nullptr},
      {511, 1, 1, {}, nullptr},
      {519, 0, 1, {}, nullptr},
      {520, Text("sp_swimming"), 1, {}, nullptr},
      {520, Text("no_such_context"), 0, {}, nullptr},
      {524, 0, 1, {"panel-close"}, nullptr},
      {534, 0, 1, {}, nullptr},
      {538, 0, 1, {}, nullptr},
      {540, 0, 1, {}, nullptr},
      {542, Text("readme.txt"), 1, {}, nullptr},
      {548, 0, 1, {"jump"}, nullptr},
      {549, 0, 1, {}, nullptr},
      // Back over the last change (520's article): no big window opened to close; the article
      // left shows its strip's first media again.
      {555, 1, 1, {"previews"}, nullptr},
      {581, 6, 1, {}, nullptr},
  };
  for (const NotifyCase& row : rows) {
    // Tags each failure with the row's code, since 242, 420 and 520 each appear in more than one
    // row.
    SCOPED_TRACE(row.code);
    Clear();
    // For a row that shows a message, Escape is queued before the send so the message box is
    // dismissed while the loop runs instead of waiting for the reader.
    if (row.message) plat::headless::KeyPress(plat::key::kEscape);
    EXPECT_EQ(Notify(row.code, row.value), row.answer);
    EXPECT_EQ(Targets(), row.requests);
    // A row with a message must show exactly that section; a row without one must show none at
    // all.
    if (row.message) {
      EXPECT_EQ(ShownMessages(), std::vector<std::string>{row.message});
    } else {
      EXPECT_TRUE(ShownMessages().empty());
    }
    // Nothing here asks the exit question or leaves the article section.
    EXPECT_TRUE(plat::headless::ModalRecords().empty());
    EXPECT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
  }
}

// Walks every code the main window lists as its own and checks that AnswerNotification gives a
// value, skipping codes that wait for the reader, leave the section, step through places or are
// already in the table.
TEST_F(NotifyTest, EveryCodeTheWindowClaimsIsAnswered) {
  EnterArticles();
  for (std::uint32_t code : MainWindowNotificationCodes()) {
    // These either wait for the reader, leave the section or step through places: their own
    // tests cover them.
    // 16 to 19 are the tooltips' own, answered beside the table.
    if (code == 16 || code == 17 || code == 18 || code == 19 || code == 212 || code == 533 ||
        code == 380 || code == 310 || code == 509 || code == 316 || code == 101 || code == 102 ||
        code == 107 || code == 303 || code == 541 || code == 242 || code == 304 || code == 15 ||
        code == 250 || code == 1 || code == 104 || code == 351 || code == 549 || code == 542 ||
        code == 511 || code == 420) {
      continue;
    }
    // has_value tells an answered code from an unclaimed one; the answer itself may be 0.
    EXPECT_TRUE(Main()->AnswerNotification(code, 0).has_value()) << code;
  }
  // An unclaimed code, and 100 which belongs to the article views, must both give an empty
  // optional.
  EXPECT_FALSE(Main()->AnswerNotification(9999, 0).has_value());
  EXPECT_FALSE(Main()->AnswerNotification(100, 0).has_value());  // the article views'
}

// 306 and 213, which the table shows answering with no request, and the unclaimed 9999 must not
// move the navigator, add history, open a modal or show a message.
TEST_F(NotifyTest, CloseRequestsAndUnknownCodesChangeNothing) {
  EnterArticles();
  // Place and history length are taken before the sends so any change they cause shows up.
  ArticlePlace place = Main()->Navigator().CurrentPlace();
  int entries = Main()->History()->Count();
  for (std::uint32_t code : {306u, 213u, 9999u}) Notify(code, 0);
  EXPECT_EQ(Main()->Navigator().CurrentPlace(), place);
  EXPECT_EQ(Main()->History()->Count(), entries);
  EXPECT_TRUE(plat::headless::ModalRecords().empty());
  EXPECT_TRUE(ShownMessages().empty());
}

// The same sends run with kSetSaveCoordMedia off and then on: 221 answers 1 and a StopSound effect
// is recorded only with the flag on.
TEST_F(NotifyTest, SoundsOnlyWithInterfaceSounds) {
  EnterArticles();
  for (bool on : {false, true}) {
    Settings().WriteFlag(kSetSaveCoordMedia, on);
    Clear();
    // 8 and 9 are sent first and their answers are not checked; only what 221 does after them is.
    Notify(8, 1);
    Notify(9, 0);
    EXPECT_EQ(Notify(221, 0), on ? 1 : 0);
    EXPECT_EQ(Count(plat::EffectKind::StopSound) > 0, on) << on;
  }
}

// 508 with a help context: 0 to 199 record one help effect on help.hlp, while 200 and negative
// numbers record none.
TEST_F(NotifyTest, HelpBelowTwoHundredAsPopupOrTopic) {
  EnterArticles();
  struct Row {
    int context;
    bool shown;
    std::uint32_t style;
  };
  // 19 and 81 expect style 1, 18 and 199 style 0; 199 and 200 pin the upper bound and -1 the
  // lower.
  const Row rows[] = {{19, true, 1},  {18, true, 0},   {81, true, 1},
                      {199, true, 0}, {200, false, 0}, {-1, false, 0}};
  for (const Row& row : rows) {
    Clear();
    Notify(508, static_cast<SecondParam>(row.context));
    // ASSERT so that back() below never reads an effect this send did not make.
    ASSERT_EQ(Count(plat::EffectKind::Help), row.shown ? 1 : 0) << row.context;
    if (row.shown) {
      const plat::Effect& help = plat::headless::RecordedEffects().back();
      // The effect's number carries the context unchanged and its detail carries the style.
      EXPECT_EQ(help.number, static_cast<std::uint32_t>(row.context));
      EXPECT_EQ(help.detail, row.style) << row.context;
      EXPECT_TRUE(help.target.ends_with("help.hlp"));
    }
  }
}

// Moves by address with 503, by topic with 514, reads the topic back with 205, then returns
// through the history window with 506.
TEST_F(NotifyTest, PlacesByAddressTopicAndHistory) {
  EnterArticles();
  HMVTITLE title = Current().title;
  // 503 takes an address, so the expected topic is lMVTopicOfAddr of that same address.
  std::int32_t swimming = addrMVConvertContextString(title, "sp_swimming");
  int entries = Main()->GetHistoryDialog()->VisitedCount();
  Notify(503, static_cast<SecondParam>(swimming));
  EXPECT_EQ(Main()->Navigator().CurrentTopic(), lMVTopicOfAddr(title, swimming));
  int gymnastics = lMVTopicOfAddr(title, addrMVConvertContextString(title, "sp_gymnastics"));
  Notify(514, static_cast<SecondParam>(gymnastics));
  EXPECT_EQ(Main()->Navigator().CurrentTopic(), gymnastics);
  // 205 answers the current topic number itself.
  EXPECT_EQ(Notify(205, 0), gymnastics);
  // Two articles left: the history window has them, newest first.
  HistoryDialog* history = Main()->GetHistoryDialog();
  // Leaving sp_athletics and then sp_swimming adds two visited entries.
  ASSERT_EQ(history->VisitedCount(), entries + 2);
  auto* list = dynamic_cast<ListObject*>(history->FindObject("LIST"));
  // Newest first, item 0 is sp_swimming and item 1 is sp_athletics, the article expected after
  // 506.
  list->SelectItem(1);
  // The history window goes in as the sender, so 506 follows the entry selected in it.
  Notify(506, SenderParam(history));
  EXPECT_EQ(Main()->Navigator().CurrentTopic(),
            lMVTopicOfAddr(title, addrMVConvertContextString(title, "sp_athletics")));
  // An address the title does not have moves nothing.
  ArticlePlace place = Main()->Navigator().CurrentPlace();
  Notify(503, static_cast<SecondParam>(0x7FFFFFF0));
  EXPECT_EQ(Main()->Navigator().CurrentPlace(), place);
}

// HitNavigator receives 540's hit numbers; of -1, 3, 8, 0 and 2 only 0 and 2 lie in 0 to
// HitCount()-1, so only they reach ShowHit, in send order.
TEST_F(NotifyTest, HitNumbersOutsideTheStoredHitsScrollNothing) {
  EnterArticles();
  HitNavigator hits;
  Main()->SetNavigator(&hits);
  for (int number : {-1, 3, 8, 0, 2}) Notify(540, static_cast<SecondParam>(number));
  EXPECT_EQ(hits.shown, (std::vector<int>{0, 2}));
  // Reset before the local hits object goes out of scope, so the main window is left holding no
  // pointer to it.
  Main()->SetNavigator(nullptr);
}

// 316 takes two packed words; with 10 first, the second picks the action: 1 records an effect with
// a fixed portal target, 0 records request 18 for section QRSITE, 2 records request 13 carrying
// the current topic. Each answers 0.
TEST_F(NotifyTest, InternetBars) {
  EnterArticles();
  EXPECT_EQ(Notify(316, plat::PackWords(10, 1)), 0);
  EXPECT_EQ(plat::headless::RecordedEffects().back().target, "https://agoniada.example/portal");
  // Cleared between cases so back() refers to the request this send made.
  Clear();
  EXPECT_EQ(Notify(316, plat::PackWords(10, 0)), 0);
  ASSERT_FALSE(RecordedRequests().empty());
  EXPECT_EQ(RecordedRequests().back().id, 18);
  EXPECT_EQ(RecordedRequests().back().section, "QRSITE");
  Clear();
  EXPECT_EQ(Notify(316, plat::PackWords(10, 2)), 0);
  EXPECT_EQ(RecordedRequests().back().id, 13);
  EXPECT_EQ(RecordedRequests().back().parameter, Main()->Navigator().CurrentTopic());
}

// 549 takes a pointer to an array of two JournalRecord pointers; one pair adds one history entry
// while history is enabled and none while it is disabled.
TEST_F(NotifyTest, JournalPairsArriveThrough549) {
  EnterArticles();
  JournalRecord before;
  before.kind = kJournalToolDialog;
  before.SetText("Критерий");
  // The pair holds two equal records; they still add an entry.
  JournalRecord after = before;
  const JournalRecord* pair[] = {&before, &after};
  int count = Main()->History()->Count();
  Notify(549, reinterpret_cast<SecondParam>(pair));
  EXPECT_EQ(Main()->History()->Count(), count + 1);
  Main()->History()->SetEnabled(false);
  Notify(549, reinterpret_cast<SecondParam>(pair));
  Main()->History()->SetEnabled(true);
  EXPECT_EQ(Main()->History()->Count(), count + 1);
}

TEST_F(NotifyTest, GoRequestsAreRefusedWhenTheDiskIsRefused) {
  EnterArticles();
  // With disk 1 in place a go prepares and answers 1.
  EXPECT_EQ(Main()->PrepareGo(), 1);
  // Disk 2 becomes current and pending, then its folder is gone: the prompt is cancelled.
  Settings().Write(Settings::DiskFolderKey(2), testing::DemoProgramFolder() + "Disk2\\");
  // RequireDisk(0, 2) answers 1 and leaves disk 2 pending while its folder exists.
  ASSERT_EQ(Main()->RequireDisk(0, 2), 1);
  ASSERT_EQ(Main()->PendingDisk(), 2);
  // The disk folder is moved to an empty folder and disk 2's key is blanked, so disk 2 can no
  // longer be found.
  testing::TempFolder empty;
  SetDiskFolder(empty.Path());
  Settings().Write(Settings::DiskFolderKey(2), "");
  // Every disk prompt is cancelled as it waits for the reader.
  int prompts = 0;
  // Runs while the viewer waits for input: whenever the disk selection window exists it counts a
  // prompt and presses Escape, returning true; otherwise it returns false.
  plat::headless::SetWaitScript([&](std::optional<std::uint32_t>) {
    if (!plat::FindWindow(kSelectDiskClassName)) return false;
    ++prompts;
    plat::headless::KeyPress(plat::key::kEscape);
    return true;
  });
  // PrepareGo now answers 0, after at least one cancelled prompt.
  EXPECT_EQ(Main()->PrepareGo(), 0);
  EXPECT_GE(prompts, 1);
  // 307 and 309 with the disk still refused: 0, and 309 leaves the main window disabled.
  EXPECT_EQ(Notify(307, 0), 0);
  EXPECT_EQ(Notify(309, 0), 0);
  EXPECT_FALSE(plat::IsWindowEnabled(Main()->Handle()));
  // The wait script and the disabled main window are undone so the rest of the test does not
  // inherit them.
  plat::headless::SetWaitScript({});
  Main()->Enable(1);
}

// Command 74 shows a tool dialog first so the test can check that command 59 tears it down with
// the main screen and lands on the title screen with disk 2 current, pending and loaded.
TEST_F(NotifyTest, ChangingToDiskTwoShowsTheTitleScreenWithItsTitles) {
  EnterArticles();
  Main()->RunCommand(74);
  Run();
  ASSERT_NE(Main()->ShownToolDialog(), nullptr);
  // The raw handle is kept because only plat::IsWindow can tell afterwards whether the dialog's
  // window still exists.
  plat::Window history = Main()->ShownToolDialog()->Handle();
  Settings().Write(Settings::DiskFolderKey(2), testing::DemoProgramFolder() + "Disk2\\");
  Main()->RunCommand(59);
  Run();
  EXPECT_TRUE(Main()->InTitleScreen());
  EXPECT_EQ(Main()->CurrentDisk(), 2);
  EXPECT_EQ(Main()->PendingDisk(), 2);
  EXPECT_TRUE(Main()->DiskContentLoaded());
  EXPECT_EQ(Main()->ShownToolDialog(), nullptr);
  EXPECT_FALSE(plat::IsWindow(history));  // torn down with the main screen
  ASSERT_NE(Titles().mainTitle, 0u);
  // A result other than -1 shows the new main title holds this disk-2 context.
  EXPECT_NE(vaMVConvertContextString(Titles().mainTitle, "topic_new2001_17738"), -1);
  // Disks 3 to 7 are not in this edition.
  Clear();
  // Escape queued before command 60 dismisses the MESS_8CD message it shows, and the current disk
  // stays 2.
  plat::headless::KeyPress(plat::key::kEscape);
  Main()->RunCommand(60);
  Run();
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{"MESS_8CD"});
  EXPECT_EQ(Main()->CurrentDisk(), 2);
}

// A tool window that notes the titles it is given back after a disk change.
class TitleTool : public ToolDialog {
 public:
  // A ToolDialog of class xTitleTool that only records the release and attach calls the main
  // window makes on a disk change.
  TitleTool(PopupCreateInfo& record, DefaultWindowClass* owner)
      : ToolDialog("xTitleTool", record, owner) {}
  void ReleaseTitles() override { calls.push_back("release"); }
  void AttachTitles() override {
    calls.push_back("attach");
    // Keeps the title current at attach time, compared below with the new main title.
    attached = Current().title;
  }
  std::vector<std::string> calls;
  HMVTITLE attached = 0;
};

// TitleTool sits in the media-bookmark slot while a link with a -2 prefix goes to a disk-2 topic;
// it must get one release and then one attach, and end up holding the disk-2 main title.
TEST_F(NotifyTest, ToolWindowsGetTheNewDisksTitles) {
  EnterArticles();
  PopupCreateInfo record;
  TitleTool tool(record, Main());
  Main()->SetToolDialog(tool_slot::kMediaBookmarks, &tool, false);
  Settings().Write(Settings::DiskFolderKey(2), testing::DemoProgramFolder() + "Disk2\\");
  Main()->FollowLink("-2topic_new2001_17738");
  Run();
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"release", "attach"}));
  EXPECT_NE(tool.attached, 0u);
  EXPECT_EQ(tool.attached, Titles().mainTitle);
  EXPECT_NE(vaMVConvertContextString(tool.attached, "topic_new2001_17738"), -1);
  // The slot is emptied before the tool, a local, is destroyed at the end of the test.
  Main()->SetToolDialog(tool_slot::kMediaBookmarks, nullptr, false);
}

// One key row: the key, whether Control is held, the requests expected, and which of history, find
// dialog and find window must be shown afterwards.
struct KeyCase {
  const char* name;
  int key;
  bool control;
  std::vector<std::string> requests;
  bool historyShown;
  bool findShown = false;        // the current view's find dialog
  bool findWindowShown = false;  // the current view's find-in-article window
};

TEST_F(NotifyTest, KeysOfTheArticleSection) {
  EnterArticles();
  const KeyCase rows[] = {
      {"Escape", plat::key::kEscape, false, {}, false},
      {"F3", plat::key::kF1 + 2, false, {}, false, true},
      {"Ctrl+S", 'S', true, {}, false},
      {"Ctrl+F", 'F', true, {}, false, false, true},
      {"Ctrl+H", 'H', true, {}, true},
  };
  for (const KeyCase& row : rows) {
    SCOPED_TRACE(row.name);
    Clear();
    // Each row starts with no tool dialog and no find window open, so what is shown afterwards
    // comes from that key alone.
    if (Main()->ShownToolDialog()) Main()->ShownToolDialog()->OnClose(0, 0);
    if (Main()->CurrentFindWindow()) Main()->CurrentFindWindow()->OnClose(0, 0);
    // Key presses go to the focused window, so focus is put on the main window before each one.
    plat::SetFocus(Main()->Handle());
    if (row.control) plat::headless::KeyDown(plat::key::kControl);
    plat::headless::KeyPress(row.key);
    if (row.control) plat::headless::KeyUp(plat::key::kControl);
    Run();
    EXPECT_EQ(Targets(), row.requests);
    EXPECT_EQ(Main()->ShownToolDialog() == Main()->GetHistoryDialog(), row.historyShown);
    EXPECT_EQ(Main()->ShownToolDialog() != nullptr &&
                  Main()->ShownToolDialog() == Main()->CurrentFindDialog(),
              row.findShown);
    // CurrentFindWindow is used without a null check, so it must exist in the article section even
    // while hidden.
    EXPECT_EQ(plat::IsWindowVisible(Main()->CurrentFindWindow()->Handle()), row.findWindowShown);
    // Escape never asks the exit question.
    EXPECT_TRUE(plat::headless::ModalRecords().empty());
    EXPECT_TRUE(plat::IsWindow(Main()->Handle()));
  }
  // F1: help 3 here.
  Clear();
  plat::SetFocus(Main()->Handle());
  plat::headless::KeyPress(plat::key::kF1);
  Run();
  ASSERT_EQ(Count(plat::EffectKind::Help), 1);
  EXPECT_EQ(plat::headless::RecordedEffects().back().number, 3u);
  // Tab takes the focus into the shown tool window.
  Main()->RunCommand(74);
  Run();
  plat::SetFocus(Main()->Handle());
  plat::headless::KeyPress(plat::key::kTab);
  Run();
  EXPECT_EQ(plat::FocusWindow(), Main()->GetHistoryDialog()->Handle());
}

// Ctrl+D and Ctrl+S stand for the OUTLINE and SEEALSO buttons of the current view's bar: while
// the button is disabled or hidden the key opens nothing.
TEST_F(NotifyTest, CtrlDAndCtrlSOnlyWhileTheirButtonTakesInput) {
  EnterArticles();
  struct Row {
    const char* name;
    int key;
    std::uint32_t button;
    int state;
    bool opens;
  };
  // States 0, 1 and 2 stand for enabled, disabled and hidden, as the comment above the test says.
  const Row rows[] = {
      {"Ctrl+D, OUTLINE enabled", 'D', bar_request::kOutline, 0, true},
      {"Ctrl+D, OUTLINE disabled", 'D', bar_request::kOutline, 1, false},
      {"Ctrl+D, OUTLINE hidden", 'D', bar_request::kOutline, 2, false},
      {"Ctrl+S, SEEALSO enabled", 'S', bar_request::kSeeAlso, 0, true},
      {"Ctrl+S, SEEALSO disabled", 'S', bar_request::kSeeAlso, 1, false},
      {"Ctrl+S, SEEALSO hidden", 'S', bar_request::kSeeAlso, 2, false},
  };
  ArticleView* view = Main()->Views()->Current();
  ASSERT_TRUE(view && view->toolBar && view->outline && view->seeAlso);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row first hides the outline and closes the see-also window, so any window visible
    // afterwards was opened by the key.
    plat::ShowWindow(view->outline->Handle(), plat::ShowMode::Hide);
    if (plat::IsWindowVisible(view->seeAlso->Handle())) view->seeAlso->OnClose(0, 0);
    Run();
    // The state is set straight on the bar with no article change, so only the key's check against
    // it decides.
    view->toolBar->SetObjectState(row.button, row.state);
    plat::SetFocus(Main()->Handle());
    plat::headless::KeyDown(plat::key::kControl);
    plat::headless::KeyPress(row.key);
    plat::headless::KeyUp(plat::key::kControl);
    Run();
    plat::Window target =
        row.button == bar_request::kOutline ? view->outline->Handle() : view->seeAlso->Handle();
    EXPECT_EQ(plat::IsWindowVisible(target), row.opens);
  }
}

// An article the outline has no entry for: the refresh disables OUTLINE, so Ctrl+D shows nothing.
TEST_F(NotifyTest, CtrlDDoesNothingOnAnArticleWithoutOutline) {
  // links_all has no outline entry, so after going there the bar's OUTLINE state must already be
  // nonzero before the key is pressed.
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("links_all"));
  Run();
  ArticleView* view = Main()->Views()->Current();
  ASSERT_TRUE(view && view->toolBar && view->outline);
  ASSERT_NE(view->toolBar->ObjectState(bar_request::kOutline), 0);
  plat::SetFocus(Main()->Handle());
  plat::headless::KeyDown(plat::key::kControl);
  plat::headless::KeyPress('D');
  plat::headless::KeyUp(plat::key::kControl);
  Run();
  EXPECT_FALSE(plat::IsWindowVisible(view->outline->Handle()));
}

// Characters sent as kChar: 0xE1 and 'a' open the find dialog, while the space and the control
// characters 8, 13, 27 and 9 do not; none of them records a request.
TEST_F(NotifyTest, TypedCharactersStartASearchButControlCharactersDoNot) {
  EnterArticles();
  struct Row {
    int character;
    bool searches;
  };
  const Row rows[] = {{0xE1, true}, {'a', true}, {' ', false}, {8, false},
                      {13, false},  {27, false}, {9, false}};
  for (const Row& row : rows) {
    Clear();
    if (Main()->ShownToolDialog()) Main()->ShownToolDialog()->OnClose(0, 0);
    Main()->Send(plat::msg::kChar, static_cast<FirstParam>(row.character), 0);
    Run();
    // A search opens the current view's find dialog and hands it the character.
    bool searched = Main()->ShownToolDialog() != nullptr &&
                    Main()->ShownToolDialog() == Main()->CurrentFindDialog();
    EXPECT_EQ(searched, row.searches) << row.character;
    EXPECT_TRUE(RecordedRequests().empty());
  }
}

// Without entering the articles the viewer stays on the title screen, where F1 records one help
// effect numbered 2, against 3 in the article section.
TEST_F(NotifyTest, F1OnTheTitleScreenAsksForHelpTwo) {
  StartViewer();
  Clear();
  plat::SetFocus(Main()->Handle());
  plat::headless::KeyPress(plat::key::kF1);
  Run();
  ASSERT_EQ(Count(plat::EffectKind::Help), 1);
  EXPECT_EQ(plat::headless::RecordedEffects().back().number, 2u);
}

// A close is posted and Enter pressed for any question it raises; Loop then ends with 0 and
// kFirstTopic holds the last topic read as a decimal string.
TEST_F(NotifyTest, TheNextStartOpensTheArticleReadLast) {
  EnterArticles();
  int topic = Main()->Navigator().CurrentTopic();
  ASSERT_GE(topic, 0);
  plat::PostMessage(Main()->Handle(), plat::msg::kClose);
  plat::headless::KeyPress(plat::key::kEnter);
  EXPECT_EQ(viewer_->Loop(), 0);
  EXPECT_EQ(Settings().Read(kFirstTopic), std::to_string(topic));
}

}  // namespace
}  // namespace lexo
