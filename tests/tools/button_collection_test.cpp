// Button collections: what a press reports, the hover pictures (one rectangle or one per
// button), and the objects that keep to the right edge.
#include <gtest/gtest.h>

#include "support/dialog_fixture.h"
#include "tools/button_collection.h"

namespace lexo::testing {
namespace {

// Each hover bitmap is filled with one solid colour, so a single sampled pixel shows which picture
// was drawn.
constexpr plat::Colour kPictureA = 0x0000C000;
constexpr plat::Colour kPictureB = 0x00C00000;

// The fixture builds a three-button bar from a generated description and shows it as a child of
// the owner window from DialogTest.
class CollectionTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteFaceSkin(Data("face.bmp"), 60, 24, 4);
    // Each hover file is named as PATHBMP's prefix followed by the object name, so "hover_" with
    // object A finds hover_A.bmp.
    WriteBmp(Data("hover_A.bmp"), 40, 20, [](int, int) { return kPictureA; });
    WriteBmp(Data("hover_B.bmp"), 40, 20, [](int, int) { return kPictureB; });
  }
  void TearDown() override {
    // The collection is destroyed before the base fixture tears down the owner window it belongs
    // to.
    collection_.reset();
    DialogTest::TearDown();
  }
  // The keys are appended after the fixed object lines, so each test adds its own settings to the
  // BAR section. The object keys differ from the names: KEY_RIGHT holds the object named "RIGHT".
  ButtonCollection& Open(std::string_view keys, int id) {
    Describe(std::string(R"([BAR]
SIZE={320,80,320,80}
NOBJECT=3
OBJECTS=KEY_A,KEY_B,KEY_RIGHT
KEY_A="BUTTON","A","GO",{4,4,64,28},"face.bmp",0,0,
KEY_B="BUTTON","B","GO",{70,4,130,28},"face.bmp",0,0,
KEY_RIGHT="BUTTON","RIGHT","GO",{250,4,310,28},"face.bmp",0,0,
)") + std::string(keys));
    PopupCreateInfo record;
    record.file = Description();
    record.section = "BAR";
    record.frameFlags = 0;
    collection_ = std::make_unique<ButtonCollection>(owner_->Handle(), record, id);
    plat::ShowWindow(collection_->Handle(), plat::ShowMode::Show);
    Run();
    return *collection_;
  }
  plat::Point Centre(const char* name) const {
    plat::Rect b = collection_->FindObject(name)->GetBounds();
    // The centre is the midpoint of the object's bounds, using integer division, and serves as the
    // point to move the pointer to.
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  plat::Colour Pixel(plat::Point client) const { return At(collection_->Handle(), client); }

  std::unique_ptr<ButtonCollection> collection_;
};

// Pressing RIGHT sends the owner exactly one kCollectionButtonNotify report. The expected value
// has 2 in its high 16 bits and 11 in its low 16 bits.
TEST_F(CollectionTest, APressReportsTheEntryAndTheCollection) {
  ButtonCollection& bar = Open("", collection_id::kAdvertisement);
  EXPECT_STREQ(bar.ClassName(), "xButtonCollection");
  EXPECT_EQ(bar.Tag(), 60);
  EXPECT_EQ(bar.Part().Version(), 1);
  bar.OnNotify(notify::kActionBase + action::kGo,
               reinterpret_cast<plat::SecondParam>(bar.FindObject("RIGHT")));
  Run();
  ASSERT_EQ(owner_->reports.size(), 1u);
  EXPECT_EQ(owner_->reports[0].code, kCollectionButtonNotify);
  EXPECT_EQ(owner_->reports[0].value, (2 << 16) | 11);
  // An object the table does not hold reports nothing.
  owner_->reports.clear();
  // The collection itself is not one of its buttons, so reporting it sends nothing.
  bar.ReportButton(&bar);
  Run();
  EXPECT_TRUE(owner_->reports.empty());
}

// PATHBMP alone is not enough: without VERSION=2 and RECTBMP there is no rectangle, so hovering
// shows no picture.
TEST_F(CollectionTest, VersionOneWithoutRectangleShowsNoPicture) {
  ButtonCollection& bar = Open("PATHBMP=hover_\n", 10);
  MoveTo(bar.Handle(), Centre("A"));
  EXPECT_EQ(bar.Part().HoverPicture(), nullptr);
}

// The object keys differ from the object names: a key named like a button is its picture
// rectangle.
// One rectangle for every button: leaving a button takes its picture away at once, moving
// straight to another replaces it.
TEST_F(CollectionTest, TheHoverPictureFollowsThePointer) {
  ButtonCollection& bar = Open("VERSION=2\nPATHBMP=hover_\nRECTBMP={150,40,40,20}\n", 10);
  EXPECT_EQ(bar.Part().PictureRect(), (plat::Rect{150, 40, 40, 20}));
  // The background is sampled before any hover, so the test can check later that the picture area
  // is restored.
  plat::Colour background = Pixel({160, 50});
  MoveTo(bar.Handle(), Centre("A"));
  ASSERT_NE(bar.Part().HoverPicture(), nullptr);
  EXPECT_EQ(bar.Part().DrawnRect(), (plat::Rect{150, 40, 40, 20}));
  EXPECT_EQ(Pixel({160, 50}), kPictureA);
  Snap("collection_hover_a");
  MoveTo(bar.Handle(), Centre("B"));
  EXPECT_EQ(Pixel({160, 50}), kPictureB);
  EXPECT_EQ(bar.Part().HoverButton(), bar.FindObject("B"));
  // The point {200,70} is inside the bar but below every button, which span y 4 to 28, so the
  // picture is taken away.
  MoveTo(bar.Handle(), {200, 70});
  EXPECT_EQ(Pixel({160, 50}), background);
  EXPECT_EQ(bar.Part().HoverPicture(), nullptr);
}

// With version 2 a key named like the button gives the button its own rectangle.
TEST_F(CollectionTest, VersionTwoPlacesEachPictureAtItsOwnRectangle) {
  ButtonCollection& bar =
      Open("VERSION=2\nPATHBMP=hover_\nRECTBMP={150,40,40,20}\nB={4,50,40,20}\n", 10);
  // B has its own key, so its picture is drawn at {4,50,40,20}. The pixel at {10,55} falls inside
  // it, and the shared RECTBMP area does not show B.
  MoveTo(bar.Handle(), Centre("B"));
  EXPECT_EQ(Pixel({10, 55}), kPictureB);
  EXPECT_NE(Pixel({160, 50}), kPictureB);
  // A has no key of its own, so it is drawn at the shared rectangle, and B's own rectangle loses
  // its picture.
  MoveTo(bar.Handle(), Centre("A"));
  EXPECT_EQ(Pixel({160, 50}), kPictureA);
  EXPECT_NE(Pixel({10, 55}), kPictureB);
}

TEST_F(CollectionTest, AMissingPictureDrawsNothingAndPressesStillReport) {
  // The "missing_" prefix names files that do not exist, so the picture area keeps the background,
  // but a press still reaches the owner.
  ButtonCollection& bar = Open("VERSION=2\nPATHBMP=missing_\nRECTBMP={150,40,40,20}\n", 10);
  plat::Colour background = Pixel({160, 50});
  MoveTo(bar.Handle(), Centre("A"));
  EXPECT_EQ(Pixel({160, 50}), background);
  bar.OnNotify(notify::kActionBase + action::kGo,
               reinterpret_cast<plat::SecondParam>(bar.FindObject("A")));
  Run();
  EXPECT_TRUE(owner_->Got(kCollectionButtonNotify));
}

TEST_F(CollectionTest, ObjectsNamedRFollowTheRightEdge) {
  ButtonCollection& bar = Open("", 10);
  plat::Rect frame = plat::WindowRect(bar.Handle());
  plat::Rect right = bar.FindObject("RIGHT")->GetBounds();
  plat::Rect a = bar.FindObject("A")->GetBounds();
  // The bar is widened by 100 pixels on the right only. RIGHT moves with the right edge and A
  // stays where it was.
  bar.PlaceAt({frame.left, frame.top, frame.right + 100, frame.bottom});
  Run();
  EXPECT_EQ(bar.FindObject("RIGHT")->GetBounds(), right.Offset(100, 0));
  EXPECT_EQ(bar.FindObject("A")->GetBounds(), a);
  // SetButtonState takes a button index; index 1 is B.
  bar.SetButtonState(1, object_state::kHidden);
  bar.SetButtonState(7, object_state::kHidden);
  EXPECT_TRUE(bar.FindObject("B")->IsHidden());
}

}  // namespace
}  // namespace lexo::testing
