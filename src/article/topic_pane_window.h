// Topic pane windows: a small dialog showing one article outside the main article view (the
// dictionaries' panes, popup articles). The window owns a topic view whose heading and body
// draw into two plain child windows; it routes painting and input to the view, passes hotspot
// notifications to its owner and is allowed or disallowed, shown or hidden as a whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dialogs/popup_window.h"
#include "objects/topic_view.h"
#include "window/default_window.h"
#include "window/media_messages.h"

namespace lexo {

inline constexpr const char* kTopicWindowClassName = "xTopicWindow";
inline constexpr const char* kPaneTopicWindowClassName = "xPaneTopicWindowClassName";

class TopicPaneWindow;

// One of the two child windows a topic pane window's view draws into.
class PaneChildWindow : public DefaultWindowClass {
 public:
  PaneChildWindow(TopicPaneWindow& pane);
  const char* ClassName() const override { return kPaneTopicWindowClassName; }
  void SetClickNotify(bool on) { clickNotify_ = on; }

  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

 private:
  TopicPaneWindow& pane_;
  bool hoverCapture_ = false;
  bool clickNotify_ = false;
  bool pressed_ = false;
};

class TopicPaneWindow : public PopupWindow {
 public:
  static constexpr int kMinimumWidth = 255;
  static constexpr int kMinimumHeight = 150;
  static constexpr int kMargin = 1;

  // With a description the view is built from it on the record's current title, in the
  // record's description file; without one the window shows nothing.
  TopicPaneWindow(plat::Window owner, PopupCreateInfo& record, const char* description);
  // A part on the window of `host` (the big windows): the children and the view draw into
  // that window, which routes its messages here; the view comes from BuildView.
  TopicPaneWindow(plat::Window owner, PopupWindow& host);
  ~TopicPaneWindow() override;
  void BuildView(const char* description, std::string_view file, HMVTITLE title);
  bool IsHosted() const { return hosted_; }

  const char* ClassName() const override { return kTopicWindowClassName; }

  // Clearing hides the children and the window.
  void SetAllowed(int flag);
  int Allowed() const { return allowed_; }
  // With 1: nothing unless allowed (answers 1); 0 when both panes are empty; else shows the
  // children and the window. With 0 hides them.
  int ShowPane(int flag);
  TopicViewObject* View() const { return view_.get(); }
  PaneChildWindow* HeadingChild() const { return headingChild_.get(); }
  PaneChildWindow* BodyChild() const { return bodyChild_.get(); }
  // Ctrl+C: the body's selection, else the heading's, on the clipboard; false without one.
  bool CopySelection();
  // Derived windows that want hovering over a hotspot to click it answer 1.
  virtual int HoverClicks() const { return 0; }

  Answer OnClose(FirstParam first, SecondParam second) override;
  void GetMargins(plat::Rect& margins) const override;
  int MoveToRect(const plat::Placement& placement, int repaint) override;
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;

 protected:
  // Ctrl+C or Ctrl+Insert: copies and answers true.
  bool CopyKey(int key);

  std::unique_ptr<TopicViewObject> view_;
  std::unique_ptr<PaneChildWindow> headingChild_;
  std::unique_ptr<PaneChildWindow> bodyChild_;
  int allowed_ = 0;
  int reserved_ = 0;
  bool paneHoverCapture_ = false;
  bool hosted_ = false;
};

// A popup article: a topic pane window that closes itself as soon as the reader leaves it
// (deactivation, a press outside, Escape).
class PopupTopicPane : public TopicPaneWindow {
 public:
  PopupTopicPane(DefaultWindowClass* requester, plat::Window owner, PopupCreateInfo& record,
                 const char* description);

  void SetActive(int flag) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnRightDown(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  void ShowContextMenu(int kind, SecondParam object) override;

 private:
  // A press inside goes to the view (in the popup's, else the body child's coordinates);
  // one outside ends the popup. False when the popup is gone.
  bool Press(SecondParam second);
  void HoldCapture();

  DefaultWindowClass* requester_;
};

}  // namespace lexo
