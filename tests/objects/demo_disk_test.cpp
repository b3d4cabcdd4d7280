// The objects in real dialogs of the generated demo disk: TOURE (a panel of the summer games)
// and SAMPLEOBJECTS (the families the program fills, filled here as the later dialogs will),
// by mouse and keys, with screenshots of what they look like.
#include <gtest/gtest.h>

#include <filesystem>

#include "mv/compat.h"
#include "objects/combo_object.h"
#include "objects/folder_object.h"
#include "objects/multi_column_list.h"
#include "objects/object_fixture.h"
#include "objects/range_object.h"
#include "objects/scroller_object.h"
#include "objects/text_field.h"
#include "objects/time_line_object.h"
#include "objects/topic_list_object.h"
#include "objects/word_wheel_list.h"
#include "plat/clipboard.h"
#include "plat/keyboard_layout.h"
#include "plat/path.h"

#ifndef LEXO_BUILD_DIR
#error "the demo disk tests need LEXO_BUILD_DIR, the build folder that holds disk/"
#endif

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
using Mlist = MultiColumnListObject;

// The demo disk is read, never written: its folders are the disk and data folders.
class DemoDisk : public ObjectScreen {
 protected:
  // The folders point at the build's disk folder and its Data folder, with trailing backslashes,
  // so file names can be appended to them directly.
  void SetUp() override {
    ObjectScreen::SetUp();
    disk_ = plat::ToProgramPath((std::filesystem::path(LEXO_BUILD_DIR) / "disk").string()) + "\\";
    SetFolders(std::nullopt, disk_, disk_ + "Data\\");
  }
  void TearDown() override {
    // The dialog is destroyed first, while the titles and wheels passed to it are still open; each
    // wheel is opened from a title, so the wheels are closed before the titles.
    dialog.reset();
    for (HMVWW wheel : wheels_) MVWordWheelClose(wheel);
    for (HMVTITLE title : titles_) MVTitleClose(title);
    ObjectScreen::TearDown();
  }
  // Opens a dialog section of a disk file in a shown window and runs the loop. It clears the notes
  // so that a test sees only its own. A new call replaces the previous dialog.
  RecordingDialog& OpenDisk(const std::string& file, const std::string& section,
                            const CurrentTitles& titles = {}, const std::string& table = {}) {
    PopupCreateInfo record;
    record.file = disk_ + file;
    record.section = section;
    record.windowClass = kTestDialogClass;
    // Double clicks are turned on in the class style so the lists can receive them.
    record.classStyle |= plat::class_style::kDoubleClicks;
    record.titles = titles;
    record.tableFile = table;
    record.tableStride = 1;
    dialog = std::make_unique<RecordingDialog>(kTestDialogClass, record, owner_->Handle());
    plat::ShowWindow(dialog->Handle(), plat::ShowMode::Normal);
    Run();
    dialog->notes.clear();
    return *dialog;
  }
  // Each handle is recorded for TearDown to close, including one that failed to open.
  HMVTITLE Title(const std::string& name) {
    HMVTITLE title = hMVTitleOpen((disk_ + name).c_str());
    titles_.push_back(title);
    return title;
  }
  HMVWW Wheel(HMVTITLE title, const char* name) {
    HMVWW wheel = hMVWordWheelOpenTitle(title, name);
    wheels_.push_back(wheel);
    return wheel;
  }
  // Cuts one field out of a row's text with the list's own field splitter.
  std::string Field(const Mlist& list, int row, int field) const {
    return std::string(Mlist::FieldOf(list.ItemText(row), field));
  }
  // Sends each byte as its own keystroke and runs the loop once at the end; the text must already
  // be cp1251.
  void Type(std::string_view cp1251) {
    for (char ch : cp1251) plat::headless::Type(std::string(1, ch));
    Run();
  }

  std::string disk_;
  std::vector<HMVTITLE> titles_;
  std::vector<HMVWW> wheels_;
};

TEST_F(DemoDisk, TourePanelWorksByMouseAndKeys) {
  OpenDisk("inter.txt", "TOURE");
  auto* tl = Find<TimeLineObject>("TL");
  auto* range = Find<RangeObject>("RANGE");
  auto* table = Find<Mlist>("MLIST");
  auto* folder = Find<FolderObject>("FOLDER");
  auto* title = Find<TextFieldObject>("TITLE");
  // Every object the test works is found first, so a missing one stops the test rather than
  // crashing it.
  ASSERT_TRUE(tl && range && table && folder && title);
  ASSERT_TRUE(tl->IsDescribed()) << "the strip reads";
  EXPECT_EQ(tl->TileCount(), 6);
  EXPECT_EQ(tl->Events().size(), 23u);
  ASSERT_EQ(range->Marks().size(), 5u);
  EXPECT_EQ(range->Minimum(), 1896);
  EXPECT_EQ(range->Maximum(), 1996);
  ASSERT_EQ(table->ItemCount(), 23);
  EXPECT_EQ(folder->PageCount(), 3);
  title->SetText("Летние Агониады 1896–1996"_cp, DrawContext::Own());

  // The panel's own work, as the panels issue will do it: the strip follows its scale scroller
  // and the edge scrolling, the table follows the tabs.
  auto* risk = Find<ScrollerObject>("RISK");
  ASSERT_NE(risk, nullptr);
  // The strip's scale scroller spans the time line's full scroller scale, with a page of 2000.
  risk->SetRange(0, TimeLineObject::kScrollerScale, DrawContext::Own());
  risk->SetPageSize(2000);
  // Stands in for the panel code. Returning true takes the notification; the folder case returns
  // false after re-sorting the table.
  dialog->intercept = [&](std::uint32_t code, plat::SecondParam value) {
    if (code == time_line_notify::kAutoScroll) {
      int d = static_cast<int>(value);
      // d at or below 0 scrolls back by d + 25 and d above 0 scrolls forward by 25 − d, so a d of
      // −20 moves back 5 and a d of 3 moves forward 22. The new position is copied to the
      // scroller.
      int position = d <= 0 ? tl->Scroll(time_line_scroll::kBack, d + 25, DrawContext::Own())
                            : tl->Scroll(time_line_scroll::kForward, 25 - d, DrawContext::Own());
      risk->SetPosition(position, DrawContext::Own());
      return true;
    }
    // Only the scale scroller's own move is taken; moves of the other scrollers pass through.
    if (code == notify::kScrollerMoved && value == reinterpret_cast<plat::SecondParam>(risk)) {
      tl->Scroll(time_line_scroll::kToScroller, risk->GetPosition(), DrawContext::Own());
      return true;
    }
    if (code == notify::kFolderPage) {
      table->SetViewMode(folder->CurrentPage(), DrawContext::Own());
      return false;
    }
    return false;
  };
  Run();
  Shoot("toure_whole");
  plat::Rect strip = tl->GetBounds();
  auto shootStrip = [&](const char* name) { Shoot(name); };
  shootStrip("toure_strip_start");
  // Edge scrolling: the pointer near the end moves the strip forward on every tick.
  Move({strip.right - 3, strip.top + 60});
  // With the pointer 3 pixels from the right edge, the ticks during the wait must move the strip.
  Wait(300);
  EXPECT_GT(tl->Offset(), 0);
  int middle = tl->Offset();
  Move({strip.left + 300, strip.top + 60});
  Wait(100);
  // The offset stays at `middle` because the pointer has left the edge zone.
  EXPECT_EQ(tl->Offset(), middle) << "the middle of the strip does not scroll";
  shootStrip("toure_strip_middle");
  // The scale scroller's page forward moves the strip to its end.
  plat::Rect riskBounds = risk->GetBounds();
  // The press 40 pixels left of the scroller's right end is expected to hit its page-forward area;
  // twenty pages are enough to reach the end.
  for (int i = 0; i < 20; ++i) Click({riskBounds.right - 40, riskBounds.top + 7});
  EXPECT_EQ(tl->Offset(), tl->MaxOffset());
  EXPECT_TRUE(dialog->Saw(ScaleScrollerObject::kScaleMoved));
  Run();
  shootStrip("toure_strip_end");
  // Hovering an event shows its hint; a click reports it.
  tl->Scroll(time_line_scroll::kToScroller, 0, DrawContext::Own());
  const RecordFileEntry& first = tl->Events()[1];
  // Aims at the middle of event 1 and makes the target at least 8 pixels wide: with first 100 and
  // second 90, the end becomes 108 and x is strip.left + 104 − offset.
  int x = strip.left + (first.first + std::max(first.second, first.first + 8)) / 2 - tl->Offset();
  Move({x, strip.top + 60});
  ASSERT_EQ(tl->HoveredEvent(), 1);
  std::string hint;
  tl->GetText(hint);
  EXPECT_EQ(hint, "II Летние Агониады"_cp);
  Click({x, strip.top + 60});
  EXPECT_TRUE(dialog->Saw(time_line_notify::kEventClicked));
  EXPECT_EQ(tl->HoveredEventText().substr(0, 7), "g_s1900");

  // Dragging the range from 1948 back to 1920.
  plat::Rect track = range->TrackRect();
  // The press and the drag points are pixels on the range's track; after the release the range
  // must read 1920 to 1948.
  Press({track.left + 187, track.top + 10});
  Move({track.left + 120, track.top + 10});
  Move({track.left + 86, track.top + 10});
  Release({track.left + 86, track.top + 10});
  EXPECT_EQ(range->RangeStart(), 1920);
  EXPECT_EQ(range->RangeEnd(), 1948);

  // Every scroller steps by its line forward arrow and back.
  for (const char* name : {"SCROLLH", "SCROLLHS", "SPEED", "SCROLLV", "SCROLLVS", "SPEEDV"}) {
    auto* scroller = Find<ScrollerObject>(name);
    ASSERT_NE(scroller, nullptr) << name;
    ASSERT_TRUE(scroller->IsDescribed()) << name;
    // Speed scrollers keep their own range. The others get 0 to 10 so that a step forward from
    // their position stays in range.
    if (!dynamic_cast<SpeedScrollerObject*>(scroller)) {
      scroller->SetRange(0, 10, DrawContext::Own());
    }
    int before = scroller->GetPosition();
    plat::Rect b = scroller->GetBounds();
    // The forward arrow sits 7 pixels in from the far end on either axis, and the back arrow from
    // the top-left corner in both orientations.
    plat::Point forward = scroller->IsVertical() ? plat::Point{b.left + 7, b.bottom - 7}
                                                 : plat::Point{b.right - 7, b.top + 7};
    Click(forward);
    EXPECT_EQ(scroller->GetPosition(), before + 1) << name;
    plat::Point back = {b.left + 7, b.top + 7};
    Click(back);
    EXPECT_EQ(scroller->GetPosition(), before) << name;
  }
  EXPECT_EQ(dynamic_cast<SpeedScrollerObject*>(Find<ScrollerObject>("SPEED"))->Speed(), 50);

  // The tabs give the table's orders; the filter keeps them.
  EXPECT_EQ(Field(*table, 0, 2), "Афины"_cp);
  // The press on tab 1 reaches the intercept, which sets the table's view mode to the page, so row
  // 0 is then sorted by city.
  plat::Rect cityTab = folder->Tab(1)->LabelRect();
  Click({cityTab.left + 30, cityTab.top + 10});
  EXPECT_EQ(folder->CurrentPage(), 1);
  EXPECT_EQ(Field(*table, 0, 2), "Амстердам"_cp) << "by city";
  ControlKey(plat::key::kRight);
  EXPECT_EQ(folder->CurrentPage(), 2);
  EXPECT_EQ(Field(*table, 0, 3), "Австралия"_cp) << "by country";
  const std::int32_t usa[] = {17, 201};
  // A filter of two codes leaves 4 rows, and removing it with nullptr and 0 brings back all 23.
  EXPECT_EQ(table->SetRowFilter(usa, 2, DrawContext::Own()), 4);
  EXPECT_EQ(Field(*table, 0, 3), "США"_cp);
  EXPECT_EQ(table->SetRowFilter(nullptr, 0, DrawContext::Own()), 23);
  // Keys move the table's row; the label names the edition's article.
  table->SelectItem(-1, DrawContext::Own());
  Key(plat::key::kDown);
  Key(plat::key::kDown);
  std::string label;
  table->RowLabel(label);
  EXPECT_EQ(label.substr(0, 3), "g_s");
  auto* years = Find<TextFieldObject>("YEARS");
  years->SetText("1920–1948"_cp, DrawContext::Own());
  Find<TextFieldObject>("LABEL")->SetText(label, DrawContext::Own());
  // The pointer rests over the table so that the screenshot shows a hovered row.
  Move({table->GetBounds().left + 100, table->GetBounds().top + 60});
  Run();
  Shoot("toure_worked");
}

TEST_F(DemoDisk, SampleObjectsOnTheMainTitle) {
  HMVTITLE title = Title("lexo.m14");
  ASSERT_NE(title, 0u);
  HMVWW wheel = Wheel(title, "|a");
  ASSERT_NE(wheel, 0u);
  CurrentTitles titles;
  titles.title = title;
  titles.indexWheel = wheel;
  // The dialog gets the main title, its "|a" index wheel and the a.tra table beside it, which the
  // list needs for HasTable.
  OpenDisk("samples.txt", "SAMPLEOBJECTS", titles, disk_ + "a.tra");
  auto* list = Find<WordWheelListObject>("LIST");
  auto* edit = Find<TextFieldObject>("EDIT");
  auto* counter = Find<TextFieldObject>("STATIC");
  auto* other = Find<TextFieldObject>("OTHER");
  ASSERT_TRUE(list && edit && counter && other);
  ASSERT_TRUE(list->HasTable()) << "a.tra beside the title";
  int entries = list->ItemCount();
  ASSERT_GT(entries, 20);
  // Shows the whole unfiltered wheel before the narrowing, and sets the baseline for the next
  // checks.
  list->Refresh(nullptr);
  Run();
  Shoot("samples_wheel_unfiltered");

  // A prefix typed with the Russian key map on, then the dialog's edit-to-list step.
  plat::SetRussianKeyMap(true);
  // With the Russian key map on, the Latin keys v, j, c enter "мос" in the edit field.
  Type("vjc");  // мос
  plat::SetRussianKeyMap(false);
  EXPECT_EQ(edit->Text(), "мос"_cp);
  // The edit-to-list step must move the list to an entry that starts with the typed prefix and
  // narrow the list, and the counter must show a " / " ratio.
  dialog->EditToList(1);
  ASSERT_GE(list->CurrentItem(), 0);
  EXPECT_EQ(plat::cp1251::ToLower(list->ItemText(list->CurrentItem()).substr(0, 3)), "мос"_cp);
  EXPECT_LT(list->ItemCount(), entries) << "narrowed to the entries of the word";
  std::string count;
  counter->GetText(count);
  EXPECT_NE(count.find(" / "), std::string::npos);
  Run();
  Shoot("samples_wheel_narrowed");

  // Filtered by the topics of a stored list of the title (the summer games).
  list->EndWordSearch(DrawContext::Own());
  // EndWordSearch is called first so that the topic filter works on the whole wheel and not on the
  // narrowed one.
  HMVTL geo = hMVTopicListLoad(title, "summer");
  ASSERT_NE(geo, 0u);
  int rows = list->FilterByTopicList(geo, DrawContext::Own());
  EXPECT_GT(rows, 0);
  EXPECT_LT(rows, entries);
  // Every row left by the filter is marked as filtered, so the marks and the row count agree.
  EXPECT_EQ(rows, list->MarkCount(entry_mark::kFiltered));
  auto* plain = Find<ListObject>("PLAINLIST");
  ASSERT_NE(plain, nullptr);
  // Copies at most twelve of the filtered rows into the plain list.
  for (int row = 0; row < std::min(rows, 12); ++row) {
    plain->AddItem(list->ItemText(row), DrawContext::None());
  }
  plain->SelectItem(2, DrawContext::Own());
  auto* topics = Find<TopicListObject>("TOPICS");
  ASSERT_NE(topics, nullptr);
  topics->SetTopicList(geo, DrawContext::Own());
  // The topic list object shows one item for each topic in the stored list.
  EXPECT_EQ(topics->ItemCount(), lMVTopicListLength(geo));
  EXPECT_FALSE(topics->ItemText(0).empty());
  MVTopicListDestroy(geo);
  Run();
  Shoot("samples_wheel_filtered");

  // Copy in one field, paste in the other, through the fields' context menu.
  edit->SelectAll(1, DrawContext::Own());
  // Byte 0x03 is sent as Control+C, which copies the selected text of the edit field to the
  // clipboard.
  Type("\x03");
  EXPECT_EQ(plat::ClipboardText().value_or(""), "мос"_cp);
  other->SetText("", DrawContext::Own());
  std::string choose("Вставить"_cp);
  // Clicks the first item of the first menu that opens and then clears `choose`, so that any later
  // modal is left alone.
  plat::headless::SetModalScript([&](const plat::ModalView& view) {
    if (view.kind != plat::ModalView::Kind::Menu || choose.empty() || view.itemRects.empty()) {
      return false;
    }
    const plat::Rect& item = view.itemRects.front();
    plat::headless::Click({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    choose.clear();
    return true;
  });
  plat::Rect otherBounds = other->GetBounds();
  plat::Point inOther{otherBounds.left + 20, otherBounds.top + 10};
  // The pointer is moved over the OTHER field first, and the right click uses screen coordinates,
  // so the context menu opens on that field.
  MoveTo(dialog->Handle(), inOther);
  plat::headless::Click(Screen(inOther), plat::MouseButton::Right);
  Run();
  // The script is removed so that it cannot act on modals in later steps.
  plat::headless::SetModalScript(nullptr);
  EXPECT_EQ(other->Text(), "мос"_cp);

  // The combo drops its list over the folder below it; a choice fills its text.
  auto* combo = Find<ComboObject>("COMBO");
  auto* folder = Find<FolderObject>("FOLDER");
  ASSERT_TRUE(combo && folder);
  for (const char* item : {"Все разделы", "Летние Агониады", "Зимние Агониады", "Футбол",
                           "Лёгкая атлетика", "Гимнастика", "Хоккей", "Плавание"}) {
    combo->ListPart().AddItem(plat::cp1251::FromUtf8(item), DrawContext::None());
  }
  combo->ListPart().SelectItem(1, DrawContext::None());
  plat::Rect drop = combo->ButtonPart().GetBounds();
  // The press is made 10 pixels down inside the drop button, and the list must then be open.
  Click({drop.left + 8, drop.top + 10});
  ASSERT_TRUE(combo->IsOpen());
  Run();
  Shoot("samples_combo_open");
  plat::Rect items = combo->ListPart().ItemRect();
  // Row 3 of the eight entries is "Футбол".
  Click({items.left + 30,
         items.top + ListObject::kRowSpacing + 3 * combo->ListPart().RowHeight() + 5});
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->TextPart().Text(), "Футбол"_cp);
  // The folder along the bottom switches by its tabs.
  plat::Rect media = folder->Tab(1)->LabelRect();
  Click({media.left + 20, media.top + 10});
  EXPECT_EQ(folder->CurrentPage(), 1);
  edit->SetText("Москва"_cp, DrawContext::Own());
  edit->SelectAll(0, DrawContext::Own());
  // The End key and three Left keys with Shift held go straight to the field, so the screenshot
  // shows both the caret and a selection.
  edit->KeyDown(plat::key::kEnd, dialog->Handle(), 1);
  plat::headless::KeyDown(plat::key::kShift);
  Run();
  for (int i = 0; i < 3; ++i) edit->KeyDown(plat::key::kLeft, dialog->Handle(), 1);
  plat::headless::KeyUp(plat::key::kShift);
  Run();
  edit->ShowCaret();
  Shoot("samples_caret_and_selection");
}

TEST_F(DemoDisk, SampleObjectsColumnListsOnTheMediaTitle) {
  HMVTITLE media = Title("Media.m14");
  ASSERT_NE(media, 0u);
  HMVWW items = Wheel(media, "|s");
  ASSERT_NE(items, 0u);
  CurrentTitles titles;
  titles.title = media;
  titles.indexWheel = items;
  // The same dialog is opened on the media title with its "|s" wheel and s.tra table, so that the
  // column lists have data.
  OpenDisk("samples.txt", "SAMPLEOBJECTS", titles, disk_ + "s.tra");
  auto* topicColumns = Find<TopicDisplayListObject>("MTPLIST");
  auto* wheelColumns = Find<WordWheelDisplayListObject>("MHWLIST");
  ASSERT_TRUE(topicColumns && wheelColumns);
  HMVTL all = hMVTopicListLoad(media, "all");
  ASSERT_NE(all, 0u);
  topicColumns->SetTopicList(all, DrawContext::Own());
  MVTopicListDestroy(all);
  ASSERT_GT(topicColumns->ItemCount(), 5);
  std::string data = topicColumns->RowData(0);
  // Each row's data is text split by ';', and the item's shown text is what comes before the first
  // ';'.
  EXPECT_NE(data.find(';'), std::string::npos) << "items carry their data texts";
  EXPECT_EQ(topicColumns->ItemText(0), std::string(data.substr(0, data.find(';'))));
  int row = wheelColumns->FindItem("Плавание"_cp);
  ASSERT_GE(row, 0);
  EXPECT_FALSE(wheelColumns->RowData(row).empty());
  // The found row is centred and then selected, so the screenshot shows it in the middle of the
  // list.
  wheelColumns->CentreItem(row, DrawContext::Own());
  wheelColumns->SelectItem(row, DrawContext::Own());
  topicColumns->SelectItem(1, DrawContext::Own());
  plat::Rect b = topicColumns->ItemRect();
  // The pointer is put over row 3 of the topic columns so that it shows as hovered in the shot.
  Move({b.left + 40, b.top + ListObject::kRowSpacing + 3 * topicColumns->RowHeight() + 4});
  Run();
  Shoot("samples_column_lists");
}

}  // namespace
}  // namespace lexo::testing
