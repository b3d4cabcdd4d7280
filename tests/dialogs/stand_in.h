// A stand-in for the object families that are not built yet: it records what the dialog asks
// of it and answers with what the test set.
#pragma once

#include <string>
#include <vector>

#include "objects/interface_object.h"
#include "objects/object_families.h"

namespace lexo::testing {

// Implements every family interface, so one object can stand for any kind. Most operations only
// append a call name to calls and answer from the public fields the test filled in.
class StandIn : public InterfaceObject,
                public ListFamily,
                public TextFieldFamily,
                public ComboFamily,
                public FolderFamily,
                public PictureFamily,
                public TopicPaneFamily,
                public TopicViewFamily,
                public ClipboardFamily {
 public:
  // The description text is just the bounds, e.g. {10,20,110,44} becomes "{10,20,110,44}".
  StandIn(plat::Window parent, plat::Rect bounds, int classCode = 0)
      : InterfaceObject(parent, Describe(bounds).c_str(), 0, 0, classCode) {}

  // Every recorded operation in order, including its argument where one is appended, e.g. "KeyDown
  // 13".
  std::vector<std::string> calls;
  int answer = 0;  // what input operations answer
  // Text fields
  std::string text;
  int selectionStart = 0;
  int selectionEnd = 0;
  // The limit PasteFits checks against.
  int capacity = 255;
  // Lists
  std::vector<std::string> items;
  int current = 0;
  // Folders
  int pages = 0;
  int page = 0;
  // Pictures and panes
  std::string pictureName;
  Dib pixels;
  int selectionFlags = 0;
  int secondFlags = 0;
  InterfaceObject* panes[2] = {nullptr, nullptr};

  void Draw(DrawContext context) override {
    // A false context is ignored without recording a call.
    if (!context) return;
    calls.push_back("Draw");
    FinishDraw();
  }
  int MouseDown(int, int, plat::Window, int) override { return Record("MouseDown"); }
  int MouseUp(int, int, plat::Window, int) override { return Record("MouseUp"); }
  int MouseMove(int, int, int, plat::Window window, int) override {
    // A null window is logged under a separate name, so tests can tell the two cases apart.
    return Record(window ? "MouseMove" : "MouseMoveNowhere");
  }
  int DoubleClick(int, int, plat::Window) override { return Record("DoubleClick"); }
  int RightUp(int, int, plat::Window, int) override { return Record("RightUp"); }
  int Char(int character, plat::Window, int) override {
    return Record("Char " + std::to_string(character));
  }
  int KeyDown(int key, plat::Window, int) override {
    return Record("KeyDown " + std::to_string(key));
  }
  int Timer(int id, int) override { return Record("Timer " + std::to_string(id)); }
  int Notify(plat::Window, std::uint32_t code, plat::SecondParam, int) override {
    return Record("Notify " + std::to_string(code));
  }
  void GetText(std::string& out) const override { out = text; }

  // ListFamily
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int CurrentItem() const override { return current; }
  std::string ItemText(int item) const override {
    // Out-of-range items, negative ones included, give an empty string rather than failing.
    return item >= 0 && item < ItemCount() ? items[static_cast<std::size_t>(item)] : std::string();
  }
  // Gives the first exact match, or -1 if none matches. The call is recorded either way.
  int FindItem(std::string_view wanted) override {
    calls.push_back("FindItem");
    for (int i = 0; i < ItemCount(); ++i) {
      if (items[static_cast<std::size_t>(i)] == wanted) return i;
    }
    return -1;
  }
  void CentreItem(int item) override { calls.push_back("CentreItem " + std::to_string(item)); }
  void SelectItem(int item) override {
    current = item;
    calls.push_back("SelectItem " + std::to_string(item));
  }
  void ReselectKeepingRow(int item) override {
    calls.push_back("ReselectKeepingRow " + std::to_string(item));
  }
  void SearchWords(std::string_view) override { calls.push_back("SearchWords"); }
  // TextFieldFamily
  void HideCaret() override { calls.push_back("HideCaret"); }
  // Replaces the text without recording a call and ignores the draw context. The selection range
  // is left as it was.
  void SetText(std::string_view value, DrawContext) override { text = std::string(value); }
  void SelectAll() override {
    selectionStart = 0;
    selectionEnd = static_cast<int>(text.size());
    calls.push_back("SelectAll");
  }
  bool HasSelection() const override { return selectionEnd > selectionStart; }
  // Empty text with the default range 0..0 counts as wholly selected, even though HasSelection is
  // false.
  bool WhollySelected() const override {
    return selectionStart == 0 && selectionEnd == static_cast<int>(text.size());
  }
  int TextLength() const override { return static_cast<int>(text.size()); }
  int Capacity() const override { return capacity; }
  bool PasteFits(std::string_view clip) const override {
    // With the default capacity, 250 characters plus a 5-character clip fits (255), and a
    // 6-character clip does not.
    return TextLength() + static_cast<int>(clip.size()) <= capacity;
  }
  void CopySelection() override { calls.push_back("Copy"); }
  void CutSelection() override { calls.push_back("Cut"); }
  void Paste() override { calls.push_back("Paste"); }
  // ComboFamily
  void CloseDropDown() override { calls.push_back("CloseDropDown"); }
  void FollowSelection() override { calls.push_back("FollowSelection"); }
  // FolderFamily
  int PageCount() const override { return pages; }
  int CurrentPage() const override { return page; }
  void ShowPage(int next) override {
    page = next;
    calls.push_back("ShowPage " + std::to_string(next));
  }
  // PictureFamily
  std::string PictureName() const override { return pictureName; }
  // An empty Dib is reported as no pixels at all.
  const Dib* PicturePixels() const override { return pixels.IsEmpty() ? nullptr : &pixels; }
  // TopicPaneFamily, TopicViewFamily, ClipboardFamily
  int SelectionFlags() const override { return selectionFlags; }
  int SecondFlags() const override { return secondFlags; }
  // Only the lowest bit picks the pane: index 2 gives panes[0], and -1 gives panes[1].
  InterfaceObject* Pane(int index) const override { return panes[index & 1]; }
  // The whole text, not just the selected range.
  std::string ClipboardText() const override { return text; }

  // Whole-string comparison: "Char 65" matches only that exact entry, never a plain "Char".
  bool Got(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }

 private:
  static std::string Describe(plat::Rect b) {
    return "{" + std::to_string(b.left) + "," + std::to_string(b.top) + "," +
           std::to_string(b.right) + "," + std::to_string(b.bottom) + "}";
  }
  // Every recorded operation answers with the same test-set value.
  int Record(std::string call) {
    calls.push_back(std::move(call));
    return answer;
  }
};

}  // namespace lexo::testing
