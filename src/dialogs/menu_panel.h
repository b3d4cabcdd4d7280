// Menus drawn by the program: a bar (row) or drop-down (column) of described items, each with a
// command number, a drop-down of its own or both. A bar is a child of the owner window; every
// drop-down is a hidden top-level window owned by it that never takes the activation, so it
// opens above the owner's tool windows, placed on the screen where the owner's client
// coordinates put it; chosen commands go to the owner as WM_XNOTIFY 420.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/popup_window.h"
#include "window/value_readers.h"

namespace lexo {

inline constexpr const char* kMenuPanelClassName = "xMenuPanel";
inline constexpr int kMenuPanelTag = 3;
inline constexpr std::uint32_t kMenuPanelStyle = 0x46000000;  // child, clip siblings, children
// Popup, clip siblings, clip children.
inline constexpr std::uint32_t kDropDownStyle = 0x86000000;
inline constexpr std::uint32_t kMenuPanelClassStyle = 3;
// A drop-down column starts this far down and ends this far below its last item.
inline constexpr int kColumnPadding = 5;
// Room the owner keeps at its right edge before a drop-down flips to the left.
inline constexpr int kFlipMargin = 3;
inline constexpr std::uint32_t kMenuHoverTimer = 114;
inline constexpr std::uint32_t kMenuHoverDelayMs = 500;
// WM_XNOTIFY code of a chosen command; the value is its number.
inline constexpr std::uint32_t kRunCommandCode = 420;

enum class MenuOrientation { Row = 0, Column = 1 };

class MenuPanel : public PopupWindow {
 public:
  // Reads `section` of `file`, lays the items out and builds every drop-down below, hidden.
  // Item IDs are looked up in `commands`.
  MenuPanel(plat::Window owner, std::string_view section, std::string_view file,
            MenuOrientation orientation, std::optional<plat::Point> position,
            KeywordTable commands);
  ~MenuPanel() override;

  const char* ClassName() const override { return kMenuPanelClassName; }
  void SetActive(int flag) override;
  Answer OnSize(FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnSysKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;

  void OpenItem(int index);
  // The first item with that command gets the object state (1 disabled, 0 enabled).
  void SetItemState(int command, int state);
  // 0: this panel's hot letters; 1: second hot letters here, then in every drop-down below in
  // item order. Opens the first match; 1 when something matched.
  int HotLetter(int key, int which);
  // Whether the window is a drop-down of this panel or of any panel below it.
  bool ContainsWindow(plat::Window window) const;
  // Hides the open drop-downs up to the panel whose tree holds `window` (never the bar).
  void CloseChain(plat::Window window);
  // After a command was chosen: no item of this panel or the panels above stays lit or waits
  // to open on hover.
  void LeaveMenu();
  // Hides every open drop-down below this panel (each hides its own in turn).
  void HideDropDowns();

  struct Item {
    std::unique_ptr<MenuPanel> subPanel;
    int command = 0;
    unsigned char hotLetter = 0;
    unsigned char secondHotLetter = 0;
  };
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const Item& ItemAt(int index) const { return items_[static_cast<std::size_t>(index)]; }
  MenuPanel* SubPanel(int index) const {
    return items_[static_cast<std::size_t>(index)].subPanel.get();
  }
  // In the owner's client coordinates (a drop-down's window is at the same spot on the screen).
  const plat::Rect& PanelRect() const { return rect_; }
  bool IsSubPanel() const { return isSubPanel_; }
  MenuPanel* ParentPanel() const { return parentPanel_; }
  int HoverItem() const { return hoverItem_; }
  MenuOrientation Orientation() const { return orientation_; }

 private:
  struct DropDownTag {};
  MenuPanel(plat::Window owner, std::string_view section, std::string_view file,
            plat::Point position, KeywordTable commands, MenuPanel* parentPanel, DropDownTag);
  void SetUp(std::string_view section, std::string_view file, std::optional<plat::Point> position);
  void LayOut();
  void MovePanel(const plat::Rect& rect);
  bool IsOpenAndFocused() const;

  MenuOrientation orientation_;
  int hoverItem_ = -1;
  plat::Rect rect_;
  plat::Point createdAt_;
  bool isSubPanel_ = false;
  MenuPanel* parentPanel_ = nullptr;
  std::vector<Item> items_;
  KeywordTable commands_;
};

}  // namespace lexo
