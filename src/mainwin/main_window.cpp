// The main window: construction and destruction, the title numbers and commands it carries
// out, the switch between title screen and main screen, resizing and the exit question.
#include "mainwin/main_window.h"

#include "article/topic_pane_window.h"
#include "dialogs/modal_message.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/intro_window.h"
#include "mainwin/links.h"
#include "objects/button_object.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/mount_watch.h"
#include "search/find_in_article_dialog.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "tools/button_collection.h"
#include "tools/gallery_dialog.h"
#include "tools/options_dialog.h"
#include "tools/panel_factory.h"
#include "tools/show_media_dialog.h"
#include "window/picture_store.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

// The main window's size on a small or headless screen.
constexpr WindowSize kMainWindowSize{800, 599, 630, 450};

// RunTitleNumber checks this table before any other title number, so a listed number always
// becomes a menu command.
struct TitleNumberCommand {
  int number;
  int command;
};
// Title-screen numbers that stand for a menu command.
constexpr TitleNumberCommand kTitleCommands[] = {
    {1201, command::kArticle}, {1202, command::kDic1}, {1204, command::kTl1}, {1205, command::kTl2},
    {1206, command::kTl3},     {1207, command::kTl5},  {1208, command::kTl4}, {1209, command::kTl7},
    {1210, command::kTl6},     {1211, command::kTl8},
};

// Context strings of the hubs behind labels 1401 to 1406.
constexpr const char* kHubContexts[] = {
    "topic_new2001_17738", "topic_new2001_17772", "topic_new2001_17771",
    "topic_new2001_17767", "topic_new2001_17782", "topic_new2001_17781",
};

// RunCommand answers these commands with the "MESS_8CD" message instead of running them.
bool IsNotInEdition(int c) {
  return c == command::kHistory || c == command::kBookmark || c == command::kBookMedia ||
         c == command::kGalery;
}
// Covers the range kTl4 to kTl7 plus the two interactive commands, all answered with "MESS_8CD_2".
bool IsComingLater(int c) {
  return (c >= command::kTl4 && c <= command::kTl7) || c == command::kInteractive1 ||
         c == command::kInteractive2;
}

}  // namespace

// The window is centred at kMainWindowSize. It fills the work area instead only when asked to and
// when the work area is at least that large in both directions.
MainWindow::MainWindow(PopupCreateInfo& record, bool fillWorkArea)
    : PopupWindow(kMainWindowClassName, record, {}), fillWorkArea_(fillWorkArea) {
  journal_ = std::make_unique<Journal>();
  floatingItem_.Create(window_, UiFont());
  plat::SetClassCursor(kMainWindowClassName, std::nullopt);
  plat::Placement place = CentreInWorkArea(kMainWindowSize);
  plat::Rect work = plat::WorkArea();
  if (fillWorkArea && work.Width() >= kMainWindowSize.width &&
      work.Height() >= kMainWindowSize.height) {
    place = plat::Placement::FromRect(work);
  }
  plat::MoveWindow(window_, place.ToRect(), false);
  // The startup flags are read before the options dialog exists, so the destructor can put the
  // settings back to them.
  startupFlags_ = Settings().ReadExitFlags();
  BuildTitleScreen();
  // The options dialog lives hidden from here on; its flags are the program's settings.
  PopupCreateInfo option;
  option.file = ProgramDescriptionFile();
  option.section = "OPTION";
  options_ = std::make_unique<OptionsDialog>(option, this);
  toolDialogs_[kOptionsToolSlot] = options_.get();
  // Timeline links place their panel at the shown article's position.
  SetTimelinePositionReader(&TopicTimelinePosition);
  // Posted rather than run, so the sponsor panel opens through OnCommand → RunTitleNumber once the
  // message loop reaches it.
  Post(plat::msg::kCommand, title_number::kSponsor, 0);
}

MainWindow::~MainWindow() {
  popupArticle_.reset();
  if (mode_ >= main_mode::kReduced) mode_ = main_mode::kEncyclopedia;
  panel_.reset();
  currentPanel_ = nullptr;
  bigWindows_.clear();
  bigWindow_ = nullptr;
  // With the options dialog, the startup flags are restored only when its save-on-exit switch is
  // off. Without the dialog, Settings restores them directly.
  if (options_) {
    // With saving off the switches go back to the start; the dialog then writes nothing more.
    if (!options_->Has(option_bit::kSaveSettingsOnExit)) {
      options_->ExitRestore(OptionFlagsFromExitFlags(startupFlags_));
    }
    options_.reset();
  } else {
    Settings().RestoreAtExit(startupFlags_);
  }
  advertBar_.reset();
  views_.reset();
  sectionMenu_.reset();
  titleMenu_.reset();
  // Both pictures go back to the process store before the pointers are cleared.
  if (PictureStore* store = ProcessPictureStore()) {
    store->Release(this, backgroundStrip_);
    store->Release(this, collagePicture_);
  }
  backgroundStrip_ = nullptr;
  collagePicture_ = nullptr;
  if (window_) plat::StopTimer(window_, kCollageTimer);
  shownToolDialog_ = nullptr;
  toolDialogs_ = {};
  ownedTools_.clear();
  journal_.reset();
  titlePictures_.clear();
  floatingItem_.Destroy();
  titleObjects_ = ObjectTable();
  labels_ = ObjectTable();
  collages_ = ObjectTable();
  // The shared disk number is cleared only if it still names this window's disk.
  if (CurrentDiskNumber() == currentDisk_) CurrentDiskNumber() = 0;
}

// ---- resizing ----

void MainWindow::PlaceAt(const plat::Rect& edges) {
  // The menus are stretched to the new width, keeping their left edge, top and bottom.
  int width = edges.Width();
  int height = edges.Height();
  int top = HasCaption() ? kTopMarginWithCaption : kTopMarginWithoutCaption;
  for (MenuPanel* menu : {titleMenu_.get(), sectionMenu_.get()}) {
    if (!menu) continue;
    plat::Rect r = menu->PanelRect();
    plat::MoveWindow(menu->Handle(), {r.left, r.top, r.left + width, r.bottom}, true);
  }
  plat::Point before = titleArea_;
  titleArea_ = ResizedTitleArea(width, height, top);
  // Collages and labels shift by the title area's movement, for example by dx = 20 when it moves
  // 20 pixels right.
  int dx = titleArea_.x - before.x;
  int dy = titleArea_.y - before.y;
  int edge = TitleColumnEdge(width, titleArea_.x);
  for (ObjectEntry& entry : titleObjects_) {
    plat::Rect b = entry.object->GetBounds();
    // Title objects are right-aligned against the column edge, one gap inside it, and move only by
    // dy vertically.
    int x = edge - b.Width() - kTitleColumnGap;
    entry.object->MoveTo({x, b.top + dy, x + b.Width(), b.bottom + dy}, DrawContext::None());
  }
  for (ObjectTable* table : {&collages_, &labels_}) {
    for (ObjectEntry& entry : *table) entry.object->OffsetBy(dx, dy, DrawContext::None());
  }
  if (!groupRect_.IsEmpty()) ExpandGroup();
  PlaceAdvertBar(height - (edges.Height() - plat::ClientRect(window_).Height()));
  PopupWindow::PlaceAt(edges);
  // The views are rearranged last, after the base placement and only off the title screen.
  if (!titleScreen_ && views_) views_->Arrange();
}

Answer MainWindow::OnWorkAreaChanged(FirstParam first, SecondParam second) {
  plat::Rect work = plat::WorkArea();
  // Same fill rule as the constructor. When it does not apply, the base class handles the change.
  if (fillWorkArea_ && work.Width() >= kMainWindowSize.width &&
      work.Height() >= kMainWindowSize.height) {
    PlaceAt(work);
    return 0;
  }
  return PopupWindow::OnWorkAreaChanged(first, second);
}

// ---- input the title screen ignores ----

Answer MainWindow::OnLeftDouble(FirstParam first, SecondParam second) {
  // On the title screen these messages are swallowed with 0 and never reach PopupWindow.
  return titleScreen_ ? 0 : PopupWindow::OnLeftDouble(first, second);
}
Answer MainWindow::OnRightDown(FirstParam first, SecondParam second) {
  return titleScreen_ ? 0 : PopupWindow::OnRightDown(first, second);
}
Answer MainWindow::OnRightUp(FirstParam first, SecondParam second) {
  return titleScreen_ ? 0 : PopupWindow::OnRightUp(first, second);
}
Answer MainWindow::OnRightDouble(FirstParam first, SecondParam second) {
  return titleScreen_ ? 0 : PopupWindow::OnRightDouble(first, second);
}
Answer MainWindow::OnKeyUp(FirstParam first, SecondParam second) {
  return titleScreen_ ? 0 : PopupWindow::OnKeyUp(first, second);
}

// ---- keyboard routes to the menus ----

static MenuPanel* VisibleBar(MenuPanel* title, MenuPanel* section) {
  // When both bars are visible, the title bar wins.
  if (title && plat::IsWindowVisible(title->Handle())) return title;
  if (section && plat::IsWindowVisible(section->Handle())) return section;
  return nullptr;
}

Answer MainWindow::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // RouteKey goes first, then Ctrl+letter to the visible menu bar. The title screen then stops the
  // key before the article views and the base handler see it.
  if (RouteKey(key)) return 0;
  if (plat::IsKeyDown(plat::key::kControl) && key >= plat::key::kLetterA &&
      key <= plat::key::kLetterZ) {
    if (MenuPanel* bar = VisibleBar(titleMenu_.get(), sectionMenu_.get())) {
      if (bar->HotLetter(key, 1)) return 0;
    }
  }
  // The title screen has no objects of the dialog's kinds; Escape is not a close there.
  if (titleScreen_) return 0;
  if (ArticleKeyDown(key)) return 0;
  return PopupWindow::OnKeyDown(first, second);
}

Answer MainWindow::OnSysKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // Hot letters are tried only while the main window itself has focus. Anything unmatched falls to
  // Default as a system key.
  if (plat::FocusWindow() == window_ && ((key >= 65 && key <= 93) || key == 222)) {
    if (MenuPanel* bar = VisibleBar(titleMenu_.get(), sectionMenu_.get())) {
      if (bar->HotLetter(key, 0)) return 0;
    }
  }
  return Default(plat::msg::kSystemKeyDown, first, second);
}

// ---- timers and notifications ----

Answer MainWindow::OnTimer(FirstParam first, SecondParam second) {
  if (titleScreen_ && first == kCollageTimer) {
    // The collage timer fires once: it is stopped before the collage is shown, so hovering again
    // starts a fresh delay.
    plat::StopTimer(window_, kCollageTimer);
    ShowCollage(collageIndex_);
    return 0;
  }
  return PopupWindow::OnTimer(first, second);
}

Answer MainWindow::OnNotify(std::uint32_t code, SecondParam value) {
  // Hotspot commands of panes arrive with the pane: the main window answers their text.
  if (std::string hotspot; (code == 101 || code == 102 || code == 107) && views_ &&
                           views_->PaneHotspotText(value, hotspot)) {
    return OnNotify(code, reinterpret_cast<SecondParam>(hotspot.c_str()));
  }
  // Order: place codes go to the views, then the views' own Notify, then this switch, then
  // AnswerNotification, and last the base class.
  if (IsViewPlaceCode(code)) return NotifyViewsWithPlace(code, value);
  if (std::intptr_t answer = 0; views_ && views_->Notify(code, value, answer)) return answer;
  switch (code) {
    case kRunCommandCode:
      RunCommand(static_cast<int>(value));
      return 1;
    case notify::kHoverChanged: {
      // Only on the title screen. Only a title button showing its hover face changes the collage,
      // and only a new index restarts the delay timer.
      if (mode_ != main_mode::kTitle || !titleScreen_) break;
      int index = titleObjects_.IndexOf(reinterpret_cast<const void*>(value));
      if (index < 0) return 0;
      auto* button = dynamic_cast<ButtonObject*>(titleObjects_[index].object.get());
      if (!button || button->GetFace() != button_face::kHover) return 0;
      if (index != collageIndex_) {
        collageIndex_ = index;
        plat::StartTimer(window_, kCollageTimer, kCollageDelayMs);
      }
      return 0;
    }
    case notify::kShowTooltip: {
      auto* object = NotifySenderOf<InterfaceObject>(value);
      if (!object) return 0;
      std::string text;
      object->GetText(text);
      floatingItem_.ShowTooltip(2, text, object->Parent());
      return 0;
    }
    case notify::kShowButtonTooltip:
    case notify::kShowSwitchTooltip: {
      auto* button = NotifySenderOf<Button>(value);
      // Only frame buttons get a tooltip here; other senders are answered with 0.
      if (!button || !IsFrameButton(button)) return 0;
      std::string text;
      button->CopyTipText(text);
      floatingItem_.ShowTooltip(5, text, button->Handle());
      return 0;
    }
    case notify::kHideTooltip:
      floatingItem_.HideItem();
      return 0;
    default:
      if (std::optional<Answer> answer = AnswerNotification(code, value)) return *answer;
      break;
  }
  return PopupWindow::OnNotify(code, value);
}

Answer MainWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // A completed removal starts the disk watch, and the message still goes on to the base class.
  if (code == plat::msg::kDeviceChange && first == plat::device_event::kRemovalComplete) {
    WatchDiskRemoval();
  }
  return PopupWindow::OnMessage(code, first, second);
}

// ---- title numbers and commands ----

Answer MainWindow::OnCommand(FirstParam first, SecondParam second) {
  // The command id's low word is taken as a title number; the base OnCommand runs in every case.
  RunTitleNumber(static_cast<int>(plat::LowWord(first)));
  return PopupWindow::OnCommand(first, second);
}

void MainWindow::RunTitleNumber(int number) {
  // Example: 1204 matches {1204, kTl1} and runs that command.
  for (const TitleNumberCommand& entry : kTitleCommands) {
    if (entry.number == number) {
      RunCommand(entry.command);
      return;
    }
  }
  if (number == title_number::kGroupToggle) {
    ToggleGroup();
  } else if (number == title_number::kLauncher) {
    StartLauncher();
  } else if (number >= title_number::kFirstHub && number <= title_number::kLastHub) {
    if (!EnterMainScreen(1)) return;
    GoToContext(kHubContexts[number - title_number::kFirstHub]);
    ShowArticleView(true);
  } else if (number == title_number::kSponsor) {
    OpenPanel(kSponsorPanel, "SPONSOR", 0, 0);
  }
}

void MainWindow::RunCommand(int c) {
  // Commands outside (kEmpty, kLastRoute] are ignored. The edition checks come before the view
  // commands and the switch.
  if (c <= command::kEmpty || c > command::kLastRoute) return;
  if (IsNotInEdition(c)) {
    ShowMessage("MESS_8CD", this);
    return;
  }
  if (IsComingLater(c)) {
    ShowMessage("MESS_8CD_2", this);
    return;
  }
  if (RunViewCommand(c)) return;
  switch (c) {
    case command::kTitul:
      // Closes the shown tool like ShowTitleScreen does. The title menu then enables previous and
      // next article and disables undo and redo.
      if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
      shownToolDialog_ = nullptr;
      secondDialog_ = nullptr;
      ShowTitleScreen();
      if (titleMenu_) {
        titleMenu_->SetItemState(command::kPrevArticle, object_state::kNormal);
        titleMenu_->SetItemState(command::kNextArticle, object_state::kNormal);
        titleMenu_->SetItemState(command::kUndo, object_state::kDisabled);
        titleMenu_->SetItemState(command::kRedo, object_state::kDisabled);
      }
      return;
    case command::kArticle:
      ShowArticleView(true);
      return;
    case command::kArticle1:
      ShowSection(main_mode::kReduced);
      return;
    case command::kIntro:
      ShowIntroStill(window_);
      return;
    case command::kAbout:
      ShowSection(main_mode::kAbout);
      return;
    case command::kOption:
      OpenToolDialog(kOptionsToolSlot);
      return;
    default:
      RunTableCommand(c);
      return;
  }
}

// ---- screens ----

void MainWindow::UseFrame(std::string_view caption, std::string_view background,
                          std::string_view frameButtons) {
  PopupCreateInfo record = SharedCreateInfo();
  record.caption = caption;
  record.background = background;
  record.frameButtons = frameButtons;
  record.border = SharedCreateInfo().border;
  record.frameFlags = frameFlags_;
  BuildFrame(record);
  plat::Rect client = plat::ClientRect(window_);
  PlaceFrameButtons(client.Width(), client.Height());
}

// Returns the disk RequireDisk answered, 0 when refused, or 1 when content is already loaded. Only
// the path that switches to another disk sets Current() and builds the article views. Example: on
// disk 1 with content not loaded, an answer of 2 sets disk 2, reattaches titles and returns 2.
int MainWindow::EnterMainScreen(int disk) {
  // Disk 2 carries the encyclopedia too: a reader who followed a link onto it stays there.
  if (disk == 1 && currentDisk_ == 2 && diskContentLoaded_) return 1;
  if (disk == currentDisk_) {
    if (diskContentLoaded_) return 1;
    int answer = RequireDisk(3, disk);
    if (answer && answer != currentDisk_) {
      currentDisk_ = answer;
      CurrentDiskNumber() = answer;
      ReattachTitles();
    }
    return answer;
  }
  int answer = RequireDisk(3, disk);
  if (!answer) return 0;
  currentDisk_ = answer;
  CurrentDiskNumber() = answer;
  OpenTitleSet(answer);
  // The main screen objects, background, menu and tool dialogs are built once, until
  // TearDownMainScreen clears the flag.
  if (!mainScreenBuilt_) {
    PopupCreateInfo record;
    record.file = DiskDescriptionFile();
    record.section = "MAINSCREEN";
    objects_ = ReadInterfaceObjects(window_, record, DiskDataDir());
    frameBrush_ = plat::Brush::Solid(kFrameBrushColour);
    if (PictureStore* store = ProcessPictureStore()) {
      backgroundStrip_ = store->Acquire(this, InDiskData("interf\\fonbmp.bmp"));
    }
    sectionMenu_ = std::make_unique<MenuPanel>(window_, "MENU", DiskDescriptionFile(),
                                               MenuOrientation::Row, kMenuOrigin, CommandTable());
    sectionMenu_->SetItemState(command::kUndo, object_state::kDisabled);
    sectionMenu_->SetItemState(command::kRedo, object_state::kDisabled);
    SizeMenu(sectionMenu_.get());
    sectionMenu_->SetActive(1);
    mainScreenBuilt_ = true;
    BuildToolDialogs();
    RefreshUndoRedo();
  }
  Current() = {Titles().mainTitle, Titles().mediaTitle, Titles().indexWheel, Titles().mediaWheel};
  BuildArticleViews();
  return answer;
}

void MainWindow::ShowArticleView(bool openFind) {
  if (!EnterMainScreen(1)) return;
  // Already showing the encyclopedia, so only focus moves.
  if (mode_ == main_mode::kEncyclopedia && !titleScreen_) {
    plat::SetFocus(window_);
    return;
  }
  titleScreen_ = false;
  plat::StopTimer(window_, kCollageTimer);
  mode_ = main_mode::kEncyclopedia;
  diskContentLoaded_ = true;
  UseFrame("?maincap", InDiskData("Interf\\mainback.bmp"), "");
  if (sectionMenu_) {
    SizeMenu(sectionMenu_.get());
    plat::ShowWindow(sectionMenu_->Handle(), plat::ShowMode::Show);
  }
  if (titleMenu_) plat::ShowWindow(titleMenu_->Handle(), plat::ShowMode::Hide);
  if (views_) {
    views_->ShowAll(kViewShown);
    views_->Arrange();
    views_->RefreshForTopic(0);
  }
  if (advertBar_) plat::ShowWindow(advertBar_->Handle(), plat::ShowMode::Hide);
  // The find dialog opens only when the caller asks for it and the auto-open switch is on.
  if (openFind && SwitchOn(kAutoOpenFind)) OpenToolDialog(tool_slot::kFind);
  SetActive(1);
  Invalidate(nullptr, true);
}

void MainWindow::ShowSection(int mode) {
  if (!EnterMainScreen(1)) return;
  // Modes kReduced through kAbout pick their menu by offset, for example kReduced gives
  // "MENU_LOW". Other modes return after the screen has been entered.
  const char* menus[] = {"MENU_LOW", "MENU_REC", "MENU_ABOUT"};
  if (mode < main_mode::kReduced || mode > main_mode::kAbout) return;
  mode_ = mode;
  titleScreen_ = false;
  plat::StopTimer(window_, kCollageTimer);
  // The sections bring their own article views; the encyclopedia's wait hidden.
  if (views_) views_->ShowAll(kViewHidden);
  UseFrame("?maincap", InDiskData("Interf\\mainback.bmp"), "");
  // Each section replaces sectionMenu_ with its own menu. ShowTitleScreen puts "MENU" back when
  // leaving a section.
  sectionMenu_ =
      std::make_unique<MenuPanel>(window_, menus[mode - main_mode::kReduced], DiskDescriptionFile(),
                                  MenuOrientation::Row, kMenuOrigin, CommandTable());
  sectionMenu_->SetItemState(command::kUndo, object_state::kDisabled);
  sectionMenu_->SetItemState(command::kRedo, object_state::kDisabled);
  SizeMenu(sectionMenu_.get());
  sectionMenu_->SetActive(active_);
  plat::ShowWindow(sectionMenu_->Handle(), plat::ShowMode::Show);
  if (titleMenu_) plat::ShowWindow(titleMenu_->Handle(), plat::ShowMode::Hide);
  if (advertBar_) plat::ShowWindow(advertBar_->Handle(), plat::ShowMode::Hide);
  Invalidate(nullptr, true);
}

void MainWindow::ShowTitleScreen() {
  if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
  shownToolDialog_ = nullptr;
  secondDialog_ = nullptr;
  // "MENU" is rebuilt only when leaving a section with the main screen built.
  if (mode_ >= main_mode::kReduced && mainScreenBuilt_) {
    sectionMenu_ = std::make_unique<MenuPanel>(window_, "MENU", DiskDescriptionFile(),
                                               MenuOrientation::Row, kMenuOrigin, CommandTable());
    sectionMenu_->SetItemState(command::kUndo, object_state::kDisabled);
    sectionMenu_->SetItemState(command::kRedo, object_state::kDisabled);
    sectionMenu_->SetActive(active_);
  }
  mode_ = main_mode::kTitle;
  // With this cleared, the next EnterMainScreen for the same disk asks for the disk again.
  diskContentLoaded_ = false;
  if (views_) views_->ShowAll(kViewHidden);
  UseFrame("?maincap", "?bk_titul", SharedCreateInfo().frameButtons);
  if (titleMenu_) {
    SizeMenu(titleMenu_.get());
    plat::ShowWindow(titleMenu_->Handle(), plat::ShowMode::Show);
  }
  if (sectionMenu_) plat::ShowWindow(sectionMenu_->Handle(), plat::ShowMode::Hide);
  if (advertBar_) plat::ShowWindow(advertBar_->Handle(), plat::ShowMode::Show);
  // titleScreen_ is set only after the frame and menus are switched.
  titleScreen_ = true;
  Invalidate(nullptr, true);
}

void MainWindow::CloseCurrentPanel() {
  if (!panel_) return;
  // The panel is hidden before it is destroyed, and the non-owning currentPanel_ goes with it.
  panel_->Show(0);
  panel_.reset();
  currentPanel_ = nullptr;
}

// ---- closing ----

Answer MainWindow::OnClose(FirstParam, SecondParam) {
  DefaultWindowClass* owner = this;
  if (currentPanel_ && currentPanel_->PanelWindow()) {
    // The exit question is owned by the current panel's window when it has one of the default
    // class; otherwise the main window owns it.
    if (auto* panel = dynamic_cast<DefaultWindowClass*>(currentPanel_)) owner = panel;
  }
  // Any answer but 1 cancels the close and leaves everything open.
  if (ShowMessage("EXITMESSAGE", owner) != 1) return 0;
  // Closing the tools on show keeps their places for the next start.
  if (shownToolDialog_) shownToolDialog_->OnClose(0, 0);
  if (auto* findWindow = CurrentFindWindow();
      findWindow && findWindow->Handle() && plat::IsWindowVisible(findWindow->Handle())) {
    findWindow->OnClose(0, 0);
  }
  // The next start opens the article read last.
  if (int topic = Navigator().CurrentTopic(); topic >= 0) {
    Settings().Write(kFirstTopic.key, std::to_string(topic));
  }
  // The loop is ended by posting quit; the base close handler never runs.
  plat::PostQuit(0);
  return 0;
}

}  // namespace lexo
