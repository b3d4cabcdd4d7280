// The article views: making and closing them, laying them out and showing them, the answers
// of the main window that only concern them, and the separator bands the reader drags.
#include "mainwin/article_views.h"

#include <algorithm>
#include <utility>

#include "article/article_window.h"
#include "article/outline_window.h"
#include "article/thumbnail_strip.h"
#include "controls/media_button_bar.h"
#include "controls/preview_window.h"
#include "dialogs/menu_panel.h"
#include "mainwin/internet_bars.h"
#include "mainwin/link_finder.h"
#include "mainwin/main_window.h"
#include "mv/compat.h"
#include "objects/button_object.h"
#include "objects/topic_view.h"
#include "plat/font.h"
#include "plat/input.h"
#include "plat/paint.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "tools/see_also_dialog.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// Style of each view's bar: a child of the main window that clips its siblings and its children.
constexpr std::uint32_t kChildPanelStyle = plat::window_style::kChild |
                                           plat::window_style::kClipSiblings |
                                           plat::window_style::kClipChildren;
// Object names of the main screen.
constexpr const char* kFrameObject = "FRAME";
// The magnifier on screens finer than this many dots per inch.
constexpr int kFineScreenDpi = 99;
// Magnifier percent given on such screens in modes up to kReduced; a zoom other than 100 chosen by
// the reader replaces it at once.
constexpr int kFineScreenZoom = 80;
// The strip's scroll objects are this high (the skin's buttons).
constexpr int kStripArrowHeight = 28;

// First topics of the modes that show articles.
std::int32_t FirstTopicOf(int mode) {
  // The two settings are read as decimal text; atoi gives 0 for a missing or non-numeric value.
  // Any other mode starts on a fixed topic.
  switch (mode) {
    case main_mode::kEncyclopedia:
      return std::atoi(Settings().Read(kFirstTopic).c_str());
    case main_mode::kReduced:
      return std::atoi(Settings().Read(kFirstTopicLow).c_str());
    case main_mode::kRecords:
      return 0;
    default:
      return 82;
  }
}

// Whether the strip's rows and the four scroll objects under them fit in the room it is given:
// in a low view the arrows would lie over the next one.
bool ArrowsFit(const ThumbnailStrip& strip, const plat::Rect& room) {
  // Rows that the height holds, less the rows given up to the arrows once there are more than
  // kRowsWithoutArrows, and never more than the strip has. The four arrows each take their height
  // plus a gap, and the total must not pass the room's height.
  int rows = room.Height() / ThumbnailStrip::kRowHeight;
  if (rows > ThumbnailStrip::kRowsWithoutArrows) rows -= ThumbnailStrip::kRowsForArrows;
  rows = std::min(rows, strip.RowCount());
  int arrows = static_cast<int>(ThumbnailStrip::kScrollObjectNames.size()) *
               (kStripArrowHeight + ThumbnailStrip::kArrowGap);
  return rows * ThumbnailStrip::kRowHeight + arrows <= room.Height();
}

// The context string of a topic: its data up to the first ';'.
std::string ContextOfData(const std::string& data) {
  // Without a ';' find gives npos and the whole data is the context; empty data gives an empty
  // context.
  return data.substr(0, data.find(';'));
}

std::string ContextOfView(const ArticleView& view) {
  // An empty context means no article, view or body yet; callers treat it as nothing to refresh.
  TopicViewObject* topicView = view.article ? view.article->View() : nullptr;
  if (!topicView || !topicView->Body()) return {};
  return ContextOfData(topicView->Body()->Data());
}

}  // namespace

ArticleView::ArticleView() = default;
ArticleView::~ArticleView() {
  findInArticle.reset();
  find.reset();
  // The outline and the bar are windows of the main window: gone before the article window.
  south.reset();
  north.reset();
  outline.reset();
  toolBar.reset();
  article.reset();
  strip.reset();
}

ArticleViews::ArticleViews(MainWindow& main) : main_(main) {}
ArticleViews::~ArticleViews() {
  // Ends any band drag and lets the main window forget each view's find dialogs before the views
  // go.
  CloseAll();
}

ArticleView* ArticleViews::Current() const {
  // current_ is -1 with no views.
  if (current_ < 0 || current_ >= Count()) return nullptr;
  return views_[static_cast<std::size_t>(current_)].get();
}

int ArticleViews::IndexOfWindow(plat::Window window) const {
  for (int i = 0; i < Count(); ++i) {
    const ArticleView& view = *views_[static_cast<std::size_t>(i)];
    // Each ancestor of the window is tried, so a child control inside an article, bar or outline
    // finds its view too; previews are tried only after every view failed.
    for (plat::Window w = window; w; w = plat::ParentOf(w)) {
      if ((view.article && w == view.article->Handle()) ||
          (view.toolBar && w == view.toolBar->Handle()) ||
          (view.outline && w == view.outline->Handle())) {
        return i;
      }
    }
  }
  return IndexOfPreview(window);
}

int ArticleViews::IndexOfSender(std::intptr_t value) const {
  // A bar sends itself, an article window its window: the value is matched, never followed.
  for (int i = 0; i < Count(); ++i) {
    const ArticleView& view = *views_[static_cast<std::size_t>(i)];
    for (const DefaultWindowClass* window :
         {static_cast<const DefaultWindowClass*>(view.article.get()),
          static_cast<const DefaultWindowClass*>(view.toolBar.get())}) {
      if (!window) continue;
      // Either form of sender matches: the object's address or its window handle's value.
      if (value == reinterpret_cast<std::intptr_t>(window) ||
          static_cast<std::uintptr_t>(value) == window->Handle().Value()) {
        return i;
      }
    }
  }
  return -1;
}

// ---- making and closing ----

std::unique_ptr<ArticleView> ArticleViews::MakeView(int mode) {
  auto view = std::make_unique<ArticleView>();
  plat::Window owner = main_.Handle();
  std::string file = DiskDescriptionFile();

  PopupCreateInfo barRecord;
  barRecord.file = file;
  barRecord.background = InDiskData("interf\\bk_tool.bmp");
  barRecord.style = kChildPanelStyle;
  // Each panel is built on the title set that is current when the view is made.
  barRecord.titles = lexo::Current();
  // Every view gets a bar of its own in article mode: its close, full-screen and side-by-side
  // buttons follow its arrangement, the others its article.
  view->toolBar = std::make_unique<MediaButtonBar>(barRecord, owner, false);

  PopupCreateInfo record;
  record.file = file;
  record.section = "TOPICMV";
  record.background = InDiskData("Interf\\bk_media.bmp");
  record.titles = lexo::Current();
  // A placeholder heading rectangle; LayoutView gives the real frames through SetFrameRects.
  const plat::Rect heading{0, 0, 10, 10};
  view->article = std::make_unique<ArticleWindow>(owner, &record, heading, FirstTopicOf(mode));
  if (mode <= main_mode::kReduced && plat::ScreenDpiY() > kFineScreenDpi) {
    view->article->SetMagnifier(kFineScreenZoom);
  }
  // Without an article window the view is dropped whole, taking the bar made above with it, and
  // Create or AddView report failure.
  if (!view->article->Handle()) return nullptr;
  // A zoom the reader chose applies to every new view, over the fine-screen magnifier.
  if (zoom_ != 100) view->article->SetMagnifier(zoom_);

  // Outline and see-also panels exist only in modes before kRecords, so later code checks them for
  // null.
  if (mode < main_mode::kRecords) {
    PopupCreateInfo outlineRecord;
    outlineRecord.file = file;
    outlineRecord.section = "OUTLINE";
    outlineRecord.titles = lexo::Current();
    view->outline = std::make_unique<OutlineWindow>(outlineRecord, owner);
  }
  view->strip = std::make_unique<ThumbnailStrip>();
  view->strip->SetLayoutSize(layoutSize_);
  MakePreviews(*view);
  // The main window builds this view's find dialogs; closing a view has it forget them again.
  main_.BuildFindDialogs(*view, mode);
  if (mode < main_mode::kRecords) MakeSeeAlso(*view);
  view->largeBar = MakeInternetBar(owner, kLargeInternetBar);
  view->smallBar = MakeInternetBar(owner, kSmallInternetBar);
  return view;
}

ArticleView* ArticleViews::Create(int mode) {
  std::unique_ptr<ArticleView> view = MakeView(mode);
  if (!view) return nullptr;
  views_.push_back(std::move(view));
  // Only a first view becomes current here; later views leave the current one alone.
  if (current_ < 0) MakeCurrent(Count() - 1);
  // A lone view's bar has no close or full-screen button; the bar's description places both at
  // its corner until it is arranged.
  ArrangeBars();
  // The pointer is owned by views_ and dies when the view is closed.
  return views_.back().get();
}

bool ArticleViews::AddView() {
  // Refused at the limit or before a first view exists.
  if (Count() >= kMaxArticleViews || !Current()) return false;
  // A new view starts on the mode's first topic, as the first view did.
  std::unique_ptr<ArticleView> view = MakeView(main_.Mode());
  if (!view) return false;
  // The reference stays valid after the move, since only the owning pointer moves into views_.
  ArticleView& added = *view;
  views_.push_back(std::move(view));
  // Bars are arranged for the new count before the new view is filled; the new view does not
  // become current.
  ArrangeBars();
  // Its bar and strip follow that article at once.
  if (std::string context = ContextOfView(added); !context.empty()) {
    RefreshBar(added, context, 0);
    ReloadStrip(added);
  }
  Arrange();
  return true;
}

void ArticleViews::CloseCurrent() {
  if (!Current()) return;
  if (Count() == 1) return;  // the last view stays: the main screen always shows an article
  main_.ForgetFindDialogs(*Current());
  // After the erase current_ names the view that followed; setting -1 first keeps MakeCurrent from
  // deactivating it as the previous one. Closing view 1 of 3 moves old view 2 to index 1, then
  // view 0 becomes current.
  views_.erase(views_.begin() + current_);
  current_ = -1;
  MakeCurrent(0);
  ArrangeBars();
  Arrange();
}

void ArticleViews::CloseOthers() {
  if (!Current()) return;
  // Moving out the kept view leaves a null slot, so the loop below skips it and its find dialogs
  // stay known.
  std::unique_ptr<ArticleView> keep = std::move(views_[static_cast<std::size_t>(current_)]);
  for (auto& view : views_) {
    if (view) main_.ForgetFindDialogs(*view);
  }
  views_.clear();
  views_.push_back(std::move(keep));
  current_ = 0;
  ArrangeBars();
  Arrange();
}

void ArticleViews::CloseAll() {
  EndDrag();
  for (auto& view : views_) main_.ForgetFindDialogs(*view);
  views_.clear();
  current_ = -1;
}

void ArticleViews::MakeCurrent(int index) {
  if (index < 0 || index >= Count()) return;
  // Switching to the same index deactivates nothing; the outgoing view's outline is hidden while
  // the incoming one's is not shown until asked.
  if (ArticleView* previous = Current(); previous && index != current_) {
    previous->active = false;
    previous->article->SetActive(0);
    if (previous->toolBar) previous->toolBar->SetActive(0);
    if (previous->outline) plat::ShowWindow(previous->outline->Handle(), plat::ShowMode::Hide);
    if (previous->north) previous->north->SetActive(0);
    if (previous->south) previous->south->SetActive(0);
  }
  current_ = index;
  ArticleView& view = At(index);
  view.active = true;
  view.article->SetActive(1);
  if (view.toolBar) view.toolBar->SetActive(1);
  if (view.north) view.north->SetActive(1);
  if (view.south) view.south->SetActive(1);
}

// ---- layout ----

int ArticleViews::MenuHeight() const {
  // 0 without a section menu, so views then start at the client's top.
  MenuPanel* menu = main_.SectionMenu();
  return menu ? menu->PanelRect().Height() : 0;
}

InterfaceObject* ArticleViews::MainObject(std::string_view name) const {
  return main_.FindObject(name);
}

std::vector<plat::Rect> ArticleViews::Rects() const {
  std::vector<plat::Rect> rects;
  for (const auto& view : views_) rects.push_back(view->rect);
  return rects;
}

void ArticleViews::ArrangeBars() {
  for (int i = 0; i < Count(); ++i) {
    // Bar kind and separators depend on the view's index and the count, so every view is redone
    // when the count changes.
    Arrangement a = ArrangementFor(i, Count());
    SetArrangement(At(i), a.barKind, a.separators);
  }
}

void ArticleViews::SetArrangement(ArticleView& view, int barKind, int separators) {
  view.separators = separators;
  view.barKind = barKind;
  if (view.toolBar) view.toolBar->Refresh(barKind, -1, true);
}

void ArticleViews::Arrange() {
  // With no views there is nothing to lay out or repaint.
  if (!Current()) return;
  plat::Rect client = plat::ClientRect(main_.Handle());
  // One rectangle per view, below the menu, in the same order as views_.
  std::vector<plat::Rect> rects = StackViews(client, MenuHeight(), Count());
  // The current view's strip shows the scroll objects again when it needs them.
  for (const char* name : ThumbnailStrip::kScrollObjectNames) {
    if (InterfaceObject* object = MainObject(name)) object->SetState(2, DrawContext::None());
  }
  for (int i = 0; i < Count(); ++i) {
    LayoutView(At(i), rects[static_cast<std::size_t>(i)], false);
    // Views are laid out in every mode but shown here only in encyclopedia mode.
    if (main_.Mode() == main_mode::kEncyclopedia) ShowView(At(i), kViewShown);
  }
  if (InterfaceObject* frame = MainObject(kFrameObject)) {
    // The rule follows the first view's body, whichever view is current.
    plat::Rect body = At(0).article->FrameRect(article_frame::kBody);
    // A three-pixel rule along the body's left edge, down to the window's bottom.
    frame->MoveTo({body.left - kBandHeight, body.top, body.left, client.bottom},
                  DrawContext::None());
    frame->SetState(layoutSize_ == layout_size::kSmall ? 0 : 2, DrawContext::None());
  }
  // One full repaint after all views moved, not one per view.
  main_.Invalidate(nullptr, true);
  main_.Update();
}

void ArticleViews::LayoutView(ArticleView& view, const plat::Rect& rect, bool show) {
  view.rect = rect;
  bool hasToolBar = view.toolBar != nullptr;
  int width = HeadingMeasureWidth(rect, hasToolBar);
  TopicViewObject* topicView = view.article->View();
  int measured = topicView ? topicView->HeadingHeight(width) : 0;
  // The heading gets at least kMinHeadingHeight but never more than the view's height less one
  // band, and never below 0, so a view only a band high gets no heading.
  view.headingHeight = std::max(kMinHeadingHeight, measured);
  view.headingHeight = std::min(view.headingHeight, std::max(0, rect.Height() - kBandHeight));
  ViewFrames frames = FramesForView(rect, view.headingHeight, layoutSize_, hasToolBar);
  if (view.toolBar) {
    view.toolBar->MoveTo(frames.toolBar.left, frames.toolBar.top, frames.toolBar.Width(),
                         frames.toolBar.Height(), 1);
  }
  view.article->SetFrameRects(frames.body, frames.heading);
  // Measuring left the heading laid out for the measure; it gets its frame back.
  if (TopicPaneObject* heading = topicView ? topicView->Heading() : nullptr;
      heading && !heading->IsEmpty()) {
    heading->Realize(view.article->HeadingInner());
    if (PaneWindow* pane = view.article->HeadingPaneWindow()) pane->Invalidate(nullptr, true);
  }
  view.strip->SetLayoutSize(layoutSize_);
  // The four scroll objects of the main screen serve the current view's strip alone.
  std::array<InterfaceObject*, 4> scrollers{};
  // Only the active view fills the array; other views get four nulls, so the shared scroll objects
  // drive only the current strip.
  for (std::size_t i = 0; view.active && i < scrollers.size(); ++i) {
    scrollers[i] = MainObject(ThumbnailStrip::kScrollObjectNames[i]);
  }
  view.strip->SetScrollObjects(scrollers);
  // stripPlaced records whether the strip ended up shown; PaintStrips draws only those.
  if (view.strip->Count() > 0) {
    plat::Rect available{frames.strip.x, frames.strip.y, 0, rect.bottom};
    // Arrows only for the active view and only when its rows and arrows fit the height.
    view.strip->SetArrowsWanted(view.active && ArrowsFit(*view.strip, available));
    view.strip->Place(available);
    view.stripPlaced = view.strip->IsShown();
  } else {
    view.stripPlaced = false;
  }
  view.toolBarHeight = frames.toolBar.Height();
  ArrangePreviews(view);
  // Callers that move the current article pass true; Arrange shows views separately.
  if (show) ShowView(view, kViewShown);
}

void ArticleViews::ShowView(ArticleView& view, int mode) {
  if (view.toolBar) {
    // The bar is shown without activating, so the focus stays where it is.
    plat::ShowWindow(view.toolBar->Handle(),
                     mode == kViewShown ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide);
  }
  view.article->Show(mode);
  ShowPreviews(view, mode);
  ShowSeeAlsoOf(view, mode);
  ShowInternetBars(view, mode == kViewShown);
  // Hiding a view hides its outline; showing it never opens the outline.
  if (mode != kViewShown && view.outline) {
    plat::ShowWindow(view.outline->Handle(), plat::ShowMode::Hide);
  }
}

void ArticleViews::ShowAll(int mode) {
  for (auto& view : views_) ShowView(*view, mode);
  // When the views go, the shared scroll objects and the frame rule go with them.
  if (mode != kViewShown) {
    for (const char* name : ThumbnailStrip::kScrollObjectNames) {
      if (InterfaceObject* object = MainObject(name)) object->SetState(2, DrawContext::None());
    }
    if (InterfaceObject* frame = MainObject(kFrameObject)) frame->SetState(2, DrawContext::None());
  }
}

plat::Rect ArticleViews::SeparatorBand(const ArticleView& view, int whichBand) const {
  // Both rectangles are in main-window client coordinates, so the band can be tested against
  // pointer positions in MouseMove and LeftDown; a missing part gives an empty rectangle.
  plat::Rect body = view.article ? view.article->FrameRect(article_frame::kBody) : plat::Rect{};
  plat::Rect toolBar = view.toolBar ? plat::MapRect(view.toolBar->Handle(), main_.Handle(),
                                                    plat::ClientRect(view.toolBar->Handle()))
                                    : plat::Rect{};
  return lexo::SeparatorBand(view.separators, whichBand, body, toolBar);
}

void ArticleViews::SetLayoutSize(int size) {
  // Out-of-range sizes are pulled into range: anything above kLarge becomes kLarge.
  layoutSize_ = std::clamp(size, layout_size::kSmall, layout_size::kLarge);
  Arrange();
}

void ArticleViews::SetZoom(int percent) {
  // Stored so that views made later get the same zoom.
  zoom_ = percent;
  for (auto& view : views_) view->article->SetMagnifier(percent);
  for (auto& view : views_) {
    if (view->north) view->north->SetZoom(percent);
    if (view->south) view->south->SetZoom(percent);
  }
  Arrange();
}

// ---- going places ----

bool ArticleViews::GoToContext(std::string_view context, bool keepPlace) {
  ArticleView* view = Current();
  if (!view) return false;
  std::int32_t before = CurrentTopicNumber();
  // On failure nothing is laid out or refreshed.
  if (!view->article->GoToContext(context)) return false;
  LayoutView(*view, view->rect, true);
  // keepPlace passes mode 1 instead of 0, which RefreshSeeAlso receives.
  if (NeedsRefresh(before)) RefreshForTopic(keepPlace ? 1 : 0);
  return true;
}

bool ArticleViews::FollowJump(std::int32_t hash) {
  if (!Current()) return false;
  // With Shift the jump opens in the next view, made when the current one is the last.
  if (plat::IsKeyDown(plat::key::kShift) && main_.Mode() == main_mode::kEncyclopedia) {
    // With room left, Shift on the last view adds one; with views 0 and 1, 1 current and a limit
    // of 3, view 2 is made and becomes current. At the limit the jump stays in the current view.
    if (current_ == Count() - 1 && current_ < kMaxArticleViews - 1) AddView();
    if (current_ + 1 < Count() && current_ < kMaxArticleViews - 1) MakeCurrent(current_ + 1);
  }
  ArticleView& view = *Current();
  HMVTITLE title = lexo::Current().title;
  std::int32_t va = vaMVConvertHash(title, static_cast<std::uint32_t>(hash));
  // An unknown hash fails, though Shift may already have changed the current view.
  if (va == -1) return false;
  std::int32_t before = CurrentTopicNumber();
  view.article->GoToAddress(va);
  LayoutView(view, view.rect, true);
  if (NeedsRefresh(before)) RefreshForTopic(0);
  return true;
}

bool ArticleViews::StepTopic(bool next) {
  ArticleView* view = Current();
  if (!view) return false;
  // When the article refuses the step, nothing is laid out.
  if (!(next ? view->article->NextTopic() : view->article->PreviousTopic())) return false;
  LayoutView(*view, view->rect, true);
  // A step always refreshes, without comparing topic numbers.
  RefreshForTopic(0);
  return true;
}

std::int32_t ArticleViews::CurrentTopicNumber() const {
  ArticleView* view = Current();
  return view ? view->article->TopicNumber() : -1;
}

bool ArticleViews::NeedsRefresh(std::int32_t topicBefore) const {
  ArticleView* view = Current();
  // A title change forces a refresh even when the topic number is unchanged.
  return view && (view->titlesChanged || CurrentTopicNumber() != topicBefore);
}

void ArticleViews::RefreshForTopic(int mode) {
  // A pending mode overrides the argument once: with nextRefreshMode_ 1 and a call with 0, mode 1
  // is used and the field returns to -1.
  if (nextRefreshMode_ >= 0) mode = std::exchange(nextRefreshMode_, -1);
  ArticleView* view = Current();
  if (!view || !view->article->View() || !view->article->View()->Body()) return;
  view->titlesChanged = false;
  std::string context = ContextOfData(view->article->View()->Body()->Data());
  if (context.empty()) return;
  // false means the see-also panel took over; strip, previews and layout are then left alone.
  if (!RefreshBar(*view, context, mode)) return;
  if (view->strip->SetTopic(context) > 0) {
    view->strip->LoadPictures(lexo::Current().mediaTitle);
    // The first entry's media is shown, then the selection is cleared so no entry looks chosen.
    ChooseStripEntry(*view, 0, false);
    view->strip->Select(-1);
  } else {
    // No media beside an article without thumbnails: what a link showed before goes.
    EmptyPreviews(*view);
    main_.TellMediaBookmarks(false);
  }
  Arrange();
}

bool ArticleViews::RefreshBar(ArticleView& view, const std::string& context, int mode) {
  // A view without a bar has nothing to refresh and counts as done.
  if (!view.toolBar) return true;
  if (RefreshSeeAlso(view, context, mode)) return false;
  bool outline = view.outline && view.outline->ShowOutline(context) != 0;
  // The outline button's state follows whether the outline had something for this context.
  view.toolBar->SetObjectState(view_notify::kOutline, outline ? 0 : 2);
  main_.FindArticleChanged(view);
  return true;
}

void ArticleViews::ReloadStrip(ArticleView& view) {
  view.strip->ReleaseTitles();
  std::string context = ContextOfView(view);
  if (view.strip->SetTopic(context) > 0) view.strip->LoadPictures(lexo::Current().mediaTitle);
}

void ArticleViews::ChooseStripEntry(ArticleView& view, int index, bool goToContext) {
  // An index off the strip, or an empty strip, does nothing.
  if (index < 0 || index >= view.strip->Count()) return;
  // Fields are copied first: moving to the entry's context reloads the strip, and the index may
  // then name another entry.
  StripEntryFields fields = view.strip->EntryFields(index);
  if (goToContext && !fields.context.empty()) {
    GoToContext(fields.context, false);
    // A move to another article reads its strip: the entry is found there by its link.
    if (view.strip->EntryFields(index) != fields) index = view.strip->SelectByLink(fields.link);
  }
  view.strip->Select(index);
  if (!fields.link.empty()) {
    // The entry's media beside the article, and its mark in the article's box.
    std::string link = "#" + fields.link;
    main_.FollowStripLink(link);
    TellMarksBox(view, link);
  }
  RepaintStrip(view);
}

void ArticleViews::MediaLinkChosen(std::string_view link) {
  ArticleView* view = Current();
  // Only links that begin with '#' concern the strip.
  if (!view || link.empty() || link.front() != '#') return;
  // The marks box is told even when the strip has no matching entry.
  if (view->strip->SelectByLink(link.substr(1)) >= 0) RepaintStrip(*view);
  TellMarksBox(*view, link);
}

void ArticleViews::RepaintStrip(ArticleView& view) {
  plat::Rect bounds = view.strip->Bounds();
  // A strip with empty bounds has nothing on screen to repaint.
  if (bounds.IsEmpty()) return;
  main_.Invalidate(&bounds, true);
  main_.Update();
}

void ArticleViews::TellMarksBox(ArticleView& view, std::string_view link) {
  TopicViewObject* topicView = view.article->View();
  if (!topicView || !topicView->Body()) return;
  std::string text(link);
  // Embedded windows are walked in order; only the first marks box gets the link, and the local
  // string gives it a terminated text.
  for (plat::Window w = topicView->Body()->EmbeddedWindow({}); w;
       w = topicView->Body()->EmbeddedWindow(w)) {
    if (plat::ClassNameOf(w) == kMarksBoxClass) {
      plat::SendMessage(w, kMarksChooseLink, 0, reinterpret_cast<plat::SecondParam>(text.c_str()));
      return;
    }
  }
}

void ArticleViews::ClearOutlineButtonFaces() {
  // The button was left lit when it was pressed: the outline took the pointer and the keys, so
  // its bar never saw the pointer go. A pointer still over it lights it again on its next move.
  for (auto& view : views_) {
    if (!view->toolBar) continue;
    // Objects named OUTLINE that are not buttons are passed over.
    auto* button = dynamic_cast<ButtonObject*>(view->toolBar->FindObject("OUTLINE"));
    if (!button) continue;
    int face = button->GetFace();
    if (face == button_face::kHover || face == button_face::kPressed) {
      button->SetFace(button_face::kNormal, DrawContext::Own());
    }
  }
}

void ArticleViews::ShowOutline() {
  ArticleView* view = Current();
  if (!view || !view->outline || !view->toolBar) return;
  InterfaceObject* button = view->toolBar->FindObject("OUTLINE");
  if (!button) return;
  plat::Rect b = button->GetBounds();
  // The outline is a window of its own: it is placed in screen coordinates.
  plat::Point at = plat::ClientToScreen(view->toolBar->Handle(), {b.left, b.bottom});
  int height = plat::ClientRect(view->outline->Handle()).Height();
  // With a list the height ends two pixels under its bottom; otherwise the outline keeps its
  // current height.
  if (ListObject* list = view->outline->List()) height = list->GetBounds().bottom + 2;
  view->outline->MoveTo(at.x + kOutlineOffset, at.y + 1, kOutlineWidth, height, 1);
  plat::ShowWindow(view->outline->Handle(), plat::ShowMode::Show);
  // The outline takes the keys; the bar never sees the pointer leave, hence
  // ClearOutlineButtonFaces.
  plat::SetFocus(view->outline->Handle());
}

// ---- notifications and keys ----

bool ArticleViews::Notify(std::uint32_t code, std::intptr_t value, std::intptr_t& answer) {
  // The answer defaults to 1; returning false means the code is not a view notification and the
  // caller handles it.
  answer = 1;
  ArticleView* view = Current();
  switch (code) {
    case view_notify::kJump: {
      auto* pane = reinterpret_cast<TopicPaneObject*>(value);
      if (!view || !pane) return true;
      answer = FollowJump(pane->LastHotspot().hash) ? 1 : 0;
      return true;
    }
    case view_notify::kPreviousTopic:
    case view_notify::kNextTopic:
      StepTopic(code == view_notify::kNextTopic);
      return true;
    case view_notify::kGoToContext:
    case view_notify::kGoToContextKeepPlace: {
      const char* text = reinterpret_cast<const char*>(value);
      if (!text) return true;
      if (code == view_notify::kGoToContext) {
        // Only the plain request brings the main screen up first; a refusal answers 0.
        if (!main_.EnterMainScreen(1)) {
          answer = 0;
          return true;
        }
      }
      // A name the title lacks is refused, so a panel that asked gets its window back.
      if (!GoToContext(text, code == view_notify::kGoToContextKeepPlace)) {
        answer = 0;
        return true;
      }
      // The keep-place form leaves the screen as it is.
      if (code == view_notify::kGoToContext) main_.ShowArticleView(false);
      return true;
    }
    case view_notify::kActivate: {
      // An unknown sender gives -1 and changes nothing, but the focus still returns to the main
      // window.
      int index = IndexOfSender(value);
      if (index >= 0 && index != current_) {
        MakeCurrent(index);
        Arrange();
      }
      plat::SetFocus(main_.Handle());
      return true;
    }
    case view_notify::kAddView:
      AddView();
      return true;
    case view_notify::kCloseView:
      CloseCurrent();
      return true;
    case view_notify::kCloseOthers:
      CloseOthers();
      return true;
    case view_notify::kOutline:
      ShowOutline();
      return true;
    case view_notify::kOutlineClosed:
      if (view && view->outline) plat::ShowWindow(view->outline->Handle(), plat::ShowMode::Hide);
      if (view && view->toolBar) view->toolBar->SetObjectState(view_notify::kOutline, 0);
      ClearOutlineButtonFaces();
      return true;
    case view_notify::kOutlineChoice:
      if (view && view->outline) {
        std::string target = view->outline->EntryTarget(static_cast<int>(value));
        if (!target.empty()) GoToContext(target, false);
      }
      return true;
    case view_notify::kStripRowDown:
    case view_notify::kStripRowUp:
    case view_notify::kStripTop:
    case view_notify::kStripBottom: {
      if (!view) return true;
      // The table follows the four codes from kStripRowDown in order, so code minus kStripRowDown
      // indexes it.
      constexpr int kHow[] = {strip_scroll::kRowDown, strip_scroll::kRowUp, strip_scroll::kTop,
                              strip_scroll::kBottom};
      view->strip->Scroll(kHow[code - view_notify::kStripRowDown]);
      RepaintStrip(*view);
      return true;
    }
    default:
      return false;
  }
}

bool ArticleViews::KeyDown(int key) {
  ArticleView* view = Current();
  if (!view) return false;
  switch (key) {
    case plat::key::kPageUp:
    case plat::key::kPageDown:
    case plat::key::kEnd:
    case plat::key::kHome:
    case plat::key::kUp:
    case plat::key::kDown:
      // Scroll keys go to the current article; Left and Right step whole topics.
      view->article->OnKeyDown(static_cast<FirstParam>(key), 0);
      return true;
    case plat::key::kLeft:
      StepTopic(false);
      return true;
    case plat::key::kRight:
      StepTopic(true);
      return true;
    default:
      return false;
  }
}

// ---- the pointer over the main window ----

void ArticleViews::DrawBandFocus() {
  plat::ScreenCanvas screen;
  plat::Point origin = plat::ClientToScreen(main_.Handle(), {0, 0});
  // Drawn in screen coordinates at the drag rectangle shifted by the client origin; MouseMove and
  // LeftUp draw it twice at one place to erase it.
  screen.GetCanvas().FocusRect(drag_.rect.Offset(origin.x, origin.y));
}

void ArticleViews::EndDrag() {
  // A default BandDrag is the not-dragging state.
  drag_ = BandDrag{};
}

bool ArticleViews::MouseMove(plat::Point client) {
  ArticleView* view = Current();
  if (!view) return false;
  if (Dragging()) {
    DrawBandFocus();
    MoveBandDrag(drag_, client.y);
    // The old rectangle was erased before the move; this draws the new one.
    DrawBandFocus();
    return true;
  }
  // Both bands of the current view are tested; only the current view's bands can be dragged.
  overBand_ = SeparatorBand(*view, band::kBottom).Contains(client) ||
              SeparatorBand(*view, band::kTop).Contains(client);
  plat::SetCursor(overBand_ ? plat::ProgramCursor(kBandCursorResource) : plat::CursorShape::Arrow);
  if (overBand_) return true;
  // Off a band the strip follows the pointer; the window keeps the capture over an entry.
  int hover = view->strip->IsShown() ? view->strip->HitTest(client) : -1;
  if (hover != view->strip->Hover()) {
    view->strip->SetHover(hover);
    RepaintStrip(*view);
  }
  if (hover >= 0) {
    // stripCapture_ marks that this code took the capture, so it releases only a capture it set.
    if (plat::CaptureWindow() != main_.Handle()) plat::SetCapture(main_.Handle());
    stripCapture_ = true;
  } else if (stripCapture_) {
    stripCapture_ = false;
    if (plat::CaptureWindow() == main_.Handle()) plat::ReleaseCapture();
  }
  return false;
}

bool ArticleViews::LeftDown(plat::Point client) {
  ArticleView* view = Current();
  if (!view) return false;
  // The bottom band is tested before the top one.
  for (int whichBand : {band::kBottom, band::kTop}) {
    plat::Rect bandRect = SeparatorBand(*view, whichBand);
    if (!bandRect.Contains(client)) continue;
    drag_ = StartBandDrag(Rects(), current_, whichBand, bandRect, client.y,
                          plat::ClientRect(main_.Handle()).Height(), MenuHeight());
    DrawBandFocus();
    // The capture holds until LeftUp ends the drag.
    plat::SetCapture(main_.Handle());
    return true;
  }
  // A click inside the current view is handled here only on a strip entry, which also moves to
  // that entry's context.
  if (view->rect.Contains(client)) {
    int entry = view->strip->IsShown() ? view->strip->HitTest(client) : -1;
    if (entry >= 0) {
      ChooseStripEntry(*view, entry, true);
      return true;
    }
    return false;
  }
  // A click in another view makes it current but returns false, so the click is still handled
  // elsewhere.
  for (int i = 0; i < Count(); ++i) {
    if (i != current_ && At(i).rect.Contains(client)) {
      MakeCurrent(i);
      Arrange();
      break;
    }
  }
  return false;
}

bool ArticleViews::LeftUp(plat::Point client) {
  (void)client;
  if (!Dragging()) return false;
  // Erases the last rectangle drawn while dragging.
  DrawBandFocus();
  std::vector<plat::Rect> rects = Rects();
  // Bit i of the result marks view i as resized; 0b101 lays out views 0 and 2.
  unsigned changed = ReleaseBand(rects, drag_);
  for (int i = 0; i < Count(); ++i) {
    if (changed & (1u << i)) LayoutView(At(i), rects[static_cast<std::size_t>(i)], true);
  }
  main_.Invalidate(nullptr, true);
  main_.Update();
  EndDrag();
  plat::SetCursor(plat::CursorShape::Arrow);
  plat::ReleaseCapture();
  return true;
}

void ArticleViews::PaintStrips(plat::Canvas& canvas) {
  for (auto& view : views_) {
    // Strips that were never placed are skipped even when shown.
    if (view->stripPlaced && view->strip->IsShown()) view->strip->Draw(canvas);
  }
}

// ---- links for scripts ----

std::optional<plat::Rect> ArticleViews::FindLink(std::string_view text, bool byTarget) const {
  ArticleView* view = Current();
  if (!view || !view->article->View()) return std::nullopt;
  // The heading is searched before the body; the first match wins.
  for (TopicPaneObject* pane : {view->article->View()->Heading(), view->article->View()->Body()}) {
    if (!pane || !pane->HasDisplay()) continue;
    if (std::optional<plat::Rect> r = FindLinkInDisplay(pane->Display(), text, byTarget)) {
      return r;
    }
  }
  return std::nullopt;
}

}  // namespace lexo
