/*
 * Drives the topic pane window and its popup form on an owner window whose fixture records the
 * notifications it receives. Each test opens a pane from the owner's record and the view
 * description kView, then moves it to a topic and a rectangle. The tests check how ShowPane and
 * SetAllowed decide visibility, which notification codes and keys reach the owner, the context
 * menu and copying, and the three ways a popup goes. A popup's close is posted, so tests pump with
 * Run before checking that a handle no longer names a window.
 */
#include "article/topic_pane_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// Two rectangles, an empty string, the heading and body pane names and the two scroller names, in
// the same form as a section's TOPIC line.
constexpr const char* kView = R"({0,0,300,200},{1,1,299,199},"",PN_HEAD,PN_BODY,SC_TV,SC_TH)";

class TopicPaneTest : public ArticleOwnerTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Prepare("PANEWINDOW", {100, 100, 320, 240});
  }
  // The pane and the popup go before the owner's teardown, so they are destroyed while their owner
  // window still exists.
  void TearDown() override {
    pane.reset();
    popup.reset();
    ArticleOwnerTest::TearDown();
  }
  // Assigning pane destroys any pane left from an earlier call. A null or empty description gives
  // no view, so the topic is set only when a view exists.
  TopicPaneWindow& OpenPane(const char* view = kView, std::int32_t topic = 0) {
    pane = std::make_unique<TopicPaneWindow>(owner->Handle(), record, view);
    if (pane->View()) pane->View()->GoToTopicNumber(topic);
    pane->MoveToRect({100, 100, 320, 240}, 1);
    return *pane;
  }
  // The popup is allowed and shown, and Run then lets it settle, so that it is active and holds
  // the capture, which the popup tests check first.
  PopupTopicPane& OpenPopup() {
    popup = std::make_unique<PopupTopicPane>(nullptr, owner->Handle(), record, kView);
    popup->View()->GoToTopicNumber(1);
    popup->MoveToRect({200, 150, 320, 240}, 1);
    popup->SetAllowed(1);
    EXPECT_EQ(popup->ShowPane(1), 1);
    plat::ShowWindow(popup->Handle(), plat::ShowMode::Normal);
    Run();
    return *popup;
  }
  // Reads only the window's own visible style bit, so a child must be checked on its own handle.
  static bool Visible(plat::Window window) {
    return (plat::StyleOf(window) & plat::window_style::kVisible) != 0;
  }

  std::unique_ptr<TopicPaneWindow> pane;
  std::unique_ptr<PopupTopicPane> popup;
};

// A disallowed pane still answers 1 but stays hidden. Without a view, from a null or an empty
// description, ShowPane answers 0. Each case opens a fresh pane.
TEST_F(TopicPaneTest, ShowPaneAndSetAllowed) {
  struct Case {
    const char* name;
    const char* view;
    std::int32_t topic;
    int allowed;
    int answer;
    bool shown;
  };
  const Case cases[] = {
      {"allowed with an article", kView, 0, 1, 1, true},
      {"disallowed: nothing shown, yet 1", kView, 0, 0, 1, false},
      {"without a view", nullptr, 0, 1, 0, false},
      {"an empty description", "", 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    OpenPane(c.view, c.topic);
    pane->SetAllowed(c.allowed);
    EXPECT_EQ(pane->ShowPane(1), c.answer) << c.name;
    EXPECT_EQ(Visible(pane->Handle()), c.shown) << c.name;
    if (c.shown) {
      EXPECT_TRUE(Visible(pane->BodyChild()->Handle())) << c.name;
    }
  }
  // Hiding hides the children too; disallowing a shown pane hides it.
  OpenPane();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  EXPECT_EQ(pane->ShowPane(0), 1);
  EXPECT_FALSE(Visible(pane->Handle()));
  EXPECT_FALSE(Visible(pane->HeadingChild()->Handle()));
  pane->ShowPane(1);
  pane->SetAllowed(0);
  EXPECT_FALSE(Visible(pane->Handle()));
  EXPECT_FALSE(Visible(pane->BodyChild()->Handle()));
}

// The close message leaves the window alive: it only hides the pane and clears its allowance.
TEST_F(TopicPaneTest, ClosingOnlyDisallows) {
  OpenPane();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  plat::SendMessage(pane->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_TRUE(plat::IsWindow(pane->Handle()));
  EXPECT_FALSE(Visible(pane->Handle()));
  EXPECT_EQ(pane->Allowed(), 0);
}

// Take first drops whatever showing the pane reported. Codes 100 to 104 and 107 reach the owner
// unchanged, while 105 and 108 stop at the pane. A 508 that carries a child's handle becomes 211
// for the heading or 212 for the body.
TEST_F(TopicPaneTest, NotificationsAndKeys) {
  OpenPane();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  Run();
  owner->Take();
  SecondParam heading = static_cast<SecondParam>(pane->HeadingChild()->Handle().Value());
  SecondParam body = static_cast<SecondParam>(pane->BodyChild()->Handle().Value());
  struct Case {
    std::uint32_t code;
    SecondParam value;
    std::vector<Report> owner;
  };
  const Case cases[] = {
      {100, 5, {{100, 5}}},
      {101, 5, {{101, 5}}},
      {102, 5, {{102, 5}}},
      {103, 5, {{103, 5}}},
      {104, 5, {{104, 5}}},
      {107, 5, {{107, 5}}},
      {105, 5, {}},
      {108, 5, {}},
      {508, heading, {{508, 211}}},
      {508, body, {{508, 212}}},
  };
  for (const Case& c : cases) {
    plat::SendMessage(pane->Handle(), WM_XNOTIFY, c.code, c.value);
    EXPECT_EQ(owner->Take(), c.owner) << c.code;
  }
  // A child passes hotspot codes to the pane window, which passes them on; F1 names it.
  plat::SendMessage(pane->BodyChild()->Handle(), WM_XNOTIFY, 100, 9);
  EXPECT_EQ(owner->Take(), (std::vector<Report>{{100, 9}}));
  plat::SendMessage(pane->HeadingChild()->Handle(), plat::msg::kKeyDown, plat::key::kF1, 0);
  EXPECT_EQ(owner->Take(), (std::vector<Report>{{508, 211}}));
  // Page keys scroll the body; Escape is swallowed and the pane stays.
  plat::SendMessage(pane->Handle(), plat::msg::kKeyDown, plat::key::kPageDown, 0);
  EXPECT_GT(pane->View()->Body()->ScrollPosition(true), 0);
  plat::SendMessage(pane->Handle(), plat::msg::kKeyDown, plat::key::kEscape, 0);
  Run();
  EXPECT_TRUE(Visible(pane->Handle()));
  // The media windows' messages reach the owner unchanged.
  plat::MinMaxInfo info;
  plat::SendMessage(pane->Handle(), plat::msg::kGetMinMaxInfo, 0,
                    reinterpret_cast<SecondParam>(&info));
  EXPECT_EQ(info.minimumTrackSize, (plat::Point{255, 150}));
}

// The body is selected before the menu notification, which carries the body as its parameter. The
// items are read back from the shared popup menu and converted from cp1251.
TEST_F(TopicPaneTest, ContextMenuReadsTheView) {
  OpenPane();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  pane->View()->Body()->SelectAll(DrawContext::None());
  plat::SendMessage(pane->Handle(), WM_XNOTIFY, topic_notify::kContextMenu,
                    reinterpret_cast<SecondParam>(pane->View()->Body()));
  std::vector<std::string> items;
  for (const plat::MenuItem& item : plat::SharedPopupMenu().Items()) {
    items.push_back(item.separator ? "-" : plat::cp1251::ToUtf8(item.text));
  }
  // The dialog's topic-pane menu, on the view's flags: s 4 (the body), u 0 (nothing empty).
  EXPECT_EQ(items, (std::vector<std::string>{"Скопировать текст", "-", "Выделить заголовок",
                                             "Выделить все", "-", "Печать статьи"}));
}

// The clipboard starts with other text, so only a copy can make it match. Control is held through
// the headless input and Run handles it before C arrives. The heading selection is copied with a
// CRLF ending.
TEST_F(TopicPaneTest, ControlCCopiesThePane) {
  OpenPane();
  pane->SetAllowed(1);
  pane->ShowPane(1);
  pane->View()->Heading()->SelectAll(DrawContext::None());
  plat::PutClipboardText("old");
  plat::headless::KeyDown(plat::key::kControl);
  Run();
  plat::SendMessage(pane->Handle(), plat::msg::kKeyDown, 'C', 0);
  plat::headless::KeyUp(plat::key::kControl);
  EXPECT_EQ(plat::cp1251::ToUtf8(plat::ClipboardText().value_or("")), "Заголовок статьи\r\n");
}

// SetActive(0) only posts the close, so the handle still names a window until Run handles it.
TEST_F(TopicPaneTest, PopupGoesOnDeactivation) {
  PopupTopicPane& window = OpenPopup();
  ASSERT_TRUE(window.IsActive());
  EXPECT_EQ(plat::CaptureWindow(), window.Handle());
  plat::Window handle = window.Handle();
  window.SetActive(0);
  EXPECT_TRUE(plat::IsWindow(handle));  // posted, not at once
  Run();
  EXPECT_FALSE(plat::IsWindow(handle));
}

// The inside press uses popup coordinates. The outside press, at screen point (20, 20), lies off
// the popup's {200, 150, 320, 240} rectangle.
TEST_F(TopicPaneTest, PopupGoesOnAPressOutside) {
  PopupTopicPane& window = OpenPopup();
  plat::Window handle = window.Handle();
  // Inside: it stays and keeps the capture.
  Press(handle, {50, 50});
  Release(handle, {50, 50});
  EXPECT_TRUE(plat::IsWindow(handle));
  EXPECT_EQ(plat::CaptureWindow(), handle);
  // Outside (the capture brings the press to the popup).
  plat::headless::Press({20, 20});
  Run();
  EXPECT_FALSE(plat::IsWindow(handle));
}

// Once the capture is released, the context-menu notification takes it back. Page Down is handled
// without closing, and Escape closes the popup after Run.
TEST_F(TopicPaneTest, PopupGoesOnEscapeAndKeepsItsCaptureOnTheMenu) {
  PopupTopicPane& window = OpenPopup();
  plat::Window handle = window.Handle();
  plat::ReleaseCapture();
  plat::SendMessage(handle, WM_XNOTIFY, topic_notify::kContextMenu, 0);
  EXPECT_EQ(plat::CaptureWindow(), handle);
  plat::headless::Screenshot(ShotPath("article_popup.png"));
  plat::SendMessage(handle, plat::msg::kKeyDown, plat::key::kPageDown, 0);
  EXPECT_TRUE(plat::IsWindow(handle));
  plat::SendMessage(handle, plat::msg::kKeyDown, plat::key::kEscape, 0);
  Run();
  EXPECT_FALSE(plat::IsWindow(handle));
}

}  // namespace
}  // namespace lexo::testing
