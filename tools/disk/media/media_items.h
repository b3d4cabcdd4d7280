// The list of media items (demo/media/items.tsv): name, kind, big-window section, disk, the
// gallery's item name and the articles that show the item.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "source_lines.h"

namespace lexo::disk::media {

enum class MediaKind { Pict, Chart, Map, Scheme, Equip, Card, Sound, Video, Flash, Anim, Table };

struct MediaItem {
  std::string name;  // m_pic_athletics, or t_summer for a table
  MediaKind kind = MediaKind::Pict;
  std::string section;  // BIGPIC, BIGMAP, ...
  int disk = 1;
  std::string title;                  // UTF-8
  std::vector<std::string> articles;  // main-title context strings
  SourcePlace place;

  // The name without its "m_" prefix: the stem of every file of the item.
  std::string Stem() const;
  // m_x, or m_t_x for a table.
  std::string PreviewTopic() const;
  // $m_x, or *t_x for a table.
  std::string BigTopic() const;
};

std::string_view KindName(MediaKind kind);

// Items in file order; problems are added to `errors` with their places.
std::vector<MediaItem> ParseMediaItems(std::string_view utf8, const std::string& file,
                                       Problems& errors);

}  // namespace lexo::disk::media
