// Step `timelines`: the strips of demo/timelines/*.tl into Data/TL (8-bit strip, events file,
// year-position file), the range names of the panels' combo boxes (TL\combo.ini), the small
// animation strips placed over the strips, and the article panel's intro sounds.
#include <map>

#include "clips.h"
#include "common/bmp_writer.h"
#include "common/source_files.h"
#include "common/step.h"
#include "image_ops.h"
#include "sounds.h"
#include "timeline.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

// The animations over the strips: 8 frames of 64 x 64 each, keyed on their ground's colour.
constexpr std::string_view kAnimations[] = {"run", "swim", "skate", "ski", "flame", "ball"};
// The frames sit side by side, so each animation strip is 64 × 8 = 512 pixels wide and 64 high;
// the count is also passed to EncodeBmp8 where a timeline passes its tiles.
constexpr int kAnimationFrames = 8;
constexpr plat::Size kAnimationFrame{64, 64};

// A failed write becomes a step error carrying the output's last error. The step's result comes
// from the error count, not from this return value.
bool Write(StepContext& context, const fs::path& file, std::span<const std::uint8_t> bytes) {
  if (!context.Output().Write(file, bytes)) {
    context.Error(context.Output().LastError());
    return false;
  }
  return true;
}

bool RunTimelines(StepContext& context) {
  const fs::path folder = context.DiskRoot() / "Data" / "TL";
  // Section -> range -> name, for TL\combo.ini.
  std::map<std::string, std::map<int, std::string>> ranges;
  for (const fs::path& file : ListSources(context.SourceRoot() / "timelines", ".tl")) {
    auto text = ReadFileBytes(file);
    // An unreadable source is reported and skipped; the remaining sources are still processed.
    if (!text) {
      context.Error(SourcePlace{context.Shown(file)}, "cannot read");
      continue;
    }
    // Problems from both parsing and building are gathered per file and reported once the file is
    // done, so a file whose header is unusable still reports them.
    Problems problems;
    std::string name = file.stem().string();
    auto source = ParseTimeline(*text, name, context.Shown(file), problems);
    if (source) {
      TimelineOutput output = BuildTimeline(*source, problems);
      auto strip = EncodeBmp8(Quantize(output.strip), static_cast<std::uint16_t>(source->tiles));
      auto events = EncodeRecords(output.events);
      auto years = EncodeRecords(output.years);
      // If either record set does not fit, none of the three files is written for this source, so
      // a strip never goes out without its events and year positions.
      if (!events || !years) {
        context.Error(SourcePlace{context.Shown(file)}, "the records do not fit their file");
      } else {
        Write(context, folder / (name + ".bmp"), strip);
        Write(context, folder / (name + ".ev"), *events);
        Write(context, folder / (name + ".hot"), *years);
      }
      // Ranges are collected even when the records did not fit. For a section and range pair seen
      // before, emplace keeps the first name, and the repeat is an error.
      for (const TimelinePanel& panel : source->panels) {
        auto [it, fresh] = ranges[panel.section].emplace(panel.range, panel.name);
        if (!fresh)
          context.Error(
              SourcePlace{context.Shown(file)},
              panel.section + " range " + std::to_string(panel.range) + " is given twice");
      }
    }
    for (const auto& [place, message] : problems) context.Error(place, message);
  }
  std::string combo;
  // std::map keeps sections and ranges ascending, so combo.ini comes out sorted, and NITEMS counts
  // the names actually given.
  for (const auto& [section, names] : ranges) {
    combo += "[C_" + section + "]\n";
    combo += "NITEMS=" + std::to_string(names.size()) + "\n";
    // Because ranges arrive ascending, a gap or a first range other than 0 breaks the match. For
    // ranges 0, 2, 3: expected 1 meets 2 and expected 2 meets 3, giving two errors, while C2 and
    // C3 are still written.
    int expected = 0;
    for (const auto& [range, name] : names) {
      if (range != expected)
        context.Error("ranges of " + section + " must be numbered 0, 1, 2, ... without gaps");
      combo += "C" + std::to_string(range) + "=" + name + "\n";
      ++expected;
    }
    combo += "\n";
  }
  // If the text cannot be converted to the disk's text, no combo.ini is written.
  auto disk = ToDiskText(combo);
  if (disk.error) {
    context.Error(disk.message);
  } else {
    Write(context, folder / "combo.ini",
          std::span(reinterpret_cast<const std::uint8_t*>(disk.bytes.data()), disk.bytes.size()));
  }
  // Frame i is pasted at x = i × 64, left to right, into one bitmap per animation.
  for (std::string_view motion : kAnimations) {
    auto frames = KeyedMotionFrames(motion, kAnimationFrame, kAnimationFrames);
    plat::DeviceBitmap strip(kAnimationFrame.width * kAnimationFrames, kAnimationFrame.height);
    for (int i = 0; i < kAnimationFrames; ++i)
      Paste(strip, frames[static_cast<std::size_t>(i)], {i * kAnimationFrame.width, 0});
    Write(context, folder / ("anim_" + std::string(motion) + ".bmp"),
          EncodeBmp8(Quantize(strip), kAnimationFrames));
  }
  for (std::string_view sound : {"pa0", "pa1", "pa2"})
    Write(context, folder / (std::string(sound) + ".wav"), EncodeWave(*MakeSound(sound)));
  // The step succeeds only if no error was reported anywhere in it, including failed writes.
  return context.ErrorCount() == 0;
}

const StepRegistration kRegistration{
    {"timelines",
     "timeline strips, events and year positions, range names, animations, intro sounds",
     &RunTimelines}};

}  // namespace
}  // namespace lexo::disk::media
