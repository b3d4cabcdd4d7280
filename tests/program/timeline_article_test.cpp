// A timeline event's article window in the real program on the demo disk: the scenario script
// runs to its end and leaves its screenshots in the build for a reader to look at.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace {

TEST(TimelineArticleScenario, AnEventOpensItsArticleWindow) {
  lexo::testing::RunScenarioScript("timeline_article");
}

}  // namespace
