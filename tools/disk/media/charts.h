// Charts drawn from the statistics sources: football championship titles and final goals,
// winning times of the 100 m, medal tables of three editions.
#pragma once

#include <span>
#include <string_view>

#include "plat/device_bitmap.h"
#include "stats_data.h"

namespace lexo::disk::media {

// Full: titles, axes, labels and the source line. Icon: the marks alone, bold enough for a
// 51 x 57 thumbnail.
enum class Detail { Full, Icon };

std::span<const std::string_view> ChartNames();

// Empty when the chart is unknown or the data lack what it shows.
plat::DeviceBitmap PaintChart(std::string_view chart, const StatsData& data, plat::Size size,
                        Detail detail);

}  // namespace lexo::disk::media
