// Description and settings texts as lines: sections with their entries and line numbers, read
// the way the profile reader reads them (blanks round names and values dropped, ';' lines and
// lines without '=' ignored, names compared without regard to ASCII case).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexo::disk {

struct IniEntry {
  std::string key;
  std::string value;
  int line = 0;
};

struct IniSection {
  std::string name;
  int line = 0;
  std::vector<IniEntry> entries;

  // The first entry with the key, or null.
  const IniEntry* Find(std::string_view key) const;
};

struct IniDocument {
  std::vector<IniSection> sections;
  // Entries before any section header.
  std::vector<IniEntry> loose;

  // The first section with the name, or null.
  const IniSection* Find(std::string_view name) const;
};

// Lines end at LF (a CR before it is dropped). With `comments`, lines whose first non-blank
// character is '#' are skipped too (the sources allow them; disk files never hold them).
IniDocument ParseIni(std::string_view text, bool hashComments = false);

// The words of a comma list as the reader's ReadWord takes them: one per position (empty kept),
// each ending at the first separator character.
std::vector<std::string> ListWords(const std::string& value);

bool SameName(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view text);
std::string UpperAscii(std::string_view text);

}  // namespace lexo::disk
