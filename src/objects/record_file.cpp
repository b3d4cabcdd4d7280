// Reading 272-byte record files: the size must match the count exactly, and every text is
// read inside its own record.
#include "objects/record_file.h"

#include <cstring>

#include "plat/dib_format.h"
#include "plat/stream.h"

namespace lexo {

std::vector<RecordFileEntry> ParseRecordFile(std::string_view bytes) {
  if (bytes.size() < 2) return {};
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t count = plat::ReadLittle16(data);
  // A short or long file is not trusted at all: a record cut short would be read past the end.
  if (bytes.size() != 2 + kRecordSize * count) return {};
  std::vector<RecordFileEntry> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = data + 2 + kRecordSize * i;
    RecordFileEntry entry;
    entry.first = static_cast<std::int32_t>(plat::ReadLittle32(record));
    entry.second = static_cast<std::int32_t>(plat::ReadLittle32(record + 8));
    const char* text = reinterpret_cast<const char*>(record + kRecordTextOffset);
    entry.text.assign(text, ::strnlen(text, kRecordTextSize));
    records.push_back(std::move(entry));
  }
  return records;
}

std::vector<RecordFileEntry> ReadRecordFile(std::string_view path) {
  std::optional<std::string> bytes = plat::ReadWholeFile(path);
  if (!bytes) return {};
  return ParseRecordFile(*bytes);
}

}  // namespace lexo
