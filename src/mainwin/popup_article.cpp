// Popup article arithmetic.
#include "mainwin/popup_article.h"

#include <algorithm>

namespace lexo {

plat::Size PopupArticleSize(plat::Size asked, plat::Size content) {
  // Content that fits the asked height keeps the asked size exactly, even when the content is
  // wider than asked.
  if (content.height <= asked.height) return asked;
  // Asked 320x240 and content 200x400 give width 200 + 120/2 = 260 and height min(400, 320) = 320;
  // content 400 wide gives 400 + (-80)/2 = 360.
  return {content.width + (asked.width - content.width) / 2,
          std::min(content.height, kPopupArticleMaxHeight)};
}

plat::Rect PlacePopupArticle(plat::Point hotspotTopLeft, plat::Size size, const plat::Rect& work) {
  const int m = kPopupArticleScreenMargin;
  plat::Rect box{hotspotTopLeft.x, hotspotTopLeft.y, hotspotTopLeft.x + size.width + 2,
                 hotspotTopLeft.y + size.height + 2};
  auto shift = [&box](int dx, int dy) {
    box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  };
  // Left is checked after right, so a box wider than the bounds ends at the left margin; top
  // likewise wins over bottom.
  if (box.right > work.right - m) shift(work.right - m - box.right, 0);
  if (box.left < work.left + m) shift(work.left + m - box.left, 0);
  if (box.bottom > work.bottom - m) shift(0, work.bottom - m - box.bottom);
  if (box.top < work.top + m) shift(0, work.top + m - box.top);
  return box;
}

plat::Rect PopupArticleBounds(const plat::Rect& work, const plat::Rect& mainWindow) {
  plat::Rect inside = work.Intersect(mainWindow);
  return inside.IsEmpty() ? work : inside;
}

}  // namespace lexo
