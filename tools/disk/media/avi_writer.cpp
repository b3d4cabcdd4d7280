// AVI writing: hdrl (avih, strl per stream), movi with "00dc" frames and "01wb" sound chunks
// interleaved frame by frame, and idx1 with offsets from the "movi" form type.
#include "avi_writer.h"

#include <algorithm>

#include "riff.h"

namespace lexo::disk::media {
namespace {

// AVI header flags, as the AVI format defines them: the file carries an idx1 index, and its movi
// chunks are interleaved.
constexpr std::uint32_t kHasIndex = 0x10;
constexpr std::uint32_t kInterleaved = 0x100;
// This index flag is set on every idx1 entry, for sound and video alike, so each chunk counts as a
// key frame.
constexpr std::uint32_t kKeyFrame = 0x10;

// One idx1 row is gathered while movi is written and emitted only after movi closes, because idx1
// follows movi in the file.
struct IndexEntry {
  const char* id;
  std::uint32_t offset;
  std::uint32_t size;
};

// Writes one strh chunk. The stream's rate per second is rate divided by scale. Video passes 1 and
// fps, giving fps frames a second. Sound passes 2 and rate * 2, giving rate samples a second.
void StreamHeader(ByteSink& sink, std::string_view type, std::string_view handler,
                  std::uint32_t scale, std::uint32_t rate, std::uint32_t length,
                  std::uint32_t bufferSize, std::uint32_t sampleSize, std::int32_t width,
                  std::int32_t height) {
  std::size_t at = sink.Open("strh");
  sink.FourCc(type);
  // An empty handler writes a zero code in place of a FourCC, which is what the audio stream
  // passes.
  if (handler.empty()) {
    sink.U32(0);
  } else {
    sink.FourCc(handler);
  }
  sink.U32(0);  // flags
  sink.U16(0);  // priority
  sink.U16(0);  // language
  sink.U32(0);  // initial frames
  sink.U32(scale);
  sink.U32(rate);
  sink.U32(0);  // start
  sink.U32(length);
  sink.U32(bufferSize);
  sink.U32(0xFFFFFFFF);  // quality: default
  sink.U32(sampleSize);
  // The frame rectangle: left and top are zero, then width and height in 16 bits each.
  sink.U16(0);
  sink.U16(0);
  sink.U16(static_cast<std::uint32_t>(width));
  sink.U16(static_cast<std::uint32_t>(height));
  sink.Close(at);
}

}  // namespace

std::vector<std::uint8_t> EncodeAvi(const AviClip& clip) {
  const auto frameCount = static_cast<std::uint32_t>(clip.frames.size());
  // Clamped to at least 1, so 1000000 / fps and the rounding division below never divide by zero.
  const auto fps = static_cast<std::uint32_t>(std::max(1, clip.framesPerSecond));
  std::uint32_t largestFrame = 0;
  for (const auto& frame : clip.frames)
    largestFrame = std::max(largestFrame, static_cast<std::uint32_t>(frame.size()));

  // The sound is cut into one chunk per frame, the last taking the rest.
  const bool hasSound = clip.sound && !clip.sound->samples.empty();
  const std::uint32_t rate = hasSound ? static_cast<std::uint32_t>(clip.sound->rate) : 0;
  const std::uint32_t totalSamples =
      hasSound ? static_cast<std::uint32_t>(clip.sound->samples.size()) : 0;
  // Rounded up, so fps chunks together hold at least one second of sound. For example, 22050 Hz at
  // 12 fps gives (22050 + 11) / 12 = 1838 samples a chunk.
  const std::uint32_t samplesPerFrame = hasSound ? (rate + fps - 1) / fps : 0;

  ByteSink sink;
  std::size_t riff = sink.Open("RIFF", "AVI ");
  std::size_t headers = sink.Open("LIST", "hdrl");
  std::size_t main = sink.Open("avih");
  // The avih fields in order are: microseconds per frame (12 fps gives 83333); most bytes a
  // second, as the largest frame times fps plus 16-bit mono sound; padding granularity; flags;
  // frame count; initial frames; stream count; a suggested buffer for one frame plus its sound
  // chunk and 16 bytes of headers; width and height.
  sink.U32(1000000 / fps);
  sink.U32(largestFrame * fps + rate * 2);
  sink.U32(0);
  sink.U32(kHasIndex | kInterleaved);
  sink.U32(frameCount);
  sink.U32(0);
  sink.U32(hasSound ? 2 : 1);
  sink.U32(largestFrame + samplesPerFrame * 2 + 16);
  sink.U32(static_cast<std::uint32_t>(clip.width));
  sink.U32(static_cast<std::uint32_t>(clip.height));
  for (int i = 0; i < 4; ++i) sink.U32(0);
  sink.Close(main);

  std::size_t video = sink.Open("LIST", "strl");
  StreamHeader(sink, "vids", "MJPG", 1, fps, frameCount, largestFrame, 0, clip.width, clip.height);
  std::size_t videoFormat = sink.Open("strf");
  // This is a BITMAPINFOHEADER: a 40-byte size, one plane, 24 bits, MJPG compression, and the size
  // an uncompressed 24-bit image would take.
  sink.U32(40);
  sink.U32(static_cast<std::uint32_t>(clip.width));
  sink.U32(static_cast<std::uint32_t>(clip.height));
  sink.U16(1);
  sink.U16(24);
  sink.FourCc("MJPG");
  sink.U32(static_cast<std::uint32_t>(clip.width * clip.height * 3));
  sink.U32(0);
  sink.U32(0);
  sink.U32(0);
  sink.U32(0);
  sink.Close(videoFormat);
  sink.Close(video);

  if (hasSound) {
    std::size_t audio = sink.Open("LIST", "strl");
    // Sample size 2 makes each block one 16-bit mono sample, so the stream length is counted in
    // samples and the buffer in bytes.
    StreamHeader(sink, "auds", "", 2, rate * 2, totalSamples, samplesPerFrame * 2, 2, 0, 0);
    std::size_t audioFormat = sink.Open("strf");
    // This is a WAVEFORMATEX: rate samples a second, rate * 2 bytes a second, a block align of 2,
    // 16 bits, and no extra bytes.
    sink.U16(1);  // PCM
    sink.U16(1);  // mono
    sink.U32(rate);
    sink.U32(rate * 2);
    sink.U16(2);
    sink.U16(16);
    sink.U16(0);
    sink.Close(audioFormat);
    sink.Close(audio);
  }
  sink.Close(headers);

  std::vector<IndexEntry> index;
  std::size_t movie = sink.Open("LIST", "movi");
  const std::size_t movieStart = movie + 4;  // offsets count from the "movi" form type
  std::uint32_t soundAt = 0;
  for (std::uint32_t f = 0; f < frameCount; ++f) {
    std::size_t chunk = sink.Open("00dc");
    sink.Bytes(clip.frames[f]);
    // The offset steps back 4 from what Open returned and measures from movieStart, the same way
    // as movieStart itself was taken. The size is the frame's payload alone.
    index.push_back({"00dc", static_cast<std::uint32_t>(chunk - 4 - movieStart),
                     static_cast<std::uint32_t>(clip.frames[f].size())});
    sink.Close(chunk);
    // When the track is shorter than the video, soundAt reaches totalSamples early, and the
    // remaining frames get no 01wb chunk.
    if (hasSound && soundAt < totalSamples) {
      // The last frame takes everything left over. When the track outlasts the video, that can be
      // more than samplesPerFrame.
      std::uint32_t count = f + 1 == frameCount ? totalSamples - soundAt
                                                : std::min(samplesPerFrame, totalSamples - soundAt);
      std::size_t wave = sink.Open("01wb");
      for (std::uint32_t s = 0; s < count; ++s)
        sink.U16(static_cast<std::uint16_t>(clip.sound->samples[soundAt + s]));
      // The size is in bytes, two for each 16-bit sample.
      index.push_back({"01wb", static_cast<std::uint32_t>(wave - 4 - movieStart), count * 2});
      sink.Close(wave);
      soundAt += count;
    }
  }
  sink.Close(movie);

  std::size_t idx = sink.Open("idx1");
  for (const auto& entry : index) {
    sink.FourCc(entry.id);
    sink.U32(kKeyFrame);
    sink.U32(entry.offset);
    sink.U32(entry.size);
  }
  sink.Close(idx);
  sink.Close(riff);
  return sink.Take();
}

}  // namespace lexo::disk::media
