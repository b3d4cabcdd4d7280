// The Russian affix dictionary read into memory: entries with their flags, the suffix rules of
// each flag, and the readings of a word (which entry and which rule produce it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "string_map.h"

namespace morph::detail {

// One dictionary word as written (ё and capitals kept) with its flags as a bit set (A = bit 0).
struct Entry {
  std::string spelling;
  std::string folded;
  std::uint32_t flags = 0;
  bool proper = false;       // written with a capital letter
  bool pluralCases = false;  // H or J entry with a form ending like a dative plural (-ам, -ям)

  bool Has(char flag) const { return (flags >> (flag - 'A')) & 1u; }
};

// A class of characters in a rule's condition: [абв], [^абв] or one character.
struct CharacterClass {
  std::u32string characters;
  bool negated = false;
};

struct SuffixRule {
  char flag = 0;
  std::string strip;  // removed from the end of the entry, as written
  std::string add;    // put in its place, as written
  std::string foldedStrip;
  std::string foldedAdd;
  std::vector<CharacterClass> condition;  // must match the end of the entry
};

// A word produced by an entry: the entry itself (rule null) or the entry through one rule.
struct Reading {
  const Entry* entry = nullptr;
  const SuffixRule* rule = nullptr;
};

class AffixDictionary {
 public:
  // Reads the affix and word files; false when either cannot be read.
  bool Load(const std::string& affixPath, const std::string& wordsPath);
  bool Loaded() const { return !entries_.empty(); }

  // Every reading of a folded word (lower case, ё as е).
  std::vector<Reading> Analyse(std::string_view folded) const;

  // Entries whose folded spelling is `folded`.
  const std::vector<std::uint32_t>* Find(std::string_view folded) const;
  const Entry& At(std::uint32_t index) const { return entries_[index]; }

  // Whether the rule applies to the entry (strip and condition).
  bool Applies(const SuffixRule& rule, const Entry& entry) const;

  // Calls `form` with every folded word form of the entry, the entry first; the string is only
  // valid during the call.
  void ForEachForm(const Entry& entry, const std::function<void(const std::string&)>& form) const;

  const std::vector<SuffixRule>& Rules(char flag) const { return rules_[flag - 'A']; }

  // How many entries with the flag end in the last two or three letters of `folded`; with
  // `names`, how many names. The flag '@' counts the names listed without flags.
  int Support(char flag, std::string_view folded, int letters, bool names = false) const;

  std::uintmax_t Bytes() const { return bytes_; }

 private:
  // The rules that add one ending, in file order, with the distinct letters they strip: one
  // look-up of a stem serves every rule that strips the same letters.
  struct RulesAdding {
    std::vector<std::string> strips;
    std::vector<std::pair<const SuffixRule*, std::size_t>> rules;  // rule, index into strips
  };

  // One bit per hash of a folded entry: most look-ups are of stems that are no entry, and the
  // bit answers those from a table small enough to stay in the processor's cache.
  static constexpr std::size_t kPresenceBits = std::size_t{1} << 22;
  bool MayBePresent(std::size_t hash) const {
    return (presence_[(hash >> 6) & (kPresenceBits / 64 - 1)] >> (hash & 63)) & 1u;
  }

  std::vector<Entry> entries_;
  StringMap<std::vector<std::uint32_t>> byFolded_;
  std::vector<std::uint64_t> presence_;
  std::vector<SuffixRule> rules_[26];
  StringMap<RulesAdding> rulesByAdd_;
  std::size_t longestAdd_ = 0;
  StringMap<int> support_;
  std::uintmax_t bytes_ = 0;
};

// Helpers on UTF-8 words shared by the analysis.
std::string LastLetters(std::string_view utf8, int letters);
bool EndsWith(std::string_view text, std::string_view tail);
std::size_t LetterCount(std::string_view utf8);

}  // namespace morph::detail
