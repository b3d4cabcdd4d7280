// What one step of the disk builder writes: every file goes under a temporary name, is renamed
// into place and made read-only, and is listed in the step's manifest; files the previous run
// listed and this run did not write are deleted when the step commits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexo::disk {

// Manifest files: one path a line, relative to the build folder, sorted. Missing: empty.
std::set<std::string> ReadManifest(const std::filesystem::path& file);
bool WriteManifest(const std::filesystem::path& file, const std::set<std::string>& paths);

// Whole-file helpers for sources and outputs; false or nothing on failure.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         bool readOnly);

class OutputSet {
 public:
  // `buildRoot`: the folder every output lies under; `manifest`: where this step lists them.
  OutputSet(std::filesystem::path buildRoot, std::filesystem::path manifest);

  const std::filesystem::path& BuildRoot() const { return buildRoot_; }

  // Writes a file (a path under the build root). Unchanged content leaves the file as it is, so
  // hard links to it and its time stay.
  bool Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
  bool Write(const std::filesystem::path& file, std::string_view bytes);
  // Makes `file` a hard link of `existing` (a copy where linking fails).
  bool Link(const std::filesystem::path& file, const std::filesystem::path& existing);
  // Moves a finished file (made elsewhere, e.g. by a compiler) into place; when the file in
  // place has the same bytes, it stays and the finished one is deleted.
  bool Adopt(const std::filesystem::path& file, const std::filesystem::path& finished);
  // Lists a file that something else made in place (it is then deleted when no longer made).
  bool Claim(const std::filesystem::path& file);

  bool Contains(const std::filesystem::path& file) const;
  const std::set<std::string>& Written() const { return written_; }
  // The error of the last failed call.
  const std::string& LastError() const { return error_; }

  // After a successful run: deletes what the previous manifest had and this run did not write
  // (and folders that become empty), then writes the manifest.
  bool Commit();
  // After a failed run: keeps the previous manifest's entries and adds this run's, so that the
  // next run still knows what to clean up.
  bool KeepAfterFailure();

 private:
  // The manifest form of a path, or empty (with the error set) when it is not under the root.
  std::string Relative(const std::filesystem::path& file);

  std::filesystem::path buildRoot_;
  std::filesystem::path manifest_;
  std::set<std::string> written_;
  std::string error_;
};

}  // namespace lexo::disk
