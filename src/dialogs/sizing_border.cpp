// Resizing a dialog by its edges: zone tests, cursors and the XOR drag, ending in the window
// state message that places the dialog.
#include "dialogs/sizing_border.h"

#include <algorithm>

#include "plat/input.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

namespace zone = sizing_zone;

// Only the left, right and bottom edges have zones, so no drag ever moves the top edge.
bool MovesLeft(int z) {
  return z == zone::kLeft || z == zone::kBottomLeft;
}
bool MovesRight(int z) {
  return z == zone::kRight || z == zone::kBottomRight;
}
bool MovesBottom(int z) {
  return z == zone::kBottom || z == zone::kBottomLeft || z == zone::kBottomRight;
}

// The focus rectangle is drawn by XOR, so drawing the same rectangle twice removes it.
void DrawFocus(const plat::Rect& rect) {
  plat::ScreenCanvas screen;
  screen->FocusRect(rect);
}

}  // namespace

SizingBorder::SizingBorder(plat::Window dialog, std::string_view pictureName, int side, int bottom,
                           const std::array<plat::CursorShape, 5>& cursors)
    : dialog_(dialog), side_(std::max(side, 0)), bottom_(std::max(bottom, 0)), cursors_(cursors) {
  if (PictureStore* store = ProcessPictureStore(); store && !pictureName.empty()) {
    picture_ = store->Acquire(this, pictureName);
  }
  if (plat::IsWindow(dialog_)) plat::SetClassCursor(plat::ClassNameOf(dialog_), std::nullopt);
}

SizingBorder::~SizingBorder() {
  if (PictureStore* store = ProcessPictureStore()) store->Release(this, picture_);
}

const Bitmap* SizingBorder::Picture() const {
  return picture_ ? &picture_->Picture() : nullptr;
}

// On a client area 200 wide with side_ 4, x from 195 to 199 is the right zone. The bottom test
// works the same way, and a point in both becomes a corner zone. The right edge is tested first,
// so on a very narrow window it wins over the left.
int SizingBorder::ZoneAt(plat::Point client) const {
  plat::Rect area = plat::ClientRect(dialog_);
  if (!area.Contains(client)) return zone::kNone;
  int z = zone::kNone;
  if (area.bottom - 1 - client.y <= bottom_) z = zone::kBottom;
  if (area.right - 1 - client.x <= side_) {
    z = z ? zone::kBottomRight : zone::kRight;
  } else if (client.x - area.left <= side_) {
    z = z ? zone::kBottomLeft : zone::kLeft;
  }
  return z;
}

bool SizingBorder::MouseMove(plat::Point client) {
  // Each drag step erases the previous rectangle before it draws the new one.
  if (Dragging()) {
    plat::Rect next = Follow(plat::ClientToScreen(dialog_, client));
    DrawFocus(dragRect_);
    DrawFocus(next);
    dragRect_ = next;
    return true;
  }
  int z = ZoneAt(client);
  switch (z) {
    case zone::kLeft:
    case zone::kRight:
      // Cursor 0 is the normal one, which LeftUp puts back.
      plat::SetCursor(cursors_[1]);
      return true;
    case zone::kBottom:
      plat::SetCursor(cursors_[2]);
      return true;
    case zone::kBottomLeft:
      plat::SetCursor(cursors_[3]);
      return true;
    case zone::kBottomRight:
      plat::SetCursor(cursors_[4]);
      return true;
    default:
      return false;
  }
}

bool SizingBorder::LeftDown(plat::Point client) {
  int z = ZoneAt(client);
  if (z == zone::kNone) return false;
  zone_ = z;
  plat::Rect area = plat::ClientRect(dialog_);
  // grab_ keeps the pointer's distance from the edge it moves: from the left edge for left zones,
  // from the right edge otherwise, and always from the bottom. A press at x=3 on the left edge
  // followed by a move to screen x=500 gives a left edge of 497.
  grab_ = {MovesLeft(z) ? client.x : area.right - client.x, area.bottom - client.y};
  dragRect_ = plat::WindowRect(dialog_);
  plat::SetCapture(dialog_);
  // Drawn now so that every step can take back the one before and the screen ends as it was.
  DrawFocus(dragRect_);
  return true;
}

plat::Rect SizingBorder::Follow(plat::Point screen) const {
  plat::MinMaxInfo limits{};
  // The minimum size is asked of the dialog at every step. With a right edge at 800 and a minimum
  // width of 300, the left edge stops at 500.
  plat::SendMessage(dialog_, plat::msg::kGetMinMaxInfo, 0,
                    reinterpret_cast<plat::SecondParam>(&limits));
  plat::Rect next = dragRect_;
  if (MovesLeft(zone_)) {
    next.left = std::min(screen.x - grab_.x, next.right - limits.minimumTrackSize.x);
  }
  if (MovesRight(zone_)) {
    next.right = std::max(screen.x + grab_.x, next.left + limits.minimumTrackSize.x);
  }
  if (MovesBottom(zone_)) {
    next.bottom = std::max(screen.y + grab_.y, next.top + limits.minimumTrackSize.y);
  }
  return next;
}

void SizingBorder::LeftUp() {
  if (!Dragging()) return;
  // The last rectangle is erased before the message, so the screen is restored before the dialog
  // moves.
  DrawFocus(dragRect_);
  plat::Rect placed = dragRect_;
  // The drag state is cleared first, so the dialog's handler already sees Dragging() as false.
  zone_ = zone::kNone;
  dragRect_ = {};
  plat::SetCursor(cursors_[0]);
  if (plat::CaptureWindow() == dialog_) plat::ReleaseCapture();
  plat::SendMessage(dialog_, WM_XFRAMESTATE, 0, reinterpret_cast<plat::SecondParam>(&placed));
}

}  // namespace lexo
