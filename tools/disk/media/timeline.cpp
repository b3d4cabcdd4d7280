// Timeline sources, their year-to-pixel mapping and the drawing of the strip: a tinted band
// for every other decade (or century), the scale with ticks and years, and for each event a
// mark on the scale with a stem up to its labelled box; boxes stack in rows so none covers
// another. Vertical strips run upwards, the scale on the left and the boxes to its right.
#include "timeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "common/draw_kit.h"
#include "look.h"
#include "paint_text.h"

namespace lexo::disk::media {
namespace {

constexpr std::int32_t kScaleBand = 28;  // the scale's band along the strip's edge
constexpr std::int32_t kBoxHeight = 20;
constexpr std::int32_t kRowPitch = 24;
constexpr double kMinorGap = 7, kLabelGap = 10;
constexpr int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000};
constexpr plat::Colour kSwitchFace = plat::MakeColour(250, 238, 200);
constexpr plat::Colour kBoxFaces[] = {look::kCream, kSwitchFace};

std::string YearText(int year) {
  return year < 0 ? std::to_string(-year) + " до н. э." : std::to_string(year);
}

enum class EventKind { Article, Popup, Window, Switch };

EventKind KindOf(const std::string& text) {
  if (text.empty()) return EventKind::Article;
  if (text[0] == '?') return EventKind::Popup;
  if (text[0] == '+') return EventKind::Window;
  if (text[0] == ')' || text[0] == '^') return EventKind::Switch;
  return EventKind::Article;
}

plat::Colour KindColour(EventKind kind) {
  switch (kind) {
    case EventKind::Popup:
      return look::kTeal;
    case EventKind::Window:
      return look::kDeepTeal;
    case EventKind::Switch:
      return look::kGold;
    case EventKind::Article:
      break;
  }
  return look::kDarkRed;
}

}  // namespace

std::span<const plat::Colour> EventBoxFaces() {
  return kBoxFaces;
}

double TimelineSource::Position(double year) const {
  if (knots.size() < 2) return 0;
  std::size_t i = 1;
  while (i + 1 < knots.size() && year > knots[i].first) ++i;
  const auto& [y0, p0] = knots[i - 1];
  const auto& [y1, p1] = knots[i];
  double p = p0 + (year - y0) * (p1 - p0) / (y1 - y0);
  return std::clamp(p, 0.0, static_cast<double>(length - 1));
}

std::optional<TimelineSource> ParseTimeline(std::string_view utf8, const std::string& name,
                                            const std::string& file, Problems& problems) {
  TimelineSource source;
  source.name = name;
  source.file = file;
  bool haveSize = false, haveYears = false, haveOrientation = false;
  int number = 0;
  auto problem = [&](std::string message) {
    problems.push_back({SourcePlace{file, number, 1}, std::move(message)});
  };
  for (const SourceLine& each : SourceLines(utf8)) {
    number = each.number;
    std::string_view line = each.text;
    if (line.find('\t') != std::string_view::npos) {
      auto fields = Split(line, '\t');
      auto year = ParseInteger(fields[0]);
      if (fields.size() != 3 || !year) {
        problem("an event is: year TAB text TAB label");
        continue;
      }
      if (fields[1].empty() || fields[2].empty()) problem("an event needs its text and its label");
      if (!source.events.empty() && *year < source.events.back().year)
        problem("the events' years must not decrease");
      source.events.push_back({*year, fields[1], fields[2], number});
      continue;
    }
    auto words = Split(line, ' ');
    const std::string& key = words[0];
    if (key == "size" && words.size() == 3 && ParseInteger(words[1]) && ParseInteger(words[2])) {
      source.length = *ParseInteger(words[1]);
      source.thickness = *ParseInteger(words[2]);
      haveSize = source.length >= 400 && source.length <= 3200 && source.thickness >= 60 &&
                 source.thickness <= 400;
      if (!haveSize) problem("the strip is 400 to 3200 pixels long and 60 to 400 thick");
    } else if (key == "years" && words.size() == 3 && ParseInteger(words[1]) &&
               ParseInteger(words[2])) {
      source.firstYear = *ParseInteger(words[1]);
      source.lastYear = *ParseInteger(words[2]);
      haveYears = source.firstYear < source.lastYear;
      if (!haveYears) problem("the first year comes before the last");
    } else if (key == "orientation" && words.size() == 2 &&
               (words[1] == "horizontal" || words[1] == "vertical")) {
      source.vertical = words[1] == "vertical";
      haveOrientation = true;
    } else if (key == "tiles" && words.size() == 2 && ParseInteger(words[1])) {
      source.tiles = *ParseInteger(words[1]);
    } else if (key == "panel" && words.size() >= 4 && ParseInteger(words[2])) {
      std::string rangeName;
      for (std::size_t i = 3; i < words.size(); ++i) rangeName += (i > 3 ? " " : "") + words[i];
      source.panels.push_back({words[1], *ParseInteger(words[2]), rangeName});
    } else if (key == "scale" && words.size() >= 3) {
      source.knots.clear();
      for (std::size_t i = 1; i < words.size(); ++i) {
        auto pair = Split(words[i], ':');
        auto year = pair.size() == 2 ? ParseInteger(pair[0]) : std::nullopt;
        auto pixel = pair.size() == 2 ? ParseInteger(pair[1]) : std::nullopt;
        if (!year || !pixel) {
          problem("a scale knot is year:pixel, not '" + words[i] + "'");
          source.knots.clear();
          break;
        }
        if (!source.knots.empty() &&
            (*year <= source.knots.back().first || *pixel <= source.knots.back().second)) {
          problem("scale knots increase in both year and pixel");
          source.knots.clear();
          break;
        }
        source.knots.push_back({*year, *pixel});
      }
    } else {
      problem("unknown header line '" + std::string(line) + "'");
    }
  }
  number = 0;
  if (!haveSize || !haveYears || !haveOrientation) {
    problem("the header needs size, years and orientation");
    return std::nullopt;
  }
  if (source.tiles == 0) source.tiles = source.length % 8 == 0 ? 8 : source.length % 6 == 0 ? 6 : 0;
  if (source.tiles < 1 || source.length % source.tiles != 0) {
    problem("the strip's length must divide into its tiles (6 to 8 of them; say 'tiles N')");
    return std::nullopt;
  }
  if (source.knots.empty()) {
    // Evenly spread, with room at both ends for the first and last labels.
    const double margin = 40;
    source.knots = {{source.firstYear, margin}, {source.lastYear, source.length - margin}};
  } else if (source.knots.front().first > source.firstYear ||
             source.knots.back().first < source.lastYear ||
             source.knots.back().second > source.length) {
    problem("the scale knots must cover the years and stay inside the strip");
    return std::nullopt;
  }
  for (const TimelineEvent& e : source.events) {
    if (e.year < source.firstYear || e.year > source.lastYear)
      problems.push_back({SourcePlace{file, e.line, 1},
                          "the year " + std::to_string(e.year) + " is outside the strip"});
  }
  return source;
}

TimelineOutput BuildTimeline(const TimelineSource& source, Problems& problems) {
  TimelineOutput out;
  const bool vertical = source.vertical;
  const std::int32_t L = source.length, T = source.thickness;
  out.strip = vertical ? plat::DeviceBitmap(T, L) : plat::DeviceBitmap(L, T);
  plat::DeviceBitmap& strip = out.strip;
  DrawKit kit(strip);
  // Along-the-strip position to screen: horizontal left to right, vertical bottom to top.
  auto along = [&](double p) { return vertical ? L - 1 - p : p; };
  auto spanRect = [&](double p0, double p1, std::int32_t a0, std::int32_t a1) {
    // A rectangle from p0 to p1 along the strip and a0 to a1 across it.
    double s0 = along(p0), s1 = along(p1);
    double lo = std::min(s0, s1), hi = std::max(s0, s1);
    return vertical ? plat::Rect{a0, static_cast<std::int32_t>(std::lround(lo)), a1,
                                 static_cast<std::int32_t>(std::lround(hi))}
                    : plat::Rect{static_cast<std::int32_t>(std::lround(lo)), a0,
                                 static_cast<std::int32_t>(std::lround(hi)), a1};
  };
  // Across-the-strip coordinates: the scale band at the bottom edge (horizontal) or the left
  // edge (vertical); the event area is the rest.
  const std::int32_t base = vertical ? 40 : T - kScaleBand;
  if (vertical) {
    kit.HorizontalGradient({0, 0, T, L}, plat::MakeColour(214, 228, 222),
                           plat::MakeColour(238, 244, 240));
  } else {
    kit.VerticalGradient({0, 0, L, T}, plat::MakeColour(238, 244, 240),
                         plat::MakeColour(214, 228, 222));
  }

  // Tick and label steps for each segment between knots.
  struct Segment {
    int from, to;
    int minor, label;
  };
  std::vector<Segment> segments;
  for (std::size_t i = 1; i < source.knots.size(); ++i) {
    const auto& [y0, p0] = source.knots[i - 1];
    const auto& [y1, p1] = source.knots[i];
    double density = (p1 - p0) / (y1 - y0);
    int minor = kSteps[std::size(kSteps) - 1], label = minor;
    for (int s : kSteps)
      if (s * density >= kMinorGap) {
        minor = s;
        break;
      }
    double labelGap = vertical ? 22 : 52;
    for (int s : kSteps)
      if (s >= minor && s % minor == 0 && s * density >= labelGap) {
        label = s;
        break;
      }
    segments.push_back(
        {std::max(y0, source.firstYear), std::min(y1, source.lastYear), minor, label});
  }
  auto floorTo = [](int year, int step) {
    return year >= 0 ? year / step * step : -((-year + step - 1) / step) * step;
  };

  // Bands: every other label step tinted, so the eye finds decades and centuries.
  for (const Segment& seg : segments) {
    for (int y = floorTo(seg.from, seg.label); y < seg.to; y += seg.label) {
      if ((y / seg.label) % 2 == 0) continue;
      double p0 = source.Position(std::max(y, seg.from)),
             p1 = source.Position(std::min(y + seg.label, seg.to));
      plat::Rect band = vertical ? spanRect(p0, p1, base, T) : spanRect(p0, p1, 0, base);
      kit.Fill(band, plat::MakeColour(226, 236, 231));
    }
  }
  // The scale band and its line.
  if (vertical) {
    kit.Fill({0, 0, base, L}, plat::MakeColour(200, 222, 214));
    kit.Fill({base - 2, 0, base, L}, look::kDeepTeal);
  } else {
    kit.Fill({0, base, L, T}, plat::MakeColour(200, 222, 214));
    kit.Fill({0, base, L, base + 2}, look::kDeepTeal);
  }
  std::set<int> labelYears;
  for (const Segment& seg : segments) {
    for (int y = floorTo(seg.from, seg.minor); y <= seg.to; y += seg.minor) {
      if (y < seg.from) continue;
      bool major = y % seg.label == 0;
      double p = source.Position(y);
      std::int32_t tick = major ? 8 : 4;
      kit.Fill(vertical ? spanRect(p, p + 1, base - 2 - tick, base - 2)
                        : spanRect(p, p + 1, base + 2, base + 2 + tick),
               look::kDeepTeal);
      if (major) labelYears.insert(y);
    }
  }
  // Year labels where they do not crowd each other.
  double lastEnd = -1e9;
  TextStyle yearStyle{.pixels = 11, .colour = look::kInk};
  for (int y : labelYears) {
    if (y == 0) continue;
    std::string text = YearText(y);
    plat::Size size = TextSize(text, yearStyle);
    double p = source.Position(y);
    double extent = vertical ? 14 : size.width;
    double start = p - extent / 2;
    if (start < lastEnd + 6 || start < 2 || p + extent / 2 > L - 2) continue;
    lastEnd = p + extent / 2;
    plat::Rect box = vertical ? spanRect(p - 7, p + 7, 2, base - 12)
                              : spanRect(p - extent / 2, p + extent / 2 + 1, base + 11, T - 2);
    PutText(strip, text, box, yearStyle, vertical ? Align::Right : Align::Centre);
  }

  // Events: boxes in rows, each row remembering where its last box ended. A box goes to the
  // lowest row that is free from its start; when there is none, after the box that ends first,
  // its stem slanting to it. Stems are drawn under all boxes.
  struct Placed {
    double mark;  // along the strip
    double start, end;
    std::size_t index;
    int row = 0;
    bool twoLines = false;
  };
  std::vector<Placed> placed;
  const int rows = vertical ? 1 : std::max(1, (base - 6) / kRowPitch);
  std::vector<double> rowEnds(static_cast<std::size_t>(rows), -1e9);
  const std::int32_t boxLeft = base + 12;  // vertical: boxes right of the scale
  const std::int32_t room = T - boxLeft - 4;
  auto styleOf = [](EventKind kind) {
    return TextStyle{.pixels = 12, .bold = kind == EventKind::Switch, .colour = look::kInk};
  };
  for (std::size_t i = 0; i < source.events.size(); ++i) {
    const TimelineEvent& e = source.events[i];
    double mark = source.Position(e.year);
    plat::Size size = TextSize(e.label, styleOf(KindOf(e.text)));
    // A vertical strip's box is as wide as the strip allows; a longer label takes two lines.
    const bool twoLines = vertical && size.width + 14 > room;
    double extent = vertical ? (twoLines ? 2 * kBoxHeight - 6 : kBoxHeight) : size.width + 14;
    if (twoLines && size.width + 14 > 2 * room - 20)
      problems.push_back({SourcePlace{source.file, e.line, 1},
                          "the label '" + e.label + "' is too long for the strip"});
    // The box starts at the mark (its stem at its near end), moved back from the strip's end.
    double start = std::clamp(mark - (vertical ? kBoxHeight / 2.0 : 6), 1.0, L - 1 - extent);
    // Each event's hover span must begin past the previous one's, even for events of one year.
    if (!placed.empty())
      start = std::min(std::max(start, placed.back().start + 10), L - 1 - extent);
    int row = 0;
    {
      while (row < rows && rowEnds[static_cast<std::size_t>(row)] + 6 > start) ++row;
      if (row == rows) {
        row = static_cast<int>(std::min_element(rowEnds.begin(), rowEnds.end()) - rowEnds.begin());
        start = std::min(rowEnds[static_cast<std::size_t>(row)] + 6, L - 1 - extent);
      }
      rowEnds[static_cast<std::size_t>(row)] = start + extent;
    }
    placed.push_back({mark, start, start + extent, i, row, twoLines});
  }
  auto boxOf = [&](const Placed& p) {
    if (vertical) {
      const TimelineEvent& e = source.events[p.index];
      plat::Size size = TextSize(e.label, styleOf(KindOf(e.text)));
      plat::Rect box =
          spanRect(p.start, p.end, boxLeft, std::min(T - 3, boxLeft + size.width + 14));
      if (p.twoLines) box.right = T - 3;
      return box;
    }
    std::int32_t top = base - 4 - kRowPitch * (p.row + 1) + (kRowPitch - kBoxHeight);
    return spanRect(p.start, p.end, top, top + kBoxHeight);
  };
  // Stems and marks first, then the boxes over them.
  for (const Placed& p : placed) {
    plat::Colour colour = KindColour(KindOf(source.events[p.index].text));
    plat::Rect box = boxOf(p);
    if (vertical && p.mark >= p.start && p.mark <= p.end) {
      kit.Fill(spanRect(p.mark - 1, p.mark + 1, base, boxLeft), colour);
    } else if (vertical) {
      kit.Line({static_cast<double>(base), along(p.mark)},
               {static_cast<double>(boxLeft), along((p.start + p.end) / 2)}, 2, colour);
    } else if (p.mark >= p.start && p.mark <= p.end) {
      kit.Fill(spanRect(p.mark - 1, p.mark + 1, box.bottom, base), colour);
    } else {
      kit.Line({p.mark, static_cast<double>(base)}, {p.start + 6, static_cast<double>(box.bottom)},
               2, colour);
    }
    PointF at = vertical ? PointF{static_cast<double>(base - 1), along(p.mark)}
                         : PointF{p.mark, static_cast<double>(base + 1)};
    std::vector<PointF> diamond = {
        {at.x - 5, at.y}, {at.x, at.y - 5}, {at.x + 5, at.y}, {at.x, at.y + 5}};
    kit.Polygon(diamond, colour);
  }
  for (const Placed& p : placed) {
    const TimelineEvent& e = source.events[p.index];
    EventKind kind = KindOf(e.text);
    plat::Rect box = boxOf(p);
    kit.RoundedRect(box, 4, KindColour(kind));
    kit.RoundedRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 3,
                    kind == EventKind::Switch ? kSwitchFace : look::kCream);
    if (p.twoLines) {
      PutParagraph(strip, e.label, {box.left + 7, box.top + 3, box.right - 4, box.bottom},
                   styleOf(kind));
    } else {
      PutText(strip, e.label, {box.left + 7, box.top, box.right - 4, box.bottom}, styleOf(kind));
    }
  }

  // The events file: each event's span along the strip; spans end where the next mark's box
  // begins, so that hovering finds one event.
  std::vector<std::size_t> order(placed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return placed[a].start < placed[b].start; });
  std::vector<Record> events(placed.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Placed& p = placed[order[k]];
    double end = p.end;
    if (k + 1 < order.size()) end = std::min(end, placed[order[k + 1]].start - 1);
    end = std::max(end, p.start + 8);
    const TimelineEvent& e = source.events[p.index];
    auto text = ToCodePage(e.text);
    if (!text) {
      problems.push_back({SourcePlace{source.file, e.line, 1},
                          "the event text has characters outside code page 1251"});
      continue;
    }
    if (text->size() >= kRecordTextSize) {
      problems.push_back(
          {SourcePlace{source.file, e.line, 1}, "the event text is longer than 255 bytes"});
      continue;
    }
    events[p.index] = {static_cast<std::int32_t>(std::lround(p.start)),
                       static_cast<std::int32_t>(std::lround(end)), *text};
  }
  out.events = std::move(events);

  // Year positions: the scale's knots, every labelled step and both ends.
  std::set<int> years(labelYears.begin(), labelYears.end());
  for (const auto& [year, pixel] : source.knots)
    if (year >= source.firstYear && year <= source.lastYear) years.insert(year);
  years.insert(source.firstYear);
  years.insert(source.lastYear);
  std::int32_t previous = -1;
  for (int year : years) {
    auto position = static_cast<std::int32_t>(std::lround(source.Position(year)));
    if (position <= previous) continue;
    out.years.push_back({position, 0, std::to_string(year)});
    previous = position;
  }
  return out;
}

}  // namespace lexo::disk::media
