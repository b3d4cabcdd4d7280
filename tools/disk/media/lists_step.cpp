// Step `lists`: the multi-column lists of demo/lists/*.lst into Data/Lists (items, view
// orders, numbers, labels) and the filter combo boxes' items (combo.ini) in code page 1251.
#include "common/source_files.h"
#include "common/step.h"
#include "list_files.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

// Writes the bytes through the step's output and, when that fails, reports the output's last error
// as a step error. RunLists ignores the answer because the step's result comes from the error
// count.
bool Write(StepContext& context, const fs::path& file, std::string_view bytes) {
  if (!context.Output().Write(file, bytes)) {
    context.Error(context.Output().LastError());
    return false;
  }
  return true;
}

// Each .lst source is read, then parsed, then built, and its problems are reported. A source that
// fails at any stage writes none of its four files, but the loop still goes on to the other
// sources.
bool RunLists(StepContext& context) {
  const fs::path sources = context.SourceRoot() / "lists";
  const fs::path folder = context.DiskRoot() / "Data" / "Lists";
  for (const fs::path& file : ListSources(sources, ".lst")) {
    auto text = ReadFileBytes(file);
    if (!text) {
      context.Error(SourcePlace{context.Shown(file)}, "cannot read");
      continue;
    }
    Problems problems;
    auto source = ParseListSource(*text, context.Shown(file), problems);
    std::optional<ListFiles> files;
    // Building runs only when parsing reported nothing. A source that parsed but left a problem
    // therefore gets no files at all.
    if (source && problems.empty()) files = BuildListFiles(*source, context.Shown(file), problems);
    for (const auto& [place, message] : problems) context.Error(place, message);
    if (!files) continue;
    std::string stem = file.stem().string();
    Write(context, folder / (stem + ".txt"), files->items);
    Write(context, folder / (stem + ".num"), files->numbers);
    Write(context, folder / (stem + ".lab"), files->labels);
    // The order blocks are raw bytes already, so they are written unchanged through a char view of
    // the vector.
    Write(
        context, folder / (stem + ".ord"),
        std::string_view(reinterpret_cast<const char*>(files->order.data()), files->order.size()));
  }
  const fs::path combo = sources / "combo.ini";
  if (auto text = context.ReadSourceAsDiskText(combo)) Write(context, folder / "combo.ini", *text);
  // The step passes only with no error anywhere, so one bad list fails it even though the other
  // lists were written.
  return context.ErrorCount() == 0;
}

const StepRegistration kRegistration{
    {"lists", "multi-column list files and the filter combo items", &RunLists}};

}  // namespace
}  // namespace lexo::disk::media
