// Rules on what shows media beside the article and narrows lists over it: the article view's
// two preview panes and the south one's scroller and background, and the filter list panels of
// it.txt with their combo items, pages and lists.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ini_text.h"
#include "common/output_set.h"
#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// The two PANE keys every article view must describe; only the second, PANE_S_PREVIEW, is then
// followed on to its scroller and background.
constexpr const char* kPreviewKeys[] = {"PANE_N_PREVIEW", "PANE_S_PREVIEW"};

// The word after the rectangle and the quoted background of a pane value; empty without one.
std::string PaneScrollerKey(const std::string& value) {
  // The scroller word is looked for only after the closing quote of the background, so commas
  // inside the rectangle are passed over. For example, `{0,0,9,9},"bk.bmp", SCR1 ,x` gives the
  // comma after `"bk.bmp"`, then ` SCR1 ,x`, cut at its comma and trimmed to "SCR1". A value with
  // a single quote, or with no comma after the closing quote, gives an empty word.
  std::size_t close = value.find('"');
  if (close != std::string::npos) close = value.find('"', close + 1);
  if (close == std::string::npos) return {};
  std::size_t comma = value.find(',', close);
  if (comma == std::string::npos) return {};
  std::string word = value.substr(comma + 1);
  word = word.substr(0, word.find(','));
  while (!word.empty() && word.front() == ' ') word.erase(word.begin());
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word;
}

// A stretched track gives three lengths between the second rectangle and the track's name.
bool HasTrackLengths(const std::string& value) {
  // The second '}' ends the second rectangle, and three numbers written between it and the quoted
  // track name make four commas. For example, `{0,0,5,5},{0,0,9,9},4,6,8,"trk"` leaves ",4,6,8,"
  // with four commas, so the result is true. The result is false when either brace or the quote is
  // absent, or when the quote comes before that brace.
  std::size_t second = value.find('}');
  if (second != std::string::npos) second = value.find('}', second + 1);
  std::size_t quote = value.find('"');
  if (second == std::string::npos || quote == std::string::npos || quote < second) return false;
  std::string between = value.substr(second + 1, quote - second - 1);
  int commas = 0;
  for (char c : between) commas += c == ',' ? 1 : 0;
  return commas == 4;
}

void CheckPreviewPanes(CheckContext& context, const DescriptionFile& file) {
  const IniDocument& document = file.description->document;
  const IniSection* panes = document.Find("PANE");
  for (const char* key : kPreviewKeys) {
    const IniEntry* entry = panes ? panes->Find(key) : nullptr;
    if (!entry) {
      context.Report(file.description->path, panes ? panes->line : 0, "PANE", key,
                     "the article view's preview pane is not described");
      continue;
    }
    if (std::string(key) != "PANE_S_PREVIEW") continue;
    std::string scroller = PaneScrollerKey(entry->value);
    const IniSection* scrollers = document.Find("SCROLLER");
    // An empty scroller word skips the lookup, so it is reported the same way as a word that names
    // no SCROLLER key.
    const IniEntry* value = scrollers && !scroller.empty() ? scrollers->Find(scroller) : nullptr;
    if (!value) {
      context.Report(file.description->path, entry->line, "PANE", key,
                     "the south preview names no scroller of section [SCROLLER]");
    } else if (!HasTrackLengths(value->value)) {
      context.Report(file.description->path, value->line, "SCROLLER", scroller,
                     "the south preview's scroller needs a track in three lengths");
    }
  }
  if (!ResolveNamed(context, file, "interf\\bk_st.bmp")) {
    context.Report(file.description->path, panes ? panes->line : 0, "PANE", "PANE_S_PREVIEW",
                   "the south preview's background interf\\bk_st.bmp is missing");
  }
}

// A linear scan of the section's object keys that stops at the first exact, case-sensitive match.
bool HasObject(const IniSection& section, const std::string& name) {
  for (const std::string& key : ObjectKeys(section)) {
    if (key == name) return true;
  }
  return false;
}

// The tab count of a FOLDER line: the number before the tab keys.
int FolderPages(const IniSection& section) {
  // The value is split at every comma, including those inside rectangles, so the fields do not
  // line up with the format. The count is instead taken as the last field made only of digits. For
  // example, "...,20,30,2,TAB1,TAB2" skips TAB2 and TAB1 and returns 2. Without FOLDER, or without
  // an all-digit field, the result is 0.
  const IniEntry* folder = section.Find("FOLDER");
  if (!folder) return 0;
  std::vector<std::string> fields;
  std::string field;
  for (char c : folder->value) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  // "FOLDER","FOLDER","",{l,t,r,b},"skin",orientation,?,w,h,count,tabs...: rectangles hold commas.
  for (std::size_t i = fields.size(); i-- > 0;) {
    bool number =
        !fields[i].empty() && fields[i].find_first_not_of("0123456789") == std::string::npos;
    if (number) return std::atoi(fields[i].c_str());
  }
  return 0;
}

// A panel with a FOLDER object needs LIST1 to LISTn for its n pages, and any other panel needs a
// plain LIST. After that, its COMBOn objects must each have a section in the COMBOITEMS file.
void CheckFilterPanel(CheckContext& context, const DescriptionFile& file,
                      const IniSection& section) {
  const auto& path = file.description->path;
  int pages = FolderPages(section);
  if (HasObject(section, "FOLDER")) {
    for (int n = 1; n <= pages; ++n) {
      if (!HasObject(section, "LIST" + std::to_string(n))) {
        context.Report(path, section.line, section.name, "OBJECTS",
                       "a folder page without its list LIST" + std::to_string(n));
      }
    }
  } else if (!HasObject(section, "LIST")) {
    context.Report(path, section.line, section.name, "OBJECTS", "a filter panel without LIST");
  }
  const IniEntry* items = section.Find("COMBOITEMS");
  if (!items) {
    context.Report(path, section.line, section.name, "COMBOITEMS",
                   "combo boxes without an item file");
    return;
  }
  // Without the item file there is nothing to match the combos against, so the check of this panel
  // ends here.
  auto itemFile = ResolveNamed(context, file, items->value, "");
  if (!itemFile) {
    context.Report(path, items->line, section.name, "COMBOITEMS", items->value + " is missing");
    return;
  }
  auto bytes = ReadFileBytes(*itemFile);
  // A file that resolves but cannot be read ends the check without a report.
  if (!bytes) return;
  IniDocument document = ParseIni(*bytes);
  // Combos are counted from COMBO1 until the first number with no object. For example, COMBO1,
  // COMBO2 and COMBO4 check only sections COMBO1 and COMBO2.
  for (int n = 1; HasObject(section, "COMBO" + std::to_string(n)); ++n) {
    if (!document.Find("COMBO" + std::to_string(n))) {
      context.Report(path, items->line, section.name, "COMBOITEMS",
                     items->value + " has no section COMBO" + std::to_string(n));
    }
  }
}

}  // namespace

void CheckPreviewsAndFilters(CheckContext& context) {
  for (const DescriptionFile& file : DescriptionFiles(context)) {
    std::string name = file.description->path.filename().string();
    // The disks' files describe the article view; a program folder's own has no TOPICMV.
    if (name == "datanew.txt" && file.description->document.Find("TOPICMV")) {
      CheckPreviewPanes(context, file);
    }
    if (name != "it.txt") continue;
    for (const IniSection& section : file.description->document.sections) {
      // Only sections holding a COMBO1 object are treated as filter panels.
      if (HasObject(section, "COMBO1")) CheckFilterPanel(context, file, section);
    }
  }
}

}  // namespace lexo::disk
