// Where the article view's two previews go beside the article: the north preview's area under
// the tool bar, and whether and how the south preview fits under the north one. Pure
// arithmetic, so every case can be checked without windows.
#pragma once

#include "plat/geometry.h"

namespace lexo {

// The north preview's area: x 128 to 365, from this far below the tool bar, this high.
inline constexpr int kNorthPreviewLeft = 128;
inline constexpr int kNorthPreviewRight = 365;
inline constexpr int kNorthPreviewGap = 17;
inline constexpr int kNorthPreviewHeight = 207;
// The south preview: its usual height, the least room it needs, the gap above the view's bottom.
inline constexpr int kSouthPreviewHeight = 125;
inline constexpr int kSouthPreviewLeast = 44;
inline constexpr int kSouthPreviewBottomGap = 3;
// Its maximum is the screen below the main window's client top less this.
inline constexpr int kSouthPreviewScreenReserve = 475;
// Media windows of the north preview's topic are picture panes.
inline constexpr int kNorthPreviewPaneClass = 82;
inline constexpr int kNorthPreviewHotspotCursor = 110;
inline constexpr int kSouthPreviewHotspotCursor = 109;
inline constexpr int kSouthPreviewMinimum = 50;
inline constexpr int kSouthPreviewMaximum = 100;

// (left, top, right, bottom) in the main window for a view at `view` whose tool bar is
// `toolBarHeight` high.
plat::Rect NorthPreviewArea(const plat::Rect& view, int toolBarHeight);

struct SouthPreviewFit {
  bool placed = false;
  plat::Rect rect;  // x, y, width, height
  int minimum = 0;
  int maximum = 0;
};
// `north` is the placed north window (left, top, right, bottom in its parent), `viewBottom`
// the view's bottom, `screenRoom` the main window's screen bottom less the screen top of the
// previews' parent.
SouthPreviewFit FitSouthPreview(const plat::Rect& north, int viewBottom, int screenRoom);

}  // namespace lexo
