// Runs a scenario script of tests/program/scripts in the real program on the demo disk, headless,
// and checks that it ended well and left every shot it names under build/shots/NAME.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lexo::testing {

// Which program runs a script, and what it finds in its environment ("NAME='value' ...").
struct ScenarioProgram {
  std::string program = LEXO_PROGRAM;
  std::string environment;
};

// `arguments` go to the program before the script's (e.g. "--disk '<folder>'").
inline void RunScenarioScript(const std::string& name, const std::string& arguments,
                              const ScenarioProgram& with) {
  namespace fs = std::filesystem;
  const fs::path shots = fs::path(LEXO_BUILD_DIR) / "shots" / name;
  const fs::path script = fs::path(LEXO_SOURCE_DIR) / "tests/program/scripts" / (name + ".lvs");
  const fs::path out = fs::path(::testing::TempDir()) / (name + ".out");
  const fs::path err = fs::path(::testing::TempDir()) / (name + ".err");
  fs::remove_all(shots);
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + with.environment +
                        " '" + with.program + "' --headless " + arguments + " --script '" +
                        script.string() + "' --shots '" + shots.string() + "' > '" + out.string() +
                        "' 2> '" + err.string() + "' < /dev/null";
  int status = std::system(command.c_str());
  std::ifstream errors(err);
  std::stringstream said;
  said << errors.rdbuf();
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

inline void RunScenarioScript(const std::string& name, const std::string& arguments = {}) {
  RunScenarioScript(name, arguments, ScenarioProgram{});
}

}  // namespace lexo::testing
