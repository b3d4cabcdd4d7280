// The hotspots the article panes report to the main window, read from the pane that reported
// them, and the popup article a "?" hotspot opens over the article.
#include "article/article_window.h"
#include "article/topic_pane_window.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "mainwin/popup_article.h"
#include "mv/compat.h"
#include "objects/topic_view.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

constexpr const char* kPopupSection = "TOPIC";
constexpr const char* kPopupViewKey = "TOPIC_N_SBG";
constexpr std::size_t kDescriptionLimit = 255;

// The pane that sent `value`, among the article views' and the popup's panes.
TopicPaneObject* PaneOf(SecondParam value, TopicViewObject* view) {
  if (!view) return nullptr;
  for (TopicPaneObject* pane : {view->Heading(), view->Body()}) {
    if (pane && value == SenderParam<InterfaceObject>(pane)) return pane;
  }
  return nullptr;
}

TopicPaneObject* ReportingPane(SecondParam value, PopupTopicPane* popup, ArticleViews* views) {
  if (TopicPaneObject* pane = PaneOf(value, popup ? popup->View() : nullptr)) return pane;
  for (int i = 0; views && i < views->Count(); ++i) {
    ArticleView& view = views->At(i);
    if (!view.article) continue;
    if (TopicPaneObject* pane = PaneOf(value, view.article->View())) return pane;
  }
  return nullptr;
}

}  // namespace

std::string MainWindow::HotspotText(SecondParam value) const {
  if (value == 0) return {};
  if (TopicPaneObject* pane = ReportingPane(value, popupArticle_.get(), views_.get())) {
    return pane->LastHotspotText();
  }
  return reinterpret_cast<const char*>(value);
}

void MainWindow::ShowHotspotPopup(SecondParam value) {
  if (value == 0) return;
  TopicPaneObject* pane = ReportingPane(value, popupArticle_.get(), views_.get());
  std::string text = HotspotText(value);
  if (text.empty() || text.front() != '?') return;
  plat::Rect hotspot{};
  plat::Window window = window_;
  if (pane) {
    const MVHOTSPOTRECORD& record = pane->LastHotspot();
    hotspot = {record.left, record.top, record.right, record.bottom};
    window = pane->Parent();
  }
  ShowPopupArticle(std::string_view(text).substr(1), hotspot, kPopupArticleAskedSize, window);
}

PopupTopicPane* MainWindow::PopupArticle() const {
  return popupArticle_ && popupArticle_->Handle() ? popupArticle_.get() : nullptr;
}

void MainWindow::ShowPopupArticle(std::string_view text, const plat::Rect& hotspot, plat::Size size,
                                  plat::Window window) {
  popupArticle_.reset();
  std::string description = plat::Profile(ProgramDescriptionFile())
                                .ReadString(kPopupSection, kPopupViewKey, "", kDescriptionLimit);
  // A bare bordered box: no caption and no frame buttons over the article.
  PopupCreateInfo record;
  record.file = ProgramDescriptionFile();
  record.border = kPopupArticleBorder;
  record.frameFlags = 0;
  record.titles = lexo::Current();
  ArticleView* current = views_ ? views_->Current() : nullptr;
  DefaultWindowClass* requester = current ? current->article.get() : nullptr;
  auto popup = std::make_unique<PopupTopicPane>(requester, window ? window : window_, record,
                                                description.c_str());
  TopicViewObject* view = popup->View();
  std::string context(text.substr(0, text.find(',')));
  if (!view || context.empty() || !view->GoToContext(context)) return;

  // Laid out at the asked size with the article's magnifier, then grown to its content.
  if (current && current->article->View()) {
    view->SetMagnifier(current->article->View()->Magnifier());
  }
  popup->MoveToRect({0, 0, size.width + 2, size.height + 2}, 0);
  plat::Size content{};
  if (TopicPaneObject* body = view->Body()) content = body->ContentSize();
  content.height += view->HeadingHeight(size.width);
  plat::Size shown = PopupArticleSize(size, content);
  plat::Point corner = plat::ClientToScreen(window ? window : window_, {hotspot.left, hotspot.top});
  plat::Rect mainArea = plat::MapRect(window_, {}, plat::ClientRect(window_));
  plat::Rect frame =
      PlacePopupArticle(corner, shown, PopupArticleBounds(plat::WorkArea(), mainArea));
  // The pane keeps its window's position when it lays out: the place is set here.
  plat::MoveWindow(popup->Handle(), frame, false);
  popup->MoveToRect(plat::Placement::FromRect(frame), 1);
  popup->SetAllowed(1);
  if (!popup->ShowPane(1)) return;
  plat::ShowWindow(popup->Handle(), plat::ShowMode::Show);
  plat::SetCursor(plat::CursorShape::Arrow);
  popupArticle_ = std::move(popup);
}

}  // namespace lexo
