// The section menu bar over the article view: after a command is chosen from a drop-down the
// bar leaves its menu state, so the keys and the pointer work on the article again.
#include <gtest/gtest.h>

#include "article/article_window.h"
#include "mainwin/article_views.h"
#include "objects/button_object.h"
#include "objects/topic_view.h"
#include "viewer_fixture.h"

namespace lexo::testing {
namespace {

class MenuBarTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    Main()->GoToContext("history_agon");
    Run();
  }
  MenuPanel& Bar() const { return *Main()->SectionMenu(); }
  int ItemIndex(std::string_view name) const {
    for (int i = 0; i < Bar().ItemCount(); ++i) {
      if (Bar().Objects()[i].name == name) return i;
    }
    return -1;
  }
  int Face(int index) const {
    auto* button = dynamic_cast<ButtonObject*>(Bar().Objects()[index].object.get());
    return button ? button->GetFace() : -1;
  }
  TopicPaneObject* Body() const { return Main()->Views()->Current()->article->View()->Body(); }
};

TEST_F(MenuBarTest, ADropDownChoiceGivesTheArticleTheKeysAndThePointerBack) {
  const int view = ItemIndex("VIEW");
  ASSERT_GE(view, 0);
  MenuPanel* sub = Bar().SubPanel(view);
  ASSERT_NE(sub, nullptr);
  ClickAt(ObjectCentre(Bar(), Bar().Objects()[view].object.get()));
  ASSERT_TRUE(plat::IsWindowVisible(sub->Handle()));
  // The middle text size.
  ClickAt(ObjectCentre(*sub, sub->Objects()[1].object.get()));
  Run();
  EXPECT_FALSE(plat::IsWindowVisible(sub->Handle()));
  EXPECT_EQ(Face(view), button_face::kNormal);
  EXPECT_NE(plat::FocusWindow(), sub->Handle());
  EXPECT_NE(plat::FocusWindow(), Bar().Handle());

  // The keys reach the article.
  const int top = Body()->ScrollPosition(true);
  plat::headless::KeyPress(plat::key::kPageDown);
  Run();
  EXPECT_GT(Body()->ScrollPosition(true), top);

  // The pointer resting on the article opens no drop-down.
  plat::headless::MovePointer(plat::ClientToScreen(Main()->Handle(), {600, 400}));
  Wait(600);
  for (int i = 0; i < Bar().ItemCount(); ++i) {
    if (MenuPanel* open = Bar().SubPanel(i)) {
      EXPECT_FALSE(plat::IsWindowVisible(open->Handle()));
    }
  }
}

}  // namespace
}  // namespace lexo::testing
