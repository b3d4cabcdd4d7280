// The nine buttons of a skinned frame: close, minimize, maximize/restore, help, system menu,
// size grip, collapse/expand, history back and forward. They share one skin (a column each),
// are anchored to the right edge of their dialog and act on it when clicked.
#pragma once

#include <memory>

#include "controls/button.h"
#include "dialogs/popup_create_info.h"

namespace lexo {

inline constexpr const char* kCloseButtonClassName = "CloseButtonClassName";
inline constexpr const char* kMinButtonClassName = "MinButtonClassName";
inline constexpr const char* kMaxButtonClassName = "MaxButtonClassName";
inline constexpr const char* kHelpButtonClassName = "HelpButtonClassName";
inline constexpr const char* kSysButtonClassName = "SysButtonClassName";
inline constexpr const char* kSizeButtonClassName = "SizeButtonClassName";
inline constexpr const char* kCollapsButtonClassName = "CollapsButtonClassName";
inline constexpr const char* kUndoButtonClassName = "UndoButtonClassName";
inline constexpr const char* kRedoButtonClassName = "RedoButtonClassName";

// WM_XFRAMESIZE requests (first parameter).
namespace frame_size {
inline constexpr FirstParam kSizeRequest = 0;
inline constexpr FirstParam kMinimized = 1;
inline constexpr FirstParam kCollapse = 13;
inline constexpr FirstParam kExpand = 14;
}  // namespace frame_size

// WM_XFRAMEQUERY and WM_XFRAMESTATE (first parameter).
namespace frame_state {
inline constexpr FirstParam kRestored = 0;
inline constexpr FirstParam kMaximized = 2;
}  // namespace frame_state

// How the dialog was last sized by its frame buttons; one per dialog.
struct FrameMode {
  int mode = 0;  // 2 after the minimize button
  int wasMaximized = 0;
};

// The common part: placement from the right edge and the one-column skin.
class FrameButton : public Button {
 public:
  FrameButton(const char* className, plat::Window parent, FrameSlot slot, const Bitmap* skin,
              const FrameButtonPlace& place, int skinX, int clientWidth, int clientHeight);
  const char* ClassName() const override { return className_; }
  // Keeps the distance from the right edge (and the grip's from the bottom).
  virtual void Reposition(int clientWidth, int clientHeight);
  FrameSlot Slot() const { return slot_; }
  // Runs the click as if the button had been pressed and released.
  void PerformClick();
  Answer OnLeftUp(FirstParam first, SecondParam second) override;

  // Where a button of the slot sits in a client area of that size.
  static plat::Placement PlaceIn(FrameSlot slot, const FrameButtonPlace& place, int width,
                                 int height);

 protected:
  virtual void OnClick(SecondParam releasePoint) = 0;

  FrameButtonPlace place_;

 private:
  const char* className_;
  FrameSlot slot_;
};

class CloseButton : public FrameButton {
 public:
  CloseButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
              int width, int height);

 protected:
  void OnClick(SecondParam releasePoint) override;
};

class MinButton : public FrameButton {
 public:
  MinButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
            int width, int height, FrameMode* frameMode);

 protected:
  void OnClick(SecondParam releasePoint) override;

 private:
  FrameMode* frameMode_;
};

class HelpButton : public FrameButton {
 public:
  HelpButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
             int width, int height);

 protected:
  void OnClick(SecondParam releasePoint) override;
};

class UndoButton : public FrameButton {
 public:
  UndoButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
             int width, int height);

 protected:
  void OnClick(SecondParam releasePoint) override;
};

class RedoButton : public FrameButton {
 public:
  RedoButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
             int width, int height);

 protected:
  void OnClick(SecondParam releasePoint) override;
};

class SysButton : public FrameButton {
 public:
  // Prepares the dialog's system menu once for the frame's button set.
  SysButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
            int width, int height, std::uint32_t frameFlags);
  void Reposition(int clientWidth, int clientHeight) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  // Enables and greys the items for the dialog's state.
  void PrepareMenu();
  // Opens the menu at a screen point; the choice comes back as a command.
  void OpenMenuAt(plat::Point screen);

 protected:
  void OnClick(SecondParam releasePoint) override;
};

class SizeButton : public FrameButton {
 public:
  SizeButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
             int width, int height);
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  bool Dragging() const { return dragging_; }
  const plat::Rect& DragRect() const { return dragRect_; }

 protected:
  void OnClick(SecondParam) override {}

 private:
  bool dragging_ = false;
  plat::Rect dragRect_;  // screen
  plat::Point offset_;   // from the pointer to the bottom-right corner
};

// The frame's switches: maximize/restore and collapse/expand.
class FrameSwitch : public SwitchButton {
 public:
  FrameSwitch(const char* className, plat::Window parent, FrameSlot slot, const Bitmap* skin,
              const FrameButtonPlace& place, int skinX, int width, int height);
  const char* ClassName() const override { return className_; }
  void Reposition(int clientWidth, int clientHeight);
  FrameSlot Slot() const { return slot_; }
  void PerformClick();

 private:
  FrameButtonPlace place_;
  const char* className_;
  FrameSlot slot_;
};

class MaxButton : public FrameSwitch {
 public:
  MaxButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
            int width, int height, FrameMode* frameMode);
  Answer OnLeftUp(FirstParam first, SecondParam second) override;

 private:
  FrameMode* frameMode_;
};

class CollapsButton : public FrameSwitch {
 public:
  CollapsButton(plat::Window parent, const Bitmap* skin, const FrameButtonPlace& place, int skinX,
                int width, int height);
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
};

}  // namespace lexo
