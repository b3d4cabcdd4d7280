// Rules on the files themselves: where they come from, folder names, text encoding.
#include <algorithm>
#include <array>

#include "common/disk_text.h"
#include "common/output_set.h"
#include "rules.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// Files the program writes into its folder while it runs.
constexpr std::array<std::string_view, 4> kRunTimeOutputs = {"user.bmk", "agST.itt", "list.txt",
                                                             "Struct.bin"};

// The lambda takes unsigned char so that std::tolower never sees a negative value for bytes above
// 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extension is lower-cased first, so ".TXT" also counts as text.
bool IsText(const fs::path& file) {
  std::string extension = Lower(file.extension().string());
  return extension == ".txt" || extension == ".ini" || extension == ".bmk" || extension == ".id" ||
         extension == ".lst" || extension == ".num" || extension == ".lab";
}

}  // namespace

// Nothing is checked when no build folder is set. Run-time outputs are exempt by exact,
// case-sensitive file name.
void CheckManifests(CheckContext& context) {
  if (context.Build().empty()) return;
  for (const auto& file : context.Files()) {
    std::string name = file.filename().string();
    if (std::find(kRunTimeOutputs.begin(), kRunTimeOutputs.end(), name) != kRunTimeOutputs.end()) {
      continue;
    }
    // A copy of a layout elsewhere (a test's private disk) keeps the folder names below the
    // build folder, so any tail of the path may be what a manifest lists.
    bool listed = false;
    std::string tail;
    // Tails are built from the last part backward: for a/Data/x.bmp the loop tries "x.bmp", then
    // "Data/x.bmp", then "a/Data/x.bmp", and so on, stopping at the first tail that a manifest
    // lists.
    for (auto part = file.end(); part != file.begin() && !listed;) {
      --part;
      tail = tail.empty() ? part->string() : part->string() + "/" + tail;
      listed = context.Manifested().contains(tail);
    }
    if (!listed) {
      context.Report(file, 0, "", "", "made by no step of the build (in no manifest)");
    }
  }
}

// For every file under each root, each folder between the root and the file is examined, the file
// name itself excluded. A folder with '.' in its name is reported once across all files and roots.
void CheckFolderNames(CheckContext& context) {
  std::set<fs::path> reported;
  std::vector<fs::path> roots{context.Program()};
  for (const auto& disk : context.Disks()) roots.push_back(disk.root);
  for (const auto& file : context.Files()) {
    for (const auto& root : roots) {
      fs::path relative = file.lexically_relative(root);
      // A file outside this root gives a path starting with "..", and an empty result also means
      // the file is not under the root.
      if (relative.empty() || relative.generic_string().starts_with("..")) continue;
      fs::path folder = root;
      for (auto part = relative.begin(); part != relative.end(); ++part) {
        if (std::next(part) == relative.end()) break;
        folder /= *part;
        if (part->string().find('.') != std::string::npos && reported.insert(folder).second) {
          context.Report(folder, 0, "", "",
                         "a folder with '.' in its name (paths are cut at the first '.')");
        }
      }
    }
  }
}

// Only the first line-ending fault of a file is reported. Line numbers count CR LF pairs, and a
// stray LF is reported at the current count.
void CheckTextFiles(CheckContext& context) {
  for (const auto& file : context.Files()) {
    if (!IsText(file)) continue;
    auto bytes = ReadFileBytes(file);
    if (!bytes) continue;
    int line = 1;
    bool reported = false;
    for (std::size_t i = 0; i < bytes->size() && !reported; ++i) {
      char c = (*bytes)[i];
      if (c == '\r') {
        if (i + 1 >= bytes->size() || (*bytes)[i + 1] != '\n') {
          context.Report(file, line, "", "", "a CR without LF (lines end with CR LF)");
          reported = true;
        }
        // This steps over the LF of a pair; after a stray CR the loop ends anyway, because
        // reported is set.
        ++i;
        ++line;
      } else if (c == '\n') {
        context.Report(file, line, "", "", "an LF without CR (lines end with CR LF)");
        reported = true;
      }
    }
    // The UTF-8 test runs whether or not a line-ending fault was found.
    if (ReadsAsUtf8(*bytes)) {
      context.Report(file, 0, "", "", "reads as UTF-8; disk texts are code page 1251");
    }
  }
}

}  // namespace lexo::disk
