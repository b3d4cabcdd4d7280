// Word-form search on a title built from the annotated running text: a query for each base form
// finds the sentences holding one of its forms (recall) and few others (precision).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <set>

#include "morph/evaluation.h"
#include "morph/fold.h"
#include "morph/morph.h"
#include "mv/fixture.h"
#include "plat/cp1251.h"

namespace {

struct Score {
  long expected = 0;  // (query, sentence) pairs that should be found
  long found = 0;     // pairs found
  long right = 0;     // pairs found that should be
  double Recall() const { return expected ? static_cast<double>(right) / expected : 0; }
  double Precision() const { return found ? static_cast<double>(right) / found : 0; }
};

class MorphSearchText : public testing::TestWithParam<const char*> {};

TEST_P(MorphSearchText, BaseFormQueriesFindEverySentenceWithAForm) {
  std::ifstream in(std::string(LEXO_MORPH_DATA) + "/" + GetParam());
  ASSERT_TRUE(in);
  auto words = morph::ReadAnnotated(in);
  ASSERT_FALSE(words.empty());
  // One topic per sentence; the body is the sentence's words as written.
  std::map<int, std::string> sentences;
  std::map<std::string, std::set<int>> sentencesOf;  // base form (lower case) -> sentences
  for (const auto& w : words) {
    sentences[w.sentence] += (sentences[w.sentence].empty() ? "" : " ") + w.form;
    sentencesOf[morph::FoldWord(w.expected)].insert(w.sentence);
  }
  std::string source = "@list all = all\n";
  for (auto& [number, text] : sentences) {
    // Stress marks have no code page 1251 form, and titles never carry them.
    for (std::size_t at; (at = text.find("\xCC\x81")) != std::string::npos;) text.erase(at, 2);
    source += "@topic s" + std::to_string(number) + "\ntitle: s" + std::to_string(number) +
              "\nbody:\n" + text + ".\n@end\n";
  }
  auto stem = std::filesystem::path(GetParam()).stem().string();
  auto folder = mvtest::SharedFolder("morph_search_" + stem);
  auto path = mvtest::Build(folder, stem + ".m14", source);
  auto title = mv::Title::Open(path);
  ASSERT_TRUE(title);

  Score score;
  std::string lost, extra;
  for (const auto& [base, want] : sentencesOf) {
    mv::Query query{plat::cp1251::FromUtf8(base), false, 0, true};
    auto hits = title->RunQuery(query, nullptr, false, {}, nullptr);
    std::set<int> got;
    if (hits) {
      for (std::size_t i = 0; i < hits->topics.Size(); ++i)
        got.insert(hits->topics.At(static_cast<std::int64_t>(i)));
    }
    score.expected += static_cast<long>(want.size());
    score.found += static_cast<long>(got.size());
    for (int s : got) {
      if (want.count(s)) {
        ++score.right;
      } else {
        extra += base + " ";
      }
    }
    for (int s : want) {
      if (!got.count(s)) lost += base + " ";
    }
  }
  std::printf(
      "word-form search on %s: recall %.1f %%, precision %.1f %% (%ld pairs expected, %ld "
      "found)\n",
      GetParam(), 100 * score.Recall(), 100 * score.Precision(), score.expected, score.found);
  EXPECT_GE(score.Recall(), 0.95) << "not found: " << lost;
  EXPECT_GE(score.Precision(), 0.95) << "found without a form: " << extra;
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(AnnotatedTexts, MorphSearchText,
                         testing::Values("sport_forms.tsv", "other_sports_forms.tsv"));

// A soft hyphen that breaks a word for line ends leaves it one word for the index.
TEST(MorphSearchTest, SoftHyphenInsideAWordKeepsItOneWord) {
  auto folder = mvtest::SharedFolder("morph_soft_hyphen");
  auto path = mvtest::Build(
      folder, "soft.m14",
      "@topic a\ntitle: a\nbody:\nСтадион был по\u00ADстроен к по\u00ADбеде.\n@end\n");
  auto title = mv::Title::Open(path);
  ASSERT_TRUE(title);
  const std::pair<const char*, bool> queries[] = {
      {"построен", false}, {"построить", true}, {"победе", false}, {"победа", true}};
  for (auto [utf8, wordForms] : queries) {
    auto hits = title->RunQuery({plat::cp1251::FromUtf8(utf8), false, 0, wordForms}, nullptr, false,
                                {}, nullptr);
    EXPECT_TRUE(hits && hits->topics.Size() == 1) << utf8;
  }
  std::filesystem::remove_all(folder);
}

// A title whose index holds keys made with other morphology data still answers word-form
// queries, by the words as written, and says so.
TEST(MorphSearchTest, TitleWithOlderKeysMatchesWordsAsWritten) {
  auto folder = mvtest::SharedFolder("morph_old_keys");
  auto path = mvtest::Build(folder, "old.m14",
                            "@topic a\ntitle: a\nbody:\nСтадион был построен в древности.\n@end\n");
  auto count = [&](const char* utf8) {
    auto title = mv::Title::Open(path);
    EXPECT_TRUE(title);
    if (!title) return -1;
    auto hits = title->RunQuery({plat::cp1251::FromUtf8(utf8), false, 0, true}, nullptr, false, {},
                                nullptr);
    return hits ? static_cast<int>(hits->topics.Size()) : 0;
  };
  EXPECT_EQ(count("построить"), 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE meta SET value = 'hunspell-ru:1;rules:1' WHERE key = 'morph_id'",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  testing::internal::CaptureStderr();
  EXPECT_EQ(count("построить"), 0);
  EXPECT_EQ(count("построен"), 1);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("rebuilt with mvc"), std::string::npos) << said;
  std::filesystem::remove_all(folder);
}

}  // namespace
