// The bookmark window: the author's and the reader's volumes, the bookmarks of the selected
// volume, naming and renaming volumes and bookmarks, deleting them (a volume after a question
// in the confirmation panel), going to a bookmark through the owner, and the roll-up. The
// media bookmark window is the same window keeping the medium's name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/tool_dialog.h"
#include "tools/bookmark_files.h"
#include "tools/slide_show.h"

namespace lexo {

class ListObject;
class PreviewNWindow;

inline constexpr const char* kBookmarkDialogClassName = "xBookMarkDialog";
inline constexpr const char* kMediaBookmarkDialogClassName = "xBookMediaDialog";
inline constexpr const char* kVolumePanelClassName = "xTomWindowClassName";
inline constexpr const char* kConfirmPanelClassName = "xMessageWindowClassName";
inline constexpr const char* kBookmarkSection = "BOOKMARK";
inline constexpr const char* kMediaBookmarkSection = "BOOKMARKMEDIA";
inline constexpr int kBookmarkHelpId = 7;
inline constexpr int kBookmarkRolledHelpId = 23;
inline constexpr int kMediaBookmarkHelpId = 16;

namespace bookmark_notify {
inline constexpr std::uint32_t kGo = 505;          // value: the dialog
inline constexpr std::uint32_t kFillRecord = 510;  // value: the BookmarkRecord to fill
inline constexpr std::uint32_t kVolumeNew = 210;
inline constexpr std::uint32_t kVolumeDelete = 211;
inline constexpr std::uint32_t kSaveOn = 212;
inline constexpr std::uint32_t kSaveOff = 213;
inline constexpr std::uint32_t kRenameBookmark = 215;
inline constexpr std::uint32_t kConfirmYes = 216;
inline constexpr std::uint32_t kConfirmNo = 217;
inline constexpr std::uint32_t kGoRequest = 218;
inline constexpr std::uint32_t kRenameVolume = 219;
inline constexpr std::uint32_t kPreviewLink = 101;  // from a preview: its link
inline constexpr std::uint32_t kFollowLink = 303;   // to the owner: follow that link
}  // namespace bookmark_notify

namespace bookmark_geometry {
inline constexpr int kUnrolledHeight = 420;
inline constexpr int kRolledHeight = 255;
inline constexpr int kRollShift = 165;
inline constexpr int kPanelTop = 20;
inline constexpr plat::Size kVolumePanel{262, 48};
inline constexpr plat::Size kMediaVolumePanel{176, 48};
inline constexpr plat::Size kConfirmPanel{177, 48};
// The media window's previews of the marked item.
inline constexpr plat::Placement kFirstPreview{9, 28, 217, 207};
inline constexpr plat::Placement kSecondPreview{13, 240, 214, 172};
inline constexpr const char* kUnrolledBackground = "Interf\\bk_bookm.bmp";
inline constexpr const char* kRolledBackground = "Interf\\bk_books.bmp";
}  // namespace bookmark_geometry

// The media window's slide show through the volume's items.
inline constexpr std::uint32_t kBookmarkSlideTimer = 121;

enum class BookmarkState {
  None = 0,
  NewVolume = 1,
  RenameVolume = 2,
  NewBookmark = 3,
  RenameBookmark = 4
};

class BookmarkDialog : public ToolDialog {
 public:
  BookmarkDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject, bool media = false);
  ~BookmarkDialog() override;

  const char* ClassName() const override {
    return media_ ? kMediaBookmarkDialogClassName : kBookmarkDialogClassName;
  }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  void OnKillFocus() override;
  void ReleaseTitles() override;
  void AttachTitles() override;

  void LoadVolumes();
  void ShowVolume(int index);
  void VolumeEditStep();
  void BookmarkEditStep();
  void StartRenameVolume();
  void StartRenameBookmark();
  void CancelEdit();
  void DeleteSelectedBookmark();
  void AskDeleteVolume();
  void DeleteSelectedVolume();
  void RollUp(bool rolled);
  void ShowVolumePanel(bool show);

  // What the owner's go request reads: the selected bookmark's place, or -1s.
  BookmarkRecord SelectedBookmark() const;
  BookmarkRecord& CurrentRecord() { return current_; }
  BookmarkState State() const { return state_; }
  bool RolledUp() const { return rolledUp_; }
  int SelectedVolume() const;
  int SelectedBookmarkIndex() const;
  const BookmarkFiles& Files() const { return *files_; }
  PopupWindow* VolumePanel() const { return volumePanel_.get(); }
  PopupWindow* ConfirmPanel() const { return confirmPanel_.get(); }
  bool IsMedia() const { return media_; }
  // The media window's adding needs an item on screen the reader may mark.
  void SetMayAdd(bool may);
  bool MayAdd() const { return mayAdd_; }
  // The media window's previews of the selected bookmark's item (null in the plain window).
  PreviewNWindow* Preview(int index) const;
  void StartSlideShow();
  void StopSlideShow();
  // One tick of the slide show.
  void SlideShowStep();
  bool SlideShowRunning() const { return slideShow_.Running(); }

 private:
  ListObject* Volumes() const;
  ListObject* Bookmarks() const;
  void NormalControls();
  void EnableEditing(bool editing);
  void PlacePanel(PopupWindow* panel, plat::Size size);
  void Go();
  void BuildPreviews(const PopupCreateInfo& record);
  void PreviewSelected();
  void HidePreviews();
  bool OwnsWindow(plat::Window window) const;

  bool media_ = false;
  std::unique_ptr<BookmarkFiles> files_;
  std::unique_ptr<PopupWindow> volumePanel_;
  std::unique_ptr<PopupWindow> confirmPanel_;
  std::vector<BookmarkRecord> shown_;
  BookmarkRecord current_;
  BookmarkState state_ = BookmarkState::None;
  bool rolledUp_ = false;
  bool mayAdd_ = false;
  HMVTITLE mediaTitle_ = 0;
  std::unique_ptr<PreviewNWindow> previews_[2];
  SlideShow slideShow_{*this, kBookmarkSlideTimer, "SLIDE"};
  std::string oldName_;
};

}  // namespace lexo
