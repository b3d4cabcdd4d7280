// Lists of the topics of a topic list (LISTTP), read from the title only when a row is drawn,
// and the column variant (MTPLIST) that shows each topic's data text in columns through a
// display of its own. The column layout is shared with the word-wheel column list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mv/compat.h"
#include "objects/list_object.h"

namespace lexo {

// The columns of a column list: the first field shown and one rectangle per column, relative
// to the item rectangle's origin.
struct ListColumns {
  int firstField = 0;
  std::vector<plat::Rect> columns;

  // Reads the fields that start after the eighth comma following the item rectangle's brace.
  static ListColumns FromDescription(const char* description);
  // The data text's fields for the columns (empty strings for missing ones).
  std::vector<std::string> Fields(std::string_view data) const;
  // Field `firstField` of the data: the row's text for edit fields and tooltips.
  std::string RowText(std::string_view data) const;
  // Draws the fields of one row; `origin` is the item rectangle's top-left, `top` and `bottom`
  // the row's, in client coordinates.
  void DrawRow(plat::Canvas& canvas, const plat::Font& font, std::string_view data,
               plat::Point origin, int top, int bottom, const std::optional<plat::Brush>& frame,
               bool hover) const;
};

class TopicListObject : public ListObject {
 public:
  TopicListObject(plat::Window parent, const char* description, std::string_view file,
                  std::string_view dataDir, HMVTITLE title);
  ~TopicListObject() override;

  // Keeps a copy of the list (0 for none): rows, selection, hover and scrolling start over.
  void SetTopicList(HMVTL list, DrawContext redraw);
  HMVTL TopicList() const { return list_; }
  // The topic of a row, or -1.
  std::int32_t TopicOfRow(int row) const;
  // The article address of a row, or -1.
  std::int32_t RowAddress(int row) const;
  HMVTITLE Title() const { return title_; }
  // Before the title closes.
  void ReleaseTitle();
  // Rows read their texts from another title from now on (the list itself stays).
  void AttachTitle(HMVTITLE title) { title_ = title; }

  // The texts belong to the title: editing the items does nothing.
  int AddItem(std::string_view, DrawContext) override { return -1; }
  int InsertItem(int, std::string_view, DrawContext) override { return -1; }
  void DeleteItem(int, DrawContext) override {}
  void SetItemText(int, std::string_view, DrawContext) override {}
  void AddItems(std::string_view, int) override {}
  void Clear() override;

 protected:
  int RowCount() const override;
  std::string RowText(int row) const override;
  HMVTITLE title_ = 0;

 private:
  HMVTL list_ = 0;
  int count_ = 0;
};

class TopicDisplayListObject : public TopicListObject {
 public:
  TopicDisplayListObject(plat::Window parent, const char* description, std::string_view file,
                         std::string_view dataDir, HMVTITLE title);
  ~TopicDisplayListObject() override;

  // A new title and a new display on it.
  void AttachTitle(HMVTITLE title);
  const ListColumns& Columns() const { return columns_; }
  // The row's data text, read once and kept until the list or the title changes.
  std::string RowData(int row) const;

 protected:
  std::string RowText(int row) const override;
  void DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box, bool selected,
               bool hover) override;

 private:
  void MakeDisplay();

  ListColumns columns_;
  std::uint32_t display_ = 0;
  mutable std::map<std::int32_t, std::string> data_;
  mutable HMVTL cachedFor_ = 0;
};

// The text of a block the runtime handed out, which is then freed.
std::string TakeTextBlock(MVHGLOBAL block);

}  // namespace lexo
