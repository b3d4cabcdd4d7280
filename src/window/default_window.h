// The base class of every window of the program. It owns the window handle, registers the
// window class on first use, binds itself to its window through the window's slot and turns
// each message into a call of one virtual operation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plat/canvas.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/window.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {

using plat::Answer;
using plat::FirstParam;
using plat::SecondParam;

inline constexpr int kDefaultKind = 200;

class DefaultWindowClass {
 public:
  // Registers the class (the given name, else ClassName() as this base answers it) unless a
  // class of that name exists. A null brush pointer means the white brush.
  DefaultWindowClass(const char* className, const plat::Brush* background,
                     std::optional<plat::CursorShape> cursor, int icon, std::uint32_t classStyle);
  // An object built from a parent object takes over its kind and parent window and registers
  // nothing. A null parent object leaves the defaults.
  explicit DefaultWindowClass(const DefaultWindowClass* parentObject);
  DefaultWindowClass(const DefaultWindowClass&) = delete;
  DefaultWindowClass& operator=(const DefaultWindowClass&) = delete;

  // Ends in the base behaviour of Destroy, so a window never calls into a deleted object.
  virtual ~DefaultWindowClass();

  // Identity: the registered class name, the active flag the owner keeps, the kind (what sort
  // of window the owner sees) and a tag free for the owner's use.
  virtual const char* ClassName() const;
  virtual void SetActive(int flag);
  virtual int IsActive() const;
  virtual int Kind() const;
  virtual int Tag() const;

  // The window itself: show, enable, place (by corner and size), destroy, focus, re-parent.
  virtual int Show(int mode);
  // 1 when the window was disabled before; only then the flag is kept.
  virtual int Enable(int flag);
  virtual int MoveTo(int x, int y, int width, int height, int repaint);
  virtual int MoveToRect(const plat::Placement& placement, int repaint);
  // Detaches the object and destroys its window; safe to call twice.
  virtual void Destroy();
  virtual plat::Window Focus();
  virtual void SetParentWindow(plat::Window window);

  // One handler per message the shared procedure routes; the base answers as the platform's
  // default procedure would, or 0 where nothing is to be done.
  virtual Answer OnCreate(plat::Window window);
  virtual Answer OnDestroy(FirstParam first, SecondParam second);
  virtual Answer OnClose(FirstParam first, SecondParam second);
  virtual Answer OnPaint(FirstParam first, SecondParam second);
  virtual Answer OnEraseBackground(FirstParam first, SecondParam second);
  virtual Answer OnHitTest(FirstParam first, SecondParam second);
  virtual Answer OnSize(FirstParam first, SecondParam second);
  virtual Answer OnTimer(FirstParam first, SecondParam second);
  virtual Answer OnCommand(FirstParam first, SecondParam second);
  virtual Answer OnMouseMove(FirstParam first, SecondParam second);
  virtual Answer OnLeftDown(FirstParam first, SecondParam second);
  virtual Answer OnLeftUp(FirstParam first, SecondParam second);
  virtual Answer OnLeftDouble(FirstParam first, SecondParam second);
  virtual Answer OnRightDown(FirstParam first, SecondParam second);
  virtual Answer OnRightUp(FirstParam first, SecondParam second);
  virtual Answer OnRightDouble(FirstParam first, SecondParam second);
  virtual Answer OnKeyDown(FirstParam first, SecondParam second);
  virtual Answer OnKeyUp(FirstParam first, SecondParam second);
  // System keys are never routed here: derived classes that want them call these themselves.
  virtual Answer OnSysKeyDown(FirstParam first, SecondParam second);
  virtual Answer OnSysKeyUp(FirstParam first, SecondParam second);
  // Every message without a handler of its own, private messages included.
  virtual Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second);
  // The screen's work area changed (a setting-change message that says so).
  virtual Answer OnWorkAreaChanged(FirstParam first, SecondParam second);

  // The one procedure of every class registered here.
  static Answer SharedWindowProcedure(plat::Window window, std::uint32_t code, FirstParam first,
                                      SecondParam second);

  void Update();
  void Invalidate(const plat::Rect* rect, bool erase);
  Answer Send(std::uint32_t code, FirstParam first = 0, SecondParam second = 0);
  bool Post(std::uint32_t code, FirstParam first = 0, SecondParam second = 0);
  plat::Window Handle() const { return window_; }
  plat::Window ParentWindow() const { return parentWindow_; }
  void SetKind(int kind) { kind_ = kind; }
  void SetTag(int tag) { tag_ = tag; }
  int EnabledFlag() const { return enabled_; }

 protected:
  // Creates the window with this object as the creation parameter; the create message binds
  // them before this returns.
  plat::Window CreateOwnWindow(const char* className, std::string_view text, std::uint32_t style,
                               std::uint32_t extendedStyle, const plat::Rect& frame,
                               plat::Window parent, int childId = 0);
  Answer Default(std::uint32_t code, FirstParam first, SecondParam second);

  plat::Window window_;
  int active_ = 0;
  plat::Window parentWindow_;
  int kind_ = kDefaultKind;
  int tag_ = 0;
  int enabled_ = 0;
};

// A window of the wanted size centred in the work area, or at the work area's origin with at
// least the minimum size where the wanted size does not fit.
plat::Placement CentreInWorkArea(int wantedWidth, int wantedHeight, int minimumWidth,
                                 int minimumHeight);
plat::Placement CentreInWorkArea(const WindowSize& size);
// With `pullBack` a placement running past the work area's right or bottom edge is moved back
// first; then a left or top outside the work area is set to the work area's.
void KeepOnScreen(plat::Placement& placement, bool pullBack);

}  // namespace lexo
