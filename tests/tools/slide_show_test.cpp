// The slide show helper on a bare dialog: where the first tick goes from no selection or an empty
// list, and which windows the focus may move to without ending the show (children of the dialog
// and of the windows it claims, at any depth).
#include "tools/slide_show.h"

#include <gtest/gtest.h>

#include "objects/list_object.h"
#include "search/object_access.h"
#include "support/dialog_fixture.h"

namespace lexo::testing {
namespace {

// Timer id given to the show; OnTimer hands every other timer to the base class.
constexpr std::uint32_t kTimer = 130;

// A dialog that runs the show over its list the way the tools do.
class ShowHost : public PopupWindow {
 public:
  ShowHost(PopupCreateInfo& record, plat::Window owner) : PopupWindow(nullptr, record, owner) {}
  // Each tick of the show's timer takes the list's first selected index, or -1 when there is no
  // list or no selection. `moves` counts the ticks whose Step reported a move.
  Answer OnTimer(FirstParam first, SecondParam second) override {
    if (!show.IsTimer(first)) return PopupWindow::OnTimer(first, second);
    ListObject* list = List();
    int current = !list || list->Selection().empty() ? -1 : list->Selection().front();
    if (show.Step(list, current)) ++moves;
    return 0;
  }
  Answer OnNotify(std::uint32_t code, SecondParam value) override {
    // The end notice stops the show; every other code goes to the base class.
    if (code != kSlideShowEnded) return PopupWindow::OnNotify(code, value);
    show.Stop();
    return 0;
  }
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // Every message is shown to the show first, then handled as usual.
    show.OnMessage(code, first);
    return PopupWindow::OnMessage(code, first, second);
  }
  void OnKillFocus() override {
    PopupWindow::OnKillFocus();
    // The predicate accepts only `claimed` itself.
    // TheFocusMayMoveDeepInsideTheDialogAndWhatItClaims expects that window's grandchildren to
    // keep the show too.
    show.OnKillFocus([this](plat::Window window) { return window == claimed; });
  }
  ListObject* List() const { return dynamic_cast<ListObject*>(FindObject("LIST")); }

  // The show runs on this dialog with timer kTimer and the RUN object, whose check follows
  // Running().
  SlideShow show{*this, kTimer, "RUN"};
  plat::Window claimed;
  int moves = 0;
};

// A plain window, a child when given a parent.
class Plain : public DefaultWindowClass {
 public:
  // A visible window: a child when given a parent, otherwise a popup.
  Plain(plat::Rect frame, plat::Window parent)
      : DefaultWindowClass("xPlain", nullptr, plat::CursorShape::Arrow, 0, 0) {
    std::uint32_t style = (parent ? plat::window_style::kChild : plat::window_style::kPopup) |
                          plat::window_style::kVisible;
    CreateOwnWindow("xPlain", "", style, 0, frame, parent);
  }
  const char* ClassName() const override { return "xPlain"; }
};

class SlideShowTest : public DialogTest {
 protected:
  // Open writes RUN's skin and a section with LIST and RUN, creates the host at {100,100,400,300},
  // and fills `rows` items.
  void Open(int rows) {
    WriteFaceSkin(Data("c.bmp"), 20, 20, 7);
    Describe(R"([SHOW]
NOBJECT=2
OBJECTS=LIST,RUN
LIST="LIST","LIST","",{10,10,200,150},{0,0,190,140},"",0,,
RUN="CHANGE","RUN","NEXT",{10,160,30,180},"c.bmp",0,0,
)");
    PopupCreateInfo record;
    record.file = Description();
    record.section = "SHOW";
    record.window = {100, 100, 400, 300};
    host_ = std::make_unique<ShowHost>(record, owner_->Handle());
    for (int i = 0; i < rows; ++i) {
      host_->List()->AddItem("item " + std::to_string(i), DrawContext::None());
    }
    // The host is shown and focused before Run, so each case starts with the focus in the dialog.
    plat::ShowWindow(host_->Handle(), plat::ShowMode::Show);
    plat::SetFocus(host_->Handle());
    Run();
  }
  void TearDown() override {
    host_.reset();
    DialogTest::TearDown();
  }
  // Returns the first selected index, or -1 when nothing is selected.
  int Selected() const {
    const auto& selection = host_->List()->Selection();
    return selection.empty() ? -1 : selection.front();
  }

  std::unique_ptr<ShowHost> host_;
};

// With nothing selected, the first tick goes to row 0. With three rows the show goes on; with one
// row it stops there and RUN is unchecked. An empty list selects nothing and stops.
TEST_F(SlideShowTest, TheFirstTickFromNoSelectionOrAnEmptyList) {
  struct Case {
    const char* name;
    int rows;
    int selectedAfter;  // after one tick
    bool runningAfter;
  };
  for (const Case& c :
       {Case{"three rows, none selected", 3, 0, true}, Case{"one row, none selected", 1, 0, false},
        Case{"empty list", 0, -1, false}}) {
    SCOPED_TRACE(c.name);
    Open(c.rows);
    host_->show.Start();
    EXPECT_TRUE(IsChecked(host_->FindObject("RUN")));
    // 1010 ms is expected to give exactly one tick; a second tick would move three rows past 0.
    Wait(1010);
    EXPECT_EQ(Selected(), c.selectedAfter);
    EXPECT_EQ(host_->show.Running(), c.runningAfter);
    EXPECT_EQ(IsChecked(host_->FindObject("RUN")), c.runningAfter);
  }
}

// Row 0 is selected first. If the focus change keeps the show running, the next tick moves to row
// 1 and counts one move; otherwise nothing moves.
TEST_F(SlideShowTest, TheFocusMayMoveDeepInsideTheDialogAndWhatItClaims) {
  enum class Target { DialogGrandchild, ClaimedGrandchild, Foreign, Nothing };
  struct Case {
    const char* name;
    Target target;
    bool goesOn;
  };
  for (const Case& c :
       {Case{"a child of a child of the dialog", Target::DialogGrandchild, true},
        Case{"a child of a child of a claimed window", Target::ClaimedGrandchild, true},
        Case{"a window of its own", Target::Foreign, false},
        Case{"no window", Target::Nothing, false}}) {
    SCOPED_TRACE(c.name);
    Open(5);
    host_->List()->SelectItem(0, DrawContext::None());
    // Each case builds a popup it claims, a child and grandchild of the dialog, a child and
    // grandchild of the claimed popup, and a foreign popup. All of them are destroyed when the
    // case ends.
    Plain claimed({500, 100, 700, 300}, {});
    host_->claimed = claimed.Handle();
    Plain inDialog({10, 190, 100, 240}, host_->Handle());
    Plain inDialogDeep({5, 5, 40, 40}, inDialog.Handle());
    Plain inClaimed({10, 10, 150, 150}, claimed.Handle());
    Plain inClaimedDeep({5, 5, 60, 60}, inClaimed.Handle());
    Plain foreign({50, 450, 150, 550}, {});
    // The focus goes back to the dialog before Start, since creating the windows may have moved
    // it.
    plat::SetFocus(host_->Handle());
    Run();
    host_->show.Start();
    switch (c.target) {
      case Target::DialogGrandchild:
        plat::SetFocus(inDialogDeep.Handle());
        break;
      case Target::ClaimedGrandchild:
        plat::SetFocus(inClaimedDeep.Handle());
        break;
      case Target::Foreign:
        plat::SetFocus(foreign.Handle());
        break;
      case Target::Nothing:
        // An empty handle takes the focus away from every window.
        plat::SetFocus({});
        break;
    }
    Run();
    EXPECT_EQ(host_->show.Running(), c.goesOn);
    // Once the show has stopped, no tick moves the selection, so it stays on 0.
    Wait(1010);
    EXPECT_EQ(Selected(), c.goesOn ? 1 : 0);
    EXPECT_EQ(host_->moves, c.goesOn ? 1 : 0);
  }
}

}  // namespace
}  // namespace lexo::testing
