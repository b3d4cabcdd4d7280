/*
 * Tests the handle-based compatibility calls against titles the fixture compiles. Each test opens
 * a title and then, from it, word wheels, topic lists, baggage or query results, and frees each
 * handle with its own close, destroy or free call. The first test closes everything and then
 * checks that every call on the stale handles answers its empty value. The second runs a query
 * with highlights while morphology is on, combines stored lists, searches a word wheel and reads
 * the key index. The third checks that a wheel lookup never writes past the buffer size it is
 * given.
 */
#include "mv/compat.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"
#include "plat/cp1251.h"

using namespace plat::cp1251::literals;

namespace {

TEST(CompatTest, HandlesAfterCloseAnswerNothing) {
  HMVTITLE title = hMVTitleOpen(mvtest::LexoTitle().c_str());
  ASSERT_NE(title, 0u);
  HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
  HMVTL list = hMVTopicListLoad(title, "all");
  std::int32_t error = -1;
  // The error is preset to -1 so that the later check for 0 shows the open wrote it.
  HMVBAGGAGE bag = hMVBaggageOpen(title, "b4097.bin", 1, &error);
  ASSERT_NE(wheel, 0u);
  ASSERT_NE(list, 0u);
  ASSERT_NE(bag, 0u);
  EXPECT_EQ(error, 0);
  MVWordWheelClose(wheel);
  MVTopicListDestroy(list);
  MVBaggageClose(bag);
  MVTitleClose(title);

  char buffer[256] = "unchanged";
  std::int32_t addrs[2] = {7, 7};
  MVERR err{9, 9};
  EXPECT_EQ(lMVTitleGetInfo(title, 102, 0, buffer), -1);
  EXPECT_EQ(vaMVConvertTopicNumber(title, 0), -1);
  EXPECT_EQ(addrMVConvertContextString(title, "topic_moscow"), -1);
  EXPECT_EQ(lMVWordWheelLength(wheel), 0);
  EXPECT_EQ(nMVWordWheelLookup(wheel, 0, buffer, 255), 0);
  EXPECT_EQ(lMVWordWheelPrefix(wheel, "a"), -1);
  EXPECT_EQ(nMVKeyIndexGetCount(wheel, "a"), 0);
  EXPECT_EQ(lMVKeyIndexGetAddrs(wheel, "a", 0, 1, addrs), 0);
  EXPECT_EQ(lMVTopicListLength(list), 0);
  EXPECT_EQ(lMVTopicListLookup(list, 0), -1);
  // Combining a closed list with itself gives no handle at all, while two live lists combined the
  // same way give an empty list.
  EXPECT_EQ(hMVTopicListCombine(1, list, list), 0u);
  EXPECT_EQ(lMVBaggageRead(bag, buffer, 16), -1);
  EXPECT_EQ(hMVTopicListFromQuery(title, 0, "a", 0, 1, nullptr, &err), 0u);
  EXPECT_EQ(hMVWordWheelOpenTitle(title, "|a"), 0u);
  EXPECT_EQ(hMVTopicListCreate(title), 0u);
  MVTitleClose(title);  // twice is harmless
  // The wheel is closed a second time after its title is gone, and the test expects this to pass
  // quietly.
  MVWordWheelClose(wheel);
}

TEST(CompatTest, QueryHighlightsAndLists) {
  HMVTITLE title = hMVTitleOpenEx(
      mvtest::LexoTitle().c_str(), [] { return 0; }, 0);
  ASSERT_NE(title, 0u);
  // Highlights is preset to a non-null value so that the later non-null and null checks show that
  // the query wrote it.
  MVHGLOBAL highlights = reinterpret_cast<MVHGLOBAL>(1);
  MVERR error{};
  // Morphology is switched on only for the two query calls and switched off again after them,
  // because the switch is process-wide.
  SetMorph(1);
  // The _cp literal turns the query into code page 1251 bytes, which the query call takes.
  HMVTL hits = hMVTopicListFromQuery(title, 0, "город"_cp.data(), 0, 1, &highlights, &error);
  ASSERT_NE(hits, 0u);
  ASSERT_NE(highlights, nullptr);
  EXPECT_EQ(lMVTopicListLength(hits), 3);
  // The topic at index 1 of the hits is the one whose three highlights are checked.
  std::int32_t city = lMVTopicListLookup(hits, 1);
  MVHGLOBAL inCity = hMVHighlightsInTopic(highlights, city);
  EXPECT_EQ(lMVTopicHighlightCount(inCity), 3);
  std::int32_t first = 0, last = 0;
  // The first highlight's address is then mapped back through lMVTopicOfAddr and has to land in
  // the same topic.
  ASSERT_TRUE(fMVTopicRange(title, city, &first, &last));
  std::int32_t addr = addrMVTopicHighlightAddress(inCity, 0);
  EXPECT_EQ(lMVTopicOfAddr(title, addr), city);
  // Index 3 is one past the three highlights, so the address lookup answers -1.
  EXPECT_EQ(addrMVTopicHighlightAddress(inCity, 3), -1);
  MVGlobalFree(inCity);
  MVGlobalFree(highlights);

  // Nothing found: no list and no highlights, so the criterion drops out.
  highlights = reinterpret_cast<MVHGLOBAL>(1);
  EXPECT_EQ(hMVTopicListFromQuery(title, 0, "нигде"_cp.data(), 0, 1, &highlights, &error), 0u);
  EXPECT_EQ(highlights, nullptr);
  EXPECT_EQ(error.code, 0);
  SetMorph(0);

  HMVTL all = hMVTopicListLoad(title, "all");
  // A stored list name the title does not hold yields no handle.
  EXPECT_EQ(hMVTopicListLoad(title, "unknown"), 0u);
  HMVTL none = hMVTopicListCombine(2, all, all);
  ASSERT_NE(none, 0u);  // X - X is an empty list, not no list
  EXPECT_EQ(lMVTopicListLength(none), 0);
  HMVTL copy = hMVTopicListCombine(0, all, all);
  EXPECT_EQ(lMVTopicListLength(copy), lMVTopicListLength(all));
  EXPECT_EQ(hMVTopicListCombine(5, all, all), 0u);
  for (HMVTL l : {hits, none, copy}) MVTopicListDestroy(l);

  // A missing list (a stored list the title lacks) combines as an empty one.
  const std::int32_t allLength = lMVTopicListLength(all);
  struct Missing {
    int code;
    bool missingFirst;
    std::int32_t length;
  };
  // Traced from the table, code 1 keeps every topic of the list that is present, whichever side is
  // missing. Code 2 keeps them only when the missing list is the second operand. Code 0 keeps
  // none.
  const Missing missing[] = {
      {1, false, allLength}, {1, true, allLength}, {2, false, allLength},
      {2, true, 0},          {0, false, 0},        {0, true, 0},
  };
  for (const Missing& m : missing) {
    HMVTL combined =
        m.missingFirst ? hMVTopicListCombine(m.code, 0, all) : hMVTopicListCombine(m.code, all, 0);
    ASSERT_NE(combined, 0u) << m.code << " " << m.missingFirst;
    EXPECT_EQ(lMVTopicListLength(combined), m.length) << m.code << " " << m.missingFirst;
    MVTopicListDestroy(combined);
  }
  // With both operands missing, the combine gives no list rather than an empty one.
  EXPECT_EQ(hMVTopicListCombine(1, 0, 0), 0u);
  MVTopicListDestroy(all);

  HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
  // The trailing star makes this a prefix search, and the group it returns fills a fresh list
  // through nMVTopicListGroupSet.
  HMVGROUP group = MVWordWheelSearch(wheel, "мос* "_cp.data(), 0, &error);
  ASSERT_NE(group, 0u);
  EXPECT_EQ(lMVGroupItemCount(group), 2);  // "Москва", "История Москвы"
  HMVTL entries = hMVTopicListCreate(title);
  EXPECT_EQ(nMVTopicListGroupSet(entries, group), 1);
  EXPECT_EQ(lMVTopicListLength(entries), 2);
  MVGroupFree(group);
  MVTopicListDestroy(entries);

  char buffer[256];
  std::int32_t addrs[4];
  // An exact key lookup finds one address, the same one the topic's context string converts to.
  EXPECT_EQ(nMVKeyIndexGetCount(wheel, "москва"_cp.data()), 1);
  EXPECT_EQ(lMVKeyIndexGetAddrs(wheel, "москва"_cp.data(), 0, 1, addrs), 1);
  EXPECT_EQ(addrs[0], addrMVConvertContextString(title, "topic_moscow"));
  EXPECT_GT(nMVWordWheelLookup(wheel, 0, buffer, 255), 0);
  // The returned length equals strlen of the buffer, so the count leaves out the terminator.
  std::int32_t length = lMVTitleGetInfo(title, 102, 0, buffer);
  EXPECT_EQ(length, static_cast<std::int32_t>(std::strlen(buffer)));
  MVWordWheelClose(wheel);
  MVTitleClose(title);
}

TEST(CompatTest, LookupBufferIsCut) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  std::string longText(254, 'x');  // the longest key a title holds
  auto path = mvtest::Build(folder, "l.m14",
                            "@wordwheel |c\n@topic a\nkey |c: " + longText + "\nbody:\ny\n@end\n");
  HMVTITLE title = hMVTitleOpen(path.c_str());
  HMVWW wheel = hMVWordWheelOpenTitle(title, "|c");
  char buffer[300];
  // The buffer is filled with 'z' so that any byte written past the given size would show.
  std::memset(buffer, 'z', sizeof buffer);
  // With a size of 100, the lookup copies 99 key bytes, puts the terminator at index 99 and leaves
  // index 100 untouched.
  EXPECT_EQ(nMVWordWheelLookup(wheel, 0, buffer, 100), 99);
  EXPECT_EQ(buffer[99], '\0');
  EXPECT_EQ(buffer[100], 'z');
  MVWordWheelClose(wheel);
  MVTitleClose(title);
}

}  // namespace
