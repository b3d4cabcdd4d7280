/*
 * Tests the source compiler: single titles, whole projects, and reading the results back. Each
 * test writes source or project text into a temporary folder and compiles it. It then checks the
 * diagnostics' line and message text, or opens the output through mv::Title, mv::Group or the
 * compatibility calls. The bad-source tables go through the fixture's ExpectCompileError, one case
 * per entry. The project tests cover groups, link checks across disks, the program block, baggage
 * taken from a disk folder, a moved output root and malformed disk lines.
 */
#include "mv/compiler.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "fixture.h"
#include "mv/compat.h"
#include "mv/title.h"
#include "plat/cp1251.h"

namespace {

// `count` Cyrillic letters: two bytes each in the source, one in code page 1251.
std::string RepeatedLetter(int count) {
  // 255 letters are 510 UTF-8 bytes but only 255 code page bytes. The key limit is therefore
  // measured after conversion, since 254 letters (508 source bytes) still compile.
  std::string out;
  for (int i = 0; i < count; ++i) out += "я";
  return out;
}

TEST(CompilerTest, MistakesAreReportedWithTheirLine) {
  // Each case gives a name, the source, the expected diagnostic line and a fragment of the
  // message. A missing end or a jump outside the title is reported on the topic's first line. A
  // bad character is reported with its column: in "with → arrow" the arrow is the sixth character,
  // so column 6. The U+2606 case shows the code point being named.
  const mvtest::BadSource cases[] = {
      {"duplicate ctx", "@topic a\n@end\n@topic A\n@end\n", 3, "used twice"},
      {"unknown wheel", "@topic a\nkey |z: x\n@end\n", 2, "no @wordwheel"},
      {"jump outside", "@topic a\nbody:\n{jump b}x{/jump}\n@end\n", 1, "not in this title"},
      {"missing end", "@topic a\nbody:\ntext\n", 1, "no @end"},
      {"bad markup", "@topic a\nbody:\nfine\n\nbad {b}\n@end\n", 5, "left open"},
      {"unknown field", "@topic a\ncolour: red\n@end\n", 2, "unknown topic field"},
      {"unknown directive", "@frobnicate\n", 1, "unknown directive"},
      {"bad list", "@list x = tag:a +\n@topic a\n@end\n", 1, "incomplete"},
      {"list of unknown ctx", "@list x = ctx:zz\n@topic a\n@end\n", 1, "unknown topic"},
      {"non-ASCII ctx", "@topic тема\n@end\n", 1, "ASCII"},
      {"title not cp1251", "@topic a\ntitle: 日本\n@end\n", 2, "code page 1251"},
      {"body not cp1251", "@topic a\nbody:\nfine\nwith → arrow\n@end\n", 4, "column 6"},
      {"key not cp1251", "@wordwheel |a\n@topic a\nkey |a: ☆\n@end\n", 3, "U+2606"},
      {"media not cp1251", "@topic a\nmedia: <<END\nok\nβ\nEND\n@end\n", 4, "code page 1251"},
      {"caption not cp1251", "@caption Ω\n@topic a\n@end\n", 1, "code page 1251"},
      {"topic number twice", "@topic a\nno: 0\n@end\n@topic b\nno: 0\n@end\n", 4, "given twice"},
      {"missing baggage", "@baggage x.jpg = nothere.jpg\n@topic a\n@end\n", 1,
       "cannot read baggage"},
      {"anchor key elsewhere", "@wordwheel |a\n@topic a\nkey |a: k @h\nbody:\nx\n@end\n", 3,
       "no anchor"},
      {"tra numbering",
       "@wordwheel |a tra=a.tra\n@topic a\nno: 1\nkey |a: k\n@end\n@topic b\n@end\n", 1,
       "not below the entry count"},
      {"text outside", "hello\n", 1, "outside a topic"},
      {"key over 254 bytes", "@wordwheel |a\n@topic a\nkey |a: " + RepeatedLetter(255) + "\n@end\n",
       3, "longer than 254"},
      {"style space of one number", "@style body size=10 space=6\n", 1, "bad space"},
      {"style indent not numbers", "@style body size=10 indent=a,b,c\n", 1, "bad indent"},
  };
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  // All cases compile in the same temporary folder, one after another.
  for (const auto& c : cases) mvtest::ExpectCompileError(folder, c);
}

// Every file a source names is read the same way: a folder or a missing name in its place is a
// diagnostic with the naming line, never an exception out of the compiler.
TEST(CompilerTest, NamedFilesThatAreFoldersOrMissingAreDiagnosed) {
  const std::string topic = "@topic a\n@end\n";
  const mvtest::BadSource cases[] = {
      {"include of a folder", "@caption \"x\"\n@include sub\n" + topic, 2, "a folder"},
      {"include of nothing", "@caption \"x\"\n@include none.mvs\n" + topic, 2, "no such file"},
      {"media of a folder", "@topic a\nmedia-file: sub\n@end\n", 2, "a folder"},
      {"baggage of a folder", "@baggage x.jpg = sub\n" + topic, 1, "a folder"},
      {"rubric header of a folder", "@rubrics file=r.txt header=sub\n  4 \"x\"\n" + topic, 1,
       "a folder"},
  };
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  // This empty folder is what the cases name in place of a file.
  std::filesystem::create_directory(folder / "sub");
  for (const auto& c : cases) mvtest::ExpectCompileError(folder, c);

  // A folder given as the source or the project itself.
  std::vector<mv::compiler::Diagnostic> diagnostics;
  auto sub = (folder / "sub").string();
  // Both calls append to one diagnostics vector, so one message each makes the total two.
  EXPECT_FALSE(mv::compiler::CompileTitle(sub, (folder / "t.m14").string(), {}, diagnostics));
  EXPECT_FALSE(mv::compiler::CompileProject(sub, diagnostics));
  ASSERT_EQ(diagnostics.size(), 2u);
  for (const auto& d : diagnostics) {
    EXPECT_NE(d.message.find("a folder"), std::string::npos) << mv::compiler::Format(d);
  }
}

// The longest key a reader's 255-byte buffer holds is read back whole and found in the index.
TEST(CompilerTest, LongestKeyIsReadBackWhole) {
  lexo::testing::TempFolder temp;
  std::string path =
      mvtest::Build(temp.HostPath(), "long.m14",
                    "@wordwheel |a\n@topic a\nkey |a: " + RepeatedLetter(254) + "\n@end\n");
  HMVTITLE title = hMVTitleOpenEx(
      path.c_str(), [] { return 0; }, 0);
  ASSERT_NE(title, 0u);
  HMVWW wheel = hMVWordWheelOpenTitle(title, "|a");
  ASSERT_NE(wheel, 0u);
  // 255 bytes hold the 254-byte key plus its terminator exactly. The lookup's return value is
  // ignored, and the string comparison checks that the whole key came back.
  char entry[255] = {};
  nMVWordWheelLookup(wheel, 0, entry, sizeof entry);
  EXPECT_EQ(std::string(entry), plat::cp1251::FromUtf8(RepeatedLetter(254)));
  // Feeding the read-back key into the key index finds the single topic, so the stored key and the
  // index agree to the last byte.
  EXPECT_EQ(nMVKeyIndexGetCount(wheel, entry), 1);
  MVWordWheelClose(wheel);
  MVTitleClose(title);
}

// A style's spacing and indents go to each paragraph of the style; the paragraph's own header
// wins, and paragraphs of other styles keep theirs.
TEST(CompilerTest, StylesGiveTheirParagraphsSpacingAndIndents) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  std::vector<mv::compiler::Diagnostic> diagnostics;
  // The body style gives space=0,6 as before and after, and indent=4,2,12 as left, right and first
  // line. The second paragraph's own space=8,3 replaces only the spacing and keeps the style's
  // indents. The sub style sets no spacing, and the last paragraph names no style, so both stay at
  // zero, as the expected table lists.
  ASSERT_TRUE(mv::compiler::CompileTitleText(
      "@style body size=10 space=0,6 indent=4,2,12\n@style sub size=11 bold\n"
      "@topic a\nbody:\n[body]Первый\n\n[body space=8,3]Второй\n\n[sub]Третий\n\nЧетвёртый\n@end\n",
      "a.mvs", folder.string(), (folder / "a.m14").string(), {}, diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  auto title = mv::Title::Open((folder / "a.m14").string());
  ASSERT_TRUE(title);
  auto content = title->Content(0);
  ASSERT_TRUE(content);
  ASSERT_EQ(content->body.size(), 4u);
  struct Expected {
    std::int32_t before, after, left, right, first;
  };
  const Expected expected[] = {
      {0, 6, 4, 2, 12}, {8, 3, 4, 2, 12}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& p = content->body[i];
    EXPECT_EQ(p.spaceBefore, expected[i].before) << i;
    EXPECT_EQ(p.spaceAfter, expected[i].after) << i;
    EXPECT_EQ(p.indentLeft, expected[i].left) << i;
    EXPECT_EQ(p.indentRight, expected[i].right) << i;
    EXPECT_EQ(p.indentFirst, expected[i].first) << i;
  }
}

TEST(CompilerTest, ProjectBuildsTitlesGroupsAndChecksLinks) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  // Links starting with # point to a media topic. The other link names a topic of the media title
  // by its own name, which starts with $.
  mvtest::WriteFile(folder / "lexo.mvs",
                    "@topic topic_a\nbody:\nГород {link \"#pic_x\"}фото{/link} {link "
                    "\"$pic_x,BIGPIC\"}большое{/link}\n@end\n");
  mvtest::WriteFile(folder / "media.mvs",
                    "@topic pic_x\nbody:\nx\n@end\n@topic $pic_x\nbody:\ny\n@end\n");
  mvtest::WriteFile(
      folder / "demo.mvp",
      "disk 1 out=disk1\ntitle lexo.mvs main -> lexo.m14\ntitle media.mvs media -> Media.m14\n"
      "group sg0.grp = lexo: \"город\"\n");
  std::vector<mv::compiler::Diagnostic> diagnostics;
  EXPECT_TRUE(mv::compiler::CompileProject((folder / "demo.mvp").string(), diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  // The group is written to the disk's out folder and holds item 0, the lexo title's only topic,
  // which contains the searched word.
  auto group = mv::Group::Read((folder / "disk1" / "sg0.grp").string());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->items, std::vector<std::int32_t>{0});

  // Three broken links give three diagnostics: a media topic that does not exist, disk 5 that the
  // project does not build, and a topic name that is nowhere.
  mvtest::WriteFile(
      folder / "lexo.mvs",
      "@topic topic_a\nbody:\n{link \"#pic_none\"}x{/link} {link \"-5topic_a\"}y{/link} "
      "{link \"nowhere\"}z{/link}\n@end\n");
  diagnostics.clear();
  EXPECT_FALSE(mv::compiler::CompileProject((folder / "demo.mvp").string(), diagnostics));
  EXPECT_EQ(diagnostics.size(), 3u);
}

// Two disks with their own main and media titles: "-N" links resolve on disk N, plain links on
// the link's own disk, and the program block holds a media title of its own.
TEST(CompilerTest, ProjectDisksCheckLinksAgainstTheirOwnTitles) {
  auto folder = mvtest::SharedFolder("disks");
  auto write = [&](const std::string& one, const std::string& two) {
    mvtest::WriteFile(folder / "one.mvs", one);
    mvtest::WriteFile(folder / "two.mvs", two);
  };
  // Only one.mvs and two.mvs are rewritten for each case. The media and program sources stay as
  // written here.
  mvtest::WriteFile(folder / "m1.mvs", "@topic m_a\nbody:\nx\n@end\n");
  mvtest::WriteFile(folder / "m2.mvs", "@topic m_b\nbody:\nx\n@end\n");
  mvtest::WriteFile(folder / "p.mvs", "@topic p_c\nbody:\nx\n@end\n");
  mvtest::WriteFile(
      folder / "demo.mvp",
      "program out=prog\ntitle p.mvs media -> Media2.m14\n"
      "disk 1 out=d1\ntitle one.mvs main -> lexo.m14\ntitle m1.mvs media -> Media.m14\n"
      "disk 2 out=d1/Disk2\ntitle two.mvs main -> lexo.m14\n"
      "title m2.mvs media -> Media.m14\n");
  struct Case {
    const char* what;
    std::string one, two;
    std::vector<std::string> messages;  // one per expected diagnostic
  };
  // In ok1, -2b1 reaches disk 2's topic and #m_a reaches disk 1's own media title.
  const std::string ok1 =
      "@topic a1\nbody:\n{link \"-2b1\"}b{/link} {link \"#m_a\"}m{/link}\n@end\n";
  const std::string ok2 =
      "@topic b1\nbody:\n{link \"-1a1\"}a{/link} {link \"-1#m_a\"}m{/link} "
      "{link \"#m_b\"}m{/link} {link \"-9b1\"}n{/link}\n@end\n";
  const Case cases[] = {
      {"links across the disks", ok1, ok2, {}},
      {"a disk-2 topic linked from disk 1 without the digit",
       "@topic a1\nbody:\n{link \"b1\"}b{/link}\n@end\n",
       ok2,
       {"'b1' names no topic"}},
      {"-2 names a topic of disk 1 only",
       "@topic a1\nbody:\n{link \"-2a1\"}b{/link}\n@end\n",
       ok2,
       {"'a1' names no topic"}},
      {"disk 2's media from disk 1",
       "@topic a1\nbody:\n{link \"#m_b\"}b{/link}\n@end\n",
       ok2,
       {"'#m_b' names no media topic"}},
      {"a disk the project does not build",
       "@topic a1\nbody:\n{link \"-3a1\"}b{/link}\n@end\n",
       ok2,
       {"names no disk"}},
  };
  // Each case rebuilds the whole project. The build succeeds exactly when no diagnostics are
  // expected, and each expected fragment is matched against the diagnostic at the same position.
  for (const auto& c : cases) {
    write(c.one, c.two);
    std::vector<mv::compiler::Diagnostic> diagnostics;
    bool built = mv::compiler::CompileProject((folder / "demo.mvp").string(), diagnostics);
    EXPECT_EQ(built, c.messages.empty()) << c.what;
    ASSERT_EQ(diagnostics.size(), c.messages.size()) << c.what;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_NE(diagnostics[i].message.find(c.messages[i]), std::string::npos)
          << c.what << ": " << mv::compiler::Format(diagnostics[i]);
    }
  }
  // These outputs come from the first case's successful build and are still there after the later
  // failing builds. Disk 2's out path nests inside disk 1's folder.
  EXPECT_TRUE(std::filesystem::exists(folder / "prog" / "Media2.m14"));
  EXPECT_TRUE(std::filesystem::exists(folder / "d1" / "Disk2" / "lexo.m14"));
}

// A file an earlier step made in the disk folder is stored as baggage through "@out/".
TEST(CompilerTest, BaggageFromTheDiskFolder) {
  auto folder = mvtest::SharedFolder("out_baggage");
  // The picture is placed in the disk folder before compiling, and @out/ in the baggage line
  // resolves against that disk's out folder.
  std::filesystem::create_directories(folder / "d1" / "Icons");
  mvtest::WriteFile(folder / "d1" / "Icons" / "x.jpg", "jpeg bytes");
  mvtest::WriteFile(folder / "icons.mvs",
                    "@baggage x.jpg = @out/Icons/x.jpg\n@topic a\nbody:\nx\n@end\n");
  mvtest::WriteFile(folder / "demo.mvp", "disk 1 out=d1\ntitle icons.mvs -> Icon.m14\n");
  std::vector<mv::compiler::Diagnostic> diagnostics;
  ASSERT_TRUE(mv::compiler::CompileProject((folder / "demo.mvp").string(), diagnostics))
      << (diagnostics.empty() ? "" : mv::compiler::Format(diagnostics[0]));
  auto title = mv::Title::Open((folder / "d1" / "Icon.m14").string());
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->OpenBaggage("x.jpg"));
}

TEST(CompilerTest, ProjectOutputRootAndDiskMistakes) {
  auto folder = mvtest::SharedFolder("output_root");
  mvtest::WriteFile(folder / "one.mvs", "@topic a1\nbody:\nx\n@end\n");
  mvtest::WriteFile(folder / "demo.mvp", "disk 1 out=d1\ntitle one.mvs main -> lexo.m14\n");
  std::vector<mv::compiler::Diagnostic> diagnostics;
  mv::compiler::ProjectOptions options;
  // The output root moves every disk folder: d1 is created under elsewhere, and nothing is written
  // to the project's own folder.
  options.outputRoot = (folder / "elsewhere").string();
  ASSERT_TRUE(mv::compiler::CompileProject((folder / "demo.mvp").string(), options, diagnostics));
  EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere" / "d1" / "lexo.m14"));
  EXPECT_FALSE(std::filesystem::exists(folder / "d1"));

  // Each bad project checks the first diagnostic: a disk number given twice, a number outside 1 to
  // 8, and a disk line without out=.
  const std::pair<const char*, const char*> mistakes[] = {
      {"disk 1 out=a\ndisk 1 out=b\n", "given twice"},
      {"disk 12 out=a\n", "digit from 1 to 8"},
      {"disk 1\n", "needs out="},
  };
  for (const auto& [project, message] : mistakes) {
    mvtest::WriteFile(folder / "bad.mvp", project);
    diagnostics.clear();
    EXPECT_FALSE(mv::compiler::CompileProject((folder / "bad.mvp").string(), diagnostics));
    ASSERT_FALSE(diagnostics.empty()) << project;
    EXPECT_NE(diagnostics[0].message.find(message), std::string::npos) << project;
  }
}

}  // namespace
