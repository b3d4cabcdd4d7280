// ToolDialog, the base of the reader's tool windows beside the article view (history, find,
// dictionary, bookmarks ...): placement from SIZE or a saved position, hide-on-close, the go
// request to the owner, and the hooks the owner calls on disk changes and journal replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dialogs/popup_window.h"
#include "shell/journal.h"

namespace lexo {

inline constexpr const char* kToolDialogClassName = "xNavigateWindow";

namespace notify {
inline constexpr std::uint32_t kToolDialogClosed = 519;  // value: the tool dialog
}  // namespace notify

// A saved position "%u,%u": two unsigned decimal numbers and a comma, nothing else. Values
// written from a negative left or top come back as the same negative numbers.
std::optional<plat::Point> ParseSavedPosition(std::string_view text);

class ToolDialog : public PopupWindow {
 public:
  // Built from the record's section; `ownerObject` opened the tool (normally the main window)
  // and gets its notifications. SIZE is read as {dx, dy, width, height}: the start rectangle,
  // offset from the owner's top-left corner.
  ToolDialog(const char* className, PopupCreateInfo& record, DefaultWindowClass* ownerObject);

  const char* ClassName() const override { return kToolDialogClassName; }
  // Saves the position (main-window owner and SetSaveCoord), tells the owner (519) and hides;
  // the window stays.
  Answer OnClose(FirstParam first, SecondParam second) override;

  // Forget every title and word-wheel handle, and take the current ones; nothing here.
  virtual void ReleaseTitles() {}
  virtual void AttachTitles() {}
  // The saved position or the start rectangle next to the owner, kept on screen, then laid
  // out for the client area.
  virtual void PlaceWindow();
  // Shows (a show mode) or hides (0) the window.
  virtual void ShowTool(int mode);
  // A journal record this dialog wrote comes back on a step; nothing here.
  virtual void RestoreState(const JournalRecord& record) { (void)record; }

  // Posts the owner 16, sends it (code, value) and answers what it answered. With `closeFlag`
  // and SetAutoClose on (main-window owner) the dialog then closes itself; otherwise it takes
  // the focus and refreshes its hover states at the pointer.
  Answer GoRequest(std::uint32_t code, SecondParam value, bool closeFlag);

  DefaultWindowClass* OwnerObject() const { return ownerObject_; }
  const plat::Placement& StartRect() const { return startRect_; }
  // The settings key of the saved position: "Pos" and the window's class name.
  virtual std::string PositionKey() const;

 protected:
  bool OwnerIsMainWindow() const;

 private:
  DefaultWindowClass* ownerObject_ = nullptr;
  plat::Placement startRect_;
};

}  // namespace lexo
