// Article links as values: the parts of a timeline link, the web addresses the program knows,
// and the seam through which timeline links find the position of the shown article.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "window/value_readers.h"

namespace lexo {

// Kinds of timeline links, by position.
inline constexpr std::array<std::string_view, 13> kTimelineLinkKinds = {
    "EMPTY",   "tl",      "d3",   "inter",   "scale", "pcars",    "stat",
    "mapanim", "mapstar", "film", "hwtopic", "mp3",   "STATISTIC"};
namespace timeline_kind {
inline constexpr int kTl = 1;
inline constexpr int kD3 = 2;
inline constexpr int kInter = 3;
inline constexpr int kStat = 6;
inline constexpr int kStatistic = 12;
}  // namespace timeline_kind

// "SECTION[|n[|m]],kind". Nothing for text without a comma, an empty section, or numbers that
// are not numbers.
struct TimelineLink {
  std::string section;
  std::optional<int> first;
  std::optional<int> second;
  int kind = 0;
  friend bool operator==(const TimelineLink&, const TimelineLink&) = default;
};
std::optional<TimelineLink> ParseTimelineLink(std::string_view text);

// Web addresses the program opens by itself.
namespace web_address {
inline constexpr std::string_view kMakerSite = "https://agoniada.example/";          // WWWQRRU
inline constexpr std::string_view kMakerSearch = "https://agoniada.example/poisk";   // INETFIND
inline constexpr std::string_view kMakerPortal = "https://agoniada.example/portal";  // 316, bar 10
inline constexpr std::string_view kWebSearch = "https://duckduckgo.com/";            // SRCHWEB
inline constexpr std::string_view kSitePanel = "https://agoniada.example/site";      // QRSITE GO
}  // namespace web_address

inline constexpr unsigned char kOutsideLinkMark = 0xA4;  // "¤" in code page 1251
inline constexpr std::string_view kLauncherProgram = "LXRECL.exe";

// The position of the shown article in a timeline's position file, given the file and the
// address of the article's key; 0 where the reader of those files is not installed.
using TimelinePositionReader = std::int32_t (*)(std::string_view file, std::int32_t address);
void SetTimelinePositionReader(TimelinePositionReader reader);
std::int32_t TimelinePosition(std::string_view file, std::int32_t address);
// The article views' reader: the position file read against the current title.
std::int32_t TopicTimelinePosition(std::string_view file, std::int32_t address);

}  // namespace lexo
