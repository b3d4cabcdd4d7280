// Encoding of PCM waves.
#include "wave_file.h"

#include <algorithm>
#include <cmath>

#include "plat/dib_format.h"

namespace lexo::disk {

// Two bytes per sample follow a 44-byte header. The RIFF size at offset 4 is 36 + dataSize, which
// is the file length minus the 8 bytes of "RIFF" and the size field itself. For 1000 samples:
// dataSize 2000, a 2044-byte vector, and 2036 in the RIFF size field.
std::vector<std::uint8_t> EncodeWave(std::span<const float> samples, std::uint32_t sampleRate) {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out(44 + dataSize, 0);
  std::copy_n("RIFF", 4, out.begin());
  plat::WriteLittle32(&out[4], 36 + dataSize);
  std::copy_n("WAVEfmt ", 8, out.begin() + 8);
  plat::WriteLittle32(&out[16], 16);
  plat::WriteLittle16(&out[20], 1);  // PCM
  plat::WriteLittle16(&out[22], 1);  // mono
  plat::WriteLittle32(&out[24], sampleRate);
  // With one channel of 16-bit samples, the byte rate is twice the sample rate and the block is 2
  // bytes; 22050 Hz gives 44100.
  plat::WriteLittle32(&out[28], sampleRate * 2);
  plat::WriteLittle16(&out[32], 2);
  plat::WriteLittle16(&out[34], 16);
  std::copy_n("data", 4, out.begin() + 36);
  plat::WriteLittle32(&out[40], dataSize);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float v = std::clamp(samples[i], -1.0f, 1.0f);
    // Clamping first keeps the product within int16. -1 maps to -32767, so -32768 never occurs.
    auto s = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    plat::WriteLittle16(&out[44 + 2 * i], static_cast<std::uint16_t>(s));
  }
  return out;
}

// This is a 32-bit xorshift. The constructor replaces a zero seed with 1, and xorshift never turns
// a nonzero state into zero. Dividing by 2^31 and subtracting 1 spreads the state over [-1, 1].
float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

}  // namespace lexo::disk
