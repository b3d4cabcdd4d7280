// Where the title screen's parts go for a window size: the 800 x 580 title area, the column of
// title objects at its right, and the advertisement bar along its foot. Pure functions, so the
// rules can be checked for any size.
#pragma once

#include "plat/geometry.h"

namespace lexo {

inline constexpr int kTitleAreaWidth = 800;
inline constexpr int kTitleAreaHeight = 580;
// The first title object's offset in the area; the column's gap to the right edge.
inline constexpr plat::Point kTitleColumnOrigin{488, 126};
inline constexpr int kTitleColumnGap = 9;
// The collage picture's top in the area.
inline constexpr int kCollageTop = 386;
// Top client margin: under a caption, else under a one-pixel border.
inline constexpr int kTopMarginWithCaption = 21;
inline constexpr int kTopMarginWithoutCaption = 1;

// The area's origin as the window is first built (C++ division: it may round towards zero on
// either side).
inline plat::Point InitialTitleArea(int width, int height, int topMargin) {
  return {(width - kTitleAreaWidth) / 2, topMargin + (height - topMargin - kTitleAreaHeight) / 2};
}

// The area's origin after a resize: centred where it fits, else against the right or top.
inline plat::Point ResizedTitleArea(int width, int height, int topMargin) {
  int left = width > kTitleAreaWidth ? (width - kTitleAreaWidth) / 2 : width - kTitleAreaWidth;
  int top = height - topMargin > kTitleAreaHeight
                ? topMargin + (height - topMargin - kTitleAreaHeight) / 2
                : topMargin;
  return {left, top};
}

// The right edge the title column keeps its gap to after a resize.
inline int TitleColumnEdge(int width, int areaLeft) {
  return width > kTitleAreaWidth ? areaLeft + kTitleAreaWidth : width - 1;
}

// The advertisement bar of height `barHeight` along the area's foot.
inline plat::Rect AdvertBarRect(plat::Point area, int height, int barHeight) {
  int left = area.x < 0 ? 1 : area.x + 1;
  int barWidth = area.x < 0 ? area.x + kTitleAreaWidth - 2 : kTitleAreaWidth - 2;
  int areaBottom = area.y + kTitleAreaHeight;
  int bottom = height > areaBottom ? areaBottom - 1 : height - 1;
  return {left, bottom - barHeight, left + barWidth, bottom};
}

}  // namespace lexo
