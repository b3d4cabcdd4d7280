// The dictionary window's section: the panes SUBWINDOW names are [TOPIC] keys, each pane has
// its headword list, the side picture has one 16-pixel row per dictionary under its 98-pixel
// block, and every headword of the dictionary titles leads to an article through the key index.
#include <algorithm>
#include <string>
#include <vector>

#include "check_context.h"
#include "mv/title.h"
#include "object_lines.h"
#include "plat/path.h"
#include "rules.h"
#include "window/dib.h"

namespace lexo::disk {
namespace {

// The side picture must be 184 pixels wide and 98 plus 16 per pane high: two panes need 184x130.
constexpr int kSideWidth = 184;
constexpr int kSideBlock = 98;
constexpr int kSideRow = 16;
// More than three panes is reported, but every pane is still checked below.
constexpr int kMaxDictionaries = 3;

}  // namespace

// For each disk, the datanew.txt is checked only when FirstVisit grants it for the "dictionary
// section" tag, and only if it has a DICTIONARY section.
void CheckDictionarySections(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    const Description* description = context.DescriptionOf(disk.root, "datanew.txt");
    if (!description || !context.FirstVisit(description->path, "dictionary section")) continue;
    const IniDocument& document = description->document;
    const IniSection* dictionary = document.Find("DICTIONARY");
    if (!dictionary) continue;
    auto report = [&](int line, std::string_view key, const std::string& text) {
      context.Report(description->path, line, "DICTIONARY", key, text);
    };
    const IniSection* topics = document.Find("TOPIC");
    std::vector<std::string> panes;
    if (const IniEntry* subwindow = dictionary->Find("SUBWINDOW")) {
      panes = ListWords(subwindow->value);
      for (const std::string& pane : panes) {
        if (!topics || !topics->Find(pane)) {
          report(subwindow->line, "SUBWINDOW", "\"" + pane + "\" is no key of [TOPIC]");
        }
      }
      if (panes.size() > kMaxDictionaries) {
        report(subwindow->line, "SUBWINDOW", "more panes than the three dictionaries");
      }
    } else {
      report(dictionary->line, "", "SUBWINDOW is missing: the window would show no dictionary");
    }
    std::vector<std::string> objects;
    if (const IniEntry* list = dictionary->Find("OBJECTS")) objects = ListWords(list->value);
    // Pane i needs the object LISTi, counting from 0: panes A and B need LIST0 and LIST1. The
    // std::find match is exact and case-sensitive.
    for (std::size_t i = 0; i < panes.size(); ++i) {
      std::string name = "LIST" + std::to_string(i);
      if (std::find(objects.begin(), objects.end(), name) == objects.end()) {
        report(dictionary->line, "OBJECTS", name + " is missing for pane " + panes[i]);
      }
    }
    if (const IniEntry* side = dictionary->Find("BACKDIC")) {
      // BACKDIC is resolved under the disk root with "Data\\" prefixed to its value.
      auto path = CheckContext::Resolve(disk.root, "Data\\" + side->value);
      Dib dib;
      // The height follows the pane count, so without SUBWINDOW the picture must be 98 high.
      int height = kSideBlock + kSideRow * static_cast<int>(panes.size());
      if (!path) {
        report(side->line, "BACKDIC", side->value + " is missing");
      } else if (!dib.LoadFile(plat::ToProgramPath(path->string())) || dib.Width() != kSideWidth ||
                 dib.Height() != height) {
        report(side->line, "BACKDIC",
               "the side picture needs " + std::to_string(kSideWidth) + "x" +
                   std::to_string(height) + " (a row per dictionary)");
      }
    }
    for (std::size_t i = 0; i < panes.size(); ++i) {
      // Titles are numbered from 1: pane 0 reads Dic1.m14. A pane whose title the context does not
      // return is skipped without a report.
      std::string titleName = "Dic" + std::to_string(i + 1) + ".m14";
      auto title = context.TitleOf(disk.root, titleName);
      if (!title) continue;
      auto wheel = title->OpenWordWheel("|c");
      if (!wheel) {
        report(dictionary->line, "", titleName + " has no |c word wheel");
        continue;
      }
      for (std::int32_t entry = 0; entry < wheel->Length(); ++entry) {
        std::optional<std::string> word = wheel->Entry(entry);
        // A headword that cannot be read, or whose KeyAddrs lookup comes back empty, is reported
        // by its index in the wheel.
        if (!word || wheel->KeyAddrs(*word, 0, 1).empty()) {
          report(dictionary->line, "",
                 titleName + ": headword " + std::to_string(entry) + " leads to no article");
        }
      }
    }
  }
}

}  // namespace lexo::disk
