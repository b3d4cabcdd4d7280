// Where the keyboard focus goes when the window holding it hides, goes away or is disabled, and
// what a press gives it when no window holds it.
#include "wm_fixture.h"

namespace {

using namespace plat;
using wmtest::Hook;
using wmtest::Screen;

// A main window with a child (which has a child of its own) and an owned tool window with a
// child, like the viewer's main window, its article panes and a tool dialog.
enum class Holder { Main, Child, GrandChild, Tool, ToolChild, Nobody };
enum class Leave { Hide, Destroy, Disable, Minimize };

// One case of the focus table: GoToTheParentOrOwner turns each Holder into a window through Of, so
// Nobody compares as the empty Window. Rows that leave out the two flags keep the owner enabled
// and its procedure unhooked.
struct KeysRow {
  const char* name;
  Holder focused;  // who holds the keys first
  Holder leaving;  // the window that hides, goes away or is disabled
  Leave how;
  // Nobody here means the test expects FocusWindow() to return the empty Window.
  Holder heir;         // who holds them after
  Holder activeAfter;  // the active top-level window after
  // Applied only after the keys are given out, so SetFocus on a window inside a disabled owner
  // never has to succeed.
  bool ownerDisabled = false;
  bool ownerKeepsActivation = false;  // the main window's procedure takes activation itself
};

// Holds the five windows so that Of can reach them. They are created in the test body, not in
// SetUp, so Of gives empty windows until GoToTheParentOrOwner has built the tree.
class KeysLeaving : public Screen, public ::testing::WithParamInterface<KeysRow> {
 protected:
  // Nobody falls through the break to the default Window, the same empty value that FocusWindow()
  // and ActiveWindow() are compared with when a row expects no holder.
  Window Of(Holder h) const {
    switch (h) {
      case Holder::Main:
        return main_;
      case Holder::Child:
        return child_;
      case Holder::GrandChild:
        return grandChild_;
      case Holder::Tool:
        return tool_;
      case Holder::ToolChild:
        return toolChild_;
      case Holder::Nobody:
        break;
    }
    return {};
  }
  // Filled in the order main, child, grandchild, tool, tool child; each window's parent or owner
  // must exist before it is made.
  Window main_, child_, grandChild_, tool_, toolChild_;
};

// Each row builds the tree, gives the keys out, makes one window leave and drains the queue before
// looking. For example, in HiddenGrandChildToItsParent grandChild_ holds the keys and is hidden;
// the keys must end in child_ while main_ stays active.
TEST_P(KeysLeaving, GoToTheParentOrOwner) {
  const KeysRow& row = GetParam();
  main_ = Popup({0, 0, 300, 200});
  child_ = Child(main_, {0, 0, 150, 150}, 1);
  grandChild_ = Child(child_, {10, 10, 60, 60}, 2);
  // The second argument makes main_ the tool's owner, not its parent; the tool's frame overlaps
  // the right half of the main window.
  tool_ = Popup({160, 20, 280, 180}, main_);
  toolChild_ = Child(tool_, {10, 10, 60, 60}, 3);
  // The hook marks kActivate to the main window as handled, so the default activation handling
  // never runs for it. Rows with this flag still expect the keys to reach the main window.
  if (row.ownerKeepsActivation) {
    // Copied into a local so the lambda captures the window by value rather than the fixture's
    // this.
    Window main = main_;
    Hook() = [main](Window w, std::uint32_t code, FirstParam, SecondParam, bool& handled) {
      handled = w == main && code == msg::kActivate;
      return Answer{0};
    };
  }
  // An ASSERT, so a refused SetFocus stops the row before its expectations would report misleading
  // failures.
  ASSERT_TRUE(SetFocus(Of(row.focused)));
  // HiddenToolWithADisabledOwnerToNobody relies on this: with the owner disabled the row expects
  // no focus and no active window after the tool hides.
  if (row.ownerDisabled) EnableWindow(main_, false);
  Window leaving = Of(row.leaving);
  switch (row.how) {
    case Leave::Hide:
      ShowWindow(leaving, ShowMode::Hide);
      break;
    case Leave::Destroy:
      DestroyWindow(leaving);
      break;
    case Leave::Disable:
      EnableWindow(leaving, false);
      break;
    case Leave::Minimize:
      ShowWindow(leaving, ShowMode::Minimize);
      break;
  }
  // Drains the messages posted by the leave step, so the checks see the settled state and not a
  // half-done handoff.
  headless::RunPending();
  EXPECT_EQ(FocusWindow(), Of(row.heir));
  EXPECT_EQ(ActiveWindow(), Of(row.activeAfter));
}

// The row's name becomes the test's name, so every name must be unique and usable as a test-name
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysLeaving,
    ::testing::Values(
        KeysRow{"HiddenChildToItsParent", Holder::Child, Holder::Child, Leave::Hide, Holder::Main,
                Holder::Main},
        KeysRow{"HiddenChildHoldingThemThroughItsChild", Holder::GrandChild, Holder::Child,
                Leave::Hide, Holder::Main, Holder::Main},
        KeysRow{"HiddenGrandChildToItsParent", Holder::GrandChild, Holder::GrandChild, Leave::Hide,
                Holder::Child, Holder::Main},
        KeysRow{"HiddenToolToItsOwner", Holder::Tool, Holder::Tool, Leave::Hide, Holder::Main,
                Holder::Main},
        KeysRow{"HiddenToolHoldingThemInItsChild", Holder::ToolChild, Holder::Tool, Leave::Hide,
                Holder::Main, Holder::Main},
        KeysRow{"HiddenToolToAnOwnerThatHandlesItsActivation", Holder::Tool, Holder::Tool,
                Leave::Hide, Holder::Main, Holder::Main, false, true},
        KeysRow{"HiddenToolWithADisabledOwnerToNobody", Holder::Tool, Holder::Tool, Leave::Hide,
                Holder::Nobody, Holder::Nobody, true},
        KeysRow{"HiddenChildOfTheToolToTheTool", Holder::ToolChild, Holder::ToolChild, Leave::Hide,
                Holder::Tool, Holder::Tool},
        KeysRow{"MinimizedToolToItsOwner", Holder::Tool, Holder::Tool, Leave::Minimize,
                Holder::Main, Holder::Main},
        KeysRow{"DestroyedChildToItsParent", Holder::Child, Holder::Child, Leave::Destroy,
                Holder::Main, Holder::Main},
        KeysRow{"DestroyedGrandChildToItsParent", Holder::GrandChild, Holder::GrandChild,
                Leave::Destroy, Holder::Child, Holder::Main},
        KeysRow{"DestroyedChildHoldingThemThroughItsChild", Holder::GrandChild, Holder::Child,
                Leave::Destroy, Holder::Main, Holder::Main},
        KeysRow{"DestroyedToolToItsOwner", Holder::Tool, Holder::Tool, Leave::Destroy, Holder::Main,
                Holder::Main},
        KeysRow{"DestroyedToolToAnOwnerThatHandlesItsActivation", Holder::ToolChild, Holder::Tool,
                Leave::Destroy, Holder::Main, Holder::Main, false, true},
        KeysRow{"DestroyedChildOfTheToolToTheTool", Holder::ToolChild, Holder::ToolChild,
                Leave::Destroy, Holder::Tool, Holder::Tool},
        KeysRow{"DisabledChildToItsParent", Holder::Child, Holder::Child, Leave::Disable,
                Holder::Main, Holder::Main},
        KeysRow{"DisabledChildHoldingThemThroughItsChild", Holder::GrandChild, Holder::Child,
                Leave::Disable, Holder::Main, Holder::Main},
        KeysRow{"DisabledChildOfTheToolToTheTool", Holder::ToolChild, Holder::ToolChild,
                Leave::Disable, Holder::Tool, Holder::Tool},
        // A dialog disables itself for the length of a task: it stays active, with no keys.
        KeysRow{"DisabledToolKeepsTheActivation", Holder::Tool, Holder::Tool, Leave::Disable,
                Holder::Nobody, Holder::Tool},
        // Keys held elsewhere stay where they are.
        KeysRow{"HiddenSiblingLeavesThemAlone", Holder::GrandChild, Holder::ToolChild, Leave::Hide,
                Holder::GrandChild, Holder::Main},
        KeysRow{"DestroyedToolLeavesTheMainWindowsKeysAlone", Holder::Child, Holder::Tool,
                Leave::Destroy, Holder::Child, Holder::Main}),
    [](const ::testing::TestParamInfo<KeysRow>& info) { return std::string(info.param.name); });

// The log is cleared after the keys reach the tool, so only messages caused by the destruction
// count. The expectations are no kKillFocus for the dying tool and exactly one kSetFocus for its
// owner.
TEST_F(Screen, TheHeirHearsOfTheKeysOnceAndTheWindowGoingAwayNotAtAll) {
  Window main = Popup({0, 0, 300, 200});
  Window tool = Popup({160, 20, 280, 180}, main);
  SetFocus(tool);
  wmtest::Log().clear();
  DestroyWindow(tool);
  EXPECT_TRUE(Codes(tool, {msg::kKillFocus}).empty());
  EXPECT_EQ(Codes(main, {msg::kSetFocus}), (std::vector<std::uint32_t>{msg::kSetFocus}));
}

// ---- a press while no window holds the keys ----

struct PressRow {
  const char* name;
  // When false the test calls SetFocus with the empty Window, which clears the keys instead of
  // leaving them on the active window.
  bool focusChild;  // the child holds the keys before the press; else nobody does
  // With the main window at {0, 0, 300, 200} and its child at {0, 0, 100, 100}, (50, 50) hits the
  // child and (200, 150) hits only the main window.
  Point at;         // screen point pressed
  bool childDisabled;
  Holder heir;
};

class PressGivesKeys : public Screen, public ::testing::WithParamInterface<PressRow> {};

// The heir is mapped by the ternary at the end. Main and Child name the two windows here; any
// other Holder expects no focus.
TEST_P(PressGivesKeys, ToTheWindowPressedWhenNobodyHasThem) {
  const PressRow& row = GetParam();
  Window main = Popup({0, 0, 300, 200});
  Window child = Child(main, {0, 0, 100, 100}, 1);
  // Every row depends on the new main window being the active one, so a failure here ends the
  // case.
  ASSERT_EQ(ActiveWindow(), main);
  if (row.focusChild) {
    SetFocus(child);
  } else {
    SetFocus(Window());
  }
  // Disabling comes after the keys are set, so in NobodyThenDisabledChild the press lands on a
  // disabled child while nobody holds the keys.
  if (row.childDisabled) EnableWindow(child, false);
  headless::Click(row.at);
  headless::RunPending();
  Window expected = row.heir == Holder::Main ? main : row.heir == Holder::Child ? child : Window();
  EXPECT_EQ(FocusWindow(), expected);
}

// NobodyThenChild and NobodyThenDisabledChild both expect Main, whatever child was pressed.
INSTANTIATE_TEST_SUITE_P(
    Table, PressGivesKeys,
    ::testing::Values(PressRow{"NobodyThenMainWindow", false, {200, 150}, false, Holder::Main},
                      // Children take the keys in their own handling; the layer gives them to
                      // the top-level window, as activation does.
                      PressRow{"NobodyThenChild", false, {50, 50}, false, Holder::Main},
                      PressRow{"NobodyThenDisabledChild", false, {50, 50}, true, Holder::Main},
                      PressRow{"ChildKeepsThem", true, {200, 150}, false, Holder::Child}),
    [](const ::testing::TestParamInfo<PressRow>& info) { return std::string(info.param.name); });

}  // namespace

// ---- windows that never take the activation (drop-down menus) ----

struct NoActivateRow {
  const char* name;
  // Every step except Show first gives the drop-down the keys; Show checks that showing alone
  // leaves the keys with the owner.
  enum class Step { Show, Press, TakeKeys, PressOwner, PressOther } step;
  bool dropShownAfter;
  // The Holder values are relabelled for this test by the of lambda below.
  Holder activeAfter;  // Main: the owner; Tool: the other window; Child: the drop-down
  Holder keysAfter;    // Main, Tool, or Child for the drop-down
};

class NoActivateWindows : public Screen, public ::testing::WithParamInterface<NoActivateRow> {};

// The drop-down is created hidden (false), owned by the main window and with kNoActivate. The
// other window, also owned by main, sits at {200, 100, 300, 200}.
TEST_P(NoActivateWindows, LeaveTheActivationWithTheOwner) {
  using Step = NoActivateRow::Step;
  const NoActivateRow& row = GetParam();
  Window main = Popup({0, 0, 300, 200});
  Window other = Popup({200, 100, 300, 200}, main);
  Window drop = Popup({20, 20, 120, 120}, main, false, "Rec", extended_style::kNoActivate);
  // A drop-down closes when its keys go elsewhere.
  Hook() = [drop](Window w, std::uint32_t code, FirstParam, SecondParam, bool& handled) {
    // Hiding from inside the kKillFocus handler is what makes the drop-down close once its keys
    // move. handled stays false so default processing still runs afterwards.
    if (w == drop && code == msg::kKillFocus) ShowWindow(drop, ShowMode::Hide);
    handled = false;
    return Answer{0};
  };
  // Made explicit and asserted so that every row starts from the owner being active, whichever
  // window was created last.
  SetActiveWindow(main);
  ASSERT_EQ(ActiveWindow(), main);
  ShowWindow(drop, ShowMode::Show);
  if (row.step != Step::Show) SetFocus(drop);
  switch (row.step) {
    case Step::Show:
    case Step::TakeKeys:
      break;
    case Step::Press:
      // (50, 50) lies inside the drop-down at {20, 20, 120, 120}.
      headless::Click({50, 50});
      break;
    case Step::PressOwner:
      // (150, 150) lies in the main window only: the drop-down ends at 120 and the other window
      // starts at x 200.
      headless::Click({150, 150});
      break;
    case Step::PressOther:
      // (250, 150) is inside the other window, which also overlaps the main window there.
      headless::Click({250, 150});
      break;
  }
  headless::RunPending();
  // Tool stands for the other owned window and Child for the drop-down; anything else maps to the
  // empty Window.
  auto of = [&](Holder h) {
    return h == Holder::Main    ? main
           : h == Holder::Tool  ? other
           : h == Holder::Child ? drop
                                : Window();
  };
  EXPECT_EQ(IsWindowVisible(drop), row.dropShownAfter);
  EXPECT_EQ(ActiveWindow(), of(row.activeAfter));
  EXPECT_EQ(FocusWindow(), of(row.keysAfter));
}

// Both press-elsewhere rows expect the drop-down hidden, because the keys leaving it fire the
// hook's kKillFocus branch. Press inside keeps it shown with the keys, while the owner stays
// active throughout.
INSTANTIATE_TEST_SUITE_P(
    Table, NoActivateWindows,
    ::testing::Values(NoActivateRow{"ShownAboveTheOwner", NoActivateRow::Step::Show, true,
                                    Holder::Main, Holder::Main},
                      NoActivateRow{"GivenTheKeys", NoActivateRow::Step::TakeKeys, true,
                                    Holder::Main, Holder::Child},
                      NoActivateRow{"PressedInside", NoActivateRow::Step::Press, true, Holder::Main,
                                    Holder::Child},
                      NoActivateRow{"PressOnTheOwnerTakesItsKeys", NoActivateRow::Step::PressOwner,
                                    false, Holder::Main, Holder::Main},
                      NoActivateRow{"PressOnAnotherWindowActivatesThat",
                                    NoActivateRow::Step::PressOther, false, Holder::Tool,
                                    Holder::Tool}),
    [](const ::testing::TestParamInfo<NoActivateRow>& info) {
      return std::string(info.param.name);
    });
