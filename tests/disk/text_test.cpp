// The converter from the UTF-8 sources to the disk's code page 1251 texts.
#include <gtest/gtest.h>

#include "common/disk_text.h"
#include "plat/cp1251.h"

namespace lexo::disk {
namespace {

using plat::cp1251::literals::operator""_cp;

// Each row converts one UTF-8 string. The expected bytes come either from the _cp literal, when
// every character has a code-page form, or from escapes for single bytes.
TEST(DiskTextTest, ConvertsEveryCharacterTheCodePageHas) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {"Cyrillic", "Агониады", std::string("Агониады"_cp)},
      {"yo", "ёЁ", "\xB8\xA8"},
      {"quotes and dash", "«Москва» — №1", std::string("«Москва» — №1"_cp)},
      {"currency sign for web links", "¤http://x.org", "\xA4http://x.org"},
      {"byte 0x98 through U+0098", "\xC2\x98", "\x98"},
      {"LF", "a\nb\n", "a\r\nb\r\n"},
      {"CR LF", "a\r\nb", "a\r\nb"},
      {"CR alone", "a\rb\r", "a\r\nb\r\n"},
      {"mixed ends", "a\r\n\nb\r", "a\r\n\r\nb\r\n"},
      {"byte-order mark dropped", "\xEF\xBB\xBFx", "x"},
  };
  for (const auto& c : cases) {
    DiskTextResult result = ToDiskText(c.utf8);
    EXPECT_FALSE(result.error) << c.what << ": " << result.message;
    EXPECT_EQ(result.bytes, c.bytes) << c.what;
  }
}

TEST(DiskTextTest, ACharacterWithoutAFormStopsWithLineAndColumn) {
  struct Case {
    const char* what;
    std::string utf8;
    int line, column;
    const char* message;
  };
  const Case cases[] = {
      {"multiplication sign", "4×100", 1, 2, "U+00D7"},
      {"arrow on line 3", "a\r\nb\n  → c", 3, 3, "U+2192"},
      {"after a CR", "x\ry€z✓", 2, 4, "U+2713"},
      {"broken UTF-8", "ab\xD0", 1, 3, "broken UTF-8"},
  };
  for (const auto& c : cases) {
    DiskTextResult result = ToDiskText(c.utf8);
    // ASSERT, so a missing error stops this test before result.error is dereferenced below.
    ASSERT_TRUE(result.error) << c.what;
    EXPECT_EQ(result.error->line, c.line) << c.what;
    EXPECT_EQ(result.error->column, c.column) << c.what;
    EXPECT_NE(result.message.find(c.message), std::string::npos)
        << c.what << ": " << result.message;
  }
  EXPECT_EQ(Located({"demo/x.ini", 3, 7}, "bad"), "demo/x.ini:3:7: bad");
}

// Text counts as UTF-8 here only with multibyte sequences. Plain ASCII reads the same in either
// encoding and is expected to give false, as is code-page Cyrillic.
TEST(DiskTextTest, UtfEightIsToldFromCodePageText) {
  EXPECT_TRUE(ReadsAsUtf8("Агониады"));
  EXPECT_FALSE(ReadsAsUtf8(std::string("Агониады"_cp)));
  EXPECT_FALSE(ReadsAsUtf8("plain ASCII"));
  EXPECT_FALSE(ReadsAsUtf8(std::string("«Ёлка» — ёж"_cp)));
}

}  // namespace
}  // namespace lexo::disk
