// The dictionary window: building the panes and lists of each dictionary, typing and choosing
// headwords, switching dictionaries, searching all of them, hyperlinks inside a dictionary and
// the look-up of a double-clicked word by its base form.
#include "tools/dictionary_window.h"

#include <algorithm>
#include <cstring>

#include "article/topic_pane_window.h"
#include "objects/folder_object.h"
#include "objects/topic_list_object.h"
#include "objects/word_wheel_list.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "plat/profile.h"
#include "search/object_access.h"
#include "search/search_journal.h"
#include "shell/folders.h"
#include "shell/title_set.h"
#include "tools/dictionary_words.h"
#include "window/picture_store.h"
#include "window/private_messages.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

namespace geo = dictionary_geometry;

constexpr std::uint32_t kPaneStyle = 0x46000000;  // child, clip siblings, clip children
constexpr int kPanePictureMode = 7;               // the view's, heading's and body's background
// Length cap for reading the SUBWINDOW list of pane names.
constexpr std::size_t kSubWindowLimit = 256;
// Length cap for reading each pane's description from the TOPIC section.
constexpr std::size_t kKeyLimit = 1024;
// Pixels between the side picture and the panes, and between the panes and the folder below them.
constexpr int kPaneGap = 3;
// Magnifier used by SetZoom when it is given zero or a negative percent.
constexpr int kZoomDefault = 100;

namespace code {
// HandleNotify dispatches on these codes; any other code is reported unhandled and goes to the
// base dialog.
inline constexpr std::uint32_t kSelectionMoved = 31;
inline constexpr std::uint32_t kEditChanged = 42;
inline constexpr std::uint32_t kChosen = 43;
inline constexpr std::uint32_t kFolderPage = 53;
inline constexpr std::uint32_t kFolderKeys = 90;
inline constexpr std::uint32_t kHyperlink = 100;
inline constexpr std::uint32_t kQueryLink = 104;
inline constexpr std::uint32_t kMainWindowRequest = 533;
inline constexpr std::uint32_t kGo = 1001;
inline constexpr std::uint32_t kNext = 1005;
inline constexpr std::uint32_t kPrev = 1006;
inline constexpr std::uint32_t kSet = 1007;
}  // namespace code

// Texts of the journal records, UTF-8 here.
constexpr std::string_view kSearchText = "Окно словарей. Поиск по заданному слову, (%s).";
constexpr std::string_view kSwitchText = "Окно словарей. Переход в другой словарь (из %d в %d).";
constexpr std::string_view kJumpText = "Окно словарей. Гипертекстовый переход внутри словаря (%s).";

// The record text in code page 1251: the pattern with its "%s"/"%d" places filled in order.
std::string Fill(std::string_view utf8Pattern, std::string_view first,
                 std::string_view second = {}) {
  // The pattern is converted before filling, and the values are inserted as given.
  std::string out = plat::cp1251::FromUtf8(utf8Pattern);
  // Each value replaces the next two-character place; for example, a "%d ... %d" pattern with "2"
  // and "5" becomes "2 ... 5". The loop stops when no '%' is left or '%' is the last character.
  for (std::string_view value : {first, second}) {
    std::size_t at = out.find('%');
    if (at == std::string::npos || at + 1 >= out.size()) break;
    out.replace(at, 2, value);
  }
  return out;
}

// Object name of a dictionary's word list; for example, index 2 gives "LIST2".
std::string ListName(int index) {
  return "LIST" + std::to_string(index);
}

}  // namespace

// ---- construction ----

DictionaryPanel::DictionaryPanel(PopupWindow& host, PopupCreateInfo& record,
                                 const std::vector<DictionarySource>& sources, plat::Size startSize)
    : host_(host), fallbackTitle_(record.titles.title), startClient_(startSize) {
  // BACKDIC names the side picture; if it is empty or there is no process store, side_ stays null
  // and PaintSide draws nothing.
  std::string side = plat::Profile(record.file).ReadString(record.section, "BACKDIC", "", 256);
  if (!side.empty()) {
    if (PictureStore* store = ProcessPictureStore()) side_ = store->Acquire(this, InDiskData(side));
  }
  // With an empty stem, LoadPanelPicture does nothing.
  pictureStem_ = dictionary::PictureStem(record.background);
  // BACKDICTOPIC is the stem of the pane pictures; if it is empty, DrawPanePicture does nothing.
  paneStem_ = plat::Profile(record.file).ReadString(record.section, "BACKDICTOPIC", "", 256);
  // The window opens in list mode: GO starts off and the result list hidden.
  EnableObject(host_.FindObject("GO"), false, DrawContext::None());
  ShowObject(host_.FindObject("LISTFIND"), false, DrawContext::None());
  // Sources beyond kMaxDictionaries are dropped; each entry starts with no hits, highlights or
  // pane.
  for (const DictionarySource& source : sources) {
    if (dictionaries_.size() == kMaxDictionaries) break;
    dictionaries_.push_back({source.title, source.wheel, 0, nullptr, nullptr});
  }
  // BuildPanes sets count_ and resizes dictionaries_ to the pane count, so it must run before the
  // loops below that go up to count_.
  BuildPanes(record);
  // Start bounds of the result list, the folder and each word list are kept; LayoutPanel moves and
  // sizes these objects from them by the growth of the client area.
  for (const char* name : {"LISTFIND", "FOLDER"}) {
    if (InterfaceObject* object = host_.FindObject(name); object && object->IsDescribed()) {
      anchored_.push_back({name, object->GetBounds()});
    }
  }
  for (int i = 0; i < count_; ++i) {
    if (InterfaceObject* list = host_.FindObject(ListName(i))) {
      anchored_.push_back({ListName(i), list->GetBounds()});
    }
  }
  // The first dictionary is shown: its list, its headword in the edit field and pane, and both of
  // its pictures.
  ShowOnlyList(0);
  PanelListToEdit(0);
  LoadPanelPicture(0);
  DrawPanePicture(0);
  if (InterfaceObject* list = List(0)) {
    // Distance from the first list's bottom to the bottom of the start client area.
    firstListOffset_ = startClient_.height - list->GetBounds().bottom;
    // selection_ is the list item written into journal records as the state before an action.
    selection_ = List(0)->CurrentItem();
  }
}

DictionaryPanel::~DictionaryPanel() {
  // Hits are forgotten while the panes still exist, because ForgetHits clears each pane view's
  // highlights before freeing them.
  ForgetHits();
  for (Dictionary& d : dictionaries_) d.pane.reset();
  if (side_) {
    // Released under this, the same key used by Acquire in the constructor.
    if (PictureStore* store = ProcessPictureStore()) store->Release(this, side_);
  }
}

void DictionaryPanel::BuildPanes(PopupCreateInfo& record) {
  plat::Profile profile(record.file);
  // Empty names are skipped, and reading stops once kMaxDictionaries names are collected.
  std::string names = profile.ReadString(record.section, "SUBWINDOW", "", kSubWindowLimit);
  std::vector<std::string> panes;
  for (const char* cursor = names.c_str(); cursor && *cursor;) {
    std::string word;
    const char* comma = ReadWord(cursor, &word);
    cursor = NextField(comma);
    if (!word.empty()) panes.push_back(word);
    if (panes.size() == kMaxDictionaries) break;
  }
  // The panes name the dictionaries the window shows; a title that did not open keeps its
  // place with an empty list.
  count_ = static_cast<int>(panes.size());
  // Resizing drops sources beyond the pane count and adds default entries for panes without a
  // source.
  dictionaries_.resize(static_cast<std::size_t>(count_));
  for (int i = 0; i < count_; ++i) {
    Dictionary& d = dictionaries_[static_cast<std::size_t>(i)];
    // Each pane's description is the value stored under its name in the TOPIC section.
    std::string description =
        profile.ReadString("TOPIC", panes[static_cast<std::size_t>(i)], "", kKeyLimit);
    PopupCreateInfo paneRecord;
    paneRecord.file = record.file;
    paneRecord.style = kPaneStyle;
    paneRecord.frameFlags = 0;
    // A dictionary without a title shows the record's own title.
    paneRecord.titles.title = d.title ? d.title : fallbackTitle_;
    // The pane starts with an empty rectangle; LayoutPanel gives it its place.
    paneRecord.window = {0, 0, 0, 0};
    d.pane = std::make_unique<TopicPaneWindow>(host_.Handle(), paneRecord, description.c_str());
    // The list is filled from the wheel; if it has items, the first is selected without drawing.
    if (WordWheelListObject* list = List(i)) {
      list->AttachWordWheel(d.title, d.wheel, "", DrawContext::None());
      if (list->ItemCount() > 0) list->SelectItem(0, DrawContext::None());
    }
  }
}

// ---- access ----

HMVTL DictionaryPanel::Hits(int index) const {
  // Out-of-range indexes, including current_ == -1 during Search, give no hit list.
  if (index < 0 || index >= count_) return 0;
  return dictionaries_[static_cast<std::size_t>(index)].hits;
}

MVHGLOBAL DictionaryPanel::HighlightsOf(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return dictionaries_[static_cast<std::size_t>(index)].highlights;
}

TopicPaneWindow* DictionaryPanel::Pane(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return dictionaries_[static_cast<std::size_t>(index)].pane.get();
}

// Looked up by name on each call; the result is null when the object is missing or is not a word
// wheel list.
WordWheelListObject* DictionaryPanel::List(int index) const {
  return dynamic_cast<WordWheelListObject*>(host_.FindObject(ListName(index)));
}

FolderObject* DictionaryPanel::Folder() const {
  return dynamic_cast<FolderObject*>(host_.FindObject("FOLDER"));
}

TopicListObject* DictionaryPanel::ResultList() const {
  return dynamic_cast<TopicListObject*>(host_.FindObject("LISTFIND"));
}

std::string DictionaryPanel::EditText() const {
  return TextOf(host_.FindObject("EDIT"));
}

bool DictionaryPanel::FindChecked() const {
  return IsChecked(host_.FindObject("FIND"));
}

plat::Window DictionaryPanel::OwnerWindow() const {
  return host_.Owner();
}

// ---- titles ----

void DictionaryPanel::AttachDictionary(int index, HMVTITLE title, HMVWW wheel) {
  // An index outside the panes is ignored.
  if (index < 0 || index >= count_) return;
  Dictionary& d = dictionaries_[static_cast<std::size_t>(index)];
  d.title = title;
  d.wheel = wheel;
  // The pane view switches to the new title; the list is refilled and redrawn, then its first item
  // is selected.
  if (d.pane && d.pane->View()) d.pane->View()->AttachTitles(title);
  if (WordWheelListObject* list = List(index)) {
    list->AttachWordWheel(title, wheel, "", DrawContext::Own());
    if (list->ItemCount() > 0) list->SelectItem(0, DrawContext::None());
  }
}

void DictionaryPanel::ReleaseDictionaryTitles() {
  // Hit lists, highlights and the result list's title are let go before the dictionary titles
  // themselves.
  ForgetHits();
  if (TopicListObject* results = ResultList()) {
    results->SetTopicList(0, DrawContext::None());
    results->ReleaseTitle();
  }
  for (int i = 0; i < count_; ++i) {
    Dictionary& d = dictionaries_[static_cast<std::size_t>(i)];
    if (d.pane && d.pane->View()) d.pane->View()->ReleaseTitles();
    if (WordWheelListObject* list = List(i)) list->ReleaseWordWheel();
    // With zero title and wheel, Search skips the dictionary and HeadwordAddress returns -1.
    d.title = 0;
    d.wheel = 0;
  }
}

// ---- pictures ----

void DictionaryPanel::LoadPanelPicture(int index) {
  if (pictureStem_.empty()) return;
  std::string name = dictionary::IndexedPicture(pictureStem_, index);
  // If the same file is already loaded, or the load fails, the current picture stays.
  if (name == panelPicture_) return;
  auto picture = std::make_unique<Bitmap>();
  if (!picture->Load(name)) return;
  panelPicture_ = name;
  // The window takes it when it paints next (this also runs while the window is being built).
  pendingPicture_ = std::move(picture);
  // Invalidating with erase makes EraseClient run, which takes pendingPicture_.
  host_.Invalidate(nullptr, true);
}

void DictionaryPanel::DrawPanePicture(int index) {
  if (paneStem_.empty()) return;
  TopicPaneWindow* pane = Pane(index);
  if (!pane || !pane->View()) return;
  // The pane picture is set again on each call; nothing is cached.
  pane->View()->SetPicture(dictionary::IndexedPicture(paneStem_, index), kPanePictureMode);
}

void DictionaryPanel::PaintSide(plat::Canvas& canvas) {
  // A fixed block is copied from the picture's top, then a strip of rows chosen by current_ is
  // tiled below it down to the bottom margin. For example, with a block height of 100, a row
  // height of 20 and current_ 2, the strip starts at source row 140 and is used only if 160 <=
  // picture height.
  if (!side_ || side_->Picture().IsEmpty()) return;
  const Bitmap& picture = side_->Picture();
  plat::Rect client = plat::ClientRect(host_.Handle());
  const int left = geo::kSideOrigin.x;
  const int top = geo::kSideOrigin.y;
  const int bottom = client.bottom - geo::kBottomMargin;
  picture.Blit(canvas, left, top, geo::kSideBlock.width, geo::kSideBlock.height, 0, 0);
  const int rowsTop = top + geo::kSideBlock.height;
  const int sourceRow = geo::kSideBlock.height + current_ * geo::kRowHeight;
  if (bottom > rowsTop && sourceRow + geo::kRowHeight <= picture.Height()) {
    picture.Tile(canvas, left, rowsTop, geo::kSideBlock.width, bottom - rowsTop, 0, sourceRow,
                 geo::kSideBlock.width, geo::kRowHeight);
  }
  // The side area is excluded from the clip, so the base erase does not paint over it.
  canvas.ExcludeClip({left, top, left + geo::kSideBlock.width, std::max(bottom, rowsTop)});
}

// ---- lists and the edit field ----

void DictionaryPanel::ShowOnlyList(int index) {
  for (int i = 0; i < count_; ++i) {
    // Only the list at index is shown, and only in list mode; ShowOnlyList(-1) hides every list.
    ShowObject(List(i), i == index && !searchMode_, DrawContext::Own());
  }
}

void DictionaryPanel::SelectNearest(int index, std::string_view text) {
  WordWheelListObject* list = List(index);
  if (!list) return;
  int item = list->FindItem(text);
  // If the text is not found, the list falls back to item 0; an empty list is left untouched.
  if (item < 0) item = 0;
  if (list->ItemCount() == 0) return;
  list->CentreItem(item, DrawContext::Own());
  list->SelectItem(item, DrawContext::Own());
}

void DictionaryPanel::PressGo() {
  // GO is on only in search mode and only with text in the edit field.
  EnableObject(host_.FindObject("GO"), searchMode_ && !EditText().empty());
}

void DictionaryPanel::PanelEditToList(int flag) {
  // A nonzero flag first re-runs the word search in each list; then each list selects the item
  // nearest the edit text.
  std::string text = EditText();
  for (int i = 0; i < count_; ++i) {
    WordWheelListObject* list = List(i);
    if (!list) continue;
    if (flag) list->SearchWords(text, DrawContext::Own());
    SelectNearest(i, text);
  }
  MarkTabs();
  PressGo();
}

// The argument is unused. The current list's item is copied into the edit field and shown in the
// pane, and the other lists follow it.
void DictionaryPanel::PanelListToEdit(int) {
  WordWheelListObject* list = List(current_);
  if (!list || list->ItemCount() == 0) return;
  std::string text = list->ItemText(list->CurrentItem());
  if (auto* edit = dynamic_cast<TextFieldFamily*>(host_.FindObject("EDIT"))) {
    edit->SetText(text, DrawContext::Own());
    edit->SelectAll();
  }
  PressGo();
  ShowHeadword(text);
  for (int i = 0; i < count_; ++i) {
    if (i != current_) SelectNearest(i, text);
  }
  MarkTabs();
}

void DictionaryPanel::MarkTabs() {
  // With fewer than two dictionaries, no tab is marked and the edit field is not normalized.
  if (count_ < 2) return;
  FolderObject* folder = Folder();
  InterfaceObject* edit = host_.FindObject("EDIT");
  // The edit field is rewritten with the normalized headword even when there is no folder.
  std::string typed = dictionary::NormalizeHeadword(EditText());
  if (edit) SetTextOf(edit, typed, DrawContext::Own());
  if (!folder) return;
  for (int i = 0; i < folder->PageCount(); ++i) {
    TabObject* tab = folder->Tab(i);
    if (!tab) continue;
    bool marked = false;
    // Pages beyond the dictionaries are never marked. In search mode a tab is marked when its
    // dictionary has hits; in list mode, when its current item is the same word as the typed one.
    if (i < count_) {
      if (searchMode_) {
        marked = Hits(i) != 0;
      } else if (WordWheelListObject* list = List(i); list && list->ItemCount() > 0) {
        marked = dictionary::SameWord(list->ItemText(list->CurrentItem()), typed);
      }
    }
    int base = i == folder->CurrentPage() ? TabObject::kCurrent : TabObject::kNormal;
    // Bit 2 marks a tab; for example, a matching current page gets kCurrent | 2.
    tab->SetLevel(marked ? (base | 2) : base, DrawContext::None());
  }
  folder->Refresh(nullptr);
}

// ---- the pane ----

std::int32_t DictionaryPanel::HeadwordAddress(int index, std::string_view text) const {
  // Returns -1 for a bad index, empty text, a missing wheel, or a lookup that yields fewer than
  // one address; otherwise it returns the first address.
  if (index < 0 || index >= count_ || text.empty()) return -1;
  HMVWW wheel = dictionaries_[static_cast<std::size_t>(index)].wheel;
  if (!wheel) return -1;
  std::string key(text);
  std::int32_t address = -1;
  if (lMVKeyIndexGetAddrs(wheel, key.c_str(), 0, 1, &address) < 1) return -1;
  return address;
}

// The pane accepts an address only if its view has a title and the address maps to a topic number
// >= 0.
bool DictionaryPanel::PaneAccepts(int index, std::int32_t address) const {
  TopicPaneWindow* pane = Pane(index);
  if (!pane || !pane->View() || address == -1) return false;
  HMVTITLE title = pane->View()->Title();
  return title && lMVTopicOfAddr(title, address) >= 0;
}

// Returns true only when the shown topic number changed; an address the pane does not accept
// disables and hides the pane.
bool DictionaryPanel::ShowHeadword(std::string_view text) {
  TopicPaneWindow* pane = Pane(current_);
  if (!pane || !pane->View()) return false;
  TopicViewObject& view = *pane->View();
  std::int32_t before = view.Body() ? view.Body()->TopicNumber() : -1;
  std::int32_t address = HeadwordAddress(current_, text);
  if (!text.empty() && PaneAccepts(current_, address)) {
    view.GoToAddress(address);
    view.Layout();
    pane->SetAllowed(1);
    pane->ShowPane(1);
    if (searchMode_) {
      // In search mode, the position restarts at the first highlight of the shown topic, and the
      // count is the number of that topic's highlights in the dictionary's set, floored at 0; the
      // per-topic set is freed here.
      highlightCount_ = 0;
      highlightPosition_ = 0;
      if (MVHGLOBAL all = HighlightsOf(current_)) {
        MVHGLOBAL inTopic = hMVHighlightsInTopic(all, view.Body()->TopicNumber());
        highlightCount_ = std::max(lMVTopicHighlightCount(inTopic), 0);
        MVGlobalFree(inTopic);
      }
      ShowHit();
    } else {
      // In list mode there are no hits, so both steps are off.
      EnableObject(host_.FindObject("NEXT"), false);
      EnableObject(host_.FindObject("PREV"), false);
    }
    return view.Body()->TopicNumber() != before;
  }
  pane->SetAllowed(0);
  pane->ShowPane(0);
  return false;
}

void DictionaryPanel::ShowHit() {
  // The step buttons are updated even when there is no hit to scroll to.
  UpdateHitButtons();
  if (highlightCount_ <= 0) return;
  TopicPaneWindow* pane = Pane(current_);
  if (pane && pane->View()) pane->View()->ScrollToHighlight(highlightPosition_);
}

void DictionaryPanel::UpdateHitButtons() {
  // With no hit in the shown article both steps are off: there is nothing to step to.
  bool any = highlightCount_ > 0;
  // With a count of 3, position 0 enables only NEXT, and position 2 enables only PREV.
  EnableObject(host_.FindObject("NEXT"), any && highlightPosition_ < highlightCount_ - 1);
  EnableObject(host_.FindObject("PREV"), any && highlightPosition_ > 0);
}

void DictionaryPanel::SetZoom(int percent) {
  for (int i = 0; i < count_; ++i) {
    if (TopicPaneWindow* pane = Pane(i); pane && pane->View()) {
      pane->View()->SetMagnifier(percent > 0 ? percent : kZoomDefault);
    }
  }
}

// ---- switching ----

void DictionaryPanel::SwitchTo(int index) {
  // The folder, a menu command or Ctrl+Right may name a dictionary the window does not have.
  if (index < 0 || index >= count_) {
    // For an unknown index, the folder is put back on the current page and the tabs are marked
    // again.
    if (FolderObject* folder = Folder(); folder && folder->CurrentPage() != current_) {
      folder->SelectPage(current_, DrawContext::Own());
      MarkTabs();
    }
    return;
  }
  // The panel picture is loaded even for the current index; when the name is unchanged, the call
  // does nothing.
  LoadPanelPicture(index);
  if (index == current_) return;
  int old = current_;
  current_ = index;
  DrawPanePicture(index);
  if (FolderObject* folder = Folder(); folder && folder->CurrentPage() != index) {
    folder->SelectPage(index, DrawContext::Own());
  }
  // In search mode the pane gets highlights only when its dictionary has hits, and the result list
  // is refilled for the new dictionary.
  if (searchMode_) {
    if (TopicPaneWindow* pane = Pane(index); pane && pane->View() && Hits(index)) {
      pane->View()->SetHighlights(HighlightsOf(index));
    }
    ShowResults();
  } else {
    ShowOnlyList(index);
    // In list mode the new list's current headword is shown; an empty list hides the pane.
    if (WordWheelListObject* list = List(index); list && list->ItemCount() > 0) {
      ShowHeadword(list->ItemText(list->CurrentItem()));
    } else {
      ShowHeadword({});
    }
  }
  MarkTabs();
  // The old pane is hidden only after the new one has been shown.
  if (TopicPaneWindow* pane = Pane(old); pane && old != current_) pane->ShowPane(0);
  host_.Invalidate(nullptr, true);
  // One journal pair records the old and new index; the flag is cleared so calls nested in the
  // same notification write nothing more.
  if (recordFlag_) {
    SendPair(dictionary::Payload(dictionary::action::kSwitchBefore, old, FindState(), selection_),
             dictionary::Payload(dictionary::action::kSwitchAfter, index, FindState(), selection_),
             Fill(kSwitchText, std::to_string(old), std::to_string(index)));
    recordFlag_ = false;
  }
}

// ---- search ----

void DictionaryPanel::ForgetHits() {
  // Bounded by the vector size as well, since count_ and dictionaries_ are set at different steps
  // of construction.
  for (int i = 0; i < count_ && i < static_cast<int>(dictionaries_.size()); ++i) {
    Dictionary& d = dictionaries_[static_cast<std::size_t>(i)];
    if (d.pane && d.pane->View()) d.pane->View()->SetHighlights(nullptr);
    if (d.hits) MVTopicListDestroy(d.hits);
    if (d.highlights) MVGlobalFree(d.highlights);
    d.hits = 0;
    d.highlights = nullptr;
  }
  highlightCount_ = 0;
  highlightPosition_ = 0;
}

void DictionaryPanel::Search() {
  std::string query = EditText();
  // The flag is 0 while searching; a value of 1 read after a query means cancel, and it is set
  // back to 1 at the end.
  SearchCancelFlag() = 0;
  bool cancelled = false;
  for (int i = 0; i < count_; ++i) {
    Dictionary& d = dictionaries_[static_cast<std::size_t>(i)];
    if (d.pane && d.pane->View()) d.pane->View()->SetHighlights(nullptr);
    if (d.hits) MVTopicListDestroy(d.hits);
    if (d.highlights) MVGlobalFree(d.highlights);
    d.hits = 0;
    d.highlights = nullptr;
    if (!d.title || query.empty()) continue;
    MVTitleNotifyLayout(d.title, 0, 1);
    MVERR error{0, -1};
    MVHGLOBAL highlights = nullptr;
    HMVTL hits = hMVTopicListFromQuery(d.title, 0, query.c_str(), 0, 0, &highlights, &error);
    MVTitleNotifyLayout(d.title, 0, 0);
    // On cancel, this query's results are freed, the loop stops, and ForgetHits later frees every
    // earlier dictionary's results.
    if (SearchCancelFlag() == 1) {
      if (hits) MVTopicListDestroy(hits);
      if (highlights) MVGlobalFree(highlights);
      cancelled = true;
      break;
    }
    // An empty hit list counts as no hits, and highlights without hits are freed, so a nonzero
    // d.hits always has entries.
    if (hits && lMVTopicListLength(hits) <= 0) {
      MVTopicListDestroy(hits);
      hits = 0;
    }
    if (!hits && highlights) {
      MVGlobalFree(highlights);
      highlights = nullptr;
    }
    d.hits = hits;
    d.highlights = highlights;
    if (d.pane && d.pane->View()) d.pane->View()->SetHighlights(highlights);
  }
  if (cancelled) ForgetHits();
  // For a journaled search, current_ is set to -1 so SwitchTo(shown) passes its equality check and
  // re-shows everything; with the flag off, it writes no switch record.
  if (recordFlag_) {
    int shown = current_;
    current_ = -1;
    // Re-shown as if no dictionary were current, so no switch is written for it.
    recordFlag_ = false;
    SwitchTo(shown);
    SendPair(dictionary::Payload(dictionary::action::kSearchBefore, current_, 0, selection_),
             dictionary::Payload(dictionary::action::kSearchAfter, current_,
                                 dictionary::kFindChecked, selection_, query),
             Fill(kSearchText, query));
  } else if (searchMode_) {
    // Without a journal record, results are re-shown only in search mode.
    ShowResults();
  }
  SearchCancelFlag() = 1;
}

void DictionaryPanel::ShowResults() {
  TopicListObject* results = ResultList();
  TopicPaneWindow* pane = Pane(current_);
  if (results) {
    // The title is attached only for a valid current dictionary; Hits(-1) gives an empty list.
    if (current_ >= 0 && current_ < count_) {
      results->AttachTitle(dictionaries_[static_cast<std::size_t>(current_)].title);
    }
    results->SetTopicList(Hits(current_), DrawContext::Own());
  }
  // If there are results, the first one is selected and shown; if not, the hit steps are turned
  // off and the pane is hidden.
  if (results && results->ItemCount() > 0) {
    results->SelectItem(0, DrawContext::Own());
    ShowSelectedResult();
    if (pane) {
      pane->SetAllowed(1);
      pane->ShowPane(1);
    }
  } else {
    highlightCount_ = 0;
    highlightPosition_ = 0;
    UpdateHitButtons();
    if (pane) pane->ShowPane(0);
  }
}

void DictionaryPanel::ShowSelectedResult() {
  TopicListObject* results = ResultList();
  if (!results || results->ItemCount() == 0) return;
  ShowHeadword(results->ItemText(results->CurrentItem()));
}

void DictionaryPanel::SetSearchMode(bool on) {
  if (on) {
    // Turning search on enables GO regardless of the text, hides every list, shows the results and
    // clears all tab marks to plain levels.
    EnableObject(host_.FindObject("GO"), true);
    searchMode_ = true;
    ShowOnlyList(-1);
    ShowObject(ResultList(), true);
    ShowResults();
    if (FolderObject* folder = Folder()) {
      for (int i = 0; i < folder->PageCount(); ++i) {
        if (TabObject* tab = folder->Tab(i)) {
          tab->SetLevel(i == folder->CurrentPage() ? TabObject::kCurrent : TabObject::kNormal,
                        DrawContext::None());
        }
      }
      folder->Refresh(nullptr);
    }
    host_.Invalidate(nullptr, true);
    return;
  }
  // Turning search off frees the hits, shows the current list, empties and hides the result list,
  // then syncs edit to lists and back so a headword is shown again.
  ForgetHits();
  searchMode_ = false;
  EnableObject(host_.FindObject("GO"), false);
  ShowOnlyList(current_);
  if (TopicListObject* results = ResultList()) {
    results->SetTopicList(0, DrawContext::None());
    ShowObject(results, false);
  }
  PanelEditToList(0);
  PanelListToEdit(0);
  host_.Invalidate(nullptr, true);
}

// ---- hyperlinks ----

void DictionaryPanel::Jump(std::int32_t address) {
  // An address the current pane does not accept is ignored; when FIND is unchecked, the jump
  // leaves search mode.
  if (!PaneAccepts(current_, address)) return;
  TopicPaneWindow* pane = Pane(current_);
  int before = selection_;
  if (!FindChecked() && searchMode_) SetSearchMode(false);
  TopicViewObject& view = *pane->View();
  view.GoToAddress(address);
  view.Layout();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  // The target topic's name becomes the headword: the current list selects it (or item 0), the
  // edit field gets it, and the other lists follow.
  std::string headword = view.Body() ? view.Body()->Name() : std::string();
  int after = before;
  if (WordWheelListObject* list = List(current_); list && list->ItemCount() > 0) {
    int item = std::max(list->FindItem(headword), 0);
    list->SelectItem(item, DrawContext::Own());
    list->CentreItem(item, DrawContext::Own());
    after = item;
  }
  SetTextOf(host_.FindObject("EDIT"), headword);
  for (int i = 0; i < count_; ++i) {
    if (i != current_) SelectNearest(i, headword);
  }
  MarkTabs();
  if (recordFlag_) {
    SendPair(dictionary::Payload(dictionary::action::kJumpBefore, current_, FindState(), before),
             dictionary::Payload(dictionary::action::kJumpAfter, current_, 0, after),
             Fill(kJumpText, headword));
    // selection_ moves to the new item only when the jump is journaled.
    selection_ = after;
    recordFlag_ = false;
  }
}

// ---- look-up ----

void DictionaryPanel::LookUpWord(std::string_view word, std::string_view baseForm) {
  // Nothing happens when the window is disabled, there are no dictionaries, or both words are
  // empty.
  if (!plat::IsWindowEnabled(host_.Handle()) || count_ == 0) return;
  if (word.empty() && baseForm.empty()) return;
  std::string typed = dictionary::NormalizeHeadword(word);
  std::string base = dictionary::NormalizeHeadword(baseForm);
  std::vector<int> found(static_cast<std::size_t>(count_), -1);
  int chosenBase = -1;
  int chosenWord = -1;
  // Each list selects the base form on an exact match, otherwise the typed word's position, or
  // item 0. For example, if the base matches in list 1 and the typed word in list 0, list 1 is
  // chosen, because a base match wins.
  for (int i = 0; i < count_; ++i) {
    WordWheelListObject* list = List(i);
    if (!list || list->ItemCount() == 0) continue;
    bool hasBase = false;
    int item = -1;
    if (!base.empty()) {
      item = list->FindItem(base);
      hasBase = item >= 0 && dictionary::SameWord(list->ItemText(item), base);
    }
    if (!hasBase && !typed.empty()) {
      item = list->FindItem(typed);
      if (item >= 0 && dictionary::SameWord(list->ItemText(item), typed) && chosenWord < 0) {
        chosenWord = i;
      }
    }
    if (hasBase && chosenBase < 0) chosenBase = i;
    found[static_cast<std::size_t>(i)] = std::max(item, 0);
    list->SelectItem(found[static_cast<std::size_t>(i)], DrawContext::Own());
    list->CentreItem(found[static_cast<std::size_t>(i)], DrawContext::Own());
  }
  // FIND is unchecked and search mode is left so the lists are shown again.
  if (FindChecked()) {
    SetChecked(host_.FindObject("FIND"), false);
    SetSearchMode(false);
  }
  // Every pane that accepts its list's selected headword moves to it, not only the chosen one.
  for (int i = 0; i < count_; ++i) {
    WordWheelListObject* list = List(i);
    if (!list || list->ItemCount() == 0) continue;
    std::int32_t address = HeadwordAddress(i, list->ItemText(found[static_cast<std::size_t>(i)]));
    if (!PaneAccepts(i, address)) continue;
    TopicPaneWindow* pane = Pane(i);
    pane->View()->GoToAddress(address);
    pane->View()->Layout();
  }
  int chosen = chosenBase >= 0 ? chosenBase : chosenWord;
  if (chosen < 0) {
    // At most size - 1 bytes of the word are copied; the block is deleted here only if posting
    // fails.
    auto* block = new WordNotFoundBlock;
    std::memcpy(block->word.data(), word.data(), std::min(word.size(), block->word.size() - 1));
    if (!PostNotify(OwnerWindow(), static_cast<int>(dictionary_notify::kWordNotFound),
                    reinterpret_cast<plat::SecondParam>(block))) {
      delete block;
    }
    // When nothing is found, the first dictionary is shown with the word as typed in the edit
    // field.
    if (FolderObject* folder = Folder()) folder->SelectPage(0, DrawContext::Own());
    SetTextOf(host_.FindObject("EDIT"), std::string(word));
    SwitchTo(0);
  } else {
    WordWheelListObject* list = List(chosen);
    // When a match is found, the edit field gets the matched headword and that dictionary becomes
    // current.
    SetTextOf(host_.FindObject("EDIT"), list->ItemText(found[static_cast<std::size_t>(chosen)]));
    if (FolderObject* folder = Folder()) folder->SelectPage(chosen, DrawContext::Own());
    SwitchTo(chosen);
  }
  MarkTabs();
  if (TopicPaneWindow* pane = Pane(current_)) {
    pane->SetAllowed(1);
    pane->ShowPane(1);
  }
}

// ---- journal ----

void DictionaryPanel::SendPair(std::vector<unsigned char> before, std::vector<unsigned char> after,
                               std::string text) {
  JournalPair pair = MakeToolPair(kJournalDictionary, kDictionaryToolSlot, std::move(before),
                                  std::move(after), plat::cp1251::ToUtf8(text));
  SendJournalPair(OwnerWindow(), pair);
}

// ---- notifications ----

bool DictionaryPanel::HandleNotify(std::uint32_t notifyCode, plat::SecondParam value,
                                   plat::Answer& answer) {
  // The answer stays 0 except for a main window request, which returns the owner's answer.
  answer = 0;
  // Objects may notify again while this runs (a field set from here reports its change): the
  // inner notification must not clear the flag of the reader's action.
  const bool outer = recordFlag_;
  // The flag is on for this action and restored to the outer value at the end.
  recordFlag_ = true;
  bool handled = true;
  auto* sender = NotifySenderOf<InterfaceObject>(value);
  switch (notifyCode) {
    case code::kSelectionMoved:
      // A move in the result list shows that result; a move in the current word list syncs the
      // edit field, but only in list mode.
      if (sender && sender == ResultList()) {
        ShowSelectedResult();
      } else if (!searchMode_ && sender == List(current_)) {
        PanelListToEdit(0);
      }
      break;
    case code::kEditChanged:
      // In search mode, typing changes nothing until Go or choose.
      if (!searchMode_) PanelEditToList(0);
      break;
    case code::kChosen:
      if (searchMode_) {
        Search();
      } else {
        PanelListToEdit(0);
      }
      break;
    case code::kFolderPage:
    case code::kFolderKeys:
      // Both page changes and folder keys switch to whatever page the folder now shows.
      if (FolderObject* folder = Folder()) SwitchTo(folder->CurrentPage());
      break;
    case code::kHyperlink:
      // value is the pane object; the hotspot hash is converted to an address, and with no title
      // the address is -1, which Jump ignores.
      if (auto* pane = reinterpret_cast<TopicPaneObject*>(value)) {
        HMVTITLE title = pane->Title();
        std::int32_t address = title ? vaMVConvertHash(title, pane->LastHotspot().hash) : -1;
        Jump(address);
      }
      break;
    case code::kQueryLink:
      if (auto* pane = reinterpret_cast<TopicPaneObject*>(value)) {
        std::string text = pane->LastHotspotText();
        // A leading '?' is dropped, and the rest is sent as a go-to-article request only when the
        // host is a ToolDialog.
        if (!text.empty() && text.front() == '?') text.erase(0, 1);
        if (!text.empty()) {
          if (auto* tool = dynamic_cast<ToolDialog*>(&host_)) {
            tool->GoRequest(dictionary_notify::kGoToArticle,
                            reinterpret_cast<plat::SecondParam>(text.c_str()), false);
          }
        }
      }
      break;
    case code::kMainWindowRequest:
      answer = SendNotify(OwnerWindow(), static_cast<int>(notifyCode), value);
      break;
    case code::kGo:
      if (searchMode_) Search();
      break;
    case code::kNext:
    case code::kPrev:
      if (highlightCount_ > 0) {
        int step = notifyCode == code::kNext ? 1 : -1;
        // The position is clamped; for example, with a count of 3, NEXT at position 2 stays at 2.
        highlightPosition_ = std::clamp(highlightPosition_ + step, 0, highlightCount_ - 1);
        ShowHit();
      } else {
        UpdateHitButtons();
      }
      break;
    case code::kSet:
      // The FIND check box state decides which mode is set.
      SetSearchMode(FindChecked());
      break;
    default:
      // Unhandled codes go back to the caller for the base dialog.
      handled = false;
      break;
  }
  recordFlag_ = outer;
  return handled;
}

// ---- layout ----

void DictionaryPanel::LayoutPanel(int clientWidth, int clientHeight) {
  // Nothing is laid out when the start size is unknown; dw and dh are the growth over the start
  // client size, and redraw happens only while the window is visible.
  if (startClient_.width <= 0 || startClient_.height <= 0) return;
  const int dw = clientWidth - startClient_.width;
  const int dh = clientHeight - startClient_.height;
  DrawContext redraw =
      plat::IsWindowVisible(host_.Handle()) ? DrawContext::Own() : DrawContext::None();
  int paneBottom = clientHeight - geo::kBottomMargin;
  for (const Anchored& anchor : anchored_) {
    InterfaceObject* object = host_.FindObject(anchor.name);
    if (!object) continue;
    const plat::Rect& b = anchor.bounds;
    // The folder keeps its height, moves down by dh and widens by dw (at least 1); when it lies
    // below the side origin, the panes stop kPaneGap above it.
    if (anchor.name == "FOLDER") {
      int top = b.top + dh;
      object->MoveSize(b.left, top, std::max(b.Width() + dw, 1), b.Height(), redraw);
      if (top > geo::kSideOrigin.y) paneBottom = std::min(paneBottom, top - kPaneGap);
    } else {
      // The lists and the result list keep their top and grow in height by dh, to at least 1.
      object->MoveSize(b.left, b.top, b.Width(), std::max(b.Height() + dh, 1), redraw);
    }
  }
  plat::Rect area{geo::kSideOrigin.x + geo::kSideBlock.width + kPaneGap, geo::kSideOrigin.y,
                  clientWidth - geo::kBottomMargin, paneBottom};
  // An empty area leaves the panes where they were.
  if (area.right <= area.left || area.bottom <= area.top) return;
  for (int i = 0; i < count_; ++i) {
    TopicPaneWindow* pane = Pane(i);
    if (!pane) continue;
    // The pane sizes and lays out itself but keeps its place; a child moves in its parent's
    // coordinates.
    pane->MoveToRect({area.left, area.top, area.Width(), area.Height()}, 0);
    plat::MoveWindow(pane->Handle(), area, true);
  }
}

// ---- the window ----

DictionaryWindow::DictionaryWindow(PopupCreateInfo& record, DefaultWindowClass* ownerObject,
                                   const std::vector<DictionarySource>& sources)
    : ToolDialog(kDictionaryWindowClassName, record, ownerObject),
      DictionaryPanel(*this, record, sources, {StartRect().width, StartRect().height}) {
  // The tag is the dictionary help id.
  tag_ = kDictionaryHelpId;
  // The panel was built at the start size, so it is laid out once for the actual client size.
  if (window_) LayoutPanel(plat::ClientRect(window_).Width(), plat::ClientRect(window_).Height());
}

DictionaryWindow::~DictionaryWindow() = default;

Answer DictionaryWindow::OnNotify(std::uint32_t code, SecondParam value) {
  Answer answer = 0;
  if (HandleNotify(code, value, answer)) return answer;
  return ToolDialog::OnNotify(code, value);
}

void DictionaryWindow::SetActive(int flag) {
  if (!window_) return;
  ToolDialog::SetActive(flag);
  // The panes take presses on their links only while active.
  for (int i = 0; i < Count(); ++i) {
    // Each pane follows the window's active flag.
    if (TopicPaneWindow* pane = Pane(i)) pane->SetActive(flag);
  }
}

Answer DictionaryWindow::OnKeyDown(FirstParam first, SecondParam second) {
  // Escape closes the window instead of reaching the base dialog.
  if (static_cast<int>(first) == plat::key::kEscape) {
    OnClose(0, 0);
    return 0;
  }
  return ToolDialog::OnKeyDown(first, second);
}

Answer DictionaryWindow::OnMessage(std::uint32_t code, FirstParam first, SecondParam second) {
  switch (code) {
    case plat::msg::kGetMinMaxInfo: {
      Answer answer = ToolDialog::OnMessage(code, first, second);
      if (auto* info = reinterpret_cast<plat::MinMaxInfo*>(second)) {
        // The base fills the info first; only the minimum track size is then replaced.
        info->minimumTrackSize = {geo::kMinimumSize.width, geo::kMinimumSize.height};
      }
      return answer;
    }
    case plat::msg::kSize: {
      Answer answer = ToolDialog::OnMessage(code, first, second);
      plat::Size size = plat::SizeOf(second);
      // After the base handles the size, the panel is laid out for the new client size.
      LayoutPanel(size.width, size.height);
      return answer;
    }
    default:
      return ToolDialog::OnMessage(code, first, second);
  }
}

void DictionaryWindow::EraseClient(plat::Canvas& canvas) {
  // A pending panel picture becomes the background before the side is painted; the side area is
  // then clipped out of the base erase.
  if (std::unique_ptr<Bitmap> picture = TakePanelPicture()) background_ = std::move(picture);
  PaintSide(canvas);
  ToolDialog::EraseClient(canvas);
}

void DictionaryWindow::OnLayout(const plat::Rect& edges) {
  ToolDialog::OnLayout(edges);
  if (window_) {
    plat::Rect client = plat::ClientRect(window_);
    LayoutPanel(client.Width(), client.Height());
  }
}

int DictionaryWindow::ListToEdit(int flag) {
  PanelListToEdit(flag);
  // Always answers 1, whatever the list state.
  return 1;
}

void DictionaryWindow::EditToList(int flag) {
  PanelEditToList(flag);
}

void DictionaryWindow::ReleaseTitles() {
  ReleaseDictionaryTitles();
}

}  // namespace lexo
