// Steps `skins` and `resources`: every skin of the tables in demo/skins/ (disk-relative names
// under build/disk) and demo/resources/ (the program's resources in build/disk/resources),
// painted in the look of demo/skins/style.txt with the texts of each folder's labels.tsv.
#include "common/source_files.h"
#include "common/step.h"
#include "skin_set.h"

namespace lexo::disk {
namespace {

bool WriteSkins(StepContext& context, const std::filesystem::path& folder,
                const std::filesystem::path& outputRoot) {
  auto error = [&](const SourcePlace& place, std::string_view message) {
    context.Error(place, message);
  };
  auto set = LoadSkinSet(
      context.SourceRoot() / "skins" / "style.txt", folder,
      [&](const std::filesystem::path& p) { return context.Shown(p); }, error);
  if (!set) return false;
  for (const SkinSpec& skin : set->skins) {
    auto bytes = PaintSkinFile(skin, set->style, error);
    if (!bytes) continue;
    if (!context.Output().Write(outputRoot / skin.path, *bytes)) {
      context.Error(skin.place, context.Output().LastError());
    }
  }
  return true;
}

bool RunSkins(StepContext& context) {
  return WriteSkins(context, context.SourceRoot() / "skins", context.DiskRoot());
}

bool RunResources(StepContext& context) {
  return WriteSkins(context, context.SourceRoot() / "resources", context.DiskRoot() / "resources");
}

const StepRegistration kSkins{{"skins", "skins of the disk from demo/skins", &RunSkins}};
const StepRegistration kResources{
    {"resources", "the program's resources from demo/resources", &RunResources}};

}  // namespace
}  // namespace lexo::disk
