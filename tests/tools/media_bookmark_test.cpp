// The media bookmark window on the media tools' titles: the previews of the marked item, a
// preview's link handed to the owner, adding only while a medium is on screen, the slide show
// through the volume's items and its ends, and bookmarks that outlive a new window and a write
// cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controls/preview_window.h"
#include "objects/list_object.h"
#include "plat/profile.h"
#include "plat/stream.h"
#include "search/object_access.h"
#include "shell/title_set.h"
#include "support/dialog_fixture.h"
#include "tools/bookmark_dialog.h"
#include "tools/media_tool_titles.h"

namespace lexo::testing {
namespace {

using plat::cp1251::FromUtf8;
using plat::cp1251::ToUtf8;

constexpr const char* kSection = R"([BOOKMARKMEDIA]
SIZE={10,10,530,420}
AUTORFILE=autormed.bmk
USERFILE=usermed.bmk
SUBWINDOW=BMM_TOM,BM_YN,P1,P2
NOBJECT=12
OBJECTS=EDITTOM,TOM,CHECKTOURE,LISTTOM,EDITTOPIC,LISTTOPIC,ADD,DEL,GO,SLIDE,COLLAPS,EXPAND
EDITTOM="EDIT","EDITTOM","",{240,28,480,48},{4,2,236,18},"",
TOM="BUTTON","TOM","HELP1",{486,28,520,48},"b.bmp",0,0,
CHECKTOURE="CHANGE","CHECKTOURE","",{0,0,1,1},"c.bmp",0,0,
LISTTOM="LIST","LISTTOM","",{240,54,520,182},{4,4,266,124},"",0,,
EDITTOPIC="EDIT","EDITTOPIC","",{240,190,520,210},{4,2,276,18},"",
LISTTOPIC="LIST","LISTTOPIC","GO",{240,216,520,380},{4,4,266,160},"",0,,
ADD="CHANGE","ADD","SET",{240,388,310,410},"c.bmp",0,0,
DEL="CHANGE","DEL","RESET",{314,388,384,410},"c.bmp",0,0,
GO="BUTTON","GO","GO",{388,388,458,410},"b.bmp",0,0,
SLIDE="CHANGE","SLIDE","HELP2",{462,388,520,410},"c.bmp",0,0,"","Показать по очереди",
COLLAPS="BUTTON","COLLAPS","COLLAPS",{462,2,480,20},"b.bmp",0,0,
EXPAND="BUTTON","EXPAND","EXPAND",{462,2,480,20},"b.bmp",0,0,
[BMM_TOM]
SIZE={0,0,176,48}
NOBJECT=3
OBJECTS=NEW,DEL,SAVE
NEW="CHANGE","NEW","SET",{4,12,58,34},"c.bmp",0,0,
DEL="CHANGE","DEL","RESET",{60,12,114,34},"c.bmp",0,0,
SAVE="CHANGE","SAVE","HELP1",{116,12,170,34},"c.bmp",0,0,
[BM_YN]
SIZE={0,0,177,48}
NOBJECT=2
OBJECTS=YES,NO
YES="BUTTON","YES","SET",{104,4,172,22},"b.bmp",0,0,
NO="BUTTON","NO","RESET",{104,26,172,44},"b.bmp",0,0,
[PANE]
P1={0,0,217,207},""
P2={0,0,214,172},""
)";

// The author's volume marks the four items of the media title (item i is media topic i) and a
// topic the title does not have.
constexpr const char* kAuthorFile =
    "[COMMON]\r\nITEM=1\r\n[TOM1]\r\nNAME=Медиа\r\nITEM=5\r\n"
    "TOPIC1=10@0@0@Первая@Альфа\r\nTOPIC2=10@0@1@Первая@Бета\r\n"
    "TOPIC3=20@0@2@Вторая@Гамма\r\nTOPIC4=20@0@-1@Вторая@Без медиа\r\n"
    "TOPIC5=20@0@99@Вторая@Чужой\r\n";

// The main window's part: the medium on screen fills a new bookmark.
class MediaOwner : public TestOwner {
 public:
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    if (code == WM_XNOTIFY && first == bookmark_notify::kFillRecord) {
      *reinterpret_cast<BookmarkRecord*>(second) = place;
    }
    return TestOwner::OnMessage(code, first, second);
  }
  BookmarkRecord place{4321, 7, 3, FromUtf8("Первая"), FromUtf8("Дельта@крупно")};
};

class MediaBookmarkTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_.reset();
    SetProgramFolder(folder_->Path());
    titles_.Build(*folder_);
    mediaOwner_ = std::make_unique<MediaOwner>();
    WriteFaceSkin(Data("b.bmp"), 40, 20, 4);
    WriteFaceSkin(Data("c.bmp"), 80, 22, 7);
    Describe(kSection);
    ASSERT_TRUE(plat::WriteWholeFile(Data("autormed.bmk"), FromUtf8(kAuthorFile)));
  }
  void TearDown() override {
    plat::SetWriteFaults({});
    dialog_.reset();
    mediaOwner_.reset();
    titles_.Close();
    DialogTest::TearDown();
  }
  BookmarkDialog& Open() {
    dialog_.reset();
    PopupCreateInfo record;
    record.file = Description();
    record.section = kMediaBookmarkSection;
    record.titles.title = titles_.main;
    record.titles.mediaTitle = titles_.media;
    dialog_ = std::make_unique<BookmarkDialog>(record, mediaOwner_.get(), true);
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    return *dialog_;
  }
  void Notify(std::uint32_t code, SecondParam value = 0) {
    plat::SendMessage(dialog_->Handle(), WM_XNOTIFY, code, value);
    Run();
  }
  ListObject& List(const char* name) {
    return *dynamic_cast<ListObject*>(dialog_->FindObject(name));
  }
  void SelectBookmark(int row) {
    List("LISTTOPIC").SelectItem(row, DrawContext::Own());
    Notify(31, SenderParam(dialog_->FindObject("LISTTOPIC")));
  }
  int SelectedBookmark() { return List("LISTTOPIC").CurrentItem(); }
  std::vector<std::string> Rows(const char* name) {
    std::vector<std::string> rows;
    for (int i = 0; i < List(name).ItemCount(); ++i) rows.push_back(ToUtf8(List(name).ItemText(i)));
    return rows;
  }
  bool PreviewShown(int index) const {
    PreviewNWindow* preview = dialog_->Preview(index);
    return preview && plat::IsWindowVisible(preview->Handle());
  }
  std::int32_t PreviewTopic(int index) const {
    PreviewNWindow* preview = dialog_->Preview(index);
    return preview && preview->Pane() ? preview->Pane()->TopicNumber() : -2;
  }
  bool Enabled(const char* name) { return IsEnabled(dialog_->FindObject(name)); }
  bool SlideChecked() { return IsChecked(dialog_->FindObject("SLIDE")); }
  void StartSlides() {
    InterfaceObject* slide = dialog_->FindObject("SLIDE");
    SetChecked(slide, true);
    Notify(1010, SenderParam(slide));
  }
  std::string UserFile() { return plat::ReadWholeFile(Data("usermed.bmk")).value_or("<none>"); }
  // A reader's volume (the second in the list) with one bookmark for the medium on screen.
  void AddVolumeAndBookmark() {
    Notify(bookmark_notify::kVolumeNew);
    SetTextOf(dialog_->FindObject("EDITTOM"), FromUtf8("Мои"));
    Notify(43, SenderParam(dialog_->FindObject("EDITTOM")));
    ASSERT_EQ(dialog_->SelectedVolume(), 1);
    dialog_->SetMayAdd(true);
    Notify(1007);
    Notify(1007);
  }

  MediaToolTitles titles_;
  std::unique_ptr<MediaOwner> mediaOwner_;
  std::unique_ptr<BookmarkDialog> dialog_;
};

TEST_F(MediaBookmarkTest, TheMarkedItemIsPreviewedInBothPanes) {
  Open();
  ASSERT_NE(dialog_->Preview(0), nullptr);
  ASSERT_NE(dialog_->Preview(1), nullptr);
  EXPECT_EQ(Rows("LISTTOPIC"),
            (std::vector<std::string>{"Альфа", "Бета", "Гамма", "Без медиа", "Чужой"}));
  struct Row {
    int bookmark;
    bool picture;  // the first pane: the item's picture
    bool text;     // the second pane: its caption or text
  };
  // Item 0 is a picture with a caption, 1 and 2 are texts; -1 marks no medium, 99 one the title
  // lacks: both panes go.
  const Row rows[] = {
      {0, true, true}, {1, false, true}, {3, false, false}, {2, false, true}, {4, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bookmark);
    SelectBookmark(row.bookmark);
    EXPECT_EQ(PreviewShown(0), row.picture);
    EXPECT_EQ(PreviewShown(1), row.text);
    const std::int32_t topic = dialog_->SelectedBookmark().mediaTopic;
    if (row.picture) {
      EXPECT_EQ(PreviewTopic(0), topic);
    }
    if (row.text) {
      EXPECT_EQ(PreviewTopic(1), topic);
    }
  }
  SelectBookmark(0);
  Snap("media_bookmarks_preview");
}

TEST_F(MediaBookmarkTest, APreviewsLinkGoesToTheOwnerAsAFollowRequest) {
  Open();
  SelectBookmark(0);
  mediaOwner_->reports.clear();
  static const char link[] = "$m0,BIGPIC";
  Notify(bookmark_notify::kPreviewLink, reinterpret_cast<SecondParam>(link));
  ASSERT_TRUE(mediaOwner_->Got(bookmark_notify::kFollowLink));
  for (const Report& r : mediaOwner_->reports) {
    if (r.code == bookmark_notify::kFollowLink) {
      EXPECT_EQ(r.value, reinterpret_cast<SecondParam>(link));
    }
  }
}

TEST_F(MediaBookmarkTest, AddingNeedsAReadersVolumeAndAMediumOnScreen) {
  Open();
  struct Row {
    int volume;  // 0 the author's, 1 the reader's
    bool mayAdd;
    bool add;
  };
  Notify(bookmark_notify::kVolumeNew);
  SetTextOf(dialog_->FindObject("EDITTOM"), FromUtf8("Мои"));
  Notify(43, SenderParam(dialog_->FindObject("EDITTOM")));
  const Row rows[] = {{1, false, false}, {1, true, true}, {0, true, false},
                      {0, false, false}, {1, true, true}, {1, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.volume << " " << row.mayAdd);
    dialog_->ShowVolume(row.volume);
    dialog_->SetMayAdd(row.mayAdd);
    EXPECT_EQ(Enabled("ADD"), row.add);
    // SET while ADD is disabled starts nothing.
    Notify(1007);
    EXPECT_EQ(dialog_->State(), row.add ? BookmarkState::NewBookmark : BookmarkState::None);
    if (row.add) Notify(1008);
    EXPECT_EQ(dialog_->State(), BookmarkState::None);
  }
}

TEST_F(MediaBookmarkTest, ABookmarkKeepsTheMediumAndOutlivesTheWindow) {
  Open();
  AddVolumeAndBookmark();
  // The list shows and the record keeps the medium's name, without its '@'.
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Дельта крупно"}));
  EXPECT_NE(UserFile().find(FromUtf8("TOPIC1=4321@7@3@Первая@Дельта крупно")), std::string::npos)
      << ToUtf8(UserFile());
  // Дельта is a text: the second pane shows it.
  EXPECT_TRUE(PreviewShown(1));
  EXPECT_EQ(PreviewTopic(1), 3);
  // A rename edits the medium's name and keeps every other field.
  Notify(46, SenderParam(dialog_->FindObject("EDITTOPIC")));
  ASSERT_EQ(dialog_->State(), BookmarkState::RenameBookmark);
  SetTextOf(dialog_->FindObject("EDITTOPIC"), FromUtf8("Схема"));
  Notify(43, SenderParam(dialog_->FindObject("EDITTOPIC")));
  EXPECT_NE(UserFile().find(FromUtf8("TOPIC1=4321@7@3@Первая@Схема")), std::string::npos);
  Snap("media_bookmarks_added");
  // The program started again: a stale temporary file of a crash is ignored.
  ASSERT_TRUE(plat::WriteWholeFile(Data("usermed.bmk.tmp"), "[COMMON]\r\nITEM=9\r\n"));
  Open();
  EXPECT_EQ(Rows("LISTTOM"), (std::vector<std::string>{"Медиа", "Мои"}));
  dialog_->ShowVolume(1);
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Схема"}));
  EXPECT_TRUE(PreviewShown(1));
  EXPECT_EQ(dialog_->SelectedBookmark().mediaTopic, 3);
}

TEST_F(MediaBookmarkTest, AWriteCutShortLosesNothingThatWasThere) {
  Open();
  AddVolumeAndBookmark();
  const std::string before = UserFile();
  ASSERT_NE(before, "<none>");
  // The second bookmark's write dies after every possible number of bytes.
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, before.size() / 2, before.size()}) {
    SCOPED_TRACE(cut);
    plat::SetWriteFaults({cut, false});
    Notify(1007);
    Notify(1007);
    plat::SetWriteFaults({});
    EXPECT_EQ(UserFile(), before);
    EXPECT_FALSE(std::filesystem::exists(folder_->HostPath("usermed.bmk.tmp")));
  }
  Open();
  dialog_->ShowVolume(1);
  EXPECT_EQ(Rows("LISTTOPIC"), (std::vector<std::string>{"Дельта крупно"}));
}

TEST_F(MediaBookmarkTest, TheSlideShowStepsThroughTheVolumeAndEnds) {
  Open();
  SelectBookmark(0);
  EXPECT_TRUE(Enabled("SLIDE"));
  StartSlides();
  EXPECT_TRUE(dialog_->SlideShowRunning());
  Wait(1010);
  EXPECT_EQ(SelectedBookmark(), 1);
  EXPECT_EQ(PreviewTopic(0), 1);
  Wait(1000);
  EXPECT_EQ(SelectedBookmark(), 2);
  EXPECT_EQ(ToUtf8(TextOf(dialog_->FindObject("EDITTOPIC"))), "Гамма");
  Wait(1000);
  Wait(1000);
  EXPECT_EQ(SelectedBookmark(), 4);
  Run();
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_FALSE(SlideChecked());
  // Started on the last item it ends at the next tick.
  StartSlides();
  EXPECT_TRUE(dialog_->SlideShowRunning());
  Wait(1010);
  EXPECT_FALSE(dialog_->SlideShowRunning());
  EXPECT_EQ(SelectedBookmark(), 4);
}

TEST_F(MediaBookmarkTest, AClickOrTheFocusLeavingEndsTheShowButATooltipDoesNot) {
  struct Case {
    const char* name;
    bool click;
  };
  for (const Case& c : {Case{"click", true}, Case{"focus", false}}) {
    SCOPED_TRACE(c.name);
    Open();
    SelectBookmark(0);
    plat::SetFocus(dialog_->Handle());
    StartSlides();
    // Hovering a button with a tooltip runs the dialog base's tooltip timer; the show goes on.
    plat::Rect slide = dialog_->FindObject("SLIDE")->GetBounds();
    MoveTo(dialog_->Handle(), {(slide.left + slide.right) / 2, (slide.top + slide.bottom) / 2});
    Wait(600);
    MoveTo(dialog_->Handle(), {120, 150});
    Wait(500);
    EXPECT_TRUE(dialog_->SlideShowRunning());
    EXPECT_EQ(SelectedBookmark(), 1);
    if (c.click) {
      Snap("media_bookmarks_mid_show");
      // On the dialog itself, between the previews and the lists.
      Click(dialog_->Handle(), {233, 100});
    } else {
      ObjectHost other({600, 500, 700, 560});
      plat::SetFocus(other.Handle());
      Run();
    }
    Run();
    EXPECT_FALSE(dialog_->SlideShowRunning());
    EXPECT_FALSE(SlideChecked());
    Wait(1200);
    EXPECT_EQ(SelectedBookmark(), 1);
  }
}

TEST_F(MediaBookmarkTest, ADiskChangeLetsThePreviewsGoAndTakesTheNewTitle) {
  Open();
  SelectBookmark(0);
  ASSERT_TRUE(PreviewShown(0));
  dialog_->ReleaseTitles();
  Run();
  EXPECT_FALSE(PreviewShown(0));
  EXPECT_FALSE(PreviewShown(1));
  // The same disk comes back: the titles the window takes are the current ones.
  const CurrentTitles kept = Current();
  Current().mediaTitle = titles_.media;
  dialog_->AttachTitles();
  Run();
  Current() = kept;
  EXPECT_TRUE(PreviewShown(0));
  EXPECT_EQ(PreviewTopic(0), 0);
}

}  // namespace
}  // namespace lexo::testing
