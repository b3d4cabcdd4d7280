// A topic view showing an article with everything the display glue supplies: pictures from the
// disk and from the title, the blank picture for a broken one, and the media marks box.
#include "article/article_fixture.h"
#include "article/display_glue.h"
#include "article/media_marks_box.h"
#include "article/picture_procedures.h"
#include "mv/display.h"
#include "objects/topic_view.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

const char* const kArticleTitle = R"(
@caption "Статья"
@style h1 face="Times New Roman Cyr" size=18 bold color=#7A1F12
@style body face="Times New Roman Cyr" size=11
@style note face="Arial Cyr" size=9 italic color=#555555
@baggage stored.jpg = stored.jpg
@baggage garbage.jpg = garbage.jpg

@topic welcome
title: Добро пожаловать
heading:
[h1]Добро пожаловать
body:
[body align=justify space=0,4]Это статья с картинками. Первая картинка лежит на диске, вторая хранится в самом томе, третья испорчена и показывается пустым прямоугольником. Ниже — окно медиа-меток.

[body align=center]{pict "Pict\\disk.jpg" align=center}

[note align=center space=2,6]Снимок с диска

[body align=center]{pict "!stored.jpg" align=center} {pict "!garbage.jpg" align=inline}

[note align=center space=2,6]Снимок из тома и испорченный снимок

[body]{ew QREWRBT "Гимн|#anthem;Флаг|#flag;Герб|#arms" 200x60}

[body]После окна текст продолжается: {jump welcome}ссылка на эту же статью{/jump}.
@end
)";

class ArticleView : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Compile(kArticleTitle);
    InstallTopicDisplayGlue();
    Describe(R"([PANE]
PN_HEAD={0,0,10,10},""
PN_BODY={0,0,10,10},""
)");
    host_ = std::make_unique<ObjectHost>(plat::Rect{0, 0, 480, 520});
  }
  void TearDown() override {
    view_.reset();
    host_.reset();
    RemoveTopicDisplayGlue();
    ArticleTest::TearDown();
  }

  std::unique_ptr<ObjectHost> host_;
  std::unique_ptr<TopicViewObject> view_;
};

TEST_F(ArticleView, AnArticleShowsItsPicturesAndMarks) {
  view_ = std::make_unique<TopicViewObject>(
      host_->Handle(), plat::Window{}, plat::Window{},
      "{0,0,480,520},{8,8,472,512},\"\",PN_HEAD,PN_BODY,SC_TV,SC_TH", Description(), Data(""),
      title_);
  host_->objects = {view_.get()};
  ASSERT_EQ(view_->GoToContext("welcome"), 1);
  view_->MoveViews({0, 0, 480, 520}, {8, 8, 472, 512}, true, true);
  Run();
  // The disk picture, the stored one and the blank one are in the store once each.
  EXPECT_EQ(store_.PictureCount(), 3u);
  plat::Window box = view_->Body()->EmbeddedWindow({});
  ASSERT_TRUE(box);
  EXPECT_EQ(plat::ClassNameOf(box), kMediaMarksClassName);
  plat::SendMessage(box, media_marks::kSelectLink, 0, reinterpret_cast<plat::SecondParam>("#flag"));
  Run();
  // The disk picture's top band is on screen.
  const auto& layout = *mv::DisplayOfHandle(view_->Body()->Display())->Layout();
  ASSERT_GE(layout.pictures.size(), 3u);
  plat::Rect body = view_->Body()->GetBounds();
  plat::Rect disk = layout.pictures[0].rect.Offset(body.left, body.top);
  plat::Colour top = host_->At({disk.left + 5, disk.top + 3});
  EXPECT_GT(plat::RedOf(top), 150);
  EXPECT_LT(plat::BlueOf(top), 100);
  // Saving a picture takes the first one, read again as the file it is.
  EXPECT_EQ(view_->Body()->PictureName(), "Pict\\disk.jpg");
  ASSERT_NE(view_->Body()->PicturePixels(), nullptr);
  EXPECT_EQ(view_->Body()->PicturePixels()->Width(), 40);
  EXPECT_EQ(view_->Heading()->PictureName(), "");
  EXPECT_EQ(view_->Heading()->PicturePixels(), nullptr);
  Snap("article_view_pictures");
  plat::headless::ScreenshotWindow(host_->Handle(), ShotPath("article_view_pictures.png"));
  // The view goes: the displays free their pictures and the store empties.
  view_.reset();
  host_->objects.clear();
  EXPECT_EQ(store_.PictureCount(), 0u);
}

}  // namespace
}  // namespace lexo::testing
