// A dialog with every button kind, a masked button, both radio groups, a text button, tooltips
// and an empty object, driven through the pointer as a reader would: faces, actions, tooltips.
#include <gtest/gtest.h>

#include "dialogs/popup_window.h"
#include "objects/button_object.h"
#include "objects/radio_group_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

namespace face = button_face;

// The dialog notes the action codes its objects report.
class SampleDialog : public PopupWindow {
 public:
  using PopupWindow::PopupWindow;
  // For codes at or above kActionBase the second parameter carries the reporting object's address,
  // turned back into its name so tests can compare action lists by name. The two selection codes
  // are kept as raw numbers. Both are only logged, and every code still goes on to
  // PopupWindow::OnNotify, so the dialog's own handling is unchanged.
  Answer OnNotify(std::uint32_t code, SecondParam value) override {
    if (code >= notify::kActionBase)
      actions.push_back(ObjectName(reinterpret_cast<const void*>(value)));
    if (code == notify::kSelectionChanged || code == notify::kSelectionCleared) {
      selections.push_back(static_cast<int>(code));
    }
    return PopupWindow::OnNotify(code, value);
  }
  // Names in arrival order. Nothing clears them automatically, so tests clear them before each
  // step they check.
  std::vector<std::string> actions;
  std::vector<int> selections;
};

class SampleDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("faces.bmp"), 80, 24, 7);
    testing::WriteFaceSkin(Data("radio.bmp"), 24, 24, 7);
    testing::WriteBmp(Data("bk.bmp"), 520, 360, [](int, int) { return 0x00DCE8E3u; });
    // Two 40-pixel frames side by side (x % 40). In each, index 0 fills the ellipse cx*cx +
    // 4*cy*cy < 400, half-width 20 and half-height 10, around (20,12). The frame's pixel (1,1)
    // gives cx=-19, cy=-11 and 361+484=845, so it gets index 1; that is the spot the masked-button
    // check clicks.
    testing::WriteIndexedBmp(Data("mask.bmp"), 80, 24, {0x000000, 0xFFFFFF},
                             [](int x, int y) -> std::uint8_t {
                               int cx = x % 40 - 20;
                               int cy = y - 12;
                               return cx * cx + 4 * cy * cy < 400 ? 0 : 1;
                             });
    testing::WriteFaceSkin(Data("round.bmp"), 40, 24, 4);
    // Twelve objects, matching the Count check in the first test. RADIO and RADIOU both take their
    // members R1 to R3 from the [BUTTON] section. EMPTY gives no rectangle or face file, and the
    // first test expects it to exist in the kUndescribed state.
    Describe(R"([SAMPLEBUTTONS]
BACKGROUND=bk.bmp
SIZE={520,360,0,0}
NOBJECT=12
OBJECTS=PUSH,STICK,ESC,CHANGE,EXCH,CHECK,TEXT,ROUND,RADIO,RADIOU,CLOSE,EMPTY
PUSH="BUTTON","PUSH","GO",{20,40,100,64},"faces.bmp",0,1,"","Обычная кнопка"
STICK="STICK","STICK","SET",{120,40,200,64},"faces.bmp",0,0
ESC="ESCAPE","ESC","RESET",{220,40,300,64},"faces.bmp",0,0
CHANGE="CHANGE","CHANGE","NEXT",{320,40,400,64},"faces.bmp",0,0
EXCH="EXCHANGE","EXCH","PREV",{20,90,100,114},"faces.bmp",0,0
CHECK="CHECK","CHECK","UP",{120,90,200,114},"faces.bmp",0,0
TEXT="BUTTONTEXT","TEXT","DOWN",{220,90,300,114},"faces.bmp",0,0,"",{4,2,76,22}
ROUND="BUTTON","ROUND","LEFT",{320,90,360,114},"round.bmp",0,0,"mask.bmp","Круглая"
RADIO="RADIO","RADIO","",{20,150,0,0},3,R1,R2,R3
RADIOU="RADIO_UNCHECKED","RADIOU","",{20,200,0,0},3,R1,R2,R3
CLOSE="BUTTON","CLOSE","CLOSE",{400,300,480,324},"faces.bmp",0,0
EMPTY="BUTTON","NOTHING","EMPTY"
[BUTTON]
R1={0,0,24,24},"radio.bmp",0,0
R2={40,0,64,24},"radio.bmp",0,0,"","Второй"
R3={80,0,104,24},"radio.bmp",0,0
)");
    PopupCreateInfo record;
    record.file = Description();
    record.section = "SAMPLEBUTTONS";
    // The dialog is parented to the fixture's owner window. Run() comes after showing, so test
    // bodies start only once that has been processed.
    dialog_ = std::make_unique<SampleDialog>(nullptr, record, owner_->Handle());
    plat::ShowWindow(dialog_->Handle(), plat::ShowMode::Show);
    Run();
  }
  void TearDown() override {
    // The dialog goes first, while the owner whose handle it was created with still exists.
    dialog_.reset();
    DialogTest::TearDown();
  }
  ButtonObject* ButtonNamed(const char* name) {
    // Null both when no object has that name and when the object is not a ButtonObject.
    return dynamic_cast<ButtonObject*>(dialog_->FindObject(name));
  }
  plat::Point CentreOf(InterfaceObject* object) {
    plat::Rect b = object->GetBounds();
    // Integer midpoint; PUSH's {20,40,100,64} gives (60,52).
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  void ClickOn(plat::Point at) {
    // The pointer first lands one pixel to the left, so the click is preceded by a move to a
    // different point. That is what the hover faces in the tests rely on.
    MoveTo(dialog_->Handle(), {at.x - 1, at.y});
    Click(dialog_->Handle(), at);
  }
  std::unique_ptr<SampleDialog> dialog_;
};

TEST_F(SampleDialogTest, EveryKindAnswersClicksThroughTheDialog) {
  ASSERT_EQ(dialog_->Objects().Count(), 12);
  EXPECT_TRUE(plat::headless::ModalRecords().empty());
  struct Case {
    const char* name;
    int clicks;
    int face;  // after the clicks, pointer still on the button
    std::vector<std::string> actions;
  };
  // Rows run in order on one dialog, and only the action list is reset between them, not faces.
  // The second STICK row therefore starts latched and unlatches. ESC reports nothing from a normal
  // face, and CHANGE reports once per click.
  const Case cases[] = {
      {"PUSH", 1, face::kHover, {"PUSH"}},
      {"STICK", 1, face::kHoverLatched, {"STICK"}},
      {"STICK", 1, face::kHover, {"STICK"}},
      {"ESC", 1, face::kNormal, {}},
      {"CHANGE", 2, face::kNormal, {"CHANGE", "CHANGE"}},
      {"EXCH", 1, face::kHoverLatched, {"EXCH"}},
      {"CHECK", 1, face::kLatched, {"CHECK"}},
      {"TEXT", 1, face::kHover, {"TEXT"}},
      {"ROUND", 1, face::kHover, {"ROUND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog_->actions.clear();
    ButtonObject* button = ButtonNamed(c.name);
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < c.clicks; ++i) ClickOn(CentreOf(button));
    EXPECT_EQ(button->GetFace(), c.face);
    EXPECT_EQ(dialog_->actions, c.actions);
  }
  // An ESCAPE button reacts once the program latched it.
  ButtonObject* escape = ButtonNamed("ESC");
  // Set with the dialog's own draw context. The next click then both reports ESC and returns its
  // face to kNormal.
  escape->SetFace(face::kLatched, DrawContext::Own());
  dialog_->actions.clear();
  ClickOn(CentreOf(escape));
  EXPECT_EQ(escape->GetFace(), face::kNormal);
  EXPECT_EQ(dialog_->actions, std::vector<std::string>{"ESC"});
  // The masked button's corner is not the button.
  plat::Rect round = ButtonNamed("ROUND")->GetBounds();
  dialog_->actions.clear();
  // Frame pixel (1,1), which the mask puts outside the ellipse.
  ClickOn({round.left + 1, round.top + 1});
  EXPECT_TRUE(dialog_->actions.empty());
  // The empty object is there by name and takes nothing.
  EXPECT_NE(dialog_->FindObject("NOTHING"), nullptr);
  EXPECT_EQ(dialog_->FindObject("NOTHING")->State(), object_state::kUndescribed);
  // Flag bit 0 of PUSH told the owner.
  EXPECT_TRUE(owner_->Got(7));
}

// Press on CLOSE, drag off, come back, drag off again and release there.
TEST_F(SampleDialogTest, AButtonReleasedOffItReportsNothing) {
  ButtonObject* close = ButtonNamed("CLOSE");
  plat::Point at = CentreOf(close);
  MoveTo(dialog_->Handle(), at);
  Press(dialog_->Handle(), at);
  // Centre x 440 minus 200 is 240, well left of CLOSE's 400 to 480.
  MoveTo(dialog_->Handle(), {at.x - 200, at.y});
  EXPECT_EQ(close->GetFace(), face::kNormal);
  MoveTo(dialog_->Handle(), at);
  // While the button is held, its face follows the pointer: normal when off, pressed when back on.
  EXPECT_EQ(close->GetFace(), face::kPressed);
  MoveTo(dialog_->Handle(), {at.x - 200, at.y});
  Release(dialog_->Handle(), {at.x - 200, at.y});
  EXPECT_TRUE(dialog_->actions.empty());
  // CLOSE reaches the dialog as 1004, which closes nothing by itself.
  ClickOn(at);
  EXPECT_EQ(dialog_->actions, std::vector<std::string>{"CLOSE"});
  // Lets any queued handling of the CLOSE report run before checking the owner.
  Run();
  EXPECT_FALSE(owner_->Got(306));
}

TEST_F(SampleDialogTest, TooltipsWaitForThePointerToRest) {
  ButtonObject* push = ButtonNamed("PUSH");
  plat::Point at = CentreOf(push);
  MoveTo(dialog_->Handle(), at);
  // The timing traced: 300 ms, then a move restarts the wait, then 300 ms is not enough, but 250
  // more (550 since the last move) is. The delay lies above 300 and at most 550 ms.
  Wait(300);
  MoveTo(dialog_->Handle(), {at.x + 1, at.y});  // moving starts the wait again
  Wait(300);
  EXPECT_FALSE(owner_->Got(17));
  Wait(250);
  ASSERT_TRUE(owner_->Got(17));
  EXPECT_TRUE(plat::IsWindowVisible(owner_->Tooltip().Handle()));
  Snap("dialogs_sample_tooltip");
  // Leaving hides it.
  MoveTo(dialog_->Handle(), {at.x, at.y + 100});
  EXPECT_TRUE(owner_->Got(16));
  EXPECT_FALSE(plat::IsWindowVisible(owner_->Tooltip().Handle()));
}

TEST_F(SampleDialogTest, RadioGroupsThroughTheDialog) {
  auto* radio = dynamic_cast<RadioGroupObject*>(dialog_->FindObject("RADIO"));
  auto* unchecked = dynamic_cast<RadioGroupObject*>(dialog_->FindObject("RADIOU"));
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(unchecked, nullptr);
  // RADIO starts with its first member chosen, RADIO_UNCHECKED with none (-1).
  EXPECT_EQ(radio->GetCurrent(), 0);
  EXPECT_EQ(unchecked->GetCurrent(), -1);
  ClickOn(CentreOf(radio->Member(2)));
  Run();
  EXPECT_EQ(radio->GetCurrent(), 2);
  // A change of choice reports both codes, in this order.
  EXPECT_EQ(dialog_->selections, (std::vector<int>{62, 61}));
  dialog_->selections.clear();
  // Clicking the member that is already chosen reports nothing in this group.
  ClickOn(CentreOf(radio->Member(2)));
  Run();
  EXPECT_TRUE(dialog_->selections.empty());
  // In the unchecked group the first click reports 61 and the second 62, and the group ends at -1.
  // Clicking the chosen member again empties it, unlike RADIO.
  ClickOn(CentreOf(unchecked->Member(1)));
  ClickOn(CentreOf(unchecked->Member(1)));
  Run();
  EXPECT_EQ(dialog_->selections, (std::vector<int>{61, 62}));
  EXPECT_EQ(unchecked->GetCurrent(), -1);
}

TEST_F(SampleDialogTest, DeactivationPutsPushButtonsAtRest) {
  ButtonObject* push = ButtonNamed("PUSH");
  ButtonObject* exchange = ButtonNamed("EXCH");
  ClickOn(CentreOf(exchange));
  EXPECT_EQ(exchange->GetFace(), face::kHoverLatched);
  MoveTo(dialog_->Handle(), CentreOf(push));
  EXPECT_EQ(push->GetFace(), face::kHover);
  // Forced back to kHoverLatched without drawing, so deactivation has a hover face to reset.
  // Afterwards EXCH keeps its latch (kLatched) while PUSH drops to kNormal.
  exchange->SetFace(face::kHoverLatched, DrawContext::None());
  testing::TestOwner other;
  plat::ShowWindow(other.Handle(), plat::ShowMode::Show);
  // A second window takes activation away from the dialog.
  plat::SetActiveWindow(other.Handle());
  Run();
  EXPECT_EQ(push->GetFace(), face::kNormal);
  EXPECT_EQ(exchange->GetFace(), face::kLatched);
  // Inactive, the dialog takes no press.
  dialog_->actions.clear();
  // Raw messages sent directly, bypassing the MoveTo/Click helpers and their preceding move.
  plat::SendMessage(dialog_->Handle(), plat::msg::kLeftDown, 0, plat::PointParam(CentreOf(push)));
  plat::SendMessage(dialog_->Handle(), plat::msg::kLeftUp, 0, plat::PointParam(CentreOf(push)));
  EXPECT_TRUE(dialog_->actions.empty());
}

}  // namespace
}  // namespace lexo
