// The command line of the program, read into one record that start-up and the viewer share.
// Without options the program runs as a reader expects: the real window, the usual settings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plat/geometry.h"

namespace lexo {

enum class BackendChoice { Window, Headless };

struct LaunchOptions {
  BackendChoice backend = BackendChoice::Window;
  std::optional<int> scale;        // --scale N
  std::optional<plat::Size> size;  // --size WxH
  std::string diskFolder;          // --disk DIR, program form with a trailing backslash
  std::string scriptFile;          // --script FILE (host path)
  std::string shotsFolder;         // --shots DIR (host path)
  bool tour = false;               // --tour
  bool showVersion = false;
  bool showHelp = false;
};

// A parsed command line, or the problems (Russian, UTF-8) that make it unusable.
struct LaunchParse {
  LaunchOptions options;
  std::vector<std::string> errors;
};
LaunchParse ParseLaunchOptions(const std::vector<std::string>& arguments);

// The usage text (Russian, UTF-8) and the version line.
std::string UsageText();
std::string VersionText();

// Exit statuses of the program.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitSecondCopy = 1;
inline constexpr int kExitBadCommandLine = 2;

// The viewer: start-up, main loop and shutdown over the backend main() started; the status.
int RunViewer(const LaunchOptions& options);

}  // namespace lexo
