// Rules on titles: each disk's set, every hotspot by the link grammar, and the topic tables.
#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "common/output_set.h"
#include "description_walk.h"
#include "keyword_tables.h"
#include "link_grammar.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "rules.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// Checks the titles each disk must carry, the hotspots in every title, and the topic tables that
// map word wheel entries to topics. CheckTitleSets needs Media2.m14 in the program folder, the
// disk-one or disk-two title list on those disks, and each hub context in disk one's lexo.m14.
// CheckLinks hands each .m14 file under a disk to that disk's LinkGrammar, except files under a
// disk nested inside it, which go to the nested disk. CheckTopicTables compares each .tra file's
// size and values against the word wheel of its title.
constexpr std::array<std::string_view, 19> kDiskOneTitles = {"lexo.m14",
                                                             "Media.m14",
                                                             "Icon.m14",
                                                             "Outline.m14",
                                                             "seealso.m14",
                                                             "Dic1.m14",
                                                             "Dic2.m14",
                                                             "Dic3.m14",
                                                             "Dica1.m14",
                                                             "Dica2.m14",
                                                             "Dica3.m14",
                                                             "Rec.m14",
                                                             "qr.m14",
                                                             "tl1.m14",
                                                             "tl2.m14",
                                                             "tl3.m14",
                                                             "tl4.m14",
                                                             "tlsa.m14",
                                                             "Data\\Interf\\Yellow\\yellow.m14"};
constexpr std::array<std::string_view, 3> kDiskTwoTitles = {"lexo.m14", "Media.m14", "Icon.m14"};
constexpr std::array<std::string_view, 7> kHubs = {
    "topic_welcome",       "topic_new2001_17738", "topic_new2001_17772", "topic_new2001_17771",
    "topic_new2001_17767", "topic_new2001_17782", "topic_new2001_17781"};

}  // namespace

void CheckTitleSets(CheckContext& context) {
  if (!CheckContext::Resolve(context.Program(), "Media2.m14")) {
    context.Report(context.Program() / "Media2.m14", 0, "", "",
                   "missing title of the program folder");
  }
  for (const auto& disk : context.Disks()) {
    // Disks numbered other than 1 or 2 get no title list checked.
    auto check = [&](auto const& names) {
      for (auto name : names) {
        if (!context.TitleOf(disk.root, name)) {
          context.Report(disk.root / std::string(name), 0, "", "", "missing or unreadable title");
        }
      }
    };
    if (disk.number == 1) check(kDiskOneTitles);
    if (disk.number == 2) check(kDiskTwoTitles);
    if (disk.number == 1) {
      if (auto main = context.TitleOf(disk.root, "lexo.m14")) {
        for (auto hub : kHubs) {
          // A negative topic number means the context string is not found in the title.
          if (main->TopicFromContext(hub) < 0) {
            context.Report(disk.root / "lexo.m14", 0, "", "", "no topic " + std::string(hub));
          }
        }
      }
    }
  }
}

void CheckLinks(CheckContext& context) {
  // A title disk 2 shares with disk 1 (a hard link) is checked once, on disk 1.
  for (const auto& disk : context.Disks()) {
    LinkGrammar grammar(context, disk);
    for (const auto& file : context.Files()) {
      if (file.extension() != ".m14") continue;
      // Titles of this disk only (layout A's Disk2 lies inside disk 1).
      fs::path relative = file.lexically_relative(disk.root);
      // An empty relative path, or one starting with "..", means the file lies outside this disk.
      if (relative.empty() || relative.generic_string().starts_with("..")) continue;
      bool inner = false;
      for (const auto& other : context.Disks()) {
        // Set when the file also lies under another disk root that is itself inside this disk, so
        // the inner disk's own pass checks it with its own grammar.
        if (other.root != disk.root && !other.root.lexically_relative(disk.root).empty() &&
            !other.root.lexically_relative(disk.root).generic_string().starts_with("..") &&
            !file.lexically_relative(other.root).generic_string().starts_with("..")) {
          inner = true;
        }
      }
      if (inner) continue;
      // FirstVisit lets each title file be checked at most once across all disks.
      if (!context.FirstVisit(file, "links")) continue;
      grammar.CheckTitle(file);
    }
  }
}

void CheckTopicTables(CheckContext& context) {
  struct Table {
    std::string_view file, title, wheel;
  };
  constexpr std::array<Table, 3> kTables = {
      {{"a.tra", "lexo.m14", "|a"},
       {"s.tra", "Media.m14", "|s"},
       {"Data\\Interf\\Yellow\\w.tra", "Data\\Interf\\Yellow\\yellow.m14", "|w"}}};
  for (const auto& disk : context.Disks()) {
    std::vector<Table> tables(kTables.begin(), kTables.end());
    std::vector<std::string> showMedia;
    for (const auto& file : context.Files()) {
      std::string name = file.filename().string();
      // Only smed*.tra files lying directly in the disk root count, and each is checked against
      // Media.m14's |s wheel.
      if (file.parent_path() == disk.root && name.starts_with("smed") && name.ends_with(".tra")) {
        showMedia.push_back(name);
      }
    }
    for (const auto& name : showMedia) tables.push_back({name, "Media.m14", "|s"});
    for (const auto& table : tables) {
      auto path = CheckContext::Resolve(disk.root, table.file);
      // A table file the disk lacks is skipped without a report.
      if (!path) continue;
      auto title = context.TitleOf(disk.root, table.title);
      auto wheel = title ? title->OpenWordWheel(table.wheel) : nullptr;
      if (!wheel) {
        context.Report(
            *path, 0, "", "",
            "no word wheel " + std::string(table.wheel) + " in " + std::string(table.title));
        continue;
      }
      auto bytes = ReadFileBytes(*path);
      const std::size_t entries = static_cast<std::size_t>(wheel->Length());
      // A table holds one 4-byte topic number per wheel entry, so a wheel of 10 entries needs
      // exactly 40 bytes; an unreadable file is reported as 0 bytes.
      if (!bytes || bytes->size() != entries * 4) {
        context.Report(*path, 0, "", "",
                       std::to_string(bytes ? bytes->size() : 0) + " bytes; the word wheel has " +
                           std::to_string(entries) + " entries, so " + std::to_string(entries * 4));
        continue;
      }
      for (std::size_t i = 0; i < entries; ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes->data() + 4 * i, 4);
        // Accepted values run from -1 to entries - 1, and only the first value out of that range
        // is reported. Values are copied in the host's byte order.
        if (value < -1 || value >= static_cast<std::int32_t>(entries)) {
          context.Report(*path, 0, "", "",
                         "topic " + std::to_string(i) + " names entry " + std::to_string(value) +
                             " of " + std::to_string(entries));
          break;
        }
      }
    }
  }
}

}  // namespace lexo::disk
