// Merging of description fragments and the checks of their values.
#include "desc_assembler.h"

#include <algorithm>
#include <array>

#include "common/ini_text.h"

namespace lexo::disk {
namespace {

// Every key in these sections, not only the short keys, is held to kShortValueLimit in
// AddFragment.
constexpr std::array<std::string_view, 7> kSharedSections = {
    "BUTTON", "EDIT", "LIST", "SCROLLER", "SUBFOLDER", "PANE", "TOPIC"};
// Keys read into 256-character buffers whatever section they are in.
constexpr std::array<std::string_view, 6> kShortKeys = {"OBJECTS", "CAPTION",   "POPUP",
                                                        "ID",      "HOTLETTER", "HOTLETTER1"};
// Keys that list other keys of the section whose values are object lines.
constexpr std::array<std::string_view, 3> kObjectLists = {"OBJECTS", "LABELS", "COLLAGES"};

// Matches by SameName against each table entry. The same test serves section names and keys.
bool Listed(std::string_view word, auto const& table) {
  return std::any_of(table.begin(), table.end(),
                     [&](std::string_view w) { return SameName(w, word); });
}

}  // namespace

bool IsSharedSection(std::string_view name) {
  return Listed(name, kSharedSections);
}

// Duplicates are dropped by their located text. Assemble runs once per description file and the
// "shared" target joins most of them, so a conflict in a shared fragment would otherwise be
// reported once per file.
void DescriptionAssembler::Report(const SourcePlace& place, const std::string& message) {
  std::string full = Located(place, message);
  if (std::find(reported_.begin(), reported_.end(), full) != reported_.end()) return;
  reported_.push_back(full);
  errors_(place, message);
}

void DescriptionAssembler::AddFragment(std::string_view target, std::string_view shownName,
                                       std::string_view text) {
  // Keys before the first section are reported and then dropped; they reach no Section.
  IniDocument document = ParseIni(text, true);
  Fragment fragment;
  fragment.shownName = shownName;
  for (const auto& entry : document.loose) {
    Report({std::string(shownName), entry.line, 0}, "key " + entry.key + " outside any section");
  }
  for (const auto& section : document.sections) {
    Section out{section.name, {std::string(shownName), section.line, 0}, {}};
    bool shared = IsSharedSection(section.name);
    for (const auto& entry : section.entries) {
      SourcePlace place{std::string(shownName), entry.line, 0};
      const std::string& value = entry.value;
      std::string where = "[" + section.name + "] " + entry.key + ": ";
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        Report(
            place,
            where + "a value must not both start and end with '\"' (end it with ',' or a number)");
      }
      // In [BUTTON] every key is checked, but elsewhere only keys such as CAPTION are. A
      // 300-character CAPTION in any section gives "value of 300 characters, the reader takes
      // 255".
      if ((shared || Listed(entry.key, kShortKeys)) && value.size() > kShortValueLimit) {
        Report(place, where + "value of " + std::to_string(value.size()) +
                          " characters, the reader takes " + std::to_string(kShortValueLimit));
      }
      out.entries.push_back({entry.key, value, place});
    }
    fragment.sections.push_back(std::move(out));
  }
  // Fragments of a target keep the order in which they were added.
  fragments_[std::string(target)].push_back(std::move(fragment));
}

// Sections merge by SameName in the order of the targets. A section keeps the spelling and place
// of its first appearance, and entries keep first-seen order. A repeated key with an equal value
// is dropped silently. With a different value, the first value stays and the later one is reported
// at its own place, naming the earlier place.
std::string DescriptionAssembler::Assemble(const std::vector<std::string>& targets) {
  std::vector<Section> merged;
  for (const auto& target : targets) {
    auto found = fragments_.find(target);
    if (found == fragments_.end()) continue;
    for (const auto& fragment : found->second) {
      for (const auto& section : fragment.sections) {
        auto into = std::find_if(merged.begin(), merged.end(),
                                 [&](const Section& s) { return SameName(s.name, section.name); });
        if (into == merged.end()) {
          merged.push_back({section.name, section.place, {}});
          into = merged.end() - 1;
        }
        for (const auto& entry : section.entries) {
          auto same = std::find_if(into->entries.begin(), into->entries.end(),
                                   [&](const Entry& e) { return SameName(e.key, entry.key); });
          if (same == into->entries.end()) {
            into->entries.push_back(entry);
          } else if (same->value != entry.value) {
            Report(entry.place, "[" + section.name + "] " + entry.key +
                                    ": two values, here and in " + PlaceName(same->place));
          }
        }
      }
    }
  }
  std::string out;
  for (const auto& section : merged) {
    // Object lines may be up to 511 characters; which keys hold them the lists tell.
    for (const auto& list : section.entries) {
      if (!Listed(list.key, kObjectLists)) continue;
      for (const auto& word : ListWords(list.value)) {
        for (const auto& entry : section.entries) {
          if (SameName(entry.key, word) && entry.value.size() > kObjectValueLimit) {
            Report(entry.place, "[" + section.name + "] " + entry.key + ": object value of " +
                                    std::to_string(entry.value.size()) +
                                    " characters, the reader takes " +
                                    std::to_string(kObjectValueLimit));
          }
        }
      }
    }
    // Sections are separated by one blank line. With no fragments for any target, the result is
    // empty.
    if (!out.empty()) out += "\r\n";
    out += "[" + section.name + "]\r\n";
    for (const auto& entry : section.entries) out += entry.key + "=" + entry.value + "\r\n";
  }
  return out;
}

}  // namespace lexo::disk
