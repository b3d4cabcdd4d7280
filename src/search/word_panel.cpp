// The word panel: its query, its reset and its journal records.
#include "search/word_panel.h"

#include <cstdio>

#include "objects/radio_group_object.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "search/object_access.h"
#include "search/search_codes.h"
#include "search/search_journal.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// A group file of the program folder as the runtime reads it, made into a topic list.
TopicListHandle ReadGroupList(HMVTITLE title, const char* pattern, std::int32_t group) {
  char name[300];
  // The pattern takes the program folder, then the group number. Example: "%ssg%d.grp" with group
  // 3 gives the folder followed by sg3.grp. Names longer than 300 bytes are cut short.
  std::snprintf(name, sizeof name, pattern, ProgramDir().c_str(), static_cast<int>(group));
  HMVGROUP read = MVGroupRead(name);
  if (!read) return {};
  TopicListHandle list(hMVTopicListCreate(title));
  // A failed create or group set leaves an empty handle. The group read is freed on every path
  // after it succeeded.
  if (!list || !nMVTopicListGroupSet(list.Get(), read)) list.Reset();
  MVGroupFree(read);
  return list;
}

}  // namespace

WordPanel::WordPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot)
    : PopupWindow(kWordPanelClassName, record, dialog),
      dialog_(dialog),
      slot_(slot),
      title_(record.titles.title),
      mediaTitle_(record.titles.mediaTitle) {
  tag_ = kPanelHelpId;
  CheckDescribedCheckers(*this);
}

WordPanel::~WordPanel() = default;

// The inputs are disabled during a query so the yield cannot take edits or clicks from them.
void WordPanel::EnableInputs(bool enable) {
  for (const char* name : {"EDIT", "RADIO", "CLOSE", "LING", "ADD"}) {
    EnableObject(FindObject(name), enable);
  }
}

void WordPanel::RunQuery() {
  // The yield inside a query dispatches every message: a second Enter or GO meanwhile is
  // ignored.
  if (busy_) return;
  busy_ = true;
  // This snapshot is taken before the query. Reset and ReleaseTitles bump generation_ through
  // DropResults, and the check after the query then drops what it found.
  const std::uint32_t generation = ++generation_;
  EnableInputs(false);
  SendNotify(dialog_, search_notify::kWorkStarts, 0);
  // The old lists and blocks are freed before the query, so no earlier criterion survives a query
  // that finds nothing.
  results_ = WordQueryResult();

  WordQueryRequest request;
  request.title = title_;
  request.mediaTitle = mediaTitle_;
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  // Only radio item 1 clears anyWord. Without the radio object the query takes any word.
  request.anyWord = !radio || radio->GetCurrent() != 1;
  // This is paired with the call with 0 at the end of the query.
  MVTitleNotifyLayout(title_, 0, 1);
  request.text = TextOf(FindObject("EDIT")).substr(0, kQueryLimit);
  SendNotify(dialog_, search_notify::kSearchBusy, 0);
  request.morph = IsChecked(FindObject("LING"));
  InterfaceObject* add = FindObject("ADD");
  // The media search runs only when an ADD object exists and is checked.
  request.withMedia = add && IsChecked(add);
  WordQueryResult found = RunWordQuery(request);
  // Titles released or the criterion reset while the query ran: its lists are dropped.
  if (generation == generation_ && title_ == request.title) results_ = std::move(found);

  InterfaceObject* go = FindObject("GO");
  // GO is unchecked after the query. The pointer's client position is fed to it as a mouse move.
  SetChecked(go, false);
  if (go) {
    plat::Point pointer = plat::ScreenToClient(window_, plat::PointerPosition());
    go->MouseMove(pointer.x, pointer.y, 0, window_, 1);
  }
  SendNotify(dialog_, search_notify::kSearchBusy, 1);
  // Sent rather than posted: the blocks stay the panel's, and a later reset frees them.
  bool hits = static_cast<bool>(results_.articleHits);
  // The media block is sent only when ADD exists. Both are sent as 0 when there are no article
  // hits.
  SendNotify(dialog_, search_notify::kArticleHighlights,
             hits ? reinterpret_cast<SecondParam>(results_.articleHighlights.Get()) : 0);
  SendNotify(dialog_, search_notify::kMediaHighlights,
             hits && add ? reinterpret_cast<SecondParam>(results_.mediaHighlights.Get()) : 0);
  MVTitleNotifyLayout(title_, 0, 0);
  EnableInputs(true);
  busy_ = false;
}

// Only the article hits are freed here; the media hits and both blocks stay until the next query,
// reset or title release. The clearing of highlights is posted, not sent.
void WordPanel::ClearResults() {
  results_.articleHits.Reset();
  SendNotify(dialog_, search_notify::kSearchBusy, 1);
  PostNotify(dialog_, search_notify::kArticleHighlights, 0);
}

// Bumping the generation makes a query still running discard its result. Then all lists and blocks
// are freed.
void WordPanel::DropResults() {
  ++generation_;
  results_ = WordQueryResult();
}

void WordPanel::Reset(bool record) {
  EnableDialog(0);
  DropResults();
  PostNotify(dialog_, search_notify::kArticleHighlights, 0);
  PostNotify(dialog_, search_notify::kMediaHighlights, 0);
  // The old condition is kept as the journal's before record, against the emptied one.
  previousConditions_ = conditions_;
  conditions_ = WordCondition();
  if (record) {
    JournalPair pair = MakeToolPair(panel_code::kWord, slot_, previousConditions_.Encode(),
                                    conditions_.Encode(), kWordResetText);
    SendJournalPair(dialog_, pair);
  }
  EnableDialog(1);
}

// Reset(false) clears without a journal record. For a group of 0 or more, the saved hits are read
// from sg<group>.grp and sga<group>.grp. If either is absent, missingGroup_ notes the group, and
// both handles are stored as read, possibly empty.
bool WordPanel::RestoreFromJournal(std::span<const unsigned char> payload) {
  std::optional<WordCondition> condition = WordCondition::Decode(payload);
  if (!condition) return false;
  Reset(false);
  conditions_ = *condition;
  SetTextOf(FindObject("EDIT"), conditions_.text);
  if (conditions_.group >= 0) {
    TopicListHandle articles = ReadGroupList(title_, "%ssg%d.grp", conditions_.group);
    TopicListHandle media = ReadGroupList(title_, "%ssga%d.grp", conditions_.group);
    if (!articles || !media) missingGroup_ = conditions_.group;
    results_.articleHits = std::move(articles);
    results_.mediaHits = std::move(media);
  }
  // The restored lists come without highlight blocks, so both highlights are cleared.
  PostNotify(dialog_, search_notify::kArticleHighlights, 0);
  PostNotify(dialog_, search_notify::kMediaHighlights, 0);
  plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
  return true;
}

void WordPanel::AttachTitles(HMVTITLE title, HMVTITLE mediaTitle) {
  title_ = title;
  mediaTitle_ = mediaTitle;
}

// Results are dropped before the titles go, and the generation bump makes an in-flight query
// discard its lists.
void WordPanel::ReleaseTitles() {
  DropResults();
  title_ = 0;
  mediaTitle_ = 0;
}

Answer WordPanel::OnNotify(std::uint32_t code, SecondParam value) {
  // The dialog closes the panel whose window the value names.
  if (code == search_action::kClose) {
    return SendNotify(dialog_, static_cast<int>(code), plat::WindowParam(window_));
  }
  switch (code) {
    case search_notify::kEnter:
      // An Enter from any object other than EDIT falls through to the base class.
      if (NotifySenderOf<InterfaceObject>(value) != FindObject("EDIT")) break;
      // GO is checked as if it were pressed; RunQuery unchecks it when done.
      SetChecked(FindObject("GO"), true);
      RunQuery();
      return 0;
    case search_action::kGo:
      // GO works as a toggle: when checked it runs the query, and when unchecked it clears the
      // results.
      if (IsChecked(FindObject("GO"))) {
        RunQuery();
      } else {
        ClearResults();
      }
      return 0;
    case search_action::kCollapse:
      // The collapse action turns morphology off, and the dialog shows its message about that.
      SetChecked(FindObject("LING"), false);
      SendNotify(dialog_, search_notify::kMorphOffMessage, 0);
      return 0;
    case search_action::kReset:
      Reset();
      PostNotify(dialog_, search_notify::kArticleHighlights, 0);
      // The dialog recomputes with the emptied criterion.
      plat::SendMessage(dialog_, WM_XCRITERIA, 0, 0);
      return 0;
    default:
      break;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
