// Scrollers: reading the description and its button parts, the thumb geometry in 64-bit
// arithmetic, presses, repeats and thumb drags, and the track drawing of each variant.
#include "objects/scroller_object.h"

#include <algorithm>

#include "window/value_readers.h"

namespace lexo {
namespace {

namespace action = scroller_action;
namespace drag = scroller_drag;

// Maps a pressed button part to its action; the thumb and any other index give 0, which
// ActionPosition treats as no step, so the position stays where it is.
int ActionOfPart(int part) {
  switch (part) {
    case ScrollerObject::kPageBackPart:
      return action::kPageBack;
    case ScrollerObject::kLineBackPart:
      return action::kLineBack;
    case ScrollerObject::kPageForwardPart:
      return action::kPageForward;
    case ScrollerObject::kLineForwardPart:
      return action::kLineForward;
    default:
      return 0;
  }
}

}  // namespace

// Reads the description in order: track rectangle, the three capped lengths for kStretchedTrack,
// the quoted track picture name, then one key per part looked up in the file's button section. All
// five buttons are created even without a description, so every slot of parts_ holds a button and
// later code dereferences them without checks. A maximum below the minimum is raised to the
// minimum.
ScrollerObject::ScrollerObject(plat::Window parent, const char* description, std::string_view file,
                               std::string_view dataDir, int kind, int minimum, int maximum,
                               int classCode)
    : InterfaceObject(parent, description, kind, 0, classCode),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      dataDir_(dataDir) {
  position_ = minimum_;
  const char* cursor = IsDescribed() ? DescriptionRest() : nullptr;
  if (cursor) {
    cursor = NextField(ReadRect(cursor, &trackRect_));
    if (kind_ & scroller_kind::kStretchedTrack) {
      cursor = NextField(ReadInt(cursor, &trackParts_.startCap));
      cursor = NextField(ReadInt(cursor, &trackParts_.middle));
      cursor = NextField(ReadInt(cursor, &trackParts_.endCap));
    }
    std::string trackName;
    cursor = NextField(ReadQuoted(cursor, &trackName, kNameCapacity));
    track_ = AcquireSkin(this, dataDir_, trackName);
  }
  for (int part = 0; part < kParts; ++part) {
    std::string key;
    // Without a description the cursor stays null, so every key is empty.
    if (cursor) cursor = NextField(ReadWord(cursor, &key, kWordCapacity));
    std::string value = PartValue(file, part_section::kButton, key);
    auto button = std::make_unique<ButtonObject>(parent, PartDescription(value), dataDir_,
                                                 button_kind::kPush, 0);
    // Parts are described relative to the scroller's top-left corner.
    if (button->IsDescribed()) button->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
    parts_[static_cast<std::size_t>(part)] = std::move(button);
  }
  // The constructor of ScaleScrollerObject reads its scale picture name from here.
  tail_ = cursor;
  // The thumb can only be placed after the loop, once the thumb part exists.
  if (IsDescribed()) PlaceThumb(OffsetOfPosition(position_));
}

ScrollerObject::~ScrollerObject() {
  ReleaseSkin(this, track_);
}

// Out-of-range parts give null, as for pressedPart_ = -1 after a release.
ButtonObject* ScrollerObject::PartButton(int part) const {
  if (part < 0 || part >= kParts) return nullptr;
  return parts_[static_cast<std::size_t>(part)].get();
}

// ---- geometry ----

plat::Rect ScrollerObject::TrackRect() const {
  // Keeping the track relative to the bounds means a move only changes bounds_; a relative left of
  // 16 with bounds left 100 gives 116.
  return trackRect_.Offset(bounds_.left, bounds_.top);
}

int ScrollerObject::TrackStart() const {
  plat::Rect track = TrackRect();
  return IsVertical() ? track.top : track.left;
}

int ScrollerObject::TrackLength() const {
  // A track narrower than zero counts as 0, which makes FreeLength non-positive and stops all
  // offset arithmetic.
  return std::max(IsVertical() ? trackRect_.Height() : trackRect_.Width(), 0);
}

int ScrollerObject::ThumbLength() const {
  plat::Rect thumb = parts_[kThumbPart]->GetBounds();
  return IsVertical() ? thumb.Height() : thumb.Width();
}

// During a thumb drag the offset set by the pointer is used instead of the one derived from the
// position, so the thumb follows the pointer between whole positions.
int ScrollerObject::ThumbOffset() const {
  if (dragThumbOffset_ >= 0) return dragThumbOffset_;
  return OffsetOfPosition(position_);
}

plat::Rect ScrollerObject::ThumbRect() const {
  plat::Rect thumb = parts_[kThumbPart]->GetBounds();
  if (parts_[kThumbPart]->IsDescribed()) return thumb;
  // Without a thumb part the thumb is a line across the track at its offset.
  plat::Rect track = TrackRect();
  // The line has zero thickness: both edges share the offset.
  int at = TrackStart() + OffsetOfPosition(position_);
  return IsVertical() ? plat::Rect{track.left, at, track.right, at}
                      : plat::Rect{at, track.top, at, track.bottom};
}

// The arithmetic is 64-bit so free length times distance cannot overflow int. A 200-pixel track
// with a 20-pixel thumb leaves 180; with range 0..100, position 25 gives 180*25/100 = 45. No free
// length or an empty range gives 0.
int ScrollerObject::OffsetOfPosition(int position) const {
  std::int64_t free = FreeLength();
  std::int64_t range = static_cast<std::int64_t>(maximum_) - minimum_;
  if (free <= 0 || range <= 0) return 0;
  return static_cast<int>(free * (static_cast<std::int64_t>(position) - minimum_) / range);
}

// The inverse of OffsetOfPosition, truncating: offset 45 gives 100*45/180 = 25, offset 44 gives
// 24. The clamp keeps offsets outside the free length inside the range.
int ScrollerObject::PositionOfOffset(std::int64_t offset) const {
  std::int64_t free = FreeLength();
  if (free <= 0) return minimum_;
  std::int64_t range = static_cast<std::int64_t>(maximum_) - minimum_;
  std::int64_t position = minimum_ + range * offset / free;
  return static_cast<int>(std::clamp<std::int64_t>(position, minimum_, maximum_));
}

// Only the coordinate along the track changes; the thumb keeps its place across it.
void ScrollerObject::PlaceThumb(int offset) {
  ButtonObject& thumb = *parts_[kThumbPart];
  if (!thumb.IsDescribed()) return;
  plat::Rect now = thumb.GetBounds();
  int start = TrackStart() + offset;
  if (IsVertical()) {
    thumb.MoveSize(now.left, start, -1, -1, DrawContext::None());
  } else {
    thumb.MoveSize(start, now.top, -1, -1, DrawContext::None());
  }
}

// ---- range and actions ----

void ScrollerObject::Redraw(DrawContext redraw) {
  Invalidate(nullptr, parent_, redraw);
}

// During a thumb drag the thumb is left where the pointer put it; MouseUp places it for the final
// position.
void ScrollerObject::SetRange(int minimum, int maximum, DrawContext redraw) {
  if (!IsDescribed()) return;
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
  if (dragThumbOffset_ < 0) PlaceThumb(OffsetOfPosition(position_));
  Redraw(redraw);
}

void ScrollerObject::SetPosition(int position, DrawContext redraw) {
  if (!IsDescribed()) return;
  position_ = std::clamp(position, minimum_, maximum_);
  if (dragThumbOffset_ < 0) PlaceThumb(OffsetOfPosition(position_));
  Redraw(redraw);
}

void ScrollerObject::SetPageSize(int size) {
  pageSize_ = std::max(size, 1);
}

// Computed in 64 bits so adding a page near INT_MAX cannot overflow before the clamp. Position 95,
// page 10, maximum 100 gives 105, clamped to 100.
int ScrollerObject::ActionPosition(int code) const {
  if (!IsDescribed() || (state_ & object_state::kDisabled)) return -1;
  std::int64_t position = position_;
  switch (code) {
    case action::kPageBack:
      position -= pageSize_;
      break;
    case action::kPageForward:
      position += pageSize_;
      break;
    case action::kLineBack:
      position -= 1;
      break;
    case action::kLineForward:
      position += 1;
      break;
    default:
      break;
  }
  return static_cast<int>(std::clamp<std::int64_t>(position, minimum_, maximum_));
}

int ScrollerObject::DoAction(int code, DrawContext redraw) {
  if (!IsDescribed() || (state_ & object_state::kDisabled)) return -1;
  int position = ActionPosition(code);
  lastAction_ = code;
  SetPosition(position, redraw);
  return position_;
}

// Shared by the first press and every repeat. At either end the clamped position equals the
// present one, so nothing is reported and MouseDown starts no repeat delay.
bool ScrollerObject::ApplyPressAction(int code) {
  int position = ActionPosition(code);
  lastAction_ = code;
  if (position == position_) return false;
  SetPosition(position, DrawContext::Own());
  ReportMove();
  return true;
}

// Virtual so ScaleScrollerObject can add its own notification after this one.
void ScrollerObject::ReportMove() {
  PostToParent(notify::kScrollerMoved);
}

// ---- state ----

void ScrollerObject::SetState(int state, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The parts are changed without drawing; the scroller's own redraw repaints them, since Draw
  // draws every part.
  for (auto& part : parts_) part->SetState(state, DrawContext::None());
  InterfaceObject::SetState(state, redraw);
}

void ScrollerObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  for (auto& part : parts_) part->Show(show, DrawContext::None());
  InterfaceObject::Show(show, redraw);
}

void ScrollerObject::SetParent(plat::Window window) {
  if (!IsDescribed()) return;
  InterfaceObject::SetParent(window);
  for (auto& part : parts_) part->SetParent(window);
}

// Worked case: a horizontal scroller moved 10 right and widened from 200 to 260 gives dx 10 and
// grow 60; back parts and thumb move 10, forward parts move 70 and the track's right edge grows by
// 60.
void ScrollerObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  plat::Rect old = bounds_;
  InterfaceObject::MoveSize(x, y, width, height, DrawContext::None());
  int dx = bounds_.left - old.left;
  int dy = bounds_.top - old.top;
  int grow = IsVertical() ? bounds_.Height() - old.Height() : bounds_.Width() - old.Width();
  // The back buttons keep their place from the top-left corner, the forward ones from the far
  // end; the track stretches between them.
  for (int part : {kPageBackPart, kLineBackPart, kThumbPart}) {
    parts_[static_cast<std::size_t>(part)]->OffsetBy(dx, dy, DrawContext::None());
  }
  for (int part : {kPageForwardPart, kLineForwardPart}) {
    parts_[static_cast<std::size_t>(part)]->OffsetBy(
        dx + (IsVertical() ? 0 : grow), dy + (IsVertical() ? grow : 0), DrawContext::None());
  }
  if (IsVertical()) {
    trackRect_.bottom += grow;
  } else {
    trackRect_.right += grow;
  }
  // The free length may have changed, so the thumb is placed again from the position.
  PlaceThumb(OffsetOfPosition(position_));
  // Without a redraw context the new geometry holds but nothing is painted.
  if (!redraw) return;
  // Invalidating the old rectangle clears what the scroller leaves uncovered after a move or a
  // shrink.
  if (IsVisible() && plat::IsWindow(parent_) && old != bounds_) {
    plat::Invalidate(parent_, &old, true);
  }
  Redraw(redraw);
}

// ---- drawing ----

void ScrollerObject::DrawTrack(plat::Canvas& canvas, const plat::Rect& area) {
  // A plain track copies the picture region under `area`; a stretched one draws start cap, tiles
  // and end cap over the track's length and the scroller's full thickness.
  const Bitmap* picture = SkinPicture(track_);
  if (!picture) return;
  if (!(kind_ & scroller_kind::kStretchedTrack)) {
    picture->Blit(canvas, area.left, area.top, area.Width(), area.Height(),
                  area.left - bounds_.left, area.top - bounds_.top);
    return;
  }
  plat::Rect track = TrackRect();
  if (IsVertical()) {
    DrawCappedDown(*picture, canvas, {bounds_.left, track.top, bounds_.right, track.bottom}, 0,
                   trackParts_);
  } else {
    DrawCappedAcross(*picture, canvas, {track.left, bounds_.top, track.right, bounds_.bottom}, 0,
                     trackParts_);
  }
}

void ScrollerObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  plat::Canvas& canvas = *opened.Canvas();
  canvas.Save();
  canvas.IntersectClip(area);
  DrawTrack(canvas, area);
  // The thumb last: it lies over the track and may pass under nothing.
  for (auto& part : parts_) part->Invalidate(&area, parent_, DrawContext::On(canvas));
  canvas.Restore();
  FinishDraw();
}

// ---- input ----

int ScrollerObject::PartAt(plat::Point p, plat::Window window) const {
  // The thumb is tested last, so where a button and the thumb overlap the button takes the press.
  for (int part : {kPageBackPart, kLineBackPart, kPageForwardPart, kLineForwardPart, kThumbPart}) {
    if (parts_[static_cast<std::size_t>(part)]->HitsButton(p.x, p.y, window)) return part;
  }
  return -1;
}

// For a horizontal scroller 16 pixels tall at top 100 the reach is 48: a pointer above 52 or at
// 164 and below counts as far.
bool ScrollerObject::PointerFarAcross(plat::Point p) const {
  int thickness = IsVertical() ? bounds_.Width() : bounds_.Height();
  int low = IsVertical() ? bounds_.left : bounds_.top;
  int high = IsVertical() ? bounds_.right : bounds_.bottom;
  int across = Across(p);
  int reach = kDragReturnThicknesses * thickness;
  return across < low - reach || across >= high + reach;
}

int ScrollerObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  plat::Point p{x, y};
  // Kept for Timer, which checks the pointer against the part or the thumb between moves.
  pointer_ = p;
  int part = PartAt(p, window);
  if (part >= 0) {
    ButtonObject& button = *parts_[static_cast<std::size_t>(part)];
    // The press face needs the hover face first, which a move gives.
    if (button.GetFace() == button_face::kNormal) button.MouseMove(x, y, 0, window, flag);
    button.MouseDown(x, y, window, flag);
  }
  if (part == kThumbPart) {
    dragMode_ = drag::kThumb;
    lastAction_ = action::kThumbDrag;
    // Where inside the thumb the press fell, so dragging keeps that point under the pointer: track
    // start 20, thumb offset 45, pointer 70 give 5.
    grabOffset_ = Along(p) - (TrackStart() + ThumbOffset());
    dragStartPosition_ = position_;
    dragThumbOffset_ = ThumbOffset();
    return 1;
  }
  int code = 0;
  if (part >= 0) {
    dragMode_ = drag::kButton;
    pressedPart_ = part;
    code = ActionOfPart(part);
  } else if (TrackRect().Contains(p)) {
    dragMode_ = drag::kTrack;
    // A jump-to-pointer track does nothing on the press; MouseUp sets the position.
    if (kind_ & scroller_kind::kJumpToPointer) return 1;
    // A track press pages toward the pointer: before the thumb's start pages back, anywhere else
    // forward.
    code = Along(p) < TrackStart() + OffsetOfPosition(position_) ? action::kPageBack
                                                                 : action::kPageForward;
  } else {
    // A press inside the bounds but on no part and not on the track is taken without starting any
    // drag.
    return 1;
  }
  pressAction_ = code;
  // Repeats start only when the first step moved, so a press at an end starts none.
  if (ApplyPressAction(code)) PostToParent(notify::kStartRepeatDelay);
  return 1;
}

// Repeats stop acting once the pointer leaves the pressed button, or on the track once the thumb
// has reached the pointer: paging back stops when the pointer is at or past the thumb's start,
// forward when it is before the thumb's end.
int ScrollerObject::Timer(int id, int) {
  if (id != object_timer::kRepeat || !IsVisible() || (state_ & object_state::kDisabled)) {
    return 0;
  }
  if (dragMode_ == drag::kButton) {
    ButtonObject* button = PartButton(pressedPart_);
    if (!button || !button->HitsButton(pointer_.x, pointer_.y, parent_)) return 0;
    ApplyPressAction(pressAction_);
    return 1;
  }
  if (dragMode_ == drag::kTrack && !(kind_ & scroller_kind::kJumpToPointer)) {
    if (!TrackRect().Contains(pointer_)) return 0;
    int thumbStart = TrackStart() + OffsetOfPosition(position_);
    int thumbEnd = thumbStart + ThumbLength();
    bool reached = pressAction_ == action::kPageBack ? Along(pointer_) >= thumbStart
                                                     : Along(pointer_) < thumbEnd;
    if (reached) return 0;
    ApplyPressAction(pressAction_);
    return 1;
  }
  return 0;
}

int ScrollerObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  plat::Point p{x, y};
  // With no drag every part gets the move for its hover face; the sum tells whether any took it.
  if (dragMode_ == 0) {
    int sum = 0;
    for (auto& part : parts_) sum += part->MouseMove(x, y, keys, window, flag);
    return sum;
  }
  pointer_ = p;
  if (dragMode_ == drag::kButton) {
    if (ButtonObject* button = PartButton(pressedPart_))
      button->MouseMove(x, y, keys, window, flag);
    return 1;
  }
  // Track drags do nothing on moves; pointer_ was updated above for Timer.
  if (dragMode_ != drag::kThumb) return 1;
  int offset;
  int position;
  if (PointerFarAcross(p)) {
    position = dragStartPosition_;
    offset = OffsetOfPosition(position);
  } else {
    // Continuing the press example: pointer 90, grab 5, track start 20 give offset 65, and with
    // 180 free pixels position 100*65/180 = 36.
    offset = std::clamp(Along(p) - grabOffset_ - TrackStart(), 0, std::max(FreeLength(), 0));
    position = PositionOfOffset(offset);
  }
  // A redraw follows any thumb movement, but only a change of position is reported.
  bool moved = offset != dragThumbOffset_;
  dragThumbOffset_ = offset;
  PlaceThumb(offset);
  if (position != position_) {
    position_ = position;
    ReportMove();
    moved = true;
  }
  if (moved) Redraw(DrawContext::FromFlag(flag));
  return 1;
}

int ScrollerObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!IsDescribed()) return 0;
  for (auto& part : parts_) part->MouseUp(x, y, window, flag);
  // The drag state is cleared before handling the release so no later event sees the finished
  // drag.
  int mode = dragMode_;
  dragMode_ = 0;
  pressedPart_ = -1;
  if (mode == 0) return 0;
  plat::Point p{x, y};
  if (mode == drag::kTrack && (kind_ & scroller_kind::kJumpToPointer)) {
    // As for the thumb: no track length leaves the minimum.
    int length = TrackLength();
    int position = minimum_;
    if (length > 0) {
      // Length 200, range 0..100 and a release 50 pixels past the track start give 25. The thumb
      // length is not subtracted here, unlike in a thumb drag.
      std::int64_t offset = std::clamp(Along(p) - TrackStart(), 0, length);
      std::int64_t range = static_cast<std::int64_t>(maximum_) - minimum_;
      position = static_cast<int>(
          std::clamp<std::int64_t>(minimum_ + range * offset / length, minimum_, maximum_));
    }
    if (position != position_) {
      SetPosition(position, DrawContext::FromFlag(flag));
      ReportMove();
    }
  }
  if (mode == drag::kThumb) {
    // The thumb settles at the offset of the final position, which can differ from the pointer's
    // offset by the truncation in PositionOfOffset.
    dragThumbOffset_ = -1;
    PlaceThumb(OffsetOfPosition(position_));
    Redraw(DrawContext::FromFlag(flag));
  } else {
    // Button and track drags end their repeat timers.
    PostToParent(notify::kStopTimers);
  }
  // 1 only when released over the scroller.
  return HitTest(x, y, window) ? 1 : 0;
}

// ---- variants ----

SpeedScrollerObject::SpeedScrollerObject(plat::Window parent, const char* description,
                                         std::string_view file, std::string_view dataDir, int kind)
    : ScrollerObject(parent, description, file, dataDir, kind, kSlowest, kFastest) {
  // SetPosition does nothing on an undescribed scroller, which then keeps the minimum 0.
  SetPosition(kStartSpeed, DrawContext::None());
}

// Always horizontal with a stretched track and range 0..0 until SetRange is called; an undescribed
// one gets no scale picture.
ScaleScrollerObject::ScaleScrollerObject(plat::Window parent, const char* description,
                                         std::string_view file, std::string_view dataDir)
    : ScrollerObject(parent, description, file, dataDir, scroller_kind::kHS, 0, 0,
                     class_code::kScaleScroller) {
  if (!IsDescribed()) return;
  std::string scaleName;
  ReadQuoted(DescriptionTail(), &scaleName, kNameCapacity);
  scale_ = AcquireSkin(this, dataDir, scaleName);
}

ScaleScrollerObject::~ScaleScrollerObject() {
  ReleaseSkin(this, scale_);
}

void ScaleScrollerObject::DrawTrack(plat::Canvas& canvas, const plat::Rect& area) {
  ScrollerObject::DrawTrack(canvas, area);
  const Bitmap* scale = SkinPicture(scale_);
  if (!scale) return;
  plat::Rect track = TrackRect();
  // The scale is drawn only over the track, clipped to the damaged area, with its source measured
  // from the track's corner.
  plat::Rect part = area.Intersect(track);
  if (part.IsEmpty()) return;
  scale->Blit(canvas, part.left, part.top, part.Width(), part.Height(), part.left - track.left,
              part.top - track.top);
}

void ScaleScrollerObject::ReportMove() {
  // The dialog gets the usual move notification first, then kScaleMoved.
  ScrollerObject::ReportMove();
  PostToParent(kScaleMoved);
}

}  // namespace lexo
