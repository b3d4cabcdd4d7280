// The sponsor window: its timer and its five buttons.
#include "stats/viewer/sponsor_window.h"

#include <string_view>

#include "plat/message_params.h"
#include "window/private_messages.h"

namespace lexo {

SponsorWindow::SponsorWindow(PopupCreateInfo& record, plat::Window owner)
    : PanelWindow(kSponsorWindowClassName, record, owner, record.section) {
  // The timer starts with the window; after kSponsorTimeoutMs with no button chosen the window
  // closes itself.
  plat::StartTimer(window_, kSponsorTimer, kSponsorTimeoutMs);
}

SponsorWindow::~SponsorWindow() {
  if (window_) plat::StopTimer(window_, kSponsorTimer);
}

Answer SponsorWindow::OnTimer(FirstParam first, SecondParam second) {
  if (first != kSponsorTimer) return PanelWindow::OnTimer(first, second);
  // The timer is stopped before the close is posted, so it does not fire again while the close is
  // pending.
  plat::StopTimer(window_, kSponsorTimer);
  Post(plat::msg::kClose);
  return 0;
}

Answer SponsorWindow::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == notify::kActionBase + action::kGo) {
    const char* name = ObjectName(reinterpret_cast<const void*>(value));
    std::string_view button = name ? name : "";
    int command = 0;
    // Buttons "1" to "5" map to commands 1402 to 1406, e.g. "3" gives 1402 + 2 = 1404; any other
    // name sends command 0.
    if (button.size() == 1 && button[0] >= '1' && button[0] <= '5') {
      command = kSponsorFirstCommand + (button[0] - '1');
    }
    plat::StopTimer(window_, kSponsorTimer);
    Post(plat::msg::kClose);
    // The command goes to the owner as a command message; the notice still passes on to
    // PanelWindow below.
    plat::PostMessage(owner_, plat::msg::kCommand, static_cast<FirstParam>(command), 0);
  }
  return PanelWindow::OnNotify(code, value);
}

}  // namespace lexo
