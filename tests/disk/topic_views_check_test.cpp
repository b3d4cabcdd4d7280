// The checker's rule on topic views: the article window's TOPICMV names panes and scrollers that
// its file describes; each row breaks one word of it in a copy of the demo disk.
#include <gtest/gtest.h>

#include <string>

#include "check/rules.h"
#include "common/output_set.h"
#include "disk/fixture_check.h"
#include "support/private_disk.h"

namespace lexo::disk {
namespace {

using lexo::testing::PrivateDisk;

TEST(TopicViewsCheckTest, EachWordTheArticleViewCannotFindIsReported) {
  struct Case {
    const char* what;
    const char* from;  // in [TOPICMV] of disk 1's datanew.txt
    const char* to;
    const char* finding;  // empty: no finding
  };
  const char* kView = "\"\",PN_HEAD,PN_BODY,SC_TV,SC_TH";
  const Case cases[] = {
      {"as built", kView, kView, ""},
      {"no horizontal scroller", kView, "\"\",PN_HEAD,PN_BODY,SC_TV,", ""},
      {"a heading pane that is not described", kView, "\"\",PN_HEADX,PN_BODY,SC_TV,SC_TH",
       "[TOPICMV] TOPIC: PN_HEADX has no value in section [PANE]"},
      {"a vertical scroller that is not described", kView, "\"\",PN_HEAD,PN_BODY,SC_TVX,SC_TH",
       "[TOPICMV] TOPIC: SC_TVX has no value in section [SCROLLER]"},
      {"a horizontal scroller that is not described", kView, "\"\",PN_HEAD,PN_BODY,SC_TV,SC_THX",
       "[TOPICMV] TOPIC: SC_THX has no value in section [SCROLLER]"},
      {"a pane named where a scroller goes", kView, "\"\",PN_HEAD,PN_BODY,PN_BODY,SC_TH",
       "[TOPICMV] TOPIC: PN_BODY has no value in section [SCROLLER]"},
      {"no panes and scrollers", kView, "\"\"",
       "a topic view names two panes and two scrollers after its background"},
      {"no view", "TOPIC=", "TOPIX=", "[TOPICMV] TOPIC: the article window's topic view"},
  };
  for (const Case& c : cases) {
    PrivateDisk disk;
    // The article view's own line: other sections name the same panes.
    const std::filesystem::path file = disk.Disk1() / "datanew.txt";
    std::string bytes = ReadFileBytes(file).value();
    std::size_t at = bytes.find(c.from, bytes.find("[TOPICMV]"));
    ASSERT_NE(at, std::string::npos) << c.what;
    bytes.replace(at, std::string(c.from).size(), c.to);
    disk.Replace(file, bytes);
    CheckContext context(disk.ProgramDir(), {disk.Disk1(), disk.Disk2()}, {});
    CheckTopicViews(context);
    ExpectOneFindingOrNone(context.Findings(), c.finding, c.what);
  }
}

}  // namespace
}  // namespace lexo::disk
