// Big windows on a small media title: fitting pictures and tables, the show and close protocol
// with its journal pairs, the map's areas, and the keys and notifications that close them.
#include "controls/big_topic_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "article/article_window_fixture.h"
#include "article/display_glue.h"
#include "plat/input.h"
#include "plat/message_params.h"
#include "shell/journal.h"

namespace lexo::testing {
namespace {

// ---- arithmetic ----

TEST(FitMediaSize, HeadingBodyCaptionAndWorkArea) {
  // The width is the heading width plus 2. The height adds the body capped at 135, the caption
  // height 21 and 2, then is capped at the work-area height 600. So 200 + 30 + 21 + 2 = 253 and
  // 200 + 135 + 21 + 2 = 358, while 700 + 30 + 21 + 2 is over 600 and gives 600.
  struct Case {
    const char* name;
    plat::Size heading;
    int body;
    plat::Size expected;
  };
  const Case cases[] = {
      {"picture with a caption line", {300, 200}, 30, {302, 253}},
      {"a long body is capped at 135", {300, 200}, 400, {302, 358}},
      {"no body", {300, 200}, 0, {302, 223}},
      {"taller than the work area", {500, 700}, 30, {502, 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitMediaSize(c.heading, c.body, 21, 600), c.expected) << c.name;
  }
}

// A body whose content answers a function of the width it is laid out for; every measure is
// kept so that a case can see the areas asked for.
struct FakeBody {
  std::function<plat::Size(int, int)> content;
  // Every size asked for, in order; the cases check only the first.
  std::vector<plat::Size> asked;
  plat::Size operator()(int w, int h) {
    asked.push_back({w, h});
    return content(w, h);
  }
};

// The number picks the first area measured: 600 starts at 640 x 480, while 0, -1, anything below
// -1 and a number wider than the work area start from the work area. The view height adds the
// 40-pixel heading, so 300 + 40 = 340. A body too tall adds the vertical scroller to the width
// (500 + 14 = 514), and one too wide adds the horizontal scroller to the height (300 + 40 + 14 =
// 354). The view never exceeds the starting area.
TEST(FitTableArea, ViewAreaAndScrollers) {
  const plat::Size work{794, 570};    // the work area less the margins
  const plat::Size screen{800, 600};  // the work area
  const int sv = 14;
  const int sh = 14;
  struct Case {
    const char* name;
    int number;
    int heading;
    std::function<plat::Size(int, int)> body;
    plat::Size view;
    bool vertical;
    bool horizontal;
    plat::Size firstAsked;
  };
  auto fixed = [](int w, int h) { return [=](int, int) { return plat::Size{w, h}; }; };
  // Text that wraps: as wide as the layout, as tall as the width allows.
  auto wrapping = [](int w, int) { return plat::Size{w, 600000 / std::max(w, 1)}; };
  // For the 790-wide case, the vertical scroller makes 790 + 14 = 804, past 794, so the horizontal
  // scroller is needed too. Wrapping text laid out at 794 is 600000 / 794 = 755 tall, too tall for
  // 570. Measured again in the narrower width left beside the vertical scroller, it stays within
  // 794, so it keeps one scroller.
  const Case cases[] = {
      {"600: fits in 640 x 480", 600, 40, fixed(500, 300), {500, 340}, false, false, {640, 480}},
      {"empty data: starts from the work area",
       0,
       40,
       fixed(500, 300),
       {500, 340},
       false,
       false,
       work},
      {"-1 starts from the work area", -1, 40, fixed(500, 300), {500, 340}, false, false, work},
      {"below -1 counts as 0 (the work area)",
       -7,
       40,
       fixed(500, 300),
       {500, 340},
       false,
       false,
       work},
      {"wider than the work area", 900, 40, fixed(500, 300), {500, 340}, false, false, work},
      {"both too large: both scrollers",
       600,
       40,
       fixed(900, 900),
       {640, 480},
       true,
       true,
       {640, 480}},
      {"too tall, narrow: width grows by the scroller",
       600,
       40,
       fixed(500, 900),
       {514, 480},
       true,
       false,
       {640, 480}},
      {"too wide, short: height grows by the scroller",
       600,
       40,
       fixed(900, 300),
       {640, 354},
       false,
       true,
       {640, 480}},
      {"too tall and as wide as the screen: the re-measure needs both", 0, 40, fixed(790, 900),
       work, true, true, work},
      {"wrapping text too tall for the work area keeps one scroller", 0, 40, wrapping, work, true,
       false, work},
  };
  for (const Case& c : cases) {
    FakeBody body{c.body, {}};
    TableFit fit = FitTableArea(c.number, work, screen, c.heading, sv, sh, std::ref(body));
    EXPECT_EQ(fit.view, c.view) << c.name;
    EXPECT_EQ(fit.vertical, c.vertical) << c.name;
    EXPECT_EQ(fit.horizontal, c.horizontal) << c.name;
    ASSERT_FALSE(body.asked.empty()) << c.name;
    EXPECT_EQ(body.asked.front(), c.firstAsked) << c.name;
  }
}

// ---- windows on a title ----

// The big windows' sections, with the article view's panes, scrollers and buttons (and its
// [NOTOPIC], a section without a view).
std::string BigSections() {
  // The three big-window sections share one SIZE and TOPIC shape, and the article description
  // follows them.
  return std::string(R"([BIGPIC]
SIZE={0,0,200,100}
TOPIC={0,0,10,10},{0,0,10,10},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
[BIGMAP]
SIZE={0,0,200,100}
TOPIC={0,0,10,10},{0,0,10,10},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
[BIGTABLE]
SIZE={0,0,200,100}
TOPIC={0,0,10,10},{0,0,10,10},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
)") + kArticleDescription;
}

// Each row is a table paragraph of its own, with columns 120 wide and cells r * 10 + c joined by
// {cell}; a blank line closes it. Nine columns come to 1080 pixels.
std::string TableRows(int rows, int columns) {
  std::string widths;
  for (int c = 0; c < columns; ++c) widths += std::string(c ? "," : "") + "120";
  std::string out;
  for (int r = 0; r < rows; ++r) {
    out += "[table nowrap widths=" + widths + "]";
    for (int c = 0; c < columns; ++c) out += (c ? "{cell}" : "") + std::to_string(r * 10 + c);
    out += "\n\n";
  }
  return out;
}

// Pictures of 40 x 30 on the disk; the map's left half is a "$" area, its right half a plain
// one.
std::string MediaSource() {
  // The map's left area, x 0 to 20, names the picture topic with the BIGPIC section, and its right
  // area, x 20 to 40, names plain text. The small table has 5 rows of 3 columns, and the large one
  // has 80 rows of 9.
  return "@style caption face=\"Arial Cyr\" size=11\n"
         "@style table face=\"Arial Cyr\" size=9\n"
         "@topic $pic\ntitle: Снимок\nheading:\n[caption align=center]{pict \"Pict\\\\disk.jpg\"}\n"
         "body:\n[caption]Подпись к снимку.\n@end\n"
         "@topic $map\ntitle: Карта\nheading:\n[caption]{pict \"Pict\\\\disk.jpg\" "
         "area=\"0,0,20,30:$pic,BIGPIC\" area=\"20,0,40,30:plain\"}\n"
         "body:\n[caption]Карта.\n@end\n"
         "@topic *small\ntitle: Таблица\ndata: 600\nheading:\n[caption]Малая таблица\n"
         "body:\n" +
         TableRows(5, 3) +
         "@end\n"
         "@topic *large\ntitle: Большая\nheading:\n[caption]Большая таблица\nbody:\n" +
         TableRows(80, 9) + "@end\n";
}

// The window that opens big windows: it answers 309 as told, keeps copies of the journal
// pairs and of the hotspot texts, and deletes the window on 310 as the main window does.
class BigParent : public DefaultWindowClass {
 public:
  // A visible 800 x 600 popup at the origin, which a shown big window disables.
  BigParent() : DefaultWindowClass("xBigParent", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xBigParent", "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    {0, 0, 800, 600}, {});
  }
  const char* ClassName() const override { return "xBigParent"; }
  // Every notification is recorded in codes before it is handled. The journal pair arrives as a
  // pointer to two record pointers, which are copied into pairs at once. May-close answers
  // mayClose, closed hands its parameter to onClosed, and a command copies its text, with null
  // giving an empty string. Any other code answers 0.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
    auto notice = static_cast<std::uint32_t>(first);
    codes.push_back(notice);
    switch (notice) {
      case big_notify::kJournalPair: {
        const auto* pair = reinterpret_cast<const JournalRecord* const*>(second);
        pairs.push_back({*pair[0], *pair[1]});
        return 1;
      }
      case big_notify::kMayClose:
        return mayClose;
      case big_notify::kClosed:
        if (onClosed) onClosed(second);
        return 1;
      case topic_notify::kCommand:
        texts.emplace_back(second ? reinterpret_cast<const char*>(second) : "");
        return 1;
      default:
        return 0;
    }
  }
  std::vector<std::pair<JournalRecord, JournalRecord>> pairs;
  std::vector<std::uint32_t> codes;
  std::vector<std::string> texts;
  // Answer to the may-close notification; 0 refuses the close.
  int mayClose = 1;
  std::function<void(SecondParam)> onClosed;
};

class BigWindowTest : public ArticleTest {
 protected:
  // onClosed frees the window only when the notice names the window the fixture holds. The window
  // is therefore deleted inside the close message itself, and the tests check this without running
  // the queue.
  void SetUp() override {
    ArticleTest::SetUp();
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 16, 16, 4);
    Describe(BigSections());
    ASSERT_NE(Compile(MediaSource()), 0u);
    InstallTopicDisplayGlue();
    parent = std::make_unique<BigParent>();
    parent->onClosed = [this](SecondParam value) {
      if (window && value == reinterpret_cast<SecondParam>(window.get())) window.reset();
    };
  }
  void TearDown() override {
    window.reset();
    parent.reset();
    RemoveTopicDisplayGlue();
    ArticleTest::TearDown();
  }
  PopupCreateInfo Record(const char* section) {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    record.titles.mediaTitle = title_;
    return record;
  }
  // Open replaces the held window, destroying any earlier one. The window is kept through the base
  // type so that onClosed can compare pointers.
  template <typename Window>
  Window& Open(const char* section, std::string_view name) {
    PopupCreateInfo record = Record(section);
    auto made = std::make_unique<Window>(record, parent->Handle(), parent.get(), name);
    Window& out = *made;
    window = std::move(made);
    return out;
  }
  bool Shown() const { return window && plat::IsWindowVisible(window->Handle()); }

  std::unique_ptr<BigParent> parent;
  std::unique_ptr<BigTopicWindow> window;
};

// The before record of the show pair is an empty popup entry. The after record carries the whole
// name, and its payload is exactly as long as the name. The parent is disabled while the window
// shows. Closing sends the reversed pair, and may-close, pair and closed come in that order; other
// codes are filtered out.
TEST_F(BigWindowTest, ShowingJournalsTheWholeNameWithoutTerminator) {
  // Names of 8, 16 and 32 bytes: a payload read as a C string would run past them.
  for (std::string name : {"$pic,BIG", "$pic,BIGPIC.....", "$pic,BIGPIC....................."}) {
    SCOPED_TRACE(name.size());
    parent->pairs.clear();
    auto& big = Open<BigPictureWindow>("BIGPIC", name);
    ASSERT_EQ(big.ShowContext("$pic"), 1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(plat::IsWindowEnabled(parent->Handle()));
    ASSERT_EQ(parent->pairs.size(), 1u);
    const auto& [before, after] = parent->pairs[0];
    EXPECT_EQ(before.kind, kJournalPopup);
    EXPECT_EQ(before.subKind, 0);
    EXPECT_TRUE(before.payload.empty());
    EXPECT_EQ(after.kind, kJournalPopup);
    EXPECT_EQ(after.subKind, kJournalPopupNamed);
    EXPECT_EQ(after.payload.size(), name.size());
    EXPECT_EQ(after.PayloadText(), name);
    // Closing: enabled again, the reverse pair, then 310 deletes the window.
    parent->codes.clear();
    plat::SendMessage(big.Handle(), plat::msg::kClose, 0, 0);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(plat::IsWindowEnabled(parent->Handle()));
    ASSERT_EQ(parent->pairs.size(), 2u);
    EXPECT_EQ(parent->pairs[1].first.subKind, kJournalPopupNamed);
    EXPECT_EQ(parent->pairs[1].first.PayloadText(), name);
    EXPECT_EQ(parent->pairs[1].second.subKind, 0);
    std::vector<std::uint32_t> protocol;
    for (std::uint32_t code : parent->codes) {
      if (code == 309 || code == 549 || code == 310) protocol.push_back(code);
    }
    EXPECT_EQ(protocol, (std::vector<std::uint32_t>{309, 549, 310}));
  }
}

// A show that finds nothing answers 0, shows nothing, journals nothing and leaves the parent
// enabled.
TEST_F(BigWindowTest, ShowsThatFindNothingAnswerZero) {
  struct Case {
    const char* name;
    const char* section;
    const char* context;
  };
  const Case cases[] = {
      {"unknown topic", "BIGPIC", "$nothing"},
      {"section without TOPIC", "NOTOPIC", "$pic"},
      {"missing section", "BIGNONE", "$pic"},
  };
  for (const Case& c : cases) {
    parent->pairs.clear();
    auto& big = Open<BigPictureWindow>(c.section, c.context);
    EXPECT_EQ(big.ShowContext(c.context), 0) << c.name;
    EXPECT_FALSE(Shown()) << c.name;
    EXPECT_TRUE(parent->pairs.empty()) << c.name;
    EXPECT_TRUE(plat::IsWindowEnabled(parent->Handle())) << c.name;
  }
}

// Once the close is refused, only the may-close notice is sent. No pair and no closed notice
// follow, and the parent stays disabled.
TEST_F(BigWindowTest, RefusedCloseKeepsTheWindowShown) {
  auto& big = Open<BigPictureWindow>("BIGPIC", "$pic,BIGPIC");
  ASSERT_EQ(big.ShowContext("$pic"), 1);
  parent->mayClose = 0;
  parent->codes.clear();
  plat::SendMessage(big.Handle(), plat::msg::kClose, 0, 0);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(parent->codes, std::vector<std::uint32_t>{309});
  EXPECT_FALSE(plat::IsWindowEnabled(parent->Handle()));
}

// Width 42 is the 40-pixel picture plus 2. The height adds the 30-pixel picture, the body,
// kCaptionHeight and 2, as FitMediaSize does.
TEST_F(BigWindowTest, PictureWindowFitsItsPicture) {
  auto& big = Open<BigPictureWindow>("BIGPIC", "$pic,BIGPIC");
  ASSERT_EQ(big.ShowContext("$pic"), 1);
  Run();
  plat::Rect frame = plat::WindowRect(big.Handle());
  // The 40-pixel picture, centred in its line, gives the width; the caption line sits under
  // it.
  EXPECT_EQ(frame.Width(), 42);
  int bodyHeight = big.View()->Body()->ContentSize().height;
  EXPECT_GT(bodyHeight, 0);
  EXPECT_EQ(frame.Height(), 30 + bodyHeight + kCaptionHeight + 2);
  // Centred in the work area.
  plat::Rect work = plat::WorkArea();
  EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
  // The picture's top band (JPEG colours are near, not exact).
  plat::Colour top = At(big.Handle(), {1 + 20, kCaptionHeight + 5});
  EXPECT_NEAR(plat::RedOf(top), plat::RedOf(kDiskTop), 16);
  EXPECT_NEAR(plat::GreenOf(top), plat::GreenOf(kDiskTop), 16);
  Snap("big_picture_window");
}

// x 5 falls in the map's left area, which names a big-window target, so it is reported and the map
// stays. x 30 falls in the right area, which is reported and closes the map. A picture window
// ignores areas. SetActive(1) comes before the click on the heading pane.
TEST_F(BigWindowTest, MapAreasReportAndCloseUnlessTheyOpenABigWindow) {
  struct Case {
    const char* name;
    int kind;
    int x;
    const char* text;  // what the parent hears, or null for nothing
    bool stays;
  };
  const Case cases[] = {
      {"map: a \"$\" area keeps the map", big_kind::kMap, 5, "$pic,BIGPIC", true},
      {"map: another area closes it", big_kind::kMap, 30, "plain", false},
      {"picture: areas are ignored", big_kind::kPicture, 30, nullptr, true},
  };
  for (const Case& c : cases) {
    parent->texts.clear();
    parent->codes.clear();
    auto& big = Open<BigPictureWindow>("BIGMAP", "$map,BIGMAP");
    big.SetMediaKind(c.kind);
    ASSERT_EQ(big.ShowContext("$map"), 1) << c.name;
    big.SetActive(1);
    plat::Window heading = big.Part().HeadingChild()->Handle();
    Click(heading, {c.x, 10});
    Run();
    if (c.text) {
      ASSERT_EQ(parent->texts.size(), 1u) << c.name;
      EXPECT_EQ(parent->texts[0], c.text) << c.name;
    } else {
      EXPECT_TRUE(parent->texts.empty()) << c.name;
    }
    EXPECT_EQ(window != nullptr, c.stays) << c.name;
  }
}

// Escape and the pane-click notice each end with the window deleted once Run handles the close.
TEST_F(BigWindowTest, EscapeAndPaneClicksClose) {
  struct Case {
    const char* name;
    std::function<void(BigTopicWindow&)> act;
  };
  const Case cases[] = {
      {"Escape",
       [](BigTopicWindow& w) {
         plat::SendMessage(w.Handle(), plat::msg::kKeyDown, plat::key::kEscape, 0);
       }},
      {"a pane click with notification",
       [](BigTopicWindow& w) { SendNotify(w.Handle(), big_notify::kPaneClicked, 0); }},
  };
  for (const Case& c : cases) {
    auto& big = Open<BigPictureWindow>("BIGPIC", "$pic,BIGPIC");
    ASSERT_EQ(big.ShowContext("$pic"), 1);
    c.act(big);
    Run();
    EXPECT_EQ(window, nullptr) << c.name;
  }
}

// The small table fits under 640 x 480 without a vertical scroller. The large table's 80 rows of
// 1080-pixel width take the whole work area and show both scrollers.
TEST_F(BigWindowTest, TablesFitOrTakeTheWorkAreaWithScrollers) {
  auto& small = Open<BigTableWindow>("BIGTABLE", "*small,BIGTABLE");
  EXPECT_EQ(small.Kind(), big_kind::kTable);
  ASSERT_EQ(small.ShowContext("*small"), 1);
  Run();
  plat::Rect frame = plat::WindowRect(small.Handle());
  EXPECT_LT(frame.Width(), 640);
  EXPECT_LT(frame.Height(), 480);
  EXPECT_FALSE(small.View()->VerticalScroller()->IsVisible());
  Snap("big_table_small");

  auto& large = Open<BigTableWindow>("BIGTABLE", "*large,BIGTABLE");
  ASSERT_EQ(large.ShowContext("*large"), 1);
  Run();
  frame = plat::WindowRect(large.Handle());
  plat::Rect work = plat::WorkArea();
  EXPECT_EQ(frame.Width(), work.Width());
  EXPECT_EQ(frame.Height(), work.Height());
  EXPECT_TRUE(large.View()->VerticalScroller()->IsVisible());
  EXPECT_TRUE(large.View()->HorizontalScroller()->IsVisible());
  Snap("big_table_large");
}

}  // namespace
}  // namespace lexo::testing
