// The media windows of the titles: every QRSTMCI file is on the title's disk and plays by its
// kind as the program's own clip reader decides, in a window tall enough for its frames and
// the 24-pixel control strip below them.
#include <optional>
#include <string>

#include "article/media_clip.h"
#include "article/media_window.h"
#include "check_context.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "rules.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// The disk a title lies on: the deepest disk root above it (layout A's Disk2 lies in disk 1).
const DiskFolder* DiskOf(const CheckContext& context, const fs::path& file) {
  const DiskFolder* found = nullptr;
  std::size_t depth = 0;
  for (const DiskFolder& disk : context.Disks()) {
    fs::path relative = file.lexically_relative(disk.root);
    if (relative.empty() || relative.generic_string().starts_with("..")) continue;
    std::size_t parts = static_cast<std::size_t>(std::distance(disk.root.begin(), disk.root.end()));
    if (!found || parts > depth) {
      found = &disk;
      depth = parts;
    }
  }
  return found;
}

std::string WindowProblem(const DiskFolder& disk, const mv::text::Item& item) {
  MediaParameter parameter = ParseMediaParameter(plat::cp1251::FromUtf8(item.parameter));
  std::string shown = plat::cp1251::ToUtf8(parameter.file);
  std::optional<fs::path> path = CheckContext::Resolve(disk.root, shown);
  if (!path) return "media window file '" + shown + "' is not on the disk";
  std::optional<std::string> bytes = plat::ReadWholeFile(plat::ToProgramPath(path->string()));
  if (!bytes) return "media window file '" + shown + "' cannot be read";
  MediaClip clip =
      ReadMediaClip({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                    parameter.file, parameter.delayMs);
  if (!clip.Playable()) return "media window file '" + shown + "' does not play: " + clip.Problem();
  if (clip.Height() > 0 && item.height < clip.Height() + kMediaBarHeight) {
    return "media window of '" + shown + "' is " + std::to_string(item.height) +
           " high, its frames need " + std::to_string(clip.Height() + kMediaBarHeight);
  }
  return {};
}

}  // namespace

void CheckMediaWindows(CheckContext& context) {
  for (const fs::path& file : context.Files()) {
    if (file.extension() != ".m14" || !context.FirstVisit(file, "media windows")) continue;
    const DiskFolder* disk = DiskOf(context, file);
    if (!disk) continue;
    auto title = context.TitleOf(file.parent_path(), file.filename().string());
    if (!title) continue;
    for (mv::TopicNo no = 0; no < title->TopicCount(); ++no) {
      auto content = title->Content(no);
      auto record = title->Topic(no);
      if (!content || !record) continue;
      for (auto* region : {&content->heading, &content->body}) {
        for (const auto& paragraph : *region) {
          for (const auto& item : paragraph.items) {
            if (item.kind != mv::text::Item::Kind::Window || item.text != kMediaWindowClassName) {
              continue;
            }
            std::string problem = WindowProblem(*disk, item);
            if (!problem.empty()) context.Report(file, 0, "", record->ctx, problem);
          }
        }
      }
    }
  }
}

}  // namespace lexo::disk
