// The article's media marks box (embedded class QREWRBT): one row per medium of the article
// ("label|#link;..."), the current one drawn selected and those the search found drawn in the
// hit colour. A click on a row asks the main window to follow its "#link".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/geometry.h"
#include "plat/window.h"

namespace lexo {

inline constexpr const char* kMediaMarksClassName = "QREWRBT";

// Messages the box answers.
namespace media_marks {
// lParam: the link text ("#..."); the entry with that link becomes current, none without one.
inline constexpr std::uint32_t kSelectLink = 32883;
// lParam: a 64-byte record (32-bit topic number, label of up to 59 bytes and its zero); for the
// article's own topic the entries with that label are marked as found.
inline constexpr std::uint32_t kMarkFound = 32920;
// Sent to the main window with the chosen entry's "#link".
inline constexpr std::uint32_t kFollowLink = 303;
inline constexpr std::size_t kFoundRecordSize = 64;
inline constexpr std::size_t kFoundLabelCapacity = 59;
inline constexpr int kRowHeight = 16;
inline constexpr int kPadding = 4;
}  // namespace media_marks

struct MediaMark {
  std::string label;  // code page 1251
  std::string link;   // as written, "#..."
  bool found = false;
};

// "label|#link;label|#link;..." into entries; pieces without a "|" are skipped.
std::vector<MediaMark> ParseMediaMarks(std::string_view parameter);

// The box's state, for tests: its entries and the current one (-1 none).
const std::vector<MediaMark>* MediaMarksOf(plat::Window box);
int CurrentMediaMark(plat::Window box);
// The topic number the box's article has (the display's topic), -1 when unknown.
void SetMediaMarksTopic(plat::Window box, std::int32_t topic);

plat::Window MakeMediaMarksBox(plat::Window parent, std::string_view parameter,
                               const plat::Rect& frame);

}  // namespace lexo
