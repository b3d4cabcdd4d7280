// Step `bookmarks`: the author's bookmark files of each disk from readable sources, with the
// places resolved in the titles just built. Sources (UTF-8, '#' comments), one per output file:
//   demo/bookmarks/autor.txt, autormed.txt   -> build/disk/autor.bmk, autormed.bmk
//   demo/bookmarks/Disk2/autor.txt           -> build/disk/Disk2/autor.bmk
// "volume NAME" opens a volume; every other line is one bookmark, fields separated by TAB:
// the article's main-title context string (an anchor is fine) and its name, then for a media
// bookmark the media-title context string and the medium's name. Records are
// "address@position@media topic@name@media name"; a name must not hold '@', which would split
// the record.
#include <filesystem>
#include <memory>
#include <sstream>

#include "common/ini_text.h"
#include "common/source_files.h"
#include "common/step.h"
#include "mv/title.h"
#include "plat/cp1251.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

struct Volume {
  std::string name;  // code page 1251
  std::vector<std::string> records;
};

bool RunBookmarks(StepContext& context) {
  const fs::path folder = context.SourceRoot() / "bookmarks";
  // Titles built from stand-ins cannot resolve real names; then a miss is only noted.
  auto standIns = ReadFileBytes(context.StageRoot() / "titles-stage" / "stand-ins.txt");
  const bool lenient = standIns && !standIns->empty();
  for (const auto& source : ListSources(folder, ".txt")) {
    const fs::path relative = source.lexically_relative(folder);
    const bool diskTwo = relative.has_parent_path();
    const fs::path diskFolder = diskTwo ? context.DiskRoot() / "Disk2" : context.DiskRoot();
    if (diskTwo && relative.parent_path() != "Disk2") {
      context.Error({context.Shown(source), 0, 0},
                    "bookmark sources lie in demo/bookmarks or its Disk2");
      continue;
    }
    auto main = mv::Title::Open((diskFolder / "lexo.m14").string());
    auto media = mv::Title::Open((diskFolder / "Media.m14").string());
    if (!main || !media) {
      context.Error({context.Shown(source), 0, 0}, "the titles of its disk are not built");
      continue;
    }
    auto text = ReadFileBytes(source);
    if (!text) continue;
    std::vector<Volume> volumes;
    std::istringstream lines(*text);
    std::string line;
    int number = 0;
    const std::string shown = context.Shown(source);
    auto fail = [&](std::string_view message) { context.Error({shown, number, 0}, message); };
    auto codePage = [&](std::string_view utf8) -> std::optional<std::string> {
      auto cp = ToCodePage(utf8);
      if (!cp) fail("a character has no form in code page 1251");
      return cp;
    };
    while (std::getline(lines, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string_view view = TrimBlanks(line);
      if (view.empty() || view.front() == '#') continue;
      if (view.starts_with("volume ")) {
        auto name = codePage(TrimBlanks(view.substr(7)));
        if (!name) continue;
        if (name->find('@') != std::string::npos) fail("a volume name must not hold '@'");
        volumes.push_back({*name, {}});
        continue;
      }
      if (volumes.empty()) {
        fail("a bookmark before any volume");
        continue;
      }
      std::vector<std::string> fields;
      std::istringstream split{std::string(view)};
      std::string field;
      while (std::getline(split, field, '\t')) fields.emplace_back(TrimBlanks(field));
      if (fields.size() != 2 && fields.size() != 4) {
        fail("a bookmark is CTX, NAME (and MEDIA_CTX, MEDIA_NAME) separated by TAB");
        continue;
      }
      const std::string& articleCtx = fields[0];
      std::int32_t address = mv::ToInt(main->VaFromContext(articleCtx));
      if (main->TopicFromContext(articleCtx) < 0 && address < 0) {
        if (!lenient) {
          fail("'" + articleCtx + "' names no topic or anchor of the main title");
        } else {
          context.Note(shown + ":" + std::to_string(number) + ": '" + articleCtx +
                       "' is not in the stand-in title");
        }
      }
      auto name = codePage(fields[1]);
      if (!name) continue;
      std::int32_t mediaTopic = -1;
      std::string mediaName;
      if (fields.size() == 4) {
        mediaTopic = media->TopicFromContext(fields[2]);
        if (mediaTopic < 0 && !lenient)
          fail("'" + fields[2] + "' names no topic of the media title");
        auto cp = codePage(fields[3]);
        if (!cp) continue;
        mediaName = *cp;
      }
      if (name->find('@') != std::string::npos || mediaName.find('@') != std::string::npos) {
        fail("a bookmark name must not hold '@', which splits the record");
        continue;
      }
      volumes.back().records.push_back(std::to_string(address) + "@0@" +
                                       std::to_string(mediaTopic) + "@" + *name + "@" + mediaName);
    }
    std::string out = "[COMMON]\r\nITEM=" + std::to_string(volumes.size()) + "\r\n";
    for (std::size_t v = 0; v < volumes.size(); ++v) {
      out += "\r\n[TOM" + std::to_string(v + 1) + "]\r\nNAME=" + volumes[v].name +
             "\r\nITEM=" + std::to_string(volumes[v].records.size()) + "\r\n";
      for (std::size_t r = 0; r < volumes[v].records.size(); ++r) {
        out += "TOPIC" + std::to_string(r + 1) + "=" + volumes[v].records[r] + "\r\n";
      }
    }
    if (!context.Output().Write(diskFolder / relative.filename().replace_extension(".bmk"), out)) {
      context.Error(context.Output().LastError());
    }
  }
  return true;
}

const StepRegistration kRegistration{
    {"bookmarks", "the author's bookmark files, resolved in the titles", &RunBookmarks}};

}  // namespace
}  // namespace lexo::disk
