// Lines, fields and numbers of the media sources.
#include "source_lines.h"

#include <charconv>

namespace lexo::disk::media {

std::vector<SourceLine> SourceLines(std::string_view text) {
  std::vector<SourceLine> lines;
  // number counts every line, blank and '#' ones too, so the numbers match the lines of the file.
  int number = 0;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without an LF is taken whole; a final LF leaves the text empty, so no empty line
    // follows it.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] != '#') lines.push_back({number, line});
  }
  return lines;
}

// Empty text gives one empty part; "a,,b" gives a, an empty part and b.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  while (true) {
    auto at = text.find(separator);
    out.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return out;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  std::int32_t value = 0;
  // Leading spaces or a plus sign fail, and so does a value outside the 32-bit range.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace lexo::disk::media
