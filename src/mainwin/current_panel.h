// What the main window and the message loop need of the panel that takes over the main screen
// (timelines, maps, statistics ...): an idle step for panels that animate.
#pragma once

#include "plat/window.h"

namespace lexo {

class CurrentPanel {
 public:
  virtual ~CurrentPanel() = default;
  // Runs one step when the queue is empty; 1 while the panel animates (the loop then waits
  // only briefly), 0 when it has nothing to do.
  virtual int IdleStep() { return 0; }
  // The panel's window, for owning messages and keeping the focus.
  virtual plat::Window PanelWindow() const { return {}; }
};

// Windows that borrow titles of the current disk give them back before the disk changes and
// take the new ones after.
class TitleParticipant {
 public:
  virtual ~TitleParticipant() = default;
  virtual void ReleaseTitles() = 0;
  virtual void AttachTitles() = 0;
};

}  // namespace lexo
