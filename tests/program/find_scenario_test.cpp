// Finding in the real program on the demo disk: the find dialog opened with the article view,
// a word in its forms, steps through the results with the hits lit in each article, and the
// find-in-article window stepping through one article's hits; a term's popup article.
#include "program/scenario_run.h"

namespace {

TEST(FindScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("find");
}

TEST(PopupScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("popup");
}

}  // namespace
