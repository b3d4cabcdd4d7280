// Projects: the .mvp file that names a disk's titles, builds each with the compiler, writes
// group and record files and checks the links between the titles.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "mv/compiler.h"
#include "mv/text_fold.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "plat/path.h"
#include "plat/text.h"
#include "source.h"

namespace mv::compiler {
namespace {

// Compiles a project file: each non-comment line declares a disk or program block, a title, a
// group file or a records file, and indented lines fill the last records block. CompileProject
// parses everything first and stops if any line is wrong. It then builds the titles in two passes,
// reopening each built Title and keeping it per disk block as main, media or by name. LinkChecker
// then checks each title's links and data fields against its disk's main and media titles,
// swapping in another numbered disk's titles for "-d" links. Last, group files are written from
// title queries and record files as fixed 272-byte binary records.
struct ProjectTitle {
  std::size_t disk = 0;  // index of the disk block the title was declared in
  // Path of the title's source, joined to the project file's folder rather than the output base.
  std::string source;
  // One of main, media, dictionary, seealso, icon or outline; empty when the title line names no
  // role, and the last role option on the line wins.
  std::string role;
  std::string mainName;  // main=NAME of a see-also title
  std::string output;    // host path
  std::string name;      // output file name as written
  // Project line of the title, for errors reported while building.
  int line = 0;
};

// The main and media titles of one disk block, for links that name the disk.
struct DiskTitles {
  // Null when the block declares no title of that role.
  Title* main = nullptr;
  Title* media = nullptr;
};

// Checks the command links of one title against the main and media titles of its disk; a link
// "-d..." is checked against disk d's titles when the project builds disk d.
class LinkChecker {
 public:
  // The pointers are not owned and either may be null; checks that need a missing title are then
  // skipped. The diagnostics vector must outlive the checker.
  LinkChecker(Title* main, Title* media, std::vector<Diagnostic>& diagnostics)
      : main_(main), media_(media), diagnostics_(diagnostics) {}

  // The numbered disks of the project; without any, "-1", "-2" and "-9" stay on this disk.
  void SetDisks(std::map<int, DiskTitles> disks) { disks_ = std::move(disks); }

  // The data fields of every topic, by the title's role.
  void CheckData(Title& title, const std::string& name, const std::string& role,
                 const std::filesystem::path& diskFolder) {
    std::optional<TopicList> searchable;
    // Only media topics in the stored "searchtill" list have their data checked; without that list
    // no media topic is checked.
    if (role == "media") searchable = title.StoredList("searchtill");
    for (TopicNo no = 0; no < title.TopicCount(); ++no) {
      auto record = title.Topic(no);
      if (!record) continue;
      const std::string& ctx = record->ctx;
      // A topic without data yields no fields, so its role's checks find nothing to test.
      auto fields = Fields(record->data.value_or(""));
      if (role == "main") {
        // Only the first field of a main-title topic is checked, and a topic with no data passes.
        if (!fields.empty() && !InMain(fields[0]))
          Report(name, ctx, "data field 1 '" + fields[0] + "' names no topic of the main title");
      } else if (role == "media") {
        if (!searchable || !searchable->Contains(no)) continue;
        // Only the even fields, the first of each pair, are checked: "a;x;b;y;" checks "a" and
        // "b".
        for (std::size_t i = 0; i < fields.size(); i += 2) {
          if (!InMain(fields[i]))
            Report(name, ctx, "data pair '" + fields[i] + "' names no topic of the main title");
        }
      } else if (role == "icon") {
        // An icon topic's own context must itself be a main-title topic or anchor.
        Article(name, ctx, ctx);
        if (fields.size() % 3 != 0)
          Report(name, ctx, "icon data is not made of link;picture;ctx; triples");
        // A trailing incomplete triple is reported above but not checked: with 7 fields, triples
        // at 0 and 3 are checked and field 6 is skipped.
        for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
          const std::string& link = fields[i];
          // An empty link is allowed; otherwise both the link and its "$" form must be media
          // topics.
          if (!link.empty() && media_ && (!InMedia(link) || !InMedia("$" + link)))
            Report(name, ctx,
                   "icon link '" + link + "' (and '$" + link + "') not in the media title");
          Picture(name, ctx, fields[i + 1], diskFolder);
          if (!InMain(fields[i + 2]))
            Report(name, ctx,
                   "icon target '" + fields[i + 2] + "' names no topic of the main title");
        }
      } else if (role == "outline") {
        Article(name, ctx, ctx);
        // Own target, then (entry text, target) pairs.
        for (std::size_t i = 0; i < fields.size(); i += 2) {
          if (!InMain(fields[i]))
            Report(name, ctx,
                   "outline target '" + fields[i] + "' names no topic of the main title");
        }
      } else if (role == "seealso") {
        std::string_view article = ctx;
        // At most one suffix is removed, case-insensitively, and only when something is left:
        // "Paris_LIT" gives "Paris", while "_lit" alone stays as it is.
        for (std::string_view suffix : {"_lit", "_inet"}) {
          if (article.size() > suffix.size() &&
              CompareNoCaseAscii(article.substr(article.size() - suffix.size()), suffix)) {
            article.remove_suffix(suffix.size());
            break;
          }
        }
        if (!InMain(article))
          Report(name, ctx, "see-also topic names no article '" + std::string(article) + "'");
      }
    }
  }

  // Timeline position records name main-title context strings (up to ';').
  void CheckPosition(const std::string& file, int line, std::string_view text) {
    // Without a ';' the whole text is the context. Errors carry the project file and record line,
    // not a title name.
    std::string_view ctx = text.substr(0, text.find(';'));
    if (main_ && !InMain(ctx)) {
      diagnostics_.push_back(
          {file, line,
           "position record '" + std::string(ctx) + "' names no topic of the main title"});
    }
  }

  // Walks the heading and body of every topic. Command link targets are checked as hotspots, item
  // area texts as non-hotspots, which changes how '?' links resolve. Topics missing their content
  // or record are skipped.
  void Check(Title& title, const std::string& name) {
    for (TopicNo no = 0; no < title.TopicCount(); ++no) {
      auto content = title.Content(no);
      auto record = title.Topic(no);
      if (!content || !record) continue;
      for (auto* region : {&content->heading, &content->body}) {
        for (const auto& paragraph : *region) {
          for (const auto& item : paragraph.items) {
            if (item.link.kind == text::Link::Kind::Command) {
              Link(title, name, record->ctx, item.link.target, true);
            }
            for (const auto& area : item.areas) Link(title, name, record->ctx, area.text, false);
          }
        }
      }
    }
  }

 private:
  void Report(const std::string& name, const std::string& ctx, const std::string& message) {
    diagnostics_.push_back({name, 0, "topic " + ctx + ": " + message});
  }

  bool InMedia(std::string_view ctx) const {
    // Contexts are converted to code page 1251 before lookup; a negative topic number means no
    // such topic.
    return media_ && media_->TopicFromContext(ToCp1251(ctx)) >= 0;
  }

  // A topic or an anchor of the main title; true when there is no main title to ask.
  bool InMain(std::string_view ctx) const {
    if (!main_) return true;
    std::string cp = ToCp1251(ctx);
    // An anchor counts as well as a topic.
    return main_->TopicFromContext(cp) >= 0 || main_->AddrFromContext(cp) != Addr::None;
  }

  void Article(const std::string& name, const std::string& ctx, std::string_view article) {
    if (!InMain(article))
      Report(name, ctx,
             "the topic is keyed by '" + std::string(article) + "', no main-title topic");
  }

  // "!name" is baggage of the media title; any other name a file under the disk folder.
  void Picture(const std::string& name, const std::string& ctx, const std::string& picture,
               const std::filesystem::path& diskFolder) {
    // The picture path is taken relative to the folder passed in, which CompileProject gives as
    // the disk's generated folder.
    if (picture.empty()) {
      Report(name, ctx, "icon entry without a picture");
    } else if (picture[0] == '!') {
      if (media_ && !media_->OpenBaggage(ToCp1251(picture.substr(1))))
        Report(name, ctx, "picture '" + picture + "' is not stored in the media title");
    } else {
      std::string relative = picture;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      if (!plat::FileExists(plat::ToProgramPath((diskFolder / relative).string())))
        Report(name, ctx, "picture file '" + picture + "' is not in the disk folder");
    }
  }

  static bool CompareNoCaseAscii(std::string_view a, std::string_view b) {
    // Plain ASCII case folding; strings of different length never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }

  // ";"-terminated fields; a last field without its ';' counts too.
  static std::vector<std::string> Fields(std::string_view data) {
    // "a;b" gives "a","b"; "a;" gives only "a"; "a;;b" keeps the empty middle field; empty data
    // gives none.
    std::vector<std::string> out;
    while (!data.empty()) {
      auto semicolon = data.find(';');
      out.emplace_back(data.substr(0, semicolon));
      if (semicolon == std::string_view::npos) break;
      data.remove_prefix(semicolon + 1);
    }
    return out;
  }

  // Resolves one link text against the current main and media titles, recursing for disk prefixes
  // and for ';'-joined pairs.
  void Link(Title& title, const std::string& name, const std::string& ctx, std::string_view text,
            bool hotspot) {
    if (text.empty()) return;
    // A "-d" prefix with one digit picks a disk, as in "-2Rome"; the digit is stripped before the
    // rest is checked.
    if (text.size() >= 2 && text[0] == '-' && std::isdigit(static_cast<unsigned char>(text[1]))) {
      int disk = text[1] - '0';
      std::string whole(text);
      text.remove_prefix(2);
      // Disk 9 is whichever disk is in: the link is checked where it stands.
      if (disks_.empty() || disk == 9) {
        // With no numbered disks only 1, 2 and 9 are accepted, and the rest is then checked
        // against this disk's titles below.
        if (disk != 1 && disk != 2 && disk != 9) {
          Report(name, ctx, "disk digit in '" + whole + "' is not 1, 2 or 9");
        }
        // A bare "-1" with nothing after it is accepted.
        if (text.empty()) return;
      } else {
        auto found = disks_.find(disk);
        if (found == disks_.end()) {
          Report(name, ctx, "disk digit in '" + whole + "' names no disk of the project");
          return;
        }
        if (text.empty()) return;
        // Points the checker at the named disk's titles for the recursive check and restores its
        // own afterwards, so later links of this title still resolve against its own disk.
        Title* ownMain = main_;
        Title* ownMedia = media_;
        main_ = found->second.main;
        media_ = found->second.media;
        Link(title, name, ctx, text, hotspot);
        main_ = ownMain;
        media_ = ownMedia;
        return;
      }
    }
    // The second link after ';' is followed first; both must resolve.
    if (text[0] != '$' && text[0] != '*' && text[0] != '#' && text[0] != '?') {
      // Each half goes back through Link, so either half may carry its own disk prefix or further
      // ';'.
      if (auto semicolon = text.find(';'); semicolon != std::string_view::npos) {
        Link(title, name, ctx, text.substr(0, semicolon), hotspot);
        Link(title, name, ctx, text.substr(semicolon + 1), hotspot);
        return;
      }
    }
    // The part before ',' is what gets looked up: "$pic,3" looks up "$pic".
    std::string_view head = text.substr(0, text.find(','));
    switch (text[0]) {
      case '#':
        // A '#' link drops its '#' and looks up the whole rest, commas included, while '$' and '*'
        // keep their prefix in the lookup.
        if (media_ && !InMedia(text.substr(1)))
          Report(name, ctx, "'" + std::string(text) + "' names no media topic");
        return;
      case '$':
      case '*':
        if (media_ && !InMedia(head))
          Report(name, ctx, "'" + std::string(text) + "' names no media topic");
        return;
      case '?':
        // A hotspot popup is looked up in the title itself without its '?'; a '?' area text is
        // looked up in the media title with the '?' kept.
        if (hotspot) {
          if (title.TopicFromContext(ToCp1251(head.substr(1))) < 0) {
            Report(name, ctx, "popup '" + std::string(text) + "' names no topic of this title");
          }
        } else if (media_ && !InMedia(head)) {
          Report(name, ctx, "'" + std::string(text) + "' names no media topic");
        }
        return;
      case '=':
      // Links starting with these characters are not checked.
      case '+':
      case '&':
      case '<':
      case '_':
        return;
      default:
        if (static_cast<unsigned char>(text[0]) == 0xC2) return;  // ¤ web address (UTF-8)
        // Default links must be a main-title topic or anchor; nothing is checked when the disk has
        // no main title.
        if (main_ && main_->TopicFromContext(ToCp1251(text)) < 0 &&
            main_->AddrFromContext(ToCp1251(text)) == Addr::None) {
          Report(name, ctx, "'" + std::string(text) + "' names no topic of the main title");
        }
    }
  }

  Title* main_;
  Title* media_;
  // Empty for position-record checks, which never see "-d" links.
  std::map<int, DiskTitles> disks_;
  std::vector<Diagnostic>& diagnostics_;
};

}  // namespace

namespace {

// A file of 272-byte records: a 16-bit count, then per record a 32-bit number at 0, another at
// 8 (positions: the end) and a zero-terminated text at 16 (up to 255 bytes, code page 1251).
struct RecordFile {
  // The kind picks the line format ParseRecord accepts and whether CompileProject checks the
  // records against the main title.
  enum class Kind { Positions, Scale, Marks };
  std::string path;  // host path
  Kind kind = Kind::Positions;
  // Project line of the records line, for write errors.
  int line = 0;
  struct Record {
    // START and END for positions; POSITION and 0 for scale and marks.
    std::int32_t first = 0, second = 0;
    std::string text;  // UTF-8
    int line = 0;
  };
  std::vector<Record> records;
};

// 16 header bytes plus 256 text bytes; bytes 4 to 7 and 12 to 15 of each record stay zero.
inline constexpr std::size_t kRecordSize = 272;
// Holds at most 255 text bytes plus the zero terminator.
inline constexpr std::size_t kRecordTextSize = 256;

std::optional<std::int32_t> Number(std::string_view text) {
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: "12x", "" and values outside 32 bits fail, and so does a leading
  // '+', which from_chars does not accept.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Numbers are little-endian. The buffer starts zeroed, so each text is terminated and unused bytes
// stay zero. Three records give 2 + 3 × 272 = 818 bytes, beginning 03 00.
std::string RecordBytes(const RecordFile& file) {
  std::string out(2 + file.records.size() * kRecordSize, '\0');
  auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(0, static_cast<std::uint32_t>(file.records.size()), 2);
  for (std::size_t r = 0; r < file.records.size(); ++r) {
    std::size_t at = 2 + r * kRecordSize;
    // Negative numbers are written in two's complement through the unsigned cast.
    put(at, static_cast<std::uint32_t>(file.records[r].first), 4);
    put(at + 8, static_cast<std::uint32_t>(file.records[r].second), 4);
    std::string text = plat::cp1251::FromUtf8(file.records[r].text);
    // ParseRecord limits the converted text to 255 bytes, so it never reaches the next record and
    // its terminator byte stays zero.
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 16));
  }
  return out;
}

// One record line: "START END CTX" for positions, "POSITION VALUE" for scale marks and strip
// marks (the value is a decimal number, negative before the era).
bool ParseRecord(RecordFile& file, std::string_view text, int line, std::string& message) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    text.remove_prefix(start);
    // The third word of a position record takes the rest of the line, blanks included: "10 20
    // Rome; the city" gives "10", "20", "Rome; the city".
    if (file.kind == RecordFile::Kind::Positions && words.size() == 2) {
      words.push_back(text);  // the context string and anything after it
      break;
    }
    auto end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
  RecordFile::Record record;
  record.line = line;
  bool positions = file.kind == RecordFile::Kind::Positions;
  if (words.size() != (positions ? 3u : 2u)) {
    message = positions ? "a position record is: START END CTX" : "a record is: POSITION VALUE";
    return false;
  }
  auto first = Number(words[0]);
  // Scale and mark records have no second number; it is stored as 0.
  auto second = positions ? Number(words[1]) : std::optional<std::int32_t>(0);
  if (!first || !second) {
    message = "record positions are whole numbers";
    return false;
  }
  record.first = *first;
  record.second = *second;
  // For scale and marks the text is the VALUE word, kept as text but required to be a whole number
  // such as "-500".
  record.text = std::string(words.back());
  if (!positions && !Number(record.text)) {
    message = "the value '" + record.text + "' is not a whole number";
    return false;
  }
  // Text survives only when converting to 1251 and back gives the same UTF-8.
  if (plat::cp1251::ToUtf8(plat::cp1251::FromUtf8(record.text)) != record.text) {
    message = "the text has characters outside code page 1251";
    return false;
  }
  if (plat::cp1251::FromUtf8(record.text).size() >= kRecordTextSize) {
    message = "the text is longer than 255 bytes";
    return false;
  }
  // The count field is 16 bits, so 65535 records is the most a file can hold.
  if (file.records.size() >= 0xFFFF) {
    message = "more than 65535 records";
    return false;
  }
  file.records.push_back(std::move(record));
  return true;
}

}  // namespace

bool CompileProject(const std::string& projectPath, std::vector<Diagnostic>& diagnostics) {
  // Runs with default options.
  return CompileProject(projectPath, ProjectOptions{}, diagnostics);
}

bool CompileProject(const std::string& projectPath, const ProjectOptions& projectOptions,
                    std::vector<Diagnostic>& diagnostics) {
  std::string why;
  auto projectText = ReadNamedFile(projectPath, why);
  if (!projectText) {
    diagnostics.push_back({projectPath, 0, "cannot read the project: " + why});
    return false;
  }
  std::istringstream in(*projectText);
  std::filesystem::path folder = std::filesystem::path(projectPath).parent_path();
  // Output folders are relative to the output root when one is given, else to the project.
  std::filesystem::path base =
      projectOptions.outputRoot.empty() ? folder : std::filesystem::path(projectOptions.outputRoot);
  // Titles, groups and records belong to the block they follow: "disk N out=DIR", "program
  // out=DIR", or the project folder before any block. Each block has its own main and media.
  std::filesystem::path generatedBase = projectOptions.generatedRoot.empty()
                                            ? base
                                            : std::filesystem::path(projectOptions.generatedRoot);
  struct DiskBlock {
    int number = -1;  // -1: not a numbered disk
    std::filesystem::path out;
    std::filesystem::path generated;  // where "@out/" baggage is read
    std::shared_ptr<Title> main, media;
  };
  // Block 0, numbered -1, holds what comes before any disk or program line and uses the output
  // base itself.
  std::vector<DiskBlock> disks{{-1, base, generatedBase, nullptr, nullptr}};
  std::vector<ProjectTitle> titles;
  struct GroupLine {
    std::size_t disk;
    std::string file, title, query;
    int line;
  };
  std::vector<GroupLine> groups;
  std::vector<RecordFile> recordFiles;
  std::vector<std::size_t> recordDisks;
  bool ok = true;
  // Parsing goes on after an error so every bad line is reported; ok then stops the build.
  auto error = [&](int line, std::string message) {
    diagnostics.push_back({projectPath, line, std::move(message)});
    ok = false;
  };
  std::string raw;
  int line = 0;
  // Cleared on every non-indented line before recordFiles can grow, so it never points into
  // storage the vector has moved.
  RecordFile* openRecords = nullptr;  // the records block indented lines belong to
  while (std::getline(in, raw)) {
    ++line;
    std::string_view text = plat::TrimBlanks(raw);
    // Whole-line comments start with '#'; a " #" later in the line starts a trailing comment.
    if (text.empty() || text[0] == '#') continue;
    if (auto hash = text.find(" #"); hash != std::string_view::npos)
      text = plat::TrimBlanks(text.substr(0, hash));
    // Indentation of the raw line, not the trimmed text, marks a record line; raw is non-empty
    // since text was.
    if (raw[0] == ' ' || raw[0] == '\t') {
      std::string message;
      if (!openRecords) {
        error(line, "indented line outside a records block");
      } else if (!ParseRecord(*openRecords, text, line, message)) {
        error(line, message);
      }
      continue;
    }
    openRecords = nullptr;
    auto space = text.find(' ');
    std::string_view word = text.substr(0, space);
    std::string_view rest =
        space == std::string_view::npos ? std::string_view() : plat::TrimBlanks(text.substr(space));
    // The current block's folder, taken before a disk or program line adds a new block.
    const std::filesystem::path& out = disks.back().out;
    if (word == "disk" || word == "program") {
      auto at = rest.find("out=");
      if (at == std::string_view::npos) {
        error(line, std::string(word) + " needs out=FOLDER");
        continue;
      }
      DiskBlock block;
      if (word == "disk") {
        std::string_view number = plat::TrimBlanks(rest.substr(0, at));
        // "disk 3 out=cd3" is accepted; "disk 0", "disk 9" and "disk 12" are not. A program block
        // keeps number -1.
        if (number.size() != 1 || number[0] < '1' || number[0] > '8') {
          error(line, "a disk number is a digit from 1 to 8");
          continue;
        }
        block.number = number[0] - '0';
        bool twice = std::any_of(disks.begin(), disks.end(),
                                 [&](const DiskBlock& d) { return d.number == block.number; });
        if (twice) {
          error(line, "disk " + std::string(number) + " given twice");
          continue;
        }
      }
      std::string_view value = rest.substr(at + 4);
      // Only the text up to the next space names the folder: "out=cd1 x" gives "cd1".
      block.out = base / std::string(value.substr(0, value.find(' ')));
      block.generated = generatedBase / std::string(value.substr(0, value.find(' ')));
      disks.push_back(std::move(block));
    } else if (word == "title") {
      auto arrow = rest.find("->");
      if (arrow == std::string_view::npos) {
        error(line, "title needs '-> OUTPUT'");
        continue;
      }
      std::string_view left = plat::TrimBlanks(rest.substr(0, arrow));
      ProjectTitle t;
      t.disk = disks.size() - 1;
      t.source = (folder / std::string(left.substr(0, left.find(' ')))).string();
      std::string_view options = left.find(' ') == std::string_view::npos
                                     ? std::string_view()
                                     : left.substr(left.find(' '));
      // "title a.src main=lexo.m14 seealso -> see.m14" sets mainName and role; an unknown option
      // is reported and parsing of the line goes on.
      while (!(options = plat::TrimBlanks(options)).empty()) {
        std::string_view option = options.substr(0, options.find(' '));
        options.remove_prefix(option.size());
        if (option.substr(0, 5) == "main=") {
          t.mainName = std::string(option.substr(5));
        } else if (option == "main" || option == "media" || option == "dictionary" ||
                   option == "seealso" || option == "icon" || option == "outline") {
          t.role = std::string(option);
        } else {
          error(line, "unknown title role '" + std::string(option) + "'");
        }
      }
      t.name = std::string(plat::TrimBlanks(rest.substr(arrow + 2)));
      std::string relative = t.name;
      std::replace(relative.begin(), relative.end(), '\\', '/');
      t.output = (out / relative).string();
      t.line = line;
      titles.push_back(std::move(t));
    } else if (word == "group") {
      auto eq = rest.find('=');
      // The colon is searched after '=', so the file part may hold colons of its own.
      auto colon = rest.find(':', eq == std::string_view::npos ? 0 : eq);
      if (eq == std::string_view::npos || colon == std::string_view::npos) {
        error(line, "group FILE = TITLE: \"query\"");
        continue;
      }
      std::string query(plat::TrimBlanks(rest.substr(colon + 1)));
      // Quotes are removed only when both ends carry one.
      if (query.size() >= 2 && query.front() == '"' && query.back() == '"')
        query = query.substr(1, query.size() - 2);
      groups.push_back(
          {disks.size() - 1, (out / std::string(plat::TrimBlanks(rest.substr(0, eq)))).string(),
           std::string(plat::TrimBlanks(rest.substr(eq + 1, colon - eq - 1))), query, line});
    } else if (word == "records") {
      // "records FILE KIND"; a file name with a space would be split at the first blank.
      auto split = rest.find(' ');
      std::string_view kind = split == std::string_view::npos
                                  ? std::string_view()
                                  : plat::TrimBlanks(rest.substr(split));
      RecordFile file;
      file.line = line;
      if (kind == "positions") {
        file.kind = RecordFile::Kind::Positions;
      } else if (kind == "scale") {
        file.kind = RecordFile::Kind::Scale;
      } else if (kind == "marks") {
        file.kind = RecordFile::Kind::Marks;
      } else {
        error(line, "records FILE positions|scale|marks");
        continue;
      }
      std::string relative(rest.substr(0, split));
      std::replace(relative.begin(), relative.end(), '\\', '/');
      file.path = (out / relative).string();
      recordFiles.push_back(std::move(file));
      recordDisks.push_back(disks.size() - 1);
      openRecords = &recordFiles.back();
    } else {
      error(line, "unknown project line '" + std::string(word) + "'");
    }
  }
  // Nothing is built when any project line was wrong.
  if (!ok) return false;

  // See-also titles number their rows by the main title, so they are built after it. Titles
  // are known by disk block and name, since two disks may both have a lexo.m14.
  std::map<std::pair<std::size_t, std::string>, std::shared_ptr<Title>> built;
  // Titles are keyed by lowercased stem, so "Lexo.M14" and "lexo.m14" give the same key "lexo",
  // and a later title with the same key on the same disk replaces the earlier one.
  auto stem = [](const std::string& name) {
    std::string key = std::filesystem::path(name).stem().string();
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  };
  // Pass 0 builds every title except see-also ones; pass 1 builds only see-also titles, whose main
  // title is then available.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
      const auto& t = titles[i];
      DiskBlock& disk = disks[t.disk];
      if ((t.role == "seealso") != (pass == 1)) continue;
      std::error_code ec;
      // A directory that cannot be made shows up when CompileTitle fails to write.
      std::filesystem::create_directories(std::filesystem::path(t.output).parent_path(), ec);
      TitleOptions options;
      // Each title gets its own address base by its index in project order: the third title, i =
      // 2, gets 3 << 20 = 3145728.
      options.addressBase = static_cast<std::int32_t>((i + 1) << 20);
      options.sideFolder = disk.out.string();
      options.generatedFolder = disk.generated.string();
      if (t.role == "seealso") {
        // Without main=NAME the disk's main title numbers the rows; with it, a title of that stem
        // built on the same disk.
        std::shared_ptr<Title> rows = disk.main;
        if (!t.mainName.empty()) {
          auto it = built.find({t.disk, stem(t.mainName)});
          rows = it == built.end() ? nullptr : it->second;
        }
        if (!rows) {
          error(t.line, "a see-also title needs its main title built (main=NAME)");
          continue;
        }
        // The lambda holds the shared pointer, so the row title stays open as long as the options
        // need it.
        options.mainTopicNumber = [rows](std::string_view ctx) {
          return rows->TopicFromContext(ToCp1251(ctx));
        };
        options.mainTopicCount = rows->TopicCount();
      }
      // Remaining titles are still built so all their errors are reported; the project stops after
      // the passes.
      if (!CompileTitle(t.source, t.output, options, diagnostics)) {
        ok = false;
        continue;
      }
      auto title = Title::Open(plat::ToProgramPath(t.output));
      if (!title) {
        error(t.line, "the built title does not open");
        continue;
      }
      // Keyed by the output name, the name that group lines and main=NAME refer to.
      built[{t.disk, stem(t.name)}] = title;
      if (t.role == "main") disk.main = title;
      if (t.role == "media") disk.media = title;
    }
  }
  if (!ok) return false;

  std::map<int, DiskTitles> numbered;
  for (const auto& disk : disks) {
    // The project-folder block and program blocks have no number and are left out.
    if (disk.number > 0) numbered[disk.number] = {disk.main.get(), disk.media.get()};
  }
  // Link problems are pushed directly rather than through error, so the diagnostic count shows
  // whether any appeared.
  std::size_t before = diagnostics.size();
  for (const auto& t : titles) {
    if (!projectOptions.checkLinks) break;
    auto it = built.find({t.disk, stem(t.name)});
    if (it == built.end()) continue;
    const DiskBlock& disk = disks[t.disk];
    LinkChecker checker(disk.main.get(), disk.media.get(), diagnostics);
    checker.SetDisks(numbered);
    // Text links are checked only in main and media titles; data fields are checked for every
    // title, although CheckData tests only the main, media, icon, outline and see-also roles.
    if (t.role == "main" || t.role == "media") checker.Check(*it->second, t.name);
    checker.CheckData(*it->second, t.name, t.role, disk.generated);
  }
  for (std::size_t f = 0; f < recordFiles.size(); ++f) {
    const auto& file = recordFiles[f];
    // Position records are checked against their own block's main title only, without disk
    // prefixes.
    if (file.kind != RecordFile::Kind::Positions || !projectOptions.checkLinks) continue;
    const DiskBlock& disk = disks[recordDisks[f]];
    LinkChecker checker(disk.main.get(), disk.media.get(), diagnostics);
    for (const auto& record : file.records)
      checker.CheckPosition(projectPath, record.line, record.text);
  }
  if (diagnostics.size() != before) ok = false;

  // Groups and records are still written after link problems; only the return value reports them.
  for (const auto& g : groups) {
    auto it = built.find({g.disk, stem(g.title)});
    if (it == built.end()) {
      error(g.line, "group names unknown title '" + g.title + "'");
      continue;
    }
    Query query;
    query.text = plat::cp1251::FromUtf8(g.query);
    QueryError queryError;
    auto hits = it->second->RunQuery(query, nullptr, false, {}, &queryError);
    if (!hits && queryError.code != QueryError::kOk) {
      error(g.line, "group query: " + queryError.message);
      continue;
    }
    Group group;
    // A query with no hits and no error writes an empty group.
    if (hits) group.items.assign(hits->topics.Items().begin(), hits->topics.Items().end());
    if (!group.Write(plat::ToProgramPath(g.file))) error(g.line, "cannot write " + g.file);
  }
  for (const auto& file : recordFiles) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file.path).parent_path(), ec);
    std::string bytes = RecordBytes(file);
    // Record files are rewritten from scratch each build.
    std::ofstream stream(file.path, std::ios::binary | std::ios::trunc);
    if (!stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      error(file.line, "cannot write " + file.path);
  }
  return ok;
}

}  // namespace mv::compiler
