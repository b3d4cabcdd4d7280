// The checker's rule on where the timeline panels' animations stand: the demo disk passes, and
// an animation moved over an event box, off its strip's picture or past the band its strip
// shows is reported.
#include <gtest/gtest.h>

#include <string>

#include "check/rules.h"
#include "disk/fixture_check.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

using lexo::testing::PrivateDisk;

std::string AnimationFindings(const PrivateDisk& disk) {
  return RuleFindingsText(disk, CheckTimelineAnimations);
}

TEST(TimelineAnimationsCheckTest, TheDemoDiskPasses) {
  PrivateDisk disk;
  EXPECT_EQ(AnimationFindings(disk), "");
}

TEST(TimelineAnimationsCheckTest, EachMisplacedAnimationIsReported) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* finding;
  };
  const Case cases[] = {
      {"back and down onto the football strip's first boxes", R"("AN0_0","",{300,2,364,66})",
       R"("AN0_0","",{60,30,124,94})", "AN0_0: the animation {60,30,124,94} covers an event box"},
      {"along the map strip onto a championship", R"("AN_1","",{58,1750,122,1814})",
       R"("AN_1","",{58,1660,122,1724})", "AN_1: the animation {58,1660,122,1724} covers an"},
      {"past the map strip's picture", R"("AN_0","",{58,2780,122,2844})",
       R"("AN_0","",{58,3170,122,3234})", "is not on the picture of TL\\tl3.bmp (180 x 3200)"},
      {"a map strip shown thinner than its animation", R"("TL","",{16,16,196,496},"TL\tl3.bmp")",
       R"("TL","",{16,16,116,496},"TL\tl3.bmp")", "reaches 122 across the strip, which shows 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrivateDisk disk;
    EditDiskFile(disk, disk.Disk1() / "inter.txt", c.from, c.to);
    std::string findings = AnimationFindings(disk);
    EXPECT_NE(findings.find(c.finding), std::string::npos) << findings;
  }
}

}  // namespace
}  // namespace lexo::disk
