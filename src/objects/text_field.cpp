// Text fields: drawing with horizontal scrolling and selection, the inverting caret, the
// character rules (template, filter, maximum length), editing keys, mouse selection and the
// clipboard through the dialog.
#include "objects/text_field.h"

#include <algorithm>
#include <cstring>

#include "objects/object_parts.h"
#include "plat/input.h"
#include "plat/memory_block.h"
#include "plat/paint.h"
#include "window/ui_font.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace tn = text_field_notify;

}  // namespace

// The maximum length is clamped to 0..kMaxLength; the description gives the text rectangle and the
// background picture name.
TextFieldObject::TextFieldObject(plat::Window parent, const char* description,
                                 std::string_view dataDir, int kind, int maxLength)
    : InterfaceObject(parent, description, kind, 0, class_code::kTextField),
      maxLength_(std::clamp(maxLength, 0, kMaxLength)) {
  if (!IsDescribed()) return;
  const char* cursor = NextField(ReadRect(DescriptionRest(), &textRect_));
  std::string backgroundName;
  ReadQuoted(cursor, &backgroundName, kNameCapacity);
  background_ = AcquireSkin(this, dataDir, backgroundName);
}

TextFieldObject::~TextFieldObject() {
  ReleaseSkin(this, background_);
}

const std::shared_ptr<const plat::Font>& TextFieldObject::CurrentFont() const {
  // Without a font of its own the field uses UiFont.
  return font_ ? font_ : UiFont();
}

bool TextFieldObject::Editable() const {
  return IsVisible() && !IsReadOnly() && !(state_ & object_state::kDisabled);
}

bool TextFieldObject::CaretAllowed() const {
  // The caret is an inverted line drawn straight into the parent window, so the window must exist.
  return Editable() && plat::IsWindow(parent_);
}

// Both ends are clamped and an end before the start becomes the start, so reversed or out-of-range
// arguments measure 0; for "abcdef", Width(2, 10) measures "cdef".
int TextFieldObject::Width(int from, int to) const {
  from = std::clamp(from, 0, TextLength());
  to = std::clamp(to, from, TextLength());
  if (to == from) return 0;
  return CurrentFont()
      ->Extent(std::string_view(text_).substr(static_cast<std::size_t>(from),
                                              static_cast<std::size_t>(to - from)))
      .width;
}

// A caret left of firstVisible_ measures 0 and lands on the left edge.
int TextFieldObject::CaretX() const {
  return TextRect().left + Width(firstVisible_, caret_);
}

// The first index whose text from firstVisible_ reaches x: a point left of the text gives
// firstVisible_, one past the end gives the length.
int TextFieldObject::CharacterAt(int x) const {
  int left = TextRect().left;
  for (int i = firstVisible_; i <= TextLength(); ++i) {
    if (left + Width(firstVisible_, i) >= x) return i;
  }
  return TextLength();
}

// Scrolls left straight to the caret, or right one character at a time until the caret fits. At 10
// pixels a character, width 100, caret 15 and firstVisible_ 0, the loop stops at 5, where the
// width is exactly 100.
bool TextFieldObject::BringCaretIntoView() {
  int old = firstVisible_;
  firstVisible_ = std::clamp(firstVisible_, 0, TextLength());
  if (caret_ < firstVisible_) firstVisible_ = caret_;
  int width = std::max(textRect_.Width(), 0);
  while (firstVisible_ < caret_ && Width(firstVisible_, caret_) > width) ++firstVisible_;
  return firstVisible_ != old;
}

void TextFieldObject::Redraw(DrawContext redraw) {
  Invalidate(nullptr, parent_, redraw);
}

// ---- settings ----

void TextFieldObject::SetReadOnly(int kind) {
  if (!IsDescribed()) return;
  // Becoming read-only removes the caret and collapses any selection onto it.
  if (kind == text_field_kind::kReadOnly) {
    HideCaret();
    selectionStart_ = selectionEnd_ = caret_;
  }
  kind_ = kind & 0xFF;
  Redraw(DrawContext::Own());
}

void TextFieldObject::SetFilter(SharedInputFilter filter) {
  filter_ = std::move(filter);
}

void TextFieldObject::Complete() {
  if (!IsDescribed() || !filter_) return;
  std::string completed = text_;
  if (filter_->Complete(completed) == InputFilter::kCompleted) {
    SetText(completed, DrawContext::Own());
  }
}

void TextFieldObject::SetText(std::string_view text, DrawContext redraw) {
  if (!IsDescribed()) return;
  // The caret is drawn by inversion at its present x, so it must be erased before the text under
  // it changes.
  HideCaret();
  // The text is a C string to everyone who reads it back: it ends at its first zero.
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  std::string candidate(
      text.substr(0, std::min(text.size(), static_cast<std::size_t>(maxLength_))));
  // A truncated text the filter rejects leaves the old text, yet caret and selection below are
  // still reset.
  if (!filter_ || filter_->Accept(candidate)) text_ = std::move(candidate);
  // Read-only fields show their start; editable ones put the caret after the last character.
  caret_ = IsReadOnly() ? 0 : TextLength();
  selectionStart_ = selectionEnd_ = caret_;
  firstVisible_ = 0;
  Redraw(redraw);
}

void TextFieldObject::GetText(std::string& out) const {
  if (IsDescribed()) out = text_;
}

void TextFieldObject::SelectAll(int flag, DrawContext redraw) {
  if (!IsDescribed()) return;
  HideCaret();
  caret_ = 0;
  selectionStart_ = 0;
  // Flag 0 leaves nothing selected and the caret at the start.
  selectionEnd_ = flag ? TextLength() : 0;
  Redraw(redraw);
}

bool TextFieldObject::WhollySelected() const {
  return !text_.empty() && SelectionLow() == 0 && SelectionHigh() == TextLength();
}

void TextFieldObject::SetFont(std::shared_ptr<const plat::Font> font, DrawContext redraw) {
  font_ = std::move(font);
  Redraw(redraw);
}

void TextFieldObject::SetColours(int which, plat::Colour text, plat::Colour back,
                                 DrawContext redraw) {
  // Set 0 is the normal colours and set 2 the selected ones; any other value is ignored without a
  // redraw.
  if (which == 0) {
    textColour_ = text;
    backColour_ = back;
  } else if (which == 2) {
    selectedText_ = text;
    selectedBack_ = back;
  } else {
    return;
  }
  Redraw(redraw);
}

void TextFieldObject::SetTemplate(std::string_view pattern) {
  // An empty pattern keeps the present template.
  if (!pattern.empty()) template_ = std::string(pattern);
}

void TextFieldObject::SetDisplayMode(int mode, std::uint32_t format, DrawContext redraw) {
  displayMode_ = mode;
  displayFormat_ = format;
  Redraw(redraw);
}

plat::Size TextFieldObject::TextExtent() const {
  return CurrentFont()->Extent(text_);
}

// ---- drawing ----

void TextFieldObject::Draw(DrawContext context) {
  if (!context) return;
  plat::Rect area = DrawArea();
  if (area.IsEmpty()) return;
  OpenedContext opened(context, parent_);
  if (!opened) return;
  plat::Canvas& canvas = *opened.Canvas();
  // The redraw paints over the caret.
  caretShown_ = false;
  canvas.Save();
  canvas.IntersectClip(area);
  if (const Bitmap* picture = SkinPicture(background_)) {
    picture->Blit(canvas, area.left, area.top, area.Width(), area.Height(),
                  area.left - bounds_.left, area.top - bounds_.top);
  } else {
    // Without a background picture the parent is asked to erase the area.
    SendToParent(notify::kEraseRect, reinterpret_cast<plat::SecondParam>(&area));
  }
  plat::Rect box = TextRect();
  canvas.SelectFont(CurrentFont());
  canvas.SetBackMode(plat::BackgroundMode::Transparent);
  canvas.SetTextColour(textColour_);
  // Mode 1 draws formatted text in the box with no scrolling, selection or caret placement.
  if (displayMode_ == 1) {
    plat::Rect place = box;
    canvas.DrawText(text_, place, displayFormat_ | plat::text_format::kNoPrefix);
    canvas.Restore();
    FinishDraw();
    return;
  }
  // Scrolled before painting so the caret position lies in the visible text.
  BringCaretIntoView();
  canvas.IntersectClip(box);
  // Centred vertically: a 20-pixel box and a 14-pixel font give top + 3.
  int y = box.top + (box.Height() - CurrentFont()->Metrics().height) / 2;
  auto visible = std::string_view(text_).substr(static_cast<std::size_t>(firstVisible_));
  canvas.TextOut({box.left, y}, visible);
  // The selection is painted over the normal text, its part scrolled off the left edge dropped.
  int low = std::max(SelectionLow(), firstVisible_);
  int high = SelectionHigh();
  if (high > low) {
    int x0 = box.left + Width(firstVisible_, low);
    int x1 = x0 + Width(low, high);
    canvas.FillRect({x0, box.top, x1, box.bottom}, plat::Brush::Solid(selectedBack_));
    canvas.SetTextColour(selectedText_);
    canvas.TextOut({x0, y}, std::string_view(text_).substr(static_cast<std::size_t>(low),
                                                           static_cast<std::size_t>(high - low)));
  }
  canvas.Restore();
  FinishDraw();
}

// The inverting pen makes a second drawing at the same x restore the pixels, so HideCaret redraws
// the same line and caretShown_ must match the screen.
void TextFieldObject::DrawCaretLine() {
  plat::WindowCanvas window(parent_);
  plat::Canvas& canvas = window.GetCanvas();
  plat::Rect box = TextRect();
  canvas.IntersectClip(box);
  canvas.SetPenMix(plat::PenMix::Invert);
  int x = CaretX();
  canvas.MoveTo({x, box.top});
  canvas.LineTo({x, box.bottom});
}

void TextFieldObject::ShowCaret() {
  if (caretShown_ || !CaretAllowed()) return;
  // A caret beyond the visible width scrolls the text first.
  if (caret_ < firstVisible_ || CaretX() > TextRect().right) {
    BringCaretIntoView();
    Redraw(DrawContext::Own());
  }
  DrawCaretLine();
  caretShown_ = true;
}

void TextFieldObject::HideCaret() {
  if (!caretShown_) return;
  caretShown_ = false;
  // The flag is cleared even when the parent is gone and nothing can be drawn.
  if (plat::IsWindow(parent_)) DrawCaretLine();
}

void TextFieldObject::ToggleCaret() {
  if (caretShown_) {
    HideCaret();
  } else {
    ShowCaret();
  }
}

int TextFieldObject::Timer(int id, int) {
  if (id != object_timer::kCaretBlink || !CaretAllowed()) return 0;
  ToggleCaret();
  return 1;
}

// ---- editing ----

bool TextFieldObject::CommitEdit(std::string edited, int caret) {
  if (filter_ && !filter_->Accept(edited)) return false;
  HideCaret();
  text_ = std::move(edited);
  caret_ = std::clamp(caret, 0, TextLength());
  selectionStart_ = selectionEnd_ = caret_;
  PostToParent(tn::kChanged);
  Redraw(DrawContext::Own());
  return true;
}

// Extending keeps an existing anchor or starts one at the caret: caret 3 and Shift+Right twice
// select 3..5.
void TextFieldObject::MoveCaret(int position, bool extend) {
  position = std::clamp(position, 0, TextLength());
  HideCaret();
  if (extend) {
    if (!HasSelection()) selectionStart_ = caret_;
    selectionEnd_ = position;
  } else {
    selectionStart_ = selectionEnd_ = position;
  }
  caret_ = position;
  Redraw(DrawContext::Own());
}

void TextFieldObject::Copy() {
  if (!IsDescribed() || !HasSelection()) return;
  // Room for the terminator: a full 255-character selection needs 256 bytes.
  auto length = static_cast<std::size_t>(SelectionHigh() - SelectionLow());
  plat::MemoryBlock block(length + 1);
  std::uint8_t* bytes = plat::LockBlock(block.Handle());
  if (!bytes) return;
  std::memcpy(bytes, text_.data() + SelectionLow(), length);
  bytes[length] = 0;
  SendToParent(notify::kPutClipboardText, reinterpret_cast<plat::SecondParam>(bytes));
  plat::UnlockBlock(block.Handle());
}

// Deletion goes through the Delete key, so the filter and change notification apply as for a typed
// delete.
void TextFieldObject::Cut() {
  if (!Editable() || !HasSelection()) return;
  Copy();
  KeyDown(plat::key::kDelete, parent_, 1);
}

// Only the first line is kept and control characters become spaces: "ab\tc\r\nxyz" gives "ab c".
std::string TextFieldObject::PastePart(std::string_view clipboard) {
  std::string part(clipboard.substr(0, clipboard.find_first_of("\r\n")));
  for (char& ch : part) {
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  }
  return part;
}

bool TextFieldObject::PasteFits(std::string_view clipboard) const {
  std::string part = PastePart(clipboard);
  // The whole current text counts, even a selection that the paste would replace.
  return !part.empty() && TextLength() + static_cast<int>(part.size()) <= maxLength_;
}

void TextFieldObject::Paste(DrawContext) {
  if (!Editable()) return;
  plat::Answer answer = SendToParent(notify::kGetClipboardText, 0);
  const auto* clipboard = reinterpret_cast<const char*>(answer);
  if (!clipboard) return;
  if (!PasteFits(clipboard)) return;
  std::string part = PastePart(clipboard);
  std::string edited = text_;
  int at = caret_;
  if (HasSelection()) {
    at = SelectionLow();
    edited.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(SelectionHigh() - at));
  }
  edited.insert(static_cast<std::size_t>(at), part);
  edited.resize(std::min(edited.size(), static_cast<std::size_t>(maxLength_)));
  // The caret ends after the inserted text.
  CommitEdit(std::move(edited), at + static_cast<int>(part.size()));
}

int TextFieldObject::TypeCharacter(unsigned char character) {
  // A template accepts a character only where it has room and the right kind of place.
  if (template_) {
    // A template as long as the text blocks every character, even over a selection.
    int room = static_cast<int>(template_->size());
    if (TextLength() >= room) return 0;
    int place = HasSelection() ? SelectionLow() : caret_;
    // Past the template's end the last template character applies.
    char wanted = (*template_)[static_cast<std::size_t>(std::clamp(place, 0, room - 1))];
    if (wanted == kTemplateDigit && !(character >= '0' && character <= '9')) return 0;
    if (wanted == '.' && character != '.') return 0;
    if (wanted == ':' && character != ':') return 0;
  }
  std::string edited = text_;
  int at = caret_;
  if (HasSelection()) {
    at = SelectionLow();
    edited.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(SelectionHigh() - at));
  }
  // Overwrite mode still inserts at the end, where there is no character to replace.
  bool inserting = insertMode_ || at >= static_cast<int>(edited.size());
  // Any insertion at the maximum is refused, also an append in overwrite mode: the text and
  // its terminator must stay inside 256 bytes.
  if (inserting && static_cast<int>(edited.size()) >= maxLength_) return 0;
  if (inserting) {
    edited.insert(edited.begin() + at, static_cast<char>(character));
  } else {
    edited[static_cast<std::size_t>(at)] = static_cast<char>(character);
  }
  // The character counts as handled even when the filter refused the edit.
  if (!CommitEdit(std::move(edited), at + 1)) return 1;
  return 1;
}

int TextFieldObject::Char(int character, plat::Window window, int) {
  if (!Routable(window) || !Editable()) return 0;
  auto byte = static_cast<unsigned char>(character);
  // Enter completes the text through the filter when there is one, then tells the dialog.
  if (byte == control_char::kEnter) {
    if (filter_) {
      std::string completed = text_;
      if (filter_->Complete(completed) == InputFilter::kCompleted) {
        SetText(completed, DrawContext::Own());
      }
    }
    PostToParent(tn::kEnter);
    return 1;
  }
  switch (byte) {
    case control_char::kSelectAll:
      SelectAll(1, DrawContext::Own());
      return 1;
    case control_char::kCopy:
      if (HasSelection()) Copy();
      return 1;
    case control_char::kCut:
      if (HasSelection()) Cut();
      return 1;
    case control_char::kPaste:
      Paste(DrawContext::Own());
      return 1;
    default:
      break;
  }
  // Other control characters are left to the caller.
  if (byte < 32) return 0;
  // A full field takes no more characters in insert mode; the commands above still work on
  // it, so a full field can be selected and copied.
  if (insertMode_ && TextLength() >= maxLength_) return 0;
  return TypeCharacter(byte);
}

int TextFieldObject::KeyDown(int key, plat::Window window, int) {
  if (!Routable(window) || !Editable()) return 0;
  bool shift = plat::IsKeyDown(plat::key::kShift);
  bool control = plat::IsKeyDown(plat::key::kControl);
  switch (key) {
    case plat::key::kBack:
    // A selection is deleted by either key; Backspace at the start or Delete at the end is taken
    // without change.
    case plat::key::kDelete: {
      std::string edited = text_;
      int at = caret_;
      if (HasSelection()) {
        at = SelectionLow();
        edited.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(SelectionHigh() - at));
      } else if (key == plat::key::kBack) {
        if (at == 0) return 1;
        --at;
        edited.erase(static_cast<std::size_t>(at), 1);
      } else {
        if (at >= TextLength()) return 1;
        edited.erase(static_cast<std::size_t>(at), 1);
      }
      CommitEdit(std::move(edited), at);
      return 1;
    }
    case plat::key::kEnd:
      MoveCaret(TextLength(), shift);
      return 1;
    case plat::key::kRight:
      MoveCaret(caret_ + 1, shift);
      return 1;
    case plat::key::kHome:
      MoveCaret(0, shift);
      return 1;
    case plat::key::kLeft:
      // At position 0 the clamp in MoveCaret keeps the caret at 0.
      MoveCaret(caret_ - 1, shift);
      return 1;
    case plat::key::kInsert:
      // Shift+Insert pastes, Ctrl+Insert copies, and plain Insert toggles insert mode.
      if (shift) {
        Paste(DrawContext::Own());
      } else if (control) {
        Copy();
      } else {
        insertMode_ = !insertMode_;
      }
      return 1;
    default:
      return 0;
  }
}

// ---- mouse ----

int TextFieldObject::MouseDown(int x, int y, plat::Window window, int) {
  if (!Routable(window) || !HitTest(x, y, window)) return 0;
  // Any hit is reported, even outside the text rectangle or on a read-only field; only editable
  // text gets the caret and a selection drag.
  PostToParent(tn::kPressed);
  if (!TextRect().Contains({x, y}) || !Editable()) return 1;
  HideCaret();
  caret_ = CharacterAt(x);
  selectionStart_ = selectionEnd_ = caret_;
  dragMode_ = kDragMode;
  PostToParent(tn::kCaretPlaced);
  Redraw(DrawContext::Own());
  return 1;
}

int TextFieldObject::MouseMove(int x, int, int, plat::Window, int) {
  if (dragMode_ != kDragMode || !Editable()) return 0;
  plat::Rect box = TextRect();
  // Beyond either end the text scrolls one character per move.
  if (x < box.left && firstVisible_ > 0) {
    --firstVisible_;
  } else if (x >= box.right && firstVisible_ < TextLength()) {
    ++firstVisible_;
  }
  int at = CharacterAt(std::clamp(x, box.left, box.right));
  if (at != selectionEnd_ || at != caret_) {
    HideCaret();
    selectionEnd_ = caret_ = at;
  }
  Redraw(DrawContext::Own());
  return 1;
}

int TextFieldObject::MouseUp(int x, int y, plat::Window window, int) {
  if (!IsDescribed()) return 0;
  // Any release ends a selection drag, wherever it happens.
  dragMode_ = 0;
  return HitTest(x, y, window) ? 1 : 0;
}

int TextFieldObject::DoubleClick(int x, int y, plat::Window window) {
  // Only read-only fields report double clicks, and only inside the text rectangle.
  if (!Routable(window) || !IsReadOnly() || !TextRect().Contains({x, y})) return 0;
  PostToParent(tn::kReadOnlyDoubleClick);
  return 1;
}

int TextFieldObject::RightUp(int x, int y, plat::Window window, int) {
  if (!Editable() || !HitTest(x, y, window)) return 0;
  PostToParent(tn::kContextMenu);
  return 1;
}

}  // namespace lexo
