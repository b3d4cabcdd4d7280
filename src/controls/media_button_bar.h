// The article button bar: a dialog described by section xMediaButton whose objects (CLOSE,
// FULL, DUBLE, OUTLINE, FIND, SEEALSO, BACK) are the article commands. It lays them out for
// its width and turns their actions into requests to its parent.
#pragma once

#include "dialogs/popup_window.h"

namespace lexo {

inline constexpr const char* kMediaButtonBarName = "xMediaButton";
inline constexpr int kBackRowHeight = 24;

// Requests the bar sends its parent (WM_XNOTIFY codes).
namespace bar_request {
inline constexpr std::uint32_t kSeeAlso = 512;
inline constexpr std::uint32_t kOutline = 513;
inline constexpr std::uint32_t kBack = 523;
inline constexpr std::uint32_t kBackMenu = 524;
inline constexpr std::uint32_t kActivate = 530;
inline constexpr std::uint32_t kFind = 538;
inline constexpr std::uint32_t kDouble = 550;
inline constexpr std::uint32_t kClose = 551;
inline constexpr std::uint32_t kFull = 552;
}  // namespace bar_request

class MediaButtonBar : public PopupWindow {
 public:
  // A new bar, from the record's file; the section is the bar's own.
  MediaButtonBar(PopupCreateInfo& record, plat::Window owner, bool hasCloseFull);
  // A copy of another bar: its back state, kind and topic, with CLOSE and FULL.
  MediaButtonBar(const MediaButtonBar& other, PopupCreateInfo& record);

  const char* ClassName() const override { return kMediaButtonBarName; }
  int MoveTo(int x, int y, int width, int height, int repaint) override;
  int MoveToRect(const plat::Placement& placement, int repaint) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnRightDown(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  // Places the objects for a bar of that size (the window is not moved).
  void Layout(int width, int height);
  // -1 keeps the value.
  void Refresh(int hasCloseFull, int mode, bool repaint);
  // 512 SEEALSO, 513 OUTLINE, 523 BACK.
  void SetObjectState(std::uint32_t code, int state);
  int ObjectState(std::uint32_t code) const;
  // A topic kind picks BACK's picture row; -1 disables BACK.
  void SetBackKind(int topicKind, const void* topicContext);

  int HasCloseFull() const { return hasCloseFull_; }
  int Mode() const { return mode_; }
  int BackKind() const { return backKind_; }
  int BackState() const { return backState_; }
  const void* TopicContext() const { return topicContext_; }

 private:
  void Start();
  void PlaceObject(const char* name, int x, int y);
  plat::Size SizeOf(const char* name) const;
  void SetStateOf(const char* name, int state, bool redraw);
  // After a request the pressed button takes its normal state, unless the request hid it.
  void ShowAgain(const char* name);

  int hasCloseFull_ = 0;
  int mode_ = 1;
  int outlineOff_ = 1;
  int seeAlsoOff_ = 1;
  int backState_ = 2;
  int backKind_ = 0;
  const void* topicContext_ = nullptr;
  bool backPressed_ = false;
};

}  // namespace lexo
