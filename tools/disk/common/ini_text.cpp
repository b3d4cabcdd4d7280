// Line-numbered reading of description texts, shared by the assembler and the checker.
#include "ini_text.h"

#include "window/value_readers.h"

namespace lexo::disk {

std::vector<std::string> ListWords(const std::string& value) {
  std::vector<std::string> words;
  const char* cursor = value.c_str();
  // ReadWord fills one word and returns where it stopped; NextField moves past the separator, and
  // the loop ends when the cursor is null or at the end of the text.
  while (cursor && *cursor) {
    std::string word;
    const char* comma = lexo::ReadWord(cursor, &word, 31);
    words.push_back(word);
    cursor = lexo::NextField(comma);
  }
  return words;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only a to z are folded, so bytes outside ASCII, such as code page 1251 letters, must match
    // exactly; "Skin" equals "SKIN" but not "Skins".
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // A trailing CR is dropped here as well, which is how CRLF lines lose it.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// The scan is linear and case-insensitive through SameName; a later entry with the same key is
// kept in entries but never returned here.
const IniEntry* IniSection::Find(std::string_view key) const {
  for (const auto& entry : entries) {
    if (SameName(entry.key, key)) return &entry;
  }
  return nullptr;
}

// Sections with the same name are all kept in order; this lookup only ever reaches the first.
const IniSection* IniDocument::Find(std::string_view name) const {
  for (const auto& section : sections) {
    if (SameName(section.name, name)) return &section;
  }
  return nullptr;
}

IniDocument ParseIni(std::string_view text, bool hashComments) {
  IniDocument document;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Every line is counted, skipped ones included, so numbers are 1-based positions in the text.
    ++number;
    std::string_view line = TrimBlanks(raw);
    if (line.empty() || line.front() == ';' || (hashComments && line.front() == '#')) continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // "[Main]" has close 5 and gives substr(1, 4), "Main"; without ']' the rest of the line is
      // the name, and anything after ']' is ignored.
      std::string_view name =
          TrimBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1));
      document.sections.push_back({std::string(name), number, {}});
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c".
    IniEntry entry{std::string(TrimBlanks(line.substr(0, equals))),
                   std::string(TrimBlanks(line.substr(equals + 1))), number};
    if (document.sections.empty()) {
      document.loose.push_back(std::move(entry));
    } else {
      document.sections.back().entries.push_back(std::move(entry));
    }
  }
  return document;
}

}  // namespace lexo::disk
