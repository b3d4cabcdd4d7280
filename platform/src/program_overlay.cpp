// The installed copy's overlay at the path boundary: stream opens and file operations resolve
// program paths through it.
#include "plat/program_overlay.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "plat/path.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Normalises the folder and ends it with exactly one '/', so that a prefix test in BelowProgram
// matches whole folder names only; "/opt/lexo" becomes "/opt/lexo/", so "/opt/lexoview/x" does not
// count as below it.
std::string FolderWithSlash(const fs::path& folder) {
  std::string out = folder.lexically_normal().string();
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

// There is no overlay when the program folder cannot be resolved, or when it has no installed
// marker and is writable. With the marker present, an overlay is used even on a writable folder.
// The overlay root is $XDG_DATA_HOME/lexoview/ only when that variable is absolute, otherwise
// $HOME/.local/share/lexoview/, and there is none if HOME is unset or empty.
std::optional<ProgramOverlay> Decide() {
  std::optional<std::string> program = ResolvePath(ExecutableFolder());
  if (!program) return std::nullopt;
  std::error_code error;
  // With the error_code overload, a failed check counts as unmarked instead of throwing.
  bool marked = fs::exists(fs::path(*program) / kInstalledMarker, error);
  if (!marked && ::access(program->c_str(), W_OK) == 0) return std::nullopt;
  fs::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    data = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    data = fs::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return ProgramOverlay{FolderWithSlash(*program), FolderWithSlash(data / "lexoview")};
}

// `decided` is kept apart from `overlay` because "no overlay" is itself a valid, settled answer
// that must not trigger Decide again.
struct OverlayState {
  bool decided = false;
  std::optional<ProgramOverlay> overlay;
};

OverlayState& State() {
  static OverlayState state;
  return state;
}

// The part of a host path below the program folder, or nothing for paths elsewhere.
std::optional<std::string> BelowProgram(const ProgramOverlay& overlay, const std::string& host) {
  std::error_code error;
  // Relative and "a/../b" forms are made absolute and normalised before the prefix test. A failure
  // to make the path absolute treats the path as outside the program folder.
  std::string absolute = fs::absolute(host, error).lexically_normal().string();
  if (error) return std::nullopt;
  const std::string& root = overlay.programFolder;
  // `<=` excludes the program folder itself, whose string equals the root, so only strict
  // descendants map into the overlay.
  if (absolute.size() <= root.size() || absolute.compare(0, root.size(), root) != 0) {
    return std::nullopt;
  }
  return absolute.substr(root.size());
}

}  // namespace

// The environment and filesystem are consulted once, on first use. Later changes are ignored
// unless SetProgramOverlay replaces the answer.
std::optional<ProgramOverlay> ActiveProgramOverlay() {
  OverlayState& state = State();
  if (!state.decided) {
    state.overlay = Decide();
    state.decided = true;
  }
  return state.overlay;
}

// Overrides the decision and marks it final, so Decide never runs afterwards; nullopt turns the
// overlay off. Both folders are made absolute so BelowProgram can compare them with absolute host
// paths.
void SetProgramOverlay(std::optional<ProgramOverlay> overlay) {
  if (overlay) {
    overlay->programFolder = FolderWithSlash(fs::absolute(overlay->programFolder));
    overlay->overlayFolder = FolderWithSlash(fs::absolute(overlay->overlayFolder));
  }
  State().overlay = std::move(overlay);
  State().decided = true;
}

std::optional<std::string> ResolveForReading(std::string_view path) {
  std::optional<std::string> host = ResolvePath(path);
  std::optional<ProgramOverlay> overlay = ActiveProgramOverlay();
  if (!host || !overlay) return host;
  std::optional<std::string> below = BelowProgram(*overlay, *host);
  if (!below) return host;
  std::string copy = overlay->overlayFolder + *below;
  std::error_code error;
  // An overlay copy wins when one exists. For example, "<program>/data/a.txt" reads
  // "<overlay>/data/a.txt" if present, and otherwise the installed file.
  return fs::exists(copy, error) ? copy : *host;
}

// Program paths always go to the overlay for writing, with parent folders created first. With
// keepContent, the installed file is copied in once, so an edit or append starts from its content.
// Filesystem errors are ignored, and the overlay path is returned regardless.
std::optional<std::string> ResolveForWriting(std::string_view path, bool keepContent) {
  std::optional<std::string> host = ResolvePath(path);
  std::optional<ProgramOverlay> overlay = ActiveProgramOverlay();
  if (!host || !overlay) return host;
  std::optional<std::string> below = BelowProgram(*overlay, *host);
  if (!below) return host;
  fs::path copy = overlay->overlayFolder + *below;
  std::error_code error;
  fs::create_directories(copy.parent_path(), error);
  if (keepContent && !fs::exists(copy, error) && fs::is_regular_file(*host, error)) {
    fs::copy_file(*host, copy, error);
  }
  return copy.string();
}

}  // namespace plat
