// The find-in-article window: searches the words typed into it inside the article the owner
// shows and steps through the highlighted hits a match at a time.
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/popup_window.h"
#include "search/query_text.h"
#include "search/topic_list_handle.h"
#include "search/word_query.h"

namespace lexo {

inline constexpr const char* kFindInArticleClassName = "xFindWDialog";
inline constexpr const char* kFindInArticleSection = "SIMPLEWORD";
inline constexpr const char* kFindInArticlePositionKey = "PosWFind";
inline constexpr int kFindInArticleHelpId = 14;
inline constexpr plat::Size kFindInArticleSize{231, 138};
inline constexpr plat::Point kFindInArticleOffset{352, 145};

class FindInArticleDialog : public PopupWindow {
 public:
  FindInArticleDialog(PopupCreateInfo& record, plat::Window owner);
  ~FindInArticleDialog() override;

  const char* ClassName() const override { return kFindInArticleClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnClose(FirstParam first, SecondParam second) override;

  // The saved position ("PosWFind") when positions are kept, else beside the owner.
  void PlaceAtStoredPosition();
  void RunQuery();
  void Next();
  void Prev();
  // Forgets hits and highlights and empties the fields (on close).
  void ClearQuery();
  // The owner shows another article: the hits go, the typed text stays.
  void ArticleChanged();
  void AttachTitles(HMVTITLE title) { title_ = title; }
  void ReleaseTitles();

  const HitStepper& Stepper() const { return stepper_; }
  MVHGLOBAL Highlights() const { return highlights_.Get(); }
  HMVTL HitList() const { return hits_.Get(); }

 private:
  void ApplyHighlights(MVHGLOBAL highlights, int wordsPerMatch);
  void EnableInputs(bool enable);
  void ShowCounter();
  void StepButtons();
  bool OwnerIsMainWindow() const;

  HMVTITLE title_ = 0;
  TopicListHandle hits_;
  HighlightBlock queryHighlights_;  // every hit of the query, handed to the owner with 201
  HighlightBlock highlights_;       // the hits in the shown article
  HitStepper stepper_;
  bool busy_ = false;
};

}  // namespace lexo
