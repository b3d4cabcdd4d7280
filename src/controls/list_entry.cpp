// Columns and rows of tree lists: reading column values field by field, drawing each kind of
// cell, and the row structure's layout, states and hit testing.
#include "controls/list_entry.h"

#include <algorithm>
#include <map>

#include "plat/system_colour.h"
#include "window/text_measure.h"
#include "window/ui_font.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace tf = plat::text_format;

// Pictures named by many rows share one claim; the map only remembers pictures still alive.
std::map<std::string, std::weak_ptr<const ListPicture>, std::less<>>& PictureCache() {
  // The cache is a function-local static, so it is built on first use. Its keys are full paths,
  // and the transparent std::less<> lets Load look a path up by string_view without first building
  // a std::string.
  static std::map<std::string, std::weak_ptr<const ListPicture>, std::less<>> cache;
  return cache;
}

// The '|'-separated parts of a row text; a '|' inside a quoted string belongs to the string.
std::vector<std::string> SplitColumns(const char* text) {
  // The result starts with one empty part, so an empty text gives one empty part and "a||b" gives
  // three parts, the middle one empty. For example, x|"a|b"|y splits into x, "a|b" and y; the
  // quote marks stay in the middle part for the column's field reader.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (const char* p = text; *p; ++p) {
    // A quote right after a backslash does not switch quoting. The quote characters themselves
    // fall through to the else branch and are kept.
    if (*p == '"' && (p == text || p[-1] != '\\')) quoted = !quoted;
    if (*p == '|' && !quoted) {
      parts.emplace_back();
    } else {
      parts.back() += *p;
    }
  }
  return parts;
}

// The copy goes through the protected copy constructor of the concrete class, so each Clone
// override returns a full object of its own type. The copy shares the same PictureRef pointers
// rather than loading the pictures again.
template <class Column>
std::unique_ptr<ListColumn> CloneOf(const Column& column) {
  return std::unique_ptr<ListColumn>(new Column(column));
}

}  // namespace

// ---- pictures ----

std::shared_ptr<const ListPicture> ListPicture::Load(std::string_view path) {
  PictureStore* store = ProcessPictureStore();
  // When no process store exists the result is null before the cache is touched, so nothing is
  // remembered for a later store.
  if (!store || path.empty()) return nullptr;
  auto& cache = PictureCache();
  // A live cache entry is returned as it is, so two columns naming the same full path share one
  // ListPicture and so one store claim.
  if (auto found = cache.find(path); found != cache.end()) {
    if (auto alive = found->second.lock()) return alive;
  }
  // The constructor is private, so std::make_shared cannot reach it and the object is created with
  // new inside this static member.
  std::shared_ptr<ListPicture> picture(new ListPicture(std::string(path)));
  // The claim is taken with this picture's address as its owner key; the destructor releases it
  // with the same address.
  picture->stored_ = store->Acquire(picture.get(), path);
  // Forget pictures that went away, so the cache stays as small as what is in use.
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  // The key is name_, which holds the full path passed in, so lookups must use the same
  // data-folder prefix.
  cache[picture->name_] = picture;
  return picture;
}

ListPicture::~ListPicture() {
  // Release happens only when a claim was taken and a store still exists when the picture dies.
  if (stored_) {
    if (PictureStore* store = ProcessPictureStore()) store->Release(this, stored_);
  }
}

const Bitmap* ListPicture::Picture() const {
  // Callers test one pointer: it is null both when there is no claim and when the stored bitmap is
  // empty.
  if (!stored_ || stored_->Picture().IsEmpty()) return nullptr;
  return &stored_->Picture();
}

// ---- fields ----

bool ValueFields::NextIsEmpty() const {
  // A null cursor means the last field has been read, so every later read counts as empty and
  // leaves its destination unchanged.
  if (!cursor_) return true;
  const char* p = cursor_;
  while (IsBlank(*p)) ++p;
  // Blanks alone before the comma or the end make the field empty, for example "  ," or a trailing
  // "  ".
  return *p == '\0' || *p == ',';
}

void ValueFields::Advance(const char* comma) {
  // Readers return the comma they stopped at, or null after the last field, which turns the cursor
  // null and makes AtEnd true.
  cursor_ = comma ? comma + 1 : nullptr;
}

void ValueFields::Skip() {
  if (cursor_) cursor_ = SkipField(cursor_);
}

bool ValueFields::Number(std::int32_t& out) {
  // An empty field still moves the cursor on, so the fields after it keep their positions while
  // out keeps its old value.
  if (NextIsEmpty()) {
    Skip();
    return false;
  }
  std::int32_t value = 0;
  Advance(ReadLong(cursor_, &value));
  out = value;
  return true;
}

bool ValueFields::Colour(ListColour& out) {
  if (NextIsEmpty()) {
    Skip();
    return false;
  }
  std::uint32_t value = 0;
  Advance(ReadHex(cursor_, &value));
  // The hex value is read unsigned. When its top bit is set, for example FFFFFFFF, it is negative
  // as int32 and becomes kNoColour. A value such as 00FF0000 stays a colour.
  out = static_cast<std::int32_t>(value) < 0 ? kNoColour : static_cast<ListColour>(value);
  return true;
}

bool ValueFields::Text(std::string& out) {
  if (NextIsEmpty()) {
    Skip();
    return false;
  }
  std::string text;
  // This returns true even when the field has text but no quotes; the string read is then empty,
  // which callers treat as a clear.
  Advance(ReadQuoted(cursor_, &text));
  out = std::move(text);
  return true;
}

bool ValueFields::Picture(PictureRef& out, std::string_view dataDir) {
  std::string name;
  // A blank field keeps the old picture. A quoted empty name sets it to null. Any other name is
  // joined to dataDir with no separator added between them.
  if (!Text(name)) return false;
  out = name.empty() ? nullptr : ListPicture::Load(std::string(dataDir) + name);
  return true;
}

// ---- the column base ----

void ListColumn::SetPosition(int x, int y) {
  // The narrowing to 16 bits wraps values outside the int16 range, and Bounds builds rectangles
  // from these narrowed values.
  x_ = static_cast<std::int16_t>(x);
  y_ = static_cast<std::int16_t>(y);
}

void ListColumn::SetSize(int width, int height) {
  // Cells keep 16-bit sizes; a negative one would fold the row back over itself.
  width_ = std::max<std::int16_t>(static_cast<std::int16_t>(width), 0);
  height_ = std::max<std::int16_t>(static_cast<std::int16_t>(height), 0);
}

void ListColumn::Fill(plat::Canvas& canvas, const plat::Rect& cell, ListColour colour) {
  // kNoColour leaves the cell unpainted, so the list's background, selection or current-row
  // picture drawn earlier stays visible through it.
  if (colour == kNoColour) return;
  canvas.FillRect(cell, plat::Brush::Solid(static_cast<plat::Colour>(colour)));
}

void ListColumn::DrawCentred(plat::Canvas& canvas, const plat::Rect& cell,
                             const ListPicture* picture, std::uint32_t rop) {
  const Bitmap* bitmap = picture ? picture->Picture() : nullptr;
  if (!bitmap) return;
  // Integer centring: a 15-wide bitmap in a 20-wide cell starts 2 pixels in. A wider bitmap gets a
  // negative offset, which the intersection below trims.
  plat::Rect at{cell.left + (cell.Width() - bitmap->Width()) / 2,
                cell.top + (cell.Height() - bitmap->Height()) / 2, 0, 0};
  at.right = at.left + bitmap->Width();
  at.bottom = at.top + bitmap->Height();
  // A picture larger than its cell stays inside it.
  plat::Rect shown = at.Intersect(cell);
  if (shown.IsEmpty()) return;
  // The source offset is how far the visible part was cut from the picture's own origin. For
  // example, a 40-high picture in a 20-high cell starts 10 above the cell, so drawing begins at
  // source row 10.
  bitmap->Blit(canvas, shown.left, shown.top, shown.Width(), shown.Height(), shown.left - at.left,
               shown.top - at.top, rop);
}

// ---- bitmap cells ----

std::unique_ptr<ListColumn> BitmapColumn::Clone() const {
  return CloneOf(*this);
}

void BitmapColumn::ReadValue(const char* value, std::string_view dataDir) {
  ValueFields fields(value);
  // The width and height start from the present size so that blank fields keep them; SetSize runs
  // once, after all fields are read.
  std::int32_t width = width_;
  std::int32_t height = height_;
  // The field order is normal picture, width, height, normal background, selected picture,
  // selected background.
  fields.Picture(normal_, dataDir);
  fields.Number(width);
  fields.Number(height);
  fields.Colour(normalBack_);
  fields.Picture(selectedPicture_, dataDir);
  fields.Colour(selectedBack_);
  SetSize(width, height);
}

void BitmapColumn::Draw(plat::Canvas& canvas, plat::Point rowOrigin) const {
  plat::Rect cell = CellAt(rowOrigin);
  Fill(canvas, cell, selected_ ? selectedBack_ : normalBack_);
  // The selected picture is used only if it loaded; otherwise the normal picture is drawn with the
  // selected raster operation.
  if (selected_ && selectedPicture_ && selectedPicture_->Picture()) {
    DrawCentred(canvas, cell, selectedPicture_.get(), selectedRop_);
  } else {
    DrawCentred(canvas, cell, normal_.get(), selected_ ? selectedRop_ : normalRop_);
  }
}

// ---- text ----

std::unique_ptr<ListColumn> TextColumn::Clone() const {
  return CloneOf(*this);
}

void TextColumn::MakeFont(FontChoice& choice) {
  // Size 0 builds a point description at size 8 only to carry face and style, then replaces its
  // height with the cell's height, at least 1. It uses height_ as it is when called, so ReadValue
  // must set the size first.
  if (choice.size == 0) {
    // Size 0: a font as high as the cell.
    plat::FontDescription description =
        PointFontDescription(choice.face, 8, static_cast<std::uint32_t>(choice.style), 0);
    description.height = std::max<std::int32_t>(height_, 1);
    choice.font = plat::Font::Create(description);
  } else {
    choice.font =
        CreatePointFont(choice.face, choice.size, static_cast<std::uint32_t>(choice.style), 0);
  }
}

void TextColumn::ReadFont(ValueFields& fields, FontChoice& choice) {
  std::string face;
  // An empty face has no size and style after it: the next field is already a colour.
  if (!fields.Text(face) || face.empty()) return;
  choice.face = std::move(face);
  // A blank size or style keeps the previous number. The font is rebuilt every time a face is
  // read, even when nothing changed.
  fields.Number(choice.size);
  fields.Number(choice.style);
  MakeFont(choice);
}

void TextColumn::ReadValue(const char* value, std::string_view) {
  ValueFields fields(value);
  std::int32_t width = width_;
  std::int32_t height = height_;
  // The field order is text, width, height, normal font (face, size, style), then a text and
  // background pair for normal, current, hot and hot-current, then the selected font and the
  // selected pair.
  fields.Text(text_);
  fields.Number(width);
  fields.Number(height);
  // The size is set before the fonts are read, so a size-0 font takes the height given in this
  // same value.
  SetSize(width, height);
  ReadFont(fields, normalFont_);
  for (ColourState state : {kNormal, kCurrentState, kHotState, kHotCurrentState}) {
    fields.Colour(colours_[state].text);
    fields.Colour(colours_[state].back);
  }
  ReadFont(fields, selectedFont_);
  fields.Colour(colours_[kSelectedState].text);
  fields.Colour(colours_[kSelectedState].back);
}

std::shared_ptr<const plat::Font> TextColumn::StateFont() const {
  // The selected font is used only while selected and only if it was made; otherwise the normal
  // font, and failing that the shared UI font.
  if (selected_ && selectedFont_.font) return selectedFont_.font;
  if (normalFont_.font) return normalFont_.font;
  return UiFont();
}

TextColumn::Colours TextColumn::StateColours() const {
  // The base pair is the selected or normal one, then the current, hot and hot-current layers are
  // laid on in that order, each replacing only its colours that are not kNoColour. A row that is
  // both hot and current takes hot-current over hot over current.
  Colours chosen = colours_[selected_ ? kSelectedState : kNormal];
  auto over = [&chosen](const Colours& layer) {
    if (layer.text != kNoColour) chosen.text = layer.text;
    if (layer.back != kNoColour) chosen.back = layer.back;
  };
  if (current_) over(colours_[kCurrentState]);
  if (hot_) over(colours_[kHotState]);
  if (hot_ && current_) over(colours_[kHotCurrentState]);
  return chosen;
}

void TextColumn::Draw(plat::Canvas& canvas, plat::Point rowOrigin) const {
  plat::Rect cell = CellAt(rowOrigin);
  if (cell.IsEmpty()) return;
  Colours colours = StateColours();
  Fill(canvas, cell, colours.back);
  if (text_.empty()) return;
  std::shared_ptr<const plat::Font> font = StateFont();
  int saved = canvas.Save();
  canvas.SelectFont(font);
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  // A text colour of kNoColour falls back to the system window text colour; the background has no
  // such fallback and stays unpainted.
  canvas.SetTextColour(colours.text == kNoColour
                           ? plat::SystemColour(plat::SystemColourRole::WindowText)
                           : static_cast<plat::Colour>(colours.text));
  // Text that fits on one line is drawn single-line and vertically centred, with no word wrapping.
  if (font->Extent(text_).width <= cell.Width()) {
    canvas.DrawText(text_, cell, tf::kSingleLine | tf::kVerticalCentre | tf::kNoPrefix);
  } else {
    // Wider than the cell: wrapped, centred while the lines fit, else cut at the bottom.
    plat::Rect measure{cell.left, cell.top, cell.right, cell.top};
    canvas.DrawText(text_, measure, tf::kWordBreak | tf::kCalculateRect | tf::kNoPrefix);
    plat::Rect area = cell;
    if (measure.Height() < cell.Height()) area.top += (cell.Height() - measure.Height()) / 2;
    canvas.DrawText(text_, area, tf::kWordBreak | tf::kNoPrefix);
  }
  // Restoring the saved canvas state returns the font, text colour and background mode the caller
  // had.
  canvas.Restore(saved);
}

// ---- checkers ----

std::unique_ptr<ListColumn> CheckerColumn::Clone() const {
  return CloneOf(*this);
}

void CheckerColumn::ReadValue(const char* value, std::string_view dataDir) {
  ValueFields fields(value);
  std::int32_t width = width_;
  std::int32_t height = height_;
  // The field order is closed picture, open picture, width, height, normal background,
  // closed-selected picture, open-selected picture, selected background.
  fields.Picture(closed_, dataDir);
  fields.Picture(opened_, dataDir);
  fields.Number(width);
  fields.Number(height);
  fields.Colour(normalBack_);
  fields.Picture(closedSelected_, dataDir);
  fields.Picture(openSelected_, dataDir);
  fields.Colour(selectedBack_);
  SetSize(width, height);
}

void CheckerColumn::Draw(plat::Canvas& canvas, plat::Point rowOrigin) const {
  plat::Rect cell = CellAt(rowOrigin);
  Fill(canvas, cell, selected_ ? selectedBack_ : normalBack_);
  const PictureRef& selectedVariant = open_ ? openSelected_ : closedSelected_;
  // The open state picks the base picture. A loaded selected variant replaces it while the cell is
  // selected, and a missing choice falls back to the closed picture, which may itself be null and
  // then draws nothing.
  const ListPicture* picture = open_ ? opened_.get() : closed_.get();
  if (selected_ && selectedVariant && selectedVariant->Picture()) picture = selectedVariant.get();
  if (!picture || !picture->Picture()) picture = closed_.get();
  DrawCentred(canvas, cell, picture, plat::rop::kSourceCopy);
}

std::unique_ptr<ListColumn> SelectCheckerColumn::Clone() const {
  return CloneOf(*this);
}

void SelectCheckerColumn::ReadValue(const char* value, std::string_view dataDir) {
  ValueFields fields(value);
  std::int32_t width = width_;
  std::int32_t height = height_;
  // The raster operation is read through a signed field, so a blank field keeps the current rop_
  // and its bits carry over unchanged.
  std::int32_t rop = static_cast<std::int32_t>(rop_);
  fields.Picture(normal_, dataDir);
  fields.Picture(chosen_, dataDir);
  fields.Picture(markedPicture_, dataDir);
  fields.Number(width);
  fields.Number(height);
  fields.Colour(normalBack_);
  fields.Colour(selectedBack_);
  fields.Number(rop);
  rop_ = static_cast<std::uint32_t>(rop);
  SetSize(width, height);
}

void SelectCheckerColumn::SetSelected(bool on) {
  selected_ = on;
  // Choosing or unchoosing a row drops the "something chosen below" mark, so the chosen picture or
  // the plain one shows instead.
  marked_ = false;
}

void SelectCheckerColumn::Draw(plat::Canvas& canvas, plat::Point rowOrigin) const {
  plat::Rect cell = CellAt(rowOrigin);
  Fill(canvas, cell, selected_ ? selectedBack_ : normalBack_);
  const ListPicture* picture = normal_.get();
  // Selected wins over marked: the marked picture is shown only on an unselected cell, and any
  // picture that failed to load falls back to the normal one.
  if (selected_ && chosen_ && chosen_->Picture()) {
    picture = chosen_.get();
  } else if (!selected_ && marked_ && markedPicture_ && markedPicture_->Picture()) {
    picture = markedPicture_.get();
  }
  DrawCentred(canvas, cell, picture, rop_);
}

std::unique_ptr<ListColumn> MakeColumn(int type) {
  // EMPTY and the two prefix types share BitmapColumn but keep their own type code through the
  // constructor, so FindColumn and the tree lines can still tell them apart. Null results are
  // ignored by AddColumn and InsertFront.
  switch (type) {
    case column_type::kEmpty:
    case column_type::kBitmap:
    case column_type::kItemPrefix:
    case column_type::kGroupPrefix:
      return std::make_unique<BitmapColumn>(type);
    case column_type::kText:
      return std::make_unique<TextColumn>();
    case column_type::kChecker:
    case column_type::kGroupChecker:
      return std::make_unique<CheckerColumn>(type);
    case column_type::kSelectChecker:
      return std::make_unique<SelectCheckerColumn>();
    default:
      return nullptr;
  }
}

// ---- rows ----

EntryStruct::EntryStruct(int declaredWidth, int declaredHeight)
    : declaredWidth_(declaredWidth), declaredHeight_(declaredHeight) {}

std::unique_ptr<EntryStruct> EntryStruct::Clone() const {
  // Columns are cloned deeply but share their pictures; the extra reserved slots leave room for
  // columns put in front later. Row states, node and owner window are not copied, though each
  // cloned column keeps its own state flags.
  auto copy = std::make_unique<EntryStruct>(declaredWidth_, declaredHeight_);
  copy->columns_.reserve(columns_.size() + 4);
  for (const auto& column : columns_) copy->columns_.push_back(column->Clone());
  copy->width_ = width_;
  copy->height_ = height_;
  copy->compact_ = compact_;
  return copy;
}

void EntryStruct::AddColumn(std::unique_ptr<ListColumn> column) {
  if (!column) return;
  columns_.push_back(std::move(column));
  // Every change to the columns lays the row out again, so widths and offsets never lag behind the
  // column list.
  Layout();
}

void EntryStruct::InsertFront(std::unique_ptr<ListColumn> column) {
  if (!column) return;
  columns_.insert(columns_.begin(), std::move(column));
  Layout();
}

void EntryStruct::InsertFront(std::vector<std::unique_ptr<ListColumn>> columns) {
  // Null columns are dropped first, so a vector holding only nulls leaves the row and its layout
  // untouched.
  std::erase(columns, nullptr);
  if (columns.empty()) return;
  columns_.insert(columns_.begin(), std::make_move_iterator(columns.begin()),
                  std::make_move_iterator(columns.end()));
  Layout();
}

void EntryStruct::SetValues(const char* text, std::string_view dataDir) {
  if (!text) return;
  std::vector<std::string> parts = SplitColumns(text);
  // Parts beyond the column count are ignored, and columns without a part keep their values.
  std::size_t count = std::min(parts.size(), columns_.size());
  for (std::size_t i = 0; i < count; ++i) columns_[i]->ReadValue(parts[i].c_str(), dataDir);
  Layout();
}

void EntryStruct::Layout() {
  // There are two passes: the first sets x positions and finds the tallest height, the second
  // centres each column vertically. With heights 16 and 20, the 16-high column gets y 2.
  int x = 0;
  int height = 0;
  for (const auto& column : columns_) {
    column->SetPosition(x, 0);
    x += column->Width();
    height = std::max(height, column->Height());
  }
  for (const auto& column : columns_)
    column->SetPosition(column->X(), (height - column->Height()) / 2);
  width_ = x;
  height_ = height;
}

ListColumn* EntryStruct::Column(int index) const {
  if (index < 0 || index >= ColumnCount()) return nullptr;
  return columns_[static_cast<std::size_t>(index)].get();
}

int EntryStruct::FindColumn(int type) const {
  for (int i = 0; i < ColumnCount(); ++i) {
    if (columns_[static_cast<std::size_t>(i)]->Type() == type) return i;
  }
  return -1;
}

int EntryStruct::HitTest(plat::Point point) const {
  // Columns sit side by side with no gaps, so the first whose x-range holds the point wins.
  // Zero-width columns are never hit.
  if (point.y < 0 || point.y >= height_) return -1;
  for (int i = 0; i < ColumnCount(); ++i) {
    const ListColumn& column = *columns_[static_cast<std::size_t>(i)];
    if (point.x >= column.X() && point.x < column.X() + column.Width()) return i;
  }
  return -1;
}

void EntryStruct::Draw(plat::Canvas& canvas, plat::Point origin) const {
  for (const auto& column : columns_) column->Draw(canvas, origin);
}

void EntryStruct::SetSelected(bool on) {
  selected_ = on;
  marked_ = false;
  // This goes through each column's virtual SetSelected, so select checkers also clear their own
  // marked state.
  for (const auto& column : columns_) column->SetSelected(on);
}

void EntryStruct::SetHot(bool on) {
  hot_ = on;
  for (const auto& column : columns_) column->SetHot(on);
}

void EntryStruct::SetCurrent(bool on) {
  current_ = on;
  for (const auto& column : columns_) column->SetCurrent(on);
}

void EntryStruct::SetMarked(bool on) {
  marked_ = on;
  for (const auto& column : columns_) {
    // Only select checkers take the row mark, because SetMarked on a checker opens it; MarkColumn
    // is the way to reach any single column.
    if (column->Type() == column_type::kSelectChecker) column->SetMarked(on);
  }
}

void EntryStruct::MarkColumn(int column, bool on) {
  if (ListColumn* target = Column(column)) target->SetMarked(on);
}

}  // namespace lexo
