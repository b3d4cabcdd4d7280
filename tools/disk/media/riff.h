// Little-endian byte building and reading shared by the WAVE and AVI writers and readers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lexo::disk::media {

class ByteSink {
 public:
  void U8(std::uint32_t value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void U16(std::uint32_t value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value);
    U16(value >> 16);
  }
  void FourCc(std::string_view code) {
    for (std::size_t i = 0; i < 4; ++i)
      U8(i < code.size() ? static_cast<unsigned char>(code[i]) : ' ');
  }
  void Bytes(std::span<const std::uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
  }

  // Opens a chunk ("RIFF"/"LIST" with a form type, or a plain chunk); Close writes its size
  // and the pad byte an odd size needs.
  std::size_t Open(std::string_view id, std::string_view form = {}) {
    FourCc(id);
    std::size_t at = bytes_.size();
    U32(0);
    if (!form.empty()) FourCc(form);
    return at;
  }
  void Close(std::size_t sizeAt) {
    auto size = static_cast<std::uint32_t>(bytes_.size() - sizeAt - 4);
    Patch32(sizeAt, size);
    if (size & 1) U8(0);
  }
  void Patch32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  std::size_t Size() const { return bytes_.size(); }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

inline std::uint32_t Get16(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8;
}
inline std::uint32_t Get32(std::span<const std::uint8_t> data, std::size_t at) {
  return Get16(data, at) | Get16(data, at + 2) << 16;
}
inline bool IsFourCc(std::span<const std::uint8_t> data, std::size_t at, std::string_view code) {
  return at + 4 <= data.size() &&
         std::string_view(reinterpret_cast<const char*>(data.data() + at), 4) == code;
}

}  // namespace lexo::disk::media
