// The host bell, rung for refused input; tests read it from the recorded effects.
#pragma once

namespace plat {

void Beep();

}  // namespace plat
