// Word-wheel lists: marks per entry counted by value, the topic filter and the word search
// worked out by differences of topic lists, a vector of shown entries for rows and look-ups,
// addresses of rows, and the column variant with its display.
#include "objects/word_wheel_list.h"

#include <algorithm>
#include <cstring>

#include "mv/compat_display.h"
#include "plat/stream.h"

namespace lexo {
namespace {

// WordSearchQuery cuts its input to this many bytes before splitting, so a word crossing the cut
// keeps only its first part.
constexpr std::size_t kMaxQueryText = 255;

bool IsWordLetter(unsigned char byte) {
  // ё and Ё count as letters, or "актёр" would split into "акт" and "р".
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0 ||
         byte == 0xA8 || byte == 0xB8;
}

// Letter runs shorter than this are left out of the query.
constexpr std::size_t kShortestWord = 3;

}  // namespace

std::string WordSearchQuery(std::string_view text) {
  // "a big cat, ox" gives "big* cat* ": "a" and "ox" are too short, and spaces and commas only
  // separate words; text with no such word gives an empty query.
  text = text.substr(0, std::min(text.size(), kMaxQueryText));
  std::string query;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && !IsWordLetter(static_cast<unsigned char>(text[start]))) ++start;
    std::size_t end = start;
    while (end < text.size() && IsWordLetter(static_cast<unsigned char>(text[end]))) ++end;
    if (end - start >= kShortestWord) {
      query.append(text.substr(start, end - start));
      query += "* ";
    }
    start = end;
  }
  return query;
}

WordWheelListObject::WordWheelListObject(plat::Window parent, const char* description,
                                         std::string_view file, std::string_view dataDir,
                                         HMVTITLE title, HMVWW wheel, std::string_view tableFile,
                                         int stride)
    : ListObject(parent, description, file, dataDir),
      title_(title),
      wheel_(wheel),
      stride_(std::max(stride, 1)) {
  // An undescribed object keeps zero entries, no table and no marks.
  if (!IsDescribed()) return;
  // A negative wheel length counts as zero; entryCount_ is set first because LoadTable and
  // ResetMarks size their data from it.
  entryCount_ = wheel_ ? std::max(lMVWordWheelLength(wheel_), 0) : 0;
  LoadTable(tableFile);
  ResetMarks();
  Relayout(DrawContext::None());
}

WordWheelListObject::~WordWheelListObject() {
  Destroy(filterList_);
  Destroy(searchList_);
}

void WordWheelListObject::Destroy(HMVTL& list) {
  // The handle is reset to 0 so a second call on the same field does nothing.
  if (list) MVTopicListDestroy(list);
  list = 0;
}

void WordWheelListObject::LoadTable(std::string_view tableFile) {
  // The name is trimmed to kMaxTableFile; the table stays empty without a name, without entries,
  // or when the file cannot be opened.
  tableFile_ = std::string(tableFile.substr(0, std::min(tableFile.size(), kMaxTableFile)));
  table_.clear();
  if (tableFile_.empty() || entryCount_ == 0) return;
  auto stream = plat::Stream::Open(tableFile_, plat::StreamMode::ReadBinary);
  if (!stream) return;
  // Exactly stride x entries numbers; a shorter file leaves the list without a table.
  std::size_t count = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(entryCount_);
  std::vector<std::int32_t> numbers(count);
  std::size_t bytes = count * sizeof(std::int32_t);
  std::vector<unsigned char> raw(bytes);
  if (stream->Read(raw.data(), bytes) != bytes) return;
  // Each number is four bytes, least significant first, whatever the host order: 01 00 00 00 reads
  // as 1 and FF FF FF FF as -1.
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = raw.data() + i * 4;
    numbers[i] = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
  }
  // The table is replaced only after the whole file has been read.
  table_ = std::move(numbers);
}

void WordWheelListObject::ResetMarks() {
  // Every entry starts hidden, so the hidden count is entryCount_ and the others are 0; since
  // SetMark moves one entry at a time, the counts always add up to entryCount_.
  marks_.assign(static_cast<std::size_t>(entryCount_), entry_mark::kHidden);
  markCounts_ = {entryCount_, 0, 0};
}

std::uint8_t WordWheelListObject::MarkOf(int entry) const {
  // Out-of-range entries read as hidden, so callers can pass runtime look-up results unchecked.
  if (entry < 0 || entry >= entryCount_) return entry_mark::kHidden;
  return marks_[static_cast<std::size_t>(entry)];
}

void WordWheelListObject::SetMark(int entry, std::uint8_t mark) {
  // Entries outside the wheel are never marked; a mark that does not change is not counted.
  if (entry < 0 || entry >= entryCount_) return;
  std::uint8_t& old = marks_[static_cast<std::size_t>(entry)];
  if (old == mark) return;
  // The mark indexes markCounts_, so only the three entry_mark values may be passed.
  --markCounts_[old];
  ++markCounts_[mark];
  old = mark;
}

template <typename Visit>
void WordWheelListObject::ForEntriesOfTopic(std::int32_t topic, Visit visit) const {
  if (topic < 0) return;
  // The product is taken in 64 bits to avoid overflow; with stride 4, topic 2 stands for entry 8
  // without a table, and for the run table_[8..11] with one.
  std::int64_t first = static_cast<std::int64_t>(topic) * stride_;
  if (table_.empty()) {
    if (first < entryCount_) visit(static_cast<int>(first));
    return;
  }
  // A topic whose run lies outside the table has no entries; values outside the wheel are
  // skipped and -1 ends the run.
  if (first + stride_ > static_cast<std::int64_t>(table_.size())) return;
  for (int k = 0; k < stride_; ++k) {
    std::int32_t entry = table_[static_cast<std::size_t>(first + k)];
    if (entry == -1) break;
    if (entry < 0 || entry >= entryCount_) continue;
    visit(entry);
  }
}

void WordWheelListObject::RebuildShown() {
  shown_.clear();
  if (!filtered_ && !searching_) return;
  // The search marker wins over the filter's; the loop runs upward, so shown_ stays in ascending
  // entry order, which FindItem's binary search relies on.
  std::uint8_t marker = searching_ ? entry_mark::kFound : entry_mark::kFiltered;
  shown_.reserve(static_cast<std::size_t>(markCounts_[marker]));
  for (int entry = 0; entry < entryCount_; ++entry) {
    if (marks_[static_cast<std::size_t>(entry)] == marker) shown_.push_back(entry);
  }
}

int WordWheelListObject::RowCount() const {
  if (!filtered_ && !searching_) return entryCount_;
  return static_cast<int>(shown_.size());
}

int WordWheelListObject::EntryOfRow(int row) const {
  if (row < 0) return -1;
  // With neither filter nor search, rows and entries are the same numbers.
  if (!filtered_ && !searching_) return row < entryCount_ ? row : -1;
  return row < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(row)] : -1;
}

std::string WordWheelListObject::EntryText(int entry) const {
  if (entry < 0 || !wheel_) return {};
  // The buffer is one byte longer and zeroed, and the returned length is clamped, so a negative
  // result gives an empty text and an overlong one is capped.
  char buffer[kEntryBuffer + 1] = {};
  int length = nMVWordWheelLookup(wheel_, entry, buffer, kEntryBuffer);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, kEntryBuffer)));
}

std::string WordWheelListObject::RowText(int row) const {
  return EntryText(EntryOfRow(row));
}

void WordWheelListObject::StartOver(DrawContext redraw) {
  // Row numbers change with shown_, so the selection, top row and hover row are reset; a hidden
  // list is laid out without drawing.
  RebuildShown();
  MutableSelection().clear();
  SetTopRow(0);
  SetHoverRowValue(-1);
  Relayout(IsHidden() ? DrawContext::None() : redraw);
}

// ---- filter and search ----

int WordWheelListObject::FilterByTopicList(HMVTL list, DrawContext redraw) {
  // Disabled or undescribed lists change nothing and report the present row count.
  if (!IsDescribed() || (state_ & object_state::kDisabled)) return RowCount();
  // Found marks are turned back first, so the filter recomputes from filter-only marks.
  EndWordSearch(DrawContext::None());
  if (list) {
    // A list as long as the wheel marks all entries filtered but keeps filtered_ false, so rows
    // show everything while a later search still sees each entry as filtered.
    if (lMVTopicListLength(list) == entryCount_) {
      // Every topic: every entry is marked, and the list shows unfiltered.
      for (int entry = 0; entry < entryCount_; ++entry) SetMark(entry, entry_mark::kFiltered);
      Destroy(filterList_);
      filterList_ = hMVTopicListCombine(0, list, list);
      filtered_ = false;
    } else {
      HMVTL added = 0;
      HMVTL removed = 0;
      // With a kept filter list only differences are applied: the new list combined against the
      // kept one, and the kept one against the new, so unchanged topics keep their marks.
      if (filterList_ && lMVTopicListLength(filterList_) > 0) {
        added = hMVTopicListCombine(2, list, filterList_);
        removed = hMVTopicListCombine(2, filterList_, list);
      } else {
        // Without a kept list the marks start from hidden and only the added side is walked;
        // removed stays 0.
        added = hMVTopicListCombine(0, list, list);
        ResetMarks();
      }
      for (std::int32_t i = 0, n = lMVTopicListLength(added); i < n; ++i) {
        ForEntriesOfTopic(lMVTopicListLookup(added, i),
                          [this](int entry) { SetMark(entry, entry_mark::kFiltered); });
      }
      for (std::int32_t i = 0, n = lMVTopicListLength(removed); i < n; ++i) {
        ForEntriesOfTopic(lMVTopicListLookup(removed, i),
                          [this](int entry) { SetMark(entry, entry_mark::kHidden); });
      }
      Destroy(added);
      Destroy(removed);
      Destroy(filterList_);
      // The kept list is built from `list` rather than holding the caller's handle, and is what
      // the next call compares against.
      filterList_ = hMVTopicListCombine(0, list, list);
      filtered_ = true;
    }
  } else {
    // A null list drops the filter: every mark returns to hidden and rows show every entry.
    filtered_ = false;
    Destroy(filterList_);
    ResetMarks();
  }
  StartOver(redraw);
  return RowCount();
}

void WordWheelListObject::SearchWords(std::string_view text, DrawContext redraw) {
  if (!IsDescribed()) return;
  std::string query = WordSearchQuery(text);
  MVERR error{};
  HMVGROUP group = wheel_ ? MVWordWheelSearch(wheel_, query.c_str(), 0, &error) : 0;
  // A failed search, or one with no items, ends any running search instead.
  if (group && lMVGroupItemCount(group) >= 1) {
    HMVTL found = hMVTopicListCreate(title_);
    if (found) nMVTopicListGroupSet(found, group);
    MVGroupFree(group);
    HMVTL added = 0;
    HMVTL removed = 0;
    if (searchList_ && lMVTopicListLength(searchList_) > 0) {
      added = hMVTopicListCombine(2, found, searchList_);
      removed = hMVTopicListCombine(2, searchList_, found);
      Destroy(searchList_);
    } else {
      added = hMVTopicListCombine(0, found, found);
    }
    for (std::int32_t i = 0, n = lMVTopicListLength(added); i < n; ++i) {
      // Values of the search's topic list are used directly as entries, not through the
      // topic-to-entry table.
      int entry = lMVTopicListLookup(added, i);
      // While filtering, only entries the filter shows become found, so a search narrows the
      // filtered rows.
      if (!filtered_ || MarkOf(entry) == entry_mark::kFiltered) SetMark(entry, entry_mark::kFound);
    }
    for (std::int32_t i = 0, n = lMVTopicListLength(removed); i < n; ++i) {
      int entry = lMVTopicListLookup(removed, i);
      // Entries leaving the results go back to the filter's mark, or to hidden without a filter.
      if (MarkOf(entry) == entry_mark::kFound) {
        SetMark(entry, filtered_ ? entry_mark::kFiltered : entry_mark::kHidden);
      }
    }
    Destroy(added);
    Destroy(removed);
    // The new results are kept as the list the next search compares against.
    searchList_ = found;
    searching_ = true;
  } else {
    if (group) MVGroupFree(group);
    EndWordSearch(DrawContext::None());
  }
  StartOver(redraw);
}

void WordWheelListObject::EndWordSearch(DrawContext redraw) {
  // With no search running nothing changes and no relayout happens.
  if (!searching_) return;
  searching_ = false;
  for (std::int32_t i = 0, n = lMVTopicListLength(searchList_); i < n; ++i) {
    int entry = lMVTopicListLookup(searchList_, i);
    if (MarkOf(entry) == entry_mark::kFound) {
      SetMark(entry, filtered_ ? entry_mark::kFiltered : entry_mark::kHidden);
    }
  }
  Destroy(searchList_);
  StartOver(redraw);
}

void WordWheelListObject::RemoveSelected(int slot, DrawContext redraw) {
  // Outside the filter nothing is removed; a removed entry becomes hidden, so it also leaves a
  // running search's rows.
  if (!IsDescribed() || !filtered_) return;
  const std::vector<int>& selection = Selection();
  if (slot < 0 || slot >= static_cast<int>(selection.size())) return;
  // The row is counted among the entries carrying the present marker, as rows are.
  SetMark(EntryOfRow(selection[static_cast<std::size_t>(slot)]), entry_mark::kHidden);
  StartOver(redraw);
}

int WordWheelListObject::FindItem(std::string_view text) {
  // The wheel's prefix match gives an entry, not a row.
  if (!IsDescribed() || RowCount() == 0 || !wheel_) return -1;
  std::string key(text);
  std::int32_t entry = lMVWordWheelPrefix(wheel_, key.c_str());
  if (entry < 0) return -1;
  // Unfiltered, the entry is the row, capped at the last one.
  if (!filtered_ && !searching_) return std::min(entry, entryCount_ - 1);
  // shown_ is ascending, so with shown_ {2, 5, 9} a match at entry 6 gives row 2 (entry 9), and a
  // match at entry 10 falls past the end and also gives the last row, 2.
  auto at = std::lower_bound(shown_.begin(), shown_.end(), entry);
  if (at == shown_.end()) return static_cast<int>(shown_.size()) - 1;
  return static_cast<int>(at - shown_.begin());
}

std::int32_t WordWheelListObject::RowAddress(int row) const {
  // A row without text or without a wheel has no address.
  std::string text = RowText(row);
  if (text.empty() || !wheel_) return -1;
  int count = nMVKeyIndexGetCount(wheel_, text.c_str());
  if (count <= 0) return -1;
  std::vector<std::int32_t> addresses(static_cast<std::size_t>(count), -1);
  // All of the key's addresses are fetched, and only the first is returned.
  if (lMVKeyIndexGetAddrs(wheel_, text.c_str(), 0, count, addresses.data()) <= 0) return -1;
  return addresses.front();
}

void WordWheelListObject::AttachWordWheel(HMVTITLE title, HMVWW wheel, std::string_view tableFile,
                                          DrawContext redraw) {
  if (!IsDescribed()) return;
  title_ = title;
  wheel_ = wheel;
  entryCount_ = wheel_ ? std::max(lMVWordWheelLength(wheel_), 0) : 0;
  // Filter and search are dropped before the marks reset, since their topic lists belonged to the
  // old title.
  Destroy(filterList_);
  Destroy(searchList_);
  filtered_ = false;
  searching_ = false;
  // Without a new name the table stays; every look-up in it is checked against the new wheel.
  if (!tableFile.empty()) LoadTable(tableFile);
  ResetMarks();
  StartOver(redraw);
}

void WordWheelListObject::ReleaseWordWheel() {
  // Marks, rows and entryCount_ stay; with wheel_ at 0, row texts come back empty and RowAddress
  // gives -1.
  title_ = 0;
  wheel_ = 0;
  Destroy(filterList_);
  Destroy(searchList_);
}

// ---- the column variant ----

WordWheelDisplayListObject::WordWheelDisplayListObject(plat::Window parent, const char* description,
                                                       std::string_view file,
                                                       std::string_view dataDir, HMVTITLE title,
                                                       HMVWW wheel, std::string_view tableFile,
                                                       int stride)
    : WordWheelListObject(parent, description, file, dataDir, title, wheel, tableFile, stride),
      columns_(ListColumns::FromDescription(description)) {
  // The base constructor has already set title_, which the display needs.
  MakeDisplay();
}

WordWheelDisplayListObject::~WordWheelDisplayListObject() {
  if (display_) MVDelete(display_);
}

void WordWheelDisplayListObject::MakeDisplay() {
  // The old display is deleted and the cache cleared, because cached data came from it; without a
  // title or description no display is made.
  if (display_) MVDelete(display_);
  display_ = 0;
  data_.clear();
  if (!IsDescribed() || !title_) return;
  display_ = lpMVNew(title_);
  if (display_) fMVSetWindow(display_, parent_);
}

void WordWheelDisplayListObject::AttachTitle(HMVTITLE title) {
  title_ = title;
  MakeDisplay();
  Relayout(DrawContext::Own());
}

void WordWheelDisplayListObject::AttachWordWheel(HMVTITLE title, HMVWW wheel,
                                                 std::string_view tableFile, DrawContext redraw) {
  // The base is told not to draw, so the one relayout comes after the display is rebuilt.
  WordWheelListObject::AttachWordWheel(title, wheel, tableFile, DrawContext::None());
  MakeDisplay();
  Relayout(redraw);
}

void WordWheelDisplayListObject::ReleaseWordWheel() {
  // The display is deleted before the base clears title_.
  if (display_) MVDelete(display_);
  display_ = 0;
  data_.clear();
  WordWheelListObject::ReleaseWordWheel();
}

std::string WordWheelDisplayListObject::RowData(int row) const {
  int entry = EntryOfRow(row);
  if (entry < 0 || !display_) return {};
  // Results are cached per entry, empty ones included, so a failed read is not retried until
  // MakeDisplay clears the cache.
  auto found = data_.find(entry);
  if (found != data_.end()) return found->second;
  std::string text;
  std::string key = EntryText(entry);
  std::int32_t address = -1;
  if (!key.empty() && lMVKeyIndexGetAddrs(wheel_, key.c_str(), 0, 1, &address) > 0) {
    // The entry's first key-index address is converted for the title, and setting the display
    // address is tried with last argument 1, then 0.
    std::int32_t va = vaMVConvertAddr(title_, address);
    if (va >= 0 && (fMVSetAddress(display_, va, 1) || fMVSetAddress(display_, va, 0))) {
      text = TakeTextBlock(hMVGetData(display_));
    }
  }
  data_.emplace(entry, text);
  return text;
}

std::string WordWheelDisplayListObject::RowText(int row) const {
  // The column variant's row text is built from the entry's data, not the wheel's key.
  return Columns().RowText(RowData(row));
}

void WordWheelDisplayListObject::DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box,
                                         bool selected, bool hover) {
  if (selected && selectedBrush_) {
    // The selection fill covers one row height from the box's top.
    canvas.FillRect({box.left, box.top, box.right, box.top + RowHeight()}, *selectedBrush_);
  }
  canvas.SetTextColour(selected ? selectedText_ : textColour_);
  plat::Rect items = ItemRect();
  // Columns start at the item area's left edge and are drawn between the box's top and one row
  // height below it.
  columns_.DrawRow(canvas, *ListFont(), RowData(row), {items.left, items.top}, box.top,
                   box.top + RowHeight(), hoverFrameBrush_, hover);
}

}  // namespace lexo
