// Evaluation of the base forms against annotated text, shared by the evaluation tool and the
// tests that hold its floor.
#include "morph/evaluation.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "analyser.h"
#include "morph/fold.h"
#include "morph/morph.h"

namespace morph {
namespace {

// Folds case the way FoldCharacter does, but keeps ё apart from е. An answer that differs from the
// expected one only in capitals still counts as right, while one that differs by ё or е is a miss.
std::string Lower(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = NextCharacter(utf8, pos);
    if (c == 0x0401) c = 0x0451;  // Ё -> ё: only the case is ignored
    AppendUtf8(out, c == 0x0451 ? c : FoldCharacter(c));
  }
  return out;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool EndsWithAny(std::string_view word, std::initializer_list<std::string_view> tails) {
  for (auto tail : tails) {
    if (detail::EndsWith(word, tail)) return true;
  }
  return false;
}

// Tries the classes in a fixed order, so a miss that fits several is reported under the first:
// stress marks or hyphens, pronouns, frequent verbs, unknown words, participles, unchanged forms,
// comparatives, wrong choice, then the rest.
std::string ClassOf(const AnnotatedWord& word, const std::string& got) {
  const std::string form = Lower(word.form);
  const std::string expected = Lower(word.expected);
  if (form.find("\xcc\x81") != std::string::npos || form.find('-') != std::string::npos)
    return "stress marks and hyphenated compounds";
  if (OneOf(expected, {"я",    "ты",   "он",   "она",  "оно", "мы",  "вы",   "они",
                       "себя", "весь", "свой", "этот", "тот", "сей", "мой",  "твой",
                       "наш",  "ваш",  "чей",  "сам",  "кто", "что", "один", "оба"}))
    return "pronouns and determiners";
  if (OneOf(expected, {"быть", "хотеть", "мочь", "идти", "есть", "дать"}))
    return "быть and frequent verbs";
  // Lemmas yields folded base forms. Only the wrong-choice test below uses them.
  auto lemmas = Lemmas(FoldWord(form));
  if (!IsKnownWord(FoldWord(form))) return "unknown words";
  // The expected base form is spelled like a verb but the answer is not, as when a participle is
  // given as its adjective.
  if (detail::IsVerbSpelling(FoldWord(expected)) && !detail::IsVerbSpelling(FoldWord(got)))
    return "participles";
  // The word is its own base form when folded, yet the answer differed from it.
  if (FoldWord(form) == FoldWord(expected)) return "adverbs and prepositions";
  // The form ends like a comparative (е, ше, же, че) and the expected base form ends like an
  // adjective.
  if (EndsWithAny(form, {"е", "ше", "же", "че"}) && EndsWithAny(expected, {"ий", "ый", "ой"}))
    return "comparatives";
  // The analyser found the expected base form among its candidates but ranked another first.
  if (std::find(lemmas.begin(), lemmas.end(), FoldWord(expected)) != lemmas.end())
    return "wrong choice among base forms";
  return "suppletive, irregular and other";
}

}  // namespace

// Each line holds a form, a tab, then the expected base form; everything after the first tab,
// further tabs included, is the expected part. Lines starting with '#' are skipped. A line without
// a tab ends the current sentence. The counter moves only once per run of such lines, so sentences
// are numbered from 0 with no gaps.
std::vector<AnnotatedWord> ReadAnnotated(std::istream& in) {
  std::vector<AnnotatedWord> out;
  std::string line;
  int sentence = 0;
  bool inSentence = false;
  while (std::getline(in, line)) {
    // Drops the CR of CR LF files so it does not end up in the expected form.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos) {
      if (inSentence) ++sentence;
      inSentence = false;
      continue;
    }
    out.push_back({line.substr(0, tab), line.substr(tab + 1), sentence});
    inSentence = true;
  }
  return out;
}

Evaluation Evaluate(const std::vector<AnnotatedWord>& words) {
  Evaluation result;
  for (const auto& word : words) {
    ++result.words;
    std::string got = BaseForm(word.form);
    // Both sides go through Lower, so only ё and е differences and real differences count as
    // misses.
    if (Lower(got) == Lower(word.expected)) {
      ++result.right;
    } else {
      result.misses.push_back({word, got, ClassOf(word, got)});
    }
  }
  return result;
}

// Prints one decimal place. The classes come in byte order of their names, because they are
// grouped in a std::map. Every miss of a class is listed as an example, and an empty answer is
// shown as "(none)".
std::string FormatEvaluation(const Evaluation& evaluation) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << "words " << evaluation.words << ", right " << evaluation.right << " ("
      << 100.0 * evaluation.Accuracy() << " %), misses " << evaluation.misses.size() << "\n";
  std::map<std::string, std::vector<const Miss*>> byClass;
  for (const auto& miss : evaluation.misses) byClass[miss.missClass].push_back(&miss);
  out << "| class | misses | share of words | examples (form -> given; expected) |\n";
  out << "|---|---|---|---|\n";
  for (const auto& [name, misses] : byClass) {
    out << "| " << name << " | " << misses.size() << " | "
        << 100.0 * static_cast<double>(misses.size()) / std::max(1, evaluation.words) << " % | ";
    for (std::size_t i = 0; i < misses.size(); ++i) {
      const auto& m = *misses[i];
      out << (i ? "; " : "") << m.word.form << " -> " << (m.got.empty() ? "(none)" : m.got) << " ("
          << m.word.expected << ")";
    }
    out << " |\n";
  }
  return out.str();
}

}  // namespace morph
