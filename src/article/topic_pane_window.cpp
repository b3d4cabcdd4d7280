// Topic pane windows and popup articles: the two child windows, showing and allowing, and the
// routing of painting, mouse, keys and notifications between the children, the view and the
// owner.
#include "article/topic_pane_window.h"

#include "article/article_codes.h"
#include "article/article_menu.h"
#include "objects/object_families.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "shell/folders.h"

namespace lexo {
namespace {

namespace an = article_notify;
namespace ws = plat::window_style;

// Both children share this style: visible from creation, and each clips the other and its own
// children, so the heading and body never paint over each other.
constexpr std::uint32_t kChildStyle =
    ws::kChild | ws::kVisible | ws::kClipSiblings | ws::kClipChildren;
// One static object for every PaneChildWindow, so the pointer handed to DefaultWindowClass stays
// valid for the life of the program.
const plat::Brush kNullBrush = plat::Brush::Null();

// Finds the view's panes for the dialog base when a pane asks for its context menu, so the
// menu reads the view's selection and emptiness; inert otherwise.
class ViewParts : public PlainObject, public CompositeFamily {
 public:
  ViewParts(plat::Window parent, const TopicViewObject* view)
      : PlainObject(parent, nullptr), view_(view) {}
  // Hands the address to the view's own lookup; with no view every address finds nothing, as for a
  // hosted part before BuildView.
  InterfaceObject* PartAt(const void* address) const override {
    return view_ ? view_->PartAt(address) : nullptr;
  }

 private:
  // Not owned: the pane window keeps the view, and BuildView adds a fresh ViewParts whenever it
  // replaces it.
  const TopicViewObject* view_;
};

// Raises reservedEntries by one only while PopupWindow's constructor reads the record;
// TopicPaneWindow's constructor lowers it again at once, so the caller's record comes back
// unchanged and the one extra entry matches the TOPICVIEW object added there.
PopupCreateInfo& WithViewEntry(PopupCreateInfo& record) {
  record.reservedEntries += 1;
  return record;
}

// Hotspot codes, from kJump through kQueryCommand inclusive plus kUnderscoreCommand, are passed up
// to the pane and on to its owner; every other notification goes to the view's Notify.
bool IsPaneHotspot(std::uint32_t code) {
  return (code >= topic_notify::kJump && code <= topic_notify::kQueryCommand) ||
         code == topic_notify::kUnderscoreCommand;
}

// Page Up, Page Down, Up and Down go straight to the view's KeyDown in both pane kinds, before
// Escape or copy handling is looked at.
bool IsPageKey(int key) {
  namespace k = plat::key;
  return key == k::kPageUp || key == k::kPageDown || key == k::kUp || key == k::kDown;
}

}  // namespace

// ---- the child windows ----

PaneChildWindow::PaneChildWindow(TopicPaneWindow& pane)
    : DefaultWindowClass(kPaneTopicWindowClassName, &kNullBrush, plat::CursorShape::Arrow, 0, 0),
      pane_(pane) {
  // Made with an empty frame as a child of pane.Handle(), which for a hosted part is the host's
  // window; nothing here gives it a size.
  CreateOwnWindow(kPaneTopicWindowClassName, "", kChildStyle, 0, {0, 0, 0, 0}, pane.Handle());
}

Answer PaneChildWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  // The paint scope is opened even when there is no view, so the request is ended either way; only
  // a non-empty area reaches the view.
  if (!paint.Area().IsEmpty() && pane_.View()) {
    pane_.View()->Paint(window_, paint.GetCanvas(), paint.Area());
  }
  return 0;
}

Answer PaneChildWindow::OnMouseMove(FirstParam first, SecondParam second) {
  TopicViewObject* view = pane_.View();
  plat::Point point = plat::PointOf(second);
  bool over = plat::ClientRect(window_).Contains(point);
  // IsActive is virtual, so a hosted part asks its host; an inactive pane only sets the arrow
  // cursor and passes nothing to the view.
  if (!pane_.IsActive()) {
    if (over) plat::SetCursor(plat::CursorShape::Arrow);
    return 0;
  }
  // A nonzero answer means the view wants the pointer here; with no view it is 0, which also keeps
  // the view calls below from running on null.
  int activity = view ? view->MouseMove(point.x, point.y, static_cast<int>(first), window_, 1) : 0;
  if (activity && over) {
    // Capture keeps moves arriving after the pointer leaves the child, so the move that ends the
    // activity reaches the branch below and frees it.
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
    hoverCapture_ = true;
    // When the pane asks for hover clicks, each such move presses and releases at the pointer, so
    // a hotspot is followed without a click.
    if (pane_.HoverClicks() == 1) {
      view->MouseDown(point.x, point.y, window_, 1);
      view->MouseUp(point.x, point.y, window_, 1);
    }
  } else if (hoverCapture_) {
    hoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

Answer PaneChildWindow::OnLeftDown(FirstParam, SecondParam second) {
  // An inactive pane is first asked through its window to activate the view; the press still goes
  // on to the view below.
  if (!pane_.IsActive()) SendNotify(pane_.Handle(), an::kActivateView, 0);
  plat::Point point = plat::PointOf(second);
  TopicViewObject* view = pane_.View();
  // Capture and pressed_ are set only when the view takes the press, so OnLeftUp answers just the
  // release of a press that started here.
  if (view && view->MouseDown(point.x, point.y, window_, 1)) {
    pressed_ = true;
    plat::SetCapture(window_);
  }
  // Cleared so a following move without hover activity does not release the capture this press
  // holds.
  hoverCapture_ = false;
  return 0;
}

Answer PaneChildWindow::OnLeftUp(FirstParam, SecondParam second) {
  // Releases without a matching press here, or on an inactive pane, are ignored.
  if (!pane_.IsActive() || !pressed_) return 0;
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  plat::Point point = plat::PointOf(second);
  TopicViewObject* view = pane_.View();
  int answer = view ? view->MouseUp(point.x, point.y, window_, 1) : 0;
  pressed_ = false;
  // Only a view answer of exactly 1, and only on a child switched on with SetClickNotify, notifies
  // the pane of a click.
  if (answer == 1 && clickNotify_) pane_.OnNotify(an::kClickNotify, 0);
  return 0;
}

Answer PaneChildWindow::OnRightUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (TopicViewObject* view = pane_.View()) view->RightUp(point.x, point.y, window_, 1);
  return 0;
}

Answer PaneChildWindow::OnKeyDown(FirstParam first, SecondParam second) {
  if (static_cast<int>(first) == plat::key::kF1) {
    // The child's handle goes as the value; TopicPaneWindow::OnNotify compares it with both
    // children to tell heading help from body help.
    SendNotify(pane_.Handle(), an::kHelp, static_cast<SecondParam>(window_.Value()));
    return 0;
  }
  // Every other key is handled by the pane, so page keys, Escape and copying work the same in both
  // children.
  return pane_.OnKeyDown(first, second);
}

Answer PaneChildWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  TopicViewObject* view = pane_.View();
  switch (code) {
    case plat::msg::kChar:
      if (view) view->Char(static_cast<int>(first), window_, 1);
      return Default(code, first, second);
    case plat::msg::kMouseWheel:
    // Wheel and media messages go to the pane object by direct call; for a hosted part its
    // OnMessage hands them to the host.
    case media_message::kPaneActivity:
    case media_message::kMediaState:
    case media_message::kMediaEnded:
    case media_message::kMediaRequest:
      return pane_.OnMessage(code, first, second);
    case media_message::kMediaPosition:
      // Only the values 8 and 16 of the second parameter are passed on, as a message sent to the
      // pane's window; all others are answered 0 here.
      if (second == 8 || second == 16)
        return plat::SendMessage(pane_.Handle(), code, first, second);
      return 0;
    case WM_XNOTIFY: {
      auto notifyCode = static_cast<std::uint32_t>(first);
      if (IsPaneHotspot(notifyCode)) return pane_.OnNotify(notifyCode, second);
      return view ? view->Notify(window_, notifyCode, second, 1) : 0;
    }
    default:
      return DefaultWindowClass::OnMessage(code, first, second);
  }
}

// ---- the pane window ----

TopicPaneWindow::TopicPaneWindow(plat::Window owner, PopupCreateInfo& record,
                                 const char* description)
    : PopupWindow(kTopicWindowClassName, WithViewEntry(record), owner) {
  // Undoes WithViewEntry now that the base has read the count.
  record.reservedEntries -= 1;
  headingChild_ = std::make_unique<PaneChildWindow>(*this);
  bodyChild_ = std::make_unique<PaneChildWindow>(*this);
  // The children come first because the view is built on their handles; with a null or empty
  // description view_ stays null and every handler checks for that.
  if (description && *description) {
    view_ = std::make_unique<TopicViewObject>(window_, headingChild_->Handle(),
                                              bodyChild_->Handle(), description, record.file,
                                              DiskDataDir(), record.titles.title);
  }
  // Added even without a view, so the table always holds a TOPICVIEW entry; its ViewParts is then
  // inert.
  AddReservedObject(object_type::kEmpty, "TOPICVIEW", 0,
                    std::make_unique<ViewParts>(window_, view_.get()));
}

// The hosted form makes no view and leaves any record untouched; until BuildView runs, View() is
// null and every call into the view is skipped.
TopicPaneWindow::TopicPaneWindow(plat::Window owner, PopupWindow& host)
    : PopupWindow(HostedPart{}, host.Handle(), owner), hosted_(true) {
  headingChild_ = std::make_unique<PaneChildWindow>(*this);
  bodyChild_ = std::make_unique<PaneChildWindow>(*this);
  AddReservedObject(object_type::kEmpty, "TOPICVIEW", 0,
                    std::make_unique<ViewParts>(window_, nullptr));
}

void TopicPaneWindow::BuildView(const char* description, std::string_view file, HMVTITLE title) {
  view_ = std::make_unique<TopicViewObject>(window_, headingChild_->Handle(), bodyChild_->Handle(),
                                            description, file, DiskDataDir(), title);
  // The object table is replaced rather than added to, so only one TOPICVIEW entry exists and it
  // points at the new view.
  objects_ = ObjectTable(0, 1);
  AddReservedObject(object_type::kEmpty, "TOPICVIEW", 0,
                    std::make_unique<ViewParts>(window_, view_.get()));
}

// The view goes before the child windows it draws into, and the body child before the heading
// child.
TopicPaneWindow::~TopicPaneWindow() {
  view_.reset();
  bodyChild_.reset();
  headingChild_.reset();
  // The host's window is the host's to destroy.
  if (hosted_) window_ = {};
}

void TopicPaneWindow::SetAllowed(int flag) {
  // Repeating the current flag does nothing; setting it only records permission, since showing is
  // left to ShowPane.
  if (flag == allowed_) return;
  if (!flag) {
    for (PaneChildWindow* child : {headingChild_.get(), bodyChild_.get()}) child->Show(0);
    Show(0);
  }
  allowed_ = flag;
}

int TopicPaneWindow::ShowPane(int flag) {
  if (flag) {
    // Traced: ShowPane(1) while disallowed answers 1 without showing anything; with no described
    // view or both panes empty it answers 0; ShowPane(0) hides whether or not allowed.
    if (!allowed_) return 1;
    if (!view_ || !view_->IsDescribed() || view_->EmptyPanes() == pane_bit::kBoth) return 0;
  }
  int mode = flag ? static_cast<int>(plat::ShowMode::Show) : 0;
  for (PaneChildWindow* child : {headingChild_.get(), bodyChild_.get()}) child->Show(mode);
  Show(mode);
  return 1;
}

Answer TopicPaneWindow::OnClose(FirstParam, SecondParam) {
  // Not passed to PopupWindow::OnClose: a close request only disallows and hides the pane.
  SetAllowed(0);
  return 0;
}

void TopicPaneWindow::GetMargins(plat::Rect& margins) const {
  margins = {kMargin, kMargin, kMargin, kMargin};
}

int TopicPaneWindow::MoveToRect(const plat::Placement& placement, int repaint) {
  plat::Rect edges = placement.ToRect();
  // OnLayout sees the new edges before the window is placed; placing does not activate it.
  OnLayout(edges);
  plat::PlaceRequest request;
  request.frame = edges;
  request.keepPosition = true;
  request.noActivate = true;
  plat::PlaceWindow(window_, request);
  if (view_) {
    // For a 300 x 200 placement the view spans {0, 0, 300, 200} with its inner area {1, 1, 299,
    // 199}.
    plat::Rect outer{0, 0, placement.width, placement.height};
    plat::Rect inner{kMargin, kMargin, placement.width - kMargin, placement.height - kMargin};
    view_->MoveViews(outer, inner, true, repaint != 0);
  }
  return 1;
}

Answer TopicPaneWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope paint(window_);
  // For a hosted part this paints on the host's window, since that is the part's window.
  if (!paint.Area().IsEmpty() && view_) view_->Paint(window_, paint.GetCanvas(), paint.Area());
  return 0;
}

Answer TopicPaneWindow::OnTimer(FirstParam first, SecondParam second) {
  // The view sees every timer first; the dialog's own timers still reach the base.
  if (view_) view_->Timer(static_cast<int>(first), 1);
  return PopupWindow::OnTimer(first, second);
}

Answer TopicPaneWindow::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    case notify::kStartRepeatDelay:
      // Together with kStopTimers this runs the dialog's repeat timers on the pane's window, so
      // OnTimer passes their ticks to both the view and the base.
      plat::StartTimer(window_, dialog_timer::kRepeatDelay, dialog_timer::kDelayMs);
      return 0;
    case notify::kStopTimers:
      plat::StopTimer(window_, dialog_timer::kRepeatDelay);
      plat::StopTimer(window_, dialog_timer::kRepeat);
      return 0;
    case topic_notify::kContextMenu:
      // The notification code itself is passed as the menu kind; PopupTopicPane overrides
      // ShowContextMenu.
      ShowContextMenu(static_cast<int>(code), value);
      return 0;
    case an::kHelp: {
      // The value is the handle a child sent with F1; it becomes the heading or body help part, or
      // 0 when it is neither child.
      SecondParam part = 0;
      if (value == static_cast<SecondParam>(headingChild_->Handle().Value())) {
        part = an::kHelpHeading;
      } else if (value == static_cast<SecondParam>(bodyChild_->Handle().Value())) {
        part = an::kHelpBody;
      }
      return SendToOwner(an::kHelp, part);
    }
    default:
      break;
  }
  // Hotspots go to the owner; anything else, including kWheel from OnMessage, falls to the view
  // when there is one.
  if (IsPaneHotspot(code)) return SendToOwner(code, value);
  return view_ ? view_->Notify(window_, code, value, 1) : 0;
}

Answer TopicPaneWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case plat::msg::kGetMinMaxInfo: {
      // The base fills the record first, then only the minimum track size is overridden to 255 x
      // 150; a null record is left alone.
      Answer answer = PopupWindow::OnMessage(code, first, second);
      if (auto* info = reinterpret_cast<plat::MinMaxInfo*>(second)) {
        info->minimumTrackSize = {kMinimumWidth, kMinimumHeight};
      }
      return answer;
    }
    case plat::msg::kChar:
      // Characters typed on the pane itself go to the view as if typed on the body child.
      if (view_) view_->Char(static_cast<int>(first), bodyChild_->Handle(), 1);
      return 0;
    case plat::msg::kMouseWheel:
      // The wheel's first parameter becomes the value of a kWheel notification, which reaches the
      // view through OnNotify.
      return OnNotify(notify::kWheel, static_cast<SecondParam>(first));
    case WM_XNOTIFY:
      return OnNotify(static_cast<std::uint32_t>(first), second);
    case media_message::kMediaState:
    case media_message::kMediaEnded:
    case media_message::kMediaRequest:
      return plat::IsWindow(owner_) ? plat::SendMessage(owner_, code, first, second) : 0;
    default:
      return PopupWindow::OnMessage(code, first, second);
  }
}

bool TopicPaneWindow::CopySelection() {
  if (!view_) return false;
  return CopyArticleSelection(view_->Body()->Display(), view_->Heading()->Display());
}

bool TopicPaneWindow::CopyKey(int key) {
  if (!plat::IsKeyDown(plat::key::kControl)) return false;
  if (key != 'C' && key != plat::key::kInsert) return false;
  // CopySelection's result is ignored: the key counts as handled even with nothing selected.
  CopySelection();
  return true;
}

Answer TopicPaneWindow::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  if (IsPageKey(key)) {
    if (view_) view_->KeyDown(key, window_, 1);
    return 0;
  }
  // Escape is swallowed, so a pane is not closed by it; PopupTopicPane and BigTopicWindow act on
  // it before reaching here.
  if (key == plat::key::kEscape) return 0;
  if (CopyKey(key)) return 0;
  return PopupWindow::OnKeyDown(first, second);
}

Answer TopicPaneWindow::OnMouseMove(FirstParam first, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  bool over = plat::ClientRect(window_).Contains(point);
  // This reads the active_ field directly, unlike the children, which ask the virtual IsActive.
  if (!active_) {
    if (over) plat::SetCursor(plat::CursorShape::Arrow);
    return 0;
  }
  int hover = view_ ? view_->MouseMove(point.x, point.y, static_cast<int>(first), window_, 1) : 0;
  // Capture here needs a hover answer of exactly 1, where the children take any nonzero answer.
  if (hover == 1 && over) {
    if (plat::CaptureWindow() != window_) plat::SetCapture(window_);
    paneHoverCapture_ = true;
  } else if (paneHoverCapture_) {
    paneHoverCapture_ = false;
    if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  }
  return 0;
}

Answer TopicPaneWindow::OnLeftDown(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  // Capture only when the view takes the press with exactly 1; hover capture is cleared so the
  // next move keeps it.
  if (view_ && view_->MouseDown(point.x, point.y, window_, 1) == 1) plat::SetCapture(window_);
  paneHoverCapture_ = false;
  return 0;
}

Answer TopicPaneWindow::OnLeftUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (view_) view_->MouseUp(point.x, point.y, window_, 1);
  if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
  return 0;
}

Answer TopicPaneWindow::OnRightUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (view_) view_->RightUp(point.x, point.y, window_, 1);
  return 0;
}

// ---- popup articles ----

PopupTopicPane::PopupTopicPane(DefaultWindowClass* requester, plat::Window owner,
                               PopupCreateInfo& record, const char* description)
    : TopicPaneWindow(owner, record, description), requester_(requester) {}

void PopupTopicPane::HoldCapture() {
  // Keeps presses and moves outside the popup coming here, where Press and the move handler can
  // see them; another window's capture is dropped first.
  if (plat::CaptureWindow() == window_) return;
  plat::ReleaseCapture();
  plat::SetCapture(window_);
}

void PopupTopicPane::SetActive(int flag) {
  // Repeating the state, or a popup whose window is already gone, does nothing.
  if (flag == active_ || !window_) return;
  if (flag) {
    PopupWindow::SetActive(1);
    // The window that opened the popup is activated with it.
    if (requester_) requester_->SetActive(1);
    plat::ReleaseCapture();
    plat::SetCapture(window_);
    return;
  }
  active_ = 0;
  // Deactivation closes by posting kClosePopup to itself, so Destroy runs after the current
  // message finishes rather than inside it.
  PostNotify(window_, an::kClosePopup, 0);
}

Answer PopupTopicPane::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == an::kClosePopup) {
    Destroy();
    return 0;
  }
  return TopicPaneWindow::OnNotify(code, value);
}

bool PopupTopicPane::Press(SecondParam second) {
  plat::Point point = plat::PointOf(second);
  // The popup holds capture, so presses outside its client area arrive here too; such a press
  // destroys the popup and answers false.
  if (!plat::ClientRect(window_).Contains(point)) {
    Destroy();
    return false;
  }
  // The view sees the press in the popup's coordinates first; only if it does not take it is the
  // point converted through screen coordinates and offered again on the body child.
  if (view_ && !view_->MouseDown(point.x, point.y, window_, 1)) {
    plat::Point inBody =
        plat::ScreenToClient(bodyChild_->Handle(), plat::ClientToScreen(window_, point));
    view_->MouseDown(inBody.x, inBody.y, bodyChild_->Handle(), 1);
  }
  HoldCapture();
  return true;
}

// Presses count only while the popup is active; either button takes the same path.
Answer PopupTopicPane::OnLeftDown(FirstParam, SecondParam second) {
  if (active_) Press(second);
  return 0;
}

Answer PopupTopicPane::OnRightDown(FirstParam, SecondParam second) {
  if (active_) Press(second);
  return 0;
}

Answer PopupTopicPane::OnMouseMove(FirstParam first, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (!active_ || !plat::ClientRect(window_).Contains(point) || !view_) return 0;
  int keys = static_cast<int>(first);
  // Unlike Press, a move goes to the view in both coordinate systems, whatever the first call
  // answered.
  view_->MouseMove(point.x, point.y, keys, window_, 1);
  plat::Point inBody =
      plat::ScreenToClient(bodyChild_->Handle(), plat::ClientToScreen(window_, point));
  view_->MouseMove(inBody.x, inBody.y, keys, bodyChild_->Handle(), 1);
  HoldCapture();
  return 0;
}

Answer PopupTopicPane::OnLeftUp(FirstParam, SecondParam second) {
  plat::Point point = plat::PointOf(second);
  if (!active_ || !plat::ClientRect(window_).Contains(point) || !view_) return 0;
  view_->MouseUp(point.x, point.y, window_, 1);
  if (!window_) return 0;  // a followed hotspot may have closed the popup
  plat::Point inBody =
      plat::ScreenToClient(bodyChild_->Handle(), plat::ClientToScreen(window_, point));
  view_->MouseUp(inBody.x, inBody.y, bodyChild_->Handle(), 1);
  if (window_) HoldCapture();
  return 0;
}

Answer PopupTopicPane::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // Escape ends the popup here instead of being swallowed as in TopicPaneWindow::OnKeyDown.
  if (key == plat::key::kEscape) {
    Destroy();
    return 0;
  }
  if (IsPageKey(key)) {
    if (view_) view_->KeyDown(key, window_, 1);
    return 0;
  }
  if (CopyKey(key)) return 0;
  return PopupWindow::OnKeyDown(first, second);
}

void PopupTopicPane::ShowContextMenu(int, SecondParam) {
  // No menu is shown in a popup; the call only keeps the capture.
  HoldCapture();
}

}  // namespace lexo
