// Dictionaries and bookmarks in the real program on a private copy of the demo disk: a
// dictionary from the menu, its tabs and search; a bookmark and a media bookmark added in one
// run are found by the next, and the build's disk never gets a reader's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario_run.h"
#include "support/private_disk.h"

namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;
using lexo::testing::RunScenarioScript;
using lexo::testing::ScenarioProgram;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(DictionaryScenario, OpensFromTheMenuAndKeepsBookmarksOverARestart) {
  PrivateDisk disk;
  fs::create_directories(disk.Root() / "settings");
  // The copy's own program, so that its folder takes the reader's files.
  const ScenarioProgram copy{(disk.ProgramDir() / "lexoview").string(),
                             "LEXO_SETTINGS_DIR='" + (disk.Root() / "settings").string() + "'"};
  ASSERT_NO_FATAL_FAILURE(RunScenarioScript("dictionary", {}, copy));
  for (const char* name : {"user.bmk", "usermed.bmk"}) {
    SCOPED_TRACE(name);
    const fs::path user = disk.ProgramDir() / name;
    ASSERT_TRUE(fs::exists(user));
    EXPECT_NE(ReadAll(user).find("TOPIC1="), std::string::npos);
  }
  ASSERT_NO_FATAL_FAILURE(RunScenarioScript("dictionary_again", {}, copy));
  // The build's disk never got a reader's file.
  for (const char* name : {"user.bmk", "usermed.bmk"}) {
    EXPECT_FALSE(fs::exists(fs::path(LEXO_BUILD_DIR) / "disk" / name)) << name;
  }
}

}  // namespace
