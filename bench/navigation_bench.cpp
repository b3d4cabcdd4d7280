// Moving between articles in the viewer on the demo disk, headless: following a link to
// another article (look-up, layout, paint of the view, the place recorded), and a step back
// and forward through the journal. The anchor, in the same run, is the bare look-up of the
// same context string in the main title, the part of a link every way shares.
#include <benchmark/benchmark.h>

#include <string>

#include "demo_viewer.h"
#include "mv/compat.h"
#include "shell/title_set.h"

namespace {

constexpr plat::Size kScreen{800, 600};
constexpr const char* kFrom = "sp_athletics";
constexpr const char* kTo = "sp_swimming";

// The viewer on the demo disk, in the article view.
class ArticleViewer : public lexo::bench::DemoViewer {
 public:
  ArticleViewer() : DemoViewer(kScreen, "lexo-navigation-bench") {}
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
