// A button collection as a tool window (sections SELBUTn): it reports its presses like the
// bars of the article view and lives in the tool window slot beside the article.
#pragma once

#include "dialogs/tool_dialog.h"
#include "tools/button_collection.h"

namespace lexo {

inline constexpr const char* kButtonCollectionDialogClassName = "xButtonCollectionNavigate";
inline constexpr int kButtonCollectionDialogKindBase = 60;

class ButtonCollectionDialog : public ToolDialog {
 public:
  // The collection part reads its keys from the same record and shares the dialog's objects.
  ButtonCollectionDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject,
                         int collectionId);
  ~ButtonCollectionDialog() override;

  const char* ClassName() const override { return kButtonCollectionDialogClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void OnLayout(const plat::Rect& edges) override;

  void SetButtonState(int index, int state);
  const CollectionPart& Part() const { return part_; }

 private:
  CollectionPart part_;
};

}  // namespace lexo
