// Description fragments assembled into the files of each layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ini_text.h"
#include "common/output_set.h"
#include "gen/desc_assembler.h"
#include "support/temp_folder.h"

namespace lexo::disk {
namespace {

// Collects the assembler's reports, each with the place it came from. The lambda keeps `this`, so
// a copied or moved Collected would still fill the original's messages.
struct Collected {
  std::vector<std::string> messages;
  DescriptionAssembler assembler{[this](const SourcePlace& place, std::string_view message) {
    messages.push_back(Located(place, message));
  }};
};

TEST(DescAssemblerTest, SectionsMergeAndSharedKeysMayRepeat) {
  Collected c;
  c.assembler.AddFragment("disk", "disk/FIND.ini",
                          "[FIND]\nNOBJECT=1\n[BUTTON]\nOK={0,0,9,9},\"a.bmp\",0,0,\n");
  // Both disk fragments give [BUTTON] OK the same value, which is allowed; GO.ini also adds NO.
  c.assembler.AddFragment(
      "disk", "disk/GO.ini",
      "[GO]\nNOBJECT=0\n[BUTTON]\nOK={0,0,9,9},\"a.bmp\",0,0,\nNO={0,0,9,9},\"b.bmp\",0,0,\n");
  c.assembler.AddFragment("shared", "shared/LIST.ini",
                          "# kit\n[LIST]\nL={0,0,1,1},{0,0,1,1},\"l.bmp\",0,,,\n");
  // Only the groups named here are put into the file.
  std::string file = c.assembler.Assemble({"disk", "shared"});
  EXPECT_TRUE(c.messages.empty());
  IniDocument document = ParseIni(file);
  // FIND, BUTTON, GO and LIST: the two [BUTTON] parts merge into one section.
  ASSERT_EQ(document.sections.size(), 4u);
  const IniSection* buttons = document.Find("BUTTON");
  ASSERT_TRUE(buttons);
  // OK once plus NO: a repeated key with the same value is kept once.
  EXPECT_EQ(buttons->entries.size(), 2u);
  EXPECT_TRUE(document.Find("LIST"));
  // The first '\n' must come right after a CR, so the first line ends with CR LF.
  EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1) << "lines end with CR LF";
}

TEST(DescAssemblerTest, MistakesNameTheirFragments) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> fragments;  // name, text
    const char* message;
  };
  // The value after "A=" is 26 + 520 + 1 = 547 characters, the count the finding quotes.
  const std::string longObject = "A=\"BUTTON\",\"A\",\"\",{0,0,1,1}," + std::string(520, 'x') + ",";
  const Case cases[] = {
      {"one key, two values",
       {{"disk/A.ini", "[BUTTON]\nOK=1,\n"}, {"disk/B.ini", "[BUTTON]\nOK=2,\n"}},
       "disk/B.ini:2: [BUTTON] OK: two values, here and in disk/A.ini:2"},
      {"quoted value", {{"disk/A.ini", "[X]\nM14=\"lexo.m14\"\n"}}, "both start and end with '\"'"},
      {"long object value",
       {{"disk/A.ini", "[X]\nNOBJECT=1\nOBJECTS=A\n" + longObject + "\n"}},
       "object value of 547 characters"},
      {"long OBJECTS",
       {{"disk/A.ini", "[X]\nOBJECTS=" + std::string(256, 'K') + ",\n"}},
       "takes 255"},
      {"long shared value",
       {{"disk/A.ini", "[EDIT]\nE=" + std::string(300, '1') + ",\n"}},
       "takes 255"},
      {"key outside a section", {{"disk/A.ini", "LOOSE=1,\n[X]\n"}}, "outside any section"},
  };
  // Each row gets a fresh assembler, so messages from one row never reach the next.
  for (const auto& c : cases) {
    Collected collected;
    for (const auto& [name, text] : c.fragments)
      collected.assembler.AddFragment("disk", name, text);
    collected.assembler.Assemble({"disk"});
    ASSERT_EQ(collected.messages.size(), 1u) << c.what;
    EXPECT_NE(collected.messages[0].find(c.message), std::string::npos)
        << c.what << ": " << collected.messages[0];
  }
}

// The step writes each layout's files from its targets: layout A's datanew.txt has the program's
// and the disk's sections, layout B's program folder only the program's.
TEST(DescStepTest, EachLayoutGetsItsTargets) {
  namespace fs = std::filesystem;
  // A throwaway source tree with fragments in four groups, run through the real generator binary.
  testing::TempFolder folder;
  const fs::path demo = fs::path(folder.Host()) / "demo";
  const fs::path build = fs::path(folder.Host()) / "build";
  auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((demo / path).parent_path());
    std::ofstream(demo / path, std::ios::binary) << text;
  };
  write("desc/program/TITUL.ini", "[TITUL]\nNOBJECT=0\n");
  write("desc/disk/MENU.ini", "[MENU]\nNOBJECT=0\n");
  write("desc/shared/BUTTON.ini", "[BUTTON]\nOK={0,0,1,1},\"x.bmp\",0,0,\n");
  write("desc/stat/AGONSTAT.ini", "[AGONSTAT]\nNOBJECT=0\n");
  std::string command = std::string(LEXO_BUILD_DIR) + "/lexo_diskgen desc --source " +
                        demo.string() + " --build " + build.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  struct Expect {
    const char* file;
    std::vector<const char*> sections;
  };
  // Sections come in fragment-group order: program, then disk, then shared.
  const Expect expected[] = {
      {"disk/datanew.txt", {"TITUL", "MENU", "BUTTON"}},
      {"disk/Disk2/datanew.txt", {"TITUL", "MENU", "BUTTON"}},
      {"disk/stat.txt", {"AGONSTAT", "BUTTON"}},
      {"disk-b/program/datanew.txt", {"TITUL", "BUTTON"}},
      {"disk-b/program/stat.txt", {"AGONSTAT", "BUTTON"}},
      {"disk-b/disk1/datanew.txt", {"MENU", "BUTTON"}},
      {"disk-b/disk2/stat.txt", {"AGONSTAT", "BUTTON"}},
  };
  for (const auto& e : expected) {
    auto bytes = ReadFileBytes(build / e.file);
    ASSERT_TRUE(bytes) << e.file;
    IniDocument document = ParseIni(*bytes);
    // Both the count and the order of the sections must match.
    ASSERT_EQ(document.sections.size(), e.sections.size()) << e.file;
    for (std::size_t i = 0; i < e.sections.size(); ++i) {
      EXPECT_EQ(document.sections[i].name, e.sections[i]) << e.file;
    }
  }
  // A removed fragment takes its sections away, and an emptied target its optional file.
  fs::remove(demo / "desc/disk/MENU.ini");
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Without MENU, only TITUL and BUTTON are left.
  EXPECT_EQ(ParseIni(*ReadFileBytes(build / "disk/datanew.txt")).sections.size(), 2u);
  EXPECT_FALSE(fs::exists(build / "disk/samples.txt"));
}

}  // namespace
}  // namespace lexo::disk
