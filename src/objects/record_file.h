// The one reader of 272-byte record files: a 16-bit count, then that many records of two
// numbers and a text. Scale marks, time-line events, timeline positions and hotspots use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexo {

struct RecordFileEntry {
  std::int32_t first = 0;   // at 0
  std::int32_t second = 0;  // at 8
  std::string text;         // at 16, up to its zero and never past its 256 bytes
};

inline constexpr std::size_t kRecordSize = 272;
inline constexpr std::size_t kRecordTextOffset = 16;
inline constexpr std::size_t kRecordTextSize = 256;

// The records of a file's bytes; none unless the size is exactly 2 + 272 x count.
std::vector<RecordFileEntry> ParseRecordFile(std::string_view bytes);
// The records of a file; none when it is missing or its size is wrong.
std::vector<RecordFileEntry> ReadRecordFile(std::string_view path);

}  // namespace lexo
