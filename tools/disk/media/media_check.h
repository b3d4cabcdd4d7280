// Readers that tell whether a media file of the disk is sound: JPEG pictures, PCM WAVE sounds
// and Motion-JPEG AVI clips. The builder's tests and the disk checker call them; each answers
// the facts of a good file or a one-line reason why the file is bad.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace lexo::disk::media {

// A fact sheet or the reason the file was refused.
template <typename Facts>
class Checked {
 public:
  Checked(Facts facts) : value_(std::move(facts)) {}  // NOLINT: implicit on purpose
  static Checked Refused(std::string reason) { return Checked(Reason{std::move(reason)}); }

  bool Ok() const { return std::holds_alternative<Facts>(value_); }
  explicit operator bool() const { return Ok(); }
  const Facts& operator*() const { return std::get<Facts>(value_); }
  const Facts* operator->() const { return &std::get<Facts>(value_); }
  // Empty for a good file.
  std::string Problem() const { return Ok() ? std::string() : std::get<Reason>(value_).text; }

 private:
  struct Reason {
    std::string text;
  };
  explicit Checked(Reason reason) : value_(std::move(reason)) {}
  std::variant<Facts, Reason> value_;
};

struct JpegFacts {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int components = 0;
};

// Decodes the whole picture; any libjpeg error or warning (a cut file, corrupt data) refuses.
Checked<JpegFacts> InspectJpeg(std::span<const std::uint8_t> bytes);

struct WaveFacts {
  std::uint32_t rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t milliseconds = 0;
};

// A RIFF WAVE of uncompressed PCM (format 1, 1 or 2 channels, 8 or 16 bits) whose chunks lie
// inside the file and whose sound is not empty.
Checked<WaveFacts> InspectWave(std::span<const std::uint8_t> bytes);

struct AviFacts {
  std::int32_t width = 0;
  std::int32_t height = 0;
  double framesPerSecond = 0;
  std::uint32_t frames = 0;
  bool hasSound = false;
  std::uint32_t soundMilliseconds = 0;

  double Seconds() const { return framesPerSecond > 0 ? frames / framesPerSecond : 0; }
};

// A RIFF "AVI " with one "MJPG" video stream (and at most one PCM audio stream) whose every
// frame decodes as a JPEG of the stream's size and whose frame count agrees with the headers.
Checked<AviFacts> InspectAvi(std::span<const std::uint8_t> bytes);

struct StripFacts {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t tiles = 0;
};

// A picture strip as the time line reads it: "BM", a 40-byte information header, 8 bits a pixel
// without compression, the pixels at byte 1078 and inside the file, and a tile count (bytes 8-9
// of the file header) from 1 to the strip's length that divides the length evenly. The length
// runs along the width, or along the height for a vertical strip.
Checked<StripFacts> InspectStrip(std::span<const std::uint8_t> bytes, bool vertical);

// The JPEG data of the video frames of an AVI in file order, without any checking beyond the
// chunks' bounds (for contact sheets and tests; InspectAvi is the check).
std::vector<std::span<const std::uint8_t>> AviFrameData(std::span<const std::uint8_t> bytes);

}  // namespace lexo::disk::media
