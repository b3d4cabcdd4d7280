// RIFF WAVE files of 16-bit PCM, for sounds made by code.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lexo::disk {

// Samples in [-1, 1], one channel, clipped.
std::vector<std::uint8_t> EncodeWave(std::span<const float> samples, std::uint32_t sampleRate);

// A repeatable source of noise for sounds (the same seed gives the same sound).
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
  // Uniform in [-1, 1].
  float Next();

 private:
  std::uint32_t state_;
};

}  // namespace lexo::disk
