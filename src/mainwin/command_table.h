// The command words menus and button bars name their commands by (key ID): a word's position in
// the table is the command number that reaches the main window. Title-screen numbers map onto
// the same commands.
#pragma once

#include <array>
#include <string_view>

#include "window/value_readers.h"

namespace lexo {

// 71 commands, "EMPTY" first, then the route words that reach what no other command does.
inline constexpr std::array<std::string_view, 81> kCommandWords = {
    "EMPTY", "TITUL", "ARTICLE", "ARTICLE1", "FIND", "INTRO", "HISTORY", "DIC1", "DIC2", "DIC3",
    "DIC4", "DIC5", "UNDO", "REDO", "WWWQRRU", "FONTSMALL", "FONTMEDIUM", "FONTBIG", "SHOWSMALL",
    "SHOWMEDIUM", "SHOWBIG", "INETQR", "INETFIND", "SRCHWEB", "HELP", "ABOUT", "RECLAMA", "PRINT",
    "BOOKMARK", "BOOKMEDIA", "OPTION", "SHOWMEDIA1", "SHOWMEDIA2", "SHOWMEDIA3", "GALERY", "TOURE",
    "COLLECTBUTTON1", "COLLECTBUTTON2", "COLLECTBUTTON3", "TL1", "TL2", "TL3", "TL4", "TL5", "TL6",
    "TL7", "TL8", "TL9", "VICTORIN", "FONOTEC", "INTERACTIVE1", "INTERACTIVE2", "INTERACTIVE3",
    "INTERACTIVE4", "INTERACTIVE5", "INTERACTIVE6", "INTERACTIVE7", "INTERACTIVE8", "INTERACTIVE9",
    "VIDEODISK2", "VIDEODISK3", "VIDEODISK4", "VIDEODISK5", "VIDEODISK6", "VIDEODISK7",
    "VIDEODISK8", "OPENAPP1", "OPENAPP2", "OPENAPP3", "NEXTARTICLE", "PREVARTICLE",
    // Routes to what no other command, link or title-screen number reaches.
    "OPENBOOKMARK", "OPENBOOKMEDIA", "OPENGALERY", "OPENHISTORY", "AGONSTAT", "WFCSTAT", "SELBUT1",
    "TIMELINE2", "TIMELINE4", "PANARTICLE"};

inline constexpr KeywordTable CommandTable() {
  return KeywordTable(kCommandWords);
}

// Command numbers the main window acts on by number.
namespace command {
inline constexpr int kEmpty = 0;
inline constexpr int kTitul = 1;
inline constexpr int kArticle = 2;
inline constexpr int kArticle1 = 3;
inline constexpr int kFind = 4;
inline constexpr int kIntro = 5;
inline constexpr int kHistory = 6;
inline constexpr int kDic1 = 7;
inline constexpr int kUndo = 12;
inline constexpr int kRedo = 13;
inline constexpr int kAbout = 25;
inline constexpr int kBookmark = 28;
inline constexpr int kBookMedia = 29;
inline constexpr int kOption = 30;
inline constexpr int kGalery = 34;
inline constexpr int kTl1 = 39;
inline constexpr int kTl2 = 40;
inline constexpr int kTl3 = 41;
inline constexpr int kTl4 = 42;
inline constexpr int kTl5 = 43;
inline constexpr int kTl6 = 44;
inline constexpr int kTl7 = 45;
inline constexpr int kTl8 = 46;
inline constexpr int kInteractive1 = 50;
inline constexpr int kInteractive2 = 51;
inline constexpr int kNextArticle = 69;
inline constexpr int kPrevArticle = 70;
inline constexpr int kLastRoute = 80;
}  // namespace command

}  // namespace lexo
