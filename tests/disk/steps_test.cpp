// The steps as the build runs them: the same sources give the same bytes, a step removes what
// it no longer makes, and nothing generated is kept among the sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/output_set.h"
#include "support/temp_folder.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(LEXO_SOURCE_DIR) / "demo";

int RunStep(const std::string& step, const fs::path& source, const fs::path& build) {
  std::string command = std::string(LEXO_BUILD_DIR) + "/lexo_diskgen " + step + " --source " +
                        source.string() + " --build " + build.string() + " 2>/dev/null";
  return std::system(command.c_str());
}

std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(folder).generic_string()] =
          ReadFileBytes(entry.path()).value_or("");
    }
  }
  return files;
}

// Each generator run twice into fresh folders gives identical bytes.
TEST(DiskStepsTest, TheSameSourcesGiveTheSameBytes) {
  for (const char* step : {"desc", "skins", "resources"}) {
    testing::TempFolder first, second;
    ASSERT_EQ(RunStep(step, kDemo, first.Host()), 0) << step;
    ASSERT_EQ(RunStep(step, kDemo, second.Host()), 0) << step;
    auto a = Contents(fs::path(first.Host()) / "disk");
    auto b = Contents(fs::path(second.Host()) / "disk");
    EXPECT_FALSE(a.empty()) << step;
    EXPECT_TRUE(a == b) << step << " made different bytes";
  }
}

// Outputs are read-only, listed in the manifest, and gone once their source is.
TEST(DiskStepsTest, AStepDeletesWhatItNoLongerMakes) {
  testing::TempFolder folder;
  const fs::path demo = fs::path(folder.Host()) / "demo";
  const fs::path build = fs::path(folder.Host()) / "build";
  fs::create_directories(demo / "text" / "Data" / "Old");
  std::ofstream(demo / "text" / "Data" / "Old" / "a.txt") << "одна строка\n";
  std::ofstream(demo / "text" / "b.txt") << "b\n";
  ASSERT_EQ(RunStep("text", demo, build), 0);
  const fs::path made = build / "disk" / "Data" / "Old" / "a.txt";
  ASSERT_TRUE(fs::exists(made));
  EXPECT_EQ((fs::status(made).permissions() & fs::perms::owner_write), fs::perms::none);
  EXPECT_EQ(ReadManifest(build / "demo" / "text.manifest"),
            (std::set<std::string>{"disk/Data/Old/a.txt", "disk/b.txt"}));
  fs::remove_all(demo / "text" / "Data");
  ASSERT_EQ(RunStep("text", demo, build), 0);
  EXPECT_FALSE(fs::exists(made));
  EXPECT_FALSE(fs::exists(build / "disk" / "Data")) << "emptied folders go too";
  EXPECT_TRUE(fs::exists(build / "disk" / "b.txt"));

  // A source that fails keeps the old manifest's entries, so a later run still cleans up.
  std::ofstream(demo / "text" / "c.txt") << "4×4\n";
  EXPECT_NE(RunStep("text", demo, build), 0);
  EXPECT_TRUE(ReadManifest(build / "demo" / "text.manifest").contains("disk/b.txt"));
}

// Nothing a step generates is kept among the sources.
TEST(DiskStepsTest, NoGeneratedKindOfFileIsUnderDemo) {
  const std::set<std::string> generated = {
      ".bmp", ".jpg", ".wav", ".avi", ".m14", ".tra", ".bmk", ".grp", ".ord",   ".num",
      ".lab", ".ev",  ".hot", ".id",  ".ico", ".cur", ".db",  ".png", ".stamp", ".manifest"};
  for (const auto& entry : fs::recursive_directory_iterator(kDemo)) {
    if (!entry.is_regular_file()) continue;
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_FALSE(generated.contains(extension)) << entry.path() << " is a generated kind of file";
  }
}

}  // namespace
}  // namespace lexo::disk
