// The one converter from the repository's UTF-8 sources to the disk's code page 1251 texts.
#include "disk_text.h"

#include <cstdio>

#include "plat/cp1251.h"
#include "plat/utf8.h"

namespace lexo::disk {

// The column is added only when a line is present. For example, {"a.txt",3,7} gives "a.txt:3:7",
// while {"a.txt",0,7} gives "a.txt".
std::string PlaceName(const SourcePlace& place) {
  std::string out = place.file;
  if (place.line > 0) {
    out += ':' + std::to_string(place.line);
    if (place.column > 0) out += ':' + std::to_string(place.column);
  }
  return out;
}

std::string Located(const SourcePlace& place, std::string_view message) {
  std::string out = PlaceName(place);
  // The separator is added only after a non-empty place, so an empty place yields the bare
  // message.
  if (!out.empty()) out += ": ";
  out += message;
  return out;
}

DiskTextResult ToDiskText(std::string_view utf8) {
  DiskTextResult result;
  // One extra byte per 32 is reserved as headroom for LF becoming CR LF.
  result.bytes.reserve(utf8.size() + utf8.size() / 32);
  std::size_t position = 0;
  // A byte-order mark is skipped and does not count toward the column.
  if (utf8.starts_with("\xEF\xBB\xBF")) position = 3;
  int line = 1;
  int column = 1;
  while (position < utf8.size()) {
    char c = utf8[position];
    if (c == '\r' || c == '\n') {
      ++position;
      // A CR followed by LF is consumed as one line end, so CR LF, a lone LF or a lone CR each
      // advance the line once and emit one CR LF.
      if (c == '\r' && position < utf8.size() && utf8[position] == '\n') ++position;
      result.bytes += "\r\n";
      ++line;
      column = 1;
      continue;
    }
    std::size_t start = position;
    // The loop and the error message both depend on `position` moving past the decoded sequence;
    // `start` keeps where the sequence began.
    std::optional<char32_t> character = plat::utf8::Decode(utf8, position);
    int byte = character ? plat::cp1251::FromUnicode(*character) : -1;
    if (byte < 0) {
      // The file name is left empty for the caller to fill. `bytes` keeps the text converted so
      // far.
      result.error = SourcePlace{{}, line, column};
      if (!character) {
        // For a broken sequence, only its first byte is reported, as two hex digits.
        result.message = "broken UTF-8 byte 0x" + [&] {
          static constexpr char kHex[] = "0123456789ABCDEF";
          auto b = static_cast<unsigned char>(utf8[start]);
          return std::string{kHex[b >> 4], kHex[b & 15]};
        }();
      } else {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*character));
        result.message = std::string("character ") + code + " (" +
                         std::string(utf8.substr(start, position - start)) +
                         ") has no form in code page 1251";
      }
      return result;
    }
    result.bytes += static_cast<char>(byte);
    // The column counts characters, not bytes.
    ++column;
  }
  return result;
}

std::optional<std::string> ToCodePage(std::string_view utf8) {
  DiskTextResult converted = ToDiskText(utf8);
  // On an error the partially converted bytes are discarded.
  if (converted.error) return std::nullopt;
  return std::move(converted.bytes);
}

// Text that is all ASCII returns false, as does any byte sequence that fails to decode. Only valid
// multi-byte sequences make the result true.
bool ReadsAsUtf8(std::string_view bytes) {
  bool multiByte = false;
  std::size_t position = 0;
  while (position < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[position]);
    if (lead < 0x80) {
      ++position;
      continue;
    }
    std::optional<char32_t> c = plat::utf8::Decode(bytes, position);
    if (!c) return false;
    multiByte = true;
  }
  return multiByte;
}

}  // namespace lexo::disk
