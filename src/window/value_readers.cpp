// The field readers of description values; every reader of a description file or section
// takes its values through these.
#include "window/value_readers.h"

#include <cctype>
#include <cstring>

namespace lexo {
namespace {

// A null cursor counts as the end as well, so a reader given the null that NextField passes on
// after a last field returns null again.
bool IsEnd(const char* cursor) {
  return cursor == nullptr || *cursor == '\0';
}

// The caret is blank through IsBlank but the terminator is not, so the loop stops at the NUL at
// the latest.
const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// The characters that end a bare word.
bool IsWordSeparator(char ch) {
  // strchr also finds the NUL that ends its own character set, so without the second test '\0'
  // would count as a separator.
  return std::strchr("\\/\"'.,+-*^&(){}~`!@#$%=<> \t", ch) != nullptr && ch != '\0';
}

// The closing quote after an opening one: the next quote not preceded by a backslash.
const char* ClosingQuote(const char* open) {
  // The search starts one past the opening quote, so p[-1] is always inside the text. In "a\"b"
  // the escaped quote is passed over and the last quote is returned; when no unescaped quote is
  // left, the result is null.
  for (const char* p = open + 1; *p; ++p) {
    if (*p == '"' && p[-1] != '\\') return p;
  }
  return nullptr;
}

void Assign(std::string* destination, std::string_view text, std::size_t capacity) {
  // Cuts by bytes, which here are characters because the text uses a single-byte code page.
  destination->assign(text.substr(0, std::min(text.size(), capacity)));
}

// Optional sign and decimal digits; an overlong number wraps at 32 bits instead of stopping,
// so that a value written for a 32-bit reader reads the same here.
std::int32_t ParseDecimal(const char* p) {
  // Reading stops at the first character that is not a digit: "12abc" gives 12, and an empty or
  // signless field gives 0. For "-5" the digits give 5, and 0u - 5 cast back to 32 bits is -5.
  p = SkipBlanks(p);
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint32_t value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<std::uint32_t>(*p++ - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '^';
}

const char* ReadQuoted(const char* cursor, std::string* destination, std::size_t capacity) {
  if (!destination) return nullptr;
  destination->clear();
  if (IsEnd(cursor)) return nullptr;
  const char* open = std::strchr(cursor, '"');
  const char* comma = std::strchr(cursor, ',');
  if (!open) return comma;
  // A comma before any quote means this field has no string, as in ,"x": the destination stays
  // cleared and that comma is returned.
  if (comma && comma < open) return comma;
  const char* close = ClosingQuote(open);
  // With no closing quote the destination stays empty, and reading resumes at the first comma
  // after the opening quote.
  if (!close) return std::strchr(open + 1, ',');
  std::string text;
  for (const char* p = open + 1; p < close; ++p) {
    // Only the backslash of an escaped quote is dropped; any other backslash stays, so
    // Pict\narrow.jpg keeps its backslash.
    if (*p == '\\' && p[1] == '"') continue;
    text += *p;
  }
  Assign(destination, text, capacity);
  // The search for the comma starts after the closing quote, so commas inside the string do not
  // end the field.
  return std::strchr(close + 1, ',');
}

const char* ReadWord(const char* cursor, std::string* destination, std::size_t capacity) {
  if (!destination) return nullptr;
  destination->clear();
  if (IsEnd(cursor)) return nullptr;
  const char* start = SkipBlanks(cursor);
  // A field of blanks only, with nothing after them, gives null and an empty word.
  if (*start == '\0') return nullptr;
  const char* comma = std::strchr(cursor, ',');
  // The comma can equal start when the field is empty: then the word stays empty and that comma is
  // returned.
  if (comma && comma <= start) return comma;
  // Underscores are not separators but dots are, so SC_TV reads whole while btn.bmp reads as btn.
  const char* end = start;
  while (*end && !IsWordSeparator(*end)) ++end;
  Assign(destination, std::string_view(start, static_cast<std::size_t>(end - start)), capacity);
  // The comma is found from the cursor, not from the word's end, so anything between the separator
  // and the comma is skipped.
  return comma;
}

const char* ReadLong(const char* cursor, std::int32_t* destination) {
  if (IsEnd(cursor) || !destination) return nullptr;
  *destination = ParseDecimal(cursor);
  // Text after the number up to the comma is ignored, because the comma is searched from the
  // cursor.
  return std::strchr(cursor, ',');
}

const char* ReadInt(const char* cursor, std::int32_t* destination) {
  // Both widths are 32 bits here, so ReadInt is ReadLong.
  return ReadLong(cursor, destination);
}

const char* ReadShort(const char* cursor, std::int16_t* destination) {
  if (IsEnd(cursor) || !destination) return nullptr;
  std::int32_t value = 0;
  // Only the low 16 bits are kept: 70000 reads as 4464.
  const char* next = ReadInt(cursor, &value);
  *destination = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
  return next;
}

const char* ReadHex(const char* cursor, std::uint32_t* destination) {
  if (IsEnd(cursor) || !destination) return nullptr;
  const char* p = SkipBlanks(cursor);
  // A minus sign negates modulo 2^32, so "-1" gives 0xFFFFFFFF.
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The prefix is skipped only when a hex digit follows it. "0x" alone reads as 0, and the x ends
  // the digits.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(p[2]))) {
    p += 2;
  }
  std::uint32_t value = 0;
  for (;; ++p) {
    char ch = *p;
    std::uint32_t digit;
    if (ch >= '0' && ch <= '9')
      digit = static_cast<std::uint32_t>(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
      digit = static_cast<std::uint32_t>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
      digit = static_cast<std::uint32_t>(ch - 'A' + 10);
    else
      break;
    // Each digit shifts the earlier ones up four bits, so with more than eight digits only the
    // last eight remain.
    value = (value << 4) | digit;
  }
  *destination = negative ? 0u - value : value;
  return std::strchr(cursor, ',');
}

namespace {

// Reads up to `count` numbers of a brace group into `numbers`; returns the comma after it.
const char* ReadBraceGroup(const char* cursor, std::int32_t* numbers, int count) {
  // The numbers are zeroed first, so every early return leaves zeros rather than old values.
  for (int i = 0; i < count; ++i) numbers[i] = 0;
  if (IsEnd(cursor)) return nullptr;
  const char* open = std::strchr(cursor, '{');
  const char* comma = std::strchr(cursor, ',');
  if (!open) return comma;
  if (comma && comma < open) return comma;
  const char* close = std::strchr(open + 1, '}');
  if (!close) return std::strchr(open + 1, ',');
  const char* field = open + 1;
  // Numbers are taken at each comma before the closing brace. "{1,2}" with a count of four gives
  // 1, 2, 0, 0, and numbers past the count are ignored.
  for (int i = 0; i < count && field; ++i) {
    numbers[i] = ParseDecimal(field);
    const char* next = std::strchr(field, ',');
    field = next && next < close ? next + 1 : nullptr;
  }
  // The search starts after the closing brace, so commas inside the group are never returned.
  return std::strchr(close + 1, ',');
}

}  // namespace

// ReadRect, ReadPlacement and ReadWindowSize read the same four numbers in order and differ only
// in the type they fill.
const char* ReadRect(const char* cursor, plat::Rect* destination) {
  if (!destination) return nullptr;
  std::int32_t numbers[4];
  const char* next = ReadBraceGroup(cursor, numbers, 4);
  *destination = {numbers[0], numbers[1], numbers[2], numbers[3]};
  return next;
}

const char* ReadPlacement(const char* cursor, plat::Placement* destination) {
  if (!destination) return nullptr;
  std::int32_t numbers[4];
  const char* next = ReadBraceGroup(cursor, numbers, 4);
  *destination = {numbers[0], numbers[1], numbers[2], numbers[3]};
  return next;
}

const char* ReadWindowSize(const char* cursor, WindowSize* destination) {
  if (!destination) return nullptr;
  std::int32_t numbers[4];
  const char* next = ReadBraceGroup(cursor, numbers, 4);
  *destination = {numbers[0], numbers[1], numbers[2], numbers[3]};
  return next;
}

const char* ReadPair(const char* cursor, std::int32_t* first, std::int32_t* second) {
  if (!first || !second) return nullptr;
  std::int32_t numbers[2];
  const char* next = ReadBraceGroup(cursor, numbers, 2);
  *first = numbers[0];
  *second = numbers[1];
  return next;
}

// Unlike the readers, SkipField returns the position one past the comma.
const char* SkipField(const char* cursor) {
  if (IsEnd(cursor)) return nullptr;
  const char* comma = std::strchr(cursor, ',');
  // A last field with no comma after it gives null, even when it holds text.
  if (!comma) return nullptr;
  const char* brace = std::strchr(cursor, '{');
  // A brace or a quote counts only when it comes before the field's comma; the field then ends at
  // the first comma after its closing brace or quote.
  if (brace && brace < comma) {
    const char* close = std::strchr(brace + 1, '}');
    const char* after = close ? std::strchr(close + 1, ',') : nullptr;
    return after ? after + 1 : nullptr;
  }
  const char* quote = std::strchr(cursor, '"');
  if (quote && quote < comma) {
    const char* close = ClosingQuote(quote);
    const char* after = close ? std::strchr(close + 1, ',') : nullptr;
    return after ? after + 1 : nullptr;
  }
  return comma + 1;
}

std::string StripBlanks(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  // Unlike IsBlank, the caret is kept.
  for (char ch : source) {
    if (ch != ' ' && ch != '\t' && ch != '\n') out += ch;
  }
  return out;
}

void SkipStreamBlanks(plat::Stream& stream) {
  for (;;) {
    int ch = stream.GetChar();
    // At the end of the stream nothing is stepped back.
    if (ch == plat::Stream::kEnd) return;
    if (ch != '\t' && ch != '\n' && ch != ' ') {
      stream.StepBack();
      return;
    }
  }
}

int FindKeyword(const char* word, KeywordTable table) {
  if (!word) return 0;
  std::string_view candidate(word);
  // find gives npos when there is no comma, and the min then caps the word at 63 characters:
  // "SEEALSO,x" is looked up as SEEALSO.
  candidate = candidate.substr(0, std::min(candidate.find(','), std::size_t{63}));
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == candidate) return static_cast<int>(i);
  }
  // A miss returns 0, the same as the table's first entry.
  return 0;
}

int FindKeywordBeforeColon(const char* line, KeywordTable table) {
  if (!line) return 0;
  const char* colon = std::strchr(line, ':');
  // A line that starts with its colon, or has no colon, gives 0.
  if (!colon || colon == line) return 0;
  std::string before(line, std::min(static_cast<std::size_t>(colon - line), std::size_t{511}));
  return FindKeyword(before.c_str(), table);
}

const char* KeywordAt(int index, KeywordTable table) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(index)].data();
}

}  // namespace lexo
