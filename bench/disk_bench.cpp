// The disk builder and checker: painting every skin of the tables in memory against writing as
// many pixels with memset, and the checker over layout A against reading every file of the
// disk into memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "check/check_context.h"
#include "check/rules.h"
#include "common/output_set.h"
#include "gen/skins/skin_set.h"

namespace {

namespace fs = std::filesystem;

// Both skin folders, loaded once.
const std::vector<lexo::disk::SkinSet>& SkinSets() {
  // Loaded on the first call and kept for the process. Both sets use the demo's skins/style.txt,
  // and a folder that fails to load is left out, so the vector holds at most two sets.
  static const std::vector<lexo::disk::SkinSet> sets = [] {
    std::vector<lexo::disk::SkinSet> out;
    const fs::path demo = fs::path(LEXO_DISK_SOURCE_DIR) / "demo";
    // Diagnostics from loading are discarded.
    auto quiet = [](const lexo::disk::SourcePlace&, std::string_view) {};
    for (const char* folder : {"skins", "resources"}) {
      auto set = lexo::disk::LoadSkinSet(
          demo / "skins" / "style.txt", demo / folder, [](const fs::path& p) { return p.string(); },
          quiet);
      if (set) out.push_back(std::move(*set));
    }
    return out;
  }();
  return sets;
}

void BM_PaintEverySkin(benchmark::State& state) {
  auto quiet = [](const lexo::disk::SourcePlace&, std::string_view) {};
  std::int64_t pixels = 0;
  for (auto _ : state) {
    // Reset on each pass so the counter reports one pass's pixels; skins that fail to paint add
    // none.
    pixels = 0;
    for (const auto& set : SkinSets()) {
      for (const auto& skin : set.skins) {
        auto image = lexo::disk::PaintSkin(skin, set.style, quiet);
        if (image)
          pixels += static_cast<std::int64_t>(image->bitmap.Width()) * image->bitmap.Height();
        benchmark::DoNotOptimize(image);
      }
    }
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_PaintEverySkin)->Unit(benchmark::kMillisecond);

// Anchor: the same number of 32-bit pixels set with memset.
void BM_MemsetSkinPixels(benchmark::State& state) {
  auto quiet = [](const lexo::disk::SourcePlace&, std::string_view) {};
  std::int64_t pixels = 0;
  // The pixel count is taken once, untimed, by painting every skin, so the buffer matches what
  // BM_PaintEverySkin paints in one pass.
  for (const auto& set : SkinSets()) {
    for (const auto& skin : set.skins) {
      if (auto image = lexo::disk::PaintSkin(skin, set.style, quiet)) {
        pixels += static_cast<std::int64_t>(image->bitmap.Width()) * image->bitmap.Height();
      }
    }
  }
  std::vector<std::uint32_t> buffer(static_cast<std::size_t>(pixels));
  for (auto _ : state) {
    // ClobberMemory after the memset keeps the stores from being dropped. If no skin painted, the
    // buffer is empty and zero bytes are written.
    std::memset(buffer.data(), 0x5A, buffer.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_MemsetSkinPixels)->Unit(benchmark::kMillisecond);

const fs::path kDisk = fs::path(LEXO_DISK_BUILD_DIR) / "disk";

void BM_CheckLayoutA(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh context each iteration keeps findings from carrying over between passes; every rule
    // runs once, in Rules() order.
    lexo::disk::CheckContext context(kDisk, {kDisk, kDisk / "Disk2"}, LEXO_DISK_BUILD_DIR);
    for (const auto& rule : lexo::disk::Rules()) rule.run(context);
    benchmark::DoNotOptimize(context.Findings().size());
  }
}
BENCHMARK(BM_CheckLayoutA)->Unit(benchmark::kMillisecond);

// Anchor: every file of layout A read into memory once.
void BM_ReadLayoutA(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    // The recursive walk also reaches Disk2, which lies under kDisk. Entries that are not regular
    // files are skipped, and a failed read adds no bytes.
    for (const auto& entry : fs::recursive_directory_iterator(kDisk)) {
      if (!entry.is_regular_file()) continue;
      auto content = lexo::disk::ReadFileBytes(entry.path());
      if (content) bytes += static_cast<std::int64_t>(content->size());
      benchmark::DoNotOptimize(content);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadLayoutA)->Unit(benchmark::kMillisecond);

}  // namespace
