// The article views of the main screen: up to four stacked views, each an article window with
// its tool bar, outline and thumbnail strip. The main window owns one ArticleViews and hands it
// the notifications, keys and pointer input that concern the views; the place arithmetic is in
// view_layout.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/view_layout.h"
#include "mv/compat.h"
#include "plat/canvas.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "window/default_window.h"

namespace lexo {

class ArticleWindow;
class FindDialog;
class FindInArticleDialog;
class ButtonCollection;
class InterfaceObject;
class MainWindow;
class MediaButtonBar;
class OutlineWindow;
class PreviewNWindow;
class PreviewSWindow;
class SeeAlsoDialog;
class ThumbnailStrip;

// Notification codes the views answer for the main window.
namespace view_notify {
inline constexpr std::uint32_t kJump = 100;
inline constexpr std::uint32_t kOutlineClosed = 314;
inline constexpr std::uint32_t kOutlineChoice = 315;
inline constexpr std::uint32_t kPreviousTopic = 500;
inline constexpr std::uint32_t kNextTopic = 501;
inline constexpr std::uint32_t kGoToContext = 507;
inline constexpr std::uint32_t kOutline = 513;
inline constexpr std::uint32_t kGoToContextKeepPlace = 522;
inline constexpr std::uint32_t kActivate = 530;
inline constexpr std::uint32_t kAddView = 550;
inline constexpr std::uint32_t kCloseView = 551;
inline constexpr std::uint32_t kCloseOthers = 552;
inline constexpr std::uint32_t kStripRowDown = 1005;
inline constexpr std::uint32_t kStripRowUp = 1006;
inline constexpr std::uint32_t kStripTop = 1007;
inline constexpr std::uint32_t kStripBottom = 1008;
}  // namespace view_notify

// Commands of the menus that change every view.
namespace view_command {
inline constexpr int kFontSmall = 15;
inline constexpr int kFontMedium = 16;
inline constexpr int kFontBig = 17;
inline constexpr int kShowSmall = 18;
inline constexpr int kShowMedium = 19;
inline constexpr int kShowBig = 20;
}  // namespace view_command

// Message to an embedded media marks box: the link text of the media just chosen.
inline constexpr std::uint32_t kMarksChooseLink = 32883;
inline constexpr const char* kMarksBoxClass = "QREWRBT";
// The outline sits this far right of the tool bar's outline button, one pixel below it.
inline constexpr int kOutlineOffset = 24;
inline constexpr int kOutlineWidth = 216;
// The north-south sizing shape over a band.
inline constexpr int kBandCursorResource = 183;
// Show modes of ShowView.
inline constexpr int kViewShown = 5;
inline constexpr int kViewHidden = 0;

struct ArticleView {
  ArticleView();
  ~ArticleView();
  plat::Rect rect{0, 0, 800, 600};
  int headingHeight = 0;
  bool active = false;
  std::unique_ptr<MediaButtonBar> toolBar;
  std::unique_ptr<ArticleWindow> article;
  std::unique_ptr<OutlineWindow> outline;
  std::unique_ptr<ThumbnailStrip> strip;
  bool stripPlaced = false;
  bool largeBarPlaced = false;
  bool smallBarPlaced = false;
  std::unique_ptr<ButtonCollection> largeBar;  // INTERNETBUT, or null
  std::unique_ptr<ButtonCollection> smallBar;  // INTERNETBUTSMALL, or null
  int barKind = 0;
  int separators = 0;
  // The media of a "#" link beside the article: placed flags say what fits the view.
  std::unique_ptr<PreviewNWindow> north;
  std::unique_ptr<PreviewSWindow> south;
  bool northPlaced = false;
  bool southPlaced = false;
  // The previews let go of their title to show nothing; a link gives it back.
  bool previewsEmptied = false;
  int toolBarHeight = 0;
  // The view's find dialog and find-in-article window, and the mode whose title they search.
  std::unique_ptr<FindDialog> find;
  std::unique_ptr<FindInArticleDialog> findInArticle;
  int findMode = 1;
  std::unique_ptr<SeeAlsoDialog> seeAlso;
  bool seeAlsoOpen = false;
  // The view took other titles (a disk change) since what follows its topic was refreshed: the
  // next move refreshes even when the topic number stays.
  bool titlesChanged = false;
};

// The topic the north preview shows (the media bookmarks keep it).
struct MediaPreviewTopic {
  std::int32_t number = -1;
  std::string name;
};

// The view's find dialog and window give back their titles / take the current ones.
void ReleaseFindTitles(ArticleView& view);
void AttachFindTitles(ArticleView& view);

class ArticleViews {
 public:
  explicit ArticleViews(MainWindow& main);
  ~ArticleViews();
  ArticleViews(const ArticleViews&) = delete;
  ArticleViews& operator=(const ArticleViews&) = delete;

  int Count() const { return static_cast<int>(views_.size()); }
  ArticleView* Current() const;
  int CurrentIndex() const { return current_; }
  ArticleView& At(int index) { return *views_[static_cast<std::size_t>(index)]; }
  int IndexOfWindow(plat::Window window) const;
  // The view whose bar or article window sent an activation (the object or its window).
  int IndexOfSender(std::intptr_t value) const;

  // A new view on the first topic of the mode (mode 1: setting FirstTopic); it becomes current
  // when there is none. Null when the article window could not be made.
  ArticleView* Create(int mode);
  // As Ctrl+N: a view more (unless there are four), arranged.
  bool AddView();
  void CloseCurrent();
  void CloseOthers();
  void CloseAll();
  // The view becomes current; the previous one is deactivated.
  void MakeCurrent(int index);

  // ---- layout ----
  void Arrange();
  void LayoutView(ArticleView& view, const plat::Rect& rect, bool show);
  void ShowView(ArticleView& view, int mode);
  void ShowAll(int mode);
  void SetArrangement(ArticleView& view, int barKind, int separators);
  // The arrangement each view gets for its place among the views.
  void ArrangeBars();
  plat::Rect SeparatorBand(const ArticleView& view, int whichBand) const;
  int LayoutSize() const { return layoutSize_; }
  void SetLayoutSize(int size);
  int Zoom() const { return zoom_; }
  void SetZoom(int percent);

  // ---- going places ----
  // The current view's article goes to the context string of the main title; false when it
  // names no topic there.
  bool GoToContext(std::string_view context, bool keepPlace);
  bool FollowJump(std::int32_t hash);
  bool StepTopic(bool next);
  // Outline button, strip and re-arrangement after the topic changed.
  void RefreshForTopic(int mode);
  // The view's strip read again for its article from the current disk's icon title, with the
  // current media title's pictures (after a disk change).
  void ReloadStrip(ArticleView& view);
  std::int32_t CurrentTopicNumber() const;
  // Whether a move of the current view from `topicBefore` calls for RefreshForTopic: another
  // topic, or the same number in other titles.
  bool NeedsRefresh(std::int32_t topicBefore) const;
  // The refresh mode the next RefreshForTopic uses instead of its own (-1: none).
  void SetNextRefreshMode(int mode) { nextRefreshMode_ = mode; }

  // ---- the see-also dialogs (see_also_glue.cpp) ----
  void MakeSeeAlso(ArticleView& view);
  // The tool-bar button and, in mode 0, closing; true in mode 2, which refreshes only the
  // dialog.
  bool RefreshSeeAlso(ArticleView& view, const std::string& context, int mode);
  void ShowSeeAlsoOf(ArticleView& view, int mode);
  // 512: the current view's dialog for the current article, when it is hidden.
  void OpenSeeAlso();
  // 312: the dialog's view marks it closed.
  void SeeAlsoClosed(const void* dialog);
  // Disk changes: every view's see-also window lets go of its titles and takes the new ones.
  void ReleaseSeeAlsoTitles();
  void AttachSeeAlsoTitles();
  SeeAlsoDialog* CurrentSeeAlso() const;

  // ---- input from the main window ----
  // true when the code was the views' (answer in `answer`).
  bool Notify(std::uint32_t code, std::intptr_t value, std::intptr_t& answer);
  // Keys the main window passes on in mode 1; true when used.
  bool KeyDown(int key);
  bool MouseMove(plat::Point client);
  bool LeftDown(plat::Point client);
  bool LeftUp(plat::Point client);
  bool Dragging() const { return drag_.band != band::kNone; }
  const BandDrag& Drag() const { return drag_; }
  // Paints every shown strip and takes them out of the canvas's clip.
  void PaintStrips(plat::Canvas& canvas);
  // The current article's link whose shown text (or target) matches, in screen coordinates.
  std::optional<plat::Rect> FindLink(std::string_view text, bool byTarget) const;

  // ---- previews ----
  // A "#" link: the media list of `context` beside the current article; `show` shows it.
  void ShowLinkMedia(std::string_view context, bool show);
  // A "#" link of the current article was followed: the strip's entry with that link is
  // selected and the article's media marks box marks it.
  void MediaLinkChosen(std::string_view link);
  // The previews' places in the view, then the button collections' after them.
  void ArrangePreviews(ArticleView& view);
  void ShowPreviews(ArticleView& view, int mode);
  // A picture hotspot: the current north preview's own hotspot at its corner is followed.
  bool FollowPreviewHotspot(const void* sender);
  // When `value` is a pane of the views or their previews, the text of its last hotspot.
  bool PaneHotspotText(SecondParam value, std::string& text) const;
  bool OwnsPreviewWindow(plat::Window window) const;
  int IndexOfPreview(plat::Window window) const;
  std::optional<MediaPreviewTopic> MediaTopic() const;
  void ReleasePreviewTitles();
  void RestorePreviewTitles(HMVTITLE media);

 private:
  std::unique_ptr<ArticleView> MakeView(int mode);
  void MakePreviews(ArticleView& view);
  // Both previews disallowed and without a topic, until a link shows media again.
  void EmptyPreviews(ArticleView& view);
  // The bar's see-also and outline buttons and the find window for the view's article (mode as
  // RefreshForTopic); false when mode 2 stopped at the see-also dialog.
  bool RefreshBar(ArticleView& view, const std::string& context, int mode);
  void ShowOutline();
  // No bar keeps its outline button lit once the outline has closed.
  void ClearOutlineButtonFaces();
  void ChooseStripEntry(ArticleView& view, int index, bool goToContext);
  void TellMarksBox(ArticleView& view, std::string_view link);
  void RepaintStrip(ArticleView& view);
  int MenuHeight() const;
  void DrawBandFocus();
  void EndDrag();
  std::vector<plat::Rect> Rects() const;
  InterfaceObject* MainObject(std::string_view name) const;

  MainWindow& main_;
  std::vector<std::unique_ptr<ArticleView>> views_;
  int current_ = -1;
  int layoutSize_ = layout_size::kSmall;
  int zoom_ = 100;
  BandDrag drag_;
  bool overBand_ = false;
  bool stripCapture_ = false;
  int nextRefreshMode_ = -1;
};

}  // namespace lexo
