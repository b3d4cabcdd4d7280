// Basic values of the title runtime: addresses, topic numbers and the codes the calls take.
#pragma once

#include <cstdint>
#include <string>

namespace mv {

// Title-local address of one content unit; none = -1.
enum class Addr : std::int32_t { None = -1 };
// An address in the form displays accept; same value as the valid Addr it stands for.
enum class Va : std::int32_t { None = -1 };
using TopicNo = std::int32_t;  // -1 = none

constexpr std::int32_t ToInt(Addr a) {
  return static_cast<std::int32_t>(a);
}
constexpr std::int32_t ToInt(Va a) {
  return static_cast<std::int32_t>(a);
}

// The part of a topic a display shows: the heading that does not scroll, the body that does.
enum class TopicRegion : std::uint8_t { Heading = 1, Body = 2, Both = 3 };
enum class Combine : int { Intersect = 0, Unite = 1, Subtract = 2 };

// Info codes of a title.
namespace info {
constexpr int kCaption = 1, kCopyright = 2, kTopicCount = 100, kVersion = 101, kTopicTitle = 102;
}

// Topic flags stored in a title.
namespace topic_flag {
constexpr int kNoBrowse = 1, kPopup = 2, kDataOnly = 4;
}

struct QueryError {
  enum Code : std::int32_t { kOk = 0, kSyntax = 1, kCancelled = 2, kFailed = 3 };
  std::int32_t code = kOk;
  std::int32_t offset = -1;  // character offset of a syntax error
  std::string message;
};

}  // namespace mv
