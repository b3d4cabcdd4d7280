// The options dialog: the switches read, shown and written, the text size and its zoom, taking
// back on close, the defaults, and what reaches the settings file at exit.
#include <gtest/gtest.h>

#include "objects/button_object.h"
#include "objects/radio_group_object.h"
#include "support/dialog_fixture.h"
#include "tools/options_dialog.h"

namespace lexo::testing {
namespace {

// Fixture for the options dialog: six checkers named "1" to "6", a radio group of three text
// sizes, and GO and HELP1 buttons. Per the tests, checker 2 is SetSaveCoord, 4 is SetAutoClose, 5
// is SetSaveSettingsOnExit and 6 is AutoOpenFind.
class OptionsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WriteFaceSkin(Data("check.bmp"), 24, 24, 7);
    WriteFaceSkin(Data("radio.bmp"), 24, 24, 7);
    WriteFaceSkin(Data("push.bmp"), 100, 24, 4);
    // The RADIO line names its three members, and their places come from the [BUTTON] section. The
    // tests expect member 0 to send zoom 120, member 1 to send none on open and member 2 to send
    // 80.
    Describe(R"([OPTION]
SIZE={380,330,380,330}
NOBJECT=9
OBJECTS=1,2,3,4,5,6,RADIO,GO,HELP1
1="CHECK","1","SET",{24,44,48,68},"check.bmp",0,0,
2="CHECK","2","SET",{24,74,48,98},"check.bmp",0,0,
3="CHECK","3","SET",{24,104,48,128},"check.bmp",0,0,
4="CHECK","4","SET",{24,134,48,158},"check.bmp",0,0,
5="CHECK","5","SET",{24,164,48,188},"check.bmp",0,0,
6="CHECK","6","SET",{24,194,48,218},"check.bmp",0,0,
RADIO="RADIO","RADIO","",{24,250,0,0},3,OPT_L,OPT_N,OPT_S
GO="BUTTON","GO","GO",{48,288,148,312},"push.bmp",0,0,
HELP1="BUTTON","HELP1","HELP1",{200,288,300,312},"push.bmp",0,0,

[BUTTON]
OPT_L={0,0,24,24},"radio.bmp",0,0,
OPT_N={110,0,134,24},"radio.bmp",0,0,
OPT_S={220,0,244,24},"radio.bmp",0,0,
)");
  }
  void TearDown() override {
    dialog_.reset();
    DialogTest::TearDown();
  }
  // Assigning dialog_ builds the new dialog before the old one is destroyed. Any settings the old
  // dialog writes on destruction therefore land after the new one has read the file.
  OptionsDialog& Open() {
    PopupCreateInfo record;
    record.file = Description();
    record.section = "OPTION";
    dialog_ = std::make_unique<OptionsDialog>(record, owner_.get());
    Run();
    return *dialog_;
  }
  std::string Key(std::string_view key) const {
    return Settings().Profile().ReadString(kSettingsSection, key, "<none>");
  }
  int Face(const char* checker) const {
    return dynamic_cast<ButtonObject*>(dialog_->FindObject(checker))->GetFace();
  }
  int RadioMember() const {
    return dynamic_cast<RadioGroupObject*>(dialog_->FindObject("RADIO"))->GetCurrent();
  }
  // Latches or releases a checker as a click does and lets the dialog hear of it.
  void Click(const char* checker, bool latched) {
    auto* button = dynamic_cast<ButtonObject*>(dialog_->FindObject(checker));
    button->SetFace(latched ? button_face::kLatched : button_face::kNormal, DrawContext::None());
    dialog_->OnNotify(notify::kActionBase + action::kSet,
                      reinterpret_cast<plat::SecondParam>(button));
    Run();
  }
  // Keeps only kZoom reports, in the order the owner got them, so a test can check both which
  // zooms were sent and how many.
  std::vector<plat::SecondParam> Zooms() const {
    std::vector<plat::SecondParam> out;
    for (const Report& r : owner_->reports) {
      if (r.code == options_notify::kZoom) out.push_back(r.value);
    }
    return out;
  }

  TempSettings settings_;
  std::unique_ptr<OptionsDialog> dialog_;
};

// Exit bits 0 to 4 match option bits 1 to 16, but exit bit 5 becomes option 64. So 0x3F maps to
// 1+2+4+8+16+64 = 95 = 0x5F, and the mapping must hold both ways.
TEST(OptionBits, ConvertBothWaysThroughOneTable) {
  struct Case {
    unsigned exit;
    unsigned options;
  };
  for (Case c : {Case{0, 0}, Case{1u << 0, 1}, Case{1u << 1, 2}, Case{1u << 2, 4}, Case{1u << 3, 8},
                 Case{1u << 4, 16}, Case{1u << 5, 64}, Case{0x3F, 0x5F}}) {
    EXPECT_EQ(OptionFlagsFromExitFlags(c.exit), c.options) << c.exit;
    EXPECT_EQ(ExitFlagsFromOptionFlags(c.options), c.exit) << c.options;
  }
  // Bit 32 names no switch.
  EXPECT_EQ(ExitFlagsFromOptionFlags(32), 0u);
}

// The default flags are 1|4|16|64 = 85, which shows as checkers 1, 3, 5 and 6 latched and the
// middle radio member current.
TEST_F(OptionsTest, StartsFromTheSettingsFileWithItsDefaults) {
  OptionsDialog& dialog = Open();
  EXPECT_STREQ(dialog.ClassName(), "xToolsDialog");
  EXPECT_EQ(dialog.Tag(), 10);
  EXPECT_EQ(dialog.Flags(), 1u | 4 | 16 | 64);
  EXPECT_EQ(dialog.TextSize(), 1);
  for (const char* on : {"1", "3", "5", "6"}) EXPECT_EQ(Face(on), button_face::kLatched) << on;
  for (const char* off : {"2", "4"}) EXPECT_EQ(Face(off), button_face::kNormal) << off;
  EXPECT_EQ(RadioMember(), 1);
  EXPECT_TRUE(Zooms().empty());  // the normal size is not worth telling
}

// A size outside 0-2, or no number, counts as normal and is not written back.
TEST_F(OptionsTest, TheTextSizeSelectsItsMemberAndZoom) {
  struct Case {
    const char* stored;
    int size;
    std::vector<plat::SecondParam> zooms;
  };
  // Each stored text is read back unchanged through Key. The sizes -1, 3, 999, "x" and "" all fall
  // back to 1, send no zoom and are not rewritten.
  for (const Case& c :
       {Case{"0", 0, {120}}, Case{"1", 1, {}}, Case{"2", 2, {80}}, Case{"-1", 1, {}},
        Case{"3", 1, {}}, Case{"999", 1, {}}, Case{"x", 1, {}}, Case{"", 1, {}}}) {
    Settings().Write("SetFontSize", c.stored);
    owner_->reports.clear();
    Open();
    EXPECT_EQ(dialog_->TextSize(), c.size) << c.stored;
    EXPECT_EQ(RadioMember(), c.size) << c.stored;
    EXPECT_EQ(Zooms(), c.zooms) << c.stored;
    EXPECT_EQ(Key("SetFontSize"), c.stored);
    dialog_.reset();
    // From the second case on, each dialog opens with saving off. Its reset therefore writes
    // nothing into the file that the next case reads.
    Settings().Write("SetSaveSettingsOnExit", "0");  // destruction writes nothing then
  }
}

// Each checker change writes its key at once and tells the owner the new value. Releasing 6 writes
// "0" and reports 0.
TEST_F(OptionsTest, ASwitchIsWrittenAtOnce) {
  Open();
  Click("6", false);
  EXPECT_EQ(Key("AutoOpenFind"), "0");
  EXPECT_FALSE(dialog_->Has(option_bit::kAutoOpenFind));
  EXPECT_EQ(owner_->reports.back(), (Report{options_notify::kAutoOpenFind, 0}));
  Click("6", true);
  EXPECT_EQ(Key("AutoOpenFind"), "1");
  EXPECT_EQ(owner_->reports.back(), (Report{options_notify::kAutoOpenFind, 1}));
  Click("4", true);
  EXPECT_EQ(Key("SetAutoClose"), "1");
  EXPECT_TRUE(dialog_->Has(option_bit::kAutoClose));
  // A face latched while hovered counts as latched.
  auto* two = dynamic_cast<ButtonObject*>(dialog_->FindObject("2"));
  two->SetFace(button_face::kHoverLatched, DrawContext::None());
  dialog_->OnNotify(notify::kActionBase + action::kSet, reinterpret_cast<plat::SecondParam>(two));
  EXPECT_EQ(Key("SetSaveCoord"), "1");
}

// Closing without GO takes the switches back in the program; the file keeps what was written.
TEST_F(OptionsTest, ClosingTakesBackWhatWasNotAccepted) {
  Open();
  Click("4", true);
  dialog_->OnClose(0, 0);
  Run();
  EXPECT_FALSE(dialog_->Has(option_bit::kAutoClose));
  EXPECT_EQ(Face("4"), button_face::kNormal);
  EXPECT_EQ(Key("SetAutoClose"), "1");
  EXPECT_FALSE(plat::IsWindowVisible(dialog_->Handle()));
  // Accepted switches stay.
  Click("4", true);
  dialog_->OnNotify(notify::kActionBase + action::kGo, 0);
  dialog_->OnClose(0, 0);
  EXPECT_TRUE(dialog_->Has(option_bit::kAutoClose));
}

// Action 9 restores the default faces and size and sends zoom 100. It rewrites only SetFontSize,
// so SetPlayIntro keeps its "0" and SetSaveCoord keeps the "1" its click wrote.
TEST_F(OptionsTest, TheDefaultsButtonWritesOnlyTheSize) {
  Settings().Write("SetFontSize", "2");
  Settings().Write("SetPlayIntro", "0");
  Open();
  Click("2", true);
  Click("4", true);
  owner_->reports.clear();
  dialog_->OnNotify(notify::kActionBase + 9, 0);
  Run();
  for (const char* on : {"1", "3", "5", "6"}) EXPECT_EQ(Face(on), button_face::kLatched) << on;
  for (const char* off : {"2", "4"}) EXPECT_EQ(Face(off), button_face::kNormal) << off;
  EXPECT_EQ(RadioMember(), 1);
  EXPECT_EQ(Zooms(), std::vector<plat::SecondParam>{100});
  EXPECT_EQ(Key("SetFontSize"), "1");
  EXPECT_EQ(Key("SetPlayIntro"), "0");
  EXPECT_EQ(Key("SetSaveCoord"), "1");
}

// Selecting a radio member takes effect without GO: it sets the size, writes it and sends that
// member's zoom.
TEST_F(OptionsTest, ARadioChoiceAppliesAtOnce) {
  Open();
  auto* radio = dynamic_cast<RadioGroupObject*>(dialog_->FindObject("RADIO"));
  radio->Select(0, DrawContext::None());
  dialog_->OnNotify(notify::kSelectionChanged, reinterpret_cast<plat::SecondParam>(radio));
  EXPECT_EQ(dialog_->TextSize(), 0);
  EXPECT_EQ(Key("SetFontSize"), "0");
  EXPECT_EQ(Zooms(), std::vector<plat::SecondParam>{120});
}

// PosTools is written only once checker 2 (SetSaveCoord) is latched. The first accept leaves the
// key absent.
TEST_F(OptionsTest, PosToolsOnlyWithSaveCoord) {
  Open();
  dialog_->AcceptOptions();
  EXPECT_EQ(Key("PosTools"), "<none>");
  Click("2", true);
  dialog_->AcceptOptions();
  EXPECT_NE(Key("PosTools"), "<none>");
}

// With saving on by default, destruction writes the dialog's own values, so an outside "1" becomes
// the dialog's "0". After checker 5 turns saving off, the outside write survives and no size is
// written.
TEST_F(OptionsTest, DestructionWritesEverythingOnlyWhenSavingIsOn) {
  Open();
  Settings().Write("SetSaveCoord", "1");  // written behind the dialog's back
  dialog_.reset();
  EXPECT_EQ(Key("SetSaveCoord"), "0");
  EXPECT_EQ(Key("SetFontSize"), "1");

  Settings().Profile().DeleteSection(kSettingsSection);
  Open();
  Click("5", false);
  Settings().Write("SetSaveCoord", "1");
  dialog_.reset();
  EXPECT_EQ(Key("SetSaveCoord"), "1");
  EXPECT_EQ(Key("SetFontSize"), "<none>");
}

// Turning saving off lasts: the exit restore puts back the other switches and leaves it off,
// and the destruction then writes nothing.
TEST_F(OptionsTest, SavingSwitchedOffSurvivesTheExit) {
  // startup is read from the file before Open. In the first two cases saving ends off, so
  // ExitRestore puts SetAutoClose back to "0" and destruction leaves size "2". In the third case
  // destruction writes SetAutoClose "1".
  struct Case {
    const char* startSave;
    bool switchOff;
    const char* saveAfter;
    const char* autoCloseAfter;
  };
  for (const Case& c :
       {Case{"1", true, "0", "0"}, Case{"0", false, "0", "0"}, Case{"1", false, "1", "1"}}) {
    Settings().Profile().DeleteSection(kSettingsSection);
    Settings().Write("SetSaveSettingsOnExit", c.startSave);
    unsigned startup = OptionFlagsFromExitFlags(Settings().ReadExitFlags());
    Open();
    Click("4", true);
    if (c.switchOff) Click("5", false);
    Settings().Write("SetFontSize", "2");
    // The main window at exit.
    if (!dialog_->Has(option_bit::kSaveSettingsOnExit)) dialog_->ExitRestore(startup);
    dialog_.reset();
    EXPECT_EQ(Key("SetSaveSettingsOnExit"), c.saveAfter) << c.startSave << c.switchOff;
    EXPECT_EQ(Key("SetAutoClose"), c.autoCloseAfter) << c.startSave << c.switchOff;
    if (std::string(c.saveAfter) == "0") {
      EXPECT_EQ(Key("SetFontSize"), "2");
    }
  }
}

// The program asks the dialog, not the file: a switch taken back on close is off for the tool
// windows although the file still says "1".
TEST_F(OptionsTest, TheDialogAnswersForTheSwitchesWhileItExists) {
  Open();
  Click("4", true);
  EXPECT_TRUE(SwitchOn(kSetAutoClose));
  dialog_->OnClose(0, 0);
  EXPECT_EQ(Key("SetAutoClose"), "1");
  EXPECT_FALSE(SwitchOn(kSetAutoClose));
  dialog_.reset();
  EXPECT_EQ(CurrentSwitchSource(), nullptr);
  Settings().Write("SetAutoClose", "1");
  EXPECT_TRUE(SwitchOn(kSetAutoClose));  // the file again
}

}  // namespace
}  // namespace lexo::testing
