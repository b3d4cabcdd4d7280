// The dialog base routes input, timers and notifications to its objects by type, and reports
// to its owner; stand-ins of every type sit in reserved entries and record what reaches them.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "dialogs/popup_window.h"
#include "dialogs/stand_in.h"
#include "support/dialog_fixture.h"

namespace lexo {
namespace {

using testing::StandIn;
constexpr int kTypes = object_type::kCount;

class PopupRoutingTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Describe("[ROUTE]\nNOBJECT=0\n");
    PopupCreateInfo record;
    record.file = Description();
    record.section = "ROUTE";
    record.reservedEntries = kTypes;
    record.window = {100, 100, 400, 300};
    dialog_ = std::make_unique<PopupWindow>(nullptr, record, owner_->Handle());
    for (int type = 0; type < kTypes; ++type) {
      auto object = std::make_unique<StandIn>(dialog_->Handle(), plat::Rect{10, 30, 60, 60});
      standIns_.push_back(object.get());
      std::string name = type == object_type::kEdit ? "EDIT" : "T" + std::to_string(type);
      ASSERT_TRUE(dialog_->AddReservedObject(type, name, 0, std::move(object)));
    }
    plat::ShowWindow(dialog_->Handle(), plat::ShowMode::Show);
    Run();
    // Calls made during setup are cleared, so each test starts with empty records.
    Clear();
  }
  void TearDown() override {
    dialog_.reset();
    DialogTest::TearDown();
  }
  void Clear() {
    for (StandIn* s : standIns_) s->calls.clear();
    owner_->reports.clear();
  }
  // The types whose stand-in got the call.
  std::set<int> Reached(const std::string& call) const {
    std::set<int> out;
    for (int type = 0; type < kTypes; ++type) {
      if (standIns_[static_cast<std::size_t>(type)]->Got(call)) out.insert(type);
    }
    return out;
  }
  Answer Send(std::uint32_t code, FirstParam first = 0, SecondParam second = 0) {
    return plat::SendMessage(dialog_->Handle(), code, first, second);
  }

  std::unique_ptr<PopupWindow> dialog_;
  std::vector<StandIn*> standIns_;
};

// Expected routes by type number. List types take double clicks, wheel turns, page keys and code
// 20, repeat types take timer 113, button types timer 116, and text types timer 115, editing keys
// and characters.
const std::set<int> kListTypes = {11, 12, 13, 15, 22, 27, 28, 35};
const std::set<int> kRepeatTypes = {11, 12, 13, 15, 19, 22, 23, 24, 25, 26, 27, 28, 34, 35};
const std::set<int> kButtonTypes = {1, 2, 3, 4, 5, 6, 7, 8};
const std::set<int> kTextTypes = {9, 10, 15};

std::set<int> AllTypes() {
  std::set<int> all;
  for (int t = 0; t < kTypes; ++t) all.insert(t);
  return all;
}

TEST_F(PopupRoutingTest, InputAndTimersReachTheTypesThatTakeThem) {
  namespace msg = plat::msg;
  struct Case {
    const char* name;
    std::function<void()> act;
    std::string call;
    std::set<int> types;
  };
  const Case cases[] = {
      {"double click",
       [&] {
         Send(msg::kLeftDouble, 0, plat::PointParam({20, 40}));
       },
       "DoubleClick", kListTypes},
      {"wheel", [&] { Send(msg::kMouseWheel, plat::WheelParam(0, 120), 0); }, "Notify 19",
       kListTypes},
      {"timer 113", [&] { Send(msg::kTimer, 113); }, "Timer 113", kRepeatTypes},
      {"timer 115", [&] { Send(msg::kTimer, 115); }, "Timer 115", kTextTypes},
      {"timer 116", [&] { Send(msg::kTimer, 116); }, "Timer 116", kButtonTypes},
      {"page down", [&] { Send(msg::kKeyDown, plat::key::kPageDown); }, "KeyDown 34", kListTypes},
      {"combos follow their lists",
       [&] { Send(msg::kKeyDown, plat::key::kUp); },
       "FollowSelection",
       {15}},
      {"delete", [&] { Send(msg::kKeyDown, plat::key::kDelete); }, "KeyDown 46", kTextTypes},
      {"left without control", [&] { Send(msg::kKeyDown, plat::key::kLeft); }, "KeyDown 37",
       kTextTypes},
      {"a character", [&] { Send(msg::kChar, 'a'); }, "Char 97", kTextTypes},
      {"escape character", [&] { Send(msg::kChar, 27); }, "Char 27", {}},
      {"code 20", [&] { Send(WM_XNOTIFY, 20, 0); }, "Notify 20", kListTypes},
      {"an action code", [&] { Send(WM_XNOTIFY, 1004, 0); }, "Notify 1004", AllTypes()},
      {"an object's 19 is a wheel turn", [&] { Send(WM_XNOTIFY, 19, 0); }, "Notify 19", AllTypes()},
      {"right button up",
       [&] {
         Send(msg::kRightUp, 0, plat::PointParam({20, 40}));
       },
       "RightUp", AllTypes()},
      {"a move over the dialog",
       [&] {
         // MoveTo goes through the pointer path rather than a sent message, and 20,40 is over
         // every object.
         MoveTo(dialog_->Handle(), {20, 40});
       },
       "MouseMove", AllTypes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    c.act();
    EXPECT_EQ(Reached(c.call), c.types);
  }
}

TEST_F(PopupRoutingTest, TheFirstTextObjectThatTakesAKeyEndsTheRound) {
  // Text objects are offered a key in turn, and the first to answer non-zero stops the round. Type
  // 9 answering 1 keeps types 10 and 15 from seeing the key or the character.
  standIns_[9]->answer = 1;
  Send(plat::msg::kKeyDown, plat::key::kHome);
  EXPECT_EQ(Reached("KeyDown 36"), (std::set<int>{9}));
  Clear();
  Send(plat::msg::kChar, 'x');
  EXPECT_EQ(Reached("Char 120"), (std::set<int>{9}));
}

// The owner's codes arrive at the owner with the second parameter unchanged and reach no object;
// the other codes reach objects and not the owner.
TEST_F(PopupRoutingTest, NotificationsGoToTheOwnerOrTheObjects) {
  struct Case {
    std::uint32_t code;
    bool owner;
  };
  const Case cases[] = {{7, true},   {8, true},     {9, true},     {15, true},  {16, true},
                        {17, true},  {18, true},    {37, true},    {508, true}, {555, true},
                        {10, false}, {1004, false}, {1019, false}, {999, false}};
  owner_->showTooltips = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Clear();
    Send(WM_XNOTIFY, c.code, 77);
    EXPECT_EQ(owner_->Got(c.code), c.owner);
    EXPECT_EQ(Reached("Notify " + std::to_string(c.code)).empty(), c.owner);
    if (c.owner) {
      EXPECT_EQ(owner_->reports.back(), (testing::Report{c.code, 77}));
    }
  }
  // An action code closes nothing.
  Send(WM_XNOTIFY, 1004, 0);
  Run();
  EXPECT_FALSE(owner_->Got(306));
  EXPECT_TRUE(plat::IsWindow(dialog_->Handle()));
}

// Codes drive the timers: 3 starts timer 116 after about half a second and 4 stops it. 2 arms 114,
// which after half a second starts 113 repeating; 6 stops 113, and 5 starts it within 20 ms.
TEST_F(PopupRoutingTest, TimersFollowTheirCodes) {
  auto reached = [&](const std::string& call) { return !Reached(call).empty(); };
  Send(WM_XNOTIFY, 3, 0);
  // 490 ms falls short of the half-second delay; the next 20 ms pass it.
  Wait(490);
  EXPECT_FALSE(reached("Timer 116"));
  Wait(20);
  EXPECT_EQ(Reached("Timer 116"), kButtonTypes);
  Send(WM_XNOTIFY, 4, 0);
  Clear();
  Wait(1000);
  EXPECT_FALSE(reached("Timer 116"));
  // 114 waits half a second, then 113 repeats until stopped.
  Send(WM_XNOTIFY, 2, 0);
  Wait(400);
  EXPECT_FALSE(reached("Timer 113"));
  Wait(150);
  EXPECT_EQ(Reached("Timer 113"), kRepeatTypes);
  Clear();
  Wait(50);
  EXPECT_TRUE(reached("Timer 113"));
  Send(WM_XNOTIFY, 6, 0);
  Clear();
  Wait(100);
  EXPECT_FALSE(reached("Timer 113"));
  Send(WM_XNOTIFY, 5, 0);
  Wait(20);
  EXPECT_TRUE(reached("Timer 113"));
  Send(WM_XNOTIFY, 4, 0);
}

TEST_F(PopupRoutingTest, KeysForTheOwnerAndForFolders) {
  // The tag travels as the second parameter of help report 508 on F1, while Escape reports 306
  // with the dialog's own address.
  dialog_->SetTag(77);
  Send(plat::msg::kKeyDown, plat::key::kF1);
  EXPECT_EQ(owner_->reports.back(), (testing::Report{508, 77}));
  Send(plat::msg::kKeyDown, plat::key::kEscape);
  Run();
  EXPECT_EQ(owner_->reports.back(),
            (testing::Report{306, reinterpret_cast<SecondParam>(dialog_.get())}));
  // Control+arrows wrap the first folder's pages.
  StandIn* folder = standIns_[object_type::kFolder];
  // With three pages, Control+Left wraps to page 2, and two Control+Rights go on to 0 and then 1.
  // The folder is notified with 90, and the arrows reach no text object.
  folder->pages = 3;
  // Control is held through the headless keyboard, so the dialog sees it down when the arrow
  // messages arrive.
  plat::headless::KeyDown(plat::key::kControl);
  Run();
  Send(plat::msg::kKeyDown, plat::key::kLeft);
  EXPECT_EQ(folder->page, 2);
  Send(plat::msg::kKeyDown, plat::key::kRight);
  Send(plat::msg::kKeyDown, plat::key::kRight);
  EXPECT_EQ(folder->page, 1);
  EXPECT_TRUE(folder->Got("Notify 90"));
  EXPECT_TRUE(Reached("KeyDown 37").empty());
  plat::headless::KeyUp(plat::key::kControl);
  Run();
  // Messages 869 and 4095 ask the owner for help too.
  owner_->reports.clear();
  Send(kHelpMessage);
  Send(kHelpRequest);
  EXPECT_EQ(owner_->Codes(), (std::vector<std::uint32_t>{508, 508}));
}

TEST_F(PopupRoutingTest, PressedAndCapturedEntriesGetThePointerAlone) {
  plat::Window w = dialog_->Handle();
  StandIn* button = standIns_[object_type::kButton];
  // The button answers 1 to the press: entry 0 and the button both see it, the button becomes the
  // pressed entry, later moves and the release go to it alone, and the release resets it to -1.
  button->answer = 1;
  Press(w, {20, 40});
  EXPECT_EQ(dialog_->PressedEntry(), object_type::kButton);
  EXPECT_EQ(Reached("MouseDown"), (std::set<int>{0, 1}));
  Clear();
  MoveTo(w, {25, 45});
  EXPECT_EQ(Reached("MouseMove"), (std::set<int>{1}));
  Release(w, {25, 45});
  EXPECT_EQ(Reached("MouseUp"), (std::set<int>{1}));
  EXPECT_EQ(dialog_->PressedEntry(), -1);
  // An entry that asked for the capture gets presses alone.
  StandIn* combo = standIns_[object_type::kCombo];
  // Notification 52 with an object's address gives that object's entry the capture, and 51
  // releases it. An address held by no entry leaves the capture unset.
  Send(WM_XNOTIFY, 52, reinterpret_cast<SecondParam>(combo));
  EXPECT_EQ(dialog_->CapturedEntry(), object_type::kCombo);
  Clear();
  Press(w, {20, 40});
  Release(w, {20, 40});
  EXPECT_EQ(Reached("MouseDown"), (std::set<int>{15}));
  EXPECT_EQ(Reached("MouseUp"), (std::set<int>{15}));
  Send(WM_XNOTIFY, 51, 0);
  EXPECT_EQ(dialog_->CapturedEntry(), -1);
  // An address that is in no entry takes nothing.
  int stranger = 0;
  Send(WM_XNOTIFY, 52, reinterpret_cast<SecondParam>(&stranger));
  EXPECT_EQ(dialog_->CapturedEntry(), -1);
}

TEST_F(PopupRoutingTest, APressedObjectWithAnActionReportsItOnRelease) {
  // A second dialog with one described button whose action is CLOSE, plus a watcher in its one
  // reserved entry. A click inside shows the watcher Notify 1004; a press dragged out to 150,80
  // before release sends nothing.
  Describe(R"([ACTION]
NOBJECT=1
OBJECTS=B
B="BUTTON","B","CLOSE",{10,30,50,50},"",0,0
)");
  PopupCreateInfo record;
  record.file = Description();
  record.section = "ACTION";
  record.reservedEntries = 1;
  record.window = {300, 100, 200, 100};
  PopupWindow dialog(nullptr, record, owner_->Handle());
  auto spy = std::make_unique<StandIn>(dialog.Handle(), plat::Rect{0, 0, 1, 1});
  StandIn* watcher = spy.get();
  dialog.AddReservedObject(0, "W", 0, std::move(spy));
  plat::ShowWindow(dialog.Handle(), plat::ShowMode::Show);
  Run();
  // Released outside: no action.
  Click(dialog.Handle(), {20, 40});
  EXPECT_TRUE(watcher->Got("Notify 1004"));
  watcher->calls.clear();
  MoveTo(dialog.Handle(), {20, 40});
  Press(dialog.Handle(), {20, 40});
  MoveTo(dialog.Handle(), {150, 80});
  Release(dialog.Handle(), {150, 80});
  EXPECT_FALSE(watcher->Got("Notify 1004"));
}

TEST_F(PopupRoutingTest, PressesAreIgnoredWhileInactive) {
  // Made inactive, the dialog passes presses and moves to no object.
  dialog_->SetActive(0);
  Send(plat::msg::kLeftDown, 0, plat::PointParam({20, 40}));
  Send(plat::msg::kMouseMove, 0, plat::PointParam({20, 40}));
  EXPECT_TRUE(Reached("MouseDown").empty());
  EXPECT_TRUE(Reached("MouseMove").empty());
}

// A window that hovers over an object holds the pointer until it leaves; one that goes inactive
// meanwhile ignores moves, so it must let go at once or it takes every later press anywhere.
TEST_F(PopupRoutingTest, GoingInactiveLetsGoOfTheHoverCapture) {
  for (StandIn* s : standIns_) s->answer = 1;
  Send(plat::msg::kMouseMove, 0, plat::PointParam({20, 40}));
  ASSERT_EQ(plat::CaptureWindow(), dialog_->Handle());
  dialog_->SetActive(0);
  EXPECT_NE(plat::CaptureWindow(), dialog_->Handle());
  // Active again, the hover takes the pointer as before.
  dialog_->SetActive(1);
  Send(plat::msg::kMouseMove, 0, plat::PointParam({20, 40}));
  EXPECT_EQ(plat::CaptureWindow(), dialog_->Handle());
}

TEST_F(PopupRoutingTest, TwoObjectsOfOneNameFindTheFirst) {
  PopupCreateInfo record;
  record.reservedEntries = 2;
  PopupWindow dialog(nullptr, record, owner_->Handle());
  // No section: no reserved entries either, since nothing was read.
  EXPECT_FALSE(dialog.AddReservedObject(
      9, "EDIT", 0, std::make_unique<PlainObject>(dialog.Handle(), "{0,0,1,1}")));
  auto first = std::make_unique<StandIn>(dialog_->Handle(), plat::Rect{0, 0, 1, 1});
  auto* firstAddress = first.get();
  Describe("[TWO]\nNOBJECT=0\n");
  record.file = Description();
  record.section = "TWO";
  PopupWindow named(nullptr, record, owner_->Handle());
  ASSERT_TRUE(named.AddReservedObject(9, "EDIT", 0, std::move(first)));
  ASSERT_TRUE(named.AddReservedObject(
      9, "EDIT", 0, std::make_unique<StandIn>(dialog_->Handle(), plat::Rect{0, 0, 1, 1})));
  EXPECT_EQ(named.FindObject("EDIT"), firstAddress);
  EXPECT_STREQ(named.ObjectName(firstAddress), "EDIT");
  EXPECT_EQ(named.ObjectName(&record), nullptr);
}

TEST_F(PopupRoutingTest, EnableDialogCanEnableAgain) {
  // Disabling and then enabling must both reach the window itself.
  dialog_->EnableDialog(0);
  EXPECT_FALSE(plat::IsWindowEnabled(dialog_->Handle()));
  dialog_->EnableDialog(1);
  EXPECT_TRUE(plat::IsWindowEnabled(dialog_->Handle()));
}

TEST_F(PopupRoutingTest, TrackingLimitsAndFocus) {
  plat::MinMaxInfo info{};
  // The min-max request gets a minimum track size of 100 by 100, and a maximized size and place
  // equal to the work area.
  Send(plat::msg::kGetMinMaxInfo, 0, reinterpret_cast<SecondParam>(&info));
  plat::Rect work = plat::WorkArea();
  EXPECT_EQ(info.minimumTrackSize, (plat::Point{100, 100}));
  EXPECT_EQ(info.maximizedSize, (plat::Point{work.Width(), work.Height()}));
  EXPECT_EQ(info.maximizedPosition, (plat::Point{work.left, work.top}));
  // Taking the focus sends a move at the pointer, so hover states are right at once.
  plat::headless::MovePointer(testing::DialogTest::OnScreen(dialog_->Handle(), {20, 40}));
  Run();
  Clear();
  // Losing focus reports 16 to the owner and hides the edit's caret; regaining it sends a move at
  // the pointer and timer 115 to the edit.
  plat::SetFocus({});
  EXPECT_TRUE(owner_->Got(16));
  EXPECT_TRUE(standIns_[object_type::kEdit]->Got("HideCaret"));
  Clear();
  plat::SetFocus(dialog_->Handle());
  EXPECT_FALSE(Reached("MouseMove").empty());
  EXPECT_TRUE(standIns_[object_type::kEdit]->Got("Timer 115"));
}

}  // namespace
}  // namespace lexo
