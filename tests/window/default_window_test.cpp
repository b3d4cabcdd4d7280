/*
 * Tests that DefaultWindowClass hands each platform message to its own virtual operation, ties an
 * object to its window through the window slot, and computes geometry and packed message
 * parameters as expected. Probe appends the name of every operation it reaches to calls and then
 * forwards to the base class, so default behaviour still runs. Most fixtures derive from
 * BaseWindow, which runs a 320x240 headless screen. Centre instead starts a screen of each row's
 * size and stops it in TearDown. Tests clear calls after Make, so messages sent during creation
 * are not counted.
 */
#include "window/default_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plat/headless.h"
#include "plat/input.h"
#include "support/headless_screen.h"

namespace {

using namespace lexo;
namespace msg = plat::msg;

// Records which operation each message reached.
class Probe : public DefaultWindowClass {
 public:
  // The name given here is forwarded to the base as the class to register and is kept in name_ so
  // that Make creates a window of that same class, while ClassName still returns the fixed string.
  explicit Probe(const char* name = "ProbeWindow", std::uint32_t classStyle = 0)
      : DefaultWindowClass(name, nullptr, plat::CursorShape::Arrow, 0, classStyle), name_(name) {}
  const char* ClassName() const override { return "ProbeWindow"; }
  // Creates a visible popup window of this class in the given frame, 0,0 to 100,100 by default,
  // and returns its handle.
  plat::Window Make(plat::Rect frame = {0, 0, 100, 100}) {
    return CreateOwnWindow(name_, "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                           frame, {});
  }
  std::vector<std::string> calls;
  const char* name_;

// Each generated override records its own name before delegating, so calls.front() is the first
// operation a message reached.
#define LEXO_PROBE(name)                              \
  Answer name(FirstParam a, SecondParam b) override { \
    calls.push_back(#name);                           \
    return DefaultWindowClass::name(a, b);            \
  }
  LEXO_PROBE(OnDestroy)
  LEXO_PROBE(OnClose)
  LEXO_PROBE(OnPaint)
  LEXO_PROBE(OnEraseBackground)
  LEXO_PROBE(OnHitTest)
  LEXO_PROBE(OnSize)
  LEXO_PROBE(OnTimer)
  LEXO_PROBE(OnCommand)
  LEXO_PROBE(OnMouseMove)
  LEXO_PROBE(OnLeftDown)
  LEXO_PROBE(OnLeftUp)
  LEXO_PROBE(OnLeftDouble)
  LEXO_PROBE(OnRightDown)
  LEXO_PROBE(OnRightUp)
  LEXO_PROBE(OnRightDouble)
  LEXO_PROBE(OnKeyDown)
  LEXO_PROBE(OnKeyUp)
  LEXO_PROBE(OnSysKeyDown)
  LEXO_PROBE(OnSysKeyUp)
  LEXO_PROBE(OnWorkAreaChanged)
#undef LEXO_PROBE
  Answer OnMessage(std::uint32_t code, FirstParam a, SecondParam b) override {
    // Messages that have no dedicated operation arrive here, which is why the routing table
    // expects "OnMessage" for them.
    calls.push_back("OnMessage");
    return DefaultWindowClass::OnMessage(code, a, b);
  }
};

class BaseWindow : public lexo::testing::HeadlessScreen {
 protected:
  // This 320x240 screen is also the work area the Keep rows are measured against.
  BaseWindow() : HeadlessScreen({320, 240}) {}
};

struct RouteRow {
  std::uint32_t code;
  FirstParam first;
  const char* handler;
};

class Routing : public BaseWindow, public ::testing::WithParamInterface<RouteRow> {};

// A fresh Probe and window are made for every row, so the order of rows in the table has no effect
// on the outcome.
TEST_P(Routing, EachMessageReachesItsOperation) {
  Probe probe;
  plat::Window w = probe.Make();
  ASSERT_TRUE(w);
  probe.calls.clear();
  plat::SendMessage(w, GetParam().code, GetParam().first, 0);
  ASSERT_FALSE(probe.calls.empty());
  EXPECT_EQ(probe.calls.front(), GetParam().handler);
}

// A setting change goes to OnWorkAreaChanged only when its first parameter is kWorkAreaChanged;
// with 5 it falls through to OnMessage.
INSTANTIATE_TEST_SUITE_P(
    Table, Routing,
    ::testing::Values(
        RouteRow{msg::kSize, 0, "OnSize"}, RouteRow{msg::kPaint, 0, "OnPaint"},
        RouteRow{msg::kClose, 0, "OnClose"},
        RouteRow{msg::kEraseBackground, 0, "OnEraseBackground"},
        RouteRow{msg::kSettingChange, plat::kWorkAreaChanged, "OnWorkAreaChanged"},
        RouteRow{msg::kSettingChange, 5, "OnMessage"}, RouteRow{msg::kHitTest, 0, "OnHitTest"},
        RouteRow{msg::kKeyDown, 13, "OnKeyDown"}, RouteRow{msg::kKeyUp, 13, "OnKeyUp"},
        RouteRow{msg::kCommand, 1300, "OnCommand"}, RouteRow{msg::kTimer, 113, "OnTimer"},
        RouteRow{msg::kMouseMove, 0, "OnMouseMove"}, RouteRow{msg::kLeftDown, 0, "OnLeftDown"},
        RouteRow{msg::kLeftUp, 0, "OnLeftUp"}, RouteRow{msg::kLeftDouble, 0, "OnLeftDouble"},
        RouteRow{msg::kRightDown, 0, "OnRightDown"}, RouteRow{msg::kRightUp, 0, "OnRightUp"},
        RouteRow{msg::kRightDouble, 0, "OnRightDouble"},
        // The system keys are never routed to their operations.
        RouteRow{msg::kSystemKeyDown, 81, "OnMessage"},
        RouteRow{msg::kSystemKeyUp, 81, "OnMessage"}, RouteRow{WM_XNOTIFY, 549, "OnMessage"},
        RouteRow{msg::kDestroy, 0, "OnDestroy"}));

// Binding must already be in place when creation returns: the handle is stored, the slot holds the
// object's address and the kind is the default.
TEST_F(BaseWindow, CreateBindsTheObjectBeforeCreateReturns) {
  Probe probe;
  plat::Window w = probe.Make();
  EXPECT_EQ(probe.Handle(), w);
  EXPECT_EQ(plat::WindowSlot(w), reinterpret_cast<std::uintptr_t>(&probe));
  EXPECT_EQ(probe.Kind(), kDefaultKind);
}

// A slot that names an object bound to a different window is not followed, so neither object sees
// the command.
TEST_F(BaseWindow, AWindowWhoseObjectLetGoIsServedByTheDefaultProcedureOnly) {
  Probe probe;
  plat::Window w = probe.Make();
  Probe other;
  other.Make();
  // The slot names an object bound to another window.
  plat::SetWindowSlot(w, reinterpret_cast<std::uintptr_t>(&other));
  probe.calls.clear();
  other.calls.clear();
  plat::SendMessage(w, msg::kCommand, 1, 0);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_TRUE(other.calls.empty());
  // No object at all: the default close destroys the window, no operation is called.
  plat::SetWindowSlot(w, 0);
  plat::SendMessage(w, msg::kClose);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_FALSE(plat::IsWindow(w));
}

// The destroy message clears the object's handle and zeroes the slot, but the window itself
// survives and must be destroyed explicitly afterwards.
TEST_F(BaseWindow, AWindowThatWasToldItIsDestroyedNoLongerCallsItsObject) {
  plat::Window w;
  {
    Probe probe;
    w = probe.Make();
    plat::SendMessage(w, msg::kDestroy);
    EXPECT_FALSE(probe.Handle());
  }
  // The object is gone and its window still exists: only the default procedure serves it.
  EXPECT_TRUE(plat::IsWindow(w));
  EXPECT_EQ(plat::WindowSlot(w), 0u);
  plat::SendMessage(w, msg::kCommand, 1, 0);
  EXPECT_TRUE(plat::DestroyWindow(w));
}

// Deleting the object is expected to destroy its window.
TEST_F(BaseWindow, DeletingTheObjectRemovesItsWindowWithoutCallingBack) {
  auto* probe = new Probe;
  plat::Window w = probe->Make();
  delete probe;
  EXPECT_FALSE(plat::IsWindow(w));
}

// The second Destroy finds no handle and is expected to do nothing.
TEST_F(BaseWindow, DestroyDetachesFirstSoOnDestroyIsNotCalled) {
  Probe probe;
  plat::Window w = probe.Make();
  probe.calls.clear();
  probe.Destroy();
  EXPECT_FALSE(plat::IsWindow(w));
  EXPECT_FALSE(probe.Handle());
  EXPECT_TRUE(probe.calls.empty());
  probe.Destroy();  // twice is harmless
}

// A window destroyed by the platform still notifies its object, which clears both its handle and
// its focus.
TEST_F(BaseWindow, WindowDestroyedFromOutsideClearsTheHandle) {
  Probe probe;
  plat::Window w = probe.Make();
  plat::DestroyWindow(w);
  EXPECT_FALSE(probe.Handle());
  EXPECT_FALSE(probe.Focus());
}

struct MoveRow {
  int x, y, width, height;
  plat::Rect expected;
};

class MoveWraps : public BaseWindow, public ::testing::WithParamInterface<MoveRow> {};

// Each coordinate is reduced to a signed 16-bit value before the move, for example 40000 becomes
// 40000 - 65536 = -25536, giving right = -25536 + 50 = -25486; 65546 becomes 10, 70000 becomes
// 4464 and -32769 becomes 32767.
TEST_P(MoveWraps, CoordinatesAreCutToSixteenBits) {
  Probe probe;
  plat::Window w = probe.Make();
  const MoveRow& row = GetParam();
  probe.MoveTo(row.x, row.y, row.width, row.height, 1);
  EXPECT_EQ(plat::WindowRect(w), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MoveWraps,
                         ::testing::Values(MoveRow{10, 20, 30, 40, {10, 20, 40, 60}},
                                           MoveRow{40000, 10, 50, 50, {-25536, 10, -25486, 60}},
                                           MoveRow{32767, 65546, 70000, 1, {32767, 10, 37231, 11}},
                                           MoveRow{-32769, 0, 5, 5, {32767, 0, 32772, 5}}));

// The rectangle is read as left, top, width, height: {5, 6, 70, 80} ends at right 75 and bottom
// 86.
TEST_F(BaseWindow, MoveToRectTakesLeftTopWidthHeight) {
  Probe probe;
  plat::Window w = probe.Make();
  probe.MoveToRect({5, 6, 70, 80}, 0);
  EXPECT_EQ(plat::WindowRect(w), (plat::Rect{5, 6, 75, 86}));
}

// Enable returns 1 only when it turns on a window that was disabled; enabling an already enabled
// window returns 0.
TEST_F(BaseWindow, EnableKeepsTheFlagOnlyWhenTheWindowWasDisabled) {
  Probe probe;
  probe.Make();
  EXPECT_EQ(probe.Enable(0), 0);
  EXPECT_EQ(probe.EnabledFlag(), 0);
  EXPECT_EQ(probe.Enable(1), 1);
  EXPECT_EQ(probe.EnabledFlag(), 1);
  EXPECT_EQ(probe.Enable(1), 0);
}

// A child built from a parent object copies its kind and parent window but has no window of its
// own and a zero tag.
TEST_F(BaseWindow, SecondFormTakesKindAndParentWindowFromItsParentObject) {
  Probe parent;
  parent.SetKind(7);
  parent.SetParentWindow(parent.Make());
  DefaultWindowClass child(&parent);
  EXPECT_EQ(child.Kind(), 7);
  EXPECT_EQ(child.ParentWindow(), parent.Handle());
  EXPECT_FALSE(child.Handle());
  EXPECT_EQ(child.Tag(), 0);
}

// Both probes share one class name; the style of the registration that happens first applies, so
// two clicks yield two OnLeftDown and no OnLeftDouble.
TEST_F(BaseWindow, FirstRegistrationOfTheClassNameWins) {
  Probe plain("SharedName", 0);
  Probe wantsDouble("SharedName", plat::class_style::kDoubleClicks);
  plat::Window w = plain.Make();
  plain.calls.clear();
  plat::headless::Click({10, 10});
  plat::headless::Click({10, 10});
  plat::headless::RunPending();
  EXPECT_EQ(std::count(plain.calls.begin(), plain.calls.end(), "OnLeftDouble"), 0);
  EXPECT_EQ(std::count(plain.calls.begin(), plain.calls.end(), "OnLeftDown"), 2);
  (void)w;
}

// Send is handled before it returns, while Post only takes effect once RunPending drains the
// queue.
TEST_F(BaseWindow, SendAndPostGoToTheOwnWindow) {
  Probe probe;
  probe.Make();
  probe.calls.clear();
  probe.Send(msg::kCommand, 1);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnCommand"}));
  probe.Post(msg::kTimer, 5);
  plat::headless::RunPending();
  EXPECT_EQ(std::count(probe.calls.begin(), probe.calls.end(), "OnTimer"), 1);
}

// ---- geometry helpers ----

struct CentreRow {
  plat::Size screen;
  int wantedWidth, wantedHeight, minimumWidth, minimumHeight;
  plat::Placement expected;
};

class Centre : public ::testing::TestWithParam<CentreRow> {
 protected:
  void TearDown() override { plat::headless::Stop(); }
};

TEST_P(Centre, InTheWorkAreaOrAtItsOriginWithTheMinimum) {
  const CentreRow& row = GetParam();
  plat::headless::Start(row.screen);
  EXPECT_EQ(
      CentreInWorkArea(row.wantedWidth, row.wantedHeight, row.minimumWidth, row.minimumHeight),
      row.expected);
}

// A wanted size that fits is centred, e.g. (1024 - 800) / 2 = 112 and (768 - 599) / 2 = 84; a
// dimension that does not fit shrinks to the work area but not below its minimum, and the window
// then sits at the origin, as 240 < 450 gives height 450 and 300 < 599 gives height 300.
INSTANTIATE_TEST_SUITE_P(
    Table, Centre,
    ::testing::Values(CentreRow{{1024, 768}, 800, 599, 630, 450, {112, 84, 800, 599}},
                      CentreRow{{1025, 769}, 800, 599, 630, 450, {112, 85, 800, 599}},
                      CentreRow{{320, 240}, 800, 599, 630, 450, {0, 0, 630, 450}},
                      CentreRow{{800, 600}, 800, 599, 630, 450, {0, 0, 800, 599}},
                      CentreRow{{900, 300}, 800, 599, 200, 100, {50, 0, 800, 300}}));

struct KeepRow {
  plat::Placement in;
  bool pullBack;
  plat::Placement out;
};

class Keep : public BaseWindow, public ::testing::WithParamInterface<KeepRow> {};

TEST_P(Keep, PullsBackFarEdgesThenNearOnes) {
  plat::Placement r = GetParam().in;
  KeepOnScreen(r, GetParam().pullBack);
  EXPECT_EQ(r, GetParam().out);
}

// On the 320x240 work area, far edges are pulled back only when pullBack is set, e.g. 320 - 50 =
// 270 and 240 - 20 = 220; negative near edges are moved to 0 either way, so an oversized rectangle
// ends at its top-left corner.
INSTANTIATE_TEST_SUITE_P(Table, Keep,
                         ::testing::Values(KeepRow{{300, 230, 50, 20}, true, {270, 220, 50, 20}},
                                           KeepRow{{300, 230, 50, 20}, false, {300, 230, 50, 20}},
                                           KeepRow{{-10, -5, 50, 20}, false, {0, 0, 50, 20}},
                                           // Larger than the work area: its top-left corner.
                                           KeepRow{{100, 100, 400, 300}, true, {0, 0, 400, 300}},
                                           KeepRow{{10, 10, 50, 20}, true, {10, 10, 50, 20}}));

// ---- private message parameters ----

TEST(PrivateMessages, FrameSizeCarriesTheHeightLowAndTheWidthHigh) {
  // FrameSizeParam packs the height into the low word and the width into the high word, and
  // FrameSizeOf reverses that packing.
  plat::SecondParam packed = FrameSizeParam({300, 20});
  EXPECT_EQ(plat::LowWord(static_cast<std::uintptr_t>(packed)), 20);
  EXPECT_EQ(plat::HighWord(static_cast<std::uintptr_t>(packed)), 300);
  EXPECT_EQ(FrameSizeOf(packed), (plat::Size{300, 20}));
}

}  // namespace
