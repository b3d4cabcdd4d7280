// The demo disk's media painters: a pictogram tile, a clip frame drawn and encoded, a timeline
// strip drawn and reduced to 256 colours; each against a plain fill of as many pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/bmp_writer.h"
#include "common/draw_kit.h"
#include "media/clips.h"
#include "media/jpeg_writer.h"
#include "media/look.h"
#include "media/pictograms.h"
#include "media/timeline.h"

namespace {

using namespace lexo::disk;
using namespace lexo::disk::media;

// The anchor: filling a buffer of `pixels` 32-bit pixels.
void Anchor(benchmark::State& state, std::size_t pixels) {
  std::vector<std::uint32_t> buffer(pixels);
  for (auto _ : state) {
    std::memset(buffer.data(), 0x5A, buffer.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
}

void BM_MediaAnchorFill400x400(benchmark::State& state) {
  Anchor(state, 400 * 400);
}
BENCHMARK(BM_MediaAnchorFill400x400);

void BM_MediaPictogramTile400(benchmark::State& state) {
  plat::DeviceBitmap bitmap(400, 400);
  for (auto _ : state) {
    DrawKit kit(bitmap);
    kit.Fill({0, 0, 400, 400}, look::kTeal);
    DrawPictogram(kit, "football", {48, 48, 352, 352}, look::kCream, look::kTeal);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MediaPictogramTile400);

void BM_MediaAnchorFill320x240(benchmark::State& state) {
  Anchor(state, 320 * 240);
}
BENCHMARK(BM_MediaAnchorFill320x240);

// One frame of a clip: the runner drawn on the pale ground, then encoded as the clips' JPEG.
void BM_MediaClipFrame(benchmark::State& state) {
  int frame = 0;
  for (auto _ : state) {
    auto frames = MotionFrames("run", {320, 240}, 1 + (frame++ % 2));
    auto jpeg = EncodeJpeg(frames.back(), {.quality = 82, .fullColour = false});
    benchmark::DoNotOptimize(jpeg.data());
  }
}
BENCHMARK(BM_MediaClipFrame);

void BM_MediaAnchorFill3200x120(benchmark::State& state) {
  Anchor(state, 3200 * 120);
}
BENCHMARK(BM_MediaAnchorFill3200x120);

// A 3200-pixel strip with 28 events: parsed, drawn, laid out and reduced to 256 colours.
void BM_MediaTimelineStrip(benchmark::State& state) {
  std::string source = "size 3200 120\nyears 1890 2000\norientation horizontal\n";
  for (int year = 1892; year < 2000; year += 4)
    source += std::to_string(year) + "\tg_s" + std::to_string(year) + ";Агониада\tСобытие " +
              std::to_string(year) + "\n";
  for (auto _ : state) {
    Problems problems;
    auto timeline = ParseTimeline(source, "bench", "bench.tl", problems);
    TimelineOutput out = BuildTimeline(*timeline, problems);
    IndexedImage image = Quantize(out.strip);
    benchmark::DoNotOptimize(image.indexes.data());
  }
}
BENCHMARK(BM_MediaTimelineStrip);

}  // namespace
