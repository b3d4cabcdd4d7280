// Small operations on topics that windows share: the timeline position of a topic from a
// position file, and merging a title's stored topic list into a result list.
#pragma once

#include <cstdint>
#include <string_view>

#include "mv/compat.h"

namespace lexo {

// The middle of the start and end of the first record whose context string (up to a ";")
// names the address in the title; 0 when none does, the file is missing or its size is wrong.
std::int32_t PositionInFile(std::string_view path, std::int32_t address, HMVTITLE title);

// Loads the stored list; an empty result becomes it, else the two are combined with the code
// (0 intersection, 1 union, 2 the first without the second) and both are destroyed. A list
// that does not load leaves the result as it was. The new result.
HMVTL AddStoredTopicList(HMVTL& result, HMVTITLE title, std::string_view name, int code);

}  // namespace lexo
