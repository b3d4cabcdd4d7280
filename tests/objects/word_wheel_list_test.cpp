/*
 * Tests a list of index entries that topic lists filter and word searches narrow, plus the topic
 * lists and column lists built in the same dialog. Each entry carries a mark, and the shown rows
 * are the entries with the search mark while a search applies, otherwise those with the filter
 * mark, or every entry when neither applies. The fixture opens the games title and its word wheel
 * and writes a four-object description. OpenWith builds a dialog around a chosen topic-to-entry
 * table and stride. Topics turns topic numbers into a topic list through a group file. ScannedRows
 * recomputes the rows from the marks, and most tests compare the list with that scan after each
 * step.
 */
#include "objects/word_wheel_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "mv/compiler.h"
#include "mv/topic_list.h"
#include "objects/object_fixture.h"
#include "objects/title_fixture.h"
#include "objects/topic_list_object.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// In the two column lists, the numbers before the column rectangles are the first shown field and
// the column count. COLUMNS shows two columns starting at field 3, and WCOLUMNS two starting at
// field 1.
constexpr const char* kDescription = R"([WHEEL]
NOBJECT=4
OBJECTS=LIST,TOPICS,COLUMNS,WCOLUMNS
LIST="LISTHW","LIST","",{10,10,210,250},{0,0,186,240},"",0,LV,
TOPICS="LISTTP","TOPICS","",{220,10,390,120},{0,0,170,110},"",0,,
COLUMNS="MTPLIST","COLUMNS","",{220,130,390,250},{0,0,170,120},"",1,0,10,0,,,3,2,{0,0,80,16},{84,0,170,16}
WCOLUMNS="MHWLIST","WCOLUMNS","",{10,260,390,296},{0,0,380,36},"",1,0,10,0,,,1,2,{0,0,180,16},{190,0,380,16}
[SCROLLER]
LV={186,0,200,240},{0,0,14,240},"",,,,,
)";

class WordWheel : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    title = GamesTitle().Open();
    ASSERT_NE(title, 0u);
    wheel = hMVWordWheelOpenTitle(title, "|a");
    ASSERT_NE(wheel, 0u);
    WriteDescription(kDescription);
  }
  void TearDown() override {
    dialog.reset();
    if (wheel) MVWordWheelClose(wheel);
    if (title) MVTitleClose(title);
    ObjectScreen::TearDown();
  }
  // Each call replaces dialog and destroys the previous dialog with its objects, so a list
  // returned earlier must not be used after the next call.
  WordWheelListObject* OpenWith(const std::string& table, int stride = 1) {
    PopupCreateInfo record;
    record.file = Description();
    record.section = "WHEEL";
    record.window = {0, 0, 400, 300};
    record.titles.title = title;
    record.titles.indexWheel = wheel;
    record.tableFile = table;
    record.tableStride = stride;
    dialog = std::make_unique<RecordingDialog>(kTestDialogClass, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Normal);
    Run();
    return Find<WordWheelListObject>("LIST");
  }
  // A topic list of the title holding the numbers (as the find dialog's results would).
  HMVTL Topics(std::vector<std::int32_t> numbers) {
    std::string host = Data("group.grp");
    std::string hostPath = folder_->Host() + "/group.grp";
    mv::TopicList sorted(std::move(numbers));
    mv::Group group{std::vector<std::int32_t>(sorted.Items().begin(), sorted.Items().end())};
    EXPECT_TRUE(group.Write(hostPath));
    HMVGROUP read = MVGroupRead(host.c_str());
    HMVTL list = hMVTopicListCreate(title);
    nMVTopicListGroupSet(list, read);
    MVGroupFree(read);
    lists.push_back(list);
    return list;
  }
  // The rows by the plain scan of the marks: every entry carrying the marker, in order.
  static std::vector<int> ScannedRows(const WordWheelListObject& list) {
    // Without a filter or search every entry is a row. Otherwise the kFound marks of a search take
    // precedence over the kFiltered marks, and rows follow entry order.
    std::vector<int> rows;
    if (!list.Filtered() && !list.Searching()) {
      for (int e = 0; e < list.EntryCount(); ++e) rows.push_back(e);
      return rows;
    }
    std::uint8_t marker = list.Searching() ? entry_mark::kFound : entry_mark::kFiltered;
    for (int e = 0; e < list.EntryCount(); ++e) {
      if (list.MarkOf(e) == marker) rows.push_back(e);
    }
    return rows;
  }
  // Besides each row's entry, the row just past the end must map to -1.
  static void ExpectRowsMatchTheScan(const WordWheelListObject& list, const std::string& step) {
    std::vector<int> scanned = ScannedRows(list);
    ASSERT_EQ(list.ItemCount(), static_cast<int>(scanned.size())) << step;
    for (std::size_t r = 0; r < scanned.size(); ++r) {
      EXPECT_EQ(list.EntryOfRow(static_cast<int>(r)), scanned[r]) << step << " row " << r;
    }
    EXPECT_EQ(list.EntryOfRow(static_cast<int>(scanned.size())), -1) << step;
  }
  std::vector<std::string> RowTexts(const ListObject& list) {
    std::vector<std::string> texts;
    for (int r = 0; r < list.ItemCount(); ++r) texts.push_back(list.ItemText(r));
    return texts;
  }

  HMVTITLE title = 0;
  HMVWW wheel = 0;
  std::vector<HMVTL> lists;
};

TEST_F(WordWheel, WordQueryKeepsWordsOfThreeLettersAndMore) {
  // A word needs at least three letters. "ab" and "2" are dropped, and the hyphen splits "Рим-2".
  // Each kept word gets "*" and a space, and a 300-letter word is cut to 255 before the star.
  EXPECT_EQ(WordSearchQuery("Лон"_cp), "Лон* "_cp);
  EXPECT_EQ(WordSearchQuery("ab, Рим-2 Берлин"_cp), "Рим* Берлин* "_cp);
  EXPECT_EQ(WordSearchQuery("актёр"_cp), "актёр* "_cp) << "ё is a letter";
  EXPECT_EQ(WordSearchQuery("ЁЖИК"_cp), "ЁЖИК* "_cp);
  EXPECT_EQ(WordSearchQuery("ab cd 12"), "");
  EXPECT_EQ(WordSearchQuery(std::string(300, 'x')), std::string(255, 'x') + "* ");
}

TEST_F(WordWheel, UnfilteredRowsAreTheEntries) {
  auto* list = OpenWith(GamesTitle().Tra());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->HasTable());
  EXPECT_EQ(list->ItemCount(), GamesTitle().EntryCount());
  EXPECT_EQ(list->ItemText(0), GamesTitle().Entries()[0]);
  for (const std::string& entry : GamesTitle().Entries()) {
    int row = list->FindItem(entry);
    EXPECT_EQ(list->ItemText(row), entry);
  }
  // A text after every entry gives the last row. AddItem is refused with -1, since rows come only
  // from the index.
  EXPECT_EQ(list->FindItem("Яя"_cp), list->ItemCount() - 1) << "after the last entry";
  EXPECT_EQ(list->AddItem("x", DrawContext::Own()), -1);
  // Every row leads to its topic's article.
  int row = list->FindItem("Рим"_cp);
  EXPECT_EQ(list->RowAddress(row), addrMVConvertTopicNumber(title, GamesTitle().TopicOf("Рим"_cp)));
}

TEST_F(WordWheel, FilterByEveryTopicShowsEveryEntry) {
  auto* list = OpenWith(GamesTitle().Tra());
  std::vector<std::int32_t> all;
  for (int t = 0; t < GamesTitle().EntryCount(); ++t) all.push_back(t);
  // Filtering by every topic marks every entry but does not count as filtered.
  EXPECT_EQ(list->FilterByTopicList(Topics(all), DrawContext::Own()), GamesTitle().EntryCount());
  EXPECT_FALSE(list->Filtered());
  EXPECT_EQ(list->MarkCount(entry_mark::kFiltered), GamesTitle().EntryCount());
  // A following smaller filter works from the differences: the entries of the topics left
  // stay (entries of no topic, here the second keys, are never unmarked).
  list->FilterByTopicList(Topics({0, 1}), DrawContext::Own());
  EXPECT_TRUE(list->Filtered());
  ExpectRowsMatchTheScan(*list, "two topics after all");
  std::vector<std::string> rows = RowTexts(*list);
  for (const char* kept : {"Афины", "Париж"}) {
    EXPECT_EQ(std::count(rows.begin(), rows.end(), plat::cp1251::FromUtf8(kept)), 1) << kept;
  }
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Рим"_cp), 0);
}

// The row count is the number of entries carrying the marker after every step, also with
// topics that share an entry and searches removed from.
TEST_F(WordWheel, RowCountFollowsTheMarksThroughFilterAndSearchSequences) {
  // "Лон" finds nothing because the previous step cleared London's entry. Adding Paris brings back
  // only Paris. "Ри" is too short to form a query and leaves the two filtered rows. Without a
  // filter, "Лос" finds three entries.
  auto* list = OpenWith(GamesTitle().Tra());
  int london = GamesTitle().TopicOf("Лондон"_cp);
  int london48 = GamesTitle().TopicOf("Лондон 1948"_cp);
  ASSERT_EQ(GamesTitle().EntryOfTopic(london), GamesTitle().EntryOfTopic(london48));
  int rome = GamesTitle().TopicOf("Рим"_cp);
  int paris = GamesTitle().TopicOf("Париж"_cp);
  struct Step {
    const char* what;
    std::function<void()> run;
    int rows;
  };
  // Removing one of two topics that share an entry clears the entry: the filter works from
  // the differences of the topic lists, and only the count is kept honest.
  const Step steps[] = {
      {"both Londons and Rome",
       [&] {
         list->FilterByTopicList(Topics({london, london48, rome}), DrawContext::Own());
       },
       2},
      {"one London less",
       [&] {
         list->FilterByTopicList(Topics({london, rome}), DrawContext::Own());
       },
       1},
      {"search Рим", [&] { list->SearchWords("Рим"_cp, DrawContext::Own()); }, 1},
      {"search Лон outside the filter", [&] { list->SearchWords("Лон"_cp, DrawContext::Own()); },
       0},
      {"end search", [&] { list->EndWordSearch(DrawContext::Own()); }, 1},
      {"add Paris",
       [&] {
         list->FilterByTopicList(Topics({london, rome, paris}), DrawContext::Own());
       },
       2},
      {"search Пар", [&] { list->SearchWords("Пар"_cp, DrawContext::Own()); }, 1},
      {"search two letters", [&] { list->SearchWords("Ри"_cp, DrawContext::Own()); }, 2},
      {"no filter", [&] { list->FilterByTopicList(0, DrawContext::Own()); },
       GamesTitle().EntryCount()},
      {"search without filter", [&] { list->SearchWords("Лос"_cp, DrawContext::Own()); }, 3},
      {"narrower search", [&] { list->SearchWords("Лос Колизей"_cp, DrawContext::Own()); }, 1},
      {"end", [&] { list->EndWordSearch(DrawContext::Own()); }, GamesTitle().EntryCount()},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(list->ItemCount(), step.rows) << step.what;
    ExpectRowsMatchTheScan(*list, step.what);
  }
}

// The removed row is the one the reader sees selected, also while a search applies.
TEST_F(WordWheel, RemoveSelectedTakesTheShownRow) {
  // The search leaves the three Los Angeles rows. Removing row 2 takes the third shown entry and
  // clears the current item, and once the search ends the other five filtered entries remain.
  auto* list = OpenWith(GamesTitle().Tra());
  std::vector<std::int32_t> topics;
  for (const char* city : {"Лондон", "Лос-Анджелес 1932", "Лос-Анджелес 1984",
                           "Лос-Анджелес Колизей", "Берлин", "Рим"}) {
    topics.push_back(GamesTitle().TopicOf(plat::cp1251::FromUtf8(city)));
  }
  list->FilterByTopicList(Topics(topics), DrawContext::Own());
  list->SearchWords("Лос"_cp, DrawContext::Own());
  std::vector<std::string> before = RowTexts(*list);
  ASSERT_EQ(before.size(), 3u);
  list->SelectItem(2, DrawContext::Own());
  std::string removed = list->ItemText(2);
  list->RemoveSelected(0, DrawContext::Own());
  std::vector<std::string> after = RowTexts(*list);
  std::erase(before, removed);
  EXPECT_EQ(after, before);
  EXPECT_EQ(list->CurrentItem(), -1);
  ExpectRowsMatchTheScan(*list, "after removal");
  // Ending the search keeps it removed, and the count right.
  list->EndWordSearch(DrawContext::Own());
  ExpectRowsMatchTheScan(*list, "after the search ends");
  EXPECT_EQ(list->ItemCount(), 5);
  std::vector<std::string> ended = RowTexts(*list);
  EXPECT_EQ(std::count(ended.begin(), ended.end(), removed), 0);
}

// Damaged tables and topic numbers far past the entries never mark outside.
TEST_F(WordWheel, TableValuesAndTopicsOutsideTheEntriesAreSkipped) {
  // Only table[0], table[1] and table[5] are valid entries. count, INT32_MAX, -7 and the -1 fill
  // are outside, so the topics, including many far past the entries, can mark only 0, count-1 and
  // 3. The values are written four bytes each, low byte first.
  int count = GamesTitle().EntryCount();
  std::vector<std::int32_t> table(static_cast<std::size_t>(count), -1);
  table[0] = 0;
  table[1] = count - 1;
  table[2] = count;
  table[3] = INT32_MAX;
  table[4] = -7;
  table[5] = 3;
  std::string bytes;
  for (std::int32_t value : table) {
    for (int b = 0; b < 4; ++b)
      bytes += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * b)) & 0xFF);
  }
  plat::WriteWholeFile(Data("bad.tra"), bytes);
  auto* list = OpenWith(Data("bad.tra"));
  ASSERT_TRUE(list->HasTable());
  std::vector<std::int32_t> topics;
  for (int t = 0; t < 10 * count; t += 3) topics.push_back(t);
  for (int t = 0; t < 6; ++t) topics.push_back(t);
  list->FilterByTopicList(Topics(topics), DrawContext::Own());
  ExpectRowsMatchTheScan(*list, "damaged table");
  std::set<int> rows;
  for (int r = 0; r < list->ItemCount(); ++r) rows.insert(list->EntryOfRow(r));
  EXPECT_EQ(rows, (std::set<int>{0, 3, count - 1}));
  // A stride of 2 over the same bytes: only topics whose whole run lies in the table count.
  auto* strided = OpenWith(Data("bad.tra"), 2);
  EXPECT_FALSE(strided->HasTable()) << "a file shorter than stride x entries is no table";
  strided->FilterByTopicList(Topics(topics), DrawContext::Own());
  ExpectRowsMatchTheScan(*strided, "stride 2 without a table");
  for (int r = 0; r < strided->ItemCount(); ++r) {
    EXPECT_EQ(strided->EntryOfRow(r) % 2, 0) << "topic n marks entry n x stride";
  }
}

TEST_F(WordWheel, MissingOrShortTableMarksTopicNumbers) {
  // A missing file leaves every entry shown, and topics 1 and 4 mark entries 1 and 4. Seven bytes
  // cannot hold a single four-byte value, so that file is no table either.
  auto* list = OpenWith(Data("missing.tra"));
  EXPECT_FALSE(list->HasTable());
  EXPECT_EQ(list->ItemCount(), GamesTitle().EntryCount()) << "still every entry";
  list->FilterByTopicList(Topics({1, 4}), DrawContext::Own());
  EXPECT_EQ(list->EntryOfRow(0), 1);
  EXPECT_EQ(list->EntryOfRow(1), 4);
  plat::WriteWholeFile(Data("short.tra"), std::string(7, '\0'));
  list = OpenWith(Data("short.tra"));
  EXPECT_FALSE(list->HasTable());
}

TEST_F(WordWheel, FindItemUnderAFilterUsesTheShownEntries) {
  auto* list = OpenWith(GamesTitle().Tra());
  std::vector<std::int32_t> topics;
  for (const char* city : {"Афины", "Лондон", "Рим"}) {
    topics.push_back(GamesTitle().TopicOf(plat::cp1251::FromUtf8(city)));
  }
  list->FilterByTopicList(Topics(topics), DrawContext::Own());
  struct Case {
    const char* text;
    int row;
  };
  // FindItem looks only at the shown entries. A text before one gives the next shown row ("Б"
  // gives 1, since it comes before Лондон). A text after the last gives the last row, and an empty
  // text gives 0. An empty topic list leaves no rows, and then FindItem returns -1.
  const Case cases[] = {{"Афины", 0}, {"Б", 1}, {"Лондон", 1}, {"Лос", 2},
                        {"Рим", 2},   {"Я", 2}, {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(list->FindItem(plat::cp1251::FromUtf8(c.text)), c.row) << c.text;
  }
  list->FilterByTopicList(Topics({}), DrawContext::Own());
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_EQ(list->FindItem("Рим"_cp), -1);
}

TEST_F(WordWheel, AttachAfterAReopenStartsOver) {
  auto* list = OpenWith(GamesTitle().Tra());
  list->FilterByTopicList(Topics({1, 2}), DrawContext::Own());
  list->SearchWords("Рим"_cp, DrawContext::Own());
  // After the release, ItemText gives an empty text. Attaching the reopened title drops the old
  // filter and search, so every entry shows again before a new filter applies.
  list->ReleaseWordWheel();
  EXPECT_EQ(list->ItemText(0), "") << "no runtime calls after the release";
  MVWordWheelClose(wheel);
  MVTitleClose(title);
  title = GamesTitle().Open();
  wheel = hMVWordWheelOpenTitle(title, "|a");
  list->AttachWordWheel(title, wheel, GamesTitle().Tra(), DrawContext::Own());
  EXPECT_FALSE(list->Filtered());
  EXPECT_FALSE(list->Searching());
  EXPECT_EQ(list->ItemCount(), GamesTitle().EntryCount());
  EXPECT_EQ(list->ItemText(0), GamesTitle().Entries()[0]);
  list->FilterByTopicList(Topics({GamesTitle().TopicOf("Рим"_cp)}), DrawContext::Own());
  EXPECT_EQ(list->ItemText(0), "Рим"_cp);
}

TEST_F(WordWheel, TopicListRowsAndAddresses) {
  OpenWith(GamesTitle().Tra());
  auto* topics = Find<TopicListObject>("TOPICS");
  ASSERT_NE(topics, nullptr);
  EXPECT_EQ(topics->ItemCount(), 0);
  int rome = GamesTitle().TopicOf("Рим"_cp);
  int athens = GamesTitle().TopicOf("Афины"_cp);
  HMVTL source = Topics({rome, athens});
  // Destroying the source right after SetTopicList shows the object keeps its own copy, and the
  // source is taken out of lists. Rows come in topic order, so row 0 holds the smaller number. A
  // row past the end has address -1.
  topics->SetTopicList(source, DrawContext::Own());
  MVTopicListDestroy(source);
  std::erase(lists, source);
  ASSERT_EQ(topics->ItemCount(), 2) << "the list keeps its own copy";
  EXPECT_EQ(topics->TopicOfRow(0), std::min(rome, athens));
  EXPECT_EQ(topics->ItemText(topics->TopicOfRow(0) == rome ? 0 : 1), "Игры в Риме"_cp);
  EXPECT_EQ(topics->RowAddress(0), addrMVConvertTopicNumber(title, topics->TopicOfRow(0)));
  EXPECT_EQ(topics->RowAddress(5), -1);
}

TEST_F(WordWheel, ColumnVariantsShowTheDataFields) {
  OpenWith(GamesTitle().Tra());
  auto* columns = Find<TopicDisplayListObject>("COLUMNS");
  auto* wcolumns = Find<WordWheelDisplayListObject>("WCOLUMNS");
  ASSERT_NE(columns, nullptr);
  ASSERT_NE(wcolumns, nullptr);
  // Fields splits the row data at ';' and returns the column count of fields from the first shown
  // one. A missing field becomes an empty text, so "a;b" gives "b" and "".
  EXPECT_EQ(columns->Columns().firstField, 3);
  ASSERT_EQ(columns->Columns().columns.size(), 2u);
  EXPECT_EQ(columns->Columns().columns[1].left, 84);
  int rome = GamesTitle().TopicOf("Рим"_cp);
  columns->SetTopicList(Topics({rome}), DrawContext::Own());
  EXPECT_EQ(columns->RowData(0), GamesTitle().DataOf(rome));
  EXPECT_EQ(columns->ItemText(0), "1960") << "field 3 is the row's text";
  int row = wcolumns->FindItem("Рим"_cp);
  EXPECT_EQ(wcolumns->RowData(row), GamesTitle().DataOf(rome));
  EXPECT_EQ(wcolumns->ItemText(row), "Рим"_cp) << "field 1";
  ListColumns layout = wcolumns->Columns();
  EXPECT_EQ(layout.Fields("a;b;c;d;"), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(layout.Fields("a;b"), (std::vector<std::string>{"b", ""}));
  EXPECT_EQ(layout.Fields(""), (std::vector<std::string>{"", ""}));
  // The row is scrolled to and selected before the screenshot, so the image shows the data fields
  // of "Рим" in the two columns.
  wcolumns->ScrollTo(row, DrawContext::Own());
  wcolumns->SelectItem(row, DrawContext::Own());
  Run();
  Shoot("word_wheel_columns");
}

}  // namespace
}  // namespace lexo::testing
