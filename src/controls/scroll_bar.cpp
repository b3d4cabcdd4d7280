// The skinned scroll bars: the part-built ScrollBar with its geometry, commands and page
// repeat, and the ObjectScrollBar window that hosts a scroller object and its repeat timers.
#include "controls/scroll_bar.h"

#include <cmath>
#include <limits>

#include "objects/object_codes.h"
#include "objects/scroller_object.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/scroll_bar.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

constexpr std::uint32_t kBarStyle = plat::window_style::kChild | plat::window_style::kClipSiblings |
                                    plat::window_style::kClipChildren;

// Only finite values inside the integer range become integers.
int ToInt(double value) {
  // NaN and infinities give 0; other values truncate toward zero and then clamp, so 3.7 gives 3,
  // -3.7 gives -3 and 1e12 gives the largest int.
  if (!std::isfinite(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kLow, kHigh));
}

// One description field: false when it is missing or holds only blanks.
bool FieldPresent(const char* cursor) {
  // A field counts as missing when it is a null cursor, or when it is empty or only blanks before
  // the next comma or the end.
  if (!cursor) return false;
  while (IsBlank(*cursor)) ++cursor;
  return *cursor != '\0' && *cursor != ',';
}

}  // namespace

// ---- ScrollBar ----

ScrollBar::ScrollBar(plat::Window parent, int id, std::optional<plat::CursorShape> cursor,
                     std::optional<plat::Placement> placement, bool vertical, std::string dataDir)
    : DefaultWindowClass(kScrollBarClassName, nullptr, cursor, 0, 0),
      ownerWindow_(parent),
      id_(static_cast<std::int16_t>(id)),
      cursor_(cursor),
      dataDir_(std::move(dataDir)),
      vertical_(vertical),
      placement_(placement.value_or(plat::Placement{})) {
  parentWindow_ = parent;
  CreateOwnWindow(kScrollBarClassName, kScrollBarClassName, kBarStyle, 0, placement_.ToRect(),
                  parent, id_);
}

// The page-repeat timer uses id_ as its number. The parts are released before the bar's own window
// is destroyed.
ScrollBar::~ScrollBar() {
  if (window_) plat::StopTimer(window_, static_cast<std::uint32_t>(id_));
  upArrow_.reset();
  downArrow_.reset();
  thumb_.reset();
  track_.reset();
  Destroy();
}

// The track has no active state, so only the arrows and the thumb hear the flag.
void ScrollBar::SetActive(int flag) {
  active_ = flag;
  if (upArrow_) upArrow_->SetActive(flag);
  if (downArrow_) downArrow_->SetActive(flag);
  if (thumb_) thumb_->SetActive(flag);
}

// placement_ is kept so later reads of the bar's place see the new one.
int ScrollBar::MoveTo(int x, int y, int width, int height, int repaint) {
  placement_ = {x, y, width, height};
  return DefaultWindowClass::MoveTo(x, y, width, height, repaint);
}

int ScrollBar::MoveToRect(const plat::Placement& placement, int repaint) {
  return MoveTo(placement.x, placement.y, placement.width, placement.height, repaint);
}

// Five numbers (x, y, width, height, vertical) come first, then four quoted picture names under
// dataDir_: up arrow, down arrow, thumb and track. A missing field answers 1 and keeps the parts
// built so far; empty text answers 0.
int ScrollBar::Describe(const char* text) {
  if (!text || !*text) return 0;
  const char* cursor = text;
  std::int32_t numbers[5] = {};
  for (int i = 0; i < 5; ++i) {
    if (!FieldPresent(cursor)) return 1;
    cursor = NextField(ReadLong(cursor, &numbers[i]));
    // The move comes as soon as the four numbers are read, so the client rectangle taken below has
    // the new size.
    if (i == 3) MoveTo(numbers[0], numbers[1], numbers[2], numbers[3], 1);
  }
  vertical_ = numbers[4] != 0;
  plat::Rect client = plat::ClientRect(window_);
  for (int part = 0; part < 4; ++part) {
    if (!FieldPresent(cursor)) return 1;
    std::string name;
    cursor = NextField(ReadQuoted(cursor, &name));
    std::string path = dataDir_ + name;
    switch (part) {
      case 0:
      case 1: {
        int id = part == 0 ? scroll_part::kUpArrow : scroll_part::kDownArrow;
        auto arrow = std::make_unique<RepeatButton>(cursor_, window_, id, path, plat::Placement{},
                                                    kArrowRepeatMs);
        const Bitmap* skin = arrow->Skin();
        int width = skin ? skin->Width() : 0;
        // An arrow is as wide as its skin and a quarter of its skin's height.
        int height = skin ? skin->Height() / 4 : 0;
        // The down arrow sits at the far end: in a 200-pixel-wide horizontal bar with a 16-pixel
        // arrow, x is 184.
        int x = part == 1 && !vertical_ ? client.Width() - width : 0;
        int y = part == 1 && vertical_ ? client.Height() - height : 0;
        arrow->MoveTo(x, y, width, height, 1);
        arrow->SetActive(active_);
        (part == 0 ? upArrow_ : downArrow_) = std::move(arrow);
        break;
      }
      case 2: {
        thumb_ = std::make_unique<ThumbButton>(cursor_, window_, scroll_part::kThumb, path,
                                               plat::Placement{}, vertical_);
        thumb_->SetActive(active_);
        // The thumb learns its track only if both arrows were made, so the arrows must come before
        // it in the description.
        if (upArrow_ && downArrow_) {
          thumb_->SetTrack(ArrowLength(upArrow_.get()), ArrowLength(downArrow_.get()));
          PlaceThumb();
        }
        break;
      }
      default: {
        // Zero caps: the whole picture is the tile, repeated along the axis.
        track_ = std::make_unique<CappedBitmap>(path, true, 0, 0);
        // A vertical track is loaded again with its height, as the first load found it, as the
        // last argument.
        if (vertical_ && !track_->IsEmpty()) {
          track_ = std::make_unique<CappedBitmap>(path, true, 0, track_->Height());
        }
        break;
      }
    }
  }
  plat::Invalidate(window_, nullptr, true);
  return 1;
}

// ---- geometry ----

int ScrollBar::Length() const {
  plat::Rect client = plat::ClientRect(window_);
  return vertical_ ? client.Height() : client.Width();
}

// A missing part or skin counts as 0 pixels; the thumb is measured the same way, so its length is
// also a quarter of its skin's height when vertical.
int ScrollBar::ArrowLength(const Button* arrow) const {
  const Bitmap* skin = arrow ? arrow->Skin() : nullptr;
  if (!skin) return 0;
  return vertical_ ? skin->Height() / 4 : skin->Width();
}

int ScrollBar::ThumbLength() const {
  return ArrowLength(thumb_.get());
}

// Pixels per position step. Example: a 200-pixel bar with two 16-pixel arrows and a 20-pixel thumb
// leaves 148 free; with range 0..74 the scale is 2.0. An empty range divides by 1.
double ScrollBar::Scale() const {
  double free = static_cast<double>(Length()) - ArrowLength(upArrow_.get()) -
                ArrowLength(downArrow_.get()) - ThumbLength();
  double range = static_cast<double>(maxPos_) - minPos_;
  if (range == 0) range = 1;
  return free / range;
}

// With the example scale of 2.0 and the first arrow 16 pixels long, pos_ 10 puts the thumb at 16 +
// 20 = 36.
int ScrollBar::ThumbOffset() const {
  int first = ArrowLength(upArrow_.get());
  double scale = Scale();
  // No room to move (or no range the right way round): the thumb rests after the first arrow.
  if (!(scale > 0)) return first;
  return first + ToInt(static_cast<double>(pos_) * scale);
}

// Converts a thumb offset back to a position and clamps it into the range: with scale 2.0, offset
// 36 gives 18.
int ScrollBar::PositionOfOffset(int offset) const {
  double scale = Scale();
  if (!(scale > 0)) return minPos_;
  int position = ToInt(offset / scale);
  return std::max(minPos_, std::min(position, maxPos_));
}

// The thumb keeps its size and moves along the bar's axis only.
void ScrollBar::PlaceThumb() {
  if (!thumb_) return;
  const plat::Placement& now = thumb_->Place();
  int offset = ThumbOffset();
  if (vertical_) {
    thumb_->MoveTo(0, offset, now.width, now.height, 1);
  } else {
    thumb_->MoveTo(offset, 0, now.width, now.height, 1);
  }
}

// Passing the current position through SetPos clamps it into the new range and moves the thumb.
void ScrollBar::SetRange(int minimum, int maximum) {
  minPos_ = minimum;
  maxPos_ = maximum;
  SetPos(pos_);
}

// The thumb is not moved while it is being dragged, so the drag is not pulled back by position
// updates.
void ScrollBar::SetPos(int position) {
  pos_ = std::max(minPos_, std::min(position, maxPos_));
  if (maxPos_ < minPos_) pos_ = minPos_;
  if (!dragging_) PlaceThumb();
}

// ---- reports ----

void ScrollBar::Report(std::uint32_t code) {
  // SendMessage delivers the report before Report returns, with the bar's window as the last
  // parameter.
  std::uint32_t message = vertical_ ? plat::msg::kVerticalScroll : plat::msg::kHorizontalScroll;
  // The position travels in 16 bits; GetPos has all of it.
  plat::SendMessage(ownerWindow_, message, plat::ScrollParam(code, pos_),
                    plat::WindowParam(window_));
}

// Arrow presses step one position and report nothing at either end of the range. A thumb move
// reports track and a release reports position, each with the offset carried in `second`; prevPos_
// keeps the position from before.
Answer ScrollBar::OnCommand(FirstParam first, SecondParam second) {
  namespace code = plat::scroll_code;
  switch (plat::CommandIdOf(first)) {
    case scroll_part::kUpArrow:
      if (pos_ <= minPos_) return 0;
      dragging_ = false;
      --pos_;
      Report(code::kLineUp);
      return 0;
    case scroll_part::kDownArrow:
      if (pos_ >= maxPos_) return 0;
      dragging_ = false;
      ++pos_;
      Report(code::kLineDown);
      return 0;
    case scroll_part::kThumb:
      dragging_ = true;
      prevPos_ = pos_;
      pos_ = PositionOfOffset(static_cast<int>(second));
      Report(code::kThumbTrack);
      return 0;
    case scroll_part::kThumbReleased:
      dragging_ = false;
      prevPos_ = pos_;
      pos_ = PositionOfOffset(static_cast<int>(second));
      Report(code::kThumbPosition);
      return 0;
    default:
      return 0;
  }
}

// Reads the pointer now rather than from a message, because timer ticks carry no point.
int ScrollBar::PointerAlong() const {
  plat::Point client = plat::ScreenToClient(window_, plat::PointerPosition());
  return vertical_ ? client.y : client.x;
}

// A press before the thumb pages up, anywhere else pages down. The first page is reported at once
// and the id_ timer repeats it.
Answer ScrollBar::OnLeftDown(FirstParam, SecondParam second) {
  if (!active_) return 0;
  plat::Point at = plat::PointOf(second);
  pageBefore_ = (vertical_ ? at.y : at.x) < ThumbOffset();
  Report(pageBefore_ ? plat::scroll_code::kPageUp : plat::scroll_code::kPageDown);
  plat::StartTimer(window_, static_cast<std::uint32_t>(id_), kPageRepeatMs);
  return 0;
}

// Paging repeats in the direction the press chose while the bar is active and the pointer is over
// the bar's own window, and not over a window lying on top of it.
Answer ScrollBar::OnTimer(FirstParam first, SecondParam) {
  auto timer = static_cast<std::uint32_t>(id_);
  if (first != timer) return 0;
  plat::Point pointer = plat::PointerPosition();
  bool over = active_ && plat::WindowRect(window_).Contains(pointer) &&
              plat::WindowAtPoint(pointer) == window_;
  if (over) {
    int along = PointerAlong();
    if (pageBefore_ && along < ThumbOffset()) {
      Report(plat::scroll_code::kPageUp);
      return 0;
    }
    // Paging down stops once the thumb's far end reaches the pointer.
    if (!pageBefore_ && along >= ThumbOffset() + ThumbLength()) {
      Report(plat::scroll_code::kPageDown);
      return 0;
    }
  }
  // The thumb reached the pointer, or the pointer left the bar.
  plat::StopTimer(window_, timer);
  return 0;
}

// A release ends both a thumb drag and page repeating.
Answer ScrollBar::OnLeftUp(FirstParam, SecondParam) {
  dragging_ = false;
  plat::StopTimer(window_, static_cast<std::uint32_t>(id_));
  return 0;
}

// Only the track between the arrows is drawn. It answers 1 in every case, even when nothing was
// drawn.
Answer ScrollBar::OnEraseBackground(FirstParam first, SecondParam) {
  auto* canvas = reinterpret_cast<plat::Canvas*>(first);
  if (!canvas || !upArrow_ || !downArrow_ || !track_) return 1;
  plat::Rect client = plat::ClientRect(window_);
  int start = ArrowLength(upArrow_.get());
  int between = Length() - start - ArrowLength(downArrow_.get());
  if (vertical_) {
    track_->DrawDown(*canvas, 0, start, client.Width(), between, 0);
  } else {
    track_->DrawAcross(*canvas, start, 0, between, client.Height(), 0);
  }
  return 1;
}

// ---- ObjectScrollBar ----

namespace {
// The scroller of a list's object scroll bar: vertical, its track in caps and a tile.
constexpr int kListScrollerKind = scroller_kind::kVS;
}  // namespace

// The window is created with the rectangle (x, y, x + width, y + height) in the list's client
// area, and the scroller fills the whole client area.
ObjectScrollBar::ObjectScrollBar(plat::Window owningList, std::string_view scrollerValue,
                                 std::string_view descriptionFile, std::string_view dataDir, int x,
                                 int y, int width, int height)
    : DefaultWindowClass(kObjectScrollBarClassName, nullptr, plat::CursorShape::Arrow, 0, 0),
      owningList_(owningList),
      width_(width) {
  parentWindow_ = owningList;
  CreateOwnWindow(kObjectScrollBarClassName, "", kBarStyle, 0, {x, y, x + width, y + height},
                  owningList);
  // The copy gives the scroller terminated text, which a string_view does not promise.
  std::string value(scrollerValue);
  scroller_ = std::make_unique<ScrollerObject>(window_, value.c_str(), descriptionFile, dataDir,
                                               kListScrollerKind);
  scroller_->MoveSize(0, 0, width, height, DrawContext::None());
}

// Capture is released only if this bar took it and still has it.
ObjectScrollBar::~ObjectScrollBar() {
  StopRepeat();
  if (holdsCapture_ && window_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
  scroller_.reset();
  Destroy();
}

void ObjectScrollBar::SetActive(int flag) {
  active_ = flag;
}

// width_ is kept because the shown and hidden notices carry it.
int ObjectScrollBar::MoveTo(int x, int y, int width, int height, int repaint) {
  width_ = width;
  int moved = DefaultWindowClass::MoveTo(x, y, width, height, repaint);
  scroller_->MoveSize(0, 0, width, height, DrawContext::None());
  if (repaint) plat::Invalidate(window_, nullptr, true);
  return moved;
}

// The bar shows only while minimum < maximum: setting 0..0 hides it and tells the list
// kScrollBarHidden with width_.
void ObjectScrollBar::SetRange(int minimum, int maximum) {
  bool show = minimum < maximum;
  if (show != shown_) {
    // The list relayouts while it hears this and sets the range again: the state is already
    // the new one then, so it hears each change once.
    shown_ = show;
    plat::ShowWindow(window_, show ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide);
    SendNotify(owningList_, show ? list_notify::kScrollBarShown : list_notify::kScrollBarHidden,
               width_);
  }
  // The scroller takes the range even while hidden, so it is current when the bar reappears.
  scroller_->SetRange(minimum, maximum, DrawContext::None());
  if (shown_) plat::Invalidate(window_, nullptr, true);
}

// An unchanged position returns before any repaint.
void ObjectScrollBar::SetPosition(int position) {
  if (position == scroller_->GetPosition()) return;
  scroller_->SetPosition(position, DrawContext::None());
  if (shown_) plat::Invalidate(window_, nullptr, true);
}

int ObjectScrollBar::Position() const {
  return scroller_->GetPosition();
}

// The scroller paints the whole client area onto the canvas given for erasing.
Answer ObjectScrollBar::OnEraseBackground(FirstParam first, SecondParam) {
  auto* canvas = reinterpret_cast<plat::Canvas*>(first);
  if (!canvas) return 1;
  plat::Rect client = plat::ClientRect(window_);
  scroller_->Invalidate(&client, window_, DrawContext::On(*canvas));
  return 1;
}

// Both repeat timers are stopped; without a window there are none to stop.
void ObjectScrollBar::StopRepeat() {
  if (!window_) return;
  plat::StopTimer(window_, object_bar_timer::kRepeat);
  plat::StopTimer(window_, object_bar_timer::kRepeatDelay);
}

// The delay timer runs once: it is stopped and then starts the repeat timer, whose ticks go to the
// scroller.
Answer ObjectScrollBar::OnTimer(FirstParam first, SecondParam) {
  if (first == object_bar_timer::kRepeatDelay) {
    plat::StopTimer(window_, object_bar_timer::kRepeatDelay);
    plat::StartTimer(window_, object_bar_timer::kRepeat, object_bar_timer::kRepeatMs);
  } else if (first == object_bar_timer::kRepeat) {
    scroller_->Timer(object_bar_timer::kRepeat, 1);
  }
  return 0;
}

// Capture taken here is not recorded in holdsCapture_; OnLeftUp releases it anyway, checking only
// which window holds capture.
Answer ObjectScrollBar::OnLeftDown(FirstParam, SecondParam second) {
  plat::Point at = plat::PointOf(second);
  if (scroller_->MouseDown(at.x, at.y, window_, 1)) plat::SetCapture(window_);
  return 0;
}

Answer ObjectScrollBar::OnLeftUp(FirstParam, SecondParam second) {
  plat::Point at = plat::PointOf(second);
  scroller_->MouseUp(at.x, at.y, window_, 1);
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  holdsCapture_ = false;
  return 0;
}

// While the scroller answers nonzero, the bar takes capture and records it. When the scroller
// stops answering nonzero, only capture taken here is released.
Answer ObjectScrollBar::OnMouseMove(FirstParam first, SecondParam second) {
  plat::Point at = plat::PointOf(second);
  int keys = static_cast<int>(first);
  if (scroller_->MouseMove(at.x, at.y, keys, window_, 1)) {
    if (plat::CaptureWindow() != window_) {
      plat::SetCapture(window_);
      holdsCapture_ = true;
    }
  } else if (holdsCapture_) {
    holdsCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

// Only WM_XNOTIFY is handled here; every other message goes to the default handling.
Answer ObjectScrollBar::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
  switch (NotifyCodeOf(first)) {
    case notify::kStartRepeatDelay:
      plat::StartTimer(window_, object_bar_timer::kRepeatDelay, object_bar_timer::kDelayMs);
      return 0;
    case notify::kStopTimers:
      StopRepeat();
      return 0;
    case notify::kScrollerMoved:
      scroller_->Notify(window_, notify::kScrollerMoved, second, 1);
      // The delay starts again only while a press repeats; after a thumb drag nothing would
      // stop the repeat timer it leads to.
      if (scroller_->DragMode() == scroller_drag::kButton ||
          scroller_->DragMode() == scroller_drag::kTrack) {
        plat::StartTimer(window_, object_bar_timer::kRepeatDelay, object_bar_timer::kDelayMs);
      }
      // The list hears of the move only after the scroller has taken it.
      return SendNotify(owningList_, notify::kScrollerMoved, second);
    case notify::kButtonReleased:
      return SendNotify(owningList_, notify::kButtonReleased, second);
    default:
      // Hover and tooltip codes of the scroller's parts stay here.
      return 0;
  }
}

}  // namespace lexo
