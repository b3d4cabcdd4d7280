// Timeline panels: year positions, size limits, the random choices, and panels built from a
// small section with a strip, its events and year positions, animations and intro sounds.
#include "tools/timeline_panel.h"

#include "objects/text_field.h"

#include <gtest/gtest.h>

#include "article/article_dialog.h"
#include "article/display_glue.h"
#include "mainwin/requests.h"
#include "media_tool_titles.h"
#include "objects/radio_group_object.h"
#include "objects/record_files.h"
#include "plat/headless.h"
#include "plat/path.h"
#include "plat/runtime.h"
#include "support/dialog_fixture.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

// ---- year positions ----

TEST(TimelineYears, PositionOfYear) {
  const std::vector<YearPosition> records = {{0, -776}, {1000, 1896}, {2000, 1900}, {3000, 2000}};
  struct Case {
    const char* what;
    int year;
    int era;
    std::optional<std::int32_t> position;
  };
  const Case cases[] = {
      {"before the first record", 800, 0, 0},  // -800
      {"on the first record", 776, 0, 0},
      {"on a record", 1896, 1, 1000},
      {"halfway", 1898, 1, 1500},
      {"a quarter", 1925, 1, 2250},
      {"after the last", 2010, 1, 3000},
      {"between the era's sides", 100, 1, 0 + (100 + 776) * 100 / (1896 + 776) * 1000 / 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionOfYear(records, c.year, c.era), c.position) << c.what;
  }
  EXPECT_EQ(PositionOfYear({}, 1900, 1), std::nullopt);
  // The percentage is taken first, so a position between two records rounds by whole percents.
  EXPECT_EQ(PositionOfYear({{0, 0}, {1000, 3}}, 1, 1), 330);
}

// A file of the wrong size gives no year positions; texts stay inside their 256 bytes.
TEST(TimelineYears, ReadsOnlyWholeFiles) {
  TempFolder folder;
  std::string good = folder.Path() + "good.hot";
  WriteRecordFile(good, {{0, 0, "-776"}, {500, 0, "1896"}, {900, 0, std::string(300, '7')}});
  auto read = ReadYearPositions(good);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].year, -776);
  EXPECT_EQ(read[1].position, 500);
  std::string bytes = RecordFileBytes({{0, 0, "1900"}});
  for (std::size_t size : {bytes.size() - 1, bytes.size() + 1, std::size_t{1}}) {
    std::string cut = bytes;
    cut.resize(size, '\0');
    plat::WriteWholeFile(folder.Path() + "cut.hot", cut);
    EXPECT_TRUE(ReadYearPositions(folder.Path() + "cut.hot").empty()) << size;
  }
  EXPECT_TRUE(ReadYearPositions(folder.Path() + "missing.hot").empty());
}

// ---- size limits ----

TEST(TimelineSizes, ComputeSizeLimits) {
  struct Case {
    const char* what;
    StripGeometry geometry;
    SizeLimits limits;
  };
  const Case cases[] = {
      {"horizontal, roomy",
       {false, {1600, 1200}, {3200, 120}, {20, 40, 780, 160}, 8, 14},
       {800, 186, 1600, 186}},
      {"horizontal, short picture",
       {false, {1600, 1200}, {700, 120}, {20, 40, 780, 160}, 8, 14},
       {800, 186, 800, 186}},
      {"horizontal, narrow work area",
       {false, {640, 480}, {3200, 120}, {20, 40, 780, 160}, 8, 14},
       {640, 186, 640, 186}},
      {"vertical, roomy",
       {true, {1600, 1200}, {120, 2000}, {20, 30, 140, 500}, 10, 14},
       {168, 480, 168, 1200}},
      {"vertical, low work area",
       {true, {800, 400}, {120, 2000}, {20, 30, 140, 500}, 10, 14},
       {168, 400, 168, 400}},
      {"vertical, short picture",
       {true, {1600, 1200}, {120, 500}, {20, 30, 140, 500}, 10, 14},
       {168, 480, 168, 542}},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeSizeLimits(c.geometry), c.limits) << c.what;
}

// The draw's whole range picks a valid animation and a pause of 0 to 1000 ms.
TEST(TimelineAnimations, RandomChoicesStayInRange) {
  struct Case {
    int count;
    int r;
    int index;
  };
  for (const Case& c : {Case{4, 0, 0}, Case{4, plat::kRandomMax, 3}, Case{1, plat::kRandomMax, 0},
                        Case{3, 16384, 1}, Case{0, 5, -1}}) {
    EXPECT_EQ(AnimationIndex(c.count, c.r), c.index) << c.count << " " << c.r;
  }
  EXPECT_EQ(AnimationPauseMs(0), 0);
  EXPECT_EQ(AnimationPauseMs(plat::kRandomMax), 1000);
}

TEST(TimelineSounds, IntroSoundOfARange) {
  const std::string list = "never.wav,TL\\pa0.wav, TL\\pa1.wav ,TL\\pa2.wav";
  EXPECT_EQ(IntroSoundOf(list, 0), "TL\\pa0.wav");
  EXPECT_EQ(IntroSoundOf(list, 1), "TL\\pa1.wav");
  EXPECT_EQ(IntroSoundOf(list, 2), "TL\\pa2.wav");
  EXPECT_EQ(IntroSoundOf(list, 3), "");
  EXPECT_EQ(IntroSoundOf(list, -1), "");
  EXPECT_EQ(IntroSoundOf("", 0), "");
}

// ---- panels ----

std::vector<plat::Colour> Ramp() {
  std::vector<plat::Colour> table;
  for (int i = 0; i < 256; ++i) {
    table.push_back(plat::MakeColour(static_cast<std::uint8_t>(i),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>((i * 7) % 256)));
  }
  return table;
}

// An 8-bit strip of `tiles` tiles; the tile count lives in the file header's reserved word.
void WriteStrip(const std::string& path, int width, int height, int tiles) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = 8;
  layout.table = Ramp();
  layout.coloursUsed = 256;
  layout.index = [](int x, int) { return static_cast<std::uint8_t>((x / 3) % 256); };
  Bytes bytes = MakeBmp(layout);
  plat::WriteLittle16(bytes.data() + 8, static_cast<std::uint16_t>(tiles));
  plat::WriteWholeFile(path,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Wave(std::uint32_t rate, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> w;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    w.push_back(static_cast<std::uint8_t>(v));
    w.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put32(36 + dataBytes);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate);
  put16(1);
  put16(8);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(dataBytes);
  w.insert(w.end(), dataBytes, 0x80);
  return w;
}

constexpr const char* kSection = R"([TIMELINE1]
SIZE={800,300,0,8}
HOTSPOTS=2,"h0.hot","h1.hot"
ARTICLE=TLART
CONTEXTSTRING=ctx_zero,ctx_one
INTROWAV=never.wav,pa0.wav,pa1.wav
NANIM=2
ANIMATION=A1,A2
A1="TIMELINE","A1","",{100,10,140,50},"anim.bmp","",1,0
A2="TIMELINE","A2","",{300,10,340,50},"anim.bmp","",1,0
BIGRECT0={20,40,400,160},"dep.bmp"
SMALLRECT0={400,40,780,160}
NOBJECT=6
OBJECTS=TL,EDIT,GO,0,1,DEPARTURE
TL="TIMELINE","TL","",{20,40,780,160},"strip.bmp","strip.ev",0,0
EDIT="EDIT","EDIT","",{20,200,120,220},{4,2,96,18},"",
GO="BUTTON","GO","GO",{140,200,200,224},"face.bmp",0,0,
0="TIMELINE","0","",{700,200,740,240},"anim.bmp","",1,0
1="TIMELINE","1","",{700,200,740,240},"anim.bmp","",1,0
DEPARTURE="CHECK","DEPARTURE","SET",{220,200,244,224},"face.bmp",0,0,
)";

// Appended to the panel's section: its title, then the article window's own sections.
constexpr const char* kArticleWindowSection = R"(M14=tl.m14
[TLART]
SIZE={0,0,576,300}
M14SALSO=tlsa.m14
SUBWINDOW=,PN_TXT
NOBJECT=1
OBJECTS=SEEALSO
SEEALSO="BUTTON","SEEALSO","SET",{460,272,560,296},"face.bmp",0,0,
[PANE]
PN_TXT={0,0,252,243},""
PN_H={0,0,0,0},""
PN_B={0,0,0,0},""
[TOPIC]
TOPIC_N_SBG={0,0,251,299},{3,21,248,296},"",PN_H,PN_B,,
)";

constexpr const char* kPanelTitle =
    "@topic tl_window\ntitle: Окно\nbody:\nСобытие в окне статьи.\n@end\n";
constexpr const char* kSeeAlsoTitle =
    "@topic tl_window\ntitle: Ещё\nbody:\nПодробнее о событии.\n@end\n";

class TimelinePanelTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteStrip(Data("strip.bmp"), 3000, 120, 10);
    WriteStrip(Data("anim.bmp"), 160, 40, 4);
    WriteFaceSkin(Data("face.bmp"), 24, 24, 7);
    WriteBmp(Data("dep.bmp"), 380, 120, [](int, int) { return plat::MakeColour(200, 60, 60); });
    // Events at 100, 300, 500, 700, 900 and 1100 along the strip.
    WriteRecordFile(Data("strip.ev"), {{100, 140, std::string("art_plain;Просто событие"_cp)},
                                       {300, 340, "+tl_window"},
                                       {500, 540, "?tl_popup"},
                                       {700, 740, ")"},
                                       {900, 940, "^2"},
                                       {1100, 1140, "^0"},
                                       {1300, 1340, "^99"}});
    WriteRecordFile(Data("h0.hot"), {{0, 0, "1896"}, {1000, 0, "1900"}, {2000, 0, "2000"}});
    WriteRecordFile(Data("h1.hot"), {{0, 0, "1939"}, {2000, 0, "1945"}});
    auto wave = Wave(8000, 800);  // 100 ms
    WriteBytes(Data("pa0.wav"), Bytes(wave.begin(), wave.end()));
    WriteBytes(Data("pa1.wav"), Bytes(wave.begin(), wave.end()));
    Describe(kSection);
    ClearRecordedRequests();
    plat::headless::ClearRecordedEffects();
  }
  void TearDown() override {
    panel_.reset();
    if (glue_) RemoveTopicDisplayGlue();
    DialogTest::TearDown();
  }
  static void WriteBytes(const std::string& path, const Bytes& bytes) {
    plat::WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  PopupCreateInfo Record() {
    PopupCreateInfo record;
    record.file = Description();
    record.section = "TIMELINE1";
    record.frameFlags = frame_flag::kClose;
    return record;
  }
  template <typename Panel>
  Panel* Open(int range = 0) {
    PopupCreateInfo record = Record();
    auto panel = std::make_unique<Panel>(record, owner_->Handle(), "TIMELINE1", range, 0);
    Panel* raw = panel.get();
    panel_ = std::move(panel);
    raw->SetRangeBounds(0, 0, 2000);
    raw->SetRangeBounds(1, 1894, 2000);
    raw->ReadRanges(range);
    raw->StartStrip();
    raw->Show(panel_show::kShow);
    Run();
    return raw;
  }
  // Points at an event of the strip and reports it as the strip would.
  Answer ClickEvent(std::int32_t position) {
    panel_->GoToPosition(position);
    TimeLineObject* strip = panel_->Strip();
    plat::Rect b = strip->GetBounds();
    strip->MouseMove(b.left + position - strip->Offset() + 10, b.top + 20, 0, panel_->Handle(), 0);
    return panel_->OnNotify(time_line_notify::kEventClicked, reinterpret_cast<SecondParam>(strip));
  }
  std::vector<std::uint32_t> Heard() const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t code : owner_->Codes()) {
      if (code != notify::kHideTooltip && code != notify::kShowTooltip) out.push_back(code);
    }
    return out;
  }

  // The panel's own title and an ARTICLE section whose article window has a text preview and a
  // see-also title, for the tests that look at the real article window.
  void GiveArticleWindowTitles() {
    Describe(std::string(kSection) + kArticleWindowSection);
    MediaToolTitles::Compile(*folder_, kPanelTitle, "tl.m14");
    MediaToolTitles::Compile(*folder_, kSeeAlsoTitle, "tlsa.m14");
    InstallTopicDisplayGlue();
    glue_ = true;
  }

  std::unique_ptr<TimelinePanel> panel_;
  bool glue_ = false;
};

TEST_F(TimelinePanelTest, BuildsFromItsSection) {
  auto* panel = Open<RangedTimelinePanel>();
  EXPECT_STREQ(panel->ClassName(), "xInteractiveWindow");
  EXPECT_EQ(panel->Tag(), kTimelinePanelTag);
  ASSERT_NE(panel->Strip(), nullptr);
  EXPECT_EQ(panel->RangeCount(), 2);
  EXPECT_EQ(panel->CurrentRange(), 0);
  EXPECT_EQ(panel->YearPositions().size(), 3u);
  EXPECT_EQ(panel->YearRange(), (std::pair{0, 2000}));
  EXPECT_EQ(panel->Animations().size(), 2u);
  // The window follows its strip: as wide as the work area allows, as high as the controls.
  plat::Rect window = plat::WindowRect(panel->Handle());
  EXPECT_EQ(window.Width(), panel->Limits().maxWidth);
  EXPECT_LE(window.Width(), 800);
  EXPECT_EQ(panel->FindObject("1")->State(), object_state::kHidden);
  EXPECT_EQ(panel->FindObject("0")->State(), object_state::kNormal);
}

// Typing a year and pressing Enter or GO lands on the same strip position.
TEST_F(TimelinePanelTest, EnterAndGoGiveTheSamePosition) {
  auto* panel = Open<RangedTimelinePanel>();
  auto* edit = dynamic_cast<TextFieldObject*>(panel->FindObject("EDIT"));
  ASSERT_NE(edit, nullptr);
  edit->SetText("1898", DrawContext::None());
  panel->OnNotify(43, 0);
  int byEnter = panel->Strip()->Offset();
  panel->GoToPosition(0);
  EXPECT_EQ(panel->Strip()->Offset(), 0);
  panel->OnNotify(notify::kActionBase + action::kGo,
                  reinterpret_cast<SecondParam>(panel->FindObject("GO")));
  EXPECT_EQ(panel->Strip()->Offset(), byEnter);
  EXPECT_EQ(byEnter, 500 - kYearLead);
}

TEST_F(TimelinePanelTest, EventsReachTheirTargets) {
  GiveArticleWindowTitles();
  auto* panel = Open<RangedTimelinePanel>();
  owner_->answer = 1;
  // A plain event goes to the main title's article, the hint cut off.
  ClickEvent(100);
  ASSERT_EQ(Heard(), (std::vector<std::uint32_t>{507, 534}));
  // A "+" event shows in the article window.
  owner_->reports.clear();
  panel->Show(panel_show::kShow);
  ClickEvent(300);
  EXPECT_TRUE(panel->ArticleShown());
  EXPECT_EQ(panel->ArticleText(), "tl_window");
  ASSERT_NE(panel->ArticleWindow(), nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(panel->ArticleWindow()->Handle()));
  EXPECT_FALSE(panel->ArticleWindow()->TextPreview()->IsBlank());
  EXPECT_TRUE(Heard().empty());
  // A "?" event asks the owner for a popup of the panel's title.
  ClickEvent(500);
  ASSERT_EQ(Heard(), (std::vector<std::uint32_t>{351}));
  // ")" switches to range 1.
  ClickEvent(700);
  EXPECT_EQ(panel->CurrentRange(), 1);
  EXPECT_EQ(panel->YearRange(), (std::pair{1894, 2000}));
  EXPECT_FALSE(panel->ArticleShown());
}

// The hint of an event names what it leads to and never shows the event's raw text: here the
// panel has no title and no range names, so only "target;hint" has one.
TEST_F(TimelinePanelTest, HintsNeverShowTheRawEventText) {
  Open<ArticlePanel>();
  struct Case {
    std::int32_t position;
    const char* hint;  // UTF-8
  };
  const Case cases[] = {
      {100, "Просто событие"}, {300, ""}, {500, ""}, {700, ""}, {900, ""}, {1300, ""},
  };
  for (const Case& c : cases) {
    panel_->GoToPosition(c.position);
    TimeLineObject* strip = panel_->Strip();
    plat::Rect b = strip->GetBounds();
    strip->MouseMove(b.left + c.position - strip->Offset() + 10, b.top + 20, 0, panel_->Handle(),
                     0);
    ASSERT_GE(strip->HoveredEvent(), 0) << c.position;
    std::string hint;
    strip->GetText(hint);
    EXPECT_EQ(hint, plat::cp1251::FromUtf8(c.hint)) << c.position;
  }
}

TEST_F(TimelinePanelTest, PlainEventsSendTheirContextString) {
  auto* panel = Open<RangedTimelinePanel>();
  owner_->answer = 0;
  // The owner refuses: the panel comes back.
  ClickEvent(100);
  EXPECT_TRUE(plat::IsWindowVisible(panel->Handle()));
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().front(), 507u);
}

// Range numbers from events and combo items outside the range objects change nothing.
TEST_F(TimelinePanelTest, RangesOutsideTheObjectsAreIgnored) {
  auto* panel = Open<ArticlePanel>();
  ClickEvent(1100);  // "^0" asks for range -1
  EXPECT_EQ(panel->CurrentRange(), 0);
  ClickEvent(1300);  // "^99"
  EXPECT_EQ(panel->CurrentRange(), 0);
  ClickEvent(900);  // "^2" is range 1
  EXPECT_EQ(panel->CurrentRange(), 1);
  panel->SelectRange(5);
  EXPECT_EQ(panel->CurrentRange(), 1);
  EXPECT_EQ(panel->FindObject("0")->State(), object_state::kHidden);
  EXPECT_EQ(panel->FindObject("1")->State(), object_state::kNormal);
}

// A jump the owner refuses leaves the article window its titles: its event still shows from
// the see-also title. A jump the owner takes makes it let them go.
TEST_F(TimelinePanelTest, ARefusedJumpKeepsTheArticleTitle) {
  GiveArticleWindowTitles();
  auto* panel = Open<RangedTimelinePanel>();
  ArticleDialog* window = panel->ArticleWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->SeeAlsoTitle(), 0);
  EXPECT_EQ(window->Title(), panel->Title());
  owner_->answer = 0;
  panel->OnNotify(timeline_notify::kJump, 0);
  EXPECT_NE(window->SeeAlsoTitle(), 0);
  ClickEvent(300);
  EXPECT_TRUE(panel->ArticleShown());
  EXPECT_EQ(window->FindObject("SEEALSO")->State(), object_state::kNormal);
  owner_->answer = 1;
  panel->Show(panel_show::kShow);
  panel->OnNotify(timeline_notify::kJump, 0);
  EXPECT_EQ(window->SeeAlsoTitle(), 0);
}

// The zoom reaches the article window when it is set, not only at the next event.
TEST_F(TimelinePanelTest, ZoomGoesToTheArticleWindowAtOnce) {
  GiveArticleWindowTitles();
  auto* panel = Open<RangedTimelinePanel>();
  ASSERT_NE(panel->ArticleWindow(), nullptr);
  EXPECT_EQ(panel->ArticleWindow()->Zoom(), 100);
  panel->SetZoom(120);
  EXPECT_EQ(panel->ArticleWindow()->Zoom(), 120);
}

// An animation advances one frame per frame delay of virtual time and then gives way to the
// next one; the idle step says so while one plays.
TEST_F(TimelinePanelTest, AnimationsRunOnTheVirtualClock) {
  auto* panel = Open<RangedTimelinePanel>();
  plat::SeedRandom(7);
  ASSERT_FALSE(panel->VisibleAnimations().empty());
  panel->PlayRandomAnimation();
  if (!panel->CurrentAnimation()) panel->PlayRandomAnimation();
  TimeLineObject* playing = panel->CurrentAnimation();
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->Frame(), 0);
  // The clock may have run since the start: the first step comes a frame delay after it.
  plat::headless::Advance(100);
  EXPECT_EQ(panel->IdleStep(), 1);
  EXPECT_EQ(playing->Frame(), 1);
  EXPECT_EQ(panel->IdleStep(), 1);  // no time passed
  EXPECT_EQ(playing->Frame(), 1);
  plat::headless::Advance(100);
  panel->IdleStep();
  EXPECT_EQ(playing->Frame(), 2);
  plat::headless::Advance(100);
  panel->IdleStep();
  EXPECT_EQ(playing->Frame(), 3);
  plat::headless::Advance(100);
  panel->IdleStep();  // past the last of four frames: stopped, a pause follows
  EXPECT_EQ(panel->CurrentAnimation(), nullptr);
  EXPECT_EQ(panel->IdleStep(), 0);
  Wait(1100);
  EXPECT_NE(panel->CurrentAnimation(), nullptr);
}

// A playing animation is a figure over the strip: around it the strip shows, and where the
// figure was a frame ago the strip shows again.
TEST_F(TimelinePanelTest, AnimationFramesShowTheStripAroundTheirFigure) {
  // Four frames of 40 x 40: a backdrop (index 0) and an 8 x 20 figure (index 1) that moves 8
  // pixels right each frame.
  constexpr plat::Colour kFigure = 0x10A0F0;
  BmpLayout layout;
  layout.width = 160;
  layout.height = 40;
  layout.bitCount = 8;
  layout.table.assign(256, 0xE0E8E4);
  layout.table[1] = kFigure;
  layout.coloursUsed = 256;
  layout.index = [](int x, int y) {
    int left = 4 + 8 * (x / 40);
    return static_cast<std::uint8_t>(x % 40 >= left && x % 40 < left + 8 && y >= 10 && y < 30);
  };
  Bytes bytes = MakeBmp(layout);
  plat::WriteLittle16(bytes.data() + 8, 4);
  WriteBytes(Data("anim.bmp"), bytes);
  auto* panel = Open<RangedTimelinePanel>();
  plat::SeedRandom(7);
  if (!panel->CurrentAnimation()) panel->PlayRandomAnimation();
  TimeLineObject* playing = panel->CurrentAnimation();
  ASSERT_NE(playing, nullptr);
  Run();
  plat::headless::Advance(100);
  panel->IdleStep();
  ASSERT_EQ(playing->Frame(), 1);
  plat::Rect a = playing->GetBounds();
  plat::Rect strip = panel->Strip()->GetBounds();
  auto stripColour = [&](int x) {
    return Ramp()[static_cast<std::size_t>(((x - strip.left + panel->Strip()->Offset()) / 3) %
                                           256)];
  };
  auto at = [&](int x, int y) { return DialogTest::At(panel->Handle(), {x, y}); };
  struct Case {
    const char* what;
    int dx, dy;
    bool figure;
  };
  const Case cases[] = {
      {"the corner", 0, 0, false},
      {"where frame 0's figure stood", 6, 20, false},
      {"frame 1's figure", 14, 20, true},
      {"right of the figure", 30, 20, false},
  };
  for (const Case& c : cases) {
    plat::Colour expected = c.figure ? kFigure : stripColour(a.left + c.dx);
    EXPECT_EQ(at(a.left + c.dx, a.top + c.dy), expected) << c.what;
  }
}

// A map panel over a vertical strip of 2000 rows with one animation on its picture.
constexpr const char* kVerticalMap = R"([MAP]
SIZE={460,600,230,0}
NANIM=1
ANIMATION=AV
AV="TIMELINE","AV","",{40,1700,80,1740},"anim.bmp","",1,0
NOBJECT=1
OBJECTS=TL
TL="TIMELINE","TL","",{20,20,180,500},"vstrip.bmp","",0,1
)";

void WriteVerticalStrip(const std::string& path, int height) {
  BmpLayout layout;
  layout.width = 160;
  layout.height = height;
  layout.bitCount = 8;
  layout.table = Ramp();
  layout.coloursUsed = 256;
  layout.index = [](int, int y) { return static_cast<std::uint8_t>((y / 3) % 256); };
  Bytes bytes = MakeBmp(layout);
  plat::WriteLittle16(bytes.data() + 8, 10);
  plat::WriteWholeFile(path,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class VerticalMapTest : public TimelinePanelTest {
 protected:
  TimelinePanel* OpenMap() {
    WriteVerticalStrip(Data("vstrip.bmp"), 2000);
    Describe(kVerticalMap);
    PopupCreateInfo record;
    record.file = Description();
    record.section = "MAP";
    record.frameFlags = frame_flag::kClose | frame_flag::kResizable;
    panel_ = std::make_unique<TimelinePanel>(record, owner_->Handle(), "MAP", 0, 0);
    panel_->ReadTimeline();
    panel_->StartStrip();
    panel_->Show(panel_show::kShow);
    Run();
    return panel_.get();
  }
  // Picture row y (from the top) is strip position 2000 - y, shown at bottom - (p - offset).
  static int ExpectedTop(const TimeLineObject& strip) {
    return strip.GetBounds().bottom - (2000 - 1700 - strip.Offset());
  }
};

// A vertical strip starts at its bottom: an animation placed on its picture (from the
// picture's top) sits where that part of the picture is shown and moves with it.
TEST_F(VerticalMapTest, AVerticalStripsAnimationsFollowItsPicture) {
  TimelinePanel* panel = OpenMap();
  TimeLineObject* strip = panel->Strip();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->IsVertical());
  ASSERT_EQ(panel->Animations().size(), 1u);
  const TimeLineObject& animation = *panel->Animations().front();
  for (int position : {0, 300, 900, 0}) {
    panel->GoToPosition(position);
    EXPECT_EQ(animation.GetBounds().top, ExpectedTop(*strip)) << position;
  }
}

// When the panel grows or shrinks, the strip's bottom edge moves and the animation with it,
// scrolled or not; one that no longer lies wholly inside the strip stops being a candidate.
TEST_F(VerticalMapTest, AVerticalStripsAnimationsFollowItsHeight) {
  TimelinePanel* panel = OpenMap();
  TimeLineObject* strip = panel->Strip();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(panel->Animations().size(), 1u);
  const TimeLineObject& animation = *panel->Animations().front();
  struct Case {
    int position;  // where the strip is moved before the resize
    int height;    // the window's new height
  };
  const Case cases[] = {{0, 560}, {0, 700}, {900, 520}, {900, 720}, {300, 600}, {1800, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " at height " + std::to_string(c.height));
    panel->GoToPosition(c.position);
    plat::Rect frame = plat::WindowRect(panel->Handle());
    int before = strip->GetBounds().Height();
    // As a size request through the frame places it.
    panel->PlaceAt({frame.left, frame.top, frame.right, frame.top + c.height});
    Run();
    plat::Rect b = strip->GetBounds();
    ASSERT_NE(b.Height(), before) << "the strip's height did not change";
    EXPECT_EQ(animation.GetBounds().top, ExpectedTop(*strip));
    plat::Rect a = animation.GetBounds();
    bool inside = a.top >= b.top && a.bottom <= b.bottom;
    const auto& visible = panel->VisibleAnimations();
    EXPECT_EQ(std::find(visible.begin(), visible.end(), &animation) != visible.end(), inside);
  }
}

// A typed year brings its event's box wholly into the shown part of the strip, clear of the edge
// zones that would scroll it on: at the range's start, in its middle and at its end, on a
// horizontal and on a vertical strip.
TEST_F(TimelinePanelTest, ATypedYearShowsItsEventWhole) {
  WriteVerticalStrip(Data("vstrip.bmp"), 2000);
  // Marks at the year positions; boxes as the strips draw them: a horizontal box from 6 pixels
  // before its mark, 120 long; a vertical one centred on its mark, 20 high; both kept inside.
  WriteRecordFile(Data("years_h.hot"), {{40, 0, "1900"}, {1500, 0, "1950"}, {2960, 0, "2000"}});
  WriteRecordFile(Data("years_h.ev"),
                  {{34, 154, "a1900"}, {1494, 1614, "a1950"}, {2879, 2999, "a2000"}});
  WriteRecordFile(Data("years_v.hot"), {{40, 0, "1930"}, {1000, 0, "1950"}, {1960, 0, "1970"}});
  WriteRecordFile(Data("years_v.ev"),
                  {{30, 50, "a1930"}, {990, 1010, "a1950"}, {1950, 1970, "a1970"}});
  Describe(R"([YH]
SIZE={800,300,0,8}
HOTSPOTS=years_h.hot
NOBJECT=1
OBJECTS=TL
TL="TIMELINE","TL","",{20,40,780,160},"strip.bmp","years_h.ev",0,0
[YV]
SIZE={460,600,230,0}
HOTSPOTS=years_v.hot
NOBJECT=1
OBJECTS=TL
TL="TIMELINE","TL","",{20,20,180,500},"vstrip.bmp","years_v.ev",0,1
)");
  struct Case {
    const char* section;
    int year;
    int event;  // the year's event in the strip's events file
  };
  const Case cases[] = {{"YH", 1900, 0}, {"YH", 1950, 1}, {"YH", 2000, 2},
                        {"YV", 1930, 0}, {"YV", 1950, 1}, {"YV", 1970, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.year));
    PopupCreateInfo record = Record();
    record.section = c.section;
    auto panel = std::make_unique<TimelinePanel>(record, owner_->Handle(), c.section, 0, 0);
    panel->ReadTimeline();
    panel->StartStrip();
    panel->Show(panel_show::kShow);
    Run();
    TimeLineObject* strip = panel->Strip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->Events().size(), 3u);
    panel->GoToPosition(strip->StripLength() / 2);
    panel->GoToYear(c.year, 1);
    const RecordFileEntry& box = strip->Events()[static_cast<std::size_t>(c.event)];
    int offset = strip->Offset();
    // An edge zone scrolls only while the strip can still move that way.
    int startZone = offset > 0 ? TimeLineObject::kEdgeZone : 0;
    int endZone = offset < strip->MaxOffset() ? TimeLineObject::kEdgeZone : 0;
    EXPECT_GE(box.first, offset + startZone) << "offset " << offset;
    EXPECT_LE(box.second, offset + strip->ShownLength() - endZone) << "offset " << offset;
    panel.reset();
  }
}

// Switching ranges stops the old range object, shows the new one and restores that range's
// departure state.
TEST_F(TimelinePanelTest, RangeSwitchRestoresTheDepartureState) {
  auto* panel = Open<RangedTimelinePanel>();
  plat::headless::ClearRecordedEffects();
  panel->Departure();
  EXPECT_EQ(panel->DepartureState(), 1);
  EXPECT_TRUE(owner_->Got(timeline_notify::kDepartureStarts));
  EXPECT_TRUE(owner_->Got(timeline_notify::kDepartureEnds));
  panel->SelectRange(1);
  EXPECT_EQ(panel->DepartureState(), 0);
  EXPECT_EQ(panel->FindObject("0")->State(), object_state::kHidden);
  panel->SelectRange(0);
  EXPECT_EQ(panel->DepartureState(), 1);
  Snap("timeline_departure");
}

TEST_F(TimelinePanelTest, ContextStringOfTheRange) {
  auto* panel = Open<RangedTimelinePanel>();
  owner_->answer = 1;
  panel->SelectRange(1);
  panel->OnNotify(notify::kActionBase + action::kCollaps, 0);
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().front(), 507u);
}

// The article panel plays the range's sound, loops it, and stops it when switched off, when an
// article is shown and when it closes.
TEST_F(TimelinePanelTest, ArticlePanelSoundLoopsAndStops) {
  auto* panel = Open<ArticlePanel>();
  EXPECT_TRUE(panel->Playing());
  EXPECT_EQ(panel->PlayingFile(), "pa0.wav");
  auto plays = [] {
    int n = 0;
    for (const plat::Effect& e : plat::headless::RecordedEffects()) {
      if (e.kind == plat::EffectKind::WavePlay) ++n;
    }
    return n;
  };
  int before = plays();
  Wait(150);
  EXPECT_EQ(plays(), before + 1);  // the end came back as success and it played again
  panel->SelectRange(1);
  EXPECT_EQ(panel->PlayingFile(), "pa1.wav");
  panel->ShowArticle("tl_window");
  EXPECT_FALSE(panel->Playing());
  panel->OnNotify(panel_notify::kClosed, 0);
  EXPECT_TRUE(panel->Playing());
  owner_->answer = 1;
  panel->OnClose(0, 0);
  EXPECT_FALSE(panel->Playing());
}

// ---- the era switch ----

constexpr const char* kEraSection = R"([ERAS]
SIZE={800,300,0,8}
HOTSPOTS=eras.hot
NOBJECT=3
OBJECTS=TL,EDIT,RADIO
TL="TIMELINE","TL","",{20,40,780,160},"strip.bmp","strip.ev",0,0
EDIT="EDIT","EDIT","",{20,200,120,220},{4,2,96,18},"",
RADIO="RADIO","RADIO","",{140,200,0,0},2,ERA0,ERA1

[BUTTON]
ERA0={0,0,24,24},"face.bmp",0,0,
ERA1={30,0,54,24},"face.bmp",0,0,
)";

// A choice of era widens the year range, completes the year typed under the old one, moves the
// strip to that year of the chosen era, and leaves the range its last step gives.
TEST_F(TimelinePanelTest, AnEraChoiceRechecksTheYearAndGoesToIt) {
  Describe(kEraSection);
  WriteRecordFile(Data("eras.hot"),
                  {{0, 0, "-776"}, {1000, 0, "1"}, {2000, 0, "1896"}, {2900, 0, "2000"}});
  struct Case {
    const char* typed;
    int choice;
    const char* kept;  // the field's text after the check
    int offset;        // the year's strip position; the strip stops kYearLead before it
    int lastMaximum;   // the range's upper end afterwards
  } cases[] = {
      {"776", 0, "776", 0, 2000},       // the first record: the strip's start
      {"388", 0, "388", 490, 2000},     // halfway between 776 before the era and the year 1
      {"1900", 1, "1900", 2027, 2002},  // a twenty-sixth of the way from 1896 to 2000
      {"0012", 1, "12", 1000, 2002},    // leading zeros give way to the number
      {"1948", 0, "1948", 0, 2000},     // before the era, earlier than every record
      {"", 1, "", 990, 2002},           // nothing typed: the year 0, just before the year 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in era " + std::to_string(c.choice));
    PopupCreateInfo record = Record();
    record.section = "ERAS";
    auto panel = std::make_unique<TimelinePanel>(record, owner_->Handle(), "ERAS", 0, 0);
    panel->ReadTimeline();
    panel->StartStrip();
    panel->Show(panel_show::kShow);
    Run();
    auto* edit = dynamic_cast<TextFieldObject*>(panel->FindObject("EDIT"));
    auto* radio = dynamic_cast<RadioGroupObject*>(panel->FindObject("RADIO"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(radio, nullptr);
    edit->SetText(c.typed, DrawContext::None());
    panel->GoToPosition(2000);
    radio->Select(c.choice, DrawContext::None());
    panel->OnNotify(notify::kSelectionChanged, reinterpret_cast<SecondParam>(radio));
    std::string text;
    edit->GetText(text);
    EXPECT_EQ(text, c.kept);
    EXPECT_EQ(panel->Strip()->Offset(), std::max(0, c.offset - kYearLead));
    EXPECT_EQ(panel->YearRange(), (std::pair{0, c.lastMaximum}));
    panel.reset();
  }
}

// After the choice the field takes the years the strips show: a modern year in our era, an
// ancient one before it; a digit that would pass the range's end is refused.
TEST_F(TimelinePanelTest, AfterAnEraChoiceTheStripsYearsCanBeTyped) {
  Describe(kEraSection);
  PopupCreateInfo record = Record();
  record.section = "ERAS";
  TimelinePanel panel(record, owner_->Handle(), "ERAS", 0, 0);
  auto* edit = dynamic_cast<TextFieldObject*>(panel.FindObject("EDIT"));
  auto* radio = dynamic_cast<RadioGroupObject*>(panel.FindObject("RADIO"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(radio, nullptr);
  struct Case {
    int choice;
    const char* typed;
    const char* kept;
  } cases[] = {
      {1, "1946", "1946"}, {1, "385", "385"},   {1, "2002", "2002"}, {1, "2003", "200"},
      {0, "776", "776"},   {0, "2000", "2000"}, {0, "2001", "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in era " + std::to_string(c.choice));
    radio->Select(c.choice, DrawContext::None());
    panel.OnNotify(notify::kSelectionChanged, reinterpret_cast<SecondParam>(radio));
    edit->SetText("", DrawContext::None());
    for (const char* at = c.typed; *at; ++at) edit->Char(*at, panel.Handle(), 0);
    std::string text;
    edit->GetText(text);
    EXPECT_EQ(text, c.kept);
  }
}

// ---- the article panel's masks ----

// With its masks the range pictures are round: the panel's background shows in their corners.
TEST_F(TimelinePanelTest, MasksShapeTheRangePictures) {
  // Two 40 x 40 columns: black inside a circle, white outside.
  auto disc = [](int x, int y) {
    int dx = x % 40 - 20, dy = y - 20;
    return dx * dx + dy * dy < 19 * 19 ? plat::MakeColour(0, 0, 0)
                                       : plat::MakeColour(255, 255, 255);
  };
  ASSERT_TRUE(plat::CreateFolder(Data("interf")));
  WriteBmp(Data("interf\\mask1.bmp"), 80, 40, disc);
  for (bool masked : {false, true}) {
    SCOPED_TRACE(masked ? "masked" : "square");
    auto* panel = Open<ArticlePanel>();
    // Room below the strip for the range pictures.
    plat::MoveWindow(panel->Handle(), {0, 0, 800, 320}, true);
    // Only range picture "0" has a mask on this disk.
    if (masked) {
      EXPECT_EQ(panel->UseMasks(), 1);
    }
    panel->Invalidate(nullptr, true);
    Run();
    plat::Rect picture = panel->FindObject("0")->GetBounds();
    plat::Colour background = At(panel->Handle(), {picture.left - 4, picture.top + 1});
    // The picture's corner colour is its backdrop; a few pixels in, the picture shows unless
    // the mask cuts the corner off.
    plat::Colour corner = At(panel->Handle(), {picture.left + 1, picture.top + 1});
    plat::Colour nearCorner = At(panel->Handle(), {picture.left + 4, picture.top + 1});
    plat::Colour centre = At(panel->Handle(), {picture.left + 20, picture.top + 20});
    plat::headless::ScreenshotWindow(
        panel->Handle(), ShotPath(masked ? "panel_masks_on.png" : "panel_masks_off.png"));
    EXPECT_EQ(corner, background);
    EXPECT_EQ(nearCorner == background, masked);
    EXPECT_NE(centre, background);
    panel_.reset();
  }
}

}  // namespace
}  // namespace lexo::testing
