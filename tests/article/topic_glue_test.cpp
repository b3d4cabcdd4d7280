// Timeline positions, the hidden topic probe, the auxiliary-title reader and stored topic
// lists, on a title compiled in the test.
#include "article/article_fixture.h"
#include "article/topic_data_reader.h"
#include "article/topic_lists.h"
#include "article/topic_probe.h"
#include "mv/global_memory.h"
#include "objects/record_files.h"

namespace lexo::testing {
namespace {

// Title compiled for each test. Topic numbers follow the order of the topics, so alpha is 0, beta
// 1 and gamma 2, as the reader and list tests expect. Each data line is what the probe and the
// reader hand back, and each key goes into the |k word wheel. Only alpha's body holds a link,
// which the hotspot test reads, and only gamma carries a media block.
const char* const kGlueTitle = R"(
@caption "Склейка"
@wordwheel |k
@list firsttwo = ctx:alpha + ctx:beta
@list third = ctx:gamma

@topic alpha
title: Альфа
key |k: альфа
data: alpha;Альфа;
body:
{link "#media_a"}Медиа альфы{/link} и текст.
@end

@topic beta
title: Бета
key |k: бета
data: beta;Бета;
body:
Бета без ссылок.
@end

@topic gamma
title: Гамма
key |k: гамма
data: gamma;Гамма;
media: <<END
Список гаммы
END
body:
Гамма.
@end
)";

// Copies the zero-terminated text out of a global block and then frees the block, so a block may
// pass through here only once; some tests call it just to free one. A null block gives the
// "(null)" marker rather than an empty string.
std::string BlockText(MVHGLOBAL block) {
  if (!block) return "(null)";
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  std::string text(static_cast<const char*>(memory.lock(block)));
  memory.unlock(block);
  MVGlobalFree(block);
  return text;
}

// Each test compiles the title afresh. TearDown destroys the probe's hidden window so that it does
// not outlive the test.
class TopicGlue : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Compile(kGlueTitle);
  }
  void TearDown() override {
    DestroyTopicProbe();
    ArticleTest::TearDown();
  }
  std::int32_t AddrOf(const char* context) const {
    return addrMVConvertContextString(title_, context);
  }
};

// A position is the midpoint of the first record whose text names the topic before a semicolon or
// the end. Alpha matches {10, 20} before {500, 700}, giving 15. Beta gives (100 + 300) / 2 = 200.
// Gamma's (-3 + 0) / 2 is rounded toward zero, giving -1. A file whose length does not fit its
// record count gives 0, and so do an empty file and a missing one.
TEST_F(TopicGlue, PositionInFileTakesTheFirstMatchingRecord) {
  std::string longText = "gamma;" + std::string(250, 'x');  // fills all 256 bytes, no zero
  struct Case {
    const char* what;
    std::string bytes;
    const char* topic;
    std::int32_t position;
  };
  const std::vector<TestRecord> records = {
      {100, 300, "beta"}, {10, 20, "alpha;more text"}, {500, 700, "alpha"}, {-3, 0, "gamma"}};
  std::string whole = RecordFileBytes(records);
  const Case cases[] = {
      {"first match", whole, "alpha", 15},
      {"plain context", whole, "beta", 200},
      {"toward zero", whole, "gamma", -1},
      {"no record names it", RecordFileBytes({{1, 2, "beta"}}), "alpha", 0},
      {"zero count", RecordFileBytes({}), "alpha", 0},
      {"cut by a byte", whole.substr(0, whole.size() - 1), "beta", 0},
      {"one byte too many", whole + "x", "beta", 0},
      {"text without a zero", RecordFileBytes({{40, 60, longText}}), "gamma", 50},
  };
  for (const Case& c : cases) {
    folder_->WriteFile("pos.bin", c.bytes);
    EXPECT_EQ(PositionInFile(Data("pos.bin"), AddrOf(c.topic), title_), c.position) << c.what;
  }
  EXPECT_EQ(PositionInFile(Data("none.bin"), AddrOf("alpha"), title_), 0);
}

// The sources rank topic number, then address, then key, then context. An absent source (null, or
// -1 for numbers and addresses) leaves the next one down in force, and so does a key the word
// wheel lacks. A found topic answers 1 and brings its data block; otherwise the answer is 0 with
// no data text.
TEST_F(TopicGlue, ProbeTakesTheLastSourceGiven) {
  HMVWW keys = hMVWordWheelOpenTitle(title_, "|k");
  ASSERT_NE(keys, 0u);
  struct Case {
    const char* what;
    const char* context;
    const char* key;
    const char* address;  // context of the explicit address
    std::int32_t topic;
    const char* data;  // null: not found
  };
  const Case cases[] = {
      {"context", "alpha", nullptr, nullptr, -1, "alpha;Альфа;"},
      {"key over context", "alpha", "бета", nullptr, -1, "beta;Бета;"},
      {"unknown key keeps context", "alpha", "дельта", nullptr, -1, "alpha;Альфа;"},
      {"address over key", "alpha", "бета", "gamma", -1, "gamma;Гамма;"},
      {"number over address", "alpha", "бета", "gamma", 0, "alpha;Альфа;"},
      {"number alone", nullptr, nullptr, nullptr, 1, "beta;Бета;"},
      {"nothing", nullptr, nullptr, nullptr, -1, nullptr},
      {"unknown context", "zeta", nullptr, nullptr, -1, nullptr},
  };
  for (const Case& c : cases) {
    // The word wheel holds cp1251 keys, and request.key points into this string, so the string
    // must live until ProbeTopic returns.
    std::string key = c.key ? plat::cp1251::FromUtf8(c.key) : "";
    TopicProbeRequest request;
    request.title = title_;
    request.keyIndex = keys;
    request.context = c.context;
    request.key = c.key ? key.c_str() : nullptr;
    request.address = c.address ? vaMVConvertContextString(title_, c.address) : -1;
    request.topicNumber = c.topic;
    int found = ProbeTopic(request);
    EXPECT_EQ(found, c.data ? 1 : 0) << c.what;
    std::string data = request.data ? BlockText(request.data) : "";
    EXPECT_EQ(data, c.data ? plat::cp1251::FromUtf8(c.data) : "") << c.what;
  }
  MVWordWheelClose(keys);
}

// With wantHotspot set, alpha's link fills the hotspot record and the point. The data block comes
// back as in any probe and is freed through BlockText.
TEST_F(TopicGlue, ProbeReadsTheHotspotAtItsCorner) {
  TopicProbeRequest request;
  request.title = title_;
  request.context = "alpha";
  request.wantHotspot = 1;
  ASSERT_EQ(ProbeTopic(request), 1);
  BlockText(request.data);
  EXPECT_EQ(request.hotspot.kind, 0);
  EXPECT_GT(request.hotspot.textLength, 0);
  EXPECT_EQ(request.point.element, 1);
  // A topic whose corner holds no hotspot leaves the records as they were.
  TopicProbeRequest plain;
  plain.title = title_;
  plain.context = "beta";
  plain.wantHotspot = 1;
  plain.hotspot.kind = 77;
  ASSERT_EQ(ProbeTopic(plain), 1);
  BlockText(plain.data);
  EXPECT_EQ(plain.hotspot.kind, 77);
  // The hidden window is made once.
  EXPECT_EQ(plat::FindWindow("ForTopic") ? 1 : 0, 1);
  DestroyTopicProbe();
  EXPECT_FALSE(plat::FindWindow("ForTopic"));
}

// The reader opens the compiled title by its path, apart from title_. A miss answers a null block,
// -1 for a number or 0 from GoToContext. The media text is matched only in part, converted to
// cp1251 like every expected string.
TEST_F(TopicGlue, DataReaderAnswersFromItsTitle) {
  TopicDataReader reader(TitlePath());
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(BlockText(reader.DataByContext("beta")), "beta;" + plat::cp1251::FromUtf8("Бета;"));
  EXPECT_EQ(BlockText(reader.DataByNumber(2)), "gamma;" + plat::cp1251::FromUtf8("Гамма;"));
  EXPECT_EQ(reader.NumberByContext("gamma"), 2);
  EXPECT_EQ(reader.GoToContext("alpha"), 1);
  EXPECT_NE(BlockText(reader.MediaByContext("gamma")).find(plat::cp1251::FromUtf8("Список")),
            std::string::npos);
  EXPECT_EQ(reader.DataByContext("zeta"), nullptr);
  EXPECT_EQ(reader.DataByNumber(-1), nullptr);
  EXPECT_EQ(reader.NumberByContext("zeta"), -1);
  EXPECT_EQ(reader.GoToContext("zeta"), 0);
  EXPECT_EQ(reader.DataTextByContext("alpha"), "alpha;" + plat::cp1251::FromUtf8("Альфа;"));
}

// A path that does not open as a title leaves the reader closed, and every query gives its miss
// value.
TEST_F(TopicGlue, DataReaderOnAMissingTitleAnswersNothing) {
  TopicDataReader reader(Data("Icon.m14"));
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.DataByContext("alpha"), nullptr);
  EXPECT_EQ(reader.DataByNumber(0), nullptr);
  EXPECT_EQ(reader.MediaByContext("alpha"), nullptr);
  EXPECT_EQ(reader.NumberByContext("alpha"), -1);
  EXPECT_EQ(reader.GoToContext("alpha"), 0);
  EXPECT_EQ(reader.DataTextByContext("alpha"), std::nullopt);
}

// Code 1 is union, 0 is intersection and 2 is difference, so {beta, gamma} less {alpha, beta}
// leaves gamma, 2. The first case starts from a null handle and still expects {0, 1}, so the call
// must leave result holding the stored list. A name with no stored list leaves result as it was.
TEST_F(TopicGlue, StoredListsMergeIntoTheResult) {
  struct Case {
    const char* what;
    std::vector<const char*> start;  // contexts of the result list; empty: no list
    const char* name;
    int code;
    std::vector<std::int32_t> topics;
  };
  const Case cases[] = {
      {"no result takes the list", {}, "firsttwo", 1, {0, 1}},
      {"union", {"gamma"}, "firsttwo", 1, {0, 1, 2}},
      {"intersection", {"beta", "gamma"}, "firsttwo", 0, {1}},
      {"difference", {"beta", "gamma"}, "firsttwo", 2, {2}},
      {"a list that does not load", {"gamma"}, "nolist", 1, {2}},
  };
  for (const Case& c : cases) {
    HMVTL result = 0;
    if (!c.start.empty()) {
      result = hMVTopicListCreate(title_);
      // The start list grows one topic at a time by union. Both inputs are destroyed after each
      // merge, so only the merged list stays alive.
      for (const char* context : c.start) {
        HMVTL one = hMVTopicListFromTopicNo(title_, lMVTopicOfAddr(title_, AddrOf(context)));
        HMVTL merged = hMVTopicListCombine(1, result, one);
        MVTopicListDestroy(result);
        MVTopicListDestroy(one);
        result = merged;
      }
    }
    AddStoredTopicList(result, title_, c.name, c.code);
    std::vector<std::int32_t> topics;
    for (std::int32_t i = 0; i < lMVTopicListLength(result); ++i) {
      topics.push_back(lMVTopicListLookup(result, i));
    }
    EXPECT_EQ(topics, c.topics) << c.what;
    MVTopicListDestroy(result);
  }
}

}  // namespace
}  // namespace lexo::testing
