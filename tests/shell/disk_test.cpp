#include "shell/disk.h"

#include <gtest/gtest.h>

#include "plat/stream.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "support/temp_folder.h"

namespace {

using namespace lexo;
using lexo::testing::TempFolder;
using lexo::testing::TempSettings;

class LocateDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Folder and description state is global, so it is reset so that no earlier test's disk folder
    // carries over.
    SetFolders(Instance{}, "");
    ResetDescriptionFiles();
  }

  // A folder holding the given disk markers.
  std::string MakeDisk(const std::string& name, const std::vector<int>& disks) {
    // Folders end with a backslash. Only the marker files' existence matters, so they are written
    // empty.
    std::string folder = root_ / (name + "\\");
    plat::CreateFolder(folder);
    for (int disk : disks) plat::WriteWholeFile(DiskMarkerPath(folder, disk), "");
    return folder;
  }
  void Store(int key, const std::string& folder) {
    plat::Profile("LX.ini").WriteString("LEXOVIEW", Settings::DiskFolderKey(key), folder);
  }
  std::string Stored(int key) {
    return plat::Profile("LX.ini").ReadString("LEXOVIEW", Settings::DiskFolderKey(key));
  }

  TempSettings settings_;
  TempFolder root_;
};

TEST_F(LocateDiskTest, CandidateFolderFirst) {
  std::string cd = MakeDisk("cd", {1});
  DiskRequest request{1, cd};
  EXPECT_EQ(LocateDisk(request), 1);
  EXPECT_EQ(Stored(1), cd);
  EXPECT_EQ(DiskDir(), cd);
  EXPECT_EQ(DiskDataDir(), cd + "Data\\");
}

TEST_F(LocateDiskTest, StoredFoldersInOrderAndTheRightKeyRemembered) {
  struct Case {
    const char* name;
    int disk;
    std::vector<std::pair<int, std::vector<int>>> stored;  // key, markers there
    int found;
    int storedUnder;  // key written, or 0
    int foundIn;      // key whose folder became the disk
  };
  // Own key: disk 2's own key 2 is tried before key 1. Other keys: key 3 is tried before key 5,
  // and the find is still stored under 2. When disk 9 is asked, a folder holding markers 2 and 9
  // is stored under key 2, while one holding 1 and 9 is stored under key 1. A folder with only
  // another disk's marker is not accepted.
  const Case cases[] = {
      {"own key first", 2, {{2, {2}}, {1, {2}}}, 1, 2, 2},
      {"other keys in order", 2, {{5, {2}}, {3, {2}}}, 1, 2, 3},
      {"any disk, only disk 2 present", 9, {{4, {2, 9}}}, 1, 2, 4},
      {"any disk, disk 1 present", 9, {{6, {1, 9}}}, 1, 1, 6},
      {"marker of another disk", 1, {{1, {2}}}, 0, 0, 0},
      {"nothing stored", 1, {}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves every case, so all eight keys are blanked; otherwise folders from earlier
    // cases would be found.
    for (int key = 1; key <= 8; ++key) Store(key, "");
    // Indexed by key, 1 to 8, so slot 0 stays unused.
    std::vector<std::string> folders(9);
    for (const auto& [key, markers] : c.stored) {
      folders[key] = MakeDisk(std::string(c.name) + std::to_string(key), markers);
      Store(key, folders[key]);
    }
    DiskRequest request{c.disk, ""};
    EXPECT_EQ(LocateDisk(request), c.found);
    if (c.found) {
      EXPECT_EQ(request.folder, folders[c.foundIn]);
      EXPECT_EQ(Stored(c.storedUnder), folders[c.foundIn]);
      EXPECT_EQ(DiskDir(), folders[c.foundIn]);
    }
  }
}

TEST_F(LocateDiskTest, LeadingBlanksOfAStoredFolderStillMatch) {
  std::string cd = MakeDisk("blank", {1});
  // The file is written by hand to put blanks before the folder under CDDir3. The locator must
  // skip them to find the folder.
  ASSERT_TRUE(plat::WriteWholeFile(settings_.Folder() / "LX.ini",
                                   "[LEXOVIEW]\r\nCDDir3=   " + cd + "\r\n"));
  DiskRequest request{1, ""};
  EXPECT_EQ(LocateDisk(request), 1);
  EXPECT_EQ(DiskDir(), cd);
}

TEST_F(LocateDiskTest, FailureLeavesTheLastStoredFolderInTheRequest) {
  Store(8, root_ / "gone\\");
  DiskRequest request{1, root_ / "nothing\\"};
  EXPECT_EQ(LocateDisk(request), 0);
  // After every place fails, the request holds the last stored folder tried, key 8's, and that key
  // is not cleared.
  EXPECT_EQ(request.folder, root_ / "gone\\");
  EXPECT_EQ(Stored(8), root_ / "gone\\");  // kept until another folder is found
}

TEST_F(LocateDiskTest, CurrentDiskCheck) {
  std::string cd = MakeDisk("cd", {2});
  SetDiskFolder(cd);
  // The marker is checked in the current disk folder on each call, so deleting it makes the next
  // check fail.
  EXPECT_TRUE(CurrentDiskPresent(2));
  EXPECT_FALSE(CurrentDiskPresent(1));
  plat::DeleteFile(DiskMarkerPath(cd, 2));
  EXPECT_FALSE(CurrentDiskPresent(2));
}

}  // namespace

namespace {

TEST_F(LocateDiskTest, ACandidateWithLeadingBlanksBecomesAUsableDiskFolder) {
  std::string cd = MakeDisk("typed", {2});
  // A typed candidate with leading blanks is trimmed before it is used and stored.
  DiskRequest request{2, "  " + cd};
  EXPECT_EQ(LocateDisk(request), 1);
  EXPECT_EQ(DiskDir(), cd);
  EXPECT_EQ(Stored(2), cd);
}

}  // namespace

namespace {

struct NearbyCase {
  const char* name;
  // Folders are made in the listed order, so each parent exists before its subfolders.
  std::vector<std::pair<const char*, std::vector<int>>> folders;  // made in order, with markers
  const char* program;
  const char* disk;
  int asked;
  const char* found;  // nullptr: not found
  int key;            // the key it is remembered under
};

// OK in the disk prompt with no folder picked: the places a copied or unpacked set keeps its disks.
TEST_F(LocateDiskTest, ADiskIsFoundWhereASetKeepsItsDisks) {
  // In "beside the first disk", disk 2 is found in b\disk2, the sibling of the disk folder
  // b\disk1. In "nowhere", e\Disk3 holds marker 2, but only folders named after the wanted disk
  // are tried, so nothing is found.
  const NearbyCase cases[] = {
      {"a subfolder of the program and first disk",
       {{"a", {1}}, {"a\\Disk2", {2}}},
       "a",
       "a",
       2,
       "a\\Disk2",
       2},
      {"beside the first disk",
       {{"b", {}}, {"b\\program", {}}, {"b\\disk1", {1}}, {"b\\disk2", {2}}},
       "b\\program",
       "b\\disk1",
       2,
       "b\\disk2",
       2},
      {"beside the program",
       {{"c", {}}, {"c\\prog", {}}, {"c\\Disk1", {1}}, {"c\\elsewhere", {2}}},
       "c\\prog",
       "c\\elsewhere",
       1,
       "c\\Disk1",
       1},
      {"the disk folder itself", {{"d", {2}}}, "d", "d", 2, "d", 2},
      {"a subfolder of the program only",
       {{"g", {}}, {"g\\Disk2", {2}}, {"h", {1}}},
       "g",
       "h",
       2,
       "g\\Disk2",
       2},
      {"either disk", {{"f", {1}}, {"f\\Disk2", {2, 9}}}, "f", "f", kAnyDisk, "f\\Disk2", 2},
      {"nowhere", {{"e", {1}}, {"e\\Disk3", {2}}}, "e", "e", 2, nullptr, 0},
  };
  for (const NearbyCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int key = 1; key <= 8; ++key) Store(key, "");
    for (const auto& [folder, disks] : c.folders) MakeDisk(folder, disks);
    SetProgramFolder(root_ / (std::string(c.program) + "\\"));
    SetFolders(std::nullopt, root_ / (std::string(c.disk) + "\\"));
    const std::string before = DiskDir();
    DiskRequest request{c.asked, before};
    // A failure changes neither the disk folder nor any stored key.
    if (!c.found) {
      EXPECT_EQ(LocateDiskNearby(request), 0);
      EXPECT_EQ(DiskDir(), before);
      for (int key = 1; key <= 8; ++key) EXPECT_EQ(Stored(key), "");
      continue;
    }
    const std::string found = root_ / (std::string(c.found) + "\\");
    EXPECT_EQ(LocateDiskNearby(request), 1);
    EXPECT_EQ(request.folder, found);
    EXPECT_EQ(DiskDir(), found);
    EXPECT_EQ(Stored(c.key), found);
  }
}

TEST_F(LocateDiskTest, NearbyPlacesComeInOrderOnce) {
  SetProgramFolder(root_ / "p\\");
  SetFolders(std::nullopt, root_ / "p\\");
  const std::string p = root_ / "p\\";
  const std::string up = root_ / "";
  // With the program and disk folders both at p, the places are p itself, then its Disk2
  // subfolder, then Disk2 beside it. A place shared by both folders is listed once.
  EXPECT_EQ(NearbyDiskFolders(2), (std::vector<std::string>{p, p + "Disk2\\", up + "Disk2\\"}));
  EXPECT_EQ(
      NearbyDiskFolders(kAnyDisk),
      (std::vector<std::string>{p, p + "Disk1\\", p + "Disk2\\", up + "Disk1\\", up + "Disk2\\"}));
}

}  // namespace
