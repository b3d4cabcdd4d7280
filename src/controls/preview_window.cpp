// Preview windows: construction, placing in an area and fitting a height, painting (frame,
// tiled background, the pane), and the routing of input and notifications between the pane
// window, the preview, its scroller and the owner.
#include "controls/preview_window.h"

#include <algorithm>
#include <cstdlib>

#include "mv/display.h"
#include "objects/object_codes.h"
#include "objects/object_parts.h"
#include "plat/clipboard.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/raster_op.h"
#include "shell/folders.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace ws = plat::window_style;
namespace code = mv::scroll_code;

// Clipping siblings and children keeps the preview and its pane window from painting over each
// other.
constexpr std::uint32_t kPreviewStyle = ws::kChild | ws::kClipSiblings | ws::kClipChildren;
// The S preview's scroller: vertical, its track in three parts.
constexpr int kScrollerKind = scroller_kind::kVS;
// The frame picture: a left column, a right column, then a top and a bottom piece this long.
constexpr int kFramePiece = 50;
constexpr int kFrameLeftColumn = 0;
constexpr int kFrameRightColumn = 1;
constexpr int kFrameTopPiece = 2;
// Example: the top edge is read from picture x 2 to 51, and the bottom edge from x 52 to 101.
constexpr int kFrameBottomPiece = 2 + kFramePiece;
// With a frame the background starts right of it and of the gap the frame's skin leaves.
constexpr int kFramedBackgroundLeft = 3;

namespace preview_timer {
// A scroller press starts the delay timer. When it fires once it is replaced by the repeat timer,
// whose ticks OnTimer hands to the scroller.
constexpr std::uint32_t kRepeat = 113;
constexpr std::uint32_t kRepeatDelay = 114;
constexpr std::uint32_t kRepeatDelayMs = 500;
constexpr std::uint32_t kRepeatMs = 1;
}  // namespace preview_timer

// Notification codes of topic panes the N preview passes to its owner.
bool IsPaneEvent(std::uint32_t notifyCode) {
  switch (notifyCode) {
    case topic_notify::kJump:
    case topic_notify::kCommand:
    case topic_notify::kHashCommand:
    case topic_notify::kPictureArea:
    case notify::kPictureMenu:
    case topic_notify::kPictureHotspot:
      return true;
    default:
      return false;
  }
}

// A raw message the pane passes to its preview with the focus and wheel messages.
constexpr std::uint32_t kPaneCommandMessage = 101;

// Media windows' messages (ended, position, request) the previews pass on unchanged.
bool IsMediaMessage(std::uint32_t message) {
  return message == 32913 || message == 32916 || message == 32919;
}

// True only when this window is the topmost one under the pointer; a window covering it counts as
// outside.
bool PointerOver(plat::Window window) {
  return plat::WindowAtPoint(plat::PointerPosition()) == window;
}

}  // namespace

// Places content of the given size in the area by anchor. Example, centre anchor: area
// {10,20,210,120} and content 150x41 give x 10 + 50/2 = 35, y 20 + 60/2 = 50, and the rect
// {35,50,185,90}.
std::optional<plat::Rect> PreviewRectInArea(int mode, const plat::Rect& area, plat::Size content) {
  const int cw = content.width;
  const int ch = content.height;
  const int aw = area.Width();
  const int ah = area.Height();
  int x = 0;
  int y = 0;
  // C++ division truncates toward zero, as the anchors want.
  switch (mode) {
    case preview_anchor::kTopLeft:
      x = area.left;
      y = area.top;
      break;
    case preview_anchor::kTopCentre:
      x = area.left + (aw - cw) / 2;
      y = area.top;
      break;
    case preview_anchor::kCentre:
      x = area.left + (aw - cw) / 2;
      y = area.top + (ah - ch + 1) / 2;
      break;
    case preview_anchor::kBottomCentre:
      x = area.left + (aw - cw) / 2;
      // Bottom anchors start ch - 1 above the area's bottom, so the rect's bottom lands exactly on
      // area.bottom.
      y = area.bottom - ch + 1;
      break;
    case preview_anchor::kTopRight:
      x = area.right - cw;
      y = area.top;
      break;
    case preview_anchor::kBottomRight:
      x = area.right - cw;
      y = area.bottom - ch + 1;
      break;
    default:
      // Any other mode, including kNone, places nothing; PlaceInArea then re-realizes the pane
      // where it is.
      return std::nullopt;
  }
  // The window is one pixel shorter than its content; content measured 0 high gives 0, not -1.
  return plat::Rect{x, y, x + cw, y + std::max(0, ch - 1)};
}

// Clamps the content height. Example: with minimum 40 and maximum 200, content 300 gives 200 and
// content 10 gives 40.
int FittedPreviewHeight(int contentHeight, int minimum, int maximum) {
  if (contentHeight < minimum) return minimum;
  if (contentHeight <= maximum) return contentHeight;
  return maximum;
}

// ---- the pane window ----

PreviewPaneWindow::PreviewPaneWindow(PreviewNWindow& preview, const plat::Rect& frame)
    : DefaultWindowClass(kPanePreviewWindowClassName, nullptr, std::nullopt, 0, 0),
      preview_(preview) {
  // The pane window is a child of the preview's window, so it moves and hides with it.
  CreateOwnWindow(kPanePreviewWindowClassName, "", kPreviewStyle, 0, frame, preview.Handle());
}

// Fills the client area white, then the pane paints over it; the pane window does no separate
// erase.
Answer PreviewPaneWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  plat::Canvas& canvas = paint.GetCanvas();
  plat::Rect client = plat::ClientRect(window_);
  canvas.FillRect(client, plat::Brush::White());
  if (TopicPaneObject* pane = preview_.Pane()) pane->Paint(canvas, client);
  return 1;
}

Answer PreviewPaneWindow::OnEraseBackground(FirstParam, SecondParam) {
  return 1;
}

// While the pane reports 1 (something under the pointer) and the pointer is really over this
// window, the capture is held so that leaving is noticed. hoverCapture_ marks a capture taken for
// hovering, so only that kind is released here.
Answer PreviewPaneWindow::OnMouseMove(FirstParam first, SecondParam second) {
  if (!IsActive()) return 0;
  TopicPaneObject* pane = preview_.Pane();
  plat::Point point = plat::PointOf(second);
  int answer = pane ? pane->MouseMove(point.x, point.y, static_cast<int>(first), window_, 1) : 0;
  if (answer == 1 && PointerOver(window_)) {
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
    hoverCapture_ = true;
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

// A press on an inactive pane asks the preview to activate, and the preview passes this on to its
// parent. The press still goes to the pane, and a press capture clears the hover mark so
// OnMouseMove will not drop it.
Answer PreviewPaneWindow::OnLeftDown(FirstParam, SecondParam second) {
  if (!IsActive()) {
    SendNotify(preview_.Handle(), static_cast<int>(preview_notify::kActivate), SenderParam(this));
  }
  plat::Point point = plat::PointOf(second);
  TopicPaneObject* pane = preview_.Pane();
  if (pane && pane->MouseDown(point.x, point.y, window_, 1) == 1) {
    plat::SetCapture(window_);
    hoverCapture_ = false;
  }
  return 0;
}

Answer PreviewPaneWindow::OnLeftUp(FirstParam, SecondParam second) {
  if (!IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  if (TopicPaneObject* pane = preview_.Pane()) pane->MouseUp(point.x, point.y, window_, 1);
  // The release ends any capture, whether it was taken for a press or for hovering.
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  return 0;
}

Answer PreviewPaneWindow::OnRightDown(FirstParam, SecondParam second) {
  if (!IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  TopicPaneObject* pane = preview_.Pane();
  // When the pane answers 1 to the right press, the preview is asked for the picture menu with the
  // pane as sender.
  if (pane && pane->RightUp(point.x, point.y, window_, 1) == 1) {
    SendNotify(preview_.Handle(), static_cast<int>(notify::kPictureMenu), SenderParam(pane));
  }
  return 0;
}

Answer PreviewPaneWindow::OnKeyDown(FirstParam first, SecondParam second) {
  return preview_.OnKeyDown(first, second);
}

// Characters go to the pane and then to default handling. Focus, wheel, notifications and media
// messages go to the preview's own handler, which forwards some of them to the owner.
Answer PreviewPaneWindow::OnMessage(std::uint32_t message, FirstParam first, SecondParam second) {
  switch (message) {
    case plat::msg::kChar:
      if (TopicPaneObject* pane = preview_.Pane()) {
        pane->Char(static_cast<int>(first & 0xFFFF), window_, 0);
      }
      return Default(message, first, second);
    case plat::msg::kSetFocus:
    case plat::msg::kKillFocus:
    case kPaneCommandMessage:
    case plat::msg::kMouseWheel:
    case WM_XNOTIFY:
      return preview_.OnMessage(message, first, second);
    default:
      if (IsMediaMessage(message)) return preview_.OnMessage(message, first, second);
      return Default(message, first, second);
  }
}

// ---- the N preview ----

PreviewNWindow::PreviewNWindow(DefaultWindowClass& owner, const std::optional<plat::Rect>& rect,
                               const char* framePicture, const char* description, HMVTITLE title,
                               int paneKind, int paneState, int region)
    // Every preview registers the N class: the S preview's window is of that class too.
    : DefaultWindowClass(kPreviewNWindowClassName, nullptr, std::nullopt, 0, 0), owner_(owner) {
  parentWindow_ = owner.Handle();
  // The given rect holds x, y, width and height, not edges. Example: {10,20,300,100} becomes
  // {10,20,310,120}. With no rect, area_ keeps its default.
  if (rect) area_ = {rect->left, rect->top, rect->left + rect->right, rect->top + rect->bottom};
  CreateOwnWindow(kPreviewNWindowClassName, "", kPreviewStyle, 0, area_, owner.Handle());
  plat::Rect paneFrame{0, 0, area_.Width(), area_.Height()};
  if (framePicture && *framePicture) {
    frame_ = AcquireSkin(this, DiskDataDir(), framePicture);
    // A frame leaves a 1 px border, so the pane window is inset by 1 on each side and keeps a size
    // of at least 1.
    paneFrame = {1, 1, std::max(1, area_.Width() - 1), std::max(1, area_.Height() - 1)};
  }
  paneWindow_ = std::make_unique<PreviewPaneWindow>(*this, paneFrame);
  pane_ = std::make_unique<TopicPaneObject>(paneWindow_->Handle(), description, DiskDataDir(),
                                            title, region, paneKind, paneState);
  // Pane notifications go to the pane window, which hands WM_XNOTIFY to this preview, which passes
  // pane events on to the owner.
  pane_->SetNotifyWindow(paneWindow_->Handle());
}

PreviewNWindow::~PreviewNWindow() {
  // The pane object goes before the window it draws into, then the frame skin and the background
  // bitmap are released.
  pane_.reset();
  paneWindow_.reset();
  ReleaseSkin(this, frame_);
  background_.Free();
}

void PreviewNWindow::SetActive(int flag) {
  if (!plat::IsWindow(window_)) return;
  DefaultWindowClass::SetActive(flag);
  // The pane window takes the same flag, since its mouse handlers ignore input while inactive.
  if (paneWindow_) paneWindow_->SetActive(flag);
}

Answer PreviewNWindow::OnPaint(FirstParam, SecondParam) {
  {
    plat::PaintScope paint(window_);
    DrawFrame(paint.GetCanvas());
    DrawBackground(paint.GetCanvas());
  }
  if (paneWindow_ && plat::ParentOf(paneWindow_->Handle()) == window_) {
    plat::Invalidate(paneWindow_->Handle(), nullptr, true);
    plat::UpdateNow(paneWindow_->Handle());
  }
  return 1;
}

Answer PreviewNWindow::OnEraseBackground(FirstParam, SecondParam) {
  return 1;
}

Answer PreviewNWindow::OnLeftDown(FirstParam, SecondParam) {
  return 0;
}

Answer PreviewNWindow::OnLeftUp(FirstParam, SecondParam) {
  return 0;
}

Answer PreviewNWindow::OnKeyDown(FirstParam first, SecondParam second) {
  return owner_.OnKeyDown(first, second);
}

// Focus and media messages go to the owner. Pane events go to the owner with their own value.
// Activation goes to the parent with this preview as sender. Other notifications are dropped, and
// everything else gets default handling but answers 0.
Answer PreviewNWindow::OnMessage(std::uint32_t message, FirstParam first, SecondParam second) {
  if (message == plat::msg::kSetFocus || message == plat::msg::kKillFocus ||
      IsMediaMessage(message)) {
    return owner_.OnMessage(message, first, second);
  }
  if (message == WM_XNOTIFY) {
    auto notifyCode = static_cast<std::uint32_t>(first);
    if (IsPaneEvent(notifyCode)) {
      SendNotify(owner_.Handle(), static_cast<int>(notifyCode), second);
      return 0;
    }
    if (notifyCode == preview_notify::kActivate) {
      return SendNotify(plat::ParentOf(window_), static_cast<int>(notifyCode), SenderParam(this));
    }
    return 0;
  }
  Default(message, first, second);
  return 0;
}

void PreviewNWindow::DrawFrame(plat::Canvas&) {}

void PreviewNWindow::DrawBackground(plat::Canvas& canvas) {
  plat::Rect client = plat::ClientRect(window_);
  if (hasBackground_) {
    // Framed previews tile the background from x 3, leaving the frame and its gap alone. An empty
    // bitmap tiles nothing and also skips the white fill.
    int left = frame_ ? kFramedBackgroundLeft : 0;
    if (!background_.IsEmpty()) {
      background_.Tile(canvas, left, 0, client.Width() - left, client.Height(), 0, 0, 0, 0);
    }
    return;
  }
  canvas.FillRect(client, plat::Brush::White());
}

int PreviewNWindow::ShowAddress(std::int32_t address, int mode) {
  // The preview is placed in its area only when the pane reports that it showed something.
  int answer = pane_->ShowAddress(address);
  if (answer) PlaceInArea(mode);
  return answer;
}

int PreviewNWindow::ShowContext(std::string_view context, int mode) {
  int answer = pane_->ShowContext(context);
  if (answer) PlaceInArea(mode);
  return answer;
}

int PreviewNWindow::ShowTopicNumber(std::int32_t topic, int mode) {
  int answer = pane_->ShowTopicNumber(topic);
  if (answer) PlaceInArea(mode);
  return answer;
}

// Lays the pane out at the width (at least 1) and reads back the size. With no display the size is
// 0 by 0.
plat::Size PreviewNWindow::MeasureContent(int width) {
  if (!pane_->HasDisplay()) return {};
  pane_->HeightAt(std::max(1, width));
  return pane_->ContentSize();
}

void PreviewNWindow::Layout() {
  plat::Rect client = plat::ClientRect(paneWindow_->Handle());
  // Fits the pane to the pane window's client area and invalidates without erasing.
  pane_->Realize(client);
  pane_->Invalidate(&client, paneWindow_->Handle(), DrawContext::None());
  plat::Invalidate(paneWindow_->Handle(), nullptr, false);
}

plat::Size PreviewNWindow::NaturalContentSize() {
  if (!pane_->HasDisplay()) return {};
  // The narrowest layout gives the width: the widest picture or word.
  plat::Size narrowest = pane_->Measure(1, 1, true);
  if (narrowest.width <= 0) return narrowest;
  // The height is taken again at that width: laid out word by word at one pixel, text is taller
  // than in the window and would leave a blank band under it; measured at the pane's last width,
  // the size would follow what was shown before.
  return {narrowest.width, pane_->Measure(narrowest.width, 1, true).height};
}

void PreviewNWindow::PlaceInArea(int mode) {
  if (mode == preview_anchor::kNone) return;
  // Content size is measured before moving, so the new rect fits the content.
  std::optional<plat::Rect> place = PreviewRectInArea(mode, area_, NaturalContentSize());
  if (!place) {
    // The measures laid the pane out elsewhere: back to where it is.
    pane_->Realize(plat::ClientRect(paneWindow_->Handle()));
    return;
  }
  // The pane window fills the whole preview here, with no 1 px frame inset.
  plat::Rect inner{0, 0, place->Width(), place->Height()};
  MoveTo(place->left, place->top, place->Width(), place->Height(), 1);
  plat::MoveWindow(paneWindow_->Handle(), inner, true);
  pane_->Realize(inner);
}

void PreviewNWindow::SetPaneClass(int classCode) {
  pane_->SetClassCode(classCode);
}

// Slot 0 sets the normal cursor and any other slot the hotspot cursor; both are passed each time.
void PreviewNWindow::SetPaneCursor(int slot, plat::CursorShape cursor) {
  if (slot == 0) {
    normalCursor_ = cursor;
  } else {
    hotspotCursor_ = cursor;
  }
  pane_->SetCursors(normalCursor_, hotspotCursor_);
}

void PreviewNWindow::SetBackground(std::string_view pictureName) {
  background_.Free();
  // The flag is set even if loading fails, so DrawBackground no longer fills white.
  hasBackground_ = true;
  // A picture that does not load leaves the bitmap empty: it draws nothing.
  background_.Load(pictureName);
}

void PreviewNWindow::SetArea(const plat::Rect& area, int mode) {
  area_ = area;
  PlaceInArea(mode);
}

void PreviewNWindow::SetAllowed(int flag) {
  // Only a change to 0 hides the preview. ShowPane(1) while not allowed does nothing and answers
  // 1.
  if (flag != allowed_ && flag == 0) ShowPane(0);
  allowed_ = flag;
}

int PreviewNWindow::ShowPane(int flag) {
  if (flag == 1) {
    if (!allowed_) return 1;
    // A blank pane hides the preview and answers 0 instead of showing an empty window.
    if (IsBlank()) {
      plat::ShowWindow(window_, plat::ShowMode::Hide);
      return 0;
    }
    // The pane window is made hidden; it goes with the preview.
    plat::ShowWindow(paneWindow_->Handle(), plat::ShowMode::ShowNoActivate);
    plat::ShowWindow(window_, plat::ShowMode::Show);
    return 1;
  }
  plat::ShowWindow(window_, plat::ShowMode::Hide);
  return 1;
}

int PreviewNWindow::IsBlank() const {
  // Blank means the pane has no description or nothing to show.
  return !pane_->IsDescribed() || pane_->IsEmpty() ? 1 : 0;
}

int PreviewNWindow::SetZoom(int percent) {
  return pane_->SetMagnifier(percent);
}

void PreviewNWindow::ReleaseTitle() {
  pane_->ReleaseTitle();
}

void PreviewNWindow::RestoreTitle(HMVTITLE title) {
  pane_->AttachTitle(title);
}

// Owns the preview, its pane window, any media window embedded in the pane, and whatever such a
// media window says it owns. Embedded windows of other classes are skipped.
int PreviewNWindow::OwnsWindow(plat::Window window) const {
  if (!window) return 0;
  if (window == window_ || (paneWindow_ && window == paneWindow_->Handle())) return 1;
  if (!pane_->HasDisplay()) return 0;
  for (plat::Window embedded = pane_->EmbeddedWindow({}); embedded;
       embedded = pane_->EmbeddedWindow(embedded)) {
    if (plat::ClassNameOf(embedded) != kMediaWindowClassName) continue;
    if (embedded == window) return 1;
    if (plat::SendMessage(embedded, media_message::kOwnsWindow, 0,
                          static_cast<SecondParam>(window.Value())) != 0) {
      return 1;
    }
  }
  return 0;
}

std::optional<MVHOTSPOTRECORD> PreviewNWindow::HotspotAt(int x, int y) const {
  if (!pane_->HasDisplay()) return std::nullopt;
  MVHOTSPOTRECORD record{};
  // The text buffer is filled by the call but not used.
  char text[TopicPaneObject::kHotspotTextCapacity] = {};
  if (!fMVGetPointInfo(pane_->Display(), {x, y}, &record, text, nullptr)) return std::nullopt;
  return record;
}

void PreviewNWindow::PressPane() {
  plat::Window pane = paneWindow_->Handle();
  // Simulates a click at kPressPoint, with the final argument 0 rather than the 1 the mouse
  // handlers pass.
  pane_->MouseDown(kPressPoint.x, kPressPoint.y, pane, 0);
  pane_->MouseUp(kPressPoint.x, kPressPoint.y, pane, 0);
}

int PreviewNWindow::FollowHotspot() {
  // The pane is pressed only when a hotspot lies under kPressPoint; the answer says whether it was
  // pressed.
  if (!HotspotAt(kPressPoint.x, kPressPoint.y)) return 0;
  PressPane();
  return 1;
}

void PreviewNWindow::RepaintNow() {
  // The preview is painted before the pane window so the frame and background are done first.
  plat::Invalidate(window_, nullptr, true);
  plat::UpdateNow(window_);
  plat::Invalidate(paneWindow_->Handle(), nullptr, true);
  plat::UpdateNow(paneWindow_->Handle());
}

// ---- the S preview ----

PreviewSWindow::PreviewSWindow(DefaultWindowClass& owner, const std::optional<plat::Rect>& rect,
                               const char* framePicture, const char* description,
                               std::string_view descriptionFile, HMVTITLE title, int paneState,
                               int minimumHeight, int maximumHeight)
    : PreviewNWindow(owner, rect, framePicture, description, title, pane_kind::kPlace, paneState,
                     kMVRegionBody),
      minimumHeight_(static_cast<std::int16_t>(minimumHeight)),
      maximumHeight_(static_cast<std::int16_t>(maximumHeight)) {
  // The description holds a rect, which is skipped, a quoted background name, which is read and
  // dropped, and a key. The key looks up the scroller's value in the description file's scroller
  // section. Without a description the scroller is built from an empty value.
  std::string scrollerValue;
  if (description && *description) {
    described_ = true;
    plat::Rect ignored;
    std::string background;
    std::string key;
    const char* cursor = NextField(ReadRect(description, &ignored));
    cursor = NextField(ReadQuoted(cursor, &background, kNameCapacity));
    ReadWord(cursor, &key, kWordCapacity);
    scrollerValue = PartValue(descriptionFile, part_section::kScroller, key);
  }
  scroller_ = std::make_unique<ScrollerObject>(window_, PartDescription(scrollerValue),
                                               descriptionFile, DiskDataDir(), kScrollerKind);
  // The scroller starts hidden; Layout shows it only when the content is taller than the visible
  // height.
  scroller_->SetState(object_state::kHidden, DrawContext::None());
}

PreviewSWindow::~PreviewSWindow() {
  scroller_.reset();
}

// The rect holds x, y, width and height. Example: content 300 high with limits 40 and 200 gives a
// preview 200 high. The scroller is moved to the right edge, keeping its top and reaching to the
// bottom.
void PreviewSWindow::FitHeight(const plat::Rect& rect, int minimum, int maximum) {
  minimumHeight_ = static_cast<std::int16_t>(minimum);
  maximumHeight_ = static_cast<std::int16_t>(maximum);
  const int width = rect.right;  // x, y, width, height
  int contentHeight = pane_->HasDisplay() ? pane_->HeightAt(std::max(1, width)) : 0;
  int height = FittedPreviewHeight(contentHeight, minimumHeight_, maximumHeight_);
  plat::PlaceRequest place;
  place.frame = plat::Rect{rect.left, rect.top, rect.left + width, rect.top + height};
  place.noRedraw = true;
  place.noActivate = true;
  plat::PlaceWindow(window_, place);
  plat::PlaceRequest paneSize;
  paneSize.frame = plat::Rect{0, 0, width, height};
  paneSize.keepPosition = true;
  paneSize.noRedraw = true;
  paneSize.noActivate = true;
  plat::PlaceWindow(paneWindow_->Handle(), paneSize);
  pane_->Realize({0, 0, width, height});
  plat::Rect bounds = scroller_->GetBounds();
  scroller_->MoveSize(width - bounds.Width(), bounds.top, bounds.Width(),
                      std::max(0, height - bounds.top), DrawContext::None());
  // Layout then decides whether the scroller is needed and narrows the pane for it.
  Layout();
}

// Pane fits: scroller hidden, pane sized to the inner area. Otherwise the pane loses the
// scroller's width and is cut to the maximum height. Example: maximum 200, frame 1 and content 500
// give 198 visible and a range of 0 to 302.
void PreviewSWindow::Layout() {
  plat::Rect client = plat::ClientRect(window_);
  const int f = FrameWidth();
  const int innerWidth = std::max(0, client.Width() - 2 * f);
  const int innerHeight = std::max(0, client.Height() - 2 * f);
  plat::Size content = MeasureContent(innerWidth);
  plat::Rect paneRect{f, f, f + innerWidth, f + innerHeight};
  // Short content in a described preview is centred horizontally at its own size instead of
  // filling the width.
  if (described_ && content.height < kShortContentHeight) {
    int left = (client.Width() - content.width) / 2;
    paneRect = {left, f, left + content.width, f + content.height};
  }
  plat::PlaceRequest place;
  place.noRedraw = true;
  place.noActivate = true;
  if (content.height <= maximumHeight_ - 2 * f) {
    scroller_->SetState(object_state::kHidden, DrawContext::None());
    place.frame = paneRect;
    plat::PlaceWindow(paneWindow_->Handle(), place);
    pane_->Realize({0, 0, paneRect.Width(), paneRect.Height()});
  } else {
    scroller_->SetState(object_state::kNormal, DrawContext::None());
    int scrollerWidth = scroller_->GetBounds().Width();
    int visible = std::max(0, maximumHeight_ - 2 * f);
    place.frame =
        plat::Rect{paneRect.left, paneRect.top,
                   paneRect.left + std::max(0, innerWidth - scrollerWidth), paneRect.top + visible};
    plat::PlaceWindow(paneWindow_->Handle(), place);
    pane_->Realize({0, 0, place.frame->Width(), place.frame->Height()});
    // The pane scrolls in pixels: the range is what lies below the visible part.
    int hidden = std::max(0, pane_->ContentSize().height - visible);
    scroller_->SetRange(0, hidden, DrawContext::None());
    scroller_->SetPageSize(std::max(1, visible));
    scroller_->SetPosition(pane_->ScrollPosition(true), DrawContext::None());
    scroller_->SetState(object_state::kNormal, DrawContext::None());
  }
  RepaintNow();
}

// Draws the 1 px edges in pieces. Example: height 120 draws left and right pieces at y 0, 50 and
// 100, the last 20 long. The top and bottom run from x 1 to w - 2.
void PreviewSWindow::DrawFrame(plat::Canvas& canvas) {
  plat::Rect client = plat::ClientRect(window_);
  const Bitmap* picture = SkinPicture(frame_);
  if (picture && !picture->IsEmpty()) {
    const int w = client.Width();
    const int h = client.Height();
    // The edges go down and across in pieces no longer than the picture holds; each piece
    // drawn is kept out of what the background and the pane paint afterwards.
    for (int y = 0; y < h; y += kFramePiece) {
      int piece = std::min(kFramePiece, h - y);
      picture->Blit(canvas, 0, y, 1, piece, kFrameLeftColumn, 0);
      canvas.ExcludeClip({0, y, 1, y + piece});
      picture->Blit(canvas, w - 1, y, 1, piece, kFrameRightColumn, 0);
      canvas.ExcludeClip({w - 1, y, w, y + piece});
    }
    for (int x = 1; x < w - 1; x += kFramePiece) {
      int piece = std::min(kFramePiece, w - 1 - x);
      picture->Blit(canvas, x, 0, piece, 1, kFrameTopPiece, 0);
      canvas.ExcludeClip({x, 0, x + piece, 1});
      picture->Blit(canvas, x, h - 1, piece, 1, kFrameBottomPiece, 0);
      canvas.ExcludeClip({x, h - 1, x + piece, h});
    }
  }
  // The scroller paints on this canvas and is then clipped out, so the background does not cover
  // it.
  scroller_->Invalidate(nullptr, window_, DrawContext::On(canvas));
  if (scroller_->IsVisible()) canvas.ExcludeClip(scroller_->GetBounds());
}

Answer PreviewSWindow::OnMessage(std::uint32_t message, FirstParam first, SecondParam second) {
  switch (message) {
    case plat::msg::kChar:
      pane_->Char(static_cast<int>(first & 0xFFFF), window_, 0);
      return Default(message, first, second);
    case plat::msg::kMouseWheel:
      // The wheel value travels as the notify value; OnNotify reads the delta back out of it.
      return OnNotify(notify::kWheel, static_cast<SecondParam>(first));
    case WM_XNOTIFY:
      // Notifications are handled here and then also get default handling.
      OnNotify(static_cast<std::uint32_t>(first), second);
      return Default(message, first, second);
    default:
      return Default(message, first, second);
  }
}

void PreviewSWindow::ScrollPane(int scrollCode, int position) {
  // The pane's scroll returns its new pixel position, which the scroller then shows.
  int result = pane_->Scroll(scrollCode, position, true, DrawContext::Own());
  scroller_->SetPosition(result, DrawContext::Own());
}

Answer PreviewSWindow::OnNotify(std::uint32_t notifyCode, SecondParam value) {
  switch (notifyCode) {
    case notify::kStartRepeatDelay:
      plat::StartTimer(window_, preview_timer::kRepeatDelay, preview_timer::kRepeatDelayMs);
      break;
    case notify::kStopTimers:
      plat::StopTimer(window_, preview_timer::kRepeatDelay);
      plat::StopTimer(window_, preview_timer::kRepeat);
      break;
    case notify::kWheel: {
      int delta = plat::WheelDeltaOf(static_cast<FirstParam>(value));
      int scrollCode = delta < 0 ? code::kLineDown : code::kLineUp;
      // Only whole notches scroll, one line per notch; less than a notch scrolls nothing. The
      // scroller is updated once, after the loop.
      int turns = std::abs(delta) / kWheelNotch;
      int result = scroller_->GetPosition();
      for (int i = 0; i < turns; ++i) {
        result = pane_->Scroll(scrollCode, scroller_->GetPosition() + 1, true, DrawContext::Own());
      }
      if (turns > 0) scroller_->SetPosition(result, DrawContext::Own());
      break;
    }
    case notify::kScrollerMoved: {
      // Only this preview's own scroller is followed.
      if (value != SenderParam(scroller_.get())) break;
      int scrollCode = 0;
      switch (scroller_->LastAction()) {
        case scroller_action::kPageBack:
          scrollCode = code::kPageUp;
          break;
        case scroller_action::kPageForward:
          scrollCode = code::kPageDown;
          break;
        case scroller_action::kLineBack:
          scrollCode = code::kLineUp;
          break;
        case scroller_action::kLineForward:
          scrollCode = code::kLineDown;
          break;
        case scroller_action::kThumbDrag:
          // The thumb scrolls the pane when it is let go.
          thumbFlag_ = true;
          return 0;
        default:
          break;
      }
      // Any unlisted action leaves the scroll code at 0.
      ScrollPane(scrollCode, scroller_->GetPosition());
      break;
    }
    case notify::kPutClipboardText:
      if (const auto* text = reinterpret_cast<const char*>(value)) plat::PutClipboardText(text);
      break;
    // Unlike the N preview, picture-area and picture-hotspot events are not passed on here.
    case topic_notify::kJump:
    case topic_notify::kCommand:
    case topic_notify::kHashCommand:
    case notify::kPictureMenu:
      SendNotify(owner_.Handle(), static_cast<int>(notifyCode), value);
      break;
    default:
      break;
  }
  return 0;
}

Answer PreviewSWindow::OnTimer(FirstParam first, SecondParam) {
  auto id = static_cast<std::uint32_t>(first);
  if (id == preview_timer::kRepeatDelay) {
    plat::StopTimer(window_, preview_timer::kRepeatDelay);
    plat::StartTimer(window_, preview_timer::kRepeat, preview_timer::kRepeatMs);
    return 0;
  }
  // Every other timer tick goes to the scroller as its repeat.
  scroller_->Timer(static_cast<int>(id), 1);
  return 0;
}

Answer PreviewSWindow::OnMouseMove(FirstParam first, SecondParam second) {
  if (!IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  int answer = scroller_->MouseMove(point.x, point.y, static_cast<int>(first), window_, 1);
  if (answer == 1 && PointerOver(window_)) {
    if (plat::CaptureWindow() != window_) {
      plat::SetCapture(window_);
      hoverCapture_ = true;
    }
    // The normal cursor is set on every move the scroller answers, not only when the capture is
    // taken.
    plat::SetCursor(normalCursor_);
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

Answer PreviewSWindow::OnLeftDown(FirstParam, SecondParam second) {
  if (!IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  // Only the scroller gets the press here; presses on the pane reach the pane window's own
  // handler.
  if (scroller_->MouseDown(point.x, point.y, window_, 1)) {
    plat::SetCapture(window_);
    hoverCapture_ = false;
  }
  return 0;
}

Answer PreviewSWindow::OnLeftUp(FirstParam, SecondParam second) {
  if (!IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  // After a thumb drag, a release the scroller accepts scrolls the pane to the thumb's position.
  if (scroller_->MouseUp(point.x, point.y, window_, 1) == 1 && thumbFlag_) {
    ScrollPane(code::kPosition, scroller_->GetPosition());
  }
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  return 0;
}

}  // namespace lexo
