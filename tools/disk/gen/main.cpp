// lexo_diskgen: runs one step of the demo disk build.
//   lexo_diskgen STEP --source DEMO_DIR --build BUILD_DIR [ARGUMENT...]
//   lexo_diskgen --list
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/step.h"

namespace {

// Prints the synopsis to stderr and returns 2, the same status main gives for an unknown step, so
// a command-line error is told apart from a step's own result.
int Usage() {
  std::fprintf(stderr,
               "usage: lexo_diskgen STEP --source DEMO_DIR --build BUILD_DIR [ARGUMENT...]\n"
               "       lexo_diskgen --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name is skipped; the views point into argv, which stays valid for all of main.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // "--list" counts only as the sole argument; in any other position it is looked up as a step
  // name or handed on to the step.
  if (args.size() == 1 && args[0] == "--list") {
    for (const auto& step : lexo::disk::Steps()) {
      std::printf("%-10.*s %.*s\n", static_cast<int>(step.name.size()), step.name.data(),
                  static_cast<int>(step.summary.size()), step.summary.data());
    }
    return 0;
  }
  if (args.empty()) return Usage();
  const lexo::disk::StepInfo* step = lexo::disk::FindStep(args[0]);
  if (!step) {
    std::fprintf(stderr, "lexo_diskgen: no step \"%.*s\" (--list shows them)\n",
                 static_cast<int>(args[0].size()), args[0].data());
    return 2;
  }
  std::string source, build;
  std::vector<std::string> rest;
  // The flags may come in any order after the step name. A repeated flag keeps its last value, and
  // a flag at the very end with no value after it is passed on to the step like any other word, in
  // order.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--source" && i + 1 < args.size()) {
      source = args[++i];
    } else if (args[i] == "--build" && i + 1 < args.size()) {
      build = args[++i];
    } else {
      rest.emplace_back(args[i]);
    }
  }
  // Both folders are required, and an empty value counts as absent.
  if (source.empty() || build.empty()) return Usage();
  return lexo::disk::RunStep(*step, source, build, std::move(rest));
}
