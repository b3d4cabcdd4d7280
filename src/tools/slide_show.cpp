// The slide show's timer, steps and ends, shared by the gallery and the media bookmark window.
#include "tools/slide_show.h"

#include "objects/list_object.h"
#include "plat/messages.h"
#include "search/object_access.h"
#include "window/private_messages.h"

namespace lexo {

SlideShow::SlideShow(PopupWindow& dialog, std::uint32_t timer, std::string button)
    : dialog_(dialog), timer_(timer), button_(std::move(button)) {}

SlideShow::~SlideShow() {
  // The timer belongs to the dialog's window, so it is stopped there when the show goes, whether
  // or not it is running.
  if (dialog_.Handle()) plat::StopTimer(dialog_.Handle(), timer_);
}

void SlideShow::Start() {
  running_ = true;
  InterfaceObject* button = dialog_.FindObject(button_);
  // The checker is set only when it is not already on.
  if (!IsChecked(button)) SetChecked(button, true);
  if (dialog_.Handle()) plat::StartTimer(dialog_.Handle(), timer_, kSlideShowStepMs);
}

void SlideShow::Stop() {
  running_ = false;
  if (dialog_.Handle()) plat::StopTimer(dialog_.Handle(), timer_);
  SetChecked(dialog_.FindObject(button_), false);
}

bool SlideShow::Step(ListObject* list, int current) {
  const plat::Window window = dialog_.Handle();
  // Each tick stops the timer first and restarts it only when another step follows. An ended show
  // or a hidden dialog therefore leaves no timer running.
  if (window) plat::StopTimer(window, timer_);
  // Only a shown dialog steps.
  if (!running_ || !list || !window || !plat::IsWindowVisible(window)) return false;
  const int count = list->ItemCount();
  // With count 5 and current 4, the last entry is already shown, so the end is posted. An empty
  // list ends at once.
  if (count == 0 || current >= count - 1) {
    PostEnd();
    return false;
  }
  // current -1 gives entry 0. With count 5 and current 3, entry 4 is the last: it is selected, the
  // end is posted, and the timer stays off.
  const int next = current < 0 ? 0 : current + 1;
  list->SelectItem(next, DrawContext::Own());
  list->BringIntoView(next);
  if (next == count - 1) {
    PostEnd();
  } else {
    plat::StartTimer(window, timer_, kSlideShowStepMs);
  }
  return true;
}

void SlideShow::OnLeftUp() {
  if (running_) PostEnd();
}

void SlideShow::OnMessage(std::uint32_t code, plat::FirstParam first) {
  if (code == plat::msg::kKillFocus) nextFocus_ = plat::Window::FromValue(first);
}

void SlideShow::OnKillFocus(const std::function<bool(plat::Window)>& belongs) const {
  if (!running_) return;
  // Climbs from the window that took the focus through its parents. Reaching the dialog or a
  // claimed window keeps the show going. A null nextFocus_ ends it.
  for (plat::Window window = nextFocus_; window; window = plat::ParentOf(window)) {
    if (window == dialog_.Handle() || (belongs && belongs(window))) return;
  }
  PostEnd();
}

void SlideShow::PostEnd() const {
  // The end is posted to the dialog, which stops the show from its own message handling through
  // Stop.
  PostNotify(dialog_.Handle(), static_cast<int>(kSlideShowEnded), 0);
}

}  // namespace lexo
