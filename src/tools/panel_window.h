// PanelWindow: the base of the panels that take over the main screen one at a time (statistics,
// timelines, reference pages and plain described panels). It hides the second window while
// shown, keeps the owner disabled, and asks the owner before closing or going somewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/popup_window.h"
#include "mainwin/current_panel.h"

namespace lexo {

inline constexpr const char* kPanelWindowClassName = "xInteractiveWindow";

// What panels tell their owner.
namespace panel_notify {
inline constexpr std::uint32_t kMayClose = 307;  // sent; 0 keeps the panel open
inline constexpr std::uint32_t kClosed = 308;    // posted once the panel let go
inline constexpr std::uint32_t kWent = 534;      // sent after a go request was accepted
}  // namespace panel_notify

// Show modes of panels: 12 is the "show over everything" form, treated as 5.
namespace panel_show {
inline constexpr int kHide = 0;
inline constexpr int kShow = 5;
inline constexpr int kShowOver = 12;
}  // namespace panel_show

class PanelWindow : public PopupWindow {
 public:
  // `owner` is the window that answers 307, 308 and the go requests (the main window);
  // `section` and the two parameters are the request that opened the panel.
  PanelWindow(const char* className, PopupCreateInfo& record, plat::Window owner,
              std::string_view section = {}, int parameter = 0, int secondParameter = 0);
  ~PanelWindow() override;

  const char* ClassName() const override { return kPanelWindowClassName; }
  int Show(int mode) override;
  // A button with the CLOSE action closes the panel as the frame's close button does.
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // First parameter non-zero: the second window stays as it is.
  Answer OnClose(FirstParam first, SecondParam second) override;

  // Hands a request to the owner: enables and focuses it, hides the panel and sends (code,
  // value). An accepting owner then gets 534 and the answer is 1; a refusing one gets the
  // panel back on screen and the answer is 0.
  int Go(std::uint32_t code, SecondParam value);
  // One animation step while the queue is empty; 1 while animating. Plain panels never are.
  virtual int IdleStep() { return 0; }

  // The window hidden while the panel is shown (none: null); a kind of 200 is left alone.
  void SetSecondWindow(DefaultWindowClass* window) { second_ = window; }
  DefaultWindowClass* SecondWindow() const { return second_; }
  const std::string& Section() const { return section_; }
  int Parameter() const { return parameter_; }
  int SecondParameter() const { return secondParameter_; }

  // The panel as the main window's idle loop and close question see it.
  CurrentPanel& AsCurrentPanel() { return slot_; }

 protected:
  // Hides what belongs to the panel besides its own window before a go request.
  virtual void HideForGo() {}

 private:
  class Slot : public CurrentPanel {
   public:
    explicit Slot(lexo::PanelWindow& panel) : panel_(panel) {}
    int IdleStep() override { return panel_.IdleStep(); }
    plat::Window PanelWindow() const override { return panel_.Handle(); }

   private:
    lexo::PanelWindow& panel_;
  };

  DefaultWindowClass* second_ = nullptr;
  std::string section_;
  int parameter_ = 0;
  int secondParameter_ = 0;
  Slot slot_{*this};
};

}  // namespace lexo
