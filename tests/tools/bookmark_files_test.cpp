// The bookmark files: global volume numbers across the author's and the reader's file, records
// and their fields, each reader action written once, deletions that renumber every later key,
// renames that keep the other fields, '@' kept out of names, damaged counts, a missing author
// file.
#include "tools/bookmark_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plat/profile.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace lexo::testing {
namespace {

class BookmarkFilesTest : public ::testing::Test {
 protected:
  // A failed ASSERT here only returns from this helper, so the calling test keeps running after a
  // write that did not happen.
  void Author(std::string_view text) { ASSERT_TRUE(plat::WriteWholeFile(author_, text)); }
  void User(std::string_view text) { ASSERT_TRUE(plat::WriteWholeFile(user_, text)); }
  // A missing file reads as "<missing>", so a comparison fails with a readable value instead of an
  // empty optional.
  std::string UserText() const { return plat::ReadWholeFile(user_).value_or("<missing>"); }
  std::string Key(std::string_view section, std::string_view key) const {
    return plat::Profile(user_).ReadString(section, key, "<none>", 4096);
  }

  // The folder must be declared before the two paths, because members are built in declaration
  // order and both paths are built from it.
  TempFolder folder_;
  std::string author_ = folder_ / "autor.bmk";
  std::string user_ = folder_ / "user.bmk";
};

// COMMON/ITEM counts the volumes and each TOMn/ITEM counts its TOPICk records. Only the first of
// the three author volumes holds a bookmark, and its fields are split by '@'.
constexpr std::string_view kThreeAuthorVolumes =
    "[COMMON]\r\nITEM=3\r\n[TOM1]\r\nNAME=Один\r\nITEM=1\r\nTOPIC1=10@0@-1@Статья@\r\n"
    "[TOM2]\r\nNAME=Два\r\nITEM=0\r\n[TOM3]\r\nNAME=Три\r\nITEM=0\r\n";

// Volume numbers run across both files: with three author volumes, the reader's first volume has
// index 3 and is stored as TOM4, while the reader's COMMON/ITEM counts only its own volumes, here
// 1.
TEST_F(BookmarkFilesTest, AFirstUserVolumeIsNumberedPastTheAuthorsOnes) {
  Author(kThreeAuthorVolumes);
  BookmarkFiles files(author_, user_);
  EXPECT_EQ(files.AuthorCount(), 3);
  EXPECT_EQ(files.UserCount(), 0);
  ASSERT_TRUE(files.CreateVolume("Мои закладки"));
  EXPECT_EQ(Key("COMMON", "ITEM"), "1");
  EXPECT_EQ(Key("TOM4", "NAME"), "Мои закладки");
  EXPECT_EQ(files.VolumeNames().back(), "Мои закладки");
  EXPECT_TRUE(files.IsUserVolume(3));
  // Indices 0 to 2 are the author's volumes, which stay read-only, so adding to any of them fails.
  for (int author = 0; author < 3; ++author) {
    EXPECT_FALSE(files.IsUserVolume(author));
    EXPECT_FALSE(files.AddBookmark(author, {}));
  }
  // A long name is stored cut to 200 characters.
  ASSERT_TRUE(files.CreateVolume(std::string(300, 'x')));
  EXPECT_EQ(Key("TOM5", "NAME"), std::string(200, 'x'));
  // Nothing is made of an empty name.
  EXPECT_FALSE(files.CreateVolume(""));
  // Two volumes exist, the first one and the cut 300-character one; the empty name added nothing.
  EXPECT_EQ(files.UserCount(), 2);
}

// Deleting index 1 drops TOPIC2. TOPIC3 and TOPIC4 move down to TOPIC2 and TOPIC3, the last key is
// removed, ITEM goes from 4 to 3, and keys such as NAME are kept.
TEST_F(BookmarkFilesTest, DeletingABookmarkMovesEveryLaterKeyDown) {
  User(
      "[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=Том\r\nITEM=4\r\nTOPIC1=1@0@-1@a@\r\n"
      "TOPIC2=2@0@-1@b@\r\nTOPIC3=3@0@-1@c@\r\nTOPIC4=4@0@-1@d@\r\n");
  // An empty author path means there is no author file, so the reader's first volume has index 0
  // and can be written.
  BookmarkFiles files("", user_);
  ASSERT_TRUE(files.DeleteBookmark(0, 1));
  EXPECT_EQ(Key("TOM1", "ITEM"), "3");
  EXPECT_EQ(Key("TOM1", "TOPIC1"), "1@0@-1@a@");
  EXPECT_EQ(Key("TOM1", "TOPIC2"), "3@0@-1@c@");
  EXPECT_EQ(Key("TOM1", "TOPIC3"), "4@0@-1@d@");
  EXPECT_EQ(Key("TOM1", "TOPIC4"), "<none>");
  EXPECT_EQ(Key("TOM1", "NAME"), "Том");
}

TEST_F(BookmarkFilesTest, ALargeVolumeLosesOnlyTheDeletedBookmark) {
  // 150 records with 90-character tails make a large section, and NAME comes after all the topics,
  // so the rewrite must keep a key that follows the renumbered ones.
  std::string text = "[COMMON]\r\nITEM=2\r\n[TOM1]\r\nITEM=150\r\n";
  const std::string tail(90, 'z');
  for (int i = 1; i <= 150; ++i) {
    text += "TOPIC" + std::to_string(i) + "=" + std::to_string(i) + "@0@-1@" + tail + "@\r\n";
  }
  text += "NAME=Большой том\r\n[TOM2]\r\nNAME=Следующий\r\nITEM=0\r\n";
  User(text);
  BookmarkFiles files("", user_);
  ASSERT_EQ(files.VolumeCount(), 2);
  ASSERT_TRUE(files.DeleteBookmark(0, 1));
  std::vector<BookmarkRecord> left = files.ReadVolume(0);
  ASSERT_EQ(left.size(), 149u);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Address 2 is gone, so record 0 keeps address 1 and record i from 1 on holds address i+2. For
    // example, record 1 now holds 3 and the last, record 148, holds 150.
    EXPECT_EQ(left[i].address, i == 0 ? 1 : static_cast<int>(i) + 2);
  }
  // Reloading from disk shows that both names survived, including the section that follows the
  // large one.
  files.Load();
  EXPECT_EQ(files.VolumeNames(), (std::vector<std::string>{"Большой том", "Следующий"}));
  // The next add takes number 150 and overwrites nothing.
  ASSERT_TRUE(files.AddBookmark(0, {7, 0, -1, "new", ""}));
  EXPECT_EQ(files.ReadVolume(0).size(), 150u);
  EXPECT_EQ(files.ReadVolume(0).back().name, "new");
}

// Deleting index 3, which is TOM4 "A", moves TOM5 and TOM6 down one number with all their keys,
// lowers COMMON/ITEM from 3 to 2 and leaves no TOM6.
TEST_F(BookmarkFilesTest, DeletingAVolumeMovesTheLaterOnesDown) {
  Author(kThreeAuthorVolumes);
  User(
      "[COMMON]\r\nITEM=3\r\n[TOM4]\r\nNAME=A\r\nITEM=0\r\n[TOM5]\r\nNAME=B\r\nITEM=1\r\n"
      "TOPIC1=5@0@-1@b@\r\n[TOM6]\r\nNAME=C\r\nITEM=0\r\n");
  BookmarkFiles files(author_, user_);
  ASSERT_EQ(files.VolumeCount(), 6);
  ASSERT_TRUE(files.DeleteVolume(3));
  EXPECT_EQ(Key("COMMON", "ITEM"), "2");
  EXPECT_EQ(Key("TOM4", "NAME"), "B");
  EXPECT_EQ(Key("TOM4", "TOPIC1"), "5@0@-1@b@");
  EXPECT_EQ(Key("TOM5", "NAME"), "C");
  EXPECT_EQ(Key("TOM6", "NAME"), "<none>");
  EXPECT_EQ(files.VolumeNames(), (std::vector<std::string>{"Один", "Два", "Три", "B", "C"}));
  EXPECT_FALSE(files.DeleteVolume(0));  // an author volume
}

// Article is the fourth field and Media the fifth. A rename rewrites only the chosen one, keeps
// the three numbers, and fills an empty media field when that field is chosen.
TEST_F(BookmarkFilesTest, ARenameChangesOnlyItsField) {
  struct Case {
    const char* stored;
    BookmarkNameField field;
    const char* expected;
  };
  const Case cases[] = {
      {"12@3@-1@Статья@", BookmarkNameField::Article, "12@3@-1@Новое@"},
      {"12@3@7@Статья@Фото", BookmarkNameField::Article, "12@3@7@Новое@Фото"},
      {"12@3@7@Статья@Фото", BookmarkNameField::Media, "12@3@7@Статья@Новое"},
      {"12@3@7@Статья@", BookmarkNameField::Media, "12@3@7@Статья@Новое"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    User(std::string("[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=Т\r\nITEM=1\r\nTOPIC1=") + c.stored +
         "\r\n");
    BookmarkFiles files("", user_);
    ASSERT_TRUE(files.RenameBookmark(0, 0, "Новое", c.field));
    EXPECT_EQ(Key("TOM1", "TOPIC1"), c.expected);
    // A fresh BookmarkFiles reads back the same record that parsing the expected text gives, so
    // the stored text and the parsed record agree.
    EXPECT_EQ(BookmarkFiles("", user_).ReadVolume(0).at(0), BookmarkRecord::Parse(c.expected));
  }
}

TEST_F(BookmarkFilesTest, AnAtInANameNeverShiftsTheFields) {
  User("[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=Т\r\nITEM=0\r\n");
  BookmarkFiles files("", user_);
  ASSERT_TRUE(files.AddBookmark(0, {42, 5, 9, "a@b", "c@d"}));
  // '@' separates the fields, so each '@' in a name is stored as a space; otherwise "a@b" would
  // push the media name into a sixth field.
  EXPECT_EQ(Key("TOM1", "TOPIC1"), "42@5@9@a b@c d");
  ASSERT_TRUE(files.RenameBookmark(0, 0, "x@y", BookmarkNameField::Article));
  EXPECT_EQ(Key("TOM1", "TOPIC1"), "42@5@9@x y@c d");
  EXPECT_FALSE(IsNameCharacter('@'));
  EXPECT_TRUE(IsNameCharacter('a'));
}

// Parse fills the fields left to right. Missing fields keep the defaults -1, 0, -1 and two empty
// names, and anything past the fifth field is dropped. A number is read from its leading digits,
// after any spaces, and text without digits reads as 0: " 15x" gives 15 and "abc" gives 0.
TEST_F(BookmarkFilesTest, RecordsParseAsFarAsTheirFieldsGo) {
  struct Case {
    const char* value;
    BookmarkRecord record;
  };
  const Case cases[] = {
      {"", {-1, 0, -1, "", ""}},
      {"15", {15, 0, -1, "", ""}},
      {"15@2", {15, 2, -1, "", ""}},
      {"15@2@7@Имя", {15, 2, 7, "Имя", ""}},
      {"15@2@7@Имя@Медиа@лишнее", {15, 2, 7, "Имя", "Медиа"}},
      {" 15x@-2@abc@@", {15, -2, 0, "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(BookmarkRecord::Parse(c.value), c.record);
  }
  // The separator after the article name is always written, even when the media name is empty.
  EXPECT_EQ((BookmarkRecord{1, 2, -1, "n", ""}).Format(), "1@2@-1@n@");
}

// Only the volume's ITEM varies. The records are TOPIC1, an empty TOPIC2, a second TOPIC2 and
// TOPIC3, so the test bounds how many records a damaged count can yield.
TEST_F(BookmarkFilesTest, DamagedCountsNeitherHangNorInvent) {
  struct Case {
    const char* item;
    std::size_t shown;
  };
  // The second number is the most records allowed: a huge count is bounded by the three keys that
  // exist, negative, non-numeric or empty counts allow none, and 2 allows two.
  const Case cases[] = {{"2147483647", 3}, {"-5", 0}, {"text", 0}, {"2", 2}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A negative volume count yields no volumes. The file is then replaced for the case being
    // tested.
    User(std::string("[COMMON]\r\nITEM=-3\r\n"));
    EXPECT_EQ(BookmarkFiles("", user_).VolumeCount(), 0);
    User(std::string("[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=Т\r\nITEM=") + c.item +
         "\r\nTOPIC1=1@0@-1@a@\r\nTOPIC2=\r\nTOPIC2=2@0@-1@b@\r\nTOPIC3=3@0@-1@c@\r\n");
    BookmarkFiles files("", user_);
    // EXPECT_LE only sets an upper bound: a huge ITEM must neither make the reader run up to it
    // nor create records for keys that are not there.
    EXPECT_LE(files.ReadVolume(0).size(), c.shown);
  }
}

TEST_F(BookmarkFilesTest, AMissingAuthorFileStopsEveryWrite) {
  // The author file is named inside a subfolder that does not exist, so the author file is
  // missing. That makes the whole set read-only, and the reader's file is never created.
  BookmarkFiles files(folder_ / "absent\\autor.bmk", user_);
  EXPECT_FALSE(files.Writable());
  EXPECT_FALSE(files.CreateVolume("Том"));
  EXPECT_FALSE(std::filesystem::exists(folder_.HostPath("user.bmk")));
  // Without an author file at all the reader's file is written freely.
  BookmarkFiles free("", user_);
  EXPECT_TRUE(free.CreateVolume("Том"));
  // With no author path at all, the first volume the reader makes is TOM1.
  EXPECT_EQ(Key("TOM1", "NAME"), "Том");
}

}  // namespace
}  // namespace lexo::testing
