// The full-text criterion panel of the find dialog: a query typed in its field runs in the
// article title and, with the media box checked, in the media title; the hits are the panel's
// criterion and their highlights go to the main window through the dialog.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "dialogs/popup_window.h"
#include "search/query_text.h"
#include "search/word_query.h"

namespace lexo {

inline constexpr const char* kWordPanelClassName = "xFindSDialog";
inline constexpr int kPanelHelpId = 6;

class WordPanel : public PopupWindow {
 public:
  // Built from the record's section, owned by the dialog window it reports to; `slot` is what
  // its journal records name as their dialog.
  WordPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot);
  ~WordPanel() override;

  const char* ClassName() const override { return kWordPanelClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // The background, for an opener that gives a default one.
  std::unique_ptr<Bitmap>& BackgroundPicture() { return background_; }

  // The criterion: the article hits and the articles of the media hits (0 where absent).
  HMVTL ArticleHits() const { return results_.articleHits.Get(); }
  HMVTL MediaHits() const { return results_.mediaHits.Get(); }
  // The blocks that 201 and 209 carry to the main window stay the panel's until its next query,
  // reset or title release: a receiver that keeps them takes a copy (hMVSetHighlights does).
  MVHGLOBAL ArticleHighlights() const { return results_.articleHighlights.Get(); }
  MVHGLOBAL MediaHighlights() const { return results_.mediaHighlights.Get(); }
  // The next label of the article's media hits from the cursor on (see LabelTable).
  std::optional<std::string> MediaLabel(std::int32_t topic, std::size_t& cursor) const {
    return results_.labels.MediaLabel(topic, cursor);
  }

  void RunQuery();
  void ClearResults();
  // Forgets the hits; with `record` the emptied condition goes to the journal.
  void Reset(bool record = true);
  // A payload of the journal; one of another shape is ignored (false).
  bool RestoreFromJournal(std::span<const unsigned char> payload);
  void AttachTitles(HMVTITLE title, HMVTITLE mediaTitle);
  void ReleaseTitles();

  bool Busy() const { return busy_; }
  const WordCondition& Conditions() const { return conditions_; }
  std::int32_t MissingGroup() const { return missingGroup_; }

 private:
  void EnableInputs(bool enable);
  void DropResults();

  plat::Window dialog_;
  std::int32_t slot_;
  HMVTITLE title_ = 0;
  HMVTITLE mediaTitle_ = 0;
  WordQueryResult results_;
  WordCondition previousConditions_;
  WordCondition conditions_;
  std::int32_t missingGroup_ = -1;
  bool busy_ = false;
  // Bumped whenever results must not be taken any more (titles released, reset).
  std::uint32_t generation_ = 0;
};

}  // namespace lexo
