// 272-byte record files: written, read back strictly, and year-position order checked.
#include <gtest/gtest.h>

#include <functional>

#include "media/record_file.h"

namespace lexo::disk::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The values include a negative first value, a text containing ';' and an empty text. All of them
// must come back unchanged.
TEST(RecordFile, WrittenRecordsReadBack) {
  std::vector<Record> records = {
      {-12, 40, "-776"}, {300, 0, "g_s1896;\xC0\xF4\xE8\xED\xFB"}, {0, 0, ""}};
  auto bytes = EncodeRecords(records);
  ASSERT_TRUE(bytes);
  // The file is a 2-byte head followed by one fixed-size record per entry.
  EXPECT_EQ(bytes->size(), 2 + 3 * kRecordSize);
  std::string problem;
  auto back = ReadRecords(*bytes, problem);
  ASSERT_TRUE(back) << problem;
  ASSERT_EQ(back->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*back)[i].first, records[i].first);
    EXPECT_EQ((*back)[i].second, records[i].second);
    EXPECT_EQ((*back)[i].text, records[i].text);
  }
}

TEST(RecordFile, TextsThatCannotBeStoredAreRefused) {
  // A text may hold at most 255 bytes and no zero byte. So 256 bytes, or an embedded zero, are
  // refused.
  EXPECT_FALSE(EncodeRecords({{0, 0, std::string(256, 'a')}}));
  EXPECT_TRUE(EncodeRecords({{0, 0, std::string(255, 'a')}}));
  EXPECT_FALSE(EncodeRecords({{0, 0, std::string("a\0b", 3)}}));
}

TEST(RecordFile, DamagedFilesAreRefused) {
  const Bytes good = *EncodeRecords({{1, 2, "1900"}, {3, 4, "1910"}});
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // Offsets count from the 2-byte head. The first record's bytes 16 to 272 are filled with 'x' to
  // the record's end, so no zero ends its text. Byte 4 of that record must be zero. Byte 0 of the
  // file, set to 3, claims more records than the two present.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut record", [](Bytes& b) { b.pop_back(); }},
      {"trailing bytes", [](Bytes& b) { b.push_back(0); }},
      {"count too large", [](Bytes& b) { b[0] = 3; }},
      {"text without its zero",
       [](Bytes& b) { std::fill(b.begin() + 2 + 16, b.begin() + 2 + 272, 'x'); }},
      {"unused word set", [](Bytes& b) { b[2 + 4] = 1; }},
  };
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    std::string problem;
    EXPECT_FALSE(ReadRecords(bytes, problem)) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
}

TEST(RecordFile, YearPositionsMustIncrease) {
  struct Case {
    std::vector<Record> records;
    bool good;
  };
  // Each text must be a year, and both the years and the first values must strictly increase. An
  // empty list passes. A repeated year, a falling year, a repeated first value or a text that is
  // not a number fails.
  const Case cases[] = {
      {{}, true},
      {{{0, 0, "-776"}, {10, 0, "-500"}, {20, 0, "0"}, {30, 0, "1896"}}, true},
      {{{0, 0, "1900"}, {10, 0, "1900"}}, false},
      {{{0, 0, "1910"}, {10, 0, "1900"}}, false},
      {{{10, 0, "1900"}, {10, 0, "1910"}}, false},
      {{{0, 0, "1900"}, {10, 0, "19x"}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckYearPositions(c.records).empty(), c.good) << c.records.size();
}

}  // namespace
}  // namespace lexo::disk::media
