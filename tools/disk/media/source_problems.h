// Problems found in a source of the media steps: the place (file, line) and the message.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/disk_text.h"

namespace lexo::disk::media {

using Problems = std::vector<std::pair<SourcePlace, std::string>>;

}  // namespace lexo::disk::media
