#include "mv/compiler.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace {

TEST(CompilerTest, MistakesAreReportedWithTheirLine) {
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
      {"not cp1251", "@topic a\ntitle: 日本\n@end\n", 1, "code page 1251"},
      {"topic number twice", "@topic a\nno: 0\n@end\n@topic b\nno: 0\n@end\n", 4, "given twice"},
      {"missing baggage", "@baggage x.jpg = nothere.jpg\n@topic a\n@end\n", 1,
       "cannot read baggage"},
      {"anchor key elsewhere", "@wordwheel |a\n@topic a\nkey |a: k @h\nbody:\nx\n@end\n", 3,
       "no anchor"},
      {"tra numbering",
       "@wordwheel |a tra=a.tra\n@topic a\nno: 1\nkey |a: k\n@end\n@topic b\n@end\n", 1,
       "not below the entry count"},
      {"text outside", "hello\n", 1, "outside a topic"},
  };
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  for (const auto& c : cases) mvtest::ExpectCompileError(folder, c);
}

TEST(CompilerTest, ProjectBuildsTitlesGroupsAndChecksLinks) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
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
  auto group = mv::Group::Read((folder / "disk1" / "sg0.grp").string());
  ASSERT_TRUE(group);
  EXPECT_EQ(group->items, std::vector<std::int32_t>{0});

  mvtest::WriteFile(
      folder / "lexo.mvs",
      "@topic topic_a\nbody:\n{link \"#pic_none\"}x{/link} {link \"-5topic_a\"}y{/link} "
      "{link \"nowhere\"}z{/link}\n@end\n");
  diagnostics.clear();
  EXPECT_FALSE(mv::compiler::CompileProject((folder / "demo.mvp").string(), diagnostics));
  EXPECT_EQ(diagnostics.size(), 3u);
}

}  // namespace
