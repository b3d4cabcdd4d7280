// Skins and program resources written by a test: bitmaps in a temporary folder that the
// picture code finds as files, or as program resources ("?name") while the folder lives.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "plat/colour.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

namespace lexo::testing {

class SkinFolder {
 public:
  // Points LEXO_RESOURCE_DIR at the folder's "resources" part until destroyed.
  SkinFolder() {
    folder_.WriteFile("resources/.keep", "");
    if (const char* before = std::getenv("LEXO_RESOURCE_DIR")) previous_ = before;
    ::setenv("LEXO_RESOURCE_DIR", folder_.HostPath("resources").c_str(), 1);
  }
  ~SkinFolder() {
    if (previous_) {
      ::setenv("LEXO_RESOURCE_DIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("LEXO_RESOURCE_DIR");
    }
  }
  SkinFolder(const SkinFolder&) = delete;
  SkinFolder& operator=(const SkinFolder&) = delete;

  // The folder in program form with a trailing backslash: what a description's skin names are
  // relative to (the disk's data folder of the test).
  const std::string& Path() const { return folder_.Path(); }
  const TempFolder& Folder() const { return folder_; }

  // Writes a skin file (`name` may hold folders, with either separator) and returns its
  // program path.
  std::string Skin(std::string_view name, const Bytes& file) const {
    std::string host(name);
    for (char& ch : host) {
      if (ch == '\\') ch = '/';
    }
    folder_.WriteFile(host,
                      std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    return folder_.Path() + std::string(name);
  }
  std::string Skin(std::string_view name, int width, int height, plat::Colour colour) const {
    return Skin(name, SolidBmp(width, height, colour));
  }

  // A bitmap resource of the program, found afterwards as "?name".
  void Resource(std::string_view name, const Bytes& file) const {
    folder_.WriteFile("resources/" + std::string(name) + ".bmp",
                      std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  }
  void Resource(std::string_view name, int width, int height, plat::Colour colour) const {
    Resource(name, SolidBmp(width, height, colour));
  }

 private:
  TempFolder folder_;
  std::optional<std::string> previous_;
};

}  // namespace lexo::testing
