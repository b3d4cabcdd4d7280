// The slide show of a tool dialog's list: a step a second to the next entry on a timer of the
// dialog's own, ending on the last entry, on a click in the dialog or when the focus leaves its
// windows. The dialog says which list, which entry is current and what showing an entry means.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "plat/message_params.h"
#include "plat/window.h"

namespace lexo {

class ListObject;
class PopupWindow;

inline constexpr std::uint32_t kSlideShowStepMs = 1000;
// Posted to the dialog itself when the show is over; the dialog answers with `Stop`.
inline constexpr std::uint32_t kSlideShowEnded = 231;

class SlideShow {
 public:
  // `timer` must be an id no other timer of the dialog uses: the dialog base's tooltip timer is
  // stopped by every pointer move over a button with a tooltip, which would end the show unseen.
  // `button` names the checker that shows the show running.
  SlideShow(PopupWindow& dialog, std::uint32_t timer, std::string button);
  ~SlideShow();
  SlideShow(const SlideShow&) = delete;
  SlideShow& operator=(const SlideShow&) = delete;

  bool Running() const { return running_; }
  bool IsTimer(plat::FirstParam id) const { return static_cast<std::uint32_t>(id) == timer_; }
  void Start();
  // Stops the timer and shows the checker unchecked.
  void Stop();
  // One tick: selects the entry after `current` (-1: none yet) and brings it into view. True when
  // the selection moved, so the dialog shows the entry. Reaching the last entry posts the end.
  bool Step(ListObject* list, int current);

  // The ends. A left release anywhere in the dialog; called before the objects act, so the
  // release that starts the show does not end it.
  void OnLeftUp();
  // Every message of the dialog: the kill-focus one names the window that takes the focus.
  void OnMessage(std::uint32_t code, plat::FirstParam first);
  // The focus left the dialog: the show ends unless it went to the dialog, a child of it or a
  // window `belongs` claims (its panels and previews), or a child of those.
  void OnKillFocus(const std::function<bool(plat::Window)>& belongs) const;

 private:
  void PostEnd() const;

  PopupWindow& dialog_;
  std::uint32_t timer_;
  std::string button_;
  bool running_ = false;
  plat::Window nextFocus_;
};

}  // namespace lexo
