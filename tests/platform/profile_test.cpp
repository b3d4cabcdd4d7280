/*
 * Tests the profile reader and writer on description-style files. Reads ignore case in section and
 * key names and trim blanks around keys and values, but keep quotes. Sizes work like fixed
 * character buffers, so a value is cut to one less than the size. Writes keep unrelated lines,
 * reuse the existing spelling of a key, and end every line with CRLF. A profile notices changes
 * other code makes to its file between calls.
 */
#include "plat/profile.h"

#include <gtest/gtest.h>

#include "plat/stream.h"
#include "support/temp_folder.h"

namespace {

using lexo::testing::TempFolder;
using lexo::testing::TempSettings;

// profile_ is declared after path_, so it is built on the finished path. Write replaces the whole
// file, and Content returns "<missing>" when the file cannot be read.
class ProfileTest : public ::testing::Test {
 protected:
  void Write(std::string_view text) { ASSERT_TRUE(plat::WriteWholeFile(path_, text)); }
  std::string Content() { return plat::ReadWholeFile(path_).value_or("<missing>"); }

  TempFolder folder_;
  std::string path_ = folder_ / "inter.txt";
  plat::Profile profile_{path_};
};

TEST_F(ProfileTest, ReadsValuesRawWithBlanksRemoved) {
  Write(
      "; a comment\r\n"
      "[Main]\r\n"
      "  Button1 =  \"BUTTON\",\"OK\",\"CLOSE\"  \r\n"
      "Quoted=\"only\"\r\n"
      "Empty=\r\n"
      "Number = -1\r\n"
      "Text=abc\r\n"
      "[Other]\r\n"
      "Button1=other\r\n");
  struct Case {
    std::string_view section, key, fallback;
    std::size_t size;
    std::string_view expected;
  };
  // Size counts the terminator: size 8 keeps 7 characters, the fallback "dflt" with size 3 becomes
  // "df", and size 1 gives an empty string. An empty value reads as empty, not as the fallback.
  const Case cases[] = {
      {"Main", "Button1", "", 256, "\"BUTTON\",\"OK\",\"CLOSE\""},
      {"MAIN", "button1", "", 256, "\"BUTTON\",\"OK\",\"CLOSE\""},
      {"main", "Quoted", "", 256, "\"only\""},
      {"Main", "Button1", "", 8, "\"BUTTON"},
      {"Main", "Empty", "dflt", 256, ""},
      {"Main", "Missing", "dflt", 256, "dflt"},
      {"Missing", "Button1", "dflt", 3, "df"},
      {"Other", "Button1", "", 256, "other"},
      {"Main", "Text", "", 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile_.ReadString(c.section, c.key, c.fallback, c.size), c.expected)
        << c.section << "/" << c.key << " size " << c.size;
  }
}

// Only a leading number counts: "12abc" reads 12 and "abc" reads 0. Unlike ReadString, an empty or
// blank value gives the fallback, as a missing key or missing file does.
TEST_F(ProfileTest, ReadsIntegersWithTheFallbackKeptAsGiven) {
  Write("[S]\r\nA=42\r\nB= -7\r\nC=abc\r\nD=12abc\r\nE=\r\nF=  \t\r\n");
  struct Case {
    std::string_view key;
    int fallback, expected;
  };
  // An empty value reads as the fallback, as a missing key does; text that is not a number, 0.
  const Case cases[] = {{"A", -1, 42}, {"B", 0, -7}, {"C", 5, 0},        {"D", 0, 12},
                        {"E", 9, 9},   {"F", 4, 4},  {"Missing", -1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(profile_.ReadInt("S", c.key, c.fallback), c.expected) << c.key;
  EXPECT_EQ(plat::Profile(folder_ / "none.ini").ReadInt("S", "A", -1), -1);
}

// Writing "X" into section "a" replaces x's value but keeps its lowercase spelling. z is added
// after the section's last key, before the blank line. The new section C is appended at the end,
// and every LF becomes CRLF.
TEST_F(ProfileTest, WritingKeepsOtherLinesAndUsesCrLf) {
  Write("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  ASSERT_TRUE(profile_.WriteString("a", "X", "10"));
  ASSERT_TRUE(profile_.WriteString("A", "z", "3"));
  ASSERT_TRUE(profile_.WriteString("C", "w", "\"q\""));
  EXPECT_EQ(Content(),
            "; keep me\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=\"q\"\r\n");
  EXPECT_EQ(profile_.ReadString("C", "W"), "\"q\"");
}

// Deleting a key from a section that does not exist still succeeds and changes nothing. Deleting B
// removes its header with all its keys.
TEST_F(ProfileTest, DeletesKeysAndSections) {
  Write("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  ASSERT_TRUE(profile_.DeleteKey("a", "X"));
  ASSERT_TRUE(profile_.DeleteSection("b"));
  ASSERT_TRUE(profile_.DeleteKey("Missing", "x"));
  EXPECT_EQ(Content(), "[A]\r\ny=2\r\n");
}

// The comment line is not counted as an entry, and blanks around " = " are trimmed. WriteSection
// replaces the section's whole body but keeps its header spelled "[Marks]", and it creates a
// section that does not exist yet.
TEST_F(ProfileTest, WholeSectionReadAndWrite) {
  Write("[Marks]\r\nTOPIC1=first\r\n; note\r\nTOPIC2 = second\r\n[Next]\r\nk=v\r\n");
  auto entries = profile_.ReadSection("MARKS");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].key, "TOPIC2");
  EXPECT_EQ(entries[1].value, "second");

  ASSERT_TRUE(profile_.WriteSection("marks", {{"TOPIC1", "only"}}));
  EXPECT_EQ(Content(), "[Marks]\r\nTOPIC1=only\r\n[Next]\r\nk=v\r\n");
  ASSERT_TRUE(profile_.WriteSection("New", {{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(profile_.ReadSection("new").size(), 2u);
}

// For example, with size 16 the 17 bytes needed do not fit, so 14 bytes are kept
// ("k1=aaaa\0k2=bbb") and two NULs end the block, giving returned = size - 2. With size 10 this
// gives "k1=aaaa\0" plus the two NULs. A large size returns only the bytes actually used, without
// padding.
TEST_F(ProfileTest, SectionBlockIsCutLikeTheFixedBufferRead) {
  Write("[S]\r\nk1=aaaa\r\nk2=bbbb\r\n");
  // "k1=aaaa\0k2=bbbb\0" is 16 bytes; with the closing NUL it needs 17.
  struct Case {
    std::size_t size;
    std::uint32_t returned;
    bool truncated;
    std::string_view bytes;
  };
  const Case cases[] = {
      {1024, 16, false, std::string_view("k1=aaaa\0k2=bbbb\0\0", 17)},
      {17, 16, false, std::string_view("k1=aaaa\0k2=bbbb\0\0", 17)},
      {16, 14, true, std::string_view("k1=aaaa\0k2=bbb\0\0", 16)},
      {10, 8, true, std::string_view("k1=aaaa\0\0\0", 10)},
  };
  for (const auto& c : cases) {
    auto block = profile_.ReadSectionBlock("S", c.size);
    EXPECT_EQ(block.returned, c.returned) << c.size;
    EXPECT_EQ(block.truncated, c.truncated) << c.size;
    EXPECT_EQ(block.bytes, c.bytes) << c.size;
  }
  // The whole-section read never cuts, however long the section.
  std::string big = "[Big]\r\n";
  for (int i = 0; i < 2000; ++i) big += "TOPIC" + std::to_string(i) + "=some bookmark text\r\n";
  Write(big);
  // 2000 entries of about 27 bytes each are far over 10240, so the block read is cut while
  // ReadSection returns them all.
  EXPECT_EQ(profile_.ReadSection("Big").size(), 2000u);
  EXPECT_TRUE(profile_.ReadSectionBlock("Big", 10240).truncated);
}

// The second write has the same size and follows at once, so size alone cannot reveal the change.
// A second Profile of the same path sees the first one's write, and after the file is deleted the
// fallback comes back.
TEST_F(ProfileTest, AFileChangedBetweenReadsIsReadAgain) {
  // Same size, rewritten at once: the kept parse of the file must not answer.
  Write("[S]\r\nK=1\r\n");
  EXPECT_EQ(profile_.ReadString("S", "K"), "1");
  Write("[S]\r\nK=2\r\n");
  EXPECT_EQ(profile_.ReadString("S", "K"), "2");
  EXPECT_TRUE(profile_.WriteString("S", "K", "3"));
  EXPECT_EQ(profile_.ReadInt("S", "K", 0), 3);
  // Another profile of the same file sees the change too.
  plat::Profile other(path_);
  EXPECT_EQ(other.ReadString("S", "K"), "3");
  ASSERT_TRUE(plat::DeleteFile(path_));
  EXPECT_EQ(profile_.ReadString("S", "K", "gone"), "gone");
}

// A bare name resolves inside LEXO_SETTINGS_DIR, here a sub folder that does not yet exist.
// Reading it gives the fallback, and the first write creates the folder. A second profile spelled
// in a different case reads the same file.
TEST(ProfileLocation, BareNamesLiveInTheSettingsFolderWhichIsCreatedOnWrite) {
  TempSettings settings;
  ::setenv("LEXO_SETTINGS_DIR", (settings.Folder().Host() + "/sub").c_str(), 1);
  plat::Profile lx("LX.ini");
  EXPECT_EQ(lx.Path(), settings.Folder().Path() + "sub\\LX.ini");
  EXPECT_EQ(lx.ReadString("LEXOVIEW", "FirstTopic", "56900"), "56900");
  ASSERT_TRUE(lx.WriteString("LEXOVIEW", "FirstTopic", "123"));
  EXPECT_EQ(plat::Profile("lx.INI").ReadString("lexoview", "firsttopic"), "123");
}

}  // namespace
