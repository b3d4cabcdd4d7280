// The common state and behaviour of interface objects: showing, hiding, moving, invalidating
// and clipping, written once; drawing and input belong to the families.
#include "objects/interface_object.h"

#include <algorithm>

#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// An empty rectangle counts as nothing, so merging into a cleared update_ gives exactly the other
// rectangle rather than stretching it to the origin.
plat::Rect Union(const plat::Rect& a, const plat::Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

// For Own, a canvas is opened on the window, and an invalid window leaves canvas_ null. None also
// leaves it null, because Given() holds no canvas then. Either way the object tests false and
// callers skip drawing.
OpenedContext::OpenedContext(DrawContext context, plat::Window window) {
  if (context.IsOwn()) {
    if (!plat::IsWindow(window)) return;
    own_.emplace(window);
    canvas_ = &own_->GetCanvas();
  } else {
    canvas_ = context.Given();
  }
}

// The kind keeps only its low 8 bits. ReadRect fills bounds_, and rest_ points past the next
// separator for the derived constructors to continue reading.
InterfaceObject::InterfaceObject(plat::Window parent, const char* description, int kind, int state,
                                 int classCode)
    : classCode_(classCode), kind_(kind & 0xFF), state_(state), parent_(parent) {
  if (!description || !*description) {
    state_ = object_state::kUndescribed;
  } else {
    rest_ = NextField(ReadRect(description, &bounds_));
  }
  // Everything is pending at first, measured from the object's own corner, so the first Draw
  // covers the whole object.
  update_ = {0, 0, bounds_.Width(), bounds_.Height()};
}

InterfaceObject::~InterfaceObject() = default;

void InterfaceObject::GetText(std::string& out) const {
  if (IsDescribed()) out.clear();
}

void InterfaceObject::SetClassCode(int code) {
  if (IsDescribed()) classCode_ = code;
}

void InterfaceObject::SetKind(int kind) {
  if (IsDescribed()) kind_ = kind & 0xFF;
}

// When the state is unchanged, Draw only paints what is already dirty. Becoming hidden with a
// context repaints the parent beneath, so the dialog's background covers the object. Any other
// change goes through Invalidate, which does nothing while the object is hidden.
void InterfaceObject::SetState(int state, DrawContext redraw) {
  if (!IsDescribed()) return;
  if (state == state_) {
    Draw(redraw);
    return;
  }
  state_ = state;
  if ((state & object_state::kHidden) && redraw) {
    RepaintParentUnder(bounds_);
  } else {
    Invalidate(nullptr, parent_, redraw);
  }
}

void InterfaceObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Asking for the state the object already has returns early: hiding a hidden object does
  // nothing, and showing a visible one only draws pending parts.
  if (IsHidden()) {
    if (!show) return;
    state_ &= ~object_state::kHidden;
  } else {
    if (show) {
      Draw(redraw);
      return;
    }
    state_ |= object_state::kHidden;
  }
  if (IsHidden() && redraw) {
    RepaintParentUnder(bounds_);
  } else {
    Invalidate(nullptr, parent_, redraw);
  }
}

void InterfaceObject::SetUserValue(int value) {
  if (IsDescribed()) userValue_ = value;
}

void InterfaceObject::SetParent(plat::Window window) {
  if (IsDescribed()) parent_ = window;
}

void InterfaceObject::OffsetBy(int dx, int dy, DrawContext redraw) {
  if (!IsDescribed() || (dx == 0 && dy == 0)) return;
  // -1 for width and height makes MoveSize keep the current size.
  MoveSize(bounds_.left + dx, bounds_.top + dy, -1, -1, redraw);
}

void InterfaceObject::MoveTo(const plat::Rect& bounds, DrawContext redraw) {
  MoveSize(bounds.left, bounds.top, bounds.Width(), bounds.Height(), redraw);
}

void InterfaceObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  plat::Rect old = bounds_;
  if (width == -1) width = bounds_.Width();
  if (height == -1) height = bounds_.Height();
  // bounds_ changes even for a None context, so later hit tests and draws use the new place.
  bounds_ = {x, y, x + width, y + height};
  if (!redraw) return;
  // What the object uncovered gets the dialog's background; the new place is drawn at once.
  if (IsVisible() && plat::IsWindow(parent_) && old != bounds_) {
    plat::Invalidate(parent_, &old, true);
  }
  Invalidate(nullptr, parent_, redraw);
}

void InterfaceObject::AddUpdate(const plat::Rect& rect, int dx, int dy) {
  if (!IsDescribed() || rect.IsEmpty()) return;
  // The rectangle is shifted before merging, which lets callers pass areas in another origin.
  update_ = Union(update_, rect.Offset(dx, dy));
  dirty_ = true;
}

void InterfaceObject::ClipRect(plat::Window window, DrawContext context, const plat::Rect& rect) {
  if (!Routable(window)) return;
  OpenedContext canvas(context, parent_);
  // Removing the bounds from the parent canvas's clip keeps later painting of the dialog from
  // overwriting the object.
  if (canvas) canvas.Canvas()->ExcludeClip(rect);
}

void InterfaceObject::ClipSelf(plat::Window window, DrawContext context) {
  ClipRect(window, context, bounds_);
}

int InterfaceObject::Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw) {
  if (!Routable(window)) return 0;
  if (rect) {
    // A given rectangle replaces the pending area instead of merging with it. For example, bounds
    // {10,10,50,30} and rect {40,0,90,20} leave {40,10,50,20}. A null rectangle merges in the
    // whole bounds.
    update_ = rect->Intersect(bounds_);
    if (update_.IsEmpty()) return 0;
  } else {
    update_ = Union(update_, bounds_);
  }
  dirty_ = true;
  // With a None context Draw paints nothing, and the dirty state stays set for a later draw.
  Draw(redraw);
  return 1;
}

int InterfaceObject::Refresh(const plat::Rect* rect) {
  // Draws at once on a canvas opened on the parent.
  return Invalidate(rect, parent_, DrawContext::Own());
}

void InterfaceObject::Release(plat::Window) {}

int InterfaceObject::MouseDown(int, int, plat::Window, int) {
  return 0;
}
int InterfaceObject::Reserved19(int, int, int, int) {
  return 0;
}
int InterfaceObject::Reserved20(int, int, int, int) {
  return 0;
}
int InterfaceObject::DoubleClick(int, int, plat::Window) {
  return 0;
}
int InterfaceObject::MouseUp(int, int, plat::Window, int) {
  return 0;
}
int InterfaceObject::Reserved23(int, int, int, int) {
  return 0;
}
int InterfaceObject::RightUp(int, int, plat::Window, int) {
  return 0;
}
int InterfaceObject::MouseMove(int, int, int, plat::Window, int) {
  return 0;
}
int InterfaceObject::Char(int, plat::Window, int) {
  return 0;
}
int InterfaceObject::KeyDown(int, plat::Window, int) {
  return 0;
}
int InterfaceObject::Reserved28(int, int, int) {
  return 0;
}
int InterfaceObject::Timer(int, int) {
  return 0;
}
void InterfaceObject::Resize(plat::Size) {}

int InterfaceObject::Notify(plat::Window window, std::uint32_t code, plat::SecondParam value,
                            int flag) {
  if (!IsDescribed()) return 0;
  // Only an erase notice addressed to the parent with a non-zero flag is handled. The value
  // carries a pointer to the rectangle to redraw, and the flag turns into an Own context.
  if (code == notify::kEraseRect && flag && window == parent_) {
    return Invalidate(reinterpret_cast<const plat::Rect*>(value), window,
                      DrawContext::FromFlag(flag));
  }
  return 0;
}

bool InterfaceObject::HitTest(int x, int y, plat::Window window) const {
  return IsDescribed() && !(state_ & (object_state::kHidden | object_state::kDisabled)) &&
         window == parent_ && bounds_.Contains({x, y});
}

plat::Rect InterfaceObject::GetBounds() const {
  return IsDescribed() ? bounds_ : plat::Rect{};
}

plat::Rect InterfaceObject::DrawArea() const {
  // If the pending area misses the bounds, the whole object is drawn. For example, bounds
  // {10,10,50,30} with update_ {0,0,5,5} give {10,10,50,30}.
  if (!IsVisible() || !dirty_) return {};
  plat::Rect area = update_.Intersect(bounds_);
  return area.IsEmpty() ? bounds_ : area;
}

void InterfaceObject::FinishDraw() {
  // Until something is invalidated again, DrawArea returns empty and Draw does nothing.
  update_ = {};
  dirty_ = false;
}

void InterfaceObject::RepaintParentUnder(const plat::Rect& area) {
  if (!plat::IsWindow(parent_)) return;
  // The area is erased and then painted at once, so the uncovered background shows before control
  // returns.
  plat::Invalidate(parent_, &area, true);
  plat::UpdateNow(parent_);
}

void InterfaceObject::PostToParent(std::uint32_t code) {
  // Posting queues the notice and returns at once; SendToParent waits for the dialog's answer.
  plat::PostMessage(parent_, WM_XNOTIFY, code, Self());
}

plat::Answer InterfaceObject::SendToParent(std::uint32_t code, plat::SecondParam value) {
  return plat::SendMessage(parent_, WM_XNOTIFY, code, value);
}

void PlainObject::Draw(DrawContext context) {
  // There is nothing to paint, so a draw only clears the pending state.
  if (!context || DrawArea().IsEmpty()) return;
  FinishDraw();
}

}  // namespace lexo
