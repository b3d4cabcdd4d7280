// One automatic-scroll step of the first timeline panel of the demo disk (its 768-pixel strip,
// tiles cached and freshly read) and one animation frame, against a plain blit of the same
// pixels onto the same window in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "plat/headless.h"
#include "plat/paint.h"
#include "plat/path.h"
#include "shell/folders.h"
#include "tools/panel_factory.h"
#include "tools/timeline_panel.h"
#include "window/picture_store.h"
#include "window/private_messages.h"

namespace {

namespace fs = std::filesystem;

// TIMELINE1 opened as the panel table opens it, on the demo disk of the build.
class TimelineScreen {
 public:
  TimelineScreen() {
    plat::headless::Start({1024, 768});
    lexo::SetProcessPictureStore(&store_);
    fs::path build = plat::ResolvePath(plat::ExecutableFolder()).value_or(".");
    std::string disk = plat::ToProgramPath((build / "disk").string()) + "\\";
    lexo::SetFolders(std::nullopt, disk, disk + "Data\\");
    panel_ = lexo::OpenDescribedPanel({10004, "TIMELINE1", 1, 0, std::nullopt}, plat::Window());
    plat::headless::RunPending();
  }
  ~TimelineScreen() {
    panel_.reset();
    lexo::SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }
  lexo::RangedTimelinePanel* Panel() {
    return dynamic_cast<lexo::RangedTimelinePanel*>(panel_.get());
  }

 private:
  lexo::PictureStore store_;
  std::unique_ptr<lexo::PanelWindow> panel_;
};

// Back and forth, so the strip never stops at an end.
void ScrollSteps(benchmark::State& state, bool cold) {
  TimelineScreen screen;
  lexo::RangedTimelinePanel* panel = screen.Panel();
  if (!panel || !panel->Strip()) return state.SkipWithError("demo disk missing");
  int step = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      // The range's strip read again: an empty tile cache.
      panel->SelectRange(1);
      panel->GoToPosition(1200);
      state.ResumeTiming();
    }
    int d = (step++ / 20) % 2 == 0 ? 20 : -20;  // 5 pixels a step
    panel->OnNotify(lexo::time_line_notify::kAutoScroll, d);
    benchmark::ClobberMemory();
  }
  state.counters["cached_tiles"] = panel->Strip()->CachedTiles();
}

void BM_TimelineScrollStepWarm(benchmark::State& state) {
  ScrollSteps(state, false);
}
BENCHMARK(BM_TimelineScrollStepWarm)->Unit(benchmark::kMicrosecond);

void BM_TimelineScrollStepCold(benchmark::State& state) {
  ScrollSteps(state, true);
}
BENCHMARK(BM_TimelineScrollStepCold)->Unit(benchmark::kMicrosecond);

void BM_TimelineAnimationFrame(benchmark::State& state) {
  TimelineScreen screen;
  lexo::RangedTimelinePanel* panel = screen.Panel();
  if (!panel || panel->VisibleAnimations().empty()) {
    return state.SkipWithError("demo disk or its animations missing");
  }
  lexo::TimeLineObject* animation = panel->VisibleAnimations().front();
  for (auto _ : state) {
    if (animation->NextFrame(lexo::DrawContext::Own()) == lexo::TimeLineObject::kLastFrame) {
      animation->StartAnimation(lexo::DrawContext::Own());
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TimelineAnimationFrame)->Unit(benchmark::kMicrosecond);

// The anchor: the strip's shown pixels copied onto the panel's window, nothing else.
void BM_TimelineAnchorPlainBlit(benchmark::State& state) {
  TimelineScreen screen;
  lexo::RangedTimelinePanel* panel = screen.Panel();
  if (!panel || !panel->Strip()) return state.SkipWithError("demo disk missing");
  plat::Rect bounds = panel->Strip()->GetBounds();
  plat::DeviceBitmap source(bounds.Width(), bounds.Height());
  for (auto _ : state) {
    plat::WindowCanvas window(panel->Handle());
    window.GetCanvas().Blit(bounds, source, {0, 0}, plat::rop::kSourceCopy);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TimelineAnchorPlainBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
