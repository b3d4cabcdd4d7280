// The shared part of the statistics result windows.
#include "stats/viewer/stat_window.h"

#include <algorithm>

#include "objects/multi_column_list.h"
#include "plat/profile.h"
#include "shell/folders.h"

namespace lexo {

namespace {

// Buffer size passed to ReadString for a database path from the profile.
constexpr std::size_t kMaxDatabaseKey = 256;

// Both data folders point to the program folder while a result table is written and read, and
// come back on every way out.
class FoldersAtProgram {
 public:
  // The current disk and data folders are saved before both are set to the program folder; the
  // destructor sets them back, also when the write or the list construction throws.
  FoldersAtProgram() : disk_(DiskDir()), data_(DiskDataDir()) {
    SetFolders(std::nullopt, ProgramDir(), ProgramDir());
  }
  ~FoldersAtProgram() { SetFolders(std::nullopt, disk_, data_); }
  FoldersAtProgram(const FoldersAtProgram&) = delete;
  FoldersAtProgram& operator=(const FoldersAtProgram&) = delete;

 private:
  std::string disk_;
  std::string data_;
};

}  // namespace

StatWindow::StatWindow(const char* className, PopupCreateInfo& record, plat::Window owner,
                       std::string_view secondBackground)
    : PanelWindow(className, record, owner, record.section), file_(record.file) {
  // The library is loaded from the program folder; an unloaded binding makes the window throw
  // StatisticsUnavailable.
  binding_ = std::make_unique<AgonBinding>(InProgramDir(kStatLibraryFile));
  if (!binding_->IsLoaded()) throw StatisticsUnavailable();
  otherBackground_ = std::make_unique<Bitmap>();
  // The second background waits in otherBackground_ until UseSecondBackground swaps it with
  // background_.
  otherBackground_->Load(InDiskData(secondBackground));
}

StatWindow::~StatWindow() = default;

std::string StatWindow::DatabasePath(std::string_view key) const {
  // The path is read from this window's profile section and placed in the disk data folder.
  std::string value = plat::Profile(file_).ReadString(Section(), key, "", kMaxDatabaseKey);
  return InDiskData(value);
}

bool StatWindow::OpenDatabase(const std::string& path) {
  // dbOpen_ mirrors the last open attempt, so a failed open switches every refill off.
  dbOpen_ = binding_->Open(path);
  return dbOpen_;
}

void StatWindow::SetFont(std::shared_ptr<const plat::Font> font) {
  listFont_ = font;
  // Combos take the font for their drop-down list and the LIST object takes it directly; RunResult
  // applies listFont_ again to each new list.
  for (ObjectEntry& entry : objects_) {
    if (auto* combo = dynamic_cast<ComboObject*>(entry.object.get())) {
      combo->ListPart().SetListFont(font);
    } else if (entry.name == "LIST") {
      if (auto* list = dynamic_cast<ListObject*>(entry.object.get())) list->SetListFont(font);
    }
  }
}

ComboObject* StatWindow::Combo(std::string_view name) const {
  return dynamic_cast<ComboObject*>(FindObject(name));
}

std::string StatWindow::ComboText(std::string_view name) const {
  ComboObject* combo = Combo(name);
  if (!combo) return {};
  ListObject& list = combo->ListPart();
  // The selected item's text wins; with no selection (-1) the combo's own text is returned.
  int current = list.CurrentItem();
  if (current >= 0) return list.ItemText(current);
  std::string text;
  combo->GetText(text);
  return text;
}

std::vector<std::string> StatWindow::ComboItems(std::string_view name) const {
  std::vector<std::string> items;
  if (ComboObject* combo = Combo(name)) {
    for (int i = 0; i < combo->ListPart().ItemCount(); ++i) {
      items.push_back(combo->ListPart().ItemText(i));
    }
  }
  return items;
}

int StatWindow::ObjectState(std::string_view name) const {
  InterfaceObject* object = FindObject(name);
  return object ? object->State() : object_state::kUndescribed;
}

int StatWindow::Page() const {
  auto* folder = dynamic_cast<FolderFamily*>(FindObject("FOLDER"));
  // Without a FOLDER object the page reads as 0.
  return folder ? folder->CurrentPage() : 0;
}

void StatWindow::SetComboItems(std::string_view name, const std::vector<std::string>& items,
                               bool limitDropDown) {
  ComboObject* combo = Combo(name);
  if (!combo) return;
  ListObject& list = combo->ListPart();
  list.Clear();
  for (const std::string& item : items) list.AddItem(item, DrawContext::None());
  // The first item is selected and shown, or nothing for an empty list, so ComboText reads the
  // first item right after a refill.
  list.SelectItem(items.empty() ? -1 : 0, DrawContext::None());
  combo->TextPart().SetText(items.empty() ? std::string() : items.front(), DrawContext::None());
  if (limitDropDown) {
    // The list is first sized to its rows, then its height is capped at kStatDropDownLimit.
    list.FitToRows();
    plat::Rect bounds = list.GetBounds();
    if (bounds.Height() > kStatDropDownLimit) {
      list.MoveSize(bounds.left, bounds.top, -1, kStatDropDownLimit, DrawContext::None());
    }
  }
  combo->Invalidate(nullptr, window_, DrawContext::Own());
}

bool StatWindow::FillCombo(std::string_view name, std::string_view sql, const char* column,
                           bool limitDropDown) {
  if (!dbOpen_) return false;
  ComboObject* combo = Combo(name);
  if (!combo) return false;
  auto texts = binding_->List(sql, column);
  // A failed or empty query clears the combo and returns false, which stops the caller's refill
  // chain.
  if (!texts) {
    SetComboItems(name, {}, false);
    return false;
  }
  SetComboItems(name, *texts, limitDropDown);
  return true;
}

ComboObject* StatWindow::ComboOf(SecondParam sender) const {
  const void* address = reinterpret_cast<const void*>(sender);
  for (const ObjectEntry& entry : objects_) {
    auto* combo = dynamic_cast<ComboObject*>(entry.object.get());
    if (!combo) continue;
    // The sender may be the combo itself or one of its parts, so both are checked.
    if (static_cast<const void*>(combo) == address || combo->PartAt(address)) return combo;
  }
  return nullptr;
}

const char* StatWindow::NameOfCombo(const ComboObject* combo) const {
  return combo ? ObjectName(combo) : nullptr;
}

void StatWindow::SetObjectState(std::string_view name, int state, DrawContext redraw) {
  if (InterfaceObject* object = FindObject(name)) object->SetState(state, redraw);
}

void StatWindow::SetStates(std::initializer_list<const char*> names, int state) {
  for (const char* name : names) SetObjectState(name, state, DrawContext::None());
}

void StatWindow::UseSecondBackground(bool second) {
  if (second == secondShown_) return;
  // The two bitmaps trade places, so a second switch brings the first background back; a call with
  // the current state does nothing.
  std::swap(background_, otherBackground_);
  secondShown_ = second;
}

bool StatWindow::RunResult(std::string_view sql, const char* layout, bool football) {
  std::string description = InProgramDir(kStatDescriptionFile);
  std::string table = InProgramDir(kStatTableFile);
  std::string programDir = ProgramDir();
  // The folders point to the program folder until the function returns, covering both the table
  // write and the list that reads it.
  FoldersAtProgram redirect;
  bool written =
      football ? binding_->WriteFootballTable(table, sql) : binding_->WriteGamesTable(table, sql);
  // A failed write leaves the old LIST object in place.
  if (!written) return false;
  for (ObjectEntry& entry : objects_) {
    if (entry.name != "LIST") continue;
    // The old list is destroyed before the new one is built from the description and table files.
    entry.object.reset();
    entry.object =
        std::make_unique<MultiColumnListObject>(window_, layout, description, programDir);
    entry.type = object_type::kMultiList;
    // The new list gets the font SetFont stored and is shown in the normal state.
    if (auto* list = dynamic_cast<ListObject*>(entry.object.get())) list->SetListFont(listFont_);
    entry.object->SetState(object_state::kNormal, DrawContext::None());
    return true;
  }
  // True once the table is written, also when no object is named LIST.
  return true;
}

}  // namespace lexo
