// The full-text query on small titles: word forms, ё, any/all words, media hits mapped to
// articles with their labels, the combination of criteria and no list left alive.
#include "search/word_query.h"

#include <gtest/gtest.h>

#include "search/criteria.h"
#include "search/search_fixture.h"

namespace lexo {
namespace {

using testing::OpenSearchTitles;
using testing::SearchTitles;
using testing::TopicsOf;
using Topics = std::set<int>;

// Query text is passed in cp1251, the same encoding as the titles' text.
std::string Cp(std::string_view utf8) {
  return plat::cp1251::FromUtf8(utf8);
}

// The temporary result lives to the end of the full expression, so TopicsOf reads the hit list
// before its handle is released.
Topics Query(const OpenSearchTitles& titles, std::string_view utf8, bool morph, bool any = true) {
  WordQueryRequest request{titles.main, titles.media, Cp(utf8), any, morph, false};
  return TopicsOf(RunWordQuery(request).articleHits.Get());
}

TEST(WordQuery, WordFormsFindEveryFormOfTheWord) {
  OpenSearchTitles titles;
  // With forms on, every body holding some form of чемпион is found: чемпионом in 0, чемпион in 1,
  // чемпионами in 2, чемпиону in 6 and чемпиона in 7. Without forms, only the exact spelling
  // matches.
  const Topics champion = {0, 1, 2, 6, 7};
  EXPECT_EQ(Query(titles, "чемпионами", true), champion);
  EXPECT_EQ(Query(titles, "чемпион", true), champion);
  EXPECT_EQ(Query(titles, "чемпионами", false), Topics({2}));
  EXPECT_EQ(Query(titles, "чемпион", false), Topics({1}));
}

TEST(WordQuery, YoAndYeFindTheSameArticles) {
  OpenSearchTitles titles;
  for (bool morph : {false, true}) {
    EXPECT_EQ(Query(titles, "ёлка", morph), Query(titles, "елка", morph));
    // Capital ЁЛКА finds both the ё spelling in 3 and the е spelling in 4, so case is ignored as
    // well as ё.
    EXPECT_EQ(Query(titles, "ЁЛКА", morph), Topics({3, 4}));
  }
}

TEST(WordQuery, AnyOrAllWords) {
  OpenSearchTitles titles;
  // Any word gives the union, 5 for вратарь and 6 for кубок. No body has both words, but topic 5's
  // body has вратарь and турнира together.
  EXPECT_EQ(Query(titles, "вратарь кубок", false, true), Topics({5, 6}));
  EXPECT_EQ(Query(titles, "вратарь кубок", false, false), Topics{});
  EXPECT_EQ(Query(titles, "вратарь турнира", false, false), Topics({5}));
}

TEST(WordQuery, NothingFoundLeavesNoListAndNoHighlights) {
  OpenSearchTitles titles;
  // The live-list count taken before the block must match the count after it, proving that every
  // list the query made was released with its result.
  std::int32_t before = lMVTopicListLiveCount();
  {
    WordQueryRequest request{titles.main, titles.media, Cp("абракадабра"), true, true, true};
    WordQueryResult result = RunWordQuery(request);
    // When nothing is found, the handles are empty rather than holding empty lists.
    EXPECT_FALSE(result.articleHits);
    EXPECT_EQ(result.articleHighlights.Get(), nullptr);
    EXPECT_FALSE(result.mediaHits);
  }
  EXPECT_EQ(lMVTopicListLiveCount(), before);
}

TEST(WordQuery, MediaHitsNameTheirArticlesInTheOrderFound) {
  OpenSearchTitles titles;
  std::int32_t before = lMVTopicListLiveCount();
  {
    WordQueryRequest request{titles.main, titles.media, Cp("чемпион"), true, true, true};
    WordQueryResult result = RunWordQuery(request);
    // m2 is outside "searchtill"; "zzz" names no article.
    EXPECT_EQ(TopicsOf(result.rawMediaHits.Get()), Topics({0, 1}));
    // The media hits m0 and m1 are mapped through their data pairs. m0 gives t0 and t5, and m1
    // gives t2 and t0, with zzz dropped, so the articles are 0, 2 and 5.
    EXPECT_EQ(TopicsOf(result.mediaHits.Get()), Topics({0, 2, 5}));
    EXPECT_NE(result.mediaHighlights.Get(), nullptr);
    std::size_t cursor = 0;
    // Topic 0 gets one label from each media topic, in the order the media hits were found.
    EXPECT_EQ(result.labels.MediaLabel(0, cursor), Cp("Фото 1"));
    EXPECT_EQ(result.labels.MediaLabel(0, cursor), Cp("Фото 2"));
    EXPECT_EQ(result.labels.MediaLabel(0, cursor), std::nullopt);
    // The cursor has advanced past topic 0's labels, so it is reset before another topic is read.
    cursor = 0;
    EXPECT_EQ(result.labels.MediaLabel(5, cursor), Cp("Вратарь в воротах"));
    // Without the media box nothing of the media title is searched.
    request.withMedia = false;
    WordQueryResult plain = RunWordQuery(request);
    EXPECT_FALSE(plain.rawMediaHits);
    EXPECT_TRUE(plain.labels.Empty());
  }
  EXPECT_EQ(lMVTopicListLiveCount(), before);
}

// Every subset of the criteria: the result is the word hits intersected with the others, and
// the indicators show which took part.
TEST(CombineCriteria, EverySubsetOfCriteria) {
  OpenSearchTitles titles;
  WordQueryRequest request{titles.main, titles.media, Cp("чемпион"), true, true, true};
  WordQueryResult words = RunWordQuery(request);
  // The stored lists stand in for the rubric, media-kind and quick-filter choices. Only their
  // contents matter here.
  TopicListHandle rubric = TopicListHandle::Load(titles.main, "37");
  TopicListHandle media = TopicListHandle::Load(titles.main, "pict");
  TopicListHandle quick = TopicListHandle::Load(titles.main, "summer");
  TopicListHandle persons = PersonsList(titles.main);
  ASSERT_TRUE(rubric && media && quick && persons);
  EXPECT_EQ(TopicsOf(persons.Get()), testing::SearchTitlesFixture::Tagged("person"));
  // The count is taken after the inputs are loaded, so only lists made by CombineCriteria affect
  // the final check.
  std::int32_t before = lMVTopicListLiveCount();

  // The article hits {0, 1, 2, 6, 7} joined with the media-mapped {0, 2, 5}, since bit 1 supplies
  // both lists.
  const Topics wordSet = {0, 1, 2, 5, 6, 7};
  const Topics sets[] = {wordSet, TopicsOf(rubric.Get()), TopicsOf(media.Get()),
                         TopicsOf(quick.Get()), TopicsOf(persons.Get())};
  // Each of the five bits adds one criterion. The expected set is built below by intersecting the
  // chosen sets in bit order.
  for (int mask = 0; mask < 32; ++mask) {
    CriteriaLists lists;
    if (mask & 1) {
      lists.articleHits = words.articleHits.Get();
      lists.mediaHits = words.mediaHits.Get();
    }
    if (mask & 2) lists.rubric = rubric.Get();
    if (mask & 4) lists.mediaFilter = media.Get();
    if (mask & 8) lists.quickFilters = quick.Get();
    if (mask & 16) lists.persons = persons.Get();
    Combination combination = CombineCriteria(lists);
    SCOPED_TRACE(mask);
    EXPECT_EQ(combination.any, mask != 0);
    EXPECT_EQ(combination.word, (mask & 1) != 0);
    EXPECT_EQ(combination.rubric, (mask & 2) != 0);
    EXPECT_EQ(combination.media, (mask & 4) != 0);
    // Quick filters and persons share one indicator, so bit 8 or bit 16 sets it.
    EXPECT_EQ(combination.persons, (mask & 24) != 0);
    if (mask == 0) {
      // With no criteria at all there is no result list, not an empty one.
      EXPECT_FALSE(combination.result);
      continue;
    }
    Topics expected;
    bool first = true;
    for (int bit = 0; bit < 5; ++bit) {
      if (!(mask & (1 << bit))) continue;
      if (first) {
        expected = sets[bit];
        first = false;
        continue;
      }
      Topics kept;
      for (int t : expected) {
        if (sets[bit].count(t)) kept.insert(t);
      }
      expected = kept;
    }
    EXPECT_EQ(TopicsOf(combination.result.Get()), expected);
  }
  EXPECT_EQ(lMVTopicListLiveCount(), before);
}

TEST(TopicListHandle, MissingStoredListsAddNothing) {
  OpenSearchTitles titles;
  TopicListHandle list;
  // A missing stored list loads as an empty handle, and uniting with it leaves the list empty.
  list.UniteWith(TopicListHandle::Load(titles.main, "nosuchlist").Get());
  EXPECT_FALSE(list);
  TopicListHandle summer = TopicListHandle::Load(titles.main, "summer");
  list.UniteWith(summer.Get());
  list.UniteWith(TopicListHandle::Load(titles.main, "nosuchlist").Get());
  EXPECT_EQ(TopicsOf(list.Get()), TopicsOf(summer.Get()));
  // Uniting into an empty handle makes its own list, so releasing either handle does not free the
  // other.
  EXPECT_NE(list.Get(), summer.Get());  // a copy, not the same list
}

}  // namespace
}  // namespace lexo
