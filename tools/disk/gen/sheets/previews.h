// Composed previews of the disk as the program would show it: the title screen from its
// description, every menu drop-down, every message, and articles rendered by the display engine.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/step.h"
#include "plat/device_bitmap.h"

namespace lexo::disk {

// (sheet name, pages) pairs; problems are reported through the context.
std::vector<std::pair<std::string, std::vector<plat::DeviceBitmap>>> ComposePreviews(
    StepContext& context);

}  // namespace lexo::disk
