/*
 * Drives a single-column list and its scroller through keys, mouse, wheel and item edits. It
 * checks the current item, top row, hover row and the notes the dialog records. SetUp opens the
 * LISTS description, fills LIST with 40 items and clears the notes. Tests that need a fixed start
 * reset it with ScrollTo and SelectItem and clear the notes again before the action they check.
 */
#include "objects/list_object.h"

#include <gtest/gtest.h>

#include "objects/object_fixture.h"
#include "plat/message_params.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace ln = list_notify;

// LIST and CAPPED name their scrollers LV and LVS, which in turn name the UP, DN and TH buttons.
// NOTHING ends after its name fields and must stay undescribed.
constexpr const char* kDescription = R"([LISTS]
NOBJECT=3
OBJECTS=LIST,CAPPED,NOTHING
LIST="LIST","LIST","",{10,10,210,150},{0,0,186,140},"list.bmp",0,LV,
CAPPED="LIST","CAPPED","",{220,10,380,150},{4,6,146,134},"capped.bmp",1,6,20,6,LVS,
NOTHING="LIST","NOTHING",""
[SCROLLER]
LV={186,0,200,140},{0,14,14,126},"track.bmp",,UP,,DN,TH
LVS={146,0,160,140},{0,14,14,126},4,20,4,"track.bmp",,UP,,DN,TH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,126,14,140},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
)";

class List : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteSolidSkin(DataPath("list.bmp"), 200, 140, 0xFFFFFF);
    // Rows 0-5, 6-25 and 26-39 get distinct greys, so the top and bottom of the capped list show
    // by colour.
    WriteBmp(DataPath("capped.bmp"), 160, 40, [](int, int y) {
      return y < 6 ? 0x808080u : y < 26 ? 0xF4F4F4u : 0x606060u;
    });
    WriteSolidSkin(DataPath("track.bmp"), 14, 140, 0xD0D0D0);
    WriteColumnsSkin(DataPath("arrow.bmp"), 14, 16, {0x909090, 0xA0A0A0, 0xB0B0B0, 0xC0C0C0});
    WriteDescription(kDescription);
    Open("LISTS");
    list = Find<ListObject>("LIST");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 40; ++i) {
      list->AddItem(std::string("Строка "_cp) + std::to_string(i), DrawContext::None());
    }
    // The items were added without drawing, so Refresh and Run paint them before the setup notes
    // are cleared.
    list->Refresh(nullptr);
    Run();
    dialog->notes.clear();
  }
  // The client point in the middle of a visible row.
  plat::Point RowPoint(int row) const {
    plat::Rect items = list->ItemRect();
    return {items.left + 30, items.top + ListObject::kRowSpacing + row * list->RowHeight() + 4};
  }
  ListObject* list = nullptr;
};

TEST_F(List, KeysMoveTheCurrentItem) {
  int visible = list->VisibleRows();
  ASSERT_GT(visible, 3);
  struct Case {
    int start;  // -1: no selection
    int key;
    bool control;
    int current;
    int top;  // -1: not checked
    bool reports;
  };
  // Without a selection, Down and Page Down pick item 0, and Up and Page Up pick item 39 and
  // scroll it into view. Page Down from 0 lands on item visible and scrolls one row. With Control
  // the item stays put and only the top row moves. Keys that leave the item where it is report
  // nothing.
  const Case cases[] = {
      {-1, plat::key::kDown, false, 0, 0, true},
      {-1, plat::key::kUp, false, 39, 40 - visible, true},
      {-1, plat::key::kPageDown, false, 0, 0, true},
      {-1, plat::key::kPageUp, false, 39, -1, true},
      {0, plat::key::kUp, false, 0, 0, false},
      {0, plat::key::kDown, false, 1, 0, true},
      {39, plat::key::kDown, false, 39, -1, false},
      {0, plat::key::kPageDown, false, visible, 1, true},
      {5, plat::key::kPageUp, false, 0, 0, true},
      {0, plat::key::kPageDown, true, 0, visible, false},
      {0, plat::key::kDown, true, 0, 1, false},
  };
  for (const Case& c : cases) {
    list->ScrollTo(0, DrawContext::None());
    list->SelectItem(c.start, DrawContext::None());
    dialog->notes.clear();
    if (c.control) {
      ControlKey(c.key);
    } else {
      Key(c.key);
    }
    EXPECT_EQ(list->CurrentItem(), c.current) << c.start << " key " << c.key;
    if (c.top >= 0) {
      EXPECT_EQ(list->TopRow(), c.top) << c.start << " key " << c.key;
    }
    EXPECT_EQ(dialog->Saw(ln::kSelectionChanged), c.reports) << c.start << " key " << c.key;
    if (c.reports) {
      EXPECT_TRUE(dialog->Saw(notify::kHideTooltip));
    }
    // The current item is always a visible row after a move.
    if (c.reports) {
      EXPECT_GE(list->CurrentItem(), list->TopRow());
      EXPECT_LT(list->CurrentItem(), list->TopRow() + visible);
    }
  }
}

TEST_F(List, DeletingItemsKeepsACurrentItem) {
  struct Case {
    int count, current, deleted;
    int expected;
    bool reports;
  };
  // Deleting the current item keeps its index when a later item moves up (2 of 5 stays 2), steps
  // back from the end (4 of 5 becomes 3), and gives -1 for a lone item, each with
  // kSelectedDeleted. Deleting before it shifts it to 1, and deleting after it or at 7, out of
  // range, leaves 2. Both keep its text and send no report.
  const Case cases[] = {
      {5, 2, 2, 2, true},  {5, 4, 4, 3, true},  {1, 0, 0, -1, true},
      {5, 2, 0, 1, false}, {5, 2, 3, 2, false}, {5, 2, 7, 2, false},
  };
  for (const Case& c : cases) {
    list->Clear();
    for (int i = 0; i < c.count; ++i) list->AddItem(std::to_string(i), DrawContext::None());
    list->SelectItem(c.current, DrawContext::None());
    std::string currentText = list->ItemText(c.current);
    dialog->notes.clear();
    list->DeleteItem(c.deleted, DrawContext::Own());
    Run();
    EXPECT_EQ(list->CurrentItem(), c.expected) << c.count << "/" << c.current << "/" << c.deleted;
    EXPECT_EQ(dialog->Saw(ln::kSelectedDeleted), c.reports);
    if (!c.reports) {
      EXPECT_EQ(list->ItemText(list->CurrentItem()), currentText);
    }
  }
}

TEST_F(List, MouseSelectsHoversAndActivates) {
  Click(RowPoint(2));
  EXPECT_EQ(list->CurrentItem(), 2);
  EXPECT_TRUE(dialog->Saw(ln::kSelectionChanged));
  dialog->notes.clear();
  // Leaving every row for (300,250) must reset the hover row to -1 and report kRowsLeft.
  Move(RowPoint(4));
  EXPECT_EQ(list->HoverRow(), 4);
  EXPECT_TRUE(dialog->Saw(ln::kRowEntered));
  Move({300, 250});
  EXPECT_EQ(list->HoverRow(), -1);
  EXPECT_TRUE(dialog->Saw(ln::kRowsLeft));
  dialog->notes.clear();
  // Two headless clicks on row 2, after moving the pointer there and running the message loop,
  // must report kActivated.
  plat::headless::MovePointer(Screen(RowPoint(2)));
  plat::headless::Click(Screen(RowPoint(2)));
  plat::headless::Click(Screen(RowPoint(2)));
  Run();
  EXPECT_TRUE(dialog->Saw(ln::kActivated));
  EXPECT_EQ(list->TextOf(RowRef::Item, 0), "Строка 2"_cp) << "index 0 asks for the current item";
}

TEST_F(List, TooWideTextIsReportedOnHover) {
  // Hovering row 3, which holds 80 W's, must report kTooWide, while row 1 with its short text must
  // not.
  list->SetItemText(3, std::string(80, 'W'), DrawContext::Own());
  Move(RowPoint(3));
  EXPECT_TRUE(dialog->Saw(ln::kTooWide));
  dialog->notes.clear();
  Move(RowPoint(1));
  EXPECT_FALSE(dialog->Saw(ln::kTooWide));
}

TEST_F(List, WheelAndScrollerMoveTheTopRow) {
  auto wheel = [&](int delta) {
    list->Notify(dialog->Handle(), notify::kWheel,
                 static_cast<plat::SecondParam>(plat::WheelParam(0, delta)), 1);
  };
  // One notch is 120. +120 at the top stays at 0, -120 moves one row and -360 moves three. A huge
  // delta stops at 40 - VisibleRows, where item 39 is the last visible row.
  wheel(120);
  EXPECT_EQ(list->TopRow(), 0) << "upward at the top stays";
  wheel(-120);
  EXPECT_EQ(list->TopRow(), 1);
  wheel(-360);
  EXPECT_EQ(list->TopRow(), 4);
  wheel(-120 * 50);
  EXPECT_EQ(list->TopRow(), 40 - list->VisibleRows());
  EXPECT_EQ(list->VerticalScroller().GetPosition(), list->TopRow());
  list->ScrollTo(0, DrawContext::Own());
  // The line forward arrow of the scroller, through the dialog's 20.
  plat::Rect v = list->VerticalScroller().GetBounds();
  // v.bottom - 7 is inside DN, {0,126,14,140} of the 140-pixel scroller, so the click scrolls one
  // row.
  Click({v.left + 7, v.bottom - 7});
  EXPECT_EQ(list->TopRow(), 1);
  plat::headless::Wheel(-120);
  Run();
  EXPECT_EQ(list->TopRow(), 2) << "the dialog routes the wheel to its lists";
}

TEST_F(List, InsertShiftsTheSelectionAndReports) {
  list->SelectItem(5, DrawContext::None());
  // Inserting at 2, before current item 5, shifts the current item to 6.
  EXPECT_EQ(list->InsertItem(2, "новая"_cp, DrawContext::Own()), 2);
  Run();
  EXPECT_EQ(list->CurrentItem(), 6);
  EXPECT_TRUE(dialog->Saw(ln::kInserted));
  EXPECT_EQ(list->FindItem("новая"_cp), 2);
  EXPECT_EQ(list->FindItem("нет"_cp), -1);
  // CentreItem(30) puts item 30 half a view down: top = 30 - VisibleRows / 2.
  list->CentreItem(30, DrawContext::Own());
  EXPECT_EQ(list->TopRow(), 30 - list->VisibleRows() / 2);
}

TEST_F(List, CappedBackgroundAndEmptyList) {
  auto* capped = Find<ListObject>("CAPPED");
  ASSERT_NE(capped, nullptr);
  EXPECT_EQ(capped->LayoutMode(), list_layout::kCapped);
  EXPECT_EQ(capped->VerticalScroller().Kind(), scroller_kind::kVS);
  capped->AddItem("один"_cp, DrawContext::None());
  capped->Refresh(nullptr);
  Run();
  // (230,12) is 2 pixels below CAPPED's top at 10 and (230,148) is 2 above its bottom at 150,
  // where the top and bottom greys are expected.
  EXPECT_EQ(Pixel({230, 12}), 0x808080u);
  EXPECT_EQ(Pixel({230, 148}), 0x606060u);
  auto* nothing = Find<ListObject>("NOTHING");
  ASSERT_NE(nothing, nullptr);
  EXPECT_FALSE(nothing->IsDescribed());
  // An undescribed list refuses items and returns -1.
  EXPECT_EQ(nothing->AddItem("x", DrawContext::Own()), -1);
  Shoot("list_plain_and_capped");
}

TEST_F(List, TheSameWordMarkIsNeverDrawn) {
  // Rows 2 and 4 draw alike whether the mark stands after, inside or before the word, or not.
  const std::string word(std::string_view("ШТАНГА"_cp));
  const std::string marked[] = {word + '\x98', word.substr(0, 3) + '\x98' + word.substr(3),
                                '\x98' + word};
  // Current item 10 is neither of the compared rows, so both draw in the same unselected state.
  list->SelectItem(10, DrawContext::None());
  list->SetItemText(4, word, DrawContext::Own());
  for (const std::string& text : marked) {
    SCOPED_TRACE(text.find('\x98'));
    list->SetItemText(2, text, DrawContext::Own());
    Run();
    EXPECT_EQ(list->ItemText(2), text) << "the entry keeps its mark";
    plat::Rect items = list->ItemRect();
    // Row 4 lies two row heights below row 2. Each pixel line of row 2, over 120 columns, is
    // compared with the matching line of row 4, and any difference counts.
    const int step = 2 * list->RowHeight();
    int differing = 0;
    for (int y = 0; y < list->RowHeight(); ++y) {
      int top = items.top + ListObject::kRowSpacing + 2 * list->RowHeight() + y;
      for (int x = items.left; x < items.left + 120; ++x) {
        if (Pixel({x, top}) != Pixel({x, top + step})) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace lexo::testing
