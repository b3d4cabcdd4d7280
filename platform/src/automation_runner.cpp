// Runs a parsed script inside a headless session: the steps run from the session's wait and
// modal hooks, so input is dispatched by the program's own loops.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>

#include "plat/automation.h"
#include "plat/clipboard.h"
#include "plat/cp1251.h"
#include "plat/effects.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "plat/messages.h"
#include "plat/path.h"
#include "plat/runtime.h"
#include "plat/window.h"

namespace plat::automation {
namespace {

// Runs a parsed script from inside the program's own loops. RunScript resets the single shared
// Runner and installs OnWait and OnModal as the headless session's hooks. Each hook call does one
// of three things: it moves the virtual clock toward a pending wait, applies a queued answer to
// the modal view, or lets Advance run steps until one hands the program input. Checks and shots
// run back to back within one Advance call, while input steps, waits and answers end it so the
// program reacts first. Fail and End both mark the run finished and post a quit, after which the
// hooks do nothing, and ExitStatusOf turns the end quit code back into the number the script asked
// for.
struct Runner {
  Script script;
  // Index of the next step to run; Advance moves it past a step before acting on it, so a failed
  // step is never run again.
  std::size_t next = 0;
  // Folder for screenshots; empty means the current folder.
  std::string shots;
  // ShotPath increments this before use, so the first shot is numbered 001.
  int shotNumber = 0;
  int status = kPassed;
  // Starts true so both hooks do nothing until RunScript clears it; Fail and End set it again.
  bool finished = true;
  std::optional<int> endCode;  // what the script's end asked for, behind kEndQuitCode
  // Tick count at which the current wait step ends; reset when the clock reaches it or a step
  // fails.
  std::optional<std::uint32_t> waitUntil;
  // Answer steps waiting for the next modal view, applied oldest first by ApplyAnswer.
  std::deque<Step> answers;
  // Text of the latest message box, recorded even after the script has finished; expect-box
  // compares against it.
  std::optional<std::string> lastBox;
  // True only while OnModal runs Advance, so that an answer step stops the run and is applied to
  // the open view.
  bool insideModal = false;
  Locator* locator = nullptr;
};

// One runner for the whole process, built on first use; RunScript resets it in place rather than
// replacing the reference.
Runner& State() {
  static Runner runner;
  return runner;
}

// Integer midpoint that rounds toward zero: (10, 20, 31, 41) gives (20, 30).
Point Centre(const Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Hands a bare key event to the input queue; Advance uses it for the modifiers around a headless
// key press.
void Queue(InputEvent::Kind kind, int virtualKey) {
  InputEvent event;
  event.kind = kind;
  event.key = virtualKey;
  DeliverInput(event);
}

// A double click is two clicks at the same point after a single pointer move.
void ClickAt(Point at, MouseButton button, bool twice) {
  headless::MovePointer(at);
  for (int i = 0; i < (twice ? 2 : 1); ++i) headless::Click(at, button);
}

// Builds the next shot file name, e.g. the first shot named start with no folder gives
// 001-start.png in the current folder; the counter rises even when writing later fails.
std::string ShotPath(const std::string& name) {
  Runner& r = State();
  char number[16];
  std::snprintf(number, sizeof number, "%03d", ++r.shotNumber);
  return (std::filesystem::path(r.shots.empty() ? "." : r.shots) / (number + ("-" + name) + ".png"))
      .string();
}

// Reports the step's script line on stderr in UTF-8, saves fail.png in the shots folder, and ends
// the run with the failure quit code; clearing the wait keeps MoveClock from moving the clock
// after the failure.
void Fail(const Step& step, const std::string& message) {
  Runner& r = State();
  std::cerr << r.script.file << ":" << step.line << ": " << cp1251::ToUtf8(message) << std::endl;
  std::filesystem::path folder = r.shots.empty() ? "." : r.shots;
  headless::Screenshot((folder / "fail.png").string());
  r.status = kFailed;
  r.finished = true;
  r.waitUntil.reset();
  PostQuit(kFailedQuitCode);
}

// Every loop passes kEndQuitCode on to the loop outside it, up to the program's own.
void End(int code) {
  Runner& r = State();
  // Marking the run finished first makes both hooks return false from now on, so no step runs
  // while the loops unwind.
  r.finished = true;
  r.endCode = code;
  PostQuit(kEndQuitCode);
}

// Maps the kinds a script names to recorded effects; both sound kinds answer to sound, and any
// other effect matches nothing. The words are the ones the parser's kEffectKinds accepts.
bool EffectMatches(const Effect& effect, std::string_view kind) {
  switch (effect.kind) {
    case EffectKind::OpenUrl:
      return kind == "url";
    case EffectKind::ShellOpen:
      return kind == "open";
    case EffectKind::RunProgram:
      return kind == "program";
    case EffectKind::PlaySound:
    case EffectKind::WavePlay:
      return kind == "sound";
    case EffectKind::Help:
      return kind == "help";
    default:
      return false;
  }
}

// The locator is asked first; otherwise the name is taken as a window class, looked up without a
// text filter, and the window must be visible along with all its ancestors.
bool DialogShown(std::string_view name) {
  Runner& r = State();
  if (r.locator && r.locator->DialogShown(name)) return true;
  Window w = FindWindow(name, std::nullopt);
  return w && IsWindowVisible(w);
}

// A link's click point in the shown article; fails the step when no shown link matches.
std::optional<Point> LinkPoint(const Step& step) {
  Runner& r = State();
  if (!r.locator) {
    Fail(step, "no locator: the program names no links");
    return std::nullopt;
  }
  // A click-link to TARGET step looks the link up by its target, otherwise by its shown text.
  bool byTarget = step.target.has_value();
  std::optional<Rect> rect = r.locator->Link(byTarget ? *step.target : step.text, byTarget);
  if (!rect) {
    Fail(step,
         byTarget ? "no shown link to " + *step.target : "no shown link \"" + step.text + "\"");
    return std::nullopt;
  }
  return Centre(*rect);
}

// A named object's click point; fails the step when it is missing, hidden or disabled.
std::optional<Point> ObjectPoint(const Step& step) {
  Runner& r = State();
  // Used only in the failure messages, e.g. Setup.Mode.
  std::string name = step.dialog + "." + step.object;
  if (!r.locator) {
    Fail(step, "no locator: the program names no objects");
    return std::nullopt;
  }
  std::optional<Locator::Place> place = r.locator->Object(step.dialog, step.object, step.member);
  if (!place) {
    Fail(step, name + " is not there");
    return std::nullopt;
  }
  if (!place->shown) {
    Fail(step, name + " is hidden");
    return std::nullopt;
  }
  if (!place->enabled) {
    Fail(step, name + " is disabled");
    return std::nullopt;
  }
  // Without a row the click goes to the object's centre; with one, to the centre of that row
  // within it.
  if (!step.row) return Centre(place->screen);
  std::optional<Rect> row = r.locator->Row(step.dialog, step.object, *step.row);
  if (!row) {
    Fail(step, name + " shows no row \"" + *step.row + "\"");
    return std::nullopt;
  }
  return Centre(*row);
}

// Runs steps until one gives the program something to do; true when one did.
bool Advance() {
  Runner& r = State();
  // Checks and shots break out of the switch and the loop goes on, so a run of them finishes in
  // one call; input steps return so the program handles the input before the next step.
  while (!r.finished && r.next < r.script.steps.size()) {
    const Step& step = r.script.steps[r.next++];
    switch (step.kind) {
      case StepKind::Click: {
        std::optional<Point> at = step.at;
        if (!at) at = ObjectPoint(step);
        // ObjectPoint has already failed the run, which counts as having acted.
        if (!at) return true;
        ClickAt(*at, step.button, step.twice);
        return true;
      }
      case StepKind::ClickLink: {
        if (std::optional<Point> at = LinkPoint(step)) ClickAt(*at, MouseButton::Left, false);
        return true;
      }
      case StepKind::Press:
        headless::Press(*step.at);
        return true;
      case StepKind::Release:
        headless::Release(*step.at);
        return true;
      case StepKind::Move:
        headless::MovePointer(*step.at);
        return true;
      case StepKind::Key:
        // Modifiers go down in ctrl, alt, shift order and come up in reverse order around the key.
        if (step.ctrl) Queue(InputEvent::Kind::KeyDown, key::kControl);
        if (step.alt) Queue(InputEvent::Kind::KeyDown, key::kAlt);
        if (step.shift) Queue(InputEvent::Kind::KeyDown, key::kShift);
        headless::KeyPress(step.key);
        if (step.shift) Queue(InputEvent::Kind::KeyUp, key::kShift);
        if (step.alt) Queue(InputEvent::Kind::KeyUp, key::kAlt);
        if (step.ctrl) Queue(InputEvent::Kind::KeyUp, key::kControl);
        return true;
      case StepKind::Text:
        // Steps hold code page 1251; the host side of the layer hands text in UTF-8.
        headless::Type(cp1251::ToUtf8(step.text));
        return true;
      case StepKind::Wheel:
        // One wheel event per notch, and the sign of count picks the direction: -3 gives three
        // events of -kWheelNotch.
        for (int i = 0; i < std::abs(step.count); ++i) {
          headless::Wheel(step.count > 0 ? kWheelNotch : -kWheelNotch);
        }
        return true;
      case StepKind::Wait:
        // The unsigned addition may wrap with the tick count; MoveClock compares by signed
        // difference, so a wait across the wrap still ends.
        r.waitUntil = TickCount() + static_cast<std::uint32_t>(step.count);
        return false;  // the caller moves the clock
      case StepKind::Shot: {
        std::string path = ShotPath(step.text);
        if (!headless::Screenshot(path)) {
          Fail(step, "cannot write " + cp1251::FromUtf8(path));
          return true;
        }
        std::cout << path << std::endl;
        break;
      }
      case StepKind::ExpectDialog:
        if (!DialogShown(step.text)) {
          Fail(step, "dialog " + step.text + " is not shown");
          return true;
        }
        break;
      case StepKind::ExpectNoDialog:
        if (DialogShown(step.text)) {
          Fail(step, "dialog " + step.text + " is shown");
          return true;
        }
        break;
      case StepKind::ExpectBox:
        if (!r.lastBox || *r.lastBox != step.text) {
          Fail(step, "the last box said \"" + r.lastBox.value_or("") + "\"");
          return true;
        }
        break;
      case StepKind::ExpectClipboard: {
        std::optional<std::string> held = ClipboardText();
        if (!held || *held != step.text) {
          Fail(step, "the clipboard holds \"" + held.value_or("") + "\"");
          return true;
        }
        break;
      }
      case StepKind::ExpectEffect: {
        const std::vector<Effect>& effects = headless::RecordedEffects();
        // Only the most recent effect is checked, and a target given in the step must equal its
        // target exactly.
        const Effect* last = effects.empty() ? nullptr : &effects.back();
        if (!last || !EffectMatches(*last, step.text) ||
            (step.target && last->target != *step.target)) {
          Fail(step, "the last host request was " +
                         (last ? "\"" + last->target + "\"" : std::string("none")));
          return true;
        }
        break;
      }
      case StepKind::Answer:
        r.answers.push_back(step);
        // Inside a waiting box the answer is for that box: it takes it before further steps.
        if (r.insideModal) return false;
        break;
      case StepKind::Close: {
        InputEvent close;
        // A host close request goes through the input path, as if the user closed the host window.
        close.kind = InputEvent::Kind::HostClose;
        DeliverInput(close);
        return true;
      }
      case StepKind::Quit:
        End(step.count);
        return true;
    }
  }
  // Running off the end counts as a pass; since End sets finished, later calls return false.
  if (!r.finished) {
    // The end of the script is a normal quit, so the program's shutdown runs.
    End(kPassed);
    return true;
  }
  return false;
}

// Moves the clock towards the end of a `wait` step, never past a timer's period, so that
// timers fall due one after another in order.
bool MoveClock(std::optional<std::uint32_t> timeoutMs) {
  Runner& r = State();
  std::uint32_t now = TickCount();
  // A signed difference of unsigned ticks: a deadline already reached, even across a wraparound,
  // gives zero or less.
  auto left = static_cast<std::int32_t>(*r.waitUntil - now);
  if (left <= 0) {
    r.waitUntil.reset();
    return false;
  }
  std::uint32_t step = static_cast<std::uint32_t>(left);
  // The step is bounded by the hook's timeout, with 0 raised to 1 so the clock still moves, and
  // then by the shortest timer period. For example, with 100 ms left and a 30 ms timeout, the
  // clock moves 30 ms at most.
  if (timeoutMs) step = std::min(step, std::max<std::uint32_t>(*timeoutMs, 1));
  step = std::min(step, kMinimumTimerPeriod);
  AdvanceVirtualClock(step);
  return true;
}

// The clock comes first, so a pending wait is played out before any later step runs. If Advance
// runs only checks and then reaches a wait, the clock starts moving in the same call; false tells
// the session that nothing was done.
bool OnWait(std::optional<std::uint32_t> timeoutMs) {
  Runner& r = State();
  if (r.finished) return false;
  if (r.waitUntil && MoveClock(timeoutMs)) return true;
  if (Advance()) return true;
  if (r.waitUntil) return MoveClock(timeoutMs);
  return false;
}

// A relative path of a script names a place beside the program, wherever the run started.
std::string FromProgramFolder(const std::string& path) {
  // Absolute means a leading slash or backslash, or a drive letter such as C: in front; an empty
  // path is returned unchanged.
  bool absolute = !path.empty() && (path.front() == '/' || path.front() == '\\' ||
                                    (path.size() > 1 && path[1] == ':'));
  return absolute || path.empty() ? path : ExecutableFolder() + path;
}

// Takes the oldest queued answer even when it does not fit the view, so a mismatch fails on that
// answer's line. True means input went to the view; false means the result was handed to the
// headless chooser through AnswerNextChooser instead.
bool ApplyAnswer(const ModalView& view) {
  Runner& r = State();
  Step answer = r.answers.front();
  r.answers.pop_front();
  // Save and folder choosers take Cancel and paths directly; message boxes and menus are answered
  // with clicks or the Escape key.
  bool chooser = view.kind == ModalView::Kind::SaveFile || view.kind == ModalView::Kind::Folder;
  bool box = view.kind == ModalView::Kind::MessageBox;
  bool menu = view.kind == ModalView::Kind::Menu;
  switch (answer.answer) {
    case AnswerKind::Cancel:
      if (chooser) {
        headless::AnswerNextChooser(std::nullopt);
        return false;
      }
      headless::KeyPress(key::kEscape);
      return true;
    case AnswerKind::Ok:
    case AnswerKind::Yes:
    case AnswerKind::No: {
      // Ok and Yes press the first item, No the second; Yes and No fit only a message box, while
      // Ok also fits a chooser.
      std::size_t index = answer.answer == AnswerKind::No ? 1 : 0;
      if ((!box && !chooser) || index >= view.itemRects.size() ||
          (answer.answer != AnswerKind::Ok && !box)) {
        break;
      }
      ClickAt(Centre(view.itemRects[index]), MouseButton::Left, false);
      return true;
    }
    case AnswerKind::Path:
      if (!chooser) break;
      headless::AnswerNextChooser(FromProgramFolder(answer.text));
      return false;
    case AnswerKind::MenuItem: {
      if (!menu) break;
      // Menu items arrive as one text split by |, with & marks dropped before comparing: in
      // &Open|&Save, the answer Save clicks item 1.
      std::string_view items = view.text;
      std::size_t index = 0;
      while (true) {
        std::size_t bar = items.find('|');
        std::string item(items.substr(0, bar));
        std::erase(item, '&');
        if (item == answer.text && index < view.itemRects.size()) {
          ClickAt(Centre(view.itemRects[index]), MouseButton::Left, false);
          return true;
        }
        if (bar == std::string_view::npos) break;
        items.remove_prefix(bar + 1);
        ++index;
      }
      Fail(answer, "the menu has no item \"" + answer.text + "\"");
      return true;
    }
  }
  Fail(answer, "this answer does not fit what waits");
  return true;
}

bool OnModal(const ModalView& view) {
  Runner& r = State();
  // Recorded before the finished check, so a box shown after the run ends still updates lastBox.
  if (view.kind == ModalView::Kind::MessageBox) r.lastBox = view.text;
  if (r.finished) return false;
  // MoveClock resets the wait when it has run out, so the recursive call goes on to the answers
  // and steps.
  if (r.waitUntil) return MoveClock(std::nullopt) || OnModal(view);
  if (!r.answers.empty()) return ApplyAnswer(view);
  // Nothing to answer with: the script goes on inside the box (it may click or shoot it).
  r.insideModal = true;
  bool acted = Advance();
  r.insideModal = false;
  if (acted) return true;
  // An answer step reached inside the box stopped Advance with false and is applied now.
  if (!r.answers.empty()) return ApplyAnswer(view);
  if (r.waitUntil) return MoveClock(std::nullopt);
  return false;
}

}  // namespace

void SetLocator(Locator* locator) {
  State().locator = locator;
}

void RunScript(Script script, std::string shotsFolder) {
  Runner& r = State();
  // The locator is set separately through SetLocator and is kept across the reset below.
  Locator* locator = r.locator;
  r = Runner{};
  r.locator = locator;
  r.script = std::move(script);
  r.shots = std::move(shotsFolder);
  r.finished = false;
  // Errors creating the folder are ignored; a shot that later cannot be written fails its own step
  // instead.
  if (!r.shots.empty()) {
    std::error_code error;
    std::filesystem::create_directories(r.shots, error);
  }
  headless::SetWaitScript(&OnWait);
  headless::SetModalScript(&OnModal);
}

int ScriptStatus() {
  return State().status;
}

bool ScriptFinished() {
  return State().finished;
}

// Only the end quit code with a recorded end is translated; a failure or any other quit code
// passes through unchanged.
int ExitStatusOf(int quitCode) {
  const Runner& r = State();
  return quitCode == kEndQuitCode && r.endCode ? *r.endCode : quitCode;
}

// Lets code outside the modal hook record a box text for expect-box to compare against.
void NoteBox(std::string_view text) {
  State().lastBox = std::string(text);
}

}  // namespace plat::automation
