// The viewer's SQL dialect on SQLite: literals, wildcards, reserved words and case.
#include <gtest/gtest.h>

#include "stats/agon/stats_dialect.h"
#include "stats/agon_library.h"
#include "support/temp_folder.h"

namespace agon::testing {
namespace {

// One dialect text and its SQLite form, or nullopt where the translation must refuse the text.
struct Translation {
  const char* windows;  // as a statistics window writes it
  std::optional<std::string> sqlite;
};

class DialectTranslation : public ::testing::TestWithParam<Translation> {};

TEST_P(DialectTranslation, RewritesOnlyWhatSQLiteReadsDifferently) {
  // Both sides go through Cp, so the expected and actual texts are compared in the same form.
  EXPECT_EQ(StatsDialectToSqlite(Cp(GetParam().windows)),
            GetParam().sqlite ? std::optional(Cp(*GetParam().sqlite)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DialectTranslation,
    ::testing::Values(
        Translation{"select * from chemp where vid=\"Хоккей\"",
                    "select * from chemp where vid='Хоккей'"},
        Translation{"where a = \"it's\" and b = \"say \"\"hi\"\"\"",
                    "where a = 'it''s' and b = 'say \"hi\"'"},
        Translation{"where a = 'it''s'", "where a = 'it''s'"},
        Translation{"select distinct group from football where year=\"1998\"",
                    "select distinct \"group\" from football where year='1998'"},
        Translation{"select * from football where (group='A' and year='1998')",
                    "select * from football where (\"group\"='A' and year='1998')"},
        Translation{"select vid from chemp group by vid order  by vid",
                    "select vid from chemp group by vid order  by vid"},
        Translation{"select [group], [my col] from t", "select \"group\", \"my col\" from t"},
        Translation{"where com1 like 'Бра*' or com2 LIKE \"?разилия\"",
                    "where com1 like 'Бра%' escape '\\' or com2 LIKE '_разилия' escape '\\'"},
        Translation{"where a like '100%_\\[*]'", "where a like '100\\%\\_\\\\*' escape '\\'"},
        Translation{"where a like 'Кот-д''Ивуар*'", "where a like 'Кот-д''Ивуар%' escape '\\'"},
        Translation{"where a = 'x*?'", "where a = 'x*?'"},
        Translation{"where a = \"open", std::nullopt}, Translation{"where [a = 1", std::nullopt},
        Translation{"where a like '#'", std::nullopt},
        Translation{"where a like '[a-z]'", std::nullopt},
        Translation{"where a like '[!a]'", std::nullopt}));

// Queries on a small database whose texts differ in case, quotes and wildcards.
class Dialect : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(agon.IsLoaded());
    // Each test gets a fresh database. Its chemp rows differ only in letter case, ё against е,
    // quotes and wildcard characters, and its two football rows put quotes inside comma lists.
    MakeDatabase(folder.Host() + "/dialect.db",
                 std::string(kPasswordTable) + std::string(kGamesSchema) +
                     std::string(kFootballSchema) +
                     "insert into chemp(vid, name, countries) values"
                     " ('Хоккей', 'name', 'США'), ('хоккей', 'vid', 'сша'),"
                     " ('ХОККЕЙ', 'Ёлкин', 'USA'), ('Бег', 'Елкин', 'C\"D'),"
                     " ('Бег', '50% и *', 'Кот-д''Ивуар');"
                     "insert into football(year, \"group\", com1, com2, score) values"
                     " ('1998,Франция', 'Финал', 'Бразилия', 'Франция', '0:3'),"
                     " ('1998,Франция', 'Группа A', 'A''B,Марокко', 'C\"D,Норвегия', '1:0,2:2');");
    // Open answers nullopt on success and an error text otherwise.
    ASSERT_EQ(agon.Open(folder / "dialect.db"), std::nullopt);
  }

  AgonLibrary agon;
  lexo::testing::TempFolder folder;
};

struct Counted {
  const char* sql;
  int count;
};

// Inherits the fixture's SetUp, so every parameter counts against a freshly built database.
class DialectCount : public Dialect, public ::testing::WithParamInterface<Counted> {};

TEST_P(DialectCount, CountsWhatTheStatisticsWindowsExpect) {
  EXPECT_EQ(agon.Count(GetParam().sql), GetParam().count) << GetParam().sql;
}

// name = "name" matches 1 row, not all five, so the text is read as a literal. '?лкин' finds both
// Ёлкин and Елкин while = "ёлкин" finds one, and 'n_me' finds none because _ is plain.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, DialectCount,
    ::testing::Values(
        // A double-quoted text is a literal even when it names a column.
        Counted{"select * from chemp where name = \"name\"", 1},
        Counted{"select * from chemp where name = \"vid\"", 1},
        // Letter case is ignored for Cyrillic and Latin alike; е and ё stay different.
        Counted{"select * from chemp where vid = \"хоККей\"", 3},
        Counted{"select * from chemp where countries = \"сША\"", 2},
        Counted{"select * from chemp where countries = \"usa\"", 1},
        Counted{"select * from chemp where name = \"ёлкин\"", 1},
        Counted{"select distinct vid from chemp", 2},
        // Wildcards of the dialect, folded as well; % and _ of the text are plain characters.
        Counted{"select * from chemp where vid like 'хок*'", 3},
        Counted{"select * from chemp where name like '?лкин'", 2},
        Counted{"select * from chemp where name like '*%*'", 1},
        Counted{"select * from chemp where name like '50[%] и [*]'", 1},
        Counted{"select * from chemp where name like 'n_me'", 0},
        // Quotes inside texts, doubled by the caller.
        Counted{"select * from chemp where countries = 'Кот-д''Ивуар'", 1},
        Counted{"select * from chemp where countries = \"C\"\"D\"", 1},
        Counted{"select distinct group from football where year=\"1998,франция\"", 2},
        Counted{"select * from football where (group='группа a' and year='1998,Франция')", 1},
        Counted{"select * from football where year=\"1998,Франция\" and (com1 like 'A''B*' or "
                "com2 like 'A''B*')",
                1},
        Counted{"select * from football where year=\"1998,Франция\" and (com1 like 'C\"D*' or "
                "com2 like 'C\"D*')",
                1}));

TEST_F(Dialect, ReservedWordColumnsComeBackUnderTheirName) {
  // The reserved column is fetched by the name group, and the two football values come back in the
  // order shown.
  EXPECT_EQ(agon.List("select distinct group from football where year=\"1998,Франция\"", "group"),
            (std::vector<std::optional<std::string>>{"Финал", "Группа A"}));
}

}  // namespace
}  // namespace agon::testing
