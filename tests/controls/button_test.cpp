// The button controls: hover through the capture, clicks, tooltips through the tooltip
// window, repeat commands, thumb drags and switch positions, on a parent that records them.
#include <gtest/gtest.h>

#include "controls/button.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

namespace cs = control_state;
namespace ss = switch_state;

// Red = x, green = y of the skin, so a probe tells the frame drawn.
plat::Colour Coded(int x, int y) {
  // Each channel is cast to uint8_t, so coordinates wrap at 256; every skin here is narrower and
  // shorter than that, so a probe at (15, 30) reads red 15 and green 30.
  return plat::MakeColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90);
}

// The parent of the controls: records commands, hovers and notifications.
class Parent : public DefaultWindowClass {
 public:
  // The thumb test treats this window as a 400 by 300 track.
  Parent() : DefaultWindowClass("xButtonParent", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xButtonParent", "", plat::window_style::kPopup | plat::window_style::kVisible,
                    0, {50, 50, 450, 350}, {});
  }
  // Logs "command <id> <second>": the tests expect 1 from buttons and switches, and the thumb's
  // position from thumbs.
  Answer OnCommand(FirstParam first, SecondParam second) override {
    events.push_back("command " + std::to_string(plat::CommandIdOf(first)) + " " +
                     std::to_string(second));
    return 0;
  }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // The entered or left flag comes from the second parameter and the control id from the first,
    // so a hover over button 7 logs "enter 7".
    if (code == WM_XHOVER) {
      events.push_back(std::string(HoverEnteredOf(second) ? "enter " : "leave ") +
                       std::to_string(HoverControlOf(first)));
      return 0;
    }
    if (code == WM_XNOTIFY) {
      // Only the first parameter is logged: the button's id after a click, or 18, 16 or 19 around
      // tooltips.
      events.push_back("notify " + std::to_string(first));
      return 0;
    }
    // Other messages go to the default handling, so the window still creates, paints and closes
    // normally.
    return DefaultWindowClass::OnMessage(code, first, second);
  }
  // Runs the pending headless work first, so posted messages arrive before the read; the swap
  // empties the log, so each call returns only what came since the last one.
  std::vector<std::string> Take() {
    plat::headless::RunPending();
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  std::vector<std::string> events;
};

class ButtonTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The 60 by 160 skin holds eight 20-pixel frames, and each pixel encodes its own coordinates.
    testing::WriteBmp(Data("skin.bmp"), 60, 160, [](int x, int y) { return Coded(x, y); });
    skin_.Load(Data("skin.bmp"), false);
    parent_ = std::make_unique<Parent>();
    // Running the loop and then discarding the log keeps the parent's creation messages out of
    // every test.
    Run();
    parent_->Take();
  }
  void TearDown() override {
    // The parent goes first, while the dialog fixture it depends on still exists.
    parent_.reset();
    DialogTest::TearDown();
  }
  plat::Point Centre(const Button& b) const {
    // This is a screen rectangle, so the centre can be handed straight to the headless pointer
    // calls.
    plat::Rect r = plat::WindowRect(b.Handle());
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Move(plat::Point screen) {
    // Running the loop lets the control handle the move and post its hover messages before the
    // test checks them.
    plat::headless::MovePointer(screen);
    Run();
  }
  Bitmap skin_;
  std::unique_ptr<Parent> parent_;
};

TEST_F(ButtonTest, HoverPressAndReleaseSendTheirMessages) {
  // The pixel check below reads x 5 + 10, the middle of a 20-wide column that starts at 5, so the
  // last argument picks the button's column in the skin.
  Button button(kButtonClassName, std::nullopt, parent_->Handle(), 7, &skin_, {10, 10, 20, 20}, 5);
  // The button must be active: the inactive test shows that an inactive button ignores the
  // pointer.
  button.SetActive(1);
  plat::Point on = Centre(button);
  plat::Point off{300, 300};
  struct Step {
    const char* name;
    std::function<void()> act;
    int state;
    std::vector<std::string> events;
  };
  // Each step gives an action, the state it should leave, and the exact messages it should
  // produce. A release on the button sends a notify and then a command. Dragging off while pressed
  // logs a leave and drops to normal, and releasing off the button sends nothing.
  const Step steps[] = {
      {"enter", [&] { Move(on); }, cs::kHot, {"enter 7"}},
      {"press", [&] { plat::headless::Press(on); }, cs::kPressed, {}},
      {"release", [&] { plat::headless::Release(on); }, cs::kHot, {"notify 7", "command 7 1"}},
      {"press again", [&] { plat::headless::Press(on); }, cs::kPressed, {}},
      {"drag off", [&] { Move(off); }, cs::kNormal, {"leave 7"}},
      {"release off", [&] { plat::headless::Release(off); }, cs::kNormal, {}},
      {"double click",
       [&] {
         // The pointer returns first, so the log starts with the enter. Each click of the pair
         // then gives a full notify and command.
         Move(on);
         plat::headless::Click(on);
         plat::headless::Click(on);
       },
       cs::kHot,
       {"enter 7", "notify 7", "command 7 1", "notify 7", "command 7 1"}},
  };
  for (const Step& s : steps) {
    // The trace names the step in any failure message, since all the steps share these assertions.
    SCOPED_TRACE(s.name);
    s.act();
    // The log must match in order and with nothing extra.
    EXPECT_EQ(parent_->Take(), s.events);
    EXPECT_EQ(button.State(), s.state);
    // Each state is its own frame of the strip, in the button's column.
    EXPECT_EQ(plat::headless::PixelAt(Centre(button)), Coded(5 + 10, 20 * s.state + 10));
  }
}

TEST_F(ButtonTest, TooltipsWaitForAPauseAndHideOnLeaveOrPress) {
  Button button(kButtonClassName, std::nullopt, parent_->Handle(), 3, &skin_, {10, 10, 20, 20}, 0);
  button.SetActive(1);
  // The parent window is given as the receiver of the tooltip notifications.
  button.SetTip("tip", parent_->Handle());
  Move(Centre(button));
  // At 490 ms only the hover has been reported. The tip request comes once the pause passes 500
  // ms, which the next 20 ms wait crosses.
  Wait(490);
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"enter 3"});
  Wait(20);
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"notify 18"});
  // Once the request has gone out, the tip is no longer armed.
  EXPECT_FALSE(button.TipArmed());
  std::string text;
  button.CopyTipText(text);
  EXPECT_EQ(text, "tip");
  // A press sends notify 16 and arms the tip again.
  plat::headless::Press(Centre(button));
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"notify 16"});
  EXPECT_TRUE(button.TipArmed());
  plat::headless::Release(Centre(button));
  // The release's own messages are not under test, so they are discarded.
  parent_->Take();
  // A button without a tooltip text never asks.
  Button plain(kButtonClassName, std::nullopt, parent_->Handle(), 4, &skin_, {60, 10, 20, 20}, 0);
  plain.SetActive(1);
  Move(Centre(plain));  // the button holding the capture sees the pointer go
  // The one-pixel move after the first lets the second button take over the hover, giving "leave
  // 3" then "enter 4".
  Move({Centre(plain).x + 1, Centre(plain).y});
  // 600 ms is past the tooltip pause, yet no notify follows, because this button has no text.
  Wait(600);
  EXPECT_EQ(parent_->Take(), (std::vector<std::string>{"leave 3", "enter 4"}));
}

TEST_F(ButtonTest, InactiveButtonsIgnoreThePointer) {
  Button button(kButtonClassName, std::nullopt, parent_->Handle(), 2, &skin_, {10, 10, 20, 20}, 0);
  // The button was never activated, so neither the hover nor the click reaches the parent.
  Move(Centre(button));
  plat::headless::Click(Centre(button));
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{});
  button.SetActive(1);
  // The pointer is already over the button, so it moves one pixel to give the newly active button
  // a move to react to.
  Move({Centre(button).x + 1, Centre(button).y});
  EXPECT_EQ(button.State(), cs::kHot);
  button.SetActive(0);
  // Deactivating drops the hover and gives up the capture at the same time.
  EXPECT_EQ(button.State(), cs::kNormal);
  EXPECT_NE(plat::CaptureWindow(), button.Handle());
  // The frame's deactivation shows the inactive frame; activation brings back hover or rest.
  button.SetActive(1);
  // The argument 1 is the frame's deactivation, as the comment above says.
  button.FrameActivated(1);
  EXPECT_EQ(button.State(), cs::kInactive);
  // Run paints the button, so the probe sees the new frame.
  Run();
  // Column 0, y 70: the middle of the fourth 20-pixel frame, which runs from y 60 to 79.
  EXPECT_EQ(plat::headless::PixelAt(Centre(button)), Coded(10, 60 + 10));
  button.FrameActivated(0);
  // The pointer is still over the button, so reactivation restores hot rather than normal.
  EXPECT_EQ(button.State(), cs::kHot);
  Move({300, 300});
  button.FrameActivated(1);
  button.FrameActivated(0);
  EXPECT_EQ(button.State(), cs::kNormal);
}

TEST_F(ButtonTest, RepeatButtonsCommandOnPressAndThenOnTheClock) {
  // 14 by 56 makes four 14-pixel frames for a 14 by 14 button.
  testing::WriteBmp(Data("rep.bmp"), 14, 56, [](int x, int y) { return Coded(x, y); });
  // The last argument is the repeat interval in milliseconds: the 160 ms wait below yields three
  // more commands, at 50, 100 and 150.
  RepeatButton button(std::nullopt, parent_->Handle(), 40, Data("rep.bmp"), {10, 10, 14, 14}, 50);
  button.SetActive(1);
  plat::Point on = Centre(button);
  Move(on);
  parent_->Take();
  plat::headless::Press(on);
  // The first command comes at once on the press, without waiting for the clock.
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 40 1"});
  Wait(160);
  EXPECT_EQ(parent_->Take().size(), 3u);
  plat::headless::Release(on);
  Wait(200);
  // After the release, 200 ms pass without any command.
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{});
  // A press shorter than the interval sends exactly one command.
  plat::headless::Press(on);
  Wait(20);
  plat::headless::Release(on);
  Wait(200);
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 40 1"});
  // Leaving while pressed stops the commands.
  plat::headless::Press(on);
  Move({300, 300});
  // The leave message is discarded; only the absence of commands is checked.
  parent_->Take();
  Wait(200);
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{});
  // The release happens off the button to end the press, so no command is expected from it.
  plat::headless::Release({300, 300});
}

TEST_F(ButtonTest, ThumbsDragInsideTheirTrackAndReportTheEnd) {
  // The 14 by 80 skin holds four 20-pixel frames.
  testing::WriteBmp(Data("thumb.bmp"), 14, 80, [](int x, int y) { return Coded(x, y); });
  plat::Window track = parent_->Handle();  // 400 x 300
  ThumbButton thumb(std::nullopt, track, 60, Data("thumb.bmp"), {0, 30, 99, 99}, true);
  thumb.SetActive(1);
  // The comments below call these trackStart and trackEnd. The thumb's top can range from 30 to
  // 300 - 20 - 20 = 260, and it reports its top minus 30, so the range runs from 0 to 230.
  thumb.SetTrack(30, 20);
  // Skin width by a quarter of its height.
  EXPECT_EQ(plat::WindowRect(thumb.Handle()).Width(), 14);
  EXPECT_EQ(plat::WindowRect(thumb.Handle()).Height(), 20);
  plat::Point grab = Centre(thumb);
  Move(grab);
  parent_->Take();
  plat::headless::Press(grab);
  Move({grab.x, grab.y + 50});
  // A 50-pixel drag from the start reports position 50 under the thumb's id.
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 60 50"});
  Move({grab.x, grab.y + 1000});  // stops trackEnd before the bottom: 300 - 20 - 20
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 60 230"});
  Move({grab.x, grab.y - 1000});  // and trackStart below the top
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 60 0"});
  // The release reports its end under id 61, one above the thumb's id, and gives the last
  // position, 0.
  plat::headless::Release(plat::PointerPosition());
  EXPECT_EQ(parent_->Take(), std::vector<std::string>{"command 61 0"});
  // The thumb stays where the drag left it: at the top of the track, at y 30 in the track's
  // coordinates.
  EXPECT_EQ(plat::MapRect({}, track, plat::WindowRect(thumb.Handle())).top, 30);
}

TEST_F(ButtonTest, SwitchesToggleAndTellTheirPosition) {
  // 18 by 144 gives eight 18-pixel frames, one for each switch state probed below.
  testing::WriteBmp(Data("sw.bmp"), 18, 144, [](int x, int y) { return Coded(x, y); });
  Bitmap skin;
  skin.Load(Data("sw.bmp"), false);
  // The switch uses its own skin, not the fixture's 20-pixel one.
  SwitchButton sw(kSwitchClassName, std::nullopt, parent_->Handle(), 9, &skin, {10, 10, 18, 18}, 0);
  sw.SetActive(1);
  sw.SetTips("off", "on", parent_->Handle());
  EXPECT_TRUE(plat::IsWindowVisible(sw.Handle()));
  plat::Point on = Centre(sw);
  struct Step {
    const char* name;
    std::function<void()> act;
    int state;
    bool switchedOn;
  };
  // Each release flips the position and leaves the switch at rest rather than hot. Once the frame
  // is deactivated, clicks change nothing.
  const Step steps[] = {
      {"hover off", [&] { Move(on); }, ss::kOffHot, false},
      {"press off", [&] { plat::headless::Press(on); }, ss::kOffPressed, false},
      {"release: on", [&] { plat::headless::Release(on); }, ss::kOn, true},
      {"press on", [&] { plat::headless::Press(on); }, ss::kOnPressed, true},
      {"release: off", [&] { plat::headless::Release(on); }, ss::kOff, false},
      {"deactivated off", [&] { sw.FrameActivated(1); }, ss::kInactiveOff, false},
      {"clicks ignored", [&] { plat::headless::Click(on); }, ss::kInactiveOff, false},
      // Hot again, and at rest after the next paint, since it no longer holds the capture.
      {"activated", [&] { sw.FrameActivated(0); }, ss::kOff, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    // Run makes the repaint happen before the frame is probed.
    Run();
    EXPECT_EQ(sw.State(), s.state);
    EXPECT_EQ(sw.SwitchedOn(), s.switchedOn);
    // The probe reads column 9, at the middle of the frame row 18 × state + 9.
    EXPECT_EQ(plat::headless::PixelAt(on), Coded(9, 18 * s.state + 9));
  }
  // Two toggles give two identical commands, and nothing else is logged: no leave and no tooltip
  // notify.
  EXPECT_EQ(parent_->Take(), (std::vector<std::string>{"enter 9", "command 9 1", "command 9 1"}));
  // The tooltip follows the position.
  sw.FrameActivated(1);
  // Changing the position while the frame is inactive shows the inactive frame for that position.
  sw.SetSwitchedOn(true);
  EXPECT_EQ(sw.State(), ss::kInactiveOn);
  std::string text;
  sw.CopyTipText(text);
  // The tip text follows the position.
  EXPECT_EQ(text, "on");
  sw.FrameActivated(0);
  EXPECT_EQ(sw.State(), ss::kOn);
  Move({300, 300});
  // Leaving and coming back restarts the hover, so the tip pause starts again. After 510 ms the
  // switch's request comes as notify 19, where the plain button's came as 18.
  Move(on);
  Wait(510);
  EXPECT_EQ(parent_->Take().back(), "notify 19");
}

}  // namespace
}  // namespace lexo
