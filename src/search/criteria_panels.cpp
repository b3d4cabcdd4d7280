// The criteria panels beside their dialog: made from their sections, placed at its right edge,
// shown one at a time, enabled and given titles together with it.
#include "search/criteria_panels.h"

#include <cstdio>

#include "objects/radio_group_object.h"
#include "search/object_access.h"
#include "shell/folders.h"
#include "window/default_window.h"

namespace lexo {

// The new panel is owned by this host through its unique_ptr, so assigning a second panel of the
// same kind destroys the first. Codes other than the three kinds make nothing and return nullptr.
PopupWindow* CriteriaPanels::Make(int code, PopupCreateInfo& record, std::int32_t slot,
                                  const char* background) {
  plat::Window dialog = dialog_.Handle();
  PopupWindow* made = nullptr;
  switch (code) {
    case panel_code::kWord:
      words_ = std::make_unique<WordPanel>(record, dialog, slot);
      // The background file is loaded only when the panel's section gave none, so a picture named
      // in the section wins.
      LoadBackgroundIfNone(words_->BackgroundPicture(), DiskDataDir(), background);
      made = words_.get();
      break;
    case panel_code::kRubric:
      rubrics_ = std::make_unique<RubricPanel>(record, dialog, slot);
      LoadBackgroundIfNone(rubrics_->BackgroundPicture(), DiskDataDir(), background);
      made = rubrics_.get();
      break;
    case panel_code::kMedia:
      media_ = std::make_unique<MediaFilterPanel>(record, dialog, slot);
      LoadBackgroundIfNone(media_->BackgroundPicture(), DiskDataDir(), background);
      made = media_.get();
      break;
    default:
      break;
  }
  return made;
}

// Returns nullptr both for an unknown code such as panel_code::kNone and for a kind whose panel
// was never made, so callers must check before use.
PopupWindow* CriteriaPanels::Of(int code) const {
  switch (code) {
    case panel_code::kWord:
      return words_.get();
    case panel_code::kRubric:
      return rubrics_.get();
    case panel_code::kMedia:
      return media_.get();
    default:
      return nullptr;
  }
}

bool CriteriaPanels::IsShown(int code) const {
  PopupWindow* panel = Of(code);
  return panel && plat::IsWindowVisible(panel->Handle());
}

bool CriteriaPanels::Holds(plat::Window window) const {
  if (!window) return false;
  // Only the three panel kinds are checked, and a null window never matches.
  for (int code : {panel_code::kWord, panel_code::kRubric, panel_code::kMedia}) {
    if (PopupWindow* panel = Of(code); panel && panel->Handle() == window) return true;
  }
  return false;
}

void CriteriaPanels::Open(int code, plat::Size size, bool show) {
  PopupWindow* panel = Of(code);
  // Nothing is placed while the dialog has no window or the kind has no panel.
  if (!panel || !dialog_.Handle()) return;
  plat::Rect dialog = plat::WindowRect(dialog_.Handle());
  // The panel's left edge sits on the dialog's right edge, kTopOffset lower; e.g. a dialog with
  // right 800 and top 100 puts the panel at (800, 120).
  plat::Placement place{dialog.right, dialog.top + kTopOffset, size.width, size.height};
  // A dialog near the screen's right edge would leave its panel's buttons out of reach.
  KeepOnScreen(place, true);
  panel->MoveToRect(place, 1);
  if (!show) return;
  // Showing the same kind again only re-shows it. Switching kinds hides the previous panel and
  // gives the activation back to the dialog.
  if (open_ != code) {
    if (PopupWindow* open = Of(open_)) {
      plat::ShowWindow(open->Handle(), plat::ShowMode::Hide);
      dialog_.SetActive(1);
    }
  }
  plat::ShowWindow(panel->Handle(), plat::ShowMode::NormalNoActivate);
  open_ = code;
  // The size is remembered so that Follow can place the panel again without asking for it.
  openSize_ = size;
}

void CriteriaPanels::Close() {
  if (PopupWindow* open = Of(open_)) plat::ShowWindow(open->Handle(), plat::ShowMode::Hide);
  // open_ is reset even when no panel was open, so Follow then does nothing.
  open_ = panel_code::kNone;
}

void CriteriaPanels::Follow() {
  // show is false, so moving the dialog only re-places the open panel and never hides or shows
  // one.
  if (open_ != panel_code::kNone) Open(open_, openSize_, false);
}

void CriteriaPanels::EnableAll(bool enable) {
  // The dialog is switched first, then each panel that exists.
  dialog_.EnableDialog(enable ? 1 : 0);
  for (int code : {panel_code::kWord, panel_code::kRubric, panel_code::kMedia}) {
    if (PopupWindow* panel = Of(code)) panel->EnableDialog(enable ? 1 : 0);
  }
}

void CriteriaPanels::DeactivateAll() {
  for (int code : {panel_code::kWord, panel_code::kRubric, panel_code::kMedia}) {
    if (PopupWindow* panel = Of(code)) panel->SetActive(0);
  }
}

void CriteriaPanels::ReleaseTitles() {
  // Each panel is checked, because any kind may be missing when the dialog's section listed no
  // panel of it.
  if (words_) words_->ReleaseTitles();
  if (rubrics_) rubrics_->ReleaseTitles();
  if (media_) media_->ReleaseTitles();
}

void CriteriaPanels::AttachTitles(HMVTITLE title, HMVTITLE mediaTitle) {
  if (words_) words_->AttachTitles(title, mediaTitle);
  if (rubrics_) rubrics_->AttachTitles(title);
  if (media_) media_->AttachTitles(title);
}

void SetCriteriaCounter(PopupWindow& dialog, int current, int count) {
  char text[32];
  // The text is cut to fit the 32-byte buffer; e.g. current 3 and count 120 give "3 / 120".
  std::snprintf(text, sizeof text, "%d / %d", current, count);
  SetTextOf(dialog.FindObject("STATIC"), text);
}

void RadioShowsNone(PopupWindow& dialog) {
  // Nothing happens when the dialog has no RADIO object or it is not a radio group.
  if (auto* radio = dynamic_cast<RadioGroupObject*>(dialog.FindObject("RADIO"))) {
    radio->SelectNone(DrawContext::Own());
  }
}

}  // namespace lexo
