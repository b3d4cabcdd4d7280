// The list description reader: the tree a description gives, header values and the columns
// they make, the row-number question of text blocks, and the tree file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "controls_fixture.h"
#include "plat/font.h"
#include "plat/path.h"
#include "window/bitmap.h"

namespace lexo::testing {
namespace {

// Keeps the source alive next to the tree it filled, because entries are built after reading:
// BuildEntry is handed the source, and each row's text is read back from it at the node's
// textOffset.
struct Reading {
  ListDescription description;
  RowTree tree;
  std::unique_ptr<DescriptionSource> source;
};

class ReaderTest : public ControlsTest {
 protected:
  // Writes the text to list.txt in the fixture's data folder and reads that file, or, with block
  // set, reads it from a memory block made from the same text. Each call overwrites list.txt, so a
  // second Read in one test replaces the first description.
  std::unique_ptr<Reading> Read(std::string_view utf8, bool block = false,
                                ListReadOptions options = {}) {
    if (block) return ReadFrom(DescriptionSource::FromBlock(Block(utf8), 0), options);
    WriteDescription(Data("list.txt"), utf8);
    return ReadFrom(DescriptionSource::OpenFile(Data("list.txt")), options);
  }
  // Defaults dataDir to the fixture's folder, so picture names such as "group.bmp" come back as
  // Data("group.bmp") and the tree file Struct.bin lands there too. The caller keeps the returned
  // Reading for later BuildEntry calls.
  std::unique_ptr<Reading> ReadFrom(std::unique_ptr<DescriptionSource> source,
                                    ListReadOptions options = {}) {
    auto reading = std::make_unique<Reading>();
    reading->source = std::move(source);
    EXPECT_TRUE(reading->source);
    if (options.dataDir.empty()) options.dataDir = folder_->Path();
    ReadListDescription(*reading->source, options, reading->description, reading->tree);
    return reading;
  }

  // "id=text" of every row in pre-order, one '>' per level, the text being the first TEXT
  // column's as the row's entry shows it ("-" for a row without an entry).
  static std::string Outline(Reading& reading) {
    std::string out;
    reading.tree.Walk([&](TreeNode& node) {
      // Counts ancestors but not the root. A top-level row's parent is the root, whose parent is
      // null, so the row gets depth 0 and no '>'. A child of that row gets depth 1.
      int depth = 0;
      for (TreeNode* up = node.parent; up && up->parent; up = up->parent) ++depth;
      // Stored because BuildEntry reads node.depth to decide how many indentation cells go in
      // front, and nothing else on this path sets it.
      node.depth = depth;
      if (!out.empty()) out += ", ";
      out += std::string(static_cast<std::size_t>(depth), '>') + std::to_string(node.nodeId) + "=";
      out += TextOf(reading, node);
      // Returning true keeps the walk going over every row.
      return true;
    });
    return out;
  }
  // Converts the entry's text from cp1251 to UTF-8 so the expected outlines can be written in
  // Cyrillic; "?" marks an entry that has no TEXT column.
  static std::string TextOf(Reading& reading, TreeNode& node) {
    auto entry = BuildEntry(reading.description, *reading.source, node, false, "");
    if (!entry) return "-";
    int column = entry->FindColumn(column_type::kText);
    if (column < 0) return "?";
    return plat::cp1251::ToUtf8(static_cast<const TextColumn&>(*entry->Column(column)).Text());
  }
  static const TextColumn& FirstText(const EntryStruct& entry) {
    return static_cast<const TextColumn&>(*entry.Column(entry.FindColumn(column_type::kText)));
  }
};

// ---- what tree a description gives ----

struct TreeCase {
  const char* name;
  const char* body;  // after the plain header
  bool block;        // read as a text block, else as a file
  // The expected Outline string, with rows joined by ", " in pre-order.
  const char* outline;
};

class TreeShapes : public ReaderTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeShapes, Read) {
  const TreeCase& c = GetParam();
  // Each body follows PlainHeader and a BEGIN line, so only the body varies between cases.
  auto reading = Read(PlainHeader() + "BEGIN:\n" + c.body, c.block);
  EXPECT_EQ(Outline(*reading), c.outline) << c.name;
}

// In these bodies "{N" opens a block of N lines and "id {N" gives the row numbered id its
// children. In "second block with fewer rows", row 5 first gets 6, 7 and 8; the later block of one
// overwrites the first child with 9, so the outline lists 9, 7, 8. In the shared-number case row 7
// appears under both 1 and 2, and "7 {1" goes to the one under 1, which is read first.
const TreeCase kTreeCases[] = {
    {"header only", "", false, ""},
    {"two levels", "{2\n1 \"Лёгкая атлетика\"\n2 \"Плавание\"\n1 {2\n3 \"Бег\"\n4 \"Прыжки\"\n",
     false, "1=Лёгкая атлетика, >3=Бег, >4=Прыжки, 2=Плавание"},
    {"three levels", "{1\n1 \"A\"\n1 {1\n2 \"B\"\n2 {2\n3 \"C\"\n4 \"D\"\n", false,
     "1=A, >2=B, >>3=C, >>4=D"},
    {"unquoted text shows an empty row", "{2\n12 \"Футбол\"\n13 Хоккей\n", false, "12=Футбол, 13="},
    {"blank text gives no entry", "{2\n5   \n6 \"F\"\n", false, "5=-, 6=F"},
    {"a comment inside a block counts as a row", "{3\n1 \"A\"\n; note\n2 \"B\"\n3 \"C\"\n", false,
     "1=A, 2=B"},
    {"a comment between blocks ends a file body", "{1\n1 \"A\"\n;\n1 {1\n2 \"B\"\n", false, "1=A"},
    {"a comment between blocks is skipped in a text block", "{1\n1 \"A\"\n;\n1 {1\n2 \"B\"\n", true,
     "1=A, >2=B"},
    {"carets end lines of a text block", "{2^1 \"A\"^2 \"B\"^1 {1^3 \"C\"", true, "1=A, >3=C, 2=B"},
    {"lines without a brace before a block are skipped", "text\n{1\n1 \"A\"\nmore\n1 {1\n2 \"B\"\n",
     false, "1=A, >2=B"},
    {"row number 0 in an opening line ends the reading",
     "{1\n1 \"A\"\n0 {1\n2 \"B\"\n1 {1\n3 \"C\"\n", false, "1=A"},
    {"an unknown row ends the reading", "{1\n1 \"A\"\n9 {1\n2 \"B\"\n1 {1\n3 \"C\"\n", false,
     "1=A"},
    {"a word ends the reading", "{1\n1 \"A\"\nx {1\n2 \"B\"\n", false, "1=A"},
    {"count 0 or missing gives an empty block", "{1\n1 \"A\"\n1 {0\n1 {\n{1\n2 \"B\"\n", false,
     "2=B"},
    {"a row numbered 0 is left out", "{3\n1 \"A\"\n0 \"zero\"\n2 \"B\"\n", false, "1=A, 2=B"},
    {"a count past the end stops at the end", "{40\n1 \"A\"\n2 \"B\"\n", false, "1=A, 2=B"},
    // A later block for the same row overwrites its children and adds the rest.
    {"second block with more rows",
     "{1\n5 \"G\"\n5 {2\n6 \"a\"\n7 \"b\"\n5 {4\n8 \"c\"\n9 \"d\"\n10 \"e\"\n11 \"f\"\n", false,
     "5=G, >8=c, >9=d, >10=e, >11=f"},
    {"second block with fewer rows",
     "{1\n5 \"G\"\n5 {3\n6 \"a\"\n7 \"b\"\n8 \"c\"\n5 {1\n9 \"d\"\n", false,
     "5=G, >9=d, >7=b, >8=c"},
    {"a shared number takes the first row in reading order",
     "{2\n1 \"A\"\n2 \"B\"\n1 {1\n7 \"x\"\n2 {1\n7 \"y\"\n7 {1\n8 \"z\"\n", false,
     "1=A, >7=x, >>8=z, 2=B, >7=y"},
};

INSTANTIATE_TEST_SUITE_P(Reader, TreeShapes, ::testing::ValuesIn(kTreeCases));

TEST_F(ReaderTest, LongLinesAreCutAt511Characters) {
  std::string text(600, 'x');
  // The 600-character text is longer than a line may be, so its closing quote falls past the cut.
  auto reading = Read(PlainHeader() + "BEGIN:\n{1\n1 \"" + text + "\"\n");
  TreeNode& row = *reading->tree.Root().children.at(0);
  std::string read;
  // TextAt gives the stored line back, cut to kMaxLine characters.
  ASSERT_TRUE(reading->source->TextAt(row.textOffset, read));
  EXPECT_EQ(read.size(), DescriptionSource::kMaxLine);
  // Without its closing quote the text reads as nothing.
  EXPECT_EQ(TextOf(*reading, row), "");
}

// ---- the owner's row numbers (text blocks) ----

TEST_F(ReaderTest, RowsWithoutANumberAskTheOwnerWhoMayMoveTheCursor) {
  ListReadOptions options;
  std::vector<std::string> asked;
  // Called with the cursor at the start of a numberless line. It answers 40 or 41 and moves the
  // cursor past the colon. So in hub:"Обзор" the colon is at index 3, the cursor moves by 4, and
  // the line becomes row 40 with its text read from the quote on.
  options.rowNumber = [&](const char** cursor) -> std::int32_t {
    std::string rest(*cursor);
    asked.push_back(rest);
    auto colon = rest.find(':');
    if (colon == std::string::npos) return 0;
    std::int32_t number = rest.compare(0, colon, "hub") == 0 ? 40 : 41;
    *cursor += colon + 1;
    return number;
  };
  auto reading =
      Read(PlainHeader() + "BEGIN:\n{4\nhub:\"Обзор\"\n17 \"Числом\"\nother:\"Ещё\"\nend\n", true,
           options);
  // The line starting with 17 carries its own number, so the owner is asked three times: for hub,
  // other and end.
  EXPECT_EQ(Outline(*reading), "40=Обзор, 17=Числом, 41=Ещё");
  ASSERT_EQ(asked.size(), 3u);
  // The owner sees the raw cp1251 bytes of the rest of the line, hence the conversion of the
  // expected text.
  EXPECT_EQ(asked[0], "hub:\"" + plat::cp1251::FromUtf8("Обзор") + "\"");
  EXPECT_EQ(asked[2], "end");  // answered 0: the block ends there
}

TEST_F(ReaderTest, ACursorMovedOutOfTheLineIsIgnored) {
  ListReadOptions options;
  // Moves the cursor 10000 bytes on, well past the short line and the block. The test expects the
  // reader to disregard the move and still read the quoted text after the answer 3.
  options.rowNumber = [](const char** cursor) -> std::int32_t {
    *cursor += 10000;
    return 3;
  };
  auto reading = Read(PlainHeader() + "BEGIN:\n{1\n\"Три\"\n", true, options);
  EXPECT_EQ(Outline(*reading), "3=Три");
}

TEST_F(ReaderTest, FileRowsWithoutANumberAreLeftOutWithoutAsking) {
  ListReadOptions options;
  int asked = 0;
  options.rowNumber = [&](const char**) -> std::int32_t {
    ++asked;
    return 1;
  };
  // Read as a file, the line starting with "word" is dropped and the owner's function is never
  // called, unlike in the text-block case above.
  auto reading = Read(PlainHeader() + "BEGIN:\n{2\nword \"A\"\n2 \"B\"\n", false, options);
  EXPECT_EQ(Outline(*reading), "2=B");
  EXPECT_EQ(asked, 0);
}

// ---- header values ----

TEST_F(ReaderTest, ARowGivingOnlyItsTextKeepsTheStylingOfTheItemLine) {
  // The ITEM line gives text, width, height, face, size, style and then colours. The row itself
  // supplies only the quoted text.
  auto reading = Read(
      "ITEMSTRUCT: 200,16,TEXT\n"
      "ITEM: \"\",180,18,\"Arial Cyr\",10,2,0x112233,0x445566,0x778899\n"
      "BEGIN:\n{1\n12 \"Спринт\"\n");
  auto entry = BuildEntry(reading->description, *reading->source, *reading->tree.Root().children[0],
                          false, "");
  ASSERT_TRUE(entry);
  const TextColumn& text = FirstText(*entry);
  EXPECT_EQ(text.Text(), plat::cp1251::FromUtf8("Спринт"));
  // 180 comes from the ITEM line, not the structure's 200.
  EXPECT_EQ(text.Width(), 180);
  EXPECT_EQ(text.Height(), 18);
  EXPECT_EQ(text.ColoursOf(TextColumn::kNormal).text, 0x112233);
  EXPECT_EQ(text.ColoursOf(TextColumn::kNormal).back, 0x445566);
  EXPECT_EQ(text.ColoursOf(TextColumn::kCurrentState).text, 0x778899);
  EXPECT_EQ(text.StateFont()->Description().height, -13);  // 10 points
  // Style 2 is expected to give a bold weight of 700.
  EXPECT_EQ(text.StateFont()->Description().weight, 700);
}

struct TextValueCase {
  const char* name;
  const char* value;
  ListColour normalText;
  ListColour selectedText;
  std::int32_t normalHeight;  // of the normal font; 0: none set
};

class TextValues : public ReaderTest, public ::testing::WithParamInterface<TextValueCase> {};

// A face field is followed by size and style only when it names a face, and then by eight colour
// fields. The field after those eight is the next face, which sets the selected state.
TEST_P(TextValues, FacesDecideWhereTheColoursAre) {
  const TextValueCase& c = GetParam();
  TextColumn column;
  column.SetSize(100, 20);
  column.ReadValue(c.value, "");
  EXPECT_EQ(column.ColoursOf(TextColumn::kNormal).text, c.normalText) << c.name;
  EXPECT_EQ(column.ColoursOf(TextColumn::kSelectedState).text, c.selectedText) << c.name;
  if (c.normalHeight) {
    EXPECT_EQ(column.StateFont()->Description().height, c.normalHeight) << c.name;
  } else {
    // With no face given, the column keeps the shared UI font.
    EXPECT_EQ(column.StateFont(), UiFont()) << c.name;
  }
}

// Tracing the last case: after height 20 comes the empty face. Then 1 to 8 fill the normal state's
// eight colour fields, with 1 as its text colour. The blank after 8 is the selected face, and 9 is
// the selected text colour.
const TextValueCase kTextValueCases[] = {
    {"empty face: the next field is the colour", "\"t\",100,20,\"\",0x11,,,,,,,,\"\",0x22", 0x11,
     0x22, 0},
    {"blank face: the same", "\"t\",100,20,,0x11,,,,,,,,,0x22", 0x11, 0x22, 0},
    {"a face: size and style come first",
     "\"t\",100,20,\"Arial Cyr\",12,0,0x11,,,,,,,,\"Arial Cyr\",8,1,0x22", 0x11, 0x22, -16},
    {"size 0: as high as the cell", "\"t\",100,20,\"Arial Cyr\",0,0,0x11", 0x11, kNoColour, 20},
    {"-1 is no colour", "\"t\",100,20,,-1", kNoColour, kNoColour, 0},
    {"fields past the last are ignored", "\"t\",100,20,,1,2,3,4,5,6,7,8,,9,10,11,12,13", 1, 9, 0},
};

INSTANTIATE_TEST_SUITE_P(Reader, TextValues, ::testing::ValuesIn(kTextValueCases));

// BACKGROUND's first field is the background colour, the second the current-row colour and the
// sixth the frame colour. Colours are also read without 0x, as ffffff in the ITEM line shows.
TEST_F(ReaderTest, TheSeeAlsoHeaderGivesTheColoursAndFontsItMeans) {
  auto reading = Read(
      "BACKGROUND: 0xffffff, 0x704020,,,, 0x704020\n"
      "ITEMSTRUCT: 300,12,TEXT\n"
      "GROUPCHECKER:\"close.bmp\",\"open.bmp\",16,14\n"
      "ITEMPREFIX: \"\",16,14\n"
      "SPACE: 4\n"
      "ITEM: ,300,14,\"PragmaticaTVB\",8,0,0,,ffffff,,0,,ffffff,,\"Arial Cyr\",8,0,0,,ffffff,,0,,"
      "ffffff,,\n"
      "BEGIN:\n{1\n1 \"Статья\"\n",
      true);
  const ListAppearance& look = reading->description.appearance;
  EXPECT_EQ(look.backgroundColour, 0xFFFFFF);
  EXPECT_EQ(look.currentColour, 0x704020);
  EXPECT_EQ(look.frameColour, 0x704020);
  EXPECT_EQ(look.spacing, 4);
  EXPECT_FALSE(look.backgroundPicture);
  auto entry = BuildEntry(reading->description, *reading->source, *reading->tree.Root().children[0],
                          false, "");
  ASSERT_TRUE(entry);
  // An item prefix (blank, 16 wide), then the text.
  ASSERT_EQ(entry->ColumnCount(), 2);
  EXPECT_EQ(entry->Column(0)->Type(), column_type::kItemPrefix);
  EXPECT_EQ(entry->Column(0)->Width(), 16);
  const TextColumn& text = FirstText(*entry);
  EXPECT_EQ(text.Width(), 300);
  EXPECT_EQ(text.Height(), 14);
  // The colour fields pair text and back for the normal, current, hot and hot-current states, so
  // the empty second field leaves the normal back at kNoColour.
  EXPECT_EQ(text.ColoursOf(TextColumn::kNormal).text, 0);
  EXPECT_EQ(text.ColoursOf(TextColumn::kNormal).back, kNoColour);
  EXPECT_EQ(text.ColoursOf(TextColumn::kCurrentState).text, 0xFFFFFF);
  EXPECT_EQ(text.ColoursOf(TextColumn::kHotState).text, 0);
  EXPECT_EQ(text.ColoursOf(TextColumn::kHotCurrentState).text, 0xFFFFFF);
  EXPECT_EQ(text.ColoursOf(TextColumn::kSelectedState).text, 0);
  // The first face is the normal font. The second, Arial Cyr, is the one the selected state
  // switches to below.
  EXPECT_EQ(text.StateFont()->Description().face, "PragmaticaTVB");
  EXPECT_EQ(text.StateFont()->Description().height, -11);
  entry->SetSelected(true);
  EXPECT_EQ(FirstText(*entry).StateFont()->Description().face, "Arial Cyr");
  entry->SetSelected(false);
  // Current without hot uses the current text colour; hot without current uses the hot one, which
  // is 0 here.
  entry->SetCurrent(true);
  EXPECT_EQ(FirstText(*entry).StateColours().text, 0xFFFFFF);
  entry->SetHot(true);
  entry->SetCurrent(false);
  EXPECT_EQ(FirstText(*entry).StateColours().text, 0);
}

TEST_F(ReaderTest, StructuresAndTheCellsInFront) {
  // The ITEM line before ITEMSTRUCT has no effect. The structure's type list is read with spaces
  // around names trimmed and stops at EMPTY. The next ITEM line gives each column a value,
  // separated by '|'.
  auto reading = Read(
      "ITEM: \"ignored\",10,10\n"  // before its structure: no effect
      "ITEMSTRUCT: 200,16,TEXT,BITMAP, CHECKER ,EMPTY,TEXT\n"
      "ITEM: \"\",150,16|\"item.bmp\",12,14|\"close.bmp\",\"open.bmp\",16,14\n"
      "ITEMPREFIX: \"item.bmp\",12,14\n"
      "GROUPPREFIX: \"group.bmp\",12,14\n"
      "GROUPSTRUCT: 200,16,TEXT\n"
      "GROUPCHECKER: \"close.bmp\",\"open.bmp\",16,14\n"
      "SELECTCHECKER: \"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14\n"
      "BEGIN:\n{2\n1 \"Группа\"\n2 \"Лист\" NONESELECTCHECKER\n1 {2\n3 \"Внутри\" NONEITEMPREFIX\n"
      "4 \"Ещё\"|\"group.bmp\"\n");
  const EntryStruct& item = *reading->description.itemStruct;
  ASSERT_EQ(item.ColumnCount(), 3);  // stops at EMPTY
  EXPECT_EQ(item.Column(0)->Type(), column_type::kText);
  EXPECT_EQ(item.Column(1)->Type(), column_type::kBitmap);
  EXPECT_EQ(item.Column(2)->Type(), column_type::kChecker);
  // The row width is the sum of the ITEM widths: 150 for the text, 12 for the bitmap and 16 for
  // the checker.
  EXPECT_EQ(item.Width(), 150 + 12 + 16);
  // No EMPTY line: the indentation step is a square as high as the leaf rows.
  ASSERT_TRUE(reading->description.emptyCell);
  EXPECT_EQ(reading->description.emptyCell->Width(), 16);

  // Sets depth by hand, so a row is built as if it were that many levels down, whatever its place
  // in the tree.
  auto types = [&](TreeNode& node, int depth) {
    node.depth = depth;
    auto entry = BuildEntry(reading->description, *reading->source, node, false, "");
    std::vector<int> out;
    for (int i = 0; entry && i < entry->ColumnCount(); ++i) out.push_back(entry->Column(i)->Type());
    return out;
  };
  namespace ct = column_type;
  TreeNode& group = *reading->tree.Root().children[0];
  TreeNode& leaf = *reading->tree.Root().children[1];
  // A group row at depth 0 gets the group checker and group prefix, then its select checker, then
  // the one TEXT column of GROUPSTRUCT.
  EXPECT_EQ(types(group, 0),
            (std::vector<int>{ct::kGroupChecker, ct::kGroupPrefix, ct::kSelectChecker, ct::kText}));
  EXPECT_TRUE(group.hasSelectChecker);
  // Row 2's NONESELECTCHECKER drops the select checker and clears hasSelectChecker, while the item
  // prefix and the three ITEMSTRUCT columns stay.
  EXPECT_EQ(types(leaf, 0),
            (std::vector<int>{ct::kItemPrefix, ct::kText, ct::kBitmap, ct::kChecker}));
  EXPECT_FALSE(leaf.hasSelectChecker);
  // Built at depth 1, row 3 gets one indentation cell, and NONEITEMPREFIX takes away its prefix.
  // Row 4, built at depth 2, gets two indentation cells and keeps its prefix.
  EXPECT_EQ(types(*group.children[0], 1), (std::vector<int>{ct::kEmpty, ct::kSelectChecker,
                                                            ct::kText, ct::kBitmap, ct::kChecker}));
  EXPECT_EQ(types(*group.children[1], 2),
            (std::vector<int>{ct::kEmpty, ct::kEmpty, ct::kItemPrefix, ct::kSelectChecker,
                              ct::kText, ct::kBitmap, ct::kChecker}));
}

TEST_F(ReaderTest, ATwentyFirstColumnTypeIsIgnored) {
  std::string types;
  // Alternates TEXT and BITMAP for 21 names; the structure keeps the first 20.
  for (int i = 0; i < 21; ++i) types += i % 2 ? ",BITMAP" : ",TEXT";
  auto reading = Read("ITEMSTRUCT: 400,16" + types + "\nBEGIN:\n");
  EXPECT_EQ(reading->description.itemStruct->ColumnCount(), 20);
}

// The cells in front grow a row past the twenty columns its structure may declare.
TEST_F(ReaderTest, ATwentyColumnRowFiveLevelsDownKeepsItsColumnsInOrder) {
  std::string types;
  std::string item;
  for (int i = 0; i < 20; ++i) {
    types += ",TEXT";
    // ITEM gives the 20 columns the texts c0 to c19, each 10 wide and 16 high, separated by '|'.
    item += (i ? "|" : "") + std::string("\"c") + std::to_string(i) + "\",10,16";
  }
  std::string body = "{1\n1 \"g1\"\n";
  // Builds a chain: row l opens a block holding row l+1, so row 6 sits five levels below the
  // top-level row 1.
  for (int level = 1; level <= 5; ++level) {
    body += std::to_string(level) + " {1\n" + std::to_string(level + 1) + " \"g" +
            std::to_string(level + 1) + "\"\n";
  }
  auto reading = Read("ITEMSTRUCT: 200,16" + types + "\nITEM: " + item + "\nGROUPSTRUCT: 200,16" +
                      types + "\nGROUPITEM: " + item + "\n" +
                      "GROUPCHECKER: \"close.bmp\",\"open.bmp\",16,14\n"
                      "SELECTCHECKER: \"ch_off.bmp\",\"ch_on.bmp\",\"ch_mark.bmp\",16,14\n"
                      "BEGIN:\n" +
                      body);
  TreeNode* deepest = reading->tree.Find(6);
  ASSERT_TRUE(deepest);
  // Nothing has walked the tree, so row 6's depth of 5 is set by hand.
  deepest->depth = 5;
  auto entry = BuildEntry(reading->description, *reading->source, *deepest, false, "");
  ASSERT_TRUE(entry);
  // Five indentation cells, the select checker and the twenty structure columns; no item prefix
  // appears.
  ASSERT_EQ(entry->ColumnCount(), 5 + 1 + 20);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(entry->Column(i)->Type(), column_type::kEmpty);
  EXPECT_EQ(entry->Column(5)->Type(), column_type::kSelectChecker);
  // The row's own text replaces only the first column's c0.
  EXPECT_EQ(static_cast<const TextColumn&>(*entry->Column(6)).Text(), "g6");
  for (int i = 1; i < 20; ++i) {
    EXPECT_EQ(static_cast<const TextColumn&>(*entry->Column(6 + i)).Text(),
              "c" + std::to_string(i));
  }
  // Checks that the columns sit side by side with no gaps or overlaps, and that the entry's width
  // is the sum of theirs.
  int x = 0;
  for (int i = 0; i < entry->ColumnCount(); ++i) {
    EXPECT_EQ(entry->Column(i)->X(), x);
    x += entry->Column(i)->Width();
  }
  EXPECT_EQ(entry->Width(), x);
}

TEST_F(ReaderTest, AnUnknownKeywordReplacesTheIndentationCell) {
  // SPACING is not a keyword the reader knows, and such a line is taken as a new indentation cell:
  // width 9 and group.bmp replace EMPTY's 20 and item.bmp.
  auto reading = Read("EMPTY: \"item.bmp\",20,14\nSPACING: \"group.bmp\",9,14\nBEGIN:\n");
  ASSERT_TRUE(reading->description.emptyCell);
  EXPECT_EQ(reading->description.emptyCell->Width(), 9);
  EXPECT_EQ(reading->description.emptyCell->NormalPicture()->Name(), Data("group.bmp"));
  // Keywords compare exactly: a lower-case one is unknown too.
  reading = Read("EMPTY: \"item.bmp\",20,14\nbegin: \"x\",7,14\n");
  EXPECT_EQ(reading->description.emptyCell->Width(), 7);
}

TEST_F(ReaderTest, BackgroundSpaceScrollerAndPalette) {
  // A 2×2 indexed bitmap whose palette holds two colours, with every pixel using the second.
  WriteIndexedBmp(Data("pal.bmp"), 2, 2, {0x102030, 0x405060}, [](int, int) { return 1; });
  // Clears any process palette first so the check below sees the one this reading sets, and again
  // at the end so later tests start without one.
  SetProcessPalette(std::nullopt);
  // The second BACKGROUND line changes only the fields it fills: the current colour and the
  // selected picture. The first line's background colour and pictures stay. DATADIR does not move
  // the pictures; they still resolve against options.dataDir.
  auto reading = Read(
      "BACKGROUND: 0x010203,,\"bk.bmp\",\"cur.bmp\"\n"
      "BACKGROUND: ,0x040506,,,\"sel.bmp\"\n"
      "SPACE: 3, \"sep.bmp\"\n"
      "PALETTE: \"missing.bmp\"\n"
      "PALETTE: \"pal.bmp\"\n"
      "DATADIR: whatever\n"
      "SCROLLER: 1,2,14,100,1,\"sb_up.bmp\"\n"
      "BEGIN:\n");
  const ListAppearance& look = reading->description.appearance;
  EXPECT_EQ(look.backgroundColour, 0x010203);
  EXPECT_EQ(look.currentColour, 0x040506);
  EXPECT_EQ(look.backgroundPicture, Data("bk.bmp"));
  EXPECT_EQ(look.currentPicture, Data("cur.bmp"));
  EXPECT_EQ(look.selectedPicture, Data("sel.bmp"));
  // There is no sixth BACKGROUND field, so there is no frame colour.
  EXPECT_FALSE(look.frameColour);
  EXPECT_EQ(look.spacing, 3);
  EXPECT_EQ(look.separatorPicture, Data("sep.bmp"));
  // SCROLLER is kept as the raw text after the keyword.
  EXPECT_EQ(look.scroller, "1,2,14,100,1,\"sb_up.bmp\"");
  ASSERT_TRUE(ProcessPalette());
  // Entry 1 is pal.bmp's second colour, read after a PALETTE line that names a file that does not
  // exist.
  EXPECT_EQ(ProcessPalette()->entries.at(1), 0x405060u);
  SetProcessPalette(std::nullopt);
}

// ---- the tree file ----

TEST_F(ReaderTest, TheTreeFileRoundTripsThroughAFileLine) {
  std::string body =
      "{2\n1 \"Агониады\"\n2 \"Футбол\"\n1 {2\n3 \"Летние\"\n4 \"Зимние\"\n3 {1\n5 \"1980\"\n";
  std::string header = PlainHeader() + "; a comment line as long as the file line\n";
  auto first = Read(header + "BEGIN:\n" + body);
  // Reading a description with a body writes the tree file Struct.bin into the data folder and
  // leaves no Struct.bin.new behind.
  ASSERT_TRUE(plat::FileExists(Data("Struct.bin")));
  EXPECT_FALSE(plat::FileExists(Data("Struct.bin.new")));
  // The rows are read at the same places when the comment gives way to the file line.
  std::string fileLine = "FILE: \"Struct.bin\"";
  // Pads the file line to the comment line's length. The comment line is 41 characters before its
  // newline and FILE: "Struct.bin" is 18, so 23 spaces are added. The loaded header then has the
  // same size, and the text offsets stored in the tree file still point at the same bytes.
  fileLine += std::string(header.size() - header.rfind(";") - 1 - fileLine.size(), ' ');
  std::string loaded = PlainHeader() + fileLine + "\n";
  ASSERT_EQ(loaded.size(), header.size());
  // Row 1 is opened and row 3 selected before writing, to see which flags survive a load.
  first->tree.Find(1)->open = 1;
  first->tree.Find(3)->selected = 1;
  ASSERT_TRUE(WriteTreeFile(first->tree, Data("Struct.bin")));
  // The body is still present but not parsed: the rows come from Struct.bin and their texts from
  // the source at the stored offsets.
  auto second = Read(loaded + "BEGIN:\n" + body);
  EXPECT_TRUE(second->description.fromTreeFile);
  EXPECT_FALSE(second->description.bodyRead);
  EXPECT_EQ(Outline(*second), Outline(*first));
  EXPECT_EQ(second->tree.Find(1)->open, 1);
  // Visibility is worked out on load: row 3's parent, row 1, is open, while row 5's parent, row 3,
  // is not.
  EXPECT_EQ(second->tree.Find(3)->visible, 1);  // its parent is open
  EXPECT_EQ(second->tree.Find(5)->visible, 0);
  bool anyChosen = false;
  // Selection and marks are not kept through the tree file: every row comes back unselected and
  // unmarked.
  second->tree.Walk([&](TreeNode& node) {
    anyChosen = anyChosen || node.selected || node.marked;
    return true;
  });
  EXPECT_FALSE(anyChosen);
}

// The record layout as the asserts read it, in four-byte fields: 0 is the text offset, 1 the id, 2
// the child count and 6 the open flag, and fields 10 to 12 are zero in every record.
TEST_F(ReaderTest, TreeFileRecordsAreLittleEndianWithEmptyLinks) {
  RowTree tree;
  TreeNode& row = tree.AddChild(tree.Root(), 0x01020304, 77);
  row.open = 1;
  tree.AddChild(row, -5, 90);
  std::string bytes = tree.Serialize();
  // The root is written as a record of its own, so two rows make three records.
  ASSERT_EQ(bytes.size(), 3 * RowTree::kRecordSize);
  auto at = [&](int record, int field) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                    record * RowTree::kRecordSize + field * 4;
    // p[3] is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // overflow int; this keeps -5 exact.
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
  };
  EXPECT_EQ(at(0, 2), 1);  // the root's child count
  EXPECT_EQ(at(1, 0), 77);
  EXPECT_EQ(at(1, 1), 0x01020304);
  // Little-endian: the low byte 0x04 of 0x01020304 comes first in the id field, at byte offset 4
  // of the record.
  EXPECT_EQ(bytes[RowTree::kRecordSize + 4], 0x04);
  EXPECT_EQ(at(1, 2), 1);
  EXPECT_EQ(at(1, 6), 1);
  EXPECT_EQ(at(2, 1), -5);
  for (int record = 0; record < 3; ++record) {
    for (int field = 10; field < 13; ++field) EXPECT_EQ(at(record, field), 0);
  }
}

// Damaged tree files fail cleanly, and deep ones load without deep recursion.
struct TreeFileCase {
  const char* name;
  std::function<std::string()> bytes;
  bool loads;
  // The rows expected after loading, not counting the root.
  std::size_t rows;
};

// Builds one record of thirteen little-endian int32 fields: offset, id and child count, then zeros
// except fields 7 and 8, which are set to 1.
std::string Record(std::int32_t textOffset, std::int32_t id, std::int32_t children) {
  std::string out;
  for (std::int32_t value : {textOffset, id, children, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  }
  return out;
}

// A root with one child, then rows 1 to depth, each holding the next. Chain(2) is the root, row 1
// with one child and row 2 with none: three records in all.
std::string Chain(int depth) {
  std::string out = Record(0, 0, 1);
  for (int i = 1; i <= depth; ++i) out += Record(10, i, i < depth ? 1 : 0);
  return out;
}

// Needs no fixture folder, because Load works on bytes in memory.
class TreeFiles : public ::testing::TestWithParam<TreeFileCase> {};

TEST_P(TreeFiles, Load) {
  const TreeFileCase& c = GetParam();
  std::string bytes = c.bytes();
  RowTree tree;
  bool loaded = tree.Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(loaded, c.loads) << c.name;
  // NodeCount includes the root. A failed load leaves only the root, so NodeCount is 1 and IsEmpty
  // holds.
  EXPECT_EQ(tree.NodeCount() - 1, c.rows) << c.name;
  if (!loaded) {
    EXPECT_TRUE(tree.IsEmpty());
  }
}

// In the add-past case the root claims 2 children and row 1 claims 2 more, needing five records
// where only four exist. Trailing bytes shorter than a record are ignored.
const TreeFileCase kTreeFileCases[] = {
    {"empty file", [] { return std::string(); }, false, 0},
    {"root only", [] { return Record(0, 0, 0); }, true, 0},
    {"two rows", [] { return Record(0, 0, 2) + Record(5, 1, 0) + Record(9, 2, 0); }, true, 2},
    {"cut short", [] { return Record(0, 0, 2) + Record(5, 1, 0); }, false, 0},
    {"a partial record", [] { return (Record(0, 0, 1) + Record(5, 1, 0)).substr(0, 80); }, false,
     0},
    {"child count -1", [] { return Record(0, 0, 1) + Record(5, 1, -1); }, false, 0},
    {"root count -1", [] { return Record(0, 0, -1); }, false, 0},
    {"child count 2^30", [] { return Record(0, 0, 1) + Record(5, 1, 1 << 30) + Record(6, 2, 0); },
     false, 0},
    {"counts that add past the records",
     [] { return Record(0, 0, 2) + Record(5, 1, 2) + Record(6, 2, 0) + Record(7, 3, 0); }, false,
     0},
    {"trailing bytes are ignored", [] { return Record(0, 0, 1) + Record(5, 1, 0) + "xyz"; }, true,
     1},
    {"a chain 100,000 deep", [] { return Chain(100000); }, true, 100000},
};

INSTANTIATE_TEST_SUITE_P(Reader, TreeFiles, ::testing::ValuesIn(kTreeFileCases));

// Walking with a callback that always returns true visits all 100000 rows, and serializing gives
// back exactly as many bytes as were loaded.
TEST(RowTreeWalks, ADeepChainIsWalkedAndWrittenWithoutRecursion) {
  std::string bytes = Chain(100000);
  RowTree tree;
  ASSERT_TRUE(tree.Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
  int rows = 0;
  tree.Walk([&](TreeNode&) { return ++rows > 0; });
  EXPECT_EQ(rows, 100000);
  EXPECT_EQ(tree.Serialize().size(), bytes.size());
}

TEST_F(ReaderTest, AFailedTreeFileWriteLeavesThePreviousFileWhole) {
  RowTree tree;
  tree.AddChild(tree.Root(), 1, 10);
  ASSERT_TRUE(WriteTreeFile(tree, Data("Struct.bin")));
  auto before = plat::ReadWholeFile(Data("Struct.bin"));
  ASSERT_TRUE(before);
  tree.AddChild(tree.Root(), 2, 20);
  // Makes the folder read-only so no file can be created in it. Permissions are restored before
  // any expectation runs, so the fixture can still clean up.
  ASSERT_EQ(::chmod(folder_->Host().c_str(), 0555), 0);
  bool written = WriteTreeFile(tree, Data("Struct.bin"));
  ::chmod(folder_->Host().c_str(), 0755);
  // root ignores folder permissions, so its write would succeed; the failure is checked only for
  // other users.
  if (::geteuid() != 0) {
    EXPECT_FALSE(written);
    EXPECT_EQ(plat::ReadWholeFile(Data("Struct.bin")), before);
  }
  // Either way, no Struct.bin.new is left behind.
  EXPECT_FALSE(plat::FileExists(Data("Struct.bin.new")));
  // A description read into a read-only folder still reads; the write just fails.
  WriteDescription(Data("list.txt"), PlainHeader() + "BEGIN:\n{1\n7 \"Семь\"\n");
  ASSERT_EQ(::chmod(folder_->Host().c_str(), 0555), 0);
  // The tree file can't be written into the read-only folder, yet the description is still read.
  auto reading = ReadFrom(DescriptionSource::OpenFile(Data("list.txt")));
  ::chmod(folder_->Host().c_str(), 0755);
  EXPECT_EQ(Outline(*reading), "7=Семь");
}

TEST_F(ReaderTest, AnUnreadableSourceGivesNothing) {
  EXPECT_FALSE(DescriptionSource::OpenFile(Data("missing.txt")));
  EXPECT_FALSE(DescriptionSource::FromBlock(nullptr, 0));
  plat::MemoryHandle block = Block("abc");
  // Refused because of the second argument; IsBlock then shows the block has been freed.
  EXPECT_FALSE(DescriptionSource::FromBlock(block, 100));
  EXPECT_FALSE(plat::IsBlock(block)) << "a refused block is freed, not left to leak";
}

}  // namespace
}  // namespace lexo::testing
