// The list description reader: its two sources, the header keywords, the body's blocks of
// rows, and the building of a row's entry from the header's structures and the row's text.
#include "controls/list_description.h"

#include <cctype>
#include <cstring>

#include "plat/path.h"
#include "window/bitmap.h"
#include "window/dib.h"
#include "window/value_readers.h"

namespace lexo {
namespace {

// ---- sources ----

class FileSource : public DescriptionSource {
 public:
  // Owns the stream, so it must stay alive for as long as rows may ask for their texts; every
  // offset it hands out is a position from the stream's Tell.
  explicit FileSource(std::unique_ptr<plat::Stream> stream) : stream_(std::move(stream)) {}
  bool IsTextBlock() const override { return false; }

  // The offset is taken before the read, so TextAt can later seek straight back to the start of
  // this line.
  bool NextLine(std::string& line, std::int64_t& offset) override {
    offset = stream_->Tell();
    if (!stream_->ReadLine(line)) return false;
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    return true;
  }

  // Reads one character at a time until a newline, the end of the stream or kMaxLine characters,
  // then drops a trailing '\r'. It answers false for a negative offset, a failed seek or an offset
  // already at the end; an empty line in the middle answers true with empty text.
  bool TextAt(std::int64_t offset, std::string& text) override {
    text.clear();
    if (offset < 0 || !stream_->Seek(offset)) return false;
    int ch = stream_->GetChar();
    if (ch == plat::Stream::kEnd) return false;
    while (ch != plat::Stream::kEnd && ch != '\n' && text.size() < kMaxLine) {
      text += static_cast<char>(ch);
      ch = stream_->GetChar();
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  }

 private:
  std::unique_ptr<plat::Stream> stream_;
};

class BlockSource : public DescriptionSource {
 public:
  // `text` points into the locked block and only [start, end) is read; `at_` is the cursor for
  // NextLine, and offsets are byte indices from the block's first byte, not from `start`.
  BlockSource(plat::MemoryHandle block, const char* text, std::size_t start, std::size_t end)
      : block_(block), text_(text), at_(start), end_(end) {}
  // Unlocking in the destructor's body happens before `block_` is destroyed, so the handle is
  // still held when it is unlocked.
  ~BlockSource() override { plat::UnlockBlock(block_.Handle()); }
  bool IsTextBlock() const override { return true; }

  // Both '\n' and '^' end a line. For example, with start 10 and the text "ab^cd" from there, the
  // first call gives "ab" at offset 10 and moves `at_` to 13, just past the '^'.
  bool NextLine(std::string& line, std::int64_t& offset) override {
    if (at_ >= end_) return false;
    offset = static_cast<std::int64_t>(at_);
    std::size_t stop = LineEnd(at_);
    line.assign(text_ + at_, std::min(stop - at_, kMaxLine));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // At the last line `stop` equals `end_`, so the cursor parks at the end instead of stepping
    // past it.
    at_ = stop < end_ ? stop + 1 : end_;
    return true;
  }

  bool TextAt(std::int64_t offset, std::string& text) override {
    text.clear();
    // An offset that lands on a separator gives an empty text and still answers true.
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= end_) return false;
    auto from = static_cast<std::size_t>(offset);
    std::size_t stop = LineEnd(from);
    text.assign(text_ + from, std::min(stop - from, kMaxLine));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  }

 private:
  // The index of the first '\n' or '^' at or after `from`, or `end_` when neither comes first; it
  // never goes below `from`, so the subtractions in the callers cannot underflow.
  std::size_t LineEnd(std::size_t from) const {
    std::size_t i = from;
    while (i < end_ && text_[i] != '\n' && text_[i] != '^') ++i;
    return i;
  }

  plat::MemoryBlock block_;
  const char* text_;
  std::size_t at_;
  std::size_t end_;
};

// ---- small readers ----

const char* SkipSpaces(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

// Only ASCII '0' to '9', whatever the locale, and plain char needs no cast to unsigned char.
bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Decimal digits, wrapping at 32 bits like the value readers.
std::int32_t ParseDigits(const char*& p) {
  // Unsigned arithmetic makes the wrap well defined: "4294967296" becomes 0, which ReadBlock then
  // treats as no row number.
  std::uint32_t value = 0;
  while (IsDigit(*p)) value = value * 10u + static_cast<std::uint32_t>(*p++ - '0');
  return static_cast<std::int32_t>(value);
}

// "width, height, TYPE, TYPE ...": a new structure with one empty column per type, up to the
// first type that is EMPTY, ITEM or unknown, and at most twenty.
std::unique_ptr<EntryStruct> ReadStructure(const char* value) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  const char* cursor = NextField(ReadLong(value, &width));
  // When the width has no field after it, the height stays 0 and no column types are read.
  cursor = cursor ? NextField(ReadLong(cursor, &height)) : nullptr;
  auto structure = std::make_unique<EntryStruct>(width, height);
  int declared = 0;
  while (cursor && declared < EntryStruct::kMaxDeclaredColumns) {
    cursor = SkipSpaces(cursor);
    const char* end = cursor;
    while (*end && !std::strchr(", ;|\n", *end)) ++end;
    std::string name(cursor, static_cast<std::size_t>(end - cursor));
    int type = FindKeyword(name.c_str(), kColumnTypeWords);
    if (type == column_type::kNone || type == column_type::kEmpty || type == column_type::kItem) {
      break;
    }
    structure->AddColumn(MakeColumn(type));
    ++declared;
    // The next type starts after the next comma, so anything after a space inside a field is
    // skipped: in "INT x, STR" the first name is "INT" and the second is "STR".
    cursor = NextField(std::strchr(end, ','));
  }
  return structure;
}

template <class Column>
std::unique_ptr<Column> ReadCell(int type, const char* value, std::string_view dataDir) {
  // The column is built for its type first, then reads its own value, with picture names resolved
  // under `dataDir`.
  auto column = std::make_unique<Column>(type);
  column->ReadValue(value, dataDir);
  return column;
}

void ReadBackground(const char* value, std::string_view dataDir, ListAppearance& appearance) {
  // The fields are taken in order: background colour, current colour, three picture names, frame
  // colour. An appearance value changes only when its field is read.
  ValueFields fields(value);
  ListColour colour = kNoColour;
  std::string name;
  if (fields.Colour(colour)) appearance.backgroundColour = colour;
  if (fields.Colour(colour)) appearance.currentColour = colour;
  auto picture = [&](std::optional<std::string>& out) {
    // `name` is shared across the calls. No separator is put between `dataDir` and the name, so
    // `dataDir` must carry its own trailing one.
    if (fields.Text(name)) out = name.empty() ? std::string() : std::string(dataDir) + name;
  };
  picture(appearance.backgroundPicture);
  picture(appearance.currentPicture);
  picture(appearance.selectedPicture);
  if (fields.Colour(colour)) appearance.frameColour = colour;
}

void ReadSpace(const char* value, std::string_view dataDir, ListAppearance& appearance) {
  ValueFields fields(value);
  std::int32_t spacing = 0;
  std::string name;
  if (fields.Number(spacing)) appearance.spacing = spacing;
  if (fields.Text(name)) {
    appearance.separatorPicture = name.empty() ? std::string() : std::string(dataDir) + name;
  }
}

// The palette of the named picture becomes the process palette; a missing file changes nothing.
void ReadPalette(const char* value, std::string_view dataDir) {
  std::string name;
  ReadQuoted(value, &name);
  if (name.empty()) return;
  std::string path = std::string(dataDir) + name;
  if (!plat::FileExists(path)) return;
  Dib picture;
  if (picture.LoadFile(path)) SetProcessPalette(picture.MakePalette());
}

void LoadTreeFile(const char* value, std::string_view dataDir, RowTree& tree) {
  std::string name;
  ReadQuoted(value, &name);
  // The tree is cleared before the name is checked, so a FILE line with an empty name or an
  // unreadable file leaves the tree empty.
  tree.Clear();
  if (name.empty()) return;
  auto bytes = plat::ReadWholeFile(std::string(dataDir) + name);
  if (!bytes) return;
  // The result of Load is not passed on; the caller marks the description as read from the tree
  // file either way.
  tree.Load({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
}

// ---- the body ----

class BodyReader {
 public:
  // Holds references only, so the source, the options and the tree must outlive the reader.
  BodyReader(DescriptionSource& source, const ListReadOptions& options, RowTree& tree)
      : source_(source), options_(options), tree_(tree) {}

  // Lines without '{' between blocks are skipped; reading stops at the end of the source or when a
  // block's opening line ends it.
  void Read() {
    std::string line;
    std::int64_t offset = 0;
    while (source_.NextLine(line, offset)) {
      if (!line.empty() && line[0] == ';') {
        // Between blocks a comment ends a file's body; a text block just goes on.
        if (!source_.IsTextBlock()) return;
        continue;
      }
      if (line.find('{') == std::string::npos) continue;
      if (!ReadBlock(line)) return;
    }
  }

 private:
  // False when the opening line ends the reading.
  bool ReadBlock(const std::string& opening) {
    // "{ 3" adds three rows under the root, and "12 { 2" adds two under row 12. A number 0, a
    // missing '{' or an unknown row ends all reading.
    const char* p = SkipSpaces(opening.c_str());
    TreeNode* parent = &tree_.Root();
    if (*p != '{') {
      if (!IsDigit(*p)) return false;
      std::int32_t number = ParseDigits(p);
      p = SkipSpaces(p);
      if (number == 0 || *p != '{') return false;
      parent = tree_.Find(number);
      if (!parent) return false;
    }
    // `p + 1` steps over the '{'. A count that is missing gives an empty block, and reading goes
    // on with the next line.
    p = SkipSpaces(p + 1);
    std::int32_t count = IsDigit(*p) ? ParseDigits(p) : 0;
    // A later block for the same row writes over its children; rows past them are added.
    std::size_t reused = 0;
    std::string line;
    std::int64_t offset = 0;
    // Comment lines and lines that give no row still use up one of the block's `count` lines.
    for (std::int32_t k = 0; k < count; ++k) {
      // A source that ends inside a block ends the reading.
      if (!source_.NextLine(line, offset)) return false;
      if (!line.empty() && line[0] == ';') continue;
      std::int32_t number = 0;
      const char* text = nullptr;
      if (!RowStart(line, number, text)) {
        if (number == 0 && text) break;  // the owner ended the block
        continue;
      }
      // Line offset plus the text's index in the line: a line at offset 100 reading "  7 Foo"
      // gives 104. BuildEntry treats offset 0 as no text.
      auto textOffset = static_cast<std::int32_t>(offset + (text - line.c_str()));
      // Existing children are rewritten in order and keep their own children; old children past
      // the rows this block gives stay as they were.
      if (reused < parent->children.size()) {
        TreeNode& child = *parent->children[reused];
        tree_.Renumber(child, number);
        child.textOffset = textOffset;
      } else {
        tree_.AddChild(*parent, number, textOffset);
      }
      ++reused;
    }
    return true;
  }

  // The row's number and where its text starts. False for a line that gives no row; with
  // `text` set and the number 0, the owner ended the block.
  bool RowStart(const std::string& line, std::int32_t& number, const char*& text) {
    // In a file, a line that does not start with a digit gives false with `text` still null, so
    // the block skips it. "0 foo" is skipped the same way.
    const char* p = SkipSpaces(line.c_str());
    if (IsDigit(*p)) {
      number = ParseDigits(p);
      text = SkipSpaces(p);
      // Row number 0 is no row.
      if (number == 0) text = nullptr;
      return number != 0;
    }
    if (!source_.IsTextBlock() || !options_.rowNumber) return false;
    const char* begin = line.c_str();
    const char* end = begin + line.size();
    const char* cursor = p;
    number = options_.rowNumber(&cursor);
    // The owner may only move the cursor forward within the line.
    if (cursor < p || cursor > end) cursor = p;
    // A callback that answers 0 leaves `text` set, which tells ReadBlock to end the block.
    text = cursor;
    return number != 0;
  }

  DescriptionSource& source_;
  const ListReadOptions& options_;
  RowTree& tree_;
};

}  // namespace

std::unique_ptr<DescriptionSource> DescriptionSource::OpenFile(std::string_view path) {
  // Opened in text mode; lines come back without their ends.
  auto stream = plat::Stream::Open(path, plat::StreamMode::ReadText);
  if (!stream) return nullptr;
  return std::make_unique<FileSource>(std::move(stream));
}

std::unique_ptr<DescriptionSource> DescriptionSource::FromBlock(plat::MemoryHandle block,
                                                                std::size_t start) {
  // When the lock fails, null is returned without unlocking or freeing.
  std::uint8_t* bytes = plat::LockBlock(block);
  if (!bytes) return nullptr;
  std::size_t size = plat::BlockSize(block);
  // The text ends at its first NUL, or with the block.
  const char* text = reinterpret_cast<const char*>(bytes);
  std::size_t end = static_cast<std::size_t>(std::find(text, text + size, '\0') - text);
  // A start equal to the end is allowed and gives a source with no lines.
  if (start > end) {
    // Taken over all the same: nobody else frees it.
    plat::UnlockBlock(block);
    plat::FreeBlock(block);
    return nullptr;
  }
  return std::make_unique<BlockSource>(block, text, start, end);
}

void ReadListDescription(DescriptionSource& source, const ListReadOptions& options,
                         ListDescription& description, RowTree& tree) {
  using namespace list_keyword;
  const std::string& dataDir = options.dataDir;
  std::string line;
  std::int64_t offset = 0;
  bool begin = false;
  // The header stops at the BEGIN line, and the body starts with the line after it. Lines without
  // a colon are ignored, and a ';' counts as a comment only in the first column.
  while (!begin && source.NextLine(line, offset)) {
    if (line.empty() || line[0] == ';') continue;
    const char* keyword = SkipSpaces(line.c_str());
    const char* colon = std::strchr(keyword, ':');
    if (!colon) continue;
    const char* value = SkipSpaces(colon + 1);
    switch (FindKeywordBeforeColon(keyword, kListKeywords)) {
      case kEmpty:
        description.emptyCell = ReadCell<BitmapColumn>(column_type::kEmpty, value, dataDir);
        break;
      case kItemStruct:
        // A later ITEMSTRUCT replaces the earlier one and the ITEM values set on it; an ITEM line
        // before any ITEMSTRUCT does nothing.
        description.itemStruct = ReadStructure(value);
        break;
      case kGroupStruct:
        description.groupStruct = ReadStructure(value);
        break;
      case kItem:
        if (description.itemStruct) description.itemStruct->SetValues(value, dataDir);
        break;
      case kGroupItem:
        if (description.groupStruct) description.groupStruct->SetValues(value, dataDir);
        break;
      case kBegin:
        begin = true;
        break;
      case kBackground:
        ReadBackground(value, dataDir, description.appearance);
        break;
      case kGroupChecker:
        description.groupChecker =
            ReadCell<CheckerColumn>(column_type::kGroupChecker, value, dataDir);
        break;
      case kSelectChecker:
        // Unlike the other cells, the select checker is constructed without a column type.
        description.selectChecker = std::make_unique<SelectCheckerColumn>();
        description.selectChecker->ReadValue(value, dataDir);
        break;
      case kItemPrefix:
        description.itemPrefix = ReadCell<BitmapColumn>(column_type::kItemPrefix, value, dataDir);
        break;
      case kGroupPrefix:
        description.groupPrefix = ReadCell<BitmapColumn>(column_type::kGroupPrefix, value, dataDir);
        break;
      case kSpace:
        ReadSpace(value, dataDir, description.appearance);
        break;
      case kPalette:
        ReadPalette(value, dataDir);
        break;
      case kScroller:
        // The rest of the line after the colon, stored as written.
        description.appearance.scroller = value;
        break;
      // The data folder always comes from the options; a DATADIR line changes nothing.
      case kDataDir:
        break;
      case kFile:
        // The header goes on after FILE, so later keywords are still applied, but the body is then
        // skipped.
        LoadTreeFile(value, dataDir, tree);
        description.fromTreeFile = true;
        break;
      default:
        break;
    }
  }
  // With no EMPTY line, an item height of 18 gives an 18 by 18 indentation cell.
  if (!description.emptyCell && description.itemStruct) {
    // A square indentation step as high as the leaf rows.
    int side = description.itemStruct->DeclaredHeight();
    description.emptyCell = std::make_unique<BitmapColumn>(column_type::kEmpty);
    description.emptyCell->SetSize(side, side);
  }
  // Without a BEGIN line the tree is left untouched, unless a FILE line loaded it.
  if (!begin || description.fromTreeFile) return;
  BodyReader(source, options, tree).Read();
  description.bodyRead = true;
  // The path is `dataDir` followed directly by "Struct.bin".
  if (options.writeTreeFile) WriteTreeFile(tree, dataDir + std::string(kTreeFileName));
  std::int32_t position = 0;
  // Only the root's direct children are set here, taking list indices 0, 1, 2 and so on; deeper
  // rows are not touched.
  for (TreeNode* row : tree.Root().children) {
    row->visible = 1;
    row->depth = 0;
    row->listIndex = position++;
  }
}

std::unique_ptr<EntryStruct> BuildEntry(const ListDescription& description,
                                        DescriptionSource& source, TreeNode& node, bool compact,
                                        std::string_view dataDir) {
  bool group = node.IsGroup();
  // A group falls back to the item structure when there is no group structure.
  const EntryStruct* structure = group && description.groupStruct ? description.groupStruct.get()
                                                                  : description.itemStruct.get();
  if (!structure || node.textOffset == 0) return nullptr;
  std::string text;
  if (!source.TextAt(node.textOffset, text)) return nullptr;
  // A text of only spaces and tabs gives no entry.
  if (text.find_first_not_of(" \t") == std::string::npos) return nullptr;
  // The shared structure is cloned, so filling in the values never changes the description.
  std::unique_ptr<EntryStruct> entry = structure->Clone();
  entry->SetCompact(compact);
  entry->SetValues(text.c_str(), dataDir);
  // The cells in front, left to right: indentation, group switch, group prefix, item prefix,
  // choose box.
  std::vector<std::unique_ptr<ListColumn>> front;
  if (description.emptyCell) {
    // One indentation cell per level: a row at depth 2 gets two.
    for (std::int32_t level = 0; level < node.depth; ++level) {
      front.push_back(description.emptyCell->Clone());
    }
  }
  if (group && description.groupChecker) {
    auto checker = description.groupChecker->Clone();
    // The group switch clone shows the row's open state.
    static_cast<CheckerColumn&>(*checker).SetOpen(node.open != 0);
    front.push_back(std::move(checker));
  }
  if (group && description.groupPrefix) front.push_back(description.groupPrefix->Clone());
  // The marks are searched for anywhere in the row text, cell values included.
  if (!group && description.itemPrefix && text.find(kNoItemPrefixMark) == std::string::npos) {
    front.push_back(description.itemPrefix->Clone());
  }
  // Reset on every build, so the flag follows the entry built most recently for this row.
  node.hasSelectChecker = 0;
  if (description.selectChecker && text.find(kNoSelectCheckerMark) == std::string::npos) {
    front.push_back(description.selectChecker->Clone());
    node.hasSelectChecker = 1;
  }
  entry->InsertFront(std::move(front));
  entry->SetNode(&node);
  entry->SetSelected(node.selected != 0);
  // A selected row shows only as selected, never also as marked.
  if (!node.selected && node.marked) entry->SetMarked(true);
  // Columns an owner marked on the row are marked again on each fresh entry.
  for (int column : node.markedColumns) entry->MarkColumn(column, true);
  return entry;
}

}  // namespace lexo
