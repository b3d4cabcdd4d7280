// The find dialog and the find-in-article window of each article view, as the main window
// builds, shows and answers them: search hits onto the body panes, steps through the result
// list, the result menu items, article changes and disk changes.
#include <algorithm>

#include "article/article_window.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "objects/radio_group_object.h"
#include "objects/topic_view.h"
#include "plat/input.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "search/object_access.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// Table files on the disk that the find dialog reads; BuildFindDialogs passes the reduced one in
// reduced mode.
constexpr const char* kIndexTable = "a.tra";
constexpr const char* kReducedTable = "l.tra";
// The reduced section searches words only: these objects of the find dialog are off there.
constexpr const char* kReducedOff[] = {"WPERS", "107"};

// Null when the view has no article or the article has no view; the body itself may also be null.
TopicPaneObject* BodyPane(const ArticleView& view) {
  if (!view.article || !view.article->View()) return nullptr;
  return view.article->View()->Body();
}

// Leaves only the radio group's first member enabled, then disables the listed objects and the
// word panel's ADD button.
void DisableReducedChoices(FindDialog& find) {
  if (auto* radio = dynamic_cast<RadioGroupObject*>(find.FindObject("RADIO"))) {
    for (int i = 1; i < radio->MemberCount(); ++i) EnableObject(radio->Member(i), false);
  }
  for (const char* name : kReducedOff) EnableObject(find.FindObject(name), false);
  if (WordPanel* words = find.Words()) EnableObject(words->FindObject("ADD"), false);
}

}  // namespace

// Modes from kRecords up get no find dialogs. Reduced mode swaps in the reduced title, wheel and
// table; the mode is stored so that AttachFindTitles picks the same titles after a disk change.
// Both dialogs replace any that the view already had.
void MainWindow::BuildFindDialogs(ArticleView& view, int mode) {
  if (mode >= main_mode::kRecords) return;
  const bool reduced = mode == main_mode::kReduced;
  CurrentTitles titles = lexo::Current();
  if (reduced) {
    titles.title = Titles().reducedTitle;
    titles.indexWheel = Titles().reducedWheel;
  }
  view.findMode = mode;

  PopupCreateInfo record = SharedCreateInfo();
  record.section = kFindSection;
  record.file = DiskDescriptionFile();
  record.reservedEntries = 0;
  record.titles = titles;
  record.tableFile = OnDisk(reduced ? kReducedTable : kIndexTable);
  record.tableStride = 1;
  view.find = std::make_unique<FindDialog>(record, this);
  view.find->SetFont(UiFont());
  if (reduced) DisableReducedChoices(*view.find);

  PopupCreateInfo simple = SharedCreateInfo();
  simple.section = kFindInArticleSection;
  simple.file = DiskDescriptionFile();
  simple.reservedEntries = 0;
  simple.titles = titles;
  // Unlike the find dialog, which gets this window, this one is given the main window's handle as
  // owner.
  view.findInArticle = std::make_unique<FindInArticleDialog>(simple, window_);
  view.findInArticle->SetFont(UiFont());
}

// Only hides the find dialog; the view keeps ownership. shownToolDialog_ is cleared so that it no
// longer points at a dialog the view can destroy.
void MainWindow::ForgetFindDialogs(ArticleView& view) {
  if (view.find && shownToolDialog_ == view.find.get()) {
    plat::ShowWindow(view.find->Handle(), plat::ShowMode::Hide);
    shownToolDialog_ = nullptr;
  }
}

// Null when there are no views or no current view.
FindDialog* MainWindow::CurrentFindDialog() const {
  ArticleView* view = views_ ? views_->Current() : nullptr;
  return view ? view->find.get() : nullptr;
}

FindInArticleDialog* MainWindow::CurrentFindWindow() const {
  ArticleView* view = views_ ? views_->Current() : nullptr;
  return view ? view->findInArticle.get() : nullptr;
}

// When it is already visible the window only takes the focus; otherwise the shown tool dialog is
// closed first, so the two are not up together.
void MainWindow::ShowFindWindow() {
  FindInArticleDialog* window = CurrentFindWindow();
  if (!window) return;
  if (plat::IsWindowVisible(window->Handle())) {
    plat::SetFocus(window->Handle());
    return;
  }
  if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
  shownToolDialog_ = nullptr;
  window->PlaceAtStoredPosition();
  plat::ShowWindow(window->Handle(), plat::ShowMode::Show);
  plat::SetFocus(window->Handle());
}

void MainWindow::SetSearchHighlights(SecondParam highlights, bool everyView) {
  if (!views_) return;
  // The second parameter carries the highlight block's handle.
  auto* block = reinterpret_cast<MVHGLOBAL>(highlights);
  for (int i = 0; i < views_->Count(); ++i) {
    // With everyView false, only the current view's body pane is updated.
    if (!everyView && i != views_->CurrentIndex()) continue;
    ArticleView& view = views_->At(i);
    // The pane keeps its own copy: the block stays the sender's.
    if (TopicPaneObject* body = BodyPane(view)) body->SetHighlights(block, DrawContext::Own());
  }
}

// False when the current view has no find dialog; after a step the focus goes back to the main
// window.
bool MainWindow::StepFindResults(bool next) {
  FindDialog* find = CurrentFindDialog();
  if (!find) return false;
  if (next) {
    find->StepNext();
  } else {
    find->StepPrev();
  }
  plat::SetFocus(window_);
  return true;
}

// A set flag gives item state 1; for example, a value with only kResultsNoNext sets the next item
// to 1 and the previous item to 0.
void MainWindow::SetResultMenuStates(int value) {
  if (!sectionMenu_) return;
  sectionMenu_->SetItemState(command::kNextArticle, (value & kResultsNoNext) ? 1 : 0);
  sectionMenu_->SetItemState(command::kPrevArticle, (value & kResultsNoPrev) ? 1 : 0);
}

void MainWindow::FindArticleChanged(ArticleView& view) {
  if (view.findInArticle) view.findInArticle->ArticleChanged();
}

void ReleaseFindTitles(ArticleView& view) {
  if (view.find) view.find->ReleaseTitles();
  if (view.findInArticle) view.findInArticle->ReleaseTitles();
}

// Must choose the same titles as BuildFindDialogs: the reduced title and wheel in reduced mode,
// otherwise those of Current(). The find-in-article window takes only the title.
void AttachFindTitles(ArticleView& view) {
  const bool reduced = view.findMode == main_mode::kReduced;
  HMVTITLE title = reduced ? Titles().reducedTitle : lexo::Current().title;
  HMVWW wheel = reduced ? Titles().reducedWheel : lexo::Current().indexWheel;
  if (view.find) view.find->AttachTitles(title, wheel);
  if (view.findInArticle) view.findInArticle->AttachTitles(title);
}

}  // namespace lexo
