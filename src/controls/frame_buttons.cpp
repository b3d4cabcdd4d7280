// What each frame button does when clicked, where it sits, and the size grip's drag.
#include "controls/frame_buttons.h"

#include <algorithm>

#include "objects/object_codes.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

namespace cs = control_state;
namespace ss = switch_state;
namespace sc = plat::system_command;

int IdOf(FrameSlot slot) {
  // A slot's control id is the entry of kFrameSlotFlags at the slot's enum value.
  return static_cast<int>(kFrameSlotFlags[static_cast<std::size_t>(slot)]);
}

}  // namespace

// ---- common ----

plat::Placement FrameButton::PlaceIn(FrameSlot slot, const FrameButtonPlace& place, int width,
                                     int height) {
  // The system button is placed from the left (fromRight is its x); every other slot is placed
  // from the right, so client width 400 and fromRight 30 give x 370.
  if (slot == FrameSlot::System) return {place.fromRight, place.top, place.width, place.height};
  // The size grip is also measured from the bottom: top = height - place.top.
  int top = slot == FrameSlot::SizeGrip ? height - place.top : place.top;
  return {width - place.fromRight, top, place.width, place.height};
}

// The place and slot are kept so Reposition can recompute the position when the client size
// changes.
FrameButton::FrameButton(const char* className, plat::Window parent, FrameSlot slot,
                         const Bitmap* skin, const FrameButtonPlace& place, int skinX,
                         int clientWidth, int clientHeight)
    : Button(className, std::nullopt, parent, IdOf(slot), skin,
             PlaceIn(slot, place, clientWidth, clientHeight), skinX),
      place_(place),
      className_(className),
      slot_(slot) {}

void FrameButton::Reposition(int clientWidth, int clientHeight) {
  plat::Placement at = PlaceIn(slot_, place_, clientWidth, clientHeight);
  MoveTo(at.x, at.y, at.width, at.height, 1);
}

Answer FrameButton::OnLeftUp(FirstParam, SecondParam second) {
  // A click completes only when the press began on this button, and ClickFinished runs before the
  // action.
  if (InactiveGuard() || state_ != cs::kPressed) return 0;
  ClickFinished();
  OnClick(second);
  return 0;
}

// A click made in code: active and pressed are forced so OnLeftUp's checks pass, with (1,1) as the
// release point, and only active_ is restored afterwards.
void FrameButton::PerformClick() {
  if (!window_) return;
  int wasActive = active_;
  active_ = 1;
  state_ = cs::kPressed;
  OnLeftUp(0, plat::PointParam({1, 1}));
  active_ = wasActive;
}

CloseButton::CloseButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                         int skinX, int width, int height)
    : FrameButton(kCloseButtonClassName, parent, FrameSlot::Close, skin, place, skinX, width,
                  height) {}

void CloseButton::OnClick(SecondParam) {
  // The close is posted, so it runs after this click has returned.
  plat::PostMessage(parent_, plat::msg::kClose, 0, 0);
}

MinButton::MinButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                     int skinX, int width, int height, FrameMode* frameMode)
    : FrameButton(kMinButtonClassName, parent, FrameSlot::Minimize, skin, place, skinX, width,
                  height),
      frameMode_(frameMode) {}

void MinButton::OnClick(SecondParam) {
  plat::ShowWindow(parent_, plat::ShowMode::Minimize);
  // Mode 2 records the minimize; MaxButton reads it to restore to normal rather than maximize.
  if (frameMode_) frameMode_->mode = 2;
  plat::Rect client = plat::ClientRect(parent_);
  // The parent is told of the minimize with its client size at that moment.
  plat::SendMessage(parent_, WM_XFRAMESIZE, frame_size::kMinimized,
                    FrameSizeParam({client.Width(), client.Height()}));
}

HelpButton::HelpButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                       int skinX, int width, int height)
    : FrameButton(kHelpButtonClassName, parent, FrameSlot::Help, skin, place, skinX, width,
                  height) {}

void HelpButton::OnClick(SecondParam) {
  // The same id that the system menu's Help item carries, so both paths ask for help alike.
  plat::PostMessage(parent_, kHelpRequest, 0, 0);
}

UndoButton::UndoButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                       int skinX, int width, int height)
    : FrameButton(kUndoButtonClassName, parent, FrameSlot::Back, skin, place, skinX, width,
                  height) {}

void UndoButton::OnClick(SecondParam) {
  // 1 asks for a step back.
  plat::PostMessage(parent_, WM_XNOTIFY, notify::kHistoryStep, 1);
}

RedoButton::RedoButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                       int skinX, int width, int height)
    : FrameButton(kRedoButtonClassName, parent, FrameSlot::Forward, skin, place, skinX, width,
                  height) {}

void RedoButton::OnClick(SecondParam) {
  // 555 carries 1 for a step back and 0 for a step forward: forward must not step back.
  plat::PostMessage(parent_, WM_XNOTIFY, notify::kHistoryStep, 0);
}

// ---- system menu ----

SysButton::SysButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                     int skinX, int width, int height, std::uint32_t frameFlags)
    : FrameButton(kSysButtonClassName, parent, FrameSlot::System, skin, place, skinX, width,
                  height) {
  plat::PopupMenu& menu = plat::SystemMenu(parent);
  // The system menu is adjusted once per parent: when a Help item already exists nothing changes,
  // so items are not removed or Help added twice.
  bool prepared = std::any_of(menu.Items().begin(), menu.Items().end(),
                              [](const plat::MenuItem& item) { return item.id == kHelpRequest; });
  if (prepared) return;
  // Size is always removed; Minimize goes unless the frame flags allow it, and Maximize and
  // Restore go together.
  menu.RemoveItem(sc::kSize);
  if (!(frameFlags & frame_flag::kMinimize)) menu.RemoveItem(sc::kMinimize);
  if (!(frameFlags & frame_flag::kMaximize)) {
    menu.RemoveItem(sc::kMaximize);
    menu.RemoveItem(sc::kRestore);
  }
  menu.AddItem(kHelpRequest, "Help ");
}

// The system button's place does not depend on the client size, so there is nothing to move.
void SysButton::Reposition(int, int) {}

void SysButton::PrepareMenu() {
  plat::PopupMenu& menu = plat::SystemMenu(parent_);
  menu.SetEnabled(kHelpRequest, true);
  menu.SetEnabled(sc::kClose, true);
  // Minimized: maximize and restore on, minimize and move off. Maximized: maximize and move off.
  // Normal: restore off. Help and Close are always on.
  if (plat::IsMinimized(parent_)) {
    menu.SetEnabled(sc::kMaximize, true);
    menu.SetEnabled(sc::kRestore, true);
    menu.SetEnabled(sc::kMinimize, false);
    menu.SetEnabled(sc::kMove, false);
  } else if (plat::IsMaximized(parent_)) {
    menu.SetEnabled(sc::kMaximize, false);
    menu.SetEnabled(sc::kMove, false);
    menu.SetEnabled(sc::kRestore, true);
    menu.SetEnabled(sc::kMinimize, true);
  } else {
    menu.SetEnabled(sc::kMaximize, true);
    menu.SetEnabled(sc::kMinimize, true);
    menu.SetEnabled(sc::kMove, true);
    menu.SetEnabled(sc::kRestore, false);
  }
}

void SysButton::OpenMenuAt(plat::Point screen) {
  PrepareMenu();
  // The menu is tracked with the button's window as owner, so the chosen command comes to
  // OnCommand.
  plat::TrackPopupMenu(plat::SystemMenu(parent_), screen, window_);
}

void SysButton::OnClick(SecondParam releasePoint) {
  // The release point is turned from button to screen coordinates, so the menu opens where the
  // mouse was released.
  OpenMenuAt(plat::ClientToScreen(window_, plat::PointOf(releasePoint)));
}

Answer SysButton::OnCommand(FirstParam first, SecondParam second) {
  // The chosen menu command is posted to the parent as a system command.
  plat::PostMessage(parent_, plat::msg::kSystemCommand, first, second);
  return 0;
}

// ---- size grip ----

SizeButton::SizeButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                       int skinX, int width, int height)
    : FrameButton(kSizeButtonClassName, parent, FrameSlot::SizeGrip, skin, place, skinX, width,
                  height) {}

Answer SizeButton::OnLeftDown(FirstParam first, SecondParam second) {
  // No drag starts while inactive or while the parent is maximized.
  if (!active_ || plat::IsMaximized(parent_)) return 0;
  // The capture keeps moves and the release coming here after the pointer leaves the small grip.
  plat::SetCapture(window_);
  dragRect_ = plat::WindowRect(parent_);
  plat::Point pointer = plat::ClientToScreen(window_, plat::PointOf(second));
  // The pointer's distance from the parent's bottom-right corner: right 500 and pointer x 495 give
  // offset 5, so the corner keeps its place relative to the pointer.
  offset_ = {dragRect_.right - pointer.x, dragRect_.bottom - pointer.y};
  plat::ScreenCanvas screen;
  screen->FocusRect(dragRect_);
  dragging_ = true;
  return Button::OnLeftDown(first, second);
}

Answer SizeButton::OnMouseMove(FirstParam first, SecondParam second) {
  // Resizing happens only during a drag with the left button held and the grip pressed.
  if (!dragging_ || !(first & plat::mouse_flag::kLeft) || state_ != cs::kPressed) {
    return Button::OnMouseMove(first, second);
  }
  if (plat::IsMaximized(parent_)) return 0;
  plat::MinMaxInfo limits{};
  plat::SendMessage(parent_, plat::msg::kGetMinMaxInfo, 0, reinterpret_cast<SecondParam>(&limits));
  plat::Point pointer = plat::ClientToScreen(window_, plat::PointOf(second));
  // Pointer x 600, offset 5 and left 100 give width 505; it is then held between the parent's
  // minimum and maximum track sizes.
  int width = pointer.x + offset_.x - dragRect_.left;
  int height = pointer.y + offset_.y - dragRect_.top;
  width = std::max(width, limits.minimumTrackSize.x);
  height = std::max(height, limits.minimumTrackSize.y);
  // A maximum of 0 means the dialog set none.
  if (limits.maximumTrackSize.x > 0) width = std::min(width, limits.maximumTrackSize.x);
  if (limits.maximumTrackSize.y > 0) height = std::min(height, limits.maximumTrackSize.y);
  plat::ScreenCanvas screen;
  // The old outline is drawn again before the new one, the pairing that takes it off the screen.
  screen->FocusRect(dragRect_);
  dragRect_.right = dragRect_.left + width;
  dragRect_.bottom = dragRect_.top + height;
  screen->FocusRect(dragRect_);
  return 0;
}

Answer SizeButton::OnLeftUp(FirstParam first, SecondParam second) {
  if (!dragging_ || state_ != cs::kPressed) return Button::OnLeftUp(first, second);
  {
    // The last outline is removed in its own block, so that screen canvas ends before the grip
    // repaints.
    plat::ScreenCanvas screen;
    screen->FocusRect(dragRect_);
  }
  dragging_ = false;
  state_ = cs::kNormal;
  if (HoldsCapture()) plat::ReleaseCapture();
  Repaint();
  plat::Rect size = dragRect_;
  dragRect_ = {};
  offset_ = {};
  // Only the window size is sent as a request; the grip itself never resizes the parent.
  plat::SendMessage(parent_, WM_XFRAMESIZE, frame_size::kSizeRequest,
                    FrameSizeParam({size.Width(), size.Height()}));
  return 0;
}

// ---- switches ----

FrameSwitch::FrameSwitch(const char* className, plat::Window parent, FrameSlot slot,
                         const Bitmap* skin, const FrameButtonPlace& place, int skinX, int width,
                         int height)
    : SwitchButton(className, std::nullopt, parent, IdOf(slot), skin,
                   FrameButton::PlaceIn(slot, place, width, height), skinX),
      place_(place),
      className_(className),
      slot_(slot) {}

void FrameSwitch::Reposition(int clientWidth, int clientHeight) {
  plat::Placement at = FrameButton::PlaceIn(slot_, place_, clientWidth, clientHeight);
  MoveTo(at.x, at.y, at.width, at.height, 1);
}

// Unlike FrameButton's, the pressed state is chosen from switchedOn_, so OnLeftUp takes the
// on-to-off or the off-to-on branch.
void FrameSwitch::PerformClick() {
  // The dialog's own click (a system command, a double click on the caption) works whether
  // or not the frame is active, as a restore from the task bar must.
  if (!window_) return;
  int wasActive = active_;
  active_ = 1;
  state_ = switchedOn_ ? ss::kOnPressed : ss::kOffPressed;
  OnLeftUp(0, plat::PointParam({1, 1}));
  active_ = wasActive;
}

MaxButton::MaxButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                     int skinX, int width, int height, FrameMode* frameMode)
    : FrameSwitch(kMaxButtonClassName, parent, FrameSlot::Maximize, skin, place, skinX, width,
                  height),
      frameMode_(frameMode) {}

Answer MaxButton::OnLeftUp(FirstParam, SecondParam) {
  if (InactiveGuard() || state_ == ss::kInactiveOff) return 0;
  // Without a shared FrameMode the updates go to a local one and are dropped.
  FrameMode unused;
  FrameMode& frame = frameMode_ ? *frameMode_ : unused;
  // Each direction first asks the parent; a nonzero answer is a veto.
  if (switchedOn_ && state_ == ss::kOnPressed) {
    state_ = ss::kOn;
    // A veto leaves the window as it was; the switch shows its normal face either way.
    bool vetoed = plat::SendMessage(parent_, WM_XFRAMEQUERY, frame_state::kRestored, 0) != 0;
    Repaint();
    if (vetoed) return 0;
    plat::ShowWindow(parent_, plat::ShowMode::Restore);
    frame.mode = 0;
    frame.wasMaximized = 0;
    plat::Rect rect = plat::WindowRect(parent_);
    // After the change the parent gets the new state and a pointer to the window rectangle, valid
    // only during this call.
    plat::SendMessage(parent_, WM_XFRAMESTATE, frame_state::kRestored,
                      reinterpret_cast<SecondParam>(&rect));
  } else if (!switchedOn_ && state_ == ss::kOffPressed) {
    state_ = ss::kOff;
    bool vetoed = plat::SendMessage(parent_, WM_XFRAMEQUERY, frame_state::kMaximized, 0) != 0;
    Repaint();
    if (vetoed) return 0;
    // A window minimized by MinButton without having been maximized comes back to normal instead
    // of being maximized.
    if (frame.mode == 2 && !frame.wasMaximized) {
      plat::ShowWindow(parent_, plat::ShowMode::Normal);
      frame.mode = 0;
      frame.wasMaximized = 0;
    } else {
      plat::ShowWindow(parent_, plat::ShowMode::Maximized);
      frame.mode = 1;
      frame.wasMaximized = 1;
    }
    plat::Rect rect = plat::WindowRect(parent_);
    plat::SendMessage(parent_, WM_XFRAMESTATE, frame_state::kMaximized,
                      reinterpret_cast<SecondParam>(&rect));
  }
  return 0;
}

CollapsButton::CollapsButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place,
                             int skinX, int width, int height)
    : FrameSwitch(kCollapsButtonClassName, parent, FrameSlot::Collapse, skin, place, skinX, width,
                  height) {}

// Unlike MaxButton, this switch flips switchedOn_ itself and asks nobody: pressed on becomes off
// and sends expand; pressed off becomes on and sends collapse.
Answer CollapsButton::OnLeftUp(FirstParam, SecondParam) {
  if (InactiveGuard() || IgnoresMouse()) return 0;
  if (switchedOn_ && state_ == ss::kOnPressed) {
    state_ = ss::kOffHot;
    switchedOn_ = 0;
    plat::SendMessage(parent_, WM_XFRAMESIZE, frame_size::kExpand, 0);
  } else if (!switchedOn_ && state_ == ss::kOffPressed) {
    state_ = ss::kOnHot;
    switchedOn_ = 1;
    plat::SendMessage(parent_, WM_XFRAMESIZE, frame_size::kCollapse, 0);
  } else {
    // Any other state returns without a repaint.
    return 0;
  }
  Repaint();
  return 0;
}

}  // namespace lexo
