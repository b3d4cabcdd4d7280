// 272-byte record files.
#include "record_file.h"

#include <charconv>

#include "riff.h"

namespace lexo::disk::media {

// Each record is four 32-bit words and 256 text bytes, so n records take 2 + 272 n bytes; three
// records give 818. The count is a single 16-bit word, which is why more than 65535 records is
// refused.
std::optional<std::vector<std::uint8_t>> EncodeRecords(const std::vector<Record>& records) {
  if (records.size() > 0xFFFF) return std::nullopt;
  ByteSink sink;
  sink.U16(static_cast<std::uint32_t>(records.size()));
  for (const Record& r : records) {
    // A text needs room for its ending zero, so it may hold at most 255 bytes; an inner zero byte
    // is refused because ReadRecords would end the text there.
    if (r.text.size() >= kRecordTextSize || r.text.find('\0') != std::string::npos)
      return std::nullopt;
    sink.U32(static_cast<std::uint32_t>(r.first));
    sink.U32(0);
    sink.U32(static_cast<std::uint32_t>(r.second));
    sink.U32(0);
    // Shorter texts are padded with zero bytes to the full 256.
    for (std::size_t i = 0; i < kRecordTextSize; ++i)
      sink.U8(i < r.text.size() ? static_cast<unsigned char>(r.text[i]) : 0);
  }
  return sink.Take();
}

std::optional<std::vector<Record>> ReadRecords(std::span<const std::uint8_t> bytes,
                                               std::string& problem) {
  if (bytes.size() < 2) {
    problem = "shorter than its count";
    return std::nullopt;
  }
  std::size_t count = Get16(bytes, 0);
  // The exact-size check comes before the loop, so every subspan and Get32 below stays inside the
  // bytes; any extra or missing byte fails the whole file.
  if (bytes.size() != 2 + count * kRecordSize) {
    problem = std::to_string(bytes.size()) + " bytes for " + std::to_string(count) +
              " records (want " + std::to_string(2 + count * kRecordSize) + ")";
    return std::nullopt;
  }
  std::vector<Record> records;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = 2 + i * kRecordSize;
    if (Get32(bytes, at + 4) != 0 || Get32(bytes, at + 12) != 0) {
      problem = "record " + std::to_string(i) + ": the unused words are not zero";
      return std::nullopt;
    }
    auto text = bytes.subspan(at + 16, kRecordTextSize);
    // The text ends at its first zero byte; whatever follows it in the 256 bytes is not checked.
    std::size_t end = 0;
    while (end < text.size() && text[end] != 0) ++end;
    if (end == text.size()) {
      problem = "record " + std::to_string(i) + ": the text has no ending zero";
      return std::nullopt;
    }
    records.push_back({static_cast<std::int32_t>(Get32(bytes, at)),
                       static_cast<std::int32_t>(Get32(bytes, at + 8)),
                       std::string(reinterpret_cast<const char*>(text.data()), end)});
  }
  return records;
}

std::string CheckYearPositions(const std::vector<Record>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    int year = 0;
    const std::string& text = records[i].text;
    // from_chars takes an optional minus sign but no plus sign or spaces, and an empty text fails,
    // so all of these give the not-a-year reason.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (ec != std::errc() || end != text.data() + text.size())
      return "record " + std::to_string(i) + ": '" + text + "' is not a year";
    if (i == 0) continue;
    // The previous text already passed this check on the earlier turn, so its parse result can be
    // left unchecked.
    int previous = 0;
    std::from_chars(records[i - 1].text.data(),
                    records[i - 1].text.data() + records[i - 1].text.size(), previous);
    if (year <= previous)
      return "record " + std::to_string(i) + ": year " + text + " does not increase";
    if (records[i].first <= records[i - 1].first)
      return "record " + std::to_string(i) + ": position " + std::to_string(records[i].first) +
             " does not increase";
  }
  return {};
}

}  // namespace lexo::disk::media
