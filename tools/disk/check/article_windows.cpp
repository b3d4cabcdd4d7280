// Rules on the timeline panels' article windows: every ARTICLE section of inter.txt exists, its
// see-also title opens, its SUBWINDOW words name panes, and the file describes the see-also
// pane's view and the big picture its picture opens.
#include <set>
#include <string>
#include <string_view>

#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// Checks each inter.txt that names article windows. For every section whose ARTICLE key names
// another section, that section is checked once, however many panels share it. Its M14SALSO title
// must open through the context's title cache, and each of up to two comma-separated SUBWINDOW
// words must be a key of [PANE]. If any article section was found, the file-wide TOPIC_N_SBG entry
// of [TOPIC] and the TOPIC entry of [BIGPIC] go to CheckTopicViewEntry, or are reported missing.
// Trimmed strips spaces only, so " a , b " yields "a" and "b".
std::string Trimmed(std::string_view word) {
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  return std::string(word);
}

// The article window's own keys; the file-wide ones are checked once per file.
void CheckArticleSection(CheckContext& context, const DescriptionFile& file,
                         const IniSection& section) {
  const IniDocument& document = file.description->document;
  const std::filesystem::path& path = file.description->path;
  const IniEntry* seeAlso = section.Find("M14SALSO");
  // An empty value gets the same finding as a missing key, not the "does not open" message.
  if (!seeAlso || seeAlso->value.empty()) {
    context.Report(path, section.line, section.name, "M14SALSO",
                   "an article window without a see-also title never shows more");
  } else if (!context.TitleOf(file.folder, seeAlso->value)) {
    context.Report(path, seeAlso->line, section.name, "M14SALSO",
                   "the see-also title " + seeAlso->value + " does not open");
  }
  const IniEntry* words = section.Find("SUBWINDOW");
  if (!words) return;
  const IniSection* panes = document.Find("PANE");
  std::string_view value = words->value;
  // Only the first comma splits: "a,b,c" gives the words "a" and "b,c". With no comma the second
  // word is empty and is skipped below.
  std::size_t comma = value.find(',');
  for (std::string_view word :
       {value.substr(0, comma),
        comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1)}) {
    std::string name = Trimmed(word);
    if (name.empty()) continue;
    // Without a [PANE] section, every named pane is a finding.
    if (!panes || !panes->Find(name)) {
      context.Report(path, words->line, section.name, "SUBWINDOW",
                     "names the pane " + name + ", which [PANE] does not describe");
    }
  }
}

}  // namespace

void CheckArticleWindowSections(CheckContext& context) {
  for (const DescriptionFile& file : DescriptionFiles(context)) {
    if (file.description->path.filename() != "inter.txt") continue;
    const IniDocument& document = file.description->document;
    const std::filesystem::path& path = file.description->path;
    std::set<std::string> checked;
    for (const IniSection& panel : document.sections) {
      const IniEntry* article = panel.Find("ARTICLE");
      if (!article || article->value.empty()) continue;
      const IniSection* section = document.Find(article->value);
      if (!section) {
        context.Report(path, article->line, panel.name, "ARTICLE",
                       "the article window's section " + article->value + " is missing");
        continue;
      }
      // insert().second is true only the first time a name is seen, so a shared article section is
      // checked once. A missing section is still reported for each panel that names it.
      if (checked.insert(section->name).second) CheckArticleSection(context, file, *section);
    }
    // With no article section found (none named, or every named one missing), the shared TOPIC and
    // BIGPIC rules are skipped.
    if (checked.empty()) continue;
    // The see-also pane's view and the big picture window, shared by every article window.
    const IniSection* topics = document.Find("TOPIC");
    const IniEntry* paneView = topics ? topics->Find("TOPIC_N_SBG") : nullptr;
    if (!paneView) {
      // A line of 0 makes FormatFinding print the file without a ":line" part.
      context.Report(path, 0, "TOPIC", "TOPIC_N_SBG",
                     "the article window's see-also pane has no view: it stays empty");
    } else {
      CheckTopicViewEntry(context, file, *topics, *paneView);
    }
    const IniSection* big = document.Find("BIGPIC");
    const IniEntry* bigView = big ? big->Find("TOPIC") : nullptr;
    if (!bigView) {
      context.Report(path, big ? big->line : 0, "BIGPIC", "TOPIC",
                     "an article window's picture opens no big window");
    } else {
      CheckTopicViewEntry(context, file, *big, *bigView);
    }
  }
}

}  // namespace lexo::disk
