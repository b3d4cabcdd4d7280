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
#include "paint_text.h"
#include "pictograms.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

// Pictures with lines and lettering keep full colour resolution; thumbnails too, they are tiny.
constexpr JpegSettings kPictureJpeg{.quality = 90, .fullColour = true};
constexpr JpegSettings kThumbnailJpeg{.quality = 92, .fullColour = true};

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
std::vector<std::uint8_t> EncodeFrameStrip(const std::vector<plat::Bitmap>& frames) {
  if (frames.empty()) return {};
  const std::int32_t w = frames.front().Width(), h = frames.front().Height();
  plat::Bitmap strip(w * static_cast<std::int32_t>(frames.size()), h);
  for (std::size_t i = 0; i < frames.size(); ++i)
    Paste(strip, frames[i], {static_cast<std::int32_t>(i) * w, 0});
  return EncodeBmp8(Quantize(strip), static_cast<std::uint16_t>(frames.size()));
}

// The start-up still: the product's name over a row of pictograms.
plat::Bitmap Logo() {
  plat::Bitmap logo(320, 240);
  DrawKit kit(logo);
  kit.VerticalGradient({0, 0, 320, 240}, look::kTeal, look::kDeepTeal);
  const std::string_view sports[] = {"athletics", "swimming", "football", "icehockey",
                                     "skijumping"};
  for (int i = 0; i < 5; ++i) {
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

bool RunMedia(StepContext& context) {
  const fs::path itemsFile = context.SourceRoot() / "media" / "items.tsv";
  auto text = ReadFileBytes(itemsFile);
  if (!text) {
    context.Error(SourcePlace{context.Shown(itemsFile)}, "cannot read the list of media items");
    return false;
  }
  std::vector<std::pair<SourcePlace, std::string>> problems;
  auto items = ParseMediaItems(*text, context.Shown(itemsFile), problems);
  for (const auto& [place, message] : problems) context.Error(place, message);
  std::string error;
  auto stats = ReadStatsData(context.SourceRoot() / "stats", error);
  if (!stats) {
    context.Error(error);
    return false;
  }
  for (const MediaItem& item : items) {
    auto media = MakeItemMedia(item, *stats, error);
    if (!media) {
      context.Error(item.place, error);
      continue;
    }
    const fs::path disk = item.disk == 1 ? context.DiskRoot() : context.DiskRoot() / "Disk2";
    const std::string stem = item.Stem();
    if (!media->big.IsEmpty())
      Write(context, disk / "Pict" / (stem + ".jpg"), EncodeJpeg(media->big, kPictureJpeg));
    Write(context, disk / "Pict" / (stem + "_p.jpg"), EncodeJpeg(media->preview, kPictureJpeg));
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
  return context.ErrorCount() == 0;
}

const StepRegistration kRegistration{
    {"media", "pictures, sounds, clips and thumbnails of the media items", &RunMedia}};

}  // namespace
}  // namespace lexo::disk::media
