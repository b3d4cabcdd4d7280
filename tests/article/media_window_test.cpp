// The media window on a headless screen: what each clip shows, frames on the virtual clock,
// the messages big windows send it, its control strip (buttons, track, Space, hints) and the
// sound it plays and stops as the platform records it.
#include <gtest/gtest.h>

#include <algorithm>

#include "article/embedded_windows.h"
#include "article/media_files.h"
#include "article/media_window.h"
#include "mv/display_objects.h"
#include "plat/cp1251.h"
#include "plat/headless.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "shell/folders.h"
#include "support/headless_screen.h"
#include "support/temp_folder.h"
#include "window/floating_item_window.h"
#include "window/ui_font.h"

namespace lexo {
namespace {

using testing::AviLayout;
using testing::Bytes;

// kPicture is the frame's top 120 rows. The 24 rows from 150 to 174 are the control strip.
constexpr plat::Rect kFrame{20, 30, 180, 174};  // 160 x 144: a 160 x 120 picture and the strip
constexpr plat::Rect kPicture{20, 30, 180, 150};

// Each channel may differ by up to tolerance. With the default of 12, (100,100,100) is near
// (110,95,100), so small shifts from scaling are accepted.
bool Near(plat::Colour a, plat::Colour b, int tolerance = 12) {
  return std::abs(plat::RedOf(a) - plat::RedOf(b)) <= tolerance &&
         std::abs(plat::GreenOf(a) - plat::GreenOf(b)) <= tolerance &&
         std::abs(plat::BlueOf(a) - plat::BlueOf(b)) <= tolerance;
}

// The copy is byte for byte, so zero bytes inside a clip survive the trip through WriteFile.
std::string Text(const Bytes& bytes) {
  return {bytes.begin(), bytes.end()};
}

class MediaWindowTest : public testing::HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    SetFolders(std::nullopt, disk_.Path(), disk_.Path());
    // Each layout changes one thing from the default clip: a sound track, another codec, a 5000 x
    // 5000 header, or a damaged frame 10. cut is a default clip truncated to half its bytes.
    AviLayout sounding;
    sounding.sound = testing::Tone(8000, 3000);
    AviLayout otherCodec;
    otherCodec.codec = "DIV3";
    AviLayout huge;
    huge.headerWidth = 5000;
    huge.headerHeight = 5000;
    AviLayout damaged;
    damaged.damaged = {10};
    Bytes cut = testing::MakeAvi({});
    cut.resize(cut.size() / 2);
    const std::pair<const char*, Bytes> files[] = {
        {"Video/good.avi", testing::MakeAvi({})},
        {"Video/track.avi", testing::MakeAvi(sounding)},
        {"Video/codec.avi", testing::MakeAvi(otherCodec)},
        {"Video/cut.avi", cut},
        {"Video/huge.avi", testing::MakeAvi(huge)},
        {"Video/damaged.avi", testing::MakeAvi(damaged)},
        {"Video/strip.bmp", testing::MakeStrip(40, 30, 8)},
        {"Video/strip0.bmp", testing::MakeStrip(40, 30, 4, 0)},
        {"Video/strip1.bmp", testing::MakeStrip(40, 30, 1)},
        {"Video/strip9.bmp", testing::MakeStrip(1, 30, 4, 9)},
        {"Video/flash.swf", Bytes{'F', 'W', 'S', 9, 0, 0, 0, 0}},
        {"Sound/tone.wav", testing::MakeWave(8000, testing::Tone(8000, 1500))},
    };
    for (const auto& [name, bytes] : files) ASSERT_TRUE(disk_.WriteFile(name, Text(bytes)));

    plat::WindowClassInfo info;
    info.name = "MediaTestHost";
    plat::RegisterWindowClass(info);
    plat::WindowCreateInfo create;
    create.className = "MediaTestHost";
    create.style = plat::window_style::kPopup | plat::window_style::kVisible;
    create.frame = {0, 0, 400, 300};
    host_ = plat::CreateWindow(create);
    // Effects recorded while setting up are cleared, so the wave device counts in each test start
    // from zero.
    plat::headless::ClearRecordedEffects();
  }
  void TearDown() override {
    plat::DestroyWindow(host_);
    HeadlessScreen::TearDown();
  }

  plat::Window Make(std::string_view parameter) {
    plat::Window window = MakeMediaWindow(host_, parameter, kFrame);
    // Running pending work after creation lets whatever the window queued while starting up finish
    // before the test looks.
    plat::headless::RunPending();
    return window;
  }
  static MediaWindowFacts Facts(plat::Window window) {
    std::optional<MediaWindowFacts> facts = MediaWindowFactsOf(window);
    // A window without media facts fails this expectation but yields default facts, so the later
    // checks fail instead of crashing.
    EXPECT_TRUE(facts.has_value());
    return facts.value_or(MediaWindowFacts{});
  }
  // The virtual clock moves on and the timers that fell due run.
  static void Pass(std::uint32_t ms) {
    plat::headless::Advance(ms);
    plat::headless::RunPending();
  }
  // Input as the user gives it, each followed by what it makes happen.
  static void ClickAt(plat::Point p) {
    plat::headless::Click(p);
    plat::headless::RunPending();
  }
  static void PressAt(plat::Point p) {
    plat::headless::Press(p);
    plat::headless::RunPending();
  }
  static void ReleaseAt(plat::Point p) {
    plat::headless::Release(p);
    plat::headless::RunPending();
  }
  static void MoveTo(plat::Point p) {
    plat::headless::MovePointer(p);
    plat::headless::RunPending();
  }
  static void Key(int key) {
    plat::headless::KeyPress(key);
    plat::headless::RunPending();
  }
  static plat::Point OnScreen(plat::Window window, plat::Point client) {
    return plat::ClientToScreen(window, client);
  }
  static plat::Point Centre(const plat::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  static MediaBarLayout Bar(plat::Window window) { return MediaBarOf(plat::ClientRect(window)); }
  // Counts the recorded effects of one kind since the last clear.
  static int Count(plat::EffectKind kind) {
    const auto& effects = plat::headless::RecordedEffects();
    return static_cast<int>(std::count_if(
        effects.begin(), effects.end(), [kind](const plat::Effect& e) { return e.kind == kind; }));
  }

  testing::TempFolder disk_;
  plat::Window host_;
};

// A number after a comma, as in strip.bmp,50, is the strip's frame delay in milliseconds;
// StripLoopsAtItsDelay shows 50 ms per frame.
TEST_F(MediaWindowTest, EachClipPlaysOrShowsTheHonestStill) {
  struct Case {
    const char* parameter;
    ClipKind kind;
  } cases[] = {
      {"Video\\good.avi", ClipKind::Video},         {"Video\\track.avi", ClipKind::Video},
      {"Video\\codec.avi", ClipKind::Unplayable},   {"Video\\cut.avi", ClipKind::Unplayable},
      {"Video\\huge.avi", ClipKind::Unplayable},    {"Video\\strip.bmp,50", ClipKind::Strip},
      {"Video\\strip0.bmp", ClipKind::Unplayable},  {"Video\\strip1.bmp", ClipKind::Strip},
      {"Video\\strip9.bmp", ClipKind::Unplayable},  {"Video\\flash.swf", ClipKind::Unplayable},
      {"Video\\missing.avi", ClipKind::Unplayable}, {"Sound\\tone.wav", ClipKind::Sound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    plat::Window window = Make(c.parameter);
    ASSERT_TRUE(plat::IsWindow(window));
    EXPECT_EQ(plat::ClassNameOf(window), kMediaWindowClassName);
    MediaWindowFacts facts = Facts(window);
    EXPECT_EQ(facts.kind, c.kind);
    // Play asked for any way there is: an unplayable clip never starts.
    plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
    EXPECT_EQ(Facts(window).state,
              c.kind == ClipKind::Unplayable ? MediaState::Stopped : MediaState::Playing);
    ClickAt(OnScreen(window, Centre(Bar(window).play)));
    Key(plat::key::kSpace);
    if (c.kind == ClipKind::Unplayable) {
      EXPECT_EQ(Facts(window).state, MediaState::Stopped);
      // facts was taken before any play, so the problem text comes from loading the clip.
      EXPECT_FALSE(facts.problem.empty());
      // The still's own colour fills the picture area; the playing colours never appear.
      EXPECT_TRUE(ScreenAreaHas(kPicture, plat::MakeColour(0x30, 0x2C, 0x28), 8000));
    }
    plat::DestroyWindow(window);
  }
  // The sound and the video track each had a device; both are closed with their windows.
  EXPECT_EQ(Count(plat::EffectKind::WaveOpen), 2);
  EXPECT_EQ(Count(plat::EffectKind::WaveClose), 2);
}

TEST_F(MediaWindowTest, FramesFollowTheVirtualClock) {
  plat::Window window = Make("Video\\good.avi");
  EXPECT_EQ(Facts(window).frame, 0);
  EXPECT_TRUE(Near(ColourAt(Centre(kPicture)), testing::FrameColour(0)));
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  // The clip runs at 10 frames a second, so frame = ms / 100: 1000 ms gives frame 10, and 1000 +
  // 1500 = 2500 ms gives frame 25. One more second reaches 3500 ms, past the end of the 30-frame
  // clip.
  const std::pair<std::uint32_t, int> steps[] = {{1000, 10}, {1500, 25}};
  for (auto [advance, frame] : steps) {
    Pass(advance);
    EXPECT_EQ(Facts(window).frame, frame);
    EXPECT_TRUE(Near(ColourAt(Centre(kPicture)), testing::FrameColour(frame)))
        << testing::Hex(ColourAt(Centre(kPicture)));
  }
  Shot("media_window_video_mid_clip.png");
  Pass(1000);  // past the end: stopped at the start
  EXPECT_EQ(Facts(window).state, MediaState::Stopped);
  EXPECT_EQ(Facts(window).positionMs, 0u);
  EXPECT_EQ(Facts(window).frame, 0);
}

// A drawn clip of another shape (wider than the area): a ball crossing a sky over a track,
// shown mid-clip, letterboxed and centred.
TEST_F(MediaWindowTest, AWideFrameIsScaledToFitAndCentred) {
  AviLayout avi;
  avi.width = 320;
  avi.height = 120;
  avi.frames = 20;
  // The ball's centre is at x = 20 + 14f and y = 40 + (f - 10)² / 2, and points within a squared
  // distance of 100 of it are red. At frame 10 it sits at (160, 40), mid-sky, with ground below y
  // = 96.
  avi.pixel = [](int x, int y, int f) {
    int bx = 20 + f * 14;
    int by = 40 + (f - 10) * (f - 10) / 2;
    if ((x - bx) * (x - bx) + (y - by) * (y - by) < 100) return plat::MakeColour(200, 40, 30);
    if (y > 96) return plat::MakeColour(170, 80, 50);
    return plat::MakeColour(static_cast<std::uint8_t>(90 + y),
                            static_cast<std::uint8_t>(140 + y / 2), 230);
  };
  ASSERT_TRUE(disk_.WriteFile("Video/wide.avi", Text(testing::MakeAvi(avi))));
  plat::Window window = Make("Video\\wide.avi");
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  Pass(1000);
  EXPECT_EQ(Facts(window).frame, 10);
  // 320 x 120 into 160 x 120: 160 x 60, bars of 30 above and below.
  EXPECT_EQ(ColourAt({kPicture.left + 80, kPicture.top + 10}), plat::MakeColour(0x10, 0x10, 0x14));
  EXPECT_EQ(ColourAt({kPicture.left + 80, kPicture.bottom - 10}),
            plat::MakeColour(0x10, 0x10, 0x14));
  EXPECT_NE(ColourAt({kPicture.left + 80, kPicture.top + 60}), plat::MakeColour(0x10, 0x10, 0x14));
  Shot("media_window_wide_frame_mid_clip.png");
}

TEST_F(MediaWindowTest, DamagedFrameKeepsThePreviousPicture) {
  plat::Window window = Make("Video\\damaged.avi");
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  // 950 ms is frame 9, and 100 ms later frame 10, the damaged one. Its picture still shows frame
  // 9's colour until frame 11 draws at 1150 ms.
  Pass(950);
  EXPECT_EQ(Facts(window).frame, 9);
  Pass(100);
  EXPECT_EQ(Facts(window).frame, 10);
  EXPECT_TRUE(Near(ColourAt(Centre(kPicture)), testing::FrameColour(9)));
  Pass(100);
  EXPECT_TRUE(Near(ColourAt(Centre(kPicture)), testing::FrameColour(11)));
}

TEST_F(MediaWindowTest, MessagesOfTheBigWindows) {
  plat::Window window = Make("Video\\good.avi");
  plat::Window other = Make("Video\\good.avi");
  // The window answers 1 only when the handle is its own, and 0 for another media window or the
  // host.
  EXPECT_EQ(plat::SendMessage(window, media_message::kOwnsWindow, 0, plat::WindowParam(window)), 1);
  EXPECT_EQ(plat::SendMessage(window, media_message::kOwnsWindow, 0, plat::WindowParam(other)), 0);
  EXPECT_EQ(plat::SendMessage(window, media_message::kOwnsWindow, 0, plat::WindowParam(host_)), 0);

  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  Pass(1200);
  EXPECT_EQ(Facts(window).state, MediaState::Playing);
  // After the repaint the clip is still at 1200 ms, so 300 ms more gives frame 15.
  plat::SendMessage(window, media_message::kRepaint, 0, 0);  // keeps playing where it is
  EXPECT_EQ(Facts(window).state, MediaState::Playing);
  EXPECT_EQ(Facts(window).positionMs, 1200u);
  Pass(300);
  EXPECT_EQ(Facts(window).frame, 15);

  // A stop rewinds to 0 ms, and afterwards the clock no longer moves the frame.
  plat::SendMessage(window, media_message::kStop, 0, 0);
  EXPECT_EQ(Facts(window).state, MediaState::Stopped);
  EXPECT_EQ(Facts(window).positionMs, 0u);
  EXPECT_EQ(Facts(window).frame, 0);
  Pass(500);
  EXPECT_EQ(Facts(window).frame, 0);

  // A paused clip: 32906 keeps it paused, 32907 starts it again from the start.
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  Pass(700);
  Key(plat::key::kSpace);  // the window took no focus: nothing happens
  plat::SetFocus(window);
  Key(plat::key::kSpace);
  EXPECT_EQ(Facts(window).state, MediaState::Paused);
  plat::SendMessage(window, media_message::kRepaint, 0, 0);
  EXPECT_EQ(Facts(window).state, MediaState::Paused);
  // Pausing keeps the position, 700 ms, which the later kRewindPlay then resets to 0.
  EXPECT_EQ(Facts(window).positionMs, 700u);
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  EXPECT_EQ(Facts(window).state, MediaState::Playing);
  EXPECT_EQ(Facts(window).positionMs, 0u);
}

TEST_F(MediaWindowTest, SoundIsPlayedAndStoppedAndEndsStopped) {
  plat::Window window = Make("Sound\\tone.wav");
  // The device opens when the window is made, before any play.
  EXPECT_EQ(Count(plat::EffectKind::WaveOpen), 1);
  ClickAt(OnScreen(window, Centre(Bar(window).play)));
  EXPECT_EQ(Facts(window).state, MediaState::Playing);
  EXPECT_EQ(Count(plat::EffectKind::WavePlay), 1);
  Pass(600);
  Shot("media_window_sound.png");
  ClickAt(OnScreen(window, Centre(Bar(window).stop)));
  EXPECT_EQ(Facts(window).state, MediaState::Stopped);
  // A stop may be recorded more than once, so at least one is required.
  EXPECT_GE(Count(plat::EffectKind::WaveStop), 1);

  // Played to its end, the device's report stops it.
  ClickAt(OnScreen(window, Centre(Bar(window).play)));
  // 1600 ms runs past the end of the tone, and the device's end report stops the window without a
  // click.
  Pass(1600);
  EXPECT_EQ(Facts(window).state, MediaState::Stopped);
  EXPECT_EQ(Count(plat::EffectKind::WavePlay), 2);

  // Closed while playing: the device closes with the window.
  ClickAt(OnScreen(window, Centre(Bar(window).play)));
  plat::DestroyWindow(window);
  // Destroying the window while it plays closes the one device it opened.
  EXPECT_EQ(Count(plat::EffectKind::WaveClose), 1);
}

TEST_F(MediaWindowTest, VideoTrackPlaysPausesAndResumesWhereItStopped) {
  plat::Window window = Make("Video\\track.avi");
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  // The video's sound track starts with the picture, giving one WavePlay effect.
  EXPECT_EQ(Count(plat::EffectKind::WavePlay), 1);
  Pass(800);
  plat::SetFocus(window);
  Key(plat::key::kSpace);
  EXPECT_EQ(Facts(window).state, MediaState::Paused);
  EXPECT_EQ(Count(plat::EffectKind::WaveStop), 1);
  // Effects are cleared, so the WavePlay found below can only be the one from resuming.
  plat::headless::ClearRecordedEffects();
  Key(plat::key::kSpace);
  const auto& effects = plat::headless::RecordedEffects();
  auto play = std::find_if(effects.begin(), effects.end(), [](const plat::Effect& e) {
    return e.kind == plat::EffectKind::WavePlay;
  });
  ASSERT_NE(play, effects.end());
  EXPECT_EQ(play->detail, 800u);  // the track goes on at 0:00.8
}

// Pressing on the thumb takes the pointer capture. Dragging to 5 pixels short of the track's right
// end gives over 2800 of the clip's 3000 ms and the last frame, 29.
TEST_F(MediaWindowTest, DraggingTheThumbMovesThePositionUnderCapture) {
  plat::Window window = Make("Video\\good.avi");
  MediaBarLayout bar = Bar(window);
  plat::Point from = OnScreen(window, {bar.track.left + 2, Centre(bar.track).y});
  plat::Point to = OnScreen(window, {bar.track.right - 5, Centre(bar.track).y});
  PressAt(from);
  EXPECT_EQ(plat::CaptureWindow(), window);
  MoveTo(to);
  EXPECT_GT(Facts(window).positionMs, 2800u);
  EXPECT_EQ(Facts(window).frame, 29);
  // The position clamps to 3000 ms even when the pointer leaves the window, because capture keeps
  // sending it moves.
  MoveTo({to.x + 300, to.y + 200});  // beyond the window: still the track
  EXPECT_EQ(Facts(window).positionMs, 3000u);
  ReleaseAt(to);
  EXPECT_NE(plat::CaptureWindow(), window);
  // A drag leaves the clip paused after the release.
  EXPECT_EQ(Facts(window).state, MediaState::Paused);
}

// A drag that loses the pointer to another window ends there: a playing clip plays on, and a
// stop during the drag stays a stop.
TEST_F(MediaWindowTest, ADragLosingTheCaptureEndsAndPlaysOn) {
  struct Case {
    const char* what;
    bool stopFirst;
    MediaState after;
  };
  const Case cases[] = {{"another window takes the pointer", false, MediaState::Playing},
                        {"stopped during the drag", true, MediaState::Stopped}};
  for (const Case& c : cases) {
    plat::Window window = Make("Video\\good.avi");
    plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
    MediaBarLayout bar = Bar(window);
    PressAt(OnScreen(window, {bar.track.left + 2, Centre(bar.track).y}));
    ASSERT_EQ(plat::CaptureWindow(), window) << c.what;
    // Pressing on the track pauses a playing clip for the drag.
    EXPECT_EQ(Facts(window).state, MediaState::Paused) << c.what;
    if (c.stopFirst) plat::SendMessage(window, media_message::kStop, 0, 0);
    plat::SetCapture(host_);
    plat::headless::RunPending();
    // When capture goes to the host, the drag ends: the paused clip plays on, unless a stop came
    // in between.
    EXPECT_EQ(Facts(window).state, c.after) << c.what;
    // The pointer moving on no longer drags.
    std::uint32_t at = Facts(window).positionMs;
    MoveTo(OnScreen(window, {bar.track.right - 5, Centre(bar.track).y}));
    // A live drag to the right end would put the position near 3000 ms. Staying under the old
    // position plus one second shows the move was not taken as a drag.
    EXPECT_LT(Facts(window).positionMs, at + 1000) << c.what;
    plat::ReleaseCapture();
    plat::DestroyWindow(window);
  }
}

TEST_F(MediaWindowTest, HintsShowThroughTheFloatingItemWindow) {
  xListItemWindowClass floating;
  ASSERT_TRUE(floating.Create(host_, UiFont()));
  plat::Window window = Make("Video\\good.avi");
  MediaBarLayout bar = Bar(window);
  // Pointing at the play button uses the floating item window for a hint. Pointing at the picture
  // hides it, and pointing at the stop button shows it again.
  MoveTo(OnScreen(window, Centre(bar.play)));
  EXPECT_EQ(floating.Mode(), 5);
  MoveTo(OnScreen(window, Centre(kPicture)));
  EXPECT_FALSE(plat::IsWindowVisible(floating.Handle()));
  MoveTo(OnScreen(window, Centre(bar.stop)));
  EXPECT_TRUE(plat::IsWindowVisible(floating.Handle()));
  plat::DestroyWindow(window);
}

TEST_F(MediaWindowTest, StripLoopsAtItsDelay) {
  plat::Window window = Make("Video\\strip.bmp,50");
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  // At 50 ms a frame, 150 ms gives frame 3. Then 550 ms makes 11 frames, which is eight plus
  // three, so the frame is 3 again and the strip keeps playing in a loop.
  Pass(150);
  EXPECT_EQ(Facts(window).frame, 3);
  Pass(400);  // 550 ms: round the eight frames once
  EXPECT_EQ(Facts(window).frame, 3);
  EXPECT_EQ(Facts(window).state, MediaState::Playing);
  EXPECT_TRUE(Near(ColourAt(Centre(kPicture)), testing::FrameColour(3), 0));
}

TEST_F(MediaWindowTest, TheFactoryMakesItAndTheStillIsWorthALook) {
  InstallEmbeddedWindowFactory();
  // The factory makes a media window for the class QRSTMCI with the clip as its parameter, and the
  // factory is reset afterwards.
  plat::Window window = MakeEmbeddedWindow(host_, "QRSTMCI", "Video\\codec.avi", kFrame);
  plat::headless::RunPending();
  ASSERT_TRUE(MediaWindowFactsOf(window).has_value());
  EXPECT_EQ(Facts(window).kind, ClipKind::Unplayable);
  Shot("media_window_honest_still.png");
  mv::SetEmbeddedWindowFactory({});
}

TEST(MediaTimeText, MinutesAndSeconds) {
  // The position is cut down to whole seconds: 7400 becomes 0:07 and 999 becomes 0:00. The length
  // is cut down too (32001 is 0:32, 125999 is 2:05), except that a nonzero length under a second
  // shows as 0:01, while 0 stays 0:00.
  EXPECT_EQ(MediaTimeText(7400, 32000), "0:07 / 0:32");
  EXPECT_EQ(MediaTimeText(0, 0), "0:00 / 0:00");
  // A loop shorter than a second still shows a length.
  EXPECT_EQ(MediaTimeText(300, 800), "0:00 / 0:01");
  EXPECT_EQ(MediaTimeText(999, 32001), "0:00 / 0:32");
  EXPECT_EQ(MediaTimeText(61000, 125999), "1:01 / 2:05");
}

}  // namespace
}  // namespace lexo
