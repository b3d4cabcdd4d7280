// The combo box: a read-only text field showing the chosen entry, a drop-down button right of
// its text and a list that drops down below it. While the list is open the combo holds the
// dialog's mouse capture, so a press anywhere else only closes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/button_object.h"
#include "objects/list_object.h"
#include "objects/object_families.h"
#include "objects/text_field.h"

namespace lexo {

// What the combo tells its dialog besides the capture requests (51, 52).
namespace combo_notify {
inline constexpr std::uint32_t kChosen = 53;        // an entry was chosen from the list
inline constexpr std::uint32_t kAdded = 54;         // a typed text was added to the list
inline constexpr std::uint32_t kAlreadyThere = 55;  // sent: the typed text is in the list
inline constexpr std::uint32_t kListDoubleClick = 56;
}  // namespace combo_notify

class ComboObject : public InterfaceObject, public ComboFamily, public CompositeFamily {
 public:
  // Which part a press went to.
  enum class Drag { None, Button, Text, List };

  // Reads bounds, background and the EDIT, BUTTON and LIST keys of `file`.
  ComboObject(plat::Window parent, const char* description, std::string_view file,
              std::string_view dataDir);
  ~ComboObject() override;

  // Hides the list, posts 51 and repaints the dialog under it at once.
  void CloseList(DrawContext redraw);
  void OpenList();
  bool IsOpen() const { return open_; }
  // The next Enter replaces the list's first entry instead of adding one.
  void SetReplace(bool on) { replace_ = on; }
  bool Replace() const { return replace_; }
  Drag DragPart() const { return drag_; }

  TextFieldObject& TextPart() const { return *text_; }
  ButtonObject& ButtonPart() const { return *button_; }
  ListObject& ListPart() const { return *list_; }

  // ComboFamily and CompositeFamily.
  void CloseDropDown() override { CloseList(DrawContext::Own()); }
  void FollowSelection() override;
  InterfaceObject* PartAt(const void* address) const override;

  void GetText(std::string& out) const override;
  void SetState(int state, DrawContext redraw) override;
  void Show(int show, DrawContext redraw) override;
  void SetParent(plat::Window window) override;
  void MoveSize(int x, int y, int width, int height, DrawContext redraw) override;
  void ClipSelf(plat::Window window, DrawContext context) override;
  int Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw) override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int DoubleClick(int x, int y, plat::Window window) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int Char(int character, plat::Window window, int flag) override;
  int KeyDown(int key, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;
  int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) override;

 private:
  void TakeListChoice();
  void EnterTyped();

  StoredPicture* background_ = nullptr;
  std::unique_ptr<TextFieldObject> text_;
  std::unique_ptr<ButtonObject> button_;
  std::unique_ptr<ListObject> list_;
  bool open_ = false;
  bool replace_ = false;
  Drag drag_ = Drag::None;
};

}  // namespace lexo
