// The multi-column list (MLIST): the lines of a text file as rows of a table, cut at ';' into
// fields drawn word-wrapped in columns, so rows differ in height. Rows carry numbers to filter
// by and a label to report, can be shown in the orders of a view-order file and searched by
// one field. The filter-list panel and the statistics result tables are built on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/list_object.h"

namespace lexo {

class MultiColumnListObject : public ListObject {
 public:
  static constexpr int kMaxNumbers = 10;
  static constexpr std::size_t kMaxLabel = 31;
  static constexpr std::size_t kMaxLine = 1023;
  static constexpr std::size_t kMaxNumbersLine = 511;
  static constexpr plat::Colour kRowColours[2] = {0xE8ECE3, 0xFFFFFF};
  static constexpr plat::Colour kSelectedColour = 0xB9C2A1;
  static constexpr plat::Colour kHoverFrameColour = 0x5D6F2B;

  // Kinds of FindRow.
  enum FindKind { kAtOrAfter = 0, kNumberAtLeast = 1, kAtOrBefore = 2, kNumberAtMost = 3 };

  struct RowRecord {
    int item = 0;    // the line's position in the item text file
    int brush = -1;  // index into the row brushes, -1 for none
    bool shown = false;
    std::vector<std::int32_t> numbers;
    std::string label;
  };

  // The file names of the description are put after `dataFolder` (the data folder for
  // descriptions of the disk, the program folder for the statistics windows).
  MultiColumnListObject(plat::Window parent, const char* description, std::string_view file,
                        std::string_view dataFolder);
  ~MultiColumnListObject() override;

  // Makes the row records from the numbers and labels files (empty names: none).
  void LoadRowData(std::string_view numbersFile, std::string_view labelsFile);
  void MeasureRows();
  void RelayoutRows(DrawContext redraw);
  // Shows only the rows whose numbers hold every code; 0 codes show every row. The row count.
  int SetRowFilter(const std::int32_t* codes, int count, DrawContext redraw);
  // The rows in the order of block `view` of the view-order file.
  void SetViewMode(int view, DrawContext redraw);
  // The first shown row whose field `column` (from the line's start) matches; the last row
  // when none does.
  int FindRow(std::string_view text, int column, int kind) const;
  bool HasRowLabel() const;
  void RowLabel(std::string& out) const;
  // The hovered row's field in the column under the pointer.
  bool HoverField(std::string& out) const;
  // Scrolls a line at a time until the current row is wholly visible.
  void RevealCurrentRow();
  // Brushes the list does not own; a count of 0 leaves rows without fill.
  void SetRowBrushes(const plat::Brush* brushes, int count);

  // The record of a row, or null.
  const RowRecord* RecordOfRow(int row) const;
  int RecordCount() const { return static_cast<int>(records_.size()); }
  bool Filtered() const { return filtered_; }
  bool AllFit() const { return allFit_; }
  int ColumnUnderPointer() const { return pointerColumn_; }
  int FirstField() const { return firstField_; }
  const std::vector<plat::Rect>& Columns() const { return columns_; }
  // A row's measured text height (the tallest wrapped field).
  int TextHeightOfRow(int row) const;
  // Top and bottom of a visible row below the item rectangle's top, and whether it fits.
  struct Placed {
    int row = 0;
    int top = 0;
    int bottom = 0;
    bool fits = false;
  };
  const std::vector<Placed>& PlacedRows() const { return placed_; }
  // Field `index` of a line, counted from 0.
  static std::string_view FieldOf(std::string_view line, int index);

  const ListItem* ItemAt(int index) const override;
  void SetHoverRow(int row, DrawContext redraw) override;
  int RowAt(plat::Point point) const override;
  void ScrollTo(int row, DrawContext redraw) override;
  void CentreItem(int item, DrawContext redraw) override;
  void SelectItem(int item, DrawContext redraw) override;
  void FitToRows() override;
  void Clear() override;
  void Relayout(DrawContext redraw) override;
  using ListObject::CentreItem;
  using ListObject::SelectItem;

  void Draw(DrawContext context) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int KeyDown(int key, plat::Window window, int flag) override;
  int Notify(plat::Window window, std::uint32_t code, plat::SecondParam value, int flag) override;

 protected:
  int RowCount() const override;
  std::string RowText(int row) const override;

 private:
  int ItemOfRow(int row) const;
  bool SingleColumn() const { return columns_.size() == 1; }
  // The text box of a column relative to the bounds: left and right edges.
  std::pair<int, int> ColumnSpan(int column) const;
  int MeasureField(std::string_view text, int width) const;
  void AssignBrushes();
  void RebuildRows();
  bool RowVisible(int row) const;
  bool RowFits(int row) const;
  int LastVisibleRow() const;
  int LastWhollyVisible() const;
  int PageBackTop() const;
  int PageForwardTop() const;
  // Moves the top row; on a change posts 33 and 16, measures and draws.
  void SetTop(int row, DrawContext redraw);
  // A scroller action applied to the rows.
  void ScrollByAction(int action, DrawContext redraw);
  void Select(int row);
  void PaintRows(plat::Canvas& canvas);

  int firstField_ = 0;
  std::vector<plat::Rect> columns_;
  std::string viewFile_;
  std::vector<RowRecord> records_;
  std::vector<int> order_;  // item numbers in view order
  std::vector<int> rows_;   // item numbers of the shown rows, in order
  bool filtered_ = false;
  std::vector<plat::Brush> rowBrushes_;
  std::vector<Placed> placed_;
  bool allFit_ = true;
  mutable int pointerColumn_ = -1;
  mutable std::vector<int> heights_;  // per item, -1 until measured
  int heightsLimit_ = -1;             // the column limit the heights were measured with
  plat::Canvas measure_;
  plat::DeviceBitmap buffer_;
};

}  // namespace lexo
