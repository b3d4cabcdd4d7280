// The statistics windows' files: the databases their keys name, the second backgrounds the
// windows load by fixed names, and the result lists' backgrounds in the program folder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "rules.h"

namespace lexo::disk {
namespace {

// Checks the files the statistics windows depend on. Every stat.txt description found in the
// program folder or on a disk, on its first visit, must hold each of three section/key pairs. Each
// pair must name a file in the Data folders the window would prefix, and that file must start with
// the SQLite header. Once any description has been checked, the fixed pictures are checked too:
// each must exist where the table places it and be a BMP of the listed size. Head and Int32At read
// only the bytes these checks need, and FirstVisit keeps a file reached from several places from
// being judged twice.
struct DatabaseKey {
  std::string_view section;
  std::string_view key;
};
constexpr DatabaseKey kDatabaseKeys[] = {
    {"AGONSTAT", "SUMMERDB"}, {"AGONSTAT", "WINTERDB"}, {"WFCSTAT", "WFCDB"}};

struct FixedPicture {
  bool inProgram;
  std::string_view name;
  int width;
  int height;  // 0: any
};
// inProgram picks the program folder instead of each disk's Data folder; a height of 0 skips the
// height check, so the first two pictures need only be 750 wide.
constexpr FixedPicture kFixedPictures[] = {
    {false, "StatAg\\bk_ag2.bmp", 750, 0},
    {false, "StatFWC\\bk_f2.bmp", 750, 0},
    {true, "mlistbk.bmp", 748, 82},  // header 41, row tile 40, bottom 1
    {true, "bkml1.bmp", 748, 61},    // header 40, row tile 20, bottom 1
};

// Reads at most count bytes from the start of the file; a shorter or unreadable file yields fewer
// bytes, so a comparison with a full-length string then fails.
std::string Head(const std::filesystem::path& file, std::size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Builds a little-endian signed 32-bit value from the four bytes at offset at; the caller must
// supply at + 4 bytes, which the 26-byte header check ensures for offsets 18 and 22.
int Int32At(const std::string& bytes, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

}  // namespace

void CheckStatistics(CheckContext& context) {
  std::vector<std::filesystem::path> disks;
  for (const auto& disk : context.Disks()) disks.push_back(disk.root);
  // The program folder comes first, so its stat.txt is visited before the disks' own files.
  std::vector<std::filesystem::path> folders{context.Program()};
  folders.insert(folders.end(), disks.begin(), disks.end());
  bool described = false;
  for (const auto& folder : folders) {
    const Description* description = context.DescriptionOf(folder, "stat.txt");
    if (!description || !context.FirstVisit(description->path, "statistics")) continue;
    described = true;
    // The window prefixes the value with the data folder of the disk it runs on: a disk's own
    // file names its data, the program folder's every disk's.
    std::vector<std::filesystem::path> data;
    if (std::find(disks.begin(), disks.end(), folder) != disks.end()) {
      data.push_back(folder / "Data");
    } else {
      for (const auto& disk : disks) data.push_back(disk / "Data");
    }
    for (const DatabaseKey& entry : kDatabaseKeys) {
      const IniSection* section = description->document.Find(entry.section);
      if (!section) {
        context.Report(description->path, 0, entry.section, "", "missing");
        continue;
      }
      const IniEntry* key = section->Find(entry.key);
      if (!key || key->value.empty()) {
        context.Report(description->path, section->line, entry.section, entry.key, "missing");
        continue;
      }
      for (const auto& place : data) {
        // Each Data folder is resolved separately, so a missing file is reported once per folder.
        // FirstVisit keeps a database found through two descriptions from being opened twice. Its
        // first 16 bytes, including the trailing NUL of the literal, must equal the SQLite file
        // header.
        auto file = CheckContext::Resolve(place, key->value);
        if (!file) {
          context.Report(description->path, key->line, entry.section, entry.key,
                         "names no file in " + context.Shown(place));
        } else if (context.FirstVisit(*file, "statistics database") &&
                   Head(*file, 16) != std::string("SQLite format 3\0", 16)) {
          context.Report(description->path, key->line, entry.section, entry.key,
                         "is not a statistics database");
        }
      }
    }
  }
  // Pictures are checked only when at least one stat.txt was checked in this run.
  if (!described) return;
  for (const FixedPicture& picture : kFixedPictures) {
    std::vector<std::filesystem::path> places;
    if (picture.inProgram) {
      places.push_back(context.Program());
    } else {
      for (const auto& disk : disks) places.push_back(disk / "Data");
    }
    for (const auto& place : places) {
      auto file = CheckContext::Resolve(place, picture.name);
      if (!file) {
        context.Report(place / std::string(picture.name), 0, "", "", "missing");
        continue;
      }
      if (!context.FirstVisit(*file, "statistics picture")) continue;
      std::string header = Head(*file, 26);
      // 26 bytes cover the BMP file header plus the info header's width at offset 18 and height at
      // offset 22.
      if (header.size() < 26 || header[0] != 'B' || header[1] != 'M') {
        context.Report(*file, 0, "", "", "is not a BMP picture");
        continue;
      }
      int width = Int32At(header, 18);
      // A negative height marks a top-down bitmap, so only its size counts; for example, -61
      // passes for bkml1.bmp.
      int height = std::abs(Int32At(header, 22));
      if (width != picture.width || (picture.height && height != picture.height)) {
        context.Report(*file, 0, "", "",
                       "is " + std::to_string(width) + "x" + std::to_string(height) +
                           ", the windows need " + std::to_string(picture.width) + "x" +
                           (picture.height ? std::to_string(picture.height) : "any"));
      }
    }
  }
}

}  // namespace lexo::disk
