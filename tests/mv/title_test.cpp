/*
 * Tests mv::Title against the shared title at mvtest::LexoTitle(), which the fixture opens once
 * per suite and shares through a static pointer. They cover how topics are numbered and spaced,
 * conversions between contexts, hashes, topic numbers and addresses, and walking an address out to
 * a topic's edges. They also cover info queries and stored lists, reading baggage in 4096-byte
 * blocks, and the word wheel's .tra table. TitleOpenTest needs no shared title: it writes bad
 * files into its own temporary folder and expects Open to give nothing for each.
 */
#include "mv/title.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"
#include "mv/text_fold.h"
#include "plat/cp1251.h"

using namespace plat::cp1251::literals;

namespace {

// A failed Open in SetUpTestSuite leaves title_ null instead of failing the setup, so every test
// begins with ASSERT_TRUE(title_).
class TitleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { title_ = mv::Title::Open(mvtest::LexoTitle()); }
  static void TearDownTestSuite() { title_.reset(); }
  static std::shared_ptr<mv::Title> title_;
};
// The static member needs this out-of-class definition.
std::shared_ptr<mv::Title> TitleTest::title_;

TEST_F(TitleTest, TopicsAreNumberedKeyedFirstAndLaidOutWithGaps) {
  ASSERT_TRUE(title_);
  // The shared title holds exactly six topics, numbered 0 to 5.
  ASSERT_EQ(title_->TopicCount(), 6);
  // Starting at -1 means the first topic only has to begin at address 15 or later, and 1 << 20
  // meets that easily.
  std::int32_t previousEnd = -1;
  for (mv::TopicNo no = 0; no < title_->TopicCount(); ++no) {
    auto [first, last] = title_->TopicRange(no);
    // Between two topics there are at least 16 unused addresses; for example, if a topic ends at
    // 100, the next one starts at 116 or later.
    EXPECT_GE(mv::ToInt(first) - previousEnd, 16) << no;
    previousEnd = mv::ToInt(last);
  }
  // Topic 0 begins at 1 << 20 (1048576). The conversions test treats 2 << 20 as lying outside this
  // title.
  EXPECT_EQ(mv::ToInt(title_->AddrFromTopic(0)), 1 << 20);
}

// Every way of naming TOPIC_MOSCOW (context in any case, topic number, context hash) must reach
// its first address. Addresses in gaps, before the title, negative, or in another title's range,
// and unknown keys, must all give -1.
TEST_F(TitleTest, AddressConversions) {
  ASSERT_TRUE(title_);
  auto moscow = title_->TopicFromContext("TOPIC_MOSCOW");
  ASSERT_GE(moscow, 0);
  auto [first, last] = title_->TopicRange(moscow);
  auto base = mv::ToInt(first);
  // The anchor moscow_hist lies strictly inside the topic, so its address is neither base nor
  // last.
  auto anchor = mv::ToInt(title_->AddrFromContext("moscow_hist"));
  struct Case {
    const char* what;
    std::int32_t got;
    std::int32_t want;
  };
  const Case cases[] = {
      {"ctx", mv::ToInt(title_->VaFromContext("topic_moscow")), base},
      {"ctx any case", mv::ToInt(title_->AddrFromContext("Topic_Moscow")), base},
      {"number", mv::ToInt(title_->VaFromTopic(moscow)), base},
      {"hash", mv::ToInt(title_->VaFromHash(mv::Title::HashContext("topic_moscow"))), base},
      {"anchor hash", mv::ToInt(title_->AddrFromHash(mv::Title::HashContext("MOSCOW_HIST"))),
       anchor},
      {"addr inside", mv::ToInt(title_->VaFromAddr(static_cast<mv::Addr>(base + 5))), base + 5},
      {"last addr", mv::ToInt(title_->VaFromAddr(last)), mv::ToInt(last)},
      {"gap after", mv::ToInt(title_->VaFromAddr(static_cast<mv::Addr>(mv::ToInt(last) + 1))), -1},
      {"before the title", mv::ToInt(title_->VaFromAddr(static_cast<mv::Addr>(base - 1))), -1},
      {"other title's range", mv::ToInt(title_->VaFromAddr(static_cast<mv::Addr>(2 << 20))), -1},
      {"negative", mv::ToInt(title_->VaFromAddr(mv::Addr::None)), -1},
      {"unknown ctx", mv::ToInt(title_->VaFromContext("nowhere")), -1},
      {"unknown number", mv::ToInt(title_->VaFromTopic(6)), -1},
      {"unknown hash", mv::ToInt(title_->VaFromHash(12345)), -1},
  };
  // The case name is printed with each failure because every case is checked in the same loop.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_GT(anchor, base);
  EXPECT_LT(anchor, mv::ToInt(last));
}

// The preview pane walks by 10 and then by 1 until the topic changes; it must land on the
// topic's first and last address.
TEST_F(TitleTest, SteppingFindsTopicEdges) {
  ASSERT_TRUE(title_);
  for (mv::TopicNo no = 0; no < title_->TopicCount(); ++no) {
    auto [first, last] = title_->TopicRange(no);
    // The probe sits three addresses into the topic, or at its first address when the topic is
    // shorter. For example, with first 100 and last 101, 103 would fall outside the topic, so the
    // probe becomes 100.
    std::int32_t probe = mv::ToInt(first) + 3;
    if (probe > mv::ToInt(last)) probe = mv::ToInt(first);
    auto inTopic = [&](std::int32_t a) {
      return title_->TopicOfAddr(static_cast<mv::Addr>(a)) == no;
    };
    // Steps of 10 get close, then steps of 1 finish the walk. With first 100 and probe 103, the
    // step to 93 leaves the topic, so the walk goes 102, 101, 100 and stops because 99 is not in
    // the topic.
    std::int32_t down = probe;
    while (inTopic(down - 10)) down -= 10;
    while (inTopic(down - 1)) down -= 1;
    std::int32_t up = probe;
    while (inTopic(up + 10)) up += 10;
    while (inTopic(up + 1)) up += 1;
    EXPECT_EQ(down, mv::ToInt(first)) << no;
    EXPECT_EQ(up, mv::ToInt(last)) << no;
  }
}

// Info fills the text and returns a positive value for a known topic, returns -1 for topic 99, and
// gives the count of 6 directly even with a null output. Stored lists are found by name; the
// persons list holds topic numbers.
TEST_F(TitleTest, InfoAndStoredLists) {
  ASSERT_TRUE(title_);
  std::string text;
  EXPECT_GT(title_->Info(mv::info::kTopicTitle, title_->TopicFromContext("topic_tree"), &text), 0);
  EXPECT_EQ(text, "Ёлка"_cp);
  EXPECT_EQ(title_->Info(mv::info::kTopicTitle, 99, &text), -1);
  EXPECT_EQ(title_->Info(mv::info::kTopicCount, 0, nullptr), 6);
  title_->Info(mv::info::kCaption, 0, &text);
  EXPECT_EQ(text, "Тест"_cp);

  auto geo = title_->StoredList("GEO");
  ASSERT_TRUE(geo);
  EXPECT_EQ(geo->Size(), 2u);
  auto persons = title_->StoredList("persons");
  ASSERT_TRUE(persons);
  EXPECT_EQ(std::vector<std::int32_t>(persons->Items().begin(), persons->Items().end()),
            std::vector<std::int32_t>{title_->TopicFromContext("topic_tree")});
  EXPECT_FALSE(title_->StoredList("missing"));
}

TEST_F(TitleTest, BaggageReadsInBlocks) {
  ASSERT_TRUE(title_);
  // The sizes are zero, one short of a block, exactly one block, and one past it.
  for (int size : {0, 4095, 4096, 4097}) {
    auto bag = title_->OpenBaggage("B" + std::to_string(size) + ".BIN");
    ASSERT_TRUE(bag) << size;
    std::vector<int> reads;
    std::string all;
    char buffer[4096];
    int n;
    // Read returns the number of bytes it filled, and 0 once the baggage is used up.
    while ((n = bag->Read(buffer, 4096)) > 0) {
      reads.push_back(n);
      all.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(n, 0);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(size));
    // The baggage file holds the byte i * 7, truncated to char, at each position i.
    for (int i = 0; i < size; ++i)
      ASSERT_EQ(all[static_cast<std::size_t>(i)], static_cast<char>(i * 7));
    std::vector<int> want;
    // The expected reads are whole 4096-byte blocks followed by the remainder. For example, 4097
    // gives {4096, 1}, 4096 gives {4096}, and 0 gives no read at all.
    for (int left = size; left > 0; left -= 4096) want.push_back(std::min(left, 4096));
    EXPECT_EQ(reads, want) << size;
  }
  EXPECT_FALSE(title_->OpenBaggage("none.jpg"));
}

TEST_F(TitleTest, TraTableIsIndexedByTopicAndCoversEntries) {
  ASSERT_TRUE(title_);
  auto wheel = title_->OpenWordWheel("|a");
  ASSERT_TRUE(wheel);
  std::ifstream in(std::filesystem::path(mvtest::LexoTitle()).parent_path() / "a.tra",
                   std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The .tra file beside the title holds one 4-byte entry number for each row of the wheel.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(wheel->Length()) * 4);
  for (mv::TopicNo no = 0; no < wheel->Length(); ++no) {
    std::int32_t entry;
    // The bytes are copied in host byte order into an int32.
    std::memcpy(&entry, bytes.data() + 4 * no, 4);
    // Rows past the topic count, and negative entries, have nothing to check.
    if (no >= title_->TopicCount() || entry < 0) continue;
    // The entry a topic marks leads back to that topic's start.
    auto addrs = wheel->KeyAddrs(*wheel->Entry(entry), 0, 1);
    ASSERT_EQ(addrs.size(), 1u);
    EXPECT_EQ(addrs[0], title_->AddrFromTopic(no)) << no;
  }
}

// A non-title text file, an empty file, a missing file and a folder must each make Open return
// null.
TEST(TitleOpenTest, ForeignAndMissingFilesOpenAsNothing) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  mvtest::WriteFile(folder / "text.m14", "not a title at all");
  mvtest::WriteFile(folder / "empty.m14", "");
  EXPECT_FALSE(mv::Title::Open((folder / "text.m14").string()));
  EXPECT_FALSE(mv::Title::Open((folder / "empty.m14").string()));
  EXPECT_FALSE(mv::Title::Open((folder / "missing.m14").string()));
  EXPECT_FALSE(mv::Title::Open(folder.string()));
}

}  // namespace
