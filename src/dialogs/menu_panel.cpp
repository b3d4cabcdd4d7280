// The menu panel: set-up from its section, the item layout, opening items by click, hover and
// hot letter, and closing the chain of open drop-downs.
#include "dialogs/menu_panel.h"

#include <algorithm>

#include "objects/button_object.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

// One less than this is the longest word ReadWords keeps from a value.
constexpr std::size_t kMenuValueBuffer = 256;  // 255 characters

// The words of a comma list, one per object; missing ones are empty.
std::vector<std::string> ReadWords(const plat::Profile& profile, std::string_view section,
                                   std::string_view key, int count) {
  std::string value = profile.ReadString(section, key, "", kMenuValueBuffer);
  // The vector is sized to the object count first, so a short or missing list leaves empty words
  // for the remaining items and a longer one is cut off; item i always finds its word at index i.
  std::vector<std::string> words(static_cast<std::size_t>(count));
  const char* cursor = value.c_str();
  for (std::string& word : words) {
    if (!cursor) break;
    cursor = NextField(ReadWord(cursor, &word, kMenuValueBuffer - 1));
  }
  return words;
}

unsigned char FirstByte(const std::string& word) {
  // Only the first byte of a hot-letter word counts; an empty word gives 0, which HotLetter treats
  // as no letter.
  return word.empty() ? 0 : static_cast<unsigned char>(word.front());
}

bool IsHotLetterKey(int key) {
  return (key >= 65 && key <= 93) || key == 222;
}

}  // namespace

MenuPanel::MenuPanel(plat::Window owner, std::string_view section, std::string_view file,
                     MenuOrientation orientation, std::optional<plat::Point> position,
                     KeywordTable commands)
    : PopupWindow(kMenuPanelClassName, "", "", "", "", 0, plat::Placement{}, 0, kMenuPanelStyle,
                  plat::CursorShape::Arrow, 0, std::nullopt, kMenuPanelClassStyle, owner),
      orientation_(orientation),
      commands_(commands) {
  SetUp(section, file, position);
}

MenuPanel::MenuPanel(plat::Window owner, std::string_view section, std::string_view file,
                     plat::Point position, KeywordTable commands, MenuPanel* parentPanel,
                     DropDownTag)
    : PopupWindow(kMenuPanelClassName, "", "", "", "", 0, plat::Placement{}, 0, kDropDownStyle,
                  plat::CursorShape::Arrow, 0, std::nullopt, kMenuPanelClassStyle, owner),
      orientation_(MenuOrientation::Column),
      isSubPanel_(true),
      parentPanel_(parentPanel),
      commands_(commands) {
  // Drop-downs get the no-activate extended style, so showing one does not take activation from
  // the owner; it is set before SetUp moves the panel.
  if (window_) {
    plat::SetExtendedStyle(window_,
                           plat::ExtendedStyleOf(window_) | plat::extended_style::kNoActivate);
  }
  SetUp(section, file, position);
}

void MenuPanel::SetUp(std::string_view section, std::string_view file,
                      std::optional<plat::Point> position) {
  SetTag(kMenuPanelTag);
  if (position) createdAt_ = *position;

  PopupCreateInfo record;
  record.section = section;
  record.file = file;
  plat::Profile profile(file);
  // Only the background: a panel has no border, so its items start at the client origin.
  PopupCreateInfo frame;
  frame.borderX = 0;
  frame.borderY = 0;
  std::string background = profile.ReadString(section, "BACKGROUND", "", kMenuValueBuffer);
  if (!background.empty()) frame.background = InDiskData(background);
  BuildFrame(frame);

  // Items are the objects read from the same section; items_[i] pairs with objects_[i], so the two
  // must keep the same length.
  objects_ = ReadInterfaceObjects(window_, record, DiskDataDir());
  int count = objects_.Count();
  std::vector<std::string> popups, ids, hot, secondHot;
  if (count > 0) {
    popups = ReadWords(profile, section, "POPUP", count);
    ids = ReadWords(profile, section, "ID", count);
    hot = ReadWords(profile, section, "HOTLETTER", count);
    secondHot = ReadWords(profile, section, "HOTLETTER1", count);
    // items_ is sized only when there are objects; with none, every loop below runs zero times.
    items_.resize(static_cast<std::size_t>(count));
  }
  // LayOut leaves the panel's size in rect_, then the panel is moved to createdAt_ with that size.
  LayOut();
  rect_ = {createdAt_.x, createdAt_.y, createdAt_.x + rect_.Width(), createdAt_.y + rect_.Height()};
  MovePanel(rect_);

  for (int i = 0; i < count; ++i) {
    Item& item = items_[static_cast<std::size_t>(i)];
    const std::string& popup = popups[static_cast<std::size_t>(i)];
    if (!popup.empty()) {
      plat::Rect bounds = objects_[i].object->GetBounds();
      // A drop-down opens to the right of a column panel at its item's height, or below a row
      // panel under its item; e.g. a column at (0,0), 120 wide, with an item top of 40 gives
      // (120,40). These points are in owner client coordinates, which MovePanel turns into screen
      // ones.
      plat::Point at = orientation_ == MenuOrientation::Column
                           ? plat::Point{rect_.left + rect_.Width(), rect_.top + bounds.top}
                           : plat::Point{rect_.left + bounds.left, rect_.top + rect_.Height()};
      // Each drop-down is built at once from the POPUP section named, with this panel as its
      // parent, and is then placed again each time OpenItem shows it.
      item.subPanel.reset(new MenuPanel(owner_, popup, file, at, commands_, this, DropDownTag{}));
    }
    const std::string& id = ids[static_cast<std::size_t>(i)];
    // An empty ID gives command 0; otherwise the command is the word's index in the command table.
    item.command = id.empty() ? 0 : FindKeyword(id.c_str(), commands_);
    item.hotLetter = FirstByte(hot[static_cast<std::size_t>(i)]);
    item.secondHotLetter = FirstByte(secondHot[static_cast<std::size_t>(i)]);
  }
}

MenuPanel::~MenuPanel() {
  // Drop-downs first: each deletes its own below it.
  for (Item& item : items_) item.subPanel.reset();
  items_.clear();
}

// Stacks the objects from the client origin along the axis, each keeping its own size; a column
// gets kColumnPadding above and below and is as wide as its widest item, while a row is as tall as
// its tallest item. Only rect_'s size changes here; its left and top are kept.
void MenuPanel::LayOut() {
  bool column = orientation_ == MenuOrientation::Column;
  plat::Point cursor{0, column ? kColumnPadding : 0};
  int width = 0;
  int height = 0;
  for (int i = 0; i < objects_.Count(); ++i) {
    InterfaceObject* object = objects_[i].object.get();
    plat::Rect bounds = object->GetBounds();
    plat::Rect placed{cursor.x, cursor.y, cursor.x + bounds.Width(), cursor.y + bounds.Height()};
    object->MoveTo(placed, DrawContext::None());
    if (column) {
      cursor.y = placed.bottom;
      width = std::max(width, placed.right);
      height = placed.bottom;
    } else {
      cursor.x = placed.right;
      height = std::max(height, placed.bottom);
    }
  }
  if (column) {
    height += kColumnPadding;
  } else {
    // A row's width is the window's client width, not the sum of its items, and 0 before there is
    // a window.
    width = window_ ? plat::ClientRect(window_).Width() : 0;
  }
  rect_ = {rect_.left, rect_.top, rect_.left + width, rect_.top + height};
}

void MenuPanel::MovePanel(const plat::Rect& rect) {
  rect_ = rect;
  if (!window_) return;
  plat::Rect frame = rect_;
  // Drop-down rects are in owner client coordinates, so they are shifted by the owner's client
  // origin on screen; a bar's rect is used as given.
  if (isSubPanel_) {
    plat::Point origin = plat::ClientToScreen(owner_, {0, 0});
    frame = rect_.Offset(origin.x, origin.y);
  }
  plat::MoveWindow(window_, frame, true);
}

void MenuPanel::SetActive(int flag) {
  // Activation passes down through the whole tree of drop-downs.
  PopupWindow::SetActive(flag);
  for (Item& item : items_) {
    if (item.subPanel) item.subPanel->SetActive(flag);
  }
}

Answer MenuPanel::OnSize(FirstParam first, SecondParam second) {
  PopupWindow::OnSize(first, second);
  // Only the width follows a resize; the height stays what LayOut set.
  int width = plat::SizeOf(second).width;
  rect_.right = rect_.left + width;
  return 0;
}

void MenuPanel::OpenItem(int index) {
  // Out-of-range indexes, such as the -1 IndexOf gives for an unknown address, and disabled items
  // are ignored.
  if (index < 0 || index >= ItemCount()) return;
  InterfaceObject* object = objects_[index].object.get();
  if (object->State() == object_state::kDisabled) return;
  Item& item = items_[static_cast<std::size_t>(index)];
  if (!item.subPanel) {
    // A leaf item posts its command to the owner, then closes the open drop-downs up the chain and
    // puts plain faces back before the owner gets the keys again.
    plat::PostMessage(owner_, WM_XNOTIFY, kRunCommandCode, item.command);
    CloseChain({});
    LeaveMenu();
    // A chosen command leaves the menu: the bar a press gave the keys to hands them back.
    MenuPanel* bar = this;
    while (bar->parentPanel_) bar = bar->parentPanel_;
    if (plat::FocusWindow() == bar->window_) plat::SetFocus(owner_);
    return;
  }
  MenuPanel& sub = *item.subPanel;
  int subWidth = sub.rect_.Width();
  plat::Point to = sub.createdAt_;
  if (orientation_ == MenuOrientation::Column) {
    int ownerWidth = plat::ClientRect(owner_).Width();
    // E.g. with an owner 800 wide, a column at left 600 and 150 wide, and a drop-down 100 wide,
    // the right edge plus the drop-down is 850; whenever 800 - kFlipMargin is below that, it flips
    // to 600 - 100 = 500. A flip that would land at 0 or less keeps the right-hand spot.
    if (ownerWidth - kFlipMargin < rect_.left + rect_.Width() + subWidth) {
      int flipped = rect_.left - subWidth;
      if (flipped > 0) to = {flipped, sub.createdAt_.y};
    }
  }
  // Placed on every opening: the owner may have moved since the last one.
  sub.MovePanel({to.x, to.y, to.x + subWidth, to.y + sub.rect_.Height()});
  // Focus goes to this panel first and then to the drop-down; that drop-down losing focus later is
  // what closes chains through OnMessage.
  if (plat::FocusWindow() != window_) plat::SetFocus(window_);
  // Raised to the top and shown without activation, so the owner stays active.
  plat::PlaceRequest raise;
  raise.order = plat::ZOrder::Top;
  raise.noActivate = true;
  raise.show = true;
  plat::PlaceWindow(sub.window_, raise);
  plat::SetFocus(sub.window_);
}

void MenuPanel::SetItemState(int command, int state) {
  // Only the first item bound to the command changes state.
  for (int i = 0; i < ItemCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)].command == command) {
      objects_[i].object->SetState(state, DrawContext::Own());
      return;
    }
  }
}

int MenuPanel::HotLetter(int key, int which) {
  // The key is compared as one byte. With which 0 only this panel's first hot letters are checked;
  // with which 1 the second hot letters here are checked, then every drop-down below, depth first.
  auto byte = static_cast<unsigned char>(key);
  for (int i = 0; i < ItemCount(); ++i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    unsigned char letter = which == 0 ? item.hotLetter : item.secondHotLetter;
    if (letter != 0 && letter == byte) {
      OpenItem(i);
      return 1;
    }
  }
  if (which == 0) return 0;
  for (Item& item : items_) {
    if (item.subPanel && item.subPanel->HotLetter(key, 1)) return 1;
  }
  return 0;
}

// Searches the whole tree of drop-downs below this panel, not the panel itself.
bool MenuPanel::ContainsWindow(plat::Window window) const {
  if (!window) return false;
  for (const Item& item : items_) {
    if (!item.subPanel) continue;
    if (item.subPanel->window_ == window || item.subPanel->ContainsWindow(window)) return true;
  }
  return false;
}

// `window` is the one taking focus. If it is one of this panel's drop-downs the chain stays open;
// otherwise this panel closes and the call goes on to the parent, stopping once the focus went to
// that parent.
void MenuPanel::CloseChain(plat::Window window) {
  if (ContainsWindow(window)) return;
  // A drop-down hidden with the keys hands them to the owner. The bar's item that opened a
  // chain closed from elsewhere would keep the face the pointer left it with.
  if (isSubPanel_) {
    plat::ShowWindow(window_, plat::ShowMode::Hide);
  } else if (window != window_) {
    LeaveMenu();
  }
  if (parentPanel_) {
    if (window && window == parentPanel_->window_) return;
    parentPanel_->CloseChain(window);
  }
}

void MenuPanel::HideDropDowns() {
  // The pending hover opening is stopped too, so no drop-down reopens after being hidden.
  plat::StopTimer(window_, kMenuHoverTimer);
  hoverItem_ = -1;
  for (Item& item : items_) {
    if (item.subPanel) plat::ShowWindow(item.subPanel->window_, plat::ShowMode::Hide);
  }
}

void MenuPanel::LeaveMenu() {
  // The bar's item that opened the chain keeps the face the pointer left it with, since the
  // pointer went on into the drop-down: after a choice every item of the chain is plain again.
  for (MenuPanel* panel = this; panel; panel = panel->parentPanel_) {
    plat::StopTimer(panel->window_, kMenuHoverTimer);
    panel->hoverItem_ = -1;
    for (int i = 0; i < panel->ItemCount(); ++i) {
      auto* button = dynamic_cast<ButtonObject*>(panel->objects_[i].object.get());
      if (button && button->GetFace() != button_face::kNormal &&
          panel->objects_[i].object->State() != object_state::kDisabled) {
        button->SetFace(button_face::kNormal, DrawContext::Own());
      }
    }
  }
}

Answer MenuPanel::OnTimer(FirstParam first, SecondParam second) {
  if (first != kMenuHoverTimer) return PopupWindow::OnTimer(first, second);
  plat::StopTimer(window_, kMenuHoverTimer);
  if (hoverItem_ >= 0) {
    auto* button = dynamic_cast<ButtonObject*>(objects_[hoverItem_].object.get());
    // The hover delay has passed; the item opens unless its button already shows the pressed face.
    if (!button || button->GetFace() != button_face::kPressed) OpenItem(hoverItem_);
  }
  return 0;
}

Answer MenuPanel::OnSysKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // Hot letters arrive as system keys; a key outside the accepted set, or one no item claims, goes
  // to default handling.
  if (IsHotLetterKey(key) && HotLetter(key, 0)) return 0;
  return Default(plat::msg::kSystemKeyDown, first, second);
}

Answer MenuPanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // A drop-down losing focus passes the window that takes it, carried in `first`, to CloseChain.
  if (code == plat::msg::kKillFocus && isSubPanel_) CloseChain(plat::WindowOf(first));
  // A drop-down is a window of the owner's own: a panel that goes away takes its open ones
  // along, or they would stay over whatever the owner shows next.
  if (code == plat::msg::kShowWindow && first == 0) HideDropDowns();
  return PopupWindow::OnMessage(code, first, second);
}

Answer MenuPanel::OnNotify(std::uint32_t code, SecondParam value) {
  if (code == notify::kHoverChanged) {
    // The value is the address of the object whose hover changed; IndexOf maps it to an item by
    // comparison alone.
    int index = objects_.IndexOf(reinterpret_cast<const void*>(value));
    bool isItem = index >= 0 && index < ItemCount();
    // Hover matters only for items with drop-downs; anything else clears the hovered item, so a
    // timer already running opens nothing.
    if (!isItem || !items_[static_cast<std::size_t>(index)].subPanel) {
      hoverItem_ = -1;
      return 0;
    }
    auto* button = dynamic_cast<ButtonObject*>(objects_[index].object.get());
    // Entering hover starts the delay timer and leaving the hovered item stops it; e.g. hovering
    // item 2 waits kMenuHoverDelayMs, then OnTimer opens item 2.
    if (button && button->GetFace() == button_face::kHover) {
      hoverItem_ = index;
      plat::StartTimer(window_, kMenuHoverTimer, kMenuHoverDelayMs);
    } else if (index == hoverItem_) {
      hoverItem_ = -1;
      plat::StopTimer(window_, kMenuHoverTimer);
    }
    return 0;
  }
  // An item released with action GO opens its drop-down or runs its command.
  if (code == notify::kActionBase + action::kGo) {
    OpenItem(objects_.IndexOf(reinterpret_cast<const void*>(value)));
    return 0;
  }
  return PopupWindow::OnNotify(code, value);
}

}  // namespace lexo
