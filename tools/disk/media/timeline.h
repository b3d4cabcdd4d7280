// Timeline strips from their sources (demo/timelines/*.tl): the header (size, years,
// orientation, panels, an optional piecewise scale) and the events; one year-to-pixel mapping
// gives the 8-bit strip with its scale and marks, the events file and the year-position file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/disk_text.h"
#include "plat/device_bitmap.h"
#include "record_file.h"
#include "source_lines.h"

namespace lexo::disk::media {

struct TimelineEvent {
  int year = 0;
  std::string text;   // UTF-8, as the panel reads it: ctx;hint,krug  +ctx  ?ctx  )  ^k
  std::string label;  // UTF-8, drawn on the strip
  int line = 0;
};

struct TimelinePanel {
  std::string section;  // TIMELINE1, ...
  int range = 0;
  std::string name;  // UTF-8, the range's name in the panel's combo box
};

struct TimelineSource {
  std::string name;  // tl1_0
  std::string file;  // as messages show it
  std::int32_t length = 0, thickness = 0;
  int firstYear = 0, lastYear = 0;
  bool vertical = false;
  int tiles = 0;
  std::vector<TimelinePanel> panels;
  std::vector<std::pair<int, double>> knots;  // year -> pixel along the strip, increasing
  std::vector<TimelineEvent> events;

  // The pixel of a year along the strip (from the start: left, or bottom when vertical).
  double Position(double year) const;
};

// The faces of the events' boxes on a strip (an event's, a range switch's): what a picture
// placed over the strip must not cover.
std::span<const plat::Colour> EventBoxFaces();

// Nothing when the header is unusable; every problem goes to `problems` with its line.
std::optional<TimelineSource> ParseTimeline(std::string_view utf8, const std::string& name,
                                            const std::string& file, Problems& problems);

struct TimelineOutput {
  plat::DeviceBitmap
      strip;  // drawn as it stands on screen (a vertical strip's start at the bottom)
  std::vector<Record> events;
  std::vector<Record> years;
};

// Draws the strip and lays out the records; problems (a text that does not fit its record,
// characters outside the code page) go to `problems`.
TimelineOutput BuildTimeline(const TimelineSource& source, Problems& problems);

}  // namespace lexo::disk::media
