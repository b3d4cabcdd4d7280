// Step `titles`: every title of demo/titles/disks.mvp compiled into layout A (the program folder
// and disk 1 in build/disk, disk 2 in build/disk/Disk2) with the title compiler. A source the
// project names but nobody has written yet is replaced by the stand-in of its role from
// tools/disk/placeholder, and then the link checks are left out.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/source_files.h"
#include "common/step.h"
#include "mv/compiler.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// The stand-in for a title of a role.
std::string_view PlaceholderOf(std::string_view roles) {
  auto has = [&](std::string_view role) {
    std::istringstream words{std::string(roles)};
    std::string word;
    while (words >> word) {
      if (word == role) return true;
    }
    return false;
  };
  if (has("main")) return "main.mvs";
  if (has("media")) return "media.mvs";
  if (has("icon") || has("outline")) return "keyed.mvs";
  if (has("seealso")) return "seealso.mvs";
  return "topic.mvs";
}

bool RunTitles(StepContext& context) {
  const fs::path titles = context.SourceRoot() / "titles";
  const fs::path placeholders =
      context.SourceRoot().parent_path() / "tools" / "disk" / "placeholder";
  const fs::path project = titles / "disks.mvp";
  auto text = ReadFileBytes(project);
  if (!text) {
    context.Error({context.Shown(project), 0, 0}, "cannot read the project");
    return false;
  }
  // The project as built: every source by its full path, stand-ins where sources are missing.
  std::istringstream lines(*text);
  std::string line, rewritten;
  std::vector<std::string> missing;
  while (std::getline(lines, line)) {
    std::string_view view = line;
    if (view.starts_with("title ")) {
      std::size_t start = view.find_first_not_of(' ', 5);
      std::size_t end = view.find(' ', start);
      std::size_t arrow = view.find("->");
      if (start != std::string_view::npos && end != std::string_view::npos) {
        fs::path source = titles / std::string(view.substr(start, end - start));
        if (!fs::exists(source)) {
          missing.push_back(std::string(view.substr(start, end - start)));
          source =
              placeholders /
              std::string(PlaceholderOf(view.substr(
                  end, arrow == std::string_view::npos ? std::string_view::npos : arrow - end)));
        }
        line = "title " + source.string() + std::string(view.substr(end));
      }
    }
    rewritten += line + "\n";
  }
  const fs::path stage = context.StageRoot() / "titles-stage";
  std::error_code ec;
  fs::remove_all(stage, ec);
  fs::create_directories(stage / "out", ec);
  const fs::path built = stage / "disks.mvp";
  {
    std::ofstream out(built, std::ios::binary);
    out << rewritten;
  }
  // The bookmarks step reads which sources stood in.
  {
    std::ofstream note(stage / "stand-ins.txt", std::ios::binary);
    for (const auto& name : missing) note << name << "\n";
  }
  if (!missing.empty()) {
    std::string names;
    for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
    context.Note("stand-ins for sources not written yet (links not checked): " + names);
  }
  mv::compiler::ProjectOptions options;
  options.outputRoot = (stage / "out").string();
  options.checkLinks = missing.empty();
  // Baggage the media step made ("@out/...") is read where it lies on the disk.
  options.generatedRoot = context.DiskRoot().string();
  std::vector<mv::compiler::Diagnostic> diagnostics;
  bool ok = mv::compiler::CompileProject(built.string(), options, diagnostics);
  for (const auto& d : diagnostics) {
    std::string file = d.file == built.string() ? context.Shown(project) : context.Shown(d.file);
    context.Error({file, d.line, 0}, d.message);
  }
  if (!ok) return false;
  // Whatever the compiler made (titles, side files, groups, rubric descriptions) moves to the
  // same place under the disk.
  const fs::path out = stage / "out";
  for (const auto& file : ListSources(out)) {
    if (!context.Output().Adopt(context.DiskRoot() / file.lexically_relative(out), file)) {
      context.Error(context.Output().LastError());
    }
  }
  return true;
}

const StepRegistration kRegistration{
    {"titles", "every title of demo/titles/disks.mvp, compiled", &RunTitles}};

}  // namespace
}  // namespace lexo::disk
