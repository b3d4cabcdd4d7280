// The gallery as the demo disk describes it: every object inside the window, fields as wide as
// their skins, the condition lamps as lights under the radio row rather than a second row of
// labels, and a screenshot to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "article/picture_procedures.h"
#include "plat/path.h"
#include "search/object_access.h"
#include "shell/folders.h"
#include "support/demo_disk_fixture.h"
#include "tools/gallery_dialog.h"

namespace lexo::testing {
namespace {

class GalleryDemoTest : public DemoDiskTest {
 protected:
  void SetUp() override {
    DemoDiskTest::SetUp();
    if (IsSkipped()) return;
    InstallTopicPictureProcedures();
    main_ = OpenTitle("lexo.m14");
    media_ = OpenTitle("Media.m14");
    ASSERT_NE(main_, 0);
    ASSERT_NE(media_, 0);
    items_ = OpenWheel(media_, "|s");
    articles_ = OpenWheel(main_, "|g");
    // As the main window opens it: the media title current, the main title for the articles.
    PopupCreateInfo record;
    record.file = disk_ + "datanew.txt";
    record.section = kGallerySection;
    record.titles.title = media_;
    record.titles.mediaTitle = main_;
    record.titles.indexWheel = items_;
    record.titles.mediaWheel = articles_;
    record.tableFile = disk_ + "s.tra";
    record.frameFlags = frame_flag::kDefault;
    dialog_ = std::make_unique<GalleryDialog>(record, owner_.get());
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
  }
  void TearDown() override {
    dialog_.reset();
    DemoDiskTest::TearDown();
  }
  plat::Rect Bounds(const char* name) const {
    InterfaceObject* object = dialog_->FindObject(name);
    return object ? object->GetBounds() : plat::Rect{};
  }

  HMVTITLE main_ = 0;
  HMVTITLE media_ = 0;
  HMVWW items_ = 0;
  HMVWW articles_ = 0;
  std::unique_ptr<GalleryDialog> dialog_;
};

TEST_F(GalleryDemoTest, EveryObjectFitsTheWindowAndFieldsShowTheirRightEdge) {
  const plat::Rect client = plat::ClientRect(dialog_->Handle());
  for (const char* name : {"EDIT", "RADIO", "FINDMED", "FINDRUBR", "LIST", "STATIC", "RUN", "FILTR",
                           "ALL", "GO", "CLOSEGAL"}) {
    SCOPED_TRACE(name);
    plat::Rect bounds = Bounds(name);
    ASSERT_FALSE(bounds.IsEmpty());
    EXPECT_GE(bounds.left, client.left);
    EXPECT_LE(bounds.right, client.right);
    EXPECT_LE(bounds.bottom, client.bottom);
  }
  // A field's skin has a frame on both sides: a field narrower than its skin loses the right one.
  for (const char* name : {"EDIT", "STATIC"}) {
    SCOPED_TRACE(name);
    plat::Rect field = Bounds(name);
    const int y = field.top + 1;
    EXPECT_EQ(At(dialog_->Handle(), {field.right - 1, y}), At(dialog_->Handle(), {field.left, y}));
  }
}

TEST_F(GalleryDemoTest, TheConditionLampsLightUnderTheRadioRow) {
  const plat::Rect radio = Bounds("RADIO");
  plat::Rect lamps[] = {Bounds("FINDMED"), Bounds("FINDRUBR")};
  for (const plat::Rect& lamp : lamps) {
    // Too low for a label: a light under the buttons, not a second row of them.
    EXPECT_LE(lamp.Height(), 8);
    EXPECT_GE(lamp.top, radio.bottom);
    EXPECT_LE(lamp.top - radio.bottom, 4);
    EXPECT_GE(lamp.left, radio.left);
    EXPECT_LE(lamp.right, radio.right);
  }
  EXPECT_LE(lamps[0].right, lamps[1].left);
  // A media group chosen lights the media lamp only.
  dialog_->OpenPanel(gallery_panel::kMedia, true);
  InterfaceObject* set1 = dialog_->Media()->FindObject("SET1");
  ASSERT_NE(set1, nullptr);
  SetChecked(set1, true);
  dialog_->Media()->Change(set1);
  Run();
  EXPECT_TRUE(IsChecked(dialog_->FindObject("FINDMED")));
  EXPECT_FALSE(IsChecked(dialog_->FindObject("FINDRUBR")));
  EXPECT_NE(At(dialog_->Handle(), {lamps[0].left + 10, lamps[0].top + 2}),
            At(dialog_->Handle(), {lamps[1].left + 10, lamps[1].top + 2}));
  Snap("gallery_demo_media");
}

}  // namespace
}  // namespace lexo::testing
