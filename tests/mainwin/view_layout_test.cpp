// The article views' arithmetic: the split among views, one view's frames and bars, bands and
// what releasing a dragged band does to two, three and four views.
#include "mainwin/view_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexo {
namespace {

using Rects = std::vector<plat::Rect>;

// A section menu 20 px high: the views start at 41.
constexpr int kMenu = 20;
// The views' top edge: menu height plus the gap, 20 + 21 = 41, where every expected rectangle in
// this file begins.
constexpr int kAreaTop = kMenu + kViewAreaTopGap;

// StackViews gives each view the area height divided by the count, rounded down, stacking them
// from kAreaTop; any remainder is left below the last view.
TEST(ViewLayoutTest, StackViewsSplitsTheAreaAndLeavesTheRemainder) {
  struct Case {
    int areaHeight;
    int count;
    int height;
  };
  // With 601 px and 2 views each gets 300, so the last view ends at 41 + 600 = 641 and 1 px stays
  // unused; with 1 view the whole 601 is used.
  const Case cases[] = {{600, 1, 600}, {600, 2, 300}, {600, 3, 200}, {600, 4, 150},
                        {601, 1, 601}, {601, 2, 300}, {601, 3, 200}, {601, 4, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.areaHeight << " px, " << c.count << " views");
    Rects views = StackViews({0, 0, 800, kAreaTop + c.areaHeight}, kMenu, c.count);
    ASSERT_EQ(views.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(views[i],
                (plat::Rect{0, kAreaTop + i * c.height, 800, kAreaTop + (i + 1) * c.height}));
    }
  }
  // Asking for no views returns an empty list.
  EXPECT_TRUE(StackViews({0, 0, 800, 600}, kMenu, 0).empty());
}

// With a 40 px heading, only the body's left edge depends on the layout size (366, 131, 3).
// Without a tool bar, the heading takes the whole row and the tool bar rectangle is empty.
TEST(ViewLayoutTest, FramesPerLayoutSize) {
  const plat::Rect view{0, 41, 800, 600};
  struct Case {
    int size;
    bool toolBar;
    plat::Rect body;
    plat::Rect heading;
    plat::Rect toolBarRect;
  };
  const Case cases[] = {
      {layout_size::kSmall, true, {366, 81, 797, 597}, {1, 41, 365, 81}, {365, 41, 799, 81}},
      {layout_size::kMedium, true, {131, 81, 797, 597}, {1, 41, 365, 81}, {365, 41, 799, 81}},
      {layout_size::kLarge, true, {3, 81, 797, 597}, {1, 41, 365, 81}, {365, 41, 799, 81}},
      {layout_size::kSmall, false, {366, 81, 797, 597}, {1, 41, 799, 81}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " tool bar " << c.toolBar);
    ViewFrames frames = FramesForView(view, 40, c.size, c.toolBar);
    EXPECT_EQ(frames.body, c.body);
    EXPECT_EQ(frames.heading, c.heading);
    EXPECT_EQ(frames.toolBar, c.toolBarRect);
    // The strip's origin does not depend on size or tool bar: 14 px from the left, and 14 below
    // the heading's bottom (41 + 40 = 81), so y is 95.
    EXPECT_EQ(frames.strip, (plat::Point{14, 41 + 40 + 14}));
  }
  // Sharing the row with the tool bar narrows the width the heading is measured in to 364.
  EXPECT_EQ(HeadingMeasureWidth(view, true), 364);
  EXPECT_EQ(HeadingMeasureWidth(view, false), 799);
}

// The large bar is always 340 wide at x 14 and the small one 112 wide at x 15. The large bar's y
// is computed and checked even when it is not placed.
TEST(ViewLayoutTest, InternetBarsPlacement) {
  const int h = 40;
  struct Case {
    const char* name;
    plat::Rect view;
    int size;
    plat::Rect column;
    plat::Rect north;
    plat::Rect south;  // left, top, width, height
    bool largePlaced;
    bool smallPlaced;
    int y;
  };
  // Tall-enough case: the view runs 100 to 257, 157 = 40 + 117 px. y is 100 + 40 + 14 = 154. One
  // pixel less and the large bar is not placed.
  const Case cases[] = {
      // Empty column: the bar goes under the heading; it needs h + 14 + 101 + 2 = h + 117.
      {"empty, tall enough", {0, 100, 800, 100 + h + 117}, 0, {}, {}, {}, true, false, 154},
      {"empty, one short", {0, 100, 800, 100 + h + 116}, 0, {}, {}, {}, false, false, 154},
      {"medium size places the small bar", {0, 100, 800, 600}, 1, {}, {}, {}, false, true, 154},
      {"large size places none", {0, 100, 800, 600}, 2, {}, {}, {}, false, false, 154},
      // A filled column: the bar goes 112 above the bottom, never over what is above it.
      {"below the strip", {0, 0, 800, 600}, 0, {14, 54, 128, 300}, {}, {}, true, false, 488},
      {"strip reaches down", {0, 0, 800, 600}, 0, {14, 54, 128, 500}, {}, {}, false, false, 488},
      {"south preview reaches down",
       {0, 0, 800, 600},
       0,
       {},
       {},
       {14, 300, 340, 200},
       false,
       false,
       488},
      {"north preview above", {0, 0, 800, 600}, 0, {}, {14, 54, 354, 400}, {}, true, false, 488},
  };
  // The last two arguments are true here, so only the view, size and the three occupied rectangles
  // decide placement.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarPlacement bars = PlaceBars(c.view, h, c.size, c.column, c.north, c.south, true, true);
    EXPECT_EQ(bars.largePlaced, c.largePlaced);
    EXPECT_EQ(bars.smallPlaced, c.smallPlaced);
    EXPECT_EQ(bars.large.top, c.y);
    EXPECT_EQ(bars.large.left, 14);
    EXPECT_EQ(bars.large.Width(), 340);
    EXPECT_EQ(bars.small.left, 15);
    EXPECT_EQ(bars.small.Width(), 112);
  }
  // With both final flags false, the large bar is not placed even on an empty 600 px view.
  BarPlacement none = PlaceBars({0, 0, 800, 600}, h, 0, {}, {}, {}, false, false);
  EXPECT_FALSE(none.largePlaced);
}

// In these cases, arrangement separators 3 give both bands, 2 gives only the bottom band, and 0
// gives none. A single view gets neither.
TEST(ViewLayoutTest, SeparatorBandsPerArrangement) {
  const plat::Rect body{366, 81, 797, 297};
  const plat::Rect toolBar{365, 41, 799, 81};
  struct Case {
    int index;
    int count;
    Arrangement arrangement;
    bool top;
    bool bottom;
  };
  const Case cases[] = {
      {0, 1, {0, 0}, false, false}, {0, 2, {1, 3}, true, true},  {1, 2, {1, 2}, false, true},
      {0, 3, {1, 3}, true, true},   {2, 3, {1, 2}, false, true}, {0, 4, {2, 3}, true, true},
      {3, 4, {2, 3}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.index << " of " << c.count);
    Arrangement a = ArrangementFor(c.index, c.count);
    EXPECT_EQ(a, c.arrangement);
    plat::Rect top = SeparatorBand(a.separators, band::kTop, body, toolBar);
    plat::Rect bottom = SeparatorBand(a.separators, band::kBottom, body, toolBar);
    // The top band is the 3 rows above the tool bar's top (41) and reaches the tool bar's right
    // edge (799). The bottom band is the body's last 3 rows and reaches the body's right edge
    // (797).
    const plat::Rect topBand{3, 38, 799, 41};
    const plat::Rect bottomBand{3, 294, 797, 297};
    EXPECT_EQ(top, c.top ? topBand : plat::Rect{});
    EXPECT_EQ(bottom, c.bottom ? bottomBand : plat::Rect{});
  }
}

// Views of 200 px from y 41, contiguous.
Rects Even(int count, int height = 200) {
  Rects views;
  for (int i = 0; i < count; ++i) {
    views.push_back({0, kAreaTop + i * height, 800, kAreaTop + (i + 1) * height});
  }
  return views;
}

// bandTop is the y where the dragged band is released. changed has bit i set when view i moved, so
// 0b110 means views 1 and 2 moved.
struct ReleaseCase {
  const char* name;
  Rects views;
  int index;
  int band;
  int bandTop;
  Rects expected;
  unsigned changed;
};

class BandReleaseTest : public testing::TestWithParam<ReleaseCase> {};

// ReleaseBandAt returns the changed mask. A top band's release y becomes the new view boundary. A
// bottom band's boundary is 3 px lower, so 138 puts it at 141.
TEST_P(BandReleaseTest, MovesTheViews) {
  const ReleaseCase& c = GetParam();
  Rects views = c.views;
  EXPECT_EQ(ReleaseBandAt(views, c.index, c.band, c.bandTop), c.changed);
  EXPECT_EQ(views, c.expected);
  // The views still tile the area they had, none below the minimum.
  for (std::size_t i = 0; i + 1 < views.size(); ++i) EXPECT_EQ(views[i].bottom, views[i + 1].top);
  // From the cases, kMinViewHeight is 31: every clamped view ends exactly 31 px tall.
  for (const plat::Rect& r : views) EXPECT_GE(r.Height(), kMinViewHeight);
}

// Views from y 41: 41-241, 241-441, 441-641, 641-841.
const ReleaseCase kReleases[] = {
    {"top band of the second of two grows up",
     Even(2),
     1,
     band::kTop,
     141,
     {{0, 41, 800, 141}, {0, 141, 800, 441}},
     0b11},
    {"top band of the second of two shrinks down",
     Even(2),
     1,
     band::kTop,
     341,
     {{0, 41, 800, 341}, {0, 341, 800, 441}},
     0b11},
    {"top band of the second of two at the limit leaves 31",
     Even(2),
     1,
     band::kTop,
     41 + 31,
     {{0, 41, 800, 72}, {0, 72, 800, 441}},
     0b11},
    {"top band beyond what the views above can give stops at 31",
     Even(2),
     1,
     band::kTop,
     0,
     {{0, 41, 800, 72}, {0, 72, 800, 441}},
     0b11},
    {"third of three to its lower limit leaves 31 + 31",
     Even(3),
     2,
     band::kTop,
     41 + 62,
     {{0, 41, 800, 72}, {0, 72, 800, 103}, {0, 103, 800, 641}},
     0b111},
    {"third of three: the nearest view gives first",
     Even(3),
     2,
     band::kTop,
     341,
     {{0, 41, 800, 241}, {0, 241, 800, 341}, {0, 341, 800, 641}},
     0b110},
    {"third of three: the second gives all, the first the rest",
     Even(3),
     2,
     band::kTop,
     141,
     {{0, 41, 800, 110}, {0, 110, 800, 141}, {0, 141, 800, 641}},
     0b111},
    {"top band of the fourth of four down",
     Even(4),
     3,
     band::kTop,
     741,
     {{0, 41, 800, 241}, {0, 241, 800, 441}, {0, 441, 800, 741}, {0, 741, 800, 841}},
     0b1100},
    {"top band of the fourth of four up through three",
     Even(4),
     3,
     band::kTop,
     241,
     {{0, 41, 800, 179}, {0, 179, 800, 210}, {0, 210, 800, 241}, {0, 241, 800, 841}},
     0b1111},
    {"bottom band of the first of two shrinks up",
     Even(2),
     0,
     band::kBottom,
     138,
     {{0, 41, 800, 141}, {0, 141, 800, 441}},
     0b11},
    {"bottom band of the first of two grows down",
     Even(2),
     0,
     band::kBottom,
     338,
     {{0, 41, 800, 341}, {0, 341, 800, 441}},
     0b11},
    {"bottom band of the first of three down to the limit",
     Even(3),
     0,
     band::kBottom,
     641 - 62 - 3,
     {{0, 41, 800, 579}, {0, 579, 800, 610}, {0, 610, 800, 641}},
     0b111},
    {"bottom band of the second of four grows through the third only",
     Even(4),
     1,
     band::kBottom,
     438 + 100,
     {{0, 41, 800, 241}, {0, 241, 800, 541}, {0, 541, 800, 641}, {0, 641, 800, 841}},
     0b110},
    {"bottom band of the second of four beyond the last",
     Even(4),
     1,
     band::kBottom,
     2000,
     {{0, 41, 800, 241}, {0, 241, 800, 779}, {0, 779, 800, 810}, {0, 810, 800, 841}},
     0b1110},
    {"bottom band of the second of three shrinks up",
     Even(3),
     1,
     band::kBottom,
     438 - 150,
     {{0, 41, 800, 241}, {0, 241, 800, 291}, {0, 291, 800, 641}},
     0b110},
    {"no move changes nothing", Even(3), 1, band::kBottom, 438, Even(3), 0},
    {"top band of the first view has nothing above", Even(2), 0, band::kTop, 100, Even(2), 0},
    {"bottom band of the last view has nothing below", Even(2), 1, band::kBottom, 300, Even(2), 0},
};

// Each row of kReleases runs as its own test, named by position.
INSTANTIATE_TEST_SUITE_P(Releases, BandReleaseTest, testing::ValuesIn(kReleases));

// The views are stacked from a 641 px client. The band is pressed 1 px inside its top, dragged to
// pointerTo, then released through ReleaseBand.
TEST(ViewLayoutTest, DragKeepsTheBandWithinItsLimits) {
  const int clientHeight = kAreaTop + 600;
  struct Case {
    const char* name;
    int count;
    int index;
    int band;
    int pointerTo;
    Rects expected;
  };
  const Case cases[] = {
      // The pointer goes far up: the top band stops 31 px per view above.
      {"third of three up to its limit",
       3,
       2,
       band::kTop,
       -500,
       {{0, 41, 800, 72}, {0, 72, 800, 103}, {0, 103, 800, 641}}},
      // Far down: the band's bottom stops 31 px above the view's bottom.
      {"top band down to the view's bottom",
       2,
       1,
       band::kTop,
       5000,
       {{0, 41, 800, 607}, {0, 607, 800, 641}}},
      // The bottom band of the first of three: its bottom stops 31 px per view below.
      {"bottom band down to the client's bottom",
       3,
       0,
       band::kBottom,
       5000,
       {{0, 41, 800, 576}, {0, 576, 800, 607}, {0, 607, 800, 641}}},
      {"bottom band up to its view's minimum",
       3,
       0,
       band::kBottom,
       -500,
       {{0, 41, 800, 75}, {0, 75, 800, 441}, {0, 441, 800, 641}}},
  };
  // In the second and fourth cases, the view at the drag's limit ends 34 px tall. In the other
  // two, the views given up shrink to 31.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rects views = StackViews({0, 0, 800, clientHeight}, kMenu, c.count);
    const plat::Rect& view = views[c.index];
    // A top band is the 3 rows just above its view, reaching x 799. A bottom band lies 3 to 6 px
    // above its view's bottom, reaching x 797, matching the bands in SeparatorBandsPerArrangement.
    plat::Rect bandRect = c.band == band::kTop
                              ? plat::Rect{3, view.top - 3, 799, view.top}
                              : plat::Rect{3, view.bottom - 6, 797, view.bottom - 3};
    BandDrag drag =
        StartBandDrag(views, c.index, c.band, bandRect, bandRect.top + 1, clientHeight, kMenu);
    MoveBandDrag(drag, c.pointerTo);
    // However far the pointer goes, the dragged rectangle keeps the band's height; only its
    // position is clamped.
    EXPECT_EQ(drag.rect.Height(), kBandHeight);
    ReleaseBand(views, drag);
    EXPECT_EQ(views, c.expected);
  }
}

// The band at 238..241 is the second view's top band, since that view starts at 241. It is pressed
// at 239 in a 700 px client.
TEST(ViewLayoutTest, PressAndReleaseWithoutMoveChangesNothing) {
  Rects views = Even(3);
  BandDrag drag = StartBandDrag(views, 1, band::kTop, {3, 238, 799, 241}, 239, 700, kMenu);
  // A release with no move in between returns an empty mask.
  EXPECT_EQ(ReleaseBand(views, drag), 0u);
  // Moving back to the press point (239) counts as no move, so the second release also changes
  // nothing.
  MoveBandDrag(drag, 239);
  EXPECT_EQ(ReleaseBand(views, drag), 0u);
  EXPECT_EQ(views, Even(3));
}

}  // namespace
}  // namespace lexo
