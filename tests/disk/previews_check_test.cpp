// The checker's rule on the article view's previews and the filter list panels: each fault
// broken into a copy of the demo disk is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/rules.h"
#include "common/output_set.h"
#include "disk/fixture_check.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;

// Runs CheckPreviewsAndFilters alone over the copy through RuleFindingsText. An empty string means
// the disk passed that rule.
std::string PreviewFindings(const PrivateDisk& disk) {
  return RuleFindingsText(disk, CheckPreviewsAndFilters);
}

// The untouched copy must report nothing. Otherwise a row below could match a finding its own edit
// did not cause, because those rows only search the text.
TEST(PreviewsCheckTest, TheDemoDiskPasses) {
  PrivateDisk disk;
  EXPECT_EQ(PreviewFindings(disk), "");
}

TEST(PreviewsCheckTest, EachFaultIsReported) {
  struct Case {
    const char* what;
    // Breaks one thing in the copy. It takes a const reference, yet still edits or removes files
    // on disk through the copy.
    std::function<void(const PrivateDisk&)> breakIt;
    const char* finding;
  };
  const Case cases[] = {
      {"no south pane",
       [](const PrivateDisk& d) {
         // Renaming the key leaves the description in the file under another name, so the rule
         // finds no PANE_S_PREVIEW.
         EditDiskFile(d, d.Disk1() / "datanew.txt", "PANE_S_PREVIEW=", "PANE_S_PREVIOUS=");
       },
       "PANE_S_PREVIEW: the article view's preview pane is not described"},
      {"a scroller without its track lengths",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "{0,14,14,111},8,48,8,", "{0,14,14,111},");
       },
       "needs a track in three lengths"},
      {"a south pane naming no scroller",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "datanew.txt", "\"\",SC_PREV", "\"\",SC_NONE");
       },
       "names no scroller"},
      {"no background", [](const PrivateDisk& d) { d.Remove(d.Disk1() / "Data/Interf/bk_st.bmp"); },
       "bk_st.bmp is missing"},
      {"combo items missing",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "it.txt", "COMBOITEMS=Lists\\combo.ini",
                      "COMBOITEMS=Lists\\no.ini");
       },
       "Lists\\no.ini is missing"},
      {"a folder page without its list",
       [](const PrivateDisk& d) {
         EditDiskFile(d, d.Disk1() / "it.txt", "LIST1,LIST2", "LIST1,LIST3");
       },
       "a folder page without its list LIST2"},
  };
  for (const Case& c : cases) {
    // A new copy for each row, so the only fault present is the one this row breaks.
    PrivateDisk disk;
    c.breakIt(disk);
    std::string findings = PreviewFindings(disk);
    // Other findings may appear alongside it. Only the named text must be somewhere in the output.
    EXPECT_NE(findings.find(c.finding), std::string::npos) << c.what << ":\n" << findings;
  }
}

}  // namespace
}  // namespace lexo::disk
