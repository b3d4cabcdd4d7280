// The bookmark window on an author file and a reader's file made in the test: author volumes
// that refuse edits, a new volume, a bookmark added from the place the owner fills, renamed and
// deleted, the question before a volume goes, roll-up, the go request, and everything still
// there for a window built anew.
#include "tools/bookmark_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "objects/list_object.h"
#include "plat/profile.h"
#include "search/object_access.h"
#include "support/dialog_fixture.h"

namespace lexo::testing {
namespace {

using plat::cp1251::FromUtf8;
using plat::cp1251::ToUtf8;

// The description has the main BOOKMARK section and its two sub windows, BM_TOM for the volume
// buttons and BM_YN for the yes/no question. Each NOBJECT matches its OBJECTS count (11, 3 and 2).
// COLLAPS and EXPAND share one rectangle. AUTORFILE and USERFILE name the files this test writes
// and reads through Data().
constexpr const char* kSection = R"([BOOKMARK]
SIZE={10,10,300,420}
AUTORFILE=autor.bmk
USERFILE=user.bmk
SUBWINDOW=BM_TOM,BM_YN
NOBJECT=11
OBJECTS=EDITTOM,TOM,CHECKTOURE,LISTTOM,EDITTOPIC,LISTTOPIC,ADD,DEL,GO,COLLAPS,EXPAND
EDITTOM="EDIT","EDITTOM","",{10,28,250,48},{4,2,236,18},"",
TOM="BUTTON","TOM","HELP1",{256,28,290,48},"b.bmp",0,0,
CHECKTOURE="CHANGE","CHECKTOURE","",{0,0,1,1},"c.bmp",0,0,
LISTTOM="LIST","LISTTOM","",{10,54,290,182},{4,4,266,124},"",0,,
EDITTOPIC="EDIT","EDITTOPIC","",{10,190,290,210},{4,2,276,18},"",
LISTTOPIC="LIST","LISTTOPIC","GO",{10,216,290,380},{4,4,266,160},"",0,,
ADD="CHANGE","ADD","SET",{10,388,90,410},"c.bmp",0,0,
DEL="CHANGE","DEL","RESET",{96,388,176,410},"c.bmp",0,0,
GO="BUTTON","GO","GO",{182,388,262,410},"b.bmp",0,0,
COLLAPS="BUTTON","COLLAPS","COLLAPS",{232,2,250,20},"b.bmp",0,0,
EXPAND="BUTTON","EXPAND","EXPAND",{232,2,250,20},"b.bmp",0,0,
[BM_TOM]
SIZE={0,0,262,48}
NOBJECT=3
OBJECTS=NEW,DEL,SAVE
NEW="CHANGE","NEW","SET",{8,12,88,34},"c.bmp",0,0,
DEL="CHANGE","DEL","RESET",{92,12,172,34},"c.bmp",0,0,
SAVE="CHANGE","SAVE","HELP1",{176,12,256,34},"c.bmp",0,0,
[BM_YN]
SIZE={0,0,177,48}
NOBJECT=2
OBJECTS=YES,NO
YES="BUTTON","YES","SET",{104,4,172,22},"b.bmp",0,0,
NO="BUTTON","NO","RESET",{104,26,172,44},"b.bmp",0,0,
)";

// The main window's part: it fills a new bookmark with the place on screen.
class PlaceOwner : public TestOwner {
 public:
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // For the fill-record notification, the place is copied into the record that `second` points
    // to. Every message then still goes to TestOwner, so the notification is recorded for Got()
    // like any other.
    if (code == WM_XNOTIFY && first == bookmark_notify::kFillRecord) {
      *reinterpret_cast<BookmarkRecord*>(second) = place;
    }
    return TestOwner::OnMessage(code, first, second);
  }
  // The '@' in the name matters because '@' also separates the fields of a stored bookmark. The
  // test expects the dialog to turn it into a space before saving.
  BookmarkRecord place{1234, 56, -1, FromUtf8("Бег@100 метров"), ""};
};

class BookmarkDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The base fixture's owner is dropped; PlaceOwner acts as the owner of every dialog this
    // fixture opens.
    owner_.reset();
    SetProgramFolder(folder_->Path());
    placeOwner_ = std::make_unique<PlaceOwner>();
    WriteFaceSkin(Data("b.bmp"), 40, 20, 4);
    WriteFaceSkin(Data("c.bmp"), 80, 22, 7);
    Describe(kSection);
    // The author file holds two volumes, with 2 and 1 bookmarks. No user.bmk is written, so each
    // test starts without the reader's file unless it writes one itself.
    ASSERT_TRUE(plat::WriteWholeFile(
        Data("autor.bmk"),
        FromUtf8("[COMMON]\r\nITEM=2\r\n[TOM1]\r\nNAME=Великие\r\nITEM=2\r\n"
                 "TOPIC1=10@0@-1@Первая@\r\nTOPIC2=20@0@-1@Вторая@\r\n"
                 "[TOM2]\r\nNAME=Игры\r\nITEM=1\r\nTOPIC1=30@0@-1@Третья@\r\n")));
  }
  void TearDown() override {
    // The dialog is destroyed before its owner, and both go before the base fixture tears down the
    // rest.
    dialog_.reset();
    placeOwner_.reset();
    DialogTest::TearDown();
  }
  BookmarkDialog& Open() {
    // The previous window is destroyed first, so a second Open builds a new window that must read
    // everything back from the files, much as the program would after a restart.
    dialog_.reset();
    PopupCreateInfo record;
    record.file = Description();
    record.section = kBookmarkSection;
    dialog_ = std::make_unique<BookmarkDialog>(record, placeOwner_.get());
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    return *dialog_;
  }
  void Notify(std::uint32_t code, SecondParam value = 0) {
    // SendMessage delivers the notification at once. Run() then handles whatever the dialog posted
    // in response, before the test checks anything.
    plat::SendMessage(dialog_->Handle(), WM_XNOTIFY, code, value);
    Run();
  }
  void From(const char* object, std::uint32_t code) {
    Notify(code, SenderParam(dialog_->FindObject(object)));
  }
  ListObject& List(const char* name) {
    // The object must exist and be a list; otherwise the dereference has nothing valid to reach.
    return *dynamic_cast<ListObject*>(dialog_->FindObject(name));
  }
  std::vector<std::string> Rows(const char* name) {
    std::vector<std::string> rows;
    for (int i = 0; i < List(name).ItemCount(); ++i) rows.push_back(ToUtf8(List(name).ItemText(i)));
    return rows;
  }
  std::string UserKey(std::string_view section, std::string_view key) {
    return ToUtf8(plat::Profile(Data("user.bmk")).ReadString(section, key, "<none>", 1024));
  }
  bool Enabled(const char* name) { return IsEnabled(dialog_->FindObject(name)); }

  std::unique_ptr<PlaceOwner> placeOwner_;
  std::unique_ptr<BookmarkDialog> dialog_;
};

TEST_F(BookmarkDialogTest, AuthorVolumesAreShownAndRefuseEdits) {
  Open();
  EXPECT_EQ(Rows("LISTTOM"), (std::vector<std::string>{"Великие", "Игры"}));
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Первая", "Вторая"}));
  EXPECT_EQ(ToUtf8(TextOf(dialog_->FindObject("EDITTOPIC"))), "Первая");
  EXPECT_FALSE(Enabled("ADD"));
  EXPECT_FALSE(Enabled("DEL"));
  // 1007 adds and 1008 deletes, as the next test shows. On an author volume, neither may change
  // the state or the bookmarks.
  Notify(1007);
  EXPECT_EQ(dialog_->State(), BookmarkState::None);
  Notify(1008);
  EXPECT_EQ(Rows("LISTTOPIC").size(), 2u);
  Snap("bookmarks_author_volume");
}

TEST_F(BookmarkDialogTest, AVolumeAndABookmarkSurviveANewWindow) {
  Open();
  Notify(bookmark_notify::kVolumeNew);
  EXPECT_EQ(dialog_->State(), BookmarkState::NewVolume);
  SetTextOf(dialog_->FindObject("EDITTOM"), FromUtf8("Мои"));
  // Notification 43 from the edit ends the editing and stores the name. The user file counts only
  // the reader's volumes, so COMMON ITEM becomes 1, while the new volume is named TOM3 after the
  // two author volumes and sits at list index 2.
  From("EDITTOM", 43);
  EXPECT_EQ(dialog_->State(), BookmarkState::None);
  EXPECT_EQ(UserKey("COMMON", "ITEM"), "1");
  EXPECT_EQ(UserKey("TOM3", "NAME"), "Мои");
  ASSERT_EQ(dialog_->SelectedVolume(), 2);
  EXPECT_TRUE(Enabled("ADD"));
  // Adding: the owner fills the place; the name from the article loses its '@'.
  Notify(1007);
  EXPECT_EQ(dialog_->State(), BookmarkState::NewBookmark);
  EXPECT_EQ(ToUtf8(TextOf(dialog_->FindObject("EDITTOPIC"))), "Бег 100 метров");
  Snap("bookmarks_naming");
  // The second 1007 stores the bookmark that the first one started.
  Notify(1007);
  EXPECT_EQ(UserKey("TOM3", "ITEM"), "1");
  EXPECT_EQ(UserKey("TOM3", "TOPIC1"), "1234@56@-1@Бег 100 метров@");
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Бег 100 метров"}));
  // Renaming keeps the other fields.
  From("EDITTOPIC", 46);
  EXPECT_EQ(dialog_->State(), BookmarkState::RenameBookmark);
  SetTextOf(dialog_->FindObject("EDITTOPIC"), FromUtf8("Стометровка"));
  From("EDITTOPIC", 43);
  EXPECT_EQ(UserKey("TOM3", "TOPIC1"), "1234@56@-1@Стометровка@");
  // Going asks the owner with the dialog; the owner reads the selected place back.
  placeOwner_->reports.clear();
  // 1001 is the go command; the owner is expected to receive kGo.
  Notify(1001);
  EXPECT_TRUE(placeOwner_->Got(bookmark_notify::kGo));
  EXPECT_EQ(dialog_->SelectedBookmark().address, 1234);
  // A new window (the program started again) finds everything.
  Open();
  EXPECT_EQ(Rows("LISTTOM"), (std::vector<std::string>{"Великие", "Игры", "Мои"}));
  dialog_->ShowVolume(2);
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Стометровка"}));
  // Deleting it leaves the volume empty.
  Notify(1008);
  EXPECT_TRUE(Rows("LISTTOPIC").empty());
  EXPECT_EQ(UserKey("TOM3", "ITEM"), "0");
  EXPECT_FALSE(Enabled("DEL"));
}

TEST_F(BookmarkDialogTest, AVolumeIsDeletedOnlyAfterTheQuestion) {
  // The reader's file is written before Open with two empty volumes, TOM3 and TOM4, behind the two
  // author volumes.
  ASSERT_TRUE(plat::WriteWholeFile(Data("user.bmk"),
                                   FromUtf8("[COMMON]\r\nITEM=2\r\n[TOM3]\r\nNAME=A\r\nITEM=0\r\n"
                                            "[TOM4]\r\nNAME=B\r\nITEM=0\r\n")));
  Open();
  dialog_->ShowVolume(2);
  Notify(bookmark_notify::kVolumeDelete);
  ASSERT_NE(dialog_->ConfirmPanel(), nullptr);
  EXPECT_TRUE(plat::IsWindowVisible(dialog_->ConfirmPanel()->Handle()));
  // While the question panel shows, the dialog window itself is disabled.
  EXPECT_FALSE(plat::IsWindowEnabled(dialog_->Handle()));
  Snap("bookmarks_question");
  Notify(bookmark_notify::kConfirmNo);
  EXPECT_FALSE(plat::IsWindowVisible(dialog_->ConfirmPanel()->Handle()));
  EXPECT_TRUE(plat::IsWindowEnabled(dialog_->Handle()));
  EXPECT_EQ(UserKey("COMMON", "ITEM"), "2");
  Notify(bookmark_notify::kVolumeDelete);
  // After the yes, the remaining volumes are renumbered: B moves from TOM4 to TOM3, and TOM4 is
  // gone.
  Notify(bookmark_notify::kConfirmYes);
  EXPECT_EQ(UserKey("COMMON", "ITEM"), "1");
  EXPECT_EQ(UserKey("TOM3", "NAME"), "B");
  EXPECT_EQ(UserKey("TOM4", "NAME"), "<none>");
  EXPECT_EQ(Rows("LISTTOM"), (std::vector<std::string>{"Великие", "Игры", "B"}));
}

TEST_F(BookmarkDialogTest, RollingUpHidesTheVolumesAndMovesTheBookmarksUp) {
  Open();
  plat::Rect before = plat::WindowRect(dialog_->Handle());
  plat::Rect list = dialog_->FindObject("LISTTOPIC")->GetBounds();
  // 1002 rolls the window up and 1003 unrolls it. The window keeps its top edge, and the test
  // expects the topic list to move up by 165 and then return to where it was.
  Notify(1002);
  EXPECT_TRUE(dialog_->RolledUp());
  EXPECT_EQ(plat::WindowRect(dialog_->Handle()).Height(), bookmark_geometry::kRolledHeight);
  EXPECT_EQ(plat::WindowRect(dialog_->Handle()).top, before.top);
  EXPECT_TRUE(dialog_->FindObject("LISTTOM")->IsHidden());
  EXPECT_EQ(dialog_->FindObject("LISTTOPIC")->GetBounds().top, list.top - 165);
  Snap("bookmarks_rolled_up");
  Notify(1003);
  EXPECT_FALSE(dialog_->RolledUp());
  EXPECT_EQ(plat::WindowRect(dialog_->Handle()).Height(), bookmark_geometry::kUnrolledHeight);
  EXPECT_EQ(dialog_->FindObject("LISTTOPIC")->GetBounds().top, list.top);
  EXPECT_FALSE(dialog_->FindObject("LISTTOM")->IsHidden());
}

TEST_F(BookmarkDialogTest, WithoutTheAuthorsFileNothingIsWritten) {
  // Without the author's file, the dialog's files are not writable, and a new volume is refused
  // before user.bmk is ever created.
  std::filesystem::remove(folder_->HostPath("autor.bmk"));
  Open();
  EXPECT_FALSE(dialog_->Files().Writable());
  Notify(bookmark_notify::kVolumeNew);
  EXPECT_EQ(dialog_->State(), BookmarkState::None);
  EXPECT_FALSE(std::filesystem::exists(folder_->HostPath("user.bmk")));
}

}  // namespace
}  // namespace lexo::testing
