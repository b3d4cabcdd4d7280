// The explorer: the tree view of the program. It reads a list description, keeps the row tree,
// shows the visible rows in an object list that fills it, opens and closes groups, keeps the
// choose states of groups and their rows consistent, and tells its owner about rows by number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "controls/list_description.h"
#include "controls/list_window.h"
#include "plat/memory_block.h"
#include "window/default_window.h"
#include "window/floating_item_window.h"

namespace lexo {

inline constexpr const char* kExplorerClassName = "ExplorerWindowClass";
inline constexpr int kExplorerListCapacity = 100;
inline constexpr int kExplorerListGrowth = 20;
inline constexpr std::size_t kHintTextLimit = 255;

// The explorer list's object scroll bar: a SCROLLER value and the description file whose BUTTON
// section holds its parts. An empty value leaves the platform's scroll bar (or a SCROLLER line).
struct ExplorerScroller {
  std::string value;
  std::string file;
};

class Explorer : public DefaultWindowClass {
 public:
  // Read from a description file; nothing is read, and no list made, when it cannot be opened.
  Explorer(std::string_view descriptionPath, const ExplorerScroller& scroller,
           std::string_view dataDir, const plat::Rect& frame, plat::Window parent,
           plat::Window owner);
  // Read from a text block from `start` on; the explorer takes the block over.
  Explorer(plat::MemoryHandle block, std::size_t start, const ExplorerScroller& scroller,
           std::string_view dataDir, const plat::Rect& frame, plat::Window parent,
           plat::Window owner);
  // Without a description: the owner fills it.
  Explorer(const ExplorerScroller& scroller, std::string_view dataDir, const plat::Rect& frame,
           plat::Window parent, plat::Window owner);
  ~Explorer() override;

  const char* ClassName() const override { return kExplorerClassName; }
  void SetActive(int flag) override;
  plat::Window Focus() override;
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  virtual void ReadDescription();
  // Every row reached from the root through visible rows, in order, with depth and list index.
  void Rebuild();
  // The same propagation as a user's choice, told to nobody. 0 for an unknown number.
  int SetChosen(std::int32_t nodeId, int state);
  // Opens what hides the row and makes it the current row (mode as in current_mode); the row is
  // looked for among the parent's children first (parentId -1: anywhere). 0 when not found.
  int Reveal(std::int32_t nodeId, int mode, std::int32_t parentId);
  // Reading order: a group's first child, else the next sibling here or up the tree.
  std::int32_t NextId(std::int32_t nodeId);
  // The previous leaf: the deepest last row under the previous sibling, climbing as needed.
  std::int32_t PreviousId(std::int32_t nodeId);
  // The hot row's text when it does not fit the list: fills the request of the floating item
  // window (screen rectangle, text, colours). 0 when there is nothing to show.
  int HintFor(FloatingItemRequest& request);

  void SetQuiet(bool on) { quiet_ = on; }
  bool Quiet() const { return quiet_; }
  ObjectListWindow* List() const { return list_.get(); }
  RowTree& Tree() { return tree_; }
  const ListDescription& Description() const { return description_; }
  DescriptionSource* Source() const { return source_.get(); }
  plat::Window OwnerWindow() const { return ownerWindow_; }
  // The row of a list index, or null.
  TreeNode* NodeAtRow(int row) const;
  void OpenGroup(TreeNode& group);
  void CloseGroup(TreeNode& group);

 private:
  void Create(const plat::Rect& frame, plat::Window parent);
  void MakeList(const ExplorerScroller& scroller);
  void Start();
  EntryStruct* EntryOf(const TreeNode& node) const;
  // A user's choice (report) or SetChosen's (silent).
  void Choose(TreeNode& node, bool chosen, bool report, SecondParam listValue);
  void ToggleGroup(TreeNode& group);
  void SyncGroupChecker(const TreeNode& group);
  void RenumberRowsFrom(int row);
  Answer ToOwner(std::uint32_t code, FirstParam first, SecondParam second);
  Answer OnListMessage(std::uint32_t code, FirstParam first, SecondParam second);

  std::unique_ptr<DescriptionSource> source_;
  std::string sourcePath_;
  std::string dataDir_;
  std::unique_ptr<ObjectListWindow> list_;
  ListDescription description_;
  RowTree tree_;
  bool quiet_ = false;
  plat::Window ownerWindow_;
};

// The EXPLORER key of a panel's section: "{l,t,r,b},{l,t,r,b},"file",SCROLLERKEY". Builds the
// explorer at the first rectangle inside `window`, reporting to `owner`, from the description
// file under the disk's data folder, with the scroll bar of that key in section SCROLLER of
// `descriptionFile` (the panel's own file); the list gets the second rectangle as margins.
std::unique_ptr<Explorer> MakeExplorerFromKey(std::string_view value,
                                              std::string_view descriptionFile, plat::Window window,
                                              plat::Window owner);

}  // namespace lexo
