// Article window tests: the description of an article's view with its shared pane and
// scroller sections, a title of three topics (heading and long body, no heading, no body) and
// an owner window that records what the article windows report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "article/article_fixture.h"
#include "dialogs/popup_create_info.h"
#include "plat/headless.h"
#include "window/default_window.h"

namespace lexo::testing {

// The article's section: a view whose heading and body panes and scrollers are described in
// the shared sections, as on the disk.
inline constexpr const char* kArticleDescription = R"([TOPICMV]
TOPIC={0,0,10,10},{0,0,10,10},"",PN_HEAD,PN_BODY,SC_TV,SC_TH
[NOTOPIC]
SIZE={100,100,0,0}
[PANE]
PN_HEAD={0,0,0,0},""
PN_BODY={0,0,0,0},""
[SCROLLER]
SC_TV={0,0,14,100},{0,14,14,86},"track.bmp",,UP,,DN,TH
SC_TH={0,0,100,14},{14,0,86,14},"track.bmp",,LT,,RT,THH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,86,14,100},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
LT={0,0,14,14},"arrow.bmp",0,0
RT={86,0,100,14},"arrow.bmp",0,0
THH={14,0,30,14},"arrow.bmp",0,0
)";

// Topic 0 has a heading and a long body with a link, topic 1 no heading, topic 2 no body.
inline std::string ArticleSource() {
  std::string body;
  for (int i = 0; i < 60; ++i) {
    body += "Строка " + std::to_string(i) + " текста статьи о городах и реках. ";
    if (i == 2) body += "{jump other}Ссылка{/jump} ";
    body += "\n\n";
  }
  return "@style h1 face=\"Arial Cyr\" size=16 bold\n"
         "@style body face=\"Times New Roman Cyr\" size=11\n"
         "@topic first\ntitle: Первая\nheading:\n[h1]Заголовок статьи\nbody:\n[body]" +
         body +
         "@end\n@topic other\ntitle: Вторая\nbody:\nТолько текст без заголовка.\n@end\n"
         "@topic third\ntitle: Третья\nheading:\n[h1]Один заголовок\n@end\n";
}

// The owner of the article window: a plain popup that records notifications and keys.
class ArticleOwner : public DefaultWindowClass {
 public:
  ArticleOwner() : DefaultWindowClass("xArticleOwner", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xArticleOwner", "", plat::window_style::kPopup | plat::window_style::kVisible,
                    0, {0, 0, 800, 600}, {});
  }
  const char* ClassName() const override { return "xArticleOwner"; }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XNOTIFY) {
      reports.push_back({static_cast<std::uint32_t>(first), second});
      return 0;
    }
    return DefaultWindowClass::OnMessage(code, first, second);
  }
  Answer OnKeyDown(FirstParam first, SecondParam) override {
    keys.push_back(static_cast<int>(first));
    return 0;
  }
  std::vector<Report> Take() {
    plat::headless::RunPending();
    std::vector<Report> out;
    out.swap(reports);
    return out;
  }
  std::vector<Report> reports;
  std::vector<int> keys;
};

// Skins, description and title of an article's windows, an owner, and a creation record on
// `section` at `window` that the tests build their windows from.
class ArticleOwnerTest : public ArticleTest {
 protected:
  void Prepare(const char* section, plat::Placement window) {
    WriteBmp(Data("track.bmp"), 14, 100, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 16, 16, 4);
    Describe(kArticleDescription);
    ASSERT_NE(Compile(ArticleSource()), 0u);
    owner = std::make_unique<ArticleOwner>();
    record.file = Description();
    record.section = section;
    record.window = window;
    record.titles.title = title_;
  }
  void TearDown() override {
    owner.reset();
    ArticleTest::TearDown();
  }

  std::unique_ptr<ArticleOwner> owner;
  PopupCreateInfo record;
};

}  // namespace lexo::testing
