// The outline window: the list's colours, filling it from an outline block, and the choices
// it reports to its owner.
#include "article/outline_window.h"

#include <algorithm>

#include "article/article_codes.h"
#include "article/topic_data_reader.h"
#include "article/topic_fields.h"
#include "plat/input.h"
#include "shell/folders.h"

namespace lexo {

namespace an = article_notify;

// The list is looked up by its name in the section the record describes; when there is none, list_
// stays null and every method that needs it returns early or does nothing. Colour slot 1 takes the
// hover colours and slots 0, 2 and 3 the plain ones.
OutlineWindow::OutlineWindow(PopupCreateInfo& record, plat::Window owner)
    : PopupWindow(kOutlineWindowClassName, record, owner) {
  list_ = dynamic_cast<ListObject*>(FindObject("LIST"));
  if (!list_) return;
  list_->SetKind(kListKind);
  list_->SetColours(0, kText, kRowColour, DrawContext::None());
  list_->SetColours(1, kHoverText, kHoverColour, DrawContext::None());
  list_->SetColours(2, kText, kRowColour, DrawContext::None());
  list_->SetColours(3, kText, kRowColour, DrawContext::None());
  // Rows lie on the list's own colour; the hovered row, selected or not, on the darker one.
  plat::Brush hover = plat::Brush::Solid(kHoverColour);
  list_->SetBrushes(plat::Brush::Solid(kRowColour), hover, std::nullopt, hover, std::nullopt);
}

OutlineWindow::~OutlineWindow() = default;

void OutlineWindow::SetFont(std::shared_ptr<const plat::Font> font) {
  if (list_) list_->SetListFont(std::move(font));
}

// Slots are list item indices, so a slot that AddItem never returned holds an empty string, the
// same answer as an index outside the vector.
std::string OutlineWindow::EntryTarget(int index) const {
  if (index < 0 || index >= static_cast<int>(entryTargets_.size())) return {};
  return entryTargets_[static_cast<std::size_t>(index)];
}

// The reader is created on first use and kept until ReleaseTitles. A context with no data becomes
// an empty block, so the list and the target are cleared and the answer is 0.
int OutlineWindow::ShowOutline(std::string_view context) {
  if (!reader_) reader_ = std::make_unique<TopicDataReader>(OnDisk("Outline.m14"));
  return FillOutline(reader_->DataTextByContext(context).value_or(std::string()));
}

void OutlineWindow::ReleaseTitles() {
  reader_.reset();
}

// Everything is cleared before the block is read, so an empty block leaves an empty list and an
// empty target. Without a list, nothing is cleared and the answer is 0.
int OutlineWindow::FillOutline(std::string_view block) {
  if (!list_) return 0;
  list_->Clear();
  entryTargets_.clear();
  target_.clear();
  if (auto end = block.find('\0'); end != std::string_view::npos) block = block.substr(0, end);
  if (block.empty()) return 0;
  std::vector<std::string_view> fields = TerminatedFields(block);
  if (!fields.empty()) target_ = fields.front();
  // Pairs after the outline's own target; a last entry without its target is left out.
  for (std::size_t i = 1; i + 2 <= fields.size(); i += 2) {
    int item = list_->AddItem(fields[i], DrawContext::None());
    if (item < 0) continue;
    // The slot is the index AddItem returned, so the vector grows to cover it whatever order the
    // indices come in. A rejected item (negative index) gets no slot.
    entryTargets_.resize(static_cast<std::size_t>(item) + 1);
    entryTargets_[static_cast<std::size_t>(item)] = fields[i + 1];
  }
  list_->ResetView(DrawContext::None());
  list_->FitToRows();
  plat::Rect bounds = list_->GetBounds();
  // The caps are applied one after the other. A fitted height of 620 is cut to 500 and then to
  // 254; a height of 300 passes the first cap and is cut to 254 by the second.
  if (bounds.Height() > kFittingLimit) {
    list_->MoveSize(bounds.left, bounds.top, -1, kFittingLimit, DrawContext::None());
  }
  bounds = list_->GetBounds();
  if (bounds.Height() > kHeightLimit) {
    list_->MoveSize(bounds.left, bounds.top, -1, kHeightLimit, DrawContext::None());
  }
  list_->Relayout(DrawContext::None());
  FollowList();
  return 1;
}

// The window's height becomes the list's bottom plus the bottom margin, so the frame ends just
// below the list. Nothing moves when the height already matches. A child window's frame is mapped
// into its parent's coordinates before the move, and only the bottom changes.
void OutlineWindow::FollowList() {
  if (!list_ || !window_) return;
  plat::Rect margins;
  GetMargins(margins);
  int height = list_->GetBounds().bottom + margins.bottom;
  plat::Rect frame = plat::WindowRect(window_);
  if (frame.Height() == height) return;
  if (plat::Window parent = plat::ParentOf(window_);
      parent && (plat::StyleOf(window_) & plat::window_style::kChild)) {
    frame = plat::MapRect({}, parent, frame);
  }
  plat::MoveWindow(window_, {frame.left, frame.top, frame.right, frame.top + height}, true);
}

void OutlineWindow::OnLayout(const plat::Rect& edges) {
  PopupWindow::OnLayout(edges);
  FollowList();
}

// The owner is told first, while the window is still shown; then the capture is let go and the
// window hidden.
void OutlineWindow::ChooseAndHide(std::uint32_t code, SecondParam value) {
  SendToOwner(code, value);
  plat::ReleaseCapture();
  Show(0);
}

// Chosen and activated notifications count only when they come from this window's own list; any
// others go to PopupWindow. A choice reports the item index and hides the window. Activation
// reports the current entry's target (empty outside the entries) and leaves the window open. Go
// reports the outline's own target and hides.
Answer OutlineWindow::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case an::kOutlineChosen:
      if (list_ && NotifySenderOf<ListObject>(value) == list_) {
        ChooseAndHide(an::kOutlineIndex, list_->CurrentItem());
        return 0;
      }
      break;
    case an::kOutlineGo:
      ChooseAndHide(an::kGoToContext, reinterpret_cast<SecondParam>(target_.c_str()));
      return 0;
    case an::kListActivated:
      if (list_ && NotifySenderOf<ListObject>(value) == list_) {
        std::string target = EntryTarget(list_->CurrentItem());
        SendToOwner(an::kGoToContext, reinterpret_cast<SecondParam>(target.c_str()));
        return 0;
      }
      break;
    default:
      break;
  }
  return PopupWindow::OnNotify(code, value);
}

// The capture is released only when this window holds it.
Answer OutlineWindow::OnClose(FirstParam, SecondParam) {
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  Show(0);
  return 0;
}

void OutlineWindow::OnKillFocus() {
  SendToOwner(an::kOutlineLostFocus, 0);
  PopupWindow::OnKillFocus();
}

}  // namespace lexo
