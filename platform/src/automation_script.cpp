// The script language of scripted runs: one step per line, words separated by blanks, texts in
// double quotes, `#` to the end of the line a comment. Every error is reported with its line.
#include <charconv>
#include <fstream>
#include <sstream>

#include "plat/automation.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/utf8.h"

namespace plat::automation {
namespace {

// Turns script text into Steps. ParseScript cuts the text into lines, and SplitWords breaks each
// line into words that remember whether they were quoted. A fresh LineParser for each non-empty
// line matches the first word against kStepNames and checks the rest for that step kind. Quoted
// texts and names are converted from UTF-8 to code page 1251, the form the runner works in. A bad
// line records its error and parsing goes on, so one pass reports every error; LoadScript reads a
// host file whole and hands it to ParseScript.
struct Word {
  std::string text;
  // Set for a word written in double quotes, even an empty one; steps use it to tell texts from
  // names and keywords, so "ok" is not the keyword ok.
  bool quoted = false;
};

struct NamedKey {
  std::string_view name;
  int key;
};

// Key names beyond single letters, digits and F1 to F12, matched case-sensitively.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", key::kEnter},       {"Escape", key::kEscape},
    {"Tab", key::kTab},           {"Space", key::kSpace},
    {"Backspace", key::kBack},    {"Delete", key::kDelete},
    {"Insert", key::kInsert},     {"Home", key::kHome},
    {"End", key::kEnd},           {"PageUp", key::kPageUp},
    {"PageDown", key::kPageDown}, {"Left", key::kLeft},
    {"Right", key::kRight},       {"Up", key::kUp},
    {"Down", key::kDown},
};

struct StepName {
  std::string_view word;
  StepKind kind;
};

// Words are matched exactly and must be unquoted, so Click or "click" is an unknown step.
constexpr StepName kStepNames[] = {
    {"click", StepKind::Click},
    {"click-link", StepKind::ClickLink},
    {"press", StepKind::Press},
    {"release", StepKind::Release},
    {"move", StepKind::Move},
    {"key", StepKind::Key},
    {"text", StepKind::Text},
    {"wheel", StepKind::Wheel},
    {"wait", StepKind::Wait},
    {"shot", StepKind::Shot},
    {"expect-dialog", StepKind::ExpectDialog},
    {"expect-no-dialog", StepKind::ExpectNoDialog},
    {"expect-box", StepKind::ExpectBox},
    {"expect-clipboard", StepKind::ExpectClipboard},
    {"expect-effect", StepKind::ExpectEffect},
    {"answer", StepKind::Answer},
    {"close", StepKind::Close},
    {"quit", StepKind::Quit},
};

// The kinds expect-effect accepts; the runner's EffectMatches gives each one its meaning.
constexpr std::string_view kEffectKinds[] = {"url", "open", "program", "sound", "help"};

// Splits a line into words; false with a message for an unclosed text or a bad escape.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
  std::size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    // Blanks are spaces, tabs and carriage returns, so lines from CR LF files split the same way;
    // line feeds never reach this function.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
      continue;
    }
    // A # starts a comment only where a word would start; inside an unquoted word, as in
    // Setup.Mode#2, it stays part of the word.
    if (c == '#') break;
    Word word;
    if (c == '"') {
      word.quoted = true;
      ++at;
      bool closed = false;
      while (at < line.size()) {
        char d = line[at++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (at >= line.size() || (line[at] != '"' && line[at] != '\\')) {
            error = "only \\\" and \\\\ may follow a backslash in a text";
            return false;
          }
          d = line[at++];
        }
        word.text += d;
      }
      if (!closed) {
        error = "a text is not closed with \"";
        return false;
      }
    } else {
      // An unquoted word runs to the next blank, quotes included; after a closing quote a new word
      // starts at once, so "a"b gives two words.
      while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
        word.text += line[at++];
      }
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The whole text must be a decimal int: from_chars takes a leading minus but no plus, and empty
// text, trailing characters or overflow give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// UTF-8 to code page 1251; nothing when a character is missing from it.
std::optional<std::string> CodePageText(std::string_view utf8Text) {
  std::string out;
  std::size_t at = 0;
  // Decode moves at past each character; an undecodable sequence and a character that code page
  // 1251 lacks both fail the whole text.
  while (at < utf8Text.size()) {
    std::optional<char32_t> c = utf8::Decode(utf8Text, at);
    int byte = c ? cp1251::FromUnicode(*c) : -1;
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

class LineParser {
 public:
  // Each non-empty line gets its own parser; the words must not be empty, since Parse reads the
  // first one.
  LineParser(std::vector<Word> words, int line) : words_(std::move(words)) { step_.line = line; }

  std::optional<Step> Parse(std::string& error) {
    const std::string& name = words_[0].text;
    const StepName* found = nullptr;
    // A quoted first word never names a step.
    for (const StepName& s : kStepNames) {
      if (s.word == name && !words_[0].quoted) found = &s;
    }
    if (!found) return Fail(error, "unknown step \"" + name + "\"");
    step_.kind = found->kind;
    bool ok = false;
    switch (step_.kind) {
      case StepKind::Click:
        ok = ParseClick(error);
        break;
      case StepKind::Press:
      case StepKind::Release:
      case StepKind::Move:
        // ParsePoint needs at least X and Y; Count then rejects anything after them.
        ok = ParsePoint(1, error) && Count(3, 3, error);
        break;
      case StepKind::Key:
        ok = Count(2, 2, error) && ParseKey(words_[1].text, error);
        break;
      case StepKind::Text:
        ok = Count(2, 2, error) && Text(1, step_.text, error);
        break;
      case StepKind::ClickLink:
        ok = ParseClickLink(error);
        break;
      case StepKind::Wheel:
        ok = Count(2, 2, error) && Integer(1, step_.count, error);
        // A zero count would produce no wheel event, so it is refused; the sign picks the
        // direction.
        if (ok && step_.count == 0) ok = Message(error, "wheel needs a number of notches");
        break;
      case StepKind::Wait:
        ok = Count(2, 2, error) && Integer(1, step_.count, error);
        if (ok && step_.count < 0) ok = Message(error, "wait needs milliseconds, 0 or more");
        break;
      case StepKind::Shot:
        ok = Count(2, 2, error) && ShotName(error);
        break;
      case StepKind::ExpectDialog:
      case StepKind::ExpectNoDialog:
        ok = Count(2, 2, error) && Plain(1, step_.text, error);
        break;
      case StepKind::ExpectBox:
        ok = Count(2, 2, error) && Text(1, step_.text, error);
        break;
      case StepKind::ExpectClipboard:
        // One text per line; the clipboard holds them joined by CR LF.
        ok = Count(2, 64, error);
        for (std::size_t i = 1; ok && i < words_.size(); ++i) {
          std::string line;
          ok = Text(i, line, error);
          if (i > 1) step_.text += "\r\n";
          step_.text += line;
        }
        break;
      case StepKind::ExpectEffect:
        ok = ParseEffect(error);
        break;
      case StepKind::Answer:
        ok = ParseAnswer(error);
        break;
      case StepKind::Close:
        ok = Count(1, 1, error);
        break;
      case StepKind::Quit:
        // Without a number the step keeps the count it started with.
        ok = Count(1, 2, error) && (words_.size() == 1 || Integer(1, step_.count, error));
        break;
    }
    if (!ok) return std::nullopt;
    return step_;
  }

 private:
  static std::optional<Step> Fail(std::string& error, std::string message) {
    error = std::move(message);
    return std::nullopt;
  }
  static bool Message(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }

  // Counts include the step word itself, so Count(2, 2) means exactly one argument.
  bool Count(std::size_t least, std::size_t most, std::string& error) {
    if (words_.size() < least) return Message(error, words_[0].text + ": too few words");
    if (words_.size() > most) return Message(error, words_[0].text + ": too many words");
    return true;
  }

  bool Integer(std::size_t index, int& out, std::string& error) {
    // A quoted word is never read as a number, so "5" fails where 5 passes.
    std::optional<int> value = words_[index].quoted ? std::nullopt : Number(words_[index].text);
    if (!value) return Message(error, "\"" + words_[index].text + "\" is not a whole number");
    out = *value;
    return true;
  }

  bool Text(std::size_t index, std::string& out, std::string& error) {
    // An empty quoted text is accepted and gives an empty string.
    if (!words_[index].quoted) return Message(error, words_[0].text + ": a text in quotes");
    std::optional<std::string> converted = CodePageText(words_[index].text);
    if (!converted) return Message(error, "the text has a character code page 1251 lacks");
    out = std::move(*converted);
    return true;
  }

  bool Plain(std::size_t index, std::string& out, std::string& error) {
    // Names must be unquoted and non-empty, yet they are converted to code page 1251 just as texts
    // are.
    if (words_[index].quoted || words_[index].text.empty()) {
      return Message(error, words_[0].text + ": a name without quotes");
    }
    std::optional<std::string> converted = CodePageText(words_[index].text);
    if (!converted) return Message(error, "the name has a character code page 1251 lacks");
    out = std::move(*converted);
    return true;
  }

  bool ParsePoint(std::size_t index, std::string& error) {
    // Checks that two words exist from index on before reading them as numbers; move 10 20 reads
    // the words at 1 and 2.
    if (words_.size() < index + 2) return Message(error, words_[0].text + ": needs X and Y");
    int x = 0;
    int y = 0;
    if (!Integer(index, x, error) || !Integer(index + 1, y, error)) return false;
    step_.at = Point{x, y};
    return true;
  }

  bool ParseClick(std::string& error) {
    if (words_.size() < 2) return Message(error, "click: needs X Y or DIALOG.OBJECT");
    std::size_t next = 0;
    // A number as the first argument means screen coordinates; anything else must be
    // DIALOG.OBJECT, optionally followed by a quoted row text.
    if (!words_[1].quoted && Number(words_[1].text)) {
      if (!ParsePoint(1, error)) return false;
      next = 3;
    } else {
      if (!ParseObject(words_[1], error)) return false;
      next = 2;
      if (next < words_.size() && words_[next].quoted) {
        std::string row;
        if (!Text(next, row, error)) return false;
        step_.row = std::move(row);
        ++next;
      }
    }
    // Trailing options may come in any order: at most one of right and middle, and double once. So
    // click 5 5 right double is a right double click, while click 5 5 right middle fails.
    for (; next < words_.size(); ++next) {
      const Word& w = words_[next];
      if (!w.quoted && w.text == "right" && step_.button == MouseButton::Left) {
        step_.button = MouseButton::Right;
      } else if (!w.quoted && w.text == "middle" && step_.button == MouseButton::Left) {
        step_.button = MouseButton::Middle;
      } else if (!w.quoted && w.text == "double" && !step_.twice) {
        step_.twice = true;
      } else {
        return Message(error, "click: unexpected \"" + w.text + "\"");
      }
    }
    return true;
  }

  // click-link "TEXT" or click-link to TARGET (quoted or not).
  bool ParseClickLink(std::string& error) {
    if (words_.size() == 2 && words_[1].quoted) return Text(1, step_.text, error);
    if (words_.size() == 3 && !words_[1].quoted && words_[1].text == "to") {
      std::string target;
      if (words_[2].quoted ? !Text(2, target, error) : !Plain(2, target, error)) return false;
      step_.target = std::move(target);
      return true;
    }
    return Message(error, "click-link: needs \"TEXT\" or to TARGET");
  }

  bool ParseObject(const Word& word, std::string& error) {
    std::string_view text = word.text;
    // The first dot splits the dialog from the object, so any later dots stay in the object name;
    // both sides must be non-empty.
    std::size_t dot = text.find('.');
    if (word.quoted || dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
      return Message(error, "click: \"" + word.text + "\" is not DIALOG.OBJECT");
    }
    std::string_view object = text.substr(dot + 1);
    // A #N suffix picks a radio member, N from 1. Setup.Mode#2 gives dialog Setup, object Mode,
    // member 2, while Setup.#2 leaves an empty object and fails.
    if (std::size_t hash = object.find('#'); hash != std::string_view::npos) {
      std::optional<int> member = Number(object.substr(hash + 1));
      if (!member || *member < 1) {
        return Message(error, "click: a radio member is #1 or more");
      }
      step_.member = member;
      object = object.substr(0, hash);
    }
    std::optional<std::string> dialog = CodePageText(text.substr(0, dot));
    std::optional<std::string> name = CodePageText(object);
    if (!dialog || !name || name->empty()) {
      return Message(error, "click: \"" + word.text + "\" is not DIALOG.OBJECT");
    }
    step_.dialog = std::move(*dialog);
    step_.object = std::move(*name);
    return true;
  }

  bool ParseKey(std::string_view keyName, std::string& error) {
    if (words_[1].quoted) return Message(error, "key: a key name without quotes");
    // Peels leading modifiers off one at a time, each allowed once. A + at the very end is not a
    // separator, so ctrl++ leaves + as the key name, which no rule knows.
    while (true) {
      std::size_t plus = keyName.find('+');
      if (plus == std::string_view::npos || plus + 1 == keyName.size()) break;
      std::string_view modifier = keyName.substr(0, plus);
      if (modifier == "ctrl" && !step_.ctrl) {
        step_.ctrl = true;
      } else if (modifier == "alt" && !step_.alt) {
        step_.alt = true;
      } else if (modifier == "shift" && !step_.shift) {
        step_.shift = true;
      } else {
        return Message(error, "key: unknown modifier \"" + std::string(modifier) + "\"");
      }
      keyName.remove_prefix(plus + 1);
    }
    // Single letters must be upper case and digits are written as themselves; the key code is the
    // character itself.
    if (keyName.size() == 1 && keyName[0] >= 'A' && keyName[0] <= 'Z') {
      step_.key = keyName[0];
    } else if (keyName.size() == 1 && keyName[0] >= '0' && keyName[0] <= '9') {
      step_.key = keyName[0];
    } else if (keyName.size() >= 2 && keyName[0] == 'F' && Number(keyName.substr(1)) &&
               *Number(keyName.substr(1)) >= 1 && *Number(keyName.substr(1)) <= 12) {
      // F1 to F12 count on from kF1, so F5 gives kF1 + 4.
      step_.key = key::kF1 + *Number(keyName.substr(1)) - 1;
    } else {
      for (const NamedKey& k : kNamedKeys) {
        if (k.name == keyName) step_.key = k.key;
      }
    }
    // Relies on the key still being 0 when no rule or table entry matched.
    if (step_.key == 0) return Message(error, "key: unknown key \"" + std::string(keyName) + "\"");
    return true;
  }

  bool ShotName(std::string& error) {
    const std::string& name = words_[1].text;
    if (words_[1].quoted || name.empty()) return Message(error, "shot: a name without quotes");
    // Names are limited to ASCII letters, digits, - and _, the characters the runner puts straight
    // into the shot file name.
    for (char c : name) {
      bool fine = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
      if (!fine) return Message(error, "shot: names use letters, digits, - and _");
    }
    step_.text = name;
    return true;
  }

  bool ParseEffect(std::string& error) {
    if (!Count(2, 3, error)) return false;
    bool known = false;
    // The kind must be unquoted and one of kEffectKinds; a target, when given, must be a quoted
    // text.
    for (std::string_view kind : kEffectKinds) known |= kind == words_[1].text;
    if (words_[1].quoted || !known) {
      return Message(error, "expect-effect: url, open, program, sound or help");
    }
    step_.text = words_[1].text;
    if (words_.size() == 3) {
      std::string target;
      if (!Text(2, target, error)) return false;
      step_.target = std::move(target);
    }
    return true;
  }

  bool ParseAnswer(std::string& error) {
    // A quoted word alone is a path for a chooser, menu takes exactly one quoted item, and
    // anything else must be one of the four keywords on its own.
    if (!Count(2, 3, error)) return false;
    const Word& w = words_[1];
    if (w.quoted) {
      if (!Count(2, 2, error) || !Text(1, step_.text, error)) return false;
      step_.answer = AnswerKind::Path;
      return true;
    }
    if (w.text == "menu") {
      if (!Count(3, 3, error) || !Text(2, step_.text, error)) return false;
      step_.answer = AnswerKind::MenuItem;
      return true;
    }
    if (!Count(2, 2, error)) return false;
    if (w.text == "ok") {
      step_.answer = AnswerKind::Ok;
    } else if (w.text == "yes") {
      step_.answer = AnswerKind::Yes;
    } else if (w.text == "no") {
      step_.answer = AnswerKind::No;
    } else if (w.text == "cancel") {
      step_.answer = AnswerKind::Cancel;
    } else {
      return Message(error, "answer: ok, yes, no, cancel, \"PATH\" or menu \"ITEM\"");
    }
    return true;
  }

  std::vector<Word> words_;
  Step step_;
};

}  // namespace

Script ParseScript(std::string_view text, std::string file) {
  Script script;
  script.file = std::move(file);
  int number = 0;
  // The number == 0 test makes empty text still run once, producing a script with no steps and no
  // errors.
  while (!text.empty() || number == 0) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A missing newline makes this the last line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Lines are numbered from 1; LoadScript uses 0 for an error that belongs to no line.
    ++number;
    std::vector<Word> words;
    std::string error;
    if (!SplitWords(line, words, error)) {
      script.errors.push_back({number, error});
    } else if (!words.empty()) {
      LineParser parser(std::move(words), number);
      if (std::optional<Step> step = parser.Parse(error)) {
        script.steps.push_back(std::move(*step));
      } else {
        script.errors.push_back({number, error});
      }
    }
    // A final newline ends the loop here rather than adding an empty last line.
    if (text.empty()) break;
  }
  return script;
}

Script LoadScript(const std::string& hostPath) {
  // Binary mode keeps carriage returns, which SplitWords skips as blanks.
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    Script script;
    script.file = hostPath;
    script.errors.push_back({0, "cannot read the script"});
    return script;
  }
  std::stringstream content;
  content << in.rdbuf();
  return ParseScript(content.str(), hostPath);
}

}  // namespace plat::automation
