// JPEG, WAVE and AVI inspection. JPEGs are decoded by libjpeg from memory with an error
// manager that refuses instead of ending the program and counts warnings as faults.
#include "media_check.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

// libjpeg's header needs the standard headers first.
#include <jpeglib.h>

#include "riff.h"

namespace lexo::disk::media {
namespace {

// `standard` must come first in the struct, because libjpeg keeps a pointer to it in cinfo->err,
// and the handlers cast that pointer back to the whole manager. `message` holds the first warning
// text or the fatal error text.
struct ErrorManager {
  jpeg_error_mgr standard;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default fatal handler. It formats the error into `message`, overwriting any
// kept warning, then jumps back to the setjmp in Decode, so control never returns to libjpeg.
[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Stands in for libjpeg's message output. Only the first message text is kept. libjpeg's own
// num_warnings counter still counts every warning, and Decode reads that counter afterwards.
void KeepFirstWarning(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (errors->message[0] == '\0') (*cinfo->err->format_message)(cinfo, errors->message);
}

enum class JpegOutcome { Good, Error, Warning };

// Only plain C objects live in this frame: a longjmp out of libjpeg lands here.
JpegOutcome Decode(const unsigned char* data, unsigned long size, JpegFacts* facts, char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  // Zeroing gives cinfo defined fields before jpeg_create_decompress. The jump branch destroys
  // cinfo whatever point the failure came from.
  std::memset(&cinfo, 0, sizeof cinfo);
  errors.message[0] = '\0';
  cinfo.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = ErrorExit;
  errors.standard.output_message = KeepFirstWarning;
  // Reached a second time when ErrorExit jumps back. The error text is copied out, and destroying
  // cinfo frees every pool, including the scanline buffer.
  if (setjmp(errors.jump)) {
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&cinfo);
    return JpegOutcome::Error;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  facts->width = static_cast<std::int32_t>(cinfo.output_width);
  facts->height = static_cast<std::int32_t>(cinfo.output_height);
  facts->components = cinfo.output_components;
  // A one-row buffer of width × components samples from the image pool. jpeg_destroy_decompress
  // frees it, so nothing here needs freeing by hand.
  JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(
      reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
      cinfo.output_width * static_cast<JDIMENSION>(cinfo.output_components), 1);
  // Every scanline is decoded and thrown away, so that damage anywhere in the compressed data
  // shows up as an error or a warning. A call that yields no line ends the loop.
  while (cinfo.output_scanline < cinfo.output_height) {
    if (jpeg_read_scanlines(&cinfo, line, 1) != 1) break;
  }
  jpeg_finish_decompress(&cinfo);
  // Any warning at all, even after a complete decode, makes the image count as damaged.
  long warnings = cinfo.err->num_warnings;
  std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
  jpeg_destroy_decompress(&cinfo);
  return warnings > 0 ? JpegOutcome::Warning : JpegOutcome::Good;
}

struct Chunk {
  std::size_t body = 0;  // offset of the chunk's data
  std::uint32_t size = 0;
};

// The chunk at `at` when its header and body lie inside `end`.
std::optional<Chunk> ChunkAt(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t end) {
  // A header is 8 bytes: the fourcc, then a 32-bit size at at+4. The size is checked against end −
  // body so the sum cannot overflow. The pad byte is not required to lie inside `end`.
  if (at + 8 > end) return std::nullopt;
  Chunk chunk{at + 8, Get32(bytes, at + 4)};
  if (chunk.size > end - chunk.body) return std::nullopt;
  return chunk;
}

// RIFF bodies are padded to an even length. A 5-byte body at offset 20 puts the next chunk at 26,
// not 25.
std::size_t Next(const Chunk& chunk) {
  return chunk.body + chunk.size + (chunk.size & 1);
}

struct Stream {
  std::string type;
  std::string handler;
  std::uint32_t length = 0;
  std::uint32_t scale = 0;
  std::uint32_t rate = 0;
  std::span<const std::uint8_t> format;
};

}  // namespace

// Needs at least 4 bytes starting with FF D8 before libjpeg sees the data. A decode that succeeds
// with warnings is still refused.
Checked<JpegFacts> InspectJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
    return Checked<JpegFacts>::Refused("not a JPEG (no start-of-image marker)");
  JpegFacts facts;
  char message[JMSG_LENGTH_MAX] = {};
  switch (Decode(bytes.data(), static_cast<unsigned long>(bytes.size()), &facts, message)) {
    case JpegOutcome::Good:
      break;
    case JpegOutcome::Error:
      return Checked<JpegFacts>::Refused(std::string("JPEG does not decode: ") + message);
    case JpegOutcome::Warning:
      return Checked<JpegFacts>::Refused(std::string("JPEG is damaged: ") + message);
  }
  if (facts.width <= 0 || facts.height <= 0)
    return Checked<JpegFacts>::Refused("JPEG has no pixels");
  return facts;
}

Checked<WaveFacts> InspectWave(std::span<const std::uint8_t> bytes) {
  using Result = Checked<WaveFacts>;
  if (!IsFourCc(bytes, 0, "RIFF") || !IsFourCc(bytes, 8, "WAVE"))
    return Result::Refused("not a RIFF WAVE file");
  std::uint32_t declared = Get32(bytes, 4);
  // The sum is taken in 64 bits, so a declared size near 2^32 cannot wrap. Bytes past the declared
  // end are ignored.
  if (declared + 8ull > bytes.size())
    return Result::Refused("the RIFF size runs past the end of the file");
  const std::size_t end = declared + 8ull;
  std::optional<WaveFacts> format;
  std::uint32_t blockAlign = 0;
  // Walks the top-level chunks from offset 12. A later "fmt " chunk replaces an earlier one, and
  // the first "data" chunk ends the walk.
  for (std::size_t at = 12; at < end;) {
    auto chunk = ChunkAt(bytes, at, end);
    if (!chunk) return Result::Refused("a chunk runs past the end of the file");
    if (IsFourCc(bytes, at, "fmt ")) {
      if (chunk->size < 16) return Result::Refused("the format chunk is short");
      if (Get16(bytes, chunk->body) != 1) return Result::Refused("the sound is not plain PCM");
      WaveFacts facts;
      facts.channels = static_cast<int>(Get16(bytes, chunk->body + 2));
      facts.rate = Get32(bytes, chunk->body + 4);
      std::uint32_t byteRate = Get32(bytes, chunk->body + 8);
      blockAlign = Get16(bytes, chunk->body + 12);
      facts.bits = static_cast<int>(Get16(bytes, chunk->body + 14));
      if ((facts.channels != 1 && facts.channels != 2) || (facts.bits != 8 && facts.bits != 16))
        return Result::Refused("PCM of " + std::to_string(facts.channels) + " channels and " +
                               std::to_string(facts.bits) + " bits");
      if (facts.rate < 8000 || facts.rate > 48000)
        return Result::Refused("sample rate out of range");
      // Example: 22050 Hz, 2 channels, 16 bits gives blockAlign 4 and byteRate 88200. Any other
      // pair of values is refused.
      if (blockAlign != static_cast<std::uint32_t>(facts.channels * facts.bits / 8) ||
          byteRate != facts.rate * blockAlign)
        return Result::Refused("block alignment or byte rate disagree with the format");
      format = facts;
    } else if (IsFourCc(bytes, at, "data")) {
      if (!format) return Result::Refused("the data chunk comes before the format");
      if (chunk->size == 0) return Result::Refused("the sound is empty");
      // blockAlign is at least 1 here, because the format checks above passed.
      if (chunk->size % blockAlign != 0)
        return Result::Refused("the data is not whole sample frames");
      // The division floors: 88200 bytes at 22050 Hz with blockAlign 4 give 88200000 / 88200 =
      // 1000 ms.
      format->milliseconds =
          static_cast<std::uint32_t>(chunk->size * 1000ull / (format->rate * blockAlign));
      return *format;
    }
    at = Next(*chunk);
  }
  return Result::Refused("no data chunk");
}

Checked<AviFacts> InspectAvi(std::span<const std::uint8_t> bytes) {
  using Result = Checked<AviFacts>;
  if (!IsFourCc(bytes, 0, "RIFF") || !IsFourCc(bytes, 8, "AVI "))
    return Result::Refused("not a RIFF AVI file");
  std::uint32_t declared = Get32(bytes, 4);
  if (declared + 8ull > bytes.size())
    return Result::Refused("the RIFF size runs past the end of the file");
  const std::size_t end = declared + 8ull;

  std::optional<Chunk> header, movie;
  // First pass over the top level. If several "hdrl" or "movi" lists appear, the last of each
  // wins.
  for (std::size_t at = 12; at < end;) {
    auto chunk = ChunkAt(bytes, at, end);
    if (!chunk) return Result::Refused("a chunk runs past the end of the file");
    if (IsFourCc(bytes, at, "LIST") && chunk->size >= 4) {
      if (IsFourCc(bytes, chunk->body, "hdrl")) header = chunk;
      if (IsFourCc(bytes, chunk->body, "movi")) movie = chunk;
    }
    at = Next(*chunk);
  }
  if (!header) return Result::Refused("no header list");
  if (!movie) return Result::Refused("no movie list");

  AviFacts facts;
  std::uint32_t totalFrames = 0;
  std::vector<Stream> streams;
  bool haveMain = false;
  const std::size_t headerEnd = header->body + header->size;
  // Inside hdrl, "avih" holds microseconds per frame at 0, total frames at 16, and width and
  // height at 32 and 36. For example, 66667 µs gives about 15 frames per second. Each "strl" list
  // adds one Stream in file order.
  for (std::size_t at = header->body + 4; at < headerEnd;) {
    auto chunk = ChunkAt(bytes, at, headerEnd);
    if (!chunk) return Result::Refused("a header chunk runs past its list");
    if (IsFourCc(bytes, at, "avih")) {
      if (chunk->size < 56) return Result::Refused("the main header is short");
      std::uint32_t microseconds = Get32(bytes, chunk->body);
      if (microseconds == 0) return Result::Refused("no frame duration");
      facts.framesPerSecond = 1e6 / microseconds;
      totalFrames = Get32(bytes, chunk->body + 16);
      facts.width = static_cast<std::int32_t>(Get32(bytes, chunk->body + 32));
      facts.height = static_cast<std::int32_t>(Get32(bytes, chunk->body + 36));
      haveMain = true;
    } else if (IsFourCc(bytes, at, "LIST") && chunk->size >= 4 &&
               IsFourCc(bytes, chunk->body, "strl")) {
      Stream stream;
      const std::size_t listEnd = chunk->body + chunk->size;
      for (std::size_t in = chunk->body + 4; in < listEnd;) {
        auto part = ChunkAt(bytes, in, listEnd);
        if (!part) return Result::Refused("a stream chunk runs past its list");
        // "strh" gives the type and handler fourccs, then scale, rate and length at 20, 24 and 32.
        // The kept "strf" body is a view into `bytes`, not a copy.
        if (IsFourCc(bytes, in, "strh") && part->size >= 48) {
          stream.type.assign(reinterpret_cast<const char*>(bytes.data() + part->body), 4);
          stream.handler.assign(reinterpret_cast<const char*>(bytes.data() + part->body + 4), 4);
          stream.scale = Get32(bytes, part->body + 20);
          stream.rate = Get32(bytes, part->body + 24);
          stream.length = Get32(bytes, part->body + 32);
        } else if (IsFourCc(bytes, in, "strf")) {
          stream.format = bytes.subspan(part->body, part->size);
        }
        in = Next(*part);
      }
      streams.push_back(std::move(stream));
    }
    at = Next(*chunk);
  }
  if (!haveMain) return Result::Refused("no main header");
  if (streams.empty() || streams[0].type != "vids")
    return Result::Refused("the first stream is not video");
  const Stream& video = streams[0];
  // The video format is read as a 40-byte bitmap header: width at 4, height at 8, compression
  // fourcc at 16. Its size must match the main header.
  if (video.format.size() < 40 || !IsFourCc(video.format, 16, "MJPG"))
    return Result::Refused("the video is not Motion-JPEG");
  if (static_cast<std::int32_t>(Get32(video.format, 4)) != facts.width ||
      static_cast<std::int32_t>(Get32(video.format, 8)) != facts.height)
    return Result::Refused("the video format and the main header give different sizes");
  std::uint32_t soundBlock = 0, soundRate = 0;
  if (streams.size() > 2) return Result::Refused("more than two streams");
  if (streams.size() == 2) {
    const Stream& audio = streams[1];
    if (audio.type != "auds") return Result::Refused("the second stream is not sound");
    // The sound format gives the PCM tag at 0, the sample rate at 4 and the block size at 12. A
    // zero rate or block is refused here, so the duration division further down never divides by
    // zero.
    if (audio.format.size() < 16 || Get16(audio.format, 0) != 1)
      return Result::Refused("the sound is not plain PCM");
    soundRate = Get32(audio.format, 4);
    soundBlock = Get16(audio.format, 12);
    if (soundBlock == 0 || soundRate == 0) return Result::Refused("the sound format is empty");
    facts.hasSound = true;
  }

  std::uint64_t soundBytes = 0;
  const std::size_t movieEnd = movie->body + movie->size;
  // Walks the movie list with an explicit stack of (start, end) pairs. A "rec " list is pushed and
  // read after the rest of its enclosing list, so frame numbers in messages follow that order
  // rather than file order.
  std::vector<std::size_t> pending{movie->body + 4};
  std::vector<std::size_t> pendingEnd{movieEnd};
  while (!pending.empty()) {
    std::size_t at = pending.back();
    std::size_t listEnd = pendingEnd.back();
    pending.pop_back();
    pendingEnd.pop_back();
    while (at < listEnd) {
      auto chunk = ChunkAt(bytes, at, listEnd);
      if (!chunk) return Result::Refused("a movie chunk runs past its list");
      if (IsFourCc(bytes, at, "LIST") && chunk->size >= 4 && IsFourCc(bytes, chunk->body, "rec ")) {
        pending.push_back(chunk->body + 4);
        pendingEnd.push_back(chunk->body + chunk->size);
      } else if (IsFourCc(bytes, at, "00dc") || IsFourCc(bytes, at, "00db")) {
        // Every video chunk is fully decoded as a JPEG and must match the main header's size.
        // Sound chunks are only added up in bytes.
        auto frame = InspectJpeg(bytes.subspan(chunk->body, chunk->size));
        if (!frame)
          return Result::Refused("frame " + std::to_string(facts.frames) + ": " + frame.Problem());
        if (frame->width != facts.width || frame->height != facts.height)
          return Result::Refused("frame " + std::to_string(facts.frames) + " is " +
                                 std::to_string(frame->width) + "x" +
                                 std::to_string(frame->height));
        ++facts.frames;
      } else if (IsFourCc(bytes, at, "01wb")) {
        if (!facts.hasSound) return Result::Refused("sound data without a sound stream");
        soundBytes += chunk->size;
      }
      at = Next(*chunk);
    }
  }
  if (facts.frames == 0) return Result::Refused("no frames");
  // The counted frames must equal both the main header's total and the video stream's length.
  if (facts.frames != totalFrames || facts.frames != video.length)
    return Result::Refused(std::to_string(facts.frames) + " frames, the headers say " +
                           std::to_string(totalFrames) + " and " + std::to_string(video.length));
  if (facts.hasSound) {
    if (soundBytes == 0) return Result::Refused("the sound stream is empty");
    // Counts whole blocks, then divides by the rate. For example, 44100 bytes with block 2 at
    // 22050 Hz give 22050 blocks, which is 1000 ms. A trailing partial block is dropped.
    facts.soundMilliseconds =
        static_cast<std::uint32_t>(soundBytes / soundBlock * 1000 / soundRate);
  }
  return facts;
}

Checked<StripFacts> InspectStrip(std::span<const std::uint8_t> bytes, bool vertical) {
  using Result = Checked<StripFacts>;
  // 1078 = 14-byte file header + 40-byte info header + 256 four-byte palette entries, which is
  // where the pixels of a plain 8-bit BMP start.
  constexpr std::size_t kPixels = 1078;
  if (bytes.size() < kPixels || bytes[0] != 'B' || bytes[1] != 'M')
    return Result::Refused("not a BMP file of 1078 bytes or more");
  if (Get32(bytes, 14) != 40) return Result::Refused("the information header is not 40 bytes");
  StripFacts facts;
  facts.width = static_cast<std::int32_t>(Get32(bytes, 18));
  auto height = static_cast<std::int32_t>(Get32(bytes, 22));
  if (Get16(bytes, 28) != 8)
    return Result::Refused(std::to_string(Get16(bytes, 28)) + " bits a pixel, not 8");
  if (Get32(bytes, 30) != 0) return Result::Refused("the pixels are compressed");
  if (Get32(bytes, 10) != kPixels) return Result::Refused("the pixels do not start at byte 1078");
  if (facts.width <= 0 || height == 0) return Result::Refused("the picture is empty");
  // A negative height marks top-down rows, and only its size matters here.
  facts.height = height < 0 ? -height : height;
  // Each row is padded to a multiple of 4 bytes: width 10 gives a stride of 12.
  const std::uint64_t stride = (static_cast<std::uint64_t>(facts.width) + 3) / 4 * 4;
  if (kPixels + stride * static_cast<std::uint64_t>(facts.height) > bytes.size())
    return Result::Refused("the pixels run past the end of the file");
  // The tile count is the 16-bit value at file bytes 8–9. It must divide the strip's length:
  // height when vertical, otherwise width. A 640-pixel strip takes 8 tiles of 80 pixels, but 7
  // tiles are refused.
  facts.tiles = Get16(bytes, 8);
  const auto length = static_cast<std::uint32_t>(vertical ? facts.height : facts.width);
  if (facts.tiles < 1 || facts.tiles > length)
    return Result::Refused("tile count " + std::to_string(facts.tiles) + " outside 1.." +
                           std::to_string(length));
  if (length % facts.tiles != 0)
    return Result::Refused("the length " + std::to_string(length) + " does not divide into " +
                           std::to_string(facts.tiles) + " tiles");
  return facts;
}

// Lenient counterpart to InspectAvi. A non-AVI gives an empty vector, and a bad chunk only ends
// its own list. The spans point into `bytes` and live only as long as that buffer.
std::vector<std::span<const std::uint8_t>> AviFrameData(std::span<const std::uint8_t> bytes) {
  std::vector<std::span<const std::uint8_t>> frames;
  if (!IsFourCc(bytes, 0, "RIFF") || !IsFourCc(bytes, 8, "AVI ")) return frames;
  std::vector<std::pair<std::size_t, std::size_t>> lists{{12, bytes.size()}};
  while (!lists.empty()) {
    auto [at, end] = lists.back();
    lists.pop_back();
    while (at < end) {
      auto chunk = ChunkAt(bytes, at, end);
      if (!chunk) break;
      if (IsFourCc(bytes, at, "LIST") && chunk->size >= 4 &&
          (IsFourCc(bytes, chunk->body, "movi") || IsFourCc(bytes, chunk->body, "rec "))) {
        // Pushes the rest of the current list before descending into a "movi" or "rec " list, so
        // frames come out in file order. Every other list, such as "hdrl", is skipped whole.
        lists.push_back({Next(*chunk), end});
        at = chunk->body + 4;
        end = chunk->body + chunk->size;
        continue;
      }
      if (IsFourCc(bytes, at, "00dc") || IsFourCc(bytes, at, "00db"))
        frames.push_back(bytes.subspan(chunk->body, chunk->size));
      at = Next(*chunk);
    }
  }
  return frames;
}

}  // namespace lexo::disk::media
