// The main window's side of the dictionary window: building it on the title set's
// dictionaries, the look-up of a double-clicked word, the "not found" message, the dictionary
// commands, the text zoom and the dictionary's go request to a main-title article.
#include <memory>

#include "article/article_window.h"
#include "dialogs/modal_message.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "morph/morph.h"
#include "mv/compat.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "tools/dictionary_window.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

constexpr std::size_t kSelectedWordLimit = 255;

}  // namespace

void MainWindow::BuildDictionaryWindow() {
  if (ToolDialogAt(tool_slot::kDictionary)) return;
  // A disk without the section keeps the slot empty: the commands then only record requests.
  if (plat::Profile(DiskDescriptionFile())
          .ReadString(kDictionarySection, "SUBWINDOW", "", 256)
          .empty()) {
    return;
  }
  PopupCreateInfo record = SharedCreateInfo();
  record.section = kDictionarySection;
  record.file = DiskDescriptionFile();
  record.reservedEntries = 0;
  record.titles = Current();
  record.frameFlags = frame_flag::kClose | frame_flag::kHelp | frame_flag::kResizable;
  std::vector<DictionarySource> sources;
  for (std::size_t i = 0; i < Titles().dictionaries.size(); ++i) {
    sources.push_back({Titles().dictionaries[i], Titles().dictionaryWheels[i]});
  }
  auto* dictionary = new DictionaryWindow(record, this, sources);
  dictionary->SetFont(UiFont());
  if (textZoom_ != 100) dictionary->SetZoom(textZoom_);
  SetToolDialog(tool_slot::kDictionary, dictionary, true);
}

DictionaryWindow* MainWindow::GetDictionaryWindow() const {
  return dynamic_cast<DictionaryWindow*>(ToolDialogAt(tool_slot::kDictionary));
}

void MainWindow::LookUpSelectedWord(SecondParam value) {
  if (!views_) return;
  int index = views_->IndexOfWindow(plat::Window::FromValue(static_cast<std::uintptr_t>(value)));
  if (index < 0) return;
  ArticleView& view = views_->At(index);
  if (!view.article || !view.article->View() || !view.article->View()->Body()) return;
  std::string word = view.article->View()->Body()->SelectionText();
  if (word.size() > kSelectedWordLimit) word.resize(kSelectedWordLimit);
  if (word.empty()) return;
  const char* base = Morph(word.c_str());
  DictionaryWindow* dictionary = GetDictionaryWindow();
  if (!dictionary) {
    OpenToolDialog(tool_slot::kDictionary);
    return;
  }
  // Opened first: a word no dictionary holds shows its message over the open window.
  OpenToolDialog(tool_slot::kDictionary);
  dictionary->LookUpWord(word, base ? base : "");
}

void MainWindow::ShowWordNotFound(SecondParam value) {
  ShowMessage("DICMESS", this);
  delete reinterpret_cast<WordNotFoundBlock*>(value);
  if (shownToolDialog_) plat::SetFocus(shownToolDialog_->Handle());
}

void MainWindow::SelectDictionary(int index) {
  if (!EnterMainScreen(1)) return;
  if (DictionaryWindow* dictionary = GetDictionaryWindow()) dictionary->SwitchTo(index);
  OpenToolDialog(tool_slot::kDictionary);
}

void MainWindow::ZoomDictionary(int percent) {
  if (DictionaryWindow* dictionary = GetDictionaryWindow()) dictionary->SetZoom(percent);
}

}  // namespace lexo
