// The walk over description files and object lines.
#include "description_walk.h"

#include <algorithm>
#include <array>
#include <set>

#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// These names are looked up in every checked folder, and DescriptionFiles keeps this order within
// each folder.
constexpr std::array<std::string_view, 5> kDescriptionNames = {"datanew.txt", "inter.txt", "it.txt",
                                                               "stat.txt", "samples.txt"};
// A section with any of these names is a program section outright, compared by SameName;
// IsProgramSection adds the drop-downs reached from MENU_TITUL after this list.
constexpr std::array<std::string_view, 13> kProgramSections = {
    "TITUL",       "MENU_TITUL",   "RECLAMABUTTON", "OPTION",       "SPONSOR",
    "EXITMESSAGE", "DISK1MESSAGE", "DISK2MESSAGE",  "DISK9MESSAGE", "MESS_8CD",
    "MESS_8CD_",   "MESS_8CD_2",   "DICMESS"};

}  // namespace

// The program folder is searched first, then each disk root, for every name in kDescriptionNames.
// The seen set is keyed on the description's path string, so a file met again through a second
// folder that yields the same path is kept only once. Only datanew.txt of the program folder gets
// programFile.
std::vector<DescriptionFile> DescriptionFiles(CheckContext& context) {
  std::vector<DescriptionFile> files;
  std::set<std::string> seen;
  std::vector<fs::path> folders{context.Program()};
  for (const auto& disk : context.Disks()) folders.push_back(disk.root);
  for (const auto& folder : folders) {
    for (auto name : kDescriptionNames) {
      const Description* description = context.DescriptionOf(folder, name);
      if (!description || !seen.insert(description->path.string()).second) continue;
      // programFile needs exact path equality with context.Program() and the exact lower-case name
      // "datanew.txt".
      files.push_back({description, folder, folder == context.Program() && name == "datanew.txt"});
    }
  }
  return files;
}

// The walk runs over a set of pending names rather than a queue, so names are taken in sorted
// order. Example: if MENU_TITUL has POPUP "FILE" and FILE has POPUP "SAVE", then a query for SAVE
// is true after two rounds.
bool IsProgramSection(const Description& description, std::string_view section) {
  for (auto name : kProgramSections) {
    if (SameName(name, section)) return true;
  }
  // Drop-downs of the title menu, and theirs.
  std::set<std::string> open{"MENU_TITUL"}, done;
  while (!open.empty()) {
    std::string name = *open.begin();
    open.erase(open.begin());
    // The done set is keyed upper-case, so names differing only in case are expanded once, and a
    // POPUP chain that leads back to an earlier menu cannot loop forever.
    if (!done.insert(UpperAscii(name)).second) continue;
    const IniSection* menu = description.document.Find(name);
    const IniEntry* popup = menu ? menu->Find("POPUP") : nullptr;
    if (!popup) continue;
    for (const auto& word : ListWords(popup->value)) {
      if (word.empty()) continue;
      // The word is matched before it is queued, so a target is found even when its own section is
      // missing from the document.
      if (SameName(word, section)) return true;
      open.insert(word);
    }
  }
  return false;
}

// Words of OBJECTS, LABELS and COLLAGES are appended in that order with empty words dropped; a
// word listed twice is returned twice.
std::vector<std::string> ObjectKeys(const IniSection& section) {
  std::vector<std::string> keys;
  for (auto list : {"OBJECTS", "LABELS", "COLLAGES"}) {
    const IniEntry* entry = section.Find(list);
    if (!entry) continue;
    for (const auto& word : ListWords(entry->value)) {
      if (!word.empty()) keys.push_back(word);
    }
  }
  return keys;
}

// For each file and section, every object key's line is parsed and passed to descend, which calls
// visit and then follows the use's sub-keys into shared sections of the same document, recursing
// into each found value. A sub-key whose section or key is absent, or whose value is empty, goes
// to missing (when given) and is not descended.
void WalkObjects(CheckContext& context, const std::function<void(const WalkedObject&)>& visit,
                 const std::function<void(const WalkedObject&, const SubKeyUse&)>& missing) {
  auto files = DescriptionFiles(context);
  for (const auto& file : files) {
    const IniDocument& document = file.description->document;
    for (const auto& section : document.sections) {
      // Program-section status is only possible in the program folder's datanew.txt.
      bool program = file.programFile && IsProgramSection(*file.description, section.name);
      // Shared values reached from this section, each (section, key, use) once.
      std::set<std::string> reached;
      // descend is a std::function so that the lambda can call itself.
      std::function<void(const WalkedObject&)> descend = [&](const WalkedObject& object) {
        visit(object);
        for (const auto& sub : object.use.subKeys) {
          // Example: section "BUTTON", key "ok", 4 faces, scaled gives "BUTTON/OK/4s". Only the
          // key is upper-cased, so a shared section name in another case yields a different id.
          std::string id = sub.section + "/" + UpperAscii(sub.key) + "/" +
                           std::to_string(sub.faces) + (sub.scaled ? "s" : "");
          // A repeated id also stops a chain of shared values that leads back to itself.
          if (!reached.insert(id).second) continue;
          const IniSection* shared = document.Find(sub.section);
          const IniEntry* entry = shared ? shared->Find(sub.key) : nullptr;
          if (!entry || entry->value.empty()) {
            if (missing) missing(object, sub);
            continue;
          }
          // The child keeps the dialog's section and the program flag of its dialog, while entry
          // and sharedSection point at the shared value.
          WalkedObject child{
              &file, &section, entry, sub.section, ParseSharedValue(sub, entry->value), program};
          descend(child);
        }
      };
      for (const auto& key : ObjectKeys(section)) {
        const IniEntry* entry = section.Find(key);
        // A listed key without a line is skipped here; CheckDescriptionSyntax reports it.
        if (!entry) continue;
        descend({&file, &section, entry, "", ParseObjectLine(entry->value), program});
      }
    }
  }
}

// A name with '?' is resolved in the program's resources. Otherwise the file's own Data folder is
// tried. For a non-datanew file of a program folder that is no disk root, each disk's Data folder
// is then tried in disk order, and the first hit wins.
std::optional<fs::path> ResolveNamed(CheckContext& context, const DescriptionFile& file,
                                     std::string_view name, std::string_view extension) {
  if (auto question = name.find('?'); question != std::string_view::npos) {
    // The part from the '?' onward is passed, '?' included: "a?PIC" asks for "?PIC".
    return context.Resource(name.substr(question), extension);
  }
  if (auto found = CheckContext::Resolve(file.folder / "Data", name)) return found;
  // A program folder apart from the disks: its section files (stat.txt) are read while a disk
  // is loaded, so their pictures come from that disk's data folder.
  const auto& disks = context.Disks();
  // apart is also true when there are no disks, but the loop below then tries nothing.
  bool apart = std::none_of(disks.begin(), disks.end(),
                            [&](const auto& disk) { return disk.root == context.Program(); });
  if (apart && file.folder == context.Program() && !file.programFile) {
    for (const auto& disk : disks) {
      if (auto found = CheckContext::Resolve(disk.root / "Data", name)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace lexo::disk
