// Encoding and decoding of the 12-byte article place.
#include "shell/article_place.h"

namespace lexo {
namespace {

// Stores the value least significant byte first, so out[0] holds bits 0 to 7. Going through an
// unsigned copy keeps negative values well defined: address -1 becomes four 0xFF bytes.
void Put(unsigned char* out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Reverses Put by rebuilding the unsigned bits from four little-endian bytes and casting them
// back, so four 0xFF bytes give -1 again.
std::int32_t Get(const unsigned char* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::array<unsigned char, kArticlePlaceSize> ArticlePlace::Encode() const {
  std::array<unsigned char, kArticlePlaceSize> out{};
  Put(out.data(), address);
  Put(out.data() + 4, position);
  Put(out.data() + 8, mediaTopic);
  return out;
}

std::vector<unsigned char> ArticlePlace::EncodeBytes() const {
  auto bytes = Encode();
  return {bytes.begin(), bytes.end()};
}

// Only the length decides. Any 12 bytes decode, read in the order Encode wrote them: address,
// position, mediaTopic.
std::optional<ArticlePlace> ArticlePlace::Decode(std::span<const unsigned char> bytes) {
  if (bytes.size() != kArticlePlaceSize) return std::nullopt;
  return ArticlePlace{Get(bytes.data()), Get(bytes.data() + 4), Get(bytes.data() + 8)};
}

}  // namespace lexo
