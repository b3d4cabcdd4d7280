// Finding in the real program on the demo disk: the find dialog opened with the article view,
// a word in its forms, steps through the results with the hits lit in each article, and the
// find-in-article window stepping through one article's hits; undo and redo of the criteria;
// the dialog's place across two runs; a term's popup article.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "program/scenario_run.h"

namespace {

namespace fs = std::filesystem;

TEST(FindScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("find");
}

// A word, a rubric and a media kind, then back twice and forward twice from the menu: the
// script stops at the first object it cannot click; the counters are in its shots.
TEST(FindScenario, UndoAndRedoTakeTheCriteriaAwayAndBack) {
  lexo::testing::RunScenarioScript("find_undo");
}

// The value of a key of the settings file, empty when it is not there.
std::string SettingOf(const fs::path& folder, const std::string& key) {
  std::ifstream in(folder / "LX.ini");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

// Two runs on one settings folder: the first drags the find dialog away and leaves, the second
// opens it again and leaves. With places kept, the second run leaves it where the first put it
// (it came back there); without, no place is written at all.
TEST(FindScenario, TheDialogComesBackWhereItWasLeftOnlyWhilePlacesAreKept) {
  struct Row {
    const char* saveCoord;
    bool kept;
  };
  // The shots kept under build/shots are those of the last row.
  const Row rows[] = {{"0", false}, {"1", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.saveCoord);
    const fs::path settings = fs::path(::testing::TempDir()) /
                              ("find_places_" + std::to_string(::getpid()) + "_" + row.saveCoord);
    fs::remove_all(settings);
    fs::create_directories(settings);
    std::ofstream(settings / "LX.ini") << "[LEXOVIEW]\r\nSetSaveCoord=" << row.saveCoord << "\r\n";
    ::setenv("LEXO_SETTINGS_DIR", settings.c_str(), 1);
    lexo::testing::RunScenarioScript("find_moved");
    const std::string moved = SettingOf(settings, "PosxFindDialog");
    lexo::testing::RunScenarioScript("find_placed");
    const std::string again = SettingOf(settings, "PosxFindDialog");
    ::unsetenv("LEXO_SETTINGS_DIR");
    if (row.kept) {
      // Dragged by its caption from (325, 165) to (260, 281).
      EXPECT_EQ(moved, "178,272");
      EXPECT_EQ(again, moved);
    } else {
      EXPECT_EQ(moved, "");
      EXPECT_EQ(again, "");
    }
    fs::remove_all(settings);
  }
}

// A jump, back and forward, the history window's GO, a web address, a second-disk link.
TEST(NavigationScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("navigation");
}

// "Справочники" opens over the find dialog and over a button collection, and takes the clicks.
TEST(FindScenario, MenuDropDownsOpenOverTheToolWindows) {
  lexo::testing::RunScenarioScript("find_menu_over");
}

// The second disk's article from a link, its folder shown through the disk prompt.
TEST(NavigationScenario, TheSecondDisksArticleIsReachedThroughThePrompt) {
  lexo::testing::RunScenarioScript("disk_two");
}

// The same link, the prompt answered with OK alone: the second disk is found beside the program.
TEST(NavigationScenario, TheSecondDiskIsFoundByOkAlone) {
  lexo::testing::RunScenarioScript("disk_two_ok");
}

// Ctrl+H opens the history window after the find dialog, the history window itself and a
// menu bar command each had the keys.
TEST(NavigationScenario, CtrlHReachesTheMainWindowAfterOtherWindowsHadTheKeys) {
  lexo::testing::RunScenarioScript("history_keys");
}

TEST(PopupScenario, RunsToItsEndWithEveryShot) {
  lexo::testing::RunScenarioScript("popup");
}

}  // namespace
