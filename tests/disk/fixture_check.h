// One checker rule over a private copy of the demo disk: a fixture title compiled into it as
// "fixture.m14", or a description file edited in it; a row expects no finding or exactly one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_context.h"
#include "common/output_set.h"
#include "mv/compiler.h"
#include "support/private_disk.h"

namespace lexo::disk {

inline std::string FindingsText(const std::vector<Finding>& findings) {
  std::string out;
  for (const auto& f : findings) out += FormatFinding(f) + "\n";
  return out;
}

// The rule's findings on a private disk that holds the compiled fixture title besides the
// demo's; `prepare` puts files into the disk first. A source that does not compile fails the
// calling test.
inline std::vector<Finding> CheckFixtureTitle(
    const std::string& source, void (*rule)(CheckContext&),
    const std::function<void(const lexo::testing::PrivateDisk&)>& prepare = {}) {
  lexo::testing::PrivateDisk disk(lexo::testing::PrivateDisk::Layout::A);
  if (prepare) prepare(disk);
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

// The rule's findings over the private disk as it stands, one line each.
inline std::string RuleFindingsText(const lexo::testing::PrivateDisk& disk,
                                    void (*rule)(CheckContext&)) {
  CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, std::filesystem::path());
  rule(context);
  return FindingsText(context.Findings());
}

// Replaces the first `from` in one of the private disk's files; a missing `from` fails the test,
// so a fault row never passes by breaking nothing.
inline void EditDiskFile(const lexo::testing::PrivateDisk& disk, const std::filesystem::path& file,
                         const std::string& from, const std::string& to) {
  std::string bytes = ReadFileBytes(file).value();
  auto at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  bytes.replace(at, from.size(), to);
  disk.Replace(file, bytes);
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
