// The main window's side of the journal: appending pairs, stepping back and forward with each
// record handed to the window that made it, the UNDO/REDO states, and the place records that
// article changes leave in the history window and the journal.
#include <cstdio>

#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mainwin/requests.h"
#include "mainwin/views_navigator.h"
#include "objects/object_codes.h"
#include "plat/cp1251.h"
#include "search/find_dialog.h"
#include "shell/history_dialog.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// Journal states in which UNDO and REDO are disabled.
bool UndoDisabledIn(int state) {
  return state == 0 || state == 3;
}
bool RedoDisabledIn(int state) {
  return state == 2 || state == 3 || state == 4;
}

}  // namespace

void MainWindow::SetUndoRedoStates(int undo, int redo) {
  if (!sectionMenu_) return;
  sectionMenu_->SetItemState(command::kUndo, undo);
  sectionMenu_->SetItemState(command::kRedo, redo);
}

void MainWindow::RefreshUndoRedo() {
  int state = journal_ ? journal_->State() : 3;
  SetUndoRedoStates(UndoDisabledIn(state) ? object_state::kDisabled : object_state::kNormal,
                    RedoDisabledIn(state) ? object_state::kDisabled : object_state::kNormal);
}

void MainWindow::AddJournalPair(const JournalRecord& before, const JournalRecord& after) {
  if (!journal_ || !journal_->IsEnabled()) return;
  journal_->AddPair(before, after);
  RefreshUndoRedo();
}

void MainWindow::StepHistory(bool back) {
  if (!journal_) return;
  std::optional<JournalStep> step = back ? journal_->StepBack() : journal_->StepForward();
  if (step) {
    journal_->SetEnabled(false);
    for (const JournalRecord& record : step->records) ReplayRecord(record);
    journal_->SetEnabled(true);
  }
  RefreshUndoRedo();
  Invalidate(nullptr, true);
}

void MainWindow::ReplayRecord(const JournalRecord& record) {
  switch (record.kind) {
    case kJournalToolDialog:
      // Only a filled slot of the table: writers of other numbers never name a dialog here.
      if (ToolDialog* dialog = ToolDialogAt(record.dialog)) dialog->RestoreState(record);
      return;
    case kJournalArticle:
      // A place is exactly 12 bytes; anything else is not one and is skipped.
      if (auto place = ArticlePlace::Decode(record.payload)) NavigateToPlace(*place);
      return;
    case kJournalPopup:
      if (record.subKind == kJournalPopupNamed) {
        // The name is the payload's characters, which carry no terminator.
        std::string name = record.PayloadText();
        if (!name.empty()) FollowLink(name);
      } else if (record.subKind == 0) {
        CloseBigWindow();
      }
      return;
    default:
      return;
  }
}

ArticleNavigator& MainWindow::Navigator() {
  if (navigator_) return *navigator_;
  if (views_ && views_->Current()) {
    if (!viewsNavigator_) viewsNavigator_ = std::make_unique<ViewsNavigator>(*this);
    return *viewsNavigator_;
  }
  return plainNavigator_;
}

bool MainWindow::IsViewPlaceCode(std::uint32_t code) {
  switch (code) {
    case view_notify::kJump:
    case view_notify::kPreviousTopic:
    case view_notify::kNextTopic:
    case view_notify::kGoToContext:
    case view_notify::kGoToContextKeepPlace:
      return true;
    default:
      return false;
  }
}

Answer MainWindow::NotifyViewsWithPlace(std::uint32_t code, SecondParam value) {
  // A go request answers 0 when the main screen or the pending disk is refused: panels keep
  // their titles then.
  if ((code == view_notify::kJump || code == view_notify::kGoToContext) && !PrepareGo()) return 0;
  if (code == view_notify::kJump && titleScreen_) ShowArticleView(false);
  ArticleNavigator& view = Navigator();
  ArticlePlace left = view.CurrentPlace();
  int leftTopic = view.CurrentTopic();
  std::string leftName = view.CurrentName();
  std::intptr_t answer = 1;
  if (views_) views_->Notify(code, value, answer);
  RecordPlaceChange(left, leftTopic, leftName);
  return answer;
}

ToolDialog* MainWindow::ToolDialogAt(int slot) const {
  if (slot < 0 || slot >= kToolDialogSlots) return nullptr;
  // Slot 0 is the current view's find dialog unless a dialog was put there.
  if (slot == tool_slot::kFind && !toolDialogs_[0] && CurrentFindDialog()) {
    return CurrentFindDialog();
  }
  return toolDialogs_[static_cast<std::size_t>(slot)];
}

void MainWindow::SetToolDialog(int slot, ToolDialog* dialog, bool own) {
  if (slot < 0 || slot >= kToolDialogSlots) return;
  ToolDialog*& entry = toolDialogs_[static_cast<std::size_t>(slot)];
  if (shownToolDialog_ == entry) shownToolDialog_ = nullptr;
  std::erase(placedTools_, slot);
  entry = dialog;
  if (own && dialog) ownedTools_.emplace_back(dialog);
}

HistoryDialog* MainWindow::GetHistoryDialog() const {
  return dynamic_cast<HistoryDialog*>(ToolDialogAt(tool_slot::kHistory));
}

void MainWindow::RecordPlaceChange(const ArticlePlace& left, int leftTopic,
                                   const std::string& leftName) {
  if (mode_ != main_mode::kEncyclopedia) return;
  ArticleNavigator& view = Navigator();
  if (leftTopic == -1 || view.CurrentTopic() == leftTopic) return;
  // Replay moves the view without new entries.
  if (journal_ && !journal_->IsEnabled()) return;
  if (HistoryDialog* history = GetHistoryDialog()) history->AddVisited(leftName, left);
  JournalRecord before;
  before.kind = kJournalArticle;
  std::string text("Текстовое окно. Уход с топика "_cp);
  text += leftName;
  before.SetText(text);
  before.payload = left.EncodeBytes();
  JournalRecord after;
  after.kind = kJournalArticle;
  after.SetText("");
  after.payload = view.CurrentPlace().EncodeBytes();
  AddJournalPair(before, after);
}

bool MainWindow::NavigateToPlace(const ArticlePlace& place) {
  ArticleNavigator& view = Navigator();
  ArticlePlace left = view.CurrentPlace();
  int leftTopic = view.CurrentTopic();
  std::string leftName = view.CurrentName();
  if (!view.ShowPlace(place)) return false;
  RecordPlaceChange(left, leftTopic, leftName);
  return true;
}

bool MainWindow::GoToContext(std::string_view context) {
  HMVTITLE title = Current().title;
  if (!title || context.empty()) return false;
  std::string text(context);
  std::int32_t address = addrMVConvertContextString(title, text.c_str());
  if (address == -1) return false;
  ArticleNavigator& view = Navigator();
  ArticlePlace left = view.CurrentPlace();
  int leftTopic = view.CurrentTopic();
  std::string leftName = view.CurrentName();
  if (!view.ShowAddress(address, 0)) return false;
  RecordPlaceChange(left, leftTopic, leftName);
  return true;
}

}  // namespace lexo
