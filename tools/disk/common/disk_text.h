// Text files of the disk: UTF-8 sources become code page 1251 with CR LF line ends, and every
// message about a source names the place as file:line:column.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lexo::disk {

// A place in a source file; line and column count from 1, column in characters.
struct SourcePlace {
  std::string file;
  int line = 0;
  int column = 0;
};

// "file:line:column: message" (line and column left out when 0).
std::string Located(const SourcePlace& place, std::string_view message);
// "file:line:column" alone.
std::string PlaceName(const SourcePlace& place);

struct DiskTextResult {
  std::string bytes;                 // code page 1251, CR LF
  std::optional<SourcePlace> error;  // the first character without a form (file left empty)
  std::string message;
};

// UTF-8 to code page 1251 with CR LF line ends (from LF, CR LF or CR). A leading byte-order mark
// is dropped. A character the code page lacks, or a broken UTF-8 sequence, stops the conversion
// and reports its line and column.
DiskTextResult ToDiskText(std::string_view utf8);

// The same for a single value (no line ends expected); nothing when a character has no form.
std::optional<std::string> ToCodePage(std::string_view utf8);

// Whether bytes would read as UTF-8 with at least one multi-byte sequence: a code page 1251
// file that does is almost certainly a UTF-8 file that escaped conversion.
bool ReadsAsUtf8(std::string_view bytes);

}  // namespace lexo::disk
