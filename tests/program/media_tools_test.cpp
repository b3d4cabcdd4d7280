// The media tools in the real program on the demo disk: the scenario script runs to its end and
// leaves its screenshots in the build for a reader to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;

TEST(MediaToolsScenario, RunsToItsEndWithEveryShot) {
  // The run writes to its disk (the trees of the lists it reads): it gets a copy of disk 1 of
  // layout B, linked, not the build's disk.
  const fs::path disk = fs::path(::testing::TempDir()) / "media_tools_disk";
  fs::remove_all(disk);
  fs::copy(fs::path(LEXO_BUILD_DIR) / "disk-b" / "disk1", disk,
           fs::copy_options::recursive | fs::copy_options::create_hard_links);
  lexo::testing::RunScenarioScript("media_tools", "--disk '" + disk.string() + "'");
  fs::remove_all(disk);
}

}  // namespace
