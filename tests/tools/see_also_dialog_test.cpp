// The see-also dialog: the list text's header, the source chosen for every combination of
// material, the rows' topic numbers, going to a row and back, the layout and closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "article/topic_data_reader.h"
#include "article/topic_pane_window.h"
#include "controls/explorer.h"
#include "mv/compiler.h"
#include "objects/radio_group_object.h"
#include "support/dialog_fixture.h"
#include "tools/see_also_dialog.h"

namespace lexo::testing {
namespace {

// Every combination of the three sources; "long" is a context string at its 255-character
// limit whose books topic needs the whole suffix.
const std::string kLongContext(255, 'q');

// SeeAlsoSource builds the title's source text. `list` adds a topic whose media block holds a raw
// see-also list. `page` adds a topic with a heading and a body, which the dialog finds as a books
// or web page through the context's "_lit" or "_inet" suffix.
std::string SeeAlsoSource() {
  std::string source = "@caption \"См. также\"\n\n";
  auto list = [&source](const std::string& ctx, const std::string& rows) {
    source += "@topic " + ctx + "\ntitle: " + ctx + "\nmedia: <<END\n" + rows + "END\n@end\n\n";
  };
  auto page = [&source](const std::string& ctx, const std::string& text) {
    source += "@topic " + ctx + "\ntitle: " + ctx + "\nheading:\n" + text + "\nbody:\n" + text +
              " — текст.\n@end\n\n";
  };
  // The all3 list has three rows. Row 12 is a plain number, "listonly" names a topic of this
  // title, and "nobody" names a context no topic defines; RowsTakeTheirNumbersAndGroupsOpen
  // expects the numbers 12, the listonly topic's number, and -1 for them.
  list("all3", "{3\n12 \"Бег\"\nlistonly: \"Только список\"\nnobody: \"Нет такой\"\n");
  page("all3_lit", "Книги");
  page("all3_inet", "Сайты");
  // Two top rows: "Прыжки" and the group "Группа". The nested "{1" block gives the group one
  // child, "Метание", which the second half of RowsTakeTheirNumbersAndGroupsOpen counts.
  list("listonly", "{2\n5 \"Прыжки\"\n1000000 \"Группа\"\n1000000 {1\n7 \"Метание\"\n");
  // These contexts get pages but no list; "nothing" gets no topic at all, so every source is
  // missing for it.
  page("litonly_lit", "Только книги");
  page("inetonly_inet", "Только сайты");
  page("litinet_lit", "Книги и сайты");
  page("litinet_inet", "Сайты и книги");
  // Only a books page exists for the 255-character context. Its topic name is 259 characters, so
  // it is found only if the suffix is appended whole.
  page(kLongContext + "_lit", "Длинный ключ");
  return source;
}

// The fixture compiles the title as seealso.m14 in the host folder. It describes a SEEALSO section
// with a three-member radio group (list, books, web), a SET button and a topic subwindow split
// into heading and body panes.
class SeeAlsoTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    std::vector<mv::compiler::Diagnostic> diagnostics;
    // Diagnostics are collected but not inspected; only the success flag stops the test.
    ASSERT_TRUE(mv::compiler::CompileTitleText(SeeAlsoSource(), "seealso.mvs", folder_->Host(),
                                               folder_->Host() + "/seealso.m14", {}, diagnostics));
    // The radio skin is 136 by 22, the size of each SA_ button rectangle below.
    WriteFaceSkin(Data("radio.bmp"), 136, 22, 7, 3);
    // 136 by 24 matches SET's rectangle {8,340,144,364}.
    WriteFaceSkin(Data("set.bmp"), 136, 24, 4);
    WriteBmp(Data("tile.bmp"), 16, 16, [](int, int) { return plat::Colour{0x00336699}; });
    Describe(R"([SEEALSO]
SIZE={60,90,520,380}
SUBWINDOW=SA_TOPIC
TILEBMP={1,2,3,4},"tile.bmp"
NOBJECT=2
OBJECTS=RADIO,SET
RADIO="RADIO","RADIO","",{8,28,0,0},3,SA_LIST,SA_LIT,SA_INET
SET="BUTTON","SET","GO",{8,340,144,364},"set.bmp",0,0,
[BUTTON]
SA_LIST={0,0,136,22},"radio.bmp",0,0,
SA_LIT={0,26,136,48},"radio.bmp",22,0,
SA_INET={0,52,136,74},"radio.bmp",44,0,
[TOPIC]
SA_TOPIC={0,0,360,300},{1,1,359,299},"",PN_H,PN_B,,
[PANE]
PN_H={0,0,360,28},""
PN_B={0,28,360,300},""
)");
  }
  void TearDown() override {
    // The dialog goes first, while the owner it was built with still exists.
    dialog_.reset();
    DialogTest::TearDown();
  }
  // Open builds the dialog from the described section with close and resize frame flags, places
  // and shows it, then runs the loop so pending messages are handled before the test looks at it.
  SeeAlsoDialog& Open() {
    PopupCreateInfo record;
    record.file = Description();
    record.section = kSeeAlsoSection;
    record.frameFlags = frame_flag::kClose | frame_flag::kResizable;
    dialog_ = std::make_unique<SeeAlsoDialog>(record, owner_.get());
    dialog_->PlaceWindow();
    dialog_->ShowTool(static_cast<int>(plat::ShowMode::Show));
    Run();
    return *dialog_;
  }
  // SET's state: 1 (disabled) while the dialog shows its own sources, 0 after a row has sent the
  // owner to a topic.
  int SetState() const { return dialog_->FindObject("SET")->State(); }

  std::unique_ptr<SeeAlsoDialog> dialog_;
};

// The list text is seven fixed CRLF-ended header lines followed by the media copied unchanged,
// with its own \n endings.
TEST(SeeAlsoText, HeaderIsTheSevenFixedLinesThenTheMedia) {
  const std::string expected =
      "BACKGROUND: 0xffffff, 0x704020,,,, 0x704020\r\n"
      "ITEMSTRUCT: 300,12,TEXT\r\n"
      "GROUPCHECKER:\"Interf\\close.bmp\",\"Interf\\open.bmp\",16,14\r\n"
      "ITEMPREFIX: \"\",16,14\r\n"
      "SPACE: 4\r\n"
      "ITEM: ,300,14,\"PragmaticaTVB\",8,0,0,,ffffff,,0,,ffffff,,\"Arial "
      "Cyr\",8,0,0,,ffffff,,0,,ffffff,,\r\n"
      "BEGIN:\r\n"
      "{1\n3 \"x\"\n";
  EXPECT_EQ(SeeAlsoListText("{1\n3 \"x\"\n"), expected);
  // 9 is the length of "{1\n3 \"x\"\n", so empty media gives the header alone.
  EXPECT_EQ(SeeAlsoListText(""), expected.substr(0, expected.size() - 9));
}

// 255 + 4 = 259: the four-character books suffix is kept even beyond the context length limit.
TEST(SeeAlsoText, SuffixesAreJoinedWhole) {
  EXPECT_EQ(BooksContext(kLongContext).size(), 259u);
  EXPECT_EQ(WebContext(kLongContext), kLongContext + "_inet");
}

// The choice is 0 list, 1 books, 2 web or -1. A list always takes 0. Without one, the earlier
// choice stays if its source exists; otherwise the other page source is taken. For example,
// {1,false,false,true} gives 2.
TEST(SeeAlsoChoice, ListFirstThenTheOrderOfTheRefresh) {
  struct Row {
    int before;
    bool list, books, web;
    int after;
  };
  const Row rows[] = {
      {2, true, true, true, 0},     // the list always wins
      {1, true, false, false, 0},   //
      {0, false, true, true, 1},    // no list: books
      {0, false, false, true, 2},   // no list, no books: web
      {0, false, true, false, 1},   //
      {1, false, false, true, 2},   // books gone: web
      {2, false, true, false, 1},   // web gone: books
      {2, false, false, false, 1},  // nothing: the last rule's choice
      {1, false, true, true, 1},    // the choice stays where it can
      {2, false, true, true, 2},
      {-1, false, true, true, -1},  // no choice before, and no list to make one
  };
  for (const Row& row : rows) {
    // Bools stream as digits, so the first row traces as "2111".
    SCOPED_TRACE(::testing::Message() << row.before << row.list << row.books << row.web);
    EXPECT_EQ(ChooseSeeAlsoSource(row.before, row.list, row.books, row.web), row.after);
  }
}

// For each context the test checks that HasSeeAlso reports whether any source exists, that an
// Explorer is built only for a list, that the pane is shown instead of it, and that only the
// existing sources' radio members are enabled.
TEST_F(SeeAlsoTest, EveryCombinationOfSources) {
  struct Row {
    std::string context;
    int has;
    bool list;
    int choice;
    int states[3];  // members' object states: 0 enabled, 1 disabled
  };
  // litinet has books and web but no list, and comes out as 1. With the radio reset to the list
  // first, a missing list falls to books ahead of web.
  const Row rows[] = {
      {"all3", 1, true, 0, {0, 0, 0}},      {"listonly", 1, true, 0, {0, 1, 1}},
      {"litonly", 1, false, 1, {1, 0, 1}},  {"inetonly", 1, false, 2, {1, 1, 0}},
      {"litinet", 1, false, 1, {1, 0, 0}},  {kLongContext, 1, false, 1, {1, 0, 1}},
      {"nothing", 0, false, -1, {1, 1, 1}},
  };
  SeeAlsoDialog& dialog = Open();
  // Nonzero means seealso.m14 was opened; WithoutItsTitleNothingIsFound removes the file and
  // expects 0.
  ASSERT_NE(dialog.SeeAlsoTitle(), 0);
  for (const Row& row : rows) {
    // Only 12 characters are traced, so the 255-character context stays readable.
    SCOPED_TRACE(row.context.substr(0, 12));
    EXPECT_EQ(dialog.HasSeeAlso(row.context), row.has);
    // From the list each time, so the choice moves as the refresh says.
    if (row.has) {
      dynamic_cast<RadioGroupObject*>(dialog.FindObject("RADIO"))->Select(0, DrawContext::None());
    }
    dialog.ShowSeeAlso(row.context);
    Run();
    EXPECT_EQ(dialog.List() != nullptr, row.list);
    if (row.has) {
      EXPECT_EQ(dialog.Choice(), row.choice);
    }
    for (int source = 0; source < 3; ++source) {
      EXPECT_EQ(dialog.SourceState(source), row.states[source]) << source;
    }
    if (row.has) {
      // The pane is visible exactly when there is no list.
      EXPECT_EQ(plat::IsWindowVisible(dialog.Pane()->Handle()), !row.list);
    }
    if (dialog.List()) {
      EXPECT_TRUE(plat::IsWindowVisible(dialog.List()->Handle()));
    }
    // Showing sources never enables SET; only a jump to a row's topic does.
    EXPECT_EQ(SetState(), 1);
  }
}

TEST_F(SeeAlsoTest, RowsTakeTheirNumbersAndGroupsOpen) {
  SeeAlsoDialog& dialog = Open();
  dialog.ShowSeeAlso("all3");
  Run();
  ASSERT_NE(dialog.List(), nullptr);
  RowTree& tree = dialog.List()->Tree();
  // A number row, a context row (the title's own topic number of "listonly"), and an unknown
  // context (-1).
  ASSERT_EQ(tree.Root().children.size(), 3u);
  EXPECT_EQ(tree.Root().children[0]->nodeId, 12);
  // The expected number is read from the compiled file itself, not written into the test as a
  // constant.
  TopicDataReader reader(folder_->Path() + "seealso.m14");
  EXPECT_EQ(tree.Root().children[1]->nodeId, reader.NumberByContext("listonly"));
  EXPECT_EQ(tree.Root().children[2]->nodeId, -1);

  dialog.ShowSeeAlso("listonly");
  Run();
  ASSERT_NE(dialog.List(), nullptr);
  ASSERT_EQ(dialog.List()->Tree().Root().children.size(), 2u);
  EXPECT_EQ(dialog.List()->Tree().Root().children[1]->children.size(), 1u);
}

TEST_F(SeeAlsoTest, RowGoesToItsTopicAndSetComesBack) {
  SeeAlsoDialog& dialog = Open();
  dialog.ShowSeeAlso("all3");
  Run();
  owner_->reports.clear();
  // Double-clicking row 12 reports kGoToTopic with that number and enables SET.
  dialog.Send(kListDoubleClick, 12, 0);
  Run();
  ASSERT_EQ(owner_->Codes(), std::vector<std::uint32_t>{see_also_notify::kGoToTopic});
  EXPECT_EQ(owner_->reports[0].value, 12);
  EXPECT_EQ(SetState(), 0);
  owner_->reports.clear();
  // Notification 1001 reports kGoBack with the shown context as a C string and disables SET again.
  dialog.OnNotify(1001, 0);
  ASSERT_EQ(owner_->Codes(), std::vector<std::uint32_t>{see_also_notify::kGoBack});
  EXPECT_STREQ(reinterpret_cast<const char*>(owner_->reports[0].value), "all3");
  EXPECT_EQ(SetState(), 1);
  // Switching to the books and back shows the same list again.
  Explorer* list = dialog.List();
  dialog.SelectSource(see_also_source::kBooks);
  EXPECT_FALSE(plat::IsWindowVisible(list->Handle()));
  EXPECT_TRUE(plat::IsWindowVisible(dialog.Pane()->Handle()));
  dialog.SelectSource(see_also_source::kList);
  EXPECT_EQ(dialog.List(), list);
  EXPECT_TRUE(plat::IsWindowVisible(list->Handle()));
  EXPECT_FALSE(plat::IsWindowVisible(dialog.Pane()->Handle()));
  // 7 is no source, so the list stays as it was.
  dialog.SelectSource(7);  // nothing
  EXPECT_TRUE(plat::IsWindowVisible(list->Handle()));
}

// The minimum track size is 400 by 300 and the button offset is 40. At every size, the list's
// client area starts at (153, 21) and ends 3 pixels inside the client's right and bottom. SET
// keeps left 10 and its top 40 above the client bottom.
TEST_F(SeeAlsoTest, LayoutFollowsTheSizeAboveTheMinimum) {
  SeeAlsoDialog& dialog = Open();
  dialog.ShowSeeAlso("all3");
  Run();
  plat::MinMaxInfo info{};
  // The handler fills the structure passed by pointer as the second parameter.
  dialog.Send(plat::msg::kGetMinMaxInfo, 0, reinterpret_cast<SecondParam>(&info));
  EXPECT_EQ(info.minimumTrackSize.x, 400);
  EXPECT_EQ(info.minimumTrackSize.y, 300);
  EXPECT_EQ(dialog.ButtonOffset(), 40);
  for (plat::Size size : {plat::Size{520, 380}, plat::Size{640, 460}, plat::Size{400, 300}}) {
    SCOPED_TRACE(size.width);
    plat::Rect frame = plat::WindowRect(dialog.Handle());
    plat::MoveWindow(dialog.Handle(),
                     {frame.left, frame.top, frame.left + size.width, frame.top + size.height},
                     true);
    Run();
    plat::Rect client = plat::ClientRect(dialog.Handle());
    plat::Rect list = plat::MapRect(dialog.List()->Handle(), dialog.Handle(),
                                    plat::ClientRect(dialog.List()->Handle()));
    // The list's client rectangle is mapped into the dialog's client coordinates before it is
    // compared.
    EXPECT_EQ(list, (plat::Rect{153, 21, client.Width() - 3, client.Height() - 3}));
    EXPECT_EQ(dialog.FindObject("SET")->GetBounds().top, client.Height() - 40);
    EXPECT_EQ(dialog.FindObject("SET")->GetBounds().left, 10);
  }
  // The picture is taken at the last size, the 400 by 300 minimum.
  Snap("see_also_list");
}

TEST_F(SeeAlsoTest, ClosingTellsTheOwnerAndOnlyHides) {
  SeeAlsoDialog& dialog = Open();
  owner_->reports.clear();
  dialog.OnClose(0, 0);
  Run();
  ASSERT_FALSE(owner_->reports.empty());
  EXPECT_EQ(owner_->reports.front().code, see_also_notify::kClosed);
  // The value carried with kClosed is the dialog's own pointer, so the owner can tell which tool
  // closed.
  EXPECT_EQ(owner_->reports.front().value, SenderParam(&dialog));
  EXPECT_TRUE(plat::IsWindow(dialog.Handle()));
  EXPECT_FALSE(plat::IsWindowVisible(dialog.Handle()));
}

// With seealso.m14 gone, SeeAlsoTitle is 0, no context has sources, and ShowSeeAlso builds no
// list.
TEST_F(SeeAlsoTest, WithoutItsTitleNothingIsFound) {
  std::filesystem::remove(folder_->Host() + "/seealso.m14");
  SeeAlsoDialog& dialog = Open();
  EXPECT_EQ(dialog.SeeAlsoTitle(), 0);
  EXPECT_EQ(dialog.HasSeeAlso("all3"), 0);
  dialog.ShowSeeAlso("all3");
  EXPECT_EQ(dialog.List(), nullptr);
}

}  // namespace
}  // namespace lexo::testing
