// Starting programs, opening documents and web addresses. Program paths are in the program's
// form; a "*.exe" target runs the native program of the same base name in that folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plat/window.h"

namespace plat {

// An opener still running after this long counts as started.
inline constexpr std::uint32_t kOpenerGraceMs = 2000;

// The commands of a $BROWSER value: colon-separated commands of blank-separated words (no
// quoting), the address put in place of each `%s` or, without one, appended as the last word.
std::vector<std::vector<std::string>> BrowserCommands(std::string_view browser,
                                                      std::string_view address);

// The default web browser: the $BROWSER commands in order, then xdg-open. The address is one
// argument. False when none could be started or each exited with a failure within the grace.
bool OpenUrl(std::string_view address);
// Documents and mail addresses through xdg-open; programs are run without waiting.
bool ShellOpen(std::string_view target, ShowMode mode);
// Starts the program; with `wait`, returns after it ended (host input meanwhile is kept for
// after the wait). False when there is no such program or it could not be started.
bool RunProgram(std::string_view programPath, bool wait);
// The host executable standing in for a program path: "X.exe" names the executable file "x"
// (any case, no extension) in that folder; other names must themselves be executable.
std::optional<std::string> NativeProgramFor(std::string_view programPath);

}  // namespace plat
