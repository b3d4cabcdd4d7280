// Plain lists: reading the description and its scrollers, the items and the selection, row
// layout and drawing through an off-screen picture, mouse, keys, wheel and repeat.
#include "objects/list_object.h"

#include <algorithm>

#include "plat/input.h"
#include "plat/message_params.h"
#include "window/private_messages.h"
#include "window/ui_font.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace ln = list_notify;
namespace action = scroller_action;

// Headwords may carry the same-word mark 0x98, which code page 1251 leaves without a letter:
// it takes part in comparisons and look-ups but is never drawn.
constexpr char kSameWordMark = '\x98';

std::string ShownText(std::string text) {
  // The mark is removed only from the drawn copy and from measured widths. Stored items keep it
  // for FindItem and for comparisons.
  std::erase(text, kSameWordMark);
  return text;
}

}  // namespace

// selectionCapacity_ is at least 1. The description holds, in order: the item rectangle relative
// to the list, the quoted background name, the layout mode, 3 (capped) or 4 (framed) layout
// numbers, the vertical and horizontal scroller keys, and then the rest, which is kept in
// listTail_.
ListObject::ListObject(plat::Window parent, const char* description, std::string_view file,
                       std::string_view dataDir, int selectionCapacity, int classCode)
    : InterfaceObject(parent, description, 0, 0, classCode),
      selectionCapacity_(static_cast<std::size_t>(std::max(selectionCapacity, 1))) {
  std::string verticalKey;
  std::string horizontalKey;
  if (IsDescribed()) {
    const char* cursor = NextField(ReadRect(DescriptionRest(), &itemRect_));
    std::string backgroundName;
    cursor = NextField(ReadQuoted(cursor, &backgroundName, kNameCapacity));
    background_ = AcquireSkin(this, dataDir, backgroundName);
    std::int16_t mode = 0;
    cursor = NextField(ReadShort(cursor, &mode));
    layoutMode_ = mode;
    int numbers = mode == list_layout::kCapped ? 3 : mode == list_layout::kFramed ? 4 : 0;
    for (int i = 0; i < numbers; ++i) {
      std::int16_t value = 0;
      cursor = NextField(ReadShort(cursor, &value));
      layoutNumbers_[static_cast<std::size_t>(i)] = value;
    }
    // Without layout numbers, slot 0 holds the top margin and slot 2 the bottom margin. Height 200
    // with item rectangle top 10 and bottom 190 gives 10 and 10.
    if (numbers == 0) {
      layoutNumbers_[0] = itemRect_.top;
      layoutNumbers_[2] = bounds_.Height() - itemRect_.bottom;
    }
    cursor = NextField(ReadWord(cursor, &verticalKey, kWordCapacity));
    cursor = NextField(ReadWord(cursor, &horizontalKey, kWordCapacity));
    listTail_ = cursor;
  }
  bool stretched = layoutMode_ == list_layout::kCapped || layoutMode_ == list_layout::kFramed;
  // The scrollers are looked up by key in the file's scroller section. An undescribed list reads
  // no keys and looks up empty ones.
  std::string verticalValue = PartValue(file, part_section::kScroller, verticalKey);
  std::string horizontalValue = PartValue(file, part_section::kScroller, horizontalKey);
  vertical_ =
      std::make_unique<ScrollerObject>(parent, PartDescription(verticalValue), file, dataDir,
                                       stretched ? scroller_kind::kVS : scroller_kind::kV);
  horizontal_ = std::make_unique<ScrollerObject>(parent, PartDescription(horizontalValue), file,
                                                 dataDir, scroller_kind::kH);
  // Scroller descriptions are relative to the list's top-left corner.
  for (ScrollerObject* scroller : {vertical_.get(), horizontal_.get()}) {
    scroller->OffsetBy(bounds_.left, bounds_.top, DrawContext::None());
  }
  // visibleRows_ must be measured before Relayout, because Relayout uses it for the scroll range.
  MeasureRowHeight();
  Relayout(DrawContext::None());
}

ListObject::~ListObject() {
  // This releases the background skin that the constructor acquired with this list as its owner.
  ReleaseSkin(this, background_);
}

const std::shared_ptr<const plat::Font>& ListObject::ListFont() const {
  // Without a font of its own the list uses the shared interface font, and a later SetListFont
  // switches to it.
  return font_ ? font_ : UiFont();
}

void ListObject::MeasureRowHeight() {
  // A row is the height of "W" plus kRowSpacing, at least 1 so that no division is by zero. An
  // item area 100 high with 16-pixel rows gives (100 - kRowSpacing) / 16, which is 6 rows for any
  // spacing from 0 to 4.
  textHeight_ = ListFont()->Extent("W").height;
  rowHeight_ = std::max(textHeight_ + kRowSpacing, 1);
  visibleRows_ = std::max((itemRect_.Height() - kRowSpacing) / rowHeight_, 0);
}

int ListObject::TextLimit() const {
  plat::Rect items = ItemRect();
  // Text and rows stop at the item area's right edge, or earlier at columnLimit_ when that is
  // positive. Both are client coordinates.
  return columnLimit_ > 0 ? std::min(columnLimit_, items.right) : items.right;
}

// ---- rows and items ----

int ListObject::RowCount() const {
  // There is one row per item; rows are counted from the top of the list, not from the screen.
  return static_cast<int>(items_.size());
}

std::string ListObject::RowText(int row) const {
  if (row < 0 || row >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(row)].text;
}

const ListItem* ListObject::ItemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return &items_[static_cast<std::size_t>(index)];
}

int ListObject::CurrentItem() const {
  // The most recently added entry of selection_ is the current item, and -1 means nothing is
  // selected.
  return selection_.empty() ? -1 : selection_.back();
}

std::string ListObject::ItemText(int item) const {
  return RowText(item);
}

std::string ListObject::ItemText(int item) {
  return RowText(item);
}

void ListObject::GetText(std::string& out) const {
  if (IsDescribed()) out = RowText(CurrentItem());
}

int ListObject::SlotItem(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(selection_.size())) return -1;
  return selection_[static_cast<std::size_t>(slot)];
}

// Top is the first shown item, or -1 past the end. Hover turns the screen row into an item. Slot
// reads selection_. For Item, index 0 stands for the current item when one exists, so item 0
// itself is reached that way only when nothing is selected.
int ListObject::ResolveIndex(RowRef which, int index) const {
  switch (which) {
    case RowRef::Top:
      return topRow_ < RowCount() ? topRow_ : -1;
    case RowRef::Hover:
      return hoverRow_ >= 0 ? topRow_ + hoverRow_ : -1;
    case RowRef::Slot:
      return SlotItem(index);
    case RowRef::Item:
      if (index == 0 && CurrentItem() >= 0) return CurrentItem();
      return index;
  }
  return -1;
}

std::string ListObject::TextOf(RowRef which, int index) const {
  return RowText(ResolveIndex(which, index));
}

std::intptr_t ListObject::ValueOf(RowRef which, int index) const {
  const ListItem* item = ItemAt(ResolveIndex(which, index));
  // Any reference that resolves outside the items reads 0.
  return item ? item->value : 0;
}

std::intptr_t ListObject::DataOf(RowRef which, int index) const {
  const ListItem* item = ItemAt(ResolveIndex(which, index));
  return item ? item->data : 0;
}

bool ListObject::HoverIsSelected() const {
  int item = ResolveIndex(RowRef::Hover, 0);
  // This is false when no row is hovered.
  return item >= 0 && std::find(selection_.begin(), selection_.end(), item) != selection_.end();
}

void ListObject::SetTextOf(RowRef which, int index, std::string_view text, DrawContext redraw) {
  SetItemText(ResolveIndex(which, index), text, redraw);
}

void ListObject::SetValueOf(RowRef which, int index, std::intptr_t value) {
  int item = ResolveIndex(which, index);
  if (item >= 0 && item < static_cast<int>(items_.size())) {
    items_[static_cast<std::size_t>(item)].value = value;
  }
}

void ListObject::SetDataOf(RowRef which, int index, std::intptr_t data) {
  int item = ResolveIndex(which, index);
  if (item >= 0 && item < static_cast<int>(items_.size())) {
    items_[static_cast<std::size_t>(item)].data = data;
  }
}

int ListObject::FindItem(std::string_view text) {
  // The comparison is exact, byte for byte, so the same-word mark must match too.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text == text) return static_cast<int>(i);
  }
  return -1;
}

void ListObject::CopyItemsFrom(const ListObject& other) {
  // Items are appended after the existing ones and the selection is left as it was. Copying a list
  // into itself is ignored.
  if (&other == this) return;
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
  AfterCountChange(DrawContext::Own());
}

void ListObject::AddItems(std::string_view packed, int count) {
  // packed holds NUL-separated strings. "ab\0cd" with count 3 adds "ab" and "cd" and then stops,
  // because the input is used up; the last string needs no terminator.
  for (int i = 0; i < count && !packed.empty(); ++i) {
    std::size_t end = std::min(packed.find('\0'), packed.size());
    items_.push_back({std::string(packed.substr(0, end)), 0, 0});
    packed.remove_prefix(std::min(end + 1, packed.size()));
  }
  AfterCountChange(DrawContext::Own());
}

int ListObject::AddItem(std::string_view text, DrawContext redraw) {
  if (!IsDescribed()) return -1;
  // Only the text before the first NUL is stored.
  items_.push_back({std::string(text.substr(0, std::min(text.find('\0'), text.size()))), 0, 0});
  AfterCountChange(redraw);
  return static_cast<int>(items_.size()) - 1;
}

int ListObject::InsertItem(int index, std::string_view text, DrawContext redraw) {
  if (!IsDescribed()) return -1;
  // The index is clamped, so -5 inserts first and any index past the end appends.
  index = std::clamp(index, 0, static_cast<int>(items_.size()));
  items_.insert(items_.begin() + index, {std::string(text), 0, 0});
  // Selected indices at or after the insertion point move down one. With item 3 selected,
  // inserting at 2 makes it 4.
  for (int& selected : selection_) {
    if (selected >= index) ++selected;
  }
  PostToParent(ln::kInserted);
  PostToParent(notify::kHideTooltip);
  AfterCountChange(redraw);
  return index;
}

void ListObject::DeleteItem(int index, DrawContext redraw) {
  if (!IsDescribed() || index < 0 || index >= static_cast<int>(items_.size())) return;
  items_.erase(items_.begin() + index);
  // Membership is checked after erasing from items_, but the selection still holds the old indices
  // at this point, so the deleted index can be found.
  bool wasSelected = std::find(selection_.begin(), selection_.end(), index) != selection_.end();
  std::erase(selection_, index);
  for (int& selected : selection_) {
    if (selected > index) --selected;
  }
  if (wasSelected) {
    // The item that moved into the deleted one's place becomes current: the new last one
    // after deleting the last, none in an empty list.
    int count = static_cast<int>(items_.size());
    if (count > 0) selection_.push_back(std::min(index, count - 1));
    PostToParent(ln::kSelectedDeleted);
  }
  AfterCountChange(redraw);
}

void ListObject::DeleteSelected(int slot, DrawContext redraw) {
  // A slot outside the selection resolves to -1, which DeleteItem ignores.
  DeleteItem(SlotItem(slot), redraw);
}

void ListObject::Clear() {
  items_.clear();
  selection_.clear();
  topRow_ = 0;
  hoverRow_ = -1;
  // The view is reset before the relayout, so the scroller range goes back to 0.
  AfterCountChange(DrawContext::Own());
}

void ListObject::SetItemText(int index, std::string_view text, DrawContext redraw) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  items_[static_cast<std::size_t>(index)].text = std::string(text);
  Redraw(redraw);
}

void ListObject::AfterCountChange(DrawContext redraw) {
  Relayout(redraw);
}

// ---- selection, scrolling, layout ----

void ListObject::Redraw(DrawContext redraw) {
  Invalidate(nullptr, parent_, redraw);
}

void ListObject::SelectItem(int item, DrawContext redraw) {
  if (!IsDescribed()) return;
  selection_.clear();
  // The selection becomes a single item, and an out-of-range item leaves it empty. Nothing is
  // posted to the parent, unlike a click or a key.
  if (item >= 0 && item < RowCount()) selection_.push_back(item);
  if (redrawOnSelect_) Redraw(redraw);
}

void ListObject::SelectItemIfEnabled(int item, DrawContext redraw) {
  if (state_ & object_state::kDisabled) return;
  SelectItem(item, redraw);
}

void ListObject::ReselectKeepingRow(int item) {
  if (!IsDescribed()) return;
  // If the item is already on screen, the top row stays where it is. Otherwise it scrolls to the
  // top. With top 10 and 8 rows, item 14 keeps top 10, while item 30 makes it 30, clamped by
  // ScrollTo.
  int distance = item - topRow_;
  SelectItem(item, DrawContext::None());
  if (distance < 0 || distance >= std::max(visibleRows_, 1)) {
    ScrollTo(item, DrawContext::None());
  } else {
    ScrollTo(item - distance, DrawContext::None());
  }
  Redraw(DrawContext::Own());
}

void ListObject::ScrollTo(int row, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The top row can reach the count minus the visible rows. 50 items and 8 rows allow 0 to 42, and
  // a list shorter than the view stays at 0.
  int last = std::max(RowCount() - visibleRows_, 0);
  topRow_ = std::clamp(row, 0, last);
  vertical_->SetPosition(topRow_, DrawContext::None());
  Redraw(redraw);
}

void ListObject::CentreItem(int item, DrawContext redraw) {
  if (!IsDescribed()) return;
  // Item 20 with 8 visible rows puts row 16 at the top.
  ScrollTo(std::max(item - visibleRows_ / 2, 0), redraw);
}

void ListObject::SetHoverRow(int row, DrawContext redraw) {
  // row is a screen row. Anything off screen or past the last item means no hover. Resetting
  // tooWidePosted_ lets the next too-wide row post again.
  if (row < 0 || row >= visibleRows_ || topRow_ + row >= RowCount()) row = -1;
  if (row == hoverRow_) return;
  hoverRow_ = row;
  tooWidePosted_ = false;
  Redraw(redraw);
}

void ListObject::SetHoverRowClamped(int row, DrawContext redraw) {
  SetHoverRow(std::clamp(row, 0, std::max(visibleRows_ - 1, 0)), redraw);
}

void ListObject::HoverItem(int item, DrawContext redraw) {
  SetHoverRow(item - topRow_, redraw);
}

void ListObject::BringIntoView(int item) {
  // The list scrolls as little as possible. With top 10 and 8 rows, item 20 makes the top 13, so
  // that the item is the last row shown.
  if (item < topRow_) {
    ScrollTo(item, DrawContext::None());
  } else if (item >= topRow_ + visibleRows_) {
    ScrollTo(item - std::max(visibleRows_, 1) + 1, DrawContext::None());
  }
}

void ListObject::ResetView(DrawContext redraw) {
  topRow_ = 0;
  hoverRow_ = -1;
  Relayout(redraw);
}

void ListObject::Relayout(DrawContext redraw) {
  int count = RowCount();
  int last = std::max(count - visibleRows_, 0);
  // When items are removed the top row is pulled back into range, and a hover past the end is
  // dropped. The scroller then gets the same range and position.
  topRow_ = std::clamp(topRow_, 0, last);
  if (hoverRow_ >= 0 && topRow_ + hoverRow_ >= count) hoverRow_ = -1;
  vertical_->SetRange(0, last, DrawContext::None());
  vertical_->SetPageSize(std::max(visibleRows_, 1));
  vertical_->SetPosition(topRow_, DrawContext::None());
  Redraw(redraw);
}

// which is 0 for normal, 1 for hover, 2 for selected and 3 for selected-and-hovered text, which
// keeps its brush. For hover, an unchanged text colour returns early, and the brush is kept as it
// was.
void ListObject::SetColours(int which, plat::Colour text, plat::Colour back, DrawContext redraw) {
  switch (which) {
    case 0:
      textColour_ = text;
      backgroundBrush_ = plat::Brush::Solid(back);
      break;
    case 1:
      if (text == hoverText_) return;
      hoverText_ = text;
      hoverBrush_ = plat::Brush::Solid(back);
      break;
    case 2:
      selectedText_ = text;
      selectedBrush_ = plat::Brush::Solid(back);
      break;
    case 3:
      selectedHoverText_ = text;
      break;
    default:
      return;
  }
  Redraw(redraw);
}

void ListObject::SetBrushes(std::optional<plat::Brush> background, std::optional<plat::Brush> hover,
                            std::optional<plat::Brush> selected,
                            std::optional<plat::Brush> selectedHover,
                            std::optional<plat::Brush> hoverFrame) {
  // An empty brush means no fill: rows stay transparent, and the background falls back to white.
  backgroundBrush_ = background;
  hoverBrush_ = hover;
  selectedBrush_ = selected;
  selectedHoverBrush_ = selectedHover;
  hoverFrameBrush_ = hoverFrame;
  Redraw(DrawContext::Own());
}

void ListObject::SetListFont(std::shared_ptr<const plat::Font> font) {
  font_ = std::move(font);
  // The font changes the row height, and with it the number of visible rows and the scroll range.
  MeasureRowHeight();
  Relayout(DrawContext::Own());
}

void ListObject::FitToRows() {
  if (!IsDescribed()) return;
  int margins = itemRect_.top + (bounds_.Height() - itemRect_.bottom);
  // The height is each row's text plus twice kRowSpacing, plus the margins outside the item area.
  // 5 rows of 14-pixel text with margins of 20 give 90 + 20 + 10 * kRowSpacing.
  int height = RowCount() * (textHeight_ + 2 * kRowSpacing) + margins;
  MoveSize(bounds_.left, bounds_.top, -1, height, DrawContext::Own());
}

// ---- state and placement ----

void ListObject::SetState(int state, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The scrollers change state without drawing. The list's own redraw paints them into its buffer.
  vertical_->SetState(state, DrawContext::None());
  horizontal_->SetState(state, DrawContext::None());
  InterfaceObject::SetState(state, redraw);
}

void ListObject::Show(int show, DrawContext redraw) {
  if (!IsDescribed()) return;
  vertical_->Show(show, DrawContext::None());
  horizontal_->Show(show, DrawContext::None());
  InterfaceObject::Show(show, redraw);
}

void ListObject::SetParent(plat::Window window) {
  if (!IsDescribed()) return;
  InterfaceObject::SetParent(window);
  vertical_->SetParent(window);
  horizontal_->SetParent(window);
}

void ListObject::MoveSize(int x, int y, int width, int height, DrawContext redraw) {
  if (!IsDescribed()) return;
  plat::Rect old = bounds_;
  // The base class moves the list without drawing, so the parts inside can be updated before
  // anything is painted.
  InterfaceObject::MoveSize(x, y, width, height, DrawContext::None());
  int dx = bounds_.left - old.left;
  int dy = bounds_.top - old.top;
  int dw = bounds_.Width() - old.Width();
  int dh = bounds_.Height() - old.Height();
  // The item area and the scrollers follow the right and bottom edges.
  itemRect_.right += dw;
  itemRect_.bottom += dh;
  plat::Rect v = vertical_->GetBounds();
  // Growing 20 wider and 30 taller moves the vertical scroller 20 right and makes it 30 longer.
  // The horizontal one moves 30 down and gets 20 wider.
  vertical_->MoveSize(v.left + dx + dw, v.top + dy, -1, v.Height() + dh, DrawContext::None());
  plat::Rect h = horizontal_->GetBounds();
  horizontal_->MoveSize(h.left + dx, h.top + dy + dh, h.Width() + dw, -1, DrawContext::None());
  visibleRows_ = std::max((itemRect_.Height() - kRowSpacing) / rowHeight_, 0);
  Relayout(DrawContext::None());
  if (!redraw) return;
  if (IsVisible() && plat::IsWindow(parent_) && old != bounds_) {
    plat::Invalidate(parent_, &old, true);
  }
  Redraw(redraw);
}

// ---- drawing ----

void ListObject::DrawBackground(plat::Canvas& canvas, const plat::Rect& area) const {
  const plat::Rect& b = bounds_;
  // The whole area is filled first, so transparent parts of the skin and a missing picture show
  // the background brush.
  canvas.FillRect(area, backgroundBrush_.value_or(plat::Brush::White()));
  const Bitmap* picture = SkinPicture(background_);
  if (!picture) return;
  switch (layoutMode_) {
    case list_layout::kCapped:
      DrawCappedDown(*picture, canvas, b, 0, {Layout(0), Layout(1), Layout(2)});
      break;
    case list_layout::kFramed: {
      int side = Layout(0);
      int sideTile = Layout(1);
      int edgeTile = Layout(2);
      int edge = Layout(3);
      // Framed pictures hold the side piece at x 0, the edge piece starting at x side, and the
      // inside starting at x 2 * side. Edges are tiled across the top and bottom, the sides down
      // both columns, and the inside is stretched to fill.
      picture->Tile(canvas, b.left, b.top, b.Width(), edge, side, 0, edgeTile, edge);
      picture->Tile(canvas, b.left, b.bottom - edge, b.Width(), edge, side, 0, edgeTile, edge);
      picture->Tile(canvas, b.left, b.top + edge, side, b.Height() - 2 * edge, 0, 0, side,
                    sideTile);
      picture->Tile(canvas, b.right - side, b.top + edge, side, b.Height() - 2 * edge, 0, 0, side,
                    sideTile);
      plat::Rect inside{b.left + side, b.top + edge, b.right - side, b.bottom - edge};
      plat::Rect source{2 * side, edge, picture->Width(), picture->Height()};
      if (!inside.IsEmpty() && !source.IsEmpty() && picture->Device()) {
        canvas.StretchBlit(inside, *picture->Device(), source, plat::rop::kSourceCopy);
      }
      break;
    }
    default:
      picture->Blit(canvas, b.left, b.top, b.Width(), b.Height(), 0, 0);
      break;
  }
}

void ListObject::DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box, bool selected,
                         bool hover) {
  std::string text = ShownText(RowText(row));
  // The cell and its highlight are only as wide as the text, not the whole row.
  int x = box.left + kHoverFramePad;
  int width = ListFont()->Extent(text).width;
  plat::Rect cell{x, box.top, x + width, box.top + textHeight_};
  plat::Colour colour = textColour_;
  if (selected && selectedBrush_) {
    canvas.FillRect(cell, *(hover && selectedHoverBrush_ ? selectedHoverBrush_ : selectedBrush_));
    colour = hover ? selectedHoverText_ : selectedText_;
  } else if (hover && hoverBrush_) {
    canvas.FillRect(cell, *hoverBrush_);
    colour = hoverText_;
  }
  canvas.SetTextColour(colour);
  canvas.TextOut({x, box.top}, text);
  if (!hover || !hoverFrameBrush_) return;
  plat::Rect frame{x - kHoverFramePad, box.top - 1, x + width + kHoverFramePad,
                   box.top + textHeight_ + 1};
  int limit = TextLimit();
  // A frame that would cross the text limit is cut there, and kTooWide is posted once per hovered
  // row.
  if (frame.right > limit) {
    frame.right = limit;
    if (!tooWidePosted_) {
      tooWidePosted_ = true;
      PostToParent(ln::kTooWide);
    }
  }
  canvas.FrameRect(frame, *hoverFrameBrush_);
}

void ListObject::DrawRows(plat::Canvas& canvas) {
  plat::Rect items = ItemRect();
  int limit = TextLimit();
  canvas.SelectFont(ListFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  int count = RowCount();
  int current = CurrentItem();
  for (int r = 0; r < visibleRows_; ++r) {
    int row = topRow_ + r;
    if (row >= count) break;
    // Rows start kRowSpacing below the item area. With top 10 and 16-pixel rows, screen row 2
    // starts at 42 + kRowSpacing.
    int top = items.top + kRowSpacing + r * rowHeight_;
    plat::Rect box{items.left, top, limit, top + rowHeight_};
    // The current item is always shown as selected. Other entries count only when the selection
    // holds more than one.
    bool selected = row == current ||
                    (selection_.size() > 1 &&
                     std::find(selection_.begin(), selection_.end(), row) != selection_.end());
    DrawRow(canvas, row, box, selected, r == hoverRow_);
  }
}

void ListObject::DrawThroughBuffer(DrawContext context, const plat::Rect& area) {
  OpenedContext opened(context, parent_);
  if (!opened) return;
  // The buffer is recreated only when the list's size changes.
  if (buffer_.Width() != bounds_.Width() || buffer_.Height() != bounds_.Height()) {
    buffer_ = plat::DeviceBitmap(bounds_.Width(), bounds_.Height());
  }
  if (buffer_.IsEmpty()) return;
  plat::Canvas off = plat::Canvas::ForBitmap(buffer_);
  // Client coordinates throughout: the picture's origin is the list's top-left corner.
  off.SetOrigin({-bounds_.left, -bounds_.top});
  DrawBackground(off, bounds_);
  plat::Rect items = ItemRect();
  items.right = TextLimit();
  off.Save();
  // Rows are clipped to the item area and the text limit. Save and Restore keep the clip from
  // reaching the scrollers.
  off.IntersectClip(items);
  DrawRows(off);
  off.Restore();
  // Each scroller draws itself into the buffer, so the list and its scrollers reach the screen in
  // one copy.
  vertical_->Invalidate(nullptr, parent_, DrawContext::On(off));
  horizontal_->Invalidate(nullptr, parent_, DrawContext::On(off));
  // Only the part waiting to be drawn is copied, read from the buffer at its offset from the
  // list's corner.
  opened.Canvas()->Blit(area, buffer_, {area.left - bounds_.left, area.top - bounds_.top},
                        plat::rop::kSourceCopy);
}

void ListObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  DrawThroughBuffer(context, area);
  FinishDraw();
}

// ---- input ----

int ListObject::RowAt(plat::Point point) const {
  plat::Rect items = itemRect_;
  // The point is relative to the list's corner, so the client text limit is shifted the same way.
  // With rows starting at top 10 and 16 pixels high, y 10 + kRowSpacing + 35 is row 2.
  items.right = std::min(items.right, TextLimit() - bounds_.left);
  if (!items.Contains(point) || point.y < items.top + kRowSpacing) return -1;
  int row = (point.y - items.top - kRowSpacing) / rowHeight_;
  if (row >= visibleRows_ || topRow_ + row >= RowCount()) return -1;
  return row;
}

plat::Rect ListObject::HoverTextRect() const {
  if (hoverRow_ < 0) return {};
  plat::Rect items = ItemRect();
  int top = items.top + kRowSpacing + hoverRow_ * rowHeight_;
  int x = items.left + kHoverFramePad;
  // The rectangle uses the same measurement as DrawRow, without the frame padding, so tooltips
  // line up with the drawn text.
  int width = ListFont()->Extent(ShownText(RowText(topRow_ + hoverRow_))).width;
  return {x, top, x + width, top + textHeight_};
}

int ListObject::MouseDown(int x, int y, plat::Window window, int flag) {
  // The scrollers get the click first, and dragMode_ records which one takes the following moves.
  // A click inside the list but on no row is still consumed.
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  if (vertical_->MouseDown(x, y, window, flag)) {
    dragMode_ = kScrollerDrag;
    return 1;
  }
  if (horizontal_->MouseDown(x, y, window, flag)) {
    dragMode_ = kHorizontalDrag;
    return 1;
  }
  int row = RowAt({x - bounds_.left, y - bounds_.top});
  if (row >= 0) {
    selection_.assign(1, topRow_ + row);
    PostToParent(ln::kSelectionChanged);
    if (redrawOnSelect_) Redraw(DrawContext::FromFlag(flag));
  }
  return 1;
}

int ListObject::DoubleClick(int x, int y, plat::Window window) {
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  plat::Rect items = ItemRect();
  items.right = TextLimit();
  // Activation needs a current item and a point inside the item area up to the text limit.
  if (!items.Contains({x, y}) || CurrentItem() < 0) return 0;
  PostToParent(ln::kActivated);
  return 1;
}

int ListObject::MouseUp(int x, int y, plat::Window window, int flag) {
  if (!IsDescribed()) return 0;
  // Both scrollers always get the release so any drag ends, even one that left the list.
  vertical_->MouseUp(x, y, window, flag);
  horizontal_->MouseUp(x, y, window, flag);
  dragMode_ = 0;
  return HitTest(x, y, window) ? 1 : 0;
}

int ListObject::MouseMove(int x, int y, int keys, plat::Window window, int flag) {
  if (!IsVisible()) return 0;
  // While dragging, moves go only to the dragged scroller and the hover stays as it was.
  if (dragMode_ == kScrollerDrag) return vertical_->MouseMove(x, y, keys, window, flag);
  if (dragMode_ == kHorizontalDrag) return horizontal_->MouseMove(x, y, keys, window, flag);
  int scrollers = vertical_->MouseMove(x, y, keys, window, flag) +
                  horizontal_->MouseMove(x, y, keys, window, flag);
  int row = -1;
  // A row is hovered only when no scroller claimed the move. Entered and left notices are posted
  // only when the hover changes.
  if (scrollers == 0 && window == parent_) row = RowAt({x - bounds_.left, y - bounds_.top});
  int old = hoverRow_;
  SetHoverRow(row, DrawContext::FromFlag(flag));
  if (hoverRow_ != old) PostToParent(hoverRow_ >= 0 ? ln::kRowEntered : ln::kRowsLeft);
  return hoverRow_ >= 0 ? 1 : scrollers;
}

int ListObject::KeyTarget(int key, int current) const {
  int last = RowCount() - 1;
  int page = std::max(visibleRows_, 1);
  int target;
  switch (key) {
    case plat::key::kDown:
      // With no current item, Down and PageDown start at the first item, and Up and PageUp at the
      // last. With 10 items, current 5 and 8 rows, PageDown goes to 9.
      target = current < 0 ? 0 : current + 1;
      break;
    case plat::key::kUp:
      target = current < 0 ? last : current - 1;
      break;
    case plat::key::kPageDown:
      target = current < 0 ? 0 : current + page;
      break;
    case plat::key::kPageUp:
      target = current < 0 ? last : current - page;
      break;
    default:
      return -1;
  }
  return std::clamp(target, 0, last);
}

int ListObject::KeyDown(int key, plat::Window window, int) {
  if (!Routable(window) || !keyboard_ || RowCount() == 0 || (state_ & object_state::kDisabled)) {
    return 0;
  }
  // With Shift or Alt held, the key is left to others. Ctrl scrolls the view without changing the
  // selection.
  if (plat::IsKeyDown(plat::key::kShift) || plat::IsKeyDown(plat::key::kAlt)) return 0;
  if (plat::IsKeyDown(plat::key::kControl)) {
    int code = key == plat::key::kUp         ? action::kLineBack
               : key == plat::key::kDown     ? action::kLineForward
               : key == plat::key::kPageUp   ? action::kPageBack
               : key == plat::key::kPageDown ? action::kPageForward
                                             : 0;
    if (code == 0) return 0;
    // DoAction returns the new scroller position, and a negative answer leaves the view as it is.
    int position = vertical_->DoAction(code, DrawContext::None());
    if (position >= 0) ScrollTo(position, DrawContext::Own());
    return 1;
  }
  int current = CurrentItem();
  int target = KeyTarget(key, current);
  if (target < 0) return 0;
  // A key that would not move, such as Down on the last item, is still consumed.
  if (target == current) return 1;
  // The tooltip is hidden synchronously, before the selection changes.
  SendToParent(notify::kHideTooltip, Self());
  selection_.assign(1, target);
  BringIntoView(target);
  Redraw(DrawContext::Own());
  PostToParent(ln::kSelectionChanged);
  return 1;
}

int ListObject::Timer(int id, int flag) {
  if (!IsVisible()) return 0;
  if (vertical_->Timer(id, flag)) return 1;
  return horizontal_->Timer(id, flag);
}

int ListObject::Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) {
  if (!IsDescribed()) return 0;
  if (code == notify::kWheel) {
    // Partial notches are truncated to 0 and not consumed. A positive wheel delta moves up: two
    // notches lower the top row by 2, clamped by ScrollTo.
    int notches = plat::WheelDeltaOf(static_cast<plat::FirstParam>(value)) / plat::kWheelNotch;
    if (notches == 0) return 0;
    ScrollTo(topRow_ - notches, DrawContext::FromFlag(flag));
    return 1;
  }
  if (code == notify::kScrollerMoved) {
    // Only moves of its own vertical scroller update the top row.
    if (value != reinterpret_cast<plat::SecondParam>(vertical_.get())) return 0;
    topRow_ = vertical_->GetPosition();
    Redraw(DrawContext::FromFlag(flag));
    return 1;
  }
  return InterfaceObject::Notify(window, code, value, flag);
}

// ---- the floating item window ----

void ListObject::ItemButtonDown(FirstParam flags, SecondParam point) {
  // Mouse messages of the floating item window are passed to the parent unchanged, flags and point
  // included.
  plat::SendMessage(parent_, plat::msg::kLeftDown, flags, point);
}

void ListObject::ItemButtonUp(FirstParam flags, SecondParam point) {
  plat::SendMessage(parent_, plat::msg::kLeftUp, flags, point);
}

void ListObject::ItemDoubleClick(FirstParam flags, SecondParam point) {
  plat::SendMessage(parent_, plat::msg::kLeftDouble, flags, point);
}

void ListObject::ItemMouseMove(FirstParam flags, SecondParam point) {
  plat::SendMessage(parent_, plat::msg::kMouseMove, flags, point);
}

void ListObject::RedrawItems() {
  // This redraws the whole list at once on a canvas opened on the parent.
  Refresh(nullptr);
}

}  // namespace lexo
