// The thumbnail strip's entries in the real viewer on the demo disk: a press on an entry shows
// its media in the previews and makes it the current entry of the article's media marks box; a
// move to another article shows that article's first entry and leaves no entry selected.
#include <string>

#include "article/article_window.h"
#include "article/media_marks_box.h"
#include "article/thumbnail_strip.h"
#include "controls/preview_window.h"
#include "mainwin/article_views.h"
#include "mainwin/internet_bars.h"
#include "mainwin/viewer_fixture.h"
#include "mv/compat.h"
#include "objects/topic_view.h"
#include "shell/title_set.h"
#include "tools/button_collection.h"

namespace lexo::testing {
namespace {

class StripMediaTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Views(), nullptr);
    ASSERT_EQ(Views()->Count(), 1);
  }
  ArticleViews* Views() const { return Main()->Views(); }
  ArticleView& View() const { return Views()->At(0); }
  // The media topic a preview shows, as the address of its start; -1 when it shows none.
  static std::int32_t Shown(const PreviewNWindow& preview) {
    if (preview.IsBlank() || !preview.Pane()) return -1;
    return vaMVConvertTopicNumber(Current().mediaTitle, preview.Pane()->TopicNumber());
  }
  static std::int32_t Media(const std::string& context) {
    return vaMVConvertContextString(Current().mediaTitle, context.c_str());
  }
  plat::Window MarksBox() const {
    TopicViewObject* topicView = View().article->View();
    if (!topicView || !topicView->Body()) return {};
    for (plat::Window w = topicView->Body()->EmbeddedWindow({}); w;
         w = topicView->Body()->EmbeddedWindow(w)) {
      if (plat::ClassNameOf(w) == kMediaMarksClassName) return w;
    }
    return {};
  }
  void PressEntry(int index) {
    ThumbnailStrip& strip = *View().strip;
    plat::Rect place = strip.EntryRect(index);
    ASSERT_FALSE(place.IsEmpty()) << index;
    ClickAt(Screen(CentreOf(place)));
  }
};

// The welcome article's strip: athletics, hosts map, fanfare, relay, football; its marks box
// lists the first three.
TEST_F(StripMediaTest, APressedEntryShowsItsMediaAndMarksIt) {
  struct Case {
    int entry;
    const char* media;
    int mark;  // the marks box's current entry, -1 none
  };
  const Case cases[] = {
      {1, "m_map_summerhosts", 1}, {4, "m_pic_football", -1}, {0, "m_pic_athletics", 0},
      {2, "m_snd_fanfare", 2},     {3, "m_vid_relay", -1},
  };
  ArticleView& view = View();
  ASSERT_EQ(view.strip->Count(), 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    PressEntry(c.entry);
    EXPECT_EQ(view.strip->Selected(), c.entry);
    ASSERT_NE(Media(c.media), -1);
    EXPECT_EQ(Shown(*view.north), Media(c.media));
    EXPECT_EQ(Shown(*view.south), Media(c.media));
    EXPECT_TRUE(view.northPlaced);
    EXPECT_TRUE(plat::IsWindowVisible(view.north->Handle()));
    ASSERT_TRUE(Views()->MediaTopic().has_value());
    // The internet bar placed under the previews stays on screen.
    ASSERT_NE(view.largeBar, nullptr);
    EXPECT_TRUE(view.largeBarPlaced);
    EXPECT_TRUE(plat::IsWindowVisible(view.largeBar->Handle()));
    plat::Window box = MarksBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(CurrentMediaMark(box), c.mark);
  }
  SnapNow("strip_entry_pressed");
}

// A move shows the new article's first entry beside it, as a press would, and keeps no entry
// selected; going back shows the first article's first entry again.
TEST_F(StripMediaTest, AMoveShowsTheFirstEntryOfTheNewArticle) {
  ArticleView& view = View();
  struct Step {
    const char* context;
    const char* media;
    bool marksBox;
  };
  const Step steps[] = {
      {"sp_athletics", nullptr, false},
      {"topic_welcome", "m_pic_athletics", true},
  };
  PressEntry(3);
  ASSERT_EQ(Shown(*view.north), Media("m_vid_relay"));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.context);
    ASSERT_TRUE(Views()->GoToContext(s.context, false));
    Run();
    ASSERT_GE(view.strip->Count(), 1);
    std::string first = s.media ? s.media : view.strip->Entry(0).link;
    ASSERT_NE(Media(first), -1);
    EXPECT_EQ(Shown(*view.north), Media(first));
    EXPECT_EQ(Shown(*view.south), Media(first));
    EXPECT_EQ(view.strip->Selected(), -1);
    if (s.marksBox) {
      plat::Window box = MarksBox();
      ASSERT_TRUE(box);
      EXPECT_EQ(CurrentMediaMark(box), 0);
    }
  }
}

// The media list a "#" link shows selects the strip's entry with that link and marks it in the
// box, as a press on it would.
TEST_F(StripMediaTest, AHashLinkOfTheArticleSelectsItsStripEntry) {
  ArticleView& view = View();
  const char* links[] = {"#m_snd_fanfare", "#m_vid_relay"};
  const int entries[] = {2, 3};
  const int marks[] = {2, -1};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(links[i]);
    std::string text = links[i];
    ASSERT_EQ(Main()->AnswerNotification(102, reinterpret_cast<SecondParam>(text.c_str())), 1);
    Run();
    EXPECT_EQ(view.strip->Selected(), entries[i]);
    EXPECT_EQ(Shown(*view.north), Media(text.substr(1)));
    plat::Window box = MarksBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(CurrentMediaMark(box), marks[i]);
  }
}

}  // namespace
}  // namespace lexo::testing
