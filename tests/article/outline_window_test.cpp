/*
 * These tests check the outline popup, built from a description section that gives it a list, a GO
 * button and a scroller. FillOutline reads a block of ';' fields: the first field is the outline's
 * own target, and each later pair is a list label and that entry's target. The fill also sets the
 * list and window height up to a limit. Choosing an entry, pressing GO and losing focus are
 * reported to the owner as WM_XNOTIFY codes. The fixture builds the window in SetUp, and
 * GoEntryAndFocus builds its own with a TextOwner to catch the texts passed.
 */
#include "article/outline_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "article/article_codes.h"
#include "plat/cp1251.h"
#include "plat/input.h"
#include "support/dialog_fixture.h"
#include "support/headless_screen.h"

namespace lexo::testing {
namespace {

using namespace plat::cp1251::literals;
namespace an = article_notify;

// The OUTLINE section names two objects, LIST with its scroller OV and a GO button. The SCROLLER
// and BUTTON sections give their parts and the bitmaps that SetUp writes.
constexpr const char* kDescription = R"([OUTLINE]
NOBJECT=2
OBJECTS=LIST,GO
LIST="LIST","LIST","",{3,3,213,390},{0,0,196,387},"",0,OV,
GO="BUTTON","GO","",{0,0,0,0},"",1
[SCROLLER]
OV={196,0,210,387},{0,14,14,373},"track.bmp",,UP,,DN,TH
[BUTTON]
UP={0,0,14,14},"arrow.bmp",0,0
DN={0,373,14,387},"arrow.bmp",0,0
TH={0,14,14,30},"arrow.bmp",0,0
)";

class Outline : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The bitmaps are written before the window is built, because the description refers to them
    // by file name.
    WriteBmp(Data("track.bmp"), 14, 40, [](int, int) { return 0xD0D0D0u; });
    WriteFaceSkin(Data("arrow.bmp"), 14, 16, 4);
    Describe(kDescription);
    PopupCreateInfo record;
    record.file = Description();
    record.section = "OUTLINE";
    record.window = {100, 50, 216, 400};
    outline = std::make_unique<OutlineWindow>(record, owner_->Handle());
    // Every test reaches the list through List(), so a missing list stops the test here.
    ASSERT_NE(outline->List(), nullptr);
  }
  void TearDown() override {
    outline.reset();
    DialogTest::TearDown();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < outline->List()->ItemCount(); ++i) {
      texts.push_back(outline->List()->ItemText(i));
    }
    return texts;
  }
  std::unique_ptr<OutlineWindow> outline;
};

TEST_F(Outline, ListTakesTheOutlineColours) {
  ListObject* list = outline->List();
  EXPECT_EQ(list->Kind(), OutlineWindow::kListKind);
  EXPECT_EQ(plat::ClassNameOf(outline->Handle()), kOutlineWindowClassName);
}

TEST_F(Outline, Blocks) {
  struct Case {
    const char* name;
    std::string block;
    int answer;
    std::string target;
    std::vector<std::string> entries;
    std::vector<std::string> targets;
  };
  // A non-empty block answers 1 and an empty one answers 0. A half pair or text after the last ';'
  // is dropped, and a zero byte ends the block. Text with no ';' answers 1 but sets no target and
  // no entries.
  const Case cases[] = {
      {"empty", "", 0, "", {}, {}},
      {"pairs", "t;a;x;b;y;", 1, "t", {"a", "b"}, {"x", "y"}},
      {"no separator", "just text", 1, "", {}, {}},
      {"target only", "t;", 1, "t", {}, {}},
      {"a trailing half pair", "t;a;x;b;", 1, "t", {"a"}, {"x"}},
      {"text after the last separator", "t;a;x;b", 1, "t", {"a"}, {"x"}},
      {"ends at the zero", std::string("t;a;x;\0b;y;", 11), 1, "t", {"a"}, {"x"}},
      {"Russian",
       std::string("Обзор;История;hist;Климат;clim;"_cp),
       1,
       std::string("Обзор"_cp),
       {std::string("История"_cp), std::string("Климат"_cp)},
       {"hist", "clim"}},
  };
  for (const Case& c : cases) {
    // Each case first fills in an older block, to show that a fill replaces the old entries
    // instead of adding to them.
    outline->FillOutline("old;entry;target;");  // something to replace
    EXPECT_EQ(outline->FillOutline(c.block), c.answer) << c.name;
    EXPECT_EQ(outline->Target(), c.target) << c.name;
    EXPECT_EQ(Texts(), c.entries) << c.name;
    for (std::size_t i = 0; i < c.targets.size(); ++i) {
      EXPECT_EQ(outline->EntryTarget(static_cast<int>(i)), c.targets[i]) << c.name;
    }
    // The index just past the last entry gives an empty target.
    EXPECT_EQ(outline->EntryTarget(static_cast<int>(c.targets.size())), "") << c.name;
  }
}

TEST_F(Outline, HeightFollowsTheListUpToTheLimit) {
  outline->FillOutline("t;a;x;b;y;");
  int shortList = outline->List()->GetBounds().Height();
  EXPECT_LT(shortList, 60);
  // For a short list, the window is the list's bottom plus 3 tall.
  EXPECT_EQ(plat::WindowRect(outline->Handle()).Height(), outline->List()->GetBounds().bottom + 3);
  std::string many = "t;";
  // Sixty entries overflow the limit, so the list stops at kHeightLimit and the window stays 3 +
  // limit + 3 tall.
  for (int i = 0; i < 60; ++i) many += "entry " + std::to_string(i) + ";ctx;";
  outline->FillOutline(many);
  EXPECT_EQ(outline->List()->GetBounds().Height(), OutlineWindow::kHeightLimit);
  EXPECT_EQ(plat::WindowRect(outline->Handle()).Height(), 3 + OutlineWindow::kHeightLimit + 3);
}

TEST_F(Outline, ChoicesReachTheOwner) {
  owner_->reports.clear();
  outline->FillOutline("own;a;x;b;y;");
  plat::ShowWindow(outline->Handle(), plat::ShowMode::Normal);
  Run();
  // A click on the second entry: its index, then the window hides.
  ListObject* list = outline->List();
  // The list's top plus 3, one row height and 2 lands in the second row, so the owner gets index
  // 1.
  Click(outline->Handle(), {20, list->ItemRect().top + 3 + list->RowHeight() + 2});
  ASSERT_TRUE(owner_->Got(an::kOutlineIndex));
  for (const Report& r : owner_->reports) {
    if (r.code == an::kOutlineIndex) {
      EXPECT_EQ(r.value, 1);
    }
  }
  EXPECT_FALSE(plat::IsWindowVisible(outline->Handle()));
}

// An owner that keeps the texts of 507 while they are valid.
class TextOwner : public TestOwner {
 public:
  Answer OnMessage(std::uint32_t code, FirstParam first, SecondParam second) override {
    // A text is copied only when the pointer is non-null, while every WM_XNOTIFY code is kept, so
    // both the texts and the order of notifications can be checked.
    if (code == WM_XNOTIFY && first == an::kGoToContext && second) {
      texts.push_back(reinterpret_cast<const char*>(second));
    }
    if (code == WM_XNOTIFY) codes.push_back(static_cast<std::uint32_t>(first));
    return TestOwner::OnMessage(code, first, second);
  }
  std::vector<std::string> texts;
  std::vector<std::uint32_t> codes;
};

TEST_F(Outline, GoEntryAndFocus) {
  TextOwner owner;
  PopupCreateInfo record;
  record.file = Description();
  record.section = "OUTLINE";
  record.window = {100, 50, 216, 400};
  // A separate window is needed so that its owner is the TextOwner rather than the fixture's
  // owner.
  OutlineWindow window(record, owner.Handle());
  window.FillOutline("own;a;x;b;y;");
  plat::ShowWindow(window.Handle(), plat::ShowMode::Normal);
  Run();
  owner.codes.clear();
  // GO: the outline's own target, and the window hides.
  plat::SendMessage(window.Handle(), WM_XNOTIFY, an::kOutlineGo, 0);
  ASSERT_EQ(owner.texts, std::vector<std::string>{"own"});
  EXPECT_FALSE(plat::IsWindowVisible(window.Handle()));
  // Choosing an entry (a double click on it): that entry's target.
  window.List()->SelectItem(1, DrawContext::None());
  plat::SendMessage(window.Handle(), WM_XNOTIFY, an::kListActivated,
                    reinterpret_cast<SecondParam>(window.List()));
  EXPECT_EQ(owner.texts.back(), "y");
  // Losing the focus tells the owner first.
  owner.codes.clear();
  plat::SendMessage(window.Handle(), plat::msg::kKillFocus, 0, 0);
  EXPECT_NE(std::find(owner.codes.begin(), owner.codes.end(), an::kOutlineLostFocus),
            owner.codes.end());
}

TEST_F(Outline, Screenshot) {
  outline->FillOutline(
      "own;Общие сведения;a;История;b;Климат;c;Население;d;Экономика;e;Культура;f;"_cp);
  plat::ShowWindow(outline->Handle(), plat::ShowMode::Normal);
  Run();
  plat::Rect frame = plat::WindowRect(outline->Handle());
  // The list lies on the outline's green.
  EXPECT_TRUE(AreaHas(plat::headless::CaptureScreen(), frame, OutlineWindow::kRowColour, 500));
  plat::headless::Screenshot(ShotPath("article_outline.png"));
}

}  // namespace
}  // namespace lexo::testing
