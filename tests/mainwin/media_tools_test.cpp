// The main window's media tools on the demo disk: the see-also button following the article,
// 512 opening the view's see-also window, a row (521) keeping it open and 522 coming back, a
// plain article change closing it; the collections as the tool dialog on show and the gallery
// as the second dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/explorer.h"
#include "controls/media_button_bar.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "objects/word_wheel_list.h"
#include "plat/message_params.h"
#include "shell/title_set.h"
#include "tools/gallery_dialog.h"
#include "tools/see_also_dialog.h"
#include "tools/show_media_dialog.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class MediaToolsTest : public ViewerTest {
 protected:
  void EnterArticles() {
    StartViewer();
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    ASSERT_NE(Main()->Views(), nullptr);
  }
  Answer Notify(std::uint32_t code, SecondParam value = 0) {
    Answer answer = Main()->Send(WM_XNOTIFY, code, value);
    Run();
    return answer;
  }
  SeeAlsoDialog* SeeAlso() const { return Main()->Views()->CurrentSeeAlso(); }
  bool Shown(const DefaultWindowClass* window) const {
    return window && plat::IsWindowVisible(window->Handle());
  }
  int SeeAlsoButton() const {
    InterfaceObject* button = Main()->Views()->Current()->toolBar->FindObject("SEEALSO");
    return button ? button->State() : -1;
  }
  std::int32_t Topic() const { return Main()->Views()->CurrentTopicNumber(); }
};

TEST_F(MediaToolsTest, TheButtonFollowsTheArticlesMaterial) {
  EnterArticles();
  ASSERT_NE(SeeAlso(), nullptr);
  struct Row {
    const char* context;
    bool enabled;
  };
  const Row rows[] = {
      {"topic_new2001_17771", true},  // a list
      {"ev_ancient", true},           // books only
      {"sp_tennis", true},            // web pages only
      {"sp_equestrian", true},        // books and web pages
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.context);
    ASSERT_TRUE(Main()->GoToContext(row.context));
    Run();
    EXPECT_EQ(SeeAlsoButton() == 0, row.enabled);
    EXPECT_EQ(SeeAlso()->HasSeeAlso(row.context), row.enabled ? 1 : 0);
  }
}

TEST_F(MediaToolsTest, OpenChooseARowAndComeBack) {
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("topic_new2001_17771"));
  Run();
  const std::int32_t listed = Topic();
  Notify(512);
  SeeAlsoDialog* dialog = SeeAlso();
  ASSERT_TRUE(Shown(dialog));
  ASSERT_NE(dialog->List(), nullptr);
  EXPECT_EQ(dialog->Context(), "topic_new2001_17771");
  // The row "Футбол": its number is the main title's topic of sp_football.
  const std::int32_t football =
      lMVTopicOfAddr(Current().title, addrMVConvertContextString(Current().title, "sp_football"));
  dialog->Send(kListDoubleClick, static_cast<FirstParam>(football), 0);
  Run();
  EXPECT_EQ(Topic(), football);
  // A row keeps the window and its list; SET is there to come back.
  EXPECT_TRUE(Shown(dialog));
  EXPECT_EQ(dialog->Context(), "topic_new2001_17771");
  EXPECT_EQ(dialog->FindObject("SET")->State(), 0);
  dialog->OnNotify(1001, 0);
  Run();
  EXPECT_EQ(Topic(), listed);
  EXPECT_TRUE(Shown(dialog));
  EXPECT_EQ(dialog->FindObject("SET")->State(), 1);
  // Another article the ordinary way closes it, and 312 marked it closed.
  ASSERT_TRUE(Main()->GoToContext("sp_athletics"));
  Run();
  EXPECT_FALSE(Shown(dialog));
  Main()->Views()->ShowAll(kViewShown);
  Run();
  EXPECT_FALSE(Shown(dialog));
}

TEST_F(MediaToolsTest, CollectionsReplaceEachOtherAndTheSameOneIsShownAgain) {
  EnterArticles();
  Main()->RunCommand(33);  // SHOWMEDIA3: collection 0
  Run();
  ShowMediaDialog* first = Main()->GetShowMedia();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Kind(), 51);
  EXPECT_EQ(Main()->ShownToolDialog(), first);
  EXPECT_GT(first->List()->ItemCount(), 0);
  Main()->RunCommand(33);
  Run();
  EXPECT_EQ(Main()->GetShowMedia(), first);
  Main()->RunCommand(31);  // SHOWMEDIA1: collection 2
  Run();
  ASSERT_NE(Main()->GetShowMedia(), nullptr);
  EXPECT_EQ(Main()->GetShowMedia()->Kind(), 53);
  EXPECT_EQ(Main()->ShownToolDialog(), Main()->GetShowMedia());
}

TEST_F(MediaToolsTest, TheGalleryIsTheSecondDialog) {
  EnterArticles();
  Main()->RunCommand(73);  // OPENGALERY
  Run();
  GalleryDialog* gallery = Main()->GetGallery();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(Main()->SecondDialog(), gallery);
  EXPECT_TRUE(Shown(gallery));
  EXPECT_GT(gallery->EntryCount(), 0);
  EXPECT_NE(gallery->MediaAddress(), -1);
  Main()->RunCommand(73);
  Run();
  EXPECT_EQ(Main()->GetGallery(), gallery);
}

}  // namespace
}  // namespace lexo
