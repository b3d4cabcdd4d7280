// Base forms of one Russian word, ranked: the closed tables first, then the dictionary's readings
// with the participle, adverb and plural rules and a choice by how common the form's case is,
// then a guess from the paradigms of words with the same ending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "affix_dictionary.h"
#include "closed_forms.h"

namespace morph::detail {

struct Candidate {
  std::string lemma;  // as the dictionary writes it (ё and capitals kept)
  double score = 0;
};

struct Analysis {
  std::vector<Candidate> candidates;  // best first, no two equal after folding
  bool guessed = false;               // the word is not in the dictionary
};

class Analyser {
 public:
  Analyser(const AffixDictionary& dictionary, const ClosedForms& closed)
      : dictionary_(dictionary), closed_(closed) {}

  // `word` is one word of Cyrillic letters, without stress marks or hyphens.
  Analysis Analyse(std::string_view word) const;

  // The infinitives a participle-shaped adjective (folded) comes from, as written.
  std::vector<std::string> ParticipleVerbs(std::string_view folded) const;

 private:
  void AddReading(const Reading& reading, std::string_view folded, bool capital, bool anyProper,
                  std::vector<Candidate>& out) const;
  std::string PluralToSingular(const Entry& entry) const;
  std::string StrayFormLemma(const Entry& entry) const;
  std::vector<std::string> PastStemVerbs(const Entry& entry) const;
  std::string SuperlativeBase(const Entry& entry) const;
  std::vector<std::string> VerbsOf(const std::string& folded) const;
  void Guess(std::string_view folded, bool capital, std::vector<Candidate>& out) const;

  const AffixDictionary& dictionary_;
  const ClosedForms& closed_;
};

bool IsVerbSpelling(std::string_view folded);
bool IsParticipleShaped(std::string_view folded);

}  // namespace morph::detail
