// Chart painting: bars (stacked by parts), horizontal medal bars and a line of points, each
// laid out in the given size on the cream paper of the look.
#include "charts.h"
#include "name_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "look.h"
#include "paint_text.h"

namespace lexo::disk::media {
namespace {

using look::kCream;
using look::kInk;
using look::kTeal;

// Paper returns the bitmap together with the rectangle the chart draws its marks into.
struct Frame {
  plat::DeviceBitmap bitmap;
  plat::Rect plot;  // where the marks go
};

// Paper, frame, title and source line; the plot area is what is left.
Frame Paper(plat::Size size, Detail detail, std::string_view title, std::string_view source) {
  // Icons get pale paper, thin margins and no title or source line. Full charts keep 58 px on the
  // left for scale labels, 56 px on top for the title and rule, and 58 px at the bottom for bar
  // labels and the source; a 400x300 chart gets the plot {58, 56, 376, 242}.
  Frame frame{plat::DeviceBitmap(size.width, size.height), {}};
  DrawKit kit(frame.bitmap);
  kit.Fill({0, 0, size.width, size.height}, detail == Detail::Icon ? look::kPale : kCream);
  if (detail == Detail::Icon) {
    frame.plot = {5, 6, size.width - 5, size.height - 6};
    return frame;
  }
  kit.Frame({0, 0, size.width, size.height}, look::kDarkRed);
  PutText(frame.bitmap, title, {18, 10, size.width - 18, 40},
          {.pixels = 19, .bold = true, .serif = true, .colour = look::kDeepTeal});
  kit.Fill({18, 42, size.width - 18, 43}, look::kSage);
  PutText(frame.bitmap, source, {18, size.height - 24, size.width - 18, size.height - 6},
          {.pixels = 11, .italic = true, .colour = look::kGrey});
  frame.plot = {58, 56, size.width - 24, size.height - 58};
  return frame;
}

// Prints fixed decimals, then swaps the point for a comma, so Format(10.54, 1) gives "10,5".
std::string Format(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

// A horizontal value scale with grid lines from 0 to `top` every `step`.
void ValueGrid(DrawKit& kit, plat::DeviceBitmap& bitmap, const plat::Rect& plot, double top, double step,
               Detail detail) {
  // The 1e-9 tolerance keeps the top line even when summing steps drifts. y counts up from the
  // bottom: with top 5, a plot height of 200 and a bottom of 242, v = 1 lands at 202. top must be
  // above zero; every caller passes at least 1.
  for (double v = 0; v <= top + 1e-9; v += step) {
    auto y = static_cast<std::int32_t>(std::lround(plot.bottom - v / top * plot.Height()));
    kit.Fill({plot.left, y, plot.right, y + 1}, v == 0 ? kInk : look::kSage);
    if (detail == Detail::Full)
      PutText(bitmap, Format(v, 0), {plot.left - 40, y - 8, plot.left - 6, y + 8},
              {.pixels = 12, .colour = kInk}, Align::Right);
  }
}

// Vertical bars, each a stack of labelled parts.
struct Part {
  double value;
  std::string label;  // drawn inside the part when it fits
};
struct Bar {
  std::string label;
  std::vector<Part> parts;
  std::string note;  // drawn above the bar
};

// Each bar gets an equal slot of the plot width. Every caller returns earlier on an empty list, so
// the division never sees zero bars. The bar is centred in its slot, 70% of the slot wide on icons
// and 62% on full charts.
void Bars(Frame& frame, const std::vector<Bar>& bars, double top, double step, Detail detail) {
  DrawKit kit(frame.bitmap);
  const plat::Rect& plot = frame.plot;
  ValueGrid(kit, frame.bitmap, plot, top, step, detail);
  const double slot = static_cast<double>(plot.Width()) / bars.size();
  const double width = slot * (detail == Detail::Icon ? 0.7 : 0.62);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    double left = plot.left + slot * i + (slot - width) / 2;
    double base = plot.bottom;
    int k = 0;
    for (const Part& part : bars[i].parts) {
      // Parts stack upward: each part's height is its share of top, base rises by that height, and
      // the colours alternate by the part's index.
      double height = part.value / top * plot.Height();
      plat::Rect r{static_cast<std::int32_t>(std::lround(left)),
                   static_cast<std::int32_t>(std::lround(base - height)),
                   static_cast<std::int32_t>(std::lround(left + width)),
                   static_cast<std::int32_t>(std::lround(base))};
      kit.Fill(r, k % 2 ? plat::MakeColour(58, 138, 116) : kTeal);
      if (detail == Detail::Full) {
        kit.Fill({r.left, r.top, r.right, r.top + 1}, look::kDeepTeal);
        // A label is drawn only when its part is at least 16 px tall.
        if (!part.label.empty() && r.Height() >= 16)
          PutText(frame.bitmap, part.label, r, {.pixels = 11, .colour = look::kCream},
                  Align::Centre);
      }
      base -= height;
      ++k;
    }
    if (detail == Detail::Full) {
      // The bar label spans the whole slot. The note sits just above where base ended, at the top
      // of the stack.
      plat::Rect under{static_cast<std::int32_t>(plot.left + slot * i), plot.bottom + 4,
                       static_cast<std::int32_t>(plot.left + slot * (i + 1)), plot.bottom + 22};
      PutText(frame.bitmap, bars[i].label, under, {.pixels = 12, .colour = kInk}, Align::Centre);
      if (!bars[i].note.empty()) {
        auto y = static_cast<std::int32_t>(std::lround(base));
        PutText(frame.bitmap, bars[i].note, {under.left, y - 20, under.right, y - 3},
                {.pixels = 13, .bold = true, .colour = look::kDeepTeal}, Align::Centre);
      }
    }
  }
}

plat::DeviceBitmap WorldCupTitles(const StatsData& data, plat::Size size, Detail detail) {
  auto champions = data.FootballChampions();
  if (champions.empty()) return {};
  // The map groups champion years by team in alphabetical order. Each win becomes one part of
  // value 1, labelled with its year, and the note is the number of wins.
  std::map<std::string, std::vector<int>> years;
  for (const auto& [year, team] : champions) years[team].push_back(year);
  std::vector<Bar> bars;
  for (const auto& [team, won] : years) {
    Bar bar{team, {}, std::to_string(won.size())};
    for (int year : won) bar.parts.push_back({1.0, std::to_string(year)});
    bars.push_back(std::move(bar));
  }
  // Sorted by wins, most first. Because the sort is stable, teams with the same count stay in
  // alphabetical order.
  std::stable_sort(bars.begin(), bars.end(),
                   [](const Bar& a, const Bar& b) { return a.parts.size() > b.parts.size(); });
  // The span in the title comes from the first and last entries of champions.
  int first = champions.begin()->first, last = champions.rbegin()->first;
  Frame frame = Paper(
      size, detail,
      "Победы в чемпионатах мира по футболу, " + std::to_string(first) + "–" + std::to_string(last),
      "Число побед каждой сборной и годы чемпионатов; по данным базы чемпионатов мира");
  // One above the most wins (5 wins gives a top of 6), which leaves room for the note over the
  // tallest bar.
  double top = static_cast<double>(bars.front().parts.size()) + 1;
  Bars(frame, bars, top, 1, detail);
  return std::move(frame.bitmap);
}

plat::DeviceBitmap FinalGoals(const StatsData& data, plat::Size size, Detail detail) {
  std::vector<Bar> bars;
  int most = 0;
  for (const auto& m : data.football) {
    // Only matches whose stage is exactly the final count. Each becomes a single unlabelled part
    // holding both sides' goals.
    if (m.stage != "Финал") continue;
    int goals = m.firstGoals + m.secondGoals;
    most = std::max(most, goals);
    bars.push_back(
        {std::to_string(m.year), {{static_cast<double>(goals), {}}}, std::to_string(goals)});
  }
  if (bars.empty()) return {};
  Frame frame = Paper(
      size, detail, "Голы в финальных матчах чемпионатов мира",
      "Основное и дополнительное время, без серии пенальти; в 1950 году финального матча не было");
  Bars(frame, bars, most + 1, 1, detail);
  return std::move(frame.bitmap);
}

// Turns a decimal comma into a point for atof. Text that atof cannot read gives 0, and
// HundredMetres then drops that winner.
double Seconds(std::string_view result) {
  std::string text(result);
  for (char& c : text)
    if (c == ',') c = '.';
  return std::atof(text.c_str());
}

plat::DeviceBitmap HundredMetres(const StatsData& data, plat::Size size, Detail detail) {
  auto winners = data.Winners(false, "Бег 100 м");
  struct Point {
    int year;
    double seconds;
    const Placing* who;
  };
  std::vector<Point> points;
  for (const Placing* p : winners) {
    const Edition* e = nullptr;
    for (const auto& s : data.summer)
      if (s.id == p->edition) e = &s;
    double t = Seconds(p->result);
    if (e && t > 0) points.push_back({e->year, t, p});
  }
  // A line needs two points, so with fewer than two the chart is not drawn.
  if (points.size() < 2) return {};
  Frame frame =
      Paper(size, detail, "Время победителей в беге на 100 м, мужчины",
            "Результаты чемпионов Агониад 1896–1996, секунды; по данным базы летних Агониад");
  DrawKit kit(frame.bitmap);
  const plat::Rect& plot = frame.plot;
  // The axes are fixed. On a plot 318 px wide, 1896 falls (6 / 110) * 318, about 17 px, right of
  // the left edge. A time of 10.0 s sits a sixth of the plot height above the bottom.
  const double low = 9.5, high = 12.5;
  const int from = 1890, to = 2000;
  auto X = [&](double year) { return plot.left + (year - from) / (to - from) * plot.Width(); };
  auto Y = [&](double t) { return plot.bottom - (t - low) / (high - low) * plot.Height(); };
  // This draws seven grid lines, one every 0.5 s, with only the lowest in ink.
  for (double t = low; t <= high + 1e-9; t += 0.5) {
    auto y = static_cast<std::int32_t>(std::lround(Y(t)));
    kit.Fill({plot.left, y, plot.right, y + 1}, t == low ? kInk : look::kSage);
    if (detail == Detail::Full)
      PutText(frame.bitmap, Format(t, 1), {plot.left - 44, y - 8, plot.left - 6, y + 8},
              {.pixels = 12, .colour = kInk}, Align::Right);
  }
  if (detail == Detail::Full) {
    for (int year = 1900; year <= to; year += 20) {
      auto x = static_cast<std::int32_t>(std::lround(X(year)));
      kit.Fill({x, plot.bottom, x + 1, plot.bottom + 5}, kInk);
      PutText(frame.bitmap, std::to_string(year),
              {x - 30, plot.bottom + 6, x + 30, plot.bottom + 22}, {.pixels = 12, .colour = kInk},
              Align::Centre);
    }
  }
  double lineWidth = detail == Detail::Icon ? 2.2 : 2.0;
  // Consecutive points are joined in the order Winners returned them.
  for (std::size_t i = 1; i < points.size(); ++i)
    kit.Line({X(points[i - 1].year), Y(points[i - 1].seconds)},
             {X(points[i].year), Y(points[i].seconds)}, lineWidth, kTeal);
  for (const Point& p : points) {
    kit.Disc({X(p.year), Y(p.seconds)}, detail == Detail::Icon ? 2.2 : 4.0, look::kDarkRed);
  }
  // The first champion's label goes above and to the right of its point, with one decimal. The
  // last champion's label goes below and right-aligned to end 4 px left of its point, with two
  // decimals.
  if (detail == Detail::Full) {
    // The first and the last champion named beside their points.
    const Point& a = points.front();
    const Point& b = points.back();
    TextStyle note{.pixels = 12, .colour = kInk};
    PutText(
        frame.bitmap, a.who->name + ", " + Format(a.seconds, 1) + " с",
        {static_cast<std::int32_t>(X(a.year)) + 10, static_cast<std::int32_t>(Y(a.seconds)) - 22,
         plot.right, static_cast<std::int32_t>(Y(a.seconds)) - 6},
        note);
    PutText(
        frame.bitmap, b.who->name + ", " + Format(b.seconds, 2) + " с",
        {plot.left, static_cast<std::int32_t>(Y(b.seconds)) + 6,
         static_cast<std::int32_t>(X(b.year)) - 4, static_cast<std::int32_t>(Y(b.seconds)) + 22},
        note, Align::Right);
  }
  return std::move(frame.bitmap);
}

plat::DeviceBitmap Medals(const StatsData& data, bool winter, int year, plat::Size size, Detail detail) {
  auto rows = data.MedalTable(winter, year);
  const Edition* edition = winter ? data.WinterByYear(year) : data.SummerByYear(year);
  // Returns an empty bitmap when there are no rows or no edition of that season and year.
  if (rows.empty() || !edition) return {};
  Frame frame = Paper(
      size, detail, "Медальный зачёт: " + edition->city + ", " + std::to_string(year),
      std::string("Золотые, серебряные и бронзовые медали первых ") + std::to_string(rows.size()) +
          " стран; по данным базы " + (winter ? "зимних" : "летних") + " Агониад");
  DrawKit kit(frame.bitmap);
  plat::Rect plot = frame.plot;
  if (detail == Detail::Full) {
    // Moving the left edge to 150 leaves a band from frame.plot.left - 40 to 142 for the
    // right-aligned country names. The 22 px freed at the top hold the legend.
    plot.left = 150;
    plot.right -= 40;
    plot.top += 22;
    // The legend above the bars.
    const std::array<std::pair<plat::Colour, const char*>, 3> legend = {
        {{look::kGold, "золото"}, {look::kSilver, "серебро"}, {look::kBronze, "бронза"}}};
    std::int32_t x = plot.left;
    for (const auto& [colour, name] : legend) {
      kit.Fill({x, frame.plot.top + 4, x + 14, frame.plot.top + 16}, colour);
      // x moves past the 18-px swatch spacing, then the value PutText returns, then an 18-px gap.
      x += 18 +
           PutText(frame.bitmap, name, {x + 18, frame.plot.top + 2, x + 120, frame.plot.top + 18},
                   {.pixels = 12, .colour = kInk}) +
           18;
    }
  }
  int most = 0;
  // most is the largest medal total. Each segment's width is count / most of the plot width, so
  // the row with the largest total fills the width.
  for (const auto& r : rows) most = std::max(most, r.gold + r.silver + r.bronze);
  const double slot = static_cast<double>(plot.Height()) / rows.size();
  const double thickness = slot * (detail == Detail::Icon ? 0.72 : 0.66);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MedalRow& r = rows[i];
    double y = plot.top + slot * i + (slot - thickness) / 2;
    double x = plot.left;
    const std::array<std::pair<int, plat::Colour>, 3> parts = {
        {{r.gold, look::kGold}, {r.silver, look::kSilver}, {r.bronze, look::kBronze}}};
    for (const auto& [count, colour] : parts) {
      double w = static_cast<double>(count) / most * plot.Width();
      plat::Rect box{static_cast<std::int32_t>(std::lround(x)),
                     static_cast<std::int32_t>(std::lround(y)),
                     static_cast<std::int32_t>(std::lround(x + w)),
                     static_cast<std::int32_t>(std::lround(y + thickness))};
      kit.Fill(box, colour);
      // A count is printed only inside a segment at least 20 px wide.
      if (detail == Detail::Full && box.Width() >= 20)
        PutText(frame.bitmap, std::to_string(count), box, {.pixels = 11, .colour = kInk},
                Align::Centre);
      x += w;
    }
    if (detail == Detail::Full) {
      plat::Rect label{frame.plot.left - 40, static_cast<std::int32_t>(y), plot.left - 8,
                       static_cast<std::int32_t>(y + thickness)};
      PutText(frame.bitmap, r.country, label, {.pixels = 12, .colour = kInk}, Align::Right);
      // The total is printed just right of the bar's end, where x stopped.
      PutText(frame.bitmap, std::to_string(r.gold + r.silver + r.bronze),
              {static_cast<std::int32_t>(x) + 5, label.top, static_cast<std::int32_t>(x) + 40,
               label.bottom},
              {.pixels = 12, .bold = true, .colour = look::kDeepTeal});
    }
  }
  return std::move(frame.bitmap);
}

struct Chart {
  std::string_view name;
  plat::DeviceBitmap (*paint)(const StatsData&, plat::Size, Detail);
};

// Lambdas without captures convert to the paint pointer, which fixes the season and year of each
// medal chart.
constexpr std::array kCharts = {
    Chart{"wctitles", WorldCupTitles},
    Chart{"wcfinals", FinalGoals},
    Chart{"100m", HundredMetres},
    Chart{"medals1980",
          [](const StatsData& d, plat::Size s, Detail l) { return Medals(d, false, 1980, s, l); }},
    Chart{"medals1996",
          [](const StatsData& d, plat::Size s, Detail l) { return Medals(d, false, 1996, s, l); }},
    Chart{"medals1998",
          [](const StatsData& d, plat::Size s, Detail l) { return Medals(d, true, 1998, s, l); }},
};

constexpr auto kNames = NamesOf(kCharts);

}  // namespace

std::span<const std::string_view> ChartNames() {
  return kNames;
}

// Searches the table in order. An unknown name gives an empty bitmap, the same result as a chart
// whose data is missing.
plat::DeviceBitmap PaintChart(std::string_view chart, const StatsData& data, plat::Size size,
                        Detail detail) {
  for (const Chart& c : kCharts)
    if (c.name == chart) return c.paint(data, size, detail);
  return {};
}

}  // namespace lexo::disk::media
