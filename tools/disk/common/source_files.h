// Listing the sources of a step: files under a folder of demo/, in a fixed order so that the
// same sources always give the same bytes.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace lexo::disk {

// Regular files under `folder` (recursively), sorted by their relative path; hidden files and
// editor leftovers (names starting with '.' or ending in '~') are skipped. Missing folder: none.
std::vector<std::filesystem::path> ListSources(const std::filesystem::path& folder,
                                               std::string_view extension = {});

}  // namespace lexo::disk
