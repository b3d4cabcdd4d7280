// The set of open titles of the current disk.
#include "shell/title_set.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleSetTest, DiskThreeLeavesEverythingEmptyAndClosingTwiceIsHarmless) {
  lexo::OpenTitleSet(3);
  EXPECT_EQ(lexo::Titles().mainTitle, 0u);
  EXPECT_EQ(lexo::Current().title, 0u);
  EXPECT_EQ(lexo::Current().indexWheel, 0u);
  lexo::CloseTitleSet();
  lexo::CloseTitleSet();
  EXPECT_EQ(lexo::SearchCancelFlag(), 1);
  EXPECT_EQ(lexo::TitleYield(), 1);  // at rest a yield answers "cancel"
}

}  // namespace
