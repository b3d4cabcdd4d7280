// The title screen of the real viewer on the demo disk: what it draws, the title menu's
// drop-downs by hover and hot letter, title objects and labels posting their numbers, the
// group and the collage, and the exit question.
#include <gtest/gtest.h>

#include "dialogs/modal_message.h"
#include "mainwin/command_table.h"
#include "objects/button_object.h"
#include "plat/message_params.h"
#include "shell/folders.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using testing::ViewerTest;

class TitleScreenTest : public ViewerTest {
 protected:
  MenuPanel& Bar() { return *Main()->TitleMenu(); }
  int ItemIndex(const MenuPanel& panel, int command) {
    for (int i = 0; i < panel.ItemCount(); ++i) {
      if (panel.ItemAt(i).command == command) return i;
    }
    return -1;
  }
  plat::Point ItemCentre(const MenuPanel& panel, int index) {
    return ObjectCentre(panel, panel.Objects()[index].object.get());
  }
  static bool Shown(const PopupWindow* w) { return w && plat::IsWindowVisible(w->Handle()); }
  static bool MessageShown(const char* className) {
    return static_cast<bool>(plat::FindWindow(className));
  }
};

TEST_F(TitleScreenTest, StartsOnTheTitleScreenWithItsPartsInPlace) {
  StartViewer();
  MainWindow& w = *Main();
  EXPECT_TRUE(w.InTitleScreen());
  EXPECT_EQ(w.Mode(), main_mode::kTitle);
  EXPECT_TRUE(plat::IsWindowVisible(w.Handle()));
  // 800 x 599 centred on an 800 x 600 screen; the area's top is 20 there.
  plat::Rect frame = plat::WindowRect(w.Handle());
  EXPECT_EQ(frame.Width(), 800);
  EXPECT_EQ(frame.Height(), 599);
  EXPECT_EQ(w.TitleArea(), (plat::Point{0, 20}));
  EXPECT_EQ(w.TitleObjects().Count(), 11);
  EXPECT_EQ(w.Labels().Count(), 7);
  EXPECT_EQ(w.Collages().Count(), 1);
  EXPECT_EQ(w.TitlePictureCount(), 2);
  // The first title object at (488, 126) of the area, 302 wide: its right edge at 790.
  plat::Rect first = w.TitleObjects()[0].object->GetBounds();
  EXPECT_EQ(first.left, 488);
  EXPECT_EQ(first.top, 20 + 126);
  EXPECT_EQ(first.right + 9, 799);
  // The group is collapsed; the title menu sits under the caption, as wide as the window.
  EXPECT_TRUE(w.TitleObjects()[3].object->IsHidden());
  EXPECT_TRUE(w.GroupRect().IsEmpty());
  plat::Rect bar = plat::MapRect(Bar().Handle(), w.Handle(), plat::ClientRect(Bar().Handle()));
  EXPECT_EQ(bar.top, 21);
  EXPECT_EQ(bar.Width(), 800);
  EXPECT_TRUE(Shown(&Bar()));
  // UNDO and REDO start disabled.
  EXPECT_EQ(Bar().Objects()[ItemIndex(Bar(), command::kUndo)].object->State(),
            object_state::kDisabled);
  // Every drop-down exists hidden.
  int dropDowns = 0;
  for (int i = 0; i < Bar().ItemCount(); ++i) {
    if (MenuPanel* sub = Bar().SubPanel(i)) {
      ++dropDowns;
      EXPECT_FALSE(Shown(sub));
      EXPECT_EQ(plat::ParentOf(sub->Handle()), w.Handle());
    }
  }
  EXPECT_EQ(dropDowns, 5);
  // The artwork is drawn: the pixel under the area is not the backdrop's plain fill.
  EXPECT_NE(plat::headless::PixelAt(Screen({400, 200})), plat::headless::PixelAt(Screen({2, 590})));
  Snap("title_800x600");
}

TEST_F(TitleScreenTest, BigScreenCentresTheArea) {
  screen_ = {1280, 1024};
  SetUp();
  StartViewer();
  Snap("title_1280x1024");
  MainWindow& w = *Main();
  // The headless screen centres 800 x 599 too; a resize to the whole screen re-centres the area.
  w.PlaceAt({0, 0, 1280, 1024});
  Run();
  EXPECT_EQ(w.TitleArea(), (plat::Point{240, 21 + (1024 - 21 - 580) / 2}));
  plat::Rect first = w.TitleObjects()[0].object->GetBounds();
  EXPECT_EQ(first.right, 240 + 800 - 9);
  Snap("title_1280x1024_resized");
}

TEST_F(TitleScreenTest, HoverOpensADropDownAfterHalfASecond) {
  StartViewer();
  int dictionaries = 1;
  MenuPanel* sub = Bar().SubPanel(dictionaries);
  ASSERT_NE(sub, nullptr);
  plat::headless::MovePointer(ItemCentre(Bar(), dictionaries));
  Run();
  Wait(499);
  EXPECT_FALSE(Shown(sub));
  Wait(1);
  EXPECT_TRUE(Shown(sub));
  // Below its item, in the owner's coordinates.
  plat::Rect item = Bar().Objects()[dictionaries].object->GetBounds();
  EXPECT_EQ(sub->PanelRect().left, item.left);
  EXPECT_EQ(sub->PanelRect().top, 21 + Bar().PanelRect().Height());
  Snap("title_dropdown");
  // Moving on to another item before the delay opens nothing more.
  plat::headless::MovePointer(ItemCentre(Bar(), 2));
  Wait(200);
  plat::headless::MovePointer(ItemCentre(Bar(), 3));
  Wait(499);
  EXPECT_FALSE(Shown(Bar().SubPanel(2)));
}

TEST_F(TitleScreenTest, AltHotLettersOpenADropDownAndRunItsCommand) {
  StartViewer();
  // Сервис (T), then Галерея (U): not in this edition, so the message shows; Enter ends it.
  AltKey('T');
  Run();
  int service = 4;
  MenuPanel* sub = Bar().SubPanel(service);
  ASSERT_TRUE(Shown(sub));
  EXPECT_EQ(plat::FocusWindow(), sub->Handle());
  AltKey('U');
  testing::Probe probe;
  bool sawMessage = false;
  // The command is posted while the keys are taken: look once it has been run.
  probe.Later([&] {
    probe.Later([&] {
      sawMessage = static_cast<bool>(plat::FindWindow(kModalMessageClassName));
      EXPECT_FALSE(plat::IsWindowEnabled(Main()->Handle()));
      SnapNow("title_message");
    });
    plat::headless::KeyPress(plat::key::kEnter);
  });
  Run();
  EXPECT_TRUE(sawMessage);
  EXPECT_FALSE(plat::FindWindow(kModalMessageClassName));
  EXPECT_FALSE(Shown(sub));
  EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
}

TEST_F(TitleScreenTest, TheThirdObjectTogglesTheGroup) {
  StartViewer();
  MainWindow& w = *Main();
  plat::Point toggle = ObjectCentre(w, w.TitleObjects()[2].object.get());
  ClickAt(toggle);
  EXPECT_FALSE(w.TitleObjects()[3].object->IsHidden());
  plat::Rect third = w.TitleObjects()[2].object->GetBounds();
  plat::Rect last = w.TitleObjects()[10].object->GetBounds();
  EXPECT_EQ(w.GroupRect(), (plat::Rect{third.left, third.top, last.right, last.bottom}));
  Snap("title_group");
  ClickAt(toggle);
  EXPECT_TRUE(w.TitleObjects()[3].object->IsHidden());
  EXPECT_TRUE(w.GroupRect().IsEmpty());
  // Expanded again, a press outside the group collapses it.
  ClickAt(toggle);
  ClickAt(Screen({100, 100}));
  EXPECT_TRUE(w.GroupRect().IsEmpty());
  EXPECT_TRUE(w.TitleObjects()[3].object->IsHidden());
}

TEST_F(TitleScreenTest, HoveringATitleObjectChangesTheCollage) {
  StartViewer();
  MainWindow& w = *Main();
  EXPECT_EQ(w.CollageIndex(), -1);
  plat::headless::MovePointer(ObjectCentre(w, w.TitleObjects()[1].object.get()));
  Run();
  EXPECT_EQ(w.CollageIndex(), 1);
  EXPECT_EQ(w.CollagePicture()->Name(), "?collag_0");
  Wait(299);
  EXPECT_EQ(w.CollagePicture()->Name(), "?collag_0");
  Wait(1);
  EXPECT_EQ(w.CollagePicture()->Name(), "?collag_1");
  Snap("title_collage");
}

TEST_F(TitleScreenTest, CloseAsksTheExitQuestion) {
  StartViewer();
  testing::Probe probe;
  // Escape answers no: the program goes on.
  bool asked = false;
  probe.Later([&] {
    asked = static_cast<bool>(plat::FindWindow(kModalMessageClassName));
    SnapNow("exit_question");
  });
  plat::headless::KeyPress(plat::key::kEscape);
  plat::SendMessage(Main()->Handle(), plat::msg::kClose);
  EXPECT_TRUE(asked);
  Run();
  plat::Message message;
  EXPECT_FALSE(plat::NextMessage(message) && message.code == plat::msg::kQuit);
  // Enter answers yes: the loop ends with 0.
  plat::PostMessage(Main()->Handle(), plat::msg::kClose);
  plat::headless::KeyPress(plat::key::kEnter);
  EXPECT_EQ(viewer_->Loop(), 0);
}

TEST_F(TitleScreenTest, AltF4AsksTheExitQuestionToo) {
  StartViewer();
  testing::Probe probe;
  AltKey(plat::key::kF4);
  // The close request is posted while the keys are taken; Enter then answers the question.
  probe.Later([] { plat::headless::KeyPress(plat::key::kEnter); });
  EXPECT_EQ(viewer_->Loop(), 0);
}

}  // namespace
}  // namespace lexo
