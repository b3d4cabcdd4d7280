// The explorer: reading its description into the row tree, the visible list, choose
// propagation, opening and closing groups, row lookups, hints, and the EXPLORER key.
#include "controls/explorer.h"

#include <algorithm>

#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/profile.h"
#include "plat/system_colour.h"
#include "shell/folders.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace ws = plat::window_style;

// The explorer is a visible child window; clipping its children keeps its own painting off the
// list window that covers its client area.
constexpr std::uint32_t kExplorerStyle = ws::kChild | ws::kVisible | ws::kClipChildren;
// Buffer size handed to the profile read of the SCROLLER value in MakeExplorerFromKey.
constexpr std::size_t kScrollerValueBuffer = 512;

// The list's packed second parameter: its id high, a value low.
int LowOf(SecondParam value) {
  // For kListRowChosen the low word is the on/off flag and the high word is the list id, the
  // layout Choose builds with PackWords; for kListChecker the high word is a column number
  // instead.
  return plat::LowWord(static_cast<std::uintptr_t>(value));
}
int HighOf(SecondParam value) {
  return plat::HighWord(static_cast<std::uintptr_t>(value));
}

// The callback returns false as soon as it sees a chosen node, which ends the walk with found
// still true; if the walk finishes without one, found ends false.
bool HasChosenBelow(RowTree& tree, TreeNode& group) {
  bool found = false;
  tree.Walk(
      [&found](TreeNode& node) {
        found = node.selected != 0;
        return !found;
      },
      &group);
  return found;
}

// Linear search of the parent's child vector; -1 for a node with no parent or one missing from its
// parent's list.
int IndexAmongSiblings(const TreeNode& node) {
  if (!node.parent) return -1;
  const auto& siblings = node.parent->children;
  auto at = std::find(siblings.begin(), siblings.end(), &node);
  return at == siblings.end() ? -1 : static_cast<int>(at - siblings.begin());
}

}  // namespace

// ---- construction ----

Explorer::Explorer(std::string_view descriptionPath, const ExplorerScroller& scroller,
                   std::string_view dataDir, const plat::Rect& frame, plat::Window parent,
                   plat::Window owner)
    : DefaultWindowClass(kExplorerClassName, nullptr, plat::CursorShape::Arrow, 0, 0),
      sourcePath_(descriptionPath),
      dataDir_(dataDir),
      ownerWindow_(owner) {
  // The window must exist before MakeList, which sizes the list from its client rect; if the
  // description cannot be opened the explorer is left without a list or rows.
  Create(frame, parent);
  source_ = DescriptionSource::OpenFile(sourcePath_);
  if (!source_) return;
  MakeList(scroller);
  ReadDescription();
  Start();
}

// Same order as the file constructor, but the description is read from a memory block starting at
// the given offset.
Explorer::Explorer(plat::MemoryHandle block, std::size_t start, const ExplorerScroller& scroller,
                   std::string_view dataDir, const plat::Rect& frame, plat::Window parent,
                   plat::Window owner)
    : DefaultWindowClass(kExplorerClassName, nullptr, plat::CursorShape::Arrow, 0, 0),
      dataDir_(dataDir),
      ownerWindow_(owner) {
  Create(frame, parent);
  source_ = DescriptionSource::FromBlock(block, start);
  if (!source_) return;
  MakeList(scroller);
  ReadDescription();
  Start();
}

// No description is read, so the row tree stays as constructed and Start builds the list from it.
Explorer::Explorer(const ExplorerScroller& scroller, std::string_view dataDir,
                   const plat::Rect& frame, plat::Window parent, plat::Window owner)
    : DefaultWindowClass(kExplorerClassName, nullptr, plat::CursorShape::Arrow, 0, 0),
      dataDir_(dataDir),
      ownerWindow_(owner) {
  Create(frame, parent);
  MakeList(scroller);
  Start();
}

Explorer::~Explorer() {
  // The list object is released before the explorer's own window is destroyed.
  list_.reset();
  Destroy();
}

void Explorer::Create(const plat::Rect& frame, plat::Window parent) {
  parentWindow_ = parent;
  CreateOwnWindow(kExplorerClassName, "", kExplorerStyle, 0, frame, parent);
}

// The list fills the explorer's client area at position 0,0, and the explorer is named its owner
// window.
void Explorer::MakeList(const ExplorerScroller& scroller) {
  plat::Rect client = plat::ClientRect(window_);
  list_ = std::make_unique<ObjectListWindow>(scroller.value, scroller.file, dataDir_, 0, 0,
                                             client.Width(), client.Height(), window_,
                                             kExplorerListCapacity, kExplorerListGrowth, kNoColour);
  list_->SetOwnerWindow(window_);
}

// Rebuild fills the list from the tree before activation; the first row becomes current only when
// at least one row was built.
void Explorer::Start() {
  Rebuild();
  SetActive(1);
  if (list_ && list_->Count() > 0) list_->SetCurrentRow(0, current_mode::kJustVisible);
}

void Explorer::ReadDescription() {
  if (!source_) return;
  ListReadOptions options;
  options.dataDir = dataDir_;
  // Row numbers found while reading are resolved by the owner window: it receives the address of
  // the read cursor with kListRowNumber and its answer is used as the number.
  options.rowNumber = [this](const char** cursor) {
    return static_cast<std::int32_t>(
        plat::SendMessage(ownerWindow_, kListRowNumber, 0, reinterpret_cast<SecondParam>(cursor)));
  };
  ReadListDescription(*source_, options, description_, tree_);
  // Appearance is applied only after the whole description has been read into description_.
  if (list_) list_->ApplyAppearance(description_.appearance, dataDir_);
}

// ---- the visible list ----

TreeNode* Explorer::NodeAtRow(int row) const {
  // Null when there is no list, no entry at that row, or the entry has no node.
  EntryStruct* entry = list_ ? list_->Entry(row) : nullptr;
  return entry ? entry->Node() : nullptr;
}

EntryStruct* Explorer::EntryOf(const TreeNode& node) const {
  // A node's listIndex can be stale, so the entry at that row is accepted only if it points back
  // to this node.
  if (!list_ || !node.visible) return nullptr;
  EntryStruct* entry = list_->Entry(node.listIndex);
  return entry && entry->Node() == &node ? entry : nullptr;
}

// Depth-first rebuild in tree order with an explicit stack. A hidden node is skipped together with
// its whole subtree, since its children are never pushed. Example: root holds visible A, and A
// holds visible A1; A gets depth 1-1=0 and row 0, then A1 gets depth 2-1=1 and row 1.
void Explorer::Rebuild() {
  if (!list_) return;
  list_->Clear();
  // Pairs of (parent, next child index); a row's depth is the stack's depth.
  std::vector<std::pair<TreeNode*, std::size_t>> stack{{&tree_.Root(), 0}};
  while (!stack.empty()) {
    auto& [parent, next] = stack.back();
    if (next >= parent->children.size()) {
      stack.pop_back();
      continue;
    }
    TreeNode& node = *parent->children[next++];
    if (!node.visible) continue;
    node.depth = static_cast<std::int32_t>(stack.size()) - 1;
    node.listIndex = -1;
    // A node that gets no entry keeps listIndex -1, but its children are still visited.
    if (auto entry = BuildEntry(description_, *source_, node, list_->CompactRows(), dataDir_)) {
      node.listIndex = list_->InsertEntryAt(list_->Count(), std::move(entry), false);
    }
    if (!node.children.empty()) stack.push_back({&node, 0});
  }
  list_->Relayout();
  plat::Invalidate(list_->Handle(), nullptr, false);
}

// Inserting or deleting rows shifts every later row, so each node's listIndex is rewritten from
// the given row onward; a negative start is clamped to 0.
void Explorer::RenumberRowsFrom(int row) {
  for (int i = std::max(row, 0); i < list_->Count(); ++i) {
    if (TreeNode* node = list_->Entry(i)->Node()) node->listIndex = i;
  }
}

// Only rows that are shown and have a group-checker column are updated.
void Explorer::SyncGroupChecker(const TreeNode& group) {
  EntryStruct* entry = EntryOf(group);
  int column = entry ? entry->FindColumn(column_type::kGroupChecker) : -1;
  if (column >= 0) static_cast<CheckerColumn&>(*entry->Column(column)).SetOpen(group.open != 0);
}

// Children go directly below the group's row, one level deeper and closed, so grandchildren stay
// hidden. Example: a group at row 4 with three children where the second builds no entry places
// the first at 5 and the third at 6, so inserted is 2 and renumbering starts at 7.
void Explorer::OpenGroup(TreeNode& group) {
  if (!list_ || !EntryOf(group)) return;
  plat::SetCursor(plat::CursorShape::Wait);
  int row = group.listIndex;
  int inserted = 0;
  for (TreeNode* child : group.children) {
    child->open = 0;
    child->depth = group.depth + 1;
    auto entry = BuildEntry(description_, *source_, *child, list_->CompactRows(), dataDir_);
    if (!entry) continue;
    EntryStruct* placed = entry.get();
    // Rows that got no entry leave no gap: the next one goes right after the last inserted.
    int index = row + 1 + inserted;
    if (list_->InsertEntryAt(index, std::move(entry), false) < 0) continue;
    child->visible = 1;
    child->listIndex = index;
    ++inserted;
    // A child group that is not chosen but has a chosen node under it shows the marked look.
    if (child->IsGroup() && !child->selected && HasChosenBelow(tree_, *child)) {
      child->marked = 1;
      placed->SetMarked(true);
    }
  }
  group.open = 1;
  SyncGroupChecker(group);
  RenumberRowsFrom(row + 1 + inserted);
  plat::SetCursor(plat::CursorShape::Arrow);
  list_->Relayout();
}

// Every shown descendant lies in the consecutive rows below the group with a greater depth, so
// rows are deleted from row+1 until one at the group's depth or shallower appears.
void Explorer::CloseGroup(TreeNode& group) {
  if (!list_) return;
  if (EntryOf(group)) {
    int row = group.listIndex;
    while (TreeNode* below = NodeAtRow(row + 1)) {
      if (below->depth <= group.depth) break;
      list_->DeleteEntry(row + 1, false);
    }
    RenumberRowsFrom(row + 1);
  }
  // The walk also resets descendants whose rows were not shown, so a later open starts them all
  // closed.
  tree_.Walk(
      [](TreeNode& node) {
        node.visible = 0;
        node.open = 0;
        node.listIndex = -1;
        return true;
      },
      &group);
  group.open = 0;
  SyncGroupChecker(group);
  list_->Relayout();
}

void Explorer::ToggleGroup(TreeNode& group) {
  // The owner is told with the open state from before the toggle; WM_XCRITERIA follows once the
  // list has been repainted.
  ToOwner(kListGroupToggled, static_cast<FirstParam>(group.nodeId), group.open);
  if (group.open) {
    CloseGroup(group);
  } else {
    OpenGroup(group);
  }
  plat::Invalidate(list_->Handle(), nullptr, false);
  ToOwner(WM_XCRITERIA, kListGroupToggled, 0);
}

// ---- choosing ----

void Explorer::Choose(TreeNode& node, bool chosen, bool report, SecondParam listValue) {
  // Choosing changes the node, then its shown descendants when it is a group, then its ancestors,
  // so chosen and marked stay consistent across the tree.
  int listId = list_ ? list_->ListId() : 0;
  // Packs the on/off flag low and the list id high, the same layout LowOf and HighOf read.
  auto value = [listId](bool on) {
    return static_cast<SecondParam>(
        plat::PackWords(static_cast<std::uint32_t>(on), static_cast<std::uint32_t>(listId)));
  };
  node.selected = chosen;
  if (EntryStruct* entry = EntryOf(node)) entry->SetSelected(chosen);
  if (report) ToOwner(kListRowChosen, static_cast<FirstParam>(node.nodeId), listValue);
  // quiet_ only silences the reports for rows changed as a consequence; the node's own report
  // still goes out when report is true.
  bool tell = report && !quiet_;
  if (node.IsGroup()) {
    // Hidden rows below keep their state; shown ones follow the group.
    tree_.Walk(
        [&](TreeNode& below) {
          below.marked = 0;
          if (below.visible && (below.selected != 0) != chosen) {
            below.selected = chosen;
            if (tell) ToOwner(kListRowChosen, static_cast<FirstParam>(below.nodeId), value(chosen));
          }
          if (EntryStruct* entry = EntryOf(below)) entry->SetSelected(below.selected != 0);
          return true;
        },
        &node);
  }
  // A group is marked exactly while it is not chosen and something below it is.
  node.marked = !chosen && node.IsGroup() && HasChosenBelow(tree_, node);
  if (EntryStruct* entry = EntryOf(node); entry && node.marked) entry->SetMarked(true);
  // When choosing, ancestors are marked upward until one that is already chosen. Example: choosing
  // C under B under A with nothing chosen marks B and A; if B were chosen, the climb stops at B.
  for (TreeNode* above = node.parent; above && above != &tree_.Root(); above = above->parent) {
    EntryStruct* entry = EntryOf(*above);
    if (chosen) {
      if (above->selected) break;
      above->marked = 1;
      if (entry) entry->SetMarked(true);
      continue;
    }
    // A group cannot stay chosen once something under it is unchosen, so each chosen ancestor is
    // unchosen and its mark recomputed from what is left below it.
    if (above->selected) {
      above->selected = 0;
      if (tell) ToOwner(kListRowChosen, static_cast<FirstParam>(above->nodeId), value(false));
    }
    above->marked = HasChosenBelow(tree_, *above);
    if (entry) {
      entry->SetSelected(false);
      entry->SetMarked(above->marked != 0);
    }
  }
}

// Changes the state without reporting to the owner; returns 0 for an unknown id.
int Explorer::SetChosen(std::int32_t nodeId, int state) {
  TreeNode* node = tree_.Find(nodeId);
  if (!node) return 0;
  Choose(*node, state != 0, false, 0);
  if (list_) plat::Invalidate(list_->Handle(), nullptr, false);
  return 1;
}

// ---- lookups ----

int Explorer::Reveal(std::int32_t nodeId, int mode, std::int32_t parentId) {
  TreeNode* node = nullptr;
  // With a parent id, the node is first looked up among that parent's children, and only then in
  // the whole tree.
  if (parentId != -1) {
    if (TreeNode* parent = tree_.Find(parentId)) {
      for (TreeNode* child : parent->children) {
        if (child->nodeId == nodeId) {
          node = child;
          break;
        }
      }
    }
  }
  if (!node) node = tree_.Find(nodeId);
  if (!node || !list_) return 0;
  // Each enclosing group, from the top down, is made visible and opened with all its children
  // shown, and then the list is rebuilt.
  if (!node->visible || !EntryOf(*node)) {
    std::vector<TreeNode*> chain;
    for (TreeNode* above = node->parent; above && above != &tree_.Root(); above = above->parent) {
      chain.push_back(above);
    }
    // From the top down, every closed group on the way opens with all its children shown.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      TreeNode& group = **it;
      group.visible = 1;
      if (!group.open) {
        group.open = 1;
        for (TreeNode* child : group.children) child->visible = 1;
      }
    }
    node->visible = 1;
    Rebuild();
  }
  // The node can still have no row if no entry could be built for it.
  if (node->listIndex < 0) return 0;
  list_->SetCurrentRow(node->listIndex, mode);
  return 1;
}

std::int32_t Explorer::NextId(std::int32_t nodeId) {
  // Id -1 means the node of the list's current row.
  TreeNode* node = nodeId == -1 ? NodeAtRow(list_ ? list_->CurrentRow() : -1) : tree_.Find(nodeId);
  if (!node) return -1;
  // Moves in tree order regardless of what is shown: the first child if there is one, otherwise
  // the next sibling of the node or of its nearest ancestor that has one; -1 after the last node.
  if (!node->children.empty()) return node->children.front()->nodeId;
  for (TreeNode* at = node; at && at->parent; at = at->parent) {
    int index = IndexAmongSiblings(*at);
    if (index >= 0 && index + 1 < at->parent->ChildCount()) {
      return at->parent->children[static_cast<std::size_t>(index) + 1]->nodeId;
    }
  }
  return -1;
}

std::int32_t Explorer::PreviousId(std::int32_t nodeId) {
  TreeNode* node = nodeId == -1 ? NodeAtRow(list_ ? list_->CurrentRow() : -1) : tree_.Find(nodeId);
  if (!node) return -1;
  // Returns the deepest last descendant of the nearest earlier sibling of the node, or of its
  // nearest ancestor that has such a sibling; -1 when none exists.
  for (TreeNode* at = node; at && at->parent; at = at->parent) {
    int index = IndexAmongSiblings(*at);
    if (index > 0) {
      TreeNode* leaf = at->parent->children[static_cast<std::size_t>(index) - 1];
      while (!leaf->children.empty()) leaf = leaf->children.back();
      return leaf->nodeId;
    }
  }
  return -1;
}

// Fills the request only when the hot row's text, cut to kHintTextLimit, is wider than the space
// between its left edge and the list's right margin. Example: text starting at x=40 with the right
// margin at 200 has 160 pixels; a 180-pixel text gets a hint.
int Explorer::HintFor(FloatingItemRequest& request) {
  EntryStruct* hot = list_ ? list_->HotEntry() : nullptr;
  TreeNode* node = hot ? hot->Node() : nullptr;
  int column = hot ? hot->FindColumn(column_type::kText) : -1;
  if (!node || column < 0 || node->listIndex < 0) return 0;
  const auto& text = static_cast<const TextColumn&>(*hot->Column(column));
  std::string shown = text.Text().substr(0, kHintTextLimit);
  if (shown.empty()) return 0;
  plat::Rect row = list_->RowRect(node->listIndex);
  int left = row.left + text.X();
  int width = text.StateFont()->Extent(shown).width;
  if (width <= list_->Margins().right - left) return 0;
  TextColumn::Colours colours = text.StateColours();
  request.text = shown;
  // A text colour left as kNoColour falls back to the system window-text colour.
  request.textColour = colours.text == kNoColour
                           ? plat::SystemColour(plat::SystemColourRole::WindowText)
                           : static_cast<plat::Colour>(colours.text);
  request.backColour = colours.back;
  // The item rect is in screen coordinates and adds padding on both sides of the text width.
  plat::Point corner = plat::ClientToScreen(list_->Handle(), {left, row.top});
  request.itemRect = {corner.x, corner.y, corner.x + width + 2 * request.padding,
                      corner.y + row.Height()};
  return 1;
}

// ---- messages ----

Answer Explorer::ToOwner(std::uint32_t code, FirstParam first, SecondParam second) {
  // Synchronous send; the owner's answer becomes the return value.
  return plat::SendMessage(ownerWindow_, code, first, second);
}

void Explorer::SetActive(int flag) {
  active_ = flag;
  if (list_) list_->SetActive(flag);
}

plat::Window Explorer::Focus() {
  // Focus goes to the list when there is one.
  return list_ ? list_->Focus() : DefaultWindowClass::Focus();
}

Answer Explorer::OnPaint(FirstParam, SecondParam) {
  // The list covers the whole window.
  plat::PaintScope scope(window_);
  return 0;
}

// Only Escape and F1 are forwarded to the owner; all other keys are answered with 0.
Answer Explorer::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  if (key == plat::key::kEscape || key == plat::key::kF1) {
    return ToOwner(plat::msg::kKeyDown, first, second);
  }
  return 0;
}

Answer Explorer::OnListMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // For list messages the first parameter is a row index, turned into that row's node id, or 0
  // when the row has no node.
  auto row = static_cast<int>(first);
  TreeNode* node = NodeAtRow(row);
  auto number = static_cast<FirstParam>(node ? node->nodeId : 0);
  switch (code) {
    case kListRowChosen:
      if (!node) return 0;
      // The low word of second says chosen or not; second itself is forwarded unchanged to the
      // owner.
      Choose(*node, LowOf(second) != 0, true, second);
      plat::Invalidate(list_->Handle(), nullptr, false);
      ToOwner(WM_XCRITERIA, kListRowChosen, second);
      return 0;
    case kListRowChanging:
      return ToOwner(code, number, second);
    case kListPress:
    case kListEnter:
      return node ? ToOwner(code, number, second) : 0;
    case kListDoubleClick: {
      if (!node) return 0;
      EntryStruct* entry = list_->Entry(row);
      // A double click opens or closes a group only when its row has no group-checker column;
      // otherwise it is forwarded with 0.
      if (entry && entry->FindColumn(column_type::kGroupChecker) < 0 && node->IsGroup()) {
        ToggleGroup(*node);
        return 0;
      }
      return ToOwner(code, number, 0);
    }
    case kListChecker: {
      if (!node) return 0;
      // The column number is in the high word and the on/off state in the low word; erasing first
      // keeps each column at most once in markedColumns.
      int column = HighOf(second);
      auto& marks = node->markedColumns;
      std::erase(marks, column);
      if (LowOf(second)) marks.push_back(column);
      return ToOwner(code, number, second);
    }
    case kListGroupToggled:
      if (node) ToggleGroup(*node);
      return 0;
    case kListHover: {
      // Here second carries a node pointer, and the owner receives that node's id instead, or 0
      // for none.
      const auto* hovered = reinterpret_cast<const TreeNode*>(second);
      return ToOwner(code, first, hovered ? hovered->nodeId : 0);
    }
    default:
      return ToOwner(code, first, second);
  }
}

Answer Explorer::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // List codes from kListRowChosen up to 0x0470 go to the list handler, except WM_XCRITERIA, which
  // falls through to the default handling.
  if (code >= kListRowChosen && code <= 0x0470 && code != WM_XCRITERIA) {
    return OnListMessage(code, first, second);
  }
  return DefaultWindowClass::OnMessage(code, first, second);
}

// ---- the EXPLORER key ----

std::unique_ptr<Explorer> MakeExplorerFromKey(std::string_view value,
                                              std::string_view descriptionFile, plat::Window window,
                                              plat::Window owner) {
  std::string text(value);
  plat::Rect frame;
  plat::Rect margins;
  std::string file;
  std::string word;
  // The key value holds, in order: the frame rect, the margins rect, a quoted description file,
  // and an optional SCROLLER key name.
  const char* cursor = NextField(ReadRect(text.c_str(), &frame));
  cursor = NextField(ReadRect(cursor, &margins));
  cursor = NextField(ReadQuoted(cursor, &file));
  ReadWord(cursor, &word);
  // Without a description file no explorer is made.
  if (file.empty()) return nullptr;
  ExplorerScroller scroller;
  // The SCROLLER value is read from the section of that name in the description file, under the
  // given key name.
  if (!word.empty()) {
    scroller.value =
        plat::Profile(descriptionFile).ReadString("SCROLLER", word, "", kScrollerValueBuffer);
    scroller.file = std::string(descriptionFile);
  }
  auto explorer =
      std::make_unique<Explorer>(InDiskData(file), scroller, DiskDataDir(), frame, window, owner);
  // Margins are applied after construction, once the list exists.
  if (ObjectListWindow* list = explorer->List()) {
    list->SetMargins(margins.left, margins.top, margins.right, margins.bottom);
  }
  return explorer;
}

}  // namespace lexo
