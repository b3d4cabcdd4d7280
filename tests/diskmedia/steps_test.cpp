// The media, timelines and lists steps run on the real demo sources into temporary folders:
// every file they write is sound by the checker's readers, and a second run writes the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "common/output_set.h"
#include "common/step.h"
#include "media/list_files.h"
#include "media/media_check.h"
#include "media/record_file.h"

namespace lexo::disk::media {
namespace {

namespace fs = std::filesystem;

class StepRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("lexo_media_steps_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* run : {"first", "second"}) {
      for (const char* step : {"media", "timelines", "lists"}) {
        const StepInfo* info = FindStep(step);
        ASSERT_NE(info, nullptr) << step;
        ASSERT_EQ(RunStep(*info, LEXO_DEMO_DIR, root_ / run, {}), 0) << step;
      }
    }
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // Every file the steps wrote in one run, by its path under the build folder.
  static std::map<std::string, std::string> Files(const char* run) {
    std::map<std::string, std::string> files;
    for (const char* step : {"media", "timelines", "lists"}) {
      for (const std::string& relative :
           ReadManifest(root_ / run / "demo" / (std::string(step) + ".manifest")))
        files[relative] = *ReadFileBytes(root_ / run / relative);
    }
    return files;
  }

  static std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }

  static fs::path root_;
};

fs::path StepRun::root_;

TEST_F(StepRun, SameSourcesGiveSameBytes) {
  auto first = Files("first"), second = Files("second");
  ASSERT_GT(first.size(), 200u);
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [path, bytes] : first) EXPECT_TRUE(second[path] == bytes) << path;
}

TEST_F(StepRun, EveryFileReadsAsItsKind) {
  std::map<std::string, int> kinds;
  for (const auto& [path, bytes] : Files("first")) {
    fs::path file(path);
    std::string ext = file.extension().string();
    std::string folder = file.parent_path().filename().string();
    ++kinds[folder == "Icons" ? "thumbnail" : path.ends_with("_p.jpg") ? "preview" : ext];
    if (ext == ".jpg") {
      auto facts = InspectJpeg(Bytes(bytes));
      ASSERT_TRUE(facts) << path << ": " << facts.Problem();
      if (folder == "Icons") {
        EXPECT_EQ(facts->width, 51) << path;
        EXPECT_EQ(facts->height, 57) << path;
      } else if (path.ends_with("_p.jpg")) {
        EXPECT_LE(facts->width, 237) << path;  // fits the article view's preview area
        EXPECT_LE(facts->height, 207) << path;
      }
    } else if (ext == ".wav") {
      auto facts = InspectWave(Bytes(bytes));
      EXPECT_TRUE(facts) << path << ": " << facts.Problem();
    } else if (ext == ".avi") {
      auto facts = InspectAvi(Bytes(bytes));
      ASSERT_TRUE(facts) << path << ": " << facts.Problem();
      EXPECT_EQ(facts->width, 320) << path;
      EXPECT_EQ(facts->height, 240) << path;
      EXPECT_NEAR(facts->framesPerSecond, 12, 0.01) << path;
      EXPECT_GE(facts->Seconds(), 5.0) << path;
      EXPECT_LE(facts->Seconds(), 8.0) << path;
    } else if (ext == ".bmp" && folder != "disk") {
      bool vertical = file.stem() == "tl3";
      auto facts = InspectStrip(Bytes(bytes), vertical);
      EXPECT_TRUE(facts) << path << ": " << facts.Problem();
      if (!facts) continue;
      if (file.stem().string().starts_with("anim")) {
        EXPECT_EQ(facts->tiles, 8u) << path;
      }
      if (file.stem().string().starts_with("tl")) {
        EXPECT_GE(facts->tiles, 6u) << path;
        EXPECT_LE(facts->tiles, 8u) << path;
        EXPECT_LE(vertical ? facts->height : facts->width, 3200) << path;
      }
    } else if (ext == ".ev" || ext == ".hot") {
      std::string problem;
      auto records = ReadRecords(Bytes(bytes), problem);
      ASSERT_TRUE(records) << path << ": " << problem;
      EXPECT_FALSE(records->empty()) << path;
      if (ext == ".hot") {
        EXPECT_EQ(CheckYearPositions(*records), "") << path;
      }
    }
  }
  EXPECT_GE(kinds["thumbnail"], 64);  // every item has its thumbnail and its preview or poster
  EXPECT_EQ(kinds["preview"], kinds["thumbnail"]);
  EXPECT_GE(kinds[".wav"], 8 + 3);
  EXPECT_EQ(kinds[".avi"], 4);
  EXPECT_EQ(kinds[".ev"], kinds[".hot"]);
}

// An animation frame shows the strip wherever it has its corner's colour, so a figure keeps to
// exactly one other colour: a blend of the two at its edge would be a pale fringe on the strip.
TEST_F(StepRun, TimelineAnimationsHoldTheirFigureAndGroundOnly) {
  int animations = 0;
  for (const auto& [path, bytes] : Files("first")) {
    fs::path file(path);
    if (!file.stem().string().starts_with("anim_") || file.parent_path().filename() != "TL")
      continue;
    ++animations;
    auto facts = InspectStrip(Bytes(bytes), false);
    ASSERT_TRUE(facts) << path << ": " << facts.Problem();
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto colourOf = [&](std::uint8_t index) {
      const std::uint8_t* quad = p + 54 + 4 * index;
      return (quad[2] << 16) | (quad[1] << 8) | quad[0];
    };
    std::size_t stride = (static_cast<std::size_t>(facts->width) + 3) / 4 * 4;
    // The picture's top-left corner is the first pixel of its last stored row.
    int corner = colourOf(p[1078 + stride * static_cast<std::size_t>(facts->height - 1)]);
    std::set<int> colours;
    for (std::int32_t y = 0; y < facts->height; ++y)
      for (std::int32_t x = 0; x < facts->width; ++x)
        colours.insert(colourOf(p[1078 + stride * static_cast<std::size_t>(y) + x]));
    EXPECT_EQ(colours.size(), 2u) << path;
    EXPECT_TRUE(colours.contains(corner)) << path;
  }
  EXPECT_EQ(animations, 6);
}

TEST_F(StepRun, ListFilesAgree) {
  auto files = Files("first");
  int lists = 0;
  for (const auto& [path, bytes] : files) {
    if (!path.ends_with(".txt") || path.find("Lists") == std::string::npos) continue;
    std::string stem = path.substr(0, path.size() - 4);
    std::vector<std::string> problems;
    auto labels = CheckListFiles(bytes, files[stem + ".num"], files[stem + ".lab"],
                                 Bytes(files[stem + ".ord"]), problems);
    EXPECT_TRUE(labels) << path << ": " << (problems.empty() ? "" : problems.front());
    ++lists;
  }
  EXPECT_EQ(lists, 3);
}

}  // namespace
}  // namespace lexo::disk::media
