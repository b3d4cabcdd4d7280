// Moving between articles in the viewer on the demo disk, headless: following a link to
// another article (look-up, layout, paint of the view, the place recorded), and a step back
// and forward through the journal. The anchor, in the same run, is the bare look-up of the
// same context string in the main title, the part of a link every way shares.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "mainwin/command_table.h"
#include "mainwin/main_window.h"
#include "mv/compat.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "shell/title_set.h"
#include "shell/viewer.h"
#include "tools/panel_window.h"

namespace {

constexpr plat::Size kScreen{800, 600};
constexpr const char* kFrom = "sp_athletics";
constexpr const char* kTo = "sp_swimming";

// The viewer on the demo disk's program folder, in the article view, with a settings folder
// of the benchmark's own.
class ArticleViewer {
 public:
  ArticleViewer() {
    std::string build = LEXO_DISK_BUILD_DIR;
    ::setenv("LEXO_RESOURCE_DIR", (build + "/disk/resources").c_str(), 1);
    settings_ = std::filesystem::temp_directory_path() / "lexo-navigation-bench";
    std::filesystem::create_directories(settings_);
    ::setenv("LEXO_SETTINGS_DIR", settings_.c_str(), 1);
    plat::headless::Start(kScreen);
    lexo::ViewerOptions options;
    options.takeInstanceLock = false;
    options.headless = true;
    options.programFolder = plat::ToProgramPath(build + "/disk") + "\\";
    viewer_ = std::make_unique<lexo::Viewer>();
    if (viewer_->Start(options) != 0) return;
    plat::headless::RunPending();
    if (lexo::PanelWindow* sponsor = Main()->Panel()) sponsor->OnClose(0, 0);
    Main()->RunCommand(lexo::command::kArticle);
    plat::headless::RunPending();
    ready_ = Main()->Mode() == lexo::main_mode::kEncyclopedia;
  }
  ~ArticleViewer() {
    viewer_.reset();
    plat::headless::Stop();
    std::error_code ignored;
    std::filesystem::remove_all(settings_, ignored);
  }
  bool Ready() const { return ready_; }
  lexo::MainWindow* Main() const { return viewer_->Main(); }

 private:
  std::filesystem::path settings_;
  std::unique_ptr<lexo::Viewer> viewer_;
  bool ready_ = false;
};

void BM_FollowLinkToArticle(benchmark::State& state) {
  ArticleViewer viewer;
  if (!viewer.Ready()) {
    state.SkipWithError("the viewer did not reach the article view");
    return;
  }
  bool there = false;
  for (auto _ : state) {
    viewer.Main()->FollowLink(there ? kFrom : kTo);
    plat::headless::RunPending();
    there = !there;
  }
}
BENCHMARK(BM_FollowLinkToArticle)->Unit(benchmark::kMicrosecond);

void BM_StepBackAndForward(benchmark::State& state) {
  ArticleViewer viewer;
  if (!viewer.Ready()) {
    state.SkipWithError("the viewer did not reach the article view");
    return;
  }
  viewer.Main()->FollowLink(kFrom);
  viewer.Main()->FollowLink(kTo);
  plat::headless::RunPending();
  for (auto _ : state) {
    viewer.Main()->StepHistory(true);
    plat::headless::RunPending();
    viewer.Main()->StepHistory(false);
    plat::headless::RunPending();
  }
  // Each iteration is two steps.
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StepBackAndForward)->Unit(benchmark::kMicrosecond);

// Anchor: the context string looked up in the main title, as every link does first.
void BM_Anchor_ContextLookUp(benchmark::State& state) {
  ArticleViewer viewer;
  HMVTITLE title = lexo::Titles().mainTitle;
  if (!viewer.Ready() || !title) {
    state.SkipWithError("no main title");
    return;
  }
  bool there = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vaMVConvertContextString(title, there ? kFrom : kTo));
    there = !there;
  }
}
BENCHMARK(BM_Anchor_ContextLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
