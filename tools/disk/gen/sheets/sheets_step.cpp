// Step `sheets`: contact sheets of what the other steps made (skins, resources, pictures,
// strips) and composed previews, as PNG files in build/sheets/ to look at.
#include <algorithm>
#include <filesystem>

#include "common/output_set.h"
#include "common/step.h"
#include "contact_sheet.h"
#include "plat/path.h"
#include "plat/png_writer.h"
#include "previews.h"
#include "window/dib.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

bool IsPicture(const std::string& path) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with(".bmp") || lower.ends_with(".jpg");
}

bool WriteSheetPages(StepContext& context, const std::string& name,
                     const std::vector<plat::DeviceBitmap>& pages) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::string file = name + (pages.size() > 1 ? "-" + std::to_string(i + 1) : "") + ".png";
    fs::path temporary = context.StageRoot() / ("sheet-" + file);
    if (!plat::WritePng(temporary.string(), pages[i])) {
      context.Error("cannot write " + temporary.string());
      return false;
    }
    if (!context.Output().Adopt(context.SheetsRoot() / file, temporary)) {
      context.Error(context.Output().LastError());
      return false;
    }
  }
  return true;
}

// A contact sheet of every picture a step's manifest lists.
void SheetOfStep(StepContext& context, const std::string& step) {
  std::vector<SheetItem> items;
  for (const auto& relative : ReadManifest(context.ManifestOf(step))) {
    if (!IsPicture(relative) || !relative.starts_with("disk/")) continue;
    lexo::Dib dib;
    fs::path host = context.BuildRoot() / relative;
    if (!dib.LoadFile(plat::ToProgramPath(host.string()))) {
      context.Error({relative, 0, 0}, "does not load as a picture");
      continue;
    }
    auto info = dib.Info();
    SheetItem item;
    item.caption = relative.substr(5);
    item.picture = dib.ToDevice();
    // Small skins are shown magnified so that single pixels can be judged.
    int longest = std::max(dib.Width(), dib.Height());
    if (longest <= 100) {
      item.picture = Magnify(item.picture, 4);
    } else if (longest <= 220) {
      item.picture = Magnify(item.picture, 2);
    }
    item.detail =
        std::to_string(dib.Width()) + "x" + std::to_string(dib.Height()) + ", " +
        (dib.IsJpeg() ? std::string("JPEG") : std::to_string(info ? info->bitCount : 0) + "-bit");
    items.push_back(std::move(item));
  }
  if (items.empty()) return;
  WriteSheetPages(context, step, ComposeContactSheet(step, items));
}

bool RunSheets(StepContext& context) {
  // The media, strips and clips have sheets of their own (the mediasheets step).
  for (const char* step : {"skins", "resources"}) SheetOfStep(context, step);
  for (auto& [name, pages] : ComposePreviews(context)) WriteSheetPages(context, name, pages);
  return true;
}

const StepRegistration kRegistration{
    {"sheets", "contact sheets and previews in build/sheets", &RunSheets}};

}  // namespace
}  // namespace lexo::disk
