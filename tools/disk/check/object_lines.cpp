// The field maps of object lines, read with the program's own value readers.
#include "object_lines.h"

#include <cstring>

#include "common/faces.h"
#include "keyword_tables.h"
#include "window/value_readers.h"

namespace lexo::disk {
namespace {

// A reading position in a value: the readers return the comma that ends a field.
class Fields {
 public:
  // The cursor may be null; More then gives false, as it does at the end of the string.
  explicit Fields(const char* cursor) : cursor_(cursor) {}
  bool More() const { return cursor_ && *cursor_; }
  // Each reader returns the comma that ends its field, and Step moves the cursor past it to the
  // next field.
  plat::Rect Rect() {
    plat::Rect r;
    Step(ReadRect(cursor_, &r));
    return r;
  }
  std::string Quoted() {
    std::string text;
    // The 255 and 31 limits are handed to the program's readers unchanged.
    Step(ReadQuoted(cursor_, &text, 255));
    return text;
  }
  std::string Word() {
    std::string text;
    Step(ReadWord(cursor_, &text, 31));
    return text;
  }
  // The reader fills a 16-bit value, so results lie in -32768..32767.
  int Short() {
    std::int16_t n = 0;
    Step(ReadShort(cursor_, &n));
    return n;
  }
  const char* Cursor() const { return cursor_; }
  // Lets ListFields jump to a position it found by itself; a null position ends all further reads.
  void Set(const char* cursor) { cursor_ = cursor; }

 private:
  void Step(const char* comma) { cursor_ = lexo::NextField(comma); }
  const char* cursor_;
};

// The number of faces the program's face table lists for a behaviour kind word.
int Faces(std::string_view kindWord) {
  return static_cast<int>(FacesOfKind(kindWord).size());
}

// The fields are read in this order: bounds, skin, row, flags, mask and, for text buttons, a text
// rectangle. The skin's size comes from the bounds, so the picture is later judged against the
// button.
void Button(Fields& f, ObjectUse& use, int faces, bool withTextRect) {
  plat::Rect bounds = f.Rect();
  SkinUse skin;
  skin.name = f.Quoted();
  skin.row = f.Short();
  f.Short();  // flags
  skin.mask = f.Quoted();
  if (withTextRect) f.Rect();
  skin.width = bounds.Width();
  skin.height = bounds.Height();
  skin.faces = faces;
  // A skin is kept only when it names a picture or a mask.
  if (!skin.name.empty() || !skin.mask.empty()) use.skins.push_back(skin);
}

// The fields are read in this order: bounds, item rectangle, background, mode, then 3 numbers for
// mode 1, 4 for mode 2 or none otherwise, then the vertical and horizontal scroller keys.
void ListFields(Fields& f, ObjectUse& use, int type) {
  f.Rect();  // bounds
  // The item rectangle's position is saved before it is read, because column lists find their
  // columns by counting commas from it.
  const char* itemRect = f.Cursor();
  f.Rect();
  use.files.push_back(f.Quoted());
  int mode = f.Short();
  for (int i = 0; i < (mode == 1 ? 3 : mode == 2 ? 4 : 0); ++i) f.Short();
  std::string vertical = f.Word();
  std::string horizontal = f.Word();
  // Only the vertical scroller is marked as read with scale numbers, and only when the mode is 1
  // or more.
  if (!vertical.empty()) use.subKeys.push_back({"SCROLLER", vertical, 4, mode >= 1});
  if (!horizontal.empty()) use.subKeys.push_back({"SCROLLER", horizontal, 4, false});
  if (type == FindWord(kTypeWords, "MTPLIST") || type == FindWord(kTypeWords, "MHWLIST")) {
    // Columns start after the eighth comma following the item rectangle's closing brace.
    const char* brace = itemRect ? std::strchr(itemRect, '}') : nullptr;
    const char* at = brace;
    // With no closing brace, or fewer than eight commas after it, the cursor becomes null and the
    // column fields read as empty.
    for (int i = 0; at && i < 8; ++i) at = std::strchr(at + 1, ',');
    f.Set(at ? at + 1 : nullptr);
  }
  if (type == FindWord(kTypeWords, "MLIST") || type == FindWord(kTypeWords, "MTPLIST") ||
      type == FindWord(kTypeWords, "MHWLIST")) {
    f.Short();
    int columns = f.Short();
    // At most 64 column rectangles are read, however large the count.
    for (int i = 0; i < columns && i < 64; ++i) f.Rect();
    if (type == FindWord(kTypeWords, "MLIST")) {
      for (int i = 0; i < 4; ++i) {
        std::string name = f.Quoted();
        // The second name is kept with the list, not read as a file by the object.
        if (i != 1) use.files.push_back(name);
      }
    }
  }
}

// The fields are read in this order: bounds, track, three scale numbers when scaled, picture, five
// button keys, and an extra file for the RISK kind.
void Scroller(Fields& f, ObjectUse& use, bool scaled, bool risk) {
  f.Rect();
  f.Rect();
  if (scaled) {
    for (int i = 0; i < 3; ++i) f.Short();
  }
  use.files.push_back(f.Quoted());
  for (int i = 0; i < 5; ++i) {
    std::string key = f.Word();
    if (!key.empty()) use.subKeys.push_back({"BUTTON", key, 4, false});
  }
  if (risk) use.files.push_back(f.Quoted());
}

void TypeFields(Fields& f, ObjectUse& use) {
  const std::string& t = use.typeWord;
  if (t == "BUTTON" || t == "STICK" || t == "ESCAPE" || t == "CHANGE" || t == "EXCHANGE" ||
      t == "CHECK") {
    // These kinds take their face count from their own type word; BUTTONTEXT below uses BUTTON's
    // faces and also reads a text rectangle.
    Button(f, use, Faces(t), false);
  } else if (t == "BUTTONTEXT") {
    Button(f, use, Faces("BUTTON"), true);
  } else if (t == "RADIO" || t == "RADIO_UNCHECKED") {
    f.Rect();
    int n = f.Short();
    for (int i = 0; i < n && i < 256; ++i) {
      std::string key = f.Word();
      // RADIO keys are recorded with 5 faces and RADIO_UNCHECKED keys with 7; at most 256 keys are
      // read.
      if (!key.empty()) use.subKeys.push_back({"BUTTON", key, t == "RADIO" ? 5 : 7, false});
    }
  } else if (t == "EDIT" || t == "STATIC") {
    f.Rect();
    f.Rect();
    use.files.push_back(f.Quoted());
  } else if (t == "FRAME") {
    f.Rect();
    use.files.push_back(f.Quoted());
  } else if (t == "COMBO") {
    f.Rect();
    use.files.push_back(f.Quoted());
    std::string edit = f.Word(), button = f.Word(), list = f.Word();
    if (!edit.empty()) use.subKeys.push_back({"EDIT", edit, 4, false});
    if (!button.empty()) use.subKeys.push_back({"BUTTON", button, 4, false});
    if (!list.empty()) use.subKeys.push_back({"LIST", list, 4, false});
  } else if (t == "FOLDER") {
    f.Rect();
    use.files.push_back(f.Quoted());
    // Four numbers come before a folder's tab count, which is capped at 256 reads.
    for (int i = 0; i < 4; ++i) f.Short();
    int n = f.Short();
    for (int i = 0; i < n && i < 256; ++i) {
      std::string key = f.Word();
      if (!key.empty()) use.subKeys.push_back({"SUBFOLDER", key, 4, false});
    }
  } else if (t == "BOUNDS") {
    f.Rect();
    f.Rect();
    for (int i = 0; i < 3; ++i) use.files.push_back(f.Quoted());
  } else if (t == "TIMELINE") {
    f.Rect();
    use.files.push_back(f.Quoted());
    use.files.push_back(f.Quoted());
  } else if (t == "SCROLLH" || t == "SCROLLV") {
    Scroller(f, use, false, false);
  } else if (t == "SCROLLVS" || t == "SCROLLHS" || t == "SCROLLSPEED" || t == "SCROLLSPEEDV") {
    Scroller(f, use, true, false);
  } else if (t == "SCROLLHSRISK") {
    Scroller(f, use, true, true);
  } else if (t == "LIST" || t == "MLIST" || t == "LISTHW" || t == "LISTTP" || t == "MTPLIST" ||
             t == "MHWLIST") {
    ListFields(f, use, use.type);
  }
  // Absent or empty name fields leave empty strings; these are removed so they never count as
  // files.
  std::erase(use.files, std::string());
}

}  // namespace

// The type, name and action come first as quoted fields. An empty action gives 0; any other action
// gives its position in the action table.
ObjectUse ParseObjectLine(const std::string& value) {
  ObjectUse use;
  Fields f(value.c_str());
  use.typeWord = f.Quoted();
  use.type = FindWord(kTypeWords, use.typeWord);
  use.name = f.Quoted();
  use.actionWord = f.Quoted();
  use.action = use.actionWord.empty() ? 0 : FindWord(kActionWords, use.actionWord);
  use.described = f.More();
  // The type fields are read only when text follows the action, the type has a table position
  // above 0 and the type is not refused.
  if (use.described && use.type > 0 && !IsRefusedType(use.type)) TypeFields(f, use);
  return use;
}

// The shared section chooses the field map. LIST values use the plain LIST map, so no columns are
// read. Other sections leave the use empty except for described.
ObjectUse ParseSharedValue(const SubKeyUse& sub, const std::string& value) {
  ObjectUse use;
  use.described = !value.empty();
  Fields f(value.c_str());
  if (sub.section == "BUTTON") {
    Button(f, use, sub.faces, false);
  } else if (sub.section == "EDIT") {
    f.Rect();
    f.Rect();
    use.files.push_back(f.Quoted());
  } else if (sub.section == "LIST") {
    ListFields(f, use, FindWord(kTypeWords, "LIST"));
  } else if (sub.section == "SCROLLER") {
    Scroller(f, use, sub.scaled, false);
  } else if (sub.section == "SUBFOLDER") {
    f.Rect();
    f.Rect();
    use.files.push_back(f.Quoted());
  }
  std::erase(use.files, std::string());
  return use;
}

}  // namespace lexo::disk
