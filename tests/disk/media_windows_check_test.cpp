// The media windows rule (a topic of a fixture title embeds one media window per row; the rule
// reports exactly the window that cannot play or is too low for its frames) and a demo clip
// played by the media window itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "article/media_window.h"
#include "check/rules.h"
#include "disk/fixture_check.h"
#include "plat/headless.h"
#include "plat/messages.h"
#include "plat/path.h"
#include "shell/folders.h"
#include "support/headless_screen.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

using testing::PrivateDisk;

TEST(MediaWindowsRule, ReportsTheWindowThatCannotPlay) {
  struct Case {
    const char* window;
    const char* finding;  // empty: no finding
  };
  const Case cases[] = {
      {"Video\\vid_relay.avi 320x264", ""},
      {"Video\\anim_runner.bmp,100 160x184", ""},
      {"Sound\\snd_start.wav 320x40", ""},
      {"Video\\vid_relay.avi 320x250", "is 250 high, its frames need 264"},
      {"Video\\anim_runner.bmp 160x170", "is 170 high, its frames need 184"},
      {"Video\\no_such_clip.avi 320x264", "'Video\\no_such_clip.avi' is not on the disk"},
      {"logo.bmp 320x264", "'logo.bmp' does not play"},
      {"Sound\\snd_start.avi 320x264", "'Sound\\snd_start.avi' is not on the disk"},
  };
  for (const auto& c : cases) {
    std::string source =
        std::string("@topic fixture_media\nbody:\n{ew QRSTMCI ") + c.window + "}\n@end\n";
    ExpectOneFindingOrNone(CheckFixtureTitle(source, CheckMediaWindows), c.finding, c.window);
  }
}

// The demo disk's relay clip in the media window, as an article shows it: mid-clip after three
// seconds of the virtual clock, its sound track heard.
class DemoClip : public lexo::testing::HeadlessScreen {};

TEST_F(DemoClip, TheRelayPlaysWithItsTrack) {
  PrivateDisk disk(PrivateDisk::Layout::A);
  SetFolders(std::nullopt, plat::ToProgramPath(disk.Disk1().string()) + "\\",
             plat::ToProgramPath(disk.Disk1().string()) + "\\");
  plat::WindowClassInfo info;
  info.name = "DemoClipHost";
  plat::RegisterWindowClass(info);
  plat::WindowCreateInfo create;
  create.className = "DemoClipHost";
  create.style = plat::window_style::kPopup | plat::window_style::kVisible;
  create.frame = {0, 0, 400, 320};
  plat::Window host = plat::CreateWindow(create);
  plat::headless::ClearRecordedEffects();
  // The strip's skin from the demo's own resources.
  ::setenv("LEXO_RESOURCE_DIR", (disk.ProgramDir() / "resources").c_str(), 1);
  plat::Window window = MakeMediaWindow(host, "Video\\vid_relay.avi", {40, 20, 360, 284});
  plat::SendMessage(window, media_message::kRewindPlay, 0, 0);
  plat::headless::Advance(3000);
  plat::headless::RunPending();
  std::optional<MediaWindowFacts> facts = MediaWindowFactsOf(window);
  ASSERT_TRUE(facts.has_value());
  EXPECT_EQ(facts->kind, ClipKind::Video);
  EXPECT_EQ(facts->state, MediaState::Playing);
  EXPECT_EQ(facts->frame, 36);  // 12 frames a second
  const auto& effects = plat::headless::RecordedEffects();
  EXPECT_TRUE(std::any_of(effects.begin(), effects.end(), [](const plat::Effect& e) {
    return e.kind == plat::EffectKind::WavePlay;
  }));
  EXPECT_TRUE(
      plat::headless::Screenshot(lexo::testing::ShotPath("media_window_relay_mid_clip.png")));
  plat::DestroyWindow(host);
  ::unsetenv("LEXO_RESOURCE_DIR");
}

}  // namespace
}  // namespace lexo::disk
