// The article's context menu and its copy: which items an article offers for what is selected
// and what is empty in its two panes, and the clipboard text of Ctrl+C.
#pragma once

#include <string>

#include "mv/compat_display.h"
#include "plat/menu.h"

namespace lexo {

// What the two panes of an article hold when a menu or a copy is asked for.
struct PaneSelection {
  bool bodySelected = false;
  bool headingSelected = false;
  bool bodyEmpty = false;
  bool headingEmpty = false;
};

// Bits of the pane flags: the body's 4, the heading's 2.
inline constexpr int kBodyPaneBit = 4;
inline constexpr int kHeadingPaneBit = 2;

// Selection flags: 4 when the body has a selection, plus 2 for the heading.
int SelectionFlagsOf(const PaneSelection& panes);
// Emptiness flags: 4 when the body is empty, plus 2 for the heading.
int EmptinessFlagsOf(const PaneSelection& panes);

// The copy items of what is selected, a separator, the select items of panes with text but no
// selection, a separator, and the print item; every item ends in a refusal by the main window.
void FillArticleMenu(plat::PopupMenu& menu, const PaneSelection& panes);

// The body's selection, else the heading's, as clipboard text (code page 1251, CR LF); empty
// when neither has one. A display of 0 stands for a pane without one.
std::string ArticleSelectionText(LPMV body, LPMV heading);
// Puts that text on the clipboard; false, and the clipboard untouched, when there is none.
bool CopyArticleSelection(LPMV body, LPMV heading);

}  // namespace lexo
