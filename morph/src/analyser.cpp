// The rules on top of the affix dictionary. Scores weigh how common the case or tense is that a
// reading gives the form (a genitive singular is far more common than a dative plural), so the
// choice among several base forms follows the paradigms, not a list of words.
#include "analyser.h"

#include <algorithm>
#include <cmath>

#include "morph/fold.h"

namespace morph::detail {
namespace {

// Flags whose rules make verb forms (present, past, imperative, gerunds).
constexpr std::uint32_t kVerbFlags =
    (1u << ('B' - 'A')) | (1u << ('D' - 'A')) | (1u << ('L' - 'A')) | (1u << ('M' - 'A')) |
    (1u << ('P' - 'A')) | (1u << ('Q' - 'A')) | (1u << ('R' - 'A')) | (1u << ('T' - 'A')) |
    (1u << ('U' - 'A')) | (1u << ('V' - 'A')) | (1u << ('W' - 'A')) | (1u << ('Y' - 'A'));

// Score of a word that is its own base form and has no other forms (adverbs, conjunctions).
constexpr double kUninflected = 0.4;
constexpr double kNominative = 0.3;
constexpr double kAdverb = 0.35;
// A word listed bare that a common word's paradigm also makes: below every case of that paradigm.
constexpr double kCollidingBareWord = 0.01;
// A verb's present form listed bare, where a noun's paradigm makes the same word.
constexpr double kBareFirstPerson = 0.035;
constexpr double kBareThirdPerson = 0.12;
// The guesser's pseudo-flag for names the dictionary lists without flags.
constexpr char kIndeclinableName = '@';

bool AnyOf(std::string_view word, std::initializer_list<std::string_view> tails) {
  for (auto tail : tails) {
    if (EndsWith(word, tail)) return true;
  }
  return false;
}

bool IsVowel(char32_t c) {
  return std::u32string_view(U"аеёиоуыэюя").find(c) != std::u32string_view::npos;
}

bool HasVowel(std::string_view folded) {
  for (std::size_t pos = 0; pos < folded.size();) {
    if (IsVowel(NextCharacter(folded, pos))) return true;
  }
  return false;
}

char32_t LastCharacter(std::string_view utf8) {
  std::string last = LastLetters(utf8, 1);
  std::size_t pos = 0;
  return last.empty() ? 0 : NextCharacter(last, pos);
}

std::string DropLetters(std::string_view utf8, int letters) {
  std::string tail = LastLetters(utf8, letters);
  return std::string(utf8.substr(0, utf8.size() - tail.size()));
}

bool IsVerbEntry(const Entry& entry) {
  return (entry.flags & kVerbFlags) != 0 && IsVerbSpelling(entry.folded);
}

bool IsAdjectiveEntry(const Entry& entry) {
  return entry.Has('A') && AnyOf(entry.folded, {"ый", "ий", "ой", "ыйся", "ийся"});
}

// Adjectives whose flags make comparatives, adverbs or double-н short forms are used as
// adjectives; participles have none of these.
bool LooksAdjectival(const Entry& entry) {
  return entry.Has('E') || entry.Has('X') || entry.Has('Z');
}

// How common the case or tense is that `rule` gives a form of `entry`.
double SlotWeight(const Entry& entry, const SuffixRule* rule) {
  if (!rule) return entry.flags == 0 ? kUninflected : kNominative;
  const std::string& add = rule->foldedAdd;
  if (IsVerbEntry(entry)) {
    if (rule->flag == 'L') return 0.25;                                            // past tense
    if (rule->flag == 'T' || rule->flag == 'B') return 0.01;                       // imperative
    if (rule->flag == 'P' || rule->flag == 'Q' || rule->flag == 'R') return 0.03;  // gerunds
    if (AnyOf(add, {"ет", "ит", "ут", "ют", "ат", "ят", "ется", "ится", "утся", "ются", "атся",
                    "ятся"})) {
      return 0.12;
    }
    return 0.04;
  }
  if (IsAdjectiveEntry(entry)) {
    if (rule->flag == 'S' || rule->flag == 'X' || rule->flag == 'Z' || rule->flag == 'E')
      return 0.02;
    return 0.06;
  }
  char32_t last = LastCharacter(entry.folded);
  bool feminine = last == U'а' || last == U'я';
  bool softSign = last == U'ь';  // masculine (день) or feminine (роль): in between
  if (add.empty()) return 0.07;  // genitive plural without ending
  if (add == "а" || add == "я") return 0.25;
  if (add == "ы" || add == "и") return feminine ? 0.33 : softSign ? 0.2 : 0.13;
  if (add == "у" || add == "ю") return feminine ? 0.12 : 0.04;
  if (add == "е") return feminine ? 0.15 : 0.11;  // a feminine's dative and locative
  if (AnyOf(add, {"ами", "ями", "ми"})) return 0.025;
  if (AnyOf(add, {"ам", "ям"})) return 0.015;
  if (AnyOf(add, {"ах", "ях"})) return 0.03;
  if (AnyOf(add, {"ом", "ем", "ой", "ей", "ою", "ею", "ью"})) return 0.07;
  if (AnyOf(add, {"ов", "ев"})) return 0.07;
  if (add == "м") return 0.015;
  if (add == "х") return 0.03;
  return 0.05;
}

std::string Capitalised(std::string_view folded) {
  std::size_t pos = 0;
  char32_t first = NextCharacter(folded, pos);
  std::string out;
  AppendUtf8(out, first >= 0x0430 && first <= 0x044F ? first - 0x20 : first);
  out += folded.substr(pos);
  return out;
}

void Merge(std::vector<Candidate>& out, std::string lemma, double score) {
  std::string folded = FoldWord(lemma);
  for (auto& c : out) {
    if (c.folded != folded) continue;
    c.score = std::max(c.score, score);
    // The dictionary's spelling with ё is the one to show.
    if (lemma != c.lemma && lemma.find("ё") != std::string::npos) c.lemma = std::move(lemma);
    return;
  }
  out.push_back({std::move(lemma), std::move(folded), score});
}

}  // namespace

bool IsVerbSpelling(std::string_view folded) {
  return AnyOf(folded, {"ть", "ти", "чь", "ться", "тись", "чься"});
}

bool IsParticipleShaped(std::string_view folded) {
  std::string_view base = folded;
  if (EndsWith(base, "ся")) base.remove_suffix(std::string_view("ся").size());
  if (LetterCount(base) < 5) return false;
  return AnyOf(base, {"щий", "ший", "мый", "нный", "тый"});
}

std::vector<std::string> Analyser::VerbsOf(const std::string& folded) const {
  std::vector<std::string> out;
  if (const auto* lemmas = closed_.Find(folded)) {
    for (const auto& lemma : *lemmas) {
      if (IsVerbSpelling(FoldWord(lemma))) out.push_back(lemma);
    }
  }
  for (const auto& reading : dictionary_.Analyse(folded)) {
    if (IsVerbEntry(*reading.entry) &&
        std::find(out.begin(), out.end(), reading.entry->spelling) == out.end()) {
      out.push_back(reading.entry->spelling);
    }
  }
  return out;
}

std::vector<std::string> Analyser::ParticipleVerbs(std::string_view participle) const {
  std::string base(participle);
  bool reflexive = EndsWith(base, "ся");
  if (reflexive) base = DropLetters(base, 2);
  std::string sja = reflexive ? "ся" : "";
  std::vector<std::string> out;
  auto tryForm = [&](const std::string& form) {
    for (auto& verb : VerbsOf(form)) {
      if (std::find(out.begin(), out.end(), verb) == out.end()) out.push_back(verb);
    }
  };
  // An infinitive written out: only an infinitive entry counts.
  auto tryInfinitive = [&](std::string infinitive) {
    if (reflexive) infinitive += EndsWith(infinitive, "ти") ? "сь" : "ся";
    if (const auto* found = dictionary_.Find(infinitive)) {
      for (auto index : *found) {
        const Entry& entry = dictionary_.At(index);
        if (IsVerbEntry(entry) && std::find(out.begin(), out.end(), entry.spelling) == out.end()) {
          out.push_back(entry.spelling);
        }
      }
    }
  };
  if (EndsWith(base, "щий")) {
    tryForm(DropLetters(base, 3) + "т" + sja);  // they do: существуют, говорят
  } else if (EndsWith(base, "мый")) {
    tryForm(DropLetters(base, 3) + "м" + sja);  // we do: изучаем, любим
  } else if (EndsWith(base, "вший")) {
    std::string stem = DropLetters(base, 4);
    tryForm(stem + "л" + sja);
    tryInfinitive(stem + "ть");
  } else if (EndsWith(base, "ший")) {
    std::string stem = DropLetters(base, 3);  // the past masculine: умер, потряс, вырос
    tryForm(stem + sja);
    tryInfinitive(stem + "ти");
    if (EndsWith(stem, "ер")) tryInfinitive(stem + "еть");  // умер: умереть
    tryInfinitive(stem + "нуть");
    char32_t last = LastCharacter(stem);
    if (last == U'к' || last == U'г') tryInfinitive(DropLetters(stem, 1) + "чь");
    if (last == U'д' || last == U'т') tryInfinitive(DropLetters(stem, 1) + "сти");
  } else if (EndsWith(base, "нный")) {
    std::string stem = DropLetters(base, 4);
    char32_t last = LastCharacter(stem);
    if (last == U'а' || last == U'я') {
      tryInfinitive(stem + "ть");
    } else if (last == U'е') {
      std::string root = DropLetters(stem, 1);
      // Consonant alternations of the past passive stem: подготовл-ить, награжд-ить, запрещ-ить.
      static const std::pair<std::string_view, std::string_view> kAlternations[] = {
          {"", ""},    {"вл", "в"}, {"бл", "б"}, {"пл", "п"}, {"мл", "м"}, {"фл", "ф"},
          {"жд", "д"}, {"ж", "д"},  {"ж", "з"},  {"ж", "г"},  {"щ", "ст"}, {"щ", "т"},
          {"ч", "т"},  {"ч", "к"},  {"ш", "с"},  {"ш", "х"},
      };
      for (auto [from, to] : kAlternations) {
        if (!EndsWith(root, from)) continue;
        std::string altered = root.substr(0, root.size() - from.size()) + std::string(to);
        // A stem without a vowel makes no such participle: пленный is no form of пить.
        if (!HasVowel(altered)) continue;
        tryInfinitive(altered + "ить");
        tryInfinitive(altered + "еть");
      }
      tryInfinitive(root + "ти");
      char32_t end = LastCharacter(root);
      if (end == U'д' || end == U'т') tryInfinitive(DropLetters(root, 1) + "сти");
    }
  } else if (EndsWith(base, "тый")) {
    std::string stem = DropLetters(base, 3);
    tryInfinitive(stem + "ть");
    if (EndsWith(stem, "ер")) tryInfinitive(stem + "еть");
  }
  return out;
}

// The dictionary keeps irregular plurals (сёстры, друзья, имена) as entries of their own; the
// reader expects the singular, when the dictionary has one that does not make this plural.
std::string Analyser::PluralToSingular(const Entry& entry) const {
  if (!entry.Has('O') || entry.Has('A') || entry.proper) return {};  // Афины, Карпаты stay
  const std::string& f = entry.folded;
  std::vector<std::string> guesses;
  if (EndsWith(f, "ья")) {
    std::string stem = DropLetters(f, 2);
    guesses = {stem, stem + "о", stem + "ь"};
    if (EndsWith(stem, "ов")) guesses.push_back(DropLetters(stem, 2));
    if (EndsWith(stem, "з")) guesses.push_back(DropLetters(stem, 1) + "г");
  } else if (EndsWith(f, "ена")) {
    guesses = {DropLetters(f, 3) + "я"};
  } else if (AnyOf(f, {"ы", "и"})) {
    std::string stem = DropLetters(f, 1);
    guesses = {stem, stem + "а", stem + "я", stem + "о", stem + "ь", stem + "й"};
  } else if (AnyOf(f, {"а", "я"})) {
    std::string stem = DropLetters(f, 1);
    guesses = {stem, stem + "о", stem + "й", stem + "ь"};
  }
  for (const auto& guess : guesses) {
    const auto* found = dictionary_.Find(guess);
    if (!found) continue;
    for (auto index : *found) {
      const Entry& single = dictionary_.At(index);
      // A word listed bare is no singular with a paradigm of its own (шахмат is шахматы's).
      if (&single == &entry || single.proper != entry.proper || IsVerbEntry(single) ||
          IsAdjectiveEntry(single) || single.flags == 0) {
        continue;
      }
      // The plural was split off when the singular's paradigm has no plural cases of its own.
      bool plural = single.pluralCases;
      if (!single.Has('H') && !single.Has('J')) {
        dictionary_.ForEachForm(single, [&](const std::string& form) {
          plural |= EndsWith(form, "ам") || EndsWith(form, "ям");
        });
      }
      if (!plural) return single.spelling;
    }
  }
  return {};
}

// Forms the dictionary keeps as words of their own because its paradigms cannot make them:
// genitive plurals with an inserted vowel or without ending (писем, копеек, статей, денег,
// правил), -ц- nouns (канадцев, разницей). Their base form is the noun whose paradigm lacks them.
std::string Analyser::StrayFormLemma(const Entry& entry) const {
  if (entry.proper) return {};
  const std::string& f = entry.folded;
  std::vector<std::string> guesses;
  if (EndsWith(f, "цев")) guesses.push_back(DropLetters(f, 3) + "ец");
  if (AnyOf(f, {"цей", "цею"})) guesses.push_back(DropLetters(f, 3) + "ца");
  if (entry.flags == 0) {
    // A genitive plural without ending: правил, минут.
    if (!IsVowel(LastCharacter(f)) && LetterCount(f) >= 3) {
      guesses.push_back(f + "о");
      guesses.push_back(f + "а");
    }
    if (EndsWith(f, "ей") && LetterCount(f) >= 5) guesses.push_back(DropLetters(f, 2) + "ья");
    char32_t last = LastCharacter(f);
    std::string rest = DropLetters(f, 1);
    char32_t vowel = LastCharacter(rest);
    if (!IsVowel(last) && last != U'ь' && last != U'й' && (vowel == U'е' || vowel == U'о') &&
        LetterCount(rest) >= 4) {
      std::string head = DropLetters(rest, 1);
      std::string consonant = LastLetters(f, 1);
      for (std::string_view insert : {"", "ь", "й"}) {
        // A plural-only noun first (денег: деньги), then the singular (писем: письмо).
        for (std::string_view ending : {"и", "ы", "о", "а"}) {
          guesses.push_back(head + std::string(insert) + consonant + std::string(ending));
        }
      }
    }
  }
  for (const auto& guess : guesses) {
    const auto* found = dictionary_.Find(guess);
    if (!found) continue;
    for (auto index : *found) {
      const Entry& noun = dictionary_.At(index);
      if (noun.proper || (noun.flags & kVerbFlags) != 0 || IsAdjectiveEntry(noun) ||
          noun.flags == 0) {
        continue;
      }
      bool makesIt = false;
      dictionary_.ForEachForm(noun, [&](const std::string& form) { makesIt |= form == f; });
      if (!makesIt) return noun.spelling;
    }
  }
  return {};
}

bool Analyser::MakesForm(const Entry& entry, std::string_view form) const {
  bool makes = false;
  dictionary_.ForEachForm(entry, [&](const std::string& made) { makes = makes || made == form; });
  return makes;
}

// A masculine noun the dictionary lists bare has its cases listed bare too (ёж: ежу, ежом; рот:
// рту, ртом); a genitive plural or a verb form has none.
bool Analyser::HasBareCases(const std::string& folded) const {
  if (IsVowel(LastCharacter(folded)) || LetterCount(folded) < 2) return false;
  std::string stems[] = {folded, {}};
  std::string head = DropLetters(folded, 1);
  if (char32_t vowel = LastCharacter(head); vowel == U'е' || vowel == U'о')
    stems[1] = DropLetters(head, 1) + LastLetters(folded, 1);  // рот: рт-
  for (const auto& stem : stems) {
    if (stem.empty()) continue;
    if (dictionary_.Find(stem + "у") || dictionary_.Find(stem + "ом")) return true;
  }
  return false;
}

// Words the dictionary lists bare because its paradigms cannot write them: short forms of an
// adjective (больна: больной), the genitive of a plural-only noun (Афин, шахмат) and forms of a
// noun with a fleeting vowel or a moving stress (ветра, угла, огня, льва, ежу: ветер, угол,
// огонь, лев, ёж).
std::string Analyser::BareNounForm(const Entry& entry) const {
  if (entry.flags != 0) return {};
  const std::string& f = entry.folded;
  auto findEntry = [&](const std::string& guess, auto&& accept) -> const Entry* {
    if (guess == f) return nullptr;
    if (const auto* found = dictionary_.Find(guess)) {
      for (auto index : *found) {
        if (accept(dictionary_.At(index))) return &dictionary_.At(index);
      }
    }
    return nullptr;
  };

  // Short forms on -а, -ы, and on -и after a velar or hushing consonant (легки); those on -о are
  // read as adverbs.
  for (std::string_view ending : {"а", "ы", "и"}) {
    if (!EndsWith(f, ending) || entry.proper) continue;
    std::string stem = DropLetters(f, 1);
    if (ending == "и" &&
        (LetterCount(stem) < 4 || !AnyOf(stem, {"к", "г", "х", "ж", "ш", "ч", "щ"})))
      continue;
    for (std::string_view full : {"ый", "ой", "ий"}) {
      if (auto* adjective = findEntry(stem + std::string(full), IsAdjectiveEntry))
        return adjective->spelling;
    }
  }

  auto isNoun = [&](const Entry& noun) {
    return noun.proper == entry.proper && (noun.flags & kVerbFlags) == 0 && !IsAdjectiveEntry(noun);
  };
  bool singular = HasBareCases(f);
  for (std::string_view ending : {"ы", "и"}) {
    if (singular) break;
    auto* plural = findEntry(f + std::string(ending), [&](const Entry& noun) {
      return isNoun(noun) && noun.Has('O') && !MakesForm(noun, f);
    });
    if (!plural) continue;
    auto single = PluralToSingular(*plural);  // пчел: пчёлы, an irregular plural of пчела
    return single.empty() ? plural->spelling : single;
  }

  struct CaseEnding {
    std::string_view text;
    bool soft;  // the nominative ends in ь: огня, огнём
  };
  static constexpr CaseEnding kCaseEndings[] = {
      {"ами", false}, {"ями", true}, {"ах", false}, {"ях", true}, {"ам", false}, {"ям", true},
      {"ом", false},  {"ем", true},  {"ов", false}, {"ей", true}, {"а", false},  {"я", true},
      {"у", false},   {"ю", true},   {"ы", false},  {"и", true},  {"е", false},  {"е", true},
  };
  for (const auto& ending : kCaseEndings) {
    if (!EndsWith(f, ending.text)) continue;
    std::string stem = f.substr(0, f.size() - ending.text.size());
    if (LetterCount(stem) < 2) continue;
    // The dictionary lists such a noun's other cases bare too (ветра, ветру, ветром); a word
    // without them (для, где) is no case form.
    int siblings = 0;
    for (const auto& other : kCaseEndings) {
      if (other.soft == ending.soft && other.text != ending.text &&
          dictionary_.Find(stem + std::string(other.text))) {
        ++siblings;
      }
    }
    if (siblings < 2) continue;
    std::string soft = ending.soft ? "ь" : "";
    std::string consonant = LastLetters(stem, 1);
    std::string head = DropLetters(stem, 1);
    char32_t last = LastCharacter(stem);
    char32_t before = LastCharacter(head);
    std::vector<std::string> guesses;
    if (!ending.soft && HasVowel(stem)) guesses.push_back(stem);  // ежу: ёж, whose stress moves
    if (last == U'ь') {
      guesses.push_back(head + "ей");  // муравья: муравей
    } else if (!IsVowel(last) && last != U'й') {
      if (before == U'ь' || before == U'й') {
        guesses.push_back(DropLetters(head, 1) + "е" + consonant + soft);  // льва, бойца
      } else if (!IsVowel(before) && before != 0) {
        for (std::string_view vowel : {"е", "о"}) {
          guesses.push_back(head + std::string(vowel) + consonant + soft);  // угла, огня
        }
      }
    }
    // A noun listed bare like its forms first (мхов: мох rather than мех, whose paradigm has
    // its own cases), then one with a paradigm (льва: лев).
    for (bool bare : {true, false}) {
      for (const auto& guess : guesses) {
        auto* noun = findEntry(guess, [&](const Entry& candidate) {
          return isNoun(candidate) && (candidate.flags == 0) == bare &&
                 (bare || !MakesForm(candidate, f));
        });
        if (!noun) continue;
        // The stem may be a genitive plural listed bare (щеками, щёку: щёк, of щека).
        if (guess == stem) {
          if (auto single = StrayFormLemma(*noun); !single.empty()) return single;
        }
        return noun->spelling;
      }
    }
  }
  return {};
}

// A present form of a verb in -сти, -зти, -чь, -нять, -ать with a stem in н (начну), or -ить
// with a stem in ь (пью), listed bare.
std::string Analyser::BareVerbForm(const std::string& folded) const {
  std::string form = folded;
  bool reflexive = EndsWith(form, "ся") || EndsWith(form, "сь");
  if (reflexive) form = DropLetters(form, 2);
  constexpr std::uint32_t kImperative = (1u << ('B' - 'A')) | (1u << ('T' - 'A'));
  for (std::string_view ending : {"ете", "ешь", "ет", "ем", "ют", "ут", "ю", "у"}) {
    if (!EndsWith(form, ending)) continue;
    std::string stem = form.substr(0, form.size() - ending.size());
    char32_t last = LastCharacter(stem);
    if (LetterCount(stem) < 2 || IsVowel(last)) continue;
    std::vector<std::string> guesses;
    if (last == U'ь') {
      guesses.push_back(DropLetters(stem, 1) + "ить");  // выпьем: выпить
    } else if (last == U'м') {
      // The -нять verbs: пойму, примут, поднимет, займёт (понять, принять, поднять, занять).
      if (EndsWith(stem, "ним")) guesses.push_back(DropLetters(stem, 3) + "нять");
      if (EndsWith(stem, "йм")) guesses.push_back(DropLetters(stem, 2) + "нять");
      guesses.push_back(DropLetters(stem, 1) + "нять");
    } else if (last == U'н' && LetterCount(stem) >= 3) {
      // залипнет: залипнуть; a shorter stem is mostly a noun's genitive (минут).
      if (LetterCount(stem) >= 4) guesses.push_back(stem + "уть");
      guesses.push_back(DropLetters(stem, 1) + "ать");  // начнёт, станет: начать, стать
    } else {
      guesses.push_back(stem + "ти");  // несёт: нести
      if (last == U'д' || last == U'т' || last == U'б')
        guesses.push_back(DropLetters(stem, 1) + "сти");
      if (last == U'к' || last == U'г' || last == U'ч' || last == U'ж')
        guesses.push_back(DropLetters(stem, 1) + "чь");
    }
    for (auto guess : guesses) {
      if (LetterCount(guess) < 4) continue;
      if (reflexive) guess += EndsWith(guess, "ти") ? "сь" : "ся";
      if (const auto* found = dictionary_.Find(guess)) {
        for (auto index : *found) {
          const Entry& verb = dictionary_.At(index);
          // An imperative listed with its flag (плачь) is no infinitive.
          if (IsVerbEntry(verb) && (verb.flags & kVerbFlags & ~kImperative) != 0)
            return verb.spelling;
        }
      }
    }
    return {};
  }
  return {};
}

// The dictionary keeps some past forms as entries of their own (вырос, достиг, постригся, несла,
// with the past flag): their base form is the infinitive.
std::vector<std::string> Analyser::PastStemVerbs(const Entry& entry) const {
  if (!entry.Has('L') || IsVerbSpelling(entry.folded) || entry.proper) return {};
  std::string stem = entry.folded;
  bool reflexive = EndsWith(stem, "ся") || EndsWith(stem, "сь");
  if (reflexive) stem = DropLetters(stem, 2);
  bool feminine = EndsWith(stem, "ла");  // несла, прожгла, вяла
  if (feminine) stem = DropLetters(stem, 2);
  char32_t last = LastCharacter(stem);
  if ((!feminine && (IsVowel(last) || last == U'л')) || LetterCount(stem) < 2) return {};
  std::vector<std::string> guesses = {stem + "ти", stem + "нуть", stem + "ть"};
  if (EndsWith(stem, "ер")) guesses.push_back(stem + "еть");
  if (last == U'к' || last == U'г') guesses.push_back(DropLetters(stem, 1) + "чь");
  if (EndsWith(stem, "жг")) guesses.push_back(DropLetters(stem, 2) + "ечь");  // прожгла: прожечь
  if (last == U'б' || last == U'д' || last == U'т') guesses.push_back(DropLetters(stem, 1) + "сти");
  if (IsVowel(last)) guesses.push_back(stem + "сти");  // мела: мести
  std::vector<std::string> out;
  for (auto guess : guesses) {
    if (reflexive) guess += EndsWith(guess, "ти") ? "сь" : "ся";
    if (const auto* found = dictionary_.Find(guess)) {
      for (auto index : *found) {
        const Entry& verb = dictionary_.At(index);
        if (IsVerbEntry(verb) && std::find(out.begin(), out.end(), verb.spelling) == out.end())
          out.push_back(verb.spelling);
      }
    }
  }
  return out;
}

// Superlatives (сильнейший, высочайший) read as their adjective.
std::string Analyser::SuperlativeBase(const Entry& entry) const {
  const std::string& f = entry.folded;
  if (!IsAdjectiveEntry(entry) || LetterCount(f) < 7) return {};
  std::vector<std::string> guesses;
  if (EndsWith(f, "ейший")) {
    std::string stem = DropLetters(f, 5);
    guesses = {stem + "ый", stem + "ий", stem + "ой"};
  } else if (EndsWith(f, "айший")) {
    std::string stem = DropLetters(f, 5);
    static const std::pair<std::string_view, std::string_view> kBack[] = {
        {"ч", "к"}, {"ж", "г"}, {"ш", "х"}, {"ж", "з"}};
    for (auto [from, to] : kBack) {
      if (EndsWith(stem, from)) guesses.push_back(DropLetters(stem, 1) + std::string(to) + "ий");
    }
    // высочайший: высокий
    if (EndsWith(stem, "оч")) guesses.push_back(DropLetters(stem, 2) + "окий");
  }
  for (const auto& guess : guesses) {
    if (const auto* found = dictionary_.Find(guess)) {
      for (auto index : *found) {
        if (IsAdjectiveEntry(dictionary_.At(index))) return dictionary_.At(index).spelling;
      }
    }
  }
  return {};
}

void Analyser::AddReading(const Reading& reading, const WordContext& context,
                          std::vector<Candidate>& out) const {
  const std::string_view folded = context.folded;
  const bool capital = context.capital;
  const Entry& entry = *reading.entry;
  const SuffixRule* rule = reading.rule;
  double score = SlotWeight(entry, rule);
  // Between equally common cases, the reading that keeps the whole base form: мира is мир's.
  if (rule && rule->strip.empty()) score *= 1.001;
  if (entry.proper && !capital) score *= 0.3;
  // A noun without plural cases (округа "neighbourhood") is the rarer of two homonyms.
  if (!entry.proper && (entry.Has('H') || entry.Has('J')) && !IsAdjectiveEntry(entry) &&
      !IsVerbEntry(entry)) {
    if (!entry.pluralCases) score *= 0.8;
  }
  if (!entry.proper && capital && context.anyProper) score *= 0.5;

  if (!rule) {
    if (auto single = PluralToSingular(entry); !single.empty()) {
      Merge(out, single, score);
      return;
    }
    if (entry.Has('O') && !entry.proper && !IsVerbEntry(entry))
      score = kUninflected;  // a plural-only noun is its own base form: деньги, выборы
  }
  if (!rule) {
    if (auto noun = StrayFormLemma(entry); !noun.empty()) {
      Merge(out, noun, score);
      return;
    }
    if (auto lemma = BareNounForm(entry); !lemma.empty()) {
      Merge(out, lemma, score);
      return;
    }
    if (entry.flags == 0 && !entry.proper && context.paradigmMakesIt) {
      bool own = context.wordOfItsOwn || HasBareCases(entry.folded);
      Merge(out, entry.spelling, own ? score : kCollidingBareWord);
      // A verb form may meet a noun's case (пойму, стану: понять, стать; пойма, стан); a first
      // person is as rare as the noun's oblique case, a third person is not.
      if (auto verb = BareVerbForm(entry.folded); !verb.empty()) {
        bool firstPerson = AnyOf(entry.folded, {"у", "ю", "усь", "юсь"});
        Merge(out, verb, firstPerson ? kBareFirstPerson : kBareThirdPerson);
      }
      return;
    }
    if (auto verb = BareVerbForm(entry.folded); !verb.empty()) {
      Merge(out, verb, score);
      return;
    }
  }
  // A past form listed as an entry may share it with a noun (подвиг, замер): the noun's cases
  // stay the noun's, the bare word is read as both, the noun first.
  if (!rule || rule->flag == 'L') {
    if (auto verbs = PastStemVerbs(entry); !verbs.empty()) {
      bool noun = !rule && (entry.flags & ~(1u << ('L' - 'A'))) != 0;
      for (const auto& verb : verbs) Merge(out, verb, noun ? score * 0.8 : std::max(score, 0.25));
      if (noun) Merge(out, entry.spelling, score);
      return;
    }
  }
  if (auto base = SuperlativeBase(entry); !base.empty()) {
    Merge(out, base, score);
    return;
  }
  if (rule && entry.Has('O') && !IsVerbEntry(entry)) {
    if (auto single = PluralToSingular(entry); !single.empty()) {
      Merge(out, single, score);
      return;
    }
  }

  // The adverb flag makes adverbs, whatever the adjective (зримо, трагически).
  if (rule && rule->flag == 'Z' && IsAdjectiveEntry(entry)) {
    Merge(out, std::string(folded), kAdverb);
    Merge(out, entry.spelling, score);
    return;
  }

  if (IsAdjectiveEntry(entry) && IsParticipleShaped(entry.folded) &&
      !closed_.IsAdjective(entry.folded)) {
    auto verbs = ParticipleVerbs(entry.folded);
    if (!verbs.empty()) {
      bool shortForm = rule && rule->flag == 'S';
      bool adjectival = false;
      for (auto index : *dictionary_.Find(entry.folded))
        adjectival |= LooksAdjectival(dictionary_.At(index));
      bool verbFirst = shortForm || !adjectival;
      // A participle is as common as the adjective case it is in; the verb takes that weight.
      double weight = std::max(score, 0.06);
      for (const auto& verb : verbs) Merge(out, verb, verbFirst ? weight * 1.5 : weight * 0.5);
      // A participle with no use as an adjective is filed under its verb alone, as a dictionary
      // lists it: the adjective would be a second index key of every such word.
      if (adjectival) Merge(out, entry.spelling, verbFirst ? weight * 0.5 : weight);
      return;
    }
  }

  // Short neuter forms on -о of an adjective are read as adverbs first.
  if (rule && IsAdjectiveEntry(entry) && (rule->flag == 'S' || rule->flag == 'X') &&
      EndsWith(folded, "о")) {
    Merge(out, std::string(folded), kAdverb);
    Merge(out, entry.spelling, score);
    return;
  }
  Merge(out, entry.spelling, score);
}

void Analyser::Guess(std::string_view folded, bool capital, std::vector<Candidate>& out) const {
  if (LetterCount(folded) < 4) return;
  // A participle the dictionary does not list: an adjective ending on a participle stem whose
  // verb the dictionary has.
  for (const auto& rule : dictionary_.Rules('A')) {
    if (!EndsWith(folded, rule.foldedAdd)) continue;
    std::string lemma =
        std::string(folded.substr(0, folded.size() - rule.foldedAdd.size())) + rule.foldedStrip;
    if (!IsParticipleShaped(lemma) || !AnyOf(lemma, {"ый", "ий", "ыйся", "ийся"})) continue;
    for (const auto& verb : ParticipleVerbs(lemma)) Merge(out, verb, 0.2);
  }
  if (IsParticipleShaped(folded)) {
    for (const auto& verb : ParticipleVerbs(folded)) Merge(out, verb, 0.2);
  }
  if (!out.empty()) return;

  // Otherwise the reading that the most dictionary words with the same ending support; for a
  // name, the most names, if any name supports a reading.
  std::string best;
  double bestScore = 0;
  bool names = capital;
  auto consider = [&](const std::string& lemma, char flag, const SuffixRule* rule) {
    if (LetterCount(lemma) < 3 || !HasVowel(lemma)) return;
    // Names decline as nouns; as adjectives only those of the Достоевский kind.
    if (capital && AnyOf(lemma, {"ый", "ий", "ой"}) &&
        !AnyOf(lemma, {"ский", "цкий", "ской", "цкой"})) {
      return;
    }
    int wide = dictionary_.Support(flag, lemma, 2, names);
    if (wide == 0) return;
    int narrow = dictionary_.Support(flag, lemma, 3, names);
    Entry pseudo;
    pseudo.folded = lemma;
    pseudo.flags = flag == kIndeclinableName ? 0 : 1u << (flag - 'A');
    double score = (narrow + 0.05 * wide) * SlotWeight(pseudo, rule);
    // Names in running text are mostly men's names and surnames in an oblique case.
    char32_t last = LastCharacter(lemma);
    if (capital && flag != kIndeclinableName && !IsVowel(last) && last != U'ь') score *= 3;
    if (score > bestScore) {
      bestScore = score;
      best = lemma;
    }
  };
  auto considerAll = [&] {
    // Names that do not decline (Чикаго, Пеле) are supported by the dictionary's names like them.
    if (capital) consider(std::string(folded), kIndeclinableName, nullptr);
    for (char flag : std::string_view("AEFGHIJKN")) {  // nouns and full adjectives
      consider(std::string(folded), flag, nullptr);
      for (const auto& rule : dictionary_.Rules(flag)) {
        if (rule.foldedAdd.empty() || !EndsWith(folded, rule.foldedAdd)) continue;
        std::string lemma =
            std::string(folded.substr(0, folded.size() - rule.foldedAdd.size())) + rule.foldedStrip;
        Entry probe;
        probe.spelling = lemma;
        probe.folded = lemma;
        probe.flags = 1u << (flag - 'A');
        if (!dictionary_.Applies(rule, probe)) continue;
        consider(lemma, flag, &rule);
      }
    }
  };
  considerAll();
  if (best.empty() && names) {
    names = false;
    considerAll();
  }
  if (!best.empty()) Merge(out, capital ? Capitalised(best) : best, 0.1);
}

Analysis Analyser::Analyse(std::string_view word) const {
  Analysis result;
  std::string folded = FoldWord(word);
  if (folded.empty()) return result;
  std::size_t pos = 0;
  char32_t first = NextCharacter(word, pos);
  bool capital = FoldCharacter(first) != first;

  if (const auto* lemmas = closed_.Find(folded)) {
    double score = 1;
    for (const auto& lemma : *lemmas) {
      Merge(result.candidates, lemma, score);
      score *= 0.5;
    }
    return result;
  }
  auto readings = dictionary_.Analyse(folded);
  WordContext context;
  context.folded = folded;
  context.capital = capital;
  for (const auto& reading : readings) {
    const Entry& entry = *reading.entry;
    context.anyProper |= entry.proper;
    if (!reading.rule || (entry.proper && !capital)) continue;
    context.paradigmMakesIt = true;
    const std::string& add = reading.rule->foldedAdd;
    if (IsAdjectiveEntry(entry)) {
      context.wordOfItsOwn |= (reading.rule->flag == 'A' && AnyOf(add, {"ая", "яя", "ое", "ее"})) ||
                              reading.rule->flag == 'Z';
    } else if (!IsVerbEntry(entry)) {
      context.wordOfItsOwn |= AnyOf(add, {"ом", "ем", "ой", "ей", "ою", "ею", "ью", "ми"});
    }
  }
  for (const auto& reading : readings) AddReading(reading, context, result.candidates);
  if (readings.empty()) {
    result.guessed = true;
    Guess(folded, capital, result.candidates);
  }
  // Where the dictionary writes a word both ways, the base form follows the word's own ё.
  if (word.find("ё") == std::string_view::npos && word.find("Ё") == std::string_view::npos) {
    for (auto& candidate : result.candidates) {
      if (candidate.lemma.find("ё") == std::string::npos) continue;
      const auto* found = dictionary_.Find(candidate.folded);
      if (!found) continue;
      for (auto index : *found) {
        const std::string& spelling = dictionary_.At(index).spelling;
        std::string plain = candidate.lemma;
        for (auto at = plain.find("ё"); at != std::string::npos; at = plain.find("ё"))
          plain.replace(at, std::string("ё").size(), "е");
        if (spelling == plain) candidate.lemma = spelling;
      }
    }
  }
  std::stable_sort(result.candidates.begin(), result.candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  return result;
}

}  // namespace morph::detail
