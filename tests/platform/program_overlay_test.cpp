// The installed program folder's overlay: writes land in the user's folder, reads prefer it,
// deletes remove the overlay copy, and nothing changes without an overlay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "plat/path.h"
#include "plat/profile.h"
#include "plat/program_overlay.h"
#include "plat/resource.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// Reads the host file directly, around the overlay, so tests see which copy really changed. It
// gives an empty string when the file is missing.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class Overlay : public ::testing::Test {
 protected:
  // Builds an installed program folder containing Data/Struct.bin and the installed marker, then
  // maps it onto user_. user_ itself is not created here; writes create it as needed. TearDown
  // removes the overlay so later tests run without one.
  void SetUp() override {
    fs::create_directories(program_ / "Data");
    std::ofstream(program_ / "Data" / "Struct.bin") << "original";
    std::ofstream(program_ / std::string(kInstalledMarker));
    SetProgramOverlay(ProgramOverlay{program_.string(), user_.string()});
  }
  void TearDown() override { SetProgramOverlay(std::nullopt); }
  // Gives the program-form path of a file in the installed folder, which is the kind of path the
  // overlay redirects.
  std::string InProgram(const std::string& relative) const {
    return ToProgramPath((program_ / relative).string());
  }
  // Declaration order matters: temp_ is built first, and each later path is derived from the one
  // before it.
  lexo::testing::TempFolder temp_;
  fs::path root_ = temp_.HostPath();
  fs::path program_ = root_ / "lib" / "lexoview";
  fs::path user_ = root_ / "share";
};

// Before any write, the read falls through to the installed copy. After the write, the overlay
// copy is what reads return. A write to a new nested path creates the folders under user_ and
// never under the program folder.
TEST_F(Overlay, WritesLandInTheOverlayAndReadsPreferIt) {
  EXPECT_EQ(ReadWholeFile(InProgram("Data\\struct.bin")), "original");
  ASSERT_TRUE(WriteWholeFile(InProgram("Data\\Struct.bin"), "changed"));
  EXPECT_EQ(Read(program_ / "Data" / "Struct.bin"), "original") << "the program folder stays";
  EXPECT_EQ(Read(user_ / "Data" / "Struct.bin"), "changed");
  EXPECT_EQ(ReadWholeFile(InProgram("Data\\Struct.bin")), "changed");

  ASSERT_TRUE(WriteWholeFile(InProgram("Lists\\new\\agST.itt"), "table"));
  EXPECT_TRUE(fs::exists(user_ / "Lists" / "new" / "agST.itt")) << "folders made as needed";
  EXPECT_TRUE(FileExists(InProgram("Lists\\new\\agST.itt")));
  EXPECT_FALSE(fs::exists(program_ / "Lists"));
}

// Appending to a file that exists only in the program folder first copies it into the overlay, so
// the result is "original+more" there and the installed file is unchanged.
TEST_F(Overlay, AppendsStartFromWhatTheReaderSaw) {
  auto stream = Stream::Open(InProgram("Data\\Struct.bin"), StreamMode::AppendBinary);
  ASSERT_TRUE(stream);
  stream->Write("+more", 5);
  stream.reset();
  EXPECT_EQ(Read(user_ / "Data" / "Struct.bin"), "original+more");
  EXPECT_EQ(Read(program_ / "Data" / "Struct.bin"), "original");
}

// Deleting removes only the overlay copy, so the installed file shows through again. A second
// delete has no overlay copy to remove and returns false.
TEST_F(Overlay, DeletingRemovesTheOverlayCopyOnly) {
  ASSERT_TRUE(WriteWholeFile(InProgram("Data\\Struct.bin"), "changed"));
  EXPECT_TRUE(DeleteFile(InProgram("Data\\Struct.bin")));
  EXPECT_FALSE(fs::exists(user_ / "Data" / "Struct.bin"));
  EXPECT_TRUE(fs::exists(program_ / "Data" / "Struct.bin"));
  EXPECT_FALSE(DeleteFile(InProgram("Data\\Struct.bin"))) << "the installed file is never removed";
}

// The copy is read through the overlay and written into it. A profile on a program path also
// writes its file under user_ and reads it back from there.
TEST_F(Overlay, CopiesAndProfilesGoThroughIt) {
  ASSERT_TRUE(CopyFileReplacing(InProgram("Data\\Struct.bin"), InProgram("Data\\copy.bin")));
  EXPECT_EQ(Read(user_ / "Data" / "copy.bin"), "original");
  Profile bookmarks(InProgram("user.bmk"));
  ASSERT_TRUE(bookmarks.WriteString("Marks", "1", "x"));
  EXPECT_TRUE(fs::exists(user_ / "user.bmk"));
  EXPECT_EQ(bookmarks.ReadString("Marks", "1"), "x");
}

// The replacement file and the replaced file both live in the overlay. The new file moves over the
// overlay's Struct.bin, while the installed one keeps "original".
TEST_F(Overlay, AReplacementTakesTheOverlaysPlace) {
  ASSERT_TRUE(WriteWholeFile(InProgram("Data\\Struct.new"), "rewritten"));
  ASSERT_TRUE(ReplaceFile(InProgram("Data\\Struct.new"), InProgram("Data\\Struct.bin")));
  EXPECT_EQ(Read(user_ / "Data" / "Struct.bin"), "rewritten");
  EXPECT_FALSE(fs::exists(user_ / "Data" / "Struct.new"));
  EXPECT_EQ(Read(program_ / "Data" / "Struct.bin"), "original");
}

// A path outside the program folder is written where it points and never appears under user_.
TEST_F(Overlay, PathsOutsideTheProgramFolderAreUntouched) {
  fs::path elsewhere = root_ / "elsewhere.txt";
  ASSERT_TRUE(WriteWholeFile(ToProgramPath(elsewhere.string()), "here"));
  EXPECT_EQ(Read(elsewhere), "here");
  EXPECT_FALSE(fs::exists(user_ / "elsewhere.txt"));
}

// The resource folder is the one inside the program folder, and a file planted under
// user_/resources is ignored even though the overlay is active.
TEST_F(Overlay, ResourcesNeverComeFromTheOverlay) {
  fs::create_directories(program_ / "resources");
  fs::create_directories(user_ / "resources");
  std::ofstream(program_ / "resources" / "5.wav") << "mine";
  std::ofstream(user_ / "resources" / "5.wav") << "planted";
  ::setenv("LEXO_RESOURCE_DIR", (program_ / "resources").c_str(), 1);
  std::vector<unsigned char> bytes = LoadResource(5, ResourceKind::Wave);
  ::unsetenv("LEXO_RESOURCE_DIR");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
}

// With the overlay removed, writes change the installed file, and user_ is never created.
TEST_F(Overlay, WithoutAnOverlayWritesGoToTheProgramFolder) {
  SetProgramOverlay(std::nullopt);
  ASSERT_TRUE(WriteWholeFile(InProgram("Data\\Struct.bin"), "changed"));
  EXPECT_EQ(Read(program_ / "Data" / "Struct.bin"), "changed");
  EXPECT_FALSE(fs::exists(user_));
}

}  // namespace
