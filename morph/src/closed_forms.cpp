// Parsing of the closed-class tables; the text itself is compiled in from data/closed_forms.txt.
#include "closed_forms.h"

#include <sstream>

#include "closed_forms_text.h"
#include "morph/fold.h"

namespace morph::detail {

std::string_view ClosedFormsText() {
  return kClosedFormsText;
}

// Reads the text line by line. A bracketed header switches the section, and an unknown header sets
// none, so its lines are skipped until the next known header. Empty lines and lines starting with
// '#' are ignored in every section.
ClosedForms::ClosedForms(std::string_view text) {
  enum class Section { none, self, adjectives, forms, prefixed } section = Section::none;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line == "[self]"         ? Section::self
                : line == "[adjectives]" ? Section::adjectives
                : line == "[forms]"      ? Section::forms
                : line == "[prefixed]"   ? Section::prefixed
                                         : Section::none;
      continue;
    }
    std::istringstream words(line);
    std::string word;
    switch (section) {
      case Section::self:
        while (words >> word) Add(word, word);
        break;
      case Section::adjectives:
        while (words >> word) adjectives_.insert(FoldWord(word));
        break;
      case Section::forms: {
        std::string lemma;
        // A forms line must begin with a word ending in ':'; a line whose first word lacks the
        // colon is dropped whole. The lemma is also entered as a form of itself.
        if (!(words >> lemma) || lemma.back() != ':') break;
        lemma.pop_back();
        Add(lemma, lemma);
        while (words >> word) Add(word, lemma);
        break;
      }
      case Section::prefixed: {
        std::string tail;
        // A prefixed line reads "tail: endings | stems". Each stem takes every ending as a form
        // whose lemma is stem plus tail, so "ой: ого ому | друг" adds другого and другому for
        // другой. Without '|', all words become endings and nothing is added.
        if (!(words >> tail) || tail.back() != ':') break;
        tail.pop_back();
        std::vector<std::string> endings;
        while (words >> word && word != "|") endings.push_back(word);
        while (words >> word) {
          for (const auto& ending : endings) Add(word + ending, word + tail);
        }
        break;
      }
      case Section::none:
        break;
    }
  }
}

// Keeps one list per folded form, in the order of addition, which is the order Find returns. A
// lemma that folds the same as one already listed is not added again, so the first spelling seen
// wins.
void ClosedForms::Add(const std::string& form, const std::string& lemma) {
  auto& lemmas = forms_[FoldWord(form)];
  for (const auto& existing : lemmas) {
    if (FoldWord(existing) == FoldWord(lemma)) return;
  }
  lemmas.push_back(lemma);
}

// The pointer points into the map, which only the constructor changes.
const std::vector<std::string>* ClosedForms::Find(std::string_view folded) const {
  auto it = forms_.find(folded);
  return it == forms_.end() ? nullptr : &it->second;
}

bool ClosedForms::IsAdjective(std::string_view folded) const {
  return adjectives_.contains(folded);
}

}  // namespace morph::detail
