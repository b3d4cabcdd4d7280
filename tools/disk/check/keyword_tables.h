// The keyword tables a disk's descriptions are read with: object types (37), actions (20) and
// menu commands (the 71 words and the 10 route words after them). Positions are numbers.
#pragma once

#include <array>
#include <string_view>

#include "dialogs/description_reader.h"
#include "mainwin/command_table.h"

namespace lexo::disk {

// The program's own tables, as its description reader looks words up in them.
inline constexpr const auto& kTypeWords = lexo::kObjectTypeWords;

// Words in the type table for which the reader builds nothing and reports the line.
constexpr bool IsRefusedType(int type) {
  return type == 0 || (type >= 29 && type <= 33) || type >= 35;
}

inline constexpr const auto& kActionWords = lexo::kActionWords;

inline constexpr const auto& kCommandWords = lexo::kCommandWords;

// Position of a word in a table (case as written), or −1.
template <std::size_t N>
constexpr int FindWord(const std::array<std::string_view, N>& table, std::string_view word) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == word) return static_cast<int>(i);
  }
  return -1;
}

// Timeline link kinds (after the comma of a "+" link).
inline constexpr std::array<std::string_view, 13> kTimelineKinds = {
    "EMPTY",   "tl",      "d3",   "inter",   "scale", "pcars",    "stat",
    "mapanim", "mapstar", "film", "hwtopic", "mp3",   "STATISTIC"};

}  // namespace lexo::disk

namespace lexo::disk {
static_assert(FindWord(kCommandWords, "PREVARTICLE") == 70);
static_assert(FindWord(kCommandWords, "PANARTICLE") == 80);
static_assert(FindWord(kTypeWords, "SCROLLHSRISK") == 34);
static_assert(FindWord(kActionWords, "FAR") == 19);
}  // namespace lexo::disk
