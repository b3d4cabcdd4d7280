// The show-media dialog: a small collection of media items, the media title's item list
// narrowed to the union of the stored groups whose buttons are on; the selected item is shown
// (its command link or a big picture) or its article opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/tool_dialog.h"
#include "search/topic_list_handle.h"

namespace lexo {

class WordWheelListObject;

inline constexpr const char* kShowMediaDialogClassName = "xShowMediaDialog";
// Sections "SHOWMED0" ... ; dialog n has kind 51 + n.
inline constexpr std::string_view kShowMediaSectionPrefix = "SHOWMED";
inline constexpr int kShowMediaKindBase = 51;
inline constexpr int kShowMediaGroupSlots = 10;
inline constexpr std::size_t kShowMediaGroupsLimit = 256;

// What the dialog tells its owner.
namespace show_media_notify {
inline constexpr std::uint32_t kFollowLink = 303;   // value: the link text
inline constexpr std::uint32_t kBigPicture = 304;   // value: the item's media address
inline constexpr std::uint32_t kGoToArticle = 503;  // value: the article's address
}  // namespace show_media_notify

// The names of a GROUPS value, split at commas (blanks cut), at most ten; empty names keep
// their slot so that button n stays group n.
std::vector<std::string> SplitShowMediaGroups(std::string_view groups);

class ShowMediaDialog : public ToolDialog {
 public:
  // The record: the media title, "|s" as index word wheel, "|g" as media word wheel.
  ShowMediaDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject,
                  std::string_view groups);
  ~ShowMediaDialog() override;

  const char* ClassName() const override { return kShowMediaDialogClassName; }
  Answer OnSysKeyDown(FirstParam first, SecondParam second) override;
  void SetFont(std::shared_ptr<const plat::Font> font) override;
  void EnableGo() override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void ReleaseTitles() override;
  void AttachTitles() override;
  void AttachTitles(HMVTITLE title, HMVWW itemIndex, HMVWW articleIndex);

  // The button that changed: "ALL" or a group "n".
  void GroupStep(InterfaceObject* button);
  // SHOW: the item's command link (303) or its picture (304).
  void ShowSelectedItem();
  // The first address of the selected entry's text in a key index; -1 without one.
  std::int32_t KeyAddress(HMVWW keyIndex) const;

  HMVTL CurrentList() const { return current_.Get(); }
  HMVTL GroupList(int slot) const;
  int GroupCount() const { return groupCount_; }
  int FilterMode() const { return filterMode_; }
  // Whether the section gave HELP (the dialog's tag then stays).
  bool HasHelp() const { return hasHelp_; }
  WordWheelListObject* List() const;

 private:
  void FilterList();
  void Go();
  void LoadGroups();
  // The current list again from the latched group buttons (a disk change made the lists anew).
  void RebuildCurrent();

  HMVTITLE title_ = 0;
  TopicListHandle current_;
  std::array<TopicListHandle, kShowMediaGroupSlots> groups_;
  std::vector<std::string> groupNames_;
  int groupCount_ = 0;
  HMVWW itemIndex_ = 0;
  HMVWW articleIndex_ = 0;
  int filterMode_ = 0;
  bool hasHelp_ = false;
  std::string tableFile_;
  std::string linkText_;  // the last link SHOW sent, kept while the owner may read it
};

}  // namespace lexo
