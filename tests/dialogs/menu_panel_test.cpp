// Menu panels built from small sections: the layout of bars and columns, where drop-downs go
// (and flip), opening by click, hover and hot letters, disabled items, unknown IDs, and focus
// leaving the tree.
#include <gtest/gtest.h>

#include "dialogs/menu_panel.h"
#include "mainwin/command_table.h"
#include "objects/button_object.h"
#include "support/dialog_fixture.h"
#include "support/headless_screen.h"

namespace lexo {
namespace {

constexpr std::string_view kMenus = R"([BAR]
NOBJECT=3
OBJECTS=A,B,C
A="BUTTON","A","GO",{0,0,100,22},"",0,0,
B="BUTTON","B","GO",{0,0,80,22},"",0,0,
C="BUTTON","C","GO",{0,0,60,22},"",0,0,
POPUP=DROP,,
ID=,ABOUT,NOSUCH
HOTLETTER=A,B,C
HOTLETTER1=,,Q

[DROP]
BACKGROUND=dropbk.bmp
NOBJECT=3
OBJECTS=X,Y,Z
X="BUTTON","X","GO",{0,0,150,20},"",0,0,
Y="BUTTON","Y","GO",{0,0,150,20},"",0,0,
Z="BUTTON","Z","GO",{0,0,140,20},"",0,0,
POPUP=,DEEP,
ID=TITUL,,HISTORY
HOTLETTER=X,Y,Z
HOTLETTER1=K,,

[DEEP]
NOBJECT=1
OBJECTS=W
W="BUTTON","W","GO",{0,0,120,20},"",0,0,
ID=ARTICLE
HOTLETTER1=M
)";

constexpr plat::Colour kDropColour = 0x0080C0E0;

class MenuPanelTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Describe(kMenus);
    testing::WriteBmp(Data("dropbk.bmp"), 150, 70, [](int, int) { return kDropColour; });
    plat::MoveWindow(owner_->Handle(), {0, 0, 800, 600}, false);
    plat::ShowWindow(owner_->Handle(), plat::ShowMode::Show);
  }
  std::unique_ptr<MenuPanel> MakeBar(plat::Point at = {0, 21}) {
    auto bar = std::make_unique<MenuPanel>(owner_->Handle(), "BAR", Description(),
                                           MenuOrientation::Row, at, CommandTable());
    plat::MoveWindow(bar->Handle(), {at.x, at.y, at.x + 800, at.y + bar->PanelRect().Height()},
                     false);
    bar->SetActive(1);
    plat::ShowWindow(bar->Handle(), plat::ShowMode::Show);
    Run();
    return bar;
  }
  static plat::Point Centre(const MenuPanel& panel, int item) {
    plat::Rect b = panel.Objects()[item].object->GetBounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  static bool Shown(const MenuPanel* panel) {
    return panel && plat::IsWindowVisible(panel->Handle());
  }
  std::vector<plat::SecondParam> Commands() {
    Run();
    std::vector<plat::SecondParam> out;
    for (const testing::Report& r : owner_->reports) {
      if (r.code == kRunCommandCode) out.push_back(r.value);
    }
    owner_->reports.clear();
    return out;
  }
};

TEST_F(MenuPanelTest, BarsLineUpAndColumnsStackWithTheirPadding) {
  auto bar = MakeBar();
  const int lefts[] = {0, 100, 180};
  for (int i = 0; i < 3; ++i) {
    plat::Rect b = bar->Objects()[i].object->GetBounds();
    EXPECT_EQ(b.left, lefts[i]);
    EXPECT_EQ(b.top, 0);
  }
  EXPECT_EQ(bar->PanelRect().Height(), 22);
  MenuPanel* drop = bar->SubPanel(0);
  ASSERT_NE(drop, nullptr);
  // Three 20 px items: 5 + 60 + 5, as wide as the widest.
  EXPECT_EQ(drop->PanelRect().Height(), 70);
  EXPECT_EQ(drop->PanelRect().Width(), 150);
  EXPECT_EQ(drop->Objects()[1].object->GetBounds().top, 25);
  // Below its item, in the owner's coordinates; a column's drop-down to its right at the item.
  EXPECT_EQ(drop->PanelRect().left, 0);
  EXPECT_EQ(drop->PanelRect().top, 21 + 22);
  MenuPanel* deep = drop->SubPanel(1);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->PanelRect().left, 150);
  EXPECT_EQ(deep->PanelRect().top, 43 + 25);
  EXPECT_TRUE(deep->IsSubPanel());
  EXPECT_EQ(deep->ParentPanel(), drop);
  EXPECT_EQ(plat::ParentOf(deep->Handle()), owner_->Handle());
  EXPECT_FALSE(Shown(drop));
  EXPECT_FALSE(Shown(deep));
  // Commands: an empty word and an unknown one are 0.
  EXPECT_EQ(bar->ItemAt(0).command, 0);
  EXPECT_EQ(bar->ItemAt(1).command, 25);
  EXPECT_EQ(bar->ItemAt(2).command, 0);
}

TEST_F(MenuPanelTest, ADropDownFlipsLeftOnlyWhereItFits) {
  struct Case {
    const char* name;
    int ownerWidth;
    int dropLeft;
    int expectedDeepLeft;
  };
  // The drop-down is 150 wide, its own drop-down 120.
  const Case cases[] = {
      {"room on the right", 800, 0, 150},
      {"no room: flips", 400, 250, 130},
      {"flipped x would be 0: stays", 260, 120, 270},
      {"flipped x below 0: stays", 260, 100, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MoveWindow(owner_->Handle(), {0, 0, c.ownerWidth, 600}, false);
    auto bar = MakeBar({c.dropLeft, 21});
    MenuPanel* drop = bar->SubPanel(0);
    bar->OpenItem(0);
    Run();
    ASSERT_TRUE(Shown(drop));
    drop->OpenItem(1);
    Run();
    MenuPanel* deep = drop->SubPanel(1);
    ASSERT_TRUE(Shown(deep));
    EXPECT_EQ(deep->PanelRect().left, c.expectedDeepLeft);
    EXPECT_EQ(
        plat::MapRect(deep->Handle(), owner_->Handle(), plat::ClientRect(deep->Handle())).left,
        c.expectedDeepLeft);
  }
}

TEST_F(MenuPanelTest, HoverOpensAfterHalfASecondUnlessPressedOrLeft) {
  auto bar = MakeBar();
  MenuPanel* drop = bar->SubPanel(0);
  MoveTo(bar->Handle(), Centre(*bar, 0));
  Wait(499);
  EXPECT_FALSE(Shown(drop));
  Wait(1);
  EXPECT_TRUE(Shown(drop));
  drop->CloseChain({});
  bar.reset();

  // Moving on early opens nothing.
  auto other = MakeBar();
  MoveTo(other->Handle(), Centre(*other, 0));
  Wait(300);
  MoveTo(other->Handle(), Centre(*other, 1));
  Wait(400);
  EXPECT_FALSE(Shown(other->SubPanel(0)));
  EXPECT_EQ(other->HoverItem(), -1);

  // A press held on the item when the time is up opens nothing either.
  MoveTo(other->Handle(), Centre(*other, 0));
  Press(other->Handle(), Centre(*other, 0));
  Wait(500);
  auto* button = dynamic_cast<ButtonObject*>(other->Objects()[0].object.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetFace(), button_face::kPressed);
  EXPECT_FALSE(Shown(other->SubPanel(0)));
}

TEST_F(MenuPanelTest, CommandsArePostedAndCloseTheChainButNotTheBar) {
  auto bar = MakeBar();
  bar->OpenItem(0);
  MenuPanel* drop = bar->SubPanel(0);
  drop->OpenItem(1);
  Run();
  MenuPanel* deep = drop->SubPanel(1);
  ASSERT_TRUE(Shown(deep));
  Click(deep->Handle(), Centre(*deep, 0));
  EXPECT_EQ(Commands(), (std::vector<plat::SecondParam>{2}));
  EXPECT_FALSE(Shown(deep));
  EXPECT_FALSE(Shown(drop));
  EXPECT_TRUE(plat::IsWindowVisible(bar->Handle()));
  // An unknown ID posts 0; a disabled item does nothing at all.
  bar->OpenItem(2);
  EXPECT_EQ(Commands(), (std::vector<plat::SecondParam>{0}));
  bar->SetItemState(25, object_state::kDisabled);
  bar->OpenItem(1);
  EXPECT_TRUE(Commands().empty());
  bar->SetItemState(25, object_state::kNormal);
  bar->OpenItem(1);
  EXPECT_EQ(Commands(), (std::vector<plat::SecondParam>{25}));
}

TEST_F(MenuPanelTest, HotLettersOfThisPanelAndOfEveryPanelBelow) {
  struct Case {
    const char* name;
    int key;
    int which;
    int answer;
    std::vector<plat::SecondParam> commands;
  };
  const Case cases[] = {
      {"first letter, command item", 'B', 0, 1, {25}},
      {"first letter, no match", 'Q', 0, 0, {}},
      {"second letter here", 'Q', 1, 1, {0}},
      {"second letter a level down", 'K', 1, 1, {1}},
      {"second letter two levels down", 'M', 1, 1, {2}},
      {"first letters are not searched below", 'X', 0, 0, {}},
      {"key 222 as one byte", 222, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bar = MakeBar();
    EXPECT_EQ(bar->HotLetter(c.key, c.which), c.answer);
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(MenuPanelTest, AltLetterOnAnOpenDropDownAndFocusLeavingTheTree) {
  auto bar = MakeBar();
  bar->OpenItem(0);
  Run();
  MenuPanel* drop = bar->SubPanel(0);
  ASSERT_EQ(plat::FocusWindow(), drop->Handle());
  // Alt+Z on the drop-down chooses its item; an unmatched letter goes to the default handling.
  plat::headless::KeyDown(plat::key::kAlt);
  plat::headless::KeyPress('J');
  plat::headless::KeyPress('Z');
  plat::headless::KeyUp(plat::key::kAlt);
  EXPECT_EQ(Commands(), (std::vector<plat::SecondParam>{6}));
  // Focus moving from a drop-down into its own drop-down keeps both; moving out closes them.
  bar->OpenItem(0);
  drop->OpenItem(1);
  Run();
  MenuPanel* deep = drop->SubPanel(1);
  EXPECT_TRUE(Shown(drop));
  EXPECT_TRUE(Shown(deep));
  plat::SetFocus(owner_->Handle());
  Run();
  EXPECT_FALSE(Shown(deep));
  EXPECT_FALSE(Shown(drop));
  EXPECT_TRUE(plat::IsWindowVisible(bar->Handle()));
  EXPECT_TRUE(bar->ContainsWindow(deep->Handle()));
  EXPECT_FALSE(bar->ContainsWindow(bar->Handle()));
}

// A drop-down opens above the owner's tool windows (top-level windows it owns, like the find
// dialog), where the owner's client coordinates put it even after the owner moved, without
// taking the owner's activation; a press anywhere else, or its bar hiding, closes it.
TEST_F(MenuPanelTest, ADropDownRisesAboveToolWindowsAndClosesOnAPressElsewhere) {
  constexpr plat::Colour kToolColour = 0x000000FF;
  auto toolPixels = [](const plat::Rect& area) {
    return testing::CountColour(plat::headless::CaptureScreen(), area, kToolColour);
  };
  plat::WindowClassInfo toolClass;
  toolClass.name = "xToolStandIn";
  toolClass.background = plat::Brush::Solid(kToolColour);
  toolClass.procedure = &plat::DefaultProcedure;
  plat::RegisterWindowClass(toolClass);
  enum class Elsewhere { ToolWindow, OwnerClient, BarHides, HostLosesFocus };
  struct Case {
    const char* name;
    plat::Point ownerAt;
    Elsewhere press;
  };
  const Case cases[] = {
      {"press on the tool window", {0, 0}, Elsewhere::ToolWindow},
      {"press on the owner beside the bar", {40, 30}, Elsewhere::OwnerClient},
      {"the bar hides", {0, 0}, Elsewhere::BarHides},
      {"the program loses the focus", {0, 0}, Elsewhere::HostLosesFocus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MoveWindow(owner_->Handle(),
                     {c.ownerAt.x, c.ownerAt.y, c.ownerAt.x + 700, c.ownerAt.y + 500}, false);
    auto bar = MakeBar();
    // The tool window covers most of where the first drop-down opens (x 0, y 43, 150 x 70).
    plat::WindowCreateInfo tool;
    tool.className = "xToolStandIn";
    tool.style = plat::window_style::kPopup | plat::window_style::kVisible;
    tool.frame = plat::Rect{0, 50, 300, 300}.Offset(c.ownerAt.x, c.ownerAt.y);
    tool.parent = owner_->Handle();
    plat::Window toolWindow = plat::CreateWindow(tool);
    Run();
    ASSERT_EQ(plat::ActiveWindow(), toolWindow);

    Click(bar->Handle(), Centre(*bar, 0));
    MenuPanel* drop = bar->SubPanel(0);
    ASSERT_TRUE(Shown(drop));
    plat::Rect onScreen = plat::WindowRect(drop->Handle());
    EXPECT_EQ(onScreen, drop->PanelRect().Offset(c.ownerAt.x, c.ownerAt.y));
    // Its bottom padding lies over the tool window (its items, plain buttons here, draw nothing).
    plat::Rect padding{onScreen.left, onScreen.bottom - kColumnPadding, onScreen.right,
                       onScreen.bottom};
    EXPECT_EQ(toolPixels(padding), 0);
    EXPECT_EQ(testing::CountColour(plat::headless::CaptureScreen(), padding, kDropColour),
              static_cast<std::int64_t>(padding.Width()) * padding.Height());
    EXPECT_GT(toolPixels({onScreen.right, onScreen.top, onScreen.right + 20, onScreen.bottom}), 0);
    EXPECT_EQ(plat::WindowAtPoint({onScreen.left + 20, onScreen.top + 20}), drop->Handle());
    EXPECT_EQ(plat::ActiveWindow(), owner_->Handle());
    EXPECT_EQ(plat::FocusWindow(), drop->Handle());
    Snap(std::string("drop_over_tool_") + std::to_string(static_cast<int>(c.press)));

    switch (c.press) {
      case Elsewhere::ToolWindow:
        Click(toolWindow, {250, 200});
        EXPECT_EQ(plat::ActiveWindow(), toolWindow);
        break;
      case Elsewhere::OwnerClient:
        Click(owner_->Handle(), {600, 400});
        EXPECT_EQ(plat::FocusWindow(), owner_->Handle());
        break;
      case Elsewhere::BarHides:
        plat::ShowWindow(bar->Handle(), plat::ShowMode::Hide);
        Run();
        break;
      case Elsewhere::HostLosesFocus:
        plat::headless::HostFocus(false);
        Run();
        plat::headless::HostFocus(true);
        Run();
        break;
    }
    EXPECT_FALSE(Shown(drop));
    EXPECT_EQ(toolPixels(padding), static_cast<std::int64_t>(padding.Width()) * padding.Height());
    plat::DestroyWindow(toolWindow);
  }
}

// The bar takes the keys when pressed; a chosen command gives them back to the owner, so its
// keys (Ctrl+H and the others) reach it at once, while an open drop-down keeps them.
TEST_F(MenuPanelTest, ACommandChosenGivesTheKeysBackToTheOwner) {
  struct Case {
    const char* name;
    int barItem;
    int dropItem;  // -1: none clicked
    bool ownerHasKeys;
  };
  const Case cases[] = {
      {"command item on the bar", 1, -1, true},
      {"unknown command on the bar", 2, -1, true},
      {"command item in a drop-down", 0, 0, true},
      {"drop-down opened, nothing chosen", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bar = MakeBar();
    plat::SetFocus(owner_->Handle());
    Click(bar->Handle(), Centre(*bar, c.barItem));
    Run();
    if (c.dropItem >= 0) {
      MenuPanel* drop = bar->SubPanel(c.barItem);
      ASSERT_TRUE(Shown(drop));
      Click(drop->Handle(), Centre(*drop, c.dropItem));
      Run();
    }
    EXPECT_EQ(plat::FocusWindow() == owner_->Handle(), c.ownerHasKeys);
    Commands();
  }
}

}  // namespace
}  // namespace lexo
