// What crosses between the program's forms and the host's: clipboard text, the bell's tone and
// the window icon.
#include <cmath>
#include <cstring>
#include <vector>

#include "plat/cp1251.h"
#include "plat/utf8.h"
#include "sdl_internal.h"

namespace plat::sdl {

// Each byte maps through the code page to Unicode, then to UTF-8. A CR is dropped only when an LF
// follows it, so "a\r\nb" becomes "a\nb", while a lone or trailing CR is kept.
std::string ToHostText(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size());
  for (std::size_t i = 0; i < cp1251.size(); ++i) {
    if (cp1251[i] == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n') continue;
    utf8::Append(out, cp1251::ToUnicode(static_cast<unsigned char>(cp1251[i])));
  }
  return out;
}

// LF becomes CR LF, a host CR LF stays a single CR LF, and a lone CR is kept. Invalid UTF-8 and
// characters the code page lacks become '?'. Both "x\ny" and "x\r\ny" give "x\r\ny".
std::string FromHostText(std::string_view utf8Text) {
  std::string out;
  out.reserve(utf8Text.size());
  std::size_t at = 0;
  while (at < utf8Text.size()) {
    std::optional<char32_t> c = utf8::Decode(utf8Text, at);
    int byte = c ? cp1251::FromUnicode(*c) : -1;
    if (c && *c == U'\n') {
      out += "\r\n";
    } else if (c && *c == U'\r') {
      // A CR of the host's own CR LF becomes part of the CR LF made for its LF.
      if (at < utf8Text.size() && utf8Text[at] == '\n') continue;
      out += '\r';
    } else {
      out += byte < 0 ? '?' : static_cast<char>(byte);
    }
  }
  return out;
}

// Built once on first call: 120 ms at 22050 Hz is 2646 samples of an 880 Hz sine at amplitude
// 4000, shaped by a half-sine envelope.
const std::string& BellWave() {
  static const std::string wave = [] {
    constexpr int kRate = 22050;
    constexpr int kSamples = kRate * 120 / 1000;
    std::vector<std::int16_t> samples(kSamples);
    for (int i = 0; i < kSamples; ++i) {
      double t = static_cast<double>(i) / kRate;
      double envelope = std::sin(3.14159265 * i / kSamples);  // soft start and end
      samples[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(4000.0 * envelope * std::sin(2 * 3.14159265 * 880.0 * t));
    }
    // Both writers emit the low byte first.
    auto put32 = [](std::string& s, std::uint32_t v) {
      for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    auto put16 = [](std::string& s, std::uint16_t v) {
      s += static_cast<char>(v & 0xFF);
      s += static_cast<char>(v >> 8);
    };
    // 2646 samples of 2 bytes give 5292 data bytes. The RIFF size counts the 36 header bytes after
    // it plus the data.
    std::uint32_t dataBytes = kSamples * 2;
    std::string s = "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, kRate);
    // Byte rate is the sample rate times 2 bytes for mono 16-bit audio, and block alignment is 2.
    put32(s, kRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    s.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return s;
  }();
  return wave;
}

// Reads the icon directory, which has a 6-byte header and 16-byte entries, and picks the largest
// square 32-bit image. Given sizes 16, 32 and 48 it picks 48; on a tie the first entry is kept.
SDL_Surface* IconSurface(std::string_view iconFile) {
  auto bytes = reinterpret_cast<const std::uint8_t*>(iconFile.data());
  std::size_t size = iconFile.size();
  auto read16 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
  };
  auto read32 = [&](std::size_t at) { return read16(at) | read16(at + 2) << 16; };
  if (size < 6 || read16(0) != 0 || read16(2) != 1) return nullptr;
  std::uint32_t count = read16(4);
  std::size_t bestOffset = 0;
  int bestSide = 0;
  // Entries that would run past the data end the scan.
  for (std::uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= size; ++i) {
    std::size_t entry = 6 + 16 * i;
    std::uint32_t length = read32(entry + 8);
    std::uint32_t offset = read32(entry + 12);
    // The image must lie inside the data and hold at least the 40-byte header.
    if (offset > size || length > size - offset || length < 40) continue;
    auto width = static_cast<int>(read32(offset + 4));
    // The stored height covers two stacked images, hence the halving.
    auto height = static_cast<int>(read32(offset + 8)) / 2;
    std::uint32_t bits = read16(offset + 14);
    if (bits != 32 || width <= 0 || width != height || width > 256) continue;
    // The colour data must fit in the entry: 32x32 needs 40 + 4096 = 4136 bytes.
    if (40 + static_cast<std::size_t>(width) * height * 4 > length) continue;
    if (width > bestSide) {
      bestSide = width;
      bestOffset = offset;
    }
  }
  if (bestSide == 0) return nullptr;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, bestSide, bestSide, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const std::uint8_t* pixels = bytes + bestOffset + 40;
  for (int y = 0; y < bestSide; ++y) {
    // Rows are stored bottom-up as blue, green, red, alpha: ARGB8888 in memory order.
    const std::uint8_t* from = pixels + static_cast<std::size_t>(bestSide - 1 - y) * bestSide * 4;
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, from,
                static_cast<std::size_t>(bestSide) * 4);
  }
  // The caller owns the surface and must free it.
  return surface;
}

}  // namespace plat::sdl
