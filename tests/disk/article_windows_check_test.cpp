// The checker's rule on the timeline panels' article windows: each fault broken into a copy of
// the demo disk is reported.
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

// Runs only the article-window rule over the disk copy and gives its findings as one text.
std::string ArticleWindowFindings(const PrivateDisk& disk) {
  return RuleFindingsText(disk, CheckArticleWindowSections);
}

TEST(ArticleWindowsCheckTest, TheDemoDiskPasses) {
  PrivateDisk disk;
  // An empty text means the rule found nothing.
  EXPECT_EQ(ArticleWindowFindings(disk), "");
}

TEST(ArticleWindowsCheckTest, EachFaultIsReported) {
  struct Case {
    const char* what;
    std::function<void(const PrivateDisk&)> breakIt;
    const char* finding;
  };
  // Each case breaks one reference by renaming it on one side only, so the other side no longer
  // finds its partner.
  const Case cases[] = {
      {"a panel naming a missing section",
       [](const PrivateDisk& d) {
         // The CRLF is part of the match, so only the line that ends there after TL_ART is
         // changed.
         EditDiskFile(d, d.Disk1() / "inter.txt", "ARTICLE=TL_ART\r\n", "ARTICLE=TL_ARX\r\n");
       },
       "the article window's section TL_ARX is missing"},
      {"a see-also title that is not on the disk",
       [](const PrivateDisk& d) { d.Remove(d.Disk1() / "tlsa.m14"); },
       "the see-also title tlsa.m14 does not open"},
      {"a picture pane that is not described",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "inter.txt", "SUBWINDOW=PN_ARTPIC,", "SUBWINDOW=PN_ARTPIX,");
       },
       "names the pane PN_ARTPIX"},
      {"no see-also pane view",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "inter.txt", "TOPIC_N_SBG=", "TOPIC_N_SBX=");
       },
       "see-also pane has no view"},
      {"a see-also pane view naming no scroller",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "inter.txt", "PN_SBGB,SC_ARTV", "PN_SBGB,SC_NONE");
       },
       "SC_NONE"},
      {"no big picture for the picture",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "inter.txt", "[BIGPIC]", "[BIGPIX]");
       },
       "opens no big window"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so faults never add up and each finding belongs to one edit.
    PrivateDisk disk;
    c.breakIt(disk);
    std::string findings = ArticleWindowFindings(disk);
    // Only a telling fragment of the finding is required, found anywhere in the text.
    EXPECT_NE(findings.find(c.finding), std::string::npos) << c.what << ":\n" << findings;
  }
}

}  // namespace
}  // namespace lexo::disk
