// The parts of the media and thumbnail titles' sources that follow from the media items:
// the preview and big topics of every item (with the pictures, areas, embedded media windows
// and captions), the tables drawn from the statistics, and the thumbnail strips of the
// articles. They are kept in demo/titles as readable sources; the media step checks that they
// still agree with the items, the drawings and the data, and rewrites them on request.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "media_items.h"
#include "plans.h"
#include "source_lines.h"
#include "stats_data.h"

namespace lexo::disk::media {

// "@name" followed by the caption's lines (UTF-8), '#' comments.
std::map<std::string, std::string> ParseCaptions(std::string_view utf8, const std::string& file,
                                                 Problems& problems);

// Article -> items its strip shows besides those that list the article ("article TAB items").
std::vector<std::pair<std::string, std::vector<std::string>>> ParseThumbnailExtras(
    std::string_view utf8, const std::string& file, Problems& problems);

struct TitleParts {
  std::map<std::string, std::vector<ImageArea>> areas;  // by item name, from the drawings
  std::map<std::string, plat::Size> sizes;              // big pictures and clips, by item name
};

// The topics of the items of one disk.
std::string ItemTopics(const std::vector<MediaItem>& items,
                       const std::map<std::string, std::string>& captions, const TitleParts& parts,
                       int disk);
// The big tables of the statistics (disk 1).
std::string TableTopics(const StatsData& stats);
// The thumbnail strips of one disk's articles.
std::string ThumbnailTopics(
    const std::vector<MediaItem>& items,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& extras, int disk,
    std::string_view storedThumbnail);

}  // namespace lexo::disk::media
