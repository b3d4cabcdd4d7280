// The dialog's notification handling and the requests behind it: context menus and their
// commands, the clipboard, the edit-and-list helpers and saving a picture.
#include <cstdio>

#include "dialogs/popup_window.h"
#include "dialogs/save_picture.h"
#include "objects/object_families.h"
#include "plat/clipboard.h"
#include "plat/cp1251.h"
#include "plat/error_text.h"
#include "plat/file_chooser.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_box.h"
#include "plat/message_params.h"
#include "plat/path.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
namespace mc = menu_command;

// Selection flags of topic panes.
constexpr int kTextSelected = 4;
// Both flags together make 6 (4 | 2), the value ShowContextMenu compares against before offering
// select-all.
constexpr int kTitleSelected = 2;

std::string Counter(int number, int count) {
  char text[32];
  // For example, Counter(3, 10) gives "3 / 10"; snprintf truncates rather than overruns the 32
  // bytes.
  std::snprintf(text, sizeof text, "%d / %d", number, count);
  return text;
}

void ReportFailure() {
  // The text comes from the last platform error, so this runs straight after the call that failed.
  plat::ShowMessageBox(plat::LastErrorText(), "Error", plat::message_box::kIconInformation);
}

}  // namespace

Answer PopupWindow::OnNotify(std::uint32_t code, SecondParam value) {
  // Codes handled here return at once; a switch tooltip not from a frame button and any unlisted
  // code leave the switch and go to every object.
  switch (code) {
    case notify::kEraseRect:
      // A null rectangle or a dialog without a window paints nothing, and the answer is still 0.
      if (const auto* rect = reinterpret_cast<const plat::Rect*>(value); rect && window_) {
        plat::WindowCanvas canvas(window_);
        canvas->FillRect(*rect, plat::Brush::White());
      }
      return 0;
    case notify::kStartRepeatDelay:
      plat::StartTimer(window_, dialog_timer::kRepeatDelay, dialog_timer::kDelayMs);
      return 0;
    case notify::kStartTooltipDelay:
      plat::StartTimer(window_, dialog_timer::kTooltipDelay, dialog_timer::kDelayMs);
      return 0;
    case notify::kStopTimers:
      plat::StopTimer(window_, dialog_timer::kTooltipDelay);
      plat::StopTimer(window_, dialog_timer::kRepeatDelay);
      // kStopTimers stops all three dialog timers, while kStopRepeat below stops only the repeat.
      plat::StopTimer(window_, dialog_timer::kRepeat);
      return 0;
    case notify::kStartRepeat:
      plat::StartTimer(window_, dialog_timer::kRepeat, dialog_timer::kRepeatMs);
      return 0;
    case notify::kStopRepeat:
      plat::StopTimer(window_, dialog_timer::kRepeat);
      return 0;
    case notify::kButtonReleased:
    case notify::kSlideStarting:
    case notify::kSlideFinished:
    case 15:
    case notify::kHideTooltip:
    case notify::kShowTooltip:
    case notify::kShowButtonTooltip:
    case 37:
    case notify::kHelp:
    case notify::kHistoryStep:
      // These go only to the owner, and its answer is passed back; the dialog's objects never see
      // them.
      return SendToOwner(code, value);
    case notify::kShowSwitchTooltip:
      // From a frame switch this asks for its tooltip; only objects' 19s are wheel turns.
      if (IsFrameButton(reinterpret_cast<const void*>(value))) return SendToOwner(code, value);
      break;
    case notify::kScrollerMoved:
      // Only list-type objects get scroller moves, with the same last argument the broadcast below
      // uses.
      for (int i = 0; i < objects_.Count(); ++i) {
        if (IsListType(objects_[i].type)) objects_[i].object->Notify(window_, code, value, 1);
      }
      return 0;
    case notify::kTextFieldMenu:
    case notify::kPictureMenu:
    case notify::kTopicPaneMenu:
      // The notify code itself serves as the menu kind remembered for the command that follows.
      ShowContextMenu(static_cast<int>(code), value);
      return 0;
    case notify::kReleaseCapture:
      // -1 means no object holds the capture.
      captured_ = -1;
      ReleaseOwnCapture();
      return 0;
    case notify::kTakeCapture:
      // An object pointer not found in this dialog takes no capture; otherwise captured_ records
      // its index.
      if (int index = objects_.IndexOf(reinterpret_cast<const void*>(value)); index >= 0) {
        captured_ = index;
        plat::SetCapture(window_);
      }
      return 0;
    case notify::kPutClipboardText:
      // A null text pointer puts nothing on the clipboard.
      if (const auto* text = reinterpret_cast<const char*>(value)) plat::PutClipboardText(text);
      return 0;
    case notify::kGetClipboardText:
      // The answer points into the dialog, valid until the next request.
      clipboardCopy_ = plat::ClipboardText().value_or(std::string());
      // An empty clipboard gives a pointer to an empty string, never null.
      return reinterpret_cast<Answer>(clipboardCopy_.c_str());
    case notify::kCloseRequest:
      OnClose(0, 0);
      return 0;
    default:
      break;
  }
  for (int i = 0; i < objects_.Count(); ++i) {
    // Each object gets every remaining code and decides whether it concerns it; the answer is 0
    // regardless.
    objects_[i].object->Notify(window_, code, value, 1);
  }
  return 0;
}

// ---- context menus ----

void PopupWindow::ShowContextMenu(int kind, SecondParam value) {
  plat::PopupMenu& menu = plat::SharedPopupMenu();
  // The one shared menu is rebuilt on each call; the object and kind are kept because the choice
  // comes back later as a WM_COMMAND to OnCommand.
  menu.Clear();
  contextObject_ = reinterpret_cast<const void*>(value);
  contextKind_ = kind;
  InterfaceObject* object = ObjectAt(contextObject_);
  if (kind == static_cast<int>(notify::kTextFieldMenu)) {
    if (auto* field = dynamic_cast<TextFieldFamily*>(object)) {
      std::optional<std::string> clip = plat::ClipboardText();
      // Paste is offered only when the clipboard holds text and the field reports that it fits.
      if (clip && field->PasteFits(*clip)) {
        menu.AddItem(mc::kPaste, "Вставить"_cp);
      }
      if (field->HasSelection()) {
        menu.AddItem(mc::kCut, "Вырезать"_cp);
        menu.AddItem(mc::kCopy, "Копировать"_cp);
      }
      // Select-all needs some text that is not already wholly selected.
      if (field->TextLength() > 0 && !field->WhollySelected()) {
        menu.AddItem(mc::kSelectAll, "Выделить все"_cp);
      }
    }
  } else if (kind == static_cast<int>(notify::kPictureMenu)) {
    menu.AddItem(mc::kCopy, "Копировать"_cp);
    // Saving is offered for a picture pane, or for a topic view either of whose two panes is one.
    bool picture = object && object->ClassCode() == class_code::kPicturePane;
    if (!picture && object && object->ClassCode() == class_code::kTopicView) {
      if (auto* view = dynamic_cast<TopicViewFamily*>(object)) {
        for (int pane = 0; pane < 2; ++pane) {
          InterfaceObject* part = view->Pane(pane);
          if (part && part->ClassCode() == class_code::kPicturePane) picture = true;
        }
      }
    }
    if (picture) menu.AddItem(mc::kSavePicture, "Сохранить рисунок"_cp);
    menu.AddSeparator();
    menu.AddItem(mc::kPaste, "Печать"_cp);
  } else if (kind == static_cast<int>(notify::kTopicPaneMenu)) {
    auto* pane = dynamic_cast<TopicPaneFamily*>(object);
    // Without a topic pane both flag sets are 0, which gives the full list of select entries.
    int s = pane ? pane->SelectionFlags() : 0;
    int u = pane ? pane->SecondFlags() : 0;
    if (s & kTextSelected) menu.AddItem(mc::kCopy, "Скопировать текст"_cp);
    if (s & kTitleSelected) menu.AddItem(mc::kCut, "Скопировать заголовок"_cp);
    if (s != 0) menu.AddSeparator();
    bool added = false;
    // For example, s = 4 and u = 0 give copy text, a separator, select title, select all (s is not
    // 6), a separator and the print entry.
    if (!(s & kTextSelected) && !(u & kTextSelected)) {
      menu.AddItem(mc::kSelectText, "Выделить текст"_cp);
      added = true;
    }
    if (!(s & kTitleSelected) && !(u & kTitleSelected)) {
      menu.AddItem(mc::kSelectTitle, "Выделить заголовок"_cp);
      added = true;
    }
    if (u == 0 && s != (kTextSelected | kTitleSelected)) {
      menu.AddItem(mc::kSelectAll, "Выделить все"_cp);
      added = true;
    }
    if (added) menu.AddSeparator();
    menu.AddItem(mc::kPaste, "Печать статьи"_cp);
  }
  // The menu opens at the pointer and sends its choice to this window.
  plat::TrackPopupMenu(menu, plat::PointerPosition(), window_);
}

Answer PopupWindow::OnCommand(FirstParam first, SecondParam second) {
  // Only the low word of the first parameter carries the command id.
  std::uint32_t command = plat::LowWord(first);
  // Ids from mc::kCopy through mc::kSavePicture are taken as context-menu choices; any other
  // command goes to the base class.
  if (command >= mc::kCopy && command <= mc::kSavePicture) {
    RunContextCommand(command);
    return 0;
  }
  return DefaultWindowClass::OnCommand(first, second);
}

void PopupWindow::RunContextCommand(std::uint32_t command) {
  if (contextKind_ == static_cast<int>(notify::kTextFieldMenu)) {
    // The field may have gone since the menu opened: it is looked for again.
    auto* field = dynamic_cast<TextFieldFamily*>(ObjectAt(contextObject_));
    // A field that is no longer there makes the command do nothing.
    if (!field) return;
    switch (command) {
      case mc::kCopy:
        field->CopySelection();
        break;
      case mc::kCut:
        field->CutSelection();
        break;
      case mc::kPaste:
        field->Paste();
        break;
      case mc::kSelectAll:
        field->SelectAll();
        break;
      default:
        break;
    }
    return;
  }
  bool picture = contextKind_ == static_cast<int>(notify::kPictureMenu);
  bool pane = contextKind_ == static_cast<int>(notify::kTopicPaneMenu);
  // mc::kPaste is the entry the picture and topic-pane menus add for printing.
  if (command == mc::kPaste) {
    if (picture) PrintPicture();
    if (pane) NotifyMainWindow();
    return;
  }
  // In a picture menu, save and copy reach ViewCommand; in a topic-pane menu every command other
  // than kPaste does.
  if (command == mc::kSavePicture || (command == mc::kCopy && (picture || pane)) ||
      (pane && command != mc::kCopy)) {
    ViewCommand();
  }
}

void PopupWindow::ViewCommand() {
  // The main window is found by class name and sent the request synchronously; without one nothing
  // happens, as in NotifyMainWindow below.
  if (plat::Window main = plat::FindWindow(kMainWindowClassName)) {
    plat::SendMessage(main, WM_XNOTIFY, notify::kMainWindowRequest, 0);
  }
}

void PopupWindow::NotifyMainWindow() {
  if (plat::Window main = plat::FindWindow(kMainWindowClassName)) {
    plat::SendMessage(main, WM_XNOTIFY, notify::kMainWindowRequest, 0);
  }
}

void PopupWindow::PrintPicture() {
  // The kind is switched for this one call so RunContextCommand takes the pane branch, then set
  // back to the picture menu.
  contextKind_ = static_cast<int>(notify::kTopicPaneMenu);
  RunContextCommand(mc::kPaste);
  contextKind_ = static_cast<int>(notify::kPictureMenu);
}

void PopupWindow::CopyToClipboard(InterfaceObject* first, InterfaceObject* second) {
  std::string text;
  // The texts of up to two objects are joined by CRLF; null objects and ones that are not
  // clipboard sources are skipped, and nothing is put when both give nothing.
  for (InterfaceObject* object : {first, second}) {
    auto* source = dynamic_cast<ClipboardFamily*>(object);
    if (!source) continue;
    if (!text.empty()) text += "\r\n";
    text += source->ClipboardText();
  }
  if (!text.empty()) plat::PutClipboardText(text);
}

void PopupWindow::SaveContentPicture() {}

void PopupWindow::SavePicture(InterfaceObject* pictureObject) {
  auto* source = dynamic_cast<PictureFamily*>(pictureObject);
  if (!source) return;
  // The plan decides the format: a bitmap is written from the picture's pixels, otherwise the
  // source file in the disk folder is copied as is.
  PictureSaving plan = PlanPictureSaving(source->PictureName());
  plat::SaveFileRequest request;
  request.owner = window_;
  request.title = "Save Picture";
  request.initialFolder = ProgramDir();
  request.suggestedName = plan.suggested;
  // With an existing file chosen, the chooser asks before the file is replaced.
  request.confirmOverwrite = true;
  if (plan.asBitmap) {
    request.filters = {{"*.BMP", "*.BMP"}, {"*.*", "*.*"}};
    request.defaultExtension = "bmp";
  } else {
    request.filters = {{"*.JPG", "*.JPG"}, {"*.*", "*.*"}};
    request.defaultExtension = "jpg";
  }
  std::optional<std::string> chosen = plat::AskSaveFile(request);
  if (!chosen) return;
  bool saved = false;
  if (plan.asBitmap) {
    const Dib* pixels = source->PicturePixels();
    // Missing pixels give no bytes, which counts as a failure and ends in ReportFailure.
    std::vector<std::uint8_t> bytes =
        pixels ? BitmapFileBytes(*pixels) : std::vector<std::uint8_t>();
    saved =
        !bytes.empty() &&
        plat::WriteWholeFile(
            *chosen, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } else {
    saved = plat::CopyFileReplacing(DiskDir() + plan.source, *chosen);
  }
  if (!saved) ReportFailure();
}

// ---- names, edit and list ----

const char* PopupWindow::ObjectName(const void* object) const {
  int index = objects_.IndexOf(object);
  // An object not in this dialog gives null.
  return index >= 0 ? objects_[index].name.c_str() : nullptr;
}

int PopupWindow::CanProceed(std::string_view) {
  // The base class accepts any text; ListToEdit returns whatever this answers.
  return 1;
}

void PopupWindow::EnableGo() {
  // GO is set back to its normal state after each sync between EDIT and LIST.
  if (InterfaceObject* go = FindObject("GO"))
    go->SetState(object_state::kNormal, DrawContext::Own());
}

void PopupWindow::EditToList(int flag) {
  InterfaceObject* edit = FindObject("EDIT");
  InterfaceObject* listObject = FindObject("LIST");
  auto* list = dynamic_cast<ListFamily*>(listObject);
  if (!edit || !list) return;
  std::string text;
  edit->GetText(text);
  // A nonzero flag first narrows the list by the typed words; an unmatched text leaves the
  // selection alone and the counter shows the first item, for example "1 / 10".
  if (flag) list->SearchWords(text);
  int item = list->FindItem(text);
  if (item >= 0) {
    list->CentreItem(item);
    list->SelectItem(item);
  } else {
    item = 0;
  }
  if (auto* counter = dynamic_cast<TextFieldFamily*>(FindObject("STATIC"))) {
    counter->SetText(Counter(item + 1, list->ItemCount()), DrawContext::Own());
  }
  EnableGo();
}

int PopupWindow::ListToEdit(int flag) {
  InterfaceObject* listObject = FindObject("LIST");
  auto* list = dynamic_cast<ListFamily*>(listObject);
  auto* edit = dynamic_cast<TextFieldFamily*>(FindObject("EDIT"));
  if (!list || !edit) return 0;
  // The list's current item fills the edit, wholly selected so typing replaces it; a nonzero flag
  // reselects it without moving the row.
  int item = list->CurrentItem();
  std::string text = list->ItemText(item);
  edit->SetText(text, DrawContext::Own());
  edit->SelectAll();
  if (flag) list->ReselectKeepingRow(item);
  if (auto* counter = dynamic_cast<TextFieldFamily*>(FindObject("STATIC"))) {
    counter->SetText(Counter(item + 1, list->ItemCount()), DrawContext::Own());
  }
  EnableGo();
  // The list is redrawn after the edit and counter change, and the caller gets CanProceed's
  // verdict on the copied text.
  listObject->Refresh(nullptr);
  return CanProceed(text);
}

}  // namespace lexo
