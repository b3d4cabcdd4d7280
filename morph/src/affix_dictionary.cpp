// Reading of the affix dictionary: only suffix rules with single-letter flags are used, which is
// all the Russian dictionary has; every look-up works on folded spellings.
#include "affix_dictionary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "morph/fold.h"

namespace morph::detail {

std::string LastLetters(std::string_view utf8, int letters) {
  std::size_t start = utf8.size();
  while (letters > 0 && start > 0) {
    --start;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    --letters;
  }
  return std::string(utf8.substr(start));
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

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

bool MatchesCondition(const std::vector<CharacterClass>& condition, std::string_view spelling) {
  if (condition.empty()) return true;
  std::u32string tail = Decode(LastLetters(spelling, static_cast<int>(condition.size())));
  if (tail.size() < condition.size()) return false;
  for (std::size_t i = 0; i < condition.size(); ++i) {
    char32_t c = FoldCharacter(tail[i]);
    char32_t raw = tail[i] >= 0x0410 && tail[i] <= 0x042F ? tail[i] + 0x20 : tail[i];
    bool found = condition[i].characters.find(raw) != std::u32string::npos ||
                 condition[i].characters.find(c) != std::u32string::npos;
    if (found == condition[i].negated) return false;
  }
  return true;
}

std::string SupportKey(char flag, std::string_view ending) {
  std::string key(1, flag);
  key += ending;
  return key;
}

}  // namespace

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
    if (!(fields >> kind >> flag >> strip >> add >> condition) || kind != "SFX") continue;
    if (flag.size() != 1 || flag[0] < 'A' || flag[0] > 'Z') continue;
    SuffixRule rule;
    rule.flag = flag[0];
    rule.strip = strip == "0" ? "" : strip;
    rule.add = add == "0" ? "" : add.substr(0, add.find('/'));
    rule.foldedStrip = FoldWord(rule.strip);
    rule.foldedAdd = FoldWord(rule.add);
    rule.condition = ParseCondition(condition);
    rules_[rule.flag - 'A'].push_back(std::move(rule));
  }
  for (auto& group : rules_) {
    for (const auto& rule : group) {
      rulesByAdd_[rule.foldedAdd].push_back(&rule);
      longestAdd_ = std::max(longestAdd_, rule.foldedAdd.size());
    }
  }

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
        if (f >= 'A' && f <= 'Z') entry.flags |= 1u << (f - 'A');
      }
    }
    entry.folded = FoldWord(entry.spelling);
    std::size_t pos = 0;
    char32_t first = NextCharacter(entry.spelling, pos);
    entry.proper = FoldCharacter(first) != first;
    entries_.push_back(std::move(entry));
  }
  for (auto& entry : entries_) {
    if (!entry.Has('H') && !entry.Has('J')) continue;  // the singular-only paradigms
    ForEachForm(entry, [&](const std::string& form) {
      entry.pluralCases |= EndsWith(form, "ам") || EndsWith(form, "ям");
    });
  }
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    byFolded_[entry.folded].push_back(i);
    if (entry.flags == 0 && entry.proper) {
      for (int letters : {2, 3}) ++support_[SupportKey('@', LastLetters(entry.folded, letters))];
    }
    for (int f = 0; f < 26; ++f) {
      if (!(entry.flags >> f & 1u)) continue;
      for (int letters : {2, 3}) {
        ++support_[SupportKey(static_cast<char>('A' + f), LastLetters(entry.folded, letters))];
      }
    }
  }
  return !entries_.empty();
}

const std::vector<std::uint32_t>* AffixDictionary::Find(std::string_view folded) const {
  auto it = byFolded_.find(std::string(folded));
  return it == byFolded_.end() ? nullptr : &it->second;
}

bool AffixDictionary::Applies(const SuffixRule& rule, const Entry& entry) const {
  return entry.Has(rule.flag) && EndsWith(entry.spelling, rule.strip) &&
         MatchesCondition(rule.condition, entry.spelling);
}

std::vector<Reading> AffixDictionary::Analyse(std::string_view folded) const {
  std::vector<Reading> out;
  if (const auto* bare = Find(folded)) {
    for (auto index : *bare) out.push_back({&entries_[index], nullptr});
  }
  std::string stem;
  for (std::size_t cut = 0; cut <= std::min(longestAdd_, folded.size()); ++cut) {
    if (cut < folded.size() &&
        (static_cast<unsigned char>(folded[folded.size() - cut]) & 0xC0) == 0x80) {
      continue;  // not a character boundary
    }
    auto rules = rulesByAdd_.find(std::string(folded.substr(folded.size() - cut)));
    if (rules == rulesByAdd_.end()) continue;
    for (const SuffixRule* rule : rules->second) {
      stem.assign(folded.substr(0, folded.size() - cut));
      stem += rule->foldedStrip;
      if (stem.empty()) continue;
      const auto* candidates = Find(stem);
      if (!candidates) continue;
      for (auto index : *candidates) {
        const Entry& entry = entries_[index];
        if (!Applies(*rule, entry)) continue;
        bool seen = false;
        for (const auto& r : out)
          seen = seen || (r.entry == &entry && r.rule && r.rule->flag == rule->flag &&
                          r.rule->foldedAdd == rule->foldedAdd);
        if (!seen) out.push_back({&entry, rule});
      }
    }
  }
  return out;
}

void AffixDictionary::ForEachForm(const Entry& entry,
                                  const std::function<void(const std::string&)>& form) const {
  form(entry.folded);
  for (int f = 0; f < 26; ++f) {
    if (!(entry.flags >> f & 1u)) continue;
    for (const auto& rule : rules_[f]) {
      if (!EndsWith(entry.spelling, rule.strip) ||
          !MatchesCondition(rule.condition, entry.spelling))
        continue;
      std::string word = entry.folded.substr(0, entry.folded.size() - rule.foldedStrip.size());
      form(word + rule.foldedAdd);
    }
  }
}

int AffixDictionary::Support(char flag, std::string_view folded, int letters) const {
  auto it = support_.find(SupportKey(flag, LastLetters(folded, letters)));
  return it == support_.end() ? 0 : it->second;
}

}  // namespace morph::detail
