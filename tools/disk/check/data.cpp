// Rules on the data files: markers, bookmarks, record files and strips, list files, combo
// files, and the pictures, sounds and videos.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "common/output_set.h"
#include "description_walk.h"
#include "link_grammar.h"
#include "media/list_files.h"
#include "media/media_check.h"
#include "media/record_file.h"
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

// Rules on each disk's markers, bookmark files, event and year record files with their strips,
// list files, combo.ini files and media files. Each rule walks context.Disks() or context.Files()
// and reports through context.Report. Titles and descriptions come from the context's caches, so a
// title opened by one rule is reused by the next. The record and list rules ask FirstVisit, so a
// file shared between disks is judged on the first disk in sorted order. Lower folds ASCII case so
// that extensions and names compare case-blind.
std::string Lower(std::string text) {
  // Passing each byte as unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void CheckMarkers(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    // Number 0 means the constructor found neither disk1.id nor disk2.id; the other marker checks
    // are skipped for such a folder.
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
  // The program folder may itself be a disk; only when it is not are markers there a finding.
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
      // ITEM of [COMMON] is the volume count. A missing section or key gives 0 volumes, and so
      // does non-numeric text through atoi.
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
          // Splits on every '@': "1@a@2@b@c" gives five fields. When no '@' is left, npos as the
          // count takes the rest, so an empty value gives one empty field.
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
          // Field 0 is an address in the main title and field 2 a media topic index.
          std::int32_t address = std::atoi(fields[0].c_str());
          std::int32_t mediaTopic = std::atoi(fields[2].c_str());
          // Without a main title, the address is not checked.
          if (main && main->TopicOfAddr(static_cast<mv::Addr>(address)) < 0) {
            context.Report(file->path, entry->line, tom, key,
                           "address " + fields[0] + " is in no topic of the main title");
          }
          // -1 means no media topic. Any other value needs the media title and must lie in
          // 0..TopicCount()-1.
          if (mediaTopic != -1 && (!media || mediaTopic < 0 || mediaTopic >= media->TopicCount())) {
            context.Report(file->path, entry->line, tom, key,
                           "media topic " + fields[2] + " is not in the media title");
          }
        }
      }
    }
  }
}

// Views the string's bytes as unsigned bytes for the media readers.
std::span<const std::uint8_t> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

void CheckRecordFiles(CheckContext& context) {
  for (const auto& disk : context.Disks()) {
    LinkGrammar grammar(context, disk);
    for (const auto& file : context.Files()) {
      fs::path relative = file.lexically_relative(disk.root / "Data");
      // Only files under the disk's Data folder; relative paths starting with ".." lie outside it.
      if (relative.empty() || relative.generic_string().starts_with("..")) continue;
      std::string extension = Lower(file.extension().string());
      if (extension != ".ev" && extension != ".hot") continue;
      if (!context.FirstVisit(file, "records")) continue;
      auto bytes = ReadFileBytes(file);
      if (!bytes) continue;
      {
        std::string problem;
        auto records = media::ReadRecords(Bytes(*bytes), problem);
        if (!records) {
          context.Report(file, 0, "", "", problem);
          continue;
        }
        // .hot files get the year-position check only; the event and strip checks below are for
        // .ev files.
        if (extension == ".hot") {
          problem = media::CheckYearPositions(*records);
          if (!problem.empty()) context.Report(file, 0, "", "", problem);
          continue;
        }
        // Events name what a click on them opens: "+" and "?" texts are topics of the panel's
        // title, tlN.m14 for the strips tlN_*.
        std::string stem = file.stem().string();
        // tl1_a.ev names tl1.m14; a stem without '_' names the title of the whole stem.
        auto panelTitle = context.TitleOf(disk.root, stem.substr(0, stem.find('_')) + ".m14");
        for (std::size_t i = 0; i < records->size(); ++i) {
          std::string problem =
              grammar.EventProblem(plat::cp1251::ToUtf8((*records)[i].text), panelTitle.get());
          if (!problem.empty())
            context.Report(file, 0, "", "", "event " + std::to_string(i) + ": " + problem);
        }
        // The strip beside an events file.
        fs::path strip = file;
        strip.replace_extension(".bmp");
        auto stripBytes = ReadFileBytes(strip);
        if (!stripBytes) {
          context.Report(file, 0, "", "", "no strip " + strip.filename().string() + " beside it");
          continue;
        }
        auto header = plat::ReadDibHeader(
            Bytes(*stripBytes).subspan(std::min<std::size_t>(14, stripBytes->size())));
        // A strip taller than wide is vertical; abs covers the negative height of a top-down DIB.
        bool vertical = header && std::abs(header->height) > header->width;
        auto facts = media::InspectStrip(Bytes(*stripBytes), vertical);
        if (!facts) context.Report(strip, 0, "", "", facts.Problem());
      }
    }
  }
}

void CheckListFiles(CheckContext& context) {
  // Disk by disk (disk 1 first), so that files disk 2 shares are judged where they are made.
  for (const auto& disk : context.Disks()) {
    auto main = context.TitleOf(disk.root, "lexo.m14");
    for (const auto& file : context.Files()) {
      if (Lower(file.extension().string()) != ".ord") continue;
      fs::path relative = file.lexically_relative(disk.root);
      // Only .ord files inside this disk's folder are judged.
      if (relative.empty() || relative.generic_string().starts_with("..")) continue;
      if (!context.FirstVisit(file, "lists")) continue;
      auto read = [&](std::string_view extension) {
        fs::path other = file;
        other.replace_extension(extension);
        // A missing companion file reads as empty text and is passed on to media::CheckListFiles
        // like any other.
        return ReadFileBytes(other).value_or(std::string());
      };
      std::string items = read(".txt"), numbers = read(".num"), labels = read(".lab");
      auto order = ReadFileBytes(file).value_or(std::string());
      std::vector<std::string> problems;
      auto names = media::CheckListFiles(items, numbers, labels, Bytes(order), problems);
      for (const auto& problem : problems) context.Report(file, 0, "", "", problem);
      // Labels are main-title context strings the filter list sends as go requests.
      for (const auto& label : names.value_or(std::vector<std::string>{})) {
        // Empty labels are skipped, and without a main title no label is checked.
        if (!label.empty() && main && main->TopicFromContext(label) < 0) {
          context.Report(file, 0, "", "",
                         "label '" + plat::cp1251::ToUtf8(label) + "' names no topic");
        }
      }
    }
  }
}

void CheckComboFiles(CheckContext& context) {
  for (const auto& file : context.Files()) {
    // Every combo.ini under the checked folders is judged, each time it is listed, without
    // FirstVisit.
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
      // Keys C0 to C(NITEMS-1) must all exist: with NITEMS 3, those are C0, C1 and C2.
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
      // Only the key just past the count is probed: with NITEMS 3, an existing C3 is reported, but
      // a C5 with no C3 or C4 is not.
      if (section.Find("C" + std::to_string(items))) {
        context.Report(file, count->line, section.name, "NITEMS", "more items than NITEMS");
      }
    }
  }
}

void CheckMediaFiles(CheckContext& context) {
  for (const auto& file : context.Files()) {
    std::string extension = Lower(file.extension().string());
    if (extension != ".jpg" && extension != ".wav" && extension != ".avi" && extension != ".bmp") {
      continue;
    }
    // The program's own resources are the resources rule's.
    if (file.parent_path() == context.Program() / "resources") continue;
    auto bytes = ReadFileBytes(file);
    if (!bytes) continue;
    if (extension == ".jpg") {
      auto facts = media::InspectJpeg(Bytes(*bytes));
      if (!facts) {
        context.Report(file, 0, "", "", facts.Problem());
      } else if (Lower(file.parent_path().filename().string()) == "icons" &&
                 (facts->width != 51 || facts->height != 57)) {
        context.Report(file, 0, "", "",
                       "a thumbnail is 51x57, this is " + std::to_string(facts->width) + "x" +
                           std::to_string(facts->height));
      }
    } else if (extension == ".wav") {
      auto facts = media::InspectWave(Bytes(*bytes));
      if (!facts) {
        context.Report(file, 0, "", "", facts.Problem());
      } else if (!plat::WaveDuration(Bytes(*bytes))) {
        context.Report(file, 0, "", "", "the sound layer does not play it");
      }
    } else if (extension == ".avi") {
      auto facts = media::InspectAvi(Bytes(*bytes));
      if (!facts) context.Report(file, 0, "", "", facts.Problem());
    } else {
      lexo::Dib dib;
      // BMPs must load through the program's own Dib reader.
      if (!dib.LoadBmp(Bytes(*bytes)))
        context.Report(file, 0, "", "", "does not load as a BMP picture");
    }
  }
}

}  // namespace lexo::disk
