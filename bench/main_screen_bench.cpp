// A full repaint of the main screen: the viewer on the demo disk at 1600 x 1200 with one
// article view, uncovered as a whole (every window of it erased and painted once, as after a
// window over it closes). The anchor, in the same run, copies one 1600 x 1200 frame with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "demo_viewer.h"
#include "plat/headless.h"
#include "plat/window.h"

namespace {

constexpr plat::Size kScreen{1600, 1200};

// A window class that draws nothing: showing and hiding it uncovers what lies below.
constexpr const char* kCoverClass = "xMainScreenBenchCover";

// The viewer filling the screen, in the article view on its first article.
class FullScreenViewer {
 public:
  FullScreenViewer() : viewer_(kScreen, "lexo-main-screen-bench", true) {
    if (!viewer_.Ready()) return;
    plat::RegisterWindowClass({kCoverClass, 0, std::nullopt, plat::Brush::Null(), nullptr});
    plat::WindowCreateInfo create;
    create.className = kCoverClass;
    create.style = plat::window_style::kPopup;
    create.extendedStyle = plat::extended_style::kNoActivate;
    create.frame = {0, 0, kScreen.width, kScreen.height};
    cover_ = plat::CreateWindow(create);
    ready_ = static_cast<bool>(cover_);
  }
  ~FullScreenViewer() {
    if (cover_) plat::DestroyWindow(cover_);
  }
  bool Ready() const { return ready_; }
  // The screen covered and uncovered: everything below is painted again.
  void Uncover() {
    plat::ShowWindow(cover_, plat::ShowMode::ShowNoActivate);
    plat::headless::RunPending();
    plat::ShowWindow(cover_, plat::ShowMode::Hide);
    plat::headless::RunPending();
  }

 private:
  lexo::bench::DemoViewer viewer_;
  plat::Window cover_;
  bool ready_ = false;
};

void BM_MainScreenFullRepaint(benchmark::State& state) {
  FullScreenViewer viewer;
  if (!viewer.Ready()) {
    state.SkipWithError("the viewer did not reach the article view");
    return;
  }
  viewer.Uncover();  // fonts, skins and the first screen's pictures warm
  for (auto _ : state) viewer.Uncover();
}
BENCHMARK(BM_MainScreenFullRepaint)->Unit(benchmark::kMicrosecond);

// Anchor: one 1600 x 1200 frame of 32-bit pixels copied with memcpy.
void BM_Anchor_FrameCopy(benchmark::State& state) {
  std::size_t pixels = static_cast<std::size_t>(kScreen.width) * kScreen.height;
  std::vector<std::uint32_t> from(pixels, 0x00FFFFFF);
  std::vector<std::uint32_t> to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Anchor_FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
