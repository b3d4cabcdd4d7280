// The checker's rule on the bookmark windows' sections: each fault broken into a copy of the
// demo disk is reported, the media window's previews and slide show included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "check/rules.h"
#include "common/output_set.h"
#include "disk/fixture_check.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;

std::string BookmarkFindings(const PrivateDisk& disk) {
  return RuleFindingsText(disk, CheckBookmarkSections);
}

// Every case here edits datanew.txt on the first disk.
void Edit(const PrivateDisk& disk, const std::string& from, const std::string& to) {
  EditDiskFile(disk, disk.Disk1() / "datanew.txt", from, to);
}

TEST(BookmarkSectionsCheckTest, TheDemoDiskPasses) {
  PrivateDisk disk;
  // No findings on the untouched copy, so any finding below comes from its edit.
  EXPECT_EQ(BookmarkFindings(disk), "");
}

TEST(BookmarkSectionsCheckTest, EachFaultIsReported) {
  struct Case {
    const char* what;
    std::function<void(const PrivateDisk&)> breakIt;
    const char* finding;
  };
  // Each edit breaks exactly one thing the bookmark rule checks, from the slide show to the
  // preview rectangles.
  const Case cases[] = {
      {"no slide show",
       [](const PrivateDisk& d) { Edit(d, "GO,SLIDE,COLLAPS", "GO,SLIDEX,COLLAPS"); },
       "SLIDE is missing"},
      {"a preview not described", [](const PrivateDisk& d) { Edit(d, "PN_BMM2={", "PN_BMMX={"); },
       "preview \"PN_BMM2\" is not described in PANE"},
      {"only one preview named",
       [](const PrivateDisk& d) { Edit(d, "BM_YN,PN_BMM1,PN_BMM2", "BM_YN,PN_BMM1"); },
       "names no preview 2"},
      {"a preview larger than its area",
       [](const PrivateDisk& d) { Edit(d, "PN_BMM1={0,0,217,207}", "PN_BMM1={0,0,240,207}"); },
       "needs a rectangle within 217x207"},
      {"a preview without a rectangle",
       [](const PrivateDisk& d) { Edit(d, "PN_BMM2={0,0,214,172}", "PN_BMM2=\"\""); },
       "needs a rectangle within 214x172"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so each finding belongs to one edit.
    PrivateDisk disk;
    c.breakIt(disk);
    std::string findings = BookmarkFindings(disk);
    EXPECT_NE(findings.find(c.finding), std::string::npos) << c.what << ":\n" << findings;
  }
}

}  // namespace
}  // namespace lexo::disk
