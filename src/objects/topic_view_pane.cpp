// Topic panes: one display of the title runtime bound to a window, its layout, scrolling by
// pixels, selection by press and drag, and hotspots turned into notifications.
#include <algorithm>
#include <cstring>

#include "mv/display.h"
#include "mv/global_memory.h"
#include "objects/object_parts.h"
#include "objects/topic_view.h"
#include "objects/topic_view_pictures.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// A block of the runtime as text; the block is freed.
std::string TakeText(MVHGLOBAL block) {
  // A null block gives an empty string and nothing is freed.
  if (!block) return {};
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  const char* text = static_cast<const char*>(memory.lock(block));
  // The length is capped at the block's size, so text without a terminator is not read past the
  // block. A failed lock gives empty text, and the block is still unlocked and freed.
  std::string out = text ? std::string(text, ::strnlen(text, memory.size(block))) : std::string();
  memory.unlock(block);
  MVGlobalFree(block);
  return out;
}

// Records match only when kind, hash, address and the whole rectangle agree, so two hotspots with
// one address but different places on the page count as different.
bool SameHotspot(const MVHOTSPOTRECORD& a, const MVHOTSPOTRECORD& b) {
  return a.kind == b.kind && a.hash == b.hash && a.addr == b.addr && a.left == b.left &&
         a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// Example: a command hotspot with text "?find" gives kQueryCommand (104). A jump gives 100
// whatever its text. Any kind not listed gives 0, which MouseUp takes as nothing to report.
std::uint32_t HotspotCode(std::int32_t kind, std::string_view text) {
  switch (kind) {
    case hotspot_kind::kJump:
      return topic_notify::kJump;
    case hotspot_kind::kPictureArea:
      return topic_notify::kPictureArea;
    case hotspot_kind::kPicture:
      return topic_notify::kPictureHotspot;
    case hotspot_kind::kCommand:
      // Empty command text has no first character to look at, so it is a plain command.
      if (text.empty()) return topic_notify::kCommand;
      switch (text.front()) {
        case '#':
          return topic_notify::kHashCommand;
        case '<':
          return topic_notify::kAngleCommand;
        case '?':
          return topic_notify::kQueryCommand;
        case '_':
          return topic_notify::kUnderscoreCommand;
        default:
          return topic_notify::kCommand;
      }
    default:
      return 0;
  }
}

TopicPaneObject::TopicPaneObject(plat::Window window, const char* description,
                                 std::string_view dataDir, HMVTITLE title, int region, int paneKind,
                                 int paneState, int classCode)
    : InterfaceObject(window, description, 0, paneState, classCode),
      region_(region),
      paneKind_(paneKind),
      dataDir_(dataDir),
      notifyWindow_(window) {
  // An undescribed pane gets neither picture nor display, and title_ stays 0.
  if (!IsDescribed()) return;
  // The rest of the description may hold a quoted background picture name. It is loaded with no
  // redraw, since nothing is shown yet.
  if (const char* rest = DescriptionRest()) {
    std::string name;
    ReadQuoted(rest, &name, kNameCapacity);
    if (!name.empty()) SetPicture(name, DrawContext::None());
  }
  MakeDisplay(title);
}

TopicPaneObject::~TopicPaneObject() {
  DropDisplay();
  ReleaseSkin(this, picture_);
}

void TopicPaneObject::MakeDisplay(HMVTITLE title) {
  // title_ is stored even when it is 0 or the display fails, so Title() reports what was given.
  title_ = title;
  if (!title) return;
  display_ = lpMVNew(title, region_);
  if (!display_) return;
  // fMVAllowEWSelection is turned off while the display is bound and set up. It is turned on again
  // only at the end of the success path.
  fMVAllowEWSelection(display_, 0);
  if (!fMVSetWindow(display_, parent_)) {
    // A display nothing can show is of no use: the pane stays without one.
    MVDelete(display_);
    display_ = 0;
    // Marking the pane undescribed makes later AttachTitle calls refuse to try again.
    state_ = object_state::kUndescribed;
    return;
  }
  MVSetBkColor(display_, kBackColour);
  MVSetTextColor(display_, kTextColour);
  // Place panes hide partial lines from the start; other kinds leave the runtime's setting.
  if (paneKind_ == pane_kind::kPlace) MVHidePartialLines(display_, 1);
  fMVAllowEWSelection(display_, 1);
}

void TopicPaneObject::DropDisplay() {
  if (display_) MVDelete(display_);
  // display_ is reset, so a second call deletes nothing.
  display_ = 0;
}

// ---- the topic ----

int TopicPaneObject::GoTo(std::int32_t va, int mode) {
  // A refused address leaves the press state and the cached picture pixels as they were.
  if (!display_ || va < 0) return 0;
  if (!fMVSetAddress(display_, va, mode)) return 0;
  // A drag or hotspot press begun on the old topic must not finish on the new one. The cached
  // picture pixels belong to the old topic.
  pressed_ = false;
  pressOnHotspot_ = false;
  savedPixels_.reset();
  // Only a pane that has bounds is laid out here; otherwise Realize lays it out later. Embedded
  // windows are told the topic either way.
  if (!bounds_.IsEmpty()) RealizeAt(bounds_);
  TellEmbeddedWindows();
  return 1;
}

void TopicPaneObject::TellEmbeddedWindows() const {
  if (!display_) return;
  // The topic number is read once. An empty window starts the walk, and each window found asks for
  // the next until none is left.
  std::int32_t topic = lMVTopicNumber(display_);
  for (plat::Window w = hwndMVGetEmbeddedWindow(display_, {}); w;
       w = hwndMVGetEmbeddedWindow(display_, w)) {
    plat::SendMessage(w, kEmbeddedTopicMessage, static_cast<plat::FirstParam>(topic), 0);
  }
}

int TopicPaneObject::ShowAddress(std::int32_t va) {
  // Picture panes go to mode 1 (the topic from its start); article and place panes go to mode 0.
  return GoTo(va, paneKind_ == pane_kind::kPicture ? 1 : 0);
}

int TopicPaneObject::ShowTopicNumber(std::int32_t topic) {
  if (!display_ || topic < 0) return 0;
  // A topic number always uses mode 1, whatever the pane kind.
  return GoTo(vaMVConvertTopicNumber(title_, topic), 1);
}

int TopicPaneObject::ShowContext(std::string_view context) {
  if (!display_) return 0;
  // The view is copied so the runtime gets a terminated string.
  std::string text(context);
  return ShowAddress(vaMVConvertContextString(title_, text.c_str()));
}

int TopicPaneObject::ShowPlace(std::int32_t va, std::int32_t pixelsAbove) {
  if (!display_ || va < 0) return 0;
  // Unlike GoTo, this keeps the press state and does not tell embedded windows.
  if (!fMVSetPlace(display_, va, pixelsAbove)) return 0;
  savedPixels_.reset();
  if (!bounds_.IsEmpty()) RealizeAt(bounds_);
  return 1;
}

std::int32_t TopicPaneObject::NextAddress() const {
  // Without a display the answer is -1.
  return display_ ? addrMVGetNext(display_) : -1;
}

std::int32_t TopicPaneObject::PreviousAddress() const {
  return display_ ? addrMVGetPrev(display_) : -1;
}

bool TopicPaneObject::IsEmpty() const {
  if (!display_) return true;
  // Emptiness is asked of the engine behind the handle. A handle without an engine counts as
  // empty.
  auto engine = mv::DisplayOfHandle(display_);
  return !engine || !engine->HasContent();
}

std::string TopicPaneObject::Name() const {
  // TakeText frees the block, so each call gets a fresh copy from the runtime.
  return display_ ? TakeText(hMVGetName(display_)) : std::string();
}

std::string TopicPaneObject::Data() const {
  return display_ ? TakeText(hMVGetData(display_)) : std::string();
}

std::int32_t TopicPaneObject::Address(std::int32_t* pixelsAbove) const {
  // With no display, the caller still gets 0 pixels and an address of -1.
  std::int32_t pixels = 0;
  std::int32_t va = display_ ? MVGetAddress(display_, &pixels) : -1;
  if (pixelsAbove) *pixelsAbove = pixels;
  return va;
}

std::int32_t TopicPaneObject::TopicNumber() const {
  return display_ ? lMVTopicNumber(display_) : -1;
}

plat::Window TopicPaneObject::EmbeddedWindow(plat::Window previous) const {
  return display_ ? hwndMVGetEmbeddedWindow(display_, previous) : plat::Window{};
}

// ---- layout and scrolling ----

void TopicPaneObject::Realize(const plat::Rect& rect) {
  if (!IsDescribed()) return;
  // bounds_ is stored even without a display, so AttachTitle and GoTo can later lay out at it.
  bounds_ = rect;
  if (!display_) return;
  if (rect.IsEmpty()) {
    // The empty rectangle stays in bounds_, so GoTo, ShowPlace and SetMagnifier skip layout until
    // a real rectangle comes.
    MVUnrealize(display_);
    return;
  }
  // The layout at this very rectangle is there already: laying out again would change nothing.
  auto engine = mv::DisplayOfHandle(display_);
  // The magnifier check makes a magnification change since the last RealizeAt force a new layout,
  // even at an unchanged rectangle.
  if (engine && engine->Realized() && engine->Rect() == rect &&
      engine->Magnifier() == layoutMagnifier_) {
    return;
  }
  RealizeAt(bounds_);
  // Embedded windows are made by a layout: they learn their topic now.
  TellEmbeddedWindows();
}

bool TopicPaneObject::RealizeAt(const plat::Rect& rect) {
  // The magnifier is recorded before each layout so that Realize's check compares against it.
  layoutMagnifier_ = iMVGetMagnifier(display_);
  return fMVRealize(display_, &rect) != 0;
}

bool TopicPaneObject::TallerThan(int width, int height) {
  if (!display_) return false;
  auto engine = mv::DisplayOfHandle(display_);
  return engine && engine->TallerThan(width, height);
}

plat::Size TopicPaneObject::ContentSize() const {
  if (!display_) return {};
  plat::Point size = ptMVGetSize(display_);
  return {size.x, size.y};
}

int TopicPaneObject::HeightAt(int width) {
  if (!display_ || width <= 0) return 0;
  // Example: width 300 gives a probe one pixel high from the pane's top-left corner. The height is
  // then read from the size that layout gives.
  plat::Rect probe{bounds_.left, bounds_.top, bounds_.left + width, bounds_.top + 1};
  if (!RealizeAt(probe)) return 0;
  int height = ptMVGetSize(display_).y;
  // The pane is painted from the engine's last layout: it goes back to the pane's own place.
  if (!bounds_.IsEmpty()) RealizeAt(bounds_);
  return height;
}

plat::Size TopicPaneObject::Measure(int width, int height, bool force) {
  if (!display_ || width <= 0 || height <= 0) return {};
  // The rectangle is at the origin and bounds_ is left unchanged.
  plat::Rect rect{0, 0, width, height};
  auto engine = mv::DisplayOfHandle(display_);
  // An existing layout of exactly this rectangle is reused unless force is set.
  if (force || !engine || !engine->Realized() || engine->Rect() != rect) {
    if (!RealizeAt(rect)) return {};
  }
  return ContentSize();
}

int TopicPaneObject::Scroll(int code, int position, bool vertical, DrawContext redraw) {
  if (!display_ || !IsDescribed()) return 0;
  int before = ScrollPosition(vertical);
  int after =
      vertical ? yMVScrollY(display_, code, position) : xMVScrollX(display_, code, position);
  // Example: the position goes from 40 to 70, so moved is -30. The pixels shift up 30 and the
  // bottom 30-pixel strip is painted.
  int moved = before - after;
  // If nothing moved, there is no redraw, the pane is hidden or its window is gone, only the new
  // position is returned.
  if (moved == 0 || !redraw || IsHidden() || !plat::IsWindow(parent_)) return after;
  int dx = vertical ? 0 : moved;
  int dy = vertical ? moved : 0;
  // The engine has moved its embedded windows already; the pixels follow, and only the
  // strip they uncovered is painted.
  plat::Rect strip = bounds_;
  // A move of a whole pane or more leaves none of the old pixels. The whole pane is invalidated,
  // and strip stays the whole bounds for the paint below.
  if (std::abs(moved) >= (vertical ? bounds_.Height() : bounds_.Width())) {
    plat::Invalidate(parent_, &bounds_, false);
  } else {
    plat::ScrollWindowPixels(parent_, dx, dy, bounds_);
    if (vertical) {
      strip = dy < 0 ? plat::Rect{bounds_.left, bounds_.bottom + dy, bounds_.right, bounds_.bottom}
                     : plat::Rect{bounds_.left, bounds_.top, bounds_.right, bounds_.top + dy};
    } else {
      strip = dx < 0 ? plat::Rect{bounds_.right + dx, bounds_.top, bounds_.right, bounds_.bottom}
                     : plat::Rect{bounds_.left, bounds_.top, bounds_.left + dx, bounds_.bottom};
    }
  }
  {
    OpenedContext canvas(redraw, parent_);
    if (canvas) Paint(*canvas.Canvas(), strip);
  }
  // The strip just painted is validated so the window's own paint does not draw it again.
  plat::Validate(parent_, &strip);
  return after;
}

int TopicPaneObject::ScrollPosition(bool vertical) const {
  if (!display_) return 0;
  return vertical ? yMVGetYScrollPos(display_) : xMVGetXScrollPos(display_);
}

void TopicPaneObject::HidePartialLines(bool hide) {
  if (display_) MVHidePartialLines(display_, hide ? 1 : 0);
}

// ---- selection, copy, highlights, magnifier ----

bool TopicPaneObject::HasSelection() const {
  return display_ && fMVIsSelected(display_);
}

bool TopicPaneObject::ClearSelection(DrawContext redraw) {
  if (!display_) return false;
  bool had = fMVClearSelection(display_) != 0;
  // The pane is repainted only when there was a selection to clear.
  if (had) Repaint(redraw);
  return had;
}

void TopicPaneObject::SelectAll(DrawContext redraw) {
  if (!display_) return;
  MVSelectPoint(display_, {0, 0}, mv::select_mode::kAll);
  Repaint(redraw);
}

std::string TopicPaneObject::SelectionText() const {
  // HasSelection also covers the case of no display.
  if (!HasSelection()) return {};
  return TakeText(hMVCopySelection(display_));
}

MVHGLOBAL TopicPaneObject::CopySelection(bool advanced) const {
  if (!display_) return nullptr;
  // The caller owns the returned block; SelectionText instead frees its copy through TakeText.
  return advanced ? hMVCopyAdvanced(display_) : hMVCopySelection(display_);
}

void TopicPaneObject::SetHighlights(MVHGLOBAL highlights, DrawContext redraw) {
  if (!display_) return;
  hMVSetHighlights(display_, highlights);
  Repaint(redraw);
}

MVHGLOBAL TopicPaneObject::Highlights() const {
  return display_ ? hMVGetHighlights(display_) : nullptr;
}

int TopicPaneObject::ScrollToHighlight(std::int32_t index) {
  return display_ ? fMVScrollToHighlight(display_, index) : 0;
}

int TopicPaneObject::Magnifier() const {
  return display_ ? iMVGetMagnifier(display_) : 0;
}

int TopicPaneObject::SetMagnifier(int percent) {
  if (!display_) return 0;
  if (!fMVSetMagnifier(display_, percent)) return 0;
  // A refused magnifier leaves the layout alone; an accepted one lays out again at the pane's
  // bounds.
  if (!bounds_.IsEmpty()) RealizeAt(bounds_);
  return 1;
}

// ---- hotspots and cursors ----

void TopicPaneObject::SetCursors(plat::CursorShape normal, plat::CursorShape hotspot) {
  cursors_[0] = normal;
  cursors_[1] = hotspot;
}

bool TopicPaneObject::IsOverHotspot(plat::Point point) const {
  if (!display_ || !bounds_.Contains(point)) return false;
  MVHOTSPOTRECORD record{};
  // The text is scratch: only whether there is a hotspot at the point matters.
  char text[kHotspotTextCapacity] = {};
  return fMVGetPointInfo(display_, point, &record, text, nullptr) != 0;
}

plat::CursorShape TopicPaneObject::CursorAt(plat::Point point) const {
  return cursors_[IsOverHotspot(point) ? 1 : 0];
}

void TopicPaneObject::PostToDialog(std::uint32_t code) {
  // When the notify window is not a live window, the notification goes to the pane's own window.
  // The pane itself is posted as the value.
  plat::Window to = plat::IsWindow(notifyWindow_) ? notifyWindow_ : parent_;
  PostNotify(to, static_cast<int>(code), Self());
}

// ---- background and titles ----

void TopicPaneObject::SetPicture(std::string_view name, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The old skin is released first. The name is stored even when acquisition yields null, and
  // Paint then fills with the solid background.
  ReleaseSkin(this, picture_);
  pictureName_ = std::string(name);
  picture_ = AcquireSkin(this, dataDir_, name);
  Repaint(redraw);
}

void TopicPaneObject::ReleaseTitle() {
  if (!display_) return;
  // The place and magnifier are saved before the display goes. The pane stays described, so
  // AttachTitle can rebuild it. Without a display nothing is saved and title_ is untouched.
  keptAddress_ = MVGetAddress(display_, &keptPixels_);
  keptMagnifier_ = iMVGetMagnifier(display_);
  DropDisplay();
  title_ = 0;
}

void TopicPaneObject::AttachTitle(HMVTITLE title) {
  // Attaching over an existing display, or with a 0 title, is ignored.
  if (display_ || !title) return;
  if (state_ == object_state::kUndescribed) return;
  MakeDisplay(title);
  if (!display_) return;
  // The magnifier is set before the place and the layout, so the layout uses the kept
  // magnification. keptAddress_ of -1 means no place was kept.
  fMVSetMagnifier(display_, keptMagnifier_);
  if (keptAddress_ >= 0) fMVSetPlace(display_, keptAddress_, keptPixels_);
  if (!bounds_.IsEmpty()) RealizeAt(bounds_);
}

// ---- drawing ----

void TopicPaneObject::Repaint(DrawContext redraw) {
  // With no redraw or a hidden pane, nothing is invalidated.
  if (!redraw || !IsVisible()) return;
  Invalidate(nullptr, parent_, redraw);
}

void TopicPaneObject::Paint(plat::Canvas& canvas, const plat::Rect& update) {
  plat::Rect area = update.Intersect(bounds_);
  if (!IsVisible() || area.IsEmpty()) return;
  // The clip is saved and restored, so the caller's canvas is left as it was.
  int saved = canvas.Save();
  canvas.IntersectClip(area);
  const Bitmap* picture = SkinPicture(picture_);
  // Tiling always starts at the pane's corner, not the update area, so partial paints line up with
  // earlier ones.
  if (picture && picture->Width() > 0 && picture->Height() > 0) {
    // A picture smaller than the pane repeats from the pane's corner.
    picture->Tile(canvas, bounds_.left, bounds_.top, bounds_.Width(), bounds_.Height(), 0, 0,
                  picture->Width(), picture->Height());
  } else {
    canvas.FillRect(area, plat::Brush::Solid(kBackColour));
  }
  // The topic is drawn over the background, limited to the clipped area.
  if (display_) fMVApplyToDC(display_, &canvas, &area);
  canvas.Restore(saved);
}

void TopicPaneObject::Draw(DrawContext context) {
  plat::Rect area = DrawArea();
  if (!context || area.IsEmpty()) return;
  OpenedContext canvas(context, parent_);
  if (canvas) Paint(*canvas.Canvas(), area);
  FinishDraw();
}

void TopicPaneObject::MoveTo(const plat::Rect& bounds, DrawContext redraw) {
  Realize(bounds);
  Repaint(redraw);
}

// ---- input ----

bool TopicPaneObject::InPane(int x, int y, plat::Window window) const {
  return display_ && HitTest(x, y, window);
}

int TopicPaneObject::MouseDown(int x, int y, plat::Window window, int) {
  if (!InPane(x, y, window)) return 0;
  plat::Point point{x, y};
  // Shift extends the existing selection and does not track a hotspot. Otherwise the hotspot under
  // the press is recorded and the selection is anchored there.
  if (plat::IsKeyDown(plat::key::kShift)) {
    MVSelectPoint(display_, point, mv::select_mode::kExtend);
    pressOnHotspot_ = false;
  } else {
    char text[kHotspotTextCapacity] = {};
    pressHotspot_ = {};
    pressOnHotspot_ = fMVGetPointInfo(display_, point, &pressHotspot_, text, nullptr) != 0;
    MVSelectPoint(display_, point, mv::select_mode::kAnchor);
  }
  // pressed_ is set in both cases, so moves extend the selection and the release is accepted.
  pressed_ = true;
  Repaint(DrawContext::Own());
  return 1;
}

int TopicPaneObject::MouseMove(int x, int y, int, plat::Window window, int) {
  if (!display_ || window != parent_ || !IsVisible()) return 0;
  plat::Point point{x, y};
  // While pressed, moves extend the selection even outside the pane's bounds.
  if (pressed_) {
    MVSelectPoint(display_, point, mv::select_mode::kExtend);
    // Moves come faster than paints: the selection is drawn with the next paint.
    if (IsVisible() && plat::IsWindow(parent_)) plat::Invalidate(parent_, &bounds_, false);
    return 1;
  }
  if (!bounds_.Contains(point)) return 0;
  plat::SetCursor(CursorAt(point));
  return 1;
}

int TopicPaneObject::MouseUp(int x, int y, plat::Window window, int) {
  // A release with no earlier press is ignored.
  if (!display_ || !pressed_) return 0;
  // The press state is cleared before the window check, so a release elsewhere still ends the
  // drag.
  pressed_ = false;
  bool wasOnHotspot = pressOnHotspot_;
  pressOnHotspot_ = false;
  if (window != parent_ || !bounds_.Contains({x, y})) return 0;
  // A drag that made a selection does not follow the hotspot.
  if (!wasOnHotspot || HasSelection()) return 1;
  // Only a release on the hotspot the press was on follows it.
  MVHOTSPOTRECORD record{};
  char text[kHotspotTextCapacity] = {};
  if (!fMVGetPointInfo(display_, {x, y}, &record, text, nullptr)) return 1;
  if (!SameHotspot(record, pressHotspot_)) return 1;
  std::uint32_t code = HotspotCode(record.kind, text);
  if (code == 0) return 1;
  hotspot_ = record;
  // The stored text is capped at capacity minus one characters.
  hotspotText_.assign(text, ::strnlen(text, kHotspotTextCapacity - 1));
  // The click point is kept only for picture-area hotspots.
  if (code == topic_notify::kPictureArea) hotspotPoint_ = {x, y};
  PostToDialog(code);
  return 1;
}

int TopicPaneObject::DoubleClick(int x, int y, plat::Window window) {
  if (!InPane(x, y, window)) return 0;
  MVSelectPoint(display_, {x, y}, mv::select_mode::kWord);
  // Word selection cancels the drag, so the release that follows reports nothing.
  pressed_ = false;
  pressOnHotspot_ = false;
  Repaint(DrawContext::Own());
  return 1;
}

int TopicPaneObject::RightUp(int x, int y, plat::Window window, int) {
  if (!InPane(x, y, window)) return 0;
  PostToDialog(topic_notify::kContextMenu);
  return 1;
}

// ---- families ----

int TopicPaneObject::SelectionFlags() const {
  if (view_) {
    // With a view, the flags cover both of its panes, whichever pane asks. Example: both have
    // selections gives 4 + 2 = 6.
    return (view_->Body() && view_->Body()->HasSelection() ? pane_bit::kBody : 0) +
           (view_->Heading() && view_->Heading()->HasSelection() ? pane_bit::kHeading : 0);
  }
  if (!HasSelection()) return 0;
  // Without a view the pane's own region decides, and kMVRegionBoth counts as the body.
  return region_ == kMVRegionHeading ? pane_bit::kHeading : pane_bit::kBody;
}

int TopicPaneObject::SecondFlags() const {
  // With a view, the empty flags also come from both panes.
  if (view_) return view_->EmptyPanes();
  if (!IsEmpty()) return 0;
  return region_ == kMVRegionHeading ? pane_bit::kHeading : pane_bit::kBody;
}

std::string TopicPaneObject::PictureName() const {
  // This is the first picture of the current layout, converted from UTF-8 to code page 1251. No
  // layout or no pictures gives an empty name.
  auto engine = mv::DisplayOfHandle(display_);
  const mv::display::Layout* layout = engine ? engine->Layout() : nullptr;
  if (!layout || layout->pictures.empty() || !layout->pictures.front().item) return {};
  return plat::cp1251::FromUtf8(layout->pictures.front().item->text);
}

const Dib* TopicPaneObject::PicturePixels() const {
  std::string name = PictureName();
  if (name.empty()) return nullptr;
  // Pixels are read only when the name changes or GoTo or ShowPlace cleared the cache. An empty
  // read is cached too, so it returns null without reading again for that name.
  if (!savedPixels_ || savedPixelsName_ != name) {
    savedPixels_ = std::make_unique<Dib>(ReadTopicPicture(name, title_));
    savedPixelsName_ = name;
  }
  return savedPixels_->IsEmpty() ? nullptr : savedPixels_.get();
}

}  // namespace lexo
