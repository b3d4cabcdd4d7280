// Description sections that links and panels already name but that later parts of the system
// add with their own dialogs. A link to one of these is not reported while it is listed; each
// later part takes its names out of the list when it adds the section.
#pragma once

#include <array>
#include <string_view>

namespace lexo::disk {

struct PendingSection {
  std::string_view file;  // datanew.txt, inter.txt, it.txt, stat.txt
  std::string_view section;
};

inline constexpr std::array<PendingSection, 0> kPendingSections = {};

}  // namespace lexo::disk
