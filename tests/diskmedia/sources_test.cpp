// The media sources: the item list, captions and thumbnail strips; faults name their lines, and
// the title parts made from them carry what the viewer reads.
#include <gtest/gtest.h>

#include "media/media_items.h"
#include "media/media_title.h"

namespace lexo::disk::media {
namespace {

// The fields are tab-separated in the order of the '#' line, and the articles are separated by
// spaces. The video is the only item on disk 2.
constexpr std::string_view kItems =
    "# name\tkind\tsection\tdisk\ttitle\tarticles\n"
    "m_pic_athletics\tpict\tBIGPIC\t1\tЛёгкая атлетика\tsp_athletics topic_welcome\n"
    "m_map_pool\tmap\tBIGMAP\t1\tБассейн\tsp_swimming\n"
    "t_summer\ttable\tBIGTABLE\t1\tТаблица\ttopic_new2001_17738\n"
    "m_vid_sprint\tvideo\tBIGAVI\t2\tФиниш\td2_sprint\n";

// Problems are checked with EXPECT, not ASSERT, so a faulty source still returns its items.
std::vector<MediaItem> Items() {
  Problems problems;
  auto items = ParseMediaItems(kItems, "items.tsv", problems);
  EXPECT_TRUE(problems.empty());
  return items;
}

TEST(MediaSources, ItemFaultsNameTheirLines) {
  struct Case {
    std::string_view text;
    const char* fault;
  };
  // Each text breaks one rule, as its note says. The last one lists the same item on two lines.
  const Case cases[] = {
      {"m_x\tpict\tBIGPIC\t1\tИмя\n", "five fields"},
      {"m_x\tpicture\tBIGPIC\t1\tИмя\ta\n", "unknown kind"},
      {"x_y\tpict\tBIGPIC\t1\tИмя\ta\n", "name without m_"},
      {"t_x\tpict\tBIGPIC\t1\tИмя\ta\n", "picture named like a table"},
      {"m_Big\tpict\tBIGPIC\t1\tИмя\ta\n", "capital letters"},
      {"m_x\tpict\tBIGPIC\t3\tИмя\ta\n", "disk 3"},
      {"m_x\tpict\tBIGPIC\t1\t\ta\n", "no title"},
      {"m_x\tpict\tBIGPIC\t1\tИмя\ta\nm_x\tpict\tBIGPIC\t1\tИмя\ta\n", "listed twice"},
  };
  for (const Case& c : cases) {
    Problems problems;
    ParseMediaItems(c.text, "items.tsv", problems);
    ASSERT_FALSE(problems.empty()) << c.fault;
    // Only the first problem is checked, and only that it names a real line.
    EXPECT_GE(problems.front().first.line, 1) << c.fault;
  }
}

// A picture's preview topic is its name, its big topic adds '$' and its stem drops "m_". A table
// gains "m_" for its preview topic and '*' for its big topic, and keeps its whole name as its
// stem.
TEST(MediaSources, TopicNamesFollowTheKind) {
  auto items = Items();
  EXPECT_EQ(items[0].PreviewTopic(), "m_pic_athletics");
  EXPECT_EQ(items[0].BigTopic(), "$m_pic_athletics");
  EXPECT_EQ(items[0].Stem(), "pic_athletics");
  EXPECT_EQ(items[2].PreviewTopic(), "m_t_summer");
  EXPECT_EQ(items[2].BigTopic(), "*t_summer");
  EXPECT_EQ(items[2].Stem(), "t_summer");
}

TEST(MediaSources, CaptionFaults) {
  Problems problems;
  auto captions =
      ParseCaptions("stray text\n@m_a\nFirst.\nSecond line.\n@m_a\nAgain.\n", "c.txt", problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].first.line, 1);
  EXPECT_EQ(problems[1].first.line, 5);
  EXPECT_EQ(captions["m_a"], "First. Second line. Again.");
}

TEST(MediaSources, ItemTopicsCarryDataKeysAndAreas) {
  TitleParts parts;
  // Each area pairs a rectangle with the topic it opens. In the picture markup it appears as
  // area=left,top,right,bottom:topic.
  parts.areas["m_map_pool"] = {{{10, 20, 30, 40}, "$m_pic_swimming"},
                               {{0, 0, 100, 80}, "sp_swimming"}};
  std::map<std::string, std::string> captions = {
      {"m_pic_athletics", "Бегун {на} дистанции. Ещё фраза."},
      {"m_map_pool", "Бассейн 50 м. Флажки в 5 м."}};
  // Built for disk 1, so the disk-2 video is left out.
  std::string text = ItemTopics(Items(), captions, parts, 1);
  // The data line pairs each article of the item with the item's title.
  EXPECT_NE(text.find("data: sp_athletics;Лёгкая атлетика;topic_welcome;Лёгкая атлетика;\n"),
            std::string::npos);
  EXPECT_NE(text.find("key |s: Лёгкая атлетика\n"), std::string::npos);
  // The preview shows the first sentence; braces are text, not markup.
  EXPECT_NE(text.find("]Бегун {{на}} дистанции.\n"), std::string::npos);
  EXPECT_NE(
      text.find(
          "{pict Pict\\map_pool.jpg area=10,20,30,40:$m_pic_swimming area=0,0,100,80:sp_swimming}"),
      std::string::npos);
  EXPECT_NE(text.find("@topic $m_t_summer"), std::string::npos);
  EXPECT_EQ(text.find("@topic *t_summer"),
            std::string::npos);                             // the table comes with the statistics
  EXPECT_EQ(text.find("m_vid_sprint"), std::string::npos);  // another disk
  // Built for disk 2, the video appears with its playback markup.
  EXPECT_NE(
      ItemTopics(Items(), captions, parts, 2).find("{ew QRSTMCI Video\\vid_sprint.avi 320x264}"),
      std::string::npos);
}

TEST(MediaSources, ThumbnailStripsPerArticle) {
  // Each pair gives an article and the extra items for its strip. The unknown item must not
  // appear.
  std::vector<std::pair<std::string, std::vector<std::string>>> extras = {
      {"sp_swimming", {"m_pic_athletics", "m_map_pool", "m_no_such_item"}},
      {"g_s1896", {"m_map_pool"}}};
  // The last argument names the item whose thumbnail is written with '!' instead of from Icons. In
  // sp_swimming the item that names the article comes first, followed by the extras.
  std::string text = ThumbnailTopics(Items(), extras, 1, "m_map_pool");
  EXPECT_NE(
      text.find(
          "@topic sp_athletics\ndata: m_pic_athletics;Icons\\pic_athletics.jpg;sp_athletics;\n"),
      std::string::npos);
  // An item already in the strip is not repeated; the stored thumbnail is named with '!'.
  EXPECT_NE(
      text.find("@topic sp_swimming\ndata: m_map_pool;!map_pool.jpg;sp_swimming;m_pic_athletics;"
                "Icons\\pic_athletics.jpg;sp_swimming;\n"),
      std::string::npos);
  EXPECT_NE(text.find("@topic g_s1896\ndata: m_map_pool;!map_pool.jpg;g_s1896;\n"),
            std::string::npos);
  // A table enters the strip of its article under its preview topic m_t_summer.
  EXPECT_NE(text.find("@topic topic_new2001_17738\ndata: m_t_summer;Icons\\t_summer.jpg;"),
            std::string::npos);
  // The disk-2 video's article gets no strip on disk 1.
  EXPECT_EQ(text.find("d2_sprint"), std::string::npos);
}

}  // namespace
}  // namespace lexo::disk::media
