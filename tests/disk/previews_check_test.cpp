// The checker's rule on the article view's previews and the filter list panels: each fault
// broken into a copy of the demo disk is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/rules.h"
#include "common/output_set.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using lexo::testing::PrivateDisk;

std::string PreviewFindings(const PrivateDisk& disk) {
  CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, fs::path());
  CheckPreviewsAndFilters(context);
  std::string out;
  for (const auto& f : context.Findings()) out += FormatFinding(f) + "\n";
  return out;
}

void Edit(const PrivateDisk& disk, const fs::path& file, const std::string& from,
          const std::string& to) {
  std::string bytes = ReadFileBytes(file).value();
  auto at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  bytes.replace(at, from.size(), to);
  disk.Replace(file, bytes);
}

TEST(PreviewsCheckTest, TheDemoDiskPasses) {
  PrivateDisk disk;
  EXPECT_EQ(PreviewFindings(disk), "");
}

TEST(PreviewsCheckTest, EachFaultIsReported) {
  struct Case {
    const char* what;
    std::function<void(const PrivateDisk&)> breakIt;
    const char* finding;
  };
  const Case cases[] = {
      {"no south pane",
       [](const PrivateDisk& d) {
         Edit(d, d.Disk1() / "datanew.txt", "PANE_S_PREVIEW=", "PANE_S_PREVIOUS=");
       },
       "PANE_S_PREVIEW: the article view's preview pane is not described"},
      {"a scroller without its track lengths",
       [](const PrivateDisk& d) {
         Edit(d, d.Disk1() / "datanew.txt", "{0,14,14,111},8,48,8,", "{0,14,14,111},");
       },
       "needs a track in three lengths"},
      {"a south pane naming no scroller",
       [](const PrivateDisk& d) {
         Edit(d, d.Disk1() / "datanew.txt", "\"\",SC_PREV", "\"\",SC_NONE");
       },
       "names no scroller"},
      {"no background", [](const PrivateDisk& d) { d.Remove(d.Disk1() / "Data/Interf/bk_st.bmp"); },
       "bk_st.bmp is missing"},
      {"combo items missing",
       [](const PrivateDisk& d) {
         Edit(d, d.Disk1() / "it.txt", "COMBOITEMS=Lists\\combo.ini", "COMBOITEMS=Lists\\no.ini");
       },
       "Lists\\no.ini is missing"},
      {"a folder page without its list",
       [](const PrivateDisk& d) { Edit(d, d.Disk1() / "it.txt", "LIST1,LIST2", "LIST1,LIST3"); },
       "a folder page without its list LIST2"},
  };
  for (const Case& c : cases) {
    PrivateDisk disk;
    c.breakIt(disk);
    std::string findings = PreviewFindings(disk);
    EXPECT_NE(findings.find(c.finding), std::string::npos) << c.what << ":\n" << findings;
  }
}

}  // namespace
}  // namespace lexo::disk
