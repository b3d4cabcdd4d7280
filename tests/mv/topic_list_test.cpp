/*
 * Tests TopicList's sorted set operations and how it normalises its input, and the Group file
 * format with its write-read round trip and rejection of malformed files. It also checks that
 * Group finds a file through a program-style path whatever the case and separators, and that
 * HandleTable handles stop finding anything once removed.
 */
#include "mv/topic_list.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "mv/handle_table.h"
#include "plat/path.h"

namespace {

using mv::TopicList;

// Copies the list's items into a vector so that EXPECT_EQ can compare and print them.
std::vector<std::int32_t> Items(const TopicList& list) {
  return {list.Items().begin(), list.Items().end()};
}

TEST(TopicListTest, Combinations) {
  struct Case {
    std::vector<std::int32_t> a, b;
    std::vector<std::int32_t> intersect, unite, subtract;
  };
  // Each case gives a, b, then a∩b, a∪b and a minus b, all sorted. For example, {1,2,3} and
  // {2,3,4} give {2,3}, {1,2,3,4} and {1}.
  const Case cases[] = {
      {{1, 3, 5}, {2, 4}, {}, {1, 2, 3, 4, 5}, {1, 3, 5}},
      {{1, 2, 3}, {2, 3, 4}, {2, 3}, {1, 2, 3, 4}, {1}},
      {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {}},
      {{}, {7}, {}, {7}, {}},
      {{7}, {}, {}, {7}, {7}},
  };
  for (const auto& c : cases) {
    TopicList a(c.a), b(c.b);
    EXPECT_EQ(Items(TopicList::Combine(mv::Combine::Intersect, a, b)), c.intersect);
    EXPECT_EQ(Items(TopicList::Combine(mv::Combine::Unite, a, b)), c.unite);
    EXPECT_EQ(Items(TopicList::Combine(mv::Combine::Subtract, a, b)), c.subtract);
    EXPECT_EQ(Items(a), c.a);  // inputs unchanged
  }
  // The constructor sorts and drops duplicates: {5,1,5,3} becomes {1,3,5}.
  TopicList unsorted({5, 1, 5, 3});
  EXPECT_EQ(Items(unsorted), (std::vector<std::int32_t>{1, 3, 5}));
  // With three items, -1 and 3 are out of range, and At returns -1 for both.
  EXPECT_EQ(unsorted.At(-1), -1);
  EXPECT_EQ(unsorted.At(3), -1);
}

TEST(GroupTest, RoundTripAndBadFiles) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  // Items written unsorted, {9,2,5}, come back sorted as {2,5,9}.
  mv::Group group{{9, 2, 5}};
  ASSERT_TRUE(group.Write((folder / "sg0.grp").string()));
  auto back = mv::Group::Read((folder / "sg0.grp").string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->items, (std::vector<std::int32_t>{2, 5, 9}));
  // Write must leave no .part file behind beside the group file.
  EXPECT_FALSE(std::filesystem::exists(folder / "sg0.grp.part"));

  struct Bad {
    const char* name;
    std::string bytes;
  };
  // The byte strings show the layout: the 4-byte magic "MVGR", a 4-byte version of 1, a 4-byte
  // count, then 4-byte items. "count beyond data" claims 5 items but holds only one.
  const Bad bad[] = {
      {"short", "MVG"},
      {"magic", std::string("XXXX\1\0\0\0\0\0\0\0", 12)},
      {"version", std::string("MVGR\2\0\0\0\0\0\0\0", 12)},
      {"count beyond data", std::string("MVGR\1\0\0\0\5\0\0\0\1\0\0\0", 16)},
  };
  for (const auto& b : bad) {
    mvtest::WriteFile(folder / b.name, b.bytes);
    EXPECT_FALSE(mv::Group::Read((folder / b.name).string())) << b.name;
  }
  EXPECT_FALSE(mv::Group::Read((folder / "missing.grp").string()));
  // A valid header with a count of 0 reads as an empty group, not as a failure.
  mvtest::WriteFile(folder / "empty.grp", std::string("MVGR\1\0\0\0\0\0\0\0", 12));
  auto empty = mv::Group::Read((folder / "empty.grp").string());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->items.empty());
  // A folder named like a group file must not read as a group.
  std::filesystem::create_directory(folder / "folder.grp");
  EXPECT_FALSE(mv::Group::Read((folder / "folder.grp").string())) << "a folder is no group file";
}

TEST(GroupTest, ProgramPathsFindTheFileWhateverItsCaseAndSeparators) {
  lexo::testing::TempFolder temp;
  auto folder = temp.HostPath();
  std::filesystem::create_directory(folder / "Groups");
  mv::Group written{{4, 1}};
  ASSERT_TRUE(written.Write((folder / "Groups" / "A.grp").string()));
  // The program-style path uses backslashes and different case (GROUPS, a.GRP), yet it must still
  // reach Groups/A.grp.
  std::string program = plat::ToProgramPath(folder.string()) + "\\GROUPS\\a.GRP";
  auto group = mv::Group::Read(program);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->items, (std::vector<std::int32_t>{1, 4}));
  written.items = {7};
  // Writing through the program path must replace the existing A.grp, as the read-back that
  // follows checks.
  ASSERT_TRUE(written.Write(program)) << "rewrites the same file";
  EXPECT_EQ(mv::Group::Read((folder / "Groups" / "A.grp").string())->items,
            std::vector<std::int32_t>{7});
}

// Handle 0 and 0xFFFFFFFF never find anything. A removed handle finds nothing and cannot be
// removed twice, and when its slot is reused the new handle differs from the old one.
TEST(HandleTableTest, StaleHandlesFindNothing) {
  mv::HandleTable<int> table;
  auto first = table.Add(std::make_shared<int>(1));
  ASSERT_NE(first, 0u);
  EXPECT_EQ(*table.Get(first), 1);
  EXPECT_TRUE(table.Remove(first));
  EXPECT_FALSE(table.Get(first));
  EXPECT_FALSE(table.Remove(first));
  auto second = table.Add(std::make_shared<int>(2));  // reuses the slot
  EXPECT_NE(second, first);
  EXPECT_FALSE(table.Get(first));
  EXPECT_EQ(*table.Get(second), 2);
  EXPECT_FALSE(table.Get(0));
  EXPECT_FALSE(table.Get(0xFFFFFFFFu));
}

}  // namespace
