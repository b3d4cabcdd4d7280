// Rules on the descriptions of topic views: the article window's TOPICMV and the popup article's
// TOPIC_N_SBG name panes and scrollers that their files describe.
#include <string>
#include <vector>

#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

// The four key words after the two rectangles and the quoted background; empty when the value
// does not reach them.
std::vector<std::string> TopicViewKeys(const std::string& value) {
  // The two rectangles are found by skipping past two closing braces, then the background is the
  // first quoted text after them. The keys are the comma-separated fields that follow its closing
  // quote. For example, `{0,0,9,9},{1,1,5,5},"bg",PA, PB ,SA,SB` gives PA, PB, SA and SB, with
  // their spaces trimmed.
  std::size_t at = 0;
  for (int brace = 0; brace < 2; ++brace) {
    at = value.find('}', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  std::size_t open = value.find('"', at);
  if (open == std::string::npos) return {};
  std::size_t close = value.find('"', open + 1);
  if (close == std::string::npos) return {};
  std::vector<std::string> keys;
  std::string rest = value.substr(close + 1);
  std::size_t start = rest.find(',');
  // Any text between the closing quote and the first comma is never read. Collection stops at four
  // keys, so a fifth field is ignored. An empty field is kept as an empty string and still counts
  // toward the four.
  while (start != std::string::npos && keys.size() < 4) {
    std::size_t end = rest.find(',', start + 1);
    // When there is no further comma, `end` is npos and passing it as the count takes the rest of
    // the string.
    std::string word = rest.substr(start + 1, end == std::string::npos ? end : end - start - 1);
    while (!word.empty() && word.front() == ' ') word.erase(word.begin());
    while (!word.empty() && word.back() == ' ') word.pop_back();
    keys.push_back(word);
    start = end;
  }
  return keys;
}

void CheckTopicViewValue(CheckContext& context, const DescriptionFile& file,
                         const IniSection& section, const IniEntry& entry) {
  std::vector<std::string> keys = TopicViewKeys(entry.value);
  // Fewer than four keys means the value lacks the braces or quotes, or has too few fields after
  // the background.
  if (keys.size() != 4) {
    context.Report(file.description->path, entry.line, section.name, entry.key,
                   "a topic view names two panes and two scrollers after its background");
    return;
  }
  // The position decides the section: keys 0 and 1 must be entries of [PANE], and keys 2 and 3
  // entries of [SCROLLER].
  const char* shared[] = {"PANE", "PANE", "SCROLLER", "SCROLLER"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // An empty field is accepted and not looked up.
    if (keys[i].empty()) continue;
    const IniSection* values = file.description->document.Find(shared[i]);
    // A missing section and a missing key give the same report.
    if (!values || !values->Find(keys[i])) {
      context.Report(file.description->path, entry.line, section.name, entry.key,
                     keys[i] + " has no value in section [" + shared[i] + "]");
    }
  }
}

}  // namespace

void CheckTopicViewEntry(CheckContext& context, const DescriptionFile& file,
                         const IniSection& section, const IniEntry& entry) {
  CheckTopicViewValue(context, file, section, entry);
}

void CheckTopicViews(CheckContext& context) {
  for (const DescriptionFile& file : DescriptionFiles(context)) {
    // Only files named datanew.txt are examined.
    if (file.description->path.filename() != "datanew.txt") continue;
    const IniDocument& document = file.description->document;
    // When [TOPICMV] exists it must have a TOPIC entry; its absence is reported at the section's
    // own line.
    if (const IniSection* article = document.Find("TOPICMV")) {
      const IniEntry* topic = article->Find("TOPIC");
      if (!topic) {
        context.Report(file.description->path, article->line, article->name, "TOPIC",
                       "the article window's topic view is not described");
      } else {
        CheckTopicViewValue(context, file, *article, *topic);
      }
    }
    // Every entry in [TOPIC] is a topic view and is checked on its own.
    if (const IniSection* topics = document.Find("TOPIC")) {
      for (const IniEntry& entry : topics->entries) {
        CheckTopicViewValue(context, file, *topics, entry);
      }
    }
  }
}

}  // namespace lexo::disk
