// The base window class: class registration, the shared window procedure that routes each
// message to its virtual handler, and the base answers of those handlers.
#include "window/default_window.h"

#include <algorithm>

#include "plat/input.h"

namespace lexo {
namespace {

int Cut16(int value) {
  // Keeps only the low 16 bits, read as signed: 70000 becomes 4464 and 65535 becomes -1.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

DefaultWindowClass::DefaultWindowClass(const char* className, const plat::Brush* background,
                                       std::optional<plat::CursorShape> cursor, int icon,
                                       std::uint32_t classStyle) {
  (void)icon;  // the program icon is never shown
  // Inside the constructor ClassName() is this class's own answer.
  std::string name = className ? className : DefaultWindowClass::ClassName();
  // The registration is done once per class name. Later objects of the same name keep the first
  // one's style, cursor and background, and their own arguments are ignored.
  if (!plat::IsWindowClassRegistered(name)) {
    plat::WindowClassInfo parameters;
    parameters.name = name;
    parameters.style = classStyle;
    parameters.cursor = cursor;
    parameters.background = background ? *background : plat::Brush::White();
    parameters.procedure = &DefaultWindowClass::SharedWindowProcedure;
    plat::RegisterWindowClass(parameters);
  }
}

DefaultWindowClass::DefaultWindowClass(const DefaultWindowClass* parentObject) {
  // Only the kind and the parent window are taken. The new object has no window until OnCreate
  // gives it one.
  if (parentObject) {
    kind_ = parentObject->kind_;
    parentWindow_ = parentObject->parentWindow_;
  }
}

DefaultWindowClass::~DefaultWindowClass() {
  // Called qualified, so the base teardown runs: the slot is cleared and the window destroyed.
  DefaultWindowClass::Destroy();
}

const char* DefaultWindowClass::ClassName() const {
  return "DefaultWindowClass";
}

void DefaultWindowClass::SetActive(int flag) {
  active_ = flag;
}

int DefaultWindowClass::IsActive() const {
  return active_;
}

int DefaultWindowClass::Kind() const {
  return kind_;
}

int DefaultWindowClass::Tag() const {
  return tag_;
}

int DefaultWindowClass::Show(int mode) {
  return plat::ShowWindow(window_, static_cast<plat::ShowMode>(mode)) ? 1 : 0;
}

int DefaultWindowClass::Enable(int flag) {
  // The platform answers whether the window was disabled before; only then the flag is kept.
  if (plat::EnableWindow(window_, flag != 0)) {
    enabled_ = flag;
    return 1;
  }
  return 0;
}

int DefaultWindowClass::MoveTo(int x, int y, int width, int height, int repaint) {
  // Each value is cut to 16 bits before the frame is built, so a width of 65536 becomes 0.
  int left = Cut16(x);
  int top = Cut16(y);
  plat::Rect frame{left, top, left + Cut16(width), top + Cut16(height)};
  return plat::MoveWindow(window_, frame, repaint != 0) ? 1 : 0;
}

int DefaultWindowClass::MoveToRect(const plat::Placement& placement, int repaint) {
  return plat::MoveWindow(window_, placement.ToRect(), repaint != 0) ? 1 : 0;
}

void DefaultWindowClass::Destroy() {
  if (window_) {
    // The slot is cleared before DestroyWindow, so the destroy messages that follow find no object
    // and go to the default procedure. The handle is forgotten even when the window was already
    // gone.
    plat::SetWindowSlot(window_, 0);
    if (plat::IsWindow(window_)) plat::DestroyWindow(window_);
  }
  window_ = {};
}

plat::Window DefaultWindowClass::Focus() {
  if (!window_) return {};
  return plat::SetFocus(window_);
}

void DefaultWindowClass::SetParentWindow(plat::Window window) {
  parentWindow_ = window;
}

Answer DefaultWindowClass::OnCreate(plat::Window window) {
  // Only this sets window_. SharedWindowProcedure routes messages to the object only while window_
  // matches the window being handled.
  window_ = window;
  return 1;
}

Answer DefaultWindowClass::OnDestroy(FirstParam, SecondParam) {
  window_ = {};
  return 0;
}

Answer DefaultWindowClass::OnClose(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnPaint(FirstParam first, SecondParam second) {
  return Default(plat::msg::kPaint, first, second);
}

Answer DefaultWindowClass::OnEraseBackground(FirstParam first, SecondParam second) {
  return Default(plat::msg::kEraseBackground, first, second);
}

Answer DefaultWindowClass::OnHitTest(FirstParam first, SecondParam second) {
  return Default(plat::msg::kHitTest, first, second);
}

Answer DefaultWindowClass::OnSize(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnTimer(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnCommand(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnMouseMove(FirstParam first, SecondParam second) {
  return Default(plat::msg::kMouseMove, first, second);
}

Answer DefaultWindowClass::OnLeftDown(FirstParam first, SecondParam second) {
  return Default(plat::msg::kLeftDown, first, second);
}

Answer DefaultWindowClass::OnLeftUp(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnLeftDouble(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnRightDown(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnRightUp(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnRightDouble(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnKeyDown(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnKeyUp(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::OnSysKeyDown(FirstParam first, SecondParam second) {
  return Default(plat::msg::kSystemKeyDown, first, second);
}

Answer DefaultWindowClass::OnSysKeyUp(FirstParam first, SecondParam second) {
  return Default(plat::msg::kSystemKeyUp, first, second);
}

Answer DefaultWindowClass::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // Without a window, 0 is returned instead of calling the default procedure with an empty handle.
  if (!window_) return 0;
  return plat::DefaultProcedure(window_, code, first, second);
}

Answer DefaultWindowClass::OnWorkAreaChanged(FirstParam, SecondParam) {
  return 0;
}

Answer DefaultWindowClass::Default(std::uint32_t code, FirstParam first, SecondParam second) {
  // Unlike OnMessage, this calls the default procedure even when window_ is empty.
  return plat::DefaultProcedure(window_, code, first, second);
}

Answer DefaultWindowClass::SharedWindowProcedure(plat::Window window, std::uint32_t code,
                                                 FirstParam first, SecondParam second) {
  namespace msg = plat::msg;
  if (!window) return 0;
  // The window's slot holds the owning object's pointer, set on the create message from the
  // creation record's parameter.
  auto* object = reinterpret_cast<DefaultWindowClass*>(plat::WindowSlot(window));
  if (code == msg::kCreate) {
    const auto* record = reinterpret_cast<const plat::CreateRecord*>(second);
    // A create with no object parameter stores 0 in the slot, so the window keeps only default
    // handling for its whole life.
    object = record ? static_cast<DefaultWindowClass*>(record->parameter) : nullptr;
    plat::SetWindowSlot(window, reinterpret_cast<std::uintptr_t>(object));
    if (!object) return plat::DefaultProcedure(window, code, first, second);
    return object->OnCreate(window);
  }
  // Before the create message, or once the object let go, only the default procedure serves.
  if (!object || object->window_ != window) {
    return plat::DefaultProcedure(window, code, first, second);
  }
  switch (code) {
    case msg::kDestroy:
      // The binding ends here: OnDestroy forgets the handle, so a later Destroy (from the
      // destructor) could not detach the window, which would then call a deleted object.
      plat::SetWindowSlot(window, 0);
      return object->OnDestroy(first, second);
    case msg::kSize:
      return object->OnSize(first, second);
    case msg::kPaint:
      return object->OnPaint(first, second);
    case msg::kClose:
      return object->OnClose(first, second);
    case msg::kEraseBackground:
      return object->OnEraseBackground(first, second);
    case msg::kSettingChange:
      // Only the work-area kind of setting change has its own handler; the others go to OnMessage
      // like unrouted codes.
      if (first == plat::kWorkAreaChanged) return object->OnWorkAreaChanged(first, second);
      return object->OnMessage(code, first, second);
    case msg::kHitTest:
      return object->OnHitTest(first, second);
    case msg::kKeyDown:
      return object->OnKeyDown(first, second);
    case msg::kKeyUp:
      return object->OnKeyUp(first, second);
    case msg::kCommand:
      return object->OnCommand(first, second);
    case msg::kTimer:
      return object->OnTimer(first, second);
    case msg::kMouseMove:
      return object->OnMouseMove(first, second);
    case msg::kLeftDown:
      return object->OnLeftDown(first, second);
    case msg::kLeftUp:
      return object->OnLeftUp(first, second);
    case msg::kLeftDouble:
      return object->OnLeftDouble(first, second);
    case msg::kRightDown:
      return object->OnRightDown(first, second);
    case msg::kRightUp:
      return object->OnRightUp(first, second);
    case msg::kRightDouble:
      return object->OnRightDouble(first, second);
    default:
      return object->OnMessage(code, first, second);
  }
}

void DefaultWindowClass::Update() {
  plat::UpdateNow(window_);
}

void DefaultWindowClass::Invalidate(const plat::Rect* rect, bool erase) {
  plat::Invalidate(window_, rect, erase);
}

Answer DefaultWindowClass::Send(std::uint32_t code, FirstParam first, SecondParam second) {
  return plat::SendMessage(window_, code, first, second);
}

bool DefaultWindowClass::Post(std::uint32_t code, FirstParam first, SecondParam second) {
  return plat::PostMessage(window_, code, first, second);
}

plat::Window DefaultWindowClass::CreateOwnWindow(const char* className, std::string_view text,
                                                 std::uint32_t style, std::uint32_t extendedStyle,
                                                 const plat::Rect& frame, plat::Window parent,
                                                 int childId) {
  plat::WindowCreateInfo parameters;
  // ClassName() is virtual here, so a constructed derived object creates a window of its own class
  // name by default.
  parameters.className = className ? className : ClassName();
  parameters.text = std::string(text);
  parameters.style = style;
  parameters.extendedStyle = extendedStyle;
  parameters.frame = frame;
  parameters.parent = parent;
  parameters.childId = childId;
  // Passing this ties the new window to the object: the create message reads it back into the
  // window's slot.
  parameters.parameter = this;
  return plat::CreateWindow(parameters);
}

plat::Placement CentreInWorkArea(int wantedWidth, int wantedHeight, int minimumWidth,
                                 int minimumHeight) {
  plat::Rect work = plat::WorkArea();
  plat::Placement out;
  // Example: a work area 1024 by 768 at (0, 0) and a wanted 800 by 600 give x 112 and y 84. A
  // wanted size not smaller than the work area starts at its edge, and the minimum can make it
  // larger than the area.
  if (wantedWidth < work.Width()) {
    out.width = wantedWidth;
    out.x = work.left + (work.Width() - wantedWidth) / 2;
  } else {
    out.x = work.left;
    out.width = std::max(work.Width(), minimumWidth);
  }
  if (wantedHeight < work.Height()) {
    out.height = wantedHeight;
    out.y = work.top + (work.Height() - wantedHeight) / 2;
  } else {
    out.y = work.top;
    out.height = std::max(work.Height(), minimumHeight);
  }
  return out;
}

plat::Placement CentreInWorkArea(const WindowSize& size) {
  return CentreInWorkArea(size.width, size.height, size.minimumWidth, size.minimumHeight);
}

void KeepOnScreen(plat::Placement& placement, bool pullBack) {
  plat::Rect work = plat::WorkArea();
  if (pullBack) {
    // With pullBack the right and bottom edges are moved inside first, e.g. work right 1024, x 900
    // and width 200 give x 824. The left and top clamps come last and win, so a window wider than
    // the work area ends up at its left edge.
    if (placement.x + placement.width > work.right) placement.x = work.right - placement.width;
    if (placement.y + placement.height > work.bottom) placement.y = work.bottom - placement.height;
  }
  if (placement.x < work.left) placement.x = work.left;
  if (placement.y < work.top) placement.y = work.top;
}

}  // namespace lexo
