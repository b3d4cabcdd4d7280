// Where the article views of the main screen go: the split of the area among up to four views,
// the places of one view's windows, its separator bands and what a dragged band does to the
// views. Pure arithmetic, so every rule can be checked without windows.
#pragma once

#include <vector>

#include "plat/geometry.h"

namespace lexo {

// Layout sizes: how wide the column left of the article body is.
namespace layout_size {
inline constexpr int kSmall = 0;
inline constexpr int kMedium = 1;
inline constexpr int kLarge = 2;
}  // namespace layout_size

inline constexpr int kMaxArticleViews = 4;
// The views start this far below the section menu's bottom edge.
inline constexpr int kViewAreaTopGap = 21;
// A view never gets smaller than this while bands are dragged.
inline constexpr int kMinViewHeight = 31;
inline constexpr int kBandHeight = 3;
// The heading is measured at this width beside a tool bar; the tool bar starts at 365.
inline constexpr int kHeadingWidthWithToolBar = 364;
inline constexpr int kToolBarLeft = 365;
inline constexpr int kMinHeadingHeight = 27;
// The thumbnail strip's and the internet bars' offset from the view's left and heading.
inline constexpr int kStripLeft = 14;
inline constexpr int kStripGap = 14;
inline constexpr plat::Size kLargeBarSize{340, 101};
inline constexpr plat::Size kSmallBarSize{112, 101};
inline constexpr int kLargeBarLeft = 14;
inline constexpr int kSmallBarLeft = 15;
// With a filled column the bars sit this far above the view's bottom.
inline constexpr int kBarBottomOffset = 112;

// Separator bands of a view.
namespace band {
inline constexpr int kNone = 0;
inline constexpr int kBottom = 6;
inline constexpr int kTop = 7;
}  // namespace band

// Separator flags of a view: a band above the tool bar, a band at the body's bottom.
namespace separator {
inline constexpr int kTop = 1;
inline constexpr int kBottom = 2;
}  // namespace separator

// How a view's tool bar and bands look for its place among n views.
struct Arrangement {
  int barKind = 0;  // the tool bar's close/full/duplicate setting
  int separators = 0;
  friend bool operator==(const Arrangement&, const Arrangement&) = default;
};
Arrangement ArrangementFor(int index, int count);

// The rectangles of n views stacked in the client area below a section menu of the given height;
// the remainder of the integer division stays unused at the bottom.
std::vector<plat::Rect> StackViews(const plat::Rect& client, int menuHeight, int count);

// The left edge of the article body for a layout size.
int BodyLeft(int layoutSize);

// The windows of one view laid out in R with heading height h.
struct ViewFrames {
  plat::Rect toolBar;  // empty without a tool bar
  plat::Rect heading;
  plat::Rect body;
  plat::Point strip;  // the strip's top-left; it runs down to R.bottom
};
ViewFrames FramesForView(const plat::Rect& view, int headingHeight, int layoutSize,
                         bool hasToolBar);
// The width the heading is measured at.
int HeadingMeasureWidth(const plat::Rect& view, bool hasToolBar);

// The internet bars' places and whether each is placed. `column` is the strip's whole rectangle,
// `north` the north preview's rectangle, `south` the south preview's as left, top, width, height.
struct BarPlacement {
  plat::Rect large;
  plat::Rect small;
  bool largePlaced = false;
  bool smallPlaced = false;
};
BarPlacement PlaceBars(const plat::Rect& view, int headingHeight, int stripLayoutSize,
                       const plat::Rect& column, const plat::Rect& north, const plat::Rect& south,
                       bool largeExists, bool smallExists);

// The band's rectangle; empty when the separator flags have no such band.
plat::Rect SeparatorBand(int separators, int whichBand, const plat::Rect& body,
                         const plat::Rect& toolBar);

// A band being dragged, all in client coordinates of the main window.
struct BandDrag {
  int band = band::kNone;
  int view = -1;
  plat::Rect rect;
  int lowerLimit = 0;  // the lowest the band's top may go
  int upperLimit = 0;  // the highest the band's bottom may go
  int grip = 0;        // pointer y less the band's bottom at the start
  bool moved = false;
};
// Starts dragging `whichBand` of view `index` at pointer y `pointerY`.
BandDrag StartBandDrag(const std::vector<plat::Rect>& views, int index, int whichBand,
                       const plat::Rect& bandRect, int pointerY, int clientHeight, int menuHeight);
// The band follows the pointer within its limits.
void MoveBandDrag(BandDrag& drag, int pointerY);
// Applies the release: every view that changed gets its new rectangle; answers a bit per
// changed view.
unsigned ReleaseBand(std::vector<plat::Rect>& views, const BandDrag& drag);
// The same from the band's final top y alone.
unsigned ReleaseBandAt(std::vector<plat::Rect>& views, int index, int whichBand, int bandTop);

}  // namespace lexo
