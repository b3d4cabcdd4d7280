// A row of button objects of which at most one is selected: RADIO starts on its first member,
// RADIO_UNCHECKED on none and lets a click deselect.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "objects/button_object.h"

namespace lexo {

class RadioGroupObject : public InterfaceObject {
 public:
  // Members are built from the values of section BUTTON of `file` named by the key words of
  // the description, placed relative to the group's top-left corner.
  RadioGroupObject(plat::Window parent, const char* description, std::string_view file,
                   std::string_view dataDir, bool unchecked);
  ~RadioGroupObject() override;

  // Makes a member current without notifications. 0 when disabled, undescribed or the index
  // is outside the group.
  int Select(int index, DrawContext redraw);
  // Shows no member as chosen (the dialog closed what the choice opened).
  void SelectNone(DrawContext redraw);
  int IndexOf(const ButtonObject* member) const;
  void SetMemberTooltip(int index, const char* text);
  int GetCurrent() const { return current_; }
  int GetPrevious() const { return previous_; }
  // The member's face, or -1 outside the group.
  int MemberState(int index) const;
  int MemberCount() const { return static_cast<int>(members_.size()); }
  ButtonObject* Member(int index) const;

  void Show(int show, DrawContext redraw) override;
  void SetParent(plat::Window window) override;
  void MoveSize(int x, int y, int width, int height, DrawContext redraw) override;
  void ClipSelf(plat::Window window, DrawContext context) override;
  int Invalidate(const plat::Rect* rect, plat::Window window, DrawContext redraw) override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;
  int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) override;

 private:
  void CoverMembers();
  bool InRange(int index) const { return index >= 0 && index < MemberCount(); }

  std::vector<std::unique_ptr<ButtonObject>> members_;
  int current_ = -1;
  int previous_ = -1;
  int pressed_ = 0;  // index + 1, 0 for none
};

}  // namespace lexo
