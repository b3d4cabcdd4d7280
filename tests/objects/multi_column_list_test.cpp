/*
 * Loads a three-column list from a ';'-separated item file with side files of number codes, labels
 * and 32-bit view orders. It then checks field splitting, wrapped row heights, number filters,
 * view orders, searching, keys, wheel, hover and damaged input. SetUp builds every file from
 * kGames before Open reads the description, so each row's expected city, codes and label trace
 * back to one entry of that table. RowRecord pairs a row with its numbers, label and brush index.
 * The tests read it through RecordOfRow while filters and view modes hide or reorder rows.
 */
#include "objects/multi_column_list.h"

#include <gtest/gtest.h>

#include "objects/object_fixture.h"
#include "plat/message_params.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace ln = list_notify;
using Mlist = MultiColumnListObject;

// A table of games: year;city;country; with numbers (a continent code and the year) and
// labels. The list is 300 x 150 with three columns; a second list with one column, and lists
// in layout modes 0 and 2.
constexpr const char* kDescription = R"([TABLE]
NOBJECT=4
OBJECTS=MLIST,SINGLE,PLAIN,FRAMED
MLIST="MLIST","MLIST","",{10,10,330,160},{4,0,300,150},"",1,0,10,0,MV,,0,3,{0,0,60,0},{60,0,160,0},{160,0,300,0},"games.txt","games.ord","games.num","games.lab"
SINGLE="MLIST","SINGLE","",{10,170,200,240},{0,0,170,70},"",1,0,10,0,MV2,,1,1,{0,0,170,0},"games.txt","","",""
PLAIN="MLIST","PLAIN","",{210,170,390,240},{0,0,180,70},"",0,,,0,2,{0,0,90,0},{90,0,180,0},"games.txt","","",""
FRAMED="MLIST","FRAMED","",{210,245,390,295},{0,0,180,50},"",2,4,4,4,4,,,0,2,{0,0,90,0},{90,0,180,0},"games.txt","","",""
[SCROLLER]
MV={306,0,320,150},{0,0,14,150},"",,,,,
MV2={170,0,184,70},{0,0,14,70},"",,,,,
)";

// One row of the table. year, city and country become the three fields of an item line, numbers is
// the row's code-then-year line, and label is its label line, where an empty label means the row
// has none.
struct Game {
  const char* year;
  const char* city;
  const char* country;
  const char* numbers;
  const char* label;
};

const Game kGames[] = {
    {"1896", "Афины", "Греция", "1;1896;", "athens"},
    {"1900", "Париж", "Франция", "1;1900;", "paris"},
    {"1904", "Сент-Луис", "Соединённые Штаты Америки, штат Миссури, город Сент-Луис", "2;1904;",
     "stlouis"},
    {"1908", "Лондон", "Великобритания", "1;1908;", ""},
    {"1912", "Стокгольм", "Швеция", "1;1912;", "stockholm"},
    {"1920", "Антверпен", "Бельгия", "1;1920;", "antwerp"},
    {"1924", "Париж", "Франция", "1;1924;", "paris24"},
    {"1928", "Амстердам", "Нидерланды", "1;1928;", "amsterdam"},
    {"1932", "Лос-Анджелес", "США", "2;1932;", "la32"},
    {"1936", "Берлин", "Германия", "1;1936;", "berlin"},
    {"1948", "Лондон", "Великобритания", "1;1948;", "london48"},
    {"1952", "Хельсинки", "Финляндия", "1;1952;", "helsinki"},
};
// Must equal the number of entries in kGames, since the order blocks and the expected counts are
// built from it.
constexpr int kGameCount = 12;

class MultiColumn : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    std::string items, numbers, labels;
    for (const Game& g : kGames) {
      // Each line ends in CR LF with a ';' after every field. Only the item file is converted to
      // cp1251, because the numbers and labels are plain ASCII.
      items += std::string(g.year) + ";" + g.city + ";" + g.country + ";\r\n";
      numbers += std::string(g.numbers) + "\r\n";
      labels += std::string(g.label) + "\r\n";
    }
    plat::WriteWholeFile(Data("games.txt"), plat::cp1251::FromUtf8(items));
    plat::WriteWholeFile(Data("games.num"), numbers);
    plat::WriteWholeFile(Data("games.lab"), labels);
    // View 0: as written; view 1: backwards; view 2: not an order.
    std::string views;
    // Each view entry is a 32-bit index written low byte first: put(1) appends the bytes 1, 0, 0,
    // 0, so one block is 12 * 4 = 48 bytes.
    auto put = [&views](int value) {
      for (int b = 0; b < 4; ++b) views += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    for (int i = 0; i < kGameCount; ++i) put(i);
    for (int i = kGameCount - 1; i >= 0; --i) put(i);
    // Index 3 is replaced by 4, so block 2 names item 4 twice and item 3 not at all.
    for (int i = 0; i < kGameCount; ++i) put(i == 3 ? 4 : i);
    plat::WriteWholeFile(Data("games.ord"), views);
    WriteDescription(kDescription);
    Open("TABLE");
    list = Find<Mlist>("MLIST");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsDescribed());
  }
  std::string City(int row) const { return std::string(Mlist::FieldOf(list->ItemText(row), 1)); }
  Mlist* list = nullptr;
};

TEST_F(MultiColumn, FieldsGoToTheirColumns) {
  // Fields are split at ';' and counted from 0. An index past the last field gives an empty field,
  // and a last field without a closing ';' still counts.
  EXPECT_EQ(Mlist::FieldOf("a;b;c;", 1), "b");
  EXPECT_EQ(Mlist::FieldOf("a;b;c;", 2), "c");
  EXPECT_EQ(Mlist::FieldOf("a;b;c;", 3), "");
  EXPECT_EQ(Mlist::FieldOf("a;b;c", 2), "c");
  EXPECT_EQ(list->ItemCount(), kGameCount);
  EXPECT_EQ(list->Columns().size(), 3u);
  EXPECT_EQ(City(0), "Афины"_cp);
  const Mlist::RowRecord* record = list->RecordOfRow(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->numbers, (std::vector<std::int32_t>{1, 1896}));
  EXPECT_EQ(record->label, "athens");
}

TEST_F(MultiColumn, AWrappedCellMakesTheWholeRowTaller) {
  int one = list->TextHeightOfRow(0);
  int three = list->TextHeightOfRow(2);
  EXPECT_GE(three, 3 * one) << "Сент-Луис: its country needs three lines at 140 pixels";
  list->Refresh(nullptr);
  Run();
  const auto& placed = list->PlacedRows();
  ASSERT_GE(placed.size(), 3u);
  // A placed row is as tall as the spacing plus the text height of its tallest cell, so every cell
  // of row 2 shares the three-line height.
  EXPECT_EQ(placed[2].bottom - placed[2].top, ListObject::kRowSpacing + three);
  // Every non-empty cell of that row is filled down to the row's bottom.
  int bottom = 10 + placed[2].bottom;
  plat::Colour rowColour = Mlist::kRowColours[0];
  EXPECT_EQ(Pixel({10 + 30, bottom - 1}), rowColour);
  EXPECT_EQ(Pixel({10 + 100, bottom - 1}), rowColour);
  Shoot("mlist_three_line_cell");
}

TEST_F(MultiColumn, FilterShowsRowsHoldingEveryCodeAndRecoloursThem) {
  // Code 1 matches every game except 1904 and 1932, which carry 2, giving 10 rows. {1,1900} needs
  // both numbers and leaves only 1900. {1,1904} leaves none, because 1904's code is 2.
  const std::int32_t europe[] = {1};
  EXPECT_EQ(list->SetRowFilter(europe, 1, DrawContext::Own()), 10);
  const std::int32_t both[] = {1, 1900};
  EXPECT_EQ(list->SetRowFilter(both, 2, DrawContext::Own()), 1);
  EXPECT_EQ(City(0), "Париж"_cp);
  const std::int32_t none[] = {1, 1904};
  EXPECT_EQ(list->SetRowFilter(none, 2, DrawContext::Own()), 0);
  EXPECT_EQ(list->SetRowFilter(europe, 1, DrawContext::Own()), 10);
  // Brush indices are assigned again over the rows that remain, so they alternate 0, 1, 0, 1 with
  // no gaps where rows were hidden.
  for (int row = 0; row < list->ItemCount(); ++row) {
    EXPECT_EQ(list->RecordOfRow(row)->brush, row % 2) << "alternating without gaps";
  }
  // The view order keeps the filter and colours the rows again in the new order.
  list->SetViewMode(1, DrawContext::Own());
  EXPECT_EQ(list->ItemCount(), 10);
  // Reversing the 10 filtered rows puts 1952 first, and clearing the filter brings back all 12
  // rows in that reversed order.
  EXPECT_EQ(City(0), "Хельсинки"_cp);
  for (int row = 0; row < list->ItemCount(); ++row) {
    EXPECT_EQ(list->RecordOfRow(row)->brush, row % 2);
  }
  EXPECT_EQ(list->SetRowFilter(nullptr, 0, DrawContext::Own()), kGameCount);
  EXPECT_EQ(City(0), "Хельсинки"_cp) << "the order stays";
}

TEST_F(MultiColumn, ViewBlocksThatAreNoOrderChangeNothing) {
  list->SelectItem(4, DrawContext::Own());
  list->SetViewMode(1, DrawContext::Own());
  EXPECT_EQ(City(0), "Хельсинки"_cp);
  // Item 4, 1912, moves to row 7 when reversed, and the current row follows it there.
  EXPECT_EQ(City(list->CurrentItem()), "Стокгольм"_cp) << "the current row keeps its item";
  list->SetViewMode(2, DrawContext::Own());
  EXPECT_EQ(City(0), "Хельсинки"_cp) << "a block naming one item twice";
  // Mode 7 points past the third and last block of the order file, so, like mode 2, it leaves the
  // reversed order in place.
  list->SetViewMode(7, DrawContext::Own());
  EXPECT_EQ(City(0), "Хельсинки"_cp) << "past the end of the file";
  list->SetViewMode(0, DrawContext::Own());
  EXPECT_EQ(City(0), "Афины"_cp);
}

TEST_F(MultiColumn, FindRowByTextAndNumber) {
  struct Case {
    const char* text;
    int column, kind;
    const char* city;
  };
  // Each expected city is the first row in written order whose field meets the test, or the last
  // row (1952) when none does. At least 1930 gives 1932, and nothing reaches 2010. At most 1900
  // first meets 1896. At or after б and at or after БЕРЛ both first meet Париж.
  const Case cases[] = {
      {"1930", 0, Mlist::kNumberAtLeast, "Лос-Анджелес"},
      {"2010", 0, Mlist::kNumberAtLeast, "Хельсинки"},
      {"1900", 0, Mlist::kNumberAtMost, "Афины"},
      {"1", 0, Mlist::kNumberAtMost, "Хельсинки"},
      {"б", 1, Mlist::kAtOrAfter, "Париж"},
      {"БЕРЛ", 1, Mlist::kAtOrAfter, "Париж"},
      {"Аф", 1, Mlist::kAtOrBefore, "Антверпен"},
      {"А", 1, Mlist::kAtOrBefore, "Хельсинки"},
      {"Я", 1, Mlist::kAtOrBefore, "Афины"},
  };
  for (const Case& c : cases) {
    int row = list->FindRow(plat::cp1251::FromUtf8(c.text), c.column, c.kind);
    EXPECT_EQ(City(row), plat::cp1251::FromUtf8(c.city)) << c.text << " kind " << c.kind;
  }
}

TEST_F(MultiColumn, KeyRules) {
  struct Case {
    const char* what;
    int start;  // -1: none
    int key;
    bool control;
    int current;  // expected; -2: unchanged
  };
  const Case cases[] = {
      {"Down without a row", -1, plat::key::kDown, false, 0},
      {"Up without a row", -1, plat::key::kUp, false, kGameCount - 1},
      {"Page Down without a row", -1, plat::key::kPageDown, false, -3},
      {"Up on row 0", 0, plat::key::kUp, false, 0},
      {"Down", 0, plat::key::kDown, false, 1},
      {"Down on the last row", kGameCount - 1, plat::key::kDown, false, kGameCount - 1},
      {"Page Up", 5, plat::key::kPageUp, false, -4},
      {"Ctrl+Page Down keeps the row", 1, plat::key::kPageDown, true, 1},
      {"Ctrl+Down keeps the row", 1, plat::key::kDown, true, 1},
  };
  for (const Case& c : cases) {
    list->ScrollTo(0, DrawContext::None());
    list->SelectItem(c.start, DrawContext::Own());
    if (c.start >= 0) list->RevealCurrentRow();
    dialog->notes.clear();
    if (c.control) {
      ControlKey(c.key);
    } else {
      Key(c.key);
    }
    int expected = c.current;
    // Page Down without a row expects the number of placed rows minus 2, not below 0, and Page Up
    // from row 5 expects the top row. Both depend on how tall the rows are laid out.
    if (expected == -3) expected = std::max(static_cast<int>(list->PlacedRows().size()) - 2, 0);
    if (expected == -4) expected = list->TopRow();
    EXPECT_EQ(list->CurrentItem(), expected) << c.what;
    bool moved = c.start != list->CurrentItem();
    bool reported = false;
    // Only a kSelectionChanged note carrying this list's pointer counts, and it must appear
    // exactly when the current row changed.
    for (const auto& note : dialog->notes) {
      reported |= note.code == ln::kSelectionChanged &&
                  note.value == reinterpret_cast<plat::SecondParam>(list);
    }
    EXPECT_EQ(reported, moved) << c.what;
  }
  // Page Down from no row selects visible - 2, counted before any scrolling.
  list->SelectItem(-1, DrawContext::Own());
  Key(plat::key::kPageDown);
  EXPECT_EQ(list->CurrentItem(), static_cast<int>(list->PlacedRows().size()) - 2);
}

TEST_F(MultiColumn, DownScrollsLineByLineUntilThePartlyVisibleRowFits) {
  list->SelectItem(0, DrawContext::Own());
  int top = list->TopRow();
  // Walk down until the next row is only partly visible, then once more.
  for (int guard = 0; guard < kGameCount; ++guard) {
    int current = list->CurrentItem();
    Key(plat::key::kDown);
    EXPECT_EQ(list->CurrentItem(), current + 1);
    const auto& placed = list->PlacedRows();
    int index = list->CurrentItem() - list->TopRow();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(placed.size()));
    // When the next row is only partly shown, Down must scroll until that row is whole rather than
    // stop on a clipped row.
    EXPECT_TRUE(placed[static_cast<std::size_t>(index)].fits) << "the new row is wholly visible";
    if (list->TopRow() != top) break;
  }
  EXPECT_GT(list->TopRow(), top) << "the list scrolled";
}

TEST_F(MultiColumn, WheelMovesOnlyForWholeNotches) {
  auto wheel = [&](int delta) {
    list->Notify(dialog->Handle(), notify::kWheel,
                 static_cast<plat::SecondParam>(plat::WheelParam(0, delta)), 1);
  };
  // Only a delta of exactly one notch, 120 either way, moves one row. -240 and -60 are ignored,
  // and +120 at the top stays at 0.
  wheel(-120);
  EXPECT_EQ(list->TopRow(), 1);
  wheel(-240);
  EXPECT_EQ(list->TopRow(), 1) << "two notches at once are not one";
  wheel(-60);
  EXPECT_EQ(list->TopRow(), 1);
  wheel(120);
  EXPECT_EQ(list->TopRow(), 0);
  wheel(120);
  EXPECT_EQ(list->TopRow(), 0);
}

TEST_F(MultiColumn, HoverLabelsAndFields) {
  list->Refresh(nullptr);
  Run();
  const auto& placed = list->PlacedRows();
  // x = 10 + 80 falls in column 1's span of 60 to 160, and y is the middle of placed row 1,
  // measured from the list's top at y=10.
  plat::Point inCity{10 + 80, 10 + (placed[1].top + placed[1].bottom) / 2};
  Move(inCity);
  EXPECT_EQ(list->HoverRow(), 1);
  EXPECT_EQ(list->ColumnUnderPointer(), 1);
  std::string field;
  ASSERT_TRUE(list->HoverField(field));
  EXPECT_EQ(field, "Париж"_cp) << "field 1: the column's index from the line's start";
  Click(inCity);
  EXPECT_EQ(list->CurrentItem(), 1);
  EXPECT_TRUE(list->HasRowLabel());
  std::string label;
  list->RowLabel(label);
  EXPECT_EQ(label, "paris");
  list->SelectItem(3, DrawContext::Own());
  EXPECT_FALSE(list->HasRowLabel()) << "Лондон 1908 has an empty label";
  // With no current row, RowLabel is expected to empty the string that still held paris.
  list->SelectItem(-1, DrawContext::Own());
  list->RowLabel(label);
  EXPECT_EQ(label, "");
  list->SelectItem(2, DrawContext::Own());
  // Row 4 is hovered while row 2 is current, and row 2 must still draw the selected colour one
  // pixel below its top.
  Move({10 + 30, 10 + (placed[4].top + placed[4].bottom) / 2});
  Run();
  EXPECT_EQ(Pixel({10 + 30, 10 + placed[2].top + 1}), Mlist::kSelectedColour);
  Shoot("mlist_selected_and_hovered");
}

// Without row brushes (layout modes 0 and 2, or none given) rows draw without fill.
TEST_F(MultiColumn, RowsWithoutBrushesDrawWithoutFill) {
  // Both lists load all 12 items from games.txt, while their order, numbers and label file names
  // are empty.
  for (const char* name : {"PLAIN", "FRAMED"}) {
    auto* other = Find<Mlist>(name);
    ASSERT_NE(other, nullptr) << name;
    EXPECT_EQ(other->ItemCount(), kGameCount) << name;
    EXPECT_EQ(other->RecordOfRow(0)->brush, -1) << name;
    other->Refresh(nullptr);
  }
  list->SetRowBrushes(nullptr, 0);
  EXPECT_EQ(list->RecordOfRow(0)->brush, -1);
  list->Refresh(nullptr);
  Run();
  // Without brushes, the last pixel line of row 0 shows white at x=40 instead of a row colour.
  EXPECT_EQ(Pixel({10 + 30, 10 + list->PlacedRows()[0].bottom - 1}), 0xFFFFFFu);
  const plat::Brush three[] = {plat::Brush::Solid(0x0000FF), plat::Brush::Solid(0x00FF00),
                               plat::Brush::Solid(0xFF0000)};
  list->SetRowBrushes(three, 3);
  // With three brushes, rows cycle through them by index, so row 4 takes 4 % 3 = 1.
  EXPECT_EQ(list->RecordOfRow(4)->brush, 1);
}

TEST_F(MultiColumn, SingleColumnNarrowsForItsScroller) {
  auto* single = Find<Mlist>("SINGLE");
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->VerticalScroller().IsVisible());
  // SINGLE's one column ends where its visible scroller begins.
  EXPECT_EQ(single->ColumnLimit(), single->VerticalScroller().GetBounds().left);
  EXPECT_EQ(Mlist::FieldOf(single->ItemText(0), 1), "Афины"_cp);
}

TEST_F(MultiColumn, DamagedFilesGiveWhatTheyHold) {
  // The middle line of 1500+ characters is longer than kMaxLine, yet the file must still give
  // three items, with the long line cut rather than split in two.
  std::string items = "a;b;\r\n" + std::string(1500, 'x') + ";y;\r\nc;d;\r\n";
  // The first numbers line holds 12 values and only the first 10 are kept. The second line, abc,
  // yields none.
  std::string numbers = "1;2;3;4;5;6;7;8;9;10;11;12;\r\nabc\r\n";
  plat::WriteWholeFile(Data("games.txt"), items);
  plat::WriteWholeFile(Data("games.num"), numbers);
  plat::WriteWholeFile(Data("games.lab"), std::string(60, 'L') + "\r\n");
  // Five bytes cannot hold one block of three 32-bit entries, and view 0 must still give the
  // written order.
  plat::WriteWholeFile(Data("games.ord"), std::string(5, '\xFF'));
  Open("TABLE");
  // Open reads the rewritten files again, so the list pointer is fetched anew.
  list = Find<Mlist>("MLIST");
  ASSERT_EQ(list->ItemCount(), 3) << "a long line is cut, never split";
  EXPECT_EQ(list->ItemText(1).size(), Mlist::kMaxLine);
  EXPECT_EQ(list->RecordOfRow(0)->numbers.size(), 10u);
  EXPECT_EQ(list->RecordOfRow(0)->numbers.back(), 10);
  EXPECT_EQ(list->RecordOfRow(1)->numbers.size(), 0u);
  EXPECT_EQ(list->RecordOfRow(0)->label.size(), Mlist::kMaxLabel);
  list->SetViewMode(0, DrawContext::Own());
  EXPECT_EQ(list->ItemText(0), "a;b;");
  // After FitToRows, every placed row is expected to fit.
  list->FitToRows();
  EXPECT_TRUE(list->AllFit());
}

}  // namespace
}  // namespace lexo::testing
