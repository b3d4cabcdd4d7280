// Rules on the thumbnail strips: every entry of a disk's Icon.m14 names a picture the strip can
// show, a JPEG of 51 x 57 on the disk or stored in the disk's Media.m14.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_set.h"
#include "media/media_check.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "rules.h"

namespace lexo::disk {
namespace {

constexpr int kThumbnailWidth = 51;
constexpr int kThumbnailHeight = 57;

// What the strip would read for a picture field: "!name" (a '!' anywhere) from the media title's
// stored files, anything else from the disk. Empty when it reads.
std::string ThumbnailBytes(const DiskFolder& disk, mv::Title* media, std::string_view picture,
                           std::string& bytes) {
  const std::string quoted = "thumbnail '" + plat::cp1251::ToUtf8(picture) + "'";
  if (auto mark = picture.find('!'); mark != std::string_view::npos) {
    auto stored = media ? media->OpenBaggage(picture.substr(mark + 1)) : nullptr;
    if (!stored) return quoted + " is not stored in Media.m14";
    bytes.resize(static_cast<std::size_t>(stored->Size()));
    if (stored->Read(bytes.data(), static_cast<std::int32_t>(bytes.size())) != stored->Size()) {
      return quoted + " does not read from Media.m14";
    }
    return {};
  }
  auto file = CheckContext::Resolve(disk.root, picture);
  auto read = file ? ReadFileBytes(*file) : std::nullopt;
  if (!read) return quoted + " is not on the disk";
  bytes = std::move(*read);
  return {};
}

// Empty for a picture the strip shows at its size.
std::string ThumbnailProblem(const DiskFolder& disk, mv::Title* media, std::string_view picture) {
  std::string bytes;
  std::string problem = ThumbnailBytes(disk, media, picture, bytes);
  if (!problem.empty()) return problem;
  const std::string quoted = "thumbnail '" + plat::cp1251::ToUtf8(picture) + "'";
  auto facts = media::InspectJpeg(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!facts) return quoted + ": " + facts.Problem();
  if (facts->width != kThumbnailWidth || facts->height != kThumbnailHeight) {
    return quoted + " is " + std::to_string(facts->width) + "x" + std::to_string(facts->height) +
           ", a thumbnail is 51x57";
  }
  return {};
}

// The strip's data: entries of three ';'-terminated fields, link;picture;context;.
std::vector<std::string> PictureFields(std::string_view data) {
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < data.size();) {
    std::size_t end = data.find(';', at);
    if (end == std::string_view::npos) break;
    fields.emplace_back(data.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string> pictures;
  for (std::size_t i = 0; i + 3 <= fields.size(); i += 3) pictures.push_back(fields[i + 1]);
  return pictures;
}

}  // namespace

void CheckStripThumbnails(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    auto path = CheckContext::Resolve(disk.root, "Icon.m14");
    if (!path || !context.FirstVisit(*path, "thumbnails")) continue;
    auto strips = context.TitleOf(disk.root, "Icon.m14");
    if (!strips) continue;  // the titles rule reports it
    auto media = context.TitleOf(disk.root, "Media.m14");
    // Articles share thumbnails; each picture is judged once.
    std::map<std::string, std::string> judged;
    for (mv::TopicNo no = 0; no < strips->TopicCount(); ++no) {
      auto record = strips->Topic(no);
      if (!record || !record->data) continue;
      for (const std::string& utf8 : PictureFields(*record->data)) {
        std::string picture = plat::cp1251::FromUtf8(utf8);
        auto [slot, fresh] = judged.try_emplace(picture);
        if (fresh) slot->second = ThumbnailProblem(disk, media.get(), picture);
        if (!slot->second.empty()) context.Report(*path, 0, "", record->ctx, slot->second);
      }
    }
  }
}

}  // namespace lexo::disk
