// Popup article sizes and places: grown to tall content up to 320, kept 2 pixels inside the
// work area.
#include "mainwin/popup_article.h"

#include <gtest/gtest.h>

namespace lexo {
namespace {

TEST(PopupArticleSize, TallContentGrowsToItsLimit) {
  struct Row {
    plat::Size content;
    plat::Size expected;
  };
  const Row rows[] = {
      {{200, 500}, {260, 320}},  // 200 + (320 - 200) / 2
      {{200, 100}, {320, 240}},  // not taller: as asked
      {{200, 240}, {320, 240}}, {{300, 241}, {310, 241}},
      {{401, 300}, {361, 300}},  // 401 + (320 - 401) / 2, the half toward zero: -40
      {{0, 321}, {160, 320}},
  };
  for (const Row& row : rows) {
    plat::Size size = PopupArticleSize(kPopupArticleAskedSize, row.content);
    EXPECT_EQ(size.width, row.expected.width) << row.content.width << "x" << row.content.height;
    EXPECT_EQ(size.height, row.expected.height) << row.content.width << "x" << row.content.height;
  }
}

TEST(PopupArticlePlace, KeptTwoPixelsInsideTheWorkArea) {
  const plat::Rect work{0, 0, 800, 570};
  struct Row {
    plat::Point hotspot;
    plat::Rect expected;
  };
  const Row rows[] = {
      {{100, 100}, {100, 100, 422, 342}},
      {{700, 100}, {476, 100, 798, 342}},  // near the right edge: moved left
      {{0, 0}, {2, 2, 324, 244}},
      {{700, 500}, {476, 326, 798, 568}},
      {{-50, -50}, {2, 2, 324, 244}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlacePopupArticle(row.hotspot, {320, 240}, work), row.expected)
        << row.hotspot.x << "," << row.hotspot.y;
  }
  // Wider than the work area: the left edge wins.
  EXPECT_EQ(PlacePopupArticle({300, 10}, {900, 100}, work).left, 2);
}

}  // namespace
}  // namespace lexo
