// PanelWindow: showing over the owner, the close question and the go request.
#include "tools/panel_window.h"

#include "plat/input.h"
#include "window/private_messages.h"

namespace lexo {

namespace {
// Section names are cut to this length, so a 300-character section keeps its first 255 characters.
constexpr std::size_t kMaxSectionName = 255;
}

PanelWindow::PanelWindow(const char* className, PopupCreateInfo& record, plat::Window owner,
                         std::string_view section, int parameter, int secondParameter)
    : PopupWindow(className, record, owner),
      section_(section.substr(0, std::min(section.size(), kMaxSectionName))),
      parameter_(parameter),
      secondParameter_(secondParameter) {}

PanelWindow::~PanelWindow() = default;

int PanelWindow::Show(int mode) {
  // Modes 5 and 12 both show the panel as mode 5; any other mode passes through unchanged and
  // re-enables the owner.
  bool over = mode == panel_show::kShow || mode == panel_show::kShowOver;
  int shown = PopupWindow::Show(over ? panel_show::kShow : mode);
  if (!over) {
    plat::EnableWindow(owner_, true);
    return shown;
  }
  // A second window of the default kind is left alone. Mode 5 hides it through its own Show, while
  // mode 12 hides only its handle.
  if (second_ && second_->Kind() != kDefaultKind) {
    if (mode == panel_show::kShow) {
      second_->Show(panel_show::kHide);
    } else {
      plat::ShowWindow(second_->Handle(), plat::ShowMode::Hide);
    }
  }
  plat::EnableWindow(owner_, false);
  return shown;
}

Answer PanelWindow::OnClose(FirstParam first, SecondParam) {
  auto self = reinterpret_cast<SecondParam>(this);
  // An owner answering 0 refuses the close, and the panel is shown again.
  if (SendNotify(owner_, panel_notify::kMayClose, self) == 0) {
    Show(panel_show::kShow);
    return 0;
  }
  Show(panel_show::kHide);
  // When the first parameter is 0, the second window is enabled, shown and focused again.
  if (second_ && first == 0) {
    second_->Enable(1);
    second_->Show(panel_show::kShow);
    second_->Focus();
  }
  // Posted: the owner destroys the panel when it gets this.
  plat::PostMessage(owner_, WM_XNOTIFY, panel_notify::kClosed, self);
  return 0;
}

Answer PanelWindow::OnNotify(std::uint32_t code, SecondParam value) {
  // The close is posted so that it runs later through OnClose and its question to the owner.
  if (code == notify::kActionBase + action::kClose) {
    Post(plat::msg::kClose);
    return 0;
  }
  return PopupWindow::OnNotify(code, value);
}

int PanelWindow::Go(std::uint32_t code, SecondParam value) {
  plat::EnableWindow(owner_, true);
  plat::SetFocus(owner_);
  // The base Show is called directly so the owner stays enabled while the request is handled.
  PopupWindow::Show(panel_show::kHide);
  HideForGo();
  if (SendNotify(owner_, code, value) != 0) {
    SendNotify(owner_, panel_notify::kWent, reinterpret_cast<SecondParam>(this));
    return 1;
  }
  // After a refusal, the panel's own Show puts it back on screen and disables the owner again.
  Show(panel_show::kShow);
  return 0;
}

}  // namespace lexo
