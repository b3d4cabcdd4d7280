// The media gallery: every picture, video and sound of the media title in one alphabetical
// list, narrowed by the media filter and rubric panels of the search, with the selected item's
// previews, a slide show through the list and a way to the article the item belongs to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/tool_dialog.h"
#include "search/criteria_panels.h"
#include "search/topic_list_handle.h"
#include "tools/slide_show.h"

namespace lexo {

class WordWheelListObject;

inline constexpr const char* kGalleryDialogClassName = "xGaleryDialog";
inline constexpr const char* kGallerySection = "GALERY";
inline constexpr int kGalleryKind = 11;
inline constexpr std::uint32_t kGallerySlideTimer = 120;

// Which panel is open.
namespace gallery_panel {
inline constexpr int kMedia = 0;
inline constexpr int kRubric = 1;
inline constexpr int kNone = 6;
}  // namespace gallery_panel

namespace gallery_geometry {
inline constexpr plat::Size kMediaPanelSize{201, 252};
inline constexpr plat::Size kRubricPanelSize{349, 310};
inline constexpr plat::Placement kFirstPreview{9, 29, 217, 207};
inline constexpr plat::Placement kSecondPreview{13, 241, 214, 163};
inline constexpr const char* kMediaPanelBackground = "Interf\\bk_mfind.bmp";
inline constexpr const char* kRubricPanelBackground = "Interf\\bk_rfind.bmp";
}  // namespace gallery_geometry

// Codes of the gallery beyond the search's.
namespace gallery_notify {
inline constexpr std::uint32_t kPreviewLink = 101;
inline constexpr std::uint32_t kClearPreviews = 232;
inline constexpr std::uint32_t kFollowLink = 303;
inline constexpr std::uint32_t kGoToArticle = 503;
}  // namespace gallery_notify

// The preview panes of the selected item, which the gallery only drives: shows an item's media
// address in a mode (-1: empty) and hands on the keyboard's "show it" operation.
class GalleryPreview {
 public:
  virtual ~GalleryPreview() = default;
  virtual void ShowMedia(std::int32_t address, int mode) = 0;
  virtual void Clear() = 0;
  virtual void Operate() = 0;
  virtual plat::Window Window() const = 0;
  // Disk changes: the pane lets go of its title and takes the new one.
  virtual void ReleaseTitle() {}
  virtual void AttachTitle(HMVTITLE) {}
};

class GalleryDialog : public ToolDialog {
 public:
  // The record: the media title as current title, the main title as media title, "|s" as
  // index word wheel, "|g" as media word wheel and DiskDir "s.tra" as table file.
  GalleryDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject);
  ~GalleryDialog() override;

  const char* ClassName() const override { return kGalleryDialogClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnTimer(FirstParam first, SecondParam second) override;
  Answer OnLeftUp(FirstParam first, SecondParam second) override;
  Answer OnSysKeyDown(FirstParam first, SecondParam second) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  void OnKillFocus() override;
  int ListToEdit(int flag) override;
  void ReleaseTitles() override;
  void AttachTitles() override;

  void Recompute();
  // Kind -1 both panels, 0 the media filter, 1 the rubrics.
  void ResetCriteria(int kind);
  void OpenPanel(int panel, bool show);
  void ClosePanel();
  void StartSlideShow();
  void StopSlideShow();
  // One tick of the slide show.
  void SlideShowStep();
  // The media address of the selected entry ("|s", first) and its article's ("|g", last).
  std::int32_t MediaAddress() const;
  std::int32_t ArticleAddress() const;
  // The previews the gallery drives (set by whoever builds them); null leaves them out.
  void SetPreviews(std::unique_ptr<GalleryPreview> first, std::unique_ptr<GalleryPreview> second);
  // 0 the picture preview, 1 the caption's; null when not built.
  GalleryPreview* Preview(int index) const;

  bool SlideShowRunning() const { return slideShow_.Running(); }
  int FilterMode() const { return filterMode_; }
  int OpenPanelCode() const;
  MediaFilterPanel* Media() const { return panels_.Media(); }
  RubricPanel* Rubrics() const { return panels_.Rubrics(); }
  WordWheelListObject* List() const;
  int EntryCount() const;

 private:
  void BuildPanels(const PopupCreateInfo& record);
  void ShowEntry();
  void GoToArticle();
  static int CodeOf(int panel);
  bool OwnsWindow(plat::Window window) const;

  int filterMode_ = 0;
  HMVTITLE title_ = 0;
  HMVWW itemIndex_ = 0;
  HMVWW articleIndex_ = 0;
  std::string tableFile_;
  std::unique_ptr<GalleryPreview> firstPreview_;
  std::unique_ptr<GalleryPreview> secondPreview_;
  CriteriaPanels panels_{*this};
  SlideShow slideShow_{*this, kGallerySlideTimer, "RUN"};
};

}  // namespace lexo
