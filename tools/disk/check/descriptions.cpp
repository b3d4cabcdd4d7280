// Rules on description files: their syntax as the reader takes it, the object lines and the
// menu panels.
#include <array>
#include <map>
#include <set>

#include "description_walk.h"
#include "keyword_tables.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// Object lines may be up to 511 characters, and short keys and values of shared sections up to
// 255. A longer value is reported with its length.
constexpr std::size_t kObjectValueLimit = 511;
constexpr std::size_t kShortLimit = 255;
// These keys get the short limit in any section, unless the key is also an object key of that
// section, which takes precedence.
constexpr std::array<std::string_view, 6> kShortKeys = {"OBJECTS", "CAPTION",   "POPUP",
                                                        "ID",      "HOTLETTER", "HOTLETTER1"};
// Every value in a section with one of these names gets the short limit.
constexpr std::array<std::string_view, 7> kSharedSections = {
    "BUTTON", "EDIT", "LIST", "SCROLLER", "SUBFOLDER", "PANE", "TOPIC"};
// Count keys and the lists they count.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCounts = {
    {{"NOBJECT", "OBJECTS"}, {"NLABEL", "LABELS"}, {"NCOLLAGE", "COLLAGES"}}};

// Membership is case-insensitive through SameName, by a linear scan.
template <std::size_t N>
bool InList(const std::array<std::string_view, N>& list, std::string_view word) {
  for (auto item : list) {
    if (SameName(item, word)) return true;
  }
  return false;
}

}  // namespace

// For each description file and section, this checks repeated sections and keys, fully quoted
// values, over-long values, and that each count key agrees with its list.
void CheckDescriptionSyntax(CheckContext& context) {
  for (const auto& file : DescriptionFiles(context)) {
    const auto& path = file.description->path;
    std::map<std::string, int> sections;
    for (const auto& section : file.description->document.sections) {
      // Names are compared upper-cased, and the map keeps the first line so that the report can
      // cite it.
      auto [at, fresh] = sections.emplace(UpperAscii(section.name), section.line);
      if (!fresh) {
        context.Report(path, section.line, section.name, "",
                       "section given twice (first at line " + std::to_string(at->second) +
                           "); the reader sees only the first");
      }
      std::map<std::string, int> keys;
      std::set<std::string> objectKeys;
      // Object keys are upper-cased so that a list word and the line's key match regardless of
      // case.
      for (const auto& key : ObjectKeys(section)) objectKeys.insert(UpperAscii(key));
      const bool shared = InList(kSharedSections, section.name);
      for (const auto& entry : section.entries) {
        auto [first, freshKey] = keys.emplace(UpperAscii(entry.key), entry.line);
        if (!freshKey) {
          context.Report(path, entry.line, section.name, entry.key,
                         "key given twice (first at line " + std::to_string(first->second) + ")");
        }
        const std::string& value = entry.value;
        // Requiring at least two characters keeps a lone '"' from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
          context.Report(path, entry.line, section.name, entry.key,
                         "the value starts and ends with '\"' (end it with ',' or a number)");
        }
        std::size_t limit = 0;
        // The object-line limit is checked first. Example: a 300-character object line passes
        // under 511, but a 300-character CAPTION is reported as "300 characters; the reader takes
        // 255".
        if (objectKeys.contains(UpperAscii(entry.key))) {
          limit = kObjectValueLimit;
        } else if (shared || InList(kShortKeys, entry.key)) {
          limit = kShortLimit;
        }
        if (limit && value.size() > limit) {
          context.Report(path, entry.line, section.name, entry.key,
                         std::to_string(value.size()) + " characters; the reader takes " +
                             std::to_string(limit));
        }
      }
      // The pair is checked when either key is present. With only the list present, counted is 0,
      // so any non-empty list is reported. Example: NOBJECT=2 with three words in OBJECTS gives
      // "2, but OBJECTS lists 3", reported at the count's line, or at the list's line when the
      // count is absent.
      for (const auto& [countKey, listKey] : kCounts) {
        const IniEntry* count = section.Find(countKey);
        const IniEntry* list = section.Find(listKey);
        if (!count && !list) continue;
        int words = 0;
        if (list) {
          for (const auto& word : ListWords(list->value)) {
            if (word.empty()) continue;
            ++words;
            // A listed key that the section lacks is reported here; ObjectKeys and WalkObjects
            // skip it silently.
            if (!section.Find(word)) {
              context.Report(path, list->line, section.name, listKey,
                             "names the key " + word + ", which the section lacks");
            }
          }
        }
        // atoi reads a value that does not start with a number as 0.
        int counted = count ? std::atoi(count->value.c_str()) : 0;
        if (counted != words) {
          context.Report(path, count ? count->line : list->line, section.name, countKey,
                         std::to_string(counted) + ", but " + std::string(listKey) + " lists " +
                             std::to_string(words));
        }
      }
    }
  }
}

void CheckObjectLines(CheckContext& context) {
  // A missing shared value is reported at the using line, under the dialog's section.
  auto missing = [&](const WalkedObject& object, const SubKeyUse& sub) {
    context.Report(object.file->description->path, object.entry->line, object.section->name,
                   object.entry->key,
                   "sub-key " + sub.key + " has no value in section [" + sub.section + "]");
  };
  WalkObjects(
      context,
      [&](const WalkedObject& object) {
        const auto& path = object.file->description->path;
        int line = object.entry->line;
        // A shared value's finding names the shared section, while an object line's names the
        // dialog.
        const std::string& section =
            object.sharedSection.empty() ? object.section->name : object.sharedSection;
        const std::string& key = object.entry->key;
        const ObjectUse& use = object.use;
        // Type and action words are checked only on object lines; shared values carry neither
        // check.
        if (object.sharedSection.empty()) {
          // A negative index means the word was not found in its table.
          if (use.type < 0) {
            context.Report(path, line, section, key,
                           "type word \"" + use.typeWord + "\" is not in the type table");
          } else if (IsRefusedType(use.type)) {
            context.Report(path, line, section, key,
                           "type " + use.typeWord + " builds no object (the reader reports it)");
          }
          if (use.action < 0) {
            context.Report(path, line, section, key,
                           "action word \"" + use.actionWord + "\" is not in the action table");
          }
        }
        // The program's sections are messages whose text is drawn into the background: a text
        // field there without a picture of its own asks for the dialog's white erase over it.
        if (object.programSection && object.sharedSection.empty() && use.files.empty() &&
            (use.typeWord == "EDIT" || use.typeWord == "STATIC")) {
          context.Report(path, line, section, key,
                         "a message's text field names no picture of its own, so the dialog "
                         "erases it white over the text drawn into the background");
        }
        // The names to resolve are the use's files plus every non-empty skin picture and mask.
        std::vector<std::string> names = use.files;
        for (const auto& skin : use.skins) {
          if (!skin.name.empty()) names.push_back(skin.name);
          if (!skin.mask.empty()) names.push_back(skin.mask);
        }
        for (const auto& name : names) {
          // In program sections, a name without '?' is reported and not resolved further.
          if (object.programSection && name.find('?') == std::string::npos) {
            context.Report(path, line, section, key,
                           "\"" + name + "\": the program's sections name '?' resources only");
            continue;
          }
          // Data files (list texts, strips) are named with their extension; pictures may not be.
          if (!ResolveNamed(context, *object.file, name, "") &&
              !ResolveNamed(context, *object.file, name, ".bmp")) {
            context.Report(path, line, section, key, "\"" + name + "\" names no file");
          }
        }
      },
      missing);
}

// For each section this checks that ID words are command words, that POPUP targets exist in the
// same file, and that hot letters are valid and unique.
void CheckMenus(CheckContext& context) {
  for (const auto& file : DescriptionFiles(context)) {
    const auto& path = file.description->path;
    const IniDocument& document = file.description->document;
    for (const auto& section : document.sections) {
      if (const IniEntry* ids = section.Find("ID")) {
        for (const auto& word : ListWords(ids->value)) {
          // FindWord returns a negative value for a word outside kCommandWords.
          if (!word.empty() && FindWord(kCommandWords, word) < 0) {
            context.Report(path, ids->line, section.name, "ID",
                           "\"" + word + "\" is not a command word");
          }
        }
      }
      if (const IniEntry* popup = section.Find("POPUP")) {
        for (const auto& word : ListWords(popup->value)) {
          // Only sections of this same description file count as POPUP targets.
          if (!word.empty() && !document.Find(word)) {
            context.Report(path, popup->line, section.name, "POPUP", "names no section " + word);
          }
        }
      }
      // Each key has its own used map, so a letter shared by HOTLETTER and HOTLETTER1 is not a
      // repeat.
      for (auto key : {"HOTLETTER", "HOTLETTER1"}) {
        const IniEntry* hot = section.Find(key);
        if (!hot) continue;
        std::map<unsigned char, std::string> used;
        for (const auto& word : ListWords(hot->value)) {
          if (word.empty()) continue;
          // Only the first byte of each word counts: "Open" gives 'O'. The unsigned cast keeps
          // bytes above 127 from comparing as negative values.
          auto letter = static_cast<unsigned char>(word[0]);
          // Lower-case letters fall outside the accepted range and are reported.
          if (!((letter >= 'A' && letter <= 'Z') || letter == 0xDE)) {
            context.Report(path, hot->line, section.name, key,
                           "\"" + word + "\": a hot letter is a key A-Z (or the byte of key 222)");
          }
          // A repeated letter is reported even when it was already reported as invalid.
          if (!used.emplace(letter, word).second) {
            context.Report(path, hot->line, section.name, key,
                           "hot letter " + std::string(1, static_cast<char>(letter)) +
                               " used twice in the panel");
          }
        }
      }
    }
  }
}

}  // namespace lexo::disk
