// An owning topic-list handle: every list the search obtains from the runtime lives in one, so
// no path (a reset, a failed step, a disk change) leaves a list behind.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "mv/compat.h"

namespace lexo {

// Combination codes of hMVTopicListCombine.
namespace combine_code {
inline constexpr int kIntersect = 0;
inline constexpr int kUnite = 1;
inline constexpr int kDifference = 2;
}  // namespace combine_code

class TopicListHandle {
 public:
  TopicListHandle() = default;
  explicit TopicListHandle(HMVTL list) : list_(list) {}
  ~TopicListHandle() { Reset(); }
  TopicListHandle(TopicListHandle&& other) noexcept : list_(other.Release()) {}
  TopicListHandle& operator=(TopicListHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  TopicListHandle(const TopicListHandle&) = delete;
  TopicListHandle& operator=(const TopicListHandle&) = delete;

  // A stored list of the title by name; empty when there is none.
  static TopicListHandle Load(HMVTITLE title, std::string_view name);
  static TopicListHandle Combine(int code, HMVTL first, HMVTL second) {
    return TopicListHandle(hMVTopicListCombine(code, first, second));
  }
  // An independent copy (a list united with itself).
  static TopicListHandle Copy(HMVTL list) {
    return list ? Combine(combine_code::kUnite, list, list) : TopicListHandle();
  }

  HMVTL Get() const { return list_; }
  explicit operator bool() const { return list_ != 0; }
  std::int32_t Length() const { return list_ ? lMVTopicListLength(list_) : 0; }
  HMVTL Release() { return std::exchange(list_, 0); }
  void Reset(HMVTL list = 0) {
    if (list_ && list_ != list) MVTopicListDestroy(list_);
    list_ = list;
  }

  // Unites a list in; the first list united into an empty handle is copied. Nothing changes
  // for an absent list.
  void UniteWith(HMVTL other);
  // Intersects a list in; an empty handle takes a copy of it (the first criterion).
  void IntersectWith(HMVTL other);

 private:
  HMVTL list_ = 0;
};

}  // namespace lexo
