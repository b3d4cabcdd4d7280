// A disk change under the open media tools on the demo disk: the see-also window, a collection,
// the gallery, the media bookmarks and a button collection give their titles back before the
// titles close and work on the new ones after.
#include <gtest/gtest.h>

#include "controls/preview_window.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "objects/word_wheel_list.h"
#include "shell/title_set.h"
#include "tools/bookmark_dialog.h"
#include "tools/gallery_dialog.h"
#include "tools/see_also_dialog.h"
#include "tools/show_media_dialog.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class MediaToolsDiskChangeTest : public ViewerTest {
 protected:
  void EnterArticles() {
    StartViewer();
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_NE(Main()->Views(), nullptr);
  }
  // The visible preview windows a window holds.
  static int ShownPreviews(plat::Window window) {
    int shown = 0;
    for (plat::Window child : plat::ChildrenOf(window)) {
      if (plat::ClassNameOf(child) == kPreviewNWindowClassName && plat::IsWindowVisible(child)) {
        ++shown;
      }
    }
    return shown;
  }
  void ChangeDisk() {
    const HMVTITLE before = Current().mediaTitle;
    Main()->ReattachTitles();
    Run();
    ASSERT_NE(Current().mediaTitle, 0u);
    // The old titles are closed: anything still holding them shows nothing.
    EXPECT_NE(Current().mediaTitle, before);
  }
};

TEST_F(MediaToolsDiskChangeTest, TheGalleryAndACollectionWorkOnTheNewTitles) {
  EnterArticles();
  Main()->RunCommand(33);  // SHOWMEDIA3: collection 0
  Run();
  ShowMediaDialog* collection = Main()->GetShowMedia();
  ASSERT_NE(collection, nullptr);
  const int items = collection->List()->ItemCount();
  ASSERT_GT(items, 0);
  Main()->RunCommand(73);  // OPENGALERY
  Run();
  GalleryDialog* gallery = Main()->GetGallery();
  ASSERT_NE(gallery, nullptr);
  const int entries = gallery->EntryCount();
  ASSERT_GT(ShownPreviews(gallery->Handle()), 0);

  ChangeDisk();

  EXPECT_EQ(collection->List()->ItemCount(), items);
  EXPECT_EQ(gallery->EntryCount(), entries);
  // The first entry is shown again, in both previews, from the new media title.
  EXPECT_NE(gallery->MediaAddress(), -1);
  EXPECT_EQ(ShownPreviews(gallery->Handle()), 2);
  gallery->List()->SelectItem(1, DrawContext::Own());
  gallery->OnNotify(31, 0);
  Run();
  EXPECT_EQ(ShownPreviews(gallery->Handle()), 2);
}

TEST_F(MediaToolsDiskChangeTest, SeeAlsoTakesItsOwnTitleAgain) {
  EnterArticles();
  ASSERT_TRUE(Main()->GoToContext("topic_new2001_17771"));
  Run();
  Main()->Send(WM_XNOTIFY, 512, 0);
  Run();
  SeeAlsoDialog* dialog = Main()->Views()->CurrentSeeAlso();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->List(), nullptr);

  ChangeDisk();

  EXPECT_NE(dialog->SeeAlsoTitle(), 0u);
  EXPECT_TRUE(dialog->HasSeeAlso("topic_new2001_17771"));
  // The list of the article on show is built again from the new title.
  ASSERT_NE(dialog->List(), nullptr);
  EXPECT_EQ(dialog->Context(), "topic_new2001_17771");
}

TEST_F(MediaToolsDiskChangeTest, MediaBookmarksAndAButtonCollectionStay) {
  EnterArticles();
  Main()->RunCommand(72);  // OPENBOOKMEDIA
  Run();
  auto* bookmarks = dynamic_cast<BookmarkDialog*>(Main()->ToolDialogAt(tool_slot::kMediaBookmarks));
  ASSERT_NE(bookmarks, nullptr);
  ASSERT_GE(bookmarks->SelectedBookmarkIndex(), 0);
  ASSERT_TRUE(bookmarks->Preview(0) && plat::IsWindowVisible(bookmarks->Preview(0)->Handle()));

  ChangeDisk();

  EXPECT_TRUE(plat::IsWindowVisible(bookmarks->Preview(0)->Handle()));
  EXPECT_EQ(bookmarks->Preview(0)->Pane()->TopicNumber(), bookmarks->SelectedBookmark().mediaTopic);
  // A button collection holds no title: it is only still there.
  Main()->OpenButtonCollection(1);
  Run();
  ToolDialog* buttons = Main()->ToolDialogAt(7);
  ASSERT_NE(buttons, nullptr);
  ChangeDisk();
  EXPECT_EQ(Main()->ToolDialogAt(7), buttons);
  EXPECT_TRUE(plat::IsWindowVisible(buttons->Handle()));
}

}  // namespace
}  // namespace lexo
