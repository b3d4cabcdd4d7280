// Word forms on running text: the viewer's base-form call and the index keys, against the affix
// dictionary library's bare stem() of the same words in the same run.
#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "morph/evaluation.h"
#include "morph/fold.h"
#include "morph/morph.h"
#include "plat/cp1251.h"

namespace {

// The words of both annotated texts, as written.
const std::vector<std::string>& RunningText() {
  static std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (const char* file : {"/sport_forms.tsv", "/other_sports_forms.tsv"}) {
      std::ifstream in(std::string(LEXO_MORPH_DATA) + file);
      for (auto& word : morph::ReadAnnotated(in)) out.push_back(word.form);
    }
    return out;
  }();
  return words;
}

// The dictionary look-up of a double-clicked word: no cache, cp1251 in and out.
void BM_MorphBaseForm(benchmark::State& state) {
  std::vector<std::string> words;
  for (const auto& w : RunningText()) words.push_back(plat::cp1251::FromUtf8(w));
  morph::Morph(words.front().c_str());  // loads the dictionary outside the timing
  for (auto _ : state) {
    for (const auto& word : words) benchmark::DoNotOptimize(morph::Morph(word.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_MorphBaseForm)->Unit(benchmark::kMillisecond);

// Anchor: the dictionary library's stem() of the same words, which is all the analysis it has.
void BM_HunspellStem(benchmark::State& state) {
  Hunspell dictionary("/usr/share/hunspell/ru_RU.aff", "/usr/share/hunspell/ru_RU.dic");
  const auto& words = RunningText();
  for (auto _ : state) {
    for (const auto& word : words) benchmark::DoNotOptimize(dictionary.stem(word));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_HunspellStem)->Unit(benchmark::kMillisecond);

// The uncached analysis of a folded word: what the index build pays once per distinct word.
void BM_Lemmas(benchmark::State& state) {
  std::vector<std::string> words;
  for (const auto& w : RunningText()) words.push_back(morph::FoldWord(w));
  for (auto _ : state) {
    for (const auto& word : words) benchmark::DoNotOptimize(morph::Lemmas(word));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_Lemmas)->Unit(benchmark::kMillisecond);

}  // namespace
