// The history window on the headless screen: its cap of 50 entries, the GO states, the go
// request with code 506 from GO, Enter and the list, its minimum size, the list's margins, and
// the saved position under its own class name.
#include "shell/history_dialog.h"

#include <gtest/gtest.h>

#include "objects/list_object.h"
#include "shell/settings.h"
#include "support/dialog_fixture.h"
#include "support/temp_folder.h"

namespace lexo {
namespace {

// The owner answers to the main window's class name, as the history window's owner does.
class HistoryOwner : public DefaultWindowClass {
 public:
  // The owner is a visible popup registered under the main window's class name, so the dialog
  // finds it as its owner.
  HistoryOwner()
      : DefaultWindowClass(kMainWindowClassName, nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow(kMainWindowClassName, "",
                    plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    {50, 40, 750, 560}, {});
  }
  const char* ClassName() const override { return kMainWindowClassName; }
  // Every WM_XNOTIFY code is recorded. On a go notice, the selected place is read from the sender
  // right away, while the dialog still holds the selection. Other messages get default handling.
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code != WM_XNOTIFY) return DefaultWindowClass::OnMessage(code, first, second);
    codes.push_back(static_cast<std::uint32_t>(first));
    if (first == notify::kHistoryGo) {
      chosen.push_back(NotifySenderOf<HistoryDialog>(second)->SelectedVisited());
    }
    return 1;
  }
  std::vector<std::uint32_t> codes;
  std::vector<ArticlePlace> chosen;
};

class HistoryDialogTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    testing::WriteFaceSkin(Data("go.bmp"), 100, 24, 4);
    // The list background is a 240 by 320 bitmap filled with one light grey.
    testing::WriteBmp(Data("ls.bmp"), 240, 320, [](int, int) { return 0x00F0F0F0u; });
    // HISTORY sets SHIFTLIST margins and has a GO button. PLAIN has neither, so the default
    // margins can be checked.
    Describe(R"([HISTORY]
SIZE={40,80,240,320}
SHIFTLIST={6,24,6,36}
NOBJECT=2
OBJECTS=LIST,GO
LIST="LIST","LIST","",{6,24,234,284},{4,4,210,256},"ls.bmp",0,
GO="BUTTON","GO","GO",{6,290,106,314},"go.bmp",0,0,
[PLAIN]
SIZE={40,80,240,320}
NOBJECT=1
OBJECTS=LIST
LIST="LIST","LIST","",{0,0,100,100},{4,4,96,96},"ls.bmp",0,
)");
    owner_ = std::make_unique<HistoryOwner>();
  }
  void TearDown() override {
    // The dialog is destroyed before the owner whose pointer it was given.
    history_.reset();
    owner_.reset();
    DialogTest::TearDown();
  }
  // The creation record comes from the description file's section, with a closable, resizable
  // frame. The dialog is placed and shown, and pending messages are run so that layout is finished
  // before any check.
  HistoryDialog& Open(const char* section = "HISTORY") {
    PopupCreateInfo record;
    record.file = Description();
    record.section = section;
    record.frameFlags = frame_flag::kClose | frame_flag::kResizable;
    history_ = std::make_unique<HistoryDialog>(record, owner_.get());
    history_->PlaceWindow();
    history_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    return *history_;
  }
  ListObject& List() { return *dynamic_cast<ListObject*>(history_->FindObject("LIST")); }
  bool GoEnabled() { return (history_->FindObject("GO")->State() & object_state::kDisabled) == 0; }
  // The test sends the selection-changed notice itself so that the dialog updates its selection
  // and the GO state.
  void Select(int item) {
    List().SelectItem(item);
    history_->OnNotify(list_notify::kSelectionChanged, SenderParam(&List()));
  }

  testing::TempSettings settings_;
  std::unique_ptr<HistoryOwner> owner_;
  std::unique_ptr<HistoryDialog> history_;
};

TEST_F(HistoryDialogTest, NewestFirstAndTheOldestGoesPastFifty) {
  HistoryDialog& history = Open();
  // Each new entry goes to the top. The 51st pushes out entry 0, leaving entries 50 down to 1, so
  // item 49 is entry 1 with place {101, 1, 0}.
  for (int i = 0; i < 51; ++i) history.AddVisited("Статья " + std::to_string(i), {100 + i, i, 0});
  EXPECT_EQ(List().ItemCount(), kHistoryCapacity);
  EXPECT_EQ(history.VisitedCount(), kHistoryCapacity);
  EXPECT_EQ(List().ItemText(0), "Статья 50");
  EXPECT_EQ(List().ItemText(49), "Статья 1");
  Select(49);
  EXPECT_EQ(history.SelectedVisited(), (ArticlePlace{101, 1, 0}));
  Select(0);
  EXPECT_EQ(history.SelectedVisited(), (ArticlePlace{150, 50, 0}));
}

TEST_F(HistoryDialogTest, GoWaitsForASelectionAndEveryNewEntryDisablesItAgain) {
  HistoryDialog& history = Open();
  EXPECT_FALSE(GoEnabled());
  // With no selection, the place is all -1.
  EXPECT_EQ(history.SelectedVisited(), (ArticlePlace{-1, -1, -1}));
  history.AddVisited("Первая", {10, 0, 0});
  EXPECT_FALSE(GoEnabled());
  Select(0);
  EXPECT_TRUE(GoEnabled());
  // A new entry disables GO again even though an item was selected.
  history.AddVisited("Вторая", {20, 0, 0});
  EXPECT_FALSE(GoEnabled());
}

struct GoRoute {
  const char* name;
  std::function<void(HistoryDialog&)> raise;
};

class HistoryGoRoutes : public HistoryDialogTest, public ::testing::WithParamInterface<GoRoute> {};

TEST_P(HistoryGoRoutes, GoesWith506AndTheOwnerReadsTheSelectedPlace) {
  HistoryDialog& history = Open();
  history.AddVisited("Первая", {10, 3, 7});
  history.AddVisited("Вторая", {20, 4, 0});
  // Entries are listed newest first, so item 1 is "Первая" with place {10, 3, 7}.
  Select(1);
  owner_->codes.clear();
  GetParam().raise(history);
  Run();
  ASSERT_EQ(owner_->chosen.size(), 1u);
  EXPECT_EQ(owner_->chosen[0], (ArticlePlace{10, 3, 7}));
  ASSERT_FALSE(owner_->codes.empty());
  // Each route must send exactly one go notice and also a tooltip-hide notice.
  EXPECT_EQ(std::count(owner_->codes.begin(), owner_->codes.end(), notify::kHistoryGo), 1);
  EXPECT_NE(std::find(owner_->codes.begin(), owner_->codes.end(), notify::kHideTooltip),
            owner_->codes.end());
}

INSTANTIATE_TEST_SUITE_P(Routes, HistoryGoRoutes,
                         ::testing::Values(GoRoute{"GoButton",
                                                   [](HistoryDialog& h) {
                                                     h.OnNotify(notify::kActionBase + action::kGo,
                                                                SenderParam(h.FindObject("GO")));
                                                   }},
                                           GoRoute{"EnterOnList",
                                                   [](HistoryDialog& h) {
                                                     h.OnNotify(list_notify::kActivated,
                                                                SenderParam(h.FindObject("LIST")));
                                                   }},
                                           GoRoute{"EnterKey",
                                                   [](HistoryDialog& h) {
                                                     plat::SendMessage(h.Handle(),
                                                                       plat::msg::kKeyDown,
                                                                       plat::key::kEnter, 0);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryDialogTest, GoWithoutASelectionGoesNowhere) {
  HistoryDialog& history = Open();
  history.AddVisited("Первая", {10, 0, 0});
  // A go notice with no sender while nothing is selected must not reach the owner as a choice.
  history.OnNotify(notify::kActionBase + action::kGo, 0);
  Run();
  EXPECT_TRUE(owner_->chosen.empty());
}

TEST_F(HistoryDialogTest, ListFollowsTheMarginsAndGoStaysUnderIt) {
  Open();
  plat::Rect client = plat::ClientRect(history_->Handle());
  EXPECT_EQ(history_->ListMargins(), (plat::Rect{6, 24, 6, 36}));
  // The list takes the client area less the margins, 6 left, 24 top, 6 right and 36 bottom. It
  // follows a resize to a 400 by 450 frame, and GO's top stays 6 below the list.
  EXPECT_EQ(List().GetBounds(), (plat::Rect{6, 24, client.right - 6, client.bottom - 36}));
  plat::Rect frame = plat::WindowRect(history_->Handle());
  plat::MoveWindow(history_->Handle(), {frame.left, frame.top, frame.left + 400, frame.top + 450},
                   true);
  Run();
  client = plat::ClientRect(history_->Handle());
  EXPECT_EQ(List().GetBounds(), (plat::Rect{6, 24, client.right - 6, client.bottom - 36}));
  EXPECT_EQ(history_->FindObject("GO")->GetBounds().top, client.bottom - 36 + 6);
  Snap("history_resized");
}

TEST_F(HistoryDialogTest, DefaultMarginsWithoutShiftList) {
  Open("PLAIN");
  // Without SHIFTLIST, the list margins come from kDefaultHistoryListMargins.
  EXPECT_EQ(history_->ListMargins(), kDefaultHistoryListMargins);
}

TEST_F(HistoryDialogTest, KeepsItsMinimumTrackingSize) {
  Open();
  // The minimum tracking size is fixed, and the maximum is the whole work area.
  plat::MinMaxInfo info{};
  plat::SendMessage(history_->Handle(), plat::msg::kGetMinMaxInfo, 0,
                    reinterpret_cast<SecondParam>(&info));
  EXPECT_EQ(info.minimumTrackSize, kHistoryMinimumSize);
  plat::Rect work = plat::WorkArea();
  EXPECT_EQ(info.maximumTrackSize, (plat::Point{work.Width(), work.Height()}));
}

TEST_F(HistoryDialogTest, PositionSavedUnderItsClassNameOnlyWithSetSaveCoord) {
  // The saved value is cleared before each pass. Closing hides the window and writes "321,123",
  // the moved frame's top-left corner, only when kSetSaveCoord is on.
  for (bool save : {false, true}) {
    Settings().WriteFlag(kSetSaveCoord, save);
    Settings().Write("PosxHistoryDialog", "");
    HistoryDialog& history = Open();
    EXPECT_EQ(plat::ClassNameOf(history.Handle()), kHistoryDialogClassName);
    plat::MoveWindow(history.Handle(), {321, 123, 561, 443}, false);
    history.OnClose(0, 0);
    EXPECT_FALSE(plat::IsWindowVisible(history.Handle()));
    EXPECT_EQ(Settings().ReadString("PosxHistoryDialog"), save ? "321,123" : "") << save;
  }
}

}  // namespace
}  // namespace lexo
