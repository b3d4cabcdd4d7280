// The yellow pages: a directory of sports organisations of a title of its own, with a rubric
// tree, the entries of the chosen rubrics in a list, and the chosen entry's card whose web
// address the main window opens.
#pragma once

#include <memory>
#include <string>

#include "article/topic_pane_window.h"
#include "controls/explorer.h"
#include "search/topic_list_handle.h"
#include "tools/panel_window.h"
#include "window/floating_item_window.h"

namespace lexo {

inline constexpr const char* kYellowDialogClassName = "xYellowDialog";
inline constexpr int kYellowPagesTag = 43;
inline constexpr const char* kYellowTitle = "Interf\\Yellow\\yellow.m14";
inline constexpr const char* kYellowTable = "interf\\yellow\\w.tra";

namespace yellow_notify {
inline constexpr std::uint32_t kOpenAddress = 541;  // value: the address (char*)
inline constexpr std::uint32_t kFloatingRow = 250;  // value: a FloatingItemRequest*
inline constexpr std::uint32_t kLeftRow = 16;
}  // namespace yellow_notify

// The topic pane the panels show their pages in, built from a SUBWINDOW key on a title.
std::unique_ptr<TopicPaneWindow> MakePanelTopicPane(PopupWindow& panel,
                                                    const PopupCreateInfo& record, HMVTITLE title);

class YellowPagesPanel : public PanelWindow {
 public:
  static constexpr int kFirstGroupEnd = 19;
  static constexpr int kLastButton = 35;

  YellowPagesPanel(PopupCreateInfo& record, plat::Window owner, std::string_view section);
  ~YellowPagesPanel() override;

  const char* ClassName() const override { return kPanelWindowClassName; }
  Answer OnNotify(std::uint32_t code, SecondParam value) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  void EraseClient(plat::Canvas& canvas) override;
  int CanProceed(std::string_view text) override;

  // The first group (buttons 0-19) with the picture, or the second (20-35) without it.
  void ShowGroup(int group);
  // The union of the chosen rubrics' topic lists, shown in LIST with the first entry's card.
  void RebuildRubricList();
  void ShowRubricList();

  int Group() const { return group_; }
  HMVTITLE Title() const { return title_; }
  HMVWW Wheel() const { return wheel_; }
  Explorer* Tree() const { return tree_.get(); }
  TopicPaneWindow* Pane() const { return pane_.get(); }
  bool HasRubricList() const { return rubrics_.Get() != 0; }
  const StoredPicture* Picture() const { return picture_; }
  const plat::Rect& PictureRect() const { return pictureRect_; }

 private:
  void ShowTopic(std::string_view context);
  void HidePane();

  HMVTITLE title_ = 0;
  HMVWW wheel_ = 0;
  TopicListHandle rubrics_;
  std::string picturePath_;
  StoredPicture* picture_ = nullptr;
  plat::Rect pictureRect_;
  std::unique_ptr<TopicPaneWindow> pane_;
  std::unique_ptr<Explorer> tree_;
  int group_ = 0;
  std::string sent_;
  FloatingItemRequest hint_;
};

}  // namespace lexo
