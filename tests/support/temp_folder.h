// A fresh folder per test, removed afterwards; optionally the settings folder too. Every test
// that writes files writes them here, so tests running side by side never meet.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "plat/path.h"

namespace lexo::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) host_ = pattern;
    path_ = plat::ToProgramPath(host_) + "\\";
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!host_.empty()) std::filesystem::remove_all(host_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Program form with a trailing backslash.
  const std::string& Path() const { return path_; }
  const std::string& Host() const { return host_; }
  // A name inside the folder: in program form, and as a host path.
  std::string operator/(const std::string& name) const { return path_ + name; }
  std::filesystem::path HostPath(std::string_view name = {}) const {
    return name.empty() ? std::filesystem::path(host_) : std::filesystem::path(host_) / name;
  }

  // Writes bytes to a file of the folder (sub folders are made); false when that fails.
  bool WriteFile(std::string_view name, std::string_view bytes) const {
    std::filesystem::path file = HostPath(name);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
  }

 private:
  std::string host_;
  std::string path_;
};

// Points LEXO_SETTINGS_DIR at a temporary folder for the life of the object.
class TempSettings {
 public:
  TempSettings() { ::setenv("LEXO_SETTINGS_DIR", folder_.Host().c_str(), 1); }
  ~TempSettings() { ::unsetenv("LEXO_SETTINGS_DIR"); }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
};

}  // namespace lexo::testing
