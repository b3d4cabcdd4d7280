/*
 * Checks how program paths, written with backslashes, map to host files. Each component is matched
 * against the disk without regard to case, Cyrillic names in code page 1251 included. Doubled
 * separators and "." components are ignored, and forward slashes are accepted. Resolving gives the
 * on-disk spelling; an empty or overlong path resolves to nothing. Also checked are the executable
 * and temp folders in program form, copying, replacing, and changing the current folder.
 */
#include "plat/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plat/cp1251.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace {

using lexo::testing::TempFolder;
using namespace plat::cp1251::literals;
using namespace std::string_literals;

TEST(Path, ComponentsMatchWithoutRegardToCase) {
  TempFolder root;
  // Creates the folders on the host side in UTF-8, then writes files through program paths in code
  // page 1251, so both encodings must meet at the same folder.
  std::filesystem::create_directories(root.Host() + "/Data/Interf/Скины");
  ASSERT_TRUE(plat::WriteWholeFile(root / "Data\\Interf\\X.BMP", "bmp"));
  ASSERT_TRUE(plat::WriteWholeFile(
      root.Path() + "Data\\Interf\\"s + std::string("Скины"_cp) + "\\Кнопка.bmp"_cp.data(), "k"));

  struct Case {
    std::string relative;
    bool exists;
  };
  const Case cases[] = {
      {"Data\\Interf\\X.BMP", true},
      {"data\\interf\\x.bmp", true},
      {"DATA/INTERF/x.Bmp", true},
      {"data\\\\interf\\.\\x.bmp", true},
      {std::string("data\\interf\\") + std::string("СКИНЫ\\кнопка.BMP"_cp), true},
      {"data\\interf\\y.bmp", false},
      {"data\\x.bmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::FileExists(root / c.relative), c.exists) << c.relative;
  }
  // Resolving returns the spelling on disk, not the one asked for.
  EXPECT_EQ(plat::ResolvePath(root / "data\\interf\\x.bmp"), root.Host() + "/Data/Interf/X.BMP");
  // A missing last component keeps its spelling, so files can be created through it.
  EXPECT_EQ(plat::ResolvePath(root / "data\\New.txt"), root.Host() + "/Data/New.txt");
  EXPECT_TRUE(plat::FolderExists(root / "DATA\\"));
}

// A 300-character component makes the path resolve to nothing, so existence checks fail and
// opening for writing gives null instead of touching the disk.
TEST(Path, OverlongPathsNameNoFile) {
  TempFolder root;
  std::string longName(300, 'a');
  EXPECT_EQ(plat::ResolvePath(root.Path() + longName), std::nullopt);
  EXPECT_EQ(plat::ResolvePath(""), std::nullopt);
  EXPECT_FALSE(plat::FileExists(root.Path() + longName));
  EXPECT_EQ(plat::Stream::Open(root.Path() + longName, plat::StreamMode::WriteBinary), nullptr);
}

// The executable path is in program form with no forward slash, and its folder is everything up to
// and including the last backslash.
TEST(Path, FoldersOfTheProgram) {
  std::string exe = plat::ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.find('/'), std::string::npos);
  EXPECT_EQ(plat::ExecutableFolder(), exe.substr(0, exe.rfind('\\') + 1));
  EXPECT_EQ(plat::TempFolder().back(), '\\');
  EXPECT_TRUE(plat::FileExists(exe));
}

TEST(Path, NameAndFolderParts) {
  EXPECT_EQ(plat::FileNameOf("a\\b\\c.txt"), "c.txt");
  EXPECT_EQ(plat::FolderOf("a\\b\\c.txt"), "a\\b\\");
  EXPECT_EQ(plat::FileNameOf("c.txt"), "c.txt");
  EXPECT_EQ(plat::FolderOf("c.txt"), "");
}

// The source is found in a different case. A missing source returns false and creates no target.
TEST(Path, CopyReplacesTheTarget) {
  TempFolder root;
  ASSERT_TRUE(plat::WriteWholeFile(root / "a.jpg", "new"));
  ASSERT_TRUE(plat::WriteWholeFile(root / "b.jpg", "old content"));
  EXPECT_TRUE(plat::CopyFileReplacing(root / "A.JPG", root / "b.jpg"));
  EXPECT_EQ(plat::ReadWholeFile(root / "b.jpg"), "new");
  EXPECT_FALSE(plat::CopyFileReplacing(root / "missing.jpg", root / "c.jpg"));
}

// The source is matched in any case and is gone afterwards. A target that is longer than the new
// content is fully replaced, not overwritten in part.
TEST(Path, ReplaceFileMovesOverTheTargetWhole) {
  TempFolder root;
  ASSERT_TRUE(plat::WriteWholeFile(root / "Struct.new", "new tree"));
  ASSERT_TRUE(plat::WriteWholeFile(root / "Struct.bin", "old tree, longer"));
  EXPECT_TRUE(plat::ReplaceFile(root / "struct.new", root / "STRUCT.BIN"));
  EXPECT_EQ(plat::ReadWholeFile(root / "Struct.bin"), "new tree");
  EXPECT_FALSE(plat::FileExists(root / "Struct.new"));
  // A missing source leaves the target alone.
  EXPECT_FALSE(plat::ReplaceFile(root / "gone.new", root / "Struct.bin"));
  EXPECT_EQ(plat::ReadWholeFile(root / "Struct.bin"), "new tree");
  // A target that does not exist yet is created.
  ASSERT_TRUE(plat::WriteWholeFile(root / "a.new", "a"));
  EXPECT_TRUE(plat::ReplaceFile(root / "a.new", root / "a.bin"));
  EXPECT_EQ(plat::ReadWholeFile(root / "a.bin"), "a");
}

// Both sides are resolved before comparing, because the current folder may be spelled differently
// from the path that was set. The original folder is restored so later tests are unaffected.
TEST(Path, CurrentFolderChangesAndComesBack) {
  TempFolder root;
  std::string before = plat::CurrentFolder();
  ASSERT_TRUE(plat::SetCurrentFolder(root.Path()));
  EXPECT_EQ(plat::ResolvePath(plat::CurrentFolder()), plat::ResolvePath(root.Path()));
  ASSERT_TRUE(plat::SetCurrentFolder(before));
}

}  // namespace
