// Drawings with dimensions and clickable areas: plans of sports grounds, maps of host cities,
// schemes, equipment and person cards. Every measure drawn is a rule of the sport; every
// city stands at its real coordinates; cards list what the statistics sources hold.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charts.h"
#include "plat/device_bitmap.h"
#include "stats_data.h"

namespace lexo::disk::media {

// A clickable area of a big picture: a plain context string opens an article (and closes a
// map), a "$" name shows a media topic over the picture.
struct ImageArea {
  plat::Rect rect;
  std::string link;
};

struct Plan {
  plat::DeviceBitmap bitmap;
  std::vector<ImageArea> areas;
};

// The drawings by stem: map_*, scheme_*, equip_*, card_*.
std::span<const std::string_view> PlanNames();

// Full: the big picture with its areas. Icon: a 51 x 57 thumbnail when the drawing has one of
// its own (else nothing, and the caller scales the big picture).
std::optional<Plan> PaintPlan(std::string_view stem, const StatsData& stats, Detail detail);

}  // namespace lexo::disk::media
