// The main window's command table on the demo disk: every command number from the main screen
// and its effect (a message, a recorded request for a window still to come, a tool window, a
// web address, help, the launcher, or nothing), and the title-screen numbers.
#include <gtest/gtest.h>

#include <set>

#include "dialogs/modal_message.h"
#include "mainwin/command_table.h"
#include "mainwin/commands.h"
#include "mainwin/requests.h"
#include "objects/word_wheel_list.h"
#include "plat/effects.h"
#include "plat/headless.h"
#include "search/find_dialog.h"
#include "shell/history_dialog.h"
#include "shell/settings.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

// Each value picks the arm of the switch in EveryCommandFromTheMainScreenHasItsEffect that checks
// a row, so a new kind of outcome needs a matching arm there.
enum class Effect { Nothing, Message, Request, ToolShown, Web, Help, Launcher, Mode, ResultStep };

// Rows for Nothing, Message, Web and Launcher leave id at its default 0. The loop reads id only in
// the Request, ToolShown, Help and Mode checks.
struct CommandCase {
  int command;
  Effect effect;
  std::string_view what;  // message section, request target, web address
  int id = 0;             // request id, tool slot, help context, mode
};

// Adds two helpers to the viewer fixture: entering the article section from a clean slate, and
// finding the newest recorded request or platform effect of a given kind.
class CommandTest : public ViewerTest {
 protected:
  // Once the encyclopedia mode is reached, it clears requests, messages and effects so the
  // caller's checks see only what its own commands produced. An ASSERT failure here returns only
  // from this helper, and the calling test goes on.
  void EnterArticles() {
    StartViewer();
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    ClearRecordedRequests();
    ClearShownMessages();
    plat::headless::ClearRecordedEffects();
  }
  // Scans from the newest request to the oldest and returns the latest one sent to the target. It
  // returns null when none was sent.
  static const TargetRequest* LastRequest(std::string_view target) {
    const auto& requests = RecordedRequests();
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
      if (it->target == target) return &*it;
    }
    return nullptr;
  }
  // Works like LastRequest, newest first, but over the headless platform's recorded effects,
  // matched by kind.
  static const plat::Effect* LastEffect(plat::EffectKind kind) {
    const auto& effects = plat::headless::RecordedEffects();
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
};

// Gives the expected outcome of each command number run from the article section. The out-of-range
// numbers -1 and 1000, and 81, are expected to do nothing at all.
std::vector<CommandCase> AllCommands() {
  using E = Effect;
  std::vector<CommandCase> rows = {
      {0, E::Nothing, ""},
      {4, E::ToolShown, "", tool_slot::kFind},
      {6, E::Message, "MESS_8CD"},
      {7, E::ToolShown, "", tool_slot::kDictionary},
      {8, E::ToolShown, "", tool_slot::kDictionary},
      {9, E::ToolShown, "", tool_slot::kDictionary},
      {10, E::Nothing, ""},
      {11, E::Nothing, ""},
      {12, E::Nothing, ""},
      {13, E::Nothing, ""},
      {14, E::Web, "https://agoniada.example/"},
      {21, E::Request, request_target::kPanel, 18},
      {22, E::Web, "https://agoniada.example/poisk"},
      {23, E::Web, "https://duckduckgo.com/"},
      {24, E::Help, "", 3},
      {26, E::Launcher, ""},
      {27, E::Message, "MESS_8CD"},
      {28, E::Message, "MESS_8CD"},
      {29, E::Message, "MESS_8CD"},
      {30, E::ToolShown, "", 3},
      {31, E::Request, request_target::kShowMedia, 53},
      {32, E::Request, request_target::kShowMedia, 52},
      {33, E::Request, request_target::kShowMedia, 51},
      {34, E::Message, "MESS_8CD"},
      {35, E::Request, request_target::kPanel, 12},
      {36, E::Nothing, ""},
      {37, E::Nothing, ""},
      {38, E::Nothing, ""},
      {39, E::Request, request_target::kPanel, 10003},
      {40, E::Request, request_target::kPanel, 10004},
      {41, E::Request, request_target::kPanel, 10005},
      {42, E::Message, "MESS_8CD_2"},
      {43, E::Message, "MESS_8CD_2"},
      {44, E::Message, "MESS_8CD_2"},
      {45, E::Message, "MESS_8CD_2"},
      {46, E::Request, request_target::kPanel, 10006},
      {47, E::Nothing, ""},
      {48, E::Request, request_target::kPanel, 11},
      {49, E::Nothing, ""},
      {50, E::Message, "MESS_8CD_2"},
      {51, E::Message, "MESS_8CD_2"},
      {52, E::Request, request_target::kPanel, 13},
      {60, E::Message, "MESS_8CD"},
      {61, E::Message, "MESS_8CD"},
      {62, E::Message, "MESS_8CD"},
      {63, E::Message, "MESS_8CD"},
      {64, E::Message, "MESS_8CD"},
      {65, E::Nothing, ""},
      {66, E::ResultStep, "", -1},
      {67, E::ResultStep, "", -1},
      {68, E::ResultStep, "", -1},
      {69, E::ResultStep, "", 1},
      {70, E::ResultStep, "", -1},
      {71, E::ToolShown, "", tool_slot::kBookmarks},
      {72, E::ToolShown, "", tool_slot::kMediaBookmarks},
      {73, E::Request, "gallery", 0},
      {74, E::ToolShown, "", tool_slot::kHistory},
      {75, E::Request, request_target::kPanel, 10001},
      {76, E::Request, request_target::kPanel, 10002},
      {77, E::Request, request_target::kButtonCollection, 61},
      {78, E::Request, request_target::kPanel, 10007},
      {79, E::Request, request_target::kPanel, 10010},
      {80, E::Request, request_target::kPanel, 0},
      {81, E::Nothing, ""},
      {-1, E::Nothing, ""},
      {1000, E::Nothing, ""},
  };
  // Commands 53 to 58 all ask for panel 12, the same as command 35. They are appended here rather
  // than listed, so the table grows by six rows.
  for (int c = 53; c <= 58; ++c) rows.push_back({c, E::Request, request_target::kPanel, 12});
  return rows;
}

// Each row runs from the same article section, and only that row's own output is checked.
TEST_F(CommandTest, EveryCommandFromTheMainScreenHasItsEffect) {
  EnterArticles();
  for (const CommandCase& c : AllCommands()) {
    SCOPED_TRACE("command " + std::to_string(c.command));
    // Clearing before every command keeps one row's requests, messages or effects from satisfying
    // or failing the next row.
    ClearRecordedRequests();
    ClearShownMessages();
    plat::headless::ClearRecordedEffects();
    // A message waits for the reader: Escape is queued for it.
    if (c.effect == Effect::Message) plat::headless::KeyPress(plat::key::kEscape);
    Main()->RunCommand(c.command);
    Run();
    switch (c.effect) {
      case Effect::Nothing:
        EXPECT_TRUE(ShownMessages().empty());
        EXPECT_TRUE(RecordedRequests().empty());
        EXPECT_TRUE(plat::headless::RecordedEffects().empty());
        break;
      case Effect::Message:
        // Exactly one message must appear. A second one would mean the command showed more than
        // its row says.
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_EQ(ShownMessages()[0], c.what);
        EXPECT_TRUE(RecordedRequests().empty());
        break;
      case Effect::Request: {
        // Takes the newest request for the row's target, so other requests recorded along the way,
        // such as a panel close, do not fail the row.
        const TargetRequest* request = LastRequest(c.what);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->id, c.id);
        EXPECT_TRUE(ShownMessages().empty());
        break;
      }
      case Effect::ToolShown:
        // The shown tool must be the very dialog held in slot id, and visible. Closing it
        // afterwards leaves no tool shown for the next row's check.
        ASSERT_NE(Main()->ShownToolDialog(), nullptr);
        EXPECT_EQ(Main()->ShownToolDialog(), Main()->ToolDialogAt(c.id));
        EXPECT_TRUE(plat::IsWindowVisible(Main()->ShownToolDialog()->Handle()));
        Main()->ShownToolDialog()->OnClose(0, 0);
        break;
      case Effect::Web: {
        // Compares the address of the newest open-URL effect with the row's address, character for
        // character.
        const plat::Effect* web = LastEffect(plat::EffectKind::OpenUrl);
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->target, c.what);
        break;
      }
      case Effect::Help: {
        const plat::Effect* help = LastEffect(plat::EffectKind::Help);
        ASSERT_NE(help, nullptr);
        // The help effect carries its context as an unsigned 32-bit number, so the row's id is
        // cast before comparing.
        EXPECT_EQ(help->number, static_cast<std::uint32_t>(c.id));
        break;
      }
      case Effect::Launcher: {
        const plat::Effect* open = LastEffect(plat::EffectKind::ShellOpen);
        ASSERT_NE(open, nullptr);
        // Only the launcher's file name is checked inside the target, so the folder in front of it
        // may be anything.
        EXPECT_NE(open->target.find("LXRECL.exe"), std::string::npos);
        EXPECT_EQ(open->number, static_cast<std::uint32_t>(plat::ShowMode::Default));
        break;
      }
      case Effect::Mode:
        EXPECT_EQ(Main()->Mode(), c.id);
        break;
      case Effect::ResultStep: {
        // A step through the current view's result list: an entry chosen, the keyboard back
        // with the main window.
        ASSERT_NE(Main()->CurrentFindDialog(), nullptr);
        ASSERT_NE(Main()->CurrentFindDialog()->List(), nullptr);
        EXPECT_FALSE(Main()->CurrentFindDialog()->List()->Selection().empty());
        // Stepping through results must not go out as a request to the result list. It is handled
        // in place, and then the focus returns to the main window.
        EXPECT_EQ(LastRequest(request_target::kResultList), nullptr);
        EXPECT_EQ(plat::FocusWindow(), Main()->Handle());
        break;
      }
    }
    // No command in the table may leave the encyclopedia mode, whatever its effect.
    EXPECT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
  }
}

// Every index of kCommandWords must either have a row in the command table or belong to the set
// carried out beside it.
TEST_F(CommandTest, EveryCommandWordHasARowOrAScreenOfItsOwn) {
  // The screens (1-3, 5, 25), the views' zoom and layout (15-20), the messages and the disk
  // change of disk 2 are carried out beside the table.
  const std::set<int> besideTheTable = {0,  1,  2,  3,  5,  6,  15, 16, 17, 18, 19,
                                        20, 25, 28, 29, 34, 42, 43, 44, 45, 50, 51};
  for (int c = 0; c < static_cast<int>(kCommandWords.size()); ++c) {
    // On failure the command word is printed, which names the gap more plainly than the number.
    EXPECT_TRUE(FindCommandRow(c) || besideTheTable.contains(c)) << kCommandWords[c];
  }
  // Command 81 has no row, which matches its Nothing expectation in AllCommands.
  EXPECT_EQ(FindCommandRow(81), nullptr);
}

// Runs commands one by one and checks the fields of the panel request each one leaves.
TEST_F(CommandTest, PanelRequestsCarryClassSectionFileAndRange) {
  EnterArticles();
  struct Row {
    int command;
    const char* windowClass;
    const char* section;
    const char* file;
    const char* text;
  };
  const Row rows[] = {
      {39, "xTimeLineDialog", "TIMELINE1", "inter.txt", "0-2000"},
      {40, "xTimeLineDialog", "TIMELINE1", "inter.txt", "1894-2000"},
      {41, "xTimeLineDialog", "TIMELINE1", "inter.txt", "1924-2002"},
      {46, "xTimeLineDialog", "TIMELINE3", "inter.txt", ""},
      {78, "xTimeLineDialog", "TIMELINE2", "inter.txt", "1850-2002"},
      {79, "xTimeLineDialog", "TIMELINE4", "inter.txt", "1349-2002"},
      {75, "xAgonStatWindow", "AGONSTAT", "stat.txt", ""},
      {76, "xWFCStatWindow", "WFCSTAT", "stat.txt", ""},
      {52, "xYellowDialog", "YELLOW", "datanew.txt", ""},
      {21, "xYellowDialog", "QRSITE", "datanew.txt", ""},
      {35, "xInteractiveWindow", "TOURE", "inter.txt", ""},
      {80, "ArticlePanel", "PANARTICLE", "inter.txt", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    ClearRecordedRequests();
    Main()->RunCommand(row.command);
    Run();
    // Takes the newest panel request. The close request recorded before it is checked separately,
    // at the front of the list.
    const TargetRequest* request = LastRequest(request_target::kPanel);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->windowClass, row.windowClass);
    EXPECT_EQ(request->section, row.section);
    // The file is compared by its ending, so the folder part of the stored path does not matter.
    EXPECT_TRUE(request->file.ends_with(row.file)) << request->file;
    EXPECT_EQ(request->text, row.text);
    // Whatever was open was asked to close first.
    EXPECT_EQ(RecordedRequests().front().target, "panel-close");
  }
}

// Calls MakePanelRequest directly with the section "ANY", with no viewer started, to pin the
// mapping from id and parameter to window class, section and year range.
TEST_F(CommandTest, PanelMappingTable) {
  struct Row {
    int id;
    int parameter;
    const char* windowClass;
    const char* section;
    int first, last;
    bool masks;
  };
  // Id 10003 gives 1924 to 2002 with parameter 2 and 0 to 2000 with parameter 7, so the parameter
  // picks the range. Id 0 masks only when the parameter is 1. The unknown id 4242 gets an
  // interactive window and keeps the given section "ANY".
  const Row rows[] = {
      {0, 1, "ArticlePanel", "PANARTICLE", 0, 0, true},
      {0, 0, "ArticlePanel", "PANARTICLE", 0, 0, false},
      {10003, 2, "xTimeLineDialog", "TIMELINE1", 1924, 2002, false},
      {10003, 7, "xTimeLineDialog", "TIMELINE1", 0, 2000, false},
      {10008, 1, "xTimeLineDialog", "TIMELINE2", 1932, 2002, false},
      {10011, 1, "xTimeLineDialog", "TIMELINE4", 1897, 2001, false},
      {10009, 0, "xSponsorWindow", "SPONSOR", 0, 0, false},
      {4242, 0, "xInteractiveWindow", "ANY", 0, 0, false},
  };
  for (const Row& row : rows) {
    PanelRequest request = MakePanelRequest(row.id, "ANY", row.parameter, 0);
    EXPECT_EQ(request.windowClass, row.windowClass) << row.id;
    EXPECT_EQ(request.section, row.section) << row.id;
    EXPECT_EQ(request.rangeFirst, row.first) << row.id;
    EXPECT_EQ(request.rangeLast, row.last) << row.id;
    EXPECT_EQ(request.masks, row.masks) << row.id;
  }
  // Id 10012 does not map to a panel; the request asks for the big window instead.
  EXPECT_TRUE(MakePanelRequest(10012, "", 0, 0).bigWindowInstead);
}

// Checks how MakeBigWindowRequest splits a link into name, target and section, and which style the
// section brings.
TEST_F(CommandTest, BigWindowRequestsByKindAndSection) {
  struct Row {
    int kind;
    const char* text;
    const char* name;
    const char* target;
    const char* section;
    const char* windowClass;
    int style;
  };
  // For example, "$map,BIGMAP" gives the target "map" (between the first character and the comma),
  // the section "BIGMAP" and style 24. Kind 20 also puts "=" before the name, and "?pop", which
  // has no comma, leaves the section empty.
  const Row rows[] = {
      {22, "$pic1,BIGPIC", "$pic1,BIGPIC", "pic1", "BIGPIC", "xBigPictureWidow", 0},
      {22, "$map,BIGMAP", "$map,BIGMAP", "map", "BIGMAP", "xBigPictureWidow", 24},
      {22, "$snd,BIGWAV", "$snd,BIGWAV", "snd", "BIGWAV", "xBigPictureWidow", 26},
      {22, "$v,BIGAVI", "$v,BIGAVI", "v", "BIGAVI", "xBigPictureWidow", 19},
      {22, "$f,BIGFLASH", "$f,BIGFLASH", "f", "BIGFLASH", "xBigPictureWidow", 19},
      {22, "$a,BIGANIM", "$a,BIGANIM", "a", "BIGANIM", "xBigPictureWidow", 32},
      {33, "*t1,BIGTABLE", "*t1,BIGTABLE", "t1", "BIGTABLE", "xBigTableWindow ", 0},
      {20, "1t_f1,1t_f1", "=1t_f1,1t_f1", "1t_f1", "1t_f1", "FilterListPanel", 0},
      {29, "?pop", "?pop", "pop", "", "xBigPictureWidow", 0},
  };
  for (const Row& row : rows) {
    BigWindowRequest request = MakeBigWindowRequest(row.kind, row.text);
    EXPECT_EQ(request.name, row.name);
    EXPECT_EQ(request.target, row.target);
    EXPECT_EQ(request.section, row.section);
    EXPECT_EQ(request.windowClass, row.windowClass);
    EXPECT_EQ(request.style, row.style) << row.text;
  }
}

// The same help command reports context 2 on the title screen and 17 after kArticle1, so the
// context comes from the screen shown, not from the command.
TEST_F(CommandTest, HelpContextFollowsTheScreen) {
  StartViewer();
  plat::headless::ClearRecordedEffects();
  Main()->RunCommand(24);
  Run();
  const plat::Effect* help = LastEffect(plat::EffectKind::Help);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->number, 2u);
  Main()->RunCommand(command::kArticle1);
  Run();
  Main()->RunCommand(24);
  Run();
  EXPECT_EQ(LastEffect(plat::EffectKind::Help)->number, 17u);
}

// Title-screen numbers arrive as raw command messages with the number as the first parameter, the
// same way the title screen's own items send them.
TEST_F(CommandTest, TitleScreenNumbers) {
  StartViewer();
  struct Row {
    int number;
    const char* target;
    int id;
  };
  // 1201 and 1202 leave the title screen; the timeline numbers open their panels or say the
  // edition has none.
  const Row rows[] = {
      {1204, "panel", 10003}, {1205, "panel", 10004}, {1206, "panel", 10005},
      {1211, "panel", 10006}, {1500, "panel", 10009},
  };
  for (const Row& row : rows) {
    ClearRecordedRequests();
    Main()->Send(plat::msg::kCommand, static_cast<FirstParam>(row.number), 0);
    Run();
    const TargetRequest* request = LastRequest(row.target);
    ASSERT_NE(request, nullptr) << row.number;
    EXPECT_EQ(request->id, row.id) << row.number;
  }
  // Numbers 1207 to 1210 each show the same message. Escape is queued first so the message's wait
  // ends and Run returns.
  for (int number : {1207, 1208, 1209, 1210}) {
    ClearShownMessages();
    plat::headless::KeyPress(plat::key::kEscape);
    Main()->Send(plat::msg::kCommand, static_cast<FirstParam>(number), 0);
    Run();
    ASSERT_EQ(ShownMessages().size(), 1u) << number;
    EXPECT_EQ(ShownMessages()[0], "MESS_8CD_2");
  }
  plat::headless::ClearRecordedEffects();
  Main()->Send(plat::msg::kCommand, static_cast<FirstParam>(1400), 0);
  Run();
  ASSERT_NE(LastEffect(plat::EffectKind::ShellOpen), nullptr);
  // 1202 leaves the title screen with the dictionary tool shown.
  Main()->Send(plat::msg::kCommand, static_cast<FirstParam>(1202), 0);
  Run();
  ASSERT_NE(Main()->ShownToolDialog(), nullptr);
  EXPECT_EQ(Main()->ShownToolDialog(), Main()->ToolDialogAt(tool_slot::kDictionary));
  Main()->RunCommand(command::kTitul);
  Run();
  // kTitul before each number makes every one of 1401 to 1406 start from the title screen, so each
  // is proven to leave it on its own.
  for (int number = 1401; number <= 1406; ++number) {
    Main()->RunCommand(command::kTitul);
    Run();
    Main()->Send(plat::msg::kCommand, static_cast<FirstParam>(number), 0);
    Run();
    EXPECT_FALSE(Main()->InTitleScreen()) << number;
    EXPECT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
  }
}

// Even with the saved-coordinates flag off, a closed history window reopens where the reader moved
// it during the session.
TEST_F(CommandTest, OpenHistoryShowsTheWindowWhereTheReaderLeftIt) {
  EnterArticles();
  Settings().WriteFlag(kSetSaveCoord, false);
  Main()->RunCommand(74);
  Run();
  HistoryDialog* history = Main()->GetHistoryDialog();
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(Main()->ShownToolDialog(), history);
  // {40, 80} from the main window's corner.
  plat::Rect main = plat::WindowRect(Main()->Handle());
  plat::Rect frame = plat::WindowRect(history->Handle());
  EXPECT_EQ(frame.left, main.left + 40);
  EXPECT_EQ(frame.top, main.top + 80);
  EXPECT_EQ(frame.Width(), 240);
  EXPECT_EQ(frame.Height(), 320);
  // The moved frame keeps the 240 by 320 size and starts at left 300, which is the value checked
  // after reopening.
  plat::MoveWindow(history->Handle(), {300, 100, 540, 420}, true);
  history->OnClose(0, 0);
  Run();
  EXPECT_EQ(Main()->ShownToolDialog(), nullptr);
  Main()->RunCommand(74);
  Run();
  // The same history object is shown again, so its position survives the close.
  EXPECT_EQ(plat::WindowRect(history->Handle()).left, 300);
  EXPECT_EQ(Main()->ShownToolDialog(), history);
}

}  // namespace
}  // namespace lexo
