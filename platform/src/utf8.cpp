// Decoding and encoding UTF-8 code points, for conversions and source checks.
#include "plat/utf8.h"

namespace plat::utf8 {

// Reads one code point starting at position, which must be less than text.size(), and moves
// position past it. The lead byte sets the length: below 0x80 gives 1 byte, 110xxxxx gives 2,
// 1110xxxx gives 3 and 11110xxx gives 4. A continuation byte or any other lead fails.
std::optional<char32_t> Decode(std::string_view text, std::size_t& position) {
  auto lead = static_cast<unsigned char>(text[position]);
  std::size_t length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
  // When the lead is bad or the sequence would run past the end, position moves on by only one
  // byte. The caller can then carry on with the next byte.
  if (length == 0 || position + length > text.size()) {
    ++position;
    return std::nullopt;
  }
  char32_t c = length == 1   ? lead
               : length == 2 ? lead & 0x1F
               : length == 3 ? lead & 0x0F
                             : lead & 0x07;
  // Each continuation byte must match 10xxxxxx and adds six bits. For the bytes C3 A9, the lead
  // leaves 0x03, and (0x03 << 6) | 0x29 gives 0xE9.
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[position + k]);
    if ((next & 0xC0) != 0x80) {
      // A bad continuation byte also skips only the lead byte, so it is read again as the start of
      // the next decode.
      ++position;
      return std::nullopt;
    }
    c = (c << 6) | (next & 0x3F);
  }
  position += length;
  return c;
}

// Writes c as one to four bytes, choosing the length from its value. For example, 0xE9 is below
// 0x800 and becomes 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace plat::utf8
