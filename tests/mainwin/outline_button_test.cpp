// The tool bar's outline button in the real viewer on the demo disk: after the outline opened
// from any view's bar closes (an entry chosen, Escape, a press elsewhere), no bar keeps the
// button lit. A press into another view's article makes that view current.
#include "article/article_window.h"
#include "article/outline_window.h"
#include "controls/media_button_bar.h"
#include "mainwin/article_views.h"
#include "mainwin/viewer_fixture.h"
#include "objects/button_object.h"
#include "objects/list_object.h"

namespace lexo::testing {
namespace {

class OutlineButtonTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Views(), nullptr);
  }
  ArticleViews* Views() const { return Main()->Views(); }
  static ButtonObject* OutlineButton(const ArticleView& view) {
    return view.toolBar ? dynamic_cast<ButtonObject*>(view.toolBar->FindObject("OUTLINE"))
                        : nullptr;
  }
};

enum class Close { Choose, Escape, PressElsewhere };

TEST_F(OutlineButtonTest, NoBarKeepsTheButtonLitAfterTheOutlineCloses) {
  struct Case {
    int views;
    int from;  // the view whose bar opens the outline
    Close how;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, Close::Escape, "one view, Escape"},
      {4, 2, Close::Escape, "four views, the third, Escape"},
      {4, 3, Close::Choose, "four views, the last, an entry chosen"},
      {4, 1, Close::PressElsewhere, "four views, the second, a press elsewhere"},
      {4, 3, Close::Escape, "four views, the last, Escape"},
      {4, 0, Close::Choose, "four views, the first, an entry chosen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (Views()->Count() < c.views) ASSERT_TRUE(Views()->AddView());
    Run();
    ArticleView& view = Views()->At(c.from);
    ButtonObject* button = OutlineButton(view);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->State(), 0);
    plat::Point at = ObjectCentre(*view.toolBar, button);
    ClickAt(at);
    ASSERT_EQ(Views()->CurrentIndex(), c.from);
    ASSERT_TRUE(plat::IsWindowVisible(view.outline->Handle()));
    switch (c.how) {
      case Close::Escape:
        plat::headless::KeyPress(plat::key::kEscape);
        Run();
        break;
      case Close::Choose: {
        ListObject* list = view.outline->List();
        ASSERT_NE(list, nullptr);
        plat::Rect row = list->GetBounds();
        row.bottom = row.top + list->RowHeight();
        ClickAt(plat::ClientToScreen(view.outline->Handle(), CentreOf(row)));
        break;
      }
      case Close::PressElsewhere: {
        plat::Rect body = Views()->At(0).article->FrameRect(article_frame::kBody);
        ClickAt(Screen({body.left + 40, body.top + 10}));
        // The press on the first view's article makes that view current.
        EXPECT_EQ(Views()->CurrentIndex(), 0);
        break;
      }
    }
    EXPECT_FALSE(plat::IsWindowVisible(view.outline->Handle()));
    // The pointer leaves the bars for the middle of the first article.
    plat::Rect body = Views()->At(0).article->FrameRect(article_frame::kBody);
    plat::headless::MovePointer(Screen({body.left + 60, body.top + 12}));
    Run();
    for (int i = 0; i < Views()->Count(); ++i) {
      SCOPED_TRACE(i);
      ButtonObject* b = OutlineButton(Views()->At(i));
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->GetFace(), button_face::kNormal);
    }
    if (c.views == 4 && c.from == 2) SnapNow("outline_closed_four_views");
  }
}

}  // namespace
}  // namespace lexo::testing
