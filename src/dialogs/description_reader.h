// The reader of interface descriptions: the dialog keys of a section (frame pictures, border,
// size) and the object table built from its OBJECTS list, one object per key.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/popup_create_info.h"
#include "objects/interface_object.h"
#include "window/value_readers.h"

namespace lexo {

// Numbered from 0; the number is the object's type and its routing in the dialog.
inline constexpr std::array<std::string_view, 37> kObjectTypeWords = {
    "EMPTY",        "BUTTON",   "STICK",           "ESCAPE",    "CHANGE",       "EXCHANGE",
    "CHECK",        "RADIO",    "RADIO_UNCHECKED", "EDIT",      "STATIC",       "LIST",
    "MLIST",        "LISTHW",   "FRAME",           "COMBO",     "BUTTONTEXT",   "SCROLLSPEED",
    "SCROLLSPEEDV", "TIMELINE", "BOUNDS",          "FOLDER",    "LISTTP",       "SCROLLH",
    "SCROLLV",      "SCROLLVS", "SCROLLHS",        "MTPLIST",   "MHWLIST",      "LISTRECT",
    "LISTCIRCLE",   "LISTROW",  "LISTGRAFIK",      "LISTROW3D", "SCROLLHSRISK", "LISTROWPARAM",
    "FOLDERRGN"};

// A released object with action n reports code 1000 + n to its dialog.
inline constexpr std::array<std::string_view, 20> kActionWords = {
    "EMPTY", "GO",    "COLLAPS", "EXPAND", "CLOSE", "NEXT",  "PREV", "SET",  "RESET", "HELP1",
    "HELP2", "HELP3", "HELP4",   "HELP5",  "LEFT",  "RIGHT", "UP",   "DOWN", "NEAR",  "FAR"};

namespace action {
inline constexpr int kEmpty = 0;
inline constexpr int kGo = 1;
inline constexpr int kCollaps = 2;
inline constexpr int kExpand = 3;
inline constexpr int kClose = 4;
inline constexpr int kNext = 5;
inline constexpr int kPrev = 6;
inline constexpr int kSet = 7;
inline constexpr int kReset = 8;
}  // namespace action

// Profile buffers: dialog keys, OBJECTS and values of shared sections; object values.
inline constexpr std::size_t kDialogKeyBuffer = 256;
inline constexpr std::size_t kObjectValueBuffer = 512;

struct ObjectEntry {
  std::unique_ptr<InterfaceObject> object;
  int type = 0;
  std::string name;  // at most 63 characters
  int action = 0;
};

// The objects of a dialog in OBJECTS order, then the ones the dialog's code adds itself.
// Entries never move once added, so handlers may hold indexes across calls.
class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(std::size_t described, int reserved);

  int Count() const { return static_cast<int>(entries_.size()); }
  std::size_t Capacity() const { return capacity_; }
  int Reserved() const { return reserved_; }
  ObjectEntry& operator[](int index) { return entries_[static_cast<std::size_t>(index)]; }
  const ObjectEntry& operator[](int index) const {
    return entries_[static_cast<std::size_t>(index)];
  }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // An object the reader built; false when the described part is full.
  bool AddDescribed(ObjectEntry entry);
  // An object the dialog's code built; false past the reserved count.
  bool AddReserved(int type, std::string_view name, int action,
                   std::unique_ptr<InterfaceObject> object);
  // The object of the first entry of that name, or null.
  InterfaceObject* Find(std::string_view name) const;
  // The index of the entry holding the object at that address, or -1. Addresses come from
  // notifications and are compared, never followed, before they are found here.
  int IndexOf(const void* address) const;

 private:
  std::vector<ObjectEntry> entries_;
  std::size_t capacity_ = 0;
  std::size_t described_ = 0;
  int reserved_ = 0;
  int reservedUsed_ = 0;
};

// The SIZE key placed in the work area: centred where it fits, else from the work area's edge
// and at least the minimum. A width or height below 0 counts as 0.
plat::Placement PlaceFromSize(const WindowSize& size);

// Reads CAPTION, STARTCAPTION, BACKGROUND, BORDER, SIZEBORDER, VALUEBORDER and SIZE of the
// record's section into the record. Picture names get `dataDir` in front.
void ReadDialogKeys(PopupCreateInfo& record, std::string_view dataDir);

// The "bad initialization line" report of a key that built nothing.
std::string BadLineText(std::string_view key, std::string_view section);

// Builds the objects named by OBJECTS (at most NOBJECT of them) with the dialog's window as
// their parent; room is left for the record's reserved entries.
ObjectTable ReadInterfaceObjects(plat::Window dialog, const PopupCreateInfo& record,
                                 std::string_view dataDir);
// The same for another pair of count and list keys of the section (the title screen's
// NLABEL/LABELS and NCOLLAGE/COLLAGES).
ObjectTable ReadObjectGroup(plat::Window dialog, const PopupCreateInfo& record,
                            std::string_view dataDir, std::string_view countKey,
                            std::string_view listKey);

}  // namespace lexo
