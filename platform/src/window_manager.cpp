// The window manager's records, layout, screen and lifetime; the queue, input, painting, the
// window tree and the layer's own windows live in the neighbouring files.
#include "window_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host_effects.h"
#include "plat/message_box.h"
#include "plat/runtime.h"

namespace plat {
namespace wm {
namespace {

// The single manager slot, held in a function-local static. StartWindowing fills it and
// StopWindowing resets it; Get and Current only read it.
std::unique_ptr<Manager>& Instance() {
  static std::unique_ptr<Manager> manager;
  return manager;
}

}  // namespace

// The screen size is clamped to at least 1×1, so the framebuffer is never empty. The buffer starts
// filled with the desktop colour, and dirty covers the whole screen, so the first Present sends
// every pixel.
Manager::Manager(std::unique_ptr<Backend> b) : backend(std::move(b)) {
  screenSize = backend->InitialScreenSize();
  if (screenSize.width < 1) screenSize.width = 1;
  if (screenSize.height < 1) screenSize.height = 1;
  framebuffer.assign(static_cast<std::size_t>(screenSize.width) * screenSize.height,
                     ToPixel(kDesktopColour));
  dirty = {0, 0, screenSize.width, screenSize.height};
}

Manager::~Manager() = default;

// A null handle, an unknown handle or a record marked dead all give null. A window that is dying
// but not yet buried is still found.
WindowRecord* Manager::Find(Window window) const {
  if (!window) return nullptr;
  auto found = windows.find(window.Value());
  if (found == windows.end() || found->second->dead) return nullptr;
  return found->second.get();
}

// Frames are relative to the parent's client area, which here is the whole frame, so the origin is
// the sum of the frames' top-left corners up the chain. For example, a child at (10,5) inside a
// top-level window at (100,50) is at (110,55).
Point Manager::ScreenOrigin(const WindowRecord* w) const {
  Point origin{w->frame.left, w->frame.top};
  for (const WindowRecord* p = w->parent; p; p = p->parent) {
    origin.x += p->frame.left;
    origin.y += p->frame.top;
  }
  return origin;
}

Rect Manager::ScreenRect(const WindowRecord* w) const {
  Point origin = ScreenOrigin(w);
  return {origin.x, origin.y, origin.x + w->frame.Width(), origin.y + w->frame.Height()};
}

// Every window up the parent chain must have its own visible flag, must not be minimised and must
// not be dead. At the top level, a minimised owner anywhere up the owner chain also hides the
// window, but a hidden owner does not.
bool Manager::Shown(const WindowRecord* w) const {
  for (const WindowRecord* p = w; p; p = p->parent) {
    if (!p->OwnVisible() || p->minimized || p->dead) return false;
    if (!p->parent) {
      for (const WindowRecord* o = p->owner; o; o = o->owner) {
        if (o->minimized) return false;
      }
    }
  }
  return true;
}

// The result is a reference into the record that stays valid until the next layout change.
// visibleGeneration starts at ~0, so the first call always computes.
const Region& Manager::VisibleScreen(WindowRecord* w) {
  if (w->visibleGeneration == layoutGeneration) return w->visibleCache;
  w->visibleGeneration = layoutGeneration;
  Region& area = w->visibleCache;
  area.Clear();
  if (!Shown(w)) return area;
  area = Region(ScreenRect(w).Intersect({0, 0, screenSize.width, screenSize.height}));
  if (area.IsEmpty()) return area;
  // Each level clips to its parent and loses what siblings above it cover.
  for (WindowRecord* level = w; level; level = level->parent) {
    // children and topLevels are ordered top first, so the entries before level are exactly the
    // siblings above it.
    const std::vector<WindowRecord*>& siblings =
        level->parent ? level->parent->children : topLevels;
    for (WindowRecord* above : siblings) {
      if (above == level) break;
      if (Shown(above)) area.Subtract(ScreenRect(above));
    }
    if (level->parent) area.Intersect(ScreenRect(level->parent));
    if (area.IsEmpty()) return area;
  }
  // Only with kClipChildren does the window give up the area its shown children cover.
  if (w->style & window_style::kClipChildren) {
    for (WindowRecord* child : w->children) {
      if (Shown(child)) area.Subtract(ScreenRect(child));
    }
  }
  return area;
}

// Copies the screen area and shifts it by the window's origin. The result is in client
// coordinates, where (0,0) is the window's top-left.
Region Manager::VisibleClient(WindowRecord* w) {
  Region area = VisibleScreen(w);
  Point origin = ScreenOrigin(w);
  area.Offset(-origin.x, -origin.y);
  return area;
}

// area is in w's client coordinates and is clipped to the client rectangle first. Without
// kClipChildren, each shown child also gets the part over it, shifted into the child's own
// coordinates.
void Manager::InvalidateClient(WindowRecord* w, const Region& area, bool erase) {
  if (w->dead) return;
  Region clipped = area;
  clipped.Intersect(Rect{0, 0, w->frame.Width(), w->frame.Height()});
  if (clipped.IsEmpty()) return;
  w->update.Unite(clipped);
  if (erase) w->erasePending = true;
  if (w->style & window_style::kClipChildren) return;
  for (WindowRecord* child : w->children) {
    if (!Shown(child)) continue;
    Region part = clipped;
    part.Offset(-child->frame.left, -child->frame.top);
    InvalidateClient(child, part, erase);
  }
}

// Marks the whole of w and every descendant for repainting, hidden descendants included. Any
// earlier update area is replaced, not merged.
void Manager::InvalidateTree(WindowRecord* w, bool erase) {
  if (w->dead) return;
  w->update = Region(Rect{0, 0, w->frame.Width(), w->frame.Height()});
  // A window of zero width or height gets an empty update area.
  if (w->update.IsEmpty()) w->update.Clear();
  if (erase) w->erasePending = true;
  for (WindowRecord* child : w->children) InvalidateTree(child, erase);
}

// Visits every top-level window and every descendant through an explicit stack. Each shown window
// adds the part of screenArea it actually shows, in client coordinates, and gets an erase. The
// desktop is then painted under whatever no top-level window covers.
void Manager::Expose(const Region& screenArea) {
  if (screenArea.IsEmpty()) return;
  std::vector<WindowRecord*> stack(topLevels.begin(), topLevels.end());
  while (!stack.empty()) {
    WindowRecord* w = stack.back();
    stack.pop_back();
    if (!Shown(w)) continue;
    Region part = VisibleScreen(w);
    part.Intersect(screenArea);
    if (!part.IsEmpty()) {
      Point origin = ScreenOrigin(w);
      part.Offset(-origin.x, -origin.y);
      w->update.Unite(part);
      w->erasePending = true;
    }
    for (WindowRecord* child : w->children) stack.push_back(child);
  }
  PaintDesktop(screenArea);
}

// Removing the top-level rectangles is enough, because children are clipped to their parents. The
// fill goes straight into the framebuffer, and each filled rectangle is marked for the next
// Present.
void Manager::PaintDesktop(const Region& screenArea) {
  Region desktop = screenArea;
  desktop.Intersect(Rect{0, 0, screenSize.width, screenSize.height});
  for (WindowRecord* w : topLevels) {
    if (Shown(w)) desktop.Subtract(ScreenRect(w));
  }
  Pixel pixel = ToPixel(kDesktopColour);
  PixelSurface surface = Surface();
  for (const Rect& r : desktop.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) std::fill_n(surface.Row(y) + r.left, r.Width(), pixel);
    Touched(r);
  }
}

void Manager::RemoveTopLevel(WindowRecord* w) {
  topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), w), topLevels.end());
}

// A topmost window goes to the very front. Any other window goes in front of the first non-topmost
// entry, which is the top of the normal band, or at the end when every entry is topmost.
void Manager::InsertTopLevel(WindowRecord* w) {
  RemoveTopLevel(w);
  auto at = topLevels.begin();
  if (!w->Topmost()) {
    at = std::find_if(topLevels.begin(), topLevels.end(),
                      [](WindowRecord* t) { return !t->Topmost(); });
  }
  topLevels.insert(at, w);
  LayoutChanged();
}

// The owned windows are collected bottom first, and each is raised in turn. The last one raised,
// which was the highest before, ends on top, so their order is kept. The recursion brings windows
// owned by owned windows along too.
void Manager::RaiseTopLevel(WindowRecord* w) {
  InsertTopLevel(w);
  // Owned windows stay above their owner, in the order they had.
  std::vector<WindowRecord*> owned;
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    if ((*it)->owner == w) owned.push_back(*it);
  }
  for (WindowRecord* o : owned) RaiseTopLevel(o);
}

// The row stride equals the width, because the framebuffer is one unpadded width×height block.
PixelSurface Manager::Surface() {
  return {framebuffer.data(), screenSize.width, screenSize.height, screenSize.width};
}

// dirty is kept as one bounding box. For example, (0,0,10,10) touched with (50,50,60,60) becomes
// (0,0,60,60).
void Manager::Touched(const Rect& area) {
  if (area.IsEmpty()) return;
  if (dirty.IsEmpty()) {
    dirty = area;
  } else {
    dirty = {std::min(dirty.left, area.left), std::min(dirty.top, area.top),
             std::max(dirty.right, area.right), std::max(dirty.bottom, area.bottom)};
  }
}

// Unless force is set, presents are limited to one every 16 ms. A skipped present keeps dirty, so
// a later call sends it. The unsigned subtraction stays correct when the tick count wraps.
void Manager::Present(bool force) {
  if (dirty.IsEmpty()) return;
  std::uint32_t now = TickCount();
  if (!force && now - lastPresent < 16) return;
  lastPresent = now;
  Rect changed = dirty.Intersect({0, 0, screenSize.width, screenSize.height});
  dirty = {};
  if (!changed.IsEmpty()) backend->Present(Surface(), changed);
}

FirstParam Manager::MouseFlags() const {
  FirstParam flags = 0;
  if (keys[key::kLeftButton]) flags |= mouse_flag::kLeft;
  if (keys[key::kRightButton]) flags |= mouse_flag::kRight;
  if (keys[key::kMiddleButton]) flags |= mouse_flag::kMiddle;
  if (keys[key::kShift]) flags |= mouse_flag::kShift;
  if (keys[key::kControl]) flags |= mouse_flag::kControl;
  return flags;
}

// Marks the record dead and moves its ownership into graveyard. Pointers held by procedures still
// running for it stay valid, while Find no longer returns it.
void Bury(Manager& m, WindowRecord* w) {
  w->dead = true;
  auto found = m.windows.find(w->handle.Value());
  if (found == m.windows.end()) return;
  m.graveyard.push_back(std::move(found->second));
  m.windows.erase(found);
}

Manager* Current() {
  return Instance().get();
}

// Reading the slot without the manager would dereference null, so the program stops here with a
// message instead.
Manager& Get() {
  if (!Instance()) {
    std::fputs("plat: windows, messages or the screen used before StartWindowing\n", stderr);
    std::abort();
  }
  return *Instance();
}

// Without a running manager there is no backend to ask, so the answer is nullopt.
std::optional<bool> StandInFor(const Effect& request) {
  Manager* m = Current();
  if (!m) return std::nullopt;
  return m->backend->StandInFor(request);
}

}  // namespace wm

// A running manager is stopped first, so at most one exists. The internal classes are registered
// after the slot is filled, because registration goes through Get. Message boxes then open with no
// owner window.
void StartWindowing(std::unique_ptr<Backend> backend) {
  if (wm::Instance()) StopWindowing();
  wm::Instance() = std::make_unique<wm::Manager>(std::move(backend));
  wm::RegisterInternalClasses();
  SetMessageBoxHandler([](std::string_view text, std::string_view caption, std::uint32_t flags) {
    return RunMessageBox(Window(), text, caption, flags);
  });
}

// Destroys from the back until topLevels is empty. When DestroyWindow refuses, for example for a
// window already dying, the entry is removed by hand so the loop still ends.
void StopWindowing() {
  wm::Manager* m = wm::Current();
  if (!m) return;
  // Top-level windows take their children and owned windows with them.
  while (!m->topLevels.empty()) {
    wm::WindowRecord* w = m->topLevels.back();
    if (!DestroyWindow(w->handle)) m->RemoveTopLevel(w);
  }
  // The message box handler is cleared before the manager goes, so no box can reach a deleted
  // manager.
  SetMessageBoxHandler({});
  wm::Instance().reset();
}

// Marks the whole framebuffer for the next Present without repainting any window.
void InvalidateScreen() {
  wm::Manager& m = wm::Get();
  m.Touched({0, 0, m.screenSize.width, m.screenSize.height});
}

bool IsWindowingStarted() {
  return wm::Current() != nullptr;
}

void PresentNow() {
  // Without a manager this does nothing. With one, it presents at once, ignoring the 16 ms limit.
  if (wm::Manager* m = wm::Current()) m->Present(true);
}

}  // namespace plat
