// The program's viewer run: the launch options turned into the viewer's, start-up, the loop
// and shutdown, with the main window's parts named for scripts.
#include "article/article_dialog.h"
#include "controls/media_button_bar.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "objects/radio_group_object.h"
#include "plat/automation.h"
#include "search/find_dialog.h"
#include "search/find_in_article_dialog.h"
#include "search/media_filter_panel.h"
#include "search/rubric_panel.h"
#include "shell/launch.h"
#include "shell/viewer.h"
#include "tools/bookmark_dialog.h"
#include "tools/button_collection_dialog.h"
#include "tools/gallery_dialog.h"
#include "tools/options_dialog.h"
#include "tools/panel_window.h"
#include "tools/see_also_dialog.h"
#include "tools/show_media_dialog.h"
#include "tools/timeline_panel.h"

namespace lexo {
namespace {

// Names for scripts: the main window by its class, with its title objects, labels, collages
// and objects by their names; the title menu as MENU_TITUL, the section menu as MENU, a
// drop-down as BAR>OBJECT (MENU>VIEW); the current view's find dialog (FIND), its panels
// (FINDWORD, FINDRUBR, FINDMED), find-in-article window (SIMPLEWORD) and tool bar
// (xMediaButton); the current article's links by their text or target.
class ViewerLocator final : public plat::automation::Locator {
 public:
  explicit ViewerLocator(const Viewer& viewer) : viewer_(viewer) {}
  bool DialogShown(std::string_view dialog) override { return Window(dialog) != nullptr; }
  std::optional<Place> Object(std::string_view dialog, std::string_view object,
                              std::optional<int> member) override {
    const PopupWindow* window = Window(dialog);
    MainWindow* main = viewer_.Main();
    if (!window || !main) return std::nullopt;
    std::vector<const ObjectTable*> tables{&window->Objects()};
    if (window == main) {
      tables = {&main->TitleObjects(), &main->Labels(), &main->Collages(), &main->Objects()};
    }
    for (const ObjectTable* table : tables) {
      for (const ObjectEntry& entry : *table) {
        if (entry.name != object) continue;
        const InterfaceObject* found = entry.object.get();
        if (member) {
          // Member N (from 1) of a radio group.
          auto* radio = dynamic_cast<const RadioGroupObject*>(found);
          if (!radio || *member < 1 || *member > radio->MemberCount()) return std::nullopt;
          found = radio->Member(*member - 1);
        }
        plat::Rect b = found->GetBounds();
        plat::Point origin = plat::ClientToScreen(window->Handle(), {0, 0});
        return Place{b.Offset(origin.x, origin.y), found->IsVisible(),
                     (found->State() & object_state::kDisabled) == 0};
      }
    }
    return std::nullopt;
  }
  std::optional<plat::Rect> Row(std::string_view, std::string_view, std::string_view) override {
    return std::nullopt;
  }
  std::optional<plat::Rect> Link(std::string_view text, bool byTarget) override {
    MainWindow* main = viewer_.Main();
    if (!main || main->InTitleScreen() || !main->Views()) return std::nullopt;
    return main->Views()->FindLink(text, byTarget);
  }

 private:
  const PopupWindow* Window(std::string_view dialog) const {
    MainWindow* main = viewer_.Main();
    if (!main) return nullptr;
    const PopupWindow* window = nullptr;
    if (dialog == kMainWindowClassName) window = main;
    if (dialog == "MENU_TITUL") window = main->TitleMenu();
    if (dialog == "MENU") window = main->SectionMenu();
    // The media tools by their sections: the current view's see-also window, the collection on
    // show (SHOWMED<n>), the gallery and its two panels.
    if (dialog == kSeeAlsoSection && main->Views()) window = main->Views()->CurrentSeeAlso();
    if (ShowMediaDialog* shown = main->GetShowMedia();
        shown && dialog == std::string(kShowMediaSectionPrefix) +
                               std::to_string(shown->Kind() - kShowMediaKindBase)) {
      window = shown;
    }
    if (GalleryDialog* gallery = main->GetGallery()) {
      if (dialog == kGallerySection) window = gallery;
      if (dialog == "GALMED") window = gallery->Media();
      if (dialog == "GALRUBR") window = gallery->Rubrics();
    }
    // The open big window, by its class name without the trailing blank a table's has.
    if (DefaultWindowClass* big = main->BigWindowObject()) {
      std::string_view name = big->ClassName();
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      if (dialog == name) window = dynamic_cast<const PopupWindow*>(big);
    }
    // The panel on screen by its section (TIMELINE1, YELLOW, QRSITE ...).
    if (const PanelWindow* panel = main->Panel(); panel && panel->Section() == dialog) {
      window = panel;
    }
    // A timeline panel's article window by its section (TL_ART ...), and the big picture it
    // opened by its class name.
    if (auto* timeline = dynamic_cast<const TimelinePanel*>(main->Panel());
        timeline && timeline->ArticleWindow()) {
      ArticleDialog* article = timeline->ArticleWindow();
      if (timeline->ArticleSection() == dialog) window = article;
      if (article->BigWindow() && dialog == article->BigWindow()->ClassName()) {
        window = article->BigWindow();
      }
    }
    // The current article view's find dialog, its panels and its find-in-article window.
    if (FindDialog* find = main->CurrentFindDialog()) {
      if (dialog == kFindSection || dialog == kFindDialogClassName) window = find;
      if (dialog == "FINDWORD") window = find->Words();
      if (dialog == "FINDRUBR") window = find->Rubrics();
      if (dialog == "FINDMED") window = find->Media();
    }
    if (dialog == kFindInArticleSection || dialog == kFindInArticleClassName) {
      window = main->CurrentFindWindow();
    }
    // The current article view's tool bar.
    if (dialog == kMediaButtonBarName && main->Views() && main->Views()->Current()) {
      window = main->Views()->Current()->toolBar.get();
    }
    // Tool windows by their sections, and the bookmark window's volume panel.
    if (dialog == "DICTIONARY") window = main->ToolDialogAt(tool_slot::kDictionary);
    if (dialog == "HISTORY") window = main->ToolDialogAt(tool_slot::kHistory);
    if (dialog == "BOOKMARK") window = main->ToolDialogAt(tool_slot::kBookmarks);
    if (dialog == "BOOKMARKMEDIA") window = main->ToolDialogAt(tool_slot::kMediaBookmarks);
    if (dialog == "BM_TOM" || dialog == "BMM_TOM") {
      int slot = dialog == "BM_TOM" ? tool_slot::kBookmarks : tool_slot::kMediaBookmarks;
      if (auto* bookmarks = dynamic_cast<BookmarkDialog*>(main->ToolDialogAt(slot))) {
        window = bookmarks->VolumePanel();
      }
    }
    // The options dialog by its section, and the button collection on show (SELBUT<n>) by the
    // section its kind was built from.
    if (dialog == "OPTION") window = main->Options();
    for (int slot = 0; slot < kToolDialogSlots; ++slot) {
      auto* collection = dynamic_cast<ButtonCollectionDialog*>(main->ToolDialogAt(slot));
      if (collection && dialog == "SELBUT" + std::to_string(collection->Kind() -
                                                            kButtonCollectionDialogKindBase)) {
        window = collection;
      }
    }
    // "MENU>VIEW": the drop-down the bar's object VIEW opens.
    if (std::size_t arrow = dialog.find('>'); arrow != std::string_view::npos) {
      const PopupWindow* bar = Window(dialog.substr(0, arrow));
      auto* menu = dynamic_cast<const MenuPanel*>(bar);
      int index = -1;
      for (int i = 0; menu && i < menu->Objects().Count(); ++i) {
        if (menu->Objects()[i].name == dialog.substr(arrow + 1)) index = i;
      }
      if (index >= 0 && index < menu->ItemCount()) window = menu->SubPanel(index);
    }
    return window && plat::IsWindowVisible(window->Handle()) ? window : nullptr;
  }
  const Viewer& viewer_;
};

}  // namespace

int RunViewer(const LaunchOptions& options) {
  bool headless = options.backend == BackendChoice::Headless;
  ViewerOptions viewerOptions;
  // Scripted runs use a settings folder of their own and never meet a reader's copy.
  viewerOptions.takeInstanceLock = !headless;
  viewerOptions.diskFolder = options.diskFolder;
  viewerOptions.headless = headless;
  viewerOptions.fillWorkArea = !headless;
  Viewer viewer;
  if (viewer.Start(viewerOptions) != 0) return kExitSecondCopy;
  ViewerLocator locator(viewer);
  plat::automation::SetLocator(&locator);
  int status = viewer.Loop();
  plat::automation::SetLocator(nullptr);
  viewer.Shutdown();
  return status;
}

}  // namespace lexo
