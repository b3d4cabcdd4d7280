// Notification codes the article windows exchange with their owners, and the commands of the
// article's context menu. The numbers are compared by the main window, so they are fixed.
#pragma once

#include <cstdint>

namespace lexo::article_notify {

inline constexpr std::uint32_t kStartRepeatDelay = 2;  // timer 114
inline constexpr std::uint32_t kStopTimers = 4;        // timers 114 and 113
inline constexpr std::uint32_t kWheel = 19;            // value: the wheel delta
inline constexpr std::uint32_t kOutlineChosen = 31;    // the outline list's selection
inline constexpr std::uint32_t kListActivated = 36;    // a double click on a list entry
// Hotspot activity from the panes (jump, popup, macro, ...), passed to the owner.
inline constexpr std::uint32_t kHotspotFirst = 100;
inline constexpr std::uint32_t kHotspotLast = 108;
inline constexpr std::uint32_t kContextMenu = 109;
inline constexpr std::uint32_t kClickNotify = 240;  // a click that the pane window asked for
inline constexpr std::uint32_t kDictionary = 242;   // a double click: look the word up
inline constexpr std::uint32_t kOutlineLostFocus = 314;
inline constexpr std::uint32_t kOutlineIndex = 315;  // value: the chosen entry's index
inline constexpr std::uint32_t kClosePopup = 350;    // posted to itself by a popup article
inline constexpr std::uint32_t kPreviousTopic = 500;
inline constexpr std::uint32_t kNextTopic = 501;
inline constexpr std::uint32_t kGoToContext = 507;  // value: a context string of the main title
inline constexpr std::uint32_t kHelp = 508;
inline constexpr std::uint32_t kActivateView = 530;  // value: the article window
inline constexpr std::uint32_t kRefused = 533;       // the main window's "MESS_8CD"
inline constexpr std::uint32_t kOutlineGo = 1001;    // the outline's GO object

// Values of the help request 508: which part of an article asked.
inline constexpr std::intptr_t kHelpHeading = 211;
inline constexpr std::intptr_t kHelpBody = 212;
inline constexpr std::intptr_t kHelpArticle = 213;
inline constexpr std::intptr_t kHelpMainArticle = 3;

}  // namespace lexo::article_notify

namespace lexo::article_command {

inline constexpr std::uint32_t kCopyText = 1300;
inline constexpr std::uint32_t kCopyHeading = 1301;
inline constexpr std::uint32_t kPrint = 1302;
inline constexpr std::uint32_t kSelectAll = 1303;
inline constexpr std::uint32_t kSelectText = 1304;
inline constexpr std::uint32_t kSelectHeading = 1305;
inline constexpr std::uint32_t kReserved = 1307;

}  // namespace lexo::article_command
