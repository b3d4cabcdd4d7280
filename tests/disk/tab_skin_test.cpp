// The tab strips of the demo skins: a folder reads a tab's level as bits (1 current, 2 marked),
// so every row must show exactly its bits: the current tab's bar on rows 1 and 3 only, the mark
// on rows 2 and 3 only.
#include <gtest/gtest.h>

#include <filesystem>

#include "gen/skins/skin_set.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;

TEST(TabSkinTest, EachRowShowsTheCurrentAndMarkedBitsOfItsLevel) {
  const fs::path demo = fs::path(LEXO_SOURCE_DIR) / "demo";
  std::vector<std::string> errors;
  SkinError error = [&](const SourcePlace& place, std::string_view message) {
    errors.push_back(Located(place, message));
  };
  auto set = LoadSkinSet(
      demo / "skins" / "style.txt", demo / "skins", [](const fs::path& p) { return p.string(); },
      error);
  ASSERT_TRUE(set) << (errors.empty() ? "" : errors[0]);
  const plat::Colour teal = set->style.Colour("teal");
  int strips = 0;
  for (const auto& skin : set->skins) {
    if (skin.painter != "tabs") continue;
    SCOPED_TRACE(skin.path);
    ++strips;
    auto image = PaintSkin(skin, set->style, error);
    ASSERT_TRUE(image);
    const int levels = skin.IntParam("levels", 2);
    // Left of any label: the bar's and the mark's places in the first tab.
    const int x = 12;
    for (int level = 0; level < levels; ++level) {
      SCOPED_TRACE(level);
      const int top = level * skin.height;
      const bool bar = image->bitmap.ColourAt(x, top + 3) == teal;
      const bool mark = image->bitmap.ColourAt(x, top + skin.height - 3) == teal;
      EXPECT_EQ(bar, (level & 1) != 0);
      EXPECT_EQ(mark, (level & 2) != 0);
    }
  }
  // The dictionaries' four-level strip is among them.
  EXPECT_GE(strips, 2);
}

}  // namespace
}  // namespace lexo::disk
