// List sources into list files: rows, numbers, labels and view orders (Russian alphabetical,
// numeric, ties in file order); the checker's reading refuses files that disagree.
#include <gtest/gtest.h>

#include "media/list_files.h"
#include "media/riff.h"

namespace lexo::disk::media {
namespace {

// Row fields each end with ';'. A tab follows, then the numbers separated by spaces, a tab and the
// label. "views 0n 1" asks for two views: one on field 0 with n, one on field 1 without.
constexpr std::string_view kSource =
    "# comment\n"
    "views 0n 1\n"
    "1960;Рим;\t1 201\tg_s1960\n"
    "1896;Афины;\t9 201\tg_s1896\n"
    "1956;Мельбурн;\t\tg_s1956\n"
    "1952;Ёкогама;\t2\tx1\n"
    "1924;Ельня;\t3\tx2\n";

// The order bytes hold each view's row indexes one view after another, four bytes per entry. Entry
// i of view v sits at byte (v*rows+i)*4, so view 1, row 2 reads byte 28.
std::vector<std::uint32_t> View(const ListFiles& files, std::size_t view, std::size_t rows) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < rows; ++i) out.push_back(Get32(files.order, (view * rows + i) * 4));
  return out;
}

TEST(ListFiles, RowsBecomeTheFourFiles) {
  Problems problems;
  auto source = ParseListSource(kSource, "l.lst", problems);
  ASSERT_TRUE(source);
  ASSERT_TRUE(problems.empty()) << problems.front().second;
  auto files = BuildListFiles(*source, "l.lst", problems);
  ASSERT_TRUE(files);
  // Rows end with CR LF, and the three-letter name takes three bytes, one per letter.
  EXPECT_EQ(files->items.substr(0, 11), "1960;\xD0\xE8\xEC;\r\n");
  EXPECT_EQ(files->numbers.substr(0, 8), "1;201;\r\n");
  // Rows 0 and 1 take 8 bytes each ("1;201;\r\n" and "9;201;\r\n"). The 1956 row therefore starts
  // at byte 16.
  EXPECT_EQ(files->numbers.substr(16, 2), "\r\n");  // a row without numbers
  EXPECT_EQ(files->labels.substr(0, 9), "g_s1960\r\n");
  // The years ascending are 1896, 1924, 1952, 1956 and 1960, which are rows 1, 4, 3, 2 and 0.
  EXPECT_EQ(View(*files, 0, 5), (std::vector<std::uint32_t>{1, 4, 3, 2, 0}));
  // Афины, Ельня, Ёкогама (ё after е), Мельбурн, Рим.
  EXPECT_EQ(View(*files, 1, 5), (std::vector<std::uint32_t>{1, 4, 3, 2, 0}));
  std::vector<std::string> found;
  // Reads the four files back together. On failure the reasons go into found; on success the
  // labels are returned by row.
  auto labels = CheckListFiles(files->items, files->numbers, files->labels, files->order, found);
  ASSERT_TRUE(labels) << found.front();
  EXPECT_EQ(labels->at(1), "g_s1896");
}

TEST(ListFiles, SourceFaultsAreReported) {
  const std::string_view cases[] = {
      "1960;Рим;\t1\tg\n",                                 // no views line
      "views 0n\n1960;Рим\t1\tg\n",                        // field without ';'
      "views 0n\n1960;Рим;\t1 x\tg\n",                     // not a number
      "views 2\n1960;Рим;\t1\tg\n",                        // no field 2
      "views 1n\n1960;Рим;\t1\tg\n",                       // field 1 not numeric
      "views 0\n1960;Рим;\t1 2 3 4 5 6 7 8 9 10 11\tg\n",  // eleven numbers
      "views 0\n1960;Рим;\t1\tлатиница\n",                 // label not ASCII
      "views 0\n1960;Рим;\t1\n",                           // no label
  };
  for (std::string_view text : cases) {
    Problems problems;
    // Only the reported problems are checked; the parse result is ignored.
    ParseListSource(text, "l.lst", problems);
    EXPECT_FALSE(problems.empty()) << text;
  }
}

TEST(ListFiles, CheckerRefusesDisagreeingFiles) {
  Problems problems;
  auto files = *BuildListFiles(*ParseListSource(kSource, "l.lst", problems), "l.lst", problems);
  struct Case {
    const char* name;
    ListFiles files;
  };
  // Each case starts from its own copy of the built files with exactly one change.
  auto changed = [&](auto change) {
    ListFiles copy = files;
    change(copy);
    return copy;
  };
  // The labels end with "x1\r\nx2\r\n", so cutting 9 bytes also removes the line end after
  // g_s1956. The order is indexed here by byte, four to an entry, so byte 4 belongs to the second
  // entry. The value 9 names a row past the five that exist.
  const Case cases[] = {
      {"a label line short", changed([](ListFiles& f) { f.labels.resize(f.labels.size() - 9); })},
      {"numbers without ';'", changed([](ListFiles& f) { f.numbers.replace(0, 6, "1 201"); })},
      {"long label", changed([](ListFiles& f) { f.labels.insert(0, std::string(40, 'x')); })},
      {"order cut", changed([](ListFiles& f) { f.order.resize(f.order.size() - 4); })},
      {"view repeats an item", changed([](ListFiles& f) { f.order[0] = f.order[4]; })},
      {"item past the end", changed([](ListFiles& f) { f.order[0] = 9; })},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    EXPECT_FALSE(
        CheckListFiles(c.files.items, c.files.numbers, c.files.labels, c.files.order, found))
        << c.name;
    EXPECT_FALSE(found.empty()) << c.name;
  }
}

}  // namespace
}  // namespace lexo::disk::media
