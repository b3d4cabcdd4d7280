// The program's entry point: reads the command line, starts the real window or the headless
// screen (with a script or the tour), runs the viewer and ends with a status a caller can read.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "plat/automation.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/resource.h"
#include "plat/sdl.h"
#include "shell/launch.h"

namespace {

constexpr plat::Size kHeadlessScreen{1024, 768};

// A scripted run starts from the defaults and never touches the reader's settings: a fresh
// settings folder, removed at exit, unless $LEXO_SETTINGS_DIR names one.
class ScratchSettings {
 public:
  ScratchSettings() {
    if (const char* dir = std::getenv("LEXO_SETTINGS_DIR"); dir && *dir) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lexoview-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      folder_ = pattern;
      ::setenv("LEXO_SETTINGS_DIR", folder_.c_str(), 1);
    }
  }
  ~ScratchSettings() {
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

 private:
  std::string folder_;
};

std::string TourScript() {
  std::optional<std::string> host = plat::ResolvePath(plat::ResourceFolder() + "tour\\tour.lvs");
  return host.value_or("tour.lvs");
}

int RunHeadless(const lexo::LaunchOptions& options) {
  ScratchSettings settings;
  std::optional<plat::automation::Script> script;
  if (options.tour || !options.scriptFile.empty()) {
    std::string file = options.tour ? TourScript() : options.scriptFile;
    script = plat::automation::LoadScript(file);
    if (!script->errors.empty()) {
      for (const plat::automation::ParseError& e : script->errors) {
        std::cerr << script->file << ":" << e.line << ": " << e.message << "\n";
      }
      return lexo::kExitBadCommandLine;
    }
  }
  plat::headless::Start(options.size.value_or(kHeadlessScreen));
  std::string shots = options.shotsFolder;
  if (script) plat::automation::RunScript(std::move(*script), shots);
  int status = lexo::RunViewer(options);
  if (script) status = plat::automation::ExitStatusOf(status);
  if (script && plat::automation::ScriptStatus() != plat::automation::kPassed) {
    status = plat::automation::ScriptStatus();
  }
  if (status == plat::headless::kStarvedExitCode) status = lexo::kExitNormal;
  plat::headless::Stop();
  return status;
}

int RunWindow(const lexo::LaunchOptions& options) {
  plat::sdl::StartOptions start;
  start.scale = options.scale;
  start.size = options.size;
  std::string reason;
  if (!plat::sdl::Start(start, reason)) {
    std::cerr << "lexoview: не удалось открыть окно (" << reason
              << "). Без экрана программу можно запустить с --headless, например:\n"
                 "  lexoview --headless --tour --shots ПАПКА\n";
    return lexo::kExitBadCommandLine;
  }
  int status = lexo::RunViewer(options);
  plat::sdl::Stop();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  lexo::LaunchParse parse = lexo::ParseLaunchOptions(arguments);
  if (!parse.errors.empty()) {
    for (const std::string& e : parse.errors) std::cerr << "lexoview: " << e << "\n";
    std::cerr << "Подробнее: lexoview --help\n";
    return lexo::kExitBadCommandLine;
  }
  const lexo::LaunchOptions& options = parse.options;
  if (options.showHelp) {
    std::cout << lexo::UsageText();
    return lexo::kExitNormal;
  }
  if (options.showVersion) {
    std::cout << lexo::VersionText();
    return lexo::kExitNormal;
  }
  int status =
      options.backend == lexo::BackendChoice::Headless ? RunHeadless(options) : RunWindow(options);
  // A normal quit is 0 whatever the loop's own code was; a second copy and failures keep theirs.
  return status < 0 ? lexo::kExitNormal : status;
}
