// One checker rule over a fixture title: the source is compiled as "fixture.m14" into a private
// copy of the demo disk, the rule runs over the copy, and a row expects no finding or exactly one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "check/check_context.h"
#include "mv/compiler.h"
#include "support/private_disk.h"

namespace lexo::disk {

inline std::string FindingsText(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += FormatFinding(f) + "\n";
  return out;
}

// The rule's findings on a private disk that holds the compiled fixture title besides the
// demo's. A source that does not compile fails the calling test.
inline std::vector<Finding> CheckFixtureTitle(const std::string& source,
                                              void (*rule)(CheckContext&)) {
  lexo::testing::PrivateDisk disk(lexo::testing::PrivateDisk::Layout::A);
  std::vector<mv::compiler::Diagnostic> diagnostics;
  bool compiled =
      mv::compiler::CompileTitleText(source, "fixture.mvs", disk.Root().string(),
                                     (disk.Disk1() / "fixture.m14").string(), {}, diagnostics);
  EXPECT_TRUE(compiled) << source;
  if (!compiled) return {};
  CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, {});
  rule(context);
  return context.Findings();
}

// An empty `expected`: no finding; else exactly one, whose text contains it.
inline void ExpectOneFindingOrNone(const std::vector<Finding>& findings, std::string_view expected,
                                   std::string_view row) {
  if (expected.empty()) {
    EXPECT_TRUE(findings.empty()) << row << ":\n" << FindingsText(findings);
    return;
  }
  ASSERT_EQ(findings.size(), 1u) << row << ":\n" << FindingsText(findings);
  EXPECT_NE(FormatFinding(findings[0]).find(expected), std::string::npos)
      << row << ": " << FormatFinding(findings[0]);
}

}  // namespace lexo::disk
