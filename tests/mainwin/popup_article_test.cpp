// Popup article sizes and places: grown to tall content up to 320, kept 2 pixels inside the
// work area and the main window.
#include "mainwin/popup_article.h"

#include <gtest/gtest.h>

namespace lexo {
namespace {

TEST(PopupArticleSize, TallContentGrowsToItsLimit) {
  struct Row {
    plat::Size content;
    plat::Size expected;
  };
  const Row rows[] = {
      {{200, 500}, {260, 320}},  // 200 + (320 - 200) / 2
      {{200, 100}, {320, 240}},  // not taller: as asked
      {{200, 240}, {320, 240}}, {{300, 241}, {310, 241}},
      {{401, 300}, {361, 300}},  // 401 + (320 - 401) / 2, the half toward zero: -40
      {{0, 321}, {160, 320}},
  };
  for (const Row& row : rows) {
    plat::Size size = PopupArticleSize(kPopupArticleAskedSize, row.content);
    EXPECT_EQ(size.width, row.expected.width) << row.content.width << "x" << row.content.height;
    EXPECT_EQ(size.height, row.expected.height) << row.content.width << "x" << row.content.height;
  }
}

TEST(PopupArticlePlace, KeptTwoPixelsInsideTheWorkArea) {
  const plat::Rect work{0, 0, 800, 570};
  struct Row {
    plat::Point hotspot;
    plat::Rect expected;
  };
  const Row rows[] = {
      {{100, 100}, {100, 100, 422, 342}},
      {{700, 100}, {476, 100, 798, 342}},  // near the right edge: moved left
      {{0, 0}, {2, 2, 324, 244}},
      {{700, 500}, {476, 326, 798, 568}},
      {{-50, -50}, {2, 2, 324, 244}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlacePopupArticle(row.hotspot, {320, 240}, work), row.expected)
        << row.hotspot.x << "," << row.hotspot.y;
  }
  // Wider than the work area: the left edge wins.
  EXPECT_EQ(PlacePopupArticle({300, 10}, {900, 100}, work).left, 2);
}

// A main window smaller than the screen: a popup of a link near one of its edges or corners
// stays over the window, shifted left and up as needed, never left of or above its origin.
TEST(PopupArticlePlace, KeptInsideTheMainWindow) {
  const plat::Rect work{0, 0, 1600, 1170};
  const plat::Rect main{400, 300, 1200, 900};
  const plat::Rect bounds = PopupArticleBounds(work, main);
  EXPECT_EQ(bounds, main);
  struct Row {
    const char* where;
    plat::Point hotspot;
    plat::Rect expected;
  };
  const Row rows[] = {
      {"middle", {500, 400}, {500, 400, 822, 642}},
      {"right edge", {1150, 400}, {876, 400, 1198, 642}},
      {"bottom edge", {500, 880}, {500, 656, 822, 898}},
      {"bottom right", {1190, 890}, {876, 656, 1198, 898}},
      {"left edge", {400, 500}, {402, 500, 724, 742}},
      {"top edge", {600, 300}, {600, 302, 922, 544}},
      {"top left", {400, 300}, {402, 302, 724, 544}},
      {"top right", {1190, 300}, {876, 302, 1198, 544}},
      {"bottom left", {400, 890}, {402, 656, 724, 898}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PlacePopupArticle(row.hotspot, {320, 240}, bounds), row.expected) << row.where;
  }
  // A window too small for the popup: its origin wins, the popup runs past the far edges.
  const plat::Rect small{400, 300, 600, 450};
  plat::Rect box = PlacePopupArticle({590, 440}, {320, 240}, PopupArticleBounds(work, small));
  EXPECT_EQ(box.left, 402);
  EXPECT_EQ(box.top, 302);
  // A window partly off the screen: only its part on the screen counts.
  EXPECT_EQ(PopupArticleBounds(work, {1400, 1000, 2200, 1600}),
            (plat::Rect{1400, 1000, 1600, 1170}));
  // A window wholly off the screen: the work area.
  EXPECT_EQ(PopupArticleBounds(work, {1700, 0, 2500, 600}), work);
}

}  // namespace
}  // namespace lexo

#include "article/topic_pane_window.h"
#include "mainwin/viewer_fixture.h"

namespace lexo::testing {
namespace {

// The main window on a larger screen: the popup of a link near the window's right or bottom
// edge opens over the window, at the asked size.
class PopupOverTheMainWindowTest : public ViewerTest {
 protected:
  void SetUp() override {
    screen_ = {1280, 960};
    ViewerTest::SetUp();
    StartInArticles();
  }
};

TEST_F(PopupOverTheMainWindowTest, ALinkNearAnEdgeKeepsItsPopupOverTheWindow) {
  const plat::Rect client = plat::ClientRect(Main()->Handle());
  const plat::Rect main = plat::MapRect(Main()->Handle(), {}, client);
  ASSERT_GT(plat::WorkArea().right, main.right);
  ASSERT_GT(plat::WorkArea().bottom, main.bottom);
  struct Case {
    const char* where;
    plat::Rect hotspot;  // client coordinates of the main window
  };
  const Case cases[] = {
      {"right edge", {client.right - 60, 200, client.right - 10, 214}},
      {"bottom edge", {300, client.bottom - 20, 360, client.bottom - 6}},
      {"bottom right",
       {client.right - 40, client.bottom - 20, client.right - 5, client.bottom - 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Main()->ShowPopupArticle("pop_medaltable", c.hotspot, kPopupArticleAskedSize, Main()->Handle());
    Run();
    PopupTopicPane* popup = Main()->PopupArticle();
    ASSERT_NE(popup, nullptr);
    plat::Rect frame = plat::WindowRect(popup->Handle());
    EXPECT_GE(frame.Width(), kPopupArticleAskedSize.width + 2);
    EXPECT_GE(frame.left, main.left + kPopupArticleScreenMargin);
    EXPECT_GE(frame.top, main.top + kPopupArticleScreenMargin);
    EXPECT_LE(frame.right, main.right - kPopupArticleScreenMargin);
    EXPECT_LE(frame.bottom, main.bottom - kPopupArticleScreenMargin);
    if (c.where == cases[0].where) SnapNow("popup_near_the_right_edge");
  }
}

}  // namespace
}  // namespace lexo::testing
