// Display engine: opening a 5,000-word article (address, layout, first paint) in an 800 x 600
// pane, its layout alone at magnifier 100 and 120, a full repaint, and one scroll step as the
// pane does it (move the pixels, paint the uncovered strip). The repaint and the scroll step
// are set against plain pixel work on the same pane in the same run: a fill, and the two blits.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "long_article.h"
#include "mv/compat.h"
#include "mv/compat_display.h"
#include "mv/compiler.h"
#include "plat/canvas.h"
#include "plat/device_bitmap.h"
#include "plat/raster_op.h"

namespace {

// The bitmap, the layout and the paint calls all share this one 800 x 600 rectangle.
constexpr plat::Rect kPane{0, 0, 800, 600};

HMVTITLE Title() {
  // The title is compiled once per process into a folder named by the process id. If compiling
  // fails the handle is 0, and each benchmark checks for that and skips.
  static HMVTITLE title = [] {
    auto folder = std::filesystem::temp_directory_path() /
                  ("lexo_display_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "long.m14").string();
    std::vector<mv::compiler::Diagnostic> diagnostics;
    if (!mv::compiler::CompileTitleText(lexo::bench::LongArticleSource({.tables = true}),
                                        "long.mvs", folder.string(), path, {}, diagnostics)) {
      return HMVTITLE{0};
    }
    return hMVTitleOpen(path.c_str());
  }();
  return title;
}

// Members are initialised in declaration order. va is the address of the context string "long",
// and a negative value makes the benchmarks skip. The destructor releases only the display.
struct Pane {
  LPMV display = lpMVNew(Title(), kMVRegionBody);
  plat::DeviceBitmap pixels{kPane.Width(), kPane.Height()};
  plat::Canvas canvas = plat::Canvas::ForBitmap(pixels);
  std::int32_t va = vaMVConvertContextString(Title(), "long");
  ~Pane() { MVDelete(display); }
};

// Seconds per call of `work`, averaged over a fixed number of calls.
template <typename Work>
double AnchorSeconds(Work work) {
  constexpr int kRuns = 50;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) work();
  // Each call is timed across 50 runs and the total is divided by 50.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void ReportAgainst(benchmark::State& state, const char* name, double anchor,
                   std::chrono::steady_clock::time_point start) {
  // start is taken before the benchmark loop, so this is wall time per iteration, loop overhead
  // included. If each is 2 ms and anchor is 0.5 ms, the "vs_" counter reads 4.
  double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
  state.counters[std::string(name) + "_anchor_us"] = anchor * 1e6;
  state.counters["vs_" + std::string(name)] = each / anchor;
}

void BM_DisplayOpenArticle(benchmark::State& state) {
  Pane pane;
  if (!Title() || pane.va < 0) return state.SkipWithError("no title");
  for (auto _ : state) {
    // The whole sequence is repeated on every iteration: set the address, realize, clear, then
    // paint.
    fMVSetAddress(pane.display, pane.va, 1);
    fMVRealize(pane.display, &kPane);
    pane.pixels.Fill(0xFFFFFF);
    fMVApplyToDC(pane.display, &pane.canvas, &kPane);
  }
  state.counters["height"] = ptMVGetSize(pane.display).y;
}
BENCHMARK(BM_DisplayOpenArticle)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DisplayLayout(benchmark::State& state) {
  Pane pane;
  if (!Title() || pane.va < 0) return state.SkipWithError("no title");
  // The magnifier is set before the address and the realize, so the loop times layout at 100 or at
  // 120.
  fMVSetMagnifier(pane.display, static_cast<int>(state.range(0)));
  fMVSetAddress(pane.display, pane.va, 1);
  for (auto _ : state) fMVRealize(pane.display, &kPane);
  state.counters["lines"] =
      static_cast<double>(mv::DisplayOfHandle(pane.display)->Layout()->lines.size());
}
BENCHMARK(BM_DisplayLayout)
    ->Arg(100)
    ->Arg(120)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DisplayFullRepaint(benchmark::State& state) {
  Pane pane;
  if (!Title() || pane.va < 0) return state.SkipWithError("no title");
  fMVSetAddress(pane.display, pane.va, 1);
  // The pane is realized once, outside the loop, so the loop times only the clear and the paint.
  fMVRealize(pane.display, &kPane);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pane.pixels.Fill(0xFFFFFF);
    fMVApplyToDC(pane.display, &pane.canvas, &kPane);
  }
  ReportAgainst(state, "fill", AnchorSeconds([&] { pane.pixels.Fill(0xFFFFFF); }), start);
}
BENCHMARK(BM_DisplayFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_DisplayScrollStep(benchmark::State& state) {
  Pane pane;
  if (!Title() || pane.va < 0) return state.SkipWithError("no title");
  fMVSetAddress(pane.display, pane.va, 1);
  fMVRealize(pane.display, &kPane);
  // The first paint fills the pixels, so the blits in the loop move real content.
  fMVApplyToDC(pane.display, &pane.canvas, &kPane);
  plat::DeviceBitmap scratch(kPane.Width(), kPane.Height());
  plat::Canvas scratchCanvas = plat::Canvas::ForBitmap(scratch);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::int32_t before = yMVGetYScrollPos(pane.display);
    std::int32_t after = yMVScrollY(pane.display, 1, 0);
    // If the first scroll leaves the position unchanged, a second call with a different argument
    // is tried. dy can still be 0 when neither call moves the view.
    if (after == before) after = yMVScrollY(pane.display, 6, 0);
    std::int32_t dy = after - before;
    // Move the pixels by the difference and paint the strip that was uncovered.
    scratchCanvas.Blit(kPane, pane.pixels, {0, 0}, plat::rop::kSourceCopy);
    pane.canvas.Blit(kPane, scratch, {0, dy}, plat::rop::kSourceCopy);
    // The uncovered strip is the bottom dy rows when dy > 0. For dy = 16 that is {0, 584, 800,
    // 600}. Otherwise it is the top -dy rows, which is empty when dy = 0.
    plat::Rect strip = dy > 0 ? plat::Rect{0, kPane.bottom - dy, kPane.right, kPane.bottom}
                              : plat::Rect{0, 0, kPane.right, -dy};
    pane.canvas.FillRect(strip, plat::Brush::White());
    // Passing the strip as the rectangle limits the paint to the uncovered rows.
    fMVApplyToDC(pane.display, &pane.canvas, &strip);
  }
  // The anchor is the same two blits with a fixed offset of 1, measured after the loop on the same
  // pane.
  ReportAgainst(state, "blit", AnchorSeconds([&] {
                  scratchCanvas.Blit(kPane, pane.pixels, {0, 0}, plat::rop::kSourceCopy);
                  pane.canvas.Blit(kPane, scratch, {0, 1}, plat::rop::kSourceCopy);
                }),
                start);
}
BENCHMARK(BM_DisplayScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
