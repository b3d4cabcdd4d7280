// The text of the last failing call, for messages that tell the user why a file could not be
// written or read.
#pragma once

#include <string>

namespace plat {

// The text of the last failing call (errno), in code page 1251.
std::string LastErrorText();

}  // namespace plat
