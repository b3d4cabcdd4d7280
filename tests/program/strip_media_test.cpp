// The thumbnail strip in the real program on the demo disk: a pressed entry's media beside the
// article; the script leaves its screenshots in the build for a reader to look at.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace {

TEST(StripMediaScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("strip_media");
}

}  // namespace
