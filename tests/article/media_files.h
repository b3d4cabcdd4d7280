// Clips made in tests: PCM WAVE files, Motion-JPEG AVI files (any codec code, with or without a
// PCM track, sizes that lie) and 8-bit BMP animation strips with any tile count.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/picture_files.h"

namespace lexo::testing {

class RiffSink {
 public:
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U16(std::uint32_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Code(const char* code) { bytes_.insert(bytes_.end(), code, code + 4); }
  void Raw(const Bytes& raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }
  // Opens a chunk (with a form type for RIFF and LIST); Close writes its size.
  std::size_t Open(const char* code, const char* form = nullptr) {
    Code(code);
    std::size_t at = bytes_.size();
    U32(0);
    if (form) Code(form);
    return at;
  }
  void Close(std::size_t at) {
    std::size_t size = bytes_.size() - at - 4;
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
    if (size & 1) bytes_.push_back(0);
  }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// 16-bit mono samples of a tone that swells and fades.
inline std::vector<std::int16_t> Tone(std::uint32_t rate, std::uint32_t ms) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate) * ms / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double envelope = std::sin(3.14159 * static_cast<double>(i) / samples.size());
    samples[i] = static_cast<std::int16_t>(20000 * envelope * std::sin(2 * 3.14159 * 440 * t));
  }
  return samples;
}

inline Bytes MakeWave(std::uint32_t rate, const std::vector<std::int16_t>& samples,
                      std::uint16_t format = 1) {
  RiffSink sink;
  std::size_t riff = sink.Open("RIFF", "WAVE");
  std::size_t fmt = sink.Open("fmt ");
  sink.U16(format);
  sink.U16(1);
  sink.U32(rate);
  sink.U32(rate * 2);
  sink.U16(2);
  sink.U16(16);
  sink.Close(fmt);
  std::size_t data = sink.Open("data");
  for (std::int16_t s : samples) sink.U16(static_cast<std::uint16_t>(s));
  sink.Close(data);
  sink.Close(riff);
  return sink.Take();
}

// The colour of frame i of a test video: far apart for neighbouring frames.
inline plat::Colour FrameColour(int i) {
  return plat::MakeColour(static_cast<std::uint8_t>((i * 37) % 200 + 40),
                          static_cast<std::uint8_t>((i * 91) % 200 + 40),
                          static_cast<std::uint8_t>(255 - (i * 53) % 200));
}

struct AviLayout {
  int width = 64;
  int height = 48;
  int frames = 30;
  int framesPerSecond = 10;
  const char* codec = "MJPG";
  std::optional<std::vector<std::int16_t>> sound;  // 16-bit mono at 8000 Hz
  int headerWidth = 0;                             // 0: the true width
  int headerHeight = 0;
  std::vector<int> damaged;  // frames whose JPEG is replaced by junk
  Bytes everyFrame;          // when given, the JPEG of every frame
  // When given, the pixels of frame f (else frame f is FrameColour(f) all over).
  std::function<plat::Colour(int x, int y, int frame)> pixel;
};

inline Bytes MakeAvi(const AviLayout& avi) {
  const int w = avi.headerWidth ? avi.headerWidth : avi.width;
  const int h = avi.headerHeight ? avi.headerHeight : avi.height;
  RiffSink sink;
  std::size_t riff = sink.Open("RIFF", "AVI ");
  std::size_t headers = sink.Open("LIST", "hdrl");
  std::size_t main = sink.Open("avih");
  sink.U32(1000000 / avi.framesPerSecond);
  for (int i = 0; i < 3; ++i) sink.U32(0);
  sink.U32(static_cast<std::uint32_t>(avi.frames));
  sink.U32(0);
  sink.U32(avi.sound ? 2 : 1);
  sink.U32(0);
  sink.U32(static_cast<std::uint32_t>(w));
  sink.U32(static_cast<std::uint32_t>(h));
  for (int i = 0; i < 4; ++i) sink.U32(0);
  sink.Close(main);
  std::size_t video = sink.Open("LIST", "strl");
  std::size_t strh = sink.Open("strh");
  sink.Code("vids");
  sink.Code(avi.codec);
  for (int i = 0; i < 3; ++i) sink.U32(0);
  sink.U32(1);
  sink.U32(static_cast<std::uint32_t>(avi.framesPerSecond));
  sink.U32(0);
  sink.U32(static_cast<std::uint32_t>(avi.frames));
  for (int i = 0; i < 5; ++i) sink.U32(0);
  sink.Close(strh);
  std::size_t strf = sink.Open("strf");
  sink.U32(40);
  sink.U32(static_cast<std::uint32_t>(w));
  sink.U32(static_cast<std::uint32_t>(h));
  sink.U16(1);
  sink.U16(24);
  sink.Code(avi.codec);
  for (int i = 0; i < 5; ++i) sink.U32(0);
  sink.Close(strf);
  sink.Close(video);
  if (avi.sound) {
    std::size_t audio = sink.Open("LIST", "strl");
    std::size_t ah = sink.Open("strh");
    sink.Code("auds");
    sink.U32(0);
    for (int i = 0; i < 3; ++i) sink.U32(0);
    sink.U32(2);
    sink.U32(16000);
    for (int i = 0; i < 7; ++i) sink.U32(0);
    sink.Close(ah);
    std::size_t af = sink.Open("strf");
    sink.U16(1);
    sink.U16(1);
    sink.U32(8000);
    sink.U32(16000);
    sink.U16(2);
    sink.U16(16);
    sink.Close(af);
    sink.Close(audio);
  }
  sink.Close(headers);
  std::size_t movie = sink.Open("LIST", "movi");
  const std::size_t perFrame =
      avi.sound ? avi.sound->size() / static_cast<std::size_t>(avi.frames) + 1 : 0;
  std::size_t soundAt = 0;
  for (int f = 0; f < avi.frames; ++f) {
    std::size_t chunk = sink.Open("00dc");
    bool bad = std::find(avi.damaged.begin(), avi.damaged.end(), f) != avi.damaged.end();
    if (bad) {
      sink.Raw(Bytes(100, 0x5A));
    } else if (!avi.everyFrame.empty()) {
      sink.Raw(avi.everyFrame);
    } else if (avi.pixel) {
      sink.Raw(MakeJpeg(avi.width, avi.height, 3,
                        [&avi, f](int x, int y) { return avi.pixel(x, y, f); }));
    } else {
      plat::Colour colour = FrameColour(f);
      sink.Raw(MakeJpeg(avi.width, avi.height, 3, [colour](int, int) { return colour; }));
    }
    sink.Close(chunk);
    if (avi.sound && soundAt < avi.sound->size()) {
      std::size_t end = std::min(avi.sound->size(), soundAt + perFrame);
      std::size_t wave = sink.Open("01wb");
      for (; soundAt < end; ++soundAt) sink.U16(static_cast<std::uint16_t>((*avi.sound)[soundAt]));
      sink.Close(wave);
    }
  }
  sink.Close(movie);
  sink.Close(riff);
  return sink.Take();
}

// An 8-bit strip of `tiles` frames of tileWidth x height side by side, the tile count in the
// file header's second reserved word (`storedTiles`, when given, overrides it).
inline Bytes MakeStrip(int tileWidth, int height, int tiles, std::optional<int> storedTiles = {}) {
  BmpLayout layout;
  layout.width = tileWidth * tiles;
  layout.height = height;
  layout.bitCount = 8;
  layout.coloursUsed = 256;
  for (int i = 0; i < 256; ++i) layout.table.push_back(i < 16 ? FrameColour(i) : 0);
  layout.index = [tileWidth](int x, int) {
    return static_cast<std::uint8_t>((x / tileWidth) % 16);
  };
  Bytes file = MakeBmp(layout);
  int stored = storedTiles.value_or(tiles);
  file[8] = static_cast<std::uint8_t>(stored);
  file[9] = static_cast<std::uint8_t>(stored >> 8);
  return file;
}

}  // namespace lexo::testing
