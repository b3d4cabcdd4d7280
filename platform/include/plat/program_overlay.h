// The program folder of an installed copy is never written: writes of paths under it go to the
// same relative path under a folder of the user's, and reads look there first. Settings, the
// temporary folder, libraries and resources are not affected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The file `cmake --install` puts into the installed program folder.
inline constexpr std::string_view kInstalledMarker = "lexoview.installed";

struct ProgramOverlay {
  std::string programFolder;  // host paths, absolute, ending in '/'
  std::string overlayFolder;
};

// The overlay in force. Decided on first use: when the executable's folder holds the marker or
// is not writable, $XDG_DATA_HOME/lexoview/ (else ~/.local/share/lexoview/) takes the writes.
std::optional<ProgramOverlay> ActiveProgramOverlay();
// Sets (or with nothing, switches off) the overlay, for tests.
void SetProgramOverlay(std::optional<ProgramOverlay> overlay);

// The host path a read of a program path opens: the overlay's copy when there is one.
std::optional<std::string> ResolveForReading(std::string_view path);
// The host path a write, create or delete of a program path touches; folders of the overlay
// are made as needed. With `keepContent` an existing file is first copied into the overlay
// (appends and updates start from what the reader saw).
std::optional<std::string> ResolveForWriting(std::string_view path, bool keepContent = false);

}  // namespace plat
