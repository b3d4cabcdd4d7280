// The multi-column list: its files, row records, an index of shown rows, measuring of wrapped
// rows, drawing, the filter, view orders, find, and the scrolling and key rules of rows of
// different heights.
#include "objects/multi_column_list.h"

#include <algorithm>
#include <cstdlib>

#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/stream.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace ln = list_notify;
namespace action = scroller_action;
// The gap above and below each row's text. A row takes its text height plus twice this, e.g. 16 +
// 6 = 22 pixels.
constexpr int kSpacing = ListObject::kRowSpacing;

// An empty name stays empty instead of becoming the bare folder. LoadRowData then opens no numbers
// or labels file, and SetViewMode finds no view file.
std::string FullName(std::string_view folder, const std::string& name) {
  return name.empty() ? std::string() : std::string(folder) + name;
}

// Numbers written each followed by ';'; text after the last ';' is not a number.
std::vector<std::int32_t> ParseNumbers(std::string line) {
  // Only the first kMaxNumbersLine characters are parsed, and numbers beyond kMaxNumbers are
  // dropped. For example, "12;7;x" gives [12, 7]: "x" has no ';' after it. "a;" gives [0], because
  // atoi reads a non-number as 0.
  line.resize(std::min(line.size(), MultiColumnListObject::kMaxNumbersLine));
  std::vector<std::int32_t> numbers;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1) {
    if (static_cast<int>(numbers.size()) < MultiColumnListObject::kMaxNumbers) {
      numbers.push_back(std::atoi(line.substr(start, end - start).c_str()));
    }
  }
  return numbers;
}

}  // namespace

MultiColumnListObject::MultiColumnListObject(plat::Window parent, const char* description,
                                             std::string_view file, std::string_view dataFolder)
    : ListObject(parent, description, file, dataFolder, 1, class_code::kMultiColumnList) {
  // Without a description nothing more is read: no columns, rows or row data.
  if (!IsDescribed()) return;
  const char* cursor = ListTail();
  std::int16_t first = 0;
  std::int16_t count = 0;
  // The fields are read in this order: the first field index, the column count, that many column
  // rectangles, then four quoted names. A negative first field counts as 0. The column loop also
  // stops once the cursor runs out.
  cursor = NextField(ReadShort(cursor, &first));
  cursor = NextField(ReadShort(cursor, &count));
  firstField_ = std::max<int>(first, 0);
  for (int i = 0; i < count && cursor; ++i) {
    plat::Rect column;
    cursor = NextField(ReadRect(cursor, &column));
    columns_.push_back(column);
  }
  // The four names are the row lines file, the view order file, the numbers file and the labels
  // file, each relative to the data folder.
  std::array<std::string, 4> names;
  for (std::string& name : names) cursor = NextField(ReadQuoted(cursor, &name));
  viewFile_ = FullName(dataFolder, names[1]);
  // In capped layout rows alternate between two fills and the selection gets its own colour. There
  // is no hover fill, so only the hover frame marks the pointer.
  if (LayoutMode() == list_layout::kCapped) {
    rowBrushes_ = {plat::Brush::Solid(kRowColours[0]), plat::Brush::Solid(kRowColours[1])};
    selectedBrush_ = plat::Brush::Solid(kSelectedColour);
    selectedHoverBrush_ = plat::Brush::Solid(kSelectedColour);
    hoverBrush_.reset();
  }
  // All four text colours become 0, the same black as kTextColour, whatever the base constructor
  // set.
  textColour_ = hoverText_ = selectedText_ = selectedHoverText_ = 0;
  hoverFrameBrush_ = plat::Brush::Solid(kHoverFrameColour);
  // The measuring canvas must carry the list font before any row is measured, or wrapped heights
  // would not match the drawn text.
  measure_.SelectFont(ListFont());
  if (auto stream =
          plat::Stream::Open(FullName(dataFolder, names[0]), plat::StreamMode::ReadText)) {
    std::string line;
    // Longer lines are cut; what follows never becomes a row of its own.
    while (stream->ReadLine(line)) {
      line.resize(std::min(line.size(), kMaxLine));
      Items().push_back({line, 0, 0});
    }
  }
  // Row data is loaded only after the item lines exist, because LoadRowData makes one record per
  // item.
  LoadRowData(FullName(dataFolder, names[2]), FullName(dataFolder, names[3]));
}

MultiColumnListObject::~MultiColumnListObject() = default;

void MultiColumnListObject::LoadRowData(std::string_view numbersFile, std::string_view labelsFile) {
  // This runs only once, and only when there are items. Later calls, or a list with no rows,
  // change nothing.
  if (Items().empty() || !records_.empty()) return;
  auto numbers =
      numbersFile.empty() ? nullptr : plat::Stream::Open(numbersFile, plat::StreamMode::ReadText);
  auto labels =
      labelsFile.empty() ? nullptr : plat::Stream::Open(labelsFile, plat::StreamMode::ReadText);
  records_.reserve(Items().size());
  std::string line;
  for (std::size_t i = 0; i < Items().size(); ++i) {
    RowRecord record;
    record.item = static_cast<int>(i);
    // Numbers and labels are read line by line alongside the items. If a file is missing or
    // shorter, the remaining records keep no numbers or an empty label.
    if (numbers && numbers->ReadLine(line)) record.numbers = ParseNumbers(line);
    if (labels && labels->ReadLine(line)) record.label = line.substr(0, kMaxLabel);
    records_.push_back(std::move(record));
  }
  // The view order starts as identity and every height is marked unmeasured (-1). After that the
  // shown rows, their fills and the layout are derived, without drawing.
  order_.resize(records_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
  heights_.assign(records_.size(), -1);
  RebuildRows();
  AssignBrushes();
  RelayoutRows(DrawContext::None());
}

// ---- rows ----

void MultiColumnListObject::RebuildRows() {
  // rows_ holds item indices in display order. Unfiltered, it is the whole view order; filtered,
  // it holds only the records marked shown, in that order.
  if (!filtered_) {
    rows_ = order_;
    return;
  }
  rows_.clear();
  for (int item : order_) {
    if (records_[static_cast<std::size_t>(item)].shown) rows_.push_back(item);
  }
}

// Fills follow the position in rows_, not the item index, so hidden records get none. With two
// brushes and rows_ [5, 2, 7], item 5 gets 0, item 2 gets 1 and item 7 gets 0.
void MultiColumnListObject::AssignBrushes() {
  // Rows take the brushes in turn in their order; without brushes rows have no fill.
  int count = static_cast<int>(rowBrushes_.size());
  for (RowRecord& record : records_) record.brush = -1;
  for (std::size_t position = 0; position < rows_.size(); ++position) {
    records_[static_cast<std::size_t>(rows_[position])].brush =
        count > 0 ? static_cast<int>(position % static_cast<std::size_t>(count)) : -1;
  }
}

int MultiColumnListObject::RowCount() const {
  // Before LoadRowData, or after Clear, there are no records and every item is a row in item
  // order.
  return records_.empty() ? static_cast<int>(Items().size()) : static_cast<int>(rows_.size());
}

int MultiColumnListObject::ItemOfRow(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  // A row index maps through rows_ to an item, so filters and view orders never move the items
  // themselves.
  return records_.empty() ? row : rows_[static_cast<std::size_t>(row)];
}

std::string MultiColumnListObject::RowText(int row) const {
  int item = ItemOfRow(row);
  return item < 0 ? std::string() : Items()[static_cast<std::size_t>(item)].text;
}

const ListItem* MultiColumnListObject::ItemAt(int index) const {
  int item = ItemOfRow(index);
  return item < 0 ? nullptr : &Items()[static_cast<std::size_t>(item)];
}

const MultiColumnListObject::RowRecord* MultiColumnListObject::RecordOfRow(int row) const {
  int item = ItemOfRow(row);
  if (item < 0 || records_.empty()) return nullptr;
  return &records_[static_cast<std::size_t>(item)];
}

// Returns field `index` of a ';'-separated line. For "a;b;c", index 1 gives "b" and index 2 gives
// "c", since the last field runs to the end. Index 3 gives an empty view because only two
// separators exist.
std::string_view MultiColumnListObject::FieldOf(std::string_view line, int index) {
  std::size_t start = 0;
  for (int field = 0; field < index; ++field) {
    std::size_t next = line.find(';', start);
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  std::string_view rest = line.substr(start);
  return rest.substr(0, std::min(rest.find(';'), rest.size()));
}

// ---- measuring ----

std::pair<int, int> MultiColumnListObject::ColumnSpan(int column) const {
  // Returns the text's left and right edges relative to the bounds. Left is shifted by the item
  // rectangle's offset. For a single-column list with a column limit, right is cut one pixel
  // before the limit: with bounds.left 100, limit 260 and column right 200, right becomes 159.
  const plat::Rect& c = columns_[static_cast<std::size_t>(column)];
  int itemLeft = ItemRect().left - bounds_.left;
  int right = c.right;
  if (SingleColumn() && ColumnLimit() > 0)
    right = std::min(right, ColumnLimit() - bounds_.left - 1);
  return {itemLeft + c.left, right};
}

int MultiColumnListObject::MeasureField(std::string_view text, int width) const {
  // The DrawText call only calculates the wrapped height for the given width and does not draw. A
  // width of at least 1 keeps a zero or negative span measurable.
  plat::Rect box{0, 0, std::max(width, 1), 0};
  auto& canvas = const_cast<plat::Canvas&>(measure_);
  canvas.DrawText(text, box,
                  plat::text_format::kCalculateRect | plat::text_format::kWordBreak |
                      plat::text_format::kNoPrefix);
  return box.Height();
}

int MultiColumnListObject::TextHeightOfRow(int row) const {
  int item = ItemOfRow(row);
  if (item < 0) return 0;
  // The height cache is indexed by item, so it is rebuilt whenever the item count has changed.
  if (heights_.size() != Items().size()) heights_.assign(Items().size(), -1);
  int& height = heights_[static_cast<std::size_t>(item)];
  if (height >= 0) return height;
  height = 0;
  std::string_view line = Items()[static_cast<std::size_t>(item)].text;
  // A row is as tall as its tallest wrapped field over all columns. Empty fields add nothing, so a
  // row whose fields are all empty has text height 0.
  for (int k = 0; k < static_cast<int>(columns_.size()); ++k) {
    std::string_view field = FieldOf(line, firstField_ + k);
    if (field.empty()) continue;
    auto [left, right] = ColumnSpan(k);
    height = std::max(height, MeasureField(field, right - left));
  }
  return height;
}

void MultiColumnListObject::MeasureRows() {
  // Heights depend on the column limit of a single-column list: measured again when it moves.
  if (heightsLimit_ != ColumnLimit()) {
    heights_.assign(Items().size(), -1);
    heightsLimit_ = ColumnLimit();
  }
  placed_.clear();
  allFit_ = true;
  int height = ItemRect().Height();
  int bottom = 0;
  for (int row = TopRow(); row < RowCount(); ++row) {
    // Placement starts at the top row. Each row's text starts kSpacing below the previous bottom
    // and ends kSpacing below its text. With an item height of 50 and text 16, row tops/bottoms
    // are 3/22, then 25/44. The third row would end at 66, so it is cut to 50, marked not fitting,
    // and placing stops.
    Placed placed{row, bottom + kSpacing, 0, true};
    placed.bottom = placed.top + kSpacing + TextHeightOfRow(row);
    // A row ending exactly at the item height still fits, but it ends the loop, since no later row
    // could start.
    if (placed.bottom >= height) {
      if (placed.bottom > height) {
        placed.fits = false;
        allFit_ = false;
      }
      placed.bottom = height;
      placed_.push_back(placed);
      break;
    }
    placed_.push_back(placed);
    bottom = placed.bottom;
  }
  int visible = static_cast<int>(placed_.size());
  SetVisibleRows(visible);
  // A cut last row does not count as shown for the scroller. With 5 rows and 3 placed, one of them
  // cut, the range is 0..3 with a page of 2.
  int cut = !placed_.empty() && !placed_.back().fits ? 1 : 0;
  ScrollerObject& scroller = VerticalScroller();
  if (visible - cut >= RowCount()) {
    scroller.SetRange(0, 0, DrawContext::None());
    scroller.Show(0, DrawContext::None());
    // Without a scroller a single column uses its full width. With one, text stops at the
    // scroller's left edge.
    if (SingleColumn()) SetColumnLimit(0);
  } else {
    scroller.Show(1, DrawContext::None());
    scroller.SetRange(0, RowCount() - (visible - cut), DrawContext::None());
    scroller.SetPageSize(std::max(visible - cut, 1));
    scroller.SetPosition(TopRow(), DrawContext::None());
    if (SingleColumn()) SetColumnLimit(scroller.GetBounds().left);
  }
}

void MultiColumnListObject::RelayoutRows(DrawContext redraw) {
  // The top row is pulled back onto the last row if rows were removed below it.
  if (TopRow() >= RowCount()) SetTopRow(std::max(RowCount() - 1, 0));
  MeasureRows();
  // Showing the scroller narrows a single column, which changes the heights.
  if (SingleColumn()) MeasureRows();
  Invalidate(nullptr, parent_, redraw);
}

void MultiColumnListObject::Relayout(DrawContext redraw) {
  if (records_.empty() && Items().empty()) {
    ListObject::Relayout(redraw);
    return;
  }
  RelayoutRows(redraw);
}

// ---- visibility ----

bool MultiColumnListObject::RowVisible(int row) const {
  // Visible includes a last row that is only partly shown. RowFits asks whether the whole row is
  // shown.
  return row >= TopRow() && row < TopRow() + static_cast<int>(placed_.size());
}

bool MultiColumnListObject::RowFits(int row) const {
  return RowVisible(row) && placed_[static_cast<std::size_t>(row - TopRow())].fits;
}

int MultiColumnListObject::LastVisibleRow() const {
  return TopRow() + static_cast<int>(placed_.size()) - 1;
}

int MultiColumnListObject::LastWhollyVisible() const {
  int last = LastVisibleRow();
  // If the last row is cut, the one before it counts, but never a row above the top. A single
  // tall, cut top row therefore yields the top row itself.
  return RowFits(last) ? last : std::max(last - 1, TopRow());
}

int MultiColumnListObject::PageBackTop() const {
  int height = ItemRect().Height();
  int top = TopRow();
  // The page before is found by walking upward from the top row, adding full row heights while
  // they fit in the item height. With height 50 and rows of 22, it goes 22 then 44, and the next
  // row would make 66, so the top moves up by one row.
  int sum = TextHeightOfRow(top) + 2 * kSpacing;
  while (top > 0) {
    int above = TextHeightOfRow(top - 1) + 2 * kSpacing;
    if (sum + above > height) break;
    sum += above;
    --top;
  }
  // A row taller than the list is a page of its own: the page before it starts one row up.
  if (top == TopRow() && top > 0) --top;
  return top;
}

int MultiColumnListObject::PageForwardTop() const {
  // Page forward puts the last wholly visible row on top, moving at least one row and never past
  // the last row.
  int next = LastWhollyVisible();
  if (next <= TopRow()) next = TopRow() + 1;
  return std::min(next, std::max(RowCount() - 1, 0));
}

// ---- scrolling ----

void MultiColumnListObject::SetTop(int row, DrawContext redraw) {
  // SetTop clamps to the last row, not to the last full page, so a single row can end up alone at
  // the top. A change also posts kInserted and hides the tooltip.
  row = std::clamp(row, 0, std::max(RowCount() - 1, 0));
  if (row != TopRow()) {
    SetTopRow(row);
    PostToParent(ln::kInserted);
    PostToParent(notify::kHideTooltip);
  }
  MeasureRows();
  VerticalScroller().SetPosition(TopRow(), DrawContext::None());
  Invalidate(nullptr, parent_, redraw);
}

void MultiColumnListObject::ScrollTo(int row, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The top is limited to RowCount minus the rows placed at the last measure. With 10 rows and 4
  // visible, the top goes no lower than 6.
  int last = std::max(RowCount() - VisibleRows(), 0);
  int top = std::clamp(row, 0, last);
  if (top != TopRow()) {
    PostToParent(notify::kHideTooltip);
    SetTopRow(top);
  }
  MeasureRows();
  VerticalScroller().SetPosition(TopRow(), DrawContext::None());
  Invalidate(nullptr, parent_, redraw);
}

void MultiColumnListObject::CentreItem(int item, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The item becomes the top row moved up by half the visible rows. With item 9 and 4 visible
  // rows, the list scrolls to 7.
  ScrollTo(std::max(item - VisibleRows() / 2, 0), redraw);
}

void MultiColumnListObject::ScrollByAction(int code, DrawContext redraw) {
  // The scroller performs the action for its own position. The rows' top is then computed from row
  // heights, which the scroller's page size does not reflect. Clearing the hover is needed because
  // other rows now lie under the pointer.
  VerticalScroller().DoAction(code, DrawContext::None());
  SetHoverRowValue(-1);
  switch (code) {
    case action::kPageBack:
      SetTop(PageBackTop(), redraw);
      break;
    case action::kPageForward:
      SetTop(PageForwardTop(), redraw);
      break;
    case action::kLineBack:
      SetTop(TopRow() - 1, redraw);
      break;
    case action::kLineForward:
      if (TopRow() + 1 < RowCount()) SetTop(TopRow() + 1, redraw);
      break;
    default:
      break;
  }
}

void MultiColumnListObject::RevealCurrentRow() {
  int current = CurrentItem();
  if (current < 0) return;
  // Each step moves the top row down one; the current row is reached at the latest.
  while (!RowFits(current) && TopRow() < current) {
    ScrollByAction(action::kLineForward, DrawContext::None());
  }
  Invalidate(nullptr, parent_, DrawContext::Own());
}

// ---- selection and hover ----

void MultiColumnListObject::SelectItem(int item, DrawContext redraw) {
  if (!IsDescribed()) return;
  MutableSelection().clear();
  // An index past the end is clamped: item 10 of 4 rows selects row 3. A negative item or an empty
  // list leaves no selection.
  if (RowCount() > 0 && item >= 0) {
    MutableSelection().push_back(std::clamp(item, 0, RowCount() - 1));
  }
  Invalidate(nullptr, parent_, redraw);
}

void MultiColumnListObject::Select(int row) {
  // Select sets the selection without drawing or notifying; callers redraw and post the change
  // themselves.
  MutableSelection().assign(1, row);
}

void MultiColumnListObject::SetHoverRow(int row, DrawContext redraw) {
  // The hover row counts from the top row, as an index into the placed rows. Anything outside them
  // clears the hover.
  if (row < 0 || row >= static_cast<int>(placed_.size()) || TopRow() + row >= RowCount()) row = -1;
  if (row == HoverRow()) return;
  SetHoverRowValue(row);
  Invalidate(nullptr, parent_, redraw);
}

int MultiColumnListObject::RowAt(plat::Point point) const {
  plat::Rect items = ItemRect().Offset(-bounds_.left, -bounds_.top);
  // pointerColumn_ is recorded as a side effect, and HoverField later reads it. A point outside
  // the item rectangle or between columns leaves it at -1.
  pointerColumn_ = -1;
  if (!items.Contains(point)) return -1;
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    const plat::Rect& c = columns_[k];
    if (point.x >= c.left && point.x < c.right) {
      pointerColumn_ = static_cast<int>(k);
      break;
    }
  }
  int below = point.y - items.top;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    // Only bottoms are compared, so the spacing gap above a row belongs to that row. A point below
    // the last placed row hits nothing.
    if (placed_[i].bottom > below) return static_cast<int>(i);
  }
  return -1;
}

bool MultiColumnListObject::HasRowLabel() const {
  const RowRecord* record = RecordOfRow(CurrentItem());
  return record && !record->label.empty();
}

void MultiColumnListObject::RowLabel(std::string& out) const {
  const RowRecord* record = RecordOfRow(CurrentItem());
  out = record ? record->label : std::string();
}

bool MultiColumnListObject::HoverField(std::string& out) const {
  // The field is taken from the hovered row's line, using pointerColumn_ as the field index.
  if (HoverRow() < 0 || pointerColumn_ < 0) return false;
  out = std::string(FieldOf(RowText(TopRow() + HoverRow()), pointerColumn_));
  return true;
}

// ---- filter, views, find ----

int MultiColumnListObject::SetRowFilter(const std::int32_t* codes, int count, DrawContext redraw) {
  if (!IsDescribed()) return 0;
  // A null code list or a zero count turns the filter off. The shown flags are kept but
  // RebuildRows ignores them.
  filtered_ = count > 0 && codes;
  if (filtered_) {
    for (RowRecord& record : records_) {
      // A record is shown only if its numbers contain every code. With codes {4, 9}, numbers [9,
      // 2, 4] are shown and [4] are hidden.
      record.shown = std::all_of(codes, codes + count, [&record](std::int32_t code) {
        return std::find(record.numbers.begin(), record.numbers.end(), code) !=
               record.numbers.end();
      });
    }
  }
  RebuildRows();
  AssignBrushes();
  // Row indices change meaning after filtering, so the selection and hover are dropped. The shown
  // row count is returned.
  MutableSelection().clear();
  SetHoverRowValue(-1);
  RelayoutRows(redraw);
  return RowCount();
}

void MultiColumnListObject::SetViewMode(int view, DrawContext redraw) {
  if (!IsDescribed() || viewFile_.empty() || records_.empty() || view < 0) return;
  auto stream = plat::Stream::Open(viewFile_, plat::StreamMode::ReadBinary);
  if (!stream) return;
  std::size_t count = records_.size();
  // The view file holds one block per view, with four bytes per record, so view v starts at v × 4
  // × count. With 3 records, view 2 starts at byte 24 and is 12 bytes long. A failed seek or a
  // short read leaves the order unchanged.
  if (!stream->Seek(static_cast<std::int64_t>(view) * 4 * static_cast<std::int64_t>(count))) return;
  std::vector<unsigned char> raw(count * 4);
  if (stream->Read(raw.data(), raw.size()) != raw.size()) return;
  // A block that does not name every item exactly once is no order: it is left alone.
  std::vector<int> order(count);
  std::vector<bool> seen(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = raw.data() + 4 * i;
    // Each entry is a little-endian 32-bit item index. Bytes 2, 0, 0, 0 give item 2.
    auto value = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                           (static_cast<std::uint32_t>(p[3]) << 24));
    if (value < 0 || static_cast<std::size_t>(value) >= count ||
        seen[static_cast<std::size_t>(value)]) {
      return;
    }
    seen[static_cast<std::size_t>(value)] = true;
    order[i] = value;
  }
  // The current row keeps its item in the new order.
  int item = ItemOfRow(CurrentItem());
  order_ = std::move(order);
  RebuildRows();
  AssignBrushes();
  MutableSelection().clear();
  if (item >= 0) {
    auto at = std::find(rows_.begin(), rows_.end(), item);
    if (at != rows_.end()) Select(static_cast<int>(at - rows_.begin()));
  }
  SetHoverRowValue(-1);
  // The view always returns to the first row, even when the selected item lies further down.
  SetTopRow(0);
  RelayoutRows(redraw);
}

int MultiColumnListObject::FindRow(std::string_view text, int column, int kind) const {
  std::string wanted(text);
  // `column` is used directly as the field index. Text that is not a number compares as 0.
  int wantedNumber = std::atoi(wanted.c_str());
  for (int row = 0; row < RowCount(); ++row) {
    std::string field(FieldOf(RowText(row), column));
    bool holds = false;
    switch (kind) {
      case kAtOrAfter:
        // Text tests are case-insensitive in the cp1251 code page. The first row from the top that
        // passes wins.
        holds = plat::cp1251::CompareNoCase(field, wanted) >= 0;
        break;
      case kNumberAtLeast:
        holds = std::atoi(field.c_str()) >= wantedNumber;
        break;
      case kAtOrBefore:
        holds = plat::cp1251::CompareNoCase(field, wanted) <= 0;
        break;
      case kNumberAtMost:
        holds = std::atoi(field.c_str()) <= wantedNumber;
        break;
      default:
        break;
    }
    if (holds) return row;
  }
  // With no match the last row is returned, or -1 for an empty list.
  return RowCount() - 1;
}

void MultiColumnListObject::SetRowBrushes(const plat::Brush* brushes, int count) {
  // The brushes are copied. A negative count gives no brushes, so rows are left unfilled.
  rowBrushes_.assign(brushes, brushes + std::max(count, 0));
  AssignBrushes();
  Invalidate(nullptr, parent_, DrawContext::Own());
}

void MultiColumnListObject::FitToRows() {
  if (!IsDescribed()) return;
  int height = 0;
  // Every row adds its text height plus both spacings, and then the margins between the item
  // rectangle and the bounds are added.
  for (int row = 0; row < RowCount(); ++row) height += TextHeightOfRow(row) + 2 * kSpacing;
  plat::Rect items = ItemRect();
  height += (items.top - bounds_.top) + (bounds_.bottom - items.bottom);
  MoveSize(bounds_.left, bounds_.top, -1, height, DrawContext::Own());
}

void MultiColumnListObject::Clear() {
  records_.clear();
  order_.clear();
  rows_.clear();
  heights_.clear();
  Items().clear();
  MutableSelection().clear();
  SetTopRow(0);
  SetHoverRowValue(-1);
  filtered_ = false;
  // With the records gone, the row count falls back to the item count (0) and the base layout is
  // used.
  ListObject::Relayout(DrawContext::Own());
}

// ---- drawing ----

void MultiColumnListObject::PaintRows(plat::Canvas& canvas) {
  plat::Rect items = ItemRect();
  canvas.SelectFont(ListFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SetTextColour(textColour_);
  int current = CurrentItem();
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const Placed& placed = placed_[i];
    const RowRecord* record = RecordOfRow(placed.row);
    std::optional<plat::Brush> brush;
    // A record's alternating fill applies only if its index still names an existing brush.
    if (record && record->brush >= 0 && record->brush < static_cast<int>(rowBrushes_.size())) {
      brush = rowBrushes_[static_cast<std::size_t>(record->brush)];
    }
    bool selected = placed.row == current;
    bool hover = static_cast<int>(i) == HoverRow();
    // Precedence runs from the row fill, to the selected fill, to the hover fill. A hovered
    // selected row uses the selected-hover fill if there is one, else the plain hover fill.
    if (selected && selectedBrush_) brush = selectedBrush_;
    if (hover) {
      if (selected && selectedHoverBrush_) {
        brush = selectedHoverBrush_;
      } else if (hoverBrush_) {
        brush = hoverBrush_;
      }
    }
    std::string line = RowText(placed.row);
    int top = items.top + placed.top;
    int bottom = items.top + placed.bottom;
    for (int k = 0; k < static_cast<int>(columns_.size()); ++k) {
      std::string_view field = FieldOf(line, firstField_ + k);
      if (field.empty()) continue;
      const plat::Rect& c = columns_[static_cast<std::size_t>(k)];
      if (brush) {
        // The fill covers the whole column rectangle, from kSpacing above the text to one pixel
        // past the row's bottom. It is drawn only where the field has text.
        canvas.FillRect(
            {bounds_.left + c.left, top - kSpacing, bounds_.left + c.right + 1, bottom + 1},
            *brush);
      }
      auto [left, right] = ColumnSpan(k);
      plat::Rect box{bounds_.left + left, top, bounds_.left + right, bottom};
      canvas.DrawText(field, box, plat::text_format::kWordBreak | plat::text_format::kNoPrefix);
      // Each non-empty field of the hover row is framed two pixels inside its column sides.
      if (hover && hoverFrameBrush_) {
        canvas.FrameRect(
            {bounds_.left + c.left + 2, top - 1, bounds_.left + c.right - 2, bottom - 2},
            *hoverFrameBrush_);
      }
    }
  }
}

void MultiColumnListObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  // The off-screen picture always matches the bounds' size and is recreated when the list is
  // resized.
  if (buffer_.Width() != bounds_.Width() || buffer_.Height() != bounds_.Height()) {
    buffer_ = plat::DeviceBitmap(bounds_.Width(), bounds_.Height());
  }
  if (buffer_.IsEmpty()) return;
  plat::Canvas off = plat::Canvas::ForBitmap(buffer_);
  // The shifted origin lets everything below draw in client coordinates into a picture that starts
  // at the bounds' corner.
  off.SetOrigin({-bounds_.left, -bounds_.top});
  const Bitmap* picture = BackgroundPicture();
  bool capped = LayoutMode() != list_layout::kPlain;
  if (capped) {
    // The top part and the middle now; the bottom part goes over the rows.
    off.FillRect(bounds_, backgroundBrush_.value_or(plat::Brush::White()));
    // For non-plain layouts, only the top part (L1) and the repeated middle (L2) are drawn under
    // the rows.
    if (picture) DrawCappedDown(*picture, off, bounds_, 0, {Layout(0), Layout(1), 0});
  } else {
    DrawBackground(off, bounds_);
  }
  off.Save();
  off.IntersectClip(ItemRect());
  PaintRows(off);
  off.Restore();
  // The picture's bottom part, L3 high, is drawn over the rows at the bottom of the bounds. With
  // L1 10, L2 5 and L3 8, the source starts at y 15 and lands 8 pixels above the bottom. A list
  // shorter than L3 gets only the lowest rows of that part.
  if (capped && picture && Layout(2) > 0) {
    int bottom = std::min(Layout(2), bounds_.Height());
    picture->Blit(off, bounds_.left, bounds_.bottom - bottom, bounds_.Width(), bottom, 0,
                  Layout(0) + Layout(1) + Layout(2) - bottom);
  }
  // The scrollers are drawn into the same picture, over the rows, before one copy to the screen.
  VerticalScroller().Invalidate(nullptr, parent_, DrawContext::On(off));
  HorizontalScroller().Invalidate(nullptr, parent_, DrawContext::On(off));
  // Only the area being redrawn is copied out of the picture.
  opened.Canvas()->Blit(area, buffer_, {area.left - bounds_.left, area.top - bounds_.top},
                        plat::rop::kSourceCopy);
  FinishDraw();
}

// ---- input ----

int MultiColumnListObject::MouseUp(int x, int y, plat::Window window, int flag) {
  // The drag mode is read before the base handler runs, so the check refers to the drag that is
  // ending.
  bool dragged = dragMode_ == kScrollerDrag;
  int taken = ListObject::MouseUp(x, y, window, flag);
  // A thumb drag moves the rows only when it ends.
  if (dragged && VerticalScroller().LastAction() == action::kThumbDrag) {
    SetTop(VerticalScroller().GetPosition(), DrawContext::FromFlag(flag));
  }
  return taken;
}

int MultiColumnListObject::Notify(plat::Window window, std::uint32_t code, plat::SecondParam value,
                                  int flag) {
  if (!IsDescribed()) return 0;
  DrawContext redraw = DrawContext::FromFlag(flag);
  if (code == notify::kWheel) {
    // Only an exact notch moves the rows. A notch away from the user moves one row down, and only
    // if rows remain and the scroller has a range. A notch toward the user moves one row up. Other
    // deltas only redraw.
    int delta = plat::WheelDeltaOf(static_cast<plat::FirstParam>(value));
    // Only whole notches move the rows, one at a time.
    if (delta == -plat::kWheelNotch && TopRow() + 1 < RowCount() &&
        VerticalScroller().Maximum() > VerticalScroller().Minimum()) {
      SetTop(TopRow() + 1, redraw);
    } else if (delta == plat::kWheelNotch && TopRow() > 0) {
      SetTop(TopRow() - 1, redraw);
    } else {
      Invalidate(nullptr, parent_, redraw);
    }
    return 1;
  }
  if (code == notify::kScrollerMoved) {
    // Only this list's own vertical scroller is handled here.
    if (value != reinterpret_cast<plat::SecondParam>(&VerticalScroller())) return 0;
    // Page steps use height-based tops. A thumb drag is ignored until MouseUp. Every other action
    // takes the scroller's position as the new top.
    switch (VerticalScroller().LastAction()) {
      case action::kPageBack:
        SetTop(PageBackTop(), redraw);
        break;
      case action::kPageForward:
        SetTop(PageForwardTop(), redraw);
        break;
      case action::kThumbDrag:
        break;
      default:
        SetTop(VerticalScroller().GetPosition(), redraw);
        break;
    }
    return 1;
  }
  return InterfaceObject::Notify(window, code, value, flag);
}

int MultiColumnListObject::KeyDown(int key, plat::Window window, int) {
  if (!Routable(window) || RowCount() == 0 || (state_ & object_state::kDisabled)) return 0;
  // With Shift or Alt down, keys go unhandled, as do any keys other than Up, Down, Page Up and
  // Page Down.
  if (plat::IsKeyDown(plat::key::kShift) || plat::IsKeyDown(plat::key::kAlt)) return 0;
  if (key != plat::key::kUp && key != plat::key::kDown && key != plat::key::kPageUp &&
      key != plat::key::kPageDown) {
    return 0;
  }
  DrawContext own = DrawContext::Own();
  // With Control down, the rows scroll and the selection stays.
  if (plat::IsKeyDown(plat::key::kControl)) {
    int code = key == plat::key::kUp       ? action::kLineBack
               : key == plat::key::kDown   ? action::kLineForward
               : key == plat::key::kPageUp ? action::kPageBack
                                           : action::kPageForward;
    ScrollByAction(code, own);
    return 1;
  }
  int current = CurrentItem();
  int last = RowCount() - 1;
  int before = current;
  SendToParent(notify::kHideTooltip, Self());
  switch (key) {
    case plat::key::kDown:
      // When nothing is selected, Down goes to the top and selects row 0. On the last row it is
      // unhandled if that row fits, and otherwise scrolls to it.
      if (current < 0) {
        ScrollTo(0, DrawContext::None());
        Select(0);
      } else if (current == last) {
        if (RowFits(current)) return 0;
        ScrollTo(current, DrawContext::None());
      } else if (RowFits(current + 1)) {
        Select(current + 1);
        SetHoverRowValue(-1);
      } else if (!RowVisible(current) ||
                 VerticalScroller().Maximum() <= VerticalScroller().Minimum()) {
        SetTop(current + 1, DrawContext::None());
        Select(current + 1);
      } else {
        while (!RowFits(current + 1) && TopRow() < current + 1) {
          ScrollByAction(action::kLineForward, DrawContext::None());
        }
        Select(current + 1);
      }
      break;
    case plat::key::kUp:
      // When nothing is selected, Up selects the last row. On row 0 it only scrolls back to the
      // top. A row above that is not visible is reached by one line step, or by setting it as the
      // top when the current row is off screen.
      if (current < 0) {
        ScrollTo(last, DrawContext::None());
        Select(last);
      } else if (current == 0) {
        if (!RowVisible(0)) ScrollTo(0, DrawContext::None());
      } else if (RowVisible(current - 1)) {
        Select(current - 1);
      } else {
        if (RowVisible(current)) {
          ScrollByAction(action::kLineBack, DrawContext::None());
        } else {
          SetTop(current - 1, DrawContext::None());
        }
        Select(current - 1);
      }
      break;
    case plat::key::kPageUp:
      // When nothing is selected, Page Up scrolls to the end and selects the top row. A row below
      // the top jumps to the top row. The top row pages back. An off-screen row moves up by the
      // number of placed rows.
      if (current < 0) {
        ScrollTo(last, DrawContext::None());
        Select(TopRow());
      } else if (current == 0) {
        if (TopRow() != 0) ScrollTo(0, DrawContext::None());
      } else if (current > TopRow() && RowVisible(current)) {
        Select(TopRow());
      } else if (current == TopRow()) {
        ScrollByAction(action::kPageBack, DrawContext::None());
        Select(TopRow());
      } else {
        SetTop(current - static_cast<int>(placed_.size()), DrawContext::None());
        Select(TopRow());
      }
      break;
    case plat::key::kPageDown:
      // When nothing is selected, Page Down selects the second-last placed row: with 5 placed, row
      // 3.
      if (current < 0) {
        ScrollTo(0, DrawContext::None());
        Select(std::clamp(static_cast<int>(placed_.size()) - 2, 0, last));
      } else if (current == last) {
        if (!AllFit() || TopRow() > 0) ScrollTo(last, DrawContext::None());
      } else if (current >= TopRow() && current < LastWhollyVisible()) {
        Select(LastWhollyVisible());
      } else if (current == LastWhollyVisible()) {
        ScrollByAction(action::kPageForward, DrawContext::None());
        Select(LastWhollyVisible());
      } else {
        SetTop(current + static_cast<int>(placed_.size()), DrawContext::None());
        Select(LastVisibleRow());
      }
      break;
    default:
      break;
  }
  Invalidate(nullptr, parent_, own);
  // The dialog hears of a change only when the current row actually differs from the one before
  // the key.
  if (CurrentItem() != before) PostToParent(ln::kSelectionChanged);
  return 1;
}

}  // namespace lexo
