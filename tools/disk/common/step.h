// The steps of the disk builder: each is one function, registered once by name in the table
// that `lexo_diskgen STEP` dispatches on. A step reads sources under the demo folder, writes
// through its OutputSet and reports problems through its context; it returns false on failure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "disk_text.h"
#include "output_set.h"

namespace lexo::disk {

class StepContext {
 public:
  StepContext(std::string step, std::filesystem::path sourceRoot, std::filesystem::path buildRoot,
              std::vector<std::string> arguments);

  const std::string& Step() const { return step_; }
  // `demo/` of the repository.
  const std::filesystem::path& SourceRoot() const { return sourceRoot_; }
  // The build folder: layout A in disk/, layout B in disk-b/, staging, stamps and manifests in
  // demo/, contact sheets in sheets/.
  const std::filesystem::path& BuildRoot() const { return buildRoot_; }
  std::filesystem::path DiskRoot() const { return buildRoot_ / "disk"; }
  std::filesystem::path LayoutBRoot() const { return buildRoot_ / "disk-b"; }
  std::filesystem::path StageRoot() const { return buildRoot_ / "demo"; }
  std::filesystem::path SheetsRoot() const { return buildRoot_ / "sheets"; }
  // The manifest of any step (this one's is what Output() records).
  std::filesystem::path ManifestOf(std::string_view step) const;
  const std::vector<std::string>& Arguments() const { return arguments_; }

  OutputSet& Output() { return output_; }

  // Messages go to standard error as "file:line:column: message"; any error fails the step.
  void Error(const SourcePlace& place, std::string_view message);
  void Error(std::string_view message) { Error(SourcePlace{}, message); }
  void Note(std::string_view message);
  int ErrorCount() const { return errors_; }

  // Reads a UTF-8 source and converts it to the disk's form; an error names the place.
  std::optional<std::string> ReadSourceAsDiskText(const std::filesystem::path& file);
  // The path of a source as messages show it (relative to the repository when possible).
  std::string Shown(const std::filesystem::path& file) const;

 private:
  std::string step_;
  std::filesystem::path sourceRoot_;
  std::filesystem::path buildRoot_;
  std::vector<std::string> arguments_;
  OutputSet output_;
  int errors_ = 0;
};

using StepFunction = bool (*)(StepContext& context);

struct StepInfo {
  std::string_view name;
  std::string_view summary;
  StepFunction run;
};

// Put one of these at namespace scope in the step's file:
//   const lexo::disk::StepRegistration kRegistration{{"media", "pictures and sounds", &RunMedia}};
class StepRegistration {
 public:
  explicit StepRegistration(const StepInfo& info);
};

// Every registered step, by name.
const std::vector<StepInfo>& Steps();
const StepInfo* FindStep(std::string_view name);

// Runs a step with a fresh context, commits its manifest on success and writes the stamp
// (`<build>/demo/<step>.stamp`). Returns the process exit code.
int RunStep(const StepInfo& step, const std::filesystem::path& sourceRoot,
            const std::filesystem::path& buildRoot, std::vector<std::string> arguments);

}  // namespace lexo::disk
