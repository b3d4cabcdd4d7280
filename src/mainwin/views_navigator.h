// The article navigator over the main screen's article views: the current view's body pane
// tells where the reader is, and its article window moves.
#pragma once

#include "mainwin/article_navigator.h"

namespace lexo {

class MainWindow;
struct ArticleView;

class ArticleViews;

// Every article view gives back its title before the disk changes, and takes the main title of
// the new disk after; the current view is laid out again.
void ReleaseViewTitles(ArticleViews& views);
void AttachViewTitles(ArticleViews& views);

class ViewsNavigator : public ArticleNavigator {
 public:
  explicit ViewsNavigator(MainWindow& main) : main_(main) {}

  ArticlePlace CurrentPlace() const override;
  int CurrentTopic() const override;
  std::string CurrentName() const override;
  bool HasView() const override { return View() != nullptr; }
  bool ShowAddress(std::int32_t address, int scrollKind) override;
  bool ShowPlace(const ArticlePlace& place) override;
  // The search hits the body pane shows: the handle, how many fall in the shown topic, and
  // scrolling to one of them.
  std::intptr_t CurrentHighlights() const override;
  int HitCount() const override;
  bool ShowHit(int index) override;

 private:
  ArticleView* View() const;
  // Lays the view out again and refreshes what follows the topic when it changed, or when the
  // view took other titles since its last refresh.
  void AfterMove(std::int32_t topicBefore);

  MainWindow& main_;
};

}  // namespace lexo
