// The fuzz entry over damaged versions of real list descriptions and of a tree file written
// from one, so that every build (not only a clang one with libFuzzer) runs the reader on
// hostile bytes.
#include <gtest/gtest.h>

#include <random>

#include "controls/fuzz/list_fuzz.h"
#include "plat/cp1251.h"

namespace lexo {
namespace {

// The shapes the demo disk's headers take, with a nested body.
const char* const kDescriptions[] = {
    "; rubrics\r\nBACKGROUND: 0xE8ECE3, 0xB9C2A1\r\nITEMSTRUCT: 300,16,TEXT\r\n"
    "GROUPSTRUCT: 300,16,TEXT\r\nITEM: \"\",300,16,\"Arial Cyr\",8,0,0x141414\r\n"
    "GROUPITEM: \"\",300,16,\"Arial Cyr\",8,2,0x141414\r\n"
    "GROUPCHECKER: \"Interf\\close.bmp\",\"Interf\\open.bmp\",16,14\r\n"
    "SELECTCHECKER: \"Interf\\ch_off.bmp\",\"Interf\\ch_on.bmp\",\"Interf\\ch_mark.bmp\",16,14\r\n"
    "SPACE: 2\r\nBEGIN:\r\n{3\r\n1 \"Agon\"\r\n5 \"Sport\"\r\n9 \"Football\"\r\n1 {2\r\n2 "
    "\"Summer\"\r\n"
    "3 \"Winter\"\r\n2 {2\r\n21 \"1980\"\r\n22 \"1996\" NONESELECTCHECKER\r\n",
    "EMPTY: \"e.bmp\",16,16\r\nITEMSTRUCT: 200,16,TEXT,BITMAP,CHECKER\r\n"
    "ITEM: \"\",150,16,,0x101010,0xFFFFFF,,,,,,,\"Arial Cyr\",10,1,0x2020FF|\"b.bmp\",16,16|"
    "\"c.bmp\",\"o.bmp\",16,16\r\nITEMPREFIX: \"i.bmp\",12,14\r\nGROUPPREFIX: \"g.bmp\",12,14\r\n"
    "SPACE: 4, \"sep.bmp\"\r\nSCROLLER: 0,0,14,100,1,\"u.bmp\",\"d.bmp\",\"t.bmp\",\"r.bmp\"\r\n"
    "BEGIN:\r\n{2\r\n1 \"one\"|\"x.bmp\"\r\n2 \"two\" NONEITEMPREFIX\r\n1 {2\r\n3 "
    "\"three\"\r\n;\r\n"
    "3 {1\r\n4 \"four\"\r\n",
    "BACKGROUND: 0xffffff, 0x704020,,,, 0x704020^ITEMSTRUCT: 300,12,TEXT^ITEMPREFIX: \"\",16,14^"
    "ITEM: ,300,14,\"PragmaticaTVB\",8,0,0,,ffffff,,0,,ffffff,,\"Arial Cyr\",8,0,0,,ffffff^"
    "BEGIN:^{3^ctx_a:\"A\"^12 \"B\"^ctx_c:\"C\"^12 {1^13 \"D\"",
};

// A tree file of five rows for the fuzz entry to mutate: row 1 is open and holds 2 and 3, row 3
// holds 4, and row 5 is at the top. The entry reads it as a description, as a text block and as
// fuzz.bin.
std::string TreeFileSeed() {
  RowTree tree;
  TreeNode& group = tree.AddChild(tree.Root(), 1, 40);
  group.open = 1;
  tree.AddChild(group, 2, 60);
  TreeNode& inner = tree.AddChild(group, 3, 80);
  tree.AddChild(inner, 4, 100);
  tree.AddChild(tree.Root(), 5, 120);
  return tree.Serialize();
}

// Each seed runs once unchanged, then 60 times with one to six random changes. The fixed mt19937
// seed makes every run mutate the same way.
TEST(ListFuzz, DamagedDescriptionsAndTreeFilesNeverCrashTheReader) {
  std::vector<std::string> seeds(std::begin(kDescriptions), std::end(kDescriptions));
  seeds.push_back(TreeFileSeed());
  std::mt19937 random(20261213);
  for (const std::string& seed : seeds) {
    fuzz::ListDescriptions(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    for (int round = 0; round < 60; ++round) {
      std::string bytes = seed;
      int changes = 1 + static_cast<int>(random() % 6);
      // Stops early once a truncation has emptied the string, since at is taken modulo its size.
      for (int k = 0; k < changes && !bytes.empty(); ++k) {
        std::size_t at = random() % bytes.size();
        switch (random() % 5) {
          case 0:
            bytes[at] = static_cast<char>(random());
            break;
          case 1:
            // Puts in one of the reader's separators. Taken modulo 13, the index can also pick the
            // literal's terminating zero byte.
            bytes[at] = "{}|,\"^;:\n\\0-"[random() % 13];
            break;
          case 2:
            // Cuts the input off at that byte.
            bytes.resize(at);
            break;
          case 3:
            // Copies up to 39 bytes from a random place to the chosen one; substr stops at the end
            // of the string.
            bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 40));
            break;
          default:
            bytes[at] = static_cast<char>((random() % 2) ? 0xFF : 0x00);
        }
      }
      fuzz::ListDescriptions(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
  }
}

}  // namespace
}  // namespace lexo
