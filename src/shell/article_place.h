// The 12-byte place of an article that history entries, bookmarks and the journal keep: the
// topic's address, the pane's position value, and the media preview's topic number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lexo {

inline constexpr std::size_t kArticlePlaceSize = 12;

struct ArticlePlace {
  std::int32_t address = -1;
  std::int32_t position = 0;
  std::int32_t mediaTopic = 0;

  // Little-endian, in field order.
  std::array<unsigned char, kArticlePlaceSize> Encode() const;
  std::vector<unsigned char> EncodeBytes() const;
  // Exactly 12 bytes, else nothing: a payload of another length is not a place.
  static std::optional<ArticlePlace> Decode(std::span<const unsigned char> bytes);

  friend bool operator==(const ArticlePlace&, const ArticlePlace&) = default;
};

}  // namespace lexo
