// Drawing costs against plain copies: blits, masked buttons, text, and JPEG decoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "plat/canvas.h"
#include "plat/cp1251.h"
#include "support/picture_files.h"
#include "window/dib.h"

namespace {

using namespace plat::cp1251::literals;

// 1024 x 768 pixels at 4 bytes each is 3,145,728 bytes, the byte count each full-canvas benchmark
// reports per iteration.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

plat::DeviceBitmap Noise(int width, int height) {
  plat::DeviceBitmap b(width, height);
  for (int y = 0; y < height; ++y) {
    // Each pixel depends on both x and y and is masked to 24 bits, so its top byte is zero.
    for (int x = 0; x < width; ++x)
      b.Row(y)[x] = static_cast<plat::Pixel>((x * 2654435761u + y * 40503u) & 0xFFFFFF);
  }
  return b;
}

// The figure is the ratio of this to the memcpy below, run in the same process.
void BM_CopyBlitFullCanvas(benchmark::State& state) {
  plat::DeviceBitmap source = Noise(kWidth, kHeight);
  plat::DeviceBitmap target(kWidth, kHeight);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  for (auto _ : state) {
    // The rectangle and byte count match the memcpy below, so their bytes per second compare
    // directly.
    canvas.Blit({0, 0, kWidth, kHeight}, source, {0, 0}, plat::rop::kSourceCopy);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_CopyBlitFullCanvas);

void BM_MemcpySameBytes(benchmark::State& state) {
  std::vector<plat::Pixel> source(kWidth * kHeight, 1);
  std::vector<plat::Pixel> target(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size() * sizeof(plat::Pixel));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_MemcpySameBytes);

// The masked button: skin XOR, mask AND, skin XOR, a 64 x 64 button.
void BM_MaskedButtonBlit(benchmark::State& state) {
  plat::DeviceBitmap skin = Noise(64, 64);
  plat::DeviceBitmap mask(64, 64);
  mask.Fill(0xFFFFFF);
  plat::DeviceBitmap target = Noise(kWidth, kHeight);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  for (auto _ : state) {
    // All three blits cover the same 64 x 64 rectangle at (100, 100); one iteration counts as one
    // button.
    canvas.Blit({100, 100, 164, 164}, skin, {0, 0}, plat::rop::kSourceInvert);
    canvas.Blit({100, 100, 164, 164}, mask, {0, 0}, plat::rop::kSourceAnd);
    canvas.Blit({100, 100, 164, 164}, skin, {0, 0}, plat::rop::kSourceInvert);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MaskedButtonBlit);

// Any table from a description goes through the generic path.
void BM_GenericRasterOperationFullCanvas(benchmark::State& state) {
  plat::DeviceBitmap source = Noise(kWidth, kHeight);
  plat::DeviceBitmap target = Noise(kWidth, kHeight);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  // The brush is selected once, before the loop, so selecting it stays out of the timing.
  canvas.SelectBrush(plat::Brush::Solid(0x5E7028));
  for (auto _ : state) {
    canvas.Blit({0, 0, kWidth, kHeight}, source, {0, 0}, 0x00B8074A);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_GenericRasterOperationFullCanvas);

void BM_StretchBlitDouble(benchmark::State& state) {
  // A 512 x 384 source is stretched to 1024 x 768, so each source pixel covers 2 x 2 target
  // pixels; the bytes counted are the target's.
  plat::DeviceBitmap source = Noise(kWidth / 2, kHeight / 2);
  plat::DeviceBitmap target(kWidth, kHeight);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  for (auto _ : state) {
    canvas.StretchBlit({0, 0, kWidth, kHeight}, source, {0, 0, kWidth / 2, kHeight / 2},
                       plat::rop::kSourceCopy);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_StretchBlitDouble);

// Glyphs per second of list-row text in the interface font.
void BM_TextOutGlyphs(benchmark::State& state) {
  plat::DeviceBitmap target(kWidth, 64);
  target.Fill(0xFFFFFF);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  canvas.SelectFont(plat::Font::Create({.height = -11, .face = "Arial Cyr"}));
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  std::string_view text = "Съешь же ещё этих мягких французских булок, да выпей чаю"_cp;
  canvas.TextOut({0, 0}, text);  // glyphs cached
  for (auto _ : state) {
    canvas.TextOut({4, 20}, text);
    benchmark::ClobberMemory();
  }
  // Items are the bytes of the _cp literal. With one byte per character in CP1251, that is one
  // item per character, spaces included.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextOutGlyphs);

void BM_DrawTextWordBreak(benchmark::State& state) {
  plat::DeviceBitmap target(300, 200);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  canvas.SelectFont(plat::Font::Create({.height = -13, .face = "Times New Roman Cyr"}));
  std::string_view text =
      "Статья о Москве: столица России, крупнейший по численности населения город страны, "
      "центр одноимённого региона."_cp;
  for (auto _ : state) {
    // A fresh box each iteration, so every call starts from the full 300 x 200 area.
    plat::Rect box{0, 0, 300, 200};
    benchmark::DoNotOptimize(canvas.DrawText(text, box, plat::text_format::kWordBreak));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DrawTextWordBreak);

// A photo-like picture: smooth shading with fine detail, as article pictures have.
std::vector<unsigned char> PhotoJpeg() {
  return lexo::testing::MakeJpeg(
      kWidth, kHeight, 3,
      [](int x, int y) {
        // v runs from 0 to 1: red rises with it, blue falls, and green from x ^ y adds the fine
        // detail. For example, at (0,0) v is 0.5, giving red 127, green 0 and blue 127.
        double v = 0.5 + 0.5 * std::sin(x * 0.03) * std::cos(y * 0.02);
        return plat::MakeColour(static_cast<std::uint8_t>(255 * v),
                                static_cast<std::uint8_t>((x ^ y) & 0xFF),
                                static_cast<std::uint8_t>(255 * (1 - v)));
      },
      85);
}

// Feeds a byte vector to LoadJpeg. It holds a reference, so the vector must outlive the reader.
class BufferReader : public lexo::ByteReader {
 public:
  explicit BufferReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  long Read(void* buffer, long size) override {
    // Returns at most what remains: with 10 bytes and at_ at 8, Read(4) copies 2 bytes and later
    // calls return 0. at_ never passes the end.
    std::size_t n = std::min(static_cast<std::size_t>(size), bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  const std::vector<unsigned char>& bytes_;
  std::size_t at_ = 0;
};

void BM_JpegDecode1024x768(benchmark::State& state) {
  std::vector<unsigned char> jpeg = PhotoJpeg();
  for (auto _ : state) {
    // A new reader and Dib each iteration, so every decode starts at byte 0 into an empty picture.
    BufferReader reader(jpeg);
    lexo::Dib dib;
    benchmark::DoNotOptimize(dib.LoadJpeg(reader));
  }
  // One item is one decoded 1024 x 768 picture.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JpegDecode1024x768);

}  // namespace
