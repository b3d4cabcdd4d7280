// Input routing, capture, focus, activation and cursors.
#include <algorithm>
#include <cstdlib>

#include "plat/bell.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/keyboard_layout.h"
#include "plat/messages.h"
#include "plat/runtime.h"
#include "plat/utf8.h"
#include "window_manager.h"

namespace plat {

using wm::Manager;
using wm::WindowRecord;

namespace {

// Gives the key-state slot for a button; any other button maps to 0, so its press and release set
// keys[0].
int ButtonKey(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return key::kLeftButton;
    case MouseButton::Right:
      return key::kRightButton;
    case MouseButton::Middle:
      return key::kMiddleButton;
    default:
      return 0;
  }
}

// In the non-client area only the left button has a double-click message. A middle press there
// uses the left messages, and a right press is never a double.
std::uint32_t DownMessage(MouseButton button, bool nonClient, bool twice) {
  if (nonClient) {
    if (button == MouseButton::Right) return msg::kNonClientRightDown;
    return twice ? msg::kNonClientLeftDouble : msg::kNonClientLeftDown;
  }
  switch (button) {
    case MouseButton::Right:
      return twice ? msg::kRightDouble : msg::kRightDown;
    case MouseButton::Middle:
      return twice ? msg::kMiddleDouble : msg::kMiddleDown;
    default:
      return twice ? msg::kLeftDouble : msg::kLeftDown;
  }
}

std::uint32_t UpMessage(MouseButton button, bool nonClient) {
  if (nonClient)
    return button == MouseButton::Right ? msg::kNonClientRightUp : msg::kNonClientLeftUp;
  switch (button) {
    case MouseButton::Right:
      return msg::kRightUp;
    case MouseButton::Middle:
      return msg::kMiddleUp;
    default:
      return msg::kLeftUp;
  }
}

// The popup to bring forward when a disabled window is clicked: the topmost shown, enabled
// window owned (directly or not) by its top-level window, such as a modal box.
WindowRecord* EnabledOwnedPopup(Manager& m, Window window) {
  // Climbs to the top-level window first, so clicking any child of a disabled window finds the
  // same popup.
  WindowRecord* top = m.Find(window);
  while (top && top->parent) top = top->parent;
  if (!top) return nullptr;
  // The first match in topLevels order wins; the owner chain is walked all the way up, so popups
  // owned through another popup count too.
  for (WindowRecord* t : m.topLevels) {
    if (!m.Shown(t) || !t->Enabled() || t->NoActivate()) continue;
    for (WindowRecord* o = t->owner; o; o = o->owner) {
      if (o == top) return t;
    }
  }
  return nullptr;
}

// Only the top-level window's own enabled flag is checked; a disabled child of an enabled window
// passes.
bool TopLevelEnabled(Manager& m, Window window) {
  WindowRecord* w = m.Find(window);
  while (w && w->parent) w = w->parent;
  return w && w->Enabled();
}

}  // namespace

namespace wm {

// Turns one raw event into at most one message. It returns true only when the message is to be
// dispatched; drags, host focus, restore, close and resize are handled here and return false.
bool Manager::RouteInput(const InputEvent& event, Message& message) {
  std::uint32_t now = TickCount();
  message = {};
  message.time = now;
  message.pointer = pointer;
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerMove:
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
      // Button state is updated before any event is swallowed, so IsKeyDown stays right during
      // drags and over disabled windows.
      if (event.kind == Kind::ButtonDown) keys[ButtonKey(event.button)] = true;
      if (event.kind == Kind::ButtonUp) keys[ButtonKey(event.button)] = false;
      message.pointer = event.at;
      // During a drag the window follows the pointer so the grab point stays under it. With grab
      // (5,3) and the pointer at (100,50), the top-left becomes (95,47) on the screen, converted
      // to the parent's client coordinates for a child window.
      if (drag) {
        WindowRecord* w = Find(drag->window);
        if (!w) {
          // If the dragged window is gone, the drag ends and this same event is routed normally.
          drag.reset();
        } else if (event.kind == Kind::PointerMove) {
          Point topLeft{event.at.x - drag->grab.x, event.at.y - drag->grab.y};
          if (w->parent) topLeft = ScreenToClient(w->parent->handle, topLeft);
          MoveWindow(
              w->handle,
              {topLeft.x, topLeft.y, topLeft.x + w->frame.Width(), topLeft.y + w->frame.Height()},
              true);
          return false;
        } else if (event.kind == Kind::ButtonUp && event.button == MouseButton::Left) {
          drag.reset();
          ReleaseCapture();
          return false;
        } else {
          // Every other event during a drag is swallowed, presses included.
          return false;
        }
      }
      // A capturing window gets all pointer events, with no hit test and no enabled check, and its
      // hit area stays Client.
      Window target = capture;
      bool captured = static_cast<bool>(target);
      if (!captured) {
        target = WindowAtPoint(event.at);
        if (!target) return false;
        // Input to a disabled window is dropped. A press also beeps and brings the blocking popup
        // forward.
        if (!TopLevelEnabled(*this, target)) {
          if (event.kind == Kind::ButtonDown) {
            backend->Beep();
            if (WindowRecord* popup = EnabledOwnedPopup(*this, target)) Activate(popup, true);
          }
          return false;
        }
      }
      HitArea hit = HitArea::Client;
      if (!captured) {
        hit = static_cast<HitArea>(SendMessage(target, msg::kHitTest, 0, PointParam(event.at)));
        // Each message sent may destroy the target, so it is looked up again before going on.
        if (!Find(target)) return false;
        if (event.kind == Kind::PointerMove) {
          SendMessage(target, msg::kSetCursor, target.Value(),
                      SetCursorParam(static_cast<int>(hit), msg::kMouseMove));
          if (!Find(target)) return false;
        }
      }
      // Only the caption counts as non-client; every other hit area gets client messages.
      bool nonClient = hit == HitArea::Caption;
      if (event.kind == Kind::ButtonDown && !captured) {
        // A press in an inactive top-level window activates it before the press arrives.
        WindowRecord* top = Find(target);
        while (top && top->parent) top = top->parent;
        if (top && top->handle != active && !top->NoActivate()) {
          Activate(top, true);
          if (!Find(target)) return false;
        } else if (top && !top->NoActivate() && CanTakeKeys(top)) {
          // With no window holding the keys, or a drop-down holding them, a press elsewhere
          // gives them to the window pressed in, as activating it would have.
          WindowRecord* holder = Find(focus);
          while (holder && holder->parent) holder = holder->parent;
          // The keys move only when no window holds them, or when a no-activate window such as a
          // drop-down holds them and a press lands in a different top-level window.
          if (!holder || (holder->NoActivate() && holder != top)) {
            ChangeFocus(top->handle);
            if (!Find(target)) return false;
          }
        }
      }
      message.window = target;
      message.first = MouseFlags();
      Point client = ScreenToClient(target, event.at);
      // Non-client messages carry screen coordinates and the hit area in first; client messages
      // carry client coordinates and the mouse flags.
      message.second = nonClient ? PointParam(event.at) : PointParam(client);
      if (nonClient) message.first = static_cast<FirstParam>(hit);
      if (event.kind == Kind::PointerMove) {
        message.code = nonClient ? msg::kNonClientMouseMove : msg::kMouseMove;
      } else if (event.kind == Kind::ButtonUp) {
        message.code = UpMessage(event.button, nonClient);
      } else {
        WindowRecord* w = Find(target);
        bool wantsDouble = nonClient || (w && (w->windowClass->style & class_style::kDoubleClicks));
        // The slack is applied on each axis: with a distance of 4 the slack is 2, so a second
        // press up to 2 pixels away in x and in y still counts.
        int slack = kDoubleClickDistance / 2;
        // The unsigned subtraction keeps working when the tick count wraps.
        bool twice = lastClick.button == event.button && lastClick.window == target &&
                     lastClick.nonClient == nonClient && now - lastClick.time <= kDoubleClickTime &&
                     std::abs(event.at.x - lastClick.at.x) <= slack &&
                     std::abs(event.at.y - lastClick.at.y) <= slack;
        if (twice && wantsDouble) {
          // A double click clears the last click, so a third press starts a new pair instead of
          // making another double.
          lastClick = {};
          message.code = DownMessage(event.button, nonClient, true);
        } else {
          // A matching press on a window whose class wants no doubles is recorded as a fresh first
          // click.
          lastClick = {event.button, target, now, event.at, nonClient};
          message.code = DownMessage(event.button, nonClient, false);
        }
      }
      return true;
    }
    case Kind::Wheel: {
      // The wheel goes to the window with the keys, or to the active window, and carries the
      // screen pointer position rather than a client one.
      Window target = focus ? focus : active;
      if (!target || !Find(target)) return false;
      message.window = target;
      message.code = msg::kMouseWheel;
      message.first = WheelParam(MouseFlags(), event.wheelDelta);
      message.second = PointParam(pointer);
      return true;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      bool down = event.kind == Kind::KeyDown;
      // Only the low byte is used, so every code falls within the 256 key slots.
      int code = event.key & 0xFF;
      bool wasDown = keys[code];
      keys[code] = down;
      // Alt+Shift switches the built-in Russian key map, like the desktop's layout switch.
      if (down && !wasDown &&
          ((code == key::kShift && keys[key::kAlt]) || (code == key::kAlt && keys[key::kShift]))) {
        // Toggles only on the first press that completes Alt+Shift, never on auto-repeat.
        russianKeys = !russianKeys;
      }
      Window target = focus;
      // Alt keys and F10 become system keys. With no focus, every key goes to the active window as
      // a system key.
      bool system = keys[key::kAlt] || code == key::kAlt || code == key::kF10;
      if (!target) {
        target = active;
        system = true;
      }
      if (!target || !Find(target)) return false;
      message.window = target;
      message.first = static_cast<FirstParam>(code);
      KeyFlags flags;
      flags.alt = keys[key::kAlt];
      // On a press, wasDown is set for repeats; it is always set on a release.
      flags.wasDown = down ? (event.repeat || wasDown) : true;
      flags.releasing = !down;
      message.second = KeyFlagsParam(flags);
      if (down) {
        message.code = system ? msg::kSystemKeyDown : msg::kKeyDown;
      } else {
        message.code = system ? msg::kSystemKeyUp : msg::kKeyUp;
      }
      return true;
    }
    case Kind::Text: {
      if (!focus || !Find(focus) || event.text.empty()) return false;
      message.window = focus;
      message.code = msg::kChar;
      // Mapped when routed, so that a layout switch typed before it counts.
      char typed = russianKeys ? RussianCharacterFor(event.text[0]) : event.text[0];
      message.first = static_cast<unsigned char>(typed);
      message.second = 1;
      return true;
    }
    case Kind::HostFocus:
      // A report that repeats the current host focus state is ignored.
      if (event.down == hostFocused) return false;
      if (!event.down) {
        hostFocused = false;
        // While the host is unfocused, active stays empty and Activate only updates
        // rememberedActive. Regaining focus then activates the last window asked for.
        rememberedActive = active;
        Window old = active;
        active = {};
        if (focus) ChangeFocus(Window());
        if (old) {
          SendMessage(old, msg::kNonClientActivate, 0, 0);
          SendMessage(old, msg::kActivate, 0, 0);
        }
      } else {
        hostFocused = true;
        if (WindowRecord* w = Find(rememberedActive)) Activate(w, true);
        rememberedActive = {};
      }
      return false;
    case Kind::HostRestored:
      // A restore is sent only if the main window exists and is minimized.
      if (WindowRecord* main = Find(mainWindow); main && main->minimized) {
        SendMessage(mainWindow, msg::kSystemCommand, system_command::kRestore, 0);
      }
      return false;
    case Kind::HostClose:
      // The main window decides (it may ask first); with none the run simply ends.
      if (Find(mainWindow)) {
        PostMessage(mainWindow, msg::kClose, 0, 0);
      } else {
        PostQuit(0);
      }
      return false;
    case Kind::ScreenResize: {
      // The size is clamped to at least 1×1. The framebuffer is refilled with the desktop colour
      // and marked dirty in full, and every top-level is repainted and told the work area changed.
      screenSize = {std::max(1, event.size.width), std::max(1, event.size.height)};
      framebuffer.assign(static_cast<std::size_t>(screenSize.width) * screenSize.height,
                         ToPixel(kDesktopColour));
      dirty = {0, 0, screenSize.width, screenSize.height};
      LayoutChanged();
      for (WindowRecord* t : topLevels) InvalidateTree(t, true);
      for (Window t : TopLevelWindows()) SendMessage(t, msg::kSettingChange, kWorkAreaChanged, 0);
      return false;
    }
  }
  return false;
}

void Manager::Activate(WindowRecord* w, bool giveFocus) {
  // Child, dead and no-activate windows are ignored, so callers must pass the top-level window.
  if (!w || w->dead || w->parent || w->NoActivate()) return;
  Window handle = w->handle;
  if (active == handle) return;
  if (!hostFocused) {
    rememberedActive = handle;
    return;
  }
  Window old = active;
  if (old) {
    SendMessage(old, msg::kNonClientActivate, 0, 0);
    SendMessage(old, msg::kActivate, 0, WindowParam(handle));
  }
  // The old window's handlers may destroy the new one, so it is looked up again.
  if (!(w = Find(handle))) return;
  active = handle;
  std::vector<WindowRecord*> before = topLevels;
  RaiseTopLevel(w);
  // Repainting happens only when raising changed the order, and then only for the window and the
  // windows it owns directly.
  if (before != topLevels) {
    for (WindowRecord* t : topLevels) {
      if (t == w || t->owner == w) {
        if (Shown(t)) InvalidateTree(t, true);
      }
    }
  }
  // The flag is saved and restored, so an Activate nested inside an activation handler leaves the
  // outer setting intact.
  bool saved = suppressActivationFocus;
  suppressActivationFocus = !giveFocus;
  SendMessage(handle, msg::kNonClientActivate, 1, 0);
  SendMessage(handle, msg::kActivate, 1, WindowParam(old));
  suppressActivationFocus = saved;
}

void Manager::ActivateAnother(WindowRecord* leaving) {
  auto ownedByLeaving = [leaving](WindowRecord* t) {
    for (WindowRecord* o = t->owner; o; o = o->owner) {
      if (o == leaving) return true;
    }
    return false;
  };
  WindowRecord* next = nullptr;
  // The owner of the leaving window is preferred when it is shown and enabled. Otherwise the first
  // eligible top-level that the leaving window does not own is chosen.
  if (leaving->owner && Shown(leaving->owner) && leaving->owner->Enabled()) {
    next = leaving->owner;
  } else {
    for (WindowRecord* t : topLevels) {
      if (t != leaving && !t->dying && Shown(t) && t->Enabled() && !t->NoActivate() &&
          !ownedByLeaving(t)) {
        next = t;
        break;
      }
    }
  }
  if (next) {
    Activate(next, true);
    return;
  }
  // When nothing can take over, activation is cleared and the old window is told it lost it.
  Window old = active;
  active = {};
  if (old) {
    SendMessage(old, msg::kNonClientActivate, 0, 0);
    SendMessage(old, msg::kActivate, 0, 0);
  }
}

bool Manager::CanTakeKeys(const WindowRecord* w) const {
  // The window must be live and shown, and it and every ancestor must be enabled.
  if (!w || w->dying || w->dead || !Shown(w)) return false;
  for (const WindowRecord* p = w; p; p = p->parent) {
    if (!p->Enabled()) return false;
  }
  return true;
}

// Looks first for the nearest ancestor that can take the keys, then, only if toOwner is set, up
// the top-level's owner chain; it returns null when neither has one.
WindowRecord* Manager::KeysHeir(const WindowRecord* leaving, bool toOwner) const {
  for (WindowRecord* p = leaving->parent; p; p = p->parent) {
    if (CanTakeKeys(p)) return p;
  }
  if (!toOwner) return nullptr;
  const WindowRecord* top = leaving;
  while (top->parent) top = top->parent;
  for (WindowRecord* o = top->owner; o; o = o->owner) {
    if (CanTakeKeys(o)) return o;
  }
  return nullptr;
}

void Manager::HandOnKeys(WindowRecord* leaving, bool toOwner) {
  auto within = [this, leaving](Window window) {
    for (WindowRecord* f = Find(window); f; f = f->parent) {
      if (f == leaving) return true;
    }
    return false;
  };
  // Acts only when the keys are on the leaving window or inside it.
  if (!within(focus)) return;
  // Hidden while hearing it loses the keys: they are on their way elsewhere already.
  if (focusOnTheWay && !within(*focusOnTheWay)) return;
  WindowRecord* heir = KeysHeir(leaving, toOwner);
  if (!heir) {
    ChangeFocus(Window());
    return;
  }
  GiveKeys(heir->handle);
}

void Manager::GiveKeys(Window heir) {
  WindowRecord* top = Find(heir);
  if (!top) return;
  while (top->parent) top = top->parent;
  // Activating the heir's window may place the keys already (its default handling).
  Window before = focus;
  // Activating the heir's top-level first lets its default handling choose the focus. The heir is
  // set directly only if activation left focus unchanged.
  if (active != top->handle) Activate(top, true);
  if (focus == before && CanTakeKeys(Find(heir))) ChangeFocus(heir);
}

void Manager::ChangeFocus(Window to) {
  Window old = focus;
  if (old == to) return;
  if (old && Find(old)) {
    std::optional<Window> outer = focusOnTheWay;
    // Set while the kill-focus is being sent, so a window hidden during it knows where the keys
    // are going. It is saved and restored for nested changes.
    focusOnTheWay = to;
    SendMessage(old, msg::kKillFocus, to.Value(), 0);
    focusOnTheWay = outer;
    if (focus != old) return;  // the handler moved it elsewhere
  }
  // focus takes the new value even if that window is gone, but set-focus is sent only to a live
  // window.
  focus = to;
  if (to && Find(to)) SendMessage(to, msg::kSetFocus, old.Value(), 0);
}

}  // namespace wm

// ---- capture ----

Window SetCapture(Window window) {
  Manager& m = wm::Get();
  // An unknown window fails with a null result and nothing changes; a null window clears the
  // capture.
  if (window && !m.Find(window)) return {};
  Window old = m.capture;
  m.capture = window;
  // A drag continues only when its own window takes the capture.
  if (m.drag && m.drag->window != window) m.drag.reset();
  if (old && old != window) {
    SendMessage(old, msg::kCaptureChanged, 0, WindowParam(window));
  }
  return old;
}

bool ReleaseCapture() {
  Manager& m = wm::Get();
  Window old = m.capture;
  m.capture = {};
  m.drag.reset();
  if (old) SendMessage(old, msg::kCaptureChanged, 0, 0);
  // The window under the pointer missed the moves the holder took: it hears of the pointer at
  // once, before any press already queued, so its buttons are hot when they are pressed.
  if (old && !m.capture) {
    Window under = WindowAtPoint(m.pointer);
    if (under && under != old) {
      wm::QueueEntry entry;
      entry.input = true;
      entry.event.kind = InputEvent::Kind::PointerMove;
      entry.event.at = m.pointer;
      // Placed at the front so it arrives before any input already waiting.
      m.queue.push_front(std::move(entry));
    }
  }
  return true;
}

Window CaptureWindow() {
  return wm::Get().capture;
}

// ---- focus and activation ----

Window SetFocus(Window window) {
  Manager& m = wm::Get();
  Window old = m.focus;
  // A null window clears the keys and always succeeds.
  if (!window) {
    m.ChangeFocus(Window());
    return old;
  }
  WindowRecord* w = m.Find(window);
  if (!w || !m.Shown(w)) return {};
  for (WindowRecord* p = w; p; p = p->parent) {
    // Fails on a hidden window or one with any disabled ancestor.
    if (!p->Enabled()) return {};
  }
  WindowRecord* top = w;
  while (top->parent) top = top->parent;
  if (m.active != top->handle) {
    // The top-level is activated without giving focus, so its default handling does not put the
    // keys somewhere else before this call does.
    m.Activate(top, false);
    if (!m.Find(window)) return {};
  }
  m.ChangeFocus(window);
  return old;
}

Window FocusWindow() {
  return wm::Get().focus;
}

Window ActiveWindow() {
  return wm::Get().active;
}

Window SetActiveWindow(Window window) {
  Manager& m = wm::Get();
  Window old = m.active;
  WindowRecord* w = m.Find(window);
  // A child window is climbed to its top-level; the previous active window is returned even when
  // Activate declines.
  if (!w) return {};
  while (w->parent) w = w->parent;
  m.Activate(w, true);
  return old;
}

Point PointerPosition() {
  return wm::Get().pointer;
}

bool IsKeyDown(int virtualKey) {
  // Codes outside 0..255 read as not pressed.
  if (virtualKey < 0 || virtualKey > 255) return false;
  return wm::Get().keys[virtualKey];
}

// ---- cursors ----

CursorShape SetCursor(CursorShape shape) {
  Manager& m = wm::Get();
  CursorShape old = m.cursor;
  m.cursor = shape;
  // The backend is told only when the shape actually changes.
  if (old != shape) m.backend->ShowCursor(shape);
  return old;
}

CursorShape CurrentCursor() {
  return wm::Get().cursor;
}

// Unknown resource ids fall back to the arrow.
CursorShape ProgramCursor(int resourceId) {
  switch (resourceId) {
    case 182:
      return CursorShape::SizeWestEast;
    case 176:
    case 183:
      return CursorShape::SizeNorthSouth;
    case 181:
      return CursorShape::SizeNorthEastSouthWest;
    case 179:
      return CursorShape::SizeNorthWestSouthEast;
    case 109:
    case 110:
      return CursorShape::Hand;
    default:
      return CursorShape::Arrow;
  }
}

// ---- translation ----

void TranslateKeys(const Message& message) {
  // Queues the character for a key-down at the front of the queue, so it is dispatched next. Other
  // messages are ignored.
  if (message.code != msg::kKeyDown && message.code != msg::kSystemKeyDown) return;
  Manager& m = wm::Get();
  int code = static_cast<int>(message.first);
  int character = -1;
  std::uint32_t charMessage = msg::kChar;
  if (message.code == msg::kSystemKeyDown) {
    if (code >= key::kLetterA && code <= key::kLetterZ && m.keys[key::kAlt]) {
      // Alt with a letter gives the lower-case letter as a system character: Alt+C gives 'c'.
      character = code - key::kLetterA + 'a';
      charMessage = msg::kSystemChar;
    }
  } else if (m.keys[key::kControl] && code >= key::kLetterA && code <= key::kLetterZ) {
    // Ctrl+C gives 3. Ctrl is checked before the Enter, Back, Tab and Escape keys, but only
    // letters become control codes.
    character = code - key::kLetterA + 1;  // Ctrl+A is 1
  } else if (code == key::kEnter || code == key::kBack || code == key::kTab ||
             code == key::kEscape) {
    // These four pass their key code through unchanged as the character.
    character = code;
  }
  if (character < 0) return;
  wm::QueueEntry entry;
  entry.message = {message.window, charMessage,  static_cast<FirstParam>(character),
                   message.second, message.time, message.pointer};
  m.queue.push_front(std::move(entry));
}

void DeliverInput(const InputEvent& event) {
  Manager& m = wm::Get();
  if (event.kind == InputEvent::Kind::PointerMove || event.kind == InputEvent::Kind::ButtonDown ||
      event.kind == InputEvent::Kind::ButtonUp) {
    // The pointer position is updated when the event is queued, not when it is routed, so
    // PointerPosition already reflects input that is still queued.
    m.pointer = event.at;
  }
  if (event.kind == InputEvent::Kind::Text) {
    // Backends hand UTF-8; the program reads code page 1251, one character message each.
    // Characters the code page lacks, and broken bytes, are dropped.
    for (std::size_t at = 0; at < event.text.size();) {
      // The loop has no step of its own: Decode must move at forward on every call, even for
      // broken bytes.
      std::optional<char32_t> character = utf8::Decode(event.text, at);
      int byte = character ? cp1251::FromUnicode(*character) : -1;
      // Bytes of 0 are dropped along with characters that have no code page 1251 byte.
      if (byte <= 0) continue;
      wm::QueueEntry entry;
      entry.input = true;
      entry.event.kind = InputEvent::Kind::Text;
      entry.event.text = std::string(1, static_cast<char>(byte));
      m.queue.push_back(std::move(entry));
    }
    return;
  }
  wm::QueueEntry entry;
  entry.input = true;
  entry.event = event;
  m.queue.push_back(std::move(entry));
}

}  // namespace plat
