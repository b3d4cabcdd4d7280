// Dictionaries and bookmarks in the real program on a private copy of the demo disk: a
// dictionary from the menu, its tabs and search; a bookmark added in one run is found by the
// next, and the build's disk never gets a reader's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/private_disk.h"

namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs a script of tests/program/scripts with the copy's program; the status and what it said.
int RunScript(const PrivateDisk& disk, const std::string& name, std::string* said) {
  const fs::path shots = fs::path(LEXO_BUILD_DIR) / "shots" / name;
  const fs::path script = fs::path(LEXO_SOURCE_DIR) / "tests/program/scripts" / (name + ".lvs");
  const fs::path err = disk.Root() / (name + ".err");
  fs::remove_all(shots);
  fs::create_directories(disk.Root() / "settings");
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LEXO_SETTINGS_DIR='" +
                        (disk.Root() / "settings").string() + "' '" +
                        (disk.ProgramDir() / "lexoview").string() + "' --headless --script '" +
                        script.string() + "' --shots '" + shots.string() + "' > /dev/null 2> '" +
                        err.string() + "' < /dev/null";
  int status = std::system(command.c_str());
  *said = ReadAll(err);
  return status;
}

TEST(DictionaryScenario, OpensFromTheMenuAndKeepsABookmarkOverARestart) {
  PrivateDisk disk;
  const fs::path built = fs::path(LEXO_BUILD_DIR) / "disk" / "user.bmk";
  std::string said;
  ASSERT_EQ(RunScript(disk, "dictionary", &said), 0) << said;
  const fs::path user = disk.ProgramDir() / "user.bmk";
  ASSERT_TRUE(fs::exists(user));
  EXPECT_NE(ReadAll(user).find("TOPIC1="), std::string::npos);
  ASSERT_EQ(RunScript(disk, "dictionary_again", &said), 0) << said;
  // The build's disk never got a reader's file.
  EXPECT_FALSE(fs::exists(built));
}

}  // namespace
