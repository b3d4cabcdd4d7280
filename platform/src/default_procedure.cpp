// What a window does with a message its own procedure leaves to the layer.
#include "plat/input.h"
#include "plat/keyboard_layout.h"
#include "plat/menu.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window_manager.h"

namespace plat {

using wm::Manager;
using wm::WindowRecord;

// Gives the layer's default reply for each message; a handle with no record gets 0 and nothing
// happens, and messages not listed here also answer 0.
Answer DefaultProcedure(Window window, std::uint32_t code, FirstParam first, SecondParam second) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return 0;
  switch (code) {
    case msg::kClose:
      DestroyWindow(window);
      return 0;
    case msg::kPaint: {
      PaintScope scope(window);
      return 0;
    }
    case msg::kEraseBackground: {
      // For this message the first parameter carries the canvas pointer; with no canvas or a null
      // class brush the answer is 0 and nothing is painted.
      auto* canvas = reinterpret_cast<Canvas*>(first);
      const Brush& brush = w->windowClass->background;
      if (!canvas || brush.IsNull()) return 0;
      canvas->FillRect({0, 0, w->frame.Width(), w->frame.Height()}, brush);
      return 1;
    }
    case msg::kHitTest:
      // Every point counts as client area here, so the caption cases below only come into play
      // when a window's own procedure answers Caption.
      return static_cast<Answer>(HitArea::Client);
    case msg::kSetCursor:
      // Inside the client area a class cursor is set and the answer is 1; without one the cursor
      // is left as it is, and outside the client area the arrow is shown and 0 returned.
      if (SetCursorHitOf(second) == static_cast<int>(HitArea::Client) && w->windowClass->cursor) {
        SetCursor(*w->windowClass->cursor);
        return 1;
      }
      if (SetCursorHitOf(second) != static_cast<int>(HitArea::Client)) {
        SetCursor(CursorShape::Arrow);
      }
      return 0;
    case msg::kMouseWheel:
      // Forwarding to the parent lets the wheel climb the chain of parents until some procedure
      // handles it.
      if (w->parent) return SendMessage(w->parent->handle, code, first, second);
      return 0;
    case msg::kActivate:
      if (first != 0 && !m.suppressActivationFocus && !w->minimized) {
        bool inside = false;
        // Walks from the focused window up through its parents; if this window is among them,
        // focus already lies inside it and is kept.
        for (WindowRecord* f = m.Find(m.focus); f; f = f->parent) {
          if (f == w) inside = true;
        }
        if (!inside) SetFocus(window);
      }
      return 0;
    case msg::kNonClientActivate:
      return 1;
    case msg::kInputLanguageRequest:
      RequestInputLanguage(static_cast<std::uint32_t>(second));
      return 1;
    case msg::kCancelMode:
      if (m.capture == window) ReleaseCapture();
      return 0;
    case msg::kNonClientLeftDown:
      if (first == static_cast<FirstParam>(HitArea::Caption)) {
        // The low four bits set to 2 mark a press on the caption, which the move step below reads
        // to take the press point from the second parameter.
        SendMessage(window, msg::kSystemCommand, system_command::kMove | 2, second);
      }
      return 0;
    case msg::kNonClientLeftDouble:
      if (first == static_cast<FirstParam>(HitArea::Caption) &&
          (w->style & window_style::kMaximizeBox)) {
        SendMessage(window, msg::kSystemCommand,
                    w->maximized ? system_command::kRestore : system_command::kMaximize, second);
      }
      return 0;
    case msg::kNonClientRightUp:
      if (first == static_cast<FirstParam>(HitArea::Caption)) {
        TrackSystemMenu(window, PointOf(second));
      }
      return 0;
    case msg::kSystemKeyDown:
      if (first == static_cast<FirstParam>(key::kF4) && m.keys[key::kAlt]) {
        // Alt+F4 closes the top-level window, not the child that received the key.
        SendMessage(TopLevelOf(window), msg::kSystemCommand, system_command::kClose, 0);
      } else if (first == static_cast<FirstParam>(key::kSpace) ||
                 first == static_cast<FirstParam>(key::kF10)) {
        SendMessage(TopLevelOf(window), msg::kSystemCommand, system_command::kKeyMenu, first);
      }
      return 0;
    case msg::kSystemCommand:
      // The low four bits carry extra data, such as the caption mark, so only the remaining bits
      // pick the command.
      switch (first & 0xFFF0) {
        case system_command::kClose:
          SendMessage(window, msg::kClose);
          return 0;
        case system_command::kMove:
          // Follows the pointer until the left button comes up.
          if (m.keys[key::kLeftButton]) {
            // From a caption press the point is where the press was, not where the pointer
            // has gone since.
            Point at = (first & 0xF) == 2 ? PointOf(second) : m.pointer;
            Point topLeft = ClientToScreen(window, {0, 0});
            // Stores the offset of the grab point from the client origin, so the window can follow
            // the pointer while keeping that offset.
            m.drag = wm::DragState{window, {at.x - topLeft.x, at.y - topLeft.y}};
            Window keep = m.capture;
            if (keep != window) {
              // The drag state is copied before SetCapture and written back after it, so nothing
              // SetCapture does to m.drag survives.
              auto drag = m.drag;
              SetCapture(window);
              m.drag = drag;
            }
          }
          return 0;
        case system_command::kMinimize:
          ShowWindow(window, ShowMode::Minimize);
          return 0;
        case system_command::kMaximize:
          ShowWindow(window, ShowMode::Maximized);
          return 0;
        case system_command::kRestore:
          ShowWindow(window, ShowMode::Restore);
          return 0;
        case system_command::kKeyMenu: {
          // From the keyboard the system menu opens at the window's client origin rather than at
          // the pointer.
          Point at = ClientToScreen(window, {0, 0});
          TrackSystemMenu(window, at);
          return 0;
        }
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace plat
