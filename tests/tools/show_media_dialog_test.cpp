// The show-media dialog on two small titles made here: the group step behind ALL and the group
// buttons, groups that did not load and buttons past the ten slots, SHOW's link or picture and
// GO's article.
#include <gtest/gtest.h>

#include <set>

#include "mv/compiler.h"
#include "objects/button_object.h"
#include "objects/word_wheel_list.h"
#include "search/object_access.h"
#include "support/dialog_fixture.h"
#include "tools/media_tool_titles.h"
#include "tools/show_media_dialog.h"

namespace lexo::testing {
namespace {

// The fixture builds two titles with MediaToolTitles and keeps four handles. media_ goes in as the
// record's title, main_ as its media title, items_ as the index wheel and articles_ as the media
// wheel.
class ShowMediaTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    titles_.Build(*folder_);
    WriteFaceSkin(Data("stick.bmp"), 100, 20, 7, 12);
    WriteFaceSkin(Data("push.bmp"), 80, 22, 4);
    media_ = titles_.media;
    main_ = titles_.main;
    items_ = titles_.items;
    articles_ = titles_.articles;
  }
  void TearDown() override {
    // The dialog is destroyed before the titles whose handles it holds are closed.
    dialog_.reset();
    titles_.Close();
    DialogTest::TearDown();
  }
  // A section with ALL (unless `withAll` is false) and buttons "0" ... "buttons - 1".
  ShowMediaDialog& Open(const std::string& groups, int buttons, bool withAll = true) {
    // The five base objects make the count start at 5, ALL adds one, and each group button one
    // more. For example, "ga,gb,gc" with 3 buttons and ALL gives NOBJECT=9.
    std::string objects = "EDIT,LIST,SHOW,GO,FILTR";
    std::string lines =
        "EDIT=\"EDIT\",\"EDIT\",\"\",{8,8,200,28},{2,2,190,18},\"\",\n"
        "LIST=\"LISTHW\",\"LIST\",\"\",{8,34,200,234},{0,0,190,200},\"\",0,,\n"
        "SHOW=\"BUTTON\",\"SHOW\",\"SET\",{8,240,88,262},\"push.bmp\",0,0,\n"
        "GO=\"BUTTON\",\"GO\",\"GO\",{96,240,176,262},\"push.bmp\",0,0,\n"
        "FILTR=\"CHANGE\",\"FILTR\",\"RESET\",{180,240,200,260},\"push.bmp\",0,0,\n";
    int count = 5;
    if (withAll) {
      objects += ",ALL";
      lines += "ALL=\"STICK\",\"ALL\",\"EXPAND\",{210,8,310,28},\"stick.bmp\",0,0,\n";
      ++count;
    }
    for (int n = 0; n < buttons; ++n) {
      std::string name = std::to_string(n);
      objects += "," + name;
      // Buttons stack 22 pixels apart from y 34; button "2" gets {210,78,310,98}.
      lines += name + "=\"STICK\",\"" + name + "\",\"EXPAND\",{210," + std::to_string(34 + 22 * n) +
               ",310," + std::to_string(54 + 22 * n) + "},\"stick.bmp\",0,0,\n";
      ++count;
    }
    // HELP=77 becomes the dialog's tag, as AllOpensWithEveryGroupAndTheUnion checks.
    Describe("[SHOWMED0]\nSIZE={10,10,320,300}\nHELP=77\nNOBJECT=" + std::to_string(count) +
             "\nOBJECTS=" + objects + "\n" + lines);
    PopupCreateInfo record;
    record.file = Description();
    record.section = "SHOWMED0";
    record.titles.title = media_;
    record.titles.mediaTitle = main_;
    record.titles.indexWheel = items_;
    record.titles.mediaWheel = articles_;
    record.tableFile = folder_->Path() + "s.tra";
    // `groups` is the comma list that SplitShowMediaGroups turns into the group slots.
    dialog_ = std::make_unique<ShowMediaDialog>(record, owner_.get(), groups);
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    return *dialog_;
  }
  // A set ignores the list's order. A missing list gives an empty set.
  std::set<std::string> Shown() const {
    std::set<std::string> names;
    WordWheelListObject* list = dialog_->List();
    for (int i = 0; list && i < list->ItemCount(); ++i) names.insert(list->ItemText(i));
    return names;
  }
  // The check is flipped by hand, then the dialog is notified with code 1003 and the button as
  // sender. The ASSERT only leaves this helper.
  void Toggle(const std::string& name) {
    InterfaceObject* button = dialog_->FindObject(name);
    ASSERT_NE(button, nullptr) << name;
    SetChecked(button, !IsChecked(button));
    dialog_->OnNotify(1003, SenderParam(button));
  }
  bool Latched(const std::string& name) const { return IsChecked(dialog_->FindObject(name)); }
  bool Enabled(const char* name) const { return IsEnabled(dialog_->FindObject(name)); }
  // Every item with that exact text is selected; texts are code page 1251, so callers convert
  // first.
  void Select(const std::string& text) {
    WordWheelListObject* list = dialog_->List();
    for (int i = 0; i < list->ItemCount(); ++i) {
      if (list->ItemText(i) == text) list->SelectItem(i, DrawContext::Own());
    }
  }

  MediaToolTitles titles_;
  HMVTITLE media_ = 0;
  HMVTITLE main_ = 0;
  HMVWW items_ = 0;
  HMVWW articles_ = 0;
  std::unique_ptr<ShowMediaDialog> dialog_;
};

using namespace plat::cp1251::literals;

// Names written in UTF-8, as the lists hold them (code page 1251).
std::set<std::string> Cp(std::initializer_list<const char*> utf8) {
  // Converts UTF-8 literals to code page 1251 so they compare equal to the list's texts.
  std::set<std::string> names;
  for (const char* name : utf8) names.insert(plat::cp1251::FromUtf8(name));
  return names;
}

// Names are trimmed of spaces, an empty name between commas keeps its slot, a trailing comma adds
// nothing, and only the first ten names are kept (12 in, 10 out).
TEST(ShowMediaGroups, SplitAtCommasAndKeepSlots) {
  struct Row {
    const char* groups;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"a,b,c", {"a", "b", "c"}},
      {" a , ,c,", {"a", "", "c"}},  // a last comma ends the list
      {"", {}},
      {"0,1,2,3,4,5,6,7,8,9,10,11", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Row& row : rows) EXPECT_EQ(SplitShowMediaGroups(row.groups), row.names) << row.groups;
}

// At open, ALL and every group button are latched and the list is the union of the three groups:
// Альфа and Бета from ga, Бета and Гамма from gb, Дельта from gc.
TEST_F(ShowMediaTest, AllOpensWithEveryGroupAndTheUnion) {
  ShowMediaDialog& dialog = Open("ga,gb,gc", 3);
  EXPECT_EQ(dialog.GroupCount(), 3);
  EXPECT_TRUE(Latched("ALL"));
  for (const char* b : {"0", "1", "2"}) EXPECT_TRUE(Latched(b)) << b;
  EXPECT_EQ(Shown(), Cp({"Альфа", "Бета", "Гамма", "Дельта"}));
  // HELP stays the dialog's tag.
  EXPECT_TRUE(dialog.HasHelp());
  EXPECT_EQ(dialog.Tag(), 77);
  Snap("show_media_all");
}

TEST_F(ShowMediaTest, GroupStepsAndTheFaceOfAll) {
  Open("ga,gb,gc", 3);
  // ga off: Бета goes although gb still holds it; ALL unlatched.
  Toggle("0");
  EXPECT_EQ(Shown(), Cp({"Гамма", "Дельта"}));
  // Any unlatched group button unlatches ALL; SHOW stays enabled while items remain.
  EXPECT_FALSE(Latched("ALL"));
  EXPECT_TRUE(Enabled("SHOW"));
  // Back on: ALL latched again.
  Toggle("0");
  EXPECT_EQ(Shown().size(), 4u);
  EXPECT_TRUE(Latched("ALL"));
  // ALL off empties the list and disables SHOW and GO; on latches every button.
  Toggle("ALL");
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Enabled("SHOW"));
  EXPECT_FALSE(Enabled("GO"));
  for (const char* b : {"0", "1", "2"}) EXPECT_FALSE(Latched(b)) << b;
  Toggle("ALL");
  EXPECT_EQ(Shown().size(), 4u);
  for (const char* b : {"0", "1", "2"}) EXPECT_TRUE(Latched(b)) << b;
  Snap("show_media_group_off");
}

TEST_F(ShowMediaTest, MissingGroupsAndButtonsPastTheSlots) {
  struct Row {
    const char* groups;
    int buttons;
    bool withAll;
    std::set<std::string> shown;
  };
  // Without ALL, "nosuch,gc" shows only gc's Дельта. With twelve names, buttons 10 and 11 lie past
  // the ten slots.
  const Row rows[] = {
      // The first name loads nothing: the union starts from the first that did.
      {"nosuch,gb", 2, true, Cp({"Бета", "Гамма"})},
      {"nosuch,gc", 2, false, Cp({"Дельта"})},
      // Nothing loads: the list as without a list.
      {"nosuch", 1, false, Cp({"Альфа", "Бета", "Гамма", "Дельта"})},
      {"ga,gb,gc,ga,gb,gc,ga,gb,gc,ga,gb,gc", 12, true, Cp({"Альфа", "Бета", "Гамма", "Дельта"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.groups);
    Open(row.groups, row.buttons, row.withAll);
    EXPECT_EQ(Shown(), row.shown);
    // Buttons of empty slots and past the ten slots change nothing.
    for (int n = 0; n < row.buttons; ++n) {
      // Only buttons whose slot holds no loaded list are toggled here.
      if (dialog_->GroupList(n)) continue;
      std::set<std::string> before = Shown();
      Toggle(std::to_string(n));
      EXPECT_EQ(Shown(), before) << n;
    }
    // Each row's dialog is destroyed before the next row opens its own.
    dialog_.reset();
  }
}

// Unlike a toggle step, a disk change rebuilds the list as the union of the latched groups. With
// ga off, Бета stays because gb is still latched.
TEST_F(ShowMediaTest, ADiskChangeKeepsTheLatchedGroups) {
  struct Row {
    const char* off;  // the button unlatched before the change, or none
    std::set<std::string> shown;
  };
  // After the change the collection is the union of the latched groups of the new title.
  const Row rows[] = {
      {nullptr, Cp({"Альфа", "Бета", "Гамма", "Дельта"})},
      {"2", Cp({"Альфа", "Бета", "Гамма"})},
      {"0", Cp({"Бета", "Гамма", "Дельта"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.off ? row.off : "none");
    Open("ga,gb,gc", 3);
    if (row.off) Toggle(row.off);
    // Releasing drops the current list to 0; main_ is not passed back on attach.
    dialog_->ReleaseTitles();
    EXPECT_EQ(dialog_->CurrentList(), 0u);
    dialog_->AttachTitles(media_, items_, articles_);
    Run();
    // Every slot's group list is loaded again from the attached title.
    EXPECT_EQ(Shown(), row.shown);
    for (int slot = 0; slot < 3; ++slot) EXPECT_NE(dialog_->GroupList(slot), 0u) << slot;
  }
}

// SHOW is driven by notification 1007. Альфа reports 303 with the link string. Бета and Гамма
// report 304 with the items wheel's key address, which must be valid, not -1.
TEST_F(ShowMediaTest, ShowSendsTheLinkOfAPictureElseTheItemsAddress) {
  Open("ga,gb,gc", 3);
  struct Row {
    const char* item;
    std::uint32_t code;
  };
  const Row rows[] = {{"Альфа", 303}, {"Бета", 304}, {"Гамма", 304}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    Select(plat::cp1251::FromUtf8(row.item));
    owner_->reports.clear();
    dialog_->OnNotify(1007, 0);
    Run();
    ASSERT_FALSE(owner_->reports.empty());
    EXPECT_EQ(owner_->reports.back().code, row.code);
    if (row.code == 303) {
      EXPECT_STREQ(reinterpret_cast<const char*>(owner_->reports.back().value), "$m0,BIGPIC");
    } else {
      EXPECT_EQ(owner_->reports.back().value, dialog_->KeyAddress(items_));
      EXPECT_NE(dialog_->KeyAddress(items_), -1);
    }
  }
}

// GO is driven by notification 1001; the last report with code 503 carries the article's address,
// or -1 when the item has none.
TEST_F(ShowMediaTest, GoSendsTheArticleOfTheItem) {
  Open("ga,gb,gc", 3);
  struct Row {
    const char* item;
    const char* article;  // context string, or null for -1
  };
  const Row rows[] = {{"Бета", "a0"}, {"Гамма", "a1"}, {"Дельта", nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    Select(plat::cp1251::FromUtf8(row.item));
    owner_->reports.clear();
    dialog_->OnNotify(1001, 0);
    Run();
    // -2 is not -1, so a missing 503 report fails the Дельта check.
    std::int32_t sent = -2;
    for (const Report& r : owner_->reports) {
      if (r.code == 503) sent = static_cast<std::int32_t>(r.value);
    }
    if (!row.article) {
      EXPECT_EQ(sent, -1);
    } else {
      // Topics are compared, not raw addresses.
      EXPECT_EQ(lMVTopicOfAddr(main_, sent),
                lMVTopicOfAddr(main_, addrMVConvertContextString(main_, row.article)));
    }
  }
}

}  // namespace
}  // namespace lexo::testing
