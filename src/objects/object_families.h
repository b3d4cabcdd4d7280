// What a dialog asks of particular object families beyond the common operations. The families
// implement these small interfaces; the dialog reaches them with dynamic_cast and does nothing
// for an object that lacks one.
#pragma once

#include <string>
#include <string_view>

#include "objects/interface_object.h"
#include "window/dib.h"

namespace lexo {

// Composite objects whose parts send notifications of their own: a part at an address.
class CompositeFamily {
 public:
  virtual ~CompositeFamily() = default;
  virtual InterfaceObject* PartAt(const void* address) const = 0;
};

// Combo boxes: their drop-down list.
class ComboFamily {
 public:
  virtual ~ComboFamily() = default;
  virtual void CloseDropDown() = 0;
  // An open drop-down shows the combo's current selection.
  virtual void FollowSelection() = 0;
};

// Tab folders.
class FolderFamily {
 public:
  virtual ~FolderFamily() = default;
  virtual int PageCount() const = 0;
  virtual int CurrentPage() const = 0;
  virtual void ShowPage(int page) = 0;
};

// Text fields, editable or read-only.
class TextFieldFamily {
 public:
  virtual ~TextFieldFamily() = default;
  virtual void HideCaret() = 0;
  virtual void SetText(std::string_view text, DrawContext redraw) = 0;
  virtual void SelectAll() = 0;
  // What the text field's context menu needs to know.
  virtual bool HasSelection() const = 0;
  virtual bool WhollySelected() const = 0;
  virtual int TextLength() const = 0;
  virtual int Capacity() const = 0;
  // Whether what a paste of the clipboard text would insert fits.
  virtual bool PasteFits(std::string_view clipboard) const = 0;
  virtual void CopySelection() = 0;
  virtual void CutSelection() = 0;
  virtual void Paste() = 0;
};

// Lists of every kind.
class ListFamily {
 public:
  virtual ~ListFamily() = default;
  virtual int ItemCount() const = 0;
  virtual int CurrentItem() const = 0;
  virtual std::string ItemText(int item) const = 0;
  // The item whose text matches, or -1.
  virtual int FindItem(std::string_view text) = 0;
  // Scrolls so that the item stands in the middle of the visible rows.
  virtual void CentreItem(int item) = 0;
  virtual void SelectItem(int item) = 0;
  // Selects the item again, scrolled so that it keeps its distance from the top row.
  virtual void ReselectKeepingRow(int item) = 0;
  // Word-wheel lists: narrows the entries to those matching the words of the text.
  virtual void SearchWords(std::string_view text) = 0;
};

// Objects that show a picture: its name as the description gave it and its pixels.
class PictureFamily {
 public:
  virtual ~PictureFamily() = default;
  virtual std::string PictureName() const = 0;
  virtual const Dib* PicturePixels() const = 0;
};

// Topic views: their panes, the first and second of which may show a picture.
class TopicViewFamily {
 public:
  virtual ~TopicViewFamily() = default;
  virtual InterfaceObject* Pane(int index) const = 0;
};

// Topic panes: what is selected (bit 4 text, bit 2 title) and the pane's second set of flags.
class TopicPaneFamily {
 public:
  virtual ~TopicPaneFamily() = default;
  virtual int SelectionFlags() const = 0;
  virtual int SecondFlags() const = 0;
};

// Objects that can put their content on the clipboard.
class ClipboardFamily {
 public:
  virtual ~ClipboardFamily() = default;
  virtual std::string ClipboardText() const = 0;
};

}  // namespace lexo
