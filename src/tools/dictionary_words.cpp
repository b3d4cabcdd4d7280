// Headword comparison, picture names and journal payloads of the dictionary window.
#include "tools/dictionary_words.h"

#include "plat/cp1251.h"

namespace lexo::dictionary {
namespace {

constexpr char kSoftMark = '\x98';
constexpr unsigned char kCapitalYo = 0xA8;  // Ё
constexpr unsigned char kCapitalYe = 0xC5;  // Е

}  // namespace

std::string NormalizeHeadword(std::string_view text) {
  std::string out(text);
  // Only the first mark is dropped; a second mark in the same text stays and makes the word
  // differ.
  if (std::size_t mark = out.find(kSoftMark); mark != std::string::npos) out.erase(mark, 1);
  return plat::cp1251::ToUpper(out);
}

bool SameWord(std::string_view left, std::string_view right) {
  std::string a = NormalizeHeadword(left);
  std::string b = NormalizeHeadword(right);
  // Code page 1251 has one byte per letter, so texts whose lengths differ after normalising never
  // match, and the loop can index both at once.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    // Both sides are folded to Е, so a word written with Ё matches the same word written with Е in
    // either order.
    if (x == kCapitalYo) x = kCapitalYe;
    if (y == kCapitalYo) y = kCapitalYe;
    if (x != y) return false;
  }
  return true;
}

std::string PictureStem(std::string_view backgroundPath) {
  std::size_t nameStart = backgroundPath.find_last_of("\\/");
  nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  std::size_t dot = backgroundPath.rfind('.');
  // A dot only in a folder name leaves the whole path: "C:\a.b\back" stays as it is, while
  // "C:\a.b\back.bmp" gives "C:\a.b\back".
  if (dot == std::string_view::npos || dot < nameStart) return std::string(backgroundPath);
  return std::string(backgroundPath.substr(0, dot));
}

// Example: stem "C:\x\back" and index 2 give "C:\x\back2.bmp".
std::string IndexedPicture(std::string_view stem, int index) {
  return std::string(stem) + std::to_string(index) + ".bmp";
}

std::vector<unsigned char> Payload(std::uint8_t actionCode, int dictionary, std::uint8_t findState,
                                   std::int32_t selection, std::string_view query) {
  std::vector<unsigned char> bytes(kPayloadSize, 0);
  bytes[0] = actionCode;
  bytes[1] = static_cast<unsigned char>(dictionary);
  bytes[2] = findState;
  // The selection fills bytes 4 to 7, lowest byte first, so -1 becomes FF FF FF FF.
  auto value = static_cast<std::uint32_t>(selection);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<unsigned char>(value >> (8 * i));
  if (!query.empty()) {
    // Bytes 8 to 11 are dropped, the query follows byte 7, and four zero bytes end it: a 3-byte
    // query gives 15 bytes.
    bytes.resize(8);
    bytes.insert(bytes.end(), query.begin(), query.end());
    bytes.resize(query.size() + kPayloadSize, 0);
  }
  return bytes;
}

bool DecodePayload(const std::vector<unsigned char>& bytes, DecodedPayload& out) {
  if (bytes.size() < kPayloadSize) return false;
  out.action = bytes[0];
  out.dictionary = bytes[1];
  out.findState = bytes[2];
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[4 + i]) << (8 * i);
  out.selection = static_cast<std::int32_t>(value);
  out.query.clear();
  // Only a search's after-record carries a query, read from byte 8 up to the first zero byte or
  // the end.
  if (out.action == action::kSearchAfter) {
    for (std::size_t i = 8; i < bytes.size() && bytes[i]; ++i) {
      out.query.push_back(static_cast<char>(bytes[i]));
    }
  }
  return true;
}

}  // namespace lexo::dictionary
