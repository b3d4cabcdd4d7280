// Big windows that show a topic of the media title: pictures, schemes, maps, sounds, clips and
// animations at full size, and tables. The window holds a topic pane window part that draws on
// this same window; the big window routes its messages between its own dialog handling and the
// part, and fits itself to what the topic shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "article/topic_pane_window.h"
#include "controls/big_window.h"
#include "window/media_messages.h"

namespace lexo {

inline constexpr const char* kBigTopicWindowClassName = "xBigMediaTopicModalWindow";
inline constexpr const char* kBigPictureWindowClassName = "xBigPictureWidow";
inline constexpr const char* kBigTableWindowClassName = "xBigTableWindow ";

// The window size a picture's big window takes: the heading's content (hw, hh) and the body's
// height (capped), the caption height, capped at the work area's height.
plat::Size FitMediaSize(plat::Size heading, int bodyHeight, int captionHeight, int workHeight);
inline constexpr int kMediaBodyMaxHeight = 135;
inline constexpr plat::Size kMediaMeasureArea{1024, 768};

// The view area of a table's big window. `dataNumber` is the heading's topic data read as a
// number; `work` the work area less the window's margins; `screen` the whole work area;
// `measureBody` lays the body out for a width and height and answers its content size.
struct TableFit {
  plat::Size view;
  bool vertical = false;  // both are what the fit decided; the view lays itself out again
  bool horizontal = false;
};
TableFit FitTableArea(int dataNumber, plat::Size work, plat::Size screen, int headingHeight,
                      int verticalWidth, int horizontalHeight,
                      const std::function<plat::Size(int, int)>& measureBody);
inline constexpr plat::Size kTableStartArea{640, 480};

class BigTopicWindow : public BigWindow {
 public:
  // The view comes from key TOPIC of the record's section on the record's current media title;
  // without it nothing can be shown and every show answers 0.
  BigTopicWindow(PopupCreateInfo& record, plat::Window owner, DefaultWindowClass* ownerObject,
                 std::string_view name);
  ~BigTopicWindow() override;

  const char* ClassName() const override { return kBigTopicWindowClassName; }
  TopicPaneWindow& Part() { return *part_; }
  TopicViewObject* View() const { return part_->View(); }

  // The view shows it in both panes; 1 and the window shown when either pane shows something,
  // else 0 (the opener then deletes the window).
  int ShowAddress(std::int32_t address);
  int ShowContext(std::string_view context);
  int ShowTopicNumber(std::int32_t topic);

  using BigWindow::Show;
  void Show() override;
  void SetActive(int flag) override;
  // The embedded media window of the heading, or a null window.
  plat::Window MediaWindow() const;

  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void SaveContentPicture() override;

 protected:
  // Both panes measured for an area: a forced measure lays out anew even at the same size.
  plat::Size MeasureHeading(int width, int height, bool force);
  plat::Size MeasureBody(int width, int height, bool force);
  // Runs once a show found something; the fits of the derived windows go here.
  virtual void BeforeShow() {}
  virtual void AfterShow() {}
  int Shown(int found);

  std::unique_ptr<TopicPaneWindow> part_;
};

class BigPictureWindow : public BigTopicWindow {
 public:
  // Kind 22 on the part; the opener sets the media kinds (24, 26, 19, 32) with SetMediaKind.
  BigPictureWindow(PopupCreateInfo& record, plat::Window owner, DefaultWindowClass* ownerObject,
                   std::string_view name);
  const char* ClassName() const override { return kBigPictureWindowClassName; }
  void SetMediaKind(int kind);

  // Mode 1 tells the media window to keep its state, else to start over.
  void FitMedia(int mode);
  void PrintPicture() override;
  void ViewCommand() override;
  // A line of the border picture under the heading.
  void PaintBorder(plat::Canvas& canvas) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

 protected:
  void BeforeShow() override { FitMedia(0); }
};

class BigTableWindow : public BigTopicWindow {
 public:
  BigTableWindow(PopupCreateInfo& record, plat::Window owner, DefaultWindowClass* ownerObject,
                 std::string_view name);
  const char* ClassName() const override { return kBigTableWindowClassName; }
  void FitTable();

 protected:
  void BeforeShow() override { FitTable(); }
  void AfterShow() override;
};

}  // namespace lexo
