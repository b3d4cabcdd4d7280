// The program's viewer run: the launch options turned into the viewer's, start-up, the loop
// and shutdown, with the main window's parts named for scripts.
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "plat/automation.h"
#include "shell/launch.h"
#include "shell/viewer.h"
#include "tools/bookmark_dialog.h"

namespace lexo {
namespace {

// Names for scripts: the main window by its class, with its title objects, labels, collages
// and objects by their names; the title menu as MENU_TITUL, the section menu as MENU, a
// drop-down as BAR>OBJECT (MENU>VIEW); the current article's links by their text or target.
class ViewerLocator final : public plat::automation::Locator {
 public:
  explicit ViewerLocator(const Viewer& viewer) : viewer_(viewer) {}
  bool DialogShown(std::string_view dialog) override { return Window(dialog) != nullptr; }
  std::optional<Place> Object(std::string_view dialog, std::string_view object,
                              std::optional<int> member) override {
    const PopupWindow* window = Window(dialog);
    MainWindow* main = viewer_.Main();
    if (!window || member || !main) return std::nullopt;
    std::vector<const ObjectTable*> tables{&window->Objects()};
    if (window == main) {
      tables = {&main->TitleObjects(), &main->Labels(), &main->Collages(), &main->Objects()};
    }
    for (const ObjectTable* table : tables) {
      for (const ObjectEntry& entry : *table) {
        if (entry.name != object) continue;
        plat::Rect b = entry.object->GetBounds();
        plat::Point origin = plat::ClientToScreen(window->Handle(), {0, 0});
        return Place{b.Offset(origin.x, origin.y), entry.object->IsVisible(),
                     (entry.object->State() & object_state::kDisabled) == 0};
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
    // Tool windows by their sections, and the bookmark window's volume panel.
    if (dialog == "DICTIONARY") window = main->ToolDialogAt(tool_slot::kDictionary);
    if (dialog == "BOOKMARK") window = main->ToolDialogAt(tool_slot::kBookmarks);
    if (dialog == "BOOKMARKMEDIA") window = main->ToolDialogAt(tool_slot::kMediaBookmarks);
    if (dialog == "BM_TOM" || dialog == "BMM_TOM") {
      int slot = dialog == "BM_TOM" ? tool_slot::kBookmarks : tool_slot::kMediaBookmarks;
      if (auto* bookmarks = dynamic_cast<BookmarkDialog*>(main->ToolDialogAt(slot))) {
        window = bookmarks->VolumePanel();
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
