/*
 * Opens one dialog of three frames and four range selectors, paints it, and checks pixels, the
 * mapping from pixel to value, dragging and notifications. It checks them against skins and mark
 * files the fixture writes first, since Open reads the files the description names. Range
 * positions are relative to TrackRect, so presses and pixel probes add track.left and track.top.
 * The last test checks the fixed-size record layout of the mark files.
 */
#include <gtest/gtest.h>

#include "objects/frame_object.h"
#include "objects/object_fixture.h"
#include "objects/range_object.h"
#include "objects/record_file.h"
#include "objects/record_files.h"

namespace lexo::testing {
namespace {

constexpr plat::Colour kBack = 0xC08040;
constexpr plat::Colour kRing = 0x0000C0;
constexpr plat::Colour kTop = 0x00C000;
constexpr plat::Colour kMiddle = 0xC0C000;
constexpr plat::Colour kBottom = 0xC000C0;
constexpr plat::Colour kTrack = 0xE0E0E0;
constexpr plat::Colour kRange = 0x40A0F0;

// PLAIN, RING and TALL use frame styles 0, 1 and 2. Each BOUNDS selector reads its marks from its
// own .dat file over a track 200 pixels wide, or 160 for SAME.
constexpr const char* kDescription = R"([FRAMES]
BACKGROUND=bk.bmp
NOBJECT=7
OBJECTS=PLAIN,RING,TALL,SCALE,NONE,ONE,SAME
PLAIN="FRAME","PLAIN","",{10,10,60,60},"ring.bmp",0
RING="FRAME","RING","",{70,10,170,110},"ring.bmp",1,8,10,10,8
TALL="FRAME","TALL","",{180,10,200,150},"tall.bmp",2,5,10,5
SCALE="BOUNDS","SCALE","",{10,160,210,190},{0,5,200,25},"track.bmp","range.bmp","scale.dat"
NONE="BOUNDS","NONE","",{10,200,210,230},{0,5,200,25},"track.bmp","range.bmp","none.dat"
ONE="BOUNDS","ONE","",{10,240,210,270},{0,5,200,25},"track.bmp","range.bmp","one.dat"
SAME="BOUNDS","SAME","",{220,160,380,190},{0,5,160,25},"track.bmp","range.bmp","same.dat"
)";

class FrameAndRange : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteSolidSkin(DataPath("bk.bmp"), 400, 300, kBack);
    WriteSolidSkin(DataPath("ring.bmp"), 40, 40, kRing);
    // Bands of 5, 10 and 5 rows, the same counts TALL gives after its style, so each band of the
    // stretched frame shows by its colour.
    WriteBmp(DataPath("tall.bmp"), 20, 20, [](int, int y) {
      return y < 5 ? kTop : y < 15 ? kMiddle : kBottom;
    });
    WriteSolidSkin(DataPath("track.bmp"), 200, 30, kTrack);
    WriteSolidSkin(DataPath("range.bmp"), 200, 30, kRange);
    // Marks at 20, 100 and 180 pixels for 1900, 1950 and 2000.
    WriteRecordFile(DataPath("scale.dat"), {{20, 0, "1900"}, {100, 0, "1950"}, {180, 0, "2000"}});
    WriteRecordFile(DataPath("one.dat"), {{50, 0, "1960"}});
    // Two marks on one pixel and two marks with one value.
    WriteRecordFile(
        DataPath("same.dat"),
        {{10, 0, "1900"}, {60, 0, "1950"}, {60, 0, "1960"}, {120, 0, "1960"}, {150, 0, "2000"}});
  }
};

TEST_F(FrameAndRange, FramesDrawTheirStylesAndTheRingLeavesItsInside) {
  WriteDescription(kDescription);
  Open("FRAMES");
  dialog->Invalidate(nullptr, true);
  Run();
  EXPECT_EQ(Pixel({30, 30}), kRing) << "style 0";
  // The edge probes sit 2 or 3 pixels inside RING's {70,10,170,110}, while (120,60) is far from
  // every edge, so the ring skin must cover the border and leave the middle to the dialog.
  EXPECT_EQ(Pixel({72, 50}), kRing) << "left side";
  EXPECT_EQ(Pixel({167, 50}), kRing) << "right side";
  EXPECT_EQ(Pixel({120, 12}), kRing) << "top edge";
  EXPECT_EQ(Pixel({120, 107}), kRing) << "bottom edge";
  EXPECT_EQ(Pixel({120, 60}), kBack) << "the dialog's background inside the ring";
  // TALL is 140 pixels high over a 20-row skin: y=12 must be in the top band, y=147 in the bottom
  // band, and y=80 in the middle band, which has to fill the height between them.
  EXPECT_EQ(Pixel({190, 12}), kTop);
  EXPECT_EQ(Pixel({190, 80}), kMiddle);
  EXPECT_EQ(Pixel({190, 147}), kBottom);
  Shoot("frames");
}

// With no, one, or equal marks the range stays on the track and nothing divides by 0.
TEST_F(FrameAndRange, InterpolationNeverLeavesTheTrack) {
  WriteDescription(kDescription);
  Open("FRAMES");
  struct Case {
    const char* name;
    int pressX;  // in the track
    int setStart, setEnd;
  };
  // Every selector gets a press at pixel 60. SAME also gets 61, just past its two marks at 60, and
  // 90, between its 1960 marks at 60 and 120.
  const Case cases[] = {
      {"SCALE", 60, 1925, 1990}, {"NONE", 60, 1925, 1990}, {"ONE", 60, 1925, 1990},
      {"SAME", 60, 1955, 1960},  {"SAME", 61, 1900, 2000}, {"SAME", 90, 1961, 1999},
  };
  for (const Case& c : cases) {
    auto* range = Find<RangeObject>(c.name);
    ASSERT_NE(range, nullptr) << c.name;
    plat::Rect track = range->TrackRect();
    range->SetRange(c.setStart, c.setEnd, DrawContext::Own());
    for (int pixel : {range->StartPixel(), range->EndPixel()}) {
      EXPECT_GE(pixel, 0) << c.name;
      EXPECT_LE(pixel, track.Width()) << c.name;
    }
    EXPECT_LE(range->RangeStart(), range->RangeEnd()) << c.name;
    Click({track.left + c.pressX, track.top + 5});
    EXPECT_GE(range->RangeStart(), range->Minimum()) << c.name;
    EXPECT_LE(range->RangeStart(), range->Maximum()) << c.name;
    EXPECT_GE(range->StartPixel(), 0) << c.name;
    EXPECT_LE(range->StartPixel(), track.Width()) << c.name;
  }
  auto* none = Find<RangeObject>("NONE");
  EXPECT_EQ(none->Minimum(), 0);
  EXPECT_EQ(none->Maximum(), 0);
  auto* same = Find<RangeObject>("SAME");
  EXPECT_EQ(same->ValueAt(60), 1950) << "equal positions take the left mark";
  EXPECT_EQ(same->PixelOf(1960), 60) << "equal values take the left mark";
  // Limits set by the program, without marks, span the track.
  none->SetLimits(1000, 2000, DrawContext::Own());
  // Limits 1000 to 2000 over a 200-pixel track: pixel 100 gives 1000 + 1000 * 100 / 200 = 1500,
  // and 1250 gives 200 * 250 / 1000 = 50.
  EXPECT_EQ(none->ValueAt(100), 1500);
  EXPECT_EQ(none->PixelOf(1250), 50);
}

TEST_F(FrameAndRange, DraggingRightToLeftOrdersTheRange) {
  WriteDescription(kDescription);
  Open("FRAMES");
  auto* range = Find<RangeObject>("SCALE");
  ASSERT_NE(range, nullptr);
  plat::Rect track = range->TrackRect();
  // The mapping is linear between SCALE's marks. Pixel 60 is half way from 20 to 100, giving 1900
  // + 50 / 2 = 1925. 1975 is half way from 1950 to 2000, giving 100 + 80 / 2 = 140.
  EXPECT_EQ(range->ValueAt(60), 1925);
  EXPECT_EQ(range->PixelOf(1975), 140);
  // The press at pixel 140 starts the range at 1975. Dragging left past the track and releasing at
  // -30 must end as 1900 to 1975, in order, with the release point held on the track.
  Press({track.left + 140, track.top + 5});
  EXPECT_EQ(range->RangeStart(), 1975);
  Move({track.left + 60, track.top + 5});
  Move({track.left - 30, track.top + 5});  // clamped to the track
  Release({track.left - 30, track.top + 5});
  EXPECT_EQ(range->RangeStart(), 1900);
  EXPECT_EQ(range->RangeEnd(), 1975);
  EXPECT_TRUE(dialog->Saw(range_notify::kChanging));
  EXPECT_TRUE(dialog->Saw(range_notify::kChanged));
  Run();
  // On the painted track, 1950 lies inside the range, 1900 is its start edge and 2000 lies beyond
  // it.
  EXPECT_EQ(Pixel({track.left + 100, track.top + 10}), kRange);
  EXPECT_EQ(Pixel({track.left + 20, track.top + 10}), RangeObject::kRangeLineColour);
  EXPECT_EQ(Pixel({track.left + 180, track.top + 10}), kTrack);
  dialog->notes.clear();
  // 1800 is below SCALE's lowest mark, so the start is expected to be clamped to 1900 with
  // kClamped sent. The notes were cleared first so that earlier reports stay out of the check.
  range->SetRange(1800, 1960, DrawContext::Own());
  Run();
  EXPECT_EQ(range->RangeStart(), 1900);
  EXPECT_TRUE(dialog->Saw(range_notify::kClamped));
  Shoot("range_selector");
}

TEST(RecordFile, SizeMustMatchAndTextsStayInTheirRecords) {
  std::string good = RecordFileBytes({{1, 2, "a"}, {3, 4, "b"}});
  // Each record takes 272 bytes after a 2-byte prefix. A string one byte short, one byte over, or
  // empty must yield no records rather than a partial list.
  ASSERT_EQ(good.size(), 2u + 2 * 272);
  EXPECT_EQ(ParseRecordFile(good).size(), 2u);
  EXPECT_TRUE(ParseRecordFile(good.substr(0, good.size() - 1)).empty()) << "one byte short";
  EXPECT_TRUE(ParseRecordFile(good + "x").empty());
  EXPECT_TRUE(ParseRecordFile("").empty());
  // A text without a zero in its 256 bytes is read within its own record.
  std::string full = RecordFileBytes({{5, 6, std::string(256, 'q')}, {7, 8, "next"}});
  auto records = ParseRecordFile(full);
  ASSERT_EQ(records.size(), 2u);
  // The second record is checked too, since reading the text past its field would shift the
  // numbers and text that follow.
  EXPECT_EQ(records[0].text, std::string(256, 'q'));
  EXPECT_EQ(records[0].first, 5);
  EXPECT_EQ(records[0].second, 6);
  EXPECT_EQ(records[1].text, "next");
}

}  // namespace
}  // namespace lexo::testing
