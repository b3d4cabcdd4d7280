// mvc: builds titles from sources.
//   mvc PROJECT.mvp [--out DIR] every title of a project, its side files and link checks; the
//                               project's out= folders are taken under DIR when given
//   mvc SOURCE.mvs OUTPUT.m14   one title
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "mv/compiler.h"

namespace {

constexpr const char* kUsage =
    "usage: mvc PROJECT.mvp [--out DIR]   build every title of a project, its side files and\n"
    "                                     link checks (out= folders taken under DIR)\n"
    "       mvc SOURCE.mvs OUTPUT.m14     build one title\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const bool project = argc == 2 || (argc == 4 && std::string(argv[2]) == "--out");
  if (!project && argc != 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<mv::compiler::Diagnostic> diagnostics;
  mv::compiler::ProjectOptions options;
  if (argc == 4) options.outputRoot = argv[3];
  bool ok = project ? mv::compiler::CompileProject(argv[1], options, diagnostics)
                    : mv::compiler::CompileTitle(argv[1], argv[2], {}, diagnostics);
  for (const auto& d : diagnostics) std::fprintf(stderr, "%s\n", mv::compiler::Format(d).c_str());
  return ok ? 0 : 1;
}
