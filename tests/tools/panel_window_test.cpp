// PanelWindow: showing over the owner and the second window, the close question and the go
// request, against an owner that answers as told.
#include <gtest/gtest.h>

#include "support/dialog_fixture.h"
#include "tools/panel_window.h"

namespace lexo::testing {
namespace {

// A window standing in for the one a panel hides while it is shown.
class SecondWindow : public DefaultWindowClass {
 public:
  explicit SecondWindow(int kind)
      : DefaultWindowClass("xTestSecond", nullptr, plat::CursorShape::Arrow, 0, 0) {
    CreateOwnWindow("xTestSecond", "", plat::window_style::kPopup | plat::window_style::kVisible, 0,
                    {500, 10, 600, 110}, {});
    SetKind(kind);
  }
  const char* ClassName() const override { return "xTestSecond"; }
};

class PanelTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Describe(R"([PANEL]
SIZE={300,200,300,200}
NOBJECT=0
)");
    PopupCreateInfo record;
    record.file = Description();
    record.section = "PANEL";
    panel_ = std::make_unique<PanelWindow>(kPanelWindowClassName, record, owner_->Handle(), "PANEL",
                                           3, 4);
  }
  void TearDown() override {
    panel_.reset();
    DialogTest::TearDown();
  }
  bool Visible(const DefaultWindowClass& window) const {
    return plat::IsWindowVisible(window.Handle());
  }
  bool OwnerEnabled() const { return plat::IsWindowEnabled(owner_->Handle()); }
  // What the owner heard, without the tooltip removals a hidden window sends.
  std::vector<Report> Heard() const {
    std::vector<Report> out;
    for (const Report& r : owner_->reports) {
      if (r.code != notify::kHideTooltip) out.push_back(r);
    }
    return out;
  }
  std::vector<std::uint32_t> HeardCodes() const {
    std::vector<std::uint32_t> out;
    for (const Report& r : Heard()) out.push_back(r.code);
    return out;
  }

  std::unique_ptr<PanelWindow> panel_;
};

TEST_F(PanelTest, KeepsItsRequest) {
  EXPECT_STREQ(panel_->ClassName(), "xInteractiveWindow");
  EXPECT_EQ(panel_->Section(), "PANEL");
  EXPECT_EQ(panel_->Parameter(), 3);
  EXPECT_EQ(panel_->SecondParameter(), 4);
  EXPECT_EQ(panel_->IdleStep(), 0);
  EXPECT_EQ(panel_->AsCurrentPanel().IdleStep(), 0);
  EXPECT_EQ(panel_->AsCurrentPanel().PanelWindow(), panel_->Handle());
}

// Modes 5 and 12 show the panel over a disabled owner and hide the second window unless its
// kind is the default one; any other mode gives the owner back.
TEST_F(PanelTest, ShowHidesTheSecondWindowAndDisablesTheOwner) {
  struct Case {
    int mode;
    int secondKind;
    bool panelShown;
    bool secondShown;
    bool ownerEnabled;
  };
  for (Case c : {Case{5, 1, true, false, false}, Case{12, 1, true, false, false},
                 Case{5, kDefaultKind, true, true, false}, Case{0, 1, false, true, true},
                 Case{1, 1, true, true, true}}) {
    SecondWindow second(c.secondKind);
    panel_->SetSecondWindow(&second);
    plat::EnableWindow(owner_->Handle(), true);
    panel_->Show(c.mode);
    Run();
    EXPECT_EQ(Visible(*panel_), c.panelShown) << c.mode;
    EXPECT_EQ(Visible(second), c.secondShown) << c.mode << " kind " << c.secondKind;
    EXPECT_EQ(OwnerEnabled(), c.ownerEnabled) << c.mode;
    panel_->Show(0);
    panel_->SetSecondWindow(nullptr);
  }
}

TEST_F(PanelTest, AnOwnerAnswering0KeepsThePanelOpen) {
  panel_->Show(5);
  owner_->answer = 0;
  panel_->OnClose(0, 0);
  Run();
  EXPECT_TRUE(Visible(*panel_));
  EXPECT_TRUE(owner_->Got(panel_notify::kMayClose));
  EXPECT_FALSE(owner_->Got(panel_notify::kClosed));
  EXPECT_FALSE(OwnerEnabled());
}

TEST_F(PanelTest, AnAcceptedCloseGivesBackTheSecondWindowAndTellsTheOwner) {
  for (int flag : {0, 1}) {
    SecondWindow second(1);
    panel_->SetSecondWindow(&second);
    panel_->Show(5);
    ASSERT_FALSE(Visible(second));
    owner_->answer = 1;
    owner_->reports.clear();
    panel_->OnClose(flag, 0);
    Run();
    EXPECT_FALSE(Visible(*panel_));
    EXPECT_TRUE(OwnerEnabled());
    // A close that carries a flag leaves the second window as it is.
    EXPECT_EQ(Visible(second), flag == 0) << flag;
    ASSERT_EQ(HeardCodes(),
              (std::vector<std::uint32_t>{panel_notify::kMayClose, panel_notify::kClosed}));
    EXPECT_EQ(Heard()[1].value, reinterpret_cast<plat::SecondParam>(panel_.get()));
    panel_->SetSecondWindow(nullptr);
  }
}

// Go: an accepting owner gets the request and then 534; a refusing one gets the panel back.
TEST_F(PanelTest, GoAsksTheOwnerAndComesBackOnRefusal) {
  struct Case {
    plat::Answer answer;
    int result;
    bool panelShown;
    std::vector<std::uint32_t> codes;
  };
  for (const Case& c : {Case{1, 1, false, {507, panel_notify::kWent}}, Case{0, 0, true, {507}}}) {
    panel_->Show(5);
    owner_->answer = c.answer;
    owner_->reports.clear();
    EXPECT_EQ(panel_->Go(507, 77), c.result);
    Run();
    EXPECT_EQ(Visible(*panel_), c.panelShown);
    EXPECT_EQ(OwnerEnabled(), !c.panelShown);
    EXPECT_EQ(HeardCodes(), c.codes);
    EXPECT_EQ(Heard().front().value, 77);
  }
}

}  // namespace
}  // namespace lexo::testing
