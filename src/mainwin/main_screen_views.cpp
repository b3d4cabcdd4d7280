// The main window's side of the article views: building them with the main screen, the pointer
// and keys that reach them, painting their strips and the commands that change every view.
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "plat/input.h"
#include "plat/message_params.h"

namespace lexo {

// Builds at most once: an existing set with any view returns early. The layout size is set before
// Create, so the views start at the size chosen by earlier commands.
void MainWindow::BuildArticleViews() {
  if (views_ && views_->Count() > 0) return;
  if (!views_) views_ = std::make_unique<ArticleViews>(*this);
  views_->SetLayoutSize(layoutSize_);
  views_->Create(main_mode::kEncyclopedia);
}

void MainWindow::AfterPaint(plat::Canvas& canvas) {
  // Strips are painted only for the encyclopedia mode, and only off the title screen.
  if (!titleScreen_ && mode_ == main_mode::kEncyclopedia && views_) views_->PaintStrips(canvas);
}

bool MainWindow::RunViewCommand(int command) {
  // The font commands map by offset onto 80, 100 and 120; for example kFontSmall+1 gives 100. The
  // dictionary is zoomed even when no views exist yet.
  if (command >= view_command::kFontSmall && command <= view_command::kFontBig) {
    constexpr int kZooms[] = {80, 100, 120};
    textZoom_ = kZooms[command - view_command::kFontSmall];
    if (views_) views_->SetZoom(textZoom_);
    ZoomDictionary(textZoom_);
    return true;
  }
  if (command >= view_command::kShowSmall && command <= view_command::kShowBig) {
    // layoutSize_ is kept even without views, so BuildArticleViews applies it later.
    layoutSize_ = command - view_command::kShowSmall;
    if (views_) views_->SetLayoutSize(layoutSize_);
    return true;
  }
  return false;
}

bool MainWindow::ArticleKeyDown(int key) {
  if (mode_ != main_mode::kEncyclopedia || !views_) return false;
  // Ctrl+N adds a view; every other Ctrl key is refused here and never reaches the views.
  if (plat::IsKeyDown(plat::key::kControl)) {
    if (key == 'N') {
      views_->AddView();
      return true;
    }
    return false;
  }
  return views_->KeyDown(key);
}

Answer MainWindow::MainScreenLeftDown(FirstParam first, SecondParam second) {
  // The views get the press first; only a press they do not take reaches PopupWindow.
  if (mode_ == main_mode::kEncyclopedia && views_ && views_->LeftDown(plat::PointOf(second))) {
    return 0;
  }
  return PopupWindow::OnLeftDown(first, second);
}

Answer MainWindow::MainScreenLeftUp(FirstParam first, SecondParam second) {
  if (mode_ == main_mode::kEncyclopedia && views_ && views_->LeftUp(plat::PointOf(second))) {
    return 0;
  }
  return PopupWindow::OnLeftUp(first, second);
}

Answer MainWindow::MainScreenMouseMove(FirstParam first, SecondParam second) {
  if (mode_ == main_mode::kEncyclopedia && views_ && views_->MouseMove(plat::PointOf(second))) {
    return 0;
  }
  return PopupWindow::OnMouseMove(first, second);
}

}  // namespace lexo
