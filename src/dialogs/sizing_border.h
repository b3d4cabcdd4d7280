// The sizing border of a resizable dialog: zones along the left, right and bottom edges that
// show sizing cursors and drag the window's edges with XOR rectangles on the screen.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "plat/geometry.h"
#include "plat/window.h"
#include "window/bitmap.h"
#include "window/picture_store.h"

namespace lexo {

namespace sizing_zone {
inline constexpr int kNone = 0;
inline constexpr int kLeft = 1;
inline constexpr int kBottomLeft = 2;
inline constexpr int kRight = 3;
inline constexpr int kBottomRight = 4;
inline constexpr int kBottom = 5;
}  // namespace sizing_zone

// Cursor resources of the zones: side edges, bottom edge, bottom-left, bottom-right.
inline constexpr std::array<int, 4> kSizingCursorIds = {182, 176, 181, 179};

class SizingBorder {
 public:
  // Cursors in the order normal, side edges, bottom edge, bottom-left, bottom-right. Clears
  // the dialog's class cursor (for every window of the class) so that the border sets it.
  SizingBorder(plat::Window dialog, std::string_view pictureName, int side, int bottom,
               const std::array<plat::CursorShape, 5>& cursors);
  ~SizingBorder();
  SizingBorder(const SizingBorder&) = delete;
  SizingBorder& operator=(const SizingBorder&) = delete;

  // The zone under a point of the client area.
  int ZoneAt(plat::Point client) const;
  // True when the move was the border's: a cursor shown, or a drag step.
  bool MouseMove(plat::Point client);
  // True when the press starts a drag.
  bool LeftDown(plat::Point client);
  // Ends a drag: the dialog gets WM_XFRAMESTATE with the rectangle.
  void LeftUp();
  bool Dragging() const { return zone_ != sizing_zone::kNone; }
  const plat::Rect& DragRect() const { return dragRect_; }
  const Bitmap* Picture() const;

 private:
  plat::Rect Follow(plat::Point screen) const;

  plat::Window dialog_;
  int side_;
  int bottom_;
  int zone_ = sizing_zone::kNone;
  plat::Point grab_;     // the pointer's distance from the edges it moves
  plat::Rect dragRect_;  // screen
  StoredPicture* picture_ = nullptr;
  std::array<plat::CursorShape, 5> cursors_;
};

}  // namespace lexo
