// Reading of the affix dictionary: only suffix rules with single-letter flags are used, which is
// all the Russian dictionary has; every look-up works on folded spellings.
#include "affix_dictionary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "morph/fold.h"

namespace morph::detail {

// Steps back over UTF-8 continuation bytes (10xxxxxx), so `letters` counts whole characters. "дом"
// with letters 2 gives "ом" (4 bytes). A word shorter than `letters` is returned whole, and 0
// letters gives an empty string.
std::string LastLetters(std::string_view utf8, int letters) {
  std::size_t start = utf8.size();
  while (letters > 0 && start > 0) {
    --start;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    --letters;
  }
  return std::string(utf8.substr(start));
}

// An empty tail matches any text.
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Counts each byte that is not a continuation byte, so every UTF-8 character is counted once.
std::size_t LetterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

namespace {

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out += NextCharacter(utf8, pos);
  return out;
}

// One class per position: "[...]" is a set, "[^...]" a negated set, "." a negated empty set, and
// any other character a one-member set. An empty negated set matches everything because the
// look-up never finds a member. An unclosed bracket takes the rest of the text. For example,
// "[^аеи]л" gives two classes.
std::vector<CharacterClass> ParseCondition(std::string_view text) {
  std::vector<CharacterClass> out;
  std::u32string chars = Decode(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    CharacterClass item;
    if (chars[i] == U'[') {
      ++i;
      if (i < chars.size() && chars[i] == U'^') {
        item.negated = true;
        ++i;
      }
      while (i < chars.size() && chars[i] != U']') item.characters += chars[i++];
    } else if (chars[i] == U'.') {
      item.negated = true;  // matches any character
    } else {
      item.characters += chars[i];
    }
    out.push_back(std::move(item));
  }
  return out;
}

// Compares the condition with the last characters of `spelling`, walking back from its end.
bool MatchesCondition(const std::vector<CharacterClass>& condition, std::string_view spelling) {
  // Every class consumes one character from the end; a spelling with fewer characters than the
  // condition fails at end == 0.
  std::size_t end = spelling.size();
  for (std::size_t i = condition.size(); i-- > 0;) {
    if (end == 0) return false;
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(spelling[start]) & 0xC0) == 0x80) --start;
    std::size_t pos = start;
    char32_t character = NextCharacter(spelling.substr(0, end), pos);
    end = start;
    char32_t c = FoldCharacter(character);
    // The character is tested in two forms: raw, with only А–Я lowered, and c, fully folded, which
    // also maps ё to е. The class counts as found if it holds either form.
    char32_t raw = character >= 0x0410 && character <= 0x042F ? character + 0x20 : character;
    bool found = condition[i].characters.find(raw) != std::u32string::npos ||
                 condition[i].characters.find(c) != std::u32string::npos;
    // A plain class needs found, a negated class needs not found.
    if (found == condition[i].negated) return false;
  }
  return true;
}

// Uppercase flags count all entries; lowercase flags count proper names only; '@' counts flagless
// proper names. These key spaces cannot collide.
std::string SupportKey(char flag, std::string_view ending) {
  std::string key(1, flag);
  key += ending;
  return key;
}

}  // namespace

// Returns false when either file fails to open, and otherwise true only when at least one word
// entry was read.
bool AffixDictionary::Load(const std::string& affixPath, const std::string& wordsPath) {
  std::ifstream affix(affixPath);
  std::ifstream words(wordsPath);
  if (!affix || !words) return false;
  std::error_code error;
  bytes_ =
      std::filesystem::file_size(affixPath, error) + std::filesystem::file_size(wordsPath, error);

  std::string line;
  while (std::getline(affix, line)) {
    std::istringstream fields(line);
    std::string kind, flag, strip, add, condition;
    // Any line with fewer than five whitespace-separated fields, or not of kind SFX, is skipped.
    if (!(fields >> kind >> flag >> strip >> add >> condition) || kind != "SFX") continue;
    if (flag.size() != 1 || flag[0] < 'A' || flag[0] > 'Z') continue;
    SuffixRule rule;
    rule.flag = flag[0];
    rule.strip = strip == "0" ? "" : strip;
    // "0" stands for an empty strip or add; the text after '/' in the add field is dropped.
    rule.add = add == "0" ? "" : add.substr(0, add.find('/'));
    rule.foldedStrip = FoldWord(rule.strip);
    rule.foldedAdd = FoldWord(rule.add);
    rule.condition = ParseCondition(condition);
    rules_[rule.flag - 'A'].push_back(std::move(rule));
  }
  // Rules are grouped by folded add. Each distinct strip is stored once and referred to by index,
  // so Analyse looks up each candidate stem only once per strip rather than once per rule.
  for (auto& group : rules_) {
    for (const auto& rule : group) {
      auto& adding = rulesByAdd_[rule.foldedAdd];
      auto strip = std::find(adding.strips.begin(), adding.strips.end(), rule.foldedStrip);
      if (strip == adding.strips.end()) strip = adding.strips.insert(strip, rule.foldedStrip);
      adding.rules.emplace_back(&rule, static_cast<std::size_t>(strip - adding.strips.begin()));
      longestAdd_ = std::max(longestAdd_, rule.foldedAdd.size());
    }
  }

  // The first line holds the entry count and is skipped.
  std::getline(words, line);  // the entry count
  entries_.reserve(160000);
  while (std::getline(words, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Entry entry;
    auto slash = line.find('/');
    entry.spelling = line.substr(0, slash);
    if (slash != std::string::npos) {
      for (char f : line.substr(slash + 1)) {
        // Only the letters A–Z after the slash become flag bits; any other flag character is
        // ignored.
        if (f >= 'A' && f <= 'Z') entry.flags |= 1u << (f - 'A');
      }
    }
    entry.folded = FoldWord(entry.spelling);
    std::size_t pos = 0;
    char32_t first = NextCharacter(entry.spelling, pos);
    // An entry counts as proper when folding changes its first character, as it does for a
    // capital.
    entry.proper = FoldCharacter(first) != first;
    entries_.push_back(std::move(entry));
  }
  for (auto& entry : entries_) {
    // For entries flagged H or J, pluralCases is set when any generated form ends in "ам" or "ям".
    if (!entry.Has('H') && !entry.Has('J')) continue;  // the singular-only paradigms
    ForEachForm(entry, [&](const std::string& form) {
      entry.pluralCases |= EndsWith(form, "ам") || EndsWith(form, "ям");
    });
  }
  presence_.assign(kPresenceBits / 64, 0);
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    byFolded_[entry.folded].push_back(i);
    std::size_t hash = StringHash{}(entry.folded);
    // The upper hash bits choose a 64-bit word and the low 6 bits choose a bit within it. Find
    // tests this bit before the map, and since the same hash sets it here, a stored word is never
    // rejected.
    presence_[(hash >> 6) & (kPresenceBits / 64 - 1)] |= std::uint64_t{1} << (hash & 63);
    // For each flag an entry carries, it is counted under the last 2 and the last 3 letters of its
    // folded spelling; proper entries are also counted under the lowercase flag. Flagless proper
    // entries are counted under '@'.
    if (entry.flags == 0 && entry.proper) {
      for (int letters : {2, 3}) ++support_[SupportKey('@', LastLetters(entry.folded, letters))];
    }
    for (int f = 0; f < 26; ++f) {
      if (!(entry.flags >> f & 1u)) continue;
      for (int letters : {2, 3}) {
        std::string ending = LastLetters(entry.folded, letters);
        ++support_[SupportKey(static_cast<char>('A' + f), ending)];
        if (entry.proper) ++support_[SupportKey(static_cast<char>('a' + f), ending)];
      }
    }
  }
  return !entries_.empty();
}

// Returns nullptr before Load has filled presence_, or when the presence bit is clear, without
// touching the map.
const std::vector<std::uint32_t>* AffixDictionary::Find(std::string_view folded) const {
  if (presence_.empty() || !MayBePresent(StringHash{}(folded))) return nullptr;
  auto it = byFolded_.find(folded);
  return it == byFolded_.end() ? nullptr : &it->second;
}

bool AffixDictionary::Applies(const SuffixRule& rule, const Entry& entry) const {
  return entry.Has(rule.flag) && EndsWith(entry.spelling, rule.strip) &&
         MatchesCondition(rule.condition, entry.spelling);
}

// The word itself is first matched as a bare entry with a null rule. Then each byte-length tail up
// to longestAdd_ is tried as a rule's add: for "домами", the tail "ами" with an empty strip gives
// the stem "дом", and a rule adding "ами" that applies to that entry gives a reading.
std::vector<Reading> AffixDictionary::Analyse(std::string_view folded) const {
  std::vector<Reading> out;
  if (const auto* bare = Find(folded)) {
    for (auto index : *bare) out.push_back({&entries_[index], nullptr});
  }
  std::string stem;
  std::vector<const std::vector<std::uint32_t>*> stems;
  // A cut that would start inside a multibyte character is skipped. A cut equal to the word's
  // length takes the whole word as the add.
  for (std::size_t cut = 0; cut <= std::min(longestAdd_, folded.size()); ++cut) {
    if (cut < folded.size() &&
        (static_cast<unsigned char>(folded[folded.size() - cut]) & 0xC0) == 0x80) {
      continue;  // not a character boundary
    }
    auto adding = rulesByAdd_.find(folded.substr(folded.size() - cut));
    if (adding == rulesByAdd_.end()) continue;
    stems.clear();
    for (const auto& strip : adding->second.strips) {
      stem.assign(folded.substr(0, folded.size() - cut));
      stem += strip;
      // An empty stem is never looked up; its slot stays nullptr so that rules using this strip
      // are skipped.
      stems.push_back(stem.empty() ? nullptr : Find(stem));
    }
    for (auto [rule, strip] : adding->second.rules) {
      const auto* candidates = stems[strip];
      if (!candidates) continue;
      for (auto index : *candidates) {
        const Entry& entry = entries_[index];
        if (!Applies(*rule, entry)) continue;
        bool seen = false;
        // A reading is added only once for the same entry, flag and add.
        for (const auto& r : out)
          seen = seen || (r.entry == &entry && r.rule && r.rule->flag == rule->flag &&
                          r.rule->foldedAdd == rule->foldedAdd);
        if (!seen) out.push_back({&entry, rule});
      }
    }
  }
  return out;
}

// The base form is reported first, then one form per applying rule. The strip is tested on the raw
// spelling but removed from the folded one by length, and the same form can be reported more than
// once.
void AffixDictionary::ForEachForm(const Entry& entry,
                                  const std::function<void(const std::string&)>& form) const {
  form(entry.folded);
  std::string word;
  for (int f = 0; f < 26; ++f) {
    if (!(entry.flags >> f & 1u)) continue;
    for (const auto& rule : rules_[f]) {
      if (!EndsWith(entry.spelling, rule.strip) ||
          !MatchesCondition(rule.condition, entry.spelling))
        continue;
      word.assign(entry.folded, 0, entry.folded.size() - rule.foldedStrip.size());
      word += rule.foldedAdd;
      form(word);
    }
  }
}

// With names set, an uppercase flag becomes its lowercase key, so only proper entries are counted.
// Load stored endings of 2 and 3 letters only, so other lengths find a count only when the word is
// no longer than that. A missing key gives 0.
int AffixDictionary::Support(char flag, std::string_view folded, int letters, bool names) const {
  if (names && flag >= 'A' && flag <= 'Z') flag = static_cast<char>(flag - 'A' + 'a');
  auto it = support_.find(SupportKey(flag, LastLetters(folded, letters)));
  return it == support_.end() ? 0 : it->second;
}

}  // namespace morph::detail
