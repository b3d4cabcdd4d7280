// List descriptions: the text format that says how the rows of a tree list look and which rows
// there are, the row tree it builds, the binary tree file `Struct.bin`, and the building of a
// row's list entry. Nothing here needs a window, so all of it can be tested and fuzzed alone.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "controls/list_entry.h"
#include "plat/memory_block.h"
#include "plat/stream.h"

namespace lexo {

// Header keywords by position; an unknown keyword counts as 0, EMPTY.
namespace list_keyword {
inline constexpr int kEmpty = 0;
inline constexpr int kItemStruct = 1;
inline constexpr int kGroupStruct = 2;
inline constexpr int kItem = 3;
inline constexpr int kBegin = 4;
inline constexpr int kBackground = 5;
inline constexpr int kGroupChecker = 6;
inline constexpr int kSelectChecker = 7;
inline constexpr int kItemPrefix = 8;
inline constexpr int kGroupPrefix = 9;
inline constexpr int kGroupItem = 10;
inline constexpr int kSpace = 11;
inline constexpr int kPalette = 12;
inline constexpr int kScroller = 13;
inline constexpr int kDataDir = 14;
inline constexpr int kFile = 15;
}  // namespace list_keyword

inline constexpr std::array<std::string_view, 16> kListKeywords = {
    "EMPTY",        "ITEMSTRUCT",    "GROUPSTRUCT", "ITEM",        "BEGIN",     "BACKGROUND",
    "GROUPCHECKER", "SELECTCHECKER", "ITEMPREFIX",  "GROUPPREFIX", "GROUPITEM", "SPACE",
    "PALETTE",      "SCROLLER",      "DATADIR",     "FILE"};

// Markers a row line may carry.
inline constexpr std::string_view kNoSelectCheckerMark = "NONESELECTCHECKER";
inline constexpr std::string_view kNoItemPrefixMark = "NONEITEMPREFIX";

inline constexpr std::string_view kTreeFileName = "Struct.bin";

// One row of the tree. The first ten fields are the 32-bit fields of a tree file record.
struct TreeNode {
  std::int32_t textOffset = 0;  // where the row text starts in the source; 0 for the root
  std::int32_t nodeId = 0;
  std::int32_t depth = 0;
  std::int32_t visible = 0;
  std::int32_t listIndex = -1;
  std::int32_t open = 0;
  std::int32_t selected = 0;
  std::int32_t marked = 0;  // a group with something chosen below it
  std::int32_t hasSelectChecker = 0;
  TreeNode* parent = nullptr;
  std::vector<TreeNode*> children;
  std::vector<int> markedColumns;  // columns an owner marked on this row

  bool IsGroup() const { return !children.empty(); }
  int ChildCount() const { return static_cast<int>(children.size()); }
};

// The rows in a tree under one root. Walks are iterative, so a tree as deep as it is long
// costs no stack.
class RowTree {
 public:
  // One record of the tree file: 13 little-endian 32-bit values.
  static constexpr std::size_t kRecordSize = 52;

  RowTree();
  RowTree(const RowTree&) = delete;
  RowTree& operator=(const RowTree&) = delete;

  TreeNode& Root() { return *root_; }
  const TreeNode& Root() const { return *root_; }
  bool IsEmpty() const { return root_->children.empty(); }
  std::size_t NodeCount() const { return nodes_.size(); }
  void Clear();

  TreeNode& AddChild(TreeNode& parent, std::int32_t nodeId, std::int32_t textOffset);
  // Gives a row a new number, keeping the lookup right.
  void Renumber(TreeNode& node, std::int32_t nodeId);
  // The row with that number; where several have it, the first in pre-order.
  TreeNode* Find(std::int32_t nodeId);

  // Every row below the root (or below `from`) in pre-order; the visitor answers false to stop.
  void Walk(const std::function<bool(TreeNode&)>& visit, TreeNode* from = nullptr);

  // The tree file: the root's record, then every row's in pre-order; pointer slots are 0.
  std::string Serialize() const;
  // Selected and marked states are cleared; open states are kept, and a row is visible when
  // it is top-level or its parent is visible and open. A file shorter than its child counts
  // claim, or with a negative count, leaves the tree empty and answers false.
  bool Load(std::span<const std::uint8_t> bytes);

 private:
  struct IdEntry {
    TreeNode* node = nullptr;  // null while the number is shared: the walk decides
    int count = 0;
  };
  TreeNode& NewNode();
  void Index(TreeNode& node);
  void Unindex(TreeNode& node);

  std::deque<TreeNode> nodes_;  // stable addresses; the root is the first
  TreeNode* root_ = nullptr;
  std::unordered_map<std::int32_t, IdEntry> ids_;
};

// Writes the tree through a temporary file in the same folder and a replace, so a failure
// never leaves a cut file behind. Answers whether the file was replaced.
bool WriteTreeFile(const RowTree& tree, std::string_view path);

// The text a description is read from, kept open for the rows' texts: a file, or a locked text
// block (where '^' also ends a line).
class DescriptionSource {
 public:
  static constexpr std::size_t kMaxLine = 511;

  // Null when the file cannot be opened.
  static std::unique_ptr<DescriptionSource> OpenFile(std::string_view path);
  // Takes the block over: it stays locked while the source lives and is freed with it. Null for
  // a bad handle or a start past the end (the block is freed then too).
  static std::unique_ptr<DescriptionSource> FromBlock(plat::MemoryHandle block, std::size_t start);

  virtual ~DescriptionSource() = default;
  virtual bool IsTextBlock() const = 0;
  // The next line without its end, cut to kMaxLine characters, and where it starts; false at
  // the end of the source.
  virtual bool NextLine(std::string& line, std::int64_t& offset) = 0;
  // The text from an offset to the end of its line (cut the same way); false when the offset
  // is past the end.
  virtual bool TextAt(std::int64_t offset, std::string& text) = 0;
};

// What the header asks of the list window; a field not given leaves the list as it is.
struct ListAppearance {
  std::optional<ListColour> backgroundColour;
  std::optional<ListColour> currentColour;
  std::optional<ListColour> frameColour;
  // Full paths; an empty one removes the picture.
  std::optional<std::string> backgroundPicture;
  std::optional<std::string> currentPicture;
  std::optional<std::string> selectedPicture;
  std::optional<int> spacing;
  std::optional<std::string> separatorPicture;
  std::optional<std::string> scroller;  // the SCROLLER value as written
};

// The header's objects: the row structures and the cells put in front of rows.
struct ListDescription {
  std::unique_ptr<BitmapColumn> emptyCell;
  std::unique_ptr<EntryStruct> itemStruct;
  std::unique_ptr<EntryStruct> groupStruct;
  std::unique_ptr<CheckerColumn> groupChecker;
  std::unique_ptr<SelectCheckerColumn> selectChecker;
  std::unique_ptr<BitmapColumn> itemPrefix;
  std::unique_ptr<BitmapColumn> groupPrefix;
  ListAppearance appearance;
  bool fromTreeFile = false;  // a FILE line gave the tree; the body is not read
  bool bodyRead = false;
};

struct ListReadOptions {
  std::string dataDir;  // picture and tree file names are under it
  // Rows of a text block that do not start with a number ask this for theirs: 0 ends the
  // block. It gets a cursor into the reader's copy of the line and may move it forward within
  // the line; the row's text starts where it leaves it.
  std::function<std::int32_t(const char** cursor)> rowNumber;
  bool writeTreeFile = true;
};

// Reads the header into `description` and the rows into `tree`. After a body the tree is
// written to `Struct.bin` under the data folder and the top-level rows are made visible.
void ReadListDescription(DescriptionSource& source, const ListReadOptions& options,
                         ListDescription& description, RowTree& tree);

// The list entry of a row, or null when it gets none (no structure, no text at its offset, or
// an empty text). Sets the row's hasSelectChecker.
std::unique_ptr<EntryStruct> BuildEntry(const ListDescription& description,
                                        DescriptionSource& source, TreeNode& node, bool compact,
                                        std::string_view dataDir);

}  // namespace lexo
