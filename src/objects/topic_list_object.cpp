// Topic lists: rows from the runtime, addresses of rows, and the column variant with its own
// display and a cache of the data texts it has read.
#include "objects/topic_list_object.h"

#include <algorithm>
#include <cstring>

#include "mv/compat_display.h"
#include "mv/global_memory.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// The runtime's topic-title answer fills a 256-byte buffer.
constexpr int kTextBuffer = 256;
// FromDescription skips this many commas after the second closing brace. The comma right after
// that brace counts as the first, so the cursor lands on the field that holds the first shown
// field.
constexpr int kCommasBeforeColumns = 8;

}  // namespace

// Copies the block's text and frees the block. The copy stops at the first NUL or at the block's
// size, whichever comes first. A null block gives an empty string and nothing is freed.
std::string TakeTextBlock(MVHGLOBAL block) {
  if (!block) return {};
  const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
  std::string text;
  if (const auto* bytes = static_cast<const char*>(memory.lock(block))) {
    std::size_t size = memory.size(block);
    text.assign(bytes, ::strnlen(bytes, size));
    memory.unlock(block);
  }
  // The block is freed even when it could not be locked, so the caller must never touch it after
  // this call.
  MVGlobalFree(block);
  return text;
}

// ---- columns ----

ListColumns ListColumns::FromDescription(const char* description) {
  ListColumns layout;
  // A null description gives a layout with firstField 0 and no columns.
  if (!description) return layout;
  // Past the bounds and the item rectangle: the second closing brace.
  const char* cursor = description;
  // Example: with "{0,0,300,200},{4,4,296,196},..." the cursor ends just past the second '}'. With
  // fewer than two braces it becomes null and the empty layout is returned.
  for (int braces = 0; braces < 2 && cursor; ++braces) {
    cursor = std::strchr(cursor, '}');
    if (cursor) ++cursor;
  }
  for (int commas = 0; commas < kCommasBeforeColumns && cursor; ++commas) {
    cursor = std::strchr(cursor, ',');
    if (cursor) ++cursor;
  }
  if (!cursor) return layout;
  std::int16_t first = 0;
  std::int16_t count = 0;
  cursor = NextField(ReadShort(cursor, &first));
  cursor = NextField(ReadShort(cursor, &count));
  // A negative first field is clamped to 0.
  layout.firstField = std::max<int>(first, 0);
  // The rectangles actually written, up to the count.
  for (int i = 0; i < count && cursor; ++i) {
    plat::Rect column;
    const char* comma = ReadRect(cursor, &column);
    layout.columns.push_back(column);
    cursor = NextField(comma);
  }
  return layout;
}

std::vector<std::string> ListColumns::Fields(std::string_view data) const {
  // One slot per column, preset empty, so fields missing from the data stay empty strings.
  std::vector<std::string> fields(columns.size());
  int field = 0;
  std::size_t start = 0;
  // Example: data "a;b;c;d", firstField 1, two columns. Field 0 is skipped (column -1), "b" goes
  // to column 0, "c" to column 1, and field 3 hits the column limit and breaks, giving {"b","c"}.
  while (start <= data.size()) {
    // When no ';' is left, find answers npos. The min clamps it to the size, so the last field
    // runs to the end.
    std::size_t end = std::min(data.find(';', start), data.size());
    int column = field - firstField;
    if (column >= static_cast<int>(columns.size())) break;
    if (column >= 0) fields[static_cast<std::size_t>(column)] = data.substr(start, end - start);
    // Stops after the last field, before start could pass the end of the data.
    if (end == data.size()) break;
    start = end + 1;
    ++field;
  }
  return fields;
}

std::string ListColumns::RowText(std::string_view data) const {
  std::size_t start = 0;
  // Example: "a;b;c" with firstField 1 answers "b", and with firstField 3 it answers empty because
  // only two ';' exist.
  for (int field = 0; field < firstField; ++field) {
    std::size_t next = data.find(';', start);
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  std::string_view rest = data.substr(start);
  return std::string(rest.substr(0, std::min(rest.find(';'), rest.size())));
}

void ListColumns::DrawRow(plat::Canvas& canvas, const plat::Font& font, std::string_view data,
                          plat::Point origin, int top, int bottom,
                          const std::optional<plat::Brush>& frame, bool hover) const {
  std::vector<std::string> fields = Fields(data);
  int textHeight = font.Metrics().height;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // An empty field draws neither text nor a hover frame.
    if (fields[k].empty()) continue;
    plat::Rect cell{origin.x + columns[k].left, top, origin.x + columns[k].right, bottom};
    // The clip is saved and restored per cell, so a long field is cut at its column's edge and
    // does not spill into the next column.
    canvas.Save();
    canvas.IntersectClip(cell);
    canvas.TextOut({cell.left + ListObject::kHoverFramePad, top}, fields[k]);
    canvas.Restore();
    if (!hover || !frame) continue;
    int width = font.Extent(fields[k]).width;
    // The frame spans the text width plus the pad on both sides and one pixel above and below the
    // text height. Example: cell.left 100, text width 40 and pad p give right = 100 + 40 + 2p,
    // which is then capped at the cell's right edge.
    plat::Rect box{cell.left, top - 1, cell.left + width + 2 * ListObject::kHoverFramePad,
                   top + textHeight + 1};
    box.right = std::min(box.right, cell.right);
    canvas.FrameRect(box, *frame);
  }
}

// ---- topic lists ----

TopicListObject::TopicListObject(plat::Window parent, const char* description,
                                 std::string_view file, std::string_view dataDir, HMVTITLE title)
    : ListObject(parent, description, file, dataDir), title_(title) {}

TopicListObject::~TopicListObject() {
  // The handle destroyed here is the one made in SetTopicList, never the caller's.
  if (list_) MVTopicListDestroy(list_);
}

void TopicListObject::SetTopicList(HMVTL list, DrawContext redraw) {
  if (list_) MVTopicListDestroy(list_);
  // The object keeps its own handle made by the combine call and destroys it on the next set or in
  // the destructor. The caller's handle stays the caller's.
  list_ = list ? hMVTopicListCombine(0, list, list) : 0;
  // A negative length from the runtime counts as zero rows.
  count_ = list_ ? static_cast<int>(std::max(lMVTopicListLength(list_), 0)) : 0;
  // Row indices referred to the old list, so selection, top row and hover are reset before the
  // view is redrawn.
  MutableSelection().clear();
  SetTopRow(0);
  SetHoverRowValue(-1);
  ResetView(redraw);
}

void TopicListObject::Clear() {
  SetTopicList(0, DrawContext::Own());
}

void TopicListObject::ReleaseTitle() {
  // Only the handle is dropped. From then on, RowText answers empty and RowAddress answers -1
  // until a title is attached.
  title_ = 0;
}

int TopicListObject::RowCount() const {
  return count_;
}

std::int32_t TopicListObject::TopicOfRow(int row) const {
  // Answers -1 with no list or a row outside 0..count-1, so the callers' checks for a negative
  // topic cover all of these cases.
  if (!list_ || row < 0 || row >= count_) return -1;
  return lMVTopicListLookup(list_, row);
}

std::string TopicListObject::RowText(int row) const {
  std::int32_t topic = TopicOfRow(row);
  if (topic < 0 || !title_) return {};
  // The buffer starts zeroed, and strnlen bounds the copy to its size even when the answer has no
  // terminating NUL.
  char buffer[kTextBuffer] = {};
  if (lMVTitleGetInfo(title_, 102, topic, buffer) < 0) return {};
  return std::string(buffer, ::strnlen(buffer, sizeof buffer));
}

std::int32_t TopicListObject::RowAddress(int row) const {
  std::int32_t topic = TopicOfRow(row);
  if (topic < 0 || !title_) return -1;
  return addrMVConvertTopicNumber(title_, topic);
}

// ---- the column variant ----

TopicDisplayListObject::TopicDisplayListObject(plat::Window parent, const char* description,
                                               std::string_view file, std::string_view dataDir,
                                               HMVTITLE title)
    : TopicListObject(parent, description, file, dataDir, title),
      columns_(ListColumns::FromDescription(description)) {
  // With no description or no title, no display is made and every RowData answers empty.
  MakeDisplay();
}

TopicDisplayListObject::~TopicDisplayListObject() {
  if (display_) MVDelete(display_);
}

void TopicDisplayListObject::MakeDisplay() {
  // Cached texts came from the old display, so they are dropped together with it.
  if (display_) MVDelete(display_);
  display_ = 0;
  data_.clear();
  if (!IsDescribed() || !title_) return;
  display_ = lpMVNew(title_);
  // The display is bound to the parent window.
  if (display_) fMVSetWindow(display_, parent_);
}

void TopicDisplayListObject::AttachTitle(HMVTITLE title) {
  title_ = title;
  MakeDisplay();
  // Row texts may differ under the new title, so the list is laid out again.
  Relayout(DrawContext::Own());
}

std::string TopicDisplayListObject::RowData(int row) const {
  // Cached texts are valid only for the list handle they were read under. A different handle
  // empties the cache first.
  if (cachedFor_ != TopicList()) {
    data_.clear();
    cachedFor_ = TopicList();
  }
  std::int32_t topic = TopicOfRow(row);
  if (topic < 0 || !display_) return {};
  auto found = data_.find(topic);
  if (found != data_.end()) return found->second;
  std::string text;
  std::int32_t va = vaMVConvertTopicNumber(title_, topic);
  // A failed conversion or address leaves the text empty. That empty text is still cached, so the
  // topic is not asked for again until the cache is cleared.
  if (va >= 0 && fMVSetAddress(display_, va, 1)) text = TakeTextBlock(hMVGetData(display_));
  data_.emplace(topic, text);
  return text;
}

std::string TopicDisplayListObject::RowText(int row) const {
  return columns_.RowText(RowData(row));
}

void TopicDisplayListObject::DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box,
                                     bool selected, bool hover) {
  if (selected && selectedBrush_) {
    // The selection fill is one row height tall from the box's top, whatever the box's own height.
    canvas.FillRect({box.left, box.top, box.right, box.top + RowHeight()}, *selectedBrush_);
  }
  canvas.SetTextColour(selected ? selectedText_ : textColour_);
  plat::Rect items = ItemRect();
  // Column rectangles are offset from the item rectangle's top-left, and the row spans box.top to
  // box.top plus the row height.
  columns_.DrawRow(canvas, *ListFont(), RowData(row), {items.left, items.top}, box.top,
                   box.top + RowHeight(), hoverFrameBrush_, hover);
}

}  // namespace lexo
