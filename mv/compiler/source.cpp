// The title compiler's first half: reads a UTF-8 source and the files it names into a
// TitleSource, reporting mistakes with file and line; compiler.cpp turns it into a title.
#include "source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>

#include "mv/types.h"
#include "plat/cp1251.h"
#include "plat/text.h"
#include "plat/utf8.h"

namespace mv::compiler {
namespace {

// Upper bound, in code page 1251 bytes, on a key line's text; Field accepts 254 bytes and rejects
// 255.
constexpr std::size_t kMaxKeyBytes = 254;

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clamps to the string's length, so a string shorter than the prefix compares unequal,
  // and an empty prefix matches everything.
  return s.substr(0, prefix.size()) == prefix;
}

bool ValidUtf8(std::string_view s) {
  // Only the lead-byte pattern and the continuation bytes are checked. For example, bytes 0xD0
  // 0x9F give 0xD0 >> 5 == 6, so the length is 2, and 0x9F & 0xC0 == 0x80 passes.
  for (std::size_t i = 0; i < s.size();) {
    auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    // A stray continuation byte, a lead byte of 0xF8 or above, or a sequence cut off by the end of
    // the text all fail here.
    if (length == 0 || i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A quoted value ("..." with \" and \\) or the rest of the text.
std::string Unquote(std::string_view value) {
  value = plat::TrimBlanks(value);
  // Both ends must be quotes, so a lone `"` or text quoted on one side only is returned unchanged.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
      // A backslash takes the following inner character literally, whatever it is. A backslash in
      // the last inner position is kept as-is. For example, `"a\"b"` gives a"b.
      if (value[i] == '\\' && i + 2 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return std::string(value);
}

// key=value words of a directive; values may be quoted (\" inside quotes is a quote).
std::vector<std::pair<std::string, std::string>> Words(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  // Words split on unquoted blanks and come out as (key, value). A bare word comes out as ("",
  // word), so `face="Times New" bold` gives {face, Times New} and {"", bold}.
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    if (pos >= text.size()) break;
    std::string key, value;
    std::string* target = &key;
    bool quoted = false;
    // Inside quotes, blanks belong to the word. An unclosed quote runs to the end of the text.
    while (pos < text.size() && (quoted || (text[pos] != ' ' && text[pos] != '\t'))) {
      char ch = text[pos++];
      // Other backslashes are kept literally. Only a backslash before a quote escapes it.
      if (quoted && ch == '\\' && pos < text.size() && text[pos] == '"') {
        *target += text[pos++];  // \" inside quotes
      } else if (ch == '"') {
        // The quote marks themselves are dropped and may appear mid-word, so `a"b c"d` yields the
        // single word `ab cd`.
        quoted = !quoted;
      } else if (!quoted && ch == '=' && target == &key) {
        target = &value;
      } else {
        *target += ch;
      }
    }
    // A word with '=' but nothing before it, such as `=x`, gives ("", "x"), exactly like a bare
    // `x`.
    if (target == &key) {
      out.emplace_back("", std::move(key));
    } else {
      out.emplace_back(std::move(key), std::move(value));
    }
  }
  return out;
}

std::optional<std::int32_t> Colour(std::string_view text) {
  // Only the exact form #RRGGBB is accepted. For example, "#FF0000" parses to 0xFF0000 (16711680).
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // A partial parse, such as "#12G456" stopping at G, is rejected by the end check.
  if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
  return value;
}

// Comma-separated integers ("6,2"); nothing when one is not a number.
std::optional<std::vector<std::int32_t>> Numbers(std::string_view text) {
  std::vector<std::int32_t> out;
  while (true) {
    auto comma = text.find(',');
    // Each item is trimmed, so "6, 2" gives {6, 2}. An empty item, as in "6," or ",2", makes the
    // whole list fail.
    std::string_view one = plat::TrimBlanks(text.substr(0, comma));
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(one.data(), one.data() + one.size(), value);
    if (one.empty() || ec != std::errc() || end != one.data() + one.size()) return std::nullopt;
    out.push_back(value);
    // The last item has no comma after it, which ends the loop.
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// Wildcard match of a file name: '*' any run, '?' one byte.
bool Matches(std::string_view pattern, std::string_view name) {
  // Matching recurses byte by byte and is case-sensitive.
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // The '*' tries every split, including the empty run and the whole rest. For example, "*.txt"
    // against "a.txt" succeeds at skip 1.
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty() || (pattern[0] != '?' && pattern[0] != name[0])) return false;
  return Matches(pattern.substr(1), name.substr(1));
}

// The reader parses one source file into the shared TitleSource. The constructor splits the text
// into lines once; afterwards a single cursor, index_, is advanced by Read and by every part that
// consumes following lines (topics, rubric rows, media text).
class Reader {
 public:
  Reader(std::string_view text, std::string name, std::string folder, TitleSource& out,
         std::vector<Diagnostic>& diagnostics, int depth)
      : name_(std::move(name)),
        folder_(std::move(folder)),
        out_(out),
        diagnostics_(diagnostics),
        depth_(depth) {
    std::size_t pos = 0;
    // "a\r\nb\n" becomes "a", "b", "". An empty text still yields one empty line. The `<=`
    // together with the break after the last piece ensures the final line is always pushed.
    while (pos <= text.size()) {
      auto end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // The lines are views into the text passed to the constructor, so that text must outlive the
      // reader. ParseSource keeps it alive for the whole reading.
      lines_.push_back(line);
      if (end == text.size()) break;
      pos = end + 1;
    }
  }

  bool Read() {
    while (index_ < lines_.size()) {
      std::string_view line = plat::TrimBlanks(lines_[index_]);
      // Line numbers are 1-based and taken before the cursor moves, because the handlers called
      // below may move it further.
      int number = static_cast<int>(index_) + 1;
      ++index_;
      // Top-level blank lines and comments are skipped before the code-page check, so comments may
      // hold any character.
      if (line.empty() || line[0] == '#') continue;
      // The untrimmed line is checked so that reported columns count leading blanks too.
      CheckCodePage(lines_[index_ - 1], number);
      // Any line starting with "@topic" opens a topic; whatever follows those six characters,
      // trimmed, is taken as its context string.
      if (StartsWith(line, "@topic")) {
        ReadTopic(plat::TrimBlanks(line.substr(6)), number);
      } else if (line[0] == '@') {
        Directive(line, number);
      } else {
        Error(number, "text outside a topic");
      }
    }
    // Reading continues after errors so that every mistake in the file is reported. The result is
    // false if any error occurred here or in an included file.
    return ok_;
  }

 private:
  // Error returns void, so handlers write `return Error(...)` to abandon the current directive or
  // field after reporting it.
  void Error(int line, std::string message) {
    diagnostics_.push_back({name_, line, std::move(message)});
    ok_ = false;
  }

  std::string Host(std::string_view relative) const {
    std::string path(relative);
    // Backslashes become slashes. For example, with folder "src", "pics\a.bmp" becomes
    // "src/pics/a.bmp". A leading '/' keeps the path as given.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path[0] == '/') return path;
    return (std::filesystem::path(folder_) / path).string();
  }

  void Directive(std::string_view line, int number) {
    // The directive name runs up to the first blank. With no blank, rest is empty.
    auto space = line.find_first_of(" \t");
    std::string_view name = line.substr(0, space);
    std::string_view rest =
        space == std::string_view::npos ? std::string_view() : plat::TrimBlanks(line.substr(space));
    if (name == "@caption" || name == "@copyright") {
      out_.meta[std::string(name.substr(1))] = Unquote(rest);
    } else if (name == "@style") {
      auto words = Words(rest);
      // The style name must be the first word and must be bare (no '=').
      if (words.empty() || !words[0].first.empty()) return Error(number, "@style needs a name");
      StyleSource style;
      style.name = words[0].second;
      for (std::size_t i = 1; i < words.size(); ++i) {
        const auto& [key, value] = words[i];
        if (key.empty() && value == "bold")
          style.flags |= 1;
        else if (key.empty() && value == "italic")
          style.flags |= 2;
        else if (key.empty() && value == "underline")
          style.flags |= 4;
        else if (key == "face")
          style.face = value;
        else if (key == "size") {
          // Stray text after the digits, or a size of zero or less, is rejected.
          auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), style.size);
          if (ec != std::errc() || end != value.data() + value.size() || style.size <= 0) {
            return Error(number, "bad size '" + value + "'");
          }
        } else if (key == "color" || key == "bg") {
          auto colour = Colour(value);
          if (!colour) return Error(number, "bad colour '" + value + "'");
          (key == "color" ? style.colour : style.background) = *colour;
        } else if (key == "space" || key == "indent") {
          auto numbers = Numbers(value);
          // The space attribute takes two numbers (before, after) and indent takes three (left,
          // right, first line); Defaults relies on these exact counts.
          std::size_t want = key == "space" ? 2 : 3;
          if (!numbers || numbers->size() != want)
            return Error(number, "bad " + key + " '" + value + "'");
          (key == "space" ? style.space : style.indent) = std::move(*numbers);
        } else {
          // A bare word other than bold, italic or underline is reported by its own text.
          return Error(number, "unknown style attribute '" + (key.empty() ? value : key) + "'");
        }
      }
      // Duplicates are checked only after all attributes parse, so a bad attribute is reported
      // first. A style's number is its position plus one (see Styles), so declaration order
      // matters.
      for (const auto& existing : out_.styles) {
        if (existing.name == style.name)
          return Error(number, "style '" + style.name + "' defined twice");
      }
      out_.styles.push_back(std::move(style));
    } else if (name == "@wordwheel") {
      auto words = Words(rest);
      if (words.empty() || !words[0].first.empty() || words[0].second.empty()) {
        return Error(number, "@wordwheel needs a name");
      }
      WheelSource wheel{words[0].second, "", {name_, number}};
      for (std::size_t i = 1; i < words.size(); ++i) {
        // Any word other than tra=..., bare words included, is an error. A repeated tra keeps the
        // last value.
        if (words[i].first != "tra") return Error(number, "unknown word-wheel attribute");
        wheel.tra = words[i].second;
      }
      out_.wheels.push_back(std::move(wheel));
    } else if (name == "@list") {
      // The split is at the first '=', so the expression may itself contain '='. The expression is
      // stored as text together with its location.
      auto eq = rest.find('=');
      if (eq == std::string_view::npos) return Error(number, "@list needs 'name = expression'");
      std::string listName(plat::TrimBlanks(rest.substr(0, eq)));
      if (listName.empty()) return Error(number, "@list needs a name");
      out_.lists.push_back(
          {listName, std::string(plat::TrimBlanks(rest.substr(eq + 1))), {name_, number}});
    } else if (name == "@baggage") {
      auto eq = rest.find('=');
      if (eq == std::string_view::npos) return Error(number, "@baggage needs 'name = file'");
      std::string bagName(plat::TrimBlanks(rest.substr(0, eq)));
      // Baggage names must be non-empty and printable ASCII, excluding space.
      bool ascii = !bagName.empty() && std::all_of(bagName.begin(), bagName.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F;
      });
      if (!ascii) return Error(number, "baggage names are ASCII without spaces");
      // "@out/..." names a file that an earlier build step made in the title's side folder
      // (the disk folder); it is resolved when the title is built.
      std::string file = Unquote(rest.substr(eq + 1));
      // Plain file names are resolved against this file's folder now. "@out/" names are kept as
      // written.
      out_.baggage.push_back(
          {bagName, StartsWith(file, "@out/") ? file : Host(file), {name_, number}});
    } else if (name == "@numbering") {
      auto words = Words(rest);
      // Exactly one word, wheel=NAME, is accepted. A later @numbering replaces the earlier wheel
      // name and location.
      if (words.size() != 1 || words[0].first != "wheel")
        return Error(number, "@numbering wheel=NAME");
      out_.numberingWheel = words[0].second;
      out_.numberingWhere = {name_, number};
    } else if (name == "@rubrics") {
      Rubrics(rest, number);
    } else if (name == "@include") {
      Include(Unquote(rest), number);
    } else {
      Error(number, "unknown directive '" + std::string(name) + "'");
    }
  }

  // "@rubrics file=NAME [header=FILE]", then one indented line per row:
  // ID "text" [parent=ID] [list=EXPRESSION]; a parent comes before its children.
  void Rubrics(std::string_view rest, int number) {
    // The header file is resolved like other host paths, while file= is kept as written.
    RubricTree tree;
    tree.where = {name_, number};
    for (const auto& [key, value] : Words(rest)) {
      if (key == "file") {
        tree.file = value;
      } else if (key == "header") {
        tree.header = Host(value);
      } else {
        // Unlike @style, an unknown attribute here is reported and reading goes on.
        Error(number, "unknown @rubrics attribute '" + (key.empty() ? value : key) + "'");
      }
    }
    // Reading continues even without file=, so the indented rows are still consumed rather than
    // reported as text outside a topic.
    if (tree.file.empty()) Error(number, "@rubrics needs file=NAME");
    std::set<std::int32_t> ids;
    while (index_ < lines_.size()) {
      std::string_view raw = lines_[index_];
      std::string_view line = plat::TrimBlanks(raw);
      // The row block ends at the first blank line or the first unindented line. That line is left
      // for Read, so an unindented '#' comment also ends the block.
      if (line.empty() || (raw[0] != ' ' && raw[0] != '\t')) break;
      // After the increment the cursor equals this row's 1-based line number.
      int at = static_cast<int>(++index_);
      if (line[0] == '#') continue;
      auto words = Words(line);
      RubricNode node;
      node.where = {name_, at};
      bool good = words.size() >= 2 && words[0].first.empty() && words[1].first.empty();
      if (good) {
        const std::string& id = words[0].second;
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), node.id);
        // Ids must be positive integers with nothing after the digits.
        good = ec == std::errc() && end == id.data() + id.size() && node.id > 0;
      }
      if (!good) {
        Error(at, "a rubric row is: NUMBER \"text\" [parent=NUMBER] [list=EXPRESSION]");
        continue;
      }
      node.text = words[1].second;
      for (std::size_t i = 2; i < words.size(); ++i) {
        const auto& [key, value] = words[i];
        if (key == "parent") {
          auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), node.parent);
          // Only ids already accepted count as parents. This forces parents above children and
          // rules out a row naming itself. A bad parent is reported, reset to 0, and the row is
          // kept.
          if (ec != std::errc() || end != value.data() + value.size() || !ids.count(node.parent)) {
            Error(at, "parent '" + value + "' is not a rubric row above");
            node.parent = 0;
          }
        } else if (key == "list") {
          node.list = value;
        } else {
          Error(at, "unknown rubric attribute '" + (key.empty() ? value : key) + "'");
        }
      }
      // A repeated id drops its row. Its earlier twin stays.
      if (!ids.insert(node.id).second) {
        Error(at, "rubric " + std::to_string(node.id) + " given twice");
        continue;
      }
      tree.nodes.push_back(std::move(node));
    }
    // The tree is stored even when some of its rows were rejected.
    out_.rubrics.push_back(std::move(tree));
  }

  void Include(const std::string& pattern, int number) {
    // Each include level passes depth_ + 1, so at most 16 levels nest below the outermost file.
    if (depth_ >= 16) return Error(number, "includes nested too deep");
    std::filesystem::path full(Host(pattern));
    std::vector<std::string> files;
    std::string leaf = full.filename().string();
    // Wildcards count only in the last path component; the folder part is used literally.
    if (leaf.find_first_of("*?") == std::string::npos) {
      files.push_back(full.string());
    } else {
      std::error_code ec;
      // With the error_code overload, a folder that cannot be listed gives no entries. Such a
      // folder, or a pattern matching nothing, includes no files and reports nothing.
      for (const auto& entry : std::filesystem::directory_iterator(full.parent_path(), ec)) {
        if (Matches(leaf, entry.path().filename().string())) files.push_back(entry.path().string());
      }
      // Sorting gives a fixed inclusion order whatever order the folder listing returns.
      std::sort(files.begin(), files.end());
    }
    for (const auto& file : files) {
      std::string why;
      auto text = ReadNamedFile(file, why);
      if (!text) {
        Error(number, "cannot read included file '" + file + "': " + why);
        continue;
      }
      // The included file appends to the same TitleSource. Its own folder becomes its base for
      // relative paths, and its diagnostics carry its path. Its failure marks this file as failed.
      if (!ParseSource(*text, file, std::filesystem::path(file).parent_path().string(), out_,
                       diagnostics_, depth_ + 1)) {
        ok_ = false;
      }
    }
  }

  text::StyleResolver Styles() const {
    // The lambda captures this, so it is valid only while the reader lives. Only styles declared
    // before the topic in reading order, earlier includes counted, resolve, and the first match
    // wins.
    return [this](std::string_view name) -> std::optional<std::int32_t> {
      for (std::size_t i = 0; i < out_.styles.size(); ++i) {
        if (out_.styles[i].name == name) return static_cast<std::int32_t>(i + 1);
      }
      return std::nullopt;
    };
  }

  text::StyleDefaults Defaults() const {
    return [this](text::Paragraph& p) {
      // Style 0 or any number out of range leaves the paragraph untouched.
      if (p.style < 1 || static_cast<std::size_t>(p.style) > out_.styles.size()) return;
      const StyleSource& style = out_.styles[static_cast<std::size_t>(p.style - 1)];
      // For example, space=6,2 sets spaceBefore 6 and spaceAfter 2. Directive guarantees two
      // numbers whenever space is non-empty.
      if (!style.space.empty()) p.spaceBefore = style.space[0], p.spaceAfter = style.space[1];
      if (!style.indent.empty()) {
        p.indentLeft = style.indent[0], p.indentRight = style.indent[1];
        p.indentFirst = style.indent[2];
      }
    };
  }

  void Region(std::vector<text::Paragraph>& target, std::string_view text, int firstLine) {
    text::ParseError parseError;
    // firstLine is handed to the parser; its error line is then reported under this file's name.
    auto paragraphs = text::ParseRegion(text, Styles(), firstLine, &parseError, Defaults());
    // On a parse error the target keeps what it had.
    if (!paragraphs) return Error(parseError.line, parseError.message);
    target = std::move(*paragraphs);
  }

  // Every text a title keeps comes from a line of its source, so a line holding a character
  // that code page 1251 lacks is an error there (comments are not kept and not checked).
  void CheckCodePage(std::string_view line, int number) {
    std::size_t position = 0;
    // Columns count code points from 1, not bytes. Only the first offending character of a line is
    // reported.
    int column = 1;
    while (position < line.size()) {
      std::size_t start = position;
      // Decode advances position. An undecodable sequence is skipped rather than reported, since
      // ParseSource has already validated the whole text.
      auto c = plat::utf8::Decode(line, position);
      if (c && plat::cp1251::FromUnicode(*c) < 0) {
        char code[16];
        // This prints at least four uppercase hex digits, for example U+00E9.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
        return Error(number, "column " + std::to_string(column) + ": '" +
                                 std::string(line.substr(start, position - start)) + "' (" + code +
                                 ") has no form in code page 1251");
      }
      ++column;
    }
  }

  void ReadTopic(std::string_view ctx, int startLine) {
    TopicSource topic;
    topic.where = {name_, startLine};
    topic.ctx = std::string(ctx);
    bool asciiCtx =
        !topic.ctx.empty() && std::all_of(topic.ctx.begin(), topic.ctx.end(), [](char c) {
          return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F &&
                 c != ';';
        });
    // A bad context string is reported, but the topic is still read and stored.
    if (!asciiCtx) Error(startLine, "a context string is ASCII without spaces or ';'");
    enum class Section { Fields, Heading, Body } section = Section::Fields;
    std::string regionText;
    int regionLine = 0;
    // Only heading and body text is parsed. The collected text then goes to the region of the
    // section that was open, and the buffer is emptied for the next one.
    auto closeRegion = [&]() {
      if (section == Section::Heading) Region(topic.content.heading, regionText, regionLine);
      if (section == Section::Body) Region(topic.content.body, regionText, regionLine);
      regionText.clear();
    };
    bool ended = false;
    while (index_ < lines_.size()) {
      std::string_view raw = lines_[index_];
      std::string_view line = plat::TrimBlanks(raw);
      int number = static_cast<int>(index_) + 1;
      ++index_;
      // "@end" is recognised in every section, so no heading or body can contain it alone on a
      // line. A nested "@topic" is not recognised and becomes part of this topic.
      if (line == "@end") {
        ended = true;
        break;
      }
      if (line == "heading:" || line == "body:") {
        closeRegion();
        // A second "body:" or "heading:" replaces the earlier one, because Region assigns its
        // target.
        section = line == "heading:" ? Section::Heading : Section::Body;
        // The region's text starts on the line after the marker.
        regionLine = number + 1;
        continue;
      }
      // Region lines are kept raw: indentation, blank lines and '#' lines all reach the parser and
      // are all code-page checked.
      if (section != Section::Fields) {
        CheckCodePage(raw, number);
        regionText.append(raw);
        regionText += '\n';
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      CheckCodePage(raw, number);
      Field(topic, line, number);
    }
    // Without @end the topic swallows the rest of the file. It is still stored, and the error
    // points at its @topic line.
    closeRegion();
    if (!ended) Error(startLine, "topic '" + topic.ctx + "' has no @end");
    out_.topics.push_back(std::move(topic));
  }

  void Field(TopicSource& topic, std::string_view line, int number) {
    if (line == "nobrowse") {
      topic.flags |= topic_flag::kNoBrowse;
      return;
    }
    if (line == "popup") {
      // A popup is always also excluded from browsing.
      topic.flags |= topic_flag::kPopup | topic_flag::kNoBrowse;
      return;
    }
    auto colon = line.find(':');
    if (colon == std::string_view::npos)
      return Error(number, "unknown topic field '" + std::string(line) + "'");
    std::string_view name = plat::TrimBlanks(line.substr(0, colon));
    std::string value(plat::TrimBlanks(line.substr(colon + 1)));
    if (name == "title") {
      topic.title = value;
    } else if (name == "data") {
      topic.data = value;
    } else if (name == "tags") {
      // Quotes are dropped and key=value words are rejoined. For example, `a "b c" k=v` gives "a",
      // "b c" and "k=v".
      for (auto& [key, word] : Words(value))
        topic.tags.push_back(key.empty() ? word : key + "=" + word);
    } else if (name == "no") {
      std::int32_t n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // The topic number must be a non-negative integer with nothing after it.
      if (ec != std::errc() || end != value.data() + value.size() || n < 0) {
        return Error(number, "bad topic number '" + value + "'");
      }
      topic.number = n;
    } else if (StartsWith(name, "key ")) {
      KeyLine key;
      // The word-wheel name is whatever follows "key " before the colon, as in "key index: apple".
      key.wheel = std::string(plat::TrimBlanks(name.substr(4)));
      key.where = {name_, number};
      // The last " @" splits off an anchor. For example, "apple pie @sec2" gives text "apple pie"
      // and anchor "sec2".
      auto at = value.rfind(" @");
      if (at != std::string::npos) {
        key.anchor = std::string(plat::TrimBlanks(std::string_view(value).substr(at + 2)));
        value = std::string(plat::TrimBlanks(std::string_view(value).substr(0, at)));
      }
      if (value.empty()) return Error(number, "empty key");
      // Readers take an entry into a 255-byte buffer with its terminating zero; a longer key would
      // come back cut and then be found nowhere in the key index.
      if (plat::cp1251::FromUtf8(value).size() > kMaxKeyBytes) {
        return Error(
            number, "key longer than " + std::to_string(kMaxKeyBytes) + " bytes in code page 1251");
      }
      key.text = value;
      topic.keys.push_back(std::move(key));
    } else if (name == "media") {
      // Without "<<", the value is the media name or text on this line.
      if (!StartsWith(value, "<<")) {
        topic.media = value;
        return;
      }
      // "<<END" makes END the line that closes the text. That line is compared trimmed.
      std::string terminator = value.substr(2);
      std::string media;
      bool closed = false;
      while (index_ < lines_.size()) {
        // After the post-increment, index_ is this line's 1-based number, which is what the
        // code-page check receives.
        std::string_view raw = lines_[index_++];
        if (plat::TrimBlanks(raw) == terminator) {
          closed = true;
          break;
        }
        CheckCodePage(raw, static_cast<int>(index_));
        // The lines are joined with CRLF, keeping their indentation and adding no trailing line
        // break.
        if (!media.empty()) media += "\r\n";
        media.append(raw);
      }
      // Without its closing line, the media text has consumed the rest of the file and is
      // discarded.
      if (!closed) return Error(number, "media text without its '" + terminator + "' line");
      topic.media = std::move(media);
      topic.mediaIsText = true;
    } else if (name == "media-file") {
      std::string why;
      // The file is read as raw bytes, relative to this source's folder. Later media or media-file
      // fields overwrite earlier ones.
      auto bytes = ReadNamedFile(Host(value), why);
      if (!bytes) return Error(number, "cannot read media file '" + value + "': " + why);
      topic.media = std::move(*bytes);
      topic.mediaIsText = false;
    } else {
      Error(number, "unknown topic field '" + std::string(name) + "'");
    }
  }

  // This is the file's name as used in every diagnostic and recorded location.
  std::string name_;
  // Host resolves relative paths against this folder.
  std::string folder_;
  // This object is shared with every included file's reader, which appends to it directly.
  TitleSource& out_;
  std::vector<Diagnostic>& diagnostics_;
  int depth_;
  // The views point into the constructor's text; see the constructor.
  std::vector<std::string_view> lines_;
  // This is the next unread line. Read, ReadTopic, Rubrics and the media heredoc all advance it,
  // so each consumes the lines it owns.
  std::size_t index_ = 0;
  // Once cleared, it stays cleared for the rest of the file.
  bool ok_ = true;
};

}  // namespace

std::optional<std::string> ReadNamedFile(const std::string& hostPath, std::string& why) {
  std::error_code ec;
  auto status = std::filesystem::status(hostPath, ec);
  // Any failure to get the status is reported as a missing file.
  if (ec || !std::filesystem::exists(status)) {
    why = "no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    why = "a folder, not a file";
    return std::nullopt;
  }
  // A pipe or a device would block the build or never end.
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a plain file";
    return std::nullopt;
  }
  // The deleter closes the file on every return below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(hostPath.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    why = "cannot be opened";
    return std::nullopt;
  }
  std::string bytes;
  char chunk[65536];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) bytes.append(chunk, got);
  if (std::ferror(file.get())) {
    why = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

bool ParseSource(std::string_view text, const std::string& name, const std::string& folder,
                 TitleSource& out, std::vector<Diagnostic>& diagnostics, int depth) {
  if (!ValidUtf8(text)) {
    diagnostics.push_back({name, 0, "the source is not valid UTF-8"});
    return false;
  }
  Reader reader(text, name, folder, out, diagnostics, depth);
  return reader.Read();
}

}  // namespace mv::compiler
