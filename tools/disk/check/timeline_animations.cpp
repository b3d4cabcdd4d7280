// Where the timeline panels' animations stand: each one's rectangle lies on its strip's picture
// and inside the band the strip shows across, and covers no event box drawn on the strip.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/output_set.h"
#include "media/media_check.h"
#include "media/timeline.h"
#include "plat/colour.h"
#include "plat/dib_format.h"
#include "rules.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;

// Quantizing a strip to its palette may move a face's colour by a step or two.
constexpr int kFaceTolerance = 6;

// Checks where timeline animations sit on their strip pictures. In each disk's inter.txt, every
// section with a TL line is treated as a panel. AnimationChecker reads the strip line with
// ReadTimeLine and loads the strip's 8-bit BMP through ReadStripPicture. It then walks the panel's
// NANIM/ANIMATION lists and tests each animation's rectangle: the rectangle must lie on the
// picture, stay within the strip's shown thickness, and cover no pixel that IsBoxFace matches.
// Value returns an empty string for a missing key, and strips or animations that do not read are
// skipped here rather than reported.
std::string Value(const IniSection& section, std::string_view key) {
  const IniEntry* entry = section.Find(key);
  return entry ? entry->value : std::string();
}

std::string RectText(const plat::Rect& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

// A time line object line past its type, name and action: bounds, strip, events, kind and
// orientation.
struct TimeLineFields {
  plat::Rect bounds;
  std::string strip;
  bool vertical = false;
};

// Skips the three leading fields, then reads bounds, the quoted strip name, the quoted events,
// kind and orientation in that order, stopping at the first field that is absent. Only orientation
// 1 means vertical, and a line without a strip name gives no result.
std::optional<TimeLineFields> ReadTimeLine(const std::string& line) {
  const char* rest = line.c_str();
  for (int field = 0; field < 3 && rest; ++field) rest = SkipField(rest);
  if (!rest) return std::nullopt;
  TimeLineFields out;
  rest = NextField(ReadRect(rest, &out.bounds));
  std::string events;
  if (rest) rest = NextField(ReadQuoted(rest, &out.strip));
  if (rest) rest = NextField(ReadQuoted(rest, &events));
  std::int16_t kind = 0;
  std::int16_t orientation = 0;
  if (rest) rest = NextField(ReadShort(rest, &kind));
  if (rest) ReadShort(rest, &orientation);
  out.vertical = orientation == 1;
  if (out.strip.empty()) return std::nullopt;
  return out;
}

// An 8-bit strip picture read for its pixels, top row first.
struct StripPicture {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<plat::Colour> palette;
  std::string bytes;
  std::int64_t stride = 0;
  bool topDown = false;  // rows stored from the top (a negative height)

  // Bottom-up rows are flipped, so with height 10, y = 0 reads stored row 9. Pixel data is taken
  // to begin at byte 1078, which is the 54 header bytes plus 256 four-byte palette entries, and
  // each row spans stride bytes.
  plat::Colour At(std::int32_t x, std::int32_t y) const {
    std::size_t row = static_cast<std::size_t>(topDown ? y : height - 1 - y);
    auto index = static_cast<std::uint8_t>(
        bytes[1078 + row * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x)]);
    return palette[index];
  }
};

std::optional<StripPicture> ReadStripPicture(const fs::path& file, bool vertical) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                     bytes->size());
  auto facts = media::InspectStrip(view, vertical);
  if (!facts) return std::nullopt;
  StripPicture picture;
  picture.width = facts->width;
  picture.height = facts->height;
  // Rows of an 8-bit DIB are padded, so stride can exceed width.
  picture.stride = plat::DibStride(facts->width, 8);
  picture.topDown = static_cast<std::int32_t>(plat::ReadLittle32(view.data() + 22)) < 0;
  for (std::size_t i = 0; i < 256; ++i) {
    // BMP palette entries are stored blue, green, red, then reserved, hence the reversed byte
    // order passed to MakeColour.
    const std::uint8_t* quad = view.data() + 54 + 4 * i;
    picture.palette.push_back(plat::MakeColour(quad[2], quad[1], quad[0]));
  }
  picture.bytes = std::move(*bytes);
  return picture;
}

// Matches when every channel is within kFaceTolerance of the same event box face; with a tolerance
// of 6, a pixel 5 off in red and 3 off in blue still counts as that face.
bool IsBoxFace(plat::Colour colour) {
  for (plat::Colour face : media::EventBoxFaces()) {
    if (std::abs(plat::RedOf(colour) - plat::RedOf(face)) <= kFaceTolerance &&
        std::abs(plat::GreenOf(colour) - plat::GreenOf(face)) <= kFaceTolerance &&
        std::abs(plat::BlueOf(colour) - plat::BlueOf(face)) <= kFaceTolerance) {
      return true;
    }
  }
  return false;
}

class AnimationChecker {
 public:
  AnimationChecker(CheckContext& context, const DiskFolder& disk, const Description& description)
      : context_(context), disk_(disk), description_(description) {}

  void Panel(const IniSection& section) {
    // The map timeline's animations lie on TL; a ranged panel's k-th list on range k's strip.
    for (int k = -1; k < 100; ++k) {
      std::string suffix = k < 0 ? "" : std::to_string(k);
      if (!section.Find("NANIM" + suffix)) {
        if (k >= 0) break;
        continue;
      }
      // List k uses strip TL(k+1), so NANIM0 goes with TL1; a panel without that key falls back to
      // TL.
      std::string stripKey = k < 0 ? "TL" : "TL" + std::to_string(k + 1);
      if (!section.Find(stripKey)) stripKey = "TL";
      std::optional<TimeLineFields> strip = ReadTimeLine(Value(section, stripKey));
      if (!strip) continue;  // the panels rule reports a strip line without its picture
      auto file = CheckContext::Resolve(disk_.root / "Data", strip->strip);
      std::optional<StripPicture> picture;
      if (file) picture = ReadStripPicture(*file, strip->vertical);
      if (!picture) continue;  // reported by the panels and records rules
      int count = std::atoi(Value(section, "NANIM" + suffix).c_str());
      std::string list = Value(section, "ANIMATION" + suffix);
      std::size_t at = 0;
      // NANIM caps how many comma-separated names are taken. After the last name, at becomes size
      // + 1, which ends the loop even when NANIM is larger: count 3 with "A1, A2" checks only A1
      // and A2. Each name is trimmed of spaces before it is looked up.
      for (int i = 0; i < count && at <= list.size(); ++i) {
        std::size_t comma = list.find(',', at);
        std::string key = list.substr(at, comma == std::string::npos ? list.npos : comma - at);
        at = comma == std::string::npos ? list.size() + 1 : comma + 1;
        while (!key.empty() && key.front() == ' ') key.erase(key.begin());
        while (!key.empty() && key.back() == ' ') key.pop_back();
        std::optional<TimeLineFields> animation = ReadTimeLine(Value(section, key));
        if (!animation) continue;
        Animation(section, key, animation->bounds, *strip, *picture);
      }
    }
  }

 private:
  // Points the report at the key's own line, or at the section's line when the key is absent.
  void Report(const IniSection& section, std::string_view key, std::string message) {
    const IniEntry* entry = section.Find(key);
    context_.Report(description_.path, entry ? entry->line : section.line, section.name, key,
                    std::move(message));
  }

  void Animation(const IniSection& section, const std::string& key, const plat::Rect& r,
                 const TimeLineFields& strip, const StripPicture& picture) {
    std::string name = strip.strip;
    // Bounds are half-open, so right and bottom may equal the picture's width and height.
    if (r.left < 0 || r.top < 0 || r.right > picture.width || r.bottom > picture.height ||
        r.IsEmpty()) {
      Report(section, key,
             "the animation " + RectText(r) + " is not on the picture of " + name + " (" +
                 std::to_string(picture.width) + " x " + std::to_string(picture.height) + ")");
      return;
    }
    // Across the strip the panel shows only as much of the picture as the strip is thick.
    int shownAcross = strip.vertical ? strip.bounds.Width() : strip.bounds.Height();
    int reach = strip.vertical ? r.right : r.bottom;
    if (reach > shownAcross) {
      Report(section, key,
             "the animation " + RectText(r) + " reaches " + std::to_string(reach) +
                 " across the strip, which shows " + std::to_string(shownAcross));
      return;
    }
    // Scans every pixel of the rectangle and reports only the first box face found.
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
      for (std::int32_t x = r.left; x < r.right; ++x) {
        if (IsBoxFace(picture.At(x, y))) {
          Report(section, key,
                 "the animation " + RectText(r) + " covers an event box of " + name + " at (" +
                     std::to_string(x) + ", " + std::to_string(y) + ")");
          return;
        }
      }
    }
  }

  CheckContext& context_;
  const DiskFolder& disk_;
  const Description& description_;
};

}  // namespace

void CheckTimelineAnimations(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    const Description* inter = context.DescriptionOf(disk.root, "inter.txt");
    if (!inter || !context.FirstVisit(inter->path, "timeline animations")) continue;
    AnimationChecker checker(context, disk, *inter);
    for (const IniSection& section : inter->document.sections) {
      // Only sections with a TL key are taken as panels.
      if (section.Find("TL")) checker.Panel(section);
    }
  }
}

}  // namespace lexo::disk
