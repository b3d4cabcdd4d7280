// The article button bar: its layout at several widths, with and without CLOSE and FULL, the
// requests its objects' actions become, the states the program sets and the back kinds.
#include <gtest/gtest.h>

#include "controls/media_button_bar.h"
#include "objects/button_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

// Writes three face skins (20x20, 60x24 and 70x24) and a description of seven buttons, which every
// test's bar is built from.
class MediaButtonBarTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("small.bmp"), 20, 20, 4);
    testing::WriteFaceSkin(Data("wide.bmp"), 60, 24, 4);
    testing::WriteFaceSkin(Data("back.bmp"), 70, 24, 4, 5);
    Describe(R"([xMediaButton]
NOBJECT=7
OBJECTS=CLOSE,FULL,DUBLE,OUTLINE,FIND,SEEALSO,BACK
CLOSE="BUTTON","CLOSE","CLOSE",{0,0,20,20},"small.bmp",0,0
FULL="BUTTON","FULL","COLLAPS",{0,0,20,20},"small.bmp",0,0
DUBLE="BUTTON","DUBLE","EXPAND",{0,0,20,20},"small.bmp",0,0
OUTLINE="BUTTON","OUTLINE","SET",{0,0,60,24},"wide.bmp",0,0
FIND="BUTTON","FIND","GO",{0,0,60,24},"wide.bmp",0,0
SEEALSO="BUTTON","SEEALSO","NEXT",{0,0,60,24},"wide.bmp",0,0
BACK="BUTTON","BACK","RESET",{0,0,70,24},"back.bmp",0,0
)");
  }
  // The bar is a popup built from the description and owned by owner_, which records the requests
  // in `reports`.
  std::unique_ptr<MediaButtonBar> Make(bool hasCloseFull) {
    PopupCreateInfo record;
    record.file = Description();
    record.style = plat::window_style::kPopup;
    return std::make_unique<MediaButtonBar>(record, owner_->Handle(), hasCloseFull);
  }
  // The top-left corner of the named object, which is what the layout expectations compare.
  static plat::Point Where(const MediaButtonBar& bar, const char* name) {
    plat::Rect b = bar.FindObject(name)->GetBounds();
    return {b.left, b.top};
  }
};

TEST_F(MediaButtonBarTest, LayoutFollowsTheWidth) {
  struct Case {
    int width;
    bool closeFull;
    std::vector<std::pair<const char*, plat::Point>> places;
  };
  // Traced at width 800: CLOSE sits at 800 − 20 − 2 = 778, with FULL and DUBLE each 20 further
  // left; without CLOSE and FULL, DUBLE takes the 778 place. The left group starts at 25 with a
  // 175 step (60-pixel buttons with 115 gaps) at 800 and a 75 step at 400. At 120 the 60-pixel
  // buttons abut from −192, and BACK at −12 ends at −12 + 70 = 58, exactly DUBLE's left edge.
  const Case cases[] = {
      {800,
       true,
       {{"CLOSE", {778, 5}},
        {"FULL", {758, 5}},
        {"DUBLE", {738, 5}},
        {"OUTLINE", {25, 6}},
        {"FIND", {200, 6}},
        {"SEEALSO", {375, 6}},
        {"BACK", {550, 6}}}},
      {800,
       false,
       {{"DUBLE", {778, 5}},
        {"OUTLINE", {25, 6}},
        {"FIND", {200, 6}},
        {"SEEALSO", {375, 6}},
        {"BACK", {550, 6}}}},
      {400,
       true,
       {{"CLOSE", {378, 5}},
        {"FULL", {358, 5}},
        {"DUBLE", {338, 5}},
        {"OUTLINE", {25, 6}},
        {"FIND", {100, 6}},
        {"SEEALSO", {175, 6}},
        {"BACK", {250, 6}}}},
      {400, false, {{"DUBLE", {378, 5}}, {"FIND", {100, 6}}, {"BACK", {250, 6}}}},
      // Too narrow: the left group starts left of the bar, with no gaps.
      {120,
       true,
       {{"CLOSE", {98, 5}},
        {"DUBLE", {58, 5}},
        {"OUTLINE", {-192, 6}},
        {"FIND", {-132, 6}},
        {"BACK", {-12, 6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.closeFull ? " with" : " without"));
    auto bar = Make(c.closeFull);
    // The last argument is passed as 1 in every call in these tests; the window rect check below
    // shows the bar takes exactly the given place.
    bar->MoveTo(0, 100, c.width, 30, 1);
    EXPECT_EQ(plat::WindowRect(bar->Handle()), (plat::Rect{0, 100, c.width, 130}));
    for (const auto& [name, at] : c.places) {
      SCOPED_TRACE(name);
      EXPECT_EQ(Where(*bar, name), at);
    }
  }
}

TEST_F(MediaButtonBarTest, ActionsBecomeRequestsToTheParent) {
  auto bar = Make(true);
  auto self = reinterpret_cast<SecondParam>(bar.get());
  struct Case {
    std::uint32_t action;
    testing::Report request;
  };
  // Each action code must yield exactly one report to the owner. Some carry the bar itself as the
  // second parameter and others carry 0.
  const Case cases[] = {{1001, {538, 0}},    {1002, {552, self}}, {1003, {550, self}},
                        {1004, {551, self}}, {1005, {512, 0}},    {1007, {513, 0}},
                        {1008, {523, self}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    owner_->reports.clear();
    // The action arrives as if a button had notified the bar; Run then delivers anything the bar
    // posted, so the report count is complete.
    plat::SendMessage(bar->Handle(), WM_XNOTIFY, c.action, 0);
    Run();
    ASSERT_EQ(owner_->reports.size(), 1u);
    EXPECT_EQ(owner_->reports[0], c.request);
  }
  // FULL and DUBLE come back to rest after their requests, unless the request hid them (the
  // owner's new arrangement).
  bar->FindObject("FULL")->SetState(1, DrawContext::None());
  plat::SendMessage(bar->Handle(), WM_XNOTIFY, 1002, 0);
  EXPECT_EQ(bar->FindObject("FULL")->State(), 0);
  bar->FindObject("FULL")->SetState(2, DrawContext::None());
  plat::SendMessage(bar->Handle(), WM_XNOTIFY, 1002, 0);
  EXPECT_EQ(bar->FindObject("FULL")->State(), 2);
  // A real click on FIND.
  bar->MoveTo(0, 100, 800, 30, 1);
  bar->Refresh(-1, 1, true);
  plat::ShowWindow(bar->Handle(), plat::ShowMode::Show);
  Run();
  owner_->reports.clear();
  // (210, 15) lies inside FIND, which spans x 200..260 at width 800, and the owner must get 538,
  // the same request that action 1001 produces.
  Click(bar->Handle(), {210, 15});
  EXPECT_TRUE(owner_->Got(538));
}

TEST_F(MediaButtonBarTest, StatesAndBackKinds) {
  auto bar = Make(true);
  // BACK starts in state 2, and BackState reports the same.
  EXPECT_EQ(bar->FindObject("BACK")->State(), 2);
  EXPECT_EQ(bar->BackState(), 2);
  for (std::uint32_t code : {512u, 513u, 523u}) {
    // Setting states by request code: 512, 513 and 523 reach the bar's objects, including SEEALSO
    // and OUTLINE, as the checks below show.
    bar->SetObjectState(code, 1);
    EXPECT_EQ(bar->ObjectState(code), 1);
  }
  EXPECT_EQ(bar->FindObject("SEEALSO")->State(), 1);
  EXPECT_EQ(bar->FindObject("OUTLINE")->State(), 1);
  // A code with no object reports 2.
  EXPECT_EQ(bar->ObjectState(600), 2);
  struct Case {
    int topicKind;
    int backKind;
  };
  // Each topic kind maps to a back kind, and the BACK skin row is the kind times the 24-pixel face
  // height: kind 4 gives row 96. Setting a kind also resets the back state to 0 and keeps the
  // context pointer.
  for (Case c : {Case{0, 1}, Case{1, 3}, Case{11, 4}, Case{20, 2}, Case{7, 0}}) {
    SCOPED_TRACE(c.topicKind);
    int context = 0;
    bar->SetBackKind(c.topicKind, &context);
    EXPECT_EQ(bar->BackKind(), c.backKind);
    EXPECT_EQ(static_cast<ButtonObject*>(bar->FindObject("BACK"))->SkinRow(), c.backKind * 24);
    EXPECT_EQ(bar->BackState(), 0);
    EXPECT_EQ(bar->FindObject("BACK")->State(), 0);
    EXPECT_EQ(bar->TopicContext(), &context);
  }
  bar->SetBackKind(-1, nullptr);
  EXPECT_EQ(bar->BackState(), 2);
  EXPECT_EQ(bar->FindObject("BACK")->State(), 2);
  // Kind 7 set it to 0 in the loop, and −1 only restores state 2 without touching the kind.
  EXPECT_EQ(bar->BackKind(), 0);  // the row is left alone
  // A copy takes over the back state, kind and topic and shows CLOSE and FULL.
  bar->SetBackKind(11, nullptr);
  PopupCreateInfo record;
  record.file = Description();
  record.style = plat::window_style::kPopup;
  // The copy is built from the bar after SetBackKind(11), so it carries kind 4 and skin row 96.
  MediaButtonBar copy(*bar, record);
  EXPECT_EQ(copy.BackKind(), 4);
  EXPECT_EQ(copy.HasCloseFull(), 1);
  EXPECT_EQ(copy.Mode(), 0);
  EXPECT_EQ(static_cast<ButtonObject*>(copy.FindObject("BACK"))->SkinRow(), 96);
  EXPECT_EQ(copy.FindObject("BACK")->State(), 2);
}

TEST_F(MediaButtonBarTest, RefreshSetsTheStatesOfTheMode) {
  auto bar = Make(true);
  bar->MoveTo(0, 100, 800, 30, 1);
  struct Case {
    int closeFull, mode;
    int close, duble, outline, find, back;
  };
  // Each row sets (closeFull, mode) and the expected states of CLOSE, which FULL shares, DUBLE,
  // OUTLINE, FIND and BACK.
  const Case cases[] = {
      {1, 1, 0, 0, 1, 0, 2},  // outline and back keep their own states in article mode
      {0, 1, 2, 0, 1, 0, 2},
      {1, 0, 2, 2, 1, 1, 2},
      {2, 1, 0, 2, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeFull) + " " + std::to_string(c.mode));
    bar->Refresh(c.closeFull, c.mode, true);
    EXPECT_EQ(bar->FindObject("CLOSE")->State(), c.close);
    EXPECT_EQ(bar->FindObject("FULL")->State(), c.close);
    EXPECT_EQ(bar->FindObject("DUBLE")->State(), c.duble);
    EXPECT_EQ(bar->FindObject("OUTLINE")->State(), c.outline);
    EXPECT_EQ(bar->FindObject("FIND")->State(), c.find);
    EXPECT_EQ(bar->FindObject("BACK")->State(), c.back);
  }
  // CLOSE one pixel further left than the layout puts it.
  bar->Refresh(1, -1, false);
  // FULL stays at 758 while CLOSE moves to 777, one pixel left of the 778 that MoveTo's layout
  // gives.
  EXPECT_EQ(Where(*bar, "CLOSE"), (plat::Point{777, 5}));
  EXPECT_EQ(Where(*bar, "FULL"), (plat::Point{758, 5}));
}

TEST_F(MediaButtonBarTest, PressesWhileInactiveAndRightClicksOnBack) {
  auto bar = Make(true);
  bar->MoveTo(0, 100, 800, 30, 1);
  // Shown without activation, so the bar is inactive when the press arrives.
  plat::ShowWindow(bar->Handle(), plat::ShowMode::ShowNoActivate);
  Run();
  ASSERT_FALSE(bar->IsActive());
  owner_->reports.clear();
  plat::SendMessage(bar->Handle(), plat::msg::kLeftDown, 0, plat::PointParam({300, 10}));
  ASSERT_FALSE(owner_->reports.empty());
  // A left press on an inactive bar first asks the owner with 530 and the bar as sender.
  EXPECT_EQ(owner_->reports.front(),
            (testing::Report{530, reinterpret_cast<SecondParam>(bar.get())}));
  owner_->reports.clear();
  plat::SendMessage(bar->Handle(), plat::msg::kRightDown, 0, plat::PointParam({560, 15}));
  plat::SendMessage(bar->Handle(), plat::msg::kRightUp, 0, plat::PointParam({565, 15}));
  // Right down and up at x 560 and 565 both fall inside BACK (550..620), giving one 524.
  EXPECT_EQ(owner_->Codes(), std::vector<std::uint32_t>{524});
  owner_->reports.clear();
  plat::SendMessage(bar->Handle(), plat::msg::kRightDown, 0, plat::PointParam({560, 15}));
  plat::SendMessage(bar->Handle(), plat::msg::kRightUp, 0, plat::PointParam({100, 15}));
  // Releasing at x 100, outside BACK, cancels the right click: no 524.
  EXPECT_FALSE(owner_->Got(524));
}

}  // namespace
}  // namespace lexo
