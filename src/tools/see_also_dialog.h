// The see-also dialog: related articles, books and web pages of the article on screen, read
// from a title of their own. One belongs to each article view; the main window asks it whether
// an article has material (its tool-bar button) and goes where the reader chooses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs/tool_dialog.h"
#include "mv/compat.h"

namespace lexo {

class Bitmap;
class Explorer;
class TopicDataReader;
class TopicPaneWindow;

inline constexpr const char* kSeeAlsoDialogClassName = "xSeeAlsoDialog";
inline constexpr const char* kSeeAlsoSection = "SEEALSO";
inline constexpr const char* kSeeAlsoTitleName = "seealso.m14";
inline constexpr int kSeeAlsoKind = 25;

// Where the content (list or pane) sits: from (153, 21) to 3 pixels from the right and bottom.
namespace see_also_geometry {
inline constexpr int kContentLeft = 153;
inline constexpr int kContentTop = 21;
inline constexpr int kContentMargin = 3;
inline constexpr int kListWidthLess = 156;
inline constexpr int kListHeightLess = 24;
inline constexpr int kListMarginLeft = 3;
inline constexpr int kListMarginTop = 7;
inline constexpr int kSetLeft = 10;
inline constexpr plat::Point kMinimumSize{400, 300};
// The list text's block is the media text plus this much (the header and its terminator).
inline constexpr std::size_t kBlockReserve = 1024;
}  // namespace see_also_geometry

// What the dialog tells its owner.
namespace see_also_notify {
inline constexpr std::uint32_t kPaneLink = 101;
inline constexpr std::uint32_t kTooltip = 250;
inline constexpr std::uint32_t kClosed = 312;
inline constexpr std::uint32_t kAskMaterial = 512;  // the main window's button and request
inline constexpr std::uint32_t kGoToTopic = 521;    // value: the row's topic number
inline constexpr std::uint32_t kGoBack = 522;       // value: the context string
}  // namespace see_also_notify

// The sources of RADIO.
namespace see_also_source {
inline constexpr int kList = 0;
inline constexpr int kBooks = 1;
inline constexpr int kWeb = 2;
}  // namespace see_also_source

// The scroll bar of the related-articles list; its parts are in section BUTTON.
inline constexpr std::string_view kSeeAlsoScroller =
    "{0, 0,  14, 193}, {1,1, 14, 192 }, 0, 64,  0, \"Interf\\s_14.bmp\",, BS_LU,, BS_LD, BS_R";

// The list description of the related articles: the fixed header (appearance, rows, group
// checkers), then the media text as its body.
std::string SeeAlsoListText(std::string_view media);
// The context strings of the books and web topics: "%s_lit", "%s_inet".
std::string BooksContext(std::string_view context);
std::string WebContext(std::string_view context);
// The source shown after a refresh: `choice` is RADIO's choice before it; each flag says
// whether that source has material. The list wins when it exists; a missing source hands its
// choice on in the fixed order of the refresh.
int ChooseSeeAlsoSource(int choice, bool hasList, bool hasBooks, bool hasWeb);

class SeeAlsoDialog : public ToolDialog {
 public:
  SeeAlsoDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject);
  ~SeeAlsoDialog() override;

  const char* ClassName() const override { return kSeeAlsoDialogClassName; }
  void SetActive(int flag) override;
  Answer OnClose(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnSize(FirstParam first, SecondParam second) override;
  void EraseClient(plat::Canvas& canvas) override;
  void OnLayout(const plat::Rect& edges) override;
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  void ReleaseTitles() override;
  void AttachTitles() override;

  // 1 when the title holds a list, books or web pages for the article.
  int HasSeeAlso(std::string_view context);
  // Fills the dialog for the article.
  void ShowSeeAlso(std::string_view context);
  // 0 the list, 1 books, 2 web pages; anything else changes nothing.
  void SelectSource(int choice);

  const std::string& Context() const { return context_; }
  Explorer* List() const { return list_.get(); }
  TopicPaneWindow* Pane() const { return pane_.get(); }
  HMVTITLE SeeAlsoTitle() const { return title_; }
  int ButtonOffset() const { return buttonOffset_; }
  // The current choice of RADIO (-1 without one).
  int Choice() const;
  // A member's object state (0 enabled, 1 disabled); -1 without RADIO or member.
  int SourceState(int source) const;

 private:
  void OpenTitle();
  void SetSourceEnabled(int source, bool enabled);
  std::int32_t AnswerRowNumber(const char** cursor);
  plat::Rect ContentRect(int width, int height) const;
  std::string TitlePath() const;

  std::unique_ptr<TopicPaneWindow> pane_;
  std::unique_ptr<Explorer> list_;
  std::unique_ptr<TopicDataReader> mediaReader_;
  std::unique_ptr<TopicDataReader> numberReader_;
  int buttonOffset_ = 0;
  std::string context_;
  HMVTITLE title_ = 0;
  std::unique_ptr<Bitmap> tile_;
  std::string file_;
  bool focusToList_ = false;
};

}  // namespace lexo
