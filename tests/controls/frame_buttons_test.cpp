// The nine frame buttons clicked on a dialog that records the frame messages: what each click
// does to the dialog and its owner, the maximize veto, the system menu and the size grip.
#include <gtest/gtest.h>

#include "controls/frame_buttons.h"
#include "dialogs/popup_window.h"
#include "plat/menu.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

namespace sc = plat::system_command;

// A dialog that records the frame's messages and may veto maximizing and restoring.
class FrameProbe : public PopupWindow {
 public:
  using PopupWindow::PopupWindow;
  // Frame queries are answered with veto and never reach the base. Size and state messages are
  // recorded and then passed on.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XFRAMEQUERY) {
      seen.push_back("query " + std::to_string(first));
      // A non-zero answer blocks maximizing and restoring: the window and the switch stay as they
      // were.
      return veto;
    }
    if (code == WM_XFRAMESIZE) {
      // The size is decoded from the second parameter; the first is recorded as the kind.
      plat::Size size = FrameSizeOf(second);
      seen.push_back("size " + std::to_string(first) + " " + std::to_string(size.width) + "x" +
                     std::to_string(size.height));
    }
    if (code == WM_XFRAMESTATE) seen.push_back("state " + std::to_string(first));
    return PopupWindow::OnMessage(code, first, second);
  }
  // One entry per frame message, as "query N", "size N WxH" or "state N".
  std::vector<std::string> seen;
  Answer veto = 0;
};

class FrameButtonsTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A 162 by 144 skin image whose colour changes with position, so each button area draws
    // differently.
    testing::WriteBmp(Data("mainbut.bmp"), 162, 144, [](int x, int y) {
      return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 30);
    });
  }
  // The flags choose which buttons exist. The window is 400 by 250, which the minimize test later
  // sees as "size 1 400x250".
  std::unique_ptr<FrameProbe> Make(std::uint32_t flags) {
    PopupCreateInfo record;
    record.frameFlags = flags;
    record.frameButtons = Data("mainbut.bmp");
    record.window = {100, 100, 400, 250};
    // Apart, so that every button can be clicked.
    record.frameButtonPlaces[static_cast<int>(FrameSlot::Collapse)] = {93, 0, 18, 18};
    record.frameButtonPlaces[static_cast<int>(FrameSlot::Back)] = {111, 0, 18, 18};
    record.frameButtonPlaces[static_cast<int>(FrameSlot::Forward)] = {129, 0, 18, 18};
    // The size grip's skin offset, which the grip test reads back through SkinX.
    record.frameButtonOffsets[static_cast<int>(FrameSlot::SizeGrip)] = 145;
    auto dialog = std::make_unique<FrameProbe>(nullptr, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Show);
    Run();
    return dialog;
  }
  // Moves to the button's centre, clicks, then parks the pointer at 790,590. Run after each step
  // lets every pointer event be handled before the next.
  void ClickButton(const PopupWindow& dialog, FrameSlot slot) {
    Button* button = dialog.FrameButtonAt(slot);
    ASSERT_NE(button, nullptr);
    plat::Rect r = plat::WindowRect(button->Handle());
    plat::Point centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    plat::headless::MovePointer(centre);
    Run();
    plat::headless::Click(centre);
    Run();
    plat::headless::MovePointer({790, 590});
    Run();
  }
  // Picks the menu item with that id when the next menu opens.
  void ChooseNext(std::uint32_t id) {
    // Shared, so that every copy of the script sees that a menu has already been answered and
    // leaves later menus alone.
    auto done = std::make_shared<bool>(false);
    // Captures menuItems at the time of the call, so menuItems must be filled before ChooseNext.
    plat::headless::SetModalScript([id, items = menuItems, done](const plat::ModalView& view) {
      // Returning false leaves any view that isn't handled here to go on as usual.
      if (*done || view.kind != plat::ModalView::Kind::Menu) return false;
      // The item rectangles follow the menu's items in order.
      for (std::size_t k = 0; k < items.size() && k < view.itemRects.size(); ++k) {
        if (items[k] != id) continue;
        const plat::Rect& r = view.itemRects[k];
        plat::headless::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        *done = true;
        return true;
      }
      return false;
    });
  }
  std::vector<std::uint32_t> menuItems;
};

// All cases run in order on one dialog. The second Collapse click undoes the first and reports 14
// instead of 13.
TEST_F(FrameButtonsTest, EveryButtonDoesItsJob) {
  constexpr std::uint32_t kAll = 0x3BF;  // all nine, not resizable
  struct Case {
    const char* name;
    FrameSlot slot;
    std::vector<std::string> seen;
    std::vector<testing::Report> owner;
  };
  // The close report carries the dialog's own address as its value.
  auto dialogValue = [](const PopupWindow& d) { return reinterpret_cast<SecondParam>(&d); };
  auto dialog = Make(kAll);
  dialog->SetTag(42);
  const Case cases[] = {
      {"close", FrameSlot::Close, {}, {{306, dialogValue(*dialog)}}},
      {"help", FrameSlot::Help, {}, {{508, 42}}},
      {"back", FrameSlot::Back, {}, {{555, 1}}},
      {"forward", FrameSlot::Forward, {}, {{555, 0}}},
      {"collapse", FrameSlot::Collapse, {"size 13 0x0"}, {}},
      {"expand", FrameSlot::Collapse, {"size 14 0x0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->seen.clear();
    owner_->reports.clear();
    ClickButton(*dialog, c.slot);
    EXPECT_EQ(dialog->seen, c.seen);
    std::vector<testing::Report> frameReports;
    for (const testing::Report& r : owner_->reports) {
      // The owner also receives other reports, so only these three codes are compared.
      if (r.code == 306 || r.code == 508 || r.code == 555) frameReports.push_back(r);
    }
    EXPECT_EQ(frameReports, c.owner);
  }
}

TEST_F(FrameButtonsTest, MaximizeAndRestoreAskFirst) {
  auto dialog = Make(frame_flag::kMaximize | frame_flag::kClose);
  plat::Window w = dialog->Handle();
  auto* max = static_cast<SwitchButton*>(dialog->FrameButtonAt(FrameSlot::Maximize));
  plat::Rect normal = plat::WindowRect(w);
  ClickButton(*dialog, FrameSlot::Maximize);
  EXPECT_TRUE(plat::IsMaximized(w));
  EXPECT_TRUE(max->SwitchedOn());
  // Maximizing asks with 2 first and reports state 2 only after the query allows it.
  EXPECT_EQ(dialog->seen, (std::vector<std::string>{"query 2", "state 2"}));
  // Maximized, the window fills the work area. Restoring puts back the exact rectangle from
  // before.
  EXPECT_EQ(plat::WindowRect(w), plat::WorkArea());
  dialog->seen.clear();
  ClickButton(*dialog, FrameSlot::Maximize);
  EXPECT_FALSE(plat::IsMaximized(w));
  EXPECT_FALSE(max->SwitchedOn());
  EXPECT_EQ(dialog->seen, (std::vector<std::string>{"query 0", "state 0"}));
  EXPECT_EQ(plat::WindowRect(w), normal);
  // A veto leaves the window as it was and the switch at rest.
  dialog->veto = 1;
  dialog->seen.clear();
  ClickButton(*dialog, FrameSlot::Maximize);
  EXPECT_FALSE(plat::IsMaximized(w));
  EXPECT_EQ(dialog->seen, (std::vector<std::string>{"query 2"}));
  // After a veto the switch reads kOff even though it was clicked.
  EXPECT_EQ(max->State(), switch_state::kOff);
  // A double click on the caption area goes through the same button.
  dialog->veto = 0;
  // A non-client double click with 2 as its first parameter maximizes just as the button click
  // did.
  plat::SendMessage(w, plat::msg::kNonClientLeftDouble, 2, 0);
  EXPECT_TRUE(plat::IsMaximized(w));
}

TEST_F(FrameButtonsTest, MinimizeReportsTheSizeAndRemembersIt) {
  auto dialog = Make(frame_flag::kMinimize | frame_flag::kMaximize | frame_flag::kClose);
  plat::Window w = dialog->Handle();
  ClickButton(*dialog, FrameSlot::Minimize);
  EXPECT_TRUE(plat::IsMinimized(w));
  // While minimized, the frame mode is 2; the first size message carries kind 1 and the last
  // normal size.
  EXPECT_EQ(dialog->GetFrameMode().mode, 2);
  ASSERT_FALSE(dialog->seen.empty());
  EXPECT_EQ(dialog->seen.front(), "size 1 400x250");
  // Restored from the minimize button's mode, the dialog comes back normal.
  dialog->seen.clear();
  // The maximize switch's click restores from minimized to normal, which sets mode 0.
  static_cast<FrameSwitch*>(dialog->FrameButtonAt(FrameSlot::Maximize))->PerformClick();
  EXPECT_FALSE(plat::IsMinimized(w));
  EXPECT_FALSE(plat::IsMaximized(w));
  EXPECT_EQ(dialog->GetFrameMode().mode, 0);
}

// Dragging the grip grows the window to the right and down, keeping left and top fixed. For
// example, 400x250 becomes 470x280.
TEST_F(FrameButtonsTest, TheSizeGripResizesFromTheTopLeft) {
  auto dialog = Make(frame_flag::kSizeGrip | frame_flag::kClose);
  plat::Window w = dialog->Handle();
  Button* grip = dialog->FrameButtonAt(FrameSlot::SizeGrip);
  EXPECT_EQ(grip->SkinX(), 145);
  plat::Rect before = plat::WindowRect(w);
  plat::Rect g = plat::WindowRect(grip->Handle());
  plat::Point at{g.left + 5, g.top + 5};
  plat::headless::MovePointer(at);
  Run();
  plat::headless::Press(at);
  Run();
  plat::headless::MovePointer({at.x + 70, at.y + 30});
  Run();
  plat::headless::Release({at.x + 70, at.y + 30});
  Run();
  EXPECT_EQ(plat::WindowRect(w),
            (plat::Rect{before.left, before.top, before.right + 70, before.bottom + 30}));
  // The first message after the drag is a size report with kind 0 and the new size.
  EXPECT_EQ(dialog->seen.front(), "size 0 470x280");
  // The grip follows the new corner.
  plat::Rect moved = plat::WindowRect(grip->Handle());
  EXPECT_EQ(moved.left, g.left + 70);
  EXPECT_EQ(moved.top, g.top + 30);
  // Not below the dialog's minimum.
  g = moved;
  at = {g.left + 5, g.top + 5};
  plat::headless::MovePointer(at);
  Run();
  plat::headless::Press(at);
  Run();
  plat::headless::MovePointer({at.x - 1000, at.y - 1000});
  Run();
  // Released wherever the pointer ended up after the large move.
  plat::headless::Release(plat::PointerPosition());
  Run();
  // A drag 1000 back in each direction stops at 100 by 100.
  EXPECT_EQ(plat::WindowRect(w).Width(), 100);
  EXPECT_EQ(plat::WindowRect(w).Height(), 100);
}

TEST_F(FrameButtonsTest, TheSystemMenuFitsTheButtonsAndTheState) {
  // Skips separators, and lists each item's id with " grey" appended when it is disabled.
  auto items = [](plat::Window w) {
    std::vector<std::string> out;
    for (const auto& item : plat::SystemMenu(w).Items()) {
      if (item.separator) continue;
      out.push_back(std::to_string(item.id) + (item.enabled ? "" : " grey"));
    }
    return out;
  };
  auto plain = Make(frame_flag::kSystemMenu | frame_flag::kClose);
  auto* sys = static_cast<SysButton*>(plain->FrameButtonAt(FrameSlot::System));
  // PrepareMenu runs before every read, so each list reflects the window's state at that moment.
  sys->PrepareMenu();
  // With only the system menu and close, the items are move, close and help.
  EXPECT_EQ(items(plain->Handle()),
            (std::vector<std::string>{std::to_string(sc::kMove), std::to_string(sc::kClose),
                                      std::to_string(kHelpRequest)}));
  auto full = Make(frame_flag::kSystemMenu | frame_flag::kMinimize | frame_flag::kMaximize);
  sys = static_cast<SysButton*>(full->FrameButtonAt(FrameSlot::System));
  auto restore = std::to_string(sc::kRestore);
  auto move = std::to_string(sc::kMove);
  auto minimize = std::to_string(sc::kMinimize);
  auto maximize = std::to_string(sc::kMaximize);
  auto close = std::to_string(sc::kClose);
  auto help = std::to_string(kHelpRequest);
  sys->PrepareMenu();
  EXPECT_EQ(items(full->Handle()),
            (std::vector<std::string>{restore + " grey", move, minimize, maximize, close, help}));
  plat::ShowWindow(full->Handle(), plat::ShowMode::Maximized);
  sys->PrepareMenu();
  // Maximized, move and maximize are greyed and restore is enabled.
  EXPECT_EQ(items(full->Handle()), (std::vector<std::string>{restore, move + " grey", minimize,
                                                             maximize + " grey", close, help}));
  // Minimized, move and minimize are greyed.
  plat::ShowWindow(full->Handle(), plat::ShowMode::Minimize);
  sys->PrepareMenu();
  EXPECT_EQ(items(full->Handle()),
            (std::vector<std::string>{restore, move + " grey", minimize + " grey", maximize, close,
                                      help}));
}

TEST_F(FrameButtonsTest, AChoiceInTheSystemMenuComesBackAsASystemCommand) {
  auto dialog = Make(frame_flag::kSystemMenu | frame_flag::kClose);
  // Filled from the real menu before ChooseNext, because the script matches ids to item rectangles
  // by position.
  for (const auto& item : plat::SystemMenu(dialog->Handle()).Items()) menuItems.push_back(item.id);
  ChooseNext(sc::kClose);
  ClickButton(*dialog, FrameSlot::System);
  Run();
  bool menu = false;
  for (const auto& record : plat::headless::ModalRecords()) {
    if (record.kind == plat::ModalView::Kind::Menu) {
      menu = true;
      // The menu's answer is the close command chosen by the script.
      EXPECT_EQ(record.answer, sc::kClose);
    }
  }
  EXPECT_TRUE(menu);
  // A close chosen from the menu reaches the owner with the same 306 report as the close button.
  EXPECT_TRUE(owner_->Got(306));
}

}  // namespace
}  // namespace lexo
