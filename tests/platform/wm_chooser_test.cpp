// The save-file dialog and the folder browser: answers typed or clicked, the default extension,
// the overwrite question, folder navigation by keys and mouse, modality, and their look.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plat/cp1251.h"
#include "plat/file_chooser.h"
#include "plat/message_box.h"
#include "plat/path.h"
#include "support/temp_folder.h"
#include "wm_fixture.h"

namespace {

using namespace plat;
using namespace plat::cp1251::literals;
using wmtest::Screen;

namespace fs = std::filesystem;

// Integer midpoint of a rectangle, used to click the middle of a button or placeholder; division
// truncates, so {0,0,101,101} gives {50,50}.
Point Centre(const Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A folder with pictures, a text file and two subfolders (one with a Russian name).
class Choosers : public Screen {
 protected:
  // Builds, on the host filesystem, the folder the choosers browse: two subfolders and four
  // one-byte files whose extensions differ in case.
  void SetUp() override {
    Screen::SetUp();
    host_ = temp_.HostPath();
    fs::create_directories(host_ / "Sub");
    fs::create_directories(host_ / cp1251::ToUtf8("Папка"_cp));
    for (const char* name : {"a.jpg", "b.JPG", "c.bmp", "notes.txt"}) {
      std::ofstream(host_ / name) << "x";
    }
    // folder_ is the same folder in program path form with a trailing backslash, so expected paths
    // are plain concatenations such as folder_ + "a.jpg".
    folder_ = ToProgramPath(host_.string()) + "\\";
    // The owner popup lets tests check that the dialog disables it while running and gives the
    // activation back afterwards.
    owner_ = Popup({0, 0, 100, 100});
    request_.owner = owner_;
    request_.title = "Save Picture";
    request_.initialFolder = folder_;
    request_.suggestedName = "picture";
    request_.defaultExtension = "jpg";
    // Each filter pairs a label with its pattern; the first limits the list to .jpg files in any
    // case.
    request_.filters = {{"*.JPG", "*.jpg"}, {"*.*", "*.*"}};
  }
  lexo::testing::TempFolder temp_;
  fs::path host_;
  std::string folder_;
  Window owner_;
  SaveFileRequest request_;
};

struct SaveRow {
  const char* name;
  std::vector<std::optional<std::string>> answers;  // "@" stands for the test folder
  // nullopt means the dialog must return nothing, as it does on cancel.
  std::optional<std::string> expected;
};

class SaveAnswers : public Choosers, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(SaveAnswers, GiveTheChosenPathOrNothing) {
  // Replaces only a leading '@' with folder_, so "@Sub\\abs" becomes folder_ + "Sub\\abs"; names
  // without '@' pass through unchanged.
  auto expand = [this](std::string text) {
    if (!text.empty() && text[0] == '@') text = folder_ + text.substr(1);
    return text;
  };
  // Each entry queues one answer for the next chooser prompt, in row order; nullopt queues a
  // cancel.
  for (const auto& answer : GetParam().answers) {
    headless::AnswerNextChooser(answer ? std::optional(expand(*answer)) : std::nullopt);
  }
  std::optional<std::string> chosen = AskSaveFile(request_);
  std::optional<std::string> expected;
  if (GetParam().expected) expected = expand(*GetParam().expected);
  EXPECT_EQ(chosen, expected);
  // The last modal record is the save dialog itself, and its answer field is 1 when a path came
  // back and 0 on cancel.
  ASSERT_FALSE(headless::ModalRecords().empty());
  const ModalOutcome& record = headless::ModalRecords().back();
  EXPECT_EQ(record.kind, ModalView::Kind::SaveFile);
  EXPECT_EQ(record.caption, "Save Picture");
  EXPECT_EQ(record.answer, expected ? 1u : 0u);
}

// In these rows, "pic" gets the default extension and "pic.bmp" keeps its own; a folder name opens
// that folder, and the next answer names a file inside it; ".." goes back up; forward slashes
// become backslashes; an empty name or a wildcard is refused, and the queued cancel then ends the
// dialog; a missing folder warns, and the next answer is taken in the starting folder.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveAnswers,
    ::testing::Values(
        SaveRow{"DefaultExtensionAdded", {"pic"}, "@pic.jpg"},
        SaveRow{"OwnExtensionKept", {"pic.bmp"}, "@pic.bmp"},
        SaveRow{"FolderNameOpensIt", {"Sub", "x"}, "@Sub\\x.jpg"},
        SaveRow{"ParentFolder", {"Sub", "..", "y"}, "@y.jpg"},
        SaveRow{"AbsolutePath", {"@Sub\\abs"}, "@Sub\\abs.jpg"},
        SaveRow{"SlashesAccepted", {"Sub/z"}, "@Sub\\z.jpg"},
        SaveRow{"Cancelled", {std::nullopt}, std::nullopt},
        SaveRow{"NothingQueuedCancels", {}, std::nullopt},
        SaveRow{"EmptyNameIsRefused", {"", std::nullopt}, std::nullopt},
        SaveRow{"WildcardIsRefused", {"*.jpg", std::nullopt}, std::nullopt},
        SaveRow{"MissingFolderWarnsAndStays", {"nowhere\\x", "w"}, "@w.jpg"},
        // The question's default button is No: the existing file is kept.
        SaveRow{"ExistingFileNotReplacedByDefault", {"a.jpg", std::nullopt}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Choosers, ReplacingAFileNeedsAYes) {
  int questions = 0;
  // The script counts each message box and clicks its first button, Yes; the save dialog itself is
  // answered by the queued "a".
  headless::SetModalScript([&](const ModalView& view) {
    if (view.kind != ModalView::Kind::MessageBox) return false;
    ++questions;
    EXPECT_EQ(view.itemRects.size(), 2u);
    headless::Click(Centre(view.itemRects[0]));  // Yes
    return true;
  });
  headless::AnswerNextChooser("a");
  // "a" becomes "a.jpg", which already exists in the folder, so exactly one overwrite question is
  // expected.
  EXPECT_EQ(AskSaveFile(request_), folder_ + "a.jpg");
  EXPECT_EQ(questions, 1);
  // With confirmOverwrite off, the same existing file is returned with no question, so the count
  // stays at 1.
  request_.confirmOverwrite = false;
  headless::AnswerNextChooser("a");
  EXPECT_EQ(AskSaveFile(request_), folder_ + "a.jpg");
  EXPECT_EQ(questions, 1) << "no question when not asked for";
}

TEST_F(Choosers, KeyboardAlone) {
  int step = 0;
  headless::SetModalScript([&](const ModalView& view) {
    if (view.kind != ModalView::Kind::SaveFile) return false;
    // step counts the script's calls for the save dialog; by the second call the dialog shows Sub,
    // so typing k there yields Sub\\k.jpg.
    switch (step++) {
      case 0:
        // List: "..", "Sub", "Папка", "a.jpg", "b.JPG"; focusing it selects the first row.
        headless::KeyPress(key::kTab);
        // Down moves the selection from ".." to "Sub", and Enter opens that folder.
        headless::KeyPress(key::kDown);
        headless::KeyPress(key::kEnter);
        return true;
      case 1:
        headless::KeyPress(key::kTab);  // to the type box
        headless::KeyPress(key::kTab);  // back to the field
        headless::Type("k");
        headless::KeyPress(key::kEnter);
        return true;
      default:
        return false;
    }
  });
  EXPECT_EQ(AskSaveFile(request_), folder_ + "Sub\\k.jpg");
}

TEST_F(Choosers, MouseAlone) {
  int step = 0;
  headless::SetModalScript([&](const ModalView& view) {
    if (view.kind != ModalView::Kind::SaveFile) return false;
    // itemRects[3] is the file list; rows are 18 pixels tall below a 2-pixel inset, so row n's
    // middle is at top + 2 + n*18 + 9, and row 2 comes after ".." and "Sub".
    Rect list = view.itemRects[3];
    Point row2{list.left + 40, list.top + 2 + 2 * 18 + 9};  // "Папка"
    switch (step++) {
      case 0:
        // Two clicks on the same row open that folder.
        headless::Click(row2);
        headless::Click(row2);
        return true;
      case 1:
        // itemRects[0] is the Save button; the name field still holds the suggested name, to which
        // the default extension is added.
        headless::Click(Centre(view.itemRects[0]));  // Save, with the suggested name
        return true;
      default:
        return false;
    }
  });
  // The _cp literal gives the folder name in code page form, the same form in which the dialog
  // returns it.
  EXPECT_EQ(AskSaveFile(request_), folder_ + "Папка\\picture.jpg"_cp.data());
}

TEST_F(Choosers, TheOwnerIsDisabledWhileTheDialogRuns) {
  Window other = Popup({150, 0, 250, 100});
  // These checks run while the dialog is up: only the owner is disabled, the dialog window is
  // active, and its text shows the initial folder.
  headless::SetModalScript([&](const ModalView& view) {
    EXPECT_FALSE(IsWindowEnabled(owner_));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_EQ(ActiveWindow(), view.window);
    EXPECT_EQ(view.text, folder_);
    return false;
  });
  AskSaveFile(request_);
  // After the dialog returns, the owner is enabled again and active once more.
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(ActiveWindow(), owner_);
}

struct FolderRow {
  const char* name;
  std::vector<std::optional<std::string>> answers;
  std::optional<std::string> expected;
};

class FolderAnswers : public Choosers, public ::testing::WithParamInterface<FolderRow> {};

// AskFolder returns the folder without a trailing backslash, so the expected path drops one too.
TEST_P(FolderAnswers, GiveTheFolderWithoutItsBackslash) {
  for (const auto& answer : GetParam().answers) headless::AnswerNextChooser(answer);
  std::optional<std::string> chosen = AskFolder(owner_, "Выбор устройства"_cp, folder_);
  std::optional<std::string> expected;
  if (GetParam().expected) expected = folder_ + *GetParam().expected;
  // folder_ ends in a backslash, so for the empty-answer row the expected value is folder_ minus
  // that backslash.
  if (expected && expected->back() == '\\') expected->pop_back();
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(headless::ModalRecords().back().kind, ModalView::Kind::Folder);
}

// A folder that does not exist is not accepted: the dialog stays open, and the queued cancel then
// ends it.
INSTANTIATE_TEST_SUITE_P(Table, FolderAnswers,
                         ::testing::Values(FolderRow{"Relative", {"Sub"}, "Sub"},
                                           FolderRow{"EmptyFieldTakesTheShownFolder", {""}, ""},
                                           FolderRow{
                                               "Missing", {"nowhere", std::nullopt}, std::nullopt},
                                           FolderRow{"Cancelled", {std::nullopt}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Choosers, FolderBrowserEntersFoldersFromTheList) {
  int step = 0;
  headless::SetModalScript([&](const ModalView& view) {
    // The script acts only on its first call; later calls return false.
    if (step++ > 0) return false;
    Rect list = view.itemRects[3];
    // Middle of row 1: the 2-pixel inset, one 18-pixel row for "..", then half a row.
    Point row1{list.left + 40, list.top + 2 + 18 + 9};  // "Sub" after ".."
    headless::Click(row1);
    headless::Click(row1);
    // After entering Sub, the button at itemRects[0] confirms the shown folder, giving folder_ +
    // "Sub".
    headless::Click(Centre(view.itemRects[0]));
    return true;
  });
  EXPECT_EQ(AskFolder(owner_, "Выбор устройства"_cp, folder_), folder_ + "Sub");
}

struct PatternRow {
  const char* name;
  const char* pattern;
  bool matches;
};

class Patterns : public ::testing::TestWithParam<PatternRow> {};

TEST_P(Patterns, MatchIgnoringCase) {
  EXPECT_EQ(MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches);
}

// Matching ignores case ("a.JPG" fits "*.jpg"); a list separated by "; " matches any of its
// patterns; "*.*" matches a name without a dot; '?' stands for exactly one character; an empty
// pattern matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Patterns,
    ::testing::Values(PatternRow{"a.JPG", "*.jpg", true}, PatternRow{"a.jpeg", "*.jpg", false},
                      PatternRow{"a.jpeg", "*.jpg; *.jpeg", true},
                      PatternRow{"README", "*.*", true}, PatternRow{"x.bmp", "?.bmp", true},
                      PatternRow{"xy.bmp", "?.bmp", false}, PatternRow{"abc", "", false}));

TEST_F(Choosers, Screenshots) {
  // Fourteen extra pictures give the screenshot a longer list than the other tests see.
  for (int i = 0; i < 14; ++i) std::ofstream(host_ / ("photo" + std::to_string(i) + ".jpg")) << "x";
  std::vector<std::string> shots;
  // The screen is restarted at 640 by 480, larger than the fixture's 320 by 240, so there is room
  // around the dialog.
  headless::Start({640, 480});  // room around the dialog
  headless::SetModalScript([&](const ModalView& view) {
    // Message boxes and menus get no screenshot; the script returns false for them.
    if (view.kind == ModalView::Kind::MessageBox || view.kind == ModalView::Kind::Menu) {
      return false;
    }
    std::string name =
        view.kind == ModalView::Kind::SaveFile ? "wm_save_file.png" : "wm_folder_browser.png";
    // Each dialog kind is shot once: if the last shot already has this name, the script returns
    // false without taking another.
    if (!shots.empty() && shots.back().ends_with(name)) return false;
    if (view.kind == ModalView::Kind::SaveFile) {
      // Focusing the list and moving down four rows selects a row; RunPending lets pending work
      // run before the shot.
      headless::KeyPress(key::kTab);
      for (int i = 0; i < 4; ++i) headless::KeyPress(key::kDown);
      headless::RunPending();
    }
    shots.push_back(lexo::testing::ShotPath(name));
    EXPECT_TRUE(headless::Screenshot(shots.back()));
    return false;
  });
  // Clearing the owner makes the dialog run without one.
  request_.owner = {};
  AskSaveFile(request_);
  AskFolder({}, "Выбор устройства"_cp, folder_);
  // Exactly two shots are expected: one of the save dialog and one of the folder browser.
  ASSERT_EQ(shots.size(), 2u);
}

}  // namespace
