// Reading and moving the current article view for commands, links, history and replay.
#include "mainwin/views_navigator.h"

#include "article/article_window.h"
#include "article/outline_window.h"
#include "article/thumbnail_strip.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "mv/compat.h"
#include "objects/topic_view.h"
#include "shell/title_set.h"

namespace lexo {
namespace {

TopicPaneObject* BodyOf(const ArticleView* view) {
  // Any missing link in the view → article → window → body chain gives null.
  if (!view || !view->article || !view->article->View()) return nullptr;
  return view->article->View()->Body();
}

}  // namespace

void ReleaseViewTitles(ArticleViews& views) {
  // Every part of a view gives back its titles, and find titles are released even for a view
  // without an article.
  for (int i = 0; i < views.Count(); ++i) {
    ArticleView& view = views.At(i);
    if (view.article && view.article->View()) view.article->View()->ReleaseTitles();
    ReleaseFindTitles(view);
    if (view.strip) view.strip->ReleaseTitles();
    if (view.outline) view.outline->ReleaseTitles();
  }
}

void AttachViewTitles(ArticleViews& views) {
  for (int i = 0; i < views.Count(); ++i) {
    ArticleView& view = views.At(i);
    if (view.article && view.article->View())
      view.article->View()->AttachTitles(Titles().mainTitle);
    AttachFindTitles(view);
    // The strip is reloaded as a whole rather than handed the new title.
    if (view.strip) views.ReloadStrip(view);
    // Set on every view, not only on the laid-out current one.
    view.titlesChanged = true;
  }
  if (ArticleView* current = views.Current()) views.LayoutView(*current, current->rect, true);
}

ArticleView* ViewsNavigator::View() const {
  ArticleViews* views = main_.Views();
  // Null while the main window has no views object, as well as when no view is current.
  return views ? views->Current() : nullptr;
}

ArticlePlace ViewsNavigator::CurrentPlace() const {
  TopicPaneObject* body = BodyOf(View());
  // Without a body pane, the base navigator's place is used.
  if (!body) return ArticleNavigator::CurrentPlace();
  std::int32_t pixels = 0;
  std::int32_t address = body->Address(&pixels);
  // The pixel offset inside the address goes in the second field. The third field is always 0
  // here.
  return {address, pixels, 0};
}

int ViewsNavigator::CurrentTopic() const {
  ArticleView* view = View();
  return view ? static_cast<int>(view->article->TopicNumber()) : -1;
}

std::string ViewsNavigator::CurrentName() const {
  TopicPaneObject* body = BodyOf(View());
  return body ? body->Name() : std::string();
}

void ViewsNavigator::AfterMove(std::int32_t topicBefore) {
  ArticleViews* views = main_.Views();
  ArticleView* view = View();
  if (!views || !view) return;
  views->LayoutView(*view, view->rect, true);
  // The refresh runs only when the views report that the topic moved or the titles changed since
  // the last refresh.
  if (views->NeedsRefresh(topicBefore)) views->RefreshForTopic(0);
}

bool ViewsNavigator::ShowAddress(std::int32_t address, int scrollKind) {
  ArticleView* view = View();
  HMVTITLE title = Current().title;
  if (!view || !title) return false;
  // A result of -1 means the address has no place in this title.
  std::int32_t va = vaMVConvertAddr(title, address);
  if (va == -1) return false;
  // Read before the move so that AfterMove can tell whether the topic changed.
  std::int32_t before = CurrentTopic();
  if (!view->article->GoToAddress(va)) return false;
  // Scroll kind 2 starts at the top; 0 and 1 keep what the pane chose.
  if (scrollKind == 2) {
    if (TopicPaneObject* body = BodyOf(view)) body->ShowPlace(va, 0);
  }
  AfterMove(before);
  return true;
}

bool ViewsNavigator::ShowPlace(const ArticlePlace& place) {
  ArticleView* view = View();
  if (!view || place.address == -1) return false;
  std::int32_t before = CurrentTopic();
  if (!view->article->GoToAddress(place.address)) return false;
  // The pane is set to the exact pixel offset that was stored, not to the scroll choice of
  // GoToAddress.
  if (TopicPaneObject* body = BodyOf(view)) body->ShowPlace(place.address, place.position);
  AfterMove(before);
  return true;
}

std::intptr_t ViewsNavigator::CurrentHighlights() const {
  TopicPaneObject* body = BodyOf(View());
  // The handle is passed on as an integer, and 0 means no body or no highlights.
  return body ? reinterpret_cast<std::intptr_t>(body->Highlights()) : 0;
}

int ViewsNavigator::HitCount() const {
  TopicPaneObject* body = BodyOf(View());
  if (!body || !body->Highlights()) return 0;
  // The display's block is its own; the topic's share is a new block this side frees.
  MVHGLOBAL inTopic = hMVHighlightsInTopic(body->Highlights(), CurrentTopic());
  if (!inTopic) return 0;
  const int count = lMVTopicHighlightCount(inTopic);
  MVGlobalFree(inTopic);
  return count;
}

bool ViewsNavigator::ShowHit(int index) {
  ArticleView* view = View();
  // The index is checked against the hits in the shown topic only, not against all hits of the
  // search.
  if (!view || index < 0 || index >= HitCount()) return false;
  return view->article->View()->ScrollToHighlight(index) != 0;
}

}  // namespace lexo
