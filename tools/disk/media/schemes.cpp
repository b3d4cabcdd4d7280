// Schemes: the order of the decathlon's ten events over two days, and the knockout rounds of
// the 1998 football championship built from the statistics sources.
#include <algorithm>
#include <cmath>
#include <functional>

#include "plan_parts.h"

namespace lexo::disk::media::plans {

// The statistics are not used, because the ten events are fixed text. The icon draws the same two
// days as two columns of five 19 x 8 boxes at x 5 and 27, in alternating colours.
Plan Decathlon(const StatsData&, Detail detail) {
  Plan plan;
  const char* days[2][5] = {
      {"100 м", "прыжок в длину", "толкание ядра", "прыжок в высоту", "400 м"},
      {"110 м с барьерами", "метание диска", "прыжок с шестом", "метание копья", "1500 м"}};
  if (detail == Detail::Icon) {
    plan.bitmap = IconPaper(look::kCream);
    DrawKit kit(plan.bitmap);
    for (int d = 0; d < 2; ++d)
      for (int i = 0; i < 5; ++i) {
        double x = 5 + d * 22, y = 5 + i * 10;
        kit.RoundedRect(Round(x, y, x + 19, y + 8), 2, i % 2 ? look::kSage : look::kTeal);
      }
    return plan;
  }
  Sheet sheet = Paper({640, 420}, "Десятиборье: порядок видов");
  plan.bitmap = std::move(sheet.bitmap);
  DrawKit kit(plan.bitmap);
  // Each day is a 260-pixel column, the second 300 pixels right of the first; boxes are 40 high
  // every 60 pixels, which leaves a 20-pixel gap for the arrow.
  for (int d = 0; d < 2; ++d) {
    const std::int32_t left = 40 + d * 300;
    PutText(plan.bitmap, d == 0 ? "Первый день" : "Второй день", {left, 62, left + 260, 84},
            {.pixels = 15, .bold = true, .serif = true, .colour = look::kDarkRed}, Align::Centre);
    for (int i = 0; i < 5; ++i) {
      const std::int32_t top = 96 + i * 60;
      plat::Rect box{left, top, left + 260, top + 40};
      kit.RoundedRect(box, 8, look::kTeal);
      kit.Disc({left + 20.0, top + 20.0}, 13, look::kCream);
      // Numbers run from 1 to 5 on the first day and from 6 to 10 on the second.
      PutText(plan.bitmap, std::to_string(d * 5 + i + 1), {left + 7, top + 7, left + 33, top + 33},
              {.pixels = 13, .bold = true, .colour = look::kDeepTeal}, Align::Centre);
      PutText(plan.bitmap, days[d][i], {left + 42, top, left + 255, top + 40},
              {.pixels = 15, .bold = true, .colour = look::kCream});
      // There is no arrow after the fifth box of a day.
      if (i < 4) {
        kit.Line({left + 130.0, top + 42.0}, {left + 130.0, top + 56.0}, 2, look::kDeepTeal);
        std::vector<PointF> head = {
            {left + 124.0, top + 52.0}, {left + 136.0, top + 52.0}, {left + 130.0, top + 59.0}};
        kit.Polygon(head, look::kDeepTeal);
      }
    }
  }
  PutText(plan.bitmap,
          "Очки за каждый вид начисляются по таблицам; побеждает набравший больше всех за десять "
          "видов.",
          {24, 392, 616, 412}, {.pixels = 12, .italic = true, .colour = look::kGrey},
          Align::Centre);
  // One area covers all ten boxes: 40 to 600 across and 96 to 376 down, where 376 is the bottom of
  // the last box, 96 + 4 * 60 + 40.
  plan.areas.push_back({{40, 96, 600, 376}, "sp_athletics"});
  return plan;
}

namespace {

// A knockout match and the two matches that fed it.
struct Tie {
  const FootballMatch* match = nullptr;
  std::unique_ptr<Tie> first, second;  // feeders of match->first and match->second
};

// Finds the match of the given stage that the team won, then recurses into the next earlier stage
// for both of its teams, so the tree grows from the semi-finals down to the round of sixteen. The
// first match found is taken. Nothing is returned when the stages run out or no such match exists.
std::unique_ptr<Tie> Feed(const std::vector<const FootballMatch*>& matches,
                          const std::vector<std::string>& stages, std::size_t stage,
                          const std::string& team) {
  if (stage >= stages.size()) return nullptr;
  for (const FootballMatch* m : matches) {
    if (m->stage != stages[stage] || m->Winner() != team) continue;
    auto tie = std::make_unique<Tie>();
    tie->match = m;
    tie->first = Feed(matches, stages, stage + 1, m->first);
    tie->second = Feed(matches, stages, stage + 1, m->second);
    return tie;
  }
  return nullptr;
}

}  // namespace

Plan Bracket1998(const StatsData& stats, Detail detail) {
  std::vector<const FootballMatch*> matches;
  const FootballMatch* final = nullptr;
  for (const auto& m : stats.football) {
    if (m.year != 1998) continue;
    matches.push_back(&m);
    if (m.stage == "Финал") final = &m;
  }
  // Without a 1998 final row, or without both semi-final feeders, the result is an empty Plan.
  if (!final) return {};
  const std::vector<std::string> stages = {"1/2 финала", "1/4 финала", "1/8 финала"};
  Tie root;
  root.match = final;
  root.first = Feed(matches, stages, 0, final->first);
  root.second = Feed(matches, stages, 0, final->second);
  if (!root.first || !root.second) return {};

  Plan plan;
  const bool icon = detail == Detail::Icon;
  if (icon) {
    plan.bitmap = IconPaper(look::kCream);
  } else {
    plan.bitmap = Paper({800, 520}, "Чемпионат мира 1998 года: матчи на выбывание").bitmap;
  }
  DrawKit kit(plan.bitmap);
  // Rounds as columns from the left (1/8) to the final on the right; each match a box with
  // both teams, the winner in bold, joined to the match it led to.
  const double columnWidth = icon ? 12 : 190, boxWidth = icon ? 9 : 172, boxHeight = icon ? 4 : 40;
  const double left = icon ? 2 : 20, top = icon ? 6 : 64, height = icon ? 48 : 430;
  int leaf = 0;
  std::function<PointF(const Tie&, int)> place = [&](const Tie& tie, int depth) -> PointF {
    // depth 0 is the final; 3 the round of sixteen.
    double y;
    // A round-of-sixteen match, or one lacking a feeder, takes the next of eight evenly spaced
    // rows; leaf counts these rows in drawing order, first feeder first. In the full picture row 0
    // sits at 64 + 0.5 * 430 / 8, about 90.9.
    if (depth == 3 || !tie.first || !tie.second) {
      y = top + (leaf + 0.5) * height / 8;
      ++leaf;
    } else {
      PointF a = place(*tie.first, depth + 1);
      PointF b = place(*tie.second, depth + 1);
      // A later match sits midway between its two feeders, so both feeders are placed before it.
      y = (a.y + b.y) / 2;
      // Columns move right as depth falls: at full size the round of sixteen is at x 20 and the
      // final at 20 + 3 * 190 = 590.
      double x = left + (3 - depth) * columnWidth;
      for (PointF p : {a, b}) {
        // Each connector leaves the feeder's right edge and turns in the middle of the gap between
        // columns, 9 pixels left of this box at full size. It then runs to the parent's height.
        kit.Line({p.x + boxWidth, p.y}, {x - (columnWidth - boxWidth) / 2, p.y}, icon ? 0.7 : 1.5,
                 look::kSage);
        kit.Line({x - (columnWidth - boxWidth) / 2, p.y}, {x - (columnWidth - boxWidth) / 2, y},
                 icon ? 0.7 : 1.5, look::kSage);
      }
      kit.Line({x - (columnWidth - boxWidth) / 2, y}, {x, y}, icon ? 0.7 : 1.5, look::kSage);
    }
    double x = left + (3 - depth) * columnWidth;
    plat::Rect box = Round(x, y - boxHeight / 2, x + boxWidth, y + boxHeight / 2);
    kit.Fill(box, depth == 0 ? look::kTeal : look::kPale);
    kit.Frame(box, look::kDeepTeal);
    if (!icon) {
      const FootballMatch& m = *tie.match;
      std::string winner = m.Winner();
      plat::Colour ink = depth == 0 ? look::kCream : look::kInk;
      TextStyle normal{.pixels = 12, .colour = ink},
          bold{.pixels = 12, .bold = true, .colour = ink};
      PutText(plan.bitmap, m.first, {box.left + 6, box.top + 2, box.right - 40, box.top + 20},
              m.first == winner ? bold : normal);
      PutText(plan.bitmap, m.second, {box.left + 6, box.top + 20, box.right - 40, box.bottom - 2},
              m.second == winner ? bold : normal);
      // Only the part of the score before its first space is shown.
      PutText(plan.bitmap, m.score.substr(0, m.score.find(' ')),
              {box.right - 42, box.top, box.right - 6, box.bottom}, bold, Align::Right);
    }
    return {x, y};
  };
  place(root, 0);
  if (!icon) {
    const char* rounds[] = {"1/8 финала", "1/4 финала", "1/2 финала", "Финал"};
    for (int i = 0; i < 4; ++i)
      PutText(plan.bitmap, rounds[i],
              Round(left + i * columnWidth, 48, left + i * columnWidth + boxWidth, 62),
              {.pixels = 12, .bold = true, .colour = look::kDarkRed}, Align::Centre);
    PutText(plan.bitmap,
            "Счёт основного и дополнительного времени; исход ничьих решила серия пенальти. По "
            "данным базы чемпионатов мира.",
            {20, 496, 780, 514}, {.pixels = 11, .italic = true, .colour = look::kGrey});
    // The clickable area is the whole final column, from top to top + height.
    plan.areas.push_back(
        {Round(left + 3 * columnWidth, top, left + 3 * columnWidth + boxWidth, top + height),
         "wc1998"});
  }
  return plan;
}

}  // namespace lexo::disk::media::plans
