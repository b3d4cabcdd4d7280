// Scripted runs of the real program on the headless backend: a script of steps (clicks, keys,
// text, waits, screenshots, expectations, answers for boxes and menus) runs wherever the program
// would wait, so every step sees a settled screen and the same script gives the same pixels.
// The program registers a locator so that steps can name dialogs and their objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/backend.h"
#include "plat/geometry.h"

namespace plat::automation {

// Finds what the program shows by name. Names and row texts are code page 1251.
class Locator {
 public:
  struct Place {
    Rect screen;
    bool shown = false;
    bool enabled = false;
  };
  virtual ~Locator() = default;
  // A shown dialog by its description section (such as OPTION) or its window class.
  virtual bool DialogShown(std::string_view dialog) = 0;
  // An object of a shown dialog by the name in its object table; `member` picks a member of a
  // radio group (from 1). Nothing when there is no such dialog or object.
  virtual std::optional<Place> Object(std::string_view dialog, std::string_view object,
                                      std::optional<int> member) = 0;
  // The visible row with exactly that text of a list object or of its open drop-down.
  virtual std::optional<Rect> Row(std::string_view dialog, std::string_view object,
                                  std::string_view rowText) = 0;
  // A link shown in the current article (screen rectangle of its first piece): by its shown
  // text, or, with `byTarget`, by what it leads to (a context string or a command text).
  virtual std::optional<Rect> Link(std::string_view text, bool byTarget) {
    (void)text;
    (void)byTarget;
    return std::nullopt;
  }
};
// The program registers its locator (null removes it); steps naming objects need one.
void SetLocator(Locator* locator);

enum class StepKind {
  Click,      // at a point, or on a named object
  ClickLink,  // on a link of the shown article, by its text or its target
  Press,
  Release,
  Move,
  Key,
  Text,
  Wheel,
  Wait,
  Shot,
  ExpectDialog,
  ExpectNoDialog,
  ExpectBox,
  ExpectClipboard,
  ExpectEffect,
  Answer,
  Close,
  Quit,
};

enum class AnswerKind { Ok, Yes, No, Cancel, Path, MenuItem };

struct Step {
  StepKind kind = StepKind::Click;
  int line = 0;
  // Points, or a named object with an optional radio member and row text.
  std::optional<Point> at;
  std::string dialog;
  std::string object;
  std::optional<int> member;
  std::optional<std::string> row;
  MouseButton button = MouseButton::Left;
  bool twice = false;
  // Keys: the virtual key and the modifiers held around it.
  int key = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  int count = 0;     // wheel notches, milliseconds, quit code
  std::string text;  // typed text, shot name, dialog name, box text, effect kind (cp1251)
  std::optional<std::string> target;  // effect target; the link's target for click-link
  AnswerKind answer = AnswerKind::Ok;
};

struct ParseError {
  int line = 0;
  std::string message;
};

struct Script {
  std::string file;
  std::vector<Step> steps;
  std::vector<ParseError> errors;  // every line that does not parse; nothing runs with any
};

// Parses a script (UTF-8 text).
Script ParseScript(std::string_view text, std::string file);
// Reads and parses a script file; an unreadable file is an error of line 0.
Script LoadScript(const std::string& hostPath);

// Exit statuses of a scripted run.
inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;  // an expectation failed or a target was missing
inline constexpr int kBadScript = 2;
// The quit a failed step posts. Not 0 or 1: a program's own modal dialog may end on those as its
// answers, and would then take the failure for the reader's answer and run on.
inline constexpr int kFailedQuitCode = 3;
// The quit the script's end and its `quit` step post, for the same reason: a box that waits when
// the script ends must not take the end for its Cancel. ExitStatusOf gives the code asked for.
inline constexpr int kEndQuitCode = 4;

// Runs the script in the running headless session: installs the session's wait and modal hooks.
// Shots go to `shotsFolder` (a host folder, made when missing) as NNN-NAME.png, each path
// printed on a line of its own. After the last step the program is asked to quit (kEndQuitCode,
// standing for 0).
void RunScript(Script script, std::string shotsFolder);
// kPassed until a step fails, then kFailed.
int ScriptStatus();
bool ScriptFinished();
// The status of a run whose outermost loop ended on `quitCode`: the code the script asked for
// when the quit is the script's own end, else `quitCode` itself.
int ExitStatusOf(int quitCode);
// The program's own message boxes (drawn by the program, with loops of their own) tell what they
// show here, so that `expect-box` sees them as it sees the layer's boxes.
void NoteBox(std::string_view text);

}  // namespace plat::automation
