// The article view's previews: the north area under the tool bar and the three ways the south
// preview fits (or does not) between the north preview and the view's bottom.
#include "mainwin/preview_layout.h"

#include <gtest/gtest.h>

namespace lexo {
namespace {

TEST(PreviewLayoutTest, NorthAreaUnderTheToolBar) {
  EXPECT_EQ(NorthPreviewArea({0, 41, 800, 600}, 30), (plat::Rect{128, 88, 365, 295}));
  EXPECT_EQ(NorthPreviewArea({0, 300, 800, 600}, 27), (plat::Rect{128, 344, 365, 551}));
}

TEST(PreviewLayoutTest, SouthFitsUnderTheNorth) {
  // The north window: x 150, 200 wide, its bottom at NB.
  auto north = [](int bottom) { return plat::Rect{150, bottom - 120, 350, bottom}; };
  struct Case {
    const char* name;
    int northBottom;
    int viewBottom;
    int screenRoom;
    SouthPreviewFit fit;
  };
  const Case cases[] = {
      {"room for 125, the maximum from the screen",
       300,
       600,
       800,
       {true, {150, 300, 200, 125}, 0, 325}},
      {"room for 125, a low screen raises the maximum to 125",
       300,
       600,
       500,
       {true, {150, 300, 200, 125}, 0, 125}},
      {"exactly 125 below", 300, 425, 800, {true, {150, 300, 200, 125}, 0, 325}},
      {"less than 125: the rest less 3", 300, 400, 800, {true, {150, 300, 200, 97}, 0, 97}},
      {"45 left: still placed", 300, 345, 800, {true, {150, 300, 200, 42}, 0, 42}},
      {"44 left: not placed", 300, 344, 800, {false, {}, 0, 0}},
      {"nothing left", 300, 290, 800, {false, {}, 0, 0}},
  };
  for (const Case& c : cases) {
    SouthPreviewFit fit = FitSouthPreview(north(c.northBottom), c.viewBottom, c.screenRoom);
    EXPECT_EQ(fit.placed, c.fit.placed) << c.name;
    EXPECT_EQ(fit.rect, c.fit.rect) << c.name;
    EXPECT_EQ(fit.minimum, c.fit.minimum) << c.name;
    EXPECT_EQ(fit.maximum, c.fit.maximum) << c.name;
  }
}

}  // namespace
}  // namespace lexo
