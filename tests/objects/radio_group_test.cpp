// Radio groups: members read from section BUTTON and placed in the group, the counts a file
// may get wrong, selection by clicks and by the program.
#include <gtest/gtest.h>

#include "objects/radio_group_object.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using testing::ObjectHost;
namespace face = button_face;

// Each test gets a fresh host and three button definitions, R1 to R3, each 30 by 20 and cut from
// one skin, spaced 40 pixels apart along the top row, so a group's layout can be checked by plain
// arithmetic.
class RadioGroupTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("r.bmp"), 30, 20, 7);
    Describe(R"([BUTTON]
R1={0,0,30,20},"r.bmp",0,0
R2={40,0,70,20},"r.bmp",0,0
R3={80,0,110,20},"r.bmp",0,0
)");
    host_ = std::make_unique<ObjectHost>();
  }
  void TearDown() override {
    host_.reset();
    DialogTest::TearDown();
  }
  // Builds a group on the host from one description value; as the tests show, unchecked makes the
  // group start with no selection and lets a second click clear it.
  std::unique_ptr<RadioGroupObject> Group(const char* description, bool unchecked = false) {
    return std::make_unique<RadioGroupObject>(host_->Handle(), description, Description(),
                                              folder_->Path(), unchecked);
  }
  // Hover, press and release in the middle of a member, through the group.
  void ClickMember(RadioGroupObject& group, int index) {
    plat::Rect b = group.Member(index)->GetBounds();
    int x = (b.left + b.right) / 2;
    int y = (b.top + b.bottom) / 2;
    plat::Window w = host_->Handle();
    // The move comes first so that the member is hovered before it is pressed, and all three calls
    // get the same point and window.
    group.MouseMove(x, y, 0, w, 1);
    group.MouseDown(x, y, w, 1);
    group.MouseUp(x, y, w, 1);
  }
  // Only the group's selection codes.
  std::vector<std::uint32_t> Selection() {
    std::vector<std::uint32_t> out;
    // Take drains the host's codes, so each call sees only what arrived since the last Take; every
    // code other than 61 and 62 is dropped.
    for (std::uint32_t code : host_->Take()) {
      if (code == 61 || code == 62) out.push_back(code);
    }
    return out;
  }
  std::unique_ptr<ObjectHost> host_;
};

// For {100,50,0,0}, R1 moves from (0,0) to (100,50) and R2 keeps its 40-pixel offset, landing at
// {140,50,170,70}; the group's bounds are the union of its members, 100 to 210 across.
TEST_F(RadioGroupTest, MembersArePlacedInTheGroupAndCoverIt) {
  auto group = Group("{100,50,0,0},3,R1,R2,R3");
  ASSERT_EQ(group->MemberCount(), 3);
  EXPECT_EQ(group->Member(1)->GetBounds(), (plat::Rect{140, 50, 170, 70}));
  EXPECT_EQ(group->GetBounds(), (plat::Rect{100, 50, 210, 70}));
  EXPECT_EQ(group->GetCurrent(), 0);
  EXPECT_EQ(group->MemberState(0), face::kLatched);
  // Empty bounds place the members where section BUTTON says.
  auto loose = Group("{},2,R2,R3", true);
  // With no group origin R2 stays at x 40, so the union runs from 40 to 110.
  EXPECT_EQ(loose->Member(0)->GetBounds(), (plat::Rect{40, 0, 70, 20}));
  EXPECT_EQ(loose->GetBounds(), (plat::Rect{40, 0, 110, 20}));
  EXPECT_EQ(loose->GetCurrent(), -1);
  EXPECT_EQ(loose->MemberState(0), face::kNormal);
}

TEST_F(RadioGroupTest, CountsFromTheFileNeverExceedTheKeysWritten) {
  struct Case {
    const char* description;
    int members;
    int described;
  };
  // The count in the file is clamped to the keys that follow it: -3 gives none, 70000 and 5 give
  // as many as are written, and 2 stops after R2. A key that is unknown or empty still takes a
  // slot but is not described, so those cases hold 3 members with 2 descriptions.
  const Case cases[] = {
      {"{},-3,R1,R2,R3", 0, 0}, {"{},70000,R1,R2,R3", 3, 3}, {"{},5,R1,R2", 2, 2},
      {"{},2,R1,R2,R3", 2, 2},  {"{},3,R1,NOPE,R3", 3, 2},   {"{},3,R1,,R3", 3, 2},
      {"{},0", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    auto group = Group(c.description);
    EXPECT_EQ(group->MemberCount(), c.members);
    int described = 0;
    for (int i = 0; i < group->MemberCount(); ++i) described += group->Member(i)->IsDescribed();
    EXPECT_EQ(described, c.described);
    // Whatever the count said, the group is usable.
    EXPECT_EQ(group->Select(c.members - 1, DrawContext::None()), c.members > 0 ? 1 : 0);
    group->Draw(DrawContext::Own());
  }
}

TEST_F(RadioGroupTest, ClicksMoveTheSelection) {
  auto group = Group("{10,10,0,0},3,R1,R2,R3");
  // Drops the codes sent while the group was built, so only the click's codes are compared.
  host_->Take();
  ClickMember(*group, 1);
  // The selection moves from member 0 to member 1: 62 comes before 61, and member 0 is no longer
  // latched.
  EXPECT_EQ(Selection(), (std::vector<std::uint32_t>{62, 61}));
  EXPECT_EQ(group->GetCurrent(), 1);
  EXPECT_EQ(group->GetPrevious(), 0);
  EXPECT_EQ(group->MemberState(0), face::kNormal);
  EXPECT_EQ(group->MemberState(1), face::kLatched);
  // The selected member of RADIO cannot be clicked off.
  ClickMember(*group, 1);
  // The second click on the latched member sends nothing and keeps it selected.
  EXPECT_EQ(Selection(), std::vector<std::uint32_t>{});
  EXPECT_EQ(group->GetCurrent(), 1);
}

TEST_F(RadioGroupTest, UncheckedGroupsLetTheSelectionGo) {
  auto group = Group("{10,10,0,0},3,R1,R2,R3", true);
  host_->Take();
  ClickMember(*group, 2);
  // Picking from no selection sends only 61; clicking the same member again sends only 62 and
  // leaves current at -1.
  EXPECT_EQ(Selection(), (std::vector<std::uint32_t>{61}));
  EXPECT_EQ(group->GetCurrent(), 2);
  ClickMember(*group, 2);
  EXPECT_EQ(Selection(), (std::vector<std::uint32_t>{62}));
  EXPECT_EQ(group->GetCurrent(), -1);
  EXPECT_EQ(group->MemberState(2), face::kNormal);
}

TEST_F(RadioGroupTest, SelectIgnoresIndexesOutsideTheGroup) {
  auto group = Group("{10,10,0,0},3,R1,R2,R3");
  host_->Take();
  // Below the range, one past the end and far past it, Select returns 0, the selection stays at 0
  // and the member state reads -1; the tooltip setter is called with the same indexes.
  for (int index : {-1, 3, 999}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(group->Select(index, DrawContext::Own()), 0);
    EXPECT_EQ(group->GetCurrent(), 0);
    EXPECT_EQ(group->MemberState(index), -1);
    group->SetMemberTooltip(index, "x");
  }
  EXPECT_EQ(group->Select(2, DrawContext::Own()), 1);
  EXPECT_EQ(group->GetCurrent(), 2);
  EXPECT_EQ(group->MemberState(0), face::kNormal);
  EXPECT_EQ(group->MemberState(2), face::kLatched);
  // The program's choice is not an event.
  EXPECT_EQ(Selection(), std::vector<std::uint32_t>{});
  // A disabled group refuses even a valid index.
  group->SetState(object_state::kDisabled, DrawContext::None());
  EXPECT_EQ(group->Select(1, DrawContext::None()), 0);
}

TEST_F(RadioGroupTest, MovingTheGroupKeepsTheMembersLayout) {
  auto group = Group("{10,10,0,0},3,R1,R2,R3");
  // A width and height of -1 keep the size: every member shifts by the same (190, 90) as the
  // group's origin, so R3 goes from x 90 to x 280.
  group->MoveSize(200, 100, -1, -1, DrawContext::None());
  EXPECT_EQ(group->Member(0)->GetBounds(), (plat::Rect{200, 100, 230, 120}));
  EXPECT_EQ(group->Member(2)->GetBounds(), (plat::Rect{280, 100, 310, 120}));
  EXPECT_EQ(group->GetBounds(), (plat::Rect{200, 100, 310, 120}));
}

}  // namespace
}  // namespace lexo
