// The history window: the articles the reader most recently left, newest first, with a GO that
// takes them back to one. A tool dialog of the main window (slot 2, section HISTORY).
#pragma once

#include <deque>
#include <string_view>

#include "dialogs/tool_dialog.h"
#include "shell/article_place.h"

namespace lexo {

inline constexpr const char* kHistoryDialogClassName = "xHistoryDialog";
inline constexpr int kHistoryHelpId = 8;
inline constexpr int kHistoryCapacity = 50;
inline constexpr plat::Rect kDefaultHistoryListMargins{0, 2, 218, 0};
inline constexpr plat::Point kHistoryMinimumSize{232, 300};

namespace notify {
inline constexpr std::uint32_t kHistoryGo = 506;  // value: the history window
}  // namespace notify

class HistoryDialog : public ToolDialog {
 public:
  HistoryDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject);

  const char* ClassName() const override { return kHistoryDialogClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  Answer OnSize(FirstParam first, SecondParam second) override;
  void OnLayout(const plat::Rect& edges) override;

  // A place the reader left goes in first; past 50 entries the oldest goes. GO waits for a
  // selection again.
  void AddVisited(std::string_view name, const ArticlePlace& place);
  // The selected entry's place; address, position and topic -1 when nothing is selected.
  ArticlePlace SelectedVisited() const;
  int VisitedCount() const { return static_cast<int>(places_.size()); }
  const plat::Rect& ListMargins() const { return margins_; }

 private:
  void EnableGoButton(bool on);

  plat::Rect margins_ = kDefaultHistoryListMargins;
  std::deque<ArticlePlace> places_;  // in LIST order
};

}  // namespace lexo
