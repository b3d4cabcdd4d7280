#include "objects/time_line_object.h"

#include <gtest/gtest.h>

#include "objects/object_fixture.h"
#include "objects/record_files.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace tn = time_line_notify;

// Palette entry i is a grey ramp tinted by the index, so neighbouring columns differ.
std::vector<plat::Colour> RampPalette() {
  std::vector<plat::Colour> table;
  for (int i = 0; i < 256; ++i) {
    table.push_back(plat::MakeColour(static_cast<std::uint8_t>(i),
                                     static_cast<std::uint8_t>(255 - i),
                                     static_cast<std::uint8_t>((i * 7) % 256)));
  }
  return table;
}

struct StripFile {
  int width = 600;
  int height = 40;
  int tiles = 6;
  std::uint16_t bits = 8;
  bool cut = false;
};

// Column x of a horizontal strip (row y of a vertical one, from the bottom) has index x / 3.
Bytes StripBytes(const StripFile& s) {
  BmpLayout layout;
  layout.width = s.width;
  layout.height = s.height;
  layout.bitCount = s.bits;
  if (s.bits == 8) {
    layout.table = RampPalette();
    layout.coloursUsed = 256;
    layout.index = [&s](int x, int y) {
      int along = s.width >= s.height ? x : s.height - 1 - y;
      return static_cast<std::uint8_t>((along / 3) % 256);
    };
  } else {
    layout.colour = [](int x, int) { return plat::MakeColour(static_cast<std::uint8_t>(x), 0, 0); };
  }
  Bytes bytes = MakeBmp(layout);
  plat::WriteLittle16(bytes.data() + 8, static_cast<std::uint16_t>(s.tiles));
  if (s.cut) bytes.resize(bytes.size() - 10);
  return bytes;
}

constexpr const char* kDescription = R"([TL]
NOBJECT=3
OBJECTS=TL,TLV,ANIM
TL="TIMELINE","TL","",{10,10,210,50},"strip.bmp","strip.ev",0,0
TLV="TIMELINE","TLV","",{250,10,290,210},"vstrip.bmp","",0,1
ANIM="TIMELINE","ANIM","",{10,100,110,140},"anim.bmp","",1,0
)";

class TimeLine : public ObjectScreen {
 protected:
  void SetUp() override {
    ObjectScreen::SetUp();
    WriteBytes(DataPath("strip.bmp"), StripBytes({}));
    WriteBytes(DataPath("vstrip.bmp"), StripBytes({40, 600, 4}));
    WriteBytes(DataPath("anim.bmp"), StripBytes({400, 40, 4}));
    // Events at strip positions 100 (to 104, so 8 long) and 300 to 340.
    WriteRecordFile(DataPath("strip.ev"), {{100, 104, std::string("first;Первое, событие"_cp)},
                                           {300, 340, "second;Hint"},
                                           {500, 0, "no hint"}});
    WriteDescription(kDescription);
    Open("TL");
    tl = Find<TimeLineObject>("TL");
    ASSERT_NE(tl, nullptr);
    ASSERT_TRUE(tl->IsDescribed());
  }
  static void WriteBytes(const std::string& path, const Bytes& bytes) {
    plat::WriteWholeFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  TimeLineObject* tl = nullptr;
};

// Only a plain 8-bit strip with a usable tile count is drawn; everything else is inert.
TEST_F(TimeLine, DamagedStripsLeaveTheObjectInert) {
  struct Case {
    const char* what;
    StripFile file;
    bool vertical;
    bool drawn;
  };
  const Case cases[] = {
      {"six tiles", {}, false, true},
      {"one tile", {600, 40, 1}, false, true},
      {"tile count 0", {600, 40, 0}, false, false},
      {"more tiles than pixels", {600, 40, 601}, false, false},
      {"a tile per pixel", {600, 40, 600}, false, true},
      {"24-bit", {600, 40, 6, 24}, false, false},
      {"cut short", {600, 40, 6, 8, true}, false, false},
      {"vertical, tiles beyond its height", {600, 40, 41}, true, false},
  };
  for (const Case& c : cases) {
    Bytes bytes = StripBytes(c.file);
    std::string first(reinterpret_cast<const char*>(bytes.data()),
                      std::min<std::size_t>(bytes.size(), 1078));
    auto header = ParseStripHeader(first, static_cast<std::int64_t>(bytes.size()), c.vertical);
    EXPECT_EQ(header.has_value(), c.drawn) << c.what;
  }
  Bytes good = StripBytes({});
  std::string first(reinterpret_cast<const char*>(good.data()), 1078);
  std::string changed = first;
  changed[0] = 'X';
  EXPECT_FALSE(ParseStripHeader(changed, static_cast<std::int64_t>(good.size()), false));
  changed = first;
  changed[14] = 12;  // an old 12-byte header
  EXPECT_FALSE(ParseStripHeader(changed, static_cast<std::int64_t>(good.size()), false));
  changed = first;
  changed[10] = 0x30;  // pixels somewhere else
  EXPECT_FALSE(ParseStripHeader(changed, static_cast<std::int64_t>(good.size()), false));
  EXPECT_FALSE(ParseStripHeader(first.substr(0, 100), 100, false));

  // The same through a dialog: an inert time line takes no input and draws nothing.
  WriteBytes(DataPath("strip.bmp"), StripBytes({600, 40, 0}));
  Open("TL");
  auto* inert = Find<TimeLineObject>("TL");
  ASSERT_NE(inert, nullptr);
  EXPECT_FALSE(inert->IsDescribed());
  Move({50, 30});
  Click({50, 30});
  EXPECT_FALSE(dialog->Saw(notify::kShowTooltip));
}

TEST_F(TimeLine, EventsFileMustHaveItsExactSize) {
  std::string bytes = RecordFileBytes({{1, 2, "a;b"}, {3, 4, std::string(256, 'z')}});
  plat::WriteWholeFile(DataPath("strip.ev"), bytes.substr(0, bytes.size() - 1));
  Open("TL");
  EXPECT_TRUE(Find<TimeLineObject>("TL")->Events().empty());
  plat::WriteWholeFile(DataPath("strip.ev"), bytes);
  Open("TL");
  auto* line = Find<TimeLineObject>("TL");
  ASSERT_EQ(line->Events().size(), 2u);
  EXPECT_EQ(line->Events()[1].text.size(), 256u) << "read within its own record";
}

TEST_F(TimeLine, HintsAreTheTextAfterTheSemicolonUpToTheComma) {
  EXPECT_EQ(TimeLineObject::HintOf("ctx;Hint, more"), "Hint");
  EXPECT_EQ(TimeLineObject::HintOf("ctx;Hint"), "Hint");
  EXPECT_EQ(TimeLineObject::HintOf("Whole text"), "") << "a bare target has no hint";
  EXPECT_EQ(TimeLineObject::HintOf("?popup_topic"), "");
  EXPECT_EQ(TimeLineObject::HintOf("a;b;c,d"), "b;c");
  EXPECT_EQ(TimeLineObject::HintOf(""), "");
}

TEST_F(TimeLine, PointerScriptOverEventsAndEdges) {
  // The strip starts at offset 0: the start zone does nothing until it has moved.
  tl->Scroll(time_line_scroll::kForward, 200, DrawContext::Own());
  ASSERT_EQ(tl->Offset(), 200);
  // Near the start d runs from 0 at the edge to -24; near the end from 1 to 24.
  struct Zone {
    int x;
    int distance;
  };
  const Zone zones[] = {{10, 0}, {10 + 24, -24}, {10 + 199, 1}, {10 + 199 - 24, 24}};
  for (const Zone& z : zones) {
    dialog->notes.clear();
    Move({z.x, 30});
    EXPECT_TRUE(tl->AutoScrolling()) << z.x;
    EXPECT_EQ(tl->ScrollDistance(), z.distance) << z.x;
    EXPECT_TRUE(dialog->Saw(notify::kStartRepeat)) << z.x;
    dialog->notes.clear();
    Move({10 + 160, 30});
    EXPECT_FALSE(tl->AutoScrolling());
    EXPECT_TRUE(dialog->Saw(notify::kStopRepeat)) << z.x;
  }
  // Ticks post 71 with d while the pointer stays in a zone.
  Move({10 + 5, 30});
  dialog->notes.clear();
  Wait(50);
  int ticks = 0;
  for (const auto& note : dialog->notes) {
    if (note.code == tn::kAutoScroll) {
      ++ticks;
      EXPECT_EQ(note.value, -5);
    }
  }
  EXPECT_GE(ticks, 3);
  Move({10 + 160, 30});
  // Hover: the second event lies at strip positions 300 to 340.
  dialog->notes.clear();
  Move({10 + 110, 30});
  EXPECT_EQ(tl->HoveredEvent(), 1);
  EXPECT_TRUE(dialog->Saw(notify::kShowTooltip));
  std::string hint;
  tl->GetText(hint);
  EXPECT_EQ(hint, "Hint");
  EXPECT_EQ(owner_->Tooltip().Mode(), 2) << "the owner shows the hint for code 17";
  EXPECT_EQ(plat::CurrentCursor(), plat::CursorShape::Hand);
  Click({10 + 110, 30});
  EXPECT_TRUE(dialog->Saw(tn::kEventClicked));
  EXPECT_EQ(tl->HoveredEventText(), "second;Hint");
  dialog->notes.clear();
  Move({10 + 160, 30});
  EXPECT_EQ(tl->HoveredEvent(), -1);
  EXPECT_TRUE(dialog->Saw(notify::kHideTooltip));
  // A short event still covers eight pixels: positions 100 to 107.
  tl->Scroll(time_line_scroll::kBack, 200, DrawContext::Own());
  Move({10 + 100 + 7, 30});
  EXPECT_EQ(tl->HoveredEvent(), 0);
  Move({10 + 100 + 8, 30});
  EXPECT_EQ(tl->HoveredEvent(), -1);
  // No click report while scrolling.
  tl->Scroll(time_line_scroll::kForward, 400, DrawContext::Own());
  Move({10 + 3, 30});
  dialog->notes.clear();
  Click({10 + 3, 30});
  EXPECT_FALSE(dialog->Saw(tn::kEventClicked));
}

TEST_F(TimeLine, ScrollOperationsAnswerTheScrollerScale) {
  // 600 pixels shown 200 at a time: offsets 0 to 400.
  ASSERT_EQ(tl->MaxOffset(), 400);
  struct Case {
    int operation, value, offset, position;
  };
  const Case cases[] = {
      {time_line_scroll::kForward, 100, 100, 8191},
      {time_line_scroll::kForward, 1000, 400, 32767},
      {time_line_scroll::kBack, 50, 350, 28671},
      {time_line_scroll::kPageBack, 0, 150, 12287},
      {time_line_scroll::kPageForward, 0, 350, 28671},
      {time_line_scroll::kToScroller, 16384, 200, 16383},
      {time_line_scroll::kToScroller, 0, 0, 0},
      {time_line_scroll::kToScroller, 99999, 400, 32767},
      {time_line_scroll::kBack, 10, 390, 31947},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tl->Scroll(c.operation, c.value, DrawContext::Own()), c.position)
        << c.operation << " " << c.value;
    EXPECT_EQ(tl->Offset(), c.offset);
  }
}

TEST_F(TimeLine, TilesAreSeamlessAndTheCacheStaysInItsBudget) {
  // A strip of 12,000 x 200 in 6 tiles of 400,000 bytes: two fit in the budget.
  WriteBytes(DataPath("strip.bmp"), StripBytes({12000, 200, 6}));
  Open("TL");
  tl = Find<TimeLineObject>("TL");
  ASSERT_TRUE(tl->IsDescribed());
  EXPECT_EQ(tl->CacheCapacity(), 2);
  for (int position = 0; position <= 32767; position += 1000) {
    tl->Scroll(time_line_scroll::kToScroller, position, DrawContext::Own());
    EXPECT_LE(tl->CachedBytes(), TimeLineObject::kCacheBytes);
  }
  EXPECT_EQ(tl->CachedTiles(), 2);
  // Across a tile boundary (2000) the ramp goes on without a seam.
  tl->Scroll(time_line_scroll::kToScroller, 0, DrawContext::None());
  tl->Scroll(time_line_scroll::kForward, 1900, DrawContext::Own());
  Run();
  auto palette = RampPalette();
  for (int x : {98, 99, 100, 101, 102, 103}) {
    int strip = 1900 + x;
    EXPECT_EQ(Pixel({10 + x, 30}), palette[static_cast<std::size_t>((strip / 3) % 256)]) << x;
  }
  // One tile larger than the whole budget: the cache still holds it.
  WriteBytes(DataPath("strip.bmp"), StripBytes({12000, 200, 1}));
  Open("TL");
  tl = Find<TimeLineObject>("TL");
  EXPECT_EQ(tl->CacheCapacity(), 1);
  tl->Refresh(nullptr);
  EXPECT_EQ(Pixel({10 + 30, 30}), palette[10]);
}

TEST_F(TimeLine, VerticalStripStartsAtTheBottom) {
  auto* v = Find<TimeLineObject>("TLV");
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->IsVertical());
  auto palette = RampPalette();
  v->Refresh(nullptr);
  Run();
  EXPECT_EQ(Pixel({260, 209}), palette[0]) << "strip position 0 at the bottom";
  EXPECT_EQ(Pixel({260, 209 - 30}), palette[10]);
  v->Scroll(time_line_scroll::kForward, 150, DrawContext::Own());
  Run();
  EXPECT_EQ(Pixel({260, 209}), palette[50]);
  // The start zone of a vertical strip is at its bottom.
  Move({260, 205});
  EXPECT_TRUE(v->AutoScrolling());
  EXPECT_EQ(v->ScrollDistance(), -4);
  Move({260, 100});
}

TEST_F(TimeLine, AnimationPlaysOneTilePerFrame) {
  auto* anim = Find<TimeLineObject>("ANIM");
  ASSERT_NE(anim, nullptr);
  auto palette = RampPalette();
  anim->StartAnimation(DrawContext::Own());
  Run();
  // (The frame's corner colour is its backdrop: the pixels checked lie past it.)
  EXPECT_EQ(Pixel({20, 110}), palette[10 / 3]);
  EXPECT_EQ(anim->NextFrame(DrawContext::Own()), 0);
  Run();
  EXPECT_EQ(Pixel({20, 110}), palette[110 / 3]) << "frame 1 starts at column 100";
  EXPECT_EQ(anim->NextFrame(DrawContext::Own()), 0);
  EXPECT_EQ(anim->NextFrame(DrawContext::Own()), 0);
  EXPECT_EQ(anim->NextFrame(DrawContext::Own()), TimeLineObject::kLastFrame);
  EXPECT_EQ(anim->Frame(), 3);
  EXPECT_EQ(anim->FrameDelay(), 100);
}

// An animation frame is a figure on a backdrop of its corner colour: the backdrop lets the
// window below show through, so a frame over a strip is no square of its own colour.
TEST_F(TimeLine, AnimationBackdropShowsWhatLiesBelow) {
  constexpr plat::Colour kBackdrop = 0xE8ECE3;
  constexpr plat::Colour kFigure = 0x305A1E;
  constexpr plat::Colour kUnder = 0x2040C0;
  BmpLayout layout;
  layout.width = 80;  // two frames of 40 x 40
  layout.height = 40;
  layout.bitCount = 8;
  layout.table.assign(256, 0);  // a strip's palette is always full
  layout.table[0] = kBackdrop;
  layout.table[1] = kFigure;
  layout.coloursUsed = 256;
  // The figure: a 10 x 20 block at x 10 in frame 0 and at x 20 in frame 1.
  layout.index = [](int x, int y) {
    int inFrame = x % 40;
    int left = x < 40 ? 10 : 20;
    return static_cast<std::uint8_t>(inFrame >= left && inFrame < left + 10 && y >= 10 && y < 30);
  };
  Bytes bytes = MakeBmp(layout);
  plat::WriteLittle16(bytes.data() + 8, 2);
  WriteBytes(DataPath("fig.bmp"), bytes);
  WriteDescription(R"([FIG]
NOBJECT=1
OBJECTS=FIG
FIG="TIMELINE","FIG","",{50,50,90,90},"fig.bmp","",1,0
)");
  Open("FIG");
  auto* fig = Find<TimeLineObject>("FIG");
  ASSERT_NE(fig, nullptr);
  ASSERT_TRUE(fig->IsDescribed());
  Run();
  {
    plat::WindowCanvas canvas(dialog->Handle());
    canvas->FillRect({50, 50, 90, 90}, plat::Brush::Solid(kUnder));
  }
  fig->StartAnimation(DrawContext::Own());
  struct Case {
    plat::Point at;
    plat::Colour expected;
  };
  const Case cases[] = {
      {{50, 50}, kUnder},   // the corner
      {{55, 70}, kUnder},   // the backdrop left of the figure
      {{65, 70}, kFigure},  // the figure
      {{85, 85}, kUnder},   // the far corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.at), c.expected) << c.at.x << "," << c.at.y;
  }
  Shoot("time_line_animation_backdrop");
}

TEST_F(TimeLine, MagnifierDoublesTheSquareRoundThePointer) {
  auto palette = RampPalette();
  tl->SetMagnifier(true, DrawContext::Own());
  Move({10 + 100, 30});
  Run();
  // Two screen pixels per strip pixel next to the pointer.
  EXPECT_EQ(Pixel({10 + 100, 30}), Pixel({10 + 101, 30}));
  EXPECT_EQ(Pixel({10 + 100 + 6, 30}), palette[static_cast<std::size_t>((100 + 3) / 3)]);
  Shoot("time_line_magnifier");
  tl->SetMagnifier(false, DrawContext::Own());
  Run();
  EXPECT_EQ(Pixel({10 + 106, 30}), palette[106 / 3]);
}

}  // namespace
}  // namespace lexo::testing
