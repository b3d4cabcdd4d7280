// Accuracy of the base forms against hand-annotated text: "form<TAB>base form" lines (blank
// lines separate sentences, '#' starts a comment), with the misses sorted into classes.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace morph {

struct AnnotatedWord {
  std::string form;      // UTF-8, as in the text
  std::string expected;  // the base form a reader expects
  int sentence = 0;
};

// Reads annotated lines; a line without a tab is skipped.
std::vector<AnnotatedWord> ReadAnnotated(std::istream& in);

struct Miss {
  AnnotatedWord word;
  std::string got;  // what BaseForm gave (empty: nothing)
  std::string missClass;
};

struct Evaluation {
  int words = 0;
  int right = 0;
  std::vector<Miss> misses;
  double Accuracy() const { return words ? static_cast<double>(right) / words : 0; }
};

// Compares BaseForm with the expected base form of every word: capitals are ignored, ё is not.
Evaluation Evaluate(const std::vector<AnnotatedWord>& words);

// A table of the misses by class, for people.
std::string FormatEvaluation(const Evaluation& evaluation);

}  // namespace morph
