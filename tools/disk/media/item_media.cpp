// Making an item's media by its kind: pictograms and cards, charts from the statistics,
// plans and maps, schemes, equipment, sounds, clips and animation strips.
#include "item_media.h"

#include <algorithm>
#include <cmath>

#include "charts.h"
#include "clips.h"
#include "image_ops.h"
#include "look.h"
#include "paint_text.h"
#include "pictograms.h"
#include "plans.h"
#include "sounds.h"

namespace lexo::disk::media {
namespace {

// The bound that PreviewOf fits the big picture inside.
constexpr plat::Size kPreviewLimit{220, 180};

// The preview: the big picture scaled down to fit the preview area, aspect kept.
plat::DeviceBitmap PreviewOf(const plat::DeviceBitmap& big) {
  // Capped at 1, so a picture already inside the bound keeps its size. A 640 x 440 chart gets
  // min(220/640, 180/440) = 0.34375 and becomes 220 x 151.
  double scale = std::min({1.0, static_cast<double>(kPreviewLimit.width) / big.Width(),
                           static_cast<double>(kPreviewLimit.height) / big.Height()});
  return Resample(big, static_cast<std::int32_t>(std::lround(big.Width() * scale)),
                  static_cast<std::int32_t>(std::lround(big.Height() * scale)));
}

plat::DeviceBitmap PictogramTile(std::string_view sport, plat::Size size, double margin) {
  plat::DeviceBitmap bitmap(size.width, size.height);
  DrawKit kit(bitmap);
  kit.Fill({0, 0, size.width, size.height}, look::kCream);
  // The inset and corner radius are 4% and 8% of the shorter side. `margin` is the same kind of
  // fraction for the pictogram's box: 0.12 of 400 gives 48 pixels.
  auto inset = static_cast<std::int32_t>(std::lround(std::min(size.width, size.height) * 0.04));
  kit.RoundedRect({inset, inset, size.width - inset, size.height - inset},
                  std::min(size.width, size.height) * 0.08, look::kTeal);
  auto m = static_cast<std::int32_t>(std::lround(std::min(size.width, size.height) * margin));
  DrawPictogram(kit, sport, {m, m, size.width - m, size.height - m}, look::kCream, look::kTeal);
  return bitmap;
}

plat::DeviceBitmap PictogramThumbnail(std::string_view sport) {
  plat::DeviceBitmap bitmap(kThumbnailSize.width, kThumbnailSize.height);
  DrawKit kit(bitmap);
  kit.Fill({0, 0, kThumbnailSize.width, kThumbnailSize.height}, look::kTeal);
  // The pictogram takes a fixed 47 x 47 box inside the 51 x 57 thumbnail.
  DrawPictogram(kit, sport, {2, 5, 49, 52}, look::kCream, look::kTeal);
  return bitmap;
}

// A loudspeaker with the clip's loudness drawn beside it.
plat::DeviceBitmap SoundPicture(const Pcm& pcm, plat::Size size, bool withText) {
  plat::DeviceBitmap bitmap(size.width, size.height);
  DrawKit kit(bitmap);
  kit.Fill({0, 0, size.width, size.height}, look::kPale);
  kit.Frame({0, 0, size.width, size.height}, look::kSage);
  // All speaker and bar sizes are in hundredths of the height, so the drawing scales with `size`.
  // With text, the centre line moves up to leave room for the caption.
  const double unit = size.height / 100.0;
  const double cx = size.width * 0.2, cy = size.height * (withText ? 0.42 : 0.5);
  // The speaker: box and cone.
  std::vector<PointF> cone = {{cx - 16 * unit, cy - 9 * unit}, {cx - 6 * unit, cy - 9 * unit},
                              {cx + 8 * unit, cy - 22 * unit}, {cx + 8 * unit, cy + 22 * unit},
                              {cx - 6 * unit, cy + 9 * unit},  {cx - 16 * unit, cy + 9 * unit}};
  kit.Polygon(cone, look::kTeal);
  for (int k = 1; k <= 2; ++k)
    kit.Arc({cx + 8 * unit, cy}, (9 + 9 * k) * unit, 3.2 * unit, -45, 45, look::kTeal);
  // The loudness: the peak of each column of samples, mirrored round the middle line.
  const double left = size.width * 0.42, right = size.width - 8 * unit;
  // Bars are spaced 2.2 units apart across the right part of the picture, with at least one bar.
  const auto columns =
      static_cast<std::size_t>(std::max(1.0, (right - left) / std::max(1.0, 2.2 * unit)));
  // Samples per bar. When there are fewer samples than bars it is 1, and the later bars find no
  // samples and keep their minimum height of one pixel.
  const std::size_t per = std::max<std::size_t>(1, pcm.samples.size() / columns);
  for (std::size_t c = 0; c < columns; ++c) {
    int peak = 0;
    for (std::size_t i = c * per; i < std::min(pcm.samples.size(), (c + 1) * per); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
    // A full-scale sample (32767) reaches 30 units above and below the centre line.
    double h = std::max(1.0, peak / 32767.0 * 30 * unit);
    double x = left + c * (right - left) / columns;
    kit.Line({x, cy - h}, {x, cy + h}, std::max(1.0, 1.2 * unit), look::kDeepTeal);
  }
  if (withText) {
    char length[32];
    // The length in seconds with one decimal, afterwards written with a decimal comma.
    std::snprintf(length, sizeof length, "%.1f с", pcm.Seconds());
    std::string text = length;
    std::replace(text.begin(), text.end(), '.', ',');
    PutText(bitmap, "Звук · " + text, {0, size.height - 34, size.width, size.height - 8},
            {.pixels = 13, .bold = true, .colour = look::kDeepTeal}, Align::Centre);
  }
  return bitmap;
}

// A small table: a teal heading row over striped rows of grey text marks.
plat::DeviceBitmap TablePicture(plat::Size size, int rows, bool withText) {
  plat::DeviceBitmap bitmap(size.width, size.height);
  DrawKit kit(bitmap);
  kit.Fill({0, 0, size.width, size.height}, look::kCream);
  const double unit = size.height / 100.0;
  const auto margin = static_cast<std::int32_t>(std::lround(8 * unit));
  // With a caption, the table stops 28 units above the bottom to leave the caption's band.
  // Otherwise the margin is kept on all sides.
  const std::int32_t bottom =
      size.height - (withText ? static_cast<std::int32_t>(28 * unit) : margin);
  plat::Rect table{margin, margin, size.width - margin, bottom};
  // There are rows + 1 bands. Band 0 is the heading, filled teal just below, and bands 1..rows
  // alternate white and pale.
  const double rowHeight = static_cast<double>(table.Height()) / (rows + 1);
  kit.Fill({table.left, table.top, table.right, table.top + static_cast<std::int32_t>(rowHeight)},
           look::kTeal);
  const double columns[] = {0.0, 0.18, 0.62, 1.0};
  for (int r = 0; r <= rows; ++r) {
    auto top = static_cast<std::int32_t>(table.top + r * rowHeight);
    auto next = static_cast<std::int32_t>(table.top + (r + 1) * rowHeight);
    if (r > 0) kit.Fill({table.left, top, table.right, next}, r % 2 ? look::kWhite : look::kPale);
    for (int c = 0; c < 3; ++c) {
      double x0 = table.left + columns[c] * table.Width() + 3 * unit;
      double x1 = table.left + columns[c + 1] * table.Width() - 3 * unit;
      // Each mark spans 55% to 95% of its column, picked by (r*7 + c*3) % 5 so the widths vary
      // like text. Row 1, column 0 gives 2, so the mark is 0.75 of the column.
      double width = (x1 - x0) * (0.55 + 0.4 * ((r * 7 + c * 3) % 5) / 4.0);
      double y = top + rowHeight / 2;
      kit.Line({x0, y}, {x0 + width, y}, std::max(1.0, rowHeight * 0.28),
               r == 0 ? look::kCream : look::kGrey);
    }
  }
  // Drawn last so the frame lies over the band edges.
  kit.Frame(table, look::kDeepTeal);
  if (withText)
    PutText(bitmap, "Таблица", {0, bottom + 2, size.width, size.height - 2},
            {.pixels = 13, .bold = true, .colour = look::kDeepTeal}, Align::Centre);
  return bitmap;
}

}  // namespace

plat::DeviceBitmap PosterFrame(const plat::DeviceBitmap& picture, plat::Size size, std::string_view badge) {
  // Scaled straight to `size` without keeping the aspect ratio. The play mark's radius is 16% of
  // the height, with a 2-pixel cream rim.
  plat::DeviceBitmap poster = Resample(picture, size.width, size.height);
  DrawKit kit(poster);
  // A play mark in the middle: a disc with a triangle.
  const double r = size.height * 0.16;
  const PointF c{size.width / 2.0, size.height / 2.0};
  kit.Disc(c, r + 2, look::kCream);
  kit.Disc(c, r, look::kTeal);
  std::vector<PointF> triangle = {
      {c.x - r * 0.35, c.y - r * 0.5}, {c.x + r * 0.55, c.y}, {c.x - r * 0.35, c.y + r * 0.5}};
  kit.Polygon(triangle, look::kCream);
  if (!badge.empty()) {
    // A 20-pixel band across the bottom carries the badge, and an empty badge leaves the picture
    // without it.
    kit.Fill({0, size.height - 20, size.width, size.height}, look::kDeepTeal);
    PutText(poster, badge, {0, size.height - 20, size.width, size.height},
            {.pixels = 12, .bold = true, .colour = look::kCream}, Align::Centre);
  }
  // Drawn after the badge so the border runs over it.
  kit.Frame({0, 0, size.width, size.height}, look::kDeepTeal);
  return poster;
}

plat::DeviceBitmap FitThumbnail(const plat::DeviceBitmap& picture, plat::Colour ground) {
  // The whole picture, as large as fits, on a ground of its own colour.
  double scale = std::min(static_cast<double>(kThumbnailSize.width) / picture.Width(),
                          static_cast<double>(kThumbnailSize.height) / picture.Height());
  plat::DeviceBitmap scaled =
      Resample(picture, std::max(1, static_cast<int>(std::lround(picture.Width() * scale))),
               std::max(1, static_cast<int>(std::lround(picture.Height() * scale))));
  plat::DeviceBitmap thumbnail(kThumbnailSize.width, kThumbnailSize.height);
  DrawKit(thumbnail).Fill({0, 0, kThumbnailSize.width, kThumbnailSize.height}, ground);
  Paste(
      thumbnail, scaled,
      {(kThumbnailSize.width - scaled.Width()) / 2, (kThumbnailSize.height - scaled.Height()) / 2});
  return thumbnail;
}

plat::DeviceBitmap ThumbnailOf(const plat::DeviceBitmap& picture) {
  // Fill the thumbnail: scale to cover it, then cut the middle.
  double scale = std::max(static_cast<double>(kThumbnailSize.width) / picture.Width(),
                          static_cast<double>(kThumbnailSize.height) / picture.Height());
  auto w = static_cast<std::int32_t>(std::ceil(picture.Width() * scale));
  auto h = static_cast<std::int32_t>(std::ceil(picture.Height() * scale));
  plat::DeviceBitmap scaled = Resample(picture, w, h);
  return Crop(scaled, {(w - kThumbnailSize.width) / 2, (h - kThumbnailSize.height) / 2,
                       (w - kThumbnailSize.width) / 2 + kThumbnailSize.width,
                       (h - kThumbnailSize.height) / 2 + kThumbnailSize.height});
}

std::optional<ItemMedia> MakeItemMedia(const MediaItem& item, const StatsData& stats,
                                       std::string& error) {
  ItemMedia media;
  const std::string stem = item.Stem();
  // The stem with a kind's prefix removed. For pictograms, the prefix itself is checked below.
  auto drawing = [&](std::string_view prefix) { return stem.substr(prefix.size()); };
  switch (item.kind) {
    case MediaKind::Pict: {
      std::string sport = drawing("pic_");
      auto sports = PictogramSports();
      // A missing prefix and an unknown sport give the same error.
      if (stem.rfind("pic_", 0) != 0 ||
          std::find(sports.begin(), sports.end(), sport) == sports.end()) {
        error = "no pictogram '" + sport + "'";
        return std::nullopt;
      }
      media.big = PictogramTile(sport, {400, 400}, 0.12);
      media.preview = PictogramTile(sport, {180, 180}, 0.12);
      media.thumbnail = PictogramThumbnail(sport);
      return media;
    }
    case MediaKind::Chart: {
      std::string chart = drawing("chart_");
      media.big = PaintChart(chart, stats, {640, 440}, Detail::Full);
      // An empty bitmap is how PaintChart reports an unknown chart or missing data.
      if (media.big.IsEmpty()) {
        error = "no chart '" + chart + "' (or no data for it)";
        return std::nullopt;
      }
      media.preview = PreviewOf(media.big);
      // The thumbnail is painted in icon detail rather than scaled down from the big chart.
      media.thumbnail = PaintChart(chart, stats, kThumbnailSize, Detail::Icon);
      return media;
    }
    case MediaKind::Map:
    case MediaKind::Scheme:
    case MediaKind::Equip:
    case MediaKind::Card: {
      auto plan = PaintPlan(stem, stats, Detail::Full);
      if (!plan) {
        error = "no drawing '" + stem + "'";
        return std::nullopt;
      }
      media.big = std::move(plan->bitmap);
      media.areas = std::move(plan->areas);
      media.preview = PreviewOf(media.big);
      auto icon = PaintPlan(stem, stats, Detail::Icon);
      // The icon-detail plan is used only when it comes out exactly at thumbnail size. Otherwise
      // the thumbnail is cut from the big picture.
      media.thumbnail = icon && icon->bitmap.Dimensions() == kThumbnailSize
                            ? std::move(icon->bitmap)
                            : ThumbnailOf(media.big);
      return media;
    }
    case MediaKind::Sound: {
      auto pcm = MakeSound(drawing("snd_"));
      if (!pcm) {
        error = "no sound '" + drawing("snd_") + "'";
        return std::nullopt;
      }
      // Sounds have no big picture. The preview carries a caption with the length, and the
      // thumbnail does not.
      media.preview = SoundPicture(*pcm, {220, 150}, true);
      media.thumbnail = SoundPicture(*pcm, kThumbnailSize, false);
      // Moved only after both pictures have been drawn from *pcm.
      media.sound = std::move(pcm);
      return media;
    }
    case MediaKind::Video:
    case MediaKind::Flash: {
      auto clip = MakeClip(stem);
      if (!clip) {
        error = "no clip '" + stem + "'";
        return std::nullopt;
      }
      media.preview = PosterFrame(clip->poster, {220, 165},
                                  item.kind == MediaKind::Video ? "Видео" : "Анимация");
      // The thumbnail starts from a badge-free poster at the poster's own size, so it keeps the
      // play mark but not the caption band.
      media.thumbnail =
          ThumbnailOf(PosterFrame(clip->poster, {clip->poster.Width(), clip->poster.Height()}, ""));
      media.clip = std::move(clip->avi);
      return media;
    }
    case MediaKind::Anim: {
      auto frames = MakeAnimation(stem);
      if (frames.empty()) {
        error = "no animation '" + stem + "'";
        return std::nullopt;
      }
      media.preview = PosterFrame(frames.front(), {180, 180}, "Анимация");
      // The middle frame (index 2 of 4) is fitted whole rather than cropped.
      media.thumbnail = FitThumbnail(frames[frames.size() / 2], look::kPale);
      media.frames = std::move(frames);
      return media;
    }
    case MediaKind::Table:
      // Tables need neither stem nor statistics, so every table item gets the same pictures.
      media.preview = TablePicture({220, 150}, 6, true);
      media.thumbnail = TablePicture(kThumbnailSize, 5, false);
      return media;
  }
  // Reached only for a kind value outside the cases above.
  error = "unknown kind";
  return std::nullopt;
}

}  // namespace lexo::disk::media
