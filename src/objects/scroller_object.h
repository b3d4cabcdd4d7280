// Scroller objects: skinned scroll bars drawn into a dialog, made of a track picture and five
// button parts (page back, line back, page forward, line forward, thumb). Lists, topic views,
// time-line panels and the object scroll bar control host them; a speed scroller and a
// scroller with a scale picture are variants.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/button_object.h"
#include "objects/interface_object.h"
#include "objects/object_parts.h"

namespace lexo {

// Kind bits of a scroller.
namespace scroller_kind {
inline constexpr int kVertical = 0x1;
inline constexpr int kHorizontal = 0x2;
inline constexpr int kJumpToPointer = 0x4;   // a track press moves the thumb there on release
inline constexpr int kStretchedTrack = 0x8;  // track picture in start cap, tile, end cap
inline constexpr int kH = kHorizontal;       // SCROLLH
inline constexpr int kV = kVertical;         // SCROLLV, and empty scrollers
inline constexpr int kVS = kVertical | kStretchedTrack;    // SCROLLVS, SCROLLSPEEDV
inline constexpr int kHS = kHorizontal | kStretchedTrack;  // SCROLLHS, SCROLLSPEED, SCROLLHSRISK
}  // namespace scroller_kind

// Action codes: what a press did, and what a caller may ask for.
namespace scroller_action {
inline constexpr int kPageBack = 21;
inline constexpr int kPageForward = 22;
inline constexpr int kLineBack = 23;
inline constexpr int kLineForward = 24;
inline constexpr int kThumbDrag = 25;  // the last action while the thumb is dragged
}  // namespace scroller_action

// Drag modes of a scroller.
namespace scroller_drag {
inline constexpr int kThumb = 25;
inline constexpr int kTrack = 26;
inline constexpr int kButton = 27;
}  // namespace scroller_drag

class ScrollerObject : public InterfaceObject {
 public:
  // Parts in the order the description names them.
  enum Part { kPageBackPart, kLineBackPart, kPageForwardPart, kLineForwardPart, kThumbPart };
  static constexpr int kParts = 5;
  // A thumb dragged further than this many scroller thicknesses across the track goes back.
  static constexpr int kDragReturnThicknesses = 3;

  // Reads bounds, track rectangle, (for kind bit 8) the three track lengths, the track picture
  // and the five button keys of section BUTTON of `file`. Without a description the scroller
  // is inert.
  ScrollerObject(plat::Window parent, const char* description, std::string_view file,
                 std::string_view dataDir, int kind, int minimum = 0, int maximum = 0,
                 int classCode = class_code::kScroller);
  ~ScrollerObject() override;

  // The position an action would give; -1 for a disabled or undescribed scroller.
  virtual int ActionPosition(int code) const;
  // Applies an action, keeps it as the last action and redraws; the new position, or -1.
  // Callers act on the result themselves: no notification is posted.
  virtual int DoAction(int code, DrawContext redraw);

  // A maximum below the minimum is taken as the minimum; the position is kept inside.
  void SetRange(int minimum, int maximum, DrawContext redraw);
  void SetPosition(int position, DrawContext redraw);
  int GetPosition() const { return position_; }
  // Page steps below 1 count as 1.
  void SetPageSize(int size);
  int PageSize() const { return pageSize_; }
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int LastAction() const { return lastAction_; }
  bool IsVertical() const { return (kind_ & scroller_kind::kHorizontal) == 0; }
  int DragMode() const { return dragMode_; }

  // Client coordinates of the track and the thumb; the thumb offset is from the track start.
  plat::Rect TrackRect() const;
  plat::Rect ThumbRect() const;
  int ThumbOffset() const;
  int TrackLength() const;
  int ThumbLength() const;
  const CappedParts& TrackParts() const { return trackParts_; }
  ButtonObject* PartButton(int part) const;

  void SetState(int state, DrawContext redraw) override;
  void Show(int show, DrawContext redraw) override;
  void SetParent(plat::Window window) override;
  void MoveSize(int x, int y, int width, int height, DrawContext redraw) override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;

 protected:
  // The description after the button keys, valid only inside the constructors.
  const char* DescriptionTail() const { return tail_; }
  // The track picture (and a variant's extras) under `area`.
  virtual void DrawTrack(plat::Canvas& canvas, const plat::Rect& area);
  // A user's press or drag changed the position: 20 to the dialog.
  virtual void ReportMove();
  void Redraw(DrawContext redraw);

 private:
  int Along(plat::Point p) const { return IsVertical() ? p.y : p.x; }
  int Across(plat::Point p) const { return IsVertical() ? p.x : p.y; }
  int TrackStart() const;
  int FreeLength() const { return TrackLength() - ThumbLength(); }
  // The thumb offset of a position, and the position of a thumb offset (no free length
  // gives the minimum).
  int OffsetOfPosition(int position) const;
  int PositionOfOffset(std::int64_t offset) const;
  void PlaceThumb(int offset);
  // Applies an action from a press or a repeat; true when the position changed.
  bool ApplyPressAction(int code);
  bool PointerFarAcross(plat::Point p) const;
  int PartAt(plat::Point p, plat::Window window) const;

  std::array<std::unique_ptr<ButtonObject>, kParts> parts_;
  StoredPicture* track_ = nullptr;
  plat::Rect trackRect_;  // relative to the bounds
  CappedParts trackParts_;
  int position_ = 0;
  int minimum_ = 0;
  int maximum_ = 0;
  int pageSize_ = 1;
  int lastAction_ = 0;
  int pressedPart_ = -1;
  int pressAction_ = 0;
  int grabOffset_ = 0;  // pointer inside the thumb when the drag started
  int dragStartPosition_ = 0;
  int dragThumbOffset_ = -1;  // where the dragged thumb is drawn, -1 when not dragging
  plat::Point pointer_;       // last pointer position seen while pressed
  std::string dataDir_;
  const char* tail_ = nullptr;
};

// A scroller that sets a speed from 0 to 100, starting at 50.
class SpeedScrollerObject : public ScrollerObject {
 public:
  static constexpr int kSlowest = 0;
  static constexpr int kFastest = 100;
  static constexpr int kStartSpeed = 50;

  SpeedScrollerObject(plat::Window parent, const char* description, std::string_view file,
                      std::string_view dataDir, int kind);

  int Speed() const { return GetPosition(); }
  void SetSpeed(int speed, DrawContext redraw) { SetPosition(speed, redraw); }
  int Switch() const { return switch_; }
  void SetSwitch(int on) { switch_ = on; }

 private:
  int switch_ = 1;
};

// A horizontal scroller with a scale picture drawn over its track; every reported move is
// followed by 218.
class ScaleScrollerObject : public ScrollerObject {
 public:
  static constexpr std::uint32_t kScaleMoved = 218;

  ScaleScrollerObject(plat::Window parent, const char* description, std::string_view file,
                      std::string_view dataDir);
  ~ScaleScrollerObject() override;

 protected:
  void DrawTrack(plat::Canvas& canvas, const plat::Rect& area) override;
  void ReportMove() override;

 private:
  StoredPicture* scale_ = nullptr;
};

}  // namespace lexo
