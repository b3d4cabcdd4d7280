// The public calls of the morphology: one process-wide engine (affix dictionary, closed tables,
// analyser and Snowball stemmer) built on first use, with per-thread caches of the answers.
#include "morph/morph.h"

#include <libstemmer.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "affix_dictionary.h"
#include "analyser.h"
#include "closed_forms.h"
#include "morph/fold.h"
#include "plat/cp1251.h"
#include "string_map.h"

namespace morph {
namespace {

using detail::AffixDictionary;
using detail::Analyser;
using detail::ClosedForms;

std::atomic<int> gMorphState{0};

// Bumped whenever a change of the rules changes the keys a title's index holds.
constexpr int kRulesVersion = 4;

// Words whose last part is a particle take the base form of their first part (кого-то).
constexpr std::string_view kParticles[] = {"то", "либо", "нибудь", "ка", "таки"};

std::string FindDictionaryFolder() {
  if (const char* env = std::getenv("LEXO_HUNSPELL_DIR")) return env;
  return "/usr/share/hunspell";
}

std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

class Engine {
 public:
  Engine() : closed_(detail::ClosedFormsText()), analyser_(dictionary_, closed_) {
    std::string folder = FindDictionaryFolder();
    dictionary_.Load(folder + "/ru_RU.aff", folder + "/ru_RU.dic");
    stemmer_ = sb_stemmer_new("russian", "UTF_8");
  }
  ~Engine() {
    if (stemmer_) sb_stemmer_delete(stemmer_);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  detail::Analysis Analyse(std::string_view word) const { return analyser_.Analyse(word); }

  std::string Stem(const std::string& folded) {
    if (!stemmer_) return folded;
    std::lock_guard lock(mutex_);
    const sb_symbol* result =
        sb_stemmer_stem(stemmer_, reinterpret_cast<const sb_symbol*>(folded.data()),
                        static_cast<int>(folded.size()));
    if (!result) return folded;
    return std::string(reinterpret_cast<const char*>(result),
                       static_cast<std::size_t>(sb_stemmer_length(stemmer_)));
  }

  std::string Identity() const {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", Fnv1a(detail::ClosedFormsText()));
    return "hunspell-ru:" + std::to_string(dictionary_.Bytes()) + ";closed:" + hash +
           ";rules:" + std::to_string(kRulesVersion) + ";snowball-russian";
  }

 private:
  AffixDictionary dictionary_;
  ClosedForms closed_;
  Analyser analyser_;
  std::mutex mutex_;
  sb_stemmer* stemmer_ = nullptr;
};

Engine& TheEngine() {
  static Engine instance;
  return instance;
}

bool IsCyrillicLetter(char32_t c) {
  return c >= 0x0400 && c <= 0x04FF;
}

bool HasOnlyCyrillicLetters(std::string_view utf8) {
  if (utf8.empty()) return false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!IsCyrillicLetter(NextCharacter(utf8, pos))) return false;
  }
  return true;
}

// Drops what is no letter of the word: stress marks, soft hyphens and the dictionary's marker.
std::string Clean(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = NextCharacter(utf8, pos);
    if (c == 0x0301 || c == 0x00AD || c == 0x02DC) continue;
    AppendUtf8(out, c);
  }
  return out;
}

std::string FirstChoice(std::string_view word) {
  auto analysis = TheEngine().Analyse(word);
  return analysis.candidates.empty() ? std::string() : analysis.candidates.front().lemma;
}

std::vector<std::string> Split(std::string_view word, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto end = word.find(separator, start);
    parts.emplace_back(word.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

void SetMorph(int state) {
  gMorphState.store(state, std::memory_order_relaxed);
}

bool MorphEnabled() {
  return gMorphState.load(std::memory_order_relaxed) != 0;
}

std::string BaseForm(std::string_view utf8) {
  std::string word = Clean(utf8);
  if (word.find('-') == std::string::npos) {
    return HasOnlyCyrillicLetters(word) ? FirstChoice(word) : std::string();
  }
  auto parts = Split(word, '-');
  for (const auto& part : parts) {
    if (!HasOnlyCyrillicLetters(part)) return {};
  }
  if (auto whole = TheEngine().Analyse(word); !whole.guessed && !whole.candidates.empty()) {
    return whole.candidates.front().lemma;  // a hyphenated word of the tables: из-за
  }
  const std::string first = FoldWord(parts.front());
  const std::string last = FoldWord(parts.back());
  if (first == "по") return word;  // adverbs: по-прежнему, по-русски
  for (auto particle : kParticles) {
    if (parts.size() == 2 && last == particle) {
      auto base = FirstChoice(parts.front());
      return base.empty() ? std::string() : base + "-" + parts.back();
    }
  }
  auto base = FirstChoice(parts.back());
  if (base.empty()) return {};
  // The leading parts of a common compound are written in lower case, those of a name as given.
  std::size_t pos = 0;
  char32_t initial = NextCharacter(base, pos);
  bool name = FoldCharacter(initial) != initial;
  std::string out;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    out += (name ? parts[i] : FoldWord(parts[i])) + "-";
  }
  return out + base;
}

const char* Morph(const char* word) {
  thread_local std::string result;
  if (!word) return nullptr;
  std::string cleaned;
  for (char ch : std::string_view(word)) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte != 0x98 && byte != 0xAD) cleaned += ch;
  }
  std::string base = BaseForm(plat::cp1251::ToUtf8(cleaned));
  if (base.empty()) return nullptr;
  result = plat::cp1251::FromUtf8(base);
  return result.c_str();
}

std::vector<std::string> Lemmas(std::string_view foldedWord) {
  std::vector<std::string> out;
  if (!HasOnlyCyrillicLetters(foldedWord)) return out;
  for (auto& candidate : TheEngine().Analyse(foldedWord).candidates) {
    out.push_back(std::move(candidate.folded));
  }
  return out;
}

const std::vector<std::string>& IndexKeys(std::string_view foldedWord) {
  // The index asks once per word of the text: almost every call is a repeat.
  thread_local detail::StringMap<std::vector<std::string>> cache;
  if (auto it = cache.find(foldedWord); it != cache.end()) return it->second;
  std::vector<std::string> keys;
  auto add = [&](std::string_view key) {
    std::string marked = kKeyMarker + std::string(key);
    for (const auto& existing : keys) {
      if (existing == marked) return;
    }
    keys.push_back(std::move(marked));
  };
  std::string word(foldedWord);
  if (HasOnlyCyrillicLetters(word)) {
    auto analysis = TheEngine().Analyse(word);
    for (const auto& candidate : analysis.candidates) add(candidate.folded);
    // A guess may differ between the forms of one unknown word; the stem lets them meet.
    if (analysis.guessed || keys.empty()) add(TheEngine().Stem(word));
  } else {
    add(word);
  }
  if (cache.size() > 200000) cache.clear();
  return cache.emplace(std::move(word), std::move(keys)).first->second;
}

bool IsKnownWord(std::string_view foldedWord) {
  auto analysis = TheEngine().Analyse(foldedWord);
  return !analysis.guessed && !analysis.candidates.empty();
}

std::string DataIdentity() {
  return TheEngine().Identity();
}

}  // namespace morph
