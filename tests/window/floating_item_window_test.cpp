/*
 * Drives the floating item window on a headless 320×240 screen, with an owner popup that logs the
 * mouse messages passed on to it and a subclass that logs the window's screen rectangle on every
 * size message. The fixture makes both objects, then the owner's window, then the floating window
 * against it with a font of height -11. It then drains pending messages so each test starts from a
 * settled screen. The tests cover the tooltip's unroll near the screen corner, the request-item
 * mode that shows only for the focused list and forwards the mouse, and the text box modes that
 * hide when the pointer leaves their free rectangle or on a cancel-mode message.
 */
#include "window/floating_item_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "plat/runtime.h"
#include "support/headless_screen.h"

namespace {

using namespace lexo;
using namespace plat::cp1251::literals;
namespace msg = plat::msg;

// Keeps what the floating window's own window went through.
class Watched : public xListItemWindowClass {
 public:
  // One entry per size message, in arrival order, read before the base handler runs; tests clear
  // it just before the call they inspect.
  std::vector<plat::Rect> frames;
  Answer OnSize(FirstParam a, SecondParam b) override {
    frames.push_back(plat::WindowRect(Handle()));
    // The base handler still runs, so recording changes nothing about how the window sizes itself.
    return xListItemWindowClass::OnSize(a, b);
  }
};

// Plays both the main window and the list: its mouse handlers only log what arrives, so tests can
// check exactly what the floating window forwarded.
class Owner : public DefaultWindowClass {
 public:
  Owner() : DefaultWindowClass("FloatOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {}
  const char* ClassName() const override { return "FloatOwner"; }
  plat::Window Make(plat::Rect frame) {
    // A visible popup with no parent, placed by the given rectangle; the fixture covers the whole
    // screen with it, so every pointer position in the tests lands on it.
    return CreateOwnWindow(nullptr, "", plat::window_style::kPopup | plat::window_style::kVisible,
                           0, frame, {});
  }
  // Each mouse message as its id and the point unpacked from the second parameter, in arrival
  // order.
  std::vector<std::pair<std::uint32_t, plat::Point>> seen;
  Answer OnLeftDown(FirstParam, SecondParam b) override {
    seen.push_back({msg::kLeftDown, plat::PointOf(b)});
    return 0;
  }
  Answer OnLeftUp(FirstParam, SecondParam b) override {
    seen.push_back({msg::kLeftUp, plat::PointOf(b)});
    return 0;
  }
  Answer OnMouseMove(FirstParam, SecondParam b) override {
    seen.push_back({msg::kMouseMove, plat::PointOf(b)});
    return 0;
  }
};

class Floating : public lexo::testing::HeadlessScreen {
 protected:
  // The 320×240 size is what the tooltip test's right and bottom limits check against.
  Floating() : HeadlessScreen({320, 240}) {}
  void SetUp() override {
    HeadlessScreen::SetUp();
    // Classes register when their first object is made: after the screen started.
    owner = std::make_unique<Owner>();
    // Only the object exists here; Create below gives it its window, once the owner's window is
    // there.
    floating = std::make_unique<Watched>();
    main_ = owner->Make({0, 0, 320, 240});
    ASSERT_TRUE(main_);
    plat::FontDescription parameters;
    parameters.height = -11;
    parameters.face = "Arial Cyr";
    ASSERT_TRUE(floating->Create(main_, plat::Font::Create(parameters)));
    // Creation messages are handled now, so size records and mouse logs in a test come only from
    // the calls that test makes.
    plat::headless::RunPending();
  }
  void TearDown() override {
    // Released in reverse order of creation, both before the headless screen is torn down.
    floating.reset();
    owner.reset();
    HeadlessScreen::TearDown();
  }
  std::unique_ptr<Owner> owner;
  std::unique_ptr<Watched> floating;
  plat::Window main_;
};

TEST_F(Floating, TooltipNearTheCornerIsMovedInsideBeforeItUnrolls) {
  // Ten pixels from the bottom-right corner, so a tooltip opened at the pointer would stick out
  // past both edges unless it is moved.
  plat::headless::MovePointer({310, 230});
  plat::headless::RunPending();
  // ShowTooltip returns only after its unroll, so the ticks counted across the call show that the
  // steps waited on the clock.
  std::uint32_t start = plat::TickCount();
  // Drops the size records from setup, leaving only this tooltip's steps.
  floating->frames.clear();
  floating->ShowTooltip(5, "Подсказка"_cp, main_);
  EXPECT_GE(plat::TickCount() - start, 20u) << "the unroll waits on the clock";
  plat::Rect final = plat::WindowRect(floating->Handle());
  EXPECT_LE(final.right, 320);
  EXPECT_LE(final.bottom, 240);
  // At least three sizes, so the window really unrolled instead of appearing at full size at once.
  ASSERT_GE(floating->frames.size(), 3u);
  // Every step is at the final place; only the height grows, one pixel a step from one.
  EXPECT_EQ(floating->frames.front().Height(), 1);
  for (std::size_t i = 0; i < floating->frames.size(); ++i) {
    EXPECT_EQ(floating->frames[i].left, final.left);
    EXPECT_EQ(floating->frames[i].top, final.top);
    // Steps already at the final height are skipped, so repeated full-height size messages at the
    // end do not fail the one-pixel rule.
    if (i > 0 && floating->frames[i].Height() != final.Height()) {
      EXPECT_EQ(floating->frames[i].Height(), floating->frames[i - 1].Height() + 1);
    }
  }
  EXPECT_FALSE(floating->Unrolling());
  EXPECT_TRUE(plat::IsTopmost(floating->Handle()));
  EXPECT_EQ(plat::ActiveWindow(), main_) << "shown without taking the activation";
  EXPECT_FALSE(plat::CaptureWindow()) << "tooltips let the mouse through";
  plat::headless::RunPending();
  // After the paints have run, a pixel just inside the left edge and two rows above the bottom
  // shows the unroll background.
  EXPECT_EQ(plat::headless::PixelAt({final.left + 1, final.bottom - 2}),
            xListItemWindowClass::kUnrollBack);
  EXPECT_EQ(plat::headless::PixelAt({final.left, final.top}), 0u) << "black frame";
  Shot("wm_tooltip.png");
}

TEST_F(Floating, RequestItemShowsOnlyForTheFocusedListAndForwardsTheMouse) {
  FloatingItemRequest request;
  request.text = "Длинная строка списка"_cp;
  // The click at (45, 55) falls inside this item rectangle.
  request.itemRect = {40, 50, 200, 66};
  request.backColour = 0x00FF0000;
  plat::Window list = main_;
  EXPECT_FALSE(plat::IsWindowVisible(floating->Handle()));
  // With nothing focused the call must leave the floating window hidden.
  plat::SetFocus({});
  floating->ShowRequestItem(list, request, {0, 40, 320, 80});
  EXPECT_FALSE(plat::IsWindowVisible(floating->Handle())) << "the list has no focus";
  // Focusing the list is the only change before the same call is repeated.
  plat::SetFocus(list);
  floating->ShowRequestItem(list, request, {0, 40, 320, 80});
  ASSERT_TRUE(plat::IsWindowVisible(floating->Handle()));
  // Showing takes the mouse capture, so the click below reaches the floating window first and must
  // be passed on to the list.
  EXPECT_EQ(plat::CaptureWindow(), floating->Handle());
  owner->seen.clear();
  plat::headless::Click({45, 55});
  plat::headless::RunPending();
  // Exactly a down and an up: both are forwarded, nothing is added, and the down keeps its point.
  ASSERT_EQ(owner->seen.size(), 2u);
  EXPECT_EQ(owner->seen[0], (std::pair{msg::kLeftDown, plat::Point{45, 55}}));
  EXPECT_EQ(owner->seen[1].first, msg::kLeftUp);
  // Leaving the free rectangle hides it, releases the mouse and passes the move on.
  plat::headless::MovePointer({100, 150});
  plat::headless::RunPending();
  EXPECT_FALSE(plat::IsWindowVisible(floating->Handle()));
  EXPECT_FALSE(plat::CaptureWindow());
  // The move that left the rectangle is the last message the owner saw, with its point unchanged.
  EXPECT_EQ(owner->seen.back(), (std::pair{msg::kMouseMove, plat::Point{100, 150}}));
}

// A mode-6 text box follows the mouse: it stays while the pointer is inside its free rectangle
// (the box and the spot it was shown from, or the request's) and hides once it leaves.
TEST_F(Floating, TextBoxStaysWhileThePointerIsInside) {
  struct Case {
    const char* what;
    // nullopt means the request gives no rectangle, so the box's own area and its start spot
    // decide.
    std::optional<plat::Rect> freeRect;
    plat::Point move;
    bool stays;
  };
  // Shown from (10, 10): the box opens at (26, 26).
  const Case cases[] = {
      {"inside the box", std::nullopt, {40, 30}, true},
      {"on the way to the box", std::nullopt, {20, 20}, true},
      {"far from the box", std::nullopt, {200, 200}, false},
      {"inside the request's rectangle", plat::Rect{0, 0, 250, 250}, {200, 200}, true},
      {"outside the request's rectangle", plat::Rect{0, 0, 100, 100}, {40, 150}, false},
  };
  // Each case starts from the same pointer spot and ends with a cancel-mode message, so no window
  // or capture carries into the next case.
  for (const Case& c : cases) {
    plat::headless::MovePointer({10, 10});
    plat::headless::RunPending();
    FloatingItemRequest request;
    request.text = "Текст в рамке"_cp;
    request.freeScreenRect = c.freeRect;
    // The box is placed from the pointer at (10, 10), 16 pixels right and down.
    floating->ShowTextBox(6, main_, request);
    ASSERT_TRUE(plat::IsWindowVisible(floating->Handle())) << c.what;
    plat::headless::MovePointer(c.move);
    plat::headless::RunPending();
    EXPECT_EQ(plat::IsWindowVisible(floating->Handle()), c.stays) << c.what;
    // Staying also means keeping the capture; hiding releases it.
    EXPECT_EQ(plat::CaptureWindow() == floating->Handle(), c.stays) << c.what;
    plat::SendMessage(floating->Handle(), msg::kCancelMode);
  }
}

TEST_F(Floating, CancelModeHidesIt) {
  plat::headless::MovePointer({10, 10});
  plat::headless::RunPending();
  FloatingItemRequest request;
  request.text = "Текст"_cp;
  // Mode 4 places the box the same way as mode 6: 10 + 16 gives the left edge 26.
  floating->ShowTextBox(4, main_, request);
  EXPECT_TRUE(plat::IsWindowVisible(floating->Handle()));
  EXPECT_EQ(plat::WindowRect(floating->Handle()).left, 26);
  plat::SendMessage(floating->Handle(), msg::kCancelMode);
  // Checked right after the send, with no pending messages drained.
  EXPECT_FALSE(plat::IsWindowVisible(floating->Handle()));
}

}  // namespace
