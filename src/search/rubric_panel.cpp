// The rubric panel: the explorer's check messages become the union of the nodes' lists.
#include "search/rubric_panel.h"

#include <string>

#include "plat/message_params.h"
#include "plat/paint.h"
#include "plat/profile.h"
#include "search/query_text.h"
#include "search/search_codes.h"
#include "search/search_journal.h"
#include "search/word_panel.h"
#include "window/private_messages.h"

namespace lexo {

// The explorer is made only when the record names a section whose EXPLORER key is not empty.
// Otherwise explorer_ stays null, and each method below that touches the tree checks for that
// first; CheckedNodes then answers an empty list.
RubricPanel::RubricPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot)
    : PopupWindow(kRubricPanelClassName, record, dialog),
      dialog_(dialog),
      slot_(slot),
      title_(record.titles.title) {
  tag_ = kPanelHelpId;
  if (record.section.empty()) return;
  std::string value = plat::Profile(record.file).ReadString(record.section, "EXPLORER", "", 512);
  if (!value.empty()) explorer_ = MakeExplorerFromKey(value, record.file, window_, window_);
}

RubricPanel::~RubricPanel() = default;

std::vector<std::int32_t> RubricPanel::CheckedNodes() const {
  std::vector<std::int32_t> checked;
  if (!explorer_) return checked;
  // Collects the numbers of the selected nodes in walk order. The callback answers true for every
  // node.
  explorer_->Tree().Walk([&](TreeNode& node) {
    if (node.selected) checked.push_back(node.nodeId);
    return true;
  });
  return checked;
}

// Recomputes the criterion from scratch: the handle is emptied, then each checked node's stored
// list (loaded with the node number as its name) is united in. The first union makes a copy, so
// each loaded temporary can be destroyed at the end of its statement. A node without a stored list
// adds nothing.
void RubricPanel::Rebuild() {
  rubric_.Reset();
  for (std::int32_t node : CheckedNodes()) {
    rubric_.UniteWith(TopicListHandle::Load(title_, std::to_string(node)).Get());
  }
}

// previous_ takes the node list as last recorded or restored, and nodes_ takes the current checks.
// Example: with {3} recorded, checking node 7 sends a before payload of 4 bytes for {3} and an
// after payload of 8 bytes for {3, 7}.
void RubricPanel::Record() {
  previous_ = std::move(nodes_);
  nodes_ = CheckedNodes();
  JournalPair pair = MakeToolPair(panel_code::kRubric, slot_, EncodeNumbers(previous_),
                                  EncodeNumbers(nodes_), kRubricText);
  SendJournalPair(dialog_, pair);
}

// The dialog is disabled while the tree's checks and the criterion are cleared. Record then reads
// the checks again after they were cleared.
void RubricPanel::Reset(bool record) {
  EnableDialog(0);
  rubric_.Reset();
  if (explorer_) {
    for (std::int32_t node : CheckedNodes()) explorer_->SetChosen(node, 0);
    explorer_->Rebuild();
    if (explorer_->List()) plat::Invalidate(explorer_->List()->Handle(), nullptr, true);
  }
  if (record) Record();
  EnableDialog(1);
}

// Decoding comes first, so a payload whose size is not a multiple of 4 changes nothing. The tree
// is set to exactly the payload's nodes. The criterion is rebuilt from the checks that were
// actually set, and nodes_ takes them without a journal record, so the next Record's before is the
// restored state.
bool RubricPanel::RestoreFromJournal(std::span<const unsigned char> payload) {
  std::optional<std::vector<std::int32_t>> nodes = DecodeNumbers(payload);
  if (!nodes) return false;
  if (explorer_) {
    for (std::int32_t node : CheckedNodes()) explorer_->SetChosen(node, 0);
    // SetChosen answers 0 for a number the tree does not have: it is skipped.
    for (std::int32_t node : *nodes) explorer_->SetChosen(node, 1);
    explorer_->Rebuild();
    if (explorer_->List()) plat::Invalidate(explorer_->List()->Handle(), nullptr, true);
  }
  Rebuild();
  nodes_ = CheckedNodes();
  plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
  return true;
}

// The criterion list is destroyed before the title goes. With title_ at 0, Load answers an empty
// handle, so later checks add nothing until AttachTitles.
void RubricPanel::ReleaseTitles() {
  rubric_.Reset();
  title_ = 0;
}

Answer RubricPanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // Both tree messages branch on whether the low 16 bits of the second parameter are nonzero.
  const bool lowWord = (static_cast<std::uintptr_t>(second) & 0xFFFF) != 0;
  switch (code) {
    case kTreeNodeChecked:
      // With a zero low word nothing happens here. kTreeAfterChange then rebuilds the whole union,
      // because a union offers no way to take one node's list back out.
      if (!lowWord) return 0;
      EnableDialog(0);
      SendNotify(dialog_, search_notify::kWorkStarts, 0);
      // first is the node number, and its stored list is loaded under that number as a name.
      rubric_.UniteWith(TopicListHandle::Load(title_, std::to_string(first)).Get());
      EnableDialog(1);
      plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
      return 0;
    case kTreeAfterChange:
      // Only a change of checks; an opened or closed group changes no criterion.
      if (first != kTreeNodeChecked) return 0;
      // A nonzero low word means the list was already united in at kTreeNodeChecked, so only the
      // record is left to do.
      if (!lowWord) {
        EnableDialog(0);
        SendNotify(dialog_, search_notify::kWorkStarts, 0);
        Rebuild();
        EnableDialog(1);
        plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
      }
      // The record is made in both cases, so each change of checks gives one journal pair.
      Record();
      return 0;
    case kTreeTooltip:
      // A zero first parameter hides the tooltips. Otherwise the explorer fills a request, and the
      // dialog gets a pointer to it that is valid only during the send.
      if (first == 0) {
        SendNotify(dialog_, search_notify::kHideTooltips, 0);
      } else if (explorer_) {
        FloatingItemRequest request;
        if (explorer_->HintFor(request)) {
          plat::SendMessage(dialog_, kTreeTooltip, 0, reinterpret_cast<SecondParam>(&request));
        }
      }
      return 0;
    default:
      break;
  }
  return PopupWindow::OnMessage(code, first, second);
}

Answer RubricPanel::OnNotify(std::uint32_t code, SecondParam value) {
  // The dialog closes the panel whose window the value names.
  if (code == search_action::kClose) {
    return SendNotify(dialog_, static_cast<int>(code), plat::WindowParam(window_));
  }
  if (code == search_action::kReset) {
    // Reset records the emptied node list, then WM_XCRITERIA has the dialog recompute.
    Reset();
    plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
    return 0;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
