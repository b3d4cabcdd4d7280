// The modal message and select-disk dialogs and ShowMessage.
#include "dialogs/modal_message.h"

#include "objects/object_families.h"
#include "objects/text_field.h"
#include "plat/automation.h"
#include "plat/cp1251.h"
#include "plat/file_chooser.h"
#include "plat/input.h"
#include "plat/paint.h"
#include "shell/folders.h"
#include "window/private_messages.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

constexpr std::uint32_t kGoCode = notify::kActionBase + action::kGo;
constexpr std::uint32_t kResetCode = notify::kActionBase + action::kReset;
constexpr std::uint32_t kBrowseCode = notify::kActionBase + kBrowseAction;

plat::Window HandleOf(DefaultWindowClass* owner) {
  return owner ? owner->Handle() : plat::Window();
}

}  // namespace

ModalMessageDialog::ModalMessageDialog(const char* className, PopupCreateInfo& record,
                                       DefaultWindowClass* owner,
                                       std::optional<std::string_view> text)
    : PopupWindow(className ? className : kModalMessageClassName, record, HandleOf(owner)),
      ownerObject_(owner),
      shows_(text.value_or(record.section)) {
  if (!text) return;
  // The font goes in only when the record carries one, and before the text; both calls pass
  // DrawContext::None(), unlike SetFont below, which passes DrawContext::Own().
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    if (record.textFont) edit->SetFont(record.textFont, DrawContext::None());
    edit->SetText(*text, DrawContext::None());
  }
}

void ModalMessageDialog::SetFont(std::shared_ptr<const plat::Font> font) {
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject("EDIT"))) {
    edit->SetFont(std::move(font), DrawContext::Own());
  }
}

// The message is reported to automation by shows_, so a script sees the given text or, failing
// that, the section name.
int ModalMessageDialog::RunModal() {
  plat::ShowWindow(window_, plat::ShowMode::Show);
  plat::automation::NoteBox(shows_);
  plat::Window owner = HandleOf(ownerObject_);
  // The owner stays disabled for the whole loop, so input reaches only the dialog; it is enabled
  // again before the dialog is hidden.
  if (owner) plat::EnableWindow(owner, false);
  int code = 0;
  plat::Message message;
  while (true) {
    // An empty queue makes WaitForMessage block until something arrives instead of spinning; the
    // loop ends only on a quit message, whose first parameter becomes the code.
    if (!plat::NextMessage(message)) {
      plat::WaitForMessage();
      continue;
    }
    if (message.code == plat::msg::kQuit) {
      code = static_cast<int>(message.first);
      break;
    }
    plat::TranslateKeys(message);
    plat::Dispatch(message);
  }
  if (owner) plat::EnableWindow(owner, true);
  plat::ShowWindow(window_, plat::ShowMode::Hide);
  // After this no member may be touched; code is a local, so it outlives the object.
  delete this;
  // The dialog's own answers are 0 and 1; any other quit ends the program, whose loop must
  // still see it.
  if (code != 0 && code != 1) {
    // For example, a quit with code 5 makes RunModal return 0 and posts 5 again, so the next loop
    // out also ends.
    plat::PostQuit(code);
    return 0;
  }
  return code;
}

void ModalMessageDialog::Accept() {
  // The posted 1 is what ends RunModal's loop and becomes its answer.
  plat::PostQuit(1);
}

void ModalMessageDialog::Cancel() {
  InterfaceObject* cancel = FindObject("CANCEL");
  // Cancelling is ignored while a CANCEL object has a nonzero state, as DisableCancel can give it;
  // with no CANCEL object the dialog quits with 0.
  if (!cancel || cancel->State() == 0) plat::PostQuit(0);
}

Answer ModalMessageDialog::OnKeyDown(FirstParam first, SecondParam) {
  // Keys go through OnNotify, so a subclass that overrides OnNotify, Accept or Cancel treats Enter
  // and Escape like its buttons.
  if (first == plat::key::kEscape) OnNotify(kResetCode, 0);
  if (first == plat::key::kEnter) OnNotify(kGoCode, 0);
  return 0;
}

Answer ModalMessageDialog::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == kGoCode) {
    Accept();
    return 0;
  }
  if (code == kResetCode || code == notify::kCloseRequest) {
    Cancel();
    return 0;
  }
  // A message's text is part of its background: the field over it lets it show through.
  if (code == notify::kEraseRect && window_) {
    // A null rectangle falls through to PopupWindow::OnNotify, which paints nothing for it either.
    if (const auto* rect = reinterpret_cast<const plat::Rect*>(value)) {
      plat::WindowCanvas canvas(window_);
      PaintBackgroundUnder(canvas.GetCanvas(), *rect);
      return 0;
    }
  }
  return PopupWindow::OnNotify(code, value);
}

// ---- select disk ----

SelectDiskDialog::SelectDiskDialog(PopupCreateInfo& record, DefaultWindowClass* owner, int disk)
    : ModalMessageDialog(kSelectDiskClassName, record, owner),
      current_(DiskDir()),
      chosen_(DiskDir()),
      disk_(disk) {}

void SelectDiskDialog::DisableCancel() {
  if (InterfaceObject* cancel = FindObject("CANCEL")) {
    cancel->SetState(object_state::kDisabled, DrawContext::Own());
  }
}

void SelectDiskDialog::Accept() {
  DiskRequest request{disk_, chosen_};
  // Only when the folder was never changed is the second, nearby lookup tried; if neither finds
  // the disk, no quit is posted and the prompt stays open.
  bool found = LocateDisk(request) != 0;
  // OK with no folder picked: the reader expects the disk to be found where a set keeps it.
  if (!found && chosen_ == current_) found = LocateDiskNearby(request) != 0;
  if (found) plat::PostQuit(1);
}

void SelectDiskDialog::Browse() {
  // A dismissed chooser leaves chosen_ as it was and accepts nothing.
  std::optional<std::string> folder = plat::AskFolder(window_, "Выбор устройства"_cp, chosen_);
  if (!folder) return;
  chosen_ = *folder;
  // The folder always ends in a backslash, so an empty answer becomes a lone backslash; accepting
  // right away closes the prompt only if the disk is there.
  if (chosen_.empty() || chosen_.back() != '\\') chosen_ += '\\';
  Accept();
}

Answer SelectDiskDialog::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == kBrowseCode) {
    Browse();
    return 0;
  }
  return ModalMessageDialog::OnNotify(code, value);
}

Answer SelectDiskDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // This private message runs the same check as the OK button.
  if (code == kSelectDiskAccept) {
    Accept();
    return 0;
  }
  return ModalMessageDialog::OnMessage(code, first, second);
}

namespace {
std::vector<std::string>& MessageLog() {
  // A function-local static, built on first use and shared by ShowMessage and the two accessors.
  static std::vector<std::string> log;
  return log;
}
}  // namespace

const std::vector<std::string>& ShownMessages() {
  return MessageLog();
}

void ClearShownMessages() {
  MessageLog().clear();
}

int ShowMessage(std::string_view section, DefaultWindowClass* owner) {
  // The section is logged before the dialog is built, so it is in ShownMessages while the message
  // is still open.
  MessageLog().emplace_back(section);
  // A copy of the shared record, so the fields set below do not change it for other dialogs.
  PopupCreateInfo record = SharedCreateInfo();
  record.section = section;
  record.file = ProgramDescriptionFile();
  record.frameFlags = frame_flag::kClose;
  record.textFont = UiFont();
  record.reservedEntries = 0;
  // Made with new because RunModal deletes the dialog; its answer is returned as is.
  auto* dialog = new ModalMessageDialog(kModalMessageClassName, record, owner);
  return dialog->RunModal();
}

}  // namespace lexo
