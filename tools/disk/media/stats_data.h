// The statistics sources of the demo disk (demo/stats/*.csv) read for the charts, maps and
// tables of the media, so that every number a picture shows is the databases' own.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lexo::disk::media {

struct Edition {
  int id = 0;
  std::string agon;  // the database's title, e.g. "XXII ЛЕТНИЕ АГОНИАДЫ (Москва, 1980)"
  std::string city;
  int year = 0;
};

struct Placing {
  int edition = 0;
  std::string sport, discipline;
  int sex = 0;  // 1 men, -1 women, 0 mixed or team
  int place = 0;
  std::string name, country, result;
};

struct MedalRow {
  std::string country;
  int gold = 0, silver = 0, bronze = 0;
};

struct FootballMatch {
  int year = 0;
  std::string host;
  std::string stage;  // "Финал", "1/2 финала", "Финальная группа", ...
  std::string score;  // "4:2", "2:1 (доп. вр.)", "0:0 (пен. 3:2)"
  std::string first, second;
  int firstGoals = 0, secondGoals = 0;
  // The side that went through: by goals, else by the shoot-out; empty for a draw.
  std::string Winner() const;
};

struct StatsData {
  std::vector<Edition> summer, winter;
  std::vector<Placing> summerPlacings, winterPlacings;
  std::vector<FootballMatch> football;  // group lists split into single matches

  const Edition* SummerByYear(int year) const;
  const Edition* WinterByYear(int year) const;
  std::vector<MedalRow> MedalTable(bool winter, int year) const;
  // The winners of the men's event in a discipline, by edition order.
  std::vector<const Placing*> Winners(bool winter, std::string_view discipline) const;
  // The champion of each football championship: the final's winner, or the top of a final
  // group by points (2 a win) and then goal difference.
  std::map<int, std::string> FootballChampions() const;
};

// Reads the five source files of the folder; nothing, with a message, when one is missing or
// malformed.
std::optional<StatsData> ReadStatsData(const std::filesystem::path& folder, std::string& error);

// Fields of one CSV line (double quotes enclose fields; "" inside them is a quote).
std::vector<std::string> SplitCsvLine(std::string_view line);

}  // namespace lexo::disk::media
