// The library's contract at its boundary: opening, the calls without a database, engine errors
// and the sizes of what it hands back.
#include <gtest/gtest.h>

#include "plat/stream.h"
#include "stats/agon_library.h"
#include "support/temp_folder.h"

namespace agon::testing {
namespace {

class AgonInterface : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(agon.IsLoaded()); }

  // A games database with the given rows of chemp, and the file's program path.
  std::string MakeGames(const std::string& name, std::string_view rows,
                        std::string_view meta = kPasswordTable) {
    // Builds the file through the host path and returns folder / name, the path the library is
    // given; meta defaults to the password table, and an empty meta leaves it out.
    MakeDatabase(folder.Host() + "/" + name,
                 std::string(meta) + std::string(kGamesSchema) + std::string(rows));
    return folder / name;
  }

  AgonLibrary agon;
  lexo::testing::TempFolder folder;
};

TEST_F(AgonInterface, ExportsTheSevenFunctionsByName) {
  for (const char* name : {"OpenDatabase", "CloseDatabase", "GetQueryLenght", "GetList", "GetArray",
                           "FileCreate", "FileCreateFootball"}) {
    // Find<void()> only checks that the name is exported; the signature is never called.
    EXPECT_NE(agon.Find<void()>(name), nullptr) << name;
  }
}

TEST_F(AgonInterface, FilesThatAreNoStatisticsDatabaseThrowCantOpen) {
  auto text = folder / "notes.db";
  ASSERT_TRUE(plat::WriteWholeFile(text, "SQLite format 3 but not really\n"));
  auto foreignPassword = MakeGames("foreign.db", "",
                                   "create table agon_meta(name text, value text);"
                                   "insert into agon_meta values ('password', 'abcd');");
  auto noPassword = MakeGames("bare.db", "", "");
  auto good = MakeGames("good.db", "insert into chemp(vid) values ('x');");

  // Six paths that must fail: a missing file, a text file, a database with another password, one
  // without the password table, a folder and an empty path.
  for (const std::string& path :
       {folder / "missing.db", text, foreignPassword, noPassword, folder.Path(), std::string()}) {
    // A good database is open before each failure: the failure leaves none current.
    ASSERT_EQ(agon.Open(good), std::nullopt);
    EXPECT_EQ(agon.Open(path), std::optional<std::string>("Can't open")) << path;
    // Count answers 0 because the failed Open also left the good database closed.
    EXPECT_EQ(agon.Count("select * from chemp"), 0) << path;
  }
  EXPECT_EQ(agon.Open(good), std::nullopt);
  EXPECT_EQ(agon.Count("select * from chemp"), 1);
}

TEST_F(AgonInterface, EveryCallWithoutADatabaseAnswersZeroAndTouchesNothing) {
  agon.Close();
  // The marker contents show that no call writes into the buffer or the array while no database is
  // open.
  char buffer[kListBufferSize] = "untouched";
  char* buffers[] = {buffer};
  int values[] = {7};
  EXPECT_EQ(agon.Count("select 1"), 0);
  EXPECT_EQ(agon.Find<GetListFunction>("GetList")(buffers, "select 'a' as x", "x"), 0);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(agon.Find<GetArrayFunction>("GetArray")(values, "select 1 as x", "x"), 0);
  EXPECT_EQ(values[0], 7);
  auto table = folder / "agST.itt";
  EXPECT_EQ(agon.WriteGames(table, "select * from chemp"), 0);
  EXPECT_EQ(agon.WriteFootball(table, "select * from football"), 0);
  // With no database, neither writer creates the table file.
  EXPECT_FALSE(plat::FileExists(table));
  // Closing again with nothing open is allowed.
  agon.Close();
}

TEST_F(AgonInterface, ListTextsAreCutToTheViewersBuffers) {
  // Rows of 300 Latin letters, 300 two-byte letters, a short text, a blob and a null.
  std::string longName(300, 'x');
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "Ж";
  auto path = MakeGames("long.db", "insert into chemp(mesto, name) values (1, '" + longName +
                                       "'), (2, '" + cyrillic +
                                       "'), (3, 'short'), (4, x'41'),"
                                       " (5, null);");
  ASSERT_EQ(agon.Open(path), std::nullopt);
  // The column is asked for as NAME and still found.
  auto texts = agon.List("select name from chemp", "NAME");
  ASSERT_TRUE(texts);
  // Texts are cut to 255 characters: 255 bytes of x and 510 bytes of the two-byte letter. The blob
  // and the null both come back as nullopt.
  EXPECT_EQ(*texts, (std::vector<std::optional<std::string>>{std::string(255, 'x'),
                                                             cyrillic.substr(0, 255 * 2), "short",
                                                             std::nullopt, std::nullopt}));
}

TEST_F(AgonInterface, ArrayIntegersKeep32BitsAndTruncateFractions) {
  auto path = MakeGames("numbers.db",
                        "insert into chemp(mesto, idAgon) values (1, -1), (2, 32767), (3, 40000),"
                        " (4, 3.7), (5, -3.7), (6, 'text'), (7, null), (8, 4294967297),"
                        " (9, 1e300);");
  ASSERT_EQ(agon.Open(path), std::nullopt);
  // 4294967297 is 2^32 + 1 and keeps its low 32 bits, giving 1, while 1e300 stops at 2147483647.
  // 3.7 and -3.7 truncate toward zero to 3 and -3, and a text or a null gives 0.
  EXPECT_EQ(agon.Array("select idAgon from chemp", "idAgon"),
            (std::vector<int>{-1, 32767, 40000, 3, -3, 0, 0, 1, 2147483647}));
}

TEST_F(AgonInterface, EmptyResultsCountZeroAndFillNothing) {
  // With an empty table the count is 0, and the marker buffer and value stay as they were.
  ASSERT_EQ(agon.Open(MakeGames("empty.db", "")), std::nullopt);
  char buffer[kListBufferSize] = "untouched";
  char* buffers[] = {buffer};
  int values[] = {7};
  EXPECT_EQ(agon.Count("select * from chemp"), 0);
  EXPECT_EQ(agon.Find<GetListFunction>("GetList")(buffers, "select vid from chemp", "vid"), 0);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(agon.Find<GetArrayFunction>("GetArray")(values, "select idAgon from chemp", "idAgon"),
            0);
  EXPECT_EQ(values[0], 7);
}

class EngineError : public AgonInterface, public ::testing::WithParamInterface<const char*> {};

TEST_P(EngineError, GivesZeroFromEveryQueryFunction) {
  // One row with every column filled, so the final count of 1 shows that no parameter changed the
  // data.
  ASSERT_EQ(agon.Open(MakeGames("one.db",
                                "insert into chemp values (1, 'a', '0', 0, 1, 'n', "
                                "'c', 'r');")),
            std::nullopt);
  const char* sql = GetParam();
  auto table = folder / "agST.itt";
  EXPECT_EQ(agon.Count(sql), 0);
  EXPECT_EQ(agon.List(sql, "vid"), std::nullopt);
  EXPECT_EQ(agon.Array(sql, "vid"), std::nullopt);
  EXPECT_EQ(agon.WriteGames(table, sql), 0);
  EXPECT_EQ(agon.WriteFootball(table, sql), 0);
  // Nothing was changed by the text either.
  EXPECT_EQ(agon.Count("select * from chemp"), 1);
}

// The parameters cover misspelt keywords, unknown tables and columns, unclosed quotes and
// brackets, empty and blank texts, and patterns that cannot translate. They also cover statements
// that change or attach, two statements at once, an endless recursive query and an integer
// overflow. Each must give zero or nullopt.
INSTANTIATE_TEST_SUITE_P(
    Queries, EngineError,
    ::testing::Values("selec * from chemp", "select * from nothing", "select nothing from chemp",
                      "select * from chemp where vid = \"open", "select * from chemp where [vid",
                      "", "   ", "select * from chemp where vid like '#1'",
                      "select * from chemp where vid like 'a[!b]'", "delete from chemp",
                      "drop table chemp", "insert into chemp(vid) values ('b')",
                      "pragma table_info(chemp)", "attach database 'x.db' as x",
                      "select * from chemp; delete from chemp",
                      "with recursive n(k) as (select 1 union all select k + 1 from n) "
                      "select * from n, chemp",
                      "select * from chemp where abs(-9223372036854775807 - 1) > 0"));

}  // namespace
}  // namespace agon::testing
