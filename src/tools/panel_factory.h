// The panels the main window opens by number: the statistics windows, the sponsor window, the
// timelines, the yellow pages, the site panel and the plain described panels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tools/panel_window.h"

namespace lexo {

// Panel numbers of the main window's panel table.
namespace panel_id {
inline constexpr int kArticlePanel = 0;
inline constexpr int kYellowPages = 13;
inline constexpr int kSitePanel = 18;
inline constexpr int kGamesStatistics = 10001;
inline constexpr int kFootballStatistics = 10002;
inline constexpr int kFirstTimeline = 10003;
inline constexpr int kLastTimeline = 10008;
inline constexpr int kMapTimeline = 10006;
inline constexpr int kSponsor = 10009;
inline constexpr int kFirstTimeline4 = 10010;
inline constexpr int kLastTimeline4 = 10011;
inline constexpr int kFilterList = 10012;
}  // namespace panel_id

// Whether the id belongs to a panel this factory does not build (the filter list, which opens
// in a big window).
bool IsPanelBuiltElsewhere(int id);
// The timelines and the interactive article panel.
bool IsTimelinePanel(int id);

struct PanelToOpen {
  int id = 0;
  std::string section;
  int parameter = 0;
  int secondParameter = 0;
  // The current article's title in code page 1251, for the games statistics to start from.
  std::optional<std::string> articleTitle;
};

// The panel, built, given the interface font and shown over `owner`; null when the id is not
// built here or the panel could not be built (the statistics library or a database missing).
std::unique_ptr<PanelWindow> OpenDescribedPanel(const PanelToOpen& request, plat::Window owner);

}  // namespace lexo
