// Step `help`: the program's help pages from demo/help/help.txt, entries "[N] Title" followed by
// paragraphs. Each entry becomes help/N.html (UTF-8 HTML, for topics opened in the browser) and
// help/N.txt (the title line, then the text, code page 1251, for popups); help/index.html lists
// them all.
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>

#include "common/step.h"

namespace lexo::disk {
namespace {

// place is the entry's "[N]" header line; RunHelp uses it to locate conversion errors.
struct HelpEntry {
  std::string title;
  std::vector<std::string> paragraphs;
  SourcePlace place;
};

// Works byte by byte, so UTF-8 sequences pass through unchanged: none of their bytes match these
// ASCII characters. The output serves both element text and double-quoted attribute values.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Only the title is escaped here, so callers must escape text inside body themselves.
std::string Page(std::string_view title, std::string_view body) {
  return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         Escaped(title) +
         "</title>\n<style>body{font-family:sans-serif;max-width:46em;margin:2em auto;"
         "line-height:1.5;color:#222}h1{color:#1e4a80}a{color:#1e4a80}</style>\n</head>\n"
         "<body>\n" +
         std::string(body) + "</body>\n</html>\n";
}

// Parses the source; false after reporting a problem.
bool Parse(StepContext& context, const std::string& text, const std::string& shown,
           std::map<int, HelpEntry>& entries) {
  HelpEntry* current = nullptr;
  std::string paragraph;
  auto flush = [&] {
    if (current && !paragraph.empty()) current->paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  int lineNumber = 0;
  std::size_t at = 0;
  bool ok = true;
  // The <= bound makes the text after the last newline a final line, even if empty. Setting at
  // past the size ends the loop.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      flush();
      std::size_t close = line.find(']');
      int number = 0;
      // Parses the digits between '[' and ']'. "[12] Search" yields 12. "[1a]" fails because
      // parsing stops before ']', "[0]" fails the positive-number test, and with no ']' the range
      // is empty.
      auto [stop, problem] = std::from_chars(
          line.data() + 1, line.data() + (close == std::string::npos ? 1 : close), number);
      if (close == std::string::npos || problem != std::errc() || stop != line.data() + close ||
          number <= 0) {
        context.Error({shown, lineNumber, 1}, "an entry starts with [N] and a title");
        ok = false;
        current = nullptr;
        continue;
      }
      // Only leading spaces are stripped from the title; trailing ones stay.
      std::string title = line.substr(close + 1);
      title.erase(0, title.find_first_not_of(' '));
      if (title.empty() || entries.contains(number)) {
        context.Error({shown, lineNumber, 1},
                      title.empty() ? "the entry has no title" : "the entry number is taken");
        ok = false;
        current = nullptr;
        continue;
      }
      // The pointer stays valid while later entries are inserted, because std::map insertion moves
      // no elements.
      current = &entries[number];
      current->title = title;
      current->place = {shown, lineNumber, 1};
    } else if (line.find_first_not_of(" \t") == std::string::npos) {
      flush();
    } else if (!current) {
      // '#' comments are recognised only while no entry is current. Inside an entry, such a line
      // is text.
      if (line[0] != '#') {
        context.Error({shown, lineNumber, 1}, "text before the first entry");
        ok = false;
      }
    } else {
      // Lines of one paragraph join with single spaces: "a" then "b" gives "a b".
      if (!paragraph.empty()) paragraph += ' ';
      paragraph += line;
    }
  }
  // The last paragraph has no blank line after it, so it is flushed here.
  flush();
  return ok;
}

bool RunHelp(StepContext& context) {
  const auto source = context.SourceRoot() / "help" / "help.txt";
  std::ifstream in(source, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // Reading through the buffer iterator leaves the stream state alone, so this catches a failed
  // open. An empty readable file passes and yields only an empty index.
  if (!in && text.empty()) {
    context.Error("cannot read " + context.Shown(source));
    return false;
  }
  std::map<int, HelpEntry> entries;
  // Any parse error stops the step before a single page is written.
  if (!Parse(context, text, context.Shown(source), entries)) return false;
  const auto folder = context.DiskRoot() / "help";
  // The map is ordered by number, so pages and index items come out ascending.
  std::string index = "<h1>Справка</h1>\n<ul>\n";
  for (const auto& [number, entry] : entries) {
    std::string body = "<h1>" + Escaped(entry.title) + "</h1>\n";
    std::string plain = entry.title + "\n";
    for (const std::string& p : entry.paragraphs) {
      body += "<p>" + Escaped(p) + "</p>\n";
      plain += "\n" + p + "\n";
    }
    body += "<p><a href=\"index.html\">Содержание справки</a></p>\n";
    // If the text cannot be converted, this entry gets no .html, .txt or index line; the error
    // points at its header.
    DiskTextResult converted = ToDiskText(plain);
    if (converted.error) {
      context.Error(entry.place, converted.message);
      continue;
    }
    std::string name = std::to_string(number);
    index += "<li><a href=\"" + name + ".html\">" + Escaped(entry.title) + "</a></li>\n";
    // If the HTML write fails, the .txt write is not attempted.
    if (!context.Output().Write(folder / (name + ".html"), Page(entry.title, body)) ||
        !context.Output().Write(folder / (name + ".txt"), converted.bytes)) {
      context.Error(context.Output().LastError());
    }
  }
  index += "</ul>\n";
  if (!context.Output().Write(folder / "index.html", Page("Справка", index))) {
    context.Error(context.Output().LastError());
  }
  return true;
}

// Step `tour`: the built-in tour script, copied into the program's resources.
bool RunTour(StepContext& context) {
  // The script is copied byte for byte, with no conversion.
  const auto source = context.SourceRoot() / "tour" / "tour.lvs";
  std::ifstream in(source, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (!in && text.empty()) {
    context.Error("cannot read " + context.Shown(source));
    return false;
  }
  if (!context.Output().Write(context.DiskRoot() / "resources" / "tour" / "tour.lvs", text)) {
    context.Error(context.Output().LastError());
  }
  return true;
}

// Each registration object adds its step to the table by name, so this file provides two steps.
const StepRegistration kHelp{{"help", "help pages and popup texts from demo/help", &RunHelp}};
const StepRegistration kTour{{"tour", "the tour script from demo/tour", &RunTour}};

}  // namespace
}  // namespace lexo::disk
