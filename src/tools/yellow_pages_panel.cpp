// The yellow pages: button groups, the rubric tree's choices joined into the entry list, the
// entry's card and the addresses sent to the main window.
#include "tools/yellow_pages_panel.h"

#include <cstring>
#include <utility>
#include <vector>

#include "mv/global_memory.h"
#include "objects/word_wheel_list.h"
#include "plat/input.h"
#include "plat/paint.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {

namespace {

// First byte a text passed with notify code 101 must carry before the rest of it is forwarded to
// the owner as an address; the byte itself is never sent.
constexpr unsigned char kAddressMark = 0xA4;
// Size limit for reading a TOPIC value in MakePanelTopicPane; the SUBWINDOW key itself is read
// with 256.
constexpr std::size_t kTopicKeyBuffer = 512;

// The view is copied into a std::string first because ReadWord takes a C string, and a string_view
// need not end in a NUL.
std::string FirstWord(std::string_view text) {
  std::string word;
  std::string copy(text);
  ReadWord(copy.c_str(), &word);
  return word;
}

// The current topic's data text of a view, empty without one.
std::string DataTextOf(const TopicViewObject* view) {
  const TopicPaneObject* body = view ? view->Body() : nullptr;
  if (!body || !body->HasDisplay()) return {};
  // hMVGetData hands back a block the caller frees. It is locked, copied, unlocked and freed in
  // that order, so the returned string outlives the block.
  MVHGLOBAL block = hMVGetData(body->Display());
  if (!block) return {};
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  const char* text = static_cast<const char*>(memory.lock(block));
  // strnlen is bounded by the block's size, so a text with no NUL inside the block stops at the
  // block's end.
  std::string out = text ? std::string(text, ::strnlen(text, memory.size(block))) : std::string();
  memory.unlock(block);
  MVGlobalFree(block);
  return out;
}

}  // namespace

// The SUBWINDOW value of the record's section is read, and only its first word is used, as a key
// into the TOPIC section. That TOPIC value gives the pane's rectangle through ReadRect and is also
// handed whole to the pane's constructor. For example, SUBWINDOW "card x" uses TOPIC's "card". The
// result is null when either value is empty.
std::unique_ptr<TopicPaneWindow> MakePanelTopicPane(PopupWindow& panel,
                                                    const PopupCreateInfo& record, HMVTITLE title) {
  plat::Profile description(record.file);
  std::string key = FirstWord(description.ReadString(record.section, "SUBWINDOW", "", 256));
  if (key.empty()) return nullptr;
  std::string value = description.ReadString("TOPIC", key, "", kTopicKeyBuffer);
  if (value.empty()) return nullptr;
  PopupCreateInfo paneRecord = record;
  paneRecord.section.clear();
  paneRecord.frameFlags = 0;  // part of the panel: no frame buttons of its own
  paneRecord.style = plat::window_style::kChild | plat::window_style::kClipSiblings |
                     plat::window_style::kClipChildren;
  // A null title keeps the title copied from the panel's record.
  if (title) paneRecord.titles.title = title;
  plat::Rect bounds;
  ReadRect(value.c_str(), &bounds);
  // A child window: its place is in the panel's client area.
  paneRecord.window = {bounds.left, bounds.top, bounds.Width(), bounds.Height()};
  auto pane = std::make_unique<TopicPaneWindow>(panel.Handle(), paneRecord, value.c_str());
  pane->MoveToRect({bounds.left, bounds.top, bounds.Width(), bounds.Height()}, 1);
  return pane;
}

// The word wheel is opened only on a title that opened. The explorer is built only when the
// section has an EXPLORER value, with the panel's handle given both times. LIST is attached to the
// wheel only when both handles exist, but it is hidden in every case until RebuildRubricList fills
// it. PATHBMP is read only when RECTBMP is present.
YellowPagesPanel::YellowPagesPanel(PopupCreateInfo& record, plat::Window owner,
                                   std::string_view section)
    : PanelWindow(kYellowDialogClassName, record, owner, section) {
  SetTag(kYellowPagesTag);
  title_ = hMVTitleOpen(InDiskData(kYellowTitle).c_str());
  if (title_) wheel_ = hMVWordWheelOpenTitle(title_, "|w");
  // Without its own title the cards fall back on the title the panel was opened with.
  pane_ = MakePanelTopicPane(*this, record, title_ ? title_ : record.titles.title);
  plat::Profile description(record.file);
  std::string explorer = description.ReadString(Section(), "EXPLORER", "", 512);
  if (!explorer.empty()) tree_ = MakeExplorerFromKey(explorer, record.file, Handle(), Handle());
  if (auto* list = dynamic_cast<WordWheelListObject*>(FindObject("LIST"))) {
    if (title_ && wheel_) {
      list->AttachWordWheel(title_, wheel_, InDiskData(kYellowTable), DrawContext::None());
    }
    list->SetState(object_state::kHidden, DrawContext::None());
  }
  std::string rect = description.ReadString(Section(), "RECTBMP", "", 256);
  if (!rect.empty()) {
    ReadRect(rect.c_str(), &pictureRect_);
    picturePath_ = description.ReadString(Section(), "PATHBMP", "", 256);
  }
  // The panel starts on group 1: buttons 20 to 35, PREV disabled, NEXT enabled, and no picture.
  ShowGroup(1);
}

// Teardown reverses construction. LIST lets go of the wheel before the wheel is closed, and the
// wheel, opened on the title, closes before the title does.
YellowPagesPanel::~YellowPagesPanel() {
  if (PictureStore* store = ProcessPictureStore()) store->ReleaseAll(this);
  tree_.reset();
  pane_.reset();
  if (auto* list = dynamic_cast<WordWheelListObject*>(FindObject("LIST"))) list->ReleaseWordWheel();
  rubrics_.Reset();
  if (wheel_) MVWordWheelClose(wheel_);
  if (title_) MVTitleClose(title_);
}

// Any group but 0 counts as the second group. For group 1, button "25" has inFirst false, which
// equals first false, so it is shown, while "5" is hidden. Each call releases the held picture;
// one is acquired again only for group 0 with a PATHBMP path.
void YellowPagesPanel::ShowGroup(int group) {
  group_ = group;
  bool first = group == 0;
  for (int i = 0; i <= kLastButton; ++i) {
    bool inFirst = i <= kFirstGroupEnd;
    if (InterfaceObject* button = FindObject(std::to_string(i))) {
      button->SetState(inFirst == first ? object_state::kNormal : object_state::kHidden,
                       DrawContext::Own());
    }
  }
  if (InterfaceObject* prev = FindObject("PREV")) {
    prev->SetState(first ? object_state::kNormal : object_state::kDisabled, DrawContext::Own());
  }
  if (InterfaceObject* next = FindObject("NEXT")) {
    next->SetState(first ? object_state::kDisabled : object_state::kNormal, DrawContext::Own());
  }
  PictureStore* store = ProcessPictureStore();
  if (store && picture_) store->Release(this, picture_);
  picture_ = nullptr;
  if (first && store && !picturePath_.empty()) {
    picture_ = store->Acquire(this, InDiskData(picturePath_));
  }
  // The repainted area grows to the new picture's size when it is larger than RECTBMP. With no
  // RECTBMP nothing is repainted here.
  if (!pictureRect_.IsEmpty()) {
    plat::Rect area = pictureRect_;
    if (picture_ && !picture_->Picture().IsEmpty()) {
      area.right = std::max(area.right, area.left + picture_->Picture().Width());
      area.bottom = std::max(area.bottom, area.top + picture_->Picture().Height());
    }
    Invalidate(&area, true);
    Update();
  }
}

void YellowPagesPanel::EraseClient(plat::Canvas& canvas) {
  if (picture_ && !picture_->Picture().IsEmpty()) {
    // The picture goes to the top left of pictureRect_ before the base class erases.
    picture_->Picture().Blit(canvas, pictureRect_.left, pictureRect_.top, -1, -1, 0, 0);
  }
  PanelWindow::EraseClient(canvas);
}

void YellowPagesPanel::RebuildRubricList() {
  // The wait cursor and the disabled dialog last for the whole rebuild, since loading topic lists
  // may take a while.
  plat::CursorShape before = plat::SetCursor(plat::CursorShape::Wait);
  EnableDialog(0);
  // The list is reset first, so with no tree or no title the result is empty and ShowRubricList
  // hides LIST and the card.
  rubrics_.Reset();
  if (tree_ && title_) {
    // Chosen rows, everything below a chosen group, and the chosen rows inside marked groups.
    std::vector<std::pair<const TreeNode*, bool>> pending;
    // An explicit stack of (node, under a chosen ancestor). A node counts as chosen when it is
    // selected or lies below a chosen node. Only chosen nodes with a positive id add their topic
    // list, loaded by the id's decimal text. Children are visited only below chosen or marked
    // nodes. Example: marked A, with selected child B (id 7) and unselected, unmarked child C:
    // list "7" is added, and C's children are skipped.
    for (const TreeNode* child : tree_->Tree().Root().children) pending.push_back({child, false});
    while (!pending.empty()) {
      auto [node, insideChosen] = pending.back();
      pending.pop_back();
      bool chosen = insideChosen || node->selected != 0;
      if (chosen && node->nodeId > 0) {
        rubrics_.UniteWith(TopicListHandle::Load(title_, std::to_string(node->nodeId)).Get());
      }
      if (chosen || node->marked) {
        for (const TreeNode* child : node->children) pending.push_back({child, chosen});
      }
    }
  }
  ShowRubricList();
  EnableDialog(1);
  plat::SetFocus(Handle());
  // When the saved cursor was already the wait shape, the arrow is set instead, so the panel does
  // not stay busy-looking.
  plat::SetCursor(before == plat::CursorShape::Wait ? plat::CursorShape::Arrow : before);
}

void YellowPagesPanel::ShowRubricList() {
  auto* list = dynamic_cast<WordWheelListObject*>(FindObject("LIST"));
  if (!list) return;
  // With no union, LIST and the card are hidden and the whole panel is repainted.
  if (!rubrics_.Get()) {
    list->SetState(object_state::kHidden, DrawContext::Own());
    HidePane();
    Invalidate(nullptr, true);
    return;
  }
  // The list keeps its own copy: the union is rebuilt at every change.
  list->FilterByTopicList(rubrics_.Get(), DrawContext::None());
  list->SetState(object_state::kNormal, DrawContext::None());
  // With entries, the first one is selected and its card is shown through CanProceed. An empty
  // filtered list hides the card.
  if (list->ItemCount() > 0) {
    list->SelectItem(0, DrawContext::None());
    CanProceed(list->ItemText(0));
  } else {
    HidePane();
  }
  list->Invalidate(nullptr, Handle(), DrawContext::Own());
  Invalidate(nullptr, true);
}

void YellowPagesPanel::HidePane() {
  if (!pane_) return;
  // Both are cleared, so the pane is neither shown nor allowed to show until CanProceed or
  // ShowTopic sets them again.
  pane_->SetAllowed(0);
  pane_->ShowPane(0);
}

// The entry text is a key of the word wheel. The card shows the key's first address, and 1 is
// returned. The address stays -1 when the text is empty, there is no wheel, the key is unknown or
// no address is returned; then the card is hidden and 0 is returned.
int YellowPagesPanel::CanProceed(std::string_view text) {
  if (!pane_ || !pane_->View()) return 0;
  std::int32_t address = -1;
  if (!text.empty() && wheel_) {
    std::string key(text);
    if (nMVKeyIndexGetCount(wheel_, key.c_str()) > 0) {
      // Only one address is asked for (start 0, count 1), even for a key with several.
      std::int32_t addresses[1] = {-1};
      if (lMVKeyIndexGetAddrs(wheel_, key.c_str(), 0, 1, addresses) > 0) address = addresses[0];
    }
  }
  if (address < 0) {
    HidePane();
    return 0;
  }
  pane_->View()->GoToAddress(address);
  pane_->SetAllowed(1);
  pane_->ShowPane(1);
  plat::Invalidate(pane_->Handle(), nullptr, true);
  return 1;
}

// Unlike CanProceed, the card is chosen by a context string, and the pane is shown without
// checking that the jump found anything.
void YellowPagesPanel::ShowTopic(std::string_view context) {
  if (!pane_ || !pane_->View()) return;
  pane_->View()->GoToContext(context);
  pane_->SetAllowed(1);
  pane_->ShowPane(1);
  plat::Invalidate(pane_->Handle(), nullptr, true);
}

Answer YellowPagesPanel::OnNotify(std::uint32_t code, SecondParam value) {
  switch (code) {
    // Both codes re-read LIST's current item. With no current item the empty text hides the card.
    case 31:
    case 32: {
      auto* list = dynamic_cast<WordWheelListObject*>(FindObject("LIST"));
      if (!list) return 0;
      int item = list->CurrentItem();
      return CanProceed(item >= 0 ? list->ItemText(item) : std::string());
    }
    case 36:
      if (pane_ && plat::IsWindowVisible(pane_->Handle())) {
        // The text is kept in the member sent_, so the pointer handed to the owner stays valid
        // after this returns, until the next send replaces it. A hidden card sends nothing.
        sent_ = DataTextOf(pane_->View());
        if (!sent_.empty()) {
          SendToOwner(yellow_notify::kOpenAddress, reinterpret_cast<SecondParam>(sent_.c_str()));
        }
      }
      return 0;
    case 101: {
      const auto* text = reinterpret_cast<const unsigned char*>(value);
      if (text && text[0] == kAddressMark) {
        sent_ = reinterpret_cast<const char*>(text + 1);
        SendToOwner(yellow_notify::kOpenAddress, reinterpret_cast<SecondParam>(sent_.c_str()));
      }
      return 0;
    }
    case notify::kMainWindowRequest:
      return SendToOwner(code, value);
    // PREV shows group 1 and NEXT shows group 0. Any other named button opens the topic
    // "topic_yellow_but_" plus its name, e.g. "7" gives "topic_yellow_but_7".
    case notify::kActionBase + action::kSet: {
      const char* name = ObjectName(reinterpret_cast<const void*>(value));
      std::string_view button = name ? name : "";
      if (button == "PREV") {
        ShowGroup(1);
      } else if (button == "NEXT") {
        ShowGroup(0);
      } else if (!button.empty()) {
        ShowTopic("topic_yellow_but_" + std::string(button));
      }
      return 0;
    }
    default:
      return PanelWindow::OnNotify(code, value);
  }
}

Answer YellowPagesPanel::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case 208:
      plat::SetCursor(plat::CursorShape::Wait);
      return 0;
    case WM_XCRITERIA:
      RebuildRubricList();
      return 0;
    case kListHover:
      if (!tree_) return 0;
      // A nonzero value clears hint_ and asks the tree to fill it, sending it only when the tree
      // has one. Zero sends kLeftRow with whatever hint_ last held.
      if (second != 0) {
        hint_ = {};
        if (tree_->HintFor(hint_)) {
          SendToOwner(yellow_notify::kFloatingRow, reinterpret_cast<SecondParam>(&hint_));
        }
      } else {
        SendToOwner(yellow_notify::kLeftRow, reinterpret_cast<SecondParam>(&hint_));
      }
      return 0;
    default:
      return PanelWindow::OnMessage(code, first, second);
  }
}

}  // namespace lexo
