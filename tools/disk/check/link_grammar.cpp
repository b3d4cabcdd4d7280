// Following links the way the program does, against the checked disks.
#include "link_grammar.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>

#include "keyword_tables.h"
#include "mv/title.h"
#include "pending_sections.h"
#include "plat/cp1251.h"
#include "window/dib.h"
#include "window/dib_jpeg.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

// Link text arrives as UTF-8, but titles and descriptions are searched with its code page 1251
// form, so every lookup below passes through here first.
std::string Cp(std::string_view utf8) {
  return plat::cp1251::FromUtf8(utf8);
}

// A name resolves when the title knows it either as a topic context (a topic number of 0 or more)
// or as an address. A null title, such as one that did not open, resolves nothing, so every link
// into it is reported.
bool Resolves(mv::Title* title, std::string_view utf8) {
  if (!title) return false;
  std::string cp = Cp(utf8);
  return title->TopicFromContext(cp) >= 0 || title->AddrFromContext(cp) != mv::Addr::None;
}

// "http://host/..." (or https) and "mailto:user@host".
bool WellFormedAddress(std::string_view address) {
  // The host needs at least one dot and only letters, digits, dots and hyphens, with no dot at
  // either end. For example, "example.com" passes, while "localhost" and "a.b." fail.
  auto hostPart = [](std::string_view host) {
    if (host.empty() || host.find('.') == std::string_view::npos) return false;
    for (char c : host) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return host.front() != '.' && host.back() != '.';
  };
  for (std::string_view scheme : {"http://", "https://"}) {
    if (address.starts_with(scheme)) {
      std::string_view rest = address.substr(scheme.size());
      return hostPart(rest.substr(0, rest.find('/')));
    }
  }
  // The text after the 7 characters of "mailto:" needs one or more characters before '@' and a
  // valid host after it. So "mailto:@a.b" fails, because its '@' sits at position 0.
  if (address.starts_with("mailto:")) {
    std::string_view rest = address.substr(7);
    auto at = rest.find('@');
    return at != std::string_view::npos && at > 0 && hostPart(rest.substr(at + 1));
  }
  return false;
}

// A picture read the way the program reads it when it lays a topic out: its header only.
class StoredPictureReader : public ByteReader {
 public:
  // Owning the stored file through the shared pointer keeps it open for as long as the header
  // reader uses it. Read sizes are narrowed to 32 bits for the stored-file call.
  explicit StoredPictureReader(std::shared_ptr<mv::Baggage> stored) : stored_(std::move(stored)) {}
  long Read(void* buffer, long size) override {
    return stored_->Read(buffer, static_cast<std::int32_t>(size));
  }

 private:
  std::shared_ptr<mv::Baggage> stored_;
};

class DiskPictureReader : public ByteReader {
 public:
  // A file that does not open makes every read answer 0 bytes, so its header fails to read.
  // Existence has already been checked with Resolve before this reader is built.
  explicit DiskPictureReader(const fs::path& file) : in_(file, std::ios::binary) {}
  long Read(void* buffer, long size) override {
    if (!in_) return 0;
    in_.read(static_cast<char*>(buffer), size);
    return static_cast<long>(in_.gcount());
  }

 private:
  std::ifstream in_;
};

}  // namespace

LinkGrammar::LinkGrammar(CheckContext& context, const DiskFolder& disk)
    : context_(context), disk_(disk) {}

// The result is empty when the section is listed in kPendingSections for that file (names compared
// with SameName) or is found in the file's description. Otherwise it says whether the file or the
// section is missing.
std::string LinkGrammar::Section(std::string_view file, std::string_view section) {
  for (const auto& pending : kPendingSections) {
    if (pending.file == file && SameName(pending.section, section)) return {};
  }
  const Description* description = context_.DescriptionOf(disk_.root, file);
  if (!description) return std::string(file) + " is missing";
  if (!description->document.Find(Cp(section))) {
    return "no section " + std::string(section) + " in " + std::string(file);
  }
  return {};
}

// Only the given disk's main title lexo.m14 is searched, and a miss is reported with that disk's
// number.
std::string LinkGrammar::Plain(std::string_view ctx, const DiskFolder& disk) {
  auto main = context_.TitleOf(disk.root, "lexo.m14");
  if (!Resolves(main.get(), ctx)) {
    return "'" + std::string(ctx) + "' names no topic of disk " + std::to_string(disk.number) +
           "'s main title";
  }
  return {};
}

std::string LinkGrammar::Problem(std::string_view link, mv::Title* popupTitle) {
  if (link.empty()) return {};
  const DiskFolder* disk = &disk_;
  // A leading "-digit" picks the disk the rest is followed on. For example, "-2abc" checked from
  // disk 1 follows "abc" on disk 2, while "-9" or the disk's own number stay on this disk.
  if (link.size() >= 2 && link[0] == '-' && std::isdigit(static_cast<unsigned char>(link[1]))) {
    int number = link[1] - '0';
    link.remove_prefix(2);
    if (number != 9 && number != disk_.number) {
      disk = nullptr;
      for (const auto& other : context_.Disks()) {
        if (other.number == number) disk = &other;
      }
      // Only numbers 1 and 2 are accepted. A valid number whose folder is not among the checked
      // disks is passed without a finding.
      if (number < 1 || number > 2) return "disk " + std::to_string(number) + " does not exist";
      if (!disk) return {};  // the other disk is not among the folders checked
    }
    // The rest is checked by a grammar bound to the other disk with no popup title, so a '?' there
    // is looked up in that disk's main title.
    if (disk != &disk_) {
      LinkGrammar other(context_, *disk);
      return other.Problem(link, nullptr);
    }
  }
  // A bare "-2" leaves nothing to follow.
  if (link.empty()) return {};
  auto media = context_.TitleOf(disk->root, "Media.m14");
  auto main = context_.TitleOf(disk->root, "lexo.m14");
  const char first = link[0];
  // "a;b": both are followed.
  if (first != '$' && first != '*' && first != '#' && first != '?' && first != '+' &&
      first != '&') {
    // Only links without a prefix character split at ';'. The first half is checked first and its
    // problem wins; otherwise the rest is checked the same way, so "a;b;c" checks a, then b, then
    // c.
    if (auto semicolon = link.find(';'); semicolon != std::string_view::npos) {
      std::string problem = Problem(link.substr(0, semicolon), popupTitle);
      return problem.empty() ? Problem(link.substr(semicolon + 1), popupTitle) : problem;
    }
  }
  // The head is everything before the first comma, prefix character included, and the section is
  // what follows it. For example, "*pic,Sec" gives the head "*pic" and the section "Sec"; with no
  // comma the section is empty.
  std::string_view head = link.substr(0, link.find(','));
  std::string_view section = link.find(',') == std::string_view::npos
                                 ? std::string_view()
                                 : link.substr(link.find(',') + 1);
  switch (first) {
    case '#':
      // For '#' the whole text after the prefix is looked up, comma included.
      return Resolves(media.get(), link.substr(1))
                 ? std::string()
                 : "'" + std::string(link) + "' names no media topic";
    case '$':
      // While a timeline title is checked, a '$' head is first looked up in that title, with any
      // section taken from inter.txt. Otherwise '$' falls through and is checked like '*', against
      // the media title and datanew.txt.
      if (ownPictures_ && Resolves(ownPictures_, head)) {
        return section.empty() ? std::string() : Section("inter.txt", section);
      }
      [[fallthrough]];
    case '*':
      if (!Resolves(media.get(), head)) return "'" + std::string(head) + "' names no media topic";
      return section.empty() ? std::string() : Section("datanew.txt", section);
    case '=':
      // The section looked up in it.txt is the text after the comma, or, without a comma, the head
      // minus its '='. So "=Foo" checks [Foo] and "=x,Bar" checks [Bar].
      return Section("it.txt", section.empty() ? head.substr(1) : section);
    case '?': {
      mv::Title* in = popupTitle ? popupTitle : main.get();
      return Resolves(in, head.substr(1)) ? std::string()
                                          : "popup '" + std::string(head) + "' names no topic";
    }
    case '+':
    case '&': {
      // The body has the form "name|n,kind". The name ends at the first '|' or ','. The number is
      // read only when the '|' comes before the comma, so "+war|2,tl" gives "war", 2 and "tl". A
      // link without a comma has an empty kind, which matches no table word, so it is reported.
      std::string_view body = link.substr(1);
      std::string_view name = body.substr(0, body.find_first_of("|,"));
      std::string_view kind = body.find(',') == std::string_view::npos
                                  ? std::string_view()
                                  : body.substr(body.find(',') + 1);
      int number = -1;
      if (auto bar = body.find('|'); bar != std::string_view::npos && bar < body.find(',')) {
        number = std::atoi(std::string(body.substr(bar + 1)).c_str());
      }
      int kindNumber = FindWord(kTimelineKinds, kind);
      if (kindNumber < 0) return "timeline link kind '" + std::string(kind) + "' is not known";
      if (kind == "tl" || kind == "d3") {
        std::string problem = Section("inter.txt", name);
        if (!problem.empty()) return problem;
        const Description* inter = context_.DescriptionOf(disk->root, "inter.txt");
        const IniSection* described = inter ? inter->document.Find(Cp(name)) : nullptr;
        if (!described) return {};  // pending
        // Without a number the key is "TL"; otherwise it is the number plus one, so "|0" reads TL1
        // and "|2" reads TL3.
        std::string key = number >= 0 ? "TL" + std::to_string(number + 1) : "TL";
        const IniEntry* entry = described->Find(key);
        if (!entry) return "no key " + key + " in [" + std::string(name) + "] of inter.txt";
        const char* cursor = entry->value.c_str();
        // The position file is the quoted field after five skipped fields. If the value runs out
        // first, the cursor is null, the file name stays empty and the key is reported. The file
        // is resolved under the disk's Data folder.
        for (int i = 0; i < 5 && cursor; ++i) cursor = lexo::SkipField(cursor);
        std::string file;
        if (cursor) lexo::ReadQuoted(cursor, &file, 255);
        if (file.empty() || !CheckContext::Resolve(disk->root / "Data", file)) {
          return key + " of [" + std::string(name) + "] names no position file";
        }
        return {};
      }
      // Apart from tl and d3, only the stat and inter kinds are followed, each as a section named
      // by the link's name. The other known kinds pass.
      if (kind == "stat") return Section("stat.txt", name);
      if (kind == "inter") return Section("inter.txt", name);
      return {};
    }
    default:
      break;
  }
  // A link starting with these two bytes is a web or mail address; both bytes are dropped before
  // the address is checked. Any other link is a plain context of the chosen disk's main title.
  if (link.starts_with("\xC2\xA4")) {
    return WellFormedAddress(link.substr(2))
               ? std::string()
               : "'" + std::string(link) + "' is not a well-formed address";
  }
  return Plain(link, *disk);
}

std::string LinkGrammar::EventProblem(std::string_view text, mv::Title* panelTitle) {
  // Events starting with ')' or '^' are not checked. For '+' and '?', the context runs from after
  // the prefix up to the first ';', so "+ctx;hint" looks up "ctx" in the panel's title; a null
  // panel title reports it.
  if (text.empty() || text[0] == ')' || text[0] == '^') return {};
  if (text[0] == '+' || text[0] == '?') {
    std::string_view ctx = text.substr(
        1, text.find(';') == std::string_view::npos ? std::string_view::npos : text.find(';') - 1);
    if (!Resolves(panelTitle, ctx))
      return "'" + std::string(text) + "' names no topic of the panel's title";
    return {};
  }
  // A plain event's context ends at the first ';' or ','. Text after a comma names a circle
  // picture, so "ctx,red" needs Data\Interf\krug\red.bmp before "ctx" is looked up in the main
  // title.
  std::string_view ctx = text.substr(0, text.find_first_of(";,"));
  if (auto comma = text.find(','); comma != std::string_view::npos) {
    std::string krug = "Interf\\krug\\" + std::string(text.substr(comma + 1)) + ".bmp";
    if (!CheckContext::Resolve(disk_.root / "Data", krug)) return "no circle " + krug;
  }
  return Plain(ctx, disk_);
}

// Pictures are read as JPEG: "!" names from the title's stored files, others from the disk. A
// picture whose header does not read (a BMP under a JPEG name, a cut file) shows the blank one.
std::string LinkGrammar::PictureProblem(std::string_view name, mv::Title& title) {
  const std::string quoted = "picture '" + std::string(name) + "'";
  // The JPEG name test comes before any lookup, so a picture failing it is never opened.
  if (!IsJpegName(name)) return quoted + " is not a JPEG";
  std::string key;
  std::unique_ptr<ByteReader> reader;
  // A "!" name is opened as a stored file of the title, using the name without '!'. Its cache key
  // joins the title path and the name, so the same stored name in two titles is read twice.
  if (name.starts_with('!')) {
    auto stored = title.OpenBaggage(Cp(name.substr(1)));
    if (!stored) return quoted + " is not stored in the title";
    key = title.Path() + "|" + std::string(name);
    reader = std::make_unique<StoredPictureReader>(std::move(stored));
  } else {
    auto file = CheckContext::Resolve(disk_.root, name);
    if (!file) return quoted + " is not on the disk";
    key = file->string();
    reader = std::make_unique<DiskPictureReader>(*file);
  }
  // Articles name the same pictures again and again; each is read once.
  auto [slot, fresh] = readable_.try_emplace(key, false);
  if (fresh) slot->second = ReadJpegSize(*reader).has_value();
  if (!slot->second) return quoted + " does not read as a JPEG: the blank picture shows";
  return {};
}

// Embedded windows: the media window, or the media marks box whose entries "label|#link" name
// topics of the media title.
std::string LinkGrammar::WindowProblem(std::string_view className, std::string_view parameter) {
  // QRSTMCI is accepted without looking at its parameter; any class other than these two is
  // reported.
  if (className == "QRSTMCI") return {};
  if (className != "QREWRBT") {
    return "embedded window class '" + std::string(className) + "' is not QRSTMCI or QREWRBT";
  }
  auto media = context_.TitleOf(disk_.root, "Media.m14");
  // The parameter is split at ';', and empty entries from ";;" or a trailing ';' are skipped. The
  // min keeps the last entry, which has no ';', from overrunning. An entry without '|' has an
  // empty link and is reported. For example, "Map|#m1;Film|#f2" checks m1 and f2.
  while (!parameter.empty()) {
    std::string_view entry = parameter.substr(0, parameter.find(';'));
    parameter.remove_prefix(std::min(parameter.size(), entry.size() + 1));
    if (entry.empty()) continue;
    auto bar = entry.find('|');
    std::string_view link =
        bar == std::string_view::npos ? std::string_view() : entry.substr(bar + 1);
    if (!link.starts_with('#') || !Resolves(media.get(), link.substr(1))) {
      return "media marks entry '" + std::string(entry) + "' names no media topic";
    }
  }
  return {};
}

void LinkGrammar::CheckTitle(const fs::path& file) {
  auto title = mv::Title::Open(file.string());
  if (!title) {
    context_.Report(file, 0, "", "", "does not open as a title");
    return;
  }
  const std::string name = file.filename().string();
  const bool dictionary = name.starts_with("Dic") || name.starts_with("dic");
  // In dictionaries '?' popups come from the main title; elsewhere from the title itself.
  mv::Title* popups = dictionary ? nullptr : title.get();
  // Only titles named "tl….m14" set the title used for '$' lookups. It is cleared when the title
  // is done, so later titles do not inherit it.
  const bool timeline = name.starts_with("tl") && name.ends_with(".m14");
  ownPictures_ = timeline ? title.get() : nullptr;
  for (mv::TopicNo no = 0; no < title->TopicCount(); ++no) {
    auto content = title->Content(no);
    auto record = title->Topic(no);
    // Topics lacking either content or a topic record are skipped.
    if (!content || !record) continue;
    for (auto* region : {&content->heading, &content->body}) {
      for (const auto& paragraph : *region) {
        for (const auto& item : paragraph.items) {
          if (item.kind == mv::text::Item::Kind::Picture) {
            std::string problem = PictureProblem(item.text, *title);
            if (!problem.empty()) context_.Report(file, 0, "", record->ctx, problem);
          }
          if (item.kind == mv::text::Item::Kind::Window) {
            std::string problem = WindowProblem(item.text, item.parameter);
            if (!problem.empty()) context_.Report(file, 0, "", record->ctx, problem);
          }
          std::vector<std::string> links;
          // Of an item's own link only the command kind is followed; every picture area's text is
          // followed too. All findings carry the topic's context string.
          if (item.link.kind == mv::text::Link::Kind::Command) links.push_back(item.link.target);
          for (const auto& area : item.areas) links.push_back(area.text);
          for (const auto& link : links) {
            std::string problem = Problem(link, popups);
            if (!problem.empty()) context_.Report(file, 0, "", record->ctx, problem);
          }
        }
      }
    }
  }
  ownPictures_ = nullptr;
}

}  // namespace lexo::disk
