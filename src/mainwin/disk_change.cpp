// Finding the disk the reader asked for: RequireDisk with its prompt, titles handed back and
// taken again after a change, and the watch that asks for the disk back when it disappears.
#include <algorithm>
#include <cstdio>

#include "dialogs/modal_message.h"
#include "mainwin/article_views.h"
#include "mainwin/main_window.h"
#include "mainwin/views_navigator.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_box.h"
#include "shell/disk.h"
#include "shell/folders.h"
#include "shell/product.h"
#include "shell/title_set.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// RequireDisk refuses disk numbers above this with the MESS_8CD message, except kAnyDisk and
// kRecheckDisk, which pass although both may be larger.
constexpr int kMaxDiskNumber = 2;
constexpr int kRecheckDisk = 10;

// Each disk has its own prompt section in the program description file; disk 2, for example, gives
// "DISK2MESSAGE".
std::string DiskPromptSection(int disk) {
  return "DISK" + std::to_string(disk) + "MESSAGE";
}

// Clears the in-progress mark on every way out.
class DiskChangeMark {
 public:
  // Restores the earlier value instead of clearing to false, so a nested RequireDisk leaves an
  // outer call's mark set when it returns; while the mark is set, WatchDiskRemoval does nothing.
  DiskChangeMark() : was_(DiskChangeInProgress()) { DiskChangeInProgress() = true; }
  ~DiskChangeMark() { DiskChangeInProgress() = was_; }
  DiskChangeMark(const DiskChangeMark&) = delete;
  DiskChangeMark& operator=(const DiskChangeMark&) = delete;

 private:
  bool was_;
};

// The window comes back without activation, so it does not take the focus;
// RestoreWindowsAfterPrompt gives the focus back itself afterwards.
void ShowIfSaved(bool shown, plat::Window window) {
  if (shown && window) plat::ShowWindow(window, plat::ShowMode::ShowNoActivate);
}

plat::Window WindowOf(PopupWindow* dialog) {
  return dialog ? dialog->Handle() : plat::Window();
}

}  // namespace

// Process-wide copy of the disk in use, set by RequireDisk together with currentDisk_; 0 means
// none yet, and WatchDiskRemoval then does not watch.
int& CurrentDiskNumber() {
  static int disk = 0;
  return disk;
}

bool& DiskChangeInProgress() {
  static bool inProgress = false;
  return inProgress;
}

// Returns the modal dialog's answer, which callers treat as success only when it is 1; a
// non-cancellable prompt has its cancel choice disabled.
int MainWindow::RunDiskPrompt(int disk, bool cancellable) {
  PopupCreateInfo record = SharedCreateInfo();
  record.section = DiskPromptSection(disk);
  record.file = ProgramDescriptionFile();
  record.frameFlags = frame_flag::kClose;
  record.textFont = UiFont();
  record.reservedEntries = 0;
  auto* prompt = new SelectDiskDialog(record, this, disk);
  if (!cancellable) prompt->DisableCancel();
  return prompt->RunModal();
}

// Visibility is recorded before hiding, so RestoreWindowsAfterPrompt shows again only the windows
// that were up; each call must be paired with RestoreWindowsAfterPrompt, which empties saved_.
void MainWindow::SaveWindowsForPrompt() {
  saved_.focus = plat::FocusWindow();
  saved_.toolDialog = shownToolDialog_ && plat::IsWindowVisible(shownToolDialog_->Handle());
  saved_.secondDialog = secondDialog_ && plat::IsWindowVisible(secondDialog_->Handle());
  plat::Window panel = currentPanel_ ? currentPanel_->PanelWindow() : plat::Window();
  saved_.panel = panel && plat::IsWindowVisible(panel);
  for (plat::Window w : {WindowOf(shownToolDialog_), WindowOf(secondDialog_), panel}) {
    if (w) plat::ShowWindow(w, plat::ShowMode::Hide);
  }
}

void MainWindow::RestoreWindowsAfterPrompt() {
  ShowIfSaved(saved_.toolDialog, WindowOf(shownToolDialog_));
  ShowIfSaved(saved_.secondDialog, WindowOf(secondDialog_));
  ShowIfSaved(saved_.panel, currentPanel_ ? currentPanel_->PanelWindow() : plat::Window());
  // IsWindow is checked because the window that had the focus may be gone once the prompt closes.
  if (saved_.focus && plat::IsWindow(saved_.focus)) plat::SetFocus(saved_.focus);
  saved_ = {};
}

// Kind 2 always answers 1. Kind 1 asks again for the current disk (the argument is ignored) and
// keeps windows hidden during the search too. Other kinds search first and prompt only when that
// fails. Kind 0 then records the disk as pending and current and answers 1; any other kind answers
// the disk number. A refused prompt answers 0.
int MainWindow::RequireDisk(int kind, int disk) {
  if (kind == 2) return 1;
  // Disk 3 is refused here, for example, while disk 10 passes.
  if (disk > kMaxDiskNumber && disk != kAnyDisk && disk != kRecheckDisk) {
    ShowMessage("MESS_8CD", this);
    return 0;
  }
  // Lives until every return below, so prompts shown here never trigger the removal watch.
  DiskChangeMark mark;
  // Article views leave their highlights and pop-ups here, once they exist.
  if (kind == 1) disk = currentDisk_;
  DiskRequest request{disk, DiskDir()};

  if (kind == 1) {
    SaveWindowsForPrompt();
    // The prompt runs only when LocateDisk fails, and only an answer of 1 counts as found.
    if (LocateDisk(request) || RunDiskPrompt(disk, true) == 1) {
      previousPendingDisk_ = pendingDisk_;
      pendingDisk_ = 0;
      currentDisk_ = disk;
      CurrentDiskNumber() = disk;
      RestoreWindowsAfterPrompt();
      return 1;
    }
    // On refusal the pending disk, if any, is asked for once more; that prompt's answer is
    // ignored.
    if (pendingDisk_) RunDiskPrompt(pendingDisk_, true);
    RestoreWindowsAfterPrompt();
    return 0;
  }

  // The focus is taken before the search because the prompt branch restores its own saved focus
  // only when it runs; this one is given back on every successful path.
  plat::Window focus = plat::FocusWindow();
  int answer = LocateDisk(request);
  if (!answer) {
    SaveWindowsForPrompt();
    answer = RunDiskPrompt(disk, true);
    if (answer != 1) {
      // The disk already in use is asked for again only when content from it has been loaded.
      if (currentDisk_ && diskContentLoaded_) RunDiskPrompt(currentDisk_, true);
      RestoreWindowsAfterPrompt();
      return 0;
    }
    RestoreWindowsAfterPrompt();
  }
  if (focus && plat::IsWindow(focus)) plat::SetFocus(focus);
  if (kind == 0) {
    previousPendingDisk_ = pendingDisk_;
    pendingDisk_ = disk;
    currentDisk_ = disk;
    CurrentDiskNumber() = disk;
    return 1;
  }
  // Disk 1 is answered as 2 when the disk folder also holds disk 2.
  if (disk == 1 && HoldsDisk(DiskDir(), 2)) return 2;
  return disk;
}

void MainWindow::AddTitleParticipant(TitleParticipant* participant) {
  // Null is ignored, but duplicates are not; RemoveTitleParticipant erases every copy of the
  // pointer.
  if (participant) participants_.push_back(participant);
}

void MainWindow::RemoveTitleParticipant(TitleParticipant* participant) {
  std::erase(participants_, participant);
}

// Every borrower releases before OpenTitleSet replaces the set and attaches only after Current()
// is rebuilt, so none holds a title of the old set across the change.
void MainWindow::ReattachTitles() {
  for (TitleParticipant* p : participants_) p->ReleaseTitles();
  for (ToolDialog* tool : toolDialogs_) {
    if (tool) tool->ReleaseTitles();
  }
  if (views_) ReleaseViewTitles(*views_);
  if (views_) views_->ReleasePreviewTitles();
  if (views_) views_->ReleaseSeeAlsoTitles();
  ReleaseMediaToolTitles();
  OpenTitleSet(currentDisk_);
  // Refilled before any attach, since attach calls such as AttachFindTitles read Current().
  Current() = {Titles().mainTitle, Titles().mediaTitle, Titles().indexWheel, Titles().mediaWheel};
  for (TitleParticipant* p : participants_) p->AttachTitles();
  for (ToolDialog* tool : toolDialogs_) {
    if (tool) tool->AttachTitles();
  }
  if (views_) views_->RestorePreviewTitles(Titles().mediaTitle);
  if (views_) AttachViewTitles(*views_);
  if (views_) views_->AttachSeeAlsoTitles();
  AttachMediaToolTitles();
}

// Blocks in system-modal message boxes, checking again after each one is dismissed, until the
// current disk is present; the loop has no other way out.
void MainWindow::WatchDiskRemoval() {
  int disk = CurrentDiskNumber();
  if (disk == 0 || DiskChangeInProgress()) return;
  // The message names the current disk number.
  std::string message =
      std::string("Для продолжения работы энциклопедии необходимо вставить диск "_cp) +
      std::to_string(disk) + std::string(" и нажать ОК"_cp);
  while (!CurrentDiskPresent(disk)) {
    plat::RunMessageBox(window_, message, kProductTitle, plat::message_box::kSystemModal);
  }
}

}  // namespace lexo
