// Case and ё folding of words, the one normal form shared by the index and by queries. The
// character calls are inline: the index folds every character of a title's text.
#pragma once

#include <string>
#include <string_view>

namespace morph {

namespace detail {
char32_t NextCharacterSlow(std::string_view utf8, std::size_t& pos);
void AppendUtf8Slow(std::string& out, char32_t c);
}  // namespace detail

// A character that belongs to a word: Latin and Cyrillic letters and digits.
inline bool IsWordCharacter(char32_t c) {
  if (c < 0x80) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  // Cyrillic block (Ѐ..ӿ) without its combining marks and signs.
  return (c >= 0x0400 && c <= 0x0481) || (c >= 0x048A && c <= 0x04FF);
}

// Lower case with ё folded to е, for a character that is a word character.
inline char32_t FoldCharacter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0x0400 || c > 0x04FF) return c;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c == 0x0401 || c == 0x0451) return 0x0435;  // ё, Ё -> е
  if (c <= 0x040F) return c + 0x50;
  if (c >= 0x0460 && (c % 2) == 0) return c + 1;
  return c;
}

// Decodes one UTF-8 character at `pos` and advances it; malformed bytes decode as U+FFFD.
inline char32_t NextCharacter(std::string_view utf8, std::size_t& pos) {
  auto lead = static_cast<unsigned char>(utf8[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  // Cyrillic letters take two bytes.
  if ((lead & 0xE0) == 0xC0 && pos + 1 < utf8.size()) {
    auto next = static_cast<unsigned char>(utf8[pos + 1]);
    if ((next & 0xC0) == 0x80) {
      pos += 2;
      return static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
    }
  }
  return detail::NextCharacterSlow(utf8, pos);
}

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    const char pair[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    out.append(pair, 2);
  } else {
    detail::AppendUtf8Slow(out, c);
  }
}

// The folded UTF-8 form of a word (no splitting; characters other than word characters kept).
std::string FoldWord(std::string_view utf8);

}  // namespace morph
