// The program started as a child: its command line, statuses, scripted runs and the tour, and
// an installed copy that writes nothing into its prefix.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Holds the result of one child run: status stays -1 unless the child exited normally, and out and
// err hold its whole standard output and error output.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads the file as raw bytes into one string; a file that cannot be opened yields an empty string
// rather than an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Makes an emptied folder under the test temp folder, named by process id and `name` (pid 4242 and
// "shots" give program_4242_shots), so leftovers from an earlier run with the same id cannot leak
// into a test.
fs::path Scratch(const std::string& name) {
  fs::path folder =
      fs::path(::testing::TempDir()) / ("program_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// Runs a command line through the shell with `environment` (env's -u NAME options, then
// NAME=VALUE words);
// its status and output.
Outcome RunProgram(const std::string& arguments, const std::string& environment = "",
                   const std::string& program = LEXO_PROGRAM) {
  // With the process id, the counter gives every run its own pair of capture files
  // (run_<pid>_1.out and .err, then run_<pid>_2 and so on), so runs in one process do not
  // overwrite each other's output.
  static int serial = 0;
  fs::path base = fs::path(::testing::TempDir()) /
                  ("run_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
  // Unsetting the display variables makes the child see no display at all, which the empty command
  // line case relies on; `environment` is spliced in unquoted, so callers quote their own values,
  // and stdin comes from /dev/null so the child never waits on the terminal.
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment +
                        " '" + program + "' " + arguments + " > '" + base.string() + ".out' 2> '" +
                        base.string() + ".err' < /dev/null";
  int raw = std::system(command.c_str());
  Outcome outcome;
  // A child killed by a signal has no exit status and is reported as -1.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadAll(base.string() + ".out");
  outcome.err = ReadAll(base.string() + ".err");
  // The capture files are removed once read, so the temp folder does not fill up over many runs.
  fs::remove(base.string() + ".out");
  fs::remove(base.string() + ".err");
  return outcome;
}

// Splits on newlines; a final newline does not add an empty last line, so two printed paths give
// exactly two entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CommandLineCase {
  const char* arguments;
  int status;
  const char* says;  // in the output or the error output
};

// Usage errors all end with status 2, and --version and --help with 0; the empty command line
// fails only because RunProgram removed the display, and its message must point to --headless.
TEST(CommandLine, OptionsAndStatuses) {
  const CommandLineCase cases[] = {
      {"--version", 0, "lexoview 0."},
      {"--help", 0, "Использование: lexoview"},
      {"--bogus", 2, "неизвестный параметр --bogus"},
      {"--script x.lvs", 2, "только вместе с --headless"},
      {"--headless --disk /no/such/folder", 2, "папки /no/such/folder нет"},
      {"--scale 7", 2, "--scale"},
      {"--size 640x480", 2, "--size"},
      {"--headless --script", 2, "нужно значение"},
      {"", 2, "--headless"},  // no display
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome o = RunProgram(c.arguments);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE((o.out + o.err).find(c.says), std::string::npos) << o.out << o.err;
  }
}

// A shot's file is named by its position in three digits and the name after the `shot` word, and
// its path is printed as one line of standard output; more than 1000 bytes rules out an empty or
// cut-off file.
TEST(ScriptedRuns, ShotsAreWrittenAndTheirPathsPrinted) {
  fs::path folder = Scratch("shots");
  std::ofstream(folder / "s.lvs") << "shot first\nwait 50\nshot second\n";
  Outcome o = RunProgram("--headless --script '" + (folder / "s.lvs").string() + "' --shots '" +
                         (folder / "out").string() + "'");
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> expected{(folder / "out" / "001-first.png").string(),
                                    (folder / "out" / "002-second.png").string()};
  EXPECT_EQ(Lines(o.out), expected);
  for (const std::string& p : expected) EXPECT_GT(fs::file_size(p), 1000u);
  fs::remove_all(folder);
}

// A script whose expectation fails ends with status 1, names the failing line as file:line and
// leaves fail.png in the shots folder; a script that does not parse ends with 2, and both of its
// bad lines are reported, so parsing does not stop at the first error.
TEST(ScriptedRuns, FailuresAndBadScriptsHaveTheirStatuses) {
  fs::path folder = Scratch("statuses");
  std::ofstream(folder / "fails.lvs") << "# a dialog that is not there\nexpect-dialog OPTION\n";
  std::ofstream(folder / "bad.lvs") << "click 1\nfrobnicate\n";
  Outcome failed = RunProgram("--headless --script '" + (folder / "fails.lvs").string() +
                              "' --shots '" + folder.string() + "'");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("fails.lvs:2: "), std::string::npos) << failed.err;
  EXPECT_TRUE(fs::exists(folder / "fail.png"));
  Outcome bad = RunProgram("--headless --script '" + (folder / "bad.lvs").string() + "'");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("bad.lvs:1: "), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("bad.lvs:2: "), std::string::npos) << bad.err;
  fs::remove_all(folder);
}

struct EndInABoxCase {
  const char* name;
  const char* script;
};

// A script that ends while one of the program's own boxes waits still ends the run, passing: the
// box must not take the end for its Cancel and keep the program going. Under a time limit, since
// the fault is a run that never ends.
TEST(ScriptedRuns, AnEndWhileTheProgramsBoxWaitsEndsTheRun) {
  // Each script ends on a shot taken while a box waits; the case passes only if that shot exists
  // and the run still ends with status 0.
  const EndInABoxCase cases[] = {
      {"exit question", "close\nwait 100\nexpect-box \"EXITMESSAGE\"\nshot asked\n"},
      {"disk prompt",
       "wait 10100\nclick xMainWindowClass_LEXO.ENCYCLOPEDIA\nwait 300\nclick 463 165\n"
       "wait 200\nclick 901 640\nwait 100\nclick 901 640\nwait 200\nclick-link to "
       "\"-2d2_archive\"\nwait 300\nexpect-dialog xSelectDiskDialog\n"
       "expect-box \"DISK2MESSAGE\"\nshot asked\n"},
  };
  fs::path folder = Scratch("end_in_box");
  for (const EndInABoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "s.lvs") << c.script;
    // Here the "program" is timeout and the first argument is its limit, so the real command is
    // timeout 120 followed by the program; a run that hangs is killed after 120 seconds, and its
    // nonzero status fails the check instead of blocking the suite.
    Outcome o =
        RunProgram("120 '" LEXO_PROGRAM "' --headless --script '" + (folder / "s.lvs").string() +
                       "' --shots '" + (folder / "out").string() + "'",
                   "", "timeout");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(folder / "out" / "001-asked.png"));
    // Clearing the shots between cases keeps the second case from passing on the first case's
    // picture.
    fs::remove_all(folder / "out");
  }
  fs::remove_all(folder);
}

// Only the first two and the last shot names are fixed here; whatever lies between must still
// exist where it was printed.
TEST(ScriptedRuns, TheTourWritesNumberedScreenshots) {
  fs::path folder = Scratch("tour");
  Outcome o = RunProgram("--tour --shots '" + folder.string() + "'");
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> lines = Lines(o.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], (folder / "001-sponsor.png").string());
  EXPECT_EQ(lines[1], (folder / "002-title-screen.png").string());
  EXPECT_EQ(lines.back(), (folder / "006-exit-question.png").string());
  for (const std::string& p : lines) EXPECT_TRUE(fs::exists(p)) << p;
  fs::remove_all(folder);
}

// With the settings variables unset and HOME and TMPDIR pointed at scratch folders, both tours
// fall back to their defaults there; nothing may appear under .config, and the temp folder must be
// empty once both runs end.
TEST(ScriptedRuns, TwoRunsAtOnceBothSucceedAndLeaveNoSettings) {
  fs::path home = Scratch("home");
  fs::path temp = Scratch("temp");
  std::string environment = "-u LEXO_SETTINGS_DIR -u XDG_CONFIG_HOME HOME='" + home.string() +
                            "' TMPDIR='" + temp.string() + "'";
  auto tour = [&](const char* name) {
    return RunProgram("--tour --shots '" + (home / name).string() + "'", environment);
  };
  // std::launch::async puts each call on its own thread at once, rather than deferring it to
  // get(), so the two children really overlap.
  std::future<Outcome> first = std::async(std::launch::async, tour, "a");
  std::future<Outcome> second = std::async(std::launch::async, tour, "b");
  EXPECT_EQ(first.get().status, 0);
  EXPECT_EQ(second.get().status, 0);
  EXPECT_FALSE(fs::exists(home / ".config")) << "the reader's settings are never touched";
  EXPECT_TRUE(fs::is_empty(temp)) << "the scratch settings are removed";
  fs::remove_all(home);
  fs::remove_all(temp);
}

// Each entry is its path and its size (0 for anything that is not a regular file), sorted so two
// listings compare equal regardless of iteration order; the error_code overload keeps a file that
// cannot be sized from throwing.
std::vector<std::string> Listing(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::error_code error;
    out.push_back(entry.path().string() + " " +
                  std::to_string(entry.is_regular_file() ? fs::file_size(entry.path(), error) : 0));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// cmake --install places the program folder with its marker file, a bin symlink, icons in five
// sizes and a desktop entry; the entry is validated only where desktop-file-validate is installed.
TEST(Installed, AnInstalledCopyWritesOnlyToTheUsersFolder) {
  fs::path prefix = Scratch("prefix");
  std::string install =
      "cmake --install '" LEXO_BUILD_DIR "' --prefix '" + prefix.string() + "' > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  ASSERT_TRUE(fs::exists(prefix / "lib" / "lexoview" / "lexoview.installed"));
  ASSERT_TRUE(fs::is_symlink(prefix / "bin" / "lexoview"));
  for (int size : {32, 48, 64, 128, 256}) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_TRUE(
        fs::exists(prefix / "share" / "icons" / "hicolor" / folder / "apps" / "lexoview.png"));
  }
  fs::path entry = prefix / "share" / "applications" / "lexoview.desktop";
  ASSERT_TRUE(fs::exists(entry));
  if (std::system("command -v desktop-file-validate > /dev/null") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + entry.string() + "'").c_str()), 0);
  }
  // The listing is taken after installing and before the run, so any file the installed copy adds,
  // removes or resizes under the prefix makes the later comparison fail.
  std::vector<std::string> before = Listing(prefix);
  fs::path home = Scratch("installed_home");
  // HOME and XDG_DATA_HOME point into a scratch home, the only place the installed copy may write.
  std::string environment = "-u LEXO_SETTINGS_DIR HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "data").string() + "'";
  Outcome o = RunProgram("--tour --shots '" + (home / "shots").string() + "'", environment,
                         (prefix / "bin" / "lexoview").string());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Listing(prefix), before);
  fs::remove_all(prefix);
  fs::remove_all(home);
}

TEST(Installed, ThePackageHoldsTheProgramFolderTheEntryAndTheIcons) {
  // The test is skipped rather than failed where either packaging tool is absent.
  if (std::system("command -v cpack > /dev/null && command -v dpkg-deb > /dev/null") != 0) {
    GTEST_SKIP() << "cpack or dpkg-deb missing";
  }
  fs::path folder = Scratch("package");
  // cpack runs inside the scratch folder so the package and its log land there; the log is printed
  // when packaging fails.
  std::string make = "cd '" + folder.string() +
                     "' && cpack -G DEB --config '" LEXO_BUILD_DIR
                     "/CPackConfig.cmake' > cpack.log 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0) << ReadAll(folder / "cpack.log");
  fs::path deb;
  // Whichever .deb the folder holds is taken; an empty path afterwards means cpack wrote none.
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().extension() == ".deb") deb = e.path();
  }
  ASSERT_FALSE(deb.empty());
  std::string listing = folder.string() + "/contents.txt";
  // dpkg-deb -c lists the archive with paths starting "./", so each expected path below is a plain
  // substring search of that listing.
  ASSERT_EQ(std::system(("dpkg-deb -c '" + deb.string() + "' > '" + listing + "'").c_str()), 0);
  std::string contents = ReadAll(listing);
  for (const char* path : {"./usr/lib/lexoview/lexoview", "./usr/lib/lexoview/libplat.so",
                           "./usr/lib/lexoview/help/index.html", "./usr/bin/lexoview",
                           "./usr/share/applications/lexoview.desktop",
                           "./usr/share/icons/hicolor/48x48/apps/lexoview.png",
                           "./usr/lib/lexoview/lexoview.installed"}) {
    EXPECT_NE(contents.find(path), std::string::npos) << path;
  }
  fs::remove_all(folder);
}

}  // namespace
