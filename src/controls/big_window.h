// Big windows: the dialogs the main window opens over everything for a link (a picture, a map,
// a clip, a table, the filter list panel) and keeps until the reader closes them. This base
// holds the window object that opened it and the link's name, and runs the show and close
// protocol: the opener disabled while it is open, each opening and closing journalled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/popup_window.h"

namespace lexo {

// What a big window tells its parent, and the code its panes use for a click.
namespace big_notify {
inline constexpr std::uint32_t kMayClose = 309;     // value: the window; 0 answered keeps it
inline constexpr std::uint32_t kClosed = 310;       // value: the window; the parent deletes it
inline constexpr std::uint32_t kJournalPair = 549;  // value: two record pointers
inline constexpr std::uint32_t kPaneClicked = 240;  // a click on a pane that notifies clicks
}  // namespace big_notify

// Kinds of big windows (the kind and tag fields the main window reads).
namespace big_kind {
inline constexpr int kVideo = 19;  // video and flash pieces
inline constexpr int kFilterList = 20;
inline constexpr int kPicture = 22;
inline constexpr int kPopupText = 29;  // a "?" link: a popup topic of the current title, large
inline constexpr int kMap = 24;
inline constexpr int kSound = 26;
inline constexpr int kAnimation = 32;
inline constexpr int kTable = 33;
}  // namespace big_kind

class BigWindow : public PopupWindow {
 public:
  // The dialog of the record's section, owned by `owner` (its parent for every report);
  // `ownerObject`, when given, is disabled while the window is shown. The name is the link
  // the window was opened for, the text the journal keeps.
  BigWindow(PopupCreateInfo& record, plat::Window owner, DefaultWindowClass* ownerObject,
            std::string_view name);

  using PopupWindow::Show;
  // Disables the opener, shows the window and journals the opening (nothing, then the named
  // window).
  virtual void Show();

  // Asks the parent (309): a refusal keeps the window shown. Otherwise the opener is enabled
  // and focused, the closing journalled and 310 reported; the parent deletes the window then,
  // so nothing of it may be touched after.
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  const std::string& Name() const { return name_; }
  DefaultWindowClass* OwnerObject() const { return ownerObject_; }

 protected:
  // Sends the parent the pair (closed, named) when opening, (named, closed) when closing.
  void JournalShown(bool opening);
  // The opener off while the window is shown, and back on (and focused) when it goes.
  virtual void EnableOpener(bool on);

  DefaultWindowClass* ownerObject_;
  std::string name_;
};

}  // namespace lexo
