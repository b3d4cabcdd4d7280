// The search's own text work, apart from any window: preparing query texts, reading the
// context/label pairs of media topics, the label table, the journal payloads of the criterion
// panels and the hit stepping of the find-in-article window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexo {

inline constexpr std::size_t kQueryLimit = 255;  // the query field holds 255 characters
inline constexpr std::size_t kLabelLimit = 59;

// ё to е and Ё to Е in code page 1251: the index keeps both as е.
void FoldYo(std::string& cp1251);

// The "words near each other" form: "a b c" becomes "a NEAR b NEAR c". Two spaces in a row give
// an empty word. The result stays within the query limit by leaving out the words that would
// not fit whole, and words per match counts the words it holds.
struct NearQuery {
  std::string text;
  int wordsPerMatch = 1;
};
NearQuery MakeNearQuery(std::string_view text);

// The data text of a media topic: pairs of a context string and a label, each followed by ';'.
// A context without its label is left out.
std::vector<std::pair<std::string, std::string>> ReadMediaPairs(std::string_view data);

// Labels of media hits by article, in topic order; labels of one topic in the order they came.
class LabelTable {
 public:
  struct Record {
    std::int32_t topic = 0;
    std::string label;  // at most kLabelLimit bytes
    friend bool operator==(const Record&, const Record&) = default;
  };

  // Goes after every record with a smaller or equal topic number.
  void Insert(std::int32_t topic, std::string_view label);
  // From the cursor on: the next label of the topic, moving the cursor past it; nothing when a
  // record of a larger topic (or the end) comes first.
  std::optional<std::string> MediaLabel(std::int32_t topic, std::size_t& cursor) const;
  const std::vector<Record>& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

 private:
  std::vector<Record> records_;
};

// The word panel's condition (its journal payload): group number (-1 none), text length, text.
struct WordCondition {
  std::int32_t group = -1;
  std::string text;  // at most kQueryLimit bytes

  std::vector<unsigned char> Encode() const;
  // Size at least 8, length at most 255 and equal to size - 8; otherwise nothing.
  static std::optional<WordCondition> Decode(std::span<const unsigned char> payload);
  friend bool operator==(const WordCondition&, const WordCondition&) = default;
};

// 32-bit numbers, 4 bytes each (the media and rubric payloads).
std::vector<unsigned char> EncodeNumbers(std::span<const std::int32_t> numbers);
// Nothing when the size is not a multiple of 4.
std::optional<std::vector<std::int32_t>> DecodeNumbers(std::span<const unsigned char> payload);

// Stepping through the hits of the shown article, a match (words per match hits) at a time.
class HitStepper {
 public:
  void Start(int highlightCount, int wordsPerMatch);
  void Clear() { Start(0, 1); }
  // Both move by a match; false (and nothing changes) when the step is not allowed.
  bool Next();
  bool Prev();

  int Position() const { return position_; }
  int Count() const { return count_; }
  int WordsPerMatch() const { return wordsPerMatch_; }
  // Another whole match after the current one.
  bool NextEnabled() const { return count_ > 0 && position_ + 2 * wordsPerMatch_ <= count_; }
  bool PrevEnabled() const { return count_ > 0 && position_ > 0; }
  // "%d / %d" (match, matches), or empty without hits.
  std::string Counter() const;

 private:
  int count_ = 0;
  int wordsPerMatch_ = 1;
  int position_ = 0;
};

}  // namespace lexo
