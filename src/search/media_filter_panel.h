// The media filter panel: one checker per stored list named by its GROUPS key, an `All`
// checker and a choose-all button. The union of the checked sets' lists is its criterion. It
// talks to its dialog only through notifications (202 changed, 208 busy, 549 journal), so
// every dialog with criteria can hold one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dialogs/popup_window.h"
#include "search/topic_list_handle.h"

namespace lexo {

inline constexpr const char* kMediaFilterPanelClassName = "xFindMDialog";
inline constexpr std::size_t kGroupsLimit = 256;

// The names of GROUPS: each one ends with a comma; a last name without one is not a set.
std::vector<std::string> ReadGroupNames(std::string_view groups);

class MediaFilterPanel : public PopupWindow {
 public:
  MediaFilterPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot);
  ~MediaFilterPanel() override;

  const char* ClassName() const override { return kMediaFilterPanelClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // The background, for an opener that gives a default one.
  std::unique_ptr<Bitmap>& BackgroundPicture() { return background_; }

  HMVTL FilterList() const { return filter_.Get(); }
  const std::vector<std::int32_t>& Chosen() const { return chosen_; }
  const std::vector<std::string>& GroupNames() const { return names_; }
  // Set checkers that have a name: SET1, SET2, ... without a gap.
  int SetCount() const;

  // A set checker (or `All`) changed; null: choose every set.
  void Change(InterfaceObject* sender, bool record = true);
  void Reset(bool record = true);
  // Indexes of chosen sets; a payload of another shape, or with an index past the sets, is
  // ignored (false).
  bool RestoreFromJournal(std::span<const unsigned char> payload);
  void AttachTitles(HMVTITLE title) { title_ = title; }
  void ReleaseTitles();

 private:
  InterfaceObject* SetChecker(int n) const;
  void SendPair();

  plat::Window dialog_;
  std::int32_t slot_;
  HMVTITLE title_ = 0;
  TopicListHandle filter_;
  std::vector<std::int32_t> chosen_;
  std::vector<std::int32_t> previous_;
  std::vector<std::string> names_;
};

}  // namespace lexo
