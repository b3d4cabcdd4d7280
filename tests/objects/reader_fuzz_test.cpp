// A fixed random sample of damaged record files, strips, multi-column list files and word-wheel
// tables through the objects that read them, in every run.
#include <gtest/gtest.h>

#include <random>

#include "mv/topic_list.h"
#include "objects/multi_column_list.h"
#include "objects/object_fixture.h"
#include "objects/record_file.h"
#include "objects/record_files.h"
#include "objects/time_line_object.h"
#include "objects/title_fixture.h"
#include "objects/word_wheel_list.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// Applies one to eight random edits, each at a random offset: overwrite a byte, flip one bit, cut
// off the rest, insert 1 to 40 copies of a random byte, or set the byte to 0xFF or 0. Once a cut
// leaves the string empty no further edit is made, since the offset is taken modulo the size.
std::string Damage(std::string bytes, std::mt19937& random) {
  int changes = 1 + static_cast<int>(random() % 8);
  for (int k = 0; k < changes && !bytes.empty(); ++k) {
    std::size_t at = random() % bytes.size();
    switch (random() % 5) {
      case 0:
        bytes[at] = static_cast<char>(random());
        break;
      case 1:
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
        break;
      case 2:
        bytes.resize(at);
        break;
      case 3:
        bytes.insert(at, 1 + random() % 40, static_cast<char>(random()));
        break;
      default:
        bytes[at] = (random() % 2) ? '\xFF' : '\0';
    }
  }
  return bytes;
}

// Copies the bytes of a bitmap built in memory into a string so that Damage can work on it.
std::string Text(const Bytes& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One frame object is enough: the dialog only serves as the window on which the fuzzed objects are
// created.
constexpr const char* kDescription = R"([FUZZ]
NOBJECT=1
OBJECTS=FRAME
FRAME="FRAME","FRAME","",{0,0,10,10},"",0
)";

class ReaderFuzz : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteDescription(kDescription);
    Open("FUZZ");
  }
  // A fixed seed makes every run damage the files in the same way, so a failure can be reproduced.
  std::mt19937 random{20261213};
};

TEST_F(ReaderFuzz, DamagedRecordFilesAndStrips) {
  // Two records, the second with code page 1251 text, give the damage both numbers and text to
  // hit.
  std::string records =
      RecordFileBytes({{20, 0, "1900"}, {100, 40, std::string("ctx;Подсказка, ещё"_cp)}});
  BmpLayout strip;
  strip.width = 120;
  strip.height = 12;
  strip.bitCount = 8;
  strip.coloursUsed = 256;
  // A grey ramp in which entry i repeats the byte i in all three channels; the pixel index x + y
  // wraps within 256.
  for (int i = 0; i < 256; ++i) strip.table.push_back(static_cast<plat::Colour>(i * 0x010101));
  strip.index = [](int x, int y) { return static_cast<std::uint8_t>(x + y); };
  Bytes stripBytes = MakeBmp(strip);
  plat::WriteLittle16(stripBytes.data() + 8, 4);
  // Each round damages fresh copies of the originals, so edits do not pile up from round to round.
  for (int round = 0; round < 150; ++round) {
    std::string damaged = Damage(records, random);
    // However the bytes were damaged, no parsed entry may carry more text than kRecordTextSize.
    for (const RecordFileEntry& entry : ParseRecordFile(damaged)) {
      EXPECT_LE(entry.text.size(), kRecordTextSize);
    }
    plat::WriteWholeFile(Data("events.ev"), damaged);
    plat::WriteWholeFile(Data("strip.bmp"), Damage(Text(stripBytes), random));
    for (int orientation : {0, 1}) {
      std::string value =
          "{10,10,70,22},\"strip.bmp\",\"events.ev\",0," + std::to_string(orientation);
      // Both orientations read the same damaged files; the scroll to 20000 goes far past the
      // content, and the mouse move lands inside the object's rectangle {10,10,70,22}.
      TimeLineObject line(dialog->Handle(), value.c_str(), Data(""));
      line.Refresh(nullptr);
      line.Scroll(time_line_scroll::kToScroller, 20000, DrawContext::Own());
      line.MouseMove(40, 15, 0, dialog->Handle(), 1);
      // The object's cache must stay within its own limit whatever the strip held.
      EXPECT_LE(line.CachedBytes(), TimeLineObject::kCacheBytes);
    }
  }
}

TEST_F(ReaderFuzz, DamagedMultiColumnListFiles) {
  std::string items("1896;Афины;Греция;\r\n1900;Париж;Франция;\r\n1904;Сент-Луис;США;\r\n"_cp);
  std::string numbers = "1;1896;\r\n1;1900;\r\n2;1904;\r\n";
  std::string labels = "a\r\nb\r\nc\r\n";
  std::string views(24, '\0');
  for (int i = 0; i < 3; ++i)
    views[static_cast<std::size_t>(12 + 4 * i)] = static_cast<char>(2 - i);
  views[4] = 1;
  views[8] = 2;
  const char* value =
      "{0,0,200,80},{2,0,186,80},\"\",1,0,10,0,,,0,3,{0,0,50,0},{50,0,120,0},{120,0,186,0},"
      "\"m.txt\",\"m.ord\",\"m.num\",\"m.lab\"";
  // All four files are damaged independently each round before a new list reads them.
  for (int round = 0; round < 150; ++round) {
    plat::WriteWholeFile(Data("m.txt"), Damage(items, random));
    plat::WriteWholeFile(Data("m.num"), Damage(numbers, random));
    plat::WriteWholeFile(Data("m.lab"), Damage(labels, random));
    plat::WriteWholeFile(Data("m.ord"), Damage(views, random));
    MultiColumnListObject list(dialog->Handle(), value, Description(), Data(""));
    list.Refresh(nullptr);
    // Every view mode, a filter of two codes, a numeric search, clearing the filter and a Down key
    // take the damaged data along most of the list's paths.
    for (int view = 0; view < 3; ++view) list.SetViewMode(view, DrawContext::Own());
    const std::int32_t codes[] = {1, 1900};
    list.SetRowFilter(codes, 2, DrawContext::Own());
    list.FindRow("1900", 0, MultiColumnListObject::kNumberAtLeast);
    list.SetRowFilter(nullptr, 0, DrawContext::Own());
    list.KeyDown(plat::key::kDown, dialog->Handle(), 1);
    // Three rows are written, and the list must report at most 4 items however the damage broke
    // them.
    EXPECT_LE(list.ItemCount(), 4);
  }
}

TEST_F(ReaderFuzz, DamagedWordWheelTables) {
  HMVTITLE title = GamesTitle().Open();
  HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
  // The games title's own table is the source of every damaged copy; if it cannot be read, the
  // string is empty and the test stops.
  std::string table = plat::ReadWholeFile(GamesTitle().Tra()).value_or("");
  ASSERT_FALSE(table.empty());
  // A group of eight topic numbers is written to the test folder, read back and set as the topic
  // list's group, which then filters each list.
  mv::Group group{{0, 1, 2, 5, 9, 17, 40, 1000}};
  ASSERT_TRUE(group.Write(folder_->Host() + "/topics.grp"));
  HMVGROUP read = MVGroupRead(Data("topics.grp").c_str());
  HMVTL topics = hMVTopicListCreate(title);
  nMVTopicListGroupSet(topics, read);
  MVGroupFree(read);
  const char* value = "{0,0,200,80},{0,0,186,80},\"\",0,,";
  for (int round = 0; round < 150; ++round) {
    plat::WriteWholeFile(Data("a.tra"), Damage(table, random));
    // A new list is built each round over the same title and word wheel, reading that round's
    // damaged table.
    WordWheelListObject list(dialog->Handle(), value, Description(), Data(""), title, wheel,
                             Data("a.tra"), 1);
    list.FilterByTopicList(topics, DrawContext::Own());
    list.SearchWords("Лон Рим"_cp, DrawContext::Own());
    list.EndWordSearch(DrawContext::Own());
    int marked = 0;
    for (int e = 0; e < list.EntryCount(); ++e) marked += list.MarkOf(e) == entry_mark::kFiltered;
    // With a filter in force, the visible items are exactly the entries marked kFiltered;
    // otherwise they are all the entries.
    EXPECT_EQ(list.ItemCount(), list.Filtered() ? marked : list.EntryCount());
  }
  // The topic list, the word wheel and then the title are closed only after the last list is gone.
  MVTopicListDestroy(topics);
  MVWordWheelClose(wheel);
  MVTitleClose(title);
}

}  // namespace
}  // namespace lexo::testing
