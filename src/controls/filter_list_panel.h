// The filter list panel: a big window over the main screen where the reader narrows one or more
// multi-column lists with combo-box filters and a find field, and hands the chosen row's label
// to the main window. Everything visible comes from its section of the description file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/big_window.h"
#include "objects/combo_object.h"
#include "objects/multi_column_list.h"
#include "objects/radio_group_object.h"
#include "objects/text_field.h"

namespace lexo {

// Kind and tag of the panel among the main window's big windows.
inline constexpr int kFilterListKind = 20;

namespace filter_list {
// The combo box j's item i filters by i + 200 x (j - 1).
inline constexpr int kCodeStep = 200;
inline constexpr int kHeightWithGo = 480;
// The years the find field accepts.
inline constexpr int kFirstYear = 1950;
inline constexpr int kLastYear = 2002;
}  // namespace filter_list

// What the panel tells the main window.
namespace filter_notify {
inline constexpr std::uint32_t kGoToLabel = 507;  // the chosen row's label (a text)
inline constexpr std::uint32_t kChosen = 534;     // the panel that reported
// Showing and closing as every big window.
inline constexpr std::uint32_t kMayClose = big_notify::kMayClose;
inline constexpr std::uint32_t kClosed = big_notify::kClosed;
inline constexpr std::uint32_t kJournalPair = big_notify::kJournalPair;
}  // namespace filter_notify

class FilterListPanel : public BigWindow {
 public:
  // `record` names the section and the description file; `name` is what the journal keeps
  // of the link that opened the panel ("=1t_f1,1t_f1"). Without an opener object the owner
  // window itself is disabled while the panel is shown.
  FilterListPanel(PopupCreateInfo& record, plat::Window owner, std::string_view name,
                  DefaultWindowClass* ownerObject = nullptr);

  using BigWindow::Show;
  // Showing runs the big windows' protocol (opener disabled, opening journalled); hiding is
  // plain. Closing is the big windows' too: the owner may refuse (309), else 310.
  int Show(int mode) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  void SetFont(std::shared_ptr<const plat::Font> font) override;

  // ---- state, for the owner and for tests ----
  int ComboCount() const { return comboCount_; }
  // Combo boxes count from 1.
  int FilterCode(int combo) const;
  std::vector<std::int32_t> ActiveCodes() const;
  MultiColumnListObject* ActiveList() const { return activeList_; }
  ComboObject* ActiveCombo() const { return activeCombo_; }
  RadioGroupObject* ActiveRadio() const { return activeRadio_; }
  bool NoneFilter() const { return noneFilter_; }
  bool SyncSelection() const { return syncSelection_; }
  std::array<std::int32_t, 2> FindParams() const { return findParams_; }
  int Page() const;

  // The actions the objects' notifications run.
  void ApplyFilter(int combo);
  void FindTyped();
  void SynchroniseSelection();
  void SwitchPage(int page);
  // GO: the label of the current row to the main window; false without one.
  bool ReportChoice();

 protected:
  void EnableOpener(bool on) override;

 private:
  ComboObject* ComboAt(int n) const;
  MultiColumnListObject* ListAt(int n) const;
  RadioGroupObject* RadioAt(int n) const;
  // The lists of every page (LIST1 ... or LIST).
  std::vector<MultiColumnListObject*> PageLists() const;
  int ComboNumberOf(const void* address) const;
  bool HasFolder() const;
  void UpdateGo();

  bool noneFilter_ = false;
  bool syncSelection_ = false;
  std::array<std::int32_t, 2> findParams_{0, 0};
  int comboCount_ = 0;
  std::vector<int> filterCodes_;  // index 0 unused
  MultiColumnListObject* activeList_ = nullptr;
  ComboObject* activeCombo_ = nullptr;
  RadioGroupObject* activeRadio_ = nullptr;
};

}  // namespace lexo
