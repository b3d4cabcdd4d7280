// Start-up, the message loop and shutdown. This file sits above the rest of the program: it
// builds the main window that everything else hangs on.
#include "shell/viewer.h"

#include <cstdlib>

#include "article/display_glue.h"
#include "dialogs/popup_create_info.h"
#include "mainwin/intro_window.h"
#include "mainwin/main_window.h"
#include "mv/compat_display.h"
#include "mv/global_memory.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/keyboard_layout.h"
#include "plat/message_box.h"
#include "plat/messages.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "shell/product.h"
#include "shell/qrm.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// The module instance as the title runtime and the start-up library take it.
const int kInstanceToken = 0;
const void* InstanceHandle() {
  return &kInstanceToken;
}

// Blocks of the title runtime come from here and go back here: a size word before the bytes.
mv::GlobalHandle AllocateBlock(std::size_t bytes) {
  auto* block = static_cast<std::size_t*>(std::calloc(1, sizeof(std::size_t) + bytes));
  if (!block) return nullptr;
  *block = bytes;
  return block;
}
void* LockBlock(mv::GlobalHandle handle) {
  return handle ? static_cast<std::size_t*>(handle) + 1 : nullptr;
}
void UnlockBlock(mv::GlobalHandle) {}
std::size_t BlockSize(mv::GlobalHandle handle) {
  return handle ? *static_cast<std::size_t*>(handle) : 0;
}
void ReleaseBlock(mv::GlobalHandle handle) {
  std::free(handle);
}
constexpr mv::GlobalMemory kViewerMemory{&AllocateBlock, &LockBlock, &UnlockBlock, &BlockSize,
                                         &ReleaseBlock};

bool MakeMarker(plat::Window& marker) {
  plat::RegisterWindowClass({kMarkerClassName, 0, std::nullopt, plat::Brush::Null(), nullptr});
  if (!plat::IsWindowClassRegistered(kMarkerClassName)) return false;
  plat::WindowCreateInfo create;
  create.className = kMarkerClassName;
  create.text = kMarkerWindowText;
  create.style = plat::window_style::kPopup;
  marker = plat::CreateWindow(create);
  return static_cast<bool>(marker);
}

void FillMainRecord() {
  PopupCreateInfo& record = SharedCreateInfo();
  record = PopupCreateInfo();
  record.caption = "?maincap";
  record.border = "?border_1";
  record.background = "?bk_titul";
  record.frameButtons = "?mainbut";
  record.caretBlink = 1;
  record.cursor = plat::CursorShape::Arrow;
  record.sizingCursors = {plat::ProgramCursor(182), plat::ProgramCursor(176),
                          plat::ProgramCursor(181), plat::ProgramCursor(179)};
  record.frameFlags = kMainFrameFlags;
  record.icon = kProgramIcon;
  record.classStyle = kMainClassStyle;
  record.textFont = UiFont();
  record.section.clear();
  record.file = ProgramDescriptionFile();
  record.tableStride = 1;
}

}  // namespace

void PumpPendingMessages() {
  plat::Message message;
  while (plat::NextMessage(message)) {
    if (message.code == plat::msg::kQuit) {
      // The loop that waits outside the long title operation ends the run.
      plat::PostQuit(static_cast<int>(message.first));
      return;
    }
    plat::TranslateKeys(message);
    plat::Dispatch(message);
  }
}

Viewer::Viewer() = default;

Viewer::~Viewer() {
  Shutdown();
}

int Viewer::Start(const ViewerOptions& options) {
  if (options.takeInstanceLock) {
    // One copy per reader: the lock is named after the settings folder too.
    auto lock = plat::SingleInstanceLock::Acquire(std::string(kMarkerWindowText) + ":" +
                                                  plat::cp1251::ToUtf8(plat::SettingsFolder()));
    if (!lock) return kExitFailure;
    lock_.emplace(std::move(*lock));
  }
  if (!MakeMarker(marker_)) {
    plat::ShowMessageBox("Какие-то проблемы"_cp, "Error", plat::message_box::kOk);
    lock_.reset();
    return kExitFailure;
  }
  SetFolders(Instance{});
  if (!options.programFolder.empty()) SetProgramFolder(options.programFolder);
  // A second run in the same process starts from the program folder again.
  SetFolders(std::nullopt, options.diskFolder.empty() ? ProgramDir() : options.diskFolder);
  ResetDescriptionFiles();
  UiFont();
  plat::SeedRandom(options.headless ? kHeadlessSeed : plat::WallClockSeconds());
  for (int cursor : kProgramCursors) plat::ProgramCursor(cursor);
  store_ = std::make_unique<PictureStore>();
  SetProcessPictureStore(store_.get());
  sounds_ = std::make_unique<SoundPlayer>();
  InitQRM(OnDisk(""), InDiskData(""), std::string(kProductTitle).c_str(), &kInstanceToken,
          store_.get(), sounds_.get());
  // The still intro stands whatever SetPlayIntro says: there is no video to play first.
  std::unique_ptr<IntroWindow> intro = IntroWindow::Create({});
  MVSetInstance(InstanceHandle());
  mv::SetGlobalMemory(kViewerMemory);
  InstallTopicDisplayGlue();
  runtimeStarted_ = true;
  pictureTitle_ = hMVTitleOpen(InProgramDir("Media2.m14").c_str());
  FillMainRecord();
  SetMessagePump(&PumpPendingMessages);
  main_ = std::make_unique<MainWindow>(SharedCreateInfo(), options.fillWorkArea);
  main_->SetSoundPlayer(sounds_.get());
  if (intro) {
    intro->Send(plat::msg::kCommand, 0, 0);
    intro.reset();
  }
  if (main_ && main_->Handle()) {
    plat::ShowWindow(main_->Handle(), plat::ShowMode::Show);
    plat::SetMainWindow(main_->Handle());
    plat::SendMessage(main_->Handle(), plat::msg::kInputLanguageRequest, 1,
                      static_cast<plat::SecondParam>(plat::kRussianLayout));
  }
  return 0;
}

int Viewer::Loop() {
  plat::Message message;
  idleWaits_ = 0;
  stepWaits_ = 0;
  while (true) {
    if (plat::NextMessage(message)) {
      if (message.code == plat::msg::kQuit) return static_cast<int>(message.first);
      plat::TranslateKeys(message);
      plat::Dispatch(message);
      continue;
    }
    CurrentPanel* panel = main_ ? main_->GetCurrentPanel() : nullptr;
    if (panel && panel->IdleStep() == 1) {
      // An animating panel: wait a little, never spin.
      ++stepWaits_;
      plat::WaitForMessage(kIdleStepWaitMs);
    } else {
      ++idleWaits_;
      plat::WaitForMessage();
    }
  }
}

void Viewer::Shutdown() {
  main_.reset();
  if (runtimeStarted_) RemoveTopicDisplayGlue();
  SetMessagePump(nullptr);
  CloseTitleSet();
  if (pictureTitle_) MVTitleClose(pictureTitle_);
  pictureTitle_ = 0;
  if (runtimeStarted_) MVTerminate(InstanceHandle());
  runtimeStarted_ = false;
  SetProcessPictureStore(nullptr);
  store_.reset();
  sounds_.reset();
  if (marker_ && plat::IsWindow(marker_)) plat::DestroyWindow(marker_);
  marker_ = {};
  lock_.reset();
}

}  // namespace lexo
