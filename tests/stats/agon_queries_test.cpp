// Every query the statistics windows send, run on the demo databases through the library.
#include <gtest/gtest.h>

#include <set>

#include "plat/stream.h"

#include "stats/agon_library.h"
#include "support/temp_folder.h"

namespace agon::testing {
namespace {

using Texts = std::vector<std::optional<std::string>>;

// Fixture for the demo databases. Its name hides the free DemoDatabase path helper inside the
// class, so the path must be built with the qualified call below.
class DemoDatabase : public AgonTest {
 protected:
  void Open(const char* file) {
    // agon.Open gives nullopt only when OpenDatabase returned 1. On failure the library's
    // exception text, or "result N", is printed next to the file name.
    ASSERT_EQ(agon.Open(agon::testing::DemoDatabase(file)), std::nullopt) << file;
  }
};

// One refill of a games window box: the database file, the UTF-8 query, the column GetList reads,
// and the texts expected in the order the database returns them.
struct GamesQuery {
  const char* database;
  const char* sql;
  const char* column;
  Texts expected;
};

// Each GamesQuery value runs as its own test on a freshly opened database.
class GamesListQuery : public DemoDatabase, public ::testing::WithParamInterface<GamesQuery> {};

TEST_P(GamesListQuery, FillsTheComboItems) {
  const auto& query = GetParam();
  Open(query.database);
  // List sizes its buffers with this same count. A count that differs from the expected size would
  // leave texts missing or buffers never filled.
  EXPECT_EQ(agon.Count(query.sql), static_cast<int>(query.expected.size()));
  // An empty result stops the refill chain: GetList fails and fills nothing.
  auto texts = agon.List(query.sql, query.column);
  // An expected empty result means Count gave 0, so List passes GetList no buffers at all.
  if (query.expected.empty()) {
    EXPECT_EQ(texts, std::nullopt);
  } else {
    EXPECT_EQ(texts, query.expected);
  }
}

// The cases cover each refill level of the games window: an edition's title from its number for
// both seasons, the kinds of sport of an edition, and the disciplines of a kind. Hockey's single
// discipline "0" is the placeholder that the window test shows as a disabled box. The last case
// asks for a kind the edition lacks, so it expects the empty result.
INSTANTIATE_TEST_SUITE_P(
    Refills, GamesListQuery,
    ::testing::Values(
        GamesQuery{"summer.db",
                   "select distinct Agon from Agoniada where idAgon = 22",
                   "Agon",
                   {"XXII ЛЕТНИЕ АГОНИАДЫ (Москва, 1980)"}},
        GamesQuery{"winter.db",
                   "select distinct Agon from Agoniada where idAgon = 18",
                   "Agon",
                   {"XVIII ЗИМНИЕ АГОНИАДЫ (Нагано, 1998)"}},
        GamesQuery{"summer.db",
                   "select distinct vid from chemp where idAgon = 22",
                   "vid",
                   {"Лёгкая атлетика", "Футбол", "Медальный зачёт"}},
        GamesQuery{"winter.db",
                   "select distinct vid from chemp where idAgon = 1",
                   "vid",
                   {"Фигурное катание", "Хоккей"}},
        GamesQuery{"summer.db",
                   "select distinct disciplina from chemp where idAgon = 22 and vid=\"Лёгкая "
                   "атлетика\"",
                   "disciplina",
                   {"Бег 100 м", "Эстафета 4х100 м", "Марафон"}},
        GamesQuery{"winter.db",
                   "select distinct disciplina from chemp where idAgon = 15 and vid=\"Хоккей\"",
                   "disciplina",
                   {"0"}},
        GamesQuery{"summer.db",
                   "select distinct disciplina from chemp where idAgon = 22 and vid=\"Плавание\"",
                   "disciplina",
                   {}}));

// The editions come back in database order, from the first games to the last. The season can be
// told from a title alone.
TEST_F(DemoDatabase, EditionsListEveryGamesInOrderAndNameTheSeason) {
  Open("summer.db");
  auto summer = agon.List("select distinct Agon from Agoniada", "Agon");
  ASSERT_TRUE(summer);
  // summer.db holds 23 editions. The checks below pin the first and last titles, so a change in
  // order shows up.
  ASSERT_EQ(summer->size(), 23u);
  EXPECT_EQ(summer->front(), "I ЛЕТНИЕ АГОНИАДЫ (Афины, 1896)");
  EXPECT_EQ(summer->back(), "XXVI ЛЕТНИЕ АГОНИАДЫ (Атланта, 1996)");
  // No summer title carries the winter marker. The window test relies on this marker when a title
  // opens the winter radio choice.
  for (const auto& name : *summer) EXPECT_EQ(name->find(" ЗИМНИЕ АГОН"), std::string::npos);
  // Every edition has at least one kind of sport to choose.
  auto editions = agon.Array("select distinct idAgon from Agoniada", "idAgon");
  // GetArray fills the edition numbers. Every number must then have kinds, or choosing that
  // edition would leave the kind box empty.
  ASSERT_TRUE(editions);
  for (int id : *editions) {
    // The id is streamed on failure to show which edition had no kinds.
    EXPECT_GT(agon.Count("select distinct vid from chemp where idAgon = " + std::to_string(id)), 0)
        << id;
  }

  // The summer database is closed before the winter one is opened through the same library object.
  agon.Close();
  Open("winter.db");
  auto winter = agon.List("select distinct Agon from Agoniada", "Agon");
  ASSERT_TRUE(winter);
  // winter.db holds 18 editions. Every title must carry the winter marker, the reverse of the
  // summer check.
  ASSERT_EQ(winter->size(), 18u);
  EXPECT_EQ(winter->front(), "I ЗИМНИЕ АГОНИАДЫ (Шамони, 1924)");
  for (const auto& name : *winter) EXPECT_NE(name->find(" ЗИМНИЕ АГОН"), std::string::npos);
}

// The country page works in two steps: from a country to the numbers of its editions, and from a
// chosen title back to its number. Then it writes that country's result.
TEST_F(DemoDatabase, EditionsOfACountryGoThroughTheirNumbers) {
  Open("summer.db");
  auto countries = agon.List("select distinct countries from chemp", "countries");
  ASSERT_TRUE(countries);
  // Equal sizes of the set and the list show that "select distinct" returned each country once.
  std::set<std::optional<std::string>> distinct(countries->begin(), countries->end());
  EXPECT_EQ(distinct.size(), countries->size());
  // The plain string literal converts to the set's optional<std::string> key for the lookup.
  EXPECT_TRUE(distinct.count("Намибия"));

  auto numbers =
      agon.Array("select distinct idAgon from chemp where countries = \"Намибия\"", "idAgon");
  // Namibia appears only in editions 25 and 26, and GetArray returns them in that order.
  EXPECT_EQ(numbers, (std::vector<int>{25, 26}));
  // This is the reverse lookup: the full title, city and year included, maps to its single number.
  auto number = agon.Array(
      "select distinct idAgon from Agoniada where Agon = \"XXV ЛЕТНИЕ АГОНИАДЫ "
      "(Барселона, 1992)\"",
      "idAgon");
  EXPECT_EQ(number, std::vector<int>{25});

  // WriteGames returns 1 on success and writes to the fixture's temporary agST.itt.
  ASSERT_EQ(
      agon.WriteGames(table, "select * from chemp where countries =\"Намибия\" and idAgon=26"), 1);
  // The fields are kind;discipline;place;name;country;result; followed by CRLF. The place 2 comes
  // from the real mesto column, written as an integer.
  EXPECT_EQ(Table(), "Лёгкая атлетика;Бег 100 м;2;Фрэнки Фредерикс;Намибия;9,89 с;\r\n");
}

// The query behind the sex box of one event. The three counts are the records of pol 0, 1 and -1.
struct SexQuery {
  const char* database;
  int edition;
  const char* vid;
  const char* discipline;  // null when the discipline box is disabled
  int mixed, men, women;
};

class SexChoices : public DemoDatabase, public ::testing::WithParamInterface<SexQuery> {};

// Each case counts the records of one edition and kind, optionally narrowed to one discipline,
// once per pol value.
TEST_P(SexChoices, CountRecordsPerSex) {
  const auto& query = GetParam();
  Open(query.database);
  // The base text follows the same shape as stat_sql::SexBase, which the template test pins as
  // "idAgon = N and vid=\"...\"".
  std::string base = "select * from chemp where idAgon = " + std::to_string(query.edition) +
                     " and vid=\"" + query.vid + "\"";
  // A null discipline stands for the disabled discipline box, so no disciplina condition is added.
  if (query.discipline) base += std::string(" and disciplina =\"") + query.discipline + "\"";
  // pol 0 is mixed or unsexed, 1 is men and -1 is women. With the counts 0/3/3 for the 100 m, the
  // window offers men and women but no mixed choice.
  EXPECT_EQ(agon.Count(base + " and pol = 0"), query.mixed);
  EXPECT_EQ(agon.Count(base + " and pol = 1"), query.men);
  EXPECT_EQ(agon.Count(base + " and pol = -1"), query.women);
}

// The medal count (12 records, all pol 0) and the pairs figure skating (3, all pol 0) have only
// mixed records. Football in edition 20 has men only. The other events split evenly between men
// and women.
INSTANTIATE_TEST_SUITE_P(
    Events, SexChoices,
    ::testing::Values(SexQuery{"summer.db", 22, "Лёгкая атлетика", "Бег 100 м", 0, 3, 3},
                      SexQuery{"summer.db", 22, "Медальный зачёт", nullptr, 12, 0, 0},
                      SexQuery{"summer.db", 26, "Футбол", nullptr, 0, 3, 3},
                      SexQuery{"summer.db", 20, "Футбол", nullptr, 0, 4, 0},
                      SexQuery{"winter.db", 18, "Фигурное катание", "Парное катание", 3, 0, 0},
                      SexQuery{"winter.db", 18, "Горнолыжный спорт", "Скоростной спуск", 0, 3, 3}));

// One result table: the database, the query the window would send, and the exact file text.
struct TableQuery {
  const char* database;
  const char* sql;
  const char* expected;  // UTF-8; the file holds it in code page 1251
};

class GamesTable : public DemoDatabase, public ::testing::WithParamInterface<TableQuery> {};

// The file is read back through the code page 1251 conversion, so a wrong byte or a missing CRLF
// fails the comparison.
TEST_P(GamesTable, IsWrittenLineForLine) {
  Open(GetParam().database);
  ASSERT_EQ(agon.WriteGames(table, GetParam().sql), 1);
  EXPECT_EQ(Table(), GetParam().expected);
}

// The relay names one team of four. The first name gets the full line; each further name gets a
// line of empty fields led by ";;; " and the space that followed its comma. An empty result column
// stays empty between its semicolons. Football in edition 20 has two third places. The medal count
// writes the gold-silver-bronze text as its result.
INSTANTIATE_TEST_SUITE_P(
    Results, GamesTable,
    ::testing::Values(
        TableQuery{"summer.db",
                   "select * from chemp where idAgon =22 and vid = \"Лёгкая атлетика\" and "
                   "disciplina  = \"Бег 100 м\" and pol=1",
                   "Лёгкая атлетика;Бег 100 м;1;Аллан Уэллс;Великобритания;10,25 с;\r\n"
                   "Лёгкая атлетика;Бег 100 м;2;Сильвио Леонард;Куба;;\r\n"
                   "Лёгкая атлетика;Бег 100 м;3;Петр Петров;Болгария;;\r\n"},
        TableQuery{"summer.db",
                   "select * from chemp where idAgon =23 and vid = \"Лёгкая атлетика\" and "
                   "disciplina  = \"Эстафета 4х100 м\" and pol=1",
                   "Лёгкая атлетика;Эстафета 4х100 м;1;Сэм Грэдди;США;37,83 с;\r\n"
                   ";;; Рон Браун;;;\r\n"
                   ";;; Кэлвин Смит;;;\r\n"
                   ";;; Карл Льюис;;;\r\n"
                   "Лёгкая атлетика;Эстафета 4х100 м;2;Ямайка;Ямайка;;\r\n"
                   "Лёгкая атлетика;Эстафета 4х100 м;3;Канада;Канада;;\r\n"},
        TableQuery{"summer.db",
                   "select * from chemp where idAgon =20 and vid = \"Футбол\" and pol=1",
                   "Футбол;;1;Польша;Польша;;\r\n"
                   "Футбол;;2;Венгрия;Венгрия;;\r\n"
                   "Футбол;;3;ГДР;ГДР;;\r\n"
                   "Футбол;;3;СССР;СССР;;\r\n"},
        TableQuery{"winter.db",
                   "select * from chemp where idAgon =18 and vid = \"Медальный зачёт\"",
                   "Медальный зачёт;;1;Германия;Германия;12-9-8;\r\n"
                   "Медальный зачёт;;2;Норвегия;Норвегия;10-10-5;\r\n"
                   "Медальный зачёт;;3;Россия;Россия;9-6-3;\r\n"
                   "Медальный зачёт;;4;Канада;Канада;6-5-4;\r\n"
                   "Медальный зачёт;;5;США;США;6-3-4;\r\n"
                   "Медальный зачёт;;6;Нидерланды;Нидерланды;5-4-2;\r\n"
                   "Медальный зачёт;;7;Япония;Япония;5-1-4;\r\n"
                   "Медальный зачёт;;8;Австрия;Австрия;3-5-9;\r\n"
                   "Медальный зачёт;;9;Южная Корея;Южная Корея;3-1-2;\r\n"
                   "Медальный зачёт;;10;Италия;Италия;2-6-2;\r\n"},
        TableQuery{"winter.db",
                   "select * from chemp where idAgon =18 and vid = \"Фигурное катание\" and "
                   "disciplina  = \"Парное катание\"",
                   "Фигурное катание;Парное катание;1;Оксана Казакова;Россия;;\r\n"
                   ";;; Артур Дмитриев;;;\r\n"
                   "Фигурное катание;Парное катание;2;Елена Бережная;Россия;;\r\n"
                   ";;; Антон Сихарулидзе;;;\r\n"
                   "Фигурное катание;Парное катание;3;Манди Вётцель;Германия;;\r\n"
                   ";;; Инго Штойер;;;\r\n"}));

// wfc.db lists 40 teams in All_country, Austria first. The page 0 years come from the football
// rows where the team is com1 or com2.
TEST_F(DemoDatabase, TeamsAndYearsOfTheChampionships) {
  Open("wfc.db");
  auto teams = agon.List("select distinct com1 from All_country", "com1");
  ASSERT_TRUE(teams);
  EXPECT_EQ(teams->size(), 40u);
  EXPECT_EQ(teams->front(), "Австрия");
  // Page 0 finds the years of a team from its single-match rows: every listed team has some.
  for (const auto& team : *teams) {
    // Each team is checked as com1 or com2, so a team listed in All_country but absent from every
    // match row fails here with its name.
    EXPECT_GT(agon.Count("select distinct year from football where com1=\"" + *team +
                         "\" or com2=\"" + *team + "\""),
              0)
        << *team;
  }
  // Croatia plays only in the 1998 championship. The year text carries the host as well,
  // "year,host".
  EXPECT_EQ(agon.List("select distinct year from football where com1=\"Хорватия\" or "
                      "com2=\"Хорватия\"",
                      "year"),
            Texts{"1998,Франция"});

  // There are 16 championships in wfc.db, from 1930 in Uruguay to 1998 in France.
  auto years = agon.List("select distinct year from football", "year");
  ASSERT_TRUE(years);
  EXPECT_EQ(years->size(), 16u);
  EXPECT_EQ(years->front(), "1930,Уругвай");
  EXPECT_EQ(years->back(), "1998,Франция");

  // The 1994 parts come in database order: the six groups, then the knockout rounds up to the
  // final.
  EXPECT_EQ(agon.List("select distinct group from football where year=\"1994,США\"", "group"),
            (Texts{"Группа A", "Группа B", "Группа C", "Группа D", "Группа E", "Группа F",
                   "1/8 финала", "1/4 финала", "1/2 финала", "Матч за 3-е место", "Финал"}));
}

// One group row holds its matches as comma-separated parallel lists of score, com1 and com2.
// WriteFootball turns them into one line per match.
TEST_F(DemoDatabase, AGroupTableWalksItsParallelLists) {
  Open("wfc.db");
  ASSERT_EQ(agon.WriteFootball(
                table, "select * from football where (group='Группа A' and year='1998,Франция')"),
            1);
  // Each line reads year;group;com1;com2;score. The year is the part before the comma of
  // "1998,Франция". Only the first line carries the year and group; the rest leave both empty.
  EXPECT_EQ(Table(),
            "1998;Группа A;Бразилия;Шотландия;2:1;\r\n"
            ";;Марокко;Норвегия;2:2;\r\n"
            ";;Шотландия;Норвегия;1:1;\r\n"
            ";;Бразилия;Марокко;3:0;\r\n"
            ";;Шотландия;Марокко;0:3;\r\n"
            ";;Бразилия;Норвегия;1:2;\r\n");
}

// The star-suffixed pattern is the form stat_sql::TeamResult produces. The result is Brazil's
// group row, written whole with all six of its matches, followed by one line for each knockout
// match Brazil played.
TEST_F(DemoDatabase, ATeamTableHoldsItsMatchesAndTheGroupsItHeads) {
  Open("wfc.db");
  ASSERT_EQ(agon.WriteFootball(table,
                               "select * from football where year=\"1998,Франция\" and (com1 "
                               "like 'Бразилия*' or com2 like 'Бразилия*')"),
            1);
  EXPECT_EQ(Table(),
            "1998;Группа A;Бразилия;Шотландия;2:1;\r\n"
            ";;Марокко;Норвегия;2:2;\r\n"
            ";;Шотландия;Норвегия;1:1;\r\n"
            ";;Бразилия;Марокко;3:0;\r\n"
            ";;Шотландия;Марокко;0:3;\r\n"
            ";;Бразилия;Норвегия;1:2;\r\n"
            "1998;1/8 финала;Бразилия;Чили;4:1;\r\n"
            "1998;1/4 финала;Бразилия;Дания;3:2;\r\n"
            "1998;1/2 финала;Бразилия;Нидерланды;1:1 (пен. 4:2);\r\n"
            "1998;Финал;Бразилия;Франция;0:3;\r\n");
}

// A query with no matching rows still succeeds with 1.
TEST_F(DemoDatabase, AChampionshipWithoutMatchesOfATeamWritesAnEmptyTable) {
  Open("wfc.db");
  ASSERT_EQ(agon.WriteFootball(table,
                               "select * from football where year=\"1930,Уругвай\" and (com1 "
                               "like 'Хорватия*' or com2 like 'Хорватия*')"),
            1);
  // The file exists but is empty, rather than missing, which would read back as "<no file>".
  EXPECT_EQ(Table(), "");
}

}  // namespace
}  // namespace agon::testing
