// Modal messages and the disk prompt built from small sections: how each ends (keys, buttons,
// a disabled CANCEL), the owner disabled meanwhile, and the prompt accepting only a folder that
// holds the disk, a cancelled browser, and folders longer than any fixed buffer.
#include <gtest/gtest.h>

#include "dialogs/modal_message.h"
#include "plat/automation.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "plat/stream.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "support/dialog_fixture.h"
#include "support/probe.h"

namespace lexo {
namespace {

constexpr std::string_view kSections = R"([PLAIN]
SIZE={300,120,300,120}
NOBJECT=2
OBJECTS=EDIT,GO
EDIT="STATIC","EDIT","",{10,10,290,60},{0,0,280,50},
GO="BUTTON","GO","GO",{100,80,180,100},"",0,0,

[ASK]
SIZE={300,120,300,120}
NOBJECT=3
OBJECTS=EDIT,GO,CANCEL
EDIT="STATIC","EDIT","",{10,10,290,60},{0,0,280,50},
GO="BUTTON","GO","GO",{20,80,100,100},"",0,0,
CANCEL="BUTTON","CANCEL","RESET",{200,80,280,100},"",0,0,

[DISK1]
SIZE={300,120,300,120}
NOBJECT=4
OBJECTS=EDIT,GO,BROWSE,CANCEL
EDIT="STATIC","EDIT","",{10,10,290,60},{0,0,280,50},
GO="BUTTON","GO","GO",{10,80,90,100},"",0,0,
BROWSE="BUTTON","BROWSE","EXPAND",{110,80,190,100},"",0,0,
CANCEL="BUTTON","CANCEL","RESET",{210,80,290,100},"",0,0,
)";

class ModalMessageTest : public testing::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Describe(kSections);
    plat::ShowWindow(owner_->Handle(), plat::ShowMode::Show);
  }
  PopupCreateInfo Record(const char* section) {
    PopupCreateInfo record;
    record.section = section;
    record.file = Description();
    record.frameFlags = 0;
    return record;
  }
  static void Key(int key) { plat::headless::KeyPress(key); }
};

TEST_F(ModalMessageTest, EndsByKeysAndButtons) {
  struct Case {
    const char* name;
    const char* section;
    bool disableCancel;
    std::vector<int> keys;
    int expected;
  };
  const Case cases[] = {
      {"no CANCEL, Escape", "PLAIN", false, {plat::key::kEscape}, 0},
      {"CANCEL, Escape", "ASK", false, {plat::key::kEscape}, 0},
      {"Enter", "ASK", false, {plat::key::kEnter}, 1},
      {"disabled CANCEL ignores Escape", "ASK", true, {plat::key::kEscape, plat::key::kEnter}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupCreateInfo record = Record(c.section);
    auto* dialog = new ModalMessageDialog(nullptr, record, owner_.get(), "Текст");
    if (c.disableCancel) {
      dialog->FindObject("CANCEL")->SetState(object_state::kDisabled, DrawContext::None());
    }
    for (int key : c.keys) Key(key);
    EXPECT_EQ(dialog->RunModal(), c.expected);
    EXPECT_TRUE(plat::IsWindowEnabled(owner_->Handle()));
    EXPECT_FALSE(plat::FindWindow(kModalMessageClassName));
  }
}

TEST_F(ModalMessageTest, ButtonsEndItAndTheOwnerIsDisabledMeanwhile) {
  PopupCreateInfo record = Record("ASK");
  auto* dialog = new ModalMessageDialog(nullptr, record, owner_.get());
  plat::Window window = dialog->Handle();
  plat::Rect go = dialog->FindObject("GO")->GetBounds();
  plat::Point at = OnScreen(window, {(go.left + go.right) / 2, (go.top + go.bottom) / 2});
  plat::headless::MovePointer(at);
  plat::headless::Click(at);
  bool ownerWasEnabled = true;
  plat::headless::SetModalScript(nullptr);
  // Read while the dialog's loop runs: it dispatches this posted notice first.
  struct Peek : DefaultWindowClass {
    Peek(bool& out, plat::Window owner)
        : DefaultWindowClass("xPeek", nullptr, plat::CursorShape::Arrow, 0, 0),
          out_(out),
          owner_(owner) {
      CreateOwnWindow("xPeek", "", plat::window_style::kPopup, 0, {0, 0, 1, 1}, {});
    }
    Answer OnMessage(std::uint32_t code, FirstParam f, SecondParam s) override {
      if (code == plat::msg::kUser + 1) out_ = plat::IsWindowEnabled(owner_);
      return DefaultWindowClass::OnMessage(code, f, s);
    }
    bool& out_;
    plat::Window owner_;
  } peek(ownerWasEnabled, owner_->Handle());
  peek.Post(plat::msg::kUser + 1);
  EXPECT_EQ(dialog->RunModal(), 1);
  EXPECT_FALSE(ownerWasEnabled);
  EXPECT_TRUE(plat::IsWindowEnabled(owner_->Handle()));
}

// A script run while the message waits checks it with expect-box: the text it was given, else its
// section (the words of a described message are part of its pictures).
TEST_F(ModalMessageTest, AScriptSeesWhatTheMessageShows) {
  using namespace plat::cp1251::literals;
  struct Case {
    const char* section;
    std::optional<std::string_view> text;
    const char* script;
    int status;
  };
  const Case cases[] = {
      {"ASK", "Текст"_cp, "expect-box \"Текст\"\nkey Escape\n", plat::automation::kPassed},
      {"PLAIN", std::nullopt, "expect-box \"PLAIN\"\nkey Enter\n", plat::automation::kPassed},
      {"ASK", "Текст"_cp, "expect-box \"ASK\"\n", plat::automation::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    PopupCreateInfo record = Record(c.section);
    auto* dialog = new ModalMessageDialog(nullptr, record, owner_.get(), c.text);
    ::testing::internal::CaptureStderr();
    plat::automation::RunScript(plat::automation::ParseScript(c.script, "m.lvs"),
                                folder_->HostPath("shots").string());
    dialog->RunModal();
    ::testing::internal::GetCapturedStderr();
    plat::headless::SetWaitScript(nullptr);
    plat::headless::SetModalScript(nullptr);
    EXPECT_EQ(plat::automation::ScriptStatus(), c.status);
    plat::headless::RunPending();  // a failure's quit, passed on by the message
    plat::Message left;
    while (plat::NextMessage(left)) {
    }
  }
}

class SelectDiskTest : public ModalMessageTest {
 protected:
  void SetUp() override {
    ModalMessageTest::SetUp();
    disk_ = std::make_unique<testing::TempFolder>();
    ASSERT_TRUE(disk_->WriteFile("disk1.id", ""));
    ::setenv("LEXO_SETTINGS_DIR", settings_.Host().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("LEXO_SETTINGS_DIR");
    ModalMessageTest::TearDown();
  }
  SelectDiskDialog* Prompt() {
    PopupCreateInfo record = Record("DISK1");
    return new SelectDiskDialog(record, owner_.get(), 1);
  }
  testing::TempFolder settings_;
  std::unique_ptr<testing::TempFolder> disk_;
};

TEST_F(SelectDiskTest, AWrongFolderKeepsItOpenTheRightOneEndsIt) {
  std::string before = DiskDir();
  SelectDiskDialog* prompt = Prompt();
  EXPECT_EQ(prompt->ChosenFolder(), before);
  prompt->SetChosenFolder(folder_->Path());  // no marker there
  plat::PostMessage(prompt->Handle(), kSelectDiskAccept);
  plat::headless::AnswerNextChooser(disk_->Path());
  PostNotify(prompt->Handle(), notify::kActionBase + kBrowseAction, 0);
  EXPECT_EQ(prompt->RunModal(), 1);
  EXPECT_EQ(DiskDir(), disk_->Path());
  EXPECT_EQ(Settings().ReadString(Settings::DiskFolderKey(1)), disk_->Path());
}

// OK alone, with no folder picked, also looks where a set keeps its disks (here the subfolder
// Disk1 of the current disk folder); once the reader has picked a folder, only that one counts.
TEST_F(SelectDiskTest, OkAloneFindsTheDiskWhereASetKeepsIt) {
  struct Case {
    const char* name;
    bool picked;
    int answer;
  };
  // A picked folder first: a found disk is remembered, and the stored folder would answer next.
  const Case cases[] = {{"a folder picked", true, 0}, {"nothing picked", false, 1}};
  const std::string before = DiskDir();
  const std::string nearby = before + "Disk1\\";
  ASSERT_TRUE(plat::CreateFolder(nearby));
  ASSERT_TRUE(plat::WriteWholeFile(DiskMarkerPath(nearby, 1), ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFolders(std::nullopt, before, before);
    SelectDiskDialog* prompt = Prompt();
    if (c.picked) prompt->SetChosenFolder(disk_->Path() + "none\\");
    PostNotify(prompt->Handle(), notify::kActionBase + action::kGo, 0);
    // Still open when OK found nothing: the reader cancels.
    plat::Window window = prompt->Handle();
    testing::Probe probe;
    probe.Later([&] {
      if (DiskDir() == before) PostNotify(window, notify::kActionBase + action::kReset, 0);
    });
    EXPECT_EQ(prompt->RunModal(), c.answer);
    EXPECT_EQ(DiskDir(), c.answer ? nearby : before);
  }
}

TEST_F(SelectDiskTest, ACancelledBrowserChangesNothing) {
  std::string before = DiskDir();
  SelectDiskDialog* prompt = Prompt();
  plat::headless::AnswerNextChooser(std::nullopt);
  PostNotify(prompt->Handle(), notify::kActionBase + kBrowseAction, 0);
  // The reader then cancels the prompt.
  PostNotify(prompt->Handle(), notify::kActionBase + action::kReset, 0);
  EXPECT_EQ(prompt->RunModal(), 0);
  EXPECT_EQ(DiskDir(), before);
}

TEST_F(SelectDiskTest, FoldersLongerThanAnyFixedBufferAreJustFoldersWithoutTheDisk) {
  std::string before = DiskDir();
  SelectDiskDialog* prompt = Prompt();
  std::string longFolder =
      folder_->Path() + std::string(258 - folder_->Path().size() - 1, 'x') + "\\";
  ASSERT_EQ(longFolder.size(), 258u);
  prompt->SetChosenFolder(longFolder);
  plat::PostMessage(prompt->Handle(), kSelectDiskAccept);
  prompt->DisableCancel();
  // Ignored: the prompt must not be cancelled.
  PostNotify(prompt->Handle(), notify::kActionBase + action::kReset, 0);
  testing::Probe probe;
  probe.Later([&] {
    plat::headless::AnswerNextChooser(disk_->Path());
    PostNotify(prompt->Handle(), notify::kActionBase + kBrowseAction, 0);
  });
  EXPECT_EQ(prompt->RunModal(), 1);
  EXPECT_EQ(DiskDir(), disk_->Path());
  EXPECT_NE(DiskDir(), before);
}

}  // namespace
}  // namespace lexo
