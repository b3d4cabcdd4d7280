// The media tools in the real program on the demo disk: the scenario script runs to its end and
// leaves its screenshots in the build for a reader to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(MediaToolsScenario, RunsToItsEndWithEveryShot) {
  const fs::path shots = fs::path(LEXO_BUILD_DIR) / "shots" / "media_tools";
  const fs::path script = fs::path(LEXO_SOURCE_DIR) / "tests/program/scripts/media_tools.lvs";
  const fs::path out = fs::path(::testing::TempDir()) / "media_tools.out";
  const fs::path err = fs::path(::testing::TempDir()) / "media_tools.err";
  fs::remove_all(shots);
  // The run writes to its disk (the trees of the lists it reads): it gets a copy of disk 1 of
  // layout B, linked, not the build's disk.
  const fs::path disk = fs::path(::testing::TempDir()) / "media_tools_disk";
  fs::remove_all(disk);
  fs::copy(fs::path(LEXO_BUILD_DIR) / "disk-b" / "disk1", disk,
           fs::copy_options::recursive | fs::copy_options::create_hard_links);
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                        std::string(LEXO_PROGRAM) + "' --headless --disk '" + disk.string() +
                        "' --script '" + script.string() + "' --shots '" + shots.string() +
                        "' > '" + out.string() + "' 2> '" + err.string() + "' < /dev/null";
  int status = std::system(command.c_str());
  std::ifstream errors(err);
  std::stringstream said;
  said << errors.rdbuf();
  fs::remove_all(disk);
  ASSERT_EQ(status, 0) << said.str();
  std::ifstream in(script);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
  }
  ASSERT_FALSE(names.empty());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string number = std::to_string(i + 1);
    std::string prefix = std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
    fs::path shot = shots / (prefix + "-" + names[i] + ".png");
    EXPECT_TRUE(fs::exists(shot)) << shot;
  }
}

}  // namespace
