// Cold start of the viewer to its first painted title screen (start-up, first paint, shutdown)
// on the demo disk, headless, against starting the headless layer and painting one full frame
// of the title backdrop (load and blit) in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/canvas.h"
#include "plat/device_bitmap.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "shell/viewer.h"
#include "window/bitmap.h"

namespace {

constexpr plat::Size kScreen{800, 600};

// The demo disk's resources and a settings folder of the benchmark's own.
class Surroundings {
 public:
  Surroundings() {
    std::string build = LEXO_DISK_BUILD_DIR;
    ::setenv("LEXO_RESOURCE_DIR", (build + "/disk/resources").c_str(), 1);
    settings_ = std::filesystem::temp_directory_path() / "lexo-startup-bench";
    std::filesystem::create_directories(settings_);
    ::setenv("LEXO_SETTINGS_DIR", settings_.c_str(), 1);
    program_ = plat::ToProgramPath(build + "/disk") + "\\";
  }
  ~Surroundings() {
    std::error_code ignored;
    std::filesystem::remove_all(settings_, ignored);
  }
  const std::string& Program() const { return program_; }

 private:
  std::filesystem::path settings_;
  std::string program_;
};

void BM_StartToTitleScreen(benchmark::State& state) {
  Surroundings around;
  lexo::ViewerOptions options;
  options.takeInstanceLock = false;
  options.headless = true;
  options.programFolder = around.Program();
  for (auto _ : state) {
    plat::headless::Start(kScreen);
    {
      lexo::Viewer viewer;
      if (viewer.Start(options) != 0) state.SkipWithError("start-up failed");
      plat::headless::RunPending();
      benchmark::DoNotOptimize(plat::headless::PixelAt({400, 300}));
      viewer.Shutdown();
    }
    plat::headless::Stop();
  }
}
BENCHMARK(BM_StartToTitleScreen)->Unit(benchmark::kMillisecond);

// Anchor: the layer started and one frame of the backdrop loaded and drawn.
void BM_Anchor_BackdropFrame(benchmark::State& state) {
  Surroundings around;
  for (auto _ : state) {
    plat::headless::Start(kScreen);
    {
      lexo::Bitmap backdrop;
      backdrop.Load("?bk_titul");
      plat::DeviceBitmap frame(kScreen.width, kScreen.height);
      plat::Canvas canvas = plat::Canvas::ForBitmap(frame);
      backdrop.Blit(canvas, 0, 0, kScreen.width, kScreen.height, 0, 0);
      benchmark::DoNotOptimize(frame.Row(300)[400]);
    }
    plat::headless::Stop();
  }
}
BENCHMARK(BM_Anchor_BackdropFrame)->Unit(benchmark::kMillisecond);

}  // namespace
