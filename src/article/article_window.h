// The article window of the main screen: a child of its owner holding a topic view whose
// heading and body live in two frames (the body frame is this window, the heading frame a
// second child of the owner), each with one pane window the pane draws into. It routes
// painting and input to the view, builds the article's context menu, copies the selection and
// passes hotspot and navigation notifications to its owner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/popup_create_info.h"
#include "objects/topic_view.h"
#include "plat/colour.h"
#include "window/bitmap.h"
#include "window/default_window.h"

namespace lexo {

inline constexpr const char* kArticleWindowClassName = "xMediaWindow";
inline constexpr const char* kPaneWindowClassName = "xPaneWindowClassName";
inline constexpr const char* kHeadingFrameClassName = "xMediaHeadingFrame";

// Which frame FrameRect and SetPicture mean.
namespace article_frame {
inline constexpr int kHeading = 2;
inline constexpr int kBody = 4;
}  // namespace article_frame

// The height of the band at the bottom of an article window that belongs to its owner.
inline constexpr int kOwnerBandHeight = 3;

class ArticleWindow;

// The window one pane of the article draws into; its input goes to the article's view.
class PaneWindow : public DefaultWindowClass {
 public:
  PaneWindow(ArticleWindow& article, plat::Window frame, bool whiteBackground);
  const char* ClassName() const override { return kPaneWindowClassName; }

  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnLeftDouble(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

 private:
  ArticleWindow& article_;
  bool hoverCapture_ = false;
};

// The heading frame: a plain child of the owner that shows the article's background where
// its pane window leaves room.
class HeadingFrame : public DefaultWindowClass {
 public:
  HeadingFrame(ArticleWindow& article, plat::Window owner, const plat::Rect& rect);
  const char* ClassName() const override { return kHeadingFrameClassName; }
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;

 private:
  ArticleWindow& article_;
};

class ArticleWindow : public DefaultWindowClass {
 public:
  // The record names the section and the description file (its TOPIC key describes the view),
  // the background picture (a full path; none without a record), the body frame's rectangle
  // (its window rectangle, in the owner's coordinates) and the title. The heading frame starts
  // at `headingRect` ((0, 0, 0, 0) without one). The view goes to the first topic when it
  // names one of the title, else to topic 0.
  ArticleWindow(plat::Window owner, const PopupCreateInfo* record,
                const std::optional<plat::Rect>& headingRect, std::int32_t firstTopic);
  // Another article window on the other's current topic, with its magnifiers.
  ArticleWindow(const ArticleWindow& other, plat::Window owner, const PopupCreateInfo* record,
                const std::optional<plat::Rect>& headingRect);
  ~ArticleWindow() override;

  const char* ClassName() const override { return kArticleWindowClassName; }

  // ---- frames ----
  // Outer rectangles in the owner's client coordinates, inner ones in each frame's. Stores
  // what changed; nothing changed, nothing happens. Otherwise the view is laid out again (a
  // changed inner rectangle with `reset` lays its pane out anew) and with `move` both frames
  // are moved and repainted.
  void SetRects(const plat::Rect& bodyOuter, const plat::Rect& headingOuter,
                const plat::Rect& bodyInner, const plat::Rect& headingInner, bool move, bool reset,
                bool repaint);
  // The inner rectangles become the frames' whole client areas.
  void SetFrameRects(const plat::Rect& bodyOuter, const plat::Rect& headingOuter);
  // article_frame::kBody or kHeading, in the owner's client coordinates.
  plat::Rect FrameRect(int flags) const;
  const plat::Rect& BodyInner() const { return bodyInner_; }
  const plat::Rect& HeadingInner() const { return headingInner_; }
  plat::Window HeadingFrameWindow() const;
  // The pane windows, placed by the view's layout.
  PaneWindow* HeadingPaneWindow() const {
    View();
    return headingPane_.get();
  }
  PaneWindow* BodyPaneWindow() const {
    View();
    return bodyPane_.get();
  }

  // ---- the article ----
  // 2 when the heading pane is empty, plus 4 for the body; 7 without a view.
  int EmptyPanes() const;
  // The heading pane's hit (1 when the screen point is over it) plus four times the body's;
  // `flags` picks the panes (article_frame bits).
  int HitPanes(plat::Point screen, int flags) const;
  int GoToContext(std::string_view context);
  int GoToTopicNumber(std::int32_t topic);
  int GoToAddress(std::int32_t va);
  int NextTopic();
  int PreviousTopic();
  // The view's background (bit 1) and the panes' (2 heading, 4 body).
  void SetPicture(std::string_view name, int flags);
  int SetMagnifier(int percent);
  int Magnifier() const;
  std::int32_t TopicNumber() const;
  // The view, laid out: construction leaves the layout to the first of SetRects and any use.
  TopicViewObject* View() const;
  TopicPaneObject* HeadingPane() const { return View() ? view_->Heading() : nullptr; }
  TopicPaneObject* BodyPane() const { return View() ? view_->Body() : nullptr; }
  // What the two panes hold now, for the context menu and the dialog base's flags.
  struct PaneState {
    bool bodySelected = false;
    bool headingSelected = false;
    bool bodyEmpty = true;
    bool headingEmpty = true;
  };
  PaneState Panes() const;
  // Ctrl+C: the body's selection, else the heading's, on the clipboard; false without one.
  bool CopySelection();

  // ---- the window ----
  void SetActive(int flag) override;
  int Show(int mode) override;
  // A window of the owner's that is shown, hidden and destroyed with the article window.
  void SetExtraWindow(plat::Window window) { extraWindow_ = window; }
  void SetBackgroundColour(std::optional<plat::Colour> colour) { backgroundColour_ = colour; }
  plat::Window OwnerWindow() const { return owner_; }
  // The article's background (picture or colour) over a rectangle of a frame.
  void PaintBackground(plat::Canvas& canvas, const plat::Rect& update) const;

  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnLeftDouble(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  // The article's notifications (from the view, the panes and the pane windows).
  Answer OnNotify(std::uint32_t code, SecondParam value);
  // The context menu at the pointer.
  void ShowContextMenu();

  // Input the pane windows pass on, in their own coordinates.
  void PanePress(plat::Window pane, plat::Point point);
  void PaneRelease(plat::Window pane, plat::Point point);
  void PaneDoubleClick(plat::Window pane, plat::Point point);
  // Keys: Ctrl+C and Ctrl+Insert copy; true when the key was one of them.
  bool CopyKey(int key);
  // The owner's key handling.
  Answer PassKeyToOwner(FirstParam first, SecondParam second);
  // The window's bottom rows are the band the owner drags between two views: a press or a move
  // there (a point of `from`, this window or a pane window) goes to the owner in its
  // coordinates. False (nothing sent) elsewhere.
  bool PassBandInput(std::uint32_t message, FirstParam first, plat::Window from, plat::Point point);

 private:
  void Create(const PopupCreateInfo* record, const std::optional<plat::Rect>& headingRect);
  void BuildView(const PopupCreateInfo* record);
  void PlaceFrame(plat::Window frame, const plat::Rect& rect);
  plat::SecondParam SelfValue() const { return static_cast<plat::SecondParam>(window_.Value()); }

  plat::Window owner_;
  std::unique_ptr<HeadingFrame> headingFrame_;
  std::unique_ptr<PaneWindow> headingPane_;
  std::unique_ptr<PaneWindow> bodyPane_;
  std::unique_ptr<TopicViewObject> view_;
  std::optional<plat::Colour> backgroundColour_;
  Bitmap background_;
  bool hoverCapture_ = false;
  plat::Rect bodyOuter_;
  plat::Rect headingOuter_;
  plat::Rect bodyInner_;
  plat::Rect headingInner_;
  plat::Window extraWindow_;
};

}  // namespace lexo
