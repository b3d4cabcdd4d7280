// The find dialog: panels, the combination of criteria into its title list, stepping, roll-up
// and the result list file.
#include "search/find_dialog.h"

#include <cstdio>

#include "mv/compat_display.h"
#include "objects/radio_group_object.h"
#include "objects/word_wheel_list.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "plat/stream.h"
#include "search/criteria.h"
#include "search/object_access.h"
#include "search/word_query.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "window/default_window.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace key {
inline constexpr int kF2 = 113;
inline constexpr int kF7 = 118;
inline constexpr int kF8 = 119;
inline constexpr int kF9 = 120;
inline constexpr int kResetAll = 81;  // Alt+Q
}  // namespace key

// Indicators of the criteria that can light.
constexpr const char* kIndicators[] = {"FINDWORD", "FINDRUBR", "FINDMED", "FINDPERS", "ALL"};
// Objects the roll-up hides, besides the indicators of every kind.
constexpr const char* kRolledHidden[] = {"GO", "COLLAPS", "ALL", "RADIO", "STATIC", "LIST"};

// Kept as UTF-8 here; WriteResultList converts it to cp1251 before writing.
constexpr std::string_view kResultHeading = "Число найденных статей ";

// Keeps the text before the first semicolon, e.g. "a;b;c" gives "a"; text without one is returned
// whole.
std::string CutAtSemicolon(std::string text) {
  if (std::size_t semicolon = text.find(';'); semicolon != std::string::npos) {
    text.resize(semicolon);
  }
  return text;
}

// The whole text of an article, laid out off screen, selected and copied.
std::string ArticleText(HMVTITLE title, std::int32_t address) {
  // A null display gives an empty string, and nothing else is made.
  LPMV display = lpMVNew(title);
  if (!display) return {};
  std::string text;
  const plat::Rect offScreen{-1000, -1000, -100, -100};
  // Both setting the address and realizing must succeed, else the text stays empty and only the
  // display is deleted.
  if (fMVSetAddress(display, address, 1) && fMVRealize(display, &offScreen)) {
    MVSelectPoint(display, {0, 0}, 3);
    if (MVHGLOBAL copy = hMVCopySelection(display)) {
      const mv::GlobalMemory& memory = mv::CurrentGlobalMemory();
      if (const auto* bytes = static_cast<const char*>(memory.lock(copy))) {
        // strnlen is bounded by the block's size, so a copy with no terminating zero is not read
        // past its end.
        text.assign(bytes, strnlen(bytes, memory.size(copy)));
        memory.unlock(copy);
      }
      // The copy is freed whether or not locking it succeeded.
      MVGlobalFree(copy);
    }
  }
  // The display is deleted on every path once it has been made.
  MVDelete(display);
  return text;
}

}  // namespace

// Linear search of kPanelKinds: the first entry with a matching kind wins, and nullptr means the
// kind names no panel.
const PanelKind* PanelKindOf(int kind) {
  for (const PanelKind& panel : kPanelKinds) {
    if (panel.kind == kind) return &panel;
  }
  return nullptr;
}

// Same search keyed by panel code; OpenPanel uses it to find the size to open with.
const PanelKind* PanelKindOfCode(int code) {
  for (const PanelKind& panel : kPanelKinds) {
    if (panel.code == code) return &panel;
  }
  return nullptr;
}

FindDialog::FindDialog(PopupCreateInfo& record, DefaultWindowClass* ownerObject)
    : ToolDialog(kFindDialogClassName, record, ownerObject),
      title_(record.titles.title),
      wheel_(record.titles.indexWheel),
      tableFile_(record.tableFile) {
  tag_ = kFindHelpId;
  CheckDescribedCheckers(*this);
  // A negative word-wheel length is clamped to 0, and no wheel counts as 0 entries.
  entryCount_ = wheel_ ? std::max(lMVWordWheelLength(wheel_), 0) : 0;
  // Without a FILTR object filterMode_ keeps its initial value.
  if (auto* check = FindObject("FILTR")) filterMode_ = IsChecked(check) ? 1 : 0;
  // GO stays disabled until a row is selected; RollUp enables it again when a selection exists.
  EnableObject(FindObject("GO"), false, DrawContext::None());
  SetCriteriaCounter(*this, 0, entryCount_);
  ShowObject(FindObject("EXPAND"), false, DrawContext::None());
  BuildPanels(record);
  // No panel is open, so the radio row shows no choice either.
  RadioShowsNone(*this);
}

FindDialog::~FindDialog() = default;

void FindDialog::BuildPanels(const PopupCreateInfo& record) {
  // A dialog made without a section gets no panels at all.
  if (record.section.empty()) return;
  std::string list =
      plat::Profile(record.file).ReadString(record.section, "SUBWINDOW", "", kSubWindowLimit);
  // ReadWord takes one word up to the comma and NextField moves past it. The loop ends when the
  // cursor is null or reaches the string's end, so an empty SUBWINDOW value makes no panel.
  for (const char* cursor = list.c_str(); cursor && *cursor;) {
    std::string word;
    const char* comma = ReadWord(cursor, &word);
    cursor = NextField(comma);
    const PanelKind* kind = PanelKindOf(SearchKindOf(word));
    // Words that name no panel kind are skipped.
    if (!kind) continue;
    PopupCreateInfo panel;
    panel.section = word;
    panel.file = record.file;
    panel.titles = record.titles;
    // A later panel of a kind replaces the earlier one, which goes with its window.
    panels_.Make(kind->code, panel, kFindDialogSlot, kind->background);
  }
}

WordWheelListObject* FindDialog::List() const {
  return dynamic_cast<WordWheelListObject*>(FindObject("LIST"));
}

void FindDialog::ShowUnfiltered() {
  // Topic list 0 removes any filter, so the list shows every word-wheel entry.
  if (WordWheelListObject* list = List()) list->FilterByTopicList(0, DrawContext::Own());
}

// Next is disabled on the last row and Prev on the first; e.g. count 5 and index 4 disable Next
// and enable Prev.
void FindDialog::UpdateNextPrev(int count, int index) {
  EnableObject(FindObject("NEXT"), index + 1 != count);
  EnableObject(FindObject("PREV"), index != 0);
}

std::int32_t FindDialog::SelectedAddress() const {
  WordWheelListObject* list = List();
  // -1 stands for "no row"; Go returns at once on it.
  if (!list || list->Selection().empty()) return -1;
  return list->RowAddress(list->Selection().front());
}

// ---- combination ----

void FindDialog::Recompute() {
  // The owner and every panel are disabled for the whole combination and enabled again below, so
  // no criterion can change while the lists are being combined.
  if (owner_) plat::EnableWindow(owner_, false);
  panels_.EnableAll(false);
  CriteriaLists lists;
  if (panels_.Words()) {
    lists.articleHits = panels_.Words()->ArticleHits();
    lists.mediaHits = panels_.Words()->MediaHits();
  }
  if (panels_.Rubrics()) lists.rubric = panels_.Rubrics()->RubricList();
  if (panels_.Media()) lists.mediaFilter = panels_.Media()->FilterList();
  // These two lists are held by the dialog; CriteriaLists only borrows their raw handles for the
  // call.
  lists.quickFilters = quickFilters_.Get();
  lists.persons = persons_.Get();
  Combination combination = CombineCriteria(lists);

  SetChecked(FindObject("FINDWORD"), combination.word);
  SetChecked(FindObject("FINDRUBR"), combination.rubric);
  SetChecked(FindObject("FINDMED"), combination.media);
  SetChecked(FindObject("FINDPERS"), combination.persons);
  SetChecked(FindObject("ALL"), combination.any);
  WordWheelListObject* list = List();
  // With no criterion the list is unfiltered and the counter runs over all entries, e.g. "0 /
  // 300".
  if (!combination.any) {
    ShowUnfiltered();
    SetCriteriaCounter(*this, 0, entryCount_);
  } else {
    if (list) list->FilterByTopicList(combination.result.Get(), DrawContext::Own());
    EnableObject(FindObject("NEXT"), true);
    EnableObject(FindObject("PREV"), true);
    // The counter starts at 0 of the hit count; e.g. a result of 12 topics shows "0 / 12".
    SetCriteriaCounter(*this, 0, combination.result.Length());
  }
  // The edit text is cleared and GO disabled, since the old selection belonged to the previous
  // list contents.
  SetTextOf(FindObject("EDIT"), "");
  EnableObject(FindObject("GO"), false);
  combination.result.Reset();

  if (owner_) plat::EnableWindow(owner_, true);
  panels_.EnableAll(true);
  plat::SetFocus(window_);
  plat::SetCursor(plat::CursorShape::Arrow);
  // Also after the last criterion went, so that the owner's result controls follow.
  SendToOwner(search_notify::kResultsChanged, list && list->ItemCount() == 0 ? 3 : 0);
}

void FindDialog::QuickFilterChanged(InterfaceObject* sender) {
  // Checking a filter adds the stored list named like its object to the union. Unchecking rebuilds
  // the union from every Set-kind change object still checked, since one list cannot be taken back
  // out of a union.
  if (IsChecked(sender)) {
    quickFilters_.UniteWith(TopicListHandle::Load(title_, ObjectName(sender)).Get());
  } else {
    quickFilters_.Reset();
    for (const ObjectEntry& entry : Objects()) {
      if (entry.type == object_type::kChange && entry.action == action::kSet &&
          IsChecked(entry.object.get())) {
        quickFilters_.UniteWith(TopicListHandle::Load(title_, entry.name).Get());
      }
    }
  }
  Recompute();
}

void FindDialog::ClearQuickFilters() {
  // Only unchecks the objects and drops the union; it does not recombine, so callers must call
  // Recompute afterwards, as ResetCriteria does.
  quickFilters_.Reset();
  for (const ObjectEntry& entry : Objects()) {
    if (entry.type == object_type::kChange && entry.action == action::kSet) {
      SetChecked(entry.object.get(), false);
    }
  }
}

void FindDialog::PersonsChanged() {
  if (IsChecked(FindObject("WPERS"))) {
    // The persons list is loaded anew from the current title each time the box is checked.
    persons_ = PersonsList(title_);
  } else {
    persons_.Reset();
  }
  Recompute();
}

void FindDialog::FilterModeChanged() {
  filterMode_ = IsChecked(FindObject("FILTR")) ? 1 : 0;
  // Filter off: the list is unfiltered and the counter shows the selected row over all entries.
  // E.g. row 9 selected of 300 gives "10 / 300", and no selection gives "0 / 300".
  if (!filterMode_) {
    ShowUnfiltered();
    WordWheelListObject* list = List();
    int selected = list && !list->Selection().empty() ? list->Selection().front() : -1;
    SetCriteriaCounter(*this, selected + 1, entryCount_);
  } else {
    // Back on: the list shows the criteria the indicators show.
    Recompute();
  }
  // Runs in both branches, with the mode just read.
  EditToList(filterMode_);
}

void FindDialog::ResetCriteria(int kind) {
  // kind -1 resets every panel plus the persons filter and the quick filters, while 0, 1 and 2
  // reset only the words, rubrics or media panel. The dialog stays disabled while the panels
  // reset.
  plat::SetCursor(plat::CursorShape::Wait);
  EnableDialog(0);
  if ((kind == -1 || kind == 0) && panels_.Words()) panels_.Words()->Reset();
  if ((kind == -1 || kind == 1) && panels_.Rubrics()) panels_.Rubrics()->Reset();
  if ((kind == -1 || kind == 2) && panels_.Media()) panels_.Media()->Reset();
  if (kind == -1) {
    persons_.Reset();
    SetChecked(FindObject("WPERS"), false);
    ClearQuickFilters();
  }
  EnableDialog(1);
  Recompute();
}

// ---- panels ----

void FindDialog::OpenPanel(int code, bool show) {
  // An unknown code is ignored; the size comes from that kind's table entry.
  if (const PanelKind* kind = PanelKindOfCode(code)) panels_.Open(code, kind->size, show);
}

void FindDialog::ClosePanel() {
  panels_.Close();
}

void FindDialog::RollUp(bool rolled) {
  rolledUp_ = rolled;
  plat::Rect rect = plat::WindowRect(window_);
  plat::Size size = rolled ? find_geometry::kRolled : find_geometry::kUnrolled;
  // Rolling up closes the open panel and clears the radio row, so no panel stays beside a rolled
  // dialog.
  if (rolled) {
    ClosePanel();
    RadioShowsNone(*this);
  }
  // The top-left corner stays where it was; only the size changes, then the placement is kept on
  // the screen.
  plat::Placement place{rect.left, rect.top, size.width, size.height};
  KeepOnScreen(place, true);
  // A fresh bitmap is loaded for each state from the disk's data folder.
  background_ = std::make_unique<Bitmap>();
  background_->Load(DiskDataDir() + (rolled ? find_geometry::kRolledBackground
                                            : find_geometry::kUnrolledBackground));
  // The listed objects and every kind's indicator are hidden when rolled and shown when unrolled;
  // EXPAND does the opposite.
  for (const char* name : kRolledHidden) ShowObject(FindObject(name), !rolled, DrawContext::None());
  for (std::string_view name : kSearchKindWords) {
    ShowObject(FindObject(name), !rolled, DrawContext::None());
  }
  ShowObject(FindObject("EXPAND"), rolled, DrawContext::None());
  if (!rolled) {
    WordWheelListObject* list = List();
    // GO comes back enabled only when the list has a selection.
    EnableObject(FindObject("GO"), list && !list->Selection().empty(), DrawContext::None());
  }
  plat::Point prev = rolled ? find_geometry::kPrevRolled : find_geometry::kPrevUnrolled;
  plat::Point next = rolled ? find_geometry::kNextRolled : find_geometry::kNextUnrolled;
  // Prev and Next move to the positions of the new layout.
  if (InterfaceObject* object = FindObject("PREV")) {
    object->MoveSize(prev.x, prev.y, -1, -1, DrawContext::None());
  }
  if (InterfaceObject* object = FindObject("NEXT")) {
    object->MoveSize(next.x, next.y, -1, -1, DrawContext::None());
  }
  // The window is moved after its objects are adjusted, then repainted whole.
  MoveToRect(place, 1);
  Invalidate(nullptr, true);
}

// ---- going and stepping ----

void FindDialog::Go(std::uint32_t code, bool close) {
  std::int32_t address = SelectedAddress();
  // Nothing happens when no row is selected.
  if (address == -1) return;
  GoRequest(code, address, close);
  // In auto-collapse mode the focus goes to the owner, and OnKillFocus may then roll the dialog
  // up.
  if (autoCollapse_ == 1 && owner_) plat::SetFocus(owner_);
}

void FindDialog::StepNext() {
  WordWheelListObject* list = List();
  if (!list) return;
  const int count = list->ItemCount();
  const int selected = list->Selection().empty() ? -1 : list->Selection().front();
  int index = 0;
  // Wraps around: from the last row back to the first, scrolled to the top, with the counter at "1
  // / count" and the owner told. E.g. count 5 and selected 4 give row 0 and "1 / 5".
  if (count > 0 && selected == count - 1) {
    list->SelectItem(0, DrawContext::Own());
    list->ScrollTo(0, DrawContext::Own());
    SetTextOf(FindObject("EDIT"), list->ItemText(0));
    SetCriteriaCounter(*this, 1, count);
    UpdateNextPrev(count, 0);
    SendToOwner(search_notify::kResultsChanged, 0);
    Go(search_notify::kShowArticle, false);
    return;
  }
  // Otherwise the selection moves down one row, and the list scrolls only when that row lies
  // outside the visible rows. E.g. with top row 10 and 8 visible rows, rows 10 to 17 are visible,
  // so row 18 is brought into view.
  if (selected >= 0) {
    index = selected + 1;
    list->SelectItem(index, DrawContext::Own());
    if (index < list->TopRow() || index >= list->TopRow() + list->VisibleRows()) {
      list->BringIntoView(index);
    }
    EnableObject(FindObject("PREV"), true);
  } else {
    // With no selection an empty list only disables Next; otherwise row 0 is selected and index
    // stays 0.
    if (count == 0) {
      EnableObject(FindObject("NEXT"), false);
      return;
    }
    list->SelectItem(0, DrawContext::Own());
  }
  // Reaching the last row disables Next.
  if (index == count - 1) EnableObject(FindObject("NEXT"), false);
  SetTextOf(FindObject("EDIT"), list->ItemText(index));
  SetCriteriaCounter(*this, index + 1, count);
  Go(search_notify::kShowArticle, false);
}

void FindDialog::StepPrev() {
  WordWheelListObject* list = List();
  if (!list) return;
  const int count = list->ItemCount();
  const int selected = list->Selection().empty() ? -1 : list->Selection().front();
  int index = count - 1;
  // Mirror of StepNext: from the first row it wraps to the last, with the counter at "count /
  // count".
  if (count > 0 && selected == 0) {
    list->SelectItem(index, DrawContext::Own());
    list->BringIntoView(index);
    SetTextOf(FindObject("EDIT"), list->ItemText(index));
    SetCriteriaCounter(*this, count, count);
    UpdateNextPrev(count, index);
    SendToOwner(search_notify::kResultsChanged, 0);
    Go(search_notify::kShowArticle, false);
    return;
  }
  // Moves up one row, scrolling only when that row is not visible, and enables Next again.
  if (selected > 0) {
    index = selected - 1;
    list->SelectItem(index, DrawContext::Own());
    if (index < list->TopRow() || index >= list->TopRow() + list->VisibleRows()) {
      list->BringIntoView(index);
    }
    EnableObject(FindObject("NEXT"), true);
  } else {
    if (count == 0) {
      EnableObject(FindObject("PREV"), false);
      return;
    }
    // No selection: the last entry, named in the field and scrolled into view.
    list->SelectItem(index, DrawContext::Own());
    list->BringIntoView(index);
  }
  // Reaching the first row disables Prev.
  if (index == 0) EnableObject(FindObject("PREV"), false);
  SetTextOf(FindObject("EDIT"), list->ItemText(index));
  SetCriteriaCounter(*this, index + 1, count);
  Go(search_notify::kShowArticle, false);
}

// ---- titles and journal ----

void FindDialog::ReleaseTitles() {
  // The list, the panels and both filter lists let go of the title, since the filters were loaded
  // from it.
  if (WordWheelListObject* list = List()) list->ReleaseWordWheel();
  panels_.ReleaseTitles();
  quickFilters_.Reset();
  persons_.Reset();
  title_ = 0;
  wheel_ = 0;
}

void FindDialog::AttachTitles() {
  AttachTitles(Current().title, Current().indexWheel);
}

void FindDialog::AttachTitles(HMVTITLE title, HMVWW wheel) {
  title_ = title;
  wheel_ = wheel;
  // The entry count is derived as in the constructor: a negative length clamps to 0, and no wheel
  // counts as 0.
  entryCount_ = wheel ? std::max(lMVWordWheelLength(wheel), 0) : 0;
  if (WordWheelListObject* list = List()) {
    list->AttachWordWheel(title, wheel, tableFile_, DrawContext::Own());
  }
  HMVTITLE media = Current().mediaTitle;
  panels_.AttachTitles(title, media);
  // The criteria that survive are combined again over the new title's lists.
  if (title && wheel) Recompute();
}

void FindDialog::RestoreState(const JournalRecord& record) {
  // subKind picks the panel that reads the payload; other subkinds, or a kind with no panel, are
  // ignored.
  std::span<const unsigned char> payload(record.payload);
  switch (record.subKind) {
    case panel_code::kWord:
      if (panels_.Words()) panels_.Words()->RestoreFromJournal(payload);
      break;
    case panel_code::kRubric:
      if (panels_.Rubrics()) panels_.Rubrics()->RestoreFromJournal(payload);
      break;
    case panel_code::kMedia:
      if (panels_.Media()) panels_.Media()->RestoreFromJournal(payload);
      break;
    default:
      break;
  }
}

// ---- result list file ----

std::string FindDialog::DataOfRow(int row) const {
  WordWheelListObject* list = List();
  std::int32_t address = list ? list->RowAddress(row) : -1;
  // Row to address to topic: a -1 at either step gives an empty string.
  std::int32_t topic = address == -1 ? -1 : lMVTopicOfAddr(title_, address);
  return topic < 0 ? std::string() : CutAtSemicolon(TopicDataText(title_, topic));
}

void FindDialog::WriteResultList(bool fullText) const {
  WordWheelListObject* list = List();
  auto file = plat::Stream::Open(InProgramDir(kResultListFile), plat::StreamMode::WriteBinary);
  // Nothing is written without the list; the whole text is built in memory and written in one
  // call.
  if (!file || !list) return;
  const int count = list->ItemCount();
  // The heading is converted from UTF-8 to cp1251, then the count and CRLF follow.
  std::string out = plat::cp1251::FromUtf8(kResultHeading) + std::to_string(count) + "\r\n";
  for (int row = 0; row < count; ++row) {
    if (fullText) {
      // Full-text mode joins the article texts one after another with no separator added.
      out += ArticleText(title_, list->RowAddress(row));
    } else {
      std::string data = DataOfRow(row);
      // Each row otherwise gives its item text, a tab, its data and CRLF, then the data again
      // ending in LF.
      out += list->ItemText(row) + "\t" + data + "\r\n" + data + "\n";
    }
  }
  file->Write(out.data(), out.size());
}

void FindDialog::AppendSelected() const {
  WordWheelListObject* list = List();
  if (!list || list->Selection().empty()) return;
  // Append mode, so F7 adds lines after a list written by F2 or F9.
  auto file = plat::Stream::Open(InProgramDir(kResultListFile), plat::StreamMode::AppendBinary);
  if (!file) return;
  int row = list->Selection().front();
  std::string out = "ITEM: " + list->ItemText(row) + "\t" + DataOfRow(row) + "\n";
  file->Write(out.data(), out.size());
}

// ---- messages ----

Answer FindDialog::OnNotify(std::uint32_t code, SecondParam value) {
  // The sender is taken from value; only the Set, Reset, FilterMode and Persons actions use it.
  auto* sender = NotifySenderOf<InterfaceObject>(value);
  switch (code) {
    case search_notify::kListSelectionMoved:
    case search_notify::kListSelectionMovedToo:
      ListToEdit(filterMode_);
      return 0;
    // Enter in the list also notifies the owner and hides its tooltips, then falls through to go
    // to the article and close.
    case search_notify::kListEnter:
      SendToOwner(search_notify::kResultsChanged, 0);
      PostNotify(owner_, search_notify::kHideTooltips, 0);
      [[fallthrough]];
    case search_notify::kEnter:
      ListToEdit(filterMode_);
      Go(search_notify::kShowArticle, true);
      return 0;
    case search_notify::kEditChanged:
      EditToList(filterMode_);
      return 0;
    case search_notify::kRadioChosen:
    case search_notify::kRadioClickedAgain: {
      auto* radio = dynamic_cast<RadioGroupObject*>(FindObject("RADIO"));
      if (!radio) break;
      // The panel code is kWord plus the radio's current index. Choosing opens the panel only when
      // it is hidden, and clicking the same choice again closes it only when it is shown.
      int panel = panel_code::kWord + radio->GetCurrent();
      bool visible = panels_.IsShown(panel);
      if (code == search_notify::kRadioChosen && !visible) OpenPanel(panel, true);
      if (code == search_notify::kRadioClickedAgain && visible) ClosePanel();
      return 0;
    }
    case search_notify::kSearchBusy:
    case search_notify::kBusy:
      // The value becomes the search cancel flag. Zero disables the panels; any other value
      // enables them, and for kSearchBusy the owner is told and the criteria are combined again.
      SearchCancelFlag() = static_cast<int>(value);
      if (value == 0) {
        panels_.EnableAll(false);
        return 0;
      }
      panels_.EnableAll(true);
      if (code == search_notify::kSearchBusy) {
        SendToOwner(search_notify::kSearchBusy, 0);
        Recompute();
      }
      return 0;
    case search_notify::kArticleHighlights:
    case search_notify::kMediaHighlights:
    case search_notify::kMorphOffMessage:
    case search_notify::kJournalPair:
      // Passed to the owner unchanged, with its answer returned.
      return SendToOwner(code, value);
    case search_notify::kMediaChanged:
      Recompute();
      return 0;
    case search_notify::kGoRequest:
      Go(search_notify::kShowArticle, value == 1);
      return 0;
    case search_notify::kResetWords:
      if (panels_.Words()) panels_.Words()->Reset();
      Recompute();
      return 0;
    case search_notify::kWorkStarts:
      plat::SetCursor(plat::CursorShape::Wait);
      panels_.EnableAll(false);
      return 0;
    case search_notify::kHelp:
      return SendToOwner(code, value);
    case search_action::kGo:
      Go(search_notify::kShowArticle, true);
      return 0;
    case search_action::kCollapse:
      // autoCollapse_ decides whether Go moves the focus to the owner and whether losing the focus
      // rolls the dialog up.
      autoCollapse_ = 1;
      return 0;
    case search_action::kExpand:
      autoCollapse_ = 0;
      return 0;
    case search_action::kClose:
      RadioShowsNone(*this);
      // The radio is always cleared, but the panel is closed only when the sending window is the
      // open panel.
      if (PopupWindow* open = panels_.Of(panels_.OpenCode());
          open && open->Handle() == plat::WindowOf(value)) {
        ClosePanel();
      }
      return 0;
    case search_action::kNext:
      StepNext();
      return 0;
    case search_action::kPrev:
      StepPrev();
      return 0;
    case search_action::kSet: {
      int index = Objects().IndexOf(sender);
      // Only Set-kind change objects act as quick filters; other senders are ignored.
      if (index >= 0 && Objects()[index].type == object_type::kChange &&
          Objects()[index].action == action::kSet) {
        QuickFilterChanged(sender);
      }
      return 0;
    }
    case search_action::kReset: {
      const char* name = ObjectName(sender);
      // The reset object's name chooses the kind; an empty name, or a sender without one, resets
      // everything.
      switch (SearchKindOf(name ? name : "")) {
        case search_kind::kEmpty:
          ResetCriteria(-1);
          break;
        case search_kind::kWord:
          ResetCriteria(0);
          break;
        case search_kind::kRubric:
          ResetCriteria(1);
          break;
        case search_kind::kMedia:
          ResetCriteria(2);
          break;
        default:
          break;
      }
      return 0;
    }
    case search_action::kFilterMode:
      // Only the FILTR object switches the filter mode.
      if (sender == FindObject("FILTR")) FilterModeChanged();
      return 0;
    case search_action::kPersons:
      if (sender && sender == FindObject("WPERS")) PersonsChanged();
      return 0;
    case search_action::kGoSecondWay:
      Go(search_notify::kShowArticleSecondWay, true);
      return 0;
    default:
      break;
  }
  return ToolDialog::OnNotify(code, value);
}

Answer FindDialog::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case plat::msg::kMove:
      // Moving the dialog places the open panel again at its right edge.
      panels_.Follow();
      break;
    case plat::msg::kNonClientActivate:
      // When activated with first equal to 1, a visible owner is shown again without taking the
      // activation.
      if (first == 1 && owner_ && plat::IsWindowVisible(owner_)) {
        plat::ShowWindow(owner_, plat::ShowMode::NormalNoActivate);
      }
      break;
    case WM_XCRITERIA:
      Recompute();
      return 0;
    case kTreeTooltip:
      return SendNotify(owner_, static_cast<int>(search_notify::kPanelTooltip), second);
    case plat::msg::kKillFocus:
      // The window that takes the focus decides whether the dialog rolls up.
      nextFocus_ = plat::Window::FromValue(first);
      break;
    case plat::msg::kSystemKeyDown:
      // Handled here without reaching the base handler.
      if (first == key::kResetAll) {
        ResetCriteria(-1);
        return 0;
      }
      break;
    default:
      break;
  }
  return ToolDialog::OnMessage(code, first, second);
}

Answer FindDialog::OnKeyDown(FirstParam first, SecondParam second) {
  switch (static_cast<int>(first)) {
    case key::kF2:
      // F2 writes the item list, F9 the full texts, F7 appends the selected row and F8 removes the
      // selection from the list; Tab hands the focus to the owner.
      WriteResultList(false);
      return 0;
    case key::kF7:
      AppendSelected();
      return 0;
    case key::kF8:
      if (WordWheelListObject* list = List()) list->RemoveSelected(0, DrawContext::Own());
      return 0;
    case key::kF9:
      WriteResultList(true);
      return 0;
    case plat::key::kTab:
      if (owner_) plat::SetFocus(owner_);
      return 0;
    default:
      break;
  }
  return ToolDialog::OnKeyDown(first, second);
}

Answer FindDialog::OnHitTest(FirstParam first, SecondParam second) {
  // The roll-up buttons sit in the caption strip: a press on them is theirs, not a drag.
  if (window_) {
    // The screen point in second is turned into client coordinates. Any visible object under it
    // makes the press a client hit; otherwise the base handler decides.
    plat::Point client = plat::ScreenToClient(window_, plat::PointOf(second));
    for (const ObjectEntry& entry : Objects()) {
      const InterfaceObject* object = entry.object.get();
      if (object && object->IsVisible() && object->GetBounds().Contains(client)) {
        return static_cast<Answer>(plat::HitArea::Client);
      }
    }
  }
  return ToolDialog::OnHitTest(first, second);
}

Answer FindDialog::OnClose(FirstParam first, SecondParam second) {
  // The open panel is hidden and the radio cleared before the base close runs.
  ClosePanel();
  RadioShowsNone(*this);
  return ToolDialog::OnClose(first, second);
}

void FindDialog::OnSetFocus() {
  ToolDialog::OnSetFocus();
  // Taking the focus back unrolls a rolled dialog.
  if (rolledUp_) RollUp(false);
}

void FindDialog::OnKillFocus() {
  ToolDialog::OnKillFocus();
  // Acts only in auto-collapse mode and when not already rolled. Focus that moves to the dialog
  // itself or to one of its panels keeps it unrolled; nextFocus_ is the window last recorded by
  // OnMessage.
  if (autoCollapse_ != 1 || rolledUp_) return;
  plat::Window focus = nextFocus_;
  if (focus == window_) return;
  if (panels_.Holds(focus)) return;
  // The panels lose their active state before the roll-up closes the open one.
  panels_.DeactivateAll();
  RollUp(true);
}

}  // namespace lexo
