// The dictionary window: headword lists of up to three dictionary titles, a topic pane per
// dictionary, tabs, a full-text search with highlighted hits, and the look-up of a word the
// reader double-clicked in an article. The panel part holds every dictionary behaviour; the
// window adds the tool dialog's placement, closing and go requests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/tool_dialog.h"
#include "mv/compat.h"
#include "window/bitmap.h"

namespace lexo {

class TopicPaneWindow;
class WordWheelListObject;
class TopicListObject;
class FolderObject;
class StoredPicture;

inline constexpr const char* kDictionaryWindowClassName = "xDictionaryNavigateDialog";
inline constexpr const char* kDictionaryPanelClassName = "xDictionaryDialog";
inline constexpr const char* kDictionarySection = "DICTIONARY";
inline constexpr int kDictionaryHelpId = 9;
inline constexpr int kDictionaryToolSlot = 4;  // its slot in the main window's tool table
inline constexpr int kMaxDictionaries = 3;

namespace dictionary_notify {
inline constexpr std::uint32_t kWordNotFound = 380;  // value: a 256-byte copy of the word
inline constexpr std::uint32_t kGoToArticle = 507;   // value: a main-title context string
}  // namespace dictionary_notify

// Geometry of the side column painted from the BACKDIC picture.
namespace dictionary_geometry {
inline constexpr plat::Point kSideOrigin{3, 21};
inline constexpr plat::Size kSideBlock{184, 98};
inline constexpr int kRowHeight = 16;
inline constexpr int kBottomMargin = 3;
inline constexpr plat::Size kMinimumSize{600, 350};
}  // namespace dictionary_geometry

// The 256-byte block the window posts with 380; the owner frees it after its message.
struct WordNotFoundBlock {
  std::array<char, 256> word{};
};

struct DictionarySource {
  HMVTITLE title = 0;
  HMVWW wheel = 0;  // "|c": headwords and the key index from headword to article
};

// The dictionary behaviour, working on the objects of its host dialog.
class DictionaryPanel {
 public:
  // `startSize`: the client size the section's object positions are given for.
  DictionaryPanel(PopupWindow& host, PopupCreateInfo& record,
                  const std::vector<DictionarySource>& sources, plat::Size startSize);
  virtual ~DictionaryPanel();
  DictionaryPanel(const DictionaryPanel&) = delete;
  DictionaryPanel& operator=(const DictionaryPanel&) = delete;

  // After a disk change; an index outside the dictionaries is ignored.
  void AttachDictionary(int index, HMVTITLE title, HMVWW wheel);
  // Panes forget their titles and every list is emptied.
  void ReleaseDictionaryTitles();
  // Shows the headword's article in the current pane; true when the shown topic changed.
  bool ShowHeadword(std::string_view text);
  // An index outside 0..count-1 changes nothing.
  void SwitchTo(int index);
  void Search();
  void Jump(std::int32_t address);
  void LookUpWord(std::string_view word, std::string_view baseForm);
  void SetSearchMode(bool on);
  void MarkTabs();
  void PanelEditToList(int flag);
  void PanelListToEdit(int flag);
  void SetZoom(int percent);

  // Answers the panel's notification codes; false for codes it leaves to the dialog base.
  bool HandleNotify(std::uint32_t code, plat::SecondParam value, plat::Answer& answer);
  // Paints the side column and cuts it out of what the dialog erases next.
  void PaintSide(plat::Canvas& canvas);
  void LayoutPanel(int clientWidth, int clientHeight);

  int Current() const { return current_; }
  int Count() const { return count_; }
  bool InSearchMode() const { return searchMode_; }
  HMVTL Hits(int index) const;
  MVHGLOBAL HighlightsOf(int index) const;
  TopicPaneWindow* Pane(int index) const;
  WordWheelListObject* List(int index) const;
  int HighlightPosition() const { return highlightPosition_; }
  int HighlightCount() const { return highlightCount_; }
  const std::string& PictureStemOf() const { return pictureStem_; }
  const std::string& PanelPicture() const { return panelPicture_; }
  std::string EditText() const;
  // The background of the current dictionary when it changed since the last call, else null.
  std::unique_ptr<Bitmap> TakePanelPicture() { return std::move(pendingPicture_); }
  void SetRecordFlag(bool on) { recordFlag_ = on; }

 protected:
  PopupWindow& host_;

 private:
  struct Dictionary {
    HMVTITLE title = 0;
    HMVWW wheel = 0;
    HMVTL hits = 0;
    MVHGLOBAL highlights = nullptr;
    std::unique_ptr<TopicPaneWindow> pane;
  };

  void BuildPanes(PopupCreateInfo& record);
  void ShowOnlyList(int index);
  void LoadPanelPicture(int index);
  void DrawPanePicture(int index);
  // The address the dictionary's key index gives for a headword, or -1.
  std::int32_t HeadwordAddress(int index, std::string_view text) const;
  bool PaneAccepts(int index, std::int32_t address) const;
  void ShowHit();
  void ShowSelectedResult();
  void ShowResults();
  void ForgetHits();
  void UpdateHitButtons();
  void SelectNearest(int index, std::string_view text);
  void PressGo();
  void SendPair(std::vector<unsigned char> before, std::vector<unsigned char> after,
                std::string text);
  bool FindChecked() const;
  std::uint8_t FindState() const { return FindChecked() ? 6 : 0; }
  FolderObject* Folder() const;
  TopicListObject* ResultList() const;
  plat::Window OwnerWindow() const;

  std::vector<Dictionary> dictionaries_;
  int current_ = 0;
  int count_ = 0;
  int selection_ = 0;
  bool recordFlag_ = false;
  bool searchMode_ = false;
  StoredPicture* side_ = nullptr;
  int firstListOffset_ = 0;
  std::string pictureStem_;
  std::string paneStem_;
  std::string panelPicture_;
  std::unique_ptr<Bitmap> pendingPicture_;
  int highlightPosition_ = 0;
  int highlightCount_ = 0;
  HMVTITLE fallbackTitle_ = 0;
  plat::Size startClient_{};
  struct Anchored {
    std::string name;
    plat::Rect bounds;
  };
  std::vector<Anchored> anchored_;
};

class DictionaryWindow : public ToolDialog, public DictionaryPanel {
 public:
  DictionaryWindow(PopupCreateInfo& record, DefaultWindowClass* ownerObject,
                   const std::vector<DictionarySource>& sources);
  ~DictionaryWindow() override;

  const char* ClassName() const override { return kDictionaryWindowClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void SetActive(int flag) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  void EraseClient(plat::Canvas& canvas) override;
  void OnLayout(const plat::Rect& edges) override;
  int ListToEdit(int flag) override;
  void EditToList(int flag) override;
  void ReleaseTitles() override;
  // The records only name the steps in the history list.
  void RestoreState(const JournalRecord& record) override { (void)record; }
};

}  // namespace lexo
