// The internet button bars of the article views.
#include "mainwin/internet_bars.h"

#include "mainwin/article_views.h"
#include "plat/profile.h"
#include "shell/folders.h"

namespace lexo {

// A missing or non-positive NOBJECT gives null, so a view may have no bar; placing and showing
// skip such a bar.
std::unique_ptr<ButtonCollection> MakeInternetBar(plat::Window owner, std::string_view section) {
  if (plat::Profile(DiskDescriptionFile()).ReadInt(section, "NOBJECT", 0) <= 0) return nullptr;
  PopupCreateInfo record;
  record.file = DiskDescriptionFile();
  record.section = std::string(section);
  record.frameFlags = 0;
  record.style = plat::window_style::kChild;
  auto bar = std::make_unique<ButtonCollection>(owner, record, collection_id::kInternet);
  bar->SetKind(collection_id::kInternet);
  return bar;
}

namespace {

// Only a placed bar is moved; an unplaced bar is hidden whatever `show` says.
void Place(ButtonCollection* bar, const plat::Rect& rect, bool placed, bool show) {
  if (!bar) return;
  if (placed) bar->MoveTo(rect.left, rect.top, rect.Width(), rect.Height(), 1);
  plat::ShowWindow(bar->Handle(),
                   placed && show ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide);
}

}  // namespace

void PlaceInternetBars(ArticleView& view, const BarPlacement& bars, bool show) {
  Place(view.largeBar.get(), bars.large, bars.largePlaced, show);
  Place(view.smallBar.get(), bars.small, bars.smallPlaced, show);
}

// Uses the placed flags stored in the view, so a bar that got no room stays hidden even when
// `show` is true.
void ShowInternetBars(ArticleView& view, bool show) {
  if (view.largeBar) {
    plat::ShowWindow(view.largeBar->Handle(), show && view.largeBarPlaced
                                                  ? plat::ShowMode::ShowNoActivate
                                                  : plat::ShowMode::Hide);
  }
  if (view.smallBar) {
    plat::ShowWindow(view.smallBar->Handle(), show && view.smallBarPlaced
                                                  ? plat::ShowMode::ShowNoActivate
                                                  : plat::ShowMode::Hide);
  }
}

}  // namespace lexo
