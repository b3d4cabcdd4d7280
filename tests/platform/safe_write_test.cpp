// Whole-file replacement that never leaves a cut file, and batched profile edits that replace
// the file once: failures at every byte, a failing rename, a stale temporary file, kept
// permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "plat/profile.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace {

using lexo::testing::TempFolder;

class SafeWriteTest : public ::testing::Test {
 protected:
  // Clears any injected write faults after every test, so a test that stops early cannot leave
  // later writes failing.
  void TearDown() override { plat::SetWriteFaults({}); }
  // A failed read yields "<missing>", which matches none of the contents the tests expect, so a
  // vanished file fails the comparison.
  std::string Content() { return plat::ReadWholeFile(path_).value_or("<missing>"); }
  // The temporary file is the target's name with ".tmp" added; if it still exists after a write,
  // the write did not clean up.
  bool TemporaryLeft() const { return std::filesystem::exists(folder_.HostPath("user.bmk.tmp")); }
  ::ino_t Inode() const {
    // Zero-initialised, so the inode reads as zero if stat fails.
    struct stat info {};
    ::stat(folder_.HostPath("user.bmk").c_str(), &info);
    return info.st_ino;
  }

  TempFolder folder_;
  std::string path_ = folder_ / "user.bmk";
};

TEST_F(SafeWriteTest, AFailureAtAnyByteLeavesTheOldFileWhole) {
  const std::string old = "[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=old\r\n";
  const std::string fresh = "[COMMON]\r\nITEM=2\r\n[TOM1]\r\nNAME=new volume\r\n";
  ASSERT_TRUE(plat::WriteWholeFile(path_, old));
  // Failing at each offset from 0 to size()-1 covers a fault before the first byte, one inside
  // each CRLF pair, and one just before the last byte.
  for (std::size_t cut = 0; cut < fresh.size(); ++cut) {
    SCOPED_TRACE(cut);
    // The first field is the byte offset at which writing fails; the second, set true in the
    // rename test, makes the final rename fail.
    plat::SetWriteFaults({cut, false});
    EXPECT_FALSE(plat::WriteWholeFile(path_, fresh));
    EXPECT_EQ(Content(), old);
    EXPECT_FALSE(TemporaryLeft());
  }
  // With the faults cleared, the same write succeeds, which shows the injected failures left no
  // lasting state.
  plat::SetWriteFaults({});
  EXPECT_TRUE(plat::WriteWholeFile(path_, fresh));
  EXPECT_EQ(Content(), fresh);
}

TEST_F(SafeWriteTest, AFailingRenameLeavesTheOldFileAndNoTemporary) {
  ASSERT_TRUE(plat::WriteWholeFile(path_, "old"));
  // There is no byte fault here, only a failing rename: the temporary file is written in full, yet
  // it must still be removed and the target left untouched.
  plat::SetWriteFaults({std::nullopt, true});
  EXPECT_FALSE(plat::WriteWholeFile(path_, "new"));
  EXPECT_EQ(Content(), "old");
  EXPECT_FALSE(TemporaryLeft());
}

TEST_F(SafeWriteTest, AStaleTemporaryIsReplacedAndTheFileIsNewEachTime) {
  // A temporary file left over from an interrupted write must neither block the next write nor end
  // up as the file's content.
  ASSERT_TRUE(folder_.WriteFile("user.bmk.tmp", "half a file from a crash"));
  ASSERT_TRUE(plat::WriteWholeFile(path_, "first"));
  EXPECT_EQ(Content(), "first");
  EXPECT_FALSE(TemporaryLeft());
  ::ino_t before = Inode();
  ASSERT_TRUE(plat::WriteWholeFile(path_, "second"));
  EXPECT_EQ(Content(), "second");
  // Replaced by a rename, never rewritten in place.
  EXPECT_NE(Inode(), before);
}

TEST_F(SafeWriteTest, PermissionsOfTheOldFileStay) {
  ASSERT_TRUE(plat::WriteWholeFile(path_, "old"));
  // Sets the mode to owner read/write plus group read; the file that replaces it must carry
  // exactly this mode.
  std::filesystem::permissions(folder_.HostPath("user.bmk"),
                               std::filesystem::perms::owner_read |
                                   std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read);
  ASSERT_TRUE(plat::WriteWholeFile(path_, "new"));
  auto perms = std::filesystem::status(folder_.HostPath("user.bmk")).permissions();
  EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                       std::filesystem::perms::group_read);
}

TEST_F(SafeWriteTest, ABatchedEditReadsOnceAndReplacesTheFileOnce) {
  plat::Profile profile(path_);
  ASSERT_TRUE(profile.WriteString("TOM4", "ITEM", "2"));
  ASSERT_TRUE(profile.WriteString("TOM4", "TOPIC1", "1@0@-1@a@"));
  ASSERT_TRUE(profile.WriteString("TOM4", "TOPIC2", "2@0@-1@b@"));
  ::ino_t before = Inode();
  // From here on, edits stay in the profile's memory: none of the four calls below touches the
  // file, and the unchanged inode checks this.
  profile.BeginEdit();
  EXPECT_TRUE(profile.DeleteKey("TOM4", "TOPIC1"));
  EXPECT_TRUE(profile.WriteString("TOM4", "TOPIC1", "2@0@-1@b@"));
  EXPECT_TRUE(profile.DeleteKey("TOM4", "TOPIC2"));
  EXPECT_TRUE(profile.WriteString("TOM4", "ITEM", "1"));
  // Reads see the edit; the file does not, until the commit.
  EXPECT_EQ(profile.ReadInt("TOM4", "ITEM", 0), 1);
  // A second Profile on the same path reads the file, so it still sees the 2 that was written
  // before the edit began.
  EXPECT_EQ(plat::Profile(path_).ReadInt("TOM4", "ITEM", 0), 2);
  EXPECT_EQ(Inode(), before);
  EXPECT_TRUE(profile.CommitEdit());
  EXPECT_FALSE(profile.Editing());
  // The inode changes once, so the commit replaced the whole file rather than rewriting it in
  // place.
  EXPECT_NE(Inode(), before);
  plat::Profile reread(path_);
  EXPECT_EQ(reread.ReadInt("TOM4", "ITEM", 0), 1);
  // TOPIC1 was deleted and then rewritten with TOPIC2's old value, and TOPIC2 was deleted, so only
  // TOPIC1 keeps that value.
  EXPECT_EQ(reread.ReadString("TOM4", "TOPIC1"), "2@0@-1@b@");
  EXPECT_FALSE(reread.HasKey("TOM4", "TOPIC2"));
}

TEST_F(SafeWriteTest, AFailedCommitOrACancelledEditKeepsTheFile) {
  plat::Profile profile(path_);
  ASSERT_TRUE(profile.WriteString("COMMON", "ITEM", "3"));
  const std::string old = Content();
  profile.BeginEdit();
  profile.WriteString("COMMON", "ITEM", "4");
  // A fault at byte 5 makes the commit's write fail partway through; the file must still hold the
  // content read before the edit.
  plat::SetWriteFaults({5, false});
  EXPECT_FALSE(profile.CommitEdit());
  EXPECT_EQ(Content(), old);
  plat::SetWriteFaults({});
  // A new edit starts after the failed commit; cancelling it throws away the section deletion.
  profile.BeginEdit();
  profile.DeleteSection("COMMON");
  profile.CancelEdit();
  EXPECT_EQ(Content(), old);
  // The profile's own read gives 3, so neither the cancelled deletion nor the uncommitted 4
  // remains in memory.
  EXPECT_EQ(profile.ReadInt("COMMON", "ITEM", 0), 3);
}

}  // namespace
