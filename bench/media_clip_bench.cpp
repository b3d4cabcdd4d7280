// The media window's frame cost: one 640 x 480 Motion-JPEG frame found in its clip, decoded and
// drawn scaled into a window's picture area, against the bare JPEG decode of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "article/media_clip.h"
#include "article/media_files.h"
#include "plat/canvas.h"
#include "window/dib.h"

namespace {

using lexo::testing::Bytes;

// A frame with detail everywhere, so that the decoder has real work.
Bytes DetailedJpeg() {
  return lexo::testing::MakeJpeg(
      640, 480, 3,
      [](int x, int y) {
        return plat::MakeColour(static_cast<std::uint8_t>(x * 255 / 640),
                                static_cast<std::uint8_t>((x ^ y) & 0xFF),
                                static_cast<std::uint8_t>(y * 255 / 480));
      },
      85);
}

class BytesReader : public lexo::ByteReader {
 public:
  explicit BytesReader(const Bytes& bytes) : bytes_(bytes) {}
  long Read(void* buffer, long size) override {
    std::size_t n = std::min(static_cast<std::size_t>(size), bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

// The anchor: libjpeg through the picture reader, nothing else.
void BM_MediaFrameAnchorBareDecode(benchmark::State& state) {
  Bytes jpeg = DetailedJpeg();
  for (auto _ : state) {
    BytesReader reader(jpeg);
    lexo::Dib dib;
    benchmark::DoNotOptimize(dib.LoadJpeg(reader));
  }
}
BENCHMARK(BM_MediaFrameAnchorBareDecode)->Unit(benchmark::kMillisecond);

// What the window does per frame: decode the clip's frame and draw it scaled, aspect kept.
void BM_MediaFrameDecodeAndDraw(benchmark::State& state) {
  lexo::testing::AviLayout avi;
  avi.width = 640;
  avi.height = 480;
  avi.frames = 1;
  avi.everyFrame = DetailedJpeg();
  lexo::MediaClip clip = lexo::ReadMediaClip(lexo::testing::MakeAvi(avi), "bench.avi");
  if (!clip.Playable()) state.SkipWithError("the clip does not play");
  plat::DeviceBitmap target(560, 420);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  lexo::Dib frame;
  int shown = 0;
  for (auto _ : state) {
    shown += clip.DecodeFrame(0, frame) ? 1 : 0;
    frame.DrawStretched(canvas, {0, 0, 560, 420});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_MediaFrameDecodeAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
