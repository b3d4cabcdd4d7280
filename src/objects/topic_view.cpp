// Topic views: a heading pane above a scrolling body pane with two scrollers, laid out in one
// frame or two; painting, input, keys and scroller notifications routed to the panes.
#include "objects/topic_view.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "mv/display.h"
#include "objects/object_parts.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace code = mv::scroll_code;

// Scrollers of a view: vertical and horizontal, both with the track in three parts.
constexpr int kVerticalScrollerKind = scroller_kind::kVS;    // 9
// Both kinds are passed to the ScrollerObject constructors below. The scrollers live in the parent
// window, not in the panes' windows.
constexpr int kHorizontalScrollerKind = scroller_kind::kHS;  // 10

// A rectangle of `window` in the coordinates of its parent.
void MoveChild(plat::Window window, const plat::Rect& rect) {
  // Anything that is not a window is left alone.
  if (!plat::IsWindow(window)) return;
  plat::MoveWindow(window, rect, false);
}

}  // namespace

// Without a title the description is dropped, so the view stays undescribed and most methods
// answer 0. Missing heading or body windows fall back to the parent.
TopicViewObject::TopicViewObject(plat::Window parent, plat::Window headingWindow,
                                 plat::Window bodyWindow, const char* description,
                                 std::string_view file, std::string_view dataDir, HMVTITLE title)
    : InterfaceObject(parent, title ? description : nullptr, 0, 0, class_code::kTopicView),
      title_(title),
      headingWindow_(headingWindow ? headingWindow : parent),
      bodyWindow_(bodyWindow ? bodyWindow : parent),
      dataDir_(dataDir) {
  std::string headingKey, bodyKey, verticalKey, horizontalKey;
  if (IsDescribed()) {
    // The outer frame is the described bounds. The fields after it come in order: inner rectangle,
    // quoted background name, then the heading, body, vertical and horizontal part keys.
    outer_ = bounds_;
    const char* cursor = DescriptionRest();
    cursor = NextField(ReadRect(cursor, &inner_));
    std::string backgroundName;
    cursor = NextField(ReadQuoted(cursor, &backgroundName, kNameCapacity));
    // This skin is released in the destructor and replaced in SetPicture.
    background_ = AcquireSkin(this, dataDir_, backgroundName);
    cursor = NextField(ReadWord(cursor, &headingKey, kWordCapacity));
    cursor = NextField(ReadWord(cursor, &bodyKey, kWordCapacity));
    cursor = NextField(ReadWord(cursor, &verticalKey, kWordCapacity));
    ReadWord(cursor, &horizontalKey, kWordCapacity);
  }
  // Panes get the title only when the view is described.
  HMVTITLE paneTitle = IsDescribed() ? title : 0;
  std::string headingValue = PartValue(file, "PANE", headingKey);
  std::string bodyValue = PartValue(file, "PANE", bodyKey);
  // Both panes and both scrollers are created in every case, so the other methods use them without
  // null checks.
  heading_ = std::make_unique<TopicPaneObject>(headingWindow_, PartDescription(headingValue),
                                               dataDir_, paneTitle, kMVRegionHeading);
  body_ = std::make_unique<TopicPaneObject>(bodyWindow_, PartDescription(bodyValue), dataDir_,
                                            paneTitle, kMVRegionBody);
  // Each pane gets a back pointer to this view, and its notifications go to the parent window.
  for (TopicPaneObject* pane : {heading_.get(), body_.get()}) {
    pane->SetView(this);
    pane->SetNotifyWindow(parent);
  }
  std::string verticalValue = PartValue(file, part_section::kScroller, verticalKey);
  std::string horizontalValue = PartValue(file, part_section::kScroller, horizontalKey);
  vertical_ = std::make_unique<ScrollerObject>(parent, PartDescription(verticalValue), file,
                                               dataDir, kVerticalScrollerKind);
  horizontal_ = std::make_unique<ScrollerObject>(parent, PartDescription(horizontalValue), file,
                                                 dataDir, kHorizontalScrollerKind);
  // The scrollers stay hidden until Layout decides whether the body overflows.
  HideScrollers();
}

TopicViewObject::~TopicViewObject() {
  ReleaseSkin(this, background_);
}

// ---- topic ----

int TopicViewObject::GoToAddress(std::int32_t va, int which) {
  // Sets the panes' addresses, then lays out and invalidates at once. Answers the bitwise OR of
  // the panes' results.
  if (!IsDescribed()) return 0;
  int done = SetAddressLater(va, which);
  Layout();
  RepaintAll();
  return done;
}

// Only marks the layout as owed. The caller must then call LayOutIfOwed, or SetMagnifier defers
// its own layout to that call.
int TopicViewObject::SetAddressLater(std::int32_t va, int which) {
  if (!IsDescribed()) return 0;
  int done = 0;
  if (which & pane_bit::kHeading) done |= heading_->ShowAddress(va);
  if (which & pane_bit::kBody) done |= body_->ShowAddress(va);
  layoutOwed_ = true;
  return done;
}

void TopicViewObject::LayOutIfOwed() {
  if (layoutOwed_) Layout();
}

int TopicViewObject::GoToTopicNumber(std::int32_t topic, int which) {
  // Negative topics are refused before conversion.
  if (!IsDescribed() || topic < 0) return 0;
  return GoToAddress(vaMVConvertTopicNumber(title_, topic), which);
}

int TopicViewObject::GoToContext(std::string_view context, int which) {
  if (!IsDescribed()) return 0;
  // The view is copied into a std::string so the runtime gets a NUL-terminated string.
  std::string text(context);
  return GoToAddress(vaMVConvertContextString(title_, text.c_str()), which);
}

int TopicViewObject::NextTopic() {
  // The body chooses the next address when it has a display, otherwise the heading does. A
  // negative address means there is none, and 0 is answered.
  std::int32_t va = body_->HasDisplay() ? body_->NextAddress() : heading_->NextAddress();
  return va >= 0 ? GoToAddress(va) : 0;
}

int TopicViewObject::PreviousTopic() {
  std::int32_t va = body_->HasDisplay() ? body_->PreviousAddress() : heading_->PreviousAddress();
  return va >= 0 ? GoToAddress(va) : 0;
}

void TopicViewObject::SetPicture(std::string_view name, int which) {
  if (!IsDescribed()) return;
  // Bit 1 of `which` replaces the view's own background and repaints. The pane bits pass the name
  // on to the panes.
  if (which & 1) {
    ReleaseSkin(this, background_);
    background_ = AcquireSkin(this, dataDir_, name);
  }
  if (which & pane_bit::kHeading) heading_->SetPicture(name, DrawContext::Own());
  if (which & pane_bit::kBody) body_->SetPicture(name, DrawContext::Own());
  if (which & 1) RepaintAll();
}

int TopicViewObject::EmptyPanes() const {
  // The pane bits of the empty panes, added together.
  return (heading_->IsEmpty() ? pane_bit::kHeading : 0) + (body_->IsEmpty() ? pane_bit::kBody : 0);
}

// ---- layout ----

void TopicViewObject::MoveViews(const plat::Rect& outer, const plat::Rect& inner, bool reset,
                                bool repaint) {
  if (!IsDescribed()) return;
  outer_ = outer;
  inner_ = inner;
  bounds_ = outer;
  // Clearing the heading frame selects the one-frame layout, where the heading is stacked above
  // the body inside inner_.
  headingInner_.reset();
  // Laid out anew at the new size (a reset changes nothing more: setting the address again
  // would destroy the embedded windows, a playing video among them).
  static_cast<void>(reset);
  Layout();
  if (repaint) RepaintNow();
}

void TopicViewObject::MoveSplitViews(const plat::Rect& bodyOuter, const plat::Rect& bodyInner,
                                     const plat::Rect& headingInner, bool reset, bool repaint) {
  if (!IsDescribed()) return;
  outer_ = bodyOuter;
  inner_ = bodyInner;
  bounds_ = bodyOuter;
  // A heading frame of its own selects the two-frame layout in Layout.
  headingInner_ = headingInner;
  static_cast<void>(reset);
  Layout();
  if (repaint) RepaintNow();
}

void TopicViewObject::PlacePane(TopicPaneObject& pane, const plat::Rect& rect) {
  plat::Window window = pane.Parent();
  // A pane drawn in the parent window is realized at the rectangle in parent coordinates.
  if (window == parent_) {
    pane.Realize(rect);
    return;
  }
  // A pane with a window of its own: the window takes the rectangle, the pane all of it.
  MoveChild(window, rect);
  if (plat::IsWindow(window)) {
    plat::ShowWindow(window,
                     rect.IsEmpty() ? plat::ShowMode::Hide : plat::ShowMode::ShowNoActivate);
  }
  // Example: rect {10,20,110,70} moves the window there and realizes the pane at {0,0,100,50}. An
  // empty rect hides the window and realizes the pane empty.
  pane.Realize(rect.IsEmpty() ? plat::Rect{} : plat::Rect{0, 0, rect.Width(), rect.Height()});
}

int TopicViewObject::HeadingHeight(int width) {
  if (!IsDescribed() || heading_->IsEmpty()) return 0;
  return heading_->HeightAt(width);
}

void TopicViewObject::Layout() {
  // The flag is cleared before the described check, so an undescribed view owes nothing.
  layoutOwed_ = false;
  if (!IsDescribed()) return;
  plat::Rect area = inner_;
  if (headingInner_) {
    // Two frames: the heading fills its own.
    PlacePane(*heading_, heading_->IsEmpty() ? plat::Rect{} : *headingInner_);
  } else if (heading_->IsEmpty() || area.IsEmpty()) {
    PlacePane(*heading_, {});
  } else {
    // The heading is clipped to the available height. Example: inner top 0, heading 80 and gap_ 4
    // leave the body starting at 84.
    int height = std::min(heading_->HeightAt(area.Width()), area.Height());
    PlacePane(*heading_, {area.left, area.top, area.right, area.top + height});
    area.top += height + gap_;
  }
  // With no body or no room left, the body is realized empty, bodyArea_ is cleared and both
  // scrollers are hidden.
  if (body_->IsEmpty() || area.top >= area.bottom || area.IsEmpty()) {
    PlacePane(*body_, {});
    bodyArea_ = {};
    HideScrollers();
    return;
  }
  LayOutBody(area);
}

void TopicViewObject::LayOutBody(const plat::Rect& area) {
  plat::Rect rect = area;
  // A scroller's thickness comes from its described bounds. An undescribed scroller has thickness
  // 0 and is never shown.
  int verticalWidth = vertical_->IsDescribed() ? vertical_->GetBounds().Width() : 0;
  int horizontalHeight = horizontal_->IsDescribed() ? horizontal_->GetBounds().Height() : 0;
  bool ownWindow = body_->Parent() != parent_;
  // Realizes the body at r, in local coordinates when it has its own window, and answers the
  // content size at that width.
  auto contentIn = [&](const plat::Rect& r) {
    body_->Realize(ownWindow ? plat::Rect{0, 0, r.Width(), r.Height()} : r);
    return body_->ContentSize();
  };
  // Whether the content overflows at the full width is found from its first screen: a long
  // article is then laid out once, at the width the vertical scroller leaves.
  bool showVertical = verticalWidth > 0 && body_->TallerThan(rect.Width(), rect.Height());
  // The max keeps the rectangle from inverting when the scroller is wider than the area.
  if (showVertical) rect.right = std::max(rect.left, rect.right - verticalWidth);
  plat::Size content = contentIn(rect);
  bool showHorizontal = horizontalHeight > 0 && content.width > rect.Width();
  // Taking the horizontal scroller's height can make the content overflow vertically, so it is
  // measured again. Example: area 200x100, scrollers 16, content 250x95. The width 250 > 200 adds
  // the horizontal scroller, the height drops to 84, and 95 > 84 then adds the vertical one,
  // leaving a width of 184.
  if (showHorizontal) {
    rect.bottom = std::max(rect.top, rect.bottom - horizontalHeight);
    if (!showVertical && verticalWidth > 0) {
      content = contentIn(rect);
      if (content.height > rect.Height()) {
        showVertical = true;
        rect.right = std::max(rect.left, rect.right - verticalWidth);
      }
    }
  }
  // The final rectangle is realized and the content size read again, so both ranges match the
  // final width.
  PlacePane(*body_, rect);
  content = body_->ContentSize();
  bodyArea_ = rect;
  if (showVertical) {
    vertical_->MoveSize(rect.right, rect.top, verticalWidth, rect.Height(), DrawContext::None());
    // The range is the content height minus the shown height, never below 0. Example: content 500
    // and rect height 184 give 0..316.
    vertical_->SetRange(0, std::max(0, content.height - rect.Height()), DrawContext::None());
    vertical_->SetPageSize(rect.Height());
    vertical_->Show(1, DrawContext::None());
  } else {
    vertical_->Show(0, DrawContext::None());
  }
  if (showHorizontal) {
    horizontal_->MoveSize(rect.left, rect.bottom, rect.Width(), horizontalHeight,
                          DrawContext::None());
    horizontal_->SetRange(0, std::max(0, content.width - rect.Width()), DrawContext::None());
    horizontal_->SetPageSize(rect.Width());
    horizontal_->Show(1, DrawContext::None());
  } else {
    horizontal_->Show(0, DrawContext::None());
  }
  // The visible scrollers take the body's present positions.
  SyncScrollers();
}

void TopicViewObject::HideScrollers() {
  vertical_->Show(0, DrawContext::None());
  horizontal_->Show(0, DrawContext::None());
}

void TopicViewObject::SyncScrollers() {
  if (vertical_->IsVisible()) {
    vertical_->SetPosition(body_->ScrollPosition(true), DrawContext::None());
  }
  if (horizontal_->IsVisible()) {
    horizontal_->SetPosition(body_->ScrollPosition(false), DrawContext::None());
  }
}

void TopicViewObject::RepaintAll() {
  if (!IsDescribed()) return;
  // Invalidates the view's frame in the parent window and the whole of each pane's own window.
  if (plat::IsWindow(parent_)) plat::Invalidate(parent_, &outer_, false);
  for (TopicPaneObject* pane : {heading_.get(), body_.get()}) {
    plat::Window window = pane->Parent();
    if (window != parent_ && plat::IsWindow(window)) plat::Invalidate(window, nullptr, false);
  }
}

// Same invalidation as RepaintAll, then each window is updated at once instead of waiting for its
// paint message.
void TopicViewObject::RepaintNow() {
  RepaintAll();
  if (plat::IsWindow(parent_)) plat::UpdateNow(parent_);
  for (TopicPaneObject* pane : {heading_.get(), body_.get()}) {
    plat::Window window = pane->Parent();
    if (window != parent_ && plat::IsWindow(window)) plat::UpdateNow(window);
  }
}

// ---- scrolling ----

int TopicViewObject::Scroll(int scrollCode, int position, bool vertical, DrawContext redraw) {
  if (!IsDescribed()) return 0;
  // The body answers its position after the scroll. A visible scroller is moved only when it
  // differs, which avoids a redundant redraw.
  int after = body_->Scroll(scrollCode, position, vertical, redraw);
  ScrollerObject& scroller = vertical ? *vertical_ : *horizontal_;
  if (scroller.IsVisible() && scroller.GetPosition() != after) {
    scroller.SetPosition(after, redraw);
  }
  return after;
}

int TopicViewObject::Wheel(int delta) {
  if (!IsDescribed()) return 0;
  // Integer division drops partial notches. Example: a delta of -2.5 notches gives -2, which is
  // two line-down steps, while less than one notch answers 0.
  int notches = delta / kWheelNotch;
  if (notches == 0) return 0;
  int lineCode = notches > 0 ? code::kLineUp : code::kLineDown;
  for (int i = 0; i < std::abs(notches); ++i) Scroll(lineCode, 0, true, DrawContext::Own());
  return 1;
}

// ---- selection, highlights, magnifier ----

std::string TopicViewObject::SelectionText() const {
  // A selection in the body is preferred over the heading's.
  if (body_->HasSelection()) return body_->SelectionText();
  return heading_->SelectionText();
}

void TopicViewObject::ClearSelection(DrawContext redraw) {
  heading_->ClearSelection(redraw);
  body_->ClearSelection(redraw);
}

void TopicViewObject::SetHighlights(MVHGLOBAL highlights) {
  heading_->SetHighlights(highlights, DrawContext::Own());
  body_->SetHighlights(highlights, DrawContext::Own());
}

int TopicViewObject::ScrollToHighlight(std::int32_t index) {
  // Only the body is searched. On success the scrollers follow it and the view is invalidated.
  if (!body_->ScrollToHighlight(index)) return 0;
  SyncScrollers();
  RepaintAll();
  return 1;
}

int TopicViewObject::SetMagnifier(int percent) {
  if (!IsDescribed()) return 0;
  // The bitwise OR makes sure both panes get the new magnifier even when the first one reports
  // success.
  int done = heading_->SetMagnifier(percent) | body_->SetMagnifier(percent);
  // A layout still owed is made at the new magnifier when it comes.
  if (layoutOwed_) return done;
  Layout();
  RepaintAll();
  return done;
}

int TopicViewObject::Magnifier() const {
  // The body answers when it has a display, otherwise the heading does.
  return body_->HasDisplay() ? body_->Magnifier() : heading_->Magnifier();
}

// ---- titles ----

void TopicViewObject::ReleaseTitles() {
  // The panes drop the title too, and no layout or repaint follows.
  heading_->ReleaseTitle();
  body_->ReleaseTitle();
  title_ = 0;
}

void TopicViewObject::AttachTitles(HMVTITLE title) {
  // A null title is ignored, and the current one stays.
  if (!IsDescribed() || !title) return;
  title_ = title;
  heading_->AttachTitle(title);
  body_->AttachTitle(title);
  Layout();
  RepaintAll();
}

// ---- painting ----

void TopicViewObject::Paint(plat::Window window, plat::Canvas& canvas, const plat::Rect& update) {
  if (!IsVisible()) return;
  // In the parent window, the background is tiled over the outer frame, clipped to the update
  // area, and the visible scrollers are redrawn over it.
  if (window == parent_) {
    plat::Rect area = update.Intersect(outer_);
    if (!area.IsEmpty()) {
      const Bitmap* picture = SkinPicture(background_);
      int saved = canvas.Save();
      canvas.IntersectClip(area);
      // A picture with no size, or no picture, leaves the background untouched.
      if (picture && picture->Width() > 0 && picture->Height() > 0) {
        picture->Tile(canvas, outer_.left, outer_.top, outer_.Width(), outer_.Height(), 0, 0,
                      picture->Width(), picture->Height());
      }
      canvas.Restore(saved);
    }
    for (ScrollerObject* scroller : {vertical_.get(), horizontal_.get()}) {
      if (scroller->IsVisible()) scroller->Invalidate(&update, parent_, DrawContext::On(canvas));
    }
  }
  // Only panes drawn in the painted window are painted. Panes with windows of their own are
  // painted when Paint is called for those windows.
  for (TopicPaneObject* pane : {heading_.get(), body_.get()}) {
    if (pane->Parent() == window) pane->Paint(canvas, update);
  }
}

void TopicViewObject::Draw(DrawContext context) {
  plat::Rect area = DrawArea();
  // Without a context or an area to draw, nothing is drawn and FinishDraw is not reached.
  if (!context || area.IsEmpty()) return;
  OpenedContext canvas(context, parent_);
  if (canvas) Paint(parent_, *canvas.Canvas(), area);
  FinishDraw();
}

// ---- input ----

TopicPaneObject* TopicViewObject::PaneOfWindow(plat::Window window) const {
  // The body is matched first. A pane without a display is never answered.
  if (body_->Parent() == window && body_->HasDisplay()) return body_.get();
  if (heading_->Parent() == window && heading_->HasDisplay()) return heading_.get();
  return nullptr;
}

int TopicViewObject::MouseDown(int x, int y, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  if (window == parent_) {
    // Scrollers in the parent window get the first chance. The captured part (1 vertical, 2
    // horizontal) makes later moves and the button release go to that scroller.
    if (vertical_->MouseDown(x, y, window, flag)) {
      capturedPart_ = 1;
      return 1;
    }
    if (horizontal_->MouseDown(x, y, window, flag)) {
      capturedPart_ = 2;
      return 1;
    }
  }
  for (TopicPaneObject* pane : {body_.get(), heading_.get()}) {
    if (pane->MouseDown(x, y, window, flag)) {
      // A new selection in one pane ends the other's.
      TopicPaneObject* other = pane == body_.get() ? heading_.get() : body_.get();
      // Holding Shift keeps the other pane's selection.
      if (!plat::IsKeyDown(plat::key::kShift)) other->ClearSelection(DrawContext::Own());
      return 1;
    }
  }
  return 0;
}

int TopicViewObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!IsDescribed()) return 0;
  if (capturedPart_) {
    ScrollerObject* scroller = capturedPart_ == 1 ? vertical_.get() : horizontal_.get();
    // The capture is cleared before forwarding, so the next press starts fresh.
    capturedPart_ = 0;
    return scroller->MouseUp(x, y, window, flag);
  }
  int done = 0;
  for (TopicPaneObject* pane : {body_.get(), heading_.get()}) {
    // The OR-assign calls both panes whatever the first answers.
    done |= pane->MouseUp(x, y, window, flag);
  }
  return done;
}

int TopicViewObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  // While captured, every move goes to the scroller, even outside it. Otherwise all parts see the
  // move so each can update its hover.
  if (capturedPart_) {
    ScrollerObject* scroller = capturedPart_ == 1 ? vertical_.get() : horizontal_.get();
    return scroller->MouseMove(x, y, keys, window, flag);
  }
  int hover = 0;
  if (window == parent_) {
    hover |= vertical_->MouseMove(x, y, keys, window, flag);
    hover |= horizontal_->MouseMove(x, y, keys, window, flag);
  }
  for (TopicPaneObject* pane : {body_.get(), heading_.get()}) {
    hover |= pane->MouseMove(x, y, keys, window, flag);
  }
  return hover ? 1 : 0;
}

int TopicViewObject::DoubleClick(int x, int y, plat::Window window) {
  if (!IsVisible()) return 0;
  // The logical OR tries the heading only when the body declines.
  return body_->DoubleClick(x, y, window) || heading_->DoubleClick(x, y, window) ? 1 : 0;
}

int TopicViewObject::RightUp(int x, int y, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  return body_->RightUp(x, y, window, flag) || heading_->RightUp(x, y, window, flag) ? 1 : 0;
}

int TopicViewObject::KeyDown(int key, plat::Window, int) {
  if (!IsDescribed()) return 0;
  int scrollCode = key == plat::key::kUp         ? code::kLineUp
                   : key == plat::key::kDown     ? code::kLineDown
                   : key == plat::key::kPageUp   ? code::kPageUp
                   : key == plat::key::kPageDown ? code::kPageDown
                   : key == plat::key::kHome     ? code::kTop
                   : key == plat::key::kEnd      ? code::kBottom
                                                 : -1;
  // Keys outside the six scroll keys answer 0, leaving them to other handlers.
  if (scrollCode < 0) return 0;
  Scroll(scrollCode, 0, true, DrawContext::Own());
  return 1;
}

int TopicViewObject::Timer(int id, int flag) {
  if (!IsVisible()) return 0;
  // The vertical scroller's timer is tried before the horizontal one's.
  if (vertical_->Timer(id, flag)) return 1;
  return horizontal_->Timer(id, flag);
}

int TopicViewObject::Notify(plat::Window window, std::uint32_t notifyCode, plat::SecondParam value,
                            int flag) {
  if (!IsDescribed()) return 0;
  if (notifyCode == notify::kWheel) {
    return Wheel(plat::WheelDeltaOf(static_cast<plat::FirstParam>(value)));
  }
  if (notifyCode == notify::kScrollerMoved) {
    ScrollerObject* scroller = nullptr;
    // The notification's value carries the pointer of the scroller that moved. An unknown value
    // answers 0.
    if (value == reinterpret_cast<plat::SecondParam>(vertical_.get())) scroller = vertical_.get();
    if (value == reinterpret_cast<plat::SecondParam>(horizontal_.get())) {
      scroller = horizontal_.get();
    }
    if (!scroller) return 0;
    // Dragging the thumb scrolls with the track code, and other actions use the position code. The
    // scroller already shows its position, so only the body scrolls.
    int scrollCode =
        scroller->LastAction() == scroller_action::kThumbDrag ? code::kTrack : code::kPosition;
    body_->Scroll(scrollCode, scroller->GetPosition(), scroller == vertical_.get(),
                  DrawContext::Own());
    return 1;
  }
  return InterfaceObject::Notify(window, notifyCode, value, flag);
}

// ---- families ----

InterfaceObject* TopicViewObject::Pane(int index) const {
  // Index 0 is the heading, 1 the body, and anything else null.
  if (index == 0) return heading_.get();
  if (index == 1) return body_.get();
  return nullptr;
}

InterfaceObject* TopicViewObject::PartAt(const void* address) const {
  // Answers the part whose address matches among heading, body and both scrollers, or null.
  for (InterfaceObject* part : std::initializer_list<InterfaceObject*>{
           heading_.get(), body_.get(), vertical_.get(), horizontal_.get()}) {
    if (part == address) return part;
  }
  return nullptr;
}

}  // namespace lexo
