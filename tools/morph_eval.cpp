// Evaluation tool: reads "form<TAB>base form" lines (UTF-8) and prints the accuracy of the base
// forms with a table of the misses by class. Usage: morph_eval FILE...
#include <cstdio>
#include <fstream>
#include <iostream>

#include "morph/evaluation.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: morph_eval FILE...\n");
    return 2;
  }
  std::vector<morph::AnnotatedWord> words;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::fprintf(stderr, "morph_eval: cannot read %s\n", argv[i]);
      return 1;
    }
    auto more = morph::ReadAnnotated(in);
    words.insert(words.end(), more.begin(), more.end());
  }
  std::cout << morph::FormatEvaluation(morph::Evaluate(words));
  return 0;
}
