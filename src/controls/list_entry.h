// The rows of tree lists: drawable columns (blank cells, texts, pictures, check boxes, group
// switches, choose boxes) and the row structure that lines them up. The list description
// reader fills them from text; the list window draws and hit-tests them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "plat/canvas.h"
#include "plat/font.h"
#include "plat/geometry.h"
#include "plat/window.h"
#include "window/bitmap.h"
#include "window/picture_store.h"

namespace lexo {

struct TreeNode;

// Column type codes are positions in the column word table; position 0 never matches.
namespace column_type {
inline constexpr int kNone = 0;
inline constexpr int kEmpty = 1;
inline constexpr int kText = 2;
inline constexpr int kBitmap = 3;
inline constexpr int kChecker = 4;
inline constexpr int kGroupChecker = 5;
inline constexpr int kSelectChecker = 6;
inline constexpr int kItemPrefix = 7;
inline constexpr int kGroupPrefix = 8;
inline constexpr int kItem = 9;
}  // namespace column_type

inline constexpr std::array<std::string_view, 10> kColumnTypeWords = {
    "",           "EMPTY",       "TEXT", "BITMAP", "CHECKER", "GROUPCHECKER", "SELECTCHECKER",
    "ITEMPREFIX", "GROUPPREFIX", "ITEM"};

// A colour as descriptions give it (0x00BBGGRR), or kNoColour.
using ListColour = std::int64_t;
inline constexpr ListColour kNoColour = -1;

// A picture claimed once from the process's picture store and shared by every copy of the
// column that names it, so thousands of rows hold one claim between them.
class ListPicture {
 public:
  // Null for an empty name or when no store is set; a missing file gives an empty picture.
  static std::shared_ptr<const ListPicture> Load(std::string_view path);
  ~ListPicture();
  ListPicture(const ListPicture&) = delete;
  ListPicture& operator=(const ListPicture&) = delete;

  // Null when the picture could not be read.
  const Bitmap* Picture() const;
  const std::string& Name() const { return name_; }

 private:
  explicit ListPicture(std::string name) : name_(std::move(name)) {}
  std::string name_;
  StoredPicture* stored_ = nullptr;
};
using PictureRef = std::shared_ptr<const ListPicture>;

// The fields of one column value (or header value), read left to right, one per comma. A field
// holding only blanks keeps what the destination had; strings count only in double quotes, so
// a field with text but no quote reads as an empty string.
class ValueFields {
 public:
  explicit ValueFields(const char* text) : cursor_(text) {}

  bool AtEnd() const { return cursor_ == nullptr; }
  bool NextIsEmpty() const;
  // Each returns true when the field gave a value; every call moves to the next field.
  bool Number(std::int32_t& out);
  bool Colour(ListColour& out);
  bool Text(std::string& out);
  // A file name under the data folder; an unquoted or empty name clears the picture.
  bool Picture(PictureRef& out, std::string_view dataDir);
  void Skip();

 private:
  void Advance(const char* comma);
  const char* cursor_;
};

// A cell of a row: its rectangle relative to the row and the states the list gives it.
class ListColumn {
 public:
  explicit ListColumn(int type) : type_(type) {}
  virtual ~ListColumn() = default;
  ListColumn& operator=(const ListColumn&) = delete;

  virtual std::unique_ptr<ListColumn> Clone() const = 0;
  // One column value; fields past the column's last are ignored.
  virtual void ReadValue(const char* value, std::string_view dataDir) = 0;
  virtual void Draw(plat::Canvas& canvas, plat::Point rowOrigin) const = 0;
  virtual void SetSelected(bool on) { selected_ = on; }
  // Select checkers show their marked picture; check boxes and group switches open.
  virtual void SetMarked(bool on) { (void)on; }

  void SetHot(bool on) { hot_ = on; }
  void SetCurrent(bool on) { current_ = on; }
  bool Selected() const { return selected_; }
  bool Hot() const { return hot_; }
  bool Current() const { return current_; }

  int Type() const { return type_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetPosition(int x, int y);
  void SetSize(int width, int height);
  plat::Rect Bounds() const { return {x_, y_, x_ + width_, y_ + height_}; }

 protected:
  ListColumn(const ListColumn&) = default;
  // The cell in canvas coordinates.
  plat::Rect CellAt(plat::Point rowOrigin) const {
    return Bounds().Offset(rowOrigin.x, rowOrigin.y);
  }
  static void Fill(plat::Canvas& canvas, const plat::Rect& cell, ListColour colour);
  static void DrawCentred(plat::Canvas& canvas, const plat::Rect& cell, const ListPicture* picture,
                          std::uint32_t rop);

  int type_;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
  std::int16_t width_ = 0;
  std::int16_t height_ = 0;
  bool selected_ = false;
  bool hot_ = false;
  bool current_ = false;
};

// EMPTY, BITMAP, ITEMPREFIX and GROUPPREFIX: a picture centred in its cell.
class BitmapColumn : public ListColumn {
 public:
  explicit BitmapColumn(int type) : ListColumn(type) {}
  std::unique_ptr<ListColumn> Clone() const override;
  void ReadValue(const char* value, std::string_view dataDir) override;
  void Draw(plat::Canvas& canvas, plat::Point rowOrigin) const override;

  const ListPicture* NormalPicture() const { return normal_.get(); }

 private:
  PictureRef normal_;
  PictureRef selectedPicture_;
  ListColour normalBack_ = kNoColour;
  ListColour selectedBack_ = kNoColour;
  std::uint32_t normalRop_ = plat::rop::kSourceCopy;
  std::uint32_t selectedRop_ = plat::rop::kSourceCopy;
};

// A text in one of two fonts with colours for each state.
class TextColumn : public ListColumn {
 public:
  // The colour pairs (text, background) by state.
  enum ColourState { kNormal, kCurrentState, kHotState, kHotCurrentState, kSelectedState, kStates };
  struct Colours {
    ListColour text = kNoColour;
    ListColour back = kNoColour;
  };

  TextColumn() : ListColumn(column_type::kText) {}
  std::unique_ptr<ListColumn> Clone() const override;
  void ReadValue(const char* value, std::string_view dataDir) override;
  void Draw(plat::Canvas& canvas, plat::Point rowOrigin) const override;

  const std::string& Text() const { return text_; }
  // The font and colours the column draws with in its present state.
  std::shared_ptr<const plat::Font> StateFont() const;
  Colours StateColours() const;
  const Colours& ColoursOf(ColourState state) const { return colours_[state]; }

 private:
  struct FontChoice {
    std::string face;
    std::int32_t size = 0;
    std::int32_t style = 0;
    std::shared_ptr<const plat::Font> font;
  };
  // Reads face and, for a face, its size and style; a new face, size or style makes the font.
  void ReadFont(ValueFields& fields, FontChoice& choice);
  void MakeFont(FontChoice& choice);

  std::string text_;
  FontChoice normalFont_;
  FontChoice selectedFont_;
  std::array<Colours, kStates> colours_{};
};

// CHECKER and GROUPCHECKER: a two-position picture (closed, open).
class CheckerColumn : public ListColumn {
 public:
  explicit CheckerColumn(int type) : ListColumn(type) {}
  std::unique_ptr<ListColumn> Clone() const override;
  void ReadValue(const char* value, std::string_view dataDir) override;
  void Draw(plat::Canvas& canvas, plat::Point rowOrigin) const override;
  void SetMarked(bool on) override { open_ = on; }

  bool Open() const { return open_; }
  void SetOpen(bool on) { open_ = on; }

 private:
  bool open_ = false;
  PictureRef closed_;
  PictureRef opened_;
  PictureRef closedSelected_;
  PictureRef openSelected_;
  ListColour normalBack_ = kNoColour;
  ListColour selectedBack_ = kNoColour;
};

// SELECTCHECKER: whether the row is chosen, or (on a group) whether something below it is.
class SelectCheckerColumn : public ListColumn {
 public:
  SelectCheckerColumn() : ListColumn(column_type::kSelectChecker) {}
  std::unique_ptr<ListColumn> Clone() const override;
  void ReadValue(const char* value, std::string_view dataDir) override;
  void Draw(plat::Canvas& canvas, plat::Point rowOrigin) const override;
  // Setting the selected state, either way, clears the marked one.
  void SetSelected(bool on) override;
  void SetMarked(bool on) override { marked_ = on; }
  bool Marked() const { return marked_; }

 private:
  bool marked_ = false;
  PictureRef normal_;
  PictureRef chosen_;
  PictureRef markedPicture_;
  ListColour normalBack_ = kNoColour;
  ListColour selectedBack_ = kNoColour;
  std::uint32_t rop_ = plat::rop::kSourceCopy;
};

// A new column of a type code, or null for ITEM and codes outside the table.
std::unique_ptr<ListColumn> MakeColumn(int type);

// A row: columns left to right, as wide as they are together and as high as the highest (each
// centred in that height). It links to its tree node and passes its states to its columns.
class EntryStruct {
 public:
  // The most column types a structure declares; columns put in front of a row add to it.
  static constexpr int kMaxDeclaredColumns = 20;

  EntryStruct(int declaredWidth, int declaredHeight);
  std::unique_ptr<EntryStruct> Clone() const;

  void AddColumn(std::unique_ptr<ListColumn> column);
  // Pushes the other columns right and widens the row.
  void InsertFront(std::unique_ptr<ListColumn> column);
  // Several at once, in their order from the left.
  void InsertFront(std::vector<std::unique_ptr<ListColumn>> columns);
  // The '|'-separated parts of a row text, one per column in order.
  void SetValues(const char* text, std::string_view dataDir);
  void Layout();

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  ListColumn* Column(int index) const;
  // The first column of a type, or -1.
  int FindColumn(int type) const;
  // The column under a point relative to the row, or -1.
  int HitTest(plat::Point point) const;
  void Draw(plat::Canvas& canvas, plat::Point origin) const;

  void SetSelected(bool on);
  void SetHot(bool on);
  void SetCurrent(bool on);
  // Marks the select checkers (the group has something chosen below it).
  void SetMarked(bool on);
  // An owner's request: that column alone.
  void MarkColumn(int column, bool on);
  bool Selected() const { return selected_; }
  bool Hot() const { return hot_; }
  bool Current() const { return current_; }
  bool Marked() const { return marked_; }
  bool Compact() const { return compact_; }
  void SetCompact(bool on) { compact_ = on; }

  TreeNode* Node() const { return node_; }
  void SetNode(TreeNode* node) { node_ = node; }
  plat::Window OwnerWindow() const { return owner_; }
  void SetOwnerWindow(plat::Window owner) { owner_ = owner; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DeclaredWidth() const { return declaredWidth_; }
  int DeclaredHeight() const { return declaredHeight_; }

 private:
  std::vector<std::unique_ptr<ListColumn>> columns_;
  int declaredWidth_;
  int declaredHeight_;
  int width_ = 0;
  int height_ = 0;
  bool selected_ = false;
  bool hot_ = false;
  bool current_ = false;
  bool marked_ = false;
  bool compact_ = false;
  TreeNode* node_ = nullptr;
  plat::Window owner_;
};

}  // namespace lexo
