// The list window: row layout and scroll ranges, double-buffered painting, hover, presses,
// keys and scroll messages, and the object list's scroll bar that narrows it while it shows.
#include "controls/list_window.h"

#include <algorithm>

#include "objects/object_codes.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/messages.h"
#include "plat/paint.h"
#include "plat/scroll_bar.h"
#include "plat/system_colour.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace ws = plat::window_style;

// kVisible is set, so the list shows as soon as it is created.
constexpr std::uint32_t kListStyle =
    ws::kChild | ws::kVisible | ws::kClipSiblings | ws::kClipChildren;
constexpr int kWheelRows = 3;  // rows one wheel notch scrolls

const plat::Brush& NoBrush() {
  // The class background brush is null, so the system never paints a background of its own;
  // OnPaint covers the whole client from its buffer.
  static const plat::Brush brush = plat::Brush::Null();
  return brush;
}

std::string SortKey(const EntryStruct& entry) {
  // The key is the lower-cased text of the first text column. Rows with no text column get an
  // empty key and so sort before all others.
  int column = entry.FindColumn(column_type::kText);
  if (column < 0) return {};
  return plat::cp1251::ToLower(static_cast<const TextColumn&>(*entry.Column(column)).Text());
}

void BlitPicture(plat::Canvas& canvas, const ListPicture* picture, const plat::Rect& at,
                 plat::Point source) {
  const Bitmap* bitmap = picture ? picture->Picture() : nullptr;
  // This draws the source region at the given source offset into the target rectangle, and does
  // nothing for an empty target or an unloaded picture.
  if (!bitmap || at.IsEmpty()) return;
  bitmap->Blit(canvas, at.left, at.top, at.Width(), at.Height(), source.x, source.y);
}

}  // namespace

ListWindow::ListWindow(int x, int y, int width, int height, plat::Window parent, int capacity,
                       int growth, ListColour background)
    : DefaultWindowClass(kListWindowClassName, &NoBrush(), plat::CursorShape::Arrow, 0,
                         plat::class_style::kDoubleClicks),
      ownerWindow_(parent),
      marginRight_(width),
      marginBottom_(height) {
  // The entries grow as they come; the creator's capacity and step are only hints.
  (void)capacity;
  (void)growth;
  parentWindow_ = parent;
  // kNoColour is replaced here by the system window colour, so the colour branch of
  // PaintBackground runs unless SetBackground later sets kNoColour.
  backgroundColour_ =
      background == kNoColour
          ? static_cast<ListColour>(plat::SystemColour(plat::SystemColourRole::WindowBackground))
          : background;
  // marginRight_ and marginBottom_ start as the width and height, so rows first use the whole
  // client area.
  CreateOwnWindow(kListWindowClassName, "", kListStyle, 0, {x, y, x + width, y + height}, parent);
  systemScrollBarWidth_ = plat::kScrollBarWidth;
  plat::WindowCreateInfo bar;
  bar.className = std::string(plat::kScrollBarClassName);
  bar.style = ws::kChild | plat::scroll_bar_style::kVertical;
  // The system bar sits at the right edge, inside the row area, and is created without kVisible;
  // UpdateScrollBars shows it once scrolling is possible.
  bar.frame = {width - systemScrollBarWidth_, 0, width, height};
  bar.parent = window_;
  systemScrollBar_ = plat::CreateWindow(bar);
}

ListWindow::~ListWindow() {
  // The list owns its entries as raw pointers, so each one is deleted before the container is
  // emptied.
  for (EntryStruct* entry : entries_) delete entry;
  entries_.Clear();
  hotEntry_ = nullptr;
  skinScrollBar_.reset();
  // Capture is released before the window goes away, but only if this window holds it.
  if (window_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
  Destroy();
}

EntryStruct* ListWindow::Entry(int row) const {
  if (row < 0 || row >= Count()) return nullptr;
  return entries_.At(row);
}

SecondParam ListWindow::Packed(int value) const {
  // The value is packed together with the list's id, so an owner serving several lists can tell
  // which one sent the message.
  return static_cast<SecondParam>(
      plat::PackWords(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(listId_)));
}

Answer ListWindow::SendOwner(std::uint32_t code, FirstParam first, SecondParam second) {
  return plat::SendMessage(ownerWindow_, code, first, second);
}

void ListWindow::Repaint() {
  // Erasing is not asked for, because OnPaint redraws every pixel from the buffer.
  if (window_) plat::Invalidate(window_, nullptr, false);
}

// ---- appearance ----

void ListWindow::SetBackground(const ListAppearance& appearance) {
  // Each appearance field is optional; an absent field keeps the present setting.
  if (appearance.backgroundColour) backgroundColour_ = *appearance.backgroundColour;
  if (appearance.currentColour) currentColour_ = *appearance.currentColour;
  if (appearance.backgroundPicture)
    backgroundPicture_ = ListPicture::Load(*appearance.backgroundPicture);
  if (appearance.currentPicture) currentPicture_ = ListPicture::Load(*appearance.currentPicture);
  if (appearance.selectedPicture) selectedPicture_ = ListPicture::Load(*appearance.selectedPicture);
  // A frame colour is given to be seen: it turns the hover frame on.
  if (appearance.frameColour && *appearance.frameColour != kNoColour) {
    frameColour_ = static_cast<plat::Colour>(*appearance.frameColour);
    frameHot_ = true;
  }
  Repaint();
}

void ListWindow::SetSpace(const ListAppearance& appearance) {
  // The spacing is narrowed to 16 bits, and it changes every row offset, hence the relayout below.
  if (appearance.spacing) rowSpacing_ = static_cast<std::int16_t>(*appearance.spacing);
  if (appearance.separatorPicture) {
    separatorPicture_ = ListPicture::Load(*appearance.separatorPicture);
  }
  Relayout();
  Repaint();
}

void ListWindow::SetScroller(std::string_view description, std::string_view dataDir) {
  std::string text(description);
  // The skin bar replaces the system one, which is destroyed so that only one bar shows.
  auto bar = std::make_unique<ScrollBar>(window_, kListScrollBarId, plat::CursorShape::Arrow,
                                         std::nullopt, true, std::string(dataDir));
  bar->Describe(text.c_str());
  bar->SetActive(active_);
  skinScrollBar_ = std::move(bar);
  if (systemScrollBar_) {
    plat::DestroyWindow(systemScrollBar_);
    systemScrollBar_ = {};
  }
  Relayout();
}

void ListWindow::ApplyAppearance(const ListAppearance& appearance, std::string_view dataDir) {
  // Background comes first, then spacing, which relayouts, and the scroller last, which relayouts
  // again with the new bar.
  SetBackground(appearance);
  SetSpace(appearance);
  if (appearance.scroller) SetScroller(*appearance.scroller, dataDir);
}

// ---- layout ----

void ListWindow::SetMargins(int left, int top, int right, int bottom) {
  marginLeft_ = left;
  marginTop_ = top;
  // A zero right or bottom margin keeps the current value, while left and top are always set.
  if (right) marginRight_ = right;
  if (bottom) marginBottom_ = bottom;
  Relayout();
  Repaint();
}

void ListWindow::Relayout() {
  int count = Count();
  // The top row is clamped into the list; an empty list gives 0.
  topRow_ = std::clamp(topRow_, 0, std::max(count - 1, 0));
  int area = marginBottom_ - marginTop_;
  rowY_.clear();
  // lastRow_ starts one below topRow_, so with no rows the painting and hit-test loops run zero
  // times.
  lastRow_ = topRow_ - 1;
  allFit_ = true;
  int total = 0;
  for (int row = topRow_; row < count; ++row) {
    int height = entries_.At(row)->Height();
    rowY_.push_back(total);
    total += height + rowSpacing_;
    lastRow_ = row;
    // used leaves out the spacing after the last row. For example, with an area of 100, rows 40
    // high and spacing 5, the rows use 40, 85, then 130, so row 2 is partial and the loop stops.
    int used = total - rowSpacing_;
    if (used >= area) {
      bool partial = used > area;
      // This is set to false only when the loop breaks; it stays true if the loop ends without
      // reaching the area, or if the final row ends exactly at the area's edge.
      allFit_ = !partial && row == count - 1;
      // A partial row is dropped only when another row remains, so a row taller than the whole
      // area still shows.
      if (partial && noPartialRow_ && lastRow_ > topRow_) {
        --lastRow_;
        rowY_.pop_back();
      }
      break;
    }
  }
  // The top row at which the last row comes into view.
  int maxTop = count;
  int sum = 0;
  for (int row = count - 1; row >= 0; --row) {
    // The sum counts spacing only between rows. For example, with an area of 100, three rows 40
    // high and spacing 5, the sums are 40, 85, then 130, so maxTop is 1.
    sum += entries_.At(row)->Height() + (row < count - 1 ? rowSpacing_ : 0);
    if (sum > area) break;
    maxTop = row;
  }
  maxTop_ = std::clamp(maxTop, 0, std::max(count - 1, 0));
  UpdateScrollBars(maxTop_);
}

void ListWindow::UpdateScrollBars(int maxTop) {
  if (skinScrollBar_) {
    // In both branches the bar shows only when maxTop is above 0, which means some row cannot be
    // seen from the top.
    skinScrollBar_->SetRange(0, maxTop + 1);
    skinScrollBar_->SetPos(topRow_);
    skinScrollBar_->Show(
        static_cast<int>(maxTop > 0 ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide));
  } else if (systemScrollBar_) {
    plat::SetScrollRange(systemScrollBar_, 0, maxTop);
    plat::SetScrollPosition(systemScrollBar_, topRow_);
    plat::ShowWindow(systemScrollBar_,
                     maxTop > 0 ? plat::ShowMode::ShowNoActivate : plat::ShowMode::Hide);
  }
}

plat::Rect ListWindow::RowRect(int row) const {
  // Rows outside the visible range give an empty rectangle, which contains no point.
  if (row < topRow_ || row > lastRow_) return {};
  int y = marginTop_ + rowY_[static_cast<std::size_t>(row - topRow_)];
  // The rectangle spans the whole margin width, not just the entry's width, so clicks right of the
  // columns still find the row.
  return {marginLeft_, y, marginRight_, y + entries_.At(row)->Height()};
}

int ListWindow::RowAt(plat::Point client) const {
  // Points outside the margins give -1 even where a row's rectangle would reach, and points in the
  // spacing gaps miss every row.
  if (client.x < marginLeft_ || client.x >= marginRight_ || client.y < marginTop_ ||
      client.y >= marginBottom_) {
    return -1;
  }
  for (int row = topRow_; row <= lastRow_; ++row) {
    if (RowRect(row).Contains(client)) return row;
  }
  return -1;
}

plat::Rect ListWindow::TextPart(int row) const {
  const EntryStruct* entry = Entry(row);
  if (!entry) return {};
  int text = entry->FindColumn(column_type::kText);
  int left = text >= 0 ? entry->Column(text)->X() : 0;
  // The part runs in row coordinates from the text column's left edge to the row's right edge;
  // rows without a text column use the whole row. It frames the hover and the current highlight.
  return {left, 0, entry->Width(), entry->Height()};
}

// ---- scrolling and the cursor ----

int ListWindow::SetTopRow(int row) {
  if (row < 0 || row >= Count()) return 0;
  // Moving the top row shifts rows under the pointer, so the hover is dropped with its leave
  // notices. The return is 1 when moved and 0 for a row outside the list.
  DropHot();
  topRow_ = row;
  Relayout();
  Repaint();
  return 1;
}

int ListWindow::CentreRow(int row) {
  if (row < 0 || row >= Count()) return 0;
  // At least one row counts as visible. For example, with rows 10 to 19 visible, centring row 30
  // sets the top to 25.
  int visible = std::max(lastRow_ - topRow_ + 1, 1);
  return SetTopRow(std::max(row - visible / 2, 0));
}

int ListWindow::SetCurrentRow(int row, int mode) {
  if (row < 0 || row >= Count()) return 0;
  // The old current flag is cleared first; Entry returns null for an old index that is out of
  // range.
  if (EntryStruct* old = Entry(currentRow_)) old->SetCurrent(false);
  currentRow_ = row;
  entries_.At(row)->SetCurrent(true);
  if (mode == current_mode::kAtTop) {
    SetTopRow(row);
  } else if (mode == current_mode::kCentred) {
    CentreRow(row);
  } else if (row < topRow_) {
    SetTopRow(row);
  } else {
    // Just far enough down that the whole row shows.
    auto bottomOf = [this](int r) { return RowRect(r).bottom; };
    // The top steps down one row at a time, relaying out each time, until the row is laid out and
    // its bottom lies inside the area, or the row itself is the top.
    while (topRow_ < row && (row > lastRow_ || bottomOf(row) > marginBottom_)) {
      ++topRow_;
      Relayout();
    }
    // This branch changes topRow_ directly rather than through SetTopRow, so the hover is dropped
    // here.
    DropHot();
  }
  Repaint();
  return 1;
}

bool ListWindow::MoveCursorAsked(int row) {
  // The owner hears twice: for the old row with 0 and for the new row with 1. Only a nonzero
  // answer to the second message stops the move.
  SendOwner(kListRowChanging, static_cast<FirstParam>(currentRow_), Packed(0));
  if (SendOwner(kListRowChanging, static_cast<FirstParam>(row), Packed(1)) != 0) return false;
  SetCurrentRow(row, current_mode::kJustVisible);
  return true;
}

void ListWindow::LineScroll(int delta) {
  // The top is clamped at 0 only; SetTopRow refuses a row past the end.
  SetTopRow(std::max(topRow_ + delta, 0));
}

// ---- entries ----

int ListWindow::InsertEntry(std::unique_ptr<EntryStruct> entry, bool sorted, bool relayout) {
  if (!entry) return -1;
  int index = Count();
  if (sorted) {
    // The search finds the first key greater than the new one, so equal keys keep their insertion
    // order. For example, inserting b into a, b, b, c gives index 3.
    std::string key = SortKey(*entry);
    int low = 0;
    int high = Count();
    while (low < high) {
      int middle = (low + high) / 2;
      if (SortKey(*entries_.At(middle)) <= key) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    index = low;
  }
  return InsertEntryAt(index, std::move(entry), relayout);
}

int ListWindow::InsertEntryAt(int index, std::unique_ptr<EntryStruct> entry, bool relayout) {
  int count = Count();
  if (!entry || index < 0 || index > count) return -1;
  // Owner window and compact state come from the list at insertion time, not from the entry's
  // creator.
  entry->SetOwnerWindow(window_);
  entry->SetCompact(compactRows_);
  // From here on entries_ owns the entry; it is deleted in DeleteEntry, Clear or the destructor.
  EntryStruct* raw = entry.release();
  // The list only inserts below its count; the end is an append.
  if (index == count) {
    entries_.Append(raw);
  } else {
    entries_.InsertAt(index, raw);
  }
  // The current index follows its entry. For example, with the current row at 4, inserting at 2
  // makes it 5.
  if (index <= currentRow_ && currentRow_ < count) ++currentRow_;
  if (relayout) Relayout();
  return index;
}

int ListWindow::DeleteEntry(int index, bool relayout) {
  if (index < 0 || index >= Count()) return 0;
  // The hover is dropped before the delete so that hotEntry_ never points at freed memory.
  DropHot();
  delete entries_.At(index);
  entries_.RemoveAt(index);
  // Deleting at or above the current row moves the index up by one, never below 0.
  if (index <= currentRow_) currentRow_ = std::max(currentRow_ - 1, 0);
  if (relayout) Relayout();
  return 1;
}

void ListWindow::Clear() {
  DropHot();
  // The entries are freed but currentRow_ and topRow_ stay; the next Relayout clamps topRow_.
  for (EntryStruct* entry : entries_) delete entry;
  entries_.Clear();
  rowY_.clear();
  lastRow_ = -1;
}

void ListWindow::ShowList(int mode) {
  Show(mode);
  Relayout();
  Repaint();
}

// ---- painting ----

Answer ListWindow::OnEraseBackground(FirstParam, SecondParam) {
  // Returning 0 without erasing leaves the old pixels until the buffer is blitted over them, which
  // avoids flicker.
  return 0;
}

Answer ListWindow::OnPaint(FirstParam, SecondParam) {
  plat::PaintScope scope(window_);
  if (plat::IsWindowVisible(window_)) {
    plat::Rect client = plat::ClientRect(window_);
    // The buffer is rebuilt only when the client size changes, and otherwise reused from paint to
    // paint.
    if (buffer_.Width() != client.Width() || buffer_.Height() != client.Height()) {
      buffer_ = plat::DeviceBitmap(client.Width(), client.Height());
    }
    if (!buffer_.IsEmpty()) {
      plat::Canvas canvas = plat::Canvas::ForBitmap(buffer_);
      PaintList(canvas);
      // Everything is drawn off-screen and then copied in one blit.
      scope.GetCanvas().Blit(client, buffer_, {0, 0}, plat::rop::kSourceCopy);
    }
  }
  // The skin bar is a child window, so it is invalidated after each paint to draw again over the
  // list.
  if (skinScrollBar_) plat::Invalidate(skinScrollBar_->Handle(), nullptr, true);
  return 0;
}

void ListWindow::PaintBackground(plat::Canvas& canvas) {
  plat::Rect client = plat::ClientRect(window_);
  if (backgroundColour_ != kNoColour) {
    auto colour = static_cast<plat::Colour>(backgroundColour_);
    int saved = canvas.Save();
    // Pen and brush share the colour, so Rectangle's border matches its fill.
    canvas.SelectPen(plat::Pen::Solid(1, colour));
    canvas.SelectBrush(plat::Brush::Solid(colour));
    canvas.Rectangle(client);
    canvas.Restore(saved);
  } else if (!backgroundPicture_ || !backgroundPicture_->Picture()) {
    // Nothing asked for: the buffer must not show what the last paint left.
    canvas.FillRect(
        client, plat::Brush::Solid(plat::SystemColour(plat::SystemColourRole::WindowBackground)));
  }
  // The background picture is drawn at its own size from the top-left corner, over whatever fill
  // was made.
  if (const Bitmap* picture = backgroundPicture_ ? backgroundPicture_->Picture() : nullptr) {
    picture->Blit(canvas, 0, 0, picture->Width(), picture->Height(), 0, 0);
  }
}

void ListWindow::PaintList(plat::Canvas& canvas) {
  PaintBackground(canvas);
  int saved = canvas.Save();
  // The origin moves to the margin corner so rows draw in area coordinates, and the clip keeps
  // them out of the margins.
  canvas.SetOrigin({marginLeft_, marginTop_});
  canvas.IntersectClip({0, 0, marginRight_ - marginLeft_, marginBottom_ - marginTop_});
  for (int row = topRow_; row <= lastRow_; ++row) {
    EntryStruct& entry = *entries_.At(row);
    int y = rowY_[static_cast<std::size_t>(row - topRow_)];
    int height = entry.Height();
    // Each entry's current flag is brought in line with currentRow_ before it draws, so text
    // colours follow the cursor.
    if (entry.Current() != (row == currentRow_)) entry.SetCurrent(row == currentRow_);
    // Pictures under a row are copied from the same place in the picture as in the client.
    plat::Point under{marginLeft_, marginTop_ + y};
    if (entry.Selected()) {
      // The drawing order is selected picture, hover frame, current highlight on the text part,
      // and then the columns on top.
      BlitPicture(canvas, selectedPicture_.get(), {0, y, entry.Width(), y + height}, under);
    }
    plat::Rect text = TextPart(row).Offset(0, y);
    if (&entry == hotEntry_ && frameHot_) {
      int frame = canvas.Save();
      canvas.SelectPen(plat::Pen::Solid(1, frameColour_));
      canvas.SelectBrush(plat::Brush::Null());
      canvas.Rectangle(text);
      canvas.Restore(frame);
    }
    if (row == currentRow_) {
      if (currentPicture_ && currentPicture_->Picture()) {
        BlitPicture(canvas, currentPicture_.get(), text,
                    {marginLeft_ + text.left, marginTop_ + text.top});
      } else if (currentColour_ != kNoColour) {
        canvas.FillRect(text, plat::Brush::Solid(static_cast<plat::Colour>(currentColour_)));
      }
    }
    entry.Draw(canvas, {0, y});
    // The separator is drawn at the row's bottom edge, in the spacing before the next row.
    y += height;
    if (const Bitmap* separator = separatorPicture_ ? separatorPicture_->Picture() : nullptr) {
      separator->Blit(canvas, 0, y, separator->Width(), separator->Height(), 0, 0);
    }
  }
  canvas.Restore(saved);
}

void ListWindow::PaintTreeLines(plat::Canvas& canvas) {
  int saved = canvas.Save();
  canvas.SetOrigin({marginLeft_, marginTop_});
  int bottom = marginBottom_ - marginTop_;
  // Rows without a tree node count as depth 0.
  auto depthOf = [this](int row) {
    const TreeNode* node = entries_.At(row)->Node();
    return node ? node->depth : 0;
  };
  for (int row = topRow_; row <= lastRow_; ++row) {
    const EntryStruct& entry = *entries_.At(row);
    int y = rowY_[static_cast<std::size_t>(row - topRow_)];
    int depth = depthOf(row);
    // The next row at the same level, unless the level ends first.
    int next = -1;
    // The scan stops at a shallower row, because the level has ended with no later sibling.
    for (int later = row + 1; later < Count(); ++later) {
      int d = depthOf(later);
      if (d < depth) break;
      if (d == depth) {
        next = later;
        break;
      }
    }
    for (int c = 0; c < entry.ColumnCount(); ++c) {
      const ListColumn& cell = *entry.Column(c);
      // Only blank and group-switch cells carry lines: a stub from the cell's middle to its right
      // edge, and a vertical line down to the next sibling.
      if (cell.Type() != column_type::kEmpty && cell.Type() != column_type::kGroupChecker) continue;
      int midX = cell.X() + cell.Width() / 2;
      int midY = y + cell.Y() + cell.Height() / 2;
      canvas.MoveTo({midX, midY});
      canvas.LineTo({cell.X() + cell.Width(), midY});
      if (next < 0) continue;
      // A sibling below the visible rows takes the line to the area's bottom; a visible one takes
      // it to that row's middle.
      int end = next <= lastRow_ ? rowY_[static_cast<std::size_t>(next - topRow_)] +
                                       entries_.At(next)->Height() / 2
                                 : bottom;
      canvas.MoveTo({midX, midY});
      canvas.LineTo({midX, end});
    }
  }
  canvas.Restore(saved);
}

// ---- mouse ----

void ListWindow::DropHot() {
  if (!hotEntry_) return;
  EntryStruct* old = hotEntry_;
  // hotEntry_ is cleared before the notices go out, so the owner sees no hot entry while it
  // handles them.
  hotEntry_ = nullptr;
  old->SetHot(false);
  // The tree node pointer travels as the second parameter of both the leave and hover notices.
  auto data = reinterpret_cast<SecondParam>(old->Node());
  SendOwner(kListPointerLeft, static_cast<FirstParam>(listId_), data);
  SendOwner(kListHover, 0, data);
}

Answer ListWindow::OnMouseMove(FirstParam, SecondParam second) {
  if (!active_ || !window_) return 0;
  plat::Point at = plat::PointOf(second);
  // While capture is held, moves arrive even over other windows. When the pointer is over another
  // window, capture is let go and the hover dropped.
  if (plat::WindowAtPoint(plat::ClientToScreen(window_, at)) != window_) {
    if (holdsCapture_) {
      holdsCapture_ = false;
      if (plat::CaptureWindow() == window_) plat::ReleaseCapture();
    }
    if (hotEntry_) {
      DropHot();
      Repaint();
    }
    return 0;
  }
  if (!holdsCapture_ || plat::CaptureWindow() != window_) {
    // Capture is taken while the pointer is inside, so the list still hears the move that leaves
    // it.
    plat::SetCapture(window_);
    holdsCapture_ = true;
  }
  EntryStruct* entry = Entry(RowAt(at));
  // Moving within the same row, or among non-rows while none is hot, changes nothing and does not
  // repaint.
  if (entry == hotEntry_) return 0;
  DropHot();
  if (entry) {
    hotEntry_ = entry;
    entry->SetHot(true);
    auto data = reinterpret_cast<SecondParam>(entry->Node());
    SendOwner(kListPointerEntered, static_cast<FirstParam>(listId_), data);
    SendOwner(kListHover, 1, data);
  }
  Repaint();
  return 0;
}

void ListWindow::ToggleSelected(int row) {
  EntryStruct* entry = Entry(row);
  if (!entry) return;
  bool chosen = !entry->Selected();
  entry->SetSelected(chosen);
  Repaint();
  // The owner hears after the repaint, with the new chosen state.
  SendOwner(kListRowChosen, static_cast<FirstParam>(row), Packed(chosen));
}

void ListWindow::SetGroupOpen(int row, bool open) {
  EntryStruct* entry = Entry(row);
  int column = entry ? entry->FindColumn(column_type::kGroupChecker) : -1;
  if (column < 0) return;
  // MakeColumn makes group switches as CheckerColumn, which keeps this cast sound.
  static_cast<CheckerColumn&>(*entry->Column(column)).SetOpen(open);
  Repaint();
  SendOwner(kListGroupToggled, static_cast<FirstParam>(row), Packed(open));
}

Answer ListWindow::OnLeftDown(FirstParam, SecondParam second) {
  if (!active_ || !window_) return 0;
  plat::Point at = plat::PointOf(second);
  int row = RowAt(at);
  if (row >= 0) {
    auto wRow = static_cast<FirstParam>(row);
    // The press notice goes first, carrying the selected state from before any toggle in this
    // click.
    SendOwner(kListPress, wRow, Packed(Entry(row) ? Entry(row)->Selected() : 0));
    EntryStruct* entry = Entry(row);
    plat::Rect rect = RowRect(row);
    // The point is turned into row coordinates for the row's own hit test.
    int column = entry ? entry->HitTest({at.x - rect.left, at.y - rect.top}) : -1;
    int type = column >= 0 ? entry->Column(column)->Type() : column_type::kNone;
    if (type == column_type::kChecker) {
      auto& checker = static_cast<CheckerColumn&>(*entry->Column(column));
      checker.SetOpen(!checker.Open());
      Repaint();
      SendOwner(kListChecker, wRow,
                static_cast<SecondParam>(plat::PackWords(static_cast<std::uint32_t>(checker.Open()),
                                                         static_cast<std::uint32_t>(column))));
    } else if (type == column_type::kGroupChecker) {
      auto& checker = static_cast<CheckerColumn&>(*entry->Column(column));
      SetGroupOpen(row, !checker.Open());
    } else if (type == column_type::kSelectChecker && multiChoice_) {
      ToggleSelected(row);
    }
    // The cursor moves after the cell's action, and the owner may refuse the move.
    if (MoveCursorAsked(row)) Repaint();
  }
  if (plat::FocusWindow() != window_) plat::SetFocus(window_);
  return 0;
}

Answer ListWindow::OnLeftDouble(FirstParam, SecondParam second) {
  if (!active_ || !window_) return 0;
  int row = RowAt(plat::PointOf(second));
  if (row >= 0) SendOwner(kListDoubleClick, static_cast<FirstParam>(row), Packed(0));
  return 0;
}

// ---- keys and scroll messages ----

Answer ListWindow::OnKeyDown(FirstParam first, SecondParam second) {
  namespace key = plat::key;
  int count = Count();
  switch (static_cast<int>(first)) {
    case key::kEnter:
      if (EntryStruct* entry = Entry(currentRow_)) {
        SendOwner(kListEnter, static_cast<FirstParam>(currentRow_), Packed(entry->Selected()));
      }
      return 0;
    case key::kEscape:
    case key::kF1:
      // Escape and F1 go to the owner as key-down messages, and the owner's answer is returned.
      return SendOwner(plat::msg::kKeyDown, first, second);
    case key::kSpace:
      if (multiChoice_) ToggleSelected(currentRow_);
      return 0;
    case key::kPageUp: {
      int oldTop = topRow_;
      DropHot();
      // Page up steps the top up one row at a time until the old top would drop off the bottom,
      // then steps back one, leaving the old top as the last visible row.
      while (topRow_ > 0) {
        --topRow_;
        Relayout();
        if (oldTop > lastRow_) {
          ++topRow_;
          Relayout();
          break;
        }
      }
      Repaint();
      return 0;
    }
    case key::kPageDown: {
      int oldLast = lastRow_;
      DropHot();
      // Page down stops when the old last row reaches the top, when all remaining rows fit, or at
      // the last row.
      while (topRow_ < oldLast && !allFit_ && topRow_ + 1 < count) {
        ++topRow_;
        Relayout();
      }
      Repaint();
      return 0;
    }
    case key::kLeft:
    case key::kRight: {
      EntryStruct* entry = Entry(currentRow_);
      int column = entry ? entry->FindColumn(column_type::kGroupChecker) : -1;
      if (column < 0) return 0;
      bool open = static_cast<CheckerColumn&>(*entry->Column(column)).Open();
      // Right opens and Left closes; nothing is sent when the group is already in that state.
      bool opening = static_cast<int>(first) == key::kRight;
      if (open != opening) SetGroupOpen(currentRow_, opening);
      return 0;
    }
    case key::kUp:
      if (currentRow_ > 0 && count > 0) MoveCursorAsked(std::min(currentRow_, count) - 1);
      return 0;
    case key::kDown:
      if (currentRow_ < count - 1) MoveCursorAsked(currentRow_ + 1);
      return 0;
    default:
      return DefaultWindowClass::OnKeyDown(first, second);
  }
}

Answer ListWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  namespace sc = plat::scroll_code;
  if (code == plat::msg::kVerticalScroll) {
    switch (plat::ScrollCodeOf(first)) {
      case sc::kLineUp:
        LineScroll(-1);
        break;
      case sc::kLineDown:
        SetTopRow(topRow_ + 1);
        break;
      case sc::kPageUp: {
        // The top moves up by the number of visible rows less one. For example, with top 20 and
        // last 29 the new top is 11, clamped at 0.
        int top = 2 * topRow_ - lastRow_;
        SetTopRow(top > 0 ? top : 0);
        break;
      }
      case sc::kPageDown: {
        int visible = lastRow_ - topRow_ + 1;
        // Page down advances one row per step, up to the visible count, stopping once all
        // remaining rows fit or SetTopRow refuses.
        for (int step = 0; step < visible && !allFit_; ++step) {
          if (!SetTopRow(topRow_ + 1)) break;
        }
        break;
      }
      case sc::kThumbTrack:
        // The thumb position is taken directly as the top row; an out-of-range value is refused by
        // SetTopRow.
        SetTopRow(plat::ScrollPositionOf(first));
        break;
      case sc::kTop:
        SetTopRow(0);
        break;
      default:
        break;
    }
    Repaint();
    return 0;
  }
  if (code == plat::msg::kMouseWheel) {
    if (active_) {
      // Integer division drops partial notches. A forward turn gives a positive delta and scrolls
      // up, so two notches forward move six rows up.
      int notches = plat::WheelDeltaOf(first) / plat::kWheelNotch;
      if (notches) LineScroll(-notches * kWheelRows);
    }
    return 0;
  }
  if (code == plat::msg::kCaptureChanged) {
    // Capture was taken away from outside, and the next move inside takes it back.
    holdsCapture_ = false;
    return 0;
  }
  return DefaultWindowClass::OnMessage(code, first, second);
}

// ---- activity and lifetime ----

void ListWindow::SetActive(int flag) {
  active_ = flag;
  if (skinScrollBar_) skinScrollBar_->SetActive(flag);
  // An inactive list ignores mouse input, so any hover left over is dropped at once.
  if (!flag && hotEntry_) {
    DropHot();
    Repaint();
  }
}

Answer ListWindow::OnDestroy(FirstParam first, SecondParam second) {
  // On destroy, capture is released only if this window still holds it.
  if (holdsCapture_ && plat::CaptureWindow() == window_) plat::ReleaseCapture();
  holdsCapture_ = false;
  return DefaultWindowClass::OnDestroy(first, second);
}

// ---- the object list ----

ObjectListWindow::ObjectListWindow(std::string_view scrollerValue, std::string_view descriptionFile,
                                   std::string_view dataDir, int x, int y, int width, int height,
                                   plat::Window parent, int capacity, int growth,
                                   ListColour background)
    : ListWindow(x, y, width, height, parent, capacity, growth, background) {
  // An empty scroller value keeps the system scroll bar the base constructor made.
  if (scrollerValue.empty()) return;
  std::string value(scrollerValue);
  plat::Rect bounds;
  // Only the width of the rectangle read is used; the bar is placed at the right edge at full
  // height.
  ReadRect(value.c_str(), &bounds);
  int barWidth = std::max(bounds.Width(), 0);
  if (systemScrollBar_) {
    plat::DestroyWindow(systemScrollBar_);
    systemScrollBar_ = {};
  }
  objectScrollBar_ = std::make_unique<ObjectScrollBar>(
      window_, scrollerValue, descriptionFile, dataDir, width - barWidth, 0, barWidth, height);
}

ObjectListWindow::~ObjectListWindow() {
  // The reset runs before the base destructor, so the bar goes before the list window is
  // destroyed.
  objectScrollBar_.reset();
}

void ObjectListWindow::SetActive(int flag) {
  ListWindow::SetActive(flag);
  if (objectScrollBar_) objectScrollBar_->SetActive(flag);
}

void ObjectListWindow::SetScroller(std::string_view description, std::string_view dataDir) {
  // One scroll bar per list: the object scroll bar stays.
  if (objectScrollBar_) return;
  ListWindow::SetScroller(description, dataDir);
}

void ObjectListWindow::UpdateScrollBars(int maxTop) {
  if (objectScrollBar_) {
    // The object bar's range and position are set here; its showing and hiding reach the list
    // through the notices handled in OnListNotify.
    UpdateObjectScrollBar(maxTop);
  } else {
    ListWindow::UpdateScrollBars(maxTop);
  }
}

void ObjectListWindow::UpdateObjectScrollBar(int maxTop) {
  objectScrollBar_->SetRange(0, maxTop);
  objectScrollBar_->SetPosition(topRow_);
}

Answer ObjectListWindow::OnListNotify(int code, SecondParam value) {
  switch (code) {
    case notify::kScrollerMoved:
      // The bar's position is applied only when it differs from the top row, so setting the bar
      // from Relayout does not start a loop.
      if (objectScrollBar_ && objectScrollBar_->Position() != topRow_) {
        SetTopRow(objectScrollBar_->Position());
        Repaint();
      }
      return 0;
    case list_notify::kScrollBarShown:
      // The value carried is taken as the bar's width: showing the bar narrows the row area by it,
      // and hiding it widens the area back.
      marginRight_ -= static_cast<int>(value);
      Relayout();
      Repaint();
      return 0;
    case list_notify::kScrollBarHidden:
      marginRight_ += static_cast<int>(value);
      Relayout();
      Repaint();
      return 0;
    default:
      // Button releases (7) and the rest end here.
      return 0;
  }
}

Answer ObjectListWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  // The private notify message carries its code in the first parameter; every other message goes
  // on to the base list.
  if (code == WM_XNOTIFY) return OnListNotify(NotifyCodeOf(first), second);
  return ListWindow::OnMessage(code, first, second);
}

}  // namespace lexo
