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
  std::string lemma;   // as the dictionary writes it (ё and capitals kept)
  std::string folded;  // the lemma folded, which tells candidates apart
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
  // What the readings of one word share.
  struct WordContext {
    std::string_view folded;
    bool capital = false;
    bool anyProper = false;  // some reading is a name
    // A common word's paradigm makes the form, so a bare entry of it is mostly that form; unless
    // the form is a noun's instrumental or an adjective's feminine or neuter nominative, which
    // the dictionary lists bare as words of their own (днём, кубарем, вселенная).
    bool paradigmMakesIt = false;
    bool wordOfItsOwn = false;
  };

  void AddReading(const Reading& reading, const WordContext& context,
                  std::vector<Candidate>& out) const;
  std::string PluralToSingular(const Entry& entry) const;
  std::string StrayFormLemma(const Entry& entry) const;
  std::string BareNounForm(const Entry& entry) const;
  std::string BareVerbForm(const std::string& folded) const;
  bool HasBareCases(const std::string& folded) const;
  bool MakesForm(const Entry& entry, std::string_view form) const;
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
