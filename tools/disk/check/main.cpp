// lexo_diskcheck: reads disks as the program does and reports every name that points at
// nothing, one finding a line ("file:line: [SECTION] KEY: message"); exit 1 on any finding.
//   lexo_diskcheck [--program DIR] [--build DIR] [--rules] [--time] DISK...
// Without --program the first disk is also the program folder (layout A); without --build the
// build folder is found above the disks (it holds demo/*.manifest).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check_context.h"
#include "rules.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> disks;
  fs::path program, build;
  bool timed = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--program" && i + 1 < argc) {
      program = argv[++i];
    } else if (arg == "--build" && i + 1 < argc) {
      build = argv[++i];
    } else if (arg == "--time") {
      timed = true;
    } else if (arg == "--rules") {
      for (const auto& rule : lexo::disk::Rules()) {
        std::printf("%-10.*s %.*s\n", static_cast<int>(rule.name.size()), rule.name.data(),
                    static_cast<int>(rule.checks.size()), rule.checks.data());
      }
      return 0;
    } else {
      disks.emplace_back(arg);
    }
  }
  if (disks.empty()) {
    std::fprintf(stderr, "usage: lexo_diskcheck [--program DIR] [--build DIR] [--rules] DISK...\n");
    return 2;
  }
  for (const auto& disk : disks) {
    if (!fs::is_directory(disk)) {
      std::fprintf(stderr, "lexo_diskcheck: %s is not a folder\n", disk.string().c_str());
      return 2;
    }
  }
  if (program.empty()) program = disks.front();
  if (build.empty()) {
    for (fs::path at = fs::absolute(disks.front()); at.has_relative_path(); at = at.parent_path()) {
      if (fs::exists(at / "demo" / "layout.manifest")) {
        build = at;
        break;
      }
    }
  }
  lexo::disk::CheckContext context(program, disks, build);
  for (const auto& rule : lexo::disk::Rules()) {
    auto start = std::chrono::steady_clock::now();
    rule.run(context);
    if (timed) {
      std::fprintf(
          stderr, "%-10.*s %6.0f ms\n", static_cast<int>(rule.name.size()), rule.name.data(),
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  for (const auto& finding : context.Findings()) {
    std::printf("%s\n", lexo::disk::FormatFinding(finding).c_str());
  }
  return context.Findings().empty() ? 0 : 1;
}
