// The program, disk and temporary folders, and the description file paths built from them.
#include "shell/folders.h"

#include "plat/path.h"
#include "shell/qrm.h"

namespace lexo {
namespace {

// One record per process sits behind every folder accessor. The accessors return references into
// it, so a later SetFolders or SetDiskFolder also changes what a caller sees through a reference
// it already holds.
struct FolderState {
  std::optional<Instance> instance;
  std::string programDir;
  std::string diskDir;
  std::string diskDataDir;
  std::string programDescription;
  std::string diskDescription;
};

// A function-local static is built on first use, so the record exists before any call reaches it,
// whatever the order of static initialisation.
FolderState& state() {
  static FolderState folders;
  return folders;
}

}  // namespace

const std::string& ProgramDir() {
  return state().programDir;
}
const std::string& DiskDir() {
  return state().diskDir;
}
const std::string& DiskDataDir() {
  return state().diskDataDir;
}
const std::string& ProgramDescriptionFile() {
  return state().programDescription;
}
const std::string& DiskDescriptionFile() {
  return state().diskDescription;
}

// Both paths are built from ProgramDir as it stands now. Called before the program folder is set,
// they are the bare file name.
void ResetDescriptionFiles() {
  state().programDescription = InProgramDir("datanew.txt");
  state().diskDescription = InProgramDir("datanew.txt");
}

void SetFolders(std::optional<Instance> instance, std::optional<std::string_view> diskFolder,
                std::optional<std::string_view> dataFolder) {
  auto& s = state();
  if (instance) {
    s.instance = instance;
    s.programDir = plat::ExecutableFolder();
  }
  if (diskFolder) s.diskDir = *diskFolder;
  if (s.diskDir.empty()) s.diskDir = s.programDir;
  // Without a data folder, DiskDataDir is reset to DiskDir, so any call that gives none undoes an
  // earlier data folder.
  s.diskDataDir = dataFolder ? std::string(*dataFolder) : s.diskDir;
}

void SetProgramFolder(std::string_view folder) {
  state().programDir = folder;
}

std::string InProgramDir(std::string_view name) {
  return ProgramDir() + std::string(name);
}
std::string OnDisk(std::string_view name) {
  return DiskDir() + std::string(name);
}
std::string InDiskData(std::string_view name) {
  return DiskDataDir() + std::string(name);
}

void SetDiskFolder(std::string_view folder) {
  auto& s = state();
  // Passing the stored instance also recomputes ProgramDir from the executable. The first call
  // sets DiskDir and resets DiskDataDir. The second call changes only DiskDataDir, and it must
  // come after the first because OnDisk reads the new DiskDir.
  SetFolders(s.instance, folder);
  SetFolders(std::nullopt, std::nullopt, OnDisk("Data\\"));
  // Keeps only the description file's name and places it on the new disk. For example,
  // "C:\Prog\datanew.txt" with disk "E:\" becomes "E:\datanew.txt". A path with no backslash gives
  // the disk folder itself.
  size_t cut = s.diskDescription.rfind('\\');
  s.diskDescription =
      cut == std::string::npos ? DiskDir() : OnDisk(s.diskDescription.substr(cut + 1));
  InitQRM(OnDisk(""), InDiskData(""), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace lexo
