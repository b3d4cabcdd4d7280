// The article window: its two frames and pane windows, the routing of painting, mouse, keys
// and notifications to the view and the owner, the context menu and the copy of a selection.
#include "article/article_window.h"

#include <algorithm>

#include "article/article_codes.h"
#include "article/article_menu.h"
#include "dialogs/description_reader.h"
#include "dialogs/popup_window.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "shell/folders.h"

namespace lexo {
namespace {

namespace an = article_notify;
namespace ac = article_command;
namespace ws = plat::window_style;

// Frames lack kVisible, so they stay hidden until Show; panes add it, so they appear as soon as
// their frame does.
constexpr std::uint32_t kFrameStyle = ws::kChild | ws::kClipSiblings | ws::kClipChildren;
constexpr std::uint32_t kPaneStyle = kFrameStyle | ws::kVisible;
// The body frame keeps a pixel on each side and four below its pane free.
constexpr int kBodyInsetSide = 1;
constexpr int kBodyInsetBottom = 4;
// The view's description key in the article's section.
constexpr const char* kTopicKey = "TOPIC";

// Keeps only the size and anchors it at the origin; a negative width or height clamps to 0.
plat::Rect ClientSized(const plat::Rect& rect) {
  return {0, 0, std::max(rect.Width(), 0), std::max(rect.Height(), 0)};
}

// These keys scroll the view; Left and Right are left out because OnKeyDown turns them into topic
// navigation.
bool IsScrollKey(int key) {
  namespace k = plat::key;
  return key == k::kPageUp || key == k::kPageDown || key == k::kEnd || key == k::kHome ||
         key == k::kUp || key == k::kDown;
}

// A pane window forwards these codes to the article so they reach the owner; every other code goes
// to the view with the pane window.
bool IsPassedHotspot(std::uint32_t code) {
  switch (code) {
    case topic_notify::kJump:
    case topic_notify::kCommand:
    case topic_notify::kHashCommand:
    case topic_notify::kQueryCommand:
    case topic_notify::kAngleCommand:
    case topic_notify::kPictureHotspot:
      return true;
    default:
      return false;
  }
}

const plat::Brush kNullBrush = plat::Brush::Null();
// The left button's bit in a mouse message's key flags.
constexpr FirstParam kLeftButtonDown = 0x0001;

// The mouse key flags pass to the view unchanged.
int KeysOf(FirstParam first) {
  return static_cast<int>(first);
}

}  // namespace

// ---- pane windows ----

PaneWindow::PaneWindow(ArticleWindow& article, plat::Window frame, bool whiteBackground)
    : DefaultWindowClass(kPaneWindowClassName, whiteBackground ? nullptr : &kNullBrush,
                         plat::CursorShape::Arrow, 0, plat::class_style::kDoubleClicks),
      article_(article) {
  // Created with an empty rectangle; the view's layout gives the pane its place and size.
  CreateOwnWindow(kPaneWindowClassName, "", kPaneStyle, 0, {0, 0, 0, 0}, frame);
}

// View() runs any owed layout before the view paints into this pane; an empty update area paints
// nothing.
Answer PaneWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  plat::Rect update = paint.Area();
  if (!update.IsEmpty() && article_.View()) {
    article_.View()->Paint(window_, paint.GetCanvas(), update);
  }
  return 0;
}

Answer PaneWindow::OnMouseMove(FirstParam first, SecondParam second) {
  // Over the band with no button down the owner shows its sizing cursor.
  if ((first & kLeftButtonDown) == 0 &&
      article_.PassBandInput(plat::msg::kMouseMove, first, window_, plat::PointOf(second))) {
    // Only a capture taken for hovering is dropped here; one taken by a press is left for the
    // release.
    if (hoverCapture_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
    hoverCapture_ = false;
    return 0;
  }
  TopicViewObject* view = article_.View();
  // An inactive article ignores hovering.
  if (!view || !article_.IsActive()) return 0;
  plat::Point point = plat::PointOf(second);
  int hover = view->MouseMove(point.x, point.y, KeysOf(first), window_, 1);
  bool over = plat::ClientRect(window_).Contains(point);
  // While the view answers other than 1 and the point lies in this pane, the pane holds the
  // capture so it still receives the move that leaves it; otherwise it drops only a capture it
  // took itself.
  if (hover != 1 && over) {
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
    hoverCapture_ = true;
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

Answer PaneWindow::OnLeftDown(FirstParam first, SecondParam second) {
  if (article_.PassBandInput(plat::msg::kLeftDown, first, window_, plat::PointOf(second))) {
    return 0;
  }
  // Any capture from now on belongs to the press, so the hover logic must not release it.
  hoverCapture_ = false;
  article_.PanePress(window_, plat::PointOf(second));
  return 0;
}

// Sent even without a press here; PaneRelease drops the capture only when this pane holds it.
Answer PaneWindow::OnLeftUp(FirstParam, SecondParam second) {
  article_.PaneRelease(window_, plat::PointOf(second));
  return 0;
}

Answer PaneWindow::OnLeftDouble(FirstParam, SecondParam second) {
  article_.PaneDoubleClick(window_, plat::PointOf(second));
  return 0;
}

Answer PaneWindow::OnRightUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (TopicViewObject* view = article_.View()) view->RightUp(point.x, point.y, window_, 1);
  return 0;
}

// F1 sends this pane's handle, which OnNotify compares with the pane handles to choose heading or
// body help; then the copy keys; every other key, the scroll keys included, goes to the owner.
Answer PaneWindow::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  if (key == plat::key::kF1) {
    article_.OnNotify(an::kHelp, static_cast<SecondParam>(window_.Value()));
    return 0;
  }
  if (article_.CopyKey(key)) return 0;
  return article_.PassKeyToOwner(first, second);
}

Answer PaneWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  TopicViewObject* view = article_.View();
  switch (code) {
    // The view sees the character, and default processing still runs.
    case plat::msg::kChar:
      if (view) view->Char(static_cast<int>(first), window_, 1);
      return Default(code, first, second);
    case plat::msg::kSystemKeyDown:
      return article_.OnMessage(code, first, second);
    case plat::msg::kMouseWheel:
      // The wheel's first parameter becomes the value of kWheel, which OnNotify's default hands to
      // the view.
      return article_.OnNotify(an::kWheel, static_cast<SecondParam>(first));
    case WM_XNOTIFY: {
      auto notifyCode = static_cast<std::uint32_t>(first);
      if (IsPassedHotspot(notifyCode)) return article_.OnNotify(notifyCode, second);
      return view ? view->Notify(window_, notifyCode, second, 1) : 0;
    }
    default:
      return DefaultWindowClass::OnMessage(code, first, second);
  }
}

// ---- the heading frame ----

HeadingFrame::HeadingFrame(ArticleWindow& article, plat::Window owner, const plat::Rect& rect)
    : DefaultWindowClass(kHeadingFrameClassName, &kNullBrush, plat::CursorShape::Arrow, 0, 0),
      article_(article) {
  CreateOwnWindow(kHeadingFrameClassName, "", kFrameStyle, 0, rect, owner);
}

// Paints only the article's background; the heading pane window covers the rest.
Answer HeadingFrame::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  article_.PaintBackground(paint.GetCanvas(), paint.Area());
  return 0;
}

// Reporting the background as erased leaves all drawing to OnPaint.
Answer HeadingFrame::OnEraseBackground(FirstParam, SecondParam) {
  return 1;
}

// ---- construction ----

ArticleWindow::ArticleWindow(plat::Window owner, const PopupCreateInfo* record,
                             const std::optional<plat::Rect>& headingRect, std::int32_t firstTopic)
    : DefaultWindowClass(kArticleWindowClassName, nullptr, plat::CursorShape::Arrow, 0,
                         // Double clicks look a word up in the dictionaries.
                         plat::class_style::kRedrawOnWidth | plat::class_style::kRedrawOnHeight |
                             plat::class_style::kDoubleClicks),
      owner_(owner) {
  Create(record, headingRect);
  // No record, no file or an undescribed view leaves view_ null, and construction stops here.
  if (!view_) return;
  HMVTITLE title = view_->Title();
  // A negative topic or one the title cannot convert falls back to topic 0.
  if (firstTopic < 0 || vaMVConvertTopicNumber(title, firstTopic) < 0) firstTopic = 0;
  // The owner gives the frames their real size next: laying out at the record's size now
  // would only be thrown away.
  view_->SetAddressLater(vaMVConvertTopicNumber(title, firstTopic));
}

// A source without a view reports topic -1, which the delegated constructor turns into 0.
ArticleWindow::ArticleWindow(const ArticleWindow& other, plat::Window owner,
                             const PopupCreateInfo* record,
                             const std::optional<plat::Rect>& headingRect)
    : ArticleWindow(owner, record, headingRect, other.TopicNumber()) {
  if (!view_) return;
  if (other.HeadingPane()) view_->Heading()->SetMagnifier(other.HeadingPane()->Magnifier());
  if (other.BodyPane()) view_->Body()->SetMagnifier(other.BodyPane()->Magnifier());
  // Unlike the first constructor, this one lays out at once, with reset and repaint both set,
  // after copying the magnifiers.
  view_->MoveSplitViews(ClientSized(bodyOuter_), bodyInner_, headingInner_, true, true);
}

void ArticleWindow::Create(const PopupCreateInfo* record,
                           const std::optional<plat::Rect>& headingRect) {
  if (record && !record->background.empty()) background_.Load(record->background);
  bodyOuter_ = record ? record->window.ToRect() : plat::Rect{};
  headingOuter_ = headingRect.value_or(plat::Rect{});
  // A 300 by 200 frame gives the inner rectangle (1, 0, 299, 196).
  bodyInner_ = {kBodyInsetSide, 0, bodyOuter_.Width() - kBodyInsetSide,
                bodyOuter_.Height() - kBodyInsetBottom};
  headingInner_ = ClientSized(headingOuter_);
  // Order matters: the pane windows need the heading frame and this window as parents, and the
  // view needs both pane handles.
  headingFrame_ = std::make_unique<HeadingFrame>(*this, owner_, headingOuter_);
  CreateOwnWindow(kArticleWindowClassName, "", kFrameStyle, 0, bodyOuter_, owner_);
  bool white = backgroundColour_.has_value();
  headingPane_ = std::make_unique<PaneWindow>(*this, headingFrame_->Handle(), white);
  bodyPane_ = std::make_unique<PaneWindow>(*this, window_, white);
  BuildView(record);
}

void ArticleWindow::BuildView(const PopupCreateInfo* record) {
  if (!record || record->file.empty() || !window_) return;
  plat::Profile profile(record->file);
  // The view's description is the TOPIC value of the record's section, read up to
  // kObjectValueBuffer.
  std::string description = profile.ReadString(record->section, kTopicKey, {}, kObjectValueBuffer);
  HMVTITLE title = record->titles.title;
  view_ =
      std::make_unique<TopicViewObject>(window_, headingPane_->Handle(), bodyPane_->Handle(),
                                        description.c_str(), record->file, DiskDataDir(), title);
  // A view the description fails to set up is discarded; every method then takes its no-view
  // branch.
  if (!view_->IsDescribed()) {
    view_.reset();
    return;
  }
  view_->MoveSplitViews(ClientSized(bodyOuter_), bodyInner_, headingInner_, true, false);
}

ArticleWindow::~ArticleWindow() {
  if (plat::IsWindow(extraWindow_)) plat::DestroyWindow(extraWindow_);
  // The view's panes draw into the pane windows: the view goes first.
  view_.reset();
  // The heading pane is a child of the heading frame, so it goes before the frame.
  bodyPane_.reset();
  headingPane_.reset();
  headingFrame_.reset();
  background_.Free();
}

// ---- frames ----

void ArticleWindow::SetRects(const plat::Rect& bodyOuter, const plat::Rect& headingOuter,
                             const plat::Rect& bodyInner, const plat::Rect& headingInner, bool move,
                             bool reset, bool repaint) {
  bool bodyMoved = bodyOuter != bodyOuter_;
  bool headingMoved = headingOuter != headingOuter_;
  bool bodyInnerChanged = bodyInner != bodyInner_;
  bool headingInnerChanged = headingInner != headingInner_;
  // A call with the same four rectangles does no layout and no repaint.
  if (!bodyMoved && !headingMoved && !bodyInnerChanged && !headingInnerChanged) return;
  bodyOuter_ = bodyOuter;
  headingOuter_ = headingOuter;
  bodyInner_ = bodyInner;
  headingInner_ = headingInner;
  if (move) {
    // Frames move without redrawing; they are repainted once below, after the view has laid out
    // the new sizes.
    PlaceFrame(window_, bodyOuter_);
    if (headingFrame_) PlaceFrame(headingFrame_->Handle(), headingOuter_);
  }
  if (view_) {
    // Only a changed inner rectangle with `reset` lays the panes out anew; moving a frame alone
    // keeps its layout.
    bool fresh = reset && (bodyInnerChanged || headingInnerChanged);
    view_->MoveSplitViews(ClientSized(bodyOuter_), bodyInner_, headingInner_, fresh, repaint);
  }
  if (move) {
    // Without a heading frame the handle is empty and IsWindow skips it.
    for (plat::Window frame : {window_, HeadingFrameWindow()}) {
      if (!plat::IsWindow(frame)) continue;
      plat::Invalidate(frame, nullptr, true);
      plat::UpdateNow(frame);
    }
  }
}

void ArticleWindow::PlaceFrame(plat::Window frame, const plat::Rect& rect) {
  if (!plat::IsWindow(frame)) return;
  plat::PlaceRequest request;
  request.frame = rect;
  request.noRedraw = true;
  request.noActivate = true;
  plat::PlaceWindow(frame, request);
}

void ArticleWindow::SetFrameRects(const plat::Rect& bodyOuter, const plat::Rect& headingOuter) {
  // A body frame at (10, 20, 310, 220) gets the inner rectangle (0, 0, 300, 200); this always
  // moves, resets and repaints.
  SetRects(bodyOuter, headingOuter, ClientSized(bodyOuter), ClientSized(headingOuter), true, true,
           true);
}

plat::Rect ArticleWindow::FrameRect(int flags) const {
  // With both bits set, the body wins.
  if (flags & article_frame::kBody) return bodyOuter_;
  if (flags & article_frame::kHeading) return headingOuter_;
  return {};
}

plat::Window ArticleWindow::HeadingFrameWindow() const {
  return headingFrame_ ? headingFrame_->Handle() : plat::Window{};
}

// ---- the article ----

TopicViewObject* ArticleWindow::View() const {
  // Every access pays the deferred layout first, so callers always see placed pane windows.
  if (view_) view_->LayOutIfOwed();
  return view_.get();
}

int ArticleWindow::EmptyPanes() const {
  // Without a view, both panes count as empty (7 contains the 4 and the 2).
  if (!view_) return 7;
  return view_->EmptyPanes();
}

int ArticleWindow::HitPanes(plat::Point screen, int flags) const {
  View();  // the layout places the pane windows
  auto hit = [&](const PaneWindow* pane) {
    if (!pane || !plat::IsWindowVisible(pane->Handle())) return 0;
    // A hidden pane never counts as hit.
    return plat::WindowRect(pane->Handle()).Contains(screen) ? 1 : 0;
  };
  int heading = (flags & article_frame::kHeading) ? hit(headingPane_.get()) : 0;
  int body = (flags & article_frame::kBody) ? hit(bodyPane_.get()) : 0;
  // Only the body hit gives 4; both panes hit gives 5.
  return heading + 4 * body;
}

int ArticleWindow::GoToContext(std::string_view context) {
  return view_ ? view_->GoToContext(context) : 0;
}

int ArticleWindow::GoToTopicNumber(std::int32_t topic) {
  return view_ ? view_->GoToTopicNumber(topic) : 0;
}

int ArticleWindow::GoToAddress(std::int32_t va) {
  return view_ ? view_->GoToAddress(va) : 0;
}

int ArticleWindow::NextTopic() {
  return view_ ? view_->NextTopic() : 0;
}

int ArticleWindow::PreviousTopic() {
  return view_ ? view_->PreviousTopic() : 0;
}

void ArticleWindow::SetPicture(std::string_view name, int flags) {
  if (view_) view_->SetPicture(name, flags);
}

int ArticleWindow::SetMagnifier(int percent) {
  return view_ ? view_->SetMagnifier(percent) : 0;
}

int ArticleWindow::Magnifier() const {
  return view_ ? view_->Magnifier() : 0;
}

std::int32_t ArticleWindow::TopicNumber() const {
  if (!view_) return -1;
  std::int32_t topic = view_->Body()->TopicNumber();
  // The body's topic is used, or the heading's when the body reports a negative one.
  return topic >= 0 ? topic : view_->Heading()->TopicNumber();
}

ArticleWindow::PaneState ArticleWindow::Panes() const {
  PaneState state;
  if (!view_) return state;
  state.bodySelected = View()->Body()->HasSelection();
  state.headingSelected = View()->Heading()->HasSelection();
  int empty = EmptyPanes();
  state.bodyEmpty = (empty & pane_bit::kBody) != 0;
  // The pane_bit masks pick the body and heading from EmptyPanes.
  state.headingEmpty = (empty & pane_bit::kHeading) != 0;
  return state;
}

bool ArticleWindow::CopySelection() {
  if (!view_) return false;
  return CopyArticleSelection(View()->Body()->Display(), View()->Heading()->Display());
}

// ---- the window ----

void ArticleWindow::SetActive(int flag) {
  // Panes first, then this window.
  for (PaneWindow* pane : {headingPane_.get(), bodyPane_.get()}) {
    if (pane) pane->SetActive(flag);
  }
  DefaultWindowClass::SetActive(flag);
}

int ArticleWindow::Show(int mode) {
  View();  // laid out before anything of it is painted
  // The extra window and the heading frame follow the article's show mode.
  if (plat::IsWindow(extraWindow_)) plat::ShowWindow(extraWindow_, plat::ShowMode(mode));
  if (headingFrame_) headingFrame_->Show(mode);
  return DefaultWindowClass::Show(mode);
}

void ArticleWindow::PaintBackground(plat::Canvas& canvas, const plat::Rect& update) const {
  if (update.IsEmpty()) return;
  if (!background_.IsEmpty()) {
    // A picture smaller than the frame repeats from the frame's origin.
    int saved = canvas.Save();
    canvas.IntersectClip(update);
    int w = background_.Width();
    int h = background_.Height();
    // Rounds down to a multiple of the tile size, and the double modulo also handles negative
    // coordinates: with w = 64, left 100 becomes 64 and left -10 becomes -64.
    int left = update.left - ((update.left % w) + w) % w;
    int top = update.top - ((update.top % h) + h) % h;
    // The clip set above keeps tiles from spilling past the update area.
    background_.Tile(canvas, left, top, update.right - left, update.bottom - top, 0, 0, w, h);
    canvas.Restore(saved);
  } else if (backgroundColour_) {
    canvas.FillRect(update, plat::Brush::Solid(*backgroundColour_));
  }
}

Answer ArticleWindow::OnEraseBackground(FirstParam, SecondParam) {
  return 1;  // painting covers the frame
}

Answer ArticleWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  plat::Rect update = paint.Area();
  PaintBackground(paint.GetCanvas(), update);
  // The view draws over the background.
  if (!update.IsEmpty() && view_) View()->Paint(window_, paint.GetCanvas(), update);
  return 0;
}

Answer ArticleWindow::OnTimer(FirstParam first, SecondParam) {
  auto id = static_cast<std::uint32_t>(first);
  // The first tick after kDelayMs swaps the one-shot delay timer for the kRepeatMs repeat timer;
  // every other id, kRepeat included, goes to the view.
  if (id == dialog_timer::kRepeatDelay) {
    plat::StartTimer(window_, dialog_timer::kRepeat, dialog_timer::kRepeatMs);
    plat::StopTimer(window_, dialog_timer::kRepeatDelay);
    return 0;
  }
  if (view_) View()->Timer(static_cast<int>(id), 1);
  return 0;
}

Answer ArticleWindow::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case an::kStartRepeatDelay:
      plat::StartTimer(window_, dialog_timer::kRepeatDelay, dialog_timer::kDelayMs);
      return 0;
    case an::kStopTimers:
      plat::StopTimer(window_, dialog_timer::kRepeatDelay);
      plat::StopTimer(window_, dialog_timer::kRepeat);
      return 0;
    // These codes reach the owner with their value unchanged.
    case 7:
    case 16:
    case 18:
    case topic_notify::kJump:
    case topic_notify::kCommand:
    case topic_notify::kHashCommand:
    case topic_notify::kQueryCommand:
    case topic_notify::kAngleCommand:
    case topic_notify::kPictureHotspot:
      return SendNotify(owner_, static_cast<int>(code), value);
    case topic_notify::kContextMenu:
      ShowContextMenu();
      return 0;
    case an::kDictionary:
    // These carry this window's handle so the owner knows which article sent them.
    case an::kActivateView:
      return SendNotify(owner_, static_cast<int>(code), SelfValue());
    case an::kPreviousTopic:
    case an::kNextTopic:
      return SendNotify(owner_, static_cast<int>(code), 0);
    case an::kHelp: {
      SecondParam part = an::kHelpMainArticle;
      // A value matching neither pane handle gives kHelpMainArticle.
      if (headingPane_ && value == static_cast<SecondParam>(headingPane_->Handle().Value())) {
        part = an::kHelpHeading;
      } else if (bodyPane_ && value == static_cast<SecondParam>(bodyPane_->Handle().Value())) {
        part = an::kHelpBody;
      }
      return SendNotify(owner_, an::kHelp, part);
    }
    default:
      // Everything else, kWheel included, goes to the view with this window.
      return view_ ? View()->Notify(window_, code, value, 1) : 0;
  }
}

void ArticleWindow::ShowContextMenu() {
  if (view_) {
    // Ends any drag and hover before the menu takes the mouse.
    View()->MouseUp(-1, -1, window_, 1);
    View()->MouseMove(-1, -1, 0, window_, 1);
  }
  PaneState state = Panes();
  plat::PopupMenu& menu = plat::SharedPopupMenu();
  // Fields are copied by position, so PaneSelection's order must match.
  FillArticleMenu(menu,
                  {state.bodySelected, state.headingSelected, state.bodyEmpty, state.headingEmpty});
  // The chosen item comes back through OnCommand.
  plat::TrackPopupMenu(menu, plat::PointerPosition(), window_);
}

Answer ArticleWindow::OnCommand(FirstParam first, SecondParam second) {
  // Each article menu command is answered with kRefused to the owner; print also gives focus back
  // to this window; default handling runs afterwards.
  switch (plat::LowWord(first)) {
    case ac::kCopyText:
    case ac::kCopyHeading:
    case ac::kSelectAll:
    case ac::kSelectText:
    case ac::kSelectHeading:
    case ac::kReserved:
      SendNotify(owner_, an::kRefused, 0);
      break;
    case ac::kPrint:
      SendNotify(owner_, an::kRefused, 0);
      plat::SetFocus(window_);
      break;
    default:
      break;
  }
  return DefaultWindowClass::OnCommand(first, second);
}

// ---- mouse ----

bool ArticleWindow::PassBandInput(std::uint32_t message, FirstParam first, plat::Window from,
                                  plat::Point point) {
  if (!plat::IsWindow(owner_)) return false;
  // Converted through screen coordinates so a pane window's point is measured against this
  // window's client area.
  plat::Point screen = plat::ClientToScreen(from, point);
  plat::Point own = plat::ScreenToClient(window_, screen);
  plat::Rect client = plat::ClientRect(window_);
  // With a client bottom of 200, rows 197 to 199 form the band.
  if (own.y < client.bottom - kOwnerBandHeight || own.y >= client.bottom) return false;
  if (own.x < client.left || own.x >= client.right) return false;
  plat::SendMessage(owner_, message, first, plat::PointParam(plat::ScreenToClient(owner_, screen)));
  return true;
}

Answer ArticleWindow::OnMouseMove(FirstParam first, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if ((first & kLeftButtonDown) == 0 &&
      PassBandInput(plat::msg::kMouseMove, first, window_, point)) {
    if (hoverCapture_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
    hoverCapture_ = false;
    return 0;
  }
  if (!view_ || !active_) return 0;
  int hover = View()->MouseMove(point.x, point.y, KeysOf(first), window_, 1);
  // Here the capture is held while the view answers 1 inside the client area.
  if (hover == 1 && plat::ClientRect(window_).Contains(point)) {
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
    hoverCapture_ = true;
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

void ArticleWindow::PanePress(plat::Window pane, plat::Point point) {
  // The owner is asked to activate this article before the press is handled.
  if (!active_) SendNotify(owner_, an::kActivateView, SelfValue());
  // Focus goes to the article window, so keys arrive in its OnKeyDown even after a press in a
  // pane.
  plat::SetFocus(window_);
  // The pane captures the mouse only when the view accepts the press.
  if (view_ && View()->MouseDown(point.x, point.y, pane, 1)) plat::SetCapture(pane);
  hoverCapture_ = false;
}

void ArticleWindow::PaneRelease(plat::Window pane, plat::Point point) {
  if (view_) View()->MouseUp(point.x, point.y, pane, 1);
  if (plat::CaptureWindow() == pane) plat::ReleaseCapture();
}

void ArticleWindow::PaneDoubleClick(plat::Window pane, plat::Point point) {
  // Only a double click the view accepts ends the press and asks the owner for a dictionary
  // lookup.
  if (!view_ || !View()->DoubleClick(point.x, point.y, pane)) return;
  PaneRelease(pane, point);
  SendNotify(owner_, an::kDictionary, SelfValue());
}

Answer ArticleWindow::OnLeftDown(FirstParam first, SecondParam second) {
  if (PassBandInput(plat::msg::kLeftDown, first, window_, plat::PointOf(second))) return 0;
  PanePress(window_, plat::PointOf(second));
  return 0;
}

Answer ArticleWindow::OnLeftUp(FirstParam, SecondParam second) {
  PaneRelease(window_, plat::PointOf(second));
  return 0;
}

Answer ArticleWindow::OnLeftDouble(FirstParam, SecondParam second) {
  PaneDoubleClick(window_, plat::PointOf(second));
  return 0;
}

Answer ArticleWindow::OnRightUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (view_) View()->RightUp(point.x, point.y, window_, 1);
  return 0;
}

// ---- keys ----

bool ArticleWindow::CopyKey(int key) {
  if (!plat::IsKeyDown(plat::key::kControl)) return false;
  // Returns true even when nothing was copied, so the key is not passed to the owner.
  if (key != 'C' && key != plat::key::kInsert) return false;
  CopySelection();
  return true;
}

Answer ArticleWindow::PassKeyToOwner(FirstParam first, SecondParam second) {
  // Without a live owner the key is dropped.
  if (!plat::IsWindow(owner_)) return 0;
  return plat::SendMessage(owner_, plat::msg::kKeyDown, first, second);
}

Answer ArticleWindow::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // Order: scroll keys to the view, Left and Right as topic navigation, F1 as article help, then
  // the copy keys, and everything else to the owner.
  if (IsScrollKey(key)) {
    if (view_) View()->KeyDown(key, window_, 1);
    return 0;
  }
  switch (key) {
    case plat::key::kLeft:
      return OnNotify(an::kPreviousTopic, 0);
    case plat::key::kRight:
      return OnNotify(an::kNextTopic, 0);
    case plat::key::kF1:
      return OnNotify(an::kHelp, an::kHelpArticle);
    default:
      break;
  }
  if (CopyKey(key)) return 0;
  return PassKeyToOwner(first, second);
}

Answer ArticleWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case WM_XNOTIFY:
      return OnNotify(static_cast<std::uint32_t>(first), second);
    case plat::msg::kMouseWheel:
      return OnNotify(an::kWheel, static_cast<SecondParam>(first));
    case plat::msg::kChar:
      // Unlike a pane window, this window sends the character only to the view and skips default
      // processing.
      if (view_) View()->Char(static_cast<int>(first), window_, 1);
      return 0;
    default:
      return DefaultWindowClass::OnMessage(code, first, second);
  }
}

}  // namespace lexo
