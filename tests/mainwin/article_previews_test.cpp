// The previews of the article view in the real viewer on the demo disk: a "#" link shows the
// media beside the article under the tool bar, the wider layouts place nothing, a picture hotspot
// goes to the preview's own hotspot first, and 510 reads the preview's topic.
#include "article/article_window.h"
#include "article/thumbnail_strip.h"
#include "controls/preview_window.h"
#include "mainwin/article_views.h"
#include "mainwin/internet_bars.h"
#include "mainwin/preview_layout.h"
#include "mainwin/requests.h"
#include "mainwin/viewer_fixture.h"

namespace lexo::testing {
namespace {

class ArticlePreviewsTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Views(), nullptr);
    ASSERT_EQ(Views()->Count(), 1);
  }
  ArticleViews* Views() const { return Main()->Views(); }
  ArticleView& View() const { return Views()->At(0); }
  plat::Rect InMain(const DefaultWindowClass& window) const {
    return plat::MapRect(window.Handle(), Main()->Handle(), plat::ClientRect(window.Handle()));
  }
  void ShowAthletics() {
    Main()->FollowLink("#m_pic_athletics");
    Run();
  }
};

TEST_F(ArticlePreviewsTest, AHashLinkShowsTheMediaUnderTheToolBar) {
  ArticleView& view = View();
  ASSERT_TRUE(view.north && view.south);
  // The strip's first media shows at the start: a link naming none empties the previews first.
  Main()->FollowLink("#no_such_media");
  Run();
  EXPECT_FALSE(plat::IsWindowVisible(view.north->Handle()));
  ShowAthletics();
  ASSERT_TRUE(view.northPlaced);
  EXPECT_TRUE(plat::IsWindowVisible(view.north->Handle()));
  EXPECT_TRUE(plat::IsWindowVisible(view.north->PaneWindow()->Handle()));
  plat::Rect north = InMain(*view.north);
  plat::Rect area = NorthPreviewArea(view.rect, view.toolBarHeight);
  EXPECT_EQ(north.top, area.top);
  EXPECT_GE(north.left, kNorthPreviewLeft);
  EXPECT_LE(north.right, kNorthPreviewRight);
  // Centred in the area.
  EXPECT_LE(std::abs((north.left - area.left) - (area.right - north.right)), 1);
  ASSERT_TRUE(view.southPlaced);
  EXPECT_TRUE(plat::IsWindowVisible(view.south->Handle()));
  plat::Rect south = InMain(*view.south);
  EXPECT_EQ(south.top, north.bottom);
  EXPECT_EQ(south.left, north.left);
  EXPECT_EQ(south.Width(), north.Width());
  EXPECT_GE(south.Height(), 1);
  EXPECT_LE(south.Height(), kSouthPreviewHeight);
  // Neither lies on the article body.
  EXPECT_LE(north.right, view.article->FrameRect(article_frame::kBody).left);
}

TEST_F(ArticlePreviewsTest, WiderLayoutsPlaceNothing) {
  ShowAthletics();
  ArticleView& view = View();
  for (int command : {view_command::kShowMedium, view_command::kShowBig}) {
    ASSERT_TRUE(Main()->RunViewCommand(command));
    Run();
    EXPECT_FALSE(view.northPlaced) << command;
    EXPECT_FALSE(view.southPlaced) << command;
    EXPECT_FALSE(plat::IsWindowVisible(view.north->Handle())) << command;
    EXPECT_FALSE(plat::IsWindowVisible(view.south->Handle())) << command;
  }
  ASSERT_TRUE(Main()->RunViewCommand(view_command::kShowSmall));
  Run();
  EXPECT_TRUE(view.northPlaced);
  EXPECT_TRUE(plat::IsWindowVisible(view.north->Handle()));
}

TEST_F(ArticlePreviewsTest, AnUnknownContextDisallowsBoth) {
  ShowAthletics();
  ArticleView& view = View();
  Main()->FollowLink("#no_such_media");
  Run();
  EXPECT_EQ(view.north->Allowed(), 0);
  EXPECT_EQ(view.south->Allowed(), 0);
  EXPECT_FALSE(plat::IsWindowVisible(view.north->Handle()));
  EXPECT_FALSE(plat::IsWindowVisible(view.south->Handle()));
}

// An article without thumbnails has no media beside it: both previews go empty and disallowed,
// stay so through a new layout, free the column for the internet bar, and the next link shows
// media again.
TEST_F(ArticlePreviewsTest, AnArticleWithoutThumbnailsEmptiesThePreviews) {
  ShowAthletics();
  ArticleView& view = View();
  ASSERT_TRUE(Views()->MediaTopic().has_value());
  ASSERT_TRUE(Views()->GoToContext("ev_bern1954", false));
  Run();
  ASSERT_EQ(view.strip->Count(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "after the move" : "after a new layout");
    EXPECT_EQ(view.north->Allowed(), 0);
    EXPECT_EQ(view.south->Allowed(), 0);
    EXPECT_TRUE(view.north->IsBlank());
    EXPECT_TRUE(view.south->IsBlank());
    EXPECT_FALSE(view.northPlaced);
    EXPECT_FALSE(plat::IsWindowVisible(view.north->Handle()));
    EXPECT_FALSE(plat::IsWindowVisible(view.south->Handle()));
    EXPECT_FALSE(Views()->MediaTopic().has_value());
    // The column is empty: the large bar goes right under the heading.
    ASSERT_NE(view.largeBar, nullptr);
    EXPECT_TRUE(view.largeBarPlaced);
    EXPECT_EQ(InMain(*view.largeBar).top, view.rect.top + view.headingHeight + kStripGap);
    ASSERT_TRUE(Main()->RunViewCommand(view_command::kShowSmall));
    Run();
  }
  ShowAthletics();
  EXPECT_TRUE(view.northPlaced);
  EXPECT_TRUE(plat::IsWindowVisible(view.north->Handle()));
  ASSERT_TRUE(Views()->MediaTopic().has_value());
  EXPECT_EQ(Views()->MediaTopic()->number, view.north->Pane()->TopicNumber());
  // A link to no media leaves nothing behind either.
  Main()->FollowLink("#no_such_media");
  Run();
  EXPECT_TRUE(view.north->IsBlank());
  EXPECT_FALSE(Views()->MediaTopic().has_value());
}

TEST_F(ArticlePreviewsTest, PictureHotspotGoesToThePreviewFirst) {
  ShowAthletics();
  ClearRecordedRequests();
  // A picture hotspot of the article: the preview's picture opens its big window.
  plat::SendMessage(Main()->Handle(), WM_XNOTIFY, 108, 0);
  Run();
  bool bigWindow = false;
  for (const TargetRequest& r : RecordedRequests()) {
    if (r.target == request_target::kBigWindow && r.text.rfind("$m_pic_athletics", 0) == 0) {
      bigWindow = true;
    }
  }
  EXPECT_TRUE(bigWindow);
}

TEST_F(ArticlePreviewsTest, BookmarkRecordReadsThePreviewTopic) {
  ShowAthletics();
  ClearRecordedRequests();
  plat::SendMessage(Main()->Handle(), WM_XNOTIFY, 510, 0);
  Run();
  bool media = false;
  for (const TargetRequest& r : RecordedRequests()) {
    if (r.target == request_target::kPreviews && r.id == 510) {
      media = true;
      EXPECT_EQ(r.parameter, View().north->Pane()->TopicNumber());
      EXPECT_FALSE(r.text.empty());
    }
  }
  EXPECT_TRUE(media);
}

}  // namespace
}  // namespace lexo::testing
