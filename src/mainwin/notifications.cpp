// The main window's answers to WM_XNOTIFY codes from its views, dialogs, panels and controls,
// and its keyboard on the main screen. The table is data so that tests walk the same rows.
#include <algorithm>

#include "controls/media_button_bar.h"
#include "dialogs/modal_message.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/links.h"
#include "mainwin/main_window.h"
#include "mainwin/popup_article.h"
#include "mainwin/requests.h"
#include "morph/morph.h"
#include "mv/compat.h"
#include "objects/list_object.h"
#include "objects/object_codes.h"
#include "plat/cp1251.h"
#include "plat/help.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/shell.h"
#include "shell/folders.h"
#include "shell/history_dialog.h"
#include "shell/settings.h"
#include "shell/sound_player.h"
#include "shell/title_set.h"
#include "tools/options_dialog.h"
#include "tools/panel_window.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// Panel id that button 0 of bar 10 opens under code 316, with the section QRSITE and the main
// window as panel owner.
constexpr int kQrSitePanel = 18;
// Panel id that button 2 of bar 10 opens under code 316, with the section YELLOW and the current
// topic as its parameter.
constexpr int kYellowPanel = 13;
// Help contexts are taken only from 0 up to 199; any other value of notify::kHelp opens no help.
constexpr int kHelpContextLimit = 200;
// Same value as title_number::kFirstHub: under code 316, bar 11 buttons 0 and 1 post commands 1401
// and 1402.
constexpr int kHubCommandBase = 1401;
// Goes into the previews request recorded for a hotspot command whose first part starts with "#".
constexpr std::uint32_t kEmbeddedLinkMessage = 32883;

// A message that ends as soon as it runs: an Escape waits in its queue.
void RunMessageEndedAtOnce(std::string_view section, DefaultWindowClass* owner) {
  // A copy of the shared record, so the dialog's section, file, frame and font settings do not
  // reach other windows.
  PopupCreateInfo record = SharedCreateInfo();
  record.section = section;
  record.file = ProgramDescriptionFile();
  record.frameFlags = frame_flag::kClose;
  record.textFont = UiFont();
  record.reservedEntries = 0;
  auto* dialog = new ModalMessageDialog(kModalMessageClassName, record, owner);
  // Posted before RunModal, so the Escape is already queued when the modal loop starts; the dialog
  // closes on its first message instead of waiting for the user.
  plat::PostMessage(dialog->Handle(), plat::msg::kKeyDown, plat::key::kEscape, 0);
  dialog->RunModal();
}

// Ctrl+D and Ctrl+S stand for the current view's OUTLINE and SEEALSO buttons: a button that is
// disabled or hidden (or a view without a bar) takes no key either.
bool BarButtonTakesInput(const ArticleViews* views, std::uint32_t code) {
  // Without views, a current view or a bar, the answer is false: RouteKey still swallows Ctrl+D or
  // Ctrl+S, but nothing is sent.
  const ArticleView* view = views ? views->Current() : nullptr;
  if (!view || !view->toolBar) return false;
  // The state is a bit set, so either bit on its own refuses the key.
  constexpr int kNoInput = object_state::kDisabled | object_state::kHidden;
  return (view->toolBar->ObjectState(code) & kNoInput) == 0;
}

}  // namespace

const std::vector<std::uint32_t>& MainWindowNotificationCodes() {
  // A function-local static: it is built on the first call, and every caller gets the same vector.
  static const std::vector<std::uint32_t> codes = {
      1,   7,   8,   9,   15,  16,  17,  18,  19,  37,  101, 102, 104, 107, 108, 201, 205, 206,
      209, 212, 213, 221, 242, 250, 303, 304, 306, 307, 308, 309, 310, 311, 312, 316, 351, 371,
      380, 420, 452, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 514, 515, 519, 520,
      521, 523, 524, 531, 533, 534, 535, 536, 538, 540, 541, 542, 547, 548, 549, 555, 581};
  return codes;
}

void MainWindow::RefuseRequest() {
  // After the message, a visible panel takes precedence over a big window; with neither, the main
  // window keeps its enabled state.
  ShowMessage("MESS_8CD", this);
  // An open panel or big window keeps the main window disabled and the focus.
  plat::Window panel = currentPanel_ ? currentPanel_->PanelWindow() : plat::Window();
  if (panel) {
    Enable(0);
    plat::SetFocus(panel);
  } else if (bigWindow_ && bigWindow_->Handle()) {
    Enable(0);
    plat::SetFocus(bigWindow_->Handle());
  }
}

Answer MainWindow::FollowHotspotCommand(std::string_view text) {
  // Empty text does nothing and still answers handled.
  if (text.empty()) return 1;
  // The text is "first;second;...": the second part is followed before the first, and anything
  // after a second ";" is dropped. For example, "#abc;MAP,1;x" follows "MAP,1", records "abc" for
  // the previews, and then follows "#abc".
  std::size_t semicolon = text.find(';');
  std::string_view first = text.substr(0, semicolon);
  if (semicolon != std::string_view::npos) {
    std::string_view second = text.substr(semicolon + 1);
    second = second.substr(0, second.find(';'));
    if (!second.empty()) FollowLink(second);
  }
  if (!first.empty() && first.front() == '#') {
    RecordRequest({std::string(request_target::kPreviews),
                   "strip",
                   {},
                   {},
                   static_cast<int>(kEmbeddedLinkMessage),
                   0,
                   0,
                   std::string(first.substr(1))});
    if (views_) views_->MediaLinkChosen(first);
  }
  // Only the first part is followed with the main window as panel owner; the second part used
  // whatever owner was set before.
  panelOwner_ = window_;
  FollowLink(first);
  return 1;
}

int MainWindow::PrepareGo() {
  // The main screen is entered for disk 1 first, so a refused pending disk leaves the main screen
  // built.
  if (!EnterMainScreen(1)) return 0;
  if (pendingDisk_ && !RequireDisk(1, pendingDisk_)) return 0;
  return 1;
}

void MainWindow::ShowPanelAgain() {
  constexpr int kBackDisabled = 2;
  if (!views_) return;
  // If no bar has an enabled BACK (or no view has a bar), the panel is not shown again. Otherwise
  // every BACK is set to 2 and the panel is shown.
  bool anyEnabled = false;
  for (int i = 0; i < views_->Count(); ++i) {
    MediaButtonBar* bar = views_->At(i).toolBar.get();
    if (bar && bar->ObjectState(bar_request::kBack) != kBackDisabled) anyEnabled = true;
  }
  if (!anyEnabled) return;
  for (int i = 0; i < views_->Count(); ++i) {
    if (MediaButtonBar* bar = views_->At(i).toolBar.get()) {
      bar->SetObjectState(bar_request::kBack, kBackDisabled);
    }
  }
  if (panel_) panel_->Show(panel_show::kShow);
}

void MainWindow::BackToPanelKinds() {
  if (!views_) return;
  for (int i = 0; i < views_->Count(); ++i) {
    MediaButtonBar* bar = views_->At(i).toolBar.get();
    if (!bar) continue;
    // The panel's kind is set first and the big window's second, so with both open the big
    // window's call comes last.
    if (panel_) bar->SetBackKind(panel_->Kind(), panel_.get());
    if (bigWindow_) bar->SetBackKind(bigWindow_->Kind(), bigWindow_);
  }
}

bool MainWindow::NavigateToAddress(std::int32_t address, int scrollKind) {
  ArticleNavigator& view = Navigator();
  // The place, topic and name are taken before ShowAddress changes them; when ShowAddress fails,
  // nothing is recorded.
  ArticlePlace left = view.CurrentPlace();
  int leftTopic = view.CurrentTopic();
  std::string leftName = view.CurrentName();
  if (!view.ShowAddress(address, scrollKind)) return false;
  RecordPlaceChange(left, leftTopic, leftName);
  return true;
}

std::optional<Answer> MainWindow::AnswerNotification(std::uint32_t code, SecondParam value) {
  // Both the number and the text read the same value. The text lambda reads it as a C string only
  // in the cases that call it, because for many codes the value is a number or a pointer to
  // something else.
  const auto number = static_cast<int>(value);
  auto text = [value]() -> std::string_view {
    const auto* chars = reinterpret_cast<const char*>(value);
    return chars ? std::string_view(chars) : std::string_view();
  };
  Settings settings;
  switch (code) {
    case notify::kEraseRect:
      if (const auto* rect = reinterpret_cast<const plat::Rect*>(value); rect && window_) {
        plat::WindowCanvas canvas(window_);
        // The rectangle comes in the main window's client coordinates and is painted white at
        // once, outside WM_PAINT.
        canvas->FillRect(*rect, plat::Brush::White());
      }
      return 1;
    case 7:
    case 8:
    case 9:
      // Sounds play only while the kSetSaveCoordMedia setting is non-zero. Code 9 plays sound 0
      // synchronously, code 7 plays synchronously and code 8 plays asynchronously.
      if (sounds_ && settings.Read(kSetSaveCoordMedia) != 0) {
        if (code == 9) {
          sounds_->Play(0, plat::SoundMode::Synchronous);
        } else {
          sounds_->Play(number == 1 ? 1 : number,
                        code == 7 ? plat::SoundMode::Synchronous : plat::SoundMode::Asynchronous);
        }
      }
      return 1;
    case 15:
      if (const auto* request = reinterpret_cast<const FloatingItemRequest*>(value)) {
        floatingItem_.ShowTextBox(4, window_, *request);
      }
      return 1;
    case list_notify::kTooWide: {
      // The hovered item of a list too narrow for it, over the list.
      auto* list = dynamic_cast<ListObject*>(NotifySenderOf<InterfaceObject>(value));
      // A negative hover row means no item is hovered, so nothing floats.
      if (!list || list->HoverRow() < 0) return 1;
      plat::Window parent = list->Parent();
      // Both rectangles are mapped out of the parent's client coordinates. The row given is
      // absolute: with top row 10 and hover row 3, row 13 floats.
      plat::Rect text = plat::MapRect(parent, {}, list->HoverTextRect());
      plat::Rect free = plat::MapRect(parent, {}, list->GetBounds());
      floatingItem_.ShowListItem(list, list->TopRow() + list->HoverRow(), text, free,
                                 list->ListFont(), list->HoverIsSelected());
      return 1;
    }
    case 104:
      ShowHotspotPopup(value);
      return 1;
    case 351:
      if (const auto* request = reinterpret_cast<const PopupArticleRequest*>(value)) {
        ShowPopupArticle(request->text, request->hotspot, request->size, request->window);
      }
      return 1;
    case 101:
    case 102:
    case 107:
      return FollowHotspotCommand(HotspotText(value));
    case 108:
      // The picture goes to the north preview first; only when that preview does not take it is a
      // request recorded, with the layout size.
      if (FollowPreviewPicture(value)) return 1;
      RecordRequest(
          {std::string(request_target::kPreviews), "picture", {}, {}, 108, layoutSize_, 0, {}});
      return 1;
    case 201:
    case 452:
      // Before the main screen exists, highlights cannot be applied, so the code is recorded
      // instead; code 452 applies them to every view.
      if (views_) {
        SetSearchHighlights(value, code == 452);
      } else {
        RecordRequest({"highlights", {}, {}, {}, static_cast<int>(code), 0, 0, {}});
      }
      return 1;
    case 207:
      // The find window's new query: the same view's find dialog resets its word criterion.
      if (ToolDialog* find = ToolDialogAt(tool_slot::kFind)) {
        // The answer is whatever the find dialog answers; without a find dialog in its slot, the
        // answer is 1.
        return find->OnNotify(code, value);
      }
      return 1;
    case 205:
      return Navigator().CurrentTopic();
    case 206:
      // Without a view the answer is 0; otherwise it is the highlights value cast to an answer.
      return Navigator().HasView() ? static_cast<Answer>(Navigator().CurrentHighlights()) : 0;
    case 209:
    // Acknowledged with nothing done.
    case 213:
      return 1;
    case 212:
    case notify::kMainWindowRequest:
      RefuseRequest();
      return 1;
    case 221:
      return settings.Read(kSetSaveCoordMedia) != 0 ? 1 : 0;
    case 242:
      LookUpSelectedWord(value);
      return 1;
    case 250:
      if (const auto* request = reinterpret_cast<const FloatingItemRequest*>(value)) {
        floatingItem_.ShowRequestItem(plat::FocusWindow(), *request, request->itemRect);
      }
      return 1;
    case 303: {
      // The owner for the link's window: a visible panel first, then a visible second dialog, then
      // the shown tool dialog. With none of these, the previous owner stays.
      plat::Window panel = currentPanel_ ? currentPanel_->PanelWindow() : plat::Window();
      if (panel && plat::IsWindowVisible(panel)) {
        panelOwner_ = panel;
      } else if (secondDialog_ && plat::IsWindowVisible(secondDialog_->Handle())) {
        panelOwner_ = secondDialog_->Handle();
      } else if (shownToolDialog_) {
        panelOwner_ = shownToolDialog_->Handle();
      }
      FollowLink(text());
      return 1;
    }
    case 304:
      // The value is a media address (a number), never a text to read.
      OpenBigWindow(22, "$" + std::to_string(static_cast<std::int32_t>(value)) + ",BIGPIC", 0);
      return 1;
    case notify::kCloseRequest:
      return 0;
    case options_notify::kZoom:
      // The zoom is stored even without views. 80 maps to command 15, 120 to 17, and any other
      // value, such as 100, to 16.
      textZoom_ = static_cast<int>(value);
      if (views_) RunViewCommand(textZoom_ == 80 ? 15 : textZoom_ == 120 ? 17 : 16);
      return 0;
    case options_notify::kAutoOpenFind:
      return 1;
    case 307:
      floatingItem_.HideItem();
      // On the title screen nothing is checked. With a disk pending, the disk is asked for only
      // once the disk's content is loaded; otherwise the pending disk is cleared without asking.
      if (titleScreen_) return 1;
      if (pendingDisk_) {
        if (diskContentLoaded_ && !RequireDisk(1, pendingDisk_)) return 0;
        pendingDisk_ = 0;
        return 1;
      }
      return EnterMainScreen(1);
    case 308:
      // Only the panel the main window owns is released; the current panel pointer is cleared and
      // the close is recorded for any sender.
      if (panel_ && value == reinterpret_cast<SecondParam>(panel_.get())) {
        panel_.reset();
        // The keyboard comes back to the main window with the panel gone.
        plat::SetFocus(window_);
      }
      RecordRequest({std::string(request_target::kClose), "panel", {}, {}, 0, 0, 0, {}});
      currentPanel_ = nullptr;
      return 1;
    case 309:
      floatingItem_.HideItem();
      // The pending disk is asked for only when no panel window is open. On a refusal it stays
      // pending, the main window stays disabled, the big window keeps the focus, and the answer is
      // 0.
      if (pendingDisk_ && !(currentPanel_ && currentPanel_->PanelWindow())) {
        if (!RequireDisk(1, pendingDisk_)) {
          Enable(0);
          if (bigWindow_ && bigWindow_->Handle()) plat::SetFocus(bigWindow_->Handle());
          return 0;
        }
      }
      pendingDisk_ = 0;
      return 1;
    case 310:
      // The order matters: the main window is enabled and focused, then an open panel takes the
      // focus back, and last a map left under the closed window takes it. With both a panel and a
      // map, the map ends with the focus.
      DeleteBigWindow(reinterpret_cast<DefaultWindowClass*>(value));
      Enable(1);
      plat::SetFocus(window_);
      RunMessageEndedAtOnce("MESS_8CD_", this);
      if (plat::Window panel = currentPanel_ ? currentPanel_->PanelWindow() : plat::Window()) {
        SetActive(0);
        Enable(0);
        plat::EnableWindow(panel, true);
        plat::SetFocus(panel);
      }
      // A map under the closed window is the big window again.
      if (bigWindow_ && bigWindow_->Handle()) {
        Enable(0);
        plat::SetFocus(bigWindow_->Handle());
      }
      return 1;
    case 311:
    case 523:
      RecordRequest({"panel-again", {}, {}, {}, static_cast<int>(code), 0, 0, {}});
      ShowPanelAgain();
      return 1;
    case 312:
      if (views_) views_->SeeAlsoClosed(reinterpret_cast<const void*>(value));
      return 1;
    case 512:
      if (views_) views_->OpenSeeAlso();
      return 1;
    case 316: {
      // The value packs the bar in its low word and the button in its high word: bar 11 with
      // button 1 posts command 1402. Any other pair does nothing, and the answer is always 0.
      int bar = static_cast<int>(plat::LowWord(static_cast<std::uintptr_t>(value)));
      int button = static_cast<int>(plat::HighWord(static_cast<std::uintptr_t>(value)));
      if (bar == 11 && (button == 0 || button == 1)) {
        Post(plat::msg::kCommand, static_cast<FirstParam>(kHubCommandBase + button), 0);
      } else if (bar == 10) {
        if (button == 0) {
          panelOwner_ = window_;
          OpenPanel(kQrSitePanel, "QRSITE", 0, 0);
        } else if (button == 1) {
          OpenWebAddress(web_address::kMakerPortal);
        } else if (button == 2) {
          OpenPanel(kYellowPanel, "YELLOW", Navigator().CurrentTopic(), 0);
        }
      }
      return 0;
    }
    case 371:
      RecordRequest(
          {std::string(request_target::kBookmarks), {}, {}, {}, static_cast<int>(code), 0, 0, {}});
      return 1;
    case 505:
      GoToBookmark(value);
      return 1;
    case 380:
      ShowWordNotFound(value);
      return 1;
    case kRunCommandCode:
      // The value's integer is the command number.
      RunCommand(number);
      return 1;
    case 502:
    case notify::kHistoryGo: {
      floatingItem_.HideItem();
      HistoryDialog* history = GetHistoryDialog();
      if (!history) return 1;
      // An absent history dialog answers handled with no move; only kHistoryGo also brings the
      // article view forward.
      NavigateToPlace(history->SelectedVisited());
      if (code == notify::kHistoryGo) ShowArticleView(false);
      return 1;
    }
    case 503:
    case 531:
      // Code 531 takes the focus before moving and releases the mouse capture after, so the view
      // is shown with the main window focused.
      if (code == 531) plat::SetFocus(window_);
      NavigateToAddress(static_cast<std::int32_t>(value), 0);
      ShowArticleView(false);
      if (code == 531) plat::ReleaseCapture();
      return 1;
    case 504:
      if (Current().title) {
        // The value is a topic number of the current title, turned into an address. The article
        // view is shown even when there is no title.
        NavigateToAddress(addrMVConvertTopicNumber(Current().title, number), 0);
      }
      ShowArticleView(false);
      return 1;
    case notify::kHelp:
      if (number >= 0 && number < kHelpContextLimit) {
        auto context = static_cast<std::uint32_t>(number);
        // plat::IsPopupHelpContext chooses whether a context opens as a popup or as a topic. F1
        // sends 2 on the title screen and 3 on the main screen.
        plat::ShowHelp(
            InProgramDir("help.hlp"), context,
            plat::IsPopupHelpContext(context) ? plat::HelpStyle::Popup : plat::HelpStyle::Topic);
      }
      return 1;
    case 509: {
      if (!EnterMainScreen(1)) return 0;
      ShowSection(main_mode::kRecords);
      HMVTITLE records = Titles().recordTitle;
      // The context is copied so that c_str gives a terminated string. Without a record title, the
      // records section is still shown but nothing is recorded.
      std::string context(text());
      if (records) {
        std::int32_t address = addrMVConvertContextString(records, context.c_str());
        RecordRequest({"records", {}, {}, {}, address, 0, 0, context});
      }
      return 1;
    }
    case 510:
      FillBookmarkRecord(value);
      // A medium on screen is also recorded for the previews, with its topic number and name.
      if (auto media = views_ ? views_->MediaTopic() : std::nullopt) {
        RecordRequest({std::string(request_target::kPreviews),
                       "media",
                       {},
                       {},
                       510,
                       media->number,
                       0,
                       media->name});
      }
      return 1;
    case 511:
      Enable(number);
      return 1;
    case 514:
    case 521: {
      HMVTITLE title = Current().title;
      // A request for the topic already shown is ignored. An address of -1 means the number names
      // no topic, and no move is made.
      if (!title || number == Navigator().CurrentTopic()) return 1;
      std::int32_t address = addrMVConvertTopicNumber(title, number);
      // A row of the see-also list keeps the list on show (refresh mode 1).
      if (code == 521 && views_) views_->SetNextRefreshMode(1);
      if (address != -1) NavigateToAddress(address, 0);
      // The refresh mode is reset after every 514 and 521, whether a move happened or not, so the
      // see-also mode holds for this move only.
      if (views_) views_->SetNextRefreshMode(-1);
      return 1;
    }
    case notify::kToolDialogClosed:
      // Only the dialog currently on show is forgotten; a closing dialog that is not on show
      // changes nothing.
      if (reinterpret_cast<ToolDialog*>(value) == shownToolDialog_) shownToolDialog_ = nullptr;
      return 1;
    case 520:
      return Navigator().HasContext(text()) ? 1 : 0;
    case 524:
      RecordRequest({"panel-close", {}, {}, {}, 524, 0, 0, {}});
      CloseCurrentPanel();
      return 1;
    case 534:
      BackToPanelKinds();
      return 1;
    case 507: {
      // A panel's event or article names a context string of the main title.
      if (!EnterMainScreen(1)) return 0;
      // Any refusal, or a context the main title does not know, answers 0 without showing the
      // view.
      if (pendingDisk_ != 0 && !RequireDisk(1, pendingDisk_)) return 0;
      HMVTITLE title = Current().title;
      std::string context(text());
      std::int32_t address = title ? addrMVConvertContextString(title, context.c_str()) : -1;
      if (address == -1) return 0;
      NavigateToAddress(address, 0);
      ShowArticleView(false);
      return 1;
    }
    case 535:
    case 536:
      // 535 scrolls to the first hit, and on the title screen it also switches to the article
      // view; 536 scrolls to the top.
      NavigateToAddress(static_cast<std::int32_t>(value), code == 535 ? 1 : 2);
      if (code == 535 && titleScreen_) ShowArticleView(false);
      return 1;
    case 538:
      if (CurrentFindWindow()) {
        ShowFindWindow();
      } else {
        // Without a find window, the request is recorded with the PosWFind key.
        RecordRequest(
            {std::string(request_target::kFindWindow), {}, "PosWFind", {}, 538, 0, 0, {}});
      }
      return 1;
    case 540:
      // A hit number outside the stored hits scrolls nothing.
      if (number >= 0 && number < Navigator().HitCount()) Navigator().ShowHit(number);
      return 1;
    case 541:
      OpenWebAddress(text());
      return 1;
    case 542:
      plat::ShellOpen(text(), plat::ShowMode::Default);
      return 1;
    case 548:
      RecordRequest({"jump", {}, {}, {}, 548, 0, 0, {}});
      return 1;
    case 549:
      // The value points to two record pointers, before and after; if either is null, nothing is
      // added.
      if (const auto* pair = reinterpret_cast<const JournalRecord* const*>(value)) {
        if (pair[0] && pair[1]) AddJournalPair(*pair[0], *pair[1]);
      }
      return 1;
    case notify::kHistoryStep:
      // A non-zero value steps back and zero steps forward.
      StepHistory(value != 0);
      return 1;
    case 581:
      SetResultMenuStates(number);
      return 1;
    default:
      // Codes outside the switch go on to the base.
      return std::nullopt;
  }
}

bool MainWindow::RouteKey(int key) {
  // The Ctrl state is read when the key arrives. Outside the encyclopedia's main screen, Ctrl keys
  // answer false and go on to the base.
  bool control = plat::IsKeyDown(plat::key::kControl);
  bool encyclopedia = mode_ == main_mode::kEncyclopedia && !titleScreen_;
  if (control) {
    if (!encyclopedia) return false;
    switch (key) {
      case 'D':
        // Ctrl+D and Ctrl+S are swallowed even when their button takes no input.
        if (BarButtonTakesInput(views_.get(), bar_request::kOutline)) OnNotify(513, 0);
        return true;
      case 'N':
        OnNotify(550, 0);
        return true;
      case 'S':
        if (BarButtonTakesInput(views_.get(), bar_request::kSeeAlso)) OnNotify(512, 0);
        return true;
      case 'F':
        OnNotify(538, 0);
        return true;
      case 'H':
        OpenToolDialog(tool_slot::kHistory);
        return true;
      default:
        return false;
    }
  }
  switch (key) {
    case plat::key::kTab:
      // Tab is swallowed even when no tool dialog is shown.
      if (shownToolDialog_) plat::SetFocus(shownToolDialog_->Handle());
      return true;
    case plat::key::kEscape:
      // Not the dialog base's close, which would ask the exit question.
      return true;
    case plat::key::kF1:
      SendNotify(window_, static_cast<int>(notify::kHelp), titleScreen_ ? 2 : 3);
      return true;
    case plat::key::kF1 + 2:  // F3
      // F3 opens the find only while the current disk number is below 3; it is swallowed either
      // way.
      if (currentDisk_ < 3) RunCommand(command::kFind);
      return true;
    default:
      return false;
  }
}

Answer MainWindow::OnChar(int character) {
  // Only characters RouteCharacter declines reach the base.
  if (RouteCharacter(character)) return 0;
  return PopupWindow::OnChar(character);
}

bool MainWindow::RouteCharacter(int character) {
  if (mode_ != main_mode::kEncyclopedia || titleScreen_) return false;
  // Control characters (Ctrl + letters, Enter, Tab, Escape, backspace) and the space start no
  // search.
  if (character < 32 || character == ' ') return true;
  // The find dialog is opened first, and the character is posted, not sent, so it arrives through
  // the queue after the opening. Typing 'a' sends character 97 to the find dialog.
  RunCommand(command::kFind);
  if (ToolDialog* find = ToolDialogAt(tool_slot::kFind)) {
    plat::PostMessage(find->Handle(), plat::msg::kChar, static_cast<FirstParam>(character), 0);
  } else {
    // Without a find dialog in its slot, the slot and the character are recorded instead.
    RecordRequest({std::string(request_target::kToolDialog),
                   "char",
                   {},
                   {},
                   tool_slot::kFind,
                   character,
                   0,
                   {}});
  }
  return true;
}

}  // namespace lexo
