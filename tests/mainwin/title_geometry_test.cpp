// Where the title screen's parts go for a window size, before and after a resize.
#include <gtest/gtest.h>

#include "mainwin/title_geometry.h"

namespace lexo {
namespace {

TEST(TitleGeometryTest, AreaColumnAndBarForEachSize) {
  struct Case {
    int width, height;
    plat::Point initial;  // as first built
    plat::Point resized;  // after a resize to the same size
    int columnEdge;       // the right edge the title column keeps 9 px from
    plat::Rect bar;       // a 30 px advertisement bar after the resize
  };
  const Case cases[] = {
      {800, 599, {0, 20}, {0, 21}, 799, {1, 568, 799, 598}},
      {1024, 768, {112, 104}, {112, 104}, 912, {113, 653, 911, 683}},
      {700, 500, {-50, -29}, {-100, 21}, 699, {1, 469, 699, 499}},
      {630, 450, {-85, -54}, {-170, 21}, 629, {1, 419, 629, 449}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_EQ(InitialTitleArea(c.width, c.height, kTopMarginWithCaption), c.initial);
    plat::Point resized = ResizedTitleArea(c.width, c.height, kTopMarginWithCaption);
    EXPECT_EQ(resized, c.resized);
    EXPECT_EQ(TitleColumnEdge(c.width, resized.x), c.columnEdge);
    EXPECT_EQ(AdvertBarRect(resized, c.height, 30), c.bar);
  }
  // A 302 px object: at 800 wide the first placement and the resize rule agree.
  EXPECT_EQ(kTitleColumnOrigin.x + 302 + kTitleColumnGap, 799);
}

}  // namespace
}  // namespace lexo
