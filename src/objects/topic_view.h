// Articles inside windows: TopicPaneObject wraps one display of the title runtime (a heading or
// a body region) bound to the window it draws into; TopicViewObject puts a heading pane above
// a scrolling body pane with two scrollers and lays them out. Article windows own a view and
// route painting, input and scroller notifications to it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mv/compat_display.h"
#include "objects/interface_object.h"
#include "objects/object_families.h"
#include "objects/scroller_object.h"
#include "window/dib.h"
#include "window/picture_store.h"

namespace lexo {

// What panes tell their dialog (WM_XNOTIFY, the pane as value).
namespace topic_notify {
inline constexpr std::uint32_t kJump = 100;               // a jump hotspot
inline constexpr std::uint32_t kCommand = 101;            // a command hotspot of no other kind
inline constexpr std::uint32_t kHashCommand = 102;        // command "#..." (media lists)
inline constexpr std::uint32_t kPictureArea = 103;        // an area of a picture; the point is kept
inline constexpr std::uint32_t kQueryCommand = 104;       // command "?..."
inline constexpr std::uint32_t kAngleCommand = 105;       // command "<..."
inline constexpr std::uint32_t kUnderscoreCommand = 107;  // command "_..."
inline constexpr std::uint32_t kPictureHotspot = 108;     // a picture that is a hotspot
inline constexpr std::uint32_t kContextMenu = 109;        // right release: the pane's menu
}  // namespace topic_notify

// Hotspot kinds of the runtime's point information.
namespace hotspot_kind {
inline constexpr std::int32_t kCommand = 0;
inline constexpr std::int32_t kJump = 1;
inline constexpr std::int32_t kPictureArea = 125;
inline constexpr std::int32_t kPicture = 206;
}  // namespace hotspot_kind

// Sent to each embedded window after its display went to a topic: the first parameter is
// the topic number, so windows that answer for "this article" know which one it is.
inline constexpr std::uint32_t kEmbeddedTopicMessage = 0x80F0;

// The notification a hotspot of a kind with a text gives; 0 for none.
std::uint32_t HotspotCode(std::int32_t kind, std::string_view text);

// Pane kinds: how a pane goes to an address.
namespace pane_kind {
inline constexpr int kArticle = 0;  // the address's line at the top
inline constexpr int kPlace = 1;    // the same, with partial lines hidden
inline constexpr int kPicture = 2;  // the topic from its start
}  // namespace pane_kind

// Bits of the view's panes: 2 the heading, 4 the body.
namespace pane_bit {
inline constexpr int kHeading = 2;
inline constexpr int kBody = 4;
inline constexpr int kBoth = kHeading | kBody;
}  // namespace pane_bit

class TopicViewObject;

class TopicPaneObject : public InterfaceObject,
                        public TopicPaneFamily,
                        public PictureFamily,
                        public ClipboardFamily {
 public:
  static constexpr plat::Colour kBackColour = 0xFFFFFF;
  static constexpr plat::Colour kTextColour = 0x000000;
  static constexpr std::size_t kHotspotTextCapacity = 256;

  // `window` is the window the display draws into; the description (bounds, "background") may
  // be null. `region` is kMVRegionHeading, kMVRegionBody or kMVRegionBoth. A title of 0, or a
  // display the window refuses, leaves the pane without a display: every operation answers 0.
  TopicPaneObject(plat::Window window, const char* description, std::string_view dataDir,
                  HMVTITLE title, int region = kMVRegionBoth, int paneKind = pane_kind::kArticle,
                  int paneState = 0, int classCode = class_code::kTopicPane);
  ~TopicPaneObject() override;

  // ---- the topic ----
  int ShowAddress(std::int32_t va);
  int ShowTopicNumber(std::int32_t topic);
  int ShowContext(std::string_view context);
  // A place MVGetAddress gave: the address and the pixels of its line scrolled out.
  int ShowPlace(std::int32_t va, std::int32_t pixelsAbove);
  // The next or previous topic in title order; 0 at the ends.
  std::int32_t NextAddress() const;
  std::int32_t PreviousAddress() const;
  bool HasDisplay() const { return display_ != 0; }
  LPMV Display() const { return display_; }
  HMVTITLE Title() const { return title_; }
  int Region() const { return region_; }
  int PaneKind() const { return paneKind_; }
  // No display, no topic, or nothing of the topic in the pane's region.
  bool IsEmpty() const;
  std::string Name() const;
  std::string Data() const;
  std::int32_t Address(std::int32_t* pixelsAbove = nullptr) const;
  std::int32_t TopicNumber() const;
  plat::Window EmbeddedWindow(plat::Window previous) const;

  // ---- layout and scrolling ----
  // Lays the topic out for the rectangle (client coordinates of the pane's window): keeps the
  // reader's place; an empty rectangle drops the layout.
  void Realize(const plat::Rect& rect);
  // The content size of the last layout.
  plat::Size ContentSize() const;
  // Whether the content at the width is taller than `height`, laying out no more than it takes.
  bool TallerThan(int width, int height);
  // The content height at a width, laid out for it (the pane keeps that layout).
  int HeightAt(int width);
  // The content size laid out for a width and height in the pane's window (the pane keeps
  // that layout); `force` lays out again even where the layout is for that very size.
  plat::Size Measure(int width, int height, bool force);
  // Runtime scroll codes (0 line up ... 7 bottom); moves the window's pixels and paints the
  // uncovered strip when redrawing. The new position.
  int Scroll(int code, int position, bool vertical, DrawContext redraw);
  int ScrollPosition(bool vertical) const;
  void HidePartialLines(bool hide);

  // ---- selection, copy, highlights, magnifier ----
  bool HasSelection() const;
  bool ClearSelection(DrawContext redraw);
  void SelectAll(DrawContext redraw);
  // The selection as code page 1251 text with CR LF line ends; empty without one.
  std::string SelectionText() const;
  // Clipboard blocks as the runtime makes them (plain or advanced); the caller frees them.
  MVHGLOBAL CopySelection(bool advanced) const;
  void SetHighlights(MVHGLOBAL highlights, DrawContext redraw);
  MVHGLOBAL Highlights() const;
  int ScrollToHighlight(std::int32_t index);
  int Magnifier() const;
  int SetMagnifier(int percent);

  // ---- hotspots and cursors ----
  const MVHOTSPOTRECORD& LastHotspot() const { return hotspot_; }
  const std::string& LastHotspotText() const { return hotspotText_; }
  // Where the last picture-area hotspot was clicked (client coordinates).
  plat::Point HotspotPoint() const { return hotspotPoint_; }
  // Slot 0 over the pane, slot 1 over a hotspot.
  void SetCursors(plat::CursorShape normal, plat::CursorShape hotspot);
  plat::CursorShape CursorAt(plat::Point point) const;
  bool IsOverHotspot(plat::Point point) const;
  // Where notifications go: the dialog (the pane's own window when not set).
  void SetNotifyWindow(plat::Window window) { notifyWindow_ = window; }
  void SetView(TopicViewObject* view) { view_ = view; }

  // ---- background and titles ----
  void SetPicture(std::string_view name, DrawContext redraw);
  // Disk changes: the display goes, the place and the magnifier are kept; attaching makes the
  // display anew on the new title at that place.
  void ReleaseTitle();
  void AttachTitle(HMVTITLE title);

  // ---- InterfaceObject ----
  void Draw(DrawContext context) override;
  // Draws the part of the update rectangle inside the pane on a canvas of its window.
  void Paint(plat::Canvas& canvas, const plat::Rect& update);
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int DoubleClick(int x, int y, plat::Window window) override;
  int RightUp(int x, int y, plat::Window window, int flag) override;
  void MoveTo(const plat::Rect& bounds, DrawContext redraw) override;

  // ---- families ----
  int SelectionFlags() const override;
  int SecondFlags() const override;
  std::string PictureName() const override;
  const Dib* PicturePixels() const override;
  std::string ClipboardText() const override { return SelectionText(); }

 private:
  void MakeDisplay(HMVTITLE title);
  bool RealizeAt(const plat::Rect& rect);
  void DropDisplay();
  int GoTo(std::int32_t va, int mode);
  void Repaint(DrawContext redraw);
  void PostToDialog(std::uint32_t code);
  void TellEmbeddedWindows() const;
  bool InPane(int x, int y, plat::Window window) const;

  LPMV display_ = 0;
  HMVTITLE title_ = 0;
  int region_ = kMVRegionBoth;
  int paneKind_ = pane_kind::kArticle;
  std::string dataDir_;
  std::string pictureName_;
  StoredPicture* picture_ = nullptr;
  TopicViewObject* view_ = nullptr;
  plat::Window notifyWindow_;
  plat::CursorShape cursors_[2] = {plat::CursorShape::Arrow, plat::CursorShape::Hand};
  // The hotspot the last press or release found, and its text.
  MVHOTSPOTRECORD hotspot_{};
  std::string hotspotText_;
  plat::Point hotspotPoint_;
  // Drag state: a press on a hotspot follows it only when released on the same one.
  bool pressed_ = false;
  bool pressOnHotspot_ = false;
  MVHOTSPOTRECORD pressHotspot_{};
  // Kept across a title change.
  std::int32_t keptAddress_ = -1;
  std::int32_t keptPixels_ = 0;
  int keptMagnifier_ = 100;
  int layoutMagnifier_ = 0;  // the magnifier of the display's current layout
  // The first picture's pixels, read when a save asks for them.
  mutable std::unique_ptr<Dib> savedPixels_;
  mutable std::string savedPixelsName_;
};

class TopicViewObject : public InterfaceObject, public TopicViewFamily, public CompositeFamily {
 public:
  // One wheel notch.
  static constexpr int kWheelNotch = 120;

  // The description: outer rectangle, inner rectangle, "background", the heading and body
  // keys of section PANE and the vertical and horizontal keys of section SCROLLER of `file`.
  // `parent` holds the scrollers (and the background); the panes draw into `headingWindow`
  // and `bodyWindow`, which may be the parent itself. Without a title or a description the
  // view is undescribed.
  TopicViewObject(plat::Window parent, plat::Window headingWindow, plat::Window bodyWindow,
                  const char* description, std::string_view file, std::string_view dataDir,
                  HMVTITLE title);
  ~TopicViewObject() override;

  TopicPaneObject* Heading() const { return heading_.get(); }
  TopicPaneObject* Body() const { return body_.get(); }
  ScrollerObject* VerticalScroller() const { return vertical_.get(); }
  ScrollerObject* HorizontalScroller() const { return horizontal_.get(); }
  HMVTITLE Title() const { return title_; }
  const plat::Rect& OuterRect() const { return outer_; }
  const plat::Rect& InnerRect() const { return inner_; }
  void SetGap(int gap) { gap_ = gap; }

  // ---- topic ----
  // `which`: pane_bit bits. 1 when a pane took the address.
  int GoToAddress(std::int32_t va, int which = pane_bit::kBoth);
  int GoToTopicNumber(std::int32_t topic, int which = pane_bit::kBoth);
  int GoToContext(std::string_view context, int which = pane_bit::kBoth);
  // The address without a layout: the view is laid out by the next Layout or LayOutIfOwed,
  // whichever comes first (a window that gets its real size next need not be laid out twice).
  int SetAddressLater(std::int32_t va, int which = pane_bit::kBoth);
  void LayOutIfOwed();
  int NextTopic();
  int PreviousTopic();
  // Bit 1 the view's background, 2 the heading pane's, 4 the body pane's.
  void SetPicture(std::string_view name, int which);
  // 2 when the heading pane is empty, plus 4 when the body pane is empty.
  int EmptyPanes() const;

  // ---- layout ----
  // One frame: both panes inside `inner` of the parent, laid out anew at the new size; their
  // addresses stay (setting one would destroy embedded windows), so `reset` asks for nothing
  // more. With `repaint` the parent's area and the pane windows are drawn at once.
  void MoveViews(const plat::Rect& outer, const plat::Rect& inner, bool reset, bool repaint);
  // Two frames: the body inside `bodyInner` of the parent, the heading filling `headingInner`
  // of its own window's parent.
  void MoveSplitViews(const plat::Rect& bodyOuter, const plat::Rect& bodyInner,
                      const plat::Rect& headingInner, bool reset, bool repaint);
  void Layout();
  // The heading's content height at a width (0 when the heading is empty).
  int HeadingHeight(int width);

  // ---- scrolling and keys ----
  int Scroll(int code, int position, bool vertical, DrawContext redraw);
  // Wheel delta in notches of 120: one line per notch.
  int Wheel(int delta);

  // ---- selection, highlights, magnifier ----
  // The body's selection, else the heading's.
  std::string SelectionText() const;
  void ClearSelection(DrawContext redraw);
  void SetHighlights(MVHGLOBAL highlights);
  int ScrollToHighlight(std::int32_t index);
  // Both panes, laid out again at the new size.
  int SetMagnifier(int percent);
  int Magnifier() const;

  // ---- titles ----
  void ReleaseTitles();
  void AttachTitles(HMVTITLE title);

  // ---- painting ----
  // Paints what of the view lies in `window` inside `update`.
  void Paint(plat::Window window, plat::Canvas& canvas, const plat::Rect& update);

  // ---- InterfaceObject ----
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int DoubleClick(int x, int y, plat::Window window) override;
  int RightUp(int x, int y, plat::Window window, int flag) override;
  int KeyDown(int key, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;
  int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) override;

  // ---- families ----
  InterfaceObject* Pane(int index) const override;
  InterfaceObject* PartAt(const void* address) const override;

 private:
  void LayOutBody(const plat::Rect& area);
  void PlacePane(TopicPaneObject& pane, const plat::Rect& rect);
  void HideScrollers();
  void SyncScrollers();
  TopicPaneObject* PaneOfWindow(plat::Window window) const;
  void RepaintAll();
  void RepaintNow();

  HMVTITLE title_ = 0;
  plat::Rect outer_;
  plat::Rect inner_;
  // The heading's area in its own frame when the panes live in two frames.
  std::optional<plat::Rect> headingInner_;
  int gap_ = 0;
  bool layoutOwed_ = false;
  plat::Window headingWindow_;
  plat::Window bodyWindow_;
  std::string dataDir_;
  StoredPicture* background_ = nullptr;
  std::unique_ptr<TopicPaneObject> heading_;
  std::unique_ptr<TopicPaneObject> body_;
  std::unique_ptr<ScrollerObject> vertical_;
  std::unique_ptr<ScrollerObject> horizontal_;
  // The body's area without the scrollers, in the parent.
  plat::Rect bodyArea_;
  int capturedPart_ = 0;  // 1 vertical scroller, 2 horizontal, while pressed
};

}  // namespace lexo
