// The sponsor window of the title screen: five recommended articles, and it closes itself
// after ten seconds when none is chosen.
#pragma once

#include "tools/panel_window.h"

namespace lexo {

inline constexpr const char* kSponsorWindowClassName = "xSponsorWindow";
inline constexpr std::uint32_t kSponsorTimer = 0x8000;
inline constexpr std::uint32_t kSponsorTimeoutMs = 10000;
// WM_COMMAND numbers to the owner for the buttons "1" to "5".
inline constexpr int kSponsorFirstCommand = 1402;

class SponsorWindow : public PanelWindow {
 public:
  SponsorWindow(PopupCreateInfo& record, plat::Window owner);
  ~SponsorWindow() override;

  const char* ClassName() const override { return kSponsorWindowClassName; }
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
};

}  // namespace lexo
