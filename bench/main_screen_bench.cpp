// A full repaint of the main screen: the viewer on the demo disk at 1600 x 1200 with one
// article view, uncovered as a whole (every window of it erased and painted once, as after a
// window over it closes). The anchor, in the same run, copies one 1600 x 1200 frame with memcpy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/window.h"
#include "shell/viewer.h"
#include "tools/panel_window.h"

namespace {

constexpr plat::Size kScreen{1600, 1200};

// A window class that draws nothing: showing and hiding it uncovers what lies below.
constexpr const char* kCoverClass = "xMainScreenBenchCover";

// The viewer filling the screen, in the article view on its first article.
class FullScreenViewer {
 public:
  FullScreenViewer() {
    std::string build = LEXO_DISK_BUILD_DIR;
    ::setenv("LEXO_RESOURCE_DIR", (build + "/disk/resources").c_str(), 1);
    settings_ = std::filesystem::temp_directory_path() / "lexo-main-screen-bench";
    std::filesystem::create_directories(settings_);
    ::setenv("LEXO_SETTINGS_DIR", settings_.c_str(), 1);
    plat::headless::Start(kScreen);
    lexo::ViewerOptions options;
    options.takeInstanceLock = false;
    options.headless = true;
    options.fillWorkArea = true;
    options.programFolder = plat::ToProgramPath(build + "/disk") + "\\";
    viewer_ = std::make_unique<lexo::Viewer>();
    if (viewer_->Start(options) != 0) return;
    plat::headless::RunPending();
    if (lexo::PanelWindow* sponsor = Main()->Panel()) sponsor->OnClose(0, 0);
    Main()->RunCommand(lexo::command::kArticle);
    plat::headless::RunPending();
    plat::RegisterWindowClass({kCoverClass, 0, std::nullopt, plat::Brush::Null(), nullptr});
    plat::WindowCreateInfo create;
    create.className = kCoverClass;
    create.style = plat::window_style::kPopup;
    create.extendedStyle = plat::extended_style::kNoActivate;
    create.frame = {0, 0, kScreen.width, kScreen.height};
    cover_ = plat::CreateWindow(create);
    ready_ = Main()->Mode() == lexo::main_mode::kEncyclopedia && cover_;
  }
  ~FullScreenViewer() {
    if (cover_) plat::DestroyWindow(cover_);
    viewer_.reset();
    plat::headless::Stop();
    std::error_code ignored;
    std::filesystem::remove_all(settings_, ignored);
  }
  bool Ready() const { return ready_; }
  lexo::MainWindow* Main() const { return viewer_->Main(); }
  // The screen covered and uncovered: everything below is painted again.
  void Uncover() {
    plat::ShowWindow(cover_, plat::ShowMode::ShowNoActivate);
    plat::headless::RunPending();
    plat::ShowWindow(cover_, plat::ShowMode::Hide);
    plat::headless::RunPending();
  }

 private:
  std::filesystem::path settings_;
  std::unique_ptr<lexo::Viewer> viewer_;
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
