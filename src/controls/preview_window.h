// Preview windows: a small borderless child window showing one topic of a title (a picture, a
// short text, a media item) and sizing itself to it. The N preview anchors its content inside
// an area; the S preview adds a scroller, a tiled background and an optional frame, and fits its
// height between a minimum and a maximum. Dialogs and the main window's article view own them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "mv/compat_display.h"
#include "objects/scroller_object.h"
#include "objects/topic_view.h"
#include "window/bitmap.h"
#include "window/default_window.h"
#include "window/media_messages.h"
#include "window/picture_store.h"

namespace lexo {

inline constexpr const char* kPreviewNWindowClassName = "xPreviewNWindow";
inline constexpr const char* kPreviewSWindowClassName = "xPreviewSWindow";
inline constexpr const char* kPanePreviewWindowClassName = "xPanePreviewWindowClassName";

// Anchors of PlaceInArea; 0 places nothing, and 2, 3 and 8 have no placement.
namespace preview_anchor {
inline constexpr int kNone = 0;
inline constexpr int kTopLeft = 1;
inline constexpr int kTopCentre = 4;
inline constexpr int kCentre = 5;
inline constexpr int kBottomCentre = 6;
inline constexpr int kTopRight = 7;
inline constexpr int kBottomRight = 9;
}  // namespace preview_anchor

namespace preview_notify {
// A press in an inactive preview: the preview's parent is told, the preview as value.
inline constexpr std::uint32_t kActivate = 530;
}  // namespace preview_notify

// The window rectangle (left, top, right, bottom) for content of size `content` anchored in
// `area`: one pixel shorter than the content, never negative; none for modes without a place.
std::optional<plat::Rect> PreviewRectInArea(int mode, const plat::Rect& area, plat::Size content);
// The height an S preview takes for content `contentHeight` high.
int FittedPreviewHeight(int contentHeight, int minimum, int maximum);

class PreviewNWindow;

// The inner window the preview's topic pane draws into.
class PreviewPaneWindow : public DefaultWindowClass {
 public:
  PreviewPaneWindow(PreviewNWindow& preview, const plat::Rect& frame);
  const char* ClassName() const override { return kPanePreviewWindowClassName; }

  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnRightDown(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

 private:
  PreviewNWindow& preview_;
  bool hoverCapture_ = false;
};

class PreviewNWindow : public DefaultWindowClass {
 public:
  // `rect` is x, y, width, height in the owner's client area (the area), or none. A frame
  // picture name (S previews only) draws a one-pixel frame and insets the pane by one pixel.
  // Without a title or description the pane is undescribed and the preview shows nothing.
  // Media topics hold the picture in the heading and the caption in the body: the N preview
  // shows the heading, the S preview the body.
  PreviewNWindow(DefaultWindowClass& owner, const std::optional<plat::Rect>& rect,
                 const char* framePicture, const char* description, HMVTITLE title, int paneKind,
                 int paneState = 0, int region = kMVRegionHeading);
  ~PreviewNWindow() override;

  const char* ClassName() const override { return kPreviewNWindowClassName; }
  void SetActive(int flag) override;
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  virtual void DrawFrame(plat::Canvas& canvas);
  virtual void DrawBackground(plat::Canvas& canvas);
  // The topic pane shows it; on success the window is placed with `mode`. The pane's answer.
  virtual int ShowAddress(std::int32_t address, int mode);
  virtual int ShowContext(std::string_view context, int mode);
  virtual int ShowTopicNumber(std::int32_t topic, int mode);
  virtual void Layout();
  virtual void PlaceInArea(int mode);

  void SetPaneClass(int code);
  // Slot 0 over plain content (also the preview's normal cursor), slot 1 over a hotspot.
  void SetPaneCursor(int slot, plat::CursorShape cursor);
  void SetBackground(std::string_view pictureName);
  // (left, top, right, bottom) in the parent's client area.
  void SetArea(const plat::Rect& area, int mode);
  const plat::Rect& Area() const { return area_; }
  // Clearing hides the window.
  void SetAllowed(int flag);
  int Allowed() const { return allowed_; }
  // 1: shows the window and its pane when allowed and not empty (0 when empty); else hides.
  int ShowPane(int flag);
  int IsBlank() const;
  int SetZoom(int percent);
  // Disk changes: the pane lets go of its display and makes it anew on the new title.
  void ReleaseTitle();
  void RestoreTitle(HMVTITLE title);
  // The preview's window, its pane window, or its media window (or one that says it is its).
  int OwnsWindow(plat::Window window) const;
  // The hotspot at a point of the pane window, if any.
  std::optional<MVHOTSPOTRECORD> HotspotAt(int x, int y) const;
  void PressPane();
  int FollowHotspot();

  TopicPaneObject* Pane() const { return pane_.get(); }
  PreviewPaneWindow* PaneWindow() const { return paneWindow_.get(); }
  DefaultWindowClass& Owner() const { return owner_; }
  bool HasFrame() const { return frame_ != nullptr; }
  plat::CursorShape NormalCursor() const { return normalCursor_; }

  // Where PressPane and FollowHotspot press the pane.
  static constexpr plat::Point kPressPoint{5, 5};

 protected:
  // Lays the content out anew at a width, then answers its size where the pane lies.
  plat::Size MeasureContent(int width);
  // The size the content takes in a window of its own: as narrow as its widest picture or word
  // allows, and as high as it lies at that width.
  plat::Size NaturalContentSize();
  void RepaintNow();

  DefaultWindowClass& owner_;
  StoredPicture* frame_ = nullptr;
  Bitmap background_;
  bool hasBackground_ = false;
  plat::Rect area_;
  std::unique_ptr<PreviewPaneWindow> paneWindow_;
  int allowed_ = 0;
  bool hoverCapture_ = false;
  plat::CursorShape normalCursor_ = plat::CursorShape::Arrow;
  plat::CursorShape hotspotCursor_ = plat::CursorShape::Hand;
  std::unique_ptr<TopicPaneObject> pane_;
};

class PreviewSWindow : public PreviewNWindow {
 public:
  // Content below this height with a description is centred at the top at its own width.
  static constexpr int kShortContentHeight = 20;
  static constexpr int kWheelNotch = 120;

  // The description: the pane's rectangle and background, then the key of the scroller in
  // section SCROLLER of `descriptionFile`.
  PreviewSWindow(DefaultWindowClass& owner, const std::optional<plat::Rect>& rect,
                 const char* framePicture, const char* description,
                 std::string_view descriptionFile, HMVTITLE title, int paneState, int minimumHeight,
                 int maximumHeight);
  ~PreviewSWindow() override;

  const char* ClassName() const override { return kPreviewSWindowClassName; }
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  void DrawFrame(plat::Canvas& canvas) override;
  void Layout() override;
  virtual Answer OnNotify(std::uint32_t code, SecondParam value);

  // `rect` is x, y, width, height in the parent.
  void FitHeight(const plat::Rect& rect, int minimum, int maximum);
  ScrollerObject* Scroller() const { return scroller_.get(); }
  bool ThumbFlag() const { return thumbFlag_; }
  bool Described() const { return described_; }
  int MinimumHeight() const { return minimumHeight_; }
  int MaximumHeight() const { return maximumHeight_; }

 private:
  int FrameWidth() const { return frame_ ? 1 : 0; }
  void ScrollPane(int code, int position);

  std::unique_ptr<ScrollerObject> scroller_;
  bool thumbFlag_ = false;
  std::int16_t minimumHeight_ = 0;
  std::int16_t maximumHeight_ = 0;
  bool described_ = false;
};

}  // namespace lexo
