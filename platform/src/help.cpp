// Help requests over pages of the program's own: "help\N.html" and "help\N.txt" beside the help
// file. Popups show an entry's text in a message box; topics open its page in the browser.
#include "plat/help.h"

#include <optional>
#include <string>

#include "host_effects.h"
#include "plat/message_box.h"
#include "plat/path.h"
#include "plat/shell.h"
#include "plat/stream.h"

namespace plat {
namespace {

struct HelpEntry {
  std::string title;
  std::string text;
};

// "N.txt": the title on the first line, the text after it (code page 1251, CR LF).
std::optional<HelpEntry> ReadEntry(const std::string& folder, std::uint32_t context) {
  std::optional<std::string> content = ReadWholeFile(folder + std::to_string(context) + ".txt");
  if (!content) return std::nullopt;
  HelpEntry entry;
  std::size_t end = content->find('\n');
  entry.title = content->substr(0, end);
  if (!entry.title.empty() && entry.title.back() == '\r') entry.title.pop_back();
  if (end != std::string::npos) entry.text = content->substr(end + 1);
  while (!entry.text.empty() && (entry.text.back() == '\n' || entry.text.back() == '\r')) {
    entry.text.pop_back();
  }
  return entry;
}

// A file address the browser takes: bytes outside the safe set are escaped.
std::string FileAddress(const std::string& hostPath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : hostPath) {
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (safe) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool ShowEntryBox(const HelpEntry& entry) {
  ShowMessageBox(entry.text, entry.title, message_box::kIconInformation);
  return true;
}

}  // namespace

bool IsPopupHelpContext(std::uint32_t context) {
  switch (context) {
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 51:
    case 52:
    case 53:
    case 60:
    case 81:
      return true;
    default:
      return false;
  }
}

bool ShowHelp(std::string_view helpFile, std::uint32_t context, HelpStyle style) {
  std::optional<bool> standIn = wm::StandInFor(
      {EffectKind::Help, std::string(helpFile), context, static_cast<std::uint32_t>(style)});
  std::string folder = std::string(FolderOf(helpFile)) + "help\\";
  std::optional<HelpEntry> entry = ReadEntry(folder, context);
  // A popup is a window of the program: shown in every run, scripted ones included.
  if (style == HelpStyle::Popup && entry) return ShowEntryBox(*entry);
  if (standIn) return *standIn;
  std::string page = folder + (entry ? std::to_string(context) : std::string("index")) + ".html";
  if (std::optional<std::string> host = ResolvePath(page); host && FileExists(page)) {
    if (OpenUrl(FileAddress(*host))) return true;
  }
  // Nothing opens pages: the entry's text still reaches the reader.
  return entry ? ShowEntryBox(*entry) : false;
}

}  // namespace plat
