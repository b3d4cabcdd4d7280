// What the media step makes of one item: its pictures (big, preview, 51 x 57 thumbnail) with
// the areas of a map, or its sound, clip or animation strip with a poster.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avi_writer.h"
#include "media_items.h"
#include "plans.h"
#include "plat/device_bitmap.h"
#include "stats_data.h"
#include "wave_writer.h"

namespace lexo::disk::media {

inline constexpr plat::Size kThumbnailSize{51, 57};

struct ItemMedia {
  plat::DeviceBitmap big;      // pictures, charts, maps, schemes, equipment, cards
  plat::DeviceBitmap preview;  // or the poster of a sound, clip, animation or table
  plat::DeviceBitmap thumbnail;
  std::vector<ImageArea> areas;
  std::optional<Pcm> sound;
  std::optional<AviClip> clip;
  std::vector<plat::DeviceBitmap> frames;  // an animation strip's frames, left to right
};

// Nothing, with the reason, when the item names a drawing that does not exist.
std::optional<ItemMedia> MakeItemMedia(const MediaItem& item, const StatsData& stats,
                                       std::string& error);

// Pictures of the item kinds shared by several painters.
plat::DeviceBitmap PosterFrame(const plat::DeviceBitmap& picture, plat::Size size, std::string_view badge);
// Scaled to cover the thumbnail and cut to it.
plat::DeviceBitmap ThumbnailOf(const plat::DeviceBitmap& picture);
// Scaled to fit inside the thumbnail, the rest in `ground`.
plat::DeviceBitmap FitThumbnail(const plat::DeviceBitmap& picture, plat::Colour ground);

}  // namespace lexo::disk::media
