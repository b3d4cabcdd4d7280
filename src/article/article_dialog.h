// The article dialog: the small window a timeline panel shows an event's article in. A picture
// preview and a text preview show the event's material from the panel's title; a topic pane of
// its own (a separate window the dialog owns) shows the same context from the dialog's see-also
// title; a picture opens large in a big picture window the dialog keeps to itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "article/topic_pane_window.h"
#include "controls/big_topic_window.h"
#include "controls/preview_window.h"
#include "dialogs/popup_window.h"

namespace lexo {

inline constexpr const char* kArticleDialogClassName = "xArticleDialogClassName";

namespace article_dialog {
inline constexpr int kTag = 25;
inline constexpr plat::Size kSize{576, 300};                    // without a picture preview
inline constexpr plat::Size kSizeWithPicture{600, 353};         // with one
inline constexpr plat::Rect kPicturePreview{10, 28, 320, 240};  // x, y, width, height
inline constexpr plat::Rect kTextBesidePicture{339, 27, 252, 319};
inline constexpr plat::Rect kTextWithSeeAlso{9, 29, 557, 243};
inline constexpr plat::Rect kTextAlone{9, 29, 557, 261};
inline constexpr int kTextHeightAlone = 243;
inline constexpr int kTextHeightBesidePicture = 319;
inline constexpr plat::Size kTopicPaneArea{251, 299};
inline constexpr int kTopicPaneMargin = 3;
inline constexpr int kTopicPaneTop = 21;
inline constexpr std::size_t kTopicContextLength = 63;
inline constexpr int kZoom = 100;
}  // namespace article_dialog

// What the dialog and its topic pane tell their owners.
namespace article_dialog_notify {
inline constexpr std::uint32_t kClosed = 308;      // the dialog closed (value: the dialog)
inline constexpr std::uint32_t kPaneClosed = 312;  // the topic pane closed
inline constexpr std::uint32_t kShowPane = 1007;   // SEEALSO (action SET)
}  // namespace article_dialog_notify

// The dialog's topic pane: a topic pane window that tells its owner when it closes and closes
// on Escape.
class ArticleTopicPane : public TopicPaneWindow {
 public:
  ArticleTopicPane(plat::Window owner, PopupCreateInfo& record, const char* description);
  int MoveToRect(const plat::Placement& placement, int repaint) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
};

class ArticleDialog : public PopupWindow {
 public:
  // Nothing beyond the dialog is built when the record has no current title.
  ArticleDialog(plat::Window panel, PopupCreateInfo& record);
  ~ArticleDialog() override;

  const char* ClassName() const override { return kArticleDialogClassName; }

  // An event's material: the whole string to the previews, the part before the first ";" to
  // the topic pane.
  void ShowData(std::string_view context);
  // With a text preview the dialog is shown with the mode; without one, mode 5 shows the topic
  // pane instead.
  int Show(int mode) override;
  plat::Window Focus() override;
  int Enable(int flag) override;
  void SetActive(int flag) override;
  void SetPartCursor(int part, plat::CursorShape cursor);
  void SetZoom(int value) { zoom_ = value; }
  void ReleaseTitle();

  void ViewCommand() override;
  void PrintPicture() override;
  void ShowContextMenu(int kind, SecondParam object) override;
  void PlaceAt(const plat::Rect& edges) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;

  PreviewNWindow* PicturePreview() const { return picturePreview_.get(); }
  PreviewSWindow* TextPreview() const { return textPreview_.get(); }
  ArticleTopicPane* TopicPane() const { return topicPane_.get(); }
  BigPictureWindow* BigWindow() const { return bigWindow_.get(); }
  HMVTITLE Title() const { return title_; }
  HMVTITLE SeeAlsoTitle() const { return seeAlsoTitle_; }
  int Zoom() const { return zoom_; }
  plat::Size MinimumSize() const { return minimumSize_; }
  bool PaneShown() const { return shown_; }

 private:
  void StopPictureMedia();
  void OpenBigPicture(SecondParam pane);
  void SetObjectState(std::string_view name, int state);

  HMVTITLE title_ = 0;
  HMVTITLE seeAlsoTitle_ = 0;
  std::string seeAlsoName_;
  std::unique_ptr<PreviewNWindow> picturePreview_;
  std::unique_ptr<PreviewSWindow> textPreview_;
  std::unique_ptr<ArticleTopicPane> topicPane_;
  std::string file_;
  std::string frameButtons_;  // the big picture's frame buttons look like the dialog's
  std::unique_ptr<BigPictureWindow> bigWindow_;
  int zoom_ = article_dialog::kZoom;
  plat::Size minimumSize_ = article_dialog::kSize;
  bool shown_ = false;
};

}  // namespace lexo
