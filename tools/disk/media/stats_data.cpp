// CSV reading of the statistics sources and the few sums the pictures need.
#include "stats_data.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace lexo::disk::media {
namespace {

// Reads the leading decimal number and ignores whatever follows it. Text that starts with no
// number gives 0, so a bad field reads as 0 instead of failing.
int Number(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<std::vector<std::vector<std::string>>> ReadCsv(const std::filesystem::path& file,
                                                             std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool header = true;
  // The first non-empty line is the header and is dropped. Each later line is split on its own;
  // the CR is removed here because the file is opened in binary mode.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (header) {
      header = false;
      continue;
    }
    rows.push_back(SplitCsvLine(line));
  }
  return rows;
}

// "... (Город, 1980)" gives the city and the year.
void CityAndYear(Edition& edition) {
  // The last '(', ',' and ')' are used, so earlier brackets in the name do not matter. For "...
  // (Город, 1980)" the city is "Город", and the year is read from two characters after the comma,
  // skipping ", ", which gives 1980. If any of the three marks is missing, or the comma comes
  // before the bracket, city and year keep their values.
  auto open = edition.agon.rfind('(');
  auto comma = edition.agon.rfind(',');
  auto close = edition.agon.rfind(')');
  if (open == std::string::npos || comma == std::string::npos || close == std::string::npos ||
      comma < open)
    return;
  edition.city = edition.agon.substr(open + 1, comma - open - 1);
  edition.year = Number(edition.agon.substr(comma + 2, close - comma - 2));
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> out;
  while (true) {
    auto comma = text.find(',');
    out.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

void Goals(FootballMatch& match) {
  auto colon = match.score.find(':');
  if (colon == std::string::npos) return;
  // For "2:1" the goals are 2 and 1. Number stops at the first non-digit, so any text after the
  // second count, such as a shootout note, is ignored.
  match.firstGoals = Number(match.score.substr(0, colon));
  std::string rest = match.score.substr(colon + 1);
  match.secondGoals = Number(rest);
}

std::optional<std::vector<Placing>> ReadPlacings(const std::filesystem::path& file,
                                                 std::string& error) {
  auto rows = ReadCsv(file, error);
  if (!rows) return std::nullopt;
  std::vector<Placing> out;
  for (const auto& row : *rows) {
    if (row.size() < 8) {
      error = file.string() + ": a row of " + std::to_string(row.size()) + " fields";
      return std::nullopt;
    }
    // Fields 0, 3 and 4 are read as numbers, and a non-numeric one becomes 0; any fields beyond
    // the eighth are ignored.
    out.push_back(
        {Number(row[0]), row[1], row[2], Number(row[3]), Number(row[4]), row[5], row[6], row[7]});
  }
  return out;
}

std::optional<std::vector<Edition>> ReadEditions(const std::filesystem::path& file,
                                                 std::string& error) {
  auto rows = ReadCsv(file, error);
  if (!rows) return std::nullopt;
  std::vector<Edition> out;
  for (const auto& row : *rows) {
    if (row.size() < 2) {
      error = file.string() + ": a short row";
      return std::nullopt;
    }
    // City and year start as empty and 0, and they keep those values when the name has no
    // bracketed city and year.
    Edition edition{Number(row[0]), row[1], {}, 0};
    CityAndYear(edition);
    out.push_back(std::move(edition));
  }
  return out;
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line) {
  // Starts with one empty field, so an empty line gives one empty field and a trailing comma gives
  // an empty last field. Inside quotes a doubled quote adds one quote and commas are kept:
  // a,"b,""c""" splits into a and b,"c".
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string FootballMatch::Winner() const {
  if (firstGoals != secondGoals) return firstGoals > secondGoals ? first : second;
  // A level score is decided by the two numbers after the shootout marker, read as a:b. With no
  // marker, no colon or equal counts, the result is empty.
  auto shootout = score.find("пен. ");
  if (shootout == std::string::npos) return {};
  std::string rest = score.substr(shootout + std::string("пен. ").size());
  auto colon = rest.find(':');
  if (colon == std::string::npos) return {};
  int a = Number(rest.substr(0, colon)), b = Number(rest.substr(colon + 1));
  return a == b ? std::string() : a > b ? first : second;
}

const Edition* StatsData::SummerByYear(int year) const {
  for (const auto& e : summer)
    if (e.year == year) return &e;
  return nullptr;
}

const Edition* StatsData::WinterByYear(int year) const {
  for (const auto& e : winter)
    if (e.year == year) return &e;
  return nullptr;
}

std::vector<MedalRow> StatsData::MedalTable(bool isWinter, int year) const {
  const Edition* edition = isWinter ? WinterByYear(year) : SummerByYear(year);
  std::vector<MedalRow> rows;
  if (!edition) return rows;
  std::vector<const Placing*> found;
  for (const auto& p : isWinter ? winterPlacings : summerPlacings)
    if (p.edition == edition->id && p.sport == "Медальный зачёт") found.push_back(&p);
  // Rows come out in place order, and stable_sort keeps file order among equal places.
  std::stable_sort(found.begin(), found.end(),
                   [](auto* a, auto* b) { return a->place < b->place; });
  for (const Placing* p : found) {
    MedalRow row{p->country, 0, 0, 0};
    std::string_view text = p->result;
    int* slots[] = {&row.gold, &row.silver, &row.bronze};
    // The result is read as gold-silver-bronze split on '-': "10-5-3" gives 10, 5 and 3, and any
    // missing part becomes 0.
    for (int* slot : slots) {
      auto dash = text.find('-');
      *slot = Number(text.substr(0, dash));
      text.remove_prefix(dash == std::string_view::npos ? text.size() : dash + 1);
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<const Placing*> StatsData::Winners(bool isWinter, std::string_view discipline) const {
  std::vector<const Placing*> out;
  for (const auto& p : isWinter ? winterPlacings : summerPlacings)
    if (p.discipline == discipline && p.sex == 1 && p.place == 1) out.push_back(&p);
  return out;
}

std::map<int, std::string> StatsData::FootballChampions() const {
  std::map<int, std::string> champions;
  std::map<int, std::map<std::string, std::pair<int, int>>> groups;  // points, goal difference
  for (const auto& m : football) {
    if (m.stage == "Финал") {
      champions[m.year] = m.Winner();
    } else if (m.stage == "Финальная группа") {
      auto& table = groups[m.year];
      int a = m.firstGoals, b = m.secondGoals;
      // A win scores 2 points and a draw 1; each pair holds points, then goal difference.
      table[m.first].first += a > b ? 2 : a == b ? 1 : 0;
      table[m.second].first += b > a ? 2 : a == b ? 1 : 0;
      table[m.first].second += a - b;
      table[m.second].second += b - a;
    }
  }
  for (const auto& [year, table] : groups) {
    // A year that has a final row keeps the final's winner, even when that winner is empty.
    if (champions.count(year)) continue;
    // Pairs compare by points, then by goal difference. max_element returns the first of equal
    // best, which is the first such team in the map's name order.
    auto best = std::max_element(table.begin(), table.end(),
                                 [](const auto& x, const auto& y) { return x.second < y.second; });
    if (best != table.end()) champions[year] = best->first;
  }
  return champions;
}

std::optional<StatsData> ReadStatsData(const std::filesystem::path& folder, std::string& error) {
  StatsData data;
  // All five files are read before any check, so error holds the message of the last read that
  // failed.
  auto summer = ReadEditions(folder / "summer_agoniada.csv", error);
  auto winter = ReadEditions(folder / "winter_agoniada.csv", error);
  auto summerPlacings = ReadPlacings(folder / "summer_chemp.csv", error);
  auto winterPlacings = ReadPlacings(folder / "winter_chemp.csv", error);
  auto football = ReadCsv(folder / "football.csv", error);
  if (!summer || !winter || !summerPlacings || !winterPlacings || !football) return std::nullopt;
  data.summer = std::move(*summer);
  data.winter = std::move(*winter);
  data.summerPlacings = std::move(*summerPlacings);
  data.winterPlacings = std::move(*winterPlacings);
  for (const auto& row : *football) {
    if (row.size() < 7) {
      error = "football.csv: a short row";
      return std::nullopt;
    }
    // The first field holds the year and the host, separated by a comma; without a comma the host
    // is empty.
    auto yearAndHost = SplitList(row[0]);
    int year = Number(yearAndHost[0]);
    std::string host = yearAndHost.size() > 1 ? yearAndHost[1] : std::string();
    auto scores = SplitList(row[2]);
    auto firsts = SplitList(row[3]);
    auto seconds = SplitList(row[5]);
    // Fields 2, 3 and 5 are parallel comma lists of scores, first teams and second teams, and each
    // position in them becomes one match.
    if (scores.size() != firsts.size() || scores.size() != seconds.size()) {
      error = "football.csv: " + row[0] + " " + row[1] + ": lists of different lengths";
      return std::nullopt;
    }
    // A knockout score may itself hold a comma-free note; group lists pair up by position.
    for (std::size_t i = 0; i < scores.size(); ++i) {
      FootballMatch match{year, host, row[1], scores[i], firsts[i], seconds[i]};
      Goals(match);
      data.football.push_back(std::move(match));
    }
  }
  return data;
}

}  // namespace lexo::disk::media
