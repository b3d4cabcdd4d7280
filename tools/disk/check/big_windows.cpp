// Rules on the big windows: every section a "$" or "*" link may name is described on each disk
// with a topic view whose panes and scrollers exist, so every big window a link opens can show.
#include <array>
#include <string_view>

#include "description_walk.h"
#include "rules.h"

namespace lexo::disk {
namespace {

constexpr std::array<std::string_view, 8> kBigWindowSections = {
    "BIGPIC", "BIGSCHEME", "BIGMAP", "BIGWAV", "BIGAVI", "BIGFLASH", "BIGANIM", "BIGTABLE"};

bool IsDiskFolder(const CheckContext& context, const std::filesystem::path& folder) {
  for (const DiskFolder& disk : context.Disks()) {
    if (disk.root == folder) return true;
  }
  return false;
}

}  // namespace

void CheckBigWindowSections(CheckContext& context) {
  for (const DescriptionFile& file : DescriptionFiles(context)) {
    if (file.description->path.filename() != "datanew.txt") continue;
    if (!IsDiskFolder(context, file.folder)) continue;
    const IniDocument& document = file.description->document;
    for (std::string_view name : kBigWindowSections) {
      const IniSection* section = document.Find(std::string(name));
      if (!section) {
        context.Report(file.description->path, 0, name, "",
                       "the big window's section is missing: its links open nothing");
        continue;
      }
      const IniEntry* topic = section->Find("TOPIC");
      if (!topic) {
        context.Report(file.description->path, section->line, name, "TOPIC",
                       "a big window without a topic view shows nothing");
        continue;
      }
      CheckTopicViewEntry(context, file, *section, *topic);
    }
  }
}

}  // namespace lexo::disk
