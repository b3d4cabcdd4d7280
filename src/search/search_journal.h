// The (before, after) record pairs the criterion panels hand to the main window with code 549,
// and the texts they carry.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "plat/window.h"
#include "shell/journal.h"

namespace lexo {

// A (before, after) pair of records.
struct JournalPair {
  JournalRecord before;
  JournalRecord after;
};

// Texts of the records, UTF-8 here, code page 1251 in the records.
inline constexpr std::string_view kWordResetText =
    "Окно поиска. Полнотекстовое исследование. Сброс фильтра";
inline constexpr std::string_view kRubricText = "Окно поиска. Сохранение текущих условий";
inline constexpr std::string_view kMediaFilterText = "Окно поиска. Изменение установок фильтрации";

// A tool-dialog pair: the before record carries the text, the after record none.
JournalPair MakeToolPair(std::int32_t panel, std::int32_t slot, std::vector<unsigned char> before,
                         std::vector<unsigned char> after, std::string_view utf8Text);

// Sends WM_XNOTIFY 549 whose value points to two record pointers (before, after), valid while
// the message is sent.
void SendJournalPair(plat::Window to, const JournalPair& pair);
// The pair a 549 value points to, copied.
JournalPair JournalPairOf(plat::SecondParam value);

}  // namespace lexo
