// The drawings behind PaintPlan, one function each, and the helpers they share: the paper of
// the look with its title, dimension lines and labels.
#pragma once

#include <string_view>

#include "common/draw_kit.h"
#include "look.h"
#include "paint_text.h"
#include "plans.h"

namespace lexo::disk::media::plans {

// Cream paper with a dark red rule round it and a title at the top; `top` is where the
// drawing may start.
struct Sheet {
  plat::DeviceBitmap bitmap;
  std::int32_t top = 0;
};
Sheet Paper(plat::Size size, std::string_view title);
// The same paper for a thumbnail: no title.
plat::DeviceBitmap IconPaper(plat::Colour colour = look::kPale);

// A measure between two points, drawn `offset` pixels to the left of the direction a -> b,
// with arrow heads, extension lines and the label in the middle.
void Dimension(plat::DeviceBitmap& bitmap, PointF a, PointF b, double offset, std::string_view label,
               plat::Colour colour = look::kInk, plat::Colour paper = look::kCream);
// A label with a thin leader line from `to` (the thing named) to the label's box.
void Callout(plat::DeviceBitmap& bitmap, PointF to, plat::Rect box, std::string_view label,
             Align align = Align::Left);
plat::Rect Round(double left, double top, double right, double bottom);

Plan Pitch(const StatsData& stats, Detail detail);
Plan Rink(const StatsData& stats, Detail detail);
Plan Pool(const StatsData& stats, Detail detail);
Plan Stadium(const StatsData& stats, Detail detail);
Plan SkiJump(const StatsData& stats, Detail detail);
Plan SummerHosts(const StatsData& stats, Detail detail);
Plan WinterHosts(const StatsData& stats, Detail detail);
Plan FinalCities(const StatsData& stats, Detail detail);
Plan Decathlon(const StatsData& stats, Detail detail);
Plan Bracket1998(const StatsData& stats, Detail detail);
Plan Ball(const StatsData& stats, Detail detail);
Plan Puck(const StatsData& stats, Detail detail);
Plan Javelin(const StatsData& stats, Detail detail);
Plan Discus(const StatsData& stats, Detail detail);
Plan Shot(const StatsData& stats, Detail detail);
Plan Hoop(const StatsData& stats, Detail detail);
Plan Net(const StatsData& stats, Detail detail);
Plan Hurdle(const StatsData& stats, Detail detail);
Plan PersonCard(std::string_view who, const StatsData& stats, Detail detail);

}  // namespace lexo::disk::media::plans
