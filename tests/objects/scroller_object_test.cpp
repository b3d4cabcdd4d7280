/*
 * Drives scroller objects on a dialog built from section SCROLL, checking the thumb arithmetic,
 * the actions, pointer presses with their timer-driven repeats, thumb drags, and the drawing of
 * plain and stretched tracks. The fixture writes the skins, opens the dialog and gives scroller V
 * a range of 0 to 100 with a page of 10, which most tests start from. Pointer positions are client
 * coordinates of the dialog, so each is the scroller's origin (10, 10) plus an offset inside it.
 * Notifications are read from the recording dialog's notes, which some tests clear before the step
 * they check.
 */
#include "objects/scroller_object.h"

#include <gtest/gtest.h>

#include "objects/object_fixture.h"

namespace lexo::testing {
namespace {

namespace action = scroller_action;

// Each part's skin has its own colour, so a pixel read tells which part was drawn there.
constexpr plat::Colour kTrack = 0xC0C0C0;
constexpr plat::Colour kStartCap = 0x0000FF;
constexpr plat::Colour kTileA = 0x00FF00;
constexpr plat::Colour kTileB = 0xFF0000;
constexpr plat::Colour kEndCap = 0x00FFFF;
constexpr plat::Colour kThumb = 0x202020;

// A vertical scroller 14 x 200 at (10, 10): arrows of 14 at both ends, a thumb of 20, a
// track from 14 to 186 (172 pixels, 152 free). The stretched one has caps of 4 and a tile of 32
// whose rows alternate in blocks of 4.
constexpr const char* kDescription = R"([SCROLL]
NOBJECT=6
OBJECTS=V,H,VS,JUMP,FULL,EMPTY
V="SCROLLV","V","",{10,10,24,210},{0,14,14,186},"track.bmp",,UP,,DN,TH
H="SCROLLH","H","",{40,10,240,24},{14,0,186,14},"track.bmp",,LT,,RT,THH
VS="SCROLLVS","VS","",{260,10,274,210},{0,14,14,186},4,32,4,"capped.bmp",,UP,,DN,TH
JUMP="SCROLLV","JUMP","",{300,10,314,210},{0,14,14,186},"track.bmp",,UP,,DN,TH
FULL="SCROLLV","FULL","",{330,10,344,50},{0,14,14,26},"track.bmp",,UP,,DN,TH
EMPTY="SCROLLH","EMPTY",""
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,186,14,200},"arrow.bmp",0,0
LT={0,0,14,14},"arrow.bmp",0,0
RT={186,0,200,14},"arrow.bmp",0,0
TH={0,14,14,34},"thumb.bmp",0,0
THH={14,0,34,14},"thumb.bmp",0,0
)";

class Scroller : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteSolidSkin(DataPath("track.bmp"), 200, 200, kTrack);
    // In capped.bmp, rows 0 to 3 are the start cap, rows 4 to 35 the tile in bands of four rows
    // alternating A and B, and rows 36 to 39 the end cap.
    WriteBmp(DataPath("capped.bmp"), 14, 40, [](int, int y) {
      if (y < 4) return kStartCap;
      if (y >= 36) return kEndCap;
      return ((y - 4) / 4) % 2 ? kTileB : kTileA;
    });
    // The arrow and thumb skins hold one face per column; the pixel reads below only check the
    // first arrow column, 0x808080.
    WriteColumnsSkin(DataPath("arrow.bmp"), 14, 14, {0x808080, 0x909090, 0xA0A0A0, 0xB0B0B0});
    WriteColumnsSkin(DataPath("thumb.bmp"), 20, 20, {kThumb, kThumb, kThumb, kThumb});
    WriteDescription(kDescription);
    Open("SCROLL");
    v = Find<ScrollerObject>("V");
    ASSERT_NE(v, nullptr);
    v->SetRange(0, 100, DrawContext::None());
    v->SetPageSize(10);
  }
  ScrollerObject* v = nullptr;
};

TEST_F(Scroller, ThumbStandsAtItsShareOfTheFreeLength) {
  struct Case {
    int minimum, maximum, position, offset;
  };
  // The offset is (position − minimum) × 152 ÷ (maximum − minimum), held within 0 to 152: 50 of
  // 100 gives 76, and 0 in -50 to 50 is half way, 76 again. An empty range such as 7 to 7 gives 0.
  // 1e9 × 152 is beyond a 32-bit int, so 76 there needs a wider product.
  const Case cases[] = {
      {0, 100, 0, 0},
      {0, 100, 50, 76},
      {0, 100, 100, 152},
      {0, 100, 150, 152},
      {-50, 50, 0, 76},
      {7, 7, 7, 0},
      {0, 100, -5, 0},
      // 64-bit: a range near the limits of int does not overflow the product.
      {0, 2000000000, 1000000000, 76},
  };
  for (const Case& c : cases) {
    v->SetRange(c.minimum, c.maximum, DrawContext::None());
    v->SetPosition(c.position, DrawContext::None());
    EXPECT_EQ(v->ThumbOffset(), c.offset) << c.minimum << ".." << c.maximum << " @" << c.position;
    // Thumb top in client coordinates: the scroller's top 10, plus the 14-pixel arrow, plus the
    // offset.
    EXPECT_EQ(v->ThumbRect().top, 10 + 14 + c.offset);
  }
}

TEST_F(Scroller, ActionsMoveWithinTheRange) {
  struct Case {
    int position, code, expected;
  };
  // Pages move by 10 and lines by 1, held within 0 to 100; 99 matches no action, so the position
  // stays at 50.
  const Case cases[] = {
      {50, action::kPageBack, 40},    {50, action::kPageForward, 60},   {50, action::kLineBack, 49},
      {50, action::kLineForward, 51}, {95, action::kPageForward, 100},  {5, action::kPageBack, 0},
      {0, action::kLineBack, 0},      {100, action::kLineForward, 100}, {50, 99, 50},
  };
  for (const Case& c : cases) {
    v->SetPosition(c.position, DrawContext::None());
    EXPECT_EQ(v->ActionPosition(c.code), c.expected) << c.position << " " << c.code;
    EXPECT_EQ(v->DoAction(c.code, DrawContext::None()), c.expected);
    EXPECT_EQ(v->LastAction(), c.code);
  }
  // A disabled scroller answers -1 to both calls.
  v->SetState(object_state::kDisabled, DrawContext::None());
  EXPECT_EQ(v->ActionPosition(action::kLineForward), -1);
  EXPECT_EQ(v->DoAction(action::kLineForward, DrawContext::None()), -1);
}

TEST_F(Scroller, PressesOnPartsAndTrackReportAndRepeatAfterTheDelay) {
  struct Case {
    const char* what;
    plat::Point at;  // relative to the scroller
    int start, first, lastAction;
  };
  // Points inside the scroller: y 193 is on the lower arrow (186 to 200) and y 7 on the upper one;
  // at position 50 the thumb spans 90 to 110, so y 170 is track after it and y 20 is track before
  // it.
  const Case cases[] = {
      {"line forward", {7, 193}, 50, 51, action::kLineForward},
      {"line back", {7, 7}, 50, 49, action::kLineBack},
      {"track after the thumb", {7, 170}, 50, 60, action::kPageForward},
      {"track before the thumb", {7, 20}, 50, 40, action::kPageBack},
  };
  for (const Case& c : cases) {
    v->SetPosition(c.start, DrawContext::Own());
    dialog->notes.clear();
    plat::Point at{10 + c.at.x, 10 + c.at.y};
    Press(at);
    EXPECT_EQ(v->GetPosition(), c.first) << c.what;
    EXPECT_EQ(v->LastAction(), c.lastAction) << c.what;
    ASSERT_GE(dialog->notes.size(), 2u) << c.what;
    // 20 comes before 2, so that the repeat delay starts after the first step.
    auto codes = dialog->Codes();
    auto moved = std::find(codes.begin(), codes.end(), notify::kScrollerMoved);
    auto delay = std::find(codes.begin(), codes.end(), notify::kStartRepeatDelay);
    EXPECT_LT(moved - codes.begin(), delay - codes.begin()) << c.what;
    // 400 ms falls short of the 500 ms repeat delay; 200 ms more passes it, so by then a second
    // step must have been taken.
    Wait(400);
    EXPECT_EQ(v->GetPosition(), c.first) << c.what << ": no repeat before 500 ms";
    Wait(200);
    EXPECT_NE(v->GetPosition(), c.first) << c.what << ": repeats after the delay";
    Release(at);
    EXPECT_TRUE(dialog->Saw(notify::kStopTimers)) << c.what;
    // After the release, a further 200 ms must not move the position.
    int stopped = v->GetPosition();
    Wait(200);
    EXPECT_EQ(v->GetPosition(), stopped) << c.what;
  }
}

TEST_F(Scroller, TrackRepeatStopsWhenTheThumbReachesThePointer) {
  v->SetPosition(0, DrawContext::Own());
  // Client y 130 is 106 pixels into the track. Each page moves the thumb about 15 pixels, and
  // repeating stops once the thumb spans the pointer, well before the maximum.
  Press({17, 10 + 120});
  Wait(2000);
  // The thumb (20 long) now covers the pointer: a further page would pass it.
  plat::Rect thumb = v->ThumbRect();
  EXPECT_LE(thumb.top, 130);
  EXPECT_GT(v->GetPosition(), 40);
  EXPECT_LT(v->GetPosition(), 100);
  Release({17, 130});
}

TEST_F(Scroller, NothingIsReportedWithoutARange) {
  v->SetRange(5, 5, DrawContext::Own());
  // Upper arrow, lower arrow and track: with a range of 5 to 5, none of them moves the position or
  // sends kScrollerMoved.
  for (plat::Point p : {plat::Point{17, 17}, plat::Point{17, 203}, plat::Point{17, 150}}) {
    Click(p);
  }
  EXPECT_EQ(v->GetPosition(), 5);
  EXPECT_EQ(v->ThumbOffset(), 0);
  EXPECT_FALSE(dialog->Saw(notify::kScrollerMoved));
}

TEST_F(Scroller, ThumbDragFollowsThePointerAndGoesBackWhenFarAcross) {
  v->SetPosition(0, DrawContext::Own());
  // Five pixels into the thumb, which starts at client y 24 at position 0.
  plat::Point grab{17, 10 + 14 + 5};
  Press(grab);
  EXPECT_EQ(v->DragMode(), scroller_drag::kThumb);
  EXPECT_EQ(v->LastAction(), action::kThumbDrag);
  // 76 of the 152 free pixels is half the range, 50; the pointer's offset inside the thumb is
  // kept.
  Move({17, grab.y + 76});
  EXPECT_EQ(v->GetPosition(), 50);
  EXPECT_TRUE(dialog->Saw(notify::kScrollerMoved));
  Move({17, grab.y + 1000});
  EXPECT_EQ(v->GetPosition(), 100) << "past the track's end";
  // Three thicknesses (42 px) away across is still a drag; further returns to the start.
  Move({17 + 40, grab.y + 76});
  EXPECT_EQ(v->GetPosition(), 50);
  // The scroller's right edge is at x 24: x 57 is 33 away, within 42, while x 67 is 43 away, past
  // it, so the position goes back to 0, where it stood at the press.
  Move({10 + 14 + 43, grab.y + 76});
  EXPECT_EQ(v->GetPosition(), 0);
  // Coming back within reach resumes the drag, and 152 pixels down is the end of the free length.
  Move({17, grab.y + 152});
  Release({17, grab.y + 152});
  EXPECT_EQ(v->GetPosition(), 100);
  EXPECT_EQ(v->ThumbOffset(), 152);
  EXPECT_FALSE(dialog->Saw(notify::kStopTimers)) << "a thumb drag stops no timers";
}

TEST_F(Scroller, HorizontalScrollerWorksAlongX) {
  auto* h = Find<ScrollerObject>("H");
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(h->IsVertical());
  h->SetRange(0, 10, DrawContext::Own());
  // H spans x 40 to 240, so x 233 is 193 in, on the right arrow, one line forward; x 210 is on the
  // track after the thumb, which at position 1 starts at 14 + 15.
  Click({40 + 193, 17});
  EXPECT_EQ(h->GetPosition(), 1);
  Click({40 + 170, 17});
  EXPECT_EQ(h->GetPosition(), 2) << "a page of 1";
  // Thumb at 2 of 10: 40 + 14 + 152 × 2 ÷ 10 = 84.
  EXPECT_EQ(h->ThumbRect().left, 40 + 14 + 152 * 2 / 10);
}

// A thumb as long as its track, and an empty track, divide by nothing.
TEST_F(Scroller, NoFreeLengthGivesTheMinimum) {
  auto* full = Find<ScrollerObject>("FULL");
  ASSERT_NE(full, nullptr);
  // FULL is 40 tall, which leaves a 12-pixel track for a 20-pixel thumb, so there is no free
  // length.
  ASSERT_EQ(full->TrackLength(), 12);
  ASSERT_EQ(full->ThumbLength(), 20);
  full->SetRange(3, 9, DrawContext::Own());
  full->SetPosition(9, DrawContext::Own());
  EXPECT_EQ(full->ThumbOffset(), 0);
  // Pressing the thumb and dragging gives the minimum, 3, rather than a division by zero.
  Press({337, 10 + 14 + 2});
  Move({337, 10 + 40});
  EXPECT_EQ(full->GetPosition(), 3);
  Release({337, 50});

  auto* jump = Find<ScrollerObject>("JUMP");
  ASSERT_NE(jump, nullptr);
  // With kJumpToPointer a track press sets the position from the pointer: 86 of 172 pixels is 50.
  jump->SetKind(scroller_kind::kV | scroller_kind::kJumpToPointer);
  jump->SetRange(0, 100, DrawContext::Own());
  Click({307, 10 + 14 + 86});
  EXPECT_EQ(jump->GetPosition(), 50) << "half way down the 172-pixel track";
  // An empty track rectangle: the thumb stays at the start, whatever the position.
  jump->MoveSize(300, 10, 14, 28, DrawContext::Own());
  ASSERT_EQ(jump->TrackLength(), 0);
  jump->SetRange(20, 80, DrawContext::Own());
  jump->SetPosition(70, DrawContext::Own());
  EXPECT_EQ(jump->ThumbOffset(), 0);
  EXPECT_EQ(jump->GetPosition(), 70);
}

TEST_F(Scroller, StretchedTrackKeepsItsCapsWhenTaller) {
  auto* vs = Find<ScrollerObject>("VS");
  ASSERT_NE(vs, nullptr);
  vs->SetRange(0, 100, DrawContext::Own());
  vs->SetPosition(100, DrawContext::Own());  // the thumb out of the way at the bottom
  // At 200 and at 260 pixels tall the start cap keeps its 4 rows and the tile repeats every 32
  // rows, so row 36 is tile A again; the skin is not scaled as a whole.
  for (int height : {200, 260}) {
    vs->MoveSize(260, 10, 14, height, DrawContext::Own());
    plat::headless::RunPending();
    int top = 10 + 14;
    // This is the thumb's top at position 100.
    int bottom = 10 + height - 14 - 20;  // above the thumb at the end of the track
    EXPECT_EQ(Pixel({265, top}), kStartCap) << height;
    EXPECT_EQ(Pixel({265, top + 3}), kStartCap) << height;
    EXPECT_EQ(Pixel({265, top + 4}), kTileA) << height;
    EXPECT_EQ(Pixel({265, top + 8}), kTileB) << height;
    EXPECT_EQ(Pixel({265, top + 36}), kTileA) << height << ": the tile repeats";
    // The end cap sits at the track's far end, under the thumb; check the row above it is tile.
    EXPECT_NE(Pixel({265, bottom - 1}), kStartCap) << height;
    EXPECT_EQ(vs->TrackLength(), height - 28);
  }
  // With the thumb moved to the top, the 4-row end cap shows just above the lower arrow, which
  // begins at end.
  vs->SetPosition(0, DrawContext::Own());
  plat::headless::RunPending();
  int end = 10 + 260 - 14;
  EXPECT_EQ(Pixel({265, end - 1}), kEndCap);
  EXPECT_EQ(Pixel({265, end - 4}), kEndCap);
  EXPECT_NE(Pixel({265, end - 5}), kEndCap);
  Shoot("scroller_stretched");
}

TEST_F(Scroller, AbsentDescriptionIsAnInertVerticalScroller) {
  auto* empty = Find<ScrollerObject>("EMPTY");
  ASSERT_NE(empty, nullptr);
  // EMPTY names only its class and name and has no bounds: it ignores the range, stays at 0,
  // answers -1 to actions and takes no press.
  EXPECT_FALSE(empty->IsDescribed());
  EXPECT_TRUE(empty->IsVertical());
  empty->SetRange(0, 10, DrawContext::Own());
  empty->SetPosition(5, DrawContext::Own());
  EXPECT_EQ(empty->GetPosition(), 0);
  EXPECT_EQ(empty->ActionPosition(action::kLineForward), -1);
  EXPECT_EQ(empty->MouseDown(0, 0, dialog->Handle(), 1), 0);
}

TEST_F(Scroller, DrawsTrackArrowsAndThumb) {
  v->SetPosition(50, DrawContext::Own());
  plat::headless::RunPending();
  // The first face column of arrow.bmp on both arrows, the thumb's middle at offset 76 + 10, and
  // the bare track 40 pixels in, before the thumb.
  EXPECT_EQ(Pixel({17, 10 + 5}), 0x808080u) << "line back arrow";
  EXPECT_EQ(Pixel({17, 10 + 195}), 0x808080u) << "line forward arrow";
  EXPECT_EQ(Pixel({17, 10 + 14 + 76 + 10}), kThumb);
  EXPECT_EQ(Pixel({17, 10 + 14 + 40}), kTrack);
  Shoot("scroller_plain");
}

}  // namespace
}  // namespace lexo::testing
