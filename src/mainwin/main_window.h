// The main window: the title screen (artwork, a column of title objects with a collapsible
// group, labels, collages and the title menu), the main screen it hands over to, the menus'
// commands, finding the disk and the exit question. Every other window of the program hangs
// on it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/menu_panel.h"
#include "dialogs/popup_window.h"
#include "dialogs/tool_dialog.h"
#include "mainwin/article_navigator.h"
#include "mainwin/current_panel.h"
#include "mainwin/title_geometry.h"
#include "shell/journal.h"
#include "window/floating_item_window.h"

namespace lexo {

class HistoryDialog;
class SoundPlayer;
class FindDialog;
class FindInArticleDialog;
struct ArticleView;
class PopupTopicPane;

// The codes the main window answers itself, in table order.
const std::vector<std::uint32_t>& MainWindowNotificationCodes();
class ButtonCollection;
class GalleryDialog;
class OptionsDialog;
class ShowMediaDialog;
class PanelWindow;
class DictionaryWindow;

// Modes of the main window.
namespace main_mode {
inline constexpr int kTitle = 0;
inline constexpr int kEncyclopedia = 1;
inline constexpr int kReduced = 2;
inline constexpr int kRecords = 3;
inline constexpr int kAbout = 4;
}  // namespace main_mode

// WM_COMMAND numbers of the title screen's parts.
namespace title_number {
inline constexpr int kObjectBase = 1200;   // + index (1..19) + 10 x mode
inline constexpr int kLabelBase = 1380;    // + index (20..39)
inline constexpr int kCollageBase = 1460;  // + index (40..)
inline constexpr int kGroupToggle = 1203;
inline constexpr int kLauncher = 1400;
inline constexpr int kFirstHub = 1401;
inline constexpr int kLastHub = 1406;
inline constexpr int kSponsor = 1500;
}  // namespace title_number

// The main window's table of tool dialogs.
namespace tool_slot {
inline constexpr int kFind = 0;
inline constexpr int kBookmarks = 1;
inline constexpr int kHistory = 2;
inline constexpr int kOptions = 3;
inline constexpr int kDictionary = 4;
inline constexpr int kMediaBookmarks = 5;
inline constexpr int kIntro = 6;
}  // namespace tool_slot

inline constexpr int kFirstLabelIndex = 20;
inline constexpr int kFirstCollageIndex = 40;
inline constexpr std::uint32_t kCollageTimer = 114;
inline constexpr std::uint32_t kCollageDelayMs = 300;
inline constexpr int kToolDialogSlots = 8;
inline constexpr int kOptionsToolSlot = 3;  // command OPTION opens tool dialog 3
inline constexpr plat::Point kMenuOrigin{0, 21};
inline constexpr plat::Colour kFrameBrushColour = 0x001394;  // red 148, green 19, blue 0
inline constexpr int kSponsorPanel = 10009;
// Bits of the result-list code 581: the list has no next / no previous article to step to
// (the find dialog sends both for an empty list).
inline constexpr int kResultsNoNext = 2;
inline constexpr int kResultsNoPrev = 1;

// The title screen's hit rectangle: the client area less these margins.
inline constexpr plat::Rect kTitleHitMargins{3, 21, 3, 10};

class ArticleViews;

class MainWindow : public PopupWindow {
 public:
  // Built from the shared creation record. `fillWorkArea`: take the whole work area (a real
  // display) instead of 800 x 599 centred.
  explicit MainWindow(PopupCreateInfo& record, bool fillWorkArea = false);
  ~MainWindow() override;

  const char* ClassName() const override { return kMainWindowClassName; }
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDouble(FirstParam first, SecondParam second) override;
  Answer OnRightDown(FirstParam first, SecondParam second) override;
  Answer OnRightUp(FirstParam first, SecondParam second) override;
  Answer OnRightDouble(FirstParam first, SecondParam second) override;
  Answer OnKeyUp(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnSysKeyDown(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnCommand(FirstParam first, SecondParam second) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnWorkAreaChanged(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnChar(int character) override;
  void PlaceAt(const plat::Rect& edges) override;
  void AfterPaint(plat::Canvas& canvas) override;

  // Commands of menus and buttons (WM_XNOTIFY 420).
  void RunCommand(int command);
  // Builds the main screen for disk d unless it is built; 0 when the disk prompt was cancelled.
  int EnterMainScreen(int disk);
  void ShowArticleView(bool openFind);
  void ShowSection(int mode);
  void ShowTitleScreen();
  void OpenToolDialog(int index);
  // The button collection tool window SELBUTn, collection id n.
  void OpenButtonCollection(int number);
  // Panels: the slot and its call point; the panels themselves come with their windows.
  int OpenPanel(int id, std::string_view section, int parameter, int secondParameter);

  // 0 refused or cancelled, 1 ready, or for kind 3 the disk that is present.
  int RequireDisk(int kind, int disk);
  // After another disk was found under open windows: titles released, reopened, attached.
  void ReattachTitles();
  void AddTitleParticipant(TitleParticipant* participant);
  void RemoveTitleParticipant(TitleParticipant* participant);

  // ---- commands, links and disk changes (commands.cpp, links.cpp) ----
  // The commands the screens above do not carry out themselves.
  void RunTableCommand(int command);
  // An article link: disk, media list, big window, timeline, web or mail address, context.
  void FollowLink(std::string_view link);
  // The "#" link: the media of `context` in the current view's previews.
  void ShowLinkMedia(std::string_view context, bool show);
  // A strip entry's "#link", followed with the second dialog (else the main window) as the
  // panel owner.
  void FollowStripLink(std::string_view link);
  // A picture hotspot offered to the current north preview first; true when it took it.
  bool FollowPreviewPicture(SecondParam sender);
  // "SECTION[|n[|m]],kind".
  void FollowTimelineLink(std::string_view text);
  // The default browser with the address as it is; a message and a beep when none opens it.
  void OpenWebAddress(std::string_view address);
  void StartLauncher();
  // "-d" first asks for disk d; the rest is a program under DiskDir. False when not started.
  bool RunProgram(std::string_view text, bool wait);
  // 1 when a big window (or its request) was made.
  int OpenBigWindow(int kind, std::string_view text, int index);
  void CloseBigWindow();
  void ChangeDisk(int disk);
  int PendingDisk() const { return pendingDisk_; }
  // The name of the open big window (the whole link it was opened for); empty when none.
  const std::string& BigWindowName() const { return bigWindowName_; }
  // The open big window, or null (big_windows_glue.cpp).
  DefaultWindowClass* BigWindowObject() const { return bigWindow_; }
  // Deletes the big window given (its 310) or, with null, the open one; the owner it disabled
  // is enabled again, and a map under it becomes the big window again.
  void DeleteBigWindow(DefaultWindowClass* window);

  // ---- notifications and keys (notifications.cpp) ----
  // The answer to a code of the main window's table; nothing for codes it leaves to the base.
  std::optional<Answer> AnswerNotification(std::uint32_t code, SecondParam value);
  // Before a go request from a panel or an outline: the main screen and, with a disk pending,
  // the current disk; 0 when either was refused.
  int PrepareGo();
  // 523: a view's BACK shows the panel a go request hid again (every BACK is disabled).
  void ShowPanelAgain();
  // 534: the views' BACK buttons take the kind of the panel and then of the big window.
  void BackToPanelKinds();
  // Moves the current view to an address (scroll kind 0 keep, 1 first hit, 2 top) and records
  // the place left; false when the address is not the title's.
  bool NavigateToAddress(std::int32_t address, int scrollKind);
  void SetSoundPlayer(SoundPlayer* sounds) { sounds_ = sounds; }
  // Keys and characters of the main screen; false when they go on to the dialog base.
  bool RouteKey(int key);
  bool RouteCharacter(int character);

  // ---- the journal, places and the history window (journal_replay.cpp) ----
  void AddJournalPair(const JournalRecord& before, const JournalRecord& after);
  // 1 back, 0 forward: the returned records replayed with the journal off.
  void StepHistory(bool back);
  void ReplayRecord(const JournalRecord& record);
  // UNDO and REDO of the section menu follow the journal's state.
  void RefreshUndoRedo();
  // After a place change: the place left goes to the history window and the journal when the
  // topic changed in mode 1.
  void RecordPlaceChange(const ArticlePlace& left, int leftTopic, const std::string& leftName);
  // Goes to a context string of the current title, journalled; false when it names no topic.
  bool GoToContext(std::string_view context);
  bool NavigateToPlace(const ArticlePlace& place);
  // The test's navigator when one is set, else the current article view's, else the plain one.
  ArticleNavigator& Navigator();
  void SetNavigator(ArticleNavigator* navigator) { navigator_ = navigator; }
  ToolDialog* ToolDialogAt(int slot) const;
  // Puts a dialog into a slot (the main window keeps it for its life when `own`).
  void SetToolDialog(int slot, ToolDialog* dialog, bool own);
  ToolDialog* ShownToolDialog() const { return shownToolDialog_; }
  HistoryDialog* GetHistoryDialog() const;
  // The article views of the main screen; null before the main screen is built.
  ArticleViews* Views() const { return views_.get(); }
  // The media bookmark window may add a bookmark while a medium is on screen.
  void TellMediaBookmarks(bool mediaShown);
  // Menu commands that change every article view (zoom 15-17, layout size 18-20); false for
  // any other command.
  bool RunViewCommand(int command);

  // ---- the find dialogs of the article views (find_glue.cpp) ----
  // A new view's find dialog and find-in-article window (modes below 3; mode 2 searches the
  // reduced section's title).
  void BuildFindDialogs(ArticleView& view, int mode);
  // Before a view goes: its find dialog stops being the shown tool dialog.
  void ForgetFindDialogs(ArticleView& view);
  // The current view's; null without a view.
  FindDialog* CurrentFindDialog() const;
  FindInArticleDialog* CurrentFindWindow() const;
  // Code 538: the current view's find window shown at its place, or given the focus.
  void ShowFindWindow();
  // Codes 201 (the current view) and 452 (every view): search hits onto the body panes.
  void SetSearchHighlights(SecondParam highlights, bool everyView);
  // Commands 69/70: a step through the current result list; false without a find dialog.
  bool StepFindResults(bool next);
  // Code 581: the result menu items' states.
  void SetResultMenuStates(int value);
  // The view shows another article: its find window forgets the old hits.
  void FindArticleChanged(ArticleView& view);

  // ---- hotspots and popup articles (popup_article_window.cpp) ----
  // The text of a hotspot an article pane reported (the pane's last hotspot), or the value
  // read as text when it is not one of the panes.
  std::string HotspotText(SecondParam value) const;
  // The context string up to the first comma shown in a popup over the hotspot (client
  // coordinates of `window`); nothing when it names no topic.
  void ShowPopupArticle(std::string_view text, const plat::Rect& hotspot, plat::Size size,
                        plat::Window window);
  // Code 104: the popup for the "?" hotspot the pane `value` reported (or for the text `value`).
  void ShowHotspotPopup(SecondParam value);
  // The popup article shown now, or null.
  PopupTopicPane* PopupArticle() const;

  // The title-object group (objects from the fourth on).
  void CollapseGroup();
  void ExpandGroup();

  int Mode() const { return mode_; }
  bool InTitleScreen() const { return titleScreen_; }
  int CurrentDisk() const { return currentDisk_; }
  bool DiskContentLoaded() const { return diskContentLoaded_; }
  CurrentPanel* GetCurrentPanel() const { return currentPanel_; }
  void SetCurrentPanel(CurrentPanel* panel) { currentPanel_ = panel; }
  MenuPanel* TitleMenu() const { return titleMenu_.get(); }
  MenuPanel* SectionMenu() const { return sectionMenu_.get(); }
  plat::Point TitleArea() const { return titleArea_; }
  const plat::Rect& GroupRect() const { return groupRect_; }
  const ObjectTable& TitleObjects() const { return titleObjects_; }
  const ObjectTable& Labels() const { return labels_; }
  const ObjectTable& Collages() const { return collages_; }
  int TitlePictureCount() const { return static_cast<int>(titlePictures_.size()); }
  int CollageIndex() const { return collageIndex_; }
  const StoredPicture* CollagePicture() const { return collagePicture_; }
  unsigned StartupFlags() const { return startupFlags_; }
  Journal* History() const { return journal_.get(); }
  // The title screen's pressed item: 1..19 objects, 20.. labels, 40.. collages; 0 none.
  int PressedTitleItem() const { return pressedItem_; }
  // The advertisement bar of the title screen (collection 11), or null.
  ButtonCollection* AdvertBar() const { return advertBar_.get(); }
  // The hidden options dialog, whose flags are the program's live settings.
  OptionsDialog* Options() const { return options_.get(); }
  // The panel that took over the main screen, or null.
  PanelWindow* Panel() const { return panel_.get(); }
  // The article text zoom the options and FONT commands set (per cent).
  int TextZoom() const { return textZoom_; }

  // ---- show-media and gallery (tools_glue.cpp) ----
  // Show-media dialog n (section SHOWMED<n>, kind 51 + n) as the tool dialog on show.
  void OpenShowMedia(int n);
  // The gallery as the second dialog; only shown again when it already is.
  void OpenGallery();
  ShowMediaDialog* GetShowMedia() const { return showMedia_.get(); }
  GalleryDialog* GetGallery() const { return gallery_.get(); }
  PopupWindow* SecondDialog() const { return secondDialog_; }
  // With the main screen: both go.
  void CloseMediaTools();
  // Disk changes: the collection and the gallery let go of their titles and take the new ones.
  void ReleaseMediaToolTitles();
  void AttachMediaToolTitles();

 private:
  void BuildTitleScreen();
  void PaintTitleScreen(plat::Canvas& canvas);
  void DrawCollagePicture(plat::Canvas& canvas);
  plat::Rect CollageRect() const;
  // The client point, or far away when outside the title screen's hit rectangle.
  plat::Point TitleHitPoint(plat::Point client) const;
  int TitleItemAt(plat::Point point);
  InterfaceObject* TitleItem(int index) const;
  void PostTitleNumber(int index);
  void RunTitleNumber(int number);
  void ToggleGroup();
  void ShowCollage(int index);
  void UseFrame(std::string_view caption, std::string_view background,
                std::string_view frameButtons);
  void SizeMenu(MenuPanel* menu);
  void WatchDiskRemoval();
  int RunDiskPrompt(int disk, bool cancellable);
  void SaveWindowsForPrompt();
  void RestoreWindowsAfterPrompt();
  void BuildToolDialogs();
  // ---- the dictionary window (dictionary_glue.cpp) ----
  void BuildDictionaryWindow();
  DictionaryWindow* GetDictionaryWindow() const;
  // 242: the selected word of the sender's body pane and its base form, looked up.
  void LookUpSelectedWord(SecondParam value);
  // 380: the message, then the word's block is freed.
  void ShowWordNotFound(SecondParam value);
  void SelectDictionary(int index);
  void ZoomDictionary(int percent);
  // 507: a main-title article named by a dictionary's link.

  // ---- the bookmark windows (bookmark_glue.cpp) ----
  void BuildBookmarkDialogs();
  // 510: the record gets the place, name and medium on screen.
  void FillBookmarkRecord(SecondParam value);
  // 505: the selected bookmark of the dialog in the value.
  void GoToBookmark(SecondParam value);
  void TearDownMainScreen();
  bool KnowsContext(std::string_view context) const;
  void SetUndoRedoStates(int undo, int redo);
  // The views' own place changes (jumps, previous and next, context strings), with the place
  // left recorded and, for go requests, the disk checked first.
  static bool IsViewPlaceCode(std::uint32_t code);
  Answer NotifyViewsWithPlace(std::uint32_t code, SecondParam value);
  // Notification helpers (notifications.cpp).
  void RefuseRequest();
  Answer FollowHotspotCommand(std::string_view text);
  // The main screen's share of the views: building them, pointer and keys.
  void BuildArticleViews();
  Answer MainScreenLeftDown(FirstParam first, SecondParam second);
  Answer MainScreenLeftUp(FirstParam first, SecondParam second);
  Answer MainScreenMouseMove(FirstParam first, SecondParam second);
  bool ArticleKeyDown(int key);

  bool fillWorkArea_ = false;
  std::unique_ptr<Journal> journal_;
  int mode_ = main_mode::kTitle;
  bool titleScreen_ = false;
  std::array<ToolDialog*, kToolDialogSlots> toolDialogs_{};
  ToolDialog* shownToolDialog_ = nullptr;
  std::vector<std::unique_ptr<ToolDialog>> ownedTools_;
  std::vector<int> placedTools_;  // slots placed once already
  std::string bigWindowName_;
  ArticleNavigator plainNavigator_;
  ArticleNavigator* navigator_ = nullptr;
  std::unique_ptr<ArticleNavigator> viewsNavigator_;
  SoundPlayer* sounds_ = nullptr;
  PopupWindow* secondDialog_ = nullptr;
  CurrentPanel* currentPanel_ = nullptr;
  DefaultWindowClass* bigWindow_ = nullptr;
  // The big windows, the open one last: a map stays under the window one of its areas opened.
  std::vector<std::unique_ptr<DefaultWindowClass>> bigWindows_;
  // Kinds the main window has no window class for yet keep a recorded request.
  int RecordBigWindow(int kind, std::string_view name);
  int ShowBigWindow(int kind, std::string_view name, std::string_view section, int style);
  int ShowFilterPanel(std::string_view name, std::string_view section);
  DefaultWindowClass* BigWindowOwnerObject() const;
  plat::Window panelOwner_;
  struct SavedWindows {
    bool toolDialog = false;
    bool secondDialog = false;
    bool panel = false;
    plat::Window focus;
  } saved_;
  int currentDisk_ = 0;
  int pendingDisk_ = 0;
  int previousPendingDisk_ = 0;
  bool diskContentLoaded_ = false;
  bool mainScreenBuilt_ = false;
  xListItemWindowClass floatingItem_;
  unsigned startupFlags_ = 0;
  int textZoom_ = 100;
  int layoutSize_ = 0;
  ObjectTable titleObjects_;
  ObjectTable labels_;
  ObjectTable collages_;
  std::vector<std::unique_ptr<Bitmap>> titlePictures_;
  plat::Point titleArea_;
  plat::Rect groupRect_;
  StoredPicture* collagePicture_ = nullptr;
  int collageIndex_ = -1;
  int pressedItem_ = 0;
  std::unique_ptr<MenuPanel> titleMenu_;
  std::unique_ptr<MenuPanel> sectionMenu_;
  StoredPicture* backgroundStrip_ = nullptr;
  std::optional<plat::Brush> frameBrush_;
  std::vector<TitleParticipant*> participants_;
  std::unique_ptr<ArticleViews> views_;
  std::unique_ptr<ButtonCollection> advertBar_;
  void PlaceAdvertBar(int clientHeight);
  std::unique_ptr<OptionsDialog> options_;
  std::unique_ptr<PanelWindow> panel_;
  void CloseCurrentPanel();
  std::unique_ptr<PopupTopicPane> popupArticle_;
  std::unique_ptr<ShowMediaDialog> showMedia_;
  std::unique_ptr<GalleryDialog> gallery_;
};

// The process-wide disk state the removal watch reads: the current disk (0 none) and whether
// a disk change is under way.
int& CurrentDiskNumber();
bool& DiskChangeInProgress();

}  // namespace lexo
