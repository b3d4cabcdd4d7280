// The content model's two parsers (the source form the compiler reads, the canonical form
// titles store) and the writer of the canonical form.
#include "mv/mvtext.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "morph/fold.h"
#include "plat/cp1251.h"

namespace mv::text {
namespace {

// U+FFFC, the Unicode object replacement character, stands for pictures and embedded windows in
// plain text.
constexpr char32_t kObjectCharacter = 0xFFFC;

// The key is filled only by an unquoted '=' inside the token, so key=value splits there.
struct Token {
  std::string key;  // empty for a positional value
  std::string value;
};

// Parses one paragraph's joined text: an optional header in brackets, then text with tags in
// braces, doubled braces and backslash escapes. Characters gather in run_ and are flushed as one
// text item before each tag. Each text item carries the format on top of formats_ and the open
// link_.
class ParagraphParser {
 public:
  ParagraphParser(std::string_view text, std::vector<std::size_t> lineStarts, int firstLine,
                  const StyleResolver& styles, const StyleDefaults& defaults, ParseError* error)
      : s_(text),
        lineStarts_(std::move(lineStarts)),
        firstLine_(firstLine),
        styles_(styles),
        defaults_(defaults),
        error_(error) {}

  bool Parse(Paragraph& p) {
    // The bottom entry is the paragraph's plain format, so formats_.back() always exists. Each
    // open tag stacks one more entry on it.
    formats_.push_back({});
    // Only a '[' as the very first character begins a header. A later '[' is plain text, and a
    // leading literal one must be written "\[".
    if (!s_.empty() && s_[0] == '[' && !ParseHeader(p)) return false;
    while (pos_ < s_.size()) {
      char ch = s_[pos_];
      if (ch == '{') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '{') {
          run_ += '{';
          pos_ += 2;
        } else if (!ParseTag(p)) {
          return false;
        }
      } else if (ch == '}') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '}') {
          run_ += '}';
          pos_ += 2;
        } else {
          return Fail("a lone '}' (write '}}')");
        }
      } else if (ch == '\\') {
        if (!ParseEscape(run_)) return false;
      } else {
        // Control bytes below 0x20, tabs included, become spaces. Other bytes, UTF-8 sequences
        // included, pass through unchanged.
        run_ += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
        ++pos_;
      }
    }
    // Text left at the end becomes the last item before the checks for unclosed formatting and
    // links.
    Flush(p);
    if (formats_.size() > 1) return Fail("formatting left open at the paragraph end");
    if (link_.kind != Link::Kind::None) return Fail("link left open at the paragraph end");
    return true;
  }

 private:
  bool Fail(std::string message) {
    if (error_) {
      int line = firstLine_;
      for (std::size_t i = 0; i < lineStarts_.size() && lineStarts_[i] <= pos_; ++i) {
        line = firstLine_ + static_cast<int>(i);
      }
      error_->line = line;
      error_->message = std::move(message);
    }
    return false;
  }

  // An empty run adds nothing, so tags that follow each other produce no empty text items.
  void Flush(Paragraph& p) {
    if (run_.empty()) return;
    Item item;
    item.kind = Item::Kind::Text;
    item.text = std::move(run_);
    item.format = formats_.back();
    item.link = link_;
    // A moved-from string's content is unspecified, so run_ is cleared to make the next run start
    // empty.
    run_.clear();
    p.items.push_back(std::move(item));
  }

  // Reads the escape at pos_ into out and moves past it. A backslash, '[' or '"' after the
  // backslash stands for itself.
  bool ParseEscape(std::string& out) {
    if (pos_ + 1 >= s_.size()) return Fail("'\\' at the end of the text");
    char next = s_[pos_ + 1];
    if (next == '\\' || next == '[' || next == '"') {
      out += next;
      pos_ += 2;
      return true;
    }
    // \x takes exactly two hex digits, read as a code page 1251 byte and appended as the matching
    // character in UTF-8. "\x4" or "\xZZ" fails as an unknown escape.
    if (next == 'x' && pos_ + 4 <= s_.size()) {
      unsigned value = 0;
      auto [end, ec] = std::from_chars(s_.data() + pos_ + 2, s_.data() + pos_ + 4, value, 16);
      if (ec == std::errc() && end == s_.data() + pos_ + 4) {
        morph::AppendUtf8(out, plat::cp1251::ToUnicode(static_cast<unsigned char>(value)));
        pos_ += 4;
        return true;
      }
    }
    return Fail("unknown escape '\\" + std::string(1, next) + "'");
  }

  static bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

  // Tokens of a tag or paragraph header up to `close`; pos_ ends after it.
  bool ReadTokens(char close, std::vector<Token>& tokens) {
    while (true) {
      while (pos_ < s_.size() && IsSpace(s_[pos_])) ++pos_;
      // A tag or header that runs to the end of the text is an error naming the missing closer.
      if (pos_ >= s_.size()) return Fail(std::string("missing '") + close + "'");
      if (s_[pos_] == close) {
        ++pos_;
        return true;
      }
      Token token;
      std::string* target = &token.value;
      // Quoted text may hold spaces and the closing character, and one token may mix quoted and
      // unquoted pieces: a"b c"d is the single value "ab cd".
      while (pos_ < s_.size() && !IsSpace(s_[pos_]) && s_[pos_] != close) {
        char ch = s_[pos_];
        if (ch == '"') {
          ++pos_;
          while (true) {
            if (pos_ >= s_.size()) return Fail("unterminated quoted text");
            if (s_[pos_] == '"') {
              ++pos_;
              break;
            }
            if (s_[pos_] == '\\') {
              if (!ParseEscape(*target)) return false;
            } else {
              *target += s_[pos_++];
            }
          }
        } else if (ch == '=' && target == &token.value && token.key.empty()) {
          // Only the first '=' outside quotes splits, since the key is set from then on. a=b=c
          // gives key "a" and value "b=c", and "x"=y gives key "x".
          token.key = std::move(token.value);
          token.value.clear();
          ++pos_;
        } else {
          *target += ch;
          ++pos_;
        }
      }
      tokens.push_back(std::move(token));
    }
  }

  // The whole text must be a decimal number, sign allowed; empty text fails.
  static std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }

  // Empty text gives an empty list rather than a failure. "1,,2" fails on the empty piece, while a
  // trailing comma as in "1," is ignored and gives {1}.
  static std::optional<std::vector<std::int32_t>> Numbers(std::string_view text) {
    std::vector<std::int32_t> out;
    while (!text.empty()) {
      auto comma = text.find(',');
      auto value = Number(text.substr(0, comma));
      if (!value) return std::nullopt;
      out.push_back(*value);
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    return out;
  }

  // Exactly '#' and six hex digits, so "#FF0000" gives 0xFF0000.
  static std::optional<std::int32_t> Colour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
    return value;
  }

  bool ParseHeader(Paragraph& p) {
    ++pos_;
    std::vector<Token> tokens;
    if (!ReadTokens(']', tokens)) return false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const Token& t = tokens[i];
      if (t.key.empty()) {
        if (t.value == "nowrap") {
          p.nowrap = true;
        } else if (t.value == "row") {
          // "row" marks a table row with a single zero width unless widths= already set them. A
          // widths= later in the header replaces that zero.
          if (p.rowWidths.empty()) p.rowWidths.push_back(0);
        } else if (i == 0) {
          std::optional<std::int32_t> id;
          if (t.value.size() > 1 && t.value[0] == '#') {
            id = Number(std::string_view(t.value).substr(1));
          } else if (styles_) {
            id = styles_(t.value);
          }
          if (!id) return Fail("unknown style '" + t.value + "'");
          p.style = *id;
          // Defaults are applied right after the style is set, so attributes that follow it in the
          // header override them.
          if (defaults_) defaults_(p);
        } else {
          return Fail("unknown paragraph attribute '" + t.value + "'");
        }
        continue;
      }
      if (t.key == "align") {
        if (t.value == "left")
          p.align = Align::Left;
        else if (t.value == "center")
          p.align = Align::Center;
        else if (t.value == "right")
          p.align = Align::Right;
        else if (t.value == "justify")
          p.align = Align::Justify;
        else
          return Fail("bad align '" + t.value + "'");
      } else if (t.key == "indent" || t.key == "space" || t.key == "widths") {
        auto values = Numbers(t.value);
        // indent needs exactly three numbers (left, right, first line), space exactly two (before,
        // after), and widths at least one.
        std::size_t want = t.key == "indent" ? 3 : t.key == "space" ? 2 : 0;
        if (!values || (want && values->size() != want) || values->empty()) {
          return Fail("bad " + t.key + " '" + t.value + "'");
        }
        if (t.key == "indent") {
          p.indentLeft = (*values)[0], p.indentRight = (*values)[1], p.indentFirst = (*values)[2];
        } else if (t.key == "space") {
          p.spaceBefore = (*values)[0], p.spaceAfter = (*values)[1];
        } else {
          p.rowWidths = *values;
        }
      } else if (t.key == "tabs") {
        std::string_view rest = t.value;
        while (!rest.empty()) {
          auto comma = rest.find(',');
          std::string_view one = rest.substr(0, comma);
          TabStop stop;
          // A trailing r, c or l sets the stop's kind, so "720c" gives position 720 with kind 'c'.
          // Without a letter the kind keeps TabStop's default.
          if (!one.empty() && (one.back() == 'r' || one.back() == 'c' || one.back() == 'l')) {
            stop.kind = one.back();
            one.remove_suffix(1);
          }
          auto value = Number(one);
          if (!value) return Fail("bad tabs '" + t.value + "'");
          stop.position = *value;
          p.tabs.push_back(stop);
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
      } else if (t.key == "bg") {
        auto colour = Colour(t.value);
        if (!colour) return Fail("bad colour '" + t.value + "'");
        p.background = *colour;
      } else {
        return Fail("unknown paragraph attribute '" + t.key + "'");
      }
    }
    return true;
  }

  // A close must match the innermost open tag, so formats can't overlap: "{b}{i}x{/b}" fails. A
  // formats_ size below 2 means only the base format is left.
  bool CloseFormat(std::string_view name) {
    if (formats_.size() < 2 || openTags_.empty() || openTags_.back() != name) {
      return Fail("'{/" + std::string(name) + "}' closes nothing open");
    }
    formats_.pop_back();
    openTags_.pop_back();
    return true;
  }

  bool ParseTag(Paragraph& p) {
    ++pos_;
    std::vector<Token> tokens;
    if (!ReadTokens('}', tokens)) return false;
    // The tag name must be the first token and must have no key.
    if (tokens.empty() || !tokens[0].key.empty()) return Fail("empty tag");
    std::string name = tokens[0].value;
    std::vector<Token> args(tokens.begin() + 1, tokens.end());
    // positional counts only unkeyed arguments, so {pict a align=left b} has "b" at index 1. named
    // returns the first argument with the given key.
    auto positional = [&](std::size_t index) -> const std::string* {
      std::size_t seen = 0;
      for (const auto& a : args) {
        if (a.key.empty() && seen++ == index) return &a.value;
      }
      return nullptr;
    };
    auto named = [&](std::string_view key) -> const std::string* {
      for (const auto& a : args) {
        if (a.key == key) return &a.value;
      }
      return nullptr;
    };

    if (name == "b" || name == "i" || name == "u" || name == "font") {
      // Pending text is flushed under the old format before the new one is pushed. The new format
      // starts as a copy of the current top, so nested tags add to each other.
      Flush(p);
      Format f = formats_.back();
      if (name == "b") f.bold = true;
      if (name == "i") f.italic = true;
      if (name == "u") f.underline = true;
      if (name == "font") {
        if (auto face = named("face")) f.face = *face;
        if (auto size = named("size")) {
          double value = 0;
          auto [end, ec] = std::from_chars(size->data(), size->data() + size->size(), value);
          // A size must be a positive number that takes the whole value, such as 10.5.
          if (ec != std::errc() || end != size->data() + size->size() || value <= 0) {
            return Fail("bad font size '" + *size + "'");
          }
          f.size = value;
        }
        if (auto colour = named("color")) {
          auto value = Colour(*colour);
          if (!value) return Fail("bad colour '" + *colour + "'");
          f.colour = *value;
        }
      }
      formats_.push_back(f);
      openTags_.push_back(name);
      return true;
    }
    if (name == "/b" || name == "/i" || name == "/u" || name == "/font") {
      Flush(p);
      return CloseFormat(std::string_view(name).substr(1));
    }
    if (name == "jump" || name == "link") {
      // Links don't nest. The target is the first positional argument, and the link applies to all
      // text flushed until the matching close.
      if (link_.kind != Link::Kind::None) return Fail("a link inside a link");
      const std::string* target = positional(0);
      if (!target || target->empty()) return Fail("'{" + name + "}' without a target");
      Flush(p);
      link_.kind = name == "jump" ? Link::Kind::Jump : Link::Kind::Command;
      link_.target = *target;
      if (auto hash = named("hash")) {
        std::uint32_t value = 0;
        // An unparsable hash leaves 0, since from_chars doesn't change the value on failure. An
        // unparsable addr becomes -1.
        std::from_chars(hash->data(), hash->data() + hash->size(), value);
        link_.hash = value;
      }
      if (auto addr = named("addr")) link_.addr = Number(*addr).value_or(-1);
      return true;
    }
    if (name == "/jump" || name == "/link") {
      auto want = name == "/jump" ? Link::Kind::Jump : Link::Kind::Command;
      // A close must match the open link's kind: {/link} can't end a {jump}.
      if (link_.kind != want) return Fail("'{" + name + "}' closes nothing open");
      Flush(p);
      link_ = {};
      return true;
    }
    // Every remaining tag is a single non-text item, so pending text goes first.
    Flush(p);
    Item item;
    if (name == "tab" || name == "br" || name == "cell") {
      item.kind = name == "tab"  ? Item::Kind::Tab
                  : name == "br" ? Item::Kind::LineBreak
                                 : Item::Kind::Cell;
      // {cell} is allowed only once the header has made the paragraph a row through "row" or
      // widths=.
      if (item.kind == Item::Kind::Cell && p.rowWidths.empty())
        return Fail("'{cell}' outside a row");
    } else if (name == "anchor") {
      const std::string* ctx = named("ctx");
      if (!ctx || ctx->empty()) return Fail("'{anchor}' without ctx=");
      item.kind = Item::Kind::Anchor;
      item.text = *ctx;
    } else if (name == "pict") {
      const std::string* picture = positional(0);
      if (!picture || picture->empty()) return Fail("'{pict}' without a picture name");
      item.kind = Item::Kind::Picture;
      item.text = *picture;
      // A picture's link comes only from its own jump=, link=, hash= and addr= attributes; a text
      // link open around it is not applied. Positional arguments after the picture name are
      // ignored.
      for (const auto& a : args) {
        if (a.key.empty()) continue;
        if (a.key == "align") {
          if (a.value == "inline")
            item.pictureAlign = PictureAlign::Inlined;
          else if (a.value == "left")
            item.pictureAlign = PictureAlign::Left;
          else if (a.value == "center")
            item.pictureAlign = PictureAlign::Center;
          else if (a.value == "right")
            item.pictureAlign = PictureAlign::Right;
          else
            return Fail("bad picture align '" + a.value + "'");
        } else if (a.key == "link") {
          item.link.kind = Link::Kind::Command;
          item.link.target = a.value;
        } else if (a.key == "jump") {
          item.link.kind = Link::Kind::Jump;
          item.link.target = a.value;
        } else if (a.key == "hash") {
          std::uint32_t value = 0;
          std::from_chars(a.value.data(), a.value.data() + a.value.size(), value);
          item.link.hash = value;
        } else if (a.key == "addr") {
          item.link.addr = Number(a.value).value_or(-1);
        } else if (a.key == "hot") {
          if (a.value != "206") return Fail("bad hot '" + a.value + "' (only 206)");
          item.pictureHotspot = true;
        } else if (a.key == "area") {
          // An area is "left,top,right,bottom:text", so "0,0,10,20:Help" gives that box and the
          // text "Help". A missing colon, or any count of numbers other than four, fails.
          auto colon = a.value.find(':');
          auto box = colon == std::string::npos ? std::nullopt : Numbers(a.value.substr(0, colon));
          if (!box || box->size() != 4) return Fail("bad area '" + a.value + "'");
          item.areas.push_back(
              {(*box)[0], (*box)[1], (*box)[2], (*box)[3], a.value.substr(colon + 1)});
        } else {
          return Fail("unknown picture attribute '" + a.key + "'");
        }
      }
    } else if (name == "ew") {
      const std::string* windowClass = positional(0);
      const std::string* parameter = positional(1);
      const std::string* size = positional(2);
      if (!windowClass || !parameter || !size)
        return Fail("'{ew}' needs a class, a parameter and WxH");
      // The size is "WxH", split at the first 'x': "200x100" gives width 200 and height 100. Both
      // must be positive.
      auto x = size->find('x');
      auto w = x == std::string::npos ? std::nullopt : Number(std::string_view(*size).substr(0, x));
      auto h =
          x == std::string::npos ? std::nullopt : Number(std::string_view(*size).substr(x + 1));
      if (!w || !h || *w <= 0 || *h <= 0) return Fail("bad window size '" + *size + "'");
      item.kind = Item::Kind::Window;
      item.text = *windowClass;
      item.parameter = *parameter;
      item.width = *w;
      item.height = *h;
    } else {
      return Fail("unknown tag '{" + name + "}'");
    }
    p.items.push_back(std::move(item));
    if (name == "br") SkipLineJoinAfterBreak();
    return true;
  }

  // A source line that ends in "{br}" goes on on the next line: the blank the lines were
  // joined with would otherwise indent the new line by one space.
  void SkipLineJoinAfterBreak() {
    // Lines "abc{br}" and "def" join as "abc{br} def" with line starts {0, 8}. After the tag pos_
    // is 7, the blank is skipped to 8 where a line starts, so the next text begins at "def".
    // Blanks after {br} within one source line are kept.
    std::size_t at = pos_;
    while (at < s_.size() && IsSpace(s_[at])) ++at;
    bool joined = std::any_of(lineStarts_.begin(), lineStarts_.end(),
                              [&](std::size_t start) { return start > pos_ && start <= at; });
    if (joined) pos_ = at;
  }

  // A view of the caller's joined text, which must outlive the parser. styles_ and defaults_ are
  // held by reference on the same terms.
  std::string_view s_;
  // Offsets in s_ where each source line begins, used for error line numbers and for line joins
  // after {br}.
  std::vector<std::size_t> lineStarts_;
  int firstLine_;
  const StyleResolver& styles_;
  const StyleDefaults& defaults_;
  ParseError* error_;
  std::size_t pos_ = 0;
  std::string run_;
  // Holds one more entry than openTags_: the base format plus one per open b, i, u or font tag.
  // openTags_ names each tag so closes can be matched.
  std::vector<Format> formats_;
  std::vector<std::string> openTags_;
  // The link open for the text being read; its kind is None when no link is open.
  Link link_;
};

// --- writer ---

void WriteEscaped(std::string& out, std::string_view text, bool quoted) {
  // Escapes so the parser reads the text back: backslashes are doubled, and a quote is escaped
  // inside quoted values while braces are doubled in running text. A '[' needs no escape because
  // text always follows the written header. The walk goes by character, so multibyte UTF-8
  // sequences are copied whole.
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t start = pos;
    char32_t c = morph::NextCharacter(text, pos);
    if (c == 0x98) {
      out += "\\x98";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (quoted && c == '"') {
      out += "\\\"";
    } else if (!quoted && c == '{') {
      out += "{{";
    } else if (!quoted && c == '}') {
      out += "}}";
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
}

void WriteQuoted(std::string& out, std::string_view text) {
  out += '"';
  WriteEscaped(out, text, true);
  out += '"';
}

// Keeps only the low 24 bits as six uppercase hex digits, so 0xFF0000 gives "#FF0000". The buffer
// holds the '#', six digits and the terminator.
std::string ColourText(std::int32_t colour) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(colour) & 0xFFFFFF);
  return buffer;
}

// Hash and addr are written together whenever either one is set, so a reparse restores both.
void WriteLinkAttributes(std::string& out, const Link& link) {
  if (link.hash != 0 || link.addr != -1) {
    out += " hash=" + std::to_string(link.hash) + " addr=" + std::to_string(link.addr);
  }
}

// The header always opens with "[#" and the style number, so canonical text reparses without a
// style resolver. Fields at their zero or off values are left out.
void WriteParagraph(std::string& out, const Paragraph& p) {
  static constexpr const char* kAlign[] = {"left", "center", "right", "justify"};
  out += "[#" + std::to_string(p.style);
  // kAlign is indexed by the enum's value, so the table's order has to follow Align's.
  if (p.align != Align::Left) out += std::string(" align=") + kAlign[static_cast<int>(p.align)];
  if (p.indentLeft || p.indentRight || p.indentFirst) {
    out += " indent=" + std::to_string(p.indentLeft) + "," + std::to_string(p.indentRight) + "," +
           std::to_string(p.indentFirst);
  }
  if (p.spaceBefore || p.spaceAfter) {
    out += " space=" + std::to_string(p.spaceBefore) + "," + std::to_string(p.spaceAfter);
  }
  if (p.nowrap) out += " nowrap";
  if (!p.tabs.empty()) {
    out += " tabs=";
    for (std::size_t i = 0; i < p.tabs.size(); ++i) {
      if (i) out += ',';
      out += std::to_string(p.tabs[i].position);
      // Stops of kind 'l' are written as the bare position. Other stops carry their kind letter,
      // the form the parser reads back.
      if (p.tabs[i].kind != 'l') out += p.tabs[i].kind;
    }
  }
  // A negative background means none.
  if (p.background >= 0) out += " bg=" + ColourText(p.background);
  // A row paragraph is written with its widths, which the parser takes as marking a row. A bare
  // "row" was read as {0} and goes out as "widths=0".
  if (!p.rowWidths.empty()) {
    out += " widths=";
    for (std::size_t i = 0; i < p.rowWidths.size(); ++i) {
      if (i) out += ',';
      out += std::to_string(p.rowWidths[i]);
    }
  }
  out += ']';

  // Neighbouring text items with equal links share one link span. A text item with another link or
  // with none, or any non-text item, closes the span, so a {tab} inside a link splits it in two.
  const Link* openLink = nullptr;
  for (const Item& item : p.items) {
    const Link* wanted =
        item.kind == Item::Kind::Text && item.link.kind != Link::Kind::None ? &item.link : nullptr;
    if (openLink && (!wanted || !(*wanted == *openLink))) {
      out += openLink->kind == Link::Kind::Jump ? "{/jump}" : "{/link}";
      openLink = nullptr;
    }
    if (wanted && !openLink) {
      out += wanted->kind == Link::Kind::Jump ? "{jump " : "{link ";
      WriteQuoted(out, wanted->target);
      WriteLinkAttributes(out, *wanted);
      out += '}';
      openLink = wanted;
    }
    switch (item.kind) {
      case Item::Kind::Text: {
        const Format& f = item.format;
        // Each text item opens its own font, b, i and u tags and closes them in reverse order, so
        // the output nests correctly whatever the source's nesting was. Bold italic "x" becomes
        // "{b}{i}x{/i}{/b}", with closing built by prepending.
        std::string closing;
        // A size of zero or less and a negative colour count as unset, so a font tag appears only
        // when something is set.
        bool font = !f.face.empty() || f.size > 0 || f.colour >= 0;
        if (font) {
          out += "{font";
          if (!f.face.empty()) {
            out += " face=";
            WriteQuoted(out, f.face);
          }
          if (f.size > 0) {
            char buffer[32];
            // %g writes 10.5 as "10.5" and 12 as "12".
            std::snprintf(buffer, sizeof buffer, " size=%g", f.size);
            out += buffer;
          }
          if (f.colour >= 0) out += " color=" + ColourText(f.colour);
          out += '}';
          closing = "{/font}" + closing;
        }
        if (f.bold) out += "{b}", closing = "{/b}" + closing;
        if (f.italic) out += "{i}", closing = "{/i}" + closing;
        if (f.underline) out += "{u}", closing = "{/u}" + closing;
        WriteEscaped(out, item.text, false);
        out += closing;
        break;
      }
      case Item::Kind::Tab:
        out += "{tab}";
        break;
      case Item::Kind::LineBreak:
        out += "{br}";
        break;
      case Item::Kind::Cell:
        out += "{cell}";
        break;
      case Item::Kind::Anchor:
        out += "{anchor ctx=";
        WriteQuoted(out, item.text);
        out += '}';
        break;
      case Item::Kind::Window:
        out += "{ew ";
        WriteQuoted(out, item.text);
        out += ' ';
        WriteQuoted(out, item.parameter);
        out += ' ' + std::to_string(item.width) + 'x' + std::to_string(item.height) + '}';
        break;
      case Item::Kind::Picture: {
        static constexpr const char* kPictureAlign[] = {"inline", "left", "center", "right"};
        out += "{pict ";
        WriteQuoted(out, item.text);
        // The picture's align is always written, the default included.
        out += std::string(" align=") + kPictureAlign[static_cast<int>(item.pictureAlign)];
        if (item.link.kind != Link::Kind::None) {
          out += item.link.kind == Link::Kind::Jump ? " jump=" : " link=";
          WriteQuoted(out, item.link.target);
          WriteLinkAttributes(out, item.link);
        }
        if (item.pictureHotspot) out += " hot=206";
        for (const Area& a : item.areas) {
          out += " area=";
          // Areas are written quoted as "left,top,right,bottom:text" so that spaces in the text
          // survive.
          WriteQuoted(out, std::to_string(a.left) + "," + std::to_string(a.top) + "," +
                               std::to_string(a.right) + "," + std::to_string(a.bottom) + ":" +
                               a.text);
        }
        out += '}';
        break;
      }
    }
  }
  // A link still open after the last item is closed so the paragraph ends balanced.
  if (openLink) out += openLink->kind == Link::Kind::Jump ? "{/jump}" : "{/link}";
}

// Appends to out only when the paragraph parses. The parser lives only for this call, so the text
// and references it holds stay valid.
bool ParseOneParagraph(std::string_view text, std::vector<std::size_t> lineStarts, int firstLine,
                       const StyleResolver& styles, const StyleDefaults& defaults,
                       ParseError* error, std::vector<Paragraph>& out) {
  Paragraph p;
  ParagraphParser parser(text, std::move(lineStarts), firstLine, styles, defaults, error);
  if (!parser.Parse(p)) return false;
  out.push_back(std::move(p));
  return true;
}

}  // namespace

std::optional<std::vector<Paragraph>> ParseRegion(std::string_view source,
                                                  const StyleResolver& styles, int firstLine,
                                                  ParseError* error,
                                                  const StyleDefaults& defaults) {
  std::vector<Paragraph> out;
  std::string joined;
  std::vector<std::size_t> lineStarts;  // offset in `joined` where each source line begins
  int paragraphLine = firstLine;
  int line = firstLine;
  auto finish = [&]() -> bool {
    // Nothing is pending after a run of blank lines, so extra blank lines add no paragraphs.
    if (joined.empty() && lineStarts.empty()) return true;
    bool ok = ParseOneParagraph(joined, lineStarts, paragraphLine, styles, defaults, error, out);
    joined.clear();
    lineStarts.clear();
    return ok;
  };
  std::size_t pos = 0;
  // The <= gives an empty source, or a last line with no '\n', one pass; the break below ends the
  // loop after the last line.
  while (pos <= source.size()) {
    auto end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view text = source.substr(pos, end - pos);
    // A trailing '\r' from CRLF line endings is dropped.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
    if (blank) {
      if (!finish()) return std::nullopt;
    } else {
      // The first line of a paragraph sets the line its errors count from. Each later line is
      // preceded by the joining space.
      if (lineStarts.empty()) {
        paragraphLine = line;
      } else {
        joined += ' ';
      }
      lineStarts.push_back(joined.size());
      joined.append(text);
    }
    ++line;
    if (end == source.size()) break;
    pos = end + 1;
  }
  if (!finish()) return std::nullopt;
  return out;
}

// Each paragraph becomes a single line under its section's marker line, the form ParseCanonical
// reads.
std::string WriteCanonical(const Content& content) {
  std::string out = "heading:\n";
  for (const auto& p : content.heading) {
    WriteParagraph(out, p);
    out += '\n';
  }
  out += "body:\n";
  for (const auto& p : content.body) {
    WriteParagraph(out, p);
    out += '\n';
  }
  return out;
}

// Each non-empty line is one paragraph of the section named last. Lines count from 1 and blank
// lines are skipped, and a marker seen again appends to its section. With no resolver or defaults,
// styles must be "#n" numbers.
std::optional<Content> ParseCanonical(std::string_view canonical, ParseError* error) {
  Content content;
  std::vector<Paragraph>* region = nullptr;
  int line = 0;
  std::size_t pos = 0;
  StyleResolver none;
  StyleDefaults noDefaults;
  while (pos < canonical.size()) {
    ++line;
    auto end = canonical.find('\n', pos);
    if (end == std::string_view::npos) end = canonical.size();
    std::string_view text = canonical.substr(pos, end - pos);
    pos = end + 1;
    if (text == "heading:") {
      region = &content.heading;
    } else if (text == "body:") {
      region = &content.body;
    } else if (!text.empty()) {
      if (!region) {
        // A paragraph line before any section marker is an error.
        if (error) *error = {line, "text before 'heading:'"};
        return std::nullopt;
      }
      if (!ParseOneParagraph(text, {0}, line, none, noDefaults, error, *region))
        return std::nullopt;
    }
  }
  return content;
}

// Text items give their text, tabs and cells a tab, {br} a newline, and pictures and windows
// U+FFFC; anchors give nothing. Every paragraph ends with a newline.
std::string PlainText(const std::vector<Paragraph>& region) {
  std::string out;
  for (const auto& p : region) {
    for (const auto& item : p.items) {
      switch (item.kind) {
        case Item::Kind::Text:
          out += item.text;
          break;
        case Item::Kind::Tab:
        case Item::Kind::Cell:
          out += '\t';
          break;
        case Item::Kind::LineBreak:
          out += '\n';
          break;
        case Item::Kind::Picture:
        case Item::Kind::Window:
          morph::AppendUtf8(out, kObjectCharacter);
          break;
        case Item::Kind::Anchor:
          break;
      }
    }
    out += '\n';
  }
  return out;
}

namespace {
// A text item counts its UTF-8 code points, which are its bytes other than 10xxxxxx continuation
// bytes: "héllo" is six bytes and five units. Anchors take no unit and every other item one,
// matching the characters PlainText writes for them.
std::int32_t ItemUnits(const Item& item) {
  switch (item.kind) {
    case Item::Kind::Text: {
      std::int32_t count = 0;
      for (char ch : item.text) count += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      return count;
    }
    case Item::Kind::Anchor:
      return 0;
    default:
      return 1;
  }
}
}  // namespace

// Each paragraph adds one unit for its closing newline, so the total equals the number of
// characters PlainText gives for the same region.
std::int32_t UnitCount(const std::vector<Paragraph>& region) {
  std::int32_t units = 0;
  for (const auto& p : region) {
    for (const auto& item : p.items) units += ItemUnits(item);
    ++units;
  }
  return units;
}

// Each anchor's unit is the count of units before it in the region. After a paragraph "ab", an
// anchor opening the next paragraph sits at unit 3: two characters plus the paragraph end.
std::vector<AnchorPlace> Anchors(const std::vector<Paragraph>& region) {
  std::vector<AnchorPlace> out;
  std::int32_t unit = 0;
  for (const auto& p : region) {
    for (const auto& item : p.items) {
      if (item.kind == Item::Kind::Anchor) out.push_back({item.text, unit});
      unit += ItemUnits(item);
    }
    ++unit;
  }
  return out;
}

}  // namespace mv::text
