// Picture sources of the window tests: byte readers over memory and a title's stored files.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/picture_files.h"
#include "window/dib.h"

namespace lexo::testing {

// Serves its bytes in order; once the read position has reached failAt_, every later Read returns
// -1, so a test can make a stream fail partway: with 10 bytes and failAt 4, Read(4) gives 4 and
// the next Read gives -1. The default of -1 never fails.
class MemoryReader : public ByteReader {
 public:
  explicit MemoryReader(Bytes bytes, long failAt = -1)
      : bytes_(std::move(bytes)), failAt_(failAt) {}
  long Read(void* buffer, long size) override {
    // The check comes before copying, so a read that starts below failAt_ still returns its full
    // count even if it runs past that point.
    if (failAt_ >= 0 && position_ >= static_cast<std::size_t>(failAt_)) return -1;
    // At the end size() - position_ is 0, so Read returns 0 rather than -1.
    std::size_t n = std::min(static_cast<std::size_t>(size), bytes_.size() - position_);
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<long>(n);
  }

 private:
  Bytes bytes_;
  std::size_t position_ = 0;
  long failAt_;
};

// A title's stored files held in memory.
class MemoryTitle : public StoredFiles {
 public:
  void Add(std::string name, Bytes bytes) {
    files_.emplace_back(std::move(name), std::move(bytes));
  }
  // Linear search by exact name: with duplicate names the first Add wins, and each open gives a
  // new reader at position 0. An unknown name gives null.
  std::unique_ptr<ByteReader> OpenStoredFile(std::string_view name) override {
    for (auto& [n, b] : files_) {
      if (n == name) return std::make_unique<MemoryReader>(b);
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, Bytes>> files_;
};

}  // namespace lexo::testing
