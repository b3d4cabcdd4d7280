// The tool dialog base: where a tool window appears, what closing it does, and how it hands
// a chosen article to its owner.
#include "dialogs/tool_dialog.h"

#include <charconv>
#include <limits>

#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "shell/settings.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

plat::Window HandleOf(const DefaultWindowClass* object) {
  // A null owner object gives a null window, so every notification to the owner is skipped.
  return object ? object->Handle() : plat::Window();
}

plat::Placement ReadStartRect(const PopupCreateInfo& record) {
  plat::Placement start;
  // The record's SIZE key is read again; without a file or section the placement stays
  // default-constructed.
  if (record.file.empty() || record.section.empty()) return start;
  plat::Profile profile(record.file);
  std::string size = profile.ReadString(record.section, "SIZE", {}, kDialogKeyBuffer);
  if (!size.empty()) ReadPlacement(size.c_str(), &start);
  return start;
}

// One unsigned 32-bit decimal number; its bits read as a signed coordinate.
const char* ReadCoordinate(const char* first, const char* last, std::int32_t* value) {
  std::uint32_t number = 0;
  // The number is read as unsigned, so "-5" fails while "4294967291" becomes -5. A value past 32
  // bits is an error and gives null.
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end == first) return nullptr;
  *value = static_cast<std::int32_t>(number);
  return end;
}

}  // namespace

// Only the exact form "x,y" parses: "10,20" gives (10,20), but a space, extra text or a missing
// comma gives nullopt.
std::optional<plat::Point> ParseSavedPosition(std::string_view text) {
  const char* cursor = text.data();
  const char* last = text.data() + text.size();
  plat::Point at;
  cursor = ReadCoordinate(cursor, last, &at.x);
  if (!cursor || cursor == last || *cursor != ',') return std::nullopt;
  cursor = ReadCoordinate(cursor + 1, last, &at.y);
  if (!cursor || cursor != last) return std::nullopt;
  return at;
}

ToolDialog::ToolDialog(const char* className, PopupCreateInfo& record,
                       DefaultWindowClass* ownerObject)
    : PopupWindow(className ? className : kToolDialogClassName, record, HandleOf(ownerObject)),
      ownerObject_(ownerObject),
      startRect_(ReadStartRect(record)) {
  // The dialog base read SIZE as a window size; a tool takes its size from the start
  // rectangle and its place when it is first shown.
  if (window_) {
    // The base's top-left is kept and the size comes from the start rectangle, with negative sizes
    // made 0 and no repaint.
    plat::Rect frame = plat::WindowRect(window_);
    plat::MoveWindow(window_,
                     {frame.left, frame.top, frame.left + std::max(startRect_.width, 0),
                      frame.top + std::max(startRect_.height, 0)},
                     false);
  }
}

bool ToolDialog::OwnerIsMainWindow() const {
  return ownerObject_ && std::string_view(ownerObject_->ClassName()) == kMainWindowClassName;
}

std::string ToolDialog::PositionKey() const {
  // The key uses the registered class name and falls back to ClassName() when there is no window
  // or the name is empty.
  std::string className = window_ ? plat::ClassNameOf(window_) : std::string();
  return Settings::PositionKey(className.empty() ? std::string(ClassName()) : className);
}

void ToolDialog::PlaceWindow() {
  // The start x and y are offsets from the owner's frame, while a saved position is used as it
  // stands. A start x of 30 with the owner's left at 200 gives 230.
  plat::Placement place = startRect_;
  std::optional<plat::Point> saved;
  if (OwnerIsMainWindow()) {
    if (SwitchOn(kSetSaveCoord)) saved = ParseSavedPosition(Settings().ReadString(PositionKey()));
  }
  if (saved) {
    place.x = saved->x;
    place.y = saved->y;
  } else if (plat::Window owner = HandleOf(ownerObject_)) {
    plat::Rect frame = plat::WindowRect(owner);
    place.x += frame.left;
    place.y += frame.top;
  }
  // The placement is kept on screen before window_ is checked.
  KeepOnScreen(place, true);
  if (!window_) return;
  plat::MoveWindow(window_, place.ToRect(), true);
  // Laying out against the new client area lets dialogs move their objects to the new size.
  OnLayout(plat::ClientRect(window_));
}

void ToolDialog::ShowTool(int mode) {
  Show(mode);
}

Answer ToolDialog::OnClose(FirstParam, SecondParam) {
  if (OwnerIsMainWindow() && window_) {
    Settings settings;
    if (SwitchOn(kSetSaveCoord)) {
      plat::Rect frame = plat::WindowRect(window_);
      // Left and top are written as unsigned text, which ParseSavedPosition reads back bit for
      // bit: -5 is saved as 4294967291.
      settings.Write(PositionKey(), Settings::PositionText(static_cast<unsigned>(frame.left),
                                                           static_cast<unsigned>(frame.top)));
    }
  }
  if (plat::Window owner = HandleOf(ownerObject_)) {
    // The owner hears of the close before ShowTool(0) runs, and the base's close handling is never
    // called.
    SendNotify(owner, static_cast<int>(notify::kToolDialogClosed), SenderParam(this));
  }
  ShowTool(0);
  return 0;
}

Answer ToolDialog::GoRequest(std::uint32_t code, SecondParam value, bool closeFlag) {
  plat::Window owner = HandleOf(ownerObject_);
  Answer answer = 0;
  if (owner) {
    // The tooltip hide is posted, but the request is sent and waits for its answer, which every
    // path returns.
    PostNotify(owner, static_cast<int>(notify::kHideTooltip), 0);
    answer = SendNotify(owner, static_cast<int>(code), value);
  }
  // The owner's handling may have cleared window_, so nothing more is done to the window then.
  if (!window_) return answer;
  if (closeFlag && OwnerIsMainWindow() && SwitchOn(kSetAutoClose)) {
    // The close is posted, so it runs after this request returns.
    Post(plat::msg::kClose);
    return answer;
  }
  plat::SetFocus(window_);
  plat::Point at = plat::ScreenToClient(window_, plat::PointerPosition());
  // A mouse move at the pointer's current place is sent, so hover handling catches up with where
  // the pointer now is.
  Send(plat::msg::kMouseMove, 0, plat::PointParam(at));
  return answer;
}

}  // namespace lexo
