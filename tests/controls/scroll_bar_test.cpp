// The skinned scroll bars: ScrollBar geometry (with bars too short to move), its codes, page
// repeat and short descriptions; ObjectScrollBar showing, hiding and repeating.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "objects/scroller_object.h"
#include "plat/profile.h"
#include "plat/scroll_bar.h"

namespace lexo::testing {
namespace {

namespace sc = plat::scroll_code;

// Fixture for the skinned bars: it owns at most one ScrollBar and one ObjectScrollBar, and their
// scroll messages and notices reach listOwner_, where the tests read them back.
class ScrollBarTest : public ControlsTest {
 protected:
  // Releases both bars before the base fixture's teardown runs.
  void TearDown() override {
    bar_.reset();
    object_.reset();
    ControlsTest::TearDown();
  }

  // A vertical bar `length` high with arrows `a1` and `a2` and a thumb `t` long.
  ScrollBar& MakeBar(int length, int a1 = 14, int a2 = 14, int t = 20) {
    // One bitmap is written for each of the three part sizes. A size of 0 or less writes no file,
    // so its name in the description points at nothing.
    for (int size : {a1, a2, t}) {
      if (size > 0) ButtonSkin("part" + std::to_string(size) + ".bmp", 14, size, 0x404080);
    }
    bar_ = std::make_unique<ScrollBar>(listOwner_->Handle(), 5, plat::CursorShape::Arrow,
                                       std::nullopt, true, folder_->Path());
    // The first four fields are the placement x, y, width and height, so the bar is 14 wide and
    // `length` high. The file names follow in the order first arrow, second arrow, thumb, track.
    std::string text = "20,10,14," + std::to_string(length) + ",1,\"part" + std::to_string(a1) +
                       ".bmp\",\"part" + std::to_string(a2) + ".bmp\",\"part" + std::to_string(t) +
                       ".bmp\",\"sb_tr.bmp\"";
    EXPECT_EQ(bar_->Describe(text.c_str()), 1);
    bar_->SetActive(1);
    bar_->Show(static_cast<int>(plat::ShowMode::ShowNoActivate));
    Run();
    return *bar_;
  }
  std::vector<Heard> Scrolls() const { return listOwner_->Of(plat::msg::kVerticalScroll); }
  // The x of 7 is half the 14-pixel bar width. The thumb rectangle is mapped into the bar's client
  // coordinates so it can be fed to MoveTo and Press on the bar.
  plat::Point ThumbCentre() const {
    plat::Rect thumb = plat::MapRect({}, bar_->Handle(), plat::WindowRect(bar_->Thumb()->Handle()));
    return {thumb.left + 7, thumb.top + thumb.Height() / 2};
  }

  std::unique_ptr<ScrollBar> bar_;
  std::unique_ptr<ObjectScrollBar> object_;
};

// ---- geometry ----

struct GeometryCase {
  const char* name;
  int length, a1, a2, thumb;
  int minimum, maximum, position;
  // This counts from the top of the bar, so it includes the first arrow's length.
  int offset;        // where the thumb stands
  int dragTo;        // a thumb offset from the first arrow's end ...
  int dragPosition;  // ... and the position it gives
};

class Geometry : public ScrollBarTest, public ::testing::WithParamInterface<GeometryCase> {};

// With the three part lengths subtracted from `length`, the rest is the free track. The offset
// comes from position times free length over the range, truncated, and PositionOfOffset runs the
// other way.
TEST_P(Geometry, ThumbOffsetAndPositionFromAnOffset) {
  const GeometryCase& c = GetParam();
  ScrollBar& bar = MakeBar(c.length, c.a1, c.a2, c.thumb);
  bar.SetRange(c.minimum, c.maximum);
  bar.SetPos(c.position);
  EXPECT_EQ(bar.ThumbOffset(), c.offset) << c.name;
  EXPECT_EQ(bar.Thumb()->Place().y, c.offset) << c.name;
  EXPECT_EQ(bar.PositionOfOffset(c.dragTo), c.dragPosition) << c.name;
}

// Truncation works both ways. Position 3 gives 3 × 15.2 = 45.6, so the offset is 45; offset 44
// gives 44 / 15.2 = 2.89, so the position is 2. For uneven arrows the free length is 200 − 10 − 30
// − 20 = 140 over 14, a scale of 10: position 7 sits at 10 + 70, and offset 139 gives 13.
const GeometryCase kGeometryCases[] = {
    // Free length 200 - 14 - 14 - 20 = 152; over a range of 10 the scale is 15.2.
    {"middle", 200, 14, 14, 20, 0, 10, 5, 14 + 76, 76, 5},
    {"truncated", 200, 14, 14, 20, 0, 10, 3, 14 + 45, 44, 2},
    {"end", 200, 14, 14, 20, 0, 10, 10, 14 + 152, 152, 10},
    {"a range of 0 counts as 1", 200, 14, 14, 20, 4, 4, 4, 14 + 608, 30, 4},
    {"the offset uses the position, not its distance from the start", 200, 14, 14, 20, 2, 12, 5,
     14 + 76, 0, 2},
    {"uneven arrows", 200, 10, 30, 20, 0, 14, 7, 10 + 70, 139, 13},
    // No free length leaves the thumb after the first arrow and every offset at the start.
    {"exactly arrows and thumb", 48, 14, 14, 20, 0, 10, 5, 14, 30, 0},
    {"shorter than arrows and thumb", 30, 14, 14, 20, 3, 10, 5, 14, 7, 3},
    {"no room at all", 0, 14, 14, 20, 0, 100, 50, 14, -3, 0},
    {"a range the wrong way round", 200, 14, 14, 20, 10, 0, 5, 14, 40, 10},
};

INSTANTIATE_TEST_SUITE_P(ScrollBar, Geometry, ::testing::ValuesIn(kGeometryCases));

// End to end: dragging the thumb of a bar with no room reports the start, and nothing is
// converted from an infinite or undefined value on the way.
TEST_F(ScrollBarTest, DraggingTheThumbOfABarWithoutRoomGivesTheStart) {
  // Length 48 leaves exactly no free track and 40 leaves less than none. Every message of the drag
  // must still carry the minimum, 2.
  for (int length : {48, 40}) {
    ScrollBar& bar = MakeBar(length);
    bar.SetRange(2, 9);
    bar.SetPos(6);
    listOwner_->heard.clear();
    plat::Point grab = ThumbCentre();
    MoveTo(bar.Handle(), grab);
    Press(bar.Handle(), grab);
    MoveTo(bar.Handle(), {grab.x, grab.y + 30});
    Release(bar.Handle(), {grab.x, grab.y + 30});
    auto scrolls = Scrolls();
    ASSERT_FALSE(scrolls.empty()) << length;
    for (const Heard& h : scrolls) EXPECT_EQ(plat::ScrollPositionOf(h.first), 2) << length;
    EXPECT_EQ(plat::ScrollCodeOf(scrolls.back().first), sc::kThumbPosition);
    EXPECT_EQ(bar.GetPos(), 2);
  }
}

// ---- codes ----

TEST_F(ScrollBarTest, ArrowsAtTheEndsSendNothing) {
  // The position starts at the bottom of the range, so the first click on the up arrow has nowhere
  // to go and sends nothing.
  ScrollBar& bar = MakeBar(200);
  bar.SetRange(0, 3);
  plat::Point up{7, 7};
  plat::Point down{7, 193};
  Click(bar.Handle(), up);
  EXPECT_TRUE(Scrolls().empty());
  Click(bar.Handle(), down);
  Click(bar.Handle(), down);
  auto scrolls = Scrolls();
  ASSERT_EQ(scrolls.size(), 2u);
  // The first step down goes from 0 to 1. Its message carries the new position and the bar's own
  // handle as the second parameter.
  EXPECT_EQ(scrolls[0], (Heard{plat::msg::kVerticalScroll, plat::ScrollParam(sc::kLineDown, 1),
                               plat::WindowParam(bar.Handle())}));
  EXPECT_EQ(plat::ScrollPositionOf(scrolls[1].first), 2);
  // At the top of the range, 3, the down arrow is silent. The up arrow then moves the bar itself
  // to 2.
  bar.SetPos(3);
  listOwner_->heard.clear();
  Click(bar.Handle(), down);
  EXPECT_TRUE(Scrolls().empty());
  Click(bar.Handle(), up);
  ASSERT_EQ(Scrolls().size(), 1u);
  EXPECT_EQ(Scrolls()[0].first, plat::ScrollParam(sc::kLineUp, 2));
  EXPECT_EQ(bar.GetPos(), 2);
}

TEST_F(ScrollBarTest, PageCodesLeaveThePositionToTheOwner) {
  ScrollBar& bar = MakeBar(200);
  bar.SetRange(0, 10);
  bar.SetPos(5);  // thumb at 90 to 110
  // The thumb spans 90 to 110. A click at 40 falls on the track above it and a click at 150 on the
  // track below it.
  Click(bar.Handle(), {7, 40});
  Click(bar.Handle(), {7, 150});
  auto scrolls = Scrolls();
  ASSERT_EQ(scrolls.size(), 2u);
  EXPECT_EQ(scrolls[0].first, plat::ScrollParam(sc::kPageUp, 5));
  EXPECT_EQ(scrolls[1].first, plat::ScrollParam(sc::kPageDown, 5));
  // A page code carries the current position and does not change it: the owner has to move the
  // bar.
  EXPECT_EQ(bar.GetPos(), 5);
}

TEST_F(ScrollBarTest, ADragSendsAThumbTrackPerMoveAndOnePositionAtTheEnd) {
  ScrollBar& bar = MakeBar(200);
  bar.SetRange(0, 10);
  plat::Point grab = ThumbCentre();
  MoveTo(bar.Handle(), grab);
  Press(bar.Handle(), grab);
  for (int step = 1; step <= 4; ++step) {
    // Each 19-pixel step is a quarter of 76, and 76 pixels at a scale of 15.2 is five positions.
    MoveTo(bar.Handle(), {grab.x, grab.y + 19 * step});
    // The owner's updates during the drag do not move the thumb.
    bar.SetPos(0);
    EXPECT_TRUE(bar.Dragging());
  }
  Release(bar.Handle(), {grab.x, grab.y + 76});
  std::vector<std::uint32_t> codes;
  for (const Heard& h : Scrolls()) codes.push_back(plat::ScrollCodeOf(h.first));
  // There are four track codes, one per move, and a single position code on release.
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{5, 5, 5, 5, 4}));
  EXPECT_EQ(plat::ScrollPositionOf(Scrolls().back().first), 5);
  EXPECT_FALSE(bar.Dragging());
}

TEST_F(ScrollBarTest, PositionsAboveTheWordAreCutInTheMessageOnly) {
  ScrollBar& bar = MakeBar(200);
  bar.SetRange(0, 100000);
  bar.SetPos(70000);
  Click(bar.Handle(), {7, 193});
  ASSERT_EQ(Scrolls().size(), 1u);
  // Only the low 16 bits of the position fit in the message, but GetPos still returns the full
  // value.
  EXPECT_EQ(plat::ScrollPositionOf(Scrolls()[0].first), 70001 & 0xFFFF);
  EXPECT_EQ(bar.GetPos(), 70001);
}

// ---- page repeat ----

TEST_F(ScrollBarTest, AHeldTrackPagesEvery100MsUntilTheThumbPassesThePointer) {
  ScrollBar& bar = MakeBar(200);
  // The free length is 152 over a range of 20, a scale of 7.6.
  bar.SetRange(0, 20);  // scale 7.6
  listOwner_->onHeard = [&](const Heard& h) {
    std::uint32_t code = plat::ScrollCodeOf(h.first);
    // The owner steps the bar by 3 per page down, so the thumb creeps toward the pointer.
    if (code == sc::kPageDown) bar.SetPos(bar.GetPos() + 3);
  };
  Press(bar.Handle(), {7, 150});
  EXPECT_EQ(Scrolls().size(), 1u);  // at once
  Wait(90);
  EXPECT_EQ(Scrolls().size(), 1u);
  Wait(20);
  EXPECT_EQ(Scrolls().size(), 2u);
  Wait(1000);
  // Positions 0, 3, 6, 9, 12, 15 paged; at 18 the thumb (150 to 170) has reached the pointer.
  EXPECT_EQ(Scrolls().size(), 6u);
  EXPECT_EQ(bar.GetPos(), 18);
  Release(bar.Handle(), {7, 150});
}

TEST_F(ScrollBarTest, PageRepeatStopsWhenThePointerLeaves) {
  ScrollBar& bar = MakeBar(200);
  bar.SetRange(0, 20);
  bar.SetPos(20);
  // The thumb sits at the far end, 166 to 186, so y 40 is track above it. No one moves the bar, so
  // the thumb never reaches the pointer.
  Press(bar.Handle(), {7, 40});
  Wait(250);
  // The three page-ups come at once, after 100 ms and after 200 ms.
  EXPECT_EQ(Scrolls().size(), 3u);
  for (const Heard& h : Scrolls()) EXPECT_EQ(plat::ScrollCodeOf(h.first), sc::kPageUp);
  // x 60 lies outside the 14-pixel-wide bar. Once the pointer is there, no more ticks page even
  // though the button is still held.
  plat::headless::MovePointer(OnScreen(bar.Handle(), {60, 40}));
  Wait(500);
  EXPECT_EQ(Scrolls().size(), 3u);
  Release(bar.Handle(), {60, 40});
}

// ---- descriptions ----

TEST_F(ScrollBarTest, ADescriptionEndingEarlyKeepsWhatItMade) {
  bar_ = std::make_unique<ScrollBar>(listOwner_->Handle(), 5, plat::CursorShape::Arrow,
                                     plat::Placement{1, 2, 3, 4}, true, folder_->Path());
  // Null or empty text is refused, and the placement given at construction is kept.
  EXPECT_EQ(bar_->Describe(nullptr), 0);
  EXPECT_EQ(bar_->Describe(""), 0);
  // Two fields are accepted but do not replace the placement. Four are needed for it to change.
  EXPECT_EQ(bar_->Describe("30,40"), 1);
  EXPECT_EQ(bar_->GetPlacement(), (plat::Placement{1, 2, 3, 4}));
  EXPECT_EQ(bar_->Describe("30,40,14,120,1,\"sb_up.bmp\""), 1);
  EXPECT_EQ(bar_->GetPlacement(), (plat::Placement{30, 40, 14, 120}));
  EXPECT_EQ(plat::WindowRect(bar_->Handle()).Height(), 120);
  ASSERT_TRUE(bar_->UpArrow());
  EXPECT_EQ(bar_->UpArrow()->Place(), (plat::Placement{0, 0, 14, 14}));
  EXPECT_FALSE(bar_->DownArrow());
  EXPECT_FALSE(bar_->Thumb());
  EXPECT_FALSE(bar_->HasTrack());
  // A thumb without both arrows gets no track margins.
  EXPECT_EQ(bar_->Describe("30,40,14,120,1,\"sb_up.bmp\",,\"sb_th.bmp\""), 1);
  EXPECT_FALSE(bar_->DownArrow());
  EXPECT_FALSE(bar_->Thumb());
  EXPECT_EQ(bar_->Describe("30,40,14,120,1,\"sb_up.bmp\",\"sb_dn.bmp\",\"sb_th.bmp\""), 1);
  ASSERT_TRUE(bar_->Thumb());
  // The down arrow sits at 120 − 14. With no track bitmap named, HasTrack stays false even though
  // a thumb exists.
  EXPECT_EQ(bar_->DownArrow()->Place(), (plat::Placement{0, 106, 14, 14}));
  EXPECT_EQ(bar_->Thumb()->TrackStart(), 14);
  EXPECT_EQ(bar_->Thumb()->TrackEnd(), 14);
  EXPECT_FALSE(bar_->HasTrack());
}

TEST_F(ScrollBarTest, TheTrackIsTiledBetweenTheArrows) {
  WriteBmp(Data("striped.bmp"), 14, 8,
           [](int, int y) { return y < 4 ? plat::Colour{0x2020A0} : plat::Colour{0xA02020}; });
  bar_ = std::make_unique<ScrollBar>(listOwner_->Handle(), 5, plat::CursorShape::Arrow,
                                     std::nullopt, true, folder_->Path());
  bar_->Describe("20,10,14,120,1,\"sb_up.bmp\",\"sb_dn.bmp\",\"sb_th.bmp\",\"striped.bmp\"");
  bar_->SetRange(0, 10);
  bar_->SetPos(10);  // the thumb at the far end, out of the way
  bar_->Show(static_cast<int>(plat::ShowMode::ShowNoActivate));
  Run();
  // The strip is tiled from y 14, just below the up arrow. Its 8 rows give blue at 14 to 17, red
  // at 18 to 21, blue again at 22, and blue at 62 = 14 + 6 × 8.
  EXPECT_EQ(At(bar_->Handle(), {3, 14}), 0x2020A0u);
  EXPECT_EQ(At(bar_->Handle(), {3, 18}), 0xA02020u);
  EXPECT_EQ(At(bar_->Handle(), {3, 22}), 0x2020A0u);
  EXPECT_EQ(At(bar_->Handle(), {3, 62}), 0x2020A0u);
}

// ---- the object scroll bar ----

constexpr const char* kObjectDescription = R"([SCROLLER]
SC_EXPL={0,0,14,193},{0,14,14,179},0,64,0,"capped.bmp",,BS_LU,,BS_LD,BS_R
[BUTTON]
BS_LU={0,0,14,14},"arrow.bmp",0,0
BS_LD={0,179,14,193},"arrow.bmp",0,0
BS_R={0,14,14,34},"thumb.bmp",0,0
)";

class ObjectBarTest : public ScrollBarTest {
 protected:
  // Writes the skins and the profile, then builds the bar from the SC_EXPL value read back through
  // the same profile path, as an explorer would.
  void SetUp() override {
    ScrollBarTest::SetUp();
    WriteFaceSkin(Data("arrow.bmp"), 14, 14, 4);
    WriteFaceSkin(Data("thumb.bmp"), 14, 20, 4);
    Solid("capped.bmp", 14, 64, kit::kTrack);
    WriteDescription(Description(), kObjectDescription);
    std::string value = plat::Profile(Description()).ReadString("SCROLLER", "SC_EXPL", "", 512);
    object_ = std::make_unique<ObjectScrollBar>(listOwner_->Handle(), value, Description(),
                                                folder_->Path(), 200, 0, 14, 193);
    object_->SetActive(1);
  }
  // Collects the first parameter of each WM_XNOTIFY the owner heard, in order.
  std::vector<int> Notices() const {
    std::vector<int> out;
    for (const Heard& h : listOwner_->Of(WM_XNOTIFY)) out.push_back(static_cast<int>(h.first));
    return out;
  }
};

TEST_F(ObjectBarTest, ItShowsAndHidesOnceAPerChangeWithItsWidth) {
  EXPECT_FALSE(object_->Shown());
  EXPECT_FALSE(plat::IsWindowVisible(object_->Handle()));
  // An empty range while the bar is hidden sends no notice. Shown and hidden are each reported
  // once per change, not once per call: 0–5 then 0–9 notify once, and so do 0–0 then 3–3.
  object_->SetRange(0, 0);
  EXPECT_TRUE(Notices().empty());
  object_->SetRange(0, 5);
  object_->SetRange(0, 9);
  EXPECT_TRUE(plat::IsWindowVisible(object_->Handle()));
  object_->SetRange(0, 0);
  object_->SetRange(3, 3);
  EXPECT_EQ(Notices(),
            (std::vector<int>{list_notify::kScrollBarShown, list_notify::kScrollBarHidden}));
  // The second parameter of every notice is the bar's width, 14, the room the owner gives or takes
  // back.
  for (const Heard& h : listOwner_->Of(WM_XNOTIFY)) EXPECT_EQ(h.second, 14);
  EXPECT_FALSE(plat::IsWindowVisible(object_->Handle()));
}

TEST_F(ObjectBarTest, AHeldArrowRepeatsAfterTheDelayAndStopsOnRelease) {
  object_->SetRange(0, 100);
  listOwner_->heard.clear();
  // y 186 lies inside the down arrow's 179 to 193 rectangle from BS_LD.
  plat::Point down{7, 186};
  MoveTo(object_->Handle(), down);
  Press(object_->Handle(), down);
  // The press itself steps once. The repeat waits until the delay runs out, so at 450 ms the
  // position is still 1.
  EXPECT_EQ(object_->Position(), 1);
  EXPECT_EQ(Notices(), (std::vector<int>{notify::kScrollerMoved}));
  Wait(450);
  EXPECT_EQ(object_->Position(), 1);
  Wait(150);  // past 500 ms the repeat ticks run
  EXPECT_GT(object_->Position(), 2);
  Release(object_->Handle(), down);
  int stopped = object_->Position();
  Wait(1000);
  EXPECT_EQ(object_->Position(), stopped);
  // The release also gives up the mouse capture taken for the press.
  EXPECT_EQ(plat::CaptureWindow() == object_->Handle(), false);
}

TEST_F(ObjectBarTest, AThumbDragLeavesNoRepeatRunning) {
  object_->SetRange(0, 100);
  plat::Rect thumb = object_->Scroller()->ThumbRect();
  plat::Point grab{7, thumb.top + 5};
  MoveTo(object_->Handle(), grab);
  Press(object_->Handle(), grab);
  MoveTo(object_->Handle(), {7, grab.y + 40});
  Release(object_->Handle(), {7, grab.y + 40});
  int position = object_->Position();
  EXPECT_GT(position, 0);
  listOwner_->heard.clear();
  // After a drag only the release's effect stays. A timer still running would keep moving the
  // position or keep sending notices here.
  Wait(1500);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(object_->Position(), position);
}

}  // namespace
}  // namespace lexo::testing
