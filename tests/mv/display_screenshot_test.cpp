// Screenshots of articles as a pane shows them: heading display above the body display, at
// magnifier 100 and 120, written as PNG for people to look at; search hits and selections are
// checked on the pixels of the characters they cover.
#include <gtest/gtest.h>

#include <filesystem>

#include "display_fixture.h"
#include "plat/cp1251.h"

namespace {

using namespace displaytest;
using namespace plat::cp1251::literals;

struct ShotCase {
  const char* name;
  const char* ctx;
  int magnifier;
  const char* query;               // search hits to highlight, or null
  bool selectWord;                 // double click in the body
  std::string_view dragFrom = {};  // a drag selection between two texts (cp1251)
  std::string_view dragTo = {};
  std::string_view hitText = {};  // a hit of the query shown in the body (cp1251)
};

// The box round a character the fixture locates: a few pixels each side of the point
// PointOfText gives (one pixel into the character, half way down its line). A filled box
// (hit or selection) covers most of it; the glyph of plain text only a few pixels.
plat::Rect AroundCharacter(plat::Point p) {
  return {p.x - 1, p.y - 4, p.x + 5, p.y + 4};
}
constexpr std::int64_t kFilled = 24;  // half the 48 pixels of the box

class ArticleShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ArticleShot, ReadsLikeASetPage) {
  const ShotCase& c = GetParam();
  InstallPictures();
  constexpr plat::Size kPage{520, 520};
  constexpr std::int32_t kMargin = 12;
  plat::DeviceBitmap page(kPage.width, kPage.height);
  page.Fill(0xFFFFFF);
  plat::Canvas canvas = plat::Canvas::ForBitmap(page);

  LPMV heading = lpMVNew(Articles(), kMVRegionHeading);
  LPMV body = lpMVNew(Articles(), kMVRegionBody);
  for (LPMV d : {heading, body}) {
    fMVSetMagnifier(d, c.magnifier);
    ASSERT_TRUE(fMVSetAddress(d, VaOf(c.ctx), 1));
  }
  plat::Rect headingRect{kMargin, kMargin, kPage.width - kMargin, kMargin + 1};
  ASSERT_TRUE(fMVRealize(heading, &headingRect));
  headingRect.bottom = headingRect.top + ptMVGetSize(heading).y;
  fMVRealize(heading, &headingRect);
  plat::Rect bodyRect{kMargin, headingRect.bottom + 6, kPage.width - kMargin,
                      kPage.height - kMargin};
  ASSERT_TRUE(fMVRealize(body, &bodyRect));
  MVHidePartialLines(body, 1);

  MVHGLOBAL hits = nullptr;
  if (c.query) {
    MVERR error{};
    HMVTL list = hMVTopicListFromQuery(Articles(), 0, c.query, 0, 0, &hits, &error);
    ASSERT_NE(list, 0u);
    MVTopicListDestroy(list);
    ASSERT_NE(hits, nullptr);
    hMVSetHighlights(body, hits);
    MVGlobalFree(hits);
    EXPECT_TRUE(fMVScrollToHighlight(body, 0));
  }
  if (c.selectWord) {
    MVSelectPoint(body, {bodyRect.left + 30, bodyRect.top + 5}, 2);
    EXPECT_TRUE(fMVIsSelected(body));
  }

  if (!c.dragFrom.empty()) {
    MVSelectPoint(body, PointOfText(body, c.dragFrom), 0);
    MVSelectPoint(body, PointOfText(body, c.dragTo), 1);
    EXPECT_TRUE(fMVIsSelected(body));
  }

  canvas.FrameRect(
      {headingRect.left - 1, headingRect.top - 1, headingRect.right + 1, bodyRect.bottom + 1},
      plat::Brush::Solid(0xE0E0E0));
  ASSERT_TRUE(fMVApplyToDC(heading, &canvas, &headingRect));
  ASSERT_TRUE(fMVApplyToDC(body, &canvas, &bodyRect));
  ASSERT_TRUE(plat::WritePng(ShotPath(std::string("display_") + c.name + ".png"), page));

  // Hits are filled with the highlight colour, selections with the text colour (black), and
  // nothing else uses the highlight colour.
  plat::Rect all{0, 0, kPage.width, kPage.height};
  if (!c.hitText.empty()) {
    plat::Point hit = PointOfText(body, c.hitText);
    EXPECT_TRUE(lexo::testing::AreaHas(page, AroundCharacter(hit), mv::kHighlightColour, kFilled))
        << "hit at " << hit.x << "," << hit.y;
  } else {
    EXPECT_EQ(lexo::testing::CountColour(page, all, mv::kHighlightColour), 0);
  }
  if (!c.dragFrom.empty()) {
    // The drag starts in front of its first character and ends in front of the second text.
    plat::Point from = PointOfText(body, c.dragFrom);
    EXPECT_TRUE(lexo::testing::AreaHas(page, AroundCharacter(from), 0x000000, kFilled))
        << "selected at " << from.x << "," << from.y;
    plat::Point to = PointOfText(body, c.dragTo);
    EXPECT_FALSE(lexo::testing::AreaHas(page, AroundCharacter(to), 0x000000, kFilled))
        << "not selected at " << to.x << "," << to.y;
  }
  MVDelete(heading);
  MVDelete(body);
}

INSTANTIATE_TEST_SUITE_P(
    Articles, ArticleShot,
    ::testing::Values(
        ShotCase{"text_100", "moscow", 100, nullptr, false},
        ShotCase{"text_120", "moscow", 120, nullptr, false},
        ShotCase{"pictures_100", "kremlin", 100, nullptr, false},
        ShotCase{"pictures_120", "kremlin", 120, nullptr, false},
        ShotCase{"hits_100", "moscow", 100, "города"_cp.data(), true, {}, {}, "города"_cp},
        ShotCase{"hits_120", "moscow", 120, "города"_cp.data(), true, {}, {}, "города"_cp},
        ShotCase{"selection_100", "kremlin", 100, nullptr, false, "схема"_cp, "Троицкая"_cp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
