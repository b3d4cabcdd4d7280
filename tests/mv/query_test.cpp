/*
 * Runs queries against the shared test title and checks which topics match, where highlights fall,
 * and whether the lazy highlight set agrees with its global-memory block form and a copy of it.
 * Queries are written in UTF-8 and converted to cp1251 before RunQuery. RunQuery gives no result
 * when nothing matches, on a syntax error (with its offset), or when the yield callback cancels.
 * Helpers turn topic numbers back into context strings, and highlight addresses back into the
 * words they cover, so cases compare readable text.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "morph/fold.h"
#include "mv/text_fold.h"
#include "plat/cp1251.h"

using namespace plat::cp1251::literals;

namespace {

class QueryTest : public ::testing::Test {
 protected:
  // The title is opened once for the whole suite and released after the last test; each test
  // asserts it opened, so a missing title fails the tests instead of crashing them.
  static void SetUpTestSuite() { title_ = mv::Title::Open(mvtest::LexoTitle()); }
  static void TearDownTestSuite() { title_.reset(); }

  // Keeps list order, so a case's expected contexts must be listed in the order the result list
  // holds them.
  static std::vector<std::string> Contexts(const mv::TopicList& list) {
    std::vector<std::string> out;
    for (auto n : list.Items()) out.push_back(title_->Topic(n)->ctx);
    return out;
  }
  // The characters each highlight covers, read back from the topic's text.
  static std::vector<std::string> HitTexts(const mv::Highlights& highlights) {
    std::vector<std::string> out;
    for (const auto& hit : highlights.hits) {
      auto content = title_->Content(hit.topic);
      std::string plain =
          mv::text::PlainText(content->heading) + mv::text::PlainText(content->body);
      // A hit's address minus the topic's first address is its unit offset into heading then body.
      // For example, an offset of 7 with length 6 takes characters 7 to 12 of the joined plain
      // text.
      std::int32_t unit = mv::ToInt(hit.addr) - mv::ToInt(title_->AddrFromTopic(hit.topic));
      std::string text;
      std::int32_t index = 0;
      // Steps by character rather than byte, because units count characters while the text is
      // UTF-8; the walk stops at the hit's end.
      for (std::size_t pos = 0; pos < plain.size() && index < unit + hit.length; ++index) {
        char32_t c = morph::NextCharacter(plain, pos);
        if (index >= unit) morph::AppendUtf8(text, c);
      }
      out.push_back(text);
    }
    return out;
  }
  static std::shared_ptr<mv::Title> title_;
};
std::shared_ptr<mv::Title> QueryTest::title_;

// A case with an empty want expects RunQuery to return no result at all, not an empty list.
struct TopicsCase {
  const char* query;  // UTF-8
  bool anyWord;
  std::uint32_t fields;
  bool morph;
  std::vector<std::string> want;  // empty: no list
};

TEST_F(QueryTest, TopicsByOperatorFieldsAndWordForms) {
  ASSERT_TRUE(title_);
  // Word forms widen matches ("город" reaches topic_writer only with morph on), ё and е match
  // alike, and anyWord turns "москва река" from no topic into three.
  const TopicsCase cases[] = {
      {"москва", false, 0, false, {"topic_moscow"}},
      {"город", false, 0, false, {"topic_moscow", "topic_city"}},
      {"город", false, 0, true, {"topic_moscow", "topic_city", "topic_writer"}},
      {"городами", false, 0, true, {"topic_moscow", "topic_city", "topic_writer"}},
      {"ёлка", false, 0, false, {"topic_tree"}},
      {"елка", false, 0, false, {"topic_tree"}},
      {"ЁЛКИ", false, 0, true, {"topic_tree"}},
      {"город река", false, 0, true, {"topic_city", "topic_writer"}},
      {"москва река", false, 0, true, {}},
      {"москва река", true, 0, true, {"topic_moscow", "topic_city", "topic_writer"}},
      {"москва AND столица", true, 0, false, {"topic_moscow"}},
      {"река NOT писатель", false, 0, true, {"topic_city"}},
      {"(москва OR ёлка) лес", false, 0, true, {"topic_tree"}},
      {"гор*", false, 0, false, {"topic_moscow", "topic_city", "topic_writer"}},
      {"\"старые города\"", false, 0, false, {"topic_city"}},
      {"москва", false, 2, false, {"topic_moscow"}},
      {"столица", false, 2, false, {}},
      {"столица", false, 1, false, {"topic_moscow"}},
      {"столица", false, 3, false, {"topic_moscow"}},
      {"пояснение", false, 0, false, {"pop_term"}},
      {"нигде", false, 0, true, {}},
      {"— ... —", false, 0, false, {}},
  };
  for (const auto& c : cases) {
    mv::Query query{plat::cp1251::FromUtf8(c.query), c.anyWord, c.fields, c.morph};
    mv::QueryError error;
    // A null restriction searches every topic and false skips highlights; a query that matches
    // nothing still leaves error.code at 0.
    auto hits = title_->RunQuery(query, nullptr, false, {}, &error);
    EXPECT_EQ(error.code, 0) << c.query << " " << error.message;
    if (c.want.empty()) {
      EXPECT_FALSE(hits) << c.query;
    } else {
      ASSERT_TRUE(hits) << c.query;
      EXPECT_EQ(Contexts(hits->topics), c.want) << c.query;
    }
  }
}

TEST_F(QueryTest, HighlightsLandOnTheWords) {
  ASSERT_TRUE(title_);
  // Any word with word forms: "Москва" hits both heading and body, alongside forms of "город".
  mv::Query query{std::string("москва город"_cp), true, 0, true};
  auto hits = title_->RunQuery(query, nullptr, true, {}, nullptr);
  ASSERT_TRUE(hits);
  auto moscow = title_->TopicFromContext("topic_moscow");
  auto inMoscow = hits->highlights.InTopic(moscow);
  EXPECT_EQ(HitTexts(inMoscow),
            (std::vector<std::string>{"Москва", "Москва", "городов", "города", "город"}));
  // The heading comes first: its word sits at the topic's first address.
  EXPECT_EQ(inMoscow.hits[0].addr, title_->AddrFromTopic(moscow));
  // All hits come ordered by topic, then by address within a topic; each adjacent pair is checked.
  auto all = hits->highlights.All();
  for (std::size_t i = 1; i < all.hits.size(); ++i) {
    const auto& a = all.hits[i - 1];
    const auto& b = all.hits[i];
    EXPECT_TRUE(a.topic < b.topic || (a.topic == b.topic && mv::ToInt(a.addr) < mv::ToInt(b.addr)));
  }
}

TEST_F(QueryTest, NearMatchesAddOneHitPerWord) {
  ASSERT_TRUE(title_);
  struct Case {
    const char* query;
    std::vector<std::string> want;
  };
  // Each word of a near match gets its own highlight, so two matches of "альфа NEAR бета" give
  // four hits. Empty operands left by stray blanks around NEAR are dropped rather than failing.
  const Case cases[] = {
      {"альфа NEAR бета", {"альфа", "бета", "альфа", "бета"}},
      {"альфа NEAR бета NEAR гамма", {"альфа", "бета", "гамма", "альфа", "бета", "гамма"}},
      {"дельта NEAR альфа", {"альфа", "дельта"}},
      // Words joined with " NEAR " after a double, trailing or leading blank: empty operands.
      {"альфа NEAR  NEAR бета", {"альфа", "бета", "альфа", "бета"}},
      {"альфа NEAR бета NEAR ", {"альфа", "бета", "альфа", "бета"}},
      {" NEAR альфа NEAR бета", {"альфа", "бета", "альфа", "бета"}},
  };
  auto near = title_->TopicFromContext("topic_near");
  for (const auto& c : cases) {
    // Any word, fields mask 3 and no word forms.
    mv::Query query{plat::cp1251::FromUtf8(c.query), true, 3, false};
    auto hits = title_->RunQuery(query, nullptr, true, {}, nullptr);
    ASSERT_TRUE(hits) << c.query;
    EXPECT_EQ(HitTexts(hits->highlights.InTopic(near)), c.want) << c.query;
  }
}

// Hits are worked out per topic when read; one topic alone, a pass over every topic, the block
// form and a copy of it must all give the same hits.
TEST_F(QueryTest, LazyHighlightsAgreeWhicheverWayTheyAreRead) {
  ASSERT_TRUE(title_);
  struct Case {
    const char* query;
    bool anyWord;
    std::uint32_t fields;
    bool morph;
  };
  const Case cases[] = {
      {"москва город", true, 0, true},        {"гор*", false, 0, false},
      {"река NOT писатель", false, 0, true},  {"альфа NEAR бета NEAR гамма", true, 3, false},
      {"\"старые города\"", false, 0, false}, {"столица OR ёлка", false, 1, false},
  };
  for (const auto& c : cases) {
    mv::Query query{plat::cp1251::FromUtf8(c.query), c.anyWord, c.fields, c.morph};
    auto hits = title_->RunQuery(query, nullptr, true, {}, nullptr);
    ASSERT_TRUE(hits) << c.query;
    // Each topic read alone before the whole set exists, then the whole set.
    std::vector<mv::Highlights::Hit> perTopic;
    // Reading each topic alone before All is ever asked checks the per-topic route on its own;
    // joined in list order, those hits must equal the full set.
    for (auto topic : hits->topics.Items()) {
      auto one = hits->highlights.InTopic(topic).hits;
      EXPECT_FALSE(one.empty()) << c.query << " topic " << topic;
      perTopic.insert(perTopic.end(), one.begin(), one.end());
    }
    auto all = hits->highlights.All();
    EXPECT_EQ(all.titleId, title_->Id());
    EXPECT_EQ(all.hits, perTopic) << c.query;

    // The copy is checked after the original block is released, so CopyBlock must give a handle
    // whose data does not depend on the first.
    mv::GlobalHandle block = hits->highlights.ToBlock();
    mv::GlobalHandle copy = mv::Highlights::CopyBlock(block);
    mv::GlobalRelease(block);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(mv::Highlights::CountInBlock(copy), static_cast<std::int32_t>(all.hits.size()));
    for (std::size_t i = 0; i < all.hits.size(); ++i) {
      EXPECT_EQ(mv::Highlights::AddressInBlock(copy, static_cast<std::int32_t>(i)),
                all.hits[i].addr)
          << c.query << " hit " << i;
    }
    // An index equal to the count, or a negative one, gives Addr::None instead of reading past the
    // block.
    EXPECT_EQ(mv::Highlights::AddressInBlock(copy, static_cast<std::int32_t>(all.hits.size())),
              mv::Addr::None);
    EXPECT_EQ(mv::Highlights::AddressInBlock(copy, -1), mv::Addr::None);
    auto fromBlock = mv::Highlights::FromBlock(copy);
    ASSERT_TRUE(fromBlock);
    EXPECT_EQ(fromBlock->hits, all.hits);
    auto topic = hits->topics.At(0);
    EXPECT_EQ(mv::Highlights::FromBlockInTopic(copy, topic)->hits, all.InTopic(topic).hits);
    // A topic outside the hit list has none.
    auto outside = mv::Highlights::FromBlockInTopic(copy, title_->TopicFromContext("pop_term"));
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->hits.empty());
    mv::GlobalRelease(copy);
  }
}

TEST_F(QueryTest, SyntaxErrorsReportTheOffset) {
  ASSERT_TRUE(title_);
  struct Case {
    const char* query;
    int offset;
  };
  // Offsets point at the fault. "москва AND" and "(москва" report their end, where an operand or
  // ")" is missing, and "москва)" reports the stray ")" at 6. A leading operator or an unclosed
  // quote reports 0.
  const Case cases[] = {
      {"москва AND", 10}, {"OR москва", 0}, {"(москва", 7}, {"москва)", 6},     {"\"москва", 0},
      {"a NEAR (b)", 7},  {"NOT a", 0},     {"NEAR", 0},    {"NEAR  NEAR ", 0},
  };
  for (const auto& c : cases) {
    mv::QueryError error;
    auto hits = title_->RunQuery({plat::cp1251::FromUtf8(c.query), false, 0, false}, nullptr, true,
                                 {}, &error);
    EXPECT_FALSE(hits) << c.query;
    EXPECT_EQ(error.code, mv::QueryError::kSyntax) << c.query;
    EXPECT_EQ(error.offset, c.offset) << c.query;
  }
}

TEST_F(QueryTest, RestrictionToOneTopicAndToAList) {
  ASSERT_TRUE(title_);
  auto city = title_->TopicFromContext("topic_city");
  mv::Query query{std::string("город"_cp), false, 3, true};
  // A one-topic restriction: the result and every highlight must stay inside it.
  auto one = mv::TopicList::FromSorted({city});
  auto hits = title_->RunQuery(query, &one, true, {}, nullptr);
  ASSERT_TRUE(hits);
  EXPECT_EQ(Contexts(hits->topics), std::vector<std::string>{"topic_city"});
  for (const auto& hit : hits->highlights.All().hits) EXPECT_EQ(hit.topic, city);
  auto geo = *title_->StoredList("geo");
  hits = title_->RunQuery(query, &geo, true, {}, nullptr);
  ASSERT_TRUE(hits);
  EXPECT_EQ(Contexts(hits->topics), (std::vector<std::string>{"topic_moscow", "topic_city"}));
  // The writer's "городе" matches too, but the restriction leaves it without highlights.
  EXPECT_TRUE(hits->highlights.InTopic(title_->TopicFromContext("topic_writer")).hits.empty());
  // Under the stored "geo" list, every highlight must fall on a topic the list contains.
  for (const auto& hit : hits->highlights.All().hits) EXPECT_TRUE(geo.Contains(hit.topic));
  auto tree = mv::TopicList::FromSorted({title_->TopicFromContext("topic_tree")});
  // A restriction holding no matching topic gives no result.
  EXPECT_FALSE(title_->RunQuery(query, &tree, true, {}, nullptr));
}

TEST_F(QueryTest, YieldRunsDuringTheQueryAndCancels) {
  ASSERT_TRUE(title_);
  int calls = 0;
  mv::QueryError error;
  // The yield returns 0 to go on and must run at least once; a nonzero return stops the query with
  // kCancelled and no result.
  auto hits = title_->RunQuery(
      {std::string("город"_cp), false, 0, true}, nullptr, true, [&] { return ++calls, 0; }, &error);
  EXPECT_TRUE(hits);
  EXPECT_GE(calls, 1);
  hits = title_->RunQuery(
      {std::string("город"_cp), false, 0, true}, nullptr, true, [] { return 1; }, &error);
  EXPECT_FALSE(hits);
  EXPECT_EQ(error.code, mv::QueryError::kCancelled);
}

}  // namespace
