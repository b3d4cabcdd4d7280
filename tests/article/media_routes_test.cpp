// The routes of the media windows' own messages through an article pane: a test sends each
// message where an embedded media window would (the pane's body child) and sees where it lands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "article/article_window_fixture.h"
#include "article/media_window.h"
#include "article/topic_pane_window.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

constexpr const char* kView = R"({0,0,300,200},{1,1,299,199},"",PN_HEAD,PN_BODY,SC_TV,SC_TH)";
// A value the owner alone returns, so a matching answer shows the message really reached the
// owner.
constexpr Answer kOwnerAnswer = 77;

// An owner that answers the media messages it is sent and keeps them.
class MediaOwner : public ArticleOwner {
 public:
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // The owner keeps every code from kPaneActivity through kMediaRequest and answers
    // kOwnerAnswer; everything else goes to the base owner.
    if (code >= media_message::kPaneActivity && code <= media_message::kMediaRequest) {
      received.push_back({code, second});
      return kOwnerAnswer;
    }
    return ArticleOwner::OnMessage(code, first, second);
  }
  std::vector<std::pair<std::uint32_t, SecondParam>> received;
};

class MediaRoutes : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 16, 16, 4);
    Describe(kArticleDescription);
    // Compile must give a nonzero result before the pane is built over title_.
    ASSERT_NE(Compile(ArticleSource()), 0u);
    owner = std::make_unique<MediaOwner>();
    PopupCreateInfo record;
    record.file = Description();
    record.section = "PANEWINDOW";
    record.window = {100, 100, 320, 240};
    record.titles.title = title_;
    pane = std::make_unique<TopicPaneWindow>(owner->Handle(), record, kView);
    pane->MoveToRect({100, 100, 320, 240}, 1);
  }
  void TearDown() override {
    // The pane goes first because it was created with the owner's handle and must not outlive it.
    pane.reset();
    owner.reset();
    ArticleTest::TearDown();
  }
  std::unique_ptr<MediaOwner> owner;
  std::unique_ptr<TopicPaneWindow> pane;
};

TEST_F(MediaRoutes, EachMessageLandsWhereItsRouteLeads) {
  struct Case {
    const char* what;
    std::uint32_t code;
    SecondParam second;
    bool reachesOwner;
  };
  // The state, ended and request messages travel up unchanged to the owner, and its answer comes
  // back to the sender. Pane activity and every position value, including 8 and 16, stop before
  // the owner.
  const Case cases[] = {
      {"state", media_message::kMediaState, 5, true},
      {"ended", media_message::kMediaEnded, 6, true},
      {"request", media_message::kMediaRequest, 7, true},
      {"pane activity stays with the pane", media_message::kPaneActivity, 1, false},
      {"position 8 goes to the pane window only", media_message::kMediaPosition, 8, false},
      {"position 16 too", media_message::kMediaPosition, 16, false},
      {"other positions go nowhere", media_message::kMediaPosition, 3, false},
  };
  ASSERT_NE(pane->BodyChild(), nullptr);
  plat::Window child = pane->BodyChild()->Handle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner->received.clear();
    // The message is sent to the body child, where an embedded media window sends it, not to the
    // pane window itself.
    Answer answer = plat::SendMessage(child, c.code, 0, c.second);
    if (c.reachesOwner) {
      ASSERT_EQ(owner->received.size(), 1u);
      EXPECT_EQ(owner->received[0], (std::pair{c.code, c.second}));
      EXPECT_EQ(answer, kOwnerAnswer);
    } else {
      // For the routes that stop short, only the owner's silence is checked; the answer is not.
      EXPECT_TRUE(owner->received.empty());
    }
  }
}

}  // namespace
}  // namespace lexo::testing
