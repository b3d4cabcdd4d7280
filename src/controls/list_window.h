// The list window: a vertical list of row entries with its own skinned look, a keyboard cursor,
// hover highlight, choose boxes and group switches. It reports every user action to an owner
// window and scrolls with the platform's scroll bar, a ScrollBar, or (ObjectListWindow) an
// ObjectScrollBar that narrows the list while it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list_description.h"
#include "controls/list_entry.h"
#include "controls/scroll_bar.h"
#include "plat/canvas.h"
#include "plat/device_bitmap.h"
#include "window/default_window.h"
#include "window/ptr_list.h"

namespace lexo {

inline constexpr const char* kListWindowClassName = "ListWindowClass";
inline constexpr int kListScrollBarId = 100;           // the ScrollBar of a SCROLLER line
inline constexpr plat::Colour kDefaultFramePen = 127;  // dark red

// How SetCurrentRow scrolls to the row.
namespace current_mode {
inline constexpr int kJustVisible = 0;
inline constexpr int kAtTop = 1;
inline constexpr int kCentred = 2;
}  // namespace current_mode

class ListWindow : public DefaultWindowClass {
 public:
  // Margins start as the whole client area; a background of kNoColour means the system window
  // colour.
  ListWindow(int x, int y, int width, int height, plat::Window parent, int capacity, int growth,
             ListColour background);
  ~ListWindow() override;

  const char* ClassName() const override { return kListWindowClassName; }
  void SetActive(int flag) override;
  Answer OnDestroy(FirstParam first, SecondParam second) override;
  Answer OnPaint(FirstParam first, SecondParam second) override;
  Answer OnEraseBackground(FirstParam first, SecondParam second) override;
  Answer OnMouseMove(FirstParam first, SecondParam second) override;
  Answer OnLeftDown(FirstParam first, SecondParam second) override;
  Answer OnLeftDouble(FirstParam first, SecondParam second) override;
  Answer OnKeyDown(FirstParam first, SecondParam second) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;

  virtual void PaintList(plat::Canvas& canvas);
  virtual void PaintBackground(plat::Canvas& canvas);
  // Guide lines through the indentation cells and group switches, drawn with the caller's pen.
  virtual void PaintTreeLines(plat::Canvas& canvas);
  // 0 for right or bottom keeps that margin.
  virtual void SetMargins(int left, int top, int right, int bottom);
  // 1 when the row was taken as the top row.
  virtual int SetTopRow(int row);
  virtual int CentreRow(int row);
  virtual void Relayout();
  // The index the entry got, or -1 (the entry is then dropped).
  virtual int InsertEntry(std::unique_ptr<EntryStruct> entry, bool sorted, bool relayout);
  // An index at the count appends.
  virtual int InsertEntryAt(int index, std::unique_ptr<EntryStruct> entry, bool relayout);
  virtual int DeleteEntry(int index, bool relayout);
  virtual void ShowList(int mode);

  void Clear();
  // Moves the cursor without asking the owner; mode as in current_mode.
  int SetCurrentRow(int row, int mode);

  // The header's BACKGROUND, SPACE and SCROLLER wishes.
  void SetBackground(const ListAppearance& appearance);
  void SetSpace(const ListAppearance& appearance);
  virtual void SetScroller(std::string_view description, std::string_view dataDir);
  void ApplyAppearance(const ListAppearance& appearance, std::string_view dataDir);

  int Count() const { return entries_.Count(); }
  EntryStruct* Entry(int row) const;
  int TopRow() const { return topRow_; }
  int LastRow() const { return lastRow_; }
  bool AllFit() const { return allFit_; }
  int CurrentRow() const { return currentRow_; }
  EntryStruct* HotEntry() const { return hotEntry_; }
  int MaxTopRow() const { return maxTop_; }
  int RowSpacing() const { return rowSpacing_; }
  plat::Rect Margins() const { return {marginLeft_, marginTop_, marginRight_, marginBottom_}; }
  // A visible row's rectangle in client coordinates (empty for rows not shown).
  plat::Rect RowRect(int row) const;
  // The visible row at a client point, or -1.
  int RowAt(plat::Point client) const;
  bool HoldsCapture() const { return holdsCapture_; }

  void SetNoPartialRow(bool on) { noPartialRow_ = on; }
  void SetMultiChoice(bool on) { multiChoice_ = on; }
  bool MultiChoice() const { return multiChoice_; }
  void SetCompactRows(bool on) { compactRows_ = on; }
  bool CompactRows() const { return compactRows_; }
  void SetListId(int id) { listId_ = static_cast<std::int16_t>(id); }
  int ListId() const { return listId_; }
  void SetOwnerWindow(plat::Window owner) { ownerWindow_ = owner; }
  plat::Window OwnerWindow() const { return ownerWindow_; }
  void SetFrameHot(bool on) { frameHot_ = on; }
  ListColour BackgroundColour() const { return backgroundColour_; }
  ListColour CurrentColour() const { return currentColour_; }
  plat::Colour FrameColour() const { return frameColour_; }
  bool FrameHot() const { return frameHot_; }
  plat::Window SystemScrollBar() const { return systemScrollBar_; }
  int SystemScrollBarWidth() const { return systemScrollBarWidth_; }
  ScrollBar* SkinScrollBar() const { return skinScrollBar_.get(); }

 protected:
  // Sets every kind of scroll bar the list has to the range that ends at `maxTop`.
  virtual void UpdateScrollBars(int maxTop);
  // The first TEXT column's left edge to the row's right edge, relative to the row area.
  plat::Rect TextPart(int row) const;
  Answer SendOwner(std::uint32_t code, FirstParam first, SecondParam second);
  SecondParam Packed(int value) const;
  // Moves the cursor to a row after the owner agreed (the 0x0465 pair); false on a veto.
  bool MoveCursorAsked(int row);
  void DropHot();
  void ToggleSelected(int row);
  void SetGroupOpen(int row, bool open);
  void LineScroll(int delta);
  void Repaint();

  PtrList<EntryStruct> entries_;  // owned
  std::vector<int> rowY_;         // y of each visible row in the row area, from topRow_
  int topRow_ = 0;
  int lastRow_ = -1;
  int maxTop_ = 0;
  bool allFit_ = true;
  bool noPartialRow_ = false;
  std::int16_t rowSpacing_ = 0;
  int currentRow_ = 0;
  EntryStruct* hotEntry_ = nullptr;
  bool holdsCapture_ = false;
  bool multiChoice_ = true;
  bool compactRows_ = false;
  std::int16_t listId_ = 0;
  plat::Window ownerWindow_;
  int marginLeft_ = 0;
  int marginTop_ = 0;
  int marginRight_ = 0;
  int marginBottom_ = 0;
  ListColour backgroundColour_ = kNoColour;
  ListColour currentColour_ = kNoColour;
  PictureRef backgroundPicture_;
  PictureRef currentPicture_;
  PictureRef selectedPicture_;
  PictureRef separatorPicture_;
  plat::Colour frameColour_ = kDefaultFramePen;
  bool frameHot_ = false;
  plat::Window systemScrollBar_;
  int systemScrollBarWidth_ = 0;
  std::unique_ptr<ScrollBar> skinScrollBar_;
  plat::DeviceBitmap buffer_;  // the client area, painted here first
};

// A list that scrolls with an ObjectScrollBar at its right edge and narrows itself by the bar's
// width while the bar shows.
class ObjectListWindow : public ListWindow {
 public:
  // The scroller's value and the description file whose BUTTON section holds its parts; an
  // empty value keeps the platform's scroll bar.
  ObjectListWindow(std::string_view scrollerValue, std::string_view descriptionFile,
                   std::string_view dataDir, int x, int y, int width, int height,
                   plat::Window parent, int capacity, int growth, ListColour background);
  ~ObjectListWindow() override;

  void SetActive(int flag) override;
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override;
  // A SCROLLER line is ignored while the list has its object scroll bar.
  void SetScroller(std::string_view description, std::string_view dataDir) override;

  virtual void UpdateObjectScrollBar(int maxTop);
  virtual Answer OnListNotify(int code, SecondParam value);

  ObjectScrollBar* GetObjectScrollBar() const { return objectScrollBar_.get(); }

 protected:
  void UpdateScrollBars(int maxTop) override;

 private:
  std::unique_ptr<ObjectScrollBar> objectScrollBar_;
};

}  // namespace lexo
