// The panels of inter.txt and the reference panels: the files and keys the timeline panels
// read (strips, year positions, animations, intro sounds, departure pictures, range names),
// the pages the yellow pages and the site panel show, and the internet bars' hover pictures.
#include <fstream>
#include <string>
#include <vector>

#include "mv/title.h"
#include "plat/cp1251.h"
#include "rules.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;

// Each of these sections must be present in inter.txt; an absent one is reported as missing.
constexpr std::string_view kTimelineSections[] = {"TIMELINE1", "TIMELINE2", "TIMELINE3",
                                                  "TIMELINE4", "PANARTICLE"};

// An absent key and an empty value both give an empty string.
std::string Value(const IniSection& section, std::string_view key) {
  const IniEntry* entry = section.Find(key);
  return entry ? entry->value : std::string();
}

// An absent key falls back to the section's own line.
int Line(const IniSection& section, std::string_view key) {
  const IniEntry* entry = section.Find(key);
  return entry ? entry->line : section.line;
}

// Empty fields are kept and blanks are trimmed: "a, ,b" gives a, an empty field and b, and an
// empty text gives one empty field.
std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t comma = text.find(',', at);
    std::string_view field = text.substr(at, comma == text.npos ? text.npos : comma - at);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    out.emplace_back(field);
    if (comma == text.npos) break;
    at = comma + 1;
  }
  return out;
}

// A file shorter than 12 bytes, or one without RIFF at 0 and WAVE at 8, is not a wave.
bool IsWave(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof head);
  return in.gcount() == 12 && std::string_view(head, 4) == "RIFF" &&
         std::string_view(head + 8, 4) == "WAVE";
}

class PanelChecker {
 public:
  PanelChecker(CheckContext& context, const DiskFolder& disk, const Description& description)
      : context_(context), disk_(disk), description_(description) {}

  void Report(const IniSection& section, std::string_view key, std::string message) {
    context_.Report(description_.path, Line(section, key), section.name, key, std::move(message));
  }
  // A file under the disk's data folder.
  bool DataFile(const IniSection& section, std::string_view key, std::string_view name) {
    // Names are resolved under the disk's Data folder, not under its root.
    if (CheckContext::Resolve(disk_.root / "Data", name)) return true;
    Report(section, key, "no file " + std::string(name));
    return false;
  }
  // The strip and events of a whole time line object line.
  void TimeLineLine(const IniSection& section, std::string_view key, const std::string& line) {
    // The first four fields are skipped; the fifth is the strip and the sixth the events file. A
    // line cut short leaves both empty.
    const char* rest = line.c_str();
    for (int field = 0; field < 4 && rest; ++field) rest = SkipField(rest);
    std::string strip;
    std::string events;
    if (rest) rest = NextField(ReadQuoted(rest, &strip));
    if (rest) ReadQuoted(rest, &events);
    if (strip.empty()) {
      Report(section, key, "a time line without a strip");
      return;
    }
    // The strip must exist; the events file is checked only when one is named.
    DataFile(section, key, strip);
    if (!events.empty()) DataFile(section, key, events);
  }

  // TIMELINE3 has no ranges and its HOTSPOTS value is one file name. The other sections start
  // HOTSPOTS with a count followed by that many quoted picture names.
  void Timeline(const IniSection& section) {
    bool ranged = section.name != "TIMELINE3";
    if (std::string title = Value(section, "M14"); title.empty()) {
      Report(section, "M14", "missing");
    } else if (!context_.TitleOf(disk_.root, title)) {
      Report(section, "M14", "no title " + title);
    }
    std::string hotspots = Value(section, "HOTSPOTS");
    int ranges = 0;
    if (ranged) {
      std::int32_t count = 0;
      // "2,"a.bmp","b.bmp"" checks two files and also sets the number of ranges to 2.
      const char* cursor = NextField(ReadInt(hotspots.c_str(), &count));
      for (int i = 0; i < count && cursor; ++i) {
        std::string name;
        cursor = NextField(ReadQuoted(cursor, &name));
        if (!name.empty()) DataFile(section, "HOTSPOTS", name);
      }
      ranges = count;
      // With 3 ranges, keys 0, 1 and 2 must exist, and TL1..TL3 and BIGRECT0..BIGRECT2 are checked
      // when present. A BIGRECT value is a rectangle followed by a picture.
      for (int i = 0; i < ranges; ++i) {
        if (!section.Find(std::to_string(i))) {
          Report(section, "OBJECTS", "no range object " + std::to_string(i));
        }
        std::string key = "TL" + std::to_string(i + 1);
        if (std::string line = Value(section, key); !line.empty()) TimeLineLine(section, key, line);
        std::string big = Value(section, "BIGRECT" + std::to_string(i));
        if (!big.empty()) {
          plat::Rect rect;
          std::string picture;
          ReadQuoted(NextField(ReadRect(big.c_str(), &rect)), &picture);
          if (!picture.empty()) DataFile(section, "BIGRECT" + std::to_string(i), picture);
        }
      }
      if (std::string combo = Value(section, "COMBOITEMS"); !combo.empty()) {
        auto file = CheckContext::Resolve(disk_.root / "Data", combo);
        if (!file) {
          Report(section, "COMBOITEMS", "no file " + combo);
        } else {
          std::ifstream in(*file, std::ios::binary);
          std::string text((std::istreambuf_iterator<char>(in)), {});
          // The COMBOITEMS file must hold the literal text "[C_<section name>]"; the search is
          // plain and case-sensitive.
          if (text.find("[C_" + section.name + "]") == std::string::npos) {
            Report(section, "COMBOITEMS", "no section C_" + section.name + " in " + combo);
          }
        }
      }
    } else if (!hotspots.empty()) {
      DataFile(section, "HOTSPOTS", hotspots);
    }
    if (std::string line = Value(section, "TL"); !line.empty()) TimeLineLine(section, "TL", line);
    // Animations: NANIM<k> names, ANIMATION<k> lists keys of this section.
    for (int k = -1; k < std::max(ranges, 0); ++k) {
      std::string suffix = k < 0 ? "" : std::to_string(k);
      std::string countKey = "NANIM" + suffix;
      std::string listKey = "ANIMATION" + suffix;
      if (!section.Find(countKey)) continue;
      int count = std::atoi(Value(section, countKey).c_str());
      std::vector<std::string> names = Split(Value(section, listKey));
      if (static_cast<int>(names.size()) < count) {
        Report(section, listKey, "fewer names than " + countKey);
      }
      for (const std::string& name : names) {
        std::string line = Value(section, name);
        if (line.empty()) {
          Report(section, listKey, "no key " + name + " in the section");
          continue;
        }
        TimeLineLine(section, name, line);
      }
    }
    if (section.name == "PANARTICLE") {
      std::vector<std::string> sounds = Split(Value(section, "INTROWAV"));
      // The first field of INTROWAV is not a sound; every later field must be a wave file under
      // Data.
      if (sounds.size() < 2) Report(section, "INTROWAV", "no sound after the first comma");
      for (std::size_t i = 1; i < sounds.size(); ++i) {
        auto file = CheckContext::Resolve(disk_.root / "Data", sounds[i]);
        if (!file) {
          Report(section, "INTROWAV", "no file " + sounds[i]);
        } else if (!IsWave(*file)) {
          Report(section, "INTROWAV", sounds[i] + " is not a wave");
        }
      }
      // The six mask bitmaps are reported under the INTROWAV key, as this section names no key for
      // them.
      for (int i = 1; i <= 6; ++i) {
        std::string mask = "interf\\mask" + std::to_string(i) + ".bmp";
        DataFile(section, "INTROWAV", mask);
      }
    }
  }

  // Topics a panel's title must hold.
  void Pages(const IniSection& section, const std::shared_ptr<mv::Title>& title,
             std::string_view titleName, std::string_view prefix, int count) {
    // Every context from prefix+0 to prefix+(count-1) must be a topic of the title; a missing
    // title gives a single report.
    if (!title) {
      Report(section, "", "no title " + std::string(titleName));
      return;
    }
    for (int i = 0; i < count; ++i) {
      std::string context = std::string(prefix) + std::to_string(i);
      if (title->TopicFromContext(context) < 0) {
        Report(section, "", std::string(titleName) + " has no topic " + context);
      }
    }
  }

  // Version 2 bars: a hover picture per button.
  void Bar(const IniSection& section) {
    // The check runs only when VERSION is present and not 1. The PATHBMP folder is joined to the
    // name without a separator added.
    if (std::atoi(Value(section, "VERSION").c_str()) == 1 || !section.Find("VERSION")) return;
    std::string folder = Value(section, "PATHBMP");
    for (const std::string& key : Split(Value(section, "OBJECTS"))) {
      // The picture is named after the object (the line's second field), not its key.
      std::string line = Value(section, key);
      std::string name;
      if (const char* rest = SkipField(line.c_str())) ReadQuoted(rest, &name);
      if (!name.empty()) DataFile(section, "PATHBMP", folder + name + ".bmp");
    }
  }

 private:
  CheckContext& context_;
  const DiskFolder& disk_;
  const Description& description_;
};

}  // namespace

void CheckPanels(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    if (const Description* inter = context.DescriptionOf(disk.root, "inter.txt");
        inter && context.FirstVisit(inter->path, "panels")) {
      // The five timeline sections of each disk's inter.txt are checked once under the panels tag;
      // the checks below then turn to datanew.txt.
      PanelChecker checker(context, disk, *inter);
      for (std::string_view name : kTimelineSections) {
        if (const IniSection* section = inter->document.Find(name)) {
          checker.Timeline(*section);
        } else {
          context.Report(inter->path, 0, name, "", "missing");
        }
      }
    }
    const Description* data = context.DescriptionOf(disk.root, "datanew.txt");
    if (!data || !context.FirstVisit(data->path, "panels")) continue;
    PanelChecker checker(context, disk, *data);
    if (const IniSection* yellow = data->document.Find("YELLOW")) {
      // The yellow pages need topics topic_yellow_but_0 to topic_yellow_but_35 in yellow.m14.
      checker.Pages(*yellow, context.TitleOf(disk.root, "Data\\Interf\\Yellow\\yellow.m14"),
                    "yellow.m14", "topic_yellow_but_", 36);
      if (std::string picture = Value(*yellow, "PATHBMP"); !picture.empty()) {
        checker.DataFile(*yellow, "PATHBMP", picture);
      }
      // This list file is checked whenever a YELLOW section exists, whatever its keys say.
      checker.DataFile(*yellow, "LIST", "interf\\yellow\\w.tra");
    }
    if (const IniSection* site = data->document.Find("QRSITE")) {
      // The site panel needs topics topic_0 to topic_3 in qr.m14.
      checker.Pages(*site, context.TitleOf(disk.root, "qr.m14"), "qr.m14", "topic_", 4);
    }
    for (std::string_view bar : {"INTERNETBUT", "INTERNETBUTSMALL"}) {
      if (const IniSection* section = data->document.Find(bar)) checker.Bar(*section);
    }
  }
}

}  // namespace lexo::disk
