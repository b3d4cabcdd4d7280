// Loading the disks and the files the rules share.
#include "check_context.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/output_set.h"
#include "common/source_files.h"
#include "mv/title.h"
#include "plat/path.h"

namespace lexo::disk {
namespace fs = std::filesystem;

// Holds the checker's shared state and caches. The constructor normalises the program and disk
// folders and numbers each disk from its disk1.id/disk2.id marker. It raises shownFrom_ until it
// holds every disk, collects the files of all roots once each, sorts the disks by number and reads
// the build's manifests. Rules then read descriptions and titles through per-path caches and ask
// FirstVisit to judge shared files once. They Report findings with paths shortened by Shown, and
// FormatFinding prints each finding while leaving out empty parts.
std::string FormatFinding(const Finding& f) {
  std::string out = f.file;
  // A line of 0 means the finding has no place in the file, so no ":line" part is printed.
  if (f.line > 0) out += ":" + std::to_string(f.line);
  out += ": ";
  if (!f.section.empty()) out += "[" + f.section + "] ";
  if (!f.key.empty()) out += f.key + ": ";
  return out + f.message;
}

CheckContext::CheckContext(fs::path program, std::vector<fs::path> disks, fs::path build)
    : program_(fs::absolute(program).lexically_normal()), build_(std::move(build)) {
  shownFrom_ = program_.parent_path();
  std::set<fs::path> roots{program_};
  for (auto& disk : disks) {
    DiskFolder folder{fs::absolute(disk).lexically_normal(), 0};
    for (int number : {1, 2}) {
      // Checked in the order 1, then 2, so a folder holding both markers gets number 2; a folder
      // with neither keeps 0.
      if (fs::exists(folder.root / ("disk" + std::to_string(number) + ".id")))
        folder.number = number;
    }
    roots.insert(folder.root);
    disks_.push_back(folder);
    // Findings are shown relative to the folder above all the checked ones.
    while (!folder.root.lexically_relative(shownFrom_).empty() &&
           folder.root.lexically_relative(shownFrom_).generic_string().starts_with("..")) {
      shownFrom_ = shownFrom_.parent_path();
    }
  }
  std::set<fs::path> files;
  for (const auto& root : roots) {
    for (const auto& file : ListSources(root)) {
      // A disk inside another (layout A's Disk2) is listed with its own folder too; once is enough.
      files.insert(fs::absolute(file).lexically_normal());
    }
    // Hidden names are files too: a leftover temporary file is a finding.
    std::error_code ec;
    // Errors end the walk quietly: ec is tested before each step, so the iterator does not throw.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (it->is_regular_file() && it->path().filename().string().starts_with('.')) {
        files.insert(fs::absolute(it->path()).lexically_normal());
      }
    }
  }
  files_.assign(files.begin(), files.end());
  // stable_sort keeps the given order among disks of equal number; number-0 folders sort first.
  std::stable_sort(disks_.begin(), disks_.end(),
                   [](const DiskFolder& a, const DiskFolder& b) { return a.number < b.number; });
  if (!build_.empty()) {
    for (const auto& manifest : ListSources(build_ / "demo", ".manifest")) {
      for (const auto& path : ReadManifest(manifest)) manifested_.insert(path);
    }
  }
}

bool CheckContext::FirstVisit(const fs::path& file, std::string_view purpose) {
  struct stat status {};
  // A file that cannot be stat'ed is always treated as a first visit.
  if (::stat(file.c_str(), &status) != 0) return true;
  return visited_
      .insert(std::string(purpose) + ":" + std::to_string(status.st_dev) + ":" +
              std::to_string(status.st_ino))
      .second;
}

std::string CheckContext::Shown(const fs::path& file) const {
  fs::path relative = file.lexically_relative(shownFrom_);
  return relative.empty() ? file.string() : relative.generic_string();
}

void CheckContext::Report(const fs::path& file, int line, std::string_view section,
                          std::string_view key, std::string message) {
  findings_.push_back(
      {Shown(file), line, std::string(section), std::string(key), std::move(message)});
}

const Description* CheckContext::DescriptionOf(const fs::path& folder, std::string_view name) {
  auto path = Resolve(folder, name);
  if (!path) return nullptr;
  // The cache is keyed by the resolved path, so names that differ only in case share one entry. A
  // failed read leaves the slot null, so a later call reads the file again.
  auto& slot = descriptions_[path->string()];
  if (!slot) {
    auto bytes = ReadFileBytes(*path);
    if (!bytes) return nullptr;
    slot = std::make_unique<Description>(Description{*path, *bytes, ParseIni(*bytes)});
  }
  return slot.get();
}

std::optional<fs::path> CheckContext::Resolve(const fs::path& folder, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::string program = plat::ToProgramPath(folder.string());
  // A trailing '\\' is ensured before the name is appended, and the name may carry its own
  // folders, such as "Data\\x.bmp".
  if (!program.empty() && program.back() != '\\') program += '\\';
  program += std::string(name);
  auto host = plat::ResolvePath(program);
  if (!host || !fs::is_regular_file(*host)) return std::nullopt;
  return fs::path(*host);
}

std::optional<fs::path> CheckContext::Resource(std::string_view name,
                                               std::string_view extension) const {
  // A leading '?' is dropped. Names with a folder separator are refused, so only files directly in
  // resources are found.
  if (!name.empty() && name.front() == '?') name.remove_prefix(1);
  if (name.empty() || name.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
  return Resolve(program_ / "resources", std::string(name) + std::string(extension));
}

std::shared_ptr<mv::Title> CheckContext::TitleOf(const fs::path& folder, std::string_view name) {
  auto path = Resolve(folder, name);
  if (!path) return nullptr;
  auto& slot = titles_[path->string()];
  // Opens the title only while the cached pointer is null.
  if (!slot) slot = mv::Title::Open(path->string());
  return slot;
}

}  // namespace lexo::disk
