// Links clicked in an article of the demo disk that holds one link of every kind: the main
// window reads each from the pane that reported it and follows it (an article, a media list, a
// big window, a panel, a web or mail address, a popup article); the popup article itself.
#include <gtest/gtest.h>

#include "article/article_window.h"
#include "article/topic_pane_window.h"
#include "controls/big_topic_window.h"
#include "mainwin/article_views.h"
#include "mainwin/command_table.h"
#include "mainwin/popup_article.h"
#include "mainwin/requests.h"
#include "objects/topic_view.h"
#include "plat/effects.h"
#include "plat/profile.h"
#include "shell/folders.h"
#include "viewer_fixture.h"

namespace lexo::testing {
namespace {

enum class Outcome { Article, Request, Url, Mail, Popup, BigWindow };

struct LinkCase {
  const char* target;  // the link as the article holds it
  Outcome outcome;
  const char* what;  // the article's context, the request's target, the address
  const char* alsoRequest = nullptr;
  // A timeline link opens its panel only where the disk describes the timeline's position file.
  const char* timeline = nullptr;
};

class HotspotTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    StartInArticles();
    ASSERT_NE(Main()->Views(), nullptr);
  }
  ArticleViews& Views() const { return *Main()->Views(); }
  std::string ShownContext() const {
    TopicPaneObject* body = Views().Current()->article->View()->Body();
    std::string data = body->Data();
    return data.substr(0, data.find(';'));
  }
  // Opens the article of every link and clicks the link that leads to `target`, scrolling
  // down a page at a time until it is in view.
  bool ClickLinkTo(const char* target) {
    // A big window or panel the previous link opened holds the main window: it goes first.
    while (Main()->BigWindowObject()) Main()->DeleteBigWindow(nullptr);
    Main()->AnswerNotification(524, 0);  // and so does a panel
    Run();
    EXPECT_TRUE(Main()->GoToContext("links_all"));
    Run();
    std::optional<plat::Rect> link = Views().FindLink(target, true);
    for (int page = 0; !link && page < 4; ++page) {
      Views().KeyDown(plat::key::kPageDown);
      Run();
      link = Views().FindLink(target, true);
    }
    if (!link) return false;
    ClearRecordedRequests();
    plat::headless::ClearRecordedEffects();
    ClickAt(CentreOf(*link));
    return true;
  }
  static bool Requested(std::string_view target) {
    for (const TargetRequest& r : RecordedRequests()) {
      if (r.target == target) return true;
    }
    return false;
  }
  static const plat::Effect* LastEffect(plat::EffectKind kind) {
    const auto& effects = plat::headless::RecordedEffects();
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
};

TEST_F(HotspotTest, EveryKindOfLinkIsFollowedFromTheArticle) {
  const LinkCase rows[] = {
      {"-1sp_swimming", Outcome::Article, "sp_swimming"},
      {"sp_swimming;=1t_f1,1t_f1;", Outcome::Article, "sp_swimming",
       request_target::kBigWindow.data()},
      {"?pop_marathon", Outcome::Popup, "pop_marathon"},
      {"sp_athletics;?pop_marathon", Outcome::BigWindow, "pop_marathon"},
      {"#m_pic_athletics", Outcome::Request, request_target::kPreviews.data()},
      {"$m_pic_swimming,BIGPIC", Outcome::Request, request_target::kBigWindow.data()},
      {"*t_100m,BIGTABLE", Outcome::Request, request_target::kBigWindow.data()},
      {"=1t_f1,1t_f1", Outcome::Request, request_target::kBigWindow.data()},
      {"+TIMELINE1|1,tl", Outcome::Request, request_target::kPanel.data(), nullptr, "TIMELINE1"},
      {"&TIMELINE3,d3", Outcome::Request, request_target::kPanel.data(), nullptr, "TIMELINE3"},
      {"+PANARTICLE|1,inter", Outcome::Request, request_target::kPanel.data()},
      {"\xA4https://agoniada.example/", Outcome::Url, "https://agoniada.example/"},
      {"\xA4mailto:info@agoniada.example", Outcome::Mail, "mailto:info@agoniada.example"},
  };
  for (const LinkCase& row : rows) {
    SCOPED_TRACE(row.target);
    ASSERT_TRUE(ClickLinkTo(row.target));
    switch (row.outcome) {
      case Outcome::Article:
        EXPECT_EQ(ShownContext(), row.what);
        break;
      case Outcome::Request: {
        const bool described =
            !row.timeline ||
            !plat::Profile(OnDisk("inter.txt")).ReadString(row.timeline, "TL", {}, 256).empty() ||
            !plat::Profile(OnDisk("inter.txt")).ReadString(row.timeline, "TL2", {}, 256).empty();
        EXPECT_EQ(Requested(row.what), described);
        break;
      }
      case Outcome::Url: {
        const plat::Effect* url = LastEffect(plat::EffectKind::OpenUrl);
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(url->target, row.what);
        break;
      }
      case Outcome::Mail: {
        const plat::Effect* mail = LastEffect(plat::EffectKind::ShellOpen);
        ASSERT_NE(mail, nullptr);
        EXPECT_EQ(mail->target, row.what);
        break;
      }
      case Outcome::Popup: {
        PopupTopicPane* popup = Main()->PopupArticle();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(plat::IsWindowVisible(popup->Handle()));
        std::string data = popup->View()->Body()->Data();
        EXPECT_EQ(data.substr(0, data.find(';')), row.what);
        plat::headless::KeyPress(plat::key::kEscape);
        Run();
        EXPECT_EQ(Main()->PopupArticle(), nullptr);
        break;
      }
      case Outcome::BigWindow: {
        // A "?" text followed as a link: its popup topic in a big window of its own.
        auto* big = dynamic_cast<BigTopicWindow*>(Main()->BigWindowObject());
        ASSERT_NE(big, nullptr);
        EXPECT_TRUE(plat::IsWindowVisible(big->Handle()));
        EXPECT_EQ(big->Name(), std::string("?") + row.what);
        ASSERT_NE(big->View(), nullptr);
        std::string data = big->View()->Body()->Data();
        EXPECT_EQ(data.substr(0, data.find(';')), row.what);
        break;
      }
    }
    if (row.alsoRequest) {
      EXPECT_TRUE(Requested(row.alsoRequest));
    }
  }
}

TEST_F(HotspotTest, APopupArticleOpensAtItsHotspotInsideTheScreen) {
  ASSERT_TRUE(ClickLinkTo("?pop_marathon"));
  PopupTopicPane* popup = Main()->PopupArticle();
  ASSERT_NE(popup, nullptr);
  std::optional<plat::Rect> link = Views().FindLink("?pop_marathon", true);
  ASSERT_TRUE(link.has_value());
  plat::Rect frame = plat::WindowRect(popup->Handle());
  plat::Rect work = plat::WorkArea();
  EXPECT_GE(frame.left, work.left + 2);
  EXPECT_LE(frame.right, work.right - 2);
  EXPECT_LE(frame.bottom, work.bottom - 2);
  EXPECT_GE(frame.Width(), 322);
  // Its corner at the hotspot's unless the screen's edge moved it back.
  if (link->left + frame.Width() <= work.right - 2) {
    EXPECT_EQ(frame.left, link->left);
  }
  SnapNow("popup_article");
  // A press outside ends it.
  ClickAt({work.left + 5, work.bottom - 5});
  EXPECT_EQ(Main()->PopupArticle(), nullptr);
}

TEST_F(HotspotTest, APopupForAContextOfNoTopicShowsNothing) {
  PopupArticleRequest request{"no_such_context,x", {10, 10, 20, 20}, {320, 240}, Main()->Handle()};
  Main()->Send(WM_XNOTIFY, 351, reinterpret_cast<SecondParam>(&request));
  Run();
  EXPECT_EQ(Main()->PopupArticle(), nullptr);
  request.text = "pop_marathon,extra";
  Main()->Send(WM_XNOTIFY, 351, reinterpret_cast<SecondParam>(&request));
  Run();
  ASSERT_NE(Main()->PopupArticle(), nullptr);
}

}  // namespace
}  // namespace lexo::testing
