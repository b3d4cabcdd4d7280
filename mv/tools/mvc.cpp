// mvc: builds titles from sources.
//   mvc PROJECT.mvp [--out DIR] every title of a project, its side files and link checks; the
//                               project's out= folders are taken under DIR when given
//   mvc SOURCE.mvs OUTPUT.m14   one title
#include <cstdio>
#include <string>
#include <vector>

#include "mv/compiler.h"

int main(int argc, char** argv) {
  const bool project = argc == 2 || (argc == 4 && std::string(argv[2]) == "--out");
  if (!project && argc != 3) {
    std::fprintf(stderr, "usage: mvc PROJECT.mvp [--out DIR] | mvc SOURCE.mvs OUTPUT.m14\n");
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
