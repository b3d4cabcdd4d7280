// The media marks box of articles and the embedded-window factory that makes it.
#include "article/media_marks_box.h"

#include <cstring>

#include "article/article_fixture.h"
#include "article/embedded_windows.h"
#include "dialogs/popup_window.h"
#include "mv/display.h"
#include "mv/display_objects.h"
#include "objects/topic_view.h"

namespace lexo::testing {
namespace {

// Topic anthem has one box of three entries whose links are #anthem_m, #flag_m and #arms_m, at
// indices 0, 1 and 2. Topic other has a one-entry box followed by an embedded window of a class
// the factory does not know.
const char* const kMarksTitle = R"(
@caption "Метки"

@topic anthem
title: Гимн
body:
Гимн страны.

{ew QREWRBT "Гимн|#anthem_m;Флаг|#flag_m;Герб|#arms_m" 180x60}
@end

@topic other
title: Другая
body:
{ew QREWRBT "Флаг|#flag_m" 180x30}

{ew UNKNOWNCLS "что-то" 100x20}
@end
)";

// The main window stand-in: keeps the texts of the 303s it gets.
std::vector<std::string>& FollowedLinks() {
  // The list is a function-local static because MainProcedure has no test object to write into. It
  // outlives each test, so SetUp clears it.
  static std::vector<std::string> links;
  return links;
}

plat::Answer MainProcedure(plat::Window window, std::uint32_t message, plat::FirstParam first,
                           plat::SecondParam second) {
  // Only the follow-link notification is recorded. The text behind second is copied into a
  // std::string at once, so the test never holds the pointer after the send returns.
  if (message == WM_XNOTIFY && first == media_marks::kFollowLink) {
    FollowedLinks().push_back(reinterpret_cast<const char*>(second));
    return 0;
  }
  // Every other message gets the platform's default handling.
  return plat::DefaultProcedure(window, message, first, second);
}

class MediaMarks : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    // The title is compiled and the factory installed before any pane is realized, because
    // realizing the pane is what asks the factory for its embedded windows.
    Compile(kMarksTitle);
    InstallEmbeddedWindowFactory();
    plat::WindowClassInfo info;
    info.name = kMainWindowClassName;
    info.procedure = &MainProcedure;
    plat::RegisterWindowClass(info);
    plat::WindowCreateInfo create;
    create.className = kMainWindowClassName;
    create.style = plat::window_style::kPopup | plat::window_style::kVisible;
    create.frame = {0, 0, 400, 300};
    main_ = plat::CreateWindow(create);
    FollowedLinks().clear();
  }
  void TearDown() override {
    // Teardown undoes SetUp in reverse: the display, then the factory (reset to an empty one),
    // then the main window.
    if (display_) MVDelete(display_);
    mv::SetEmbeddedWindowFactory({});
    plat::DestroyWindow(main_);
    ArticleTest::TearDown();
  }

  // The article shown in a pane of the main window; the box of its first embedded window.
  plat::Window Show(const char* context) {
    if (display_) MVDelete(display_);
    // Each call builds a new pane and destroys the old one, so every Show gives a new box with
    // fresh marks; the last part of FoundLabelsAreMarkedOnlyForTheArticlesTopic relies on this.
    pane_ = std::make_unique<TopicPaneObject>(main_, "{0,0,400,300}", "", title_, kMVRegionBody);
    pane_->ShowContext(context);
    pane_->Realize({0, 0, 400, 300});
    Run();
    // An empty handle asks for the first embedded window. Passing a window asks for the one after
    // it, which is how the factory test reaches the unknown class.
    return pane_->EmbeddedWindow({});
  }

  // A found record holds a 4-byte topic number at offset 0 in the machine's byte order, then the
  // label from offset 4, cut to 59 bytes, with zeros after it up to kFoundRecordSize. For example,
  // Record(0, "Флаг" in cp1251) gives four zero bytes, the four label bytes, then zeros.
  static std::string Record(std::int32_t topic, const std::string& label) {
    std::string record(media_marks::kFoundRecordSize, '\0');
    std::memcpy(record.data(), &topic, 4);
    std::memcpy(record.data() + 4, label.data(), std::min<std::size_t>(label.size(), 59));
    return record;
  }

  plat::Window main_;
  LPMV display_ = 0;
  std::unique_ptr<TopicPaneObject> pane_;
};

TEST(MediaMarksParse, EntriesAreLabelBarLink) {
  // Entries are split at ';' and each one is label|link. An empty entry, one without a bar ("без
  // черты") and one with an empty label ("|#b") are all dropped, which leaves two entries.
  auto marks = ParseMediaMarks("Гимн|#a;;без черты;|#b;Флаг|#f");
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].label, "Гимн");
  EXPECT_EQ(marks[0].link, "#a");
  EXPECT_EQ(marks[1].label, "Флаг");
  EXPECT_TRUE(ParseMediaMarks("").empty());
}

TEST_F(MediaMarks, TheFactoryMakesTheBoxAndPlaceholdersForOtherClasses) {
  plat::Window box = Show("other");
  ASSERT_TRUE(box);
  EXPECT_EQ(plat::ClassNameOf(box), kMediaMarksClassName);
  ASSERT_NE(MediaMarksOf(box), nullptr);
  EXPECT_EQ(MediaMarksOf(box)->size(), 1u);
  // A class the factory does not know still gets a window carrying that class name, but the window
  // has no marks.
  plat::Window unknown = pane_->EmbeddedWindow(box);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(plat::ClassNameOf(unknown), "UNKNOWNCLS");
  EXPECT_EQ(MediaMarksOf(unknown), nullptr);
}

TEST_F(MediaMarks, ALinkMakesItsEntryCurrent) {
  plat::Window box = Show("anthem");
  ASSERT_TRUE(box);
  struct Case {
    const char* link;
    int current;
  };
  // Each known link makes its entry current, and an unknown link gives -1. The last case shows
  // that the current entry can return to 0 after -1.
  const Case cases[] = {{"#flag_m", 1}, {"#arms_m", 2}, {"#nothing", -1}, {"#anthem_m", 0}};
  for (const Case& c : cases) {
    plat::SendMessage(box, media_marks::kSelectLink, 0,
                      reinterpret_cast<plat::SecondParam>(c.link));
    EXPECT_EQ(CurrentMediaMark(box), c.current) << c.link;
  }
}

TEST_F(MediaMarks, FoundLabelsAreMarkedOnlyForTheArticlesTopic) {
  plat::Window box = Show("anthem");
  ASSERT_TRUE(box);
  // Labels are matched in cp1251, so the label is converted before it goes into a record.
  std::string flag = plat::cp1251::FromUtf8("Флаг");
  std::string other = Record(1, flag);
  plat::SendMessage(box, media_marks::kMarkFound, 0,
                    reinterpret_cast<plat::SecondParam>(other.data()));
  // The record names topic 1, which is not the article's topic 0, so no entry is marked even
  // though the label matches.
  for (const MediaMark& mark : *MediaMarksOf(box)) EXPECT_FALSE(mark.found);
  std::string own = Record(0, flag);
  plat::SendMessage(box, media_marks::kMarkFound, 0,
                    reinterpret_cast<plat::SecondParam>(own.data()));
  const auto& marks = *MediaMarksOf(box);
  EXPECT_FALSE(marks[0].found);
  EXPECT_TRUE(marks[1].found);
  EXPECT_FALSE(marks[2].found);
  // A label filling all 59 bytes is read inside its record.
  std::string full = Record(0, std::string(70, 'x'));
  EXPECT_EQ(plat::SendMessage(box, media_marks::kMarkFound, 0,
                              reinterpret_cast<plat::SecondParam>(full.data())),
            0);
  // A new article makes a new box: the marks start afresh.
  plat::Window again = Show("anthem");
  ASSERT_NE(MediaMarksOf(again), nullptr);
  for (const MediaMark& mark : *MediaMarksOf(again)) EXPECT_FALSE(mark.found);
}

TEST_F(MediaMarks, AClickMakesTheEntryCurrentAndFollowsItsLink) {
  plat::Window box = Show("anthem");
  ASSERT_TRUE(box);
  // The point is kPadding plus one row height plus 4 down, which lands inside the second row
  // (index 1).
  plat::Point row1{20, media_marks::kPadding + media_marks::kRowHeight + 4};
  Click(box, row1);
  EXPECT_EQ(CurrentMediaMark(box), 1);
  ASSERT_EQ(FollowedLinks().size(), 1u);
  EXPECT_EQ(FollowedLinks()[0], "#flag_m");
  // Below the last entry nothing happens.
  Click(box, {20, media_marks::kPadding + 3 * media_marks::kRowHeight + 4});
  EXPECT_EQ(FollowedLinks().size(), 1u);
  EXPECT_EQ(CurrentMediaMark(box), 1);
  SnapZoomed("media_marks_box", plat::WindowRect(box), 3);
}

}  // namespace
}  // namespace lexo::testing
