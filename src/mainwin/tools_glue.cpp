// The media tools of the main window: the show-media collections as its tool dialog on show and
// the gallery as its second dialog, each built on the titles turned round for media.
#include <string>

#include "mainwin/main_window.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "tools/gallery_dialog.h"
#include "tools/show_media_dialog.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

constexpr std::size_t kTraLimit = 256;
constexpr const char* kGalleryTable = "s.tra";

// Media first: the item list is the media title's "|s", the articles are found through the
// main title's "|g".
CurrentTitles MediaTitles() {
  CurrentTitles titles;
  titles.title = Current().mediaTitle;
  titles.mediaTitle = Current().title;
  titles.indexWheel = Titles().mediaWheel;
  titles.mediaWheel = Titles().mediaNameWheel;
  return titles;
}

}  // namespace

void MainWindow::OpenShowMedia(int n) {
  const int kind = kShowMediaKindBase + n;
  if (shownToolDialog_ && shownToolDialog_ == showMedia_.get() && showMedia_->Kind() == kind) {
    showMedia_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    if (showMedia_->Handle()) plat::SetFocus(showMedia_->Handle());
    return;
  }
  if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
  const std::string section = std::string(kShowMediaSectionPrefix) + std::to_string(n);
  std::string file = DiskDescriptionFile();
  plat::Profile profile(file);
  std::string groups = profile.ReadString(section, "GROUPS", "", kShowMediaGroupsLimit);
  std::string tra = profile.ReadString(section, "TRA", "", kTraLimit);
  PopupCreateInfo record = SharedCreateInfo();
  record.section = section;
  record.file = file;
  record.reservedEntries = 0;
  record.titles = MediaTitles();
  record.frameFlags = frame_flag::kDefault;
  record.tableFile = tra.empty() ? std::string() : DiskDir() + tra;
  // The shown dialog goes before its replacement is made (one dialog of a kind at a time).
  if (shownToolDialog_ == showMedia_.get()) shownToolDialog_ = nullptr;
  showMedia_.reset();
  showMedia_ = std::make_unique<ShowMediaDialog>(record, this, groups);
  showMedia_->SetKind(kind);
  // HELP names the help page; without it the tag is the kind.
  if (!showMedia_->HasHelp()) showMedia_->SetTag(kind);
  showMedia_->SetFont(UiFont());
  showMedia_->PlaceWindow();
  showMedia_->ShowTool(static_cast<int>(plat::ShowMode::Show));
  shownToolDialog_ = showMedia_.get();
}

void MainWindow::OpenGallery() {
  if (gallery_ && secondDialog_ == gallery_.get()) {
    gallery_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    if (gallery_->Handle()) plat::SetFocus(gallery_->Handle());
    return;
  }
  if (secondDialog_) secondDialog_->OnClose(0, 0);
  PopupCreateInfo record = SharedCreateInfo();
  record.section = kGallerySection;
  record.file = DiskDescriptionFile();
  record.reservedEntries = 0;
  record.titles = MediaTitles();
  record.frameFlags = frame_flag::kDefault;
  record.tableFile = DiskDir() + kGalleryTable;
  secondDialog_ = nullptr;
  gallery_ = std::make_unique<GalleryDialog>(record, this);
  gallery_->SetFont(UiFont());
  gallery_->PlaceWindow();
  gallery_->ShowTool(static_cast<int>(plat::ShowMode::Show));
  secondDialog_ = gallery_.get();
}

void MainWindow::CloseMediaTools() {
  if (shownToolDialog_ && shownToolDialog_ == showMedia_.get()) shownToolDialog_ = nullptr;
  if (secondDialog_ && secondDialog_ == gallery_.get()) secondDialog_ = nullptr;
  showMedia_.reset();
  gallery_.reset();
}

void MainWindow::ReleaseMediaToolTitles() {
  if (showMedia_) showMedia_->ReleaseTitles();
  if (gallery_) gallery_->ReleaseTitles();
}

void MainWindow::AttachMediaToolTitles() {
  if (showMedia_) showMedia_->AttachTitles();
  if (gallery_) gallery_->AttachTitles();
}

}  // namespace lexo
