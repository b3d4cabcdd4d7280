// The main window's button collection tool windows (SELBUTn): made on first request, kept in
// the tool window slot of the dialog variants, recognised again by their kind.
#include "mainwin/main_window.h"
#include "shell/folders.h"
#include "tools/button_collection_dialog.h"
#include "window/ui_font.h"

namespace lexo {

namespace {
// The slot the one-of-several tool windows share; opening another replaces it.
constexpr int kVariantSlot = 7;
}  // namespace

void MainWindow::OpenButtonCollection(int number) {
  if (!EnterMainScreen(1)) return;
  int kind = kButtonCollectionDialogKindBase + number;
  ToolDialog* present = ToolDialogAt(kVariantSlot);
  if (!present || present->Kind() != kind) {
    if (present && shownToolDialog_ == present) present->OnClose(0, 0);
    PopupCreateInfo record = SharedCreateInfo();
    record.file = DiskDescriptionFile();
    record.section = "SELBUT" + std::to_string(number);
    record.reservedEntries = 0;
    record.frameFlags = frame_flag::kClose | frame_flag::kHelp;
    auto* dialog = new ButtonCollectionDialog(record, this, number);
    dialog->SetKind(kind);
    SetToolDialog(kVariantSlot, dialog, true);
  }
  OpenToolDialog(kVariantSlot);
}

}  // namespace lexo
