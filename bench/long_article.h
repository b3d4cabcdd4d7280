// The long article the display benchmarks open: 5,000 words of made-up Russian in justified
// paragraphs with subheadings, bold, italic and links, and optional tables and pictures.
#pragma once

#include <iterator>
#include <random>
#include <string>

namespace lexo::bench {

constexpr int kLongArticleWords = 5000;

struct LongArticleShape {
  int pictures = 0;     // centred JPEGs "Pict\pN.jpg", one after every fifth paragraph
  bool tables = false;  // a tab table after every tenth paragraph
};

inline std::string MadeUpWord(std::mt19937& random) {
  static const char* const kSyllables[] = {"ка",   "ро",  "ми", "сто", "ле",  "на", "пре", "вод",
                                           "ский", "ние", "го", "ра",  "то",  "ли", "ва",  "зем",
                                           "ство", "по",  "ре", "де",  "гра", "мо", "сла", "ти"};
  std::uniform_int_distribution<int> count(1, 4);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kSyllables) - 1);
  std::string word;
  for (int n = count(random); n > 0; --n) word += kSyllables[pick(random)];
  return word;
}

// Title source with the topics "long" (the article) and "other" (its links' target).
inline std::string LongArticleSource(LongArticleShape shape) {
  std::mt19937 random(2024);
  std::string body;
  int words = 0;
  int paragraph = 0;
  int picture = 0;
  auto add_picture = [&] {
    body += "[body align=center]{pict \"Pict\\\\p" + std::to_string(picture++) +
            ".jpg\" align=center}\n\n";
  };
  while (words < kLongArticleWords) {
    if (paragraph % 6 == 0)
      body += "[h2 space=6,3]Раздел " + std::to_string(paragraph / 6 + 1) + "\n\n";
    body += "[body align=justify space=0,4]";
    for (int i = 0; i < 100 && words < kLongArticleWords; ++i, ++words) {
      std::string w = MadeUpWord(random);
      if (i % 37 == 5) w = "{jump other}" + w + "{/jump}";
      if (i % 23 == 7) w = "{b}" + w + "{/b}";
      if (i % 29 == 11) w = "{i}" + w + "{/i}";
      body += w;
      body += i % 13 == 12 ? ", " : " ";
    }
    body += ".\n\n";
    if (shape.tables && paragraph % 10 == 9)
      body += "[body tabs=200,400r]Год{tab}Число{tab}Доля{br}1990{tab}12 345{tab}4 %\n\n";
    if (paragraph % 5 == 2 && picture < shape.pictures) add_picture();
    ++paragraph;
  }
  while (picture < shape.pictures) add_picture();
  return "@style h1 face=\"Times New Roman Cyr\" size=18 bold\n"
         "@style h2 face=\"Arial Cyr\" size=12 bold\n"
         "@style body face=\"Times New Roman Cyr\" size=11\n"
         "@topic long\ntitle: Статья\nheading:\n[h1]Длинная статья\nbody:\n" +
         body + "@end\n@topic other\ntitle: Другая\nbody:\nТекст.\n@end\n";
}

}  // namespace lexo::bench
