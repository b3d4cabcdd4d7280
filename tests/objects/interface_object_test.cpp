// The object base: inert undescribed objects, hiding that repaints the dialog's background,
// moves, invalidation outside the bounds, disabled objects and the drawing contexts.
#include <gtest/gtest.h>

#include "objects/button_object.h"
#include "objects/object_makers.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using testing::ColumnColour;
using testing::ObjectHost;

// Each test gets its own ObjectHost window, and TearDown releases it before the base teardown
// runs. Pixel checks compare against ObjectHost::kBackground and the skin's ColumnColour values.
class InterfaceObjectTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("faces.bmp"), 40, 20, 4);
    host_ = std::make_unique<ObjectHost>();
  }
  void TearDown() override {
    host_.reset();
    DialogTest::TearDown();
  }
  // A push button at {20,20,60,40}, 40 by 20. (30,30) is inside it, and moves that pass -1 for
  // width or height keep 40 by 20.
  std::unique_ptr<ButtonObject> Button() {
    return std::make_unique<ButtonObject>(host_->Handle(), "{20,20,60,40},\"faces.bmp\",0,0",
                                          folder_->Path(), button_kind::kPush, 0);
  }
  std::unique_ptr<ObjectHost> host_;
};

TEST_F(InterfaceObjectTest, AnUndescribedObjectIsInertForLife) {
  // What the reader makes of a value that ends after its action word.
  PopupCreateInfo record;
  // All five kinds are built from the same empty record and must stay undescribed, ignoring
  // changes of state, visibility, position and parent.
  for (int type : {object_type::kButton, object_type::kRadio, object_type::kButtonText,
                   object_type::kEdit, object_type::kScrollV}) {
    SCOPED_TRACE(type);
    MakerArguments arguments{host_->Handle(), nullptr, &record, {}, folder_->Path()};
    auto object = MakeObject(type, arguments);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->State(), object_state::kUndescribed);
    object->SetState(0, DrawContext::Own());
    object->Show(1, DrawContext::Own());
    object->MoveSize(5, 5, 50, 50, DrawContext::Own());
    object->SetParent({});
    EXPECT_EQ(object->State(), object_state::kUndescribed);
    // Bounds stay empty and the parent stays the host even after SetParent({}), and the mouse and
    // invalidate calls return 0.
    EXPECT_EQ(object->GetBounds(), plat::Rect{});
    EXPECT_EQ(object->Parent(), host_->Handle());
    EXPECT_EQ(object->MouseDown(10, 10, host_->Handle(), 1), 0);
    EXPECT_EQ(object->MouseMove(10, 10, 0, host_->Handle(), 1), 0);
    EXPECT_EQ(object->Invalidate(nullptr, host_->Handle(), DrawContext::Own()), 0);
  }
}

TEST_F(InterfaceObjectTest, HidingWithRedrawRepaintsTheBackground) {
  auto button = Button();
  host_->objects = {button.get()};
  plat::ShowWindow(host_->Handle(), plat::ShowMode::Show);
  plat::Invalidate(host_->Handle(), nullptr, true);
  Run();
  EXPECT_EQ(host_->At({30, 30}), ColumnColour(0));
  // With DrawContext::Own the pixel is read without Run, so hiding must repaint the host
  // background at once and showing must repaint face 0 at once.
  button->SetState(object_state::kHidden, DrawContext::Own());
  EXPECT_EQ(host_->At({30, 30}), ObjectHost::kBackground);
  button->Show(1, DrawContext::Own());
  EXPECT_EQ(host_->At({30, 30}), ColumnColour(0));
  button->Show(0, DrawContext::Own());
  EXPECT_EQ(host_->At({30, 30}), ObjectHost::kBackground);
  // Hiding without a redraw leaves the screen to the next paint.
  button->Show(1, DrawContext::Own());
  button->SetState(object_state::kHidden, DrawContext::None());
  EXPECT_EQ(host_->At({30, 30}), ColumnColour(0));
}

TEST_F(InterfaceObjectTest, MovesKeepTheSizeWhenAskedTo) {
  auto button = Button();
  // (100,50) plus the kept 40 by 20 gives {100,50,140,70}. Width 80 with height -1 gives
  // {10,10,90,30}. OffsetBy adds (5,-5) to both corners, and MoveTo takes the rectangle as given.
  button->MoveSize(100, 50, -1, -1, DrawContext::None());
  EXPECT_EQ(button->GetBounds(), (plat::Rect{100, 50, 140, 70}));
  button->MoveSize(10, 10, 80, -1, DrawContext::None());
  EXPECT_EQ(button->GetBounds(), (plat::Rect{10, 10, 90, 30}));
  button->OffsetBy(5, -5, DrawContext::None());
  EXPECT_EQ(button->GetBounds(), (plat::Rect{15, 5, 95, 25}));
  button->MoveTo({0, 0, 40, 20}, DrawContext::None());
  EXPECT_EQ(button->GetBounds(), (plat::Rect{0, 0, 40, 20}));
}

TEST_F(InterfaceObjectTest, MovingWithRedrawUncoversTheOldPlace) {
  auto button = Button();
  host_->objects = {button.get()};
  plat::Invalidate(host_->Handle(), nullptr, true);
  Run();
  // After the move to x=120, the old spot (30,30) must show the background and the new bounds
  // {120,20,160,40} must show the button.
  button->MoveSize(120, 20, -1, -1, DrawContext::Own());
  Run();
  EXPECT_EQ(host_->At({30, 30}), ObjectHost::kBackground);
  EXPECT_EQ(host_->At({130, 30}), ColumnColour(0));
}

TEST_F(InterfaceObjectTest, InvalidateOutsideTheBoundsDrawsNothing) {
  auto button = Button();
  plat::DeviceBitmap target(100, 60);
  target.Fill(0x0A0B0C);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  plat::Rect away{70, 0, 90, 10};
  // {70,0,90,10} misses {20,20,60,40}, so the call returns 0 and the fill stays.
  EXPECT_EQ(button->Invalidate(&away, host_->Handle(), DrawContext::On(canvas)), 0);
  EXPECT_EQ(target.ColourAt(30, 30), 0x0A0B0Cu);
  // A rectangle that meets the bounds draws only its part.
  plat::Rect part{0, 0, 30, 30};
  // The part meets the bounds in {20,20,30,30}. (25,25) lies there and is drawn, while (35,35) is
  // in the bounds but outside the part and keeps the fill.
  EXPECT_EQ(button->Invalidate(&part, host_->Handle(), DrawContext::On(canvas)), 1);
  EXPECT_EQ(target.ColourAt(25, 25), ColumnColour(0));
  EXPECT_EQ(target.ColourAt(35, 35), 0x0A0B0Cu);
  // Another window is not the object's parent.
  EXPECT_EQ(button->Invalidate(nullptr, owner_->Handle(), DrawContext::On(canvas)), 0);
}

TEST_F(InterfaceObjectTest, DrawingWaitsForAContextAndAnUpdate) {
  auto button = Button();
  plat::DeviceBitmap target(100, 60);
  target.Fill(0x0A0B0C);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  // With DrawContext::None, invalidating only marks the object dirty. Pixels change only when Draw
  // gets a canvas, and that Draw clears the flag.
  button->Invalidate(nullptr, host_->Handle(), DrawContext::None());
  EXPECT_TRUE(button->IsDirty());
  EXPECT_EQ(target.ColourAt(30, 30), 0x0A0B0Cu);
  button->Draw(DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(30, 30), ColumnColour(0));
  EXPECT_FALSE(button->IsDirty());
  // Not dirty: a plain Draw leaves what is there.
  target.Fill(0x0A0B0C);
  button->Draw(DrawContext::On(canvas));
  EXPECT_EQ(target.ColourAt(30, 30), 0x0A0B0Cu);
}

TEST_F(InterfaceObjectTest, ADisabledObjectIsDrawnButNotHit) {
  auto button = Button();
  plat::DeviceBitmap target(100, 60);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  button->SetState(object_state::kDisabled, DrawContext::On(canvas));
  // A disabled button draws with the fourth face, ColumnColour(3), yet HitTest misses it.
  EXPECT_EQ(target.ColourAt(30, 30), ColumnColour(3));
  EXPECT_FALSE(button->HitTest(30, 30, host_->Handle()));
  // A move over a disabled button returns 0 and leaves its face normal.
  EXPECT_EQ(button->MouseMove(30, 30, 0, host_->Handle(), 1), 0);
  EXPECT_EQ(button->GetFace(), button_face::kNormal);
  button->SetState(object_state::kNormal, DrawContext::None());
  EXPECT_TRUE(button->HitTest(30, 30, host_->Handle()));
  // Once enabled again, it is hit for its own parent but not for an empty handle.
  EXPECT_FALSE(button->HitTest(30, 30, {}));
}

TEST_F(InterfaceObjectTest, ClippingTakesTheBoundsOutOfTheCanvas) {
  auto button = Button();
  plat::DeviceBitmap target(100, 60);
  plat::Canvas canvas = plat::Canvas::ForBitmap(target);
  // ClipSelf removes the bounds from the canvas clip, so the fill reaches (70,30) while (30,30)
  // stays 0.
  button->ClipSelf(host_->Handle(), DrawContext::On(canvas));
  canvas.FillRect({0, 0, 100, 60}, plat::Brush::Solid(0x112233));
  EXPECT_EQ(target.ColourAt(30, 30), 0u);
  EXPECT_EQ(target.ColourAt(70, 30), 0x112233u);
  // A hidden object clips nothing.
  auto hidden = Button();
  hidden->SetState(object_state::kHidden, DrawContext::None());
  // A second canvas over the same bitmap starts without the first button's clip.
  plat::Canvas again = plat::Canvas::ForBitmap(target);
  hidden->ClipSelf(host_->Handle(), DrawContext::On(again));
  again.FillRect({0, 0, 100, 60}, plat::Brush::Solid(0x445566));
  EXPECT_EQ(target.ColourAt(30, 30), 0x445566u);
}

TEST_F(InterfaceObjectTest, EraseNotificationRedrawsTheGivenPart) {
  auto button = Button();
  plat::Rect area{20, 20, 40, 40};
  host_->objects = {button.get()};
  plat::Invalidate(host_->Handle(), nullptr, true);
  Run();
  // For the same area inside the bounds, these two calls return their last argument: 1 gives 1 and
  // 0 gives 0.
  EXPECT_EQ(button->Notify(host_->Handle(), notify::kEraseRect,
                           reinterpret_cast<plat::SecondParam>(&area), 1),
            1);
  EXPECT_EQ(button->Notify(host_->Handle(), notify::kEraseRect,
                           reinterpret_cast<plat::SecondParam>(&area), 0),
            0);
}

}  // namespace
}  // namespace lexo
