// The gallery on the media tools' titles: the item and article addresses of an entry, the media
// filter and rubric panels combined, the slide show's ends (the last entry, a click, focus gone)
// and a tooltip that must not end it, the reset key.
#include <gtest/gtest.h>

#include <set>

#include "objects/word_wheel_list.h"
#include "search/media_filter_panel.h"
#include "search/object_access.h"
#include "search/rubric_panel.h"
#include "support/dialog_fixture.h"
#include "tools/gallery_dialog.h"
#include "tools/media_tool_titles.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// Names written in UTF-8, as the lists hold them (code page 1251).
std::set<std::string> Cp(std::initializer_list<const char*> utf8) {
  // The list items are code page 1251 strings, so expected names are converted before they are
  // compared with Shown().
  std::set<std::string> names;
  for (const char* name : utf8) names.insert(plat::cp1251::FromUtf8(name));
  return names;
}

// Written as mrubr.txt, which the GALRUBR explorer line names; the tests use rubric node 101.
constexpr const char* kRubrics =
    "ITEMSTRUCT: 200,16,TEXT\n"
    "ITEM: \"\",200,16,\"Arial Cyr\",8,0,0x141414\n"
    "SELECTCHECKER: \"ch.bmp\",\"ch.bmp\",\"ch.bmp\",16,14\n"
    "BEGIN:\n"
    "{2\n101 \"Первая\"\n102 \"Вторая\"\n";

constexpr const char* kGallery = R"([GALERY]
SIZE={20,20,470,420}
SUBWINDOW=P1,P2,GALMED,GALRUBR
NOBJECT=11
OBJECTS=EDIT,RADIO,FINDMED,FINDRUBR,LIST,STATIC,RUN,FILTR,ALL,GO,SPARE
EDIT="EDIT","EDIT","",{236,29,460,49},{4,2,220,18},"",
RADIO="RADIO","RADIO","",{236,55,0,0},2,GR_MED,GR_RUBR
FINDMED="ESCAPE","FINDMED","",{236,82,256,98},"c.bmp",0,0,
FINDRUBR="ESCAPE","FINDRUBR","",{292,82,312,98},"c.bmp",0,0,
LIST="LISTHW","LIST","",{236,104,452,304},{0,0,202,200},"",0,,
STATIC="STATIC","STATIC","",{236,310,380,330},{4,2,138,18},"",
RUN="CHANGE","RUN","NEXT",{236,336,256,356},"c.bmp",0,0,"","Слайд-шоу",
FILTR="CHANGE","FILTR","HELP1",{322,338,342,358},"c.bmp",0,0,
ALL="CHANGE","ALL","RESET",{388,338,408,358},"c.bmp",0,0,
GO="BUTTON","GO","GO",{236,366,316,388},"b.bmp",0,0,"","Перейти к статье",
SPARE="BUTTON","SPARE","HELP5",{20,366,100,388},"b.bmp",0,0,"","Подсказка",
[BUTTON]
GR_MED={0,0,70,22},"r.bmp",0,0,
GR_RUBR={72,0,142,22},"r.bmp",0,0,
[GALMED]
SIZE={201,252,201,252}
GROUPS=ga,gb,gc,
NOBJECT=3
OBJECTS=SET1,SET2,SET3
SET1="CHANGE","SET1","SET",{10,10,30,30},"c.bmp",0,0
SET2="CHANGE","SET2","SET",{10,40,30,60},"c.bmp",0,0
SET3="CHANGE","SET3","SET",{10,70,30,90},"c.bmp",0,0
[GALRUBR]
SIZE={349,310,349,310}
EXPLORER={4,24,345,300},{0,0,320,276},"mrubr.txt",SC_EXPL
NOBJECT=0
[SCROLLER]
SC_EXPL={0,0,14,276},{0,14,14,262},6,52,6,"track.bmp",,,,,
)";
// The previews' descriptions, as the disk gives them.
constexpr const char* kPanes = "[PANE]\nP1={0,0,217,207},\"\"\nP2={0,0,214,163},\"\"\n";

// titles_.Build writes the media tool titles into the test folder; the gallery reads kGallery
// through Describe, and the preview test re-describes it with kPanes added.
class GalleryTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    titles_.Build(*folder_);
    WriteFaceSkin(Data("c.bmp"), 20, 20, 7);
    WriteFaceSkin(Data("b.bmp"), 80, 22, 4);
    WriteFaceSkin(Data("r.bmp"), 70, 22, 7);
    WriteFaceSkin(Data("ch.bmp"), 16, 14, 1);
    WriteBmp(Data("track.bmp"), 14, 64, [](int, int) { return plat::Colour{0x80B080}; });
    WriteDescription(Data("mrubr.txt"), kRubrics);
    Describe(kGallery);
  }
  void TearDown() override {
    // The dialog holds the titles' handles, so it is destroyed before they are closed.
    dialog_.reset();
    titles_.Close();
    DialogTest::TearDown();
  }
  GalleryDialog& Open() {
    PopupCreateInfo record;
    record.file = Description();
    record.section = kGallerySection;
    // The media title is the current one and the main title serves the articles, with the item
    // wheel and the article wheel set to match.
    record.titles.title = titles_.media;
    record.titles.mediaTitle = titles_.main;
    record.titles.indexWheel = titles_.items;
    record.titles.mediaWheel = titles_.articles;
    record.tableFile = folder_->Path() + "s.tra";
    dialog_ = std::make_unique<GalleryDialog>(record, owner_.get());
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    // The gallery gets the focus, so the focus test starts with it focused.
    plat::SetFocus(dialog_->Handle());
    Run();
    return *dialog_;
  }
  std::set<std::string> Shown() const {
    std::set<std::string> names;
    WordWheelListObject* list = dialog_->List();
    for (int i = 0; list && i < list->ItemCount(); ++i) names.insert(list->ItemText(i));
    return names;
  }
  int Selected() const {
    WordWheelListObject* list = dialog_->List();
    // -1 when nothing is selected, otherwise the first selected row.
    return list->Selection().empty() ? -1 : list->Selection().front();
  }
  void Select(int row) {
    dialog_->List()->SelectItem(row, DrawContext::Own());
    // Moves the list's selection, then sends notice 31 with no sender so the dialog handles the
    // new row.
    dialog_->OnNotify(31, 0);
  }
  void StartShow() {
    InterfaceObject* run = dialog_->FindObject("RUN");
    SetChecked(run, true);
    // RUN is checked first, then 1005 is sent with RUN as sender, which starts the show.
    dialog_->OnNotify(1005, SenderParam(run));
  }
  bool RunChecked() const { return IsChecked(dialog_->FindObject("RUN")); }
  plat::Point Middle(const char* name) const {
    // The centre of the object's bounds in dialog coordinates, used to hover over a button.
    plat::Rect b = dialog_->FindObject(name)->GetBounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }

  MediaToolTitles titles_;
  std::unique_ptr<GalleryDialog> dialog_;
};

TEST_F(GalleryTest, OpensOnTheWholeListWithEntryZero) {
  GalleryDialog& dialog = Open();
  EXPECT_EQ(dialog.Kind(), 11);
  EXPECT_EQ(dialog.Tag(), 11);
  EXPECT_EQ(dialog.EntryCount(), 4);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(TextOf(dialog.FindObject("EDIT")), plat::cp1251::FromUtf8("Альфа"));
  ASSERT_NE(dialog.Media(), nullptr);
  ASSERT_NE(dialog.Rubrics(), nullptr);
  Snap("gallery_open");
}

TEST_F(GalleryTest, ThePicturePreviewShowsTheHeadingAndTheOtherItsCaptionOrText) {
  // Appending kPanes gives P1 and P2 their pane descriptions, so both previews exist.
  Describe(std::string(kGallery) + kPanes);
  GalleryDialog& dialog = Open();
  ASSERT_NE(dialog.Preview(0), nullptr);
  ASSERT_NE(dialog.Preview(1), nullptr);
  auto shown = [&](int index) { return plat::IsWindowVisible(dialog.Preview(index)->Window()); };
  // Dark pixels: the text drawn in a preview.
  auto ink = [&](int index) {
    // Counts pixels whose red, green and blue are all below 0x60, across the preview window's
    // rectangle read from the headless screen.
    int found = 0;
    plat::Rect rect = plat::WindowRect(dialog.Preview(index)->Window());
    for (int y = rect.top; y < rect.bottom; ++y) {
      for (int x = rect.left; x < rect.right; ++x) {
        plat::Colour c = plat::headless::PixelAt({x, y});
        found += plat::RedOf(c) < 0x60 && plat::GreenOf(c) < 0x60 && plat::BlueOf(c) < 0x60;
      }
    }
    return found;
  };
  struct Row {
    const char* item;
    int entry;
    bool picture;  // the first preview: the heading with the picture
    bool text;     // the second: the caption or text of the body
  };
  const Row rows[] = {{"Альфа: a picture with a caption", 0, true, true},
                      {"Бета: a text", 1, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    // Альфа shows both previews; Бета has no picture, so only the second preview is shown.
    Select(row.entry);
    Run();
    EXPECT_EQ(shown(0), row.picture);
    EXPECT_EQ(shown(1), row.text);
    if (row.text) {
      EXPECT_GT(ink(1), 0);
    }
  }
  Select(0);
  Run();
  Snap("gallery_previews");
}

TEST_F(GalleryTest, CloseFromTheGalleryClosesItAndFromAPanelThatPanel) {
  struct Case {
    const char* name;
    bool ownButton;  // else the open panel's
    bool galleryShown;
    bool panelShown;
  };
  // Each case opens a fresh dialog, since Open replaces dialog_.
  for (const Case& c : {Case{"the gallery's own button", true, false, false},
                        Case{"the media panel's button", false, true, false}}) {
    SCOPED_TRACE(c.name);
    GalleryDialog& dialog = Open();
    dialog.OpenPanel(gallery_panel::kMedia, true);
    Run();
    ASSERT_TRUE(plat::IsWindowVisible(dialog.Media()->Handle()));
    // With SPARE as sender, 1004 hides the gallery and its panel; with the media panel's window as
    // the value, only the panel is hidden.
    SecondParam value = c.ownButton ? SenderParam(dialog.FindObject("SPARE"))
                                    : plat::WindowParam(dialog.Media()->Handle());
    dialog.OnNotify(1004, value);
    Run();
    EXPECT_EQ(plat::IsWindowVisible(dialog.Handle()), c.galleryShown);
    EXPECT_EQ(plat::IsWindowVisible(dialog.Media()->Handle()), c.panelShown);
  }
}

TEST_F(GalleryTest, EntriesGiveTheirItemAndLastArticle) {
  GalleryDialog& dialog = Open();
  struct Row {
    const char* item;
    bool article;
  };
  // Дельта has no article, so its article address is -1 and GO is off.
  const Row rows[] = {{"Альфа", true}, {"Бета", true}, {"Гамма", true}, {"Дельта", false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].item);
    Select(i);
    EXPECT_NE(dialog.MediaAddress(), -1);
    EXPECT_EQ(dialog.ArticleAddress() != -1, rows[i].article);
    EXPECT_EQ(IsEnabled(dialog.FindObject("GO")), rows[i].article);
  }
  // GO on Гамма: 503 with the article's address.
  Select(2);
  owner_->reports.clear();
  dialog.OnNotify(1001, 0);
  Run();
  bool went = false;
  for (const Report& r : owner_->reports) {
    if (r.code == gallery_notify::kGoToArticle) {
      went = true;
      // Compared by topic rather than by raw address, because two addresses in the same topic need
      // not be equal.
      EXPECT_EQ(lMVTopicOfAddr(titles_.main, static_cast<std::int32_t>(r.value)),
                lMVTopicOfAddr(titles_.main, addrMVConvertContextString(titles_.main, "a1")));
    }
  }
  EXPECT_TRUE(went);
}

TEST_F(GalleryTest, MediaGroupAndRubricShowOnlyItemsInBoth) {
  GalleryDialog& dialog = Open();
  // ga = Альфа, Бета.
  InterfaceObject* set1 = dialog.Media()->FindObject("SET1");
  SetChecked(set1, true);
  dialog.Media()->Change(set1);
  Run();
  EXPECT_EQ(Shown(), Cp({"Альфа", "Бета"}));
  EXPECT_TRUE(IsChecked(dialog.FindObject("FINDMED")));
  EXPECT_FALSE(IsChecked(dialog.FindObject("FINDRUBR")));
  EXPECT_TRUE(IsChecked(dialog.FindObject("ALL")));
  // Rubric 101 = Альфа, Гамма: only Альфа is in both.
  const std::int32_t node = 101;
  // The rubric state is restored as a four-byte node number in native byte order.
  dialog.Rubrics()->RestoreFromJournal(
      std::span(reinterpret_cast<const unsigned char*>(&node), sizeof node));
  Run();
  EXPECT_EQ(Shown(), Cp({"Альфа"}));
  EXPECT_TRUE(IsChecked(dialog.FindObject("FINDRUBR")));
  // After both filters one item is left: Альфа.
  EXPECT_EQ(TextOf(dialog.FindObject("STATIC")), "1 / 1");
  Snap("gallery_filtered");
  // Alt+Q resets both.
  dialog.Send(plat::msg::kSystemKeyDown, 81, 0);
  Run();
  EXPECT_EQ(Shown().size(), 4u);
  EXPECT_FALSE(IsChecked(dialog.FindObject("FINDMED")));
  EXPECT_FALSE(IsChecked(dialog.FindObject("ALL")));
}

TEST_F(GalleryTest, SlideShowStepsAndEndsOnTheLastEntry) {
  Open();
  Select(0);
  StartShow();
  EXPECT_TRUE(dialog_->SlideShowRunning());
  // 1010 ms lets the first tick, about a second in, pass; each later wait of 1000 ms moves one
  // step further.
  Wait(1010);
  EXPECT_EQ(Selected(), 1);
  Wait(1000);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(TextOf(dialog_->FindObject("EDIT")), plat::cp1251::FromUtf8("Гамма"));
  Wait(1000);
  EXPECT_EQ(Selected(), 3);
  // At entry 3, the last, the show stops by itself and RUN is unchecked.
  Run();
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_FALSE(RunChecked());
  // Started on the last entry it ends at the next tick.
  StartShow();
  EXPECT_TRUE(dialog_->SlideShowRunning());
  Wait(1010);
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_EQ(Selected(), 3);
}

TEST_F(GalleryTest, AClickEndsTheShowButATooltipDoesNot) {
  Open();
  Select(0);
  StartShow();
  // Hovering a button with a tooltip runs the dialog base's tooltip timer; the show goes on.
  MoveTo(dialog_->Handle(), Middle("SPARE"));
  Wait(600);
  MoveTo(dialog_->Handle(), {120, 250});
  Wait(500);
  EXPECT_TRUE(dialog_->SlideShowRunning());
  EXPECT_EQ(Selected(), 1);
  Snap("gallery_mid_show");
  // A click anywhere in the dialog ends it.
  Click(dialog_->Handle(), {120, 250});
  Run();
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_FALSE(RunChecked());
  // Waiting 1200 ms after the click shows that no further step happens.
  Wait(1200);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(GalleryTest, FocusLeavingTheGalleryEndsTheShow) {
  Open();
  Select(0);
  StartShow();
  // Into its own panel: the show goes on.
  dialog_->OpenPanel(gallery_panel::kMedia, true);
  // Focus moving into the gallery's own media panel keeps the show running.
  plat::SetFocus(dialog_->Media()->Handle());
  Run();
  EXPECT_TRUE(dialog_->SlideShowRunning());
  plat::SetFocus(dialog_->Handle());
  Run();
  // Into a window of its own (shown, so that it takes the focus).
  ObjectHost other({500, 500, 600, 560});
  plat::SetFocus(other.Handle());
  Run();
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_FALSE(RunChecked());
}

}  // namespace
}  // namespace lexo::testing
