// The article's context menu items and the clipboard copy of its selection.
#include "article/article_menu.h"

#include "article/article_codes.h"
#include "objects/topic_list_object.h"
#include "plat/clipboard.h"
#include "plat/cp1251.h"

namespace lexo {

using namespace plat::cp1251::literals;
namespace ac = article_command;

// The pane bits are distinct powers of two, so the sum equals a bitwise OR; both panes selected
// gives 4 + 2 = 6.
int SelectionFlagsOf(const PaneSelection& panes) {
  return (panes.bodySelected ? kBodyPaneBit : 0) + (panes.headingSelected ? kHeadingPaneBit : 0);
}

int EmptinessFlagsOf(const PaneSelection& panes) {
  return (panes.bodyEmpty ? kBodyPaneBit : 0) + (panes.headingEmpty ? kHeadingPaneBit : 0);
}

// Clears first, so the shared menu never keeps items from an earlier pane state; each separator
// appears only after a group that added at least one item.
void FillArticleMenu(plat::PopupMenu& menu, const PaneSelection& panes) {
  menu.Clear();
  if (panes.bodySelected) menu.AddItem(ac::kCopyText, "Скопировать текст"_cp);
  if (panes.headingSelected) menu.AddItem(ac::kCopyHeading, "Скопировать заголовок"_cp);
  if (panes.bodySelected || panes.headingSelected) menu.AddSeparator();
  // A pane is offered "select" only when it has text and nothing selected yet; with the body
  // selected and the heading holding unselected text, the menu is copy text, separator, select
  // heading, separator, print.
  bool selectText = !panes.bodyEmpty && !panes.bodySelected;
  bool selectHeading = !panes.headingEmpty && !panes.headingSelected;
  if (selectText) menu.AddItem(ac::kSelectText, "Выделить текст"_cp);
  if (selectHeading) menu.AddItem(ac::kSelectHeading, "Выделить заголовок"_cp);
  if (selectText || selectHeading) menu.AddSeparator();
  menu.AddItem(ac::kPrint, "Печать статьи"_cp);
}

std::string ArticleSelectionText(LPMV body, LPMV heading) {
  // The body is tried first; a null display is skipped, and a selected pane that yields no text
  // falls through to the heading.
  for (LPMV display : {body, heading}) {
    if (display && fMVIsSelected(display)) {
      std::string text = TakeTextBlock(hMVCopySelection(display));
      if (!text.empty()) return text;
    }
  }
  return {};
}

bool CopyArticleSelection(LPMV body, LPMV heading) {
  std::string text = ArticleSelectionText(body, heading);
  if (text.empty()) return false;
  plat::PutClipboardText(text);
  return true;
}

}  // namespace lexo
