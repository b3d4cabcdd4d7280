/*
 * Tests a strip of thumbnail entries built from "link;picture;context;" triples, checked without a
 * window through its own methods. SetEntries or SetTopic fills the entries, LoadPictures reads
 * each picture from a disk folder or, for names starting with "!", from an opened media title, and
 * Place fits the entries into rows of two inside an area. HitTest, EntryRect, Scroll and the
 * Select methods all work on that placed layout, so every such test calls Place first. Draw
 * decodes only the pictures of visible rows, so an entry's pixels exist only after a paint has
 * reached it.
 */
#include "article/thumbnail_strip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mv/compat.h"
#include "mv/compiler.h"
#include "plat/device_bitmap.h"
#include "plat/png_writer.h"
#include "shell/folders.h"
#include "support/headless_screen.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"

namespace lexo::testing {
namespace {

using Strip = ThumbnailStrip;

// A distinct colour per entry, so a probe tells which picture was drawn where.
plat::Colour EntryColour(int index) {
  // For indexes 0 to 15 each channel stays in range: index 15 gives 215, 35 and 145.
  return plat::MakeColour(static_cast<std::uint8_t>(20 + index * 13),
                          static_cast<std::uint8_t>(200 - index * 11),
                          static_cast<std::uint8_t>(40 + index * 7));
}

// "l0;p0.bmp;c0;l1;..." for n entries.
std::string IconData(int n, int first = 0) {
  // With n = 2 and first = 4 the result is "l4;Icons\p4.bmp;c4;l5;Icons\p5.bmp;c5;", so picture
  // names match the files StripPictures writes under Icons.
  std::string data;
  for (int i = first; i < first + n; ++i) {
    std::string k = std::to_string(i);
    data += "l" + k + ";Icons\\p" + k + ".bmp;c" + k + ";";
  }
  return data;
}

// The four scroll objects of the main screen, 114 x 28 each.
struct ScrollObjects {
  // Each object starts 114 x 28; Place moves these bounds and hides or shows the objects, which
  // the tests then read back.
  PlainObject upPage{plat::Window{}, "{0,0,114,28}"};
  PlainObject up{plat::Window{}, "{0,0,114,28}"};
  PlainObject down{plat::Window{}, "{0,0,114,28}"};
  PlainObject downPage{plat::Window{}, "{0,0,114,28}"};
  std::array<InterfaceObject*, 4> All() { return {&upPage, &up, &down, &downPage}; }
};

TEST(ThumbnailStripData, EntriesAreCompleteTriples) {
  struct Case {
    const char* name;
    std::string data;
    int entries;
  };
  // Only whole triples count, each closed by its third separator: a trailing partial triple is
  // dropped, text after an embedded zero is ignored, and six separators make two entries with
  // empty fields.
  const Case cases[] = {
      {"empty", "", 0},
      {"one", "a;p.jpg;ctx;", 1},
      {"trailing part of a triple", "a;p.jpg;ctx;b;q.jpg;", 1},
      {"no separator at the end", "a;p.jpg;ctx", 0},
      {"stops at the zero", std::string("a;p.jpg;ctx;\0b;q;r;", 19), 1},
      {"empty fields count", ";;;;;;", 2},
  };
  for (const Case& c : cases) {
    Strip strip;
    EXPECT_EQ(strip.SetEntries(c.data), c.entries) << c.name;
  }
  Strip strip;
  strip.SetEntries("a;p.jpg;ctx;b;q.jpg;other;");
  // EntryFields gives the first and third fields, link and context, and never the picture name; an
  // index past the end gives empty fields.
  EXPECT_EQ(strip.EntryFields(1), (StripEntryFields{"b", "other"}));
  EXPECT_EQ(strip.EntryFields(2), StripEntryFields{});
  // Index -1 asks for the selected entry, which is empty until Select is called.
  EXPECT_EQ(strip.EntryFields(-1), StripEntryFields{});  // nothing selected
  strip.Select(0);
  EXPECT_EQ(strip.EntryFields(-1), (StripEntryFields{"a", "ctx"}));
}

TEST(ThumbnailStripPlace, RowsArrowsAndSizes) {
  struct Case {
    const char* name;
    int entries;
    int layoutSize;
    int height;
    bool shown;
    int rows;
    bool arrows;
  };
  // Row height is 63: entries are 57 tall with 6 between rows, so 504 is room for 8 rows. Two
  // entries share a row, so 15 entries need 8 rows; the table pins which counts get arrows and how
  // many rows remain visible. Layout size 1 shows a single entry, while sizes 0 and 2 hide it.
  const Case cases[] = {
      {"one entry in size 0", 1, 0, 504, false, 0, false},
      {"one entry in size 1", 1, 1, 504, true, 1, false},
      {"one entry in size 2", 1, 2, 504, false, 0, false},
      {"two entries in size 0", 2, 0, 504, true, 1, false},
      {"room for 8: 15 entries", 15, 0, 504, true, 6, true},
      {"room for 8: 11 entries", 11, 0, 504, true, 6, false},
      {"room for 8: 12 entries", 12, 0, 504, true, 6, false},
      {"room for 8: 13 entries", 13, 0, 504, true, 6, true},
      {"room for 5 keeps all 5: 10 entries", 10, 0, 5 * 63 + 62, true, 5, false},
      {"room for 5: 11 entries", 11, 0, 5 * 63, true, 5, true},
      {"room for 6 keeps 4", 9, 0, 6 * 63, true, 4, true},
      {"entries fill fewer rows", 5, 0, 504, true, 3, false},
      {"less than one row", 4, 0, 62, false, 0, false},
      {"no height", 4, 0, 0, false, 0, false},
      {"negative height", 4, 0, -40, false, 0, false},
      {"no entries", 0, 1, 504, false, 0, false},
  };
  for (const Case& c : cases) {
    Strip strip;
    ScrollObjects scroll;
    strip.SetScrollObjects(scroll.All());
    strip.SetEntries(IconData(c.entries));
    strip.SetLayoutSize(c.layoutSize);
    // Place takes the area by reference: when the strip is shown the area comes back unchanged,
    // and when hidden it is zeroed, as the checks below expect.
    plat::Rect area{14, 100, 300, 100 + c.height};
    strip.Place(area);
    EXPECT_EQ(strip.IsShown(), c.shown) << c.name;
    EXPECT_EQ(strip.VisibleRows(), c.rows) << c.name;
    EXPECT_EQ(strip.ArrowsShown(), c.arrows) << c.name;
    for (InterfaceObject* object : scroll.All()) {
      EXPECT_EQ(object->IsHidden(), !c.arrows) << c.name;
    }
    plat::Rect bounds = strip.EntryRect(strip_rect::kWhole);
    if (c.shown) {
      // The strip is 114 wide, two 57-pixel columns, and exactly as tall as its visible rows,
      // starting at the area's corner.
      EXPECT_EQ(bounds, (plat::Rect{14, 100, 14 + 114, 100 + 63 * c.rows})) << c.name;
      EXPECT_EQ(area, (plat::Rect{14, 100, 300, 100 + c.height})) << c.name;
    } else {
      EXPECT_EQ(bounds, plat::Rect{}) << c.name;
      EXPECT_EQ(area, plat::Rect{}) << c.name;
    }
    // The negative-height case must still give a bounds height of zero, not a negative one.
    EXPECT_GE(bounds.Height(), 0) << c.name;
  }
}

TEST(ThumbnailStripPlace, ScrollObjectsStackBelowTheStrip) {
  Strip strip;
  ScrollObjects scroll;
  strip.SetScrollObjects(scroll.All());
  strip.SetEntries(IconData(15));
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  ASSERT_TRUE(strip.ArrowsShown());
  // With 15 entries six rows are visible, so the strip ends at 100 + 378 = 478 and the scroll
  // objects stack from there.
  int bottom = 100 + 6 * 63;
  EXPECT_EQ(scroll.upPage.GetBounds(), (plat::Rect{14, bottom, 128, bottom + 28}));
  // Objects are spaced 31 apart: 28 tall with a 3-pixel gap.
  EXPECT_EQ(scroll.up.GetBounds().top, bottom + 31);
  EXPECT_EQ(scroll.down.GetBounds().top, bottom + 62);
  EXPECT_EQ(scroll.downPage.GetBounds().top, bottom + 93);
  // Not wanted: hidden whatever the count.
  strip.SetArrowsWanted(false);
  // Place must run again for the wanted flag to take effect.
  strip.Place(area);
  EXPECT_FALSE(strip.ArrowsShown());
  EXPECT_TRUE(scroll.upPage.IsHidden());
}

TEST(ThumbnailStripHit, EntryBorders) {
  Strip strip;
  strip.SetEntries(IconData(3));
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  // Entry 0 spans (17, 103) to (68, 160), entry 1 (74, 103) to (125, 160), entry 2 starts a
  // row lower at y 166; the far edges are outside.
  struct Case {
    plat::Point point;
    int entry;
  };
  // Right and bottom edges are exclusive: x 68 and y 160 miss entry 0. x 73 lies in the gap
  // between columns, and the area's corner (14, 100) lies in the 3-pixel inset before the first
  // entry.
  const Case cases[] = {
      {{17, 103}, 0},  {{16, 103}, -1},  {{17, 102}, -1}, {{67, 159}, 0},  {{68, 159}, -1},
      {{67, 160}, -1}, {{73, 120}, -1},  {{74, 120}, 1},  {{124, 159}, 1}, {{125, 159}, -1},
      {{17, 165}, -1}, {{17, 166}, 2},   {{74, 166}, -1},  // no fourth entry
      {{14, 100}, -1}, {{127, 225}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strip.HitTest(c.point), c.entry) << c.point.x << ", " << c.point.y;
  }
  EXPECT_EQ(strip.EntryRect(1), (plat::Rect{74, 103, 125, 160}));
  EXPECT_EQ(strip.EntryRect(3), plat::Rect{});
}

TEST(ThumbnailStripScroll, StopsAtBothEnds) {
  Strip strip;
  // Eight rows with six visible leave first rows 0 to 2, so scrolling stops at 2 going down and at
  // 0 going up.
  strip.SetEntries(IconData(15));  // 8 rows, 6 visible
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  struct Step {
    int how;
    int firstRow;
  };
  // The value 7 is not one of the scroll codes and must leave the first row where it is.
  const Step steps[] = {
      {strip_scroll::kRowUp, 0},   {strip_scroll::kRowDown, 1},
      {strip_scroll::kRowDown, 2}, {strip_scroll::kRowDown, 2},
      {strip_scroll::kRowUp, 1},   {strip_scroll::kBottom, 2},
      {strip_scroll::kTop, 0},     {7, 0},
  };
  for (const Step& step : steps) {
    strip.Scroll(step.how);
    EXPECT_EQ(strip.FirstRow(), step.firstRow) << step.how;
  }
  strip.Scroll(strip_scroll::kBottom);
  EXPECT_EQ(strip.HitTest({17, 103}), 4);  // the top row now holds entries 4 and 5
  // The y falls in the sixth visible row, which after scrolling to the bottom is row 7 and holds
  // entries 14 and 15; only 14 exists.
  EXPECT_EQ(strip.HitTest({17, 100 + 5 * 63 + 3}), 14);
  // A strip that shows every row does not move.
  Strip small;
  small.SetEntries(IconData(4));
  small.Place(area);
  // Four entries need two rows, fewer than the six that fit, so no scroll moves the first row.
  small.Scroll(strip_scroll::kRowDown);
  small.Scroll(strip_scroll::kBottom);
  EXPECT_EQ(small.FirstRow(), 0);
}

TEST(ThumbnailStripSelect, ByLink) {
  Strip strip;
  // Link "b" appears twice; SelectByLink takes the first match, and a failed lookup leaves the
  // earlier selection in place.
  strip.SetEntries("a;p;c;b;q;d;b;r;e;");
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  EXPECT_EQ(strip.SelectByLink("b"), 1);  // the first of two
  EXPECT_EQ(strip.Selected(), 1);
  EXPECT_EQ(strip.SelectByLink("nothing"), -1);
  EXPECT_EQ(strip.Selected(), 1);  // unchanged
  EXPECT_EQ(strip.SelectByLink(""), -1);
  EXPECT_EQ(strip.EntryRect(strip_rect::kSelected), strip.EntryRect(1));
  // The selected entry's context is "d", the third field of the first "b" triple.
  EXPECT_EQ(strip.EntryFields(-1), (StripEntryFields{"b", "d"}));
}

TEST(ThumbnailStripSelect, SelectedOutOfViewHasNoRect) {
  Strip strip;
  strip.SetEntries(IconData(15));
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  // With nothing selected the selected rect is empty; after the selected row scrolls out of view
  // it is empty as well.
  EXPECT_EQ(strip.EntryRect(strip_rect::kSelected), plat::Rect{});  // none selected
  strip.Select(0);
  strip.Scroll(strip_scroll::kRowDown);
  EXPECT_EQ(strip.EntryRect(strip_rect::kSelected), plat::Rect{});
}

// Pictures on a disk folder: entry i is a BMP of its own colour (one is missing).
class StripPictures : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    // Every entry's picture path resolves under this temporary folder, as do the titles compiled
    // into it.
    SetFolders(std::nullopt, disk_.Path(), disk_.Path());
    for (int i = 0; i < 16; ++i) {
      // Entry 9 is left without a file so its entry draws as the blank one.
      if (i == 9) continue;
      ASSERT_TRUE(disk_.WriteFile("Icons/p" + std::to_string(i) + ".bmp",
                                  ToString(SolidBmp(51, 57, EntryColour(i)))));
    }
  }
  static std::string ToString(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

  // The strip drawn over a white background into a bitmap of the screen's size.
  static plat::DeviceBitmap Paint(const Strip& strip) {
    // 400 x 600 covers the placed area, which ends at y 604 but holds only 504 of strip rows.
    plat::DeviceBitmap image(400, 600);
    image.Fill(0xFFFFFF);
    plat::Canvas canvas = plat::Canvas::ForBitmap(image);
    strip.Draw(canvas);
    // The caller's background after the strip may only touch what is between the entries.
    canvas.FillRect({0, 0, 400, 600}, plat::Brush::Solid(0xC8C8C8));
    return image;
  }

  TempFolder disk_;
};

plat::Point Centre(const plat::Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(StripPictures, PaintAfterScrollEqualsFullPaint) {
  Strip scrolled;
  scrolled.SetEntries(IconData(15));
  scrolled.LoadPictures(0);
  plat::Rect area{14, 100, 300, 604};
  scrolled.Place(area);
  scrolled.Select(4);
  scrolled.SetHover(7);
  Paint(scrolled);  // a first paint at the top
  // Two rows down make row 2 the first visible row, so entries 4 to 14 are on screen: the same set
  // the fresh strip below holds from its first entry.
  scrolled.Scroll(strip_scroll::kRowDown);
  scrolled.Scroll(strip_scroll::kRowDown);
  plat::DeviceBitmap afterScroll = Paint(scrolled);

  // The same rows placed fresh from the fifth entry on.
  Strip fresh;
  fresh.SetEntries(IconData(11, 4));
  fresh.LoadPictures(0);
  plat::Rect freshArea{14, 100, 300, 604};
  fresh.Place(freshArea);
  // Fresh index 0 is p4 and index 3 is p7, matching Select(4) and SetHover(7) on the scrolled
  // strip, so both paints should be identical.
  fresh.Select(0);
  fresh.SetHover(3);
  plat::DeviceBitmap full = Paint(fresh);
  EXPECT_TRUE(AreaMatches(afterScroll, {0, 0, 400, 600}, full));

  // Entry by entry: the picture in the middle, the background between entries.
  for (int index = 4; index < 15; ++index) {
    plat::Rect place = scrolled.EntryRect(index);
    ASSERT_FALSE(place.IsEmpty()) << index;
    // Entry 9 has no file and shows the strip's empty colour.
    plat::Colour expected = index == 9 ? Strip::kEmptyColour : EntryColour(index);
    EXPECT_TRUE(ColourIs(afterScroll, Centre(place), expected)) << index;
  }
  // x 71 lies between the columns (68 to 74), so it must show the grey background.
  EXPECT_TRUE(ColourIs(afterScroll, {14 + 57, 110}, 0xC8C8C8));
  // The selected entry's frame is two pixels, the hovered one's one.
  plat::Rect selected = scrolled.EntryRect(4);
  // The selected frame covers left and left + 1, with the picture starting at left + 2; the
  // hovered frame covers only the left column.
  EXPECT_TRUE(ColourIs(afterScroll, {selected.left + 1, selected.top + 10}, Strip::kFrameColour));
  EXPECT_TRUE(ColourIs(afterScroll, {selected.left + 2, selected.top + 10}, EntryColour(4)));
  plat::Rect hovered = scrolled.EntryRect(7);
  EXPECT_TRUE(ColourIs(afterScroll, {hovered.left, hovered.top + 10}, Strip::kFrameColour));
  EXPECT_TRUE(ColourIs(afterScroll, {hovered.left + 1, hovered.top + 10}, EntryColour(7)));
  EXPECT_TRUE(plat::WritePng(ShotPath("article_strip.png"), afterScroll));
}

TEST_F(StripPictures, StoredThumbnailComesFromTheMediaTitle) {
  ASSERT_TRUE(disk_.WriteFile("thumb.jpg", ToString(MakeJpeg(51, 57, 3, [](int, int) {
                                return plat::MakeColour(250, 0, 0);
                              }))));
  std::vector<mv::compiler::Diagnostic> diagnostics;
  std::string out = disk_.Host() + "/Media.m14";
  ASSERT_TRUE(mv::compiler::CompileTitleText(
      "@baggage thumb.jpg = thumb.jpg\n@topic m\ntitle: M\nbody:\nM.\n@end\n", "media.mvs",
      disk_.Host(), out, {}, diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  HMVTITLE media = hMVTitleOpen((disk_ / "Media.m14").c_str());
  ASSERT_NE(media, 0u);
  Strip strip;
  // Three entries: a stored picture, a disk picture and a stored name the title lacks; the last
  // still counts as an entry but gets an empty bitmap.
  strip.SetEntries("a;!thumb.jpg;c;b;Icons\\p1.bmp;d;x;!missing.jpg;e;");
  strip.LoadPictures(media);
  // The title is closed right after loading, so the checks below show that the stored picture was
  // already read by LoadPictures.
  MVTitleClose(media);
  ASSERT_EQ(strip.Count(), 3);
  EXPECT_EQ(strip.Entry(0).bitmap.Width(), 51);
  plat::Colour stored = strip.Entry(0).bitmap.Device()->ColourAt(25, 28);
  // JPEG compression shifts colours, so the red check uses bounds rather than equality.
  EXPECT_GT(plat::RedOf(stored), 230);
  EXPECT_LT(plat::GreenOf(stored), 20);
  EXPECT_EQ(strip.Entry(1).bitmap.Device()->ColourAt(25, 28), EntryColour(1));
  EXPECT_TRUE(strip.Entry(2).bitmap.IsEmpty());
}

// Pictures are read at load and decoded on their first draw: an entry out of sight stays
// undecoded, a drawn one shows its pixels, and data that does not decode gives the blank entry.
TEST_F(StripPictures, DecodedOnTheirFirstDraw) {
  Bytes jpeg = MakeJpeg(51, 57, 3, [](int, int) { return plat::MakeColour(0, 0, 250); });
  // Twenty bytes cut the JPEG inside its headers, so no size can be read.
  Bytes cut(jpeg.begin(), jpeg.begin() + 20);  // the start of the headers only
  Bytes garbage = {0xFF, 0xD8, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05};
  Bytes shortBmp = SolidBmp(51, 57, 0x123456);
  // Sixty bytes keep the BMP headers but drop most of the rows.
  shortBmp.resize(60);
  struct Case {
    const char* name;
    std::string picture;  // under Icons/ unless stored
    Bytes file;           // empty: no file
    bool stored;
    std::optional<plat::Colour> centre;  // none: the blank entry
  };
  const Case cases[] = {
      {"JPEG on the disk", "a.jpg", jpeg, false, plat::MakeColour(0, 0, 250)},
      {"BMP on the disk", "b.bmp", SolidBmp(51, 57, EntryColour(3)), false, EntryColour(3)},
      {"stored JPEG", "s.jpg", jpeg, true, plat::MakeColour(0, 0, 250)},
      {"stored under a BMP name", "t.bmp", jpeg, true, plat::MakeColour(0, 0, 250)},
      {"JPEG cut in its headers", "c.jpg", cut, false, std::nullopt},
      {"garbage after the JPEG mark", "g.jpg", garbage, false, std::nullopt},
      {"stored garbage", "u.jpg", garbage, true, std::nullopt},
      {"BMP cut in its rows", "d.bmp", shortBmp, false, std::nullopt},
      {"no file", "none.jpg", {}, false, std::nullopt},
  };
  std::string baggage;
  for (const Case& c : cases) {
    // The no-file case writes nothing; stored cases go to the folder root and are then packed into
    // the media title.
    if (c.file.empty()) continue;
    ASSERT_TRUE(disk_.WriteFile((c.stored ? "" : "Icons/") + c.picture, ToString(c.file)));
    if (c.stored) baggage += "@baggage " + c.picture + " = " + c.picture + "\n";
  }
  std::vector<mv::compiler::Diagnostic> diagnostics;
  ASSERT_TRUE(mv::compiler::CompileTitleText(baggage + "@topic m\ntitle: M\nbody:\nM.\n@end\n",
                                             "media.mvs", disk_.Host(), disk_.Host() + "/Media.m14",
                                             {}, diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  HMVTITLE media = hMVTitleOpen((disk_ / "Media.m14").c_str());
  ASSERT_NE(media, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case's picture first, then 14 more, so the last rows are out of sight.
    std::string name = c.stored ? "!" + c.picture : "Icons\\" + c.picture;
    Strip strip;
    // Entry 0 is the case's picture and entries 1 to 14 are p0 to p13, making 15 entries in 8
    // rows, of which 6 show.
    strip.SetEntries("x;" + name + ";ctx;" + IconData(14));
    strip.LoadPictures(media);
    plat::Rect area{14, 100, 300, 604};
    strip.Place(area);
    ASSERT_EQ(strip.VisibleRows(), 6);
    // Entry 10 (p9) has no file, and so nothing to decode.
    for (int i = 0; i < strip.Count(); ++i) {
      // An entry without a file counts as decoded from the start because it has nothing to decode;
      // every other entry is only read at this point.
      bool noFile = i == 10 || (i == 0 && c.file.empty());
      EXPECT_EQ(strip.Entry(i).bitmap.IsDecoded(), noFile) << i;
    }
    plat::DeviceBitmap shown = Paint(strip);
    EXPECT_TRUE(strip.Entry(0).bitmap.IsDecoded());
    EXPECT_TRUE(strip.Entry(11).bitmap.IsDecoded());
    // Six visible rows hold entries 0 to 11, so entries 12 to 14 have never been drawn.
    for (int i = 12; i < strip.Count(); ++i) {
      EXPECT_FALSE(strip.Entry(i).bitmap.IsDecoded()) << i;  // never drawn
    }
    plat::Point centre = Centre(strip.EntryRect(0));
    plat::Colour pixel = shown.ColourAt(centre.x, centre.y);
    if (c.centre) {
      EXPECT_NEAR(plat::RedOf(pixel), plat::RedOf(*c.centre), 6);
      EXPECT_NEAR(plat::GreenOf(pixel), plat::GreenOf(*c.centre), 6);
      EXPECT_NEAR(plat::BlueOf(pixel), plat::BlueOf(*c.centre), 6);
    } else {
      EXPECT_EQ(pixel, Strip::kEmptyColour);
      // A broken picture leaves the bitmap empty once decoded, and its entry paints in the empty
      // colour.
      EXPECT_TRUE(strip.Entry(0).bitmap.IsEmpty());
    }
    // The neighbour is unharmed by a broken picture.
    EXPECT_EQ(shown.ColourAt(Centre(strip.EntryRect(1)).x, Centre(strip.EntryRect(1)).y),
              EntryColour(0));
    // Scrolled into sight, the last row decodes on its draw.
    strip.Scroll(strip_scroll::kBottom);
    Paint(strip);
    // Scrolling to the bottom brings row 7 into sight, and painting it decodes entry 14.
    EXPECT_TRUE(strip.Entry(14).bitmap.IsDecoded());
  }
  MVTitleClose(media);
}

// The files are read at load: the media title closed or a file removed before the first draw
// does not change what the entry shows.
TEST_F(StripPictures, ReadAtLoadDrawnAfterTheirSourceIsGone) {
  ASSERT_TRUE(disk_.WriteFile("thumb.jpg", ToString(MakeJpeg(51, 57, 3, [](int, int) {
                                return plat::MakeColour(250, 0, 0);
                              }))));
  std::vector<mv::compiler::Diagnostic> diagnostics;
  ASSERT_TRUE(mv::compiler::CompileTitleText(
      "@baggage thumb.jpg = thumb.jpg\n@topic m\ntitle: M\nbody:\nM.\n@end\n", "media.mvs",
      disk_.Host(), disk_.Host() + "/Media.m14", {}, diagnostics));
  HMVTITLE media = hMVTitleOpen((disk_ / "Media.m14").c_str());
  ASSERT_NE(media, 0u);
  Strip strip;
  strip.SetEntries("a;!thumb.jpg;c;b;Icons\\p1.bmp;d;");
  strip.LoadPictures(media);
  MVTitleClose(media);
  // Both sources disappear before the first Place and Paint; the entries must still show what
  // LoadPictures read.
  std::filesystem::remove(disk_.Host() + "/Icons/p1.bmp");
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  plat::DeviceBitmap shown = Paint(strip);
  plat::Point first = Centre(strip.EntryRect(0));
  EXPECT_GT(plat::RedOf(shown.ColourAt(first.x, first.y)), 230);
  plat::Point second = Centre(strip.EntryRect(1));
  EXPECT_EQ(shown.ColourAt(second.x, second.y), EntryColour(1));
}

TEST_F(StripPictures, SetTopicReadsTheIconTitle) {
  std::vector<mv::compiler::Diagnostic> diagnostics;
  // The data line holds two whole triples and a trailing "l3;", which the count ignores.
  ASSERT_TRUE(mv::compiler::CompileTitleText(
      "@topic art\ntitle: A\ndata: l1;Icons\\p1.bmp;c1;l2;Icons\\p2.bmp;c2;l3;\nbody:\nA.\n@end\n"
      "@topic bare\ntitle: B\nbody:\nB.\n@end\n",
      "icon.mvs", disk_.Host(), disk_.Host() + "/Icon.m14", {}, diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  Strip strip;
  // SetTopic takes no title handle; it reads the topic from the icon title compiled into the
  // folder.
  EXPECT_EQ(strip.SetTopic("art"), 2);
  EXPECT_EQ(strip.EntryFields(1), (StripEntryFields{"l2", "c2"}));
  // Zero means no media title, which is enough here because both pictures are on the disk.
  strip.LoadPictures(0);
  EXPECT_EQ(strip.Entry(0).bitmap.Device()->ColourAt(3, 3), EntryColour(1));
  plat::Rect area{14, 100, 300, 604};
  strip.Place(area);
  EXPECT_TRUE(strip.IsShown());
  // A topic without icons, and one the title lacks, empty the strip.
  EXPECT_EQ(strip.SetTopic("bare"), 0);
  EXPECT_FALSE(strip.IsShown());
  EXPECT_EQ(strip.SetTopic("nowhere"), 0);
  EXPECT_EQ(strip.EntryRect(strip_rect::kWhole), plat::Rect{});
}

}  // namespace
}  // namespace lexo::testing
