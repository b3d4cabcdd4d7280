// Reading clips: every chunk size is checked against its container before anything is read
// from it, frame sizes are capped, and a file the reader does not understand is refused with a
// reason instead of being half played.
#include "article/media_clip.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "objects/time_line_object.h"
#include "plat/cp1251.h"
#include "plat/dib_format.h"
#include "plat/stream.h"

namespace lexo {
namespace {

// Packs the first character into the lowest byte, the order U32 reads from a file, so
// FourCc("RIFF") equals U32 of the bytes 'R','I','F','F'.
constexpr std::uint32_t FourCc(const char (&text)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

constexpr std::uint32_t kRiff = FourCc("RIFF");
constexpr std::uint32_t kList = FourCc("LIST");
constexpr std::uint32_t kWave = FourCc("WAVE");
constexpr std::uint32_t kAvi = FourCc("AVI ");
constexpr std::uint32_t kFormat = FourCc("fmt ");
constexpr std::uint32_t kData = FourCc("data");
constexpr std::uint32_t kHeaders = FourCc("hdrl");
constexpr std::uint32_t kMainHeader = FourCc("avih");
constexpr std::uint32_t kStreamList = FourCc("strl");
constexpr std::uint32_t kStreamHeader = FourCc("strh");
constexpr std::uint32_t kStreamFormat = FourCc("strf");
constexpr std::uint32_t kMovie = FourCc("movi");
constexpr std::uint32_t kRecord = FourCc("rec ");
constexpr std::uint32_t kVideoStream = FourCc("vids");
constexpr std::uint32_t kAudioStream = FourCc("auds");
constexpr std::uint16_t kPcmFormat = 1;
// The highest sample rate ReadPcmFormat accepts; a higher rate makes the format count as not plain
// PCM.
constexpr std::uint32_t kMaxSoundRate = 192000;

using Bytes = std::span<const std::uint8_t>;

// No bounds check here: every caller has already checked that the bytes at `at` lie inside
// `bytes`.
std::uint32_t U32(Bytes bytes, std::size_t at) {
  return plat::ReadLittle32(bytes.data() + at);
}
std::uint16_t U16(Bytes bytes, std::size_t at) {
  return plat::ReadLittle16(bytes.data() + at);
}

// Upper-cases each of the four characters, so a code written "mjpg" matches as well as "MJPG".
bool IsMotionJpeg(std::uint32_t code) {
  std::uint8_t text[4];
  plat::WriteLittle32(text, code);
  for (std::uint8_t& c : text) c = static_cast<std::uint8_t>(std::toupper(c));
  return plat::ReadLittle32(text) == FourCc("MJPG");
}

// Shows a codec in the refusal text; any byte outside printable ASCII becomes '?'.
std::string CodeText(std::uint32_t code) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((code >> (8 * i)) & 0xFF);
    text += c >= 0x20 && c < 0x7F ? c : '?';
  }
  return text;
}

// One chunk of a RIFF list: its code and its body, which lies inside the list.
struct Chunk {
  // id is the four-character code, body the offset just past the 8-byte header, size the declared
  // length without the padding byte.
  std::uint32_t id = 0;
  std::size_t body = 0;
  std::size_t size = 0;
};

// The chunks of bytes [from, to); false when one of them runs past `to`.
bool Chunks(Bytes bytes, std::size_t from, std::size_t to, std::vector<Chunk>& out) {
  // Each chunk is an 8-byte header (code, size) and its body, and an odd body is followed by one
  // padding byte: a chunk at 12 of size 5 has its body at 20 and the next chunk at 26. Fewer than
  // 8 bytes left before `to` end the walk without error.
  std::size_t at = from;
  while (at + 8 <= to) {
    Chunk chunk{U32(bytes, at), at + 8, U32(bytes, at + 4)};
    // body is at most `to`, so `to - chunk.body` cannot wrap, and comparing this way keeps body +
    // size from overflowing.
    if (chunk.size > to - chunk.body) return false;
    out.push_back(chunk);
    at = chunk.body + chunk.size + (chunk.size & 1);
  }
  return true;
}

struct PcmFormat {
  std::uint32_t rate = 0;
  int channels = 0;
  int bits = 0;
};

// A plain PCM format of 1 or 2 channels of 8 or 16 bits whose block and byte rate agree.
std::optional<PcmFormat> ReadPcmFormat(Bytes body) {
  // Fields sit at the PCM layout's offsets: tag 0, channels 2, rate 4, byte rate 8, block 12, bits
  // 14.
  if (body.size() < 16 || U16(body, 0) != kPcmFormat) return std::nullopt;
  PcmFormat format{U32(body, 4), U16(body, 2), U16(body, 14)};
  std::uint32_t block = U16(body, 12);
  // For example 22050 Hz stereo 16-bit needs a block of 4 and a byte rate of 88200; any mismatch
  // refuses the format.
  if (format.channels < 1 || format.channels > 2 || (format.bits != 8 && format.bits != 16) ||
      format.rate == 0 || format.rate > kMaxSoundRate ||
      block != static_cast<std::uint32_t>(format.channels * format.bits / 8) ||
      U32(body, 8) != format.rate * block) {
    return std::nullopt;
  }
  return format;
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  plat::WriteLittle32(bytes, value);
  out.insert(out.end(), bytes, bytes + 4);
}

void Append16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  std::uint8_t bytes[2];
  plat::WriteLittle16(bytes, value);
  out.insert(out.end(), bytes, bytes + 2);
}

// The width and height of a JPEG's frame header, read before any decoding.
std::optional<std::pair<std::int32_t, std::int32_t>> JpegSize(Bytes jpeg) {
  // Walks the marker segments after the start-of-image marker up to the first frame header,
  // checking that each segment's length lies inside the data before reading or skipping it.
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    if (jpeg[at] != 0xFF) return std::nullopt;
    std::uint8_t marker = jpeg[at + 1];
    // A run of 0xFF bytes is fill before a marker and is stepped over one byte at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
    if (length < 2 || at + 2 + length > jpeg.size()) return std::nullopt;
    // C0 to CF are frame headers except C4, C8 and CC, which are other kinds of segment.
    bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // The length counts its own two bytes, so 7 covers precision, height and width, which lie 3
      // and 5 bytes past the length field.
      if (length < 7) return std::nullopt;
      std::int32_t height = jpeg[at + 5] << 8 | jpeg[at + 6];
      std::int32_t width = jpeg[at + 7] << 8 | jpeg[at + 8];
      return std::pair{width, height};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::string LowerExtension(std::string_view name) {
  // Only a dot after the last slash or backslash counts, so "dir.v1\clip" has no extension; the
  // result is lower-cased, so "CLIP.AVI" gives "avi".
  std::size_t dot = name.rfind('.');
  std::size_t slash = name.find_last_of("\\/");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return plat::cp1251::ToLower(name.substr(dot + 1));
}

}  // namespace

MediaClip MediaClip::Refused(std::string problem) {
  MediaClip clip;
  clip.problem_ = std::move(problem);
  return clip;
}

std::uint32_t MediaClip::DurationMs() const {
  switch (kind_) {
    case ClipKind::Sound: {
      // For example 88200 bytes of 22050 Hz stereo 16-bit, at 88200 bytes a second, give 1000 ms;
      // a zero rate gives 0 instead of a division.
      std::size_t bytes = wave_.size() - soundData_;
      std::uint64_t rate = static_cast<std::uint64_t>(soundRate_) * soundChannels_ * soundBits_ / 8;
      return rate ? static_cast<std::uint32_t>(bytes * 1000 / rate) : 0;
    }
    case ClipKind::Video:
    case ClipKind::Strip:
      // For example 30 frames of 83333 µs give 2499 ms.
      return static_cast<std::uint32_t>(frames_.size() * frameMicros_ / 1000);
    case ClipKind::Unplayable:
      break;
  }
  return 0;
}

int MediaClip::FrameAt(std::uint32_t ms) const {
  if (frames_.empty() || frameMicros_ == 0) return 0;
  // At 100000 µs a frame, 350 ms gives index 3; a strip of 3 tiles wraps that to 0, while a video
  // clamps to its last frame.
  auto index = static_cast<std::uint32_t>(std::uint64_t{ms} * 1000 / frameMicros_);
  if (kind_ == ClipKind::Strip) return static_cast<int>(index % frames_.size());
  return static_cast<int>(
      std::min<std::uint32_t>(index, static_cast<std::uint32_t>(frames_.size() - 1)));
}

std::vector<int> MediaClip::Peaks(int columns) const {
  // Always returns max(columns, 0) entries, all zero when there is no sound.
  std::vector<int> peaks(static_cast<std::size_t>(std::max(columns, 0)), 0);
  if (wave_.empty() || columns <= 0 || soundBits_ == 0) return peaks;
  // Each sample counts on its own, so both channels of a stereo frame land in the same column in
  // turn.
  std::size_t sampleBytes = static_cast<std::size_t>(soundBits_ / 8);
  std::size_t samples = (wave_.size() - soundData_) / sampleBytes;
  if (samples == 0) return peaks;
  for (std::size_t i = 0; i < samples; ++i) {
    const std::uint8_t* p = wave_.data() + soundData_ + i * sampleBytes;
    // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: an 8-bit 0 gives
    // -32768 and a peak of 1000, while a 16-bit 32767 gives 999.
    int level = soundBits_ == 8 ? (p[0] - 128) * 256 : static_cast<std::int16_t>(p[0] | p[1] << 8);
    int value = std::abs(level) * 1000 / 32768;
    // Spreads the samples evenly: with 1000 samples and 10 columns, samples 0 to 99 go to column
    // 0.
    std::size_t column = i * static_cast<std::size_t>(columns) / samples;
    peaks[column] = std::max(peaks[column], value);
  }
  return peaks;
}

bool MediaClip::DecodeFrame(int index, Dib& out) const {
  // Strips cut their frame from the stored picture; the frames_ spans are read only for videos.
  if (index < 0 || index >= FrameCount()) return false;
  if (kind_ == ClipKind::Strip) return DecodeStripFrame(index, out);
  if (kind_ != ClipKind::Video) return false;
  const ClipFrameSpan& frame = frames_[static_cast<std::size_t>(index)];
  Bytes jpeg(data_.data() + frame.offset, frame.size);
  // The JPEG's own size is checked against the cap before decoding, so an oversized frame is never
  // decoded.
  auto size = JpegSize(jpeg);
  if (!size || size->first < 1 || size->second < 1 || size->first > kMaxClipFrameSide ||
      size->second > kMaxClipFrameSide) {
    return false;
  }
  MemoryByteReader reader(jpeg);
  Dib decoded;
  if (!decoded.LoadJpeg(reader)) return false;
  // out is replaced only after a whole decode, so a failure leaves the previous picture.
  out = std::move(decoded);
  return true;
}

bool MediaClip::DecodeStripFrame(int index, Dib& out) const {
  // An 8-bit pixel is one byte, so tile `index` starts `index * tileLength_` bytes into each strip
  // row: with tiles 32 wide, tile 3 takes bytes 96 to 127.
  const std::int64_t start = static_cast<std::int64_t>(index) * tileLength_;
  const std::int64_t tileStride = plat::DibStride(tileLength_, 8);
  // A whole BMP file in memory: 14-byte file header, 40-byte info header, 1024-byte palette of 256
  // colours, then the rows at the tile's own stride.
  std::vector<std::uint8_t> file(14 + 40 + 1024 + static_cast<std::size_t>(tileStride * height_));
  file[0] = 'B';
  file[1] = 'M';
  plat::WriteLittle32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
  plat::WriteLittle32(file.data() + 10, TimeLineObject::kHeaderBytes);
  plat::DibHeader info;
  info.width = tileLength_;
  info.height = height_;
  info.bitCount = 8;
  info.coloursUsed = 256;
  plat::WriteDibHeader(info, file.data() + 14);
  // The palette comes unchanged from the strip, which holds it right after its own 54 header
  // bytes.
  std::memcpy(file.data() + 54, data_.data() + 54, 1024);
  // Rows are copied in the strip's order, so the tile keeps the strip's orientation.
  for (std::int32_t row = 0; row < height_; ++row) {
    const std::uint8_t* from =
        data_.data() + TimeLineObject::kHeaderBytes + row * stripStride_ + start;
    std::memcpy(file.data() + TimeLineObject::kHeaderBytes + row * tileStride, from,
                static_cast<std::size_t>(tileLength_));
  }
  Dib decoded;
  if (!decoded.LoadBmp(file)) return false;
  out = std::move(decoded);
  return true;
}

bool MediaClip::ReadWave(Bytes bytes) {
  // Offsets 0 and 8 hold "RIFF" and "WAVE"; offset 4 holds the size of everything after the first
  // 8 bytes.
  if (bytes.size() < 12 || U32(bytes, 0) != kRiff || U32(bytes, 8) != kWave) {
    problem_ = "not a RIFF WAVE file";
    return false;
  }
  // The RIFF size bounds the walk, so any bytes past the declared end are ignored.
  std::size_t end = std::min<std::size_t>(bytes.size(), std::size_t{8} + U32(bytes, 4));
  std::vector<Chunk> chunks;
  // A declared size larger than the file is refused before any chunk is read.
  if (static_cast<std::uint64_t>(U32(bytes, 4)) + 8 > bytes.size() ||
      !Chunks(bytes, 12, end, chunks)) {
    problem_ = "the file is cut short";
    return false;
  }
  std::optional<PcmFormat> format;
  const Chunk* data = nullptr;
  for (const Chunk& chunk : chunks) {
    // Only the first format chunk and the first data chunk count; later ones are ignored.
    if (chunk.id == kFormat && !format)
      format = ReadPcmFormat(bytes.subspan(chunk.body, chunk.size));
    if (chunk.id == kData && !data) data = &chunk;
  }
  if (!format) {
    problem_ = "the sound is not plain PCM";
    return false;
  }
  std::size_t block = static_cast<std::size_t>(format->channels * format->bits / 8);
  // Less than one whole block of samples counts as no sound.
  if (!data || data->size < block) {
    problem_ = "the sound is empty";
    return false;
  }
  // The image keeps only the header and the data: what the wave device and the peaks read.
  soundRate_ = format->rate;
  // BuildWave reads the rate, channels and bits, so all three are set before it runs.
  soundChannels_ = format->channels;
  soundBits_ = format->bits;
  // Bytes of a partial last block are dropped: 1023 bytes in 4-byte blocks keep 1020.
  BuildWave(bytes.subspan(data->body, data->size / block * block));
  kind_ = ClipKind::Sound;
  return true;
}

void MediaClip::BuildWave(Bytes samples) {
  // Writes the 44-byte header of a plain PCM file; the RIFF size 36 + data covers "WAVE", the
  // 24-byte format chunk and the data chunk's header.
  std::uint32_t block = static_cast<std::uint32_t>(soundChannels_ * soundBits_ / 8);
  wave_.clear();
  wave_.reserve(44 + samples.size());
  Append32(wave_, kRiff);
  Append32(wave_, static_cast<std::uint32_t>(36 + samples.size()));
  Append32(wave_, kWave);
  Append32(wave_, kFormat);
  Append32(wave_, 16);
  Append16(wave_, kPcmFormat);
  Append16(wave_, static_cast<std::uint16_t>(soundChannels_));
  Append32(wave_, soundRate_);
  Append32(wave_, soundRate_ * block);
  Append16(wave_, static_cast<std::uint16_t>(block));
  Append16(wave_, static_cast<std::uint16_t>(soundBits_));
  Append32(wave_, kData);
  Append32(wave_, static_cast<std::uint32_t>(samples.size()));
  // soundData_ ends up as 44, the offset from which DurationMs and Peaks count samples.
  soundData_ = wave_.size();
  wave_.insert(wave_.end(), samples.begin(), samples.end());
}

bool MediaClip::ReadAvi() {
  // data_ already holds the file, copied by ReadMediaClip; the frame spans recorded below are
  // offsets into it.
  Bytes bytes(data_);
  if (bytes.size() < 12 || U32(bytes, 0) != kRiff || U32(bytes, 8) != kAvi) {
    problem_ = "not a RIFF AVI file";
    return false;
  }
  std::vector<Chunk> top;
  if (static_cast<std::uint64_t>(U32(bytes, 4)) + 8 > bytes.size() ||
      !Chunks(bytes, 12, 8 + std::size_t{U32(bytes, 4)}, top)) {
    problem_ = "the file is cut short";
    return false;
  }
  auto listOf = [&](const Chunk& chunk, std::vector<Chunk>& inner) {
    // A list's body begins with its 4-byte list type, so its chunks start 4 bytes in.
    return chunk.size >= 4 && Chunks(bytes, chunk.body + 4, chunk.body + chunk.size, inner);
  };

  std::uint32_t microsPerFrame = 0;
  int videoStream = -1;
  int audioStream = -1;
  std::uint32_t videoCodec = 0;
  std::uint32_t scale = 0;
  std::uint32_t rate = 0;
  std::optional<PcmFormat> sound;
  const Chunk* movie = nullptr;
  for (const Chunk& chunk : top) {
    // A "movi" list is noted in passing; only "hdrl" lists are searched for headers.
    if (chunk.id == kList && chunk.size >= 4 && U32(bytes, chunk.body) == kMovie) movie = &chunk;
    if (chunk.id != kList || chunk.size < 4 || U32(bytes, chunk.body) != kHeaders) continue;
    std::vector<Chunk> headers;
    if (!listOf(chunk, headers)) {
      problem_ = "a header runs past its list";
      return false;
    }
    int stream = 0;
    for (const Chunk& header : headers) {
      // The main header gives a fallback frame time at offset 0 and a frame size at offsets 32 and
      // 36; a video stream's own format overrides the size.
      if (header.id == kMainHeader && header.size >= 40) {
        microsPerFrame = U32(bytes, header.body);
        width_ = static_cast<std::int32_t>(U32(bytes, header.body + 32));
        height_ = static_cast<std::int32_t>(U32(bytes, header.body + 36));
      }
      // Streams are numbered by the order of their "strl" lists, which is the number movie chunk
      // codes carry.
      if (header.id != kList || header.size < 4 || U32(bytes, header.body) != kStreamList) continue;
      std::vector<Chunk> parts;
      if (!listOf(header, parts)) {
        problem_ = "a stream header runs past its list";
        return false;
      }
      std::uint32_t type = 0;
      std::uint32_t handler = 0;
      std::uint32_t streamScale = 0;
      std::uint32_t streamRate = 0;
      const Chunk* format = nullptr;
      for (const Chunk& part : parts) {
        // The stream header holds its type, handler, scale and rate at offsets 0, 4, 20 and 24.
        if (part.id == kStreamHeader && part.size >= 36) {
          type = U32(bytes, part.body);
          handler = U32(bytes, part.body + 4);
          streamScale = U32(bytes, part.body + 20);
          streamRate = U32(bytes, part.body + 24);
        }
        if (part.id == kStreamFormat) format = &part;
      }
      // Only the first video stream and the first audio stream with a PCM format are used.
      if (type == kVideoStream && videoStream < 0) {
        videoStream = stream;
        videoCodec = handler;
        scale = streamScale;
        rate = streamRate;
        if (format && format->size >= 40) {
          width_ = static_cast<std::int32_t>(U32(bytes, format->body + 4));
          // A negative height marks a top-down picture, so only its size is kept; the compression
          // code at offset 16 replaces the handler.
          height_ = std::abs(static_cast<std::int32_t>(U32(bytes, format->body + 8)));
          videoCodec = U32(bytes, format->body + 16);
        }
      } else if (type == kAudioStream && audioStream < 0 && format) {
        // A track in another format leaves the video silent rather than unplayable.
        sound = ReadPcmFormat(bytes.subspan(format->body, format->size));
        if (sound) audioStream = stream;
      }
      ++stream;
    }
  }
  if (videoStream < 0) {
    problem_ = "no video stream";
    return false;
  }
  if (!IsMotionJpeg(videoCodec)) {
    problem_ = "video codec '" + CodeText(videoCodec) + "' is not Motion-JPEG";
    return false;
  }
  if (width_ < 1 || height_ < 1 || width_ > kMaxClipFrameSide || height_ > kMaxClipFrameSide) {
    problem_ = "frame size out of range";
    return false;
  }
  // Kept in microseconds: 12 frames a second are 83.3 ms each, not 83.
  if (scale && rate) {
    // rate over scale is frames per second, so one frame lasts scale/rate seconds: scale 1 and
    // rate 12 give 83333 µs.
    frameMicros_ = std::uint64_t{scale} * 1000000 / rate;
  } else {
    frameMicros_ = microsPerFrame;
  }
  // Frame times outside 1 ms to 10 s are refused.
  if (frameMicros_ < 1000 || frameMicros_ > 10000000) {
    problem_ = "no usable frame rate";
    return false;
  }
  if (!movie) {
    problem_ = "no frames";
    return false;
  }

  std::vector<std::uint8_t> samples;
  // A movie chunk code such as "01wb" carries its stream number in its first two characters,
  // lowest bytes first; anything but two digits gives -1, which matches no stream.
  auto streamOf = [](std::uint32_t id) {
    int tens = static_cast<int>(id & 0xFF) - '0';
    int ones = static_cast<int>((id >> 8) & 0xFF) - '0';
    return tens >= 0 && tens <= 9 && ones >= 0 && ones <= 9 ? tens * 10 + ones : -1;
  };
  std::vector<Chunk> pending;
  if (!listOf(*movie, pending)) {
    problem_ = "a frame runs past the file";
    return false;
  }
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // Taken by value, because inserting into `pending` below can move its elements.
    const Chunk chunk = pending[i];
    if (chunk.id == kList && chunk.size >= 4 && U32(bytes, chunk.body) == kRecord) {
      std::vector<Chunk> inner;
      if (!listOf(chunk, inner)) {
        problem_ = "a frame runs past the file";
        return false;
      }
      // A "rec " list's chunks go right after it, so they are walked next in file order, nested
      // lists included.
      pending.insert(pending.begin() + static_cast<std::ptrdiff_t>(i) + 1, inner.begin(),
                     inner.end());
      continue;
    }
    int stream = streamOf(chunk.id);
    std::uint32_t kind = chunk.id >> 16;
    // The last two characters tell what the chunk holds: "dc" and "db" are video frames, "wb" is
    // audio.
    if (stream == videoStream && (kind == ('d' | 'c' << 8) || kind == ('d' | 'b' << 8))) {
      // A frame keeps only its offset and size in data_ and is decoded when it is shown.
      frames_.push_back({chunk.body, chunk.size});
    } else if (stream == audioStream && kind == ('w' | 'b' << 8)) {
      // Audio chunks are joined in order into one run of samples.
      samples.insert(samples.end(), bytes.begin() + static_cast<std::ptrdiff_t>(chunk.body),
                     bytes.begin() + static_cast<std::ptrdiff_t>(chunk.body + chunk.size));
    }
  }
  if (frames_.empty()) {
    problem_ = "no frames";
    return false;
  }
  // Set before the test because DecodeFrame decodes only video clips; a first frame that fails
  // turns the clip back into Unplayable.
  kind_ = ClipKind::Video;
  Dib first;
  if (!DecodeFrame(0, first)) {
    kind_ = ClipKind::Unplayable;
    frames_.clear();
    problem_ = "the first frame is not a JPEG picture";
    return false;
  }
  if (sound) {
    soundRate_ = sound->rate;
    soundChannels_ = sound->channels;
    soundBits_ = sound->bits;
    std::size_t block = static_cast<std::size_t>(sound->channels * sound->bits / 8);
    // Trimmed to whole blocks; a track shorter than one block leaves the video silent.
    samples.resize(samples.size() / block * block);
    if (!samples.empty()) BuildWave(samples);
  }
  return true;
}

bool MediaClip::ReadStrip(std::uint32_t delayMs) {
  // The parser gets only the header bytes, or the whole file if it is shorter, together with the
  // file's full size.
  std::string_view first(reinterpret_cast<const char*>(data_.data()),
                         std::min<std::size_t>(data_.size(), TimeLineObject::kHeaderBytes));
  std::optional<StripHeader> header =
      ParseStripHeader(first, static_cast<std::int64_t>(data_.size()), false);
  if (!header) {
    problem_ = "not an 8-bit picture strip with a tile count from 1 to its width";
    return false;
  }
  // Tiles are equal slices of the width: 320 pixels in 10 tiles give 32, and columns left over by
  // the division are never shown.
  tileLength_ = header->width / header->tileCount;
  if (tileLength_ > kMaxClipFrameSide || header->height > kMaxClipFrameSide) {
    problem_ = "frame size out of range";
    return false;
  }
  width_ = tileLength_;
  height_ = header->height;
  stripStride_ = header->stride;
  // 0 takes the default, so 100 ms a frame becomes 100000 µs.
  frameMicros_ = std::uint64_t{delayMs ? delayMs : kDefaultStripDelayMs} * 1000;
  // Strip frames need no spans: only their count is used, and the pixels are cut out at decode
  // time.
  frames_.assign(static_cast<std::size_t>(header->tileCount), {});
  kind_ = ClipKind::Strip;
  return true;
}

MediaClip ReadMediaClip(std::span<const std::uint8_t> bytes, std::string_view name,
                        std::uint32_t delayMs) {
  // The kind comes from the extension alone, not from the bytes.
  std::string extension = LowerExtension(name);
  MediaClip clip;
  if (extension == "wav") {
    clip.ReadWave(bytes);
  } else if (extension == "avi") {
    // Videos and strips keep the file because their frames are read from it later; a sound keeps
    // only the rebuilt wave.
    clip.data_.assign(bytes.begin(), bytes.end());
    if (!clip.ReadAvi()) clip.data_.clear();
  } else if (extension == "bmp") {
    clip.data_.assign(bytes.begin(), bytes.end());
    if (!clip.ReadStrip(delayMs)) clip.data_.clear();
  } else {
    clip.problem_ = "files of this kind do not play";
  }
  // A refused clip keeps none of the file's bytes.
  if (!clip.Playable()) return MediaClip::Refused(clip.problem_);
  return clip;
}

MediaClip OpenMediaClip(std::string_view path, std::uint32_t delayMs) {
  std::optional<std::string> bytes = plat::ReadWholeFile(path);
  // The size cap is checked before parsing, so a larger file is refused whole.
  if (!bytes) return MediaClip::Refused("the file is missing");
  if (bytes->size() > kMaxClipFileBytes) return MediaClip::Refused("the file is too large");
  return ReadMediaClip({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path,
                       delayMs);
}

MediaParameter ParseMediaParameter(std::string_view parameter) {
  // Strips spaces and double quotes from both ends, so `"intro.avi", 80` gives the file intro.avi
  // and a delay of 80.
  auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"')) text.remove_suffix(1);
    return text;
  };
  MediaParameter result;
  std::string_view text = trim(parameter);
  // Only the last comma can start a delay, and only when 1 to 6 digits follow it; otherwise the
  // comma stays in the name, as in "a,b.avi".
  std::size_t comma = text.rfind(',');
  if (comma != std::string_view::npos) {
    std::string_view number = trim(text.substr(comma + 1));
    // At most six digits keep stoul in range; "0" gives 0, which means the default.
    bool digits =
        !number.empty() && number.size() <= 6 &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
      result.delayMs = static_cast<std::uint32_t>(std::stoul(std::string(number)));
      text = trim(text.substr(0, comma));
    }
  }
  result.file = std::string(text);
  return result;
}

}  // namespace lexo
