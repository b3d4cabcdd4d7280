// 272-byte record files written by the tests: scale marks, time-line events.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "plat/dib_format.h"
#include "plat/stream.h"

namespace lexo::testing {

// One record holds two signed 32-bit numbers and text that fills the rest of the 272 bytes.
struct TestRecord {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::string text;  // code page 1251; at most 256 bytes are written
};

// Lays out a 2-byte little-endian record count followed by 272-byte records: first at offset 0,
// second at offset 8, and text from offset 16 for up to 256 bytes, since 16 + 256 = 272; every
// other byte stays zero. Two records give 2 + 544 = 546 bytes.
inline std::string RecordFileBytes(const std::vector<TestRecord>& records) {
  std::string bytes(2 + 272 * records.size(), '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  plat::WriteLittle16(data, static_cast<std::uint16_t>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::uint8_t* record = data + 2 + 272 * i;
    plat::WriteLittle32(record, static_cast<std::uint32_t>(records[i].first));
    plat::WriteLittle32(record + 8, static_cast<std::uint32_t>(records[i].second));
    std::memcpy(record + 16, records[i].text.data(),
                std::min<std::size_t>(records[i].text.size(), 256));
  }
  return bytes;
}

inline void WriteRecordFile(const std::string& path, const std::vector<TestRecord>& records) {
  plat::WriteWholeFile(path, RecordFileBytes(records));
}

}  // namespace lexo::testing
