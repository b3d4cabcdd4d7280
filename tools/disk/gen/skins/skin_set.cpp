// Loading a folder of skin tables.
#include "skin_set.h"

#include "common/output_set.h"
#include "common/source_files.h"

namespace lexo::disk {

// Reads the style file, then every .tsv table except labels.tsv, then labels.tsv last so labels
// can attach to skins from any table. Each error is reported and clears ok, while reading goes on
// to report the rest; any error makes the whole result nullopt.
std::optional<SkinSet> LoadSkinSet(
    const std::filesystem::path& styleFile, const std::filesystem::path& folder,
    const std::function<std::string(const std::filesystem::path&)>& shown, const SkinError& error) {
  bool ok = true;
  auto read = [&](const std::filesystem::path& file) -> std::optional<std::string> {
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
      error({shown(file), 0, 0}, "cannot read");
      ok = false;
      return std::nullopt;
    }
    DiskTextResult text = ToDiskText(*bytes);
    if (text.error) {
      SourcePlace place = *text.error;
      place.file = shown(file);
      error(place, text.message);
      ok = false;
      return std::nullopt;
    }
    return std::move(text.bytes);
  };
  auto failing = [&](const SourcePlace& place, std::string_view message) {
    ok = false;
    error(place, message);
  };
  SkinSet set;
  if (auto style = read(styleFile)) set.style.Parse(*style, shown(styleFile), failing);
  for (const auto& table : ListSources(folder, ".tsv")) {
    // labels.tsv is skipped here because it is read after all tables.
    if (table.filename() == "labels.tsv") continue;
    if (auto text = read(table)) {
      auto skins = ParseSkinTable(*text, shown(table), failing);
      for (auto& skin : skins) {
        // Paths are compared exactly across tables. A duplicate is reported but still added, and
        // the whole set is discarded at the end.
        for (const auto& other : set.skins) {
          if (other.path == skin.path) failing(skin.place, skin.path + " is made twice");
        }
        set.skins.push_back(std::move(skin));
      }
    }
  }
  auto labels = folder / "labels.tsv";
  if (std::filesystem::exists(labels)) {
    if (auto text = read(labels)) AttachLabels(*text, shown(labels), set.skins, failing);
  }
  if (!ok) return std::nullopt;
  return set;
}

}  // namespace lexo::disk
