// The plain article navigator: places and topics as values, from the current title.
#include "mainwin/article_navigator.h"

#include <algorithm>
#include <array>

#include "mv/compat.h"
#include "shell/title_set.h"

namespace lexo {
namespace {

// The info kind asked of lMVTitleGetInfo to copy a topic's title text into the buffer.
constexpr std::uint32_t kTopicTitleInfo = 102;

}  // namespace

void ArticleNavigator::SetPlain(std::int32_t address, std::int32_t position) {
  HMVTITLE title = Current().title;
  place_ = {address, position, 0};
  // Without a title the topic is -1, and the name below stays empty.
  topic_ = title ? lMVTopicOfAddr(title, address) : -1;
  std::array<char, 256> buffer{};
  std::int32_t length =
      title && topic_ >= 0 ? lMVTitleGetInfo(title, kTopicTitleInfo, topic_, buffer.data()) : -1;
  // A length of 0 or less leaves the name empty; a longer one is capped at 255, so a reported 300
  // keeps the first 255 bytes of the buffer.
  name_ = length > 0 ? std::string(buffer.data(),
                                   std::min<std::size_t>(static_cast<std::size_t>(length), 255))
                     : std::string();
}

bool ArticleNavigator::ShowAddress(std::int32_t address, int) {
  HMVTITLE title = Current().title;
  // The scroll kind is unused here; the place always starts at position 0.
  if (!title || vaMVConvertAddr(title, address) == -1) return false;
  SetPlain(address, 0);
  return true;
}

bool ArticleNavigator::ShowPlace(const ArticlePlace& place) {
  if (place.address == -1) return false;
  SetPlain(place.address, place.position);
  // SetPlain resets the media topic to 0, so the stored one is put back after it.
  place_.mediaTopic = place.mediaTopic;
  return true;
}

bool ArticleNavigator::HasContext(std::string_view context) const {
  HMVTITLE title = Current().title;
  if (!title || context.empty()) return false;
  // Copied so that the call gets a terminated string, which a string_view does not promise.
  std::string text(context);
  return vaMVConvertContextString(title, text.c_str()) != -1;
}

}  // namespace lexo
