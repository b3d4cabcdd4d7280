// Files of 272-byte records (timeline events and year positions): a 16-bit count, then per
// record a 32-bit number, 4 zero bytes, another 32-bit number, 4 zero bytes and 256 bytes of
// code page 1251 text ended by a zero byte. Written here, and read back strictly for the checker.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lexo::disk::media {

inline constexpr std::size_t kRecordSize = 272;
inline constexpr std::size_t kRecordTextSize = 256;

struct Record {
  std::int32_t first = 0;   // events: start position; year positions: the position
  std::int32_t second = 0;  // events: end position; year positions: 0
  std::string text;         // code page 1251, at most 255 bytes
};

// Nothing when there are more than 65535 records or a text does not fit.
std::optional<std::vector<std::uint8_t>> EncodeRecords(const std::vector<Record>& records);

// The records of a file that is exactly 2 + 272 n bytes with every text ended inside its 256
// bytes and zero in the unused words; otherwise nothing and the reason.
std::optional<std::vector<Record>> ReadRecords(std::span<const std::uint8_t> bytes,
                                               std::string& problem);

// For a year-position file: the years (the texts read as signed numbers) and the positions both
// increase. Empty when they do, else the reason.
std::string CheckYearPositions(const std::vector<Record>& records);

}  // namespace lexo::disk::media
