// The previews beside an article in the real program on the demo disk: the scenario script runs
// to its end and leaves its screenshots in the build for a reader to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PreviewsScenario, ALinksMediaShowBesideTheArticle) {
  const fs::path shots = fs::path(LEXO_BUILD_DIR) / "shots" / "previews";
  const fs::path script = fs::path(LEXO_SOURCE_DIR) / "tests/program/scripts/previews.lvs";
  const fs::path err = fs::path(::testing::TempDir()) / "previews.err";
  fs::remove_all(shots);
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                        std::string(LEXO_PROGRAM) + "' --headless --script '" + script.string() +
                        "' --shots '" + shots.string() + "' > /dev/null 2> '" + err.string() +
                        "' < /dev/null";
  int status = std::system(command.c_str());
  std::ifstream errors(err);
  std::stringstream said;
  said << errors.rdbuf();
  ASSERT_EQ(status, 0) << said.str();
  for (const char* shot :
       {"001-welcome.png", "002-previews-beside.png", "003-previews-athletics.png"}) {
    EXPECT_TRUE(fs::exists(shots / shot)) << shot;
  }
}

}  // namespace
