#include "morph/morph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "morph/evaluation.h"
#include "morph/fold.h"
#include "plat/cp1251.h"

using namespace plat::cp1251::literals;

namespace {

struct FormCase {
  const char* form;  // UTF-8
  const char* want;  // UTF-8 base form; nullptr = none
};

void ExpectBaseForms(const std::vector<FormCase>& cases) {
  for (const auto& c : cases) {
    std::string got = morph::BaseForm(c.form);
    if (!c.want) {
      EXPECT_EQ(got, "") << c.form;
    } else {
      EXPECT_EQ(got, c.want) << c.form;
    }
  }
}

TEST(MorphTest, CodePageCallAndCase) {
  struct Case {
    std::string_view word;
    const char* want;  // cp1251 as UTF-8 literal; nullptr = none
  };
  const Case cases[] = {
      {"городами"_cp, "город"},
      {"Городами"_cp, "город"},
      {"ГОРОДАМИ"_cp, "город"},
      {"ёлки"_cp, "ёлка"},
      {"елки"_cp, "елка"},
      {"красивыми"_cp, "красивый"},
      {"сделал"_cp, "сделать"},
      {"людей"_cp, "человек"},
      {"детьми"_cp, "ребёнок"},
      {"шёл"_cp, "идти"},
      {"Москвы"_cp, "Москва"},
      {"стола"_cp, "стол"},
      {"city"_cp, nullptr},
      {"2001"_cp, nullptr},
      {""_cp, nullptr},
      {"по\xAD"
       "бед"_cp,
       "победа"},  // a soft hyphen inside the word
  };
  for (const auto& c : cases) {
    std::string word(c.word);
    const char* got = morph::Morph(word.c_str());
    if (!c.want) {
      EXPECT_EQ(got, nullptr) << plat::cp1251::ToUtf8(c.word);
    } else {
      ASSERT_NE(got, nullptr) << plat::cp1251::ToUtf8(c.word);
      EXPECT_EQ(plat::cp1251::ToUtf8(got), c.want);
    }
  }
  EXPECT_EQ(morph::Morph(nullptr), nullptr);
}

// Full and short participles, active and passive, present and past, go to their verb; real
// adjectives and nouns of the same shape do not.
TEST(MorphTest, Participles) {
  ExpectBaseForms({
      {"построен", "построить"},
      {"построенная", "построить"},
      {"образована", "образовать"},
      {"возведены", "возвести"},
      {"существующей", "существовать"},
      {"умершего", "умереть"},
      {"выехавшего", "выехать"},
      {"подготовленными", "подготовить"},
      {"запрещённых", "запретить"},
      {"изучаемые", "изучать"},
      {"находящийся", "находиться"},
      {"взятые", "взять"},
      // Adjectives that only look like participles.
      {"деревянный", "деревянный"},
      {"постоянными", "постоянный"},
      {"напряжённых", "напряжённый"},
      {"следующий", "следующий"},
      {"пятый", "пятый"},
      {"красивыми", "красивый"},
      {"старшего", "старший"},
      // Nouns and adjectives that only look like participles; пленный is no form of пить.
      {"пленных", "пленный"},
      {"военных", "военный"},
      {"рабочих", "рабочий"},
      {"учёного", "учёный"},
      {"знакомых", "знакомый"},
  });
}

TEST(MorphTest, PronounsAndDeterminers) {
  ExpectBaseForms({
      {"его", "он"},
      {"ему", "он"},
      {"ее", "она"},
      {"ней", "она"},
      {"их", "они"},
      {"всех", "весь"},
      {"всеми", "весь"},
      {"своей", "свой"},
      {"свою", "свой"},
      {"это", "этот"},
      {"эта", "этот"},
      {"тем", "тот"},
      {"того", "тот"},
      {"собой", "себя"},
      {"себе", "себя"},
  });
}

TEST(MorphTest, FrequentAndIrregularVerbs) {
  ExpectBaseForms({
      {"были", "быть"},
      {"будучи", "быть"},
      {"хочет", "хотеть"},
      {"может", "мочь"},
      {"пришёл", "прийти"},
      {"пришли", "прийти"},
      {"вышел", "выйти"},
      {"подошла", "подойти"},
      {"выросло", "вырасти"},
      {"стали", "стать"},
  });
}

TEST(MorphTest, SuppletiveAndIrregularNouns) {
  ExpectBaseForms({
      {"лет", "год"},
      {"детей", "ребёнок"},
      {"писем", "письмо"},
      {"статей", "статья"},
      {"именами", "имя"},
      {"друзьям", "друг"},
      {"сёстры", "сестра"},
      {"хозяевам", "хозяин"},
      {"канадцев", "канадец"},
      {"Нидерландах", "Нидерланды"},
  });
}

TEST(MorphTest, AdverbsAndPrepositions) {
  ExpectBaseForms({
      {"одновременно", "одновременно"},
      {"значительно", "значительно"},
      {"нередко", "нередко"},
      {"согласно", "согласно"},
      {"благодаря", "благодаря"},
      {"включая", "включая"},
      {"относительно", "относительно"},
      {"по-прежнему", "по-прежнему"},
      {"из-за", "из-за"},
      {"трагически", "трагически"},
      {"практически", "практически"},
      {"для", "для"},
      {"где", "где"},
      // A short neuter participle is the verb's, not an adverb.
      {"построено", "построить"},
  });
}

// Forms the dictionary lists as bare words because its paradigms cannot make them.
TEST(MorphTest, FormsListedBare) {
  ExpectBaseForms({
      // A fleeting vowel or a moving stress.
      {"ветра", "ветер"},
      {"углом", "угол"},
      {"огня", "огонь"},
      {"льва", "лев"},
      {"сна", "сон"},
      {"ежу", "еж"},
      // Genitive plurals.
      {"Афин", "Афины"},
      {"шахмат", "шахматы"},
      {"правил", "правило"},
      {"дел", "дело"},
      {"щеками", "щека"},
      // Verbs whose infinitive hides the present stem.
      {"ведётся", "вестись"},
      {"метёт", "мести"},
      {"выпьем", "выпить"},
      {"поймёт", "понять"},
      {"примут", "принять"},
      {"начнёт", "начать"},
      {"несла", "нести"},
      // Short forms of adjectives.
      {"больна", "больной"},
      // Words of their own, though a paradigm makes the same letters.
      {"рот", "рот"},
      {"днём", "днём"},
      {"ёж", "ёж"},
      {"Шахматы", "шахматы"},
  });
}

// A word listed bare that a common word's paradigm also makes is that word's form first, but
// keeps its own reading as a second index key.
TEST(MorphTest, BareWordsMeetingAParadigm) {
  const std::pair<const char*, const char*> cases[] = {
      {"минут", "минута"}, {"цвету", "цвет"}, {"встречу", "встреча"}};
  for (auto [form, want] : cases) {
    EXPECT_EQ(morph::BaseForm(form), want) << form;
    auto lemmas = morph::Lemmas(morph::FoldWord(form));
    EXPECT_NE(std::find(lemmas.begin(), lemmas.end(), morph::FoldWord(form)), lemmas.end()) << form;
  }
}

TEST(MorphTest, Comparatives) {
  ExpectBaseForms({
      {"моложе", "молодой"},
      {"больших", "большой"},
      {"старше", "старший"},
      {"лучшие", "хороший"},
      {"сильнейшими", "сильный"},
      {"значительнее", "значительный"},
  });
}

// Names and rare words the dictionary does not know get the base form their ending suggests.
TEST(MorphTest, UnknownWords) {
  ExpectBaseForms({
      {"Бубкой", "Бубка"},
      {"Бубке", "Бубка"},
      {"фристайлистов", "фристайлист"},
      {"сноубордиста", "сноубордист"},
      {"биатлонистами", "биатлонист"},
      {"Монтевидео", "Монтевидео"},
      // Names: the dictionary's names decide how a name declines (Хиллари, Шамони do not).
      {"Хиллари", "Хиллари"},
      {"Шамони", "Шамони"},
      {"Норгей", "Норгей"},
      {"city", nullptr},
      {"Cubertin", nullptr},
      {"Ю", nullptr},  // too short to guess
  });
}

TEST(MorphTest, StressMarksAndCompounds) {
  ExpectBaseForms({
      {"число\u0301", "число"},
      {"Бу\u0301бкой", "Бубка"},
      {"учебно-педагогическую", "учебно-педагогический"},
      {"юго-западе", "юго-запад"},
      {"кого-то", "кто-то"},
      {"Санкт-Петербурге", "Санкт-Петербург"},
      {"-", nullptr},
      {"юго-west", nullptr},
  });
}

TEST(MorphTest, ChoiceAmongDictionaryBaseForms) {
  ExpectBaseForms({
      {"округа", "округ"},
      {"сестры", "сестра"},
      {"мира", "мир"},
      {"пары", "пара"},
      {"трассу", "трасса"},
      {"поля", "поле"},
      {"шестом", "шест"},
      {"дороги", "дорога"},
      {"права", "право"},
      {"почти", "почти"},
      {"Франции", "Франция"},
      {"спине", "спина"},     // a feminine's dative and locative outweigh a masculine's locative
      {"подвиге", "подвиг"},  // a noun that shares its entry with a past tense stays a noun
      {"восьмидесяти", "восемьдесят"},
      {"сорок", "сорок"},
  });
}

// Each annotated running text keeps its accuracy; the tool prints the misses by class. The
// second text was written after the rules, as a check on them.
TEST(MorphTest, AnnotatedTextAccuracy) {
  const std::pair<const char*, double> texts[] = {
      {"sport_forms.tsv", 0.97},
      {"other_sports_forms.tsv", 0.97},
  };
  for (auto [file, floor] : texts) {
    std::ifstream in(std::string(LEXO_MORPH_DATA) + "/" + file);
    ASSERT_TRUE(in) << file;
    auto words = morph::ReadAnnotated(in);
    ASSERT_GT(words.size(), 500u) << file;
    auto evaluation = morph::Evaluate(words);
    EXPECT_GE(evaluation.Accuracy(), floor) << file << "\n" << morph::FormatEvaluation(evaluation);
  }
}

TEST(MorphTest, EvaluationReadsSentencesAndSkipsComments) {
  std::istringstream in("# comment\nбыли\tбыть\nлет\tгод\n\n\nего\tон\nno tab here\n");
  auto words = morph::ReadAnnotated(in);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].sentence, 0);
  EXPECT_EQ(words[2].sentence, 1);
  auto evaluation = morph::Evaluate({{"лет", "лет", 0}, {"его", "он", 0}});
  EXPECT_EQ(evaluation.right, 1);
  ASSERT_EQ(evaluation.misses.size(), 1u);
  EXPECT_EQ(evaluation.misses[0].got, "год");
}

// Every form of a word shares an index key; different words do not.
TEST(MorphTest, FormsShareIndexKeys) {
  auto key = [](const char* utf8) { return morph::IndexKeys(morph::FoldWord(utf8)); };
  auto shares = [&](const char* a, const char* b) {
    for (const auto& x : key(a)) {
      for (const auto& y : key(b)) {
        if (x == y) return true;
      }
    }
    return false;
  };
  const std::pair<const char*, const char*> same[] = {
      {"город", "городами"},
      {"ёлка", "елки"},
      {"человек", "люди"},
      {"прочитанный", "прочитана"},
      {"бежать", "бежал"},
      {"Москва", "москвы"},
      {"зеленый", "зелёная"},
      {"построить", "построен"},
      {"построить", "построенная"},
      {"он", "его"},
      {"год", "лет"},
      {"кубертен", "кубертена"},
      {"абырвалгами", "абырвалги"},  // unknown words still meet through their stem
  };
  for (auto [a, b] : same) EXPECT_TRUE(shares(a, b)) << a << " " << b;
  const std::pair<const char*, const char*> different[] = {
      {"город", "горох"}, {"стол", "стул"}, {"быль", "были"}, {"узкий", "уже"}};
  for (auto [a, b] : different) EXPECT_FALSE(shares(a, b)) << a << " " << b;
  for (const auto& k : key("город")) EXPECT_EQ(k[0], morph::kKeyMarker);
  EXPECT_EQ(key("city"), std::vector<std::string>{std::string(1, morph::kKeyMarker) + "city"});
}

TEST(MorphTest, DataIdentityNamesDictionaryAndRules) {
  auto identity = morph::DataIdentity();
  EXPECT_NE(identity.find("hunspell-ru:"), std::string::npos);
  EXPECT_NE(identity.find(";rules:"), std::string::npos);
  EXPECT_EQ(identity, morph::DataIdentity());
}

TEST(MorphTest, SwitchIsProcessWide) {
  morph::SetMorph(2);
  EXPECT_TRUE(morph::MorphEnabled());
  morph::SetMorph(0);
  EXPECT_FALSE(morph::MorphEnabled());
}

}  // namespace
