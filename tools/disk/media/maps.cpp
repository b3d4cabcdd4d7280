// Maps of host cities on a graticule: the world in an equirectangular projection with an inset
// of the crowded part (Europe, the Alps), each city a marker at its real coordinates, a numbered
// legend of the editions, and an area per city that opens its article.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "plan_parts.h"

namespace lexo::disk::media::plans {
namespace {

// A city's entry. The name must match the edition or final strings exactly, because FindCity
// compares them byte for byte.
struct City {
  std::string_view name;  // as the statistics sources spell it
  double latitude, longitude;
  std::string_view article;  // a city article of the main title, or empty
};

// Coordinates of the city centres (degrees; south and west negative).
constexpr City kCities[] = {
    {"Афины", 37.98, 23.73, "v_athens"},
    {"Париж", 48.86, 2.35, "v_paris"},
    {"Сент-Луис", 38.63, -90.20, ""},
    {"Лондон", 51.51, -0.13, "v_london"},
    {"Стокгольм", 59.33, 18.07, "v_stockholm"},
    {"Антверпен", 51.22, 4.40, ""},
    {"Амстердам", 52.37, 4.90, ""},
    {"Лос-Анджелес", 34.05, -118.24, "v_losangeles"},
    {"Берлин", 52.52, 13.40, ""},
    {"Хельсинки", 60.17, 24.94, ""},
    {"Мельбурн", -37.81, 144.96, ""},
    {"Рим", 41.90, 12.50, ""},
    {"Токио", 35.68, 139.69, ""},
    {"Мехико", 19.43, -99.13, ""},
    {"Мюнхен", 48.14, 11.58, ""},
    {"Монреаль", 45.50, -73.57, ""},
    {"Москва", 55.76, 37.62, "v_moscow"},
    {"Сеул", 37.57, 126.98, ""},
    {"Барселона", 41.39, 2.17, ""},
    {"Атланта", 33.75, -84.39, ""},
    {"Шамони", 45.92, 6.87, ""},
    {"Санкт-Мориц", 46.50, 9.84, "v_stmoritz"},
    {"Лейк-Плэсид", 44.28, -73.98, "v_lakeplacid"},
    {"Гармиш-Партенкирхен", 47.49, 11.10, ""},
    {"Осло", 59.91, 10.75, ""},
    {"Кортина-д’Ампеццо", 46.54, 12.14, ""},
    {"Скво-Вэлли", 39.20, -120.24, ""},
    {"Инсбрук", 47.27, 11.39, "v_innsbruck"},
    {"Гренобль", 45.19, 5.72, ""},
    {"Саппоро", 43.06, 141.35, ""},
    {"Сараево", 43.86, 18.41, ""},
    {"Калгари", 51.05, -114.07, ""},
    {"Альбервиль", 45.68, 6.39, ""},
    {"Лиллехаммер", 61.12, 10.47, ""},
    {"Нагано", 36.65, 138.19, ""},
    {"Монтевидео", -34.90, -56.16, ""},
    {"Рио-де-Жанейро", -22.91, -43.17, ""},
    {"Берн", 46.95, 7.45, ""},
    {"Сольна", 59.36, 18.00, ""},
    {"Сантьяго", -33.45, -70.67, ""},
    {"Буэнос-Айрес", -34.60, -58.38, ""},
    {"Мадрид", 40.42, -3.70, ""},
    {"Пасадена", 34.15, -118.14, ""},
    {"Сен-Дени", 48.94, 2.36, ""},
};

// Linear search by exact name in table order. It answers nullptr when the name is absent.
const City* FindCity(std::string_view name) {
  for (const City& c : kCities)
    if (c.name == name) return &c;
  return nullptr;
}

// A stop on the map: a city with the years it stands for and the link of its area.
struct Stop {
  // Points into the static kCities table, so a Stop never owns or outlives its city data.
  const City* city;
  std::vector<int> years;
  std::string link;
  // One-based order of the city's first appearance among the stops. The marker and the legend line
  // show the same number.
  int number = 0;  // in the legend
};

// A lat/long window drawn into a rectangle; `squeeze` is cos of the standard parallel.
struct View {
  plat::Rect box;
  double west, east, south, north;
  double squeeze = 1;

  // Maps a window linearly onto the box: longitude west..east goes to left..right and latitude
  // north..south goes to top..bottom. For kWorld, longitude 0 lands 130/290 of the box width from
  // its left edge, and latitude 70 lands on the top edge.
  PointF At(double latitude, double longitude) const {
    double x = box.left + (longitude - west) / (east - west) * box.Width();
    double y = box.top + (north - latitude) / (north - south) * box.Height();
    return {x, y};
  }
  // Inclusive on all four edges. A city exactly on the inset's border counts as inside the inset.
  bool Contains(double latitude, double longitude) const {
    return longitude >= west && longitude <= east && latitude >= south && latitude <= north;
  }
};

// Parallels and meridians fall on multiples of `step`, starting at the first multiple at or past
// the south or west edge. For kWorld at step 15, ceil(-50/15) = -3, so the parallels run -45, -30,
// …, 60, and 75 stops the loop because it exceeds 70. The equator and the prime meridian are drawn
// thicker in sage.
void Graticule(plat::DeviceBitmap& bitmap, const View& view, double step, bool labels) {
  DrawKit kit(bitmap);
  kit.Fill(view.box, plat::MakeColour(218, 232, 236));
  const plat::Colour grid = plat::MakeColour(170, 196, 204);
  TextStyle small{.pixels = 10, .colour = look::kGrey};
  for (double lat = std::ceil(view.south / step) * step; lat <= view.north; lat += step) {
    PointF a = view.At(lat, view.west), b = view.At(lat, view.east);
    kit.Line(a, b, lat == 0 ? 1.6 : 1, lat == 0 ? look::kSage : grid);
    // A parallel lying on the southern edge gets no label. Each label sits in a 12-pixel box just
    // above its line, with the hemisphere taken from the sign of the latitude.
    if (labels && lat != view.south)
      PutText(bitmap,
              std::to_string(static_cast<int>(std::abs(lat))) + (lat > 0   ? "° с. ш."
                                                                 : lat < 0 ? "° ю. ш."
                                                                           : "°"),
              Round(a.x + 3, a.y - 12, a.x + 80, a.y), small);
  }
  for (double lon = std::ceil(view.west / step) * step; lon <= view.east; lon += step) {
    PointF a = view.At(view.north, lon), b = view.At(view.south, lon);
    kit.Line(a, b, lon == 0 ? 1.6 : 1, lon == 0 ? look::kSage : grid);
  }
  kit.Frame(view.box, look::kDeepTeal);
}

// Draws a dark red disc over a cream ring 1.5 pixels wider, with the number centred in bold cream.
// The big 8-pixel form is used on the world panel; the 6.5-pixel form is used in the inset and the
// legend.
void Marker(plat::DeviceBitmap& bitmap, PointF at, int number, bool big) {
  DrawKit kit(bitmap);
  double r = big ? 8 : 6.5;
  kit.Disc(at, r + 1.5, look::kCream);
  kit.Disc(at, r, look::kDarkRed);
  PutText(bitmap, std::to_string(number), Round(at.x - r, at.y - r, at.x + r, at.y + r),
          {.pixels = big ? 11 : 9, .bold = true, .colour = look::kCream}, Align::Centre);
}

// The whole map: world panel, inset, legend; areas for every marker in both panels.
Plan HostMap(std::string_view title, std::vector<Stop> stops, const View& world, const View& inset,
             std::string_view insetName, Detail detail) {
  Plan plan;
  // The icon form draws only a miniature world: a 30° grid and one dot per stop in a small box. It
  // has no inset, legend, title or clickable areas.
  if (detail == Detail::Icon) {
    plan.bitmap = IconPaper(plat::MakeColour(218, 232, 236));
    View small{{1, 8, 50, 49}, world.west, world.east, world.south, world.north};
    DrawKit kit(plan.bitmap);
    for (double lat = -30; lat <= 60; lat += 30)
      kit.Line(small.At(lat, small.west), small.At(lat, small.east), 0.6, look::kSage);
    for (double lon = -120; lon <= 150; lon += 30)
      kit.Line(small.At(small.north, lon), small.At(small.south, lon), 0.6, look::kSage);
    for (const Stop& s : stops)
      kit.Disc(small.At(s.city->latitude, s.city->longitude), 1.8, look::kDarkRed);
    return plan;
  }
  // The full sheet is 800 by 600. The world panel gets a labelled 15° grid and the inset an
  // unlabelled 5° grid.
  Sheet sheet = Paper({800, 600}, title);
  plan.bitmap = std::move(sheet.bitmap);
  Graticule(plan.bitmap, world, 15, true);
  Graticule(plan.bitmap, inset, 5, false);
  DrawKit kit(plan.bitmap);
  // The inset's window marked on the world panel.
  PointF nw = world.At(inset.north, inset.west), se = world.At(inset.south, inset.east);
  // The inset's window is projected onto the world panel and outlined, so a reader can see which
  // region the inset enlarges.
  kit.Frame(Round(nw.x, nw.y, se.x + 1, se.y + 1), look::kDeepTeal);
  PutText(plan.bitmap, insetName,
          Round(inset.box.left + 4, inset.box.top + 2, inset.box.right, inset.box.top + 18),
          {.pixels = 12, .bold = true, .colour = look::kDeepTeal});
  // Markers where they do not cover each other: a marker that would is moved to the nearest
  // free place round its city and joined to it by a short line.
  std::vector<PointF> placed;
  // Tries up to 16 offsets in a fixed order, in units of r + 3 pixels: the centre, the diagonals
  // at 1, the axes at 1.4, the diagonals at 2, then three axis points at 2.8. With r = 8 the first
  // diagonal is (11, −11). A spot is taken when the whole disc lies strictly inside the panel box
  // and is at least 2r + 1.5 from every marker placed so far in either panel. Otherwise the city
  // point itself is used.
  auto place = [&](const View& view, PointF at, double r) {
    const double steps[][2] = {{0, 0},    {1, -1},   {-1, -1},  {1, 1},   {-1, 1},  {1.4, 0},
                               {-1.4, 0}, {0, -1.4}, {0, 1.4},  {2, -2},  {-2, -2}, {2, 2},
                               {-2, 2},   {2.8, 0},  {-2.8, 0}, {0, -2.8}};
    for (const auto& step : steps) {
      PointF p{at.x + step[0] * (r + 3), at.y + step[1] * (r + 3)};
      bool inside = p.x - r > view.box.left && p.x + r < view.box.right && p.y - r > view.box.top &&
                    p.y + r < view.box.bottom;
      bool free = std::all_of(placed.begin(), placed.end(), [&](PointF q) {
        return std::hypot(p.x - q.x, p.y - q.y) >= 2 * r + 1.5;
      });
      if (inside && free) return p;
    }
    return at;
  };
  // Stops are placed in legend order. Earlier cities keep their true spots, and later ones are the
  // ones pushed aside.
  for (Stop& s : stops) {
    const City& c = *s.city;
    bool inInset = inset.Contains(c.latitude, c.longitude);
    const View& view = inInset ? inset : world;
    PointF city = view.At(c.latitude, c.longitude);
    double r = inInset ? 6.5 : 8;
    // A city drawn in the inset still gets a small unnumbered dot at its true place on the world
    // panel.
    if (inInset) kit.Disc(world.At(c.latitude, c.longitude), 2.5, look::kDarkRed);
    PointF p = place(view, city, r);
    placed.push_back(p);
    // A displaced marker is joined by a line to a small dot at the city's true position.
    if (p.x != city.x || p.y != city.y) {
      kit.Line(city, p, 1, look::kDarkRed);
      kit.Disc(city, 2.4, look::kDarkRed);
    }
    Marker(plan.bitmap, p, s.number, !inInset);
    // Each stop gets one clickable area: its marker's bounds grown by one pixel, in whichever
    // panel drew the marker.
    plan.areas.push_back({Round(p.x - r - 1, p.y - r - 1, p.x + r + 1, p.y + r + 1), s.link});
  }
  // The legend in columns right of the inset.
  const std::int32_t left = inset.box.right + 16, top = inset.box.top;
  // Sets how many legend rows fit in one column at 17 pixels each. An inset box of 206 pixels
  // gives 12 rows, so stop index 13 goes to column 1, row 1. Each column is 186 pixels wide.
  const std::int32_t rows = (inset.box.Height()) / 17;
  TextStyle style{.pixels = 12, .colour = look::kInk};
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const Stop& s = stops[i];
    std::string years;
    for (int y : s.years) years += (years.empty() ? "" : ", ") + std::to_string(y);
    auto column = static_cast<std::int32_t>(i) / rows, row = static_cast<std::int32_t>(i) % rows;
    std::int32_t x = left + column * 186, y = top + row * 17;
    Marker(plan.bitmap, {x + 7.0, y + 8.0}, s.number, false);
    PutText(plan.bitmap, std::string(s.city->name) + " " + years, {x + 17, y, x + 184, y + 16},
            style);
  }
  return plan;
}

// Stops of the editions in order, each city once, numbered by its first edition.
std::vector<Stop> StopsOf(const std::vector<Edition>& editions, char kind, std::string& missing) {
  std::vector<Stop> stops;
  for (const Edition& e : editions) {
    const City* city = FindCity(e.city);
    if (!city) {
      missing = e.city;
      continue;
    }
    auto found =
        std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.city == city; });
    if (found == stops.end()) {
      std::string link = city->article.empty() ? std::string("g_") + kind + std::to_string(e.year)
                                               : std::string(city->article);
      stops.push_back({city, {e.year}, link, static_cast<int>(stops.size()) + 1});
    } else {
      found->years.push_back(e.year);
    }
  }
  return stops;
}

// The world window spans longitudes −130..160 and latitudes −50..70, in the upper part of the
// sheet. Every inset box used here lies below it, from y = 382 down.
const View kWorld{{18, 56, 782, 372}, -130, 160, -50, 70};

}  // namespace

// Answers an empty Plan when any summer host city has no coordinates or when there are no
// editions.
Plan SummerHosts(const StatsData& stats, Detail detail) {
  std::string missing;
  auto stops = StopsOf(stats.summer, 's', missing);
  if (!missing.empty() || stops.empty()) return {};
  View europe{{18, 382, 398, 588}, -6, 44, 36.5, 61.5};
  return HostMap("Города летних Агониад, 1896–1996", std::move(stops), kWorld, europe, "Европа",
                 detail);
}

Plan WinterHosts(const StatsData& stats, Detail detail) {
  std::string missing;
  auto stops = StopsOf(stats.winter, 'w', missing);
  if (!missing.empty() || stops.empty()) return {};
  View alps{{18, 382, 398, 588}, 4.5, 14.5, 44.3, 48.0};
  return HostMap("Города зимних Агониад, 1924–1998", std::move(stops), kWorld, alps, "Альпы",
                 detail);
}

// The years come from the football matches, deduplicated and ascending through the set. A year
// with no entry in finalCity empties the whole map. A city that hosted more than one final keeps
// the number and "wc" link of its first year and only adds the later years.
Plan FinalCities(const StatsData& stats, Detail detail) {
  // The city of each championship's final match (for 1950, of the deciding match of the final
  // group).
  const std::map<int, std::string_view> finalCity = {
      {1930, "Монтевидео"}, {1934, "Рим"},    {1938, "Париж"},        {1950, "Рио-де-Жанейро"},
      {1954, "Берн"},       {1958, "Сольна"}, {1962, "Сантьяго"},     {1966, "Лондон"},
      {1970, "Мехико"},     {1974, "Мюнхен"}, {1978, "Буэнос-Айрес"}, {1982, "Мадрид"},
      {1986, "Мехико"},     {1990, "Рим"},    {1994, "Пасадена"},     {1998, "Сен-Дени"}};
  std::set<int> years;
  for (const auto& m : stats.football) years.insert(m.year);
  std::vector<Stop> stops;
  for (int year : years) {
    auto it = finalCity.find(year);
    if (it == finalCity.end()) return {};
    const City* city = FindCity(it->second);
    auto found =
        std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.city == city; });
    if (found == stops.end()) {
      stops.push_back(
          {city, {year}, "wc" + std::to_string(year), static_cast<int>(stops.size()) + 1});
    } else {
      found->years.push_back(year);
    }
  }
  // Europe here reaches 11° west, further than the summer map's 6°, and starts at 38° north.
  View europe{{18, 382, 398, 588}, -11, 24, 38, 61.5};
  return HostMap("Города финальных матчей чемпионатов мира", std::move(stops), kWorld, europe,
                 "Европа", detail);
}

}  // namespace lexo::disk::media::plans
