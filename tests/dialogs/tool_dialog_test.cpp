// The tool dialog base on the headless screen: where it appears (start rectangle beside the
// owner, saved position, kept on screen), what closing does, and the go request's messages.
#include "dialogs/tool_dialog.h"

#include <gtest/gtest.h>

#include "shell/settings.h"
#include "support/dialog_fixture.h"
#include "support/temp_folder.h"

namespace lexo {
namespace {

// An owner that answers to the main window's class name, so the saved-position rules apply.
class MainLikeOwner : public DefaultWindowClass {
 public:
  // Creates a visible popup with the given frame. The class name pointer is kept, not copied, so
  // it must outlive the owner; the tests pass literals and kMainWindowClassName.
  MainLikeOwner(const char* className, plat::Rect frame)
      : DefaultWindowClass(className, nullptr, plat::CursorShape::Arrow, 0, 0),
        className_(className) {
    CreateOwnWindow(className, "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    frame, {});
  }
  const char* ClassName() const override { return className_; }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // Only WM_XNOTIFY reports are intercepted. Each is logged with the first parameter as the
    // code, then answered with answer instead of default handling.
    if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
    reports.push_back({static_cast<std::uint32_t>(first), second});
    return answer;
  }
  std::vector<testing::Report> reports;
  // Returned for every report. The go-request test sets 7 to see it come back from GoRequest.
  Answer answer = 1;

 private:
  const char* className_;
};

int Count(const std::vector<testing::Report>& reports, std::uint32_t code) {
  return static_cast<int>(std::count_if(
      reports.begin(), reports.end(), [code](const testing::Report& r) { return r.code == code; }));
}

class ToolDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // TOOL starts near the owner. FAR's offset pushes the window past the work area.
    Describe(R"([TOOL]
SIZE={40,30,200,150}
[FAR]
SIZE={700,500,200,150}
)");
  }
  // The tool's name gives the settings key the tests use, "Pos" followed by that name.
  std::unique_ptr<ToolDialog> Make(DefaultWindowClass* owner, const char* section = "TOOL") {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    return std::make_unique<ToolDialog>("xSampleTool", record, owner);
  }
  void SetFlag(const IntegerSetting& flag, bool on) { Settings().WriteFlag(flag, on); }

  testing::TempSettings settings_;
};

TEST_F(ToolDialogTest, StartRectangleIsAnOffsetFromTheOwner) {
  MainLikeOwner owner("xOtherOwner", {100, 50, 500, 400});
  auto tool = Make(&owner);
  // Offset 40,30 with width 200 and height 150. Against the owner at (100,50) this gives
  // {140,80,340,230}.
  EXPECT_EQ(tool->StartRect(), (plat::Placement{40, 30, 200, 150}));
  tool->PlaceWindow();
  EXPECT_EQ(plat::WindowRect(tool->Handle()), (plat::Rect{140, 80, 340, 230}));
}

TEST_F(ToolDialogTest, PlacementRunningPastTheWorkAreaIsPulledBack) {
  MainLikeOwner owner("xOtherOwner", {100, 50, 500, 400});
  auto tool = Make(&owner, "FAR");
  // FAR would start at 100+700=800, 50+500=550. The window is pulled back so its right and bottom
  // edges meet the work area's, and its width is kept.
  tool->PlaceWindow();
  plat::Rect work = plat::WorkArea();
  plat::Rect placed = plat::WindowRect(tool->Handle());
  EXPECT_EQ(placed.right, work.right);
  EXPECT_EQ(placed.bottom, work.bottom);
  EXPECT_EQ(placed.Width(), 200);
}

struct SavedPositionCase {
  const char* owner;
  bool saveCoord;
  // A null pointer writes no key at all, while "" writes an empty value. The table covers both.
  const char* stored;  // null: no key
  plat::Point expected;
};

class SavedPosition : public ToolDialogTest,
                      public ::testing::WithParamInterface<SavedPositionCase> {};

TEST_P(SavedPosition, ChoosesSavedOrDefaultPlace) {
  const SavedPositionCase& c = GetParam();
  MainLikeOwner owner(c.owner, {100, 50, 500, 400});
  SetFlag(kSetSaveCoord, c.saveCoord);
  if (c.stored) Settings().Write("PosxSampleTool", c.stored);
  auto tool = Make(&owner);
  tool->PlaceWindow();
  plat::Rect placed = plat::WindowRect(tool->Handle());
  EXPECT_EQ(placed.left, c.expected.x);
  EXPECT_EQ(placed.top, c.expected.y);
  EXPECT_EQ(placed.Width(), 200);
}

// The TOOL offset (40,30) added to the owner's top-left (100,50).
constexpr plat::Point kBeside{140, 80};
// Only a main-window owner with the save flag on and a well-formed stored value moves the window
// from kBeside. 4294967291 read as 32 bits is -5, clamped to 0. A 200x150 window flush against the
// work area's right and bottom ends up at {600,450}.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedPosition,
    ::testing::Values(SavedPositionCase{kMainWindowClassName, true, "300,200", {300, 200}},
                      SavedPositionCase{kMainWindowClassName, false, "300,200", kBeside},
                      SavedPositionCase{"xOtherOwner", true, "300,200", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, nullptr, kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "300", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "300,", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "x,200", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "300,200junk", kBeside},
                      SavedPositionCase{kMainWindowClassName, true, "99999999999,5", kBeside},
                      // A left written from a negative coordinate is kept on screen.
                      SavedPositionCase{kMainWindowClassName, true, "4294967291,10", {0, 10}},
                      // Far off the screen: pulled back inside.
                      SavedPositionCase{kMainWindowClassName, true, "5000,5000", {600, 450}}));

TEST(SavedPositionText, ParsesOnlyTwoNumbersAndAComma) {
  EXPECT_EQ(ParseSavedPosition("12,34"), (plat::Point{12, 34}));
  // Values are read as unsigned 32-bit numbers and wrap, so 4294967295 becomes -1.
  EXPECT_EQ(ParseSavedPosition("4294967295,0"), (plat::Point{-1, 0}));
  // Anything but digits, one comma and digits is refused, including surrounding spaces and a minus
  // sign.
  for (const char* bad : {"", ",", "12", "12,", ",34", " 12,34", "12,34 ", "-1,2", "1;2", "a,b"}) {
    EXPECT_FALSE(ParseSavedPosition(bad)) << bad;
  }
}

struct CloseCase {
  const char* owner;
  bool saveCoord;
  bool writes;
};

class ClosingTool : public ToolDialogTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing hides the window and tells the owner, but does not destroy it. The position is written
// only in the first table row.
TEST_P(ClosingTool, HidesTellsTheOwnerAndSavesOnlyForTheMainWindow) {
  const CloseCase& c = GetParam();
  MainLikeOwner owner(c.owner, {100, 50, 500, 400});
  SetFlag(kSetSaveCoord, c.saveCoord);
  auto tool = Make(&owner);
  tool->PlaceWindow();
  tool->ShowTool(static_cast<int>(plat::ShowMode::Show));
  // Moved by hand, so the saved value "210,120" can only come from the window's rect at closing
  // time.
  plat::MoveWindow(tool->Handle(), {210, 120, 410, 270}, false);
  plat::PostMessage(tool->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_TRUE(plat::IsWindow(tool->Handle()));
  EXPECT_FALSE(plat::IsWindowVisible(tool->Handle()));
  // Losing the focus may hide tooltips (16) as well; 519 comes once, with the dialog.
  EXPECT_EQ(Count(owner.reports, 519), 1);
  EXPECT_TRUE(std::find(owner.reports.begin(), owner.reports.end(),
                        testing::Report{519, SenderParam(tool.get())}) != owner.reports.end());
  // An unwritten key reads back as "".
  EXPECT_EQ(Settings().ReadString("PosxSampleTool"), c.writes ? "210,120" : "");
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingTool,
                         ::testing::Values(CloseCase{kMainWindowClassName, true, true},
                                           CloseCase{kMainWindowClassName, false, false},
                                           CloseCase{"xOtherOwner", true, false}));

TEST_F(ToolDialogTest, ClosedAndReopenedComesBackWhereItWasLeft) {
  MainLikeOwner owner(kMainWindowClassName, {100, 50, 500, 400});
  SetFlag(kSetSaveCoord, true);
  auto tool = Make(&owner);
  tool->PlaceWindow();
  plat::MoveWindow(tool->Handle(), {333, 222, 533, 372}, false);
  // OnClose is called directly, which saves without needing the message queue.
  tool->OnClose(0, 0);
  // A fresh instance with the same name reads back the position the first one saved.
  auto again = Make(&owner);
  again->PlaceWindow();
  EXPECT_EQ(plat::WindowRect(again->Handle()).left, 333);
  EXPECT_EQ(plat::WindowRect(again->Handle()).top, 222);
}

struct GoCase {
  const char* owner;
  bool autoClose;
  bool closeFlag;
  bool closes;
};

class GoRequestTest : public ToolDialogTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoRequestTest, PostsSixteenSendsTheCodeThenClosesOrKeepsFocus) {
  const GoCase& c = GetParam();
  MainLikeOwner owner(c.owner, {100, 50, 500, 400});
  SetFlag(kSetAutoClose, c.autoClose);
  auto tool = Make(&owner);
  tool->PlaceWindow();
  tool->ShowTool(static_cast<int>(plat::ShowMode::Show));
  owner.answer = 7;
  // GoRequest returns whatever the owner answered to the sent code, here 7.
  EXPECT_EQ(tool->GoRequest(535, 0x1234, c.closeFlag), 7);
  // The code is sent at once; 16 was posted before it and arrives with the queue.
  ASSERT_EQ(owner.reports.size(), 1u);
  EXPECT_EQ(owner.reports[0], (testing::Report{535, 0x1234}));
  Run();
  ASSERT_GE(owner.reports.size(), 2u);
  EXPECT_EQ(owner.reports[1], (testing::Report{16, 0}));
  // Only the first table row closes: a main-window owner, auto-close on and the close flag set. In
  // every other row the tool stays visible and keeps the focus.
  EXPECT_EQ(plat::IsWindowVisible(tool->Handle()), !c.closes);
  EXPECT_EQ(Count(owner.reports, 519), c.closes ? 1 : 0);
  if (!c.closes) {
    EXPECT_EQ(plat::FocusWindow(), tool->Handle());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GoRequestTest,
                         ::testing::Values(GoCase{kMainWindowClassName, true, true, true},
                                           GoCase{kMainWindowClassName, true, false, false},
                                           GoCase{kMainWindowClassName, false, true, false},
                                           GoCase{"xOtherOwner", true, true, false}));

}  // namespace
}  // namespace lexo
