// The media filter panel: sets chosen by checkers, choose-all, reset and journal records.
#include "search/media_filter_panel.h"

#include <algorithm>

#include "plat/message_params.h"
#include "plat/profile.h"
#include "search/criteria.h"
#include "search/object_access.h"
#include "search/query_text.h"
#include "search/search_codes.h"
#include "search/search_journal.h"
#include "search/word_panel.h"
#include "window/private_messages.h"

namespace lexo {

// Text past kGroupsLimit is cut before splitting. For "Video,Audio,Rest" the result is Video and
// Audio.
std::vector<std::string> ReadGroupNames(std::string_view groups) {
  std::vector<std::string> names;
  groups = groups.substr(0, kGroupsLimit);
  for (std::size_t comma; (comma = groups.find(',')) != std::string_view::npos;) {
    names.emplace_back(groups.substr(0, comma));
    groups.remove_prefix(comma + 1);
  }
  return names;
}

MediaFilterPanel::MediaFilterPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot)
    : PopupWindow(kMediaFilterPanelClassName, record, dialog),
      dialog_(dialog),
      slot_(slot),
      title_(record.titles.title) {
  tag_ = kPanelHelpId;
  // An empty section leaves names_ empty, so SetCount is 0 and no set can be chosen.
  if (!record.section.empty()) {
    names_ = ReadGroupNames(
        plat::Profile(record.file).ReadString(record.section, "GROUPS", "", kGroupsLimit + 1));
  }
  EnableObject(FindObject("RESET"), false, DrawContext::None());
}

MediaFilterPanel::~MediaFilterPanel() = default;

InterfaceObject* MediaFilterPanel::SetChecker(int n) const {
  return FindObject("SET" + std::to_string(n));
}

// Counting stops at the first missing SETn or at the number of names, whichever comes first. With
// three names and checkers SET1, SET2 and SET4, the count is 2.
int MediaFilterPanel::SetCount() const {
  int n = 0;
  while (n < static_cast<int>(names_.size()) && SetChecker(n + 1)) ++n;
  return n;
}

// The journal pair holds the chosen indexes from before and after the change, each written as four
// little-endian bytes.
void MediaFilterPanel::SendPair() {
  JournalPair pair = MakeToolPair(panel_code::kMedia, slot_, EncodeNumbers(previous_),
                                  EncodeNumbers(chosen_), kMediaFilterText);
  SendJournalPair(dialog_, pair);
}

// Rebuilds filter_ from nothing while the dialog is disabled and told that work has started. The
// dialog is enabled again and told of the change at the end.
void MediaFilterPanel::Change(InterfaceObject* sender, bool record) {
  filter_.Reset();
  EnableDialog(0);
  SendNotify(dialog_, search_notify::kWorkStarts, 0);
  InterfaceObject* all = FindObject("All");
  // Choose-all mode applies when the program calls with null or when the sender is the All
  // checker.
  bool chooseAll = sender == nullptr || (all && sender == all);
  bool everyChosen = true;
  // Choose-all from the program checks every set; from `All` it follows its check.
  bool checkEvery = true;
  if (sender == nullptr) {
    filter_ = TopicListHandle::Load(title_, kAllList);
  } else if (all) {
    checkEvery = IsChecked(all);
    // A checked All loads kAllList and checks every set; an unchecked All unchecks every set and
    // leaves no filter. Clicking a set while All is checked unchecks All.
    if (sender == all && checkEvery) filter_ = TopicListHandle::Load(title_, kAllList);
    if (sender != all && checkEvery) SetChecked(all, false);
  }
  // previous_ takes the old choice for the journal pair before chosen_ is rebuilt.
  previous_ = std::move(chosen_);
  chosen_.clear();
  for (int n = 1, count = SetCount(); n <= count; ++n) {
    InterfaceObject* checker = SetChecker(n);
    // In choose-all mode chosen_ stays empty, and the filter is kAllList or nothing rather than a
    // union of sets.
    if (chooseAll) {
      SetChecked(checker, checkEvery);
    } else if (IsChecked(checker)) {
      chosen_.push_back(n - 1);
      // SETn maps to names_[n-1]. That stored list is loaded by name and united into filter_.
      filter_.UniteWith(
          TopicListHandle::Load(title_, names_[static_cast<std::size_t>(n - 1)]).Get());
    } else {
      everyChosen = false;
    }
  }
  EnableObject(FindObject("RESET"), true);
  // When every set is checked, All is latched and SETALL is disabled, since nothing is left to
  // choose.
  if (everyChosen || chooseAll) {
    if (all && !IsChecked(all)) SetChecked(all, true);
    EnableObject(FindObject("SETALL"), false);
  } else {
    EnableObject(FindObject("SETALL"), true);
  }
  // RESET stays enabled only when a filter exists. For example, unchecking All ends with no filter
  // and RESET off.
  if (!filter_) EnableObject(FindObject("RESET"), false);
  EnableDialog(1);
  SendNotify(dialog_, search_notify::kMediaChanged, 0);
  if (record) SendPair();
}

void MediaFilterPanel::Reset(bool record) {
  // Every SETn up to the first gap is unchecked, whatever the number of names. All is left as it
  // is, and the rest is skipped when there was no filter.
  for (int n = 1; InterfaceObject* checker = SetChecker(n); ++n) SetChecked(checker, false);
  if (!filter_) return;
  filter_.Reset();
  EnableObject(FindObject("RESET"), false);
  EnableObject(FindObject("SETALL"), true);
  previous_ = std::move(chosen_);
  chosen_.clear();
  if (record) SendPair();
}

// All indexes are checked before anything changes, so a payload with any index outside
// 0..SetCount-1 leaves the panel untouched.
bool MediaFilterPanel::RestoreFromJournal(std::span<const unsigned char> payload) {
  std::optional<std::vector<std::int32_t>> indexes = DecodeNumbers(payload);
  if (!indexes) return false;
  const int count = SetCount();
  for (std::int32_t index : *indexes) {
    if (index < 0 || index >= count) return false;
  }
  Reset(false);
  chosen_ = *indexes;
  // An empty choice leaves the panel cleared, and the dialog is told of the change.
  if (chosen_.empty()) {
    SendNotify(dialog_, search_notify::kMediaChanged, 0);
    return true;
  }
  for (int n = 1; n <= count; ++n) {
    bool chosen = std::find(chosen_.begin(), chosen_.end(), n - 1) != chosen_.end();
    SetChecked(SetChecker(n), chosen);
  }
  // Passing SET1 takes the path that unites the checked sets, and false keeps the restore from
  // writing a new journal pair.
  Change(SetChecker(1), false);
  return true;
}

void MediaFilterPanel::ReleaseTitles() {
  filter_.Reset();
  title_ = 0;
}

Answer MediaFilterPanel::OnNotify(std::uint32_t code, SecondParam value) {
  // The dialog closes the panel whose window the value names.
  if (code == search_action::kClose) {
    return SendNotify(dialog_, static_cast<int>(code), plat::WindowParam(window_));
  }
  switch (code) {
    // kCollapse chooses every set, just as a call from the program does.
    case search_action::kCollapse:
      Change(nullptr);
      return 0;
    case search_action::kSet:
      Change(NotifySenderOf<InterfaceObject>(value));
      return 0;
    case search_action::kReset:
      // Reset records a journal pair, and the dialog is told of the change even when there was no
      // filter to drop.
      Reset();
      SendNotify(dialog_, search_notify::kMediaChanged, 0);
      return 0;
    default:
      break;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
