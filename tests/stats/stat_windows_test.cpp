// The statistics windows on the demo disk's stat.txt and databases: choices filled from the
// library, the result tables of a games edition, a sport and a football championship, the
// failures that leave no window, and the sponsor window.
#include <gtest/gtest.h>

#include <filesystem>

#include "objects/folder_object.h"
#include "objects/multi_column_list.h"
#include "objects/radio_group_object.h"
#include "plat/path.h"
#include "stats/agon_library.h"
#include "stats/viewer/agon_stat_window.h"
#include "stats/viewer/sponsor_window.h"
#include "stats/viewer/stat_queries.h"
#include "stats/viewer/wfc_stat_window.h"
#include "support/dialog_fixture.h"

#ifndef LEXO_BUILD_DIR
#error "the statistics window tests need LEXO_BUILD_DIR, the build folder that holds disk/"
#endif

namespace lexo::testing {
namespace {

namespace fs = std::filesystem;
using agon::testing::Cp;
using agon::testing::Utf8;

// The build folder given at compile time. Its disk folder holds stat.txt, the skins, the data
// folders and the demo databases.
const fs::path kBuild = LEXO_BUILD_DIR;
const fs::path kDisk = kBuild / "disk";

// A program folder of the test's own (the library, stat.txt and the list skins linked in, the
// result table written there) and a data folder whose Stat folder the test may fill itself.
class StatWindowTest : public DialogTest {
 protected:
  // The program folder is set before SetFolders, so the windows load the library and read stat.txt
  // from the test's own folder. Each test starts with fresh folders.
  void SetUp() override {
    DialogTest::SetUp();
    program_ = std::make_unique<TempFolder>();
    data_ = std::make_unique<TempFolder>();
    // Links the library as well. Tests that need it missing remove the link afterwards.
    LinkProgramFiles(true);
    // These data folders are linked whole, because no test changes them.
    for (const char* folder : {"Interf", "StatAg", "StatFWC"}) {
      fs::create_directory_symlink(kDisk / "Data" / folder, data_->HostPath(folder));
    }
    // Stat is a real folder of single links, so a test can remove or replace one database without
    // touching the build's copies.
    fs::create_directory(data_->HostPath("Stat"));
    for (const char* db : {"summer.db", "winter.db", "wfc.db"}) LinkDatabase(db, db);
    // Steers the library and stat.txt lookups to the test's program folder; TearDown points it
    // back at the executable folder.
    SetProgramFolder(program_->Path());
    SetFolders(std::nullopt, program_->Path(), data_->Path());
  }
  // Both windows are destroyed before the program folder is reset and the dialog fixture tears
  // down the owner they were made for.
  void TearDown() override {
    games_.reset();
    football_.reset();
    // Later tests load the library from the executable folder again.
    SetProgramFolder(plat::ExecutableFolder());
    DialogTest::TearDown();
  }

  // With withLibrary false only the text and bitmap files are linked.
  void LinkProgramFiles(bool withLibrary) {
    if (withLibrary) fs::create_symlink(kBuild / "libagon.so", program_->HostPath("libagon.so"));
    for (const char* file :
         {"stat.txt", "mlistbk.bmp", "bkml1.bmp", "stat_scb.bmp", "stat_th.bmp", "stat_sc14.bmp"}) {
      fs::create_symlink(kDisk / file, program_->HostPath(file));
    }
  }
  // The demo database named demo appears in Stat under the name as.
  void LinkDatabase(const std::string& demo, const std::string& as) {
    fs::create_symlink(kDisk / "Data" / "Stat" / demo, data_->HostPath("Stat/" + as));
  }

  // A window record that points at one section of the linked stat.txt.
  PopupCreateInfo Record(const char* section) {
    PopupCreateInfo record;
    record.file = program_->Path() + "stat.txt";
    record.section = section;
    return record;
  }
  // Replaces any earlier games window. Show followed by Run lets the initial refills and painting
  // finish before the test looks.
  AgonStatWindow& OpenGames() {
    PopupCreateInfo record = Record("AGONSTAT");
    games_ = std::make_unique<AgonStatWindow>(record, owner_->Handle());
    games_->Show(5);
    Run();
    return *games_;
  }
  // The same as OpenGames, for the football championship section.
  WFCStatWindow& OpenFootball() {
    PopupCreateInfo record = Record("WFCSTAT");
    football_ = std::make_unique<WFCStatWindow>(record, owner_->Handle());
    football_->Show(5);
    Run();
    return *football_;
  }

  // Box items come back in code page 1251 and are converted to UTF-8 for comparison.
  static std::vector<std::string> Items(const StatWindow& window, const char* combo) {
    std::vector<std::string> out;
    for (const std::string& item : window.ComboItems(combo)) out.push_back(Utf8(item));
    return out;
  }
  static std::string Text(const StatWindow& window, const char* combo) {
    return Utf8(window.ComboText(combo));
  }
  // Chooses an item as a click in the open list would: the list selects it and tells the window.
  static void Choose(StatWindow& window, const char* combo, std::string_view utf8) {
    // A box name missing from the description fails the test here.
    ComboObject* box = window.Combo(combo);
    ASSERT_NE(box, nullptr) << combo;
    // The item is searched in code page 1251, as the list holds it. An item not in the list fails
    // the test.
    int item = box->ListPart().FindItem(Cp(utf8));
    ASSERT_GE(item, 0) << utf8;
    box->ListPart().SelectItem(item, DrawContext::None());
    box->TextPart().SetText(Cp(utf8), DrawContext::None());
    // The window learns which box changed from the list part's address sent as the second
    // parameter.
    window.OnNotify(list_notify::kSelectionChanged,
                    reinterpret_cast<plat::SecondParam>(&box->ListPart()));
  }
  // Shows the folder page first, then sends the notification the folder would, so the window reads
  // the page now shown.
  static void TurnPage(StatWindow& window, int page) {
    auto* folder = dynamic_cast<FolderFamily*>(window.FindObject("FOLDER"));
    ASSERT_NE(folder, nullptr);
    folder->ShowPage(page);
    window.OnNotify(notify::kFolderPage, reinterpret_cast<plat::SecondParam>(folder));
  }
  // Each action number is offset from kActionBase. Run lets the work the window posts, such as
  // loading the list, complete.
  static void Press(StatWindow& window, int action) {
    window.OnNotify(notify::kActionBase + static_cast<std::uint32_t>(action), 0);
    Run();
  }
  // The rows of the result list, and the lines of the table file it was read from.
  static std::vector<std::string> Rows(const StatWindow& window) {
    // A window without a result list gives no rows.
    auto* list = dynamic_cast<MultiColumnListObject*>(window.FindObject("LIST"));
    std::vector<std::string> rows;
    if (!list) return rows;
    for (int i = 0; i < list->ItemCount(); ++i) rows.push_back(Utf8(list->ItemText(i)));
    return rows;
  }
  // The table file is written into the program folder. A trailing CRLF adds no empty line: with
  // "a\r\nb\r\n" the loop takes "a" (start 0, end 1), then "b" (start 3, end 4), and stops when
  // start reaches 6, the size.
  std::vector<std::string> TableLines() const {
    auto bytes = plat::ReadWholeFile(program_->Path() + "agST.itt");
    std::vector<std::string> lines;
    if (!bytes) return lines;
    std::string text = Utf8(*bytes);
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::unique_ptr<TempFolder> program_;
  std::unique_ptr<TempFolder> data_;
  // The fixture owns the windows, so they outlive Run and are gone before TearDown restores the
  // folders.
  std::unique_ptr<AgonStatWindow> games_;
  std::unique_ptr<WFCStatWindow> football_;
};

// ---- the games window ----

TEST_F(StatWindowTest, OpensOnTheSummerGamesByCountry) {
  // A new games window shows the summer database on the country page. Only the country and edition
  // boxes are visible there.
  AgonStatWindow& window = OpenGames();
  EXPECT_TRUE(window.DatabaseOpen());
  EXPECT_EQ(window.Page(), 0);
  EXPECT_EQ(window.ObjectState("COMBO_COUNTRY"), object_state::kNormal);
  EXPECT_EQ(window.ObjectState("COMBO_NAME"), object_state::kNormal);
  for (const char* hidden : {"COMBO_NAME2", "COMBO_LEXO", "COMBO_DISCL", "COMBO_SEX"}) {
    EXPECT_EQ(window.ObjectState(hidden), object_state::kHidden) << hidden;
  }
  // The database paths are the data folder plus Stat with backslash separators, the paths the
  // window hands to the library.
  EXPECT_EQ(window.SummerDatabase(), data_->Path() + "Stat\\summer.db");
  EXPECT_EQ(window.WinterDatabase(), data_->Path() + "Stat\\winter.db");
}

// Both windows are placed as their description's size says: centred in the work area,
// whatever the main window below them shows there.
TEST_F(StatWindowTest, WindowsAreCentredInTheWorkArea) {
  // The screen size is restored at the end, so later tests see the size they started with.
  const plat::Size before = plat::ScreenSize();
  const plat::Size screens[] = {{1024, 768}, {1280, 1024}, {800, 600}};
  for (plat::Size screen : screens) {
    // Run lets the resize reach the windows before the work area is read.
    plat::headless::ResizeScreen(screen);
    Run();
    ASSERT_EQ(plat::ScreenSize().width, screen.width);
    plat::Rect work = plat::WorkArea();
    for (const char* section : {"AGONSTAT", "WFCSTAT"}) {
      plat::Rect window;
      if (std::string_view(section) == "AGONSTAT") {
        window = plat::WindowRect(OpenGames().Handle());
      } else {
        window = plat::WindowRect(OpenFootball().Handle());
      }
      EXPECT_EQ(window.Width(), 750) << section;
      EXPECT_EQ(window.Height(), 560) << section;
      // With a work area 1024 wide starting at 0, the window's left edge is (1024 - 750) / 2 =
      // 137. At 800 wide it is 25. The division truncates.
      EXPECT_EQ(window.left, work.left + (work.Width() - 750) / 2)
          << section << " " << screen.width;
      EXPECT_EQ(window.top, work.top + (work.Height() - 560) / 2) << section << " " << screen.width;
    }
    // Both windows are dropped, so the next screen size opens fresh ones.
    games_.reset();
    football_.reset();
  }
  plat::headless::ResizeScreen(before);
  Run();
}

// A title naming a winter edition sets the radio to winter, turns to page 1 and selects that
// edition.
TEST_F(StatWindowTest, AWinterEditionTitleOpensItsGamesInOneStep) {
  AgonStatWindow& window = OpenGames();
  // The text given is only the start of the full title "XVIII ЗИМНИЕ АГОНИАДЫ (Нагано, 1998)".
  window.ShowFor(Cp("XVIII ЗИМНИЕ АГОНИАДЫ"));
  Run();
  EXPECT_EQ(window.RadioChoice(), 1);
  auto* radio = dynamic_cast<RadioGroupObject*>(window.FindObject("RADIO"));
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->GetCurrent(), 1);
  EXPECT_EQ(window.Page(), 1);
  EXPECT_TRUE(window.ShowsSecondBackground());
  // The edition box now holds the 18 winter editions, and the kind box is refilled for the chosen
  // edition.
  EXPECT_EQ(Items(window, "COMBO_NAME2").size(), 18u);
  EXPECT_EQ(Text(window, "COMBO_NAME2"), "XVIII ЗИМНИЕ АГОНИАДЫ (Нагано, 1998)");
  EXPECT_FALSE(Items(window, "COMBO_LEXO").empty());
  Snap("agonstat_winter_edition");
}

// A title that matches no edition keeps the summer choice and the first edition. A call without a
// title turns to page 1 and changes no selection.
TEST_F(StatWindowTest, ATitleThatNamesNoEditionLeavesTheFirstSelected) {
  AgonStatWindow& window = OpenGames();
  window.ShowFor(Cp("Футбол"));
  EXPECT_EQ(window.RadioChoice(), 0);
  EXPECT_EQ(Text(window, "COMBO_NAME2"), "I ЛЕТНИЕ АГОНИАДЫ (Афины, 1896)");
  window.ShowFor(std::nullopt);
  EXPECT_EQ(window.Page(), 1);
  EXPECT_EQ(Text(window, "COMBO_NAME2"), "I ЛЕТНИЕ АГОНИАДЫ (Афины, 1896)");
}

// Choosing an edition refills kinds, disciplines and sexes in turn. The first item of each is
// taken, and the sex box lists only sexes that have records.
TEST_F(StatWindowTest, KindsDisciplinesAndSexesFollowEachOther) {
  AgonStatWindow& window = OpenGames();
  window.ShowFor(Cp("XXII ЛЕТНИЕ АГОНИАДЫ"));
  EXPECT_EQ(Items(window, "COMBO_LEXO"),
            (std::vector<std::string>{"Лёгкая атлетика", "Футбол", "Медальный зачёт"}));
  EXPECT_EQ(Items(window, "COMBO_DISCL"),
            (std::vector<std::string>{"Бег 100 м", "Эстафета 4х100 м", "Марафон"}));
  EXPECT_EQ(window.ObjectState("COMBO_DISCL"), object_state::kNormal);
  EXPECT_EQ(Items(window, "COMBO_SEX"), (std::vector<std::string>{"мужчины", "женщины"}));
  // The default result asks for men, pol=1. The spacing, "idAgon =22" and the two spaces before
  // "=", is the stat_sql::GamesResult template.
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from chemp where idAgon =22 and vid = \"Лёгкая атлетика\" and "
               "disciplina  = \"Бег 100 м\" and pol=1"));

  // Choosing women changes only the pol condition, to -1.
  Choose(window, "COMBO_SEX", "женщины");
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from chemp where idAgon =22 and vid = \"Лёгкая атлетика\" and "
               "disciplina  = \"Бег 100 м\" and pol=-1"));
}

// A kind whose discipline is "0" or whose records are of pol 0 shows an empty, disabled box,
// and the query has no condition on it.
TEST_F(StatWindowTest, DisabledDisciplineAndSexLeaveTheQuery) {
  // The medal count has the discipline "0" and only pol 0 records. The discipline box shows five
  // spaces and the sex box eight, both disabled.
  AgonStatWindow& window = OpenGames();
  window.ShowFor(Cp("XXII ЛЕТНИЕ АГОНИАДЫ"));
  Choose(window, "COMBO_LEXO", "Медальный зачёт");
  EXPECT_EQ(Items(window, "COMBO_DISCL"), std::vector<std::string>{"     "});
  EXPECT_EQ(window.ObjectState("COMBO_DISCL"), object_state::kDisabled);
  EXPECT_EQ(Items(window, "COMBO_SEX"), std::vector<std::string>{"        "});
  EXPECT_EQ(window.ObjectState("COMBO_SEX"), object_state::kDisabled);
  // Neither disabled box adds a condition to the query.
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from chemp where idAgon =22 and vid = \"Медальный зачёт\""));

  // Football in edition 22 has the placeholder discipline but men's records, so only the
  // discipline box stays disabled.
  Choose(window, "COMBO_LEXO", "Футбол");
  EXPECT_EQ(window.ObjectState("COMBO_DISCL"), object_state::kDisabled);
  EXPECT_EQ(window.ObjectState("COMBO_SEX"), object_state::kNormal);
  EXPECT_EQ(Items(window, "COMBO_SEX"), std::vector<std::string>{"мужчины"});
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from chemp where idAgon =22 and vid = \"Футбол\" and pol=1"));
}

// GO writes agST.itt and fills the six-column result list from it. Reset hides the list, and GO
// shows it again.
TEST_F(StatWindowTest, GoShowsTheResultTableAndResetHidesIt) {
  AgonStatWindow& window = OpenGames();
  window.ShowFor(Cp("XXIII ЛЕТНИЕ АГОНИАДЫ"));
  // The kind box keeps its first item, athletics, so choosing a discipline alone is enough.
  Choose(window, "COMBO_DISCL", "Бег 400 м");
  Press(window, action::kGo);
  auto* list = dynamic_cast<MultiColumnListObject*>(window.FindObject("LIST"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->State(), object_state::kNormal);
  EXPECT_EQ(list->Columns().size(), 6u);
  std::vector<std::string> expected = {
      "Лёгкая атлетика;Бег 400 м;1;Алонзо Бейберс;США;44,27 с;",
      "Лёгкая атлетика;Бег 400 м;2;Габриэль Тиако;Кот-д'Ивуар;44,54 с;",
      "Лёгкая атлетика;Бег 400 м;3;Антонио Маккей;США;44,71 с;"};
  // The list rows equal the file lines, because the list is read from the table file the library
  // wrote.
  EXPECT_EQ(TableLines(), expected);
  EXPECT_EQ(Rows(window), expected);
  // The data folders point to the program folder only while the query runs.
  EXPECT_EQ(DiskDataDir(), data_->Path());
  EXPECT_EQ(DiskDir(), program_->Path());
  window.Invalidate(nullptr, true);
  Run();
  Snap("agonstat_result_400m");

  // Reset only hides the list. The next GO shows it again with the same choices.
  Press(window, action::kReset);
  EXPECT_TRUE(window.FindObject("LIST")->IsHidden());
  Press(window, action::kGo);
  EXPECT_FALSE(window.FindObject("LIST")->IsHidden());
}

// A country whose name holds an apostrophe reaches the editions and the result.
TEST_F(StatWindowTest, ACountryWithAnApostropheFindsItsGames) {
  // The country query quotes the country in double quotes, so the apostrophe needs no escaping and
  // the country reaches its one edition.
  AgonStatWindow& window = OpenGames();
  TurnPage(window, 0);
  Choose(window, "COMBO_COUNTRY", "Кот-д'Ивуар");
  EXPECT_EQ(Items(window, "COMBO_NAME"),
            std::vector<std::string>{"XXIII ЛЕТНИЕ АГОНИАДЫ (Лос-Анджелес, 1984)"});
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from chemp where countries =\"Кот-д'Ивуар\" and idAgon=23"));
  Press(window, action::kGo);
  EXPECT_EQ(Rows(window), std::vector<std::string>{
                              "Лёгкая атлетика;Бег 400 м;2;Габриэль Тиако;Кот-д'Ивуар;44,54 с;"});
  window.Invalidate(nullptr, true);
  Run();
  Snap("agonstat_by_country");
}

// Selecting the winter radio switches the database and refills the edition box from 23 to 18
// titles. Page 0 then shows the first background and winter countries.
TEST_F(StatWindowTest, TheRadioSwitchesTheDatabaseAndRefills) {
  AgonStatWindow& window = OpenGames();
  TurnPage(window, 1);
  EXPECT_EQ(Items(window, "COMBO_NAME2").size(), 23u);
  auto* radio = dynamic_cast<RadioGroupObject*>(window.FindObject("RADIO"));
  ASSERT_NE(radio, nullptr);
  radio->Select(1, DrawContext::None());
  window.OnNotify(notify::kSelectionChanged, reinterpret_cast<plat::SecondParam>(radio));
  EXPECT_EQ(window.RadioChoice(), 1);
  EXPECT_EQ(Items(window, "COMBO_NAME2").size(), 18u);
  TurnPage(window, 0);
  EXPECT_FALSE(window.ShowsSecondBackground());
  EXPECT_FALSE(Items(window, "COMBO_COUNTRY").empty());
}

// The winter database is missing: the switch only clears dbOpen, later refills and GO do
// nothing, and the boxes keep what they had.
TEST_F(StatWindowTest, AMissingWinterDatabaseOnlyClosesTheWindowsQueries) {
  // Only the winter link is removed, so the window still opens on the summer database.
  fs::remove(data_->HostPath("Stat/winter.db"));
  AgonStatWindow& window = OpenGames();
  TurnPage(window, 1);
  std::vector<std::string> before = Items(window, "COMBO_NAME2");
  auto* radio = dynamic_cast<RadioGroupObject*>(window.FindObject("RADIO"));
  radio->Select(1, DrawContext::None());
  window.OnNotify(notify::kSelectionChanged, reinterpret_cast<plat::SecondParam>(radio));
  EXPECT_FALSE(window.DatabaseOpen());
  // The failed switch leaves the boxes untouched. GO writes no table file.
  EXPECT_EQ(Items(window, "COMBO_NAME2"), before);
  Press(window, action::kGo);
  EXPECT_FALSE(fs::exists(program_->HostPath("agST.itt")));
  TurnPage(window, 0);
  EXPECT_FALSE(window.DatabaseOpen());
}

// Construction failures throw, and nothing of the window is left.
TEST_F(StatWindowTest, NoLibraryOrNoDatabaseMeansNoWindow) {
  // The window is refused in each of these cases: with no library, with no summer database, with
  // no football database, and with a file that is not a database.
  fs::remove(program_->HostPath("libagon.so"));
  PopupCreateInfo games = Record("AGONSTAT");
  // Each window is built as a temporary inside the check. It throws StatisticsUnavailable, so no
  // window exists afterwards.
  EXPECT_THROW(AgonStatWindow(games, owner_->Handle()), StatisticsUnavailable);
  fs::create_symlink(kBuild / "libagon.so", program_->HostPath("libagon.so"));
  fs::remove(data_->HostPath("Stat/summer.db"));
  EXPECT_THROW(AgonStatWindow(games, owner_->Handle()), StatisticsUnavailable);
  fs::remove(data_->HostPath("Stat/wfc.db"));
  PopupCreateInfo football = Record("WFCSTAT");
  EXPECT_THROW(WFCStatWindow(football, owner_->Handle()), StatisticsUnavailable);
  // A file that is no statistics database is refused the same way.
  ASSERT_TRUE(data_->WriteFile("Stat/summer.db", "not a database"));
  EXPECT_THROW(AgonStatWindow(games, owner_->Handle()), StatisticsUnavailable);
}

// ---- the football window ----

TEST_F(StatWindowTest, FootballByTeamListsTheTeamsMatches) {
  // The football window opens on the team page, with the result list and the championship box of
  // page 1 hidden.
  WFCStatWindow& window = OpenFootball();
  EXPECT_TRUE(window.FindObject("LIST")->IsHidden());
  EXPECT_TRUE(window.FindObject("C_CHEMP2")->IsHidden());
  std::vector<std::string> teams = Items(window, "C_CNTR1");
  ASSERT_FALSE(teams.empty());
  // Adjacent teams must differ, as "select distinct" should return each once.
  for (std::size_t i = 1; i < teams.size(); ++i) EXPECT_NE(teams[i], teams[i - 1]);
  Choose(window, "C_CNTR1", "Уругвай");
  std::vector<std::string> years = Items(window, "C_CHEMP1");
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), "1930,Уругвай");
  // The first championship of the team is chosen. The team is matched as com1 or com2 with a
  // star-suffixed like pattern.
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from football where year=\"1930,Уругвай\" and (com1 like 'Уругвай*' or "
               "com2 like 'Уругвай*')"));
  // In the football window, kSet runs the query and loads the result list.
  Press(window, action::kSet);
  EXPECT_FALSE(window.FindObject("LIST")->IsHidden());
  std::vector<std::string> rows = Rows(window);
  EXPECT_EQ(rows, TableLines());
  ASSERT_FALSE(rows.empty());
  // Every written line must name the chosen team.
  for (const std::string& row : rows) EXPECT_NE(row.find("Уругвай"), std::string::npos) << row;
  window.Invalidate(nullptr, true);
  Run();
  Snap("wfcstat_by_team");
}

// Page 1 picks a championship and then one of its parts. The demo's 1930 data holds only the
// semi-finals and the final as parts.
TEST_F(StatWindowTest, FootballByChampionshipListsAGroupsMatches) {
  WFCStatWindow& window = OpenFootball();
  TurnPage(window, 1);
  EXPECT_TRUE(window.ShowsSecondBackground());
  EXPECT_TRUE(window.FindObject("C_CNTR1")->IsHidden());
  std::vector<std::string> years = Items(window, "C_CHEMP2");
  ASSERT_FALSE(years.empty());
  EXPECT_EQ(years.front(), "1930,Уругвай");
  Choose(window, "C_CHEMP2", "1930,Уругвай");
  EXPECT_EQ(Items(window, "C_PART2"), (std::vector<std::string>{"1/2 финала", "Финал"}));
  Choose(window, "C_PART2", "Финал");
  // The group and year are quoted in single quotes here, unlike the double quotes of the team
  // page.
  EXPECT_EQ(window.ResultQuery(),
            Cp("select * from football where (group='Финал' and year='1930,Уругвай')"));
  Press(window, action::kSet);
  EXPECT_EQ(Rows(window), TableLines());
  EXPECT_EQ(Rows(window).size(), 1u);
  window.Invalidate(nullptr, true);
  Run();
  Snap("wfcstat_by_championship");
  // Reset hides the football list, just as it does in the games window.
  Press(window, action::kReset);
  EXPECT_TRUE(window.FindObject("LIST")->IsHidden());
}

// ---- the SQL the windows send ----

struct SqlCase {
  // Names the test instance. sql is the code page 1251 text a stat_sql template built, and
  // expected is that text in UTF-8.
  const char* name;
  std::string sql;
  const char* expected;  // UTF-8
};

// No window or library is involved; only the query texts are compared.
class StatQueryText : public ::testing::TestWithParam<SqlCase> {};

TEST_P(StatQueryText, IsExact) {
  EXPECT_EQ(Utf8(GetParam().sql), GetParam().expected);
}

// SexBase takes the discipline by pointer, so the text lives in a namespace-scope string for the
// whole run.
const std::string kDisciplineText = Cp("Бег");
const std::string_view kDiscipline = kDisciplineText;
// The templates escape by their quoting. A double quote is doubled inside double quotes, and an
// apostrophe inside single quotes, while an apostrophe inside double quotes stays as it is. In the
// like pattern of TeamResult, each of * ? # [ is wrapped in brackets before the trailing star.
INSTANTIATE_TEST_SUITE_P(
    Templates, StatQueryText,
    ::testing::Values(
        SqlCase{"editions", stat_sql::AllEditions(), "select distinct Agon from Agoniada"},
        SqlCase{"number", stat_sql::EditionNumber(Cp("I (1896)")),
                "select distinct idAgon from Agoniada where Agon = \"I (1896)\""},
        SqlCase{"country", stat_sql::EditionsOfCountry(Cp("Кот-д'Ивуар")),
                "select distinct idAgon from chemp where countries = \"Кот-д'Ивуар\""},
        SqlCase{"quote", stat_sql::EditionsOfCountry("C\"D"),
                "select distinct idAgon from chemp where countries = \"C\"\"D\""},
        SqlCase{"name", stat_sql::EditionName(7),
                "select distinct Agon from Agoniada where idAgon = 7"},
        SqlCase{"kinds", stat_sql::Kinds(22), "select distinct vid from chemp where idAgon = 22"},
        SqlCase{"disciplines", stat_sql::Disciplines(22, "A\"B"),
                "select distinct disciplina from chemp where idAgon = 22 and vid=\"A\"\"B\""},
        SqlCase{"sex", stat_sql::WithSex(stat_sql::SexBase(3, "V", nullptr), -1),
                "select * from chemp where idAgon = 3 and vid=\"V\" and pol = -1"},
        SqlCase{"sex by discipline", stat_sql::WithSex(stat_sql::SexBase(3, "V", &kDiscipline), 0),
                "select * from chemp where idAgon = 3 and vid=\"V\" and disciplina =\"Бег\" and "
                "pol = 0"},
        SqlCase{"games", stat_sql::GamesResult(3, "V", nullptr, nullptr),
                "select * from chemp where idAgon =3 and vid = \"V\""},
        SqlCase{"by country", stat_sql::CountryResult("A'B", 9),
                "select * from chemp where countries =\"A'B\" and idAgon=9"},
        SqlCase{"teams", stat_sql::Teams(), "select distinct com1 from All_country"},
        SqlCase{"years", stat_sql::Championships(), "select distinct year from football"},
        SqlCase{"team years", stat_sql::YearsOfTeam("A'B"),
                "select distinct year from football where com1=\"A'B\" or com2=\"A'B\""},
        SqlCase{"groups", stat_sql::Groups("1930"),
                "select distinct group from football where year=\"1930\""},
        SqlCase{"group", stat_sql::GroupResult("A'B", "19\"30"),
                "select * from football where (group='A''B' and year='19\"30')"},
        SqlCase{"team", stat_sql::TeamResult("1930", "A'B"),
                "select * from football where year=\"1930\" and (com1 like 'A''B*' or com2 like "
                "'A''B*')"},
        SqlCase{"wildcards", stat_sql::TeamResult("1930", "a*b?c#d[e"),
                "select * from football where year=\"1930\" and (com1 like 'a[*]b[?]c[#]d[[]e*' "
                "or com2 like 'a[*]b[?]c[#]d[[]e*')"}),
    [](const ::testing::TestParamInfo<SqlCase>& info) {
      // Test names must be identifiers, so each character that is not a letter or digit becomes an
      // underscore: "sex by discipline" becomes "sex_by_discipline".
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Fixture databases with a team "A'B" and a country C"D: the refills list them and their
// results come back.
TEST_F(StatWindowTest, QuotesInDatabaseTextsReachTheResults) {
  // The links are replaced by real fixture files that carry the password metadata, each with one
  // row of quoted names.
  fs::remove(data_->HostPath("Stat/summer.db"));
  fs::remove(data_->HostPath("Stat/wfc.db"));
  agon::testing::MakeDatabase(
      data_->HostPath("Stat/summer.db").string(),
      std::string(agon::testing::kPasswordTable) + std::string(agon::testing::kGamesSchema) +
          "insert into Agoniada values (1, 'I (1896)');"
          "insert into chemp values (1, 'V', 'D', 1, 1, 'N', 'C\"D', 'R');");
  agon::testing::MakeDatabase(
      data_->HostPath("Stat/wfc.db").string(),
      std::string(agon::testing::kPasswordTable) + std::string(agon::testing::kFootballSchema) +
          "insert into football values ('1930', 'G''1', '1:0', 'A''B', '', 'E', '');"
          "insert into All_country values ('A''B');");
  AgonStatWindow& games = OpenGames();
  TurnPage(games, 0);
  // The country C"D passes through the refill, the number lookup and the result query. Its result
  // row comes back unchanged.
  EXPECT_EQ(Items(games, "COMBO_COUNTRY"), std::vector<std::string>{"C\"D"});
  EXPECT_EQ(Items(games, "COMBO_NAME"), std::vector<std::string>{"I (1896)"});
  Press(games, action::kGo);
  EXPECT_EQ(Rows(games), std::vector<std::string>{"V;D;1;N;C\"D;R;"});

  // The football fixture holds team A'B and part G'1. Both the team page and the championship page
  // must find their one match.
  WFCStatWindow& football = OpenFootball();
  EXPECT_EQ(Items(football, "C_CNTR1"), std::vector<std::string>{"A'B"});
  EXPECT_EQ(Items(football, "C_CHEMP1"), std::vector<std::string>{"1930"});
  Press(football, action::kSet);
  EXPECT_EQ(Rows(football).size(), 1u);
  TurnPage(football, 1);
  EXPECT_EQ(Items(football, "C_PART2"), std::vector<std::string>{"G'1"});
  Press(football, action::kSet);
  EXPECT_EQ(Rows(football).size(), 1u);
}

// ---- the sponsor window ----

class CommandOwner : public TestOwner {
 public:
  // Records each command number before the test owner handles it as usual.
  Answer OnCommand(FirstParam first, SecondParam second) override {
    commands.push_back(static_cast<int>(first));
    return TestOwner::OnCommand(first, second);
  }
  std::vector<int> commands;
};

class SponsorTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    commandOwner_ = std::make_unique<CommandOwner>();
    commandOwner_->answer = 1;
    // Six GO buttons, 280 by 26 pixels each, the size of the face skin drawn below.
    Describe(R"([SPONSOR]
SIZE={360,270,360,270}
NOBJECT=6
OBJECTS=1,2,3,4,5,6
1="BUTTON","1","GO",{40,62,320,88},"face.bmp",0,0,
2="BUTTON","2","GO",{40,96,320,122},"face.bmp",0,0,
3="BUTTON","3","GO",{40,130,320,156},"face.bmp",0,0,
4="BUTTON","4","GO",{40,164,320,190},"face.bmp",0,0,
5="BUTTON","5","GO",{40,198,320,224},"face.bmp",0,0,
6="BUTTON","6","GO",{40,232,320,258},"face.bmp",0,0,
)");
    WriteFaceSkin(Data("face.bmp"), 280, 26, 4);
    PopupCreateInfo record;
    record.file = Description();
    record.section = "SPONSOR";
    // The window reports its commands and notifications to commandOwner_.
    sponsor_ = std::make_unique<SponsorWindow>(record, commandOwner_->Handle());
    sponsor_->Show(5);
    Run();
  }
  // The window is destroyed before its owner.
  void TearDown() override {
    sponsor_.reset();
    commandOwner_.reset();
    DialogTest::TearDown();
  }
  std::unique_ptr<CommandOwner> commandOwner_;
  std::unique_ptr<SponsorWindow> sponsor_;
};

// The window closes itself ten seconds after it opens. At 9990 ms nothing has happened; by 10010
// ms it has asked to close and closed, without sending any command.
TEST_F(SponsorTest, ClosesItselfAfterTenSeconds) {
  Wait(9990);
  EXPECT_FALSE(commandOwner_->Got(panel_notify::kMayClose));
  Wait(20);
  EXPECT_TRUE(commandOwner_->Got(panel_notify::kMayClose));
  EXPECT_TRUE(commandOwner_->Got(panel_notify::kClosed));
  EXPECT_TRUE(commandOwner_->commands.empty());
}

TEST_F(SponsorTest, AButtonClosesAndAsksForItsArticle) {
  struct Case {
    const char* button;
    int command;
  };
  // Button 1 asks for 1402, button 3 for 1404 and button 5 for 1406, while button 6 sends 0. The
  // cases are pressed out of order.
  for (Case c : {Case{"3", 1404}, Case{"1", 1402}, Case{"5", 1406}, Case{"6", 0}}) {
    commandOwner_->commands.clear();
    // The pressed button is identified by its object's address, sent as the second parameter.
    sponsor_->OnNotify(notify::kActionBase + action::kGo,
                       reinterpret_cast<plat::SecondParam>(sponsor_->FindObject(c.button)));
    Run();
    EXPECT_EQ(commandOwner_->commands, std::vector<int>{c.command}) << c.button;
  }
  // The timer was killed with the first press.
  commandOwner_->reports.clear();
  // Waiting past the ten seconds brings no close request, because the first press stopped the
  // timer.
  Wait(11000);
  EXPECT_FALSE(commandOwner_->Got(panel_notify::kMayClose));
}

}  // namespace
}  // namespace lexo::testing
