// The seam between the window manager and the host: a backend shows the framebuffer and feeds
// input. The program above the layer never knows which backend runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/effects.h"
#include "plat/geometry.h"
#include "plat/surface.h"
#include "plat/window.h"

namespace plat {

enum class MouseButton { None, Left, Right, Middle };

struct InputEvent {
  enum class Kind {
    PointerMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,          // UTF-8 as the host hands it; the layer makes code page 1251 of it
    HostFocus,     // `down` tells whether the host gained the focus
    ScreenResize,  // `size`
    HostRestored,  // the host window came back from being minimised
    HostClose,     // the host window's close button: the main window is asked to close
  };
  Kind kind = Kind::PointerMove;
  Point at;  // screen position for pointer events
  MouseButton button = MouseButton::None;
  int key = 0;
  bool down = false;
  bool repeat = false;
  int wheelDelta = 0;
  std::string text;
  Size size;
};

// What a modal loop of the layer shows, for backends that answer them by script.
struct ModalView {
  enum class Kind { MessageBox, Menu, SaveFile, Folder };
  Kind kind = Kind::MessageBox;
  std::string text;     // the message, the items joined with '|', or a chooser's first folder
  std::string caption;  // message box or chooser caption
  Window window;        // the box or menu window
  // Screen rectangles: the menu items; the box's buttons; a chooser's OK and Cancel buttons,
  // name field and list.
  std::vector<Rect> itemRects;
  // Choosers only: puts a path (code page 1251) into the name field and accepts it, as typing
  // it and pressing Enter would; false when the chooser is gone.
  std::function<bool(std::string_view path)> enterPath;
};

// How a modal loop of the layer ended, for backends that record or check scripted runs.
struct ModalOutcome {
  ModalView::Kind kind = ModalView::Kind::MessageBox;
  std::string text;  // the message, the menu's items joined with '|', or the chosen path
  std::string caption;
  std::uint32_t flags = 0;  // message box flags
  // The button pressed, the chosen menu id (0 when cancelled), or 1 for a chosen path and 0
  // for a cancelled chooser.
  std::uint32_t answer = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual Size InitialScreenSize() const = 0;
  // Moves pending host events into the layer through DeliverInput. With `wait`, blocks until
  // one arrives or `timeoutMs` passes (no timeout when empty).
  virtual void Poll(bool wait, std::optional<std::uint32_t> timeoutMs) = 0;
  // Shows a changed part of the framebuffer.
  virtual void Present(const PixelSurface& screen, const Rect& changed) = 0;
  virtual void ShowCursor(CursorShape shape) { (void)shape; }
  // The program's clipboard text (CR LF line ends) for other programs; empty clears it.
  virtual void MirrorClipboardText(std::string_view cp1251) { (void)cp1251; }
  // Text another program copied since the last mirror (CR LF line ends), else nothing.
  virtual std::optional<std::string> HostClipboardText() { return std::nullopt; }
  virtual void Beep() {}
  // The main window was minimised: the host window goes to the host's task bar.
  virtual void MinimizeHost() {}
  // The main window's text changed: the host window's title follows it.
  virtual void SetHostTitle(std::string_view cp1251) { (void)cp1251; }
  // A modal loop of the layer would wait; true when the backend queued input or moved time.
  virtual bool AnswerModal(const ModalView& view) {
    (void)view;
    return false;
  }
  // A message box, menu or chooser of the layer has ended.
  virtual void ModalFinished(const ModalOutcome& outcome) { (void)outcome; }
  // One round of a busy wait on the clock (BusyWaitStep) after the screen was shown: a backend
  // whose clock moves only when told lets a millisecond pass, so that the wait ends.
  virtual void BusyWaitRound() {}
  // Every request to the host outside the screen (programs, documents, the browser, sounds,
  // help, the bell) comes here before the layer carries it out. Nothing lets it reach the host;
  // a value stands in for its outcome and the host never sees it (scripted and test runs).
  virtual std::optional<bool> StandInFor(const Effect& request) {
    (void)request;
    return std::nullopt;
  }
};

// Starts the window manager over a backend; a running session is stopped first. Windows,
// messages, input and drawing to the screen exist only between this and StopWindowing: using
// them before is a programming error that stops the program with a message.
void StartWindowing(std::unique_ptr<Backend> backend);
// Destroys every window and forgets all state.
void StopWindowing();
bool IsWindowingStarted();
// Hands a host event to the layer (backends call this from Poll).
void DeliverInput(const InputEvent& event);
// Shows every change of the screen through Present now, whatever the throttle; backends call it
// before they read back what they were shown.
void PresentNow();
// The host lost what it showed (an expose): the next present shows the whole screen.
void InvalidateScreen();

}  // namespace plat
