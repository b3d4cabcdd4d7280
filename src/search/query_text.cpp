// Query texts, media pairs, labels, journal payloads and hit stepping of the search.
#include "search/query_text.h"

#include <algorithm>
#include <cstdio>

namespace lexo {
namespace {

constexpr char kSmallYo = '\xB8';
constexpr char kSmallYe = '\xE5';
constexpr char kCapitalYo = '\xA8';
constexpr char kCapitalYe = '\xC5';
constexpr std::string_view kNear = " NEAR ";

// Writes the low byte first, so 0x01020304 becomes 04 03 02 01. A negative value goes through its
// unsigned bits, so -1 becomes four 0xFF bytes.
void PutInt32(std::vector<unsigned char>& out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(bits >> (8 * b)));
}

// Reverses PutInt32. The caller must ensure that at + 4 does not exceed the span size.
std::int32_t GetInt32(std::span<const unsigned char> bytes, std::size_t at) {
  std::uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(bytes[at + b]) << (8 * b);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

// Works in place, byte by byte: kSmallYo becomes kSmallYe and kCapitalYo becomes kCapitalYe, and
// all other bytes stay as they are.
void FoldYo(std::string& cp1251) {
  for (char& ch : cp1251) {
    if (ch == kSmallYo)
      ch = kSmallYe;
    else if (ch == kCapitalYo)
      ch = kCapitalYe;
  }
}

// Splits on single spaces, so two spaces in a row give an empty word. The first word is always
// kept, cut to kQueryLimit. Each later word is joined with " NEAR " and adds one to wordsPerMatch,
// so "a b c" gives "a NEAR b NEAR c" with two words added.
NearQuery MakeNearQuery(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t space = text.find(' ', start);
    words.push_back(text.substr(start, space == std::string_view::npos ? space : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  NearQuery near;
  near.text = std::string(words.front().substr(0, kQueryLimit));
  for (std::size_t i = 1; i < words.size(); ++i) {
    // A word that would be cut is left out with every word after it.
    if (near.text.size() + kNear.size() + words[i].size() > kQueryLimit) break;
    near.text.append(kNear).append(words[i]);
    ++near.wordsPerMatch;
  }
  return near;
}

// The data is a run of "context;label;" items, and a tail without two semicolons is ignored. For
// example, "x;one;y;two;z" gives (x, one) and (y, two).
std::vector<std::pair<std::string, std::string>> ReadMediaPairs(std::string_view data) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t at = 0;
  for (;;) {
    std::size_t ctxEnd = data.find(';', at);
    if (ctxEnd == std::string_view::npos) break;
    std::size_t labelEnd = data.find(';', ctxEnd + 1);
    if (labelEnd == std::string_view::npos) break;
    pairs.emplace_back(std::string(data.substr(at, ctxEnd - at)),
                       std::string(data.substr(ctxEnd + 1, labelEnd - ctxEnd - 1)));
    at = labelEnd + 1;
  }
  return pairs;
}

// Keeps records_ sorted by topic. upper_bound places a repeated topic after its equals, so labels
// of one topic keep their insertion order. Each label is cut to kLabelLimit.
void LabelTable::Insert(std::int32_t topic, std::string_view label) {
  auto place = std::upper_bound(records_.begin(), records_.end(), topic,
                                [](std::int32_t t, const Record& r) { return t < r.topic; });
  records_.insert(place, Record{topic, std::string(label.substr(0, kLabelLimit))});
}

// The scan starts at cursor and returns the next record with this topic, moving cursor past it. It
// returns nullopt at a larger topic or at the end. Repeated calls therefore walk a topic's labels,
// and asking for topics in rising order reuses one cursor.
std::optional<std::string> LabelTable::MediaLabel(std::int32_t topic, std::size_t& cursor) const {
  for (std::size_t i = cursor; i < records_.size(); ++i) {
    if (records_[i].topic < topic) continue;
    if (records_[i].topic > topic) return std::nullopt;
    cursor = i + 1;
    return records_[i].label;
  }
  return std::nullopt;
}

// The layout is group (4 bytes), kept length (4 bytes), then the text cut to kQueryLimit. Group 3
// with "ab" gives 03 00 00 00 02 00 00 00 'a' 'b'.
std::vector<unsigned char> WordCondition::Encode() const {
  std::vector<unsigned char> out;
  std::string_view kept = std::string_view(text).substr(0, kQueryLimit);
  PutInt32(out, group);
  PutInt32(out, static_cast<std::int32_t>(kept.size()));
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

std::optional<WordCondition> WordCondition::Decode(std::span<const unsigned char> payload) {
  // Decoding accepts only an exact fit: 8 header bytes plus a length within kQueryLimit. Extra or
  // missing bytes reject the payload.
  if (payload.size() < 8) return std::nullopt;
  std::int32_t length = GetInt32(payload, 4);
  if (length < 0 || static_cast<std::size_t>(length) > kQueryLimit ||
      static_cast<std::size_t>(length) != payload.size() - 8) {
    return std::nullopt;
  }
  WordCondition condition;
  condition.group = GetInt32(payload, 0);
  condition.text.assign(payload.begin() + 8, payload.end());
  return condition;
}

std::vector<unsigned char> EncodeNumbers(std::span<const std::int32_t> numbers) {
  std::vector<unsigned char> out;
  out.reserve(numbers.size() * 4);
  for (std::int32_t number : numbers) PutInt32(out, number);
  return out;
}

std::optional<std::vector<std::int32_t>> DecodeNumbers(std::span<const unsigned char> payload) {
  // Any size that is a multiple of 4 is accepted, and an empty payload gives an empty list.
  if (payload.size() % 4 != 0) return std::nullopt;
  std::vector<std::int32_t> numbers;
  for (std::size_t at = 0; at < payload.size(); at += 4) numbers.push_back(GetInt32(payload, at));
  return numbers;
}

// A negative count becomes 0 and wordsPerMatch becomes at least 1, which keeps the divisions in
// Counter defined.
void HitStepper::Start(int highlightCount, int wordsPerMatch) {
  count_ = std::max(highlightCount, 0);
  wordsPerMatch_ = std::max(wordsPerMatch, 1);
  position_ = 0;
}

bool HitStepper::Next() {
  if (!NextEnabled()) return false;
  position_ += wordsPerMatch_;
  return true;
}

bool HitStepper::Prev() {
  if (!PrevEnabled()) return false;
  // Stepping back never goes below position 0.
  position_ = std::max(position_ - wordsPerMatch_, 0);
  return true;
}

// Counts whole matches. With 6 highlights at 2 per match and position 2, the counter reads "2 /
// 3". It is empty when there are no highlights.
std::string HitStepper::Counter() const {
  if (count_ == 0) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", position_ / wordsPerMatch_ + 1,
                count_ / wordsPerMatch_);
  return text;
}

}  // namespace lexo
