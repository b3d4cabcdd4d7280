// Timeline sources: header and event errors are reported with their lines; a built strip reads
// as a strip, its events cover separate spans and its year positions increase.
#include <gtest/gtest.h>

#include "common/bmp_writer.h"
#include "media/media_check.h"
#include "media/timeline.h"

namespace lexo::disk::media {
namespace {

constexpr std::string_view kHeader =
    "size 1600 120\n"
    "years 1890 2000\n"
    "orientation horizontal\n"
    "panel TIMELINE1 1 Летние игры\n";

TEST(Timeline, SourcesWithFaultsNameTheLine) {
  struct Case {
    std::string text;
    int line;  // of the first problem; 0: the header as a whole
  };
  const Case cases[] = {
      {std::string(kHeader) + "1896\tg_s1896;Афины\n", 5},
      {std::string(kHeader) + "18x6\tg_s1896\tАфины\n", 5},
      {std::string(kHeader) + "1900\ta\tb\n1896\tc\td\n", 6},
      {std::string(kHeader) + "1880\ta\tb\n", 5},
      {std::string(kHeader) + "colour red\n", 5},
      {"size 1600 120\nyears 1890 2000\n", 0},
      {"size 1601 120\nyears 1890 2000\norientation horizontal\n", 0},
      {std::string(kHeader) + "scale 1890:0 1950:900 1940:1000 2000:1600\n", 5},
  };
  for (const Case& c : cases) {
    Problems problems;
    ParseTimeline(c.text, "t", "t.tl", problems);
    ASSERT_FALSE(problems.empty()) << c.text;
    EXPECT_EQ(problems.front().first.line, c.line) << c.text << problems.front().second;
  }
  Problems none;
  // A link field may carry further parts after ';' and ','.
  EXPECT_TRUE(ParseTimeline(std::string(kHeader) + "1896\tg_s1896;Афины,krug1\tАфины\n", "t",
                            "t.tl", none));
  EXPECT_TRUE(none.empty());
}

TEST(Timeline, ScaleKnotsMapYearsPiecewise) {
  Problems problems;
  // Positions interpolate linearly between knots. For example, -400 is halfway from -800:0 to
  // 0:1000, giving 500, and 1000 is halfway from 0:1000 to 2000:3200, giving 2100.
  auto source = ParseTimeline(
      "size 3200 120\nyears -800 2000\norientation horizontal\nscale -800:0 0:1000 2000:3200\n",
      "t", "t.tl", problems);
  ASSERT_TRUE(source);
  EXPECT_DOUBLE_EQ(source->Position(-800), 0);
  EXPECT_DOUBLE_EQ(source->Position(-400), 500);
  EXPECT_DOUBLE_EQ(source->Position(1000), 2100);
  // The final knot's 3200 is held to 3199 on the 3200-wide strip.
  EXPECT_DOUBLE_EQ(source->Position(2000), 3199);  // the last pixel
}

TEST(Timeline, BuiltStripAndRecordsAgree) {
  for (bool vertical : {false, true}) {
    // Two events share 1896, and three second fields start with '?', '+' and ')' rather than a
    // topic name.
    std::string text =
        std::string("size 1600 180\nyears 1890 2000\norientation ") +
        (vertical ? "vertical" : "horizontal") +
        "\n1896\tg_s1896;Афины\tАфины\n1896\t?pop\tТо же лето\n1900\tg_s1900\tПариж\n"
        "1904\t+win\tСент-Луис\n1906\t)\tДальше\n1998\tg_w1998\tНагано\n";
    Problems problems;
    auto source = ParseTimeline(text, "t", "t.tl", problems);
    ASSERT_TRUE(source);
    TimelineOutput out = BuildTimeline(*source, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().second;
    // A vertical strip swaps the size: 180 wide and 1600 high.
    EXPECT_EQ(out.strip.Width(), vertical ? 180 : 1600);
    EXPECT_EQ(out.strip.Height(), vertical ? 1600 : 180);
    // The strip is reduced to 8 bits and stored with the source's tile count, and the inspector
    // must read back 8 tiles.
    auto strip = EncodeBmp8(Quantize(out.strip), static_cast<std::uint16_t>(source->tiles));
    auto facts = InspectStrip(strip, vertical);
    ASSERT_TRUE(facts) << facts.Problem();
    EXPECT_EQ(facts->tiles, 8u);
    EXPECT_EQ(CheckYearPositions(out.years), "");
    ASSERT_EQ(out.events.size(), 6u);
    // Spans in order along the strip never overlap, so hovering finds one event.
    std::vector<Record> spans = out.events;
    std::sort(spans.begin(), spans.end(),
              [](const Record& a, const Record& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < spans.size(); ++i) {
      // Each span reaches at least 8 pixels past its start, and each starts beyond the previous
      // span's end.
      EXPECT_GE(spans[i].second, spans[i].first + 8);
      if (i > 0) {
        EXPECT_GT(spans[i].first, spans[i - 1].second) << i;
      }
    }
    // The record text keeps the whole second field of the source line, including the part after
    // ';', in the byte form the records store.
    EXPECT_EQ(out.events[0].text, "g_s1896;\xC0\xF4\xE8\xED\xFB");
    // The first year's event sits near the start: the left edge, or the bottom when vertical.
    EXPECT_LT(out.events[0].first, 200);
  }
}

// The BMP header's reserved bytes 8 and 9 carry the tile count here, and byte 30 is the standard
// compression field.
TEST(InspectStrip, RefusesWhatTheTimeLineCannotRead) {
  plat::DeviceBitmap picture(800, 60);
  const auto good = EncodeBmp8(Quantize(picture), 8);
  ASSERT_TRUE(InspectStrip(good, false));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool vertical;
  };
  auto with = [&](auto change) {
    auto bytes = good;
    change(bytes);
    return bytes;
  };
  // A count of 7 does not divide the 800-pixel length. Reading the wide picture as vertical takes
  // its 60-pixel height as the length.
  const Case cases[] = {
      {"no tile count", with([](auto& b) { b[8] = 0; }), false},
      {"tiles do not divide", with([](auto& b) { b[8] = 7; }), false},
      {"more tiles than pixels", with([](auto& b) {
         // Read little-endian, these bytes make 0x0321 = 801 tiles, more than the 800 pixels along
         // the strip.
         b[8] = 0x21;
         b[9] = 0x03;
       }),
       false},
      {"length along the height", good, true},
      {"24 bits", EncodeBmp24(picture), false},
      {"cut short", with([](auto& b) { b.resize(b.size() - 100); }), false},
      {"compressed", with([](auto& b) { b[30] = 1; }), false},
  };
  for (const Case& c : cases) EXPECT_FALSE(InspectStrip(c.bytes, c.vertical)) << c.name;
}

}  // namespace
}  // namespace lexo::disk::media
