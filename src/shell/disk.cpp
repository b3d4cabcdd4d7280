// Locating a disk by its marker file in the candidate folder or the stored ones, and noticing
// when the current disk goes away.
#include "shell/disk.h"

#include <algorithm>
#include <optional>

#include "plat/path.h"
#include "shell/folders.h"
#include "shell/settings.h"

namespace lexo {
namespace {

std::string_view SkipLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The folder above `folder` (which ends with a separator); empty at the top.
std::string ParentFolder(std::string_view folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
    folder.remove_suffix(1);
  std::size_t cut = folder.find_last_of("\\/");
  return cut == std::string_view::npos ? std::string() : std::string(folder.substr(0, cut + 1));
}

// `parent` + `name` with the name spelled as the existing folder spells it, so the folder is
// remembered by its own name.
std::string Subfolder(const std::string& parent, std::string_view name) {
  std::string folder = parent + std::string(name) + "\\";
  std::optional<std::string> host = plat::ResolvePath(folder);
  if (!host) return folder;
  std::string spelled = plat::ToProgramPath(*host);
  while (!spelled.empty() && spelled.back() == '\\') spelled.pop_back();
  std::size_t cut = spelled.find_last_of('\\');
  std::string last = cut == std::string::npos ? spelled : spelled.substr(cut + 1);
  return last.size() == name.size() ? parent + last + "\\" : folder;
}

}  // namespace

std::string DiskMarkerPath(std::string_view folder, int disk) {
  return std::string(folder) + "disk" + std::to_string(disk) + ".id";
}

bool HoldsDisk(std::string_view folder, int disk) {
  return plat::FileExists(SkipLeadingBlanks(DiskMarkerPath(folder, disk)));
}

int LocateDisk(DiskRequest& request) {
  const int d = request.disk;
  Settings settings;
  bool found = !request.folder.empty() && HoldsDisk(request.folder, d);

  // The key of the requested disk first, then keys 1..8 without it; for 9 the first key is 1,
  // which is then tried again.
  int i = d == kAnyDisk ? 1 : d;
  bool first = true;
  while (!found && i < 9) {
    // Read uncut: a value over the limit would name a different folder once cut.
    request.folder = settings.ReadString(Settings::DiskFolderKey(i), 4096);
    if (!request.folder.empty() && request.folder.size() <= kMaxDiskFolder &&
        HoldsDisk(request.folder, d)) {
      found = true;
      break;
    }
    if (first) {
      i = 0;
      first = false;
    }
    ++i;
    if (i == d) ++i;
  }
  if (!found) return 0;
  // Blanks before the folder would follow it into every path built on the disk.
  request.folder = std::string(SkipLeadingBlanks(request.folder));

  int key = d;
  if (d == kAnyDisk) key = HoldsDisk(request.folder, 1) ? 1 : 2;
  settings.Write(Settings::DiskFolderKey(key), request.folder);
  SetDiskFolder(request.folder);
  return 1;
}

std::vector<std::string> NearbyDiskFolders(int disk) {
  std::vector<std::string> names;
  if (disk == kAnyDisk) {
    names = {"Disk1", "Disk2"};
  } else {
    names = {"Disk" + std::to_string(disk)};
  }
  std::vector<std::string> folders;
  auto add = [&](std::string folder) {
    if (folder.empty() || folder.size() > kMaxDiskFolder) return;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  };
  for (const std::string& base : {DiskDir(), ProgramDir()}) {
    if (base.empty()) continue;
    add(base);
    for (const std::string& name : names) add(Subfolder(base, name));
    std::string parent = ParentFolder(base);
    if (parent.empty()) continue;
    for (const std::string& name : names) add(Subfolder(parent, name));
  }
  return folders;
}

int LocateDiskNearby(DiskRequest& request) {
  for (const std::string& folder : NearbyDiskFolders(request.disk)) {
    if (!HoldsDisk(folder, request.disk)) continue;
    DiskRequest found{request.disk, folder};
    if (!LocateDisk(found)) continue;
    request.folder = found.folder;
    return 1;
  }
  return 0;
}

bool CurrentDiskPresent(int disk) {
  return HoldsDisk(DiskDir(), disk);
}

}  // namespace lexo
