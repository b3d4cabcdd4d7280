// The step table and the run of one step: context, manifest commit and stamp.
#include "step.h"

#include <algorithm>
#include <cstdio>

namespace lexo::disk {
namespace fs = std::filesystem;

namespace {

std::vector<StepInfo>& Table() {
  // A function-local static is built on first use, so StepRegistration objects in other files can
  // register during static initialisation whatever their order.
  static std::vector<StepInfo> table;
  return table;
}

}  // namespace

StepRegistration::StepRegistration(const StepInfo& info) {
  auto& table = Table();
  // Inserting at lower_bound keeps the table sorted by name after every registration.
  auto at = std::lower_bound(table.begin(), table.end(), info,
                             [](const StepInfo& a, const StepInfo& b) { return a.name < b.name; });
  table.insert(at, info);
}

const std::vector<StepInfo>& Steps() {
  return Table();
}

const StepInfo* FindStep(std::string_view name) {
  for (const StepInfo& step : Table()) {
    // Names match exactly, case included, in a linear scan.
    if (step.name == name) return &step;
  }
  return nullptr;
}

// output_ is built from step_ and buildRoot_, so both must be declared before it; its manifest is
// <build root>/demo/<step>.manifest.
StepContext::StepContext(std::string step, fs::path sourceRoot, fs::path buildRoot,
                         std::vector<std::string> arguments)
    : step_(std::move(step)),
      sourceRoot_(fs::absolute(std::move(sourceRoot)).lexically_normal()),
      buildRoot_(fs::absolute(std::move(buildRoot)).lexically_normal()),
      arguments_(std::move(arguments)),
      output_(buildRoot_, buildRoot_ / "demo" / (step_ + ".manifest")) {}

fs::path StepContext::ManifestOf(std::string_view step) const {
  return StageRoot() / (std::string(step) + ".manifest");
}

void StepContext::Error(const SourcePlace& place, std::string_view message) {
  ++errors_;
  // Each error is counted, and RunStep treats any count above zero as failure even when the step
  // returns true.
  std::fprintf(stderr, "%s\n", Located(place, message).c_str());
}

void StepContext::Note(std::string_view message) {
  std::fprintf(stderr, "lexo_diskgen %s: %.*s\n", step_.c_str(), static_cast<int>(message.size()),
               message.data());
}

std::string StepContext::Shown(const fs::path& file) const {
  fs::path repository = sourceRoot_.parent_path();
  // Paths are shown relative to the source root's parent: with source root /r/src, /r/src/a.ini
  // prints as "src/a.ini"; anything outside prints in full.
  fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(repository);
  if (!relative.empty() && !relative.generic_string().starts_with("..")) {
    return relative.generic_string();
  }
  return file.string();
}

std::optional<std::string> StepContext::ReadSourceAsDiskText(const fs::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) {
    Error({Shown(file), 0, 0}, "cannot read");
    return std::nullopt;
  }
  DiskTextResult converted = ToDiskText(*bytes);
  if (converted.error) {
    SourcePlace place = *converted.error;
    // The place from ToDiskText gets the shown file name so the message points at the source file.
    place.file = Shown(file);
    Error(place, converted.message);
    return std::nullopt;
  }
  return std::move(converted.bytes);
}

int RunStep(const StepInfo& step, const fs::path& sourceRoot, const fs::path& buildRoot,
            std::vector<std::string> arguments) {
  StepContext context(std::string(step.name), sourceRoot, buildRoot, std::move(arguments));
  std::error_code ec;
  // The stage folder is made first, errors ignored, so the stamp written below has a folder to
  // land in.
  fs::create_directories(context.StageRoot(), ec);
  bool ok = step.run(context) && context.ErrorCount() == 0;
  if (!ok) {
    // Both a false return and any reported error fail the run; nothing is deleted then.
    context.Output().KeepAfterFailure();
    std::fprintf(stderr, "lexo_diskgen %s: failed\n", context.Step().c_str());
    return 1;
  }
  if (!context.Output().Commit()) {
    std::fprintf(stderr, "%s\n", context.Output().LastError().c_str());
    return 1;
  }
  // The stamp is always rewritten, so its time says when the step last succeeded.
  std::string stamp = std::to_string(context.Output().Written().size()) + " files\n";
  // The stamp comes after Commit, so it is written only once the manifest is; for example, 12
  // outputs give "12 files".
  if (!WriteFileAtomically(
          context.StageRoot() / (context.Step() + ".stamp"),
          std::span(reinterpret_cast<const std::uint8_t*>(stamp.data()), stamp.size()), false)) {
    std::fprintf(stderr, "lexo_diskgen %s: cannot write the stamp\n", context.Step().c_str());
    return 1;
  }
  return 0;
}

}  // namespace lexo::disk
