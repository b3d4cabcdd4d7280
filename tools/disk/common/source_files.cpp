// Sorted listing of step sources.
#include "source_files.h"

#include <algorithm>

namespace lexo::disk {
namespace fs = std::filesystem;

std::vector<fs::path> ListSources(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  // An iteration error ends the walk, and what was found so far is returned.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with('.') || name.ends_with('~')) {
      // Pruning a hidden folder skips everything inside it.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    // path::extension includes the dot, so the argument must too, for example ".ini".
    if (!extension.empty() && it->path().extension() != extension) continue;
    files.push_back(it->path());
  }
  // Sorting by the generic relative string makes the order independent of directory order;
  // bytewise, "a.ini" comes before "a/b.ini" because '.' is below '/'.
  std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
    return a.lexically_relative(folder).generic_string() <
           b.lexically_relative(folder).generic_string();
  });
  return files;
}

}  // namespace lexo::disk
