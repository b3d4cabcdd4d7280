// The headless backend: the framebuffer is the whole screen, time moves only when a test
// says so, the layer's modal boxes are answered by script, and requests to the host are
// recorded instead of carried out. It reaches the layer only through the backend interface.
#include "plat/headless.h"

#include <algorithm>
#include <deque>
#include <map>

#include "plat/input.h"
#include "plat/messages.h"
#include "plat/mount_watch.h"
#include "plat/png_writer.h"
#include "plat/runtime.h"

namespace plat::headless {
namespace {

// State shared by the backend and the test functions. Start resets every field except the modal
// and wait scripts, so a test can set those before Start; Stop clears only the scripts, so records
// stay readable after a run.
struct Script {
  ModalScript modal;
  WaitScript wait;
  // Counts waits that had no timeout and that no wait script answered; each one also posts a quit.
  int starved = 0;
  // One entry per save-file or folder box, taken front first. An empty entry is still taken, and
  // that box falls through to the default Escape.
  std::deque<std::optional<std::string>> chooserAnswers;
  bool hostMinimized = false;
  std::vector<ModalOutcome> modalRecords;
  std::vector<Effect> effects;
  // The answer StandInFor gives per request kind; a kind with no entry is answered true.
  std::map<EffectKind, bool> effectAnswers;
  // When set, requests are still recorded but StandInFor returns nothing, so they reach the host.
  bool passEffects = false;
  // What the layer presented: the screen as a viewer of this backend would see it.
  std::vector<Pixel> screen;
  // Stays zero until the first Present, so ScreenSurface has no pixels before then.
  Size screenSize;
};

Script& State() {
  static Script script;
  return script;
}

// Going through DeliverInput means scripted input is split, converted and tracked exactly as a
// real backend's input would be, and it is appended behind anything already queued.
void Queue(const InputEvent& event) {
  DeliverInput(event);
}

// The copy is packed, so the stride equals the width. The surface points into state.screen and is
// invalidated when a size change reassigns it.
PixelSurface ScreenSurface() {
  Script& state = State();
  return {state.screen.data(), state.screenSize.width, state.screenSize.height,
          state.screenSize.width};
}

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(Size size) : size_(size) {}

  Size InitialScreenSize() const override { return size_; }

  void Poll(bool wait, std::optional<std::uint32_t> timeoutMs) override {
    // A non-waiting poll does nothing: the virtual clock only moves when the loop would block.
    if (!wait) return;
    // A wait script that returns true has handled the wait itself, so the clock is left alone.
    if (State().wait && State().wait(timeoutMs)) return;
    // Waiting moves the virtual clock to the next timer; with nothing that could ever arrive
    // the loop is told to end instead of hanging.
    if (timeoutMs) {
      // A zero timeout still advances 1 ms, so a loop polling with 0 always sees time move; a
      // timeout of 250 advances 250.
      AdvanceVirtualClock(*timeoutMs == 0 ? 1 : *timeoutMs);
      return;
    }
    // With no timeout nothing could ever wake the loop. The quit code lets a test tell a starved
    // run from a normal end, and StarvedWaits reports the count.
    ++State().starved;
    PostQuit(kStarvedExitCode);
  }

  void Present(const PixelSurface& screen, const Rect& changed) override {
    Script& state = State();
    Size size{screen.width, screen.height};
    // On a size change the copy is reallocated and zeroed, so pixels outside the changed area read
    // 0 until presented.
    if (size != state.screenSize) {
      state.screenSize = size;
      state.screen.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    }
    PixelSurface copy = ScreenSurface();
    // Only the changed rectangle is copied: changed {10,5,30,8} copies rows 5 to 7, 20 pixels
    // each, starting at column 10.
    for (int y = changed.top; y < changed.bottom; ++y) {
      std::copy_n(screen.Row(y) + changed.left, changed.Width(), copy.Row(y) + changed.left);
    }
  }

  bool AnswerModal(const ModalView& view) override {
    // Order of answers: the modal script first, then a queued chooser path, then the default
    // keystroke. The result is always true.
    if (State().modal && State().modal(view)) return true;
    if (view.kind == ModalView::Kind::SaveFile || view.kind == ModalView::Kind::Folder) {
      std::optional<std::string> answer;
      if (!State().chooserAnswers.empty()) {
        answer = std::move(State().chooserAnswers.front());
        State().chooserAnswers.pop_front();
      }
      // A path that enterPath rejects, or a view with no enterPath, falls through to the default
      // keystroke.
      if (answer && view.enterPath && view.enterPath(*answer)) return true;
    }
    // The default answer: OK for a box, cancel for a menu.
    InputEvent down;
    down.kind = InputEvent::Kind::KeyDown;
    down.key = view.kind == ModalView::Kind::MessageBox ? key::kEnter : key::kEscape;
    InputEvent up = down;
    up.kind = InputEvent::Kind::KeyUp;
    // Both keys are queued behind any pending input, so the modal loop sees them only when it next
    // reads its queue.
    Queue(down);
    Queue(up);
    return true;
  }

  void ModalFinished(const ModalOutcome& outcome) override {
    State().modalRecords.push_back(outcome);
  }

  // Each busy-wait round advances 1 ms, so code that spins on the clock eventually sees it change.
  void BusyWaitRound() override { AdvanceVirtualClock(1); }

  std::optional<bool> StandInFor(const Effect& request) override {
    Script& state = State();
    // Every request is recorded first, including ones passed on to the host.
    state.effects.push_back(request);
    if (state.passEffects) return std::nullopt;
    auto found = state.effectAnswers.find(request.kind);
    // A recorded false makes the request fail; a missing entry succeeds.
    return found == state.effectAnswers.end() || found->second;
  }

  void MinimizeHost() override { State().hostMinimized = true; }

 private:
  Size size_;
};

InputEvent PointerEvent(InputEvent::Kind kind, Point at, MouseButton button) {
  InputEvent event;
  event.kind = kind;
  event.at = at;
  event.button = button;
  return event;
}

}  // namespace

void Start(Size screen) {
  // The virtual clock is switched on before windowing starts, so the layer never reads real time
  // in a headless run.
  UseVirtualClock(true);
  Script& state = State();
  state.starved = 0;
  state.chooserAnswers.clear();
  state.hostMinimized = false;
  state.modalRecords.clear();
  state.effects.clear();
  state.effectAnswers.clear();
  state.passEffects = false;
  state.screen.clear();
  state.screenSize = {};
  StartWindowing(std::make_unique<HeadlessBackend>(screen));
  // Presenting straight away fills the screen copy, so pixel reads right after Start see the first
  // frame.
  PresentNow();
}

void Stop() {
  StopWindowing();
  // The scripts are cleared after windowing stops, so no answer can reach a later run.
  State().modal = {};
  State().wait = {};
}

void MovePointer(Point screen) {
  Queue(PointerEvent(InputEvent::Kind::PointerMove, screen, MouseButton::None));
}

void Press(Point screen, MouseButton button) {
  Queue(PointerEvent(InputEvent::Kind::ButtonDown, screen, button));
}

void Release(Point screen, MouseButton button) {
  Queue(PointerEvent(InputEvent::Kind::ButtonUp, screen, button));
}

void Click(Point screen, MouseButton button) {
  // Press and release are queued back to back with no clock advance, so two Clicks in a row fall
  // within the double-click time.
  Press(screen, button);
  Release(screen, button);
}

void Wheel(int delta) {
  InputEvent event;
  event.kind = InputEvent::Kind::Wheel;
  event.wheelDelta = delta;
  Queue(event);
}

void KeyDown(int virtualKey, bool repeat) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.key = virtualKey;
  event.repeat = repeat;
  Queue(event);
}

void KeyUp(int virtualKey) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyUp;
  event.key = virtualKey;
  Queue(event);
}

void KeyPress(int virtualKey) {
  KeyDown(virtualKey);
  KeyUp(virtualKey);
}

// One Text event is queued; DeliverInput splits it into one event per code page 1251 character.
void Type(std::string_view utf8) {
  InputEvent event;
  event.kind = InputEvent::Kind::Text;
  event.text = std::string(utf8);
  Queue(event);
}

void HostFocus(bool focused) {
  InputEvent event;
  event.kind = InputEvent::Kind::HostFocus;
  event.down = focused;
  Queue(event);
}

void ResizeScreen(Size size) {
  InputEvent event;
  event.kind = InputEvent::Kind::ScreenResize;
  event.size = size;
  Queue(event);
}

void DeviceRemoved() {
  PostDeviceChange(device_event::kRemovalComplete);
}

void DeviceArrived() {
  PostDeviceChange(device_event::kArrival);
}

bool HostMinimized() {
  return State().hostMinimized;
}

void RestoreHost() {
  // The flag clears at once, but the main window is only restored when the queued event is routed.
  State().hostMinimized = false;
  InputEvent event;
  event.kind = InputEvent::Kind::HostRestored;
  Queue(event);
}

void AnswerNextChooser(std::optional<std::string> answer) {
  State().chooserAnswers.push_back(std::move(answer));
}

void Advance(std::uint32_t milliseconds) {
  AdvanceVirtualClock(milliseconds);
}

void RunPending() {
  Message message;
  // TranslateKeys pushes character messages to the front of the queue, so each is dispatched right
  // after its key-down.
  while (NextMessage(message, true)) {
    if (message.code == msg::kQuit) {
      // The quit is posted again rather than swallowed, so a loop in the test also sees it and can
      // end.
      PostQuit(static_cast<int>(message.first));  // left for a loop of the test
      return;
    }
    TranslateKeys(message);
    Dispatch(message);
  }
}

Colour PixelAt(Point screen) {
  // PresentNow first, so drawing that has not been presented yet is included in the read.
  PresentNow();
  const Script& state = State();
  // Points off the screen read as 0xFFFFFFFF rather than failing.
  if (!Rect{0, 0, state.screenSize.width, state.screenSize.height}.Contains(screen)) {
    return 0xFFFFFFFF;
  }
  return FromPixel(ScreenSurface().At(screen.x, screen.y) & kPixelMask);
}

DeviceBitmap CaptureScreen() {
  PresentNow();
  const Script& state = State();
  DeviceBitmap copy(state.screenSize.width, state.screenSize.height);
  PixelSurface screen = ScreenSurface();
  for (int y = 0; y < copy.Height(); ++y) {
    const Pixel* from = screen.Row(y);
    Pixel* to = copy.Row(y);
    // Masking with kPixelMask keeps only the bits the layer compares, so captures match images
    // built with ToPixel.
    for (int x = 0; x < copy.Width(); ++x) to[x] = from[x] & kPixelMask;
  }
  return copy;
}

bool Screenshot(const std::string& hostPath) {
  PresentNow();
  return WritePng(hostPath, ScreenSurface());
}

bool ScreenshotWindow(Window window, const std::string& hostPath) {
  PresentNow();
  const Script& state = State();
  // The window's rectangle is clipped to the screen, and a window wholly off-screen writes nothing
  // and returns false.
  Rect area = WindowRect(window).Intersect({0, 0, state.screenSize.width, state.screenSize.height});
  if (area.IsEmpty()) return false;
  PixelSurface screen = ScreenSurface();
  // The part shares the screen's rows and keeps its stride, so no pixels are copied before
  // writing.
  PixelSurface part{screen.Row(area.top) + area.left, area.Width(), area.Height(), screen.stride};
  return WritePng(hostPath, part);
}

void SetModalScript(ModalScript script) {
  State().modal = std::move(script);
}

void SetWaitScript(WaitScript script) {
  State().wait = std::move(script);
}

const std::vector<ModalOutcome>& ModalRecords() {
  return State().modalRecords;
}

void ClearModalRecords() {
  State().modalRecords.clear();
}

int StarvedWaits() {
  return State().starved;
}

const std::vector<Effect>& RecordedEffects() {
  return State().effects;
}

void ClearRecordedEffects() {
  State().effects.clear();
  // Scripted answers are dropped as well, so afterwards every kind answers true unless
  // PassEffectsToHost is on.
  State().effectAnswers.clear();
}

void SetRecordedAnswer(EffectKind kind, bool success) {
  // Setting a kind again replaces its earlier answer.
  State().effectAnswers[kind] = success;
}

void PassEffectsToHost(bool on) {
  State().passEffects = on;
}

}  // namespace plat::headless
