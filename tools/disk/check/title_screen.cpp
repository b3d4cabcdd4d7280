// Rules on what the program reads from its own description file at start: the title screen's
// groups and pictures, and the messages it asks and tells with.
#include <algorithm>
#include <cstdio>
#include <string>

#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// Checks the parts of the program's own description files that are read at start, looking only at
// files marked programFile. CheckTitleScreen requires a TITUL section and keeps each object
// group's count within its limit. It also needs a COLLAG_i bitmap resource for each title object
// and checks that the TITULnn pictures run from 00 without gaps. CheckMessageSections requires
// each message section to have an object with action GO; disk prompts also need an EXPAND action
// and a CANCEL object. The helpers read the OBJECTS list and each listed object's own line.
struct Group {
  std::string_view countKey;
  int limit;
};
// Past these the press numbers of one group would run into the next group's.
constexpr Group kGroups[] = {{"NOBJECT", 19}, {"NLABEL", 20}, {"NCOLLAGE", 20}};

// A missing key counts as 0, and atoi also gives 0 for a non-numeric value.
int CountOf(const IniSection& section, std::string_view key) {
  const IniEntry* entry = section.Find(key);
  return entry ? std::atoi(entry->value.c_str()) : 0;
}

// The action word of an object line: its third quoted field.
std::string ActionOf(const std::string& line) {
  std::string fields[3];
  std::size_t at = 0;
  // Takes the first three double-quoted fields in order; with fewer than three closed quotes the
  // action is empty and matches no action word.
  for (std::string& field : fields) {
    std::size_t open = line.find('"', at);
    if (open == std::string::npos) return {};
    std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return {};
    field = line.substr(open + 1, close - open - 1);
    at = close + 1;
  }
  return fields[2];
}

bool HasAction(const IniSection& section, std::string_view action) {
  const IniEntry* objects = section.Find("OBJECTS");
  if (!objects) return false;
  // Only objects named in OBJECTS count, and a listed name without its own line is skipped.
  for (const auto& name : ListWords(objects->value)) {
    const IniEntry* line = section.Find(name);
    if (line && SameName(ActionOf(line->value), action)) return true;
  }
  return false;
}

bool HasObjectNamed(const IniSection& section, std::string_view object) {
  const IniEntry* objects = section.Find("OBJECTS");
  if (!objects) return false;
  for (const auto& name : ListWords(objects->value)) {
    if (SameName(name, object)) return true;
  }
  return false;
}

}  // namespace

void CheckTitleScreen(CheckContext& context) {
  for (const auto& file : DescriptionFiles(context)) {
    if (!file.programFile) continue;
    const auto& path = file.description->path;
    const IniSection* titul = file.description->document.Find("TITUL");
    if (!titul) {
      context.Report(path, 0, "TITUL", "", "the title screen's section is missing");
      continue;
    }
    for (const Group& group : kGroups) {
      int count = CountOf(*titul, group.countKey);
      if (count > group.limit) {
        // Find cannot return null here, because a count above a positive limit means the key was
        // present.
        context.Report(path, titul->Find(group.countKey)->line, "TITUL",
                       std::string(group.countKey),
                       std::to_string(count) + " is more than " + std::to_string(group.limit));
      }
    }
    // Hovering title object i shows collage i (for the objects the reader builds).
    int objects = CountOf(*titul, "NOBJECT");
    if (const IniEntry* list = titul->Find("OBJECTS")) {
      // Collages are needed only for objects that are both counted and listed: NOBJECT 5 with
      // three names in OBJECTS needs COLLAG_0 to COLLAG_2.
      objects = std::min(objects, static_cast<int>(ListWords(list->value).size()));
    }
    for (int i = 0; i < objects; ++i) {
      std::string name = "COLLAG_" + std::to_string(i);
      if (!context.Resource(name, ".bmp")) {
        // objects > 0 implies NOBJECT was present, so this Find succeeds.
        context.Report(path, titul->Find("NOBJECT")->line, "TITUL", "NOBJECT",
                       "title object " + std::to_string(i) + " has no resource " + name);
      }
    }
  }
  // The title pictures are loaded from 00 until one is missing: a gap hides the rest.
  bool gap = false;
  // All 100 two-digit names are tried, and once one is missing, every later one that is present is
  // reported: with 00, 01 and 03 present, TITUL03 is never shown.
  for (int i = 0; i < 100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "TITUL%02d", i % 100);
    bool present = context.Resource(name, ".bmp").has_value();
    if (i == 0 && !present) {
      context.Report(context.Program() / "resources" / "TITUL00.bmp", 0, "", "",
                     "missing: the title screen has no picture");
    }
    if (present && gap) {
      context.Report(context.Program() / "resources" / (std::string(name) + ".bmp"), 0, "", "",
                     "never shown: an earlier title picture is missing");
    }
    if (!present) gap = true;
  }
}

void CheckMessageSections(CheckContext& context) {
  for (const auto& file : DescriptionFiles(context)) {
    if (!file.programFile) continue;
    const auto& path = file.description->path;
    for (const auto& section : file.description->document.sections) {
      // Disk prompts are sections named DISK...MESSAGE. They, EXITMESSAGE and the MESS_ sections
      // all need a GO object.
      bool disk = section.name.starts_with("DISK") && section.name.ends_with("MESSAGE");
      bool message =
          disk || SameName(section.name, "EXITMESSAGE") || section.name.starts_with("MESS_");
      if (!message) continue;
      if (!HasAction(section, "GO")) {
        context.Report(path, section.line, section.name, "OBJECTS",
                       "no object with action GO: nothing confirms the message");
      }
      if (disk && !HasAction(section, "EXPAND")) {
        context.Report(path, section.line, section.name, "OBJECTS",
                       "no object with action EXPAND: the reader cannot browse for the disk");
      }
      if (disk && !HasObjectNamed(section, "CANCEL")) {
        context.Report(path, section.line, section.name, "OBJECTS",
                       "no object named CANCEL: the prompt cannot be refused");
      }
    }
  }
}

}  // namespace lexo::disk
