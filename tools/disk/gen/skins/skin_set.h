// A folder of skin tables read as a whole: the look, every table (*.tsv but labels.tsv) and
// the labels, ready to paint. The steps, the sheets and the benchmarks read skins this way.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "skin_spec.h"

namespace lexo::disk {

struct SkinSet {
  Style style;
  std::vector<SkinSpec> skins;
};

std::optional<SkinSet> LoadSkinSet(
    const std::filesystem::path& styleFile, const std::filesystem::path& folder,
    const std::function<std::string(const std::filesystem::path&)>& shown, const SkinError& error);

}  // namespace lexo::disk
