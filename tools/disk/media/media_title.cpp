// Writing the generated parts of the media and thumbnail titles' sources.
#include "media_title.h"

#include <algorithm>
#include <array>
#include <set>

namespace lexo::disk::media {
namespace {

// Header put at the top of every generated file; CheckTitleSources compares whole files, this
// header included.
constexpr std::string_view kGeneratedNote =
    "# Made by `lexo_diskgen media --update-sources` from demo/media and demo/stats; the media "
    "step\n"
    "# checks that this file still agrees with them. Edit the sources, not this file.\n";

// One sport, with the season and gallery-group tags its "sp_" articles add.
struct Sport {
  std::string_view name;
  std::string_view season;
  std::string_view group;
};

// The sports of the articles by season and by the rubric group of the gallery.
constexpr std::array kSports = {
    Sport{"athletics", "summer", "athletics"},
    Sport{"swimming", "summer", "water"},
    Sport{"diving", "summer", "water"},
    Sport{"rowing", "summer", "water"},
    Sport{"waterpolo", "summer", "water"},
    Sport{"football", "summer", "ballgame"},
    Sport{"basketball", "summer", "ballgame"},
    Sport{"volleyball", "summer", "ballgame"},
    Sport{"handball", "summer", "ballgame"},
    Sport{"tennis", "summer", "ballgame"},
    Sport{"boxing", "summer", "combat"},
    Sport{"wrestling", "summer", "combat"},
    Sport{"fencing", "summer", "combat"},
    Sport{"judo", "summer", "combat"},
    Sport{"weightlifting", "summer", "combat"},
    Sport{"gymnastics", "summer", "gym"},
    Sport{"cycling", "summer", "gym"},
    Sport{"equestrian", "summer", "gym"},
    Sport{"shooting", "summer", "gym"},
    Sport{"modernpentathlon", "summer", "gym"},
    Sport{"icehockey", "winter", "ice"},
    Sport{"figureskating", "winter", "ice"},
    Sport{"speedskating", "winter", "ice"},
    Sport{"bobsleigh", "winter", "ice"},
    Sport{"luge", "winter", "ice"},
    Sport{"alpineskiing", "winter", "ski"},
    Sport{"crosscountry", "winter", "ski"},
    Sport{"skijumping", "winter", "ski"},
    Sport{"biathlon", "winter", "ski"},
    Sport{"nordiccombined", "winter", "ski"},
};

// Video, Flash and Anim share one gallery group. Every kind not named here (Pict, Chart, Scheme,
// Equip, Card) falls to "gpict".
std::string_view GroupTag(MediaKind kind) {
  switch (kind) {
    case MediaKind::Map:
      return "gmap";
    case MediaKind::Sound:
      return "gsound";
    case MediaKind::Video:
    case MediaKind::Flash:
    case MediaKind::Anim:
      return "gvideo";
    case MediaKind::Table:
      return "gtable";
    default:
      return "gpict";
  }
}

// Tags for the lists and the gallery's rubrics: the item, its gallery group, its kind, and the
// seasons, sports and subjects of its articles.
std::string Tags(const MediaItem& item) {
  // The set drops duplicate tags and sorts them, so an item's tags always come out in the same
  // order. For example, a sound item with the articles sp_swimming and p_x gives "gsound item
  // ksound people summer water".
  std::set<std::string> tags = {"item", std::string(GroupTag(item.kind)),
                                "k" + std::string(KindName(item.kind))};
  for (const std::string& a : item.articles) {
    if (a.rfind("sp_", 0) == 0) {
      for (const Sport& s : kSports) {
        // The name after "sp_" must match a sport exactly; an unknown sport adds no tags. Football
        // also gets its own "football" tag beside "summer" and "ballgame".
        if (a.substr(3) != s.name) continue;
        tags.insert(std::string(s.season));
        tags.insert(std::string(s.group));
        if (s.name == "football") tags.insert("football");
      }
    } else if (a.rfind("g_s", 0) == 0 || a == "topic_new2001_17738") {
      tags.insert("games");
      tags.insert("summer");
    } else if (a.rfind("g_w", 0) == 0 || a == "topic_new2001_17772") {
      tags.insert("games");
      tags.insert("winter");
    } else if (a.rfind("wc", 0) == 0 || a == "topic_new2001_17771") {
      tags.insert("football");
      tags.insert("wc");
    } else if (a == "history_agon" || a == "topic_new2001_17781") {
      tags.insert("games");
    } else if (a.rfind("p_", 0) == 0) {
      tags.insert("people");
    } else if (a.rfind("d2_", 0) == 0) {
      tags.insert("archive");
    }
  }
  std::string out;
  for (const std::string& t : tags) out += (out.empty() ? "" : " ") + t;
  return out;
}

std::string FirstSentence(const std::string& text) {
  // Cuts at the first ". " whose character two places back is not a space. In "В 776 г. до н. э.
  // прошли игры. Далее", the stops after "г", "н" and "э" are passed over and the text ends at
  // "игры.". With no such stop, the whole text is kept.
  for (std::size_t at = text.find(". "); at != std::string::npos; at = text.find(". ", at + 1)) {
    // Not after an abbreviation such as "н. э." or a single letter.
    if (at >= 2 && text[at - 2] != ' ') return text.substr(0, at + 1);
  }
  return text;
}

// Each area adds " area=left,top,right,bottom:link"; for example, {10,20,110,80} with link sp_x
// gives " area=10,20,110,80:sp_x".
std::string Areas(const std::vector<ImageArea>& areas) {
  std::string out;
  for (const ImageArea& a : areas)
    out += " area=" + std::to_string(a.rect.left) + "," + std::to_string(a.rect.top) + "," +
           std::to_string(a.rect.right) + "," + std::to_string(a.rect.bottom) + ":" + a.link;
  return out;
}

// Text for a region: braces and backslashes kept from being read as markup.
std::string Plain(std::string_view text) {
  // Doubles each '{', '}' and '\', so "a{b}\c" becomes "a{{b}}\\c".
  std::string out;
  for (char c : text) {
    if (c == '{') {
      out += "{{";
    } else if (c == '}') {
      out += "}}";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

// Makes the big topic's heading: a player window for sounds, clips and strips, and otherwise the
// picture with its clickable areas. Table items never get here, because ItemTopics writes their
// big topic itself.
std::string Heading(const MediaItem& item, const TitleParts& parts) {
  const std::string stem = item.Stem();
  auto size = parts.sizes.find(item.name);
  switch (item.kind) {
    case MediaKind::Sound:
      return "{ew QRSTMCI Sound\\" + stem + ".wav 320x120}";
    case MediaKind::Video:
    case MediaKind::Flash:
      return "{ew QRSTMCI Video\\" + stem + ".avi 320x264}";
    case MediaKind::Anim: {
      // Shown half as large again as drawn (the window scales its frames): at the strip's own
      // size the big window's caption runs under its frame buttons.
      int width = size != parts.sizes.end() ? size->second.width : 160;
      int height = size != parts.sizes.end() ? size->second.height : 160;
      std::string w = std::to_string(width * 3 / 2);
      std::string h = std::to_string(height * 3 / 2 + 24);
      return "{ew QRSTMCI Video\\" + stem + ".bmp,100 " + w + "x" + h + "}";
    }
    default: {
      auto areas = parts.areas.find(item.name);
      return "{pict Pict\\" + stem + ".jpg" +
             (areas == parts.areas.end() ? "" : Areas(areas->second)) + "}";
    }
  }
}

}  // namespace

// An "@name" line opens a caption, and each following line is joined on with one space. Text
// before the first "@" is reported and dropped.
std::map<std::string, std::string> ParseCaptions(std::string_view utf8, const std::string& file,
                                                 Problems& problems) {
  std::map<std::string, std::string> captions;
  std::string current;
  for (auto [number, line] : SourceLines(utf8)) {
    if (line[0] == '@') {
      current = std::string(line.substr(1));
      // A repeated "@name" is reported, and its lines are appended to the text the first one
      // already has.
      if (captions.count(current))
        problems.push_back({SourcePlace{file, number, 1}, "a second caption of " + current});
      // Creates the entry even if no text follows, so a bare "@name" still counts as having a
      // caption.
      captions[current];
      continue;
    }
    if (current.empty()) {
      problems.push_back({SourcePlace{file, number, 1}, "text before the first @name"});
      continue;
    }
    std::string& text = captions[current];
    text += (text.empty() ? "" : " ") + std::string(line);
  }
  return captions;
}

std::vector<std::pair<std::string, std::vector<std::string>>> ParseThumbnailExtras(
    std::string_view utf8, const std::string& file, Problems& problems) {
  std::vector<std::pair<std::string, std::vector<std::string>>> extras;
  for (auto [number, line] : SourceLines(utf8)) {
    auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
      problems.push_back({SourcePlace{file, number, 1}, "a line is: article TAB items"});
      continue;
    }
    std::vector<std::string> names;
    // Names after the tab are split on single spaces, and the empty pieces between doubled spaces
    // are skipped, so "a\tm_x  m_y" gives m_x and m_y.
    for (std::string_view items = line.substr(tab + 1); !items.empty();) {
      auto space = items.find(' ');
      if (space != 0) names.emplace_back(items.substr(0, space));
      items.remove_prefix(space == std::string_view::npos ? items.size() : space + 1);
    }
    extras.push_back({std::string(line.substr(0, tab)), std::move(names)});
  }
  return extras;
}

// For each item of the given disk, writes a preview topic and then a big topic, or a poster topic
// for a table. Items come in list order, and the preview body shows only the first sentence of the
// caption.
std::string ItemTopics(const std::vector<MediaItem>& items,
                       const std::map<std::string, std::string>& captions, const TitleParts& parts,
                       int disk) {
  std::string out(kGeneratedNote);
  for (const MediaItem& item : items) {
    if (item.disk != disk) continue;
    auto found = captions.find(item.name);
    const std::string caption = found == captions.end() ? std::string() : found->second;
    const std::string stem = item.Stem();
    const std::string big = item.BigTopic();
    out += "\n@topic " + item.PreviewTopic() + "\n";
    out += "title: " + item.title + "\n";
    std::string data;
    // Each article is paired with the item's title: articles sp_a and sp_b with title T give
    // "sp_a;T;sp_b;T;".
    for (const std::string& a : item.articles) data += a + ";" + item.title + ";";
    out += "data: " + data + "\n";
    out += "tags: " + Tags(item) + "\n";
    out += "key |s: " + item.title + "\n";
    out += "heading:\n[caption align=center]{pict Pict\\" + stem + "_p.jpg link=" + big + "," +
           item.section + "}\n\n";
    out += "body:\n[caption align=center space=2,2]" + Plain(FirstSentence(caption)) + "\n@end\n";
    if (item.kind == MediaKind::Table) {
      // The table itself comes with the statistics; the poster has a big topic of its own, which
      // the thumbnail strip opens large.
      out += "\n@topic $" + item.PreviewTopic() + "\ntitle: " + item.title + "\nnobrowse\n";
      out += "heading:\n[caption align=center]{pict Pict\\" + stem + "_p.jpg link=" + big + "," +
             item.section + "}\n\n";
      out += "body:\n[body space=4,2]" + Plain(caption) + " {link " + big + "," + item.section +
             "}Открыть таблицу{/link}\n@end\n";
      continue;
    }
    out += "\n@topic " + big + "\n";
    out += "title: " + item.title + "\n";
    out += "nobrowse\n";
    out += "heading:\n[caption align=center]" + Heading(item, parts) + "\n\n";
    out += "body:\n[body space=4,2]" + Plain(caption) + "\n@end\n";
  }
  return out;
}

std::string TableTopics(const StatsData& stats) {
  std::string out(kGeneratedNote);
  // Writes one table topic of editions: a header row, then one row per edition, where the name
  // links to prefix plus year.
  auto editions = [&](const std::vector<Edition>& list, std::string_view ctx,
                      std::string_view title, std::string_view prefix, const char* seasons) {
    out += "\n@topic " + std::string(ctx) + "\ntitle: " + std::string(title) +
           "\ndata: 600\nnobrowse\nheading:\n";
    out += "[heading]" + std::string(title) + "\n\nbody:\n";
    const std::string widths = " widths=50,360,150";
    // Every row is a paragraph of its own: lines that follow each other join into one.
    out += "[tablehead" + widths + "]Год{cell}Агониада{cell}Город\n\n";
    for (const Edition& e : list) {
      out += "[table" + widths + "]" + std::to_string(e.year) + "{cell}{link " +
             std::string(prefix) + std::to_string(e.year) + "}" + Plain(e.agon) + "{/link}{cell}" +
             Plain(e.city) + "\n\n";
    }
    out += "[note space=6,0]По данным базы " + std::string(seasons) + " Агониад.\n@end\n";
  };
  auto years = [](const std::vector<Edition>& list) {
    // The span uses the list's first and last entries, joined by an en dash; an empty list gives
    // an empty span.
    return list.empty()
               ? std::string()
               : std::to_string(list.front().year) + "–" + std::to_string(list.back().year);
  };
  editions(stats.summer, "*t_summer", "Летние Агониады, " + years(stats.summer), "g_s", "летних");
  editions(stats.winter, "*t_winter", "Зимние Агониады, " + years(stats.winter), "g_w", "зимних");

  // The finals; a year without one shows the deciding match of its final group.
  out +=
      "\n@topic *t_wcfinals\ntitle: Финалы чемпионатов мира по футболу\ndata: "
      "640\nnobrowse\nheading:\n";
  out += "[heading]Финалы чемпионатов мира по футболу\n\nbody:\n";
  const std::string wcWidths = " widths=50,130,320,130";
  out += "[tablehead" + wcWidths + "]Год{cell}Страна{cell}Финал{cell}Счёт\n\n";
  auto champions = stats.FootballChampions();
  std::set<int> seen;
  for (const FootballMatch& m : stats.football) seen.insert(m.year);
  // The set puts the years in ascending order, each once, however many matches a year has.
  for (int year : seen) {
    const FootballMatch* shown = nullptr;
    bool group = false;
    // If a year lists more than one final, the last one in the data is shown.
    for (const FootballMatch& m : stats.football)
      if (m.year == year && m.stage == "Финал") shown = &m;
    if (!shown) {
      // The final group's match between the champion and the team that finished second.
      for (const FootballMatch& m : stats.football) {
        if (m.year != year || m.stage != "Финальная группа") continue;
        if (m.first == champions[year] || m.second == champions[year])
          shown = &m;  // the last such match
      }
      group = true;
    }
    // A year with neither a final nor a final-group match involving its champion gets no row.
    if (!shown) continue;
    out += "[table" + wcWidths + "]{link wc" + std::to_string(year) + "}" + std::to_string(year) +
           "{/link}{cell}" + Plain(shown->host) + "{cell}" + Plain(shown->first) + " — " +
           Plain(shown->second) + (group ? " (финальный турнир)" : "") + "{cell}" +
           Plain(shown->score) + "\n\n";
  }
  out +=
      "[note space=6,0]Счёт указан за основное и дополнительное время, в скобках — серия "
      "пенальти. По данным базы "
      "чемпионатов мира.\n@end\n";

  // Every placing of the men's 100 m: a table wider and taller than the screen.
  out += "\n@topic *t_100m\ntitle: Бег на 100 м: призёры Агониад\ndata: 1100\nnobrowse\nheading:\n";
  out += "[heading]Бег на 100 м, мужчины: призёры Агониад\n\nbody:\n";
  const std::string runWidths = " widths=50,330,130,60,230,190,90";
  out += "[tablehead nowrap" + runWidths +
         "]Год{cell}Агониада{cell}Город{cell}Место{cell}Спортсмен{cell}Страна{cell}Время\n\n";
  // Rows follow the order of the summer editions, and each keeps its placings in data order. Only
  // men's 100 m placings (sex 1) are shown, and an empty result shows "—".
  for (const Edition& e : stats.summer) {
    for (const Placing& p : stats.summerPlacings) {
      if (p.edition != e.id || p.discipline != "Бег 100 м" || p.sex != 1) continue;
      out += "[table nowrap" + runWidths + "]" + std::to_string(e.year) + "{cell}{link g_s" +
             std::to_string(e.year) + "}" + Plain(e.agon) + "{/link}{cell}" + Plain(e.city) +
             "{cell}" + std::to_string(p.place) + "{cell}" + Plain(p.name) + "{cell}" +
             Plain(p.country) + "{cell}" + (p.result.empty() ? "—" : Plain(p.result)) + "\n\n";
    }
  }
  out += "[note space=6,0]По данным базы летних Агониад.\n@end\n";
  return out;
}

std::string ThumbnailTopics(
    const std::vector<MediaItem>& items,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& extras, int disk,
    std::string_view storedThumbnail) {
  // Articles in the order they first appear, each with its items.
  std::vector<std::pair<std::string, std::vector<const MediaItem*>>> strips;
  // Adds the item under its article, opening a new strip when the article first appears. An item
  // already in that strip is not added again.
  auto add = [&](const std::string& article, const MediaItem* item) {
    auto it = std::find_if(strips.begin(), strips.end(),
                           [&](const auto& s) { return s.first == article; });
    if (it == strips.end()) {
      strips.push_back({article, {}});
      // The iterator is taken again after push_back, because growing the vector can move its
      // elements.
      it = strips.end() - 1;
    }
    if (std::find(it->second.begin(), it->second.end(), item) == it->second.end())
      it->second.push_back(item);
  };
  for (const MediaItem& item : items)
    if (item.disk == disk)
      for (const std::string& a : item.articles) add(a, &item);
  // The extra lines are merged after the items' own articles, so their items go at the end of a
  // strip. Names that match no item, or an item of the other disk, are skipped without a problem.
  for (const auto& [article, names] : extras) {
    for (const std::string& name : names) {
      auto item = std::find_if(items.begin(), items.end(),
                               [&](const MediaItem& i) { return i.name == name; });
      if (item != items.end() && item->disk == disk) add(article, &*item);
    }
  }
  std::string out(kGeneratedNote);
  for (const auto& [article, list] : strips) {
    std::string data;
    for (const MediaItem* item : list) {
      // The item named storedThumbnail is referred to as "!" plus its stem and ".jpg"; every other
      // item points at its file in the Icons folder.
      std::string picture = item->name == storedThumbnail ? "!" + item->Stem() + ".jpg"
                                                          : "Icons\\" + item->Stem() + ".jpg";
      data += item->PreviewTopic() + ";" + picture + ";" + article + ";";
    }
    out += "\n@topic " + article + "\ndata: " + data + "\n@end\n";
  }
  return out;
}

}  // namespace lexo::disk::media
