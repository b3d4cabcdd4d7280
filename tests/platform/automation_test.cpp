// Scripted runs: the script language (every step, every error with its line) and runs against
// recording windows with a stub locator.
#include <filesystem>
#include <fstream>
#include <optional>

#include "plat/automation.h"
#include "plat/cp1251.h"
#include "plat/effects.h"
#include "plat/file_chooser.h"
#include "plat/menu.h"
#include "plat/message_box.h"
#include "plat/path.h"
#include "plat/runtime.h"
#include "support/temp_folder.h"
#include "wm_fixture.h"

namespace {

using namespace plat;
using namespace plat::automation;
using namespace plat::cp1251::literals;
namespace fs = std::filesystem;

// ---- the language ----

struct GoodLine {
  const char* text;
  StepKind kind;
  // Extra checks on the one parsed step; the loop calls it only when set, so entries with an empty
  // function are checked for kind and line alone.
  std::function<void(const Step&)> check;
};

// Each entry is parsed as its own script, and SCOPED_TRACE names the line text on failure; the
// entries cover options, quoted escapes, negative numbers and a trailing comment.
TEST(ScriptLanguage, EveryStepParses) {
  const GoodLine lines[] = {
      {"click 10 20", StepKind::Click,
       [](const Step& s) {
         EXPECT_EQ(s.at, (Point{10, 20}));
         EXPECT_EQ(s.button, MouseButton::Left);
         EXPECT_FALSE(s.twice);
       }},
      {"click 1 2 right double", StepKind::Click,
       [](const Step& s) {
         EXPECT_EQ(s.button, MouseButton::Right);
         EXPECT_TRUE(s.twice);
       }},
      {"click 1 2 middle", StepKind::Click,
       [](const Step& s) { EXPECT_EQ(s.button, MouseButton::Middle); }},
      {"click OPTION.SOUND#2", StepKind::Click,
       [](const Step& s) {
         EXPECT_EQ(s.dialog, "OPTION");
         EXPECT_EQ(s.object, "SOUND");
         EXPECT_EQ(s.member, 2);
         EXPECT_FALSE(s.at);
       }},
      {"click FIND.LIST \"Футбол \\\"1\\\" \\\\\"", StepKind::Click,
       [](const Step& s) { EXPECT_EQ(s.row, "Футбол \"1\" \\"_cp); }},
      {"press 5 6", StepKind::Press,
       [](const Step& s) {
         EXPECT_EQ(s.at, (Point{5, 6}));
       }},
      {"release -1 6", StepKind::Release,
       [](const Step& s) {
         EXPECT_EQ(s.at, (Point{-1, 6}));
       }},
      {"move 0 0", StepKind::Move, {}},
      {"click-link \"Летние Агониады\"", StepKind::ClickLink,
       [](const Step& s) {
         EXPECT_EQ(s.text, "Летние Агониады"_cp);
         EXPECT_FALSE(s.target);
       }},
      {"click-link to topic_new2001_17738", StepKind::ClickLink,
       [](const Step& s) { EXPECT_EQ(s.target, "topic_new2001_17738"); }},
      {"click-link to \"#m_pic_athletics\"", StepKind::ClickLink,
       [](const Step& s) { EXPECT_EQ(s.target, "#m_pic_athletics"); }},
      {"key ctrl+alt+shift+F12", StepKind::Key,
       [](const Step& s) {
         EXPECT_TRUE(s.ctrl && s.alt && s.shift);
         EXPECT_EQ(s.key, key::kF12);
       }},
      {"key A", StepKind::Key, [](const Step& s) { EXPECT_EQ(s.key, 'A'); }},
      {"key 7", StepKind::Key, [](const Step& s) { EXPECT_EQ(s.key, '7'); }},
      {"key PageDown", StepKind::Key, [](const Step& s) { EXPECT_EQ(s.key, key::kPageDown); }},
      {"text \"Привет ё\"", StepKind::Text,
       [](const Step& s) { EXPECT_EQ(s.text, "Привет ё"_cp); }},
      {"wheel -3", StepKind::Wheel, [](const Step& s) { EXPECT_EQ(s.count, -3); }},
      {"wait 250  # a comment", StepKind::Wait, [](const Step& s) { EXPECT_EQ(s.count, 250); }},
      {"shot title-screen_2", StepKind::Shot, {}},
      {"expect-dialog OPTION", StepKind::ExpectDialog, {}},
      {"expect-no-dialog xFindDialog", StepKind::ExpectNoDialog, {}},
      {"expect-box \"Да?\"", StepKind::ExpectBox, {}},
      {"expect-clipboard \"Агониады\" \"спорта\"", StepKind::ExpectClipboard,
       [](const Step& s) { EXPECT_EQ(s.text, "Агониады\r\nспорта"_cp); }},
      {"expect-effect url \"http://a/\"", StepKind::ExpectEffect,
       [](const Step& s) { EXPECT_EQ(s.target, "http://a/"); }},
      {"expect-effect sound", StepKind::ExpectEffect,
       [](const Step& s) { EXPECT_FALSE(s.target); }},
      {"answer yes", StepKind::Answer, [](const Step& s) { EXPECT_EQ(s.answer, AnswerKind::Yes); }},
      {"answer \"/tmp/a.bmp\"", StepKind::Answer,
       [](const Step& s) { EXPECT_EQ(s.answer, AnswerKind::Path); }},
      {"answer menu \"Копировать\"", StepKind::Answer,
       [](const Step& s) { EXPECT_EQ(s.answer, AnswerKind::MenuItem); }},
      {"close", StepKind::Close, {}},
      {"quit", StepKind::Quit, [](const Step& s) { EXPECT_EQ(s.count, 0); }},
      {"quit 3", StepKind::Quit, [](const Step& s) { EXPECT_EQ(s.count, 3); }},
  };
  for (const GoodLine& line : lines) {
    SCOPED_TRACE(line.text);
    Script script = ParseScript(std::string("# header\n\n") + line.text + "\n", "s.lvs");
    // The streamed message is only built when the assertion fails, so errors[0] exists whenever it
    // is read.
    ASSERT_TRUE(script.errors.empty()) << script.errors[0].message;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, line.kind);
    EXPECT_EQ(script.steps[0].line, 3);
    if (line.check) line.check(script.steps[0]);
  }
}

// All bad lines go into one script: the parser must keep going after an error, report exactly one
// error per bad line in order, and still parse the valid last line.
TEST(ScriptLanguage, EveryErrorIsReportedWithItsLine) {
  const char* bad[] = {
      "jump 1 2",
      "click",
      "click 1",
      "click 1 2 sideways",
      "click-link",
      "click-link bare",
      "click-link to",
      "click-link \"a\" \"b\"",
      "click OPTION",
      "click .X",
      "click A.B#0",
      "press 1",
      "key",
      "key hyper+A",
      "key F13",
      "key a",
      "text Привет",
      "text \"😀\"",
      "text \"open",
      "text \"a\\n\"",
      "wheel 0",
      "wheel x",
      "wait -1",
      "shot",
      "shot a/b",
      "expect-box x",
      "expect-clipboard",
      "expect-clipboard x",
      "expect-effect mail",
      "answer maybe",
      "answer menu",
      "close now",
      "quit x",
      "\"click\" 1 2",
  };
  std::string text;
  for (const char* line : bad) text += std::string(line) + "\n";
  text += "click 1 2\n";
  Script script = ParseScript(text, "bad.lvs");
  ASSERT_EQ(script.errors.size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    // Bad line i is on script line i + 1, since the text starts with the first bad line.
    EXPECT_EQ(script.errors[i].line, static_cast<int>(i) + 1) << bad[i];
    EXPECT_FALSE(script.errors[i].message.empty());
  }
  EXPECT_EQ(script.steps.size(), 1u) << "good lines still parse";
}

// ---- runs ----

// Names one button of the test's window: dialog "DLG", objects OK (enabled), OFF (disabled),
// GONE (hidden) and LIST with rows "Один" and "Два".
class StubLocator : public Locator {
 public:
  // Set by the fixture to its popup; every place below is built from this window's client origin
  // in screen coordinates.
  Window window;
  // DLG counts as shown only while a window is set, so with a null window every Object lookup
  // fails.
  bool DialogShown(std::string_view dialog) override { return dialog == "DLG" && window; }
  std::optional<Place> Object(std::string_view dialog, std::string_view object,
                              std::optional<int> member) override {
    if (!DialogShown(dialog)) return std::nullopt;
    Point o = ClientToScreen(window, {0, 0});
    // Place holds the screen rectangle, then the visible and enabled flags, as OFF and GONE show;
    // a click on OK lands in its middle, client (20, 15).
    if (object == "OK") return Place{{o.x + 10, o.y + 10, o.x + 30, o.y + 20}, true, true};
    if (object == "RADIO" && member) {
      // Members stack in 10-pixel rows from y 30: RADIO#2 gives rows 50..60, whose middle is
      // client (5, 55).
      int y = 30 + 10 * *member;
      return Place{{o.x, o.y + y, o.x + 10, o.y + y + 10}, true, true};
    }
    if (object == "OFF") return Place{{o.x, o.y, o.x + 5, o.y + 5}, true, false};
    if (object == "GONE") return Place{{o.x, o.y, o.x + 5, o.y + 5}, false, true};
    if (object == "LIST") return Place{{o.x, o.y + 60, o.x + 80, o.y + 100}, true, true};
    return std::nullopt;
  }
  // Rows are found by text alone; the dialog and object names are ignored, and both rows lie
  // inside the LIST rectangle.
  std::optional<Rect> Row(std::string_view, std::string_view, std::string_view row) override {
    Point o = ClientToScreen(window, {0, 0});
    if (row == "Один"_cp) return Rect{o.x, o.y + 60, o.x + 80, o.y + 70};
    if (row == "Два"_cp) return Rect{o.x, o.y + 70, o.x + 80, o.y + 80};
    return std::nullopt;
  }
};

class Runs : public wmtest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    // The popup's client area starts at screen (100, 50), which is why click 110 60 arrives as
    // client (10, 10) below.
    window_ = Popup({100, 50, 200, 150});
    SetActiveWindow(window_);
    SetFocus(window_);
    locator_.window = window_;
    SetLocator(&locator_);
    // Clears effects left by earlier tests, so expect-effect steps see only this run's.
    headless::ClearRecordedEffects();
  }
  void TearDown() override {
    // The locator is a fixture member, so it is unregistered before the fixture goes away.
    SetLocator(nullptr);
    Screen::TearDown();
  }
  // Runs the program's loop until the quit request; its code.
  int Run(const std::string& text, bool keepLog = false) {
    Script script = ParseScript(text, "run.lvs");
    EXPECT_TRUE(script.errors.empty()) << script.errors[0].message;
    // RunScript only starts the run; its steps proceed while the loop below takes messages, and
    // screenshots go to folder_.
    RunScript(std::move(script), folder_.string());
    // Clearing the log drops the messages caused by setup, so Only and Codes see just the script's
    // effects; keepLog keeps them.
    if (!keepLog) wmtest::Log().clear();
    Message message;
    while (TakeMessage(message)) {
      TranslateKeys(message);
      Dispatch(message);
    }
    // The loop ends on the quit message, whose first parameter holds the quit code; ExitStatusOf
    // turns it into the run's status, such as the script-end code into kPassed.
    return ExitStatusOf(static_cast<int>(message.first));
  }
  // Client points of every logged message with the given code, in the order they arrived.
  std::vector<Point> Points(std::uint32_t code) {
    std::vector<Point> out;
    for (const wmtest::Seen& s : Only({code})) out.push_back(PointOf(s.second));
    return out;
  }
  lexo::testing::TempFolder temp_;
  fs::path folder_ = temp_.HostPath("shots");
  Window window_;
  StubLocator locator_;
};

TEST_F(Runs, ClicksAtPointsAndOnNamedObjectsAndRows) {
  EXPECT_EQ(Run("click 110 60\nclick DLG.OK\nclick DLG.RADIO#2\nclick DLG.LIST \"Два\"\n"
                "click 105 55 right\n"),
            kPassed);
  // Screen 110 60 minus the origin (100, 50) gives (10, 10); OK's rectangle 10..30 by 10..20 gives
  // its middle (20, 15); RADIO#2 gives (5, 55) and row Два (40, 75).
  EXPECT_EQ(Points(msg::kLeftDown), (std::vector<Point>{{10, 10}, {20, 15}, {5, 55}, {40, 75}}));
  EXPECT_EQ(Points(msg::kRightDown), (std::vector<Point>{{5, 5}}));
  EXPECT_EQ(ScriptStatus(), kPassed);
}

TEST_F(Runs, KeysTextAndWheelReachTheFocus) {
  EXPECT_EQ(Run("key ctrl+C\nkey Enter\ntext \"ёЯ\"\nwheel 2\nwheel -1\n"), kPassed);
  std::vector<FirstParam> chars;
  for (const wmtest::Seen& s : Only({msg::kChar})) chars.push_back(s.first);
  // ctrl+C arrives as character 3 and Enter as 13; each text character arrives as one single-byte
  // value.
  EXPECT_EQ(chars, (std::vector<FirstParam>{3, 13, 0xB8, 0xDF}));
  std::vector<int> wheels;
  for (const wmtest::Seen& s : Only({msg::kMouseWheel})) {
    // The wheel delta is the signed high half of the first parameter.
    wheels.push_back(static_cast<std::int16_t>(s.first >> 16));
  }
  // wheel 2 gives two separate notches of 120, not one delta of 240, and wheel -1 one of -120.
  EXPECT_EQ(wheels, (std::vector<int>{120, 120, -120}));
}

TEST_F(Runs, WaitMovesTheVirtualClockExactlyAndTimersFallDueInOrder) {
  StartTimer(window_, 7, 100);
  std::uint32_t start = TickCount();
  EXPECT_EQ(Run("wait 350\n"), kPassed);
  EXPECT_EQ(TickCount() - start, 350u);
  // Waiting 350 ms on the virtual clock makes the 100 ms timer due at 100, 200 and 300, so exactly
  // three timer messages arrive.
  EXPECT_EQ(Only({msg::kTimer}).size(), 3u);
}

TEST_F(Runs, AnswersOfEachKind) {
  std::vector<int> answers;
  std::optional<std::string> chosen = "unset";
  std::uint32_t menuChoice = 99;
  // Each key opens a different modal question from the popup and records what came back: Y and O
  // show boxes, S asks for a file, M tracks a popup menu.
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam first, SecondParam,
                       bool& handled) -> Answer {
    if (w != window_ || code != msg::kKeyDown) return 0;
    handled = true;
    if (first == 'Y') answers.push_back(ShowMessageBox("Да?"_cp, "", message_box::kYesNo));
    if (first == 'O') answers.push_back(ShowMessageBox("Готово"_cp, "", message_box::kOk));
    if (first == 'S') {
      SaveFileRequest request;
      request.owner = window_;
      request.initialFolder = temp_.Path();
      chosen = AskSaveFile(request);
    }
    if (first == 'M') {
      PopupMenu menu;
      menu.AddItem(1, "Копировать"_cp);
      menu.AddItem(2, "Печать"_cp);
      menuChoice = TrackPopupMenu(menu, {120, 60}, window_);
    }
    return 0;
  };
  // The expected answer is the program's form of the path; the script text is UTF-8 with backslash
  // escapes, so the path is converted back and each backslash doubled before quoting.
  std::string path = ToProgramPath((folder_ / "x.bmp").string());
  fs::create_directories(folder_);
  std::string quoted;
  for (char c : cp1251::ToUtf8(path)) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
  // An answer given before a question is kept for it, as answer no before key Y; one given while
  // the box waits, as answer ok after expect-box, ends that box.
  EXPECT_EQ(Run("answer no\nkey Y\nanswer yes\nkey Y\nkey O\nexpect-box \"Готово\"\nanswer ok\n"
                "answer menu \"Печать\"\nkey M\nanswer \"" +
                quoted + "\"\nkey S\n"),
            kPassed);
  EXPECT_EQ(answers, (std::vector<int>{message_box::kAnswerNo, message_box::kAnswerYes,
                                       message_box::kAnswerOk}));
  EXPECT_EQ(menuChoice, 2u);
  EXPECT_EQ(chosen, path);
}

TEST_F(Runs, AStepInsideAWaitingBoxCanShootAndClickIt) {
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam first, SecondParam,
                       bool& handled) -> Answer {
    if (w == window_ && code == msg::kKeyDown && first == 'Q') {
      handled = true;
      ShowMessageBox("Сохранить?"_cp, "", message_box::kYesNo);
    }
    return 0;
  };
  // key Q leaves the box waiting; the later steps still run inside its loop, so shot captures it
  // and Escape answers it.
  EXPECT_EQ(
      Run("key Q\nshot box\nexpect-box \"Сохранить?\"\nkey Escape\nexpect-box \"Сохранить?\"\n"),
      kPassed);
  // Shots are numbered in order and named by the step: the first is 001-box.png.
  EXPECT_TRUE(fs::exists(folder_ / "001-box.png"));
  ASSERT_FALSE(headless::ModalRecords().empty());
  // Escape on the yes/no box is recorded as No.
  EXPECT_EQ(headless::ModalRecords().back().answer,
            static_cast<std::uint32_t>(message_box::kAnswerNo));
}

// A script that must fail, the line its error names, and text the error must contain.
struct FailingCase {
  const char* script;
  int line;
  const char* says;
};

TEST_F(Runs, FailuresNameTheirLineAndLeaveAScreenshot) {
  const FailingCase cases[] = {
      {"click DLG.OFF\n", 1, "DLG.OFF is disabled"},
      {"wait 1\nclick DLG.GONE\n", 2, "DLG.GONE is hidden"},
      {"click DLG.NONE\n", 1, "DLG.NONE is not there"},
      {"click DLG.LIST \"Три\"\n", 1, "shows no row"},
      {"expect-dialog OTHER\n", 1, "dialog OTHER is not shown"},
      {"expect-no-dialog DLG\n", 1, "dialog DLG is shown"},
      {"\n\nexpect-box \"x\"\n", 3, "the last box said"},
      {"expect-effect url\n", 1, "the last host request"},
  };
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.script);
    // The folder is emptied first so each case must write its own fail.png.
    fs::remove_all(folder_);
    ::testing::internal::CaptureStderr();
    // A failed check ends the run with kFailedQuitCode and writes file:line: and the reason to
    // stderr.
    EXPECT_EQ(Run(c.script), kFailedQuitCode);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("run.lvs:" + std::to_string(c.line) + ": "), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_TRUE(fs::exists(folder_ / "fail.png"));
    EXPECT_EQ(ScriptStatus(), kFailed);
  }
}

// A dialog whose own loop ends on the quit codes 0 and 1 (its answers) and passes any other on
// must not take a failure for an answer: the run would go on after its script had ended.
TEST_F(Runs, AFailureInsideADialogsOwnLoopEndsTheRun) {
  std::optional<int> dialogEnded;
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam,
                       bool& handled) -> Answer {
    // Only the first left press opens the inner loop; dialogEnded keeps later presses from nesting
    // again.
    if (w != window_ || code != msg::kLeftDown || dialogEnded) return 0;
    handled = true;
    Message message;
    TakeMessage(message);
    // The inner loop takes messages until a quit, as a modal dialog's own loop would, and the
    // script keeps running inside it.
    while (message.code != msg::kQuit) {
      Dispatch(message);
      TakeMessage(message);
    }
    dialogEnded = static_cast<int>(message.first);
    if (*dialogEnded != 0 && *dialogEnded != 1) PostQuit(*dialogEnded);
    return 0;
  };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run("click 110 60\nexpect-dialog OTHER\n"), kFailedQuitCode);
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(dialogEnded);
  // The failure reached the inner loop as kFailedQuitCode, not as 0 or 1, so it was passed on to
  // the outer loop.
  EXPECT_EQ(*dialogEnded, kFailedQuitCode);
  EXPECT_EQ(ScriptStatus(), kFailed);
}

struct EndCase {
  const char* script;
  int status;
};

// The same dialogs, two deep, when the script ends well inside them: a box that took the end for
// its Cancel (0) or OK (1) would keep the program running with its script over.
TEST_F(Runs, AnEndInsideNestedDialogLoopsEndsTheRun) {
  // Two clicks nest two loops, one click nests one; a final quit with or without a code, or no
  // quit at all, must end every loop.
  const EndCase cases[] = {
      {"click 110 60\nclick 110 60\n", kPassed},
      {"click 110 60\nclick 110 60\nquit\n", kPassed},
      {"click 110 60\nclick 110 60\nquit 1\n", 1},
      {"click 110 60\nclick 110 60\nquit 6\n", 6},
      {"click 110 60\n", kPassed},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.script);
    std::vector<int> ended;  // innermost first
    int depth = 0;
    wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam,
                         bool& handled) -> Answer {
      // depth stops a third nesting; the second click is taken by the first inner loop and opens
      // the second.
      if (w != window_ || code != msg::kLeftDown || depth == 2) return 0;
      handled = true;
      ++depth;
      Message message;
      TakeMessage(message);
      while (message.code != msg::kQuit) {
        Dispatch(message);
        TakeMessage(message);
      }
      --depth;
      ended.push_back(static_cast<int>(message.first));
      if (ended.back() != 0 && ended.back() != 1) PostQuit(ended.back());
      return 0;
    };
    // The run's status follows the quit the script asked for, as quit 1 and quit 6 show, while the
    // loops themselves saw kEndQuitCode.
    EXPECT_EQ(Run(c.script), c.status);
    ASSERT_FALSE(ended.empty());
    for (int code : ended) EXPECT_EQ(code, kEndQuitCode);
    EXPECT_EQ(ScriptStatus(), kPassed);
  }
}

// The program's own boxes report what they show; expect-box checks them like the layer's boxes.
TEST_F(Runs, ExpectBoxSeesTheProgramsOwnBoxes) {
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam first, SecondParam,
                       bool& handled) -> Answer {
    if (w != window_ || code != msg::kKeyDown) return 0;
    handled = true;
    // NoteBox records a box under the text DICMESS for expect-box to check.
    if (first == 'P') NoteBox("DICMESS");
    if (first == 'L') ShowMessageBox("Сохранить?"_cp, "", message_box::kYesNo);
    return 0;
  };
  EXPECT_EQ(Run("key P\nexpect-box \"DICMESS\"\nkey L\nexpect-box \"Сохранить?\"\n"
                "key Escape\nkey P\nexpect-box \"DICMESS\"\n"),
            kPassed);
  ::testing::internal::CaptureStderr();
  // expect-box compares with the most recent box only: after the yes/no box is dismissed and P
  // notes its box, the earlier text no longer matches.
  EXPECT_EQ(Run("key L\nkey Escape\nkey P\nexpect-box \"Сохранить?\"\n"), kFailedQuitCode);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the last box said \"DICMESS\""),
            std::string::npos);
}

TEST_F(Runs, TheSameScriptGivesTheSamePictures) {
  // Each left press paints an 8 by 8 square at the pressed point, so the shots depend only on the
  // clicks.
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam second,
                       bool& handled) -> Answer {
    if (w == window_ && code == msg::kLeftDown) {
      handled = true;
      WindowCanvas canvas(w);
      Point p = PointOf(second);
      canvas->FillRect({p.x, p.y, p.x + 8, p.y + 8}, Brush::Solid(0x0000FF));
    }
    return 0;
  };
  const char* script = "click 120 70\nwait 40\nshot a\nclick 150 90\nshot b\n";
  ASSERT_EQ(Run(script), kPassed);
  // Reads the whole second shot as bytes, or an empty string if it was not written.
  std::string first =
      fs::exists(folder_ / "002-b.png")
          ? std::string((std::istreambuf_iterator<char>(
                            std::ifstream(folder_ / "002-b.png", std::ios::binary).rdbuf())),
                        {})
          : "";
  ASSERT_FALSE(first.empty());
  // TearDown and SetUp give the second run a fresh screen and popup; the same hook is then
  // installed so both runs draw alike.
  TearDown();
  SetUp();
  wmtest::Hook() = [&](Window w, std::uint32_t code, FirstParam, SecondParam second,
                       bool& handled) -> Answer {
    if (w == window_ && code == msg::kLeftDown) {
      handled = true;
      WindowCanvas canvas(w);
      Point p = PointOf(second);
      canvas->FillRect({p.x, p.y, p.x + 8, p.y + 8}, Brush::Solid(0x0000FF));
    }
    return 0;
  };
  ASSERT_EQ(Run(script), kPassed);
  std::ifstream again(folder_ / "002-b.png", std::ios::binary);
  // The second run must write byte-identical PNG contents.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), first);
}

TEST_F(Runs, CloseAsksTheMainWindowAndQuitEndsWithItsCode) {
  // close asks the main window to close, so one is set; quit 4 then ends the run with status 4.
  SetMainWindow(window_);
  EXPECT_EQ(Run("close\nquit 4\n"), 4);
  EXPECT_EQ(Codes(window_, {msg::kClose}), std::vector<std::uint32_t>{msg::kClose});
}

}  // namespace
