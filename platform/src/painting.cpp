// Update regions, the paint and erase protocol, canvases over the framebuffer, scrolling.
#include <algorithm>
#include <cstring>
#include <optional>

#include "plat/messages.h"
#include "plat/paint.h"
#include "window_manager.h"

namespace plat {

using wm::Manager;
using wm::WindowRecord;

// A window's part of the framebuffer: its visible region, optionally narrowed to the area
// being painted.
class WindowSurfaceTarget : public CanvasTarget {
 public:
  // Keeps each window's pending update region and erase flag, and gives painting code canvases
  // over the shared framebuffer. Invalidate and Validate grow and shrink the update, and UpdateNow
  // dispatches a paint message for it. PaintScope takes the update through BeginPaint, which
  // clears it, clips its canvas to that area and sends an erase-background message when an erase
  // was pending. Canvases clip to the window's visible client region and report touched
  // rectangles, which Present shows when the canvas or scope ends. ScrollWindowPixels moves
  // framebuffer pixels itself, shifts the pending update with them and invalidates what is left
  // uncovered.
  WindowSurfaceTarget(Window window, std::optional<Region> paintArea)
      : window_(window), paintArea_(std::move(paintArea)) {}

  // Returns an empty surface when there is no manager or the window no longer exists.
  PixelSurface Surface() override {
    Manager* m = wm::Current();
    if (!m || !m->Find(window_)) return {};
    return m->Surface();
  }
  Point DeviceOrigin() const override {
    Manager* m = wm::Current();
    WindowRecord* w = m ? m->Find(window_) : nullptr;
    return w ? m->ScreenOrigin(w) : Point{};
  }
  const Region* VisibleRegion() const override {
    Manager* m = wm::Current();
    WindowRecord* w = m ? m->Find(window_) : nullptr;
    if (!w) {
      visible_.Clear();
      return &visible_;
    }
    // The region is cached per layout generation; ready_ forces the first computation even while
    // layoutGeneration is still 0, and the paint area narrows the region so a paint scope draws
    // only inside its update.
    if (generation_ != m->layoutGeneration || !ready_) {
      visible_ = m->VisibleClient(w);
      if (paintArea_) visible_.Intersect(*paintArea_);
      generation_ = m->layoutGeneration;
      ready_ = true;
    }
    return &visible_;
  }
  void Touched(const Rect& surfaceArea) override {
    if (Manager* m = wm::Current()) m->Touched(surfaceArea);
  }

 private:
  Window window_;
  std::optional<Region> paintArea_;
  // These are mutable because the const VisibleRegion fills this cache.
  mutable Region visible_;
  mutable std::uint64_t generation_ = 0;
  mutable bool ready_ = false;
};

namespace {

// Covers the whole framebuffer: only Surface and Touched are overridden, so DeviceOrigin and
// VisibleRegion come from CanvasTarget.
class ScreenTarget : public CanvasTarget {
 public:
  PixelSurface Surface() override {
    Manager* m = wm::Current();
    return m ? m->Surface() : PixelSurface{};
  }
  void Touched(const Rect& surfaceArea) override {
    if (Manager* m = wm::Current()) m->Touched(surfaceArea);
  }
};

}  // namespace

void Invalidate(Window window, const Rect* area, bool erase) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return;
  // A null area means the whole client, from (0,0) to the frame's width and height; e.g. a 200 by
  // 100 frame gives {0, 0, 200, 100}.
  Rect whole{0, 0, w->frame.Width(), w->frame.Height()};
  m.InvalidateClient(w, Region(area ? *area : whole), erase);
}

void InvalidateRegion(Window window, const Region& area, bool erase) {
  Manager& m = wm::Get();
  if (WindowRecord* w = m.Find(window)) m.InvalidateClient(w, area, erase);
}

void Validate(Window window, const Rect* area) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return;
  if (area) {
    w->update.Subtract(*area);
  } else {
    w->update.Clear();
  }
  // The erase request is dropped only once no update remains, so a partial Validate keeps it for
  // the rest of the update.
  if (w->update.IsEmpty()) w->erasePending = false;
}

void UpdateNow(Window window) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  // No paint is sent for a missing or hidden window or an empty update; the paint is dispatched at
  // once and its touched areas are presented right after.
  if (!w || w->update.IsEmpty() || !m.Shown(w)) return;
  Message paint{window, msg::kPaint, 0, 0, 0, m.pointer};
  Dispatch(paint);
  m.Present(false);
}

bool HasUpdate(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w && !w->update.IsEmpty();
}

Region UpdateRegion(Window window) {
  WindowRecord* w = wm::Get().Find(window);
  return w ? w->update : Region();
}

// ---- paint scope ----

namespace {

// Takes the update and erase flag and clears both on the window, so invalidations made while
// painting start a new update; a missing window gives an empty area and a target whose visible
// region is empty.
std::unique_ptr<WindowSurfaceTarget> BeginPaint(Window window, Rect& area, bool& erase) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  Region update;
  erase = false;
  if (w) {
    update = w->update;
    erase = w->erasePending;
    w->update.Clear();
    w->erasePending = false;
  }
  area = update.Bounds();
  return std::make_unique<WindowSurfaceTarget>(window, std::move(update));
}

// Several blocks of a scroll: all sources are read before anything is written, since the
// blocks may overlap each other's sources.
void MoveBlocks(Manager& m, const PixelSurface& surface, Point origin,
                const std::vector<Rect>& rects, int dx, int dy) {
  // Each source is the destination moved back by (dx, dy); e.g. a destination starting at screen
  // row 50 with dy 10 is read from row 40.
  std::vector<std::vector<Pixel>> copies;
  for (const Rect& r : rects) {
    Rect dest = r.Offset(origin.x, origin.y);
    std::vector<Pixel> copy(static_cast<std::size_t>(r.Width()) * r.Height());
    for (int y = 0; y < r.Height(); ++y) {
      const Pixel* from = surface.Row(dest.top + y - dy) + dest.left - dx;
      std::memcpy(copy.data() + static_cast<std::size_t>(y) * r.Width(), from,
                  sizeof(Pixel) * static_cast<std::size_t>(r.Width()));
    }
    copies.push_back(std::move(copy));
  }
  std::size_t index = 0;
  for (const Rect& r : rects) {
    Rect dest = r.Offset(origin.x, origin.y);
    const std::vector<Pixel>& copy = copies[index++];
    for (int y = 0; y < r.Height(); ++y) {
      std::memcpy(surface.Row(dest.top + y) + dest.left,
                  copy.data() + static_cast<std::size_t>(y) * r.Width(),
                  sizeof(Pixel) * static_cast<std::size_t>(r.Width()));
    }
    m.Touched(dest);
  }
}

}  // namespace

PaintScope::PaintScope(Window window) : target_(nullptr), canvas_() {
  bool erase = false;
  target_ = BeginPaint(window, area_, erase);
  canvas_ = Canvas(*target_);
  // The erase message goes only when there is something to paint, with the canvas address as its
  // first parameter; eraseLeft_ is set when the handler answers 0.
  if (erase && !area_.IsEmpty()) {
    eraseLeft_ =
        SendMessage(window, msg::kEraseBackground, reinterpret_cast<FirstParam>(&canvas_), 0) == 0;
  }
}

PaintScope::~PaintScope() {
  // Presents what the painting touched once the scope ends; with no manager nothing is presented.
  if (Manager* m = wm::Current()) m->Present(false);
}

WindowCanvas::WindowCanvas(Window window)
    : target_(std::make_unique<WindowSurfaceTarget>(window, std::nullopt)), canvas_(*target_) {}

WindowCanvas::~WindowCanvas() {
  if (Manager* m = wm::Current()) m->Present(false);
}

ScreenCanvas::ScreenCanvas() : target_(std::make_unique<ScreenTarget>()), canvas_(*target_) {}

ScreenCanvas::~ScreenCanvas() {
  if (Manager* m = wm::Current()) m->Present(false);
}

// ---- scrolling ----

void ScrollWindowPixels(Window window, int dx, int dy, const Rect& area) {
  Manager& m = wm::Get();
  WindowRecord* w = m.Find(window);
  if (!w) return;
  // The area is clipped to the client rectangle, and nothing happens for an empty result or a zero
  // shift.
  Rect scrollArea = area.Intersect({0, 0, w->frame.Width(), w->frame.Height()});
  if (scrollArea.IsEmpty() || (dx == 0 && dy == 0)) return;
  Region visible = m.VisibleClient(w);
  visible.Intersect(scrollArea);
  // Pixels worth moving: visible and not waiting to be painted anyway.
  Region source = visible;
  source.Subtract(w->update);
  Region moved = source;
  // Destinations are the sources shifted and kept inside the visible scroll area, so pixels moved
  // outside it or under other windows are dropped.
  moved.Offset(dx, dy);
  moved.Intersect(visible);

  Point origin = m.ScreenOrigin(w);
  PixelSurface surface = m.Surface();
  const std::vector<Rect>& rects = moved.Rects();
  if (rects.size() == 1) {
    // One block moves in place: rows are taken in the order that reads each source row
    // before it is overwritten, and memmove copes with the overlap within a row.
    Rect dest = rects.front().Offset(origin.x, origin.y);
    std::size_t bytes = sizeof(Pixel) * static_cast<std::size_t>(dest.Width());
    auto moveRow = [&](int y) {
      std::memmove(surface.Row(y) + dest.left, surface.Row(y - dy) + dest.left - dx, bytes);
    };
    // When dy > 0, rows move down, so they are walked bottom-up; e.g. with dy 3, row 12 is filled
    // from row 9 before row 9 is itself overwritten from row 6.
    if (dy > 0) {
      for (int y = dest.bottom - 1; y >= dest.top; --y) moveRow(y);
    } else {
      for (int y = dest.top; y < dest.bottom; ++y) moveRow(y);
    }
    m.Touched(dest);
  } else {
    MoveBlocks(m, surface, origin, rects, dx, dy);
  }
  // The pending update inside the area moves with the pixels.
  Region pending = w->update;
  pending.Intersect(scrollArea);
  w->update.Subtract(scrollArea);
  // The update is shifted like the pixels and clipped to the area again, so it never spreads
  // outside the scroll area.
  pending.Offset(dx, dy);
  pending.Intersect(scrollArea);
  w->update.Unite(pending);
  Region uncovered(scrollArea);
  uncovered.Subtract(moved);
  // Everything in the area not covered by moved pixels is invalidated with erase: the strip the
  // shift opened, and parts that were hidden or already pending.
  m.InvalidateClient(w, uncovered, true);
}

}  // namespace plat
