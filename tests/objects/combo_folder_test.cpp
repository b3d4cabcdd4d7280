/*
 * Tests, in a headless dialog, how a combo's text, drop button and list share the mouse capture
 * and the notifications they send, and how folders map tab presses, Control+arrow keys and program
 * calls to pages and tab levels. Each fixture writes solid or striped bitmaps and a parts
 * description, then opens the dialog and finds the combo. The tests use clicks, key presses and
 * pixel reads, and check the results against coordinates worked out from the description's
 * rectangles. The second fixture adds a scroller to the dropped list, so scrolling can be checked
 * against closing the list.
 */
#include <gtest/gtest.h>

#include "objects/button_object.h"
#include "objects/combo_object.h"
#include "objects/folder_object.h"
#include "objects/object_fixture.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace cn = combo_notify;

// A combo at (10, 10) whose list drops over a button below it; two folders.
constexpr const char* kDescription = R"([PARTS]
NOBJECT=5
OBJECTS=COMBO,BELOW,TABS,BOTTOM,BROKEN
COMBO="COMBO","COMBO","",{10,10,210,32},"combo.bmp",CB_TEXT,CB_BTN,CB_LIST
BELOW="BUTTON","BELOW","SET",{20,50,120,70},"below.bmp",0,0
TABS="FOLDER","TABS","",{250,10,390,190},"strip.bmp",0,0,20,30,4,T0,T1,T2,T3
BOTTOM="FOLDER","BOTTOM","",{10,220,250,260},"strip.bmp",1,0,40,20,2,B0,B1
BROKEN="FOLDER","BROKEN","",{300,220,390,260},"strip.bmp",1,0,40,20,3,B0
[EDIT]
CB_TEXT={0,0,180,22},{4,3,176,19},"edit.bmp"
[LIST]
CB_LIST={0,22,200,122},{0,0,200,100},"list.bmp",0,,
[SUBFOLDER]
T0={120,0,140,40},{0,0,20,40},"tabv.bmp",0,40
T1={120,40,140,80},{0,0,20,40},"tabv.bmp",20,40
T2={120,80,140,120},{0,0,20,40},"tabv.bmp",40,40
T3={120,120,140,160},{0,0,20,40},"tabv.bmp",60,40
B0={0,20,60,40},{0,0,60,20},"tabh.bmp",0,20
B1={60,20,120,40},{0,0,60,20},"tabh.bmp",60,20
[BUTTON]
CB_BTN={0,0,16,16},"drop.bmp",0,0
)";

// Opens the PARTS dialog with skins whose colours the pixel checks can tell apart, and fills the
// combo with four cp1251 entries.
class Parts : public ObjectScreen {
 protected:
  // The bitmaps and the description must be written before Open reads them, and the combo is found
  // only after the dialog exists.
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteSolidSkin(DataPath("combo.bmp"), 200, 22, 0xE0E0E0);
    WriteSolidSkin(DataPath("edit.bmp"), 180, 22, 0xFFFFFF);
    WriteSolidSkin(DataPath("list.bmp"), 200, 100, 0xFAFAFA);
    WriteColumnsSkin(DataPath("drop.bmp"), 16, 16, {0x404040, 0x505050, 0x606060, 0x707070});
    WriteColumnsSkin(DataPath("below.bmp"), 100, 20, {0x2020A0, 0x3030B0, 0x4040C0, 0x5050D0});
    WriteSolidSkin(DataPath("strip.bmp"), 120, 40, 0xB0C0B0);
    // Tab rows by level: 0 grey, 1 white, 2 yellow, 3 orange.
    WriteBmp(DataPath("tabv.bmp"), 80, 160, [](int, int y) {
      // Each level takes one 40-pixel band of the 160-pixel-high vertical tab skin, so y / 40
      // picks the level's colour.
      const plat::Colour rows[] = {0x909090, 0xFFFFFF, 0x00FFFF, 0x0080FF};
      return rows[y / 40];
    });
    WriteBmp(DataPath("tabh.bmp"), 120, 80, [](int, int y) {
      // The horizontal tab skin is 80 pixels high, so its bands are 20 pixels each and y / 20
      // picks the level.
      const plat::Colour rows[] = {0x909090, 0xFFFFFF, 0x00FFFF, 0x0080FF};
      return rows[y / 20];
    });
    WriteDescription(kDescription);
    Open("PARTS");
    combo = Find<ComboObject>("COMBO");
    ASSERT_NE(combo, nullptr);
    // Entries are given in UTF-8 and converted, because the list and the text compare cp1251
    // bytes, as the _cp literals do.
    for (const char* entry : {"Афины", "Париж", "Лондон", "Стокгольм"}) {
      combo->ListPart().AddItem(plat::cp1251::FromUtf8(entry), DrawContext::None());
    }
  }
  // The centre of the 16 by 16 drop button, in dialog coordinates.
  plat::Point DropButton() const {
    plat::Rect b = combo->ButtonPart().GetBounds();
    return {b.left + 8, b.top + 8};
  }
  // A point 20 pixels in and 5 pixels down inside the given row, below the list's top spacing; row
  // 2 is the third entry, "Лондон".
  plat::Point Entry(int row) const {
    plat::Rect items = combo->ListPart().ItemRect();
    return {items.left + 20,
            items.top + ListObject::kRowSpacing + row * combo->ListPart().RowHeight() + 5};
  }
  ComboObject* combo = nullptr;
};

TEST_F(Parts, ComboButtonPlacedRightOfTheText) {
  plat::Rect button = combo->ButtonPart().GetBounds();
  // The text's inner rectangle {4,3,176,19} puts the button at the combo's (10, 10) plus (176, 3),
  // which is (186, 13).
  EXPECT_EQ(button.left, 10 + 176);
  EXPECT_EQ(button.top, 10 + 3);
  EXPECT_FALSE(combo->ListPart().IsVisible());
  // The closed list still has its place: the combo's top 10 plus the list rectangle's top 22 gives
  // 32.
  EXPECT_EQ(combo->ListPart().GetBounds().top, 32);
}

TEST_F(Parts, DropButtonOpensAndClosesWithTheCapture) {
  Click(DropButton());
  EXPECT_TRUE(combo->IsOpen());
  EXPECT_TRUE(dialog->Saw(notify::kTakeCapture));
  EXPECT_GE(dialog->CapturedEntry(), 0);
  Shoot("combo_open");
  // Notes are cleared so that the release of the capture is seen on its own and cannot be mixed up
  // with the earlier take.
  dialog->notes.clear();
  Click(DropButton());
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_TRUE(dialog->Saw(notify::kReleaseCapture));
  EXPECT_EQ(dialog->CapturedEntry(), -1);
}

TEST_F(Parts, ChoosingAnEntryFillsTheTextAndCloses) {
  Click(DropButton());
  // Row 2 is "Лондон"; the choice must reach both the text part and the combo's own GetText.
  Click(Entry(2));
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->TextPart().Text(), "Лондон"_cp);
  EXPECT_TRUE(dialog->Saw(cn::kChosen));
  std::string text;
  combo->GetText(text);
  EXPECT_EQ(text, "Лондон"_cp);
}

TEST_F(Parts, PressOutsideAnOpenComboOnlyClosesIt) {
  auto* below = Find<ButtonObject>("BELOW");
  ASSERT_NE(below, nullptr);
  Click(DropButton());
  ASSERT_TRUE(combo->IsOpen());
  dialog->notes.clear();
  // (300, 280) lies below every object, BOTTOM and BROKEN included, since both end at y 260.
  Click({300, 280});
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_FALSE(dialog->Saw(notify::kActionBase + 7)) << "nothing else happened";
  // With the list closed the button below works again.
  Click({60, 60});
  // (60, 60) is inside BELOW, under where the dropped list lay; that press reaches the button only
  // after the list has closed.
  EXPECT_TRUE(dialog->Saw(notify::kActionBase + 7));
}

TEST_F(Parts, KeysInTheOpenListChoose) {
  combo->ListPart().SelectItem(0, DrawContext::None());
  Click(DropButton());
  // With entry 0 selected, Down moves to entry 1, "Париж", chooses it and closes the list.
  Key(plat::key::kDown);
  EXPECT_EQ(combo->TextPart().Text(), "Париж"_cp);
  EXPECT_FALSE(combo->IsOpen());
}

TEST_F(Parts, EnterAddsReplacesOrReportsTheTypedText) {
  TextFieldObject& text = combo->TextPart();
  // The text part is made editable so that Enter acts on what was typed.
  text.SetReadOnly(text_field_kind::kEditable);
  struct Case {
    const char* typed;
    bool replace;
    int count;
    const char* first;
    std::uint32_t code;  // 0: none
  };
  // The cases run in order on one list: "Рим" makes the count 5, the duplicate "Париж" and the
  // empty text leave it at 5, and a replace swaps the text of entry 0 for "Мехико" without adding
  // an entry.
  const Case cases[] = {
      {"Рим", false, 5, "Афины", cn::kAdded},
      {"Париж", false, 5, "Афины", cn::kAlreadyThere},
      {"", false, 5, "Афины", 0},
      {"Мехико", true, 5, "Мехико", 0},
  };
  for (const Case& c : cases) {
    text.SetText(plat::cp1251::FromUtf8(c.typed), DrawContext::Own());
    combo->SetReplace(c.replace);
    dialog->notes.clear();
    plat::headless::Type("\r");
    Run();
    EXPECT_EQ(combo->ListPart().ItemCount(), c.count) << c.typed;
    EXPECT_EQ(combo->ListPart().ItemText(0), plat::cp1251::FromUtf8(c.first)) << c.typed;
    for (std::uint32_t code : {cn::kAdded, cn::kAlreadyThere}) {
      EXPECT_EQ(dialog->Saw(code), code == c.code) << c.typed << " " << code;
    }
    // After each Enter the replace flag reads false, whatever the case set.
    EXPECT_FALSE(combo->Replace());
  }
}

// Only the tabs' own indexes select them; everything else selects the first.
TEST_F(Parts, SelectPageOutsideTheTabsSelectsTheFirst) {
  auto* tabs = Find<FolderObject>("TABS");
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->PageCount(), 4);
  struct Case {
    int index, selected;
  };
  // Indexes -1, 4 and 9 lie outside the four tabs, so page 0 is selected for them.
  const Case cases[] = {{2, 2}, {-1, 0}, {3, 3}, {4, 0}, {9, 0}, {0, 0}};
  for (const Case& c : cases) {
    // Page 2 is selected first without drawing, so each case starts from a page other than the one
    // it expects.
    tabs->SelectPage(2, DrawContext::None());
    tabs->SelectPage(c.index, DrawContext::Own());
    EXPECT_EQ(tabs->CurrentPage(), c.selected) << c.index;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(tabs->Tab(i)->Level(), i == c.selected ? 1 : 0) << c.index << " tab " << i;
    }
  }
  // Only presses and keys report a page change; SelectPage calls send no notification.
  EXPECT_FALSE(dialog->Saw(notify::kFolderPage)) << "the program's choice is not reported";
}

TEST_F(Parts, TabsSwitchByPressAndWrapWithControlArrows) {
  auto* tabs = Find<FolderObject>("TABS");
  ASSERT_NE(tabs, nullptr);
  // TABS starts at (250, 10), and T1 spans x 370–390 and y 50–90, so the point (380, 70) falls on
  // tab 1.
  Click({380, 10 + 40 + 20});
  EXPECT_EQ(tabs->CurrentPage(), 1);
  EXPECT_EQ(tabs->PreviousPage(), 0);
  EXPECT_TRUE(dialog->Saw(notify::kFolderPage));
  EXPECT_EQ(Pixel({380, 70}), 0xFFFFFFu) << "the current tab shows its second row";
  EXPECT_EQ(Pixel({380, 30}), 0x909090u);
  tabs->SelectPage(3, DrawContext::Own());
  dialog->notes.clear();
  // From page 3, Control+Right wraps to 0 and Control+Left wraps back to 3.
  ControlKey(plat::key::kRight);
  EXPECT_EQ(tabs->CurrentPage(), 0) << "past the last tab comes the first";
  EXPECT_TRUE(dialog->Saw(notify::kFolderPage));
  ControlKey(plat::key::kLeft);
  EXPECT_EQ(tabs->CurrentPage(), 3);
  // Marked tabs (levels 2 and 3) show the rows below.
  tabs->Tab(1)->SetLevel(2, DrawContext::Own());
  // A level above the highest row is clamped to 3, as the next check shows.
  tabs->Tab(2)->SetLevel(7, DrawContext::Own());
  Run();
  EXPECT_EQ(tabs->Tab(2)->Level(), 3);
  EXPECT_EQ(Pixel({380, 70}), 0x00FFFFu);
  // Tab 1 (y 50–90) shows the level-2 row and tab 2 (y 90–130) the level-3 row.
  EXPECT_EQ(Pixel({380, 110}), 0x0080FFu);
  Shoot("folders");
}

TEST_F(Parts, BottomFolderAndAShortTabList) {
  auto* bottom = Find<FolderObject>("BOTTOM");
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->Orientation(), folder_orientation::kBottomEdge);
  // B1 spans x 70–130 and y 240–260 in dialog coordinates, so (100, 250) presses the second tab.
  Click({10 + 90, 250});
  EXPECT_EQ(bottom->CurrentPage(), 1);
  EXPECT_EQ(Pixel({100, 250}), 0xFFFFFFu);
  auto* broken = Find<FolderObject>("BROKEN");
  ASSERT_NE(broken, nullptr);
  // BROKEN asks for three tabs but lists only B0, so the folder holds one page.
  EXPECT_EQ(broken->PageCount(), 1) << "three tabs promised, one key written";
}

// A combo whose drop-down list has a scroller: twenty entries, five rows shown. The list lies at
// (10, 32)-(210, 132); its scroller runs down its right edge (x 196-210) with arrows of 14 at
// both ends and a thumb of 16 on a 72-pixel track.
constexpr const char* kScrolledDescription = R"([SCROLLED]
NOBJECT=2
OBJECTS=COMBO,BELOW
COMBO="COMBO","COMBO","",{10,10,210,32},"combo.bmp",CB_TEXT,CB_BTN,CB_LIST
BELOW="BUTTON","BELOW","SET",{20,150,120,170},"below.bmp",0,0
[EDIT]
CB_TEXT={0,0,180,22},{4,3,176,19},"edit.bmp"
[LIST]
CB_LIST={0,22,200,122},{0,0,186,100},"list.bmp",0,SCL,
[SCROLLER]
SCL={186,0,200,100},{0,14,14,86},"track.bmp",,UP,,DN,TH
[BUTTON]
CB_BTN={0,0,16,16},"drop.bmp",0,0
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
TH={0,14,14,30},"thumb.bmp",0,0
)";

// Like Parts, but the list holds twenty entries with entry 0 selected and shown, and a vertical
// scroller sits inside the list.
class ScrolledCombo : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteSolidSkin(DataPath("combo.bmp"), 200, 22, 0xE0E0E0);
    WriteSolidSkin(DataPath("edit.bmp"), 180, 22, 0xFFFFFF);
    WriteSolidSkin(DataPath("list.bmp"), 200, 100, 0xFAFAFA);
    WriteSolidSkin(DataPath("track.bmp"), 14, 100, 0xC0C0C0);
    WriteColumnsSkin(DataPath("drop.bmp"), 16, 16, {0x404040, 0x505050, 0x606060, 0x707070});
    WriteColumnsSkin(DataPath("below.bmp"), 100, 20, {0x2020A0, 0x3030B0, 0x4040C0, 0x5050D0});
    WriteColumnsSkin(DataPath("arrow.bmp"), 14, 14, {0x808080, 0x909090, 0xA0A0A0, 0xB0B0B0});
    WriteColumnsSkin(DataPath("thumb.bmp"), 14, 16, {0x202020, 0x202020, 0x202020, 0x202020});
    WriteDescription(kScrolledDescription);
    Open("SCROLLED");
    combo = Find<ComboObject>("COMBO");
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 20; ++i) {
      combo->ListPart().AddItem("entry " + std::to_string(i), DrawContext::None());
    }
    combo->ListPart().SelectItem(0, DrawContext::None());
    combo->TextPart().SetText("entry 0", DrawContext::None());
  }
  // Opens the list from its top. It asserts that the scroller has a size and clears the notes, so
  // later checks see only what happens after opening.
  void OpenIt() {
    plat::Rect b = combo->ButtonPart().GetBounds();
    Click({b.left + 8, b.top + 8});
    ASSERT_TRUE(combo->IsOpen());
    ASSERT_EQ(combo->ListPart().TopRow(), 0);
    ASSERT_GT(combo->ListPart().VerticalScroller().GetBounds().Height(), 0);
    dialog->notes.clear();
  }
  ComboObject* combo = nullptr;
};

// Every way of working the list's scroller keeps the drop-down open and scrolls it; nothing is
// chosen by it. A press outside then closes the list.
TEST_F(ScrolledCombo, TheListsScrollerKeepsItOpen) {
  struct Case {
    const char* name;
    plat::Point press, release;
  };
  // In dialog coordinates the down arrow covers y 118–132, the track y 46–118 and the thumb y
  // 46–62 at the top; each press falls on its part.
  const Case cases[] = {
      {"down arrow", {203, 125}, {203, 125}},
      {"track below the thumb", {203, 100}, {203, 100}},
      {"thumb dragged down", {203, 54}, {203, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OpenIt asserts top row 0, so each case first undoes the scrolling left by the case before
    // it.
    combo->ListPart().ScrollTo(0, DrawContext::None());
    OpenIt();
    Press(c.press);
    // The thumb case moves the pointer before releasing; for a plain click the release happens
    // where the press did.
    if (c.release != c.press) Move(c.release);
    Release(c.release);
    Run();
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_GT(combo->ListPart().TopRow(), 0) << "the list scrolled";
    // The capture is held while the list is open; the press outside must then release it, which
    // brings the captured entry back to -1.
    EXPECT_GE(dialog->CapturedEntry(), 0) << "the combo still holds the capture";
    EXPECT_FALSE(dialog->Saw(cn::kChosen));
    EXPECT_EQ(combo->TextPart().Text(), "entry 0");
    Click({300, 280});
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(dialog->CapturedEntry(), -1);
  }
  Shoot("combo_scrolled");
}

// After scrolling, an entry far down the list is chosen with the mouse.
TEST_F(ScrolledCombo, AnEntryBelowTheFirstPageIsChosenAfterScrolling) {
  OpenIt();
  // Twenty entries with five shown leave a top row of at most 15, so fifteen presses on the down
  // arrow go well past 10.
  for (int i = 0; i < 15; ++i) Click({203, 125});
  int top = combo->ListPart().TopRow();
  ASSERT_GT(top, 10);
  plat::Rect items = combo->ListPart().ItemRect();
  // The first visible row is entry `top`, so choosing it fills the text with "entry " followed by
  // that number.
  Click({items.left + 20, items.top + ListObject::kRowSpacing + 5});
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->TextPart().Text(), "entry " + std::to_string(top));
  EXPECT_TRUE(dialog->Saw(cn::kChosen));
}

}  // namespace
}  // namespace lexo::testing
