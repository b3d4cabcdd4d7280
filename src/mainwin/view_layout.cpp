// Article view arithmetic: the split among views, one view's frames, bands and band releases.
#include "mainwin/view_layout.h"

#include <algorithm>

namespace lexo {

// A single view gets kind 0 and no bands. At four or more views every view gets kind 2 with both
// bands. Otherwise every view gets kind 1 and a bottom band, and only the first also gets a top
// band. For example, with three views index 0 gives {1, top|bottom} and index 2 gives {1, bottom}.
Arrangement ArrangementFor(int index, int count) {
  if (count <= 1) return {0, 0};
  if (count >= kMaxArticleViews) return {2, separator::kTop | separator::kBottom};
  if (index == 0) return {1, separator::kTop | separator::kBottom};
  return {1, separator::kBottom};
}

std::vector<plat::Rect> StackViews(const plat::Rect& client, int menuHeight, int count) {
  std::vector<plat::Rect> views;
  if (count <= 0) return views;
  plat::Rect area = client;
  area.top += menuHeight + kViewAreaTopGap;
  // Every view gets the same integer share of the area. A 439-pixel area split three ways gives
  // 146 each, leaving 1 pixel unused at the bottom.
  int height = area.Height() / count;
  int top = area.top;
  for (int i = 0; i < count; ++i) {
    views.push_back({area.left, top, area.right, top + height});
    top += height;
  }
  return views;
}

int BodyLeft(int layoutSize) {
  switch (layoutSize) {
    case layout_size::kMedium:
      return 131;
    case layout_size::kLarge:
      return 3;
    // kSmall and any unknown layout size fall here.
    default:
      return 366;
  }
}

int HeadingMeasureWidth(const plat::Rect& view, bool hasToolBar) {
  // Beside a tool bar the width is fixed, whatever the view's width is.
  return hasToolBar ? kHeadingWidthWithToolBar : view.right - 1;
}

ViewFrames FramesForView(const plat::Rect& view, int headingHeight, int layoutSize,
                         bool hasToolBar) {
  // toolBar stays default-constructed when there is no tool bar. The heading and the tool bar
  // share the top h rows, and the body fills the rest of the view, inset 3 pixels on the right and
  // bottom.
  ViewFrames frames;
  int h = headingHeight;
  if (hasToolBar) frames.toolBar = {kToolBarLeft, view.top, view.right - 1, view.top + h};
  frames.body = {BodyLeft(layoutSize), view.top + h, view.right - 3, view.bottom - 3};
  frames.heading = {1, view.top, hasToolBar ? kToolBarLeft : view.right - 1, view.top + h};
  frames.strip = {kStripLeft, view.top + h + kStripGap};
  return frames;
}

BarPlacement PlaceBars(const plat::Rect& view, int headingHeight, int stripLayoutSize,
                       const plat::Rect& column, const plat::Rect& north, const plat::Rect& south,
                       bool largeExists, bool smallExists) {
  // `south` carries its width and height in right and bottom.
  int southBottom = south.top + south.bottom;
  bool empty = column.bottom == 0 && south.bottom == 0 && north.bottom == 0;
  int y = empty ? view.top + headingHeight + kStripGap : view.bottom - kBarBottomOffset;
  auto fits = [&](int height) {
    // A bar must end at least 2 pixels above the view's bottom, and with filled content it must
    // start at or below all three bottoms. A large bar at y 488 ends at 589, which is within 598.
    if (y + height > view.bottom - 2) return false;
    if (empty) return true;
    return y >= column.bottom && y >= southBottom && y >= north.bottom;
  };
  BarPlacement bars;
  // Both rectangles are always filled in; the placed flags alone say whether a bar is used.
  bars.large = {kLargeBarLeft, y, kLargeBarLeft + kLargeBarSize.width, y + kLargeBarSize.height};
  bars.small = {kSmallBarLeft, y, kSmallBarLeft + kSmallBarSize.width, y + kSmallBarSize.height};
  bars.largePlaced =
      largeExists && stripLayoutSize == layout_size::kSmall && fits(kLargeBarSize.height);
  bars.smallPlaced =
      smallExists && stripLayoutSize == layout_size::kMedium && fits(kSmallBarSize.height);
  return bars;
}

plat::Rect SeparatorBand(int separators, int whichBand, const plat::Rect& body,
                         const plat::Rect& toolBar) {
  // The bottom band is the body's last 3 rows. The top band is the 3 rows just above the tool bar.
  if (whichBand == band::kBottom && (separators & separator::kBottom)) {
    return {3, body.bottom - kBandHeight, body.right, body.bottom};
  }
  if (whichBand == band::kTop && (separators & separator::kTop)) {
    return {3, toolBar.top - kBandHeight, toolBar.right, toolBar.top};
  }
  return {};
}

BandDrag StartBandDrag(const std::vector<plat::Rect>& views, int index, int whichBand,
                       const plat::Rect& bandRect, int pointerY, int clientHeight, int menuHeight) {
  BandDrag drag;
  // A bad index answers a drag with band kNone and view -1.
  if (index < 0 || index >= static_cast<int>(views.size())) return drag;
  const plat::Rect& view = views[static_cast<std::size_t>(index)];
  drag.band = whichBand;
  drag.view = index;
  drag.rect = bandRect;
  if (whichBand == band::kTop) {
    // The top band must leave room above it for `index` views at minimum height. With a menu 40
    // high and index 2 that is 61 + 62 = 123. It must also keep this view at least 31 high.
    drag.lowerLimit = menuHeight + kViewAreaTopGap + kMinViewHeight * index;
    drag.upperLimit = view.bottom - kMinViewHeight;
  } else {
    // The bottom band must leave room below it for a band and for the views after this one. With
    // four views, index 1 and a client 600 high, this gives 600 - 3 - 62 = 535.
    int after = static_cast<int>(views.size()) - 1 - index;
    drag.lowerLimit = view.top + kMinViewHeight;
    drag.upperLimit = clientHeight - kBandHeight - kMinViewHeight * after;
  }
  // Kept as pointer less bottom, so the band's top follows the edge it moves.
  drag.grip = pointerY - bandRect.bottom;
  return drag;
}

void MoveBandDrag(BandDrag& drag, int pointerY) {
  // The top is clamped first and the bottom second, so if the limits cross the upper limit wins.
  // For example, with limits 123 and 535 and grip -2, pointer 540 gives a band at 532 to 535.
  int top = std::max(pointerY - drag.grip, drag.lowerLimit);
  int bottom = top + kBandHeight;
  if (bottom > drag.upperLimit) {
    bottom = drag.upperLimit;
    top = bottom - kBandHeight;
  }
  drag.rect.top = top;
  drag.rect.bottom = bottom;
  // Set even when the clamped rectangle is unchanged.
  drag.moved = true;
}

namespace {

// View `index` grows by d towards the first view (step -1) or the last (step +1); the views in
// between give their height above the minimum, the nearest first.
unsigned Grow(std::vector<plat::Rect>& views, int index, int step, int d) {
  int count = static_cast<int>(views.size());
  int gifts = 0;
  int k = -1;
  // Walks outward from the neighbour, adding each view's height above the minimum, until enough is
  // found or the list ends. k is the farthest view visited.
  for (int j = index + step; j >= 0 && j < count; j += step) {
    gifts += std::max(0, views[static_cast<std::size_t>(j)].Height() - kMinViewHeight);
    k = j;
    if (gifts >= d) break;
  }
  // There is no neighbour in that direction, so nothing moves.
  if (k < 0) return 0;
  // The growth is capped at what the neighbours can give. Take views at 0–100, 100–150 and 150–350
  // with view 2 growing up by 100. The gifts are 19 + 69 = 88, so d becomes 88.
  d = std::min(d, gifts);
  if (d <= 0) return 0;
  unsigned changed = 1u << index;
  // What view k must give after the views between it and `index` gave all they had.
  int between = 0;
  for (int j = index + step; j != k; j += step) {
    between += std::max(0, views[static_cast<std::size_t>(j)].Height() - kMinViewHeight);
  }
  plat::Rect& far = views[static_cast<std::size_t>(k)];
  // Continuing the example, between is 19 and keep is 100 - 69 = 31. The result is view 0 at 0–31,
  // view 1 at 31–62 and view 2's top at 62.
  int keep = far.Height() - (d - between);
  if (step < 0) {
    far.bottom = far.top + keep;
    int y = far.bottom;
    for (int j = k + 1; j < index; ++j) {
      views[static_cast<std::size_t>(j)].top = y;
      views[static_cast<std::size_t>(j)].bottom = y + kMinViewHeight;
      y += kMinViewHeight;
    }
    views[static_cast<std::size_t>(index)].top -= d;
  } else {
    far.top = far.bottom - keep;
    int y = far.top;
    for (int j = k - 1; j > index; --j) {
      views[static_cast<std::size_t>(j)].bottom = y;
      views[static_cast<std::size_t>(j)].top = y - kMinViewHeight;
      y -= kMinViewHeight;
    }
    views[static_cast<std::size_t>(index)].bottom += d;
  }
  // Sets a bit for every view from index to k inclusive, including the squeezed ones in between.
  for (int j = std::min(k, index); j <= std::max(k, index); ++j) changed |= 1u << j;
  return changed;
}

}  // namespace

unsigned ReleaseBandAt(std::vector<plat::Rect>& views, int index, int whichBand, int bandTop) {
  int count = static_cast<int>(views.size());
  if (index < 0 || index >= count) return 0;
  plat::Rect& view = views[static_cast<std::size_t>(index)];
  if (whichBand == band::kTop) {
    // A positive d means the band went up, so the view grows into the views above. A negative d
    // shrinks the view from the top, and the view above takes the room.
    int d = view.top - bandTop;
    if (d > 0) return Grow(views, index, -1, d);
    // Moving down needs a view above that takes the room.
    if (d == 0 || index == 0) return 0;
    // Subtracting a negative d moves the top down. For example, top 200 with bandTop 250 gives a
    // top of 250 and a view above ending at 250.
    view.top -= d;
    views[static_cast<std::size_t>(index - 1)].bottom -= d;
    return (1u << index) | (1u << (index - 1));
  }
  if (whichBand == band::kBottom) {
    // The band lies on the body's bottom, which is a band's height above the view's bottom.
    int d = view.bottom - kBandHeight - bandTop;
    // A band below its rest place grows the view into the views after it. A band above it shrinks
    // the view, and the next view's top rises by the same amount.
    if (d < 0) return Grow(views, index, +1, -d);
    if (d == 0 || index + 1 >= count) return 0;
    view.bottom -= d;
    views[static_cast<std::size_t>(index + 1)].top -= d;
    return (1u << index) | (1u << (index + 1));
  }
  return 0;
}

unsigned ReleaseBand(std::vector<plat::Rect>& views, const BandDrag& drag) {
  // A press and release without a move leaves the views alone.
  if (!drag.moved) return 0;
  return ReleaseBandAt(views, drag.view, drag.band, drag.rect.top);
}

}  // namespace lexo
