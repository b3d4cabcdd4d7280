// The base of every interface object: the controls a dialog draws into itself and routes its
// input to (buttons, text fields, lists, scrollers ...). Objects are not windows; they know
// their bounds in the dialog's client area and report to the dialog with WM_XNOTIFY.
#pragma once

#include <optional>
#include <string>

#include "objects/object_codes.h"
#include "plat/canvas.h"
#include "plat/geometry.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/window.h"

namespace lexo {

// What a drawing or clipping operation draws into: nothing (the call only updates state), the
// parent window, opened for the call and closed after it, or a canvas the caller holds.
class DrawContext {
 public:
  static constexpr DrawContext None() { return DrawContext(Form::None, nullptr); }
  static constexpr DrawContext Own() { return DrawContext(Form::Own, nullptr); }
  static DrawContext On(plat::Canvas& canvas) { return DrawContext(Form::Given, &canvas); }
  // The flag form callers pass through notifications: 0 none, anything else own.
  static constexpr DrawContext FromFlag(int flag) { return flag ? Own() : None(); }

  bool IsNone() const { return form_ == Form::None; }
  bool IsOwn() const { return form_ == Form::Own; }
  plat::Canvas* Given() const { return canvas_; }
  explicit operator bool() const { return !IsNone(); }

 private:
  enum class Form { None, Own, Given };
  constexpr DrawContext(Form form, plat::Canvas* canvas) : form_(form), canvas_(canvas) {}
  Form form_;
  plat::Canvas* canvas_;
};

// The canvas of a drawing call: the given one, or one opened on the window for Own.
class OpenedContext {
 public:
  OpenedContext(DrawContext context, plat::Window window);
  OpenedContext(const OpenedContext&) = delete;
  OpenedContext& operator=(const OpenedContext&) = delete;
  plat::Canvas* Canvas() { return canvas_; }
  explicit operator bool() const { return canvas_ != nullptr; }

 private:
  std::optional<plat::WindowCanvas> own_;
  plat::Canvas* canvas_ = nullptr;
};

class InterfaceObject {
 public:
  // Reads the bounds, the first field of every description, and keeps the cursor after it for
  // the derived constructors. A null or empty description makes the object undescribed.
  InterfaceObject(plat::Window parent, const char* description, int kind, int state, int classCode);
  InterfaceObject(const InterfaceObject&) = delete;
  InterfaceObject& operator=(const InterfaceObject&) = delete;

  virtual ~InterfaceObject();
  virtual void GetText(std::string& out) const;
  virtual void SetClassCode(int code);
  virtual void SetKind(int kind);
  virtual void SetState(int state, DrawContext redraw);
  virtual void Show(int show, DrawContext redraw);
  virtual void SetUserValue(int value);
  virtual void SetParent(plat::Window window);
  virtual void OffsetBy(int dx, int dy, DrawContext redraw);
  virtual void MoveTo(const plat::Rect& bounds, DrawContext redraw);
  // -1 keeps the current width or height.
  virtual void MoveSize(int x, int y, int width, int height, DrawContext redraw);
  // Adds the rectangle, moved by (dx, dy), to what is still to be drawn.
  virtual void AddUpdate(const plat::Rect& rect, int dx, int dy);
  virtual void ClipRect(plat::Window window, DrawContext context, const plat::Rect& rect);
  virtual void ClipSelf(plat::Window window, DrawContext context);
  // Marks the part of the bounds inside `rect` (all of them when null) and draws it; 0 when
  // nothing of the bounds is inside, or the object is inert, hidden or not the window's.
  virtual int Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw);
  virtual int Refresh(const plat::Rect* rect);
  virtual void Release(plat::Window window);
  // Draws nothing when hidden, undescribed, not dirty or given no context.
  virtual void Draw(DrawContext context) = 0;
  virtual int MouseDown(int x, int y, plat::Window window, int flag);
  virtual int Reserved19(int a, int b, int c, int d);
  virtual int Reserved20(int a, int b, int c, int d);
  virtual int DoubleClick(int x, int y, plat::Window window);
  virtual int MouseUp(int x, int y, plat::Window window, int flag);
  virtual int Reserved23(int a, int b, int c, int d);
  virtual int RightUp(int x, int y, plat::Window window, int flag);
  virtual int MouseMove(int x, int y, int keys, plat::Window window, int flag);
  virtual int Char(int character, plat::Window window, int flag);
  virtual int KeyDown(int key, plat::Window window, int flag);
  virtual int Reserved28(int a, int b, int c);
  virtual int Timer(int id, int flag);
  virtual void Resize(plat::Size size);
  virtual int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag);

  // Described, neither hidden nor disabled, the window is the parent and the point inside.
  bool HitTest(int x, int y, plat::Window window) const;
  // The bounds; all zero for an undescribed object.
  plat::Rect GetBounds() const;

  bool IsDescribed() const { return state_ != object_state::kUndescribed; }
  bool IsHidden() const { return (state_ & object_state::kHidden) != 0; }
  bool IsVisible() const { return IsDescribed() && !IsHidden(); }
  int State() const { return state_; }
  int ClassCode() const { return classCode_; }
  int Kind() const { return kind_; }
  int UserValue() const { return userValue_; }
  plat::Window Parent() const { return parent_; }
  bool IsDirty() const { return dirty_; }
  const plat::Rect& UpdateRect() const { return update_; }

 protected:
  // The description after the bounds (null when nothing follows them).
  const char* DescriptionRest() const { return rest_; }
  // Visible and the window is the parent: the guard of input and clip operations.
  bool Routable(plat::Window window) const { return IsVisible() && window == parent_; }
  // The part of the bounds to draw now, or empty when Draw must do nothing.
  plat::Rect DrawArea() const;
  void FinishDraw();
  // The parent's area under the bounds erased and repainted now.
  void RepaintParentUnder(const plat::Rect& area);
  // WM_XNOTIFY to the parent with the object as the value.
  void PostToParent(std::uint32_t code);
  plat::Answer SendToParent(std::uint32_t code, plat::SecondParam value);
  plat::SecondParam Self() const { return reinterpret_cast<plat::SecondParam>(this); }

  int classCode_;
  int kind_;
  int state_;
  int userValue_ = 0;
  plat::Window parent_;
  int dragMode_ = 0;
  bool dirty_ = true;
  plat::Rect update_;
  plat::Rect bounds_;

 private:
  const char* rest_ = nullptr;
};

// What a building type gets while its maker is not there yet, and what the dialog's own code
// may put into reserved entries: an object with state and bounds and nothing to draw.
class PlainObject : public InterfaceObject {
 public:
  PlainObject(plat::Window parent, const char* description, int classCode = 0)
      : InterfaceObject(parent, description, 0, 0, classCode) {}
  void Draw(DrawContext context) override;
};

}  // namespace lexo
