// The checker's rule of interface-object parts on broken copies of the demo disk's TOURE panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "check/check_context.h"
#include "check/rules.h"
#include "common/output_set.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

namespace fs = std::filesystem;
using testing::PrivateDisk;

// Builds a check context over the copy's program folder and both its disks, then runs only the
// rule named "parts" from the rule table. Every finding returned therefore comes from that one
// rule.
std::vector<Finding> PartsFindings(const PrivateDisk& disk) {
  CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, fs::path());
  for (const auto& rule : Rules()) {
    if (rule.name == "parts") rule.run(context);
  }
  return context.Findings();
}

TEST(ObjectPartsCheckTest, EachBrokenPartIsReported) {
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    const char* finding;  // part of the one finding; null: none
  };
  // Each row replaces the first occurrence of from with to in disk 1's inter.txt. The first row
  // swaps "[TOURE]" for itself, so the disk stays as built and must give no finding.
  const Case cases[] = {
      {"the demo disk as built", "[TOURE]", "[TOURE]", nullptr},
      {"a table in layout mode 0", R"("Interf\ls_1w.bmp",1,8,32,8,SC_ML,,0,4)",
       R"("Interf\ls_1w.bmp",0,SC_ML,,0,4)", "layout mode 1"},
      {"a folder counting four tabs with three keys", "0,0,20,24,3,TAB_YEAR",
       "0,0,20,24,4,TAB_YEAR", "counts 4 tabs and names 3"},
      {"a plain track smaller than its scroller", R"({0,14,14,186},"Interf\s_v200.bmp")",
       R"({0,14,14,186},"Interf\s_v120.bmp")", "a plain track is copied whole"},
      {"a stretched scroller without scale numbers",
       R"(SCROLLVS="SCROLLVS","SCROLLVS","",{630,48,644,248},{0,14,14,186},6,52,6,)",
       R"(SCROLLVS="SCROLLVS","SCROLLVS","",{630,48,644,248},{0,14,14,186},)", "lacks"},
      {"a stretched track shorter than its caps and tile", R"(6,52,6,"Interf\sp_h.bmp")",
       R"(6,90,6,"Interf\sp_h.bmp")", "less than its caps and tile"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, so one row's edit never reaches the next.
    PrivateDisk disk(PrivateDisk::Layout::A);
    fs::path inter = disk.Disk1() / "inter.txt";
    std::string bytes = ReadFileBytes(inter).value();
    auto at = bytes.find(c.from);
    // ASSERT returns from the whole test, so a from that is not found also skips every later row.
    ASSERT_NE(at, std::string::npos) << c.what;
    bytes.replace(at, std::string(c.from).size(), c.to);
    disk.Replace(inter, bytes);
    auto findings = PartsFindings(disk);
    if (!c.finding) {
      // gtest evaluates the streamed message only when the expectation fails, that is only when
      // findings is non-empty, so front() always has an element to format.
      EXPECT_TRUE(findings.empty()) << c.what << ": " << FormatFinding(findings.front());
      continue;
    }
    std::string all;
    bool found = false;
    for (const Finding& f : findings) {
      all += FormatFinding(f) + "\n";
      // A substring match: "lacks" matches any finding whose message contains it. Once one finding
      // matches, found stays true.
      found |= f.message.find(c.finding) != std::string::npos;
    }
    EXPECT_TRUE(found) << c.what << "\n" << all;
    // A table in layout mode 0 also reads its stretched scroller without the numbers.
    EXPECT_LE(findings.size(), 2u) << c.what << "\n" << all;
  }
}

}  // namespace
}  // namespace lexo::disk
