// The statistics windows' SQL texts, kept exactly as the library's dialect adapter expects them
// (the spacing included).
#include "stats/viewer/stat_queries.h"

#include "plat/cp1251.h"

namespace lexo::stat_sql {

namespace {

// Each quote is written twice, e.g. a"b with '"' gives a""b; the caller adds the surrounding
// quotes.
std::string Doubled(std::string_view text, char quote) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    out += ch;
    if (ch == quote) out += ch;
  }
  return out;
}

// Plain decimal text, with a leading minus for WithSex's -1.
std::string Number(int value) {
  return std::to_string(value);
}

}  // namespace

std::string InDoubleQuotes(std::string_view text) {
  return Doubled(text, '"');
}

std::string InSingleQuotes(std::string_view text) {
  return Doubled(text, '\'');
}

// Quotes are doubled before bracketing, e.g. O'K* gives O''K[*].
std::string LikePrefix(std::string_view text) {
  std::string out;
  for (char ch : InSingleQuotes(text)) {
    // % and _ pass through unchanged.
    if (ch == '*' || ch == '?' || ch == '#' || ch == '[') {
      out += '[';
      out += ch;
      out += ']';
    } else {
      out += ch;
    }
  }
  return out;
}

std::string AllEditions() {
  return "select distinct Agon from Agoniada";
}
std::string EditionNumber(std::string_view edition) {
  // The edition name is compared exactly; AgonStatWindow::EditionNumber keeps the first idAgon
  // returned.
  return "select distinct idAgon from Agoniada where Agon = \"" + InDoubleQuotes(edition) + "\"";
}
std::string EditionsOfCountry(std::string_view country) {
  return "select distinct idAgon from chemp where countries = \"" + InDoubleQuotes(country) + "\"";
}
std::string EditionName(int edition) {
  return "select distinct Agon from Agoniada where idAgon = " + Number(edition);
}
std::string Countries() {
  return "select distinct countries from chemp";
}
std::string Kinds(int edition) {
  return "select distinct vid from chemp where idAgon = " + Number(edition);
}
std::string Disciplines(int edition, std::string_view kind) {
  return "select distinct disciplina from chemp where idAgon = " + Number(edition) + " and vid=\"" +
         InDoubleQuotes(kind) + "\"";
}
std::string SexBase(int edition, std::string_view kind, const std::string_view* discipline) {
  std::string sql = "select * from chemp where idAgon = " + Number(edition) + " and vid=\"" +
                    InDoubleQuotes(kind) + "\"";
  // The condition is added only for a non-null pointer, which AgonStatWindow passes while the
  // discipline combo is enabled.
  if (discipline) sql += " and disciplina =\"" + InDoubleQuotes(*discipline) + "\"";
  return sql;
}
std::string WithSex(std::string_view base, int pol) {
  // Appends to an existing where clause, e.g. WithSex(base, -1) ends in " and pol = -1".
  return std::string(base) + " and pol = " + Number(pol);
}

std::string GamesResult(int edition, std::string_view kind, const std::string_view* discipline,
                        const std::string_view* sex) {
  std::string sql = "select * from chemp where idAgon =" + Number(edition) + " and vid = \"" +
                    InDoubleQuotes(kind) + "\"";
  if (discipline) sql += " and disciplina  = \"" + InDoubleQuotes(*discipline) + "\"";
  // Any sex text other than MenText, the blank placeholder included, gives pol=-1; callers pass
  // null to leave the sex out.
  if (sex) sql += *sex == MenText() ? " and pol=1" : " and pol=-1";
  return sql;
}
std::string CountryResult(std::string_view country, int edition) {
  return "select * from chemp where countries =\"" + InDoubleQuotes(country) +
         "\" and idAgon=" + Number(edition);
}

std::string Teams() {
  return "select distinct com1 from All_country";
}
std::string Championships() {
  return "select distinct year from football";
}
std::string YearsOfTeam(std::string_view team) {
  std::string quoted = InDoubleQuotes(team);
  // The team is quoted once and used for both columns, so a year matches with the team on either
  // side.
  return "select distinct year from football where com1=\"" + quoted + "\" or com2=\"" + quoted +
         "\"";
}
std::string Groups(std::string_view year) {
  return "select distinct group from football where year=\"" + InDoubleQuotes(year) + "\"";
}
std::string GroupResult(std::string_view group, std::string_view year) {
  // Group and year sit inside single quotes here, so their single quotes are the ones doubled.
  return "select * from football where (group='" + InSingleQuotes(group) + "' and year='" +
         InSingleQuotes(year) + "')";
}
std::string TeamResult(std::string_view year, std::string_view team) {
  std::string pattern = LikePrefix(team);
  // The pattern ends in the * wildcard, so any com1 or com2 that begins with the team text
  // matches.
  return "select * from football where year=\"" + InDoubleQuotes(year) + "\" and (com1 like '" +
         pattern + "*' or com2 like '" + pattern + "*')";
}

const std::string& MenText() {
  // Built once and held in code page 1251, the encoding of the combo texts GamesResult compares it
  // with.
  static const std::string text = plat::cp1251::FromUtf8("мужчины");
  return text;
}
const std::string& WomenText() {
  static const std::string text = plat::cp1251::FromUtf8("женщины");
  return text;
}

}  // namespace lexo::stat_sql
