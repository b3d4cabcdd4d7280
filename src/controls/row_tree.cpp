// The row tree of list descriptions: adding and numbering rows, looking them up, iterative
// walks, and the binary tree file with its checked load and its write through a replace.
#include <algorithm>
#include <cstring>

#include "controls/list_description.h"
#include "plat/path.h"

namespace lexo {
namespace {

// The record's slots in file order.
enum RecordField {
  kTextOffset,
  kNodeId,
  kChildCount,
  kDepth,
  kVisible,
  kListIndex,
  kOpen,
  kSelected,
  kMarked,
  kHasSelectChecker,
  kParentSlot,
  kChildrenSlot,
  kMarkedColumnsSlot,
  kFields
};
// Thirteen four-byte slots make a 52-byte record, so adding or removing a slot without changing
// RowTree::kRecordSize stops the build.
static_assert(kFields * 4 == RowTree::kRecordSize);

// Writes the lowest byte first whatever the host order: 0x01020304 goes out as 04 03 02 01, and -1
// as FF FF FF FF.
void PutInt(std::string& out, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Reads the slot back in PutInt's byte order; the caller must hold at least (field + 1) * 4 bytes
// at `record`.
std::int32_t GetInt(const std::uint8_t* record, int field) {
  const std::uint8_t* p = record + field * 4;
  std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                       static_cast<std::uint32_t>(p[2]) << 16 |
                       static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(bits);
}

// The child count comes from the live children rather than a stored field, so it always matches
// the shape Serialize writes after this record.
void PutRecord(std::string& out, const TreeNode& node) {
  PutInt(out, node.textOffset);
  PutInt(out, node.nodeId);
  PutInt(out, node.ChildCount());
  PutInt(out, node.depth);
  PutInt(out, node.visible);
  PutInt(out, node.listIndex);
  PutInt(out, node.open);
  PutInt(out, node.selected);
  PutInt(out, node.marked);
  PutInt(out, node.hasSelectChecker);
  // The run-time links have no meaning in the file.
  for (int slot = kParentSlot; slot < kFields; ++slot) PutInt(out, 0);
}

// Child count is not taken here because Load uses it for the shape; visible is recomputed by Load,
// and selection and marks always start cleared.
void TakeRecord(TreeNode& node, const std::uint8_t* record) {
  node.textOffset = GetInt(record, kTextOffset);
  node.nodeId = GetInt(record, kNodeId);
  node.depth = GetInt(record, kDepth);
  node.listIndex = GetInt(record, kListIndex);
  node.open = GetInt(record, kOpen) != 0;
  node.hasSelectChecker = GetInt(record, kHasSelectChecker) != 0;
  node.selected = 0;
  node.marked = 0;
}

}  // namespace

RowTree::RowTree() {
  Clear();
}

// Afterwards the tree holds only the root, which is the first node; it is shown and open so that
// top-level rows count as shown.
void RowTree::Clear() {
  nodes_.clear();
  ids_.clear();
  root_ = &NewNode();
  root_->visible = 1;
  root_->open = 1;
}

TreeNode& RowTree::NewNode() {
  nodes_.emplace_back();
  return nodes_.back();
}

// The map counts the nodes sharing a number and caches the node only while there is one: a second
// AddChild of id 7 takes count 1 to 2 and clears the cached pointer.
void RowTree::Index(TreeNode& node) {
  IdEntry& entry = ids_[node.nodeId];
  entry.node = entry.count == 0 ? &node : nullptr;
  ++entry.count;
}

// When the count falls back to 1, the pointer stays null; Find walks once and caches the remaining
// holder again.
void RowTree::Unindex(TreeNode& node) {
  auto found = ids_.find(node.nodeId);
  if (found == ids_.end()) return;
  if (--found->second.count == 0) {
    ids_.erase(found);
  } else {
    found->second.node = nullptr;
  }
}

TreeNode& RowTree::AddChild(TreeNode& parent, std::int32_t nodeId, std::int32_t textOffset) {
  TreeNode& node = NewNode();
  node.nodeId = nodeId;
  node.textOffset = textOffset;
  node.parent = &parent;
  parent.children.push_back(&node);
  Index(node);
  return node;
}

// An unchanged number returns early; otherwise Unindex and Index would run for nothing.
void RowTree::Renumber(TreeNode& node, std::int32_t nodeId) {
  if (node.nodeId == nodeId) return;
  Unindex(node);
  node.nodeId = nodeId;
  Index(node);
}

// Answers the first matching node in Walk's depth-first, parent-before-children order; the root is
// never matched, because Walk begins with the root's children.
TreeNode* RowTree::Find(std::int32_t nodeId) {
  auto found = ids_.find(nodeId);
  if (found == ids_.end()) return nullptr;
  IdEntry& entry = found->second;
  if (entry.node) return entry.node;
  // Shared numbers are rare: only they cost a walk.
  TreeNode* first = nullptr;
  Walk([&](TreeNode& node) {
    if (node.nodeId != nodeId) return true;
    first = &node;
    return false;
  });
  if (entry.count == 1) entry.node = first;
  return first;
}

// The nodes below `from` (default the root) are visited depth-first, each parent before its
// children, without visiting `from` itself; returning false from `visit` ends the walk at once. An
// explicit stack keeps deep trees off the call stack.
void RowTree::Walk(const std::function<bool(TreeNode&)>& visit, TreeNode* from) {
  TreeNode* top = from ? from : root_;
  // Pairs of (parent, next child index).
  std::vector<std::pair<TreeNode*, std::size_t>> stack{{top, 0}};
  while (!stack.empty()) {
    // These bindings are used only before the push_back below, which may move the stack's storage.
    auto& [parent, next] = stack.back();
    if (next >= parent->children.size()) {
      stack.pop_back();
      continue;
    }
    TreeNode* node = parent->children[next++];
    if (!visit(*node)) return;
    if (!node->children.empty()) stack.push_back({node, 0});
  }
}

// Root first, then every descendant in Walk's order: the same order in which Load reads the
// records back.
std::string RowTree::Serialize() const {
  std::string out;
  out.reserve(nodes_.size() * kRecordSize);
  PutRecord(out, *root_);
  std::vector<std::pair<const TreeNode*, std::size_t>> stack{{root_, 0}};
  while (!stack.empty()) {
    auto& [parent, next] = stack.back();
    if (next >= parent->children.size()) {
      stack.pop_back();
      continue;
    }
    const TreeNode* node = parent->children[next++];
    PutRecord(out, *node);
    if (!node->children.empty()) stack.push_back({node, 0});
  }
  return out;
}

// Clearing first means any failure leaves only the root. Bytes after the last whole record are
// ignored, and the root's record gives the number of top-level rows.
bool RowTree::Load(std::span<const std::uint8_t> bytes) {
  Clear();
  std::size_t records = bytes.size() / kRecordSize;
  if (records == 0) return false;
  auto recordAt = [&](std::size_t i) { return bytes.data() + i * kRecordSize; };
  std::int32_t rootChildren = GetInt(recordAt(0), kChildCount);
  if (rootChildren < 0) return false;
  // Children claimed so far, against the records there are to be them.
  std::int64_t claimed = rootChildren;
  auto fail = [this] {
    Clear();
    return false;
  };
  if (claimed > static_cast<std::int64_t>(records - 1)) return fail();
  // Pairs of (parent, children still to come).
  std::vector<std::pair<TreeNode*, std::int32_t>> stack{{root_, rootChildren}};
  std::size_t next = 1;
  while (!stack.empty()) {
    auto& [parent, remaining] = stack.back();
    if (remaining == 0) {
      stack.pop_back();
      continue;
    }
    --remaining;
    if (next >= records) return fail();
    const std::uint8_t* record = recordAt(next++);
    std::int32_t count = GetInt(record, kChildCount);
    if (count < 0) return fail();
    claimed += count;
    if (claimed > static_cast<std::int64_t>(records - 1)) return fail();
    TreeNode& node = AddChild(*parent, GetInt(record, kNodeId), 0);
    TakeRecord(node, record);
    // A row is shown when it is top-level, or its parent is shown and open.
    node.visible = parent == root_ || (parent->visible && parent->open);
    if (count > 0) stack.push_back({&node, count});
  }
  root_->textOffset = 0;
  return true;
}

// The bytes go to path + ".new" and replace the file only once fully written, so a failed write
// leaves the old file in place; the temporary is deleted on either failure.
bool WriteTreeFile(const RowTree& tree, std::string_view path) {
  std::string temporary = std::string(path) + ".new";
  std::string bytes = tree.Serialize();
  if (!plat::WriteWholeFile(temporary, bytes)) {
    plat::DeleteFile(temporary);
    return false;
  }
  if (!plat::ReplaceFile(temporary, path)) {
    plat::DeleteFile(temporary);
    return false;
  }
  return true;
}

}  // namespace lexo
