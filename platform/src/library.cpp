// Shared libraries loaded by program name from the executable's folder, and their symbols.
#include "plat/library.h"

#include <dirent.h>
#include <dlfcn.h>

#include <utility>
#include <vector>

#include "plat/cp1251.h"
#include "plat/path.h"

namespace plat {
namespace {

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         cp1251::ToUpper(text.substr(text.size() - suffix.size())) == cp1251::ToUpper(suffix);
}

// The host file in `hostFolder` that stands for `name`.
std::string FindLibraryFile(const std::string& hostFolder, std::string_view name) {
  std::vector<std::string> wanted;
  // A name such as "foo.dll" is looked for as LIBFOO.SO or FOO.SO; any other name must match a
  // file name exactly, ignoring case.
  if (EndsWithNoCase(name, ".dll")) {
    std::string base = cp1251::ToUpper(name.substr(0, name.size() - 4));
    wanted = {"LIB" + base + ".SO", base + ".SO"};
  } else {
    wanted = {cp1251::ToUpper(name)};
  }
  DIR* dir = ::opendir(hostFolder.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    // Host names are converted from UTF-8 to the single-byte code page before upper-casing, so
    // they compare with the wanted names built the same way.
    std::string upper = cp1251::ToUpper(cp1251::FromUtf8(entry->d_name));
    for (const auto& candidate : wanted) {
      if (upper == candidate) found = entry->d_name;
    }
    if (!found.empty()) break;
  }
  ::closedir(dir);
  // Empty means no match; otherwise the host folder is joined with the name as spelled on disk.
  return found.empty() ? found : hostFolder + "/" + found;
}

}  // namespace

Library Library::Load(std::string_view nameOrPath) {
  Library library;
  std::string folder(FolderOf(nameOrPath));
  // A bare name with no folder is looked up beside the executable.
  if (folder.empty()) folder = ExecutableFolder();
  auto hostFolder = ResolvePath(folder);
  if (!hostFolder) return library;
  std::string file = FindLibraryFile(*hostFolder, FileNameOf(nameOrPath));
  // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here and not at first
  // use; a failed dlopen returns null and leaves the library empty.
  if (!file.empty()) library.handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  return library;
}

Library::~Library() {
  Free();
}

// Moving takes the handle and nulls the source, so exactly one object ever closes it.
Library::Library(Library&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Library& Library::operator=(Library&& other) noexcept {
  if (this != &other) {
    // The self-move check above keeps Free from closing the handle that is about to be kept.
    Free();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* Library::Symbol(const char* name) const {
  return handle_ && name ? ::dlsym(handle_, name) : nullptr;
}

void Library::Free() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace plat
