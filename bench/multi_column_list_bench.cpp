// The multi-column list at result-table size: 10,000 rows of three Russian columns (some
// wrapping) with numbers, labels and three view orders. Creation with the first draw, finds
// near the end, a two-code filter and a view switch, against reading the four files' bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "objects/multi_column_list.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "plat/window.h"

namespace {

using lexo::DrawContext;
using lexo::MultiColumnListObject;

constexpr int kRows = 10000;
// The four quoted names at the end are the files that Shared writes into the fixture's folder, and
// every list here is built from this one description.
constexpr const char* kDescription =
    "{0,0,620,400},{4,0,600,400},\"\",1,0,10,0,,,0,3,{0,0,80,0},{80,0,300,0},{300,0,600,0},"
    "\"bench.txt\",\"bench.ord\",\"bench.num\",\"bench.lab\"";

// Both arrays are indexed by the same city number, so each row's note belongs to its city; entries
// 2 and 7 of kNotes are long enough to wrap in their column.
const char* const kCities[] = {"Афины",     "Париж",     "Сент-Луис",    "Лондон", "Стокгольм",
                               "Антверпен", "Амстердам", "Лос-Анджелес", "Берлин", "Хельсинки"};
const char* const kNotes[] = {
    "Греция",
    "Франция",
    "Соединённые Штаты Америки, штат Миссури, город у слияния двух рек, где прошли игры",
    "Великобритания",
    "Швеция",
    "Бельгия, провинция Антверпен",
    "Нидерланды",
    "США, штат Калифорния, крупнейший город Западного побережья",
    "Германия",
    "Финляндия"};

// One fixture is shared by every benchmark in the file. host is the folder's native path, while
// folder is the form passed to the list and used to write the files.
struct Fixture {
  std::string folder;  // program form, ending in a backslash
  std::string host;
  plat::Window window;
};

Fixture& Shared() {
  // The fixture is a function-local static, so the headless screen, the 640 x 420 host window and
  // the four files are made once, on the first benchmark's call, and reused by every later
  // benchmark.
  static Fixture fixture = [] {
    Fixture f;
    plat::headless::Start({1024, 768});
    plat::WindowClassInfo info;
    info.name = "xBenchTableHost";
    plat::RegisterWindowClass(info);
    plat::WindowCreateInfo create;
    create.className = "xBenchTableHost";
    create.style = plat::window_style::kPopup | plat::window_style::kVisible;
    create.frame = {0, 0, 640, 420};
    f.window = plat::CreateWindow(create);
    auto folder = std::filesystem::temp_directory_path() / "lexo_mlist_bench";
    std::filesystem::create_directories(folder);
    f.host = folder.string();
    f.folder = plat::ToProgramPath(f.host) + "\\";
    std::string items, numbers, labels, views;
    // A fixed seed makes the city of each row, and so all four files, identical from run to run.
    std::mt19937 random(11);
    std::vector<int> byCity(kRows);
    for (int i = 0; i < kRows; ++i) {
      int city = static_cast<int>(random() % 10);
      char index[16];
      // For i = 9990 this gives "n09990", the text that BM_FindRowNearTheEnd searches for.
      std::snprintf(index, sizeof index, "n%05d", i);
      // Fields 3 and 4 (not shown) number the rows, so that a find can be sent near the end.
      items += std::to_string(1896 + i % 100) + ";" + kCities[city] + ";" + kNotes[city] + ";" +
               index + ";" + std::to_string(i) + ";\n";
      // Each row of the numbers file holds the city, the year and i % 7. For i = 54 that is city,
      // 1950, 5.
      numbers += std::to_string(city) + ";" + std::to_string(1896 + i % 100) + ";" +
                 std::to_string(i % 7) + ";\n";
      labels += "ctx_" + std::to_string(i) + "\n";
      // The key sorts by city first and by row within a city, and key % kRows gives the row back.
      // City 3, row 42 gives 30042, and 30042 % 10000 = 42.
      byCity[static_cast<std::size_t>(i)] = city * kRows + i;
    }
    // Writes each value as four bytes, lowest byte first. 10000 becomes 0x10, 0x27, 0, 0.
    auto put = [&views](int value) {
      for (int b = 0; b < 4; ++b) views += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    // The order file holds three views of kRows entries each: natural order, reversed, and grouped
    // by city. That is 3 × 10,000 × 4 = 120,000 bytes.
    for (int i = 0; i < kRows; ++i) put(i);
    for (int i = kRows - 1; i >= 0; --i) put(i);
    std::sort(byCity.begin(), byCity.end());
    for (int key : byCity) put(key % kRows);
    // Only the item text is converted to CP1251. The other three files are plain ASCII and are
    // written as built.
    plat::WriteWholeFile(f.folder + "bench.txt", plat::cp1251::FromUtf8(items));
    plat::WriteWholeFile(f.folder + "bench.num", numbers);
    plat::WriteWholeFile(f.folder + "bench.lab", labels);
    plat::WriteWholeFile(f.folder + "bench.ord", views);
    return f;
  }();
  return fixture;
}

struct Drawn {
  // The bitmap is 620 x 400, the same size as the first rectangle in kDescription.
  Drawn() : picture(620, 400), canvas(plat::Canvas::ForBitmap(picture)) {}
  void Draw(MultiColumnListObject& list) {
    list.Invalidate(nullptr, list.Parent(), DrawContext::On(canvas));
  }
  plat::DeviceBitmap picture;
  plat::Canvas canvas;
};

void BM_CreateAndDraw(benchmark::State& state) {
  Fixture& f = Shared();
  Drawn drawn;
  for (auto _ : state) {
    // The list is rebuilt on every iteration, so each timing includes reading and parsing the four
    // files. BM_ReadFiles gives the bare file-reading cost to compare against.
    MultiColumnListObject list(f.window, kDescription, "", f.folder);
    drawn.Draw(list);
    benchmark::DoNotOptimize(list.ItemCount());
  }
}
BENCHMARK(BM_CreateAndDraw)->Unit(benchmark::kMillisecond);

// Anchor: the bytes of the four files.
void BM_ReadFiles(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const char* name : {"bench.txt", "bench.ord", "bench.num", "bench.lab"}) {
      // A file that cannot be read counts as zero bytes.
      total += plat::ReadWholeFile(f.folder + name).value_or("").size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);

void BM_FindRowNearTheEnd(benchmark::State& state) {
  Fixture& f = Shared();
  MultiColumnListObject list(f.window, kDescription, "", f.folder);
  // Argument 0 searches the text field and argument 1 searches the numeric field.
  int kind = static_cast<int>(state.range(0));
  // The row numbered 9,990 in fields 3 (text) and 4 (number).
  std::string text = kind == 0 ? "n09990" : "9990";
  int column = kind == 0 ? 3 : 4;
  int row = 0;
  for (auto _ : state) benchmark::DoNotOptimize(row = list.FindRow(text, column, kind));
  state.counters["row"] = row;
}
BENCHMARK(BM_FindRowNearTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RowFilterTwoCodes(benchmark::State& state) {
  Fixture& f = Shared();
  MultiColumnListObject list(f.window, kDescription, "", f.folder);
  Drawn drawn;
  // The loop alternates between the two pairs, so each call sets a filter different from the one
  // before.
  const std::int32_t codes[][2] = {{3, 1950}, {7, 1990}};
  std::size_t i = 0;
  for (auto _ : state) {
    list.SetRowFilter(codes[i++ % 2], 2, DrawContext::None());
    drawn.Draw(list);
  }
  // This is the row count left by the last filter set.
  state.counters["rows"] = list.ItemCount();
}
BENCHMARK(BM_RowFilterTwoCodes)->Unit(benchmark::kMillisecond);

void BM_ViewMode(benchmark::State& state) {
  Fixture& f = Shared();
  MultiColumnListObject list(f.window, kDescription, "", f.folder);
  Drawn drawn;
  int view = 0;
  for (auto _ : state) {
    // The view cycles 1, 2, 0, 1, and so on, so each call switches to another of the three views
    // in bench.ord.
    list.SetViewMode(++view % 3, DrawContext::None());
    drawn.Draw(list);
  }
}
BENCHMARK(BM_ViewMode)->Unit(benchmark::kMillisecond);

}  // namespace
