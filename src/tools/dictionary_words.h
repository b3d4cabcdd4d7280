// The small rules of the dictionary window that need no window: when two headwords are the
// same word, where the per-dictionary pictures are named, and the bytes of its journal records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexo::dictionary {

// Drops the first 0x98 byte (a soft mark some headwords carry) and upper-cases in code page
// 1251.
std::string NormalizeHeadword(std::string_view text);

// Equal after normalising both; Ё and Е count as the same letter, since the word wheel sorts
// them together and readers type either.
bool SameWord(std::string_view left, std::string_view right);

// The stem of the per-dictionary pictures: the background's path up to the last '.' of its
// file name. Dots in folder names (a "lexoview-0.1" clone, a dotted home) stay in the stem.
std::string PictureStem(std::string_view backgroundPath);

// A picture of dictionary `index`: the stem followed by the index and ".bmp".
std::string IndexedPicture(std::string_view stem, int index);

// Journal actions.
namespace action {
inline constexpr std::uint8_t kSearchBefore = 3;
inline constexpr std::uint8_t kSearchAfter = 4;
inline constexpr std::uint8_t kSwitchBefore = 6;
inline constexpr std::uint8_t kSwitchAfter = 7;
inline constexpr std::uint8_t kJumpBefore = 10;
inline constexpr std::uint8_t kJumpAfter = 11;
}  // namespace action

inline constexpr std::size_t kPayloadSize = 12;
inline constexpr std::uint8_t kFindChecked = 6;

// The 12-byte record: action, dictionary, FIND state (0 or 6), a zero byte and the selection
// (little-endian); the search's after-record carries the query from byte 8 on.
std::vector<unsigned char> Payload(std::uint8_t actionCode, int dictionary, std::uint8_t findState,
                                   std::int32_t selection, std::string_view query = {});

struct DecodedPayload {
  std::uint8_t action = 0;
  int dictionary = 0;
  std::uint8_t findState = 0;
  std::int32_t selection = 0;
  std::string query;
};
// False for a record shorter than 12 bytes: nothing in it can be trusted.
bool DecodePayload(const std::vector<unsigned char>& bytes, DecodedPayload& out);

}  // namespace lexo::dictionary
