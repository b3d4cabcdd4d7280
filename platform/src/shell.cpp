// Programs, documents and web addresses, always started with argument vectors (no shell). A
// pipe closed on exec tells whether a start worked; openers are watched for a short grace.
#include "plat/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "host_effects.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "window_manager.h"

namespace plat {
namespace {

std::vector<char*> Arguments(std::vector<std::string>& args) {
  std::vector<char*> out;
  for (std::string& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

// Moves host events into the layer's queue (kept for after the wait) while a child runs, so
// that the desktop never takes the program for hung.
void PumpHostFor(std::uint32_t milliseconds) {
  if (wm::Manager* m = wm::Current()) m->backend->Poll(false, std::nullopt);
  ::usleep(milliseconds * 1000);
}

// Starts args[0] (searched on PATH when it has no slash) in a session of its own; the child's
// id, or nothing when it could not be started (a pipe closed on exec tells).
std::optional<pid_t> StartChild(std::vector<std::string>& args, bool detach) {
  if (args.empty() || args[0].empty()) return std::nullopt;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<char*> argv = Arguments(args);
  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    if (detach) {
      pid_t grandchild = ::fork();
      if (grandchild < 0) ::_exit(127);
      if (grandchild > 0) ::_exit(0);
    }
    ::execvp(argv[0], argv.data());
    int error = errno;
    [[maybe_unused]] ssize_t written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (detach) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (got > 0) {
    if (!detach) {
      int status = 0;
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    errno = error;
    return std::nullopt;
  }
  return child;
}

// Waits for the child, polling every `stepMs`; its exit status, or nothing when it still runs
// after `limitMs` (then something else reaps it later).
std::optional<int> WatchChild(pid_t child, std::uint32_t stepMs,
                              std::optional<std::uint32_t> limitMs) {
  std::uint32_t waited = 0;
  while (true) {
    int status = 0;
    pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    if (done < 0 && errno != EINTR) return 127;
    if (limitMs && waited >= *limitMs) {
      std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
      }).detach();
      return std::nullopt;
    }
    PumpHostFor(stepMs);
    waited += stepMs;
  }
}

// An opener (browser, xdg-open) gets a short grace: one that cannot start or exits non-zero
// within it failed; one still running after it counts as started and is left alone.
bool RunOpener(std::vector<std::string> args) {
  std::optional<pid_t> child = StartChild(args, false);
  if (!child) return false;
  std::optional<int> status = WatchChild(*child, 20, kOpenerGraceMs);
  return !status || *status == 0;
}

// Detached unless `wait`; a waited program's exit status does not matter.
bool Spawn(std::vector<std::string> args, bool wait) {
  std::optional<pid_t> child = StartChild(args, !wait);
  if (!child) return false;
  if (wait) WatchChild(*child, 50, std::nullopt);
  return true;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         cp1251::CompareNoCase(text.substr(text.size() - tail.size()), tail) == 0;
}

bool IsExecutableFile(const std::string& host) {
  struct stat info;
  return ::stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(host.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> NativeProgramFor(std::string_view programPath) {
  std::string path(programPath);
  if (EndsWithNoCase(path, ".exe")) path.resize(path.size() - 4);
  std::optional<std::string> host = ResolvePath(path);
  if (!host || !IsExecutableFile(*host)) return std::nullopt;
  return host;
}

std::vector<std::vector<std::string>> BrowserCommands(std::string_view browser,
                                                      std::string_view address) {
  std::vector<std::vector<std::string>> commands;
  while (true) {
    std::size_t colon = browser.find(':');
    std::string_view command = browser.substr(0, colon);
    std::vector<std::string> words;
    bool placed = false;
    std::size_t at = 0;
    while (at < command.size()) {
      std::size_t start = command.find_first_not_of(" \t", at);
      if (start == std::string_view::npos) break;
      std::size_t stop = command.find_first_of(" \t", start);
      std::string word(command.substr(start, stop - start));
      // Every %s of a word is the address, put in as it is: never split, never re-read.
      std::string filled;
      for (std::size_t k = 0; k < word.size(); ++k) {
        if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == 's') {
          filled += address;
          placed = true;
          ++k;
        } else {
          filled += word[k];
        }
      }
      words.push_back(std::move(filled));
      at = stop;
    }
    if (!words.empty()) {
      if (!placed) words.emplace_back(address);
      commands.push_back(std::move(words));
    }
    if (colon == std::string_view::npos) break;
    browser.remove_prefix(colon + 1);
  }
  return commands;
}

bool OpenUrl(std::string_view address) {
  if (auto answer = wm::StandInFor({EffectKind::OpenUrl, std::string(address), 0, 0})) {
    return *answer;
  }
  // The address is always one argument of an argument vector, whatever it holds.
  std::string utf8 = cp1251::ToUtf8(address);
  if (const char* browser = std::getenv("BROWSER"); browser && *browser) {
    for (std::vector<std::string>& command : BrowserCommands(browser, utf8)) {
      if (RunOpener(std::move(command))) return true;
    }
  }
  return RunOpener({"xdg-open", utf8});
}

bool ShellOpen(std::string_view target, ShowMode mode) {
  if (auto answer = wm::StandInFor(
          {EffectKind::ShellOpen, std::string(target), static_cast<std::uint32_t>(mode), 0})) {
    return *answer;
  }
  if (EndsWithNoCase(target, ".exe")) return RunProgram(target, false);
  bool address =
      target.find("://") != std::string_view::npos || target.find('@') != std::string_view::npos;
  std::string argument;
  if (address) {
    argument = cp1251::ToUtf8(target);
    if (target.find(':') == std::string_view::npos) argument = "mailto:" + argument;
  } else {
    std::optional<std::string> host = ResolvePath(target);
    if (!host || !std::filesystem::exists(*host)) return false;
    argument = *host;
  }
  return RunOpener({"xdg-open", argument});
}

bool RunProgram(std::string_view programPath, bool wait) {
  if (auto answer =
          wm::StandInFor({EffectKind::RunProgram, std::string(programPath), 0, wait ? 1u : 0u})) {
    return *answer;
  }
  std::optional<std::string> host = NativeProgramFor(programPath);
  if (!host) return false;
  return Spawn({*host}, wait);
}

}  // namespace plat
