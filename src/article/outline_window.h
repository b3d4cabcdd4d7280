// The outline window: a small list beside an article showing the article's outline, read from
// the outline title, that reports the chosen entry to its owner and hides itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/popup_window.h"
#include "objects/list_object.h"
#include "plat/colour.h"

namespace lexo {

class TopicDataReader;

inline constexpr const char* kOutlineWindowClassName = "xOutlineWindow";

class OutlineWindow : public PopupWindow {
 public:
  static constexpr plat::Colour kRowColour = 0x5E7029;
  static constexpr plat::Colour kHoverColour = 0x3D302D;
  static constexpr plat::Colour kHoverText = 0x99D8FF;
  static constexpr plat::Colour kText = 0xFFFFFF;
  static constexpr int kListKind = 6;
  // The list's height is cut to the first limit while it is sized and to the second after.
  static constexpr int kFittingLimit = 500;
  static constexpr int kHeightLimit = 254;

  // The record names the section (its `LIST` object) and the description file.
  OutlineWindow(PopupCreateInfo& record, plat::Window owner);
  ~OutlineWindow() override;

  const char* ClassName() const override { return kOutlineWindowClassName; }
  // Reads the outline of the article with the context string from the outline title and
  // fills the list; 0 when there is no outline.
  int ShowOutline(std::string_view context);
  // Fills the list from an outline block: the outline's own target, then pairs of an entry
  // text and its target, each field ended by ";". 0 for an empty block.
  int FillOutline(std::string_view block);
  // Disk changes: the outline title is let go, and the next outline is read from the disk then
  // in use.
  void ReleaseTitles();
  void SetFont(std::shared_ptr<const plat::Font> font) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void OnKillFocus() override;
  // Escape: hidden as after a choice; the focus it loses tells the owner.
  Answer OnClose(FirstParam first, SecondParam second) override;
  void OnLayout(const plat::Rect& edges) override;

  ListObject* List() const { return list_; }
  const std::string& Target() const { return target_; }
  // The target of an entry; empty outside the entries.
  std::string EntryTarget(int index) const;

 private:
  void ChooseAndHide(std::uint32_t code, SecondParam value);
  void FollowList();

  std::unique_ptr<TopicDataReader> reader_;  // the outline title, opened on first use
  ListObject* list_ = nullptr;
  std::string target_;
  std::vector<std::string> entryTargets_;
};

}  // namespace lexo
