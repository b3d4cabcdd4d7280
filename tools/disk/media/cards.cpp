// Person cards: no portrait, a pictogram of the sport instead, the name and country, and the
// placings the statistics sources hold for the person (relay teams included).
#include <algorithm>
#include <array>

#include "pictograms.h"
#include "plan_parts.h"

namespace lexo::disk::media::plans {
namespace {

// PersonCard looks a person up by who. The name is searched as a substring of each placing's name,
// so a relay team entry that lists the person also matches. The article is the link target of the
// whole card.
struct Person {
  std::string_view who;
  std::string_view name;  // as the statistics sources spell it
  std::string_view sport, pictogram;
  std::string_view article;
};

constexpr std::array kPeople = {
    Person{"louis", "Спиридон Луис", "Лёгкая атлетика", "athletics", "p_louis"},
    Person{"owens", "Джесси Оуэнс", "Лёгкая атлетика", "athletics", "p_owens"},
    Person{"zatopek", "Эмиль Затопек", "Лёгкая атлетика", "athletics", "p_zatopek"},
    Person{"bikila", "Абебе Бикила", "Лёгкая атлетика", "athletics", "p_bikila"},
    Person{"borzov", "Валерий Борзов", "Лёгкая атлетика", "athletics", "p_borzov"},
    Person{"lewis", "Карл Льюис", "Лёгкая атлетика", "athletics", "p_lewis"},
};

// Each of the three words is replaced only at the very start, since rfind from 0 is a starts-with
// test. Every other discipline name comes back unchanged.
std::string Lower(std::string text) {
  // Discipline names start with a capital; inside a sentence they read better in lower case.
  if (text.rfind("Бег", 0) == 0) text.replace(0, std::string("Бег").size(), "бег");
  if (text.rfind("Марафон", 0) == 0) text.replace(0, std::string("Марафон").size(), "марафон");
  if (text.rfind("Эстафета", 0) == 0) text.replace(0, std::string("Эстафета").size(), "эстафета");
  return text;
}

}  // namespace

// Returns an empty Plan for an unknown who, or when no placing of the person falls in a known
// summer edition, so no card is drawn at all.
Plan PersonCard(std::string_view who, const StatsData& stats, Detail detail) {
  auto person =
      std::find_if(kPeople.begin(), kPeople.end(), [&](const Person& p) { return p.who == who; });
  if (person == kPeople.end()) return {};
  struct Line {
    int year;
    std::string city, text;
  };
  std::vector<Line> lines;
  std::string country;
  for (const Placing& p : stats.summerPlacings) {
    if (p.name.find(person->name) == std::string::npos) continue;
    // A placing whose edition id matches no summer edition is dropped. When two editions share an
    // id, the loop keeps the last one.
    const Edition* edition = nullptr;
    for (const auto& e : stats.summer)
      if (e.id == p.edition) edition = &e;
    if (!edition) continue;
    // The country comes from the first matching placing in the order of summerPlacings.
    if (country.empty()) country = p.country;
    // Each line reads as the lowered discipline, a dash and the place, with the result appended
    // after a comma when there is one.
    std::string text = Lower(p.discipline) + " — " + std::to_string(p.place) + "-е место";
    if (!p.result.empty()) text += ", " + p.result;
    lines.push_back({edition->year, edition->city, std::move(text)});
  }
  if (lines.empty()) return {};
  // The sort is stable, so several placings in the same year keep their order from the statistics.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.year < b.year; });

  Plan plan;
  // The icon has a teal band at the top and a cream ring 1.5 px wide (radii 16 and 14.5) around
  // the pictogram, with the surname underneath.
  if (detail == Detail::Icon) {
    plan.bitmap = IconPaper(look::kCream);
    DrawKit kit(plan.bitmap);
    kit.Fill({0, 0, 51, 20}, look::kTeal);
    kit.Disc({25.5, 24}, 16, look::kCream);
    kit.Disc({25.5, 24}, 14.5, look::kTeal);
    DrawPictogram(kit, person->pictogram, {13, 12, 38, 37}, look::kCream, look::kTeal);
    // The surname is whatever follows the last space. A name without a space gives npos + 1 = 0
    // and so keeps the whole name.
    std::string surname(person->name.substr(person->name.rfind(' ') + 1));
    PutText(plan.bitmap, surname, {0, 41, 51, 55},
            {.pixels = 10, .bold = true, .colour = look::kInk}, Align::Centre);
    return plan;
  }
  plan.bitmap = plat::DeviceBitmap(380, 500);
  plat::DeviceBitmap& b = plan.bitmap;
  DrawKit kit(b);
  kit.Fill({0, 0, 380, 500}, look::kCream);
  kit.Fill({0, 0, 380, 120}, look::kTeal);
  kit.Frame({0, 0, 380, 500}, look::kDarkRed);
  kit.Frame({6, 6, 374, 494}, look::kSage);
  // The disc is centred on y = 120, the lower edge of the 120-px teal head, so it straddles the
  // head and the cream body.
  kit.Disc({70, 120}, 52, look::kCream);
  kit.Disc({70, 120}, 48, look::kDeepTeal);
  DrawPictogram(kit, person->pictogram, {30, 80, 110, 160}, look::kCream, look::kDeepTeal);
  PutText(b, person->name, {132, 28, 370, 62},
          {.pixels = 24, .bold = true, .serif = true, .colour = look::kCream});
  PutText(b, std::string(person->sport) + " · " + country, {132, 68, 370, 92},
          {.pixels = 15, .colour = look::kPale});
  PutText(b, "На Агониадах", {24, 186, 356, 208},
          {.pixels = 16, .bold = true, .serif = true, .colour = look::kDarkRed});
  kit.Fill({24, 210, 356, 211}, look::kSage);
  // Each placing takes 20 px for the year and city row, then the height PutParagraph returns, plus
  // an 8-px gap. Once y passes 440 the remaining lines are left out, which keeps them clear of the
  // footer at 462.
  std::int32_t y = 222;
  for (const Line& line : lines) {
    if (y > 440) break;
    PutText(b, std::to_string(line.year), {24, y, 70, y + 18},
            {.pixels = 15, .bold = true, .colour = look::kDeepTeal});
    PutText(b, line.city, {76, y, 356, y + 18}, {.pixels = 14, .bold = true, .colour = look::kInk});
    y += 20;
    y += PutParagraph(b, line.text, {76, y, 356, y + 60}, {.pixels = 14, .colour = look::kInk}) + 8;
  }
  PutText(b, "По данным базы летних Агониад", {24, 462, 356, 482},
          {.pixels = 12, .italic = true, .colour = look::kGrey});
  // The whole card is a single clickable area leading to the person's article.
  plan.areas.push_back({{0, 0, 380, 500}, std::string(person->article)});
  return plan;
}

}  // namespace lexo::disk::media::plans
