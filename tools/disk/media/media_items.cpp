// Reading items.tsv: tab-separated fields, '#' comment lines.
#include "media_items.h"

#include <array>
#include <set>

namespace lexo::disk::media {
namespace {

constexpr std::array<std::pair<std::string_view, MediaKind>, 11> kKinds = {{
    {"pict", MediaKind::Pict},
    {"chart", MediaKind::Chart},
    {"map", MediaKind::Map},
    {"scheme", MediaKind::Scheme},
    {"equip", MediaKind::Equip},
    {"card", MediaKind::Card},
    {"sound", MediaKind::Sound},
    {"video", MediaKind::Video},
    {"flash", MediaKind::Flash},
    {"anim", MediaKind::Anim},
    {"table", MediaKind::Table},
}};

// Returns true only for a non-empty name made of lowercase a-z, digits and '_'; for example
// "m_pic_x" passes, while "m_Pic" and "m-pic" fail.
bool AsciiName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Searches kKinds in order and returns the word of the first matching kind, or "?" for a kind that
// has no word there.
std::string_view KindName(MediaKind kind) {
  for (const auto& [name, k] : kKinds)
    if (k == kind) return name;
  return "?";
}

std::string MediaItem::Stem() const {
  // Drops only a leading "m_": "m_pic_athletics" gives "pic_athletics", and a table's "t_summer"
  // stays whole.
  return name.rfind("m_", 0) == 0 ? name.substr(2) : name;
}

std::string MediaItem::PreviewTopic() const {
  return kind == MediaKind::Table ? "m_" + name : name;
}

std::string MediaItem::BigTopic() const {
  return kind == MediaKind::Table ? "*" + name : "$" + name;
}

std::vector<MediaItem> ParseMediaItems(std::string_view utf8, const std::string& file,
                                       Problems& errors) {
  std::vector<MediaItem> items;
  std::set<std::string> names;
  for (auto [number, line] : SourceLines(utf8)) {
    SourcePlace place{file, number, 1};
    auto fields = Split(line, '\t');
    // A line without exactly six fields gives no item at all, so a later line using the same name
    // is not reported as a duplicate.
    if (fields.size() != 6) {
      errors.push_back({place, "an item has 6 tab-separated fields, this line " +
                                   std::to_string(fields.size())});
      continue;
    }
    MediaItem item;
    item.name = fields[0];
    item.place = place;
    bool known = false;
    // An unknown kind word leaves kind at its default Pict, so the name check below then expects
    // the "m_" prefix.
    for (const auto& [word, kind] : kKinds) {
      if (word == fields[1]) {
        item.kind = kind;
        known = true;
      }
    }
    if (!known) errors.push_back({place, "unknown kind '" + fields[1] + "'"});
    bool table = item.kind == MediaKind::Table;
    // Tables need the "t_" prefix and every other kind needs "m_". The prefix is tested on the raw
    // name even when AsciiName already failed.
    if (!AsciiName(item.name) || item.name.rfind(table ? "t_" : "m_", 0) != 0)
      errors.push_back({place, "'" + item.name + "' is not a name " + (table ? "t_x" : "m_x") +
                                   " of a-z, 0-9 and _"});
    // A duplicate name is reported, but the item is still appended, so callers see both entries.
    if (!names.insert(item.name).second)
      errors.push_back({place, "'" + item.name + "' is listed twice"});
    item.section = fields[2];
    if (fields[3] != "1" && fields[3] != "2") errors.push_back({place, "the disk is 1 or 2"});
    // After a bad disk field has been reported, anything other than "2" falls back to disk 1.
    item.disk = fields[3] == "2" ? 2 : 1;
    item.title = fields[4];
    if (item.title.empty()) errors.push_back({place, "an item needs its name"});
    // Runs of spaces give empty pieces, and these are dropped, so "sp_a  sp_b" yields two
    // articles.
    for (auto& article : Split(fields[5], ' '))
      if (!article.empty()) item.articles.push_back(article);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace lexo::disk::media
