// List objects: a vertical list of text rows drawn into the dialog, with a vertical and a
// horizontal scroller as parts, selection by mouse and keys, hover tracking, the wheel and
// auto-repeat. The word-wheel, topic and multi-column lists derive from it and supply their
// rows differently; the combo box drops one down.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/interface_object.h"
#include "objects/object_families.h"
#include "objects/object_parts.h"
#include "objects/scroller_object.h"
#include "plat/font.h"
#include "window/floating_item_window.h"

namespace lexo {

// What lists tell their dialog.
namespace list_notify {
inline constexpr std::uint32_t kSelectionChanged = 31;
inline constexpr std::uint32_t kSelectedDeleted = 32;
inline constexpr std::uint32_t kInserted = 33;
inline constexpr std::uint32_t kRowEntered = 34;
inline constexpr std::uint32_t kRowsLeft = 35;
inline constexpr std::uint32_t kActivated = 36;  // double click on the current item
inline constexpr std::uint32_t kTooWide = 37;    // the hovered text is wider than its row
}  // namespace list_notify

// Layout modes of a list's background picture.
namespace list_layout {
inline constexpr int kPlain = 0;
inline constexpr int kCapped = 1;  // top part, repeated middle, bottom part (L1, L2, L3)
inline constexpr int kFramed = 2;  // side width, side tile height, edge tile width, thickness
}  // namespace list_layout

// One item of a plain list: its text, and a value and data the program keeps with it. The list
// never frees the data.
struct ListItem {
  std::string text;
  std::intptr_t value = 0;
  std::intptr_t data = 0;
};

// Which row an item accessor means: the top row, the hover row, the item held in a selection
// slot, or an item by index.
enum class RowRef { Top, Hover, Slot, Item };

class ListObject : public InterfaceObject, public ListFamily, public FloatingItemSource {
 public:
  static constexpr int kRowSpacing = 3;
  static constexpr plat::Colour kTextColour = 0x000000;
  static constexpr plat::Colour kSelectedText = 0xFFFFFF;
  static constexpr plat::Colour kSelectedBack = 0x5E7028;
  static constexpr plat::Colour kHoverFrame = 0x5E7028;
  // The hover frame stands this far from the text on each side.
  static constexpr int kHoverFramePad = 4;
  static constexpr int kScrollerDrag = 1;
  static constexpr int kHorizontalDrag = 2;

  // Reads bounds, item rectangle, background, layout mode and numbers and the two SCROLLER keys
  // of `file`. `selectionCapacity` is 1 for lists from descriptions.
  ListObject(plat::Window parent, const char* description, std::string_view file,
             std::string_view dataDir, int selectionCapacity = 1,
             int classCode = class_code::kList);
  ~ListObject() override;

  // ---- the operations lists add ----
  virtual const ListItem* ItemAt(int index) const;
  virtual void SetHoverRow(int row, DrawContext redraw);
  // The visible row under a point given relative to the bounds, or -1.
  virtual int RowAt(plat::Point point) const;
  // Appends every item (text, value and data) of another list.
  virtual void CopyItemsFrom(const ListObject& other);
  // The hover row's text rectangle in client coordinates; empty without a hover row.
  virtual plat::Rect HoverTextRect() const;
  // The first item whose text equals the text, or -1.
  int FindItem(std::string_view text) override;
  // Texts, values and data of the top row, the hover row, a selection slot or an item. An
  // item index of 0 asks for the current item, as callers that fill edit fields expect.
  virtual std::string TextOf(RowRef which, int index = 0) const;
  virtual std::intptr_t ValueOf(RowRef which, int index = 0) const;
  virtual std::intptr_t DataOf(RowRef which, int index = 0) const;
  virtual bool HoverIsSelected() const;
  virtual void ScrollTo(int row, DrawContext redraw);
  virtual void CentreItem(int item, DrawContext redraw);
  // Clamped to the visible rows.
  virtual void SetHoverRowClamped(int row, DrawContext redraw);
  virtual void HoverItem(int item, DrawContext redraw);
  // Makes the item the current and only selection; -1 empties the selection.
  virtual void SelectItem(int item, DrawContext redraw);
  virtual void SelectItemIfEnabled(int item, DrawContext redraw);
  virtual void SetTextOf(RowRef which, int index, std::string_view text, DrawContext redraw);
  virtual void SetValueOf(RowRef which, int index, std::intptr_t value);
  virtual void SetDataOf(RowRef which, int index, std::intptr_t data);
  // Any brush may be none; the list keeps what it is given.
  virtual void SetBrushes(std::optional<plat::Brush> background, std::optional<plat::Brush> hover,
                          std::optional<plat::Brush> selected,
                          std::optional<plat::Brush> selectedHover,
                          std::optional<plat::Brush> hoverFrame);
  // Null: the interface font. The row height follows the font.
  virtual void SetListFont(std::shared_ptr<const plat::Font> font);
  // The height becomes what every item needs, plus the margins round the item rectangle.
  virtual void FitToRows();
  // Texts separated by zeros.
  virtual void AddItems(std::string_view packed, int count);
  // The new item's index, or -1.
  virtual int AddItem(std::string_view text, DrawContext redraw);
  virtual void DeleteItem(int index, DrawContext redraw);
  virtual void DeleteSelected(int slot, DrawContext redraw);
  virtual int InsertItem(int index, std::string_view text, DrawContext redraw);
  virtual void Clear();
  virtual void SetItemText(int index, std::string_view text, DrawContext redraw);
  // Top row 0, no hover row, then Relayout.
  virtual void ResetView(DrawContext redraw);
  // Scroller range and page, column limit; then draws.
  virtual void Relayout(DrawContext redraw);

  // Scrolls as little as needed for the item to be a visible row (no drawing).
  void BringIntoView(int item);
  // which 0 normal, 1 hover, 2 selected, 3 selected under the pointer (text only).
  void SetColours(int which, plat::Colour text, plat::Colour back, DrawContext redraw);
  int TopRow() const { return topRow_; }
  int HoverRow() const { return hoverRow_; }
  int VisibleRows() const { return visibleRows_; }
  int RowHeight() const { return rowHeight_; }
  int LayoutMode() const { return layoutMode_; }
  const std::vector<int>& Selection() const { return selection_; }
  void SetKeyboard(bool on) { keyboard_ = on; }
  void SetRedrawOnSelect(bool on) { redrawOnSelect_ = on; }
  void SetColumnLimit(int x) { columnLimit_ = x; }
  int ColumnLimit() const { return columnLimit_; }
  ScrollerObject& VerticalScroller() const { return *vertical_; }
  ScrollerObject& HorizontalScroller() const { return *horizontal_; }
  // Client coordinates.
  plat::Rect ItemRect() const { return itemRect_.Offset(bounds_.left, bounds_.top); }
  const std::shared_ptr<const plat::Font>& ListFont() const;

  // ListFamily.
  int ItemCount() const override { return RowCount(); }
  int CurrentItem() const override;
  std::string ItemText(int item) const override;
  void CentreItem(int item) override { CentreItem(item, DrawContext::Own()); }
  void SelectItem(int item) override { SelectItem(item, DrawContext::Own()); }
  void ReselectKeepingRow(int item) override;
  void SearchWords(std::string_view) override {}

  // FloatingItemSource: the floating window passes the mouse on to the dialog.
  std::string ItemText(int item) override;
  plat::Window SourceWindow() override { return parent_; }
  void ItemButtonDown(FirstParam flags, SecondParam point) override;
  void ItemButtonUp(FirstParam flags, SecondParam point) override;
  void ItemDoubleClick(FirstParam flags, SecondParam point) override;
  void ItemMouseMove(FirstParam flags, SecondParam point) override;
  void RedrawItems() override;

  void GetText(std::string& out) const override;
  void SetState(int state, DrawContext redraw) override;
  void Show(int show, DrawContext redraw) override;
  void SetParent(plat::Window window) override;
  void MoveSize(int x, int y, int width, int height, DrawContext redraw) override;
  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int DoubleClick(int x, int y, plat::Window window) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int KeyDown(int key, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;
  int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) override;

 protected:
  // Rows the list shows and their texts; lists bound to the runtime answer from it.
  virtual int RowCount() const;
  virtual std::string RowText(int row) const;
  // Draws one visible row; `box` is the row's rectangle in client coordinates, clipped by the
  // caller to the item rectangle and the column limit.
  virtual void DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box, bool selected,
                       bool hover);
  // The background picture in its layout mode over the bounds.
  void DrawBackground(plat::Canvas& canvas, const plat::Rect& area) const;
  // Draws the list through its off-screen picture: background, rows, scrollers.
  void DrawThroughBuffer(DrawContext context, const plat::Rect& area);
  virtual void DrawRows(plat::Canvas& canvas);
  void Redraw(DrawContext redraw);
  // The move of a key from the current item; -1 for keys that do not move.
  int KeyTarget(int key, int current) const;
  void MeasureRowHeight();
  // The right edge texts are cut at: the column limit, else the item rectangle's.
  int TextLimit() const;
  std::vector<ListItem>& Items() { return items_; }
  const std::vector<ListItem>& Items() const { return items_; }
  std::vector<int>& MutableSelection() { return selection_; }
  void SetTopRow(int row) { topRow_ = row; }
  void SetHoverRowValue(int row) { hoverRow_ = row; }
  void SetVisibleRows(int rows) { visibleRows_ = rows; }
  const Bitmap* BackgroundPicture() const { return SkinPicture(background_); }
  // The layout numbers L1 .. L4 (without numbers: the item rectangle's top offset and the
  // space below it as L1 and L3).
  int Layout(int index) const { return layoutNumbers_[static_cast<std::size_t>(index)]; }
  // The description after the scroller keys, valid only inside the constructors.
  const char* ListTail() const { return listTail_; }

  plat::Colour textColour_ = kTextColour;
  plat::Colour hoverText_ = kTextColour;
  plat::Colour selectedText_ = kSelectedText;
  plat::Colour selectedHoverText_ = kSelectedText;
  std::optional<plat::Brush> backgroundBrush_;
  std::optional<plat::Brush> hoverBrush_;
  std::optional<plat::Brush> selectedBrush_ = plat::Brush::Solid(kSelectedBack);
  std::optional<plat::Brush> selectedHoverBrush_ = plat::Brush::Solid(kSelectedBack);
  std::optional<plat::Brush> hoverFrameBrush_ = plat::Brush::Solid(kHoverFrame);

 private:
  int SlotItem(int slot) const;
  int ResolveIndex(RowRef which, int index) const;
  void AfterCountChange(DrawContext redraw);

  std::vector<ListItem> items_;
  std::vector<int> selection_;
  std::size_t selectionCapacity_;
  int topRow_ = 0;
  int hoverRow_ = -1;
  bool tooWidePosted_ = false;
  std::unique_ptr<ScrollerObject> vertical_;
  std::unique_ptr<ScrollerObject> horizontal_;
  StoredPicture* background_ = nullptr;
  plat::Rect itemRect_;  // relative to the bounds
  int layoutMode_ = list_layout::kPlain;
  std::array<int, 4> layoutNumbers_{};
  std::shared_ptr<const plat::Font> font_;
  int rowHeight_ = 1;
  int textHeight_ = 0;
  int visibleRows_ = 0;
  bool keyboard_ = true;
  bool redrawOnSelect_ = true;
  int columnLimit_ = 0;
  plat::DeviceBitmap buffer_;
  const char* listTail_ = nullptr;
};

}  // namespace lexo
