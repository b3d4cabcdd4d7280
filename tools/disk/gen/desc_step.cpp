// Step `desc`: the description files of both layouts from the fragments in
// demo/desc/<target>/*.ini. Layout A's disk 1 is also the program folder, so its datanew.txt
// holds the program's sections too; in layout B the program folder and the disks have files of
// their own.
#include <filesystem>
#include <set>

#include "common/source_files.h"
#include "common/step.h"
#include "desc_assembler.h"

namespace lexo::disk {
namespace {

struct DescriptionFile {
  std::string_view path;  // under the build folder
  std::vector<std::string> targets;
  bool optional;  // made only when its first target has fragments
};

// Disk 2 carries the same files as disk 1.
const std::vector<DescriptionFile>& DescriptionFiles() {
  static const std::vector<DescriptionFile> files = {
      {"disk/datanew.txt", {"program", "disk", "shared"}, false},
      {"disk/inter.txt", {"inter", "shared"}, false},
      {"disk/it.txt", {"it", "shared"}, false},
      {"disk/stat.txt", {"stat", "shared"}, false},
      {"disk/samples.txt", {"samples", "shared"}, true},
      {"disk/Disk2/datanew.txt", {"program", "disk", "shared"}, false},
      {"disk/Disk2/inter.txt", {"inter", "shared"}, false},
      {"disk/Disk2/it.txt", {"it", "shared"}, false},
      {"disk/Disk2/stat.txt", {"stat", "shared"}, false},
      {"disk-b/program/datanew.txt", {"program", "shared"}, false},
      {"disk-b/program/stat.txt", {"stat", "shared"}, false},
      {"disk-b/disk1/datanew.txt", {"disk", "shared"}, false},
      {"disk-b/disk1/inter.txt", {"inter", "shared"}, false},
      {"disk-b/disk1/it.txt", {"it", "shared"}, false},
      {"disk-b/disk1/stat.txt", {"stat", "shared"}, false},
      {"disk-b/disk1/samples.txt", {"samples", "shared"}, true},
      {"disk-b/disk2/datanew.txt", {"disk", "shared"}, false},
      {"disk-b/disk2/inter.txt", {"inter", "shared"}, false},
      {"disk-b/disk2/it.txt", {"it", "shared"}, false},
      {"disk-b/disk2/stat.txt", {"stat", "shared"}, false},
  };
  return files;
}

const std::set<std::string>& KnownTargets() {
  static const std::set<std::string> targets = {"program", "disk",   "inter",  "it",
                                                "stat",    "shared", "samples"};
  return targets;
}

bool RunDesc(StepContext& context) {
  DescriptionAssembler assembler(
      [&](const SourcePlace& place, std::string_view message) { context.Error(place, message); });
  const auto folder = context.SourceRoot() / "desc";
  for (const auto& file : ListSources(folder, ".ini")) {
    auto relative = file.lexically_relative(folder);
    std::string target = relative.begin()->string();
    if (std::distance(relative.begin(), relative.end()) != 2 || !KnownTargets().contains(target)) {
      context.Error({context.Shown(file), 0, 0},
                    "a fragment lies in demo/desc/<target>/ with target program, disk, inter, it, "
                    "stat, shared or samples");
      continue;
    }
    auto text = context.ReadSourceAsDiskText(file);
    if (text) assembler.AddFragment(target, context.Shown(file), *text);
  }
  for (const auto& description : DescriptionFiles()) {
    if (description.optional && !assembler.HasTarget(description.targets.front())) continue;
    std::string text = assembler.Assemble(description.targets);
    if (!context.Output().Write(context.BuildRoot() / description.path, text)) {
      context.Error(context.Output().LastError());
    }
  }
  return true;
}

const StepRegistration kRegistration{
    {"desc", "description files of both layouts from demo/desc fragments", &RunDesc}};

}  // namespace
}  // namespace lexo::disk
