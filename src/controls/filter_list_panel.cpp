// The filter list panel: reading its keys and combo items, filters from the combo boxes, the
// find field, pages of a folder kept in step, and the report of the chosen row; shown and closed
// the way big windows are, with the opening and closing journalled.
#include "controls/filter_list_panel.h"

#include <algorithm>
#include <cstdlib>

#include "objects/input_filter.h"
#include "objects/list_object.h"
#include "objects/object_codes.h"
#include "plat/input.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

constexpr const char* kFolderName = "FOLDER";
constexpr const char* kListName = "LIST";
constexpr const char* kEditName = "EDIT";
constexpr const char* kGoName = "GO";
constexpr std::size_t kItemCapacity = 256;
// A list's scroll report whose sender carries this value moves every page's list along.
constexpr int kScrollAlongValue = 12;

// Builds names such as "COMBO3", "LIST2" or "C0" by appending the number; these serve both as
// object names and as keys in the combo-items file.
std::string Numbered(std::string_view stem, int n) {
  return std::string(stem) + std::to_string(n);
}

}  // namespace

FilterListPanel::FilterListPanel(PopupCreateInfo& record, plat::Window owner, std::string_view name,
                                 DefaultWindowClass* ownerObject)
    : BigWindow(record, owner, ownerObject, name) {
  SetKind(kFilterListKind);
  SetTag(kFilterListKind);
  plat::Profile profile(record.file);
  const std::string& section = record.section;
  // NONEFILTR must be exactly 1 for a combo's item 0 to filter too, while SINHROSELECTION counts
  // as on for any nonzero value.
  noneFilter_ = profile.ReadInt(section, "NONEFILTR", 0) == 1;
  syncSelection_ = profile.ReadInt(section, "SINHROSELECTION", 0) != 0;
  std::string find = profile.ReadString(section, "FINDITEM", "", kItemCapacity);
  // FINDITEM is read as a pair into the two parameters later handed to FindRow; without the key
  // both stay 0.
  if (!find.empty()) ReadPair(find.c_str(), &findParams_[0], &findParams_[1]);
  std::string itemFile = profile.ReadString(section, "COMBOITEMS", "", kItemCapacity);
  // Without a COMBOITEMS key the profile gets an empty path and the guard below gives every combo
  // zero items.
  plat::Profile items(itemFile.empty() ? std::string() : InDiskData(itemFile));

  const bool folder = HasFolder();
  // Combos are numbered from 1 without gaps: the loop ends at the first missing COMBOn, so COMBO1
  // and COMBO3 without COMBO2 yield one combo.
  for (int n = 1; ComboAt(n); ++n) {
    ComboObject* combo = ComboAt(n);
    std::string comboSection = Numbered("COMBO", n);
    int count = itemFile.empty() ? 0 : items.ReadInt(comboSection, "NITEMS", 0);
    ListObject& list = combo->ListPart();
    list.Clear();
    std::string first;
    // Items come from keys C0, C1, ... of section COMBOn, and item 0's text also goes into the
    // text part, so the box shows item 0 as chosen.
    for (int i = 0; i < count; ++i) {
      std::string text = items.ReadString(comboSection, Numbered("C", i), "", kItemCapacity);
      if (i == 0) first = text;
      list.AddItem(text, DrawContext::None());
    }
    // A combo with no items gets no selection (-1).
    list.SelectItem(count > 0 ? 0 : -1, DrawContext::None());
    combo->TextPart().SetText(first, DrawContext::None());
    // In a folder panel only COMBO1, the combo of page 0, starts visible; SwitchPage shows the
    // combo of the page chosen.
    if (folder && n > 1) combo->SetState(object_state::kHidden, DrawContext::None());
    // After the loop this is the highest contiguous combo number, or 0 when there is no COMBO1.
    comboCount_ = n;
  }
  // One slot more than there are combos, so codes are indexed by combo number directly: three
  // combos give four entries, index 0 unused.
  filterCodes_.assign(static_cast<std::size_t>(comboCount_) + 1, 0);
  activeCombo_ = ComboAt(1);

  activeRadio_ = RadioAt(1);
  if (folder) {
    if (auto* tabs = dynamic_cast<FolderFamily*>(FindObject(kFolderName))) {
      // The folder is put on page 0 so the active list, combo and radio group (all number 1) match
      // the page shown.
      if (tabs->PageCount() > 0 && tabs->CurrentPage() != 0) tabs->ShowPage(0);
    }
    activeList_ = ListAt(1);
    // Hides LIST2, RADIO2 and so on; the loop runs while either object of a number exists and
    // stops at the first number with neither.
    for (int n = 2; ListAt(n) || RadioAt(n); ++n) {
      if (ListAt(n)) ListAt(n)->SetState(object_state::kHidden, DrawContext::None());
      if (RadioAt(n)) RadioAt(n)->SetState(object_state::kHidden, DrawContext::None());
    }
  } else {
    // A panel without a folder has one list, named LIST with no number.
    activeList_ = dynamic_cast<MultiColumnListObject*>(FindObject(kListName));
  }
  if (activeList_) activeList_->SetViewMode(0, DrawContext::None());
  if (activeRadio_) activeRadio_->Select(0, DrawContext::None());

  // With NONEFILTR, combo 1's filter is applied at once, because its item 0 then yields a nonzero
  // code as well.
  if (noneFilter_ && ComboAt(1)) ApplyFilter(1);
  // With a GO button the first row is selected up front, so UpdateGo can enable GO if that row has
  // a label.
  if (FindObject(kGoName) && activeList_) {
    activeList_->SelectItem(0, DrawContext::None());
    SynchroniseSelection();
  }

  if (activeList_) {
    plat::Rect list = activeList_->GetBounds();
    // The list's left offset is mirrored on the right: a list from left 10 to right 300 gives a
    // panel 310 wide; the height is fixed with GO, else list bottom + 1.
    int width = list.right + list.left;
    int height = FindObject(kGoName) ? filter_list::kHeightWithGo : list.bottom + 1;
    plat::Placement place = CentreInWorkArea(width, height, width, height);
    MoveToRect(place, 0);
  }
  // The find field only takes numbers in the year range.
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject(kEditName))) {
    edit->SetFilter(
        std::make_shared<NumberRangeFilter>(filter_list::kFirstYear, filter_list::kLastYear));
  }
}

// ---- objects ----

ComboObject* FilterListPanel::ComboAt(int n) const {
  return dynamic_cast<ComboObject*>(FindObject(Numbered("COMBO", n)));
}

MultiColumnListObject* FilterListPanel::ListAt(int n) const {
  return dynamic_cast<MultiColumnListObject*>(FindObject(Numbered(kListName, n)));
}

RadioGroupObject* FilterListPanel::RadioAt(int n) const {
  return dynamic_cast<RadioGroupObject*>(FindObject(Numbered("RADIO", n)));
}

bool FilterListPanel::HasFolder() const {
  return FindObject(kFolderName) != nullptr;
}

// Without a folder only the active list (LIST) is returned; with a folder LIST1, LIST2, ... up to
// the first gap, which is empty when LIST1 is missing.
std::vector<MultiColumnListObject*> FilterListPanel::PageLists() const {
  std::vector<MultiColumnListObject*> lists;
  if (!HasFolder()) {
    if (activeList_) lists.push_back(activeList_);
    return lists;
  }
  for (int n = 1; ListAt(n); ++n) lists.push_back(ListAt(n));
  return lists;
}

// A sender matches a combo when it is the combo itself or one of its parts, as PartAt decides; 0
// means no combo, which OnNotify takes as not a combo notification.
int FilterListPanel::ComboNumberOf(const void* address) const {
  for (int n = 1; n <= comboCount_; ++n) {
    ComboObject* combo = ComboAt(n);
    if (combo && (static_cast<const void*>(combo) == address || combo->PartAt(address))) return n;
  }
  return 0;
}

int FilterListPanel::Page() const {
  auto* tabs = dynamic_cast<FolderFamily*>(FindObject(kFolderName));
  return tabs ? tabs->CurrentPage() : 0;
}

int FilterListPanel::FilterCode(int combo) const {
  // Out-of-range combo numbers read as 0, the same as an unfiltered combo.
  if (combo < 1 || combo > comboCount_) return 0;
  return filterCodes_[static_cast<std::size_t>(combo)];
}

std::vector<std::int32_t> FilterListPanel::ActiveCodes() const {
  std::vector<std::int32_t> codes;
  for (int n = 1; n <= comboCount_; ++n) {
    int code = filterCodes_[static_cast<std::size_t>(n)];
    // With codes {_, 3, 0, 205} this yields {3, 205}; with NONEFILTR every combo contributes,
    // giving {3, 0, 205}.
    if (code != 0 || noneFilter_) codes.push_back(code);
  }
  return codes;
}

// ---- filters, find, pages ----

void FilterListPanel::ApplyFilter(int combo) {
  ComboObject* box = ComboAt(combo);
  if (!box) return;
  int item = box->ListPart().CurrentItem();
  // No current item is treated as item 0.
  if (item < 0) item = 0;
  bool filters = item != 0 || noneFilter_;
  // Item 2 of combo 3 gives 2 + 200 x 2 = 402; item 0 gives 0 unless NONEFILTR, when combo 2's
  // item 0 gives 200.
  filterCodes_[static_cast<std::size_t>(combo)] =
      filters ? item + filter_list::kCodeStep * (combo - 1) : 0;
  if (activeList_) {
    std::vector<std::int32_t> codes = ActiveCodes();
    // Every combo's code goes to the list together, so the filters of all combos combine rather
    // than replace each other.
    activeList_->SetRowFilter(codes.data(), static_cast<int>(codes.size()), DrawContext::Own());
  }
  auto* edit = dynamic_cast<TextFieldObject*>(FindObject(kEditName));
  // The find text is emptied after every filter change; a read-only field keeps its text.
  if (edit && edit->Kind() != text_field_kind::kReadOnly) edit->SetText("", DrawContext::Own());
}

void FilterListPanel::FindTyped() {
  // A panel with a folder has no LIST: the current page's list is searched there.
  if (!activeList_ || activeList_->ItemCount() == 0) return;
  auto* edit = dynamic_cast<TextFieldObject*>(FindObject(kEditName));
  std::string text = edit ? edit->Text() : std::string();
  // The search runs on the active list only; a found row is scrolled to and selected in every page
  // list, so the pages stay aligned by row index.
  int row = activeList_->FindRow(text, findParams_[0], findParams_[1]);
  if (row >= 0) {
    for (MultiColumnListObject* list : PageLists()) {
      list->ScrollTo(row, DrawContext::None());
      list->SelectItem(row, DrawContext::Own());
    }
  }
  // Reached whether or not a row was found, so GO's state follows the current row either way.
  SynchroniseSelection();
}

void FilterListPanel::SynchroniseSelection() {
  if (!activeList_) return;
  // Other pages follow only with SINHROSELECTION in a folder panel, and not when the active list
  // has no current row; GO is updated in every case.
  if (syncSelection_ && HasFolder()) {
    int row = activeList_->CurrentItem();
    for (MultiColumnListObject* list : PageLists()) {
      if (list == activeList_ || row < 0) continue;
      list->ScrollTo(row, DrawContext::None());
      list->SelectItem(row, DrawContext::None());
    }
  }
  UpdateGo();
}

void FilterListPanel::UpdateGo() {
  InterfaceObject* go = FindObject(kGoName);
  if (!go || !activeList_) return;
  // GO is enabled only when the current row has a label, and its state is set only when it
  // differs.
  int state = activeList_->HasRowLabel() ? object_state::kNormal : object_state::kDisabled;
  if (go->State() != state) go->SetState(state, DrawContext::Own());
}

void FilterListPanel::SwitchPage(int page) {
  // Pages count from 0 and objects from 1: page 1 shows LIST2, COMBO2 and RADIO2; without that
  // list nothing changes.
  MultiColumnListObject* list = ListAt(page + 1);
  if (!list) return;
  if (activeList_) activeList_->SetState(object_state::kHidden, DrawContext::None());
  list->SetState(object_state::kNormal, DrawContext::None());
  activeList_ = list;
  if (activeCombo_) activeCombo_->SetState(object_state::kHidden, DrawContext::None());
  // Every combo's code is cleared and only the new page's combo code is rebuilt, as item + 200 x
  // page, with item 0 giving 0 here.
  std::fill(filterCodes_.begin(), filterCodes_.end(), 0);
  if (ComboObject* combo = ComboAt(page + 1)) {
    combo->SetState(object_state::kNormal, DrawContext::None());
    activeCombo_ = combo;
    int item = combo->ListPart().CurrentItem();
    filterCodes_[static_cast<std::size_t>(page + 1)] =
        item > 0 ? item + filter_list::kCodeStep * page : 0;
  }
  if (activeRadio_) activeRadio_->SetState(object_state::kHidden, DrawContext::None());
  if (RadioGroupObject* radio = RadioAt(page + 1)) {
    radio->SetState(object_state::kNormal, DrawContext::None());
    activeRadio_ = radio;
  }
  SynchroniseSelection();
  Invalidate(nullptr, true);
}

bool FilterListPanel::ReportChoice() {
  // The find field is completed first, even when there is no list or label to report.
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject(kEditName))) edit->Complete();
  if (!activeList_) return false;
  std::string label;
  activeList_->RowLabel(label);
  if (label.empty()) return false;
  // The label goes first, then the panel itself, both to the owner window.
  SendNotify(owner_, static_cast<int>(filter_notify::kGoToLabel),
             reinterpret_cast<SecondParam>(label.c_str()));
  SendNotify(owner_, static_cast<int>(filter_notify::kChosen), SenderParam(this));
  EnableOpener(true);
  // The panel stays the owner's big window, hidden, until replaced or closed.
  PopupWindow::Show(0);
  return true;
}

// ---- showing and closing ----

void FilterListPanel::EnableOpener(bool on) {
  // With an opener object the big windows' way applies; otherwise the owner window itself is
  // enabled or disabled, and it gets the focus back when enabled.
  if (ownerObject_) {
    BigWindow::EnableOpener(on);
    return;
  }
  plat::EnableWindow(owner_, on);
  if (on) plat::SetFocus(owner_);
}

int FilterListPanel::Show(int mode) {
  // Mode 0 hides the panel plainly; any other mode runs the big windows' showing and returns 1.
  if (mode == 0) return PopupWindow::Show(0);
  BigWindow::Show();
  return 1;
}

// ---- input ----

Answer FilterListPanel::OnNotify(std::uint32_t code, SecondParam value) {
  // The second parameter of each notification carries the sender object's address.
  const void* sender = reinterpret_cast<const void*>(value);
  switch (code) {
    case notify::kScrollerMoved: {
      // The base handling runs first; after it the other page lists are brought to the active
      // list's top row when the sender carries user value 12 or selection sync is on.
      Answer answer = BigWindow::OnNotify(code, value);
      InterfaceObject* object = ObjectAt(sender);
      bool along = object && object->UserValue() == kScrollAlongValue;
      if ((along || syncSelection_) && HasFolder() && activeList_) {
        for (MultiColumnListObject* list : PageLists()) {
          if (list != activeList_) list->ScrollTo(activeList_->TopRow(), DrawContext::None());
        }
      }
      return answer;
    }
    case list_notify::kSelectionChanged:
    case list_notify::kSelectedDeleted:
      // Selection changes from lists other than the active one fall through to the base handling.
      if (activeList_ && sender == activeList_) {
        SynchroniseSelection();
        return 0;
      }
      break;
    case text_field_notify::kChanged:
      if (sender == FindObject(kEditName)) {
        FindTyped();
        return 0;
      }
      break;
    case combo_notify::kChosen:
      if (int n = ComboNumberOf(sender)) {
        ApplyFilter(n);
        auto* list = dynamic_cast<MultiColumnListObject*>(FindObject(kListName));
        // This looks for the unnumbered LIST, so GO is disabled for an emptied list only in a
        // panel without a folder.
        if (list && list->ItemCount() == 0) {
          if (InterfaceObject* go = FindObject(kGoName)) {
            go->SetState(object_state::kDisabled, DrawContext::Own());
          }
        }
        return 0;
      }
      break;
    case notify::kSelectionChanged:
      if (activeRadio_ && sender == activeRadio_ && activeList_) {
        // A negative radio selection falls back to view mode 0.
        activeList_->SetViewMode(std::max(0, activeRadio_->GetCurrent()), DrawContext::Own());
        return 0;
      }
      break;
    case notify::kFolderPage:
      // The page number comes from the folder, 0 when there is none.
      SwitchPage(Page());
      return 0;
    case notify::kActionBase + action::kGo:
      ReportChoice();
      return 0;
    default:
      break;
  }
  return BigWindow::OnNotify(code, value);
}

Answer FilterListPanel::OnKeyDown(FirstParam first, SecondParam second) {
  int key = static_cast<int>(first);
  // Enter reports even when the list is empty or has no labelled row; ReportChoice then returns
  // without effect.
  if (key == plat::key::kEnter) {
    ReportChoice();
    return 0;
  }
  if (key == plat::key::kEscape) return PopupWindow::OnKeyDown(first, second);
  // Keys other than Enter and Escape go on only when the active list has rows; otherwise they are
  // swallowed.
  if (activeList_ && activeList_->ItemCount() > 0) return PopupWindow::OnKeyDown(first, second);
  return 0;
}

void FilterListPanel::SetFont(std::shared_ptr<const plat::Font> font) {
  // Every page list, the text and list part of every combo, and the find field all get the same
  // font.
  for (MultiColumnListObject* list : PageLists()) list->SetListFont(font);
  if (activeList_) activeList_->SetListFont(font);
  for (int n = 1; n <= comboCount_; ++n) {
    if (ComboObject* combo = ComboAt(n)) {
      combo->TextPart().SetFont(font, DrawContext::None());
      combo->ListPart().SetListFont(font);
    }
  }
  if (auto* edit = dynamic_cast<TextFieldObject*>(FindObject(kEditName))) {
    edit->SetFont(font, DrawContext::None());
  }
}

}  // namespace lexo
