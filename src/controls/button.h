// Skinned buttons that are windows of their own: the push button, the auto-repeat button, the
// draggable thumb and the two-position switch. Everything they show is a frame of a skin strip;
// they report to their parent with WM_COMMAND, WM_XHOVER and WM_XNOTIFY.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/popup_create_info.h"
#include "window/bitmap.h"
#include "window/default_window.h"
#include "window/picture_store.h"

namespace lexo {

inline constexpr const char* kButtonClassName = "ButtonClassName";
inline constexpr const char* kRepeatButtonClassName = "RepeatButtonClassName";
inline constexpr const char* kThumbButtonClassName = "ThumbButtonClassName";
inline constexpr const char* kSwitchClassName = "SwitchClassName";

namespace control_state {
inline constexpr int kNormal = 0;
inline constexpr int kHot = 1;
inline constexpr int kPressed = 2;
inline constexpr int kInactive = 3;
}  // namespace control_state

// Switch states are the frames of its eight-frame strip.
namespace switch_state {
inline constexpr int kOff = 0;
inline constexpr int kOffHot = 1;
inline constexpr int kOffPressed = 2;
inline constexpr int kOn = 3;
inline constexpr int kOnHot = 4;
inline constexpr int kOnPressed = 5;
inline constexpr int kInactiveOff = 6;
inline constexpr int kInactiveOn = 7;
}  // namespace switch_state

inline constexpr std::uint32_t kControlTooltipTimer = 116;
inline constexpr std::uint32_t kControlTooltipDelayMs = 500;

class Button : public DefaultWindowClass {
 public:
  // The skin is an object the creator keeps alive.
  Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
         int id, const Bitmap* skin, const plat::Placement& rect, int skinX);
  // The skin comes from the process's picture store by file name and goes back there.
  Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
         int id, std::string_view skinFile, const plat::Placement& rect, int skinX);
  ~Button() override;

  const char* ClassName() const override { return kButtonClassName; }
  void SetActive(int flag) override;
  int MoveTo(int x, int y, int width, int height, int repaint) override;
  int MoveToRect(const plat::Placement& placement, int repaint) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  void SetTip(const char* text, plat::Window tipWindow);
  // The text the tooltip window shows for codes 18 and 19.
  virtual void CopyTipText(std::string& out) const;
  // The frame window was activated (0) or deactivated (1).
  virtual void FrameActivated(int inactive);

  int Id() const { return id_; }
  int State() const { return state_; }
  int SkinX() const { return skinX_; }
  const plat::Placement& Place() const { return rect_; }
  bool TipPending() const { return tipPending_; }
  bool TipArmed() const { return tipArmed_; }
  const Bitmap* Skin() const { return skin_; }

 protected:
  // Registers and creates; `visible` false leaves showing to the caller.
  Button(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
         int id, const Bitmap* skin, const plat::Placement& rect, int skinX, bool visible);
  // Applies the paint-time corrections, then draws the current frame now.
  void Repaint();
  void DrawFrame(plat::Canvas& canvas);
  // Returns true when the handler must stop: the button is inactive (repainted first if it
  // still holds the capture).
  bool InactiveGuard();
  bool HoldsCapture() const;
  // The pointer left: normal state, capture released, tooltip hidden, parent told.
  void Leave(int normalState);
  // The hover machine every button shares: a move without the capture enters (hot state,
  // capture, tooltip delay when ready, parent told); a move over another window leaves.
  void HoverStep(SecondParam point, int hotState, int restState, bool tipReady);
  // Timer 116: asks the tooltip window to show the tooltip (with the given code) once.
  void TipTimerStep(FirstParam timer, std::uint32_t showCode);
  // The capture went to another window while no tooltip was showing: back to rest.
  void CaptureLost(SecondParam newHolder, int restState);
  void HideShowingTip();
  void StopTipTimer();
  void SendCommand(int id, SecondParam value);
  void ClickFinished();  // state normal again and repainted, before a frame action

  plat::Window parent_;
  plat::Placement rect_;
  const Bitmap* skin_ = nullptr;
  StoredPicture* sharedSkin_ = nullptr;  // when the skin came from the store
  int id_;
  int state_ = control_state::kNormal;
  int skinX_;
  bool tipPending_ = false;
  std::optional<std::string> tipText_;
  bool tipArmed_ = false;
  plat::Window tipWindow_;

 private:
  void Create(const char* className, bool visible);
  virtual void PaintCorrections();
};

class RepeatButton : public Button {
 public:
  RepeatButton(std::optional<plat::CursorShape> cursor, plat::Window parent, int id,
               std::string_view skinFile, const plat::Placement& rect, int repeatInterval);
  const char* ClassName() const override { return kRepeatButtonClassName; }
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  int RepeatInterval() const { return repeatInterval_; }

 private:
  int repeatInterval_;
};

class ThumbButton : public Button {
 public:
  ThumbButton(std::optional<plat::CursorShape> cursor, plat::Window parent, int id,
              std::string_view skinFile, const plat::Placement& rect, bool vertical);
  const char* ClassName() const override { return kThumbButtonClassName; }
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  // Pixels kept free at the start and the end of the parent's client area.
  void SetTrack(int trackStart, int trackEnd);
  int TrackStart() const { return trackStart_; }
  int TrackEnd() const { return trackEnd_; }

 private:
  // The thumb's new top (or left) for a pointer in the parent's client coordinates.
  int DragTo(plat::Point pointer);

  plat::Point grabOffset_;
  plat::Rect dragRect_;
  bool vertical_;
  int trackStart_ = 0;
  int trackEnd_ = 0;
  int position_ = 0;
};

class SwitchButton : public Button {
 public:
  SwitchButton(const char* className, std::optional<plat::CursorShape> cursor, plat::Window parent,
               int id, const Bitmap* skin, const plat::Placement& rect, int skinX);
  const char* ClassName() const override { return kSwitchClassName; }
  void SetActive(int flag) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  void SetTips(const char* offText, const char* onText, plat::Window tipWindow);
  void CopyTipText(std::string& out) const override;
  void FrameActivated(int inactive) override;
  // The frame keeps the position in step with the window's state.
  void SetSwitchedOn(bool on);
  bool SwitchedOn() const { return switchedOn_ != 0; }

 protected:
  bool IgnoresMouse() const {
    return state_ == switch_state::kInactiveOff || state_ == switch_state::kInactiveOn;
  }
  int RestingState() const { return switchedOn_ ? switch_state::kOn : switch_state::kOff; }

  int switchedOn_ = 0;
  std::optional<std::string> offTipText_;
  std::optional<std::string> onTipText_;

 private:
  void PaintCorrections() override;
};

}  // namespace lexo
