// The article view's previews: the north and south preview of each view, showing a link's media
// beside the article, placing them under the tool bar with the button collections after them,
// and what the main window asks of them (picture hotspots, the media topic, disk changes).
#include <algorithm>

#include "article/article_window.h"
#include "article/thumbnail_strip.h"
#include "controls/preview_window.h"
#include "mainwin/article_views.h"
#include "mainwin/internet_bars.h"
#include "mainwin/main_window.h"
#include "mainwin/preview_layout.h"
#include "mainwin/views_navigator.h"
#include "objects/object_parts.h"
#include "plat/input.h"
#include "shell/folders.h"
#include "shell/title_set.h"

namespace lexo {
namespace {

constexpr const char* kPaneSection = "PANE";
constexpr const char* kNorthPreviewKey = "PANE_N_PREVIEW";
constexpr const char* kSouthPreviewKey = "PANE_S_PREVIEW";
constexpr const char* kSouthPreviewBackground = "interf\\bk_st.bmp";

}  // namespace

plat::Rect NorthPreviewArea(const plat::Rect& view, int toolBarHeight) {
  // A view at top 0 with a 30-pixel tool bar gives top 47 and bottom 254. The x range stays 128 to
  // 365 wherever the view lies horizontally.
  int top = view.top + toolBarHeight + kNorthPreviewGap;
  return {kNorthPreviewLeft, top, kNorthPreviewRight, top + kNorthPreviewHeight};
}

SouthPreviewFit FitSouthPreview(const plat::Rect& north, int viewBottom, int screenRoom) {
  SouthPreviewFit fit;
  const int left = north.left;
  const int northBottom = north.bottom;
  const int width = north.Width();
  // The usual 125 pixels do not fit. Then the south preview is placed only if more than 44 pixels
  // remain, with the room less the 3-pixel gap as both height and maximum. North bottom 300 and
  // view bottom 400 give room 97.
  if (northBottom + kSouthPreviewHeight > viewBottom) {
    if (northBottom + kSouthPreviewLeast < viewBottom) {
      int room = viewBottom - northBottom - kSouthPreviewBottomGap;
      fit = {true, {left, northBottom, width, room}, 0, room};
    }
    // Without the 44 pixels, placed stays false and the rectangle stays empty.
    return fit;
  }
  // Screen room 700 gives maximum 225. Anything at or below 600 keeps it at 125.
  int maximum = std::max(kSouthPreviewHeight, screenRoom - kSouthPreviewScreenReserve);
  // The minimum is 0 in both placed cases; only the maximum differs.
  return {true, {left, northBottom, width, kSouthPreviewHeight}, 0, maximum};
}

// ---- the views' previews ----

void ArticleViews::MakePreviews(ArticleView& view) {
  // Both previews read their descriptions from the disk description file and share the current
  // title's media title.
  std::string file = DiskDescriptionFile();
  HMVTITLE media = lexo::Current().mediaTitle;
  std::string northValue = PartValue(file, kPaneSection, kNorthPreviewKey);
  std::string southValue = PartValue(file, kPaneSection, kSouthPreviewKey);
  view.north = std::make_unique<PreviewNWindow>(
      main_, std::nullopt, nullptr, PartDescription(northValue), media, pane_kind::kPicture);
  view.north->SetPaneClass(kNorthPreviewPaneClass);
  view.north->SetPaneCursor(0, plat::CursorShape::Arrow);
  view.north->SetPaneCursor(1, plat::ProgramCursor(kNorthPreviewHotspotCursor));
  view.south =
      std::make_unique<PreviewSWindow>(main_, std::nullopt, nullptr, PartDescription(southValue),
                                       file, media, 0, kSouthPreviewMinimum, kSouthPreviewMaximum);
  view.south->SetBackground(InDiskData(kSouthPreviewBackground));
  view.south->SetPaneCursor(0, plat::CursorShape::Arrow);
  view.south->SetPaneCursor(1, plat::ProgramCursor(kSouthPreviewHotspotCursor));
  // A zoom of 100 is left unapplied; any other zoom reaches both previews.
  if (zoom_ != 100) {
    view.north->SetZoom(zoom_);
    view.south->SetZoom(zoom_);
  }
}

void ArticleViews::EmptyPreviews(ArticleView& view) {
  // A view missing either preview is left untouched, flags included.
  if (!view.north || !view.south) return;
  view.north->SetAllowed(0);
  view.south->SetAllowed(0);
  // previewsEmptied keeps the titles from being released twice. ShowLinkMedia restores them on the
  // next link, and RestorePreviewTitles skips such views until then.
  if (!view.previewsEmptied) {
    view.north->ReleaseTitle();
    view.south->ReleaseTitle();
    view.previewsEmptied = true;
  }
  // Cleared flags keep ShowPreviews from showing either pane again until ArrangePreviews places
  // them.
  view.northPlaced = false;
  view.southPlaced = false;
}

void ArticleViews::ShowLinkMedia(std::string_view context, bool show) {
  ArticleView* view = Current();
  if (!view || !view->north || !view->south) return;
  // The title released by EmptyPreviews must be back before either preview looks up the new
  // context.
  if (view->previewsEmptied) {
    HMVTITLE media = lexo::Current().mediaTitle;
    view->north->RestoreTitle(media);
    view->south->RestoreTitle(media);
    view->previewsEmptied = false;
  }
  // The south preview is asked only after the north one found the context.
  if (!view->north->ShowContext(context, preview_anchor::kNone)) {
    // Nothing of the last media stays behind a link that names none.
    EmptyPreviews(*view);
    return;
  }
  if (show) view->north->Layout();
  // A context the south preview lacks only disallows it; the north preview is still arranged and
  // shown.
  if (!view->south->ShowContext(context, preview_anchor::kNone)) {
    view->south->SetAllowed(0);
  } else if (show) {
    view->south->Layout();
  }
  // Arranging runs even when show is false, so the placed flags and the bars follow the new media.
  ArrangePreviews(*view);
  if (show && view->northPlaced) {
    view->north->SetAllowed(1);
    view->north->ShowPane(1);
  } else if (!view->northPlaced) {
    view->north->ShowPane(0);
  }
  if (view->southPlaced && show) {
    view->south->SetAllowed(1);
    view->south->ShowPane(1);
  } else {
    // The south pane is hidden unless it is both placed and asked to show.
    view->south->ShowPane(0);
  }
  // The internet bars moved with the previews: a placed bar is shown again beside a shown
  // article (placing hides them).
  ShowInternetBars(*view, plat::IsWindowVisible(view->article->Handle()));
}

void ArticleViews::ArrangePreviews(ArticleView& view) {
  plat::Rect northRect;
  plat::Rect southRect;
  // In the wider columns the preview area would lie on the article body: media then open large
  // through the picture hotspot.
  bool room = layoutSize_ == layout_size::kSmall;
  // In the non-small layouts both flags are cleared, so PlaceBars receives empty preview
  // rectangles.
  if (!room) {
    view.northPlaced = false;
    view.southPlaced = false;
  }
  if (room && view.north && !view.north->IsBlank()) {
    plat::Rect area = NorthPreviewArea(view.rect, view.toolBarHeight);
    view.north->SetArea(area, preview_anchor::kTopCentre);
    // If the north area runs past the view's bottom, neither preview is placed.
    if (area.bottom > view.rect.bottom) {
      view.northPlaced = false;
      view.southPlaced = false;
    } else {
      view.northPlaced = true;
      view.southPlaced = false;
      plat::Window parent = plat::ParentOf(view.north->Handle());
      // This is the north window's client rectangle in its parent's coordinates, the left, top,
      // right, bottom form that FitSouthPreview expects.
      northRect =
          plat::MapRect(view.north->Handle(), parent, plat::ClientRect(view.north->Handle()));
      // The room runs from the parent's screen top to the main window's screen bottom.
      int screenRoom =
          plat::WindowRect(main_.Handle()).bottom - plat::ClientToScreen(parent, {0, 0}).y;
      SouthPreviewFit fit = FitSouthPreview(northRect, view.rect.bottom, screenRoom);
      // The bars are placed around the south preview at its usual height, not the height it was
      // fitted to.
      southRect = {northRect.left, northRect.bottom, northRect.Width(), kSouthPreviewHeight};
      if (fit.placed && view.south) {
        view.south->FitHeight(fit.rect, fit.minimum, fit.maximum);
        view.southPlaced = true;
      }
    }
  }
  if (!view.northPlaced) northRect = {};
  if (!view.southPlaced) southRect = {};
  // The strip's scroll objects lie under its rows and belong to the column too: a bar over
  // them would take their clicks.
  plat::Rect column = view.strip->EntryRect(strip_rect::kWhole);
  // With the strip's arrows shown, the column reaches down to the bottom of the last scroll object
  // if that is lower.
  if (view.strip->ArrowsShown()) {
    InterfaceObject* last = MainObject(ThumbnailStrip::kScrollObjectNames.back());
    if (last) column.bottom = std::max(column.bottom, last->GetBounds().bottom);
  }
  BarPlacement bars = PlaceBars(view.rect, view.headingHeight, layoutSize_, column, northRect,
                                southRect, view.largeBar != nullptr, view.smallBar != nullptr);
  // The bars' placement is kept in the view so later showing can consult it.
  view.largeBarPlaced = bars.largePlaced;
  view.smallBarPlaced = bars.smallPlaced;
  PlaceInternetBars(view, bars, false);
}

void ArticleViews::ShowPreviews(ArticleView& view, int mode) {
  if (!view.north || !view.south) return;
  // Any mode other than kViewShown hides both panes whatever the placed flags say.
  if (mode != kViewShown) {
    view.north->ShowPane(0);
    view.south->ShowPane(0);
    return;
  }
  // Only the north preview is laid out again before showing.
  view.north->Layout();
  view.north->ShowPane(view.northPlaced ? 1 : 0);
  view.south->ShowPane(view.southPlaced ? 1 : 0);
}

bool ArticleViews::FollowPreviewHotspot(const void* sender) {
  ArticleView* view = Current();
  if (!view || !view->north) return false;
  // The preview's own picture hotspot came this way: pressing it again would only repeat it.
  if (sender == view->north->Pane()) return false;
  // A nonzero result from FollowHotspot counts as followed.
  return view->north->FollowHotspot() != 0;
}

bool ArticleViews::PaneHotspotText(SecondParam value, std::string& text) const {
  // A zero value never matches a pane.
  if (!value) return false;
  for (const auto& view : views_) {
    for (PreviewNWindow* preview : {static_cast<PreviewNWindow*>(view->north.get()),
                                    static_cast<PreviewNWindow*>(view->south.get())}) {
      // value is compared with pane addresses. Previews are checked before the article's heading
      // and body, view by view, and the first match fills text.
      if (preview && reinterpret_cast<SecondParam>(preview->Pane()) == value) {
        text = preview->Pane()->LastHotspotText();
        return true;
      }
    }
    TopicViewObject* topicView = view->article ? view->article->View() : nullptr;
    if (!topicView) continue;
    for (TopicPaneObject* pane : {topicView->Heading(), topicView->Body()}) {
      if (pane && reinterpret_cast<SecondParam>(pane) == value) {
        text = pane->LastHotspotText();
        return true;
      }
    }
  }
  return false;
}

bool ArticleViews::OwnsPreviewWindow(plat::Window window) const {
  for (const auto& view : views_) {
    if (view->north && view->north->OwnsWindow(window)) return true;
    if (view->south && view->south->OwnsWindow(window)) return true;
  }
  return false;
}

std::optional<MediaPreviewTopic> ArticleViews::MediaTopic() const {
  ArticleView* view = Current();
  // A blank or missing north preview means there is no media topic.
  if (!view || !view->north || view->north->IsBlank()) return std::nullopt;
  TopicPaneObject* pane = view->north->Pane();
  // The north pane's topic number and name identify the media topic.
  return MediaPreviewTopic{pane->TopicNumber(), pane->Name()};
}

void ArticleViews::ReleasePreviewTitles() {
  for (auto& view : views_) {
    if (view->north) view->north->ReleaseTitle();
    if (view->south) view->south->ReleaseTitle();
  }
}

void ArticleViews::RestorePreviewTitles(HMVTITLE media) {
  for (auto& view : views_) {
    if (view->previewsEmptied) continue;  // they take the title with the next link
    if (view->north) view->north->RestoreTitle(media);
    if (view->south) view->south->RestoreTitle(media);
  }
}

// The result indexes views_ in order. It is -1 when no view's preview owns window.
int ArticleViews::IndexOfPreview(plat::Window window) const {
  for (int i = 0; i < Count(); ++i) {
    const ArticleView& view = *views_[static_cast<std::size_t>(i)];
    if ((view.north && view.north->OwnsWindow(window)) ||
        (view.south && view.south->OwnsWindow(window))) {
      return i;
    }
  }
  return -1;
}

// ---- the main window ----

void MainWindow::ShowLinkMedia(std::string_view context, bool show) {
  if (views_) views_->ShowLinkMedia(context, show);
  // Media bookmarks are told whether the current view now has a media topic; without views_ they
  // are told false.
  TellMediaBookmarks(views_ && views_->MediaTopic().has_value());
}

void MainWindow::FollowStripLink(std::string_view link) {
  // The panel owner is set before FollowLink. It is the second dialog's window when that has a
  // handle, otherwise the main window.
  panelOwner_ = secondDialog_ && secondDialog_->Handle() ? secondDialog_->Handle() : window_;
  FollowLink(link);
}

bool MainWindow::FollowPreviewPicture(SecondParam sender) {
  // Without views_ the picture is not followed and the result is false.
  return views_ && views_->FollowPreviewHotspot(reinterpret_cast<const void*>(sender));
}

}  // namespace lexo
