// The media windows rule: a topic of a fixture title embeds one media window per row; the rule
// reports exactly the window that cannot play or is too low for its frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "check/check_context.h"
#include "check/rules.h"
#include "mv/compiler.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

using testing::PrivateDisk;

std::string Text(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += FormatFinding(f) + "\n";
  return out;
}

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
    PrivateDisk disk(PrivateDisk::Layout::A);
    std::string source =
        std::string("@topic fixture_media\nbody:\n{ew QRSTMCI ") + c.window + "}\n@end\n";
    std::vector<mv::compiler::Diagnostic> diagnostics;
    ASSERT_TRUE(mv::compiler::CompileTitleText(source, "fixture.mvs", disk.Root().string(),
                                               (disk.Disk1() / "fixture.m14").string(), {},
                                               diagnostics))
        << c.window;
    CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, {});
    CheckMediaWindows(context);
    auto findings = context.Findings();
    if (*c.finding == 0) {
      EXPECT_TRUE(findings.empty()) << c.window << ":\n" << Text(findings);
      continue;
    }
    ASSERT_EQ(findings.size(), 1u) << c.window << ":\n" << Text(findings);
    EXPECT_NE(FormatFinding(findings[0]).find(c.finding), std::string::npos)
        << c.window << ": " << FormatFinding(findings[0]);
  }
}

}  // namespace
}  // namespace lexo::disk
