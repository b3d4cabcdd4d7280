// Profile files: the platform's private-profile reads and writes. Parsed files are kept by
// path and reused while the file is unchanged, since a dialog reads dozens of keys of one file.
#include "plat/profile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "plat/path.h"
#include "plat/program_overlay.h"
#include "plat/stream.h"
#include "plat/text.h"

namespace plat {
namespace {

// Reads and writes INI-style profile files as lists of lines, each marked as a section header, a
// key=value entry or other text, so a rewrite keeps comments and layout. Reads go through a
// process-wide cache of parsed files kept by host path. A write loads a private copy, changes it
// and saves the whole file, after which the cached parse is dropped. Between BeginEdit and
// CommitEdit the profile keeps one pending copy that reads and writes use; it is saved only at
// commit, or thrown away by CancelEdit. Section and key names compare ignoring ASCII case only.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The lines of a profile, with what each one is.
struct Document {
  struct Line {
    std::string text;
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string name;  // section name or key
    std::string value;
  };
  std::vector<Line> lines;

  static Document FromText(std::string_view rest) {
    Document doc;
    while (!rest.empty()) {
      size_t end = rest.find('\n');
      std::string_view raw = rest.substr(0, end);
      // Splits on '\n' and drops one trailing '\r', so CRLF and LF files parse alike; a final
      // newline adds no empty line.
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      doc.lines.push_back(Parse(raw));
    }
    return doc;
  }

  static Line Parse(std::string_view raw) {
    Line line;
    line.text = raw;
    std::string_view trimmed = TrimBlanks(raw);
    // A line starting with '[' is a section even without ']', and then the name runs to the end;
    // e.g. "  [Main] x" gives the name "Main". Lines starting with ';' and lines without '=' stay
    // Other.
    if (!trimmed.empty() && trimmed.front() == '[') {
      size_t close = trimmed.find(']');
      line.kind = Line::Kind::Section;
      line.name =
          TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? close : close - 1));
    } else if (!trimmed.empty() && trimmed.front() != ';') {
      size_t equals = trimmed.find('=');
      if (equals != std::string_view::npos) {
        line.kind = Line::Kind::Entry;
        line.name = TrimBlanks(trimmed.substr(0, equals));
        // Both sides are trimmed, so "Key = a b " gives the name "Key" and the value "a b".
        line.value = TrimBlanks(trimmed.substr(equals + 1));
      }
    }
    return line;
  }

  // The line index of the section header, and one past its last line.
  std::optional<std::pair<size_t, size_t>> FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind != Line::Kind::Section || !SameName(lines[i].name, section)) continue;
      // Only the first header with the name is used, and its section runs up to the next header of
      // any name or the end.
      size_t end = i + 1;
      while (end < lines.size() && lines[end].kind != Line::Kind::Section) ++end;
      return std::make_pair(i, end);
    }
    return std::nullopt;
  }

  const Line* FindEntry(std::string_view section, std::string_view key) const {
    auto range = FindSection(section);
    if (!range) return nullptr;
    for (size_t i = range->first + 1; i < range->second; ++i) {
      if (lines[i].kind == Line::Kind::Entry && SameName(lines[i].name, key)) return &lines[i];
    }
    return nullptr;
  }

  // Index after the last non-blank line of a section, where new keys go.
  size_t InsertionPoint(std::pair<size_t, size_t> range) const {
    size_t at = range.second;
    while (at > range.first + 1 && TrimBlanks(lines[at - 1].text).empty()) --at;
    return at;
  }

  size_t AppendSection(std::string_view section) {
    // A blank line separates the new header from any nonblank text before it.
    if (!lines.empty() && !TrimBlanks(lines.back().text).empty()) lines.push_back(Parse(""));
    lines.push_back(Parse("[" + std::string(section) + "]"));
    return lines.size() - 1;
  }

  bool Save(const std::string& path) const;
  bool SaveText(const std::string& path) const {
    std::string out;
    for (const auto& line : lines) {
      out += line.text;
      // Lines are always written with CRLF endings, whatever the file had.
      out += "\r\n";
    }
    if (WriteWholeFile(path, out)) return true;
    // A first write may have to make the settings folder.
    return CreateFolder(FolderOf(path)) && WriteWholeFile(path, out);
  }
};

// Parsed files by host path (the overlay's copy where there is one). An entry is reused without
// reading the file when its size, inode and modification time are unchanged and that time lies
// well in the past (a rewrite within the file system's clock tick could keep all three);
// otherwise the file is read and parsed again only if its bytes differ.
class ParsedFiles {
 public:
  std::shared_ptr<const Document> Get(const std::string& path) {
    auto host = ResolveForReading(path);
    struct stat info {};
    // A missing, unreadable or non-regular file reads as one shared empty document, and nothing is
    // cached for it.
    if (!host || ::stat(host->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return Empty();
    std::lock_guard<std::mutex> lock(mutex_);
    // clock_ counts calls under the lock; each entry's used value is the count of its last use,
    // which Evict compares.
    ++clock_;
    auto found = entries_.find(*host);
    if (found != entries_.end() && Same(found->second, info) && Settled(info)) {
      found->second.used = clock_;
      return found->second.document;
    }
    auto content = ReadWholeFile(path);
    if (!content) return Empty();
    // The bytes are unchanged, so the parse is kept and only the stat fields are refreshed; once
    // the time is settled, the next read can skip reading the file.
    if (found != entries_.end() && found->second.content == *content) {
      Remember(found->second, info);
      return found->second.document;
    }
    if (found == entries_.end()) {
      // With 16 files kept, the entry used least recently is dropped before a new one is added.
      if (entries_.size() >= kMaxFiles) Evict();
      found = entries_.emplace(*host, Entry{}).first;
    }
    Entry& entry = found->second;
    entry.document = std::make_shared<const Document>(Document::FromText(*content));
    entry.content = std::move(*content);
    Remember(entry, info);
    return entry.document;
  }

  // The key is the host path as it resolves now, the same key Get stored under.
  void Forget(const std::string& path) {
    auto host = ResolveForReading(path);
    if (!host) return;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(*host);
  }

 private:
  static constexpr std::size_t kMaxFiles = 16;
  static constexpr long kSettledSeconds = 2;

  struct Entry {
    std::shared_ptr<const Document> document;
    std::string content;
    off_t size = 0;
    ino_t inode = 0;
    timespec modified{};
    std::uint64_t used = 0;
  };

  static std::shared_ptr<const Document> Empty() {
    static const auto empty = std::make_shared<const Document>();
    return empty;
  }
  static bool Same(const Entry& e, const struct stat& info) {
    return e.size == info.st_size && e.inode == info.st_ino &&
           e.modified.tv_sec == info.st_mtim.tv_sec && e.modified.tv_nsec == info.st_mtim.tv_nsec;
  }
  static bool Settled(const struct stat& info) {
    // The file must be more than two seconds old; e.g. a file modified at t=100 is trusted from
    // t=103 on, but not at t=102.
    return std::time(nullptr) - info.st_mtim.tv_sec > kSettledSeconds;
  }
  void Remember(Entry& e, const struct stat& info) {
    e.size = info.st_size;
    e.inode = info.st_ino;
    e.modified = info.st_mtim;
    e.used = clock_;
  }
  void Evict() {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->second.used < oldest->second.used) oldest = it;
    }
    entries_.erase(oldest);
  }

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  std::uint64_t clock_ = 0;
};

// One cache for the whole process, built on first use.
ParsedFiles& Parsed() {
  static ParsedFiles files;
  return files;
}

// The parsed file for reading, shared with other readers.
std::shared_ptr<const Document> Load(const std::string& path) {
  return Parsed().Get(path);
}

// A copy to change and save; the kept parse is dropped once the file is rewritten.
Document LoadForChange(const std::string& path) {
  // Returns a copy, so changes never reach the shared parse that other readers hold.
  return *Parsed().Get(path);
}

bool Document::Save(const std::string& path) const {
  bool saved = SaveText(path);
  // The kept parse is forgotten even when the save failed.
  Parsed().Forget(path);
  return saved;
}

std::string EntryText(std::string_view key, std::string_view value) {
  return std::string(key) + "=" + std::string(value);
}

}  // namespace

struct Profile::Pending {
  Document document;
};

namespace {

// What reads see: the open edit's copy, else the kept parse of the file.
std::shared_ptr<const Document> View(const std::string& path,
                                     const std::shared_ptr<Profile::Pending>& pending) {
  // The aliasing constructor shares ownership of the pending edit while pointing at its document,
  // so a read keeps the copy alive even if the edit ends meanwhile.
  if (pending) return std::shared_ptr<const Document>(pending, &pending->document);
  return Load(path);
}

}  // namespace

std::string SettingsFolder() {
  std::string folder;
  // The folder comes from an override variable first, then XDG_CONFIG_HOME, then HOME/.config,
  // with the current folder standing in for a missing HOME; the result always ends in a backslash.
  if (const char* dir = std::getenv("LEXO_SETTINGS_DIR"); dir && *dir) {
    folder = dir;
  } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    folder = std::string(xdg) + "/lexoview";
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home ? home : ".") + "/.config/lexoview";
  }
  std::string out = ToProgramPath(folder);
  if (out.empty() || out.back() != '\\') out += '\\';
  return out;
}

Profile::Profile(std::string_view file) {
  // A bare file name goes in the settings folder; a name with any separator is used as given.
  bool bare = file.find_first_of("\\/") == std::string_view::npos;
  path_ = bare ? SettingsFolder() + std::string(file) : std::string(file);
}

std::string Profile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback, std::size_t bufferSize) const {
  // bufferSize counts a closing NUL, so at most bufferSize−1 characters come back; e.g. 4 gives
  // "abc" from "abcdef", and 0 returns empty before any lookup.
  if (bufferSize == 0) return {};
  auto doc = View(path_, pending_);
  const auto* entry = doc->FindEntry(section, key);
  std::string_view value = entry ? std::string_view(entry->value) : fallback;
  return std::string(value.substr(0, bufferSize - 1));
}

int Profile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
  auto doc = View(path_, pending_);
  const auto* entry = doc->FindEntry(section, key);
  if (!entry) return fallback;
  std::string_view text = TrimBlanks(entry->value);
  // An empty value is as good as none: settings written with "Key=" keep their default.
  if (text.empty()) return fallback;
  // Digits are read up to the first non-digit into 32 unsigned bits, wrapping on overflow, then
  // negated modulo 2^32; e.g. "-12x" gives -12 and "abc" gives 0.
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  std::uint32_t number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    number = number * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  if (negative) number = 0u - number;
  return static_cast<int>(number);
}

bool Profile::HasKey(std::string_view section, std::string_view key) const {
  return View(path_, pending_)->FindEntry(section, key) != nullptr;
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Document own;
  // Inside an edit, the pending copy changes and nothing is saved; otherwise a fresh copy is
  // loaded into own and saved at once.
  Document& doc = pending_ ? pending_->document : (own = LoadForChange(path_));
  auto range = doc.FindSection(section);
  if (!range) {
    // A missing section is appended and given a one-line range, so the key goes right after the
    // header.
    size_t header = doc.AppendSection(section);
    range = std::make_pair(header, header + 1);
  }
  for (size_t i = range->first + 1; i < range->second; ++i) {
    auto& line = doc.lines[i];
    if (line.kind == Document::Line::Kind::Entry && SameName(line.name, key)) {
      // Only the first matching key in the section is changed, and its stored spelling is kept.
      line = Document::Parse(EntryText(line.name, value));
      return pending_ ? true : doc.Save(path_);
    }
  }
  size_t at = doc.InsertionPoint(*range);
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Document::Parse(EntryText(key, value)));
  return pending_ ? true : doc.Save(path_);
}

bool Profile::DeleteKey(std::string_view section, std::string_view key) {
  Document own;
  Document& doc = pending_ ? pending_->document : (own = LoadForChange(path_));
  auto range = doc.FindSection(section);
  // An absent section or key counts as success, and nothing is saved.
  if (!range) return true;
  for (size_t i = range->first + 1; i < range->second; ++i) {
    const auto& line = doc.lines[i];
    if (line.kind == Document::Line::Kind::Entry && SameName(line.name, key)) {
      doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
      return pending_ ? true : doc.Save(path_);
    }
  }
  return true;
}

bool Profile::DeleteSection(std::string_view section) {
  Document own;
  Document& doc = pending_ ? pending_->document : (own = LoadForChange(path_));
  auto range = doc.FindSection(section);
  if (!range) return true;
  // The header goes together with every line up to the next header, including comments and blank
  // lines.
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(range->first),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(range->second));
  return pending_ ? true : doc.Save(path_);
}

std::vector<Profile::Entry> Profile::ReadSection(std::string_view section) const {
  auto doc = View(path_, pending_);
  std::vector<Entry> entries;
  auto range = doc->FindSection(section);
  if (!range) return entries;
  for (size_t i = range->first + 1; i < range->second; ++i) {
    const auto& line = doc->lines[i];
    if (line.kind == Document::Line::Kind::Entry) entries.push_back({line.name, line.value});
  }
  return entries;
}

Profile::SectionBlock Profile::ReadSectionBlock(std::string_view section,
                                                std::size_t bufferSize) const {
  SectionBlock result;
  // Below 2 there is no room for the double NUL, so the default SectionBlock is returned.
  if (bufferSize < 2) return result;
  std::string all;
  for (const auto& entry : ReadSection(section)) {
    all += EntryText(entry.key, entry.value);
    all += '\0';
  }
  // Each entry is key=value plus NUL, and the block ends with one more NUL; an empty section still
  // gets two NULs. E.g. A=1 and B=2 give "A=1\0B=2\0\0" with returned 8, which needs a bufferSize
  // of at least 9.
  if (all.size() + 1 <= bufferSize) {
    result.returned = static_cast<std::uint32_t>(all.size());
    result.bytes = all + '\0';
    if (all.empty()) result.bytes += '\0';
    return result;
  }
  // Cut: the buffer holds what fits, closed by a double NUL, and the answer is size − 2.
  result.truncated = true;
  result.returned = static_cast<std::uint32_t>(bufferSize - 2);
  result.bytes = all.substr(0, bufferSize - 2);
  result.bytes += '\0';
  result.bytes += '\0';
  return result;
}

bool Profile::WriteSection(std::string_view section, const std::vector<Entry>& entries) {
  Document own;
  Document& doc = pending_ ? pending_->document : (own = LoadForChange(path_));
  auto range = doc.FindSection(section);
  size_t header;
  if (range) {
    header = range->first;
    // All old lines of the section, including comments and blank lines, are replaced, and the
    // header keeps its place.
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header + 1),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(range->second));
  } else {
    header = doc.AppendSection(section);
  }
  std::vector<Document::Line> fresh;
  for (const auto& entry : entries)
    fresh.push_back(Document::Parse(EntryText(entry.key, entry.value)));
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(header + 1), fresh.begin(),
                   fresh.end());
  return pending_ ? true : doc.Save(path_);
}

std::vector<std::string> Profile::SectionNames() const {
  std::vector<std::string> names;
  auto doc = View(path_, pending_);
  for (const auto& line : doc->lines) {
    if (line.kind == Document::Line::Kind::Section) names.push_back(line.name);
  }
  return names;
}

void Profile::BeginEdit() {
  // The copy is taken now, so the whole file is rewritten from it at commit, replacing any change
  // others made in between.
  pending_ = std::make_shared<Pending>();
  pending_->document = LoadForChange(path_);
}

bool Profile::CommitEdit() {
  if (!pending_) return true;
  // pending_ is cleared before saving, so the save goes to the file, and a failed commit still
  // ends the edit.
  std::shared_ptr<Pending> pending = std::move(pending_);
  return pending->document.Save(path_);
}

void Profile::CancelEdit() {
  pending_.reset();
}

}  // namespace plat
