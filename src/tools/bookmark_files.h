// The bookmark files behind the bookmark windows: the author's read-only volumes on the disk and
// the reader's volumes in the program folder, with global volume numbers across both. Every
// reader action is one batched edit of the user file, which the platform replaces atomically,
// so a crash never costs the reader a bookmark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexo {

inline constexpr std::size_t kVolumeNameLimit = 200;
inline constexpr char kBookmarkSeparator = '@';

// One record "%d@%d@%d@%s@%s": the place in the article pane, its position value, the media
// topic (or -1), the bookmark's name and the media item's name.
struct BookmarkRecord {
  std::int32_t address = -1;
  std::int32_t position = 0;
  std::int32_t mediaTopic = -1;
  std::string name;
  std::string mediaName;

  // Split at '@': three numbers as atol reads them, then the two texts, each up to the next
  // '@' or the end; missing fields keep the empty record's values.
  static BookmarkRecord Parse(std::string_view value);
  std::string Format() const;
  friend bool operator==(const BookmarkRecord&, const BookmarkRecord&) = default;
};

// A name taken from an article or a medium, made safe to store: each '@' becomes a blank.
std::string SafeBookmarkName(std::string_view name);
// Whether the reader may type the character into a name field.
inline bool IsNameCharacter(int character) {
  return character != kBookmarkSeparator;
}

// Which of the two names a window shows and edits: the bookmark's (4) or the medium's (5).
enum class BookmarkNameField { Article, Media };

class BookmarkFiles {
 public:
  // `authorFile` empty: the section names none, so there are no author volumes and the user
  // file is written freely. Named but unreadable (its disk is not in place): no author volumes
  // and the user file is never written, so user volumes cannot collide with the missing ones.
  BookmarkFiles(std::string authorFile, std::string userFile);

  // Reads both files' volume names again.
  void Load();
  int AuthorCount() const { return authorCount_; }
  int UserCount() const { return userCount_; }
  const std::vector<std::string>& VolumeNames() const { return names_; }
  bool IsUserVolume(int index) const { return index >= authorCount_ && index < VolumeCount(); }
  int VolumeCount() const { return static_cast<int>(names_.size()); }
  bool Writable() const { return writable_; }

  // The bookmarks of volume `index` (author volumes first); empty values are skipped. Without
  // the volume checker the reader's sections are counted past the author's (kept for files
  // written that way).
  std::vector<BookmarkRecord> ReadVolume(int index, bool checker = true) const;

  // Each of these is one replacement of the user file; false changes nothing on disk.
  bool CreateVolume(std::string_view name);
  bool RenameVolume(int index, std::string_view name);
  bool DeleteVolume(int index);
  bool AddBookmark(int volume, const BookmarkRecord& record);
  // Only the named field changes; the other four stay as stored.
  bool RenameBookmark(int volume, int bookmark, std::string_view name, BookmarkNameField field);
  // `bookmark` is 0-based; every later key moves down by one, however many there are.
  bool DeleteBookmark(int volume, int bookmark);

  const std::string& AuthorFile() const { return authorFile_; }
  const std::string& UserFile() const { return userFile_; }

 private:
  int SectionNumber(int index, bool checker) const;
  std::string SectionOf(int index, bool checker = true) const;
  const std::string& FileOf(int index) const;
  // The values of TOPIC1..TOPICn of a section (n its ITEM), in order, read once; a damaged
  // ITEM neither loops nor allocates past the keys that are there.
  std::vector<std::pair<int, std::string>> Topics(const std::string& file,
                                                  const std::string& section, int* item) const;

  std::string authorFile_;
  std::string userFile_;
  int authorCount_ = 0;
  int userCount_ = 0;
  bool writable_ = true;
  std::vector<std::string> names_;
};

}  // namespace lexo
