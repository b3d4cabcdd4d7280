// Word-wheel lists (LISTHW): the entries of a word wheel, read from the runtime when a row is
// drawn, narrowed to the entries of a set of topics (through the topic-to-entry table) and
// further to the entries matching the words the reader types. The column variant (MHWLIST)
// shows each entry's article data in columns.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mv/compat.h"
#include "objects/list_object.h"
#include "objects/topic_list_object.h"

namespace lexo {

// Mark values of entries.
namespace entry_mark {
inline constexpr std::uint8_t kHidden = 0;
inline constexpr std::uint8_t kFiltered = 1;  // shown by the topic filter
inline constexpr std::uint8_t kFound = 2;     // shown by the word search
}  // namespace entry_mark

// The query of a word search: every word of more than two letters (Latin, Cyrillic, ё and Ё),
// written as "word* ".
std::string WordSearchQuery(std::string_view text);

class WordWheelListObject : public ListObject {
 public:
  static constexpr std::size_t kMaxTableFile = 255;
  static constexpr int kEntryBuffer = 255;

  // Reads the list fields; the entries come from `wheel`, the table from `tableFile` with
  // `stride` numbers per topic (below 1 counts as 1).
  WordWheelListObject(plat::Window parent, const char* description, std::string_view file,
                      std::string_view dataDir, HMVTITLE title, HMVWW wheel,
                      std::string_view tableFile, int stride);
  ~WordWheelListObject() override;

  // Shows only the entries of the topics of the list, or every entry without one. Returns the
  // row count.
  int FilterByTopicList(HMVTL list, DrawContext redraw);
  // Narrows the rows to the entries matching the words of the text.
  void SearchWords(std::string_view text, DrawContext redraw);
  void EndWordSearch(DrawContext redraw);
  // While the filter applies: the row held in the selection slot leaves the rows.
  void RemoveSelected(int slot, DrawContext redraw);
  // The article address of a row's entry (its first key-index address), or -1.
  std::int32_t RowAddress(int row) const;
  // After a disk change: a new title, word wheel and table.
  virtual void AttachWordWheel(HMVTITLE title, HMVWW wheel, std::string_view tableFile,
                               DrawContext redraw);
  // Before the titles close.
  virtual void ReleaseWordWheel();

  // The entry of a row, or -1.
  int EntryOfRow(int row) const;
  int EntryCount() const { return entryCount_; }
  bool Filtered() const { return filtered_; }
  bool Searching() const { return searching_; }
  bool HasTable() const { return !table_.empty(); }
  std::uint8_t MarkOf(int entry) const;
  // How many entries carry each mark.
  int MarkCount(std::uint8_t mark) const { return markCounts_[mark]; }
  HMVWW Wheel() const { return wheel_; }
  HMVTITLE Title() const { return title_; }

  // The first row whose entry starts with the text (word-wheel order), the last row when no
  // shown entry lies at or after it; -1 without rows.
  int FindItem(std::string_view text) override;
  void SearchWords(std::string_view text) override { SearchWords(text, DrawContext::Own()); }
  using ListObject::CentreItem;
  using ListObject::SelectItem;

  // The texts belong to the word wheel: editing the items does nothing.
  int AddItem(std::string_view, DrawContext) override { return -1; }
  int InsertItem(int, std::string_view, DrawContext) override { return -1; }
  void DeleteItem(int, DrawContext) override {}
  void SetItemText(int, std::string_view, DrawContext) override {}
  void AddItems(std::string_view, int) override {}
  void Clear() override {}

 protected:
  int RowCount() const override;
  std::string RowText(int row) const override;
  std::string EntryText(int entry) const;
  HMVTITLE title_ = 0;
  HMVWW wheel_ = 0;

 private:
  void LoadTable(std::string_view tableFile);
  void ResetMarks();
  // Changes a mark, counting only real changes.
  void SetMark(int entry, std::uint8_t mark);
  // The entries a topic stands for: its run in the table, or the topic itself.
  template <typename Visit>
  void ForEntriesOfTopic(std::int32_t topic, Visit visit) const;
  void RebuildShown();
  void StartOver(DrawContext redraw);
  void Destroy(HMVTL& list);

  int entryCount_ = 0;
  int stride_ = 1;
  std::string tableFile_;
  std::vector<std::int32_t> table_;
  std::vector<std::uint8_t> marks_;
  std::array<int, 3> markCounts_{};
  std::vector<int> shown_;  // entries carrying the marker, in word-wheel order
  bool filtered_ = false;
  HMVTL filterList_ = 0;
  bool searching_ = false;
  HMVTL searchList_ = 0;
};

class WordWheelDisplayListObject : public WordWheelListObject {
 public:
  WordWheelDisplayListObject(plat::Window parent, const char* description, std::string_view file,
                             std::string_view dataDir, HMVTITLE title, HMVWW wheel,
                             std::string_view tableFile, int stride);
  ~WordWheelDisplayListObject() override;

  void AttachTitle(HMVTITLE title);
  void AttachWordWheel(HMVTITLE title, HMVWW wheel, std::string_view tableFile,
                       DrawContext redraw) override;
  void ReleaseWordWheel() override;
  const ListColumns& Columns() const { return columns_; }
  // The data text of a row's entry, read once per entry while the title stays.
  std::string RowData(int row) const;

 protected:
  std::string RowText(int row) const override;
  void DrawRow(plat::Canvas& canvas, int row, const plat::Rect& box, bool selected,
               bool hover) override;

 private:
  void MakeDisplay();

  ListColumns columns_;
  std::uint32_t display_ = 0;
  mutable std::map<int, std::string> data_;
};

}  // namespace lexo
