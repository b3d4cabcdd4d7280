// The panels in the real program on the demo disk: the timelines, the yellow pages and the site
// panel opened from the menus; each scenario script runs to its end and leaves its screenshots
// in the build for a reader to look at.
#include <gtest/gtest.h>

#include "scenario_run.h"

namespace {

TEST(PanelScenarios, TimelineScrolledAndAnEventOpensItsArticle) {
  lexo::testing::RunScenarioScript("timeline");
}

TEST(PanelScenarios, YellowPagesWithARubricAndTheSitePanel) {
  lexo::testing::RunScenarioScript("reference");
}

TEST(PanelScenarios, EveryPanelRouteOfTheDemoDisk) {
  lexo::testing::RunScenarioScript("panel_routes");
}

TEST(PanelScenarios, ACountryLowInTheDropDownIsReachedWithTheMouse) {
  lexo::testing::RunScenarioScript("stats_country");
}

}  // namespace
