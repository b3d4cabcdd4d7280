// Streams over program paths: the one way the program opens a file by name.
#include "plat/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "plat/path.h"
#include "plat/program_overlay.h"

namespace plat {

std::unique_ptr<Stream> Stream::Open(std::string_view path, StreamMode mode) {
  // Reading modes resolve the path for reading; keep is true for the modes that keep an existing
  // file's content.
  bool reading = mode == StreamMode::ReadText || mode == StreamMode::ReadBinary;
  bool keep = mode == StreamMode::AppendText || mode == StreamMode::AppendBinary ||
              mode == StreamMode::UpdateBinary;
  auto host = reading ? ResolveForReading(path) : ResolveForWriting(path, keep);
  if (!host) return nullptr;
  // Every stream opens in binary; text streams get their CR LF handling in GetChar and WriteText
  // instead.
  const char* how = "rb";
  switch (mode) {
    case StreamMode::ReadText:
    case StreamMode::ReadBinary:
      how = "rb";
      break;
    case StreamMode::WriteText:
    case StreamMode::WriteBinary:
      how = "wb";
      break;
    case StreamMode::AppendText:
    case StreamMode::AppendBinary:
      how = "ab";
      break;
    case StreamMode::UpdateBinary:
      how = "r+b";
      break;
  }
  std::FILE* file = std::fopen(host->c_str(), how);
  if (!file) return nullptr;
  // A folder opens for reading on this host but reads as nothing: it is no file.
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  // Only the text modes convert line ends.
  bool text = mode == StreamMode::ReadText || mode == StreamMode::WriteText ||
              mode == StreamMode::AppendText;
  return std::unique_ptr<Stream>(new Stream(file, text));
}

Stream::Stream(std::FILE* file, bool text) : file_(file), text_(text) {}

Stream::~Stream() {
  std::fclose(file_);
}

int Stream::GetChar() {
  // lastLength_ records how many bytes this call used (0, 1 or 2), so StepBack can undo it.
  int ch = std::getc(file_);
  lastLength_ = ch == EOF ? 0 : 1;
  if (ch == EOF) return kEnd;
  // In text mode a CR LF pair reads as one '\n'; a lone CR comes back as it is, with the byte
  // after it pushed back.
  if (text_ && ch == '\r') {
    int next = std::getc(file_);
    if (next == '\n') {
      lastLength_ = 2;
      return '\n';
    }
    if (next != EOF) std::ungetc(next, file_);
  }
  return ch;
}

void Stream::StepBack() {
  // Undoes only the last GetChar; a second call, or one after Read or a seek, does nothing.
  if (lastLength_ > 0) std::fseek(file_, -lastLength_, SEEK_CUR);
  lastLength_ = 0;
}

bool Stream::ReadLine(std::string& line) {
  line.clear();
  int ch = GetChar();
  // False only at end before any character; a last line without a newline still counts, and an
  // empty line gives true with an empty string. The '\n' is not stored, and in binary mode a CR
  // stays in the line.
  if (ch == kEnd) return false;
  while (ch != kEnd && ch != '\n') {
    line += static_cast<char>(ch);
    ch = GetChar();
  }
  return true;
}

std::size_t Stream::Read(void* buffer, std::size_t size) {
  lastLength_ = 0;
  return std::fread(buffer, 1, size, file_);
}

std::size_t Stream::Write(const void* data, std::size_t size) {
  return std::fwrite(data, 1, size, file_);
}

bool Stream::WriteText(std::string_view text) {
  // Text streams write each '\n' as CR LF: "a\nb" goes out as a, CR LF, b.
  if (!text_) return Write(text.data(), text.size()) == text.size();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    size_t stop = end == std::string_view::npos ? text.size() : end;
    if (Write(text.data() + start, stop - start) != stop - start) return false;
    if (end == std::string_view::npos) break;
    if (Write("\r\n", 2) != 2) return false;
    start = end + 1;
  }
  return true;
}

std::int64_t Stream::Tell() const {
  return std::ftell(file_);
}

bool Stream::Seek(std::int64_t offset) {
  lastLength_ = 0;
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

bool Stream::SeekToEnd() {
  lastLength_ = 0;
  return std::fseek(file_, 0, SEEK_END) == 0;
}

bool Stream::AtEnd() const {
  // True only once a read has hit the end.
  return std::feof(file_) != 0;
}

bool Stream::Flush() {
  return std::fflush(file_) == 0;
}

bool Stream::Failed() const {
  return std::ferror(file_) != 0;
}

std::optional<std::string> ReadWholeFile(std::string_view path) {
  auto stream = Stream::Open(path, StreamMode::ReadBinary);
  if (!stream) return std::nullopt;
  std::string content;
  char chunk[65536];
  while (size_t got = stream->Read(chunk, sizeof chunk)) content.append(chunk, got);
  if (stream->Failed()) return std::nullopt;
  return content;
}

namespace {

WriteFaults& Faults() {
  static WriteFaults faults;
  return faults;
}

// Writes everything, retrying interrupted and partial writes; the test fault cuts it short.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t limit = bytes.size();
  // The test fault caps the write: ten bytes with failAfterBytes 4 write four and return false. A
  // cap at or above the size has no effect. A write of zero bytes counts as failure.
  if (Faults().failAfterBytes) limit = std::min(limit, *Faults().failAfterBytes);
  std::size_t done = 0;
  while (done < limit) {
    ssize_t wrote = ::write(fd, bytes.data() + done, limit - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return done == bytes.size();
}

void SyncFolder(const std::string& file) {
  std::size_t slash = file.rfind('/');
  // The parent folder: "d/f" gives "d", "/f" gives "/", a bare name gives ".". Syncing it makes
  // the rename durable; failures here are ignored.
  std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetWriteFaults(const WriteFaults& faults) {
  Faults() = faults;
}

// Writes a temporary file beside the target, copies the old permission bits onto it, syncs it,
// then renames it over the target. Any failure removes the temporary file and leaves the old file
// as it was. A folder as target is refused.
bool WriteWholeFile(std::string_view path, std::string_view bytes) {
  auto host = ResolveForWriting(path, false);
  if (!host) return false;
  struct stat old {};
  bool hadOld = ::stat(host->c_str(), &old) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) return false;
  const std::string temporary = *host + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  if (hadOld) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close runs even after an earlier failure, so the descriptor is always released.
  ok = ::close(fd) == 0 && ok;
  // The failRename test fault skips the rename and takes the failure path.
  ok = ok && !Faults().failRename && ::rename(temporary.c_str(), host->c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(*host);
  return true;
}

}  // namespace plat
