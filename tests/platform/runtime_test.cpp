/*
 * Tests the runtime helpers the program relies on. The random generator reproduces a fixed
 * sequence from a seed and stays within 0 to kRandomMax. A virtual tick clock moves only when
 * advanced and wraps at 32 bits. A named single-instance lock refuses a second holder until the
 * first is released. Resources are loaded as files from LEXO_RESOURCE_DIR, by name or by number.
 */
#include "plat/runtime.h"

#include <gtest/gtest.h>

#include "plat/resource.h"
#include "plat/stream.h"
#include "support/temp_folder.h"

namespace {

TEST(Random, FollowsTheClassicSequenceInItsRange) {
  plat::SeedRandom(1);
  // The first values of the classic generator seeded with 1.
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int value : expected) EXPECT_EQ(plat::Random(), value);
  plat::SeedRandom(12345);
  // 10000 draws from another seed must all lie within 0 to kRandomMax inclusive.
  for (int i = 0; i < 10000; ++i) {
    int value = plat::Random();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, plat::kRandomMax);
  }
}

TEST(Clock, VirtualClockMovesOnlyWhenTold) {
  plat::UseVirtualClock(true);
  std::uint32_t start = plat::TickCount();
  EXPECT_EQ(plat::TickCount(), start);
  plat::AdvanceVirtualClock(500);
  EXPECT_EQ(plat::TickCount(), start + 500);
  // Adding 0xFFFFFFFF to a 32-bit count equals subtracting 1, so the clock goes from start+500 to
  // start+499.
  plat::AdvanceVirtualClock(0xFFFFFFFFu);  // wraps at 32 bits
  EXPECT_EQ(plat::TickCount(), start + 499);
  plat::UseVirtualClock(false);
  EXPECT_FALSE(plat::IsVirtualClock());
}

// Locks are per name, so another name is still granted. Destroying the holder releases the name
// for a new Acquire.
TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
  auto first = plat::SingleInstanceLock::Acquire("test-instance");
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(plat::SingleInstanceLock::Acquire("test-instance").has_value());
  EXPECT_TRUE(plat::SingleInstanceLock::Acquire("other-instance").has_value());
  first.reset();
  EXPECT_TRUE(plat::SingleInstanceLock::Acquire("test-instance").has_value());
}

TEST(Resources, AreFilesByNameOrNumberAndMissingOnesAreEmpty) {
  lexo::testing::TempFolder folder;
  ::setenv("LEXO_RESOURCE_DIR", folder.Host().c_str(), 1);
  ASSERT_TRUE(plat::WriteWholeFile(folder / "MainCap.bmp", "BM"));
  ASSERT_TRUE(plat::WriteWholeFile(folder / "163.wav", "RIFF"));
  // A name after "?" finds MainCap.bmp despite the different case, and a number finds 163.wav. A
  // name that tries to climb out of the folder gives an empty result, as a missing file does.
  EXPECT_EQ(plat::LoadResource("?maincap", plat::ResourceKind::Bitmap).size(), 2u);
  EXPECT_EQ(plat::LoadResource(163, plat::ResourceKind::Wave).size(), 4u);
  EXPECT_TRUE(plat::LoadResource("?bk_titul", plat::ResourceKind::Bitmap).empty());
  EXPECT_TRUE(plat::LoadResource("?..\\x", plat::ResourceKind::Bitmap).empty());
  EXPECT_FALSE(plat::FindResource(182, plat::ResourceKind::Cursor).has_value());
  ::unsetenv("LEXO_RESOURCE_DIR");
}

}  // namespace
