// Popup article sizes and places: grown to tall content up to 320, shrunk to short content,
// kept 2 pixels inside the work area; and the demo's popups in the viewer.
#include "mainwin/popup_article.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "article/topic_pane_window.h"
#include "mainwin/viewer_fixture.h"
#include "objects/topic_view.h"
#include "window/private_messages.h"

namespace lexo {
namespace {

TEST(PopupArticleSize, TallContentGrowsToItsLimit) {
  struct Row {
    plat::Size content;
    plat::Size expected;
  };
  const Row rows[] = {
      {{200, 500}, {260, 320}},  // 200 + (320 - 200) / 2
      {{200, 100}, {320, 100}},  // shorter: as high as the content, as wide as asked
      {{200, 240}, {320, 240}}, {{300, 241}, {310, 241}},
      {{200, 0}, {320, 240}},    // nothing measured: as asked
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
  // Larger than the work area: cut to it, 2 pixels free at every edge.
  EXPECT_EQ(PlacePopupArticle({300, 10}, {900, 100}, work), (plat::Rect{2, 10, 798, 112}));
  EXPECT_EQ(PlacePopupArticle({300, 10}, {100, 900}, work), (plat::Rect{300, 2, 402, 568}));
}

}  // namespace
}  // namespace lexo

namespace lexo::testing {
namespace {

class PopupArticleViewerTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartViewer();
    Main()->ShowArticleView(false);
    Run();
  }
};

// Each popup of the demo fits its content: a short one is as high as its heading and text, a
// long one grows up to its limit and scrolls; none is wider than asked or leaves the screen.
TEST_F(PopupArticleViewerTest, EachPopupIsSizedToItsContent) {
  const char* contexts[] = {"pop_medaltable", "pop_marathon",   "pop_decathlon", "pop_penalty",
                            "pop_extratime",  "pop_hattrick",   "pop_flop",      "pop_relay",
                            "pop_amateur",    "pop_unifiedteam"};
  const plat::Size asked = kPopupArticleAskedSize;
  int shorter = 0;
  for (const char* context : contexts) {
    SCOPED_TRACE(context);
    PopupArticleRequest request{context, {600, 400, 620, 410}, asked, Main()->Handle()};
    Main()->Send(WM_XNOTIFY, 351, reinterpret_cast<SecondParam>(&request));
    Run();
    PopupTopicPane* popup = Main()->PopupArticle();
    ASSERT_NE(popup, nullptr);
    TopicViewObject* view = popup->View();
    plat::Rect frame = plat::WindowRect(popup->Handle());
    plat::Rect work = plat::WorkArea();
    EXPECT_GE(frame.left, work.left + 2);
    EXPECT_LE(frame.right, work.right - 2);
    EXPECT_GE(frame.top, work.top + 2);
    EXPECT_LE(frame.bottom, work.bottom - 2);
    int content = view->HeadingHeight(asked.width) + view->Body()->ContentSize().height;
    if (content < asked.height) {
      ++shorter;
      EXPECT_EQ(frame.Width(), asked.width + 2);
      EXPECT_EQ(frame.Height(), content + 2);
      EXPECT_FALSE(view->VerticalScroller()->IsVisible());
      // The body shows all of its text.
      EXPECT_EQ(view->Body()->GetBounds().Height(), view->Body()->ContentSize().height);
    } else {
      EXPECT_EQ(frame.Height(), std::min(content, kPopupArticleMaxHeight) + 2);
    }
    if (std::string(context) == "pop_medaltable") SnapNow("popup_article_short");
  }
  // The demo's terms are short notes.
  EXPECT_GT(shorter, 0);
}

}  // namespace
}  // namespace lexo::testing
