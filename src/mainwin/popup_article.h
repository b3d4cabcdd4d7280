// The size and place of a popup article: the asked size grown to its content (up to a limit)
// and the box kept inside the main window and the work area with a small margin.
#pragma once

#include <string>

#include "plat/geometry.h"
#include "plat/window.h"

namespace lexo {

inline constexpr int kPopupArticleMaxHeight = 320;
inline constexpr plat::Size kPopupArticleAskedSize{320, 240};
inline constexpr int kPopupArticleScreenMargin = 2;
inline constexpr const char* kPopupArticleBorder = "?Border_1";

// A popup article asked for by a window other than an article pane (code 351): the context
// text, the hotspot in the client coordinates of `window`, and the asked size.
struct PopupArticleRequest {
  std::string text;
  plat::Rect hotspot;
  plat::Size size = kPopupArticleAskedSize;
  plat::Window window;
};

// Content taller than asked: its height, at most 320, and a width halfway from the content's
// to the asked one (toward zero). Otherwise the asked size.
plat::Size PopupArticleSize(plat::Size asked, plat::Size content);

// The popup's frame: (width + 2) x (height + 2) from the hotspot's top-left corner, moved back
// so that 2 pixels stay free at every edge of the work area, right and left first, then
// bottom and top.
plat::Rect PlacePopupArticle(plat::Point hotspotTopLeft, plat::Size size, const plat::Rect& work);

// Where a popup may lie: the part of the work area the main window covers (screen coordinates),
// so a link near the window's edge opens its popup over the window, not past it. The work area
// alone when the window lies outside it.
plat::Rect PopupArticleBounds(const plat::Rect& work, const plat::Rect& mainWindow);

}  // namespace lexo
