// A private copy of the demo disk for one test: layout A (the program folder with disk 1, and
// Disk2 inside) or layout B (program, disk1, disk2 side by side) hard-linked from the build into
// a temporary folder beside it, build/private-disks/ (copied where linking fails). A test that runs
// the program from the copy lets it write its settings, bookmarks, tables and dumps there, never
// into build/disk, and parallel tests share nothing. Files are links: replace a file (Replace)
// rather than writing into it.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <cstdlib>

#ifndef LEXO_BUILD_DIR
#error "private_disk.h needs LEXO_BUILD_DIR, the build folder that holds disk/ and disk-b/"
#endif

namespace lexo::testing {

class PrivateDisk {
 public:
  enum class Layout { A, B };

  PrivateDisk(const PrivateDisk&) = delete;
  PrivateDisk& operator=(const PrivateDisk&) = delete;
  ~PrivateDisk() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  explicit PrivateDisk(Layout layout = Layout::A) : layout_(layout) {
    namespace fs = std::filesystem;
    const fs::path build = LEXO_BUILD_DIR;
    const fs::path from = layout == Layout::A ? build / "disk" : build / "disk-b";
    // Beside the build's disk, on its file system, the copy is made of links, not of bytes.
    fs::create_directories(build / "private-disks");
    std::string pattern = (build / "private-disks" / "disk-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    root_ = fs::path(folder_) / (layout == Layout::A ? "disk" : "disk-b");
    // Files the layout shares through hard links stay shared in the copy, also where the copy
    // has to fall back to copying (another file system).
    // Tests that open the build's own disk write their tree and table files into it (through a
    // temporary file and a rename) while this runs: a file gone between the listing and the link
    // is left out, never an error.
    std::map<std::pair<dev_t, ino_t>, fs::path> copied;
    std::error_code walk;
    for (auto it = fs::recursive_directory_iterator(from, walk); !walk && it != fs::end(it);
         it.increment(walk)) {
      fs::path target = root_ / it->path().lexically_relative(from);
      std::error_code ec;
      if (it->is_directory(ec)) {
        fs::create_directories(target);
        continue;
      }
      struct stat source {};
      if (::stat(it->path().c_str(), &source) != 0) continue;
      fs::create_directories(target.parent_path());
      auto [first, fresh] = copied.emplace(std::pair{source.st_dev, source.st_ino}, target);
      if (!fresh) {
        fs::create_hard_link(first->second, target);
        continue;
      }
      fs::create_hard_link(it->path(), target, ec);
      if (ec) fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    }
  }

  // The program folder (layout A: also disk 1), disk 1 and disk 2, as host paths.
  std::filesystem::path ProgramDir() const {
    return layout_ == Layout::A ? root_ : root_ / "program";
  }
  std::filesystem::path Disk1() const { return layout_ == Layout::A ? root_ : root_ / "disk1"; }
  std::filesystem::path Disk2() const {
    return layout_ == Layout::A ? root_ / "Disk2" : root_ / "disk2";
  }
  const std::filesystem::path& Root() const { return root_; }

  // Puts new bytes at a path of the copy without touching the build's file it was linked to;
  // the copy's other links to the same file (disk 2 shares disk 1's files) follow it.
  void Replace(const std::filesystem::path& file, const std::string& bytes) const {
    namespace fs = std::filesystem;
    std::vector<fs::path> sharing;
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
      for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        struct stat other {};
        if (entry.path() != file && ::stat(entry.path().c_str(), &other) == 0 &&
            other.st_ino == old.st_ino && other.st_dev == old.st_dev) {
          sharing.push_back(entry.path());
        }
      }
    }
    fs::remove(file);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    for (const auto& path : sharing) {
      fs::remove(path);
      fs::create_hard_link(file, path);
    }
  }
  // Removes a file of the copy (only the link goes).
  void Remove(const std::filesystem::path& file) const { std::filesystem::remove(file); }

  // Runs the copy's program with the settings folder inside the copy; the exit code, or -1.
  int RunProgram(const std::vector<std::string>& arguments = {}) const {
    std::string program = (ProgramDir() / "lexoview").string();
    std::string settings = (root_ / "settings").string();
    std::filesystem::create_directories(settings);
    pid_t child = ::fork();
    if (child == 0) {
      ::setenv("LEXO_SETTINGS_DIR", settings.c_str(), 1);
      if (::chdir(ProgramDir().c_str()) != 0) ::_exit(126);
      std::vector<char*> argv{program.data()};
      std::vector<std::string> copies(arguments);
      for (auto& argument : copies) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

 private:
  Layout layout_;
  std::string folder_;
  std::filesystem::path root_;
};

}  // namespace lexo::testing
