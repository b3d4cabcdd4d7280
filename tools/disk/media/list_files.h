// Multi-column list files (Lists\<name>.txt, .ord, .num, .lab) from their sources
// (demo/lists/<name>.lst): item lines of ';'-ended fields, view orders sorted by one field each,
// numbers and labels a line per item. Also the strict reading the disk checker uses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "source_lines.h"

namespace lexo::disk::media {

struct ListRow {
  std::vector<std::string> fields;  // UTF-8, without their ';'
  std::vector<std::int32_t> numbers;
  std::string label;
  int line = 0;
};

struct ListView {
  std::size_t field = 0;
  bool numeric = false;
};

struct ListSource {
  std::vector<ListView> views;
  std::vector<ListRow> rows;
};

std::optional<ListSource> ParseListSource(std::string_view utf8, const std::string& file,
                                          Problems& problems);

struct ListFiles {
  std::string items;    // code page 1251, CR LF
  std::string numbers;  // "n;n;" lines
  std::string labels;
  std::vector<std::uint8_t> order;  // one block of 32-bit item numbers per view
};

// Nothing when a text has no code page 1251 form (the problem names its row).
std::optional<ListFiles> BuildListFiles(const ListSource& source, const std::string& file,
                                        Problems& problems);

// The checker's reading of the four files: one numbers and one label line per item line (at most
// ten numbers each ended by ';', labels of at most 31 characters), item lines of at most 1023
// characters, and an order file of whole views that are each a permutation of the items.
// Answers the labels, or nothing with the problems.
std::optional<std::vector<std::string>> CheckListFiles(std::string_view items,
                                                       std::string_view numbers,
                                                       std::string_view labels,
                                                       std::span<const std::uint8_t> order,
                                                       std::vector<std::string>& problems);

}  // namespace lexo::disk::media
