// Russian word forms: the process-wide switch of the full-text search, base forms of words and
// the keys under which the index files every form of a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morph {

// Marks an index key so that it never equals a surface word.
inline constexpr char kKeyMarker = '\x01';

// The switch the query engine reads when a query starts: 0 surface forms only, else word forms.
void SetMorph(int state);
bool MorphEnabled();

// The base form of a cp1251 word, as a cp1251 string valid until the next call on this thread,
// or nullptr when the word has none (Latin letters, digits, a word too short to guess).
const char* Morph(const char* word);

// The base form of a UTF-8 word as the dictionary writes it (ё and the capital of a name kept),
// empty when it has none. Stress marks and soft hyphens are ignored; a hyphenated compound is
// analysed by its last part (юго-западе -> юго-запад), a word ending in a particle by its first
// (кого-то -> кто-то).
std::string BaseForm(std::string_view utf8Word);

// The plausible base forms of a folded UTF-8 word of Cyrillic letters, folded, first choice
// first: from the closed tables, from the dictionary through its rules, or for a word the
// dictionary does not know, a guess from words with the same ending.
std::vector<std::string> Lemmas(std::string_view foldedWord);

// The index keys of a folded UTF-8 word: its lemmas, plus its stem when the word is unknown to
// the dictionary (so that its forms meet even when the guesses differ); each starts with
// kKeyMarker. Never empty for a non-empty word. Results are cached per thread.
const std::vector<std::string>& IndexKeys(std::string_view foldedWord);

// Whether the tables or the dictionary know a folded word (rather than guessing its base form).
bool IsKnownWord(std::string_view foldedWord);

// Identifies the morphology data, so that a title can record what its index was built with.
std::string DataIdentity();

}  // namespace morph
