// Panels that slide into view beside their owner (the search panels and their kind): a dialog
// rendered once into a picture that moves in from the left while the window widens.
#pragma once

#include <memory>

#include "dialogs/popup_window.h"
#include "plat/device_bitmap.h"

namespace lexo {

inline constexpr int kSlideSteps = 25;
inline constexpr std::uint32_t kSlideStepMs = 16;
inline constexpr SecondParam kSlideStartValue = 166;

class SlidePanel;

// What a panel's owner object hears of the panel's focus, when the focus comes from or goes to
// a window other than the owner's.
class SlidePanelOwner {
 public:
  virtual ~SlidePanelOwner() = default;
  virtual void PanelFocus(SlidePanel& panel, bool gained) = 0;
};

class SlidePanel : public PopupWindow {
 public:
  // The explicit form of the dialog base; `ownerObject` is what the panel slides in beside.
  SlidePanel(const char* className, std::string_view caption, std::string_view background,
             std::string_view border, std::string_view frameButtons, std::uint32_t frameFlags,
             const plat::Placement& rect, int captionFixedWidth, std::uint32_t style,
             plat::Window owner, DefaultWindowClass* ownerObject);
  ~SlidePanel() override;

  const char* ClassName() const override { return "xSlidePanel"; }
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  // Slides in until the window covers `target` (edges in the window's coordinates); the
  // picture starts `overlap` pixels inside the target.
  virtual void SlideIn(const plat::Rect& target, int overlap);
  // Draws the objects of `area` into the picture that slides in.
  virtual void RenderObjects(plat::Canvas& canvas, const plat::Rect& area);
  // Hooks round a slide, empty here.
  virtual void BeforeSlide();
  virtual void AfterSlide();

  bool Sliding() const { return sliding_; }
  DefaultWindowClass* OwnerObject() const { return ownerObject_; }
  // Left edges of the picture at each step of the last slide, for whoever watches it.
  const std::vector<int>& SlideSteps() const { return steps_; }

 private:
  DefaultWindowClass* ownerObject_;
  bool sliding_ = false;
  std::unique_ptr<plat::DeviceBitmap> image_;
  int imageLeft_ = 0;  // where the picture's left edge is now
  int targetLeft_ = 0;
  std::vector<int> steps_;
};

}  // namespace lexo
