// The find dialog: the alphabetical list of article titles beside the article view, narrowed
// by the criteria of its panels (words, rubrics, media kinds), its quick filters and the
// persons switch; a counter and previous/next steps through the results, each shown by a go
// request to the owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/tool_dialog.h"
#include "search/criteria_panels.h"
#include "search/search_codes.h"
#include "search/topic_list_handle.h"

namespace lexo {

class WordWheelListObject;

inline constexpr const char* kFindDialogClassName = "xFindDialog";
inline constexpr const char* kFindSection = "FIND";
inline constexpr const char* kResultListFile = "list.txt";
inline constexpr int kFindHelpId = 6;
inline constexpr std::size_t kSubWindowLimit = 256;

// Geometry of the rolled-up and the unrolled dialog.
namespace find_geometry {
inline constexpr plat::Size kRolled{232, 71};
inline constexpr plat::Size kUnrolled{232, 413};
inline constexpr plat::Point kPrevRolled{159, 21};
inline constexpr plat::Point kNextRolled{202, 21};
inline constexpr plat::Point kPrevUnrolled{159, 374};
inline constexpr plat::Point kNextUnrolled{202, 374};
inline constexpr const char* kRolledBackground = "Interf\\bk_fnds.bmp";
inline constexpr const char* kUnrolledBackground = "Interf\\bk_find.bmp";
}  // namespace find_geometry

// A panel kind of the SUBWINDOW list: its class's background, code and open size.
struct PanelKind {
  int kind;
  const char* background;
  int code;
  plat::Size size;
};
inline constexpr PanelKind kPanelKinds[] = {
    {search_kind::kWord, "Interf\\bk_sfind.bmp", panel_code::kWord, {242, 138}},
    {search_kind::kRubric, "Interf\\bk_rfind.bmp", panel_code::kRubric, {349, 310}},
    {search_kind::kMedia, "Interf\\bk_mfind.bmp", panel_code::kMedia, {201, 252}},
};
const PanelKind* PanelKindOf(int kind);
const PanelKind* PanelKindOfCode(int code);

class FindDialog : public ToolDialog {
 public:
  // `ownerObject` is the main window that owns the tools (its window gets the notifications).
  FindDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject);
  ~FindDialog() override;

  const char* ClassName() const override { return kFindDialogClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnHitTest(FirstParam first, SecondParam second) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  void OnSetFocus() override;
  void OnKillFocus() override;

  void ReleaseTitles() override;
  // The current title and its index word wheel.
  void AttachTitles() override;
  void AttachTitles(HMVTITLE title, HMVWW wheel);
  void RestoreState(const JournalRecord& record) override;

  void Recompute();
  void UpdateNextPrev(int count, int index);
  // The address of the first selected entry, or -1.
  std::int32_t SelectedAddress() const;
  void StepNext();
  void StepPrev();
  // Kind -1 everything, 0 words, 1 rubrics, 2 media.
  void ResetCriteria(int kind);
  void OpenPanel(int code, bool show);
  void ClosePanel();
  void RollUp(bool rolled);
  // The result list file: F2 data, F9 full texts, F7 appends the selected entry.
  void WriteResultList(bool fullText) const;
  void AppendSelected() const;

  WordPanel* Words() const { return panels_.Words(); }
  RubricPanel* Rubrics() const { return panels_.Rubrics(); }
  MediaFilterPanel* Media() const { return panels_.Media(); }
  PopupWindow* PanelOf(int code) const { return panels_.Of(code); }
  int OpenPanelCode() const { return panels_.OpenCode(); }
  int EntryCount() const { return entryCount_; }
  int FilterMode() const { return filterMode_; }
  int AutoCollapse() const { return autoCollapse_; }
  bool RolledUp() const { return rolledUp_; }
  HMVTL QuickFilters() const { return quickFilters_.Get(); }
  HMVTL Persons() const { return persons_.Get(); }
  WordWheelListObject* List() const;

 private:
  void BuildPanels(const PopupCreateInfo& record);
  void Go(std::uint32_t code, bool close);
  void QuickFilterChanged(InterfaceObject* sender);
  void ClearQuickFilters();
  void PersonsChanged();
  void FilterModeChanged();
  void ShowUnfiltered();
  std::string DataOfRow(int row) const;

  HMVTITLE title_ = 0;
  HMVWW wheel_ = 0;
  std::string tableFile_;
  int entryCount_ = 0;
  int filterMode_ = 0;
  TopicListHandle quickFilters_;
  CriteriaPanels panels_{*this};
  TopicListHandle persons_;
  int autoCollapse_ = 0;
  bool rolledUp_ = false;
  plat::Window nextFocus_;
};

}  // namespace lexo
