// Rules on the data files: markers, bookmarks, record files and strips, list files, combo
// files, and the pictures, sounds and videos.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "common/output_set.h"
#include "description_walk.h"
#include "link_grammar.h"
#include "mv/title.h"
#include "plat/cp1251.h"
#include "plat/dib_format.h"
#include "plat/path.h"
#include "plat/sound.h"
#include "rules.h"
#include "window/dib.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kRecordSize = 272;

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  return plat::ReadLittle32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The texts of a 272-byte record file, or a problem.
struct Records {
  std::vector<std::int32_t> first, second;
  std::vector<std::string> texts;
  std::string problem;
};

Records ReadRecords(const std::string& bytes) {
  Records records;
  if (bytes.size() < 2 || (bytes.size() - 2) % kRecordSize != 0) {
    records.problem = std::to_string(bytes.size()) + " bytes; a record file is 2 + 272 n";
    return records;
  }
  std::size_t count = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1])
                                                                << 8;
  if (count != (bytes.size() - 2) / kRecordSize) {
    records.problem = "count " + std::to_string(count) + " for " +
                      std::to_string((bytes.size() - 2) / kRecordSize) + " records";
    return records;
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = 2 + i * kRecordSize;
    const char* text = bytes.data() + at + 16;
    if (std::memchr(text, 0, 256) == nullptr) {
      records.problem = "record " + std::to_string(i) + " has no NUL in its text";
      return records;
    }
    records.first.push_back(static_cast<std::int32_t>(Little32(bytes, at)));
    records.second.push_back(static_cast<std::int32_t>(Little32(bytes, at + 8)));
    records.texts.emplace_back(text);
  }
  return records;
}

}  // namespace

void CheckMarkers(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    if (disk.number == 0) {
      context.Report(disk.root, 0, "", "", "a disk folder without disk1.id or disk2.id");
      continue;
    }
    if (!fs::exists(disk.root / "disk9.id"))
      context.Report(disk.root / "disk9.id", 0, "", "", "missing marker");
    if (fs::exists(disk.root / "disk1.id") && fs::exists(disk.root / "disk2.id")) {
      context.Report(disk.root, 0, "", "", "markers of both disks in one folder");
    }
  }
  bool programIsDisk =
      std::any_of(context.Disks().begin(), context.Disks().end(),
                  [&](const DiskFolder& d) { return d.root == context.Program(); });
  if (!programIsDisk) {
    for (auto name : {"disk1.id", "disk2.id", "disk9.id"}) {
      if (fs::exists(context.Program() / name)) {
        context.Report(context.Program() / name, 0, "", "", "a disk marker in the program folder");
      }
    }
  }
}

void CheckBookmarks(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    auto main = context.TitleOf(disk.root, "lexo.m14");
    auto media = context.TitleOf(disk.root, "Media.m14");
    for (auto name : {"autor.bmk", "autormed.bmk"}) {
      const Description* file = context.DescriptionOf(disk.root, name);
      if (!file) continue;
      const IniSection* common = file->document.Find("COMMON");
      int volumes =
          common && common->Find("ITEM") ? std::atoi(common->Find("ITEM")->value.c_str()) : 0;
      if (!common) context.Report(file->path, 0, "COMMON", "", "missing section");
      for (int v = 1; v <= volumes; ++v) {
        std::string tom = "TOM" + std::to_string(v);
        const IniSection* section = file->document.Find(tom);
        if (!section) {
          context.Report(file->path, 0, tom, "", "missing volume section");
          continue;
        }
        int items = section->Find("ITEM") ? std::atoi(section->Find("ITEM")->value.c_str()) : 0;
        for (int i = 1; i <= items; ++i) {
          std::string key = "TOPIC" + std::to_string(i);
          const IniEntry* entry = section->Find(key);
          if (!entry) {
            context.Report(file->path, section->line, tom, key, "missing bookmark");
            continue;
          }
          std::vector<std::string> fields;
          std::size_t start = 0;
          while (true) {
            std::size_t at = entry->value.find('@', start);
            fields.push_back(entry->value.substr(start, at == std::string::npos ? at : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
          }
          if (fields.size() != 5) {
            context.Report(
                file->path, entry->line, tom, key,
                std::to_string(fields.size()) + " fields; a record has five (no '@' in names)");
            continue;
          }
          std::int32_t address = std::atoi(fields[0].c_str());
          std::int32_t mediaTopic = std::atoi(fields[2].c_str());
          if (main && main->topicOfAddr(static_cast<mv::Addr>(address)) < 0) {
            context.Report(file->path, entry->line, tom, key,
                           "address " + fields[0] + " is in no topic of the main title");
          }
          if (mediaTopic != -1 && (!media || mediaTopic < 0 || mediaTopic >= media->topicCount())) {
            context.Report(file->path, entry->line, tom, key,
                           "media topic " + fields[2] + " is not in the media title");
          }
        }
      }
    }
  }
}

void CheckRecordFiles(CheckContext& context) {
  // Timelines: the strip and the events file of every TIMELINE object.
  std::set<std::string> seen;
  WalkObjects(context, [&](const WalkedObject& object) {
    if (!object.sharedSection.empty() || object.use.typeWord != "TIMELINE") return;
    const auto& path = object.file->description->path;
    const std::string& section = object.section->name;
    const std::string& key = object.entry->key;
    // Fields: bounds, strip, events, kind, orientation.
    const char* cursor = lexo::SkipField(object.entry->value.c_str());
    for (int i = 0; i < 3 && cursor; ++i) cursor = lexo::SkipField(cursor);
    std::string strip, events;
    cursor = lexo::NextField(lexo::ReadQuoted(cursor, &strip, 255));
    cursor = lexo::NextField(lexo::ReadQuoted(cursor, &events, 255));
    std::int16_t kind = 0, orientation = 0;
    cursor = lexo::NextField(lexo::ReadShort(cursor, &kind));
    lexo::ReadShort(cursor, &orientation);
    if (auto file = ResolveNamed(context, *object.file, strip, "");
        file && seen.insert(file->string()).second) {
      auto bytes = ReadFileBytes(*file);
      std::string problem;
      if (!bytes || bytes->size() < 1078 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') {
        problem = "not a BMP file";
      } else {
        auto header = plat::ReadDibHeader(std::span(
            reinterpret_cast<const std::uint8_t*>(bytes->data()) + 14, bytes->size() - 14));
        std::uint16_t tiles =
            plat::ReadLittle16(reinterpret_cast<const std::uint8_t*>(bytes->data()) + 8);
        std::int64_t length = orientation == 1 ? std::abs(header->height) : header->width;
        if (header->size != 40 || header->bitCount != 8 || Little32(*bytes, 10) != 1078) {
          problem = "a strip is 8-bit with a 40-byte header and its pixels at 1078";
        } else if (tiles < 1 || length % tiles != 0) {
          problem = "tile count " + std::to_string(tiles) +
                    " in bytes 8-9 does not divide the length " + std::to_string(length);
        } else if (bytes->size() <
                   1078 + static_cast<std::size_t>(plat::DibStride(header->width, 8) *
                                                   std::abs(header->height))) {
          problem = "the pixel rows are cut short";
        }
      }
      if (!problem.empty())
        context.Report(path, object.entry->line, section, key,
                       "strip \"" + strip + "\": " + problem);
    }
    if (auto file = ResolveNamed(context, *object.file, events, "");
        file && seen.insert(file->string()).second) {
      Records records = ReadRecords(ReadFileBytes(*file).value_or(std::string()));
      if (!records.problem.empty()) {
        context.Report(path, object.entry->line, section, key,
                       "events \"" + events + "\": " + records.problem);
      }
    }
  });
  // Position files of "tl" and "d3" links, and every *.dat record file under Data.
  for (const auto& disk : context.Disks()) {
    LinkGrammar grammar(context, disk);
    for (const auto& file : context.Files()) {
      std::string relative = file.lexically_relative(disk.root / "Data").generic_string();
      if (relative.starts_with("..") || Lower(file.extension().string()) != ".dat") continue;
      if (!seen.insert(file.string()).second) continue;
      auto bytes = ReadFileBytes(file);
      Records records = ReadRecords(bytes.value_or(std::string()));
      if (!records.problem.empty()) {
        context.Report(file, 0, "", "", records.problem);
        continue;
      }
      for (std::size_t i = 0; i < records.texts.size(); ++i) {
        // Hotspot records carry a year as their text and stand in increasing order.
        const std::string& text = records.texts[i];
        bool year = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) ||
                                      (text[0] == '-' && text.size() > 1));
        if (year && i > 0 && std::atoi(text.c_str()) <= std::atoi(records.texts[i - 1].c_str()) &&
            !records.texts[i - 1].empty() &&
            std::isdigit(static_cast<unsigned char>(records.texts[i - 1].back()))) {
          context.Report(file, 0, "", "", "years not increasing at record " + std::to_string(i));
          break;
        }
        if (!year) {
          std::string problem = grammar.EventProblem(plat::cp1251::ToUtf8(text));
          if (!problem.empty()) {
            context.Report(file, 0, "", "", "record " + std::to_string(i) + ": " + problem);
          }
        }
      }
    }
  }
}

void CheckListFiles(CheckContext& context) {
  WalkObjects(context, [&](const WalkedObject& object) {
    if (!object.sharedSection.empty() || object.use.typeWord != "MLIST") return;
    const auto& files = object.use.files;  // background, items, numbers, labels (+view order)
    const auto& path = object.file->description->path;
    auto report = [&](std::string message) {
      context.Report(path, object.entry->line, object.section->name, object.entry->key,
                     std::move(message));
    };
    // The field map keeps the names in order: background, item text, numbers, labels.
    if (files.size() < 2) return;
    auto read = [&](const std::string& name) -> std::optional<std::vector<std::string>> {
      auto file = ResolveNamed(context, *object.file, name, "");
      auto bytes = file ? ReadFileBytes(*file) : std::nullopt;
      if (!bytes) return std::nullopt;
      return Lines(*bytes);
    };
    auto items = read(files[1]);
    if (!items) return;
    for (std::size_t i = 2; i < files.size(); ++i) {
      auto other = read(files[i]);
      if (other && other->size() != items->size()) {
        report("\"" + files[i] + "\" has " + std::to_string(other->size()) + " lines, the items " +
               std::to_string(items->size()));
      }
    }
    if (files.size() >= 4) {
      auto labels = read(files[3]);
      auto main = context.TitleOf(object.file->folder, "lexo.m14");
      for (const auto& label : labels.value_or(std::vector<std::string>{})) {
        if (!label.empty() && main && main->topicFromContext(label) < 0) {
          report("label '" + plat::cp1251::ToUtf8(label) + "' names no topic");
          break;
        }
      }
    }
  });
  // View orders: blocks of N item numbers, each a permutation.
  for (const auto& file : context.Files()) {
    if (Lower(file.extension().string()) != ".vw") continue;
    auto bytes = ReadFileBytes(file);
    if (!bytes || bytes->empty() || bytes->size() % 4 != 0) continue;
    auto itemsFile = file;
    itemsFile.replace_extension(".txt");
    auto items = ReadFileBytes(itemsFile);
    if (!items) continue;
    std::size_t n = Lines(*items).size();
    if (n == 0 || bytes->size() % (4 * n) != 0) {
      context.Report(file, 0, "", "", "not made of blocks of " + std::to_string(n) + " numbers");
      continue;
    }
    for (std::size_t block = 0; block < bytes->size() / (4 * n); ++block) {
      std::vector<bool> seen(n, false);
      for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t value = Little32(*bytes, 4 * (block * n + i));
        if (value >= n || seen[value]) {
          context.Report(file, 0, "", "",
                         "view " + std::to_string(block) + " is not a permutation");
          break;
        }
        seen[value] = true;
      }
    }
  }
}

void CheckComboFiles(CheckContext& context) {
  for (const auto& file : context.Files()) {
    if (Lower(file.filename().string()) != "combo.ini") continue;
    auto bytes = ReadFileBytes(file);
    if (!bytes) continue;
    IniDocument document = ParseIni(*bytes);
    for (const auto& section : document.sections) {
      const IniEntry* count = section.Find("NITEMS");
      if (!count) {
        context.Report(file, section.line, section.name, "NITEMS", "missing");
        continue;
      }
      int items = std::atoi(count->value.c_str());
      for (int i = 0; i < items; ++i) {
        std::string key = "C" + std::to_string(i);
        const IniEntry* entry = section.Find(key);
        if (!entry) {
          context.Report(file, count->line, section.name, key,
                         "missing (NITEMS is " + count->value + ")");
        } else if (entry->value.size() > 256) {
          context.Report(file, entry->line, section.name, key, "longer than 256 characters");
        }
      }
      if (section.Find("C" + std::to_string(items))) {
        context.Report(file, count->line, section.name, "NITEMS", "more items than NITEMS");
      }
    }
  }
}

void CheckMediaFiles(CheckContext& context) {
  for (const auto& file : context.Files()) {
    std::string extension = Lower(file.extension().string());
    if (extension == ".jpg") {
      lexo::Dib dib;
      if (!dib.LoadFile(plat::ToProgramPath(file.string()))) {
        context.Report(file, 0, "", "", "does not decode as JPEG");
      } else if (Lower(file.parent_path().filename().string()) == "icons" &&
                 (dib.Width() != 51 || dib.Height() != 57)) {
        context.Report(file, 0, "", "",
                       "a thumbnail is 51x57, this is " + std::to_string(dib.Width()) + "x" +
                           std::to_string(dib.Height()));
      }
    } else if (extension == ".wav") {
      auto bytes = ReadFileBytes(file);
      if (!bytes || !plat::WaveDuration(std::span(
                        reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()))) {
        context.Report(file, 0, "", "", "not a wave the sound layer plays");
      }
    } else if (extension == ".avi") {
      auto bytes = ReadFileBytes(file);
      if (!bytes || bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 ||
          bytes->compare(8, 4, "AVI ") != 0 || bytes->find("movi") == std::string::npos ||
          Little32(*bytes, 4) + 8 != bytes->size()) {
        context.Report(file, 0, "", "", "not a whole RIFF AVI file with a movi list");
      }
    } else if (extension == ".bmp" && file.parent_path().filename() != "resources") {
      lexo::Dib dib;
      if (!dib.LoadFile(plat::ToProgramPath(file.string()))) {
        context.Report(file, 0, "", "", "does not load as a BMP picture");
      }
    }
  }
}

}  // namespace lexo::disk
