// The gallery in the real program on a copy of the demo disk: a rubric and a media group
// together, the slide show, the way to the article and the gallery's own close button; then the
// message for a word no dictionary holds. The shots stay in the build for a reader to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario_run.h"

namespace {

namespace fs = std::filesystem;

TEST(GalleryScenario, RubricAndGroupTogetherThenTheShowAndTheArticle) {
  // The run writes to its disk (the trees of the lists it reads): a linked copy of disk 1 of
  // layout B, not the build's disk.
  const fs::path disk = fs::path(::testing::TempDir()) / "gallery_disk";
  fs::remove_all(disk);
  fs::copy(fs::path(LEXO_BUILD_DIR) / "disk-b" / "disk1", disk,
           fs::copy_options::recursive | fs::copy_options::create_hard_links);
  lexo::testing::RunScenarioScript("gallery", "--disk '" + disk.string() + "'");
  fs::remove_all(disk);
}

}  // namespace
