// Writes of one builder step, their manifest and the clean-up of what a step no longer makes.
#include "output_set.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace lexo::disk {
namespace fs = std::filesystem;

namespace {

// Read for everyone and no write bit; applied with replace, it clears every other bit.
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A name beside the target that no step writes, so a half-written file never has the real name.
fs::path TemporaryBeside(const fs::path& file) {
  // The process id keeps runs in different processes from sharing a temporary, and staying in the
  // target's folder keeps the final rename on one file system.
  return file.parent_path() /
         (".new-" + std::to_string(::getpid()) + "-" + file.filename().string());
}

bool SameContent(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  // A size mismatch decides before the file is read, and a failed size query also counts as
  // different.
  if (fs::file_size(file, ec) != bytes.size() || ec) return false;
  auto existing = ReadFileBytes(file);
  return existing && existing->size() == bytes.size() &&
         std::equal(bytes.begin(), bytes.end(), existing->begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end sets eof and fail, which are normal here; only bad marks a read error.
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes, bool readOnly) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temporary = TemporaryBeside(file);
  // A temporary left behind under the same name is removed before writing.
  fs::remove(temporary, ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes buffered write errors show in the stream state.
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      return false;
    }
  }
  // The bits are set before the rename so the file arrives read-only; on POSIX, rename replaces a
  // read-only target because that depends on the folder's rights.
  if (readOnly) fs::permissions(temporary, kReadOnly, fs::perm_options::replace, ec);
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::set<std::string> ReadManifest(const fs::path& file) {
  std::set<std::string> paths;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') paths.insert(line);
  }
  return paths;
}

bool WriteManifest(const fs::path& file, const std::set<std::string>& paths) {
  std::string text;
  // A set iterates in sorted order, so the same paths always give the same manifest text.
  for (const auto& path : paths) text += path + '\n';
  return WriteFileAtomically(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), false);
}

OutputSet::OutputSet(fs::path buildRoot, fs::path manifest)
    : buildRoot_(fs::absolute(std::move(buildRoot)).lexically_normal()),
      manifest_(std::move(manifest)) {}

std::string OutputSet::Relative(const fs::path& file) {
  // The comparison is lexical and follows no symbolic links: with root /b, /b/demo/x.ico gives
  // "demo/x.ico", while /c/y gives "../c/y" and the root itself ".", both rejected.
  fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(buildRoot_);
  std::string text = relative.generic_string();
  if (relative.empty() || text == "." || text.starts_with("..")) {
    error_ = file.string() + ": not under the build folder " + buildRoot_.string();
    return {};
  }
  return text;
}

bool OutputSet::Write(const fs::path& file, std::span<const std::uint8_t> bytes) {
  std::string relative = Relative(file);
  if (relative.empty()) return false;
  fs::path target = buildRoot_ / relative;
  // The path is listed before the write, so even a failed write stays in the manifest through
  // KeepAfterFailure.
  written_.insert(relative);
  std::error_code ec;
  if (SameContent(target, bytes)) {
    fs::permissions(target, kReadOnly, fs::perm_options::replace, ec);
    return true;
  }
  if (!WriteFileAtomically(target, bytes, true)) {
    error_ = target.string() + ": cannot write";
    return false;
  }
  return true;
}

bool OutputSet::Write(const fs::path& file, std::string_view bytes) {
  return Write(file, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool OutputSet::Link(const fs::path& file, const fs::path& existing) {
  std::string relative = Relative(file);
  if (relative.empty()) return false;
  fs::path target = buildRoot_ / relative;
  written_.insert(relative);
  std::error_code ec;
  // equivalent compares the files themselves, so a target already linked to existing is left
  // untouched.
  if (fs::exists(target, ec) && fs::equivalent(target, existing, ec)) return true;
  fs::create_directories(target.parent_path(), ec);
  fs::path temporary = TemporaryBeside(target);
  fs::remove(temporary, ec);
  ec.clear();
  fs::create_hard_link(existing, temporary, ec);
  if (ec) {
    ec.clear();
    // A copy (for instance across file systems, where hard links fail) needs read-only bits of its
    // own, while a hard link shares the permissions of existing.
    fs::copy_file(existing, temporary, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(temporary, kReadOnly, fs::perm_options::replace, ec);
  }
  // Any error so far, a failed permission change on the copy included, skips the rename and fails
  // the call.
  if (!ec) fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error_ = target.string() + ": cannot link to " + existing.string();
    return false;
  }
  return true;
}

bool OutputSet::Adopt(const fs::path& file, const fs::path& finished) {
  std::string relative = Relative(file);
  if (relative.empty()) return false;
  fs::path target = buildRoot_ / relative;
  written_.insert(relative);
  std::error_code ec;
  // The same bytes as before leave the file in place (and the links to it).
  if (auto bytes = ReadFileBytes(finished);
      bytes && SameContent(target, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                             bytes->size()))) {
    fs::remove(finished, ec);
    return true;
  }
  fs::create_directories(target.parent_path(), ec);
  // This call's error is not checked, since rename clears ec when it succeeds; a rename across
  // file systems fails and is reported.
  fs::permissions(finished, kReadOnly, fs::perm_options::replace, ec);
  fs::rename(finished, target, ec);
  if (ec) {
    error_ = target.string() + ": cannot move " + finished.string() + " into place";
    return false;
  }
  return true;
}

bool OutputSet::Claim(const fs::path& file) {
  std::string relative = Relative(file);
  if (relative.empty()) return false;
  written_.insert(relative);
  return true;
}

bool OutputSet::Contains(const fs::path& file) const {
  fs::path relative = fs::absolute(file).lexically_normal().lexically_relative(buildRoot_);
  // Unlike Relative, no error is set; a path outside the root gives a form starting with ".." that
  // Relative never lets into written_.
  return written_.contains(relative.generic_string());
}

bool OutputSet::Commit() {
  std::set<std::string> previous = ReadManifest(manifest_);
  for (const auto& old : previous) {
    // Deleting a file that is already gone only sets the ignored ec; no removal failure fails
    // Commit, only the manifest write does.
    if (written_.contains(old)) continue;
    fs::path path = buildRoot_ / old;
    std::error_code ec;
    fs::remove(path, ec);
    // Folders the step emptied go too, up to (not including) the build root.
    for (fs::path folder = path.parent_path(); folder != buildRoot_ && folder.has_relative_path();
         folder = folder.parent_path()) {
      // For "demo/a/b.ico", once b.ico is gone, demo/a and then demo are removed while each is an
      // empty folder, and the climb stops at the first that is not.
      if (!fs::is_directory(folder, ec) || !fs::is_empty(folder, ec)) break;
      fs::remove(folder, ec);
    }
  }
  if (!WriteManifest(manifest_, written_)) {
    error_ = manifest_.string() + ": cannot write the manifest";
    return false;
  }
  return true;
}

bool OutputSet::KeepAfterFailure() {
  std::set<std::string> all = ReadManifest(manifest_);
  // Nothing is deleted here; the union keeps every path either run listed, so a later Commit can
  // still remove what that run does not make.
  all.insert(written_.begin(), written_.end());
  return WriteManifest(manifest_, all);
}

}  // namespace lexo::disk
