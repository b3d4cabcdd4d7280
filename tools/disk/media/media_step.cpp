// Step `media`: every item of demo/media/items.tsv drawn or synthesised into the disk of its
// item (pictures, previews, thumbnails, sounds, clips, animation strips), and the start-up
// still logo.bmp in the program folder.
#include <algorithm>
#include <cmath>

#include "common/bmp_writer.h"
#include "common/step.h"
#include "image_ops.h"
#include "item_media.h"
#include "jpeg_writer.h"
#include "look.h"
#include "media_items.h"
#include "media_title.h"
#include "paint_text.h"
#include "pictograms.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

// Pictures with lines and lettering keep full colour resolution; thumbnails too, they are tiny.
constexpr JpegSettings kPictureJpeg{.quality = 90, .fullColour = true};
// Encoder settings for the 51 x 57 Icons pictures, at a slightly higher quality than the big
// pictures and previews.
constexpr JpegSettings kThumbnailJpeg{.quality = 92, .fullColour = true};

// Empty bytes mean an encoder produced nothing, so they are reported instead of being written.
// Callers ignore the result, and RunMedia fails through ErrorCount instead.
bool Write(StepContext& context, const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) {
    context.Error("nothing to write for " + file.string());
    return false;
  }
  if (!context.Output().Write(file, bytes)) {
    context.Error(context.Output().LastError());
    return false;
  }
  return true;
}

// An animation strip: the frames side by side in one 8-bit picture, one tile a frame.
std::vector<std::uint8_t> EncodeFrameStrip(const std::vector<plat::DeviceBitmap>& frames) {
  // No frames gives empty bytes, which Write then reports as "nothing to write".
  if (frames.empty()) return {};
  // Every tile takes the first frame's size. For example, 8 frames of 160 x 160 give a 1280 x 160
  // strip, and 8 is stored as the tile count.
  const std::int32_t w = frames.front().Width(), h = frames.front().Height();
  plat::DeviceBitmap strip(w * static_cast<std::int32_t>(frames.size()), h);
  for (std::size_t i = 0; i < frames.size(); ++i)
    Paste(strip, frames[i], {static_cast<std::int32_t>(i) * w, 0});
  return EncodeBmp8(Quantize(strip), static_cast<std::uint16_t>(frames.size()));
}

// The start-up still: the product's name over a row of pictograms.
plat::DeviceBitmap Logo() {
  // 320 x 240 picture with the five pictograms in a row near the top and three centred lines of
  // text below.
  plat::DeviceBitmap logo(320, 240);
  DrawKit kit(logo);
  kit.VerticalGradient({0, 0, 320, 240}, look::kTeal, look::kDeepTeal);
  const std::string_view sports[] = {"athletics", "swimming", "football", "icehockey",
                                     "skijumping"};
  for (int i = 0; i < 5; ++i) {
    // Boxes are 52 pixels square, 60 apart, from x = 14 to x = 306. The pictogram is drawn 4
    // pixels inside each box.
    plat::Rect box{14 + i * 60, 26, 66 + i * 60, 78};
    kit.RoundedRect(box, 6, look::kCream);
    DrawPictogram(kit, sports[i], {box.left + 4, box.top + 4, box.right - 4, box.bottom - 4},
                  look::kTeal, look::kCream);
  }
  PutText(logo, "Агониады", {0, 100, 320, 150},
          {.pixels = 40, .bold = true, .serif = true, .colour = look::kCream}, Align::Centre);
  PutText(logo, "Энциклопедия спорта", {0, 150, 320, 180},
          {.pixels = 20, .serif = true, .colour = look::kPale}, Align::Centre);
  kit.Fill({60, 196, 260, 197}, look::kSage);
  PutText(logo, "летние и зимние игры · чемпионаты мира", {0, 204, 320, 222},
          {.pixels = 12, .colour = look::kSage}, Align::Centre);
  return logo;
}

// The generated parts of the media and thumbnail titles' sources must agree with what they are
// made from; with --update-sources they are rewritten instead.
void CheckTitleSources(StepContext& context, const std::vector<MediaItem>& items,
                       const TitleParts& parts, const StatsData& stats) {
  const fs::path media = context.SourceRoot() / "media";
  Problems problems;
  auto captionsText = ReadFileBytes(media / "captions.txt");
  auto extrasText = ReadFileBytes(media / "thumbnails.tsv");
  if (!captionsText || !extrasText) {
    context.Error("cannot read demo/media/captions.txt or thumbnails.tsv");
    return;
  }
  auto captions = ParseCaptions(*captionsText, context.Shown(media / "captions.txt"), problems);
  auto extras =
      ParseThumbnailExtras(*extrasText, context.Shown(media / "thumbnails.tsv"), problems);
  // Captions are checked both ways: each item needs a caption, and each caption needs an item.
  for (const MediaItem& item : items)
    if (!captions.count(item.name))
      problems.push_back({item.place, item.name + " has no caption in captions.txt"});
  for (const auto& [name, text] : captions) {
    bool known =
        std::any_of(items.begin(), items.end(), [&](const MediaItem& i) { return i.name == name; });
    if (!known)
      problems.push_back({SourcePlace{context.Shown(media / "captions.txt")},
                          "caption of an unknown item " + name});
  }
  for (const auto& [place, message] : problems) context.Error(place, message);
  // Any problem stops here, before any generated file is compared or rewritten.
  if (!problems.empty()) return;
  const fs::path titles = context.SourceRoot() / "titles";
  // The five generated files and their expected text. Only the disk 1 thumbnail file names a
  // stored picture, m_map_pool.
  const std::pair<fs::path, std::string> files[] = {
      {titles / "media" / "items.mvs", ItemTopics(items, captions, parts, 1)},
      {titles / "media" / "items_disk2.mvs", ItemTopics(items, captions, parts, 2)},
      {titles / "media" / "tables.mvs", TableTopics(stats)},
      {titles / "icon" / "strips.mvs", ThumbnailTopics(items, extras, 1, "m_map_pool")},
      {titles / "icon" / "strips_disk2.mvs", ThumbnailTopics(items, extras, 2, "")},
  };
  const auto& arguments = context.Arguments();
  const bool update =
      std::find(arguments.begin(), arguments.end(), "--update-sources") != arguments.end();
  for (const auto& [file, text] : files) {
    auto current = ReadFileBytes(file);
    // A file that is missing or cannot be read never matches, so it is reported as out of date, or
    // written when updating.
    if (current && *current == text) continue;
    if (update) {
      if (!WriteFileAtomically(
              file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
              false))
        context.Error("cannot write " + file.string());
      else
        context.Note("rewrote " + context.Shown(file));
    } else {
      context.Error(SourcePlace{context.Shown(file)},
                    "out of date with demo/media, demo/stats or the drawings; rewrite it with "
                    "`lexo_diskgen media --source demo --build build --update-sources`");
    }
  }
}

bool RunMedia(StepContext& context) {
  const fs::path itemsFile = context.SourceRoot() / "media" / "items.tsv";
  auto text = ReadFileBytes(itemsFile);
  if (!text) {
    context.Error(SourcePlace{context.Shown(itemsFile)}, "cannot read the list of media items");
    return false;
  }
  Problems problems;
  // Parse problems are reported, but the items that were read are still drawn. The step fails at
  // the end through ErrorCount.
  auto items = ParseMediaItems(*text, context.Shown(itemsFile), problems);
  for (const auto& [place, message] : problems) context.Error(place, message);
  std::string error;
  auto stats = ReadStatsData(context.SourceRoot() / "stats", error);
  if (!stats) {
    context.Error(error);
    return false;
  }
  TitleParts parts;
  for (const MediaItem& item : items) {
    // An item that cannot be made is reported and skipped, and the remaining items still go on.
    auto media = MakeItemMedia(item, *stats, error);
    if (!media) {
      context.Error(item.place, error);
      continue;
    }
    if (!media->areas.empty()) parts.areas[item.name] = media->areas;
    // A big picture's size replaces a strip's first-frame size when an item has both; Heading
    // reads these sizes for animations.
    if (!media->frames.empty()) parts.sizes[item.name] = media->frames.front().Dimensions();
    if (!media->big.IsEmpty()) parts.sizes[item.name] = media->big.Dimensions();
    // Disk 2 items go into a "Disk2" folder under the disk root, with the same subfolders.
    const fs::path disk = item.disk == 1 ? context.DiskRoot() : context.DiskRoot() / "Disk2";
    const std::string stem = item.Stem();
    if (!media->big.IsEmpty())
      Write(context, disk / "Pict" / (stem + ".jpg"), EncodeJpeg(media->big, kPictureJpeg));
    Write(context, disk / "Pict" / (stem + "_p.jpg"), EncodeJpeg(media->preview, kPictureJpeg));
    // A thumbnail that is not exactly kThumbnailSize is reported and no Icons file is written for
    // it.
    if (media->thumbnail.Dimensions() != kThumbnailSize) {
      context.Error(item.place, "the thumbnail is not 51 x 57");
    } else {
      Write(context, disk / "Icons" / (stem + ".jpg"),
            EncodeJpeg(media->thumbnail, kThumbnailJpeg));
    }
    if (media->sound) Write(context, disk / "Sound" / (stem + ".wav"), EncodeWave(*media->sound));
    if (media->clip) Write(context, disk / "Video" / (stem + ".avi"), EncodeAvi(*media->clip));
    if (!media->frames.empty())
      Write(context, disk / "Video" / (stem + ".bmp"), EncodeFrameStrip(media->frames));
  }
  Write(context, context.DiskRoot() / "logo.bmp", EncodeBmp24(Logo()));
  // The title sources are compared only after an error-free run, because a skipped item would have
  // left its areas and sizes out of parts.
  if (context.ErrorCount() == 0) CheckTitleSources(context, items, parts, *stats);
  return context.ErrorCount() == 0;
}

// Makes the step available under the name "media".
const StepRegistration kRegistration{
    {"media", "pictures, sounds, clips and thumbnails of the media items", &RunMedia}};

}  // namespace
}  // namespace lexo::disk::media
