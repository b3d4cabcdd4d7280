// The main window's side of the bookmark windows: building both at main-screen entry, filling
// a new bookmark with the place the article view shows (510) and going to a bookmark (505).
#include <string>

#include "mainwin/article_navigator.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "mv/compat.h"
#include "plat/cp1251.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "tools/bookmark_dialog.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// The name a bookmark gets when the article view reports an empty name; it is converted from UTF-8
// to cp1251 before use.
constexpr std::string_view kUnknownTopic = "Неизвестный топик";
// The info code passed to lMVTitleGetInfo to fill a buffer with a media topic's name.
constexpr std::uint32_t kTopicTitleInfo = 102;

}  // namespace

// Builds the ordinary and the media bookmark dialog, each at most once: a filled slot is skipped,
// so a second call adds only what is missing. Each dialog reads its own section of the disk
// description file with the current titles.
void MainWindow::BuildBookmarkDialogs() {
  const struct {
    int slot;
    const char* section;
    bool media;
  } kinds[] = {{tool_slot::kBookmarks, kBookmarkSection, false},
               {tool_slot::kMediaBookmarks, kMediaBookmarkSection, true}};
  for (const auto& kind : kinds) {
    if (ToolDialogAt(kind.slot)) continue;
    // A disk without the section keeps the slot empty: the command only records its request.
    if (plat::Profile(DiskDescriptionFile()).ReadString(kind.section, "SIZE", "", 64).empty()) {
      continue;
    }
    PopupCreateInfo record = SharedCreateInfo();
    record.section = kind.section;
    record.file = DiskDescriptionFile();
    record.reservedEntries = 0;
    record.titles = Current();
    auto* dialog = new BookmarkDialog(record, this, kind.media);
    dialog->SetFont(UiFont());
    SetToolDialog(kind.slot, dialog, true);
  }
}

// `value` carries a BookmarkRecord pointer, and null is ignored. The record takes the navigator's
// current address and position and its current name, or the unknown-topic text when that is empty.
// The media topic starts at -1 with no name until one of the two sources below supplies it.
void MainWindow::FillBookmarkRecord(SecondParam value) {
  auto* record = reinterpret_cast<BookmarkRecord*>(value);
  if (!record) return;
  ArticleNavigator& view = Navigator();
  ArticlePlace place = view.CurrentPlace();
  record->address = place.address;
  record->position = place.position;
  record->mediaTopic = -1;
  record->mediaName.clear();
  std::string name = view.CurrentName();
  record->name = SafeBookmarkName(name.empty() ? plat::cp1251::FromUtf8(kUnknownTopic) : name);
  // The medium is the one the article view's preview shows.
  if (auto shown = views_ ? views_->MediaTopic() : std::nullopt; shown && shown->number >= 0) {
    record->mediaTopic = shown->number;
    record->mediaName = SafeBookmarkName(shown->name);
  } else if (place.mediaTopic > 0 && Current().mediaTitle) {
    char buffer[256] = {};
    // Used only when the preview shows no topic: a zero or negative result leaves the record
    // without a medium, and a topic number of 0 is never looked up.
    if (lMVTitleGetInfo(Current().mediaTitle, kTopicTitleInfo, place.mediaTopic, buffer) > 0) {
      record->mediaTopic = place.mediaTopic;
      record->mediaName = SafeBookmarkName(buffer);
    }
  }
}

// Lets the media bookmark dialog allow adding only while media is shown; with no such dialog in
// its slot, nothing happens.
void MainWindow::TellMediaBookmarks(bool mediaShown) {
  if (auto* dialog = dynamic_cast<BookmarkDialog*>(ToolDialogAt(tool_slot::kMediaBookmarks))) {
    dialog->SetMayAdd(mediaShown);
  }
}

// Only a dialog sitting in one of the two bookmark slots is accepted, so any other pointer in
// `value` does nothing. An address of -1 means no bookmark is selected, and a negative media topic
// is passed on as 0.
void MainWindow::GoToBookmark(SecondParam value) {
  auto* dialog = reinterpret_cast<BookmarkDialog*>(value);
  if (!dialog || (dialog != ToolDialogAt(tool_slot::kBookmarks) &&
                  dialog != ToolDialogAt(tool_slot::kMediaBookmarks))) {
    return;
  }
  BookmarkRecord bookmark = dialog->SelectedBookmark();
  if (bookmark.address == -1) return;
  NavigateToPlace({bookmark.address, bookmark.position, std::max(bookmark.mediaTopic, 0)});
  ShowArticleView(false);
}

}  // namespace lexo
