// The button collection tool window: hover pictures and presses through its collection part.
#include "tools/button_collection_dialog.h"

namespace lexo {

// The collection part is built after the ToolDialog base and reads its keys from the same record;
// collectionId becomes the id carried in every press report the part posts.
ButtonCollectionDialog::ButtonCollectionDialog(PopupCreateInfo& record,
                                               DefaultWindowClass* ownerObject, int collectionId)
    : ToolDialog(kButtonCollectionDialogClassName, record, ownerObject),
      part_(record, collectionId) {
  // Kind and tag take the same base value, so both identify the window as a button collection tool
  // window.
  SetKind(kButtonCollectionDialogKindBase);
  SetTag(kButtonCollectionDialogKindBase);
}

ButtonCollectionDialog::~ButtonCollectionDialog() = default;

Answer ButtonCollectionDialog::OnNotify(std::uint32_t code, SecondParam value) {
  // For a hover change, value is the object pointer; the part updates its picture first, and the
  // base dialog still handles the notification afterwards.
  if (code == notify::kHoverChanged) {
    if (InterfaceObject* button = ObjectAt(reinterpret_cast<const void*>(value))) {
      part_.HoverChanged(*this, *button, ObjectName(button));
    }
    return ToolDialog::OnNotify(code, value);
  }
  // A Go action on a button becomes a press report and is answered 0 here, so the base dialog
  // never sees it.
  if (code == notify::kActionBase + action::kGo) {
    part_.ReportButton(*this, reinterpret_cast<const void*>(value));
    return 0;
  }
  return ToolDialog::OnNotify(code, value);
}

void ButtonCollectionDialog::OnLayout(const plat::Rect& edges) {
  // dx is the new width minus the current window width, so "R..." objects move by the growth; for
  // example, edges 400 wide over a 350-wide window moves them 50 right. This runs before the base
  // layout changes the window.
  if (window_) KeepRightObjects(objects_, edges.Width() - plat::WindowRect(window_).Width());
  ToolDialog::OnLayout(edges);
}

void ButtonCollectionDialog::SetButtonState(int index, int state) {
  // An index outside the table does nothing, and an entry without an object is skipped;
  // DrawContext::None() changes the state without repainting.
  if (index < 0 || index >= objects_.Count()) return;
  if (InterfaceObject* object = objects_[index].object.get()) {
    object->SetState(state, DrawContext::None());
  }
}

}  // namespace lexo
