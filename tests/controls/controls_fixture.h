// Tests of tree lists on the headless screen: skins of the kind the demo disk ships (check
// boxes, group switches, window-button arrows and thumbs, tracks), descriptions written by the
// test into its temporary data folder, and an owner window that records what lists and
// explorers tell it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/explorer.h"
#include "controls/list_description.h"
#include "controls/list_window.h"
#include "controls/scroll_bar.h"
#include "support/dialog_fixture.h"

namespace lexo::testing {

// Colours the kit's pictures are painted in, so probes can tell them apart.
namespace kit {
inline constexpr plat::Colour kClosed = 0x0000C0;     // group switch, closed
inline constexpr plat::Colour kOpen = 0x00C000;       // group switch, open
inline constexpr plat::Colour kBoxOff = 0xC0C0C0;     // choose box, not chosen
inline constexpr plat::Colour kBoxOn = 0xC00000;      // chosen
inline constexpr plat::Colour kBoxMarked = 0xC000C0;  // something chosen below
inline constexpr plat::Colour kItemPrefix = 0x00C0C0;
inline constexpr plat::Colour kGroupPrefix = 0x808000;
inline constexpr plat::Colour kSeparator = 0x404040;
inline constexpr plat::Colour kTrack = 0x30A030;
}  // namespace kit

// A message an owner window received.
struct Heard {
  std::uint32_t code = 0;
  plat::FirstParam first = 0;
  plat::SecondParam second = 0;
  friend bool operator==(const Heard&, const Heard&) = default;
};

// Records list and explorer messages; answers 0x0465 with `veto` and 0x0471 with `rowNumber`.
class ListOwner : public DefaultWindowClass {
 public:
  ListOwner() : DefaultWindowClass("xListOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xListOwner", "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    {0, 0, 640, 480}, {});
  }
  const char* ClassName() const override { return "xListOwner"; }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == kListRowNumber) {
      return rowNumber ? rowNumber(reinterpret_cast<const char**>(second)) : 0;
    }
    bool list = code >= kListRowChosen && code <= 0x0470;
    if (list || code == WM_XNOTIFY || code == plat::msg::kVerticalScroll ||
        code == plat::msg::kHorizontalScroll) {
      heard.push_back({code, first, second});
      if (onHeard) onHeard(heard.back());
      return code == kListRowChanging && (second & 0xFFFF) == 1 ? veto : 0;
    }
    return DefaultWindowClass::OnMessage(code, first, second);
  }
  Answer OnKeyDown(FirstParam first, SecondParam second) override {
    heard.push_back({plat::msg::kKeyDown, first, second});
    return 0;
  }
  Answer OnEraseBackground(FirstParam first, SecondParam) override {
    auto* canvas = reinterpret_cast<plat::Canvas*>(first);
    canvas->FillRect(plat::ClientRect(window_), plat::Brush::Solid(0xE8E0D8));
    return 1;
  }
  // The messages of one code, in order.
  std::vector<Heard> Of(std::uint32_t code) const {
    std::vector<Heard> out;
    for (const Heard& h : heard) {
      if (h.code == code) out.push_back(h);
    }
    return out;
  }
  std::vector<Heard> heard;
  std::function<void(const Heard&)> onHeard;  // after recording
  Answer veto = 0;
  std::function<std::int32_t(const char**)> rowNumber;
};

class ControlsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    listOwner_ = std::make_unique<ListOwner>();
    WriteKit();
  }
  void TearDown() override {
    listOwner_.reset();
    DialogTest::TearDown();
  }

  // A solid picture.
  void Solid(const std::string& name, int width, int height, plat::Colour colour) {
    WriteBmp(Data(name), width, height, [colour](int, int) { return colour; });
  }
  // A window-button skin: four frames stacked, each `height` high, shaded by frame.
  void ButtonSkin(const std::string& name, int width, int height, plat::Colour colour) {
    WriteBmp(Data(name), width, height * 4, [=](int, int y) {
      return static_cast<plat::Colour>(colour + 0x101010 * static_cast<unsigned>(y / height));
    });
  }
  void WriteKit() {
    Solid("close.bmp", 16, 14, kit::kClosed);
    Solid("open.bmp", 16, 14, kit::kOpen);
    Solid("ch_off.bmp", 16, 14, kit::kBoxOff);
    Solid("ch_on.bmp", 16, 14, kit::kBoxOn);
    Solid("ch_mark.bmp", 16, 14, kit::kBoxMarked);
    Solid("item.bmp", 12, 14, kit::kItemPrefix);
    Solid("group.bmp", 12, 14, kit::kGroupPrefix);
    Solid("sep.bmp", 400, 2, kit::kSeparator);
    ButtonSkin("sb_up.bmp", 14, 14, 0x202080);
    ButtonSkin("sb_dn.bmp", 14, 14, 0x206020);
    ButtonSkin("sb_th.bmp", 14, 20, 0x602020);
    Solid("sb_tr.bmp", 14, 8, kit::kTrack);
  }

  // The header most tests read: leaf and group rows of one text column, a group switch and a
  // choose box, 16-pixel rows.
  static std::string PlainHeader() {
    return "ITEMSTRUCT: 200,16,TEXT\n"
           "GROUPSTRUCT: 200,16,TEXT\n"
           "ITEM: \"\",200,16,\"Arial Cyr\",8,0,0x141414\n"
           "GROUPITEM: \"\",200,16,\"Arial Cyr\",8,2,0x141414\n"
           "GROUPCHECKER: \"close.bmp\",\"open.bmp\",16,14\n"
           "SELECTCHECKER: \"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14\n";
  }

  // A text block holding the (UTF-8) description in code page 1251.
  static plat::MemoryHandle Block(std::string_view utf8) {
    std::string text = plat::cp1251::FromUtf8(utf8);
    plat::MemoryHandle block = plat::AllocateBlock(text.size() + 1);
    std::memcpy(plat::LockBlock(block), text.data(), text.size());
    plat::UnlockBlock(block);
    return block;
  }

  // An explorer over a description file written from `utf8`, filling the owner window.
  std::unique_ptr<Explorer> MakeExplorer(std::string_view utf8,
                                         plat::Rect frame = {10, 10, 250, 170},
                                         ExplorerScroller scroller = {}) {
    WriteDescription(Data("tree.txt"), utf8);
    return std::make_unique<Explorer>(Data("tree.txt"), scroller, folder_->Path(), frame,
                                      listOwner_->Handle(), listOwner_->Handle());
  }

  std::unique_ptr<ListOwner> listOwner_;
};

}  // namespace lexo::testing
