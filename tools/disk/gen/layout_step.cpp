// Step `layout`: what layout A still lacks (the disk markers and disk 2's hard links to the
// titles and data it shares with disk 1) and all of layout B (build/disk-b/program, disk1, disk2)
// as hard links to layout A. What each step made is read from its manifest; description files
// of layout B come from the desc step.
#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "common/disk_text.h"
#include "common/source_files.h"
#include "common/step.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// Steps whose outputs are not part of the disks.
constexpr std::array<std::string_view, 2> kNotOnDisk = {"layout", "sheets"};

// Files of the program folder in layout A (paths under disk/, '/' separated): they go to
// program/ in layout B and not to disk 1.
bool IsProgramFile(std::string_view path) {
  static constexpr std::array<std::string_view, 4> kFiles = {"lexoview", "libplat.so", "libagon.so",
                                                             "Media2.m14"};
  static constexpr std::array<std::string_view, 2> kFolders = {"resources/", "help/"};
  if (std::find(kFiles.begin(), kFiles.end(), path) != kFiles.end()) return true;
  for (auto folder : kFolders) {
    if (path.starts_with(folder)) return true;
  }
  // Saved searches live beside the program.
  std::string_view name = path;
  return name.find('/') == std::string_view::npos && name.ends_with(".grp") &&
         (name.starts_with("sg") || name.starts_with("sga"));
}

bool IsTitleOrTable(std::string_view path) {
  return path.find('/') == std::string_view::npos &&
         (path.ends_with(".m14") || path.ends_with(".tra"));
}

bool RunLayout(StepContext& context) {
  // Every file the other steps (and CMake) made, by manifest.
  std::set<std::string> made;
  for (const auto& manifest : ListSources(context.StageRoot(), ".manifest")) {
    std::string step = manifest.stem().string();
    if (std::find(kNotOnDisk.begin(), kNotOnDisk.end(), step) != kNotOnDisk.end()) continue;
    for (const auto& path : ReadManifest(manifest)) made.insert(path);
  }
  OutputSet& out = context.Output();
  const fs::path build = context.BuildRoot();
  bool ok = true;
  auto link = [&](const std::string& target, const std::string& existing) {
    if (made.contains(target)) return;  // another step made this file for this place
    if (!fs::exists(build / existing)) {
      context.Error({existing, 0, 0}, "listed in a manifest but missing");
      ok = false;
      return;
    }
    if (!out.Link(build / target, build / existing)) {
      context.Error(out.LastError());
      ok = false;
    }
  };
  auto marker = [&](const std::string& path, int disk) {
    auto text = ToCodePage("Агониады. Энциклопедия спорта. Диск " + std::to_string(disk) + "\r\n");
    if (!out.Write(build / path, *text)) {
      context.Error(out.LastError());
      ok = false;
    }
  };

  // Layout A: markers, and disk 2's share of disk 1.
  marker("disk/disk1.id", 1);
  marker("disk/disk9.id", 9);
  marker("disk/Disk2/disk2.id", 2);
  marker("disk/Disk2/disk9.id", 9);
  std::set<std::string> diskA;  // paths under disk/ without the prefix
  for (const auto& path : made) {
    if (path.starts_with("disk/")) diskA.insert(path.substr(5));
  }
  for (const auto& path : std::set<std::string>(diskA)) {
    if (path.starts_with("Disk2/") || IsProgramFile(path)) continue;
    bool shared = path.starts_with("Data/") || IsTitleOrTable(path);
    if (shared && !diskA.contains("Disk2/" + path)) {
      link("disk/Disk2/" + path, "disk/" + path);
      diskA.insert("Disk2/" + path);
    }
  }
  for (const auto& name : {"disk1.id", "disk9.id", "Disk2/disk2.id", "Disk2/disk9.id"}) {
    diskA.insert(name);
  }

  // Layout B: the program folder, then the two disks. The intro still is the program's and
  // disk 1's at once.
  for (const auto& path : diskA) {
    std::string from = "disk/" + path;
    if (path == "logo.bmp") link("disk-b/program/" + path, from);
    // The result lists of the statistics windows read their pictures from the program folder.
    if (path == "mlistbk.bmp" || path == "bkml1.bmp") link("disk-b/program/" + path, from);
    if (IsProgramFile(path)) {
      link("disk-b/program/" + path, from);
    } else if (path.starts_with("Disk2/")) {
      link("disk-b/disk2/" + path.substr(6), from);
    } else {
      link("disk-b/disk1/" + path, from);
    }
  }
  return ok;
}

const StepRegistration kRegistration{
    {"layout", "disk markers, disk 2's links and layout B", &RunLayout}};

}  // namespace
}  // namespace lexo::disk
