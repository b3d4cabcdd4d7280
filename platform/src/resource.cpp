// Finds the program's built-in bitmaps, cursors, icons and sounds in the resource folder.
#include "plat/resource.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "plat/path.h"
#include "plat/stream.h"

namespace plat {
namespace {

// A kind not listed yields an empty extension.
std::string_view Extension(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Bitmap:
      return ".bmp";
    case ResourceKind::Cursor:
      return ".cur";
    case ResourceKind::Icon:
      return ".ico";
    case ResourceKind::Wave:
      return ".wav";
  }
  return "";
}

}  // namespace

std::string ResourceFolder() {
  // A non-empty LEXO_RESOURCE_DIR replaces the default folder, in program-path form with a
  // trailing backslash.
  if (const char* dir = std::getenv("LEXO_RESOURCE_DIR"); dir && *dir) {
    std::string out = ToProgramPath(dir);
    if (out.back() != '\\') out += '\\';
    return out;
  }
  return ExecutableFolder() + "resources\\";
}

std::optional<std::string> FindResource(std::string_view name, ResourceKind kind) {
  // A leading '?' is dropped. Names holding either slash are refused, so lookups stay inside the
  // resource folder; "?12" as a bitmap looks for "12.bmp" there.
  if (!name.empty() && name.front() == '?') name.remove_prefix(1);
  if (name.empty() || name.find_first_of("\\/") != std::string_view::npos) return std::nullopt;
  std::string path = ResourceFolder() + std::string(name) + std::string(Extension(kind));
  if (!FileExists(path)) return std::nullopt;
  return path;
}

std::optional<std::string> FindResource(int number, ResourceKind kind) {
  // The number is looked up as its decimal name, so 12 means "12".
  return FindResource(std::to_string(number), kind);
}

std::vector<unsigned char> LoadResource(std::string_view name, ResourceKind kind) {
  auto path = FindResource(name, kind);
  // Missing and unreadable resources both give an empty vector.
  if (!path) return {};
  // Straight from the program's own folder: resources never come from the overlay.
  auto host = ResolvePath(*path);
  if (!host) return {};
  std::ifstream in(*host, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<unsigned char> LoadResource(int number, ResourceKind kind) {
  return LoadResource(std::to_string(number), kind);
}

}  // namespace plat
