// Big windows over a media topic: the topic pane part on the big window's own window, the
// routing between the dialog and the part, and the two fits (a picture's window to its
// picture, a table's window to its table with the scrollers it needs).
#include "controls/big_topic_window.h"

#include <algorithm>
#include <cstdlib>

#include "article/article_codes.h"
#include "objects/object_codes.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "shell/folders.h"

namespace lexo {
namespace {

namespace an = article_notify;

// Profile key naming the view description, read from the record's section of the record's file.
constexpr const char* kTopicKey = "TOPIC";
constexpr std::size_t kTopicKeyCapacity = 256;
// The menu kind the part is given for a pane's context menu.
constexpr int kTopicMenuKind = 106;
// Commands 1300 through 1306 inclusive belong to the part's dialog rather than the big window.
constexpr std::uint32_t kFirstPaneCommand = 1300;
constexpr std::uint32_t kLastPaneCommand = 1306;
constexpr int kTableGap = 1;  // between a table's heading and its body

}  // namespace

// The topic pane part: a pane window on the big window's window. What its children report
// and what it would handle as a window of its own goes to the big window, which hands back
// what it does not take.
class BigTopicPart final : public TopicPaneWindow {
 public:
  // The part is hosted on this window and reaches it through host_, so the two must live together;
  // BigTopicWindow resets the part first in its destructor.
  BigTopicPart(plat::Window owner, BigTopicWindow& host)
      : TopicPaneWindow(owner, host), host_(host) {}

  // Activity follows the big window, so the children's IsActive checks see the host's state.
  int IsActive() const override { return host_.IsActive(); }
  // These overrides send the part's own handlers to the host; the host's default cases come back
  // through the Part calls below.
  Answer OnNotify(std::uint32_t code, SecondParam value) override {
    return host_.OnNotify(code, value);
  }
  Answer OnKeyDown(FirstParam first, SecondParam second) override {
    return host_.OnKeyDown(first, second);
  }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    return host_.OnMessage(code, first, second);
  }
  void PrintPicture() override { host_.PrintPicture(); }
  void ViewCommand() override { host_.ViewCommand(); }
  void SaveContentPicture() override { host_.SaveContentPicture(); }

  // Calls the TopicPaneWindow handlers by qualified name, skipping the overrides above so a
  // message the host passes back does not loop between the two.
  Answer PartNotify(std::uint32_t code, SecondParam value) {
    return TopicPaneWindow::OnNotify(code, value);
  }
  Answer PartKeyDown(FirstParam first, SecondParam second) {
    return TopicPaneWindow::OnKeyDown(first, second);
  }
  Answer PartMessage(std::uint32_t code, FirstParam first, SecondParam second) {
    return TopicPaneWindow::OnMessage(code, first, second);
  }
  // The base printing, used for still pictures by BigPictureWindow::PrintPicture.
  void PartPrint() { TopicPaneWindow::PrintPicture(); }

 private:
  BigTopicWindow& host_;
};

namespace {

BigTopicPart& PartOf(const std::unique_ptr<TopicPaneWindow>& part) {
  // Holds because part_ is created as a BigTopicPart in BigTopicWindow's constructor.
  return static_cast<BigTopicPart&>(*part);
}

// The text of the hotspot a pane reported; empty when the value is no pane of the view.
std::string HotspotTextOf(const TopicViewObject* view, SecondParam value) {
  if (!view || !value) return {};
  // The value is taken as the address of one of the view's parts; a part that is not a
  // TopicPaneObject gives empty text too.
  auto* part = view->PartAt(reinterpret_cast<const void*>(value));
  auto* pane = dynamic_cast<TopicPaneObject*>(part);
  return pane ? pane->LastHotspotText() : std::string();
}

}  // namespace

// ---- fitting arithmetic ----

plat::Size FitMediaSize(plat::Size heading, int bodyHeight, int captionHeight, int workHeight) {
  // Example: a 200 x 100 heading, body 50, caption 20 and work height 700 give 202 x 172; a
  // negative body counts as 0, a tall one stops at kMediaBodyMaxHeight, and the height never
  // exceeds the work area.
  int body = std::min(std::max(bodyHeight, 0), kMediaBodyMaxHeight);
  int height = heading.height + body + captionHeight + 2;
  return {heading.width + 2, std::min(height, workHeight)};
}

TableFit FitTableArea(int dataNumber, plat::Size work, plat::Size screen, int headingHeight,
                      int verticalWidth, int horizontalHeight,
                      const std::function<plat::Size(int, int)>& measureBody) {
  TableFit fit;
  // Below -1 the number means nothing: it counts as 0, the whole work area.
  plat::Size area = (dataNumber > 0 && dataNumber <= work.width) ? kTableStartArea : work;
  const int hh = headingHeight;
  // Example: area 600 x 400, heading 30 and body 500 x 500 is only tall; with a screen 1024 wide
  // and a 16-pixel scroller, 500 < 1008 gives a 516 x 400 view with the vertical scroller.
  plat::Size content = measureBody(area.width, area.height);
  bool wide = content.width > area.width;
  bool tall = content.height + hh > area.height;
  // Fits as is: the view is exactly the body plus heading, with no scroller.
  if (!wide && !tall) {
    fit.view = {content.width, content.height + hh};
    return fit;
  }
  if (wide && tall) {
    fit.vertical = fit.horizontal = true;
    // Its answer is unused: with both scrollers the view takes the whole area.
    measureBody(area.width - verticalWidth, area.height - hh - horizontalHeight);
    fit.view = area;
    return fit;
  }
  if (tall) {
    // When the body plus a vertical scroller still fits the screen's width, the view widens to
    // hold both instead of squeezing the body.
    if (content.width < screen.width - verticalWidth) {
      fit.view = {content.width + verticalWidth, area.height};
      fit.vertical = true;
      return fit;
    }
    fit.vertical = true;
    // Otherwise the body is measured again, narrower by the scroller, and may now overflow both
    // ways.
    content = measureBody(area.width - verticalWidth, content.height);
  } else {
    if (content.height + hh < screen.height - horizontalHeight) {
      fit.view = {area.width, content.height + hh + horizontalHeight};
      fit.horizontal = true;
      return fit;
    }
    fit.horizontal = true;
    content = measureBody(content.width, area.height - hh - horizontalHeight);
  }
  int freeWidth = area.width - (fit.vertical ? verticalWidth : 0);
  int freeHeight = area.height - (fit.horizontal ? horizontalHeight : 0);
  // A body that, after losing room to one scroller, overflows both free dimensions gets both.
  if (content.width > freeWidth && content.height + hh > freeHeight) {
    fit.vertical = fit.horizontal = true;
    measureBody(area.width - verticalWidth, area.height - hh - horizontalHeight);
  }
  fit.view = area;
  return fit;
}

// ---- the topic window ----

BigTopicWindow::BigTopicWindow(PopupCreateInfo& record, plat::Window owner,
                               DefaultWindowClass* ownerObject, std::string_view name)
    : BigWindow(record, owner, ownerObject, name) {
  // The part is made before the view is built, on the same owner; the view comes from the profile
  // on the media title, not the record's main title.
  part_ = std::make_unique<BigTopicPart>(owner, *this);
  std::string description;
  // Without both a file and a section the description stays empty.
  if (!record.file.empty() && !record.section.empty()) {
    plat::Profile profile(record.file);
    description = profile.ReadString(record.section, kTopicKey, {}, kTopicKeyCapacity);
  }
  part_->BuildView(description.c_str(), record.file, record.titles.mediaTitle);
}

BigTopicWindow::~BigTopicWindow() {
  // The part, hosted on this window, goes before the BigWindow base is torn down.
  part_.reset();
}

int BigTopicWindow::Shown(int found) {
  TopicViewObject* view = View();
  // Nothing is shown when the topic was not reached, there is no view, or both panes are empty;
  // the answer is then 0.
  if (!found || !view || view->EmptyPanes() == pane_bit::kBoth) return 0;
  Show();
  return 1;
}

int BigTopicWindow::ShowAddress(std::int32_t address) {
  TopicViewObject* view = View();
  // The view moves to the address only when described; otherwise Shown gets 0 and the window stays
  // hidden.
  return Shown(view && view->IsDescribed() ? view->GoToAddress(address) : 0);
}

int BigTopicWindow::ShowContext(std::string_view context) {
  TopicViewObject* view = View();
  return Shown(view && view->IsDescribed() ? view->GoToContext(context) : 0);
}

int BigTopicWindow::ShowTopicNumber(std::int32_t topic) {
  TopicViewObject* view = View();
  return Shown(view && view->IsDescribed() ? view->GoToTopicNumber(topic) : 0);
}

void BigTopicWindow::Show() {
  // Order: BeforeShow, then the part is allowed and shown, then the window itself, then AfterShow,
  // where a table drops any capture.
  BeforeShow();
  part_->SetAllowed(1);
  part_->ShowPane(1);
  BigWindow::Show();
  AfterShow();
}

void BigTopicWindow::SetActive(int flag) {
  BigWindow::SetActive(flag);
  if (!part_->Handle()) return;
  // The base PopupWindow::SetActive is named directly, and the children follow; nothing beyond the
  // big window changes when the part has no window.
  part_->PopupWindow::SetActive(flag);
  for (PaneChildWindow* child : {part_->HeadingChild(), part_->BodyChild()}) {
    if (child) child->SetActive(flag);
  }
}

plat::Window BigTopicWindow::MediaWindow() const {
  TopicViewObject* view = View();
  if (!view || !view->IsDescribed()) return {};
  // Walks the heading's embedded windows, each call giving the one after the previous, until one
  // of the media class turns up.
  for (plat::Window w = view->Heading()->EmbeddedWindow({}); w;
       w = view->Heading()->EmbeddedWindow(w)) {
    if (plat::ClassNameOf(w) == kMediaWindowClassName) return w;
  }
  return {};
}

Answer BigTopicWindow::OnClose(FirstParam first, SecondParam second) {
  // A playing media window is stopped and capture freed before the dialog closes.
  if (plat::Window media = MediaWindow()) {
    plat::SendMessage(media, media_message::kStop, 0, 0);
    plat::ReleaseCapture();
  }
  return BigWindow::OnClose(first, second);
}

Answer BigTopicWindow::OnPaint(FirstParam first, SecondParam second) {
  return part_->OnPaint(first, second);
}

Answer BigTopicWindow::OnTimer(FirstParam first, SecondParam second) {
  return part_->OnTimer(first, second);
}

Answer BigTopicWindow::OnCommand(FirstParam first, SecondParam second) {
  // Only the low 16 bits name the command: a first parameter of 0x00010514 is command 1300 and
  // goes to the part.
  auto command = static_cast<std::uint32_t>(first & 0xFFFF);
  if (command >= kFirstPaneCommand && command <= kLastPaneCommand) {
    return part_->PopupWindow::OnCommand(first, second);
  }
  return BigWindow::OnCommand(first, second);
}

// The dialog first (frame buttons, objects); what it leaves goes to the part.
Answer BigTopicWindow::OnMouseMove(FirstParam first, SecondParam second) {
  BigWindow::OnMouseMove(first, second);
  // Negative pressed_ and captured_ mean no dialog press or capture; only then, and without a
  // hover capture, does the part see the move.
  if (pressed_ < 0 && captured_ < 0 && !hoverCapture_) part_->OnMouseMove(first, second);
  return 0;
}

Answer BigTopicWindow::OnLeftDown(FirstParam first, SecondParam second) {
  if (!active_) return 0;
  BigWindow::OnLeftDown(first, second);
  if (pressed_ < 0 && captured_ < 0) part_->OnLeftDown(first, second);
  return 0;
}

Answer BigTopicWindow::OnLeftUp(FirstParam first, SecondParam second) {
  if (!active_) return 0;
  // Sampled before the base handles the release, so the test reflects the press as it stood when
  // the button went up.
  bool dialogPress = pressed_ >= 0 || captured_ >= 0;
  BigWindow::OnLeftUp(first, second);
  if (!dialogPress && part_) part_->OnLeftUp(first, second);
  return 0;
}

Answer BigTopicWindow::OnRightUp(FirstParam first, SecondParam second) {
  return part_->OnRightUp(first, second);
}

Answer BigTopicWindow::OnKeyDown(FirstParam first, SecondParam second) {
  // Escape closes through the dialog's keys; the pane part would swallow it.
  if (static_cast<int>(first) == plat::key::kEscape) return BigWindow::OnKeyDown(first, second);
  // PartKeyDown rather than OnKeyDown, which on the part would come straight back here.
  return PartOf(part_).PartKeyDown(first, second);
}

Answer BigTopicWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case plat::msg::kChar:
    case plat::msg::kMouseWheel:
    case media_message::kPaneActivity:
    case media_message::kMediaState:
    case media_message::kMediaEnded:
    case media_message::kMediaPosition:
    case media_message::kMediaRequest:
      // These go to the part's base handlers, where characters and media traffic reach the view
      // and the owner.
      return PartOf(part_).PartMessage(code, first, second);
    default:
      return BigWindow::OnMessage(code, first, second);
  }
}

Answer BigTopicWindow::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    // These two codes are sent on to the owner unchanged.
    case 16:
    case 18:
      return SendNotify(owner_, static_cast<int>(code), value);
    case topic_notify::kCommand:
    case topic_notify::kPictureArea: {
      // Commands and picture areas are acted on only in map windows; elsewhere they are dropped.
      if (Kind() != big_kind::kMap) return 0;
      // The parent follows the text: a "$" area opens a window over the map, which stays.
      std::string text = HotspotTextOf(View(), value);
      // text lives to the end of this block, past the SendNotify call that carries its pointer.
      SendNotify(owner_, static_cast<int>(topic_notify::kCommand),
                 reinterpret_cast<SecondParam>(text.c_str()));
      // An empty text closes the window too.
      if (text.empty() || text.front() != '$') Post(plat::msg::kClose);
      return 0;
    }
    case topic_notify::kContextMenu:
      // Given kTopicMenuKind, not the notification code the part's own OnNotify would pass.
      part_->ShowContextMenu(kTopicMenuKind, value);
      return 0;
    case big_notify::kPaneClicked:
      return BigWindow::OnNotify(code, value);
    case notify::kHistoryStep:
      // The frame's back and forward buttons step the parent's journal, which may delete this
      // window: posted, so that nothing of it runs after.
      PostNotify(owner_, static_cast<int>(code), value);
      return 0;
    default:
      // Everything else takes the part's base notification handling: hotspots to the owner, the
      // rest to the view.
      return PartOf(part_).PartNotify(code, value);
  }
}

void BigTopicWindow::SaveContentPicture() {
  TopicViewObject* view = View();
  SavePicture(view && view->IsDescribed() ? view->Heading() : nullptr);
}

plat::Size BigTopicWindow::MeasureHeading(int width, int height, bool force) {
  TopicViewObject* view = View();
  // An empty heading measures as an empty size.
  if (!view || !view->IsDescribed() || view->Heading()->IsEmpty()) return {};
  TopicPaneObject& heading = *view->Heading();
  plat::Size size = heading.Measure(width, height, force);
  // A centred or right-aligned line reaches further right than its ink: the narrowest width
  // that keeps the height is the content's own.
  plat::Size narrow = heading.Measure(1, height, true);
  // Example: at width 600 the heading measures 600 x 40 and at width 1 it needs 320; if width 320
  // still gives height 40 that tighter size is answered, else the layout is measured back at 600.
  if (narrow.width > 0 && narrow.width < size.width) {
    plat::Size tight = heading.Measure(narrow.width, height, true);
    if (tight.height == size.height) return tight;
    // Restores the full-width layout that the trial measurement replaced.
    heading.Measure(width, height, true);
  }
  return size;
}

plat::Size BigTopicWindow::MeasureBody(int width, int height, bool force) {
  TopicViewObject* view = View();
  if (!view || !view->IsDescribed() || view->Body()->IsEmpty()) return {};
  return view->Body()->Measure(width, height, force);
}

// ---- pictures and media ----

BigPictureWindow::BigPictureWindow(PopupCreateInfo& record, plat::Window owner,
                                   DefaultWindowClass* ownerObject, std::string_view name)
    : BigTopicWindow(record, owner, ownerObject, name) {
  part_->SetKind(big_kind::kPicture);
  SetTag(big_kind::kPicture);
  // Only a described view gets the picture class on its heading.
  if (TopicViewObject* view = View(); view && view->IsDescribed()) {
    view->Heading()->SetClassCode(class_code::kPicturePane);
  }
}

void BigPictureWindow::SetMediaKind(int kind) {
  SetKind(kind);
  part_->SetKind(kind);
}

void BigPictureWindow::FitMedia(int mode) {
  if (plat::Window media = MediaWindow()) {
    // Mode 1 asks the media window to repaint; any other mode rewinds and plays.
    plat::SendMessage(media, mode == 1 ? media_message::kRepaint : media_message::kRewindPlay, 0,
                      0);
  }
  TopicViewObject* view = View();
  if (!view || !view->IsDescribed()) return;
  // The first layout can change what the second measures.
  for (int pass = 0; pass < 2; ++pass) {
    plat::Size heading = MeasureHeading(kMediaMeasureArea.width, kMediaMeasureArea.height, true);
    // The body is measured at the heading's width, never below 1.
    int bodyHeight =
        MeasureBody(std::max(heading.width, 1), kMediaMeasureArea.height, false).height;
    plat::Size size = FitMediaSize(heading, bodyHeight, captionHeight_, plat::WorkArea().Height());
    plat::Placement place = CentreInWorkArea(size.width, size.height, size.width, size.height);
    plat::MoveWindow(window_, place.ToRect(), true);
    plat::Rect client = plat::ClientRect(window_);
    // The view sits below the caption band, one pixel in from the left, right and bottom edges.
    view->MoveViews(client, {1, captionHeight_, client.right - 1, client.bottom - 1}, true, true);
  }
  Post(plat::msg::kPaint);
}

void BigPictureWindow::PrintPicture() {
  // Video and animation are handed to the main window instead of printed.
  if (Kind() == big_kind::kVideo || Kind() == big_kind::kAnimation) {
    NotifyMainWindow();
    return;
  }
  PartOf(part_).PartPrint();
}

void BigPictureWindow::ViewCommand() {
  NotifyMainWindow();
}

void BigPictureWindow::PaintBorder(plat::Canvas& canvas) {
  BigTopicWindow::PaintBorder(canvas);
  PaneChildWindow* heading = part_->HeadingChild();
  if (!borderPicture_ || !heading || !plat::IsWindowVisible(heading->Handle())) return;
  const Bitmap& picture = borderPicture_->Picture();
  plat::Rect margins;
  GetMargins(margins);
  int sourceX = margins.left + margins.right;
  // Pieces are cut from the picture starting after the horizontal margins: with margins 1 + 1 the
  // source column is 2, and a 50-pixel picture yields pieces of at most 48.
  int pieceWidth = std::min(kBorderTileLength, picture.Width() - sourceX);
  if (pieceWidth <= 0 || picture.Height() < 1) return;
  int y = plat::MapRect(heading->Handle(), window_, plat::ClientRect(heading->Handle())).bottom;
  int width = plat::ClientRect(window_).Width();
  for (int x = 0; x < width; x += pieceWidth) {
    // A one-pixel line just below the heading child, tiled across the whole client width; the last
    // piece is cut at the right edge.
    plat::Rect piece{x, y, std::min(x + pieceWidth, width), y + 1};
    picture.Tile(canvas, piece.left, piece.top, piece.Width(), 1, sourceX, 0, pieceWidth, 1);
    // Each drawn piece is excluded from the clip, so painting after it on this canvas leaves the
    // line alone.
    canvas.ExcludeClip(piece);
  }
}

Answer BigPictureWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  if (code == media_message::kMediaEnded) {
    // The owner gets the end first; only when it answers 0 is the window refitted, with the first
    // parameter as the mode, and 1 is answered either way.
    if (plat::SendMessage(owner_, code, first, second) == 0) FitMedia(static_cast<int>(first));
    return 1;
  }
  if (code == media_message::kMediaPosition) {
    // Positions go to the part's owner, and only while it is a window.
    plat::Window parent = part_->Owner();
    return plat::IsWindow(parent) ? plat::SendMessage(parent, code, first, second) : 0;
  }
  return BigTopicWindow::OnMessage(code, first, second);
}

// ---- tables ----

BigTableWindow::BigTableWindow(PopupCreateInfo& record, plat::Window owner,
                               DefaultWindowClass* ownerObject, std::string_view name)
    : BigTopicWindow(record, owner, ownerObject, name) {
  SetKind(big_kind::kTable);
  part_->SetKind(big_kind::kTable);
  // A table is tagged as a picture while its kind stays table, and its body, not its heading, gets
  // the picture class.
  SetTag(big_kind::kPicture);
  part_->SetTag(big_kind::kPicture);
  if (TopicViewObject* view = View(); view && view->IsDescribed()) {
    view->Body()->SetClassCode(class_code::kPicturePane);
  }
}

void BigTableWindow::FitTable() {
  TopicViewObject* view = View();
  if (!view || !view->IsDescribed()) return;
  view->SetGap(kTableGap);
  std::string data = view->Heading()->Data();
  // The heading's data gives the number; atoi makes an empty or non-numeric text 0, which selects
  // the whole work area.
  int number = data.empty() ? 0 : std::atoi(data.c_str());
  plat::Rect m;
  GetMargins(m);
  int mw = m.left + m.right;
  int mh = m.top + m.bottom;
  plat::Rect work = plat::WorkArea();
  ScrollerObject* vertical = view->VerticalScroller();
  ScrollerObject* horizontal = view->HorizontalScroller();
  // A scroller without a description counts as 0 wide or high.
  int sv = vertical && vertical->IsDescribed() ? vertical->GetBounds().Width() : 0;
  int sh = horizontal && horizontal->IsDescribed() ? horizontal->GetBounds().Height() : 0;
  // The same choice FitTableArea makes, against the work area less margins, so the heading is
  // measured at the area the body will get.
  plat::Size area = (number > 0 && number <= work.Width() - mw)
                        ? kTableStartArea
                        : plat::Size{work.Width() - mw, work.Height() - mh};
  // The gap under the heading is part of the view: counted with the heading, a table that fits
  // gets no scroller for its last pixel row.
  int headingHeight = MeasureHeading(area.width, area.height, true).height;
  if (headingHeight > 0) headingHeight += kTableGap;
  TableFit fit =
      FitTableArea(number, {work.Width() - mw, work.Height() - mh}, {work.Width(), work.Height()},
                   headingHeight, sv, sh, [this](int w, int h) { return MeasureBody(w, h, true); });
  // Example: a 516 x 400 view with one-pixel margins gives a 518 x 402 window, centred in the work
  // area.
  int width = fit.view.width + mw;
  int height = fit.view.height + mh;
  plat::Placement place = CentreInWorkArea(width, height, width, height);
  plat::MoveWindow(window_, place.ToRect(), true);
  plat::Rect client = plat::ClientRect(window_);
  view->MoveViews(client, {m.left, m.top, m.left + fit.view.width, m.top + fit.view.height}, true,
                  true);
}

void BigTableWindow::AfterShow() {
  // Any capture still held after showing is released, whichever window holds it.
  if (plat::CaptureWindow()) plat::ReleaseCapture();
}

}  // namespace lexo
