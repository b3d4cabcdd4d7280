// RIFF WAVE writing: "fmt " with PCM format 1, then "data".
#include "wave_writer.h"

#include <span>

#include "riff.h"

namespace lexo::disk::media {

// With one channel of 16 bits, block align is 2 and byte rate is rate × 2, so 22050 Hz gives
// 44100. Samples are cast to unsigned 16-bit so their two's-complement bits are written unchanged.
std::vector<std::uint8_t> EncodeWave(const Pcm& pcm) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBits = 16;
  const auto rate = static_cast<std::uint32_t>(pcm.rate);
  const std::uint32_t blockAlign = kChannels * kBits / 8;
  ByteSink sink;
  // Each Open returns a position that its Close takes. The chunks are closed innermost first, "fmt
  // " and "data" before "RIFF".
  std::size_t riff = sink.Open("RIFF", "WAVE");
  std::size_t format = sink.Open("fmt ");
  sink.U16(1);
  sink.U16(kChannels);
  sink.U32(rate);
  sink.U32(rate * blockAlign);
  sink.U16(blockAlign);
  sink.U16(kBits);
  sink.Close(format);
  std::size_t data = sink.Open("data");
  for (std::int16_t sample : pcm.samples) sink.U16(static_cast<std::uint16_t>(sample));
  sink.Close(data);
  sink.Close(riff);
  return sink.Take();
}

}  // namespace lexo::disk::media
