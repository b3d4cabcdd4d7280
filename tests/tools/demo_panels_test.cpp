// The reference panels and timelines of the generated demo disk: the yellow pages with their
// rubric tree, entries and cards, the site panel's pages, the timeline panels built as the
// main window builds them, and screenshots of each to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "article/article_dialog.h"
#include "article/display_glue.h"
#include "objects/button_object.h"
#include "objects/word_wheel_list.h"
#include "plat/font.h"
#include "plat/path.h"
#include "shell/folders.h"
#include "support/demo_disk_fixture.h"
#include "tools/panel_factory.h"
#include "tools/site_panel.h"
#include "tools/timeline_panel.h"
#include "tools/yellow_pages_panel.h"
#include "window/private_messages.h"

namespace lexo::testing {
namespace {

// The fixture opens the demo disk's lexo.m14 title, unless the base fixture has skipped the test,
// in which case nothing is opened.
class DemoPanelsTest : public DemoDiskTest {
 protected:
  void SetUp() override {
    DemoDiskTest::SetUp();
    if (IsSkipped()) return;
    title_ = OpenTitle("lexo.m14");
  }
  void TearDown() override {
    // The panel is destroyed before the base teardown removes the owner window and the disk.
    panel_.reset();
    DemoDiskTest::TearDown();
  }
  // The record names a description file on the demo disk, the open title, and a frame with close
  // and help buttons.
  PopupCreateInfo Record(std::string_view file, std::string_view section) {
    PopupCreateInfo record;
    record.file = disk_ + std::string(file);
    record.section = std::string(section);
    record.titles.title = title_;
    record.frameFlags = frame_flag::kClose | frame_flag::kHelp;
    return record;
  }
  // The texts the owner was sent with a code, in order.
  std::vector<std::string> Sent(std::uint32_t code) const {
    std::vector<std::string> out;
    for (const Report& r : owner_->reports) {
      // Only reports with a non-null value count, and that value is read as a pointer to text, so
      // this helper suits only codes whose value carries text.
      if (r.code == code && r.value) out.emplace_back(reinterpret_cast<const char*>(r.value));
    }
    return out;
  }
  static bool Hidden(const PopupWindow& panel, const char* name) {
    InterfaceObject* object = panel.FindObject(name);
    // An object the panel lacks counts as hidden, so a test can check that a button or list is
    // absent without first checking that it exists.
    return !object || object->IsHidden();
  }

  HMVTITLE title_ = 0;
  std::unique_ptr<PanelWindow> panel_;
};

class DemoYellowTest : public DemoPanelsTest {
 protected:
  void SetUp() override {
    DemoPanelsTest::SetUp();
    if (IsSkipped()) return;
    PopupCreateInfo record = Record("datanew.txt", "YELLOW");
    panel_ = std::make_unique<YellowPagesPanel>(record, owner_->Handle(), "YELLOW");
    // yellow_ is a typed alias for the panel that panel_ owns. It is not an owner, and it dangles
    // once panel_ is reset.
    yellow_ = static_cast<YellowPagesPanel*>(panel_.get());
    yellow_->Show(panel_show::kShow);
    Run();
  }
  // The node's chosen state is set, and then WM_XCRITERIA is sent so the panel rebuilds its list
  // from the chosen rubrics. SetChosen must return 1 for the node to count as found.
  void Choose(std::int32_t node, int state) {
    ASSERT_NE(yellow_->Tree(), nullptr);
    ASSERT_EQ(yellow_->Tree()->SetChosen(node, state), 1) << node;
    plat::SendMessage(yellow_->Handle(), WM_XCRITERIA, 0, 0);
    Run();
  }
  int ListRows() {
    auto* list = dynamic_cast<WordWheelListObject*>(yellow_->FindObject("LIST"));
    // -1 means LIST is missing or is not a word wheel list, which keeps it apart from an empty
    // list with 0 rows.
    return list ? list->ItemCount() : -1;
  }
  bool CardShown() const {
    // The card counts as shown only if the pane exists and its window is visible.
    return yellow_->Pane() && plat::IsWindowVisible(yellow_->Pane()->Handle());
  }
  YellowPagesPanel* yellow_ = nullptr;
};

TEST_F(DemoYellowTest, OpensOnTheSecondGroupAndSwapsGroups) {
  ASSERT_NE(yellow_->Title(), 0u);
  ASSERT_NE(yellow_->Wheel(), 0u);
  // The panel opens on group 1. The group 0 button "0" is hidden, buttons "20" and "35" are shown,
  // and there is no picture yet.
  EXPECT_EQ(yellow_->Group(), 1);
  EXPECT_TRUE(Hidden(*yellow_, "0"));
  EXPECT_FALSE(Hidden(*yellow_, "20"));
  EXPECT_FALSE(Hidden(*yellow_, "35"));
  EXPECT_TRUE(Hidden(*yellow_, "LIST"));
  EXPECT_EQ(yellow_->Picture(), nullptr);
  // NEXT switches to group 0, which disables NEXT, enables PREV and sets a picture; pressing PREV
  // afterwards disables PREV and clears the picture.
  yellow_->OnNotify(notify::kActionBase + action::kSet,
                    reinterpret_cast<SecondParam>(yellow_->FindObject("NEXT")));
  EXPECT_EQ(yellow_->Group(), 0);
  EXPECT_FALSE(Hidden(*yellow_, "0"));
  EXPECT_TRUE(Hidden(*yellow_, "20"));
  EXPECT_EQ(yellow_->FindObject("NEXT")->State(), object_state::kDisabled);
  EXPECT_EQ(yellow_->FindObject("PREV")->State(), object_state::kNormal);
  EXPECT_NE(yellow_->Picture(), nullptr);
  Run();
  Snap("demo_yellow_first_group");
  yellow_->OnNotify(notify::kActionBase + action::kSet,
                    reinterpret_cast<SecondParam>(yellow_->FindObject("PREV")));
  EXPECT_EQ(yellow_->FindObject("PREV")->State(), object_state::kDisabled);
  EXPECT_EQ(yellow_->Picture(), nullptr);
}

// Choosing a group takes in every rubric below it; un-choosing everything hides the list and
// the card.
TEST_F(DemoYellowTest, RubricsFillTheListAndTheCard) {
  Choose(2, 1);  // FIFA and the confederations
  ASSERT_TRUE(yellow_->HasRubricList());
  // Node 2 gives 7 rows.
  int confederations = ListRows();
  EXPECT_EQ(confederations, 7);
  EXPECT_FALSE(Hidden(*yellow_, "LIST"));
  EXPECT_TRUE(CardShown());
  Choose(1, 1);  // football: the group with its clubs
  int football = ListRows();
  // Choosing node 1 adds its clubs to the rubrics already chosen, so the list grows past those 7
  // rows.
  EXPECT_GT(football, confederations);
  Run();
  Snap("demo_yellow_rubric");
  // Enter on the list sends the card's address.
  owner_->reports.clear();
  yellow_->OnNotify(36, 0);
  std::vector<std::string> sent = Sent(yellow_notify::kOpenAddress);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].starts_with("http://") || sent[0].starts_with("https://")) << sent[0];
  // Un-choosing both nodes, one after the other, empties the rubric list, which hides LIST and the
  // card.
  Choose(1, 0);
  Choose(2, 0);
  EXPECT_FALSE(yellow_->HasRubricList());
  EXPECT_TRUE(Hidden(*yellow_, "LIST"));
  EXPECT_FALSE(CardShown());
}

TEST_F(DemoYellowTest, OnlyMarkedHotspotsSendAnAddress) {
  // Only text that begins with the marker byte is an address. It is sent without that byte, while
  // a plain topic name sends nothing.
  std::string marked = "\xA4https://example.org/";
  std::string plain = "y_fifa";
  yellow_->OnNotify(101, reinterpret_cast<SecondParam>(plain.c_str()));
  EXPECT_TRUE(Sent(yellow_notify::kOpenAddress).empty());
  yellow_->OnNotify(101, reinterpret_cast<SecondParam>(marked.c_str()));
  EXPECT_EQ(Sent(yellow_notify::kOpenAddress), (std::vector<std::string>{"https://example.org/"}));
}

TEST_F(DemoYellowTest, ButtonsShowTheirPages) {
  yellow_->OnNotify(notify::kActionBase + action::kSet,
                    reinterpret_cast<SecondParam>(yellow_->FindObject("30")));
  Run();
  EXPECT_TRUE(CardShown());
  Snap("demo_yellow_page");
}

class DemoSiteTest : public DemoPanelsTest {
 protected:
  SitePanel& Open() {
    PopupCreateInfo record = Record("datanew.txt", "QRSITE");
    // Each call replaces any panel the fixture holds.
    panel_ = std::make_unique<SitePanel>(record, owner_->Handle(), "QRSITE");
    panel_->Show(panel_show::kShow);
    Run();
    return static_cast<SitePanel&>(*panel_);
  }
};

TEST_F(DemoSiteTest, PagesAndTheSiteAddress) {
  // The screen's dots per inch are set before opening, because the panel reads them to decide on
  // the magnifier; at 96 it does not use kSiteMagnifier.
  plat::SetScreenDpiY(96);
  SitePanel& site = Open();
  ASSERT_NE(site.Title(), 0u);
  EXPECT_EQ(site.Page(), "topic_0");
  EXPECT_NE(site.Magnifier(), kSiteMagnifier);
  Snap("demo_site_0");
  // Each page button switches the panel to "topic_" followed by the button's name, so "0" pressed
  // last brings back the first page.
  for (const char* button : {"1", "2", "3", "0"}) {
    site.OnNotify(notify::kActionBase + action::kSet,
                  reinterpret_cast<SecondParam>(site.FindObject(button)));
    EXPECT_EQ(site.Page(), std::string("topic_") + button);
  }
  // GO sends the site address to the owner under code 541.
  site.OnNotify(notify::kActionBase + action::kGo,
                reinterpret_cast<SecondParam>(site.FindObject("GO")));
  EXPECT_EQ(Sent(541), (std::vector<std::string>{"https://agoniada.example/site"}));
}

TEST_F(DemoSiteTest, DenseScreensGetTheMagnifier) {
  plat::SetScreenDpiY(120);
  SitePanel& site = Open();
  EXPECT_EQ(site.Magnifier(), kSiteMagnifier);
  // The screen's dots per inch are a shared setting, so the value is put back for the tests that
  // follow.
  plat::SetScreenDpiY(96);
}

// The timelines as the panel table builds them, on the demo disk.
TEST_F(DemoPanelsTest, TimelinesOpenOnTheirRanges) {
  // Each case gives a table id, a section, a parameter, the expected number of ranges and a
  // screenshot name.
  struct Case {
    int id;
    const char* section;
    int parameter;
    int ranges;
    const char* shot;
  };
  const Case cases[] = {
      {10003, "TIMELINE1", 0, 3, "demo_timeline1_0"},
      {10004, "TIMELINE1", 1, 3, "demo_timeline1_1"},
      {10005, "TIMELINE1", 2, 3, "demo_timeline1_2"},
      {10007, "TIMELINE2", 0, 2, "demo_timeline2"},
      {10010, "TIMELINE4", 1, 2, "demo_timeline4"},
      {0, "PANARTICLE", 0, 3, "demo_panarticle"},
  };
  for (const Case& c : cases) {
    // OpenDescribedPanel builds the panel through the same table the main window uses, here from
    // an id, a section and a parameter.
    panel_ = OpenDescribedPanel({c.id, c.section, c.parameter, 0, std::nullopt}, owner_->Handle());
    ASSERT_NE(panel_, nullptr) << c.section;
    auto* ranged = dynamic_cast<RangedTimelinePanel*>(panel_.get());
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(ranged->RangeCount(), c.ranges) << c.section;
    // For a table id, the parameter picks the opening range: 10004 with parameter 1 opens on range
    // 1. Id 0 (PANARTICLE) opens on range 0.
    EXPECT_EQ(ranged->CurrentRange(), c.id == 0 ? 0 : c.parameter) << c.section;
    ASSERT_NE(ranged->Strip(), nullptr);
    EXPECT_GT(ranged->Strip()->Events().size(), 20u) << c.section;
    EXPECT_GE(ranged->YearPositions().size(), 20u) << c.section;
    EXPECT_FALSE(ranged->Animations().empty()) << c.section;
    Run();
    // An animation is started, and then the headless clock is advanced by 100 three times with an
    // idle step after each, so the animation has moved before the screenshot.
    ranged->PlayRandomAnimation();
    for (int i = 0; i < 3; ++i) {
      plat::headless::Advance(100);
      ranged->IdleStep();
    }
    Run();
    Snap(c.shot);
    // The panel is dropped before the next case builds another.
    panel_.reset();
  }
}

TEST_F(DemoPanelsTest, TheMapTimelineIsVertical) {
  panel_ = OpenDescribedPanel({10006, "TIMELINE3", 0, 0, std::nullopt}, owner_->Handle());
  ASSERT_NE(panel_, nullptr);
  auto* timeline = dynamic_cast<TimelinePanel*>(panel_.get());
  ASSERT_NE(timeline, nullptr);
  ASSERT_NE(timeline->Strip(), nullptr);
  EXPECT_TRUE(timeline->Strip()->IsVertical());
  // The strip of TIMELINE3 runs vertically, and the panel's minimum height is at least 480.
  EXPECT_GE(timeline->Limits().minHeight, 480);
  // A year in the middle of the championships moves the strip.
  timeline->GoToYear(1970, 1);
  EXPECT_GT(timeline->Strip()->Offset(), 0);
  Run();
  Snap("demo_timeline3");
}

TEST_F(DemoPanelsTest, DepartureViewOfTheFirstTimeline) {
  panel_ = OpenDescribedPanel({10003, "TIMELINE1", 0, 0, std::nullopt}, owner_->Handle());
  ASSERT_NE(panel_, nullptr);
  auto* ranged = dynamic_cast<RangedTimelinePanel*>(panel_.get());
  ASSERT_NE(ranged, nullptr);
  auto* departure = dynamic_cast<ButtonObject*>(ranged->FindObject("DEPARTURE"));
  ASSERT_NE(departure, nullptr);
  // The DEPARTURE button is given face 6 before Departure() is called, and the panel's departure
  // state then reads 1.
  departure->SetFace(6, DrawContext::Own());
  ranged->Departure();
  EXPECT_EQ(ranged->DepartureState(), 1);
  Run();
  Snap("demo_timeline1_departure");
}

}  // namespace
}  // namespace lexo::testing

namespace lexo::testing {
namespace {

// The panel table builds the reference panels as the menus and the internet bars ask for them.
TEST_F(DemoPanelsTest, TheTableOpensTheReferencePanels) {
  // Id 13 opens YELLOW and id 18 opens QRSITE. Each panel must report its section and be visible
  // as soon as the table returns it.
  for (auto [id, section] : {std::pair{13, "YELLOW"}, std::pair{18, "QRSITE"}}) {
    panel_ = OpenDescribedPanel({id, section, 0, 0, std::nullopt}, owner_->Handle());
    ASSERT_NE(panel_, nullptr) << section;
    EXPECT_EQ(panel_->Section(), section);
    EXPECT_TRUE(plat::IsWindowVisible(panel_->Handle())) << section;
    panel_.reset();
  }
}

// The map timeline's "+" event opens the panel's article window on the event: its picture
// beside its text, the see-also pane of the same topic, the picture large in a big window of
// the dialog's own; closing the dialog tells the panel, which forgets the article.
TEST_F(DemoPanelsTest, AnArticleEventOpensTheArticleWindow) {
  using namespace plat::cp1251::literals;
  // Pictures in topics, as the program shows them; the panel goes before them.
  InstallTopicDisplayGlue();
  // This guard's destructor resets the panel before removing the display glue, so the panel is
  // gone first even when an ASSERT ends the test early.
  struct GlueGone {
    std::unique_ptr<PanelWindow>& panel;
    ~GlueGone() {
      panel.reset();
      RemoveTopicDisplayGlue();
    }
  } glueGone{panel_};
  panel_ = OpenDescribedPanel({10006, "TIMELINE3", 0, 0, std::nullopt}, owner_->Handle());
  auto* timeline = dynamic_cast<TimelinePanel*>(panel_.get());
  ASSERT_NE(timeline, nullptr);
  // The article dialog, its previews and its see-also title exist before the panel is shown, but
  // the dialog stays hidden until an event is clicked.
  ArticleDialog* dialog = timeline->ArticleWindow();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->PicturePreview(), nullptr);
  ASSERT_NE(dialog->TextPreview(), nullptr);
  EXPECT_NE(dialog->SeeAlsoTitle(), 0u);
  EXPECT_FALSE(plat::IsWindowVisible(dialog->Handle()));
  timeline->Show(panel_show::kShow);
  Run();

  // The event as the reader meets it: pointed at on the strip, then clicked.
  TimeLineObject* strip = timeline->Strip();
  const RecordFileEntry* rimet = nullptr;
  for (const RecordFileEntry& event : strip->Events()) {
    // The loop keeps the last event whose text begins with "+tl3_rimet".
    if (event.text.starts_with("+tl3_rimet")) rimet = &event;
  }
  ASSERT_NE(rimet, nullptr);
  // The strip moves to the event's first position so that the event is on screen before the
  // pointer looks for it.
  timeline->GoToPosition(rimet->first);
  plat::Rect b = strip->GetBounds();
  // The pointer moves down the strip 20 pixels in from its left edge, 2 pixels at a time, until
  // the strip reports the event under it, because the click acts on the hovered event.
  for (int y = b.top; y < b.bottom && strip->HoveredEventText() != rimet->text; y += 2) {
    strip->MouseMove(b.left + 20, y, 0, timeline->Handle(), 0);
  }
  ASSERT_EQ(strip->HoveredEventText(), rimet->text);
  timeline->OnNotify(time_line_notify::kEventClicked, reinterpret_cast<SecondParam>(strip));
  Run();
  EXPECT_TRUE(timeline->ArticleShown());
  EXPECT_TRUE(plat::IsWindowVisible(dialog->Handle()));
  EXPECT_TRUE(plat::IsWindowVisible(dialog->PicturePreview()->Handle()));
  // The _cp literal gives the name in code page 1251, the encoding the pane's name is compared in.
  EXPECT_EQ(dialog->TextPreview()->Pane()->Name(), std::string("Кубок Жюля Риме"_cp));
  // The see-also title has the same topic: more on the event.
  EXPECT_EQ(dialog->TopicPane()->Allowed(), 1);
  EXPECT_EQ(dialog->FindObject("SEEALSO")->State(), object_state::kNormal);
  EXPECT_EQ(dialog->FindObject("GO")->State(), object_state::kNormal);
  Snap("demo_timeline3_article");

  // The picture's hotspot opens it large; the dialog waits under it.
  plat::Rect picture = plat::ClientRect(dialog->PicturePreview()->Handle());
  // A click in the middle of the picture hits its hotspot. The big window opens and the dialog is
  // disabled until that window closes.
  Click(dialog->PicturePreview()->Handle(), {picture.Width() / 2, picture.Height() / 2});
  ASSERT_NE(dialog->BigWindow(), nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(dialog->BigWindow()->Handle()));
  EXPECT_FALSE(plat::IsWindowEnabled(dialog->Handle()));
  Snap("demo_timeline3_article_big");
  plat::SendMessage(dialog->BigWindow()->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_EQ(dialog->BigWindow(), nullptr);
  EXPECT_TRUE(plat::IsWindowEnabled(dialog->Handle()));

  // SEEALSO shows the pane over the text.
  SendNotify(dialog->Handle(), article_dialog_notify::kShowPane, 0);
  Run();
  EXPECT_TRUE(plat::IsWindowVisible(dialog->TopicPane()->Handle()));
  Snap("demo_timeline3_article_more");
  // The pane is closed before the dialog is closed.
  plat::SendMessage(dialog->TopicPane()->Handle(), plat::msg::kClose, 0, 0);
  Run();

  // Closing the dialog tells the timeline, which then reports no article shown and leaves the
  // dialog hidden.
  plat::SendMessage(dialog->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_FALSE(timeline->ArticleShown());
  EXPECT_FALSE(plat::IsWindowVisible(dialog->Handle()));
}

}  // namespace
}  // namespace lexo::testing
