// The checker's rules, one table: each rule is a function in a file named after what it checks
// (files.cpp, descriptions.cpp, skins.cpp, titles.cpp, data.cpp).
#pragma once

#include <string_view>
#include <vector>

#include "check_context.h"

namespace lexo::disk {

struct Rule {
  std::string_view name;
  std::string_view checks;
  void (*run)(CheckContext& context);
};

const std::vector<Rule>& Rules();

// files.cpp
void CheckManifests(CheckContext& context);
void CheckFolderNames(CheckContext& context);
void CheckTextFiles(CheckContext& context);
// descriptions.cpp
void CheckDescriptionSyntax(CheckContext& context);
void CheckObjectLines(CheckContext& context);
void CheckMenus(CheckContext& context);
// skins.cpp
void CheckSkinSizes(CheckContext& context);
void CheckObjectParts(CheckContext& context);
void CheckFrames(CheckContext& context);
void CheckProgramResources(CheckContext& context);
// dialogs.cpp
void CheckDialogsBuild(CheckContext& context);
// Sections of tool windows, whose SIZE is {dx, dy, width, height} (an offset from the owner).
bool IsToolDialogSection(std::string_view section);
void CheckFrameButtonSheet(CheckContext& context);
// title_screen.cpp
void CheckTitleScreen(CheckContext& context);
void CheckMessageSections(CheckContext& context);
// titles.cpp
void CheckTitleSets(CheckContext& context);
void CheckLinks(CheckContext& context);
void CheckTopicTables(CheckContext& context);
// data.cpp
void CheckMarkers(CheckContext& context);
void CheckBookmarks(CheckContext& context);
void CheckRecordFiles(CheckContext& context);
void CheckListFiles(CheckContext& context);
void CheckComboFiles(CheckContext& context);
// list_descriptions.cpp
void CheckListDescriptions(CheckContext& context);
void CheckRubricLists(CheckContext& context);
void CheckMediaFiles(CheckContext& context);
// topic_views.cpp
void CheckTopicViews(CheckContext& context);
// The check of one topic view value (two rectangles, a background, two panes, two scrollers).
struct DescriptionFile;
void CheckTopicViewEntry(CheckContext& context, const DescriptionFile& file,
                         const IniSection& section, const IniEntry& entry);
// big_windows.cpp
void CheckBigWindowSections(CheckContext& context);
// article_windows.cpp
void CheckArticleWindowSections(CheckContext& context);
// search_sections.cpp
void CheckFindSections(CheckContext& context);
void CheckStatistics(CheckContext& context);
// media_windows.cpp
void CheckMediaWindows(CheckContext& context);
// previews.cpp
void CheckPreviewsAndFilters(CheckContext& context);
// media_tools.cpp
void CheckMediaTools(CheckContext& context);
// dictionary_sections.cpp
void CheckDictionarySections(CheckContext& context);
// bookmark_sections.cpp
void CheckBookmarkSections(CheckContext& context);
// panels.cpp
void CheckPanels(CheckContext& context);
// thumbnails.cpp
void CheckStripThumbnails(CheckContext& context);
// timeline_animations.cpp
void CheckTimelineAnimations(CheckContext& context);

}  // namespace lexo::disk
