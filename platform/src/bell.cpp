// The bell: recorded as an effect for tests, then rung by the running backend.
#include "plat/bell.h"

#include "host_effects.h"
#include "window_manager.h"

namespace plat {

void Beep() {
  if (wm::StandInFor({EffectKind::Beep, "", 0, 0})) return;
  if (wm::Manager* m = wm::Current()) m->backend->Beep();
}

}  // namespace plat
