// The find dialog's sections: the panels SUBWINDOW names exist, the stored lists the search
// loads by name are in the titles (the title compiler never sees description files), GROUPS
// ends with a comma, the radio row has one member per panel and the backgrounds have the
// sizes the dialog and its panels are given.
#include <array>
#include <string>

#include "check_context.h"
#include "mv/title.h"
#include "object_lines.h"
#include "plat/path.h"
#include "rules.h"
#include "window/dib.h"

namespace lexo::disk {
namespace {

// Names are resolved against each disk's root, and the width and height must match exactly, not
// just be reached.
struct Background {
  std::string_view name;
  int width;
  int height;
};
constexpr std::array<Background, 5> kSearchBackgrounds = {{
    {"Data\\Interf\\bk_find.bmp", 232, 413},
    {"Data\\Interf\\bk_fnds.bmp", 232, 71},
    {"Data\\Interf\\bk_sfind.bmp", 242, 138},
    {"Data\\Interf\\bk_rfind.bmp", 349, 310},
    {"Data\\Interf\\bk_mfind.bmp", 201, 252},
}};

// The number of find panels, which is also the number of BUTTON sub-keys the RADIO object's row
// must hold.
constexpr int kFindPanels = 3;

}  // namespace

// Each disk's datanew.txt is checked through FirstVisit, keyed by its path and "find sections", so
// a description that several disks share is checked once. Disks whose description has no FIND
// section are skipped entirely.
void CheckFindSections(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    const Description* description = context.DescriptionOf(disk.root, "datanew.txt");
    if (!description || !context.FirstVisit(description->path, "find sections")) continue;
    const IniDocument& document = description->document;
    const IniSection* find = document.Find("FIND");
    if (!find) continue;
    auto title = context.TitleOf(disk.root, "lexo.m14");
    auto media = context.TitleOf(disk.root, "Media.m14");
    // A title that is not open (a null owner) silences every stored-list check against it, and
    // reports name the description file.
    auto needList = [&](const std::shared_ptr<mv::Title>& owner, std::string_view titleName,
                        const std::string& list, int line, std::string_view section,
                        std::string_view key) {
      if (owner && !owner->StoredList(list)) {
        context.Report(description->path, line, section, key,
                       "\"" + list + "\" is no stored list of " + std::string(titleName));
      }
    };
    for (const char* list : {"all", "lexo", "107"}) {
      needList(title, "lexo.m14", list, find->line, "FIND", "");
    }
    needList(media, "Media.m14", "searchtill", find->line, "FIND", "");

    if (const IniEntry* panels = find->Find("SUBWINDOW")) {
      for (const std::string& word : ListWords(panels->value)) {
        if (!word.empty() && !document.Find(word)) {
          context.Report(description->path, panels->line, "FIND", "SUBWINDOW",
                         "\"" + word + "\" names no section");
        }
      }
    }
    // Only quoted object lines are parsed; NOBJECT, OBJECTS and other plain values are skipped.
    for (const IniEntry& entry : find->entries) {
      if (entry.key == "NOBJECT" || entry.key == "OBJECTS" || entry.value.empty() ||
          entry.value.front() != '"') {
        continue;
      }
      ObjectUse use = ParseObjectLine(entry.value);
      // Quick filters load the stored list named like the object.
      if (use.typeWord == "CHANGE" && use.actionWord == "SET") {
        needList(title, "lexo.m14", use.name, entry.line, "FIND", entry.key);
      }
      if (use.typeWord == "RADIO" && use.name == "RADIO") {
        int members = 0;
        for (const SubKeyUse& key : use.subKeys) members += key.section == "BUTTON" ? 1 : 0;
        if (members != kFindPanels) {
          context.Report(description->path, entry.line, "FIND", entry.key,
                         "the radio row has " + std::to_string(members) +
                             " members, one per panel makes " + std::to_string(kFindPanels));
        }
      }
    }
    if (const IniSection* media_panel = document.Find("FINDMED")) {
      if (const IniEntry* groups = media_panel->Find("GROUPS")) {
        if (groups->value.empty() || groups->value.back() != ',') {
          context.Report(description->path, groups->line, "FINDMED", "GROUPS",
                         "every name ends with a comma; the last one would not be used");
        }
        std::string rest = groups->value;
        // Only names followed by a comma are looked up. For example, "a,b,c" checks a and b, and c
        // is left out, which is why the missing trailing comma is reported above.
        for (std::size_t comma; (comma = rest.find(',')) != std::string::npos;) {
          needList(title, "lexo.m14", rest.substr(0, comma), groups->line, "FINDMED", "GROUPS");
          rest.erase(0, comma + 1);
        }
      }
    }
    for (const Background& background : kSearchBackgrounds) {
      auto path = CheckContext::Resolve(disk.root, background.name);
      if (!path) {
        context.Report(description->path, find->line, "FIND", "",
                       std::string(background.name) + " is missing");
        continue;
      }
      Dib dib;
      if (!dib.LoadFile(plat::ToProgramPath(path->string())) || dib.Width() != background.width ||
          dib.Height() != background.height) {
        context.Report(*path, 0, "", "",
                       "the find dialog needs " + std::to_string(background.width) + "x" +
                           std::to_string(background.height));
      }
    }
  }
}

}  // namespace lexo::disk
