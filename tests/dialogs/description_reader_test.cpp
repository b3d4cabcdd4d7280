// The description reader: object tables built from sections (one section per case), the bad
// line report, the counts a file may get wrong, and the dialog keys written into the record.
#include <gtest/gtest.h>

#include "dialogs/description_reader.h"
#include "dialogs/popup_window.h"
#include "objects/button_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;

// Tests for the description reader. Each test writes a description file with Describe and then
// reads its sections in one of three ways: through Read, through ReadDialogKeys, or by building a
// PopupWindow. Read results are compared after being flattened into Entry values, next to the
// error message boxes that the headless platform recorded. Messages drains those records after
// every read, so each case sees only its own reports. SetUp writes the face skin b.bmp before any
// section is read, because every button line names that picture.
struct Entry {
  int type;
  std::string name;
  int action;
  bool described;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// Gives gtest a readable form for mismatched Entry vectors, in the same field order as the struct.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "{" << e.type << ", \"" << e.name << "\", " << e.action << ", " << e.described
             << "}";
}

class DescriptionReaderTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("b.bmp"), 20, 20, 5);
  }
  // Builds a fresh record on each call, so no file, section or reserved count carries over from
  // one case to the next; reserved becomes the record's reservedEntries.
  ObjectTable Read(const std::string& section, int reserved = 0) {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    record.reservedEntries = reserved;
    return ReadInterfaceObjects(owner_->Handle(), record, folder_->Path());
  }
  // Flattens a table to type, name, action and whether the object has a described rectangle, so
  // whole tables can be compared with one EXPECT_EQ.
  static std::vector<Entry> Entries(const ObjectTable& table) {
    std::vector<Entry> out;
    for (const ObjectEntry& e : table) {
      out.push_back({e.type, e.name, e.action, e.object->IsDescribed()});
    }
    return out;
  }
  // Only message boxes count, and each one must carry the ERROR caption and the OK-only flag. The
  // records are cleared afterwards, so the next call returns only the reports made since this one.
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& m : plat::headless::ModalRecords()) {
      if (m.kind != plat::ModalView::Kind::MessageBox) continue;
      EXPECT_EQ(m.caption, "ERROR");
      EXPECT_EQ(m.flags, plat::message_box::kOk);
      out.push_back(plat::cp1251::ToUtf8(m.text));
    }
    plat::headless::ClearModalRecords();
    return out;
  }
};

// TWOOFFIVE lists five names but gets two entries, because NOBJECT limits how many are read.
// FIVEOFTWO asks for five but lists two, so the list limits it too. An unquoted type, a rejected
// type, a type over length or a key with no line is reported, and the reader goes on with the
// rest. EMPTYOBJECT lines with no rectangle still give entries, but undescribed ones. In NAMES the
// list items X-1 and Y.2 are found under keys X and Y. A name of 100 characters keeps 63, and the
// unknown action NOSUCH reads as 0.
TEST_F(DescriptionReaderTest, SectionsGiveTablesAndReports) {
  std::string longType(40, 'B');
  std::string longName(100, 'n');
  Describe(std::string(R"([TWOOFFIVE]
NOBJECT=2
OBJECTS=A,B,C,D,E
A="BUTTON","a","GO",{0,0,20,20},"b.bmp",0,0
B="BUTTON","b","",{20,0,40,20},"b.bmp",0,0
C="BUTTON","c","",{40,0,60,20},"b.bmp",0,0
[FIVEOFTWO]
NOBJECT=5
OBJECTS=A,B
A="STICK","a","SET",{0,0,20,20},"b.bmp",0,0
B="CHECK","b","RESET",{20,0,40,20},"b.bmp",0,0
[UNQUOTED]
NOBJECT=2
OBJECTS=A,B
A=BUTTON,"a","GO",{0,0,20,20},"b.bmp",0,0
B="BUTTON","b","GO",{0,0,20,20},"b.bmp",0,0
[EMPTYOBJECT]
NOBJECT=2
OBJECTS=OK,TRAIL
OK="BUTTON","OK","CLOSE"
TRAIL="BUTTONTEXT","T","EXPAND",
[REJECTED]
NOBJECT=9
OBJECTS=A,B,C,D,E,F,G,H,I
A="LISTROW","a",""
B="EMPTY","b",""
C="LISTRECT","c",""
D="LISTCIRCLE","d",""
E="LISTGRAFIK","e",""
F="LISTROW3D","f",""
G="LISTROWPARAM","g",""
H="FOLDERRGN","h",""
I="NONSENSE","i",""
[WORKINGPARTS]
NOBJECT=3
OBJECTS=E,C,S
E="EDIT","EDIT","",{0,0,100,20},{2,2,98,18},""
C="COMBO","C","",{0,30,100,50},"",E1,B1,MISSING
S="SCROLLHSRISK","S","",{0,60,100,80},{0,0,100,20}
[NAMES]
NOBJECT=4
OBJECTS=X-1,Y.2,Z,W
X="BUTTON","EDIT","FAR",{0,0,20,20},"b.bmp",0,0
Y="BUTTON","EDIT","NOSUCH",{20,0,40,20},"b.bmp",0,0
Z=")") + "\"" +
           longType + R"(","z","",{0,0,1,1}
W="BUTTON",")" +
           longName + R"(","",{0,0,1,1}
[MISSINGKEY]
NOBJECT=2
OBJECTS=GHOST,REAL
REAL="ESCAPE","r","UP",{0,0,20,20},"b.bmp",0,0
)");
  struct Case {
    const char* section;
    std::vector<Entry> entries;
    std::vector<std::string> messages;
  };
  // Builds the expected report text for one key of one section, in the order the reader reports
  // them.
  auto bad = [](const char* key, const char* section) {
    return "Плохая инициализационная строка \"" + std::string(key) + "\" в intem " + section;
  };
  const Case cases[] = {
      {"TWOOFFIVE", {{1, "a", 1, true}, {1, "b", 0, true}}, {}},
      {"FIVEOFTWO", {{2, "a", 7, true}, {6, "b", 8, true}}, {}},
      {"UNQUOTED", {{1, "b", 1, true}}, {bad("A", "UNQUOTED")}},
      {"EMPTYOBJECT", {{1, "OK", 4, false}, {16, "T", 3, false}}, {}},
      {"REJECTED",
       {},
       {bad("A", "REJECTED"), bad("B", "REJECTED"), bad("C", "REJECTED"), bad("D", "REJECTED"),
        bad("E", "REJECTED"), bad("F", "REJECTED"), bad("G", "REJECTED"), bad("H", "REJECTED"),
        bad("I", "REJECTED")}},
      {"WORKINGPARTS", {{9, "EDIT", 0, true}, {15, "C", 0, true}, {34, "S", 0, true}}, {}},
      {"NAMES",
       {{1, "EDIT", 19, true}, {1, "EDIT", 0, true}, {1, std::string(63, 'n'), 0, true}},
       {bad("Z", "NAMES")}},
      {"MISSINGKEY", {{3, "r", 16, true}}, {bad("GHOST", "MISSINGKEY")}},
      {"NOSUCHSECTION", {}, {}},
  };
  // Each case must report exactly its own messages and no others, which holds only because
  // Messages clears the records after every read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    ObjectTable table = Read(c.section);
    EXPECT_EQ(Entries(table), c.entries);
    EXPECT_EQ(Messages(), c.messages);
  }
  // The first of two objects with one name is the one found.
  ObjectTable names = Read("NAMES");
  // This second read of NAMES reports Z again, and the call drains that report.
  Messages();
  EXPECT_EQ(names.Find("EDIT"), names[0].object.get());
  // The rectangle {0,0,20,20} belongs to X, not to Y's {20,0,40,20}, so it confirms which of the
  // two EDIT objects Find returned.
  EXPECT_EQ(names[0].object->GetBounds(), (plat::Rect{0, 0, 20, 20}));
}

// A NOBJECT of -1 or 0 gives no objects, and 70000 gives only the two that the list names.
// Capacity is the described count plus the reserved entries: for HUGE that is 2 + 2 = 4, and for
// MINUS and ZERO it is 0 + 2 = 2.
TEST_F(DescriptionReaderTest, CountsNeverSizeTheTableAlone) {
  Describe(R"([MINUS]
NOBJECT=-1
OBJECTS=A,B
A="BUTTON","a","",{0,0,20,20},"b.bmp",0,0
B="BUTTON","b","",{0,0,20,20},"b.bmp",0,0
[ZERO]
NOBJECT=0
OBJECTS=A
A="BUTTON","a","",{0,0,20,20},"b.bmp",0,0
[HUGE]
NOBJECT=70000
OBJECTS=A,B
A="BUTTON","a","",{0,0,20,20},"b.bmp",0,0
B="BUTTON","b","",{0,0,20,20},"b.bmp",0,0
)");
  struct Case {
    const char* section;
    int described;
    std::size_t capacity;
  };
  const Case cases[] = {{"MINUS", 0, 2}, {"ZERO", 0, 2}, {"HUGE", 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    ObjectTable table = Read(c.section, 2);
    EXPECT_EQ(table.Count(), c.described);
    EXPECT_EQ(table.Capacity(), c.capacity);
    // The reserved entries are there for the dialog's code, and no more than those.
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(table.AddReserved(object_type::kButton, "R", 0,
                                    std::make_unique<PlainObject>(owner_->Handle(), "{0,0,1,1}")));
    }
    // The third reserved entry is refused, because capacity holds only the two that were asked
    // for.
    EXPECT_FALSE(table.AddReserved(object_type::kButton, "R", 0,
                                   std::make_unique<PlainObject>(owner_->Handle(), "{0,0,1,1}")));
    EXPECT_EQ(table.Count(), c.described + 2);
  }
  // With no reserved entries and no objects, nothing is allocated at all.
  EXPECT_EQ(Read("ZERO").Capacity(), 0u);
}

// Picture keys come back as paths joined to the description folder, so Interf\bk.bmp keeps its
// subfolder. SIZE centres the window in the work area: with a 1024×768 area at the origin, 400×300
// lands at x = (1024 − 400) / 2 = 312 and y = (768 − 300) / 2 = 234.
TEST_F(DescriptionReaderTest, DialogKeysAreWrittenIntoTheRecord) {
  Describe(R"([KEYS]
CAPTION=cap.bmp
STARTCAPTION=120
BACKGROUND=Interf\bk.bmp
BORDER=border.bmp
SIZEBORDER=size.bmp
VALUEBORDER={5, 2}
SIZE={400,300,0,0}
[NOKEYS]
NOBJECT=0
[WIDE]
SIZE={4000,300,0,0}
VALUEBORDER={-4,-1}
[FLAT]
SIZE={0,-5,0,0}
)");
  PopupCreateInfo record;
  record.file = Description();
  record.section = "KEYS";
  ReadDialogKeys(record, folder_->Path());
  EXPECT_EQ(record.caption, Data("cap.bmp"));
  EXPECT_EQ(record.background, Data("Interf\\bk.bmp"));
  EXPECT_EQ(record.border, Data("border.bmp"));
  EXPECT_EQ(record.sizeBorder, Data("size.bmp"));
  EXPECT_EQ(record.captionFixedWidth, 120);
  EXPECT_EQ(record.borderX, 5);
  EXPECT_EQ(record.borderY, 2);
  plat::Rect work = plat::WorkArea();
  EXPECT_EQ(record.window, (plat::Placement{work.left + (work.Width() - 400) / 2,
                                            work.top + (work.Height() - 300) / 2, 400, 300}));

  // Absent keys: no pictures, and the record's own width, border and size stay.
  record.section = "NOKEYS";
  ReadDialogKeys(record, folder_->Path());
  // The picture fields are cleared for a section without those keys, while the width, border and
  // window read from KEYS stay.
  EXPECT_EQ(record.caption, "");
  EXPECT_EQ(record.background, "");
  EXPECT_EQ(record.captionFixedWidth, 120);
  EXPECT_EQ(record.borderX, 5);
  EXPECT_EQ(record.window.width, 400);

  record.section = "WIDE";
  ReadDialogKeys(record, folder_->Path());
  // A width of 4000, wider than the work area, is cut to the work width and placed at its left
  // edge, while the height keeps its centring.
  EXPECT_EQ(record.window.x, work.left);
  EXPECT_EQ(record.window.width, work.Width());
  EXPECT_EQ(record.window.height, 300);
  EXPECT_EQ(record.window.y, work.top + (work.Height() - 300) / 2);
  // A negative VALUEBORDER gives a zero border, not a negative one.
  EXPECT_EQ(record.borderX, 0);
  EXPECT_EQ(record.borderY, 0);

  record.section = "FLAT";
  ReadDialogKeys(record, folder_->Path());
  // A negative height reads as 0, and the zero width stays 0.
  EXPECT_EQ(record.window.width, 0);
  EXPECT_EQ(record.window.height, 0);
}

// SharedCreateInfo is one record used by every dialog. After FIRST is built with VALUEBORDER {5,2}
// and STARTCAPTION 200, the record holds 3, 3 and 700 again. SECOND has no VALUEBORDER, so it gets
// margins of 3 rather than FIRST's 5 and 2.
TEST_F(DescriptionReaderTest, BorderAndCaptionWidthLastForOneDialog) {
  Describe(R"([FIRST]
VALUEBORDER={5,2}
STARTCAPTION=200
SIZE={200,100,0,0}
[SECOND]
SIZE={200,100,0,0}
)");
  PopupCreateInfo& record = SharedCreateInfo();
  record.Reset();
  record.file = Description();
  record.section = "FIRST";
  PopupWindow first(nullptr, record, owner_->Handle());
  plat::Rect margins;
  first.GetMargins(margins);
  EXPECT_EQ(margins, (plat::Rect{5, 2, 5, 2}));
  EXPECT_EQ(record.borderX, 3);
  EXPECT_EQ(record.borderY, 3);
  EXPECT_EQ(record.captionFixedWidth, 700);
  record.section = "SECOND";
  PopupWindow second(nullptr, record, owner_->Handle());
  second.GetMargins(margins);
  EXPECT_EQ(margins, (plat::Rect{3, 3, 3, 3}));
  // Reset keeps what survives it.
  record.captionTileWidth = 40;
  record.reservedEntries = 3;
  // Reset keeps captionTileWidth but clears reservedEntries and file, and sets frameFlags to 33.
  record.Reset();
  EXPECT_EQ(record.captionTileWidth, 40);
  EXPECT_EQ(record.reservedEntries, 0);
  EXPECT_EQ(record.file, "");
  EXPECT_EQ(record.frameFlags, 33u);
  // Because the record is shared and Reset keeps captionTileWidth, the 40 would otherwise reach
  // any later user of SharedCreateInfo.
  record.captionTileWidth = kDefaultCaptionTileWidth;
}

}  // namespace
}  // namespace lexo
