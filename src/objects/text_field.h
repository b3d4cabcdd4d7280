// Text fields: the single-line fields of dialogs, drawn by the program with caret, selection,
// insert and overwrite modes, clipboard commands through the dialog, an input template and
// an input filter. STATIC is the same field made read-only; combo boxes show their choice in
// one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "objects/input_filter.h"
#include "objects/interface_object.h"
#include "objects/object_families.h"
#include "plat/font.h"
#include "window/picture_store.h"

namespace lexo {

namespace text_field_kind {
inline constexpr int kEditable = 0;  // EDIT
inline constexpr int kReadOnly = 1;  // STATIC
}  // namespace text_field_kind

// What text fields tell their dialog.
namespace text_field_notify {
inline constexpr std::uint32_t kCaretPlaced = 41;  // a press placed the caret; a drag may follow
inline constexpr std::uint32_t kChanged = 42;
inline constexpr std::uint32_t kEnter = 43;
inline constexpr std::uint32_t kReadOnlyDoubleClick = 44;
inline constexpr std::uint32_t kContextMenu = 45;  // right button released on an editable field
inline constexpr std::uint32_t kPressed = 46;
}  // namespace text_field_notify

// Characters the keyboard layer makes of Ctrl and a letter key, whatever the key map.
namespace control_char {
inline constexpr int kSelectAll = 1;  // Ctrl+A
inline constexpr int kCopy = 3;       // Ctrl+C
inline constexpr int kPaste = 22;     // Ctrl+V
inline constexpr int kCut = 24;       // Ctrl+X
inline constexpr int kEnter = 13;
}  // namespace control_char

class TextFieldObject : public InterfaceObject, public TextFieldFamily {
 public:
  static constexpr int kMaxLength = 255;
  // Word break, vertical centring and horizontal centring.
  static constexpr std::uint32_t kDefaultDisplayFormat = 21;
  static constexpr plat::Colour kTextColour = 0x000000;
  static constexpr plat::Colour kBackColour = 0xFFFFFF;
  static constexpr plat::Colour kSelectedText = 0xFFFFFF;
  static constexpr plat::Colour kSelectedBack = 0x5E7028;
  static constexpr int kDragMode = 41;
  // Template characters: a digit, a period, a colon; anything else accepts any character.
  static constexpr char kTemplateDigit = '9';

  // Reads bounds, text rectangle and background picture.
  TextFieldObject(plat::Window parent, const char* description, std::string_view dataDir, int kind,
                  int maxLength = kMaxLength);
  ~TextFieldObject() override;

  // The three operations fields add: switching to read-only hides the caret and clears the
  // selection; the shared filter; completing the text through the filter.
  virtual void SetReadOnly(int kind);
  virtual void SetFilter(SharedInputFilter filter);
  virtual void Complete();

  // Stores at most the maximum length; a text the filter refuses is not stored. The caret goes
  // to the end of an editable field and to the start of a read-only one.
  void SetText(std::string_view text, DrawContext redraw) override;
  const std::string& Text() const { return text_; }
  void GetText(std::string& out) const override;
  // Caret to 0; with flag 1 the whole text is selected, with 0 nothing.
  void SelectAll(int flag, DrawContext redraw);
  // Puts the selection on the clipboard through the dialog (81).
  void Copy();
  void Cut();
  // Replaces the selection with the clipboard text (82) up to its first line end.
  void Paste(DrawContext redraw);
  // Null: the interface font.
  void SetFont(std::shared_ptr<const plat::Font> font, DrawContext redraw);
  // which 0: text and background colours; 2: the selection's.
  void SetColours(int which, plat::Colour text, plat::Colour back, DrawContext redraw);
  // An empty template is ignored.
  void SetTemplate(std::string_view pattern);
  void SetInsertMode(bool insert) { insertMode_ = insert; }
  // Mode 1 draws the whole text with the format into the text rectangle, without editing view.
  void SetDisplayMode(int mode, std::uint32_t format, DrawContext redraw);
  plat::Size TextExtent() const;
  void ShowCaret();
  void ToggleCaret();

  // The part of a clipboard text a paste inserts: up to the first line end, other control
  // characters as blanks.
  static std::string PastePart(std::string_view clipboard);

  bool IsReadOnly() const { return kind_ == text_field_kind::kReadOnly; }
  int Caret() const { return caret_; }
  int SelectionStart() const { return selectionStart_; }
  int SelectionEnd() const { return selectionEnd_; }
  bool InsertMode() const { return insertMode_; }
  int FirstVisible() const { return firstVisible_; }
  bool CaretShown() const { return caretShown_; }
  int MaxLength() const { return maxLength_; }
  const std::optional<std::string>& Template() const { return template_; }
  const SharedInputFilter& Filter() const { return filter_; }
  // Client coordinates.
  plat::Rect TextRect() const { return textRect_.Offset(bounds_.left, bounds_.top); }
  const std::shared_ptr<const plat::Font>& CurrentFont() const;

  // TextFieldFamily, for the dialog's context menu and caret timer.
  void HideCaret() override;
  void SelectAll() override { SelectAll(1, DrawContext::Own()); }
  bool HasSelection() const override { return selectionStart_ != selectionEnd_; }
  bool WhollySelected() const override;
  int TextLength() const override { return static_cast<int>(text_.size()); }
  int Capacity() const override { return maxLength_; }
  bool PasteFits(std::string_view clipboard) const override;
  void CopySelection() override { Copy(); }
  void CutSelection() override { Cut(); }
  void Paste() override { Paste(DrawContext::Own()); }

  void Draw(DrawContext context) override;
  int MouseDown(int x, int y, plat::Window window, int flag) override;
  int MouseUp(int x, int y, plat::Window window, int flag) override;
  int MouseMove(int x, int y, int keys, plat::Window window, int flag) override;
  int DoubleClick(int x, int y, plat::Window window) override;
  int RightUp(int x, int y, plat::Window window, int flag) override;
  int Char(int character, plat::Window window, int flag) override;
  int KeyDown(int key, plat::Window window, int flag) override;
  int Timer(int id, int flag) override;

 private:
  bool Editable() const;
  bool CaretAllowed() const;
  int Width(int from, int to) const;
  int CaretX() const;
  int CharacterAt(int x) const;
  // The first visible character moves until the caret is in view; true when it moved.
  bool BringCaretIntoView();
  void DrawCaretLine();
  void Redraw(DrawContext redraw);
  // The selection as an ordered pair.
  int SelectionLow() const { return std::min(selectionStart_, selectionEnd_); }
  int SelectionHigh() const { return std::max(selectionStart_, selectionEnd_); }
  // Stores an edited text when the filter accepts it, posts 42 and redraws; false (and
  // nothing changed) when it refuses.
  bool CommitEdit(std::string edited, int caret);
  void MoveCaret(int position, bool extend);
  int TypeCharacter(unsigned char character);

  std::string text_;
  std::optional<std::string> template_;
  SharedInputFilter filter_;
  int maxLength_;
  int displayMode_ = 0;
  std::uint32_t displayFormat_ = kDefaultDisplayFormat;
  int caret_ = 0;
  bool insertMode_ = true;
  int firstVisible_ = 0;
  bool caretShown_ = false;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  StoredPicture* background_ = nullptr;
  plat::Rect textRect_;  // relative to the bounds
  std::shared_ptr<const plat::Font> font_;
  plat::Colour textColour_ = kTextColour;
  plat::Colour backColour_ = kBackColour;
  plat::Colour selectedText_ = kSelectedText;
  plat::Colour selectedBack_ = kSelectedBack;
};

}  // namespace lexo
