/*
 * These tests check the folder state: the program, disk and disk data folders, the helpers that
 * join names onto them, and the description files. They also check that locating a disk in very
 * long folders reports not found. SetFolders with a fresh Instance and an empty disk folder
 * restores the start-up state.
 */
#include "shell/folders.h"

#include <gtest/gtest.h>

#include "plat/path.h"
#include "plat/stream.h"
#include "shell/disk.h"
#include "shell/settings.h"
#include "support/temp_folder.h"

namespace {

using namespace lexo;
using lexo::testing::TempFolder;
using lexo::testing::TempSettings;

TEST(Folders, StartUpPutsEverythingInTheProgramFolder) {
  SetFolders(Instance{}, "");
  ResetDescriptionFiles();
  EXPECT_EQ(ProgramDir(), plat::ExecutableFolder());
  // With no disk folder given, the disk and data folders fall back to the program folder.
  EXPECT_EQ(DiskDir(), ProgramDir());
  EXPECT_EQ(DiskDataDir(), ProgramDir());
  EXPECT_EQ(DiskDescriptionFile(), ProgramDir() + "datanew.txt");
  EXPECT_EQ(InProgramDir(""), ProgramDir());  // an empty name is the folder itself
  EXPECT_EQ(OnDisk("lexo.m14"), ProgramDir() + "lexo.m14");
}

TEST(Folders, DiskFolderBringsItsDataFolderAndDescriptionFile) {
  SetFolders(Instance{}, "");
  ResetDescriptionFiles();
  SetDiskFolder("\\media\\cd\\");
  EXPECT_EQ(DiskDir(), "\\media\\cd\\");
  EXPECT_EQ(DiskDataDir(), "\\media\\cd\\Data\\");
  EXPECT_EQ(InDiskData("Interf\\bk_find.bmp"), "\\media\\cd\\Data\\Interf\\bk_find.bmp");
  EXPECT_EQ(DiskDescriptionFile(), "\\media\\cd\\datanew.txt");
  EXPECT_EQ(ProgramDescriptionFile(), ProgramDir() + "datanew.txt");
  // A third argument sets the data folder directly instead of deriving it.
  SetFolders(std::nullopt, "", "\\data\\");
  EXPECT_EQ(DiskDataDir(), "\\data\\");
}

// Folders near and past the path limit: joins never overflow and long folders hold nothing.
TEST(Folders, LongFoldersGiveNotFoundInsteadOfOverflowing) {
  TempSettings settings;
  TempFolder root;
  const std::size_t base = root.Path().size();
  for (std::size_t length :
       {base + 2, std::size_t{255}, std::size_t{259}, std::size_t{260}, std::size_t{400}}) {
    SCOPED_TRACE(length);
    // The x's plus the trailing backslash make the folder exactly `length` bytes long.
    std::string folder = root.Path() + std::string(length - base - 1, 'x') + "\\";

    SetFolders(Instance{}, folder);
    // Joins return the whole path even past the limit, never a truncated one.
    EXPECT_EQ(OnDisk("disk1.id"), folder + "disk1.id");
    SetDiskFolder(folder);
    EXPECT_EQ(DiskDataDir(), folder + "Data\\");

    plat::Profile("LX.ini").WriteString("LEXOVIEW", "CDDir1", folder);
    DiskRequest request{1, folder};
    // "disk1.id" takes 8 bytes, so the marker path must fit within kMaxPath. Folders that are too
    // long are never created and must give 0.
    bool fits = folder.size() + 8 <= plat::kMaxPath;
    if (fits) {
      ASSERT_TRUE(plat::CreateFolder(folder));
      ASSERT_TRUE(plat::WriteWholeFile(folder + "disk1.id", ""));
    }
    EXPECT_EQ(LocateDisk(request), fits ? 1 : 0);
  }
}

}  // namespace
