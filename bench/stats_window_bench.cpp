// GO in the games statistics window on the largest result of the demo databases (the medal
// table of the 1980 summer games): the query, the table file, the new result list and its first
// paint, against the bare FileCreate of the same query in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/library.h"
#include "plat/path.h"
#include "shell/folders.h"
#include "stats/agon/agon.h"
#include "stats/viewer/agon_stat_window.h"
#include "stats/viewer/stat_queries.h"
#include "support/temp_folder.h"
#include "window/picture_store.h"

namespace {

namespace fs = std::filesystem;

const char* const kEdition = "XXII ЛЕТНИЕ АГОНИАДЫ";
const char* const kKind = "Медальный зачёт";

// The window opened on the demo disk's stat.txt, with a program folder of its own.
class StatsScreen {
 public:
  StatsScreen() {
    plat::headless::Start({800, 600});
    lexo::SetProcessPictureStore(&store_);
    fs::path build = plat::ResolvePath(plat::ExecutableFolder()).value_or(".");
    fs::path disk = build / "disk";
    fs::create_symlink(build / "libagon.so", program_.HostPath("libagon.so"));
    for (const char* file :
         {"stat.txt", "mlistbk.bmp", "bkml1.bmp", "stat_scb.bmp", "stat_th.bmp", "stat_sc14.bmp"}) {
      fs::create_symlink(disk / file, program_.HostPath(file));
    }
    lexo::SetProgramFolder(program_.Path());
    lexo::SetFolders(std::nullopt, program_.Path(),
                     plat::ToProgramPath((disk / "Data").string()) + "\\");
    lexo::PopupCreateInfo record;
    record.file = program_.Path() + "stat.txt";
    record.section = "AGONSTAT";
    try {
      window_ = std::make_unique<lexo::AgonStatWindow>(record, plat::Window());
    } catch (const lexo::StatisticsUnavailable&) {
      return;
    }
    window_->Show(5);
    window_->ShowFor(plat::cp1251::FromUtf8(kEdition));
    plat::headless::RunPending();
  }
  ~StatsScreen() {
    window_.reset();
    lexo::SetProgramFolder(plat::ExecutableFolder());
    lexo::SetProcessPictureStore(nullptr);
    plat::headless::Stop();
  }
  lexo::AgonStatWindow* Window() { return window_.get(); }
  std::string Table() const { return program_.Path() + "agST.itt"; }

 private:
  lexo::testing::TempFolder program_;
  lexo::PictureStore store_;
  std::unique_ptr<lexo::AgonStatWindow> window_;
};

bool ChooseKind(lexo::AgonStatWindow& window) {
  lexo::ComboObject* kinds = window.Combo("COMBO_LEXO");
  if (!kinds) return false;
  int item = kinds->ListPart().FindItem(plat::cp1251::FromUtf8(kKind));
  if (item < 0) return false;
  kinds->ListPart().SelectItem(item, lexo::DrawContext::None());
  window.OnNotify(lexo::list_notify::kSelectionChanged,
                  reinterpret_cast<plat::SecondParam>(&kinds->ListPart()));
  return true;
}

void BM_StatsWindowGo(benchmark::State& state) {
  StatsScreen screen;
  lexo::AgonStatWindow* window = screen.Window();
  if (!window || !ChooseKind(*window)) return state.SkipWithError("demo disk or library missing");
  for (auto _ : state) {
    window->RunQuery();
    window->Update();
    plat::headless::RunPending();
  }
  state.counters["rows"] =
      static_cast<double>(window->Binding().QueryLength(window->ResultQuery()));
}
BENCHMARK(BM_StatsWindowGo)->Unit(benchmark::kMicrosecond);

// The anchor: the library writing the same table, nothing else.
void BM_StatsWindowGoAnchorFileCreate(benchmark::State& state) {
  StatsScreen screen;
  lexo::AgonStatWindow* window = screen.Window();
  if (!window || !ChooseKind(*window)) return state.SkipWithError("demo disk or library missing");
  std::string query = window->ResultQuery();
  std::string table = screen.Table();
  for (auto _ : state) {
    if (!window->Binding().WriteGamesTable(table, query)) {
      return state.SkipWithError("write failed");
    }
  }
}
BENCHMARK(BM_StatsWindowGoAnchorFileCreate)->Unit(benchmark::kMicrosecond);

}  // namespace
