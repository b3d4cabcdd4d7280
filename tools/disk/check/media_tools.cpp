// The see-also window, the show-media collections and the gallery: the sections and keys their
// SUBWINDOW values name, the stored lists their GROUPS load from the media title, the skins the
// see-also list draws with, and the see-also title's rows and topics against the main title.
#include <array>
#include <cctype>
#include <string>

#include "check_context.h"
#include "common/ini_text.h"
#include "mv/title.h"
#include "plat/path.h"
#include "rules.h"
#include "window/dib.h"

namespace lexo::disk {
namespace {

// Rows of a see-also list numbered at or above this value are not compared with the main title's
// topic count in CheckSeeAlsoTitle; only rows below it must name a topic of lexo.m14.
constexpr std::int32_t kGroupRowBase = 1000000;
// CheckShowMedia reports a GROUPS value that names more names than this; its message text says 10,
// so the two must change together.
constexpr std::size_t kGroupSlots = 10;
// A GROUPS value longer than this many characters is reported, but its names are still split and
// checked; the message text says 256.
constexpr std::size_t kGroupsLimit = 256;

// A bitmap the see-also list draws with, and the size CheckSeeAlso demands of it; a zero dimension
// is not compared.
struct Skin {
  std::string_view name;
  int width;   // 0: any
  int height;  // 0: any
};
// The third skin is held only to a width of 14; its height may be anything.
constexpr std::array<Skin, 3> kSeeAlsoSkins = {{
    {"Data\\Interf\\close.bmp", 16, 14},
    {"Data\\Interf\\open.bmp", 16, 14},
    {"Data\\Interf\\s_14.bmp", 14, 0},
}};

// The names of a GROUPS value (a comma-separated list; a trailing comma ends it).
std::vector<std::string> GroupNames(const std::string& value) {
  // Names are split at every comma and stripped of spaces at both ends, and empty names are
  // dropped: "a, b,,c ," gives a, b and c.
  std::vector<std::string> names;
  std::string rest = value;
  while (!rest.empty()) {
    std::size_t comma = rest.find(',');
    std::string name = rest.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) names.push_back(name);
    if (comma == std::string::npos) break;
    // After the last comma the rest is empty, so a trailing comma ends the loop without adding a
    // name.
    rest.erase(0, comma + 1);
  }
  return names;
}

// The row numbers of a see-also list text: each line of a block after "{N" up to N rows.
std::vector<std::pair<std::int32_t, std::string>> ListRows(const std::string& text) {
  // Each line becomes a (number, text) pair: "12 Paris" gives 12, and a line that does not start
  // with a digit gives -1, so the caller can report it.
  std::vector<std::pair<std::int32_t, std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Moving start past the newline, or to the end when there is none, reads an unterminated last
    // line exactly once.
    start = end == std::string::npos ? text.size() : end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::size_t p = line.find_first_not_of(' ');
    // Blank lines and any line that holds an opening brace, such as a "{N" block opener, give no
    // row.
    if (p == std::string::npos || line[p] == '{' || line.find('{') != std::string::npos) continue;
    if (std::isdigit(static_cast<unsigned char>(line[p]))) {
      // At most nine characters go to stoi, so the number fits in 32 bits; stoi stops at the first
      // non-digit, so "42abc" reads as 42.
      rows.push_back({std::stoi(line.substr(p, 9)), line});
    } else {
      rows.push_back({-1, line});
    }
  }
  return rows;
}

// One instance checks one disk's description. The two titles are looked up once, and either may be
// null.
class MediaToolsCheck {
 public:
  MediaToolsCheck(CheckContext& context, const DiskFolder& disk, const Description& description)
      : context_(context), disk_(disk), description_(description) {
    // With no media title, NeedMediaList reports nothing, so no group name is checked.
    media_ = context.TitleOf(disk.root, "Media.m14");
    // With no main title, CheckSeeAlsoTitle returns at once.
    main_ = context.TitleOf(disk.root, "lexo.m14");
  }

  void Run() {
    const IniDocument& document = description_.document;
    if (const IniSection* seeAlso = document.Find("SEEALSO")) CheckSeeAlso(*seeAlso);
    // Only the sections SHOWMED0 to SHOWMED9 are checked, and only those that are present.
    for (int n = 0; n < 10; ++n) {
      std::string name = "SHOWMED" + std::to_string(n);
      if (const IniSection* section = document.Find(name)) CheckShowMedia(*section);
    }
    if (const IniSection* gallery = document.Find("GALERY")) CheckGallery(*gallery);
  }

 private:
  // Every finding here is placed in the description file, under the given line, section and key.
  void Report(int line, std::string_view section, std::string_view key, const std::string& what) {
    context_.Report(description_.path, line, section, key, what);
  }

  // Gives false both when the section is absent and when the key is absent from it.
  bool HasKey(std::string_view section, std::string_view key) const {
    const IniSection* found = description_.document.Find(section);
    return found && found->Find(key);
  }

  void NeedMediaList(const std::string& name, int line, std::string_view section) {
    if (media_ && !media_->StoredList(name)) {
      Report(line, section, "GROUPS", "\"" + name + "\" is no stored list of Media.m14");
    }
  }

  // The first word of SUBWINDOW must be a key of section TOPIC; an empty word list is reported the
  // same way.
  void CheckSeeAlso(const IniSection& section) {
    if (const IniEntry* pane = section.Find("SUBWINDOW")) {
      std::vector<std::string> words = ListWords(pane->value);
      if (words.empty() || !HasKey("TOPIC", words.front())) {
        Report(pane->line, "SEEALSO", "SUBWINDOW", "names no key of section TOPIC");
      }
    } else {
      Report(section.line, "SEEALSO", "", "SUBWINDOW is missing: the window has no pane");
    }
    // Each of these three keys must exist in section BUTTON; a missing one is reported at the
    // SEEALSO section's line.
    for (const char* part : {"BS_LU", "BS_LD", "BS_R"}) {
      if (!HasKey("BUTTON", part)) {
        Report(section.line, "BUTTON", part, "the see-also list's scroller needs this part");
      }
    }
    for (const Skin& skin : kSeeAlsoSkins) {
      auto path = CheckContext::Resolve(disk_.root, skin.name);
      if (!path) {
        Report(section.line, "SEEALSO", "", std::string(skin.name) + " is missing");
        continue;
      }
      Dib dib;
      if (!dib.LoadFile(plat::ToProgramPath(path->string())) ||
          (skin.width && dib.Width() != skin.width) ||
          (skin.height && dib.Height() != skin.height)) {
        context_.Report(*path, 0, "", "",
                        "the see-also list needs " + std::to_string(skin.width) + "x" +
                            std::to_string(skin.height));
      }
    }
    // The see-also title is only checked when a SEEALSO section exists.
    CheckSeeAlsoTitle();
  }

  void CheckSeeAlsoTitle() {
    auto seeAlso = context_.TitleOf(disk_.root, "seealso.m14");
    // The FirstVisit guard is keyed on the title path and this rule's name.
    if (!seeAlso || !main_ || !context_.FirstVisit(seeAlso->Path(), "see-also rows")) return;
    const std::filesystem::path file(seeAlso->Path());
    for (std::int32_t topic = 0; topic < seeAlso->TopicCount(); ++topic) {
      std::optional<mv::TopicRecord> record = seeAlso->Topic(topic);
      if (!record) continue;
      const std::string& ctx = record->ctx;
      for (std::string_view suffix : {"_lit", "_inet"}) {
        // The length test keeps a bare "_lit" from giving an empty stem: "paris_lit" gives
        // "paris", which must be an article of lexo.m14.
        if (ctx.size() > suffix.size() && ctx.ends_with(suffix)) {
          std::string article = ctx.substr(0, ctx.size() - suffix.size());
          if (main_->TopicFromContext(article) < 0) {
            context_.Report(file, 0, ctx, "", "\"" + article + "\" is no article of lexo.m14");
          }
        }
      }
      // Only topics whose media is held as text are read as see-also lists; such a topic's own
      // context must also be an article.
      if (!record->media || !record->mediaIsText) continue;
      if (main_->TopicFromContext(ctx) < 0) {
        context_.Report(file, 0, ctx, "", "a list for \"" + ctx + "\", no article of lexo.m14");
      }
      for (const auto& [number, line] : ListRows(*record->media)) {
        if (number >= kGroupRowBase) continue;
        // Negative numbers (lines with no leading digit) and numbers past the end are reported:
        // with 500 topics, "499 ..." passes and "500 ..." is reported.
        if (number < 0 || number >= main_->TopicCount()) {
          context_.Report(file, 0, ctx, "", "the row \"" + line + "\" names no topic of lexo.m14");
        }
      }
    }
  }

  void CheckShowMedia(const IniSection& section) {
    const IniEntry* groups = section.Find("GROUPS");
    if (!groups) {
      Report(section.line, section.name, "", "GROUPS is missing: the collection is empty");
    } else {
      // The length report does not stop the checks below.
      if (groups->value.size() > kGroupsLimit) {
        Report(groups->line, section.name, "GROUPS", "longer than 256 characters");
      }
      std::vector<std::string> names = GroupNames(groups->value);
      if (names.size() > kGroupSlots) {
        Report(groups->line, section.name, "GROUPS", "more than 10 names: the rest are never used");
      }
      // Disk 2's media title holds the one group of its own clips: the collections are made
      // for disk 1's.
      if (disk_.number != 2) {
        for (const std::string& name : names) NeedMediaList(name, groups->line, section.name);
      }
    }
    // An empty TRA value is not checked; a non-empty one must resolve under the disk root.
    if (const IniEntry* tra = section.Find("TRA"); tra && !tra->value.empty()) {
      if (!CheckContext::Resolve(disk_.root, tra->value)) {
        Report(tra->line, section.name, "TRA", tra->value + " is missing");
      }
    }
  }

  void CheckGallery(const IniSection& section) {
    const IniEntry* windows = section.Find("SUBWINDOW");
    std::vector<std::string> words =
        windows ? ListWords(windows->value) : std::vector<std::string>{};
    // Fewer than four words, including a missing SUBWINDOW, gives one report and ends the check.
    // This keeps words[0] to words[3] in range, and keeps windows non-null below.
    if (words.size() < 4) {
      Report(windows ? windows->line : section.line, "GALERY", "SUBWINDOW",
             "two preview panes and two panels are needed");
      return;
    }
    // The first two words must be keys of section PANE; the next two must be section names.
    for (int i = 0; i < 2; ++i) {
      if (!HasKey("PANE", words[static_cast<std::size_t>(i)])) {
        Report(windows->line, "GALERY", "SUBWINDOW",
               "\"" + words[static_cast<std::size_t>(i)] + "\" names no key of section PANE");
      }
    }
    for (int i = 2; i < 4; ++i) {
      if (!description_.document.Find(words[static_cast<std::size_t>(i)])) {
        Report(windows->line, "GALERY", "SUBWINDOW",
               "\"" + words[static_cast<std::size_t>(i)] + "\" names no section");
      }
    }
    // The names in the third word's section are checked against the media title on every disk,
    // unlike in CheckShowMedia.
    if (const IniSection* media = description_.document.Find(words[2])) {
      if (const IniEntry* groups = media->Find("GROUPS")) {
        for (const std::string& name : GroupNames(groups->value)) {
          NeedMediaList(name, groups->line, media->name);
        }
      }
    }
  }

  CheckContext& context_;
  const DiskFolder& disk_;
  const Description& description_;
  std::shared_ptr<mv::Title> media_;
  std::shared_ptr<mv::Title> main_;
};

}  // namespace

// Each disk's datanew.txt is checked at most once under the media-tools tag; a disk without one is
// skipped.
void CheckMediaTools(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    const Description* description = context.DescriptionOf(disk.root, "datanew.txt");
    if (!description || !context.FirstVisit(description->path, "media tools")) continue;
    MediaToolsCheck(context, disk, *description).Run();
  }
}

}  // namespace lexo::disk
