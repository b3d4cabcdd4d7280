// Reading a dialog's section: its keys into the creation record, its objects into a table.
// Every count from the file is checked against what is really written before it sizes
// anything.
#include "dialogs/description_reader.h"

#include <algorithm>

#include "objects/object_makers.h"
#include "plat/cp1251.h"
#include "plat/message_box.h"
#include "plat/profile.h"
#include "window/default_window.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// How many keys the OBJECTS list can give: one per comma-separated field.
std::size_t FieldsIn(std::string_view list) {
  // Counts commas and adds one, so an empty list still gives 1 and "A,B,C" gives 3;
  // ReadObjectGroup takes the smaller of this and the count key.
  return static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

}  // namespace

// The capacity is the described part plus the reserved part, with a negative reserved count taken
// as 0; e.g. described 4 and reserved -2 give capacity 4 and no reserved room.
ObjectTable::ObjectTable(std::size_t described, int reserved)
    : capacity_(described + static_cast<std::size_t>(std::max(reserved, 0))),
      described_(described),
      reserved_(std::max(reserved, 0)) {
  // Reserving the whole capacity up front means no push_back within it reallocates the vector.
  entries_.reserve(capacity_);
}

bool ObjectTable::AddDescribed(ObjectEntry entry) {
  // Described entries fill the front of the table: once the described count is reached, or when
  // the entry holds no object, nothing is added and the caller gets false.
  if (entries_.size() >= described_ || !entry.object) return false;
  entries_.push_back(std::move(entry));
  return true;
}

bool ObjectTable::AddReserved(int type, std::string_view name, int action,
                              std::unique_ptr<InterfaceObject> object) {
  // Reserved entries are counted apart from the described ones and are also stopped by the total
  // capacity; an entry without an object is refused.
  if (!object || reservedUsed_ >= reserved_ || entries_.size() >= capacity_) return false;
  ++reservedUsed_;
  // The name is cut to kNameCapacity characters, the same limit the reader uses for described
  // names.
  entries_.push_back({std::move(object), type, std::string(name.substr(0, kNameCapacity)), action});
  return true;
}

// A linear search in table order, so with duplicate names the earlier entry wins.
InterfaceObject* ObjectTable::Find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return entry.object.get();
  }
  return nullptr;
}

int ObjectTable::IndexOf(const void* address) const {
  if (!address) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (static_cast<const void*>(entries_[i].object.get()) == address) return static_cast<int>(i);
  }
  return -1;
}

// Negative sizes are clamped before centring and the result is clamped again, so no placement with
// a negative width or height comes back from here.
plat::Placement PlaceFromSize(const WindowSize& size) {
  WindowSize wanted = size;
  wanted.width = std::max(wanted.width, 0);
  wanted.height = std::max(wanted.height, 0);
  plat::Placement placed = CentreInWorkArea(wanted);
  placed.width = std::max(placed.width, 0);
  placed.height = std::max(placed.height, 0);
  return placed;
}

// A picture key read empty stays empty rather than becoming the bare data folder, so callers can
// test for no picture.
void ReadDialogKeys(PopupCreateInfo& record, std::string_view dataDir) {
  plat::Profile profile(record.file);
  const std::string& section = record.section;
  auto picture = [&](std::string_view key) {
    std::string name = profile.ReadString(section, key, {}, kDialogKeyBuffer);
    return name.empty() ? name : std::string(dataDir) + name;
  };
  record.caption = picture("CAPTION");
  record.background = picture("BACKGROUND");
  record.border = picture("BORDER");
  record.sizeBorder = picture("SIZEBORDER");
  // -1 is the default, so an absent STARTCAPTION keeps the record's own value; any other value,
  // negative ones included, overwrites it.
  if (int start = profile.ReadInt(section, "STARTCAPTION", -1); start != -1) {
    record.captionFixedWidth = start;
  }
  // A border thickness below 0 would make the margins overlap the client area.
  std::string border = profile.ReadString(section, "VALUEBORDER", {}, kWordCapacity + 1);
  if (!border.empty()) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    ReadPair(border.c_str(), &x, &y);
    record.borderX = std::max(x, 0);
    record.borderY = std::max(y, 0);
  }
  std::string size = profile.ReadString(section, "SIZE", {}, kDialogKeyBuffer);
  if (!size.empty()) {
    WindowSize wanted;
    ReadWindowSize(size.c_str(), &wanted);
    record.window = PlaceFromSize(wanted);
  }
}

std::string BadLineText(std::string_view key, std::string_view section) {
  std::string text("Плохая инициализационная строка \""_cp);
  text += key;
  text += "\" в intem "_cp;
  text += section;
  return text;
}

ObjectTable ReadInterfaceObjects(plat::Window dialog, const PopupCreateInfo& record,
                                 std::string_view dataDir) {
  return ReadObjectGroup(dialog, record, dataDir, "NOBJECT", "OBJECTS");
}

ObjectTable ReadObjectGroup(plat::Window dialog, const PopupCreateInfo& record,
                            std::string_view dataDir, std::string_view countKey,
                            std::string_view listKey) {
  // Without a file or a section an empty table comes back, with no reserved room either.
  if (record.file.empty() || record.section.empty()) return {};
  plat::Profile profile(record.file);
  const std::string& section = record.section;
  // A negative count reads as none, and the table never holds more than OBJECTS can name:
  // a count from the file alone must not size the table the dialog's code fills.
  int wanted = std::max(profile.ReadInt(section, countKey, 0), 0);
  int reserved = std::max(record.reservedEntries, 0);
  // Neither described nor reserved entries are wanted, so an empty table comes back.
  if (wanted == 0 && reserved == 0) return {};
  std::string list = profile.ReadString(section, listKey, {}, kDialogKeyBuffer);
  // E.g. NOBJECT=10 with OBJECTS "A,B,C" gives 3 described slots; NOBJECT=2 with the same list
  // gives 2.
  std::size_t described = std::min(static_cast<std::size_t>(wanted), FieldsIn(list));
  ObjectTable table(described, reserved);

  const char* cursor = list.c_str();
  int placed = 0;
  // The loop ends after `wanted` objects are built or when the list runs out; a key whose object
  // fails to build is reported and skipped without counting, so a later key can take its place.
  while (cursor && placed < wanted) {
    std::string key;
    cursor = NextField(ReadWord(cursor, &key, kWordCapacity));
    std::string value =
        key.empty() ? std::string() : profile.ReadString(section, key, {}, kObjectValueBuffer);

    std::string typeWord;
    std::string name;
    std::string actionWord;
    const char* field = value.c_str();
    // The value reads as type, name, action and the rest: the first three are quoted words, and
    // whatever follows the action is handed to the maker as the object's own description.
    field = NextField(ReadQuoted(field, &typeWord, kWordCapacity));
    field = NextField(ReadQuoted(field, &name, kNameCapacity));
    const char* description = NextField(ReadQuoted(field, &actionWord, kWordCapacity));
    // FindKeyword turns the words into indexes into kObjectTypeWords and kActionWords; the type
    // index picks the maker.
    int type = FindKeyword(typeWord.c_str(), kObjectTypeWords);
    int actionNumber = FindKeyword(actionWord.c_str(), kActionWords);

    MakerArguments arguments{dialog, description, &record, record.file, dataDir};
    std::unique_ptr<InterfaceObject> object = MakeObject(type, arguments);
    if (!object) {
      plat::ShowMessageBox(BadLineText(key, section), "ERROR", plat::message_box::kOk);
      continue;
    }
    table.AddDescribed({std::move(object), type, std::move(name), actionNumber});
    ++placed;
  }
  return table;
}

}  // namespace lexo
