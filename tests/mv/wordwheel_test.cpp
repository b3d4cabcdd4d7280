/*
 * Tests mv::WordWheel on a title compiled once per suite from inline source that declares wheel |c
 * and five topics carrying keys. The tests check entry order under case, ё and marker folding,
 * where Prefix lands, starred multi-word Search, and per-key address counts and ranges. A separate
 * test builds a wheel with no keys, which behaves differently at its edges.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "mv/text_fold.h"
#include "plat/cp1251.h"

using namespace plat::cp1251::literals;

namespace {

class WordWheelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto folder = mvtest::SharedFolder("wheel");
    // The marker character is spliced in as an ordinary string literal because escapes are not
    // interpreted inside a raw string.
    path_ = mvtest::Build(folder, "wheel.m14",
                          R"(
@wordwheel |c
@topic t1
key |c: ёж
body:
x
@end
@topic t2
key |c: Ель
key |c: ель
body:
x
@end
@topic t3
key |c: Жук
key |c: Еда
body:
x
@end
@topic t4
key |c: )"
                          "\u0098"
                          R"(Ёлочная игрушка
key |c: ЖУК
body:
x
@end
@topic t5
key |c: Abc
key |c: яма
key |c: Московский кремль
key |c: Кремлёвская стена московская
body:
x
@end
)");
    title_ = mv::Title::Open(path_);
    ASSERT_TRUE(title_);
    wheel_ = title_->OpenWordWheel("|c");
    ASSERT_TRUE(wheel_);
  }
  static void TearDownTestSuite() {
    wheel_.reset();
    title_.reset();
  }
  // Turns the entries into UTF-8 in wheel order so failures print readably.
  static std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < wheel_->Length(); ++i)
      out.push_back(mv::ToUtf8(*wheel_->Entry(i)));
    return out;
  }
  static std::string path_;
  static std::shared_ptr<mv::Title> title_;
  static std::shared_ptr<mv::WordWheel> wheel_;
};
std::string WordWheelTest::path_;
std::shared_ptr<mv::Title> WordWheelTest::title_;
std::shared_ptr<mv::WordWheel> WordWheelTest::wheel_;

// Case and ё fold, the marker byte is ignored, Latin sorts before Cyrillic, and spellings that
// fold alike share one entry (the first one written).
TEST_F(WordWheelTest, OrderFoldsCaseYoAndMarker) {
  // The eleven keys give nine entries, because Ель/ель and Жук/ЖУК each fold into one. With ё read
  // as е and the marker ignored, the order is еда < еж < елочная < ель, since о comes before ь.
  std::vector<std::string> want = {"Abc",
                                   "Еда",
                                   "ёж",
                                   "\u0098Ёлочная игрушка",
                                   "Ель",
                                   "Жук",
                                   "Кремлёвская стена московская",
                                   "Московский кремль",
                                   "яма"};
  EXPECT_EQ(Entries(), want);
}

// Prefix gives the index of the first entry that is not below the folded text, capped at the last
// index. For example, "ЕЛП" folds to "елп", which sorts after "елочная" (п after о) and before
// "ель", so it gives 4.
TEST_F(WordWheelTest, PrefixLookup) {
  struct Case {
    std::string_view text;
    std::int32_t want;
  };
  const Case cases[] = {
      {"", 0},       {"0"_cp, 0},  // before the first entry
      {"abc"_cp, 0}, {"е"_cp, 1},   {"ЕЖ"_cp, 2},
      {"ЕЛ"_cp, 3},  {"ёл"_cp, 3},  {"ЕЛП"_cp, 4},   // between "ёлочная" and "ель"
      {"ЕЛЬ"_cp, 4}, {"жу"_cp, 5},  {"жуки"_cp, 6},  // between entries
      {"я"_cp, 8},   {"яяя"_cp, 8},                  // after the last entry: count - 1
  };
  for (const auto& c : cases) EXPECT_EQ(wheel_->Prefix(c.text), c.want) << mv::ToUtf8(c.text);
}

// Each starred word may match any word of an entry, and an entry must match every word; the
// results are entry indices. "моск*" hits "Московский" in entry 7 and "московская" in entry 6. A
// query of only spaces gives null instead of an empty list.
TEST_F(WordWheelTest, StarredSearchNeedsEveryWord) {
  struct Case {
    std::string_view query;
    std::vector<std::int32_t> want;
  };
  const Case cases[] = {
      {"моск* "_cp, {6, 7}}, {"моск* крем* "_cp, {6, 7}}, {"кремл* стен* "_cp, {6}},
      {"ёлоч* "_cp, {3}},    {"елоч* игр* "_cp, {3}},     {"зебр* "_cp, {}},
  };
  for (const auto& c : cases) {
    auto found = wheel_->Search(c.query, nullptr);
    ASSERT_TRUE(found) << mv::ToUtf8(c.query);
    EXPECT_EQ(std::vector<std::int32_t>(found->Items().begin(), found->Items().end()), c.want)
        << mv::ToUtf8(c.query);
  }
  EXPECT_FALSE(wheel_->Search("  ", nullptr));
}

// KeyCount and KeyAddrs fold case in the key they are given.
TEST_F(WordWheelTest, KeyIndexCountsFirstAndLast) {
  // "Жук" and "ЖУК" are one key with two addresses in source order.
  EXPECT_EQ(wheel_->KeyCount("жук"_cp), 2);
  auto all = wheel_->KeyAddrs("ЖУК"_cp, 0, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], title_->AddrFromContext("t3"));
  EXPECT_EQ(all[1], title_->AddrFromContext("t4"));
  // KeyAddrs takes a start index and a count, so start 1 and count 1 gives the second address, t4.
  auto last = wheel_->KeyAddrs("жук"_cp, 1, 1);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0], title_->AddrFromContext("t4"));
  EXPECT_EQ(wheel_->KeyCount("ёлочная игрушка"_cp), 1);
  EXPECT_EQ(wheel_->KeyCount("нет"_cp), 0);
  EXPECT_TRUE(wheel_->KeyAddrs("нет"_cp, 0, 1).empty());
  // A start of 2 is past both addresses, so the result is empty.
  EXPECT_TRUE(wheel_->KeyAddrs("жук"_cp, 2, 1).empty());
}

// With no entries, Prefix gives -1 instead of capping at count - 1, Entry(0) is null, and an
// undeclared wheel name opens nothing.
TEST(EmptyWordWheelTest, PrefixOfAnEmptyWheelIsNone) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  auto title =
      mv::Title::Open(mvtest::Build(folder, "e.m14", "@wordwheel |w\n@topic a\nbody:\nx\n@end\n"));
  ASSERT_TRUE(title);
  auto wheel = title->OpenWordWheel("|w");
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->Length(), 0);
  EXPECT_EQ(wheel->Prefix("a"), -1);
  EXPECT_FALSE(wheel->Entry(0));
  EXPECT_FALSE(title->OpenWordWheel("|x"));
}

}  // namespace
