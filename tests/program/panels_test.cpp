// The panels in the real program on the demo disk: the timelines, the yellow pages and the site
// panel opened from the menus; each scenario script runs to its end and leaves its screenshots
// in the build for a reader to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs a script of tests/program/scripts and answers the program's standard error when it
// failed (empty on success); every shot it names must have been written.
std::string RunScenario(const std::string& name) {
  const fs::path shots = fs::path(LEXO_BUILD_DIR) / "shots" / name;
  const fs::path script = fs::path(LEXO_SOURCE_DIR) / "tests/program/scripts" / (name + ".lvs");
  const fs::path out = fs::path(::testing::TempDir()) / (name + ".out");
  const fs::path err = fs::path(::testing::TempDir()) / (name + ".err");
  fs::remove_all(shots);
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                        std::string(LEXO_PROGRAM) + "' --headless --script '" + script.string() +
                        "' --shots '" + shots.string() + "' > '" + out.string() + "' 2> '" +
                        err.string() + "' < /dev/null";
  int status = std::system(command.c_str());
  std::ifstream errors(err);
  std::stringstream said;
  said << errors.rdbuf();
  if (status != 0) return "status " + std::to_string(status) + ": " + said.str();
  std::ifstream in(script);
  int count = 0;
  std::string missing;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("shot ", 0) != 0) continue;
    std::string number = std::to_string(++count);
    std::string prefix = std::string(3 - std::min<std::size_t>(3, number.size()), '0') + number;
    fs::path shot = shots / (prefix + "-" + line.substr(5) + ".png");
    if (!fs::exists(shot)) missing += " " + shot.string();
  }
  if (count == 0) return "no shots in " + script.string();
  return missing.empty() ? std::string() : "missing" + missing;
}

TEST(PanelScenarios, TimelineScrolledAndAnEventOpensItsArticle) {
  EXPECT_EQ(RunScenario("timeline"), "");
}

TEST(PanelScenarios, YellowPagesWithARubricAndTheSitePanel) {
  EXPECT_EQ(RunScenario("reference"), "");
}

}  // namespace
