// The criterion panels: media set sequences, rubric checks and unchecks, the word panel's query
// and reset, their notifications and journal records, and restores of good and bad payloads.
#include <gtest/gtest.h>

#include "mv/topic_list.h"
#include "objects/radio_group_object.h"
#include "search/media_filter_panel.h"
#include "search/object_access.h"
#include "search/panel_fixture.h"
#include "search/rubric_panel.h"
#include "search/word_panel.h"

namespace lexo::testing {
namespace {

using Topics = std::set<int>;

// Panels store and compare text in cp1251, so UTF-8 literals are converted before use.
std::string Cp(std::string_view utf8) {
  return plat::cp1251::FromUtf8(utf8);
}

// Merges the topics of every tag into one set, so a topic that carries two tags appears once.
Topics Union(std::initializer_list<const char*> tags) {
  Topics all;
  for (const char* tag : tags) {
    for (int t : SearchTitlesFixture::Tagged(tag)) all.insert(t);
  }
  return all;
}

// A name counts only when a comma follows it, so the "video" in "pict,video" is dropped. A single
// 300-character name yields no names at all.
TEST(ReadGroupNames, EveryNameEndsWithAComma) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(ReadGroupNames("pict,video,sound,map,"), (Names{"pict", "video", "sound", "map"}));
  EXPECT_EQ(ReadGroupNames("pict,video"), (Names{"pict"}));
  EXPECT_EQ(ReadGroupNames(""), Names{});
  EXPECT_EQ(ReadGroupNames(std::string(300, 'a') + ","), Names{});  // past the limit
}

class MediaPanelTest : public SearchPanelTest {
 protected:
  // Builds the FINDMED panel in the find dialog's slot. Its GROUPS line names four groups for SET1
  // through SET4.
  void SetUp() override {
    SearchPanelTest::SetUp();
    PopupCreateInfo record = Record("FINDMED");
    panel_ = std::make_unique<MediaFilterPanel>(record, dialog_->Handle(), kFindDialogSlot);
    plat::ShowWindow(panel_->Handle(), plat::ShowMode::Normal);
    Run();
  }
  void TearDown() override {
    panel_.reset();
    SearchPanelTest::TearDown();
  }
  bool Checked(const char* name) { return IsChecked(panel_->FindObject(name)); }
  // The panel's own codes, without the tooltip codes of the clicks.
  std::vector<std::uint32_t> Reported() {
    std::vector<std::uint32_t> codes;
    for (std::uint32_t code : dialog_->Codes()) {
      if (code != 16 && code != 17 && code != 18) codes.push_back(code);
    }
    return codes;
  }
  bool Enabled(const char* name) { return IsEnabled(panel_->FindObject(name)); }

  std::unique_ptr<MediaFilterPanel> panel_;
};

// Each click adds its group's topics to the filter. All is checked and SETALL is disabled only
// after the fourth set (i == 3). Every click reports 208, 202 and 549 and records one journal
// pair. The after-payload grows by 4 bytes per chosen set, so after SET3 (i = 2) it holds 12
// bytes.
TEST_F(MediaPanelTest, SetsOneByOneCheckAllAndUncheckingOneUnchecksIt) {
  // SET5 has no name in GROUPS: four sets.
  EXPECT_EQ(panel_->SetCount(), 4);
  EXPECT_FALSE(Enabled("RESET"));
  const char* sets[] = {"SET1", "SET2", "SET3", "SET4"};
  const char* tags[] = {"pict", "video", "sound", "map"};
  Topics expected;
  for (int i = 0; i < 4; ++i) {
    dialog_->Clear();
    ClickObject(*panel_, sets[i]);
    for (int t : SearchTitlesFixture::Tagged(tags[i])) expected.insert(t);
    SCOPED_TRACE(sets[i]);
    EXPECT_TRUE(Checked(sets[i]));
    EXPECT_EQ(TopicsOf(panel_->FilterList()), expected);
    EXPECT_EQ(Checked("All"), i == 3);
    EXPECT_EQ(Enabled("SETALL"), i != 3);
    // RESET may stay disabled only while the union so far is empty.
    EXPECT_TRUE(Enabled("RESET") || expected.empty());
    EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{208, 202, 549}));
    ASSERT_EQ(dialog_->pairs.size(), 1u);
    EXPECT_EQ(dialog_->pairs[0].before.subKind, panel_code::kMedia);
    EXPECT_EQ(dialog_->pairs[0].before.dialog, kFindDialogSlot);
    EXPECT_EQ(dialog_->pairs[0].after.payload.size(), 4u * static_cast<std::size_t>(i + 1));
  }
  // Unchecking one set also unchecks All and enables SETALL again. The chosen indices drop to 0, 2
  // and 3.
  ClickObject(*panel_, "SET2");
  EXPECT_FALSE(Checked("All"));
  EXPECT_TRUE(Enabled("SETALL"));
  EXPECT_EQ(panel_->Chosen(), (std::vector<std::int32_t>{0, 2, 3}));
  EXPECT_EQ(TopicsOf(panel_->FilterList()), Union({"pict", "sound", "map"}));
}

// SETALL checks all four sets, and the filter then holds 10 topics. RESET empties the filter,
// disables itself and enables SETALL, reporting 549 and then 202.
TEST_F(MediaPanelTest, ChooseAllAndReset) {
  ClickObject(*panel_, "SETALL");
  for (const char* set : {"SET1", "SET2", "SET3", "SET4"}) EXPECT_TRUE(Checked(set)) << set;
  EXPECT_TRUE(Checked("All"));
  EXPECT_FALSE(Enabled("SETALL"));
  EXPECT_EQ(TopicsOf(panel_->FilterList()).size(), 10u);  // "all"
  dialog_->Clear();
  ClickObject(*panel_, "RESET");
  for (const char* set : {"SET1", "SET2", "SET3", "SET4"}) EXPECT_FALSE(Checked(set)) << set;
  EXPECT_EQ(panel_->FilterList(), 0u);
  EXPECT_FALSE(Enabled("RESET"));
  EXPECT_TRUE(Enabled("SETALL"));
  EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{549, 202}));
}

TEST_F(MediaPanelTest, RestoresGoodPayloadsAndSkipsBadOnes) {
  // Compared at the end, after every restore and reset, to show that no topic list stays alive.
  std::int32_t live = lMVTopicListLiveCount();
  struct Case {
    const char* what;
    std::vector<unsigned char> payload;
    bool taken;
    std::vector<std::int32_t> chosen;
  };
  // Indices are 4-byte numbers. A 3-byte payload, an index of 4 with only four sets, and -1 are
  // all rejected. An empty payload is accepted and chooses nothing.
  const Case cases[] = {
      {"two sets", EncodeNumbers(std::vector<std::int32_t>{0, 3}), true, {0, 3}},
      {"no set", {}, true, {}},
      {"odd size", {1, 0, 0}, false, {}},
      {"index past the sets", EncodeNumbers(std::vector<std::int32_t>{4}), false, {}},
      {"negative index", EncodeNumbers(std::vector<std::int32_t>{-1}), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel_->Reset(false);
    dialog_->Clear();
    EXPECT_EQ(panel_->RestoreFromJournal(c.payload), c.taken);
    if (!c.taken) continue;
    EXPECT_EQ(panel_->Chosen(), c.chosen);
    EXPECT_TRUE(dialog_->pairs.empty());  // a replay records nothing
    // Only the {0, 3} case checks SET1 and SET4, and no case checks SET2.
    EXPECT_EQ(Checked("SET1"), c.chosen.size() == 2);
    EXPECT_EQ(Checked("SET4"), c.chosen.size() == 2);
    EXPECT_FALSE(Checked("SET2"));
  }
  panel_->Reset(false);
  EXPECT_EQ(lMVTopicListLiveCount(), live);
}

class RubricPanelTest : public SearchPanelTest {
 protected:
  void SetUp() override {
    SearchPanelTest::SetUp();
    PopupCreateInfo record = Record("FINDRUBR");
    panel_ = std::make_unique<RubricPanel>(record, dialog_->Handle(), kFindDialogSlot);
    plat::ShowWindow(panel_->Handle(), plat::ShowMode::Normal);
    Run();
    // A null tree would mean the EXPLORER did not load rubr.txt, so the tests stop here.
    ASSERT_NE(panel_->Tree(), nullptr);
  }
  void TearDown() override {
    panel_.reset();
    SearchPanelTest::TearDown();
  }
  // What the tree tells its owner after a reader's check or uncheck.
  void Choose(std::int32_t node, bool checked) {
    // The tree's state is set first. A check also sends kTreeNodeChecked with its node, but an
    // uncheck sends only the after-change message and names no node.
    panel_->Tree()->SetChosen(node, checked ? 1 : 0);
    if (checked) {
      plat::SendMessage(panel_->Handle(), kTreeNodeChecked, static_cast<plat::FirstParam>(node), 1);
    }
    plat::SendMessage(panel_->Handle(), kTreeAfterChange, kTreeNodeChecked, checked ? 1 : 0);
  }
  std::unique_ptr<RubricPanel> panel_;
};

// Each check adds its node's tagged topics to the union, and each uncheck rebuilds the list from
// the nodes still checked. Each of the four changes records one pair whose payloads list the
// checked nodes before and after, for example {37} then {37, 39}.
TEST_F(RubricPanelTest, ChecksUniteUnchecksRebuildAndBothRecord) {
  Choose(37, true);
  EXPECT_EQ(TopicsOf(panel_->RubricList()), SearchTitlesFixture::Tagged("person"));
  EXPECT_EQ(dialog_->criteriaChanges, 1);
  Choose(39, true);
  EXPECT_EQ(TopicsOf(panel_->RubricList()), Union({"person", "place"}));
  ASSERT_EQ(dialog_->pairs.size(), 2u);
  EXPECT_EQ(DecodeNumbers(dialog_->pairs[1].before.payload), (std::vector<std::int32_t>{37}));
  EXPECT_EQ(DecodeNumbers(dialog_->pairs[1].after.payload), (std::vector<std::int32_t>{37, 39}));
  EXPECT_EQ(dialog_->pairs[1].before.text, Cp("Окно поиска. Сохранение текущих условий"));
  EXPECT_EQ(dialog_->pairs[1].before.subKind, panel_code::kRubric);
  Choose(37, false);
  EXPECT_EQ(TopicsOf(panel_->RubricList()), SearchTitlesFixture::Tagged("place"));
  Choose(39, false);
  // Unchecking the last node leaves no rubric list at all.
  EXPECT_EQ(panel_->RubricList(), 0u);  // the criterion drops out
  EXPECT_EQ(dialog_->pairs.size(), 4u);
}

TEST_F(RubricPanelTest, GroupToggleChangesNothing) {
  Choose(37, true);
  dialog_->Clear();
  // An after-change message for a group opened or closed is not a criterion change, so nothing is
  // recorded and the list stays as it was.
  plat::SendMessage(panel_->Handle(), kTreeAfterChange, kTreeGroupToggled, 0);
  EXPECT_TRUE(dialog_->pairs.empty());
  EXPECT_EQ(dialog_->criteriaChanges, 0);
  EXPECT_EQ(TopicsOf(panel_->RubricList()), SearchTitlesFixture::Tagged("person"));
}

TEST_F(RubricPanelTest, RestoreChecksKnownNodesAndRebuilds) {
  struct Case {
    const char* what;
    std::vector<unsigned char> payload;
    bool taken;
    std::vector<std::int32_t> checked;
  };
  // Node 99 is not in the tree and is skipped. A 5-byte payload is rejected, and its empty
  // expected checks hold because the case before it cleared them. Each accepted restore counts one
  // criteria change and records no pair.
  const Case cases[] = {
      {"two nodes", EncodeNumbers(std::vector<std::int32_t>{38, 39}), true, {38, 39}},
      {"unknown node skipped", EncodeNumbers(std::vector<std::int32_t>{99, 37}), true, {37}},
      {"none", {}, true, {}},
      {"odd size", {1, 2, 3, 4, 5}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog_->Clear();
    EXPECT_EQ(panel_->RestoreFromJournal(c.payload), c.taken);
    EXPECT_EQ(panel_->CheckedNodes(), c.checked);
    if (!c.taken) continue;
    EXPECT_EQ(dialog_->criteriaChanges, 1);
    EXPECT_TRUE(dialog_->pairs.empty());
    Topics expected;
    for (std::int32_t node : c.checked) {
      // Maps each node to its tag: 37 is person, 38 is event, and anything else, here 39, is
      // place.
      for (int t : SearchTitlesFixture::Tagged(node == 37   ? "person"
                                               : node == 38 ? "event"
                                                            : "place")) {
        expected.insert(t);
      }
    }
    EXPECT_EQ(TopicsOf(panel_->RubricList()), expected);
  }
}

TEST_F(RubricPanelTest, ResetUnchecksEverythingAndRecords) {
  // Two checks, so the pair recorded by RESET has a before-payload of {37, 38}.
  Choose(37, true);
  Choose(38, true);
  dialog_->Clear();
  ClickObject(*panel_, "RESET");
  EXPECT_TRUE(panel_->CheckedNodes().empty());
  EXPECT_EQ(panel_->RubricList(), 0u);
  ASSERT_EQ(dialog_->pairs.size(), 1u);
  EXPECT_EQ(DecodeNumbers(dialog_->pairs[0].before.payload), (std::vector<std::int32_t>{37, 38}));
  EXPECT_EQ(dialog_->criteriaChanges, 1);
}

class WordPanelTest : public SearchPanelTest {
 protected:
  void SetUp() override {
    SearchPanelTest::SetUp();
    PopupCreateInfo record = Record("FINDWORD");
    panel_ = std::make_unique<WordPanel>(record, dialog_->Handle(), kFindDialogSlot);
    plat::ShowWindow(panel_->Handle(), plat::ShowMode::Normal);
    Run();
  }
  void TearDown() override {
    panel_.reset();
    SearchPanelTest::TearDown();
  }
  void Type(std::string_view utf8) { SetTextOf(panel_->FindObject("EDIT"), Cp(utf8)); }
  void Enter() {
    // Sends the panel the enter notification with EDIT as the sender, then runs the loop so the
    // query and its reports finish before checking.
    plat::SendMessage(panel_->Handle(), WM_XNOTIFY, search_notify::kEnter,
                      SenderParam(panel_->FindObject("EDIT")));
    Run();
  }
  std::unique_ptr<WordPanel> panel_;
};

// With LING on, the query matches topics 0, 1, 2, 6 and 7; with LING off, it matches only topic 2.
// The run reports 208 first and 200 twice, with 0 then 1. A single 201 carries the article
// highlights handle. Afterwards GO is unchecked and EDIT is enabled again.
TEST_F(WordPanelTest, EnterRunsTheQueryBracketedByBusyCodes) {
  Type("чемпионами");
  SetChecked(panel_->FindObject("LING"), true);
  Enter();
  EXPECT_EQ(TopicsOf(panel_->ArticleHits()), (Topics{0, 1, 2, 6, 7}));
  EXPECT_EQ(panel_->MediaHits(), 0u);  // ADD unchecked
  EXPECT_FALSE(IsChecked(panel_->FindObject("GO")));
  EXPECT_EQ(dialog_->ValuesOf(200), (std::vector<plat::SecondParam>{0, 1}));
  std::vector<std::uint32_t> codes = dialog_->Codes();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes[0], 208u);
  auto highlights = dialog_->ValuesOf(201);
  ASSERT_EQ(highlights.size(), 1u);
  EXPECT_EQ(reinterpret_cast<MVHGLOBAL>(highlights[0]), panel_->ArticleHighlights());
  EXPECT_TRUE(IsEnabled(panel_->FindObject("EDIT")));

  SetChecked(panel_->FindObject("LING"), false);
  Enter();
  EXPECT_EQ(TopicsOf(panel_->ArticleHits()), (Topics{2}));
  // All words: none has both.
  dynamic_cast<RadioGroupObject*>(panel_->FindObject("RADIO"))->Select(1, DrawContext::None());
  Type("вратарь кубок");
  Enter();
  EXPECT_EQ(panel_->ArticleHits(), 0u);
}

TEST_F(WordPanelTest, MediaBoxAddsTheArticlesOfMediaHits) {
  Type("чемпион");
  SetChecked(panel_->FindObject("LING"), true);
  SetChecked(panel_->FindObject("ADD"), true);
  Enter();
  // With ADD checked, media hits come back as well: topics 0, 2 and 5. Code 209 is reported once.
  EXPECT_EQ(TopicsOf(panel_->MediaHits()), (Topics{0, 2, 5}));
  // Passed by reference, starting at the first label.
  std::size_t cursor = 0;
  EXPECT_EQ(panel_->MediaLabel(0, cursor), Cp("Фото 1"));
  EXPECT_EQ(dialog_->ValuesOf(209).size(), 1u);
}

// RESET frees the hit list, so the live count returns to its earlier value. It records one pair in
// the word slot whose before-payload decodes to an empty condition. The after-payload is 8 bytes,
// which is an empty condition's size, and one criteria change is counted.
TEST_F(WordPanelTest, ResetRecordsEmptyConditionsAndLeavesNoList) {
  std::int32_t live = lMVTopicListLiveCount();
  Type("чемпион");
  Enter();
  ASSERT_NE(panel_->ArticleHits(), 0u);
  dialog_->Clear();
  ClickObject(*panel_, "RESET");
  EXPECT_EQ(panel_->ArticleHits(), 0u);
  EXPECT_EQ(lMVTopicListLiveCount(), live);
  ASSERT_EQ(dialog_->pairs.size(), 1u);
  const JournalPair& pair = dialog_->pairs[0];
  EXPECT_EQ(pair.before.subKind, panel_code::kWord);
  EXPECT_EQ(pair.before.dialog, kFindDialogSlot);
  EXPECT_EQ(pair.before.text, Cp("Окно поиска. Полнотекстовое исследование. Сброс фильтра"));
  EXPECT_EQ(WordCondition::Decode(pair.before.payload), WordCondition());
  EXPECT_EQ(pair.after.payload.size(), 8u);
  EXPECT_EQ(dialog_->criteriaChanges, 1);
}

TEST_F(WordPanelTest, RestoreTakesWellFormedConditionsOnly) {
  struct Case {
    const char* what;
    std::vector<unsigned char> payload;
    bool taken;
  };
  // "abc" encodes as 11 bytes. Writing 2 into byte 4 makes the length disagree with size - 8 = 3.
  std::vector<unsigned char> shortLength = WordCondition{-1, "abc"}.Encode();
  shortLength[4] = 2;
  const Case cases[] = {
      {"text", WordCondition{-1, Cp("чемпион")}.Encode(), true},
      {"empty", WordCondition{}.Encode(), true},
      {"missing group files", WordCondition{7, "x"}.Encode(), true},
      {"short", {0xFF, 0xFF, 0xFF}, false},
      {"length not size - 8", shortLength, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog_->Clear();
    // EDIT is set to "before" so that a rejected payload visibly leaves the text untouched.
    SetTextOf(panel_->FindObject("EDIT"), "before");
    EXPECT_EQ(panel_->RestoreFromJournal(c.payload), c.taken);
    EXPECT_TRUE(dialog_->pairs.empty());
    if (!c.taken) {
      EXPECT_EQ(TextOf(panel_->FindObject("EDIT")), "before");
      continue;
    }
    EXPECT_EQ(TextOf(panel_->FindObject("EDIT")), WordCondition::Decode(c.payload)->text);
    EXPECT_EQ(dialog_->criteriaChanges, 1);
  }
  // Group 7 has no files, so the accepted "missing group files" case leaves it as the missing
  // group. The rejected cases after it do not change that.
  EXPECT_EQ(panel_->MissingGroup(), 7);
}

TEST_F(WordPanelTest, GroupFilesGiveTheCriterion) {
  // Group 4's files are written into the program folder: sg4.grp holds the article topics 1 and 3,
  // and sga4.grp holds the media topic 5. Restoring group 4 with empty text takes its hits from
  // these files and leaves no missing group, so MissingGroup reads -1.
  mv::Group articles{{1, 3}};
  mv::Group media{{5}};
  ASSERT_TRUE(articles.Write(folder_->Path() + "sg4.grp"));
  ASSERT_TRUE(media.Write(folder_->Path() + "sga4.grp"));
  SetProgramFolder(folder_->Path());
  ASSERT_TRUE(panel_->RestoreFromJournal(WordCondition{4, ""}.Encode()));
  EXPECT_EQ(TopicsOf(panel_->ArticleHits()), (Topics{1, 3}));
  EXPECT_EQ(TopicsOf(panel_->MediaHits()), (Topics{5}));
  EXPECT_EQ(panel_->MissingGroup(), -1);
}

}  // namespace
}  // namespace lexo::testing
