// Send and post, the order of the queue, quit requests in nested loops, timers, and the
// window life cycle.
#include "plat/runtime.h"
#include "wm_fixture.h"

namespace {

using namespace plat;
using wmtest::Log;
using wmtest::Screen;
using wmtest::Seen;

// Two test codes just above msg::kUser that the hooks below watch for and that the log is filtered
// by.
constexpr std::uint32_t kPing = msg::kUser + 1;
constexpr std::uint32_t kPong = msg::kUser + 2;

// A loop as the program's modal dialogs run it: until a quit request.
int RunLoop() {
  // When TakeMessage returns false, m holds the quit request, and its first parameter is the code
  // passed to PostQuit. The hook below checks this: PostQuit(7) makes the inner RunLoop return 7.
  Message m;
  while (TakeMessage(m)) {
    TranslateKeys(m);
    Dispatch(m);
  }
  return static_cast<int>(m.first);
}

// The inner loop takes the quit of 7 and returns, and the outer loop keeps running. Inside the
// hook, kPong and a quit of 0 are queued together. Posted messages come before a quit (see
// QueueOrder), so the outer loop dispatches kPong before it stops with 0.
TEST_F(Screen, QuitInsideANestedLoopEndsItAndTheOuterLoopGoesOn) {
  Window w = Popup({0, 0, 50, 50});
  int innerCode = 0;
  // Hook() is a single handler shared by all windows of the fixture. This lambda only acts on
  // kPing, which is posted once, so the nested loop is entered only once.
  wmtest::Hook() = [&](Window, std::uint32_t code, FirstParam, SecondParam, bool& handled) {
    if (code == kPing) {
      handled = true;
      PostQuit(7);
      innerCode = RunLoop();
      PostMessage(w, kPong);
      PostQuit(0);
    }
    return Answer{0};
  };
  PostMessage(w, kPing);
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_EQ(innerCode, 7);
  EXPECT_EQ(Codes(w, {kPing, kPong}), (std::vector<std::uint32_t>{kPing, kPong}));
}

// One row of the ordering table: which kinds of pending input to set up, and the code NextMessage
// must return first.
struct OrderRow {
  const char* name;
  bool posted;
  bool quit;
  bool paint;
  bool timer;
  std::uint32_t first;
};

class QueueOrder : public Screen, public ::testing::WithParamInterface<OrderRow> {};

// Every source a row turns on is due at the same moment. Each row removes the winner of the row
// before it, so together the rows prove the order posted, then quit, then paint, then timer.
TEST_P(QueueOrder, PostedThenQuitThenPaintThenTimers) {
  const OrderRow& row = GetParam();
  Window w = Popup({0, 0, 50, 50});
  // Runs the messages left over from creating the window, so that only the row's own Invalidate
  // can make a paint pending.
  headless::RunPending();
  if (row.timer) StartTimer(w, 113, 1);
  // Moving the clock by 50 makes the 1 ms timer due, whatever its effective period turns out to
  // be.
  headless::Advance(50);
  if (row.paint) Invalidate(w, nullptr, false);
  if (row.quit) PostQuit(3);
  if (row.posted) PostMessage(w, kPing);
  Message m;
  ASSERT_TRUE(NextMessage(m));
  EXPECT_EQ(m.code, row.first);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueueOrder,
    ::testing::Values(OrderRow{"PostedBeforeQuit", true, true, true, true, kPing},
                      OrderRow{"QuitBeforePaint", false, true, true, true, msg::kQuit},
                      OrderRow{"QuitBeforeATimer", false, true, false, true, msg::kQuit},
                      OrderRow{"PaintBeforeATimer", false, false, true, true, msg::kPaint},
                      OrderRow{"TimerLast", false, false, false, true, msg::kTimer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Screen, MessagesPostedToADestroyedWindowAreDropped) {
  Window a = Popup({0, 0, 50, 50});
  Window b = Popup({0, 0, 50, 50});
  PostMessage(a, kPing);
  PostMessage(b, kPong);
  DestroyWindow(a);
  EXPECT_FALSE(PostMessage(a, kPing));
  EXPECT_EQ(SendMessage(a, kPing), 0);
  Log().clear();
  headless::RunPending();
  EXPECT_EQ(Only({kPing, kPong}), (std::vector<Seen>{{b, kPong, 0, 0}}));
}

TEST_F(Screen, SendIsSynchronousAndReturnsTheAnswer) {
  Window w = Popup({0, 0, 50, 50});
  wmtest::Hook() = [](Window, std::uint32_t code, FirstParam a, SecondParam, bool& handled) {
    handled = code == kPing;
    return static_cast<Answer>(a * 2);
  };
  EXPECT_EQ(SendMessage(w, kPing, 21), 42);
}

// ---- timers ----

struct TimerRow {
  // Row for the timer table: the period handed to StartTimer, the clock steps and how many kTimer
  // messages must arrive in total.
  const char* name;
  std::uint32_t period;
  std::vector<std::uint32_t> steps;  // clock advances, each followed by running the queue
  int expected;
};

class Timers : public Screen, public ::testing::WithParamInterface<TimerRow> {};

// A timer that falls due several times between two runs of the queue still sends one message. With
// a 1 ms period and a single 1000 ms step, exactly one kTimer arrives.
TEST_P(Timers, FireCoalescedOncePerDuePeriod) {
  Window w = Popup({0, 0, 50, 50});
  headless::RunPending();
  StartTimer(w, 113, GetParam().period);
  for (std::uint32_t step : GetParam().steps) {
    headless::Advance(step);
    headless::RunPending();
  }
  EXPECT_EQ(static_cast<int>(Codes(w, {msg::kTimer}).size()), GetParam().expected);
}

// The ClampedToTheTick row gives one message over three 5 ms steps. This shows that a 1 ms period
// runs on an effective period longer than 5 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, Timers,
    ::testing::Values(TimerRow{"OneMillisecondTimerDoesNotFlood", 1, {1000}, 1},
                      TimerRow{"NotYetDue", 100, {99}, 0},
                      TimerRow{"EachPeriod", 100, {100, 100, 100}, 3},
                      TimerRow{"ClampedToTheTick", 1, {5, 5, 5}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An animating loop polls with a bound; under the virtual clock the bound is what passes, or
// less when a timer falls due first, so such a loop never spins without time moving.
TEST_F(Screen, ABoundedWaitMovesTheVirtualClockByItsBoundOrToTheNextTimer) {
  Window w = Popup({0, 0, 50, 50});
  headless::RunPending();
  std::uint32_t start = TickCount();
  // No timer is running, so a wait bounded by 7 moves the clock by exactly 7.
  WaitForMessage(7);
  EXPECT_EQ(TickCount() - start, 7u);
  StartTimer(w, 1, 30);
  start = TickCount();
  // The timer started just before falls due after 30, which is less than the bound of 100, so the
  // clock moves by only 30.
  WaitForMessage(100);
  EXPECT_EQ(TickCount() - start, 30u);
  EXPECT_EQ(headless::StarvedWaits(), 0);
}

// Restarting at time 50 with period 300 moves the due time to 350, not 100 or 150. At 150 nothing
// has arrived; at 350 exactly one message has.
TEST_F(Screen, RestartingATimerTakesTheNewPeriodFromNow) {
  Window w = Popup({0, 0, 50, 50});
  StartTimer(w, 114, 100);
  headless::Advance(50);
  StartTimer(w, 114, 300);
  headless::Advance(100);
  headless::RunPending();
  EXPECT_TRUE(Codes(w, {msg::kTimer}).empty());
  headless::Advance(200);
  headless::RunPending();
  EXPECT_EQ(Codes(w, {msg::kTimer}).size(), 1u);
}

// Timers are keyed by window and id together: the same id on another window does not stop this
// one. After destroy, the timer is gone, so stopping it fails and 100 ms bring no kTimer.
TEST_F(Screen, TimersDieWithTheirWindowAndStoppingIsHarmless) {
  Window w = Popup({0, 0, 50, 50});
  Window other = Popup({0, 0, 50, 50});
  StartTimer(w, 116, 10);
  EXPECT_FALSE(StopTimer(other, 116));
  DestroyWindow(w);
  EXPECT_FALSE(StopTimer(w, 116));
  headless::Advance(100);
  Log().clear();
  headless::RunPending();
  EXPECT_TRUE(Only({msg::kTimer}).empty());
}

// The timer id comes back as the first parameter. With a period of 10000, the message is due
// exactly when the clock has moved 10000.
TEST_F(Screen, TimerMessageCarriesItsId) {
  Window w = Popup({0, 0, 50, 50});
  StartTimer(w, 0x8000, 10000);
  headless::Advance(10000);
  Log().clear();
  headless::RunPending();
  EXPECT_EQ(Only({msg::kTimer}), (std::vector<Seen>{{w, msg::kTimer, 0x8000, 0}}));
}

// ---- life cycle ----

TEST_F(Screen, FirstRegistrationOfAClassWins) {
  // The false return means a class with this name already exists. The two clicks on a Popup then
  // give no kLeftDouble, so the double-click style of the refused registration never applies.
  WindowClassInfo parameters;
  parameters.name = "rec";  // names compare without case
  parameters.style = class_style::kDoubleClicks;
  EXPECT_FALSE(RegisterWindowClass(parameters));
  Window w = Popup({0, 0, 100, 100});
  headless::Click({10, 10});
  headless::Click({10, 10});
  headless::RunPending();
  EXPECT_TRUE(Codes(w, {msg::kLeftDouble}).empty());
}

// DestroyWindow sends kDestroy first to the owned popup, then to the owner, then to its child. The
// focus sat on the child, so it is cleared. A second destroy of a handle that is already gone
// returns false.
TEST_F(Screen, DestroyTakesOwnedWindowsFirstThenTheWindowThenItsChildren) {
  Window owner = Popup({0, 0, 100, 100});
  Window child = Child(owner, {0, 0, 10, 10}, 1);
  Window owned = Popup({0, 0, 10, 10}, owner);
  SetFocus(child);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(owner));
  std::vector<Window> order;
  for (const Seen& s : Only({msg::kDestroy})) order.push_back(s.window);
  EXPECT_EQ(order, (std::vector<Window>{owned, owner, child}));
  for (Window w : {owner, child, owned}) EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(FocusWindow());
  EXPECT_FALSE(DestroyWindow(owner));
}

// A window that calls DestroyWindow on itself while handling kDestroy gets false back, and it
// still sees kDestroy only once.
TEST_F(Screen, DestroyingItselfWhileBeingDestroyedIsHarmless) {
  Window w = Popup({0, 0, 100, 100});
  wmtest::Hook() = [](Window self, std::uint32_t code, FirstParam, SecondParam, bool&) {
    if (code == msg::kDestroy) {
      EXPECT_FALSE(DestroyWindow(self));
    }
    return Answer{0};
  };
  EXPECT_TRUE(DestroyWindow(w));
  EXPECT_EQ(Codes(w, {msg::kDestroy}).size(), 1u);
}

// The hook reads the creation parameter from the CreateRecord in the second parameter. An answer
// of -1 makes CreateWindow fail, so a null parameter fails, and so does a class name that was
// never registered.
TEST_F(Screen, CreateMessageArrivesBeforeCreateReturnsAndMinusOneFails) {
  int parameter = 5;
  void* seen = nullptr;
  wmtest::Hook() = [&](Window, std::uint32_t code, FirstParam, SecondParam b, bool& handled) {
    if (code != msg::kCreate) return Answer{0};
    auto* record = reinterpret_cast<const CreateRecord*>(b);
    seen = record->parameter;
    handled = true;
    return Answer{seen == nullptr ? -1 : 0};
  };
  WindowCreateInfo parameters;
  parameters.className = "Rec";
  parameters.style = window_style::kPopup;
  parameters.parameter = &parameter;
  EXPECT_TRUE(CreateWindow(parameters));
  EXPECT_EQ(seen, &parameter);
  parameters.parameter = nullptr;
  EXPECT_FALSE(CreateWindow(parameters));
  parameters.className = "NoSuchClass";
  EXPECT_FALSE(CreateWindow(parameters));
}

// kMove carries the new top-left (-5, 7). kSize carries the width 295 - (-5) = 300 and the height
// 107 - 7 = 100. The client point (1, 1) maps to (-4, 8).
TEST_F(Screen, MoveSendsMoveAndSizeWithPackedValues) {
  Window top = Popup({0, 0, 200, 200});
  Window child = Child(top, {0, 0, 10, 10}, 1);
  Log().clear();
  MoveWindow(child, {-5, 7, 295, 107}, true);
  std::vector<Seen> expected = {
      {child, msg::kMove, 0, PointParam({-5, 7})},
      {child, msg::kSize, 0, SizeParam({300, 100})},
  };
  EXPECT_EQ(Only({msg::kMove, msg::kSize}), expected);
  EXPECT_EQ(WindowRect(child), (Rect{-5, 7, 295, 107}));
  EXPECT_EQ(ClientToScreen(child, {1, 1}), (Point{-4, 8}));
  Log().clear();
  // Moving to the same rectangle again sends neither kMove nor kSize.
  MoveWindow(child, {-5, 7, 295, 107}, true);
  EXPECT_TRUE(Only({msg::kMove, msg::kSize}).empty()) << "nothing changed";
}

// With a strip of 40 reserved, the work area is 320 by 200, and maximising fills it exactly.
// Restore brings back the remembered rectangle. A minimised window stays visible but is no longer
// found at a point inside its old frame.
TEST_F(Screen, MaximiseUsesTheMinMaxAnswerAndRestoreGoesBack) {
  SetReservedStrip(40);
  Window w = Popup({10, 10, 60, 60});
  EXPECT_EQ(WorkArea(), (Rect{0, 0, 320, 200}));
  ShowWindow(w, ShowMode::Maximized);
  EXPECT_TRUE(IsMaximized(w));
  EXPECT_EQ(WindowRect(w), (Rect{0, 0, 320, 200}));
  ShowWindow(w, ShowMode::Restore);
  EXPECT_FALSE(IsMaximized(w));
  EXPECT_EQ(WindowRect(w), (Rect{10, 10, 60, 60}));
  ShowWindow(w, ShowMode::Minimize);
  EXPECT_TRUE(IsMinimized(w));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_NE(WindowAtPoint({20, 20}), w);
}

// The hook answers Caption to every hit test, so pressing anywhere starts a move. The pointer
// moves (+10, +5) and then (+30, +20) in total, which takes the frame from 50,50 to 80,70. Each
// pointer move gives one kMove, and the release ends the capture.
TEST_F(Screen, CaptionDragMovesTheWindowWithMoveMessages) {
  Window w = Popup({50, 50, 150, 150});
  wmtest::Hook() = [](Window, std::uint32_t code, FirstParam, SecondParam, bool& handled) {
    if (code != msg::kHitTest) return Answer{0};
    handled = true;
    return static_cast<Answer>(HitArea::Caption);
  };
  headless::RunPending();
  Log().clear();
  headless::Press({60, 60});
  headless::MovePointer({70, 65});
  headless::MovePointer({90, 80});
  headless::Release({90, 80});
  headless::RunPending();
  EXPECT_EQ(WindowRect(w), (Rect{80, 70, 180, 170}));
  EXPECT_EQ(Codes(w, {msg::kMove}).size(), 2u);
  EXPECT_FALSE(CaptureWindow());
}

}  // namespace
