// Article links followed by the main window on the demo disk: one row per first character,
// context strings on this disk and on disk 2, hotspot commands with two links, timeline links
// (parsed, and followed over a disk of the test's own), web and mail addresses, programs.
#include <gtest/gtest.h>

#include "article/article_dialog.h"
#include "dialogs/modal_message.h"
#include "mainwin/command_table.h"
#include "mainwin/links.h"
#include "mainwin/requests.h"
#include "plat/cp1251.h"
#include "plat/effects.h"
#include "plat/message_box.h"
#include "shell/folders.h"
#include "shell/settings.h"
#include "shell/title_set.h"
#include "support/probe.h"
#include "tools/timeline_panel.h"
#include "viewer_fixture.h"

namespace lexo {
namespace {

using namespace plat::cp1251::literals;
using testing::ViewerTest;

// Fixture for following links from the article view; its helpers flatten what each link records so
// a row can be compared as plain strings and counts.
class LinksTest : public ViewerTest {
 protected:
  // Starts the viewer, switches to articles and asserts the encyclopedia mode, then clears every
  // record so the start-up requests are not counted against the first row. An ASSERT here returns
  // only from this helper, not from the test.
  void EnterArticles() {
    StartViewer();
    Main()->RunCommand(command::kArticle);
    Run();
    ASSERT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
    Clear();
  }
  // Empties each kind of record the tests compare: modal boxes, target requests, shown messages,
  // effects and recorded messages. Each row calls it first so its expectations see only what its
  // own link produced.
  static void Clear() {
    plat::headless::ClearModalRecords();
    ClearRecordedRequests();
    ClearShownMessages();
    plat::headless::ClearRecordedEffects();
    plat::ClearRecordedMessages();
  }
  // Formats each request as "target:id:text", in recorded order. A previews request with id 1 for
  // m_pic_athletics becomes "previews:1:m_pic_athletics"; an empty text leaves the trailing colon,
  // as in "panel-close:524:".
  static std::vector<std::string> Targets() {
    std::vector<std::string> out;
    for (const TargetRequest& r : RecordedRequests()) {
      out.push_back(r.target + ":" + std::to_string(r.id) + ":" + r.text);
    }
    return out;
  }
  // Keeps only the recorded effects of one kind, in the order they happened.
  static std::vector<plat::Effect> Effects(plat::EffectKind kind) {
    std::vector<plat::Effect> out;
    for (const plat::Effect& e : plat::headless::RecordedEffects()) {
      if (e.kind == kind) out.push_back(e);
    }
    return out;
  }
  std::string TopicTitle() { return Main()->Navigator().CurrentName(); }
  // Converts a context string to an address in the current title and that address to a topic
  // number, the form Navigator().CurrentTopic() returns.
  static int TopicOf(const char* context) {
    return lMVTopicOfAddr(Current().title, addrMVConvertContextString(Current().title, context));
  }
};

// Each row follows one link and checks the exact list of requests, whether the article place
// changed, and that no message was shown; unknown contexts, an empty link and malformed prefixes
// must do nothing at all.
TEST_F(LinksTest, EachFirstCharacterHasItsEffect) {
  EnterArticles();
  struct Row {
    std::string link;
    std::vector<std::string> requests;  // target:id:text
    bool moves;                         // the article view moved
  };
  // A move shows the first media of the new article's strip beside it.
  const std::string mark(1, static_cast<char>(kOutsideLinkMark));
  // Panel rows record a panel-close request (524) before the panel request itself. A "-" with a
  // disk digit works like a plain context; "-" alone or followed by a non-digit neither moves nor
  // requests anything.
  const Row rows[] = {
      {"sp_athletics", {"previews:1:m_pic_athletics"}, true},
      {"no_such_context", {}, false},
      {"", {}, false},
      {"-1sp_swimming", {"previews:1:m_pic_swimming"}, true},
      {"-", {}, false},
      {"-x", {}, false},
      {"#m_pic_athletics", {"previews:1:m_pic_athletics"}, false},
      {"$p_1,BIGPIC", {"bigwindow:22:$p_1,BIGPIC"}, false},
      {"*t_1,BIGTABLE", {"bigwindow:33:*t_1,BIGTABLE"}, false},
      {"?pop_marathon", {"bigwindow:29:?pop_marathon"}, false},
      {"=1t_f1,1t_f1", {"bigwindow:20:=1t_f1,1t_f1"}, false},
      {"+TIMELINE2|1,tl", {"panel-close:524:", "panel:10008:1932-2002"}, false},
      {"+TIMELINE4|0,tl", {"panel-close:524:", "panel:10010:1349-2002"}, false},
      {"+PANARTICLE|1,inter", {"panel-close:524:", "panel:0:masks"}, false},
      {"+NOSUCH,inter", {}, false},
      {"&TIMELINE9,d3", {}, false},
      {"+TIMELINE1,mapanim", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    Clear();
    // Captured before following so the row can tell whether the navigator moved.
    ArticlePlace before = Main()->Navigator().CurrentPlace();
    Main()->FollowLink(row.link);
    Run();
    EXPECT_EQ(Targets(), row.requests);
    EXPECT_EQ(Main()->Navigator().CurrentPlace() != before, row.moves);
    // Even the rows that do nothing must fail silently, without a message box.
    EXPECT_TRUE(ShownMessages().empty());
  }
}

// The timeline links' panels build their article window, hidden, on the panel's own title and
// with its see-also title: resizable on the timelines, not on the article panel.
TEST_F(LinksTest, TimelinePanelsBuildTheirArticleWindow) {
  EnterArticles();
  struct Row {
    const char* link;
    std::uint32_t frameFlags;
    const char* title;
  };
  // Every panel's article window has a close and a help button; only the timeline panels add a
  // resizable frame.
  constexpr std::uint32_t kFixed = frame_flag::kClose | frame_flag::kHelp;
  const Row rows[] = {
      {"+TIMELINE2|1,tl", kFixed | frame_flag::kResizable, "tl2.m14"},
      {"+TIMELINE4|0,tl", kFixed | frame_flag::kResizable, "tl4.m14"},
      {"+PANARTICLE|1,inter", kFixed, "tl1.m14"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    // No panel is closed between rows: the next link's own panel-close request replaces the
    // previous panel.
    Main()->FollowLink(row.link);
    Run();
    // The article panel is built by the same TimelinePanel class as the timelines, so the cast
    // must succeed for every row.
    auto* panel = dynamic_cast<TimelinePanel*>(Main()->Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TitleName(), row.title);
    ArticleDialog* window = panel->ArticleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FrameFlags(), row.frameFlags);
    EXPECT_NE(window->Title(), 0);
    // The window shares the panel's title handle rather than opening one of its own.
    EXPECT_EQ(window->Title(), panel->Title());
    EXPECT_NE(window->SeeAlsoTitle(), 0);
    // The window is built ahead of need and stays hidden until the panel shows it.
    EXPECT_FALSE(plat::IsWindowVisible(window->Handle()));
  }
}

// Each "$" or "*" link must open a big window whose class and Kind() follow from the section after
// the comma.
TEST_F(LinksTest, BigWindowLinksOpenTheirWindowByKindAndSection) {
  EnterArticles();
  struct Row {
    const char* link;
    const char* windowClass;
    int kind;
  };
  // Class names are compared exactly with EXPECT_STREQ, so each string must match ClassName()
  // character for character. Several sections share one Kind() value.
  const Row rows[] = {
      {"$m_pic_athletics,BIGPIC", "xBigPictureWidow", 200},
      {"$m_scheme_decathlon,BIGSCHEME", "xBigPictureWidow", 200},
      {"$m_map_pool,BIGMAP", "xBigPictureWidow", 24},
      {"$m_snd_start,BIGWAV", "xBigPictureWidow", 26},
      {"$m_vid_relay,BIGAVI", "xBigPictureWidow", 19},
      {"$m_flash_400m,BIGFLASH", "xBigPictureWidow", 19},
      {"$m_anim_runner,BIGANIM", "xBigPictureWidow", 32},
      {"*t_100m,BIGTABLE", "xBigTableWindow ", 33},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    Main()->FollowLink(row.link);
    Run();
    DefaultWindowClass* window = Main()->BigWindowObject();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->ClassName(), row.windowClass);
    // Whatever its own class, every big window is created on the same platform window class.
    EXPECT_EQ(plat::ClassNameOf(window->Handle()), "xPopupWindowClass");
    EXPECT_EQ(window->Kind(), row.kind);
    EXPECT_TRUE(plat::IsWindowVisible(window->Handle()));
    // The whole frame, not just its corner, must lie inside the work area.
    plat::Rect frame = plat::WindowRect(window->Handle());
    plat::Rect work = plat::WorkArea();
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    // Closing through the window message must clear the main window's pointer and enable the main
    // window again, so the next row starts with no big window.
    plat::SendMessage(window->Handle(), plat::msg::kClose, 0, 0);
    Run();
    EXPECT_EQ(Main()->BigWindowObject(), nullptr);
    EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
  }
}

// A big window opened from another big window stacks on it; closing the top one brings the lower
// one back as the current big window.
TEST_F(LinksTest, AMapKeepsItsPlaceUnderTheWindowItsAreaOpened) {
  EnterArticles();
  Main()->FollowLink("$m_map_pool,BIGMAP");
  Run();
  DefaultWindowClass* map = Main()->BigWindowObject();
  ASSERT_NE(map, nullptr);
  // What a "$" area of the map sends: the map stays, disabled, under the picture.
  Main()->Send(WM_XNOTIFY, 101,
               reinterpret_cast<SecondParam>(static_cast<const char*>("$m_pic_swimming,BIGPIC")));
  // Run lets the posted open finish before the new window is read.
  Run();
  DefaultWindowClass* picture = Main()->BigWindowObject();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture, map);
  // The map stays visible but disabled while the picture is above it.
  EXPECT_TRUE(plat::IsWindowVisible(map->Handle()));
  EXPECT_FALSE(plat::IsWindowEnabled(map->Handle()));
  plat::SendMessage(picture->Handle(), plat::msg::kClose, 0, 0);
  Run();
  // The main window's big-window pointer and name go back to the map once the picture closes.
  EXPECT_EQ(Main()->BigWindowObject(), map);
  EXPECT_EQ(Main()->BigWindowName(), "$m_map_pool,BIGMAP");
  EXPECT_TRUE(plat::IsWindowEnabled(map->Handle()));
  // The main window stays disabled as long as any big window is open.
  EXPECT_FALSE(plat::IsWindowEnabled(Main()->Handle()));
  plat::SendMessage(map->Handle(), plat::msg::kClose, 0, 0);
  Run();
  EXPECT_EQ(Main()->BigWindowObject(), nullptr);
  EXPECT_TRUE(plat::IsWindowEnabled(Main()->Handle()));
}

// "stat" links open a statistics panel whose id depends on the section; the "STATISTIC" kind only
// shows a message.
TEST_F(LinksTest, StatisticsAndStatisticLinks) {
  EnterArticles();
  Main()->FollowLink("sp_athletics");
  // Clears the requests of the article move so only the statistics link is counted.
  Clear();
  Main()->FollowLink("+AGONSTAT,stat");
  Run();
  // As with the other panel links, the panel request is the second one recorded.
  ASSERT_GE(RecordedRequests().size(), 2u);
  EXPECT_EQ(RecordedRequests()[1].id, 10001);
  // Without the statistics library here the window is not built and shows nothing.
  if (Main()->GetCurrentPanel()) {
    ASSERT_EQ(RecordedRequests().size(), 3u);
    EXPECT_EQ(RecordedRequests()[2].target, "showfor");
    EXPECT_EQ(RecordedRequests()[2].text, TopicTitle());
  } else {
    EXPECT_EQ(RecordedRequests().size(), 2u);
  }
  Clear();
  Main()->FollowLink("+WFCSTAT,stat");
  // No Run is needed here: FollowLink records the request before it returns.
  EXPECT_EQ(RecordedRequests()[1].id, 10002);
  Clear();
  plat::headless::KeyPress(plat::key::kEscape);
  Main()->FollowLink("+TIMELINE1,STATISTIC");
  Run();
  // Exactly one message is shown, and no other message goes with it.
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{"MESS_8CD_2"});
}

TEST_F(LinksTest, OutsideLinksOpenWholeAsOneArgument) {
  EnterArticles();
  // One leading mark character turns the rest of the link into an outside address.
  const std::string mark(1, static_cast<char>(kOutsideLinkMark));
  // 25 characters of address plus 300 letters gives a 325-character address, which must reach the
  // browser untruncated.
  std::string longAddress = "https://agoniada.example/" + std::string(300, 'a');
  // Quotes, spaces and shell-like text must reach OpenUrl unchanged as one target; none of these
  // addresses may go through ShellOpen.
  for (const std::string& address : {std::string("https://agoniada.example/"), longAddress,
                                     std::string("\" a b"), std::string("x\"; rm -rf ~")}) {
    Clear();
    Main()->FollowLink(mark + address);
    auto opened = Effects(plat::EffectKind::OpenUrl);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].target, address);
    EXPECT_TRUE(Effects(plat::EffectKind::ShellOpen).empty());
  }
  Clear();
  // An address without a web scheme goes through ShellOpen, with the Show mode, instead of
  // OpenUrl.
  Main()->FollowLink(mark + "info@agoniada.example");
  auto mail = Effects(plat::EffectKind::ShellOpen);
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0].target, "info@agoniada.example");
  EXPECT_EQ(mail[0].number, static_cast<std::uint32_t>(plat::ShowMode::Show));
  EXPECT_TRUE(Effects(plat::EffectKind::OpenUrl).empty());
}

TEST_F(LinksTest, WithoutABrowserTheReaderIsToldAndHearsABeep) {
  EnterArticles();
  // Makes the next browser open report failure, so the viewer's failure path runs.
  plat::headless::SetRecordedAnswer(plat::EffectKind::OpenUrl, false);
  Main()->OpenWebAddress("https://agoniada.example/");
  ASSERT_EQ(Effects(plat::EffectKind::Beep).size(), 1u);
  const auto& boxes = plat::headless::ModalRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, plat::ModalView::Kind::MessageBox);
  // Text and caption are compared in cp1251, the encoding of the _cp literals.
  EXPECT_EQ(boxes[0].text, "В Windows не установлена программа выхода в Internet."_cp);
  EXPECT_EQ(boxes[0].caption, "Сообщение"_cp);
  EXPECT_EQ(boxes[0].flags, plat::message_box::kIconWarning);
}

// A hotspot command holds two links separated by ';'; the requests of the second link are recorded
// before those of the first.
TEST_F(LinksTest, HotspotCommandsFollowTheSecondLinkFirst) {
  EnterArticles();
  // No Run follows Send: both requests are recorded before Send returns.
  Main()->Send(
      WM_XNOTIFY, 101,
      reinterpret_cast<SecondParam>(static_cast<const char*>("*t_1,BIGTABLE;$p_1,BIGPIC;")));
  EXPECT_EQ(Targets(),
            (std::vector<std::string>{"bigwindow:22:$p_1,BIGPIC", "bigwindow:33:*t_1,BIGTABLE"}));
  Clear();
  Main()->Send(
      WM_XNOTIFY, 102,
      reinterpret_cast<SecondParam>(static_cast<const char*>("sp_swimming;=1t_f1,1t_f1;")));
  EXPECT_EQ(Targets(),
            (std::vector<std::string>{"bigwindow:20:=1t_f1,1t_f1", "previews:1:m_pic_swimming"}));
  // After both requests, the first link still moves the navigator to its context.
  EXPECT_EQ(
      Main()->Navigator().CurrentTopic(),
      lMVTopicOfAddr(Current().title, addrMVConvertContextString(Current().title, "sp_swimming")));
  Clear();
  Main()->Send(WM_XNOTIFY, 107,
               reinterpret_cast<SecondParam>(static_cast<const char*>("#m_pic_athletics")));
  // A lone "#" link sent with code 107 records an extra previews request, with its own id, before
  // the ordinary one.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"previews:32883:m_pic_athletics",
                                                 "previews:1:m_pic_athletics"}));
  Clear();
  // An empty command follows nothing.
  Main()->Send(WM_XNOTIFY, 101, reinterpret_cast<SecondParam>(static_cast<const char*>("")));
  EXPECT_TRUE(Targets().empty());
}

// One parse case: the link text after its first character, and the expected result, or nullopt
// where the text must be rejected.
struct TimelineCase {
  const char* text;
  std::optional<TimelineLink> parsed;
};

// Fields are section, first number, optional second number and kind code: "tl" 1, "d3" 2, "inter"
// 3, "stat" 6, "STATISTIC" 12, anything else 0. A missing comma, empty section, empty or non-digit
// number, trailing characters or a number past 32 bits rejects the whole text.
TEST(TimelineLinkText, ParsesSectionNumbersAndKind) {
  using T = TimelineLink;
  const TimelineCase rows[] = {
      {"TIMELINE1|1,tl", T{"TIMELINE1", 1, std::nullopt, 1}},
      {"TIMELINE3,d3", T{"TIMELINE3", std::nullopt, std::nullopt, 2}},
      {"TIMELINE1|0|4,tl", T{"TIMELINE1", 0, 4, 1}},
      {"PANARTICLE|1,inter", T{"PANARTICLE", 1, std::nullopt, 3}},
      {"AGONSTAT,stat", T{"AGONSTAT", std::nullopt, std::nullopt, 6}},
      {"TIMELINE1,STATISTIC", T{"TIMELINE1", std::nullopt, std::nullopt, 12}},
      {"TIMELINE1,nonsense", T{"TIMELINE1", std::nullopt, std::nullopt, 0}},
      {"TIMELINE1,", T{"TIMELINE1", std::nullopt, std::nullopt, 0}},
      {"TIMELINE1", std::nullopt},
      {"", std::nullopt},
      {",tl", std::nullopt},
      {"|1,tl", std::nullopt},
      {"TIMELINE1|x,tl", std::nullopt},
      {"TIMELINE1|,tl", std::nullopt},
      {"TIMELINE1|1|,tl", std::nullopt},
      {"TIMELINE1|1x,tl", std::nullopt},
      {"TIMELINE1|99999999999,tl", std::nullopt},
  };
  for (const TimelineCase& row : rows)
    EXPECT_EQ(ParseTimelineLink(row.text), row.parsed) << row.text;
}

// Timeline links read their section's TL key and position file from the disk: a disk of the
// test's own carries them.
class TimelineLinksTest : public LinksTest {
 protected:
  // Records each file and address the panel asks for and always answers 77, which the panel
  // request must then carry as its second value.
  static std::int32_t Reader(std::string_view file, std::int32_t address) {
    reads.push_back({std::string(file), address});
    return 77;
  }
  // Static inline so the static reader can reach it; each row clears it first.
  static inline std::vector<std::pair<std::string, std::int32_t>> reads;
};

TEST_F(TimelineLinksTest, TlAndD3OpenTheirPanelsAtThePosition) {
  EnterArticles();
  Main()->FollowLink("sp_athletics");
  // The address of the current place, which every position read must receive.
  std::int32_t address = Main()->Navigator().CurrentPlace().address;
  testing::TempFolder disk;
  // With no number the link reads key TL, and number n reads key TL(n+1): "|1" reads TL2, "|2"
  // reads TL3, which has no sixth field, and "|5" would read TL6, which is absent. In TIMELINE3
  // the braced group must count as one field for the sixth to be the file.
  ASSERT_TRUE(disk.WriteFile("inter.txt",
                             "[TIMELINE1]\r\nTL=1,2,3,4,5,\"TL\\pos0.tlp\"\r\n"
                             "TL2=1,2,3,4,5,\"TL\\pos1.tlp\"\r\nTL3=1,2,3\r\n"
                             "[TIMELINE3]\r\nTL=1,2,{3,3,3,3},4,5,\"TL\\map.tlp\"\r\n"));
  // Saved so the demo disk can be restored after the rows.
  std::string before = DiskDir();
  SetDiskFolder(disk.Path());
  reads.clear();
  SetTimelinePositionReader(&Reader);
  struct Row {
    const char* link;
    std::string file;  // read, or empty when nothing is
    int panel;
    int parameter;
  };
  const Row rows[] = {
      {"+TIMELINE1|1,tl", "Data\\TL\\pos1.tlp", 10003, 1},
      {"+TIMELINE1,tl", "Data\\TL\\pos0.tlp", 10003, 0},
      {"&TIMELINE3,d3", "Data\\TL\\map.tlp", 10006, 0},
      {"+TIMELINE1|2,tl", "", 0, 0},  // TL3 has no sixth field
      {"+TIMELINE1|5,tl", "", 0, 0},  // no TL6
      {"+TIMELINE7|0,tl", "", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.link);
    Clear();
    reads.clear();
    Main()->FollowLink(row.link);
    if (row.file.empty()) {
      EXPECT_TRUE(RecordedRequests().empty());
      continue;
    }
    ASSERT_EQ(reads.size(), 1u);
    // The read path is the disk folder, then "Data\\", then the file named in the profile.
    EXPECT_EQ(reads[0].first, disk.Path() + row.file);
    EXPECT_EQ(reads[0].second, address);
    // The panel request is again second, after the panel-close.
    ASSERT_EQ(RecordedRequests().size(), 2u);
    const TargetRequest& panel = RecordedRequests()[1];
    EXPECT_EQ(panel.id, row.panel);
    EXPECT_EQ(panel.parameter, row.parameter);
    EXPECT_EQ(panel.second, 77);
  }
  // Puts back the default reader and the demo disk so later tests see neither the temporary disk
  // nor the recording reader.
  SetTimelinePositionReader(nullptr);
  SetDiskFolder(before);
}

TEST_F(LinksTest, ALinkToDiskTwoAsksForItAndShowsTheArticleThere) {
  EnterArticles();
  Main()->FollowLink("sp_athletics");
  // With disk 2's folder already in the settings, no prompt is needed and the switch happens at
  // once.
  Settings().Write(Settings::DiskFolderKey(2), testing::DemoProgramFolder() + "Disk2\\");
  Main()->FollowLink("-2topic_new2001_17738");
  Run();
  EXPECT_EQ(Main()->CurrentDisk(), 2);
  // The disk switched to is also the one recorded as pending.
  EXPECT_EQ(Main()->PendingDisk(), 2);
  EXPECT_EQ(DiskDir(), testing::DemoProgramFolder() + "Disk2\\");
  ASSERT_NE(Current().title, 0u);
  EXPECT_EQ(Main()->Navigator().CurrentTopic(), TopicOf("topic_new2001_17738"));
  EXPECT_EQ(Main()->Mode(), main_mode::kEncyclopedia);
}

TEST_F(LinksTest, ALinkToDiskTwoThroughThePrompt) {
  EnterArticles();
  testing::Probe probe;
  bool prompted = false;
  // Runs while FollowLink waits with the prompt up: records whether the select-disk window exists,
  // queues disk 2's folder for the next chooser, then clicks at client point (255, 143) of the
  // prompt.
  probe.Later([&] {
    prompted = static_cast<bool>(plat::FindWindow(kSelectDiskClassName));
    SnapNow("disk2_prompt");
    plat::headless::AnswerNextChooser(testing::DemoProgramFolder() + "Disk2\\");
    plat::Window prompt = plat::FindWindow(kSelectDiskClassName);
    ASSERT_TRUE(prompt);
    plat::Point at = plat::ClientToScreen(prompt, {255, 143});
    plat::headless::MovePointer(at);
    plat::headless::Click(at);
  });
  Main()->FollowLink("-2topic_new2001_17738");
  Run();
  EXPECT_TRUE(prompted);
  EXPECT_EQ(Main()->CurrentDisk(), 2);
  EXPECT_EQ(Main()->Navigator().CurrentTopic(), TopicOf("topic_new2001_17738"));
}

TEST_F(LinksTest, ProgramsRunUnderTheDiskAndWaitMinimised) {
  EnterArticles();
  // A plain path runs under the current disk's folder; once the run returns, the main window is
  // neither minimised nor hidden.
  Main()->RunProgram("Tools\\game.exe", true);
  auto runs = Effects(plat::EffectKind::RunProgram);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].target, DiskDir() + "Tools\\game.exe");
  EXPECT_FALSE(plat::IsMinimized(Main()->Handle()));
  EXPECT_TRUE(plat::IsWindowVisible(Main()->Handle()));
  Clear();
  Settings().Write(Settings::DiskFolderKey(2), testing::DemoProgramFolder() + "Disk2\\");
  Main()->RunProgram("-2Tools\\game.exe", false);
  runs = Effects(plat::EffectKind::RunProgram);
  ASSERT_EQ(runs.size(), 1u);
  // A "-2" prefix swaps in disk 2's folder from the settings.
  EXPECT_EQ(runs[0].target, testing::DemoProgramFolder() + "Disk2\\Tools\\game.exe");
  // The disk asked for was found again: nothing is pending any more.
  EXPECT_EQ(Main()->PendingDisk(), 0);
}

}  // namespace
}  // namespace lexo
