// Query texts, media pairs, the label table, journal payload shapes and hit stepping.
#include "search/query_text.h"

#include <gtest/gtest.h>

#include "plat/cp1251.h"

namespace lexo {
namespace {

std::string Cp(std::string_view utf8) {
  return plat::cp1251::FromUtf8(utf8);
}

// FoldYo changes the text in place. Both the capital Ё and the small ё become Е and е, and letters
// that are already Е, such as those in ЕЛЬ, stay as they are.
TEST(FoldYo, BothCasesBecomeYe) {
  std::string text = Cp("Ёлка зелёная, ЕЛЬ");
  FoldYo(text);
  EXPECT_EQ(text, Cp("Елка зеленая, ЕЛЬ"));
}

// One row of the NEAR rewrite table: the typed text, the query it must become, and how many words
// one match spans.
struct NearCase {
  const char* text;
  const char* query;
  int wordsPerMatch;
};

TEST(MakeNearQuery, RewritesEveryFollowingWord) {
  // A single word is left as it is. Two blanks split off an empty middle word, which is still
  // joined with NEAR and counted, so "a  b" spans 3 words. An empty text still counts as one word.
  const NearCase cases[] = {
      {"a b c", "a NEAR b NEAR c", 3},
      {"one", "one", 1},
      {"a  b", "a NEAR  NEAR b", 3},  // two spaces give an empty word
      {"", "", 1},
  };
  for (const NearCase& c : cases) {
    NearQuery near = MakeNearQuery(c.text);
    EXPECT_EQ(near.text, c.query) << c.text;
    EXPECT_EQ(near.wordsPerMatch, c.wordsPerMatch) << c.text;
  }
}

// 127 one-letter words grow six-fold while rewritten; the query keeps to the limit and counts
// only the words it holds.
TEST(MakeNearQuery, LongTextStaysWithinTheLimitAndCountsItsWords) {
  std::string text;
  // The first word gets no leading blank, so the text is 127 letters and 126 blanks, 253 bytes in
  // all.
  for (int i = 0; i < 127; ++i) text += std::string(i ? " " : "") + static_cast<char>('a' + i % 26);
  NearQuery near = MakeNearQuery(text);
  EXPECT_LE(near.text.size(), kQueryLimit);
  // The count is one plus each " NEAR " join, so wordsPerMatch must match the words that survived
  // the limit, not the 127 typed.
  int words = 1;
  // The search resumes 6 bytes on, the length of " NEAR ", so a join is never counted twice.
  for (std::size_t at = 0; (at = near.text.find(" NEAR ", at)) != std::string::npos; at += 6) {
    ++words;
  }
  EXPECT_EQ(near.wordsPerMatch, words);
  // The cut must still leave a sizeable query, not one cut down to a handful of words.
  EXPECT_GT(words, 30);
  // Blanks alone: every word empty, still bounded.
  NearQuery blanks = MakeNearQuery(std::string(255, ' '));
  EXPECT_LE(blanks.text.size(), kQueryLimit);
}

// A pair is kept only when its label ends with a semicolon, so the trailing "t5" is dropped and
// ";;" gives one pair of empty strings.
TEST(ReadMediaPairs, PairsEndWithSemicolons) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ReadMediaPairs("t0;Фото;t5;Вратарь;"), (Pairs{{"t0", "Фото"}, {"t5", "Вратарь"}}));
  EXPECT_EQ(ReadMediaPairs("t0;Фото;t5"), (Pairs{{"t0", "Фото"}}));
  EXPECT_EQ(ReadMediaPairs(""), Pairs{});
  EXPECT_EQ(ReadMediaPairs(";;"), (Pairs{{"", ""}}));
}

// Records are ordered by topic and keep insertion order among equal topics, giving 2, 5, 5, 5, 9.
// The 80-byte label is cut to kLabelLimit and sits at index 3.
TEST(LabelTable, EqualTopicsKeepTheirOrderAndTheCursorWalksThem) {
  LabelTable table;
  table.Insert(5, "b1");
  table.Insert(2, "a1");
  table.Insert(5, "b2");
  table.Insert(9, "c");
  table.Insert(5, std::string(80, 'x'));
  ASSERT_EQ(table.Records().size(), 5u);
  EXPECT_EQ(table.Records()[3].label.size(), kLabelLimit);
  EXPECT_EQ(table.Records()[4].label, "c");
  // MediaLabel advances the cursor it is given, so repeated calls for topic 5 return its labels in
  // turn and then nullopt.
  std::size_t cursor = 0;
  EXPECT_EQ(table.MediaLabel(5, cursor), "b1");
  EXPECT_EQ(table.MediaLabel(5, cursor), "b2");
  EXPECT_EQ(table.MediaLabel(5, cursor), std::string(kLabelLimit, 'x'));
  EXPECT_EQ(table.MediaLabel(5, cursor), std::nullopt);
  // One fresh cursor is used for rising topics. A miss on 3 still lets 9 be found afterwards, and
  // 10, past every record, gives nullopt.
  std::size_t other = 0;
  EXPECT_EQ(table.MediaLabel(3, other), std::nullopt);  // a larger topic comes first
  EXPECT_EQ(table.MediaLabel(9, other), "c");
  EXPECT_EQ(table.MediaLabel(10, other), std::nullopt);
}

// Builds payloads from small integers, each cast to one byte.
std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  std::vector<unsigned char> out;
  for (int v : values) out.push_back(static_cast<unsigned char>(v));
  return out;
}

TEST(WordCondition, RoundTripAndShapeChecks) {
  WordCondition condition{3, "abc"};
  // The payload is a 4-byte field, a 4-byte little-endian text length, and then the text. {3,
  // "abc"} gives 8 + 3 = 11 bytes, and the empty condition gives the bare 8-byte header.
  auto payload = condition.Encode();
  EXPECT_EQ(payload.size(), 11u);
  EXPECT_EQ(WordCondition::Decode(payload), condition);
  WordCondition empty;
  EXPECT_EQ(empty.Encode().size(), 8u);
  EXPECT_EQ(WordCondition::Decode(empty.Encode()), empty);

  struct Bad {
    const char* what;
    std::vector<unsigned char> payload;
  };
  // Decode needs the whole header, a stated length exactly equal to the bytes that follow, and a
  // length without the sign bit. The four bytes FF FF FF FF read as -1.
  const Bad bad[] = {
      {"short", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0})},
      {"length past the end", Bytes({0, 0, 0, 0, 5, 0, 0, 0, 'a'})},
      {"length short of the end", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 'a'})},
      {"negative length", Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const Bad& b : bad) EXPECT_EQ(WordCondition::Decode(b.payload), std::nullopt) << b.what;
  std::vector<unsigned char> tooLong = WordCondition{-1, std::string(300, 'a')}.Encode();
  EXPECT_EQ(tooLong.size(), 8 + kQueryLimit);  // cut when written
  // This payload is well formed, with 256 stated and 256 present, yet decoding still fails, so
  // Decode bounds the length as well as checking it against the size.
  tooLong = Bytes({0, 0, 0, 0, 0, 1, 0, 0});   // length 256
  tooLong.resize(8 + 256, 'a');
  EXPECT_EQ(WordCondition::Decode(tooLong), std::nullopt);
}

// Each int32 takes 4 bytes, so four numbers give 16 bytes and round-trip, including -1 and values
// past 16 bits. A payload one byte short is refused, while an empty one decodes to an empty vector
// rather than nullopt.
TEST(Numbers, MultiplesOfFourOnly) {
  std::vector<std::int32_t> numbers = {0, 3, -1, 70000};
  auto payload = EncodeNumbers(numbers);
  EXPECT_EQ(payload.size(), 16u);
  EXPECT_EQ(DecodeNumbers(payload), numbers);
  payload.pop_back();
  EXPECT_EQ(DecodeNumbers(payload), std::nullopt);
  EXPECT_EQ(DecodeNumbers({}), std::vector<std::int32_t>{});
}

// Stepping stops at the last whole match even when the count is not a multiple of the words
// per match.
struct StepCase {
  int count;
  int wordsPerMatch;
  std::vector<int> nextPositions;  // positions NEXT reaches from the start
  // The "n / m" text shown before any step and after the last one. It is empty when there are no
  // hits.
  const char* firstCounter;
  const char* lastCounter;
};

TEST(HitStepper, NextStopsAtTheLastWholeMatch) {
  // Whole matches start at multiples of wordsPerMatch while their last word is below count. For
  // count 5 and 2 words per match, starts 0 and 2 qualify, but 4 would need word 5, so Next
  // reaches only 2. For count 3 and 2 words per match, only start 0 exists, so Next is off and the
  // counter stays "1 / 1".
  const StepCase cases[] = {
      {9, 3, {3, 6}, "1 / 3", "3 / 3"},
      {5, 2, {2}, "1 / 2", "2 / 2"},
      {3, 2, {}, "1 / 1", "1 / 1"},
      {1, 1, {}, "1 / 1", "1 / 1"},
      {0, 1, {}, "", ""},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << "," << c.wordsPerMatch);
    HitStepper stepper;
    stepper.Start(c.count, c.wordsPerMatch);
    EXPECT_FALSE(stepper.PrevEnabled());
    EXPECT_EQ(stepper.NextEnabled(), !c.nextPositions.empty());
    EXPECT_EQ(stepper.Counter(), c.firstCounter);
    std::vector<int> positions;
    while (stepper.NextEnabled()) {
      ASSERT_TRUE(stepper.Next());
      positions.push_back(stepper.Position());
      EXPECT_TRUE(stepper.PrevEnabled());
      ASSERT_LT(stepper.Position() + c.wordsPerMatch - 1, c.count);  // a hit that exists
    }
    EXPECT_EQ(positions, c.nextPositions);
    // Next past the last match reports failure. Prev is then repeated until it refuses, which must
    // bring the position back to 0 and restore Next's enabled state.
    EXPECT_FALSE(stepper.Next());
    EXPECT_EQ(stepper.Counter(), c.lastCounter);
    while (stepper.Prev()) {
    }
    EXPECT_EQ(stepper.Position(), 0);
    EXPECT_EQ(stepper.NextEnabled(), !c.nextPositions.empty());
  }
}

}  // namespace
}  // namespace lexo
