// The find-in-article window: its placement, query and stepping.
#include "search/find_in_article_dialog.h"

#include "dialogs/tool_dialog.h"
#include "objects/radio_group_object.h"
#include "plat/input.h"
#include "plat/window.h"
#include "search/object_access.h"
#include "search/search_codes.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "window/private_messages.h"

namespace lexo {

// The constructor keeps the record's current title for later queries and latches every checker
// described with kStartsCheckedFlag before the window is placed.
FindInArticleDialog::FindInArticleDialog(PopupCreateInfo& record, plat::Window owner)
    : PopupWindow(kFindInArticleClassName, record, owner), title_(record.titles.title) {
  tag_ = kFindInArticleHelpId;
  CheckDescribedCheckers(*this);
  PlaceAtStoredPosition();
  // PREV and NEXT start disabled because nothing is found until the first query;
  // DrawContext::None() skips the redraw for these two changes.
  EnableObject(FindObject("PREV"), false, DrawContext::None());
  EnableObject(FindObject("NEXT"), false, DrawContext::None());
}

FindInArticleDialog::~FindInArticleDialog() = default;

// A saved position is used only when the owner is the main window, kSetSaveCoord is on and the
// stored text parses. Otherwise the window sits at kFindInArticleOffset from the owner's top-left
// corner, or from the origin when there is no owner. For example, an owner at (100, 50) gives
// (452, 195). The size is always kFindInArticleSize.
void FindInArticleDialog::PlaceAtStoredPosition() {
  plat::Point at;
  std::optional<plat::Point> saved;
  if (OwnerIsMainWindow() && Settings().Read(kSetSaveCoord)) {
    saved = ParseSavedPosition(Settings().ReadString(kFindInArticlePositionKey));
  }
  if (saved) {
    at = *saved;
  } else {
    plat::Rect ownerRect = owner_ ? plat::WindowRect(owner_) : plat::Rect{};
    at = {ownerRect.left + kFindInArticleOffset.x, ownerRect.top + kFindInArticleOffset.y};
  }
  // A position written from a negative left reads back huge: it starts at the edge instead.
  if (at.x < 0) at.x = 0;
  if (at.y < 0) at.y = 0;
  plat::MoveWindow(window_,
                   {at.x, at.y, at.x + kFindInArticleSize.width, at.y + kFindInArticleSize.height},
                   false);
}

// The check compares the owner's window class name, so saving and restoring the position happen
// only under the main window class.
bool FindInArticleDialog::OwnerIsMainWindow() const {
  return owner_ && plat::ClassNameOf(owner_) == kMainWindowClassName;
}

void FindInArticleDialog::EnableInputs(bool enable) {
  // These four inputs are disabled for the length of a query and enabled again after it.
  for (const char* name : {"EDIT", "RADIO", "SET", "LING"}) EnableObject(FindObject(name), enable);
}

void FindInArticleDialog::ShowCounter() {
  SetTextOf(FindObject("STATIC"), stepper_.Counter());
}

void FindInArticleDialog::StepButtons() {
  EnableObject(FindObject("PREV"), stepper_.PrevEnabled());
  EnableObject(FindObject("NEXT"), stepper_.NextEnabled());
}

// Takes the highlight block of the shown article and restarts the stepper from its highlight
// count. When there is at least one hit, the owner is asked to show the address of highlight 0.
// The buttons and counter are then refreshed, and focus returns to this window.
void FindInArticleDialog::ApplyHighlights(MVHGLOBAL highlights, int wordsPerMatch) {
  // The old block goes before the new one is kept.
  highlights_.Reset();
  highlights_.Reset(highlights);
  stepper_.Start(highlights ? lMVTopicHighlightCount(highlights) : 0, wordsPerMatch);
  if (stepper_.Count() > 0) {
    SendToOwner(search_notify::kShowArticle, addrMVTopicHighlightAddress(highlights_.Get(), 0));
  }
  StepButtons();
  ShowCounter();
  plat::SetFocus(window_);
}

void FindInArticleDialog::RunQuery() {
  // While a query is running, busy_ makes any further call return at once.
  if (busy_) return;
  hits_.Reset();
  std::string text = TextOf(FindObject("EDIT")).substr(0, kQueryLimit);
  // The owner's word reset is sent before the text is checked, so it is sent even for an empty
  // query.
  SendToOwner(search_notify::kResetWords, 0);
  if (text.empty()) {
    SendToOwner(search_notify::kArticleHighlights, 0);
    queryHighlights_.Reset();
    highlights_.Reset();
    stepper_.Clear();
    StepButtons();
    return;
  }
  busy_ = true;
  EnableInputs(false);
  MVTitleNotifyLayout(title_, 0, 1);
  // SearchCancelFlag is 0 only around the search call and is set back to 1 right after it.
  SearchCancelFlag() = 0;
  SetMorph(IsChecked(FindObject("LING")) ? 1 : 0);
  FoldYo(text);
  NearQuery query{text, 1};
  auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
  // Radio choice 1 turns the words into a NEAR chain, in which each match spans wordsPerMatch
  // highlights. Otherwise the whole text is one term with one highlight per match.
  if (radio && radio->GetCurrent() == 1) query = MakeNearQuery(text);

  // The owner answers kCurrentTopic with the shown article's topic, and the search is restricted
  // to a list holding just that topic.
  const auto topic = static_cast<std::int32_t>(SendToOwner(search_notify::kCurrentTopic, 0));
  TopicListHandle restriction(hMVTopicListFromTopicNo(title_, topic));
  MVERR error{};
  HighlightBlock found;
  // Without the article's topic nothing is searched.
  if (restriction) {
    hits_.Reset(hMVTopicListFromQuery(title_, 1, query.text.c_str(), restriction.Get(), 3,
                                      found.Out(), &error));
  }
  SearchCancelFlag() = 1;
  restriction.Reset();
  // queryHighlights_ keeps every highlight of the query, but the owner receives it only when a hit
  // list exists; otherwise it receives 0.
  queryHighlights_ = std::move(found);
  SendToOwner(search_notify::kArticleHighlights,
              hits_ ? reinterpret_cast<SecondParam>(queryHighlights_.Get()) : 0);
  MVTitleNotifyLayout(title_, 0, 0);
  EnableInputs(true);
  busy_ = false;
  // Only the highlights inside the current topic reach the stepper. Without hits it gets null,
  // which gives a count of 0.
  ApplyHighlights(hits_ ? hMVHighlightsInTopic(queryHighlights_.Get(), topic) : nullptr,
                  query.wordsPerMatch);
}

// The stepper moves by whole matches, and the owner is asked to show the highlight at the new
// Position.
void FindInArticleDialog::Next() {
  if (!stepper_.Next()) return;
  StepButtons();
  SendToOwner(search_notify::kShowHit, stepper_.Position());
  ShowCounter();
}

void FindInArticleDialog::Prev() {
  if (!stepper_.Prev()) return;
  StepButtons();
  SendToOwner(search_notify::kShowHit, stepper_.Position());
  ShowCounter();
}

// The owner is told to drop its highlights only when a hit list existed.
void FindInArticleDialog::ClearQuery() {
  if (hits_) {
    hits_.Reset();
    SendToOwner(search_notify::kArticleHighlights, 0);
  }
  SetTextOf(FindObject("EDIT"), "");
  SetTextOf(FindObject("STATIC"), "");
  queryHighlights_.Reset();
  highlights_.Reset();
  stepper_.Clear();
  StepButtons();
}

// Unlike ClearQuery, the EDIT text stays and the owner is not notified.
void FindInArticleDialog::ArticleChanged() {
  hits_.Reset();
  queryHighlights_.Reset();
  highlights_.Reset();
  stepper_.Clear();
  SetTextOf(FindObject("STATIC"), "");
  StepButtons();
}

void FindInArticleDialog::ReleaseTitles() {
  ArticleChanged();
  title_ = 0;
}

Answer FindInArticleDialog::OnClose(FirstParam, SecondParam) {
  // The position is written only under the same condition that PlaceAtStoredPosition reads it.
  if (OwnerIsMainWindow() && Settings().Read(kSetSaveCoord)) {
    plat::Rect rect = plat::WindowRect(window_);
    Settings().Write(
        kFindInArticlePositionKey,
        Settings::PositionText(static_cast<unsigned>(rect.left), static_cast<unsigned>(rect.top)));
  }
  // Closing clears the query and tells the owner first, then hides the window instead of
  // destroying it.
  ClearQuery();
  SendToOwner(search_notify::kToolClosed, 0);
  plat::ShowWindow(window_, plat::ShowMode::Hide);
  return 0;
}

Answer FindInArticleDialog::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case search_notify::kEnter:
    case search_action::kSet:
      RunQuery();
      return 0;
    case search_action::kNext:
      Next();
      return 0;
    case search_action::kPrev:
      Prev();
      return 0;
    case search_action::kCollapse:
      SetChecked(FindObject("LING"), false);
      SendToOwner(search_notify::kMorphOffMessage, 0);
      return 0;
    default:
      break;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
