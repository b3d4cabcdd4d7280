// The number-range filter of the year fields.
#include "objects/input_filter.h"

#include <algorithm>
#include <cstdint>

namespace lexo {

// Bounds given in either order are sorted. digits_ is the digit count of the maximum, with a
// negative maximum counted as 0, so 1900..2100 allows 4 digits while typing.
NumberRangeFilter::NumberRangeFilter(int minimum, int maximum)
    : minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      digits_(std::to_string(std::max(maximum_, 0)).size()) {}

int NumberRangeFilter::Accept(std::string_view text) const {
  if (text.empty()) return 1;
  if (text.size() > digits_) return 0;
  std::int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
  }
  // The minimum is not checked here, so a partial entry such as "19" for 1900..2100 can stand
  // while the user is still typing.
  return value <= maximum_ ? 1 : 0;
}

int NumberRangeFilter::Complete(std::string& text) const {
  if (text.empty()) return 0;
  std::int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') {
      value = minimum_;
      break;
    }
    value = std::min<std::int64_t>(value * 10 + (ch - '0'), INT32_MAX);
  }
  // With 1900..2100, "19" becomes "1900" and "5000" becomes "2100". Any non-digit makes the text
  // the minimum. 0 is returned when the clamped text already equals the input.
  std::string clamped = std::to_string(std::clamp<std::int64_t>(value, minimum_, maximum_));
  if (clamped == text) return 0;
  text = std::move(clamped);
  return kCompleted;
}

}  // namespace lexo
