// The article views' see-also dialogs: one per view, built with the view; the tool-bar button
// follows whether the article has material, and the main window opens, shows and forgets them.
#include "article/article_window.h"
#include "controls/media_button_bar.h"
#include "dialogs/popup_create_info.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "objects/topic_view.h"
#include "plat/input.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "tools/see_also_dialog.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// The button's disabled state in the tool bar.
constexpr int kButtonDisabled = 2;

// Returns the article body's data up to its first ';', or all of it when there is none: "abc;def"
// gives "abc". Without an article, topic view or body it gives an empty context.
std::string CurrentContext(const ArticleView& view) {
  TopicViewObject* topicView = view.article ? view.article->View() : nullptr;
  if (!topicView || !topicView->Body()) return {};
  std::string data = topicView->Body()->Data();
  return data.substr(0, data.find(';'));
}

// True only when the dialog exists, has a window handle and the platform reports that window
// visible.
bool IsShown(const SeeAlsoDialog* dialog) {
  return dialog && dialog->Handle() && plat::IsWindowVisible(dialog->Handle());
}

}  // namespace

// Views without a tool bar get no dialog at all. The record starts from the shared create info and
// overrides the section, file and titles, with no reserved entries and a closable, resizable frame
// with help.
void ArticleViews::MakeSeeAlso(ArticleView& view) {
  if (!view.toolBar) return;
  PopupCreateInfo record = SharedCreateInfo();
  record.section = kSeeAlsoSection;
  record.file = DiskDescriptionFile();
  record.titles = lexo::Current();
  record.reservedEntries = 0;
  record.frameFlags = frame_flag::kClose | frame_flag::kHelp | frame_flag::kResizable;
  view.seeAlso = std::make_unique<SeeAlsoDialog>(record, &main_);
  view.seeAlso->SetFont(UiFont());
}

// Mode 2 only passes the context on to the dialog and returns true, leaving the button alone.
// Every other mode sets the button's state and returns false.
bool ArticleViews::RefreshSeeAlso(ArticleView& view, const std::string& context, int mode) {
  SeeAlsoDialog* dialog = view.seeAlso.get();
  if (mode == 2) {
    if (dialog) dialog->ShowSeeAlso(context);
    return true;
  }
  // No dialog counts as no material, so the button is then disabled.
  const bool has = dialog && dialog->HasSeeAlso(context);
  view.toolBar->SetObjectState(see_also_notify::kAskMaterial, has ? 0 : kButtonDisabled);
  // Mode 1 (a row of the list, the way back) keeps the material on show, so SET can return.
  if (mode == 0 && IsShown(dialog)) dialog->OnClose(0, 0);
  return false;
}

// A shown view brings its dialog back without activating it, but only if the user had opened it.
// Any other mode hides a visible dialog and keeps seeAlsoOpen, so it returns when the view is
// shown again.
void ArticleViews::ShowSeeAlsoOf(ArticleView& view, int mode) {
  SeeAlsoDialog* dialog = view.seeAlso.get();
  if (!dialog || !dialog->Handle()) return;
  if (mode == kViewShown && view.seeAlsoOpen) {
    if (!IsShown(dialog)) dialog->ShowTool(static_cast<int>(plat::ShowMode::ShowNoActivate));
  } else if (mode != kViewShown && IsShown(dialog)) {
    dialog->ShowTool(0);
  }
}

SeeAlsoDialog* ArticleViews::CurrentSeeAlso() const {
  ArticleView* view = Current();
  return view ? view->seeAlso.get() : nullptr;
}

// Does nothing while the dialog is on show. The context is loaded before the dialog is placed and
// shown.
void ArticleViews::OpenSeeAlso() {
  ArticleView* view = Current();
  SeeAlsoDialog* dialog = view ? view->seeAlso.get() : nullptr;
  if (!dialog || IsShown(dialog)) return;
  dialog->ShowSeeAlso(CurrentContext(*view));
  view->seeAlsoOpen = true;
  dialog->PlaceWindow();
  dialog->ShowTool(static_cast<int>(plat::ShowMode::Show));
  if (dialog->Handle()) plat::SetFocus(dialog->Handle());
}

// Matches by address. Clearing the flag stops ShowSeeAlsoOf from showing this dialog again.
void ArticleViews::SeeAlsoClosed(const void* dialog) {
  for (auto& view : views_) {
    if (view->seeAlso.get() == dialog) view->seeAlsoOpen = false;
  }
}

// Pairs with AttachSeeAlsoTitles; views without a dialog are skipped.
void ArticleViews::ReleaseSeeAlsoTitles() {
  for (auto& view : views_) {
    if (view->seeAlso) view->seeAlso->ReleaseTitles();
  }
}

void ArticleViews::AttachSeeAlsoTitles() {
  for (auto& view : views_) {
    if (view->seeAlso) view->seeAlso->AttachTitles();
  }
}

}  // namespace lexo
