// The one place where a request to the host meets the running backend (shared by the shell,
// sound and bell code of the layer).
#pragma once

#include <optional>

#include "plat/effects.h"

namespace plat::wm {

// The backend's stand-in answer for the request, or nothing when the request is to reach the
// host. Without a running backend every request reaches the host.
std::optional<bool> StandInFor(const Effect& request);

}  // namespace plat::wm
