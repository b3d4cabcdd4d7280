// Reading the line-based sources of the media steps: lines with their numbers, fields, whole
// numbers. Problems found in a source carry its place (file, line).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/disk_text.h"

namespace lexo::disk::media {

using Problems = std::vector<std::pair<SourcePlace, std::string>>;

struct SourceLine {
  int number = 0;  // from 1
  std::string_view text;
};

// The lines of a text (LF or CR LF ends, the CR dropped) without the blank ones and those that
// start with '#'.
std::vector<SourceLine> SourceLines(std::string_view text);

// The parts of a text between separators (one part more than there are separators).
std::vector<std::string> Split(std::string_view text, char separator);

// A whole decimal number filling the text, or nothing.
std::optional<std::int32_t> ParseInteger(std::string_view text);

}  // namespace lexo::disk::media
