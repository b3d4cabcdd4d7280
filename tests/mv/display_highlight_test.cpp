// Search hits: painted over the right characters, counted per topic and region, and scrolled to.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "mv/display.h"
#include "mv/highlights.h"
#include "mv/title.h"
#include "plat/cp1251.h"

namespace {

using namespace displaytest;
using namespace plat::cp1251::literals;

// Hits of `words` (cp1251) in one topic, made the way a query reports them.
MVHGLOBAL HitsOf(const char* ctx, std::initializer_list<std::string_view> words, int region) {
  // Lays the topic out in a throwaway 400 x 400 display of the same region, so the hits' addresses
  // match what that region shows.
  Shown shown(ctx, {0, 0, 400, 400}, region);
  const auto& layout = LayoutOf(shown);
  mv::Highlights hits;
  hits.titleId = mv::TitleOfHandle(Articles())->Id();
  std::int32_t first = MVGetAddress(shown, nullptr);
  // Each word's first occurrence becomes one hit. Its address is the topic's first address plus
  // the word's offset in the layout text, and its length is the word's byte count. Words that are
  // not found are skipped, so the hit count can be lower than the word count.
  for (auto word : words) {
    auto at = layout.text.find(word);
    if (at == std::string::npos) continue;
    hits.hits.push_back({lMVTopicNumber(shown),
                         static_cast<mv::Addr>(first + static_cast<std::int32_t>(at)),
                         static_cast<std::int32_t>(word.size())});
  }
  // The block belongs to the caller, who frees it after handing it to a display.
  return hits.ToBlock();
}

// Left and top edges are inside the box, right and bottom edges outside.
bool HasColour(const plat::DeviceBitmap& bitmap, const plat::Rect& box, plat::Colour colour) {
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (bitmap.ColourAt(x, y) == colour) return true;
  return false;
}

TEST(DisplayHighlights, PaintedOverTheHitCharactersOnly) {
  constexpr plat::Size kSize{400, 400};
  Shown shown("moscow", {0, 0, 400, 400}, kMVRegionBody);
  MVHGLOBAL hits = HitsOf("moscow", {"столица"_cp, "Волги"_cp}, kMVRegionBody);
  // The display keeps its own copy: the caller frees its block and whatever it got back.
  MVHGLOBAL returned = hMVSetHighlights(shown, hits);
  // No highlights were set before, so nothing earlier comes back.
  EXPECT_EQ(returned, nullptr);
  MVGlobalFree(returned);
  MVGlobalFree(hits);
  MVHGLOBAL own = hMVGetHighlights(shown);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(lMVTopicHighlightCount(own), 2);
  plat::DeviceBitmap page = Render(shown, kSize);

  // An 8-pixel-wide box starting one pixel into the word's first character, covering the whole
  // height of its line.
  auto boxOf = [&](std::string_view word) {
    plat::Point p = PointOfText(shown, word);
    const auto& layout = LayoutOf(shown);
    const auto& line = layout.lines[static_cast<std::size_t>(
        layout.LineOfUnit(static_cast<std::int32_t>(layout.text.find(word))))];
    return plat::Rect{p.x, line.top, p.x + 8, line.Bottom()};
  };
  EXPECT_TRUE(HasColour(page, boxOf("столица"_cp), mv::kHighlightColour));
  EXPECT_TRUE(HasColour(page, boxOf("Волги"_cp), mv::kHighlightColour));
  EXPECT_FALSE(HasColour(page, boxOf("Москва"_cp), mv::kHighlightColour));
  EXPECT_FALSE(HasColour(page, boxOf("Оки"_cp), mv::kHighlightColour));
  // The blank after a hit stays plain.
  plat::Point after = PointOfText(shown, " Российской"_cp);
  EXPECT_FALSE(
      HasColour(page, {after.x, after.y - 2, after.x + 2, after.y + 2}, mv::kHighlightColour));

  // Cleared, nothing is painted.
  EXPECT_EQ(hMVSetHighlights(shown, nullptr), nullptr);
  EXPECT_EQ(hMVGetHighlights(shown), nullptr);
  EXPECT_FALSE(HasColour(Render(shown, kSize), {0, 0, 400, 400}, mv::kHighlightColour));
}

TEST(DisplayHighlights, ScrollToHitAndKeepTheSetAcrossAddresses) {
  // A 60-pixel-high pane is shorter than the topic, so reaching each hit needs a scroll.
  Shown shown("moscow", {0, 0, 360, 60}, kMVRegionBody);
  MVHGLOBAL hits = HitsOf("moscow", {"Москва"_cp, "объединения"_cp, "Данные"_cp}, kMVRegionBody);
  hMVSetHighlights(shown, hits);
  MVGlobalFree(hits);
  const auto& layout = LayoutOf(shown);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(fMVScrollToHighlight(shown, i)) << i;
    std::int32_t y = yMVGetYScrollPos(shown);
    std::int32_t unit = static_cast<std::int32_t>(layout.text.find(i == 0 ? "Москва"_cp
                                                                   : i == 1 ? "объединения"_cp
                                                                            : "Данные"_cp));
    const auto& line = layout.lines[static_cast<std::size_t>(layout.LineOfUnit(unit))];
    // A hit near the end cannot be scrolled to the top, so the expected position is the line's top
    // capped at the largest scroll position.
    EXPECT_EQ(y, std::min(line.top, ptMVGetScrollSizes(shown).y)) << i;
  }
  // Only indexes 0 to 2 exist; out-of-range indexes on either side are refused.
  EXPECT_FALSE(fMVScrollToHighlight(shown, 3));
  EXPECT_FALSE(fMVScrollToHighlight(shown, -1));

  // Another topic has none of these hits; coming back finds them again.
  ASSERT_TRUE(fMVSetAddress(shown, VaOf("kremlin"), 1));
  plat::Rect view{0, 0, 360, 60};
  fMVRealize(shown, &view);
  EXPECT_FALSE(fMVScrollToHighlight(shown, 0));
  EXPECT_NE(hMVGetHighlights(shown), nullptr);
  ASSERT_TRUE(fMVSetAddress(shown, VaOf("moscow"), 1));
  fMVRealize(shown, &view);
  EXPECT_TRUE(fMVScrollToHighlight(shown, 2));
}

TEST(DisplayHighlights, HeadingHitsBelongToTheHeadingDisplay) {
  // These hits are made from the heading layout, so their addresses fall in the heading. Only the
  // heading display can scroll to hit 0.
  MVHGLOBAL hits = HitsOf("moscow", {"Москва"_cp}, kMVRegionHeading);
  Shown heading("moscow", {0, 0, 300, 40}, kMVRegionHeading);
  Shown body("moscow", {0, 0, 300, 40}, kMVRegionBody);
  hMVSetHighlights(heading, hits);
  hMVSetHighlights(body, hits);
  MVGlobalFree(hits);
  EXPECT_TRUE(fMVScrollToHighlight(heading, 0));
  EXPECT_FALSE(fMVScrollToHighlight(body, 0));
}

// Hits are numbered over the whole topic, heading first, the way the topic's hit list numbers
// them: with one hit in the heading, the body's first hit is number 1 and the last one is there.
TEST(DisplayHighlights, NumberedOverTheWholeTopic) {
  MVHGLOBAL headingHits = HitsOf("moscow", {"Москва"_cp}, kMVRegionHeading);
  MVHGLOBAL bodyHits = HitsOf("moscow", {"объединения"_cp, "Данные"_cp}, kMVRegionBody);
  // Heading hits first, then body hits, in the order the topic's hit list numbers them.
  mv::Highlights all = mv::Highlights::FromBlock(headingHits).value();
  mv::Highlights inBody = mv::Highlights::FromBlock(bodyHits).value();
  all.hits.insert(all.hits.end(), inBody.hits.begin(), inBody.hits.end());
  MVGlobalFree(headingHits);
  MVGlobalFree(bodyHits);
  MVHGLOBAL hits = all.ToBlock();
  ASSERT_EQ(lMVTopicHighlightCount(hits), 3);

  Shown heading("moscow", {0, 0, 300, 40}, kMVRegionHeading);
  Shown body("moscow", {0, 0, 360, 60}, kMVRegionBody);
  hMVSetHighlights(heading, hits);
  hMVSetHighlights(body, hits);
  MVGlobalFree(hits);
  const auto& layout = LayoutOf(body);
  auto topOf = [&](std::string_view word) {
    auto unit = static_cast<std::int32_t>(layout.text.find(word));
    const auto& line = layout.lines[static_cast<std::size_t>(layout.LineOfUnit(unit))];
    // The same cap as in the scroll test: line top, at most the largest scroll position.
    return std::min(line.top, ptMVGetScrollSizes(body).y);
  };

  struct Case {
    int index;
    bool inHeading;
    bool inBody;
    std::string_view bodyWord;
  };
  // Index 0 exists only in the heading, 1 and 2 only in the body, and 3 in neither.
  const Case cases[] = {
      {0, true, false, {}},
      {1, false, true, "объединения"_cp},
      {2, false, true, "Данные"_cp},
      {3, false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fMVScrollToHighlight(heading, c.index) != 0, c.inHeading) << c.index;
    EXPECT_EQ(fMVScrollToHighlight(body, c.index) != 0, c.inBody) << c.index;
    if (c.inBody) {
      EXPECT_EQ(yMVGetYScrollPos(body), topOf(c.bodyWord)) << c.index;
    }
  }
}

TEST(DisplayHighlights, QueryHitsLandOnTheWord) {
  Shown shown("moscow", {0, 0, 400, 400}, kMVRegionBody);
  MVHGLOBAL hits = nullptr;
  MVERR error{};
  // The query reports its hits through the out parameter; the topic list itself is not needed and
  // is destroyed at once.
  HMVTL list = hMVTopicListFromQuery(Articles(), 0, "объединения"_cp.data(), 0, 0, &hits, &error);
  ASSERT_NE(list, 0u);
  MVTopicListDestroy(list);
  hMVSetHighlights(shown, hits);
  MVGlobalFree(hits);
  plat::DeviceBitmap page = Render(shown, {400, 400});
  plat::Point p = PointOfText(shown, "объединения"_cp);
  EXPECT_TRUE(HasColour(page, {p.x, p.y - 3, p.x + 30, p.y + 3}, mv::kHighlightColour));
  // "центром" comes just before "объединения" in the same sentence, so a plain box there shows the
  // highlight does not spread to the neighbouring word.
  plat::Point before = PointOfText(shown, "центром"_cp);
  EXPECT_FALSE(
      HasColour(page, {before.x, before.y - 3, before.x + 30, before.y + 3}, mv::kHighlightColour));
}

}  // namespace
