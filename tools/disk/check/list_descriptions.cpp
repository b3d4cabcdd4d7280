// The tree lists of the disks: every list description (the titles' rubric trees and each file an
// EXPLORER key names) read line by line as the list reader reads it, the pictures and scroll
// bars it names, and the EXPLORER keys themselves.
#include <algorithm>
#include <cstring>
#include <set>

#include "common/output_set.h"
#include "controls/list_description.h"
#include "description_walk.h"
#include "mv/title.h"
#include "plat/dib_format.h"
#include "plat/path.h"
#include "rules.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// The rubric trees the titles write, with their titles.
struct RubricTree {
  // The path is relative to the disk root. The title is the one whose stored lists the tree's
  // rubric numbers must name.
  const char* file;
  const char* title;
};
constexpr RubricTree kRubricTrees[] = {
    {"Data\\Interf\\rubr.txt", "lexo.m14"},
    {"Data\\Interf\\mrubr.txt", "Media.m14"},
    {"Data\\Interf\\Yellow\\rubr.txt", "Data\\Interf\\Yellow\\yellow.m14"}};

// Splits at '\n' and drops one trailing '\r' from each line. A last line without a newline is
// kept, and a final newline adds no empty line, so "a\r\nb\n" gives "a" and "b".
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end == std::string::npos ? bytes.size() : end + 1;
  }
  return lines;
}

std::string_view SkipSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Leading decimal digits, or nothing when there are none.
std::optional<std::int64_t> LeadingNumber(std::string_view& text) {
  // Digits are consumed only when a number is answered. A run of more than ten digits counts as no
  // number, which keeps stoll within range. For example, "12 {3" answers 12 and leaves " {3".
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 10) return std::nullopt;
  std::int64_t value = std::stoll(std::string(text.substr(0, digits)));
  text.remove_prefix(digits);
  return value;
}

// The quoted strings of a line, in order.
std::vector<std::string> Quoted(const std::string& line) {
  // A quote preceded by a backslash does not close the string, and an unclosed last quote is
  // dropped. So `"a" x "b"` gives a and b, with escapes kept as written.
  std::vector<std::string> out;
  for (std::size_t open = line.find('"'); open != std::string::npos;) {
    std::size_t close = open + 1;
    while (close < line.size() && !(line[close] == '"' && line[close - 1] != '\\')) ++close;
    if (close >= line.size()) break;
    out.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('"', close + 1);
  }
  return out;
}

// Only names ending in ".bmp", in any case, are pictures; Picture ignores other quoted strings.
bool IsPictureName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.ends_with(".bmp");
}

// Reads one list description as header lines up to BEGIN:, then a body of numbered rows grouped in
// blocks opened by '{' and a count. Findings carry 1-based line numbers.
class ListDescriptionCheck {
 public:
  ListDescriptionCheck(CheckContext& context, const fs::path& path, const fs::path& data)
      : context_(context), path_(path), data_(data) {}

  void Run() {
    auto bytes = ReadFileBytes(path_);
    // A file that cannot be read is passed without a finding.
    if (!bytes) return;
    std::vector<std::string> lines = Lines(*bytes);
    std::size_t at = Header(lines);
    if (at >= lines.size()) {
      context_.Report(path_, 0, "", "", "no BEGIN: line: the list has no rows");
      return;
    }
    Body(lines, at + 1);
  }

 private:
  void Report(int line, std::string message) {
    context_.Report(path_, line, "", "", std::move(message));
  }

  // A missing .bmp is reported. For a window button, the DIB header after the 14-byte file header
  // is read, and the absolute height, since top-down bitmaps have a negative one, must divide by
  // 4. A height of 96 gives four faces of 24; a height of 90 is reported.
  void Picture(int line, const std::string& name, bool windowButton) {
    if (!IsPictureName(name)) return;
    auto file = CheckContext::Resolve(data_, name);
    if (!file) {
      Report(line, "\"" + name + "\" names no file");
      return;
    }
    if (!windowButton) return;
    auto bytes = ReadFileBytes(*file).value_or(std::string());
    // The offset and length are clamped, so a file shorter than 14 bytes gives an empty span. A
    // header that does not read is not reported.
    auto header = plat::ReadDibHeader({reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                                           std::min<std::size_t>(14, bytes.size()),
                                       bytes.size() - std::min<std::size_t>(14, bytes.size())});
    // A window button's four faces lie one under the other.
    if (header && std::abs(header->height) % 4 != 0) {
      Report(line, "\"" + name + "\" is " + std::to_string(std::abs(header->height)) +
                       " high: a window button needs four faces of equal height");
    }
  }

  // The header up to BEGIN:; answers the index of that line (or the count when there is none).
  std::size_t Header(const std::vector<std::string>& lines) {
    bool itemStruct = false;
    bool groupStruct = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      int number = static_cast<int>(i) + 1;
      // Every header line is length-checked, comment lines included.
      Length(number, line);
      if (line.empty() || line[0] == ';') continue;
      std::string_view text = SkipSpaces(line);
      std::size_t colon = text.find(':');
      if (colon == std::string_view::npos) continue;
      // The keyword is the text before the colon, or before a comma that comes earlier, so
      // "SCROLLER,x:" gives "SCROLLER".
      std::string word(text.substr(0, std::min(colon, text.find(','))));
      int keyword = FindKeyword(word.c_str(), kListKeywords);
      // The answered index is used as it is; a line word that differs from the table entry at that
      // index is reported as unknown.
      if (kListKeywords[static_cast<std::size_t>(keyword)] != word) {
        Report(number, "unknown keyword '" + word + "' replaces the indentation cell");
      }
      std::vector<std::string> names = Quoted(line);
      // On a SCROLLER: line the first three quoted names must also be window-button pictures.
      // Later names, and names on other lines, only need to exist.
      bool scroller = keyword == list_keyword::kScroller;
      for (std::size_t n = 0; n < names.size(); ++n) Picture(number, names[n], scroller && n < 3);
      // ITEM: and GROUPITEM: need their STRUCT line earlier, and FILE: is always reported. BEGIN:
      // ends the header and answers its index.
      switch (keyword) {
        case list_keyword::kItemStruct:
          itemStruct = true;
          break;
        case list_keyword::kGroupStruct:
          groupStruct = true;
          break;
        case list_keyword::kItem:
          if (!itemStruct) Report(number, "ITEM: before ITEMSTRUCT: is ignored");
          break;
        case list_keyword::kGroupItem:
          if (!groupStruct) Report(number, "GROUPITEM: before GROUPSTRUCT: is ignored");
          break;
        case list_keyword::kFile:
          Report(number, "FILE: loads a tree file, which is made at run time and never shipped");
          break;
        case list_keyword::kBegin:
          return i;
        default:
          break;
      }
    }
    return lines.size();
  }

  void Length(int number, const std::string& line) {
    if (line.size() > DescriptionSource::kMaxLine) {
      Report(number, "longer than " + std::to_string(DescriptionSource::kMaxLine) +
                         " characters: the rest is cut");
    }
  }

  void Body(const std::vector<std::string>& lines, std::size_t from) {
    // Rows collects the row numbers given so far. Remaining counts the rows the open block still
    // owes, and opening is the line of that block's '{', where count errors are reported.
    std::set<std::int64_t> rows;
    std::int64_t remaining = 0;
    int opening = 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      int number = static_cast<int>(i) + 1;
      Length(number, line);
      if (remaining > 0) {
        // The count is used up before the ';' test, so a comment line inside a block takes the
        // place of one counted row.
        --remaining;
        if (!line.empty() && line[0] == ';') continue;
        std::string_view text = SkipSpaces(line);
        auto row = LeadingNumber(text);
        if (!row) {
          Report(number, "a row without a number is left out");
        } else if (*row == 0) {
          Report(number, "row number 0 is no row");
        } else {
          rows.insert(*row);
        }
        // A '{' among counted rows means the count ran past the block, so a following opening line
        // is being read as a row. Reading stops there.
        if (line.find('{') != std::string::npos) {
          Report(opening, "the block counts more rows than it has: line " + std::to_string(number) +
                              " is read as one of them");
          return;
        }
        for (const auto& name : Quoted(line)) Picture(number, name, false);
        continue;
      }
      // Between blocks, empty lines are skipped, a ';' line ends the tree, and a line without '{'
      // is reported and skipped.
      if (line.empty()) continue;
      if (line[0] == ';') {
        Report(number, "a ';' line between the blocks ends the tree there");
        return;
      }
      if (line.find('{') == std::string::npos) {
        Report(number, "a row outside any block is skipped: the block before counts too few");
        continue;
      }
      std::string_view text = SkipSpaces(line);
      // A line starting with '{' opens a block with no parent; otherwise a parent row listed by an
      // earlier block must come first. For example, "{3", rows 1 to 3, then "2 {1" opens a block
      // under row 2.
      if (text.front() != '{') {
        auto parent = LeadingNumber(text);
        if (!parent || *parent == 0 || !rows.contains(*parent)) {
          Report(number, "a block for a row no earlier block gives ends the tree there");
          return;
        }
        text = SkipSpaces(text);
        if (text.empty() || text.front() != '{') {
          Report(number, "an opening line is a row number, a space, '{' and the count");
          return;
        }
      }
      text.remove_prefix(1);
      text = SkipSpaces(text);
      // A missing count reads as 0, so the block owes no rows.
      remaining = LeadingNumber(text).value_or(0);
      opening = number;
    }
    if (remaining > 0) {
      Report(opening, "the block counts " + std::to_string(remaining) + " rows more than follow");
    }
  }

  CheckContext& context_;
  fs::path path_;
  fs::path data_;
};

// Whether a description's header has a SCROLLER: line.
bool HasScrollerLine(const fs::path& path) {
  // Only header lines count: reaching BEGIN answers false.
  auto bytes = ReadFileBytes(path);
  if (!bytes) return false;
  for (const std::string& line : Lines(*bytes)) {
    if (line.empty() || line[0] == ';') continue;
    std::string_view text = SkipSpaces(line);
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    std::string word(text.substr(0, std::min(colon, text.find(','))));
    if (word == "BEGIN") return false;
    if (word == "SCROLLER") return true;
  }
  return false;
}

}  // namespace

void CheckListDescriptions(CheckContext& context) {
  // FirstVisit lets each description run once, whether it is reached as a rubric tree, by several
  // EXPLORER keys, or both.
  auto check = [&](const fs::path& path, const fs::path& data) {
    ListDescriptionCheck list(context, path, data);
    if (context.FirstVisit(path, "list descriptions")) list.Run();
  };
  for (const auto& disk : context.Disks()) {
    for (const RubricTree& tree : kRubricTrees) {
      if (auto path = CheckContext::Resolve(disk.root, tree.file)) check(*path, disk.root / "Data");
    }
  }
  // EXPLORER keys: "{l,t,r,b},{l,t,r,b},"file",SCROLLERKEY".
  for (const auto& file : DescriptionFiles(context)) {
    for (const auto& section : file.description->document.sections) {
      for (const auto& entry : section.entries) {
        if (!SameName(entry.key, "EXPLORER")) continue;
        auto where = [&](std::string message) {
          context.Report(file.description->path, entry.line, section.name, entry.key,
                         std::move(message));
        };
        plat::Rect frame;
        plat::Rect margins;
        std::string name;
        std::string word;
        // The value is read as two rectangles, a quoted file name and a scroller word. An empty
        // frame is reported, but the rest is still checked.
        const char* cursor = NextField(ReadRect(entry.value.c_str(), &frame));
        cursor = NextField(ReadRect(cursor, &margins));
        cursor = NextField(ReadQuoted(cursor, &name));
        ReadWord(cursor, &word);
        if (frame.IsEmpty()) where("the tree rectangle is empty");
        // A name that resolves to no file ends the checks for that entry.
        auto path = CheckContext::Resolve(file.folder / "Data", name);
        if (!path) {
          where("\"" + name + "\" names no list description");
          continue;
        }
        check(*path, file.folder / "Data");
        if (word.empty()) continue;
        // A scroller word together with a SCROLLER: line in the named description is reported as a
        // double scroll bar.
        if (HasScrollerLine(*path)) {
          where("both the scroller key " + word + " and the SCROLLER: line of \"" + name +
                "\" give the tree a scroll bar");
        }
        const IniSection* scrollers = file.description->document.Find("SCROLLER");
        const IniEntry* scroller = scrollers ? scrollers->Find(word) : nullptr;
        if (!scroller) {
          where("the scroller key " + word + " has no value in section [SCROLLER]");
          continue;
        }
        // The scroller's track picture, then its five parts in section BUTTON.
        std::vector<std::string> pictures = Quoted(scroller->value);
        for (const auto& picture : pictures) {
          if (IsPictureName(picture) && !CheckContext::Resolve(file.folder / "Data", picture)) {
            where("\"" + picture + "\" of the scroller names no file");
          }
        }
        // The words after the last quote are the scroller's parts. The first is not looked up; the
        // next five, where not empty, must be keys of [BUTTON] in the same description.
        std::size_t track = scroller->value.rfind('"');
        if (track == std::string::npos) continue;
        std::vector<std::string> parts = ListWords(scroller->value.substr(track + 1));
        const IniSection* buttons = file.description->document.Find("BUTTON");
        for (std::size_t k = 1; k < parts.size() && k <= 5; ++k) {
          if (!parts[k].empty() && !(buttons && buttons->Find(parts[k]))) {
            where("the scroller's part " + parts[k] + " has no value in section [BUTTON]");
          }
        }
      }
    }
  }
}

// Each rubric tree is read with the program's own list reader, with writing the tree file turned
// off. Every row's node id must then name a stored list of the tree's title; a title that did not
// open reports every rubric.
void CheckRubricLists(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    for (const RubricTree& tree : kRubricTrees) {
      auto path = CheckContext::Resolve(disk.root, tree.file);
      // The "rubric lists" visit is tracked apart from "list descriptions", so a rubric tree is
      // read by both checks.
      if (!path || !context.FirstVisit(*path, "rubric lists")) continue;
      auto title = context.TitleOf(disk.root, tree.title);
      auto source = DescriptionSource::OpenFile(plat::ToProgramPath(path->string()));
      // A tree file the reader cannot open is passed without a finding.
      if (!source) continue;
      ListDescription description;
      RowTree rows;
      ListReadOptions options;
      options.writeTreeFile = false;
      ReadListDescription(*source, options, description, rows);
      // Every rubric names the stored list of its topics.
      rows.Walk([&](TreeNode& row) {
        if (!title || !title->StoredList(std::to_string(row.nodeId))) {
          context.Report(*path, 0, "", "",
                         "rubric " + std::to_string(row.nodeId) + " has no stored list in " +
                             std::string(tree.title));
        }
        return true;
      });
    }
  }
}

}  // namespace lexo::disk
