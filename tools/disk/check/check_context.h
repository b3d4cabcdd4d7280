// What the checker knows of the disks it reads: the program folder, each disk folder with its
// number, the files in them, the manifests of the build, the description files as lines, and
// the findings, each printed as "file:line: [SECTION] KEY: message".
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_text.h"

namespace mv {
class Title;
}

namespace lexo::disk {

struct Finding {
  std::string file;  // as shown: relative to the folder checked
  int line = 0;
  std::string section;
  std::string key;
  std::string message;
};

std::string FormatFinding(const Finding& finding);

struct DiskFolder {
  std::filesystem::path root;
  int number = 0;  // from its marker: 1 or 2
};

// A description file as read: its lines, and the file as the profile reader sees it.
struct Description {
  std::filesystem::path path;
  std::string bytes;
  IniDocument document;
};

class CheckContext {
 public:
  // `program`: the program folder; `disks`: disk folders (the program folder may be one of
  // them); `build`: the build folder whose demo/*.manifest list the generated files (empty:
  // not known, the manifest rule is left out).
  CheckContext(std::filesystem::path program, std::vector<std::filesystem::path> disks,
               std::filesystem::path build);

  const std::filesystem::path& Program() const { return program_; }
  const std::vector<DiskFolder>& Disks() const { return disks_; }
  const std::filesystem::path& Build() const { return build_; }
  // Every regular file under the program folder and the disks (absolute, sorted, once each).
  const std::vector<std::filesystem::path>& Files() const { return files_; }
  // Every path (relative to the build folder) a manifest lists.
  const std::set<std::string>& Manifested() const { return manifested_; }

  // A description file of a folder (datanew.txt, inter.txt, ...), or null when missing.
  const Description* DescriptionOf(const std::filesystem::path& folder, std::string_view name);

  // A program path made of a folder and a name with '\\' or '/', resolved without regard to
  // case as the program resolves it; nothing when no such file.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                      std::string_view name);
  // A "?name" resource of the program folder (bitmaps).
  std::optional<std::filesystem::path> Resource(std::string_view name,
                                                std::string_view extension) const;

  // A title of a folder, opened once.
  std::shared_ptr<mv::Title> TitleOf(const std::filesystem::path& folder, std::string_view name);

  // True the first time a file (by its inode: layout A's disk 2 shares disk 1's files through
  // hard links) is asked about under `purpose`; rules that judge a shared file once ask this.
  bool FirstVisit(const std::filesystem::path& file, std::string_view purpose);

  void Report(const std::filesystem::path& file, int line, std::string_view section,
              std::string_view key, std::string message);
  const std::vector<Finding>& Findings() const { return findings_; }
  std::string Shown(const std::filesystem::path& file) const;

 private:
  std::filesystem::path program_;
  std::vector<DiskFolder> disks_;
  std::filesystem::path build_;
  std::vector<std::filesystem::path> files_;
  std::set<std::string> manifested_;
  std::map<std::string, std::unique_ptr<Description>> descriptions_;
  std::map<std::string, std::shared_ptr<mv::Title>> titles_;
  std::vector<Finding> findings_;
  std::set<std::string> visited_;
  std::filesystem::path shownFrom_;
};

}  // namespace lexo::disk
