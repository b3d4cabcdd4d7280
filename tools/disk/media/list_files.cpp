// List sources and list files.
#include "list_files.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "riff.h"

namespace lexo::disk::media {
namespace {

// The limits the checks enforce: bytes per item line without its CRLF, numbers per row, and
// characters per label.
constexpr std::size_t kMaxItemLine = 1023;
constexpr std::size_t kMaxNumbers = 10;
constexpr std::size_t kMaxLabel = 31;

// Splits on LF and drops one trailing CR. A final newline adds no empty line, so a\r\nb\r\n gives
// two lines, while blank lines inside are kept.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// A sort key for code page 1251 text in Russian alphabetical order: case folded, ё its own
// letter between е and ж, letters after every other character.
std::string SortKey(std::string_view cp1251) {
  std::string key;
  for (unsigned char c : cp1251) {
    if (c >= 0xC0 && c <= 0xDF) c = static_cast<unsigned char>(c + 0x20);  // А-Я -> а-я
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 0x20);
    if (c == 0xA8) c = 0xB8;  // Ё -> ё
    int rank = -1;
    if (c == 0xB8) {
      rank = 6;
    } else if (c >= 0xE0) {
      // Letters rank from а at 0 upward, and those after е move up one so that ё takes rank 6: е
      // is 5 and ж becomes 7.
      rank = c - 0xE0 + (c > 0xE5 ? 1 : 0);
    }
    // Letters become 0xC0 plus their rank, and other characters keep their byte. std::string
    // compares bytes as unsigned, so every letter sorts after ASCII and after the other bytes
    // below 0xC0.
    key += rank >= 0 ? static_cast<char>(0xC0 + rank) : static_cast<char>(c < 0xC0 ? c : '?');
  }
  return key;
}

}  // namespace

std::optional<ListSource> ParseListSource(std::string_view utf8, const std::string& file,
                                          Problems& problems) {
  ListSource source;
  bool haveViews = false;
  for (auto [number, line] : SourceLines(utf8)) {
    SourcePlace place{file, number, 1};
    // A views line is one without tabs that starts with views. Each space-separated word is a
    // field number, with a trailing n for numeric sorting, as in "views 0 2n".
    if (line.rfind("views", 0) == 0 && line.find('\t') == std::string_view::npos) {
      std::string_view rest = line.substr(5);
      while (!rest.empty()) {
        auto start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        std::string_view word = rest.substr(0, rest.find(' '));
        rest.remove_prefix(word.size());
        ListView view;
        view.numeric = !word.empty() && word.back() == 'n';
        if (view.numeric) word.remove_suffix(1);
        auto field = ParseInteger(word);
        // A bad word is reported and skipped, and the rest of the line still counts.
        if (!field || *field < 0) {
          problems.push_back({place, "a view is a field number, with 'n' to sort by value"});
          continue;
        }
        view.field = static_cast<std::size_t>(*field);
        source.views.push_back(view);
      }
      // Several views lines add to one list of views.
      haveViews = !source.views.empty();
      continue;
    }
    std::vector<std::string_view> parts;
    for (std::string_view rest = line;;) {
      auto tab = rest.find('\t');
      parts.push_back(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    // Rows with the wrong shape are reported and left out. Rows with bad numbers or labels below
    // are still kept, with their problems recorded.
    if (parts.size() != 3) {
      problems.push_back({place, "a row is: fields; TAB numbers TAB label"});
      continue;
    }
    ListRow row;
    row.line = number;
    std::string_view items = parts[0];
    if (items.empty() || items.back() != ';') {
      problems.push_back({place, "every field ends with ';'"});
      continue;
    }
    // The final ';' is cut before splitting, so a;b; gives two fields and ; alone gives one empty
    // field.
    items.remove_suffix(1);
    for (std::string_view rest = items;;) {
      auto semicolon = rest.find(';');
      row.fields.emplace_back(rest.substr(0, semicolon));
      if (semicolon == std::string_view::npos) break;
      rest.remove_prefix(semicolon + 1);
    }
    for (std::string_view rest = parts[1]; !rest.empty();) {
      auto start = rest.find_first_not_of(' ');
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      std::string_view word = rest.substr(0, rest.find(' '));
      rest.remove_prefix(word.size());
      auto value = ParseInteger(word);
      if (!value) {
        problems.push_back({place, "'" + std::string(word) + "' is not a number"});
        continue;
      }
      row.numbers.push_back(*value);
    }
    if (row.numbers.size() > kMaxNumbers)
      problems.push_back({place, "a row holds at most ten numbers"});
    row.label = std::string(parts[2]);
    if (row.label.size() > kMaxLabel || row.label.empty() ||
        !std::all_of(row.label.begin(), row.label.end(),
                     [](char c) { return c > ' ' && c < 0x7F && c != ';'; }))
      problems.push_back({place, "a label is a context string of 1 to 31 ASCII characters"});
    source.rows.push_back(std::move(row));
  }
  // A missing views line is the only case that returns nothing. Other problems stay in `problems`
  // for the caller to weigh.
  if (!haveViews) {
    problems.push_back({SourcePlace{file, 0, 0}, "a list needs a 'views' line"});
    return std::nullopt;
  }
  // Checks every row against every view, which BuildListFiles relies on when it indexes and parses
  // sort fields.
  for (const ListRow& row : source.rows) {
    for (const ListView& view : source.views) {
      if (view.field >= row.fields.size()) {
        problems.push_back({SourcePlace{file, row.line, 1},
                            "the row has no field " + std::to_string(view.field) + " to sort by"});
      } else if (view.numeric && !ParseInteger(row.fields[view.field])) {
        problems.push_back({SourcePlace{file, row.line, 1},
                            "field " + std::to_string(view.field) + " is not a number"});
      }
    }
  }
  return source;
}

// Expects a source that passed ParseListSource without problems, because the sort below indexes
// each view's field and dereferences its parsed number unchecked.
std::optional<ListFiles> BuildListFiles(const ListSource& source, const std::string& file,
                                        Problems& problems) {
  ListFiles out;
  std::vector<std::vector<std::string>> cp(source.rows.size());
  for (std::size_t i = 0; i < source.rows.size(); ++i) {
    const ListRow& row = source.rows[i];
    std::string line;
    for (const std::string& field : row.fields) {
      // Any field that cannot be converted to code page 1251 stops the whole build.
      auto converted = ToCodePage(field);
      if (!converted) {
        problems.push_back(
            {SourcePlace{file, row.line, 1}, "a field has characters outside code page 1251"});
        return std::nullopt;
      }
      cp[i].push_back(*converted);
      line += *converted + ";";
    }
    // The limit counts the converted bytes with their semicolons but not the CRLF.
    if (line.size() > kMaxItemLine) {
      problems.push_back(
          {SourcePlace{file, row.line, 1}, "the item line is longer than 1023 characters"});
      return std::nullopt;
    }
    out.items += line + "\r\n";
    // Each number is followed by ';'. A row without numbers writes an empty line, which keeps the
    // three files line for line.
    for (std::int32_t n : row.numbers) out.numbers += std::to_string(n) + ";";
    out.numbers += "\r\n";
    out.labels += row.label + "\r\n";
  }
  ByteSink order;
  for (const ListView& view : source.views) {
    // Each view is a permutation of row indices, written as 32-bit values, n per view, in the
    // order of the views line.
    std::vector<std::uint32_t> index(source.rows.size());
    std::iota(index.begin(), index.end(), 0u);
    // stable_sort keeps rows with equal keys in source order.
    std::stable_sort(index.begin(), index.end(), [&](std::uint32_t a, std::uint32_t b) {
      const std::string& x = cp[a][view.field];
      const std::string& y = cp[b][view.field];
      if (view.numeric) return *ParseInteger(x) < *ParseInteger(y);
      return SortKey(x) < SortKey(y);
    });
    for (std::uint32_t i : index) order.U32(i);
  }
  out.order = order.Take();
  return out;
}

// Reads the written files back and checks them apart from the source. The labels come back only
// when this call adds no problems.
std::optional<std::vector<std::string>> CheckListFiles(std::string_view items,
                                                       std::string_view numbers,
                                                       std::string_view labels,
                                                       std::span<const std::uint8_t> order,
                                                       std::vector<std::string>& problems) {
  std::size_t before = problems.size();
  auto itemLines = Lines(items), numberLines = Lines(numbers), labelLines = Lines(labels);
  const std::size_t n = itemLines.size();
  // A count mismatch is reported and checking goes on, with each loop bounded by its own file's
  // lines.
  if (numberLines.size() != n || labelLines.size() != n)
    problems.push_back(std::to_string(n) + " items, " + std::to_string(numberLines.size()) +
                       " number lines, " + std::to_string(labelLines.size()) + " label lines");
  for (std::size_t i = 0; i < n; ++i) {
    if (itemLines[i].size() > kMaxItemLine)
      problems.push_back("item " + std::to_string(i) + " is longer than 1023 characters");
    if (itemLines[i].empty() || itemLines[i].back() != ';')
      problems.push_back("item " + std::to_string(i) + " does not end with ';'");
  }
  for (std::size_t i = 0; i < numberLines.size(); ++i) {
    std::string_view line = numberLines[i];
    std::size_t count = 0;
    while (!line.empty()) {
      auto semicolon = line.find(';');
      // Every number needs its own ';'. An empty line means zero numbers and passes.
      if (semicolon == std::string_view::npos || !ParseInteger(line.substr(0, semicolon))) {
        problems.push_back("numbers line " + std::to_string(i) +
                           " is not numbers each ended by ';'");
        break;
      }
      ++count;
      line.remove_prefix(semicolon + 1);
    }
    if (count > kMaxNumbers)
      problems.push_back("numbers line " + std::to_string(i) + " holds more than ten numbers");
  }
  std::vector<std::string> result;
  for (std::size_t i = 0; i < labelLines.size(); ++i) {
    if (labelLines[i].size() > kMaxLabel)
      problems.push_back("label " + std::to_string(i) + " is longer than 31 characters");
    result.emplace_back(labelLines[i]);
  }
  const std::size_t block = 4 * n;
  // The order must hold whole views of 4 bytes per item, at least one of them: 3 items need 12, 24
  // and so on.
  if (n == 0 || order.empty() || order.size() % block != 0) {
    problems.push_back("the order file holds " + std::to_string(order.size()) +
                       " bytes, not whole views of " + std::to_string(n) + " items");
  } else {
    for (std::size_t v = 0; v < order.size() / block; ++v) {
      std::vector<bool> seen(n, false);
      for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t item = Get32(order, v * block + 4 * i);
        // An index out of range or seen twice means the view is not a permutation, and each view
        // is reported at most once.
        if (item >= n || seen[item]) {
          problems.push_back("view " + std::to_string(v) + " is not a permutation of the items");
          break;
        }
        seen[item] = true;
      }
    }
  }
  // Compares with the count on entry, so problems already in the list do not fail this check.
  if (problems.size() != before) return std::nullopt;
  return result;
}

}  // namespace lexo::disk::media
