// Reading article pictures from the disk folder or from a title's stored files.
#include "objects/topic_view_pictures.h"

#include "mv/title.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "window/dib_jpeg.h"

namespace lexo {
namespace {

// Owns the title's stored-file handle and closes it on destruction; copying is deleted so the
// handle is closed exactly once.
class BaggageReader : public ByteReader {
 public:
  explicit BaggageReader(HMVBAGGAGE baggage) : baggage_(baggage) {}
  ~BaggageReader() override { MVBaggageClose(baggage_); }
  BaggageReader(const BaggageReader&) = delete;
  BaggageReader& operator=(const BaggageReader&) = delete;
  long Read(void* buffer, long size) override {
    // The requested size is narrowed to 32 bits for the runtime call; the runtime's result is
    // returned as the read count.
    return lMVBaggageRead(baggage_, buffer, static_cast<std::int32_t>(size));
  }

 private:
  HMVBAGGAGE baggage_;
};

// Adapts an opened disk stream to ByteReader, reporting the byte count the stream read.
class FileReader : public ByteReader {
 public:
  explicit FileReader(std::unique_ptr<plat::Stream> stream) : stream_(std::move(stream)) {}
  long Read(void* buffer, long size) override {
    return static_cast<long>(stream_->Read(buffer, static_cast<std::size_t>(size)));
  }

 private:
  std::unique_ptr<plat::Stream> stream_;
};

bool IsStoredName(std::string_view name) {
  // Only a leading "!" marks a stored name; an empty name is never stored.
  return !name.empty() && name.front() == '!';
}

}  // namespace

std::unique_ptr<ByteReader> TitleStoredFiles::OpenStoredFile(std::string_view name) {
  // Returns null without a title, for an empty name, or when the title cannot open the file; the
  // error code is not examined.
  if (!title_ || name.empty()) return nullptr;
  std::string text(name);
  std::int32_t error = 0;
  HMVBAGGAGE baggage = hMVBaggageOpen(title_, text.c_str(), 0, &error);
  if (!baggage) return nullptr;
  return std::make_unique<BaggageReader>(baggage);
}

namespace {

std::unique_ptr<ByteReader> OpenTopicPicture(std::string_view name, HMVTITLE title) {
  // "!pic.jpg" opens "pic.jpg" from the title, while "pic.jpg" opens OnDisk("pic.jpg"); a lone "!"
  // leaves an empty name and gives null.
  if (IsStoredName(name)) {
    TitleStoredFiles files(title);
    return files.OpenStoredFile(name.substr(1));
  }
  if (name.empty()) return nullptr;
  auto stream = plat::Stream::Open(OnDisk(name), plat::StreamMode::ReadBinary);
  if (!stream) return nullptr;
  return std::make_unique<FileReader>(std::move(stream));
}

}  // namespace

Dib ReadTopicPicture(std::string_view name, HMVTITLE title) {
  Dib picture;
  // An unopened reader leaves the picture empty.
  if (auto reader = OpenTopicPicture(name, title)) picture.LoadJpeg(*reader);
  return picture;
}

std::optional<plat::Size> ReadTopicPictureSize(std::string_view name, HMVTITLE title) {
  auto reader = OpenTopicPicture(name, title);
  if (!reader) return std::nullopt;
  return ReadJpegSize(*reader);
}

std::string TopicPictureKey(std::string_view name, HMVTITLE title) {
  // A title with path "T" and name "!a" gives "T|!a", keeping the "!"; a title handle with no
  // engine gives an empty key.
  if (!IsStoredName(name)) return OnDisk(name);
  auto engine = mv::TitleOfHandle(title);
  if (!engine) return {};
  return engine->Path() + "|" + std::string(name);
}

}  // namespace lexo
