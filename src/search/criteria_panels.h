// The criteria panels a dialog holds beside itself (words, rubrics, media kinds): at most one of
// each, opened one at a time at the dialog's right edge and following it. The panels talk to the
// dialog only through notification codes, so the find dialog and the gallery share this host.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dialogs/popup_window.h"
#include "search/media_filter_panel.h"
#include "search/rubric_panel.h"
#include "search/search_codes.h"
#include "search/word_panel.h"

namespace lexo {

class CriteriaPanels {
 public:
  // The panels open 20 px below the dialog's top.
  static constexpr int kTopOffset = 20;

  explicit CriteriaPanels(PopupWindow& dialog) : dialog_(dialog) {}
  CriteriaPanels(const CriteriaPanels&) = delete;
  CriteriaPanels& operator=(const CriteriaPanels&) = delete;

  // A panel of the kind `code` (panel_code) from section `record.section`, journalling under
  // `slot`, with `background` under the disk's data folder when its section gives none. A
  // second panel of a kind replaces the first, which goes with its window.
  PopupWindow* Make(int code, PopupCreateInfo& record, std::int32_t slot, const char* background);

  PopupWindow* Of(int code) const;
  WordPanel* Words() const { return words_.get(); }
  RubricPanel* Rubrics() const { return rubrics_.get(); }
  MediaFilterPanel* Media() const { return media_.get(); }
  int OpenCode() const { return open_; }
  bool IsShown(int code) const;
  // The window is one of the panels.
  bool Holds(plat::Window window) const;

  // Places the panel at the dialog's right edge in `size` (kept on the screen); `show` also
  // hides the open one (another kind) and shows this one without activating it.
  void Open(int code, plat::Size size, bool show);
  void Close();
  // The open panel is placed again (the dialog moved).
  void Follow();
  // The dialog and every panel together.
  void EnableAll(bool enable);
  void DeactivateAll();

  // Titles: the words panel searches `title` and `mediaTitle`, the other two `title`.
  void ReleaseTitles();
  void AttachTitles(HMVTITLE title, HMVTITLE mediaTitle);

 private:
  PopupWindow& dialog_;
  std::unique_ptr<WordPanel> words_;
  std::unique_ptr<RubricPanel> rubrics_;
  std::unique_ptr<MediaFilterPanel> media_;
  int open_ = panel_code::kNone;
  plat::Size openSize_{};
};

// The host dialog's counter "current / count" in its STATIC object.
void SetCriteriaCounter(PopupWindow& dialog, int current, int count);
// The host dialog's RADIO row shows no choice (no panel is open).
void RadioShowsNone(PopupWindow& dialog);

}  // namespace lexo
