// The two skinned scroll bars lists scroll with: ScrollBar, built from arrows, a thumb and a
// tiled track and reporting like the platform's scroll bar control, and ObjectScrollBar, a
// window around a scroller object that shows itself only while there is something to scroll.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/button.h"
#include "plat/geometry.h"
#include "window/bitmap.h"
#include "window/default_window.h"

namespace lexo {

class ScrollerObject;

inline constexpr const char* kScrollBarClassName = "ScrollBarClassName";
inline constexpr const char* kObjectScrollBarClassName = "CRSScrollBarName";

// Child ids of a ScrollBar's parts; the thumb's release arrives as kThumbId + 1.
namespace scroll_part {
inline constexpr int kUpArrow = 10;
inline constexpr int kDownArrow = 11;
inline constexpr int kThumb = 12;
inline constexpr int kThumbReleased = 13;
}  // namespace scroll_part

// What an ObjectScrollBar tells its list when it appears or goes (WM_XNOTIFY, value: its width).
namespace list_notify {
inline constexpr int kScrollBarShown = 330;
inline constexpr int kScrollBarHidden = 331;
}  // namespace list_notify

// An ObjectScrollBar repeats its scroller's presses as a dialog does: a delay, then ticks.
namespace object_bar_timer {
inline constexpr std::uint32_t kRepeat = 113;  // asks for 1 ms; the platform makes it 10
inline constexpr std::uint32_t kRepeatDelay = 114;
inline constexpr std::uint32_t kRepeatMs = 1;
inline constexpr std::uint32_t kDelayMs = 500;
}  // namespace object_bar_timer

inline constexpr int kArrowRepeatMs = 100;
inline constexpr std::uint32_t kPageRepeatMs = 100;

class ScrollBar : public DefaultWindowClass {
 public:
  // The window is created hidden and empty: the parts come with the description. Skin names
  // are under `dataDir`.
  ScrollBar(plat::Window parent, int id, std::optional<plat::CursorShape> cursor,
            std::optional<plat::Placement> placement, bool vertical, std::string dataDir);
  ~ScrollBar() override;

  const char* ClassName() const override { return kScrollBarClassName; }
  void SetActive(int flag) override;
  int MoveTo(int x, int y, int width, int height, int repaint) override;
  int MoveToRect(const plat::Placement& placement, int repaint) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;

  // "x, y, width, height, vertical, up, down, thumb, track": each part is made as soon as its
  // field is read, and reading stops at the first missing field. 0 only for no text.
  virtual int Describe(const char* text);

  void SetRange(int minimum, int maximum);
  // Kept inside the range; the thumb follows unless it is being dragged.
  void SetPos(int position);
  int GetPos() const { return pos_; }
  int ThumbOffset() const;
  // The position a thumb offset (from the end of the first arrow) stands for.
  int PositionOfOffset(int offset) const;

  int MinPos() const { return minPos_; }
  int MaxPos() const { return maxPos_; }
  bool Vertical() const { return vertical_; }
  bool Dragging() const { return dragging_; }
  bool PageBefore() const { return pageBefore_; }
  int Id() const { return id_; }
  const plat::Placement& GetPlacement() const { return placement_; }
  RepeatButton* UpArrow() const { return upArrow_.get(); }
  RepeatButton* DownArrow() const { return downArrow_.get(); }
  ThumbButton* Thumb() const { return thumb_.get(); }
  bool HasTrack() const { return track_ != nullptr; }

 private:
  // Lengths along the axis.
  int Length() const;
  int ArrowLength(const Button* arrow) const;
  int ThumbLength() const;
  double Scale() const;
  void Report(std::uint32_t code);
  void PlaceThumb();
  int PointerAlong() const;

  plat::Window ownerWindow_;
  int id_;
  std::optional<plat::CursorShape> cursor_;
  std::string dataDir_;
  std::unique_ptr<RepeatButton> upArrow_;
  std::unique_ptr<RepeatButton> downArrow_;
  std::unique_ptr<ThumbButton> thumb_;
  std::unique_ptr<CappedBitmap> track_;
  bool vertical_;
  int minPos_ = 0;
  int maxPos_ = 1;
  int pos_ = 0;
  int prevPos_ = 0;
  bool pageBefore_ = false;
  bool dragging_ = false;
  plat::Placement placement_;
};

// The scroll bar of a list that describes it with a scroller object.
class ObjectScrollBar : public DefaultWindowClass {
 public:
  // The scroller's value (a SCROLLER key's), the description file whose BUTTON section holds its
  // parts, and the data folder of its skins. Starts hidden.
  ObjectScrollBar(plat::Window owningList, std::string_view scrollerValue,
                  std::string_view descriptionFile, std::string_view dataDir, int x, int y,
                  int width, int height);
  ~ObjectScrollBar() override;

  const char* ClassName() const override { return kObjectScrollBarClassName; }
  void SetActive(int flag) override;
  int MoveTo(int x, int y, int width, int height, int repaint) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  // Shown while minimum < maximum; the owning list hears 330 or 331 with the width on a change.
  void SetRange(int minimum, int maximum);
  void SetPosition(int position);
  int Position() const;
  bool Shown() const { return shown_; }
  int Width() const { return width_; }
  ScrollerObject* Scroller() const { return scroller_.get(); }

 private:
  void StopRepeat();

  plat::Window owningList_;
  std::unique_ptr<ScrollerObject> scroller_;
  bool shown_ = false;
  bool holdsCapture_ = false;
  int width_ = 0;
};

}  // namespace lexo
