// Bookmark records and the volume operations on the author's and the reader's files.
#include "tools/bookmark_files.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "plat/path.h"
#include "plat/profile.h"

namespace lexo {
namespace {

constexpr std::string_view kCommon = "COMMON";
constexpr std::string_view kItem = "ITEM";
constexpr std::string_view kName = "NAME";
constexpr std::string_view kTopic = "TOPIC";
constexpr std::size_t kNameBuffer = 1024;

// Volume n lives in section "TOM" followed by n, so volume 3 reads from TOM3.
std::string VolumeSection(int number) {
  return "TOM" + std::to_string(number);
}

std::string TopicKey(int number) {
  return std::string(kTopic) + std::to_string(number);
}

// The section's ITEM value, with a negative count read as 0.
int Count(const plat::Profile& profile, std::string_view section) {
  return std::max(profile.ReadInt(section, kItem, 0), 0);
}

// The number of a "TOPICn" key, or 0 for any other key.
int TopicNumber(std::string_view key) {
  // Only a key longer than "TOPIC" can match. The prefix is compared after lowercase ASCII letters
  // are raised to upper case, so "topic7" gives 7.
  if (key.size() <= kTopic.size()) return 0;
  for (std::size_t i = 0; i < kTopic.size(); ++i) {
    char c = key[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kTopic[i]) return 0;
  }
  long number = 0;
  for (char c : key.substr(kTopic.size())) {
    // Only digits may follow the prefix. The check runs before each multiply, so the largest value
    // is 1000000009, which still fits an int. "TOPIC0" gives 0 and so counts as no topic.
    if (c < '0' || c > '9' || number > 100000000) return 0;
    number = number * 10 + (c - '0');
  }
  return static_cast<int>(number);
}

// A case-insensitive match with "ITEM": the key's lowercase letters are raised before being
// compared with the upper-case constant.
bool IsItemKey(std::string_view key) {
  return key.size() == kItem.size() &&
         std::equal(key.begin(), key.end(), kItem.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
}

// atol: blanks, a sign, digits; anything else ends the number.
std::int32_t LeadingNumber(std::string_view text) {
  // atol needs a terminated string, so the view is copied first.
  std::string copy(text);
  return static_cast<std::int32_t>(std::atol(copy.c_str()));
}

}  // namespace

// ---- records ----

BookmarkRecord BookmarkRecord::Parse(std::string_view value) {
  // At most five fields are split off, and the fifth also stops at the next '@'.
  // "12@0@-1@Intro@x@y" gives address 12, position 0, mediaTopic -1, name "Intro" and mediaName
  // "x", and "y" is dropped.
  BookmarkRecord record;
  if (value.empty()) return record;
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < 5) {
    std::size_t at = value.find(kBookmarkSeparator, start);
    fields.push_back(value.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (fields.size() > 0) record.address = LeadingNumber(fields[0]);
  if (fields.size() > 1) record.position = LeadingNumber(fields[1]);
  if (fields.size() > 2) record.mediaTopic = LeadingNumber(fields[2]);
  if (fields.size() > 3) record.name = fields[3];
  if (fields.size() > 4) record.mediaName = fields[4];
  return record;
}

// Parse reads this back only if neither name contains '@', so stored names go through
// SafeBookmarkName first.
std::string BookmarkRecord::Format() const {
  return std::to_string(address) + kBookmarkSeparator + std::to_string(position) +
         kBookmarkSeparator + std::to_string(mediaTopic) + kBookmarkSeparator + name +
         kBookmarkSeparator + mediaName;
}

std::string SafeBookmarkName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), kBookmarkSeparator, ' ');
  return out;
}

// ---- files ----

BookmarkFiles::BookmarkFiles(std::string authorFile, std::string userFile)
    : authorFile_(std::move(authorFile)), userFile_(std::move(userFile)) {
  Load();
}

void BookmarkFiles::Load() {
  names_.clear();
  // Writing is allowed when there is no author file or the named one exists.
  writable_ = authorFile_.empty() || plat::FileExists(authorFile_);
  plat::Profile author(authorFile_);
  plat::Profile user(userFile_);
  authorCount_ = authorFile_.empty() ? 0 : Count(author, kCommon);
  userCount_ = Count(user, kCommon);
  // A volume without a name ends the list of its file.
  int authorNamed = 0;
  // Counting stops at the first unnamed volume, and the count is cut to the named ones. With
  // author ITEM 3 but TOM2 unnamed, the count becomes 1 and the reader's sections begin at TOM2.
  for (int n = 1; n <= authorCount_; ++n) {
    std::string name = author.ReadString(VolumeSection(n), kName, "", kNameBuffer);
    if (name.empty()) break;
    names_.push_back(name);
    ++authorNamed;
  }
  authorCount_ = authorNamed;
  int userNamed = 0;
  // The reader's sections are numbered after the author's. With 2 author volumes, the reader's
  // first volume is TOM3 in the user file.
  for (int n = authorCount_ + 1; n <= authorCount_ + userCount_; ++n) {
    std::string name = user.ReadString(VolumeSection(n), kName, "", kNameBuffer);
    if (name.empty()) break;
    names_.push_back(name);
    ++userNamed;
  }
  userCount_ = userNamed;
}

// With the checker, global index 3 is TOM4. Without it, the author count is added again, so with 2
// author volumes the same index gives TOM6.
int BookmarkFiles::SectionNumber(int index, bool checker) const {
  if (!checker && index >= 0) return index + 1 + authorCount_;
  return index + 1;
}

std::string BookmarkFiles::SectionOf(int index, bool checker) const {
  return VolumeSection(SectionNumber(index, checker));
}

const std::string& BookmarkFiles::FileOf(int index) const {
  return index < authorCount_ ? authorFile_ : userFile_;
}

std::vector<std::pair<int, std::string>> BookmarkFiles::Topics(const std::string& file,
                                                               const std::string& section,
                                                               int* item) const {
  // Topics are sorted by number. emplace keeps the first of any duplicate number, while a repeated
  // ITEM key is taken from its last occurrence.
  std::map<int, std::string> byNumber;
  int count = 0;
  for (const plat::Profile::Entry& entry : plat::Profile(file).ReadSection(section)) {
    if (int n = TopicNumber(entry.key); n > 0) {
      byNumber.emplace(n, entry.value);
    } else if (IsItemKey(entry.key)) {
      count = std::max(static_cast<int>(std::atol(entry.value.c_str())), 0);
    }
  }
  if (item) *item = count;
  std::vector<std::pair<int, std::string>> topics;
  for (auto& [number, value] : byNumber) {
    // The map is ordered, so the first number above ITEM ends the list. With ITEM 2 and keys
    // TOPIC1, TOPIC3 and TOPIC2, the result is 1 and 2.
    if (number > count) break;
    topics.emplace_back(number, std::move(value));
  }
  return topics;
}

std::vector<BookmarkRecord> BookmarkFiles::ReadVolume(int index, bool checker) const {
  std::vector<BookmarkRecord> records;
  if (index < 0 || index >= VolumeCount()) return records;
  // Author volumes are read from the author file only with the checker; every other volume is read
  // from the user file.
  const std::string& file = checker && index < authorCount_ ? authorFile_ : userFile_;
  for (const auto& [number, value] : Topics(file, SectionOf(index, checker), nullptr)) {
    if (!value.empty()) records.push_back(BookmarkRecord::Parse(value));
  }
  return records;
}

bool BookmarkFiles::CreateVolume(std::string_view name) {
  if (!writable_ || name.empty()) return false;
  std::string stored(name.substr(0, kVolumeNameLimit));
  plat::Profile user(userFile_);
  user.BeginEdit();
  // The new volume's number comes from the user file's own ITEM, not from userCount_. Its section
  // follows every author section.
  int count = Count(user, kCommon) + 1;
  user.WriteString(kCommon, kItem, std::to_string(count));
  user.WriteString(VolumeSection(authorCount_ + count), kName, stored);
  if (!user.CommitEdit()) return false;
  // Reloading refreshes names_ and both counts from the files just written.
  Load();
  return true;
}

bool BookmarkFiles::RenameVolume(int index, std::string_view name) {
  // Only reader volumes can be renamed, and the name is cut to kVolumeNameLimit characters.
  if (!writable_ || !IsUserVolume(index) || name.empty()) return false;
  plat::Profile user(userFile_);
  user.BeginEdit();
  user.WriteString(SectionOf(index), kName, name.substr(0, kVolumeNameLimit));
  if (!user.CommitEdit()) return false;
  Load();
  return true;
}

bool BookmarkFiles::DeleteVolume(int index) {
  if (!writable_ || !IsUserVolume(index)) return false;
  plat::Profile user(userFile_);
  user.BeginEdit();
  int count = std::max(Count(user, kCommon) - 1, 0);
  user.WriteString(kCommon, kItem, std::to_string(count));
  // With 2 author volumes and user ITEM 3 (TOM3 to TOM5), deleting index 3 (TOM4) sets ITEM to 2
  // and last to 5. TOM5 is copied onto TOM4 and TOM5 is removed.
  int last = authorCount_ + count + 1;
  for (int n = SectionNumber(index, true) + 1; n <= last; ++n) {
    // Read whole: a section is copied with every key it has.
    user.WriteSection(VolumeSection(n - 1), user.ReadSection(VolumeSection(n)));
  }
  user.DeleteSection(VolumeSection(last));
  if (!user.CommitEdit()) return false;
  Load();
  return true;
}

bool BookmarkFiles::AddBookmark(int volume, const BookmarkRecord& record) {
  if (!writable_ || !IsUserVolume(volume)) return false;
  BookmarkRecord safe = record;
  safe.name = SafeBookmarkName(record.name);
  safe.mediaName = SafeBookmarkName(record.mediaName);
  plat::Profile user(userFile_);
  std::string section = SectionOf(volume);
  user.BeginEdit();
  // The new key is numbered from ITEM, so with ITEM 4 it is TOPIC5, whatever keys actually exist.
  int item = Count(user, section) + 1;
  user.WriteString(section, kItem, std::to_string(item));
  user.WriteString(section, TopicKey(item), safe.Format());
  return user.CommitEdit();
}

bool BookmarkFiles::RenameBookmark(int volume, int bookmark, std::string_view name,
                                   BookmarkNameField field) {
  if (!writable_ || !IsUserVolume(volume) || bookmark < 0) return false;
  std::string section = SectionOf(volume);
  auto topics = Topics(userFile_, section, nullptr);
  // The list skips empty values, so the bookmark's key is the n-th non-empty one.
  int seen = -1;
  for (const auto& [number, value] : topics) {
    // Empty values are counted out here, as ReadVolume drops them, so index 1 over TOPIC1, an
    // empty TOPIC2 and TOPIC3 selects TOPIC3.
    if (value.empty() || ++seen != bookmark) continue;
    // The record is parsed and formatted whole so the other four fields are written back as read.
    BookmarkRecord record = BookmarkRecord::Parse(value);
    (field == BookmarkNameField::Media ? record.mediaName : record.name) = SafeBookmarkName(name);
    plat::Profile user(userFile_);
    user.BeginEdit();
    user.WriteString(section, TopicKey(number), record.Format());
    return user.CommitEdit();
  }
  return false;
}

bool BookmarkFiles::DeleteBookmark(int volume, int bookmark) {
  if (!writable_ || !IsUserVolume(volume) || bookmark < 0) return false;
  std::string section = SectionOf(volume);
  int item = 0;
  auto topics = Topics(userFile_, section, &item);
  int seen = -1;
  int k = 0;
  for (const auto& [number, value] : topics) {
    if (!value.empty() && ++seen == bookmark) {
      k = number;
      break;
    }
  }
  // No non-empty topic at that index: nothing is written.
  if (k == 0) return false;
  // The section is written back whole, in its order: every later key moves down by one with
  // its value unchanged, however many there are.
  plat::Profile user(userFile_);
  user.BeginEdit();
  std::vector<plat::Profile::Entry> entries;
  // With ITEM 3, deleting TOPIC2 drops it, renames TOPIC3 to TOPIC2 and sets ITEM to 2. Keys
  // numbered above ITEM and other keys are kept unchanged.
  for (plat::Profile::Entry& entry : user.ReadSection(section)) {
    int number = TopicNumber(entry.key);
    if (number == k) continue;
    if (number > k && number <= item) entry.key = TopicKey(number - 1);
    if (number == 0 && IsItemKey(entry.key)) {
      // ITEM is lowered by one, never below 0.
      entry.value = std::to_string(std::max(item - 1, 0));
    }
    entries.push_back(std::move(entry));
  }
  user.WriteSection(section, entries);
  return user.CommitEdit();
}

}  // namespace lexo
