// The rubric panel: a tree of rubrics in an explorer, each node standing for the stored list
// named by its number. The union of the checked nodes' lists is its criterion. It talks to its
// dialog only through messages (WM_XCRITERIA changed, 208 busy, 549 journal, 1133 and 16 for
// tooltips), so every dialog with criteria can hold one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "controls/explorer.h"
#include "dialogs/popup_window.h"
#include "search/topic_list_handle.h"

namespace lexo {

inline constexpr const char* kRubricPanelClassName = "xFindRDialog";

class RubricPanel : public PopupWindow {
 public:
  RubricPanel(PopupCreateInfo& record, plat::Window dialog, std::int32_t slot);
  ~RubricPanel() override;

  const char* ClassName() const override { return kRubricPanelClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  // The background, for an opener that gives a default one.
  std::unique_ptr<Bitmap>& BackgroundPicture() { return background_; }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  HMVTL RubricList() const { return rubric_.Get(); }
  Explorer* Tree() const { return explorer_.get(); }
  // The checked nodes in tree order.
  std::vector<std::int32_t> CheckedNodes() const;
  const std::vector<std::int32_t>& Nodes() const { return nodes_; }

  void Reset(bool record = true);
  // Node numbers, 4 bytes each; unknown numbers are skipped, a payload of another size is
  // ignored (false).
  bool RestoreFromJournal(std::span<const unsigned char> payload);
  void AttachTitles(HMVTITLE title) { title_ = title; }
  void ReleaseTitles();

 private:
  void Rebuild();
  void Record();

  plat::Window dialog_;
  std::int32_t slot_;
  HMVTITLE title_ = 0;
  std::unique_ptr<Explorer> explorer_;
  TopicListHandle rubric_;
  std::vector<std::int32_t> nodes_;
  std::vector<std::int32_t> previous_;
};

}  // namespace lexo
