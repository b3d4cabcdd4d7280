// The football championship window: matches of a team in a championship (page 0) or of a group
// of a championship (page 1), from the football database.
#pragma once

#include <string>

#include "stats/viewer/stat_window.h"

namespace lexo {

inline constexpr const char* kWFCStatWindowClassName = "xWFCStatWindow";

inline constexpr const char* kFootballResultLayout =
    "{1,89,749,520},{4,40,748,430},\"bkml1.bmp\",1,40,20,1,SCROLL_AGSTAT2,,0,5,{1,40,87,430},"
    "{88,40,227,430},{228,40,406,430},{407,40,581,430},{582,40,734,430},\"agST.itt\",,,,";

class WFCStatWindow : public StatWindow {
 public:
  // Throws StatisticsUnavailable when the library or the football database cannot be opened.
  WFCStatWindow(PopupCreateInfo& record, plat::Window owner);

  const char* ClassName() const override { return kWFCStatWindowClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  // The SET button: the matches of the current choice.
  void RunQuery();
  std::string ResultQuery() const;

 private:
  void ShowPageStates(int page);
  void OnPage();
  void RefillTeams();
  void RefillYears();
  void RefillGroups();
};

}  // namespace lexo
