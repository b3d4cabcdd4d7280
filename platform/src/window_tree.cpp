// Window classes, creation and destruction, geometry, show modes and z-order.
#include <algorithm>

#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window_manager.h"

namespace plat {

using wm::Manager;
using wm::WindowRecord;

namespace {

// Follows only the parent chain from window. It is true when window is root or lies inside it, and
// owner links are not followed.
bool HasOwnedOrChildIn(Manager& m, WindowRecord* root, Window window) {
  for (WindowRecord* w = m.Find(window); w; w = w->parent) {
    if (w == root) return true;
  }
  return false;
}

// kMove goes only when the top-left changed, and it is sent before kSize. kSize goes when the size
// changed or when kind is not restored, so minimising and maximising always report a size.
void SendSizeAndMove(Window handle, const Rect& before, const Rect& after, FirstParam kind) {
  if (before.left != after.left || before.top != after.top) {
    SendMessage(handle, msg::kMove, 0, PointParam({after.left, after.top}));
  }
  if (before.Width() != after.Width() || before.Height() != after.Height() ||
      kind != size_kind::kRestored) {
    SendMessage(handle, msg::kSize, kind, SizeParam({after.Width(), after.Height()}));
  }
}

// Changes the frame and repaints what moved; sends no messages.
void ApplyFrame(Manager& m, WindowRecord* w, const Rect& frame) {
  // An unchanged frame repaints nothing.
  if (w->frame == frame) return;
  // The old screen area is taken before the frame changes. It is exposed after LayoutChanged, so
  // the windows now showing there are computed with the new layout, and the window is then
  // repainted whole at its new place.
  Region before = m.Shown(w) ? Region(m.ScreenRect(w)) : Region();
  w->frame = frame;
  m.LayoutChanged();
  m.Expose(before);
  if (m.Shown(w)) m.InvalidateTree(w, true);
}

// Only the window's own flag changes. Hiding exposes the old area to what lay beneath, and showing
// repaints the tree when it is actually drawn.
void SetShownFlag(Manager& m, WindowRecord* w, bool visible) {
  if (w->OwnVisible() == visible) return;
  Region before = m.Shown(w) ? Region(m.ScreenRect(w)) : Region();
  if (visible) {
    w->style |= window_style::kVisible;
  } else {
    w->style &= ~window_style::kVisible;
  }
  m.LayoutChanged();
  if (visible) {
    if (m.Shown(w)) m.InvalidateTree(w, true);
  } else {
    m.Expose(before);
  }
}

// Hidden windows lose the focus to their parent or owner and, at the top level, the
// activation.
void AfterHide(Manager& m, WindowRecord* w) {
  // A child hands the keys up to its parent. An active top-level window first passes on the
  // activation, which can send messages, so the record is looked up again before the keys are
  // handed on.
  if (w->parent) m.HandOnKeys(w, true);
  if (!w->parent && m.active == w->handle) m.ActivateAnother(w);
  if ((w = m.Find(w->handle))) m.HandOnKeys(w, true);
}

void DestroyRecord(Manager& m, WindowRecord* w);

// kDestroy reaches a parent before its children. The children's handles are copied first, and each
// is looked up again, because a handler may destroy or reparent windows.
void SendDestroyTree(Manager& m, WindowRecord* w) {
  SendMessage(w->handle, msg::kDestroy);
  std::vector<Window> children;
  for (WindowRecord* c : w->children) children.push_back(c->handle);
  for (Window c : children) {
    if (WindowRecord* child = m.Find(c)) SendDestroyTree(m, child);
  }
}

void DestroyRecord(Manager& m, WindowRecord* w) {
  // The list is copied because each recursive call removes its child from w->children.
  std::vector<WindowRecord*> children = w->children;
  for (WindowRecord* c : children) DestroyRecord(m, c);
  if (w->parent) {
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
  } else {
    m.RemoveTopLevel(w);
  }
  // Every window owned by w loses its owner link, so no record keeps a pointer to the buried one.
  for (auto& [id, other] : m.windows) {
    if (other->owner == w) other->owner = nullptr;
  }
  w->timers.clear();
  wm::Bury(m, w);
}

}  // namespace

// ---- classes ----

bool RegisterWindowClass(const WindowClassInfo& parameters) {
  // Names are keyed in upper case, so lookups ignore case, while the record keeps the name as
  // given. Registering an existing name fails and leaves the first registration in place.
  Manager& m = wm::Get();
  std::string key = cp1251::ToUpper(parameters.name);
  if (m.classes.contains(key)) return false;
  auto record = std::make_unique<wm::ClassRecord>();
  record->name = parameters.name;
  record->style = parameters.style;
  record->cursor = parameters.cursor;
  record->background = parameters.background;
  record->procedure = parameters.procedure;
  m.classes.emplace(key, std::move(record));
  return true;
}

bool IsWindowClassRegistered(std::string_view name) {
  return wm::Get().classes.contains(cp1251::ToUpper(name));
}

// An unknown class is ignored. The change reaches every window of the class, since they share the
// class record.
void SetClassCursor(std::string_view className, std::optional<CursorShape> cursor) {
  Manager& m = wm::Get();
  auto found = m.classes.find(cp1251::ToUpper(className));
  if (found != m.classes.end()) found->second->cursor = cursor;
}

// ---- creation and destruction ----

Window CreateWindow(const WindowCreateInfo& parameters) {
  // An unknown class, or a child style with no live parent, gives a null handle before anything is
  // created.
  Manager& m = wm::Get();
  auto cls = m.classes.find(cp1251::ToUpper(parameters.className));
  if (cls == m.classes.end()) return {};
  WindowRecord* parent = m.Find(parameters.parent);
  bool child = (parameters.style & window_style::kChild) != 0;
  if (child && !parent) return {};

  auto record = std::make_unique<WindowRecord>();
  WindowRecord* w = record.get();
  // Handles come from a counter that only grows, so a destroyed window's handle is never given out
  // again.
  w->handle = Window::FromValue(static_cast<std::uintptr_t>(m.NextId()));
  w->windowClass = cls->second.get();
  w->text = parameters.text;
  // The visible flag is held back until kCreate, kSize and kMove have run. ShowWindow then sets
  // it.
  w->style = parameters.style & ~window_style::kVisible;
  w->extendedStyle = parameters.extendedStyle;
  w->frame = parameters.frame;
  // A frame with a negative width or height is clamped to zero size. The kSize and kMove below
  // still report the frame as it was given.
  if (w->frame.right < w->frame.left) w->frame.right = w->frame.left;
  if (w->frame.bottom < w->frame.top) w->frame.bottom = w->frame.top;
  w->childId = child ? parameters.childId : 0;
  w->restoreFrame = w->frame;
  if (child) {
    w->parent = parent;
    // A new child goes below its existing siblings.
    parent->children.push_back(w);
  } else {
    // A popup's owner is the top-level window of the window given.
    while (parent && parent->parent) parent = parent->parent;
    w->owner = parent;
  }
  m.windows.emplace(w->handle.Value(), std::move(record));
  if (!child) m.InsertTopLevel(w);
  m.LayoutChanged();

  Window handle = w->handle;
  CreateRecord create{parameters.parameter, w->windowClass->name,     w->text,
                      parameters.style,     parameters.extendedStyle, parameters.frame,
                      parameters.parent};
  // The kCreate handler may destroy the window, so it is looked up again. An answer of -1 destroys
  // it, and the caller gets a null handle.
  Answer answer = SendMessage(handle, msg::kCreate, 0, reinterpret_cast<SecondParam>(&create));
  if (!m.Find(handle)) return {};
  if (answer == -1) {
    DestroyWindow(handle);
    return {};
  }
  SendMessage(handle, msg::kSize, size_kind::kRestored,
              SizeParam({parameters.frame.Width(), parameters.frame.Height()}));
  SendMessage(handle, msg::kMove, 0, PointParam({parameters.frame.left, parameters.frame.top}));
  if (m.Find(handle) && (parameters.style & window_style::kVisible))
    ShowWindow(handle, ShowMode::Show);
  // Any of these messages may destroy the window, and then the caller gets null.
  return m.Find(handle) ? handle : Window();
}

// dying guards re-entry: a second call while this window is being destroyed returns false. Each
// step that can send messages is followed by looking the window up again, because a handler may
// have finished the destruction already.
bool DestroyWindow(Window window) {
  Manager* mp = wm::Current();
  if (!mp) return false;
  Manager& m = *mp;
  WindowRecord* w = m.Find(window);
  if (!w || w->dying) return false;
  w->dying = true;
  Window handle = w->handle;
  wm::RemovePlaceholder(m, handle);
  if (m.mainWindow == handle) m.mainWindow = {};
  if (!(w = m.Find(handle))) return true;

  // Capture held inside goes away with a notice to its holder.
  if (m.capture && HasOwnedOrChildIn(m, w, m.capture)) {
    Window loser = m.capture;
    m.capture = {};
    m.drag.reset();
    SendMessage(loser, msg::kCaptureChanged, 0, 0);
  }
  // Owned windows go first.
  std::vector<Window> owned;
  // Handles are collected first, because each DestroyWindow call edits topLevels.
  for (WindowRecord* t : m.topLevels) {
    if (t->owner == w) owned.push_back(t->handle);
  }
  for (Window o : owned) DestroyWindow(o);
  w = m.Find(handle);
  if (!w) return true;

  // The window is hidden by clearing its flag directly, with no kShowWindow, so the area under it
  // repaints before any destroy message is sent.
  bool wasShown = m.Shown(w);
  Region area = wasShown ? Region(m.ScreenRect(w)) : Region();
  w->style &= ~window_style::kVisible;
  m.LayoutChanged();
  m.Expose(area);
  // The keys leave without a word to the window going away, for its parent or owner.
  Window heir;
  if (m.focus && HasOwnedOrChildIn(m, w, m.focus)) {
    m.focus = {};
    if (WindowRecord* h = m.KeysHeir(w, true)) heir = h->handle;
  }
  // The activation moves on while the window is still whole. The heir takes the keys only when the
  // activation did not already place them.
  if (!w->parent && m.active == handle) m.ActivateAnother(w);
  if (m.rememberedActive == handle) m.rememberedActive = {};
  if (heir && !m.focus) m.GiveKeys(heir);

  w = m.Find(handle);
  if (!w) return true;
  // Handlers for kDestroy may set the focus or capture inside the dying tree again, so both are
  // cleared before the records go.
  SendDestroyTree(m, w);
  w = m.Find(handle);
  if (!w) return true;
  if (m.focus && HasOwnedOrChildIn(m, w, m.focus)) m.focus = {};
  if (m.capture && HasOwnedOrChildIn(m, w, m.capture)) m.capture = {};
  DestroyRecord(m, w);
  m.LayoutChanged();
  return true;
}

// This is false without a manager. A window in the middle of DestroyWindow still counts as a
// window.
bool IsWindow(Window window) {
  Manager* m = wm::Current();
  return m && m->Find(window) != nullptr;
}

std::uintptr_t WindowSlot(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->slot : 0;
}

void SetWindowSlot(Window window, std::uintptr_t value) {
  if (WindowRecord* w = wm::Get().Find(window)) w->slot = value;
}

// ---- show, move, place ----

bool ShowWindow(Window window, ShowMode mode) {
  // Returns whether the window's own visible flag was set before the call.
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return false;
  bool wasVisible = w->OwnVisible();
  switch (mode) {
    case ShowMode::Hide:
      if (!wasVisible) return false;
      // For a hide, kShowWindow with 0 goes out while the window is still visible.
      SendMessage(window, msg::kShowWindow, 0, 0);
      if (!(w = m.Find(window))) return wasVisible;
      SetShownFlag(m, w, false);
      AfterHide(m, w);
      wm::RemovePlaceholder(m, window);
      return wasVisible;
    case ShowMode::Minimize:
    case ShowMode::Minimized:
    case ShowMode::MinimizedNoActivate: {
      // restoreFrame is saved only when the window is not maximised. A window that was maximised
      // and then minimised therefore keeps its pre-maximise frame. The frame itself does not
      // change while minimised, so kSize reports the old size with kMinimized.
      if (!w->minimized) {
        if (!w->maximized) w->restoreFrame = w->frame;
        Region before = m.Shown(w) ? Region(m.ScreenRect(w)) : Region();
        w->minimized = true;
        w->style |= window_style::kMinimized | window_style::kVisible;
        m.LayoutChanged();
        m.Expose(before);
        SendSizeAndMove(window, w->frame, w->frame, size_kind::kMinimized);
        if ((w = m.Find(window))) AfterHide(m, w);
        // Only a top-level window affects the host. The main window minimises the host, and any
        // other visible one gets a placeholder in the strip.
        if ((w = m.Find(window)) && !w->parent) {
          if (window == m.mainWindow) {
            m.backend->MinimizeHost();
          } else if (w->OwnVisible()) {
            wm::AddPlaceholder(m, w);
          }
        }
      }
      return wasVisible;
    }
    case ShowMode::Maximized: {
      if (w->minimized) {
        w->minimized = false;
        w->style &= ~window_style::kMinimized;
        m.LayoutChanged();
        wm::RemovePlaceholder(m, window);
        if (!(w = m.Find(window))) return wasVisible;
      }
      if (!w->maximized) {
        Rect work = WorkArea();
        Size screen = m.screenSize;
        // The defaults are the work area as the maximised size and position, 1×1 as the smallest
        // size and the screen as the largest. The kGetMinMaxInfo handler may change any of them.
        MinMaxInfo info{{work.Width(), work.Height()},
                        {work.left, work.top},
                        {1, 1},
                        {screen.width, screen.height}};
        SendMessage(window, msg::kGetMinMaxInfo, 0, reinterpret_cast<SecondParam>(&info));
        if (!(w = m.Find(window))) return wasVisible;
        Rect before = w->frame;
        w->restoreFrame = before;
        w->maximized = true;
        w->style |= window_style::kMaximized;
        Rect frame{info.maximizedPosition.x, info.maximizedPosition.y,
                   info.maximizedPosition.x + info.maximizedSize.x,
                   info.maximizedPosition.y + info.maximizedSize.y};
        ApplyFrame(m, w, frame);
        SendSizeAndMove(window, before, frame, size_kind::kMaximized);
        if (!(w = m.Find(window))) return wasVisible;
      }
      SetShownFlag(m, w, true);
      if (!w->parent) m.Activate(w, true);
      return wasVisible;
    }
    case ShowMode::Normal:
    case ShowMode::NormalNoActivate:
    case ShowMode::Restore: {
      if (w->minimized || w->maximized) {
        Rect before = w->frame;
        bool wasMinimized = w->minimized;
        if (wasMinimized) {
          wm::RemovePlaceholder(m, window);
          if (!(w = m.Find(window))) return wasVisible;
        }
        w->minimized = false;
        w->style &= ~(window_style::kMinimized | window_style::kMaximized);
        // Inside this branch, the condition holds whenever the window was maximised, including a
        // window maximised and then minimised. Such a window returns to restoreFrame. A window
        // that was only minimised kept its frame and just repaints.
        if (w->maximized || !wasMinimized) {
          w->maximized = false;
          m.LayoutChanged();
          ApplyFrame(m, w, w->restoreFrame);
        } else {
          m.LayoutChanged();
          if (m.Shown(w)) m.InvalidateTree(w, true);
        }
        SendSizeAndMove(window, before, w->frame, size_kind::kRestored);
        if (!(w = m.Find(window))) return wasVisible;
      }
      if (!wasVisible) SendMessage(window, msg::kShowWindow, 1, 0);
      if (!(w = m.Find(window))) return wasVisible;
      SetShownFlag(m, w, true);
      // NormalNoActivate shows the window without activating it. Every other mode here activates a
      // top-level window.
      if (!w->parent && mode != ShowMode::NormalNoActivate) m.Activate(w, true);
      return wasVisible;
    }
    case ShowMode::ShowNoActivate:
      if (!wasVisible) SendMessage(window, msg::kShowWindow, 1, 0);
      if (!(w = m.Find(window))) return wasVisible;
      SetShownFlag(m, w, true);
      return wasVisible;
    // Show and any other mode not listed show the window and activate it when it is top-level.
    default:
      if (!wasVisible) SendMessage(window, msg::kShowWindow, 1, 0);
      if (!(w = m.Find(window))) return wasVisible;
      SetShownFlag(m, w, true);
      if (!w->parent) m.Activate(w, true);
      return wasVisible;
  }
}

bool MoveWindow(Window window, const Rect& frame, bool repaint) {
  (void)repaint;  // what moved is always repainted: over-painting never shows wrong pixels
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return false;
  Rect wanted = frame;
  if (wanted.right < wanted.left) wanted.right = wanted.left;
  if (wanted.bottom < wanted.top) wanted.bottom = wanted.top;
  Rect before = w->frame;
  ApplyFrame(m, w, wanted);
  SendSizeAndMove(window, before, wanted, size_kind::kRestored);
  return true;
}

// The steps run in a fixed order: z-order first, then the frame, then showing, hiding or
// activating.
bool PlaceWindow(Window window, const PlaceRequest& request) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return false;
  switch (request.order) {
    case ZOrder::Keep:
      break;
    // Topmost sets the flag and then raises like Top. For a top-level window, RaiseTopLevel puts
    // it at the front of the topmost band and brings its owned windows above it.
    case ZOrder::Topmost:
      w->extendedStyle |= extended_style::kTopmost;
      [[fallthrough]];
    case ZOrder::Top:
      if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
        siblings.insert(siblings.begin(), w);
        m.LayoutChanged();
      } else {
        m.RaiseTopLevel(w);
      }
      // The whole tree is repainted, because the raised window may now cover windows that were
      // above it.
      if (m.Shown(w)) m.InvalidateTree(w, true);
      break;
    case ZOrder::NotTopmost:
      // The window moves to the top of the normal band. Its area is exposed so any topmost windows
      // that now cover part of it draw there.
      if (!w->parent && w->Topmost()) {
        w->extendedStyle &= ~extended_style::kTopmost;
        m.InsertTopLevel(w);
        m.Expose(Region(m.ScreenRect(w)));
      }
      break;
    case ZOrder::Bottom:
    case ZOrder::After: {
      Region before = m.Shown(w) ? Region(m.ScreenRect(w)) : Region();
      auto& list = w->parent ? w->parent->children : m.topLevels;
      list.erase(std::remove(list.begin(), list.end(), w), list.end());
      // When the after window is missing or unknown, std::find finds no match, so the window goes
      // to the bottom.
      WindowRecord* after = request.order == ZOrder::After ? m.Find(request.after) : nullptr;
      auto at = std::find(list.begin(), list.end(), after);
      if (at != list.end()) {
        ++at;
      } else {
        at = list.end();
      }
      // A window that is not topmost cannot enter the topmost band. For example, in [T1, T2, N1],
      // placing a normal window after T1 puts it just before N1.
      if (!w->parent && !w->Topmost()) {
        auto firstNormal =
            std::find_if(list.begin(), list.end(), [](WindowRecord* t) { return !t->Topmost(); });
        if (at < firstNormal) at = firstNormal;
      }
      list.insert(at, w);
      m.LayoutChanged();
      // Only the old area is exposed, so the window now on top there repaints.
      m.Expose(before);
      break;
    }
  }
  if (request.frame) {
    Rect frame = *request.frame;
    Rect before = w->frame;
    // keepPosition moves the requested frame to the old top-left, keeping the requested size.
    // keepSize keeps the old size at whatever position results. With both, the frame stays
    // unchanged.
    if (request.keepPosition)
      frame = frame.Offset(before.left - frame.left, before.top - frame.top);
    if (request.keepSize) {
      frame.right = frame.left + before.Width();
      frame.bottom = frame.top + before.Height();
    }
    ApplyFrame(m, w, frame);
    SendSizeAndMove(window, before, frame, size_kind::kRestored);
    if (!(w = m.Find(window))) return true;
  }
  // hide wins over show. With neither, a shown top-level window is activated unless noActivate is
  // set.
  if (request.hide) {
    ShowWindow(window, ShowMode::Hide);
  } else if (request.show) {
    ShowWindow(window, request.noActivate ? ShowMode::ShowNoActivate : ShowMode::Show);
  } else if (!request.noActivate && !w->parent && m.Shown(w)) {
    m.Activate(w, true);
  }
  return true;
}

// Returns whether the window was disabled before the call. A call that changes nothing sends no
// kEnable.
bool EnableWindow(Window window, bool enable) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return false;
  bool wasDisabled = !w->Enabled();
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~window_style::kDisabled;
  } else {
    w->style |= window_style::kDisabled;
    // The keys stay within the window: moving the activation away would deactivate a
    // dialog that disables itself for the length of a task.
    m.HandOnKeys(w, false);
    if (m.capture && HasOwnedOrChildIn(m, w, m.capture)) ReleaseCapture();
  }
  SendMessage(window, msg::kEnable, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && w->Enabled();
}

// Checks only the visible flags up the parent chain. Unlike Shown, it ignores minimising and
// owners.
bool IsWindowVisible(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  if (!w) return false;
  for (; w; w = w->parent) {
    if (!w->OwnVisible()) return false;
  }
  return true;
}

// Only strict descendants count, so a window is not a child of itself.
bool IsChildOf(Window parent, Window window) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  WindowRecord* p = m.Find(parent);
  if (!w || !p) return false;
  for (w = w->parent; w; w = w->parent) {
    if (w == p) return true;
  }
  return false;
}

bool IsMinimized(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && w->minimized;
}

bool IsMaximized(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && w->maximized;
}

bool IsTopmost(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && w->Topmost();
}

// ---- geometry ----

Rect WindowRect(Window window) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  return w ? m.ScreenRect(w) : Rect{};
}

Rect ClientRect(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  // The client area is the whole frame, with its origin at (0,0).
  return w ? Rect{0, 0, w->frame.Width(), w->frame.Height()} : Rect{};
}

Point ClientToScreen(Window window, Point point) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  // An unknown window leaves the point unchanged.
  if (!w) return point;
  Point origin = m.ScreenOrigin(w);
  return {point.x + origin.x, point.y + origin.y};
}

Point ScreenToClient(Window window, Point point) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return point;
  Point origin = m.ScreenOrigin(w);
  return {point.x - origin.x, point.y - origin.y};
}

// Shifts by the difference of the two client origins. For example, from a window at (100,50) to
// one at (20,10), the rectangle moves by (80,40). An unknown window counts as having its origin at
// (0,0).
Rect MapRect(Window from, Window to, const Rect& rect) {
  Point a = ClientToScreen(from, {0, 0});
  Point b = ClientToScreen(to, {0, 0});
  return rect.Offset(a.x - b.x, a.y - b.y);
}

// A top-level window reports its owner, and null if it has none.
Window ParentOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  if (!w) return {};
  if (w->parent) return w->parent->handle;
  return w->owner ? w->owner->handle : Window();
}

Window OwnerOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && w->owner ? w->owner->handle : Window();
}

Window TopLevelOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  if (!w) return {};
  while (w->parent) w = w->parent;
  return w->handle;
}

int ChildIdOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->childId : 0;
}

// Looks only at direct children, and the topmost match wins.
Window ChildWithId(Window parent, int childId) {
  WindowRecord* p = wm::Get().Find(parent);
  if (!p) return {};
  for (WindowRecord* c : p->children) {
    if (c->childId == childId) return c->handle;
  }
  return {};
}

std::vector<Window> ChildrenOf(Window parent) {
  std::vector<Window> out;
  if (WindowRecord* p = wm::Get().Find(parent)) {
    for (WindowRecord* c : p->children) out.push_back(c->handle);
  }
  return out;
}

std::vector<Window> TopLevelWindows() {
  std::vector<Window> out;
  for (WindowRecord* w : wm::Get().topLevels) out.push_back(w->handle);
  return out;
}

namespace {

// Goes into the topmost shown child under the point. A disabled child stops the descent and
// returns its parent, so the input goes to the parent.
WindowRecord* DeepestAt(Manager& m, WindowRecord* w, Point screen) {
  for (WindowRecord* c : w->children) {
    if (m.Shown(c) && m.ScreenRect(c).Contains(screen)) {
      if (!c->Enabled()) return w;
      return DeepestAt(m, c, screen);
    }
  }
  return w;
}

}  // namespace

// Top-level windows are tried top first. A point over the desktop only gives a null handle.
Window WindowAtPoint(Point screen) {
  Manager& m = wm::Get();
  for (WindowRecord* t : m.topLevels) {
    if (m.Shown(t) && m.ScreenRect(t).Contains(screen)) return DeepestAt(m, t, screen)->handle;
  }
  return {};
}

// Searches only top-level windows, top first. The class name is compared without regard to case
// and the text exactly, and a missing text matches any.
Window FindWindow(std::string_view className, std::optional<std::string_view> text) {
  Manager& m = wm::Get();
  for (WindowRecord* t : m.topLevels) {
    if (cp1251::CompareNoCase(t->windowClass->name, className) != 0) continue;
    if (text && t->text != *text) continue;
    return t->handle;
  }
  return {};
}

std::string ClassNameOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->windowClass->name : std::string();
}

std::string WindowText(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->text : std::string();
}

void SetWindowText(Window window, std::string_view text) {
  if (WindowRecord* w = wm::Get().Find(window)) {
    // The text is stored before the host title changes and before kSetText goes out. The message
    // carries a pointer into the stored text.
    w->text = std::string(text);
    if (window == wm::Get().mainWindow) wm::Get().backend->SetHostTitle(w->text);
    SendMessage(window, msg::kSetText, 0, reinterpret_cast<SecondParam>(w->text.c_str()));
  }
}

std::uint32_t StyleOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->style : 0;
}

std::uint32_t ExtendedStyleOf(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->extendedStyle : 0;
}

// Replaces the whole extended style. Only a top-level window whose topmost bit changed is moved to
// its new band and repainted.
void SetExtendedStyle(Window window, std::uint32_t extendedStyle) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return;
  bool wasTopmost = w->Topmost();
  w->extendedStyle = extendedStyle;
  if (!w->parent && wasTopmost != w->Topmost()) {
    m.InsertTopLevel(w);
    if (m.Shown(w)) m.Expose(Region(m.ScreenRect(w)));
  }
}

Size ScreenSize() {
  return wm::Get().screenSize;
}

Rect WorkArea() {
  Manager& m = wm::Get();
  // For example, a 600-pixel-high screen with a 40-pixel strip gives a work area 560 high, and
  // never less than 1.
  int bottom = std::max(1, m.screenSize.height - m.reservedStrip);
  return {0, 0, m.screenSize.width, bottom};
}

void SetReservedStrip(int height) {
  Manager& m = wm::Get();
  // A negative height counts as 0. Every top-level window is told even when the height did not
  // change, and no window is moved or resized here.
  m.reservedStrip = std::max(0, height);
  for (Window t : TopLevelWindows()) SendMessage(t, msg::kSettingChange, kWorkAreaChanged, 0);
}

}  // namespace plat
