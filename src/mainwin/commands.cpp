// The command table beyond the screens: tool dialogs, panels, web sites, help, the launcher,
// disk changes and the routes, as one table of rows that tests walk too.
#include "mainwin/commands.h"

#include <algorithm>

#include "dialogs/modal_message.h"
#include "mainwin/command_table.h"
#include "mainwin/links.h"
#include "mainwin/main_window.h"
#include "mainwin/requests.h"
#include "plat/input.h"
#include "shell/folders.h"
#include "shell/history_dialog.h"
#include "tools/panel_factory.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using A = CommandAction;

// Help contexts of the HELP command.
constexpr int kHelpTitleScreen = 2;
constexpr int kHelpReduced = 17;
constexpr int kHelpArticles = 3;

}  // namespace

// The rows are built on the first call and kept from then on. Each row holds a command number, its
// action, a value (slot, dictionary, panel id, disk or step direction), a section or address text
// and a parameter. The command numbers are unique; commands not listed here, such as 1–3, 5, 6,
// 15–20, 25, 28, 29, 34, 42–45, 50 and 51, make RunTableCommand return without doing anything.
const std::vector<CommandRow>& CommandRows() {
  static const std::vector<CommandRow> rows = {
      {4, A::ToolDialog, tool_slot::kFind, {}, 0},
      {7, A::Dictionary, 0, {}, 0},
      {8, A::Dictionary, 1, {}, 0},
      {9, A::Dictionary, 2, {}, 0},
      {10, A::Nothing, 0, {}, 0},
      {11, A::Nothing, 0, {}, 0},
      {12, A::StepBack, 0, {}, 0},
      {13, A::StepForward, 0, {}, 0},
      {14, A::Web, 0, web_address::kMakerSite, 0},
      {21, A::Panel, 18, "QRSITE", 0},
      {22, A::Web, 0, web_address::kMakerSearch, 0},
      {23, A::Web, 0, web_address::kWebSearch, 0},
      {24, A::Help, 0, {}, 0},
      {26, A::Launcher, 0, {}, 0},
      {27, A::Refuse, 0, {}, 0},
      {30, A::ToolDialog, tool_slot::kOptions, {}, 0},
      {31, A::ShowMedia, 2, {}, 0},
      {32, A::ShowMedia, 1, {}, 0},
      {33, A::ShowMedia, 0, {}, 0},
      {35, A::Panel, 12, "TOURE", 0},
      {36, A::Nothing, 0, {}, 0},
      {37, A::Nothing, 0, {}, 0},
      {38, A::Nothing, 0, {}, 0},
      {39, A::Panel, 10003, "TIMELINE1", 0},
      {40, A::Panel, 10004, "TIMELINE1", 1},
      {41, A::Panel, 10005, "TIMELINE1", 2},
      // The map timeline: its panel reads the map section.
      {46, A::Panel, 10006, "TIMELINE3", 0},
      {47, A::Nothing, 0, {}, 0},
      {48, A::Panel, 11, "VICTORINE", 0},
      {49, A::Nothing, 0, {}, 0},
      {52, A::Panel, 13, "YELLOW", 0},
      {53, A::Panel, 12, "TOURE", 0},
      {54, A::Panel, 12, "TOURE", 0},
      {55, A::Panel, 12, "TOURE", 0},
      {56, A::Panel, 12, "TOURE", 0},
      {57, A::Panel, 12, "TOURE", 0},
      {58, A::Panel, 12, "TOURE", 0},
      {59, A::Disk, 2, {}, 0},
      {60, A::Disk, 3, {}, 0},
      {61, A::Disk, 4, {}, 0},
      {62, A::Disk, 5, {}, 0},
      {63, A::Disk, 6, {}, 0},
      {64, A::Disk, 7, {}, 0},
      {65, A::Nothing, 0, {}, 0},
      {66, A::ResultList, -1, {}, 0},
      {67, A::ResultList, -1, {}, 0},
      {68, A::ResultList, -1, {}, 0},
      {69, A::ResultList, 1, {}, 0},
      {70, A::ResultList, -1, {}, 0},
      {71, A::ToolDialog, tool_slot::kBookmarks, {}, 0},
      {72, A::ToolDialog, tool_slot::kMediaBookmarks, {}, 0},
      {73, A::Gallery, 0, {}, 0},
      {74, A::ToolDialog, tool_slot::kHistory, {}, 0},
      {75, A::Panel, 10001, "AGONSTAT", 0},
      {76, A::Panel, 10002, "WFCSTAT", 0},
      {77, A::ButtonCollection, 1, "SELBUT1", 0},
      {78, A::Panel, 10007, "TIMELINE2", 0},
      {79, A::Panel, 10010, "TIMELINE4", 0},
      {80, A::Panel, 0, "PANARTICLE", 0},
  };
  return rows;
}

// A linear search in table order. Because the numbers are unique, the first match is the only one,
// and an unlisted number gives null.
const CommandRow* FindCommandRow(int command) {
  for (const CommandRow& row : CommandRows()) {
    if (row.command == command) return &row;
  }
  return nullptr;
}

// Several actions first call EnterMainScreen(1) and stop when it fails, so nothing is recorded or
// opened unless the main screen could be entered.
void MainWindow::RunTableCommand(int c) {
  const CommandRow* row = FindCommandRow(c);
  if (!row) return;
  switch (row->action) {
    case A::Nothing:
      return;
    case A::ToolDialog:
      OpenToolDialog(row->value);
      return;
    case A::Dictionary:
      if (!EnterMainScreen(1)) return;
      // With no dictionary window yet, the request is recorded; SelectDictionary is still called
      // with the same index either way.
      if (!GetDictionaryWindow()) {
        RecordRequest(
            {std::string(request_target::kDictionary), "select", {}, {}, row->value, 9, 0, {}});
      }
      SelectDictionary(row->value);
      return;
    case A::StepBack:
      StepHistory(true);
      return;
    case A::StepForward:
      StepHistory(false);
      return;
    case A::Web:
      OpenWebAddress(row->text);
      return;
    case A::Help:
      // The help context depends on the screen: the title screen comes first, then the reduced
      // mode, and otherwise the articles context.
      SendNotify(window_, static_cast<int>(notify::kHelp),
                 titleScreen_                   ? kHelpTitleScreen
                 : mode_ == main_mode::kReduced ? kHelpReduced
                                                : kHelpArticles);
      return;
    case A::Launcher:
      StartLauncher();
      return;
    case A::Refuse:
      SendNotify(window_, static_cast<int>(notify::kMainWindowRequest), 0);
      return;
    case A::ShowMedia:
      if (!EnterMainScreen(1)) return;
      // The section and number follow the row value: command 31 has value 2, giving section
      // "SHOWMED2" and number 53.
      RecordRequest({std::string(request_target::kShowMedia),
                     "xShowMediaDialog",
                     "SHOWMED" + std::to_string(row->value),
                     {},
                     51 + row->value,
                     0,
                     0,
                     {}});
      OpenShowMedia(row->value);
      return;
    case A::Panel:
      if (!EnterMainScreen(1)) return;
      // Setting the owner before OpenPanel matters because OpenPanel can open a big window at
      // once, and BigWindowOwnerObject then falls back to the main window.
      panelOwner_ = window_;
      OpenPanel(row->value, row->text, row->parameter, 0);
      return;
    case A::Disk:
      ChangeDisk(row->value);
      return;
    case A::ResultList:
      // Only command 69 has a positive value, so it steps forward and the others step back. When
      // StepFindResults declines, the request is recorded and focus returns to the main window.
      if (StepFindResults(row->value > 0)) return;
      RecordRequest({std::string(request_target::kResultList), {}, {}, {}, row->value, 0, 0, {}});
      plat::SetFocus(window_);
      return;
    case A::Gallery:
      if (!EnterMainScreen(1)) return;
      RecordRequest({"gallery", "xGaleryDialog", "GALERY", {}, 0, 0, 0, {}});
      OpenGallery();
      return;
    case A::ButtonCollection:
      if (!EnterMainScreen(1)) return;
      // For command 77 the value is 1, giving section "SELBUT1", number 61 and parameter 1.
      RecordRequest({std::string(request_target::kButtonCollection),
                     "xButtonCollectionNavigate",
                     std::string(row->text),
                     {},
                     60 + row->value,
                     row->value,
                     0,
                     {}});
      OpenButtonCollection(row->value);
      return;
  }
}

// Returns at once when the history slot is already filled. That means the dictionary and bookmark
// windows are built only together with a new history dialog.
void MainWindow::BuildToolDialogs() {
  if (ToolDialogAt(tool_slot::kHistory)) return;
  PopupCreateInfo record = SharedCreateInfo();
  record.section = "HISTORY";
  record.file = DiskDescriptionFile();
  record.reservedEntries = 0;
  // The history window grows with the reader's hand, from its minimum size to the work area.
  record.frameFlags = frame_flag::kClose | frame_flag::kHelp | frame_flag::kResizable;
  auto* history = new HistoryDialog(record, this);
  history->SetFont(UiFont());
  SetToolDialog(tool_slot::kHistory, history, true);
  BuildDictionaryWindow();
  BuildBookmarkDialogs();
}

void MainWindow::OpenToolDialog(int index) {
  if (!EnterMainScreen(1)) return;
  ToolDialog* dialog = ToolDialogAt(index);
  if (!dialog) {
    // A missing dialog only has its request recorded, and only for an index inside the slot range
    // other than the intro slot.
    if (index >= 0 && index < kToolDialogSlots && index != tool_slot::kIntro) {
      RecordRequest({std::string(request_target::kToolDialog), {}, {}, {}, index, 0, 0, {}});
    }
    return;
  }
  if (shownToolDialog_ && shownToolDialog_ != dialog) shownToolDialog_->OnClose(0, 0);
  // Each slot is placed only the first time it opens; later openings keep the place the window
  // had. The font is set every time.
  if (std::find(placedTools_.begin(), placedTools_.end(), index) == placedTools_.end()) {
    dialog->PlaceWindow();
    placedTools_.push_back(index);
  }
  dialog->SetFont(UiFont());
  dialog->ShowTool(static_cast<int>(plat::ShowMode::Show));
  shownToolDialog_ = dialog;
}

int MainWindow::OpenPanel(int id, std::string_view section, int parameter, int secondParameter) {
  // Whatever panel, second dialog or big window is open is asked to close first.
  OnNotify(524, 0);
  PanelRequest request = MakePanelRequest(id, section, parameter, secondParameter);
  // When the request asks for a big window instead, that fixed big window opens and nothing is
  // recorded as a panel.
  if (request.bigWindowInstead) {
    if (!EnterMainScreen(1)) return 0;
    return OpenBigWindow(20, "1t_f1", 0);
  }
  // The last field holds the range as "first-last" when rangeLast is nonzero, so 3 and 7 give
  // "3-7". Otherwise it holds "masks" or stays empty.
  RecordRequest({std::string(request_target::kPanel), request.windowClass, request.section,
                 request.file, id, parameter, secondParameter,
                 request.rangeLast
                     ? std::to_string(request.rangeFirst) + "-" + std::to_string(request.rangeLast)
                     : std::string(request.masks ? "masks" : "")});
  // A panel built elsewhere counts as opened once its request is recorded; the current panel is
  // left as it is.
  if (IsPanelBuiltElsewhere(id)) return 1;
  panelOwner_ = window_;
  CloseCurrentPanel();
  PanelToOpen toOpen{id, std::string(section), parameter, secondParameter, std::nullopt};
  // The games statistics start from the article on screen when it names an edition.
  if (Navigator().HasView()) toOpen.articleTitle = Navigator().CurrentName();
  panel_ = OpenDescribedPanel(toOpen, window_);
  // When the panel could not be made, the function returns 0 and currentPanel_ keeps its previous
  // value.
  if (!panel_) return 0;
  currentPanel_ = &panel_->AsCurrentPanel();
  return 1;
}

}  // namespace lexo
