// The SQL texts the statistics windows send, one function per query. Texts taken from the
// combo boxes come from the databases and may hold quotes: each is doubled inside its literal,
// and the wildcards of a `like` pattern are bracketed, so such a text matches itself. Texts
// without those characters give the queries byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace lexo::stat_sql {

// A text inside "…" and inside '…'.
std::string InDoubleQuotes(std::string_view text);
std::string InSingleQuotes(std::string_view text);
// A text at the start of a `like '…*'` pattern: quotes doubled, * ? # [ as [*] [?] [#] [[].
std::string LikePrefix(std::string_view text);

// Games databases.
std::string AllEditions();
std::string EditionNumber(std::string_view edition);
std::string EditionsOfCountry(std::string_view country);
std::string EditionName(int edition);
std::string Countries();
std::string Kinds(int edition);
std::string Disciplines(int edition, std::string_view kind);
// The records of a kind, narrowed to a discipline when one is given.
std::string SexBase(int edition, std::string_view kind, const std::string_view* discipline);
// The base followed by the condition on `pol` (0, 1 or -1).
std::string WithSex(std::string_view base, int pol);

// The result of page 1: the discipline and the sex when given (sex: "мужчины" gives pol=1,
// any other text pol=-1).
std::string GamesResult(int edition, std::string_view kind, const std::string_view* discipline,
                        const std::string_view* sex);
// The result of page 0.
std::string CountryResult(std::string_view country, int edition);

// Football database.
std::string Teams();
std::string Championships();
std::string YearsOfTeam(std::string_view team);
std::string Groups(std::string_view year);
std::string GroupResult(std::string_view group, std::string_view year);
std::string TeamResult(std::string_view year, std::string_view team);

// "мужчины" in code page 1251, the text that selects pol=1.
const std::string& MenText();
const std::string& WomenText();

}  // namespace lexo::stat_sql
