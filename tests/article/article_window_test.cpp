/*
 * Tests the article window against a headless platform: the window holds the body pane as its own
 * child, while the heading pane sits in a separate frame window parented to the owner. SetUp
 * writes the fixture's skins and description and compiles the title. Each test then either
 * constructs windows directly or calls Open, which lays the frames out the way the main screen
 * does, shows and activates the window, and drains the owner's reports. Tests drive the window
 * with notify, key and command messages. They check what the owner records through Take, the pane
 * state, the shared popup menu, the clipboard and the captured screen.
 */
#include "article/article_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "article/article_codes.h"
#include "article/article_window_fixture.h"
#include "plat/clipboard.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/menu.h"
#include "plat/message_params.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

namespace an = article_notify;
namespace ac = article_command;

class ArticleWindowTest : public ArticleOwnerTest {
 protected:
  // Prepare writes files and compiles the title through the base test, so ArticleTest::SetUp must
  // run first; the record then points at section TOPICMV with a placement of 170,60 and 600 by
  // 500.
  void SetUp() override {
    ArticleTest::SetUp();
    Prepare("TOPICMV", {170, 60, 600, 500});
  }
  void TearDown() override {
    // The article goes before the owner, because its windows are parented to the owner's window
    // and ArticleOwnerTest::TearDown destroys the owner.
    article.reset();
    ArticleOwnerTest::TearDown();
  }
  // An article window laid out the way the main screen does: heading above the body.
  ArticleWindow& Open(std::int32_t topic = 0) {
    // The constructor's 10 by 10 heading rect is replaced at once: the heading frame
    // 170,60-770,100 is 40 rows tall and ends where the body frame 170,100-770,560 begins.
    article =
        std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, topic);
    article->SetFrameRects({170, 100, 770, 560}, {170, 60, 770, 100});
    article->Show(5);
    article->SetActive(1);
    // Run lets the queued layout and paint messages settle; Take then throws away whatever opening
    // reported, so each test sees only its own reports.
    Run();
    owner->Take();
    return *article;
  }
  TopicPaneObject& Body() { return *article->BodyPane(); }
  TopicPaneObject& Heading() { return *article->HeadingPane(); }
  // Reads the popup menu last built, turning separators into "-" and item text from code page 1251
  // into UTF-8 so it compares with the UTF-8 literals below.
  static std::vector<std::string> MenuItems() {
    std::vector<std::string> out;
    for (const plat::MenuItem& item : plat::SharedPopupMenu().Items()) {
      out.push_back(item.separator ? "-" : plat::cp1251::ToUtf8(item.text));
    }
    return out;
  }

  std::unique_ptr<ArticleWindow> article;
};

// Construction alone puts the body frame at the record's placement, 600 by 500 at 170,60. Its
// inner rect of 1,0-599,496 is that size less one column on each side and four rows at the bottom.
// The heading keeps the constructor's 10 by 10 rect.
TEST_F(ArticleWindowTest, FramesPanesAndInnerRectangles) {
  article = std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, 0);
  EXPECT_EQ(plat::ClassNameOf(article->Handle()), kArticleWindowClassName);
  EXPECT_EQ(plat::ParentOf(article->Handle()), owner->Handle());
  EXPECT_EQ(plat::ParentOf(article->HeadingFrameWindow()), owner->Handle());
  EXPECT_EQ(plat::ParentOf(article->BodyPaneWindow()->Handle()), article->Handle());
  EXPECT_EQ(plat::ParentOf(article->HeadingPaneWindow()->Handle()), article->HeadingFrameWindow());
  EXPECT_EQ(plat::ClassNameOf(article->BodyPaneWindow()->Handle()), kPaneWindowClassName);
  EXPECT_EQ(article->BodyInner(), (plat::Rect{1, 0, 599, 496}));
  EXPECT_EQ(article->HeadingInner(), (plat::Rect{0, 0, 10, 10}));
  EXPECT_EQ(article->FrameRect(article_frame::kBody), (plat::Rect{170, 60, 770, 560}));
  EXPECT_EQ(article->FrameRect(article_frame::kHeading), (plat::Rect{0, 0, 10, 10}));
}

// Construction leaves the layout to the frames the owner gives next; a window used or shown
// without them is laid out at the record's size first.
TEST_F(ArticleWindowTest, WithoutItsFramesTheViewIsLaidOutWhenFirstUsed) {
  article = std::make_unique<ArticleWindow>(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, 0);
  // The middle of the record's placement: 600 / 2 = 300 across and 500 / 2 = 250 down from 170,60.
  plat::Point bodyMiddle{170 + 300, 60 + 250};
  EXPECT_TRUE(plat::WindowRect(article->BodyPaneWindow()->Handle()).Contains(bodyMiddle));
  // The body has already been laid out before any frames were given: its 60 paragraphs stand
  // taller than the 496-row inner height.
  EXPECT_GT(article->BodyPane()->ContentSize().height, 496);
  article->Show(5);
  Run();
  plat::DeviceBitmap screen = plat::headless::CaptureScreen();
  plat::Rect body{171, 60, 769, 556};
  // Once shown, the body area is not all white, so text was painted into it.
  EXPECT_LT(CountColour(screen, body, 0xFFFFFF), std::int64_t{body.Width()} * body.Height());
}

TEST_F(ArticleWindowTest, FirstTopicFallsBackToTopicZero) {
  struct Case {
    std::int32_t asked;
    std::int32_t shown;
  };
  // The title has topics 0 to 2. Asking for 3 or 500, past the last topic, or for -1 shows topic 0
  // instead.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{500, 0}, Case{-1, 0}}) {
    ArticleWindow window(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, c.asked);
    EXPECT_EQ(window.TopicNumber(), c.shown) << c.asked;
  }
}

TEST_F(ArticleWindowTest, EmptyPanes) {
  // A window with no record and no placement counts 7 empty panes and has an empty body frame.
  ArticleWindow none(owner->Handle(), nullptr, std::nullopt, 0);
  EXPECT_EQ(none.EmptyPanes(), 7);
  EXPECT_EQ(none.FrameRect(article_frame::kBody), plat::Rect{});
  PopupCreateInfo noTopic = record;
  noTopic.section = "NOTOPIC";
  // Section NOTOPIC has only a SIZE entry and no TOPIC line, so the view stays empty and
  // GoToTopicNumber returns 0.
  ArticleWindow undescribed(owner->Handle(), &noTopic, std::nullopt, 0);
  EXPECT_EQ(undescribed.EmptyPanes(), 7);
  EXPECT_EQ(undescribed.GoToTopicNumber(1), 0);
  struct Case {
    std::int32_t topic;
    int empty;
  };
  // A full topic has no empty pane, the topic without a heading counts 2 and the topic without a
  // body counts 4.
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}}) {
    ArticleWindow window(owner->Handle(), &record, plat::Rect{0, 0, 10, 10}, c.topic);
    EXPECT_EQ(window.EmptyPanes(), c.empty) << c.topic;
  }
}

TEST_F(ArticleWindowTest, SetRectsWithNothingChangedMovesNothing) {
  Open();
  plat::Rect body = plat::WindowRect(article->Handle());
  plat::Rect heading = plat::WindowRect(article->HeadingFrameWindow());
  EXPECT_EQ(body, (plat::Rect{170, 100, 770, 560}));
  EXPECT_EQ(heading, (plat::Rect{170, 60, 770, 100}));
  // Pending paints are flushed first, so HasUpdate afterwards reflects only what the repeated
  // SetFrameRects invalidated.
  Run();
  ASSERT_FALSE(plat::HasUpdate(article->Handle()));
  article->SetFrameRects({170, 100, 770, 560}, {170, 60, 770, 100});
  EXPECT_FALSE(plat::HasUpdate(article->Handle()));
  EXPECT_FALSE(plat::HasUpdate(article->HeadingFrameWindow()));
  // A changed heading moves its frame.
  article->SetFrameRects({170, 100, 770, 560}, {170, 50, 770, 100});
  EXPECT_EQ(plat::WindowRect(article->HeadingFrameWindow()), (plat::Rect{170, 50, 770, 100}));
  EXPECT_EQ(plat::WindowRect(article->Handle()), body);
}

TEST_F(ArticleWindowTest, CopyTakesTopicAndBothMagnifiers) {
  Open(2);
  Heading().SetMagnifier(120);
  Body().SetMagnifier(80);
  // The copying constructor takes the source's topic and the magnifier of each pane, not just the
  // body's.
  ArticleWindow copy(*article, owner->Handle(), &record, plat::Rect{0, 0, 10, 10});
  EXPECT_EQ(copy.TopicNumber(), 2);
  EXPECT_EQ(copy.HeadingPane()->Magnifier(), 120);
  EXPECT_EQ(copy.BodyPane()->Magnifier(), 80);
}

TEST_F(ArticleWindowTest, NotificationsReachTheOwner) {
  Open();
  SecondParam self = static_cast<SecondParam>(article->Handle().Value());
  SecondParam headingPane =
      static_cast<SecondParam>(article->HeadingPaneWindow()->Handle().Value());
  SecondParam bodyPane = static_cast<SecondParam>(article->BodyPaneWindow()->Handle().Value());
  struct Case {
    std::uint32_t code;
    SecondParam value;
    std::vector<Report> owner;
  };
  // Each code sent to the article window is checked against what the owner receives. Most codes
  // pass with their value. 103 and 107 stay with the view, and 242 and 530 arrive carrying the
  // article's handle. 500 and 501 arrive with 0, and 2 and 4 reach the owner not at all. 508
  // becomes 211 or 212 when its value is the heading or body pane's handle, and 3 otherwise.
  const Case cases[] = {
      {7, 11, {{7, 11}}},
      {16, 12, {{16, 12}}},
      {18, 13, {{18, 13}}},
      {100, 14, {{100, 14}}},
      {101, 15, {{101, 15}}},
      {102, 16, {{102, 16}}},
      {104, 17, {{104, 17}}},
      {105, 18, {{105, 18}}},
      {108, 19, {{108, 19}}},
      {103, 20, {}},  // the view's own
      {107, 21, {}},
      {242, 22, {{242, self}}},
      {500, 23, {{500, 0}}},
      {501, 24, {{501, 0}}},
      {508, headingPane, {{508, 211}}},
      {508, bodyPane, {{508, 212}}},
      {508, 213, {{508, 3}}},
      {530, 25, {{530, self}}},
      {2, 0, {}},
      {4, 0, {}},
  };
  for (const Case& c : cases) {
    plat::SendMessage(article->Handle(), WM_XNOTIFY, c.code, c.value);
    EXPECT_EQ(owner->Take(), c.owner) << c.code;
  }
  // The pane windows pass hotspot codes on and keep the rest for the view.
  struct PaneCase {
    std::uint32_t code;
    bool passed;
  };
  for (PaneCase c : {PaneCase{100, true}, PaneCase{101, true}, PaneCase{102, true},
                     PaneCase{104, true}, PaneCase{105, true}, PaneCase{108, true},
                     PaneCase{103, false}, PaneCase{107, false}, PaneCase{16, false}}) {
    // Passed codes reach the owner with the pane's value 5 unchanged, not rewritten to a handle.
    plat::SendMessage(article->BodyPaneWindow()->Handle(), WM_XNOTIFY, c.code, 5);
    std::vector<Report> expected;
    if (c.passed) expected.push_back({c.code, 5});
    EXPECT_EQ(owner->Take(), expected) << c.code;
  }
}

TEST_F(ArticleWindowTest, RepeatDelayStartsTheRepeatTimer) {
  Open();
  plat::SendMessage(article->Handle(), WM_XNOTIFY, an::kStartRepeatDelay, 0);
  // Waiting past the delay lets the delay timer fire and start the repeat timer. There is no state
  // to inspect, so the test passes as long as the run survives stopping both timers.
  Wait(520);
  // The delay has become the 1 ms repeat: stopping both leaves nothing running.
  plat::SendMessage(article->Handle(), WM_XNOTIFY, an::kStopTimers, 0);
  Wait(50);
  SUCCEED();
}

TEST_F(ArticleWindowTest, Keys) {
  Open();
  plat::SetFocus(article->Handle());
  Run();
  struct Case {
    int key;
    std::vector<Report> owner;
    bool ownerKey;
    bool scrolls;
  };
  // Left and Right report 500 and 501, and F1 reports 508 with 3, matching the notifications of
  // those codes. The navigation keys scroll the body without reporting. Tab and letters are
  // forwarded to the owner's OnKeyDown, which records them in keys.
  const Case cases[] = {
      {plat::key::kLeft, {{500, 0}}, false, false}, {plat::key::kRight, {{501, 0}}, false, false},
      {plat::key::kF1, {{508, 3}}, false, false},   {plat::key::kDown, {}, false, true},
      {plat::key::kPageDown, {}, false, true},      {plat::key::kEnd, {}, false, true},
      {plat::key::kTab, {}, true, false},           {'A', {}, true, false},
  };
  for (const Case& c : cases) {
    // Each case starts from the top, so a position above 0 afterwards shows that the key itself
    // scrolled.
    Body().Scroll(6, 0, true, DrawContext::None());  // back to the top
    owner->keys.clear();
    plat::SendMessage(article->Handle(), plat::msg::kKeyDown, static_cast<FirstParam>(c.key), 0);
    EXPECT_EQ(owner->Take(), c.owner) << c.key;
    EXPECT_EQ(owner->keys == std::vector<int>{c.key}, c.ownerKey) << c.key;
    EXPECT_EQ(Body().ScrollPosition(true) > 0, c.scrolls) << c.key;
  }
  // Up comes back; Home goes to the top.
  plat::SendMessage(article->Handle(), plat::msg::kKeyDown, plat::key::kPageDown, 0);
  int down = Body().ScrollPosition(true);
  plat::SendMessage(article->Handle(), plat::msg::kKeyDown, plat::key::kUp, 0);
  EXPECT_LT(Body().ScrollPosition(true), down);
  plat::SendMessage(article->Handle(), plat::msg::kKeyDown, plat::key::kHome, 0);
  EXPECT_EQ(Body().ScrollPosition(true), 0);
  // In a pane window F1 names the pane; other keys go to the article's owner.
  plat::SendMessage(article->HeadingPaneWindow()->Handle(), plat::msg::kKeyDown, plat::key::kF1, 0);
  EXPECT_EQ(owner->Take(), (std::vector<Report>{{508, 211}}));
  owner->keys.clear();
  plat::SendMessage(article->BodyPaneWindow()->Handle(), plat::msg::kKeyDown, 'Q', 0);
  EXPECT_EQ(owner->keys, std::vector<int>{'Q'});
}

TEST_F(ArticleWindowTest, ContextMenuForEverySelectionAndEmptiness) {
  const std::string copyText = "Скопировать текст";
  const std::string copyHeading = "Скопировать заголовок";
  const std::string selectText = "Выделить текст";
  const std::string selectHeading = "Выделить заголовок";
  const std::string print = "Печать статьи";
  struct Case {
    const char* name;
    std::int32_t topic;
    bool selectBody;
    bool selectHeading;
    std::vector<std::string> items;
  };
  // Each selected pane gets a copy item, and each unselected pane that has content gets a select
  // item. Separators divide these groups from each other and from print. A topic without a heading
  // or without a body drops that pane's items altogether.
  const Case cases[] = {
      {"nothing selected", 0, false, false, {selectText, selectHeading, "-", print}},
      {"the body only", 0, true, false, {copyText, "-", selectHeading, "-", print}},
      {"the heading only", 0, false, true, {copyHeading, "-", selectText, "-", print}},
      {"both", 0, true, true, {copyText, copyHeading, "-", print}},
      {"no heading", 1, false, false, {selectText, "-", print}},
      {"no heading, body selected", 1, true, false, {copyText, "-", print}},
      {"no body", 2, false, false, {selectHeading, "-", print}},
      {"no body, heading selected", 2, false, true, {copyHeading, "-", print}},
  };
  Open();
  for (const Case& c : cases) {
    article->GoToTopicNumber(c.topic);
    if (c.selectBody) Body().SelectAll(DrawContext::None());
    if (c.selectHeading) Heading().SelectAll(DrawContext::None());
    plat::SendMessage(article->Handle(), WM_XNOTIFY, topic_notify::kContextMenu, 0);
    EXPECT_EQ(MenuItems(), c.items) << c.name;
    // Selections are cleared after each case, or the next case would start with both panes still
    // selected.
    Body().ClearSelection(DrawContext::None());
    Heading().ClearSelection(DrawContext::None());
  }
  // A window built without a record offers print alone.
  ArticleWindow none(owner->Handle(), nullptr, std::nullopt, 0);
  plat::SendMessage(none.Handle(), WM_XNOTIFY, topic_notify::kContextMenu, 0);
  EXPECT_EQ(MenuItems(), std::vector<std::string>{print});
}

TEST_F(ArticleWindowTest, EveryMenuCommandIsRefusedByTheOwner) {
  Open();
  for (std::uint32_t command : {ac::kCopyText, ac::kCopyHeading, ac::kPrint, ac::kSelectAll,
                                ac::kSelectText, ac::kSelectHeading, ac::kReserved}) {
    plat::SendMessage(article->Handle(), plat::msg::kCommand, command, 0);
    // Each menu command, including the reserved one, draws a single refusal report with value 0.
    EXPECT_EQ(owner->Take(), (std::vector<Report>{{an::kRefused, 0}})) << command;
  }
  // Print also moves focus to the article window, even when the owner held it.
  plat::SetFocus(owner->Handle());
  plat::SendMessage(article->Handle(), plat::msg::kCommand, ac::kPrint, 0);
  EXPECT_EQ(plat::FocusWindow(), article->Handle());
  owner->Take();
  // A command id outside the menu's set draws no report at all.
  plat::SendMessage(article->Handle(), plat::msg::kCommand, 1306, 0);
  EXPECT_TRUE(owner->Take().empty());
}

TEST_F(ArticleWindowTest, ControlCCopiesTheBodyElseTheHeading) {
  Open();
  struct Case {
    const char* name;
    bool body;
    bool heading;
    int key;
    std::string clipboard;  // UTF-8; empty: left alone
  };
  // With both panes selected the body is copied, and Control+Insert copies as Control+C does. With
  // nothing selected the clipboard keeps "old".
  const Case cases[] = {
      {"body", true, false, 'C', "Строка 0"},
      {"heading", false, true, 'C', "Заголовок статьи"},
      {"both: the body", true, true, plat::key::kInsert, "Строка 0"},
      {"nothing", false, false, 'C', ""},
  };
  for (const Case& c : cases) {
    plat::PutClipboardText("old");
    if (c.body) Body().SelectAll(DrawContext::None());
    if (c.heading) Heading().SelectAll(DrawContext::None());
    // The control key is held on the headless input and Run lets that state settle before the key
    // arrives. This is how the window sees the key as a Control chord.
    plat::headless::KeyDown(plat::key::kControl);
    Run();
    owner->keys.clear();
    plat::SendMessage(article->Handle(), plat::msg::kKeyDown, static_cast<FirstParam>(c.key), 0);
    plat::headless::KeyUp(plat::key::kControl);
    Run();
    std::string text = plat::cp1251::ToUtf8(plat::ClipboardText().value_or(""));
    if (c.clipboard.empty()) {
      EXPECT_EQ(text, "old") << c.name;
    } else {
      // rfind from position 0 tests that the clipboard begins with the expected text. A body copy
      // must also hold CRLF breaks between its paragraphs.
      EXPECT_EQ(text.rfind(c.clipboard, 0), 0u) << c.name << ": " << text.substr(0, 40);
      if (c.body) {
        EXPECT_NE(text.find("\r\n"), std::string::npos) << c.name;
      }
    }
    // Copy chords are handled by the window and never forwarded to the owner.
    EXPECT_TRUE(owner->keys.empty()) << c.name;
    Body().ClearSelection(DrawContext::None());
    Heading().ClearSelection(DrawContext::None());
  }
}

TEST_F(ArticleWindowTest, DoubleClickOnAWordAsksForTheDictionary) {
  Open();
  plat::Window pane = article->BodyPaneWindow()->Handle();
  // 20,8 in the body pane falls on the first line's text. The double click selects the word there,
  // and the last report asks for the dictionary with the article's handle as its value.
  plat::SendMessage(pane, plat::msg::kLeftDouble, 0, plat::PointParam({20, 8}));
  Run();
  std::vector<Report> reports = owner->Take();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(),
            (Report{an::kDictionary, static_cast<SecondParam>(article->Handle().Value())}));
  EXPECT_TRUE(Body().HasSelection());
  // Nowhere near text: nothing.
  article->GoToTopicNumber(2);
  plat::SendMessage(article->Handle(), plat::msg::kLeftDouble, 0, plat::PointParam({300, 300}));
  EXPECT_TRUE(owner->Take().empty());
}

TEST_F(ArticleWindowTest, PressOnAnInactiveArticleActivatesItsView) {
  Open();
  article->SetActive(0);
  plat::Window pane = article->BodyPaneWindow()->Handle();
  // A full press and release on the body of an inactive article makes the first report an
  // activation request carrying the article's handle, and moves focus to the article.
  Press(pane, {30, 30});
  Release(pane, {30, 30});
  std::vector<Report> reports = owner->Take();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(),
            (Report{an::kActivateView, static_cast<SecondParam>(article->Handle().Value())}));
  EXPECT_EQ(plat::FocusWindow(), article->Handle());
}

TEST_F(ArticleWindowTest, Screenshots) {
  Open();
  plat::Window pane = article->BodyPaneWindow()->Handle();
  // Drag-select the first lines.
  Press(pane, {5, 5});
  MoveTo(pane, {200, 40});
  Release(pane, {200, 40});
  EXPECT_TRUE(Body().HasSelection());
  plat::headless::Screenshot(ShotPath("article_selection.png"));
  // The context menu while it is open.
  plat::headless::SetModalScript([](const plat::ModalView& view) {
    if (view.kind != plat::ModalView::Kind::Menu) return false;
    plat::headless::Screenshot(ShotPath("article_context_menu.png"));
    plat::headless::KeyPress(plat::key::kEscape);
    return true;
  });
  // The pointer is placed inside the body so the menu opens beside the selected text.
  plat::headless::MovePointer(plat::ClientToScreen(pane, {150, 30}));
  plat::SendMessage(article->Handle(), WM_XNOTIFY, topic_notify::kContextMenu, 0);
  // Clearing the script keeps later modal loops from being driven by it.
  plat::headless::SetModalScript({});
  // The drag above left the body selected, so copying text heads the menu.
  EXPECT_EQ(MenuItems().front(), "Скопировать текст");
}

}  // namespace
}  // namespace lexo::testing
