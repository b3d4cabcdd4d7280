// The article view's picture preview is anchored at the top centre of its area beside the
// article: media of even and odd widths, on the demo disk, land at the truncated half difference.
#include "controls/preview_window.h"
#include "mainwin/article_views.h"
#include "mainwin/preview_layout.h"
#include "mainwin/viewer_fixture.h"

namespace lexo::testing {
namespace {

class ArticlePreviewAnchorTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Main()->Views(), nullptr);
    ASSERT_EQ(Main()->Views()->Count(), 1);
  }
};

TEST_F(ArticlePreviewAnchorTest, TheMediaPreviewSitsAtTheTopCentreOfItsArea) {
  struct Row {
    const char* link;
    int pictureWidth;  // of the medium's preview picture on the demo disk
    const char* shot;
  };
  const Row rows[] = {
      {"#m_pic_athletics", 180, "preview_anchor_square"},
      {"#m_map_pitch", 220, "preview_anchor_wide"},
      {"#m_card_owens", 137, "preview_anchor_narrow"},
  };
  ArticleView& view = Main()->Views()->At(0);
  const plat::Rect area = NorthPreviewArea(view.rect, view.toolBarHeight);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    Main()->FollowLink(row.link);
    Run();
    ASSERT_TRUE(view.northPlaced);
    plat::Rect north = plat::MapRect(view.north->Handle(), Main()->Handle(),
                                     plat::ClientRect(view.north->Handle()));
    plat::Size content = view.north->Pane()->ContentSize();
    EXPECT_GE(content.width, row.pictureWidth);
    EXPECT_EQ(north, (plat::Rect{area.left + (area.Width() - content.width) / 2, area.top,
                                 area.left + (area.Width() - content.width) / 2 + content.width,
                                 area.top + content.height - 1}));
    SnapNow(row.shot);
  }
}

}  // namespace
}  // namespace lexo::testing
