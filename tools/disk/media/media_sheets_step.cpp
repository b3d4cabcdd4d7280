// Step `mediasheets` (not part of the disk): contact sheets of what the media steps wrote, read
// back from the disk: big pictures, previews and posters, thumbnails (at their size and four
// times larger), frames of every clip, and animation strips.
#include <algorithm>

#include "common/output_set.h"
#include "common/step.h"
#include "contact_sheet.h"
#include "image_ops.h"
#include "media_check.h"
#include "plat/png_writer.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

// One output picture: its file name under the sheets folder, its heading, its layout and the
// entries gathered for it before Save composes them.
struct Sheet {
  std::string file;
  std::string title;
  SheetLayout layout;
  std::vector<SheetEntry> entries;
};

bool Save(StepContext& context, Sheet& sheet) {
  if (sheet.entries.empty()) return true;
  plat::DeviceBitmap picture = ComposeSheet(sheet.title, sheet.entries, sheet.layout);
  fs::path target = context.SheetsRoot() / sheet.file;
  fs::path finished = context.StageRoot() / ("sheet-" + sheet.file);
  fs::create_directories(finished.parent_path());
  if (!plat::WritePng(finished.string(), picture) || !context.Output().Adopt(target, finished)) {
    context.Error("cannot write " + target.string());
    return false;
  }
  return true;
}

bool RunSheets(StepContext& context) {
  const std::vector<std::string> steps = {"media", "timelines"};
  const auto& arguments = context.Arguments();
  // With --dump, every .jpg and .bmp and the sampled clip frames are also written as separate PNGs
  // under the stage root in "mediadump".
  const bool dump = std::find(arguments.begin(), arguments.end(), "--dump") != arguments.end();
  Sheet pictograms{
      "media_pictograms.png", "Медиа: пиктограммы видов спорта (Pict/pic_*)", {1260, 300, 1}, {}};
  Sheet charts{
      "media_charts.png", "Медиа: диаграммы и схемы (Pict/chart_*, scheme_*)", {1340, 640, 1}, {}};
  Sheet maps{"media_maps.png", "Медиа: планы и карты (Pict/map_*)", {1640, 800, 1}, {}};
  Sheet pictures{"media_pictures.png",
                 "Медиа: снаряжение, карточки, заставка (Pict/equip_*, card_*, logo.bmp)",
                 {1500, 560, 1},
                 {}};
  Sheet previews{"media_previews.png", "Медиа: превью и афиши (Pict\\*_p)", {1300, 220, 1}, {}};
  Sheet thumbnails{"media_thumbnails.png",
                   "Медиа: миниатюры 51x57 (Icons), вчетверо крупнее",
                   {1300, 204, 4},
                   {}};
  Sheet thumbnailsActual{
      "media_thumbnails_1x.png", "Медиа: миниатюры в натуральную величину", {1000, 60, 1}, {}};
  Sheet clips{"media_clips.png", "Медиа: кадры клипов (Video\\*.avi)", {1400, 160, 1}, {}};
  Sheet strips{
      "media_strips.png", "Ленты времени и анимации (TL, Video\\*.bmp)", {1400, 1376, 1}, {}};
  for (const std::string& step : steps) {
    // Only files listed in the manifests of the `media` and `timelines` steps are shown. A listed
    // file that cannot be read is skipped without an error.
    for (const std::string& relative : ReadManifest(context.ManifestOf(step))) {
      fs::path file = context.BuildRoot() / relative;
      auto bytes = ReadFileBytes(file);
      if (!bytes) continue;
      std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                         bytes->size());
      std::string name = file.filename().string();
      std::string folder = file.parent_path().filename().string();
      // Files lying directly in a "Disk2" folder are left out. Files one level below it get a
      // "Disk2/" prefix on their label, so ".../Disk2/Pict/x.jpg" is labelled "Disk2/Pict/x.jpg".
      if (folder == "Disk2") continue;
      std::string label = (file.parent_path().parent_path().filename() == "Disk2" ? "Disk2/" : "") +
                          folder + "/" + name;
      std::string ext = file.extension().string();
      std::string info;
      if (dump && (ext == ".jpg" || ext == ".bmp")) {
        // For looking at one picture at its own size: a PNG copy outside the disk.
        if (auto picture = ReadPicture(data, ext == ".jpg")) {
          fs::path dumpFolder = context.StageRoot() / "mediadump";
          fs::create_directories(dumpFolder);
          std::string stem = folder + "_" + file.stem().string();
          plat::WritePng((dumpFolder / (stem + ".png")).string(), *picture);
          // Long strips also in pieces that fit on a screen.
          const std::int32_t piece = 1000;
          // Only pictures longer than 1600 pixels are cut, in 1000-pixel steps along the width, or
          // along the height if the width is not too long. A 3500-pixel-wide strip gives pieces _0
          // to _3 starting at 0, 1000, 2000 and 3000.
          bool wide = picture->Width() > 1600, tall = picture->Height() > 1600;
          for (std::int32_t at = 0, n = 0;
               (wide || tall) && at < (wide ? picture->Width() : picture->Height());
               at += piece, ++n) {
            plat::Rect part = wide ? plat::Rect{at, 0, at + piece, picture->Height()}
                                   : plat::Rect{0, at, picture->Width(), at + piece};
            plat::WritePng((dumpFolder / (stem + "_" + std::to_string(n) + ".png")).string(),
                           Crop(*picture, part));
          }
        }
      }
      if (ext == ".jpg") {
        auto picture = ReadPicture(data, true, &info);
        if (!picture) {
          context.Error(relative + ": does not read as a picture");
          continue;
        }
        auto starts = [&](std::string_view prefix) { return name.rfind(prefix, 0) == 0; };
        // The tests run in order, so the folder wins over the name. An Icons file always goes to
        // thumbnails, and a "pic_x_p.jpg" goes to previews, not pictograms.
        Sheet& target = folder == "Icons"                          ? thumbnails
                        : name.find("_p.jpg") != std::string::npos ? previews
                        : starts("pic_")                           ? pictograms
                        : starts("chart_") || starts("scheme_")    ? charts
                        : starts("map_")                           ? maps
                                                                   : pictures;
        // The 1x sheet gets a full-size crop copy, because the picture itself is moved into the
        // enlarged thumbnail sheet just below.
        if (folder == "Icons")
          thumbnailsActual.entries.push_back(
              {name, "", Crop(*picture, {0, 0, picture->Width(), picture->Height()})});
        target.entries.push_back({label, info, std::move(*picture)});
      } else if (ext == ".bmp") {
        auto picture = ReadPicture(data, false, &info);
        if (!picture) {
          context.Error(relative + ": does not read as a picture");
          continue;
        }
        // The tile count is the little-endian 16-bit value at bytes 8 and 9, the same place
        // InspectStrip reads it from. Files of 9 bytes or fewer show 0.
        std::uint32_t tiles = data.size() > 9 ? data[8] | data[9] << 8 : 0;
        info += ", плиток: " + std::to_string(tiles);
        (name == "logo.bmp" ? pictures : strips)
            .entries.push_back({label, info, std::move(*picture)});
      } else if (ext == ".avi") {
        // The frames are taken even when InspectAvi refuses the clip; in that case its reason
        // becomes the caption of the first sampled frame.
        auto frames = AviFrameData(data);
        auto facts = InspectAvi(data);
        std::string summary = facts ? std::to_string(facts->frames) + " кадров" +
                                          (facts->hasSound ? ", со звуком" : "")
                                    : facts.Problem();
        for (std::size_t k = 0; k < 6 && !frames.empty(); ++k) {
          // Six frames are spread evenly from the first to the last. With 11 frames, k = 0..5
          // gives indices 0, 2, 4, 6, 8 and 10.
          std::size_t index = k * (frames.size() - 1) / 5;
          // ReadPicture refills info for each frame. Only the first sampled frame shows the clip
          // summary instead.
          auto picture = ReadPicture(frames[index], true, &info);
          if (dump && picture) {
            fs::create_directories(context.StageRoot() / "mediadump");
            plat::WritePng((context.StageRoot() / "mediadump" /
                            (file.stem().string() + "_frame" + std::to_string(index) + ".png"))
                               .string(),
                           *picture);
          }
          if (picture)
            clips.entries.push_back({label + " #" + std::to_string(index), k == 0 ? summary : info,
                                     std::move(*picture)});
        }
      }
    }
  }
  // Every sheet is saved even after errors, so the sheets still show whatever could be read. The
  // step fails if any error was reported.
  for (Sheet* sheet : {&pictograms, &charts, &maps, &pictures, &previews, &thumbnails,
                       &thumbnailsActual, &clips, &strips})
    Save(context, *sheet);
  return context.ErrorCount() == 0;
}

// Makes the step available under the name "mediasheets".
const StepRegistration kRegistration{
    {"mediasheets", "contact sheets of the media, strips and clips", &RunSheets}};

}  // namespace
}  // namespace lexo::disk::media
