// Numbers the find dialog, its criterion panels and the find-in-article window exchange with
// each other and with the main window, and the table of search kinds that names the panels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lexo {

// Kinds of criteria, looked up by position; an unknown word and FINDEMPTY are both 0.
namespace search_kind {
inline constexpr int kEmpty = 0;
inline constexpr int kWord = 1;
inline constexpr int kRubric = 2;
inline constexpr int kMultiRubric = 3;
inline constexpr int kMedia = 4;
inline constexpr int kTime = 5;
inline constexpr int kPlace = 6;
inline constexpr int kKind = 7;
inline constexpr int kRegion = 8;
inline constexpr int kMedia2 = 9;
inline constexpr int kPersons = 10;
inline constexpr int kExpressMenu = 11;
}  // namespace search_kind

inline constexpr std::array<std::string_view, 12> kSearchKindWords = {
    "FINDEMPTY", "FINDWORD", "FINDRUBR",   "FINDMULTYRUBR", "FINDMED",  "FINDTIME",
    "FINDPLACE", "FINDKIND", "FINDREGION", "FINDMED2",      "FINDPERS", "FINDEXPRESSMENU"};

// The kind of a section or object name (0 for an unknown name).
int SearchKindOf(std::string_view name);

// Panel codes: which panel is open, and the journal sub-kind of its records.
namespace panel_code {
inline constexpr int kWord = 201;
inline constexpr int kRubric = 202;
inline constexpr int kMedia = 203;
inline constexpr int kNone = 6;
}  // namespace panel_code

// WM_XNOTIFY codes of the search windows (first parameter).
namespace search_notify {
inline constexpr std::uint32_t kHideTooltips = 16;  // posted before a go request
inline constexpr std::uint32_t kListSelectionMoved = 31;
inline constexpr std::uint32_t kListSelectionMovedToo = 32;
inline constexpr std::uint32_t kListEnter = 36;
inline constexpr std::uint32_t kEditChanged = 42;
inline constexpr std::uint32_t kEnter = 43;  // Enter in EDIT, double click in LIST
inline constexpr std::uint32_t kRadioChosen = 61;
inline constexpr std::uint32_t kRadioClickedAgain = 62;
inline constexpr std::uint32_t kSearchBusy = 200;         // value 0 running, 1 ended
inline constexpr std::uint32_t kArticleHighlights = 201;  // highlight block or 0
inline constexpr std::uint32_t kMediaChanged = 202;       // media filter changed: recompute
inline constexpr std::uint32_t kGoRequest = 203;          // value 1: the close flag applies
inline constexpr std::uint32_t kBusy = 204;
inline constexpr std::uint32_t kCurrentTopic = 205;  // the owner answers its topic number
inline constexpr std::uint32_t kResetWords = 207;    // from the find-in-article window
inline constexpr std::uint32_t kWorkStarts = 208;
inline constexpr std::uint32_t kMediaHighlights = 209;  // highlight block or 0
inline constexpr std::uint32_t kPanelTooltip = 250;
inline constexpr std::uint32_t kHelp = 508;
inline constexpr std::uint32_t kToolClosed = 519;
inline constexpr std::uint32_t kMorphOffMessage = 533;  // show "MESS_8CD"
inline constexpr std::uint32_t kShowArticle = 535;
inline constexpr std::uint32_t kShowArticleSecondWay = 536;
inline constexpr std::uint32_t kShowHit = 540;
inline constexpr std::uint32_t kJournalPair = 549;
inline constexpr std::uint32_t kResultsChanged = 581;  // 0, or 3 when the list is empty
}  // namespace search_notify

// Action codes an object reports as 1000 + action.
namespace search_action {
inline constexpr std::uint32_t kGo = 1001;
inline constexpr std::uint32_t kCollapse = 1002;
inline constexpr std::uint32_t kExpand = 1003;
inline constexpr std::uint32_t kClose = 1004;
inline constexpr std::uint32_t kNext = 1005;
inline constexpr std::uint32_t kPrev = 1006;
inline constexpr std::uint32_t kSet = 1007;
inline constexpr std::uint32_t kReset = 1008;
inline constexpr std::uint32_t kFilterMode = 1009;   // HELP1 on FILTR
inline constexpr std::uint32_t kPersons = 1010;      // HELP2 on WPERS
inline constexpr std::uint32_t kGoSecondWay = 1013;  // HELP5
}  // namespace search_action

// Messages between the panels' trees and the find dialog.
inline constexpr std::uint32_t kTreeNodeChecked = 0x0464;  // 1124
inline constexpr std::uint32_t kTreeAfterChange = 0x046A;  // 1130, also WM_XCRITERIA
inline constexpr std::uint32_t kTreeTooltip = 0x046D;      // 1133
inline constexpr std::uint32_t kTreeGroupToggled = 0x0469;

// The tool dialog slot a find panel's journal records name (the current view's find dialog),
// and what panels owned by a dialog outside the main window's table write.
inline constexpr std::int32_t kFindDialogSlot = 0;
inline constexpr std::int32_t kNoDialogSlot = -1;

}  // namespace lexo
