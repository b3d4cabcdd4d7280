// The slide of a panel: render once, move the picture in steps on the clock, widen the window
// behind it, then settle on the target.
#include "dialogs/slide_panel.h"

#include <algorithm>

#include "objects/button_object.h"
#include "plat/input.h"
#include "plat/runtime.h"
#include "window/private_messages.h"

namespace lexo {

// The panel passes no cursor, icon 0, no brush and the default popup class style to the dialog
// base.
SlidePanel::SlidePanel(const char* className, std::string_view caption, std::string_view background,
                       std::string_view border, std::string_view frameButtons,
                       std::uint32_t frameFlags, const plat::Placement& rect, int captionFixedWidth,
                       std::uint32_t style, plat::Window owner, DefaultWindowClass* ownerObject)
    : PopupWindow(className, caption, background, border, frameButtons, frameFlags, rect,
                  captionFixedWidth, style, std::nullopt, 0, std::nullopt, kDefaultPopupClassStyle,
                  owner),
      ownerObject_(ownerObject) {}

SlidePanel::~SlidePanel() = default;

void SlidePanel::RenderObjects(plat::Canvas& canvas, const plat::Rect& area) {
  // Every object is invalidated with a draw context on the given canvas, in table order.
  for (int i = 0; i < objects_.Count(); ++i) {
    objects_[i].object->Invalidate(&area, window_, DrawContext::On(canvas));
  }
}

void SlidePanel::BeforeSlide() {}
void SlidePanel::AfterSlide() {}

void SlidePanel::SlideIn(const plat::Rect& target, int overlap) {
  int width = target.Width();
  int height = target.Height();
  // With no window or an empty target there is no picture, no notification and no hook call.
  if (!window_ || width <= 0 || height <= 0) return;
  image_ = std::make_unique<plat::DeviceBitmap>(width, height);
  {
    plat::Canvas canvas = plat::Canvas::ForBitmap(*image_);
    // Filling with white first leaves white wherever the background bitmap does not reach.
    canvas.FillRect({0, 0, width, height}, plat::Brush::White());
    if (background_ && !background_->IsEmpty()) background_->Blit(canvas, 0, 0, -1, -1, 0, 0);
    RenderObjects(canvas, {0, 0, width, height});
  }
  SendToOwner(notify::kSlideStarting, kSlideStartValue);
  sliding_ = true;
  BeforeSlide();

  steps_.clear();
  targetLeft_ = target.left;
  // With target.left 100, width 300 and overlap 20, start is -180, and the first step shows
  // -180+300-100 = 20 columns.
  int start = target.left - width + overlap;
  // A width of 300 moves 12 pixels per 16 ms tick. The remaining 280 pixels take 24 ticks, about
  // 384 ms.
  int step = std::max(width / kSlideSteps, 1);
  std::uint32_t began = plat::TickCount();
  imageLeft_ = start;
  plat::ShowWindow(window_, plat::ShowMode::ShowNoActivate);
  // window_ is tested on every pass and again after the loop, so the slide stops if the window has
  // gone during a step.
  while (window_) {
    // shown is the number of picture columns to the right of target.left, clamped to 0..width; the
    // window is widened to exactly that.
    int shown = std::clamp(imageLeft_ + width - target.left, 0, width);
    plat::MoveWindow(window_, {target.left, target.top, target.left + shown, target.bottom}, true);
    Update();
    steps_.push_back(imageLeft_);
    // The last recorded step is always target.left, because imageLeft_ is clamped to it below.
    if (imageLeft_ >= target.left) break;
    // One step per 16 ms since the start: a late loop takes the missed steps at once.
    std::uint32_t due = static_cast<std::uint32_t>(steps_.size()) * kSlideStepMs;
    while (plat::TickCount() - began < due) plat::BusyWaitStep();
    int behind = static_cast<int>((plat::TickCount() - began) / kSlideStepMs);
    imageLeft_ = std::min(start + behind * step, target.left);
  }
  if (!window_) return;
  // The window then takes the whole target, and sliding_ is cleared before the full repaint, so
  // the erase below paints normally again.
  plat::MoveWindow(window_, target, true);
  sliding_ = false;
  image_.reset();
  Invalidate(nullptr, true);
  AfterSlide();
  SendToOwner(notify::kSlideFinished, 0);
  Focus();
}

Answer SlidePanel::OnEraseBackground(FirstParam first, SecondParam second) {
  auto* canvas = reinterpret_cast<plat::Canvas*>(first);
  if (!sliding_ || !image_ || !canvas) return PopupWindow::OnEraseBackground(first, second);
  // Only the picture's right-hand part is inside the window while it slides.
  int shown = plat::ClientRect(window_).Width();
  // With a width of 300 and 20 columns shown, source columns 280 to 299 are copied.
  canvas->Blit({0, 0, shown, image_->Height()}, *image_, {image_->Width() - shown, 0},
               plat::rop::kSourceCopy);
  // Returning 1 means the base erase does not run.
  return 1;
}

Answer SlidePanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == plat::msg::kSetFocus || code == plat::msg::kKillFocus) {
    // The other window of the change comes in the first parameter.
    plat::Window other = plat::Window::FromValue(first);
    // A change of focus to or from the owner's own window is not reported, and an owner object
    // that is not a SlidePanelOwner hears nothing.
    if (auto* owner = dynamic_cast<SlidePanelOwner*>(ownerObject_); owner && other != owner_) {
      owner->PanelFocus(*this, code == plat::msg::kSetFocus);
    }
  }
  // The activation is answered here and never reaches the base; it brings a visible owner to the
  // front without activating it.
  if (code == plat::msg::kNonClientActivate) {
    if (first && owner_ && plat::IsWindowVisible(owner_)) {
      plat::ShowWindow(owner_, plat::ShowMode::ShowNoActivate);
    }
    active_ = first ? 1 : 0;
    return 1;
  }
  return PopupWindow::OnMessage(code, first, second);
}

Answer SlidePanel::OnNotify(std::uint32_t code, SecondParam value) {
  // After the CLOSE button's face is reset, the owner gets the code with the panel's window value
  // in place of the one received.
  if (code == notify::kActionBase + 4) {  // CLOSE
    if (auto* close = dynamic_cast<ButtonObject*>(FindObject("CLOSE"))) {
      close->SetFace(button_face::kNormal, DrawContext::Own());
    }
    return SendToOwner(code, static_cast<SecondParam>(window_.Value()));
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
