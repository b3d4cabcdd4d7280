// The show and close protocol of big windows: the opener disabled and enabled again, the
// journal pairs, and the parent's say on closing.
#include "controls/big_window.h"

#include "shell/journal.h"

namespace lexo {

BigWindow::BigWindow(PopupCreateInfo& record, plat::Window owner, DefaultWindowClass* ownerObject,
                     std::string_view name)
    : PopupWindow(kPopupWindowClassName, record, owner), ownerObject_(ownerObject), name_(name) {}

void BigWindow::JournalShown(bool opening) {
  JournalRecord closed;
  closed.kind = kJournalPopup;
  JournalRecord named;
  named.kind = kJournalPopup;
  named.subKind = kJournalPopupNamed;
  // The name goes without a terminator: the payload's size is its length.
  named.payload.assign(name_.begin(), name_.end());
  const JournalRecord* pair[2] = {opening ? &closed : &named, opening ? &named : &closed};
  SendNotify(owner_, big_notify::kJournalPair, reinterpret_cast<SecondParam>(pair));
}

void BigWindow::EnableOpener(bool on) {
  if (!ownerObject_) return;
  ownerObject_->Enable(on ? 1 : 0);
  if (on) ownerObject_->Focus();
}

void BigWindow::Show() {
  EnableOpener(false);
  PopupWindow::Show(static_cast<int>(plat::ShowMode::Show));
  JournalShown(true);
}

Answer BigWindow::OnClose(FirstParam, SecondParam) {
  SecondParam self = reinterpret_cast<SecondParam>(this);
  if (SendNotify(owner_, big_notify::kMayClose, self) == 0) {
    PopupWindow::Show(static_cast<int>(plat::ShowMode::Show));
    return 0;
  }
  EnableOpener(true);
  JournalShown(false);
  // The parent deletes this window while answering.
  SendNotify(owner_, big_notify::kClosed, self);
  return 0;
}

Answer BigWindow::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == big_notify::kPaneClicked) {
    Post(plat::msg::kClose);
    return 0;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
