// The four button controls: hover through the mouse capture, tooltips through timer 116 and
// the parent's tooltip window, repeat commands, thumb drags and switch positions.
#include "controls/button.h"

#include <algorithm>

#include "objects/object_codes.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/paint.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

namespace cs = control_state;
namespace ss = switch_state;

// Every button window is a visible child that clips its siblings and children; Create strips only
// the visible bit when a hidden start is asked for.
constexpr std::uint32_t kChildStyle = plat::window_style::kChild | plat::window_style::kVisible |
                                      plat::window_style::kClipSiblings |
                                      plat::window_style::kClipChildren;

plat::Point PointOf(SecondParam second) {
  return plat::PointOf(second);
}

}  // namespace

// Delegates to the full constructor with visible set to true.
Button::Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
               int id, const Bitmap* skin, const plat::Placement& rect, int skinX)
    : Button(className, cursor, parent, id, skin, rect, skinX, true) {}

// The skin here is only pointed to: sharedSkin_ stays empty, so the destructor releases nothing.
// The window is created last, once rect_, id_ and the parent are set.
Button::Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
               int id, const Bitmap* skin, const plat::Placement& rect, int skinX, bool visible)
    : DefaultWindowClass(className, nullptr, cursor, 0, 0),
      parent_(parent),
      rect_(rect),
      skin_(skin),
      id_(static_cast<std::int16_t>(id)),
      skinX_(static_cast<std::int16_t>(skinX)) {
  Create(className, visible);
}

// The skin is fetched from the process picture store under this object as key, and skin_ points
// into that shared picture. With no store or an empty file name, no skin is acquired and DrawFrame
// draws nothing.
Button::Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
               int id, std::string_view skinFile, const plat::Placement& rect, int skinX)
    : DefaultWindowClass(className, nullptr, cursor, 0, 0),
      parent_(parent),
      rect_(rect),
      id_(static_cast<std::int16_t>(id)),
      skinX_(static_cast<std::int16_t>(skinX)) {
  if (PictureStore* store = ProcessPictureStore(); store && !skinFile.empty()) {
    sharedSkin_ = store->Acquire(this, skinFile);
    if (sharedSkin_) skin_ = &sharedSkin_->Picture();
  }
  Create(className, true);
}

// Releases under the same key (this) that Acquire used, before the window is destroyed.
Button::~Button() {
  if (sharedSkin_) {
    if (PictureStore* store = ProcessPictureStore()) store->Release(this, sharedSkin_);
  }
  Destroy();
}

// SwitchButton passes false here and shows the window itself after construction.
void Button::Create(const char* className, bool visible) {
  std::uint32_t style = visible ? kChildStyle : kChildStyle & ~plat::window_style::kVisible;
  CreateOwnWindow(className, "", style, 0, rect_.ToRect(), parent_, id_);
}

// Capture is what tracks hover: the button holds it from the first move over it until the pointer
// leaves.
bool Button::HoldsCapture() const {
  return window_ && plat::CaptureWindow() == window_;
}

// Runs before every draw. An inactive button gives up the capture, and a hot state without capture
// falls back to normal, so a stale hot frame is not drawn.
void Button::PaintCorrections() {
  if (!active_ && HoldsCapture()) plat::ReleaseCapture();
  if (state_ == cs::kHot && !HoldsCapture()) state_ = cs::kNormal;
}

// The skin is a column of frames, one per state, each the client's height, read from column
// skinX_. Example: client 20 high in state 2 reads source y 40.
void Button::DrawFrame(plat::Canvas& canvas) {
  if (!skin_ || skin_->IsEmpty() || !window_) return;
  plat::Rect client = plat::ClientRect(window_);
  skin_->Blit(canvas, 0, 0, client.Width(), client.Height(), skinX_, client.Height() * state_);
}

// Draws straight onto the window's canvas, outside any paint cycle.
void Button::Repaint() {
  if (!window_) return;
  PaintCorrections();
  plat::WindowCanvas canvas(window_);
  DrawFrame(canvas.GetCanvas());
}

// The canvas arrives in the first parameter; answering 0 after drawing the whole frame.
Answer Button::OnEraseBackground(FirstParam first, SecondParam) {
  PaintCorrections();
  if (auto* canvas = reinterpret_cast<plat::Canvas*>(first)) DrawFrame(*canvas);
  return 0;
}

// True tells the handler to stop. An inactive button still holding capture is repainted, and
// PaintCorrections in that repaint releases the capture.
bool Button::InactiveGuard() {
  if (active_) return false;
  if (HoldsCapture()) Repaint();
  return true;
}

void Button::StopTipTimer() {
  if (window_) plat::StopTimer(window_, kControlTooltipTimer);
}

// tipArmed_ false means a tip was shown by TipTimerStep; the hide is posted and the tip re-armed
// so it is not hidden twice.
void Button::HideShowingTip() {
  if (tipText_ && !tipArmed_ && tipWindow_) {
    plat::PostMessage(tipWindow_, WM_XNOTIFY, notify::kHideTooltip,
                      reinterpret_cast<SecondParam>(this));
    tipArmed_ = true;
  }
}

// Ends hover: rest state, capture released, pending tip timer stopped, a shown tip hidden, and
// hover off (0) reported to the parent under the control id.
void Button::Leave(int normalState) {
  state_ = normalState;
  if (HoldsCapture()) plat::ReleaseCapture();
  Repaint();
  if (tipText_) StopTipTimer();
  HideShowingTip();
  plat::SendMessage(parent_, WM_XHOVER, static_cast<FirstParam>(id_), 0);
}

// The control id travels in the low 16 bits of the first parameter; the value goes as the second.
void Button::SendCommand(int id, SecondParam value) {
  plat::SendMessage(parent_, plat::msg::kCommand, static_cast<std::uint16_t>(id), value);
}

void Button::ClickFinished() {
  state_ = cs::kNormal;
  Repaint();
}

// The first move without capture enters hover: hot state, capture taken so moves outside still
// arrive, tip timer started if a tip is ready, hover on (1) reported. Later moves check which
// window lies under the pointer on screen and leave when it is another.
void Button::HoverStep(SecondParam point, int hotState, int restState, bool tipReady) {
  if (!HoldsCapture()) {
    state_ = hotState;
    plat::SetCapture(window_);
    Repaint();
    if (tipReady) {
      tipPending_ = true;
      plat::StartTimer(window_, kControlTooltipTimer, kControlTooltipDelayMs);
    }
    plat::SendMessage(parent_, WM_XHOVER, static_cast<FirstParam>(id_), 1);
    return;
  }
  plat::Point screen = plat::ClientToScreen(window_, PointOf(point));
  if (plat::WindowAtPoint(screen) != window_) Leave(restState);
}

// Any timer message stops the tooltip timer, so a tip shows at most once per hover. Only a pending
// tip with a tooltip window posts the show code and marks the tip shown.
void Button::TipTimerStep(FirstParam timer, std::uint32_t showCode) {
  if (timer == kControlTooltipTimer && tipPending_ && tipWindow_) {
    plat::PostMessage(tipWindow_, WM_XNOTIFY, showCode, reinterpret_cast<SecondParam>(this));
    tipArmed_ = false;
    tipPending_ = false;
  }
  StopTipTimer();
}

// The second parameter names the window taking the capture. Only when another window takes it
// while no tip is shown does the button fall back to rest and report hover off.
void Button::CaptureLost(SecondParam newHolder, int restState) {
  plat::Window to = plat::Window::FromValue(static_cast<std::uintptr_t>(newHolder));
  if (to && to != window_ && tipArmed_) {
    state_ = restState;
    Repaint();
    plat::SendMessage(parent_, WM_XHOVER, static_cast<FirstParam>(id_), 0);
  }
}

Answer Button::OnMouseMove(FirstParam, SecondParam second) {
  // A button in the inactive state ignores moves entirely; a tip is offered only when it has text
  // and is armed.
  if (InactiveGuard() || state_ == cs::kInactive) return 0;
  HoverStep(second, cs::kHot, cs::kNormal, tipArmed_ && tipText_);
  return 0;
}

Answer Button::OnLeftDown(FirstParam, SecondParam) {
  if (InactiveGuard()) return 0;
  // Cleared before the inactive check, so a pending tip never appears after any click.
  tipPending_ = false;
  if (state_ == cs::kInactive) return 0;
  state_ = cs::kPressed;
  HideShowingTip();
  Repaint();
  return 0;
}

Answer Button::OnLeftUp(FirstParam, SecondParam) {
  // A press only completes if the state is still pressed; leaving the button resets it, so
  // releasing outside sends nothing.
  if (InactiveGuard() || state_ != cs::kPressed) return 0;
  state_ = cs::kHot;
  // The parent hears the release notice before the command, both under this call.
  plat::SendMessage(parent_, WM_XNOTIFY, notify::kButtonReleased, 1);
  Repaint();
  SendCommand(id_, 1);
  return 0;
}

Answer Button::OnTimer(FirstParam first, SecondParam) {
  TipTimerStep(first, notify::kShowButtonTooltip);
  return 0;
}

Answer Button::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == plat::msg::kCaptureChanged) CaptureLost(second, cs::kNormal);
  return DefaultWindowClass::OnMessage(code, first, second);
}

// Activating only sets the flag. Deactivating keeps an inactive state, otherwise drops to normal,
// hides a shown tip synchronously (unlike the posted hide) and releases capture.
void Button::SetActive(int flag) {
  if (!window_) return;
  active_ = flag;
  if (flag) return;
  if (state_ != cs::kInactive) state_ = cs::kNormal;
  Repaint();
  if (tipText_) StopTipTimer();
  if (tipText_ && !tipArmed_ && tipWindow_) {
    plat::SendMessage(tipWindow_, WM_XNOTIFY, notify::kHideTooltip,
                      reinterpret_cast<SecondParam>(this));
  }
  tipArmed_ = true;
  if (HoldsCapture()) plat::ReleaseCapture();
}

// A nonzero flag greys the button; on reactivation it becomes hot only if the pointer is over it
// now.
void Button::FrameActivated(int inactive) {
  if (!window_) return;
  if (inactive) {
    if (HoldsCapture()) plat::ReleaseCapture();
    state_ = cs::kInactive;
  } else if (state_ == cs::kInactive) {
    plat::Point pointer = plat::PointerPosition();
    state_ = plat::WindowAtPoint(pointer) == window_ ? cs::kHot : cs::kNormal;
  }
  Invalidate(nullptr, true);
}

// rect_ is kept equal to the window's placement; thumb dragging reads its size and position from
// it.
int Button::MoveTo(int x, int y, int width, int height, int repaint) {
  rect_ = {x, y, width, height};
  return DefaultWindowClass::MoveTo(x, y, width, height, repaint);
}

int Button::MoveToRect(const plat::Placement& placement, int repaint) {
  rect_ = placement;
  return DefaultWindowClass::MoveToRect(placement, repaint);
}

// A null text removes the tooltip; either way the tip is re-armed for the new window.
void Button::SetTip(const char* text, plat::Window tipWindow) {
  if (text) {
    tipText_ = std::string(text);
  } else {
    tipText_.reset();
  }
  tipArmed_ = true;
  tipWindow_ = tipWindow;
}

void Button::CopyTipText(std::string& out) const {
  out = tipText_.value_or(std::string());
}

// ---- repeat ----

RepeatButton::RepeatButton(std::optional<plat::CursorShape> cursor, plat::Window parent, int id,
                           std::string_view skinFile, const plat::Placement& rect,
                           int repeatInterval)
    : Button(kRepeatButtonClassName, cursor, parent, id, skinFile, rect, 0),
      repeatInterval_(static_cast<std::int16_t>(repeatInterval)) {}

// The first command goes out on press, then a timer whose id is the control id repeats it; a
// negative interval is clamped to 0. Tips are not hidden here, since Button::OnLeftDown is not
// called.
Answer RepeatButton::OnLeftDown(FirstParam, SecondParam) {
  if (InactiveGuard() || state_ == cs::kInactive) return 0;
  state_ = cs::kPressed;
  Repaint();
  SendCommand(id_, 1);
  plat::StartTimer(window_, static_cast<std::uint32_t>(id_),
                   static_cast<std::uint32_t>(std::max(repeatInterval_, 0)));
  return 0;
}

Answer RepeatButton::OnTimer(FirstParam first, SecondParam second) {
  // The repeat timer's id is the control id; the tooltip timer keeps its own handling.
  if (first != static_cast<FirstParam>(static_cast<std::uint32_t>(id_))) {
    return Button::OnTimer(first, second);
  }
  // The timer stops itself once the button is inactive; while pressed it repeats the command, in
  // other states it fires without effect.
  if (!active_ || state_ == cs::kInactive) {
    plat::StopTimer(window_, static_cast<std::uint32_t>(id_));
  } else if (state_ == cs::kPressed) {
    SendCommand(id_, 1);
  }
  return 0;
}

// No command on release: commands come only from the press and the timer.
Answer RepeatButton::OnLeftUp(FirstParam, SecondParam) {
  if (InactiveGuard() || state_ != cs::kPressed) return 0;
  state_ = cs::kHot;
  Repaint();
  plat::StopTimer(window_, static_cast<std::uint32_t>(id_));
  return 0;
}

// ---- thumb ----

ThumbButton::ThumbButton(std::optional<plat::CursorShape> cursor, plat::Window parent, int id,
                         std::string_view skinFile, const plat::Placement& rect, bool vertical)
    : Button(kThumbButtonClassName, cursor, parent, id, skinFile, rect, 0), vertical_(vertical) {
  // A thumb is the skin's width by a quarter of its height, whatever the rectangle said.
  if (skin_ && !skin_->IsEmpty()) {
    // The skin holds four frames stacked, so one frame is a quarter of its height.
    MoveTo(rect.x, rect.y, skin_->Width(), skin_->Height() / 4, 1);
  }
}

// Margins kept free at the track's start and end, in the parent's client coordinates along the
// drag axis.
void ThumbButton::SetTrack(int trackStart, int trackEnd) {
  trackStart_ = trackStart;
  trackEnd_ = trackEnd;
}

// Capture is taken before the base handler so the drag follows the pointer; grabOffset_ is where
// inside the thumb it was grabbed.
Answer ThumbButton::OnLeftDown(FirstParam first, SecondParam second) {
  if (InactiveGuard() || state_ == cs::kInactive) return 0;
  plat::SetCapture(window_);
  dragRect_ = plat::MapRect({}, parent_, plat::WindowRect(window_));
  grabOffset_ = PointOf(second);
  return Button::OnLeftDown(first, second);
}

// Clamps the grab point so the thumb stays within the margins. Example: vertical, parent 200 high,
// thumb 20, grab 5, margins 10: far is 175, near is 15; a pointer at 190 puts the thumb at 170,
// its bottom at 190. The other axis is pinned to 0.
int ThumbButton::DragTo(plat::Point pointer) {
  plat::Rect parent = plat::ClientRect(parent_);
  int size = vertical_ ? rect_.height : rect_.width;
  int grab = vertical_ ? grabOffset_.y : grabOffset_.x;
  int at = vertical_ ? pointer.y : pointer.x;
  int far = (vertical_ ? parent.Height() : parent.Width()) + grab - size - trackEnd_;
  at = std::min(at, far);
  at = std::max(at, trackStart_ + grab);
  int start = at - grab;
  if (vertical_) {
    MoveTo(0, start, rect_.width, rect_.height, 1);
  } else {
    MoveTo(start, 0, rect_.width, rect_.height, 1);
  }
  return start;
}

Answer ThumbButton::OnMouseMove(FirstParam first, SecondParam second) {
  // Dragging needs the left button held, the pressed state and an active button; each step sends
  // the offset from the track start under the control id.
  if ((first & plat::mouse_flag::kLeft) && state_ == cs::kPressed && active_) {
    plat::Point screen = plat::ClientToScreen(window_, PointOf(second));
    position_ = DragTo(plat::ScreenToClient(parent_, screen));
    SendCommand(id_, position_ - trackStart_);
    return 0;
  }
  return Button::OnMouseMove(first, second);
}

Answer ThumbButton::OnLeftUp(FirstParam first, SecondParam second) {
  // The final offset goes under id_ + 1. Setting hot first makes Button::OnLeftUp find no press,
  // so it sends no command of its own.
  if (state_ == cs::kPressed && active_) {
    state_ = cs::kHot;
    Repaint();
    if (HoldsCapture()) plat::ReleaseCapture();
    int at = vertical_ ? rect_.y : rect_.x;
    SendCommand(id_ + 1, at - trackStart_);
  }
  return Button::OnLeftUp(first, second);
}

// ---- switch ----

SwitchButton::SwitchButton(const char* className, std::optional<plat::CursorShape> cursor,
                           plat::Window parent, int id, const Bitmap* skin,
                           const plat::Placement& rect, int skinX)
    : Button(className, cursor, parent, id, skin, rect, skinX, false) {
  // Created hidden by the base and shown only here, after construction.
  if (window_) plat::ShowWindow(window_, plat::ShowMode::Show);
}

// Hot states fall back to the matching rest position once the capture is gone.
void SwitchButton::PaintCorrections() {
  if (!active_ && HoldsCapture()) plat::ReleaseCapture();
  if (!HoldsCapture()) {
    if (state_ == ss::kOffHot) state_ = ss::kOff;
    if (state_ == ss::kOnHot) state_ = ss::kOn;
  }
}

void SwitchButton::SetTips(const char* offText, const char* onText, plat::Window tipWindow) {
  offTipText_ = offText ? std::optional<std::string>(offText) : std::nullopt;
  onTipText_ = onText ? std::optional<std::string>(onText) : std::nullopt;
  // The text actually shown is picked per position by CopyTipText.
  tipText_ = offTipText_;  // hover and hiding look at whether the switch has tooltips
  tipArmed_ = true;
  tipWindow_ = tipWindow;
}

void SwitchButton::CopyTipText(std::string& out) const {
  bool on = state_ == ss::kOn || state_ == ss::kOnHot || state_ == ss::kOnPressed ||
            state_ == ss::kInactiveOn;
  out = (on ? onTipText_ : offTipText_).value_or(std::string());
}

// Pressed states are left as they are; hot states keep hover but take the new position.
void SwitchButton::SetSwitchedOn(bool on) {
  switchedOn_ = on ? 1 : 0;
  if (IgnoresMouse()) {
    state_ = on ? ss::kInactiveOn : ss::kInactiveOff;
  } else if (state_ == ss::kOff || state_ == ss::kOn) {
    state_ = RestingState();
  } else if (state_ == ss::kOffHot || state_ == ss::kOnHot) {
    state_ = on ? ss::kOnHot : ss::kOffHot;
  }
  if (window_) Repaint();
}

Answer SwitchButton::OnMouseMove(FirstParam, SecondParam second) {
  if (InactiveGuard() || IgnoresMouse()) return 0;
  // Tooltips only when both positions have one.
  HoverStep(second, switchedOn_ ? ss::kOnHot : ss::kOffHot, RestingState(),
            tipArmed_ && offTipText_ && onTipText_);
  return 0;
}

Answer SwitchButton::OnLeftDown(FirstParam, SecondParam) {
  if (InactiveGuard() || IgnoresMouse()) return 0;
  tipPending_ = false;
  state_ = switchedOn_ ? ss::kOnPressed : ss::kOffPressed;
  HideShowingTip();
  Repaint();
  return 0;
}

// Toggles only when the release matches a press of the current position, then rests unhot; the new
// position is read from the button, the command value is always 1.
Answer SwitchButton::OnLeftUp(FirstParam, SecondParam) {
  if (InactiveGuard()) return 0;
  if (!switchedOn_ && state_ == ss::kOffPressed) {
    state_ = ss::kOn;
    switchedOn_ = 1;
  } else if (switchedOn_ && state_ == ss::kOnPressed) {
    state_ = ss::kOff;
    switchedOn_ = 0;
  } else {
    return 0;
  }
  Repaint();
  SendCommand(id_, 1);
  return 0;
}

Answer SwitchButton::OnTimer(FirstParam first, SecondParam) {
  TipTimerStep(first, notify::kShowSwitchTooltip);
  return 0;
}

Answer SwitchButton::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // A switch that ignores the mouse does not react to capture changes.
  if (code == plat::msg::kCaptureChanged && !IgnoresMouse()) CaptureLost(second, RestingState());
  return DefaultWindowClass::OnMessage(code, first, second);
}

// Unlike Button::SetActive, state and capture are left as they are; only the tip is stopped,
// hidden and re-armed.
void SwitchButton::SetActive(int flag) {
  if (!window_) return;
  active_ = flag;
  if (flag) return;
  StopTipTimer();
  if (tipText_ && !tipArmed_ && tipWindow_) {
    plat::SendMessage(tipWindow_, WM_XNOTIFY, notify::kHideTooltip,
                      reinterpret_cast<SecondParam>(this));
  }
  tipArmed_ = true;
}

// Reactivation turns an off switch hot and an on switch to plain on, without looking at the
// pointer.
void SwitchButton::FrameActivated(int inactive) {
  if (!window_) return;
  if (inactive) {
    if (HoldsCapture()) plat::ReleaseCapture();
    state_ = switchedOn_ ? ss::kInactiveOn : ss::kInactiveOff;
  } else if (state_ == ss::kInactiveOff) {
    state_ = ss::kOffHot;
  } else if (state_ == ss::kInactiveOn) {
    state_ = ss::kOn;
  }
  Invalidate(nullptr, true);
}

}  // namespace lexo
