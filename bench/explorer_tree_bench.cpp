// The explorer on a tree of 50,500 rows (500 groups of 10 subgroups of 9 rows): reading the
// description (tree file write included), opening every group top to bottom the way a click
// on its switch does and painting once, and a single opening in the full tree. The anchor
// builds the same rows, their texts read at the same offsets, into a plain vector.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/explorer.h"
#include "plat/device_bitmap.h"
#include "plat/headless.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "window/picture_store.h"
#include "window/private_messages.h"

namespace {

using namespace lexo;

constexpr int kGroups = 500;
constexpr int kSubgroups = 10;
constexpr int kLeaves = 9;

void WriteSolidBmp(const std::string& path, int width, int height, plat::Colour colour) {
  plat::DeviceBitmap pixels(width, height);
  pixels.Fill(colour);
  std::vector<std::uint8_t> dib = pixels.ToDib(24);
  std::string file = "BM";
  auto put32 = [&file](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put32(static_cast<std::uint32_t>(14 + dib.size()));
  put32(0);
  put32(54);
  file.append(reinterpret_cast<const char*>(dib.data()), dib.size());
  plat::WriteWholeFile(path, file);
}

// The data folder, the description and the screen, made once for every benchmark here.
struct TreeBench {
  TreeBench() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lexo-treebench-XXXXXX").string();
    host = ::mkdtemp(pattern.data());
    folder = plat::ToProgramPath(host) + "\\";
    plat::headless::Start({800, 600});
    SetProcessPictureStore(&store);
    WriteSolidBmp(folder + "close.bmp", 16, 14, 0x0000C0);
    WriteSolidBmp(folder + "open.bmp", 16, 14, 0x00C000);
    WriteSolidBmp(folder + "ch_off.bmp", 16, 14, 0xC0C0C0);
    WriteSolidBmp(folder + "ch_on.bmp", 16, 14, 0xC00000);
    WriteSolidBmp(folder + "ch_mark.bmp", 16, 14, 0xC000C0);
    std::string text =
        "BACKGROUND: 0xE8ECE3, 0xB9C2A1\r\nITEMSTRUCT: 300,16,TEXT\r\nGROUPSTRUCT: 300,16,TEXT\r\n"
        "ITEM: \"\",300,16,\"Arial Cyr\",8,0,0x141414\r\n"
        "GROUPITEM: \"\",300,16,\"Arial Cyr\",8,2,0x141414\r\n"
        "GROUPCHECKER: \"close.bmp\",\"open.bmp\",16,14\r\n"
        "SELECTCHECKER: \"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14\r\nSPACE: "
        "2\r\nBEGIN:\r\n";
    auto row = [](int id, const char* kind) {
      return std::to_string(id) + " \"" + kind + " " + std::to_string(id) + "\"\r\n";
    };
    text += "{" + std::to_string(kGroups) + "\r\n";
    for (int g = 1; g <= kGroups; ++g) text += row(g, "Group");
    int next = kGroups + 1;
    std::vector<int> subgroups;
    for (int g = 1; g <= kGroups; ++g) {
      text += std::to_string(g) + " {" + std::to_string(kSubgroups) + "\r\n";
      for (int s = 0; s < kSubgroups; ++s) {
        subgroups.push_back(next);
        text += row(next++, "Subgroup");
      }
    }
    for (int s : subgroups) {
      text += std::to_string(s) + " {" + std::to_string(kLeaves) + "\r\n";
      for (int l = 0; l < kLeaves; ++l) text += row(next++, "Row");
    }
    path = folder + "tree.txt";
    plat::WriteWholeFile(path, text);
    plat::WindowClassInfo owners;
    owners.name = "xTreeBenchOwner";
    plat::RegisterWindowClass(owners);
    plat::WindowCreateInfo window;
    window.className = owners.name;
    window.style = plat::window_style::kPopup | plat::window_style::kVisible;
    window.frame = {0, 0, 640, 480};
    owner = plat::CreateWindow(window);
  }
  ~TreeBench() {
    plat::DestroyWindow(owner);
    SetProcessPictureStore(nullptr);
    plat::headless::Stop();
    std::error_code ignored;
    std::filesystem::remove_all(host, ignored);
  }
  std::unique_ptr<Explorer> Make() const {
    return std::make_unique<Explorer>(path, ExplorerScroller{}, folder,
                                      plat::Rect{10, 10, 330, 470}, owner, owner);
  }

  std::string host;
  std::string folder;
  std::string path;
  PictureStore store;
  plat::Window owner;
};

TreeBench& Bench() {
  static TreeBench bench;
  return bench;
}

// What a click on a group's switch leads to in the explorer.
void OpenLikeAClick(Explorer& explorer, int row) {
  auto packed = static_cast<plat::SecondParam>(plat::PackWords(1, 0));
  plat::SendMessage(explorer.Handle(), kListGroupToggled, static_cast<plat::FirstParam>(row),
                    packed);
}

void OpenEverything(Explorer& explorer) {
  ObjectListWindow& list = *explorer.List();
  for (int row = 0; row < list.Count(); ++row) {
    TreeNode* node = explorer.NodeAtRow(row);
    if (node->IsGroup() && !node->open) OpenLikeAClick(explorer, row);
  }
}

void PaintOnce(Explorer& explorer) {
  plat::Invalidate(explorer.List()->Handle(), nullptr, false);
  plat::UpdateNow(explorer.List()->Handle());
}

// Reading the description: header, body, tree file, the top-level rows.
void BM_ExplorerRead(benchmark::State& state) {
  TreeBench& bench = Bench();
  for (auto _ : state) {
    auto explorer = bench.Make();
    benchmark::DoNotOptimize(explorer->List()->Count());
    state.PauseTiming();
    explorer.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(kGroups * (1 + kSubgroups * (1 + kLeaves)));
}
BENCHMARK(BM_ExplorerRead)->Unit(benchmark::kMillisecond);

// Every group opened top to bottom, then one paint.
void BM_ExplorerOpenAllAndPaint(benchmark::State& state) {
  TreeBench& bench = Bench();
  for (auto _ : state) {
    state.PauseTiming();
    auto explorer = bench.Make();
    state.ResumeTiming();
    OpenEverything(*explorer);
    PaintOnce(*explorer);
    benchmark::DoNotOptimize(explorer->List()->Count());
    state.PauseTiming();
    explorer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExplorerOpenAllAndPaint)->Unit(benchmark::kMillisecond);

// One group of ten subgroups opened in the middle of the full tree (closed again untimed).
void BM_ExplorerOpenOneGroup(benchmark::State& state) {
  TreeBench& bench = Bench();
  auto explorer = bench.Make();
  OpenEverything(*explorer);
  TreeNode& group = *explorer->Tree().Find(kGroups / 2);
  explorer->CloseGroup(group);
  for (auto _ : state) {
    OpenLikeAClick(*explorer, group.listIndex);
    state.PauseTiming();
    explorer->CloseGroup(group);
    state.ResumeTiming();
  }
  state.counters["listRows"] = static_cast<double>(explorer->List()->Count());
}
BENCHMARK(BM_ExplorerOpenOneGroup)->Unit(benchmark::kMicrosecond);

// The anchor: the same rows, texts read at their offsets, into a vector.
void BM_AnchorRowsIntoVector(benchmark::State& state) {
  TreeBench& bench = Bench();
  auto source = DescriptionSource::OpenFile(bench.path);
  ListDescription description;
  RowTree tree;
  ListReadOptions options;
  options.dataDir = bench.folder;
  options.writeTreeFile = false;
  ReadListDescription(*source, options, description, tree);
  struct Row {
    std::int32_t id;
    std::string text;
  };
  for (auto _ : state) {
    std::vector<Row> rows;
    tree.Walk([&](TreeNode& node) {
      Row row{node.nodeId, {}};
      source->TextAt(node.textOffset, row.text);
      rows.push_back(std::move(row));
      return true;
    });
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_AnchorRowsIntoVector)->Unit(benchmark::kMillisecond);

}  // namespace
