/*
 * Checks FillArticleMenu's items for the combinations of the four pane flags, the command numbers
 * of those items, and the values of SelectionFlagsOf and EmptinessFlagsOf. Items turns a menu into
 * strings, with separators as "-", so whole menus compare as vectors. Each case starts from a menu
 * that already holds an item, and the expected lists prove that filling leaves none of it behind.
 */
#include "article/article_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "article/article_codes.h"
#include "plat/cp1251.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;

std::vector<std::string> Items(const plat::PopupMenu& menu) {
  std::vector<std::string> out;
  for (const plat::MenuItem& item : menu.Items()) {
    out.push_back(item.separator ? "-" : plat::cp1251::ToUtf8(item.text));
  }
  return out;
}

TEST(ArticleMenu, EverySelectionAndEmptiness) {
  const std::string copyText = "Скопировать текст";
  const std::string copyHeading = "Скопировать заголовок";
  const std::string selectText = "Выделить текст";
  const std::string selectHeading = "Выделить заголовок";
  const std::string print = "Печать статьи";
  struct Case {
    PaneSelection panes;
    std::vector<std::string> items;
  };
  // The flags are bodySelected, headingSelected, bodyEmpty and headingEmpty. A copy item appears
  // for a selected pane, and a select item for a pane that is neither selected nor empty.
  const Case cases[] = {
      // nothing selected
      {{false, false, false, false}, {selectText, selectHeading, "-", print}},
      {{false, false, true, false}, {selectHeading, "-", print}},
      {{false, false, false, true}, {selectText, "-", print}},
      {{false, false, true, true}, {print}},
      // the body only: its copy item, and the heading can still be selected
      {{true, false, false, false}, {copyText, "-", selectHeading, "-", print}},
      {{true, false, false, true}, {copyText, "-", print}},
      // the heading only
      {{false, true, false, false}, {copyHeading, "-", selectText, "-", print}},
      {{false, true, true, false}, {copyHeading, "-", print}},
      // both
      {{true, true, false, false}, {copyText, copyHeading, "-", print}},
  };
  for (const Case& c : cases) {
    plat::PopupMenu menu;
    menu.AddItem(1, "left over");
    FillArticleMenu(menu, c.panes);
    EXPECT_EQ(Items(menu), c.items) << c.panes.bodySelected << c.panes.headingSelected
                                    << c.panes.bodyEmpty << c.panes.headingEmpty;
  }
}

TEST(ArticleMenu, CommandNumbers) {
  plat::PopupMenu menu;
  FillArticleMenu(menu, {true, true, false, false});
  ASSERT_EQ(menu.Items().size(), 4u);
  EXPECT_EQ(menu.Items()[0].id, article_command::kCopyText);
  EXPECT_EQ(menu.Items()[1].id, article_command::kCopyHeading);
  EXPECT_EQ(menu.Items()[3].id, article_command::kPrint);
  // Refilling the same menu puts the select commands first, so the earlier items are gone.
  FillArticleMenu(menu, {false, false, false, false});
  EXPECT_EQ(menu.Items()[0].id, article_command::kSelectText);
  EXPECT_EQ(menu.Items()[1].id, article_command::kSelectHeading);
}

TEST(ArticleMenu, PaneFlags) {
  struct Case {
    PaneSelection panes;
    int selection;
    int emptiness;
  };
  // In both flag sets the body counts 4 and the heading 2: a selected body with an empty heading
  // gives 4 and 2.
  const Case cases[] = {
      {{false, false, false, false}, 0, 0}, {{true, false, false, true}, 4, 2},
      {{false, true, true, false}, 2, 4},   {{true, true, false, false}, 6, 0},
      {{false, false, true, true}, 0, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionFlagsOf(c.panes), c.selection);
    EXPECT_EQ(EmptinessFlagsOf(c.panes), c.emptiness);
  }
}

}  // namespace
}  // namespace lexo::testing
