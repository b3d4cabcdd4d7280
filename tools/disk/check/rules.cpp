// The rule table.
#include "rules.h"

namespace lexo::disk {

// The table is a function-local static, built on the first call and handed out by reference
// afterwards. Each call sees the same vector, in the order the entries are written here. Each
// entry pairs a short name and a sentence on what it checks with the function that checks it. The
// functions take only the CheckContext, so all they share is what that context holds. Each
// function named here is declared in rules.h beside the file that defines it.
const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"manifest", "every file is in a manifest or is a known run-time output", &CheckManifests},
      {"folders", "no folder inside a disk has a '.' in its name", &CheckFolderNames},
      {"texts", "texts are code page 1251 with CR LF line ends and do not read as UTF-8",
       &CheckTextFiles},
      {"syntax",
       "no duplicate section or key, no quoted value, lengths within the reader's, "
       "NOBJECT equal to the OBJECTS count with every key present",
       &CheckDescriptionSyntax},
      {"objects",
       "type and action words, sub-keys in their shared sections, named files present, "
       "program sections naming '?' resources only, message text fields with a picture",
       &CheckObjectLines},
      {"menus",
       "menu IDs in the command table, POPUP naming sections, hot letters A-Z (or key "
       "222) unique per panel",
       &CheckMenus},
      {"skins", "button sheets hold their faces and rows, masks are 8-bit and two buttons wide",
       &CheckSkinSizes},
      {"parts",
       "column lists in layout mode 1, folders naming their tab count, scroller values read "
       "with scale numbers by exactly the scrollers that have them, skins as large as their use",
       &CheckObjectParts},
      {"frames",
       "captions 42 high and STARTCAPTION + 50 wide, borders 2x + 50 by 50, fixed "
       "backgrounds covering the client area",
       &CheckFrames},
      {"resources", "the program's resources and their sizes", &CheckProgramResources},
      {"title screen",
       "TITUL groups within 19 objects, 20 labels and 20 collages, a collage resource for each "
       "title object, title pictures numbered from 00 without a gap",
       &CheckTitleScreen},
      {"messages", "the program's messages have a GO object, disk prompts EXPAND and CANCEL too",
       &CheckMessageSections},
      {"dialogs",
       "every section with objects builds with the program's reader, headless, showing no "
       "message, its objects inside SIZE",
       &CheckDialogsBuild},
      {"framebuttons",
       "MAINBUT holds every frame button's frames in its column, the spare grip too",
       &CheckFrameButtonSheet},
      {"titles", "each disk's titles, Media2.m14 and the hub topics", &CheckTitleSets},
      {"links",
       "every hotspot resolves by the link grammar, every picture of a topic is a JPEG on "
       "the disk or stored in its title, every embedded window is QRSTMCI or QREWRBT and a "
       "QREWRBT's entries name media topics",
       &CheckLinks},
      {"topic views", "TOPICMV's TOPIC and the TOPIC section's views name PANE and SCROLLER keys",
       &CheckTopicViews},
      {"big windows",
       "each disk describes the big windows' sections, each with a TOPIC naming PANE and "
       "SCROLLER keys",
       &CheckBigWindowSections},
      {"article windows",
       "every ARTICLE section of inter.txt exists with a see-also title that opens and "
       "SUBWINDOW panes that exist; TOPIC_N_SBG and BIGPIC name PANE and SCROLLER keys",
       &CheckArticleWindowSections},
      {"tables", ".tra files: exactly entries x 4 bytes, values -1 or below the count",
       &CheckTopicTables},
      {"markers", "disk markers in each disk's root, none in the program folder alone",
       &CheckMarkers},
      {"bookmarks", "bookmark records split into five fields and resolve", &CheckBookmarks},
      {"records", "272-byte record files, timeline strips and their events", &CheckRecordFiles},
      {"lists", "multi-column list files agree and their labels name topics", &CheckListFiles},
      {"combos", "combo files match NITEMS", &CheckComboFiles},
      {"list descriptions",
       "rubric trees and the files EXPLORER keys name: known header keywords, structures "
       "before their rows, no ';' line between blocks, blocks for earlier rows, no row 0, "
       "counts matching the rows, lines within 511 characters, pictures present, window "
       "buttons of four equal faces; EXPLORER keys with a scroller key or a SCROLLER: line, "
       "not both",
       &CheckListDescriptions},
      {"rubric lists", "every rubric of a title's tree names a stored list of that title",
       &CheckRubricLists},
      {"media", "JPEGs decode, thumbnails are 51x57, WAV and AVI files parse", &CheckMediaFiles},
      {"find", "the find dialog's panels, stored lists, GROUPS, radio row and backgrounds",
       &CheckFindSections},
      {"statistics",
       "database keys of stat.txt name statistics databases on every disk; the windows' fixed "
       "backgrounds and result list pictures have their sizes",
       &CheckStatistics},
      {"media windows",
       "every QRSTMCI file is on its title's disk and plays by its kind, in a window at least "
       "24 px taller than its frames",
       &CheckMediaWindows},
      {"previews",
       "the article view's preview panes, the south one's three-length scroller and background; "
       "filter list panels with their lists per folder page and combo item sections",
       &CheckPreviewsAndFilters},
      {"media tools",
       "see-also, show-media and gallery sections: SUBWINDOW keys, GROUPS lists of the media "
       "title, list skins, see-also rows naming main-title topics and _lit/_inet topics of "
       "articles",
       &CheckMediaTools},
      {"dictionary", "the dictionary window's panes, headword lists, side picture and headwords",
       &CheckDictionarySections},
      {"bookmark windows", "CHECKTOURE, controls low enough to roll up, side panels, backgrounds",
       &CheckBookmarkSections},
      {"panels",
       "timeline panels' strips, year positions, animations, intro sounds, departure pictures "
       "and range names; the yellow pages' and site panel's pages; internet bars' pictures",
       &CheckPanels},
      {"thumbnails",
       "every thumbnail strip entry names a JPEG of 51x57 on the disk or stored in Media.m14",
       &CheckStripThumbnails},
      {"timeline animations",
       "every animation of a timeline panel lies on its strip's picture, inside the band the "
       "strip shows across, and covers no event box",
       &CheckTimelineAnimations},
  };
  // The reference stays valid for the rest of the run, since the static vector is never rebuilt or
  // changed after its construction.
  return rules;
}

}  // namespace lexo::disk
