// The checker's rule on thumbnail strips: each row gives a fixture Icon.m14 one entry, whose
// picture the strip must be able to show at 51 x 57, from the disk or from Media.m14.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/rules.h"
#include "common/output_set.h"
#include "disk/fixture_check.h"
#include "mv/compiler.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;

// Compiles a title over the copy's one (which stays linked to the build's disk untouched).
void CompileInto(const PrivateDisk& disk, const std::string& source, const fs::path& title) {
  disk.Remove(title);
  std::vector<mv::compiler::Diagnostic> diagnostics;
  EXPECT_TRUE(mv::compiler::CompileTitleText(source, "fixture.mvs", disk.Root().string(),
                                             title.string(), {}, diagnostics))
      << source;
}

TEST(ThumbnailsCheckTest, EachThumbnailTheStripCannotShowIsReported) {
  struct Case {
    const char* picture;
    const char* finding;  // empty: no finding
  };
  const Case cases[] = {
      {"Icons\\pic_athletics.jpg", ""},
      {"icons\\PIC_ATHLETICS.JPG", ""},
      {"!small.jpg", ""},
      {"Icons\\nothing.jpg", "thumbnail 'Icons\\nothing.jpg' is not on the disk"},
      {"!nothing.jpg", "thumbnail '!nothing.jpg' is not stored in Media.m14"},
      {"Pict\\pic_football_p.jpg", ", a thumbnail is 51x57"},
      {"!large.jpg", ", a thumbnail is 51x57"},
      {"Icons\\bmp.jpg", "thumbnail 'Icons\\bmp.jpg': not a JPEG"},
      {"!bmp.jpg", "thumbnail '!bmp.jpg': not a JPEG"},
      {"Icons\\cut.jpg", "thumbnail 'Icons\\cut.jpg': JPEG"},
  };
  // The stored copies are read from the build's disk while the media title compiles.
  const fs::path build = fs::path(LEXO_BUILD_DIR) / "disk";
  const fs::path small = build / "Icons" / "pic_athletics.jpg";
  const std::string media =
      "@baggage small.jpg = " + small.generic_string() +
      "\n@baggage large.jpg = " + (build / "Pict" / "pic_football_p.jpg").generic_string() +
      "\n@baggage bmp.jpg = " + (build / "logo.bmp").generic_string() +
      "\n@topic m_fixture\nbody:\nСнимок.\n@end\n";
  for (const Case& c : cases) {
    PrivateDisk disk;
    disk.Replace(disk.Disk1() / "Icons" / "bmp.jpg", ReadFileBytes(build / "logo.bmp").value());
    // Cut in the middle of its pixels.
    std::string whole = ReadFileBytes(small).value();
    disk.Replace(disk.Disk1() / "Icons" / "cut.jpg", whole.substr(0, whole.size() / 2));
    CompileInto(disk, media, disk.Disk1() / "Media.m14");
    CompileInto(
        disk,
        std::string("@topic sp_fixture\ndata: m_fixture;") + c.picture + ";sp_fixture;\n@end\n",
        disk.Disk1() / "Icon.m14");
    CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, {});
    CheckStripThumbnails(context);
    ExpectOneFindingOrNone(context.Findings(), c.finding, c.picture);
  }
}

}  // namespace
}  // namespace lexo::disk
