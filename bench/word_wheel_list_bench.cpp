// The word-wheel list at dictionary size: a keystroke in the find dialog (look up the typed
// prefix, centre and select it, draw about 30 rows) unfiltered and under a large topic filter,
// and a word search with its draw, each against the bare runtime calls it is built on. The
// generated title (100,000 entries with a.tra) is kept in the temporary folder between runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "mv/compat.h"
#include "mv/compiler.h"
#include "mv/topic_list.h"
#include "objects/word_wheel_list.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/window.h"

namespace {

using lexo::DrawContext;

constexpr int kEntries = 100000;
constexpr int kFilterTopics = 50000;
constexpr int kPrefixes = 256;

// Syllables make readable, well-spread Russian entry texts.
const char* const kSyllables[] = {"ба", "ве", "го", "ду", "жи", "за", "ки", "ло", "ми", "но",
                                  "па", "ре", "со", "ту", "фа", "ха", "це", "ча", "ша", "юр"};

// Each of the four syllables comes from one base-20 digit of n, lowest digit first, and the number
// is appended after a space. For n = 21 the digits are 1, 1, 0, 0, giving "вевебаба 21". Since
// 20^4 = 160000 exceeds kEntries, no two entries share the syllable part.
std::string EntryText(int n) {
  std::string text;
  int value = n;
  for (int i = 0; i < 4; ++i) {
    text += kSyllables[value % 20];
    value /= 20;
  }
  return text + " " + std::to_string(n);
}

// Handles and data built once per process and shared by every benchmark below; nothing here closes
// them.
struct Fixture {
  std::string folder;
  HMVTITLE title = 0;
  HMVWW wheel = 0;
  plat::Window window;
  std::vector<std::string> prefixes;
  HMVTL filter = 0;
};

// The function-local static runs the lambda only on the first call, so the headless layer, the
// host window, the title and the filter are set up once for all benchmarks and never torn down.
Fixture& Shared() {
  static Fixture fixture = [] {
    Fixture f;
    plat::headless::Start({1024, 768});
    plat::WindowClassInfo info;
    info.name = "xBenchHost";
    plat::RegisterWindowClass(info);
    plat::WindowCreateInfo create;
    create.className = "xBenchHost";
    create.style = plat::window_style::kPopup | plat::window_style::kVisible;
    create.frame = {0, 0, 400, 600};
    f.window = plat::CreateWindow(create);
    auto folder = std::filesystem::temp_directory_path() / "lexo_word_wheel_bench";
    std::filesystem::create_directories(folder);
    auto path = folder / ("wheel_" + std::to_string(kEntries) + ".m14");
    // The compiled title and a.tra stay in the temporary folder, so they are rebuilt only when
    // either file is missing. The file name carries kEntries, so changing the count builds a new
    // title instead of reusing one of another size.
    if (!std::filesystem::exists(path) || !std::filesystem::exists(folder / "a.tra")) {
      std::string source = "@wordwheel |a tra=a.tra\n";
      // About 80 bytes of source per topic, so the loop below rarely reallocates the string.
      source.reserve(static_cast<std::size_t>(kEntries) * 80);
      for (int t = 0; t < kEntries; ++t) {
        std::string text = EntryText(t);
        // Each topic's title, |a key and body are all the entry text, so the word wheel holds one
        // key per topic.
        source += "@topic t" + std::to_string(t) + "\ntitle: " + text + "\nkey |a: " + text +
                  "\nbody:\n" + text + "\n@end\n";
      }
      std::vector<mv::compiler::Diagnostic> diagnostics;
      if (!mv::compiler::CompileTitleText(source, "wheel.mvs", folder.string(), path.string(), {},
                                          diagnostics)) {
        std::fprintf(stderr, "the bench title does not build\n");
        std::abort();
      }
    }
    // The folder in program-path form with a trailing backslash; ListOnCanvas appends "a.tra" to
    // it directly.
    f.folder = plat::ToProgramPath(folder.string()) + "\\";
    f.title = hMVTitleOpen((f.folder + path.filename().string()).c_str());
    f.wheel = hMVWordWheelOpenTitle(f.title, "|a");
    // A fixed seed keeps the same 256 prefixes in every run, so timings are comparable between
    // runs.
    std::mt19937 random(7);
    for (int i = 0; i < kPrefixes; ++i) {
      std::string text = plat::cp1251::FromUtf8(EntryText(static_cast<int>(random() % kEntries)));
      // The prefix is cut after conversion to cp1251, where each Cyrillic letter is one byte, so 2
      // + random() % 5 keeps 2 to 6 whole letters, which is one to three syllables.
      f.prefixes.push_back(text.substr(0, 2 + random() % 5));
    }
    std::vector<std::int32_t> topics;
    // The odd numbers 1, 3, … 99999, that is 50,000 topics, or half the title.
    for (int t = 0; t < kFilterTopics; ++t) topics.push_back(t * 2 + 1);
    mv::Group group{topics};
    std::string groupFile = (folder / "filter.grp").string();
    group.Write(groupFile);
    HMVGROUP read = MVGroupRead(plat::ToProgramPath(groupFile).c_str());
    f.filter = hMVTopicListCreate(f.title);
    nMVTopicListGroupSet(f.filter, read);
    MVGroupFree(read);
    return f;
  }();
  return fixture;
}

// A LISTHW about 30 rows high, drawn on an off-screen canvas.
struct ListOnCanvas {
  // The list and its 300×500 bitmap share one size. canvas is built from picture, so picture must
  // stay declared before canvas for it to be constructed first.
  explicit ListOnCanvas(Fixture& f)
      : list(f.window, "{0,0,300,500},{0,0,300,500},\"\",0,,", "", "", f.title, f.wheel,
             f.folder + "a.tra", 1),
        picture(300, 500),
        canvas(plat::Canvas::ForBitmap(picture)) {}
  // Centring and selecting are done without drawing; the single Invalidate on the off-screen
  // canvas then paints the visible rows once per keystroke.
  void Keystroke(const std::string& prefix) {
    int row = list.FindItem(prefix);
    list.CentreItem(row, DrawContext::None());
    list.SelectItem(row, DrawContext::None());
    list.Invalidate(nullptr, list.Parent(), DrawContext::On(canvas));
  }
  lexo::WordWheelListObject list;
  plat::DeviceBitmap picture;
  plat::Canvas canvas;
};

// Arg 0 runs unfiltered and Arg 1 runs under the 50,000-topic filter. The filter is applied once
// before timing, so only the keystrokes are measured; the counters report the state after the last
// one.
void BM_TypePrefix(benchmark::State& state) {
  Fixture& f = Shared();
  ListOnCanvas on(f);
  bool filtered = state.range(0) != 0;
  if (filtered) on.list.FilterByTopicList(f.filter, DrawContext::None());
  std::size_t i = 0;
  for (auto _ : state) on.Keystroke(f.prefixes[i++ % kPrefixes]);
  state.counters["rows"] = on.list.ItemCount();
  state.counters["drawn"] = on.list.VisibleRows();
  state.SetLabel(filtered ? "filter of 50,000 topics" : "unfiltered");
}
BENCHMARK(BM_TypePrefix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Anchor: the bare prefix look-up the keystroke starts with.
void BM_BarePrefix(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lMVWordWheelPrefix(f.wheel, f.prefixes[i++ % kPrefixes].c_str()));
  }
}
BENCHMARK(BM_BarePrefix)->Unit(benchmark::kMicrosecond);

// The bare look-ups of the rows a keystroke draws.
void BM_BareRowLookups(benchmark::State& state) {
  // first is drawn from 0 to kEntries − rows − 1, so every index first + r stays inside the wheel.
  // With 30 rows the last possible look-up is 99998. The 255-byte limit leaves room in the
  // 256-byte buffer.
  Fixture& f = Shared();
  ListOnCanvas on(f);
  int rows = on.list.VisibleRows();
  std::mt19937 random(3);
  char buffer[256];
  for (auto _ : state) {
    auto first = static_cast<std::int32_t>(random() % (kEntries - rows));
    for (int r = 0; r < rows; ++r) {
      benchmark::DoNotOptimize(nMVWordWheelLookup(f.wheel, first + r, buffer, 255));
    }
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_BareRowLookups)->Unit(benchmark::kMicrosecond);

// Six words, which the i++ % 6 in the search benchmarks depends on.
const char* const kSearchWords[] = {"бав", "жиз", "ломи", "пар", "тух", "шаф"};

// A three-letter word narrows the rows; the list is drawn.
void BM_SearchWords(benchmark::State& state) {
  Fixture& f = Shared();
  ListOnCanvas on(f);
  std::size_t i = 0;
  for (auto _ : state) {
    // The search is done without drawing, and the following Invalidate draws the narrowed list
    // once per iteration.
    on.list.SearchWords(plat::cp1251::FromUtf8(kSearchWords[i++ % 6]), DrawContext::None());
    on.list.Invalidate(nullptr, on.list.Parent(), DrawContext::On(on.canvas));
  }
  state.counters["rows"] = on.list.ItemCount();
}
BENCHMARK(BM_SearchWords)->Unit(benchmark::kMillisecond);

// Anchor: the bare word-wheel search of the same word, its group freed.
void BM_BareWordWheelSearch(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t i = 0;
  for (auto _ : state) {
    // The query is built with lexo::WordSearchQuery from the same cp1251 word as in
    // BM_SearchWords, and each result group is freed in the same iteration so groups do not pile
    // up.
    std::string query = lexo::WordSearchQuery(plat::cp1251::FromUtf8(kSearchWords[i++ % 6]));
    MVERR error{};
    HMVGROUP group = MVWordWheelSearch(f.wheel, query.c_str(), 0, &error);
    benchmark::DoNotOptimize(lMVGroupItemCount(group));
    MVGroupFree(group);
  }
}
BENCHMARK(BM_BareWordWheelSearch)->Unit(benchmark::kMillisecond);

}  // namespace
