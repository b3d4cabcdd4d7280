// The history window: its list of left articles with their places, the GO state, and the go
// request that takes the main window back to the chosen one.
#include "shell/history_dialog.h"

#include <algorithm>

#include "objects/list_object.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// The margins come from SHIFTLIST in the dialog's own profile section. With no file, no section or
// an empty value, the header's defaults stay.
plat::Rect ReadListMargins(const PopupCreateInfo& record) {
  plat::Rect margins = kDefaultHistoryListMargins;
  if (record.file.empty() || record.section.empty()) return margins;
  plat::Profile profile(record.file);
  std::string text = profile.ReadString(record.section, "SHIFTLIST", {}, kDialogKeyBuffer);
  if (!text.empty()) ReadRect(text.c_str(), &margins);
  return margins;
}

constexpr int kGoGap = 6;  // between the list and GO

// Sets the class name on the record before the base constructor reads it. It returns the same
// record so the call can sit in the initialiser list.
PopupCreateInfo& WithClass(PopupCreateInfo& record) {
  record.windowClass = kHistoryDialogClassName;
  return record;
}

}  // namespace

HistoryDialog::HistoryDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject)
    : ToolDialog(kHistoryDialogClassName, WithClass(record), ownerObject),
      margins_(ReadListMargins(record)) {
  // The name was needed only while the base constructor ran, so it is taken back out of the
  // caller's record.
  record.windowClass.clear();
  SetTag(kHistoryHelpId);
  if (auto* list = dynamic_cast<ListObject*>(FindObject("LIST"))) list->Clear();
  EnableGoButton(false);
  // Lays out at once, so LIST and GO fit the first client area without waiting for a size message.
  if (window_) OnLayout(plat::ClientRect(window_));
}

void HistoryDialog::EnableGoButton(bool on) {
  if (InterfaceObject* go = FindObject("GO")) {
    // Only a visible window is redrawn; a hidden one just takes the new state.
    go->SetState(
        on ? object_state::kNormal : object_state::kDisabled,
        window_ && plat::IsWindowVisible(window_) ? DrawContext::Own() : DrawContext::None());
  }
}

void HistoryDialog::AddVisited(std::string_view name, const ArticlePlace& place) {
  auto* list = dynamic_cast<ListObject*>(FindObject("LIST"));
  DrawContext redraw =
      window_ && plat::IsWindowVisible(window_) ? DrawContext::Own() : DrawContext::None();
  if (list) {
    while (list->ItemCount() >= kHistoryCapacity) list->DeleteItem(kHistoryCapacity - 1, redraw);
    // If the list refuses the item, places_ is left alone, which keeps the two the same length and
    // lined up by index.
    if (list->InsertItem(0, name, redraw) < 0) return;
  }
  while (static_cast<int>(places_.size()) >= kHistoryCapacity) places_.pop_back();
  places_.push_front(place);
  // The insert at 0 shifted every index by one, so an old selection would now name a different
  // place.
  EnableGoButton(false);
}

ArticlePlace HistoryDialog::SelectedVisited() const {
  auto* list = dynamic_cast<ListObject*>(FindObject("LIST"));
  // Every field is -1 here; callers test only the address.
  if (!list || list->Selection().empty()) return {-1, -1, -1};
  int item = list->Selection().front();
  // Guards against a list selection that has no matching place.
  if (item < 0 || item >= static_cast<int>(places_.size())) return {-1, -1, -1};
  return places_[static_cast<std::size_t>(item)];
}

Answer HistoryDialog::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case list_notify::kSelectionChanged:
      EnableGoButton(true);
      return 0;
    case list_notify::kActivated:
      // Activation hides the owner's tooltip, then takes the same path as GO.
      if (Owner()) PostNotify(Owner(), static_cast<int>(notify::kHideTooltip), 0);
      return OnNotify(notify::kActionBase + action::kGo, value);
    case notify::kActionBase + action::kGo:
      if (SelectedVisited().address == -1) return 0;
      // The request carries this dialog as its value.
      GoRequest(notify::kHistoryGo, SenderParam(this), true);
      return 0;
    default:
      return ToolDialog::OnNotify(code, value);
  }
}

Answer HistoryDialog::OnKeyDown(FirstParam first, SecondParam second) {
  // Enter works like GO, after the tooltip is hidden through this window's own message.
  if (static_cast<int>(first) == plat::key::kEnter) {
    Send(WM_XNOTIFY, notify::kHideTooltip, 0);
    return OnNotify(notify::kActionBase + action::kGo, 0);
  }
  return ToolDialog::OnKeyDown(first, second);
}

Answer HistoryDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // The base handles the message first. The limits below are set afterwards, so they override
  // whatever it filled in.
  Answer answer = ToolDialog::OnMessage(code, first, second);
  if (code == plat::msg::kGetMinMaxInfo) {
    if (auto* info = reinterpret_cast<plat::MinMaxInfo*>(second)) {
      plat::Rect work = plat::WorkArea();
      info->minimumTrackSize = kHistoryMinimumSize;
      info->maximumTrackSize = {work.Width(), work.Height()};
    }
  }
  return answer;
}

Answer HistoryDialog::OnSize(FirstParam first, SecondParam second) {
  Answer answer = ToolDialog::OnSize(first, second);
  if (window_) OnLayout(plat::ClientRect(window_));
  return answer;
}

void HistoryDialog::OnLayout(const plat::Rect& edges) {
  ToolDialog::OnLayout(edges);
  InterfaceObject* list = FindObject("LIST");
  if (!list || !window_) return;
  plat::Rect client = plat::ClientRect(window_);
  // Clamped at 0, so a client smaller than the margins never gives a negative size. For example,
  // width 200 with margins 0 and 218 gives 0.
  int width = std::max(client.Width() - margins_.left - margins_.right, 0);
  int height = std::max(client.Height() - margins_.top - margins_.bottom, 0);
  DrawContext redraw = plat::IsWindowVisible(window_) ? DrawContext::Own() : DrawContext::None();
  list->MoveSize(margins_.left, margins_.top, width, height, redraw);
  // GO keeps its place under the list, in the bottom margin.
  if (InterfaceObject* go = FindObject("GO")) {
    plat::Rect b = go->GetBounds();
    // GO sits 6 pixels under the list. With top margin 2 and list height 400, GO's top is 408.
    int top = margins_.top + height + kGoGap;
    // Moves GO only when its spot changed, which saves a redraw on size messages that leave it in
    // place.
    if (top != b.top || margins_.left != b.left) {
      go->MoveSize(margins_.left, top, b.Width(), b.Height(), redraw);
    }
  }
}

}  // namespace lexo
