// The still intro: ProgramDir logo.bmp in a window of its size, centred. At start-up it stands
// until the main window is built; the INTRO command shows it over the main window until a
// click or a key.
#pragma once

#include <memory>

#include "window/bitmap.h"
#include "window/default_window.h"

namespace lexo {

inline constexpr const char* kIntroClassName = "xIntroWindow";

class IntroWindow : public DefaultWindowClass {
 public:
  // Null when ProgramDir holds no logo.bmp.
  static std::unique_ptr<IntroWindow> Create(plat::Window owner);
  ~IntroWindow() override;

  const char* ClassName() const override { return kIntroClassName; }
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  // The cancel command: the window goes.
  Answer OnCommand(FirstParam first, SecondParam second) override;

 private:
  explicit IntroWindow(std::unique_ptr<Bitmap> picture);
  std::unique_ptr<Bitmap> picture_;
};

// Shows the still over `owner` and waits until a click or a key; false without a logo.
bool ShowIntroStill(plat::Window owner);

}  // namespace lexo
